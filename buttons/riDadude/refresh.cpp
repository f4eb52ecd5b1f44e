// The refresh pipeline: clear, choose the look, settle the drawing state, draw the look's face,
// then the caption and the icon; and the window's shape. The look's row (looks/look.h) is
// chosen once per refresh and everything that depends on the look reads that row.
#include <algorithm>
#include <string>

#include "buttons/riDadude/primitives.h"
#include "buttons/riDadude/ridadude.h"
#include "host/base/numbers.h"
#include "host/platform/gdi/gdi.h"
#include "host/platform/user/draw/draw.h"
#include "host/platform/user/user.h"

namespace ridadude {

// What a look's painter sees of the control.
class riDadude::Canvas : public LookCanvas {
  public:
    explicit Canvas(riDadude& control) : m_control(control) {}
    HDC SurfaceDC() override { return m_control.SurfaceDC(); }
    float ScaleWidth() override { return m_control.W(); }
    float ScaleHeight() override { return m_control.H(); }
    RECT ClientRect() override { return m_control.m_clientRect; }
    RECT CaptionRect() override { return m_control.m_captionRect; }
    uint32_t BackColor() override { return m_control.m_backColorValue; }
    uint32_t HighlightColor() override { return m_control.m_highlightColor; }
    bool UseCustomColors() override { return m_control.m_useCustomColors; }
    bool ShowFocus() override { return m_control.m_showFocus; }
    bool HasFocus() override { return m_control.m_hasFocus; }
    int32_t ButtonState() override { return m_control.m_buttonState; }
    void SetSurfaceBackColor(uint32_t oleColor) override { m_control.SetBackColor(oleColor); }
    HWND Window() override { return m_control.SurfaceWindow(); }

  private:
    riDadude& m_control;
};

void riDadude::Refresh() {
    if (!SurfaceWindow()) return;
    auto keepAlive = shared_from_this();
    Cls();
    const Look& look = ChosenLook();
    ForceButtonState(look);
    Canvas canvas(*this);
    const LookRenderer paint =
        m_useCustomColors && look.customPaint ? look.customPaint : look.paint;
    if (paint) paint(canvas);
    if (look.region != m_regionBuilder) ApplyRegion(look);
    DrawCaption();
    DrawIcon(look);
    PresentImage();
}

const Look& riDadude::ChosenLook() const {
    const Look& look = LookFor(m_style);
    // Without visual styles this refresh draws the fallback look; Style keeps its value.
    if (look.Has(kNeedsVisualStyles) && !VisualStylesAvailable(SurfaceWindow())) {
        return LookFor(m_nonThemeStyle);
    }
    return look;
}

void riDadude::ForceButtonState(const Look& look) {
    if (!Ambient().UserMode() && !look.Has(kDesignerKeepsState)) m_buttonState = kStateHot;
    if (m_buttonType == isbCheckBox && m_value) m_buttonState = kStatePressed;
    if (!m_enabledValue) {
        m_buttonState = kStateDisabled;
        SetBackColor(GetSysColor(COLOR_BTNFACE));
    }
}

void riDadude::DrawCaption() {
    CaptionRequest request;
    request.caption = m_caption;
    request.rect = m_captionRect;
    request.format = m_captionFormat;
    request.useCustomColors = m_useCustomColors;
    request.buttonState = m_buttonState;
    request.fontColor = m_fontColor;
    request.fontHighlightColor = m_fontHighlightColor;
    DrawButtonCaption(SurfaceDC(), request);
}

void riDadude::DrawIcon(const Look& look) {
    if (!m_icon || m_icon->Handle() == 0) return;
    const double w = W(), h = H();
    const int32_t size = m_iconSize;
    const int32_t m = look.iconMargin;
    int32_t x = 0, y = 0;
    switch (m_iconAlign) {
        case isbCenter:
            x = base::CLng((w - size) / 2);
            y = base::CLng((h - size) / 2);
            break;
        case isbLeft:
            x = m;
            y = base::CLng((h - size) / 2);
            break;
        case isbRight:
            x = base::CLng(w - size - m);
            y = base::CLng((h - size) / 2);
            break;
        case isbTop:
            x = base::CLng((w - size) / 2);
            y = m;
            break;
        case isbBottom:
            x = base::CLng((w - size) / 2);
            y = base::CLng(h - size - m);
            break;
        default:
            break;
    }
    if (m_buttonState == kStatePressed) {
        ++x;
        ++y;
    } else if (m_buttonState == kStateHot && look.Has(kHotIconShadow)) {
        // The hot OfficeXP icon casts a grey shadow: every pixel it changed turns grey.
        PaintPicture(m_icon, static_cast<float>(x), static_cast<float>(y), static_cast<float>(size),
                     static_cast<float>(size));
        HDC dc = SurfaceDC();
        const COLORREF face = GetPixel(dc, 1, 1);
        // Pixels beyond the surface never change, so the scan stays inside it.
        const auto right =
            static_cast<int32_t>(std::min<int64_t>(int64_t{x} + size, base::CLng(w) - 1));
        const auto bottom =
            static_cast<int32_t>(std::min<int64_t>(int64_t{y} + size, base::CLng(h) - 1));
        for (int32_t py = std::max(y, 0); py <= bottom; ++py) {
            for (int32_t px = std::max(x, 0); px <= right; ++px) {
                if (GetPixel(dc, px, py) != face) SetPixel(dc, px, py, 0x808080);
            }
        }
        x -= 2;
        y -= 2;
    }
    PaintPicture(m_icon, static_cast<float>(x), static_cast<float>(y), static_cast<float>(size),
                 static_cast<float>(size));
}

// ---- the window's shape ----

void riDadude::ApplyRegion(const Look& look) {
    const HWND hwnd = SurfaceWindow();
    if (!hwnd) return;
    HRGN region = look.region(W(), H());
    // The window owns the region from here on; the field only records it.
    SetWindowRgn(hwnd, region, TRUE);
    m_windowRegion = region;
    m_regionBuilder = look.region;
}

}  // namespace ridadude
