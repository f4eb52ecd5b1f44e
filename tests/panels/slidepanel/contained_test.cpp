// The host's controls inside a panel: hidden while it closes and is closed, shown when it
// opens, enabled and disabled with it, and their back style and colour set by ClipControls,
// each control's refusal skipped.
#include "host/runtime/intrinsics/windowless.h"
#include "tests/support/slidepanel_host.h"

namespace slidepanel_test {
namespace {

using Contained = SlidePanelHost;
using runtime::intrinsics::Label;

TEST_F(Contained, ClosingHidesThemOpeningShowsThemAndPaintKeepsThemHidden) {
    auto p = Load("p1");
    auto c1 = PlaceInside(p, "Vellacord.ProbeControl", "c1");
    auto c2 = PlaceInside(p, "Vellacord.ProbeControl", "c2", 900);
    ASSERT_EQ(p->ContainedControls().Count(), 2u);
    ASSERT_EQ(c1->Window() ? GetParent(c1->Window()) : 0, p->SurfaceWindow());

    // The panel is closed: its next paint hides them, also one the host shows again.
    p->Refresh();
    EXPECT_FALSE(c1->Visible());
    c1->SetVisible(true);
    p->Refresh();
    EXPECT_FALSE(c1->Visible());
    EXPECT_FALSE(c2->Visible());

    ClickHeader(*p);
    Tick(3);
    EXPECT_FALSE(c1->Visible());
    RunSlide(*p);
    ASSERT_TRUE(p->PanelOpen());
    EXPECT_TRUE(c1->Visible());
    EXPECT_TRUE(c2->Visible());

    ClickAt(HeaderWindow(*p), 40, 10);
    Tick();
    EXPECT_FALSE(c1->Visible());
    EXPECT_FALSE(c2->Visible());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Contained, EnabledReachesContainedAndOwnControlsEnabledControlsOnlyContained) {
    auto p = Load("p1");
    auto c1 = PlaceInside(p, "Vellacord.ProbeControl", "c1");
    auto button = p->PanelButton();

    p->SetEnabledControls(false);
    EXPECT_FALSE(c1->Enabled());
    EXPECT_TRUE(runtime::GetProperty(button, "Enabled").ToBool());
    p->SetEnabledControls(true);
    EXPECT_TRUE(c1->Enabled());

    // False halts a slide where it is; True lets it go on.
    ClickHeader(*p);
    Tick(2);
    float halted = p->Height();
    p->SetPanelEnabled(false);
    EXPECT_FALSE(c1->Enabled());
    EXPECT_FALSE(runtime::GetProperty(button, "Enabled").ToBool());
    EXPECT_FALSE(p->Timer1()->Enabled());
    Tick(5);
    EXPECT_EQ(p->Height(), halted);
    p->SetPanelEnabled(true);
    EXPECT_TRUE(p->Timer1()->Enabled());
    Tick();
    EXPECT_GT(p->Height(), halted);

    // After a finished slide the timer's interval is 0, so enabling it starts nothing.
    RunSlide(*p);
    p->SetPanelEnabled(false);
    p->SetPanelEnabled(true);
    EXPECT_EQ(p->Timer1()->Interval(), 0);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Contained, ClipControlsSwapsBackStyleAndOneSavedBackColour) {
    auto p = Place("p1", nullptr);
    // A control without BackStyle or BackColor comes first: its refusal must not stop the rest.
    PlaceInside(p, "Vellacord.ProbeControl", "probe");
    std::shared_ptr<Label> labels[2];
    const OLE_COLOR colours[2] = {0x00111111, 0x00222222};
    for (int i = 0; i < 2; ++i) {
        runtime::Placement placement;
        placement.name = "Label" + std::to_string(i + 1);
        labels[i] = runtime::intrinsics::Create<Label>(*form, placement);
        labels[i]->SetBackColor(colours[i]);
        p->ContainedControls().Add(labels[i]);
    }

    p->SetClipControlsValue(true);
    for (const auto& label : labels) {
        EXPECT_EQ(label->BackStyle(), 0);
        EXPECT_EQ(label->BackColor(), p->PanelColor());
    }
    EXPECT_EQ(p->SavedChildBackColor(), 0x00222222u);

    p->SetClipControlsValue(false);
    for (const auto& label : labels) {
        EXPECT_EQ(label->BackStyle(), 1);
        EXPECT_EQ(label->BackColor(), 0x00222222u);
    }
    // The BackColor put gives them BackStyle 1 as well.
    labels[0]->SetBackStyle(0);
    p->SetPanelBackColor(0x00FF00FF);
    EXPECT_EQ(labels[0]->BackStyle(), 1);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace slidepanel_test
