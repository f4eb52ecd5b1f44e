// SplitPanel's storage: the seven stored names, a load that places the bar afresh, and the
// round trip of every stored property.
#include "tests/panels/shared/probes.h"
#include "tests/panels/splitpanel/splitpanel_fixture.h"
#include "tests/support/round_trip.h"

namespace splitpanel_test {
namespace {

using base::Variant;
using panels_test::KeysOf;
using Storage = SplitPanelHost;

TEST_F(Storage, SavesSevenNamesAndLoadsTheBarAtItsEdge) {
    auto s1 = Place("s1", nullptr);
    s1->SetMinPanelSize(1000);
    s1->SetHorizontal(true);
    s1->SetSnapToEdge(true);
    s1->SetSplitterWidth(60);
    s1->SetDragColor(0xFF);
    s1->SetPanelBackColor(0xFF00);
    s1->SetSnapped(2);
    auto saved = form->SaveControl(*form->FindControl("s1"));
    EXPECT_EQ(KeysOf(*saved), (Strings{"MinPanelSize", "Horizontal", "SnapToEdge", "SplitterWidth",
                                       "DragColor", "BackColor", "Snapped"}));
    EXPECT_EQ(saved->ReadInteger("Snapped", 0), 2);
    EXPECT_EQ(saved->ReadLong("BackColor", 0), 0xFF00);
    form->FindControl("s1")->Destroy();

    auto copy = Place("s1", saved.get());
    EXPECT_EQ(copy->Position(), 2970);
    EXPECT_EQ(copy->Snapped(), 2);
    EXPECT_EQ(copy->Bar()->Surface().BackColor(), 0xFF00u);
    EXPECT_EQ(copy->Bar()->Surface().MousePointer(), 7);
}

TEST_F(Storage, PositionIsNotStored) {
    auto s1 = Place("s1", nullptr);
    s1->SetPosition(3500);
    auto saved = form->SaveControl(*form->FindControl("s1"));
    EXPECT_TRUE(KeysOf(*saved).empty());
    form->FindControl("s1")->Destroy();
    EXPECT_EQ(Place("s1", saved.get())->Position(), 2000);
}

TEST_F(Storage, EveryStoredPropertySurvivesASaveAndALoad) {
    test_support::RoundTrip trip{.progId = "Vellacord.SplitPanel", .width = 6000, .height = 3000};
    trip.stored = {
        {"MinPanelSize"},  {"Horizontal"}, {"SnapToEdge"},
        {"SplitterWidth"}, {"DragColor"},  {"BackColor"},
    };
    // Snapped is stored, but holds a value only with SnapToEdge (above). Position is placed
    // afresh at every load; the two controls are the host's.
    trip.notStored = {"Snapped", "Position", "Control1", "Control2"};
    test_support::ExpectRoundTrip(*form, trip);
}

}  // namespace
}  // namespace splitpanel_test
