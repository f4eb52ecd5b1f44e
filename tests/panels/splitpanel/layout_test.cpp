// SplitPanel's layout: a new panel, the rectangles of both controls and the bar, the limits of
// Position, snapping by the Snapped put, and errors of a control's Move.
#include "host/runtime/font.h"
#include "tests/panels/splitpanel/splitpanel_fixture.h"
#include "tests/support/errors.h"

namespace splitpanel_test {
namespace {

using Layout = SplitPanelHost;

TEST_F(Layout, ANewPanelCentresItsBarWhenItIsTooSmallForBothSides) {
    auto s1 = Place("s1", nullptr, 3240, 3270);
    EXPECT_EQ(s1->MinPanelSize(), 2000);
    EXPECT_EQ(s1->SplitterWidth(), 75);
    EXPECT_EQ(s1->DragColor(), 0x80000012u);
    EXPECT_EQ(s1->PanelBackColor(), 0x8000000Fu);
    EXPECT_EQ(s1->Snapped(), 0);
    EXPECT_FALSE(s1->Horizontal());
    EXPECT_EQ(s1->Position(), 1620);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "s1.Change(1620)");
    EXPECT_EQ(s1->BorderStyle(), 0);
    EXPECT_EQ(s1->Bar()->Surface().MousePointer(), 9);
    // A property that still has its default is not written, so an untouched panel saves an empty
    // bag.
    EXPECT_TRUE(form->SaveControl(*form->FindControl("s1"))->Entries().empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(Layout, InTheDesignerTheBorderNarrowsThePanel) {
    // Design mode is set before the panel is placed, so that the panel is created in it.
    form->SetUserMode(false);
    auto s1 = Place("s1", nullptr, 3240, 3270);
    EXPECT_EQ(s1->BorderStyle(), 1);
    EXPECT_LT(s1->Position(), 1620);
    // A border takes as many pixels on the left as on the right, so the centre moves by whole
    // pixels of 15 twips.
    EXPECT_EQ((1620 - s1->Position()) % 15, 0);
    EXPECT_EQ(s1->Position(), static_cast<int32_t>(s1->ScaleWidth()) / 2);
}

TEST_F(Layout, BothControlsAndTheBarShareTheArea) {
    auto s1 = PlaceWithButtons();
    EXPECT_EQ(RectOf(*b1), (Rect{0, 0, 2963, 3000}));
    EXPECT_EQ(RectOf(*b2), (Rect{3038, 0, 2962, 3000}));
    const auto& bar = *s1->Bar();
    EXPECT_EQ((Rect{bar.Left(), bar.Top(), bar.Width(), bar.Height()}), (Rect{2963, 0, 75, 3000}));

    s1->SetHorizontal(true);
    // Turned horizontal, the panel measures its 3000 twip height, too little for two sides of
    // 2000, so the bar is centred again.
    EXPECT_EQ(s1->Position(), 1500);
    EXPECT_EQ(RectOf(*b1), (Rect{0, 0, 6000, 1463}));
    EXPECT_EQ(RectOf(*b2), (Rect{0, 1538, 6000, 1462}));
    EXPECT_EQ(s1->Bar()->Surface().MousePointer(), 7);
    EXPECT_EQ(events.back(), "s1.Change(1500)");
}

TEST_F(Layout, PositionStaysMinPanelSizeFromEitherEdge) {
    auto s1 = PlaceWithButtons();
    struct Case {
        int32_t put, expected;
    };
    // The upper limit is the width less MinPanelSize, 6000 - 2000 = 4000; the values sit on and
    // next to both limits.
    const Case cases[] = {{100, 2000},  {1999, 2000}, {2000, 2000}, {4000, 4000},
                          {4001, 4000}, {5500, 4000}, {-50, 2000}};
    for (const auto& c : cases) {
        s1->SetPosition(c.put);
        EXPECT_EQ(s1->Position(), c.expected) << c.put;
        EXPECT_EQ(events.back(), "s1.Change(" + std::to_string(c.expected) + ")") << c.put;
    }
    EXPECT_EQ(changes.back(), "s1.Position");
}

TEST_F(Layout, SnappingHidesOneControl) {
    auto s1 = PlaceWithButtons();
    s1->SetSnapToEdge(true);
    changes.clear();

    s1->SetSnapped(1);
    EXPECT_EQ(s1->Snapped(), 1);
    EXPECT_EQ(s1->Position(), 0);
    EXPECT_FALSE(IsVisible(b1));
    EXPECT_TRUE(IsVisible(b2));
    // The second control begins where the bar ends: -37 + 75 = 38.
    EXPECT_EQ(b2->Left(), 38);
    // The bar is centred on the edge: its first half lies outside the panel.
    EXPECT_EQ(s1->Bar()->Left(), -37);

    s1->SetSnapped(2);
    // The far edge is the width less half a bar, 6000 - 37; the bar then starts at 5963 - 37 =
    // 5926.
    EXPECT_EQ(s1->Position(), 5963);
    EXPECT_TRUE(IsVisible(b1));
    EXPECT_FALSE(IsVisible(b2));
    // An odd bar ends one twip beyond the edge.
    EXPECT_EQ(s1->Bar()->Left() + s1->Bar()->Width(), 6001);
    // Position moved twice as well, but a snap reports only Snapped.
    EXPECT_EQ(changes, (Strings{"s1.Snapped", "s1.Snapped"}));

    // A put of Position releases the edge and shows the hidden control again.
    s1->SetPosition(3000);
    EXPECT_EQ(s1->Snapped(), 0);
    EXPECT_TRUE(IsVisible(b1));
    EXPECT_TRUE(IsVisible(b2));
}

TEST_F(Layout, ASnappedValueThatCannotHoldReadsZero) {
    auto s1 = PlaceWithButtons();
    struct Case {
        bool snapToEdge;
        int16_t put;
    };
    // An edge needs SnapToEdge, and even then 3 and -1 name no edge. The put raises no error; it
    // leaves the panel unsnapped with both controls shown.
    const Case cases[] = {{false, 1}, {false, 2}, {true, 3}, {true, -1}};
    for (const auto& c : cases) {
        s1->SetSnapToEdge(c.snapToEdge);
        s1->SetSnapped(c.put);
        EXPECT_EQ(s1->Snapped(), 0) << c.put;
        EXPECT_TRUE(IsVisible(b1));
        EXPECT_TRUE(IsVisible(b2));
    }
}

TEST_F(Layout, TheChangeHandlerMayMoveTheFieldWithoutANewLayout) {
    auto s1 = PlaceWithButtons();
    onEvent = [](runtime::Extender&, const std::string& event, runtime::CallArgs args) {
        // Change passes the position by reference, so the handler's 2500 goes straight into the
        // panel's field.
        if (event == "Change") args[0].Deref() = base::Variant(int32_t{2500});
    };
    s1->SetPosition(3500);
    onEvent = nullptr;
    EXPECT_EQ(s1->Position(), 2500);
    // The width belongs to the 3500 that was put, 3500 - 37 = 3463: the layout was done before
    // Change was raised.
    EXPECT_EQ(b1->Width(), 3463);
}

TEST_F(Layout, WithoutControlsTheBarStillMoves) {
    auto s1 = Place("s1", nullptr);
    events.clear();
    s1->SetPosition(2500);
    EXPECT_EQ(s1->Bar()->Left(), 2463);
    EXPECT_EQ(events, (Strings{"s1.Change(2500)"}));
}

TEST_F(Layout, AFailingMoveStopsAPutButNotAResize) {
    auto s1 = PlaceWithButtons();
    // A font has no Move.
    base::ObjectRef noMove = runtime::StdFont::Create("Arial", 10);
    // Error 438 says that the object lacks the member. The put fails but the font stays as
    // Control1, which is why the next layouts fail on it too.
    EXPECT_EQ(test_support::ErrorNumberOf([&] { s1->SetControl1(noMove); }), 438);
    events.clear();
    // From a put the error goes back before b2 moves.
    EXPECT_EQ(test_support::ErrorNumberOf([&] { s1->SetPosition(2500); }), 438);
    EXPECT_EQ(b2->Left(), 3038);
    EXPECT_TRUE(events.empty());

    // From Resize b2 moves all the same, and Change follows.
    s1->SetExtent(6000, 2400);
    // The failed put had already stored its 2500, so this layout uses it: the second control
    // starts at 2500 - 37 + 75 = 2538 and takes the remaining 3462.
    EXPECT_EQ(RectOf(*b2), (Rect{2538, 0, 3462, 2400}));
    EXPECT_EQ(events, (Strings{"s1.Change(2500)"}));
    // The first control's Move failed here too, but a resize drops that error instead of reporting
    // it to the host.
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace splitpanel_test
