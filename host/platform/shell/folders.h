// Folder browsing: item lists for the special folders and for the folders of this machine, the
// folder browser, and the path of an item. Item lists lie in the 32-bit space, from
// CoTaskMemAlloc; the caller frees each with CoTaskMemFree.
#pragma once

#include <optional>
#include <string>

#include "host/platform/win32_types.h"

#pragma pack(push, 1)
struct BROWSEINFOA {
    HWND hwndOwner = 0;
    ADDR32 pidlRoot = 0;
    ADDR32 pszDisplayName = 0;  // MAX_PATH characters
    ADDR32 lpszTitle = 0;
    UINT ulFlags = 0;
    ADDR32 lpfn = 0;
    LPARAM lParam = 0;
    int iImage = 0;
};
#pragma pack(pop)
static_assert(sizeof(BROWSEINFOA) == 32);

constexpr UINT BIF_RETURNONLYFSDIRS = 0x0001;
constexpr UINT BIF_DONTGOBELOWDOMAIN = 0x0002;
constexpr UINT BIF_STATUSTEXT = 0x0004;
constexpr UINT BIF_RETURNFSANCESTORS = 0x0008;
constexpr UINT BIF_EDITBOX = 0x0010;
constexpr UINT BIF_VALIDATE = 0x0020;
constexpr UINT BIF_BROWSEFORCOMPUTER = 0x1000;
constexpr UINT BIF_BROWSEFORPRINTER = 0x2000;
constexpr UINT BIF_BROWSEINCLUDEFILES = 0x4000;

constexpr int CSIDL_DESKTOP = 0;
constexpr int CSIDL_PRINTERS = 4;
constexpr int CSIDL_PERSONAL = 5;
constexpr int CSIDL_DESKTOPDIRECTORY = 16;
constexpr int CSIDL_DRIVES = 17;
constexpr int CSIDL_APPDATA = 26;

constexpr int MAX_PATH = 260;

// The chosen folder's item list; 0 when cancelled. The callback (lpfn) is never called.
ADDR32 SHBrowseForFolderA(ADDR32 browseInfo);
// Writes the item's path and a NUL into the MAX_PATH buffer; FALSE, the buffer unchanged, for an
// item without one.
BOOL SHGetPathFromIDListA(ADDR32 idList, ADDR32 path);
// The special folder's item list: S_OK, or E_INVALIDARG (and 0) for a number naming nothing.
HRESULT SHGetSpecialFolderLocation(HWND owner, int csidl, ADDR32* idList);

namespace shell {

// What an item list names: a folder of this machine (its path), a virtual folder without one
// (its special-folder number), or a printer of the printers folder. The empty list is the
// desktop.
struct Item {
    std::optional<std::string> path;
    int csidl = CSIDL_DESKTOP;
    std::string printer;
};
std::optional<Item> ReadItem(ADDR32 idList);
ADDR32 MakeItemList(const Item& item);
// The folder the desktop stands for on this machine.
std::string DesktopFolder();

}  // namespace shell
