// riDadude's drawing primitives: lines, fills, frames and edges, colour arithmetic, two-colour
// gradients, the caption and the window-region shapes. Colours are 0x00BBGGRR values; the
// arithmetic takes a colour's low three bytes as it stands and translates no system colour,
// while lines and fills hand their colour to GDI unchanged. Every GDI object a primitive
// creates is deleted before it returns; a region builder's result belongs to the caller.
#pragma once

#include <cstdint>
#include <string>

#include "buttons/riDadude/looks/look.h"
#include "host/platform/win32_types.h"

namespace ridadude {

// Lines from (x1, y1) towards (x2, y2), the end point excluded, with a solid 1-pixel pen.
void DrawLine(LookCanvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour);
void DrawLineOnDC(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour);

// Fills left .. right - 1 and top .. bottom - 1.
void FillRectColor(HDC dc, const RECT& rect, uint32_t colour);
// Fills x .. x + width - 1 and y .. y + height - 1; nothing for a width or height <= 0.
void FillBox(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour);
// The 1-pixel outline of x .. x + width and y .. y + height, both ends included.
void DrawBox(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour);
// DrawEdge on the rectangle round(x), round(y), round(x + width), round(y + height).
void DrawEdgeBox(HDC dc, float x, float y, float width, float height, UINT edge, UINT flags);

// One pixel of a look, in the looks' RGB colour.
void PutPixel(HDC dc, int32_t x, int32_t y, uint32_t colour);

uint32_t MixColors(uint32_t a, uint32_t b);
// The RGB value of an OLE colour, or 0xFFFFFFFF (-1 as a Long) when it cannot be translated.
uint32_t TranslateColor(uint32_t oleColor);
uint32_t TintColor(uint32_t colour, int32_t t);
uint32_t ShiftColor(uint32_t colour, int32_t delta);

// n + 1 rows y .. y + n, each from x1 towards x2, from colour a to colour b.
void DrawVerticalGradient(LookCanvas& canvas, uint32_t a, uint32_t b, int32_t x1, int32_t y,
                          int32_t x2, int32_t n);
void DrawVerticalGradientOnDC(HDC dc, uint32_t a, uint32_t b, int32_t x1, int32_t y, int32_t x2,
                              int32_t n);
// Columns x1 .. x2, each from y1 towards y2, from colour a to colour b.
void DrawHorizontalGradient(LookCanvas& canvas, uint32_t a, uint32_t b, int32_t x1, int32_t y1,
                            int32_t x2, int32_t y2);
void DrawHorizontalGradientOnDC(HDC dc, uint32_t a, uint32_t b, int32_t x1, int32_t y1, int32_t x2,
                                int32_t y2);

// What the caption needs from the control.
struct CaptionRequest {
    std::string caption;  // UTF-8; drawn in the system's ANSI code page
    RECT rect{};          // CaptionRect
    UINT format = 0;      // CaptionFormat
    bool useCustomColors = false;
    int32_t buttonState = 0;
    uint32_t fontColor = 0;           // OLE_COLOR
    uint32_t fontHighlightColor = 0;  // OLE_COLOR
};
// The caption's text colour for the request's state (an RGB value).
uint32_t CaptionTextColor(const CaptionRequest& request);
// Draws the caption over the face without filling its background; the DC's text colour and
// background mode are put back afterwards.
void DrawButtonCaption(HDC dc, const CaptionRequest& request);

// Window-region shapes for a control of the given scale size; the caller owns the region.
HRGN CreateRectangleRegion(float scaleWidth, float scaleHeight);
HRGN CreateWindowsXPRegion(float scaleWidth, float scaleHeight);
HRGN CreateGalaxyRegion(float scaleWidth, float scaleHeight);
HRGN CreateMacOSXRegion(float scaleWidth, float scaleHeight);

}  // namespace ridadude
