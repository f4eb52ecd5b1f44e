// Image1's designed picture: a 32 x 32 pixel, 16-colour bitmap of a framed grey placeholder,
// kept as the bitmap file that the designer stored.
#include <cstdint>
#include <vector>

#include "buttons/tzSmartButton/tzSmartButton.h"

namespace smartbuttons {

namespace {

constexpr int kSide = 32;

// Indexes into the 16-colour palette below.
constexpr uint8_t kBlack = 0, kDarkGrey = 8, kLightGrey = 7, kWhite = 15;

// The classic 16-colour palette, as RGBQUAD (blue, green, red, reserved).
constexpr uint8_t kPalette[16][4] = {
    {0, 0, 0, 0},       {0, 0, 128, 0},   {0, 128, 0, 0},   {0, 128, 128, 0},
    {128, 0, 0, 0},     {128, 0, 128, 0}, {128, 128, 0, 0}, {192, 192, 192, 0},
    {128, 128, 128, 0}, {0, 0, 255, 0},   {0, 255, 0, 0},   {0, 255, 255, 0},
    {255, 0, 0, 0},     {255, 0, 255, 0}, {255, 255, 0, 0}, {255, 255, 255, 0},
};

// A raised grey tile with a dark frame and a sunken inner square.
uint8_t IndexAt(int x, int y) {
    const int last = kSide - 1;
    if (x == 0 || y == 0 || x == last || y == last) return kDarkGrey;
    if (x == 1 || y == 1) return kWhite;
    if (x == last - 1 || y == last - 1) return kBlack;
    const bool innerFrame = x >= 8 && x <= 23 && y >= 8 && y <= 23;
    if (innerFrame && (x == 8 || y == 8)) return kDarkGrey;
    if (innerFrame && (x == 23 || y == 23)) return kWhite;
    return kLightGrey;
}

void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

std::vector<uint8_t> PlaceholderFile() {
    constexpr uint32_t kRowBytes = kSide / 2;  // 4 bits per pixel, already a multiple of 4
    constexpr uint32_t kHeaderBytes = 14 + 40 + 16 * 4;
    constexpr uint32_t kImageBytes = kRowBytes * kSide;
    std::vector<uint8_t> file;
    file.reserve(kHeaderBytes + kImageBytes);
    file.push_back('B');
    file.push_back('M');
    Put32(file, kHeaderBytes + kImageBytes);
    Put32(file, 0);
    Put32(file, kHeaderBytes);
    Put32(file, 40);
    Put32(file, kSide);
    Put32(file, kSide);  // bottom-up
    Put16(file, 1);
    Put16(file, 4);
    Put32(file, 0);  // BI_RGB
    Put32(file, kImageBytes);
    Put32(file, 0);
    Put32(file, 0);
    Put32(file, 16);
    Put32(file, 0);
    for (const auto& entry : kPalette) file.insert(file.end(), entry, entry + 4);
    for (int y = kSide - 1; y >= 0; --y) {
        for (int x = 0; x < kSide; x += 2) {
            file.push_back(static_cast<uint8_t>(IndexAt(x, y) << 4 | IndexAt(x + 1, y)));
        }
    }
    return file;
}

}  // namespace

runtime::PictureRef PlaceholderPicture() {
    return runtime::LoadPictureData(PlaceholderFile());
}

}  // namespace smartbuttons
