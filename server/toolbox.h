// The toolbox bitmaps 30000 to 30020: one glyph per control.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace server {

constexpr int kToolboxWidth = 16;
constexpr int kToolboxHeight = 15;
constexpr int kFirstToolboxBitmap = 30000;
constexpr int kLastToolboxBitmap = 30020;

// Pixels 0x00RRGGBB, rows top-down.
using ToolboxPicture = std::array<uint32_t, kToolboxWidth * kToolboxHeight>;

std::optional<ToolboxPicture> ToolboxPixels(int id);
// The class the picture stands for, "" for an unknown id.
std::string_view ToolboxClassName(int id);
// The picture as a bitmap resource (a 24-bit DIB without file header).
std::vector<uint8_t> ToolboxBitmapResource(const ToolboxPicture& picture);

}  // namespace server
