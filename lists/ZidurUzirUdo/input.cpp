// The outer shell: start, size and end of an instance, the mouse and key handlers that pass
// input on to selection, keys and scroll bar, the double-click filter and the window messages
// heard through the control's own subclass.
#include "host/base/numbers.h"
#include "host/platform/kernel/system.h"
#include "host/platform/user/user.h"
#include "lists/ZidurUzirUdo/listbox.h"

namespace zidur {

namespace {

constexpr float kDesignedWidth = 2400;
constexpr float kDesignedHeight = 2400;

}  // namespace

ZidurUzirUdo::ZidurUzirUdo() {
    SetDesignedExtent(kDesignedWidth, kDesignedHeight);
    SetScaleMode(runtime::kScalePixels);
    SetAutoRedraw(true);
}

ZidurUzirUdo::~ZidurUzirUdo() = default;

void ZidurUzirUdo::Initialize() {
    m_items.assign(1, Item{});
    m_currentIndex = -1;
    m_listIndex = -1;
    m_lastDragIndex = -1;
    m_thumbSizeDirty = true;
    m_listCount = 0;
    m_caretIndex = 0;
    m_tileBrush = 0;
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
    GetVersionExA(&version);
    m_isWinNT = (version.dwPlatformId & 2) == VER_PLATFORM_WIN32_NT;
}

void ZidurUzirUdo::Resize() {
    RebuildAll();
    Redraw();
    RaiseEvent(kEventResize);
}

void ZidurUzirUdo::Terminate() {
    runtime::ResumeNext next;
    next([&] { m_items.clear(); });
    next([&] { DestroyBackBuffer(); });
    next([&] { DeleteTileBrush(); });
    next([&] { m_subclass.EndAllSubclasses(); });
}

void ZidurUzirUdo::SubclassOwnWindow() {
    if (!UserModeNow()) return;
    const int32_t hwnd = static_cast<int32_t>(SurfaceWindow());
    m_subclass.SetObject(ThunkHandle());
    // A window that refuses the subclass stays as it is; the control works without hover,
    // focus frame and wheel.
    if (m_subclass.BeginSubclass(hwnd) < 0) return;
    for (UINT msg : {WM_MOUSEMOVE, WM_MOUSELEAVE, WM_MOUSEWHEEL, WM_SETFOCUS, WM_KILLFOCUS}) {
        m_subclass.RegisterMessage(hwnd, static_cast<int32_t>(msg), common::kSubclassAfter);
    }
}

void ZidurUzirUdo::TrackMouseLeave(HWND hwnd) {
    TRACKMOUSEEVENT track;
    track.cbSize = sizeof(TRACKMOUSEEVENT);
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = hwnd;
    track.dwHoverTime = 0;
    _TrackMouseEvent(&track);
}

// ---- mouse ----

void ZidurUzirUdo::Click() {
    if (MouseOverIndex(m_mouseY) != -1 && m_enabled && !m_rightButtonDown) {
        RaiseEvent(kEventClick);
    }
}

void ZidurUzirUdo::DblClick() {
    const bool inList = IsInList(m_mouseX, m_mouseY);
    if (inList && m_dblClickBehavior != 1 && m_style != kCheckBox) {
        RaiseEvent(kEventDblClick);
    } else if (m_enabled && !m_rightButtonDown) {
        // The second click becomes a press of its own, delivered after this handler.
        mouse_event(MOUSEEVENTF_LEFTDOWN, static_cast<DWORD>(base::CLng(m_mouseX)),
                    static_cast<DWORD>(base::CLng(m_mouseY)), 0, 0);
    }
}

void ZidurUzirUdo::MouseDown(int16_t button, int16_t shift, float x, float y) {
    if (!m_enabled) return;
    auto keepAlive = shared_from_this();
    m_dragEnabled = false;
    m_rightButtonDown = button == 2;
    if (button == 1) {
        switch (m_hitPart) {
            case 1:
                if (MouseOverIndex(y) == -1) break;
                m_dragEnabled = m_storedDragEnabled;
                m_pressedPart = 1;
                switch (Mode()) {
                    case 0:
                        ClickCheckMode();
                        break;
                    case 1:
                        ClickNoneMode();
                        break;
                    case 2:
                        ClickSimpleMode();
                        break;
                    case 3:
                        ClickExtendedMode();
                        break;
                    default:
                        break;
                }
                break;
            case 2:
                m_pressedPart = 5;
                ScrollLineUp();
                break;
            case 3:
                m_pressedPart = 4;
                ScrollLineDown();
                break;
            case 4:
                if (IsAboveThumb(y)) {
                    m_pressedPart = 2;
                    ScrollPageUp();
                } else {
                    m_pressedPart = 3;
                    ScrollPageDown();
                }
                break;
            case 5:
                m_pressedPart = 6;
                m_buttonHeld = true;
                m_thumbDragStartY = y;
                DragThumb();
                break;
            default:
                break;
        }
    }
    if (Terminated()) return;
    RaiseEvent(kEventMouseDown, button, shift, x, y);
}

void ZidurUzirUdo::MouseUp(int16_t button, int16_t shift, float x, float y) {
    if (!m_enabled) return;
    if (button == 1) {
        const int32_t pressed = m_pressedPart;
        m_pressedPart = 0;
        switch (pressed) {
            case 4:
                DrawScrollButton(2);
                break;
            case 5:
                DrawScrollButton(1);
                break;
            case 2:
            case 3:
                DrawScrollBar(-1);
                break;
            default:
                m_dragEnabled = false;
                break;
        }
        DrawingSurface::Refresh();
        m_buttonHeld = false;
    }
    RaiseEvent(kEventMouseUp, button, shift, x, y);
}

void ZidurUzirUdo::MouseMove(int16_t button, int16_t shift, float x, float y) {
    auto keepAlive = shared_from_this();
    m_mouseX = x;
    m_mouseY = y;
    ClassifyPoint(x, y);
    if (!AutoScrollAtEdge() && !JumpThumbToEnd()) {
        if (m_pressedPart != 0 && m_buttonHeld && !m_thumbDragging) {
            DragThumb();
        } else if (m_pressedPart == 1 && m_hitPart == 1 && !m_dragEnabled) {
            DragSelect();
        }
    }
    if (Terminated()) return;
    RaiseEvent(kEventMouseMove, button, shift, x, y);
}

// ---- keys ----

void ZidurUzirUdo::KeyDown(int16_t& keyCode, int16_t shift) {
    if (!m_enabled) return;
    m_shiftDown = (shift & 1) != 0;
    if (m_shiftDown) m_shiftAnchor = m_caretIndex;
    m_ctrlDown = (shift & 2) != 0;
    switch (keyCode) {
        case 34:
            HandlePageDownKey();
            break;
        case 33:
            HandlePageUpKey();
            break;
        case 35:
            HandleEndKey();
            break;
        case 36:
            HandleHomeKey();
            break;
        case 38:
        case 37:
            HandleLineUpKey();
            break;
        case 40:
        case 39:
            HandleLineDownKey();
            break;
        case 32:
            HandleSpaceKey();
            break;
        default:
            break;
    }
    RaiseEvent(kEventKeyDown, keyCode, shift);
}

void ZidurUzirUdo::KeyPress(int16_t& keyAscii) {
    if (m_enabled) RaiseEvent(kEventKeyPress, keyAscii);
}

void ZidurUzirUdo::KeyUp(int16_t& keyCode, int16_t shift) {
    if (!m_enabled) return;
    m_shiftDown = (shift & 1) != 0;
    m_ctrlDown = (shift & 2) != 0;
    RaiseEvent(kEventKeyUp, keyCode, shift);
}

// ---- window messages ----

void ZidurUzirUdo::SubclassProc(bool bBefore, int16_t& bHandled, int32_t& lReturn,
                                int32_t& lng_hWnd, int32_t& uMsg, int32_t& wParam,
                                int32_t& lParam) {
    auto keepAlive = shared_from_this();
    switch (static_cast<UINT>(uMsg)) {
        case WM_SETFOCUS:
            if (!m_enabled) break;
            m_hasFocus = true;
            DrawItem(m_caretIndex, m_style == kCheckBox || Flag(m_caretIndex), true);
            DrawingSurface::Refresh();
            break;
        case WM_KILLFOCUS:
            if (!m_enabled) break;
            m_hasFocus = false;
            m_pressedPart = 0;
            m_shiftDown = false;
            m_ctrlDown = false;
            DrawItem(m_caretIndex, m_style == kCheckBox || Flag(m_caretIndex), false);
            DrawingSurface::Refresh();
            break;
        case WM_MOUSEMOVE:
            if (!m_enabled || m_mouseInside) break;
            m_mouseInside = true;
            TrackMouseLeave(static_cast<HWND>(lng_hWnd));
            RaiseEvent(kEventMouseEnter);
            break;
        case WM_MOUSELEAVE:
            m_mouseInside = false;
            RaiseEvent(kEventMouseLeave);
            break;
        case WM_MOUSEWHEEL:
            if (!m_hasFocus) break;
            if (wParam > 0) {
                ScrollLineUp();
            } else {
                ScrollLineDown();
            }
            break;
        default:
            break;
    }
}

}  // namespace zidur
