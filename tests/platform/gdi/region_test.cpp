// Region operations and their classic return codes, and clipping of device contexts.
#include "tests/platform/gdi/canvas.h"

namespace gdi::testing {
namespace {

using Regions = LeakFree;

// One expected result per mode. The rectangles are compared as an ordered list, so a region of two
// parts must be written in the order RegionRects gives them, as in the xor row: left part, then
// right.
struct CombineCase {
    const char* name;
    int mode;
    int code;
    std::vector<RECT> rects;
};

TEST_F(Regions, CombineRgnGivesTheSetAndItsComplexity) {
    // a = [0,10) x [0,10), b = [5,15) x [0,10): side by side, overlapping in x.
    const CombineCase cases[] = {
        {"and", RGN_AND, SIMPLEREGION, {{5, 0, 10, 10}}},
        {"or", RGN_OR, SIMPLEREGION, {{0, 0, 15, 10}}},
        {"xor", RGN_XOR, COMPLEXREGION, {{0, 0, 5, 10}, {10, 0, 15, 10}}},
        {"diff", RGN_DIFF, SIMPLEREGION, {{0, 0, 5, 10}}},
        {"copy", RGN_COPY, SIMPLEREGION, {{0, 0, 10, 10}}},
    };
    HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 0, 15, 10);
    for (const CombineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts empty for each mode, so that a result left by the mode before cannot pass for
        // this one.
        HRGN out = CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(CombineRgn(out, a, b, c.mode), c.code);
        EXPECT_EQ(RegionRects(out), c.rects);
        DeleteObject(out);
    }
    HRGN out = CreateRectRgn(0, 0, 0, 0);
    HRGN far = CreateRectRgn(50, 50, 60, 60);
    // a ends at 10 and far starts at 50, so nothing is shared. NULLREGION reports a call that
    // worked and gave an empty set; ERROR is for calls that could not be carried out.
    EXPECT_EQ(CombineRgn(out, a, far, RGN_AND), NULLREGION);
    // A null source, a mode outside the five RGN_ values and a null destination each give ERROR.
    EXPECT_EQ(CombineRgn(out, a, 0, RGN_OR), ERROR);
    EXPECT_EQ(CombineRgn(out, a, b, 9), ERROR);
    EXPECT_EQ(CombineRgn(0, a, b, RGN_OR), ERROR);
    // The destination may be one of the sources.
    EXPECT_EQ(CombineRgn(a, a, b, RGN_DIFF), SIMPLEREGION);
    // [0,10) less [5,15) leaves [0,5). The call has overwritten a, so this step must stay after
    // the checks that need a as first created.
    EXPECT_EQ(RegionRects(a), (std::vector<RECT>{{0, 0, 5, 10}}));
    for (HRGN r : {a, b, out, far}) DeleteObject(r);
}

TEST_F(Regions, QueriesAndUpdates) {
    HRGN r = CreateRectRgn(10, 20, 0, 0);  // normalised to [0,10) x [0,20)
    RECT box;
    EXPECT_EQ(GetRgnBox(r, &box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{0, 0, 10, 20}));
    EXPECT_TRUE(PtInRegion(r, 0, 0));
    EXPECT_FALSE(PtInRegion(r, 10, 5));
    // Right and bottom edges are exclusive: touching shares just the pixel (9, 19), while outside
    // begins at x = 10, the first column beyond the region.
    RECT touching{9, 19, 30, 30}, outside{10, 0, 20, 20};
    EXPECT_TRUE(RectInRegion(r, &touching));
    EXPECT_FALSE(RectInRegion(r, &outside));
    EXPECT_EQ(OffsetRgn(r, 5, -5), SIMPLEREGION);
    GetRgnBox(r, &box);
    EXPECT_EQ(box, (RECT{5, -5, 15, 15}));
    // Left equals right, so the region has no area although it spans six rows. Setting it still
    // succeeds, and its box then reads as all zeros, not as 3, 3, 3, 9.
    EXPECT_TRUE(SetRectRgn(r, 3, 3, 3, 9));
    EXPECT_EQ(GetRgnBox(r, &box), NULLREGION);
    EXPECT_EQ(box, (RECT{}));
    HRGN empty = CreateRectRgn(0, 0, 0, 0);
    EXPECT_TRUE(EqualRgn(r, empty));
    EXPECT_EQ(GetRgnBox(0, &box), ERROR);
    EXPECT_FALSE(PtInRegion(0, 0, 0));
    DeleteObject(r);
    DeleteObject(empty);
}

TEST_F(Regions, FillFrameAndPaintRegion) {
    Canvas canvas(12, 12);
    HRGN region = CreateRectRgn(2, 2, 10, 8);
    HBRUSH red = CreateSolidBrush(kRed), blue = CreateSolidBrush(kBlue);
    // Fill first, frame second: the frame paints over the fill. The region covers x 2 to 9 and y 2
    // to 7, so red remains at x 4 to 7, y 3 to 6.
    EXPECT_TRUE(FillRgn(canvas.dc, region, red));
    EXPECT_TRUE(FrameRgn(canvas.dc, region, blue, 2, 1));
    EXPECT_EQ(canvas.At(2, 2), kBlue);
    EXPECT_EQ(canvas.At(3, 4), kBlue);  // two columns wide at the sides
    EXPECT_EQ(canvas.At(4, 4), kRed);
    EXPECT_EQ(canvas.At(5, 2), kBlue);  // one row high at the top
    EXPECT_EQ(canvas.At(5, 3), kRed);
    EXPECT_EQ(canvas.At(9, 7), kBlue);
    EXPECT_EQ(canvas.At(10, 7), kWhite);
    // PaintRgn takes no brush argument and uses the one selected into the DC. Its 48 blue pixels
    // show that the red middle is covered too.
    HGDIOBJ old = SelectObject(canvas.dc, blue);
    EXPECT_TRUE(PaintRgn(canvas.dc, region));
    EXPECT_EQ(canvas.PixelsOf(kBlue).size(), 8u * 6u);
    // The old brush goes back before blue is deleted, as a brush must not be deleted while a DC
    // has it selected.
    SelectObject(canvas.dc, old);
    EXPECT_FALSE(FillRgn(canvas.dc, 0, red));
    DeleteObject(region);
    DeleteObject(red);
    DeleteObject(blue);
}

TEST_F(Regions, ClipRegionsIntersectInDeviceCoordinates) {
    Canvas canvas(20, 20);
    HRGN clip = CreateRectRgn(0, 0, 10, 10);
    EXPECT_EQ(SelectClipRgn(canvas.dc, clip), SIMPLEREGION);
    SetRectRgn(clip, 50, 50, 60, 60);  // the DC keeps its own copy
    EXPECT_EQ(IntersectClipRect(canvas.dc, 5, 5, 15, 15), SIMPLEREGION);
    RECT box;
    EXPECT_EQ(GetClipBox(canvas.dc, &box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{5, 5, 10, 10}));
    // Taking the corner pixel (5, 5) out of a 5 x 5 square leaves an L shape, which one rectangle
    // cannot describe.
    EXPECT_EQ(ExcludeClipRect(canvas.dc, 5, 5, 6, 6), COMPLEXREGION);
    // Returns 1 and overwrites clip with the DC's region; 0 means that the DC has no clip region.
    EXPECT_EQ(GetClipRgn(canvas.dc, clip), 1);
    EXPECT_FALSE(PtInRegion(clip, 5, 5));
    EXPECT_TRUE(PtInRegion(clip, 6, 5));

    // SaveDC keeps the clip; removing it restores the whole surface.
    int saved = SaveDC(canvas.dc);
    EXPECT_EQ(SelectClipRgn(canvas.dc, 0), SIMPLEREGION);
    EXPECT_EQ(GetClipRgn(canvas.dc, clip), 0);
    GetClipBox(canvas.dc, &box);
    EXPECT_EQ(box, (RECT{0, 0, 20, 20}));
    EXPECT_TRUE(RestoreDC(canvas.dc, saved));
    GetClipBox(canvas.dc, &box);
    // The box bounds the L shape, so the missing corner does not show here.
    EXPECT_EQ(box, (RECT{5, 5, 10, 10}));

    IntersectClipRect(canvas.dc, 30, 30, 40, 40);
    EXPECT_EQ(GetClipBox(canvas.dc, &box), NULLREGION);
    DeleteObject(clip);
}

TEST_F(Regions, ViewportOriginMovesDrawingAndClipBox) {
    Canvas canvas(10, 10);
    SetViewportOrgEx(canvas.dc, 3, 2, nullptr);
    RECT box;
    // The box comes back in logical units, device minus origin: 0 to 10 becomes -3 to 7 across and
    // -2 to 8 down.
    GetClipBox(canvas.dc, &box);
    EXPECT_EQ(box, (RECT{-3, -2, 7, 8}));
    SetPixel(canvas.dc, 0, 0, kRed);
    EXPECT_EQ(canvas.At(3, 2), kRed);
}

}  // namespace
}  // namespace gdi::testing
