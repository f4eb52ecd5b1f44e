// Colour values of the automation layer. An OLE_COLOR keeps red in the low byte, then green, then
// blue (0x00BBGGRR) with a top byte of 0; 0x80000000 + n names system colour n.
#pragma once

#include <cstdint>

#include "host/platform/win32_types.h"

using OLE_COLOR = uint32_t;

constexpr OLE_COLOR kSystemColorFlag = 0x80000000;

constexpr bool IsSystemColor(OLE_COLOR color) {
    return (color & 0xFF000000) == kSystemColorFlag;
}
constexpr OLE_COLOR SystemColor(int index) {
    return kSystemColorFlag | static_cast<OLE_COLOR>(index);
}
constexpr int SystemColorIndex(OLE_COLOR color) {
    return static_cast<int>(color & 0x00FFFFFF);
}

// Resolves `oleColor` to a COLORREF: an RGB value as it is, a system colour through the current
// scheme. A system colour beyond the table or any other top byte fails with E_INVALIDARG and
// leaves *out alone. The palette is ignored; `out` may be null to only validate.
HRESULT OleTranslateColor(uint32_t oleColor, HPALETTE palette, COLORREF* out);
