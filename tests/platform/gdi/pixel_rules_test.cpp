// The fixed pixel rules: half-open fills, line end points, wide pens, shape interiors and the
// pixel sets of polygon, elliptic and round-rectangle regions.
#include <cmath>
#include <cstdlib>

#include "tests/platform/gdi/canvas.h"

namespace gdi::testing {
namespace {

using PixelRules = LeakFree;

// One PatBlt call and the pixels it must fill. An all-zero box contains no pixel, because no x is
// both >= 0 and < 0.
struct FillCase {
    const char* name;
    int x, y, width, height;
    RECT expected;  // half-open; empty = nothing drawn
};

// The rectangle covers x up to x + width - 1: in the first case 1 + 4 = 5 is the first column left
// white. In the last case 8 + 10 = 18 is cut at the surface edge, 12.
TEST_F(PixelRules, PatBltFillsTheHalfOpenRectangle) {
    const FillCase cases[] = {
        {"plain", 1, 2, 4, 3, {1, 2, 5, 5}},
        {"zero width", 3, 3, 0, 4, {0, 0, 0, 0}},
        {"zero height", 3, 3, 4, 0, {0, 0, 0, 0}},
        {"clipped by the surface", 8, 8, 10, 10, {8, 8, 12, 12}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new canvas for each case keeps one fill from hiding errors in the next.
        Canvas canvas(12, 12);
        // The guard is declared after the canvas and so is destroyed before it. It needs the DC
        // alive to put the old brush back before deleting its own.
        Selected brush(canvas.dc, CreateSolidBrush(kRed));
        // An empty or partly clipped fill still counts as success.
        EXPECT_TRUE(PatBlt(canvas.dc, c.x, c.y, c.width, c.height, PATCOPY));
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 12; ++x) {
                bool inside = x >= c.expected.left && x < c.expected.right && y >= c.expected.top &&
                              y < c.expected.bottom;
                ASSERT_EQ(canvas.At(x, y), inside ? kRed : kWhite) << x << "," << y;
            }
        }
    }
}

// Swapped edges are not put in order: a box with left > right or top > bottom is empty. The
// upright box at the end shows that the same call does paint, 4 * 4 = 16 pixels.
TEST_F(PixelRules, FillLogicalRectOfAnInvertedRectangleDrawsNothing) {
    Canvas canvas(10, 10);
    FillLogicalRect(*LookupDC(canvas.dc), RECT{6, 2, 2, 6}, kRed);
    FillLogicalRect(*LookupDC(canvas.dc), RECT{2, 6, 6, 2}, kRed);
    EXPECT_TRUE(canvas.PixelsOf(kRed).empty());
    FillLogicalRect(*LookupDC(canvas.dc), RECT{2, 2, 6, 6}, kRed);
    EXPECT_EQ(canvas.PixelsOf(kRed).size(), 16u);
    EXPECT_EQ(canvas.At(5, 5), kRed);
    EXPECT_EQ(canvas.At(6, 6), kWhite);
}

TEST_F(PixelRules, RectangleStaysInsideItsBox) {
    Canvas canvas(12, 12);
    Selected brush(canvas.dc, CreateSolidBrush(kRed));
    EXPECT_TRUE(Rectangle(canvas.dc, 2, 3, 7, 9));
    // Outline with the (black) pen on the outermost pixels, brush inside, nothing at right
    // and bottom.
    for (auto [x, y] : {std::pair{2, 3}, {6, 3}, {2, 8}, {6, 8}, {4, 3}, {2, 5}}) {
        EXPECT_EQ(canvas.At(x, y), kBlack) << x << "," << y;
    }
    EXPECT_EQ(canvas.At(3, 4), kRed);
    EXPECT_EQ(canvas.At(5, 7), kRed);
    EXPECT_EQ(canvas.At(7, 3), kWhite);
    EXPECT_EQ(canvas.At(2, 9), kWhite);
    // The box spans x 2 to 6 and y 3 to 8. Both colours together must give exactly 30 pixels, so
    // nothing was left out or painted outside.
    EXPECT_EQ(canvas.PixelsOf(kBlack).size() + canvas.PixelsOf(kRed).size(), 5u * 6u);
}

TEST_F(PixelRules, RectangleWithTheNullPenFillsTheWholeBox) {
    Canvas canvas(12, 12);
    Selected brush(canvas.dc, CreateSolidBrush(kRed));
    // Without an outline the brush also takes the border pixels. The stock pen needs no guard, as
    // it is not deleted.
    SelectObject(canvas.dc, GetStockObject(NULL_PEN));
    Rectangle(canvas.dc, 2, 3, 7, 9);
    EXPECT_EQ(canvas.PixelsOf(kRed).size(), 5u * 6u);
    EXPECT_EQ(canvas.At(6, 8), kRed);
}

// Every octant, and the axes between them.
TEST_F(PixelRules, LineToExcludesItsEndPointInEveryDirection) {
    const POINT ends[] = {{30, 24}, {24, 30}, {16, 30}, {10, 24}, {10, 16}, {16, 10}, {24, 10},
                          {30, 16}, {30, 20}, {20, 30}, {10, 20}, {20, 10}, {27, 27}, {13, 27}};
    for (POINT end : ends) {
        SCOPED_TRACE(::testing::Message() << "to " << end.x << "," << end.y);
        Canvas canvas(40, 40);
        MoveToEx(canvas.dc, 20, 20, nullptr);
        EXPECT_TRUE(LineTo(canvas.dc, end.x, end.y));
        auto drawn = canvas.PixelsOf(kBlack);
        int dx = end.x - 20, dy = end.y - 20;
        // One pixel is painted per step along the longer axis. For the end (30, 24) that is
        // max(10, 4) = 10 pixels, the start included.
        int major = std::max(std::abs(dx), std::abs(dy));
        EXPECT_EQ(static_cast<int>(drawn.size()), major);
        EXPECT_TRUE(drawn.count({20, 20}));
        EXPECT_FALSE(drawn.count({end.x, end.y}));
        for (auto [x, y] : drawn) {
            // Each pixel lies within half a pixel of the ideal line along the minor axis.
            double t = std::abs(dx) >= std::abs(dy) ? double(x - 20) / dx : double(y - 20) / dy;
            // t is how far along the line the pixel lies, and minor its distance from the ideal
            // line. Towards (30, 24), x = 23 gives t = 0.3 and an ideal offset of 1.2, so a pixel
            // at offset 1 is 0.2 away. The divisor is the longer side and cannot be zero, as no
            // end equals the start.
            double minor = std::abs(dx) >= std::abs(dy) ? (y - 20) - t * dy : (x - 20) - t * dx;
            EXPECT_LE(std::abs(minor), 0.5) << x << "," << y;
            EXPECT_GE(t, 0.0);
            EXPECT_LT(t, 1.0);
        }
        POINT position;
        GetCurrentPositionEx(canvas.dc, &position);
        // The position moves to the end point although that pixel is unpainted, so a following
        // LineTo would start there and paint it.
        EXPECT_EQ(position, end);
    }
}

// A pen width and the half-open box that the stamped line must fill.
struct StampCase {
    int width;
    RECT expected;  // pixels of the line (10,10)-(15,10)
};

// A pen of width w covers p - (w - 1) / 2 to p + w / 2 in both directions, in integer division.
// For w = 4 that is p - 1 to p + 2, so centres 10 to 14 reach from 9 to 16.
TEST_F(PixelRules, AWidePenStampsItsSquareOnEveryPixel) {
    const StampCase cases[] = {
        {1, {10, 10, 15, 11}},
        {2, {10, 10, 16, 12}},  // [p - 0, p + 1]
        {3, {9, 9, 16, 12}},    // [p - 1, p + 1]
        {4, {9, 9, 17, 13}},    // [p - 1, p + 2]
    };
    for (const StampCase& c : cases) {
        SCOPED_TRACE(c.width);
        Canvas canvas(30, 30);
        Selected pen(canvas.dc, CreatePen(PS_SOLID, c.width, kBlack));
        MoveToEx(canvas.dc, 10, 10, nullptr);
        LineTo(canvas.dc, 15, 10);
        auto drawn = canvas.PixelsOf(kBlack);
        int w = c.expected.right - c.expected.left, h = c.expected.bottom - c.expected.top;
        // The count equals the area of the box, and two opposite corners fix where it lies.
        EXPECT_EQ(static_cast<int>(drawn.size()), w * h);
        EXPECT_TRUE(drawn.count({c.expected.left, c.expected.top}));
        EXPECT_TRUE(drawn.count({c.expected.right - 1, c.expected.bottom - 1}));
    }
}

// Neighbouring 3 x 3 stamps overlap. If each were XORed by itself, a pixel under two stamps would
// turn black and then white again, so the stamps have to be merged before they are applied.
TEST_F(PixelRules, OverlappingStampsOfAnXorPenInvertOnce) {
    Canvas canvas(30, 30);
    Selected pen(canvas.dc, CreatePen(PS_SOLID, 3, kWhite));
    SetROP2(canvas.dc, R2_XORPEN);
    MoveToEx(canvas.dc, 5, 5, nullptr);
    LineTo(canvas.dc, 12, 9);
    // White XOR white is black on every stamped pixel; nothing flips back to white.
    auto drawn = canvas.PixelsOf(kBlack);
    EXPECT_GT(drawn.size(), 7u * 3u);
    // Pixel (5, 5) lies under at least the first two stamps, as does (6, 6); (4, 4) lies under the
    // first alone.
    EXPECT_TRUE(drawn.count({5, 5}));
    EXPECT_TRUE(drawn.count({4, 4}));
    EXPECT_TRUE(drawn.count({6, 6}));
}

TEST_F(PixelRules, PolygonRegionHoldsEveryPixelButTheFourCorners) {
    const int W = 75, H = 23;
    // The cuts are one unit long at the top and two at the bottom, yet each removes a single
    // corner pixel.
    const POINT points[] = {{0, 1},     {1, 0},     {W - 1, 0}, {W, 1},
                            {W, H - 2}, {W - 2, H}, {2, H},     {0, H - 2}};
    // The outline does not cross itself, so both fill modes must give the same pixels.
    for (int mode : {ALTERNATE, WINDING}) {
        SCOPED_TRACE(mode);
        HRGN region = CreatePolygonRgn(points, 8, mode);
        ASSERT_NE(region, 0u);
        // The scan starts at -1 and runs through W and H, so a ring of pixels around the shape is
        // checked as well.
        for (int y = -1; y <= H; ++y) {
            for (int x = -1; x <= W; ++x) {
                bool corner = (x == 0 || x == W - 1) && (y == 0 || y == H - 1);
                bool expected = x >= 0 && y >= 0 && x < W && y < H && !corner;
                ASSERT_EQ(PtInRegion(region, x, y) != 0, expected) << x << "," << y;
            }
        }
        DeleteObject(region);
    }
}

// A point and whether the region must contain it.
struct ProbeCase {
    int x, y;
    bool inside;
};

TEST_F(PixelRules, RoundRectRegionReplacesTheCornersWithQuarterEllipses) {
    // Corner ellipses 18 across have a radius of 9, so the straight edges run from x = 9 to 91 and
    // from y = 9 to 21. The probes sit on the ends of those edges.
    HRGN region = CreateRoundRectRgn(0, 0, 101, 31, 18, 18);
    const ProbeCase probes[] = {{50, 15, true},   {9, 0, true},    {0, 9, true},
                                {91, 0, true},    {100, 21, true}, {0, 0, false},
                                {100, 30, false}, {100, 0, false}, {0, 30, false},
                                {101, 15, false}, {50, 31, false}};
    for (const ProbeCase& p : probes) {
        EXPECT_EQ(PtInRegion(region, p.x, p.y) != 0, p.inside) << p.x << "," << p.y;
    }
    RECT box;
    // Rounded corners need more than one rectangle, but the straight edges still touch all four
    // sides, so the bounding box is the full one.
    EXPECT_EQ(GetRgnBox(region, &box), COMPLEXREGION);
    EXPECT_EQ(box, (RECT{0, 0, 101, 31}));
    DeleteObject(region);
}

// Zero-sized corner ellipses cut nothing off, and the swapped coordinates are put in order, so (5,
// 4)-(1, 2) equals (1, 2)-(5, 4).
TEST_F(PixelRules, RoundRectRegionWithoutCornersIsItsBox) {
    HRGN round = CreateRoundRectRgn(5, 4, 1, 2, 0, 0);  // corners given in any order
    HRGN rect = CreateRectRgn(1, 2, 5, 4);
    EXPECT_TRUE(EqualRgn(round, rect));
    DeleteObject(round);
    DeleteObject(rect);
}

TEST_F(PixelRules, EllipticRegionHoldsThePixelsWhoseCentresLieInTheEllipse) {
    HRGN region = CreateEllipticRgn(0, 0, 10, 6);
    for (int y = -1; y <= 6; ++y) {
        for (int x = -1; x <= 10; ++x) {
            // Adding 0.5 moves to the pixel's centre. Pixel (0, 2) gives 0.81 + 0.03 and is
            // inside; pixel (0, 0) gives 0.81 + 0.69 and is outside.
            double u = (x + 0.5 - 5) / 5, v = (y + 0.5 - 3) / 3;
            EXPECT_EQ(PtInRegion(region, x, y) != 0, u * u + v * v <= 1) << x << "," << y;
        }
    }
    DeleteObject(region);
}

TEST_F(PixelRules, EllipseDrawsItsRegionWithPenOutlineAndBrushInside) {
    Canvas canvas(20, 20);
    Selected brush(canvas.dc, CreateSolidBrush(kRed));
    Ellipse(canvas.dc, 2, 2, 18, 12);
    HRGN region = CreateEllipticRgn(2, 2, 18, 12);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            bool in = PtInRegion(region, x, y);
            // Any colour but white means that pen or brush touched the pixel, so drawing and
            // region must agree on the shape.
            EXPECT_EQ(canvas.At(x, y) != kWhite, in) << x << "," << y;
        }
    }
    EXPECT_EQ(canvas.At(10, 7), kRed);
    EXPECT_EQ(canvas.At(10, 2), kBlack);
    EXPECT_EQ(canvas.At(2, 7), kBlack);
    DeleteObject(region);
}

TEST_F(PixelRules, PixelsOutsideTheBitmapOrTheClipStayUntouched) {
    Canvas canvas(10, 10);
    IntersectClipRect(canvas.dc, 0, 0, 5, 5);
    // SetPixel returns the colour it stored. Outside the clip it stores nothing and returns
    // CLR_INVALID, while SetPixelV reports the same refusal as FALSE.
    EXPECT_EQ(SetPixel(canvas.dc, 4, 4, kRed), kRed);
    EXPECT_EQ(GetPixel(canvas.dc, 4, 4), kRed);
    EXPECT_EQ(SetPixel(canvas.dc, 5, 4, kRed), CLR_INVALID);
    EXPECT_FALSE(SetPixelV(canvas.dc, -1, 0, kRed));
    EXPECT_FALSE(SetPixelV(canvas.dc, 10, 0, kRed));
    // Reading obeys the clip too: (5, 4) lies within the bitmap but is still refused.
    EXPECT_EQ(GetPixel(canvas.dc, 5, 4), CLR_INVALID);
    EXPECT_EQ(GetPixel(canvas.dc, 0, 10), CLR_INVALID);
    EXPECT_EQ(canvas.PixelsOf(kRed).size(), 1u);
}

}  // namespace
}  // namespace gdi::testing
