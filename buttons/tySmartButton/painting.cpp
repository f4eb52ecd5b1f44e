// tySmartButton's layout and painting: the whole face, redrawn at once into the persistent image.
#include <algorithm>
#include <limits>

#include "buttons/tySmartButton/tySmartButton.h"
#include "host/base/numbers.h"
#include "host/base/text.h"
#include "host/platform/gdi/gdi.h"
#include "host/platform/user/draw/draw.h"
#include "host/runtime/dispatch.h"

namespace smartbuttons {

namespace {

// The high bit marks an index into the system colours, so the frame and the embossed caption
// follow the user's colour scheme.
constexpr OLE_COLOR kShadow = 0x80000010;
constexpr OLE_COLOR kHighlight = 0x80000014;
constexpr OLE_COLOR kDarkShadow = 0x80000015;
constexpr OLE_COLOR kLight = 0x80000016;
// Measuring and drawing share the wrap and centre flags, so lines break where they were measured.
// DT_VCENTER acts on single-line text only, which is why MeasureCaption centres the rectangle
// vertically itself.
constexpr UINT kMeasureFormat = DT_CALCRECT | DT_WORDBREAK | DT_VCENTER | DT_CENTER;
constexpr UINT kCaptionFormat = DT_WORDBREAK | DT_VCENTER | DT_CENTER;
constexpr int32_t kGap = 4;

// 32-bit signed arithmetic that raises the overflow error instead of wrapping.
int32_t Checked(int64_t value) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        base::Raise(base::kErrOverflow);
    return static_cast<int32_t>(value);
}
// The parameters are 64-bit, so 32-bit operands are widened before the sum and Checked sees the
// true result instead of a wrapped one.
int32_t Add(int64_t a, int64_t b) {
    return Checked(a + b);
}
int32_t Sub(int64_t a, int64_t b) {
    return Checked(a - b);
}
// Halving truncates toward zero.
int32_t Half(int32_t n) {
    // A picture 32 wide in an inner width of 27 leaves -5, halved to -2: it overhangs by 2 on the
    // left and 3 on the right.
    return n / 2;
}
int32_t RoundScale(float value) {
    double rounded = base::RoundHalfEven(value);
    // Written as a negated range test so that NaN, for which every comparison is false, raises the
    // overflow error too. Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    if (!(rounded >= std::numeric_limits<int32_t>::min() &&
          rounded <= std::numeric_limits<int32_t>::max()))
        base::Raise(base::kErrOverflow);
    return static_cast<int32_t>(rounded);
}

RECT Shifted(const RECT& r, bool pressed) {
    if (!pressed) return r;
    return RECT{Add(r.left, 1), Add(r.top, 1), Add(r.right, 1), Add(r.bottom, 1)};
}

RECT Placed(int32_t left, int32_t top, int32_t width, int32_t height) {
    return RECT{left, top, Add(left, width), Add(top, height)};
}

}  // namespace

// Redraws the face in a fixed order. Auto-redraw is switched on first so that the drawing lands in
// the persistent image, and the layout must precede the render steps, which only read the
// rectangles it leaves. The border comes last and so covers a picture or caption that overhangs
// the edge. The base class's Refresh then shows the finished image.
void tySmartButton::Refresh() {
    SetAutoRedraw(true);
    Cls();
    CalcLayout();
    RenderPicture();
    if (m_hasFocus && m_showFocusRect) {
        DrawFocusRect(static_cast<HDC>(hDC()), &m_focusRect);
    }
    RenderCaption();
    RenderBorder();
    SetAutoRedraw(false);
    DrawingSurface::Refresh();
}

// Works out where picture and caption go inside the inner rectangle. A face of 167 by 39 pixels
// gives an outer rectangle ending at 166, 38 and an inner one from 4, 4 to 163, 35, which is 159
// by 31.
void tySmartButton::CalcLayout() {
    const int32_t w = m_pictureWidth, h = m_pictureHeight;
    m_outerRect = RECT{0, 0, RoundScale(ScaleWidth() - 1), RoundScale(ScaleHeight() - 1)};
    m_innerRect = RECT{Add(m_outerRect.left, 4), Add(m_outerRect.top, 4), Sub(m_outerRect.right, 3),
                       Sub(m_outerRect.bottom, 3)};
    const RECT& in = m_innerRect;
    const int32_t iw = Sub(in.right, in.left), ih = Sub(in.bottom, in.top);
    // The picture rectangle keeps its old value here, which does no harm because RenderPicture
    // returns early without a picture. With an empty caption the caption rectangle is likewise
    // left alone, and RenderCaption skips it.
    if (!m_picture) {
        m_captionRect = in;
        MeasureCaption();
        return;
    }
    if (m_caption.empty()) {
        m_pictureRect = Placed(Add(in.left, Half(Sub(iw, w))), Add(in.top, Half(Sub(ih, h))), w, h);
        return;
    }
    m_captionRect = in;
    // Only the measured width and height matter from here on; the cases below replace the centred
    // position. The text was wrapped to the full inner width, not to what the picture leaves free.
    MeasureCaption();
    const int32_t cw = Sub(m_captionRect.right, m_captionRect.left);
    const int32_t ch = Sub(m_captionRect.bottom, m_captionRect.top);
    const int32_t rowWidth = Add(Add(w, kGap), cw);
    const int32_t columnHeight = Add(Add(h, kGap), ch);
    switch (m_picturePosition) {
        case gbTOP:
            m_pictureRect = Placed(Add(in.left, Half(Sub(iw, w))),
                                   Add(in.top, Half(Sub(ih, columnHeight))), w, h);
            m_captionRect =
                Placed(Add(in.left, Half(Sub(iw, cw))), Add(m_pictureRect.bottom, kGap), cw, ch);
            break;
        // With an inner width of 159, a picture 32 wide and a caption 60 wide, the row is 32 + 4 +
        // 60 = 96. Half of the remaining 63 is 31, so the picture spans 35 to 67 and the caption
        // 71 to 131.
        case gbLEFT:
            m_pictureRect =
                Placed(Add(in.left, Half(Sub(iw, rowWidth))), Add(in.top, Half(Sub(ih, h))), w, h);
            m_captionRect =
                Placed(Add(m_pictureRect.right, kGap), Add(in.top, Half(Sub(ih, ch))), cw, ch);
            break;
        case gbRIGHT:
            m_captionRect = Placed(Add(in.left, Half(Sub(iw, rowWidth))),
                                   Add(in.top, Half(Sub(ih, ch))), cw, ch);
            m_pictureRect =
                Placed(Add(m_captionRect.right, kGap), Add(in.top, Half(Sub(ih, h))), w, h);
            break;
        case gbBOTTOM:
            m_captionRect = Placed(Add(in.left, Half(Sub(iw, cw))),
                                   Add(in.top, Half(Sub(ih, columnHeight))), cw, ch);
            m_pictureRect =
                Placed(Add(in.left, Half(Sub(iw, w))), Add(m_captionRect.bottom, kGap), w, h);
            break;
        default:
            // Another value keeps the measured caption and the picture's previous place.
            break;
    }
}

// Shrinks m_captionRect to the size of the text and centres it in the inner rectangle. The caller
// must first set m_captionRect to the inner rectangle, since its width is the limit for wrapping.
void tySmartButton::MeasureCaption() {
    // The parameters stay in the member because DrawCaptionText passes them again; other margins
    // there would break lines differently from the measurement.
    m_textParams = DRAWTEXTPARAMS{};
    m_textParams.cbSize = sizeof(DRAWTEXTPARAMS);
    m_textParams.iTabLength = 1;
    m_textParams.iLeftMargin = 1;
    m_textParams.iRightMargin = 1;
    std::string ansi = base::Utf8ToAnsi(m_caption);
    DrawTextExA(static_cast<HDC>(hDC()), ansi.c_str(), static_cast<int>(ansi.size()),
                &m_captionRect, kMeasureFormat, &m_textParams);
    const RECT& in = m_innerRect;
    const int32_t iw = Sub(in.right, in.left), ih = Sub(in.bottom, in.top);
    const int32_t cw = Sub(m_captionRect.right, m_captionRect.left);
    const int32_t ch = Sub(m_captionRect.bottom, m_captionRect.top);
    m_captionRect = Placed(Add(in.left, Half(Sub(iw, cw))), Add(in.top, Half(Sub(ih, ch))), cw, ch);
}

// Draws the picture at its natural size on the hidden canvas, then stretches that to
// m_pictureRect. Going through the canvas lets bitmaps and icons share one scaling step and one
// greyed look when disabled.
void tySmartButton::RenderPicture() {
    if (!m_picture || !m_pict) return;
    UINT kind = 0;
    if (m_picture->Type() == runtime::kPictureBitmap) kind = DST_BITMAP;
    if (m_picture->Type() == runtime::kPictureIcon) kind = DST_ICON;
    const bool enabled = DrawingSurface::Enabled();
    const RECT at = Shifted(m_pictureRect, m_isPressed);

    // The canvas takes the picture's own size in this control's scale (pixels).
    const float width = ScaleX(static_cast<float>(m_picture->Width()), runtime::kScaleHimetric,
                               runtime::kScalePixels);
    const float height = ScaleY(static_cast<float>(m_picture->Height()), runtime::kScaleHimetric,
                                runtime::kScalePixels);
    m_pict->Move(m_pict->Left(), m_pict->Top(), width, height);
    runtime::DrawingSurface& pict = m_pict->Surface();
    pict.SetScaleMode(runtime::kScalePixels);
    // Clearing comes after the resize, so that the whole new extent has the background colour
    // before an icon with transparent parts is drawn on it.
    pict.Cls();
    HDC canvas = static_cast<HDC>(pict.hDC());
    // A picture that is neither a bitmap nor an icon leaves the cleared canvas.
    if (kind != 0) {
        DrawStateA(canvas, 0, 0, static_cast<LPARAM>(m_picture->Handle()), 0, 0, 0, 0, 0,
                   kind | (enabled ? 0 : DSS_DISABLED));
    }
    // An empty canvas still has its one background pixel to stretch.
    const int sw = std::max(RoundScale(pict.ScaleWidth()), 1);
    const int sh = std::max(RoundScale(pict.ScaleHeight()), 1);
    StretchBlt(static_cast<HDC>(hDC()), at.left, at.top, Sub(at.right, at.left),
               Sub(at.bottom, at.top), canvas, RoundScale(pict.ScaleLeft()),
               RoundScale(pict.ScaleTop()), sw, sh, SRCCOPY);
}

void tySmartButton::DrawCaptionText(const RECT& rect) {
    std::string ansi = base::Utf8ToAnsi(m_caption);
    // DrawTextExA takes a modifiable rectangle, so it gets a copy.
    RECT r = rect;
    DrawTextExA(static_cast<HDC>(hDC()), ansi.c_str(), static_cast<int>(ansi.size()), &r,
                kCaptionFormat, &m_textParams);
}

void tySmartButton::RenderCaption() {
    if (m_caption.empty()) return;
    const RECT r = Shifted(m_captionRect, m_isPressed);
    if (DrawingSurface::Enabled()) {
        DrawCaptionText(r);
        return;
    }
    // Embossed: the highlight one pixel right and down, the shadow on top of it.
    const OLE_COLOR kept = ForeColor();
    SetForeColor(kHighlight);
    DrawCaptionText(Shifted(r, true));
    SetForeColor(kShadow);
    DrawCaptionText(r);
    SetForeColor(kept);
}

void tySmartButton::Box(float x1, float y1, float x2, float y2, OLE_COLOR colour) {
    Line(x1, y1, x2, y2, colour, runtime::LineBox::Box);
}

// Frames are built from overlapping boxes, later ones covering earlier ones, and edges outside the
// surface vanish. With a width of 167, a box from 0 to sw - 1 shows all its sides, the right one
// at 166. A box from 0 to sw has its right side at 167, off the surface, so it recolours just the
// top and left. Starting at -1 does the reverse and recolours only the right and bottom.
void tySmartButton::RenderBorder() {
    const float sw = ScaleWidth(), sh = ScaleHeight();
    if (!Ambient().UserMode()) {
        Box(0, 0, sw - 1, sh - 1, kShadow);
        Box(0, 0, sw, sh, kHighlight);
    }
    if (m_borderEdged == base::kFalse) {
        if (m_isPressed) {
            // The result is a sunken look: dark shadow over shadow at the top and left, highlight
            // outside light at the right and bottom.
            Box(1, 1, sw - 1, sh - 1, kShadow);
            Box(0, 0, sw - 2, sh - 2, kLight);
            Box(0, 0, sw, sh, kDarkShadow);
            Box(-1, -1, sw - 1, sh - 1, kHighlight);
        } else if (m_isHover || m_raised) {
            Box(0, 0, sw - 1, sh - 1, kShadow);
            Box(0, 0, sw, sh, kHighlight);
        }
        // Default belongs to the extender, not to this control, so it is asked for at each plain
        // paint. A default button gets this frame even while pressed; the focus frame needs an
        // unpressed, raised button.
        const bool isDefault = runtime::GetProperty(ExtenderObject(), "Default").ToBool();
        const bool focusFrame = m_raised && m_showBorderOnFocus && m_hasFocus && !m_isPressed;
        if (isDefault || focusFrame) {
            Box(0, 0, sw - 2, sh - 2, kShadow);
            Box(0, 0, sw, sh, kHighlight);
            Box(-1, -1, sw - 1, sh - 1, kDarkShadow);
        }
        return;
    }
    // The flag is a number, not a bool, and a value that is neither constant draws no further
    // border.
    if (m_borderEdged != base::kTrue) return;
    Box(0, 0, sw - 1, sh - 1, kShadow);
    Box(1, 1, sw - 2, sh - 2, kHighlight);
    Box(0, 0, sw, sh, kDarkShadow);
    Box(0, 0, sw - 1, sh - 1, kHighlight);
    Box(0, 0, sw - 2, sh - 2, kShadow);
    if (m_isPressed) {
        Box(1, 1, sw - 1, sh - 1, kShadow);
        Box(0, 0, sw, sh, kDarkShadow);
        Box(-1, -1, sw - 1, sh - 1, kHighlight);
        Box(1.5f, 1.5f, sw - 2, sh - 2, kDarkShadow);
        return;
    }
    // On the edged face focus lights the inner lines just as hovering does, whereas the plain face
    // reacts to hover or Raised.
    if (m_isHover || m_hasFocus) {
        Line(2, 2, sw - 4, 2, kHighlight);
        Line(2, 2, 2, sh - 3, kHighlight);
        Box(0, 0, sw - 3, sh - 3, kDarkShadow);
    }
}

}  // namespace smartbuttons
