// The sample worker entry:loop started by tzThread: its turns on the virtual clock, suspension
// and resumption, the exit request through its cell, the threads command and the waits that make
// a script print the same on every run.
#include <gmock/gmock.h>

#include "tests/apps/host/host_runner.h"

namespace host_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class HostWorkers : public HostTest {};

// The thread id as ThreadID(0) printed it.
std::string IdOf(const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        const std::string prefix = "t1.ThreadID(0) = ";
        if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
    }
    return "?";
}

TEST_F(HostWorkers, ALoopWorkerTurnsIsHeldResumesAndEndsOnItsExitRequest) {
    const std::string script =
        "new tzThread t1 120 120 3000 3000\n"
        "call t1.CreateNewThread 0 entry:loop 0 False\n"
        "wait 300\n"
        "get t1.ThreadID(0)\n"
        "threads\n"
        "call t1.CreateNewThread 0 entry:loop\n"
        "set t1.ThreadEnabled(0) True\n"
        "wait 300\n"
        "threads\n"
        "get t1.ThreadEnabled(0)\n"
        "set t1.ThreadEnabled(0) False\n"
        "set t1.ThreadEnabled(0) False\n"
        "wait 100\n"
        "threads\n"
        "set t1.ThreadEnabled(0) True\n"
        "threads\n"
        "set t1.ThreadEnabled(0) True\n"
        "threads\n"
        "set t1.SetExitThread(0) True\n"
        "wait 100\n"
        "threads\n"
        "set t1.Priority(0) 2\n"
        "get t1.Priority(0)\n"
        "destroy t1\n"
        "threads\n";
    Result r = Script(script);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = r.Lines();
    const std::string t = "thread " + IdOf(lines) + " loop ";
    EXPECT_THAT(lines,
                ElementsAre("event t1.InitProperties[1]()", "t1.ThreadID(0) = " + IdOf(lines),
                            t + "turns=0 suspend=1 held", "threads open=1",
                            "t1.CreateNewThread = False", t + "turns=3 suspend=0 waiting",
                            "threads open=1", "t1.ThreadEnabled(0) = True",
                            t + "turns=3 suspend=2 held", "threads open=1",
                            t + "turns=3 suspend=1 held", "threads open=1",
                            t + "turns=4 suspend=0 waiting", "threads open=1",
                            t + "turns=4 suspend=0 ended=4", "threads open=1",
                            "t1.Priority(0) = 2", t + "turns=4 suspend=0 ended=4",
                            "threads open=0"));
    // The same on every run.
    for (int run = 0; run < 3; ++run) EXPECT_EQ(Script(script).out, r.out) << run;
}

TEST_F(HostWorkers, ARunEndsNormallyWithWorkersWaitingOrHeld) {
    Result r = Script(
        "new tzThread t1\n"
        "call t1.CreateNewThread 0 entry:loop\n"
        "call t1.CreateNewThread 1 entry:loop 0 False\n"
        "wait 250\n"
        "threads\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto threads = Starting(r.Lines(), "thread ");
    ASSERT_EQ(threads.size(), 2u);
    EXPECT_THAT(threads[0], HasSubstr(" loop turns=2 suspend=0 waiting"));
    EXPECT_THAT(threads[1], HasSubstr(" loop turns=0 suspend=1 held"));
    EXPECT_THAT(r.Lines().back(), "threads open=2");
}

TEST_F(HostWorkers, AnUnknownWorkerIsALineNotUnderstood) {
    Result r = Script("new tzThread t1\ncall t1.CreateNewThread 0 entry:nothing\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.err, HasSubstr(":2:"));
    EXPECT_THAT(r.err, HasSubstr("nothing"));
}

TEST_F(HostWorkers, TheHelpNamesTheSampleWorkersAndTheThreadsCommand) {
    Result r = Host({"run", "--help"});
    EXPECT_THAT(r.out, HasSubstr("entry:loop"));
    EXPECT_THAT(r.out, HasSubstr("threads open=N"));
}

}  // namespace
}  // namespace host_test
