// The runtime's mouse rules: capture, Click after a release inside, the double-click order.
#include <gtest/gtest.h>

#include "host/platform/kernel/clock.h"
#include "tests/support/runtime_host.h"

namespace runtime_test {
namespace {

using Mouse = RuntimeHost;
using Strings = std::vector<std::string>;

// Keeps the entries that begin with "Mouse" plus the exact names Click and DblClick, so other
// handlers such as Paint cannot disturb the comparison.
Strings MouseOnly(Strings log) {
    std::erase_if(log, [](const std::string& s) {
        return s.rfind("Mouse", 0) != 0 && s != "Click" && s != "DblClick";
    });
    return log;
}

// The second press runs DblClick in place of MouseDown, and its release runs MouseUp without
// another Click.
TEST_F(Mouse, ADoubleClickRunsDownUpClickDblClickUp) {
    auto e = Place("a");
    HandlerLog().clear();
    ClickAt(e->Window(), 5, 5);
    // The test moves the clock itself, so the gap between the clicks does not depend on how fast
    // the test runs.
    kernel::clock::Advance(100);
    ClickAt(e->Window(), 5, 5);
    EXPECT_EQ(MouseOnly(LogOf("a")),
              (Strings{"MouseDown1", "MouseUp1", "Click", "DblClick", "MouseUp1"}));
}

// The second press comes at the same point and after the same gap as in a double click. It is
// still a plain MouseDown, because the first release at x = 101 fell outside and gave no Click.
TEST_F(Mouse, ASecondPressAfterAReleaseWithoutClickIsAPlainMouseDown) {
    auto e = Place("a");
    HandlerLog().clear();
    MoveTo(e->Window(), 98, 5);
    Press();
    MoveTo(e->Window(), 101, 5);  // outside the 100-pixel width
    Release();
    MoveTo(e->Window(), 98, 5);
    kernel::clock::Advance(100);
    Press();
    Release();
    EXPECT_EQ(MouseOnly(LogOf("a")),
              (Strings{"MouseDown1", "MouseUp1", "MouseDown1", "MouseUp1", "Click"}));
}

TEST_F(Mouse, EveryButtonClicksInsideAndNoneOutside) {
    struct Case {
        int button;
        int releaseX;
        Strings expected;
    } cases[] = {
        {1, 5, {"MouseDown1", "MouseUp1", "Click"}},
        {2, 5, {"MouseDown2", "MouseUp2", "Click"}},
        {4, 5, {"MouseDown4", "MouseUp4", "Click"}},
        {1, 150, {"MouseDown1", "MouseUp1"}},  // released beyond the 100-pixel width
    };
    auto e = Place("a");
    for (const Case& c : cases) {
        HandlerLog().clear();
        // A long gap keeps a press from pairing with the one of the previous case as a double
        // click.
        kernel::clock::Advance(1000);
        MoveTo(e->Window(), 5, 5);
        Press(c.button);
        // MouseUp is expected at x = 150 too, since the capture keeps routing the mouse to this
        // control; only Click depends on where the release happens.
        MoveTo(e->Window(), c.releaseX, 5);
        Release(c.button);
        EXPECT_EQ(MouseOnly(LogOf("a")), c.expected) << "button " << c.button;
        EXPECT_EQ(GetCapture(), 0u);
    }
}

TEST_F(Mouse, AReleaseGoesToTheControlThatGotThePress) {
    auto a = Place("a");
    // 3000 twips is 200 pixels, so b lies clear of the 100-pixel-wide a.
    auto b = Place("b", 3000, 0);
    HandlerLog().clear();
    MoveTo(a->Window(), 5, 5);
    Press();
    EXPECT_EQ(GetCapture(), a->Window());
    MoveTo(b->Window(), 5, 5);
    Release();
    EXPECT_EQ(MouseOnly(LogOf("a")), (Strings{"MouseDown1", "MouseUp1"}));
    EXPECT_TRUE(MouseOnly(LogOf("b")).empty());
}

TEST_F(Mouse, TheCaptureIsReleasedBeforeMouseUpSoAHandlerMayTakeItAgain) {
    auto e = Place("a");
    // Starts at a value that is not 0, so a handler that never ran cannot pass for a released
    // capture.
    HWND seen = 1;
    Probe(e)->onMouseUp = [&](int16_t) {
        seen = GetCapture();
        // If the runtime released the capture after the handler, this new capture would be lost.
        SetCapture(e->Window());
    };
    ClickAt(e->Window(), 5, 5);
    EXPECT_EQ(seen, 0u);
    EXPECT_EQ(GetCapture(), e->Window());
}

TEST_F(Mouse, MouseCoordinatesAreInTheControlsScale) {
    auto e = Place("a");
    auto probe = Probe(e);
    probe->SetScaleMode(runtime::kScaleTwips);
    // Pixels become twips at 15 each: 7 gives 105 and 3 gives 45. In pixel mode below, the same
    // click reports 7.
    ClickAt(e->Window(), 7, 3);
    EXPECT_FLOAT_EQ(probe->lastX, 105.0f);
    EXPECT_FLOAT_EQ(probe->lastY, 45.0f);
    kernel::clock::Advance(1000);
    probe->SetScaleMode(runtime::kScalePixels);
    ClickAt(e->Window(), 7, 3);
    EXPECT_FLOAT_EQ(probe->lastX, 7.0f);
}

}  // namespace
}  // namespace runtime_test
