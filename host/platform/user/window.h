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

struct Window {
    HWND handle = 0;
    std::shared_ptr<WindowClass> windowClass;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = 0;  // the desktop for a top-level window
    HWND owner = 0;
    std::vector<HWND> children;  // z-order, front first
    RECT rect;                   // in the parent's client coordinates (screen for top-level)
    RECT client;                 // relative to the window's top-left corner
    WNDPROC proc = 0;
    LONG id = 0;
    LONG userData = 0;
    HINSTANCE instance = 0;
    std::string text;
    std::map<std::string, HANDLE, NoCaseLess> props;
    std::vector<uint8_t> extra;
    HRGN region = 0;      // window coordinates, owned
    DWORD processId = 0;  // 0: this process (another only through SetWindowProcessId)

    // Painting.
    std::shared_ptr<gdi::Surface> image;
    RECT update;  // client coordinates; empty = valid
    bool erase = false;
    bool frameDirty = false;
    bool internalPaint = false;
    uint64_t invalidations = 0;
    bool activeCaption = false;
    bool painting = false;  // inside its WM_PAINT: a nested pump does not paint it again

    bool destroying = false;
    bool destroyed = false;
    bool isDesktop = false;

    int Width() const { return rect.right - rect.left; }
    int Height() const { return rect.bottom - rect.top; }
    bool IsTopLevel() const;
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
Window& Desktop();
HWND DesktopHandle();

// Geometry.
POINT ClientOriginOnScreen(const Window& w);
POINT WindowOriginOnScreen(const Window& w);
RECT ScreenRectOf(const Window& w);
bool IsVisibleChain(const Window& w);
bool IsEnabledChain(const Window& w);
bool RegionHolds(const Window& w, POINT windowPoint);
RECT FrameInsets(DWORD style, DWORD exStyle);
bool HasCaption(DWORD style);
void ResizeImage(Window& w);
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
