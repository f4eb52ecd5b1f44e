// Input: the pointer and keys, injection and routing of mouse and key messages, capture, focus,
// activation, cursors, double clicks and hover tracking.
#include "host/platform/user/input.h"

#include <array>
#include <cstdlib>
#include <map>

#include "host/platform/kernel/clock.h"
#include "host/platform/kernel/handles.h"
#include "host/platform/user/draw/draw.h"
#include "host/platform/user/window.h"

namespace user {
namespace {

constexpr uint64_t kDoubleClickMs = 500;
// Applies to each axis on its own and includes the limit: a second press 4 pixels away still
// counts, one 5 pixels away does not.
constexpr int kDoubleClickDistance = 4;
constexpr DWORD kDefaultHoverMs = 400;
// The pointer may drift this far from the anchor in each direction and still count as resting.
constexpr int kHoverHalfWidth = 2;

// The press that the next one is compared with to detect a double click. `client` keeps a press on
// the frame from pairing with one in the client area.
struct LastPress {
    bool valid = false;
    HWND hwnd = 0;
    int button = 0;
    bool client = true;
    uint64_t time = 0;
    POINT at;
};

// There is a single tracking request for all windows; a zero `hwnd` means none. `hoverDue` at
// UINT64_MAX means that no hover is scheduled.
struct Tracking {
    HWND hwnd = 0;
    DWORD flags = 0;
    DWORD hoverMs = kDefaultHoverMs;
    uint64_t hoverDue = UINT64_MAX;
    POINT anchor;
};

// The window handles here can outlive their windows, so they are checked with Find before use.
// `down` and `toggled` are indexed by virtual key code, and `down` covers the mouse buttons too.
struct InputState {
    POINT cursor;
    std::array<bool, 256> down{};
    std::array<bool, 256> toggled{};
    HWND capture = 0;
    HWND focus = 0;
    HWND active = 0;
    HCURSOR cursorShape = 0;
    std::map<uint32_t, HCURSOR> standardCursors;
    LastPress last;
    Tracking tracking;
};

InputState& S() {
    static InputState state;
    return state;
}

uint64_t Now() {
    return kernel::clock::NowMs();
}

// Reads the key table, which QueueMouseButton updates before routing: the message for a press
// includes its own button, the one for a release does not.
WPARAM MouseKeyFlags() {
    const auto& d = S().down;
    WPARAM flags = 0;
    if (d[VK_LBUTTON]) flags |= MK_LBUTTON;
    if (d[VK_RBUTTON]) flags |= MK_RBUTTON;
    if (d[VK_MBUTTON]) flags |= MK_MBUTTON;
    if (d[VK_SHIFT]) flags |= MK_SHIFT;
    if (d[VK_CONTROL]) flags |= MK_CONTROL;
    return flags;
}

LPARAM PackPoint(POINT p) {
    return MAKELPARAM(p.x, p.y);
}

POINT ToClient(HWND hwnd, POINT screen) {
    ScreenToClient(hwnd, &screen);
    return screen;
}

// The toggle flips when a key goes from up to down, so repeated down events from a held Caps Lock
// change nothing.
void SetKeyDown(int vk, bool down) {
    auto& s = S();
    if (down && !s.down[vk]) s.toggled[vk] = !s.toggled[vk];
    s.down[vk] = down;
    // Keeps the general key and its left and right keys in step. With both Shift keys held,
    // releasing the left one leaves VK_SHIFT down because the right one still is. A general key
    // event is also recorded on the left key.
    const auto pair = [&](int both, int left, int right) {
        if (vk == left || vk == right) s.down[both] = s.down[left] || s.down[right];
        if (vk == both) s.down[left] = down;
    };
    pair(VK_SHIFT, VK_LSHIFT, VK_RSHIFT);
    pair(VK_CONTROL, VK_LCONTROL, VK_RCONTROL);
    pair(VK_MENU, VK_LMENU, VK_RMENU);
}

// The window itself must be hit, so moving onto one of its children counts as leaving it.
bool OverClient(HWND hwnd, const Hit& hit) {
    return hit.hwnd == hwnd && hit.code == HTCLIENT;
}

// The whole request is cleared first, so one request gives one leave message at most, and a
// pending hover ends with it.
void PostLeave(HWND hwnd) {
    S().tracking = {};
    if (Find(hwnd)) PostInternal(hwnd, WM_MOUSELEAVE, 0, 0);
}

// Leave and hover tracking after the pointer moved; `hit` is where it is now (ignoring capture).
void UpdateTracking(const Hit& hit) {
    auto& t = S().tracking;
    if (!t.hwnd) return;
    if (!Find(t.hwnd)) {
        t = {};
        return;
    }
    if (S().capture) return;  // leave tracking waits for the capture to end
    if ((t.flags & TME_LEAVE) && !OverClient(t.hwnd, hit)) {
        PostLeave(t.hwnd);
        return;
    }
    // Moving more than 2 pixels from the anchor restarts the wait: with the anchor at x = 100, 102
    // leaves the timer running, while 103 sets a new anchor and a new due time.
    if ((t.flags & TME_HOVER) && OverClient(t.hwnd, hit)) {
        const POINT c = S().cursor;
        if (std::abs(c.x - t.anchor.x) > kHoverHalfWidth ||
            std::abs(c.y - t.anchor.y) > kHoverHalfWidth) {
            t.anchor = c;
            t.hoverDue = Now() + t.hoverMs;
        }
    }
}

// For each button the release message is the press plus 1 and the double click the press plus 2:
// for the left button 0x0201, 0x0202 and 0x0203.
UINT ButtonMessage(int button, bool down, bool dbl) {
    UINT base = WM_LBUTTONDOWN;
    if (button == input::kRightButton) base = WM_RBUTTONDOWN;
    if (button == input::kMiddleButton) base = WM_MBUTTONDOWN;
    if (!down) return base + 1;
    return dbl ? base + 2 : base;
}

// 0 marks an unknown button, which QueueMouseButton then ignores.
int ButtonKey(int button) {
    switch (button) {
        case input::kLeftButton:
            return VK_LBUTTON;
        case input::kRightButton:
            return VK_RBUTTON;
        case input::kMiddleButton:
            return VK_MBUTTON;
        default:
            return 0;
    }
}

// Also records the press, so it must be called once per press, and `hwnd` must be a live window.
// In the client area double clicks need CS_DBLCLKS; on the frame they do not.
bool IsDoubleClick(HWND hwnd, int button, bool client) {
    auto& last = S().last;
    const POINT c = S().cursor;
    const bool wanted = !client || (Find(hwnd)->Class()->style & CS_DBLCLKS);
    const bool dbl = wanted && last.valid && last.hwnd == hwnd && last.button == button &&
                     last.client == client && Now() - last.time <= kDoubleClickMs &&
                     std::abs(c.x - last.at.x) <= kDoubleClickDistance &&
                     std::abs(c.y - last.at.y) <= kDoubleClickDistance;
    // Forgetting the press after a double click makes a third quick press an ordinary one that can
    // start a new pair.
    if (dbl) {
        last.valid = false;
    } else {
        last = {true, hwnd, button, client, Now(), c};
    }
    return dbl;
}

// A press on an inactive top-level window activates it unless the window declines.
bool MouseActivate(const Hit& hit, UINT mouseMsg) {
    // The result says whether the press is still to be delivered, not whether the window was
    // activated. A press in the active window needs no question.
    const HWND top = TopLevelOf(hit.hwnd);
    if (!top || top == S().active) return true;
    const LRESULT answer = Send(hit.hwnd, WM_MOUSEACTIVATE, top, MAKELPARAM(hit.code, mouseMsg));
    if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) {
        auto t = Find(top);
        if (t && !(t->ExStyle() & WS_EX_NOACTIVATE)) {
            // Raised without activation, so that the call below is the one that activates and the
            // window learns from WA_CLICKACTIVE that a click did it.
            SetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            ActivateTopLevel(top, WA_CLICKACTIVE);
        }
    }
    // The two "eat" answers swallow the press, whether or not the window was activated.
    return answer != MA_ACTIVATEANDEAT && answer != MA_NOACTIVATEANDEAT;
}

// Time and pointer position are fixed when the message is queued, so they tell when and where the
// event happened even if it is delivered later.
void PostInputMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    MSG m;
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = wparam;
    m.lParam = lparam;
    m.time = GetTickCount();
    m.pt = S().cursor;
    PostInput(m);
}

// Routes one pointer event at the current position: `button` 0 is a move.
void RouteMouse(int button, bool down) {
    auto& s = S();
    const POINT c = s.cursor;
    if (s.capture && !Find(s.capture)) s.capture = 0;
    // With a capture there is no hit test, activation or cursor message. The capturing window gets
    // the event in its own client coordinates, which can be negative or beyond its size.
    if (s.capture) {
        const HWND target = s.capture;
        UINT msg = WM_MOUSEMOVE;
        if (button) {
            const bool dbl = down && IsDoubleClick(target, button, true);
            msg = ButtonMessage(button, down, dbl);
        }
        PostInputMessage(target, msg, MouseKeyFlags(), PackPoint(ToClient(target, c)));
        // While the capture lasts this merely drops a request whose window is gone.
        if (!button) UpdateTracking({});
        return;
    }
    // From here on window procedures may run at several steps and destroy the window, so the hit
    // is looked up again before each further use.
    const Hit hit = HitTestScreen(c);
    if (!button) UpdateTracking(hit);
    if (!hit.hwnd || !Find(hit.hwnd)) {
        // A press on no window breaks a double click that had begun elsewhere.
        if (button && down) s.last.valid = false;
        return;
    }
    const UINT plain = button ? ButtonMessage(button, down, false) : WM_MOUSEMOVE;
    // Comes before IsDoubleClick, so a press swallowed by activation is not remembered as the
    // first half of a double click.
    if (button && down && !MouseActivate(hit, plain)) return;
    if (!Find(hit.hwnd)) return;
    // Sent at once, ahead of the queued mouse message, so the window can choose its cursor for
    // this position.
    Send(hit.hwnd, WM_SETCURSOR, hit.hwnd, MAKELPARAM(static_cast<int>(hit.code), plain));
    if (!Find(hit.hwnd)) return;
    const bool client = hit.code == HTCLIENT;
    UINT msg = plain;
    if (button && down && IsDoubleClick(hit.hwnd, button, client))
        msg = ButtonMessage(button, true, true);
    if (client) {
        PostInputMessage(hit.hwnd, msg, MouseKeyFlags(), PackPoint(ToClient(hit.hwnd, c)));
    } else {
        // The frame messages follow the same order as the client ones, so shifting the base is
        // enough: 0x0201 - 0x0200 + 0x00A0 = 0x00A1, WM_NCLBUTTONDOWN. They carry the hit code and
        // screen coordinates.
        PostInputMessage(hit.hwnd, msg - WM_MOUSEMOVE + WM_NCMOUSEMOVE,
                         static_cast<WPARAM>(hit.code), PackPoint(c));
    }
}

// Without a focus window the active window receives keys; with neither, the caller drops the
// event.
HWND KeyTarget() {
    auto& s = S();
    if (s.focus && Find(s.focus)) return s.focus;
    if (s.active && Find(s.active)) return s.active;
    return 0;
}

// Maps a key to a character as on a US keyboard, using the modifiers held when it is called. 0
// means that the key gives no character.
char CharacterOf(UINT vk) {
    const auto& s = S();
    const bool shift = s.down[VK_SHIFT];
    // Ctrl together with Alt does not count as Ctrl, so such keys give their ordinary characters.
    const bool ctrl = s.down[VK_CONTROL] && !s.down[VK_MENU];
    if (vk >= 'A' && vk <= 'Z') {
        // Ctrl with a letter gives the control codes 1 to 26: Ctrl+C gives 3.
        if (ctrl) return static_cast<char>(vk - 'A' + 1);
        // Shift and Caps Lock cancel each other: with both on, the letter is lower case.
        const bool upper = shift != s.toggled[VK_CAPITAL];
        return static_cast<char>(upper ? vk : vk - 'A' + 'a');
    }
    if (ctrl) {
        if (vk == VK_RETURN) return '\n';
        if (vk == VK_BACK) return 0x7F;
        if (vk == VK_ESCAPE) return 0x1B;
        return 0;
    }
    // The string lists the shifted digits from 0 to 9, so Shift+2 picks index 2, '@'.
    if (vk >= '0' && vk <= '9') return shift ? ")!@#$%^&*("[vk - '0'] : static_cast<char>(vk);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<char>('0' + vk - VK_NUMPAD0);
    switch (vk) {
        case VK_SPACE:
            return ' ';
        case VK_RETURN:
            return '\r';
        case VK_BACK:
            return '\b';
        case VK_TAB:
            return '\t';
        case VK_ESCAPE:
            return 0x1B;
        case VK_MULTIPLY:
            return '*';
        case VK_ADD:
            return '+';
        case VK_SUBTRACT:
            return '-';
        case VK_DECIMAL:
            return '.';
        case VK_DIVIDE:
            return '/';
        case VK_OEM_1:
            return shift ? ':' : ';';
        case VK_OEM_PLUS:
            return shift ? '+' : '=';
        case VK_OEM_COMMA:
            return shift ? '<' : ',';
        case VK_OEM_MINUS:
            return shift ? '_' : '-';
        case VK_OEM_PERIOD:
            return shift ? '>' : '.';
        case VK_OEM_2:
            return shift ? '?' : '/';
        case VK_OEM_3:
            return shift ? '~' : '`';
        case VK_OEM_4:
            return shift ? '{' : '[';
        case VK_OEM_5:
            return shift ? '|' : '\\';
        case VK_OEM_6:
            return shift ? '}' : ']';
        case VK_OEM_7:
            return shift ? '"' : '\'';
        default:
            return 0;
    }
}

// Prefers a visible owner, so closing an owned window returns to the window it belongs to.
// Otherwise it takes the highest window on the desktop that can be activated, or 0. The leaving
// window may already be dying, hence the wider lookup.
HWND NextToActivate(HWND leaving) {
    auto w = FindIncludingDying(leaving);
    if (w && w->Owner() && IsWindowVisible(w->Owner()) && !Find(w->Owner())->Destroying())
        return w->Owner();
    for (HWND h : Desktop().Children()) {
        auto c = Find(h);
        if (h != leaving && c && !c->Destroying() && IsVisibleChain(*c) && !IsTooltipWindow(*c) &&
            !(c->ExStyle() & WS_EX_NOACTIVATE) && !(c->Style() & WS_DISABLED)) {
            return h;
        }
    }
    return 0;
}

}  // namespace

void ActivateTopLevel(HWND hwnd, WORD how) {
    auto& s = S();
    const HWND top = hwnd ? TopLevelOf(hwnd) : 0;
    if (top == s.active) return;
    const HWND old = s.active;
    // Set before any message goes out, so handlers that ask already see the new window, and a
    // nested call for the same window returns at once.
    s.active = top;
    if (old && Find(old)) {
        Send(old, WM_NCACTIVATE, FALSE, 0);
        Send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), static_cast<LPARAM>(top));
    }
    // The old window's handlers may have activated another window; in that case this one is not
    // told that it became active.
    if (top && Find(top) && s.active == top) {
        Send(top, WM_NCACTIVATE, TRUE, 0);
        Send(top, WM_ACTIVATE, MAKEWPARAM(how, 0), static_cast<LPARAM>(old));
    }
    // The focus never stays in a window that is no longer active.
    if (s.focus && s.active == top && TopLevelOf(s.focus) != top) SetFocus(0);
}

// Takes capture, focus, tracking and the remembered press away from the window and its
// descendants. Capture and focus are cleared before their messages are sent, so the handlers no
// longer find them set.
void ForgetInputStateOf(HWND hwnd) {
    auto& s = S();
    if (s.capture && IsDescendant(hwnd, s.capture)) {
        const HWND old = s.capture;
        s.capture = 0;
        Send(old, WM_CAPTURECHANGED, 0, 0);
    }
    if (s.focus && IsDescendant(hwnd, s.focus)) {
        const HWND old = s.focus;
        s.focus = 0;
        Send(old, WM_KILLFOCUS, 0, 0);
    }
    if (s.tracking.hwnd && IsDescendant(hwnd, s.tracking.hwnd)) s.tracking = {};
    if (s.last.valid && IsDescendant(hwnd, s.last.hwnd)) s.last.valid = false;
    if (s.active == hwnd) {
        auto w = FindIncludingDying(hwnd);
        // An active window that stays visible and alive keeps its activation, so callers hide it
        // or mark it as being destroyed before calling.
        if (w && (w->Destroying() || !(w->Style() & WS_VISIBLE))) {
            ActivateTopLevel(NextToActivate(hwnd), WA_ACTIVE);
            // A handler run during the hand-over may have activated the window again; it must not
            // stay active while it goes away.
            if (s.active == hwnd) s.active = 0;
        }
    }
}

void ResetInputState() {
    auto& s = S();
    // The standard cursors survive the reset, so LoadCursorA goes on returning the same handles.
    const auto cursors = s.standardCursors;
    s = InputState{};
    s.standardCursors = cursors;
}

// Tells when FireDueHover next has something to do; UINT64_MAX means nothing is waiting.
uint64_t NextHoverTime() {
    const auto& t = S().tracking;
    return (t.hwnd && (t.flags & TME_HOVER)) ? t.hoverDue : UINT64_MAX;
}

void FireDueHover() {
    auto& t = S().tracking;
    if (!t.hwnd || !(t.flags & TME_HOVER) || t.hoverDue > Now()) return;
    // Cleared before the checks, so a hover that can't fire now is not due again at once.
    // UpdateTracking sets a new time when the pointer has moved away from the anchor.
    t.hoverDue = UINT64_MAX;
    if (!Find(t.hwnd)) {
        t = {};
        return;
    }
    const HWND under = GeometricWindowFromPoint(S().cursor, {});
    if (under != t.hwnd) return;  // waits for the pointer to come back and rest
    // A hover fires once per request, while a leave request for the same window stays in force.
    t.flags &= ~TME_HOVER;
    const HWND hwnd = t.hwnd;
    if (!t.flags) t = {};
    PostInternal(hwnd, WM_MOUSEHOVER, MouseKeyFlags(), PackPoint(ToClient(hwnd, S().cursor)));
}

}  // namespace user

namespace user::input {

void MouseMove(int screenX, int screenY) {
    // Stored before routing, because RouteMouse and the messages it queues take the position from
    // here.
    S().cursor = {screenX, screenY};
    RouteMouse(0, false);
    PumpPending();
}

// Records a button change and queues its message; the caller's pump delivers it.
void QueueMouseButton(int button, bool down) {
    const int vk = ButtonKey(button);
    if (!vk) return;
    SetKeyDown(vk, down);
    RouteMouse(button, down);
}

void MouseButton(int button, bool down) {
    QueueMouseButton(button, down);
    PumpPending();
}

void MouseButtonAt(int screenX, int screenY, int button, bool down) {
    // A click where the pointer already is produces no move message. Otherwise the move is routed
    // and pumped first, so the window sees it before the press.
    if (S().cursor.x != screenX || S().cursor.y != screenY) MouseMove(screenX, screenY);
    MouseButton(button, down);
}

void MouseWheel(int delta) {
    // The wheel goes to the window that receives keys, not the one under the pointer, and carries
    // screen coordinates.
    if (const HWND target = KeyTarget()) {
        PostInputMessage(target, WM_MOUSEWHEEL,
                         MAKEWPARAM(static_cast<int>(MouseKeyFlags()), delta),
                         PackPoint(S().cursor));
    }
    PumpPending();
}

void Key(UINT vk, bool down) {
    vk &= 0xFF;
    auto& s = S();
    // Read before the table is updated, since the message reports the key's previous state.
    const bool wasDown = s.down[vk];
    SetKeyDown(static_cast<int>(vk), down);
    const HWND target = KeyTarget();
    if (target) {
        // When Alt itself is released the table already shows it as up, so the key code is checked
        // too and the release still counts as a system key.
        const bool alt =
            s.down[VK_MENU] || (!down && (vk == VK_MENU || vk == VK_LMENU || vk == VK_RMENU));
        const bool sys = alt || !s.focus || !Find(s.focus);
        // F10 and keys with Alt, or with no focus at all, are system keys.
        UINT msg = down ? WM_KEYDOWN : WM_KEYUP;
        if (sys || vk == VK_F10) msg = down ? WM_SYSKEYDOWN : WM_SYSKEYUP;
        // The repeat count is 1. Bit 29 means Alt, bit 30 that the key was down before and bit 31
        // a release, so letting go of a held key without Alt gives 0xC0000001.
        uint32_t lparam = 1;
        if (alt) lparam |= 1u << 29;
        if (wasDown) lparam |= 1u << 30;
        if (!down) lparam |= 1u << 31;
        PostInputMessage(target, msg, vk, static_cast<LPARAM>(lparam));
    }
    PumpPending();
}

POINT CursorPos() {
    return S().cursor;
}

}  // namespace user::input

using namespace user;

BOOL TranslateMessage(const MSG* msg) {
    if (RefusedOffUiThread("TranslateMessage")) return FALSE;
    if (!msg) return FALSE;
    // The result says whether this is a key message, not whether a character was made: releases
    // return TRUE and queue nothing.
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) {
        return (msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP) ? TRUE : FALSE;
    }
    const char ch = CharacterOf(msg->wParam & 0xFF);
    if (ch == 0) return TRUE;
    const UINT charMsg = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    // Put at the front of the queue so that the character comes before later keys already waiting.
    // The cast keeps a char from being sign-extended.
    PostFront(msg->hwnd, charMsg, static_cast<unsigned char>(ch), msg->lParam);
    return TRUE;
}

HWND SetCapture(HWND hwnd) {
    if (RefusedOffUiThread("SetCapture")) return 0;
    auto& s = S();
    const HWND old = s.capture;
    // A dead handle or the present holder changes nothing and sends no message.
    if (!Find(hwnd) || hwnd == old) return old;
    s.capture = hwnd;
    if (old && Find(old)) Send(old, WM_CAPTURECHANGED, 0, static_cast<LPARAM>(hwnd));
    return old;
}

BOOL ReleaseCapture() {
    if (RefusedOffUiThread("ReleaseCapture")) return FALSE;
    auto& s = S();
    const HWND old = s.capture;
    if (!old) return TRUE;
    // Cleared before the message, so a handler that calls GetCapture finds none and one that
    // releases again does nothing.
    s.capture = 0;
    if (Find(old)) Send(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() {
    if (RefusedOffUiThread("GetCapture")) return 0;
    auto& s = S();
    if (s.capture && !Find(s.capture)) s.capture = 0;
    return s.capture;
}

HWND SetFocus(HWND hwnd) {
    if (RefusedOffUiThread("SetFocus")) return 0;
    auto& s = S();
    const HWND old = s.focus;
    // Null removes the focus without giving it to another window; keys then go to the active
    // window.
    if (hwnd == 0) {
        s.focus = 0;
        if (old && Find(old)) Send(old, WM_KILLFOCUS, 0, 0);
        return old;
    }
    auto w = Find(hwnd);
    if (!w || w->Destroying()) return 0;
    if (hwnd == old) return old;
    const HWND top = TopLevelOf(hwnd);
    // The focus has to lie in the active window, so activation comes first. Its handlers may
    // destroy the window or already give it the focus, and then nothing is left to do.
    if (top && top != s.active) {
        ActivateTopLevel(top, WA_ACTIVE);
        if (!Find(hwnd) || s.focus == hwnd) return old;
    }
    // Read again because activation may have moved the focus; `old` stays the value to return.
    const HWND previous = s.focus;
    s.focus = hwnd;
    if (previous && previous != hwnd && Find(previous)) {
        Send(previous, WM_KILLFOCUS, static_cast<WPARAM>(hwnd), 0);
    }
    // The handler of WM_KILLFOCUS may have moved the focus elsewhere, and then this window must
    // not be told that it has it.
    if (s.focus == hwnd && Find(hwnd)) Send(hwnd, WM_SETFOCUS, static_cast<WPARAM>(previous), 0);
    return old;
}

HWND GetFocus() {
    if (RefusedOffUiThread("GetFocus")) return 0;
    auto& s = S();
    if (s.focus && !Find(s.focus)) s.focus = 0;
    return s.focus;
}

HWND GetActiveWindow() {
    if (RefusedOffUiThread("GetActiveWindow")) return 0;
    auto& s = S();
    if (s.active && !Find(s.active)) s.active = 0;
    return s.active;
}

// Changes activation but not the z-order, unlike SetForegroundWindow. Null leaves no window
// active.
HWND SetActiveWindow(HWND hwnd) {
    if (RefusedOffUiThread("SetActiveWindow")) return 0;
    const HWND old = GetActiveWindow();
    if (hwnd && !Find(hwnd)) return 0;
    ActivateTopLevel(hwnd, WA_ACTIVE);
    return old;
}

BOOL SetForegroundWindow(HWND hwnd) {
    if (!Find(hwnd)) return FALSE;
    const HWND top = TopLevelOf(hwnd);
    SetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ActivateTopLevel(top, WA_ACTIVE);
    return TRUE;
}

HWND GetForegroundWindow() {
    return GetActiveWindow();
}

BOOL GetCursorPos(POINT* point) {
    if (RefusedOffUiThread("GetCursorPos")) return FALSE;
    if (!point) return FALSE;
    *point = S().cursor;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    if (RefusedOffUiThread("SetCursorPos")) return FALSE;
    const SIZE screen = ScreenSize();
    // Keeps the pointer on the screen: with a width of 800, x runs from 0 to 799. The inner max
    // keeps the range valid for an empty screen.
    x = std::clamp(x, 0, std::max(0, static_cast<int>(screen.cx) - 1));
    y = std::clamp(y, 0, std::max(0, static_cast<int>(screen.cy) - 1));
    // Handled like a real movement, with messages routed and pumped before the call returns.
    input::MouseMove(x, y);
    return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor) {
    if (RefusedOffUiThread("SetCursor")) return 0;
    const HCURSOR old = S().cursorShape;
    S().cursorShape = cursor;
    return old;
}

HCURSOR GetCursor() {
    if (RefusedOffUiThread("GetCursor")) return 0;
    return S().cursorShape;
}

HCURSOR LoadCursorA(HINSTANCE instance, uint32_t resourceId) {
    if (RefusedOffUiThread("LoadCursorA")) return 0;
    if (instance != 0) return 0;  // no module carries cursor resources here
    const bool standard = (resourceId >= IDC_ARROW && resourceId <= IDC_UPARROW) ||
                          (resourceId >= IDC_SIZE && resourceId <= IDC_SIZEALL) ||
                          (resourceId >= IDC_NO && resourceId <= IDC_HELP);
    if (!standard) return 0;
    auto& cursors = S().standardCursors;
    auto it = cursors.find(resourceId);
    // Asking again for the same cursor gives the same handle, so callers can compare handles.
    if (it != cursors.end()) return it->second;
    const HCURSOR handle = kernel::NewHandle();
    cursors[resourceId] = handle;
    return handle;
}

SHORT GetKeyState(int vk) {
    if (RefusedOffUiThread("GetKeyState")) return 0;
    if (vk < 0 || vk > 255) return 0;
    const auto& s = S();
    // The high bit makes the result negative while the key is down; the low bit carries the toggle
    // state.
    int value = s.down[vk] ? 0xFF80 : 0;
    if (s.toggled[vk]) value |= 1;
    return static_cast<SHORT>(value);
}

SHORT GetAsyncKeyState(int vk) {
    if (RefusedOffUiThread("GetAsyncKeyState")) return 0;
    if (vk < 0 || vk > 255) return 0;
    return S().down[vk] ? static_cast<SHORT>(0x8000) : 0;
}

void mouse_event(DWORD flags, DWORD dx, DWORD dy, DWORD data, DWORD) {
    if (RefusedOffUiThread("mouse_event")) return;
    // The move is handled first, so buttons and wheel in the same call act at the new position.
    if (flags & MOUSEEVENTF_MOVE) {
        POINT p = S().cursor;
        if (flags & MOUSEEVENTF_ABSOLUTE) {
            const SIZE screen = ScreenSize();
            // Absolute coordinates divide the screen into 65536 parts: on a screen 800 wide, 32768
            // gives 400 and 65535 gives 799, so the result stays on the screen.
            p.x = static_cast<LONG>((static_cast<int64_t>(dx & 0xFFFF) * screen.cx) / 65536);
            p.y = static_cast<LONG>((static_cast<int64_t>(dy & 0xFFFF) * screen.cy) / 65536);
        } else {
            // Relative steps arrive as unsigned values; the cast turns 0xFFFFFFFF back into -1.
            p.x += static_cast<int32_t>(dx);
            p.y += static_cast<int32_t>(dy);
        }
        S().cursor = p;
        RouteMouse(0, false);
    }
    // Queued: a handler that injects input sees it after it has returned.
    using input::QueueMouseButton;
    // For each button the press is queued before the release, so one call with both flags makes a
    // whole click.
    if (flags & MOUSEEVENTF_LEFTDOWN) QueueMouseButton(input::kLeftButton, true);
    if (flags & MOUSEEVENTF_LEFTUP) QueueMouseButton(input::kLeftButton, false);
    if (flags & MOUSEEVENTF_RIGHTDOWN) QueueMouseButton(input::kRightButton, true);
    if (flags & MOUSEEVENTF_RIGHTUP) QueueMouseButton(input::kRightButton, false);
    if (flags & MOUSEEVENTF_MIDDLEDOWN) QueueMouseButton(input::kMiddleButton, true);
    if (flags & MOUSEEVENTF_MIDDLEUP) QueueMouseButton(input::kMiddleButton, false);
    if (flags & MOUSEEVENTF_WHEEL) {
        if (const HWND target = KeyTarget()) {
            PostInputMessage(
                target, WM_MOUSEWHEEL,
                MAKEWPARAM(static_cast<int>(MouseKeyFlags()), static_cast<int32_t>(data)),
                PackPoint(S().cursor));
        }
    }
    // Outside any handler nothing else would pump it now.
    if (!InWindowProcedure()) PumpPending();
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track) {
    if (RefusedOffUiThread("TrackMouseEvent")) return FALSE;
    if (!track || track->cbSize != sizeof(TRACKMOUSEEVENT)) return FALSE;
    auto& t = S().tracking;
    // Answered before `hwndTrack` is checked, because a query fills that field in rather than
    // reading it.
    if (track->dwFlags & TME_QUERY) {
        track->dwFlags = t.hwnd ? t.flags : 0;
        track->hwndTrack = t.hwnd;
        track->dwHoverTime = t.hwnd ? t.hoverMs : 0;
        return TRUE;
    }
    const HWND hwnd = track->hwndTrack;
    if (!Find(hwnd)) return FALSE;
    const DWORD kinds = track->dwFlags & (TME_LEAVE | TME_HOVER);
    if (track->dwFlags & TME_CANCEL) {
        if (t.hwnd == hwnd) {
            // Cancelling one kind leaves the other in force; when none is left the whole request
            // is reset.
            t.flags &= ~kinds;
            if (!t.flags) t = {};
        }
        return TRUE;
    }
    if (!kinds) return TRUE;
    // A request for another window replaces the current one, while one for the same window adds to
    // it.
    if (t.hwnd != hwnd) t = {};
    t.hwnd = hwnd;
    if (kinds & TME_HOVER) {
        t.hoverMs = track->dwHoverTime == HOVER_DEFAULT ? kDefaultHoverMs : track->dwHoverTime;
        // The wait starts at the present position, and a repeated hover request starts it afresh.
        t.anchor = S().cursor;
        t.hoverDue = Now() + t.hoverMs;
        t.flags |= TME_HOVER;
    }
    if (kinds & TME_LEAVE) {
        t.flags |= TME_LEAVE;
        // Already outside: the leave comes at once (unless a capture makes it wait).
        if (!S().capture && !OverClient(hwnd, HitTestScreen(S().cursor))) PostLeave(hwnd);
    }
    return TRUE;
}

BOOL _TrackMouseEvent(TRACKMOUSEEVENT* track) {
    return TrackMouseEvent(track);
}
