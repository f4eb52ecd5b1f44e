// DefWindowProcA: the default answers to messages, non-client hit testing and the drawing of
// frames and captions in the system colours.
#include <algorithm>

#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/surface.h"
#include "host/platform/gdi/text/text.h"
#include "host/platform/kernel/memory.h"
#include "host/platform/user/draw/draw.h"
#include "host/platform/user/window.h"

namespace user {
namespace {

// Bits of WINDOWPOS.flags: when set, DefaultPositionChanged leaves out WM_SIZE or WM_MOVE.
constexpr UINT kNoClientSize = 0x0800;
constexpr UINT kNoClientMove = 0x1000;
constexpr UINT SC_CLOSE = 0xF060;

// Surface rows hold pixel values, not COLORREFs, so colours drawn straight into a surface come
// through here; GDI calls take GetSysColor as it is.
uint32_t Sys(int index) {
    return gdi::PixelFromColorRef(GetSysColor(index));
}

// Right and bottom are exclusive, and the area is cut to the surface first, since the row writes
// have no check of their own. An area from x = -2 to 3 writes columns 0 to 2.
void FillArea(gdi::Surface& s, RECT r, uint32_t pixel) {
    r.left = std::max<LONG>(r.left, 0);
    r.top = std::max<LONG>(r.top, 0);
    r.right = std::min<LONG>(r.right, s.Width());
    r.bottom = std::min<LONG>(r.bottom, s.Height());
    for (int y = r.top; y < r.bottom; ++y) {
        uint32_t* row = s.Row(y);
        for (int x = r.left; x < r.right; ++x) row[x] = pixel;
    }
}

// One ring on the outermost pixels of `r`, then `r` shrinks by one pixel.
void Ring(gdi::Surface& s, RECT& r, uint32_t topLeft, uint32_t bottomRight) {
    // Once the rectangle is used up, further rings draw nothing and leave it alone, so a tiny
    // window can pass through the whole frame drawing.
    if (r.right <= r.left || r.bottom <= r.top) return;
    // The top and left strips stop one pixel short, so the top right and bottom left corners take
    // the bottomRight colour. On a 10 by 10 area they cover 0 to 8, and column 9 and row 9 are the
    // other colour.
    FillArea(s, {r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    FillArea(s, {r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    FillArea(s, {r.right - 1, r.top, r.right, r.bottom}, bottomRight);
    FillArea(s, {r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    InflateRect(&r, -1, -1);
}

// Takes two pixels off each side of `r`, which is why the ring loops in DrawNonClient start at 2.
void RaisedEdge(gdi::Surface& s, RECT& r) {
    Ring(s, r, Sys(COLOR_3DLIGHT), Sys(COLOR_3DDKSHADOW));
    Ring(s, r, Sys(COLOR_BTNHIGHLIGHT), Sys(COLOR_BTNSHADOW));
}

// Frame width for both axes. The order matters: WS_CAPTION contains WS_BORDER and WS_DLGFRAME, so
// a captioned window without a sizing frame gets the fixed frame, not the thin border.
// DrawNonClient tests the styles in the same order and must stay in step.
int OuterFrame(DWORD style, DWORD exStyle) {
    if (style & WS_THICKFRAME) return GetSystemMetrics(SM_CXFRAME);
    if ((exStyle & WS_EX_DLGMODALFRAME) || (style & WS_DLGFRAME)) {
        return GetSystemMetrics(SM_CXFIXEDFRAME);
    }
    return (style & WS_BORDER) ? GetSystemMetrics(SM_CXBORDER) : 0;
}

int CaptionHeight(const Window& w) {
    if (!HasCaption(w.Style())) return 0;
    return GetSystemMetrics((w.ExStyle() & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
}

// The close box of a caption whose band is `caption`, in window coordinates.
RECT CloseBox(const RECT& caption) {
    // The last row of the band is a separator, so it does not count. A band 19 high gives h = 18
    // and size = 14: a box 16 wide and 14 high, two pixels below the top and two from the right
    // edge. Drawing and hit testing share this result, so the box is clickable where it shows.
    const int h = caption.bottom - caption.top - 1;
    const int size = std::max(0, h - 4);
    return {caption.right - 2 - size - 2, caption.top + 2, caption.right - 2,
            caption.top + 2 + size};
}

// In window coordinates, for hit testing; it has to match the band DrawNonClient reaches by
// shrinking its rectangle. Without a caption its height is zero.
RECT CaptionBand(const Window& w) {
    const int frame = OuterFrame(w.Style(), w.ExStyle());
    return {frame, frame, w.Width() - frame, frame + CaptionHeight(w)};
}

void DrawCloseBox(gdi::Surface& s, RECT box) {
    if (box.right - box.left < 6 || box.bottom - box.top < 6) return;
    FillArea(s, box, Sys(COLOR_BTNFACE));
    RECT r = box;
    RaisedEdge(s, r);
    const uint32_t ink = Sys(COLOR_BTNTEXT);
    // The raised edge has taken four pixels from each dimension. A 16 by 14 box leaves 12 by 10,
    // so size is 6; each stroke is two pixels wide, making the cross 7 columns by 6 rows. Boxes
    // with a side of 6 to 8 pixels get the edge but no cross.
    const int size = std::min(r.right - r.left, r.bottom - r.top) - 4;
    const int x0 = r.left + (r.right - r.left - size) / 2;
    const int y0 = r.top + (r.bottom - r.top - size) / 2;
    for (int i = 0; i < size; ++i) {
        s.SetPixel(x0 + i, y0 + i, ink);
        s.SetPixel(x0 + i + 1, y0 + i, ink);
        s.SetPixel(x0 + size - 1 - i, y0 + i, ink);
        s.SetPixel(x0 + size - i, y0 + i, ink);
    }
}

void DrawCaptionText(Window& w, const RECT& band, RECT textLimit) {
    if (w.Text().empty()) return;
    const HDC dc = GetWindowDC(w.Handle());
    if (!dc) return;
    // `textLimit` only cuts the text off, before the close box if there is one; its position comes
    // from `band`. Both are in window coordinates, as is the window DC.
    IntersectClipRect(dc, textLimit.left, textLimit.top, textLimit.right, textLimit.bottom);
    const HFONT font =
        CreateFontA(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    const HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc,
                 GetSysColor(w.ActiveCaption() ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    // Centred above the separator row: in a band 19 high, text 13 high starts (18 - 13) / 2 = 2
    // rows down.
    const int y = band.top + (band.bottom - band.top - 1 - tm.tmHeight) / 2;
    TextOutA(dc, band.left + 3, y, w.Text().c_str(), static_cast<int>(w.Text().size()));
    // The font must be out of the DC before it is deleted.
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(w.Handle(), dc);
}

// Expects a point in window coordinates that lies inside the window but outside its client area,
// as ComputeNonClientHit ensures.
LRESULT HitInFrame(const Window& w, POINT p) {
    const int frame = OuterFrame(w.Style(), w.ExStyle());
    const RECT band = CaptionBand(w);
    if (HasCaption(w.Style()) && p.y >= band.top && p.y < band.bottom && p.x >= band.left &&
        p.x < band.right) {
        if (w.Style() & WS_SYSMENU) {
            const RECT close = CloseBox(band);
            if (p.x >= close.left && p.x < close.right && p.y >= close.top && p.y < close.bottom) {
                return HTCLOSE;
            }
        }
        return HTCAPTION;
    }
    // Without a sizing frame nothing can be dragged to resize, so whatever is not caption counts
    // as plain border.
    if (!(w.Style() & WS_THICKFRAME) || frame == 0) return HTBORDER;
    // Corners reach along the edges beyond the frame's width, which makes them easier to grab.
    // With a frame of 4 and SM_CXSIZE of 18 the reach is 22: in a window 200 wide, point (10, 2)
    // is the top left corner and (30, 2) the top edge.
    const int corner = GetSystemMetrics(SM_CXSIZE) + frame;
    const bool left = p.x < frame, right = p.x >= w.Width() - frame;
    const bool top = p.y < frame, bottom = p.y >= w.Height() - frame;
    const bool nearLeft = p.x < corner, nearRight = p.x >= w.Width() - corner;
    const bool nearTop = p.y < corner, nearBottom = p.y >= w.Height() - corner;
    // Corners go before edges, since a corner point also satisfies an edge test; where corner
    // zones overlap in a small window, the first match wins.
    if ((top && nearLeft) || (left && nearTop)) return HTTOPLEFT;
    if ((top && nearRight) || (right && nearTop)) return HTTOPRIGHT;
    if ((bottom && nearLeft) || (left && nearBottom)) return HTBOTTOMLEFT;
    if ((bottom && nearRight) || (right && nearBottom)) return HTBOTTOMRIGHT;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
    if (top) return HTTOP;
    if (bottom) return HTBOTTOM;
    // Reached between the sizing frame and the client area, for example on a sunken client edge.
    return HTBORDER;
}

uint32_t CursorForHit(const Window& w, LRESULT hit) {
    switch (hit) {
        case HTLEFT:
        case HTRIGHT:
            return IDC_SIZEWE;
        case HTTOP:
        case HTBOTTOM:
            return IDC_SIZENS;
        case HTTOPLEFT:
        case HTBOTTOMRIGHT:
            return IDC_SIZENWSE;
        case HTTOPRIGHT:
        case HTBOTTOMLEFT:
            return IDC_SIZENESW;
        default:
            return IDC_ARROW;
    }
}

LRESULT DefaultSetCursor(Window& w, WPARAM wparam, LPARAM lparam) {
    if ((w.Style() & WS_CHILD) && !w.IsTopLevel()) {
        // The parameters go up unchanged, so a parent that lands here too sees a foreign handle in
        // wparam and returns FALSE. A nonzero answer means the parent has set the cursor.
        if (Send(w.Parent(), WM_SETCURSOR, wparam, lparam)) return TRUE;
    }
    // Only the window under the pointer picks its cursor; its parents just get a say first.
    if (static_cast<HWND>(wparam) != w.Handle()) return FALSE;
    // Hit codes can be negative, so the low word is read as signed.
    const auto hit = static_cast<int16_t>(LOWORD(static_cast<uint32_t>(lparam)));
    if (hit == HTCLIENT) {
        // A class without a cursor leaves the choice to the window's own code.
        if (!w.Class()->cursor) return FALSE;
        SetCursor(w.Class()->cursor);
        return TRUE;
    }
    SetCursor(LoadCursorA(0, CursorForHit(w, hit)));
    return TRUE;
}

LRESULT DefaultCalcSize(Window& w, WPARAM wparam, LPARAM lparam) {
    const auto address = static_cast<ADDR32>(lparam);
    if (address == 0) return 0;
    // On entry the rectangle is the proposed window; on return it is the client area. FrameInsets
    // decides how much goes to frame and caption.
    const RECT insets = FrameInsets(w.Style(), w.ExStyle());
    auto shrink = [&](RECT r) {
        r.left += insets.left;
        r.top += insets.top;
        r.right -= insets.right;
        r.bottom -= insets.bottom;
        // A window smaller than its frame gets an empty client area, not an inverted one: 6 wide
        // with insets of 4 gives left 4 and right 2, and right is raised to 4.
        r.right = std::max(r.right, r.left);
        r.bottom = std::max(r.bottom, r.top);
        return r;
    };
    if (wparam) {
        // The whole record is read and written back, but only its first rectangle changes.
        auto params = kernel::Read<NCCALCSIZE_PARAMS>(address);
        params.rgrc[0] = shrink(params.rgrc[0]);
        kernel::Write(address, params);
    } else {
        kernel::Write(address, shrink(kernel::Read<RECT>(address)));
    }
    return 0;
}

LRESULT DefaultEraseBackground(Window& w, HDC dc) {
    const HBRUSH brush = ClassBrushFor(w);
    // Zero tells the sender that the background has not been erased.
    if (!brush || !dc) return 0;
    // The client area's size moved to the origin, because the DC counts from the client corner.
    RECT r{0, 0, w.Client().right - w.Client().left, w.Client().bottom - w.Client().top};
    FillRect(dc, &r, brush);
    return 1;
}

LRESULT DefaultCtlColor(UINT msg, HDC dc) {
    // Edits and list boxes get the window colour; the other control messages get the button face.
    // Text background and returned brush must agree, or the text would stand on patches of another
    // colour.
    const bool entry = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(entry ? COLOR_WINDOW : COLOR_BTNFACE));
    return static_cast<LRESULT>(GetSysColorBrush(entry ? COLOR_WINDOW : COLOR_BTNFACE));
}

void DefaultPositionChanged(Window& w, LPARAM lparam) {
    const auto address = static_cast<ADDR32>(lparam);
    if (address == 0) return;
    // A copy, so handlers of the messages below cannot change the flags still to be tested.
    const auto pos = kernel::Read<WINDOWPOS>(address);
    const HWND hwnd = w.Handle();
    if (!(pos.flags & kNoClientMove)) {
        // WM_MOVE carries the client area's corner, hence the client offset added to the window's.
        Send(hwnd, WM_MOVE, 0,
             MAKELPARAM(w.Rect().left + w.Client().left, w.Rect().top + w.Client().top));
    }
    // The WM_MOVE handler may have destroyed the window, so it is looked up again before its size
    // is sent.
    auto alive = Find(hwnd);
    if (alive && !(pos.flags & kNoClientSize)) {
        Send(hwnd, WM_SIZE, SIZE_RESTORED,
             MAKELPARAM(alive->Client().right - alive->Client().left,
                        alive->Client().bottom - alive->Client().top));
    }
}

}  // namespace

// May be zero, which DefaultEraseBackground takes as nothing to erase with.
HBRUSH ClassBrushFor(const Window& w) {
    return w.Class()->background;
}

LRESULT ComputeNonClientHit(const Window& w, POINT screen) {
    // From screen to window coordinates: with the window at (100, 50), screen point (110, 60)
    // becomes (10, 10).
    const POINT o = WindowOriginOnScreen(w);
    const POINT p{screen.x - o.x, screen.y - o.y};
    if (p.x < 0 || p.y < 0 || p.x >= w.Width() || p.y >= w.Height()) return HTNOWHERE;
    if (!RegionHolds(w, p)) return HTNOWHERE;
    // Tested before the frame, so a client area that a window has extended over its caption keeps
    // those points.
    if (p.x >= w.Client().left && p.x < w.Client().right && p.y >= w.Client().top &&
        p.y < w.Client().bottom) {
        return HTCLIENT;
    }
    return HitInFrame(w, p);
}

void DrawNonClient(Window& w) {
    gdi::Surface& s = EnsureImage(w);
    // Drawn straight into the image, frame and caption; a client area of the window's own
    // choosing may lie anywhere inside.
    DamageImage(w, {0, 0, w.Width(), w.Height()});
    // `r` is what remains inside the layers drawn so far: frame, then caption, then edges.
    // Changing the order would move the later ones.
    RECT r{0, 0, w.Width(), w.Height()};
    if (w.Style() & WS_THICKFRAME) {
        RaisedEdge(s, r);
        const uint32_t border = Sys(w.ActiveCaption() ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
        // The raised edge was two pixels, so a frame width of 4 adds two rings, for i = 2 and 3.
        for (int i = 2; i < GetSystemMetrics(SM_CXFRAME); ++i) Ring(s, r, border, border);
    } else if ((w.ExStyle() & WS_EX_DLGMODALFRAME) || (w.Style() & WS_DLGFRAME)) {
        RaisedEdge(s, r);
        for (int i = 2; i < GetSystemMetrics(SM_CXFIXEDFRAME); ++i) {
            Ring(s, r, Sys(COLOR_BTNFACE), Sys(COLOR_BTNFACE));
        }
    } else if (w.Style() & WS_BORDER) {
        Ring(s, r, Sys(COLOR_WINDOWFRAME), Sys(COLOR_WINDOWFRAME));
    }
    if (const int cy = CaptionHeight(w)) {
        const RECT band{r.left, r.top, r.right, r.top + cy};
        const int colour = w.ActiveCaption() ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION;
        FillArea(s, {band.left, band.top, band.right, band.bottom - 1}, Sys(colour));
        // The separator row that CloseBox and the caption text leave out of their height.
        FillArea(s, {band.left, band.bottom - 1, band.right, band.bottom}, Sys(COLOR_BTNFACE));
        RECT textLimit{band.left, band.top, band.right, band.bottom - 1};
        if (w.Style() & WS_SYSMENU) {
            const RECT close = CloseBox(band);
            DrawCloseBox(s, close);
            // Keeps a gap of two pixels between a long title and the close box.
            textLimit.right = close.left - 2;
        }
        DrawCaptionText(w, band, textLimit);
        r.top += cy;
    }
    if (w.ExStyle() & WS_EX_CLIENTEDGE) {
        // The dark colours go top left here, the reverse of RaisedEdge, so the client area looks
        // sunken.
        Ring(s, r, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNHIGHLIGHT));
        Ring(s, r, Sys(COLOR_3DDKSHADOW), Sys(COLOR_3DLIGHT));
    }
    // Not an alternative to the client edge: with both styles this ring lies inside the other two.
    if (w.ExStyle() & WS_EX_STATICEDGE) Ring(s, r, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNHIGHLIGHT));
}

}  // namespace user

using namespace user;

namespace {

// Records behind lparam are read from 32-bit memory and may throw kernel::AccessError, which
// DefWindowProcA turns into the answer 0.
LRESULT DefaultAnswer(const WindowRef& w, HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
        case WM_NCCREATE: {
            const auto cs = static_cast<ADDR32>(lparam);
            if (cs != 0) {
                const ADDR32 name = kernel::Read<CREATESTRUCTA>(cs).lpszName;
                if (name != 0) w->SetText(kernel::ReadStringA(name));
            }
            // FALSE would make window creation fail.
            return TRUE;
        }
        case WM_NCCALCSIZE:
            return DefaultCalcSize(*w, wparam, lparam);
        case WM_NCHITTEST:
            return ComputeNonClientHit(*w, {GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
        case WM_NCPAINT:
            DrawNonClient(*w);
            return 0;
        case WM_NCACTIVATE:
            if (w->ActiveCaption() != (wparam != 0)) {
                w->SetActiveCaption(wparam != 0);
                // DrawNonClient uses the active state for the caption and the sizing border alone,
                // so other windows need no repaint.
                if (HasCaption(w->Style()) || (w->Style() & WS_THICKFRAME)) w->MarkFrameDirty();
            }
            return TRUE;
        case WM_SETTEXT:
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
            return DefaultTextMessage(*w, msg, wparam, lparam);
        case WM_ERASEBKGND:
            return DefaultEraseBackground(*w, static_cast<HDC>(wparam));
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // The pair validates the update region; without it WM_PAINT would keep coming back.
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_SETCURSOR:
            return DefaultSetCursor(*w, wparam, lparam);
        case WM_MOUSEACTIVATE:
            if ((w->Style() & WS_CHILD) && !w->IsTopLevel()) {
                // A nonzero answer from the parent wins over the default activation.
                if (const LRESULT r = Send(w->Parent(), WM_MOUSEACTIVATE, wparam, lparam)) return r;
            }
            return MA_ACTIVATE;
        case WM_ACTIVATE:
            // The high word of wparam is the minimised flag, so only the low word is compared.
            // Focus already below this window stays where it is.
            if (LOWORD(wparam) != WA_INACTIVE && !IsDescendant(hwnd, GetFocus())) SetFocus(hwnd);
            return 0;
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_SYSCOMMAND:
            // The low four bits of the command belong to the system and are masked off: 0xF063
            // still counts as SC_CLOSE.
            if ((wparam & 0xFFF0) == SC_CLOSE) Send(hwnd, WM_CLOSE, 0, 0);
            return 0;
        case WM_NCLBUTTONUP:
            // A click on the close box travels as WM_SYSCOMMAND, then WM_CLOSE, then
            // DestroyWindow, and the window procedure can step in at each stage. Posting lets the
            // mouse message finish first.
            if (wparam == HTCLOSE) PostMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, lparam);
            return 0;
        case WM_WINDOWPOSCHANGED:
            DefaultPositionChanged(*w, lparam);
            return 0;
        case WM_MOUSEWHEEL:
        case WM_CONTEXTMENU:
            // Climbs parent by parent while the windows leave it to this default, and ends with 0
            // at a top-level window.
            if ((w->Style() & WS_CHILD) && !w->IsTopLevel())
                return Send(w->Parent(), msg, wparam, lparam);
            return 0;
        case WM_RBUTTONUP: {
            POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
            // The click is in client coordinates but WM_CONTEXTMENU carries screen ones: (5, 7) in
            // a client area at (100, 200) becomes (105, 207).
            ClientToScreen(hwnd, &p);
            Send(hwnd, WM_CONTEXTMENU, hwnd, MAKELPARAM(p.x, p.y));
            return 0;
        }
        case WM_SETREDRAW:
            // Redraw is switched through the visible bit, and nothing here asks for a repaint when
            // it comes back on.
            w->SetStyleBits(WS_VISIBLE, wparam != 0);
            return 0;
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
            return DefaultCtlColor(msg, static_cast<HDC>(wparam));
        case WM_QUERYENDSESSION:
            // Agrees to the end of the session; a window that wants to object must answer this
            // itself.
            return TRUE;
        default:
            return 0;
    }
}

}  // namespace

LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto w = Find(hwnd);
    // An unknown handle gets the same 0 as a message without a default.
    if (!w) return 0;
    try {
        return DefaultAnswer(w, hwnd, msg, wparam, lparam);
    } catch (const kernel::AccessError&) {
        return 0;  // a record address that points nowhere: the message fails, nothing is touched
    }
}
