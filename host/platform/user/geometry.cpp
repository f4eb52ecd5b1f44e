// Window geometry: frames, positions, z-order, showing and hiding, coordinate mapping and hit
// testing.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/surface.h"
#include "host/platform/kernel/memory.h"
#include "host/platform/user/draw/draw.h"
#include "host/platform/user/window.h"

namespace user {
namespace {

// Flags the manager adds to WM_WINDOWPOSCHANGED: the client area kept its size or position.
constexpr UINT kNoClientSize = 0x0800;
constexpr UINT kNoClientMove = 0x1000;

// A retained image never grows beyond this, whatever size a window claims.
constexpr int kMaxImageSide = 8192;
// The area limit holds on top of the side limit: at the full width of 8192 an image may be 2048
// rows high, since 8192 * 2048 = 1 << 24.
constexpr int64_t kMaxImagePixels = 1 << 24;

// Coordinates come from outside (a script clicks at 2147483647): sums of coordinates saturate
// at the ends of the int range instead of overflowing; a point that far is on no window anyway.
int Add(int64_t a, int64_t b) {
    // Callers that subtract widen the value to int64_t before negating it, because negating
    // INT_MIN as an int would itself overflow. Adding 10 to 2147483647 gives 2147483647.
    return static_cast<int>(std::clamp<int64_t>(a + b, INT_MIN, INT_MAX));
}

bool InBand(const Window& w, bool topmost) {
    return ((w.ExStyle() & WS_EX_TOPMOST) != 0) == topmost;
}

// Where a window of the given band goes when it moves to the top of its band.
std::vector<HWND>::iterator BandTop(std::vector<HWND>& list, bool topmost) {
    // The front of the list is the top of the z-order, and topmost windows come before the rest.
    // The top of the ordinary band is therefore the first entry without WS_EX_TOPMOST, or the end
    // of the list when there is none.
    if (topmost) return list.begin();
    return std::find_if(list.begin(), list.end(), [](HWND h) {
        auto w = Find(h);
        return !w || !(w->ExStyle() & WS_EX_TOPMOST);
    });
}

// Gathers owned windows depth first, so a window owned by an owned window is found too. The check
// against `out` keeps a handle from being listed twice and ends the recursion if ownership ever
// runs in a circle.
void CollectOwned(HWND owner, std::vector<HWND>& out) {
    for (HWND h : Desktop().Children()) {
        auto w = Find(h);
        if (w && w->Owner() == owner && std::find(out.begin(), out.end(), h) == out.end()) {
            out.push_back(h);
            CollectOwned(h, out);
        }
    }
}

// Moves `w` within its siblings' z-order `list`.
void Reorder(Window& w, std::vector<HWND>& list, HWND after, UINT flags) {
    // After itself: where it is (the list holds no place after a window taken out of it).
    if (after == w.Handle()) return;
    // The topmost bit is settled before `topmost` is read below, because that value picks the band
    // the window is put into. Child windows have no bands and keep their style bits.
    const bool top = w.IsTopLevel();
    if (top && after == HWND_TOPMOST) w.SetExStyleBits(WS_EX_TOPMOST, true);
    if (top && (after == HWND_NOTOPMOST || after == HWND_BOTTOM)) {
        w.SetExStyleBits(WS_EX_TOPMOST, false);
    }
    const bool topmost = top && (w.ExStyle() & WS_EX_TOPMOST);
    // Taken out before any insertion, so the handle stands in the list once and the positions
    // found below are those of the list without it.
    list.erase(std::remove(list.begin(), list.end(), w.Handle()), list.end());

    if (after == HWND_BOTTOM) {
        list.push_back(w.Handle());
        return;
    }
    auto sibling = Find(after);
    // The special values are not windows, and a window with another parent has no place in this
    // list. In both cases the window goes to the top of its band instead.
    const bool specific = after != HWND_TOP && after != HWND_TOPMOST && after != HWND_NOTOPMOST &&
                          sibling && sibling->Parent() == w.Parent();
    // A topmost window can't be placed behind an ordinary one, nor the reverse; such a request
    // also falls through to the top of the window's own band.
    if (specific && (!top || InBand(*sibling, topmost))) {
        auto it = std::find(list.begin(), list.end(), after);
        list.insert(it + 1, w.Handle());
        return;
    }
    list.insert(BandTop(list, topmost), w.Handle());
    if (!top || (flags & SWP_NOOWNERZORDER)) return;
    // Owned windows stay above their owner.
    std::vector<HWND> owned;
    CollectOwned(w.Handle(), owned);
    // Walked backwards because each insertion goes to the top of the band: with A above B, B goes
    // in first and A then lands above it, so the owned windows keep their order.
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
        auto o = Find(*it);
        // An owned window of the other band stays where it is; moving it here would mix the bands.
        if (!o || InBand(*o, true) != topmost) continue;
        list.erase(std::remove(list.begin(), list.end(), *it), list.end());
        list.insert(BandTop(list, topmost), *it);
    }
}

// Works on a copy of the child list and stores it in one step. While Reorder runs, CollectOwned
// still sees the desktop's order from before the move.
void ApplyZOrder(Window& w, HWND after, UINT flags) {
    auto parent = Find(w.Parent());
    if (!parent) return;
    std::vector<HWND> list = parent->Children();
    Reorder(w, list, after, flags);
    parent->SetChildOrder(std::move(list));
}

// Everything is repainted if the client area shifted inside its frame or the class asks for it in
// the direction that changed. Otherwise the retained pixels stay and just the uncovered strips are
// invalidated: growing from 100x50 to 120x60 gives {100, 0, 120, 60} and {0, 50, 120, 60}.
// Shrinking uncovers nothing.
void InvalidateAfterResize(Window& w, const RECT& oldClient, bool frameMoved) {
    const int oldW = oldClient.right - oldClient.left, oldH = oldClient.bottom - oldClient.top;
    const int newW = w.Client().right - w.Client().left, newH = w.Client().bottom - w.Client().top;
    const UINT cs = w.Class()->style;
    if (frameMoved || ((cs & CS_HREDRAW) && newW != oldW) || ((cs & CS_VREDRAW) && newH != oldH)) {
        InvalidateWhole(w, true, true);
        return;
    }
    w.MarkFrameDirty();
    if (newW > oldW) InvalidateClientRect(w, {oldW, 0, newW, newH}, true);
    if (newH > oldH) InvalidateClientRect(w, {0, oldH, newW, newH}, true);
}

// A negative size counts as zero, so the right edge never lies left of the left edge, nor the
// bottom above the top.
RECT ClampRect(int x, int y, int cx, int cy) {
    return {x, y, Add(x, std::max(0, cx)), Add(y, std::max(0, cy))};
}

}  // namespace

// WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared; a
// window with just one of them has no caption.
bool HasCaption(DWORD style) {
    return (style & WS_CAPTION) == WS_CAPTION;
}

// One base border is chosen, the sizing frame first, and the edge styles add to it. A captioned
// window without WS_THICKFRAME gets the fixed frame, because WS_CAPTION includes WS_DLGFRAME. The
// caption adds to the top inset alone.
RECT FrameInsets(DWORD style, DWORD exStyle) {
    int border = 0;
    if (style & WS_THICKFRAME) {
        border = GetSystemMetrics(SM_CXFRAME);
    } else if ((exStyle & WS_EX_DLGMODALFRAME) || (style & WS_DLGFRAME)) {
        border = GetSystemMetrics(SM_CXFIXEDFRAME);
    } else if (style & WS_BORDER) {
        border = GetSystemMetrics(SM_CXBORDER);
    }
    if (exStyle & WS_EX_CLIENTEDGE) border += GetSystemMetrics(SM_CXEDGE);
    if (exStyle & WS_EX_STATICEDGE) border += GetSystemMetrics(SM_CXBORDER);
    RECT insets{border, border, border, border};
    if (HasCaption(style)) {
        insets.top +=
            GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
    }
    return insets;
}

namespace {

// Where `w`'s parent's client area starts on the screen (the desktop's at the corner).
POINT ParentClientOnScreen(const Window& w) {
    // Dying parents are included so that a window can still be placed on the screen during
    // destruction. The lookup recurses through ClientOriginOnScreen up the parents and ends at the
    // desktop.
    auto parent = w.IsDesktop() ? nullptr : FindIncludingDying(w.Parent());
    return parent && !parent->IsDesktop() ? ClientOriginOnScreen(*parent) : POINT{0, 0};
}

}  // namespace

// Lets a caller that already knows the parent's client origin skip the climb. With that origin at
// (100, 50), a window whose rectangle starts at (10, 20) starts at (110, 70) on the screen.
RECT ScreenRectFrom(const Window& w, POINT parentClient) {
    const POINT o = w.IsDesktop() ? POINT{0, 0}
                                  : POINT{Add(parentClient.x, w.Rect().left),
                                          Add(parentClient.y, w.Rect().top)};
    return {o.x, o.y, Add(o.x, w.Width()), Add(o.y, w.Height())};
}

// Client() is relative to the window's own corner, not to the parent or the screen.
POINT ClientOriginFrom(const Window& w, POINT windowOrigin) {
    return {Add(windowOrigin.x, w.Client().left), Add(windowOrigin.y, w.Client().top)};
}

RECT ScreenRectOf(const Window& w) {
    return ScreenRectFrom(w, ParentClientOnScreen(w));
}

POINT WindowOriginOnScreen(const Window& w) {
    const RECT r = ScreenRectOf(w);
    return {r.left, r.top};
}

POINT ClientOriginOnScreen(const Window& w) {
    return ClientOriginFrom(w, WindowOriginOnScreen(w));
}

// The desktop's own WS_VISIBLE bit counts as well, since it is tested before the walk stops there.
// A chain that ends at a missing parent passes if all windows up to that point are visible.
bool IsVisibleChain(const Window& w) {
    for (const Window* p = &w; p;) {
        if (!(p->Style() & WS_VISIBLE)) return false;
        if (p->IsDesktop()) return true;
        auto parent = FindIncludingDying(p->Parent());
        p = parent.get();
    }
    return true;
}

// One disabled ancestor is enough to make the window count as disabled. The desktop's style is not
// consulted.
bool IsEnabledChain(const Window& w) {
    for (auto p = FindIncludingDying(w.Handle()); p && !p->IsDesktop();
         p = FindIncludingDying(p->Parent())) {
        if (p->Style() & WS_DISABLED) return false;
    }
    return true;
}

// The point is relative to the window's corner, frame included, not to its client area. Without a
// region the whole rectangle belongs to the window.
bool RegionHolds(const Window& w, POINT windowPoint) {
    if (!w.Region()) return true;
    return PtInRegion(w.Region(), windowPoint.x, windowPoint.y) != FALSE;
}

namespace {

// The image at the window's size, the pixels that stay inside both sizes kept.
void FitImage(Window& w) {
    int width = std::clamp(w.Width(), 0, kMaxImageSide);
    int height = std::clamp(w.Height(), 0, kMaxImageSide);
    // The test for a positive width guards the division, and the product is taken in 64 bits. A
    // window of 8192x8192 ends up with an image of 8192x2048.
    if (width > 0 && static_cast<int64_t>(width) * height > kMaxImagePixels) {
        height = static_cast<int>(kMaxImagePixels / width);
    }
    // An image that already fits is left in place with its pixels, so a plain move costs no copy.
    if (w.Image() && w.Image()->Width() == width && w.Image()->Height() == height) return;
    auto image = std::make_shared<gdi::Surface>(width, height, 0);
    if (w.Image()) {
        const int cw = std::min(width, w.Image()->Width());
        // With no common width the row count is zero too, so no row of an empty image is asked
        // for.
        const int ch = cw > 0 ? std::min(height, w.Image()->Height()) : 0;
        for (int y = 0; y < ch; ++y) {
            // Copied row by row because the two images may differ in width; a pixel takes 4 bytes.
            std::memcpy(image->Row(y), w.Image()->Row(y), static_cast<size_t>(cw) * 4);
        }
    }
    w.SetImage(std::move(image));
}

}  // namespace

void ResizeImage(Window& w) {
    // A hidden window gets its image once shown or drawn into: a form's hidden windows cost
    // no pixels. A fresh image is black, as an unpainted one would have stayed.
    if (!w.Image() && !(w.Style() & WS_VISIBLE) && !w.IsDesktop()) return;
    FitImage(w);
}

// Gives a window its image on demand, even a hidden one that ResizeImage left without. The
// reference should not be kept across a resize, as FitImage may then replace the image.
gdi::Surface& EnsureImage(Window& w) {
    if (!w.Image()) FitImage(w);
    return *w.Image();
}

// ---- Hit testing -----------------------------------------------------------------------------

namespace {

bool Excluded(const std::vector<HWND>& excluded, HWND h) {
    return std::find(excluded.begin(), excluded.end(), h) != excluded.end();
}

// `p` in `parent`'s client coordinates.
HWND FindIn(const Window& parent, POINT p, const std::vector<HWND>& excluded) {
    // Children are listed from the top down, so the first one that holds the point wins.
    for (HWND h : parent.Children()) {
        auto c = Find(h);
        if (!c || Excluded(excluded, h) || !(c->Style() & WS_VISIBLE) || IsTooltipWindow(*c)) {
            continue;
        }
        const RECT& r = c->Rect();
        // Left and top edges belong to the window, right and bottom edges do not, so two adjoining
        // windows never both claim a point.
        if (p.x < r.left || p.x >= r.right || p.y < r.top || p.y >= r.bottom) continue;
        if (!RegionHolds(*c, {Add(p.x, -int64_t{r.left}), Add(p.y, -int64_t{r.top})})) continue;
        // A disabled child passes the hit to its parent. A disabled top-level window gives no
        // window at all, and those beneath it are not tried, so it still blocks them.
        if (c->Style() & WS_DISABLED) return parent.IsDesktop() ? 0 : parent.Handle();
        // From the parent's client coordinates to the child's: with the child at left 30 and its
        // client area 2 further in, x = 50 becomes 18.
        const POINT inner{Add(p.x, -(int64_t{r.left} + c->Client().left)),
                          Add(p.y, -(int64_t{r.top} + c->Client().top))};
        const int cw = c->Client().right - c->Client().left,
                  ch = c->Client().bottom - c->Client().top;
        if (inner.x >= 0 && inner.y >= 0 && inner.x < cw && inner.y < ch) {
            // The search goes deeper just for points in the client area. On the frame, or where no
            // grandchild is hit, the child itself is the answer.
            if (HWND deeper = FindIn(*c, inner, excluded)) return deeper;
        }
        return h;
    }
    return 0;
}

}  // namespace

// Goes by rectangles, regions and styles alone and sends no message, so no window procedure runs.
// Excluding a window also excludes its descendants.
HWND GeometricWindowFromPoint(POINT screen, const std::vector<HWND>& excluded) {
    return FindIn(Desktop(), screen, excluded);
}

Hit HitTestScreen(POINT screen) {
    std::vector<HWND> excluded;
    // A window that answers HTTRANSPARENT is excluded and the search repeated, which finds what
    // lies under it or its parent. The bound stops the search after 64 such answers.
    for (int guard = 0; guard < 64; ++guard) {
        const HWND hwnd = GeometricWindowFromPoint(screen, excluded);
        if (!hwnd) return {};
        const LRESULT code = Send(hwnd, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
        if (code != HTTRANSPARENT) return {hwnd, code};
        excluded.push_back(hwnd);
    }
    return {};
}

}  // namespace user

using namespace user;

// The order matters: the window may first alter the request, then z-order, rectangle, client area,
// image and visibility are brought up to date, and after that the window is told. Handlers may
// destroy the window, hence the repeated Find calls.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    auto w = Find(hwnd);
    if (!w || w->IsDesktop()) return FALSE;
    // Filled in even though the flag says to ignore them, so that WM_WINDOWPOSCHANGING carries the
    // real position; the size below likewise.
    if (flags & SWP_NOMOVE) {
        x = w->Rect().left;
        y = w->Rect().top;
    }
    if (flags & SWP_NOSIZE) {
        cx = w->Width();
        cy = w->Height();
    }
    WINDOWPOS pos{hwnd, insertAfter, x, y, cx, cy, flags};
    // Handlers get WINDOWPOS through this block's address. If there is no block, both messages are
    // left out and the change is still made.
    ScopedBlock block(&pos, sizeof(pos));
    const auto lparam = static_cast<LPARAM>(block.Address());
    if (!(flags & SWP_NOSENDCHANGING) && block.Address() != 0) {
        Send(hwnd, WM_WINDOWPOSCHANGING, 0, lparam);
        if (!Find(hwnd)) return FALSE;
        // The handler may have rewritten any field, flags included, so all later steps use this
        // copy. The handle is put back so that the change stays with this window.
        pos = kernel::Read<WINDOWPOS>(block.Address());
        pos.hwnd = hwnd;
    }
    flags = pos.flags;
    // Read after the send, because a handler may itself have moved or resized the window.
    const RECT oldRect = w->Rect();
    const RECT oldClient = w->Client();
    RECT newRect = w->Rect();
    if (!(flags & SWP_NOMOVE)) newRect = ClampRect(pos.x, pos.y, w->Width(), w->Height());
    if (!(flags & SWP_NOSIZE)) newRect = ClampRect(newRect.left, newRect.top, pos.cx, pos.cy);
    // A request that changes nothing is turned into the matching no-size or no-move flag, so the
    // steps below and WM_WINDOWPOSCHANGED deal with real changes.
    if (newRect.right - newRect.left == oldRect.right - oldRect.left &&
        newRect.bottom - newRect.top == oldRect.bottom - oldRect.top) {
        flags |= SWP_NOSIZE;
    }
    if (newRect.left == oldRect.left && newRect.top == oldRect.top) flags |= SWP_NOMOVE;

    if (!(flags & SWP_NOZORDER)) ApplyZOrder(*w, pos.hwndInsertAfter, flags);
    w->SetRect(newRect);
    if (!(flags & SWP_NOSIZE) || (flags & SWP_FRAMECHANGED)) {
        RecalculateClient(*w);
        if (!Find(hwnd)) return FALSE;
    }
    // Needs the new rectangle. A window about to be shown for the first time is still hidden here
    // and gets no image yet; EnsureImage makes it later.
    ResizeImage(*w);

    if ((flags & SWP_SHOWWINDOW) && !(w->Style() & WS_VISIBLE)) {
        w->SetStyleBits(WS_VISIBLE, true);
        InvalidateWhole(*w, true, true);
    }
    if ((flags & SWP_HIDEWINDOW) && (w->Style() & WS_VISIBLE)) {
        // The bit must be cleared first: ForgetInputStateOf hands activation on only from a window
        // that is hidden or being destroyed.
        w->SetStyleBits(WS_VISIBLE, false);
        ForgetInputStateOf(hwnd);
    }
    // This is about the client area's place inside the window, not about the window moving on its
    // parent.
    const bool frameMoved = w->Client().left != oldClient.left ||
                            w->Client().top != oldClient.top || (flags & SWP_FRAMECHANGED);
    const bool clientResized =
        (w->Client().right - w->Client().left) != (oldClient.right - oldClient.left) ||
        (w->Client().bottom - w->Client().top) != (oldClient.bottom - oldClient.top);
    if (!(flags & SWP_NOREDRAW) && (clientResized || frameMoved || !(flags & SWP_NOSIZE))) {
        InvalidateAfterResize(*w, oldClient, frameMoved);
    }

    UINT changed = flags;
    if (!clientResized) changed |= kNoClientSize;
    const bool clientMoved = (flags & SWP_NOMOVE) == 0 || w->Client().left != oldClient.left ||
                             w->Client().top != oldClient.top;
    if (!clientMoved) changed |= kNoClientMove;
    // Reports what the window ended up with, which may differ from what was asked for.
    pos = {hwnd,       pos.hwndInsertAfter, w->Rect().left, w->Rect().top,
           w->Width(), w->Height(),         changed};
    if (block.Address() != 0) {
        kernel::Write(block.Address(), pos);
        Send(hwnd, WM_WINDOWPOSCHANGED, 0, lparam);
    }
    // Still a success: the change was made before the handler destroyed the window.
    if (!Find(hwnd)) return TRUE;
    if (!(flags & SWP_NOACTIVATE) && w->IsTopLevel() && (w->Style() & WS_VISIBLE) &&
        !(w->Style() & WS_DISABLED)) {
        ActivateTopLevel(hwnd, WA_ACTIVE);
    }
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (!repaint) flags |= SWP_NOREDRAW;
    return SetWindowPos(hwnd, 0, x, y, width, height, flags);
}

// Returns whether the window was visible before, not whether the call worked: showing a hidden
// window gives FALSE.
BOOL ShowWindow(HWND hwnd, int command) {
    auto w = Find(hwnd);
    if (!w || w->IsDesktop()) return FALSE;
    const BOOL was = (w->Style() & WS_VISIBLE) ? TRUE : FALSE;
    constexpr UINT kKeep = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER;
    if (command == SW_HIDE) {
        if (!was) return FALSE;
        Send(hwnd, WM_SHOWWINDOW, FALSE, 0);
        if (!Find(hwnd)) return was;
        // Hiding hands activation, focus and capture on (ForgetInputStateOf).
        SetWindowPos(hwnd, 0, 0, 0, 0, 0, kKeep | SWP_NOACTIVATE | SWP_HIDEWINDOW);
        return was;
    }
    // Child windows are never activated by showing them, and neither are windows that decline with
    // WS_EX_NOACTIVATE.
    const bool activate = w->IsTopLevel() && command != SW_SHOWNOACTIVATE && command != SW_SHOWNA &&
                          command != SW_SHOWMINNOACTIVE && !(w->ExStyle() & WS_EX_NOACTIVATE);
    if (!was) {
        Send(hwnd, WM_SHOWWINDOW, TRUE, 0);
        if (!Find(hwnd)) return was;
    }
    UINT flags = kKeep | SWP_SHOWWINDOW;
    if (!activate) flags |= SWP_NOACTIVATE;
    // Activating also raises the window. Otherwise SWP_NOZORDER stays set and the HWND_TOP passed
    // below has no effect.
    if (activate) flags &= ~SWP_NOZORDER;
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, flags);
    return was;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    auto w = Find(hwnd);
    if (!w || !rect) return FALSE;
    *rect = ScreenRectOf(*w);
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    auto w = Find(hwnd);
    if (!w || !rect) return FALSE;
    *rect = {0, 0, w->Client().right - w->Client().left, w->Client().bottom - w->Client().top};
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
    auto w = Find(hwnd);
    if (!w || !point) return FALSE;
    const POINT o = ClientOriginOnScreen(*w);
    *point = {Add(point->x, o.x), Add(point->y, o.y)};
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
    auto w = Find(hwnd);
    if (!w || !point) return FALSE;
    const POINT o = ClientOriginOnScreen(*w);
    *point = {Add(point->x, -int64_t{o.x}), Add(point->y, -int64_t{o.y})};
    return TRUE;
}

// A null handle stands for the screen. With client origins at (100, 50) and (40, 20) the offset is
// (60, 30), returned with x in the low word and y in the high word. A dead handle gives 0 and
// leaves the points alone, but 0 is also the result when the origins coincide.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
    POINT a{0, 0}, b{0, 0};
    if (from) {
        auto w = Find(from);
        if (!w) return 0;
        a = ClientOriginOnScreen(*w);
    }
    if (to) {
        auto w = Find(to);
        if (!w) return 0;
        b = ClientOriginOnScreen(*w);
    }
    const int dx = Add(a.x, -int64_t{b.x}), dy = Add(a.y, -int64_t{b.y});
    for (UINT i = 0; points && i < count; ++i)
        points[i] = {Add(points[i].x, dx), Add(points[i].y, dy)};
    return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

HWND WindowFromPoint(POINT screenPoint) {
    return HitTestScreen(screenPoint).hwnd;
}

// Looks at direct children and asks no window procedure. Hidden and disabled children count unless
// a flag skips them. A point outside the client area gives 0, one on no child gives the parent.
HWND ChildWindowFromPointEx(HWND parent, POINT clientPoint, UINT flags) {
    auto w = Find(parent);
    if (!w) return 0;
    const int cw = w->Client().right - w->Client().left, ch = w->Client().bottom - w->Client().top;
    const POINT p = clientPoint;
    if (!w->IsDesktop() && (p.x < 0 || p.y < 0 || p.x >= cw || p.y >= ch)) return 0;
    for (HWND h : w->Children()) {
        auto c = Find(h);
        if (!c) continue;
        if ((flags & CWP_SKIPINVISIBLE) && !(c->Style() & WS_VISIBLE)) continue;
        if ((flags & CWP_SKIPDISABLED) && (c->Style() & WS_DISABLED)) continue;
        if ((flags & CWP_SKIPTRANSPARENT) && (c->ExStyle() & WS_EX_TRANSPARENT)) continue;
        const RECT& r = c->Rect();
        if (p.x < r.left || p.x >= r.right || p.y < r.top || p.y >= r.bottom) continue;
        if (!RegionHolds(*c, {Add(p.x, -int64_t{r.left}), Add(p.y, -int64_t{r.top})})) continue;
        return h;
    }
    return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT clientPoint) {
    return ChildWindowFromPointEx(parent, clientPoint, CWP_ALL);
}
