// FillRect, FrameRect, InvertRect and DrawFocusRect. Rectangles are half-open and an empty or
// inverted one draws nothing.
#include "host/platform/gdi/dc.h"
#include "host/platform/gdi/gdi.h"
#include "host/platform/user/draw/draw.h"
#include "host/platform/user/draw/scheme.h"

namespace user::draw {
namespace {

// A real brush wins: handle values are small early in a process and may fall into 1..31.
bool IsSystemBrushValue(HBRUSH brush) {
    return brush >= 1 && brush <= kSystemColorCount && !gdi::FindObject<gdi::Brush>(brush);
}

void FillWithBrush(gdi::DeviceContext& dc, const RECT& rect, HBRUSH brush) {
    if (IsRectEmpty(&rect)) return;
    if (IsSystemBrushValue(brush)) {
        gdi::FillLogicalRect(dc, rect, SchemeColor(static_cast<int>(brush) - 1));
        return;
    }
    gdi::FillRectWithBrush(dc, rect, brush);
}

void InvertPixel(gdi::DeviceContext& dc, int x, int y) {
    const int sx = dc.SurfaceX(x), sy = dc.SurfaceY(y);
    if (!dc.surface || !dc.VisibleRegion().Contains(sx, sy)) return;
    dc.surface->Row(sy)[sx] ^= 0x00FFFFFF;
}

}  // namespace
}  // namespace user::draw

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    gdi::DeviceContext* context = gdi::LookupDC(dc);
    if (!context || !rect || !brush) return 0;
    user::draw::FillWithBrush(*context, *rect, brush);
    return 1;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
    gdi::DeviceContext* context = gdi::LookupDC(dc);
    if (!context || !rect || !brush) return 0;
    if (IsRectEmpty(rect)) return 1;
    const RECT& r = *rect;
    user::draw::FillWithBrush(*context, RECT{r.left, r.top, r.right, r.top + 1}, brush);
    user::draw::FillWithBrush(*context, RECT{r.left, r.bottom - 1, r.right, r.bottom}, brush);
    user::draw::FillWithBrush(*context, RECT{r.left, r.top, r.left + 1, r.bottom}, brush);
    user::draw::FillWithBrush(*context, RECT{r.right - 1, r.top, r.right, r.bottom}, brush);
    return 1;
}

BOOL InvertRect(HDC dc, const RECT* rect) {
    if (!gdi::LookupDC(dc) || !rect) return FALSE;
    if (IsRectEmpty(rect)) return TRUE;
    return PatBlt(dc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
                  DSTINVERT);
}

BOOL DrawFocusRect(HDC dc, const RECT* rect) {
    gdi::DeviceContext* context = gdi::LookupDC(dc);
    if (!context || !rect) return FALSE;
    if (IsRectEmpty(rect)) return TRUE;
    const RECT& r = *rect;
    // Each border pixel once, so a pixel on two sides of a thin rectangle is not restored by
    // its own second visit.
    for (int y = r.top; y < r.bottom; ++y) {
        const bool edgeRow = y == r.top || y == r.bottom - 1;
        for (int x = r.left; x < r.right; ++x) {
            const bool edgeColumn = x == r.left || x == r.right - 1;
            if (!edgeRow && !edgeColumn) {
                x = r.right - 2;
                continue;
            }
            if (((x - r.left) + (y - r.top)) % 2 == 0) user::draw::InvertPixel(*context, x, y);
        }
    }
    return TRUE;
}
