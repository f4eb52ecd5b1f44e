// DrawText and DrawTextEx: formatted text in a rectangle, on the glyph runs of the GDI text
// code.
#pragma once

#include "host/platform/win32_types.h"

constexpr UINT DT_TOP = 0x00000000;
constexpr UINT DT_LEFT = 0x00000000;
constexpr UINT DT_CENTER = 0x00000001;
constexpr UINT DT_RIGHT = 0x00000002;
constexpr UINT DT_VCENTER = 0x00000004;
constexpr UINT DT_BOTTOM = 0x00000008;
constexpr UINT DT_WORDBREAK = 0x00000010;
constexpr UINT DT_SINGLELINE = 0x00000020;
constexpr UINT DT_EXPANDTABS = 0x00000040;
constexpr UINT DT_TABSTOP = 0x00000080;
constexpr UINT DT_NOCLIP = 0x00000100;
constexpr UINT DT_EXTERNALLEADING = 0x00000200;
constexpr UINT DT_CALCRECT = 0x00000400;
constexpr UINT DT_NOPREFIX = 0x00000800;
constexpr UINT DT_INTERNAL = 0x00001000;
constexpr UINT DT_EDITCONTROL = 0x00002000;
constexpr UINT DT_PATH_ELLIPSIS = 0x00004000;
constexpr UINT DT_END_ELLIPSIS = 0x00008000;
constexpr UINT DT_MODIFYSTRING = 0x00010000;
constexpr UINT DT_RTLREADING = 0x00020000;
constexpr UINT DT_WORD_ELLIPSIS = 0x00040000;
constexpr UINT DT_NOFULLWIDTHCHARBREAK = 0x00080000;
constexpr UINT DT_HIDEPREFIX = 0x00100000;
constexpr UINT DT_PREFIXONLY = 0x00200000;

struct DRAWTEXTPARAMS {
    UINT cbSize = sizeof(DRAWTEXTPARAMS);
    int iTabLength = 0;  // in average character widths; 0 = 8
    int iLeftMargin = 0;
    int iRightMargin = 0;
    UINT uiLengthDrawn = 0;  // out: characters processed
};
static_assert(sizeof(DRAWTEXTPARAMS) == 20);

// `count` -1 (any negative) means up to the terminating NUL. Returns the height of the text
// (0 on failure). DT_CALCRECT sets right and bottom instead of drawing. DT_MODIFYSTRING is
// not supported: the text is never written to.
int DrawTextA(HDC hdc, const char* text, int count, RECT* rect, UINT format);
int DrawTextW(HDC hdc, const WCHAR* text, int count, RECT* rect, UINT format);
// A DRAWTEXTPARAMS whose cbSize is not its size fails.
int DrawTextExA(HDC hdc, const char* text, int count, RECT* rect, UINT format,
                DRAWTEXTPARAMS* params);
int DrawTextExW(HDC hdc, const WCHAR* text, int count, RECT* rect, UINT format,
                DRAWTEXTPARAMS* params);
