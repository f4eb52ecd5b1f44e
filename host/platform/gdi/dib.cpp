// Device-independent bitmaps: reading them, GetDIBits, SetDIBits and StretchDIBits.
#include <algorithm>
#include <bit>
#include <cstring>

#include "host/platform/gdi/internal.h"

namespace gdi {

namespace {

// Widens a channel of `width` bits to eight. Channels of eight bits or more keep their top eight;
// narrower ones are stretched so that the largest value reaches 255: with five bits, 31 gives 255
// and 16 gives 16 * 255 / 31 = 131. A width of 0, which an empty mask produces, returns early and
// so avoids dividing by zero.
uint32_t Scale(uint32_t v, int width) {
    if (width <= 0) return 0;
    if (width >= 8) return (v >> (width - 8)) & 0xFF;
    uint32_t max = (1u << width) - 1;
    return v * 255 / max;
}

// Derives the shift and width that Pixel needs from the red, green and blue masks, in that order.
// The width is a count of set bits, so each mask has to be one unbroken run: 0x7C00 gives shift 10
// and width 5. An empty mask gets shift 0, since countr_zero would give 32, an invalid shift for a
// 32-bit value.
void SetMasks(DibView& d, uint32_t r, uint32_t g, uint32_t b) {
    uint32_t m[3] = {r, g, b};
    for (int i = 0; i < 3; ++i) {
        d.masks[i] = m[i];
        d.shifts[i] = m[i] ? std::countr_zero(m[i]) : 0;
        d.widths[i] = m[i] ? std::popcount(m[i]) : 0;
    }
}

bool SupportedDepth(int bpp) {
    return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
}

// Writes image row `y` of `s` as one DIB row of `bpp` bits (1, 24 or 32).
void WriteRow(const Surface& s, int y, int width, int bpp, uint8_t* out) {
    for (int x = 0; x < width; ++x) {
        // Positions outside the surface read as 0, so a header larger than the bitmap yields black
        // there.
        uint32_t p = x < s.Width() && y >= 0 && y < s.Height() ? s.Row(y)[x] : 0;
        if (bpp == 32) {
            std::memcpy(out + 4 * x, &p, 4);
            out[4 * x + 3] = 0;
        } else if (bpp == 24) {
            out[3 * x] = static_cast<uint8_t>(p);
            out[3 * x + 1] = static_cast<uint8_t>(p >> 8);
            out[3 * x + 2] = static_cast<uint8_t>(p >> 16);
        } else {
            // The leftmost pixel sits in the top bit: x = 10 goes to byte 1, bit 0x20.
            uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
            if (NearestMono(p))
                out[x >> 3] |= bit;
            else
                out[x >> 3] &= static_cast<uint8_t>(~bit);
        }
    }
}

}  // namespace

size_t DibStride(int width, int bitsPerPixel) {
    // Rounds the row up to whole 32-bit words: three pixels of 24 bits are 72 bits, (72 + 31) / 32
    // = 3 words, 12 bytes.
    return (static_cast<size_t>(width) * static_cast<size_t>(bitsPerPixel) + 31) / 32 * 4;
}

// Returns 0xRRGGBB for every supported depth. `y` counts from the top of the image, so in a
// bottom-up DIB of height 10 row 0 is read from stored row 9. Neither coordinate is checked;
// callers must stay inside width and height.
uint32_t DibView::Pixel(int x, int y) const {
    int row = bottomUp ? height - 1 - y : y;
    const uint8_t* p = bits + stride * static_cast<size_t>(row);
    switch (bitsPerPixel) {
        case 1:
            return palette[(p[x >> 3] >> (7 - (x & 7))) & 1];
        case 4:
            // Two pixels share a byte, the even x in the high nibble.
            return palette[(p[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F];
        case 8:
            return palette[p[x]];
        case 24:
            return p[3 * x] | (p[3 * x + 1] << 8) | (p[3 * x + 2] << 16);
        case 16:
        case 32: {
            uint32_t v = 0;
            // Copying bytes works at any alignment; at 16 bits only two are copied and the rest of
            // `v` stays 0.
            std::memcpy(&v, p + static_cast<size_t>(x) * (bitsPerPixel / 8), bitsPerPixel / 8);
            uint32_t c[3];
            for (int i = 0; i < 3; ++i) c[i] = Scale((v & masks[i]) >> shifts[i], widths[i]);
            return (c[0] << 16) | (c[1] << 8) | c[2];
        }
        default:
            return 0;
    }
}

// Checks the header and describes the pixels without copying them: the view points into the
// caller's memory, which must outlive it. Null `bits` means a packed DIB, whose pixels follow the
// colour table. No buffer length is passed, so the caller must supply the complete table and rows.
std::optional<DibView> ReadDib(const BITMAPINFO* info, const void* bits, UINT usage) {
    if (!info) return std::nullopt;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > 1024 || h.biPlanes != 1)
        return std::nullopt;
    // INT32_MIN has no positive counterpart, so it must be turned away before the height is
    // negated below.
    if (h.biHeight == INT32_MIN || !SupportedDepth(h.biBitCount)) return std::nullopt;
    DibView d;
    d.width = h.biWidth;
    d.height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    d.bottomUp = h.biHeight > 0;
    d.bitsPerPixel = h.biBitCount;
    if (!ValidExtent(d.width, d.height)) return std::nullopt;
    const auto* base = reinterpret_cast<const uint8_t*>(info);
    const uint8_t* table = base + h.biSize;
    if (h.biCompression == BI_BITFIELDS && (d.bitsPerPixel == 16 || d.bitsPerPixel == 32)) {
        uint32_t m[3];
        // After a plain 40-byte header the three masks come next and push the colour table 12
        // bytes further on. Longer headers hold them inside at offset 40, so there the table still
        // starts at biSize.
        std::memcpy(m, h.biSize == sizeof(BITMAPINFOHEADER) ? table : base + 40, sizeof m);
        if (h.biSize == sizeof(BITMAPINFOHEADER)) table += sizeof m;
        SetMasks(d, m[0], m[1], m[2]);
    } else if (h.biCompression != BI_RGB) {
        return std::nullopt;
    } else if (d.bitsPerPixel == 16) {
        SetMasks(d, 0x7C00, 0x03E0, 0x001F);
    } else if (d.bitsPerPixel == 32) {
        SetMasks(d, 0xFF0000, 0x00FF00, 0x0000FF);
    }
    size_t colours = 0;
    if (d.bitsPerPixel <= 8) {
        if (usage != DIB_RGB_COLORS) return std::nullopt;
        size_t most = size_t{1} << d.bitsPerPixel;
        // A count of 0 means a full table, and larger counts are capped to what the depth can
        // index: at 4 bits both 0 and 300 read 16 entries.
        colours = h.biClrUsed ? std::min<size_t>(h.biClrUsed, most) : most;
        for (size_t i = 0; i < colours; ++i) {
            const uint8_t* q = table + 4 * i;
            d.palette[i] = (q[2] << 16) | (q[1] << 8) | q[0];
        }
    } else if (h.biClrUsed) {
        colours = std::min<size_t>(h.biClrUsed, 256);  // an optional table, skipped
    }
    d.stride = DibStride(d.width, d.bitsPerPixel);
    d.bits = bits ? static_cast<const uint8_t*>(bits) : table + 4 * colours;
    return d;
}

std::shared_ptr<Surface> SurfaceFromDib(const DibView& dib) {
    auto s = std::make_shared<Surface>(dib.width, dib.height);
    for (int y = 0; y < dib.height; ++y) {
        uint32_t* row = s->Row(y);
        for (int x = 0; x < dib.width; ++x) row[x] = dib.Pixel(x, y);
    }
    return s;
}

}  // namespace gdi

using namespace gdi;

// With null `bits` only the header is filled in, with a positive height, so passing it back asks
// for bottom-up rows. Otherwise the header dictates the output size and depth, and the result is
// the number of rows written.
int GetDIBits(HDC handle, HBITMAP bitmapHandle, UINT start, UINT lines, void* bits,
              BITMAPINFO* info, UINT usage) {
    auto bitmap = FindObject<Bitmap>(bitmapHandle);
    if (!LookupDC(handle) || !bitmap || !info) return 0;
    BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER)) return 0;
    const Surface& s = *bitmap->surface;
    if (!bits) {
        h.biWidth = s.Width();
        h.biHeight = s.Height();
        h.biPlanes = 1;
        if (h.biBitCount == 0) h.biBitCount = static_cast<WORD>(bitmap->bitsPerPixel);
        h.biCompression = BI_RGB;
        h.biSizeImage = static_cast<DWORD>(DibStride(s.Width(), h.biBitCount) * s.Height());
        return s.Height();
    }
    int bpp = h.biBitCount;
    if ((bpp != 1 && bpp != 24 && bpp != 32) || h.biCompression != BI_RGB) return 0;
    if (usage != DIB_RGB_COLORS || h.biHeight == INT32_MIN) return 0;
    int width = h.biWidth, height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    if (!ValidExtent(width, height)) return 0;
    bool bottomUp = h.biHeight > 0;
    if (bpp == 1) {
        RGBQUAD* table = info->bmiColors;
        // A 1-bit request writes two colour entries, so the caller needs room for one more than
        // BITMAPINFO declares.
        table[0] = RGBQUAD{0, 0, 0, 0};
        table[1] = RGBQUAD{255, 255, 255, 0};
    }
    size_t stride = DibStride(width, bpp);
    auto* out = static_cast<uint8_t*>(bits);
    int copied = 0;
    // Counting in 64 bits keeps start + lines from wrapping. Rows past the header's height are
    // dropped: start 8 and 5 lines of a height of 10 copy 2.
    for (int64_t r = start; r < static_cast<int64_t>(start) + lines && r < height; ++r) {
        int y = bottomUp ? height - 1 - static_cast<int>(r) : static_cast<int>(r);
        uint8_t* row = out + stride * static_cast<size_t>(r - start);
        std::memset(row, 0, stride);
        WriteRow(s, y, width, bpp, row);
        ++copied;
    }
    return copied;
}

int SetDIBits(HDC, HBITMAP bitmapHandle, UINT start, UINT lines, const void* bits,
              const BITMAPINFO* info, UINT usage) {
    auto bitmap = FindObject<Bitmap>(bitmapHandle);
    if (!bitmap || !bits) return 0;
    auto dib = ReadDib(info, bits, usage);
    if (!dib) return 0;
    Surface& s = *bitmap->surface;
    // The buffer holds `lines` rows starting at DIB row `start`, in DIB order.
    DibView rows = *dib;
    // Buffer row k is read as it lies in memory; the vertical flip is applied once, to the
    // destination row `y`. Flipping here too would undo it and ignore `start`.
    rows.bottomUp = false;
    int copied = 0;
    for (int64_t k = 0; k < lines && start + k < static_cast<int64_t>(dib->height); ++k) {
        int r = static_cast<int>(start + k);
        // For a bottom-up height of 10 and start 2, the first buffer row lands on image row 7.
        int y = dib->bottomUp ? dib->height - 1 - r : r;
        ++copied;
        // A row below the bitmap's edge has already been counted, so the result reports rows
        // consumed, not rows changed.
        if (y >= s.Height()) continue;
        uint32_t* out = s.Row(y);
        int n = std::min(dib->width, s.Width());
        for (int x = 0; x < n; ++x) {
            uint32_t p = rows.Pixel(x, static_cast<int>(k));
            out[x] = bitmap->Monochrome() ? NearestMono(p) : p;
        }
    }
    return copied;
}

int StretchDIBits(HDC handle, int x, int y, int width, int height, int sourceX, int sourceY,
                  int sourceWidth, int sourceHeight, const void* bits, const BITMAPINFO* info,
                  UINT usage, DWORD rop) {
    DeviceContext* dc = LookupDC(handle);
    if (!dc || !bits) return 0;
    auto dib = ReadDib(info, bits, usage);
    if (!dib) return 0;
    ColourConversion conversion;
    std::shared_ptr<const Surface> source;
    if (dib->bitsPerPixel == 32 && dib->masks[0] == 0xFF0000 && dib->masks[1] == 0xFF00 &&
        dib->masks[2] == 0xFF) {
        // Read the caller's pixels in place; only the unused top byte needs clearing.
        auto* memory = reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(dib->bits));
        // This surface wraps the caller's buffer, so `bits` must stay valid until StretchSurface
        // returns. The row length is given in pixels, which suits 32-bit rows because they need no
        // padding.
        source = std::make_shared<Surface>(dib->width, dib->height, memory, dib->width,
                                           dib->bottomUp, nullptr);
        conversion.kind = ColourConversion::Kind::Opaque;
    } else {
        source = SurfaceFromDib(*dib);
    }
    if (dc->Monochrome()) conversion.kind = ColourConversion::Kind::Nearest;
    // Source rows of a bottom-up DIB count from its bottom line.
    int top = sourceY;
    // With a height of 100, sourceY 10 and extent 20, the top becomes 100 - 30 = 70. Mirrored,
    // sourceY 30 and extent -20 start at 100 - 10 = 90 and run up to 70, covering the same rows.
    if (dib->bottomUp) {
        int lo = std::min(sourceY, sourceY + sourceHeight);
        int hi = std::max(sourceY, sourceY + sourceHeight);
        // Keep the extent's sign (mirroring); the normalised rectangle is [H - hi, H - lo).
        top = sourceHeight >= 0 ? dib->height - hi : dib->height - lo;
    }
    if (!StretchSurface(*dc, x, y, width, height, source, sourceX, top, sourceWidth, sourceHeight,
                        rop, dc->state.stretchMode, conversion)) {
        return 0;
    }
    // Reports the requested source extent, however much of the drawing was clipped.
    return sourceHeight < 0 ? -sourceHeight : sourceHeight;
}
