/*
 * Paints with the drawing primitives on small white canvases and reads the pixels back, and checks
 * the colour and region helpers by comparing their results directly. Colours go into a call as
 * COLORREF, with red in the low byte, and come back from a canvas as #RRGGBB, so one and the same
 * red is 0x0000FF in a call and 0xFF0000 in an expectation. The shared fixture resets the colour
 * scheme before a test and compares the counts of live GDI objects before and after it, so an
 * object left undeleted by a primitive or by the test itself is a failure. The pixel-counting
 * helpers take a pixel as painted when it is not white, so they cannot see white drawing.
 */
#include "buttons/riDadude/primitives.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "host/base/error.h"
#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/surface.h"
#include "host/platform/user/draw/draw.h"
#include "host/platform/user/draw/drawtext.h"
#include "tests/support/look_canvas.h"

namespace ridadude {
namespace {

using testing::FakeCanvas;

// The colour of an untouched canvas pixel. White reads the same as COLORREF and as #RRGGBB, so it
// needs no swap of red and blue.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr COLORREF kRed = 0x0000FF;  // COLORREF of #FF0000

class PrimitivesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Some expectations compare with GetSysColor, so a scheme changed by an earlier test must
        // not reach this one. The object counts are taken after the reset, so that whatever the
        // reset leaves alive belongs to the baseline.
        user::draw::ResetSchemeToDefault();
        m_before = gdi::LiveObjectCounts();
    }
    // Canvases local to the test body are already destroyed when this runs, so the objects they
    // own do not count as leaks. Regions made by hand must be deleted in the body.
    void TearDown() override { EXPECT_EQ(gdi::LiveObjectCounts(), m_before); }

    // The columns of row y that differ from white.
    std::vector<int> PaintedColumns(const FakeCanvas& canvas, int y) {
        std::vector<int> columns;
        for (int x = 0; x < canvas.Width(); ++x) {
            if (canvas.At(x, y) != kWhite) columns.push_back(x);
        }
        return columns;
    }
    // Sums the non-white pixels over the whole canvas. Used beside the per-row checks, it catches
    // stray pixels in rows that a test does not name.
    int PaintedCount(const FakeCanvas& canvas) {
        int count = 0;
        for (int y = 0; y < canvas.Height(); ++y) {
            count += static_cast<int>(PaintedColumns(canvas, y).size());
        }
        return count;
    }

    gdi::ObjectCounts m_before;
};

TEST_F(PrimitivesTest, LinesLeaveOutTheirEndPoint) {
    FakeCanvas canvas(20, 10);
    // Start and end are the same point, and the end is left out, so nothing remains to paint.
    DrawLine(canvas, 4, 4, 4, 4, kRed);
    EXPECT_EQ(PaintedCount(canvas), 0);
    DrawLine(canvas, 2, 3, 7, 3, kRed);
    EXPECT_EQ(PaintedColumns(canvas, 3), (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(canvas.At(2, 3), 0xFF0000u);
    DrawLineOnDC(canvas.SurfaceDC(), 9, 8, 9, 5, kRed);  // upwards: rows 8, 7, 6
    EXPECT_EQ(PaintedColumns(canvas, 8), std::vector<int>{9});
    EXPECT_EQ(PaintedColumns(canvas, 5), std::vector<int>{});
    // Five pixels of the horizontal line and three of the vertical one. They share no pixel, so
    // the counts simply add up.
    EXPECT_EQ(PaintedCount(canvas), 8);
}

TEST_F(PrimitivesTest, FillsCoverHalfOpenRectangles) {
    struct Case {
        int x, y, width, height, painted;
    };
    // The first case paints 3 x 2 = 6 pixels. A zero or negative size paints nothing: a width of
    // -2 is not mirrored to the left of x.
    for (const Case& c : std::vector<Case>{{1, 1, 3, 2, 6},
                                           {1, 1, 0, 5, 0},
                                           {1, 1, 5, 0, 0},
                                           {4, 4, -2, 3, 0},
                                           {2, 2, 3, -1, 0}}) {
        FakeCanvas canvas(10, 10);
        FillBox(canvas.SurfaceDC(), c.x, c.y, c.width, c.height, kRed);
        EXPECT_EQ(PaintedCount(canvas), c.painted) << c.x << "," << c.y << " " << c.width;
    }
    FakeCanvas canvas(10, 10);
    // The RECT gives corners, not a size: columns 2 to 4 and the single row 3, since right = 5 and
    // bottom = 4 are excluded.
    FillRectColor(canvas.SurfaceDC(), RECT{2, 3, 5, 4}, kRed);
    EXPECT_EQ(PaintedColumns(canvas, 3), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(PaintedCount(canvas), 3);
}

TEST_F(PrimitivesTest, DrawBoxOutlinesBothEnds) {
    FakeCanvas canvas(10, 10);
    // Width and height are distances to the far edge, and that edge is painted too. From x = 1
    // with width 4 the box spans columns 1 to 5, and from y = 2 with height 3 it spans rows 2 to
    // 5.
    DrawBox(canvas.SurfaceDC(), 1, 2, 4, 3, kRed);
    EXPECT_EQ(PaintedColumns(canvas, 2), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(PaintedColumns(canvas, 3), (std::vector<int>{1, 5}));
    EXPECT_EQ(PaintedColumns(canvas, 5), (std::vector<int>{1, 2, 3, 4, 5}));
    // Two full rows of 5 pixels and two rows in between with 2 side pixels each: 10 + 4 = 14.
    EXPECT_EQ(PaintedCount(canvas), 14);

    FakeCanvas empty(10, 10);
    // Painting both ends would suggest a single pixel for a box of size 0 x 0, but it paints none.
    DrawBox(empty.SurfaceDC(), 3, 3, 0, 0, kRed);
    EXPECT_EQ(PaintedCount(empty), 0);
}

TEST_F(PrimitivesTest, CoordinateOverflowRaisesSixAndDrawsNothing) {
    FakeCanvas canvas(10, 10);
    // Runs one drawing call and accepts only a base::Error with number 6. A call that returns
    // normally is recorded as a failure, and the remaining calls still run.
    const auto expectOverflow = [](auto draw) {
        try {
            draw();
            ADD_FAILURE() << "no error";
        } catch (const base::Error& error) {
            EXPECT_EQ(error.number, 6);
        }
    };
    HDC dc = canvas.SurfaceDC();
    // 0x7FFFFFF0 + 0x20 is 0x80000010, past the largest 32-bit signed value 0x7FFFFFFF. The sum
    // has to be checked before it is used, because signed overflow is undefined in C++.
    expectOverflow([&] { FillBox(dc, 0x7FFFFFF0, 0, 0x20, 5, kRed); });
    expectOverflow([&] { DrawBox(dc, 0, 0x7FFFFFFF, 2, 1, kRed); });
    // Here the start row plus the number of steps goes out of range: 0x7FFFFFFF + 1.
    expectOverflow([&] { DrawVerticalGradientOnDC(dc, kRed, kRed, 0, 0x7FFFFFFF, 5, 1); });
    // Both ends fit in 32 bits, but their distance does not: 0x7FFFFFFF - (-0x7FFFFFFF) is
    // 0xFFFFFFFE. The step count needs the check as much as the coordinates do.
    expectOverflow(
        [&] { DrawHorizontalGradientOnDC(dc, kRed, kRed, -0x7FFFFFFF, 0, 0x7FFFFFFF, 1); });
    // No addition is needed to overflow here: 3e9 is already larger than 2147483647 when the float
    // is turned into an integer.
    expectOverflow([&] { DrawEdgeBox(dc, 3e9f, 0, 10, 10, EDGE_RAISED, BF_RECT); });
    EXPECT_EQ(PaintedCount(canvas), 0);
}

TEST_F(PrimitivesTest, DrawEdgeBoxRoundsItsCornersHalfToEven) {
    // 0.5 and 6.5 round to 0 and 6: the same edge as on the rectangle 0, 0, 6, 6.
    FakeCanvas rounded(10, 10), exact(10, 10);
    // The far corner is rounded as the sum 0.5 + 6.0 = 6.5, not as a rounded start plus a rounded
    // size. Rounding half up would give the corners 1 and 7 and move the whole edge by one pixel.
    DrawEdgeBox(rounded.SurfaceDC(), 0.5f, 0.5f, 6.0f, 6.0f, EDGE_RAISED, BF_RECT);
    RECT rect{0, 0, 6, 6};
    DrawEdge(exact.SurfaceDC(), &rect, EDGE_RAISED, BF_RECT);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) ASSERT_EQ(rounded.At(x, y), exact.At(x, y)) << x << "," << y;
    }
}

TEST_F(PrimitivesTest, ColourArithmetic) {
    struct Case {
        const char* what;
        uint32_t result, expected;
    };
    // Mixing averages channel by channel and rounds half to even: 1.5 gives 2, 2.5 gives 2, 3.5
    // gives 4 and 127.5 gives 128 (0x80). Tinting moves a channel towards 255 by amount / 255 and
    // drops the fraction: 200 + 55 * 176 / 255 = 237.96 gives 237 (0xED). Shifting adds to each
    // channel and clamps to 0..255, so 0xF0 + 0x20 stops at 0xFF and 0x10 - 0x20 at 0.
    const std::vector<Case> cases = {
        {"mix 1 and 2", MixColors(0x010101, 0x020202), 0x020202},
        {"mix 2 and 3", MixColors(0x020202, 0x030303), 0x020202},
        {"mix 3 and 4", MixColors(0x030303, 0x040404), 0x040404},
        {"mix by channel", MixColors(0x0000FF, 0xFF0000), 0x800080},
        {"tint black by 32", TintColor(0x000000, 32), 0x202020},
        {"tint by 255", TintColor(0x123456, 255), 0xFFFFFF},
        {"tint by 0", TintColor(0x123456, 0), 0x123456},
        {"tint truncates", TintColor(0x0000C8, 176), 0xB0B0ED},
        {"shift clamps high", ShiftColor(0x1010F0, 32), 0x3030FF},
        {"shift clamps low", ShiftColor(0xF01010, -32), 0xD00000},
        // A system-colour reference is taken by its low three bytes.
        {"shift system colour", ShiftColor(0x8000000F, 1), 0x010110},
        {"mix system colour", MixColors(0x8000000F, 0x0000000F), 0x00000F},
        {"tint system colour", TintColor(0x80000000, 32), 0x202020},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
}

// Unlike the arithmetic above, this resolves system-colour references: the low part of 0x8000000F
// is index 15, COLOR_BTNFACE. A plain colour passes unchanged. An index that names no system
// colour, or a top byte of 0x01, gives 0xFFFFFFFF.
TEST_F(PrimitivesTest, TranslateColor) {
    EXPECT_EQ(TranslateColor(0x00123456), 0x00123456u);
    EXPECT_EQ(TranslateColor(0x8000000F), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(TranslateColor(0x80FFFFFF), 0xFFFFFFFFu);
    EXPECT_EQ(TranslateColor(0x01000000), 0xFFFFFFFFu);
}

// Both from and to are included, unlike the end points of the drawing calls. A range with to below
// from gives an empty list.
std::vector<uint32_t> ColumnPixels(const FakeCanvas& canvas, int x, int from, int to) {
    std::vector<uint32_t> pixels;
    for (int y = from; y <= to; ++y) pixels.push_back(canvas.At(x, y));
    return pixels;
}

TEST_F(PrimitivesTest, VerticalGradientRowsRoundHalfToEven) {
    struct Case {
        const char* what;
        uint32_t a, b;
        int n;
        std::vector<uint32_t> rows;  // rows 1 .. 1 + rows - 1, #RRGGBB; row 0 stays white
    };
    // A gradient of n steps paints n + 1 rows, and row i has the colour A + i * (B - A) / n in
    // each channel. In the last case red runs 20, 15, 10, 5, 0 while green runs 10, 7.5, 5, 2.5,
    // 0, and half to even makes 8 of 7.5 but 2 of 2.5. With n = 0 there is no step to divide by,
    // and the one row takes A.
    const std::vector<Case> cases = {
        {"red 0 to 255 in 2 steps", 0x000000, 0x0000FF, 2, {0x000000, 0x800000, 0xFF0000}},
        {"one step: A then B", 0x0000FF, 0xFF0000, 1, {0xFF0000, 0x0000FF}},
        {"no step: one row of A", 0x00FF00, 0x0000FF, 0, {0x00FF00}},
        {"channels apart",
         0x000A14,
         0x000000,
         4,
         {0x140A00, 0x0F0800, 0x0A0500, 0x050200, 0x000000}},
    };
    for (const Case& c : cases) {
        FakeCanvas canvas(6, 10);
        DrawVerticalGradientOnDC(canvas.SurfaceDC(), c.a, c.b, 1, 1, 4, c.n);
        // Painting starts at row 1, so the last row's number equals the number of rows. The rows
        // just above and just below the gradient must still be white.
        const int last = 1 + static_cast<int>(c.rows.size()) - 1;
        EXPECT_EQ(ColumnPixels(canvas, 1, 1, last), c.rows) << c.what;
        EXPECT_EQ(canvas.At(1, 0), kWhite) << c.what;
        EXPECT_EQ(canvas.At(1, last + 1), kWhite) << c.what;
        EXPECT_EQ(canvas.At(4, 1), kWhite) << c.what << ": x2 is excluded";
        EXPECT_EQ(canvas.At(3, 1), c.rows.front()) << c.what;
    }
}

TEST_F(PrimitivesTest, GradientStepIsHeldInSinglePrecision) {
    // A step of 1 / 10 held as a float is 0.1000000015; five of them make 0.5000000075, which
    // rounds up to 1 where the exact 0.5 would round to 0.
    FakeCanvas canvas(3, 12);
    DrawVerticalGradientOnDC(canvas.SurfaceDC(), 0x000000, 0x000001, 0, 0, 1, 10);
    // The low byte of a COLORREF is red, which the canvas keeps in its top byte, hence the shift
    // by 16. Row 4 is the control: 0.4 rounds to 0 in either precision, so only row 5 tells them
    // apart.
    EXPECT_EQ(canvas.At(0, 5) >> 16, 1u);
    EXPECT_EQ(canvas.At(0, 4) >> 16, 0u);
}

TEST_F(PrimitivesTest, NegativeStepsDrawNothing) {
    FakeCanvas canvas(10, 10);
    DrawVerticalGradient(canvas, kRed, kRed, 0, 0, 5, -1);
    // The step count is x2 - x1 = 4 - 5 = -1. This differs from x1 = x2, which has zero steps and
    // still paints one column.
    DrawHorizontalGradient(canvas, kRed, kRed, 5, 0, 4, 5);
    EXPECT_EQ(PaintedCount(canvas), 0);
}

TEST_F(PrimitivesTest, HorizontalGradientColumnsIncludeX2) {
    FakeCanvas canvas(10, 10);
    // Columns 2 to 4 are two steps, so red goes 0, 127.5, 255 and the middle column rounds to
    // 0x80. The last argument, 5, is the row where the columns stop, and it is excluded like the
    // end of a line.
    DrawHorizontalGradient(canvas, 0x000000, 0x0000FF, 2, 3, 4, 5);
    EXPECT_EQ(PaintedColumns(canvas, 3), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(canvas.At(2, 3), 0x000000u);
    EXPECT_EQ(canvas.At(3, 4), 0x800000u);
    EXPECT_EQ(canvas.At(4, 4), 0xFF0000u);
    EXPECT_EQ(canvas.At(4, 5), kWhite);

    FakeCanvas single(10, 10);
    DrawHorizontalGradientOnDC(single.SurfaceDC(), 0x00FF00, 0x0000FF, 6, 2, 6, 1);
    EXPECT_EQ(PaintedCount(single), 1) << "x1 = x2 draws one column in the first colour";
    EXPECT_EQ(single.At(6, 2), 0x00FF00u);
}

// A gradient far larger than its canvas paints the visible part exactly as the same gradient
// on a canvas that holds it whole, and finishes however many steps lie outside.
TEST_F(PrimitivesTest, GradientsBeyondTheCanvasPaintOnlyTheVisiblePart) {
    FakeCanvas whole(30, 30);
    DrawVerticalGradientOnDC(whole.SurfaceDC(), 0x000000, 0x0000FF, 0, 0, 6, 25);
    FakeCanvas cut(6, 10);
    // Starting five rows above the canvas, row y here is row y + 5 of the whole gradient. The
    // colour must be counted from the gradient's true start: counting from the first visible row
    // would begin with black again.
    DrawVerticalGradientOnDC(cut.SurfaceDC(), 0x000000, 0x0000FF, 0, -5, 6, 25);
    for (int y = 0; y < 10; ++y) EXPECT_EQ(cut.At(2, y), whole.At(2, y + 5)) << "row " << y;

    FakeCanvas columns(10, 6);
    // From -5 to 20 is 25 steps, the same as from 0 to 25 on the whole canvas, so both use the
    // same step per column.
    DrawHorizontalGradientOnDC(columns.SurfaceDC(), 0x000000, 0x0000FF, -5, 0, 20, 6);
    FakeCanvas wholeColumns(30, 6);
    DrawHorizontalGradientOnDC(wholeColumns.SurfaceDC(), 0x000000, 0x0000FF, 0, 0, 25, 6);
    for (int x = 0; x < 10; ++x) EXPECT_EQ(columns.At(x, 2), wholeColumns.At(x + 5, 2)) << x;

    FakeCanvas huge(6, 10);
    // Two billion steps still fit in 32 bits, so no overflow is raised, but walking through them
    // all would take far too long. The vertical gradient alone covers the 6 x 10 canvas, which
    // gives the 60 pixels.
    DrawVerticalGradientOnDC(huge.SurfaceDC(), kRed, kRed, 0, -1000000000, 6, 2000000000);
    DrawHorizontalGradientOnDC(huge.SurfaceDC(), kRed, kRed, -1000000000, 0, 1000000000, 3);
    EXPECT_EQ(PaintedCount(huge), 60);
}

// The caller owns the returned region and must pass it to DeleteObject.
HRGN PolygonOf(const std::vector<POINT>& points) {
    return CreatePolygonRgn(points.data(), static_cast<int>(points.size()), ALTERNATE);
}

TEST_F(PrimitivesTest, RegionShapes) {
    struct Case {
        const char* what;
        HRGN made;
        HRGN expected;
    };
    // Both regions of a case are created while this table is built. The XP sizes round half to
    // even, 74.5 to 74 and 23.5 to 24. The Mac shape adds 1 before it rounds: 74.5 + 1 = 75.5
    // gives 76 and 22.5 + 1 = 23.5 gives 24, where rounding first would give 75 and 23.
    const std::vector<Case> cases = {
        {"XP 100 x 30", CreateWindowsXPRegion(100, 30),
         PolygonOf({{0, 1}, {1, 0}, {99, 0}, {100, 1}, {100, 28}, {98, 30}, {2, 30}, {0, 28}})},
        {"XP rounds 74.5 x 23.5 to 74 x 24", CreateWindowsXPRegion(74.5f, 23.5f),
         PolygonOf({{0, 1}, {1, 0}, {73, 0}, {74, 1}, {74, 22}, {72, 24}, {2, 24}, {0, 22}})},
        {"Galaxy 75 x 23", CreateGalaxyRegion(75, 23),
         PolygonOf({{0, 2}, {2, 0}, {72, 0}, {75, 3}, {75, 20}, {72, 23}, {4, 23}, {0, 19}})},
        {"Mac 75 x 23", CreateMacOSXRegion(75, 23), CreateRoundRectRgn(0, 0, 76, 24, 18, 18)},
        {"Mac 74.5 x 22.5", CreateMacOSXRegion(74.5f, 22.5f),
         CreateRoundRectRgn(0, 0, 76, 24, 18, 18)},
    };
    for (const Case& c : cases) {
        // A failed EXPECT lets the loop go on, so the remaining regions are still deleted. Leaving
        // early would also fail the object count in TearDown and hide the real cause.
        EXPECT_TRUE(EqualRgn(c.made, c.expected)) << c.what;
        DeleteObject(c.made);
        DeleteObject(c.expected);
    }
}

TEST_F(PrimitivesTest, CaptionColourByState) {
    const uint32_t grey = GetSysColor(COLOR_GRAYTEXT);
    const uint32_t text = GetSysColor(COLOR_BTNTEXT);
    struct Case {
        bool custom;
        int32_t state;
        uint32_t expected;
    };
    // State 4 is grey whether or not custom colours are on. With custom colours, state 1 takes
    // fontColor and the other states listed, 0 included, take fontHighlightColor. Without them the
    // button text colour is used.
    const std::vector<Case> cases = {
        {true, 1, 0x112233}, {true, 2, 0x445566}, {true, 3, 0x445566}, {true, 0, 0x445566},
        {true, 4, grey},     {false, 1, text},    {false, 2, text},    {false, 4, grey},
    };
    for (const Case& c : cases) {
        CaptionRequest request;
        request.useCustomColors = c.custom;
        request.buttonState = c.state;
        request.fontColor = 0x112233;
        request.fontHighlightColor = 0x445566;
        EXPECT_EQ(CaptionTextColor(request), c.expected) << c.custom << " " << c.state;
    }
    CaptionRequest system;
    system.useCustomColors = true;
    system.buttonState = 1;
    // A custom colour may itself be a system-colour reference. Index 0x0D is 13, COLOR_HIGHLIGHT,
    // and the result must be the resolved colour, not the reference.
    system.fontColor = 0x8000000D;
    EXPECT_EQ(CaptionTextColor(system), GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(PrimitivesTest, CaptionDrawsInsideItsRectAndRestoresTheDC) {
    FakeCanvas canvas(75, 23);
    HDC dc = canvas.SurfaceDC();
    // A text colour found nowhere else in the test, so that a DC left with the caption's red or
    // reset to black is noticed below.
    SetTextColor(dc, 0x00ABCDEF);
    SetBkMode(dc, OPAQUE);
    CaptionRequest request;
    request.caption = "Wide caption text";
    request.rect = RECT{4, 4, 71, 19};
    request.format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    request.useCustomColors = true;
    request.buttonState = 1;
    request.fontColor = 0x000000FF;
    DrawButtonCaption(dc, request);
    EXPECT_EQ(GetTextColor(dc), 0x00ABCDEFu);
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    int inside = 0;
    for (int y = 0; y < 23; ++y) {
        for (int x = 0; x < 75; ++x) {
            const uint32_t pixel = canvas.At(x, y);
            // Right and bottom are excluded, as in any RECT: the caption may touch columns 4 to 70
            // and rows 4 to 18.
            const bool inRect = x >= 4 && x < 71 && y >= 4 && y < 19;
            if (!inRect) {
                ASSERT_EQ(pixel, kWhite) << x << "," << y;
            } else if (pixel != kWhite) {
                ++inside;
                // No background fill: only the text colour's shades of red over white.
                ASSERT_EQ(pixel & 0xFF0000, 0xFF0000u) << x << "," << y;
            }
        }
    }
    // Without this check a caption that draws nothing at all would pass the loop above.
    EXPECT_GT(inside, 0);
}

}  // namespace
}  // namespace ridadude
