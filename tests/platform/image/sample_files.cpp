/*
 * Builds BMP, icon, cursor, GIF, PNG and JPEG files in memory from pixel callbacks. The
 * hand-written formats append little-endian fields with Put16 and Put32, and the BMP makers go
 * back with Set32 to fill in sizes and offsets once these are known. MakeRleBmp borrows the header
 * and palette that MakeBmp lays out and puts its own data behind them. PNG and JPEG instead pack
 * the pixels into one buffer for stb_image_write, whose output comes back through Append.
 */
#include "tests/platform/image/sample_files.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace imagetest {

// Low byte first; bits above 15 are dropped, so 0x1234 is stored as 34 12.
void Put16(Bytes& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Overwrites bytes that already exist: at + 3 must lie inside the buffer, because indexing does
// not grow it.
void Set32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

namespace {

// Rows are padded to 4 bytes.
void PutRow(Bytes& out, std::vector<uint8_t> row) {
    while (row.size() % 4) row.push_back(0);
    out.insert(out.end(), row.begin(), row.end());
}

// Returns the row without padding, which PutRow adds. Here y counts from the top of the picture,
// whatever order the file stores.
std::vector<uint8_t> EncodeRow(const BmpSpec& s, const PixelFn& pixel, int y) {
    std::vector<uint8_t> row;
    if (s.bits <= 8) {
        // Rounds up to whole bytes: three 4-bit pixels need (12 + 7) / 8 = 2.
        row.assign((s.width * s.bits + 7) / 8, 0);
        for (int x = 0; x < s.width; ++x) {
            const int bit = x * s.bits;
            // The leftmost pixel takes the highest bits: with 4 bits, x = 0 shifts by 4 and x = 1
            // by 0. The index must be below 1 << bits, or it spills into a neighbour.
            row[bit / 8] |= static_cast<uint8_t>(pixel(x, y) << (8 - s.bits - bit % 8));
        }
        return row;
    }
    for (int x = 0; x < s.width; ++x) {
        const uint32_t p = pixel(x, y);
        const uint8_t r = p >> 16, g = p >> 8, b = p;
        if (s.bits == 16) {
            // Keeps the top bits of each channel: 0xFF8040 becomes 0xFC08 as 5-6-5 and 0x7E08 as
            // 5-5-5.
            const uint16_t v = s.bitfields565 ? ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)
                                              : ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
            row.push_back(v & 0xFF);
            row.push_back(v >> 8);
        } else {
            row.push_back(b);
            row.push_back(g);
            row.push_back(r);
            if (s.bits == 32) row.push_back(0);
        }
    }
    return row;
}

}  // namespace

Bytes MakeBmp(const BmpSpec& s, const PixelFn& pixel) {
    Bytes out = {'B', 'M'};
    // Placeholder for the file size, which is known only after the last row.
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);  // bits offset, set below
    // Zero above 8 bits, so the palette loop is skipped.
    const int colours = s.bits <= 8 ? 1 << s.bits : 0;
    if (s.coreHeader) {
        Put32(out, 12);
        Put16(out, s.width);
        Put16(out, s.height);
        Put16(out, 1);
        Put16(out, s.bits);
    } else {
        Put32(out, 40);
        Put32(out, s.width);
        // A negative height marks rows stored top first; -3 is written as 0xFFFFFFFD.
        Put32(out, s.topDown ? -s.height : s.height);
        Put16(out, 1);
        Put16(out, s.bits);
        Put32(out, s.bitfields565 ? 3 : 0);
        // Twenty bytes are written so far, and these five fields bring the header to its declared
        // 40. The 5-6-5 masks follow it.
        for (int i = 0; i < 5; ++i) Put32(out, 0);
        if (s.bitfields565) {
            Put32(out, 0xF800);
            Put32(out, 0x07E0);
            Put32(out, 0x001F);
        }
    }
    for (int i = 0; i < colours; ++i) {
        // Spreads the indexes over the grey range: with 16 colours, index 5 gives 5 * 255 / 15 =
        // 85.
        const uint8_t v = static_cast<uint8_t>(i * 255 / (colours - 1));
        out.push_back(v);
        out.push_back(v);
        out.push_back(v);
        // Palette entries take three bytes after the 12-byte header and four after the 40-byte
        // one.
        if (!s.coreHeader) out.push_back(0);
    }
    // Must run after the header, masks and palette and before the first row, since the current
    // size is then where the pixels begin.
    Set32(out, 10, static_cast<uint32_t>(out.size()));
    for (int i = 0; i < s.height; ++i) {
        const int y = s.topDown ? i : s.height - 1 - i;
        PutRow(out, EncodeRow(s, pixel, y));
    }
    Set32(out, 2, static_cast<uint32_t>(out.size()));
    return out;
}

Bytes MakeRleBmp(int width, int height, int bits, const Bytes& runs) {
    // Only the header and palette are wanted; the resize below cuts off the zero pixels.
    Bytes out = MakeBmp({width, height, bits}, [](int, int) { return 0u; });
    // Two bytes are enough: the offset is 14 + 40 + 1024 = 1078 for 8 bits and 118 for 4.
    const uint32_t offset = out[10] | out[11] << 8;
    out.resize(offset);
    // The compression field sits 16 bytes into the info header, at 14 + 16 = 30; 1 means RLE8 and
    // 2 RLE4.
    Set32(out, 30, bits == 8 ? 1 : 2);
    out.insert(out.end(), runs.begin(), runs.end());
    // The size set by MakeBmp still counts the discarded pixels, so it is written again.
    Set32(out, 2, static_cast<uint32_t>(out.size()));
    return out;
}

// The images are encoded first because the directory, which precedes them in the file, needs their
// sizes.
Bytes MakeIconFile(const std::vector<IconImage>& images, int type, int hotspotX, int hotspotY) {
    std::vector<Bytes> blobs;
    for (const IconImage& im : images) {
        Bytes dib;
        Put32(dib, 40);
        Put32(dib, im.width);
        // The stated height covers the colour rows and the mask rows below them, so 32 is written
        // as 64.
        Put32(dib, im.height * 2);
        Put16(dib, 1);
        Put16(dib, 32);
        for (int i = 0; i < 6; ++i) Put32(dib, 0);
        for (int y = im.height - 1; y >= 0; --y)
            for (int x = 0; x < im.width; ++x) {
                const uint32_t p = im.colour(x, y);
                dib.push_back(p & 0xFF);
                dib.push_back((p >> 8) & 0xFF);
                dib.push_back((p >> 16) & 0xFF);
                dib.push_back(0);
            }
        for (int y = im.height - 1; y >= 0; --y) {
            // One bit per pixel, leftmost highest: x = 9 sets 0x40 in byte 1. Without a
            // transparent callback the mask stays zero, which is opaque.
            std::vector<uint8_t> row((im.width + 7) / 8, 0);
            for (int x = 0; x < im.width; ++x)
                if (im.transparent && im.transparent(x, y)) row[x / 8] |= 0x80 >> (x % 8);
            PutRow(dib, row);
        }
        blobs.push_back(dib);
    }
    Bytes out;
    Put16(out, 0);
    Put16(out, type);
    Put16(out, images.size());
    // The first image follows the 6-byte header and the 16-byte entries, so with two images it
    // starts at 38.
    uint32_t offset = 6 + 16 * images.size();
    for (size_t i = 0; i < images.size(); ++i) {
        // One byte holds each dimension; 256 becomes 0, which the format reads as 256.
        out.push_back(images[i].width & 0xFF);
        out.push_back(images[i].height & 0xFF);
        out.push_back(0);
        out.push_back(0);
        // A cursor entry keeps its hotspot where an icon entry has planes and bit depth.
        Put16(out, type == 2 ? hotspotX : 1);
        Put16(out, type == 2 ? hotspotY : 32);
        Put32(out, blobs[i].size());
        Put32(out, offset);
        offset += blobs[i].size();
    }
    for (const Bytes& blob : blobs) out.insert(out.end(), blob.begin(), blob.end());
    return out;
}

Bytes MakeGif(int width, int height, const std::function<int(int x, int y)>& index,
              const uint32_t palette[4], bool transparentThree) {
    Bytes out = {'G', 'I', 'F', '8', '9', 'a'};
    Put16(out, width);
    Put16(out, height);
    out.push_back(0x80 | 0x01);  // global table of 4 entries
    out.push_back(0);
    out.push_back(0);
    for (int i = 0; i < 4; ++i) {
        // Red comes first here, unlike the blue-first BMP palette.
        out.push_back(palette[i] >> 16);
        out.push_back(palette[i] >> 8);
        out.push_back(palette[i]);
    }
    if (transparentThree) {
        const uint8_t gce[] = {0x21, 0xF9, 4, 0x01, 0, 0, 3, 0};
        out.insert(out.end(), gce, gce + sizeof gce);
    }
    out.push_back(0x2C);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, width);
    Put16(out, height);
    out.push_back(0);
    out.push_back(2);  // minimum code size
    // 3-bit codes; a clear code before every two literals keeps the table from growing.
    std::vector<uint8_t> data;
    uint32_t acc = 0;
    int bits = 0;
    // Packs codes from the low bit up: 4 followed by 1 gives 4 | 1 << 3 = 12. At most 7 bits wait
    // between calls.
    auto emit = [&](int code) {
        acc |= static_cast<uint32_t>(code) << bits;
        bits += 3;
        while (bits >= 8) {
            data.push_back(acc & 0xFF);
            acc >>= 8;
            bits -= 8;
        }
    };
    int n = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Code 4 clears the table and 5 ends the data, so index must return 0 to 3. The count
            // runs on across rows.
            if (n++ % 2 == 0) emit(4);
            emit(index(x, y));
        }
    emit(5);
    if (bits) data.push_back(acc & 0xFF);
    // Data travels in blocks of at most 255 bytes, so 300 bytes become 255 and 45; the zero length
    // after the loop ends the chain.
    for (size_t at = 0; at < data.size(); at += 255) {
        const size_t len = std::min<size_t>(255, data.size() - at);
        out.push_back(static_cast<uint8_t>(len));
        out.insert(out.end(), data.begin() + at, data.begin() + at + len);
    }
    out.push_back(0);
    out.push_back(0x3B);
    return out;
}

namespace {

// Adds to the buffer instead of replacing it, so the encoder may deliver its output in pieces.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    const auto* p = static_cast<const uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

}  // namespace

Bytes MakePng(int width, int height, const std::function<uint32_t(int x, int y)>& argb) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t p = argb(x, y);
            rgba.insert(rgba.end(),
                        {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)});
        }
    Bytes out;
    stbi_write_png_to_func(Append, &out, width, height, 4, rgba.data(), width * 4);
    return out;
}

Bytes MakeJpeg(int width, int height, const PixelFn& pixel) {
    std::vector<uint8_t> rgb;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t p = pixel(x, y);
            rgb.insert(rgb.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
        }
    Bytes out;
    // Quality 95 is still lossy, so decoded colours may differ slightly from the source.
    stbi_write_jpg_to_func(Append, &out, width, height, 3, rgb.data(), 95);
    return out;
}

}  // namespace imagetest
