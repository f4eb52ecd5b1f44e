// RazizIzave's drawing: the divisions with their numbers and minor ticks, the track line and the
// ruler value under a point.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "host/base/numbers.h"
#include "indicators/RazizIzave/ruler.h"

namespace ruler {

namespace {

constexpr float kNumberOffset = 30;  // twips past the division's tick

// Division numbers and ruler values are worked out in 64 bits and held in the Long range, so
// that no StartValue can overflow them.
int32_t ClampToLong(double value) {
    constexpr double kLow = std::numeric_limits<int32_t>::min();
    constexpr double kHigh = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(value, kLow, kHigh));
}

// A number as the runtime prints it: a blank before one that is not negative.
std::string PrintedNumber(int32_t value) {
    return (value >= 0 ? " " : "") + std::to_string(value);
}

}  // namespace

void RazizIzave::DrawRuler() {
    const int64_t mu = m_majorUnit;
    const int64_t step = base::CLng(static_cast<double>(mu) / 10);
    Cls();
    const bool horizontal = m_orientation == orHorizontal;
    if (!horizontal && m_orientation != orVertical) return;
    const float sw = ScaleWidth(), sh = ScaleHeight();
    const int64_t end = base::CLng(horizontal ? Width() : Height());
    const double half = static_cast<double>(mu) / 2;
    for (int64_t f = 0; f <= end; f += mu) {
        const float at = static_cast<float>(f);
        if (horizontal) {
            Line(at, 0, at, sh);
            SetCurrentX(at + kNumberOffset);
            SetCurrentY(0);
        } else {
            Line(0, at, sw, at);
            SetCurrentX(0);
            SetCurrentY(at + kNumberOffset);
        }
        Print(PrintedNumber(ClampToLong(static_cast<double>(f / mu) + m_startValue)));
        for (int64_t r = f + step; r <= f + mu - step; r += step) {
            const float minor = static_cast<float>(r);
            const bool middle = static_cast<double>(r) == static_cast<double>(f) + half;
            if (horizontal) {
                Line(minor, middle ? sh / 2 : sh - sh / 3, minor, sh);
            } else {
                Line(middle ? sw / 2 : sw - sw / 3, minor, sw, minor);
            }
        }
    }
}

int32_t RazizIzave::GetRulerValueAt(double x, double y) const {
    const double minor = static_cast<double>(m_majorUnit) / 10;
    double v = 0;
    if (m_orientation == orHorizontal) v = base::Int(x / minor);
    if (m_orientation == orVertical) v = base::Int(y / minor);
    v += static_cast<double>(m_startValue) * 10;
    switch (m_scaleMode) {
        case smTwips:
            return ClampToLong(v * 100);
        case smPixels:
            return ClampToLong(v * 10);
        case smInches:
            return ClampToLong(base::Int(v / 10));
        default:
            return ClampToLong(v);
    }
}

void RazizIzave::RenderTrackLine(float& x, float& y) {
    if (!m_mouseTrackingOn) return;
    DrawRuler();
    if (m_orientation == orHorizontal) {
        Line(x, 0, x, ScaleHeight());
    } else if (m_orientation == orVertical) {
        Line(0, y, ScaleWidth(), y);
    }
}

}  // namespace ruler
