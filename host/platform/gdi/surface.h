// gdi::Surface: the 32-bit pixel image every device context draws into, and the bridges between
// surfaces and GDI handles that the window manager, the runtime and the tests use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/platform/win32_types.h"

namespace gdi {

// Pixels are 0x00RRGGBB (pixman x8r8g8b8); a COLORREF is 0x00BBGGRR.
constexpr uint32_t PixelFromColorRef(COLORREF c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr COLORREF ColorRefFromPixel(uint32_t p) {
    return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}

// A width x height image, rows addressed top-down. The memory may be bottom-up (a DIB section
// hands its bits to the caller in DIB order), which only the blitters need to know.
class Surface {
  public:
    Surface(int width, int height, uint32_t fill = 0);
    // Wraps memory owned by `storage`: `memory` is the first row in memory order, `stride` the
    // distance between rows in pixels; `bottomUp` means memory row 0 is the image's last row.
    Surface(int width, int height, uint32_t* memory, int stride, bool bottomUp,
            std::shared_ptr<void> storage);
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    uint32_t* Row(int y) { return m_memory + MemoryRow(y) * static_cast<ptrdiff_t>(m_stride); }
    const uint32_t* Row(int y) const {
        return m_memory + MemoryRow(y) * static_cast<ptrdiff_t>(m_stride);
    }
    uint32_t Pixel(int x, int y) const { return Contains(x, y) ? Row(y)[x] : 0; }
    void SetPixel(int x, int y, uint32_t pixel) {
        if (Contains(x, y)) Row(y)[x] = pixel;
    }
    void Fill(uint32_t pixel);
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

    // Memory layout, for pixman and block copies.
    uint32_t* Memory() { return m_memory; }
    int Stride() const { return m_stride; }
    bool BottomUp() const { return m_bottomUp; }
    int MemoryRow(int y) const { return m_bottomUp ? m_height - 1 - y : y; }

  private:
    int m_width = 0;
    int m_height = 0;
    int m_stride = 0;
    bool m_bottomUp = false;
    uint32_t* m_memory = nullptr;
    std::vector<uint32_t> m_own;
    std::shared_ptr<void> m_storage;
};

// A DC drawing into `target` (window DCs, the screen). Deleted with DeleteDC.
HDC CreateSurfaceDC(std::shared_ptr<Surface> target);
// Device (0,0) of the DC lands on surface pixel `origin`.
void SetDeviceOrigin(HDC dc, POINT origin);
// The clip the system imposes, in device coordinates (copied; 0 = the whole surface).
// SelectClipRgn's clip intersects it.
void SetSystemClip(HDC dc, HRGN region);
std::shared_ptr<Surface> SurfaceOfDC(HDC dc);
std::shared_ptr<Surface> SurfaceOfBitmap(HBITMAP bitmap);
// A 32-bit bitmap sharing `surface`'s pixels.
HBITMAP CreateBitmapFromSurface(std::shared_ptr<Surface> surface);
// The region's y-x banded rectangles, top to bottom, left to right.
std::vector<RECT> RegionRects(HRGN region);

bool WritePng(const Surface& surface, const std::string& path, std::string* error = nullptr);

struct ObjectCounts {
    int pens = 0, brushes = 0, fonts = 0, bitmaps = 0, regions = 0, dcs = 0, icons = 0, others = 0;
    int Total() const { return pens + brushes + fonts + bitmaps + regions + dcs + icons + others; }
    friend bool operator==(const ObjectCounts&, const ObjectCounts&) = default;
};
// Objects created and not yet deleted; stock objects are not counted.
ObjectCounts LiveObjectCounts();

// Screen settings of the stand-in (1024 x 768, 32 bits, 96 dpi by default). The window manager
// forwards its own screen size here; GetDeviceCaps reads them.
void SetScreenSize(int width, int height);
void SetLogPixels(int dpi);
SIZE ScreenSize();
int LogPixels();

}  // namespace gdi
