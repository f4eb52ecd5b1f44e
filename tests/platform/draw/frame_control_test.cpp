/*
 * Checks DrawFrameControl for push buttons, check boxes, radio buttons and scroll arrows, and the
 * calls it refuses. Controls are drawn in the distinct scheme and probed at the frame, the fill
 * and the mark, so a wrong colour role shows up as a wrong pixel. State flags such as pushed,
 * checked and inactive are compared through the colours they change, and mark pixels are counted
 * where position alone says too little.
 */
#include <gtest/gtest.h>

#include "tests/platform/draw/canvas.h"

namespace {

using drawtest::Canvas;
using drawtest::kBlank;
using drawtest::Sys;

TEST(FrameControlTest, PushButtonRaisedAndPushed) {
    drawtest::DistinctScheme scheme;
    Canvas up, down;
    RECT r{0, 0, 20, 10};
    ASSERT_TRUE(DrawFrameControl(up.dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH));
    EXPECT_EQ(up.At(19, 9), Sys(COLOR_3DDKSHADOW));
    // The frame is two rings deep: (19, 9) is the outer bottom right corner and (18, 8) the inner
    // one.
    EXPECT_EQ(up.At(18, 8), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(up.At(10, 5), Sys(COLOR_BTNFACE));
    ASSERT_TRUE(DrawFrameControl(down.dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED));
    EXPECT_EQ(down.At(0, 0), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(down.At(19, 9), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(down.At(10, 5), Sys(COLOR_BTNFACE));
    EXPECT_EQ(r, (RECT{0, 0, 20, 10}));

    // Drawing over the earlier button does no harm, as only the rectangle is checked now: the
    // two-pixel frame turns (0, 0, 20, 10) into (2, 2, 18, 8).
    ASSERT_TRUE(DrawFrameControl(up.dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT));
    EXPECT_EQ(r, (RECT{2, 2, 18, 8}));
}

TEST(FrameControlTest, CheckBoxShowsItsMarkOnlyWhenChecked) {
    drawtest::DistinctScheme scheme;
    // markColor needs -1 for no mark because 0 is a valid colour index. A checked three-state box
    // is expected to look like an inactive checked one, with a grey mark on the face colour.
    struct Case {
        UINT state;
        int markColor;  // -1: no mark
        int fillColor;
    };
    const Case cases[] = {
        {DFCS_BUTTONCHECK, -1, COLOR_WINDOW},
        {DFCS_BUTTONCHECK | DFCS_CHECKED, COLOR_WINDOWTEXT, COLOR_WINDOW},
        {DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE, COLOR_GRAYTEXT, COLOR_BTNFACE},
        {DFCS_BUTTON3STATE | DFCS_CHECKED, COLOR_GRAYTEXT, COLOR_BTNFACE},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        // The rectangle is wider than high, so the square box takes its side from the height, 13.
        // Its last column is 12, and column 13 must stay blank.
        RECT r{0, 0, 30, 13};
        ASSERT_TRUE(DrawFrameControl(canvas.dc, &r, DFC_BUTTON, c.state));
        // A 13 x 13 sunken box at the left.
        EXPECT_EQ(canvas.At(0, 0), Sys(COLOR_BTNSHADOW));
        EXPECT_EQ(canvas.At(12, 12), Sys(COLOR_BTNHIGHLIGHT));
        EXPECT_EQ(canvas.At(13, 6), kBlank);
        // The sunken frame is two pixels thick, which makes (2, 2) the first pixel of the fill.
        EXPECT_EQ(canvas.At(2, 2), Sys(c.fillColor));
        // The tick's lowest pixel sits near the box's middle.
        if (c.markColor >= 0) {
            // The threshold asks for a visible mark without fixing its exact shape.
            EXPECT_GT(canvas.CountOf(Sys(c.markColor)), 10);
        } else {
            EXPECT_EQ(canvas.CountOf(Sys(COLOR_WINDOWTEXT)), 0);
        }
    }
}

TEST(FrameControlTest, RadioButtonDot) {
    drawtest::DistinctScheme scheme;
    Canvas off, on;
    RECT r{0, 0, 13, 13};
    ASSERT_TRUE(DrawFrameControl(off.dc, &r, DFC_BUTTON, DFCS_BUTTONRADIO));
    ASSERT_TRUE(DrawFrameControl(on.dc, &r, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED));
    EXPECT_EQ(off.At(0, 0), kBlank);  // round: the corners stay untouched
    EXPECT_EQ(off.At(6, 6), Sys(COLOR_WINDOW));
    EXPECT_EQ(on.At(6, 6), Sys(COLOR_WINDOWTEXT));
    // (6, 0) and (6, 12) are the top and bottom middle of the circle, shaded like a sunken edge:
    // dark above, light below.
    EXPECT_EQ(on.At(6, 0), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(on.At(6, 12), Sys(COLOR_BTNHIGHLIGHT));
}

TEST(FrameControlTest, ScrollArrows) {
    drawtest::DistinctScheme scheme;
    struct Case {
        UINT kind;
        POINT tip, base;  // the tip pixel and one end of the 7-pixel base
    };
    // A 16 x 16 button: a 4-row arrow, 7 pixels across, centred.
    const Case cases[] = {
        {DFCS_SCROLLUP, {7, 6}, {4, 9}},       {DFCS_SCROLLDOWN, {7, 9}, {4, 6}},
        {DFCS_SCROLLLEFT, {6, 7}, {9, 4}},     {DFCS_SCROLLRIGHT, {9, 7}, {6, 4}},
        {DFCS_SCROLLCOMBOBOX, {7, 9}, {4, 6}},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        RECT r{0, 0, 16, 16};
        ASSERT_TRUE(DrawFrameControl(canvas.dc, &r, DFC_SCROLL, c.kind));
        EXPECT_EQ(canvas.At(c.tip.x, c.tip.y), Sys(COLOR_BTNTEXT)) << c.kind;
        EXPECT_EQ(canvas.At(c.base.x, c.base.y), Sys(COLOR_BTNTEXT)) << c.kind;
        // The arrow's rows hold 1, 3, 5 and 7 pixels, 16 in total. For the up arrow the tip is at
        // (7, 6) and the base spans x 4 to 10 in row 9. The exact count rules out stray pixels in
        // the text colour.
        EXPECT_EQ(canvas.CountOf(Sys(COLOR_BTNTEXT)), 1 + 3 + 5 + 7) << c.kind;
        EXPECT_EQ(canvas.At(15, 15), Sys(COLOR_3DDKSHADOW));
    }
    Canvas pushed;
    RECT r{0, 0, 16, 16};
    ASSERT_TRUE(DrawFrameControl(pushed.dc, &r, DFC_SCROLL, DFCS_SCROLLUP | DFCS_PUSHED));
    EXPECT_EQ(pushed.At(8, 7), Sys(COLOR_BTNTEXT));  // moved one pixel right and down
    // A pushed scroll button has the shadow colour in this corner, where a pushed push button has
    // the highlight.
    EXPECT_EQ(pushed.At(15, 15), Sys(COLOR_BTNSHADOW));

    Canvas inactive;
    ASSERT_TRUE(DrawFrameControl(inactive.dc, &r, DFC_SCROLL, DFCS_SCROLLUP | DFCS_INACTIVE));
    EXPECT_EQ(inactive.At(7, 6), Sys(COLOR_BTNSHADOW));
    // The base's right end, (10, 9), has its highlight copy here, one pixel beyond the shadow
    // arrow and so never covered by it.
    EXPECT_EQ(inactive.At(11, 10), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(inactive.CountOf(Sys(COLOR_BTNTEXT)), 0);
}

TEST(FrameControlTest, UnsupportedKinds) {
    Canvas canvas;
    RECT r{0, 0, 16, 16};
    // A caption control is refused even with a valid DC and rectangle; the next two calls use a
    // supported kind and fail for their null argument.
    EXPECT_FALSE(DrawFrameControl(canvas.dc, &r, DFC_CAPTION, 0));
    EXPECT_FALSE(DrawFrameControl(0, &r, DFC_BUTTON, DFCS_BUTTONPUSH));
    EXPECT_FALSE(DrawFrameControl(canvas.dc, nullptr, DFC_BUTTON, DFCS_BUTTONPUSH));
}

}  // namespace
