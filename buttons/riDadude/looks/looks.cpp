// riDadude's looks, one row per Style: what the refresh pipeline and the window shape read.
#include <cstddef>
#include <iterator>

#include "buttons/riDadude/looks/look.h"
#include "buttons/riDadude/primitives.h"

namespace ridadude {

namespace {

// Indexed by Style (isbNormal .. isbMacOSX).
constexpr Look kLooks[] = {
    {DrawNormal, nullptr, CreateRectangleRegion, 4, kNoTrait},
    {DrawSoft, nullptr, CreateRectangleRegion, 4, kNoTrait},
    {DrawFlat, nullptr, CreateRectangleRegion, 4, kNoTrait},
    {DrawJava, nullptr, CreateRectangleRegion, 4, kNoTrait},
    {DrawOfficeXP, nullptr, CreateRectangleRegion, 4, kHotIconShadow},
    {DrawWindowsXP, DrawWindowsXPCustom, CreateWindowsXPRegion, 5, kDesignerKeepsState},
    {DrawWindowsTheme, nullptr, CreateRectangleRegion, 4, kNeedsVisualStyles},
    {DrawPlastik, nullptr, CreateWindowsXPRegion, 5, kNoTrait},
    {DrawGalaxy, nullptr, CreateGalaxyRegion, 4, kNoTrait},
    {DrawKeramik, nullptr, CreateGalaxyRegion, 7, kNoTrait},
    {DrawMacOSX, nullptr, CreateMacOSXRegion, 7, kNoTrait},
};

// Its null painter makes Refresh skip the face, but the region, caption and icon steps still run,
// so the region builder and margin must be usable.
constexpr Look kNoLook = {nullptr, nullptr, CreateRectangleRegion, 4, kNoTrait};

}  // namespace

// Styles 0 to 10 have rows; -1 or 11 gets kNoLook. Both the button's style and its fallback style
// come through here unchecked. The reference points at static data, so it stays valid for the
// whole program.
const Look& LookFor(int32_t style) {
    if (style < 0 || static_cast<std::size_t>(style) >= std::size(kLooks)) return kNoLook;
    return kLooks[static_cast<std::size_t>(style)];
}

}  // namespace ridadude
