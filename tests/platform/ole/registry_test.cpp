/*
 * Exercises a registry held in memory, its REGEDIT4 text form and the file that stores it. The
 * first tests work on Registry objects alone, the next ones pass text through ToText and FromText,
 * and the last group goes through DefaultPath, Load and Save. That group shares a fixture with a
 * temporary folder for each test, which also puts changed environment variables back, since setenv
 * acts on the whole process.
 */
#include "host/platform/ole/registry.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using ole::registry::Registry;
using ole::registry::Value;

constexpr const char* kKey = "HKEY_CLASSES_ROOT\\CLSID\\{12345678-9ABC-DEF0-0123-456789ABCDEF}";

TEST(Registry, KeysAndValuesIgnoreCase) {
    Registry reg;
    ASSERT_TRUE(reg.SetString(kKey, "", "default"));
    ASSERT_TRUE(
        reg.SetString(std::string(kKey) + "\\InprocServer32", "ThreadingModel", "Apartment"));
    // Only deeper keys were written, so this holds because SetString also creates the parents of
    // its key.
    EXPECT_TRUE(reg.KeyExists("hkey_classes_root\\clsid"));
    EXPECT_EQ(reg.GetString("HKEY_CLASSES_ROOT\\clsid\\{12345678-9abc-DEF0-0123-456789ABCDEF}", ""),
              "default");
    EXPECT_EQ(reg.GetString(std::string(kKey) + "\\inprocserver32", "threadingmodel"), "Apartment");
    ASSERT_TRUE(reg.SetString(std::string(kKey) + "\\InprocServer32", "THREADINGMODEL", "Both"));
    // A write under another case replaces the data but keeps the name as first spelled, so a
    // single entry remains.
    EXPECT_EQ(reg.ValueNames(std::string(kKey) + "\\InprocServer32"),
              std::vector<std::string>{"ThreadingModel"});
    EXPECT_EQ(reg.GetString(std::string(kKey) + "\\InprocServer32", "ThreadingModel"), "Both");
}

TEST(Registry, RefusesPathsOutsideTheHives) {
    Registry reg;
    // An empty path, one without a hive, and three with an empty component: in the middle, at the
    // end and at the start.
    for (const char* path : {"", "CLSID\\{x}", "HKEY_CLASSES_ROOT\\\\x", "HKEY_CLASSES_ROOT\\x\\",
                             "\\HKEY_CLASSES_ROOT"}) {
        EXPECT_FALSE(reg.CreateKey(path)) << path;
        EXPECT_FALSE(reg.SetString(path, "", "v")) << path;
    }
    // A refused call must leave nothing behind, not even the hive of a path that began well.
    EXPECT_TRUE(reg.Empty());
}

TEST(Registry, DeleteTreeRemovesOnlyThatBranch) {
    Registry reg;
    reg.SetString(std::string(kKey) + "\\ProgID", "", "Vellacord.riDadude");
    reg.SetString("HKEY_CLASSES_ROOT\\CLSID\\{OTHER}", "", "foreign");
    EXPECT_TRUE(reg.DeleteTree(kKey));
    // The key went with the first call, so a second delete has nothing to remove and returns
    // false.
    EXPECT_FALSE(reg.DeleteTree(kKey));
    EXPECT_FALSE(reg.KeyExists(std::string(kKey) + "\\ProgID"));
    EXPECT_EQ(reg.GetString("HKEY_CLASSES_ROOT\\CLSID\\{OTHER}", ""), "foreign");
}

TEST(Registry, TextRoundTripKeepsEveryKindOfValue) {
    Registry reg;
    // These characters need escaping in the text form: a bare quote would end the string early and
    // a bare line break would split the entry over two lines.
    reg.SetString(kKey, "", "quote \" and backslash \\ and\nbreak");
    reg.SetDword(kKey, "Number", 0xDEADBEEF);
    reg.SetValue(kKey, "Bytes", Value::Binary({0x00, 0x7F, 0xFF}));
    // A key without values still needs its own section in the text, or it would be lost on reading
    // back.
    reg.CreateKey("HKEY_CURRENT_USER\\Software\\Empty");
    std::string text = reg.ToText();
    // With a start position of 0, rfind can match only at the beginning, so this is a prefix test.
    EXPECT_EQ(text.rfind("REGEDIT4\n", 0), 0u);
    EXPECT_NE(text.find("\"Number\"=dword:deadbeef"), std::string::npos);
    EXPECT_NE(text.find("\"Bytes\"=hex:00,7f,ff"), std::string::npos);

    std::string error;
    auto back = Registry::FromText(text, &error);
    ASSERT_TRUE(back) << error;
    // Writing the parsed registry again and comparing texts covers keys, names, values and their
    // order in one step.
    EXPECT_EQ(back->ToText(), text);
    EXPECT_EQ(*back->GetValue(kKey, "Bytes"), Value::Binary({0x00, 0x7F, 0xFF}));
    EXPECT_EQ(back->GetValue(kKey, "Number")->dword, 0xDEADBEEFu);
    EXPECT_TRUE(back->KeyExists("HKEY_CURRENT_USER\\Software\\Empty"));
}

TEST(Registry, ReadsFilesWrittenByHand) {
    const char* text =
        "REGEDIT4\r\n"
        "; a comment\r\n"
        "\r\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Foreign]\r\n"
        "@=\"x\"\r\n"
        "\"List\"=hex:01,02,\\\r\n"
        "  03\r\n";
    std::string error;
    auto reg = Registry::FromText(text, &error);
    ASSERT_TRUE(reg) << error;
    EXPECT_EQ(reg->GetString("HKEY_LOCAL_MACHINE\\Software\\Foreign", ""), "x");
    EXPECT_EQ(reg->GetValue("HKEY_LOCAL_MACHINE\\Software\\Foreign", "List")->bytes,
              (std::vector<uint8_t>{1, 2, 3}));
}

TEST(Registry, DamagedTextReportsTheLine) {
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"", 0},
        {"REGEDIT5\n", 1},
        {"REGEDIT4\n\"a\"=\"b\"\n", 2},
        {"REGEDIT4\n[HKEY_CLASSES_ROOT\\x\n", 2},
        {"REGEDIT4\n[NOHIVE\\x]\n", 2},
        {"REGEDIT4\n[HKEY_CLASSES_ROOT\\x]\n\"a\"=\"unterminated\n", 3},
        {"REGEDIT4\n[HKEY_CLASSES_ROOT\\x]\n\"a\"=dword:123456789\n", 3},
        {"REGEDIT4\n[HKEY_CLASSES_ROOT\\x]\n\"a\"=hex:0g\n", 3},
        {"REGEDIT4\n[HKEY_CLASSES_ROOT\\x]\n\"a\"=hex:01,\\\n", 3},
        {"REGEDIT4\n[HKEY_CLASSES_ROOT\\x]\n\"a\"=hex(7):00\n", 3},
        {"REGEDIT4\n[HKEY_CLASSES_ROOT\\x]\na=\"b\"\n", 3},
        {"REGEDIT4\n[-HKEY_CLASSES_ROOT\\x]\n", 2},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Registry::FromText(c.text, &error)) << c.text;
        EXPECT_NE(error.find("line " + std::to_string(c.line) + ":"), std::string::npos)
            << c.text << " -> " << error;
    }
}

class RegistryFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        m_dir = std::filesystem::temp_directory_path() /
                ("vc-registry-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        // Only variables that are set get saved, and as string copies, because a later setenv may
        // invalidate the pointer from getenv.
        for (const char* name : {"VELLACORD_REGISTRY", "XDG_CONFIG_HOME", "HOME"})
            if (const char* v = std::getenv(name)) m_saved.emplace_back(name, v);
    }
    void TearDown() override {
        // Clearing the three names first makes a variable that was absent before the test absent
        // again; the saved ones then return.
        for (const char* name : {"VELLACORD_REGISTRY", "XDG_CONFIG_HOME", "HOME"}) ::unsetenv(name);
        for (const auto& [name, value] : m_saved) ::setenv(name.c_str(), value.c_str(), 1);
        std::filesystem::remove_all(m_dir);
    }
    std::filesystem::path m_dir;
    std::vector<std::pair<std::string, std::string>> m_saved;
};

TEST_F(RegistryFile, LocationFollowsTheEnvironment) {
    ::setenv("HOME", "/home/someone", 1);
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("VELLACORD_REGISTRY");
    // Each step sets a stronger variable while the weaker ones stay set, which proves the order:
    // VELLACORD_REGISTRY, then XDG_CONFIG_HOME, then .config under HOME.
    EXPECT_EQ(ole::registry::DefaultPath(), "/home/someone/.config/vellacord/registry.reg");
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(ole::registry::DefaultPath(), "/cfg/vellacord/registry.reg");
    ::setenv("VELLACORD_REGISTRY", "/tmp/explicit.reg", 1);
    EXPECT_EQ(ole::registry::DefaultPath(), "/tmp/explicit.reg");
}

TEST_F(RegistryFile, MissingFileIsEmptyAndSaveCreatesFolders) {
    std::string path = (m_dir / "deep" / "registry.reg").string();
    std::string error;
    // SetUp removed the folder, so neither it nor the file exists; Load treats that as an empty
    // registry, not as an error.
    auto reg = ole::registry::Load(path, &error);
    ASSERT_TRUE(reg) << error;
    EXPECT_TRUE(reg->Empty());
    reg->SetString(kKey, "", "saved");
    ASSERT_TRUE(ole::registry::Save(*reg, path, &error)) << error;
    auto back = ole::registry::Load(path, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->GetString(kKey, ""), "saved");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir / "deep"),
                            std::filesystem::directory_iterator()),
              1);  // no temporary file left behind
}

TEST_F(RegistryFile, DamagedFileIsAnErrorNamingTheFile) {
    std::filesystem::create_directories(m_dir);
    std::string path = (m_dir / "registry.reg").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(path) << "REGEDIT4\n[HKEY_CLASSES_ROOT\\x]\n\"a\"=\"b\n";
    std::string error;
    EXPECT_FALSE(ole::registry::Load(path, &error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
}

}  // namespace
