// Structural checks of GIF, JPEG and PNG streams before they reach the decoder: every block must
// lie inside the data, the stream must end where its format says it ends, and the declared
// picture size must be sane. A truncated or lying file is refused here with a clear message.
#include "host/platform/gdi/image/structure.h"

#include <array>

namespace gdi::image {
namespace {

// Walks GIF, JPEG and PNG streams block by block without decompressing them, and accepts a stream
// only on reaching its end marker. Each checker keeps one offset, `at`, and asks Has for the bytes
// of a block before reading its fields, so the order of test, read and advance matters. The
// declared sizes go through SizeAcceptable on the way. PNG chunks are also checked against their
// CRC, and JPEG Huffman tables against their symbol counts. Bytes after the end marker are not
// looked at.
uint32_t BigEndian32(const Bytes& b, size_t at) {
    return (uint32_t{b.U8(at)} << 24) | (uint32_t{b.U8(at + 1)} << 16) |
           (uint32_t{b.U8(at + 2)} << 8) | b.U8(at + 3);
}

uint16_t BigEndian16(const Bytes& b, size_t at) {
    return static_cast<uint16_t>((b.U8(at) << 8) | b.U8(at + 1));
}

// Entry n is the CRC effect of one byte, worked out bit by bit with the low bit first. For n =
// 128, seven shifts bring the bit down to 1 and the eighth step gives 0xEDB88320.
std::array<uint32_t, 256> CrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

}  // namespace

uint32_t PngCrc(const uint8_t* data, size_t size) {
    static const std::array<uint32_t, 256> table = CrcTable();
    // The register starts as all ones and is inverted at the end, as CRC-32 requires; empty input
    // therefore gives 0.
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

namespace {

// GIF: sub-blocks (a length byte, that many bytes) up to a zero length.
bool SkipSubBlocks(const Bytes& b, size_t* at) {
    for (;;) {
        if (!b.Has(*at, 1)) return false;
        const uint8_t length = b.U8(*at);
        // On success *at ends just past the zero byte: 02 AA BB 00 moves it by 4. On failure it
        // stays partway, and the callers give up.
        ++*at;
        if (length == 0) return true;
        if (!b.Has(*at, length)) return false;
        *at += length;
    }
}

// Which Huffman tables ([class][id], class 0 DC, 1 AC) the stream has defined so far.
using DefinedTables = std::array<std::array<bool, 4>, 2>;

// A DHT segment's tables: class and id, 16 code-length counts, then the symbols; more than 256
// symbols in one table would overrun the decoder's tables.
bool ValidHuffmanTables(const Bytes& b, size_t at, size_t end, DefinedTables& defined) {
    while (at < end) {
        if (end - at < 17) return false;
        const uint8_t classAndId = b.U8(at);
        if ((classAndId >> 4) > 1 || (classAndId & 15) > 3) return false;
        size_t symbols = 0;
        for (size_t i = 1; i <= 16; ++i) symbols += b.U8(at + i);
        if (symbols > 256 || end - at - 17 < symbols) return false;
        defined[classAndId >> 4][classAndId & 15] = true;
        at += 17 + symbols;
    }
    return true;
}

// A scan header (at the segment's data, `length` bytes) names a Huffman table for each of its
// components; the decoder reads a table it was never given as whatever its memory held. A
// sequential scan decodes with both; a progressive one with the DC table in a first DC scan,
// the AC table in an AC scan, and none in a DC refinement.
bool ScanTablesDefined(const Bytes& b, size_t at, size_t length, bool progressive,
                       const DefinedTables& defined) {
    if (length < 1) return false;
    const size_t count = b.U8(at);
    if (length < 1 + 2 * count + 3) return false;
    const uint8_t first = b.U8(at + 1 + 2 * count);
    const uint8_t approximation = b.U8(at + 3 + 2 * count);
    const bool dc = !progressive || (first == 0 && (approximation >> 4) == 0);
    const bool ac = !progressive || first != 0;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t tables = b.U8(at + 2 + 2 * i);
        if ((tables >> 4) > 3 || (tables & 15) > 3) return false;
        if (dc && !defined[0][tables >> 4]) return false;
        if (ac && !defined[1][tables & 15]) return false;
    }
    return true;
}

size_t ColourTableBytes(uint8_t packed) {
    // Bit 7 says a table is present and the low three bits give its size as 2^(n+1) entries of 3
    // bytes: 0x80 gives 6 bytes, 0x87 gives 768.
    return (packed & 0x80) ? 3u << ((packed & 7) + 1) : 0;
}

}  // namespace

bool CheckPng(const Bytes& b, std::string* error) {
    // Starts past the 8-byte signature, which is not compared here.
    size_t at = 8;
    bool first = true;
    for (;;) {
        // The smallest chunk is 12 bytes: length, type and checksum, with no data.
        if (!b.Has(at, 12)) {
            if (error) *error = "truncated PNG chunk";
            return false;
        }
        const uint32_t length = BigEndian32(b, at);
        // The sum is made in 64 bits and covers the data and the checksum after it. The upper
        // limit on length also keeps length + 4 from wrapping in the CRC call.
        if (length > 0x7FFFFFFFu || !b.Has(at + 8, uint64_t{length} + 4)) {
            if (error) *error = "PNG chunk runs past the end";
            return false;
        }
        const uint32_t type = BigEndian32(b, at + 4);
        if (PngCrc(b.At(at + 4), length + 4) != BigEndian32(b, at + 8 + length)) {
            if (error) *error = "PNG chunk checksum mismatch";
            return false;
        }
        constexpr uint32_t kIhdr = 0x49484452, kIend = 0x49454E44;
        if (first) {
            // Requiring 13 data bytes puts the width and height read below inside the chunk.
            if (type != kIhdr || length != 13) {
                if (error) *error = "PNG does not start with its header";
                return false;
            }
            const uint32_t width = BigEndian32(b, at + 8), height = BigEndian32(b, at + 12);
            if (!SizeAcceptable(width, height)) {
                if (error) *error = "PNG size is zero or too large";
                return false;
            }
            first = false;
        }
        if (type == kIend) return true;
        at += 12 + static_cast<size_t>(length);
    }
}

bool CheckGif(const Bytes& b, std::string* error) {
    auto fail = [error](const char* message) {
        if (error) *error = message;
        return false;
    };
    if (!b.Has(0, 13)) return fail("truncated GIF header");
    if (!SizeAcceptable(b.U16(6), b.U16(8))) return fail("GIF size is zero or too large");
    // The global colour table is skipped unread; the Has at the top of the loop catches one that
    // runs past the data.
    size_t at = 13 + ColourTableBytes(b.U8(10));
    bool image = false;
    for (;;) {
        if (!b.Has(at, 1)) return fail("truncated GIF: no trailer");
        const uint8_t introducer = b.U8(at++);
        if (introducer == 0x3B) return image ? true : fail("GIF holds no image");
        if (introducer == 0x21) {
            if (!b.Has(at, 1)) return fail("truncated GIF extension");
            // The label byte is skipped unread, since extensions of every label carry their
            // content as sub-blocks.
            ++at;
            if (!SkipSubBlocks(b, &at)) return fail("truncated GIF extension");
        } else if (introducer == 0x2C) {
            if (!b.Has(at, 9)) return fail("truncated GIF image descriptor");
            if (b.U16(at + 4) == 0 || b.U16(at + 6) == 0) return fail("GIF image has no pixels");
            const size_t table = ColourTableBytes(b.U8(at + 8));
            at += 9;
            // The extra byte is the LZW code size that follows the local colour table.
            if (!b.Has(at, table + 1)) return fail("truncated GIF image");
            at += table;
            const uint8_t codeSize = b.U8(at++);
            // Codes start one bit wider than this value and GIF codes stop at 12 bits, hence the
            // limit of 11.
            if (codeSize < 2 || codeSize > 11) return fail("bad GIF code size");
            if (!SkipSubBlocks(b, &at)) return fail("truncated GIF image data");
            image = true;
        } else {
            return fail("unknown GIF block");
        }
    }
}

bool CheckJpeg(const Bytes& b, std::string* error) {
    auto fail = [error](const char* message) {
        if (error) *error = message;
        return false;
    };
    if (!b.Has(0, 2) || b.U8(0) != 0xFF || b.U8(1) != 0xD8) return fail("not a JPEG stream");
    size_t at = 2;
    bool frame = false, progressive = false;
    DefinedTables defined{};
    for (;;) {
        if (!b.Has(at, 2)) return fail("truncated JPEG: no end marker");
        if (b.U8(at) != 0xFF) return fail("bad JPEG marker");
        const uint8_t marker = b.U8(at + 1);
        at += 2;
        if (marker == 0xFF) {  // fill byte
            --at;
            continue;
        }
        if (marker == 0xD9) return frame ? true : fail("JPEG holds no frame");
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        if (!b.Has(at, 2)) return fail("truncated JPEG segment");
        const uint16_t length = BigEndian16(b, at);
        if (length < 2 || !b.Has(at, length)) return fail("JPEG segment runs past the end");
        if (marker == 0xC4 && !ValidHuffmanTables(b, at + 2, at + length, defined))
            return fail("bad JPEG Huffman table");
        if (marker == 0xDA && !ScanTablesDefined(b, at + 2, length - 2, progressive, defined))
            return fail("a JPEG scan uses a Huffman table that was not defined");
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            if (length < 8) return fail("truncated JPEG frame header");
            if (!SizeAcceptable(BigEndian16(b, at + 5), BigEndian16(b, at + 3)))
                return fail("JPEG size is zero or too large");
            frame = true;
            progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
        }
        at += length;
        if (marker != 0xDA) continue;
        // Entropy-coded data runs to the next marker other than a stuffed zero or a restart.
        for (;;) {
            if (!b.Has(at, 2)) return fail("truncated JPEG scan");
            if (b.U8(at) == 0xFF) {
                const uint8_t next = b.U8(at + 1);
                if (next != 0x00 && !(next >= 0xD0 && next <= 0xD7) && next != 0xFF) break;
                if (next == 0xFF) {
                    ++at;
                    continue;
                }
                at += 2;
                continue;
            }
            ++at;
        }
    }
}

}  // namespace gdi::image
