// tzAbstractPane's events: mouse coordinates in the pane's current scale, keys passed by
// reference, and Resize after the border.
#include "tests/panels/abstractpane/abstractpane_fixture.h"

namespace abstractpane_test {
namespace {

using Events = PaneHost;

TEST_F(Events, MouseEventsCarryThePanesCurrentScale) {
    auto p1 = Place("p1", nullptr);
    const HWND hwnd = p1->SurfaceWindow();
    events.clear();
    MoveTo(hwnd, 10, 20);
    // Without a border the scale is 15 twips to the pixel: 10 gives 150 and 20 gives 300.
    EXPECT_EQ(events, (Strings{"p1.MouseMove(0,0,150,300)"}));
    p1->SetPaneBorderStyle(1);
    p1->PaneBorderStyle();
    events.clear();
    // The pointer already rests at 10, 20. Going one pixel away first makes the return a real
    // move, and its event is the second one.
    MoveTo(hwnd, 10, 20 + 1);
    MoveTo(hwnd, 10, 20);
    ASSERT_EQ(events.size(), 2u);
    // The inner width 2988 is spread over 200 pixels, 14.94 each: 8 + 10 * 14.94 = 157.4.
    // Downwards it is 8 + 20 * 14.88 = 305.6.
    EXPECT_EQ(events[1], "p1.MouseMove(0,0,157.4,305.6)");
    events.clear();
    Press();
    Release();
    EXPECT_EQ(EventsOf("p1.MouseDown"), (Strings{"p1.MouseDown(1,0,157.4,305.6)"}));
    EXPECT_EQ(EventsOf("p1.MouseUp"), (Strings{"p1.MouseUp(1,0,157.4,305.6)"}));
}

TEST_F(Events, KeysReachTheHostByReference) {
    auto p1 = Place("p1", nullptr);
    events.clear();
    onEvent = [](runtime::Extender&, const std::string& event, runtime::CallArgs args) {
        // The host swallows every key.
        args[0].Deref() = base::Variant(int16_t{0});
    };
    int16_t ascii = 'a', down = 65, up = 66;
    p1->KeyPress(ascii);
    p1->KeyDown(down, 1);
    p1->KeyUp(up, 2);
    onEvent = nullptr;
    EXPECT_EQ(ascii, 0);
    EXPECT_EQ(down, 0);
    EXPECT_EQ(up, 0);
    // The log holds the codes as they were raised, before the handler set them to 0.
    EXPECT_EQ(events, (Strings{"p1.KeyPress(97)", "p1.KeyDown(65,1)", "p1.KeyUp(66,2)"}));
}

TEST_F(Events, AResizeDrawsTheBorderThenTellsTheHost) {
    auto p1 = Place("p1", nullptr);
    p1->SetPaneBorderStyle(4);
    events.clear();
    uint32_t leftEdgeAtResize = 0;
    // Looks at the image while Resize is being raised; a check after SetWidth could not show which
    // came first.
    onEvent = [&](runtime::Extender&, const std::string& event, runtime::CallArgs) {
        if (event == "Resize") leftEdgeAtResize = ImagePixel(*p1, 0, 50);
    };
    p1->SetWidth(4500);
    // The handler refers to locals of this test, so it is removed before they go out of scope.
    onEvent = nullptr;
    EXPECT_EQ(events, (Strings{"p1.Resize"}));
    EXPECT_EQ(leftEdgeAtResize, 0xFFFFFFu);
    // 4500 twips are 300 pixels, so the right edge is now column 299, and the inner width is 4500
    // - 12 = 4488.
    EXPECT_EQ(ImagePixel(*p1, 299, 50), 0x808080u);
    EXPECT_EQ(ScaleOf(*p1), (Scale{8, 8, 4488, 1488}));
}

}  // namespace
}  // namespace abstractpane_test
