// Icons and cursors (a monochrome AND mask over an optional colour image) and CopyImage.
#include <algorithm>
#include <cstring>

#include "host/platform/gdi/internal.h"

namespace gdi {
namespace {

constexpr int kDefaultIconSize = 32;
// Largest width or height, 16384 pixels, that CopyImage accepts from its caller.
constexpr int kMaxCopyExtent = 1 << 14;

// `source` resized to width x height, each destination pixel taking its first source pixel.
std::shared_ptr<Surface> Resized(const Surface& source, int width, int height) {
    // Equal sizes still go through CopySurface, so a caller gets a result separate from `source`
    // whichever path is taken.
    if (width == source.Width() && height == source.Height()) return CopySurface(source);
    auto out = std::make_shared<Surface>(width, height);
    // An empty source has no pixel to sample, so the new surface is returned as constructed,
    // before an axis is mapped onto nothing.
    if (source.Width() == 0 || source.Height() == 0) return out;
    AxisMap mx = MapAxis(width, source.Width(), false, 0, width);
    AxisMap my = MapAxis(height, source.Height(), false, 0, height);
    for (int y = 0; y < height; ++y) {
        // The axis maps turn a destination row or column into its source index, so the loops do
        // table lookups and no scaling arithmetic.
        const uint32_t* in = source.Row(my.first[static_cast<size_t>(y)]);
        uint32_t* row = out->Row(y);
        for (int x = 0; x < width; ++x) row[x] = in[mx.first[static_cast<size_t>(x)]];
    }
    return out;
}

std::shared_ptr<Surface> MonoCopy(const Surface& s) {
    auto out = CopySurface(s);
    for (int y = 0; y < out->Height(); ++y) {
        for (int x = 0; x < out->Width(); ++x) out->Row(y)[x] = NearestMono(out->Row(y)[x]);
    }
    return out;
}

// The part [top, top + height) of a surface, copied.
std::shared_ptr<Surface> Rows(const Surface& s, int top, int height) {
    auto out = std::make_shared<Surface>(s.Width(), height);
    // The loop stops at the source's last row; rows asked for beyond it stay as the new surface
    // was constructed. Rows(s, 32, 32) on a 64-row surface copies rows 32 to 63.
    for (int y = 0; y < height && top + y < s.Height(); ++y) {
        std::memcpy(out->Row(y), s.Row(top + y), sizeof(uint32_t) * static_cast<size_t>(s.Width()));
    }
    return out;
}

HICON AddIcon(std::shared_ptr<Icon> icon) {
    return AddObject(std::move(icon));
}

// With both flags the mask is ANDed first and the image XORed second. A white mask pixel keeps the
// destination and a black one clears it to black, so the XOR then either leaves the background,
// inverts it (white image pixel) or puts down the image colour. Swapping the steps would let the
// mask erase the image. With one flag, that surface is simply copied.
void DrawIconInto(DeviceContext& dc, int x, int y, int width, int height, const Icon& icon,
                  UINT flags) {
    int w = icon.Width(), h = icon.Height();
    // Without a colour image the mask surface holds two stacked halves of `h` rows: the AND mask
    // on top and the XOR image below. This needs Height() to be half the mask surface's height.
    std::shared_ptr<const Surface> mask = icon.colour ? icon.mask : Rows(*icon.mask, 0, h);
    std::shared_ptr<const Surface> image = icon.colour ? icon.colour : Rows(*icon.mask, h, h);
    bool both = (flags & DI_NORMAL) == DI_NORMAL;
    ColourConversion none;
    if (flags & DI_MASK) {
        StretchSurface(dc, x, y, width, height, mask, 0, 0, w, h, both ? SRCAND : SRCCOPY,
                       COLORONCOLOR, none);
    }
    if (flags & DI_IMAGE) {
        StretchSurface(dc, x, y, width, height, image, 0, 0, w, h, both ? SRCINVERT : SRCCOPY,
                       COLORONCOLOR, none);
    }
}

// Copying the struct first carries over the icon flag and the hotspot; the surfaces are then
// replaced by resized ones. A zero width or height keeps the icon's own.
std::shared_ptr<Icon> CopyIcon(const Icon& icon, int width, int height) {
    auto copy = std::make_shared<Icon>(icon);
    int w = width ? width : icon.Width(), h = height ? height : icon.Height();
    if (icon.colour) {
        copy->colour = Resized(*icon.colour, w, h);
        copy->mask = Resized(*icon.mask, w, h);
    } else {
        // The stacked mask is scaled to twice the icon height, so both halves keep equal shares: a
        // 32-row icon copied at 16 goes from 64 rows to 32.
        copy->mask = Resized(*icon.mask, w, 2 * h);
    }
    return copy;
}

}  // namespace
}  // namespace gdi

using namespace gdi;

// Copies the pixels of the given bitmaps, so the caller keeps ownership of both handles. A failure
// returns 0 before anything is registered.
HICON CreateIconIndirect(const ICONINFO* info) {
    if (!info) return 0;
    auto mask = FindObject<Bitmap>(info->hbmMask);
    if (!mask) return 0;
    auto colour = info->hbmColor ? FindObject<Bitmap>(info->hbmColor) : nullptr;
    // A zero colour handle means a monochrome icon, but a nonzero one that finds no bitmap is an
    // error.
    if (info->hbmColor && !colour) return 0;
    auto icon = std::make_shared<Icon>();
    icon->isIcon = info->fIcon != FALSE;
    icon->hotspot = POINT{static_cast<LONG>(info->xHotspot), static_cast<LONG>(info->yHotspot)};
    if (colour) {
        const Surface& c = *colour->surface;
        const Surface& m = *mask->surface;
        // The mask may be larger than the colour image, never smaller, since each colour pixel
        // needs a mask pixel.
        if (m.Width() < c.Width() || m.Height() < c.Height()) return 0;
        icon->colour = CopySurface(c);
        icon->mask = MonoCopy(*Rows(m, 0, c.Height()));
        if (m.Width() != c.Width()) icon->mask = Resized(*icon->mask, c.Width(), c.Height());
    } else {
        // A monochrome icon needs at least one row for each half. An odd height loses its last
        // row, so 65 rows become 64.
        if (mask->surface->Height() < 2) return 0;
        int h = mask->surface->Height() / 2 * 2;
        icon->mask = MonoCopy(*Rows(*mask->surface, 0, h));
    }
    // An icon's hotspot is its centre, whatever the caller passed: (16, 16) for 32 x 32. A cursor
    // keeps the given one. The size is read here because the surfaces must be set first.
    if (icon->isIcon) icon->hotspot = POINT{icon->Width() / 2, icon->Height() / 2};
    return AddIcon(icon);
}

// Hands out newly registered copies, which the caller has to delete. For a monochrome icon the
// mask contains both stacked halves and hbmColor is 0. On failure `info` is left untouched.
BOOL GetIconInfo(HICON handle, ICONINFO* info) {
    auto icon = FindObject<Icon>(handle);
    if (!icon || !info) return FALSE;
    info->fIcon = icon->isIcon ? TRUE : FALSE;
    info->xHotspot = static_cast<DWORD>(icon->hotspot.x);
    info->yHotspot = static_cast<DWORD>(icon->hotspot.y);
    info->hbmMask = AddBitmap(CopySurface(*icon->mask), 1);
    info->hbmColor = icon->colour ? AddBitmap(CopySurface(*icon->colour), 32) : 0;
    return TRUE;
}

BOOL DestroyIcon(HICON handle) {
    // The typed lookup refuses handles of other objects, which RemoveObject would otherwise be
    // asked to remove.
    if (!FindObject<Icon>(handle)) return FALSE;
    return RemoveObject(handle) ? TRUE : FALSE;
}

BOOL DrawIconEx(HDC handle, int x, int y, HICON iconHandle, int width, int height, UINT,
                HBRUSH flickerFree, UINT flags) {
    DeviceContext* dc = LookupDC(handle);
    auto icon = FindObject<Icon>(iconHandle);
    if (!dc || !icon || !(flags & DI_NORMAL)) return FALSE;
    // An explicit size wins; a zero means 32 under DI_DEFAULTSIZE and the icon's own size without
    // it. The axes are decided separately.
    int w = width ? width : (flags & DI_DEFAULTSIZE) ? kDefaultIconSize : icon->Width();
    int h = height ? height : (flags & DI_DEFAULTSIZE) ? kDefaultIconSize : icon->Height();
    if (w <= 0 || h <= 0) return FALSE;
    auto brush = FindObject<Brush>(flickerFree);
    // A zero flickerFree handle, or one that is no brush, means drawing straight onto the target.
    if (!brush) {
        DrawIconInto(*dc, x, y, w, h, *icon, flags);
        return TRUE;
    }
    // Compose on a brush-filled image first, then copy it in one go.
    DeviceContext scratch;
    scratch.surface = std::make_shared<Surface>(w, h);
    scratch.state.brushOrigin = dc->state.brushOrigin;
    FillRectWithBrush(scratch, RECT{0, 0, w, h}, flickerFree);
    DrawIconInto(scratch, 0, 0, w, h, *icon, flags);
    StretchSurface(*dc, x, y, w, h, scratch.surface, 0, 0, w, h, SRCCOPY, COLORONCOLOR,
                   ColourConversion{});
    return TRUE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
    return DrawIconEx(dc, x, y, icon, 0, 0, 0, 0, DI_NORMAL | DI_DEFAULTSIZE);
}

HANDLE CopyImage(HANDLE image, UINT type, int width, int height, UINT flags) {
    if (width < 0 || height < 0 || width > kMaxCopyExtent || height > kMaxCopyExtent) return 0;
    HANDLE copy = 0;
    if (type == IMAGE_BITMAP) {
        auto bitmap = FindObject<Bitmap>(image);
        if (!bitmap) return 0;
        const Surface& s = *bitmap->surface;
        auto surface = Resized(s, width ? width : s.Width(), height ? height : s.Height());
        // A monochrome source stays monochrome even without LR_MONOCHROME. Reduction to black and
        // white comes after the resize.
        bool mono = bitmap->Monochrome() || (flags & LR_MONOCHROME);
        copy = AddBitmap(mono ? MonoCopy(*surface) : surface, mono ? 1 : 32);
    } else if (type == IMAGE_ICON || type == IMAGE_CURSOR) {
        auto icon = FindObject<Icon>(image);
        if (!icon) return 0;
        copy = AddIcon(CopyIcon(*icon, width, height));
    } else {
        return 0;
    }
    // The original is deleted only once the copy has a handle, so a failed copy leaves it usable.
    if (copy && (flags & LR_COPYDELETEORG)) {
        if (type == IMAGE_BITMAP)
            DeleteObject(image);
        else
            DestroyIcon(image);
    }
    return copy;
}
