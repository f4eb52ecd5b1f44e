// DrawEdge: up to two one-pixel rings, the outer one on the rectangle's outermost pixels and the
// inner one a pixel further in; a single ring always takes the outer place. The top row spans
// [l, r-1) and the left column [t, b-1) in the ring's top-left colour; the right column [t, b)
// and the bottom row [l, r) in its bottom-right colour.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "host/platform/gdi/dc.h"
#include "host/platform/user/draw/draw.h"
#include "host/platform/user/draw/scheme.h"

namespace user::draw {
namespace {

struct RingColors {
    int topLeft;
    int bottomRight;
};

enum class Place { Outer, Inner };

// Both kinds asked for one ring: the raised one is drawn.
bool IsRaised(UINT bits, Place place) {
    return place == Place::Outer ? (bits & BDR_RAISEDOUTER) != 0 : (bits & BDR_RAISEDINNER) != 0;
}

// BF_SOFT trades the top-left colours of the outer and inner ring of a kind, so a soft edge
// reads as a rounded button rather than a tile.
RingColors ColorsOf(Place place, bool raised, UINT flags) {
    if (flags & BF_MONO) {
        int c = place == Place::Outer ? COLOR_WINDOWFRAME : COLOR_WINDOW;
        return {c, c};
    }
    if (flags & BF_FLAT) {
        int c = place == Place::Outer ? COLOR_BTNSHADOW : COLOR_BTNFACE;
        return {c, c};
    }
    const bool soft = (flags & BF_SOFT) != 0;
    if (place == Place::Outer) {
        if (raised) return {soft ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT, COLOR_3DDKSHADOW};
        return {soft ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
    }
    if (raised) return {soft ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW};
    return {soft ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW, COLOR_3DLIGHT};
}

std::vector<RingColors> RingsOf(UINT edge, UINT flags) {
    std::vector<RingColors> rings;
    if (UINT outer = edge & BDR_OUTER)
        rings.push_back(ColorsOf(Place::Outer, IsRaised(outer, Place::Outer), flags));
    if (UINT inner = edge & BDR_INNER)
        rings.push_back(ColorsOf(Place::Inner, IsRaised(inner, Place::Inner), flags));
    return rings;
}

void Fill(gdi::DeviceContext& dc, int l, int t, int r, int b, int colorIndex) {
    if (r <= l || b <= t) return;
    gdi::FillLogicalRect(dc, RECT{l, t, r, b}, SchemeColor(colorIndex));
}

// Draws one ring on the sides named in `flags` and returns the rectangle inside it.
RECT DrawRing(gdi::DeviceContext& dc, RECT r, RingColors colors, UINT flags) {
    if (flags & BF_TOP) Fill(dc, r.left, r.top, r.right - 1, r.top + 1, colors.topLeft);
    if (flags & BF_LEFT) Fill(dc, r.left, r.top, r.left + 1, r.bottom - 1, colors.topLeft);
    if (flags & BF_RIGHT) Fill(dc, r.right - 1, r.top, r.right, r.bottom, colors.bottomRight);
    if (flags & BF_BOTTOM) Fill(dc, r.left, r.bottom - 1, r.right, r.bottom, colors.bottomRight);
    if (flags & BF_LEFT) ++r.left;
    if (flags & BF_TOP) ++r.top;
    if (flags & BF_RIGHT) --r.right;
    if (flags & BF_BOTTOM) --r.bottom;
    return r;
}

int MiddleColor(UINT flags) {
    return (flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE;
}

// The diagonal joins the corner opposite the one named by the side flags to that corner,
// through pixel centres: (l, b-1) to (r-1, t) for ENDTOPRIGHT and so on. A rising line (ending
// at the top) takes the top-left colour, a falling one the bottom-right colour. A second ring is
// the same line one pixel lower; BF_MIDDLE fills what lies below the lowest line. The rectangle
// is never adjusted.
struct Diagonal {
    POINT from, to;
};

Diagonal DiagonalOf(const RECT& r, UINT flags) {
    const int l = r.left, t = r.top, rr = r.right - 1, b = r.bottom - 1;
    switch (flags & BF_RECT) {
        case BF_TOPLEFT:
            return {{rr, b}, {l, t}};
        case BF_BOTTOMLEFT:
            return {{rr, t}, {l, b}};
        case BF_BOTTOMRIGHT:
            return {{l, t}, {rr, b}};
        default:  // BF_TOPRIGHT and anything else
            return {{l, b}, {rr, t}};
    }
}

// The line's pixels, one per step along the longer side.
std::vector<POINT> LinePixels(const Diagonal& d) {
    const int dx = d.to.x - d.from.x, dy = d.to.y - d.from.y;
    const int steps = std::max(std::abs(dx), std::abs(dy));
    std::vector<POINT> pixels;
    for (int k = 0; k <= steps; ++k) {
        const double f = steps == 0 ? 0.0 : static_cast<double>(k) / steps;
        pixels.push_back(POINT{d.from.x + static_cast<LONG>(std::lround(dx * f)),
                               d.from.y + static_cast<LONG>(std::lround(dy * f))});
    }
    return pixels;
}

void DrawDiagonal(gdi::DeviceContext& dc, const RECT& r, UINT edge, UINT flags) {
    if (IsRectEmpty(&r)) return;
    const Diagonal d = DiagonalOf(r, flags);
    const std::vector<POINT> line = LinePixels(d);
    const bool rising = d.to.y <= d.from.y;
    // The lowest painted row of each column so far.
    std::vector<int> lowest(static_cast<size_t>(r.right - r.left), r.top - 1);
    int shift = 0;
    for (const RingColors& ring : RingsOf(edge, flags)) {
        for (const POINT& p : line) {
            const int y = p.y + shift;
            if (y >= r.bottom) continue;
            Fill(dc, p.x, y, p.x + 1, y + 1, rising ? ring.topLeft : ring.bottomRight);
            int& low = lowest[static_cast<size_t>(p.x - r.left)];
            low = std::max(low, y);
        }
        ++shift;
    }
    if (!(flags & BF_MIDDLE)) return;
    if (shift == 0)
        for (const POINT& p : line) {
            int& low = lowest[static_cast<size_t>(p.x - r.left)];
            low = std::max(low, static_cast<int>(p.y));
        }
    for (int x = r.left; x < r.right; ++x)
        Fill(dc, x, lowest[static_cast<size_t>(x - r.left)] + 1, x + 1, r.bottom,
             MiddleColor(flags));
}

}  // namespace
}  // namespace user::draw

BOOL DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags) {
    using namespace user::draw;
    gdi::DeviceContext* context = gdi::LookupDC(dc);
    if (!context || !rect) return FALSE;
    if (flags & BF_DIAGONAL) {
        DrawDiagonal(*context, *rect, edge, flags);
        return TRUE;
    }
    RECT inside = *rect;
    for (const RingColors& ring : RingsOf(edge, flags))
        inside = DrawRing(*context, inside, ring, flags);
    if (flags & BF_MIDDLE)
        Fill(*context, inside.left, inside.top, inside.right, inside.bottom, MiddleColor(flags));
    if (flags & BF_ADJUST) *rect = inside;
    return TRUE;
}
