// BMP files: a 14-byte file header ("BM", size, reserved, offset of the bits) and a DIB.
#include "host/platform/gdi/image/dib.h"

namespace gdi::image {

std::optional<Pixels> ReadBmp(const uint8_t* data, size_t size, std::string* error) {
    const Bytes b(data, size);
    if (!b.Has(0, 14) || b.U8(0) != 'B' || b.U8(1) != 'M') return Fail(error, "not a BMP file");
    const uint32_t bitsOffset = b.U32(10);
    // Some writers leave the offset 0; the bits then follow the colour table.
    std::optional<uint64_t> bits;
    if (bitsOffset != 0) bits = bitsOffset;
    return ReadDib(b, 14, bits, false, error);
}

}  // namespace gdi::image
