// States, input, focus, hover and size: the handlers that move ButtonState, toggle a check box
// and raise the button's events.
#include "buttons/riDadude/ridadude.h"
#include "host/base/numbers.h"
#include "host/platform/kernel/modules.h"
#include "host/platform/user/draw/drawtext.h"
#include "host/platform/user/user.h"

namespace ridadude {

namespace {

constexpr float kMinimumExtent = 300;  // twips
constexpr int16_t kSpace = 32;

}  // namespace

// ---- mouse and keyboard ----

void riDadude::MouseDown(int16_t button, int16_t shift, float x, float y) {
    if (button == 1) {
        // Only the left button changes the look, but the event goes out for whichever button it
        // was, after the repaint, so its handler finds the new state already drawn.
        m_buttonState = kStatePressed;
        Refresh();
    }
    RaiseEvent(kEventMouseDown, button, shift, x, y);
}

void riDadude::MouseUp(int16_t button, int16_t shift, float x, float y) {
    if (button == 1) {
        // The far edges are exclusive: x equal to W() is already outside. The 1, 1 that KeyUp
        // passes stands for a point on the button.
        const bool inside = x >= 0 && y >= 0 && x < W() && y < H();
        if (!inside) {
            // Released away from the button: no click follows, so it shows normal.
            m_buttonState = kStateNormal;
        } else if (m_buttonType == isbCheckBox && !m_value) {
            // m_value is still the value from before the toggle; Click flips it afterwards and
            // sets kStateHot.
            m_buttonState = kStatePressed;
        } else {
            m_buttonState = kStateHot;
        }
        Refresh();
    }
    // Click and DblClick are given no button, so they read it from here. It is stored before the
    // event is raised.
    m_lastMouseButton = button;
    RaiseEvent(kEventMouseUp, button, shift, x, y);
}

void riDadude::Click() {
    if (m_lastMouseButton != 1) return;
    if (m_buttonType == isbCheckBox) {
        // Toggled before the event, so a Click handler reads the new value.
        m_value = !m_value;
        m_buttonState = kStateHot;
        Refresh();
    }
    RaiseEvent(kEventClick);
}

void riDadude::DblClick() {
    if (m_lastMouseButton != 1) return;
    // The second press of a quick pair comes as a double click, so it is replayed as a left press.
    // The event then carries 1, 1 and no shift, not the real position.
    MouseDown(1, 0, 1, 1);
}

void riDadude::KeyDown(int16_t& keyCode, int16_t shift) {
    if (keyCode == kSpace) MouseDown(1, 0, 1, 1);
}

void riDadude::KeyUp(int16_t& keyCode, int16_t shift) {
    if (keyCode != kSpace) return;
    // The release clicks, as a mouse release does: one Click and one toggle per press.
    MouseUp(1, 0, 1, 1);
    // Passes its button test because MouseUp has just stored 1.
    Click();
}

void riDadude::KeyPress(int16_t& keyAscii) {
    // Space clicks on its release (KeyUp); its character does nothing more.
}

// ---- focus, showing, painting ----

void riDadude::GotFocus() {
    m_hasFocus = true;
    Refresh();
}

void riDadude::LostFocus() {
    m_hasFocus = false;
    Refresh();
}

void riDadude::ExitFocus() {
    m_hasFocus = false;
    Refresh();
}

void riDadude::Show() {
    if (auto extender = ExtenderObject()) {
        // Only a text the container holds is moved over; an empty one leaves ToolTip alone.
        if (!extender->ToolTipText().empty()) {
            m_toolTip = extender->ToolTipText();
            extender->SetToolTipText("");
            // Marks that the text was taken, so that Hide gives back only what Show removed and a
            // second Hide writes nothing.
            m_toolTipTaken = true;
        }
    }
    Paint();
}

void riDadude::Hide() {
    auto extender = ExtenderObject();
    if (!extender || !m_toolTipTaken) return;
    extender->SetToolTipText(m_toolTip);
    m_toolTipTaken = false;
}

void riDadude::Paint() {
    Refresh();
}

// ---- size ----

void riDadude::Resize() {
    // The minimum is applied first, because the rectangles below are computed from the extents
    // after it.
    if (Width() < kMinimumExtent) SetWidth(kMinimumExtent);
    if (Height() < kMinimumExtent) SetHeight(kMinimumExtent);
    // An extent beyond the 32-bit range raises an overflow rather than wrapping.
    m_clientRect = RECT{0, 0, base::CLng(W()), base::CLng(H())};
    m_captionRect = RECT{4, 4, base::CLng(W() - 4.0), base::CLng(H() - 4.0)};
    // DT_VCENTER and DT_BOTTOM work only together with DT_SINGLELINE, so each format has it.
    // DT_LEFT and DT_TOP are 0, which is why the left and top cases name no flag for them.
    switch (m_captionAlign) {
        case isbCenter:
            m_captionFormat = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
            break;
        case isbLeft:
            m_captionFormat = DT_SINGLELINE | DT_VCENTER;
            break;
        case isbRight:
            m_captionFormat = DT_SINGLELINE | DT_VCENTER | DT_RIGHT;
            break;
        case isbTop:
            m_captionFormat = DT_SINGLELINE | DT_CENTER;
            break;
        case isbBottom:
            m_captionFormat = DT_SINGLELINE | DT_BOTTOM | DT_CENTER;
            break;
        default:
            break;  // keeps the previous format
    }
    ApplyRegion(ChosenLook());
    Refresh();
}

// ---- hover ----

bool riDadude::IsApiExported(const std::string& function, const std::string& module) {
    // GetModuleHandleA adds no reference, so this path frees nothing. The one below loads the
    // module itself and releases it, and so returns a bool, never an address that could outlive
    // the module.
    if (HMODULE loaded = GetModuleHandleA(module.c_str())) {
        return GetProcAddress(loaded, function.c_str()) != 0;
    }
    HMODULE library = LoadLibraryA(module.c_str());
    if (!library) return false;
    const bool found = GetProcAddress(library, function.c_str()) != 0;
    FreeLibrary(library);
    return found;
}

void riDadude::HoverSetUp() {
    m_hoverTracking = true;
    m_trackWithUser32 = IsApiExported("TrackMouseEvent", "User32");
    if (!m_trackWithUser32 && !IsApiExported("_TrackMouseEvent", "Comctl32")) {
        // With neither function there is no way to learn of a leave, so no message is hooked at
        // all, theme and colour changes included.
        m_hoverTracking = false;
        return;
    }
    const int32_t hwnd = static_cast<int32_t>(SurfaceWindow());
    m_subclass.SetObject(ThunkHandle());
    if (m_subclass.BeginSubclass(hwnd) < 0) return;
    for (UINT msg : {WM_MOUSEMOVE, WM_MOUSELEAVE, WM_THEMECHANGED, WM_SYSCOLORCHANGE}) {
        m_subclass.RegisterMessage(hwnd, static_cast<int32_t>(msg), common::kSubclassAfter);
    }
}

// A TME_LEAVE request is spent once WM_MOUSELEAVE arrives, so OnPointerEnter has to make a new one
// on each entry.
void riDadude::TrackMouseLeave(HWND hwnd) {
    if (!m_hoverTracking) return;
    TRACKMOUSEEVENT track;
    track.cbSize = sizeof(TRACKMOUSEEVENT);
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = hwnd;
    track.dwHoverTime = 0;
    if (m_trackWithUser32) {
        TrackMouseEvent(&track);
    } else {
        _TrackMouseEvent(&track);
    }
}

void riDadude::SubclassCallback(bool bBefore, int16_t& bHandled, int32_t& lReturn,
                                int32_t& lng_hWnd, int32_t& uMsg, int32_t& wParam,
                                int32_t& lParam) {
    switch (static_cast<UINT>(uMsg)) {
        case WM_MOUSEMOVE:
            // Moves come in a stream; m_mouseInside lets just the first one after a leave count as
            // an entry.
            if (!m_mouseInside) OnPointerEnter(static_cast<HWND>(lng_hWnd));
            break;
        case WM_MOUSELEAVE:
            OnPointerLeave();
            break;
        case WM_THEMECHANGED:
        case WM_SYSCOLORCHANGE:
            Refresh();
            break;
        default:
            break;
    }
}

void riDadude::OnPointerEnter(HWND hwnd) {
    // A handler of the events raised here may drop the last outside reference to the control. This
    // one keeps the object alive until the method ends, and the Terminated test stops a tooltip
    // being made for a control that is already closed.
    auto keepAlive = shared_from_this();
    m_mouseInside = true;
    TrackMouseLeave(hwnd);
    m_buttonState = kStateHot;
    Refresh();
    RaiseEvent(kEventMouseEnter);
    if (Terminated()) return;
    CreateToolTip();
}

void riDadude::OnPointerLeave() {
    // Held for the same reason as in OnPointerEnter; nothing follows the event, so no Terminated
    // test is needed.
    auto keepAlive = shared_from_this();
    m_mouseInside = false;
    m_buttonState = kStateNormal;
    Refresh();
    RaiseEvent(kEventMouseLeave);
}

}  // namespace ridadude
