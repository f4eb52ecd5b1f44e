// What a new user meets first: input without motion, the tab order, which server runs, form
// files as other tools write them (typos, Windows-1252, the classic designer), and the
// command line's own answers.
#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "tests/apps/host/host_runner.h"

namespace host_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// An environment variable for the scope; the host's child processes inherit it.
class ScopedEnv {
  public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may no longer be valid once the environment changes.
    ScopedEnv(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        ::setenv(name, value.c_str(), 1);
    }
    // A variable that was not set before is removed rather than set to an empty string, since
    // programs can tell the two apart.
    ~ScopedEnv() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; the callers here pass string
    // literals.
    const char* m_name;
    // Empty means that the variable was not set when the scope began.
    std::optional<std::string> m_old;
};

// Fixture for the tests of first contact with the host. It clears the server variable after each
// test and offers helpers for source files and event names.
class FirstUse : public HostTest {
  protected:
    // Clearing the variable here rather than at the end of the test that sets it means it is also
    // removed when an ASSERT leaves that test early.
    void TearDown() override {
        ::unsetenv("VELLACORD_OCX");
        HostTest::TearDown();
    }
    // Turns a path relative to the source tree into a full one, so the tests do not depend on the
    // directory they are started from.
    static std::string Source(const std::string& relative) {
        return std::string(VELLACORD_SOURCE_DIR) + "/" + relative;
    }
    // The events a script printed, by name only.
    static std::vector<std::string> EventNames(const Result& r) {
        std::vector<std::string> names;
        for (const std::string& line : Starting(r.Lines(), "event ")) {
            // The name lies between the first dot and the first bracket. In "event
            // optB.Click[-600]()" the dot is at 10 and the bracket at 16, so 5 characters from
            // position 11 give "Click".
            size_t dot = line.find('.'), bracket = line.find('[');
            names.push_back(line.substr(dot + 1, bracket - dot - 1));
        }
        return names;
    }
};

// A press and a release where the pointer already is send no move first.
TEST_F(FirstUse, APressWhereThePointerIsSendsNoMove) {
    // The press uses the coordinates of the preceding move, so the list holds one MouseMove for
    // three mouse commands. A second one before MouseDown would mean the host had repeated the
    // move.
    Result r = Script(
        "new tzSmartButton t1\nmouse move t1 20 100\nmouse down t1 20 100\n"
        "mouse up t1 20 100\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(EventNames(r),
                ElementsAre("MouseMove", "MouseOut", "MouseDown", "MouseUp", "MouseOut", "Click"));
    // A press elsewhere moves there once.
    r = Script("new tzSmartButton t1\nmouse move t1 20 100\nmouse down t1 30 100\n");
    // Here the press is at x 30 after a move to x 20, so a second MouseMove and MouseOut pair
    // precedes MouseDown.
    EXPECT_THAT(EventNames(r),
                ElementsAre("MouseMove", "MouseOut", "MouseMove", "MouseOut", "MouseDown"));
}

// The controls get 0, 1 and 2 in the order they are made. Giving c index 0 pushes a to 1 and b to
// 2, so the indexes stay unique and without gaps.
TEST_F(FirstUse, ControlsPlacedWithoutTabIndexFollowCreationOrder) {
    Result r = Script(
        "new riDadude a\nnew riDadude b\nnew riDadude c\n"
        "get a.TabIndex\nget b.TabIndex\nget c.TabIndex\nset c.TabIndex 0\n"
        "get a.TabIndex\nget b.TabIndex\nget c.TabIndex\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(Starting(r.Lines(), "a.TabIndex"), ElementsAre("a.TabIndex = 0", "a.TabIndex = 1"));
    EXPECT_THAT(Starting(r.Lines(), "b.TabIndex"), ElementsAre("b.TabIndex = 1", "b.TabIndex = 2"));
    EXPECT_THAT(Starting(r.Lines(), "c.TabIndex"), ElementsAre("c.TabIndex = 2", "c.TabIndex = 0"));
}

TEST_F(FirstUse, VellacordOcxIsTheServerOfItsRunAlone) {
    ::setenv("VELLACORD_OCX", "missing.ocx", 1);
    // A server path that does not exist must end the run with status 2 and name the file, instead
    // of falling back to another server.
    Result r = Host({"render", Source("examples/gallery.frm"), "-o", Path("g.png")});
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, HasSubstr("missing.ocx"));

    // The registry names the probe server for nothing of the library; a run with
    // $VELLACORD_OCX uses that server and leaves the registry file as it was.
    RegisterProbe();
    // Taken after RegisterProbe, so the comparison at the end covers only what the script run does
    // to the registry file.
    const std::string before = RegistryText();
    ::setenv("VELLACORD_OCX", VELLACORD_OCX_PATH, 1);
    r = Script("new riDadude b\nget b.Caption\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // A new control without a caption of its own shows its name.
    EXPECT_THAT(r.Lines(), ElementsAre("b.Caption = \"b\""));
    EXPECT_EQ(RegistryText(), before);
}

// Registers a copy of the server under another path, so that the registry and the host's own
// server disagree, then looks at the notice this produces.
TEST_F(FirstUse, AnotherRegisteredServerIsNamedOnce) {
    // A copy of the server, registered: the host uses it and says that it is not its own.
    std::string copy = Path("other.ocx");
    {
        // The inner block closes both streams before the host starts; otherwise the end of the
        // copy could still sit in a buffer when the host opens it.
        std::ifstream in(VELLACORD_OCX_PATH, std::ios::binary);
        std::ofstream(copy, std::ios::binary) << in.rdbuf();
    }
    // A relative name is taken from the current directory.
    Result r = Host({"register", "other.ocx"}, "", {"env", "-C", m_dir.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    // The command was given only "other.ocx", with env -C setting its directory, but the registry
    // must hold the full path. A relative one would stop working from any other directory.
    EXPECT_THAT(RegistryText(), HasSubstr(copy));
    r = Script("new riDadude b\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.err, HasSubstr("using " + copy + " registered in "));
    EXPECT_THAT(r.err, HasSubstr("run 'vellacord-host register' to use it"));
    // The first and last occurrence being at the same position means there is exactly one notice.
    // The check above has already established that there is one at all.
    EXPECT_EQ(r.err.find("using "), r.err.rfind("using "));
    // The typelib command resolves a relative name against the current directory too.
    r = Host({"typelib", "other.ocx"}, "", {"env", "-C", m_dir.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("riDadude"));
}

TEST_F(FirstUse, ATypoIsReportedAndOtherEncodingsLoad) {
    std::string form = Write("typo.frm",
                             "Begin VB.Form Main\n"
                             "   Begin Vellacord.riDadude b1\n"
                             "      Captoin = \"x\"\n"
                             "      Caption = \"Gr\xFC\xDF"
                             "e\"\n"  // Windows-1252
                             "      Nonsense = 1 'a comment\n"
                             "   End\n"
                             "End\n");
    Result r = Script("get b1.Caption\n", form);
    ASSERT_EQ(r.status, 0) << r.err;
    // The two Windows-1252 bytes FC and DF come out as the UTF-8 pairs C3 BC and C3 9F, so output
    // is UTF-8 whatever the file used.
    EXPECT_THAT(r.Lines(), ElementsAre("b1.Caption = \"Gr\xC3\xBC\xC3\x9F"
                                       "e\""));
    // Both messages are matched as one string, so they must be adjacent and in file order, with
    // nothing reported for the valid Caption between them.
    EXPECT_THAT(r.err, HasSubstr("/typo.frm:3: b1: property Captoin is not read by riDadude\n" +
                                 form + ":5: b1: property Nonsense is not read by riDadude\n"));
    // A byte-order mark, and the same caption in UTF-8: the same picture.
    std::string utf8 = Write("utf8.frm",
                             "\xEF\xBB\xBF"
                             "Begin VB.Form Main\n"
                             "   Begin Vellacord.riDadude b1\n"
                             "      Caption = \"Gr\xC3\xBC\xC3\x9F"
                             "e\"\n"
                             "   End\n"
                             "End\n");
    std::string ansi = Write("ansi.frm",
                             "Begin VB.Form Main\n"
                             "   Begin Vellacord.riDadude b1\n"
                             "      Caption = \"Gr\xFC\xDF"
                             "e\"\n"
                             "   End\n"
                             "End\n");
    // An empty error stream also shows that the byte-order mark is not taken for a line the host
    // fails to understand.
    ASSERT_EQ(Host({"render", utf8, "-o", Path("utf8.png")}).err, "");
    ASSERT_EQ(Host({"render", ansi, "-o", Path("ansi.png")}).err, "");
    auto a = ReadPng(Path("utf8.png")), b = ReadPng(Path("ansi.png"));
    // ReadPng can come back empty, so both results are checked before they are dereferenced.
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->pixels, b->pixels);
}

// Opening a directory can succeed on some systems and then read as empty, so the host must say
// what is wrong, both for the form and for the script.
TEST_F(FirstUse, ADirectoryIsNeitherAFormNorAScript) {
    Result r = Host({"render", Source("examples")});
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, HasSubstr("is a directory"));
    r = Host({"run", "-", "--script", Source("examples")});
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, HasSubstr("is a directory"));
}

// A form in the classic designer's layout: a VERSION line, CRLF line ends, trailing blanks after
// names, positions without the Extender prefix, -1 for True, comments after values, and attributes
// and code after the last End. The apostrophe in "it's here" lies inside quotes and must not start
// a comment.
constexpr const char* kClassicForm =
    "VERSION 5.00\r\n"
    "Begin VB.Form Form1 \r\n"
    "   Caption         =   \"Form1\"\r\n"
    "   ClientHeight    =   1800\r\n"
    "   ClientLeft      =   60\r\n"
    "   ClientTop       =   345\r\n"
    "   ClientWidth     =   4500\r\n"
    "   LinkTopic       =   \"Form1\"\r\n"
    "   MaxButton       =   0   'False\r\n"
    "   ScaleHeight     =   1800\r\n"
    "   ScaleWidth      =   4500\r\n"
    "   StartUpPosition =   3  'Windows Default\r\n"
    "   Begin VB.CommandButton Command1 \r\n"
    "      Caption         =   \"Go\"\r\n"
    "      Default         =   -1  'True\r\n"
    "      Height          =   375\r\n"
    "      Left            =   120\r\n"
    "      TabIndex        =   2\r\n"
    "      Top             =   1200\r\n"
    "      Width           =   1215\r\n"
    "   End\r\n"
    "   Begin VB.TextBox Text1 \r\n"
    "      Height          =   375\r\n"
    "      Left            =   120\r\n"
    "      TabIndex        =   1\r\n"
    "      Text            =   \"it's here\"\r\n"
    "      Top             =   600\r\n"
    "      Width           =   2000\r\n"
    "   End\r\n"
    "   Begin VB.Label Label1 \r\n"
    "      Alignment       =   1  'Right Justify\r\n"
    "      Caption         =   \"Right\"\r\n"
    "      BeginProperty Font {0BE35203-8F91-11CE-9DE3-00AA004BB851} \r\n"
    "         Name            =   \"MS Sans Serif\"\r\n"
    "         Size            =   8.25\r\n"
    "         Weight          =   400\r\n"
    "         Underline       =   0   'False\r\n"
    "      EndProperty\r\n"
    "      Height          =   255\r\n"
    "      Left            =   0\r\n"
    "      TabIndex        =   0\r\n"
    "      Top             =   0\r\n"
    "      Width           =   3000\r\n"
    "   End\r\n"
    "End\r\n"
    "Attribute VB_Name = \"Form1\"\r\n"
    "Attribute VB_GlobalNameSpace = False\r\n"
    "Private Sub Command1_Click()\r\n"
    "   MsgBox \"hi\"\r\n"
    "End Sub\r\n";

TEST_F(FirstUse, AClassicDesignerFormLoadsWithoutProblems) {
    std::string form = Write("classic.frm", kClassicForm);
    Result r = Script(
        "get Label1.Alignment\nget Text1.Text\nget Text1.TabIndex\nget Command1.Default\n"
        "get Command1.Left\n",
        form);
    ASSERT_EQ(r.status, 0) << r.err;
    // Nothing may be reported, not even for properties such as LinkTopic or for the code after the
    // form.
    EXPECT_EQ(r.err, "");
    EXPECT_THAT(Starting(r.Lines(), "Label1.Alignment"), ElementsAre("Label1.Alignment = 1"));
    EXPECT_THAT(Starting(r.Lines(), "Text1.Text"), ElementsAre("Text1.Text = \"it's here\""));
    EXPECT_THAT(Starting(r.Lines(), "Text1.TabIndex"), ElementsAre("Text1.TabIndex = 1"));
    // The file holds -1 with a comment behind it, which reads back as the Boolean True.
    EXPECT_THAT(Starting(r.Lines(), "Command1.Default"), ElementsAre("Command1.Default = True"));
    EXPECT_THAT(Starting(r.Lines(), "Command1.Left"), ElementsAre("Command1.Left = 120"));
    // The text stands at the right of the label, 200 x 17 pixels at the form's corner.
    ASSERT_EQ(Host({"render", form, "-o", Path("classic.png")}).status, 0);
    auto image = ReadPng(Path("classic.png"));
    ASSERT_TRUE(image);
    // The corner pixel serves as the background color, which works because right-aligned text
    // leaves the left edge free.
    const uint32_t back = image->At(0, 0);
    // Starts just past the last column, so a label with no text drawn leaves it at 200 and fails
    // the upper bound below. Left-aligned text would start near 0 and fail the lower one.
    int leftmost = 200;
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 200; ++x)
            if (image->At(x, y) != back) leftmost = std::min(leftmost, x);
    EXPECT_GT(leftmost, 100);
    EXPECT_LT(leftmost, 200);
    // Saving writes this host's format and keeps the form's values it has no use for.
    Result saved = Host({"save", form});
    ASSERT_EQ(saved.status, 0) << saved.err;
    // StartUpPosition keeps its value but loses the designer's padding and comment.
    EXPECT_THAT(saved.out, HasSubstr("   StartUpPosition = 3\n"));
    // The plain Left of the classic file is written back under the Extender prefix.
    EXPECT_THAT(saved.out, HasSubstr("      Extender.Left = 120\n"));
    EXPECT_THAT(saved.out, Not(HasSubstr("Attribute")));
}

// Takes the form straight from the README, so a change there that no longer loads fails this test.
TEST_F(FirstUse, TheReadmesFormExampleLoadsAsItStands) {
    std::ifstream in(Source("apps/vellacord-host/README.md"));
    std::stringstream text;
    text << in.rdbuf();
    std::string readme = text.str();
    // The block is recognised by its fence followed by a line that starts with "' A comment";
    // changing that first line in the README makes the search fail.
    size_t begin = readme.find("```\n' A comment");
    ASSERT_NE(begin, std::string::npos);
    // Skips the three backticks and the line break, so the form text starts at its comment line.
    // The search for the closing fence then starts behind the opening one and cannot find it
    // again.
    begin += 4;
    size_t end = readme.find("```", begin);
    std::string form = Write("readme.frm", readme.substr(begin, end - begin));
    Result r = Script("get btnOk.Caption\n", form);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_THAT(r.Lines(), ElementsAre("btnOk.Caption = \"OK\""));
}

TEST_F(FirstUse, VersionHelpAndNoDisplay) {
    Result r = Host({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "vellacord-host 1.1\n");
    r = Host({"--help"});
    EXPECT_EQ(r.status, 0);
    // Each option is looked up with its argument, so renaming either one in the help text shows up
    // here.
    for (const char* option : {"--time MS", "--design", "--screen WxH", "--script FILE",
                               "--screenshot FILE.png", "--after MS", "-o FILE "})
        EXPECT_THAT(r.out, HasSubstr(option));
    for (const char* status :
         {"0 written; 1 usage error", "0 the script ran to its end", "0 the window was closed",
          "0 registered", "0 unregistered", "0 listed"})
        EXPECT_THAT(r.out, HasSubstr(status));
    // A display that names no server is no display. SDL's attempt leaves libdbus allocations
    // behind, which the sanitizer build's leak check would count against the host.
    ScopedEnv display("DISPLAY", ":87");
    const char* asan = std::getenv("ASAN_OPTIONS");
    // The existing options are kept and the new one is appended after a colon. The string is built
    // before the constructor changes the variable, so the pointer read above is still valid when
    // it is used.
    ScopedEnv noLeakCheck("ASAN_OPTIONS", std::string(asan ? asan : "") + ":detect_leaks=0");
    // SDL also looks at the two variables in the last list when it picks a display, so DISPLAY
    // alone would not settle the outcome.
    r = Host({"show", "-", "--after", "50", "--screenshot", Path("s.png")}, "", {},
             {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    // Having no display must be a reported failure with status 2, not a crash or a window that
    // never appears.
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, HasSubstr("no display"));
}

}  // namespace
}  // namespace host_test
