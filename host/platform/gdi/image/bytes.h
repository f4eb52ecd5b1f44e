// Bounds-checked little-endian reads over a byte range; readers ask Has() before every access.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace gdi::image {

class Bytes {
  public:
    Bytes(const uint8_t* data, size_t size) : m_data(data), m_size(data ? size : 0) {}

    size_t Size() const { return m_size; }
    const uint8_t* At(size_t offset) const { return m_data + offset; }
    // Whether [offset, offset + count) lies inside the range, without overflow.
    bool Has(uint64_t offset, uint64_t count) const {
        return offset <= m_size && count <= m_size - offset;
    }
    uint8_t U8(size_t offset) const { return m_data[offset]; }
    uint16_t U16(size_t offset) const {
        return static_cast<uint16_t>(m_data[offset] | (m_data[offset + 1] << 8));
    }
    uint32_t U32(size_t offset) const {
        return static_cast<uint32_t>(m_data[offset]) |
               (static_cast<uint32_t>(m_data[offset + 1]) << 8) |
               (static_cast<uint32_t>(m_data[offset + 2]) << 16) |
               (static_cast<uint32_t>(m_data[offset + 3]) << 24);
    }
    int32_t I32(size_t offset) const { return static_cast<int32_t>(U32(offset)); }
    int16_t I16(size_t offset) const { return static_cast<int16_t>(U16(offset)); }

  private:
    const uint8_t* m_data;
    size_t m_size;
};

// Sets *error when the caller wants it and returns an empty result of any optional type.
inline std::nullopt_t Fail(std::string* error, const char* message) {
    if (error) *error = message;
    return std::nullopt;
}

}  // namespace gdi::image
