/*
 * Runs a dialog to a confirmed or cancelled result, either from a prepared answer or in a modal
 * window of its own. RunDialog picks the route: RunAnswer feeds keys to the Dialog and asks
 * Confirm without building any controls, while RunWindow builds them, creates the window and waits
 * in a modal loop. In the window, DialogProc passes mouse and key input to handlers that may
 * change a Control and call Notify, which lets the Dialog react and then copies its state back
 * through Show. The handlers share g_window, which points at a local of RunWindow, so one window
 * runs at a time. Closing goes by flag: End marks the dialog ended and the loop notices.
 */
#include "host/platform/comdlg/dialog.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>

#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/text/text.h"
#include "host/platform/user/answers.h"
#include "host/platform/user/draw/draw.h"
#include "host/platform/user/draw/drawtext.h"
#include "host/platform/user/user.h"

namespace comdlg {

// Returns the first match, so controls that share an id (plain labels may all use 0) can't be told
// apart here. The pointer goes stale as soon as `controls` grows or is cleared; it is null when
// the id is absent, as it is before Build has run.
Control* Dialog::Find(int id) {
    for (Control& c : controls) {
        if (c.id == id) return &c;
    }
    return nullptr;
}

// The returned reference lets a caller adjust the new control in place, but the next Add may
// reallocate the vector and leave it dangling.
Control& Dialog::Add(Part part, int id, RECT rect, std::string text) {
    Control c;
    c.part = part;
    c.id = id;
    c.rect = rect;
    c.text = std::move(text);
    controls.push_back(std::move(c));
    return controls.back();
}

// Sets flags and nothing more: the window stays up until the modal loop in RunWindow sees `ended`,
// and DialogProc drops input from this point on.
void Dialog::End(bool ok) {
    ended = true;
    confirmed = ok;
}

bool SameText(const std::string& a, const std::string& b) {
    // The sizes are compared first because this form of std::equal reads as many characters from b
    // as a has. The casts are needed because tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<long long> AnswerNumber(const std::string& text) {
    std::string t = text;
    int base = 10;
    // "&HFF" and "&HFF&" both give 255. A bare "&H" is too short for this branch and fails as a
    // decimal number below.
    if (t.size() > 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h')) {
        t = t.substr(2);
        if (!t.empty() && t.back() == '&') t.pop_back();
        base = 16;
    }
    if (t.empty()) return std::nullopt;
    try {
        size_t used = 0;
        long long value = std::stoll(t, &used, base);
        // stoll stops at the first character it can't use, so the used length has to cover the
        // text: "12abc" uses 2 of 5 characters and is turned down.
        if (used != t.size()) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Text that is neither form gives nullopt, which lets a caller tell a false value from an unusable
// one.
std::optional<bool> AnswerBool(const std::string& text) {
    if (SameText(text, "True") || text == "-1" || text == "1") return true;
    if (SameText(text, "False") || text == "0") return false;
    return std::nullopt;
}

namespace {

// ---- The window

struct Window {
    // Not owned: the dialog belongs to the caller of RunDialog and outlives this record.
    Dialog* dialog = nullptr;
    HWND hwnd = 0;
    HFONT font = 0;
    // Stays -1 when nothing can take the focus. A rebuild resets it, since the old index would
    // name a different control.
    int focus = -1;    // index into controls
    int pressed = -1;  // a button held down
};

// Set for as long as RunWindow is running and null otherwise. The handlers below use it without a
// check, relying on the `live` test in DialogProc.
Window* g_window = nullptr;
const char* const kClass = "VellacordCommonDialog";
LRESULT DialogProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

void RegisterDialogClass() {
    // CS_DBLCLKS is what makes the system send WM_LBUTTONDBLCLK; without it OnPress would never
    // see a double click. The background is a system colour index plus one, the form Win32 expects
    // in place of a brush handle.
    user::EnsureWindowClass({.name = kClass,
                             .procName = "comdlg.dialog",
                             .proc = DialogProc,
                             .style = CS_DBLCLKS,
                             .background = static_cast<HBRUSH>(COLOR_BTNFACE + 1)});
}

bool Focusable(const Control& c) {
    // A swatch takes clicks, as ControlAt shows, but never the keyboard focus.
    return c.visible && c.enabled && c.part != Part::Label && c.part != Part::Swatch;
}

int VisibleRows(const Control& c) {
    // The 4 pixels are the 2-pixel edges above and below the rows. A list 196 pixels high shows
    // (196 - 4) / 16 = 12 rows. The minimum of 1 keeps paging and scrolling meaningful in a very
    // low list.
    return std::max(1, static_cast<int>((c.rect.bottom - c.rect.top - 4) / kRowHeight));
}

// Scrolls by the least amount that shows the chosen row. With 12 rows, top 0 and row 15 chosen,
// top becomes 15 - 12 + 1 = 4, which puts the row last.
void KeepVisible(Control& c) {
    int rows = VisibleRows(c);
    if (c.selected < 0) return;
    if (c.selected < c.top) c.top = c.selected;
    if (c.selected >= c.top + rows) c.top = c.selected - rows + 1;
}

void Redraw() {
    // No erase is requested because Paint fills the whole client area itself.
    if (g_window != nullptr) InvalidateRect(g_window->hwnd, nullptr, FALSE);
}

// The one path by which a person's action reaches the dialog. OK and Cancel clicks are handled
// here and never arrive at OnNotice; other notices do. Afterwards Show brings the controls in line
// with whatever state the handler changed.
void Notify(int index, Notice notice) {
    Dialog& d = *g_window->dialog;
    int id = d.controls[static_cast<size_t>(index)].id;
    if (id == kIdCancel && notice == Notice::Clicked) {
        d.End(false);
    } else if (id == kIdOk && notice == Notice::Clicked) {
        // A failed Confirm leaves the window open, so the person can correct the input and try
        // again.
        if (d.Confirm()) d.End(true);
    } else {
        d.OnNotice(id, notice);
    }
    // Rebuilding waits until the handler has returned, because clearing the vector ends every
    // reference and index into the old controls. The flag is dropped before Build so that a new
    // request made there is kept for the next notice.
    if (d.rebuild && !d.ended) {
        d.rebuild = false;
        d.controls.clear();
        SIZE client = d.Build();
        int frame = GetSystemMetrics(SM_CXDLGFRAME);
        // Build returns a client size, while SetWindowPos takes the outer size, so the frame on
        // both sides and the caption are added, as in Placement.
        SetWindowPos(g_window->hwnd, 0, 0, 0, client.cx + 2 * frame,
                     client.cy + 2 * frame + GetSystemMetrics(SM_CYCAPTION),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        g_window->focus = -1;
        g_window->pressed = -1;
    }
    if (!d.ended) d.Show();
    Redraw();
}

// Relies on Paint having selected the font into `dc`. DrawEdge is given copies of the rectangles
// so that the originals stay fit for the drawing that follows.
void DrawControl(HDC dc, const Control& c, bool focused, bool pressed) {
    if (!c.visible) return;
    RECT box = c.rect;
    COLORREF ink = GetSysColor(c.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ink);
    switch (c.part) {
        case Part::Label:
            DrawTextA(dc, c.text.c_str(), -1, &box, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
            break;
        case Part::Edit: {
            FillRect(dc, &box, GetSysColorBrush(c.enabled ? COLOR_WINDOW : COLOR_BTNFACE));
            RECT edge = box;
            DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
            RECT text{box.left + 4, box.top + 2, box.right - 4, box.bottom - 2};
            SetTextColor(dc, GetSysColor(c.enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
            DrawTextA(dc, c.text.c_str(), -1, &text,
                      DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            if (focused) {
                // DT_CALCRECT draws nothing and sets the right edge to the end of the text, which
                // is where the caret goes: typing and Backspace work at the end only. Long text
                // pins the caret inside the right border.
                RECT measure = text;
                DrawTextA(dc, c.text.c_str(), -1, &measure,
                          DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
                int x = std::min<int>(measure.right, text.right - 1);
                RECT caret{x, text.top + 1, x + 1, text.bottom - 1};
                FillRect(dc, &caret, GetSysColorBrush(COLOR_WINDOWTEXT));
            }
            break;
        }
        case Part::List: {
            FillRect(dc, &box, GetSysColorBrush(COLOR_WINDOW));
            RECT edge = box;
            DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
            int rows = VisibleRows(c);
            for (int r = 0; r < rows; ++r) {
                int item = c.top + r;
                // Rows are drawn from `top` down and stop at the last item, so a short list leaves
                // its lower part as plain background.
                if (item < 0 || item >= static_cast<int>(c.items.size())) break;
                RECT row{box.left + 2, box.top + 2 + r * kRowHeight, box.right - 2,
                         box.top + 2 + (r + 1) * kRowHeight};
                bool chosen = item == c.selected;
                if (chosen) FillRect(dc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
                SetTextColor(dc, GetSysColor(chosen ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
                RECT text = row;
                text.left += 3;
                DrawTextA(dc, c.items[static_cast<size_t>(item)].c_str(), -1, &text,
                          DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
                if (chosen && focused) DrawFocusRect(dc, &row);
            }
            break;
        }
        case Part::Button: {
            FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
            // OK keeps the dark frame of a default button even without the focus, since Enter
            // triggers it from controls that are not buttons. The box shrinks by one pixel so the
            // edge falls inside that frame.
            if (focused || c.id == kIdOk) {
                FrameRect(dc, &box, GetSysColorBrush(COLOR_WINDOWFRAME));
                InflateRect(&box, -1, -1);
            }
            RECT edge = box;
            DrawEdge(dc, &edge, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
            RECT label = box;
            // Moving the label one pixel down and right, along with the sunken edge, gives the
            // look of a pressed button.
            if (pressed) OffsetRect(&label, 1, 1);
            DrawTextA(dc, c.text.c_str(), -1, &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            if (focused) {
                RECT focusRect = box;
                InflateRect(&focusRect, -3, -3);
                DrawFocusRect(dc, &focusRect);
            }
            break;
        }
        case Part::Check: {
            // The 13-pixel square is centred on the control's height: for a box from 328 to 346,
            // mid is 337 and the square runs from 331 to 344.
            int mid = (box.top + box.bottom) / 2;
            RECT square{box.left, mid - 6, box.left + 13, mid + 7};
            FillRect(dc, &square, GetSysColorBrush(COLOR_WINDOW));
            RECT edge = square;
            DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
            if (c.checked) {
                HPEN pen = CreatePen(PS_SOLID, 2, GetSysColor(COLOR_WINDOWTEXT));
                HGDIOBJ old = SelectObject(dc, pen);
                MoveToEx(dc, square.left + 3, mid, nullptr);
                LineTo(dc, square.left + 5, mid + 3);
                LineTo(dc, square.left + 10, mid - 3);
                // The old pen goes back first, because a GDI object must not be deleted while it
                // is selected into a device context.
                SelectObject(dc, old);
                DeleteObject(pen);
            }
            RECT label{square.right + 5, box.top, box.right, box.bottom};
            DrawTextA(dc, c.text.c_str(), -1, &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
            if (focused) {
                RECT measure = label;
                DrawTextA(dc, c.text.c_str(), -1, &measure, DT_CALCRECT | DT_SINGLELINE);
                RECT frame{label.left - 1, mid - 8, measure.right + 2, mid + 8};
                DrawFocusRect(dc, &frame);
            }
            break;
        }
        case Part::Swatch: {
            if (c.checked) FrameRect(dc, &box, GetSysColorBrush(COLOR_WINDOWTEXT));
            RECT inner = box;
            InflateRect(&inner, -2, -2);
            RECT edge = inner;
            DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
            InflateRect(&inner, -2, -2);
            // The mask clears the top byte, so the value is taken as plain red, green and blue.
            HBRUSH brush = CreateSolidBrush(c.color & 0x00FFFFFF);
            FillRect(dc, &inner, brush);
            DeleteObject(brush);
            break;
        }
    }
}

void Paint(HWND hwnd) {
    PAINTSTRUCT paint;
    // BeginPaint and EndPaint run even when the window isn't the current dialog's. Without them
    // the update region would stay invalid and WM_PAINT would keep coming.
    HDC dc = BeginPaint(hwnd, &paint);
    if (g_window != nullptr && g_window->hwnd == hwnd) {
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
        HGDIOBJ old = SelectObject(dc, g_window->font);
        auto& controls = g_window->dialog->controls;
        for (size_t i = 0; i < controls.size(); ++i) {
            auto index = static_cast<int>(i);
            DrawControl(dc, controls[i], index == g_window->focus, index == g_window->pressed);
        }
        SelectObject(dc, old);
    }
    EndPaint(hwnd, &paint);
}

// Searches from the last control to the first, so where two overlap, the one painted later and
// therefore on top gets the click. Labels, hidden and disabled controls let the point through to
// what lies below.
int ControlAt(POINT client) {
    auto& controls = g_window->dialog->controls;
    for (size_t i = controls.size(); i-- > 0;) {
        const Control& c = controls[i];
        if (c.visible && c.enabled && c.part != Part::Label && PtInRect(&c.rect, client))
            return static_cast<int>(i);
    }
    return -1;
}

void MoveFocus(int step) {
    auto& controls = g_window->dialog->controls;
    auto count = static_cast<int>(controls.size());
    int at = g_window->focus;
    for (int n = 0; n < count; ++n) {
        // Adding count before the remainder keeps the result from going negative: from index 0 of
        // 5, a step of -1 gives (0 - 1 + 5) % 5 = 4. The loop makes at most one full round, so it
        // ends even when nothing is focusable.
        at = ((at < 0 ? 0 : at) + step + count) % count;
        if (Focusable(controls[static_cast<size_t>(at)])) {
            g_window->focus = at;
            break;
        }
    }
    Redraw();
}

// Clamping lets callers pass rows past either end, such as row - 1 at the top or a whole page down
// near the bottom. Choosing the row already chosen sends no notice.
void SelectRow(int index, int row) {
    Control& c = g_window->dialog->controls[static_cast<size_t>(index)];
    if (c.items.empty()) return;
    row = std::clamp(row, 0, static_cast<int>(c.items.size()) - 1);
    if (row == c.selected) return;
    c.selected = row;
    KeepVisible(c);
    Notify(index, Notice::SelectionChanged);
}

void OnKey(UINT vk) {
    auto& controls = g_window->dialog->controls;
    Control* focused =
        g_window->focus >= 0 ? &controls[static_cast<size_t>(g_window->focus)] : nullptr;
    switch (vk) {
        case VK_ESCAPE:
            // Escape ends the dialog directly, without a notice to it.
            g_window->dialog->End(false);
            return;
        case VK_TAB:
            MoveFocus((GetKeyState(VK_SHIFT) & 0x8000) != 0 ? -1 : 1);
            return;
        case VK_RETURN:
            // Enter presses the focused button, whichever it is; from any other control, or with
            // no focus, it acts as a click on OK.
            if (focused && focused->part == Part::Button) {
                Notify(g_window->focus, Notice::Clicked);
            } else {
                for (size_t i = 0; i < controls.size(); ++i) {
                    if (controls[i].id == kIdOk) Notify(static_cast<int>(i), Notice::Clicked);
                }
            }
            return;
        default:
            break;
    }
    if (focused == nullptr) return;
    if (focused->part == Part::List) {
        int rows = VisibleRows(*focused);
        int row = focused->selected;
        switch (vk) {
            case VK_UP:
                SelectRow(g_window->focus, row - 1);
                break;
            case VK_DOWN:
                SelectRow(g_window->focus, row + 1);
                break;
            case VK_PRIOR:
                SelectRow(g_window->focus, row - rows);
                break;
            case VK_NEXT:
                SelectRow(g_window->focus, row + rows);
                break;
            case VK_HOME:
                SelectRow(g_window->focus, 0);
                break;
            case VK_END:
                SelectRow(g_window->focus, static_cast<int>(focused->items.size()) - 1);
                break;
            default:
                break;
        }
    } else if (focused->part == Part::Edit && vk == VK_BACK) {
        if (!focused->text.empty()) {
            focused->text.pop_back();
            Notify(g_window->focus, Notice::TextChanged);
        }
    } else if (vk == VK_SPACE && (focused->part == Part::Button || focused->part == Part::Check)) {
        // The box is toggled before the notice because the dialog reads the new value from the
        // control. If the handler doesn't take it over, Show may set the old one again.
        if (focused->part == Part::Check) focused->checked = !focused->checked;
        Notify(g_window->focus, Notice::Clicked);
    }
}

void OnChar(char typed) {
    if (g_window->focus < 0) return;
    Control& c = g_window->dialog->controls[static_cast<size_t>(g_window->focus)];
    // Enter, Tab and Backspace also arrive as characters below 32. OnKey has dealt with them
    // already, so they must not end up in the text.
    if (c.part != Part::Edit || static_cast<unsigned char>(typed) < 32) return;
    c.text += typed;
    Notify(g_window->focus, Notice::TextChanged);
}

void OnPress(POINT client, bool twice) {
    int index = ControlAt(client);
    if (index < 0) return;
    Control& c = g_window->dialog->controls[static_cast<size_t>(index)];
    if (Focusable(c)) g_window->focus = index;
    switch (c.part) {
        case Part::Button:
            g_window->pressed = index;
            // Capture makes the button-up arrive here even when the pointer has left the window,
            // so `pressed` can't be left set by a release outside.
            SetCapture(g_window->hwnd);
            break;
        case Part::List: {
            // Undoes the row layout of DrawControl. In a list whose rectangle starts at 34 with
            // top 0, a click at y = 70 gives (70 - 34 - 2) / 16 = row 2. A click below the last
            // item chooses nothing.
            int row = c.top + (client.y - c.rect.top - 2) / kRowHeight;
            if (row >= 0 && row < static_cast<int>(c.items.size())) {
                SelectRow(index, row);
                if (twice) Notify(index, Notice::DoubleClicked);
            }
            break;
        }
        case Part::Check:
            c.checked = !c.checked;
            Notify(index, Notice::Clicked);
            break;
        case Part::Swatch:
            Notify(index, twice ? Notice::DoubleClicked : Notice::Clicked);
            break;
        default:
            break;
    }
    Redraw();
}

void OnRelease(POINT client) {
    if (GetCapture() == g_window->hwnd) ReleaseCapture();
    // `pressed` is cleared before the notice, because a click on OK may open a message box that
    // runs its own message loop, and no button should count as held meanwhile. Releasing outside
    // the button cancels the click.
    int pressed = std::exchange(g_window->pressed, -1);
    if (pressed >= 0 && ControlAt(client) == pressed) Notify(pressed, Notice::Clicked);
    Redraw();
}

void OnWheel(POINT screen, int delta) {
    POINT client = screen;
    // Wheel messages carry screen coordinates, unlike the button messages, so they are converted
    // before the hit test.
    ScreenToClient(g_window->hwnd, &client);
    int index = ControlAt(client);
    if (index < 0) return;
    Control& c = g_window->dialog->controls[static_cast<size_t>(index)];
    if (c.part != Part::List) return;
    // The highest first row that still fills the list: 20 items with 12 rows showing give 8.
    // Scrolling moves by three rows and leaves the chosen row alone.
    int last = std::max(0, static_cast<int>(c.items.size()) - VisibleRows(c));
    c.top = std::clamp(c.top + (delta > 0 ? -3 : 3), 0, last);
    Redraw();
}

LRESULT DialogProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    // False once the dialog has ended, so late input can't change a result that is already
    // decided. It is also false while the window is being created, since its handle isn't stored
    // yet.
    bool live = g_window != nullptr && g_window->hwnd == hwnd && !g_window->dialog->ended;
    POINT point{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    switch (msg) {
        case WM_PAINT:
            Paint(hwnd);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (live) OnPress(point, msg == WM_LBUTTONDBLCLK);
            return 0;
        case WM_LBUTTONUP:
            if (live) OnRelease(point);
            return 0;
        case WM_MOUSEWHEEL:
            // The high word is a signed distance; without the 16-bit cast, 0xFF88 would read as
            // 65416 and not as -120.
            if (live) OnWheel(point, static_cast<int16_t>(wparam >> 16));
            return 0;
        case WM_KEYDOWN:
            if (live) OnKey(wparam);
            return 0;
        case WM_CHAR:
            if (live) OnChar(static_cast<char>(wparam));
            return 0;
        case WM_CLOSE:
            // The close is not passed to DefWindowProcA, which would destroy the window; RunWindow
            // does that after its loop has ended.
            if (live) g_window->dialog->End(false);
            return 0;
        case WM_DESTROY:
            // Covers a window destroyed from elsewhere, which would otherwise leave the modal loop
            // waiting. When RunWindow destroys it, `ended` is already set and nothing happens
            // here.
            if (live) g_window->dialog->End(false);
            return 0;
        default:
            return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
}

// The window to disable has to be a top-level one, so child windows are climbed until one without
// WS_CHILD, or 0, is reached.
HWND TopLevelOf(HWND hwnd) {
    while (hwnd != 0 && (GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD) != 0) hwnd = GetParent(hwnd);
    return hwnd;
}

RECT Placement(SIZE client, HWND owner) {
    int frame = GetSystemMetrics(SM_CXDLGFRAME);
    int width = client.cx + 2 * frame;
    int height = client.cy + 2 * frame + GetSystemMetrics(SM_CYCAPTION);
    SIZE screen = user::ScreenSize();
    RECT area{0, 0, screen.cx, screen.cy};
    if (owner != 0 && IsWindow(owner)) GetWindowRect(owner, &area);
    // Centres on the owner, or on the screen without one, then keeps the window on the screen.
    // With a width of 434 on an 800-pixel screen, x is (800 - 434) / 2 = 183. The outer max wins
    // when the dialog is larger than the screen, so its top left corner stays visible.
    int x = std::max(0, std::min((area.left + area.right - width) / 2, screen.cx - width));
    int y = std::max(0, std::min((area.top + area.bottom - height) / 2, screen.cy - height));
    return RECT{x, y, x + width, y + height};
}

bool RunWindow(Dialog& dialog, HWND owner) {
    // A second dialog started while one is open counts as cancelled, since the handlers know a
    // single g_window.
    if (g_window != nullptr) return false;
    RegisterDialogClass();
    // A press in progress elsewhere ends before the dialog takes the input.
    if (HWND capture = GetCapture(); capture != 0) {
        SendMessageA(capture, WM_CANCELMODE, 0, 0);
        if (GetCapture() == capture) ReleaseCapture();
    }
    Window window;
    window.dialog = &dialog;
    window.font =
        CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    dialog.controls.clear();
    SIZE client = dialog.Build();
    dialog.Show();
    HWND topOwner = TopLevelOf(owner);
    RECT at = Placement(client, topOwner);
    // Focus and active window are noted before the new window takes both, so they can be given
    // back at the end.
    HWND focus = GetFocus();
    HWND active = GetActiveWindow();
    // An owner that was disabled before the dialog opened must stay disabled after it, so it is
    // touched only when it was enabled.
    bool ownerEnabled = topOwner != 0 && IsWindowEnabled(topOwner);
    g_window = &window;
    window.hwnd =
        CreateWindowExA(WS_EX_DLGMODALFRAME | WS_EX_TOPMOST, kClass, dialog.Caption().c_str(),
                        WS_POPUP | WS_CAPTION | WS_SYSMENU, at.left, at.top, at.right - at.left,
                        at.bottom - at.top, topOwner, 0, 0, 0);
    bool confirmed = false;
    if (window.hwnd != 0) {
        for (size_t i = 0; i < dialog.controls.size(); ++i) {
            if (Focusable(dialog.controls[i])) {
                window.focus = static_cast<int>(i);
                break;
            }
        }
        if (ownerEnabled) EnableWindow(topOwner, FALSE);
        ShowWindow(window.hwnd, SW_SHOW);
        SetActiveWindow(window.hwnd);
        SetFocus(window.hwnd);
        int outcome = user::RunModalLoop([&] { return dialog.ended; });
        confirmed = outcome == user::kModalFinished && dialog.confirmed;
        // Whatever ended the loop, input that still arrives during the teardown is now ignored.
        dialog.ended = true;
        // The owner is enabled before the dialog window goes away; a disabled owner can't be
        // activated, and the system would bring some other window to the front.
        if (ownerEnabled && IsWindow(topOwner)) EnableWindow(topOwner, TRUE);
        if (IsWindow(window.hwnd)) DestroyWindow(window.hwnd);
    }
    // `window` is a local of this function, so the global must not outlive it.
    g_window = nullptr;
    DeleteObject(window.font);
    if (active != 0 && IsWindow(active)) SetActiveWindow(active);
    if (focus != 0 && IsWindow(focus)) SetFocus(focus);
    return confirmed;
}

bool RunAnswer(Dialog& dialog, const std::map<std::string, std::string>& answer) {
    // The map hands its keys over sorted by name. The stable sort then orders them by Rank and
    // keeps the name order among equals.
    std::vector<std::pair<std::string, std::string>> keys(answer.begin(), answer.end());
    std::stable_sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
        return dialog.Rank(a.first) < dialog.Rank(b.first);
    });
    bool cancel = false;
    bool refused = false;
    for (const auto& [key, value] : keys) {
        if (SameText(key, "cancel")) {
            std::optional<bool> flag = AnswerBool(value);
            if (!flag) refused = true;
            // A value that can't be read as a bool cancels as well as refuses, while "cancel" with
            // False has no effect.
            cancel = cancel || flag.value_or(true);
            continue;
        }
        // Everything a person set before the refusal stays set (a dialog may keep it).
        if (refused) continue;
        switch (dialog.Answer(key, value)) {
            case Answered::Applied:
                break;
            // An unknown key stops the run at once, before Confirm could accept a partly applied
            // answer.
            case Answered::Unknown:
                user::answers::ReportUnanswered("dialog", dialog.Caption());
                return false;
            case Answered::Refused:
                refused = true;
                break;
        }
    }
    if (cancel || refused) return false;
    // A prepared answer passes the same checks as a click on OK, but has one try: false here means
    // cancelled, with no window left open for a correction.
    return dialog.Confirm();
}

}  // namespace

HWND ActiveWindow() {
    return g_window == nullptr ? 0 : g_window->hwnd;
}

const Dialog* ActiveDialog() {
    return g_window == nullptr ? nullptr : g_window->dialog;
}

bool RunDialog(Dialog& dialog, HWND owner) {
    // A prepared answer is taken off the queue first, so no window is created for it.
    if (auto answer = user::answers::PopDialogAnswer()) return RunAnswer(dialog, *answer);
    if (user::answers::Scripted()) {
        user::answers::ReportUnanswered("dialog", dialog.Caption());
        return false;
    }
    return RunWindow(dialog, owner);
}

}  // namespace comdlg
