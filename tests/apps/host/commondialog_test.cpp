// The host's side of the common dialogs: answers, unanswered dialogs, the printers, the live
// blocks and the help key text, driven through QzCommonDialog.
#include <gmock/gmock.h>

#include <cstdlib>

#include "tests/apps/host/host_runner.h"

namespace host_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Fixture whose printer list comes from an environment variable, so the tests do not depend on the
// printers of the machine they run on.
class HostDialogs : public HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        // Entries are separated by semicolons and read name|driver|port: the first gives printer
        // "Laser", driver "winspool", port "LPT1:". The order matters, because the tests expect
        // Laser to be the current printer before any dialog runs.
        setenv("VELLACORD_PRINTERS", "Laser|winspool|LPT1:;Plotter|winspool|COM1:", 1);
    }
    void TearDown() override {
        unsetenv("VELLACORD_PRINTERS");
        HostTest::TearDown();
    }
};

// An answer serves one dialog. The empty answer leaves Color at 255, the next picks 65280 and
// stores 255 as custom2, and the third picks custom2, which brings back 255.
TEST_F(HostDialogs, AnswersDriveTheDialogsAndUnansweredOnesAreReported) {
    Result r = Script(R"(new QzCommonDialog cd
set cd.flags 1
set cd.Color 255
answer dialog
call cd.ShowColor
get cd.Color
answer dialog color=65280 custom2=255
call cd.ShowColor
answer dialog color=custom2
call cd.ShowColor
get cd.Color
call cd.ShowColor
answer dialog font=Arial
call cd.ShowColor
get cd.Color
)");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(Starting(r.Lines(), "cd.Color"),
                ElementsAre("cd.Color = 255", "cd.Color = 255", "cd.Color = 255"));
    // Two calls go unanswered: the one with no answer queued, and the one whose only answer names
    // a font, which a color dialog cannot use. Neither changes Color.
    EXPECT_THAT(Starting(r.Lines(), "unanswered"),
                ElementsAre("unanswered dialog \"Color\"", "unanswered dialog \"Color\""));
}

TEST_F(HostDialogs, PrintersTheCurrentOneAndItsSettings) {
    Result r = Script(R"(new QzCommonDialog cd
printers
objects
set cd.Min 1
set cd.Max 9
set cd.PrinterDefault True
answer dialog printer=plotter copies=3 from=2 to=5 orientation=2
call cd.ShowPrinter
printers
objects
)");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(Starting(r.Lines(), "printer "),
                ElementsAre("printer \"Laser\" driver=\"winspool\" port=\"LPT1:\"",
                            "printer \"Plotter\" driver=\"winspool\" port=\"COM1:\"",
                            "printer \"Laser\" driver=\"winspool\" port=\"LPT1:\"",
                            "printer \"Plotter\" driver=\"winspool\" port=\"COM1:\""));
    // The answer's "plotter" finds "Plotter" whatever the case. Copies and orientation follow the
    // answer, while settings it does not mention, such as duplex and papersize, keep their values.
    EXPECT_THAT(Starting(r.Lines(), "current"),
                ElementsAre("current \"Laser\" copies=1 duplex=1 orientation=1 papersize=1 "
                            "quality=-4 color=2 bin=7",
                            "current \"Plotter\" copies=3 duplex=1 orientation=2 papersize=1 "
                            "quality=-4 color=2 bin=7"));
    auto objects = Starting(r.Lines(), "objects");
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_THAT(objects[0], HasSubstr(" blocks="));
    // The two lines are compared as whole text, so a block still held after ShowPrinter would
    // change the count behind "blocks=" and fail here.
    EXPECT_EQ(objects[0], objects[1]) << "the dialog gave back every block";
}

TEST_F(HostDialogs, ShellShowsTheKeyTextOfHelpKeyCommands) {
    Result r = Script(R"(new QzCommonDialog cd
set cd.HelpFile "app.hlp"
set cd.HelpContext 7
set cd.HelpCommand 1
call cd.ShowHelp
set cd.HelpCommand 257
set cd.HelpKey "k ""quoted"""
call cd.ShowHelp
shell
)");
    ASSERT_EQ(r.status, 0) << r.err;
    auto help = Starting(r.Lines(), "help");
    ASSERT_EQ(help.size(), 2u);
    EXPECT_EQ(help[0], "help file=\"app.hlp\" parameters=\"1 7\"");
    // The script's doubled quotes stand for single ones inside the key, and the printed line
    // doubles them again. Command 1 passes the context number instead, giving "1 7".
    EXPECT_THAT(help[1], HasSubstr(" key=\"k \"\"quoted\"\"\""));
}

}  // namespace
}  // namespace host_test
