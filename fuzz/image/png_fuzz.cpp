#include <vector>

#include "fuzz/image/reader_fuzz.h"
#include "host/platform/gdi/image/structure.h"

namespace {

// Mutations almost always break a chunk checksum, which stops the reader at once; putting the
// checksums right lets the mutated chunk contents reach the decoder.
std::vector<uint8_t> WithChunkChecksums(const uint8_t* data, size_t size) {
    std::vector<uint8_t> out(data, data + size);
    size_t at = 8;
    while (at + 12 <= out.size()) {
        const uint32_t length = (uint32_t{out[at]} << 24) | (uint32_t{out[at + 1]} << 16) |
                                (uint32_t{out[at + 2]} << 8) | out[at + 3];
        if (length > out.size() - at - 12) break;
        const uint32_t crc = gdi::image::PngCrc(out.data() + at + 4, length + 4);
        for (int i = 0; i < 4; ++i)
            out[at + 8 + length + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
        at += 12 + length;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    imagefuzz::Run(gdi::image::ReadCompressed, data, size);
    const std::vector<uint8_t> fixed = WithChunkChecksums(data, size);
    return imagefuzz::Run(gdi::image::ReadCompressed, fixed.data(), fixed.size());
}
