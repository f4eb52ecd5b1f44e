// Hostile input through the host: files that must not be lost, servers that must not be loaded,
// pictures that do not fit, and inputs whose size or depth the host does not choose.
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "host/platform/gdi/surface.h"
#include "tests/apps/host/host_runner.h"

namespace host_test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Binary mode keeps each byte as written, so the comparisons below are exact. A file that cannot
// be opened gives an empty string, not an exception.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Seconds a call takes; the bounds below are generous, they only tell a hang from an answer.
template <class Call>
double Seconds(Call call) {
    // The steady clock does not jump when the system time is set, so a measured span can never be
    // negative.
    auto start = std::chrono::steady_clock::now();
    call();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The bounds on time are generous, more so in the unoptimised sanitizer build: they tell an
// answer from a hang, nothing finer.
#ifdef VELLACORD_SANITIZE
constexpr double kSlower = 12;
#else
// A factor for the bounds below: 10 * kSlower is 10 seconds in the plain build and 120 in the
// sanitizer build, 30 * kSlower is 30 and 360.
constexpr double kSlower = 1;
#endif

class HostileInput : public HostTest {
  protected:
    // The form file of one riDadude, which needs the library's server.
    std::string OneButton() { return Write("one.frm", "Begin Vellacord.riDadude b1\nEnd\n"); }
    // Registers the library and points the class of QzCommand at `server`. (The host checks the
    // server of riDadude itself, and registers the library again when that file is missing.)
    void ServerOfQzCommand(const std::string& server) {
        // The ASSERT macros need a function that returns void, and a failure leaves only this
        // helper, not the test that called it.
        ASSERT_EQ(Host({"register"}).status, 0);
        std::string text = RegistryText();
        std::smatch clsid;
        // The match holds iterators into `text`, so `text` may change only after clsid[1] has been
        // copied into `key` below.
        ASSERT_TRUE(std::regex_search(
            text, clsid,
            std::regex(R"re(\[HKEY_CLASSES_ROOT\\Vellacord\.QzCommand\\CLSID\]\n@="([^"]+)")re")));
        // The key ends just past the opening quote of the default value, so after `at +=
        // key.size()` the position is the first character of the server's path.
        std::string key =
            "[HKEY_CLASSES_ROOT\\CLSID\\" + clsid[1].str() + "\\InprocServer32]\n@=\"";
        size_t at = text.find(key);
        ASSERT_NE(at, std::string::npos);
        at += key.size();
        // Replaces what lies between the two quotes and leaves the quotes. `server` goes in
        // unescaped, so it must hold no quote or backslash; the paths used below have neither.
        text.replace(at, text.find('"', at) - at, server);
        Write("registry.reg", text);
    }
};

TEST_F(HostileInput, SaveNeverLosesTheOldFile) {
    const std::string form = OneButton();
    // /dev/full can be opened, but each write to it fails as if the disk were full, so the error
    // comes from writing and not from opening.
    Result full = Host({"save", form, "-o", "/dev/full"});
    EXPECT_EQ(full.status, 2);
    EXPECT_THAT(full.err, HasSubstr("/dev/full"));

    // A target that cannot be replaced stays whole, and no temporary file stays beside it.
    const std::string kept = Write("kept.frm", "' the old form\n");
    ::chmod(kept.c_str(), 0444);
    // Renaming a new file over a read-only one needs only write permission on the folder under
    // POSIX, so a refusal here means that the mode of the target itself counts.
    Result refused = Host({"save", form, "-o", kept});
    EXPECT_EQ(refused.status, 2);
    EXPECT_THAT(refused.err, HasSubstr(kept));
    EXPECT_EQ(ReadFile(kept), "' the old form\n");
    // Looks through the whole test folder, since a temporary file may have any name as long as
    // ".tmp" is in it.
    for (const auto& entry : fs::directory_iterator(m_dir))
        EXPECT_THAT(entry.path().filename().string(), Not(HasSubstr(".tmp"))) << entry.path();

    // The counterpart of the refusals: the same form saves to a new name, so it was the targets
    // above that made the command fail.
    Result saved = Host({"save", form, "-o", Path("new.frm")});
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_THAT(ReadFile(Path("new.frm")), HasSubstr("Begin Vellacord.riDadude b1"));
}

TEST_F(HostileInput, RenderRefusesToWriteOverItsForm) {
    const std::string text = "Begin Vellacord.riDadude b1\nEnd\n";
    // The form is itself called form.png because render without -o puts .png in place of the
    // form's extension: form.png then gives form.png, the input.
    const std::string form = Write("form.png", text);
    Result r = Host({"render", form});
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, HasSubstr("form file itself"));
    EXPECT_EQ(ReadFile(form), text);
    // The link's target is relative to the link's own folder. The two names, link.frm and
    // form.png, now differ although they lead to one file, so comparing the path strings would not
    // be enough to protect the form.
    fs::create_symlink("form.png", Path("link.frm"));
    EXPECT_EQ(Host({"render", Path("link.frm"), "-o", form}).status, 2);
    EXPECT_EQ(ReadFile(form), text);
}

TEST_F(HostileInput, ARegistryWithoutWriteBitsIsLeftAsItWas) {
    ASSERT_EQ(Host({"register"}).status, 0);
    const std::string before = RegistryText();
    ::chmod(Path("registry.reg").c_str(), 0444);
    // Unregistering has to change the file, so it runs into the missing write bits. The message
    // must give both the path and the reason, and the text must equal the copy taken before.
    Result r = Host({"unregister"});
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, HasSubstr(Path("registry.reg")));
    EXPECT_THAT(r.err, HasSubstr("read-only"));
    EXPECT_EQ(RegistryText(), before);
}

TEST_F(HostileInput, ARegistryBehindALinkStaysALink) {
    fs::create_directories(m_dir / "real");
    // The comment line stands for what a user may have added by hand: it has to survive the host's
    // loading and saving of the registry.
    Write("real/registry.reg", "REGEDIT4\n; kept by hand\n\n");
    ::chmod(Path("real/registry.reg").c_str(), 0600);
    // The registry the host is given is now a link into real/. A save that renamed a new file onto
    // the link would leave a regular file there and the old text in real/.
    fs::create_symlink("real/registry.reg", Path("registry.reg"));
    ASSERT_EQ(Host({"register"}).status, 0);
    EXPECT_TRUE(fs::is_symlink(Path("registry.reg")));
    const std::string text = ReadFile(Path("real/registry.reg"));
    EXPECT_THAT(text, HasSubstr("Vellacord.riDadude"));
    EXPECT_THAT(text, HasSubstr("; kept by hand"));
    struct stat st {};
    ::stat(Path("real/registry.reg").c_str(), &st);
    // The mask drops the file type bits from st_mode and keeps the permissions. A file made anew
    // would usually get wider ones than 0600, so this also covers a save that replaces the real
    // file.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_F(HostileInput, AServerThatCannotBeLoadedFailsTheCommand) {
    const std::string form = Write("qz.frm", "Begin Vellacord.QzCommand q1\nEnd\n");
    // The first server is an absolute path to a file that exists but is no library, so loading it
    // fails. The second is a bare name, which would leave the choice of the file to the loader's
    // search path, so it is refused for its form.
    const struct {
        std::string server;
        std::string said;
    } cases[] = {
        {"/etc/passwd", "/etc/passwd"},
        {"evil.so", "InprocServer32 names the server \"evil.so\", which is not an absolute path"},
    };
    for (const auto& c : cases) {
        // Each round registers the library again before it changes the server, so the second case
        // does not depend on the first.
        ServerOfQzCommand(c.server);
        Result r = Host({"render", form, "-o", Path("out.png")});
        EXPECT_EQ(r.status, 2) << c.server << "\n" << r.err;
        EXPECT_THAT(r.err, HasSubstr(c.said));
        // Both rounds name the same out.png, and neither may leave one: a failed render writes no
        // picture.
        EXPECT_FALSE(fs::exists(Path("out.png")));
    }
}

TEST_F(HostileInput, PicturesComeOnlyFromRegularFiles) {
    fs::create_directories(m_dir / "folder");
    // Error 75 is for a path that exists but gives no picture file, 53 for one that does not
    // exist. /dev/zero never ends, and /proc/self/mem looks like a regular file of size 0 to stat
    // although reading it from the start fails.
    const struct {
        std::string file;
        std::string error;
    } cases[] = {
        {"/dev/zero", "error b1.Picture 75"},
        {Path("folder"), "error b1.Picture 75"},
        {"/proc/self/mem", "error b1.Picture 75"},
        {Path("missing.png"), "error b1.Picture 53"},
    };
    for (const auto& c : cases) {
        Result r;
        double took = Seconds([&] {
            // The `get` after the failing `setref` proves that the script goes on and that the
            // control is still there; the exit status stays 0 for such an error.
            r = Script("new PictureBox b1\nsetref b1.Picture picture \"" + c.file +
                       "\"\nget b1.Name\n");
        });
        // Reading /dev/zero to its end would never return, so this bound is what catches a host
        // that tries.
        EXPECT_LT(took, 10 * kSlower) << c.file;
        EXPECT_EQ(r.status, 0) << c.file << "\n" << r.err;
        EXPECT_THAT(r.out, HasSubstr(c.error)) << c.file;
        EXPECT_THAT(r.out, HasSubstr("b1.Name = \"b1\"")) << c.file;
    }
}

TEST_F(HostileInput, ATallGradientButtonRendersInTime) {
    // At 15 twips to the pixel the button is 100 x 8000 pixels on a form 200 pixels wide.
    const std::string form = Write("tall.frm",
                                   "Begin VB.Form Main\n   ClientWidth = 3000\n"
                                   "   ClientHeight = 121000\n"
                                   "   Begin Vellacord.QzCommand q1\n"
                                   "      Extender.Width = 1500\n"
                                   "      Extender.Height = 120000\n   End\nEnd\n");
    Result r;
    double took = Seconds([&] {
        r = Host({"render", form, "-o", Path("tall.png"), "--screen", "400x8200"});
    });
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_LT(took, 10 * kSlower);
    auto image = ReadPng(Path("tall.png"));
    ASSERT_TRUE(image);
    // 121000 / 15 is 8066.67, which becomes 8067. The screen of 8200 rows is taller, so it does
    // not clip the form.
    EXPECT_EQ(image->height, 8067);
}

// Depth the file decides: each ends in time, with an error naming the line, and loads the rest.
TEST_F(HostileInput, DeepNestingEndsWithAnErrorAndTheRestLoads) {
    std::string million;
    // Twelve bytes a line make a file of 12 MB with no End at all.
    for (int i = 0; i < 1000000; ++i) million += "Begin X.Y a\n";
    std::string boxes, unclosed;
#ifdef VELLACORD_SANITIZE
    // 4096 nested windows take minutes in the unoptimised sanitizer build: there the boxes are
    // of no class (the unclosed frames still nest 4096 windows deep); the plain build loads them.
    const std::string box = "Begin X.PictureBox p";
#else
    const std::string box = "Begin VB.PictureBox p";
#endif
    for (int i = 0; i < 30000; ++i) boxes += box + std::to_string(i) + "\n";
    // As many End lines as Begin lines, so the label that follows is at the top level. A loader
    // that skips the deep blocks must still count their End lines, or the label would end up
    // inside a box.
    for (int i = 0; i < 30000; ++i) boxes += "End\n";
    boxes += "Begin VB.Label after\nEnd\n";
    for (int i = 0; i < 100000; ++i) unclosed += "Begin VB.Frame f" + std::to_string(i) + "\n";
    // The cases refer to the strings above instead of copying them, so these must live as long as
    // the loop.
    const struct {
        const char* name;
        const std::string& text;
    } cases[] = {{"million.frm", million}, {"boxes.frm", boxes}, {"unclosed.frm", unclosed}};
    for (const auto& c : cases) {
        const std::string form = Write(c.name, c.text);
        Result r;
        double took = Seconds([&] {
            r = Host({"save", form, "-o", Path(std::string(c.name) + ".saved")});
        });
        EXPECT_LT(took, 30 * kSlower) << c.name;
        // Only the first 2000 characters go into the failure message, as the error text could be
        // as long as the input is deep.
        EXPECT_EQ(r.status, 0) << c.name << "\n" << r.err.substr(0, 2000);
        EXPECT_THAT(r.err,
                    HasSubstr(std::string(c.name) + ":4097: blocks nest deeper than 4096 levels"));
    }
    // What lies beyond the skipped block still loads.
    const std::string saved = ReadFile(Path("boxes.frm.saved"));
    EXPECT_THAT(saved, HasSubstr("Begin VB.Label after"));
#ifndef VELLACORD_SANITIZE
    // p0 to p4095 fill the 4096 levels and p4096 is the first one skipped. The names stop at
    // p29999, so neither search can match the start of a longer number.
    EXPECT_THAT(saved, HasSubstr("Begin VB.PictureBox p4095"));
    EXPECT_THAT(saved, Not(HasSubstr("Begin VB.PictureBox p4096")));
#endif
}

TEST_F(HostileInput, ARegistryKeyAHundredThousandLevelsDeep) {
    std::string key = "HKEY_CURRENT_USER";
    // Three characters a level, such as \k7, make a key of 300,017 characters with its root.
    for (int i = 0; i < 100000; ++i) key += "\\k" + std::to_string(i % 10);
    Write("registry.reg", "REGEDIT4\n\n[" + key + "]\n\"v\"=\"x\"\n\n");
    Result r;
    double took = Seconds([&] { r = Host({"register"}); });
    EXPECT_LT(took, 30 * kSlower);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string text = RegistryText();
    EXPECT_THAT(text, HasSubstr("[" + key + "]\n\"v\"=\"x\""));
    // The limit is about 700,000 characters. Writing out each parent key on its own would take
    // some 15 GB, as the average path is 150,000 characters long and there are 100,000 of them.
    EXPECT_LT(text.size(), 2 * key.size() + 100000);
    for (const auto& entry : fs::directory_iterator(m_dir))
        EXPECT_THAT(entry.path().filename().string(), Not(HasSubstr(".tmp")));
}

TEST_F(HostileInput, AScriptCommandNeverEndsTheScript) {
    // Wrong types, sizes out of range, bad names, a name used twice, an unknown member and
    // coordinates at both ends of the 32-bit range. The last command is a valid one, so its answer
    // tells that the script got that far.
    const std::string lines[] = {
        "new riDadude b1",
        "ambient b1 UserMode \"x\"",
        "ambient b1 Font \"Arial\" -5",
        "ambient b1 Font \"Arial\" 1e30",
        "new riDadude \"\"",
        "new riDadude x.y",
        "new riDadude b1",
        "dispid b1 NoSuch",
        "click b1 2147483647 0",
        "mouse move b1 -2147483648 2147483647",
        "dblclick b1 2147483647 -2147483648",
        "pixel b1 2147483647 2147483647",
        "get b1.Caption",
    };
    std::string script;
    for (const std::string& line : lines) script += line + "\n";
    Result r = Script(script);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> out = r.Lines();
    EXPECT_THAT(out, ::testing::Contains("error b1.Ambient.UserMode 13 \"Type mismatch\""));
    // One for the size -5 and one for 1e30.
    EXPECT_EQ(Starting(out, "error b1.Ambient.Font 380").size(), 2u);
    EXPECT_EQ(Starting(out, "error \"\".new 429").size(), 1u);
    EXPECT_EQ(Starting(out, "error x.y.new 429").size(), 1u);
    EXPECT_THAT(out, ::testing::Contains("error b1.new 429 \"the name b1 is taken\""));
    EXPECT_EQ(Starting(out, "error b1.NoSuch 438").size(), 1u);
    // A failed dispid prints its error and no result line beside it. The error line starts with
    // "error", so this prefix does not match it.
    EXPECT_EQ(Starting(out, "b1.NoSuch").size(), 0u);
    // The second `new` with the name b1 failed without touching the first control, which still has
    // its caption.
    EXPECT_EQ(out.back(), "b1.Caption = \"b1\"");
}

TEST_F(HostileInput, AProblemEchoesTheStartOfItsLine) {
    // 10,485,760 characters in one line.
    const std::string line(10 << 20, 'x');
    Write("long.frm", "Begin VB.Form Main\n" + line + "\nEnd\n");
    Result form = Host({"save", Path("long.frm")});
    EXPECT_THAT(form.err,
                HasSubstr("long.frm:2: not understood: " + line.substr(0, 200) + "...\n"));
    // Room for the path, the 200 echoed characters and the wording, but not for the line itself.
    EXPECT_LT(form.err.size(), 1000u);
    Result script = Script(line + "\n");
    // A line that is no command at all gives status 1, unlike a command that fails on its object,
    // which leaves 0.
    EXPECT_EQ(script.status, 1);
    EXPECT_LT(script.err.size(), 1000u);
}

#ifndef VELLACORD_SANITIZE
std::string Base64(const std::string& data) {
    static const char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < data.size(); i += 3) {
        // Three bytes form a 24-bit number that is cut into four digits of 6 bits. The cast to
        // uint8_t matters where char is signed: a byte from 0x80 up would otherwise set all the
        // high bits.
        uint32_t n = static_cast<uint8_t>(data[i]) << 16;
        if (i + 1 < data.size()) n |= static_cast<uint8_t>(data[i + 1]) << 8;
        // Digits 0 and 1 are always there; digit 2 needs the second byte and digit 3 the third,
        // else '=' stands in. The one byte "M" (0x4D) gives 19 and 16, so "TQ==".
        if (i + 2 < data.size()) n |= static_cast<uint8_t>(data[i + 2]);
        for (int k = 0; k < 4; ++k)
            out += k <= 1 || i + static_cast<size_t>(k) - 1 < data.size()
                       ? kDigits[(n >> (18 - 6 * k)) & 63]
                       : '=';
    }
    return out;
}

// Forty pictures of 4096 x 4096 pixels (64 MB each once decoded) need more memory than the
// process may have: those that do not fit fail with error 7 and the form loads the rest. (The
// address sanitizer reserves more address space than any such limit, so this runs in the plain
// build only.)
TEST_F(HostileInput, PicturesThatDoNotFitAreErrorSeven) {
    gdi::Surface big(4096, 4096);
    ASSERT_TRUE(gdi::WritePng(big, Path("big.png")));
    // The picture is part of the form's text, so the host decodes it afresh for each image.
    const std::string picture = "Picture \"" + Base64(ReadFile(Path("big.png"))) + "\"";
    std::string text = "Begin VB.Form Main\n";
    // Three lines an image after the form's first line, so the Picture lines are 3, 6, 9 and so on
    // up to 120.
    for (int i = 0; i < 40; ++i)
        text += "   Begin VB.Image i" + std::to_string(i) + "\n      Picture = " + picture +
                "\n   End\n";
    const std::string form = Write("forty.frm", text + "End\n");
    // sh takes the word after its script as $0, so the host's path is "$0" and its arguments are
    // "$@". The limit is in units of 1024 bytes, about 1953 MB against the 2560 MB of forty
    // pictures. With exec the host takes the shell's place, and the status is its own.
    Result r = Host({"render", form, "-o", Path("forty.png")}, "",
                    {"/bin/sh", "-c", "ulimit -v 2000000 && exec \"$0\" \"$@\""});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.err, Not(HasSubstr("forty.frm:3:")));  // the first fits
    EXPECT_THAT(r.err, HasSubstr(": bad value for Picture: Out of memory"));
    EXPECT_TRUE(ReadPng(Path("forty.png")));
}
#endif

}  // namespace
}  // namespace host_test
