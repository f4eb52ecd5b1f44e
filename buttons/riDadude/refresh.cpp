// The refresh pipeline: clear, settle the drawing state, draw the face of the look, then the
// caption and the icon. The classic looks are drawn here; the others through the renderer
// table. Also the window region of each look.
#include <algorithm>
#include <string>

#include "buttons/riDadude/primitives.h"
#include "buttons/riDadude/ridadude.h"
#include "host/base/numbers.h"
#include "host/platform/gdi/gdi.h"
#include "host/platform/theme/theme.h"
#include "host/platform/user/draw/draw.h"
#include "host/platform/user/user.h"

namespace ridadude {

// What a look renderer sees of the control.
class riDadude::Canvas : public LookCanvas {
  public:
    // Holds only a reference, and DrawRendererFace keeps the canvas on its stack, so a renderer
    // must not hold on to it after returning.
    explicit Canvas(riDadude& control) : m_control(control) {}
    HDC SurfaceDC() override { return m_control.SurfaceDC(); }
    float ScaleWidth() override { return m_control.W(); }
    float ScaleHeight() override { return m_control.H(); }
    uint32_t BackColor() override { return m_control.m_backColorValue; }
    uint32_t HighlightColor() override { return m_control.m_highlightColor; }
    bool UseCustomColors() override { return m_control.m_useCustomColors; }
    bool ShowFocus() override { return m_control.m_showFocus; }
    bool HasFocus() override { return m_control.m_hasFocus; }
    // Handed out by reference, so a renderer can change the state itself; the caption and icon are
    // drawn after the face and would follow the changed value.
    int32_t& ButtonState() override { return m_control.m_buttonState; }
    // Sets the surface's background, not the stored property that BackColor() above reads.
    void SetSurfaceBackColor(uint32_t oleColor) override { m_control.SetBackColor(oleColor); }
    HWND Window() override { return m_control.SurfaceWindow(); }

  private:
    riDadude& m_control;
};

namespace {

int32_t Round(double value) {
    return RoundPixels(value);
}

uint32_t Sys(int index) {
    return GetSysColor(index);
}

}  // namespace

void riDadude::Refresh() {
    if (!SurfaceWindow()) return;
    // Holds a share in the control until the redraw ends, so it cannot be destroyed halfway if the
    // last outside reference goes away meanwhile.
    auto keepAlive = shared_from_this();
    Cls();
    // Must come before the face, because face, caption and icon all read m_buttonState.
    ForceButtonState();
    const int32_t drawn = DrawFace();
    // The window's shape follows the look that was actually drawn.
    if (RegionStyleOf(drawn) != RegionStyleOf(m_regionStyle)) ApplyRegionFor(drawn);
    DrawCaption();
    DrawIcon();
    PresentImage();
}

// Later tests override earlier ones: a checked check box that is also disabled goes to 3 and then
// ends at 4. The result is written to the field, so a forced state outlasts this refresh, and
// nothing here returns it to normal.
void riDadude::ForceButtonState() {
    if (!Ambient().UserMode() && m_style != isbWindowsXP) m_buttonState = kStateHot;
    if (m_buttonType == isbCheckBox && m_value) m_buttonState = kStatePressed;
    if (!m_enabledValue) {
        m_buttonState = kStateDisabled;
        SetBackColor(Sys(COLOR_BTNFACE));
    }
}

// Returns the look that was really drawn, which can differ from m_style when the theme is
// unavailable; Refresh picks the window shape from this result.
int32_t riDadude::DrawFace() {
    if (m_style == isbWindowsTheme) {
        if (DrawWindowsThemeFace()) return isbWindowsTheme;
        // Without visual styles this refresh draws the fallback look; Style keeps its value.
        if (m_nonThemeStyle == isbWindowsTheme) return isbWindowsTheme;
        // The failed theme attempt has already worked on the surface, so the fallback look starts
        // from a cleared one.
        Cls();
        DrawClassicFace(m_nonThemeStyle);
        return m_nonThemeStyle;
    }
    DrawClassicFace(m_style);
    return m_style;
}

void riDadude::DrawClassicFace(int32_t style) {
    switch (style) {
        case isbNormal:
        case isbSoft:
        case isbFlat:
            DrawEdgedFace(style);
            break;
        case isbJava:
            DrawJavaFace();
            break;
        case isbOfficeXP:
            DrawOfficeXPFace();
            break;
        case isbWindowsXP:
        case isbPlastik:
        case isbGalaxy:
        case isbKeramik:
        case isbMacOSX:
            DrawRendererFace(style);
            break;
        default:
            break;  // no face for any other value
    }
}

void riDadude::DrawEdgedFace(int32_t style) {
    const int32_t state = m_buttonState;
    uint32_t face = Sys(COLOR_BTNFACE);
    if (m_useCustomColors) {
        // With custom colours a disabled isbNormal button takes the highlight colour, while a
        // disabled isbSoft or isbFlat one keeps the back colour.
        const bool plain = style == isbNormal ? state == kStateNormal
                                              : state == kStateNormal || state == kStateDisabled;
        face = plain ? m_backColorValue : m_highlightColor;
    }
    SetBackColor(face);
    // Zero means no edge is drawn. That is the outcome for isbFlat in the normal state and for
    // both isbSoft and isbFlat when disabled; isbNormal has an edge in every state.
    UINT edge = 0;
    if (style == isbNormal) {
        edge = state == kStatePressed ? EDGE_SUNKEN : EDGE_RAISED;
    } else if (state == kStatePressed) {
        edge = BDR_SUNKENOUTER;
    } else if (state == kStateHot || (style == isbSoft && (state == kStateNormal || state == 5))) {
        edge = BDR_RAISEDINNER;
    }
    if (edge) DrawEdgeBox(SurfaceDC(), 0, 0, W(), H(), edge, BF_RECT);
}

void riDadude::DrawJavaFace() {
    const uint32_t back = m_useCustomColors ? m_backColorValue : Sys(COLOR_BTNFACE);
    SetBackColor(back);
    // Normal and disabled keep the back colour as fill; only hot and pressed replace it.
    uint32_t fill = back;
    if (m_buttonState == kStateHot) {
        fill = m_useCustomColors ? MixColors(m_highlightColor, m_backColorValue)
                                 : MixColors(Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNFACE));
    } else if (m_buttonState == kStatePressed) {
        fill = m_useCustomColors ? m_highlightColor : Sys(COLOR_BTNSHADOW);
    }
    // Only the caption rectangle gets the state's fill; the rest of the face keeps the background
    // colour set above.
    FillRectColor(SurfaceDC(), m_captionRect, fill);
    // The extents are one less than the client size so that x + w and y + h name the last column
    // and row: a 100 by 30 client area gives w = 99 and h = 29. The fill colour doubles as the
    // corner colour.
    DrawJavaBorder(m_clientRect.left, m_clientRect.top, m_clientRect.right - m_clientRect.left - 1,
                   m_clientRect.bottom - m_clientRect.top - 1, Sys(COLOR_BTNSHADOW),
                   Sys(COLOR_WINDOW), fill);
}

// Draws a dark box and then a light one shifted by a pixel right and down, so light wins where
// they cross. With x = y = 0, w = 99 and h = 29, the corner pixels are (0, 29) and (99, 0), and
// the blended ones beside them are (1, 28) and (98, 1).
void riDadude::DrawJavaBorder(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t dark,
                              uint32_t light, uint32_t corner) {
    HDC dc = SurfaceDC();
    DrawBox(dc, x, y, w - 1, h - 1, dark);
    DrawBox(dc, x + 1, y + 1, w - 1, h - 1, light);
    SetPixel(dc, x, y + h, corner);
    SetPixel(dc, x + w, y, corner);
    const uint32_t blend = MixColors(light, dark);
    SetPixel(dc, x + 1, y + h - 1, blend);
    SetPixel(dc, x + w - 1, y + 1, blend);
}

void riDadude::DrawOfficeXPFace() {
    SetBackColor(0);
    HDC dc = SurfaceDC();
    const int32_t state = m_buttonState;
    // Hot and pressed share a framed face and differ only in the tint amount; normal and disabled
    // fall through to a frameless fill below.
    if (state == kStateHot || state == kStatePressed) {
        const uint32_t base = m_useCustomColors ? m_highlightColor : Sys(COLOR_HIGHLIGHT);
        const int32_t w = Round(W() - 1.0);
        const int32_t h = Round(H() - 1.0);
        FillBox(dc, 0, 0, w, h, TintColor(base, state == kStateHot ? 176 : 128));
        DrawBox(dc, 0, 0, w, h, base);
        return;
    }
    const uint32_t back = m_useCustomColors ? m_backColorValue : Sys(COLOR_BTNFACE);
    FillBox(dc, 0, 0, Round(W()), Round(H()), TintColor(back, 32));
}

bool riDadude::DrawWindowsThemeFace() {
    SetBackColor(Sys(COLOR_BTNFACE));
    // The drawing states 1 to 4 have the same values as the theme's normal, hot, pressed and
    // disabled push button states, so they pass through unchanged. Only a focused button in the
    // normal state is replaced, by the defaulted state.
    const int32_t state =
        m_buttonState == kStateNormal && m_hasFocus ? PBS_DEFAULTED : m_buttonState;
    return DrawThemedButton(L"Button", BP_PUSHBUTTON, state);
}

// A missing theme, a result other than S_OK and a standard exception all return false, which makes
// DrawFace turn to the fallback look.
bool riDadude::DrawThemedButton(const std::wstring& className, int32_t part, int32_t state) {
    try {
        HTHEME theme = OpenThemeData(SurfaceWindow(), className.c_str());
        if (!theme) return false;
        const HRESULT result =
            DrawThemeBackground(theme, SurfaceDC(), part, state, &m_clientRect, &m_clientRect);
        // Closed before the result is judged, so a failed draw releases the handle too.
        CloseThemeData(theme);
        return result == 0;
    } catch (const std::exception&) {
        return false;
    }
}

void riDadude::DrawRendererFace(int32_t style) {
    Canvas canvas(*this);
    if (LookRenderer renderer = RendererFor(style, m_useCustomColors)) {
        renderer(canvas);
        return;
    }
    // Used when the table has no renderer for this look and colour mode. DrawFace still reports
    // the requested look, so the window keeps that look's shape around the plain face.
    DrawEdgedFace(isbNormal);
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

// Depends on m_style rather than on the look drawn, so isbWindowsTheme uses 4 even when a fallback
// look is on screen.
int32_t riDadude::IconMargin() const {
    switch (m_style) {
        case isbWindowsXP:
        case isbPlastik:
            return 5;
        case isbKeramik:
        case isbMacOSX:
            return 7;
        default:
            return 4;
    }
}

void riDadude::DrawIcon() {
    if (!m_icon || m_icon->Handle() == 0) return;
    // Kept as doubles so that halving does not drop the fraction before Round: a width of 101 and
    // an icon of 16 give 42.5.
    const double w = W(), h = H();
    const int32_t size = m_iconSize;
    const int32_t m = IconMargin();
    int32_t x = 0, y = 0;
    switch (m_iconAlign) {
        case isbCenter:
            x = Round((w - size) / 2);
            y = Round((h - size) / 2);
            break;
        case isbLeft:
            x = m;
            y = Round((h - size) / 2);
            break;
        case isbRight:
            // With a width of 100, an icon of 16 and a margin of 4, x is 80.
            x = Round(w - size - m);
            y = Round((h - size) / 2);
            break;
        case isbTop:
            x = Round((w - size) / 2);
            y = m;
            break;
        case isbBottom:
            x = Round((w - size) / 2);
            y = Round(h - size - m);
            break;
        // An unknown alignment leaves the icon at the top left corner, without a margin.
        default:
            break;
    }
    if (m_buttonState == kStatePressed) {
        ++x;
        ++y;
    } else if (m_buttonState == kStateHot && m_style == isbOfficeXP) {
        // The hot OfficeXP icon casts a grey shadow: every pixel it changed turns grey.
        PaintPicture(m_icon, static_cast<float>(x), static_cast<float>(y), static_cast<float>(size),
                     static_cast<float>(size));
        HDC dc = SurfaceDC();
        const COLORREF face = GetPixel(dc, 1, 1);
        // Pixels beyond the surface never change, so the scan stays inside it.
        const auto right = static_cast<int32_t>(std::min<int64_t>(int64_t{x} + size, Round(w) - 1));
        const auto bottom =
            static_cast<int32_t>(std::min<int64_t>(int64_t{y} + size, Round(h) - 1));
        // An icon larger than the button has a negative origin, so the scan starts at 0.
        for (int32_t py = std::max(y, 0); py <= bottom; ++py) {
            for (int32_t px = std::max(x, 0); px <= right; ++px) {
                if (GetPixel(dc, px, py) != face) SetPixel(dc, px, py, 0x808080);
            }
        }
        // The shadow stays at the aligned position while the icon is painted again two pixels up
        // and left, leaving grey visible to the right and below.
        x -= 2;
        y -= 2;
    }
    PaintPicture(m_icon, static_cast<float>(x), static_cast<float>(y), static_cast<float>(size),
                 static_cast<float>(size));
}

// ---- the window region ----

int32_t riDadude::RegionStyleOf(int32_t style) {
    switch (style) {
        case isbWindowsXP:
        case isbPlastik:
            return isbWindowsXP;
        case isbGalaxy:
        case isbKeramik:
            return isbGalaxy;
        case isbMacOSX:
            return isbMacOSX;
        // The initial value of m_regionStyle maps to itself and so differs from every look, which
        // makes the first refresh build a region.
        case -1:
            return -1;
        default:
            return isbNormal;
    }
}

// Rebuilds without comparing looks. Refresh compares only shapes, not sizes, so a new size needs a
// call that builds the region anew.
void riDadude::ApplyRegion() {
    ApplyRegionFor(m_style);
}

void riDadude::ApplyRegionFor(int32_t style) {
    const HWND hwnd = SurfaceWindow();
    // Leaves m_regionStyle untouched, so a later refresh with a window still sees the difference.
    if (!hwnd) return;
    HRGN region = 0;
    switch (RegionStyleOf(style)) {
        case isbWindowsXP:
            region = CreateWindowsXPRegion(W(), H());
            break;
        case isbGalaxy:
            region = CreateGalaxyRegion(W(), H());
            break;
        case isbMacOSX:
            region = CreateMacOSXRegion(W(), H());
            break;
        default:
            region = CreateRectRgn(0, 0, Round(W()), Round(H()));
            break;
    }
    // The window owns the region from here on; the field only records it.
    SetWindowRgn(hwnd, region, TRUE);
    m_windowRegion = region;
    m_regionStyle = style;
}

}  // namespace ridadude
