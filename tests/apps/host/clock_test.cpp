// The host's fixed clock: the script command clock and render's --clock set the moment the
// runtime's Now gives, wait moves it on, timers keep their schedule, and a date that does not
// exist is refused.
#include <gmock/gmock.h>

#include "tests/apps/host/host_runner.h"

namespace host_test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

class HostClock : public HostTest {};

TEST_F(HostClock, TheClockCommandFixesNowAndWaitMovesItOn) {
    Result r = Script(
        "clock 2026-12-21 14:05:08\n"
        "new tzDateNTime d1\n"
        "set d1.Style 1\n"
        "wait 1000\n"
        "get d1.Caption\n"
        "wait 2000\n"
        "get d1.Caption\n"
        "clock 1999-02-28 23:59:59\n"
        "set d1.Style 0\n"
        "wait 1000\n"
        "get d1.Caption\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto lines = r.Lines();
    EXPECT_THAT(lines, Contains("d1.Caption = \"02:05:09 PM\"")) << r.out;
    EXPECT_THAT(lines, Contains("d1.Caption = \"02:05:11 PM\"")) << r.out;
    EXPECT_THAT(lines, Contains("d1.Caption = \"01/03/1999\"")) << r.out;
}

TEST_F(HostClock, TimersKeepTheirScheduleWhenTheClockIsSet) {
    Result r = Script(
        "new Timer t1\n"
        "set t1.Interval 100\n"
        "set t1.Enabled True\n"
        "wait 150\n"
        "clock 2030-01-01 00:00:00\n"
        "wait 200\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Starting(r.Lines(), "event t1.Timer").size(), 3u) << r.out;
}

TEST_F(HostClock, ADateThatDoesNotExistIsALineNotUnderstood) {
    for (const char* line :
         {"clock 2026-02-29 10:00:00", "clock 2026-13-01 10:00:00", "clock 2026-12-21 24:00:00",
          "clock 2026-12-21", "clock 21/12/2026 10:00:00", "clock 2026-12-21 10:00:60",
          "clock 2026-12-21 10:00"}) {
        Result r = Script(std::string("new tzDateNTime d1\n") + line + "\n");
        EXPECT_EQ(r.status, 1) << line;
        EXPECT_THAT(r.err, HasSubstr(":2:")) << line;
    }
    Result leap = Script("clock 2028-02-29 10:00:00\n");
    EXPECT_EQ(leap.status, 0) << leap.err;
}

TEST_F(HostClock, RenderWithAClockDrawsTheSameDateOnEveryRun) {
    const std::string form = Write("clock.frm",
                                   "Begin Vellacord.tzDateNTime d1\n"
                                   "   Extender.Left = 120\n"
                                   "   Extender.Top = 120\n"
                                   "   Extender.Width = 2160\n"
                                   "   Extender.Height = 300\n"
                                   "   Style = 2\n"
                                   "End\n");
    const auto render = [&](const std::string& clock, const std::string& out) {
        Result r = Host({"render", form, "-o", Path(out), "--time", "1100", "--clock", clock});
        EXPECT_EQ(r.status, 0) << r.err;
        return ReadPng(Path(out));
    };
    auto first = render("2026-12-21 14:05:08", "a.png");
    auto second = render("2026-12-21 14:05:08", "b.png");
    auto other = render("2027-03-04 09:10:11", "c.png");
    ASSERT_TRUE(first && second && other);
    EXPECT_EQ(first->pixels, second->pixels);
    EXPECT_NE(first->pixels, other->pixels);
    Result bad = Host({"render", form, "-o", Path("d.png"), "--clock", "2026-12-21"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_THAT(bad.err, HasSubstr("--clock"));
}

TEST_F(HostClock, TheManualPagesNameTheClock) {
    EXPECT_THAT(Host({"render", "--help"}).out, HasSubstr("--clock"));
    EXPECT_THAT(Host({"run", "--help"}).out, HasSubstr("clock YYYY-MM-DD HH:MM:SS"));
}

}  // namespace
}  // namespace host_test
