/*
 * Checks which pixels DrawEdge paints and in which system colour, how it shrinks the rectangle,
 * and what it refuses. A table pairs edge and flag combinations with pixel probes, and one loop
 * draws each entry on its own canvas and tests its probes. Sides, adjustment, diagonals and bad
 * input have tests of their own. The colour tests need the distinct scheme, because by default
 * some roles, such as 3DLIGHT and BTNFACE, share one value and a mix-up would go unseen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/draw/canvas.h"

namespace {

using drawtest::Canvas;
using drawtest::Sys;

// colorIndex is a COLOR_ index, not a colour. It is looked up when the probe is tested, since the
// distinct scheme is not yet installed while the static table is built.
struct Probe {
    int x, y, colorIndex;
};

struct EdgeCase {
    const char* name;
    UINT edge, flags;
    std::vector<Probe> probes;
};

// All on the rectangle (0, 0, 10, 6).
const EdgeCase kEdgeCases[] = {
    {"raised",
     EDGE_RAISED,
     BF_RECT,
     {{0, 0, COLOR_3DLIGHT},
      {9, 0, COLOR_3DDKSHADOW},
      {1, 1, COLOR_BTNHIGHLIGHT},
      {8, 1, COLOR_BTNSHADOW},
      {0, 5, COLOR_3DDKSHADOW},
      {8, 0, COLOR_3DLIGHT},
      {0, 4, COLOR_3DLIGHT},
      {9, 5, COLOR_3DDKSHADOW},
      {1, 4, COLOR_BTNSHADOW},
      {7, 1, COLOR_BTNHIGHLIGHT}}},
    {"raised inner alone takes the outer ring",
     BDR_RAISEDINNER,
     BF_RECT,
     {{0, 0, COLOR_BTNHIGHLIGHT}, {9, 5, COLOR_BTNSHADOW}, {9, 0, COLOR_BTNSHADOW}}},
    {"sunken",
     EDGE_SUNKEN,
     BF_RECT,
     {{0, 0, COLOR_BTNSHADOW},
      {9, 5, COLOR_BTNHIGHLIGHT},
      {1, 1, COLOR_3DDKSHADOW},
      {8, 4, COLOR_3DLIGHT}}},
    {"etched",
     EDGE_ETCHED,
     BF_RECT,
     {{0, 0, COLOR_BTNSHADOW},
      {9, 5, COLOR_BTNHIGHLIGHT},
      {1, 1, COLOR_BTNHIGHLIGHT},
      {8, 4, COLOR_BTNSHADOW}}},
    {"bump",
     EDGE_BUMP,
     BF_RECT,
     {{0, 0, COLOR_3DLIGHT},
      {9, 5, COLOR_3DDKSHADOW},
      {1, 1, COLOR_3DDKSHADOW},
      {8, 4, COLOR_3DLIGHT}}},
    {"flat",
     EDGE_RAISED,
     BF_RECT | BF_FLAT,
     {{0, 0, COLOR_BTNSHADOW},
      {9, 5, COLOR_BTNSHADOW},
      {1, 1, COLOR_BTNFACE},
      {8, 4, COLOR_BTNFACE}}},
    {"flat inner alone repaints the border in the face colour",
     BDR_RAISEDINNER,
     BF_RECT | BF_FLAT,
     {{0, 0, COLOR_BTNFACE}, {9, 5, COLOR_BTNFACE}}},
    {"mono wins over flat",
     BDR_SUNKENOUTER,
     BF_RECT | BF_FLAT | BF_MONO,
     {{0, 0, COLOR_WINDOWFRAME}, {9, 5, COLOR_WINDOWFRAME}, {5, 0, COLOR_WINDOWFRAME}}},
    {"mono middle",
     EDGE_SUNKEN,
     BF_RECT | BF_MONO | BF_MIDDLE,
     {{0, 0, COLOR_WINDOWFRAME}, {1, 1, COLOR_WINDOW}, {4, 3, COLOR_WINDOW}}},
    {"middle", EDGE_RAISED, BF_RECT | BF_MIDDLE, {{2, 2, COLOR_BTNFACE}, {7, 3, COLOR_BTNFACE}}},
    {"soft",
     EDGE_RAISED,
     BF_RECT | BF_SOFT,
     {{0, 0, COLOR_BTNHIGHLIGHT},
      {1, 1, COLOR_3DLIGHT},
      {9, 5, COLOR_3DDKSHADOW},
      {8, 4, COLOR_BTNSHADOW}}},
};

// With right and bottom exclusive, the outer ring of (0, 0, 10, 6) runs from (0, 0) to (9, 5) and
// the inner one from (1, 1) to (8, 4). Where sides meet at the top right and bottom left corners,
// the right and bottom colour wins: the raised case expects 3DDKSHADOW at both (9, 0) and (0, 5).
TEST(DrawEdgeTest, RingsAndColours) {
    drawtest::DistinctScheme scheme;
    for (const EdgeCase& c : kEdgeCases) {
        SCOPED_TRACE(c.name);
        // A new canvas for each case keeps one edge's pixels from satisfying the next case's
        // probes.
        Canvas canvas;
        RECT r{0, 0, 10, 6};
        ASSERT_TRUE(DrawEdge(canvas.dc, &r, c.edge, c.flags));
        for (const Probe& p : c.probes)
            EXPECT_EQ(canvas.At(p.x, p.y), Sys(p.colorIndex)) << p.x << "," << p.y;
        // Nothing outside the rectangle, nothing inside without BF_MIDDLE.
        EXPECT_EQ(canvas.At(10, 0), drawtest::kBlank);
        EXPECT_EQ(canvas.At(0, 6), drawtest::kBlank);
        if (!(c.flags & BF_MIDDLE)) {
            // Both rings together take two pixels from each side, leaving x 2 to 7 and y 2 to 3,
            // so (4, 3) is interior.
            EXPECT_EQ(canvas.At(4, 3), drawtest::kBlank);
        }
        // No table entry has BF_ADJUST, so the caller's rectangle must come back unchanged.
        EXPECT_EQ(r, (RECT{0, 0, 10, 6}));
    }
}

TEST(DrawEdgeTest, SidesAndAdjust) {
    drawtest::DistinctScheme scheme;
    Canvas canvas;
    RECT r{2, 2, 12, 8};
    ASSERT_TRUE(DrawEdge(canvas.dc, &r, EDGE_SUNKEN, BF_TOP | BF_LEFT | BF_ADJUST));
    // Two rings on the top and left move those sides from 2 to 4. Right and bottom were not asked
    // for and keep their values.
    EXPECT_EQ(r, (RECT{4, 4, 12, 8}));
    EXPECT_EQ(canvas.At(2, 2), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(canvas.At(3, 3), Sys(COLOR_3DDKSHADOW));
    EXPECT_EQ(canvas.At(11, 7), drawtest::kBlank);  // no right or bottom side
    // Row 5 is below the two top rows, 2 and 3, so only a right side could have painted this
    // pixel.
    EXPECT_EQ(canvas.At(11, 5), drawtest::kBlank);

    RECT single{0, 0, 10, 6};
    DrawEdge(canvas.dc, &single, BDR_RAISEDOUTER, BF_RECT | BF_ADJUST);
    // A single ring takes one pixel from each side instead of two.
    EXPECT_EQ(single, (RECT{1, 1, 9, 5}));
    // Nothing drawn, nothing taken.
    RECT none{0, 0, 10, 6};
    DrawEdge(canvas.dc, &none, 0, BF_RECT | BF_ADJUST);
    EXPECT_EQ(none, (RECT{0, 0, 10, 6}));
}

TEST(DrawEdgeTest, DiagonalRisesInTheTopLeftColour) {
    drawtest::DistinctScheme scheme;
    Canvas canvas;
    RECT r{0, 0, 8, 8};
    ASSERT_TRUE(DrawEdge(canvas.dc, &r, BDR_RAISEDOUTER, BF_DIAGONAL_ENDTOPRIGHT | BF_MIDDLE));
    // The line climbs from (0, 7) to (7, 0), so x and y always add up to 7.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(canvas.At(i, 7 - i), Sys(COLOR_3DLIGHT)) << i;
    EXPECT_EQ(canvas.At(0, 0), drawtest::kBlank);    // above the line
    EXPECT_EQ(canvas.At(7, 7), Sys(COLOR_BTNFACE));  // below it
    EXPECT_EQ(r, (RECT{0, 0, 8, 8}));

    Canvas falling;
    DrawEdge(falling.dc, &r, BDR_RAISEDOUTER, BF_DIAGONAL_ENDBOTTOMRIGHT);
    // The falling diagonal takes the bottom right colour of the same edge, where the rising one
    // took the top left colour.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(falling.At(i, i), Sys(COLOR_3DDKSHADOW)) << i;
}

TEST(DrawEdgeTest, EmptyOrInvalid) {
    Canvas canvas;
    RECT inverted{10, 6, 0, 0};
    // An inverted rectangle counts as success with nothing drawn, even with BF_MIDDLE; a null DC
    // or rectangle below is a failure.
    EXPECT_TRUE(DrawEdge(canvas.dc, &inverted, EDGE_RAISED, BF_RECT | BF_MIDDLE));
    EXPECT_EQ(canvas.CountOf(drawtest::kBlank), 40 * 30);
    RECT r{0, 0, 10, 6};
    EXPECT_FALSE(DrawEdge(0, &r, EDGE_RAISED, BF_RECT));
    EXPECT_FALSE(DrawEdge(canvas.dc, nullptr, EDGE_RAISED, BF_RECT));
}

}  // namespace
