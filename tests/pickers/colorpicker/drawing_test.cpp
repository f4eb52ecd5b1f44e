// The picker's face in both looks, with the focus and with the drop button pressed, and the drop
// button's press, leave and release.
#include "host/platform/gdi/surface.h"
#include "tests/pickers/colorpicker/picker_fixture.h"

namespace colorpicker_test {
namespace {

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kShadow = 0x808080, kFace = 0xD4D0C8;

class Drawing : public PickerHost {
  protected:
    // 137 x 21 pixels, BackColor 255 (red), Color 65280 (green).
    std::shared_ptr<tzColorPicker> Coloured(int32_t appearance = 1) {
        auto p = Place();
        p->SetBackColorValue(255);
        p->SetColor(65280);
        p->SetAppearanceValue(appearance);
        return p;
    }
};

TEST_F(Drawing, The3DLookSwatchAndDropButton) {
    auto p = Coloured();
    EXPECT_EQ(p->SwatchRect(), (RECT{4, 4, 120, 17}));
    EXPECT_EQ(p->DropButtonRect(), (RECT{122, 2, 135, 19}));
    struct Probe {
        int x, y;
        uint32_t colour;
    };
    const Probe probes[] = {
        {0, 10, 0x808080},   // sunken border, outer ring
        {1, 10, 0x404040},   // inner ring
        {3, 10, kRed},       // BackColor between the border and the swatch
        {4, 10, kShadow},    // swatch frame
        {119, 16, kShadow},  // its last pixel
        {5, 5, kGreen},      {118, 15, kGreen}, {120, 10, kRed},
        {121, 10, kRed},     {122, 10, kFace},  // the button's raised edge: 3-D light
        {123, 10, 0xFFFFFF},                    // button highlight
        {133, 10, kShadow},                     // button shadow
        {134, 10, 0x404040},                    // dark shadow
        {124, 5, kFace},                        // the face inside
    };
    for (const Probe& probe : probes) {
        EXPECT_EQ(At(*p, probe.x, probe.y), probe.colour) << probe.x << "," << probe.y;
    }
}

TEST_F(Drawing, TheFocusRectangleInvertsEvenParityPixelsInsideTheSwatch) {
    auto p = Coloured();
    SetFocus(Window(*p));
    ASSERT_TRUE(p->HasFocus());
    EXPECT_EQ(At(*p, 6, 6), 0xFF00FFu);
    EXPECT_EQ(At(*p, 7, 6), kGreen);
    EXPECT_EQ(At(*p, 116, 6), 0xFF00FFu);
    EXPECT_EQ(At(*p, 117, 7), 0xFF00FFu);
    EXPECT_EQ(At(*p, 6, 14), 0xFF00FFu);
    EXPECT_EQ(At(*p, 5, 5), kGreen);  // outside the rectangle
    EXPECT_EQ(At(*p, 8, 8), kGreen);  // inside it
    SetFocus(0);
    EXPECT_FALSE(p->HasFocus());
    EXPECT_EQ(At(*p, 6, 6), kGreen);
}

TEST_F(Drawing, APressedDropButtonIsFlatUntilThePointerLeavesIt) {
    auto p = Coloured();
    MoveTo(Window(*p), 128, 10);
    Press();
    EXPECT_TRUE(p->DropButtonPressed());
    for (POINT outer : {POINT{122, 10}, POINT{128, 2}, POINT{134, 10}, POINT{128, 18}})
        EXPECT_EQ(At(*p, outer.x, outer.y), kShadow) << outer.x << "," << outer.y;
    // Back onto the button after leaving it: still unpressed; a release outside opens nothing.
    MoveTo(Window(*p), 60, 10);
    EXPECT_FALSE(p->DropButtonPressed());
    EXPECT_EQ(At(*p, 122, 10), kFace);
    MoveTo(Window(*p), 128, 10);
    EXPECT_FALSE(p->DropButtonPressed());
    MoveTo(Window(*p), 128, 40);
    Release();
    EXPECT_EQ(Palette(), nullptr);
    EXPECT_EQ(EventsOf("p1.MouseUp"), (Strings{"p1.MouseUp(1,0,1920,600)"}));
}

TEST_F(Drawing, FlatAndEveryOtherAppearanceDrawOneFrameAndAFlatButton) {
    for (int32_t appearance : {0, 2}) {
        SCOPED_TRACE(appearance);
        auto p = Coloured(appearance);
        EXPECT_EQ(p->DropButtonRect(), (RECT{122, 0, 137, 21}));
        EXPECT_EQ(p->SwatchRect(), (RECT{3, 3, 120, 18}));
        EXPECT_EQ(At(*p, 0, 10), 0x000000u);
        EXPECT_EQ(At(*p, 60, 0), 0x000000u);
        EXPECT_EQ(At(*p, 1, 10), kRed);
        EXPECT_EQ(At(*p, 2, 10), kRed);
        EXPECT_EQ(At(*p, 3, 10), kShadow);
        EXPECT_EQ(At(*p, 4, 10), kGreen);
        for (POINT ring : {POINT{122, 10}, POINT{136, 10}, POINT{128, 0}, POINT{128, 20}})
            EXPECT_EQ(At(*p, ring.x, ring.y), kShadow) << ring.x << "," << ring.y;
        EXPECT_EQ(At(*p, 123, 3), kFace);
        // The flat look has no pressed state.
        MoveTo(Window(*p), 128, 10);
        Press();
        EXPECT_EQ(At(*p, 123, 3), kFace);
        MoveTo(Window(*p), 128, 40);
        Release();
        form->FindControl("p1")->Destroy();
    }
}

TEST_F(Drawing, RepaintsLeaveNoPenOrBrush) {
    auto p = Coloured();
    const gdi::ObjectCounts before = gdi::LiveObjectCounts();
    for (int32_t appearance : {0, 1, 2}) p->SetAppearanceValue(appearance);
    SetFocus(Window(*p));
    p->SetColor(0x80000005);
    SetFocus(0);
    const gdi::ObjectCounts after = gdi::LiveObjectCounts();
    EXPECT_EQ(after.pens, before.pens);
    EXPECT_EQ(after.brushes, before.brushes);
}

}  // namespace
}  // namespace colorpicker_test
