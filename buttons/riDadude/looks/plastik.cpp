// The Plastik look: a gradient face with gradient edge strips, a dark outline with rounded
// corners and, hot or focused, four lines in the highlight colour.
#include "buttons/riDadude/looks/look.h"
#include "buttons/riDadude/looks/look_common.h"
#include "buttons/riDadude/primitives.h"
#include "host/platform/user/draw/draw.h"

namespace ridadude {

namespace {

using looks::Extent;

uint32_t S(uint32_t colour, int32_t delta) {
    return ShiftColor(colour, delta);
}

// The shift from the base colour b to the face colour f. DrawPlastik admits only states 1 to 4, so
// the default case stands for the normal state.
int32_t FaceShift(int32_t state) {
    switch (state) {
        case 2:
            return 24;
        case 3:
            return -9;
        case 4:
            return 18;
        default:
            return 8;
    }
}

void Face(LookCanvas& c, Extent e, int32_t state, uint32_t f) {
    const int32_t w = e.w, h = e.h;
    // Pressed turns the shading round: the face goes from dark at the top to f at the bottom, and
    // the darker side strip moves from the right column to the left one, so the button looks
    // sunken.
    if (state == 3) {
        DrawVerticalGradient(c, S(f, -15), f, 1, 1, w - 2, h - 2);
        DrawVerticalGradient(c, S(f, -21), S(f, 21), w - 2, 2, w - 3, h - 5);
        DrawVerticalGradient(c, S(f, -32), S(f, -5), 1, 2, 2, h - 5);
        return;
    }
    const int32_t spread = state == 2 ? 16 : 15;
    DrawVerticalGradient(c, S(f, spread), S(f, -spread), 1, 1, w - 2, h - 3);
    DrawVerticalGradient(c, S(f, 21), S(f, -21), 1, 2, 2, h - 5);
    DrawVerticalGradient(c, S(f, -5), S(f, -32), w - 2, 2, w - 3, h - 5);
}

// Draws the lines in o, then softens each corner: o goes on the pixel diagonally inside it and k
// on the two rim pixels beside it.
void Outline(LookCanvas& c, Extent e, uint32_t o, uint32_t k) {
    const int32_t w = e.w, h = e.h;
    HDC dc = c.SurfaceDC();
    DrawLine(c, 2, 0, w - 2, 0, o);
    DrawLine(c, 0, 2, 0, h - 2, o);
    DrawLine(c, 2, h - 1, w - 2, h - 1, o);
    // This line covers the full height while the others start two pixels in, so the k pixels at
    // rows 1 and h - 2 have to be set after it.
    DrawLine(c, w - 1, 0, w - 1, h, o);
    PutPixel(dc, 1, 1, o);
    PutPixel(dc, 1, h - 2, o);
    PutPixel(dc, w - 2, 1, o);
    PutPixel(dc, w - 2, h - 2, o);
    PutPixel(dc, 1, 0, k);
    PutPixel(dc, w - 2, 0, k);
    PutPixel(dc, 0, 1, k);
    PutPixel(dc, 0, h - 2, k);
    PutPixel(dc, 1, h - 1, k);
    PutPixel(dc, w - 2, h - 1, k);
    PutPixel(dc, w - 1, 1, k);
    PutPixel(dc, w - 1, h - 2, k);
}

// Shifts the base colour b and not the face f. Pressed puts the dark line on top and the light one
// below, the reverse of the normal state.
void InnerLines(LookCanvas& c, Extent e, int32_t state, uint32_t b) {
    const int32_t w = e.w, h = e.h;
    if (state == 3) {
        DrawLine(c, 2, h - 2, w - 2, h - 2, S(b, 8));
        DrawLine(c, 2, 1, w - 2, 1, S(b, -21));
        return;
    }
    // In the hot state HighlightLines draws rows 1 and h - 2 itself.
    if (state == 2) return;
    DrawLine(c, 2, 1, w - 2, 1, S(b, 21));
    DrawLine(c, 2, h - 2, w - 2, h - 2, S(b, -37));
}

void HighlightLines(LookCanvas& c, Extent e, uint32_t l) {
    const int32_t w = e.w, h = e.h;
    DrawLine(c, 2, 1, w - 2, 1, S(l, 21));
    DrawLine(c, 1, 2, w - 1, 2, S(l, 21));
    DrawLine(c, 1, h - 3, w - 1, h - 3, S(l, -5));
    DrawLine(c, 2, h - 2, w - 2, h - 2, S(l, -21));
}

}  // namespace

void DrawPlastik(LookCanvas& canvas) {
    const int32_t state = canvas.ButtonState();
    // An unset or unknown state returns before anything is painted, so the surface keeps its
    // content.
    if (state < 1 || state > 4) return;
    const Extent e = looks::ReadExtent(canvas);
    const bool custom = canvas.UseCustomColors();
    const uint32_t b = custom ? canvas.BackColor() : GetSysColor(COLOR_BTNFACE);
    const uint32_t l = custom ? canvas.HighlightColor() : GetSysColor(COLOR_HIGHLIGHT);
    const uint32_t f = S(b, FaceShift(state));
    // Pressed skips the clear, so pixels that no later step covers, such as (0, 0), keep what was
    // there.
    if (state != 3) canvas.SetSurfaceBackColor(f);
    Face(canvas, e, state, f);
    Outline(canvas, e, S(f, -96), S(b, state == 4 ? 5 : -21));
    InnerLines(canvas, e, state, b);
    // Comes last because it paints over rows 1 and h - 2 from InnerLines when a normal button has
    // the focus. A hot button gets these lines without focus.
    if (state == 2 || (state == 1 && canvas.HasFocus())) HighlightLines(canvas, e, l);
}

}  // namespace ridadude
