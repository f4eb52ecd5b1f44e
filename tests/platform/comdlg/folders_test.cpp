// Folder browsing, item lists, the task allocator and the help requests' key text.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "host/platform/ole/taskmem.h"
#include "host/platform/shell/folders.h"
#include "host/platform/shell/shell.h"
#include "tests/platform/comdlg/fixture.h"

namespace {

namespace fs = std::filesystem;
using comdlg_test::ComdlgTest;

// Runs the shell functions against a temporary home directory, so the results do not depend on the
// folders of whoever runs the tests.
class FolderTest : public ComdlgTest {
  protected:
    void SetUp() override {
        ComdlgTest::SetUp();
        home = fs::temp_directory_path() / ("comdlg-home-" + std::to_string(getpid()));
        fs::create_directories(home / "Desktop");
        fs::create_directories(home / "Documents" / "inner");
        oldHome = getenv("HOME") ? getenv("HOME") : "";
        // HOME is replaced, and XDG_CONFIG_HOME is removed because it could lead to a user's own
        // folder settings. The shell is reset only after that, so what it works out from then on
        // is based on the new home.
        setenv("HOME", home.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        shell::ResetForTests();
    }
    void TearDown() override {
        setenv("HOME", oldHome.c_str(), 1);
        fs::remove_all(home);
        ComdlgTest::TearDown();
    }
    // Returns the chosen item list, or 0 if nothing was chosen. A list that comes back belongs to
    // the test, which frees it with CoTaskMemFree.
    ADDR32 Browse(ADDR32 root, UINT flags = 0) {
        BROWSEINFOA bi;
        bi.pidlRoot = root;
        bi.lpszTitle = Text("Pick");
        bi.ulFlags = flags;
        bi.pszDisplayName = Hold(std::string(MAX_PATH, '\0'));
        return SHBrowseForFolderA(Place(bi));
    }
    std::string PathOf(ADDR32 list) {
        const std::string untouched(MAX_PATH - 1, 'u');
        ADDR32 out = Text(untouched);
        if (SHGetPathFromIDListA(list, out)) return kernel::ReadStringA(out);
        EXPECT_EQ(kernel::ReadStringA(out), untouched) << "the buffer is left as it was";
        return "<none>";
    }
    // The odd start value would show up if the call succeeded without storing a list. The caller
    // frees the result.
    ADDR32 Special(int csidl) {
        ADDR32 list = 0xDEAD;
        EXPECT_EQ(SHGetSpecialFolderLocation(0, csidl, &list), S_OK) << csidl;
        return list;
    }
    fs::path home;
    std::string oldHome;
};

TEST_F(FolderTest, SpecialFoldersAreFoldersOfThisMachineOrVirtual) {
    struct Case {
        int csidl;
        std::string path;
    } cases[] = {
        {CSIDL_DESKTOP, (home / "Desktop").string()},
        {CSIDL_DESKTOPDIRECTORY, (home / "Desktop").string()},
        {CSIDL_PERSONAL, (home / "Documents").string()},
        {CSIDL_PRINTERS, "<none>"},
        {CSIDL_DRIVES, "<none>"},
        {21, "<none>"},  // templates: no such folder here  // no such folder here
    };
    // Each of the six cases frees its list, but the buffer from PathOf stays held until TearDown,
    // so the count must end exactly six higher. A list that leaked would raise it further.
    uint32_t live = kernel::LiveBlockCount();
    for (const Case& c : cases) {
        ADDR32 list = Special(c.csidl);
        EXPECT_EQ(PathOf(list), c.path) << c.csidl;
        CoTaskMemFree(list);
    }
    // Starting from a value other than 0 shows that the failing call clears the output itself.
    ADDR32 list = 0xDEAD;
    EXPECT_EQ(SHGetSpecialFolderLocation(0, 12, &list), E_INVALIDARG);
    EXPECT_EQ(list, 0u);
    EXPECT_EQ(kernel::LiveBlockCount(), live + std::size(cases)) << "only the buffers stay";
}

TEST_F(FolderTest, TheBrowserReturnsARealFolderUnderItsRoot) {
    std::string documents = (home / "Documents").string();
    ADDR32 root = Special(CSIDL_PERSONAL);
    // A relative name is resolved against the root, here the Documents folder.
    Answer({{"folder", "inner"}});
    ADDR32 chosen = Browse(root);
    ASSERT_NE(chosen, 0u);
    EXPECT_EQ(PathOf(chosen), documents + "/inner");
    CoTaskMemFree(chosen);

    Answer({{"folder", ""}});
    chosen = Browse(root);
    EXPECT_EQ(PathOf(chosen), documents) << "the root itself";
    CoTaskMemFree(chosen);

    // A full path is accepted only if it lies under the root, and the next answer shows that the
    // folder must exist too.
    Answer({{"folder", "/tmp"}});
    EXPECT_EQ(Browse(root), 0u) << "outside the root";
    Answer({{"folder", documents + "/missing"}});
    EXPECT_EQ(Browse(root), 0u);
    CoTaskMemFree(root);

    // Root 0 means the desktop as the top of the shell's tree, not the Desktop directory on disk.
    // That is why Documents, its sibling on disk, can be chosen.
    Answer({{"folder", documents}});
    chosen = Browse(0);
    EXPECT_EQ(PathOf(chosen), documents) << "everything lies under the desktop";
    CoTaskMemFree(chosen);
    EXPECT_TRUE(unanswered.empty());
}

TEST_F(FolderTest, AVirtualRootHasNoPathAndFlagsCanRefuseIt) {
    ADDR32 printers = Special(CSIDL_PRINTERS);
    Answer({{"folder", ""}});
    ADDR32 chosen = Browse(printers);
    ASSERT_NE(chosen, 0u);
    EXPECT_EQ(PathOf(chosen), "<none>");
    CoTaskMemFree(chosen);
    Answer({{"folder", ""}});
    // The same choice that worked without flags is refused here, because the printers folder is
    // not part of the file system.
    EXPECT_EQ(Browse(printers, BIF_RETURNONLYFSDIRS), 0u);
    Answer({{"folder", "x"}});
    EXPECT_EQ(Browse(printers), 0u) << "no such printer";
    CoTaskMemFree(printers);
    // No answer is queued for this call, so it is the one that gets reported. The single entry
    // below also shows that the two refusals before it were not.
    EXPECT_EQ(Browse(0), 0u);
    EXPECT_EQ(unanswered, std::vector<std::string>{"dialog:Browse for Folder"});
}

TEST_F(FolderTest, ThePrintersFolderHoldsThePlatformsPrinters) {
    setenv("VELLACORD_PRINTERS", "Laser;Plotter", 1);
    // The printer list is reloaded after the variable is set, and again once it is removed, so
    // that later tests do not see these two names.
    comdlg::ReloadPrinters();
    ADDR32 printers = Special(CSIDL_PRINTERS);
    BROWSEINFOA bi;
    bi.pidlRoot = printers;
    bi.ulFlags = BIF_BROWSEFORPRINTER;
    bi.pszDisplayName = Hold(std::string(MAX_PATH, '\0'));
    ADDR32 info = Place(bi);
    // Case does not matter in the lookup: "plotter" finds the printer, and the display name comes
    // back in the platform's spelling, "Plotter".
    Answer({{"folder", "plotter"}});
    ADDR32 chosen = SHBrowseForFolderA(info);
    ASSERT_NE(chosen, 0u);
    // The local struct still holds the address of the display buffer, and the placed copy points
    // to the same one, so the name can be read through either.
    EXPECT_EQ(kernel::ReadStringA(bi.pszDisplayName), "Plotter");
    EXPECT_EQ(PathOf(chosen), "<none>");
    // A printer has no path, so the list is decoded to make sure that it carries the printer's
    // name.
    std::optional<shell::Item> item = shell::ReadItem(chosen);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->printer, "Plotter");
    CoTaskMemFree(chosen);
    Answer({{"folder", ""}});
    EXPECT_EQ(SHBrowseForFolderA(info), 0u) << "the folder itself is no printer";
    Answer({{"folder", "Nobody"}});
    EXPECT_EQ(SHBrowseForFolderA(info), 0u);
    CoTaskMemFree(printers);
    unsetenv("VELLACORD_PRINTERS");
    comdlg::ReloadPrinters();
}

TEST_F(FolderTest, HelpKeyCommandsRecordTheirKeyText) {
    ADDR32 key = Text("topic");
    // HELP_CONTEXT gets a readable address too, yet its data is a plain number, so no text may be
    // taken from it. In the last case the address cannot be read, and the request is still
    // recorded, with an empty key.
    struct Case {
        UINT command;
        DWORD data;
        std::string key;
    } cases[] = {{HELP_KEY, key, "topic"},
                 {HELP_PARTIALKEY, key, "topic"},
                 {HELP_COMMAND, key, "topic"},
                 {HELP_CONTEXT, key, ""},
                 {HELP_KEY, 0x7000, ""}};
    for (const Case& c : cases) WinHelpA(0, "x.hlp", c.command, c.data);
    auto requests = shell::TakeRequests();
    // Stops on a wrong count, because the loop below pairs requests with cases by index and would
    // otherwise run past the table.
    ASSERT_EQ(requests.size(), std::size(cases));
    for (size_t i = 0; i < requests.size(); ++i) EXPECT_EQ(requests[i].key, cases[i].key) << i;
}

TEST_F(FolderTest, TheTaskAllocatorLendsBlocksOfTheSpace) {
    uint32_t live = kernel::LiveBlockCount();
    ADDR32 block = CoTaskMemAlloc(10);
    ASSERT_NE(block, 0u);
    EXPECT_TRUE(kernel::IsValidRange(block, 10));
    CoTaskMemFree(block);
    // Freeing 0 must do nothing, and the live count has to be back at its starting value after
    // both calls.
    CoTaskMemFree(0);
    EXPECT_EQ(kernel::LiveBlockCount(), live);
}

}  // namespace
