/*
 * Runs the pop-up calculator, a borderless form that draws its own keys and uses the text of a
 * bound text box as its display. Form events enter through OnEvent; a key code or mouse position
 * becomes a key index, the press draws that key sunken and the release performs it. Digits collect
 * in m_entryText, while m_accumulator and m_pendingOperator hold the left side of the calculation.
 * The bound box and the caption colour are shared by the whole thread and must be set before the
 * form loads. The result stays in the box when the form closes.
 */
#include "pickers/tzDDCalculator/keypad.h"

#include <cmath>

#include "host/base/numbers.h"
#include "host/platform/gdi/gdi.h"
#include "host/platform/user/draw/draw.h"
#include "host/platform/user/draw/drawtext.h"
#include "host/platform/user/user.h"
#include "host/runtime/errors.h"
#include "host/runtime/surface.h"

namespace ddcalc {

namespace {

struct CommonState {
    // A shared reference, so the last bound box stays alive until another one is bound or the
    // thread ends.
    std::shared_ptr<runtime::intrinsics::TextBox> boundTextBox;
    OLE_COLOR keyCaptionColor = 0x80000012;
};

CommonState& Common() {
    // One state per thread: a box bound on one thread is not seen by a keypad on another.
    thread_local CommonState state;
    return state;
}

constexpr UINT kCaptionFormat = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
// Must stay the index of '=' in kKeyString: the drawing, KeyUp and MouseUp go by this index, while
// PerformKey goes by the character.
constexpr int kEqualsKey = 18;

char KeyChar(int index) {
    return kKeyString[index];
}

int KeyIndexOf(char c) {
    for (int i = 0; i < kKeyCount; ++i)
        if (KeyChar(i) == c) return i;
    return -1;
}

// The key a key code presses with no shift state, or with Shift alone; -1 for none.
int KeyOfCode(int16_t code, int16_t shift) {
    // These are the places of the signs on a US keyboard: Shift+5 is '%', Shift+8 is '*' and Shift
    // with the '=' key is '+'.
    if (shift == 1) {
        switch (code) {
            case 53:
                return KeyIndexOf('%');
            case 56:
                return KeyIndexOf('*');
            case 187:
                return KeyIndexOf('+');
            default:
                return -1;
        }
    }
    if (shift != 0) return -1;
    if (code >= 48 && code <= 57) return KeyIndexOf(static_cast<char>(code));
    // The digits of the numeric keypad, which have codes of their own: 100 gives '4'.
    if (code >= 96 && code <= 105) return KeyIndexOf(static_cast<char>('0' + code - 96));
    switch (code) {
        case 110:
        case 190:
            return KeyIndexOf('.');
        case 107:
            return KeyIndexOf('+');
        case 109:
        case 189:
            return KeyIndexOf('-');
        case 106:
            return KeyIndexOf('*');
        case 111:
        case 191:
            return KeyIndexOf('/');
        case 67:
            return KeyIndexOf('C');
        case 8:
            return KeyIndexOf('\xAB');
        case 13:
        // Enter and the unshifted '=' key both finish the calculation.
        case 187:
            return kEqualsKey;
        default:
            return -1;
    }
}

// Only an optional leading "-", digits and at most one "." continue as the typed number.
bool IsPlainEntry(const std::string& text) {
    // Empty text and a lone "-" pass as well, since the loop then finds nothing to object to.
    size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] == '.' && !point) {
            point = true;
        } else if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    return true;
}

// a op b; false for a division by zero or a result beyond the range of a double.
bool Calculate(double a, double b, const std::string& op, double* result) {
    if (op == "+") {
        *result = a + b;
    } else if (op == "-") {
        *result = a - b;
    } else if (op == "*") {
        *result = a * b;
    } else if (op == "/") {
        if (b == 0) return false;
        *result = a / b;
    } else {
        *result = 0;
    }
    // Catches overflow, which does not throw: 1e308 * 10 gives infinity and is reported as a
    // failure.
    return std::isfinite(*result);
}

}  // namespace

// A tie goes to the even neighbour: 12.5 gives 12 and 13.5 gives 14.
int Rounded(double value) {
    return static_cast<int>(base::RoundHalfEven(value));
}

// Unreadable text counts as 0 here; DisplayedValue is the one to use where a failure must be told
// apart from zero.
double NumberIn(const std::string& text) {
    try {
        return base::TextValue(text);
    } catch (const base::Error&) {
        return 0;
    }
}

std::shared_ptr<runtime::intrinsics::TextBox> BoundTextBox() {
    return Common().boundTextBox;
}

void SetBoundTextBox(std::shared_ptr<runtime::intrinsics::TextBox> box) {
    Common().boundTextBox = std::move(box);
}

OLE_COLOR KeyCaptionColor() {
    return Common().keyCaptionColor;
}

void SetKeyCaptionColor(OLE_COLOR colour) {
    Common().keyCaptionColor = colour;
}

std::shared_ptr<Keypad> Keypad::Create() {
    auto keypad = std::shared_ptr<Keypad>(new Keypad);
    keypad->m_form = runtime::intrinsics::Form::New("fzDDCalcCalculator");
    auto& form = *keypad->m_form;
    form.SetBorderStyle(0);
    form.SetKeyPreview(true);
    form.SetShowInTaskbar(false);
    // The keypad owns the form and the form owns the handler, so a strong reference in the handler
    // would keep both alive for ever. The caller must therefore hold the keypad while the form is
    // open, or its events go nowhere.
    std::weak_ptr<Keypad> weak = keypad;
    form.SetEventHandler(
        [weak](runtime::intrinsics::Form&, const std::string& event, runtime::CallArgs args) {
            if (auto self = weak.lock()) self->OnEvent(event, args);
        });
    return keypad;
}

void Keypad::OnEvent(const std::string& event, runtime::CallArgs args) {
    // Performing '=' or closing the form can end the last outside use of the keypad while this
    // call is still running.
    auto keepAlive = shared_from_this();
    auto integer = [&](size_t i) { return args[i].Deref().ToInteger(); };
    auto single = [&](size_t i) { return args[i].Deref().ToSingle(); };
    if (event == "Load") {
        Load();
    } else if (event == "KeyDown") {
        KeyDown(integer(0), integer(1));
    } else if (event == "KeyUp") {
        KeyUp();
    } else if (event == "KeyPress") {
        KeyPress(integer(0));
    } else if (event == "MouseDown") {
        MouseDown(integer(0), integer(1), single(2), single(3));
    } else if (event == "MouseUp") {
        MouseUp(single(2), single(3));
    } else if (event == "Unload") {
        Unload();
    }
}

void Keypad::Load() {
    runtime::HostForm& host = m_form->Host();
    // The design: persistent drawing, the arrow, Arial 8.25 bold.
    host.SetAutoRedraw(true);
    host.SetMousePointer(1);
    auto font = host.Font();
    font->SetName("Arial");
    font->SetSize(8.25);
    font->SetBold(true);
    host.SetFont(font);
    // The size is set during loading because DropCalculator measures the form right afterwards to
    // place it.
    m_form->SetWidth(kKeypadWidth);
    m_form->SetHeight(kKeypadHeight);
    m_twipsPerPixelX = Rounded(runtime::TwipsPerPixelX());
    m_twipsPerPixelY = Rounded(runtime::TwipsPerPixelY());
    auto box = BoundTextBox();
    // The number already in the box becomes the entry, so further digits are added to it; without
    // a bound box the entry starts at "0".
    std::string text = box ? box->Text() : "0";
    // A formatted number continues as its plain text.
    m_entryText = IsPlainEntry(text) ? text : base::NumberText(NumberIn(text));
    // Set before the device context is fetched, so that the captions are drawn in this colour.
    host.SetForeColor(KeyCaptionColor());
    HDC dc = static_cast<HDC>(host.hDC());
    RECT frame{0, 0, Rounded(host.ScaleWidth() / m_twipsPerPixelX),
               Rounded(host.ScaleHeight() / m_twipsPerPixelY)};
    DrawEdge(dc, &frame, BDR_RAISEDINNER, BF_RECT);
    // Captures the mouse from the start, so that even the first click outside the keypad reaches
    // MouseUp and closes it.
    SetCapture(static_cast<HWND>(m_form->hWnd()));
    // Fills m_keyRects, which the captions and the hit test depend on, so it has to come before
    // both.
    BuildKeypad();
    DrawKeyCaptions();
    m_pressedKey = -1;
    host.Refresh();
}

void Keypad::BuildKeypad() {
    HDC dc = static_cast<HDC>(m_form->Host().hDC());
    for (int i = 0; i < kKeyCount; ++i) {
        // Four keys to a row, 255 twips wide on a pitch of 300. The '=' key, index 18, falls in
        // row 4 and column 2 and is 555 wide, enough for two columns and the gap: it runs from 660
        // to 1215, or pixels 44 to 81 at 15 twips per pixel.
        int left = (i % 4) * 300 + 60, top = (i / 4) * 300 + 60;
        int right = left + (i == kEqualsKey ? 555 : 255), bottom = top + 255;
        RECT& r = m_keyRects[static_cast<size_t>(i)];
        SetRect(&r, Rounded(static_cast<double>(left) / m_twipsPerPixelX),
                Rounded(static_cast<double>(top) / m_twipsPerPixelY),
                Rounded(static_cast<double>(right) / m_twipsPerPixelX),
                Rounded(static_cast<double>(bottom) / m_twipsPerPixelY));
        DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
    }
}

void Keypad::DrawCaption(HDC dc, int index, RECT box) {
    char caption = KeyChar(index);
    DrawTextA(dc, &caption, 1, &box, kCaptionFormat);
}

void Keypad::DrawKeyCaptions() {
    HDC dc = static_cast<HDC>(m_form->Host().hDC());
    for (int i = 0; i < kKeyCount; ++i) DrawCaption(dc, i, m_keyRects[static_cast<size_t>(i)]);
}

bool Keypad::IsPointInKey(float x, float y, int index) const {
    // Lets callers pass -1 for "no key" without reading outside the array.
    if (index < 0 || index >= kKeyCount) return false;
    float px = x / static_cast<float>(m_twipsPerPixelX);
    float py = y / static_cast<float>(m_twipsPerPixelY);
    const RECT& r = m_keyRects[static_cast<size_t>(index)];
    // All four borders belong to the key. Neighbours are 45 twips apart, so no point falls in two
    // keys at the usual 15 twips per pixel.
    return px >= r.left && px <= r.right && py >= r.top && py <= r.bottom;
}

int16_t Keypad::HitTestKey(float x, float y) const {
    for (int i = 0; i < kKeyCount; ++i)
        if (IsPointInKey(x, y, i)) return static_cast<int16_t>(i);
    return -1;
}

// Besides drawing, this is what records the pressed key in m_pressedKey or clears it, and KeyUp
// and MouseUp rely on that.
void Keypad::DrawKey(int index, bool pressed) {
    runtime::HostForm& host = m_form->Host();
    HDC dc = static_cast<HDC>(host.hDC());
    RECT key = m_keyRects[static_cast<size_t>(index)];
    HBRUSH brush = CreateSolidBrush(GetBkColor(dc));
    // Wipes the old caption and edge first, as the pressed caption sits one pixel further right
    // and down and would otherwise overlap the old one.
    FillRect(dc, &key, brush);
    if (pressed) {
        DrawCaption(dc, index, {key.left + 1, key.top + 1, key.right + 1, key.bottom + 1});
        DrawEdge(dc, &key, BDR_SUNKENOUTER, BF_RECT);
        host.Refresh();
        m_pressedKey = static_cast<int16_t>(index);
    } else {
        DrawCaption(dc, index, key);
        DrawEdge(dc, &key, BDR_RAISEDINNER, BF_RECT);
        host.Refresh();
        m_pressedKey = -1;
    }
    DeleteObject(brush);
}

void Keypad::KeyDown(int16_t keyCode, int16_t shift) {
    int key = KeyOfCode(keyCode, shift);
    // Only shows the key as pressed; the work waits for KeyUp, so a key held down and repeating
    // still counts once.
    if (key >= 0) DrawKey(key, true);
}

void Keypad::KeyUp() {
    // A release without a recorded press does nothing, for example that of a key the keypad does
    // not use.
    if (m_pressedKey == -1) return;
    int key = m_pressedKey;
    PerformKey(key);
    // The '=' key has closed the form by now, so it must not be drawn again.
    if (key != kEqualsKey) DrawKey(key, false);
}

void Keypad::KeyPress(int16_t keyAscii) {
    // Escape closes the keypad without restoring the earlier text: what the display shows at that
    // moment becomes the control's value.
    if (keyAscii == 27) Close();
}

void Keypad::MouseDown(int16_t button, int16_t shift, float x, float y) {
    if (button != 1 || shift != 0) return;
    int key = HitTestKey(x, y);
    if (key != -1) DrawKey(key, true);
}

void Keypad::MouseUp(float x, float y) {
    if (m_pressedKey != -1) {
        int key = m_pressedKey;
        // Letting go away from the pressed key cancels it: the key is raised again but not
        // performed.
        if (IsPointInKey(x, y, key)) {
            PerformKey(key);
            if (key == kEqualsKey) return;
        }
        DrawKey(key, false);
    }
    // The keypad holds the capture, so a release anywhere outside it arrives here.
    runtime::HostForm& host = m_form->Host();
    if (x < 0 || y < 0 || x > host.ScaleWidth() || y > host.ScaleHeight()) {
        ReleaseCapture();
        Close();
    } else {
        // Takes the capture again after a release inside, so that a later click outside still
        // arrives here.
        SetCapture(static_cast<HWND>(m_form->hWnd()));
    }
}

void Keypad::PerformKey(int index) {
    char c = KeyChar(index);
    switch (c) {
        case '%':
            DoPercent();
            break;
        case '*':
        case '+':
        case '-':
        case '/':
            DoOperator(c);
            break;
        case '=':
            DoEquals();
            break;
        case 'C':
            DoClear();
            break;
        case '\xAB':
            DoBackspace();
            break;
        default:
            // What is left are the digits and the decimal point.
            AddDigit(c);
            break;
    }
}

void Keypad::AddDigit(char code) {
    bool hasPoint = m_entryText.find('.') != std::string::npos;
    if (hasPoint && code == '.') return;
    if (code == '.') {
        double value = 0;
        bool readable = true;
        try {
            value = base::TextValue(m_entryText);
        } catch (const base::Error&) {
            readable = false;
        }
        // A point typed on a zero starts from a single "0", so the entry reads "0."; on "12" it
        // reads "12.".
        if (readable && value == 0) m_entryText = "0";
    } else if (m_entryText == "0") {
        // A lone zero gives way to the next digit; a "0" that starts a number is entered.
        m_entryText.clear();
    }
    m_entryText += code;
    ShowDisplay(m_entryText);
}

void Keypad::DoBackspace() {
    if (!m_entryText.empty()) m_entryText.pop_back();
    if (m_entryText == "0") m_entryText.clear();
    // The display is never left empty: removing the only digit of "5" shows "0".
    if (m_entryText.empty()) m_entryText = "0";
    ShowDisplay(m_entryText);
}

// Reads the box rather than m_entryText, because after an operator the entry is empty while the
// box shows the running result.
bool Keypad::DisplayedValue(double* value) const {
    auto box = BoundTextBox();
    try {
        *value = box ? base::TextValue(box->Text()) : 0;
    } catch (const base::Error&) {
        return false;
    }
    return true;
}

// Starts again from 0 but keeps the operator just pressed: after 5 / 0 + the display shows 0 and
// the next number is added to it.
void Keypad::ArithmeticFault(const std::string& pending) {
    ResetState();
    m_pendingOperator = pending;
    ShowDisplay("0");
}

// Works strictly from left to right. In 2 + 3 * 4 = the '+' stores 2, the '*' first works out 5
// and then waits, and the '=' gives 20.
void Keypad::DoOperator(char code) {
    const std::string op(1, code);
    double shown = 0;
    if (m_pendingOperator.empty()) {
        if (!DisplayedValue(&shown)) return ArithmeticFault(op);
        m_accumulator = shown;
        m_pendingOperator = op;
        m_entryText.clear();
    } else {
        // Without a new entry, a different operator merely replaces the waiting one: 2 + * leaves
        // only the '*'. The same operator again, or '=', calculates with the number shown, so 2 +
        // = gives 4.
        if (!m_entryText.empty() || op == m_pendingOperator || op == "=") {
            double result = 0;
            if (!DisplayedValue(&shown) ||
                !Calculate(m_accumulator, shown, m_pendingOperator, &result)) {
                return ArithmeticFault(op);
            }
            m_accumulator = result;
            m_operand = 0;
            m_entryText.clear();
        }
        m_pendingOperator = op;
    }
    ShowDisplay(base::NumberText(m_accumulator));
}

// Finishes the waiting operation with a hundredth of the number shown: 200 * 10 % gives 20 and 200
// / 10 % gives 2000. With no operator waiting, the display becomes 0.
void Keypad::DoPercent() {
    if (m_pendingOperator.empty()) {
        m_accumulator = 0;
    } else {
        double shown = 0;
        if (!DisplayedValue(&shown)) return ArithmeticFault("");
        double p = shown / 100;
        double result = m_accumulator;
        bool sound = true;
        if (m_pendingOperator == "+") {
            result = p + m_accumulator;
        } else if (m_pendingOperator == "-") {
            result = m_accumulator - p;
        } else if (m_pendingOperator == "*") {
            result = p * m_accumulator;
        } else if (m_pendingOperator == "/") {
            // Tested before dividing, so that a percentage of zero ends in the fault path.
            sound = p != 0;
            if (sound) result = m_accumulator / p;
        }
        if (!sound || !std::isfinite(result)) return ArithmeticFault("");
        m_accumulator = result;
        m_operand = 0;
        m_pendingOperator.clear();
    }
    ShowDisplay(base::NumberText(m_accumulator));
    // With the entry empty, the next digit begins a new number instead of extending the result.
    m_entryText.clear();
}

void Keypad::DoClear() {
    ResetState();
    ShowDisplay("0");
}

void Keypad::DoEquals() {
    // Finishes any waiting operation and leaves the result in the box, or "0" after a fault. It
    // also leaves '=' as the waiting operator, which ResetState then clears.
    DoOperator('=');
    ResetState();
    Close();
}

// Leaves the display alone, so DoEquals can clear the calculation and still keep its result in the
// box.
void Keypad::ResetState() {
    m_accumulator = 0;
    m_operand = 0;
    m_pendingOperator.clear();
    m_entryText.clear();
}

void Keypad::ShowDisplay(const std::string& text) {
    auto box = BoundTextBox();
    if (!box) return;
    box->SetText(text);
    // Paints the box at once, without waiting for its next paint message.
    box->Refresh();
}

void Keypad::Close() {
    // Puts the caret behind the last character. Unloading the form afterwards ends the modal Show,
    // and DropCalculator goes on to read the box.
    if (auto box = BoundTextBox()) box->SetSelStart(static_cast<int32_t>(box->Text().size()));
    m_form->Unload();
}

}  // namespace ddcalc
