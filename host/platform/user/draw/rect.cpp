// Rectangle arithmetic. A rectangle is empty when it holds no pixel: right <= left or
// bottom <= top.
#include <algorithm>

#include "host/platform/user/draw/draw.h"

namespace {

// Inverted rectangles count as empty too, since the test is <= and not equality.
bool Empty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

}  // namespace

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom) {
    if (!rect) return FALSE;
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(RECT* rect) {
    if (!rect) return FALSE;
    *rect = RECT{};
    return TRUE;
}

BOOL OffsetRect(RECT* rect, int dx, int dy) {
    if (!rect) return FALSE;
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
    return TRUE;
}

// Each side moves by the full amount, so the width changes by 2 * dx. Negative values shrink and
// may invert the rectangle: {10,10,20,20} by -6 gives {16,16,14,14}, which Empty reports as empty.
BOOL InflateRect(RECT* rect, int dx, int dy) {
    if (!rect) return FALSE;
    rect->left -= dx;
    rect->right += dx;
    rect->top -= dy;
    rect->bottom += dy;
    return TRUE;
}

// The overlap runs from the larger left/top to the smaller right/bottom. Rectangles that merely
// touch do not intersect: {0,0,10,10} and {10,0,20,10} give left = right = 10, so out is zeroed
// and the result is FALSE.
BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b) {
    if (!out) return FALSE;
    if (!a || !b) {
        *out = RECT{};
        return FALSE;
    }
    // Built in a local first, so out may point at a or b.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (Empty(r)) {
        *out = RECT{};
        return FALSE;
    }
    *out = r;
    return TRUE;
}

// The result is the bounding box, which can cover pixels that lie in neither input.
BOOL UnionRect(RECT* out, const RECT* a, const RECT* b) {
    if (!out) return FALSE;
    if (!a || !b) {
        *out = RECT{};
        return FALSE;
    }
    // An empty rectangle adds nothing to the union.
    bool emptyA = Empty(*a), emptyB = Empty(*b);
    if (emptyA && emptyB) {
        *out = RECT{};
        return FALSE;
    }
    if (emptyA) {
        *out = *b;
        return TRUE;
    }
    if (emptyB) {
        *out = *a;
        return TRUE;
    }
    *out = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom)};
    return TRUE;
}

// The right and bottom edges are outside, so adjacent rectangles never both claim a point.
BOOL PtInRect(const RECT* rect, POINT point) {
    if (!rect) return FALSE;
    return point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
           point.y < rect->bottom;
}

BOOL IsRectEmpty(const RECT* rect) {
    return !rect || Empty(*rect);
}

BOOL CopyRect(RECT* out, const RECT* source) {
    if (!out || !source) return FALSE;
    *out = *source;
    return TRUE;
}

// Compares coordinates, so two empty rectangles at different places are unequal.
BOOL EqualRect(const RECT* a, const RECT* b) {
    if (!a || !b) return FALSE;
    return *a == *b;
}
