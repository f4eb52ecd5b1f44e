// RazizIzave's mouse and menu: the value under the pointer in every unit, on moves and on
// releases of any button, the unit menu on a right press, and values held in the Long range.
#include <limits>

#include "host/platform/user/answers.h"
#include "tests/indicators/razizizave/ruler_fixture.h"

namespace ruler_test {
namespace {

using Input = RulerHost;

// Drives a placed ruler with the mouse, or asks it for a value directly, and compares the result
// with figures worked out by hand. A pixel is 15 twips here: pixel 82 is 1230 twips, cut down to
// 1200, and a start value of 2 adds two divisions of 1000. TakeEvents empties the log, so calling
// it after a preparing move leaves just the events under test.
TEST_F(Input, AMoveReportsTheWholeMinorStepsUnderThePointerInTheUnit) {
    auto r = Place("r1");
    struct Case {
        int32_t mode;
        int32_t start;
        int x;  // pixels
        int32_t value;
    };
    const Case cases[] = {
        {ruler::smTwips, 0, 82, 1200},    {ruler::smTwips, 2, 83, 3200},
        {ruler::smTwips, -1, 82, 200},    {ruler::smInches, 0, 100, 1},
        {ruler::smInches, 0, 93, 0},      {ruler::smMilimeters, 0, 67, 17},
        {ruler::smMilimeters, 0, 64, 16}, {ruler::smPixels, 0, 67, 60},
        {ruler::smMilimeters, 7, 30, 77},
    };
    for (const auto& c : cases) {
        r->SetScaleModeValue(c.mode);
        r->SetStartValue(c.start);
        // The pointer may already rest at c.x from the case before, so it first goes one pixel
        // further and that move's events are dropped.
        MoveTo(r->SurfaceWindow(), c.x + 1, 5);
        TakeEvents();
        MoveTo(r->SurfaceWindow(), c.x, 10);
        EXPECT_EQ(TakeEvents(), Strings{"r1.HooverValue(" + std::to_string(c.value) + ")"})
            << c.mode << " " << c.start << " " << c.x;
    }
}

TEST_F(Input, TheValueIsExactAtTheTwipsTheChecksName) {
    auto r = Place("r1");
    struct Case {
        int32_t mode;
        double twips;
        int32_t value;
    };
    // An inch is 1440 twips, so 1500 gives 1 and 1395 still gives 0. A millimetre step is 57
    // twips: 1005 / 57 is 17.6, cut to 17.
    const Case cases[] = {{ruler::smInches, 1500, 1},      {ruler::smInches, 1395, 0},
                          {ruler::smMilimeters, 1005, 17}, {ruler::smMilimeters, 960, 16},
                          {ruler::smPixels, 1005, 60},     {ruler::smTwips, 1234, 1200}};
    for (const auto& c : cases) {
        r->SetScaleModeValue(c.mode);
        EXPECT_EQ(r->GetRulerValueAt(c.twips, 0), c.value) << c.mode << " " << c.twips;
    }
    // A vertical ruler reads Y only; another orientation counts from 0.
    r->SetScaleModeValue(ruler::smMilimeters);
    r->SetOrientationValue(ruler::orVertical);
    r->SetStartValue(7);
    // 450 twips hold 7 whole steps of 57, and start value 7 adds 7 * 10, giving 77 whatever X is.
    EXPECT_EQ(r->GetRulerValueAt(3000, 450), 77);
    EXPECT_EQ(r->GetRulerValueAt(0, 450), 77);
    r->SetOrientationValue(3);
    // With neither known orientation the position counts as 0, leaving just the start's 70.
    EXPECT_EQ(r->GetRulerValueAt(3000, 450), 70);
}

TEST_F(Input, EveryReleaseReportsItsButtonShiftAndValue) {
    auto r = Place("r1");
    MoveTo(r->SurfaceWindow(), 82, 10);
    TakeEvents();
    Press(4);
    Release(4);
    // The log spans press and release, so a single entry also shows that the press raised nothing.
    EXPECT_EQ(TakeEvents(), (Strings{"r1.Click(4,0,1200)"}));
    Press(1);
    Release(1);
    EXPECT_EQ(TakeEvents(), (Strings{"r1.Click(1,0,1200)"}));
}

TEST_F(Input, ARightPressOffersTheUnitsWithTheCurrentOneChecked) {
    auto r = Place("r1");
    MoveTo(r->SurfaceWindow(), 100, 10);
    TakeEvents();
    // The answer must be queued before the press, which opens the menu and takes it. Answers count
    // from 1, so 4 picks item 3.
    user::answers::PushMenuAnswer(4);  // "Inches"
    Press(2);
    EXPECT_EQ(TakeEvents(), (Strings{"changed r1.ScaleMode", "r1.ScaleModeChanged(3)"}));
    Release(2);
    // The release already reads in the new unit: pixel 100 is 1500 twips, one whole inch.
    EXPECT_EQ(TakeEvents(), (Strings{"r1.Click(2,0,1)"}));
    EXPECT_TRUE(r->mnuScaleMode(3).Checked());
    EXPECT_EQ(r->MajorUnit(), 1440);
    // A cancelled menu changes nothing.
    user::RunFor(600);  // not a double click, which would open no menu
    user::answers::PushMenuAnswer(0);
    Press(2);
    Release(2);
    EXPECT_FALSE(user::answers::PopMenuAnswer()) << "the menu took its answer";
    EXPECT_EQ(r->ScaleModeValue(), ruler::smInches);
}

TEST_F(Input, ValuesAreHeldInTheLongRange) {
    auto r = Place("r1");
    struct Case {
        int32_t start;
        int32_t value;
    };
    // The last start fits: 2147482 * 1000 + 1200 is 2147483200, just under the limit of
    // 2147483647. The first two would pass it and are held at the ends.
    const Case cases[] = {
        {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()},
        {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()},
        {2147482, 2147483200}};
    for (const auto& c : cases) {
        r->SetStartValue(c.start);
        MoveTo(r->SurfaceWindow(), 83, 5);
        TakeEvents();
        MoveTo(r->SurfaceWindow(), 82, 5);
        EXPECT_EQ(TakeEvents(), Strings{"r1.HooverValue(" + std::to_string(c.value) + ")"});
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace ruler_test
