// Structural checks of compressed picture streams (see structure.cpp).
#pragma once

#include <string>

#include "host/platform/gdi/image/bytes.h"
#include "host/platform/gdi/image/pixels.h"

namespace gdi::image {

// The checksum of PNG chunks (CRC-32 over type and data).
uint32_t PngCrc(const uint8_t* data, size_t size);

bool CheckPng(const Bytes& bytes, std::string* error);
bool CheckGif(const Bytes& bytes, std::string* error);
bool CheckJpeg(const Bytes& bytes, std::string* error);

}  // namespace gdi::image
