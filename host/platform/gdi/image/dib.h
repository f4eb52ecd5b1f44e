// The device-independent bitmap inside BMP files and icon resources.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "host/platform/gdi/image/bytes.h"
#include "host/platform/gdi/image/pixels.h"

namespace gdi::image {

// Reads the DIB whose header starts at `headerOffset`. Its bits start at `bitsOffset` when
// given (a BMP file says where), else right after the colour table. An icon image is twice as
// high in its header (colour rows over the AND mask) and carries the 1-bit mask after the bits.
std::optional<Pixels> ReadDib(const Bytes& bytes, size_t headerOffset,
                              std::optional<uint64_t> bitsOffset, bool icon, std::string* error);

}  // namespace gdi::image
