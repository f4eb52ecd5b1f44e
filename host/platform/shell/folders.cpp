/*
 * Translates between special-folder numbers, host paths and item lists in the 32-bit space, and
 * runs the dialog that picks a folder. Everything meets in Item: ReadItem decodes a list into one,
 * and MakeItemList encodes one into a new block that the caller must free. SHBrowseForFolderA
 * decodes the root, lets FolderDialog change its state through answers and notices, and encodes
 * what Chosen returns. Folder locations are looked up in the environment and on disk at each call,
 * so a changed setting takes effect without a restart.
 */
#include "host/platform/shell/folders.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>
#include <vector>

#include "host/platform/comdlg/comdlg.h"
#include "host/platform/comdlg/dialog.h"
#include "host/platform/kernel/memory.h"
#include "host/platform/ole/taskmem.h"

namespace shell {

namespace {

namespace fs = std::filesystem;

// An item list here holds one item: its size (16 bits), a kind ('F' a path, 'V' a virtual
// folder), the path or the special-folder number as text, a NUL; then the 16-bit 0 that ends
// every list.
constexpr char kPathItem = 'F';
constexpr char kVirtualItem = 'V';
constexpr char kPrinterItem = 'P';

std::string Home() {
    const char* home = std::getenv("HOME");
    // An unset and an empty HOME count the same, so callers get a non-empty path to build on.
    return home != nullptr && *home != '\0' ? home : "/";
}

std::string Environment(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : fallback;
}

// An XDG user folder ("DESKTOP", "DOCUMENTS" ...) from user-dirs.dirs, else ~/<fallback>.
std::string UserFolder(const std::string& key, const std::string& fallback) {
    std::string home = Home();
    std::ifstream in(Environment("XDG_CONFIG_HOME", home + "/.config") + "/user-dirs.dirs");
    std::string line;
    std::string prefix = "XDG_" + key + "_DIR=";
    while (std::getline(in, line)) {
        // The name must start the line, which skips commented-out entries; the first match wins.
        if (line.rfind(prefix, 0) != 0) continue;
        std::string value = line.substr(prefix.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // With home /home/u, "$HOME/Desktop" loses its first five characters and becomes
        // /home/u/Desktop.
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        return value;
    }
    return home + "/" + fallback;
}

// The folder of this machine a special folder stands for; nullopt for a virtual one, and for
// one whose folder does not exist here.
std::optional<std::string> SpecialPath(int csidl) {
    std::string home = Home();
    std::string path;
    // Several numbers may share one host folder: 2 and 11 both give the user's applications
    // folder. A number without a case here can still be valid; it then becomes a virtual item.
    switch (csidl) {
        case 0:
        case 16:
            path = DesktopFolder();
            break;
        case 2:
        case 11:
            path = Environment("XDG_DATA_HOME", home + "/.local/share") + "/applications";
            break;
        case 5:
            path = UserFolder("DOCUMENTS", "Documents");
            break;
        case 7:
            path = Environment("XDG_CONFIG_HOME", home + "/.config") + "/autostart";
            break;
        case 20:
            path = "/usr/share/fonts";
            break;
        case 21:
            path = UserFolder("TEMPLATES", "Templates");
            break;
        case 22:
        case 23:
            path = "/usr/share/applications";
            break;
        case 24:
            path = "/etc/xdg/autostart";
            break;
        case 26:
            path = Environment("XDG_CONFIG_HOME", home + "/.config");
            break;
        case 32:
            path = Environment("XDG_CACHE_HOME", home + "/.cache");
            break;
        default:
            return std::nullopt;
    }
    std::error_code error;
    if (!fs::is_directory(path, error)) return std::nullopt;
    return path;
}

// The numbers that name a special folder.
bool Names(int csidl) {
    // Wider than the switch in SpecialPath: 17 is listed here but has no path, while 12 is in
    // neither and is refused by SHGetSpecialFolderLocation.
    static const int known[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 16, 17, 18,
                                19, 20, 21, 22, 23, 24, 25, 26, 27, 29, 30, 31, 32, 33, 34};
    return std::find(std::begin(known), std::end(known), csidl) != std::end(known);
}

std::string Leaf(const std::string& path) {
    std::string leaf = fs::path(path).filename().string();
    // The path "/" has no last component, so it stands for itself.
    return leaf.empty() ? path : leaf;
}

// Compares whole components: /home/ab is not within /home/a, because the slash is part of the
// prefix. The root "/" needs its own test, as adding a slash would give "//".
bool Within(const std::string& path, const std::string& root) {
    if (root == "/") return !path.empty() && path[0] == '/';
    return path == root || (path.rfind(root + "/", 0) == 0);
}

// Gives a path one spelling for the comparisons in the dialog: /a/b/../c/ becomes /a/c. The
// trailing slash has to go, or the equality tests against the base and the root would miss; "/"
// alone keeps its slash.
std::string Normal(const std::string& path) {
    std::string n = fs::path(path).lexically_normal().string();
    if (n.size() > 1 && n.back() == '/') n.pop_back();
    return n;
}

// These ids tie the controls added in Build to the branches in Show and OnNotice.
constexpr int kTitle = 10;
constexpr int kWhere = 11;
constexpr int kList = 12;
constexpr int kEdit = 13;
constexpr int kUp = 14;

using comdlg::Answered;
using comdlg::Control;
using comdlg::Notice;
using comdlg::Part;

// The choice lives in three fields that Chosen reads in a fixed order: a picked printer, then
// m_atRoot, then m_current. Code that moves to another folder must clear m_atRoot, or the root
// would still be returned.
class FolderDialog : public comdlg::Dialog {
  public:
    FolderDialog(Item root, std::string title, UINT flags)
        : m_root(std::move(root)), m_title(std::move(title)), m_flags(flags) {
        // Everything of this machine lies under the desktop.
        if (m_root.csidl == CSIDL_DESKTOP && !m_root.path)
            m_base = "/";
        else if (m_root.path)
            m_base = *m_root.path;
        // A virtual root other than the desktop leaves base, current and start all empty, so there
        // is nothing to list and no path can be chosen. The desktop opens at its own folder
        // although its base is "/".
        m_current = m_root.path;
        if (m_root.csidl == CSIDL_DESKTOP && !m_root.path) m_current = DesktopFolder();
        m_start = m_current;
    }

    std::string Caption() const override { return "Browse for Folder"; }

    // Serves both named answers and text typed into the edit field. An empty value selects the
    // root, and a refused one leaves m_current and m_atRoot as they were.
    Answered Answer(const std::string& key, const std::string& value) override {
        if (!comdlg::SameText(key, "folder")) return Answered::Unknown;
        m_printer.clear();
        if (value.empty()) {
            m_atRoot = true;
            return Answered::Applied;
        }
        if (Printers()) {
            for (const comdlg::Printer& p : comdlg::Printers()) {
                if (!comdlg::SameText(p.name, value)) continue;
                m_printer = p.name;
                m_atRoot = false;
                return Answered::Applied;
            }
            return Answered::Refused;
        }
        std::string path = value[0] == '/' || !m_start ? value : *m_start + "/" + value;
        // Must come before the Within test: /base/../etc starts with /base/ as text, but becomes
        // /etc and is refused. A relative answer is joined first, so "work" with start
        // /home/u/Desktop gives /home/u/Desktop/work.
        path = Normal(path);
        std::error_code error;
        bool isFile = fs::is_regular_file(path, error);
        if (!m_base || !Within(path, *m_base) ||
            !(fs::is_directory(path, error) || (isFile && (m_flags & BIF_BROWSEINCLUDEFILES))))
            return Answered::Refused;
        m_current = path;
        m_atRoot = false;
        return Answered::Applied;
    }

    // OK stays unavailable for what the flags do not let the caller have; there are no
    // computers to browse for here.
    bool Confirm() override {
        Item chosen = Chosen();
        if ((m_flags & (BIF_RETURNONLYFSDIRS | BIF_RETURNFSANCESTORS)) != 0 && !chosen.path)
            return false;
        if ((m_flags & BIF_BROWSEFORPRINTER) != 0 && chosen.printer.empty()) return false;
        return (m_flags & BIF_BROWSEFORCOMPUTER) == 0;
    }

    // While m_atRoot holds, the root item itself is returned, so a virtual root keeps its number
    // instead of turning into a bare path.
    Item Chosen() const {
        Item item;
        if (!m_printer.empty()) {
            item.csidl = CSIDL_PRINTERS;
            item.printer = m_printer;
            return item;
        }
        if (m_atRoot) return m_root;
        item.path = m_current;
        return item;
    }

    SIZE Build() override {
        Add(Part::Label, kTitle, RECT{8, 8, 300, 36}, m_title);
        Add(Part::Label, kWhere, RECT{8, 40, 250, 56});
        Add(Part::Button, kUp, RECT{256, 36, 300, 58}, "Up");
        Add(Part::List, kList, RECT{8, 62, 300, 250});
        // Without the edit field the buttons start at 258 and the dialog is 288 high; with it both
        // move down by 28, to 286 and 316.
        int y = 258;
        if ((m_flags & BIF_EDITBOX) != 0) {
            Add(Part::Edit, kEdit, RECT{8, y, 300, y + 20});
            y += 28;
        }
        Add(Part::Button, comdlg::kIdOk, RECT{150, y, 220, y + 22}, "OK");
        Add(Part::Button, comdlg::kIdCancel, RECT{228, y, 300, y + 22}, "Cancel");
        return SIZE{308, y + 30};
    }

    // Rebuilds the visible texts and the list from the state, so other methods change only the
    // fields.
    void Show() override {
        for (Control& c : controls) {
            if (c.id == kWhere) c.text = m_current.value_or("(a folder without a path)");
            if (c.id == kList) {
                c.items = Children();
                // The new list may be shorter than the old one; an index past its end would break
                // the lookups in OnNotice.
                if (c.selected >= static_cast<int>(c.items.size())) c.selected = -1;
            }
            // Text being typed is left alone, since replacing it with the folder's name would
            // disturb the user in mid-word.
            if (c.id == kEdit && !m_typing) c.text = m_current ? Leaf(*m_current) : "";
        }
    }

    void OnNotice(int id, Notice notice) override {
        // Each notice ends typing; the TextChanged branch below turns it on again.
        m_typing = false;
        if (id == kUp) {
            // Stops at the base, so Up cannot leave the tree the caller allowed.
            if (m_current && m_base && *m_current != *m_base) {
                m_current = Normal(fs::path(*m_current).parent_path().string());
                // Back at a root that has a path, Chosen returns the root item again.
                m_atRoot = m_current == m_root.path;
                Reset();
            }
        } else if (id == kList && Printers()) {
            const Control* list = Find(kList);
            // m_atRoot can stay set here, because Chosen looks at m_printer first.
            if (list->selected >= 0) m_printer = list->items[static_cast<size_t>(list->selected)];
            if (notice == Notice::DoubleClicked && Confirm()) End(true);
        } else if (id == kList && notice == Notice::DoubleClicked) {
            const Control* list = Find(kList);
            if (list->selected < 0 || !m_current) return;
            m_current = Normal(*m_current + "/" + list->items[static_cast<size_t>(list->selected)]);
            m_atRoot = false;
            Reset();
        } else if (id == kEdit && notice == Notice::TextChanged) {
            m_typing = true;
            std::string typed = Find(kEdit)->text;
            // The result is ignored on purpose of the state: a half-typed name that matches
            // nothing is refused and the last good folder stays current.
            Answer("folder", typed);
        }
    }

  private:
    void Reset() {
        if (Control* list = Find(kList)) {
            list->selected = -1;
            list->top = 0;
        }
    }

    // The printers folder holds the platform's printers.
    bool Printers() const { return !m_root.path && m_root.csidl == CSIDL_PRINTERS; }

    std::vector<std::string> Children() const {
        std::vector<std::string> names;
        if (Printers()) {
            for (const comdlg::Printer& p : comdlg::Printers()) names.push_back(p.name);
            return names;
        }
        if (!m_current) return names;
        std::error_code error;
        // The error-code forms keep an unreadable folder from throwing; the list then ends early
        // or stays empty.
        for (fs::directory_iterator it(*m_current, error), end; !error && it != end;
             it.increment(error)) {
            std::string name = it->path().filename().string();
            if (name.empty() || name[0] == '.') continue;
            // A separate code, so that one entry whose type cannot be read is skipped without
            // ending the loop.
            std::error_code kind;
            if (it->is_directory(kind) ||
                ((m_flags & BIF_BROWSEINCLUDEFILES) != 0 && it->is_regular_file(kind)))
                names.push_back(name);
        }
        // Directory order is unspecified, so sorting keeps the list stable between calls to Show.
        std::sort(names.begin(), names.end());
        return names;
    }

    Item m_root;
    std::string m_title;
    UINT m_flags;
    std::optional<std::string> m_base;  // folders may be chosen under this path
    std::optional<std::string> m_current;
    std::optional<std::string> m_start;  // relative answers start here
    std::string m_printer;               // a printer chosen in the printers folder
    bool m_atRoot = true;
    bool m_typing = false;
};

}  // namespace

std::string DesktopFolder() {
    std::string desktop = UserFolder("DESKTOP", "Desktop");
    std::error_code error;
    // Falls back to the home folder when the desktop folder is missing.
    return fs::is_directory(desktop, error) ? desktop : Home();
}

std::optional<Item> ReadItem(ADDR32 idList) {
    if (idList == 0 || !kernel::IsValidRange(idList, 2)) return std::nullopt;
    auto size = kernel::Read<WORD>(idList);
    if (size == 0) return Item{DesktopFolder(), CSIDL_DESKTOP};
    // The smallest item takes four bytes: two for the size, one for the kind and one for the NUL.
    if (size < 4 || !kernel::IsValidRange(idList, size)) return std::nullopt;
    std::string text = kernel::ReadStringA(idList + 3, size - 3u);
    Item item;
    char kind = kernel::Read<char>(idList + 2);
    if (kind == kPathItem) {
        item.path = text;
    } else if (kind == kPrinterItem) {
        item.csidl = CSIDL_PRINTERS;
        item.printer = text;
    } else {
        item.csidl = std::atoi(text.c_str());
    }
    return item;
}

ADDR32 MakeItemList(const Item& item) {
    // The desktop is written as an empty list, just the closing 0, which ReadItem turns back into
    // the desktop with its path.
    bool desktop = item.csidl == CSIDL_DESKTOP && (!item.path || *item.path == DesktopFolder());
    std::string text = item.path               ? *item.path
                       : !item.printer.empty() ? item.printer
                                               : std::to_string(item.csidl);
    // For "/tmp" the size is 3 + 4 + 1 = 8; the block takes 10 bytes, with the closing 0 at offset
    // 8.
    auto size = static_cast<WORD>(desktop ? 0 : 3 + text.size() + 1);
    ADDR32 list = CoTaskMemAlloc(size + 2u);
    if (list == 0) return 0;
    if (size != 0) {
        kernel::Write<WORD>(list, size);
        kernel::Write<char>(list + 2, item.path               ? kPathItem
                                      : !item.printer.empty() ? kPrinterItem
                                                              : kVirtualItem);
        kernel::WriteStringA(list + 3, text);
    }
    kernel::Write<WORD>(list + size, 0);
    return list;
}

}  // namespace shell

HRESULT SHGetSpecialFolderLocation(HWND, int csidl, ADDR32* idList) {
    if (idList == nullptr) return E_INVALIDARG;
    *idList = 0;
    if (!shell::Names(csidl)) return E_INVALIDARG;
    shell::Item item;
    item.csidl = csidl;
    // A known number without a folder here still succeeds: 17 gives a virtual item holding the
    // text "17".
    item.path = csidl == CSIDL_DESKTOP ? std::nullopt : shell::SpecialPath(csidl);
    *idList = shell::MakeItemList(item);
    return *idList == 0 ? E_OUTOFMEMORY : S_OK;
}

BOOL SHGetPathFromIDListA(ADDR32 idList, ADDR32 path) {
    std::optional<shell::Item> item = shell::ReadItem(idList);
    // Virtual folders and printers have no path to give. The limit leaves room for the NUL, so the
    // longest path has MAX_PATH - 1 characters.
    if (!item || !item->path || item->path->size() >= MAX_PATH) return FALSE;
    if (!kernel::IsValidRange(path, static_cast<uint32_t>(item->path->size() + 1))) return FALSE;
    kernel::WriteStringA(path, *item->path);
    return TRUE;
}

ADDR32 SHBrowseForFolderA(ADDR32 address) {
    if (!kernel::IsValidRange(address, sizeof(BROWSEINFOA))) return 0;
    auto info = kernel::Read<BROWSEINFOA>(address);
    shell::Item root;
    if (info.pidlRoot != 0) {
        std::optional<shell::Item> given = shell::ReadItem(info.pidlRoot);
        if (!given) return 0;
        root = *given;
        // ReadItem gives the desktop a path; dropping it makes the dialog use "/" as its base
        // instead of confining the user to the desktop folder.
        if (root.csidl == CSIDL_DESKTOP && root.path == shell::DesktopFolder()) root.path.reset();
    }
    std::string title;
    try {
        // A bad title address ends the call with 0, the same result as a cancelled dialog.
        if (info.lpszTitle != 0) title = kernel::ReadStringA(info.lpszTitle);
    } catch (const kernel::AccessError&) {
        return 0;
    }
    shell::FolderDialog dialog(root, title, info.ulFlags);
    if (!comdlg::RunDialog(dialog, info.hwndOwner)) return 0;
    shell::Item chosen = dialog.Chosen();
    // Restores the path so that the display name below has something to show; MakeItemList still
    // writes the empty desktop list.
    if (chosen.csidl == CSIDL_DESKTOP && !chosen.path) chosen.path = shell::DesktopFolder();
    if (info.pszDisplayName != 0 && kernel::IsValidRange(info.pszDisplayName, MAX_PATH)) {
        std::string name = chosen.path ? shell::Leaf(*chosen.path) : chosen.printer;
        // Cut to MAX_PATH - 1 characters, so that the NUL fits in the range just checked.
        kernel::WriteStringA(info.pszDisplayName, name.substr(0, MAX_PATH - 1));
    }
    return shell::MakeItemList(chosen);
}
