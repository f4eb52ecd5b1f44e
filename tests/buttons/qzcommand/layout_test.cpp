// QzCommand's frame and layout: Border3DStyle and the client extent, the caption and picture
// positions, and the gradient face.
#include <gtest/gtest.h>

#include <cmath>

#include "host/platform/gdi/gdi.h"
#include "host/runtime/dispatch.h"
#include "tests/support/qzcommand_host.h"

namespace qzcommand_test {
namespace {

using Layout = QzHost;

// Buttons are placed on the host form, changed through runtime::PutProperty and read back as
// extended style bits, client size, computed caption and picture positions, or face pixels.
// PlaceButton leaves the newest button in the shared `extender`, so a test that needs an earlier
// one has to keep its own reference. The expected positions are computed in pixels from ScaleWidth
// and ScaleHeight, which shrink with the frame. This mask holds the three extended style bits that
// Border3DStyle controls, so the checks can ignore the rest.
constexpr DWORD kFrameBits = WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE;

// The rows run on one button, and each must change the frame left by the row before, because
// putting the frame already in force runs no Resize. The client loses the edge on both sides:
// style 4 combines 0x1 and 0x200, so 82 - 2 * (3 + 2) = 72 and 34 - 10 = 24.
TEST_F(Layout, Border3DStyleSetsTheFrameShrinksTheClientAndRunsResizeOnce) {
    auto button = PlaceButton();  // 82 x 34 pixels
    HWND hwnd = extender->Window();
    struct Case {
        int32_t style;
        DWORD bits;
        int width, height;
    } cases[] = {
        {4, 0x201, 72, 24}, {0, 0, 82, 34},       {1, 0x200, 78, 30},
        {2, 0x1, 76, 28},   {3, 0x20000, 80, 32},
    };
    for (const Case& c : cases) {
        // The counter keeps running from row to row, so each row checks the difference and not the
        // total.
        int before = button->resizes;
        runtime::PutProperty(extender, "Border3DStyle", c.style);
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE)) & kFrameBits, c.bits);
        RECT client{};
        GetClientRect(hwnd, &client);
        EXPECT_EQ(client.right, c.width) << c.style;
        EXPECT_EQ(client.bottom, c.height) << c.style;
        // The control's own scale must follow the client area at once, since the layout is
        // computed from it.
        EXPECT_FLOAT_EQ(button->ScaleWidth(), static_cast<float>(c.width)) << c.style;
        EXPECT_FLOAT_EQ(button->ScaleHeight(), static_cast<float>(c.height)) << c.style;
        EXPECT_EQ(button->resizes, before + 1) << c.style;
    }
    int before = button->resizes;
    runtime::PutProperty(extender, "Border3DStyle", int32_t{3});
    EXPECT_EQ(button->resizes, before);  // the same frame again: no Resize
}

TEST_F(Layout, AStyleOutsideTheFiveLeavesTheFrameAsItWas) {
    PlaceButton();
    HWND hwnd = extender->Window();
    // Style 1 goes first so that the frame is not empty: if 9 were treated as no frame, the 0x200
    // bit would be gone and the check would see it.
    runtime::PutProperty(extender, "Border3DStyle", int32_t{1});
    runtime::PutProperty(extender, "Border3DStyle", int32_t{9});
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE)) & kFrameBits, WS_EX_CLIENTEDGE);
}

TEST_F(Layout, TheFrameChangeKeepsTheOtherExtendedBits) {
    PlaceButton();
    HWND hwnd = extender->Window();
    // WS_EX_NOPARENTNOTIFY is 0x4, outside kFrameBits. Going to style 4 and back to 0 both sets
    // and clears frame bits, so writing a whole new style word in either step would lose it.
    SetWindowLongA(hwnd, GWL_EXSTYLE, GetWindowLongA(hwnd, GWL_EXSTYLE) | WS_EX_NOPARENTNOTIFY);
    runtime::PutProperty(extender, "Border3DStyle", int32_t{4});
    runtime::PutProperty(extender, "Border3DStyle", int32_t{0});
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE)) & (kFrameBits | 0x4),
              WS_EX_NOPARENTNOTIFY);
}

TEST_F(Layout, LayoutAndHoverKeepTheButtonsPlaceAmongItsSiblings) {
    PlaceButton("lower", 10, 10);
    // The next PlaceButton replaces `extender`, so the first button is kept here.
    runtime::ExtenderRef lower = extender;
    PlaceButton("upper", 30, 10);
    // GW_CHILD gives the child at the top of the Z order. Either button may be there; what counts
    // is that the frame change, the caption layout and the hover below do not restack them.
    HWND top = GetWindow(form->SurfaceWindow(), GW_CHILD);
    ASSERT_TRUE(top == lower->Window() || top == extender->Window());
    runtime::PutProperty(lower, "Border3DStyle", int32_t{1});
    runtime::PutProperty(extender, "Caption", "x");
    runtime_test::RuntimeHost::MoveTo(lower->Window(), 5, 5);
    EXPECT_EQ(GetWindow(form->SurfaceWindow(), GW_CHILD), top);
}

TEST_F(Layout, TheCaptionSitsAtItsAlignmentPlusItsOffsets) {
    auto button = PlaceButton();
    runtime::PutProperty(extender, "Caption", "Go");
    float sw = button->ScaleWidth(), sh = button->ScaleHeight();
    float tw = button->TextWidth("Go"), th = button->TextHeight("Go");
    // The alignment counts down the columns: alignment / 3 picks the x and alignment % 3 the y.
    // For example 5 gives xs[1] and ys[2], centre bottom, and 7 gives xs[2] and ys[1], right
    // middle. The right margin is 2 pixels, the bottom margin 1.
    const float xs[3] = {1, (sw - tw) / 2, sw - tw - 2};
    const float ys[3] = {1, (sh - th) / 2, sh - th - 1};
    for (int32_t alignment = 0; alignment <= 8; ++alignment) {
        runtime::PutProperty(extender, "CaptionAlignment", alignment);
        runtime::PutProperty(extender, "CaptionXOffset", int32_t{-1});
        runtime::PutProperty(extender, "CaptionYOffset", int32_t{2});
        // The sum is rounded down, not to the nearest: a centred caption at 30.5 with offset -1
        // lands at 29.
        EXPECT_FLOAT_EQ(button->CaptionX(), std::floor(xs[alignment / 3] - 1.0)) << alignment;
        EXPECT_FLOAT_EQ(button->CaptionY(), std::floor(ys[alignment % 3] + 2.0)) << alignment;
    }
}

TEST_F(Layout, AnAlignmentOutsideTheNineStartsAtTheTopLeftEveryTime) {
    auto button = PlaceButton();
    for (int32_t alignment : {9, -1}) {
        runtime::PutProperty(extender, "CaptionAlignment", alignment);
        runtime::PutProperty(extender, "PictureAlignment", alignment);
        // Putting the same offset again must give the same place. The base is 1, so X is 1 + 4 = 5
        // in each round; a layout that added to the previous position would reach 9 in the second.
        for (int round = 0; round < 3; ++round) {
            runtime::PutProperty(extender, "CaptionXOffset", int32_t{4});
            runtime::PutProperty(extender, "PictureYOffset", int32_t{3});
            EXPECT_FLOAT_EQ(button->CaptionX(), 5);
            EXPECT_FLOAT_EQ(button->CaptionY(), 1);
            EXPECT_FLOAT_EQ(button->PictureX(), 1);
            EXPECT_FLOAT_EQ(button->PictureY(), 4);
        }
    }
}

TEST_F(Layout, APictureIsMeasuredWithTheDivisorAndPlacesTheImage) {
    auto button = PlaceButton("QzCommand1", 10, 10, 100, 40);
    HBITMAP bitmap = CreateBitmap(32, 32, 1, 32, nullptr);
    auto picture = runtime::StdPicture::FromBitmap(bitmap);
    // 32 pixels at 96 dpi are 32 * 2540 / 96 = 846.67 HIMETRIC, rounded to 847.
    ASSERT_EQ(picture->Width(), 847);
    runtime::PutProperty(extender, "PictureAlignment", int32_t{6});  // Right_Top
    runtime::PutPropertyRef(extender, "Picture", base::Variant(base::ObjectRef(picture)));
    EXPECT_FLOAT_EQ(button->PictureX(), 66);  // floor(100 - 32.27 - 1)
    EXPECT_FLOAT_EQ(button->PictureY(), 1);
    EXPECT_FLOAT_EQ(button->imgPicture()->Left(), 66);
    EXPECT_FLOAT_EQ(button->imgPicture()->Top(), 1);
    EXPECT_EQ(button->imgPicture()->Picture(), picture);

    runtime::PutProperty(extender, "PictureAlignment", int32_t{4});  // Center_Middle
    // The control takes the picture as 847 / 15 / 1.75 = 32.27 pixels, not 32, and the rounding
    // down makes that visible: the centre is floor(33.87) = 33 and floor(3.87) = 3, where an exact
    // 32 would give 34 and 4.
    double pw = 847 / 15.0 / 1.75, ph = 847 / 15.0 / 1.75;
    EXPECT_FLOAT_EQ(button->PictureX(), std::floor(static_cast<float>((100 - pw) / 2)));
    EXPECT_FLOAT_EQ(button->PictureY(), std::floor(static_cast<float>((40 - ph) / 2)));
}

TEST_F(Layout, WithoutAPictureObjectThePictureHasNoSize) {
    auto button = PlaceButton();
    // With Nothing as the picture, width and height count as 0, so the far corner is 82 - 0 - 1 =
    // 81 and 34 - 0 - 1 = 33.
    runtime::PutPropertyRef(extender, "Picture", base::Variant(base::ObjectRef()));
    runtime::PutProperty(extender, "PictureAlignment", int32_t{8});  // Right_Bottom
    EXPECT_FLOAT_EQ(button->PictureX(), 81);
    EXPECT_FLOAT_EQ(button->PictureY(), 33);
}

// From black to a red of half a step per pixel: the channels round half to even.
TEST_F(Layout, TheGradientStepsEachChannelInSinglesAndRoundsHalfToEven) {
    // The step is the colour difference over the full extent, 15 / 30 or 41 / 82, both 0.5. Row 3
    // is 1.5 and goes up to 2, row 5 is 2.5 and goes down to 2. The last row is 29 * 0.5 = 14.5,
    // so 14: the end colour itself is not reached.
    struct Case {
        int32_t orientation;
        int width, height;
        uint32_t to;
        int probe;  // the row (vertical) or column (horizontal) probed
        uint32_t red;
    } cases[] = {
        {0, 82, 30, 0x0F, 1, 0}, {0, 82, 30, 0x0F, 3, 2},   {0, 82, 30, 0x0F, 5, 2},
        {0, 82, 30, 0x0F, 7, 4}, {0, 82, 30, 0x0F, 29, 14}, {1, 82, 30, 0x29, 3, 2},
        {1, 82, 30, 0x29, 5, 2}, {1, 82, 30, 0x29, 81, 40},
    };
    for (const Case& c : cases) {
        auto button = PlaceButton("g", 10, 10, c.width, c.height);
        // An empty caption keeps text off the probed pixels, which lie near the middle of the
        // face.
        runtime::PutProperty(extender, "Caption", "");
        runtime::PutProperty(extender, "GradientOrientation", c.orientation);
        runtime::PutProperty(extender, "GradientFromColor", int32_t{0});
        runtime::PutProperty(extender, "GradientToColor", static_cast<int32_t>(c.to));
        int x = c.orientation == 1 ? c.probe : 40;
        int y = c.orientation == 1 ? 15 : c.probe;
        // The property holds red in its low byte while Pixel returns it in the high one, hence the
        // shift.
        EXPECT_EQ(Pixel(*button, x, y), c.red << 16) << c.orientation << " at " << c.probe;
        extender->Destroy();
    }
}

TEST_F(Layout, WithoutTheGradientTheFaceIsBackColor) {
    auto button = PlaceButton();
    runtime::PutProperty(extender, "Caption", "");
    runtime::PutProperty(extender, "BackColor", int32_t{0x00336699});
    runtime::PutProperty(extender, "UseGradientFill", base::Variant::FromBool(false));
    // The bytes swap ends: 0x336699 as a property is red 0x99, green 0x66, blue 0x33.
    EXPECT_EQ(Pixel(*button, 40, 17), 0x996633u);
    EXPECT_EQ(Pixel(*button, 0, 0), 0x996633u);  // the resting border in BackColor
}

}  // namespace
}  // namespace qzcommand_test
