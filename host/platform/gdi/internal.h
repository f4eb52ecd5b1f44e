// Pieces the GDI core's own files share; not for other areas.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "host/platform/gdi/dc.h"

namespace gdi {

// ---- Shapes as pixel sets (surface-independent, in whatever coordinates the caller uses) ----

std::vector<pixman_box32_t> EllipseBoxes(int left, int top, int right, int bottom);
std::vector<pixman_box32_t> RoundRectBoxes(int left, int top, int right, int bottom, int width,
                                           int height);
std::vector<pixman_box32_t> PolygonBoxes(const POINT* points, int count, int fillMode);
RECT NormalRect(int left, int top, int right, int bottom);

// ---- Patterns ------------------------------------------------------------------------------

// A brush resolved against a DC: device-ready pixels and the alignment in surface coordinates.
class Pattern {
  public:
    Pattern(const DeviceContext& dc, const Brush& brush);
    explicit Pattern(uint32_t solid) : m_solid(solid) {}
    bool Solid() const { return !m_image; }
    bool Empty() const { return m_empty; }
    uint32_t SolidPixel() const { return m_solid; }
    bool HasHoles() const { return !m_holes.empty(); }
    // Writes n pattern pixels of surface row y from column x; `holes` (when the pattern has
    // them) receives 1 where the destination is to stay as it is.
    void Fetch(int x, int y, int n, uint32_t* out, uint8_t* holes) const;

  private:
    uint32_t m_solid = 0;
    bool m_empty = false;
    std::shared_ptr<Surface> m_image;
    std::vector<uint8_t> m_holes;  // per pattern pixel, hatch background in TRANSPARENT mode
    int m_originX = 0, m_originY = 0;
};

// ---- Sources -------------------------------------------------------------------------------

// Source pixels for a destination rectangle, already converted to the destination's colours.
class RowSource {
  public:
    virtual ~RowSource() = default;
    // n source pixels for destination surface row y from column x.
    virtual void Fetch(int x, int y, int n, uint32_t* out) = 0;
    // Copies the box (destination surface coordinates) straight into `dst` when the source
    // is a plain 1:1 copy; false when it is not.
    virtual bool BlitBox(Surface& dst, const pixman_box32_t& box) { return false; }
    // Whether row y is made of exactly the same source pixels as row y - 1 (enlarging).
    virtual bool RepeatsRowAbove(int y) const { return false; }
};

// Black or white, whichever is nearer in brightness.
inline uint32_t NearestMono(uint32_t p) {
    int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return r * 30 + g * 59 + b * 11 >= 128 * 100 ? 0xFFFFFF : 0;
}

// How a source pixel becomes a destination pixel between colour and monochrome surfaces.
struct ColourConversion {
    // Opaque clears the unused top byte (32-bit DIBs); Nearest maps to black or white.
    enum class Kind { None, MonoToColour, ColourToMono, Opaque, Nearest } kind = Kind::None;
    uint32_t black = 0, white = 0xFFFFFF;  // MonoToColour: the destination's text and back colour
    uint32_t sourceBack = 0xFFFFFF;        // ColourToMono: the source's back colour
    uint32_t Apply(uint32_t p) const {
        switch (kind) {
            case Kind::None:
                return p;
            case Kind::MonoToColour:
                return (p & 0xFFFFFF) ? white : black;
            case Kind::ColourToMono:
                return (p & 0xFFFFFF) == sourceBack ? 0xFFFFFF : 0;
            case Kind::Opaque:
                return p & 0xFFFFFF;
            case Kind::Nearest:
                return NearestMono(p);
        }
        return p;
    }
};
ColourConversion ConversionBetween(const DeviceContext& source, const DeviceContext& dest);

// Destination pixel d of an extent D maps to the source pixels [floor(d*s/D),
// floor((d+1)*s/D)), at least one; `mirror` reverses the destination order.
struct AxisMap {
    std::vector<int> first, count;
};
// Entries for the destination pixels [from, to) only (index 0 is pixel `from`).
AxisMap MapAxis(int destExtent, int sourceExtent, bool mirror, int from, int to);

// A stretched (or plain) view of a surface. `dest` is the surface rectangle the source
// rectangle [sx, sx+sw) x [sy, sy+sh) of `source` (surface coordinates) lands on; only the
// part `window` of it (inside `dest`) is ever fetched.
class StretchSource : public RowSource {
  public:
    StretchSource(std::shared_ptr<const Surface> source, const RECT& dest, const RECT& window,
                  int sx, int sy, int sw, int sh, bool mirrorX, bool mirrorY, int stretchMode,
                  ColourConversion conversion);
    // The part of `dest` whose source pixels lie inside the source surface.
    RECT Valid() const { return m_valid; }
    void Fetch(int x, int y, int n, uint32_t* out) override;
    bool BlitBox(Surface& dst, const pixman_box32_t& box) override;
    bool RepeatsRowAbove(int y) const override;

  private:
    std::shared_ptr<const Surface> m_source;
    RECT m_window;
    AxisMap m_x, m_y;
    int m_sx, m_sy;
    int m_mode;
    bool m_straight;  // 1:1, unmirrored, unconverted
    bool m_single;    // every destination pixel takes one source pixel
    ColourConversion m_conversion;
    RECT m_valid;
};

// ---- The raster engine ---------------------------------------------------------------------

// The truth-table byte of a ternary raster operation.
constexpr uint8_t RopTable(DWORD rop) {
    return static_cast<uint8_t>((rop >> 16) & 0xFF);
}
// The ternary table equal to a binary (pen or brush) mix mode.
uint8_t TableFromRop2(int rop2);
inline bool RopUsesSource(uint8_t t) {
    return ((t >> 2) ^ t) & 0x33;
}
inline bool RopUsesPattern(uint8_t t) {
    return ((t >> 4) ^ t) & 0x0F;
}
inline bool RopUsesDest(uint8_t t) {
    return ((t >> 1) ^ t) & 0x55;
}

// Runs `table` over `rect` (surface coordinates) within the DC's visible region and, when
// given, `shape` (surface coordinates). `pattern` and `source` may be null when the
// operation does not use them.
void Raster(DeviceContext& dc, const RECT& rect, uint8_t table, const Pattern* pattern,
            RowSource* source, const Region* shape = nullptr);

// Paints `shape` (surface coordinates) with `pattern` under `table`.
void RasterRegion(DeviceContext& dc, const Region& shape, uint8_t table, const Pattern& pattern);

// The DC whose selected brush a drawing call uses; null for the null brush.
const Brush* SelectedBrush(const DeviceContext& dc);

// ---- Objects -------------------------------------------------------------------------------

// True (after saying so on standard error, with the last error ERROR_INVALID_THREAD_ID) on a
// worker thread. Every path to the shared tables (the object table and its counters, the stock
// objects, the screen image) asks first and fails without touching them.
bool RefusedOffUiThread();

// A DIB in memory (header, colour table, bits) read as pixels.
struct DibView {
    int width = 0, height = 0;
    bool bottomUp = true;
    int bitsPerPixel = 0;
    const uint8_t* bits = nullptr;
    size_t stride = 0;
    std::array<uint32_t, 256> palette{};
    uint32_t masks[3] = {0, 0, 0};
    int shifts[3] = {0, 0, 0};
    int widths[3] = {0, 0, 0};
    // Pixel at column x of top-down row y.
    uint32_t Pixel(int x, int y) const;
};
// Null for headers this GDI does not read. `bits` null: the bits follow the colour table.
std::optional<DibView> ReadDib(const BITMAPINFO* info, const void* bits, UINT usage);
// Bytes of one DIB row.
size_t DibStride(int width, int bitsPerPixel);
std::shared_ptr<Surface> SurfaceFromDib(const DibView& dib);

// Whether a bitmap of this size may be made (at most 32768 per side and 2^28 pixels).
bool ValidExtent(int width, int height);
std::shared_ptr<Surface> CopySurface(const Surface& surface);
HBITMAP AddBitmap(std::shared_ptr<Surface> surface, int bitsPerPixel);
std::shared_ptr<Surface> ScreenSurface();
// A blit from a bare surface (icons, DIBs, copies) without colour conversion.
BOOL StretchSurface(DeviceContext& dst, int x, int y, int width, int height,
                    std::shared_ptr<const Surface> src, int sx, int sy, int sourceWidth,
                    int sourceHeight, DWORD rop, int stretchMode, ColourConversion conversion);
void DeselectFromDC(HDC dc);

}  // namespace gdi
