// The one renderer signature behind which riDadude's own looks (Windows XP, Plastik, Galaxy,
// Keramik, Mac OS X) are drawn, and the table that picks a renderer for a style. The control
// implements LookCanvas; a renderer reads the state through it and paints on SurfaceDC().
#pragma once

#include <cstdint>

#include "host/platform/win32_types.h"

namespace ridadude {

class LookCanvas {
  public:
    virtual ~LookCanvas() = default;

    // The control surface's device context, in pixels.
    virtual HDC SurfaceDC() = 0;
    virtual float ScaleWidth() = 0;
    virtual float ScaleHeight() = 0;

    // The colour properties as stored (OLE_COLOR); the looks take their low three bytes.
    virtual uint32_t BackColor() = 0;
    virtual uint32_t HighlightColor() = 0;
    virtual bool UseCustomColors() = 0;
    virtual bool ShowFocus() = 0;
    virtual bool HasFocus() = 0;

    // The drawing state field itself: 1 normal, 2 hot, 3 pressed, 4 disabled, 0 unset.
    virtual int32_t& ButtonState() = 0;

    // Sets the surface's own background colour, which clears the whole image to it.
    virtual void SetSurfaceBackColor(uint32_t oleColor) = 0;
    virtual HWND Window() = 0;
};

using LookRenderer = void (*)(LookCanvas&);

// Styles of the looks drawn here.
constexpr int kStyleWindowsXP = 5;
constexpr int kStylePlastik = 7;
constexpr int kStyleGalaxy = 8;
constexpr int kStyleKeramik = 9;
constexpr int kStyleMacOSX = 10;

// The renderer for `style`, or nullptr for a style that is not drawn by one of these looks.
LookRenderer RendererFor(int style, bool useCustomColors);

void DrawWindowsXP(LookCanvas& canvas);
void DrawWindowsXPCustom(LookCanvas& canvas);
void DrawPlastik(LookCanvas& canvas);
void DrawGalaxy(LookCanvas& canvas);
void DrawKeramik(LookCanvas& canvas);
void DrawMacOSX(LookCanvas& canvas);
void DrawMacOSXNormal(LookCanvas& canvas);
void DrawMacOSXDefault(LookCanvas& canvas);
void DrawMacOSXPressed(LookCanvas& canvas);

}  // namespace ridadude
