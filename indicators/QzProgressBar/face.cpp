// QzProgressBar's face and cover: the solid face (blocks or one smooth box), the gradient face,
// the cover's offset with the value text, the centring of the text and the layout.
#include <cmath>

#include "host/base/numbers.h"
#include "indicators/QzProgressBar/progressbar.h"

namespace progressbar {

namespace {

constexpr float kMinimumExtent = 90;  // twips

OLE_COLOR ColourOf(float r, float g, float b) {
    return static_cast<OLE_COLOR>(base::CInt(r) + 256 * base::CInt(g) + 65536 * base::CInt(b));
}

}  // namespace

OLE_COLOR QzProgressBar::TranslateColor(OLE_COLOR colour) {
    COLORREF rgb = 0;
    OleTranslateColor(colour, 0, &rgb);
    return rgb;
}

void QzProgressBar::DrawSolidFace() {
    if (m_useGradientColors) return;
    Cls();
    const float sw = ScaleWidth(), sh = ScaleHeight();
    // The step is carried in 32 bits so that the block start never wraps before the face's edge.
    const int32_t step = int32_t{m_blockWidth} + 2;
    const auto box = [this](float x1, float y1, float x2, float y2) {
        Line(x1, y1, x2, y2, std::nullopt, runtime::LineBox::FilledBox);
    };
    if (m_scrolling == Standart && m_orientation == Horizontal) {
        const int32_t end = base::CInt(sw);
        for (int32_t e = 0; e <= end; e += step)
            box(static_cast<float>(e + 1), 1, static_cast<float>(e + m_blockWidth), sh - 2);
    } else if (m_scrolling == Standart && m_orientation == Vertical) {
        for (int32_t d = base::CInt(sh); d >= 0; d -= step)
            box(1, static_cast<float>(d - 1), sw - 2, static_cast<float>(d - m_blockWidth));
    } else if (m_scrolling == Smooth) {
        box(0, 0, sw, sh);
    }
}

void QzProgressBar::DrawGradientBar() {
    if (!m_useGradientColors) return;
    runtime::ResumeNext next;
    next([&] { Cls(); });
    float r = static_cast<float>(GetRed(m_gradientFromColor));
    float g = static_cast<float>(GetGreen(m_gradientFromColor));
    float b = static_cast<float>(GetBlue(m_gradientFromColor));
    const float r2 = static_cast<float>(GetRed(m_gradientToColor));
    const float g2 = static_cast<float>(GetGreen(m_gradientToColor));
    const float b2 = static_cast<float>(GetBlue(m_gradientToColor));
    const float w = ScaleWidth(), h = ScaleHeight();
    const bool horizontal = m_orientation == Horizontal;
    if (!horizontal && m_orientation != Vertical) return;
    // A zero extent makes the division fail: the steps keep their start value.
    float dr = 0, dg = 0, db = 0;
    const float extent = horizontal ? w : h;
    if (extent != 0) {
        dr = (r2 - r) / extent;
        dg = (g2 - g) / extent;
        db = (b2 - b) / extent;
    }
    int32_t last = 0;
    try {
        last = base::CInt(extent);
    } catch (const base::Error&) {
        return;  // the loop's bound fails: no line is drawn
    }
    for (int32_t i = 0; i <= last; ++i) {
        const float at = static_cast<float>(horizontal ? i : last - i);
        next([&] {
            OLE_COLOR colour = ColourOf(r, g, b);
            if (horizontal) {
                Line(at, 0, at, h, colour, runtime::LineBox::FilledBox);
            } else {
                Line(0, at, w, at, colour, runtime::LineBox::FilledBox);
            }
        });
        r = r + dr;
        g = g + dg;
        b = b + db;
    }
}

void QzProgressBar::AlignCoverLabel() {
    m_coverLabel->SetLeft(m_label->Left() - m_cover->Left());
    m_coverLabel->SetTop(m_label->Top() - m_cover->Top());
}

void QzProgressBar::SetCaptions() {
    m_label->SetCaption(m_valuePrefix + base::NumberText(m_value) + m_valueSuffix);
    m_coverLabel->SetCaption(m_label->Caption());
}

void QzProgressBar::UpdateProgressPosition() {
    runtime::ResumeNext next;
    // A range that is empty or inverted (only a load can bring one) shows an empty bar.
    const float range = m_max - m_min;
    const auto offset = [&](float extent) {
        return range > 0 ? (m_value - m_min) * extent / range : 0.0f;
    };
    if (m_orientation == Horizontal) {
        const float a = offset(ScaleWidth());
        next([&] { m_cover->SetLeft(a); });
        next([&] { Refresh(); });
    } else if (m_orientation == Vertical) {
        const float a = offset(ScaleHeight());
        next([&] { m_cover->SetTop(-a); });
        next([&] { Refresh(); });
    }
    if (m_showValue) {
        next([&] { SetCaptions(); });
        next([&] { AlignCoverLabel(); });
    }
}

void QzProgressBar::CenterValueLabel() {
    if (!m_showValue) return;
    m_label->SetLeft((ScaleWidth() - m_label->Width()) / 2);
    m_label->SetTop((ScaleHeight() - m_label->Height()) / 2);
    AlignCoverLabel();
}

void QzProgressBar::LayoutBar() {
    if (Width() < kMinimumExtent) SetExtent(kMinimumExtent, Height());
    if (Height() < kMinimumExtent) SetExtent(Width(), kMinimumExtent);
    m_cover->Move(0, 0, ScaleWidth(), ScaleHeight());
    UpdateProgressPosition();
    DrawGradientBar();
    DrawSolidFace();
    CenterValueLabel();
}

}  // namespace progressbar
