// The colour scheme and metrics shared by the drawing helpers.
#pragma once

#include <cstdint>

#include "host/platform/win32_types.h"

namespace user::draw {

// The scheme colour of `index` as a COLORREF; black for an index outside the table.
COLORREF SchemeColor(int index);
// Gives the system colour brushes the scheme's current colours.
void RecolourSystemBrushes();
// The metric of `index`; 0 for an unknown index.
int MetricValue(int index);

}  // namespace user::draw
