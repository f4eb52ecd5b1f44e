// The drawing engine below the rows: gradient bitmaps, the background in its gradient and
// picture modes, the curved window region with its border ring, the back buffer that keeps a
// clean background for erasing rows, and the two rebuild orders.
#include <algorithm>
#include <cmath>

#include "host/base/numbers.h"
#include "host/platform/ole/olecolor.h"
#include "host/platform/user/draw/draw.h"
#include "host/platform/user/user.h"
#include "lists/ZidurUzirUdo/listbox.h"

namespace zidur {

namespace {

constexpr double kDegree = 0.01745329238474369;  // pi / 180 as a single
constexpr double kRightAngle = 1.5707963705062866;

int Channel(COLORREF rgb, int shift) {
    return static_cast<int>((rgb >> shift) & 0xFF);
}

// A corner amount or border width as the region code uses it: never negative.
int64_t Amount(int64_t value) {
    return std::max<int64_t>(value, 0);
}

int Clamp32(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN / 2, INT32_MAX / 2));
}

// Removes from `target` the part of the corner square outside the corner ellipse.
void CutCorner(HRGN square, HRGN ellipse, HRGN target) {
    CombineRgn(square, square, ellipse, RGN_DIFF);
    CombineRgn(target, target, square, RGN_DIFF);
    DeleteObject(square);
    DeleteObject(ellipse);
}

HRGN CreateCurvedRegion(int64_t l, int64_t t, int64_t r, int64_t b, int64_t e, int64_t f, int64_t g,
                        int64_t h) {
    e = Amount(e), f = Amount(f), g = Amount(g), h = Amount(h);
    auto rect = [](int64_t a, int64_t b2, int64_t c, int64_t d) {
        return CreateRectRgn(Clamp32(a), Clamp32(b2), Clamp32(c), Clamp32(d));
    };
    auto ellipse = [](int64_t a, int64_t b2, int64_t c, int64_t d) {
        return CreateEllipticRgn(Clamp32(a), Clamp32(b2), Clamp32(c), Clamp32(d));
    };
    HRGN region = rect(l, t, r, b);
    if (e > 0) CutCorner(rect(l, t, l + e, t + e), ellipse(l, t, l + 2 * e, t + 2 * e), region);
    if (f > 0) {
        CutCorner(rect(r, t, r - f, t + f), ellipse(r + 1, t, r - 2 * f + 1, t + 2 * f), region);
    }
    if (g > 0) {
        CutCorner(rect(l, b, l + g, b - g), ellipse(l, b + 1, l + 2 * g, b - 2 * g + 1), region);
    }
    if (h > 0) {
        CutCorner(rect(r, b, r - h, b - h), ellipse(r + 1, b + 1, r - 2 * h + 1, b - 2 * h + 1),
                  region);
    }
    return region;
}

}  // namespace

COLORREF ZidurUzirUdo::TranslateColor(OLE_COLOR colour) {
    COLORREF rgb = 0;
    if (OleTranslateColor(colour, 0, &rgb) != 0) return 0xFFFFFFFF;  // drawn as white
    return rgb;
}

// ---- gradients ----

void BuildGradient(int32_t width, int32_t height, COLORREF colour1, COLORREF colour2, float angle,
                   bool middleOut, GradientBitmap& bitmap) {
    const int32_t w = width, h = height;
    if (w < 1 || h < 1) return;
    if (middleOut && angle >= 91 && angle <= 270) std::swap(colour1, colour2);
    int32_t t = base::CLng(90.0 - angle) % 360;
    if (t < 0) t += 360;
    const int32_t quadrant = t / 90;
    const int32_t m = t % 90;
    const bool wide = quadrant == 0 || quadrant == 2;
    const double ratio = wide ? static_cast<double>(w) / h : static_cast<double>(h) / w;
    const float d = static_cast<float>(std::atan(ratio) * 57.2957763671875);
    const float beta = static_cast<float>((90.0 - std::fabs(m - static_cast<double>(d))) * kDegree);
    const double diagonal = std::sqrt(static_cast<double>(w) * w + static_cast<double>(h) * h);
    const int32_t length = std::max(1, base::CLng(diagonal * std::sin(beta)));
    if (quadrant >= 2) std::swap(colour1, colour2);

    std::vector<uint32_t> linear(static_cast<size_t>(length));
    const int r1 = Channel(colour1, 0), g1 = Channel(colour1, 8), b1 = Channel(colour1, 16);
    const int r2 = Channel(colour2, 0), g2 = Channel(colour2, 8), b2 = Channel(colour2, 16);
    auto pack = [](int r, int g, int b) { return static_cast<uint32_t>(r * 65536 + g * 256 + b); };
    if (length == 1) {
        linear[0] = pack(r1 / 2 + r2 / 2, g1 / 2 + g2 / 2, b1 / 2 + b2 / 2);
    } else {
        const int n = length - 1;
        for (int j = 0; j <= n; ++j) {
            linear[static_cast<size_t>(j)] =
                pack(r1 + (r2 - r1) * j / n, g1 + (g2 - g1) * j / n, b1 + (b2 - b1) * j / n);
        }
    }
    std::vector<uint32_t> ramp;
    if (middleOut) {
        ramp.reserve(linear.size());
        const int n = length - 1;
        for (int j = 0; j <= n; j += 2) ramp.push_back(linear[static_cast<size_t>(j)]);
        for (int j = (n % 2 == 1) ? n : n - 1; j >= 1; j -= 2) {
            ramp.push_back(linear[static_cast<size_t>(j)]);
        }
    } else {
        ramp = std::move(linear);
    }

    const float a =
        wide ? static_cast<float>(m * kDegree) : static_cast<float>(kRightAngle - m * kDegree);
    const int64_t s = base::CLng(std::sin(a) * 1000);
    const int64_t c = base::CLng(std::cos(a) * 1000);
    auto entry = [&](int64_t index) {
        // Some sizes and angles reach one past the ramp; they take its last entry.
        return ramp[static_cast<size_t>(std::clamp<int64_t>(index, 0, length - 1))];
    };
    bitmap.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    for (int32_t row = 0; row < h; ++row) {
        // Quadrants 1 and 3 count rows from the top.
        const int64_t y = wide ? row : h - 1 - row;
        uint32_t* line = bitmap.pixels.data() + static_cast<size_t>(row) * w;
        for (int32_t x = 0; x < w; ++x) line[x] = entry((x * s + y * c) / 1000);
    }
    BITMAPINFOHEADER& header = bitmap.info.bmiHeader;
    header = BITMAPINFOHEADER{};
    header.biSize = 40;
    header.biWidth = w;
    header.biHeight = h;
    header.biPlanes = 1;
    header.biBitCount = 32;
}

int ZidurUzirUdo::SW() const {
    return base::CLng(ScaleWidth());
}

int ZidurUzirUdo::SH() const {
    return base::CLng(ScaleHeight());
}

void ZidurUzirUdo::BuildBackGradient() {
    BuildGradient(SW(), SH(), TranslateColor(m_active.back1), TranslateColor(m_active.back2),
                  m_backAngle, m_backMiddleOut, m_backGradient);
}

void ZidurUzirUdo::BuildSelGradient() {
    BuildGradient(base::CLng(ScaleWidth() - 2.0 * Border()), m_lineHeight,
                  TranslateColor(m_active.sel1), TranslateColor(m_active.sel2), 90, true,
                  m_selGradient);
}

int32_t ZidurUzirUdo::CalcTrackHeight() const {
    return base::CLng(ScaleHeight() - 30 - 2.0 * Border());
}

void ZidurUzirUdo::BuildTrackGradients() {
    m_trackHeight = CalcTrackHeight();
    BuildTrackBarGradient();
    BuildTrackClickGradient();
}

void ZidurUzirUdo::BuildTrackBarGradient() {
    BuildGradient(base::CLng(ScaleWidth() - kBarWidth), m_trackHeight,
                  TranslateColor(m_active.track1), TranslateColor(m_active.track2), 180, true,
                  m_trackBarGradient);
}

void ZidurUzirUdo::BuildTrackClickGradient() {
    BuildGradient(base::CLng(ScaleWidth() - kBarWidth), m_trackHeight,
                  TranslateColor(m_trackClick1), TranslateColor(m_trackClick2), 180, true,
                  m_trackClickGradient);
}

void ZidurUzirUdo::BuildButtonGradient() {
    BuildGradient(base::CLng(ScaleWidth() - kBarWidth), kBarWidth, TranslateColor(m_active.button1),
                  TranslateColor(m_active.button2), 180, true, m_buttonGradient);
}

void ZidurUzirUdo::BuildThumbGradient() {
    BuildGradient(base::CLng(ScaleWidth() - kBarWidth), m_trackHeight,
                  TranslateColor(m_active.thumb1), TranslateColor(m_active.thumb2), 180, true,
                  m_thumbGradient);
}

void ZidurUzirUdo::BuildAllGradients() {
    BuildBackGradient();
    BuildSelGradient();
    BuildTrackGradients();
    BuildButtonGradient();
    BuildThumbGradient();
}

void ZidurUzirUdo::Blit(const GradientBitmap& bitmap, HDC dc, int x, int y, int w, int h, int sx,
                        int sy, int sw, int sh) {
    // No bitmap under one pixel is blitted.
    if (bitmap.pixels.empty() || w < 1 || h < 1 || sw < 1 || sh < 1) return;
    // A thumb taller than its track asks for more rows than the bitmap holds.
    sh = std::min(sh, bitmap.Height() - sy);
    sw = std::min(sw, bitmap.Width() - sx);
    if (sw < 1 || sh < 1) return;
    StretchDIBits(dc, x, y, w, h, sx, sy, sw, sh, bitmap.pixels.data(), &bitmap.info,
                  DIB_RGB_COLORS, SRCCOPY);
}

// ---- background ----

bool ZidurUzirUdo::HasPicture(const runtime::PictureRef& picture) {
    return picture && picture->Handle() != 0 && picture->Width() != 0 && picture->Height() != 0;
}

void ZidurUzirUdo::DrawBackground() {
    if (HasPicture(m_active.picture)) {
        DrawPicture();
        return;
    }
    const int b = Border();
    Blit(m_backGradient, SurfaceDC(), b, b, base::CLng(ScaleWidth() - 2.0 * b),
         base::CLng(ScaleHeight() - 2.0 * b), b, b, base::CLng(ScaleWidth() - 2.0 * b),
         base::CLng(ScaleHeight() - 2.0 * b));
}

void ZidurUzirUdo::DrawPicture() {
    switch (m_active.pictureMode) {
        case kPictureNormal:
            SetPicture(m_active.picture);
            break;
        case kPictureStretch:
            StretchPicture();
            break;
        case kPictureTiled: {
            CreateTileBrush(m_active.picture);
            const int b = Border();
            FillTiled(SurfaceDC(), b, b, base::CLng(ScaleWidth() - b),
                      base::CLng(ScaleHeight() - b));
            break;
        }
        default:
            break;
    }
}

void ZidurUzirUdo::StretchPicture() {
    const HBITMAP bitmap = static_cast<HBITMAP>(m_active.picture->Handle());
    BITMAP info{};
    if (GetObjectA(bitmap, sizeof(BITMAP), &info) == 0) return;
    HDC display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    HDC memory = CreateCompatibleDC(display);
    HGDIOBJ old = SelectObject(memory, bitmap);
    const int b = Border();
    StretchBlt(SurfaceDC(), b, b, base::CLng(ScaleWidth() - 2.0 * b),
               base::CLng(ScaleHeight() - 2.0 * b), memory, 0, 0, info.bmWidth, info.bmHeight,
               SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteDC(display);
}

bool ZidurUzirUdo::CreateTileBrush(const runtime::PictureRef& picture) {
    if (!picture) return m_tileBrush != 0;
    const HBITMAP bitmap = static_cast<HBITMAP>(picture->Handle());
    if (GetObjectType(bitmap) != OBJ_BITMAP) return m_tileBrush != 0;
    BITMAP info{};
    GetObjectA(bitmap, sizeof(BITMAP), &info);
    const int32_t w = info.bmWidth, h = info.bmHeight;
    if (w < 1 || h < 1) return m_tileBrush != 0;
    BITMAPINFOHEADER header{};
    header.biSize = 40;
    header.biWidth = w;
    header.biHeight = h;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biSizeImage = static_cast<DWORD>(h) * ((static_cast<DWORD>(w) * 3 + 3) & ~3u);
    std::vector<uint8_t> packed(sizeof(BITMAPINFOHEADER) + header.biSizeImage);
    std::copy_n(reinterpret_cast<const uint8_t*>(&header), sizeof(header), packed.data());
    HDC memory = CreateCompatibleDC(0);
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(h), packed.data() + sizeof(header),
              reinterpret_cast<BITMAPINFO*>(packed.data()), DIB_RGB_COLORS);
    DeleteDC(memory);
    DeleteTileBrush();
    m_tileBrush = CreateDIBPatternBrushPt(packed.data(), DIB_RGB_COLORS);
    return m_tileBrush != 0;
}

void ZidurUzirUdo::FillTiled(HDC dc, int left, int top, int right, int bottom) {
    if (!m_tileBrush) return;
    RECT area;
    SetRect(&area, left, top, right, bottom);
    SetBrushOrgEx(dc, left, top, nullptr);
    FillRect(dc, &area, m_tileBrush);
}

void ZidurUzirUdo::DeleteTileBrush() {
    if (m_tileBrush) DeleteObject(m_tileBrush);
    m_tileBrush = 0;
}

// ---- region, ring and frames ----

void ZidurUzirUdo::ApplyCurvedRegion() {
    const int64_t w = SW(), h = SH(), b = Border();
    HRGN outer = CreateCurvedRegion(0, 0, w, h, m_curveTopLeft, m_curveTopRight, m_curveBottomLeft,
                                    m_curveBottomRight);
    HRGN inner = CreateCurvedRegion(b, b, w - b, h - b, m_curveTopLeft, m_curveTopRight,
                                    m_curveBottomLeft, m_curveBottomRight);
    HRGN ring = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(ring, outer, inner, RGN_DIFF);
    HBRUSH brush = CreateSolidBrush(TranslateColor(m_active.border));
    FillRgn(SurfaceDC(), ring, brush);
    DeleteObject(brush);
    DeleteObject(ring);
    DeleteObject(inner);
    SetWindowRgn(SurfaceWindow(), outer, TRUE);  // the window owns it from here
    if (m_copyBackPending && HasBackBuffer()) {
        BitBlt(m_bufferDC, 0, 0, SW(), SH(), SurfaceDC(), 0, 0, SRCCOPY);
        m_copyBackPending = false;
    }
}

void ZidurUzirUdo::DrawFrame(int left, int top, int right, int bottom, OLE_COLOR colour) {
    HRGN outer = CreateRoundRectRgn(left, top, right, bottom, 0, 0);
    HRGN inner = CreateRoundRectRgn(left + 1, top + 1, right - 1, bottom - 1, 0, 0);
    HRGN ring = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(ring, outer, inner, RGN_XOR);
    HBRUSH brush = CreateSolidBrush(TranslateColor(colour));
    FillRgn(SurfaceDC(), ring, brush);
    DeleteObject(ring);
    DeleteObject(brush);
    DeleteObject(outer);
    DeleteObject(inner);
}

// ---- back buffer and rebuilds ----

void ZidurUzirUdo::CreateBackBuffer() {
    if (HasBackBuffer()) DestroyBackBuffer();
    HDC dc = SurfaceDC();
    m_bufferDC = CreateCompatibleDC(dc);
    m_bufferBitmap = CreateCompatibleBitmap(dc, std::max(SW(), 1), std::max(SH(), 1));
    m_bufferOldBitmap = SelectObject(m_bufferDC, m_bufferBitmap);
}

void ZidurUzirUdo::DestroyBackBuffer() {
    if (!HasBackBuffer()) return;
    SelectObject(m_bufferDC, m_bufferOldBitmap);
    DeleteObject(m_bufferBitmap);
    DeleteDC(m_bufferDC);
    m_bufferDC = 0;
    m_bufferBitmap = 0;
    m_bufferOldBitmap = 0;
}

void ZidurUzirUdo::RebuildAll() {
    m_lineHeight = base::CLng(TextHeight("^j"));
    LayoutRows();
    CreateBackBuffer();
    BuildAllGradients();
    if (HasPicture(m_active.picture)) {
        DrawPicture();
        ApplyCurvedRegion();
        BitBlt(m_bufferDC, 0, 0, SW(), SH(), SurfaceDC(), 0, 0, SRCCOPY);
    } else {
        Blit(m_backGradient, m_bufferDC, 0, 0, m_backGradient.Width(), m_backGradient.Height(), 0,
             0, m_backGradient.Width(), m_backGradient.Height());
        BitBlt(SurfaceDC(), 0, 0, SW(), SH(), m_bufferDC, 0, 0, SRCCOPY);
        ApplyCurvedRegion();
    }
}

void ZidurUzirUdo::Redraw() {
    if (!m_redrawFlag) return;
    DrawBackground();
    ApplyCurvedRegion();
    RedrawList();
}

}  // namespace zidur
