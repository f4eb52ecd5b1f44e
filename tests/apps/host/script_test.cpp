// The script language against library controls activated through the registry: results,
// events with their dispatch ids, PropertyChanged, errors, input, access keys, save and reload.
#include <gmock/gmock.h>

#include "tests/apps/host/host_runner.h"

namespace host_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Each Script call is a new host process with its own form, so no control, clock or prepared
// answer carries over from one script to the next; within a test the registry does.
class HostScripts : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        RegisterProbe();
    }
};

TEST_F(HostScripts, NewControlTakesItsNameAsCaption) {
    Result r =
        Script("new VellacordTest.HostProbe p1\nget p1.Caption\nget p1.Left\nget p1.Width\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // The caption comes from the probe's InitProperties and the width from its designed extent;
    // 120 is where the host puts a control that is given no position.
    EXPECT_THAT(r.Lines(), ElementsAre("p1.Caption = \"p1\"", "p1.Left = 120", "p1.Width = 1200"));
}

TEST_F(HostScripts, ClickPrintsMouseDownMouseUpClickInOrder) {
    Result r = Script("new VellacordTest.HostProbe p1\nclick p1 10 10\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // The arguments are button, shift, x and y. The position comes back as sent because the
    // probe's scale is in pixels.
    EXPECT_THAT(Starting(r.Lines(), "event "),
                ElementsAre("event p1.MouseDown[1](1, 0, 10, 10)",
                            "event p1.MouseUp[2](1, 0, 10, 10)", "event p1.Click[3]()"));
}

TEST_F(HostScripts, ValuesCallsAndErrors) {
    Result r = Script(
        "new VellacordTest.HostProbe p1\n"
        "set p1.Value 5\n"
        "call p1.Add 3\n"
        "set p1.Colour &H8000000F&\n"
        "get p1.Colour\n"
        "set p1.Caption \"say \"\"hi\"\"\"\n"
        "get p1.Caption\n"
        "get p1.Nonsense\n"
        "set p1.Value \"abc\"\n"
        "get nobody.Caption\n"
        "dispid p1 Value\n"
        "get p1.Visible\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // "abc" fails before SetValue runs, so it prints an error and no "changed" line. Visible is no
    // member of the probe: the host adds it to each control. The doubled quotes are the script's
    // way to write one, in input and output alike.
    EXPECT_THAT(
        r.Lines(),
        ElementsAre(
            "changed p1.Value", "event p1.Changed[4](5)", "p1.Add = 8", "p1.Colour = -2147483633",
            "changed p1.Caption", "p1.Caption = \"say \"\"hi\"\"\"",
            "error p1.Nonsense 438 \"Object doesn't support this property or method\"",
            "error p1.Value 13 \"Type mismatch\"", "error nobody.Caption 424 \"Object required\"",
            "p1.Value dispid = 1745027073", "p1.Visible = True"));
}

TEST_F(HostScripts, PixelShowsTheControlsBackColour) {
    // The probe starts at pixel 10, so (2, 2) of the control and (2, 2) of Form1 are different
    // places on the screen, and the form's own is not covered.
    Result r = Script(
        "new VellacordTest.HostProbe p1 150 150\n"
        "pixel p1 2 2\n"
        "surface p1 2 2\n"
        "set p1.Colour &H00FF00&\n"
        "pixel p1 2 2\n"
        "pixel Form1 2 2\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.Lines(), ElementsAre("p1(2,2) = #FF0000", "p1(2,2) = #FF0000",
                                       "p1(2,2) = #00FF00", "Form1(2,2) = #D4D0C8"));
}

TEST_F(HostScripts, SaveThenReloadSavesTheSame) {
    Result r = Script(
        "new VellacordTest.HostProbe p1\n"
        "set p1.Value 42\n"
        "set p1.Colour 255\n"
        "setref p1.Font font \"Arial\" 12 bold italic\n"
        "save p1\n"
        "reload p1\n"
        "save p1\n"
        "get p1.Value\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // Lines() returns a new vector each time, so one copy is kept for the iterators below to point
    // into.
    auto lines = r.Lines();
    auto begin = std::find(lines.begin(), lines.end(), "begin p1");
    ASSERT_NE(begin, lines.end());
    // Each search starts where the last one stopped: this finds the end of the first block, and
    // the next "begin p1" is then the one saved after the reload.
    auto end = std::find(begin, lines.end(), "end");
    ASSERT_NE(end, lines.end());
    std::vector<std::string> first(begin, end + 1);
    auto again = std::find(end, lines.end(), "begin p1");
    ASSERT_NE(again, lines.end());
    std::vector<std::string> second(again, again + static_cast<long>(first.size()));
    EXPECT_EQ(first, second);
    EXPECT_THAT(first, ::testing::Contains("Value = 42"));
    EXPECT_THAT(first, ::testing::Contains(HasSubstr(
                           "Font = (Font) Name=\"Arial\" Size=12 Weight=700 Italic=True")));
    // 255 is the probe's default colour, so it is left out even though the script set it.
    EXPECT_THAT(first, ::testing::Not(::testing::Contains(HasSubstr("Colour"))));  // the default
    // The value after the reload, so it was read back from what was saved.
    EXPECT_EQ(lines.back(), "p1.Value = 42");
}

TEST_F(HostScripts, EnterAndEscGoToTheDefaultAndCancelControls) {
    // At 480 twips high and 600 apart the three do not overlap. The keys go to `other`, which is
    // neither default nor cancel: 13 is Enter, 27 is Esc, and 65, the letter A, must reach nobody
    // as an access key.
    Result r = Script(
        "new VellacordTest.HostProbe ok 120 120\n"
        "new VellacordTest.HostProbe cancel 120 720\n"
        "new VellacordTest.HostProbe other 120 1320\n"
        "set ok.Default True\n"
        "set cancel.Cancel True\n"
        "key down other 13\n"
        "key down other 27\n"
        "key down other 65\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(Starting(r.Lines(), "event "),
                ElementsAre("event ok.AccessKey[5](13)", "event cancel.AccessKey[5](27)"));
}

TEST_F(HostScripts, ModalLoopRunsTheNextCommandsInsideItself) {
    // WaitForClick does not return until the fourth command has clicked the control, so its loop
    // has to run the commands after it. That is why its result is printed after the click events,
    // and only then does p1.Value follow.
    Result r = Script(
        "new VellacordTest.HostProbe p1\n"
        "call p1.WaitForClick\n"
        "get p1.Caption\n"
        "click p1 5 5\n"
        "get p1.Value\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.Lines(), ElementsAre("p1.Caption = \"p1\"", "event p1.MouseDown[1](1, 0, 5, 5)",
                                       "event p1.MouseUp[2](1, 0, 5, 5)", "event p1.Click[3]()",
                                       "p1.WaitForClick = 1", "p1.Value = 0"));
}

TEST_F(HostScripts, ScriptEndingInsideModalUiFails) {
    // Nothing is left to click the control, so the loop ends unfinished: the call still returns,
    // with 0, and the host reports status 1.
    Result r = Script("new VellacordTest.HostProbe p1\ncall p1.WaitForClick\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.err, HasSubstr("ended inside modal UI"));
    EXPECT_THAT(r.out, HasSubstr("p1.WaitForClick = 0"));
}

TEST_F(HostScripts, ModalFormStillOpenAtTheEndIsUnloaded) {
    Result r = Script("new VellacordTest.HostProbe p1\ncall p1.ShowDialog\nget p1.Caption\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.err, HasSubstr("ended inside modal UI"));
    // The `get` ran while the form was open. The 2 is ShowDialog's answer for a form that is no
    // longer loaded.
    EXPECT_THAT(r.Lines(), ElementsAre("p1.Caption = \"p1\"", "p1.ShowDialog = 2"));
}

TEST_F(HostScripts, MessageBoxesTakePreparedAnswers) {
    // One answer serves one box. The second box finds none, so it is reported, before the call's
    // result, and gets 7, which is No.
    Result r = Script(
        "new VellacordTest.HostProbe p1\n"
        "answer msgbox 6\n"
        "call p1.Ask \"Sure?\"\n"
        "call p1.Ask \"Again?\"\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.Lines(), ElementsAre("p1.Ask = 6", "unanswered msgbox \"Probe\"", "p1.Ask = 7"));
}

TEST_F(HostScripts, ShellRequestsArePrintedAndCleared) {
    Result r = Script(
        "new VellacordTest.HostProbe p1\n"
        "call p1.Open \"https://vellacord.example/\"\n"
        "shell\n"
        "shell\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // One line is the result of Open and one the request. The second `shell` prints nothing, as
    // the first emptied the list.
    ASSERT_EQ(r.Lines().size(), 2u) << r.out;
    EXPECT_THAT(r.Lines()[1], HasSubstr("shell verb=\"open\" file=\"https://vellacord.example/\""));
}

TEST_F(HostScripts, UserModeAndAmbientChanges) {
    // The mode counts when a control is made: d1 is created in design mode and keeps UserMode
    // False after `run`. For r1 the event already carries the new value.
    Result r = Script(
        "design\n"
        "new VellacordTest.HostProbe d1\n"
        "run\n"
        "new VellacordTest.HostProbe r1\n"
        "ambient d1 BackColor &HFF&\n"
        "ambient r1 UserMode False\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.Lines(), ElementsAre("event d1.AmbientChanged[6](\"BackColor\", False)",
                                       "event r1.AmbientChanged[6](\"UserMode\", False)"));
}

TEST_F(HostScripts, ControlsInvisibleAtRunTimeAreHiddenInRunModeOnly) {
    // The second control is 50 pixels below the first, clear of it, so each pixel belongs to one
    // control.
    Result r = Script(
        "new VellacordTest.HiddenProbe shown 150 150\n"
        "pixel shown 2 2\n"
        "design\n"
        "new VellacordTest.HiddenProbe designed 150 900\n"
        "pixel designed 2 2\n"
        "get shown.Visible\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // In run mode the form's colour is seen where the control would be. Its Visible still says
    // True, as the hiding comes from the class's registration and not from that property.
    EXPECT_THAT(r.Lines(), ElementsAre("shown(2,2) = #D4D0C8", "designed(2,2) = #FF0000",
                                       "shown.Visible = True"));
}

TEST_F(HostScripts, DestroyedControlIsGone) {
    // Destroying frees the name: the second `new` would otherwise fail with "the name p1 is
    // taken". What `objects` prints is not checked, only the two lines before it.
    Result r = Script(
        "new VellacordTest.HostProbe p1\n"
        "destroy p1\n"
        "get p1.Caption\n"
        "new VellacordTest.HostProbe p1\n"
        "get p1.Caption\n"
        "objects\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.Lines()[0], "error p1.Caption 424 \"Object required\"");
    EXPECT_EQ(r.Lines()[1], "p1.Caption = \"p1\"");
}

TEST_F(HostScripts, UnknownClassIsReportedAndTheScriptGoesOn) {
    Result r =
        Script("new Vellacord.NoSuchThing x\nnew VellacordTest.HostProbe p1\nget p1.Caption\n");
    // A class that cannot be created is an error in the output, not a failure of the script.
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.Lines().size(), 2u);
    EXPECT_THAT(r.Lines()[0], HasSubstr("error x.new 429"));
    EXPECT_EQ(r.Lines()[1], "p1.Caption = \"p1\"");
}

TEST_F(HostScripts, WaitMovesTheClockOnly) {
    Result r = Script(
        "new Timer t1\n"
        "set t1.Interval 100\n"
        "set t1.Enabled True\n"
        "wait 350\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // The timer is due at 100, 200 and 300; the fourth time would be 400, past the wait of 350.
    EXPECT_EQ(Starting(r.Lines(), "event t1.Timer").size(), 3u) << r.out;
}

// The library's own button, from the server.
TEST_F(HostScripts, RiDadudeCaptionAndClick) {
    Result r = Script("new riDadude b1\nget b1.Caption\nclick b1 10 10\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // Checked before the events, so a server that did not load fails here with the whole output
    // and not as missing events.
    ASSERT_THAT(Starting(r.Lines(), "error b1.new"), ::testing::IsEmpty()) << r.out;
    auto lines = r.Lines();
    EXPECT_THAT(lines, ::testing::Contains("b1.Caption = \"b1\""));
    std::vector<std::string> events;
    // Drops the mouse moves that a click may bring along and cuts each line at its arguments,
    // which leaves the name and dispatch id. The library's ids are not the probe's: Click is 1
    // here and 3 there.
    for (const auto& line : Starting(lines, "event b1."))
        if (line.find(".MouseMove[") == std::string::npos)
            events.push_back(line.substr(0, line.find('(')));
    EXPECT_THAT(events,
                ElementsAre("event b1.MouseDown[4]", "event b1.MouseUp[5]", "event b1.Click[1]"));
}

}  // namespace
}  // namespace host_test
