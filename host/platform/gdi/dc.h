// Internals of the GDI core shared with the text and drawing-helper code: the object table,
// the device context record and the clipped painting primitives everything else builds on.
#pragma once

#include <pixman.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/surface.h"

namespace gdi {

// Icons are not GDI objects in the classic sense (GetObjectType gives 0 for them), but they
// live in the same table and have their own counter.
constexpr DWORD kIconObjectType = 0x100;

struct GdiObject {
    virtual ~GdiObject();
    virtual DWORD Type() const = 0;
    // GetObjectA: copies at most `size` bytes of the object's record into `out` and returns the
    // count copied; with a null `out` returns the record's size. 0 when it has none.
    virtual int GetObjectData(int size, void* out) const;
};

// Registers `object` under a fresh handle, counted by its Type().
HGDIOBJ AddObject(std::shared_ptr<GdiObject> object);
std::shared_ptr<GdiObject> FindObjectBase(HGDIOBJ handle);
template <class T>
std::shared_ptr<T> FindObject(HGDIOBJ handle) {
    return std::dynamic_pointer_cast<T>(FindObjectBase(handle));
}
// A permanent object: registered like a stock object (not counted, DeleteObject a no-op that
// succeeds), e.g. the system colour brushes.
HGDIOBJ AddStockObject(std::shared_ptr<GdiObject> object);
// Removes the handle; false if it is unknown or a stock object.
bool RemoveObject(HGDIOBJ handle);
bool IsStockObject(HGDIOBJ handle);

// The text code provides the stock fonts: `make` is called once per stock font index
// (OEM_FIXED_FONT ... DEFAULT_GUI_FONT) the first time GetStockObject asks for it.
using StockFontMaker = std::shared_ptr<GdiObject> (*)(int stockIndex);
void SetStockFontMaker(StockFontMaker make);

// ---- Objects -------------------------------------------------------------------------------

// A set of pixels, y-x banded (pixman region32).
class Region : public GdiObject {
  public:
    Region();
    explicit Region(const RECT& rect);
    Region(const Region& other);
    Region& operator=(const Region& other);
    ~Region() override;
    DWORD Type() const override { return OBJ_REGION; }

    pixman_region32_t* Get() { return &m_region; }
    const pixman_region32_t* Get() const { return &m_region; }
    void SetRect(const RECT& rect);
    void SetBoxes(const std::vector<pixman_box32_t>& boxes);
    void Offset(int dx, int dy);
    void Intersect(const Region& other);
    void Subtract(const Region& other);
    void Union(const Region& other);
    bool Contains(int x, int y) const;
    bool Empty() const;
    RECT Box() const;
    std::vector<RECT> Rects() const;
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int Complexity() const;

  private:
    pixman_region32_t m_region;
};

struct Pen : GdiObject {
    LOGPEN log;
    DWORD Type() const override { return OBJ_PEN; }
    int GetObjectData(int size, void* out) const override;
    int Style() const { return static_cast<int>(log.lopnStyle) & PS_STYLE_MASK; }
    int Width() const { return log.lopnWidth.x < 1 ? 1 : log.lopnWidth.x; }
};

struct Brush : GdiObject {
    UINT style = BS_SOLID;
    COLORREF colour = 0;
    int hatch = 0;
    // BS_PATTERN / BS_DIBPATTERNPT: the pattern image; a monochrome pattern takes the DC's text
    // (black) and background (white) colours.
    std::shared_ptr<Surface> pattern;
    bool monochromePattern = false;
    DWORD Type() const override { return OBJ_BRUSH; }
    int GetObjectData(int size, void* out) const override;
};

struct Bitmap : GdiObject {
    std::shared_ptr<Surface> surface;
    int bitsPerPixel = 32;  // 1 (black and white only) or 32
    bool dibSection = false;
    HDC selectedInto = 0;
    DWORD Type() const override { return OBJ_BITMAP; }
    int GetObjectData(int size, void* out) const override;
    bool Monochrome() const { return bitsPerPixel == 1; }
};

struct Icon : GdiObject {
    bool isIcon = true;
    POINT hotspot;
    // Monochrome AND mask; for an icon without colour bitmap, twice as high (AND over XOR).
    std::shared_ptr<Surface> mask;
    std::shared_ptr<Surface> colour;  // may be null
    DWORD Type() const override { return kIconObjectType; }
    int Width() const { return mask ? mask->Width() : 0; }
    int Height() const { return !mask ? 0 : colour ? mask->Height() : mask->Height() / 2; }
};

// ---- Device contexts -----------------------------------------------------------------------

// What SaveDC keeps and RestoreDC puts back.
struct DCState {
    HPEN pen = 0;
    HBRUSH brush = 0;
    HFONT font = 0;
    HBITMAP bitmap = 0;
    HPALETTE palette = 0;
    std::shared_ptr<Pen> penObject;
    std::shared_ptr<Brush> brushObject;
    std::shared_ptr<GdiObject> fontObject;
    std::shared_ptr<Bitmap> bitmapObject;
    COLORREF textColour = 0x000000;
    COLORREF backColour = 0xFFFFFF;
    int backMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int stretchMode = BLACKONWHITE;
    int polyFillMode = ALTERNATE;
    POINT brushOrigin;     // device coordinates
    POINT position;        // logical coordinates
    POINT viewportOrigin;  // device position of logical (0,0)
    UINT textAlign = 0;
    int textCharacterExtra = 0;
    std::shared_ptr<Region> clip;  // application clip, device coordinates; null = none
};

struct DeviceContext : GdiObject {
    bool memory = false;  // a memory DC draws into its selected bitmap
    std::shared_ptr<Surface> surface;
    POINT deviceOrigin;                  // surface pixel of device (0,0)
    std::shared_ptr<Region> systemClip;  // device coordinates; null = the whole surface
    DCState state;
    std::vector<DCState> saved;

    DWORD Type() const override { return memory ? OBJ_MEMDC : OBJ_DC; }
    bool Monochrome() const { return state.bitmapObject && state.bitmapObject->Monochrome(); }

    // Logical to surface coordinates.
    int SurfaceX(int logicalX) const { return logicalX + state.viewportOrigin.x + deviceOrigin.x; }
    int SurfaceY(int logicalY) const { return logicalY + state.viewportOrigin.y + deviceOrigin.y; }
    // Where drawing may land, in surface coordinates: the surface bounds, the system clip and
    // the application clip intersected. Cached; InvalidateClip after changing any of them.
    const Region& VisibleRegion();
    void InvalidateClip() { m_visibleValid = false; }

  private:
    Region m_visible;
    bool m_visibleValid = false;
};

DeviceContext* LookupDC(HDC dc);
// Whether device point (x, y) may be drawn: inside the surface and every clip.
bool ClipContains(const DeviceContext& dc, int deviceX, int deviceY);

// Sets every pixel of the width x height block at logical (x, y) whose mask byte is non-zero
// to `colour`, honouring origin, clip and surface bounds (glyphs, underlines).
void PaintMask(DeviceContext& dc, int x, int y, int width, int height, const uint8_t* mask,
               int maskStride, COLORREF colour);
// The set pixels of one row of a mask: columns [left, right) of row `row`.
struct MaskSpan {
    int row;
    int left;
    int right;
};

// Sets pixels to one colour within the DC's visible area and a bounding rectangle that is
// clipped once, when the painter is made: glyphs are painted from their cached spans one by one,
// with no mask or region built per call. Coordinates are relative to the logical origin given.
// The DC's clip must not change while the painter is in use.
class SpanPainter {
  public:
    SpanPainter(DeviceContext& dc, int originX, int originY, const RECT& bounds, COLORREF colour);
    // A mask of width x height whose set pixels are `spans` (rows ascending), at (x, y).
    void Paint(int x, int y, int width, int height, std::span<const MaskSpan> spans);
    void Fill(const RECT& rect);

  private:
    // Surface coordinates of a relative rectangle, clipped to the painter's bounds.
    pixman_box32_t Clipped(int64_t left, int64_t top, int64_t right, int64_t bottom) const;

    Surface* m_surface = nullptr;
    uint32_t m_pixel = 0;
    int64_t m_originX = 0;  // surface position of the origin
    int64_t m_originY = 0;
    pixman_box32_t m_bounds{0, 0, 0, 0};      // surface coordinates, within the visible extents
    const pixman_box32_t* m_boxes = nullptr;  // the visible region's boxes
    int m_count = 0;
};

// Fills the half-open logical rectangle; an empty or inverted one draws nothing.
void FillLogicalRect(DeviceContext& dc, const RECT& rect, COLORREF colour);
// Fills the half-open logical rectangle with the brush (PATCOPY; patterns aligned to the brush
// origin). HBRUSH values 1..31 are not system colours here; the caller resolves them.
void FillRectWithBrush(DeviceContext& dc, const RECT& rect, HBRUSH brush);
// Any ternary raster operation over a logical rectangle with the DC's brush as pattern.
void PatBltRect(DeviceContext& dc, const RECT& rect, DWORD rop, const Brush* brush);

// The colour a monochrome DC stores for `colour` (black or white); other DCs store it as is.
uint32_t DevicePixel(const DeviceContext& dc, COLORREF colour);

}  // namespace gdi
