// Small drawing helpers shared by the intrinsic controls.
#pragma once

#include <string>

#include "host/platform/gdi/gdi.h"
#include "host/platform/ole/olecolor.h"
#include "host/platform/user/draw/draw.h"
#include "host/platform/user/draw/drawtext.h"

namespace runtime::intrinsics::paint {

COLORREF Rgb(OLE_COLOR colour);
void Fill(HDC dc, const RECT& box, OLE_COLOR colour);
void Frame(HDC dc, const RECT& box, OLE_COLOR colour);
// Draws `text` into `box` in `colour` with the DT_ flags; transparent background.
int Text(HDC dc, const std::string& text, RECT box, UINT format, OLE_COLOR colour);
// Disabled text: embossed (highlight offset by one pixel, then the shadow).
void GrayText(HDC dc, const std::string& text, RECT box, UINT format);
// Measures `text` with the DT_ flags (DT_CALCRECT) in the font `font`.
RECT Measure(HFONT font, const std::string& text, RECT box, UINT format);

}  // namespace runtime::intrinsics::paint
