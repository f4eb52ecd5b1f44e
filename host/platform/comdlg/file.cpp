// GetOpenFileNameA and GetSaveFileNameA over the real directories of this machine: the folder
// shown lists its folders, then its files that match the chosen filter.
#include <fnmatch.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "host/platform/comdlg/dialog.h"
#include "host/platform/comdlg/internal.h"
#include "host/platform/user/msgbox.h"

namespace comdlg {

namespace {

namespace fs = std::filesystem;

// One line of the file type list; `patterns` may hold several patterns separated by semicolons.
struct FilterEntry {
    std::string description;
    std::string patterns;  // "*.txt;*.log"
};

// The pieces of a double-NUL list ("Text\0*.txt\0\0").
std::optional<std::vector<std::string>> ReadList(ADDR32 address) {
    std::vector<std::string> pieces;
    if (address == 0) return pieces;
    ADDR32 at = address;
    for (;;) {
        std::optional<std::string> piece = ReadText(at);
        if (!piece) return std::nullopt;
        // The empty piece is the list's closing NUL. In "Text\0*.txt\0\0" the pieces start at
        // offsets 0 and 5, and the empty one at 11 ends the walk.
        if (piece->empty()) return pieces;
        at += static_cast<ADDR32>(piece->size() + 1);
        pieces.push_back(*piece);
    }
}

std::string Trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Tries the patterns one by one, with blanks around them removed and letter case ignored: "*.txt;
// *.log" accepts "A.LOG". An empty pattern matches nothing.
bool Matches(const std::string& name, const std::string& patterns) {
    size_t start = 0;
    while (start <= patterns.size()) {
        size_t end = patterns.find(';', start);
        if (end == std::string::npos) end = patterns.size();
        std::string pattern = Trimmed(patterns.substr(start, end - start));
        // "*.*" names every file, with or without a point.
        if (pattern == "*.*" || pattern == "*") return true;
        if (!pattern.empty() && fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// The names typed in the name field: one name, or several in double quotes.
std::vector<std::string> TypedNames(const std::string& typed) {
    std::string text = Trimmed(typed);
    // Without quotes the whole text is one name, so "my file.txt" keeps its blank.
    if (text.find('"') == std::string::npos)
        return text.empty() ? std::vector<std::string>{} : std::vector<std::string>{text};
    std::vector<std::string> names;
    size_t at = 0;
    while ((at = text.find('"', at)) != std::string::npos) {
        size_t end = text.find('"', at + 1);
        // A quote without a partner ends the parsing, and an empty pair adds no name. Text between
        // the pairs is skipped.
        if (end == std::string::npos) break;
        if (end > at + 1) names.push_back(text.substr(at + 1, end - at - 1));
        at = end + 1;
    }
    return names;
}

// Writes names in the form that TypedNames reads back: one name stays bare, and two become "a" "b"
// in quotes. No names give empty text, which Confirm doesn't accept.
std::string Quoted(const std::vector<std::string>& names) {
    if (names.size() == 1) return names[0];
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "\"" : " \"") + n + "\"";
    return text;
}

// These ids stay clear of kIdOk and kIdCancel, which Notify handles itself, and of the 0 used for
// plain labels.
constexpr int kFolder = 10;
constexpr int kEntries = 11;
constexpr int kName = 12;
constexpr int kTypes = 13;
constexpr int kReadOnly = 14;
constexpr int kUp = 15;

// Holds the state of one file choice. The members are the truth and the controls a view of them,
// so a prepared answer can drive the dialog without any controls. RunFileDialog collects the
// result through the accessors once Confirm has succeeded.
class FileDialog : public Dialog {
  public:
    FileDialog(bool save, const OPENFILENAMEA& ofn, std::vector<FilterEntry> filters,
               std::string initialDir, std::string title, std::string defaultExt, std::string name)
        : m_save(save),
          m_flags(ofn.Flags),
          m_filters(std::move(filters)),
          m_title(std::move(title)),
          m_defaultExt(std::move(defaultExt)),
          m_name(Trimmed(name)),
          m_readOnly((ofn.Flags & OFN_READONLY) != 0) {
        std::error_code error;
        // A missing or unusable initial folder falls back to the current directory without an
        // error.
        if (!initialDir.empty() && fs::is_directory(initialDir, error)) {
            m_folder = fs::absolute(initialDir, error).lexically_normal().string();
        } else {
            m_folder = fs::current_path(error).string();
        }
        // Paths are formed by adding "/" and a name, so a trailing slash is dropped: "/tmp/"
        // becomes "/tmp". The root keeps its slash.
        if (m_folder.size() > 1 && m_folder.back() == '/') m_folder.pop_back();
        auto count = static_cast<DWORD>(m_filters.size());
        // Filter numbers start at 1. With 3 filters, an index of 0 or 5 falls back to 1.
        m_filter = ofn.nFilterIndex >= 1 && ofn.nFilterIndex <= count ? ofn.nFilterIndex : 1;
        // Comes last because the listing depends on both the folder and the filter.
        List();
    }

    std::string Caption() const override {
        if (!m_title.empty()) return m_title;
        return m_save ? "Save As" : "Open";
    }

    int Rank(const std::string& key) const override {
        // The filter is applied first, then the read-only state, and the names last, whatever
        // their order in the answer.
        return SameText(key, "filter") ? 0 : SameText(key, "readonly") ? 1 : 2;
    }

    Answered Answer(const std::string& key, const std::string& value) override {
        if (SameText(key, "file")) {
            // Stored as given; the name is examined in Confirm, just like one typed by a person.
            m_name = value;
            return Answered::Applied;
        }
        if (SameText(key, "files")) {
            if ((m_flags & OFN_ALLOWMULTISELECT) == 0) return Answered::Refused;
            std::vector<std::string> names;
            size_t start = 0;
            while (start <= value.size()) {
                size_t end = value.find('|', start);
                if (end == std::string::npos) end = value.size();
                // Empty pieces are dropped, so "a.txt||b.txt" gives two names.
                if (end > start) names.push_back(value.substr(start, end - start));
                start = end + 1;
            }
            // The names go through the same quoted text a person would type, so Confirm needs no
            // second way to read them.
            m_name = Quoted(names);
            return Answered::Applied;
        }
        if (SameText(key, "filter")) {
            std::optional<long long> n = AnswerNumber(value);
            if (!n || *n < 1 || *n > static_cast<long long>(m_filters.size()))
                return Answered::Refused;
            m_filter = static_cast<DWORD>(*n);
            List();
            return Answered::Applied;
        }
        if (SameText(key, "readonly")) {
            std::optional<bool> on = AnswerBool(value);
            // With the check box hidden, a person couldn't set this either, so the answer is
            // refused.
            if (!on || (m_flags & OFN_HIDEREADONLY) != 0) return Answered::Refused;
            m_readOnly = *on;
            return Answered::Applied;
        }
        return Answered::Unknown;
    }

    // Called for OK, for a double click on a file and for a prepared answer. It changes m_chosen
    // only when all names have passed, so a failure part way leaves no partial result behind.
    bool Confirm() override {
        std::vector<std::string> names = TypedNames(m_name);
        // An empty name shows no message; in the window, nothing seems to happen.
        if (names.empty()) return false;
        if (names.size() > 1 && (m_flags & OFN_ALLOWMULTISELECT) == 0)
            return Refuse("", "The file name is not valid.");
        std::vector<std::string> paths;
        for (const std::string& name : names) {
            std::string path = Resolve(name);
            std::error_code error;
            // A folder typed as the name opens that folder.
            if (names.size() == 1 && fs::is_directory(path, error)) {
                m_folder = fs::path(path).lexically_normal().string();
                if (m_folder.size() > 1 && m_folder.back() == '/') m_folder.pop_back();
                // The typed name has been used up by opening the folder; left in place, it would
                // be resolved again inside the new folder at the next OK. The false result keeps
                // the window open, and makes a prepared answer end as cancelled.
                m_name.clear();
                List();
                return false;
            }
            if (!Acceptable(path)) return false;
            paths.push_back(path);
        }
        m_chosen = paths;
        return true;
    }

    // The chosen paths, and the folder they share.
    const std::vector<std::string>& Chosen() const { return m_chosen; }
    std::string Folder() const { return m_folder; }
    // m_filter is at least 1 even without filters, so their absence has to be reported as 0 here.
    DWORD FilterIndex() const { return m_filters.empty() ? 0 : m_filter; }
    bool ReadOnly() const { return m_readOnly; }

    // Places the controls in client pixels. The entries list is 196 pixels high and shows 12 rows,
    // the types list 54 and shows 3. The size returned leaves 8 pixels to the right of and below
    // the outermost controls.
    SIZE Build() override {
        Add(Part::Label, 0, RECT{8, 10, 64, 26}, "Look in:");
        Add(Part::Label, kFolder, RECT{68, 10, 370, 26});
        Add(Part::Button, kUp, RECT{376, 6, 420, 28}, "Up");
        Add(Part::List, kEntries, RECT{8, 34, 420, 230});
        Add(Part::Label, 0, RECT{8, 244, 90, 260}, "File name:");
        Add(Part::Edit, kName, RECT{94, 240, 330, 262});
        Add(Part::Label, 0, RECT{8, 272, 90, 288}, "Files of type:");
        Add(Part::List, kTypes, RECT{94, 268, 330, 322});
        // The reference from Add is used at once, before the next Add could invalidate it.
        Add(Part::Check, kReadOnly, RECT{94, 328, 330, 346}, "Open as read-only").visible =
            (m_flags & OFN_HIDEREADONLY) == 0;
        Add(Part::Button, kIdOk, RECT{340, 240, 420, 262}, m_save ? "Save" : "Open");
        Add(Part::Button, kIdCancel, RECT{340, 268, 420, 290}, "Cancel");
        return SIZE{428, 354};
    }

    void Show() override {
        for (Control& c : controls) {
            switch (c.id) {
                case kFolder:
                    c.text = m_folder;
                    break;
                case kEntries:
                    c.items.clear();
                    // The brackets mark folders on the screen only; m_entries keeps the bare names
                    // in the same order, so a row number is also an index into it.
                    for (const auto& [name, folder] : m_entries)
                        c.items.push_back(folder ? "[" + name + "]" : name);
                    // A selection past the end of a shorter listing is dropped, because OnNotice
                    // would use it as an index into m_entries.
                    if (c.selected >= static_cast<int>(c.items.size())) c.selected = -1;
                    break;
                case kName:
                    c.text = m_name;
                    break;
                case kTypes:
                    c.items.clear();
                    for (const FilterEntry& f : m_filters) c.items.push_back(f.description);
                    // Converts the filter number, which counts from 1, to a row, which counts from
                    // 0; OnNotice does the reverse.
                    c.selected = static_cast<int>(m_filter) - 1;
                    break;
                case kReadOnly:
                    c.checked = m_readOnly;
                    break;
                default:
                    break;
            }
        }
    }

    void OnNotice(int id, Notice notice) override {
        if (id == kUp) {
            Open("..");
        } else if (id == kEntries) {
            const Control* list = Find(kEntries);
            // Without a chosen row there is no entry to act on.
            if (list->selected < 0) return;
            const auto& [name, folder] = m_entries[static_cast<size_t>(list->selected)];
            if (folder && notice == Notice::DoubleClicked) {
                Open(name);
            } else if (!folder) {
                // A single click on a file puts its name in the name field, while a folder leaves
                // the field as it is and opens on a double click.
                m_name = name;
                // A double click on a file does what OK does: it passes the same checks, and the
                // window ends only if they succeed.
                if (notice == Notice::DoubleClicked && Confirm()) End(true);
            }
        } else if (id == kName && notice == Notice::TextChanged) {
            m_name = Find(kName)->text;
        } else if (id == kTypes) {
            m_filter = static_cast<DWORD>(Find(kTypes)->selected + 1);
            List();
        } else if (id == kReadOnly) {
            m_readOnly = Find(kReadOnly)->checked;
        }
    }

  private:
    void Open(const std::string& name) {
        // `name` may refer to an entry of m_entries, which List clears, so the new path has to be
        // complete before List runs. From "/home/a", ".." gives "/home", and at the root it stays
        // at the root.
        fs::path next = name == ".." ? fs::path(m_folder).parent_path() : fs::path(m_folder) / name;
        m_folder = next.lexically_normal().string();
        if (m_folder.empty()) m_folder = "/";
        if (m_folder.size() > 1 && m_folder.back() == '/') m_folder.pop_back();
        if (Control* list = Find(kEntries)) {
            // The selection and scroll position belong to the old folder. Show keeps any row
            // number still in range, so it would otherwise mark an unrelated entry.
            list->selected = -1;
            list->top = 0;
        }
        List();
    }

    // Reads the folder again from disk. A folder that can't be read gives an empty list, not an
    // error, and names that start with a point are left out.
    void List() {
        m_entries.clear();
        std::vector<std::string> folders, files;
        std::error_code error;
        for (fs::directory_iterator it(m_folder, error), end; !error && it != end;
             it.increment(error)) {
            std::string name = it->path().filename().string();
            if (name.empty() || name[0] == '.') continue;
            // A separate error code, so that one entry whose type can't be read doesn't end the
            // loop, which stops when `error` is set.
            std::error_code kind;
            if (it->is_directory(kind)) {
                folders.push_back(name);
            } else if (m_filters.empty() ||
                       Matches(name, m_filters[static_cast<size_t>(m_filter - 1)].patterns)) {
                files.push_back(name);
            }
        }
        // Plain byte order, so capital letters sort before small ones. Folders come first and are
        // not filtered.
        std::sort(folders.begin(), folders.end());
        std::sort(files.begin(), files.end());
        for (auto& f : folders) m_entries.emplace_back(f, true);
        for (auto& f : files) m_entries.emplace_back(f, false);
    }

    std::string Resolve(const std::string& name) const {
        // A name that starts with "/" is taken as a full path; others are placed in the folder
        // shown.
        std::string path = !name.empty() && name[0] == '/' ? name : m_folder + "/" + name;
        std::string leaf = fs::path(path).filename().string();
        // The extension is added only when the last part has no point: with "txt", "/tmp/a"
        // becomes "/tmp/a.txt", while "a.log" stays as it is.
        if (!m_defaultExt.empty() && leaf.find('.') == std::string::npos)
            path += "." + m_defaultExt;
        return path;
    }

    // The result is always false, so a check can show its message and fail in one statement.
    bool Refuse(const std::string& path, const std::string& why) {
        std::string text = path.empty() ? why : path + "\n" + why;
        MessageBoxA(0, text.c_str(), Caption().c_str(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }

    // The checks the flags ask for, with their prompts.
    bool Acceptable(const std::string& path) {
        std::error_code error;
        // Only the last part of the path is tested for these characters, not its folders.
        if ((m_flags & OFN_NOVALIDATE) == 0 &&
            fs::path(path).filename().string().find_first_of("<>\"|*?") != std::string::npos)
            return Refuse(path, "The file name is not valid.");
        bool exists = fs::exists(path, error);
        bool folderExists = fs::is_directory(fs::path(path).parent_path(), error);
        // OFN_FILEMUSTEXIST has no effect when saving, where a new name is normal.
        bool mustExist = !m_save && (m_flags & OFN_FILEMUSTEXIST) != 0;
        // A file that must exist needs its folder too. This test comes first so that a missing
        // folder is reported as such and not as a missing file.
        if ((mustExist || (m_flags & OFN_PATHMUSTEXIST) != 0) && !folderExists)
            return Refuse(path, "Path does not exist.\nCheck the path and try again.");
        if (!exists && mustExist)
            return Refuse(path, "File not found.\nPlease verify the correct file name was given.");
        // Reached for a missing file only if it didn't have to exist. Any reply but Yes returns to
        // the dialog.
        if (!exists && (m_flags & OFN_CREATEPROMPT) != 0) {
            std::string text = path + " does not exist.\nDo you want to create it?";
            if (MessageBoxA(0, text.c_str(), Caption().c_str(), MB_YESNO | MB_ICONQUESTION) !=
                IDYES)
                return false;
        }
        if (exists && m_save && (m_flags & OFN_OVERWRITEPROMPT) != 0) {
            std::string text = path + " already exists.\nDo you want to replace it?";
            if (MessageBoxA(0, text.c_str(), Caption().c_str(), MB_YESNO | MB_ICONEXCLAMATION) !=
                IDYES)
                return false;
        }
        // Asks the system whether this process may write the file. A file that doesn't exist yet
        // is not tested.
        if (exists && (m_flags & OFN_NOREADONLYRETURN) != 0 && access(path.c_str(), W_OK) != 0)
            return Refuse(path,
                          "This file is set to read-only.\nTry again with a different file name.");
        return true;
    }

    bool m_save;
    DWORD m_flags;
    std::vector<FilterEntry> m_filters;
    std::string m_title;
    std::string m_defaultExt;
    // The text of the name field, which may hold several quoted names.
    std::string m_name;
    bool m_readOnly;
    // Has no slash at the end, except for the root itself.
    std::string m_folder;
    // Counts from 1, so List subtracts 1 before it indexes m_filters.
    DWORD m_filter = 1;
    // Name, and true for a folder.
    std::vector<std::pair<std::string, bool>> m_entries;
    // Stays empty until a Confirm succeeds; after that it holds at least one path.
    std::vector<std::string> m_chosen;
};

// What goes into lpstrFile: one path, or with several names the folder and the names (NULs
// between them in the Explorer style, blanks in the old one); every list ends with two NULs.
std::string FileList(const FileDialog& dialog, bool explorer, WORD& nameOffset) {
    const std::vector<std::string>& paths = dialog.Chosen();
    if (paths.size() == 1) {
        size_t slash = paths[0].rfind('/');
        // Offset of the name within the path: in "/tmp/a.txt" the last slash is at 4, so the name
        // starts at 5.
        nameOffset = static_cast<WORD>(slash == std::string::npos ? 0 : slash + 1);
        return paths[0] + std::string(2, '\0');
    }
    std::string folder = dialog.Folder();
    char separator = explorer ? '\0' : ' ';
    std::string list = folder;
    // The first name follows the folder and one separator: with "/tmp", "a.txt" and "b.txt" the
    // Explorer form is "/tmp\0a.txt\0b.txt\0\0", and the offset is 5.
    nameOffset = static_cast<WORD>(folder.size() + 1);
    for (const std::string& path : paths) list += separator + fs::path(path).filename().string();
    return list + std::string(2, '\0');
}

// Works on a local copy of the caller's record. Input is checked before the dialog opens, and the
// record is written back only on success; a cancel leaves it untouched.
BOOL RunFileDialog(ADDR32 address, bool save) {
    std::optional<OPENFILENAMEA> ofn = ReadRecord<OPENFILENAMEA>(address);
    if (!ofn) return FALSE;
    if (!NoCustomisation({(ofn->Flags & OFN_ENABLEHOOK) != 0, ofn->lpfnHook,
                          (ofn->Flags & OFN_ENABLETEMPLATE) != 0, ofn->lpTemplateName,
                          (ofn->Flags & OFN_ENABLETEMPLATEHANDLE) != 0, ofn->hInstance}))
        return FALSE;
    std::optional<std::vector<std::string>> pieces = ReadList(ofn->lpstrFilter);
    std::optional<std::string> initialDir = ReadText(ofn->lpstrInitialDir);
    std::optional<std::string> title = ReadText(ofn->lpstrTitle);
    std::optional<std::string> defaultExt = ReadText(ofn->lpstrDefExt);
    // A null pointer is fine for the optional texts, which then read as empty, but the file buffer
    // must exist and have room. A title buffer is checked for at least one byte, even when its
    // stated size is 0.
    if (!pieces || !initialDir || !title || !defaultExt || ofn->nMaxFile == 0 ||
        !kernel::IsValidRange(ofn->lpstrFile, ofn->nMaxFile) ||
        (ofn->lpstrFileTitle != 0 &&
         !kernel::IsValidRange(ofn->lpstrFileTitle, std::max<DWORD>(ofn->nMaxFileTitle, 1)))) {
        SetExtendedError(CDERR_INITIALIZATION);
        return FALSE;
    }
    std::string initialName = kernel::ReadStringA(ofn->lpstrFile, ofn->nMaxFile);
    std::vector<FilterEntry> filters;
    // Takes the pieces in pairs of description and patterns. A last piece without a partner is
    // dropped, so 5 pieces give 2 filters.
    for (size_t i = 0; i + 1 < pieces->size(); i += 2)
        filters.push_back({(*pieces)[i], (*pieces)[i + 1]});

    FileDialog dialog(save, *ofn, std::move(filters), *initialDir, *title, *defaultExt,
                      initialName);
    // Cleared before the dialog runs, so a caller that gets FALSE can tell a cancel, code 0, from
    // a failure.
    SetExtendedError(0);
    if (!RunDialog(dialog, ofn->hwndOwner)) return FALSE;

    WORD nameOffset = 0;
    std::string list = FileList(dialog, (ofn->Flags & OFN_EXPLORER) != 0, nameOffset);
    // The path and one NUL have to fit. "/tmp/a.txt" has 10 characters, so a buffer of 11 is
    // enough, and with one of 10 the caller finds 11 in its first two bytes.
    if (list.size() - 1 > ofn->nMaxFile) {
        // The caller learns the length it needs from the buffer's first two bytes.
        auto needed = static_cast<WORD>(std::min<size_t>(list.size() - 1, 0xFFFF));
        // The length takes two bytes, so a one-byte buffer is left alone.
        if (ofn->nMaxFile >= 2) kernel::Write<WORD>(ofn->lpstrFile, needed);
        SetExtendedError(FNERR_BUFFERTOOSMALL);
        return FALSE;
    }
    kernel::WriteMemory(ofn->lpstrFile, list.data(),
                        static_cast<uint32_t>(std::min<size_t>(list.size(), ofn->nMaxFile)));
    const std::string& first = dialog.Chosen()[0];
    std::string leaf = fs::path(first).filename().string();
    ofn->nFileOffset = nameOffset;
    size_t point = leaf.rfind('.');
    bool single = dialog.Chosen().size() == 1;
    // Offset of the first character after the last point: for "/tmp/a.txt" it is 5 + 1 + 1 = 7. It
    // is 0 when there is no point or several names were chosen.
    ofn->nFileExtension =
        single && point != std::string::npos ? static_cast<WORD>(nameOffset + point + 1) : 0;
    if (ofn->lpstrFileTitle != 0 && ofn->nMaxFileTitle > 0) {
        // One place is kept for the closing NUL: a size of 8 leaves room for 7 characters of the
        // name.
        std::string fileTitle = leaf.substr(0, ofn->nMaxFileTitle - 1);
        kernel::WriteStringA(ofn->lpstrFileTitle, fileTitle);
    }
    ofn->nFilterIndex = dialog.FilterIndex();
    ofn->Flags = dialog.ReadOnly() ? ofn->Flags | OFN_READONLY : ofn->Flags & ~OFN_READONLY;
    std::string extension = point == std::string::npos ? "" : leaf.substr(point + 1);
    // Set when a default extension was given and the first chosen file has another one or none.
    // Letter case doesn't count: "TXT" equals "txt".
    if (!defaultExt->empty() && !SameText(extension, *defaultExt)) {
        ofn->Flags |= OFN_EXTENSIONDIFFERENT;
    } else {
        ofn->Flags &= ~OFN_EXTENSIONDIFFERENT;
    }
    kernel::Write(address, *ofn);
    if ((ofn->Flags & OFN_NOCHANGEDIR) == 0) {
        // A failed change of directory doesn't affect the result, since the choice has already
        // been delivered.
        int changed = chdir(dialog.Folder().c_str());
        (void)changed;
    }
    return TRUE;
}

}  // namespace

}  // namespace comdlg

BOOL GetOpenFileNameA(ADDR32 ofn) {
    return comdlg::RunFileDialog(ofn, false);
}

// Saving turns on the overwrite prompt and leaves OFN_FILEMUSTEXIST without effect; the other
// checks are shared with opening.
BOOL GetSaveFileNameA(ADDR32 ofn) {
    return comdlg::RunFileDialog(ofn, true);
}
