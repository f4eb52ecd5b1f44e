// tzColorPicker's drawing, input and drop.
#include "host/base/numbers.h"
#include "host/platform/gdi/gdi.h"
#include "host/platform/user/draw/draw.h"
#include "host/platform/user/draw/drawtext.h"
#include "host/platform/user/user.h"
#include "pickers/tzColorPicker/colorpicker.h"
#include "pickers/tzColorPicker/palette.h"

namespace colpik {

namespace {

constexpr float kMinimumHeight = 285;
constexpr OLE_COLOR kButtonFace = 0x8000000F;
constexpr UINT kCentred = DT_SINGLELINE | DT_VCENTER | DT_CENTER;

int WholePixels(double value) {
    return static_cast<int>(base::RoundHalfEven(value));
}

}  // namespace

// ---- Drawing ----

void tzColorPicker::Resize() {
    auto keepAlive = shared_from_this();
    RaiseEvent(kEventResize);
    if (Height() < kMinimumHeight) SetHeight(kMinimumHeight);
    DrawPicker();
}

void tzColorPicker::DrawPicker() {
    const int w = WholePixels(ScaleWidth()), h = WholePixels(ScaleHeight());
    const bool is3D = m_p.appearance == cp3D;
    Cls();
    HDC dc = static_cast<HDC>(hDC());
    RECT whole{0, 0, w, h};
    FillWith(dc, whole, m_p.backColor);
    if (is3D) {
        DrawEdge(dc, &whole, EDGE_SUNKEN, BF_RECT);
    } else {
        DrawEdge(dc, &whole, BDR_SUNKENOUTER, BF_MONO | BF_FLAT | BF_RECT);
    }

    const std::string fontName = Font()->Name();
    SetFontName("Marlett");
    RECT arrow{};
    if (!is3D) {
        SetRect(&m_dropButtonRect, w - 15, 0, w, h);
        FillWith(dc, m_dropButtonRect, kButtonFace);
        DrawEdge(dc, &m_dropButtonRect, BDR_SUNKENOUTER, BF_FLAT | BF_RECT);
        const RECT& r = m_dropButtonRect;
        arrow = {r.left + 1, r.top, r.right, r.bottom - 1};
    } else {
        SetRect(&m_dropButtonRect, w - 15, 2, w - 2, h - 2);
        FillWith(dc, m_dropButtonRect, kButtonFace);
        const RECT& r = m_dropButtonRect;
        if (m_dropButtonPressed) {
            DrawEdge(dc, &m_dropButtonRect, EDGE_RAISED, BF_FLAT | BF_RECT);
            arrow = {r.left + 2, r.top, r.right, r.bottom};
        } else {
            DrawEdge(dc, &m_dropButtonRect, EDGE_RAISED, BF_RECT);
            arrow = {r.left, r.top, r.right, r.bottom - 1};
        }
    }
    dc = static_cast<HDC>(hDC());  // with the arrow's font
    DrawTextA(dc, "6", 1, &arrow, kCentred);
    SetFontName(fontName);

    if (is3D) {
        SetRect(&m_swatchRect, 4, 4, w - 17, h - 4);
    } else {
        SetRect(&m_swatchRect, 3, 3, w - 17, h - 3);
    }
    dc = static_cast<HDC>(hDC());
    FillWith(dc, m_swatchRect, m_p.color);
    FrameWith(dc, m_swatchRect, kGrayText);
    if (m_hasFocus) {
        RECT focus = is3D ? RECT{6, 6, w - 19, h - 6} : RECT{5, 5, w - 19, h - 5};
        DrawFocusRect(dc, &focus);
    }
    Refresh();
}

// ---- Input ----

void tzColorPicker::RaiseMouse(int32_t id, int16_t button, int16_t shift, float x, float y) {
    float tx = static_cast<float>(x * runtime::TwipsPerPixelX());
    float ty = static_cast<float>(y * runtime::TwipsPerPixelY());
    RaiseEvent(id, button, shift, tx, ty);
}

bool tzColorPicker::InDropButton(float x, float y) const {
    const RECT& r = m_dropButtonRect;
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

void tzColorPicker::MouseDown(int16_t button, int16_t shift, float x, float y) {
    auto keepAlive = shared_from_this();
    RaiseMouse(kEventMouseDown, button, shift, x, y);
    if (button != 1 || !InDropButton(x, y)) return;
    m_dropButtonPressed = true;
    DrawPicker();
}

void tzColorPicker::MouseMove(int16_t button, int16_t shift, float x, float y) {
    auto keepAlive = shared_from_this();
    RaiseMouse(kEventMouseMove, button, shift, x, y);
    if (!m_dropButtonPressed || InDropButton(x, y)) return;
    m_dropButtonPressed = false;
    DrawPicker();
}

void tzColorPicker::MouseUp(int16_t button, int16_t shift, float x, float y) {
    auto keepAlive = shared_from_this();
    RaiseMouse(kEventMouseUp, button, shift, x, y);
    if (button != 1) return;
    if (m_dropButtonPressed) {
        m_dropButtonPressed = false;
        DrawPicker();
    }
    if (x >= 0 && x <= ScaleWidth() && y >= 0 && y <= ScaleHeight()) DropPalette();
}

void tzColorPicker::Click() {
    auto keepAlive = shared_from_this();
    RaiseEvent(kEventClick);
}

void tzColorPicker::DblClick() {
    auto keepAlive = shared_from_this();
    RaiseEvent(kEventDblClick);
}

void tzColorPicker::KeyDown(int16_t& keyCode, int16_t shift) {
    auto keepAlive = shared_from_this();
    RaiseEvent(kEventKeyDown, keyCode, shift);
}

void tzColorPicker::KeyPress(int16_t& keyAscii) {
    auto keepAlive = shared_from_this();
    RaiseEvent(kEventKeyPress, keyAscii);
}

void tzColorPicker::KeyUp(int16_t& keyCode, int16_t shift) {
    auto keepAlive = shared_from_this();
    RaiseEvent(kEventKeyUp, keyCode, shift);
}

// ---- The drop ----

void tzColorPicker::DropPalette() {
    auto keepAlive = shared_from_this();
    RECT rect{};
    GetWindowRect(static_cast<HWND>(hWnd()), &rect);
    PaletteSettings& s = ThreadPaletteSettings();
    s.DefaultColor = m_p.defaultColor;
    s.DefaultCaption = m_p.defaultCaption;
    s.MoreColorsCaption = m_p.moreColorsCaption;
    s.ShowDefault = m_p.showDefault;
    s.ShowCustomColors = m_p.showCustomColors;
    s.ShowMoreColors = m_p.showMoreColors;
    s.ShowSysColorButton = m_p.showSysColorButton;
    s.ShowToolTips = m_p.showToolTips;

    auto palette = ColorPalette::Create();
    auto form = palette->Form();
    form->Load();
    if (!form->Loaded()) return;
    const double tppX = runtime::TwipsPerPixelX(), tppY = runtime::TwipsPerPixelY();
    form->SetLeft(static_cast<float>(rect.left * tppX));
    form->SetTop(static_cast<float>(rect.bottom * tppY));
    const double screenHeight = user::ScreenSize().cy * tppY;
    if (form->Top() + form->Height() > screenHeight)
        form->SetTop(static_cast<float>(rect.top * tppY) - form->Height());
    form->Show(1);
    if (!palette->IsCanceled) {
        m_p.color = palette->SelectedColor;
        PropertyChanged("Color");
    }
    DrawPicker();
    form->Unload();
}

}  // namespace colpik
