/*
 * Answers message boxes from prepared answers or shows them as real dialogs, and logs each call
 * with its result. MessageBoxA tries a prepared answer first, opens a dialog only when there is
 * none and no script is running, and otherwise falls back to a default that it reports as
 * unanswered. The dialog's state is a Box on the stack of RunBox, which the window procedure and
 * the drawing code reach through g_box. Input handlers only record a result and set `done`; the
 * modal loop in RunBox notices this, and RunBox then destroys the window. Only one dialog can be
 * open at a time.
 */
#include "host/platform/user/msgbox.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/text/text.h"
#include "host/platform/user/answers.h"
#include "host/platform/user/draw/draw.h"
#include "host/platform/user/draw/drawtext.h"
#include "host/platform/user/user.h"

namespace {

constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
constexpr int kMinTextWidth = 120;

const char* ButtonLabel(int id) {
    switch (id) {
        case IDOK:
            return "OK";
        case IDCANCEL:
            return "Cancel";
        case IDABORT:
            return "&Abort";
        case IDRETRY:
            return "&Retry";
        case IDIGNORE:
            return "&Ignore";
        case IDYES:
            return "&Yes";
        case IDNO:
            return "&No";
        default:
            return "";
    }
}

char Mnemonic(int id) {
    std::string label = ButtonLabel(id);
    size_t amp = label.find('&');
    // Gives 0 for labels without a marked letter, here OK and Cancel. For "&Yes" the result is
    // 'y'.
    if (amp == std::string::npos || amp + 1 >= label.size()) return 0;
    return static_cast<char>(std::tolower(static_cast<unsigned char>(label[amp + 1])));
}

bool Has(const std::vector<int>& buttons, int id) {
    return std::find(buttons.begin(), buttons.end(), id) != buttons.end();
}

// What Esc and the close box give; 0 when the box cannot be dismissed that way.
int EscapeAnswer(UINT type) {
    std::vector<int> buttons = user::msgbox::Buttons(type);
    if (Has(buttons, IDCANCEL)) return IDCANCEL;
    if ((type & MB_TYPEMASK) == MB_OK) return IDOK;
    // Yes/No and Abort/Retry/Ignore boxes end here. Finish ignores the 0, so Esc and the close box
    // leave them open until a button is chosen.
    return 0;
}

std::vector<user::msgbox::Call>& Calls() {
    // Grows with each call until TakeCalls empties it.
    static std::vector<user::msgbox::Call> calls;
    return calls;
}

// ---- The dialog window

struct Box {
    HWND window = 0;
    std::string text;
    UINT type = 0;
    std::vector<int> buttons;
    std::vector<RECT> buttonRects;  // client coordinates
    RECT textRect{};
    RECT iconRect{};
    HFONT font = 0;
    // Index into `buttons`, always in range: RunBox checks the first value and MoveFocus wraps
    // around.
    int focus = 0;
    // Index of the button held down with the mouse, -1 for none.
    int pressed = -1;
    bool done = false;
    int result = 0;
};

// Points at the local Box of RunBox and is null at other times. While the window is being created
// the pointer is already set, but its `window` is still 0.
Box* g_box = nullptr;
const char* const kDialogClass = "#32770";
LRESULT BoxProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

void RegisterDialogClass() {
    user::EnsureWindowClass({.name = kDialogClass,
                             .procName = "msgbox.dialog",
                             .proc = BoxProc,
                             .background = static_cast<HBRUSH>(COLOR_BTNFACE + 1)});
}

void Finish(int result) {
    // A result of 0 means no answer and leaves the box open. Otherwise this only marks the box as
    // done; the window is destroyed by RunBox after its loop.
    if (result == 0 || g_box == nullptr) return;
    g_box->result = result;
    g_box->done = true;
}

int ButtonAt(POINT client) {
    for (size_t i = 0; i < g_box->buttonRects.size(); ++i) {
        if (PtInRect(&g_box->buttonRects[i], client)) return static_cast<int>(i);
    }
    // The gaps between buttons and the rest of the box give -1.
    return -1;
}

void DrawIcon(HDC dc, UINT icon, const RECT& box) {
    // The starting values, a blue "i" on white, serve the information icon and any kind without a
    // case below. The question mark changes only the glyph.
    COLORREF fill = RGB(255, 255, 255);
    COLORREF ink = RGB(0, 0, 255);
    const char* glyph = "i";
    switch (icon) {
        case MB_ICONHAND:
            fill = RGB(255, 0, 0);
            ink = RGB(255, 255, 255);
            glyph = "X";
            break;
        case MB_ICONQUESTION:
            glyph = "?";
            break;
        case MB_ICONEXCLAMATION:
            fill = RGB(255, 255, 0);
            ink = RGB(0, 0, 0);
            glyph = "!";
            break;
        default:
            break;
    }
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HBRUSH brush = CreateSolidBrush(fill);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    if (icon == MB_ICONEXCLAMATION) {
        POINT corners[3] = {{(box.left + box.right) / 2, box.top + 1},
                            {box.right - 1, box.bottom - 2},
                            {box.left, box.bottom - 2}};
        Polygon(dc, corners, 3);
    } else {
        Ellipse(dc, box.left, box.top, box.right, box.bottom);
    }
    // The old objects go back first, because GDI does not delete a pen or brush properly while it
    // is selected into a device context.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);

    HFONT font =
        CreateFontA(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Times New Roman");
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetTextColor(dc, ink);
    SetBkMode(dc, TRANSPARENT);
    RECT inner = box;
    DrawTextA(dc, glyph, 1, &inner, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, oldFont);
    DeleteObject(font);
}

void DrawButton(HDC dc, size_t index) {
    RECT box = g_box->buttonRects[index];
    bool focused = static_cast<int>(index) == g_box->focus;
    bool pressed = static_cast<int>(index) == g_box->pressed;
    FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
    if (focused) {
        FrameRect(dc, &box, GetSysColorBrush(COLOR_WINDOWFRAME));
        // The focus frame takes the outermost pixel on each side, so a 75 by 23 button has its
        // edge and label drawn within 73 by 21.
        InflateRect(&box, -1, -1);
    }
    RECT edge = box;
    DrawEdge(dc, &edge, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    RECT label = box;
    // The label moves one pixel right and down along with the sunken edge, so the button looks
    // pushed in.
    if (pressed) OffsetRect(&label, 1, 1);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    SetBkMode(dc, TRANSPARENT);
    // Prefixes are left on here, unlike for the message text, so that '&' underlines the next
    // letter instead of being drawn.
    DrawTextA(dc, ButtonLabel(g_box->buttons[index]), -1, &label,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (focused) {
        RECT focusRect = box;
        InflateRect(&focusRect, -3, -3);
        DrawFocusRect(dc, &focusRect);
    }
}

void Paint(HWND hwnd) {
    PAINTSTRUCT paint;
    // BeginPaint and EndPaint run even when there is nothing to draw, because they mark the area
    // as painted.
    HDC dc = BeginPaint(hwnd, &paint);
    if (g_box != nullptr && g_box->window == hwnd) {
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
        UINT icon = g_box->type & MB_ICONMASK;
        if (icon != 0) DrawIcon(dc, icon, g_box->iconRect);
        // Stays selected until the buttons are drawn, as DrawButton selects no font of its own.
        HGDIOBJ old = SelectObject(dc, g_box->font);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkMode(dc, TRANSPARENT);
        RECT text = g_box->textRect;
        DrawTextA(dc, g_box->text.c_str(), static_cast<int>(g_box->text.size()), &text,
                  DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
        for (size_t i = 0; i < g_box->buttons.size(); ++i) DrawButton(dc, i);
        SelectObject(dc, old);
    }
    EndPaint(hwnd, &paint);
}

void SetPressed(int index) {
    if (g_box->pressed == index) return;
    g_box->pressed = index;
    // No erasing is asked for, since Paint fills the whole client area itself.
    InvalidateRect(g_box->window, nullptr, FALSE);
}

void MoveFocus(int step) {
    auto count = static_cast<int>(g_box->buttons.size());
    // Adding `count` keeps the left side of the remainder from going negative. From button 0 of 3,
    // a step of -1 gives (0 - 1 + 3) % 3 = 2, the last button.
    g_box->focus = (g_box->focus + step + count) % count;
    InvalidateRect(g_box->window, nullptr, FALSE);
}

void OnKey(UINT vk) {
    switch (vk) {
        case VK_RETURN:
        case VK_SPACE:
            // Enter takes the focused button, which is the default one only until the focus moves.
            Finish(g_box->buttons[static_cast<size_t>(g_box->focus)]);
            break;
        case VK_ESCAPE:
            Finish(EscapeAnswer(g_box->type));
            break;
        case VK_TAB:
            MoveFocus((GetKeyState(VK_SHIFT) & 0x8000) != 0 ? -1 : 1);
            break;
        case VK_LEFT:
        case VK_UP:
            MoveFocus(-1);
            break;
        case VK_RIGHT:
        case VK_DOWN:
            MoveFocus(1);
            break;
        default:
            break;
    }
}

void OnChar(char typed) {
    // The cast to unsigned char is required: tolower is undefined for negative values, which
    // characters above 127 may have where char is signed.
    auto lower = static_cast<char>(std::tolower(static_cast<unsigned char>(typed)));
    for (int id : g_box->buttons) {
        if (Mnemonic(id) == lower) Finish(id);
    }
}

LRESULT BoxProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    // False while the window is being created, after an answer has been given and for a window
    // that is not the current box. The handlers below use g_box only when this holds, so late
    // input cannot change a result.
    bool live = g_box != nullptr && g_box->window == hwnd && !g_box->done;
    POINT client{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    switch (msg) {
        case WM_PAINT:
            Paint(hwnd);
            return 0;
        case WM_LBUTTONDOWN:
            if (!live) return 0;
            SetCapture(hwnd);
            SetPressed(ButtonAt(client));
            // The focus follows the mouse press and stays there even if the button is then
            // released elsewhere.
            if (g_box->pressed >= 0) g_box->focus = g_box->pressed;
            return 0;
        case WM_MOUSEMOVE:
            return 0;
        case WM_LBUTTONUP: {
            if (!live) return 0;
            if (GetCapture() == hwnd) ReleaseCapture();
            int index = ButtonAt(client);
            // A click counts only when the mouse is released over the button it went down on. This
            // must be worked out before SetPressed(-1) forgets that button.
            bool same = index >= 0 && index == g_box->pressed;
            SetPressed(-1);
            if (same) Finish(g_box->buttons[static_cast<size_t>(index)]);
            return 0;
        }
        case WM_KEYDOWN:
            if (live) OnKey(wparam);
            return 0;
        case WM_CHAR:
            if (live) OnChar(static_cast<char>(wparam));
            return 0;
        case WM_CLOSE:
            // The message is not passed on to DefWindowProcA, so closing either gives an answer or
            // does nothing.
            if (live) Finish(EscapeAnswer(g_box->type));
            return 0;
        case WM_DESTROY:
            if (live) {
                // The window was destroyed from elsewhere. Setting `done` ends the modal loop, and
                // the 0 makes MessageBoxA use the default answer.
                g_box->done = true;
                g_box->result = 0;
            }
            return 0;
        default:
            return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
}

// Sizes the box around its text and buttons and centres it over the owner (or the screen).
void LayOut(Box& box, HWND owner, RECT& window) {
    HDC dc = GetDC(0);
    HGDIOBJ old = SelectObject(dc, box.font);
    SIZE screen = user::ScreenSize();
    // Text wraps at three fifths of the screen width, but never below 120 pixels: 384 on a screen
    // 640 wide. DT_CALCRECT then only measures, replacing this rectangle with the size needed.
    RECT text{0, 0, std::max(kMinTextWidth, screen.cx * 3 / 5), 0};
    DrawTextA(dc, box.text.c_str(), static_cast<int>(box.text.size()), &text,
              DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(0, dc);

    bool icon = (box.type & MB_ICONMASK) != 0;
    int textLeft = kMargin + (icon ? kIconSize + kMargin : 0);
    int textHeight = text.bottom - text.top;
    // Text lower than the icon is centred beside it. Text 13 high gets (32 - 13) / 2 = 9 extra
    // pixels and starts at 21; higher text starts at the margin.
    int top = kMargin + (icon && textHeight < kIconSize ? (kIconSize - textHeight) / 2 : 0);
    box.iconRect = RECT{kMargin, kMargin, kMargin + kIconSize, kMargin + kIconSize};
    box.textRect = RECT{textLeft, top, textLeft + text.right - text.left, top + textHeight};

    auto count = static_cast<int>(box.buttons.size());
    // Three buttons take 3 * 75 + 2 * 6 = 237 pixels, so with both margins the client area is at
    // least 261 wide.
    int rowWidth = count * kButtonWidth + (count - 1) * kButtonGap;
    int contentHeight = std::max(icon ? kIconSize : 0, top - kMargin + textHeight);
    int clientWidth = std::max(box.textRect.right + kMargin, rowWidth + 2 * kMargin);
    int rowTop = kMargin + contentHeight + kMargin;
    int clientHeight = rowTop + kButtonHeight + kMargin;
    int left = (clientWidth - rowWidth) / 2;
    for (int i = 0; i < count; ++i) {
        int x = left + i * (kButtonWidth + kButtonGap);
        // Appends to the list, so the function must be given a Box that has not been laid out
        // before.
        box.buttonRects.push_back(RECT{x, rowTop, x + kButtonWidth, rowTop + kButtonHeight});
    }

    int frame = GetSystemMetrics(SM_CXDLGFRAME);
    int caption = GetSystemMetrics(SM_CYCAPTION);
    // CreateWindowExA takes the outer size, so the frame on both sides and the caption are added
    // to the client size.
    int width = clientWidth + 2 * frame;
    int height = clientHeight + 2 * frame + caption;
    RECT area{0, 0, screen.cx, screen.cy};
    if (owner != 0 && IsWindow(owner)) GetWindowRect(owner, &area);
    int x = (area.left + area.right - width) / 2;
    int y = (area.top + area.bottom - height) / 2;
    // The lower limit is applied last, so a box larger than the screen starts at 0 and keeps its
    // top left corner visible.
    x = std::max(0, std::min(x, screen.cx - width));
    y = std::max(0, std::min(y, screen.cy - height));
    window = RECT{x, y, x + width, y + height};
}

HWND TopLevelOf(HWND hwnd) {
    // Climbs out of child windows, because the whole top-level window has to be disabled while the
    // box is open, not just the control that was passed as owner.
    while (hwnd != 0 && (GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD) != 0) {
        hwnd = GetParent(hwnd);
    }
    return hwnd;
}

// Runs the box; 0 when the loop ended without an answer.
int RunBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    // A box asked for while another is open is not shown. The 0 makes MessageBoxA give the default
    // answer and report it.
    if (g_box != nullptr) return 0;
    RegisterDialogClass();
    Box box;
    box.text = text;
    box.type = type;
    box.buttons = user::msgbox::Buttons(type);
    auto defaultIndex = static_cast<int>((type & MB_DEFMASK) >> 8);
    // The default button is stored in the type from bit 8 up as an index. MB_DEFBUTTON2 is 0x100
    // and gives 1; MB_DEFBUTTON3 on a Yes/No box gives 2, which is out of range, so the first
    // button is used.
    box.focus = defaultIndex < static_cast<int>(box.buttons.size()) ? defaultIndex : 0;
    box.font =
        CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    HWND topOwner = TopLevelOf(owner);
    RECT at;
    LayOut(box, topOwner, at);

    // Set before the window is created, because creation already sends messages to BoxProc.
    g_box = &box;
    HWND focus = GetFocus();
    HWND active = GetActiveWindow();
    // Remembered so that an owner that was disabled beforehand, for instance by another modal
    // window, is not enabled afterwards.
    bool ownerEnabled = topOwner != 0 && IsWindowEnabled(topOwner);
    box.window = CreateWindowExA(WS_EX_DLGMODALFRAME | WS_EX_TOPMOST, kDialogClass, caption.c_str(),
                                 WS_POPUP | WS_CAPTION | WS_SYSMENU, at.left, at.top,
                                 at.right - at.left, at.bottom - at.top, topOwner, 0, 0, 0);
    int result = 0;
    if (box.window != 0) {
        if (ownerEnabled) EnableWindow(topOwner, FALSE);
        ShowWindow(box.window, SW_SHOW);
        SetActiveWindow(box.window);
        SetFocus(box.window);
        int outcome = user::RunModalLoop([&] { return box.done; });
        // A loop that stalled or met WM_QUIT leaves the result at 0.
        if (outcome == user::kModalFinished) result = box.result;
        // Keeps BoxProc from treating the destruction below as one that came from elsewhere.
        box.done = true;
        // The owner is enabled before the box is destroyed, so that it can be activated again.
        if (ownerEnabled && IsWindow(topOwner)) EnableWindow(topOwner, TRUE);
        if (IsWindow(box.window)) DestroyWindow(box.window);
    }
    g_box = nullptr;
    DeleteObject(box.font);
    // Handlers that ran during the loop may have destroyed these windows, so each is checked. The
    // focus comes second because activating a window can move it.
    if (active != 0 && IsWindow(active)) SetActiveWindow(active);
    if (focus != 0 && IsWindow(focus)) SetFocus(focus);
    return result;
}

}  // namespace

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) {
    user::msgbox::Call call;
    call.owner = owner;
    call.text = text == nullptr ? "" : text;
    // Only a null caption becomes "Error"; an empty one stays empty.
    call.caption = caption == nullptr ? "Error" : caption;
    call.type = type;
    std::vector<int> buttons = user::msgbox::Buttons(type);

    // A prepared answer that names a button this box lacks is used up, yet no dialog opens: the
    // call goes on to the default answer and is reported.
    if (auto answer = user::answers::PopMessageBoxAnswer(); answer && Has(buttons, *answer)) {
        call.result = *answer;
        call.answered = true;
    } else if (!answer && !user::answers::Scripted()) {
        call.result = RunBox(owner, call.text, call.caption, type);
        call.answered = call.result != 0;
    }
    if (!call.answered) {
        call.result = user::msgbox::DefaultAnswer(type);
        user::answers::ReportUnanswered("msgbox", call.caption);
    }
    // Logged when the box is over, so a call made by a handler while a dialog was open comes
    // before the outer one in the list.
    Calls().push_back(call);
    return call.result;
}

namespace user::msgbox {

// The order matters: it is the order on screen from left to right, and the default button index
// counts along it. Unknown types get a single OK.
std::vector<int> Buttons(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {IDOK, IDCANCEL};
        case MB_ABORTRETRYIGNORE:
            return {IDABORT, IDRETRY, IDIGNORE};
        case MB_YESNOCANCEL:
            return {IDYES, IDNO, IDCANCEL};
        case MB_YESNO:
            return {IDYES, IDNO};
        case MB_RETRYCANCEL:
            return {IDRETRY, IDCANCEL};
        default:
            return {IDOK};
    }
}

// Prefers Cancel, then No, then Ignore. Unlike EscapeAnswer it always finds a button, so a Yes/No
// box gives No here.
int DefaultAnswer(UINT type) {
    std::vector<int> buttons = Buttons(type);
    if (Has(buttons, IDCANCEL)) return IDCANCEL;
    if (Has(buttons, IDNO)) return IDNO;
    if (Has(buttons, IDIGNORE)) return IDIGNORE;
    return IDOK;
}

std::vector<Call> TakeCalls() {
    // Hands the log over and leaves an empty one, so each call is returned once.
    return std::exchange(Calls(), {});
}

HWND ActiveBox() {
    return g_box == nullptr ? 0 : g_box->window;
}

std::vector<RECT> ButtonRects() {
    std::vector<RECT> rects;
    if (g_box == nullptr || g_box->window == 0) return rects;
    for (RECT box : g_box->buttonRects) {
        POINT corner{box.left, box.top};
        ClientToScreen(g_box->window, &corner);
        // Moves the copy, not the stored rectangle, by the distance between client and screen
        // position. A button at client (12, 68) whose corner maps to (212, 168) moves by 200 and
        // 100 and keeps its size.
        OffsetRect(&box, corner.x - box.left, corner.y - box.top);
        rects.push_back(box);
    }
    return rects;
}

}  // namespace user::msgbox
