// Controls nested inside a library control that holds controls (the sliding panel): library and
// intrinsic controls alike become its ContainedControls, sit in its window and slide with it.
#include <gmock/gmock.h>

#include <algorithm>

#include "tests/apps/host/host_runner.h"

namespace host_test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// The panel holds one library control and four intrinsic ones. optA inside it and optOutside on
// the form both start as True, which can only last if the two containers form separate option
// groups.
constexpr const char* kPanelForm = R"(Begin VB.Form Main
   ClientWidth = 6000
   ClientHeight = 4500
   Begin Vellacord.ucSlidePanel panel
      Extender.Left = 150
      Extender.Top = 150
      Extender.Width = 3000
      Extender.Height = 1725
      Caption = "Options"
      Begin Vellacord.riDadude inner
         Extender.Left = 120
         Extender.Top = 600
         Extender.Width = 1200
         Extender.Height = 375
      End
      Begin VB.Label note
         Extender.Left = 120
         Extender.Top = 1050
         Extender.Width = 2000
         Extender.Height = 240
         Caption = "Inside"
      End
      Begin VB.CheckBox check
         Extender.Left = 1440
         Extender.Top = 600
         Extender.Width = 1400
         Extender.Height = 300
      End
      Begin VB.OptionButton optA
         Extender.Left = 120
         Extender.Top = 1320
         Extender.Width = 1200
         Extender.Height = 300
         Value = True
      End
      Begin VB.OptionButton optB
         Extender.Left = 1440
         Extender.Top = 1320
         Extender.Width = 1200
         Extender.Height = 300
      End
   End
   Begin VB.OptionButton optOutside
      Extender.Left = 150
      Extender.Top = 3000
      Extender.Width = 1200
      Extender.Height = 300
      Value = True
   End
End
)";

// Fixture for scripts that run against the panel form, written afresh to a file for each run.
class HostContainers : public HostTest {
  protected:
    // Runs `script` on the panel form.
    Result RunOnPanel(const std::string& script) {
        std::string form = Write("panel.frm", kPanelForm);
        Result r = Script(script, form);
        // A control that cannot be created is reported on the error stream while the rest of the
        // form still loads, so the exit status alone would not reveal it.
        EXPECT_THAT(r.err, ::testing::Not(HasSubstr("cannot create"))) << "a control is missing";
        return r;
    }
};

// Gives the number on the last "prefix = " line, or -1 when there is none. For "panel.Height =
// 475" the prefix has 12 characters and " = " adds 3, so the number is read from position 15.
double ValueOf(const std::vector<std::string>& lines, const std::string& prefix) {
    auto found = Starting(lines, prefix + " = ");
    return found.empty() ? -1 : std::stod(found.back().substr(prefix.size() + 3));
}

// Reads the same properties closed, after one click and after a second. Each click is followed by
// a wait of 3000 so that the slide has ended before the next read; without it the heights would be
// caught halfway.
TEST_F(HostContainers, NestedControlsLoadInsideThePanelAndSlideWithIt) {
    Result r = RunOnPanel(
        "get panel.Height\nget note.Visible\nget check.Visible\nget inner.Visible\n"
        "click panel 20 10\nwait 3000\nget panel.Height\n"
        "get note.Visible\nget check.Visible\nget inner.Visible\n"
        "click panel 20 10\nwait 3000\nget panel.Height\nget check.Visible\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");  // every nested control was accepted
    auto lines = r.Lines();
    auto heights = Starting(lines, "panel.Height = ");
    // Three reads must be present before they are indexed below.
    ASSERT_EQ(heights.size(), 3u) << r.out;
    EXPECT_EQ(heights[0], "panel.Height = 475");
    // The bounds leave 50 units of play: the open panel must come within 50 of its designed 1725,
    // and the closed one within 50 of the 475 it started with.
    EXPECT_GE(ValueOf({heights[1]}, "panel.Height"), 1675);
    EXPECT_LT(ValueOf({heights[2]}, "panel.Height"), 525);
    // Hidden while closed, shown once open, hidden again after closing.
    for (const char* name : {"note", "check", "inner"}) {
        auto shown = Starting(lines, std::string(name) + ".Visible = ");
        // note and inner are read twice but check three times, hence at least two rather than
        // exactly two.
        ASSERT_GE(shown.size(), 2u) << name;
        EXPECT_THAT(shown[0], HasSubstr("False")) << name;
        EXPECT_THAT(shown[1], HasSubstr("True")) << name;
    }
    // The last of the three reads of check comes after the second click, when the panel is closed
    // again.
    EXPECT_THAT(Starting(lines, "check.Visible = ").back(), HasSubstr("False"));
    auto clicks = Starting(lines, "event panel.ButtonClick[1]");
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_FALSE(Starting(lines, "event panel.PanelResize[10]").empty());
}

// The panel loads closed with its children hidden, so the script opens it and waits before it
// clicks optB and note.
TEST_F(HostContainers, IntrinsicControlsInsideThePanelGroupAndTakeClicks) {
    Result r = RunOnPanel(
        "click panel 20 10\nwait 3000\nclick optB 5 5\nget optA.Value\nget optB.Value\n"
        "get optOutside.Value\nclick note 3 3\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto lines = r.Lines();
    // The panel's option buttons are one group; the form's own is another.
    EXPECT_THAT(lines, Contains("optA.Value = False"));
    // Clicking optB clears optA, its neighbour in the panel, yet leaves optOutside set. A single
    // group for the whole form would have cleared both.
    EXPECT_THAT(lines, Contains("optB.Value = True"));
    EXPECT_THAT(lines, Contains("optOutside.Value = True"));
    EXPECT_THAT(lines, Contains("event optB.Click[-600]()"));
    // The label has no window: the panel routes the click to it.
    EXPECT_THAT(lines, Contains("event note.Click[-600]()"));
}

// Checks that a save writes the panel's children as blocks nested within it rather than as
// controls of the form.
TEST_F(HostContainers, SavingKeepsTheNestedBlocks) {
    std::string form = Write("panel.frm", kPanelForm);
    Result saved = Host({"save", form});
    ASSERT_EQ(saved.status, 0) << saved.err;
    const std::string& text = saved.out;
    size_t panel = text.find("Begin Vellacord.ucSlidePanel panel");
    ASSERT_NE(panel, std::string::npos) << text;
    // The six leading spaces are part of the check: a child written directly under the form would
    // be indented by only three and would not match. Searching from the panel's own Begin line
    // also rules out blocks written ahead of it.
    for (const char* inner :
         {"      Begin VB.Label note", "      Begin VB.CheckBox check",
          "      Begin VB.OptionButton optB", "      Begin Vellacord.riDadude inner"})
        EXPECT_THAT(text.substr(panel), HasSubstr(inner));
    EXPECT_THAT(text, HasSubstr("   Begin VB.OptionButton optOutside"));
}

}  // namespace
}  // namespace host_test
