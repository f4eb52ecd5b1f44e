// Picture files: BMP, ICO and CUR by our own readers; GIF, JPEG and PNG through stb_image. Every
// reader checks each size and offset against the bytes it was given and fails with a message
// instead of reading past them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "host/platform/win32_types.h"

namespace gdi::image {

enum class Kind { Bitmap, Icon, Cursor, Gif, Jpeg, Png };

// What a picture file becomes. Bitmaps, GIF, JPEG and PNG give a 32-bit `bitmap`; icons and
// cursors give an `icon` (a cursor keeps its hotspot). A GIF or PNG with transparent pixels also
// gives a 1-bit `mask`: set bits (white) are transparent, and the bitmap is black there, the
// icon convention, so the pair renders with SRCAND of the mask then SRCPAINT of the bitmap.
// The caller owns the handles (DeleteObject, DestroyIcon).
struct Decoded {
    Kind kind = Kind::Bitmap;
    HBITMAP bitmap = 0;
    HICON icon = 0;
    int width = 0;
    int height = 0;
    HBITMAP mask = 0;
};

std::optional<Decoded> DecodePicture(const uint8_t* data, size_t size, std::string* error);
std::optional<Decoded> LoadPictureFile(const std::string& path, std::string* error);

}  // namespace gdi::image
