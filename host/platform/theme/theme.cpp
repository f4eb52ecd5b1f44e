/*
 * Hands out theme handles for the "Button" class and draws push buttons for whoever holds one.
 * Open consults the pending failures, the enabled switch and the class list before it adds a
 * handle to g_open; drawing and closing then accept a handle only while it is in that set.
 * Switching themes off leaves existing handles open until they are closed.
 */
#include "host/platform/theme/theme.h"

#include <cctype>
#include <set>
#include <string>

#include "host/platform/kernel/handles.h"
#include "host/platform/theme/button_face.h"
#include "host/platform/user/user.h"

namespace theme {
namespace {

bool g_enabled = true;
int g_failures = 0;
std::set<HTHEME> g_open;

// Whether one of the ";"-separated names is "Button", ignoring case and blanks.
template <class Char>
bool NamesButton(const Char* list) {
    if (!list) return false;
    std::string name;
    // The terminator ends a name just as ';' does, so the last one is compared too: "Edit; BUTTON"
    // yields "edit", then "button", which matches.
    for (const Char* p = list;; ++p) {
        if (*p == 0 || *p == ';') {
            if (name == "button") return true;
            if (*p == 0) return false;
            name.clear();
        } else if (*p != ' ') {
            // Characters from 128 up become '?', which keeps tolower within its valid range and
            // stops a wide character such as U+0162 from being cut down to 'b'.
            const auto c = static_cast<uint32_t>(*p);
            name += c < 128 ? static_cast<char>(std::tolower(static_cast<int>(c))) : '?';
        }
    }
}

template <class Char>
HTHEME Open(const Char* classList) {
    // Tested before the class list, so a call naming another class uses up a pending failure as
    // well.
    if (g_failures > 0) {
        --g_failures;
        return 0;
    }
    if (!g_enabled || !NamesButton(classList)) return 0;
    const HTHEME handle = kernel::NewHandle();
    g_open.insert(handle);
    return handle;
}

void BroadcastThemeChanged() {
    for (HWND hwnd : user::AllWindows()) SendMessageA(hwnd, WM_THEMECHANGED, 0, 0);
}

}  // namespace

void SetThemesEnabled(bool enabled) {
    if (enabled == g_enabled) return;
    // Set before the broadcast, so a window that reopens its theme while handling the message
    // meets the new setting.
    g_enabled = enabled;
    BroadcastThemeChanged();
}

bool ThemesEnabled() {
    return g_enabled;
}

void FailNextOpen(int count) {
    // Replaces any count still pending; zero or a negative number cancels it.
    g_failures = count > 0 ? count : 0;
}

int OpenHandleCount() {
    return static_cast<int>(g_open.size());
}

namespace {

bool IsOpen(HTHEME handle) {
    return g_open.count(handle) != 0;
}
bool Close(HTHEME handle) {
    // Erasing reports whether the handle was there, so closing it a second time gives E_HANDLE.
    return g_open.erase(handle) != 0;
}

}  // namespace
}  // namespace theme

HTHEME OpenThemeData(HWND /*hwnd*/, const WCHAR* classList) {
    return theme::Open(classList);
}
HTHEME OpenThemeData(HWND /*hwnd*/, const wchar_t* classList) {
    return theme::Open(classList);
}

HRESULT CloseThemeData(HTHEME handle) {
    return theme::Close(handle) ? S_OK : E_HANDLE;
}

HRESULT DrawThemeBackground(HTHEME handle, HDC dc, int part, int state, const RECT* rect,
                            const RECT* clip) {
    if (!theme::IsOpen(handle)) return E_HANDLE;
    // The range check has to happen here because FaceColoursOf would quietly give an unknown state
    // the normal colours.
    if (!rect || part != BP_PUSHBUTTON || state < PBS_NORMAL || state > PBS_DEFAULTED)
        return E_INVALIDARG;
    return theme::DrawButtonFace(dc, *rect, clip, state) ? S_OK : E_INVALIDARG;
}
