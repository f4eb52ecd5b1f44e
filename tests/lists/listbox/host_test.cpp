// The list box through vellacord-host: press loops under scripts, reload in the current mode,
// and the outputs a user sees.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/apps/host/host_runner.h"

namespace listbox_test {
namespace {

using host_test::HostTest;
using host_test::Result;
using host_test::Starting;
using ::testing::ElementsAre;

// HostTest runs a text script through the host and returns its exit status, output lines and error
// text. The tests pick out the lines they need by prefix.
class ListBoxScripts : public HostTest {
  protected:
    // A list box as a finished application loads it, with `count` items.
    static std::string Loaded(int count) {
        // The control is created in design mode and reloaded after "run", so it goes through a
        // load at run time. 1500 units a side give 100 x 100 pixels.
        std::string s = "design\nnew ZidurUzirUdo L 0 0 1500 1500\nrun\nreload L\n";
        // Numbering from 100 keeps every name three digits long, so text order and adding order
        // agree in a sorted list.
        for (int i = 0; i < count; ++i)
            s += "call L.AddItem \"item " + std::to_string(100 + i) + "\"\n";
        return s;
    }
};

TEST_F(ListBoxScripts, ClicksOnTheBarAreQuickClicks) {
    // The waits keep the next press from counting as a double click. A click at y 90 moves one
    // line (0 to 1 to 2), a click at y 70 in the track moves a page of five (2 to 7).
    Result r = Script(Loaded(20) +
                      "click L 90 90\nget L.TopIndex\nwait 600\n"
                      "click L 90 90\nget L.TopIndex\nwait 600\n"
                      "click L 90 70\nget L.TopIndex\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(Starting(r.Lines(), "L.TopIndex"),
                ElementsAre("L.TopIndex = 1", "L.TopIndex = 2", "L.TopIndex = 7"));
    // The release, handled inside the loop, comes before the press's MouseDown.
    auto presses = Starting(r.Lines(), "event L.Mouse");
    std::vector<std::string> order;
    for (const auto& line : presses) {
        // Pointer moves are dropped and each line is cut at its "[", which leaves bare event names
        // to compare for order.
        if (line.find("MouseMove") == std::string::npos &&
            line.find("MouseEnter") == std::string::npos)
            order.push_back(line.substr(0, line.find('[')));
    }
    EXPECT_THAT(order, ElementsAre("event L.MouseUp", "event L.MouseDown", "event L.MouseUp",
                                   "event L.MouseDown", "event L.MouseUp", "event L.MouseDown"));
}

TEST_F(ListBoxScripts, AHeldButtonRepeatsOnTheVirtualClock) {
    // The waits add up to 600 ms. At 420 ms the first repeat is still to come; by 600 ms four have
    // run, so the top index is 1 + 4 = 5.
    Result r = Script(Loaded(30) +
                      "mouse down L 90 90\nget L.TopIndex\nwait 420\nget L.TopIndex\n"
                      "wait 180\nget L.TopIndex\nmouse up L 90 90\nget L.TopIndex\n"
                      "wait 200\nget L.TopIndex\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // One line at the press, none in the first 450 ms, then one about every 50 ms; nothing
    // after the release.
    auto tops = Starting(r.Lines(), "L.TopIndex");
    // Fatal, because the lines below index up to tops[4].
    ASSERT_EQ(tops.size(), 5u);
    EXPECT_THAT(std::vector<std::string>(tops.begin(), tops.begin() + 3),
                ElementsAre("L.TopIndex = 1", "L.TopIndex = 1", "L.TopIndex = 5"));
    // The value at the release is left open; what counts is that 200 ms more do not change it.
    EXPECT_EQ(tops[3], tops[4]);
}

TEST_F(ListBoxScripts, AScriptEndingWithTheButtonHeldEndsThePress) {
    // The script has no "mouse up". The run must come back with a failure status and a message,
    // not wait for the release.
    Result r = Script(Loaded(30) + "mouse down L 90 90\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.err, ::testing::HasSubstr("modal"));
}

TEST_F(ListBoxScripts, ReloadTakesTheModeOfTheMoment) {
    // A refused put or get prints an error line and the script goes on, so the status stays 0. The
    // same put of Style fails with 382 at run time and succeeds after the reload in design mode.
    Result r = Script(
        "design\nnew ZidurUzirUdo L\nset L.MultiSelect 2\nrun\nreload L\n"
        "get L.ListIndex\nset L.Style 1\nget L.RedrawFlag\n"
        "design\nreload L\nset L.Style 1\nget L.Style\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(Starting(r.Lines(), "L."), ElementsAre("L.ListIndex = 0", "L.Style = 1"));
    EXPECT_THAT(Starting(r.Lines(), "error"),
                ElementsAre(::testing::HasSubstr("error L.Style 382"),
                            ::testing::HasSubstr("error L.RedrawFlag 393")));
}

TEST_F(ListBoxScripts, HoverAndFocusOfALoadedInstance) {
    // FocusRectColor 255 is red, as colours hold red in the low byte. The two points are opposite
    // corners of item 0's focus rectangle: its row starts at y 6 and is 13 pixels high, so it ends
    // at y 18.
    Result r = Script(Loaded(10) +
                      "mouse move L 50 50\nmouse move Form1 400 400\nfocus L\n"
                      "set L.FocusRectColor 255\nsurface L 2 6\nsurface L 83 18\ndestroy L\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(Starting(r.Lines(), "event L.Mouse"),
                ElementsAre("event L.MouseMove[7](0, 0, 50, 50)", "event L.MouseEnter[10]()",
                            "event L.MouseLeave[11]()"));
    EXPECT_THAT(Starting(r.Lines(), "L("), ElementsAre("L(2,6) = #FF0000", "L(83,18) = #FF0000"));
    EXPECT_TRUE(Starting(r.Lines(), "error").empty());
}

}  // namespace
}  // namespace listbox_test
