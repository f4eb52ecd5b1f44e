// Choices where the pixel rules leave room: styled and wide pens, mix modes on shape
// interiors, polygons, round rectangles and image copies.
#include "tests/platform/gdi/canvas.h"

namespace gdi::testing {
namespace {

using Shapes = LeakFree;

// The colours of row y from x = 0 to width - 1.
std::vector<COLORREF> RowOf(const Canvas& canvas, int y, int width) {
    std::vector<COLORREF> out;
    for (int x = 0; x < width; ++x) out.push_back(canvas.At(x, y));
    return out;
}

TEST_F(Shapes, DottedPensAlternateThreeOnThreeOffAndFillGapsWhenOpaque) {
    for (int mode : {TRANSPARENT, OPAQUE}) {
        SCOPED_TRACE(mode);
        Canvas canvas(14, 1);
        SetBkMode(canvas.dc, mode);
        SetBkColor(canvas.dc, kBlue);
        Selected pen(canvas.dc, CreatePen(PS_DOT, 1, kRed));
        POINT line[] = {{0, 0}, {7, 0}, {13, 0}};  // the pattern runs on across the joint
        Polyline(canvas.dc, line, 3);
        // An opaque background paints the gaps in the background colour; a transparent one leaves
        // the white canvas showing.
        COLORREF gap = mode == OPAQUE ? kBlue : kWhite;
        // Steps 0-2, 6-8 and 12 are on. The joint at x = 7 lies inside the second dash; a pattern
        // restarted there would colour 7 to 9 instead. The end point x = 13 is not drawn and stays
        // white.
        std::vector<COLORREF> expected{kRed, kRed, kRed, gap, gap, gap,  kRed,
                                       kRed, kRed, gap,  gap, gap, kRed, kWhite};
        EXPECT_EQ(RowOf(canvas, 0, 14), expected);
    }
}

TEST_F(Shapes, FarOffLinesDrawOnlyTheirVisiblePixelsAndKeepTheDashPhase) {
    Canvas canvas(8, 3);
    // The line spans 4 * 10^9 pixels, more than a signed 32-bit int can hold, yet only the eight
    // on the canvas may be drawn.
    MoveToEx(canvas.dc, -2000000000, 1, nullptr);
    LineTo(canvas.dc, 2000000000, 1);
    EXPECT_EQ(canvas.PixelsOf(kBlack).size(), 8u);
    Selected pen(canvas.dc, CreatePen(PS_DOT, 1, kRed));
    MoveToEx(canvas.dc, -4, 0, nullptr);  // x = 0 is step 4: inside the first gap
    LineTo(canvas.dc, 8, 0);
    // Steps 4 and 5 finish the gap at x = 0 and 1, steps 6 to 8 are the dash at x = 2 to 4, and
    // steps 9 to 11 are the next gap.
    std::vector<COLORREF> expected{kWhite, kWhite, kRed, kRed, kRed, kWhite, kWhite, kWhite};
    EXPECT_EQ(RowOf(canvas, 0, 8), expected);
    // Device x = 0 is destination pixel 10^9 of 2 * 10^9: source pixel 4 of 8.
    StretchBlt(canvas.dc, -1000000000, 2, 2000000000, 1, canvas.dc, 0, 0, 8, 1, SRCCOPY);
    // The eight visible columns are a tiny part of the stretched width, so they all sample source
    // pixel 4, the last red one of the dash drawn in row 0.
    EXPECT_EQ(RowOf(canvas, 2, 8), std::vector<COLORREF>(8, kRed));
}

TEST_F(Shapes, AWidePenFramesRectanglesFromTheInside) {
    Canvas canvas(10, 10);
    Selected pen(canvas.dc, CreatePen(PS_SOLID, 2, kBlack));
    Selected brush(canvas.dc, CreateSolidBrush(kRed));
    // Covers x 1 to 8 and y 1 to 7. Two pixels of frame on each side leave x 3 to 6 and y 3 to 5
    // for the brush, the 4 x 3 red pixels counted below.
    Rectangle(canvas.dc, 1, 1, 9, 8);
    EXPECT_EQ(canvas.At(1, 1), kBlack);
    EXPECT_EQ(canvas.At(2, 2), kBlack);
    EXPECT_EQ(canvas.At(3, 3), kRed);
    EXPECT_EQ(canvas.At(6, 5), kRed);
    EXPECT_EQ(canvas.At(7, 6), kBlack);
    EXPECT_EQ(canvas.At(8, 7), kBlack);
    EXPECT_EQ(canvas.At(9, 8), kWhite);
    EXPECT_EQ(canvas.PixelsOf(kRed).size(), 4u * 3u);
}

TEST_F(Shapes, ShapeInteriorsAndOutlinesFollowTheMixMode) {
    Canvas canvas(8, 8, kRed);
    Selected brush(canvas.dc, CreateSolidBrush(kWhite));
    Selected pen(canvas.dc, CreatePen(PS_SOLID, 1, kWhite));
    // XOR with white flips each channel, and a second XOR flips it back. An outline pixel that was
    // also filled as interior would therefore be red again, so (0, 0) checks that it is drawn
    // once.
    SetROP2(canvas.dc, R2_XORPEN);
    Rectangle(canvas.dc, 0, 0, 4, 4);
    EXPECT_EQ(canvas.At(0, 0), RGB(0, 255, 255));  // red XOR white
    EXPECT_EQ(canvas.At(1, 1), RGB(0, 255, 255));
    EXPECT_EQ(canvas.At(4, 4), kRed);
    // With R2_NOP neither pen nor brush may change the surface.
    SetROP2(canvas.dc, R2_NOP);
    Rectangle(canvas.dc, 4, 4, 8, 8);
    EXPECT_EQ(canvas.At(5, 5), kRed);
}

TEST_F(Shapes, PolygonFillsItsRegionAndOutlinesEveryVertex) {
    Canvas canvas(12, 12);
    Selected brush(canvas.dc, CreateSolidBrush(kRed));
    // The slanted side runs along x + y = 11, so (3, 3) is inside and (9, 9) is outside.
    const POINT triangle[] = {{1, 1}, {10, 1}, {1, 10}};
    Polygon(canvas.dc, triangle, 3);
    for (POINT p : triangle) EXPECT_EQ(canvas.At(p.x, p.y), kBlack) << p.x << "," << p.y;
    EXPECT_EQ(canvas.At(3, 3), kRed);
    EXPECT_EQ(canvas.At(9, 9), kWhite);
    HRGN region = CreatePolygonRgn(triangle, 3, ALTERNATE);
    // Every filled or outlined pixel is in the region or on the closing outline.
    for (auto [x, y] : canvas.PixelsOf(kRed))
        EXPECT_TRUE(PtInRegion(region, x, y)) << x << "," << y;
    DeleteObject(region);
}

TEST_F(Shapes, RoundRectDrawsTheRoundRectRegion) {
    Canvas canvas(40, 20);
    Selected brush(canvas.dc, CreateSolidBrush(kRed));
    RoundRect(canvas.dc, 2, 2, 38, 18, 12, 8);
    HRGN region = CreateRoundRectRgn(2, 2, 38, 18, 12, 8);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            // Compares both ways: a painted pixel outside the region fails, and so does a white
            // one inside it. The check stops at the first mismatch instead of reporting up to 800.
            ASSERT_EQ(canvas.At(x, y) != kWhite, PtInRegion(region, x, y) != 0) << x << "," << y;
        }
    }
    // The loop above accepts any colour but white, so these two tell outline from interior.
    EXPECT_EQ(canvas.At(20, 2), kBlack);
    EXPECT_EQ(canvas.At(20, 10), kRed);
    DeleteObject(region);
}

TEST_F(Shapes, CopyImageResizesBitmapsByTakingTheFirstPixel) {
    HBITMAP bitmap = CreateBitmap(2, 1, 1, 32, nullptr);
    // Only the right pixel is set; the left one is expected to read as 0.
    SurfaceOfBitmap(bitmap)->SetPixel(1, 0, 0xFF0000);
    HBITMAP wide = static_cast<HBITMAP>(CopyImage(bitmap, IMAGE_BITMAP, 4, 2, LR_COPYDELETEORG));
    ASSERT_NE(wide, 0u);
    EXPECT_EQ(GetObjectType(bitmap), 0u);  // deleted with LR_COPYDELETEORG
    auto s = SurfaceOfBitmap(wide);
    EXPECT_EQ(s->Pixel(1, 1), 0u);
    // Doubling the width maps columns 0 and 1 to source pixel 0, and columns 2 and 3 to source
    // pixel 1. Column 2 must have the full value, with no blending at the border.
    EXPECT_EQ(s->Pixel(2, 1), 0xFF0000u);
    DeleteObject(wide);
}

}  // namespace
}  // namespace gdi::testing
