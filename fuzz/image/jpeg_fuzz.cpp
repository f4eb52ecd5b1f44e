/*
 * Runs arbitrary bytes through the compressed-picture reader and, once accepted, full decoding.
 */
#include "fuzz/image/reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return imagefuzz::Run(gdi::image::ReadCompressed, data, size);
}
