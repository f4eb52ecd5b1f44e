// What the panel tests read back: the screen at a control's client pixel and the names a save
// stored.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/platform/gdi/surface.h"
#include "host/platform/user/user.h"
#include "host/runtime/propertybag.h"

namespace panels_test {

// What the screen shows at client pixel (x, y) of `hwnd`, as #RRGGBB.
inline uint32_t ScreenPixel(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    return user::ComposeScreen()->Pixel(p.x, p.y) & 0xFFFFFF;
}

// The stored names of a storage, in the order they were written.
inline std::vector<std::string> KeysOf(const runtime::PropertyBag& bag) {
    std::vector<std::string> out;
    for (const auto& [key, value] : bag.Entries()) out.push_back(key);
    return out;
}

}  // namespace panels_test
