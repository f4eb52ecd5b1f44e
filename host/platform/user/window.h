// The window manager's core state, shared by its own files only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/platform/user/user.h"

namespace user {

struct WindowClass {
    std::string name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = 0;
    int classExtra = 0;
    int windowExtra = 0;
    HINSTANCE instance = 0;
    HICON icon = 0;
    HCURSOR cursor = 0;
    HBRUSH background = 0;
};

// Case-insensitive keys for class and property names.
struct NoCaseLess {
    bool operator()(std::string_view a, std::string_view b) const;
    static bool Equal(std::string_view a, std::string_view b);
    using is_transparent = void;
};

// One window of the manager. The fields are its own: geometry, z-order, paint state and
// lifetime change only through these operations, so the compositor and the message pump can
// rely on them (a child list that holds only the window's children, an invalidation counted
// for every change of the paint state that asks for a paint).
class Window {
  public:
    Window(HWND handle, std::shared_ptr<WindowClass> windowClass, DWORD style, DWORD exStyle,
           HINSTANCE instance);
    // The desktop: the screen-sized root of every top-level window.
    static std::shared_ptr<Window> NewDesktop(HWND handle, std::shared_ptr<WindowClass> cls,
                                              SIZE screen);

    HWND Handle() const { return m_handle; }
    const std::shared_ptr<WindowClass>& Class() const { return m_class; }
    bool IsDesktop() const { return m_isDesktop; }
    bool IsTopLevel() const;

    DWORD Style() const { return m_style; }
    DWORD ExStyle() const { return m_exStyle; }
    void SetStyle(DWORD style);
    void SetExStyle(DWORD exStyle) { m_exStyle = exStyle; }
    void SetStyleBits(DWORD bits, bool on) { SetStyle(on ? m_style | bits : m_style & ~bits); }
    void SetExStyleBits(DWORD bits, bool on) {
        m_exStyle = on ? m_exStyle | bits : m_exStyle & ~bits;
    }

    // Relations. The desktop is the parent of a top-level window.
    HWND Parent() const { return m_parent; }
    HWND Owner() const { return m_owner; }
    void SetParent(HWND parent);
    void SetOwner(HWND owner) { m_owner = owner; }
    // The children in z-order, front first.
    const std::vector<HWND>& Children() const { return m_children; }
    void InsertChild(size_t position, HWND child);
    void RemoveChild(HWND child);
    void ClearChildren();
    // The same children in another z-order.
    void SetChildOrder(std::vector<HWND> order);

    // In the parent's client coordinates (screen for a top-level window).
    const RECT& Rect() const { return m_rect; }
    // Relative to the window's top-left corner.
    const RECT& Client() const { return m_client; }
    void SetRect(const RECT& rect);
    void SetClient(const RECT& client);
    int Width() const { return m_rect.right - m_rect.left; }
    int Height() const { return m_rect.bottom - m_rect.top; }
    // Window coordinates; the window owns it.
    HRGN Region() const { return m_region; }
    void SetRegion(HRGN region);

    WNDPROC Proc() const { return m_proc; }
    void SetProc(WNDPROC proc) { m_proc = proc; }
    LONG Id() const { return m_id; }
    void SetId(LONG id) { m_id = id; }
    LONG UserData() const { return m_userData; }
    void SetUserData(LONG data) { m_userData = data; }
    HINSTANCE Instance() const { return m_instance; }
    void SetInstance(HINSTANCE instance) { m_instance = instance; }
    const std::string& Text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    // Window properties (SetPropA) and the class's extra bytes (SetWindowLongA).
    std::map<std::string, HANDLE, NoCaseLess>& Props() { return m_props; }
    std::vector<uint8_t>& Extra() { return m_extra; }
    // 0: this process (another only through SetWindowProcessId).
    DWORD ProcessId() const { return m_processId; }
    void SetProcessId(DWORD processId) { m_processId = processId; }

    // Painting.
    const std::shared_ptr<gdi::Surface>& Image() const { return m_image; }
    void SetImage(std::shared_ptr<gdi::Surface> image);
    // Client coordinates; empty = valid.
    const RECT& Update() const { return m_update; }
    bool NeedsErase() const { return m_erase; }
    bool FrameDirty() const { return m_frameDirty; }
    bool InternalPaint() const { return m_internalPaint; }
    // Counts every request for a paint, so the pump can tell whether a WM_PAINT asked again.
    uint64_t Invalidations() const { return m_invalidations; }
    // Adds `update` (client coordinates, inside the client area) to the area to paint.
    void AddUpdate(const RECT& update, bool erase);
    // The whole client area `all` (and the frame) to paint.
    void InvalidateAll(const RECT& all, bool erase, bool frame);
    // A validation that leaves part of the area (never a request for more).
    void SetUpdate(const RECT& update) { m_update = update; }
    void MarkFrameDirty();
    void ClearFrameDirty() { m_frameDirty = false; }
    void RequestInternalPaint();
    void ClearInternalPaint() { m_internalPaint = false; }
    void ClearErase() { m_erase = false; }
    // The client area is valid again (BeginPaint, ValidateRect, a WM_PAINT that painted).
    void ValidateClient();
    bool ActiveCaption() const { return m_activeCaption; }
    void SetActiveCaption(bool active) { m_activeCaption = active; }
    // Inside its WM_PAINT: a nested pump does not paint it again.
    bool Painting() const { return m_painting; }
    void SetPainting(bool painting) { m_painting = painting; }
    // What one search for a window to paint found of this window's chain to the desktop (the
    // window whose missing WS_VISIBLE hides it, or 0), so that windows sharing the chain walk
    // it once per search.
    struct ChainMark {
        uint64_t search = 0;
        HWND hider = 0;
    };
    ChainMark& PaintSearchMark() { return m_paintSearchMark; }

    // Composing. Where the window (its descendants inside) showed on the screen when it was
    // last composed, and where its image's corner was then; empty when it did not show.
    const RECT& Shown() const { return m_shown; }
    POINT ShownOrigin() const { return m_shownOrigin; }
    void SetShown(const RECT& area, POINT origin) {
        m_shown = area;
        m_shownOrigin = origin;
    }
    // Its stacking or shape changed: it is composed again wherever it shows.
    bool Restacked() const { return m_restacked; }
    void SetRestacked(bool restacked) { m_restacked = restacked; }

    // Lifetime.
    bool Destroying() const { return m_destroying; }
    bool Destroyed() const { return m_destroyed; }
    void BeginDestroying() { m_destroying = true; }
    void MarkDestroyed();

  private:
    HWND m_handle = 0;
    std::shared_ptr<WindowClass> m_class;
    DWORD m_style = 0;
    DWORD m_exStyle = 0;
    HWND m_parent = 0;
    HWND m_owner = 0;
    std::vector<HWND> m_children;
    RECT m_rect{};
    RECT m_client{};
    WNDPROC m_proc = 0;
    LONG m_id = 0;
    LONG m_userData = 0;
    HINSTANCE m_instance = 0;
    std::string m_text;
    std::map<std::string, HANDLE, NoCaseLess> m_props;
    std::vector<uint8_t> m_extra;
    HRGN m_region = 0;
    DWORD m_processId = 0;

    std::shared_ptr<gdi::Surface> m_image;
    RECT m_update{};
    bool m_erase = false;
    bool m_frameDirty = false;
    bool m_internalPaint = false;
    uint64_t m_invalidations = 0;
    bool m_activeCaption = false;
    bool m_painting = false;
    ChainMark m_paintSearchMark;
    RECT m_shown{};
    POINT m_shownOrigin{};
    bool m_restacked = false;

    bool m_destroying = false;
    bool m_destroyed = false;
    bool m_isDesktop = false;
};

using WindowRef = std::shared_ptr<Window>;

// True (after saying so on standard error, with the last error ERROR_INVALID_THREAD_ID) when
// called on a worker thread: `function` must then fail without touching any state.
bool RefusedOffUiThread(const char* function);

// The window of `hwnd`, nullptr when there is none (or it is already destroyed), and on a
// worker thread, where no window may be used.
WindowRef Find(HWND hwnd);
// Also finds a window between its WM_NCDESTROY and its removal (destroy listeners run then).
WindowRef FindIncludingDying(HWND hwnd);
size_t WindowCount();  // the desktop and every window not yet removed
// A children list or a parent changed (the paint search keeps an order of windows meanwhile).
void NoteWindowTreeChanged();
Window& Desktop();
HWND DesktopHandle();

// Geometry.
POINT ClientOriginOnScreen(const Window& w);
POINT WindowOriginOnScreen(const Window& w);
RECT ScreenRectOf(const Window& w);
// The same, step by step from the desktop down: `w`'s rectangle when its parent's client area
// starts at `parentClient` on the screen, and its client area's corner when `w` starts at
// `windowOrigin`.
RECT ScreenRectFrom(const Window& w, POINT parentClient);
POINT ClientOriginFrom(const Window& w, POINT windowOrigin);
bool IsVisibleChain(const Window& w);
bool IsEnabledChain(const Window& w);
bool RegionHolds(const Window& w, POINT windowPoint);
RECT FrameInsets(DWORD style, DWORD exStyle);
bool HasCaption(DWORD style);
// Follows the window's size; a hidden window without an image stays without one.
void ResizeImage(Window& w);
// The image, made at the window's size if the window has none yet.
gdi::Surface& EnsureImage(Window& w);
// Asks the window (WM_NCCALCSIZE) for its client rectangle at its current rectangle.
void RecalculateClient(Window& w);
LRESULT DefaultTextMessage(Window& w, UINT msg, WPARAM wparam, LPARAM lparam);
void DestroyAllWindows();
// The window or top-level window that owns `w` as its root.
HWND TopLevelOf(HWND hwnd);
bool IsDescendant(HWND ancestor, HWND hwnd);  // true also for hwnd == ancestor
bool IsTooltipWindow(const Window& w);

// Hit testing in screen coordinates: the window that gets mouse input there (skipping hidden,
// disabled and tooltip windows, honouring regions and WM_NCHITTEST's HTTRANSPARENT), and its hit
// code. 0 when nothing is there.
struct Hit {
    HWND hwnd = 0;
    LRESULT code = HTNOWHERE;
};
Hit HitTestScreen(POINT screen);
HWND GeometricWindowFromPoint(POINT screen, const std::vector<HWND>& excluded);

// Messages.
// True while a window procedure runs (a message is being handled).
bool InWindowProcedure();
LRESULT Send(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
void PostInput(const MSG& msg);
void PostInternal(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
// Posts ahead of everything else (the characters TranslateMessage makes).
void PostFront(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
void DropMessagesFor(HWND hwnd);
bool IsNativeProc(WNDPROC proc);

// A block in the 32-bit space holding a copy of `value`, freed when the holder goes.
class ScopedBlock {
  public:
    ScopedBlock(const void* data, uint32_t size);
    explicit ScopedBlock(std::string_view text);  // NUL-terminated copy
    ~ScopedBlock();
    ScopedBlock(const ScopedBlock&) = delete;
    ScopedBlock& operator=(const ScopedBlock&) = delete;
    ADDR32 Address() const { return m_address; }

  private:
    ADDR32 m_address = 0;
};

// Window lifetime hooks inside the manager.
// Capture, focus, activation, hover tracking and click memory leave `hwnd` and its descendants.
void ForgetInputStateOf(HWND hwnd);
void KillTimersOf(HWND hwnd);
void ResetInputState();
void ResetTimers();
void ResetQueue();
void ResetPaintState();
void ActivateTopLevel(HWND hwnd, WORD how);

// Damage: what the next ComposeScreen composes again. A window's place, size, visibility,
// parent or children changed (every window's area is compared with where it showed); a window
// is composed again wherever it showed and shows (z-order, shape); a window left its parent's
// children (where it showed); `rect` of a window's image (window coordinates) was drawn into.
void DamageLayout();
void DamageWindow(Window& w);
void DamageRemoved(Window& w);
void DamageImage(const Window& w, const RECT& rect);
void DamageScreen();

// Painting.
void InvalidateWhole(Window& w, bool erase, bool frame);
void InvalidateClientRect(Window& w, const RECT& rect, bool erase);
bool NeedsPaint(const Window& w);
void PaintFrameNow(Window& w);
void DrawNonClient(Window& w);
HWND NextWindowToPaint(HWND filter);
LRESULT ComputeNonClientHit(const Window& w, POINT screen);
HBRUSH ClassBrushFor(const Window& w);

// Timers and scheduled events: the next time something falls due (UINT64_MAX = never).
uint64_t NextScheduledTime();
uint64_t NextHoverTime();
void FireDueHover();
bool TakeDueTimer(HWND filter, UINT min, UINT max, bool remove, MSG* out);

// Registers the user32 and comctl32 exports once.
void EnsureExports();

}  // namespace user
