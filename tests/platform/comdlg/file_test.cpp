// GetOpenFileNameA and GetSaveFileNameA over a real folder.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/platform/user/msgbox.h"
#include "tests/platform/comdlg/fixture.h"

namespace {

namespace fs = std::filesystem;
using comdlg_test::ComdlgTest;

// Each test gets a real folder with three files and an empty subfolder. Record points the dialog
// at that folder and keeps the addresses of the two output buffers in `file` and `title` for the
// checks.
class FileTest : public ComdlgTest {
  protected:
    // Process id and test name are both part of the folder's name, so tests running side by side
    // do not share files. Each stream is a temporary that closes at the end of its statement, so
    // the files are complete before a dialog lists them.
    void SetUp() override {
        ComdlgTest::SetUp();
        folder = fs::temp_directory_path() /
                 ("comdlg-file-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder / "sub");
        for (const char* name : {"a.txt", "b.txt", "c.log"}) std::ofstream(folder / name) << "x";
        cwd = fs::current_path();
    }
    // The working directory is put back first, so that the folder is not removed while the process
    // may still be in it.
    void TearDown() override {
        fs::current_path(cwd);
        fs::remove_all(folder);
        ComdlgTest::TearDown();
    }

    // A record as the component fills it: blank buffers of `size` + 1 characters.
    ADDR32 Record(DWORD flags, int size = 260,
                  const std::string& filter = "Text|*.txt|Logs|*.log") {
        // The dialog expects NUL between the parts, but a literal with NULs would be cut short on
        // its way into a std::string. So '|' stands in: "Text|*.txt" becomes "Text", NUL, "*.txt".
        std::string list = filter;
        for (char& c : list) {
            if (c == '|') c = '\0';
        }
        OPENFILENAMEA ofn;
        ofn.lStructSize = sizeof ofn;
        // Of the two added NULs, the first ends the last pattern and the second ends the whole
        // list.
        ofn.lpstrFilter = Hold(list + std::string(2, '\0'));
        file = Hold(std::string(static_cast<size_t>(size), ' ') + '\0');
        title = Hold(std::string(static_cast<size_t>(size), ' ') + '\0');
        ofn.lpstrFile = file;
        // The limit counts the closing NUL: with `size` 260 the block holds 261 characters and the
        // field says 261.
        ofn.nMaxFile = static_cast<DWORD>(size + 1);
        ofn.lpstrFileTitle = title;
        ofn.nMaxFileTitle = static_cast<DWORD>(size + 1);
        ofn.lpstrInitialDir = Text(folder.string());
        ofn.lpstrTitle = Text("");
        ofn.lpstrDefExt = Text(defaultExt);
        ofn.Flags = flags | OFN_NOCHANGEDIR;
        return Place(ofn);
    }
    // Returns raw bytes, embedded NULs included. A plain string read would stop at the first NUL
    // and hide what follows.
    std::string FileBuffer(size_t size) const { return Bytes(file, static_cast<uint32_t>(size)); }
    static OPENFILENAMEA Read(ADDR32 record) { return kernel::Read<OPENFILENAMEA>(record); }

    fs::path folder;
    fs::path cwd;
    // Addresses of the latest record's buffers; another call to Record replaces them.
    ADDR32 file = 0;
    ADDR32 title = 0;
    // Must be set before Record is called, because Record copies the text into a block of its own.
    std::string defaultExt;
};

TEST_F(FileTest, AChosenFileComesBackWithItsOffsetsTitleAndFilter) {
    ADDR32 ofn = Record(0);
    // A bare name is looked up in the record's initial directory, so the full path comes back.
    Answer({{"file", "b.txt"}});
    ASSERT_TRUE(GetOpenFileNameA(ofn));
    std::string path = folder.string() + "/b.txt";
    // The buffer started out as blanks, so the second NUL after the path can only have been
    // written by the dialog.
    EXPECT_EQ(FileBuffer(path.size() + 2), path + std::string(2, '\0'));
    OPENFILENAMEA r = Read(ofn);
    // Offsets count from 0. With a folder of 6 characters the slash is at 6, the name "b.txt"
    // starts at 7 and its extension, after the dot, at 9: size + 1 and size + 3.
    EXPECT_EQ(r.nFileOffset, folder.string().size() + 1);
    EXPECT_EQ(r.nFileExtension, folder.string().size() + 3);
    EXPECT_EQ(kernel::ReadStringA(title), "b.txt");
    EXPECT_EQ(r.nFilterIndex, 1u);

    ofn = Record(0);
    // Filters count from 1, so 2 picks the "Logs" pair. The name is a full path here and is taken
    // as given.
    Answer({{"filter", "2"}, {"file", folder.string() + "/c.log"}});
    ASSERT_TRUE(GetSaveFileNameA(ofn));
    EXPECT_EQ(Read(ofn).nFilterIndex, 2u);
    EXPECT_EQ(kernel::ReadStringA(file), folder.string() + "/c.log");
    EXPECT_TRUE(unanswered.empty());
}

TEST_F(FileTest, SeveralNamesFollowTheirFolderAndEveryListEndsWithTwoNuls) {
    std::string f = folder.string();
    ADDR32 ofn = Record(OFN_ALLOWMULTISELECT | OFN_EXPLORER);
    Answer({{"files", "a.txt|b.txt"}});
    ASSERT_TRUE(GetOpenFileNameA(ofn));
    // The 14 characters after the folder are a NUL, five for "a.txt", a NUL, five for "b.txt" and
    // two closing NULs. The NULs are added as single characters because a literal would end at the
    // first one.
    EXPECT_EQ(FileBuffer(f.size() + 14), f + '\0' + "a.txt" + '\0' + "b.txt" + '\0' + '\0');
    EXPECT_EQ(Read(ofn).nFileOffset, f.size() + 1);
    // Several names share one record, so there is no single extension to point at and the field is
    // 0.
    EXPECT_EQ(Read(ofn).nFileExtension, 0);

    // Without OFN_EXPLORER the separators are spaces, yet the length is the same: 12 characters of
    // names with their spaces, then two NULs.
    ofn = Record(OFN_ALLOWMULTISELECT);
    Answer({{"files", "a.txt|b.txt"}});
    ASSERT_TRUE(GetOpenFileNameA(ofn));
    EXPECT_EQ(FileBuffer(f.size() + 14), f + " a.txt b.txt" + '\0' + '\0') << "the old style";

    ofn = Record(OFN_EXPLORER);
    Answer({{"files", "a.txt|b.txt"}});
    EXPECT_FALSE(GetOpenFileNameA(ofn)) << "one name only without multiple selection";
}

TEST_F(FileTest, ANameBeyondTheBufferFailsAndTellsTheLengthNeeded) {
    std::string path = folder.string() + "/b.txt";
    // Five blanks and a NUL give a limit of 6, far below the length of any path in this folder.
    ADDR32 ofn = Record(0, 5);
    Answer({{"file", "b.txt"}});
    EXPECT_FALSE(GetOpenFileNameA(ofn));
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
    // On this failure the buffer holds a number instead of a name: its first two bytes give the
    // length needed, closing NUL included.
    EXPECT_EQ(kernel::Read<WORD>(file), path.size() + 1);

    // Exactly the name and its NUL fit.
    ofn = Record(0, static_cast<int>(path.size()));
    // The limit is now path.size() + 1, which leaves no room for the second NUL that normally
    // follows a single name. The call must succeed all the same.
    Answer({{"file", "b.txt"}});
    ASSERT_TRUE(GetOpenFileNameA(ofn));
    EXPECT_EQ(FileBuffer(path.size() + 1), path + '\0');
}

TEST_F(FileTest, TheFlagsChecksAndPromptsDecide) {
    // `prompts` holds the replies queued for message boxes and `boxes` the number that must open.
    // The two can differ: with no reply queued, the replace prompt still opens once and the file
    // is not confirmed.
    struct Case {
        const char* what;
        bool save;
        DWORD flags;
        std::string name;
        std::vector<int> prompts;  // message-box answers
        bool confirmed;
        size_t boxes;
    } cases[] = {
        {"missing file, must exist", false, OFN_FILEMUSTEXIST, "none.txt", {}, false, 1},
        {"missing folder", false, OFN_PATHMUSTEXIST, "nowhere/x.txt", {}, false, 1},
        {"missing file may be named", false, 0, "none.txt", {}, true, 0},
        {"create it: yes", false, OFN_CREATEPROMPT, "new.txt", {IDYES}, true, 1},
        {"create it: no", false, OFN_CREATEPROMPT, "new.txt", {IDNO}, false, 1},
        {"replace: yes", true, OFN_OVERWRITEPROMPT, "a.txt", {IDYES}, true, 1},
        {"replace: no", true, OFN_OVERWRITEPROMPT, "a.txt", {IDNO}, false, 1},
        {"replace: nobody answers", true, OFN_OVERWRITEPROMPT, "a.txt", {}, false, 1},
        {"a new name needs no prompt", true, OFN_OVERWRITEPROMPT, "z.txt", {}, true, 0},
        {"invalid characters", false, 0, "a?.txt", {}, false, 1},
        {"invalid characters unvalidated", false, OFN_NOVALIDATE, "a?.txt", {}, true, 0},
        {"a folder opens it", false, 0, "sub", {}, false, 0},
        {"nothing typed", false, 0, "", {}, false, 0},
    };
    for (const Case& c : cases) {
        // Taking the recorded calls empties the list, so the count below covers this case's boxes
        // only.
        user::msgbox::TakeCalls();
        for (int prompt : c.prompts) user::answers::PushMessageBoxAnswer(prompt);
        ADDR32 ofn = Record(c.flags);
        Answer({{"file", c.name}});
        BOOL ok = c.save ? GetSaveFileNameA(ofn) : GetOpenFileNameA(ofn);
        EXPECT_EQ(ok != 0, c.confirmed) << c.what;
        // Even the refused names leave the code at 0: the dialog ends as cancelled, not as failed.
        EXPECT_EQ(CommDlgExtendedError(), 0u) << c.what;
        EXPECT_EQ(user::msgbox::TakeCalls().size(), c.boxes) << c.what;
        user::answers::Clear();
    }
}

TEST_F(FileTest, KeysTheDialogDoesNotOfferAreRefused) {
    struct Case {
        DWORD flags;
        std::map<std::string, std::string> keys;
        bool confirmed;
        // Checked only if the dialog confirms, since a refused answer brings back no choice.
        bool readOnly;
    } cases[] = {
        {0, {{"file", "a.txt"}, {"readonly", "True"}}, true, true},
        {OFN_READONLY, {{"file", "a.txt"}, {"readonly", "False"}}, true, false},
        {OFN_HIDEREADONLY, {{"file", "a.txt"}, {"readonly", "True"}}, false, false},
        {0, {{"file", "a.txt"}, {"filter", "3"}}, false, false},
        {0, {{"file", "a.txt"}, {"filter", "0"}}, false, false},
    };
    for (const Case& c : cases) {
        ADDR32 ofn = Record(c.flags);
        Answer(c.keys);
        EXPECT_EQ(GetOpenFileNameA(ofn) != 0, c.confirmed);
        if (c.confirmed) {
            EXPECT_EQ((Read(ofn).Flags & OFN_READONLY) != 0, c.readOnly);
        }
    }
    EXPECT_TRUE(unanswered.empty());
    ADDR32 ofn = Record(0);
    // A bad value for a known key was refused without a report above. A key that belongs to
    // another dialog is reported as well, under the title "Open".
    Answer({{"color", "1"}});
    EXPECT_FALSE(GetOpenFileNameA(ofn));
    EXPECT_EQ(unanswered, std::vector<std::string>{"dialog:Open"});
}

TEST_F(FileTest, TheDefaultExtensionCompletesABareName) {
    defaultExt = "txt";
    ADDR32 ofn = Record(0);
    Answer({{"file", "b"}});
    ASSERT_TRUE(GetOpenFileNameA(ofn));
    EXPECT_EQ(kernel::ReadStringA(file), folder.string() + "/b.txt");
    EXPECT_EQ(Read(ofn).Flags & OFN_EXTENSIONDIFFERENT, 0u);
    ofn = Record(0);
    // This name has an extension of its own, so "txt" is not appended and the flag tells the
    // caller that the extension differs from the default.
    Answer({{"file", "c.log"}});
    ASSERT_TRUE(GetOpenFileNameA(ofn));
    EXPECT_NE(Read(ofn).Flags & OFN_EXTENSIONDIFFERENT, 0u);
}

TEST_F(FileTest, APersonOpensAFolderAndDoubleClicksAFile) {
    Person();
    ADDR32 ofn = Record(0);
    // Finds the row of an entry in the file list, control 11, or returns -1 if the text is not
    // shown. It reads the active dialog, so it works only from within a step.
    auto rowOf = [](const std::string& text) {
        const comdlg::Dialog* d = comdlg::ActiveDialog();
        for (const comdlg::Control& c : d->controls) {
            if (c.id != 11) continue;
            for (size_t i = 0; i < c.items.size(); ++i)
                if (c.items[i] == text) return static_cast<int>(i);
        }
        return -1;
    };
    std::vector<std::string> shown;
    // Each Then is a separate idle turn, so the dialog has handled one step's clicks before the
    // next step looks at the list.
    Then([&] {
        for (const comdlg::Control& c : comdlg::ActiveDialog()->controls)
            if (c.id == 11) shown = c.items;
    });
    Then([&] {
        // Double-click the "sub" folder row, then go back up.
        HWND w = comdlg::ActiveWindow();
        for (const comdlg::Control& c : comdlg::ActiveDialog()->controls) {
            if (c.id != 11) continue;
            int row = rowOf("[sub]");
            // Rows start 2 below the control's top edge, and 8 more lands inside the row: row 0 is
            // hit at top + 10, row 1 one row height further down.
            POINT p{c.rect.left + 20, c.rect.top + 2 + row * comdlg::kRowHeight + 8};
            ClientToScreen(w, &p);
            user::input::MouseMove(p.x, p.y);
            // Two press and release pairs at the same point make the double click.
            for (int n = 0; n < 2; ++n) {
                user::input::MouseButton(1, true);
                user::input::MouseButton(1, false);
            }
        }
    });
    std::vector<std::string> inside;
    // The subfolder's list is copied before the click on "up", which would replace it with the
    // parent's.
    Then([&] {
        for (const comdlg::Control& c : comdlg::ActiveDialog()->controls)
            if (c.id == 11) inside = c.items;
        ClickControl(15);  // up
    });
    Then([&] {
        HWND w = comdlg::ActiveWindow();
        for (const comdlg::Control& c : comdlg::ActiveDialog()->controls) {
            if (c.id != 11) continue;
            // The row is looked up afresh, because "[sub]" comes ahead of the files and puts
            // "a.txt" in row 1.
            int row = rowOf("a.txt");
            POINT p{c.rect.left + 20, c.rect.top + 2 + row * comdlg::kRowHeight + 8};
            ClientToScreen(w, &p);
            user::input::MouseMove(p.x + 1, p.y);
            for (int n = 0; n < 2; ++n) {
                user::input::MouseButton(1, true);
                user::input::MouseButton(1, false);
            }
        }
    });
    ASSERT_TRUE(GetOpenFileNameA(ofn));
    // Folders are listed in brackets ahead of the files, and "c.log" is absent because the first
    // filter, *.txt, is in force.
    EXPECT_EQ(shown, (std::vector<std::string>{"[sub]", "a.txt", "b.txt"}));
    EXPECT_TRUE(inside.empty());
    EXPECT_EQ(kernel::ReadStringA(file), folder.string() + "/a.txt");
}

}  // namespace
