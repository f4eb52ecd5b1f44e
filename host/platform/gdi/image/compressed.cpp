// GIF, JPEG and PNG through stb_image, whose implementation lives in this file only.
#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <vector>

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
#define STBI_MAX_DIMENSIONS 16384
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wtype-limits"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
// stb_image's JPEG bit reader lets its count of buffered bits fall below zero when entropy-coded
// data ends early, and its next refill then shifts by 32 or more. Every refill goes through a
// guard that counts the missing bits as zeros first (the data is damaged; what it decodes to
// does not matter, only that nothing undefined happens). The token pasting renames the
// definition to vc_stbi_grow_unguarded and turns each call, on `j` or `z`, into the guard.
#define stbi__grow_buffer_unsafe(arg) VC_STBI_GROW_##arg)
#define VC_STBI_GROW_stbi__jpeg vc_stbi_grow_unguarded(stbi__jpeg
#define VC_STBI_GROW_j (void)(j->code_bits < 0 && (j->code_bits = 0)), vc_stbi_grow_unguarded(j
#define VC_STBI_GROW_z (void)(z->code_bits < 0 && (z->code_bits = 0)), vc_stbi_grow_unguarded(z
#include <stb_image.h>
#undef stbi__grow_buffer_unsafe
#undef VC_STBI_GROW_stbi__jpeg
#undef VC_STBI_GROW_j
#undef VC_STBI_GROW_z
#pragma GCC diagnostic pop

namespace gdi::image {
namespace {

constexpr uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

bool CheckStructure(const uint8_t* data, size_t size, std::string* error) {
    const Bytes b(data, size);
    if (b.Has(0, 8) && std::equal(kPng, kPng + 8, data)) return CheckPng(b, error);
    if (b.Has(0, 3) && data[0] == 'G' && data[1] == 'I' && data[2] == 'F')
        return CheckGif(b, error);
    if (b.Has(0, 2) && data[0] == 0xFF && data[1] == 0xD8) return CheckJpeg(b, error);
    if (error) *error = "unknown picture format";
    return false;
}

// A PNG with the empty IDAT chunks left out. stb_image copies an empty first IDAT chunk from a
// null buffer; an empty chunk adds nothing to the image data, so the decoder gets the stream
// without them. Called after CheckPng, so every chunk lies inside the data.
std::vector<uint8_t> WithoutEmptyIdat(const uint8_t* data, size_t size) {
    constexpr uint32_t kIdat = 0x49444154;
    std::vector<uint8_t> out;
    const Bytes b(data, size);
    if (!b.Has(0, 8) || !std::equal(kPng, kPng + 8, data)) return out;
    auto be32 = [&](size_t at) {
        return (uint32_t{data[at]} << 24) | (uint32_t{data[at + 1]} << 16) |
               (uint32_t{data[at + 2]} << 8) | data[at + 3];
    };
    // Chunks from the header to the end of the data, or to what follows IEND.
    auto chunks = [&](auto visit) {
        for (size_t at = 8; b.Has(at, 12) && b.Has(at + 12, be32(at)); at += 12 + size_t{be32(at)})
            visit(at, be32(at), be32(at + 4));
    };
    bool found = false;
    chunks([&](size_t, uint32_t length, uint32_t type) { found |= length == 0 && type == kIdat; });
    if (!found) return out;
    out.assign(data, data + 8);
    chunks([&](size_t at, uint32_t length, uint32_t type) {
        if (length != 0 || type != kIdat) out.insert(out.end(), data + at, data + at + 12 + length);
    });
    return out;
}

}  // namespace

std::optional<Pixels> ReadCompressed(const uint8_t* data, size_t size, std::string* error) {
    if (!data || size == 0) return Fail(error, "empty picture data");
    if (size > static_cast<size_t>(INT_MAX)) return Fail(error, "picture data too large");
    if (!CheckStructure(data, size, error)) return std::nullopt;
    const std::vector<uint8_t> png = WithoutEmptyIdat(data, size);
    if (!png.empty()) {
        data = png.data();
        size = png.size();
    }
    const int length = static_cast<int>(size);
    int width = 0, height = 0, channels = 0;
    // The header alone first, so that a lying size is refused before anything is allocated.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels))
        return Fail(error, "unreadable picture header");
    if (!SizeAcceptable(width, height)) return Fail(error, "picture too large or empty");
    stbi_uc* rgba = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!rgba) {
        if (std::strcmp(stbi_failure_reason(), "outofmem") == 0) throw std::bad_alloc();
        return Fail(error, "corrupt picture data");
    }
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
    for (size_t i = 0; i < count; ++i) transparent |= rgba[4 * i + 3] < 128;
    if (transparent) out.mask.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const stbi_uc* p = rgba + 4 * i;
        const bool clear = p[3] < 128;
        out.colour[i] = clear ? 0 : (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
        if (transparent) out.mask[i] = clear;
    }
    stbi_image_free(rgba);
    return out;
}

}  // namespace gdi::image
