// cmdInterface's face: a 32 x 32 spool of thread, white and grey on the button's black.
#include <cstdlib>
#include <memory>

#include "host/platform/gdi/surface.h"
#include "panels/tzThread/tzThread.h"

namespace threadcontrol {

namespace {

constexpr int kSide = 32;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kGrey = 0x808080;
constexpr uint32_t kThread = 0x3C8CE6;

uint32_t PixelAt(int x, int y) {
    // The spool's two flanges, top and bottom, and the wound thread between them.
    const bool flange = (y >= 4 && y <= 6) || (y >= 25 && y <= 27);
    if (flange && x >= 6 && x <= 25) return y == 4 || y == 25 ? kWhite : kGrey;
    if (y > 6 && y < 25 && x >= 9 && x <= 22) return (y % 3 == 0) ? kWhite : kThread;
    // The loose end, running down to the right.
    if (y >= 14 && x >= 23 && x <= 28 && std::abs((x - 23) - (y - 14)) == 0) return kThread;
    return kBlack;
}

}  // namespace

runtime::PictureRef FacePicture() {
    auto surface = std::make_shared<gdi::Surface>(kSide, kSide, kBlack);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) surface->SetPixel(x, y, PixelAt(x, y));
    }
    return runtime::StdPicture::FromBitmap(gdi::CreateBitmapFromSurface(surface));
}

}  // namespace threadcontrol
