// QzProgressBar's mouse events from the face, the cover and the two labels, with each source's
// coordinate formula.
#include "host/platform/user/input.h"
#include "tests/indicators/qzprogressbar/progressbar_fixture.h"

namespace progressbar_test {
namespace {

class Input : public ProgressBarHost {
  protected:
    // A click at face pixel (x, y) of `bar`; whatever window lies there on the screen gets it.
    void ClickFace(const QzProgressBar& bar, int x, int y, int button = 1) {
        ClickAt(bar.SurfaceWindow(), x, y, button);
    }
};

TEST_F(Input, ThePressOnTheFaceReportsItsOwnPixels) {
    auto p = Place("p1", 200, 25);
    p->SetShowValue(false);
    p->SetValue(30);
    MoveTo(p->SurfaceWindow(), 10, 12);
    TakeEvents();
    user::input::Key(VK_SHIFT, true);
    Press();
    Release();
    user::input::Key(VK_SHIFT, false);
    EXPECT_EQ(TakeEvents(),
              (Strings{"MouseDown[3](1,1,10,12)", "MouseUp[2](1,1,10,12)", "Click[1]()"}));
    MoveTo(p->SurfaceWindow(), 12, 13);
    EXPECT_EQ(TakeEvents(), (Strings{"MouseMove[4](0,0,12,13)"}));
}

TEST_F(Input, TheCoverAddsItsLeftAndOneButNoTop) {
    auto p = Place("p1", 200, 25);
    p->SetShowValue(false);
    p->SetValue(30);  // the cover starts at face x 60
    ClickFace(*p, 30, 5);
    TakeEvents();
    ClickFace(*p, 100, 12);  // cover x 40
    EXPECT_EQ(TakeEvents(), (Strings{"MouseMove[4](0,0,101,12)", "MouseDown[3](1,0,101,12)",
                                     "MouseUp[2](1,0,101,12)", "Click[1]()"}));
    ClickFace(*p, 150, 12, 2);
    EXPECT_EQ(TakeEvents(), (Strings{"MouseMove[4](0,0,151,12)", "MouseDown[3](2,0,151,12)",
                                     "MouseUp[2](2,0,151,12)", "Click[1]()"}));

    auto v = Place("v1", 40, 100);
    v->SetShowValue(false);
    v->SetOrientationValue(progressbar::Vertical);
    v->SetValue(25);  // the cover's top is -25
    MoveTo(v->SurfaceWindow(), 10, 20);
    TakeEvents();
    Press();
    Release();
    EXPECT_EQ(TakeEvents(),
              (Strings{"MouseDown[3](1,0,11,45)", "MouseUp[2](1,0,11,45)", "Click[1]()"}));
}

// The labels report twips from their corner; the bar divides by 15 and adds the label's place.
TEST_F(Input, TheLabelsAddTheirPlaceToTheirTwipsOverFifteen) {
    auto p = Place("p1", 200, 25);
    p->SetValue(100);  // the whole face shows: lblValue is uncovered
    p->lblValue().SetLeft(40.5f);
    p->lblValue().SetTop(3.5f);
    TakeEvents();
    // Label pixel (10, 4) is 150 x 60 twips; PixelRect puts 40.5 at 40 and 3.5 at 4.
    ClickFace(*p, 50, 8);
    Strings got = TakeEvents();
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got[got.size() - 3], "MouseDown[3](1,0,50,7)");
    EXPECT_EQ(got.back(), "Click[1]()");

    // The same place inside the cover: lblValue2 at cover x 50 with the cover at 20.
    p->lblValue().SetLeft(70.0f);
    p->lblValue().SetTop(3.0f);
    p->SetValue(10);  // moves the cover and aligns lblValue2 again
    ASSERT_FLOAT_EQ(p->lblValue2().Left(), 50);
    TakeEvents();
    ClickFace(*p, 80, 7);  // lblValue2 pixel (10, 4)
    got = TakeEvents();
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got[got.size() - 3], "MouseDown[3](1,0,81,7)");
    EXPECT_EQ(got.back(), "Click[1]()");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace progressbar_test
