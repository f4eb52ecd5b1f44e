// The Galaxy look: a gradient face inside a one-pixel bevel, an outline with diagonal corner
// pixels that darkens with the focus, and a two-tone shadow along the bottom and right.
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

void FaceAndBevel(LookCanvas& c, Extent e, bool pressed, uint32_t f) {
    const int32_t w = e.w, h = e.h;
    const uint32_t light = S(f, 96);
    const uint32_t topLeft = pressed ? f : light;
    const uint32_t bottomRight = pressed ? light : f;
    if (pressed) {
        DrawVerticalGradient(c, S(f, -15), S(f, 15), 2, 2, w - 3, h - 6);
    } else {
        DrawVerticalGradient(c, S(f, 15), S(f, -15), 2, 2, w - 3, h - 6);
    }
    DrawLine(c, 2, 1, w - 3, 1, topLeft);
    DrawLine(c, 1, 2, 1, h - 3, topLeft);
    DrawLine(c, 2, h - 3, w - 2, h - 3, bottomRight);
    DrawLine(c, w - 3, 2, w - 3, h - 3, bottomRight);
}

void OutlineAndShadow(LookCanvas& c, Extent e, uint32_t o) {
    const int32_t w = e.w, h = e.h;
    HDC dc = c.SurfaceDC();
    DrawLine(c, 2, 0, w - 3, 0, o);
    DrawLine(c, 0, 2, 0, h - 3, o);
    DrawLine(c, 2, h - 2, w - 3, h - 2, o);
    DrawLine(c, w - 2, 2, w - 2, h - 3, o);
    PutPixel(dc, 1, 1, o);
    PutPixel(dc, 1, h - 3, o);
    PutPixel(dc, w - 3, 1, o);
    PutPixel(dc, w - 3, h - 3, o);
    const uint32_t shadow = S(o, 21);
    DrawLine(c, 3, h - 1, w - 4, h - 1, shadow);
    DrawLine(c, w - 1, 3, w - 1, h - 4, shadow);
    DrawLine(c, w - 4, h - 1, w, h - 5, shadow);
    DrawLine(c, w - 3, h - 1, w, h - 4, S(shadow, 15));
}

}  // namespace

void DrawGalaxy(LookCanvas& canvas) {
    const Extent e = looks::ReadExtent(canvas);
    const int32_t state = canvas.ButtonState();
    const bool pressed = state == 3;
    const bool custom = canvas.UseCustomColors();
    const uint32_t b = custom ? canvas.BackColor() : GetSysColor(COLOR_BTNFACE);
    // Every state but the normal one (the unset state 0 included) shows the hot face.
    const uint32_t hotFace = custom ? canvas.HighlightColor() : S(GetSysColor(COLOR_BTNFACE), 15);
    const uint32_t f = state == 1 ? b : hotFace;
    const uint32_t o = S(b, !pressed && canvas.HasFocus() ? -96 : -48);
    canvas.SetSurfaceBackColor(f);
    FaceAndBevel(canvas, e, pressed, f);
    OutlineAndShadow(canvas, e, o);
}

}  // namespace ridadude
