// The Keramik look: a gradient face framed by gradient edge columns and bevel strips, sheens
// near the corners, light top and dark bottom lines. Every colour derives from the face F.
#include <array>

#include "buttons/riDadude/looks/look.h"
#include "buttons/riDadude/looks/look_common.h"
#include "buttons/riDadude/primitives.h"
#include "host/base/numbers.h"
#include "host/platform/user/draw/draw.h"

namespace ridadude {

namespace {

using looks::Extent;
using looks::Strip;

// Channels stop at 0 and 255, so for a face channel of 200 a shift of 128 gives 255 and -128 gives
// 72; gradients run between these limited ends.
uint32_t S(uint32_t colour, int32_t delta) {
    return ShiftColor(colour, delta);
}

// Without custom colours the system face colour serves every state, and only the shift tells them
// apart: a channel of 200 becomes 185 normal, 201 hot and 224 pressed. Disabled and unset share
// the default case and give 215.
uint32_t FaceColour(LookCanvas& c, int32_t state) {
    const bool custom = c.UseCustomColors();
    const uint32_t system = GetSysColor(COLOR_BTNFACE);
    switch (state) {
        case 1:
            return S(custom ? c.BackColor() : system, -15);
        case 2:
            return S(custom ? c.HighlightColor() : system, 1);
        case 3:
            return S(custom ? c.HighlightColor() : system, 24);
        default:
            return S(custom ? c.BackColor() : system, 15);
    }
}

// A bevel strip: its column, first row and steps, and the shifts of F at its two ends.
struct BevelStrip {
    // A strip covers steps + 1 rows. A negative count draws nothing, as with hr(-7) = -1 when h =
    // 12.
    int32_t column, firstRow, steps, top, bottom;
};

void DrawStrips(LookCanvas& c, uint32_t f, const std::array<BevelStrip, 4>& strips) {
    for (const BevelStrip& s : strips)
        Strip(c, s.column, s.firstRow, s.steps, S(f, s.top), S(f, s.bottom));
}

// One row of a horizontal gradient, x1 .. x2 inclusive.
void Sheen(LookCanvas& c, int32_t row, int32_t x1, int32_t x2, uint32_t left, uint32_t right,
           int32_t towards) {
    // The end row is excluded, so a step of 1 or -1 in towards paints the same single row.
    DrawHorizontalGradient(c, left, right, x1, row, x2, row + towards);
}

}  // namespace

void DrawKeramik(LookCanvas& canvas) {
    LookCanvas& c = canvas;
    const Extent e = looks::ReadExtent(c);
    const int32_t w = e.w, h = e.h;
    // Every expression in the half height is rounded on its own.
    const double half = h / 2.0;
    const auto hr = [half](double offset) { return base::CLng(half + offset); };
    const uint32_t f = FaceColour(c, c.ButtonState());
    HDC dc = c.SurfaceDC();

    // This clears the image, so it has to come before any painting.
    c.SetSurfaceBackColor(f);
    // Fills columns 5 to w - 6 and rows 2 to h - 4. The strips that follow repaint its outermost
    // columns, so the face must come first.
    DrawVerticalGradient(c, S(f, 32), S(f, -32), 5, 2, w - 5, h - 6);
    DrawVerticalGradient(c, S(f, 128), S(f, -128), 0, 0, 1, h - 4);
    DrawStrips(c, f,
               {BevelStrip{2, 4, hr(-7), 0, -37}, BevelStrip{3, 3, hr(-7), 0, -53},
                BevelStrip{4, 2, hr(-7), 0, -37}, BevelStrip{5, 2, hr(-4), 37, 5}});
    // The lower halves go over the upper ones. With h = 30, column 2 has rows 4 to 12 from above
    // and 13 to 23 from here, while column 5 repaints rows 11 to 13.
    DrawStrips(c, f,
               {BevelStrip{2, hr(-2), hr(-5), -37, -32}, BevelStrip{3, hr(-3), hr(-3), -53, -32},
                BevelStrip{4, hr(-4), hr(-1), -37, -32}, BevelStrip{5, hr(-4), hr(-3), 5, -5}});
    Sheen(c, h - 5, 5, 12, S(f, -53), S(f, -32), -1);
    Sheen(c, h - 6, 4, 7, S(f, -56), S(f, -32), -1);
    Sheen(c, h - 7, 3, 5, S(f, -37), S(f, -32), -1);

    DrawVerticalGradient(c, S(f, 128), S(f, -128), w - 2, 0, w - 1, h - 4);
    DrawVerticalGradient(c, S(f, 128), S(f, -48), w - 1, 0, w, hr(0));
    DrawVerticalGradient(c, S(f, -64), S(f, -8), w - 1, hr(0), w, hr(-4));
    DrawStrips(c, f,
               {BevelStrip{w - 4, 4, hr(-5), 0, -37}, BevelStrip{w - 5, 3, hr(-4), 0, -48},
                BevelStrip{w - 6, 2, hr(-3), 0, -37}, BevelStrip{w - 7, 2, hr(-4), 37, 5}});
    DrawStrips(
        c, f,
        {BevelStrip{w - 4, hr(0), hr(-5), -37, -21}, BevelStrip{w - 5, hr(0), hr(-5), -48, -37},
         BevelStrip{w - 6, hr(0), hr(-4), -37, -53}, BevelStrip{w - 7, hr(0), hr(-4), -5, -37}});
    DrawHorizontalGradient(c, S(f, -32), S(f, -53), w - 15, h - 4, w - 7, h - 3);

    DrawLine(c, 3, 0, w - 3, 0, S(f, 48));
    DrawLine(c, 1, 1, w - 1, 1, S(f, 48));
    // Covers the middle of the light line just drawn, leaving it visible only in columns 1 to 4
    // and w - 5 to w - 2.
    DrawLine(c, 5, 1, w - 5, 1, f);
    Sheen(c, 2, w - 11, w - 4, S(f, 32), f, 1);
    Sheen(c, 3, w - 10, w - 5, S(f, 32), f, 1);
    Sheen(c, 4, w - 9, w - 6, S(f, 32), f, 1);
    DrawLine(c, 6, 3, 7, 3, S(f, 128));

    DrawLine(c, 3, h - 1, w - 3, h - 1, S(f, -16));
    DrawLine(c, 2, h - 2, w - 3, h - 2, S(f, -128));
    DrawLine(c, 7, h - 3, w - 7, h - 3, f);
    PutPixel(dc, 1, h - 3, S(f, -112));
    PutPixel(dc, w - 3, h - 3, S(f, -112));
    // Sets three pixels, (w - 4, h - 1), (w - 3, h - 2) and (w - 2, h - 3); the first replaces the
    // end of the bottom line.
    DrawLine(c, w - 4, h - 1, w - 1, h - 4, S(f, -21));
}

}  // namespace ridadude
