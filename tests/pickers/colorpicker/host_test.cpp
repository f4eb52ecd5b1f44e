// The picker through vellacord-host: the palette opens inside a script, its capture takes the
// clicks aimed at the picker, and the choice, the System button, the cancelled colour dialog,
// the tip and Escape to the focus window behave as a user sees them.
#include <gmock/gmock.h>

#include "tests/apps/host/host_runner.h"

namespace colorpicker_test {
namespace {

using host_test::Starting;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class ColorPickerHost : public host_test::HostTest {
  protected:
    // A picker p1 at (120, 120) twips, 2055 wide; the palette then stands at screen (8, 29) and
    // palette point (x, y) is p1's (x, y + 21).
    host_test::Result Run(const std::string& script) {
        return Script("run\nnew tzColorPicker p1 120 120 2055 315\n" + script);
    }
};

TEST_F(ColorPickerHost, AChoiceIsStoredAndReportedAndThePickerHearsTheNextPress) {
    auto r =
        Run("click p1 10 10\n"
            "click p1 29 93\n"  // cell 19
            "get p1.Color\n"
            "pixel p1 60 10\n"
            "mouse down p1 10 5 2\n"
            "mouse up p1 10 5 2\n"
            "save p1\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(Starting(r.Lines(), "p1"), ElementsAre("p1.Color = 255", "p1(60,10) = #FF0000"));
    EXPECT_THAT(r.out, HasSubstr("changed p1.Color\n"));
    EXPECT_THAT(r.out, HasSubstr("event p1.MouseDown[6](2, 0, 150, 75)"));
    EXPECT_THAT(r.out, HasSubstr("begin p1\nValue = 255\nend\n"));
}

TEST_F(ColorPickerHost, SystemColoursAndACancelledDialog) {
    auto r =
        Run("click p1 10 10\n"
            "click p1 100 188\n"  // System
            "pixel screen 34 64\n"
            "pixel screen 68 64\n"
            "pixel screen 34 115\n"
            "wait 600\n"
            "click p1 63 59\n"  // cell 5
            "get p1.Color\n"
            "pixel p1 60 10\n"
            "click p1 10 10\n"
            "pixel screen 34 64\n"
            "answer dialog cancel=True\n"
            "click p1 10 200\n"  // More Colors
            "get p1.Color\n"
            "click p1 10 10\n"
            "pixel screen 17 174\n"  // recent cell 50
            "key down - 27\n"
            "get p1.Color\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(Starting(r.Lines(), "screen"),
                ElementsAre("screen(34,64) = #3A6EA5", "screen(68,64) = #808080",
                            "screen(34,115) = #FFFFFF", "screen(34,64) = #FFC0C0",
                            "screen(17,174) = #FFFFFF"));
    EXPECT_THAT(Starting(r.Lines(), "p1"),
                ElementsAre("p1.Color = -2147483645", "p1(60,10) = #808080",
                            "p1.Color = -2147483645", "p1.Color = -2147483645"));
    EXPECT_THAT(r.out, Not(HasSubstr("unanswered")));
}

TEST_F(ColorPickerHost, TheTipStandsUnderTheCursorForFourSeconds) {
    auto r =
        Run("click p1 10 10\n"
            "mouse move p1 45 164\n"  // cell 52, screen (53, 172)
            "wait 900\n"
            "pixel screen 56 206\n"
            "wait 200\n"
            "pixel screen 56 206\n"
            "pixel screen 55 200\n"
            "pixel screen 70 192\n"
            "wait 4100\n"
            "pixel screen 56 206\n"
            "key down - 27\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(Starting(r.Lines(), "screen"),
                ElementsAre("screen(56,206) = #D4D0C8", "screen(56,206) = #FFFFE1",
                            "screen(55,200) = #FFFFFF", "screen(70,192) = #FFFFFF",
                            "screen(56,206) = #D4D0C8"));
}

TEST_F(ColorPickerHost, KeysAndRightReleasesOpenNothingAndEscapeClosesThePalette) {
    auto r =
        Run("set p1.Color 65280\n"
            "focus p1\n"
            "key down p1 65\n"
            "key down p1 115\n"
            "key down p1 40 4\n"
            "key down p1 13\n"
            "click p1 10 10 2\n"
            "pixel screen 18 64\n"
            "mouse down p1 10 10\n"
            "mouse up p1 128 10\n"
            "pixel screen 18 64\n"
            "key down - 27\n"
            "pixel screen 18 64\n"
            "get p1.Color\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // Screen (18, 64) is the palette's white cell 2 while it is open, the form otherwise.
    EXPECT_THAT(Starting(r.Lines(), "screen"),
                ElementsAre("screen(18,64) = #D4D0C8", "screen(18,64) = #FFFFFF",
                            "screen(18,64) = #D4D0C8"));
    EXPECT_THAT(Starting(r.Lines(), "p1."), ElementsAre("p1.Color = 65280"));
}

}  // namespace
}  // namespace colorpicker_test
