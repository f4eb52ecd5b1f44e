// The command line: manual pages, exit statuses, registration and the type library listing.
#include <gmock/gmock.h>

#include "tests/apps/host/host_runner.h"

namespace host_test {
namespace {

using ::testing::HasSubstr;

// Each test starts from the empty directory made by HostTest::SetUp and runs the host as a child
// process through Host or Script. What is checked is what a user would see: the exit status,
// standard output, standard error, and the text of the registry file that the runs share.
class HostCommands : public HostTest {};

TEST_F(HostCommands, EveryCommandHasAManualPage) {
    for (const char* command :
         {"render", "run", "show", "save", "register", "unregister", "typelib"}) {
        Result r = Host({command, "--help"});
        EXPECT_EQ(r.status, 0) << command;
        EXPECT_THAT(r.out, HasSubstr(std::string("NAME\n    vellacord-host ") + command))
            << command;
        EXPECT_THAT(r.out, HasSubstr("SYNOPSIS")) << command;
        EXPECT_THAT(r.out, HasSubstr("EXIT STATUS")) << command;
    }
    Result overview = Host({"--help"});
    EXPECT_EQ(overview.status, 0);
    EXPECT_THAT(overview.out, HasSubstr("vellacord-host render FORM"));
}

TEST_F(HostCommands, ExitStatuses) {
    Write("good.txt", "new Label l1\nget l1.Caption\n");
    Write("bad.txt", "new Label l1\nfrobnicate l1\nget l1.Caption\n");
    // An empty err is a substring of anything, so the first case checks only its status.
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {{"run", "-", "--script", Path("good.txt")}, 0, ""},
        {{"run", "-", "--script", Path("bad.txt")}, 1, "bad.txt:2: unknown command frobnicate"},
        {{"run", Path("missing.frm"), "--script", Path("good.txt")}, 2, "cannot read"},
        {{"render", Path("missing.frm")}, 2, "cannot read"},
        {{"save", Path("missing.frm")}, 2, "cannot read"},
        {{"frobnicate"}, 1, "unknown command"},
        {{"render"}, 1, "which FORM?"},
        {{"run", "-"}, 1, "--script FILE is missing"},
        {{"register", Path("nothing.ocx")}, 2, "nothing.ocx"},
        {{"typelib", Path("nothing.ocx")}, 2, "nothing.ocx"},
    };
    for (const Case& c : cases) {
        Result r = Host(c.args);
        EXPECT_EQ(r.status, c.status)
            << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "") << "\n"
            << r.err;
        EXPECT_THAT(r.err, HasSubstr(c.err)) << c.args[0];
    }
}

TEST_F(HostCommands, BadScriptLineStopsTheScript) {
    Result r = Script("new Label l1\nset l1.Caption \"unterminated\nget l1.Caption\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.err, HasSubstr("stdin:2: unterminated string"));
    EXPECT_THAT(r.out, ::testing::Not(HasSubstr("l1.Caption =")));
}

TEST_F(HostCommands, RegisterAndUnregisterTheServer) {
    Result r = Host({"register"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("vellacord.ocx"));
    // This proves that registering wrote the entry; without it the negative check after unregister
    // would pass on an empty registry.
    EXPECT_THAT(RegistryText(), HasSubstr("Vellacord.riDadude"));
    r = Host({"unregister"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(RegistryText(), ::testing::Not(HasSubstr("Vellacord.riDadude")));
}

TEST_F(HostCommands, RunRegistersTheServerWhenTheRegistryDoesNotKnowIt) {
    // A registry file that does not exist reads as empty text. If it already held the server, the
    // checks below would not show that run did the registering.
    ASSERT_THAT(RegistryText(), ::testing::IsEmpty());
    Result r = Script("objects\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(RegistryText(), HasSubstr("InprocServer32"));
    EXPECT_THAT(RegistryText(), HasSubstr("vellacord.ocx"));
}

TEST_F(HostCommands, TypeLibraryListsTheLibrary) {
    Result r = Host({"typelib"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("Vellacord"));
    EXPECT_THAT(r.out, HasSubstr("riDadude"));
}

}  // namespace
}  // namespace host_test
