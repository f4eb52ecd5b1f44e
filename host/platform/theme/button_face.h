// The themed push button face (see README.md).
#pragma once

#include "host/platform/win32_types.h"

namespace theme {

struct FaceColours {
    COLORREF border, top, bottom;
    COLORREF ring;  // the inner ring of HOT and DEFAULTED; CLR_INVALID for none
};

FaceColours FaceColoursOf(int state);
// Draws the face of `state` into `rect`, clipped to `clip` when given. False for an unknown DC.
bool DrawButtonFace(HDC dc, const RECT& rect, const RECT* clip, int state);

}  // namespace theme
