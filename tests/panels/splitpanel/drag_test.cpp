// Dragging SplitPanel's bar: its colours, the bar following the pointer, the layout at the
// release, snapping to the edges, and the buttons that do nothing.
#include "tests/panels/splitpanel/splitpanel_fixture.h"

namespace splitpanel_test {
namespace {

// Twips and pixels convert at 15 to 1: Place's default 6000 x 3000 twips is the 400 x 200 pixel
// surface. The bar is centred on Position, so 3000 less half of a 60 twip bar puts its left edge
// at 2970, pixel 198.
class Drag : public SplitPanelHost {
  protected:
    // 400 x 200 pixels, a bar 4 pixels wide at pixel 198.
    std::shared_ptr<SplitPanel> PlaceForDrag(bool snapToEdge = false) {
        auto s1 = Place("s1", nullptr);
        s1->SetSplitterWidth(60);
        s1->SetSnapToEdge(snapToEdge);
        // The puts above may lay out and report too, so both logs are emptied last and a test sees
        // only what its own drag causes.
        events.clear();
        changes.clear();
        return s1;
    }
    static HWND Window(const SplitPanel& panel) { return panel.SurfaceWindow(); }
};

TEST_F(Drag, ThePressedBarTakesTheDragColourUntilItsRelease) {
    auto s1 = PlaceForDrag();
    const HWND hwnd = Window(*s1);
    EXPECT_EQ(ScreenPixel(hwnd, 200, 100), 0xD4D0C8u);
    PressAt(hwnd, 200, 100);
    EXPECT_TRUE(s1->DragActive());
    EXPECT_EQ(ScreenPixel(hwnd, 200, 100), 0x000000u);
    Release();
    EXPECT_FALSE(s1->DragActive());
    EXPECT_EQ(ScreenPixel(hwnd, 200, 100), 0xD4D0C8u);
    // A click without a move still lays out at the release: pixel 200 is 3000 twips, so Change is
    // raised although Position has not moved.
    EXPECT_EQ(s1->Position(), 3000);
    EXPECT_EQ(events, (Strings{"s1.Change(3000)"}));
}

TEST_F(Drag, TheBarFollowsThePointerAndTheReleaseLaysOut) {
    auto s1 = PlaceForDrag();
    const HWND hwnd = Window(*s1);
    PressAt(hwnd, 199, 100);
    MoveTo(hwnd, 100, 100);
    // The bar centres itself on the pointer wherever it was grabbed: pixel 100 is 1500 twips, less
    // 30 gives 1470. It then covers pixels 98 to 101, which the pixels checked on either side
    // confirm.
    EXPECT_FLOAT_EQ(s1->Bar()->Left(), 1470);
    EXPECT_EQ(ScreenPixel(hwnd, 98, 50), 0x000000u);
    EXPECT_EQ(ScreenPixel(hwnd, 97, 50), 0xD4D0C8u);
    EXPECT_EQ(ScreenPixel(hwnd, 102, 50), 0xD4D0C8u);
    EXPECT_TRUE(events.empty());  // no layout while dragging
    Release();
    // 1500 is too near the start: the layout brings the bar back.
    EXPECT_EQ(s1->Position(), 2000);
    EXPECT_EQ(events, (Strings{"s1.Change(2000)"}));
    // Unlike a put of Position, a drag that ends without a new edge sends no change report.
    EXPECT_TRUE(changes.empty());
}

TEST_F(Drag, HorizontalBarsFollowThePointerUpAndDown) {
    auto s1 = PlaceForDrag();
    // With the default of 2000 a panel 3000 high has no room for both sides and its bar would stay
    // centred. With 1000 the bar may go from 1000 to 2000, so 1800 is kept.
    s1->SetMinPanelSize(1000);
    s1->SetHorizontal(true);
    s1->SetPosition(1500);  // the bar at pixel 98
    const HWND hwnd = Window(*s1);
    PressAt(hwnd, 50, 99);
    MoveTo(hwnd, 50, 120);
    EXPECT_FLOAT_EQ(s1->Bar()->Top(), 1770);
    Release();
    EXPECT_EQ(s1->Position(), 1800);
    EXPECT_FLOAT_EQ(s1->Bar()->Left(), 0);
}

TEST_F(Drag, AReleaseNearAnEdgeSnapsToIt) {
    struct Case {
        int releaseX;
        int16_t snapped;
        int32_t position;
        bool firstVisible, secondVisible;
    };
    const Case cases[] = {
        {5, 1, 0, false, true},
        {398, 2, 5970, true, false},
        {40, 0, 2000, true, true},  // 600 twips: beyond MinPanelSize \ 4 from the start
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.releaseX);
        auto s1 = PlaceForDrag(true);
        auto one = Button("one"), two = Button("two");
        s1->SetControl1(one);
        s1->SetControl2(two);
        changes.clear();
        const HWND hwnd = Window(*s1);
        PressAt(hwnd, 200, 100);
        MoveTo(hwnd, c.releaseX, 100);
        Release();
        EXPECT_EQ(s1->Snapped(), c.snapped);
        EXPECT_EQ(s1->Position(), c.position);
        EXPECT_EQ(IsVisible(one), c.firstVisible);
        EXPECT_EQ(IsVisible(two), c.secondVisible);
        // A designer hears of a new edge, and only then.
        EXPECT_EQ(changes, c.snapped ? Strings{"s1.Snapped"} : Strings{});
        one->Destroy();
        two->Destroy();
        form->FindControl("s1")->Destroy();
    }
}

TEST_F(Drag, WithoutSnapToEdgeAReleaseKeepsTheEdge) {
    auto s1 = PlaceForDrag(true);
    s1->SetSnapped(2);
    // The order matters: Snapped takes 2 only while SnapToEdge is on, and switching it off
    // afterwards leaves the edge in place.
    s1->SetSnapToEdge(false);
    const HWND hwnd = Window(*s1);
    PressAt(hwnd, 399, 100);
    MoveTo(hwnd, 200, 100);
    Release();
    EXPECT_EQ(s1->Snapped(), 2);
    EXPECT_EQ(s1->Position(), 5970);
}

TEST_F(Drag, OtherButtonsDoNothing) {
    auto s1 = PlaceForDrag();
    const HWND hwnd = Window(*s1);
    for (int button : {2, 4}) {
        PressAt(hwnd, 200, 100, button);
        EXPECT_FALSE(s1->DragActive());
        EXPECT_EQ(ScreenPixel(hwnd, 200, 100), 0xD4D0C8u);
        MoveTo(hwnd, 100, 100);
        Release(button);
        EXPECT_FLOAT_EQ(s1->Bar()->Left(), 2970);
    }
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace splitpanel_test
