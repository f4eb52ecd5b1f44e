// The basic types of the stand-in platform's Win32-style surface.
//
// Handles, procedure addresses, WPARAM and LPARAM are 32-bit values, as on the 32-bit platform
// the controls were written for. A pointer carried in a 32-bit field or message parameter is an
// address in the emulated 32-bit address space (host/platform/kernel/memory.h), never a process
// pointer.
#pragma once

#include <cstdint>

using BOOL = int32_t;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint32_t;
using INT = int32_t;
using LONG = int32_t;
using ULONG = uint32_t;
using SHORT = int16_t;
using USHORT = uint16_t;
using CHAR = char;
using WCHAR = char16_t;
using HRESULT = int32_t;
using ATOM = uint16_t;

using WPARAM = uint32_t;
using LPARAM = int32_t;
using LRESULT = int32_t;

// Addresses in the emulated 32-bit space.
using ADDR32 = uint32_t;

// Handles: 32-bit, never reused while the process lives. 0 is "no handle".
using HANDLE = uint32_t;
using HWND = uint32_t;
using HDC = uint32_t;
using HGDIOBJ = uint32_t;
using HPEN = uint32_t;
using HBRUSH = uint32_t;
using HFONT = uint32_t;
using HBITMAP = uint32_t;
using HRGN = uint32_t;
using HPALETTE = uint32_t;
using HICON = uint32_t;
using HCURSOR = uint32_t;
using HMENU = uint32_t;
using HINSTANCE = uint32_t;
using HMODULE = uint32_t;
using HTHEME = uint32_t;
using HGLOBAL = uint32_t;

// A window procedure, timer procedure or exported function is a 32-bit code address.
using WNDPROC = uint32_t;
using TIMERPROC = uint32_t;
using FARPROC = uint32_t;

using COLORREF = uint32_t;  // 0x00BBGGRR

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111);

struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
    friend bool operator==(const RECT&, const RECT&) = default;
};
static_assert(sizeof(RECT) == 16);

struct POINT {
    LONG x = 0;
    LONG y = 0;
    friend bool operator==(const POINT&, const POINT&) = default;
};
static_assert(sizeof(POINT) == 8);

struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
    friend bool operator==(const SIZE&, const SIZE&) = default;
};
static_assert(sizeof(SIZE) == 8);

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
           (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

constexpr WORD LOWORD(uint32_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(uint32_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr int16_t GET_X_LPARAM(LPARAM lp) { return static_cast<int16_t>(LOWORD(static_cast<uint32_t>(lp))); }
constexpr int16_t GET_Y_LPARAM(LPARAM lp) { return static_cast<int16_t>(HIWORD(static_cast<uint32_t>(lp))); }
constexpr uint32_t MAKELONG(WORD lo, WORD hi) {
    return static_cast<uint32_t>(lo) | (static_cast<uint32_t>(hi) << 16);
}
constexpr LPARAM MAKELPARAM(int lo, int hi) {
    return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(lo), static_cast<WORD>(hi)));
}
constexpr WPARAM MAKEWPARAM(int lo, int hi) {
    return static_cast<WPARAM>(MAKELONG(static_cast<WORD>(lo), static_cast<WORD>(hi)));
}
