// DrawFrameControl: push buttons, check boxes, radio buttons and scroll arrows in the classic
// look, built from DrawEdge and small pixel shapes of our own.
#include <algorithm>

#include "host/platform/gdi/dc.h"
#include "host/platform/user/draw/draw.h"
#include "host/platform/user/draw/scheme.h"

namespace user::draw {
namespace {

// Takes half-open bounds, so a single pixel is (x, y, x + 1, y + 1). Empty or inverted bounds are
// dropped here, which lets callers pass the interior of a box too small for its border.
void FillColor(gdi::DeviceContext& dc, int l, int t, int r, int b, int colorIndex) {
    if (r <= l || b <= t) return;
    gdi::FillLogicalRect(dc, RECT{l, t, r, b}, SchemeColor(colorIndex));
}

// Both bits may end up set; DrawEdge tests BF_MONO before BF_FLAT, so mono wins.
UINT LookFlags(UINT state) {
    UINT flags = 0;
    if (state & DFCS_FLAT) flags |= BF_FLAT;
    if (state & DFCS_MONO) flags |= BF_MONO;
    return flags;
}

// A checked button looks the same as a pressed one: sunken, without the soft colour swap. The
// caller's own rectangle goes to DrawEdge, so with DFCS_ADJUSTRECT it comes back shrunk to the
// interior.
BOOL DrawPushButton(HDC dc, RECT* rect, UINT state) {
    const bool down = (state & (DFCS_PUSHED | DFCS_CHECKED)) != 0;
    UINT flags = BF_RECT | LookFlags(state);
    if (!(state & DFCS_TRANSPARENT)) flags |= BF_MIDDLE;
    if (!down) flags |= BF_SOFT;
    if (state & DFCS_ADJUSTRECT) flags |= BF_ADJUST;
    return DrawEdge(dc, rect, down ? EDGE_SUNKEN : EDGE_RAISED, flags);
}

// The square a check box or radio button occupies: as large as the rectangle's smaller side, at
// its left edge, centred vertically.
RECT GlyphBox(const RECT& r) {
    // A rectangle 13 wide and 20 high gives side 13 and a top offset of (20 - 13) / 2 = 3. An
    // inverted rectangle gives a negative side, which callers catch with IsRectEmpty.
    const int side = std::min(r.right - r.left, r.bottom - r.top);
    const int top = r.top + (r.bottom - r.top - side) / 2;
    return RECT{r.left, top, r.left + side, top + side};
}

// A 7 x 7 tick, one row per string.
constexpr const char* kCheckMark[7] = {
    "......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#....",
};

void DrawCheckMark(gdi::DeviceContext& dc, const RECT& inside, int colorIndex) {
    // A 13 pixel check box has a 9 pixel interior after its two rings, so the tick starts (9 - 7)
    // / 2 = 1 pixel in. An interior under 7 pixels makes the offset zero or negative, and the
    // bounds test in the loop then cuts the tick off at the border.
    const int left = inside.left + (inside.right - inside.left - 7) / 2;
    const int top = inside.top + (inside.bottom - inside.top - 7) / 2;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            if (kCheckMark[y][x] == '#' && left + x >= inside.left && left + x < inside.right &&
                top + y >= inside.top && top + y < inside.bottom)
                FillColor(dc, left + x, top + y, left + x + 1, top + y + 1, colorIndex);
}

BOOL DrawCheckBox(HDC dc, gdi::DeviceContext& context, const RECT& rect, UINT type, UINT state) {
    RECT box = GlyphBox(rect);
    if (IsRectEmpty(&box)) return TRUE;
    // BF_ADJUST shrinks the local box to the interior, which the fill and the tick below rely on;
    // the caller's rectangle stays as it was.
    DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT | BF_ADJUST | LookFlags(state));
    const bool threeState = (type & DFCS_BUTTON3STATE) != 0;
    // A checked three-state box is the indeterminate state: grey background and, through `dim`, a
    // grey tick even when the control is active.
    const bool grey =
        (state & (DFCS_PUSHED | DFCS_INACTIVE)) != 0 || (threeState && (state & DFCS_CHECKED));
    FillColor(context, box.left, box.top, box.right, box.bottom,
              grey ? COLOR_BTNFACE : COLOR_WINDOW);
    if (!(state & DFCS_CHECKED)) return TRUE;
    const bool dim = (state & DFCS_INACTIVE) || threeState;
    DrawCheckMark(context, box, dim ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
    return TRUE;
}

// Whether the centre of pixel (x, y) lies in the ellipse inscribed in `box`.
bool InEllipse(const RECT& box, int x, int y) {
    // The half pixel added below measures from pixel centres, which keeps the disc symmetric. In a
    // box of side 4, pixel (0, 0) gives 0.75² + 0.75² = 1.125 and is outside, while (1, 0) gives
    // 0.25² + 0.75² = 0.625 and is inside. The early return avoids dividing by zero and makes a
    // collapsed box contain nothing.
    const double rx = (box.right - box.left) / 2.0, ry = (box.bottom - box.top) / 2.0;
    if (rx <= 0 || ry <= 0) return false;
    const double dx = (x + 0.5 - box.left - rx) / rx, dy = (y + 0.5 - box.top - ry) / ry;
    return dx * dx + dy * dy <= 1.0;
}

// The disc of `box` less the disc one pixel inside, split along the anti-diagonal into a
// top-left and a bottom-right colour.
void PaintRing(gdi::DeviceContext& dc, const RECT& box, int topLeft, int bottomRight) {
    RECT inner = box;
    InflateRect(&inner, -1, -1);
    const int side = box.right - box.left;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            // Once the box is 2 pixels or smaller the inner box is empty and contains no pixel, so
            // the ring becomes the whole disc.
            if (!InEllipse(box, x, y) || InEllipse(inner, x, y)) continue;
            // Pixels on the anti-diagonal itself go to the bottom-right colour: with side 13, x +
            // y = 11 is still upper and 12 is not.
            const bool upper = (x - box.left) + (y - box.top) < side - 1;
            FillColor(dc, x, y, x + 1, y + 1, upper ? topLeft : bottomRight);
        }
}

void PaintDisc(gdi::DeviceContext& dc, const RECT& box, int colorIndex) {
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            if (InEllipse(box, x, y)) FillColor(dc, x, y, x + 1, y + 1, colorIndex);
}

BOOL DrawRadio(gdi::DeviceContext& dc, const RECT& rect, UINT type, UINT state) {
    RECT box = GlyphBox(rect);
    if (IsRectEmpty(&box)) return TRUE;
    // The mask ignores the state bits and returns before any scheme colour is used, so its pixels
    // are plain black and white.
    if (type & DFCS_BUTTONRADIOMASK) {
        // The mask: the disc in black on white.
        gdi::FillLogicalRect(dc, box, 0xFFFFFF);
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                if (InEllipse(box, x, y)) gdi::FillLogicalRect(dc, RECT{x, y, x + 1, y + 1}, 0);
        return TRUE;
    }
    // Flat and mono look alike here: one ring in the frame colour instead of two shaded ones.
    const bool mono = (state & (DFCS_MONO | DFCS_FLAT)) != 0;
    PaintRing(dc, box, mono ? COLOR_WINDOWFRAME : COLOR_BTNSHADOW,
              mono ? COLOR_WINDOWFRAME : COLOR_BTNHIGHLIGHT);
    RECT inner = box;
    InflateRect(&inner, -1, -1);
    // The second ring lies one pixel further in, so the box has to shrink once more before the
    // disc is filled, or the disc would paint over that ring.
    if (!mono) PaintRing(dc, inner, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
    if (!mono) InflateRect(&inner, -1, -1);
    const bool grey = (state & (DFCS_PUSHED | DFCS_INACTIVE)) != 0;
    PaintDisc(dc, inner, grey ? COLOR_BTNFACE : COLOR_WINDOW);
    if (!(state & DFCS_CHECKED)) return TRUE;
    const int side = box.right - box.left;
    // For side 13 the dot is 4 pixels wide and starts (13 - 4) / 2 = 4 pixels in. The minimum of 2
    // keeps a dot visible in very small boxes.
    const int dot = std::max(2, side / 3);
    const int left = box.left + (side - dot) / 2, top = box.top + (side - dot) / 2;
    PaintDisc(dc, RECT{left, top, left + dot, top + dot},
              (state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
    return TRUE;
}

enum class Direction { Up, Down, Left, Right };

// A solid triangle of n rows 1, 3, ..., 2n - 1 pixels wide (n = a quarter of the smaller side),
// centred in the rectangle and pointing in `direction`.
void PaintArrow(gdi::DeviceContext& dc, const RECT& r, Direction direction, int colorIndex) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    // In a 16 x 16 button n is 4 and the base 7 pixels wide; an up arrow then starts 4 pixels from
    // the left and 6 from the top. The lower bound of 1 leaves a single pixel when the smaller
    // side is under 4.
    const int n = std::max(1, std::min(w, h) / 4);
    const bool vertical = direction == Direction::Up || direction == Direction::Down;
    const int across = 2 * n - 1;
    const int left = r.left + ((vertical ? w - across : w - n) / 2);
    const int top = r.top + ((vertical ? h - n : h - across) / 2);
    for (int row = 0; row < n; ++row) {
        // Row 0 is the tip.
        const int step =
            (direction == Direction::Up || direction == Direction::Left) ? row : n - 1 - row;
        // The span widens by one pixel on both sides per row: with n = 4 it runs [3, 4), [2, 5),
        // [1, 6), [0, 7). Down and right arrows use the same spans, with `step` placing the tip at
        // the far end.
        const int from = n - 1 - row, to = n + row;  // [from, to) across the arrow
        if (vertical)
            FillColor(dc, left + from, top + step, left + to, top + step + 1, colorIndex);
        else
            FillColor(dc, left + step, top + from, left + step + 1, top + to, colorIndex);
    }
}

BOOL DrawScrollButton(HDC dc, gdi::DeviceContext& context, RECT* rect, UINT state) {
    Direction direction = Direction::Down;
    // The low byte holds the kind of button and the modifier bits lie above it. An unknown kind
    // returns before anything is drawn.
    switch (state & 0xFF) {
        case DFCS_SCROLLUP:
            direction = Direction::Up;
            break;
        case DFCS_SCROLLDOWN:
        case DFCS_SCROLLCOMBOBOX:
            direction = Direction::Down;
            break;
        case DFCS_SCROLLLEFT:
            direction = Direction::Left;
            break;
        case DFCS_SCROLLRIGHT:
            direction = Direction::Right;
            break;
        default:
            return FALSE;
    }
    const bool pushed = (state & DFCS_PUSHED) != 0;
    // A pressed scroll button is flat rather than sunken: DrawEdge gives it a shadow ring around a
    // ring in the face colour.
    UINT flags = BF_RECT | LookFlags(state) | (pushed ? BF_FLAT : 0);
    if (!(state & DFCS_TRANSPARENT)) flags |= BF_MIDDLE;
    RECT face = *rect;
    DrawEdge(dc, &face, EDGE_RAISED, flags);
    // The edge is already drawn, so this moves only the arrow, one pixel down and right.
    if (pushed) OffsetRect(&face, 1, 1);
    if (state & DFCS_INACTIVE) {
        RECT shadow = face;
        OffsetRect(&shadow, 1, 1);
        // The highlight copy must come first: the shadow-coloured arrow then covers all but its
        // lower right rim, giving the etched look.
        PaintArrow(context, shadow, direction, COLOR_BTNHIGHLIGHT);
        PaintArrow(context, face, direction, COLOR_BTNSHADOW);
    } else {
        PaintArrow(context, face, direction, COLOR_BTNTEXT);
    }
    // The edge was drawn on a copy without BF_ADJUST, so the caller's rectangle is shrunk here, by
    // the two one-pixel rings of EDGE_RAISED.
    if (state & DFCS_ADJUSTRECT) InflateRect(rect, -2, -2);
    return TRUE;
}

}  // namespace
}  // namespace user::draw

BOOL DrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state) {
    using namespace user::draw;
    gdi::DeviceContext* context = gdi::LookupDC(dc);
    if (!context || !rect) return FALSE;
    // The push bit is tested first and the radio bits next; a check box has no bit of its own to
    // test and is what remains, three-state boxes included.
    switch (type) {
        case DFC_BUTTON:
            if (state & DFCS_BUTTONPUSH) return DrawPushButton(dc, rect, state);
            if (state & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE | DFCS_BUTTONRADIOMASK))
                return DrawRadio(*context, *rect, state & 0xFF, state);
            return DrawCheckBox(dc, *context, *rect, state & 0xFF, state);
        case DFC_SCROLL:
            return DrawScrollButton(dc, *context, rect, state);
        default:
            return FALSE;
    }
}
