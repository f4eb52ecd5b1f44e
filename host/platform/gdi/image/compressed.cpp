// GIF, JPEG and PNG through stb_image, whose implementation lives in this file only.
#include <algorithm>
#include <climits>

#include "host/platform/gdi/image/bytes.h"
#include "host/platform/gdi/image/pixels.h"
#include "host/platform/gdi/image/structure.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_GIF
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
// Makes stb_image itself reject pictures wider or higher than this; it has to be defined before
// the include to take effect.
#define STBI_MAX_DIMENSIONS 16384
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wtype-limits"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace gdi::image {
namespace {

// Picks the structure check by the leading signature bytes, not by a file name or declared type.
// Has() guards each comparison, so input shorter than a signature falls through to the error.
bool CheckStructure(const uint8_t* data, size_t size, std::string* error) {
    const Bytes b(data, size);
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (b.Has(0, 8) && std::equal(kPng, kPng + 8, data)) return CheckPng(b, error);
    if (b.Has(0, 3) && data[0] == 'G' && data[1] == 'I' && data[2] == 'F')
        return CheckGif(b, error);
    if (b.Has(0, 2) && data[0] == 0xFF && data[1] == 0xD8) return CheckJpeg(b, error);
    if (error) *error = "unknown picture format";
    return false;
}

}  // namespace

std::optional<Pixels> ReadCompressed(const uint8_t* data, size_t size, std::string* error) {
    if (!data || size == 0) return Fail(error, "empty picture data");
    // stb_image takes the length as an int, so a larger size could not be passed on intact.
    if (size > static_cast<size_t>(INT_MAX)) return Fail(error, "picture data too large");
    if (!CheckStructure(data, size, error)) return std::nullopt;
    const int length = static_cast<int>(size);
    int width = 0, height = 0, channels = 0;
    // The header alone first, so that a lying size is refused before anything is allocated.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels))
        return Fail(error, "unreadable picture header");
    if (!SizeAcceptable(width, height)) return Fail(error, "picture too large or empty");
    // The final 4 asks for RGBA whatever the file stores, which is why the loops below step four
    // bytes per pixel and ignore `channels`.
    stbi_uc* rgba = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!rgba) return Fail(error, "corrupt picture data");
    // Decoding writes width and height again, so they are checked anew before they size the
    // output. The decoded buffer has to be freed on this exit too.
    if (!SizeAcceptable(width, height)) {
        stbi_image_free(rgba);
        return Fail(error, "picture too large or empty");
    }
    Pixels out;
    out.width = width;
    out.height = height;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    out.colour.resize(count);
    bool transparent = false;
    // A first pass looks for any clear pixel, so that a fully opaque picture keeps an empty mask.
    for (size_t i = 0; i < count; ++i) transparent |= rgba[4 * i + 3] < 128;
    if (transparent) out.mask.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const stbi_uc* p = rgba + 4 * i;
        // Alpha is cut to on or off, not blended: 127 is clear and stored as black, 128 is solid.
        // Colours are packed as 0x00RRGGBB, so red 255, green 128, blue 0 gives 0xFF8000.
        const bool clear = p[3] < 128;
        out.colour[i] = clear ? 0 : (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
        if (transparent) out.mask[i] = clear;
    }
    stbi_image_free(rgba);
    return out;
}

}  // namespace gdi::image
