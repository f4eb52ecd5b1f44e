// Menus: item lists kept by handle, and TrackPopupMenu, a popup window used with the mouse and
// keys inside a nested pump, or answered from the prepared answers under a script.
#pragma once

#include <string>
#include <vector>

#include "host/platform/win32_types.h"

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_BITMAP = 0x0004;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_MENUBARBREAK = 0x0020;
constexpr UINT MF_MENUBREAK = 0x0040;
constexpr UINT MF_HILITE = 0x0080;
constexpr UINT MF_OWNERDRAW = 0x0100;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_DEFAULT = 0x1000;

constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;
constexpr UINT TPM_TOPALIGN = 0x0000;
constexpr UINT TPM_VCENTERALIGN = 0x0010;
constexpr UINT TPM_BOTTOMALIGN = 0x0020;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

constexpr DWORD kMenuFailed = 0xFFFFFFFF;

HMENU CreatePopupMenu();
HMENU CreateMenu();
// `id` is the sub-menu's handle for MF_POPUP; `text` may be null for MF_SEPARATOR.
BOOL AppendMenuA(HMENU menu, UINT flags, UINT id, const char* text);
BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT id, const char* text);
BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT id, const char* text);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
// The previous MF_GRAYED/MF_DISABLED (or MF_CHECKED) state; kMenuFailed for a missing item.
DWORD EnableMenuItem(HMENU menu, UINT item, UINT flags);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
int GetMenuItemCount(HMENU menu);              // -1 for a bad handle
UINT GetMenuItemID(HMENU menu, int position);  // kMenuFailed for a sub-menu or a bad position
HMENU GetSubMenu(HMENU menu, int position);
// The item's flags; for a sub-menu item the sub-menu's item count in the high byte of the low
// word. kMenuFailed for a missing item.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
int GetMenuStringA(HMENU menu, UINT item, char* buffer, int size, UINT flags);
BOOL IsMenu(HMENU menu);
// Destroys the sub-menus too.
BOOL DestroyMenu(HMENU menu);
// With TPM_RETURNCMD: the chosen command, 0 when cancelled. Otherwise TRUE, and the choice is
// posted to `owner` as WM_COMMAND.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                    const RECT* rect);

namespace user::menu {

// The popup windows of the menu being tracked, outermost first (empty when none).
std::vector<HWND> PopupWindows();
// The screen rectangles of the items of popup level `level` (separators included).
std::vector<RECT> ItemRects(size_t level);
// The highlighted item of popup level `level`, -1 for none.
int HotItem(size_t level);
// Live menus, for leak checks.
size_t LiveMenuCount();

}  // namespace user::menu
