// Helpers shared by the look renderers (not part of the control's interface).
#pragma once

#include <cstdint>

#include "buttons/riDadude/looks/look.h"
#include "buttons/riDadude/primitives.h"
#include "host/base/numbers.h"
#include "host/platform/gdi/surface.h"

namespace ridadude::looks {

// A colour written #RRGGBB as the GDI value 0x00BBGGRR.
constexpr uint32_t Rgb(uint32_t hex) {
    return gdi::ColorRefFromPixel(hex);
}

// The surface size a renderer works with, rounded to whole pixels.
struct Extent {
    int32_t w;
    int32_t h;
};

inline Extent ReadExtent(LookCanvas& canvas) {
    return {base::CLng(canvas.ScaleWidth()), base::CLng(canvas.ScaleHeight())};
}

// One DrawVerticalGradient per column strip, as the looks give them: x2 = x1 + 1.
inline void Strip(LookCanvas& canvas, int32_t column, int32_t firstRow, int32_t steps, uint32_t top,
                  uint32_t bottom) {
    DrawVerticalGradient(canvas, top, bottom, column, firstRow, column + 1, steps);
}

}  // namespace ridadude::looks
