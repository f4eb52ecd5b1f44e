#include "buttons/riDadude/about.h"

#include <map>

#include "buttons/riDadude/primitives.h"
#include "host/base/numbers.h"
#include "host/base/text.h"
#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/text/text.h"
#include "host/platform/user/draw/draw.h"
#include "host/platform/user/draw/drawtext.h"
#include "host/platform/user/user.h"
#include "host/runtime/surface.h"

namespace ridadude {

namespace {

constexpr const char* kClassName = "riDadude.About";
constexpr const char* kVersion = "3.0";

// The designed box, in twips.
constexpr double kLeft = 7440;
constexpr double kTop = 6240;
constexpr double kWidth = 5655;
constexpr double kHeight = 2175;

// The Close pseudo-button.
constexpr int32_t kCloseLeft = 290;
constexpr int32_t kCloseTop = 80;
constexpr int32_t kCloseRight = 360;
constexpr int32_t kCloseHeight = 26;
constexpr COLORREF kLinkBlue = 0x00FF0000;

std::map<HWND, AboutBox*>& Boxes() {
    static std::map<HWND, AboutBox*> boxes;
    return boxes;
}

int Pixels(double twips, double perPixel) {
    return static_cast<int>(base::RoundHalfEven(twips / perPixel));
}

}  // namespace

LRESULT AboutBoxWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto it = Boxes().find(hwnd);
    if (it == Boxes().end()) return DefWindowProcA(hwnd, msg, wparam, lparam);
    return it->second->HandleMessage(msg, wparam, lparam);
}

namespace {

void EnsureClass() {
    static bool registered = false;
    if (registered) return;
    WNDCLASSA wc{};
    wc.lpfnWndProc = user::RegisterWindowProc("riDadude.About", &AboutBoxWindowProc);
    wc.hCursor = LoadCursorA(0, IDC_ARROW);
    wc.lpszClassName = kClassName;
    RegisterClassA(&wc);
    registered = true;
}

}  // namespace

AboutBox::AboutBox(HWND parent) : m_parent(parent) {
    EnsureClass();
    const double tx = runtime::TwipsPerPixelX();
    const double ty = runtime::TwipsPerPixelY();
    m_hwnd =
        CreateWindowExA(0, kClassName, "", WS_CHILD | WS_CLIPSIBLINGS, Pixels(kLeft, tx),
                        Pixels(kTop, ty), Pixels(kWidth, tx), Pixels(kHeight, ty), parent, 0, 0, 0);
    if (m_hwnd) Boxes()[m_hwnd] = this;
}

AboutBox::~AboutBox() {
    if (!m_hwnd) return;
    Boxes().erase(m_hwnd);
    if (IsWindow(m_hwnd)) DestroyWindow(m_hwnd);
}

uint32_t AboutBox::Style() const {
    return m_hwnd ? static_cast<uint32_t>(GetWindowLongA(m_hwnd, GWL_STYLE)) : 0;
}

bool AboutBox::OnDesktop() const {
    return m_hwnd && IsWindow(m_hwnd) && GetParent(m_hwnd) != m_parent;
}

std::string AboutBox::Title() {
    return std::string("About riDadude ") + kVersion;
}

std::string AboutBox::CreditLine() {
    return "A Vellacord control";
}

std::string AboutBox::WebAddress() {
    return "https://vellacord.example/";
}

void AboutBox::Present(uint32_t baseStyle) {
    if (!m_hwnd || !IsWindow(m_hwnd)) return;
    ShowWindow(m_hwnd, SW_SHOW);
    // The frame bits are ORed in, so a style that has some of them already stays sound.
    const uint32_t style = baseStyle | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX;
    SetWindowLongA(m_hwnd, GWL_STYLE, static_cast<LONG>(style));
    SetWindowPos(m_hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE);
    constexpr UINT kApplyFrame = SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE;
    SetWindowPos(m_hwnd, 0, 0, 0, 0, 0, kApplyFrame);
    SetWindowTextA(m_hwnd, Title().c_str());
    SetWindowPos(m_hwnd, 0, 0, 0, 0, 0, kApplyFrame);
    SetParent(m_hwnd, 0);
}

void AboutBox::DrawLine(HDC dc, const std::string& text, RECT rect, UINT extraFormat) {
    const int height = -static_cast<int>(base::RoundHalfEven(m_text.size * 96.0 / 72.0));
    HFONT font =
        CreateFontA(height, 0, 0, 0, m_text.bold ? FW_BOLD : FW_NORMAL, FALSE,
                    m_text.underline ? TRUE : FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "Verdana");
    HGDIOBJ previous = SelectObject(dc, font);
    SetTextColor(dc, m_text.colour);
    SetBkMode(dc, TRANSPARENT);
    const std::string ansi = base::Utf8ToAnsi(text);
    DrawTextA(dc, ansi.c_str(), -1, &rect, DT_SINGLELINE | DT_VCENTER | extraFormat);
    SelectObject(dc, previous);
    DeleteObject(font);
}

void AboutBox::PaintContents(HDC dc) {
    RECT client{};
    GetClientRect(m_hwnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));

    m_text.colour = GetSysColor(COLOR_BTNTEXT);
    m_text.underline = false;
    m_text.size = 18;
    DrawLine(dc, "riDadude", RECT{20, 10, 220, 40}, 0);
    m_text.size = 10;
    // These rectangles stand upside down on purpose: each line centres on the mean of its top
    // and bottom.
    DrawLine(dc, std::string("Version ") + kVersion, RECT{160, 70, 300, 20}, 0);
    m_text.bold = true;
    DrawLine(dc, CreditLine(), RECT{20, 110, 250, 20}, 0);
    m_text.bold = false;
    DrawLine(dc, WebAddress(), RECT{20, 140, 250, 20}, 0);
    DrawCloseBox(dc, false);
    DrawCloseLabel(dc);
}

void AboutBox::PaintPressed(HDC dc) {
    DrawCloseBox(dc, true);
    DrawCloseLabel(dc);
}

void AboutBox::DrawCloseLabel(HDC dc) {
    m_text.size = 8;
    m_text.colour = kLinkBlue;
    m_text.underline = true;
    DrawLine(dc, "Close", RECT{kCloseLeft, kCloseTop, kCloseRight, kCloseTop + kCloseHeight},
             DT_CENTER);
}

void AboutBox::DrawCloseBox(HDC dc, bool pressed) {
    const uint32_t base = GetSysColor(COLOR_BTNFACE);
    const uint32_t light = ShiftColor(base, 15);
    const uint32_t dark = ShiftColor(base, -15);
    DrawVerticalGradientOnDC(dc, pressed ? dark : light, pressed ? light : dark, kCloseLeft,
                             kCloseTop, kCloseRight, kCloseHeight);

    const uint32_t outline = GetSysColor(COLOR_BTNSHADOW);
    static constexpr int32_t kOutline[8][4] = {
        {292, 80, 358, 80},  {292, 80, 290, 82},   {358, 80, 360, 82},   {290, 82, 290, 104},
        {360, 82, 360, 106}, {290, 104, 292, 106}, {360, 104, 357, 107}, {292, 106, 358, 106}};
    for (const auto& l : kOutline) DrawLineOnDC(dc, l[0], l[1], l[2], l[3], outline);

    static constexpr POINT kCorners[12] = {{290, 80},  {291, 80},  {290, 81},  {360, 80},
                                           {359, 80},  {360, 81},  {290, 106}, {291, 106},
                                           {290, 105}, {360, 106}, {359, 106}, {360, 105}};
    for (const POINT& p : kCorners) SetPixel(dc, p.x, p.y, base);
}

LRESULT AboutBox::HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
    const HWND hwnd = m_hwnd;
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps{};
            HDC dc = BeginPaint(hwnd, &ps);
            PaintContents(dc);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: {
            SetCapture(hwnd);
            m_pressed = msg == WM_LBUTTONDOWN;
            HDC dc = GetDC(hwnd);
            PaintPressed(dc);
            ReleaseDC(hwnd, dc);
            return 0;
        }
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP: {
            if (GetCapture() == hwnd) ReleaseCapture();
            const bool clicked = msg == WM_LBUTTONUP && m_pressed;
            m_pressed = false;
            RECT client{};
            GetClientRect(hwnd, &client);
            POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
            // No hit test: the whole window is its Close button.
            if (clicked && PtInRect(&client, p)) ShowWindow(hwnd, SW_HIDE);
            return 0;
        }
        case WM_NCDESTROY:
            Boxes().erase(hwnd);
            m_hwnd = 0;
            break;
        default:
            break;
    }
    return DefWindowProcA(hwnd, msg, wparam, lparam);
}

}  // namespace ridadude
