/*
 * Converts 128-bit ids between three forms: the GUID struct, the registry's text, and the 16 bytes
 * stored in memory and resources. ParseGuid checks the length first, then moves one position
 * through the text with ReadHex and Expect, giving up at the first mismatch. FormatGuid writes
 * text that ParseGuid accepts, and GuidFromBytes undoes GuidBytes.
 */
#include "host/platform/ole/guid.h"

#include <cstdio>

namespace ole {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads `digits` hex digits at `pos`, advancing it.
std::optional<uint32_t> ReadHex(std::string_view text, size_t& pos, int digits) {
    // On failure pos may already have moved, so callers must abandon the parse. The value holds 32
    // bits, hence at most 8 digits.
    if (pos + static_cast<size_t>(digits) > text.size()) return std::nullopt;
    uint32_t value = 0;
    for (int i = 0; i < digits; ++i) {
        int d = HexDigit(text[pos++]);
        if (d < 0) return std::nullopt;
        value = (value << 4) | static_cast<uint32_t>(d);
    }
    return value;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

std::optional<GUID> ParseGuid(std::string_view text) {
    if (text.size() == 38) {
        if (text.front() != '{' || text.back() != '}') return std::nullopt;
        text = text.substr(1, 36);
    }
    // The groups take 8+4+4+4+12 digits plus 4 hyphens, which is 36, so a parse that succeeds has
    // used up the whole text.
    if (text.size() != 36) return std::nullopt;
    size_t pos = 0;
    GUID g;
    auto d1 = ReadHex(text, pos, 8);
    if (!d1 || !Expect(text, pos, '-')) return std::nullopt;
    auto d2 = ReadHex(text, pos, 4);
    if (!d2 || !Expect(text, pos, '-')) return std::nullopt;
    auto d3 = ReadHex(text, pos, 4);
    if (!d3 || !Expect(text, pos, '-')) return std::nullopt;
    g.Data1 = *d1;
    g.Data2 = static_cast<uint16_t>(*d2);
    g.Data3 = static_cast<uint16_t>(*d3);
    for (int i = 0; i < 8; ++i) {
        // The last hyphen falls inside Data4, after its first two bytes.
        if (i == 2 && !Expect(text, pos, '-')) return std::nullopt;
        auto b = ReadHex(text, pos, 2);
        if (!b) return std::nullopt;
        g.Data4[static_cast<size_t>(i)] = static_cast<uint8_t>(*b);
    }
    return g;
}

std::string FormatGuid(const GUID& g) {
    // 38 characters and the terminator need 39 bytes.
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  g.Data1, g.Data2, g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3],
                  g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    return buffer;
}

std::array<uint8_t, 16> GuidBytes(const GUID& g) {
    std::array<uint8_t, 16> out{};
    // Shifts give the same order on any machine: Data1 0x00020400 becomes 00 04 02 00.
    for (int i = 0; i < 4; ++i)
        out[static_cast<size_t>(i)] = static_cast<uint8_t>(g.Data1 >> (8 * i));
    for (int i = 0; i < 2; ++i) {
        out[static_cast<size_t>(4 + i)] = static_cast<uint8_t>(g.Data2 >> (8 * i));
        out[static_cast<size_t>(6 + i)] = static_cast<uint8_t>(g.Data3 >> (8 * i));
    }
    for (size_t i = 0; i < 8; ++i) out[8 + i] = g.Data4[i];
    return out;
}

// Reads exactly 16 bytes from b, which must all be readable.
GUID GuidFromBytes(const uint8_t* b) {
    GUID g;
    g.Data1 = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
              (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
    g.Data2 = static_cast<uint16_t>(b[4] | (b[5] << 8));
    g.Data3 = static_cast<uint16_t>(b[6] | (b[7] << 8));
    for (size_t i = 0; i < 8; ++i) g.Data4[i] = b[8 + i];
    return g;
}

}  // namespace ole
