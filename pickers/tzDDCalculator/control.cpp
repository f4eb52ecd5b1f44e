// tzDDCalculator's layout, drawing, input, menu and drop.
#include "host/base/format.h"
#include "host/base/numbers.h"
#include "host/platform/gdi/gdi.h"
#include "host/platform/user/draw/draw.h"
#include "host/platform/user/draw/drawtext.h"
#include "host/platform/user/menu.h"
#include "host/platform/user/user.h"
#include "host/runtime/intrinsics/globals.h"
#include "pickers/tzDDCalculator/calculator.h"
#include "pickers/tzDDCalculator/keypad.h"

namespace ddcalc {

namespace {

// These sizes are in twips: at 15 twips per pixel the height of 285 is 19 pixels and the minimum
// width of 300 is 20.
constexpr float kFixedHeight = 285;
constexpr float kMinimumWidth = 300;
constexpr float kButtonWidth = 190;
// The high bit marks a system colour, with its index in the low byte, so the embossed arrow
// follows the user's colour scheme.
constexpr OLE_COLOR kHighlight3D = 0x80000014;
constexpr OLE_COLOR kButtonShadow = 0x80000010;
constexpr UINT kArrowFormat = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
constexpr UINT kDisabledGrayed = MF_DISABLED | MF_GRAYED;

runtime::intrinsics::ClipboardObject& Clipboard() {
    // The cast to a reference throws std::bad_cast if the global object is of another type; there
    // is no null to test for.
    return dynamic_cast<runtime::intrinsics::ClipboardObject&>(
        *runtime::intrinsics::Globals()->Clipboard());
}

}  // namespace

// ---- Layout and drawing ----

void tzDDCalculator::Resize() {
    // Whatever height the control was given is put back to the fixed one, and the layout comes
    // last because it measures the final size.
    SetHeight(kFixedHeight);
    if (Width() < kMinimumWidth) SetWidth(kMinimumWidth);
    LayoutControls(m_appearance);
}

// Places the text box and the button in twips and draws the borders in pixels. In 3D at 15 twips
// per pixel, with w = 1500 and h = 285, the text box starts at 45 and is 1235 wide, so it ends at
// 1280, exactly where the button begins.
void tzDDCalculator::LayoutControls(int32_t appearance) {
    const float w = ScaleWidth(), h = ScaleHeight();
    const float x = static_cast<float>(m_twipsPerPixelX), y = static_cast<float>(m_twipsPerPixelY);
    const bool is3D = appearance == dc3D;
    if (is3D) {
        m_txtEdit->Move(2 * x + 15, 2 * y + 15, w - 4 * x - kButtonWidth - 15, h - 4 * y - 15);
    } else {
        m_txtEdit->Move(x + 15, y + 15, w - 2 * x - kButtonWidth - 15, h - 2 * y - 15);
    }
    Cls();
    HDC dc = static_cast<HDC>(hDC());
    RECT edge{0, 0, Rounded(w / x), Rounded(h / y)};
    if (is3D) {
        DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
    } else {
        DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT | BF_FLAT | BF_MONO);
    }
    Refresh();
    if (is3D) {
        m_picButton->Move(w - kButtonWidth - 30, ScaleTop() + 2 * y, kButtonWidth, h - 4 * y);
    } else {
        m_picButton->Move(w - kButtonWidth, 0, kButtonWidth, Height());
    }
    // Must follow the Move above, because DrawButtonEdge takes its rectangle from the button's
    // current size. The arrow comes last, since drawing the edge clears the surface.
    DrawButtonEdge(is3D ? BF_RECT : BF_RECT | BF_FLAT);
    m_picButton->Surface().Refresh();
    DrawDropArrow();
}

void tzDDCalculator::DrawButtonEdge(UINT flags) {
    auto& button = m_picButton->Surface();
    button.Cls();
    RECT edge{0, 0, Rounded(button.ScaleWidth() / m_twipsPerPixelX),
              Rounded(button.ScaleHeight() / m_twipsPerPixelY)};
    DrawEdge(static_cast<HDC>(button.hDC()), &edge, EDGE_RAISED, flags);
}

void tzDDCalculator::DrawDropButton(bool pressed) {
    // A flat button has no sunken look, so m_buttonPressed stays as it is; ButtonEvent therefore
    // tests that flag only in the 3D appearance.
    if (m_appearance == dcFlat) return;
    DrawButtonEdge(pressed ? BF_RECT | BF_FLAT : BF_RECT);
    // Set before the arrow is drawn, because DrawDropArrow reads the flag to shift the arrow.
    m_buttonPressed = pressed;
    DrawDropArrow();
    m_picButton->Surface().Refresh();
}

void tzDDCalculator::DrawDropArrow() {
    auto& button = m_picButton->Surface();
    const double wp = button.ScaleWidth() / m_twipsPerPixelX;
    const double hp = button.ScaleHeight() / m_twipsPerPixelY;
    HDC dc = static_cast<HDC>(button.hDC());
    // Only the area inside the two-pixel edge is wiped, so the arrow can change colour under the
    // mouse without the edge being drawn again.
    RECT inside{2, 2, Rounded(wp - 2), Rounded(hp - 2)};
    HBRUSH brush = CreateSolidBrush(GetBkColor(dc));
    FillRect(dc, &inside, brush);
    DeleteObject(brush);
    RECT arrow{0, 0, Rounded(wp), Rounded(hp - 1)};
    auto draw = [&](const RECT& box, OLE_COLOR colour) {
        button.SetForeColor(colour);
        HDC textDC = static_cast<HDC>(button.hDC());  // takes the colour
        RECT r = box;
        DrawTextA(textDC, "6", 1, &r, kArrowFormat);
    };
    if (Enabled()) {
        // A pressed button shows its arrow one pixel further right and down, which makes it seem
        // to sink with the edge.
        if (m_buttonPressed) arrow = {1, 1, Rounded(wp + 1), Rounded(hp)};
        draw(arrow, m_hotTracking && m_mouseOverButton ? m_dropButtonForeColorOnMouse
                                                       : m_dropButtonForeColor);
    } else {
        // Embossed: a highlight one pixel down and right, the shadow over it.
        draw({1, 1, Rounded(wp + 1), Rounded(hp)}, kHighlight3D);
        draw(arrow, kButtonShadow);
    }
    button.Refresh();
}

// ---- The value in the box ----

std::string tzDDCalculator::Formatted() const {
    return base::Format(base::Variant(m_value), m_numberFormat);
}

void tzDDCalculator::ShowValue() {
    m_txtEdit->SetText(m_hasFocus ? base::NumberText(m_value) : Formatted());
}

// ---- The text box ----

void tzDDCalculator::TextEvent(const std::string& event, runtime::CallArgs args) {
    // Event handlers of the host run inside RaiseEvent and may release the control; this reference
    // keeps it alive until the method returns.
    auto keepAlive = shared_from_this();
    if (event == "Change") {
        RaiseEvent(kEventChange);
    } else if (event == "Click") {
        RaiseEvent(runtime::kDispidClick);
    } else if (event == "GotFocus") {
        m_hasFocus = true;
        // While the keypad is open its last display stays: the drop reads it back.
        if (m_dropped) return;
        m_txtEdit->SetText(base::NumberText(m_value));
        m_txtEdit->SetSelStart(0);
        m_txtEdit->SetSelLength(static_cast<int32_t>(m_txtEdit->Text().size()));
    } else if (event == "LostFocus") {
        m_hasFocus = false;
        // Leaving the box is what turns the typed text into the value; text that cannot be read
        // counts as 0. The value has to be taken before the formatted text replaces what was
        // typed.
        m_value = NumberIn(m_txtEdit->Text());
        if (!m_dropped) {
            m_txtEdit->SetText(Formatted());
        } else if (m_txtEdit->Text() != base::NumberText(m_value)) {
            // While the keypad is open the box keeps plain text that the keypad can go on with. It
            // is rewritten only if it differs from the number's own form, as "1.50" does from
            // "1.5".
            m_txtEdit->SetText(base::NumberText(m_value));
        }
        m_txtEdit->SetSelStart(0);
    } else if (event == "KeyPress") {
        int16_t key = args[0].Deref().ToInteger();
        TextKeyPress(key);
        // The key is handed back through the argument, so a character that TextKeyPress set to 0
        // is dropped by the box.
        args[0].Deref() = base::Variant(key);
    } else if (event == "KeyDown" || event == "KeyUp") {
        int16_t code = args[0].Deref().ToInteger(), shift = args[1].Deref().ToInteger();
        RaiseEvent(event == "KeyDown" ? runtime::kDispidKeyDown : runtime::kDispidKeyUp, code,
                   shift);
        args[0].Deref() = base::Variant(code);
    } else if (event == "MouseDown" || event == "MouseMove" || event == "MouseUp") {
        int16_t button = args[0].Deref().ToInteger(), shift = args[1].Deref().ToInteger();
        float x = args[2].Deref().ToSingle(), y = args[3].Deref().ToSingle();
        int32_t id = event == "MouseDown"   ? runtime::kDispidMouseDown
                     : event == "MouseMove" ? runtime::kDispidMouseMove
                                            : runtime::kDispidMouseUp;
        RaiseEvent(id, button, shift, x, y);
    } else if (event == "Validate") {
        bool cancel = args[0].Deref().ToBoolean();
        RaiseEvent(kEventValidate, cancel);
        // The host's answer travels back through the argument; true keeps the focus in the box.
        args[0].Deref() = base::Variant::FromBool(cancel);
    }
    // DblClick does nothing.
}

void tzDDCalculator::TextKeyPress(int16_t& keyAscii) {
    // The host sees the character before the filter does, so a character it puts in its place is
    // filtered as well.
    RaiseEvent(runtime::kDispidKeyPress, keyAscii);
    const std::string& text = m_txtEdit->Text();
    // Lets through digits, backspace (8), a first "-" at the very start and a first ".". With "12"
    // in the box and the caret after the 1, a "-" is dropped. Other control characters are dropped
    // too; Ctrl+C and Ctrl+V do their work in KeyDown.
    const bool kept =
        (keyAscii >= '0' && keyAscii <= '9') || keyAscii == 8 ||
        (keyAscii == '-' && m_txtEdit->SelStart() == 0 && text.find('-') == std::string::npos) ||
        (keyAscii == '.' && text.find('.') == std::string::npos);
    if (!kept) keyAscii = 0;
}

// ---- Keys ----

void tzDDCalculator::KeyDown(int16_t& keyCode, int16_t shift) {
    // The shift argument is a sum of 1 for Shift, 2 for Ctrl and 4 for Alt. It is compared for
    // equality, so Alt+Down opens the keypad but Ctrl+Alt+Down does not.
    if ((keyCode == VK_DOWN && shift == 4) || (keyCode == VK_F4 && shift == 0)) {
        DropCalculator();
    } else if (keyCode == 'C' && shift == 2) {
        Copy();
    } else if (keyCode == 'V' && shift == 2) {
        Paste();
    }
}

void tzDDCalculator::GotFocus() {
    if (m_txtEdit->CanFocus()) m_txtEdit->SetFocus();
}

void tzDDCalculator::Copy() {
    std::string selected = m_txtEdit->SelText();
    // With nothing selected the clipboard keeps its present contents.
    if (!selected.empty()) Clipboard().SetText(selected, 1);
}

bool tzDDCalculator::CanPaste() const {
    if (m_txtEdit->Locked() || !Clipboard().GetFormat(1)) return false;
    // NumberIn gives 0 for unreadable text as well as for zero, so this one test turns both away.
    return NumberIn(Clipboard().GetText(1)) != 0;
}

void tzDDCalculator::Paste() {
    if (CanPaste()) m_txtEdit->SetSelText(Clipboard().GetText(1));
}

// ---- The drop button ----

void tzDDCalculator::ButtonEvent(const std::string& event, runtime::CallArgs args) {
    auto keepAlive = shared_from_this();
    if (event == "GotFocus") {
        // The button does not keep the focus but hands it to the text box, where typing belongs.
        m_txtEdit->SetFocus();
        return;
    }
    if (event != "MouseDown" && event != "MouseMove" && event != "MouseUp") return;
    int16_t button = args[0].Deref().ToInteger(), shift = args[1].Deref().ToInteger();
    float x = args[2].Deref().ToSingle(), y = args[3].Deref().ToSingle();
    if (event == "MouseDown") {
        if (button == 1 && shift == 0) DrawDropButton(true);
    } else if (event == "MouseMove") {
        // Only the first move over the button gets in here. The flag saves asking for the leave
        // message on every move; WindowProc clears it when the mouse leaves, and since TME_LEAVE
        // reports once, the next entry asks again.
        if (!m_mouseOverButton && m_hotTracking && Ambient().UserMode()) {
            m_mouseOverButton = true;
            TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, ButtonWindow(),
                                  HOVER_DEFAULT};
            _TrackMouseEvent(&track);
            DrawDropArrow();
        }
    } else {
        if (m_appearance == dc3D) {
            // In 3D a release counts only after a press that sank the button. It is raised again
            // before the drop, so it does not stay sunken while the keypad is open.
            if (!m_buttonPressed) return;
            DrawDropButton(false);
        }
        auto& surface = m_picButton->Surface();
        // The release has to fall inside the button, so dragging off it before letting go cancels
        // the drop.
        if (button == 1 && shift == 0 && surface.ScaleLeft() < x && x < surface.ScaleWidth() &&
            surface.ScaleTop() < y && y < surface.ScaleHeight()) {
            DropCalculator();
        }
    }
}

void tzDDCalculator::DropCalculator() {
    auto keepAlive = shared_from_this();
    // Keypad::Load reads the text box and the caption colour from shared state, so both must be
    // set before the form is loaded.
    SetBoundTextBox(m_txtEdit);
    SetKeyCaptionColor(m_calcButtonTextColor);
    RECT rect{};
    GetWindowRect(static_cast<HWND>(hWnd()), &rect);
    auto keypad = Keypad::Create();
    auto form = keypad->Form();
    // Loading gives the form its size, which the placement below needs.
    form->Load();
    if (!form->Loaded()) return;
    // The keypad's right edge is aligned with the control's and its top with the control's bottom.
    // The window rectangle is in pixels and is turned into twips: a right edge at 400 becomes 6000
    // at 15 twips per pixel.
    form->SetLeft(static_cast<float>(m_twipsPerPixelX * rect.right) - form->Width());
    form->SetTop(static_cast<float>(m_twipsPerPixelY * rect.bottom));
    const float screenHeight =
        static_cast<float>(user::ScreenSize().cy * runtime::TwipsPerPixelY());
    // If the keypad would run past the bottom of the screen, it opens above the control instead.
    if (form->Height() + form->Top() > screenHeight)
        form->SetTop(static_cast<float>(m_twipsPerPixelY * rect.top) - form->Height());
    // Set before the keypad shows, because the focus handlers in TextEvent use it to leave the
    // keypad's plain display in the box.
    m_dropped = true;
    RaiseEvent(kEventBeforeCalculatorOpen);
    // The event just raised may have unloaded the form, hence the second test. Show(1) is modal
    // and returns once the keypad has closed.
    if (form->Loaded()) form->Show(1);
    // The box served as the keypad's display, so its text is now the result. The value is stored
    // before the closing event, whose handler can then read it.
    m_value = NumberIn(m_txtEdit->Text());
    m_dropped = false;
    RaiseEvent(kEventAfterCalculatorClose);
}

// ---- czDDCalcISubclass ----

int32_t tzDDCalculator::WindowProc(int32_t hWnd, int32_t iMsg, int32_t wParam, int32_t lParam) {
    // The window alone decides what happens, as iMsg is not tested: a message for the button means
    // that the mouse has left it, and one for the text box asks for the menu. Other messages must
    // not be routed here.
    auto keepAlive = shared_from_this();
    if (static_cast<HWND>(hWnd) == ButtonWindow()) {
        m_mouseOverButton = false;
        if (m_hotTracking) DrawDropArrow();
    } else if (static_cast<HWND>(hWnd) == TextWindow()) {
        ShowContextMenu(lParam);
    }
    return 0;
}

void tzDDCalculator::ShowContextMenu(int32_t lParam) {
    auto menu = static_cast<HMENU>(m_txtEditContextMenu);
    POINT cursor{};
    GetCursorPos(&cursor);
    // Both entries are set afresh each time, since the selection, the clipboard and the lock may
    // have changed since the menu was last shown.
    ModifyMenuA(menu, kMenuCopy,
                MF_BYCOMMAND | (m_txtEdit->SelText().empty() ? kDisabledGrayed : 0), kMenuCopy,
                "&Copy");
    ModifyMenuA(menu, kMenuPaste, MF_BYCOMMAND | (CanPaste() ? 0 : kDisabledGrayed), kMenuPaste,
                "&Paste");
    if (lParam == -1) return;  // asked for from the keyboard: no menu
    // With TPM_RETURNCMD the call returns the chosen command instead of posting it, and 0 if the
    // menu was dismissed, in which case neither branch runs.
    int command = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, cursor.x, cursor.y, 0,
                                 TextWindow(), nullptr);
    if (command == static_cast<int>(kMenuCopy)) {
        Copy();
    } else if (command == static_cast<int>(kMenuPaste)) {
        Paste();
    }
}

}  // namespace ddcalc
