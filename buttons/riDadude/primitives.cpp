/*
 * Turns coordinates and colours into GDI calls for the look painters, and keeps no state of its
 * own between calls. The canvas versions only fetch the surface's device context and hand over to
 * the versions that take one. A gradient works out its per-channel steps, limits them to the clip
 * box and draws each remaining step as a one-pixel line. Colour arithmetic splits a colour into
 * channels, works on them in wider types and joins them again within 0 to 255. Boxes and gradients
 * check their far coordinates for overflow before the first pixel is drawn.
 */
#include "buttons/riDadude/primitives.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <utility>

#include "host/base/error.h"
#include "host/base/numbers.h"
#include "host/base/text.h"
#include "host/platform/gdi/gdi.h"
#include "host/platform/ole/olecolor.h"
#include "host/platform/user/draw/draw.h"
#include "host/platform/user/draw/drawtext.h"

namespace ridadude {

namespace {

constexpr int32_t kOverflow = 6;
constexpr uint32_t kUntranslatable = 0xFFFFFFFF;

// Adds in 64 bits so that a result outside the 32-bit range is noticed instead of wrapping:
// 2147483647 + 1 raises the overflow error. The second operand is 64-bit so that callers can pass
// the negation of the lowest 32-bit value.
int32_t Sum(int64_t a, int64_t b) {
    const int64_t sum = a + b;
    if (sum < std::numeric_limits<int32_t>::min() || sum > std::numeric_limits<int32_t>::max()) {
        base::Raise(kOverflow);
    }
    return static_cast<int32_t>(sum);
}

struct Channels {
    int32_t red, green, blue;
};

// The top byte is dropped, so the system colour value 0x8000000F is read as red 15, green 0, blue
// 0. Translate such a value first if its real colour is wanted.
Channels Split(uint32_t colour) {
    return {static_cast<int32_t>(colour & 0xFF), static_cast<int32_t>((colour >> 8) & 0xFF),
            static_cast<int32_t>((colour >> 16) & 0xFF)};
}

int32_t Clamp(int32_t channel) {
    return std::clamp(channel, 0, 255);
}

// Each channel is limited before it is shifted into place; a value such as 256 or -1 would
// otherwise spill into its neighbours. The top byte of the result is zero.
uint32_t Join(int32_t red, int32_t green, int32_t blue) {
    return static_cast<uint32_t>(Clamp(red)) | (static_cast<uint32_t>(Clamp(green)) << 8) |
           (static_cast<uint32_t>(Clamp(blue)) << 16);
}

// Ties go to the even number: 25.5 becomes 26, but 76.5 becomes 76.
int32_t RoundChannel(double value) {
    return static_cast<int32_t>(base::RoundHalfEven(value));
}

// Per-channel steps of a gradient held in single precision, as the colour arithmetic has
// always done; the products are taken in double precision from them.
struct GradientSteps {
    Channels start;
    std::array<float, 3> step;

    GradientSteps(uint32_t a, uint32_t b, int32_t n) : start(Split(a)), step{} {
        // A gradient of no steps is a single line in the first colour.
        if (n == 0) return;
        // Red from 0 to 255 in 10 steps gives a step of 25.5, so At(1) is 26, At(2) is 51 and
        // At(3) is 76. A falling channel simply gets a negative step.
        const Channels end = Split(b);
        const double steps = static_cast<double>(n);
        step = {static_cast<float>((end.red - start.red) / steps),
                static_cast<float>((end.green - start.green) / steps),
                static_cast<float>((end.blue - start.blue) / steps)};
    }

    uint32_t At(int32_t i) const {
        const double index = static_cast<double>(i);
        return Join(RoundChannel(static_cast<double>(step[0]) * index + start.red),
                    RoundChannel(static_cast<double>(step[1]) * index + start.green),
                    RoundChannel(static_cast<double>(step[2]) * index + start.blue));
    }
};

// GDI closes the outline from the last point to the first, so the first is not repeated.
HRGN PolygonRegion(const std::array<POINT, 8>& points) {
    return CreatePolygonRgn(points.data(), static_cast<int>(points.size()), ALTERNATE);
}

}  // namespace

void DrawLineOnDC(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour) {
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ previous = SelectObject(dc, pen);
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
    // The pen must be out of the device context before it is deleted, because GDI does not delete
    // a selected pen.
    SelectObject(dc, previous);
    DeleteObject(pen);
}

void DrawLine(LookCanvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour) {
    DrawLineOnDC(canvas.SurfaceDC(), x1, y1, x2, y2, colour);
}

void FillRectColor(HDC dc, const RECT& rect, uint32_t colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void FillBox(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour) {
    // The sums come before the size test, so an overflowing box raises the error even when its
    // other dimension is zero.
    const int32_t right = Sum(x, width);
    const int32_t bottom = Sum(y, height);
    if (width <= 0 || height <= 0) return;
    RECT rect;
    SetRect(&rect, x, y, right, bottom);
    FillRectColor(dc, rect, colour);
}

// Each line starts on the pixel the previous one left out, which closes the corners. With x = 0
// and width = 4 the outline spans columns 0 to 4, one more than FillBox fills.
void DrawBox(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour) {
    const int32_t right = Sum(x, width);
    const int32_t bottom = Sum(y, height);
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ previous = SelectObject(dc, pen);
    MoveToEx(dc, x, y, nullptr);
    LineTo(dc, right, y);
    LineTo(dc, right, bottom);
    LineTo(dc, x, bottom);
    LineTo(dc, x, y);
    SelectObject(dc, previous);
    DeleteObject(pen);
}

void DrawEdgeBox(HDC dc, float x, float y, float width, float height, UINT edge, UINT flags) {
    RECT rect;
    rect.left = base::CLng(x);
    rect.top = base::CLng(y);
    // The sum is rounded once, not part by part: x = 0.4 and width = 10.4 put the right edge at
    // 11, where separate rounding would give 10.
    rect.right = base::CLng(static_cast<double>(x) + width);
    rect.bottom = base::CLng(static_cast<double>(y) + height);
    DrawEdge(dc, &rect, edge, flags);
}

void PutPixel(HDC dc, int32_t x, int32_t y, uint32_t colour) {
    SetPixel(dc, x, y, colour);
}

// Averages each channel, with ties going to the even value: 10 and 15 give 12, 11 and 16 give 14.
uint32_t MixColors(uint32_t a, uint32_t b) {
    const Channels ca = Split(a);
    const Channels cb = Split(b);
    return Join(RoundChannel((ca.red + cb.red) / 2.0), RoundChannel((ca.green + cb.green) / 2.0),
                RoundChannel((ca.blue + cb.blue) / 2.0));
}

uint32_t TranslateColor(uint32_t oleColor) {
    COLORREF rgb = 0;
    if (OleTranslateColor(oleColor, 0, &rgb) != S_OK) return kUntranslatable;
    return rgb;
}

// For t from 0 to 255 this moves each channel towards 255: 0 becomes t, and 255 stays. With t =
// 51, channel 100 becomes 51 + 204 * 100 / 255 = 131. A negative t darkens instead, and results
// below 0 become 0.
uint32_t TintColor(uint32_t colour, int32_t t) {
    const Channels c = Split(colour);
    const auto tint = [t](int32_t channel) {
        return std::min<int64_t>(255, t + (static_cast<int64_t>(255 - t) * channel) / 255);
    };
    return Join(static_cast<int32_t>(std::max<int64_t>(0, tint(c.red))),
                static_cast<int32_t>(std::max<int64_t>(0, tint(c.green))),
                static_cast<int32_t>(std::max<int64_t>(0, tint(c.blue))));
}

// Adds in 64 bits, so no delta can overflow. Limited channels lose information: 240 shifted by 32
// is 255, and shifting back by -32 gives 223.
uint32_t ShiftColor(uint32_t colour, int32_t delta) {
    const Channels c = Split(colour);
    const auto shift = [delta](int32_t channel) {
        return static_cast<int32_t>(std::clamp<int64_t>(int64_t{channel} + delta, 0, 255));
    };
    return Join(shift(c.red), shift(c.green), shift(c.blue));
}

namespace {

// The steps 0..n of a gradient starting at `start` whose lines fall inside the DC's clip box.
// A face millions of pixels tall would otherwise draw millions of invisible lines.
std::pair<int32_t, int32_t> VisibleSteps(HDC dc, bool columns, int32_t start, int32_t n) {
    RECT clip{};
    // When the clip box cannot be read, the whole gradient is drawn.
    if (GetClipBox(dc, &clip) == ERROR) return {0, n};
    const int64_t low = columns ? clip.left : clip.top;
    const int64_t high = columns ? clip.right : clip.bottom;
    const int64_t first = std::max<int64_t>(0, low - start);
    // The clip box excludes its far edge, hence the - 1. With start = -100, n = 500 and a clip of
    // 0 to 50, steps 100 to 149 remain. They keep their original numbers, so clipping does not
    // change the colours.
    const int64_t last = std::min<int64_t>(n, high - 1 - int64_t{start});
    // An empty range, which the callers' loops skip.
    if (first > last) return {1, 0};
    return {static_cast<int32_t>(first), static_cast<int32_t>(last)};
}

}  // namespace

void DrawVerticalGradientOnDC(HDC dc, uint32_t a, uint32_t b, int32_t x1, int32_t y, int32_t x2,
                              int32_t n) {
    if (n < 0) return;
    // Called only for its check: once y + n fits, y + i in the loop fits too.
    Sum(y, n);
    const GradientSteps steps(a, b, n);
    const auto [first, last] = VisibleSteps(dc, false, y, n);
    for (int32_t i = first; i <= last; ++i) DrawLineOnDC(dc, x1, y + i, x2, y + i, steps.At(i));
}

void DrawVerticalGradient(LookCanvas& canvas, uint32_t a, uint32_t b, int32_t x1, int32_t y,
                          int32_t x2, int32_t n) {
    DrawVerticalGradientOnDC(canvas.SurfaceDC(), a, b, x1, y, x2, n);
}

void DrawHorizontalGradientOnDC(HDC dc, uint32_t a, uint32_t b, int32_t x1, int32_t y1, int32_t x2,
                                int32_t y2) {
    // Taken in 64 bits so that a reversed range is recognised and skipped before Sum checks the
    // width. Equal ends still draw one column, in the first colour.
    const int64_t span = int64_t{x2} - x1;
    if (span < 0) return;
    const int32_t n = Sum(x2, -int64_t{x1});
    const GradientSteps steps(a, b, n);
    const auto [first, last] = VisibleSteps(dc, true, x1, n);
    for (int32_t i = first; i <= last; ++i) DrawLineOnDC(dc, x1 + i, y1, x1 + i, y2, steps.At(i));
}

void DrawHorizontalGradient(LookCanvas& canvas, uint32_t a, uint32_t b, int32_t x1, int32_t y1,
                            int32_t x2, int32_t y2) {
    DrawHorizontalGradientOnDC(canvas.SurfaceDC(), a, b, x1, y1, x2, y2);
}

// Disabled wins over custom colours. Among custom colours only the normal state takes the font
// colour; hot, pressed and unset take the highlight one.
uint32_t CaptionTextColor(const CaptionRequest& request) {
    const uint32_t grey = TranslateColor(SystemColor(COLOR_GRAYTEXT));
    if (request.buttonState == 4) return grey;
    if (!request.useCustomColors) return GetSysColor(COLOR_BTNTEXT);
    const uint32_t colour =
        request.buttonState == 1 ? request.fontColor : request.fontHighlightColor;
    // The surface's fore colour takes OLE colours, system colours included.
    const uint32_t rgb = TranslateColor(colour);
    // A colour that cannot be translated is passed on as stored.
    return rgb == kUntranslatable ? colour : rgb;
}

void DrawButtonCaption(HDC dc, const CaptionRequest& request) {
    const COLORREF previousColour = SetTextColor(dc, CaptionTextColor(request));
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    std::string ansi = base::Utf8ToAnsi(request.caption);
    // DrawTextA takes a writable rectangle, so it gets a copy. The length of -1 makes it stop at
    // the first null character.
    RECT rect = request.rect;
    DrawTextA(dc, ansi.c_str(), -1, &rect, request.format);
    SetBkMode(dc, previousMode);
    SetTextColor(dc, previousColour);
}

HRGN CreateRectangleRegion(float scaleWidth, float scaleHeight) {
    return CreateRectRgn(0, 0, base::CLng(scaleWidth), base::CLng(scaleHeight));
}

HRGN CreateWindowsXPRegion(float scaleWidth, float scaleHeight) {
    const int32_t w = base::CLng(scaleWidth);
    const int32_t h = base::CLng(scaleHeight);
    return PolygonRegion({POINT{0, 1}, POINT{1, 0}, POINT{w - 1, 0}, POINT{w, 1}, POINT{w, h - 2},
                          POINT{w - 2, h}, POINT{2, h}, POINT{0, h - 2}});
}

// The corner cuts differ: for 100 by 30 they are 2 pixels top left, 3 at both right corners and 4
// bottom left. Galaxy and Keramik share this builder, and Refresh compares builders, so switching
// between those two keeps the current region.
HRGN CreateGalaxyRegion(float scaleWidth, float scaleHeight) {
    const int32_t w = base::CLng(scaleWidth);
    const int32_t h = base::CLng(scaleHeight);
    return PolygonRegion({POINT{0, 2}, POINT{2, 0}, POINT{w - 3, 0}, POINT{w, 3}, POINT{w, h - 3},
                          POINT{w - 3, h}, POINT{4, h}, POINT{0, h - 4}});
}

// The corners are arcs of an 18 by 18 ellipse, about 9 pixels each way. One is added before
// rounding, so the size is rounded only once.
HRGN CreateMacOSXRegion(float scaleWidth, float scaleHeight) {
    return CreateRoundRectRgn(0, 0, base::CLng(static_cast<double>(scaleWidth) + 1),
                              base::CLng(static_cast<double>(scaleHeight) + 1), 18, 18);
}

}  // namespace ridadude
