// The classic looks: the edged faces (Normal, Soft, Flat), Java's framed face and OfficeXP's
// tinted one.
#include "buttons/riDadude/looks/look.h"
#include "buttons/riDadude/primitives.h"
#include "host/base/numbers.h"
#include "host/platform/gdi/gdi.h"
#include "host/platform/user/draw/draw.h"

namespace ridadude {

namespace {

constexpr int32_t kNormal = 1, kHot = 2, kPressed = 3, kDisabled = 4;

enum class Edged { Normal, Soft, Flat };

void DrawEdged(LookCanvas& c, Edged kind) {
    const int32_t state = c.ButtonState();
    uint32_t face = GetSysColor(COLOR_BTNFACE);
    if (c.UseCustomColors()) {
        const bool plain =
            kind == Edged::Normal ? state == kNormal : state == kNormal || state == kDisabled;
        face = plain ? c.BackColor() : c.HighlightColor();
    }
    c.SetSurfaceBackColor(face);
    // 0 means no edge, which is left for Flat at rest and for Soft and Flat when disabled. Normal
    // has an edge in every state. The EDGE_ values draw a double line and the BDR_ ones a single
    // line, so Soft and Flat look thinner.
    UINT edge = 0;
    if (kind == Edged::Normal) {
        edge = state == kPressed ? EDGE_SUNKEN : EDGE_RAISED;
    } else if (state == kPressed) {
        edge = BDR_SUNKENOUTER;
    } else if (state == kHot || (kind == Edged::Soft && state == kNormal)) {
        edge = BDR_RAISEDINNER;
    }
    if (edge) DrawEdgeBox(c.SurfaceDC(), 0, 0, c.ScaleWidth(), c.ScaleHeight(), edge, BF_RECT);
}

void DrawJavaBorder(HDC dc, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t dark,
                    uint32_t light, uint32_t corner) {
    DrawBox(dc, x, y, w - 1, h - 1, dark);
    // The light box is the dark one moved a pixel right and down and drawn over it, which gives
    // the etched look. For a client of 100 x 30, w is 99 and h is 29: the corner colour goes to
    // (0, 29) and (99, 0), the blend to (1, 28) and (98, 1).
    DrawBox(dc, x + 1, y + 1, w - 1, h - 1, light);
    SetPixel(dc, x, y + h, corner);
    SetPixel(dc, x + w, y, corner);
    const uint32_t blend = MixColors(light, dark);
    SetPixel(dc, x + 1, y + h - 1, blend);
    SetPixel(dc, x + w - 1, y + 1, blend);
}

}  // namespace

void DrawNormal(LookCanvas& canvas) {
    DrawEdged(canvas, Edged::Normal);
}

void DrawSoft(LookCanvas& canvas) {
    DrawEdged(canvas, Edged::Soft);
}

void DrawFlat(LookCanvas& canvas) {
    DrawEdged(canvas, Edged::Flat);
}

void DrawJava(LookCanvas& c) {
    const bool custom = c.UseCustomColors();
    const uint32_t back = custom ? c.BackColor() : GetSysColor(COLOR_BTNFACE);
    c.SetSurfaceBackColor(back);
    uint32_t fill = back;
    if (c.ButtonState() == kHot) {
        // Hot mixes the pressed colour with the resting one, in the custom and the system colours
        // alike.
        fill = custom ? MixColors(c.HighlightColor(), c.BackColor())
                      : MixColors(GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNFACE));
    } else if (c.ButtonState() == kPressed) {
        fill = custom ? c.HighlightColor() : GetSysColor(COLOR_BTNSHADOW);
    }
    const RECT client = c.ClientRect();
    // The fill covers the caption rectangle alone; around it the surface keeps its back colour,
    // even when hot or pressed.
    FillRectColor(c.SurfaceDC(), c.CaptionRect(), fill);
    DrawJavaBorder(c.SurfaceDC(), client.left, client.top, client.right - client.left - 1,
                   client.bottom - client.top - 1, GetSysColor(COLOR_BTNSHADOW),
                   GetSysColor(COLOR_WINDOW), fill);
}

void DrawOfficeXP(LookCanvas& c) {
    c.SetSurfaceBackColor(0);
    HDC dc = c.SurfaceDC();
    const int32_t state = c.ButtonState();
    const bool custom = c.UseCustomColors();
    if (state == kHot || state == kPressed) {
        const uint32_t base = custom ? c.HighlightColor() : GetSysColor(COLOR_HIGHLIGHT);
        const int32_t w = base::CLng(c.ScaleWidth() - 1.0);
        const int32_t h = base::CLng(c.ScaleHeight() - 1.0);
        // Fill first, then outline: both get the same extents, so the other order would paint over
        // the border. The outline takes the untinted base colour.
        FillBox(dc, 0, 0, w, h, TintColor(base, state == kHot ? 176 : 128));
        DrawBox(dc, 0, 0, w, h, base);
        return;
    }
    // Normal and disabled share this face: the full extent in one tint, with no outline.
    const uint32_t back = custom ? c.BackColor() : GetSysColor(COLOR_BTNFACE);
    FillBox(dc, 0, 0, base::CLng(c.ScaleWidth()), base::CLng(c.ScaleHeight()), TintColor(back, 32));
}

}  // namespace ridadude
