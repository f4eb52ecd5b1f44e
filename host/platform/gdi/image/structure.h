// Structural checks of compressed picture streams (see structure.cpp).
#pragma once

#include <string>

#include "host/platform/gdi/image/bytes.h"
#include "host/platform/gdi/image/pixels.h"

namespace gdi::image {

bool CheckPng(const Bytes& bytes, std::string* error);
bool CheckGif(const Bytes& bytes, std::string* error);
bool CheckJpeg(const Bytes& bytes, std::string* error);

}  // namespace gdi::image
