/*
 * Tests the helpers that fill, frame and invert rectangles, mostly by counting the pixels they
 * change on a blank canvas. Brushes come either from handles or from small system colour values,
 * and these share one number space; the start-up initialiser therefore uses up the low handle
 * values before a test creates an object. The last test runs the drawing calls together and
 * compares live GDI object counts around them.
 */
#include <gtest/gtest.h>

#include "host/platform/kernel/handles.h"
#include "tests/platform/draw/canvas.h"

namespace {

// Brush values 1..31 name system colours; handles of live objects in that range would make them
// ambiguous, so the handles this process hands out start above it.
const bool kHandlesAboveSystemBrushValues = [] {
    // Each call uses up one handle value, and the results are dropped until one lies above the
    // brush range.
    while (kernel::NewHandle() <= kSystemColorCount) {
    }
    return true;
}();

using drawtest::Canvas;
using drawtest::kBlank;
using drawtest::Px;
using drawtest::Sys;

TEST(FillTest, FillRectIsHalfOpenAndSkipsInvertedRectangles) {
    struct Case {
        RECT rect;
        int painted;
    };
    // Right and bottom are exclusive: {2, 3, 6, 8} covers columns 2 to 5 and rows 3 to 7, or 20
    // pixels. An inverted or zero-width rectangle paints nothing, yet the call still returns
    // success.
    const Case cases[] = {
        {{2, 3, 6, 8}, 4 * 5},
        {{6, 8, 2, 3}, 0},
        {{2, 3, 2, 8}, 0},
        {{-5, -5, 2, 2}, 2 * 2},  // clipped to the surface
    };
    for (const Case& c : cases) {
        Canvas canvas;
        HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
        EXPECT_TRUE(FillRect(canvas.dc, &c.rect, brush));
        DeleteObject(brush);
        EXPECT_EQ(canvas.CountOf(Px(RGB(255, 0, 0))), c.painted);
    }
}

TEST(FillTest, SystemColourBrushValues) {
    drawtest::DistinctScheme scheme;
    Canvas canvas;
    const RECT r{0, 0, 4, 4};
    for (int index : {COLOR_SCROLLBAR, COLOR_BTNFACE, COLOR_MENUBAR}) {
        // The + 1 keeps COLOR_SCROLLBAR, index 0, from looking like a null brush. The loop tries
        // brush values 1, 16 and 31, both ends of the range and one between.
        ASSERT_TRUE(FillRect(canvas.dc, &r, static_cast<HBRUSH>(index + 1)));
        EXPECT_EQ(canvas.At(3, 3), Sys(index)) << index;
    }
    ASSERT_TRUE(FillRect(canvas.dc, &r, GetSysColorBrush(COLOR_INFOBK)));
    EXPECT_EQ(canvas.At(0, 0), Sys(COLOR_INFOBK));
}

TEST(FillTest, FrameRectDrawsTheBorderOnly) {
    Canvas canvas;
    const RECT r{1, 1, 6, 5};
    ASSERT_TRUE(FrameRect(canvas.dc, &r, static_cast<HBRUSH>(COLOR_WINDOWFRAME + 1)));
    const uint32_t black = Px(0);
    EXPECT_EQ(canvas.At(1, 1), black);
    EXPECT_EQ(canvas.At(5, 4), black);
    EXPECT_EQ(canvas.At(5, 1), black);
    EXPECT_EQ(canvas.At(3, 2), kBlank);
    EXPECT_EQ(canvas.At(6, 5), kBlank);
    // The frame is 5 wide and 4 high: two full rows of 5, plus the 2 rows between them with one
    // pixel at each end, make 14.
    EXPECT_EQ(canvas.CountOf(black), 5 * 2 + 2 * 2);

    const RECT inverted{6, 5, 1, 1};
    Canvas other;
    FrameRect(other.dc, &inverted, static_cast<HBRUSH>(COLOR_WINDOWFRAME + 1));
    EXPECT_EQ(other.CountOf(kBlank), 40 * 30);
}

TEST(FillTest, InvertRect) {
    Canvas canvas;
    const RECT r{0, 0, 3, 2};
    ASSERT_TRUE(InvertRect(canvas.dc, &r));
    EXPECT_EQ(canvas.At(2, 1), kBlank ^ 0x00FFFFFF);
    EXPECT_EQ(canvas.At(3, 1), kBlank);
    const RECT inverted{3, 2, 0, 0};
    InvertRect(canvas.dc, &inverted);
    // This rectangle spans the same pixels with its corners swapped. Had it been normalised, the
    // second inversion would have brought the blank colour back.
    EXPECT_EQ(canvas.At(0, 0), kBlank ^ 0x00FFFFFF);
}

TEST(FillTest, FocusRectInvertsEveryOtherBorderPixelAndTwiceRestores) {
    // Besides an ordinary rectangle these are one column, one row and a 2 x 2 square. In the thin
    // ones opposite sides coincide, and a pixel inverted once for each side would end up
    // unchanged.
    const RECT rects[] = {{3, 2, 13, 9}, {3, 2, 4, 9}, {3, 2, 13, 3}, {3, 2, 5, 4}};
    for (const RECT& r : rects) {
        Canvas canvas;
        ASSERT_TRUE(DrawFocusRect(canvas.dc, &r));
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const bool border =
                    x >= r.left && x < r.right && y >= r.top && y < r.bottom &&
                    (x == r.left || x == r.right - 1 || y == r.top || y == r.bottom - 1);
                // The dot pattern is counted from the rectangle's own corner, not the canvas
                // origin, so the top left pixel is inverted wherever the rectangle lies.
                const bool inverted = border && ((x - r.left) + (y - r.top)) % 2 == 0;
                ASSERT_EQ(canvas.At(x, y), inverted ? kBlank ^ 0x00FFFFFF : kBlank)
                    << x << "," << y;
            }
        ASSERT_TRUE(DrawFocusRect(canvas.dc, &r));
        EXPECT_EQ(canvas.CountOf(kBlank), 40 * 30);
    }
}

TEST(FillTest, NoObjectLeftBehind) {
    Canvas canvas;
    // Taken after the canvas exists, so its DC is part of the baseline.
    const gdi::ObjectCounts before = gdi::LiveObjectCounts();
    RECT r{0, 0, 20, 20};
    FillRect(canvas.dc, &r, static_cast<HBRUSH>(COLOR_BTNFACE + 1));
    FrameRect(canvas.dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
    DrawEdge(canvas.dc, &r, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    DrawFocusRect(canvas.dc, &r);
    DrawFrameControl(canvas.dc, &r, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED);
    EXPECT_EQ(gdi::LiveObjectCounts(), before);
}

}  // namespace
