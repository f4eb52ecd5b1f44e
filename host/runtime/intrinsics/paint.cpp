/*
 * Wraps GDI calls so that controls can paint and measure with OLE colours, and puts back or frees
 * the GDI state each helper touches.
 */
#include "host/runtime/intrinsics/paint.h"

#include "host/platform/gdi/text/text.h"
#include "host/platform/user/user.h"
#include "host/runtime/surface.h"

namespace runtime::intrinsics::paint {

COLORREF Rgb(OLE_COLOR colour) {
    return DrawingSurface::ToRgb(colour);
}

void Fill(HDC dc, const RECT& box, OLE_COLOR colour) {
    HBRUSH brush = CreateSolidBrush(Rgb(colour));
    FillRect(dc, &box, brush);
    DeleteObject(brush);
}

void Frame(HDC dc, const RECT& box, OLE_COLOR colour) {
    HBRUSH brush = CreateSolidBrush(Rgb(colour));
    FrameRect(dc, &box, brush);
    DeleteObject(brush);
}

int Text(HDC dc, const std::string& text, RECT box, UINT format, OLE_COLOR colour) {
    int oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldColour = SetTextColor(dc, Rgb(colour));
    int height = DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &box, format);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
    return height;
}

// The highlight copy goes down first, one pixel right and down, so the shadow copy covers it
// except at the edges.
void GrayText(HDC dc, const std::string& text, RECT box, UINT format) {
    RECT shifted = box;
    OffsetRect(&shifted, 1, 1);
    Text(dc, text, shifted, format, 0x80000000 | COLOR_BTNHIGHLIGHT);
    Text(dc, text, box, format, 0x80000000 | COLOR_BTNSHADOW);
}

// Uses a memory DC, so no window is needed. DT_CALCRECT makes DrawTextA resize the by-value `box`
// instead of drawing, and the font is deselected before the DC is deleted.
RECT Measure(HFONT font, const std::string& text, RECT box, UINT format) {
    HDC screen = GetDC(0);
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(0, screen);
    HGDIOBJ old = SelectObject(dc, font);
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &box, format | DT_CALCRECT);
    SelectObject(dc, old);
    DeleteDC(dc);
    return box;
}

}  // namespace runtime::intrinsics::paint
