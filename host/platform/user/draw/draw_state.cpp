// DrawStateA: a bitmap, an icon or a line of text, normal, disabled (embossed: the image's ink
// in BTNHIGHLIGHT one pixel right and down, under the ink in BTNSHADOW) or mono (the ink in the
// brush's colour). The ink of an image is every opaque pixel that is not white, as a colour
// image converted to monochrome against a white background shows it. The image is never
// stretched: cx and cy (0 = the image's own size) only clip it.
#include <algorithm>
#include <memory>
#include <string>

#include "host/platform/gdi/dc.h"
#include "host/platform/gdi/gdi.h"
#include "host/platform/kernel/memory.h"
#include "host/platform/user/draw/draw.h"
#include "host/platform/user/draw/scheme.h"
#if __has_include("host/platform/user/draw/drawtext.h")
#include "host/platform/user/draw/drawtext.h"
#define VELLACORD_HAVE_DRAWTEXT 1
#endif

namespace user::draw {
namespace {

constexpr uint32_t kWhite = 0x00FFFFFF;

// A source image: colour pixels and, for icons, the AND mask (non-black = transparent).
struct Image {
    std::shared_ptr<gdi::Surface> colour;
    std::shared_ptr<gdi::Surface> mask;
    int maskTop = 0;  // an icon without colour keeps AND over XOR in one mask
    int colourTop = 0;
    int width = 0;
    int height = 0;

    bool Opaque(int x, int y) const { return !mask || (mask->Pixel(x, y + maskTop) & kWhite) == 0; }
    uint32_t Colour(int x, int y) const { return colour->Pixel(x, y + colourTop); }
    bool Ink(int x, int y) const { return Opaque(x, y) && (Colour(x, y) & kWhite) != kWhite; }
};

bool ImageOfBitmap(HBITMAP handle, Image* image) {
    auto bitmap = gdi::FindObject<gdi::Bitmap>(handle);
    if (!bitmap || !bitmap->surface) return false;
    image->colour = bitmap->surface;
    image->width = bitmap->surface->Width();
    image->height = bitmap->surface->Height();
    return true;
}

bool ImageOfIcon(HICON handle, Image* image) {
    auto icon = gdi::FindObject<gdi::Icon>(handle);
    if (!icon || !icon->mask) return false;
    image->mask = icon->mask;
    image->colour = icon->colour ? icon->colour : icon->mask;
    image->colourTop = icon->colour ? 0 : icon->Height();
    image->width = icon->Width();
    image->height = icon->Height();
    return true;
}

// Sets logical pixel (x, y) to a surface pixel value, within surface and clip.
void PutPixel(gdi::DeviceContext& dc, int x, int y, uint32_t pixel) {
    const int sx = dc.SurfaceX(x), sy = dc.SurfaceY(y);
    if (!dc.surface || !dc.VisibleRegion().Contains(sx, sy)) return;
    dc.surface->Row(sy)[sx] = gdi::DevicePixel(dc, gdi::ColorRefFromPixel(pixel));
}

void PaintImage(gdi::DeviceContext& dc, const Image& image, int x, int y, int w, int h) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (image.Opaque(i, j)) PutPixel(dc, x + i, y + j, image.Colour(i, j));
}

void PaintInk(gdi::DeviceContext& dc, const Image& image, int x, int y, int w, int h,
              COLORREF colour) {
    const uint32_t pixel = gdi::PixelFromColorRef(colour);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (image.Ink(i, j)) PutPixel(dc, x + i, y + j, pixel);
}

// The colour DSS_MONO paints with: the given brush, else the DC's brush.
COLORREF MonoColour(const gdi::DeviceContext& dc, HBRUSH brush) {
    if (auto object = gdi::FindObject<gdi::Brush>(brush)) return object->colour;
    if (brush >= 1 && brush <= kSystemColorCount) return SchemeColor(static_cast<int>(brush) - 1);
    return dc.state.brushObject ? dc.state.brushObject->colour : 0;
}

BOOL DrawImageState(HDC dc, gdi::DeviceContext& context, HBRUSH brush, LPARAM data, int x, int y,
                    int cx, int cy, UINT flags) {
    const UINT kind = flags & 0x000F;
    Image image;
    const uint32_t handle = static_cast<uint32_t>(data);
    if (!(kind == DST_BITMAP ? ImageOfBitmap(handle, &image) : ImageOfIcon(handle, &image)))
        return FALSE;
    const int w = cx > 0 ? std::min(cx, image.width) : image.width;
    const int h = cy > 0 ? std::min(cy, image.height) : image.height;
    if (flags & DSS_MONO) {
        PaintInk(context, image, x, y, w, h, MonoColour(context, brush));
    } else if (flags & DSS_DISABLED) {
        PaintInk(context, image, x + 1, y + 1, w, h, SchemeColor(COLOR_BTNHIGHLIGHT));
        PaintInk(context, image, x, y, w, h, SchemeColor(COLOR_BTNSHADOW));
    } else {
        PaintImage(context, image, x, y, w, h);
    }
    return TRUE;
}

#ifdef VELLACORD_HAVE_DRAWTEXT
std::string TextAt(LPARAM data, WPARAM length) {
    const ADDR32 address = static_cast<ADDR32>(data);
    if (length == 0) return kernel::ReadStringA(address);
    std::string text(length, '\0');
    kernel::ReadMemory(address, text.data(), static_cast<uint32_t>(length));
    return text;
}

BOOL DrawTextState(HDC dc, HBRUSH brush, LPARAM data, WPARAM length, int x, int y, int cx, int cy,
                   UINT flags) {
    if (!data) return FALSE;
    std::string text;
    try {
        text = TextAt(data, length);
    } catch (const kernel::AccessError&) {
        return FALSE;
    }
    UINT format = DT_SINGLELINE | DT_NOCLIP;
    if ((flags & 0x000F) == DST_TEXT) format |= DT_NOPREFIX;
    if (flags & DSS_RIGHT) format |= DT_RIGHT;
    RECT box{x, y, x + cx, y + cy};
    if (cx <= 0 || cy <= 0) {
        RECT measured{x, y, x, y};
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &measured, format | DT_CALCRECT);
        if (cx <= 0) box.right = measured.right;
        if (cy <= 0) box.bottom = measured.bottom;
    }
    gdi::DeviceContext* context = gdi::LookupDC(dc);
    const COLORREF oldText = GetTextColor(dc);
    const int oldMode = GetBkMode(dc);
    auto draw = [&](RECT r, COLORREF colour) {
        SetTextColor(dc, colour);
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
    };
    if (flags & DSS_MONO) {
        SetBkMode(dc, TRANSPARENT);
        draw(box, MonoColour(*context, brush));
    } else if (flags & DSS_DISABLED) {
        SetBkMode(dc, TRANSPARENT);
        RECT shifted = box;
        OffsetRect(&shifted, 1, 1);
        draw(shifted, SchemeColor(COLOR_BTNHIGHLIGHT));
        draw(box, SchemeColor(COLOR_BTNSHADOW));
    } else {
        draw(box, oldText);
    }
    SetTextColor(dc, oldText);
    SetBkMode(dc, oldMode);
    return TRUE;
}
#endif

}  // namespace
}  // namespace user::draw

BOOL DrawStateA(HDC dc, HBRUSH brush, DRAWSTATEPROC /*proc*/, LPARAM data, WPARAM wdata, int x,
                int y, int cx, int cy, UINT flags) {
    using namespace user::draw;
    gdi::DeviceContext* context = gdi::LookupDC(dc);
    if (!context) return FALSE;
    switch (flags & 0x000F) {
        case DST_BITMAP:
        case DST_ICON:
            return DrawImageState(dc, *context, brush, data, x, y, cx, cy, flags);
#ifdef VELLACORD_HAVE_DRAWTEXT
        case DST_TEXT:
        case DST_PREFIXTEXT:
            return DrawTextState(dc, brush, data, wdata, x, y, cx, cy, flags);
#endif
        default:  // DST_COMPLEX needs a drawing procedure; none can be called from here
            return FALSE;
    }
}
