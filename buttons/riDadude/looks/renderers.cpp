#include <array>
#include <cstddef>

#include "buttons/riDadude/looks/look.h"

namespace ridadude {

namespace {

// Indexed by Style; the styles that the refresh pipeline draws itself have no entry.
constexpr std::array<LookRenderer, 11> kRenderers = {
    nullptr, nullptr,     nullptr,    nullptr,     nullptr,    DrawWindowsXP,
    nullptr, DrawPlastik, DrawGalaxy, DrawKeramik, DrawMacOSX,
};

}  // namespace

LookRenderer RendererFor(int style, bool useCustomColors) {
    if (style < 0 || style >= static_cast<int>(kRenderers.size())) return nullptr;
    if (style == kStyleWindowsXP && useCustomColors) return DrawWindowsXPCustom;
    return kRenderers[static_cast<std::size_t>(style)];
}

}  // namespace ridadude
