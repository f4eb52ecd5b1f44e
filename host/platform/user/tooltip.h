// The tooltip class "tooltips_class32": a topmost popup that shows a tool's text after the
// pointer rests in the tool's rectangle, plain or as a balloon with a stem.
//
// TOOLINFOA records live in the 32-bit space: TTM_ADDTOOLA and friends take their address in
// lParam. Tooltip windows are destroyed with the window that created them (the parent given to
// CreateWindowExA), whether that window is top-level or a child.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/platform/user/user.h"
#include "host/platform/win32_types.h"

constexpr const char* TOOLTIPS_CLASSA = "tooltips_class32";

constexpr DWORD TTS_ALWAYSTIP = 0x01;
constexpr DWORD TTS_NOPREFIX = 0x02;
constexpr DWORD TTS_NOANIMATE = 0x10;
constexpr DWORD TTS_NOFADE = 0x20;
constexpr DWORD TTS_BALLOON = 0x40;

constexpr UINT TTF_IDISHWND = 0x0001;
constexpr UINT TTF_CENTERTIP = 0x0002;
constexpr UINT TTF_RTLREADING = 0x0004;
constexpr UINT TTF_SUBCLASS = 0x0010;
constexpr UINT TTF_TRACK = 0x0020;
constexpr UINT TTF_ABSOLUTE = 0x0080;
constexpr UINT TTF_TRANSPARENT = 0x0100;

constexpr UINT TTM_ACTIVATE = WM_USER + 1;
constexpr UINT TTM_SETDELAYTIME = WM_USER + 3;
constexpr UINT TTM_ADDTOOLA = WM_USER + 4;
constexpr UINT TTM_DELTOOLA = WM_USER + 5;
constexpr UINT TTM_NEWTOOLRECTA = WM_USER + 6;
constexpr UINT TTM_RELAYEVENT = WM_USER + 7;
constexpr UINT TTM_GETTOOLINFOA = WM_USER + 8;
constexpr UINT TTM_UPDATETIPTEXTA = WM_USER + 12;
constexpr UINT TTM_GETTOOLCOUNT = WM_USER + 13;
constexpr UINT TTM_SETTIPBKCOLOR = WM_USER + 19;
constexpr UINT TTM_SETTIPTEXTCOLOR = WM_USER + 20;
constexpr UINT TTM_GETTIPBKCOLOR = WM_USER + 22;
constexpr UINT TTM_GETTIPTEXTCOLOR = WM_USER + 23;
constexpr UINT TTM_SETMAXTIPWIDTH = WM_USER + 24;
constexpr UINT TTM_GETMAXTIPWIDTH = WM_USER + 25;
constexpr UINT TTM_POP = WM_USER + 28;
constexpr UINT TTM_SETTITLEA = WM_USER + 32;

constexpr WPARAM TTI_NONE = 0;
constexpr WPARAM TTI_INFO = 1;
constexpr WPARAM TTI_WARNING = 2;
constexpr WPARAM TTI_ERROR = 3;

// The text slot's "ask the owner" value; such a tool shows no text here.
constexpr ADDR32 LPSTR_TEXTCALLBACKA = 0xFFFFFFFF;

struct TOOLINFOA {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;
    UINT uId;
    RECT rect;
    HINSTANCE hinst;
    ADDR32 lpszText;
    LPARAM lParam;
};
static_assert(sizeof(TOOLINFOA) == 44);

namespace user::tooltip {

// Registers the window class (once; later calls do nothing).
void RegisterTooltipClass();

constexpr uint64_t kInitialDelayMs = 500;
constexpr uint64_t kAutoPopMs = 5000;

// Every live tooltip window.
std::vector<HWND> TooltipWindows();

struct ToolInfo {
    HWND hwnd = 0;
    UINT id = 0;
    UINT flags = 0;
    RECT rect{};  // in hwnd's client coordinates (the whole client area for TTF_IDISHWND)
    std::string text;
    LPARAM lParam = 0;
};
std::vector<ToolInfo> Tools(HWND tooltip);
// The tool whose tip is on the screen, if any.
std::optional<ToolInfo> ShownTool(HWND tooltip);

struct Appearance {
    bool active = true;
    bool balloon = false;
    std::string title;
    int icon = 0;  // TTI_*; 0 also for an icon number it does not know
    COLORREF textColor = 0;
    COLORREF backColor = 0;
    int maxWidth = -1;
    // While shown: the window in screen pixels, the text's box in client pixels and, for a
    // balloon, the screen point the stem touches.
    RECT window{};
    RECT textRect{};
    POINT stemTip{};
    bool stemBelow = false;  // the stem hangs from the bottom edge
};
Appearance State(HWND tooltip);

}  // namespace user::tooltip
