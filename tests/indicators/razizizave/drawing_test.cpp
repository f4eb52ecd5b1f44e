// RazizIzave's drawing: the division ticks, the half and minor ticks under them, the numbers'
// places, the vertical ruler, the track line, and numbers held in the Long range.
#include <limits>

#include "tests/indicators/razizizave/ruler_fixture.h"

namespace ruler_test {
namespace {

using Drawing = RulerHost;

// Whether any pixel of [x1, x2) x [y1, y2) is black.
bool AnyBlack(const RazizIzave& r, int x1, int y1, int x2, int y2) {
    auto image = gdi::SurfaceOfBitmap(r.Image());
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            if (image->Pixel(x, y) == kBlack) return true;
    return false;
}

TEST_F(Drawing, TicksInTwipsStandBelowTheNumbers) {
    auto r = Place("r1");
    struct Probe {
        int x, y;
        uint32_t colour;
    };
    const Probe probes[] = {
        {67, 16, kBlack}, {66, 16, kWhite},  // the division at 1000 twips
        {67, 0, kBlack},  {67, 39, kBlack},  // across the whole height
        {33, 19, kWhite}, {33, 20, kBlack},  // the half tick at 500 twips, from half the height
        {20, 26, kWhite}, {20, 27, kBlack},  // a minor tick at 300 twips, a third of the height
        {20, 24, kWhite}, {20, 32, kBlack},
        {20, 39, kBlack}, {313, 30, kBlack},  // 4700 twips: the last division runs past the face
    };
    for (const auto& p : probes) EXPECT_EQ(Surface(*r, p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST_F(Drawing, NumbersStandThirtyTwipsPastTheirDivisionAtTheTop) {
    auto r = Place("r1");
    // Between each division's tick and its number: the 30 twips (2 pixels) and the blank of a
    // number that is not negative.
    for (int division : {0, 67, 133, 200, 267}) {
        EXPECT_FALSE(AnyBlack(*r, division + 1, 0, division + 4, 13)) << division;
        EXPECT_TRUE(AnyBlack(*r, division + 4, 0, division + 15, 13)) << division;
    }
    // A negative number has no blank: its minus sign starts at once.
    r->SetStartValue(-3);
    EXPECT_TRUE(AnyBlack(*r, 2, 0, 5, 13));
    EXPECT_FALSE(AnyBlack(*r, 1, 0, 2, 13));
}

TEST_F(Drawing, AVerticalRulerDrawsAlongItsHeightOnTheRightEdge) {
    auto r = Place("r1", nullptr, 600, 4800);
    r->SetOrientationValue(ruler::orVertical);
    EXPECT_EQ(Surface(*r, 16, 67), kBlack);
    EXPECT_EQ(Surface(*r, 16, 66), kWhite);
    EXPECT_EQ(Surface(*r, 19, 33), kWhite);
    EXPECT_EQ(Surface(*r, 20, 33), kBlack);
    EXPECT_EQ(Surface(*r, 26, 20), kWhite);
    EXPECT_EQ(Surface(*r, 27, 20), kBlack);
    r->SetOrientationValue(2);  // any other orientation leaves the face cleared
    EXPECT_FALSE(AnyBlack(*r, 0, 0, 40, 320));
}

TEST_F(Drawing, ADivisionOfMillimetresIsFiveHundredAndSeventyTwips) {
    auto r = Place("r1");
    r->SetScaleModeValue(ruler::smMilimeters);
    EXPECT_EQ(Surface(*r, 38, 39), kBlack);  // 570 twips
    EXPECT_EQ(Surface(*r, 38, 16), kBlack);  // a whole tick
    EXPECT_EQ(Surface(*r, 76, 16), kBlack);  // 1140 twips
    EXPECT_EQ(Surface(*r, 19, 20), kBlack);  // 285 twips: the half tick, from half the height
    EXPECT_EQ(Surface(*r, 19, 19), kWhite);
    r->SetScaleModeValue(ruler::smInches);
    EXPECT_EQ(Surface(*r, 96, 16), kBlack);  // 1440 twips
    EXPECT_EQ(Surface(*r, 67, 16), kWhite);
}

TEST_F(Drawing, TheTrackLineFollowsThePointerAndTheMethod) {
    auto r = Place("r1");
    r->SetMouseTrackingOn(true);
    MoveTo(r->SurfaceWindow(), 250, 10);
    EXPECT_EQ(Surface(*r, 250, 5), kBlack);
    MoveTo(r->SurfaceWindow(), 262, 10);
    EXPECT_EQ(Surface(*r, 250, 5), kWhite);
    EXPECT_EQ(Surface(*r, 262, 5), kBlack);
    float x = 2400, y = 300;
    r->RenderTrackLine(x, y);
    EXPECT_EQ(Surface(*r, 160, 5), kBlack);
    EXPECT_EQ(Surface(*r, 262, 5), kWhite);
    r->SetOrientationValue(ruler::orVertical);
    r->RenderTrackLine(x, y);
    EXPECT_EQ(Surface(*r, 300, 20), kBlack);
    r->SetMouseTrackingOn(false);
    x = 3900;
    r->SetOrientationValue(ruler::orHorizontal);
    r->RenderTrackLine(x, y);
    EXPECT_EQ(Surface(*r, 260, 5), kWhite);
}

// Division numbers near the Long's ends are held there: a resize never overflows.
TEST_F(Drawing, StartValuesAtTheLongsEndsDrawAndResize) {
    for (int32_t start :
         {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}) {
        auto bag = StorageOf({{"StartValue", base::Variant(start)}});
        auto r = Place("r1", &bag);
        r->SetExtent(6000, 600);
        EXPECT_TRUE(AnyBlack(*r, 4, 0, 100, 13)) << start;
        EXPECT_TRUE(errors.empty()) << errors.front();
        form->FindControl("r1")->Destroy();
    }
}

}  // namespace
}  // namespace ruler_test
