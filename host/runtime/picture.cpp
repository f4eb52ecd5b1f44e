/*
 * Wraps GDI bitmaps and icons in a shared object that owns its handles, and moves them between
 * files, memory and device contexts. Loading reads the bytes, decodes them and picks a From...
 * factory, which measures the handle and keeps the bytes. Render turns HIMETRIC source coordinates
 * into pixels and passes them to Draw, which chooses between the icon, masked and plain paths.
 * Saving prefers the kept bytes and encodes the bitmap only when there are none.
 */
#include "host/runtime/picture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "host/base/numbers.h"
#include "host/platform/gdi/gdi.h"
#if __has_include("host/platform/gdi/image/picture_file.h")
#include "host/platform/gdi/image/picture_file.h"
// Without the decoder header this stays undefined, and LoadPictureData then raises for any data
// that is not empty.
#define VC_HAVE_PICTURE_FILE 1
#endif
#include "host/platform/gdi/surface.h"
#include "host/runtime/bind.h"

namespace runtime {

namespace {

SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    if (GetObjectA(bitmap, sizeof(info), &info) == 0) return {};
    return {info.bmWidth, info.bmHeight};
}

SIZE IconSize(HICON icon) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return {};
    SIZE size = info.hbmColor ? BitmapSize(info.hbmColor) : BitmapSize(info.hbmMask);
    // A monochrome icon has no colour bitmap; its mask stacks the AND and XOR halves, so a 32x32
    // icon reports a 32x64 mask and 64 / 2 gives the real height.
    if (!info.hbmColor) size.cy /= 2;
    // GetIconInfo creates new bitmaps for the caller, so both would leak on each call if they were
    // not deleted here.
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return size;
}

// Writes the low byte first whatever the machine's byte order: 0x1234 goes out as 34 12, and bits
// above the low 16 are dropped.
void PutLE16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutLE32(std::vector<uint8_t>& out, uint32_t v) {
    PutLE16(out, v & 0xFFFF);
    PutLE16(out, v >> 16);
}

}  // namespace

// Assumes 96 pixels and 2540 HIMETRIC units per inch, not the device's own resolution: 96 pixels
// give 2540, and 32 give 846.67, rounded to 847.
int32_t PixelsToHimetric(int pixels) {
    return static_cast<int32_t>(base::RoundHalfEven(pixels * 2540.0 / 96.0));
}

// Leaves the result unrounded, so the caller decides how to round.
double HimetricToPixels(double himetric) {
    return himetric * 96.0 / 2540.0;
}

StdPicture::~StdPicture() {
    if (m_mask) DeleteObject(m_mask);
    if (m_handle == 0) return;
    // Icons and bitmaps need different destroy calls, so m_type must match the kind of handle
    // stored.
    if (m_type == kPictureIcon) {
        DestroyIcon(m_handle);
    } else {
        DeleteObject(m_handle);
    }
}

std::shared_ptr<StdPicture> StdPicture::Empty() {
    return std::make_shared<StdPicture>();
}

std::shared_ptr<StdPicture> StdPicture::FromBitmap(HBITMAP bitmap, std::vector<uint8_t> data) {
    auto picture = std::make_shared<StdPicture>();
    // A null handle yields the empty picture, and the file data is dropped with it.
    if (bitmap == 0) return picture;
    SIZE size = BitmapSize(bitmap);
    picture->m_type = kPictureBitmap;
    picture->m_handle = bitmap;
    picture->m_pixelWidth = size.cx;
    picture->m_pixelHeight = size.cy;
    picture->m_data = std::move(data);
    return picture;
}

std::shared_ptr<StdPicture> StdPicture::FromMaskedBitmap(HBITMAP bitmap, HBITMAP mask,
                                                         std::vector<uint8_t> data) {
    if (bitmap == 0) {
        // Ownership of the mask has already passed to this function, so it is freed when there is
        // no bitmap to attach it to.
        if (mask) DeleteObject(mask);
        return std::make_shared<StdPicture>();
    }
    auto picture = FromBitmap(bitmap, std::move(data));
    picture->m_mask = mask;
    return picture;
}

std::shared_ptr<StdPicture> StdPicture::FromIcon(HICON icon, std::vector<uint8_t> data) {
    auto picture = std::make_shared<StdPicture>();
    if (icon == 0) return picture;
    SIZE size = IconSize(icon);
    picture->m_type = kPictureIcon;
    picture->m_handle = icon;
    picture->m_pixelWidth = size.cx;
    picture->m_pixelHeight = size.cy;
    picture->m_data = std::move(data);
    return picture;
}

int32_t StdPicture::Width() const {
    return PixelsToHimetric(m_pixelWidth);
}
int32_t StdPicture::Height() const {
    return PixelsToHimetric(m_pixelHeight);
}

void StdPicture::Draw(HDC hdc, int x, int y, int cx, int cy, int sx, int sy, int scx, int scy,
                      DWORD rop) const {
    // Only zero extents are refused; negative ones go through, and StretchBlt mirrors the image
    // for them.
    if (m_handle == 0 || cx == 0 || cy == 0) return;
    if (m_type == kPictureIcon) {
        // The source rectangle and rop play no part for an icon: it is drawn whole, scaled to cx
        // by cy.
        DrawIconEx(hdc, x, y, m_handle, cx, cy, 0, 0, DI_NORMAL);
        return;
    }
    if (m_mask) {
        DrawMasked(hdc, x, y, cx, cy, sx, sy, scx, scy, rop);
        return;
    }
    HDC source = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(source, m_handle);
    int oldMode = SetStretchBltMode(hdc, COLORONCOLOR);
    StretchBlt(hdc, x, y, cx, cy, source, sx, sy, scx, scy, rop);
    SetStretchBltMode(hdc, oldMode);
    // A bitmap can be selected into only one memory DC at a time, so the picture's bitmap is
    // released for the next draw before the DC goes.
    SelectObject(source, old);
    DeleteDC(source);
}

void StdPicture::DrawMasked(HDC hdc, int x, int y, int cx, int cy, int sx, int sy, int scx, int scy,
                            DWORD rop) const {
    // A monochrome source maps 0 to the text colour and 1 to the background colour.
    constexpr COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255);
    constexpr DWORD kDestAndNotSource = 0x00220326;
    HDC source = CreateCompatibleDC(hdc);
    HDC mask = CreateCompatibleDC(hdc);
    HGDIOBJ oldSource = SelectObject(source, m_handle);
    HGDIOBJ oldMask = SelectObject(mask, m_mask);
    int oldMode = SetStretchBltMode(hdc, COLORONCOLOR);
    COLORREF oldText = SetTextColor(hdc, kBlack);
    COLORREF oldBack = SetBkColor(hdc, kWhite);
    if (rop == SRCCOPY) {
        // Opaque pixels have mask 0, so AND blackens them and OR then adds the source: (D & 0) | S
        // = S. Transparent pixels have mask 1 and a black source: (D & white) | 0 = D.
        StretchBlt(hdc, x, y, cx, cy, mask, sx, sy, scx, scy, SRCAND);
        StretchBlt(hdc, x, y, cx, cy, source, sx, sy, scx, scy, SRCPAINT);
    } else {
        // Any other operation runs on a copy of the destination, which then replaces the
        // destination's opaque pixels only.
        int left = std::min(x, x + cx), top = std::min(y, y + cy);
        int width = std::abs(cx), height = std::abs(cy);
        HDC work = CreateCompatibleDC(hdc);
        // Made compatible with hdc, not work: a new memory DC holds a monochrome bitmap, and a
        // match for that would lose the colours.
        HBITMAP workBitmap = CreateCompatibleBitmap(hdc, width, height);
        HGDIOBJ oldWork = SelectObject(work, workBitmap);
        // The rop may combine with a pattern, so the copy borrows the brush currently selected in
        // the destination.
        HGDIOBJ oldBrush = SelectObject(work, GetCurrentObject(hdc, OBJ_BRUSH));
        SetStretchBltMode(work, COLORONCOLOR);
        SetTextColor(work, kBlack);
        SetBkColor(work, kWhite);
        BitBlt(work, 0, 0, width, height, hdc, left, top, SRCCOPY);
        StretchBlt(work, x - left, y - top, cx, cy, source, sx, sy, scx, scy, rop);
        // Blackens the transparent pixels of the copy, so the final OR adds nothing there; the AND
        // on hdc blackens the opaque ones to receive the result.
        StretchBlt(work, x - left, y - top, cx, cy, mask, sx, sy, scx, scy, kDestAndNotSource);
        StretchBlt(hdc, x, y, cx, cy, mask, sx, sy, scx, scy, SRCAND);
        BitBlt(hdc, left, top, width, height, work, 0, 0, SRCPAINT);
        SelectObject(work, oldBrush);
        SelectObject(work, oldWork);
        DeleteDC(work);
        DeleteObject(workBitmap);
    }
    // The DC belongs to the caller, so its colours and stretch mode go back to what they were.
    SetBkColor(hdc, oldBack);
    SetTextColor(hdc, oldText);
    SetStretchBltMode(hdc, oldMode);
    SelectObject(mask, oldMask);
    SelectObject(source, oldSource);
    DeleteDC(mask);
    DeleteDC(source);
}

void StdPicture::Render(int32_t hdc, int32_t x, int32_t y, int32_t cx, int32_t cy, int32_t xSrc,
                        int32_t ySrc, int32_t cxSrc, int32_t cySrc, const base::Variant&) {
    if (m_handle == 0) return;
    // An extent of 0 becomes 1 to keep the divisions below valid.
    double hmW = Width() ? Width() : 1;
    double hmH = Height() ? Height() : 1;
    auto px = [&](double hm) { return base::ToPixels(hm * m_pixelWidth / hmW); };
    // Source y runs upwards, so it is flipped. For a picture 32 pixels high (847 HIMETRIC), ySrc =
    // 847 gives top 0, and adding cySrc = -847 gives bottom 32.
    auto py = [&](double hm) { return base::ToPixels((Height() - hm) * m_pixelHeight / hmH); };
    // Widening to double before adding keeps the sum from overflowing int32. Rounding edges
    // instead of sizes lets neighbouring slices share the same pixel boundary.
    int left = px(xSrc), right = px(static_cast<double>(xSrc) + cxSrc);
    int top = py(ySrc), bottom = py(static_cast<double>(ySrc) + cySrc);
    Draw(static_cast<HDC>(hdc), x, y, cx, cy, left, top, right - left, bottom - top, SRCCOPY);
}

const ClassDesc& StdPicture::Class() {
    static const ClassDesc desc = [] {
        ClassDesc d;
        d.name = "Picture";
        d.help = "A picture object.";
        d.members = {
            Get("Handle", kDispidPictureHandle, &StdPicture::Handle, Long("OLE_HANDLE"), "",
                kFlagDefault),
            Get("hPal", kDispidPictureHPal, &StdPicture::HPal, Long("OLE_HANDLE")),
            Get("Type", kDispidPictureType, &StdPicture::Type, Integer()),
            Get("Width", kDispidPictureWidth, &StdPicture::Width, Long("OLE_XSIZE_HIMETRIC")),
            Get("Height", kDispidPictureHeight, &StdPicture::Height, Long("OLE_YSIZE_HIMETRIC")),
            Method("Render", kDispidPictureRender, &StdPicture::Render,
                   {Param("hdc", Long()), Param("x", Long()), Param("y", Long()),
                    Param("cx", Long()), Param("cy", Long()), Param("xSrc", Long()),
                    Param("ySrc", Long()), Param("cxSrc", Long()), Param("cySrc", Long()),
                    Optional("prcWBounds", AnyValue())}),
        };
        return d;
    }();
    return desc;
}

PictureRef LoadPictureData(const std::vector<uint8_t>& data) {
    if (data.empty()) return StdPicture::Empty();
#ifdef VC_HAVE_PICTURE_FILE
    std::string error;
    auto decoded = gdi::image::DecodePicture(data.data(), data.size(), &error);
    if (!decoded) base::Raise(kErrInvalidPicture);
    if (decoded->icon != 0) {
        // The icon takes precedence, and no picture will own the other handles, so they are freed
        // here.
        if (decoded->bitmap != 0) DeleteObject(decoded->bitmap);
        if (decoded->mask != 0) DeleteObject(decoded->mask);
        return StdPicture::FromIcon(decoded->icon, data);
    }
    if (decoded->mask != 0) {
        return StdPicture::FromMaskedBitmap(decoded->bitmap, decoded->mask, data);
    }
    return StdPicture::FromBitmap(decoded->bitmap, data);
#else
    base::Raise(kErrInvalidPicture);
#endif
}

PictureRef LoadPicture(const std::string& file) {
    if (file.empty()) return StdPicture::Empty();
    std::ifstream in(file, std::ios::binary);
    if (!in) base::Raise(kErrFileNotFound);
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    // Checked here because LoadPictureData would turn a zero-byte file into the empty picture
    // instead of an error.
    if (data.empty()) base::Raise(kErrInvalidPicture);
    return LoadPictureData(data);
}

std::vector<uint8_t> EncodeBmp(HBITMAP bitmap) {
    auto surface = gdi::SurfaceOfBitmap(bitmap);
    if (!surface) return {};
    int w = surface->Width(), h = surface->Height();
    // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes, and (15 + 3) & ~3
    // gives 16.
    uint32_t rowBytes = (static_cast<uint32_t>(w) * 3 + 3) & ~3u;
    uint32_t imageBytes = rowBytes * static_cast<uint32_t>(h);
    std::vector<uint8_t> out;
    out.reserve(54 + imageBytes);
    out.push_back('B');
    out.push_back('M');
    PutLE32(out, 54 + imageBytes);
    PutLE32(out, 0);
    PutLE32(out, 54);
    PutLE32(out, 40);
    PutLE32(out, static_cast<uint32_t>(w));
    // A positive height declares bottom-up rows, which is why the pixel loop starts at h - 1.
    PutLE32(out, static_cast<uint32_t>(h));
    PutLE16(out, 1);
    PutLE16(out, 24);
    PutLE32(out, 0);
    PutLE32(out, imageBytes);
    PutLE32(out, 3780);
    PutLE32(out, 3780);
    PutLE32(out, 0);
    PutLE32(out, 0);
    for (int y = h - 1; y >= 0; --y) {
        // Padding is counted from the row's own start, because the 54 header bytes are not a
        // multiple of 4.
        size_t start = out.size();
        for (int x = 0; x < w; ++x) {
            uint32_t p = surface->Pixel(x, y);
            // BMP stores blue, green, red, so the pixel's lowest byte goes out as blue and its top
            // byte is left out.
            out.push_back(static_cast<uint8_t>(p));
            out.push_back(static_cast<uint8_t>(p >> 8));
            out.push_back(static_cast<uint8_t>(p >> 16));
        }
        while (out.size() - start < rowBytes) out.push_back(0);
    }
    return out;
}

void SavePicture(const PictureRef& picture, const std::string& file) {
    if (!picture || picture->IsEmpty()) base::Raise(base::kErrInvalidProperty);
    std::vector<uint8_t> data = picture->Data();
    if (data.empty()) {
        if (picture->Type() != kPictureBitmap) base::Raise(kErrInvalidPicture);
        data = EncodeBmp(static_cast<HBITMAP>(picture->Handle()));
    }
    // Truncation comes after the checks above, so a refused picture leaves an existing file as it
    // was.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) base::Raise(75, "", "Path/File access error");
    out.write(reinterpret_cast<const char*>(data.data()),
              static_cast<std::streamsize>(data.size()));
    if (!out) base::Raise(57);
}

}  // namespace runtime
