// Painting: update areas, WM_PAINT, window and screen DCs on the retained images, and the
// desktop compositor.
#include <algorithm>
#include <cstring>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/platform/gdi/dc.h"
#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/surface.h"
#include "host/platform/user/draw/draw.h"
#include "host/platform/user/window.h"

namespace user {
namespace {

// Windows keep retained images, and painting only marks and clears state on them: invalidation
// grows an update rectangle and sets flags, NeedsPaint reads those, and WM_PAINT is dispatched for
// windows that are due. BeginPaint takes the update area and hands out a DC clipped to it, which
// EndPaint gives back through ReleaseDC. Drawing lands in the window's own image, so windows never
// overwrite each other. ComposeScreen first drains pending paints, then copies the images back to
// front onto a fresh surface.
constexpr int kPaintGuard = 10000;

// A DC handed out on a window's image, and the part of the image it can draw into (window
// coordinates).
struct WindowDC {
    HWND hwnd = 0;
    RECT area{};
};

std::map<HDC, WindowDC>& HandedOut() {
    static std::map<HDC, WindowDC> dcs;
    return dcs;
}

// Inverted rectangles count as empty too, so Intersect can detect rectangles that do not meet.
bool Empty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// Every window that asked for a paint and may not have had it yet: the pump looks among these,
// not through every window, so a form of thousands of controls pays for the few that changed.
// Those that cannot be painted while hidden wait apart, under the window that hides them (the
// nearest of themselves and their ancestors without WS_VISIBLE), until it is shown or hidden, or
// until any window moves to another parent.
struct PaintRequestSets {
    std::unordered_set<HWND> ready;
    std::unordered_map<HWND, std::unordered_set<HWND>> hidden;
    std::vector<HWND> changed;  // visibility flipped since the pump last looked
    bool reparented = false;
    // Counts of windows that joined `ready` and of changes to the window tree (children lists
    // and parents): while neither moves, an order of the requests taken once stays right.
    uint64_t joined = 0;
    uint64_t treeChanges = 0;
    // Many requests in window order, taken in turn from `next` (see NextWindowToPaint).
    struct {
        uint64_t joined = ~uint64_t{0};
        uint64_t treeChanges = ~uint64_t{0};
        std::vector<HWND> order;
        size_t next = 0;
    } ordered;

    void Add(HWND hwnd) {
        if (ready.insert(hwnd).second) ++joined;
    }
};

PaintRequestSets& PaintRequestState() {
    static PaintRequestSets sets;
    return sets;
}

// The window on `w`'s chain whose missing WS_VISIBLE hides it, or 0 when the chain is visible.
// Each window walked keeps the answer for `search`, so that siblings stop at their parent.
HWND HidingWindow(Window& w, uint64_t search) {
    std::vector<Window*> walked;
    HWND hider = 0;
    WindowRef parent;
    for (Window* p = &w; p;) {
        if (p->PaintSearchMark().search == search) {
            hider = p->PaintSearchMark().hider;
            break;
        }
        walked.push_back(p);
        if (!(p->Style() & WS_VISIBLE)) {
            hider = p->Handle();
            break;
        }
        if (p->IsDesktop()) break;
        parent = FindIncludingDying(p->Parent());
        p = parent.get();
    }
    for (Window* p : walked) p->PaintSearchMark() = {search, hider};
    return hider;
}

void AddPaintRequest(HWND hwnd) {
    PaintRequestState().Add(hwnd);
}

// Appends the windows under `w` that are in `wanted`, in AllWindows order.
void CollectInWindowOrder(const Window& w, const std::unordered_set<HWND>& wanted,
                          std::vector<HWND>& out) {
    for (HWND child : w.Children()) {
        if (wanted.count(child)) out.push_back(child);
        auto c = Find(child);
        if (c) CollectInWindowOrder(*c, wanted, out);
    }
}

bool HasPaintRequest(const Window& w) {
    return w.FrameDirty() || w.InternalPaint() || !Empty(w.Update());
}

// The path from the desktop to `hwnd` as positions in each parent's z-order, front first; the
// order of AllWindows is the order of these paths. False when a window on the way is gone or
// is not among its parent's children, or when the walk spent `budget` (a step for each level
// and each sibling passed), which it leaves below zero then.
bool PathFromDesktop(const Window& w, std::vector<size_t>& path, long& budget) {
    path.clear();
    for (const Window* c = &w; !c->IsDesktop();) {
        auto parent = Find(c->Parent());
        if (!parent) return false;
        const auto& siblings = parent->Children();
        auto it = std::find(siblings.begin(), siblings.end(), c->Handle());
        if (it == siblings.end()) return false;
        path.push_back(static_cast<size_t>(it - siblings.begin()));
        budget -= 1 + static_cast<long>(path.back());
        if (budget < 0) return false;
        c = parent.get();
    }
    std::reverse(path.begin(), path.end());
    return true;
}

// A miss gives all zeros instead of an inverted rectangle, so callers can store or clip with the
// result directly.
RECT Intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    return Empty(r) ? RECT{} : r;
}

// Gives the bounding box, which may cover area in neither input: {0,0,10,10} with {20,20,30,30}
// becomes {0,0,30,30}. An empty side is skipped, otherwise its zeros would stretch the box to the
// origin.
RECT Union(const RECT& a, const RECT& b) {
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

RECT ClientBounds(const Window& w) {
    return {0, 0, w.Client().right - w.Client().left, w.Client().bottom - w.Client().top};
}

// A DC on the window's image: the client area (origin at the client's corner, clipped to it and
// to `clipClient`) or the whole window; the window region clips both.
HDC MakeWindowDC(Window& w, bool clientArea, const RECT* clipClient) {
    if (w.IsDesktop()) ResizeImage(w);
    EnsureImage(w);
    const HDC dc = gdi::CreateSurfaceDC(w.Image());
    if (!dc) return 0;
    const POINT origin = clientArea ? POINT{w.Client().left, w.Client().top} : POINT{0, 0};
    gdi::SetDeviceOrigin(dc, origin);
    RECT clip = clientArea ? ClientBounds(w) : RECT{0, 0, w.Width(), w.Height()};
    if (clipClient) clip = Intersect(clip, *clipClient);
    const HRGN region = CreateRectRgn(clip.left, clip.top, clip.right, clip.bottom);
    if (w.Region()) {
        const HRGN shape = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(shape, w.Region(), 0, RGN_COPY);
        OffsetRgn(shape, -origin.x, -origin.y);
        CombineRgn(region, region, shape, RGN_AND);
        DeleteObject(shape);
    }
    gdi::SetSystemClip(dc, region);
    DeleteObject(region);
    OffsetRect(&clip, origin.x, origin.y);
    HandedOut()[dc] = {w.Handle(), clip};
    return dc;
}

// Filter 0 accepts every window, and -1 accepts none because in Win32 it asks for thread messages
// only, and a paint always belongs to a window.
bool Matches(HWND hwnd, HWND filter) {
    if (filter == 0) return true;
    if (filter == static_cast<HWND>(-1)) return false;
    return IsDescendant(filter, hwnd);
}

// ---- The compositor --------------------------------------------------------------------------

// The screen kept between composes, and what must be composed again on it.
struct Compositor {
    std::shared_ptr<gdi::Surface> screen;
    uint32_t background = 0;
    gdi::Region damage;                        // screen coordinates
    bool layout = false;                       // compare every window's area with where it showed
    std::vector<std::pair<HWND, RECT>> drawn;  // window coordinates
    bool drawnWhole = false;                   // too much drawn to list: the whole screen
    uint64_t composedPixels = 0;
};

Compositor& CompositorState() {
    static Compositor compositor;
    return compositor;
}

// Past this many rectangles the damage is kept as their bounding box: a form loaded at once
// touches thousands of spots, and composing the box once costs less than tracking each.
constexpr int kDamageRects = 64;

void AddDamage(const RECT& r) {
    auto& c = CompositorState();
    if (!c.screen) return;
    const RECT onScreen = Intersect(r, {0, 0, c.screen->Width(), c.screen->Height()});
    if (Empty(onScreen)) return;
    c.damage.Union(gdi::Region(onScreen));
    if (pixman_region32_n_rects(c.damage.Get()) > kDamageRects) c.damage.SetRect(c.damage.Box());
}

// Where each window shows now, from the desktop down: a window whose area, image corner or
// stacking changed is damaged where it showed and where it shows. A hidden window forgets
// where it showed, and so do its descendants.
void CompareAreas(Window& w, POINT parentClient, const RECT& clip, bool visible) {
    visible = visible && (w.Style() & WS_VISIBLE);
    if (!visible && Empty(w.Shown()) && !w.Restacked()) return;
    const RECT bounds = ScreenRectFrom(w, parentClient);
    const RECT area = visible ? Intersect(bounds, clip) : RECT{};
    const POINT origin{bounds.left, bounds.top};
    const bool moved =
        !EqualRect(&area, &w.Shown()) ||
        (!Empty(area) && (origin.x != w.ShownOrigin().x || origin.y != w.ShownOrigin().y));
    if (moved || w.Restacked()) {
        AddDamage(w.Shown());
        AddDamage(area);
    }
    w.SetShown(area, origin);
    w.SetRestacked(false);
    const POINT c = ClientOriginFrom(w, origin);
    const RECT client{c.x, c.y, c.x + (w.Client().right - w.Client().left),
                      c.y + (w.Client().bottom - w.Client().top)};
    const RECT childClip = Intersect(area, client);
    for (HWND h : w.Children()) {
        if (auto child = Find(h)) CompareAreas(*child, c, childClip, visible);
    }
}

// `rect` of `w`'s image, where it shows on the screen.
void DamageDrawn(HWND hwnd, RECT rect) {
    auto w = Find(hwnd);
    if (!w || w->IsDesktop()) return;
    OffsetRect(&rect, w->ShownOrigin().x, w->ShownOrigin().y);
    AddDamage(Intersect(rect, w->Shown()));
}

using Rects = std::vector<RECT>;

Rects IntersectAll(const Rects& clip, const RECT& r) {
    Rects out;
    for (const RECT& c : clip) {
        const RECT i = Intersect(c, r);
        if (!Empty(i)) out.push_back(i);
    }
    return out;
}

// Pairs every clip rectangle with every shape rectangle and keeps the overlaps, so an irregular
// window is handled as a list of plain rectangles.
Rects IntersectAll(const Rects& clip, const Rects& shape) {
    Rects out;
    for (const RECT& s : shape) {
        for (const RECT& r : IntersectAll(clip, s)) out.push_back(r);
    }
    return out;
}

// Copies pixels without blending. `r` and `origin` are in screen coordinates, and both surfaces
// bound the copy: with origin.x = -20 the span starts at screen x 0 and reads image column 20.
void Blit(gdi::Surface& screen, const gdi::Surface& image, POINT origin, const RECT& r) {
    for (int y = r.top; y < r.bottom; ++y) {
        const int iy = y - origin.y;
        if (iy < 0 || iy >= image.Height() || y < 0 || y >= screen.Height()) continue;
        const uint32_t* src = image.Row(iy);
        uint32_t* dst = screen.Row(y);
        const int x0 = std::max({r.left, 0, origin.x});
        const int x1 = std::min({r.right, screen.Width(), origin.x + image.Width()});
        for (int x = x0; x < x1; ++x) dst[x] = src[x - origin.x];
    }
}

RECT BoxOf(const Rects& rects) {
    RECT box{};
    for (const RECT& r : rects) box = Union(box, r);
    return box;
}

// Composes `w` and its children inside `clip` (screen rectangles inside `box`), back to front;
// `w`'s parent's client area starts at `parentClient`.
void ComposeWindow(gdi::Surface& screen, Window& w, POINT parentClient, const Rects& clip,
                   const RECT& box) {
    const RECT bounds = ScreenRectFrom(w, parentClient);
    // Most of a form's many children lie outside a small damage.
    if (Empty(Intersect(bounds, box))) return;
    Rects area = IntersectAll(clip, bounds);
    if (w.Region()) {
        Rects shape = gdi::RegionRects(w.Region());
        for (RECT& r : shape) OffsetRect(&r, bounds.left, bounds.top);
        area = IntersectAll(area, shape);
    }
    if (area.empty()) return;
    const gdi::Surface& image = EnsureImage(w);
    for (const RECT& r : area) Blit(screen, image, {bounds.left, bounds.top}, r);
    const POINT c = ClientOriginFrom(w, {bounds.left, bounds.top});
    const RECT client{c.x, c.y, c.x + (w.Client().right - w.Client().left),
                      c.y + (w.Client().bottom - w.Client().top)};
    const Rects childClip = IntersectAll(area, client);
    if (childClip.empty()) return;
    const RECT childBox = BoxOf(childClip);
    for (auto it = w.Children().rbegin(); it != w.Children().rend(); ++it) {
        auto child = Find(*it);
        if (child && (child->Style() & WS_VISIBLE)) {
            ComposeWindow(screen, *child, c, childClip, childBox);
        }
    }
}

// A copy of `screen` to compose on, when someone still holds the one handed out.
std::shared_ptr<gdi::Surface> CopyOf(const gdi::Surface& screen) {
    auto copy = std::make_shared<gdi::Surface>(screen.Width(), screen.Height());
    for (int y = 0; y < screen.Height(); ++y) {
        std::memcpy(copy->Row(y), screen.Row(y), static_cast<size_t>(screen.Width()) * 4);
    }
    return copy;
}

}  // namespace

void Window::SetStyle(DWORD style) {
    if ((style ^ m_style) & WS_VISIBLE) {
        PaintRequestState().changed.push_back(m_handle);
        DamageLayout();
    }
    m_style = style;
}

void Window::SetParent(HWND parent) {
    // A new window's first parent hides nothing that waits.
    if (m_parent && parent != m_parent) PaintRequestState().reparented = true;
    if (parent != m_parent) {
        DamageLayout();
        NoteWindowTreeChanged();
    }
    m_parent = parent;
}

void Window::SetRect(const RECT& rect) {
    if (EqualRect(&rect, &m_rect)) return;
    m_rect = rect;
    if (m_isDesktop) DamageScreen();
    DamageLayout();
}

void Window::SetClient(const RECT& client) {
    if (EqualRect(&client, &m_client)) return;
    m_client = client;
    DamageLayout();
}

void Window::SetRegion(HRGN region) {
    m_region = region;
    DamageWindow(*this);
}

void Window::SetImage(std::shared_ptr<gdi::Surface> image) {
    // A window without an image has not been composed yet: its first image changes nothing.
    if (m_image && image != m_image) DamageWindow(*this);
    m_image = std::move(image);
}

void Window::ClearChildren() {
    for (HWND h : m_children) {
        if (auto c = FindIncludingDying(h)) DamageRemoved(*c);
    }
    m_children.clear();
    NoteWindowTreeChanged();
    if (m_isDesktop) DamageScreen();
}

void Window::SetChildOrder(std::vector<HWND> order) {
    // Only the windows that changed places among their siblings show differently. Past the
    // common ends, the usual change is one window taken from one end of the rest to the other
    // (brought to the top, sent to the bottom): that window alone. Otherwise all of the rest.
    const auto& old = m_children;
    if (order.size() == old.size()) {
        size_t first = 0, last = old.size();
        while (first < last && old[first] == order[first]) ++first;
        while (last > first && old[last - 1] == order[last - 1]) --last;
        auto damage = [](HWND h) {
            if (auto c = FindIncludingDying(h)) DamageWindow(*c);
        };
        if (last - first >= 2 && order[first] == old[last - 1] &&
            std::equal(old.begin() + first, old.begin() + last - 1, order.begin() + first + 1)) {
            damage(old[last - 1]);
        } else if (last - first >= 2 && order[last - 1] == old[first] &&
                   std::equal(old.begin() + first + 1, old.begin() + last, order.begin() + first)) {
            damage(old[first]);
        } else {
            for (size_t i = first; i < last; ++i) damage(old[i]);
        }
    } else {
        for (HWND h : old) {
            if (auto c = FindIncludingDying(h)) DamageWindow(*c);
        }
        DamageLayout();
    }
    m_children = std::move(order);
    NoteWindowTreeChanged();
}

void Window::MarkDestroyed() {
    m_destroyed = true;
    DamageRemoved(*this);
}

void DamageLayout() {
    CompositorState().layout = true;
}

void DamageWindow(Window& w) {
    w.SetRestacked(true);
    DamageLayout();
}

void DamageRemoved(Window& w) {
    AddDamage(w.Shown());
    w.SetShown({}, {});
    DamageWindow(w);
}

void DamageImage(const Window& w, const RECT& rect) {
    auto& c = CompositorState();
    if (!c.screen || w.IsDesktop() || Empty(rect)) return;
    // Thousands of drawings before the next compose (a script that never looks) are the whole
    // screen's worth.
    constexpr size_t kDrawnEntries = 4096;
    if (c.drawn.size() >= kDrawnEntries) {
        c.drawn.clear();
        c.drawnWhole = true;
    }
    if (c.drawnWhole) return;
    // A window drawn again and again in one place (a paint, then its frame) keeps one entry.
    if (!c.drawn.empty() && c.drawn.back().first == w.Handle()) {
        RECT& last = c.drawn.back().second;
        const RECT both = Union(last, rect);
        if (EqualRect(&both, &last)) return;
        if (EqualRect(&both, &rect)) {
            last = rect;
            return;
        }
    }
    c.drawn.emplace_back(w.Handle(), rect);
}

void DamageScreen() {
    auto& c = CompositorState();
    if (!c.screen) return;
    c.damage.SetRect({0, 0, c.screen->Width(), c.screen->Height()});
    DamageLayout();
}

void Window::AddUpdate(const RECT& update, bool erase) {
    m_update = Union(m_update, update);
    m_erase = m_erase || erase;
    ++m_invalidations;
    AddPaintRequest(m_handle);
}

void Window::InvalidateAll(const RECT& all, bool erase, bool frame) {
    if (!Empty(all)) {
        m_update = all;
        m_erase = m_erase || erase;
    }
    m_frameDirty = m_frameDirty || frame;
    ++m_invalidations;
    AddPaintRequest(m_handle);
}

void Window::MarkFrameDirty() {
    m_frameDirty = true;
    ++m_invalidations;
    AddPaintRequest(m_handle);
}

void Window::RequestInternalPaint() {
    m_internalPaint = true;
    ++m_invalidations;
    AddPaintRequest(m_handle);
}

void Window::ValidateClient() {
    m_update = {};
    m_erase = false;
    m_internalPaint = false;
}

void InvalidateClientRect(Window& w, const RECT& rect, bool erase) {
    const RECT r = Intersect(rect, ClientBounds(w));
    if (Empty(r)) return;
    w.AddUpdate(r, erase);
}

void InvalidateWhole(Window& w, bool erase, bool frame) {
    w.InvalidateAll(ClientBounds(w), erase, frame);
}

bool NeedsPaint(const Window& w) {
    if (w.IsDesktop() || w.Destroyed()) return false;
    // The chain walks up every parent: asked last, of the few windows with something to paint.
    return (w.FrameDirty() || w.InternalPaint() || !Empty(w.Update())) && IsVisibleChain(w);
}

HWND NextWindowToPaint(HWND filter) {
    // The first in AllWindows order among the requests that can be painted now; requests that
    // were met (or whose window went) leave the set, hidden ones wait until shown.
    auto& sets = PaintRequestState();
    auto& requests = sets.ready;
    auto release = [&](const std::unordered_set<HWND>& waiting) {
        for (HWND h : waiting) sets.Add(h);
    };
    if (sets.reparented) {
        for (auto& [hider, waiting] : sets.hidden) release(waiting);
        sets.hidden.clear();
    } else {
        for (HWND h : sets.changed) {
            auto it = sets.hidden.find(h);
            if (it == sets.hidden.end()) continue;
            release(it->second);
            sets.hidden.erase(it);
        }
    }
    sets.changed.clear();
    sets.reparented = false;
    // A request is sorted out before it is chosen: one that was met (or whose window went)
    // leaves the set, a hidden one waits under the window that hides it. The chain to the
    // desktop is walked once per search for windows that share it.
    static uint64_t searches = 0;
    ++searches;
    auto stays = [&](HWND h) {
        auto w = Find(h);
        if (!w || w->IsDesktop() || !HasPaintRequest(*w)) {
            requests.erase(h);
            return false;
        }
        if (const HWND hider = HidingWindow(*w, searches)) {
            sets.hidden[hider].insert(h);
            requests.erase(h);
            return false;
        }
        return true;
    };
    // Of those that stay, one being painted or outside `filter` waits.
    auto candidate = [&](HWND h) {
        auto w = Find(h);
        return w && !w->Painting() && Matches(h, filter);
    };
    // Many requests are put in window order by one walk of the tree and taken in turn: the
    // order stays right while no window joins them (those that leave are passed over) and the
    // tree keeps its shape, so painting thousands at once walks the tree once, not once each.
    auto& ordered = sets.ordered;
    auto firstInOrder = [&]() -> HWND {
        while (ordered.next < ordered.order.size() && !requests.count(ordered.order[ordered.next]))
            ++ordered.next;
        for (size_t i = ordered.next; i < ordered.order.size(); ++i) {
            const HWND h = ordered.order[i];
            if (requests.count(h) && stays(h) && candidate(h)) return h;
        }
        return 0;
    };
    if (ordered.joined == sets.joined && ordered.treeChanges == sets.treeChanges)
        return firstInOrder();

    const std::vector<HWND> all(requests.begin(), requests.end());
    for (HWND h : all) stays(h);
    // Ordering a few requests costs a walk to the desktop for each; when those walks would
    // cost more than a pass or two over every window (a whole deep nest loaded at once, or
    // thousands of requests), the order of the whole tree is taken instead.
    long budget = 2 * static_cast<long>(WindowCount()) + 64;
    HWND best = 0;
    std::vector<size_t> bestPath, path;
    for (HWND h : requests) {
        if (!candidate(h)) continue;
        if (!PathFromDesktop(*Find(h), path, budget)) {
            if (budget < 0) break;
            continue;
        }
        if (!best || path < bestPath) {
            best = h;
            bestPath.swap(path);
        }
    }
    if (budget >= 0) return best;
    ordered.order.clear();
    CollectInWindowOrder(Desktop(), requests, ordered.order);
    ordered.next = 0;
    ordered.joined = sets.joined;
    ordered.treeChanges = sets.treeChanges;
    return firstInOrder();
}

void NoteWindowTreeChanged() {
    ++PaintRequestState().treeChanges;
}

void PaintFrameNow(Window& w) {
    w.ClearFrameDirty();
    const bool hasFrame = w.Client().left > 0 || w.Client().top > 0 ||
                          w.Client().right < w.Width() || w.Client().bottom < w.Height();
    if (hasFrame) Send(w.Handle(), WM_NCPAINT, 1, 0);
}

void ResetPaintState() {
    for (const auto& [dc, window] : HandedOut()) DeleteDC(dc);
    HandedOut().clear();
    CompositorState() = Compositor{};
    PaintRequestState() = {};
}

std::shared_ptr<const gdi::Surface> WindowImage(HWND hwnd) {
    auto w = Find(hwnd);
    if (!w) return nullptr;
    if (w->IsDesktop()) ResizeImage(*w);
    EnsureImage(*w);
    return w->Image();
}

void SetScreenSize(int width, int height) {
    width = std::clamp(width, 1, 16384);
    height = std::clamp(height, 1, 16384);
    gdi::SetScreenSize(width, height);
    draw::SetSystemMetric(SM_CXSCREEN, width);
    draw::SetSystemMetric(SM_CYSCREEN, height);
    Window& desktop = Desktop();
    desktop.SetRect({0, 0, width, height});
    desktop.SetClient({0, 0, width, height});
    ResizeImage(desktop);
}

SIZE ScreenSize() {
    return gdi::ScreenSize();
}

std::shared_ptr<gdi::Surface> ComposeScreen() {
    for (int i = 0; i < kPaintGuard; ++i) {
        const HWND h = NextWindowToPaint(0);
        if (!h) break;
        MSG msg;
        msg.hwnd = h;
        msg.message = WM_PAINT;
        DispatchMessageA(&msg);
    }
    auto& c = CompositorState();
    const SIZE size = ScreenSize();
    const RECT all{0, 0, size.cx, size.cy};
    const uint32_t background = gdi::PixelFromColorRef(GetSysColor(COLOR_BACKGROUND));
    if (!c.screen || c.screen->Width() != size.cx || c.screen->Height() != size.cy) {
        c.screen = std::make_shared<gdi::Surface>(size.cx, size.cy, background);
        c.background = background;
        c.damage.SetRect(all);
        c.layout = true;
    } else if (background != c.background) {
        c.background = background;
        DamageScreen();
    }
    if (c.layout) {
        c.layout = false;
        for (HWND h : Desktop().Children()) {
            if (auto w = Find(h)) CompareAreas(*w, {0, 0}, all, true);
        }
    }
    // A DC still out may have drawn since the last compose.
    for (const auto& [dc, window] : HandedOut()) DamageDrawn(window.hwnd, window.area);
    for (const auto& [hwnd, rect] : c.drawn) DamageDrawn(hwnd, rect);
    c.drawn.clear();
    if (c.drawnWhole) c.damage.SetRect(all);
    c.drawnWhole = false;
    const Rects damage = c.damage.Rects();
    c.damage.SetRect({});
    c.composedPixels = 0;
    if (damage.empty()) return c.screen;
    // A screen handed out earlier stays as it was.
    if (c.screen.use_count() > 1) c.screen = CopyOf(*c.screen);
    for (const RECT& r : damage) {
        c.composedPixels += static_cast<uint64_t>(r.right - r.left) * (r.bottom - r.top);
        for (int y = r.top; y < r.bottom; ++y) {
            std::fill(c.screen->Row(y) + r.left, c.screen->Row(y) + r.right, background);
        }
    }
    const RECT box = BoxOf(damage);
    const auto& tops = Desktop().Children();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        auto w = Find(*it);
        if (w && (w->Style() & WS_VISIBLE)) ComposeWindow(*c.screen, *w, {0, 0}, damage, box);
    }
    return c.screen;
}

uint64_t ComposedPixels() {
    return CompositorState().composedPixels;
}

}  // namespace user

using namespace user;

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    if (hwnd == 0) {
        for (HWND h : AllWindows()) {
            // Looks each handle up again and skips any that no longer resolves. With no window
            // given, frames are marked as well.
            if (auto w = Find(h)) InvalidateWhole(*w, erase != FALSE, true);
        }
        return TRUE;
    }
    auto w = Find(hwnd);
    if (!w) return FALSE;
    if (rect) {
        InvalidateClientRect(*w, *rect, erase != FALSE);
    } else {
        InvalidateWhole(*w, erase != FALSE, false);
    }
    return TRUE;
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
    if (!region) return InvalidateRect(hwnd, nullptr, erase);
    RECT box;
    if (GetRgnBox(region, &box) == ERROR) return FALSE;
    // Only the bounding box is recorded, so an L-shaped region also invalidates its missing
    // corner.
    return InvalidateRect(hwnd, &box, erase);
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    auto w = Find(hwnd);
    if (!w) return FALSE;
    if (!rect) {
        w->ValidateClient();
        return TRUE;
    }
    RECT u = w->Update();
    const RECT r = *rect;
    const bool coversX = r.left <= u.left && r.right >= u.right;
    const bool coversY = r.top <= u.top && r.bottom >= u.bottom;
    // The update area stays one rectangle: only cuts that leave a rectangle are taken.
    if (coversX && coversY) {
        u = {};
    } else if (coversX && r.top <= u.top && r.bottom > u.top) {
        u.top = r.bottom;
    } else if (coversX && r.bottom >= u.bottom && r.top < u.bottom) {
        u.bottom = r.top;
    } else if (coversY && r.left <= u.left && r.right > u.left) {
        u.left = r.right;
    } else if (coversY && r.right >= u.right && r.left < u.right) {
        u.right = r.left;
    }
    if (Empty(u)) {
        u = {};
        w->ClearErase();
    }
    w->SetUpdate(u);
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL) {
    auto w = Find(hwnd);
    if (!w) return FALSE;
    if (rect) *rect = w->Update();
    return Empty(w->Update()) ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
    auto w = Find(hwnd);
    if (!w) return FALSE;
    // Nothing pending still counts as success. Otherwise WM_PAINT is dispatched directly and has
    // been handled by the time this returns.
    if (!NeedsPaint(*w)) return TRUE;
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = WM_PAINT;
    DispatchMessageA(&msg);
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
    if (hwnd == 0) hwnd = DesktopHandle();
    auto w = Find(hwnd);
    if (!w) return FALSE;
    RECT area = ClientBounds(*w);
    if (rect) {
        area = *rect;
    } else if (region) {
        GetRgnBox(region, &area);
    }
    if (flags & RDW_INVALIDATE) {
        InvalidateClientRect(*w, area, (flags & RDW_ERASE) != 0);
        if (flags & RDW_FRAME) w->MarkFrameDirty();
    }
    if (flags & RDW_INTERNALPAINT) w->RequestInternalPaint();
    if (flags & RDW_VALIDATE) {
        ValidateRect(hwnd, rect || region ? &area : nullptr);
        if (flags & RDW_NOFRAME) w->ClearFrameDirty();
        if (flags & RDW_NOINTERNALPAINT) w->ClearInternalPaint();
    }
    if ((flags & RDW_ALLCHILDREN) && !(flags & RDW_NOCHILDREN)) {
        for (HWND child : std::vector<HWND>(w->Children())) {
            RedrawWindow(child, nullptr, 0, flags & ~RDW_UPDATENOW & ~RDW_ERASENOW);
        }
    }
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
        std::vector<HWND> order{hwnd};
        if (flags & RDW_ALLCHILDREN) {
            for (HWND h : AllWindows()) {
                if (h != hwnd && IsDescendant(hwnd, h)) order.push_back(h);
            }
        }
        for (HWND h : order) UpdateWindow(h);
    }
    return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
    auto w = Find(hwnd);
    if (!w || !paint) return 0;
    if (w->FrameDirty()) PaintFrameNow(*w);
    if (!Find(hwnd)) return 0;
    const RECT update = w->Update();
    const bool erase = w->NeedsErase();
    w->ValidateClient();
    const HDC dc = MakeWindowDC(*w, true, &update);
    *paint = PAINTSTRUCT{};
    paint->hdc = dc;
    paint->rcPaint = update;
    paint->fErase = FALSE;
    if (erase && dc) paint->fErase = Send(hwnd, WM_ERASEBKGND, dc, 0) ? FALSE : TRUE;
    return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
    if (!paint) return FALSE;
    ReleaseDC(hwnd, paint->hdc);
    return TRUE;
}

HDC GetDC(HWND hwnd) {
    auto w = Find(hwnd ? hwnd : DesktopHandle());
    if (!w) return 0;
    return MakeWindowDC(*w, true, nullptr);
}

HDC GetWindowDC(HWND hwnd) {
    auto w = Find(hwnd ? hwnd : DesktopHandle());
    if (!w) return 0;
    return MakeWindowDC(*w, false, nullptr);
}

int ReleaseDC(HWND, HDC dc) {
    auto& dcs = HandedOut();
    auto it = dcs.find(dc);
    if (it == dcs.end()) return 0;
    if (auto w = Find(it->second.hwnd)) DamageImage(*w, it->second.area);
    dcs.erase(it);
    DeleteDC(dc);
    return 1;
}
