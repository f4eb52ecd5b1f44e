// One fuzz target per picture reader: the reader on the raw input, then, when it accepts it,
// the whole path to GDI objects and back to nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/image/picture_file.h"
#include "host/platform/gdi/image/pixels.h"

namespace imagefuzz {

template <class Reader>
int Run(Reader read, const uint8_t* data, size_t size) {
    std::string error;
    if (!read(data, size, &error)) return 0;
    auto decoded = gdi::image::DecodePicture(data, size, &error);
    if (!decoded) return 0;
    if (decoded->bitmap) DeleteObject(decoded->bitmap);
    if (decoded->mask) DeleteObject(decoded->mask);
    if (decoded->icon) DestroyIcon(decoded->icon);
    return 0;
}

}  // namespace imagefuzz
