// Picture files: BMP, ICO and CUR by our own readers; GIF, JPEG and PNG through stb_image. Every
// reader checks each size and offset against the bytes it was given and fails with a message
// instead of reading past them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

// The most a picture file may hold.
constexpr uint64_t kMaxPictureFileBytes = uint64_t{256} << 20;

enum class FileResult { Read, Missing, NotRegular, TooLarge, Unreadable };

// The bytes of a picture file: only a regular file, and at most kMaxPictureFileBytes of it, so
// that a device, a pipe or a file that grows never keeps the reader going.
FileResult ReadPictureFile(const std::string& path, std::vector<uint8_t>& bytes,
                           std::string* error);

// An allocation that fails throws std::bad_alloc: a picture too big for the memory left is not
// a damaged picture.
std::optional<Decoded> DecodePicture(const uint8_t* data, size_t size, std::string* error);
std::optional<Decoded> LoadPictureFile(const std::string& path, std::string* error);

}  // namespace gdi::image
