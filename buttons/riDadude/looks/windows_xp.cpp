// The Windows XP look: the built-in palette and the one derived from BackColor.
#include <array>

#include "buttons/riDadude/looks/look.h"
#include "buttons/riDadude/looks/look_common.h"
#include "buttons/riDadude/primitives.h"
#include "host/platform/user/draw/draw.h"

namespace ridadude {

namespace {

using looks::Extent;
using looks::Rgb;

// The rim drawn inside the frame for the hot and the focused button.
struct RimColours {
    // The first four are horizontal lines at rows 1, 2, h - 3 and h - 2, the last two the ends of
    // the side gradients. Each rim built here sets sideTop to row2 and sideBottom to
    // rowAboveBottom, so the sides join the lines in colour.
    uint32_t row1, row2, rowAboveBottom, rowBottom, sideTop, sideBottom;
};

// The rim lies just inside the frame and covers pixels of the face and of the inner corner blend,
// so callers draw it after both.
void DrawRim(LookCanvas& c, Extent e, const RimColours& rim) {
    const int32_t w = e.w, h = e.h;
    DrawLine(c, 2, 1, w - 2, 1, rim.row1);
    DrawLine(c, 2, 2, w - 2, 2, rim.row2);
    DrawLine(c, 2, h - 3, w - 2, h - 3, rim.rowAboveBottom);
    DrawLine(c, 2, h - 2, w - 2, h - 2, rim.rowBottom);
    DrawVerticalGradient(c, rim.sideTop, rim.sideBottom, 1, 2, 3, h - 5);
    DrawVerticalGradient(c, rim.sideTop, rim.sideBottom, w - 3, 2, w - 1, h - 5);
}

void PutPixels(HDC dc, const std::array<POINT, 4>& points, uint32_t colour) {
    for (const POINT& p : points) PutPixel(dc, p.x, p.y, colour);
}

std::array<POINT, 4> InnerCorners(Extent e) {
    return {POINT{1, 1}, POINT{1, e.h - 2}, POINT{e.w - 2, 1}, POINT{e.w - 2, e.h - 2}};
}

// Each line starts one pixel away from its corner, and the callers then recolour the pixels around
// the corners to round them.
void FrameLines(LookCanvas& c, Extent e, uint32_t colour) {
    const int32_t w = e.w, h = e.h;
    DrawLine(c, 1, 0, w - 1, 0, colour);
    DrawLine(c, 0, 1, 0, h - 1, colour);
    DrawLine(c, w - 1, 1, w - 1, h - 1, colour);
    DrawLine(c, 1, h - 1, w - 1, h - 1, colour);
}

// Three pixels in each corner of the disabled outline.
void DisabledCorners(HDC dc, Extent e, uint32_t colour) {
    const int32_t w = e.w, h = e.h;
    const std::array<POINT, 12> points = {
        POINT{0, 1},     POINT{1, 1},         POINT{1, 0},         POINT{0, h - 2},
        POINT{1, h - 2}, POINT{1, h - 1},     POINT{w - 1, 1},     POINT{w - 2, 1},
        POINT{w - 2, 0}, POINT{w - 1, h - 2}, POINT{w - 2, h - 2}, POINT{w - 2, h - 1}};
    for (const POINT& p : points) PutPixel(dc, p.x, p.y, colour);
}

// Three bands stacked from top to bottom, then two darker columns over their right end. The middle
// band absorbs the height: for h = 21 it starts at row 4 with 13 steps, and 4 + 13 = 17 is where
// the bottom band starts (h - 4).
void BuiltInNormalFace(LookCanvas& c, Extent e) {
    const int32_t w = e.w, h = e.h;
    DrawVerticalGradient(c, Rgb(0xFCFCFB), Rgb(0xF0F0F0), 1, 1, w - 2, 4);
    DrawVerticalGradient(c, Rgb(0xFAFAF9), Rgb(0xF0F0EA), 1, 4, w - 2, h - 8);
    DrawVerticalGradient(c, Rgb(0xEBEBE6), Rgb(0xD6D0C5), 1, h - 4, w - 2, 3);
    DrawVerticalGradient(c, Rgb(0xFBFBFA), Rgb(0xE4E2DA), w - 3, 3, w - 2, h - 5);
    DrawVerticalGradient(c, Rgb(0xF5F4F2), Rgb(0xDBD7CD), w - 2, 3, w - 1, h - 5);
}

// Each band begins with the colour the one above ended on, running from dark at the top to light
// at the bottom. The extra columns now lie on the left, as a shadow inside the pressed button.
void BuiltInPressedFace(LookCanvas& c, Extent e) {
    const int32_t w = e.w, h = e.h;
    DrawVerticalGradient(c, Rgb(0xD1CCC1), Rgb(0xE4E3DC), 2, 1, w - 1, 4);
    DrawVerticalGradient(c, Rgb(0xE4E3DC), Rgb(0xE3E2DB), 2, 4, w - 1, h - 8);
    DrawVerticalGradient(c, Rgb(0xE3E2DB), Rgb(0xF2F1EE), 3, h - 4, w - 1, 3);
    DrawVerticalGradient(c, Rgb(0xDAD8CE), Rgb(0xE3E2DB), 1, 3, 2, h - 5);
    DrawVerticalGradient(c, Rgb(0xDAD8CE), Rgb(0xE3E2DB), 2, 4, 3, h - 7);
}

// Shared by the normal, hot and pressed states. The lines go first, and then three shades soften
// each corner: one pixel diagonally inside, two on the frame line itself, and two lighter ones
// further in.
void BuiltInFrame(LookCanvas& c, Extent e) {
    const int32_t w = e.w, h = e.h;
    HDC dc = c.SurfaceDC();
    FrameLines(c, e, Rgb(0x003C74));
    PutPixels(dc, InnerCorners(e), Rgb(0x486E90));
    PutPixels(dc, {POINT{0, 1}, POINT{1, 0}, POINT{1, h - 1}, POINT{0, h - 2}}, Rgb(0x6A8BA2));
    PutPixels(dc, {POINT{w - 1, h - 2}, POINT{w - 2, h - 1}, POINT{w - 2, 0}, POINT{w - 1, 1}},
              Rgb(0x6A8BA2));
    PutPixels(dc, {POINT{1, 2}, POINT{2, 1}, POINT{2, h - 2}, POINT{1, h - 3}}, Rgb(0xBFC7CA));
    PutPixels(dc, {POINT{w - 2, h - 3}, POINT{w - 3, h - 2}, POINT{w - 3, 1}, POINT{w - 2, 2}},
              Rgb(0xBFC7CA));
}

constexpr RimColours kHotRim = {Rgb(0xFFF0CF), Rgb(0xFDD889), Rgb(0xF8B330),
                                Rgb(0xE59710), Rgb(0xFDD889), Rgb(0xF8B330)};
constexpr RimColours kFocusRim = {Rgb(0xCEE7FF), Rgb(0xBCD4F6), Rgb(0x89ADE4),
                                  Rgb(0x6982EE), Rgb(0xBCD4F6), Rgb(0x89ADE4)};

// The clear serves as the face here, so the box and corners must follow it.
void BuiltInDisabled(LookCanvas& c, Extent e) {
    HDC dc = c.SurfaceDC();
    c.SetSurfaceBackColor(Rgb(0xF5F4EA));
    DrawBox(dc, 0, 0, e.w - 1, e.h - 1, Rgb(0xC9C7BA));
    DisabledCorners(dc, e, Rgb(0xD8D5C7));
}

uint32_t S(uint32_t colour, int32_t delta) {
    return ShiftColor(colour, delta);
}

// The counterpart of the built-in face and frame, with all colours shifted from b. The gradients
// come first, the horizontal lines tint their outer rows, and the frame closes the edge.
void CustomNormal(LookCanvas& c, Extent e, uint32_t b) {
    const int32_t w = e.w, h = e.h;
    HDC dc = c.SurfaceDC();
    DrawVerticalGradient(c, b, S(b, -15), 1, 1, w - 2, h - 3);
    DrawVerticalGradient(c, S(b, 21), S(b, -21), 1, 2, 2, h - 5);
    DrawVerticalGradient(c, S(b, -5), S(b, -32), w - 2, 2, w - 3, h - 5);
    DrawLine(c, 2, 1, w - 2, 1, S(b, 5));
    DrawLine(c, 1, 2, w - 1, 2, S(b, 2));
    // Rows h - 4 to h - 2 darken in three steps (-16, -24, -37) and form the lower shadow.
    DrawLine(c, 2, h - 4, w - 2, h - 4, S(b, -16));
    DrawLine(c, 2, h - 3, w - 2, h - 3, S(b, -24));
    DrawLine(c, 2, h - 2, w - 2, h - 2, S(b, -37));
    const uint32_t frame = S(b, -128);
    DrawLine(c, 2, 0, w - 2, 0, frame);
    DrawLine(c, 0, 2, 0, h - 2, frame);
    DrawLine(c, 2, h - 1, w - 2, h - 1, frame);
    // Runs the full height, so the softer pixels at rows 1 and h - 2 of this column have to be set
    // afterwards.
    DrawLine(c, w - 1, 0, w - 1, h, frame);
    PutPixels(dc, InnerCorners(e), frame);
    PutPixels(dc, {POINT{1, 0}, POINT{w - 2, 0}, POINT{0, 1}, POINT{0, h - 2}}, S(b, -21));
    PutPixels(dc, {POINT{1, h - 1}, POINT{w - 2, h - 1}, POINT{w - 1, 1}, POINT{w - 1, h - 2}},
              S(b, -21));
}

// Uses the same bands and columns as BuiltInPressedFace, and the shifts link up in the same way
// (-21, then -5). The surface is not cleared first in this state.
void CustomPressed(LookCanvas& c, Extent e, uint32_t b) {
    const int32_t w = e.w, h = e.h;
    HDC dc = c.SurfaceDC();
    DrawVerticalGradient(c, S(b, -37), S(b, -21), 2, 1, w - 1, 4);
    DrawVerticalGradient(c, S(b, -21), S(b, -5), 2, 4, w - 1, h - 8);
    DrawVerticalGradient(c, S(b, -5), S(b, 5), 3, h - 4, w - 1, 3);
    DrawVerticalGradient(c, S(b, -32), S(b, -22), 1, 3, 2, h - 5);
    DrawVerticalGradient(c, S(b, -24), S(b, -15), 2, 4, 3, h - 7);
    // These eight pixels sit where BuiltInFrame puts its lightest blend, but each has its own
    // shift, so that it fits the shading around it: dark at the top, light at the lower right.
    PutPixel(dc, 1, 2, S(b, -48));
    PutPixel(dc, 2, 1, S(b, -48));
    PutPixel(dc, 2, h - 2, S(b, -5));
    PutPixel(dc, 1, h - 3, S(b, -16));
    PutPixel(dc, w - 2, h - 3, S(b, 18));
    PutPixel(dc, w - 3, h - 2, S(b, 8));
    PutPixel(dc, w - 3, 1, S(b, -48));
    PutPixel(dc, w - 2, 2, S(b, -37));
    FrameLines(c, e, S(b, -128));
    PutPixels(dc, InnerCorners(e), S(b, -96));
}

void CustomDisabled(LookCanvas& c, Extent e, uint32_t b) {
    HDC dc = c.SurfaceDC();
    c.SetSurfaceBackColor(b);
    DrawBox(dc, 0, 0, e.w - 1, e.h - 1, S(b, -64));
    DisabledCorners(dc, e, S(b, -53));
}

}  // namespace

// Clears to the system button face in every state, so an unset state leaves a plain surface. The
// disabled branch clears again with its own colour.
void DrawWindowsXP(LookCanvas& canvas) {
    const Extent e = looks::ReadExtent(canvas);
    canvas.SetSurfaceBackColor(GetSysColor(COLOR_BTNFACE));
    switch (canvas.ButtonState()) {
        case 1:
        case 2:
            BuiltInNormalFace(canvas, e);
            BuiltInFrame(canvas, e);
            // Hot takes precedence over focus, so only one rim is drawn. The focus rim depends on
            // HasFocus alone here, while the custom palette also asks ShowFocus.
            if (canvas.ButtonState() == 2) {
                DrawRim(canvas, e, kHotRim);
            } else if (canvas.HasFocus()) {
                DrawRim(canvas, e, kFocusRim);
            }
            break;
        case 3:
            BuiltInPressedFace(canvas, e);
            BuiltInFrame(canvas, e);
            break;
        case 4:
            BuiltInDisabled(canvas, e);
            break;
        default:
            break;
    }
}

// Clears only inside the state branches: normal and hot here, disabled in CustomDisabled. Pressed
// and unset do not clear, and unset paints nothing at all.
void DrawWindowsXPCustom(LookCanvas& canvas) {
    const Extent e = looks::ReadExtent(canvas);
    const int32_t state = canvas.ButtonState();
    const uint32_t b = canvas.BackColor();
    switch (state) {
        case 1:
        case 2: {
            canvas.SetSurfaceBackColor(b);
            CustomNormal(canvas, e, b);
            // A hot button always passes this test, while a normal one needs both the focus and
            // ShowFocus to get a rim.
            if (state != 2 && !(canvas.HasFocus() && canvas.ShowFocus())) break;
            // The hot rim follows HighlightColor; the focus rim the system highlight.
            const uint32_t l = state == 2 ? canvas.HighlightColor() : GetSysColor(COLOR_HIGHLIGHT);
            // In RimColours order: the upper lines are lightest, the bottom line is l itself, and
            // the sides fade from the second line's shift of 69 to the 16 of the line above the
            // bottom.
            DrawRim(canvas, e, {S(l, 85), S(l, 69), S(l, 16), l, S(l, 69), S(l, 16)});
            break;
        }
        case 3:
            CustomPressed(canvas, e, b);
            break;
        case 4:
            CustomDisabled(canvas, e, b);
            break;
        default:
            break;
    }
}

}  // namespace ridadude
