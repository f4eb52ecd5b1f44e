// ucSlidePanel's slide: the header's events, the ticks by Speed, the stop tests, Reset, the
// PanelOpen put, Show, and slides that must end however small the closed height.
#include "tests/support/slidepanel_host.h"

namespace slidepanel_test {
namespace {

using Slide = SlidePanelHost;

TEST_F(Slide, LeftClickOnTheHeaderPassesItsEventsOnAndStartsTheSlide) {
    auto p = Load("p1");
    ASSERT_FLOAT_EQ(p->Height(), 475);
    EXPECT_FALSE(p->PanelFrame()->Visible());
    ClickHeader(*p);
    EXPECT_EQ(events, (Strings{"p1.ButtonMouseEnter", "p1.ButtonMouseDown(1,0,10,10)",
                               "p1.ButtonMouseUp(1,0,10,10)", "p1.ButtonClick"}));
    EXPECT_TRUE(p->PanelFrame()->Visible());
    EXPECT_EQ(p->Timer1()->Interval(), 1);
    EXPECT_TRUE(p->Timer1()->Enabled());
    EXPECT_FLOAT_EQ(p->Height(), 475);
}

TEST_F(Slide, TheFirstTickAtSpeed4GrowsFrameThenPanelByAFifth) {
    auto p = Load("p1");
    ClickHeader(*p);
    events.clear();
    Tick();
    EXPECT_EQ(events, (Strings{"p1.PanelResize"}));
    // The frame took 475 * 1.05 = 498.75 and the panel 498.75 * 1.05; the layout then gave the
    // frame the panel's height.
    EXPECT_EQ(p->Height(), 523.6875f);
    EXPECT_EQ(p->PanelFrame()->Height(), 523.6875f);
    EXPECT_FALSE(p->PanelOpen());
}

TEST_F(Slide, OpeningEndsAtOrAboveTheOpenHeightWithoutASnap) {
    auto p = Load("p1");
    ClickHeader(*p);
    size_t ticks = RunSlide(*p);
    EXPECT_TRUE(p->PanelOpen());
    EXPECT_GE(p->Height(), 1675);
    EXPECT_LT(p->Height(), 1675 * 1.05f * 1.05f);
    EXPECT_NE(p->Height(), 1675);
    EXPECT_EQ(p->Timer1()->Interval(), 0);
    EXPECT_GT(ticks, 5u);
    EXPECT_EQ(Count("p1.ButtonClick"), 1u);

    // Closing ends within one step of the closed height and hides the frame.
    RunFor(600);  // the next press is no double click
    float open = p->Height();
    ClickHeader(*p);
    EXPECT_FLOAT_EQ(p->Height(), open);
    RunSlide(*p);
    EXPECT_FALSE(p->PanelOpen());
    EXPECT_FALSE(p->PanelFrame()->Visible());
    EXPECT_GT(p->Height(), 475 * 0.95f * 0.95f);
    EXPECT_LT(p->Height(), 475 / (0.95f * 0.95f));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Slide, EverySpeedSlidesAtItsOwnRate) {
    struct Case {
        int32_t speed;
        double fraction;
    };
    const Case cases[] = {{0, 0.00625}, {1, 0.0125}, {2, 0.025},  {3, 0.0375},
                          {4, 0.05},    {7, 0.0375}, {-5, 0.0375}};
    for (const auto& c : cases) {
        auto p = Load("p1", {{"Speed", base::Variant(c.speed)}});
        ClickHeader(*p);
        Tick();
        float frame = static_cast<float>(475 + c.fraction * 475);
        EXPECT_EQ(p->Height(), static_cast<float>(frame + c.fraction * frame)) << c.speed;
        ExtenderOf(*p).Destroy();
        RunFor(600);  // the next press is no double click
    }
}

TEST_F(Slide, InstantaneousOpensAndClosesInOneTickEach) {
    auto p = Load("p1", {{"Speed", base::Variant(int32_t{-1})}});
    ClickHeader(*p);
    Tick();
    EXPECT_EQ(p->Height(), 1675);
    EXPECT_EQ(p->PanelFrame()->Height(), 1675);
    EXPECT_TRUE(p->PanelOpen());
    EXPECT_FALSE(p->Timer1()->Enabled());
    EXPECT_EQ(Count("p1.ButtonClick"), 1u);
    EXPECT_EQ(Count("p1.PanelResize"), 1u);

    RunFor(600);
    ClickHeader(*p);
    Tick();
    EXPECT_EQ(p->Height(), 475);
    EXPECT_FALSE(p->PanelOpen());
    EXPECT_FALSE(p->PanelFrame()->Visible());
    EXPECT_EQ(Count("p1.ButtonClick"), 2u);
    EXPECT_EQ(Count("p1.PanelResize"), 2u);
    RunFor(50);
    EXPECT_EQ(Count("p1.PanelResize"), 2u);
}

TEST_F(Slide, RightClickPassesTheMouseEventsOnAndSlidesNothing) {
    auto p = Load("p1");
    ClickHeader(*p, 2);
    EXPECT_EQ(events, (Strings{"p1.ButtonMouseEnter", "p1.ButtonMouseDown(2,0,10,10)",
                               "p1.ButtonMouseUp(2,0,10,10)"}));
    EXPECT_FALSE(p->Timer1()->Enabled());
    RunFor(50);
    EXPECT_FLOAT_EQ(p->Height(), 475);
    EXPECT_EQ(Count("p1.PanelResize"), 0u);
}

TEST_F(Slide, ResetClosesAnOpenPanelAt5msOnly) {
    auto p = Load("p1", {{"Speed", base::Variant(int32_t{-1})}});
    p->Reset();  // closed
    EXPECT_FALSE(p->Timer1()->Enabled());

    p->SetSpeedValue(4);
    ClickHeader(*p);
    Tick();
    p->Reset();  // opening
    EXPECT_EQ(p->Timer1()->Interval(), 1);
    RunSlide(*p);
    ASSERT_TRUE(p->PanelOpen());

    events.clear();
    p->Reset();  // open
    EXPECT_EQ(p->Timer1()->Interval(), 5);
    EXPECT_TRUE(p->Timer1()->Enabled());
    EXPECT_TRUE(events.empty());
    float open = p->Height();
    Tick();
    EXPECT_LT(p->Height(), open);
    // A header click during the close only brings the interval back to 1 ms.
    float now = p->Height();
    ClickAt(HeaderWindow(*p), 40, 10);
    EXPECT_EQ(p->Timer1()->Interval(), 1);
    EXPECT_EQ(p->Height(), now);
}

TEST_F(Slide, PanelOpenFalseLocksResetUntilAnInstantaneousSlide) {
    auto p = Load("p1", {{"Speed", base::Variant(int32_t{-1})}});
    ClickHeader(*p);
    Tick();
    ASSERT_TRUE(p->PanelOpen());
    changes.clear();
    p->SetPanelOpen(false);
    EXPECT_TRUE(p->ResetLocked());
    EXPECT_EQ(changes, (Strings{"p1.PanelOpen"}));
    EXPECT_EQ(p->Height(), 1675);  // nothing moves
    p->SetPanelOpen(true);
    p->Reset();
    EXPECT_FALSE(p->Timer1()->Enabled());
    RunFor(600);
    ClickHeader(*p);  // closes at once and clears the lock
    Tick();
    EXPECT_FALSE(p->ResetLocked());
    EXPECT_EQ(p->Height(), 475);
}

TEST_F(Slide, PanelOpenTrueOnAClosedPanelMakesTheNextClickCloseAtOnce) {
    auto p = Load("p1");
    p->SetPanelOpen(true);
    ClickHeader(*p);
    EXPECT_EQ(RunSlide(*p), 1u);
    EXPECT_FALSE(p->PanelOpen());
    EXPECT_FALSE(p->PanelFrame()->Visible());
    EXPECT_FLOAT_EQ(p->Height(), 475);
    RunFor(600);
    ClickHeader(*p);
    RunSlide(*p);
    EXPECT_TRUE(p->PanelOpen());
}

TEST_F(Slide, AClickDuringOpeningRestartsFromTheClosedHeight) {
    auto p = Load("p1");
    ClickHeader(*p);
    Tick(3);
    ASSERT_GT(p->Height(), 475);
    ASSERT_FALSE(p->PanelOpen());
    // Far enough from the first click that the runtime sees no double click.
    ClickAt(HeaderWindow(*p), 40, 10);
    EXPECT_FLOAT_EQ(p->Height(), 475);
    EXPECT_FLOAT_EQ(p->PanelFrame()->Height(), 475);
    EXPECT_TRUE(p->Timer1()->Enabled());
}

TEST_F(Slide, ShowCollapsesAnOpenPanelWhilePanelOpenStaysTrue) {
    auto p = Load("p1", {{"Speed", base::Variant(int32_t{-1})}});
    ClickHeader(*p);
    Tick();
    ASSERT_TRUE(p->PanelOpen());
    ExtenderOf(*p).SetVisible(false);
    ExtenderOf(*p).SetVisible(true);
    EXPECT_FLOAT_EQ(p->Height(), 475);
    EXPECT_TRUE(p->PanelOpen());
    EXPECT_FALSE(p->PanelFrame()->Visible());
    p->SetSpeedValue(4);
    RunFor(600);
    ClickHeader(*p);
    EXPECT_EQ(RunSlide(*p), 1u);
    EXPECT_FALSE(p->PanelOpen());
    RunFor(600);
    ClickHeader(*p);
    RunSlide(*p);
    EXPECT_TRUE(p->PanelOpen());
}

// With a closed height of 0 a fraction of the height alone would never move it.
TEST_F(Slide, ASlideEndsEvenWhenTheClosedHeightIsZeroOrBelow) {
    {
        // The header's least height is 300: gaps of -150 close the panel to nothing.
        auto p = Load("p1", {{"ButtonHeight", base::Variant(300.0f)},
                             {"ButtonPad", base::Variant(int32_t{-150})}});
        ASSERT_FLOAT_EQ(p->Height(), 0);
        // A panel of no height cannot be clicked: start the slide as its header's click would.
        runtime::CallArgs none;
        p->ChildEvent(*p->PanelButton(), slidepanel::header::kClick, none);
        RunSlide(*p);
        EXPECT_TRUE(p->PanelOpen());
        EXPECT_GE(p->Height(), 1725 + 150);
        p->ChildEvent(*p->PanelButton(), slidepanel::header::kClick, none);
        RunSlide(*p);
        EXPECT_FALSE(p->PanelOpen());
        EXPECT_FALSE(p->Timer1()->Enabled());
        EXPECT_LE(p->Height(), 2);
        ExtenderOf(*p).Destroy();
    }
    // A closed height below 0 (gaps put after opening) closes to 0.
    auto p = Load("p2", {{"Speed", base::Variant(int32_t{-1})}});
    ClickHeader(*p);
    Tick();
    ASSERT_TRUE(p->PanelOpen());
    p->SetButtonPad(-400);  // the header now sits above the panel, out of reach
    p->SetSpeedValue(4);
    runtime::CallArgs none;
    p->ChildEvent(*p->PanelButton(), slidepanel::header::kClick, none);
    RunSlide(*p);
    EXPECT_FALSE(p->PanelOpen());
    EXPECT_FALSE(p->Timer1()->Enabled());
    EXPECT_GE(p->Height(), 0);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Slide, ANarrowPanelGivesTheHeaderNoNegativeWidthAndNoError) {
    auto p = Load("p1");
    ExtenderOf(*p).SetWidth(60);
    EXPECT_FLOAT_EQ(p->Width(), 60);
    // The header shrinks as far as its own least width lets it.
    EXPECT_LT(p->PanelButton()->Width(), 2450);
    EXPECT_GE(p->PanelButton()->Width(), 0);
    EXPECT_FLOAT_EQ(p->PanelButton()->Left(), 50);
    EXPECT_FLOAT_EQ(p->PanelButton()->Top(), 50);
    EXPECT_FLOAT_EQ(p->PanelFrame()->Width(), 60);
    ExtenderOf(*p).SetWidth(1000);
    EXPECT_FLOAT_EQ(p->PanelButton()->Width(), 900);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Slide, TheSurfacePassesItsMouseEventsOnInTwips) {
    auto p = Place("p1", nullptr);  // a new panel keeps the twips scale
    ASSERT_FLOAT_EQ(p->Height(), 475);
    ClickAt(p->SurfaceWindow(), 100, 30);
    EXPECT_EQ(events,
              (Strings{"p1.PanelMouseDown(1,0,1500,450)", "p1.PanelMouseUp(1,0,1500,450)"}));
    onEvent = [](runtime::Extender&, const std::string& event, runtime::CallArgs args) {
        if (event == "HitTest") args[2].Assign(base::Variant(int16_t{3}));
    };
    int16_t result = 0;
    p->HitTest(15, 30, result);
    EXPECT_EQ(result, 3);
}

}  // namespace
}  // namespace slidepanel_test
