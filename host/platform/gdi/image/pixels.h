// The readers' common result: plain pixels, independent of GDI objects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gdi::image {

// Larger pictures are refused, so that a lying header cannot ask for gigabytes.
constexpr int kMaxSide = 16384;
constexpr int64_t kMaxPixels = int64_t{1} << 24;

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> colour;  // 0x00RRGGBB, rows top-down
    std::vector<uint8_t> mask;     // 1 = transparent; empty when every pixel is opaque
    int hotspotX = 0, hotspotY = 0;
    bool cursor = false;

    bool HasMask() const { return !mask.empty(); }
};

// Readers; each returns nothing and sets *error (when given) for input it cannot read.
std::optional<Pixels> ReadBmp(const uint8_t* data, size_t size, std::string* error);
// An icon or cursor directory; picks the entry nearest 32 x 32 with the most colours.
std::optional<Pixels> ReadIconFile(const uint8_t* data, size_t size, std::string* error);
// GIF (first frame), JPEG or PNG; pixels with alpha below 128 become transparent.
std::optional<Pixels> ReadCompressed(const uint8_t* data, size_t size, std::string* error);

bool SizeAcceptable(int64_t width, int64_t height);

}  // namespace gdi::image
