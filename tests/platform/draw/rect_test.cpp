/*
 * Checks the RECT helpers on coordinates alone, with no drawing. They share two rules: right and
 * bottom are exclusive, and a rectangle without positive width and height is empty.
 */
#include <gtest/gtest.h>

#include "host/platform/user/draw/draw.h"

namespace {

TEST(RectTest, IntersectAndUnion) {
    struct Case {
        RECT a, b;
        BOOL intersects;
        RECT intersection, unionRect;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, TRUE, {5, 5, 10, 10}, {0, 0, 15, 15}},
        // Touching edges share no pixel.
        {{0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, {0, 0, 0, 0}, {0, 0, 20, 10}},
        // An empty rectangle adds nothing to a union.
        {{0, 0, 10, 10}, {50, 50, 50, 60}, FALSE, {0, 0, 0, 0}, {0, 0, 10, 10}},
        {{8, 8, 2, 2}, {0, 0, 10, 10}, FALSE, {0, 0, 0, 0}, {0, 0, 10, 10}},
    };
    for (const Case& c : cases) {
        // Starting from junk values shows that a failed intersection writes zeros instead of
        // leaving the output alone.
        RECT out{1, 2, 3, 4};
        EXPECT_EQ(IntersectRect(&out, &c.a, &c.b), c.intersects);
        EXPECT_EQ(out, c.intersection);
        ASSERT_TRUE(UnionRect(&out, &c.a, &c.b));
        EXPECT_EQ(out, c.unionRect);
    }
    RECT empty1{5, 5, 5, 9}, empty2{3, 3, 1, 1}, out{1, 1, 2, 2};
    EXPECT_FALSE(UnionRect(&out, &empty1, &empty2));
    EXPECT_EQ(out, (RECT{0, 0, 0, 0}));
}

TEST(RectTest, PointsAndEmptiness) {
    const RECT r{2, 3, 6, 8};
    EXPECT_TRUE(PtInRect(&r, POINT{2, 3}));
    EXPECT_TRUE(PtInRect(&r, POINT{5, 7}));
    // x 6 and y 8 are the exclusive sides, so 5 and 7 above are the last values inside.
    EXPECT_FALSE(PtInRect(&r, POINT{6, 7}));
    EXPECT_FALSE(PtInRect(&r, POINT{5, 8}));
    EXPECT_FALSE(PtInRect(&r, POINT{1, 3}));

    // Only the vertical axis is inverted, 70 to 20, and that is enough to make the rectangle empty
    // and keep every point out.
    const RECT inverted{160, 70, 300, 20};
    EXPECT_FALSE(IsRectEmpty(&r));
    EXPECT_TRUE(IsRectEmpty(&inverted));
    EXPECT_FALSE(PtInRect(&inverted, POINT{200, 40}));
    EXPECT_TRUE(IsRectEmpty(nullptr));
}

TEST(RectTest, Arithmetic) {
    RECT r;
    SetRect(&r, 1, 2, 3, 4);
    OffsetRect(&r, 10, -2);
    EXPECT_EQ(r, (RECT{11, 0, 13, 2}));
    InflateRect(&r, 2, -1);
    // The negative amount moves top from 0 to 1 and bottom from 2 to 1. The result has no height,
    // but its coordinates are kept as computed.
    EXPECT_EQ(r, (RECT{9, 1, 15, 1}));
    RECT copy;
    ASSERT_TRUE(CopyRect(&copy, &r));
    EXPECT_TRUE(EqualRect(&copy, &r));
    SetRectEmpty(&copy);
    // Both rectangles are empty, yet they differ: the comparison looks at coordinates, not at
    // emptiness.
    EXPECT_FALSE(EqualRect(&copy, &r));
    EXPECT_EQ(copy, (RECT{0, 0, 0, 0}));
    EXPECT_FALSE(SetRect(nullptr, 0, 0, 1, 1));
    EXPECT_FALSE(CopyRect(&copy, nullptr));
}

}  // namespace
