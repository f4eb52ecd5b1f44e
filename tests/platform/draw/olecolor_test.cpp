/*
 * Tests the translation of OLE colour values into COLORREFs, first through a table of accepted and
 * refused values under the default scheme, then with one system colour changed to show that the
 * lookup is live.
 */
#include <gtest/gtest.h>

#include "host/platform/ole/olecolor.h"
#include "host/platform/user/draw/draw.h"

namespace {

TEST(OleColorTest, Translate) {
    struct Case {
        uint32_t ole;
        HRESULT result;
        COLORREF colour;
    };
    // The top byte picks the form: 0x00 is a plain colour, 0x02 drops its top byte, and 0x80 names
    // a system colour, valid up to index 0x1E. The palette index form, 0x01, fails here as no
    // palette is passed.
    const Case cases[] = {
        {0x00336699, S_OK, 0x00336699},         {0x8000000F, S_OK, 0x00C8D0D4},  // button face
        {0x80000012, S_OK, 0x00000000},                                          // button text
        {0x80000005, S_OK, 0x00FFFFFF},                                          // window
        {0x8000000C, S_OK, 0x00808080},  // application workspace
        {0x8000001E, S_OK, 0x00C8D0D4},  // the last entry
        {0x8000001F, E_INVALIDARG, 0xDEADBEEF}, {0x800000FF, E_INVALIDARG, 0xDEADBEEF},
        {0x80010005, E_INVALIDARG, 0xDEADBEEF}, {0x02112233, S_OK, 0x00112233},
        {0x01000003, E_INVALIDARG, 0xDEADBEEF}, {0x40000000, E_INVALIDARG, 0xDEADBEEF},
        {0xFFFFFFFF, E_INVALIDARG, 0xDEADBEEF},
    };
    for (const Case& c : cases) {
        // The preset value shows that a failed call leaves the output untouched.
        COLORREF out = 0xDEADBEEF;
        EXPECT_EQ(OleTranslateColor(c.ole, 0, &out), c.result) << std::hex << c.ole;
        EXPECT_EQ(out, c.colour) << std::hex << c.ole;
    }
    // Without an output pointer the call still validates the value.
    EXPECT_EQ(OleTranslateColor(0x8000000F, 0, nullptr), S_OK);
    EXPECT_EQ(OleTranslateColor(0x80000040, 0, nullptr), E_INVALIDARG);
}

TEST(OleColorTest, SystemColoursFollowTheScheme) {
    const INT index = COLOR_BTNFACE;
    const COLORREF colour = RGB(10, 20, 30);
    SetSysColors(1, &index, &colour);
    COLORREF out = 0;
    EXPECT_EQ(OleTranslateColor(SystemColor(COLOR_BTNFACE), 0, &out), S_OK);
    EXPECT_EQ(out, colour);
    // The scheme outlives the test, and the table above expects default colours.
    user::draw::ResetSchemeToDefault();
}

}  // namespace
