// What the window manager publishes to the rest of the process: its exports for GetProcAddress,
// the system colour broadcast and the reset used between tests.
#include "host/platform/gdi/gdi.h"
#include "host/platform/kernel/modules.h"
#include "host/platform/user/draw/draw.h"
#include "host/platform/user/window.h"

namespace user {
namespace {

// F is deduced as the function's own type, so any signature fits, but an overloaded name would not
// compile here. The cast to void* drops the signature: whoever looks the export up must cast it
// back to exactly the same type and calling convention.
template <class F>
void Export(const char* module, const char* name, F* function) {
    kernel::RegisterExport(module, name, reinterpret_cast<void*>(function));
}

// Runs as the hook of SetSysColors, after the scheme and the brushes already hold the new colours,
// so a handler that reads GetSysColor gets the new values.
void BroadcastSysColorChange() {
    // The messages go out in a pass of their own, so windows can refresh cached colours before the
    // second pass marks anything for repainting.
    for (HWND h : AllWindows()) Send(h, WM_SYSCOLORCHANGE, 0, 0);
    // The list is fetched again because WM_SYSCOLORCHANGE handlers may create or destroy windows;
    // Find skips handles that no longer resolve.
    for (HWND h : AllWindows()) {
        if (auto w = Find(h)) InvalidateWhole(*w, true, true);
    }
}

// Nothing ties the string to the function beside it at compile time, so a new entry needs both
// spelled with care. A function missing from this list is not published by this code, even if it
// links normally.
void RegisterAll() {
    Export("user32", "CallWindowProcA", &CallWindowProcA);
    Export("user32", "DefWindowProcA", &DefWindowProcA);
    Export("user32", "SetWindowLongA", &SetWindowLongA);
    Export("user32", "GetWindowLongA", &GetWindowLongA);
    Export("user32", "SendMessageA", &SendMessageA);
    Export("user32", "PostMessageA", &PostMessageA);
    Export("user32", "RegisterClassA", &RegisterClassA);
    Export("user32", "UnregisterClassA", &UnregisterClassA);
    Export("user32", "CreateWindowExA", &CreateWindowExA);
    Export("user32", "DestroyWindow", &DestroyWindow);
    Export("user32", "IsWindow", &IsWindow);
    Export("user32", "IsWindowVisible", &IsWindowVisible);
    Export("user32", "IsWindowEnabled", &IsWindowEnabled);
    Export("user32", "EnableWindow", &EnableWindow);
    Export("user32", "ShowWindow", &ShowWindow);
    Export("user32", "MoveWindow", &MoveWindow);
    Export("user32", "SetWindowPos", &SetWindowPos);
    Export("user32", "GetWindowRect", &GetWindowRect);
    Export("user32", "GetClientRect", &GetClientRect);
    Export("user32", "ClientToScreen", &ClientToScreen);
    Export("user32", "ScreenToClient", &ScreenToClient);
    Export("user32", "MapWindowPoints", &MapWindowPoints);
    Export("user32", "WindowFromPoint", &WindowFromPoint);
    Export("user32", "ChildWindowFromPoint", &ChildWindowFromPoint);
    Export("user32", "GetParent", &GetParent);
    Export("user32", "SetParent", &SetParent);
    Export("user32", "GetWindow", &GetWindow);
    Export("user32", "GetDesktopWindow", &GetDesktopWindow);
    Export("user32", "GetWindowTextA", &GetWindowTextA);
    Export("user32", "SetWindowTextA", &SetWindowTextA);
    Export("user32", "GetWindowThreadProcessId", &GetWindowThreadProcessId);
    Export("user32", "SetPropA", &SetPropA);
    Export("user32", "GetPropA", &GetPropA);
    Export("user32", "RemovePropA", &RemovePropA);
    Export("user32", "SetWindowRgn", &SetWindowRgn);
    Export("user32", "GetWindowRgn", &GetWindowRgn);
    Export("user32", "InvalidateRect", &InvalidateRect);
    Export("user32", "ValidateRect", &ValidateRect);
    Export("user32", "UpdateWindow", &UpdateWindow);
    Export("user32", "RedrawWindow", &RedrawWindow);
    Export("user32", "BeginPaint", &BeginPaint);
    Export("user32", "EndPaint", &EndPaint);
    Export("user32", "GetDC", &GetDC);
    Export("user32", "GetWindowDC", &GetWindowDC);
    Export("user32", "ReleaseDC", &ReleaseDC);
    Export("user32", "PostQuitMessage", &PostQuitMessage);
    Export("user32", "GetMessageA", &GetMessageA);
    Export("user32", "PeekMessageA", &PeekMessageA);
    Export("user32", "TranslateMessage", &TranslateMessage);
    Export("user32", "DispatchMessageA", &DispatchMessageA);
    Export("user32", "GetQueueStatus", &GetQueueStatus);
    Export("user32", "MsgWaitForMultipleObjects", &MsgWaitForMultipleObjects);
    Export("user32", "SetCapture", &SetCapture);
    Export("user32", "ReleaseCapture", &ReleaseCapture);
    Export("user32", "GetCapture", &GetCapture);
    Export("user32", "SetFocus", &SetFocus);
    Export("user32", "GetFocus", &GetFocus);
    Export("user32", "GetActiveWindow", &GetActiveWindow);
    Export("user32", "SetActiveWindow", &SetActiveWindow);
    Export("user32", "SetForegroundWindow", &SetForegroundWindow);
    Export("user32", "GetCursorPos", &GetCursorPos);
    Export("user32", "SetCursorPos", &SetCursorPos);
    Export("user32", "SetCursor", &SetCursor);
    Export("user32", "LoadCursorA", &LoadCursorA);
    Export("user32", "GetKeyState", &GetKeyState);
    Export("user32", "GetAsyncKeyState", &GetAsyncKeyState);
    Export("user32", "mouse_event", &mouse_event);
    Export("user32", "TrackMouseEvent", &TrackMouseEvent);
    Export("user32", "SetTimer", &SetTimer);
    Export("user32", "KillTimer", &KillTimer);
    // Published under comctl32, where Windows programs look for the underscore name; it forwards
    // to TrackMouseEvent.
    Export("comctl32", "_TrackMouseEvent", &_TrackMouseEvent);
}

// Registered when the library loads, so GetProcAddress sees the exports before any window exists.
struct Startup {
    // Runs during static initialisation, so whatever RegisterExport relies on must already work
    // that early.
    Startup() {
        EnsureExports();
        // The hook variable starts as a constant null, set before dynamic initialisation begins,
        // so its own initialiser cannot overwrite this value later.
        draw::SetSysColorChangeHook(&BroadcastSysColorChange);
    }
} g_startup;

}  // namespace

// May be called repeatedly and from other code; the flag makes the table go in once per process.
void EnsureExports() {
    static bool done = false;
    if (done) return;
    // Set before registering, so a nested call returns at once instead of starting over.
    done = true;
    RegisterAll();
}

// Capture is released while its window still exists, so that window gets WM_CAPTURECHANGED. The
// windows go next, and the queue, timers and input state are reset after them, so that anything
// left behind by the destruction is dropped as well. The colour scheme has its own reset,
// ResetSchemeToDefault, which is not called here.
void ResetForTests() {
    ReleaseCapture();
    DestroyAllWindows();
    ResetQueue();
    ResetTimers();
    ResetInputState();
    ResetPaintState();
    SetCursor(0);
}

}  // namespace user
