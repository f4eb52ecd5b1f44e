// QzCommand's frame, layout and face: the extended frame by Border3DStyle, the caption and
// picture positions, the gradient and the 1-pixel border.
#include <algorithm>
#include <cmath>
#include <optional>

#include "buttons/QzCommand/qzcommand.h"
#include "host/base/numbers.h"
#include "host/platform/ole/olecolor.h"
#include "host/platform/user/user.h"
#include "host/runtime/errors.h"

namespace qzcommand {

namespace {

constexpr DWORD kFrameBits = WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE;
constexpr OLE_COLOR kWhite = 0xFFFFFF;
constexpr OLE_COLOR kButtonShadow = 0x80000010;
// The picture's pixel size divides its twips by this rather than by 2540 / 1440.
constexpr double kPictureDivisor = 1.75;

std::optional<DWORD> FrameBitsOf(int32_t style) {
    switch (style) {
        case kBorder3DNone:
            return 0;
        case kBorder3DClientEdge:
            return WS_EX_CLIENTEDGE;
        case kBorder3DDlgModalFrame:
            return WS_EX_DLGMODALFRAME;
        case kBorder3DStaticEdge:
            return WS_EX_STATICEDGE;
        case kBorder3DFrame:
            return WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME;
        default:
            return std::nullopt;
    }
}

// The horizontal and vertical bases of one alignment: 0 start, 1 centre, 2 end.
struct Bases {
    int column;
    int row;
};

std::optional<Bases> BasesOf(int32_t alignment) {
    if (alignment < kLeftTop || alignment > kRightBottom) return std::nullopt;
    return Bases{alignment / 3, alignment % 3};
}

// floor(position + offset) in double precision, held as a single.
float Offset(float position, int32_t offset) {
    return static_cast<float>(std::floor(static_cast<double>(position) + offset));
}

// Places an item of `w` x `h` on a face of `sw` x `sh`: 1 pixel from the left, top and bottom
// edges, `rightMargin` from the right one. An alignment outside the nine takes the top-left
// place, so that its offset is added to the same base at every layout.
std::pair<float, float> Place(int32_t alignment, float sw, float sh, float w, float h,
                              float rightMargin) {
    const float kStart = 1, kTopMargin = 1, kBottomMargin = 1;
    std::optional<Bases> bases = BasesOf(alignment);
    if (!bases) return {kStart, kTopMargin};
    float x = bases->column == 0   ? kStart
              : bases->column == 1 ? (sw - w) / 2
                                   : sw - w - rightMargin;
    float y = bases->row == 0   ? kTopMargin
              : bases->row == 1 ? (sh - h) / 2
                                : sh - h - kBottomMargin;
    return {x, y};
}

uint8_t GetRed(uint32_t c) {
    return static_cast<uint8_t>(c & 255);
}
uint8_t GetGreen(uint32_t c) {
    return static_cast<uint8_t>((c / 256) & 255);
}
uint8_t GetBlue(uint32_t c) {
    return static_cast<uint8_t>(c / 65536);
}

// RGB() takes a channel above 255 as 255.
int32_t Channel(float value) {
    double rounded = base::RoundHalfEven(value);
    return static_cast<int32_t>(std::clamp(rounded, 0.0, 255.0));
}

OLE_COLOR Rgb(float r, float g, float b) {
    return static_cast<OLE_COLOR>(Channel(r) | (Channel(g) << 8) | (Channel(b) << 16));
}

}  // namespace

// ---- frame ----

// Only the three frame bits change, and the button keeps its place among its siblings. The
// runtime follows the new frame: the client extent shrinks or grows, the persistent image with
// it, and a changed extent runs Resize before SetWindowPos returns.
void QzCommand::ApplyBorder3DStyle(int32_t style) {
    HWND hwnd = SurfaceWindow();
    if (!hwnd) return;
    if (std::optional<DWORD> bits = FrameBitsOf(style)) {
        DWORD ex = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE));
        SetWindowLongA(hwnd, GWL_EXSTYLE, static_cast<LONG>((ex & ~kFrameBits) | *bits));
    }
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_FRAMECHANGED | SWP_NOZORDER);
}

// ---- layout ----

void QzCommand::CalcContentLayout() {
    runtime::ResumeNext next;
    next([&] { ApplyBorder3DStyle(m_border3DStyle); });
    float sh = 0, sw = 0, tw = 0, th = 0;
    next([&] { sh = ScaleHeight(); });
    next([&] { sw = ScaleWidth(); });
    next([&] { tw = TextWidth(m_caption); });
    next([&] { th = TextHeight(m_caption); });

    auto [cx, cy] = Place(m_captionAlignment, sw, sh, tw, th, 2);
    m_captionX = Offset(cx, m_captionXOffset);
    m_captionY = Offset(cy, m_captionYOffset);

    float pw = 0, ph = 0;
    if (m_picture) {
        pw = static_cast<float>(m_picture->Width() / runtime::TwipsPerPixelX() / kPictureDivisor);
        ph = static_cast<float>(m_picture->Height() / runtime::TwipsPerPixelY() / kPictureDivisor);
    }
    auto [px, py] = Place(m_pictureAlignment, sw, sh, pw, ph, 1);
    m_pictureX = Offset(px, m_pictureXOffset);
    m_pictureY = Offset(py, m_pictureYOffset);
}

// ---- face ----

void QzCommand::DrawButton(uint8_t offset, bool inverse) {
    runtime::ResumeNext next;
    next([&] { Cls(); });
    next([&] { DrawGradientFace(m_gradientFromColor, m_gradientToColor, inverse); });
    if (m_image && m_picture && m_picture->TypeName() == "Picture") {
        next([&] {
            float left = offset + m_pictureX, top = offset + m_pictureY;
            if (m_image->Left() != left || m_image->Top() != top)
                m_image->MoveTo(left, top, std::nullopt, std::nullopt);
        });
        next([&] {
            // An image without a picture object shows the empty picture (handle 0).
            runtime::PictureRef shown = m_image->Picture();
            int32_t shownHandle = shown ? shown->Handle() : 0;
            if (shownHandle != m_picture->Handle()) m_image->SetPicture(m_picture);
        });
    }
    next([&] {
        SetCurrentX(offset + m_captionX);
        SetCurrentY(offset + m_captionY);
        Print(m_caption);
    });
    m_pressOffset = offset;
    if (m_alwaysShowBorder) next([&] { DrawBorder(kBorderRaised); });
}

void QzCommand::DrawGradientFace(uint32_t from, uint32_t to, bool inverse) {
    if (!m_useGradientFill) return;
    COLORREF first = 0, second = 0;
    OleTranslateColor(from, 0, &first);
    OleTranslateColor(to, 0, &second);
    if (inverse) std::swap(first, second);
    float r = GetRed(first), g = GetGreen(first), b = GetBlue(first);
    float r2 = GetRed(second), g2 = GetGreen(second), b2 = GetBlue(second);

    bool horizontal = m_gradientOrientation == kGradientHorizontal;
    if (!horizontal && m_gradientOrientation != kGradientVertical) return;
    float extent = horizontal ? ScaleWidth() : ScaleHeight();
    // A zero extent leaves the steps at 0: every line takes the first colour.
    float stepR = 0, stepG = 0, stepB = 0;
    if (extent != 0) {
        stepR = (r2 - r) / extent;
        stepG = (g2 - g) / extent;
        stepB = (b2 - b) / extent;
    }
    double lines = base::RoundHalfEven(extent);
    if (lines > 32767 || lines < -32768) return;  // the count overflows its 16-bit integer
    int n = static_cast<int>(lines);
    for (int i = 0; i <= n; ++i) {
        float fi = static_cast<float>(i);
        if (horizontal)
            Line(fi, 0, fi, ScaleHeight(), Rgb(r, g, b));
        else
            Line(0, fi, ScaleWidth(), fi, Rgb(r, g, b));
        r = r + stepR;
        g = g + stepG;
        b = b + stepB;
    }
}

void QzCommand::DrawBorder(int32_t state) {
    int32_t colours = state == kBorderNone && m_alwaysShowBorder ? kBorderRaised : state;
    OLE_COLOR light = 0, dark = 0;
    switch (colours) {
        case kBorderNone:
            light = dark = BackColor();
            break;
        case kBorderRaised:
            light = kWhite;
            dark = kButtonShadow;
            break;
        case kBorderInset:
            light = kButtonShadow;
            dark = kWhite;
            break;
        default:
            break;
    }
    float sw = ScaleWidth(), sh = ScaleHeight();
    Line(0, sh - 1, 0, 0, light);
    LineTo(sw - 1, 0, light);
    Line(sw - 1, -1, sw - 1, sh - 1, dark);
    LineTo(-1, sh - 1, dark);
    m_currentBorderState = state;
}

}  // namespace qzcommand
