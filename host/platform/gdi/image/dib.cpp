/*
 * Decodes a device-independent bitmap into 0x00RRGGBB pixels stored top row first, with a
 * transparency mask for icons. ReadDib drives the work: ReadHeader validates and normalises the
 * header into a Header, which the later steps rely on without checking it again. The position of
 * the pixel data then follows from the colour table's size or from the caller's offset. Run-length
 * data goes through DecodeRle, which checks bounds as it reads; other formats are bounds-checked
 * as a whole and then decoded row by row with DecodePixel.
 */
#include "host/platform/gdi/image/dib.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace gdi::image {
namespace {

constexpr uint32_t kRgb = 0;
constexpr uint32_t kRle8 = 1;
constexpr uint32_t kRle4 = 2;
constexpr uint32_t kBitfields = 3;

// The header in one form for all variants: sizes are positive, an icon's height is halved and the
// masks are filled in for 16 and 32 bits.
struct Header {
    int64_t width = 0;
    int64_t height = 0;  // rows of colour, after halving an icon's
    bool topDown = false;
    int bits = 0;
    uint32_t compression = kRgb;
    uint64_t paletteCount = 0;         // entries stored in the file
    int paletteEntry = 4;              // bytes per entry
    uint64_t tableOffset = 0;          // first byte after the header (and any separate masks)
    uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
};

// Scales the field of `mask` in `value` to 0..255.
uint32_t Channel(uint32_t value, uint32_t mask) {
    if (!mask) return 0;
    const int shift = std::countr_zero(mask);
    const int width = std::popcount(mask);
    const uint64_t field = (value & mask) >> shift;
    // Adding half of `top` rounds to nearest. For mask 0x7C00 the field is 5 bits and `top` is 31,
    // so 16 gives (4080 + 15) / 31 = 132 and 31 gives 255. The 64-bit types leave room for a mask
    // of all 32 bits.
    const uint64_t top = (uint64_t{1} << width) - 1;
    return static_cast<uint32_t>((field * 255 + top / 2) / top);
}

bool ValidBits(int bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Rejects what the decoder can't handle, so a returned Header has a supported depth, a matching
// compression and an acceptable size. The colour table's extent is only computed here; ReadDib
// checks that it fits.
std::optional<Header> ReadHeader(const Bytes& b, size_t at, bool icon, std::string* error) {
    if (!b.Has(at, 4)) return Fail(error, "truncated bitmap header");
    const uint32_t size = b.U32(at);
    Header h;
    int64_t rawHeight = 0;
    uint32_t colorsUsed = 0;
    // The 12-byte header has 16-bit sizes, no compression field and 3-byte colour table entries,
    // so compression stays kRgb.
    if (size == 12) {
        if (!b.Has(at, 12)) return Fail(error, "truncated bitmap header");
        h.width = b.U16(at + 4);
        rawHeight = b.I16(at + 6);
        if (b.U16(at + 8) != 1) return Fail(error, "bitmap planes must be 1");
        h.bits = b.U16(at + 10);
        h.paletteEntry = 3;
    } else if (size >= 40 && size <= 4096) {
        if (!b.Has(at, size)) return Fail(error, "truncated bitmap header");
        h.width = b.I32(at + 4);
        rawHeight = b.I32(at + 8);
        const uint16_t planes = b.U16(at + 12);
        // Icon images may also give 0 planes.
        if (planes != 1 && !(icon && planes == 0)) return Fail(error, "bitmap planes must be 1");
        h.bits = b.U16(at + 14);
        h.compression = b.U32(at + 16);
        colorsUsed = b.U32(at + 32);
        // Longer headers include the colour masks, and from 56 bytes an alpha mask. They count
        // only for kBitfields; plain 16 and 32-bit images get fixed masks below.
        if (size >= 52)
            for (int i = 0; i < 3; ++i) h.masks[i] = b.U32(at + 40 + 4 * i);
        if (size >= 56) h.masks[3] = b.U32(at + 52);
    } else {
        return Fail(error, "unsupported bitmap header size");
    }
    h.tableOffset = uint64_t{at} + size;
    if (!ValidBits(h.bits)) return Fail(error, "unsupported bits per pixel");
    if (h.compression == kBitfields) {
        if (h.bits != 16 && h.bits != 32) return Fail(error, "bit fields need 16 or 32 bits");
        if (size == 40) {
            // The three masks follow a plain info header.
            if (!b.Has(h.tableOffset, 12)) return Fail(error, "truncated bit field masks");
            for (int i = 0; i < 3; ++i) h.masks[i] = b.U32(h.tableOffset + 4 * i);
            // The separate masks push the colour table, and so the pixels, 12 bytes further.
            h.tableOffset += 12;
        }
    } else if (h.compression == kRle8 || h.compression == kRle4) {
        // Run-length data must match its depth and be stored bottom-up, since DecodeRle starts at
        // the bottom row.
        if (icon || h.bits != (h.compression == kRle8 ? 8 : 4) || rawHeight < 0)
            return Fail(error, "bad run-length bitmap");
    } else if (h.compression != kRgb) {
        return Fail(error, "unsupported bitmap compression");
    } else if (h.bits == 16) {
        // Plain 16-bit pixels are 5-5-5 with the top bit unused.
        h.masks[0] = 0x7C00, h.masks[1] = 0x03E0, h.masks[2] = 0x001F, h.masks[3] = 0;
    } else if (h.bits == 32) {
        h.masks[0] = 0xFF0000, h.masks[1] = 0xFF00, h.masks[2] = 0xFF, h.masks[3] = 0;
    }
    // Icons keep their alpha in the fourth byte.
    if (icon && h.bits == 32 && h.compression == kRgb) h.masks[3] = 0xFF000000;
    if (rawHeight == INT32_MIN) return Fail(error, "bad bitmap height");
    h.topDown = rawHeight < 0 && !icon;
    if (icon && rawHeight < 0) return Fail(error, "bad icon height");
    h.height = std::llabs(rawHeight);
    // The header height of an icon covers colour and mask rows, so 64 means 32 rows. The emptiness
    // test comes after the halving because a height of 1 becomes 0.
    if (icon) h.height /= 2;
    if (h.width <= 0 || h.height <= 0) return Fail(error, "bitmap has no pixels");
    if (!SizeAcceptable(h.width, h.height)) return Fail(error, "bitmap too large");
    // A palette can't exceed what the depth can index: 16 entries at 4 bits. A count of 0 stands
    // for the full table.
    const uint64_t most = h.bits <= 8 ? uint64_t{1} << h.bits : 0;
    if (h.bits <= 8) {
        if (colorsUsed > most) return Fail(error, "colour table too large");
        h.paletteCount = colorsUsed ? colorsUsed : most;
    } else {
        // Deeper images don't look colours up, but a table may still be present, and its size
        // decides where the pixels start.
        if (colorsUsed > 65536) return Fail(error, "colour table too large");
        h.paletteCount = colorsUsed;
    }
    return h;
}

// Bytes per row, padded to a multiple of four: 3 pixels at 24 bits are 72 bits, which gives 12
// bytes.
uint64_t Stride(int64_t width, int bits) {
    return ((static_cast<uint64_t>(width) * static_cast<uint64_t>(bits) + 31) / 32) * 4;
}

uint32_t PaletteColour(const Bytes& b, const Header& h, uint32_t index) {
    // Indexes past a short colour table read as black.
    if (index >= h.paletteCount) return 0;
    // Entries are stored blue, green, red. The read is within bounds because ReadDib has checked
    // the whole table before any pixel is decoded.
    const size_t at = h.tableOffset + static_cast<uint64_t>(index) * h.paletteEntry;
    return (uint32_t{b.U8(at + 2)} << 16) | (uint32_t{b.U8(at + 1)} << 8) | b.U8(at);
}

// `row` must point to a complete row that has already been bounds-checked. `alpha` is written only
// for 16 and 32 bits; at other depths the caller's initial value stands.
uint32_t DecodePixel(const Bytes& b, const Header& h, const uint8_t* row, int64_t x,
                     uint8_t* alpha) {
    switch (h.bits) {
        case 1:
        case 4:
        case 8: {
            const uint64_t bit = static_cast<uint64_t>(x) * h.bits;
            const uint8_t byte = row[bit / 8];
            // The leftmost pixel sits in the highest bits. At 4 bits, x = 2 starts at bit 8, so it
            // is byte 1 with shift 4, and x = 3 is the same byte with shift 0.
            const int shift = 8 - h.bits - static_cast<int>(bit % 8);
            return PaletteColour(b, h, (byte >> shift) & ((1u << h.bits) - 1));
        }
        case 24: {
            const uint8_t* p = row + x * 3;
            return (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
        }
        default: {
            const uint8_t* p = row + x * (h.bits / 8);
            const uint32_t v = h.bits == 16 ? uint32_t(p[0] | (p[1] << 8))
                                            : uint32_t(p[0]) | (uint32_t(p[1]) << 8) |
                                                  (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
            *alpha = static_cast<uint8_t>(h.masks[3] ? Channel(v, h.masks[3]) : 255);
            return (Channel(v, h.masks[0]) << 16) | (Channel(v, h.masks[1]) << 8) |
                   Channel(v, h.masks[2]);
        }
    }
}

bool IsRle(const Header& h) {
    return h.compression == kRle8 || h.compression == kRle4;
}

// Run-length bits from `at` to the end of the data: (count, value) runs, and after a zero count
// 0 = end of line, 1 = end of bitmap, 2 = a (dx, dy) jump, n >= 3 = n literal pixels padded to
// 16 bits. Rows run bottom-up; pixels never reached keep colour index 0, pixels past the
// bitmap's edge are dropped. False when the data ends before the bitmap does.
bool DecodeRle(const Bytes& b, const Header& h, uint64_t at, Pixels* out) {
    const bool four = h.compression == kRle4;
    const uint32_t background = PaletteColour(b, h, 0);
    std::fill(out->colour.begin(), out->colour.end(), background);
    int64_t x = 0, y = h.height - 1;  // y counts image rows, top-down
    // `x` advances even when the pixel is dropped, so an overlong run stays on its row instead of
    // wrapping into the next.
    auto put = [&](uint32_t index) {
        if (x < h.width && y >= 0)
            out->colour[static_cast<size_t>(y * h.width + x)] = PaletteColour(b, h, index);
        ++x;
    };
    // Ending the top row takes `y` to -1 and finishes the loop, so an explicit end-of-bitmap code
    // isn't required.
    while (y >= 0) {
        if (!b.Has(at, 2)) return false;
        const uint8_t count = b.U8(at), value = b.U8(at + 1);
        at += 2;
        if (count > 0) {
            // A 4-bit run alternates the two halves of the value, high one first: count 5 with
            // 0x12 gives 1, 2, 1, 2, 1.
            for (int i = 0; i < count; ++i)
                put(four ? (i % 2 == 0 ? value >> 4 : value & 15) : value);
            continue;
        }
        if (value == 0) {
            x = 0;
            --y;
        } else if (value == 1) {
            return true;
        } else if (value == 2) {
            if (!b.Has(at, 2)) return false;
            // The jump moves right and up the image. It may leave the bitmap; `put` drops what
            // lands outside and a negative `y` ends the loop.
            x += b.U8(at);
            y -= b.U8(at + 1);
            at += 2;
        } else {
            // Five literal 4-bit pixels take 3 bytes, and the padding below advances `at` by 4.
            const uint64_t bytes = four ? (value + 1) / 2 : value;
            if (!b.Has(at, bytes)) return false;
            for (int i = 0; i < value; ++i) {
                const uint8_t byte = b.U8(at + (four ? i / 2 : i));
                put(four ? (i % 2 == 0 ? byte >> 4 : byte & 15) : byte);
            }
            at += (bytes + 1) / 2 * 2;
        }
    }
    return true;
}

}  // namespace

// The sides are tested first, so the product is formed only for sides within kMaxSide.
bool SizeAcceptable(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           width * height <= kMaxPixels;
}

std::optional<Pixels> ReadDib(const Bytes& b, size_t headerOffset,
                              std::optional<uint64_t> bitsOffset, bool icon, std::string* error) {
    const std::optional<Header> header = ReadHeader(b, headerOffset, icon, error);
    if (!header) return std::nullopt;
    const Header& h = *header;
    const uint64_t paletteBytes = h.paletteCount * static_cast<uint64_t>(h.paletteEntry);
    if (!b.Has(h.tableOffset, paletteBytes)) return Fail(error, "truncated colour table");
    const uint64_t bits = bitsOffset ? *bitsOffset : h.tableOffset + paletteBytes;
    // The length of run-length data isn't known up front, so just the first code is checked here
    // and DecodeRle checks the rest.
    if (IsRle(h)) {
        if (!b.Has(bits, 2)) return Fail(error, "truncated pixel data");
        Pixels out;
        out.width = static_cast<int>(h.width);
        out.height = static_cast<int>(h.height);
        out.colour.resize(static_cast<size_t>(h.width * h.height));
        if (!DecodeRle(b, h, bits, &out)) return Fail(error, "truncated run-length data");
        return out;
    }
    const uint64_t stride = Stride(h.width, h.bits);
    const uint64_t rows = static_cast<uint64_t>(h.height);
    // One check covers all rows, which lets the loops below read through raw pointers. The mask
    // block of an icon is checked in the same way.
    if (!b.Has(bits, stride * rows)) return Fail(error, "truncated pixel data");
    const uint64_t maskOffset = bits + stride * rows;
    const uint64_t maskStride = Stride(h.width, 1);
    if (icon && !b.Has(maskOffset, maskStride * rows)) return Fail(error, "truncated icon mask");

    Pixels out;
    out.width = static_cast<int>(h.width);
    out.height = static_cast<int>(h.height);
    const size_t count = static_cast<size_t>(h.width * h.height);
    out.colour.resize(count);
    std::vector<uint8_t> alpha(count, 255);
    bool anyAlpha = false;
    for (int64_t y = 0; y < h.height; ++y) {
        // Bottom-up files store the last image row first: with 4 rows, image row 0 is file row 3.
        const int64_t fileRow = h.topDown ? y : h.height - 1 - y;
        const uint8_t* row = b.At(bits + stride * static_cast<uint64_t>(fileRow));
        for (int64_t x = 0; x < h.width; ++x) {
            const size_t i = static_cast<size_t>(y * h.width + x);
            out.colour[i] = DecodePixel(b, h, row, x, &alpha[i]);
            // Notes whether any stored alpha is nonzero. A 32-bit icon whose alpha bytes are all 0
            // would otherwise come out fully transparent; it uses the AND mask instead.
            anyAlpha |= alpha[i] != 0 && h.masks[3] != 0;
        }
    }
    if (icon) {
        out.mask.resize(count);
        // A 32-bit icon whose alpha is in use is transparent by alpha; others by the AND mask.
        const bool byAlpha = h.bits == 32 && anyAlpha;
        for (int64_t y = 0; y < h.height; ++y) {
            // Mask rows run bottom-up without a topDown case, because ReadHeader refuses icons
            // with a negative height.
            const uint8_t* row =
                b.At(maskOffset + maskStride * static_cast<uint64_t>(h.height - 1 - y));
            for (int64_t x = 0; x < h.width; ++x) {
                const size_t i = static_cast<size_t>(y * h.width + x);
                const bool andBit = (row[x / 8] >> (7 - x % 8)) & 1;
                // By alpha, values under 128 are transparent; by the AND mask, a set bit is.
                out.mask[i] = byAlpha ? alpha[i] < 128 : andBit;
            }
        }
    }
    return out;
}

}  // namespace gdi::image
