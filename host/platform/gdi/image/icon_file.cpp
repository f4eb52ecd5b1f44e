// ICO and CUR files: a directory of images, each a DIB with its AND mask or a PNG stream. A
// cursor's directory entry keeps the hotspot where an icon's keeps planes and bit count.
#include <algorithm>
#include <cstdlib>

#include "host/platform/gdi/image/dib.h"

namespace gdi::image {
namespace {

constexpr size_t kDirectorySize = 6;
constexpr size_t kEntrySize = 16;
constexpr int kPreferredSide = 32;

struct Entry {
    int width, height;
    int bitCount;  // as the directory claims it; 0 for cursors
    uint16_t hotspotX, hotspotY;
    uint32_t bytes, offset;
};

Entry ReadEntry(const Bytes& b, size_t at, bool cursor) {
    Entry e;
    e.width = b.U8(at) ? b.U8(at) : 256;
    e.height = b.U8(at + 1) ? b.U8(at + 1) : 256;
    e.hotspotX = b.U16(at + 4);
    e.hotspotY = b.U16(at + 6);
    e.bitCount = cursor ? 0 : b.U16(at + 6);
    e.bytes = b.U32(at + 8);
    e.offset = b.U32(at + 12);
    return e;
}

// Nearer to the preferred size first, then more colours.
bool Better(const Entry& a, const Entry& b) {
    const int da = std::abs(a.width - kPreferredSide) + std::abs(a.height - kPreferredSide);
    const int db = std::abs(b.width - kPreferredSide) + std::abs(b.height - kPreferredSide);
    if (da != db) return da < db;
    return a.bitCount > b.bitCount;
}

bool IsPng(const Bytes& b, size_t at) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (!b.Has(at, 8)) return false;
    for (size_t i = 0; i < 8; ++i)
        if (b.U8(at + i) != kSignature[i]) return false;
    return true;
}

}  // namespace

std::optional<Pixels> ReadIconFile(const uint8_t* data, size_t size, std::string* error) {
    const Bytes b(data, size);
    if (!b.Has(0, kDirectorySize)) return Fail(error, "truncated icon directory");
    const uint16_t type = b.U16(2);
    if (b.U16(0) != 0 || (type != 1 && type != 2)) return Fail(error, "not an icon file");
    const bool cursor = type == 2;
    const uint16_t count = b.U16(4);
    if (count == 0) return Fail(error, "icon file has no images");
    if (!b.Has(kDirectorySize, uint64_t{count} * kEntrySize))
        return Fail(error, "truncated icon directory");

    std::optional<Entry> best;
    for (uint16_t i = 0; i < count; ++i) {
        const Entry e = ReadEntry(b, kDirectorySize + i * kEntrySize, cursor);
        if (!b.Has(e.offset, e.bytes) || e.bytes == 0) continue;
        if (!best || Better(e, *best)) best = e;
    }
    if (!best) return Fail(error, "icon image lies outside the file");

    // The chosen image alone: nothing of it may be read beyond its own bytes.
    const Bytes image(b.At(best->offset), best->bytes);
    std::optional<Pixels> pixels = IsPng(image, 0)
                                       ? ReadCompressed(image.At(0), image.Size(), error)
                                       : ReadDib(image, 0, std::nullopt, true, error);
    if (!pixels) return std::nullopt;
    pixels->cursor = cursor;
    if (cursor) {
        pixels->hotspotX = std::min<int>(best->hotspotX, pixels->width - 1);
        pixels->hotspotY = std::min<int>(best->hotspotY, pixels->height - 1);
    }
    return pixels;
}

}  // namespace gdi::image
