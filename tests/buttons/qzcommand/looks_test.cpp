// QzCommand's looks: the hover font and colour, the inverted gradient of the pressed face, the
// always-shown border, and the resources a button leaves behind.
#include <gtest/gtest.h>

#include <cmath>

#include "host/platform/gdi/gdi.h"
#include "host/platform/kernel/memory.h"
#include "host/runtime/dispatch.h"
#include "tests/support/qzcommand_host.h"

namespace qzcommand_test {
namespace {

// A button is placed before each test, then driven by simulated pointer moves and presses, and its
// face, caption position and font are compared with the expected look. Enter must come before
// Press, because a press goes to wherever the pointer is. Both `button` and the inherited
// `extender` refer to the control, so a test that wants it gone has to let go of both.
class Looks : public QzHost {
  protected:
    void SetUp() override {
        QzHost::SetUp();
        button = PlaceButton();  // 82 x 34 pixels
        hwnd = extender->Window();
    }
    void Enter() { MoveTo(hwnd, 60, 30); }
    void Leave() { MoveTo(form->SurfaceWindow(), 300, 200); }
    // The centred x of `text` in the button's font, bold or not.
    float CentredX(const std::string& text, bool bold) {
        // The text is measured in the live control's font, so the weight is put back afterwards;
        // otherwise the later FontBold checks would see the helper's change.
        bool was = button->FontBold();
        button->SetFontBold(bold);
        float x = std::floor((button->ScaleWidth() - button->TextWidth(text)) / 2);
        button->SetFontBold(was);
        return x;
    }

    std::shared_ptr<CountingQzCommand> button;
    HWND hwnd = 0;
};

TEST_F(Looks, TheHoverLayoutKeepsTheHoverFontsMeasureAndRestoresTheFont) {
    const std::string caption = "WWWWWWW";
    runtime::PutProperty(extender, "Caption", caption);
    runtime::PutProperty(extender, "FontBoldOnHover", base::Variant::FromBool(true));
    // Unless the bold text starts at another whole pixel, the checks below could not tell the two
    // layouts apart.
    ASSERT_NE(CentredX(caption, true), CentredX(caption, false));
    Enter();
    EXPECT_FLOAT_EQ(button->CaptionX(), CentredX(caption, true));
    // Only the position keeps the trace of the hover font: the font and ForeColor read as at rest
    // even while the pointer is inside.
    EXPECT_FALSE(button->FontBold());
    EXPECT_EQ(button->ForeColor(), 0x80000012u);
    Leave();
    EXPECT_FLOAT_EQ(button->CaptionX(), CentredX(caption, false));
}

TEST_F(Looks, WithoutHoverPropertiesEnteringOnlyRaisesTheBorderButThePressUsesThem) {
    const std::string caption = "WWWWWWW";
    runtime::PutProperty(extender, "Caption", caption);
    runtime::PutProperty(extender, "FontBoldOnHover", base::Variant::FromBool(true));
    runtime::PutProperty(extender, "UseHoverProperties", base::Variant::FromBool(false));
    Enter();
    // Entering leaves the caption at its plain position, although FontBoldOnHover is set.
    EXPECT_FLOAT_EQ(button->CaptionX(), CentredX(caption, false));
    EXPECT_EQ(Pixel(*button, 0, 0), 0xFFFFFFu);
    Press();
    // The pressed face is drawn in the hover font; the layout after it is measured again.
    EXPECT_FLOAT_EQ(button->CaptionX(), CentredX(caption, false));
    EXPECT_EQ(Pixel(*button, 0, 0), SysPixel(COLOR_BTNSHADOW));
}

// From BTNHIGHLIGHT (255) to BTNSHADOW (128) over 34 rows: row 1 is 251 plain, 132 inverted.
TEST_F(Looks, ThePressedFaceInvertsTheGradientOnlyWhenAsked) {
    // The step is 127 / 34 = 3.74 per row. Row 1 is 255 - 3.74 = 251.26, so 251 or 0xFB; inverted
    // it is 128 + 3.74 = 131.74, so 132 or 0x84.
    struct Case {
        bool inverse;
        uint32_t pressedRow1;
    } cases[] = {{true, 0x848484}, {false, 0xFBFBFB}};
    for (const Case& c : cases) {
        runtime::PutProperty(extender, "GradientInverseOnPress",
                             base::Variant::FromBool(c.inverse));
        Enter();
        EXPECT_EQ(Pixel(*button, 40, 1), 0xFBFBFBu);
        Press();
        EXPECT_EQ(Pixel(*button, 40, 1), c.pressedRow1) << c.inverse;
        Release();
        EXPECT_EQ(Pixel(*button, 40, 1), 0xFBFBFBu);
        Leave();
        // The pause keeps the next round's press from counting as the second half of a double
        // click, which draws no pressed face.
        kernel::clock::Advance(1000);
    }
}

TEST_F(Looks, AlwaysShowBorderRaisesTheRestingBorder) {
    runtime::PutProperty(extender, "AlwaysShowBorder", base::Variant::FromBool(true));
    EXPECT_EQ(Pixel(*button, 0, 0), 0xFFFFFFu);
    Enter();
    Leave();
    EXPECT_EQ(Pixel(*button, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(Pixel(*button, 81, 33), SysPixel(COLOR_BTNSHADOW));
    // The raised look comes from the property alone; the state is still that of a resting button,
    // so code that asks for the state must not infer it from the pixels.
    EXPECT_EQ(button->CurrentBorderState(), qzcommand::kBorderNone);
    // Switching the property off repaints at once, without a pointer move.
    runtime::PutProperty(extender, "AlwaysShowBorder", base::Variant::FromBool(false));
    EXPECT_EQ(Pixel(*button, 0, 0), SysPixel(COLOR_BTNFACE));
}

TEST_F(Looks, TheWindowShowsThePersistentFace) {
    Enter();
    Press();
    auto image = user::WindowImage(hwnd);
    ASSERT_TRUE(image);
    // The pressed border has to reach the window's own image too: shadow at the top left,
    // highlight at the bottom right.
    EXPECT_EQ(image->Pixel(0, 0), SysPixel(COLOR_BTNSHADOW));
    EXPECT_EQ(image->Pixel(81, 33), 0xFFFFFFu);
}

TEST_F(Looks, ADestroyedButtonLeavesNoGdiObjectOrMemoryBlock) {
    // The button from SetUp is dropped before counting, so that the baseline holds none of its
    // objects and the later totals compare like with like.
    extender->Destroy();
    extender.reset();
    button.reset();
    gdi::ObjectCounts before = gdi::LiveObjectCounts();
    uint32_t blocks = kernel::LiveBlockCount();
    button = PlaceButton("b");
    HBITMAP bitmap = CreateBitmap(16, 16, 1, 32, nullptr);
    runtime::PutPropertyRef(
        extender, "Picture",
        base::Variant(base::ObjectRef(runtime::StdPicture::FromBitmap(bitmap))));
    runtime::PutProperty(extender, "ToolTip", "Tip");
    runtime::PutProperty(extender, "ToolTipTitle", "Title");
    hwnd = extender->Window();
    Enter();
    Press();
    Release();
    Leave();
    // The pointer goes in again so that the button is destroyed in the middle of a hover, after a
    // full round of enter, press, release and leave.
    Enter();
    extender->Destroy();
    extender.reset();
    button.reset();
    gdi::ObjectCounts after = gdi::LiveObjectCounts();
    EXPECT_EQ(after.pens, before.pens);
    EXPECT_EQ(after.brushes, before.brushes);
    EXPECT_EQ(after.fonts, before.fonts);
    EXPECT_EQ(after.bitmaps, before.bitmaps);
    EXPECT_EQ(after.dcs, before.dcs);
    // Pens, fonts and the like are counted by kind above; memory blocks are a separate total and
    // must also return to the baseline.
    EXPECT_EQ(kernel::LiveBlockCount(), blocks);
}

}  // namespace
}  // namespace qzcommand_test
