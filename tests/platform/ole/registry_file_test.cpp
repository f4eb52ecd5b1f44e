// The registry as a file that hostile hands made: deep, large, read-only, behind a link, on a
// disk that fills up, with comments; and a server path that is not absolute.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/platform/ole/activation.h"
#include "host/platform/ole/registry.h"

namespace {

namespace fs = std::filesystem;
using ole::registry::Registry;

// Reads in binary mode so that the comparisons see the exact bytes of the file. A file that cannot
// be opened gives an empty string instead of an error, so a missing file shows up as a failed
// comparison.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream is a temporary that is destroyed at the end of the
// statement, so the text is flushed and the file closed before the next line of a test looks at
// it.
void WriteAll(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Gives each test an empty folder of its own, named after the process and the test, so that runs
// side by side do not meet. Only the test and the code it calls put files there, which is why a
// count of the entries is enough to find a temporary file left behind.
class RegistryOnDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("vc-registry-file-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier run that ended before TearDown may have left a folder of the same name.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_path = (m_dir / "registry.reg").string();
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Counts the direct entries of the folder; a symbolic link counts as one and its target as
    // another.
    size_t FilesInFolder() const {
        return static_cast<size_t>(
            std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()));
    }

    fs::path m_dir;
    // Only a path at first: nothing exists there until a test writes it or Save creates it.
    std::string m_path;
};

// DeepKey(3) is HKEY_CURRENT_USER\k0\k1\k2. Each level adds three characters, so 100,000 levels
// make a path of about 300,000.
std::string DeepKey(int levels) {
    std::string path = "HKEY_CURRENT_USER";
    for (int i = 0; i < levels; ++i) path += "\\k" + std::to_string(i % 10);
    return path;
}

// Nothing walks the key tree by recursion: a key 100,000 levels deep parses, copies, writes,
// saves and goes away; and it is written once, not once per parent with its whole path.
TEST_F(RegistryOnDisk, AKeyAHundredThousandLevelsDeep) {
    const std::string key = DeepKey(100000);
    // Laid out exactly as ToText writes it, so the result can be compared as a whole. With a
    // section for each parent as well, the paths alone would come to some 15 billion characters (3
    // times the sum of 1 to 100,000).
    const std::string text = "REGEDIT4\n\n[" + key + "]\n\"v\"=\"deep\"\n\n";
    std::string error;
    auto reg = Registry::FromText(text, &error);
    ASSERT_TRUE(reg) << error;
    EXPECT_EQ(reg->GetString(key, "v"), "deep");
    Registry copy = *reg;
    const std::string written = copy.ToText();
    EXPECT_EQ(written, text);
    ASSERT_TRUE(ole::registry::Save(copy, m_path, &error)) << error;
    auto back = ole::registry::Load(m_path, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->GetString(key, "v"), "deep");
}

TEST_F(RegistryOnDisk, EachKeyIsWrittenOnce) {
    Registry reg;
    // The child is set before its parent and Control comes last, yet the parent is expected first
    // and Control ahead of InprocServer32. CLSID, which exists only as a step on the way, gets no
    // section, while Control gets one although it has no values.
    reg.SetString("HKEY_CLASSES_ROOT\\CLSID\\{A}\\InprocServer32", "", "/lib/a.ocx");
    reg.SetString("HKEY_CLASSES_ROOT\\CLSID\\{A}", "", "A");
    reg.CreateKey("HKEY_CLASSES_ROOT\\CLSID\\{A}\\Control");
    EXPECT_EQ(reg.ToText(),
              "REGEDIT4\n\n"
              "[HKEY_CLASSES_ROOT\\CLSID\\{A}]\n@=\"A\"\n\n"
              "[HKEY_CLASSES_ROOT\\CLSID\\{A}\\Control]\n\n"
              "[HKEY_CLASSES_ROOT\\CLSID\\{A}\\InprocServer32]\n@=\"/lib/a.ocx\"\n\n");
}

TEST_F(RegistryOnDisk, CommentLinesSurviveARewrite) {
    // Comments stand in each place that matters: after the header, before the first value, between
    // two values and after the last value of a key.
    const std::string text =
        "REGEDIT4\n"
        "; written by hand\n\n"
        "[HKEY_CURRENT_USER\\Software\\Mine]\n"
        "; first the default\n"
        "@=\"x\"\n"
        "; then a number\n"
        "\"n\"=dword:00000001\n"
        "; the next key\n\n"
        "[HKEY_CURRENT_USER\\Software\\Other]\n"
        "\"s\"=\"y\"\n\n";
    std::string error;
    auto reg = Registry::FromText(text, &error);
    ASSERT_TRUE(reg) << error;
    reg->SetString("HKEY_CURRENT_USER\\Software\\Other", "t", "z");
    std::string expected = text;
    // The last "\n\n" begins with the newline that ends the "s" line, so the new value lands
    // directly after it and the blank line still closes the section.
    expected.insert(expected.rfind("\n\n"), "\n\"t\"=\"z\"");
    EXPECT_EQ(reg->ToText(), expected);
}

// The file is read again only when it changed; whoever changed it.
TEST_F(RegistryOnDisk, ParsedOnceUntilTheFileChanges) {
    WriteAll(m_path, "REGEDIT4\n[HKEY_CURRENT_USER\\a]\n@=\"one\"\n");
    std::string error;
    auto first = ole::registry::Current(m_path, &error);
    ASSERT_TRUE(first) << error;
    // The same pointer means that the file was not parsed a second time.
    EXPECT_EQ(ole::registry::Current(m_path, &error), first);
    // The new text also has another length, so the change shows in the file size even if both
    // writes get the same timestamp.
    WriteAll(m_path, "REGEDIT4\n[HKEY_CURRENT_USER\\a]\n@=\"two, longer\"\n");
    auto second = ole::registry::Current(m_path, &error);
    ASSERT_TRUE(second) << error;
    EXPECT_NE(second, first);
    EXPECT_EQ(second->GetString("HKEY_CURRENT_USER\\a", ""), "two, longer");
    // Changes a copy and saves that; the next Current must return what Save wrote and not the
    // object it returned before.
    Registry saved = *second;
    saved.SetString("HKEY_CURRENT_USER\\a", "", "three");
    ASSERT_TRUE(ole::registry::Save(saved, m_path, &error)) << error;
    EXPECT_EQ(ole::registry::Current(m_path, &error)->GetString("HKEY_CURRENT_USER\\a", ""),
              "three");
}

TEST_F(RegistryOnDisk, AFileWithoutWriteBitsStaysAsItIs) {
    const std::string text = "REGEDIT4\n\n[HKEY_CURRENT_USER\\a]\n@=\"kept\"\n\n";
    WriteAll(m_path, text);
    ::chmod(m_path.c_str(), 0444);
    // Holds a different key from the file, so any write that got through would show in the text.
    Registry reg;
    reg.SetString("HKEY_CURRENT_USER\\b", "", "new");
    std::string error;
    // The folder itself is writable, so the system would allow a new file to be renamed over this
    // one. The refusal therefore has to come from Save looking at the mode of the file.
    EXPECT_FALSE(ole::registry::Save(reg, m_path, &error));
    EXPECT_NE(error.find(m_path), std::string::npos) << error;
    EXPECT_NE(error.find("read-only"), std::string::npos) << error;
    EXPECT_EQ(ole::registry::LastError(), error);
    EXPECT_EQ(ReadAll(m_path), text);
    struct stat st {};
    ::stat(m_path.c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(RegistryOnDisk, ALinkStaysALinkAndItsFileKeepsItsMode) {
    const fs::path target = m_dir / "real.reg";
    WriteAll(target, "REGEDIT4\n");
    ::chmod(target.c_str(), 0600);
    // The link's target is relative and is resolved from the folder of the link, not from the
    // working directory.
    fs::create_symlink("real.reg", m_path);
    Registry reg;
    reg.SetString("HKEY_CURRENT_USER\\a", "", "through");
    std::string error;
    ASSERT_TRUE(ole::registry::Save(reg, m_path, &error)) << error;
    // A rename onto m_path itself would have put a plain file where the link was.
    EXPECT_TRUE(fs::is_symlink(m_path));
    EXPECT_EQ(ReadAll(target), reg.ToText());
    struct stat st {};
    ::stat(target.c_str(), &st);
    // The mask keeps the permission bits and drops the file type that st_mode also carries.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(FilesInFolder(), 2u);
}

// A disk that fills up in the middle of the write (a file size limit stands in for it): the old
// file is as it was, the temporary file is gone, and the reason names the file.
TEST_F(RegistryOnDisk, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    const std::string text = "REGEDIT4\n\n[HKEY_CURRENT_USER\\a]\n@=\"old\"\n\n";
    WriteAll(m_path, text);
    Registry big;
    // The values alone take 2000 * 40 = 80,000 bytes, far over the limit of 4096, so the write has
    // to fail part of the way through.
    for (int i = 0; i < 2000; ++i)
        big.SetString("HKEY_CURRENT_USER\\k" + std::to_string(i), "", std::string(40, 'x'));
    // The limit is set in a child because a lowered hard limit cannot be raised again without
    // privilege and would hit the tests that follow.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write past the limit fails with an error; by default the signal
        // would end the process.
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        bool saved = ole::registry::Save(big, m_path, &error);
        // Only the exit status gets back to the parent, 0 meaning that Save failed and named the
        // file. Ending with _exit keeps the child from reaching TearDown, which would remove the
        // folder the parent still checks.
        bool named = error.find(m_path) != std::string::npos;
        ::_exit(!saved && named ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(ReadAll(m_path), text);
    EXPECT_EQ(FilesInFolder(), 1u);
}

// A server path that is not absolute would load whatever the working directory holds under that
// name; it is refused before anything is loaded, naming the key.
TEST_F(RegistryOnDisk, ARelativeServerPathIsNeverLoaded) {
    const fs::path marker = m_dir / "marker";
    // A real library that can be loaded, under the very name the registry gives, so that a load
    // would leave its marker.
    fs::copy_file(MARKER_MODULE_PATH, m_dir / "evil.so");
    const std::string clsid = "{0BADC0DE-0000-4000-8000-000000000031}";
    // Two steps lead to the server: the ProgID names the class, and the class names the library.
    WriteAll(m_path, "REGEDIT4\n\n[HKEY_CLASSES_ROOT\\Evil.Thing\\CLSID]\n@=\"" + clsid +
                         "\"\n\n[HKEY_CLASSES_ROOT\\CLSID\\" + clsid +
                         "\\InprocServer32]\n@=\"evil.so\"\n\n");
    const char* saved = std::getenv("VELLACORD_REGISTRY");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string savedRegistry = saved ? saved : "";
    ::setenv("VELLACORD_REGISTRY", m_path.c_str(), 1);
    const fs::path cwd = fs::current_path();
    // From here on the relative name matches the copied library, and a marker would be written
    // into m_dir.
    fs::current_path(m_dir);
    HRESULT hr = S_OK;
    std::string error;
    auto object = ole::CreateInstanceByProgID("Evil.Thing", &hr, &error);
    std::string loadError;
    HRESULT load = ole::LoadServerForProgID("Evil.Thing", &loadError);
    // Restored before the checks, and before TearDown removes the folder that is the working
    // directory now.
    fs::current_path(cwd);
    ::setenv("VELLACORD_REGISTRY", savedRegistry.c_str(), 1);
    EXPECT_FALSE(object);
    EXPECT_EQ(hr, CO_E_DLLNOTFOUND);
    EXPECT_EQ(load, CO_E_DLLNOTFOUND);
    EXPECT_NE(error.find("CLSID\\" + clsid + "\\InprocServer32"), std::string::npos) << error;
    EXPECT_EQ(loadError, error);
    EXPECT_FALSE(fs::exists(marker));
}

}  // namespace
