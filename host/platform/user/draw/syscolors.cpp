// The system colour scheme.
#include <array>
#include <cstddef>

#include "host/platform/user/draw/draw.h"
#include "host/platform/user/draw/scheme.h"

namespace user::draw {
namespace {

using Scheme = std::array<COLORREF, kSystemColorCount>;

// Written as #RRGGBB, stored as COLORREF.
constexpr COLORREF Hex(uint32_t rrggbb) {
    // COLORREF keeps red in the low byte, so the order is reversed: 0x0A246A becomes 0x006A240A.
    // The BYTE casts drop the higher bits.
    return RGB(static_cast<BYTE>(rrggbb >> 16), static_cast<BYTE>(rrggbb >> 8),
               static_cast<BYTE>(rrggbb));
}

// Position in the list is the system colour index, so entries must not be reordered.
constexpr Scheme kDefaultScheme = {
    Hex(0xD4D0C8), Hex(0x3A6EA5), Hex(0x0A246A), Hex(0x808080), Hex(0xD4D0C8), Hex(0xFFFFFF),
    Hex(0x000000), Hex(0x000000), Hex(0x000000), Hex(0xFFFFFF), Hex(0xD4D0C8), Hex(0xD4D0C8),
    Hex(0x808080), Hex(0x0A246A), Hex(0xFFFFFF), Hex(0xD4D0C8), Hex(0x808080), Hex(0x808080),
    Hex(0x000000), Hex(0xD4D0C8), Hex(0xFFFFFF), Hex(0x404040), Hex(0xD4D0C8), Hex(0x000000),
    Hex(0xFFFFE1), Hex(0xB5B5B5), Hex(0x000080), Hex(0xA6CAF0), Hex(0xC0C0C0), Hex(0x0A246A),
    Hex(0xD4D0C8),
};

Scheme g_scheme = kDefaultScheme;
void (*g_changeHook)() = nullptr;

}  // namespace

COLORREF SchemeColor(int index) {
    if (index < 0 || index >= kSystemColorCount) return 0;
    return g_scheme[static_cast<size_t>(index)];
}

// There is one slot; a new hook replaces the old one, and null turns notification off.
void SetSysColorChangeHook(void (*hook)()) {
    g_changeHook = hook;
}

// Brushes follow the reset, but the change hook is not called.
void ResetSchemeToDefault() {
    g_scheme = kDefaultScheme;
    RecolourSystemBrushes();
}

}  // namespace user::draw

DWORD GetSysColor(int index) {
    return user::draw::SchemeColor(index);
}

// Indexes out of range are skipped without failing the call. The entries are stored before the
// brushes and the hook run once, so listeners see the finished scheme.
BOOL SetSysColors(int count, const INT* indexes, const COLORREF* colors) {
    using namespace user::draw;
    if (count <= 0 || !indexes || !colors) return FALSE;
    for (int i = 0; i < count; ++i) {
        if (indexes[i] < 0 || indexes[i] >= kSystemColorCount) continue;
        // The mask clears the top byte, which holds no colour channel.
        g_scheme[static_cast<size_t>(indexes[i])] = colors[i] & 0x00FFFFFF;
    }
    RecolourSystemBrushes();
    if (g_changeHook) g_changeHook();
    return TRUE;
}
