// Small picture files built in memory, valid unless a test breaks them on purpose.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace imagetest {

using Bytes = std::vector<uint8_t>;
// 0x00RRGGBB of pixel (x, y), rows top-down.
using PixelFn = std::function<uint32_t(int x, int y)>;

void Put16(Bytes& b, uint32_t v);
void Put32(Bytes& b, uint32_t v);
void Set32(Bytes& b, size_t at, uint32_t v);

struct BmpSpec {
    int width = 4, height = 3;
    int bits = 24;  // 1, 4, 8: a palette of grey levels index * 255 / (colours - 1)
    bool topDown = false;
    bool coreHeader = false;    // the 12-byte header
    bool bitfields565 = false;  // 16 bits with BI_BITFIELDS 5-6-5
};
// For palette bitmaps `pixel` returns the index.
Bytes MakeBmp(const BmpSpec& spec, const PixelFn& pixel);

// A run-length bitmap (8 or 4 bits) with the grey palette of MakeBmp and the given runs.
Bytes MakeRleBmp(int width, int height, int bits, const Bytes& runs);

struct IconImage {
    int width = 32, height = 32;
    PixelFn colour;
    std::function<bool(int x, int y)> transparent;
};
// type 1 icon, 2 cursor (hotspot in the entry); every image 32 bits with an AND mask.
Bytes MakeIconFile(const std::vector<IconImage>& images, int type = 1, int hotspotX = 0,
                   int hotspotY = 0);

// A GIF89a with a four-colour table and optional transparent index 3.
Bytes MakeGif(int width, int height, const std::function<int(int x, int y)>& index,
              const uint32_t palette[4], bool transparentThree);
// RGBA pixels (0xAARRGGBB) encoded by stb_image_write.
Bytes MakePng(int width, int height, const std::function<uint32_t(int x, int y)>& argb);
Bytes MakeJpeg(int width, int height, const PixelFn& pixel);

}  // namespace imagetest
