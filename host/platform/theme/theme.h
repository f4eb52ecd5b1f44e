// The visual-styles stand-in: one class ("Button"), one part (the push button) in five states,
// drawn as the face described in README.md.
#pragma once

#include "host/platform/win32_types.h"

constexpr int BP_PUSHBUTTON = 1;
constexpr int BP_RADIOBUTTON = 2;
constexpr int BP_CHECKBOX = 3;
constexpr int BP_GROUPBOX = 4;
constexpr int BP_USERBUTTON = 5;

constexpr int PBS_NORMAL = 1;
constexpr int PBS_HOT = 2;
constexpr int PBS_PRESSED = 3;
constexpr int PBS_DISABLED = 4;
constexpr int PBS_DEFAULTED = 5;

constexpr HRESULT E_HANDLE = static_cast<HRESULT>(0x80070006);

// A handle while themes are on and `classList` (";"-separated, case-insensitive) names
// "Button"; 0 otherwise.
HTHEME OpenThemeData(HWND hwnd, const WCHAR* classList);
HTHEME OpenThemeData(HWND hwnd, const wchar_t* classList);
HRESULT CloseThemeData(HTHEME theme);
// S_OK once drawn; E_HANDLE for an unknown handle, E_INVALIDARG for a part or state we do not
// draw or a missing rectangle.
HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect,
                            const RECT* clip);

namespace theme {

// On by default. A change sends WM_THEMECHANGED to every window.
void SetThemesEnabled(bool enabled);
bool ThemesEnabled();
// The next `count` calls of OpenThemeData fail (return 0), as on a system without styles.
void FailNextOpen(int count);
// Number of theme handles open now, for leak checks.
int OpenHandleCount();

}  // namespace theme
