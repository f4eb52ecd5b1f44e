/*
 * Paints a push button face as a vertical gradient inside an outline with cut corners, plus an
 * inner ring for some states. DrawButtonFace resolves the DC, narrows its clip for the duration of
 * the call and passes the colours chosen by FaceColoursOf to Paint, which works in logical
 * coordinates through Fill. The colours are fixed for each state and do not follow the system
 * colours.
 */
#include "host/platform/theme/button_face.h"

#include "host/platform/gdi/dc.h"
#include "host/platform/gdi/gdi.h"
#include "host/platform/theme/theme.h"

namespace theme {
namespace {

// Written as #RRGGBB.
constexpr COLORREF Hex(uint32_t rrggbb) {
    // The casts keep the low eight bits: 0x3C5A78 splits into red 0x3C, green 0x5A and blue 0x78.
    // RGB then puts red in the lowest byte, the reverse of the written order.
    return RGB(static_cast<BYTE>(rrggbb >> 16), static_cast<BYTE>(rrggbb >> 8),
               static_cast<BYTE>(rrggbb));
}

// Computed in int so that a channel can fall as well as rise: from 255 to 230 at step 5 of 10
// gives 255 - 12 = 243. Step 0 yields `from` and step `steps` yields `to` exactly.
BYTE Mix(BYTE from, BYTE to, int step, int steps) {
    return static_cast<BYTE>(from + (static_cast<int>(to) - from) * step / steps);
}

// Row `step` of `steps + 1` rows running from `top` to `bottom`.
COLORREF Gradient(COLORREF top, COLORREF bottom, int step, int steps) {
    // A gradient of a single row has zero steps, which would divide by zero in Mix.
    if (steps <= 0) return top;
    return RGB(Mix(GetRValue(top), GetRValue(bottom), step, steps),
               Mix(GetGValue(top), GetGValue(bottom), step, steps),
               Mix(GetBValue(top), GetBValue(bottom), step, steps));
}

void Fill(gdi::DeviceContext& dc, int l, int t, int r, int b, COLORREF colour) {
    gdi::FillLogicalRect(dc, RECT{l, t, r, b}, colour);
}

// A one-pixel outline on `r` whose two outermost pixels at each corner stay untouched.
void RoundedOutline(gdi::DeviceContext& dc, const RECT& r, COLORREF colour) {
    // On a 10 by 10 rectangle at the origin the top edge covers x 2 to 7 and the left edge y 2 to
    // 7; the single pixel at (1, 1) joins them diagonally.
    Fill(dc, r.left + 2, r.top, r.right - 2, r.top + 1, colour);
    Fill(dc, r.left + 2, r.bottom - 1, r.right - 2, r.bottom, colour);
    Fill(dc, r.left, r.top + 2, r.left + 1, r.bottom - 2, colour);
    Fill(dc, r.right - 1, r.top + 2, r.right, r.bottom - 2, colour);
    Fill(dc, r.left + 1, r.top + 1, r.left + 2, r.top + 2, colour);
    Fill(dc, r.right - 2, r.top + 1, r.right - 1, r.top + 2, colour);
    Fill(dc, r.left + 1, r.bottom - 2, r.left + 2, r.bottom - 1, colour);
    Fill(dc, r.right - 2, r.bottom - 2, r.right - 1, r.bottom - 1, colour);
}

void Paint(gdi::DeviceContext& dc, const RECT& r, const FaceColours& c) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0) return;
    // The gradient covers the inside of the outline, one colour per row.
    const int first = r.top + 1, last = r.bottom - 2;
    // With a height of 22 the rows run from 1 to 20 below the top, giving 19 steps, so the first
    // row is exactly c.top and the last exactly c.bottom.
    for (int y = first; y <= last; ++y)
        Fill(dc, r.left + 1, y, r.right - 1, y + 1,
             Gradient(c.top, c.bottom, y - first, last - first));
    // Below four pixels the insets of two from both sides would cross, so such a face stays a
    // plain gradient.
    if (w < 4 || h < 4) return;
    RoundedOutline(dc, r, c.border);
    if (c.ring == CLR_INVALID) return;
    // The ring lies one pixel inside the outline and starts two pixels in, which leaves the
    // outline's diagonal corner pixels alone.
    Fill(dc, r.left + 2, r.top + 1, r.right - 2, r.top + 2, c.ring);
    Fill(dc, r.left + 2, r.bottom - 2, r.right - 2, r.bottom - 1, c.ring);
    Fill(dc, r.left + 1, r.top + 2, r.left + 2, r.bottom - 2, c.ring);
    Fill(dc, r.right - 2, r.top + 2, r.right - 1, r.bottom - 2, c.ring);
}

}  // namespace

// Normal, hot and defaulted share border and gradient and differ in the ring. Pressed runs from
// dark to light instead, and disabled has equal ends, so it comes out flat.
FaceColours FaceColoursOf(int state) {
    switch (state) {
        case PBS_HOT:
            return {Hex(0x3C5A78), Hex(0xFFFFFF), Hex(0xE6E2D6), Hex(0xF5B942)};
        case PBS_PRESSED:
            return {Hex(0x3C5A78), Hex(0xD2CEC2), Hex(0xF2F0EA), CLR_INVALID};
        case PBS_DISABLED:
            return {Hex(0xB0AEA6), Hex(0xF4F3EE), Hex(0xF4F3EE), CLR_INVALID};
        case PBS_DEFAULTED:
            return {Hex(0x3C5A78), Hex(0xFFFFFF), Hex(0xE6E2D6), Hex(0x86A9E0)};
        default:  // PBS_NORMAL
            return {Hex(0x3C5A78), Hex(0xFFFFFF), Hex(0xE6E2D6), CLR_INVALID};
    }
}

bool DrawButtonFace(HDC dc, const RECT& rect, const RECT* clip, int state) {
    gdi::DeviceContext* context = gdi::LookupDC(dc);
    if (!context) return false;
    // IntersectClipRect can only shrink the clip, so the caller's own clip still applies; the save
    // and restore pair undoes the narrowing afterwards.
    const int saved = SaveDC(dc);
    if (clip) IntersectClipRect(dc, clip->left, clip->top, clip->right, clip->bottom);
    Paint(*context, rect, FaceColoursOf(state));
    RestoreDC(dc, saved);
    return true;
}

}  // namespace theme
