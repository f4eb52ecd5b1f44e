/*
 * Builds a hidden picture box inside the control, turns it into a captioned window on Present, and
 * paints its text and Close box with GDI. The box's events all arrive in OnEvent: Paint draws the
 * whole face, MouseDown redraws just the Close box in its pressed shading, and Click hides the
 * window without destroying it, so Present can show it again. The drawing methods share m_text,
 * which each step changes and leaves for the next, so the order of the painting steps matters.
 */
#include "buttons/riDadude/about.h"

#include "buttons/riDadude/primitives.h"
#include "host/base/numbers.h"
#include "host/base/text.h"
#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/text/text.h"
#include "host/platform/user/draw/draw.h"
#include "host/platform/user/draw/drawtext.h"
#include "host/platform/user/user.h"
#include "host/runtime/usercontrol.h"

namespace ridadude {

namespace {

// The designed box, in twips.
constexpr float kLeft = 7440;
constexpr float kTop = 6240;
// At 15 twips per pixel the box is 5655 / 15 = 377 by 2175 / 15 = 145 pixels, which leaves room
// for the Close box ending at 360 and 106.
constexpr float kWidth = 5655;
constexpr float kHeight = 2175;

// The Close pseudo-button.
constexpr int32_t kCloseLeft = 290;
constexpr int32_t kCloseTop = 80;
constexpr int32_t kCloseRight = 360;
// A height, while kCloseRight is an edge: the box ends at 80 + 26 = 106.
constexpr int32_t kCloseHeight = 26;
constexpr COLORREF kLinkBlue = 0x00FF0000;

}  // namespace

AboutBox::AboutBox(runtime::UserControl& control) {
    namespace in = runtime::intrinsics;
    runtime::Placement design;
    design.name = "m_About";
    design.left = control.ScaleX(kLeft, runtime::kScaleTwips);
    design.top = control.ScaleY(kTop, runtime::kScaleTwips);
    design.width = control.ScaleX(kWidth, runtime::kScaleTwips);
    design.height = control.ScaleY(kHeight, runtime::kScaleTwips);
    design.visible = false;
    m_box = in::Create<in::PictureBox>(control, design);
    runtime::FontRef font = runtime::StdFont::Create("Verdana", 9.75);
    m_box->SetFont(font);
    m_box->Surface().SetFont(font);
    // The handler holds a bare `this`, so the object must stay at its address, and the destructor
    // has to clear the handler.
    m_box->SetEventHandler(
        [this](in::Intrinsic&, const std::string& event, runtime::CallArgs) { OnEvent(event); });
}

AboutBox::~AboutBox() {
    // Cleared first, so that no event raised while the box goes down reaches a half-destroyed
    // AboutBox.
    m_box->SetEventHandler(nullptr);
    // Once on the desktop the window no longer goes with the control's window.
    m_box->Destroy();
}

uint32_t AboutBox::Style() const {
    HWND hwnd = Window();
    return hwnd ? static_cast<uint32_t>(GetWindowLongA(hwnd, GWL_STYLE)) : 0;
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
    const HWND hwnd = Window();
    if (!hwnd || !IsWindow(hwnd)) return;
    m_box->SetVisible(true);
    // The frame bits are ORed in, so a style that has some of them already stays sound.
    const uint32_t style = baseStyle | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX;
    // This replaces the whole style. A base without WS_VISIBLE clears that bit, and SWP_SHOWWINDOW
    // below brings the window up again.
    SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(style));
    SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE);
    // Windows works out the frame anew only on SWP_FRAMECHANGED. SWP_NOZORDER keeps the topmost
    // place just given, and the 0 passed as the insert-after window is ignored.
    constexpr UINT kApplyFrame = SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE;
    SetWindowPos(hwnd, 0, 0, 0, 0, 0, kApplyFrame);
    SetWindowTextA(hwnd, Title().c_str());
    SetWindowPos(hwnd, 0, 0, 0, 0, 0, kApplyFrame);
    SetParent(hwnd, 0);
}

void AboutBox::DrawLine(HDC dc, const std::string& text, RECT rect, UINT extraFormat) {
    // Points become pixels at a fixed 96 dpi, whatever the DC's resolution: 18 gives 24, 10 gives
    // 13 and 8 gives 11. The minus sign asks for character height rather than cell height.
    const int height = -static_cast<int>(base::RoundHalfEven(m_text.size * 96.0 / 72.0));
    HFONT font =
        CreateFontA(height, 0, 0, 0, m_text.bold ? FW_BOLD : FW_NORMAL, FALSE,
                    m_text.underline ? TRUE : FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "Verdana");
    HGDIOBJ previous = SelectObject(dc, font);
    SetTextColor(dc, m_text.colour);
    SetBkMode(dc, TRANSPARENT);
    const std::string ansi = base::Utf8ToAnsi(text);
    DrawTextA(dc, ansi.c_str(), -1, &rect, DT_SINGLELINE | DT_VCENTER | extraFormat);
    // The font must leave the DC before it is deleted. The text colour and transparent mode set
    // above stay on the DC.
    SelectObject(dc, previous);
    DeleteObject(font);
}

void AboutBox::PaintContents(HDC dc) {
    RECT client{};
    GetClientRect(Window(), &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));

    // DrawCloseLabel leaves m_text small, blue and underlined, so these three are set again at
    // each paint. Bold needs no reset here, as it starts false and is put back after the credit
    // line.
    m_text.colour = GetSysColor(COLOR_BTNTEXT);
    m_text.underline = false;
    m_text.size = 18;
    DrawLine(dc, "riDadude", RECT{20, 10, 220, 40}, 0);
    // The centres come out at 45 for the version, 65 for the credit line and 80 for the address.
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
    // The gradient covers the label, so the label is always drawn after it.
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
    // These points repeat the box 290..360 by 80..106 as literals; a change to the kClose
    // constants must be carried into both tables.
    static constexpr int32_t kOutline[8][4] = {
        {292, 80, 358, 80},  {292, 80, 290, 82},   {358, 80, 360, 82},   {290, 82, 290, 104},
        {360, 82, 360, 106}, {290, 104, 292, 106}, {360, 104, 357, 107}, {292, 106, 358, 106}};
    for (const auto& l : kOutline) DrawLineOnDC(dc, l[0], l[1], l[2], l[3], outline);

    static constexpr POINT kCorners[12] = {{290, 80},  {291, 80},  {290, 81},  {360, 80},
                                           {359, 80},  {360, 81},  {290, 106}, {291, 106},
                                           {290, 105}, {360, 106}, {359, 106}, {360, 105}};
    // Three pixels at each corner go back to the face colour, which rounds the box; drawn before
    // the outline, they would be partly covered.
    for (const POINT& p : kCorners) SetPixel(dc, p.x, p.y, base);
}

// Neither handler reads the button or the position: the whole window is its Close button.
void AboutBox::OnEvent(const std::string& event) {
    if (event == "Click") {
        m_box->SetVisible(false);
        return;
    }
    if (event != "Paint" && event != "MouseDown") return;
    HDC dc = static_cast<HDC>(m_box->Surface().hDC());
    if (!dc) return;
    if (event == "Paint") {
        PaintContents(dc);
    } else {
        PaintPressed(dc);
    }
}

}  // namespace ridadude
