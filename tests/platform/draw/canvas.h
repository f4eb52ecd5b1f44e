// A small surface with a DC on it, pre-filled with a colour no helper draws.
#pragma once

#include <memory>

#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/surface.h"
#include "host/platform/user/draw/draw.h"

namespace drawtest {

constexpr uint32_t kBlank = 0x00123456;

struct Canvas {
    explicit Canvas(int width = 40, int height = 30)
        : surface(std::make_shared<gdi::Surface>(width, height, kBlank)),
          dc(gdi::CreateSurfaceDC(surface)) {}
    ~Canvas() { DeleteDC(dc); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    uint32_t At(int x, int y) const { return surface->Pixel(x, y); }
    int CountOf(uint32_t pixel) const {
        int n = 0;
        for (int y = 0; y < surface->Height(); ++y)
            for (int x = 0; x < surface->Width(); ++x) n += surface->Pixel(x, y) == pixel;
        return n;
    }

    std::shared_ptr<gdi::Surface> surface;
    HDC dc;
};

// Gives every system colour a value of its own for the lifetime of the object, so a probe can
// tell 3DLIGHT from BTNFACE; the default scheme comes back afterwards.
struct DistinctScheme {
    DistinctScheme() {
        INT indexes[kSystemColorCount];
        COLORREF colours[kSystemColorCount];
        for (int i = 0; i < kSystemColorCount; ++i) {
            indexes[i] = i;
            colours[i] = RGB(static_cast<BYTE>(10 + 7 * i), static_cast<BYTE>(200 - 5 * i), 77);
        }
        SetSysColors(kSystemColorCount, indexes, colours);
    }
    ~DistinctScheme() { user::draw::ResetSchemeToDefault(); }
};

// The surface pixel of system colour `index`.
inline uint32_t Sys(int index) {
    return gdi::PixelFromColorRef(GetSysColor(index));
}
inline uint32_t Px(COLORREF c) {
    return gdi::PixelFromColorRef(c);
}

}  // namespace drawtest
