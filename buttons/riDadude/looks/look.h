// riDadude's looks: one row per Style in one table (looks.cpp) holding the look's painter, its
// window shape, its icon margin and its special cases. The refresh pipeline picks the row once
// per refresh; nothing else asks which look a button has. A painter reads the control through
// LookCanvas and paints on SurfaceDC(). Adding a look is one row plus its painter file.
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
    // The whole surface and the caption's rectangle (4 pixels in), in pixels.
    virtual RECT ClientRect() = 0;
    virtual RECT CaptionRect() = 0;

    // The colour properties as stored (OLE_COLOR); the looks take their low three bytes.
    virtual uint32_t BackColor() = 0;
    virtual uint32_t HighlightColor() = 0;
    virtual bool UseCustomColors() = 0;
    virtual bool ShowFocus() = 0;
    virtual bool HasFocus() = 0;

    // The drawing state: 1 normal, 2 hot, 3 pressed, 4 disabled, 0 unset.
    virtual int32_t ButtonState() = 0;

    // Sets the surface's own background colour, which clears the whole image to it.
    virtual void SetSurfaceBackColor(uint32_t oleColor) = 0;
    virtual HWND Window() = 0;
};

using LookRenderer = void (*)(LookCanvas&);
// The window's shape for a control of the given scale size; the caller owns the region.
using RegionBuilder = HRGN (*)(float scaleWidth, float scaleHeight);

enum LookTrait : uint32_t {
    kNoTrait = 0,
    // Drawn by the visual styles; without them the button draws its NonThemeStyle's look.
    kNeedsVisualStyles = 1u << 0,
    // The designer shows the hot state for every other look.
    kDesignerKeepsState = 1u << 1,
    // A hot icon casts a grey shadow and sits two pixels up and left.
    kHotIconShadow = 1u << 2,
};

struct Look {
    LookRenderer paint;        // nullptr: no face
    LookRenderer customPaint;  // with UseCustomColors, where the look has its own painter
    RegionBuilder region;
    int32_t iconMargin;  // pixels between an aligned icon and the edge
    uint32_t traits;

    bool Has(LookTrait trait) const { return (traits & trait) != 0; }
};

// The row of `style`; a value with no look of its own gets a plain row that draws no face.
const Look& LookFor(int32_t style);

// The painters, one file each (the classic ones share classic.cpp).
void DrawNormal(LookCanvas& canvas);
void DrawSoft(LookCanvas& canvas);
void DrawFlat(LookCanvas& canvas);
void DrawJava(LookCanvas& canvas);
void DrawOfficeXP(LookCanvas& canvas);
void DrawWindowsTheme(LookCanvas& canvas);
void DrawWindowsXP(LookCanvas& canvas);
void DrawWindowsXPCustom(LookCanvas& canvas);
void DrawPlastik(LookCanvas& canvas);
void DrawGalaxy(LookCanvas& canvas);
void DrawKeramik(LookCanvas& canvas);
void DrawMacOSX(LookCanvas& canvas);
void DrawMacOSXNormal(LookCanvas& canvas);
void DrawMacOSXDefault(LookCanvas& canvas);
void DrawMacOSXPressed(LookCanvas& canvas);

// Whether the visual styles can draw a button on `hwnd` now.
bool VisualStylesAvailable(HWND hwnd);

}  // namespace ridadude
