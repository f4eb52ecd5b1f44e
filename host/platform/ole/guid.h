// 128-bit identifiers of classes, interfaces and type libraries, in the registry's text form
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/platform/win32_types.h"

struct GUID {
    uint32_t Data1 = 0;
    uint16_t Data2 = 0;
    uint16_t Data3 = 0;
    std::array<uint8_t, 8> Data4{};
    friend bool operator==(const GUID&, const GUID&) = default;
    friend auto operator<=>(const GUID&, const GUID&) = default;
};
static_assert(sizeof(GUID) == 16);

using CLSID = GUID;
using IID = GUID;
using REFGUID = const GUID&;
using REFCLSID = const GUID&;
using REFIID = const GUID&;

constexpr GUID GUID_NULL{};

namespace ole {

// Parses the braced form; the braces are optional, case is ignored, nothing else is accepted.
std::optional<GUID> ParseGuid(std::string_view text);
// The braced form with upper-case digits.
std::string FormatGuid(const GUID& guid);
// The 16 bytes as stored in memory and in resources: Data1..3 little-endian, then Data4.
std::array<uint8_t, 16> GuidBytes(const GUID& guid);
GUID GuidFromBytes(const uint8_t* bytes);

}  // namespace ole
