// Shell requests: recorded, answered with the host's result, launched only when enabled.
#include "host/platform/shell/shell.h"

#include <gtest/gtest.h>

namespace {

// Exercises the shell module's request log: ShellExecuteA, WinHelpA and Record each add an entry,
// and TakeRequests hands the entries over and leaves the log empty. The result to return, the log
// and the launching switch are module-wide state, so the fixture resets them before and after each
// test.
class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override { shell::ResetForTests(); }
    void TearDown() override { shell::ResetForTests(); }
};

TEST_F(ShellTest, EveryCallIsRecordedWithTheHostsResult) {
    EXPECT_EQ(ShellExecuteA(7, "open", "https://example.org/a b", "-x", "/tmp", 1), 42u);
    shell::SetResult(2);
    // The null verb must come out of the log as an empty string, which the check on requests[1]
    // relies on.
    EXPECT_EQ(ShellExecuteA(0, nullptr, "doc.txt", nullptr, nullptr, 5), 2u);
    EXPECT_EQ(WinHelpA(9, "app.hlp", HELP_CONTEXT, 120), TRUE);
    shell::Record({"hyperlink", 3, "open", "mailto:x@y", "", "", 1});

    auto requests = shell::TakeRequests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].kind, "shell");
    EXPECT_EQ(requests[0].hwnd, 7u);
    EXPECT_EQ(requests[0].verb, "open");
    EXPECT_EQ(requests[0].file, "https://example.org/a b");
    EXPECT_EQ(requests[0].parameters, "-x");
    EXPECT_EQ(requests[0].directory, "/tmp");
    EXPECT_EQ(requests[0].show, 1);
    EXPECT_EQ(requests[1].verb, "");
    EXPECT_EQ(requests[2].kind, "help");
    EXPECT_EQ(requests[2].file, "app.hlp");
    EXPECT_EQ(requests[2].helpCommand, HELP_CONTEXT);
    EXPECT_EQ(requests[2].helpData, 120u);
    EXPECT_EQ(requests[3].kind, "hyperlink");
    EXPECT_TRUE(shell::TakeRequests().empty());
}

TEST_F(ShellTest, TargetsThatLookLikeOptionsAreNeverLaunched) {
    EXPECT_FALSE(shell::LaunchingEnabled());
    EXPECT_FALSE(shell::Launch("--help"));
    EXPECT_FALSE(shell::Launch(""));
    shell::EnableLaunching(true);
    // Launching is on by now, so the refusal comes from the leading dash and not from the switch.
    EXPECT_EQ(ShellExecuteA(0, "open", "-rf", nullptr, nullptr, 1),
              static_cast<HINSTANCE>(SE_ERR_FNF));
    EXPECT_EQ(shell::TakeRequests().size(), 1u) << "still recorded";
}

}  // namespace
