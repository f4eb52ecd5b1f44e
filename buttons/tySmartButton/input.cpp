// tySmartButton's input: hover by OverTimer, mouse, the double-click replay, keys, access keys,
// focus, and the link that every click follows.
#include "buttons/tySmartButton/tySmartButton.h"
#include "host/base/numbers.h"
#include "host/base/text.h"
#include "host/platform/shell/shell.h"
#include "host/platform/user/user.h"
#include "host/runtime/form.h"

namespace smartbuttons {

namespace {

constexpr int16_t kRightButton = 2;
constexpr int16_t kKeyEnter = 13;
constexpr int16_t kKeyEscape = 27;
constexpr int16_t kKeySpace = 32;

}  // namespace

// The far edges are excluded: with a width of 100, x = 99 is inside and x = 100 is outside.
bool tySmartButton::Inside(float x, float y) const {
    return x >= 0 && x < ScaleWidth() && y >= 0 && y < ScaleHeight();
}

void tySmartButton::Resize() {
    // Each dimension is checked by itself, and one below 10 is replaced by 150, not by 10.
    if (ScaleWidth() < 10) SetWidth(150);
    if (ScaleHeight() < 10) SetHeight(150);
    // Inset by 3 on each side: a scale width of 150 gives left 3 and right 147.
    m_focusRect = RECT{3, 3, static_cast<LONG>(base::RoundHalfEven(ScaleWidth() - 3)),
                       static_cast<LONG>(base::RoundHalfEven(ScaleHeight() - 3))};
    Refresh();
}

void tySmartButton::AmbientChanged(const std::string&) {
    Refresh();
}

void tySmartButton::EnterFocus() {
    m_hasFocus = true;
    Refresh();
}

void tySmartButton::ExitFocus() {
    m_hasFocus = false;
    // The release may go to another control once focus is gone, so the pressed look is dropped
    // here.
    m_isPressed = false;
    Refresh();
}

// ---- hover ----

void tySmartButton::MouseMove(int16_t button, int16_t shift, float x, float y) {
    // m_isHover lets this block run once per entry; it opens again only after OverTimerTick has
    // cleared the flag.
    if (Inside(x, y) && !m_isHover) {
        // Moves outside the control need not arrive here, so the timer is what detects the pointer
        // leaving.
        SetOverTimer(true);
        m_isHover = true;
        // A hover picture without an image counts as none: the picture stays.
        if (m_pictureHover && m_pictureHover->Handle() != 0) {
            m_picture = m_pictureHover;
            // Remembers that m_picture was replaced, so that the tick restores m_normalPicture
            // only after a real swap.
            m_hoverSwapped = true;
        }
        RaiseEvent(kEventMouseIn, shift);
        Refresh();
    }
    RaiseEvent(kEventMouseMove, button, shift, x, y);
}

void tySmartButton::OverTimerTick() {
    POINT cursor{};
    GetCursorPos(&cursor);
    // The pointer counts as over the button only while this very window is under it, so another
    // window covering the spot also ends the hover.
    if (WindowFromPoint(cursor) == SurfaceWindow()) return;
    SetOverTimer(false);
    m_isHover = false;
    if (m_hoverSwapped) {
        m_picture = m_normalPicture;
        m_hoverSwapped = false;
    }
    // The shift value is the one saved at the last mouse press, since a timer tick brings none.
    RaiseEvent(kEventMouseOut, m_lastShift);
    Refresh();
    if (m_isPressed) {
        // Shown released while the pointer is away; the next hover entry draws it pressed.
        m_isPressed = false;
        Refresh();
        m_isPressed = true;
    }
}

// ---- mouse ----

void tySmartButton::MouseDown(int16_t button, int16_t shift, float x, float y) {
    // Kept for DblClick, which receives no arguments and replays the press from these fields.
    m_lastButton = button;
    m_lastShift = shift;
    m_lastX = x;
    m_lastY = y;
    // The right button raises its events but neither draws the button pressed nor clicks it.
    if (button != kRightButton) {
        m_isPressed = true;
        Refresh();
    }
    RaiseEvent(kEventMouseDown, button, shift, x, y);
}

void tySmartButton::MouseUp(int16_t button, int16_t shift, float x, float y) {
    m_isPressed = false;
    if (button != kRightButton) {
        Refresh();
        // Releasing outside cancels the click. Inside, the click and its link come before the
        // mouse-up event.
        if (Inside(x, y)) ClickAndFollow();
    }
    RaiseEvent(kEventMouseUp, button, shift, x, y);
}

void tySmartButton::DblClick() {
    // The second press of a double click arrives here in place of a mouse-down; replay it so
    // that its release clicks again.
    SetCapture(SurfaceWindow());
    MouseDown(m_lastButton, m_lastShift, m_lastX, m_lastY);
}

// The click event is raised before m_url is read, so the link followed is the one in place after
// that event.
void tySmartButton::ClickAndFollow() {
    RaiseEvent(kEventClick);
    GoToURL();
}

// ---- keys ----

void tySmartButton::KeyDown(int16_t& keyCode, int16_t shift) {
    // A held key repeats its key-down, and the latch lets only the first one click. Any key sets
    // it, so Enter pressed while another key is held does not click either.
    if (!m_keyLatch) {
        if (keyCode == kKeyEnter) {
            ClickAndFollow();
        } else if (keyCode == kKeySpace) {
            // Space shows the button pressed until KeyUp; Enter clicks without changing the look.
            m_isPressed = true;
            Refresh();
            ClickAndFollow();
        }
        m_keyLatch = true;
    }
    RaiseEvent(kEventKeyDown, keyCode, shift);
}

void tySmartButton::KeyUp(int16_t& keyCode, int16_t shift) {
    if (keyCode == kKeySpace) {
        m_isPressed = false;
        Refresh();
    }
    // The release of any key reopens the latch, not just that of the key that set it.
    m_keyLatch = false;
    RaiseEvent(kEventKeyUp, keyCode, shift);
}

void tySmartButton::KeyPress(int16_t& keyAscii) {
    RaiseEvent(kEventKeyPress, keyAscii);
}

void tySmartButton::AccessKeyPress(int16_t keyAscii) {
    if (!DrawingSurface::Enabled()) return;
    // Only Enter and Escape click here; other access keys are ignored.
    if (keyAscii == kKeyEnter || keyAscii == kKeyEscape) ClickAndFollow();
}

// ---- the link ----

void tySmartButton::GoToURL() {
    // The comparison is case-sensitive, so "MAILTO:" goes to NavigateTo instead. An empty or
    // shorter link simply does not match.
    if (m_url.compare(0, 7, "mailto:") == 0) {
        OpenWithShell(Parent(), m_url);
        return;
    }
    if (!m_url.empty()) NavigateTo(m_url, "", "");
}

void tySmartButton::OpenWithShell(const base::ObjectRef& parent, const std::string& target) {
    auto form = std::dynamic_pointer_cast<runtime::HostForm>(parent);
    // A null parent fails the cast as well and raises the same type mismatch.
    if (!form) base::Raise(base::kErrTypeMismatch);
    // A named string keeps the ANSI text alive while ShellExecuteA uses its pointer.
    std::string file = base::Utf8ToAnsi(target);
    ShellExecuteA(static_cast<HWND>(form->hWnd()), "open", file.c_str(), "", "", SW_SHOWNORMAL);
}

}  // namespace smartbuttons
