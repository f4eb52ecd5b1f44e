// Device contexts: creation, selected objects, attributes, clipping, SaveDC/RestoreDC.
#include <strings.h>
#include <algorithm>

#include <cstring>
#include <string_view>

#include "host/platform/gdi/internal.h"

namespace gdi {
namespace {

// The 1 x 1 monochrome bitmap every new memory DC starts with.
HBITMAP StockBitmapHandle() {
    static HBITMAP handle = 0;
    if (!handle) {
        auto bitmap = std::make_shared<Bitmap>();
        bitmap->surface = std::make_shared<Surface>(1, 1, 0);
        bitmap->bitsPerPixel = 1;
        // Registered as a stock object, so DeleteObject leaves it alone and SelectBitmap never
        // ties it to a single DC.
        handle = AddStockObject(bitmap);
    }
    return handle;
}

// Each handle is stored together with a shared pointer to its object, so the object stays alive
// while selected even if its handle is removed. No bitmap is set here; CreateCompatibleDC selects
// one afterwards.
void SelectDefaults(DeviceContext& dc) {
    DCState& s = dc.state;
    s.pen = GetStockObject(BLACK_PEN);
    s.penObject = FindObject<Pen>(s.pen);
    s.brush = GetStockObject(WHITE_BRUSH);
    s.brushObject = FindObject<Brush>(s.brush);
    s.font = GetStockObject(SYSTEM_FONT);
    s.fontObject = FindObjectBase(s.font);
}

HDC AddDC(std::shared_ptr<DeviceContext> dc) {
    if (RefusedOffUiThread()) return 0;
    SelectDefaults(*dc);
    return AddObject(dc);
}

}  // namespace

// Works in surface coordinates, while both clips are kept in device coordinates. Each clip is
// therefore copied and shifted by deviceOrigin before intersecting; the stored clip itself must
// not move. A DC without a surface gets an empty region.
const Region& DeviceContext::VisibleRegion() {
    if (m_visibleValid) return m_visible;
    m_visible.SetRect(RECT{0, 0, surface ? surface->Width() : 0, surface ? surface->Height() : 0});
    for (const auto& clip : {systemClip, state.clip}) {
        if (!clip) continue;
        Region moved(*clip);
        moved.Offset(deviceOrigin.x, deviceOrigin.y);
        m_visible.Intersect(moved);
    }
    m_visibleValid = true;
    return m_visible;
}

// Gives null for an unknown handle and for an object of another kind. The raw pointer holds no
// reference, so it is valid only while something else, such as the object table, still owns the
// DC.
DeviceContext* LookupDC(HDC handle) {
    auto object = FindObjectBase(handle);
    return object ? dynamic_cast<DeviceContext*>(object.get()) : nullptr;
}

bool ClipContains(const DeviceContext& dc, int deviceX, int deviceY) {
    // The cast is needed because VisibleRegion may have to rebuild its cache, even for a plain
    // query.
    auto& mutableDC = const_cast<DeviceContext&>(dc);
    return mutableDC.VisibleRegion().Contains(deviceX + dc.deviceOrigin.x,
                                              deviceY + dc.deviceOrigin.y);
}

uint32_t DevicePixel(const DeviceContext& dc, COLORREF colour) {
    uint32_t p = PixelFromColorRef(colour & 0xFFFFFF);
    return dc.Monochrome() ? NearestMono(p) : p;
}

// The DC draws straight into the given surface. Its memory flag stays false, so SelectBitmap
// refuses to swap the surface for a bitmap.
HDC CreateSurfaceDC(std::shared_ptr<Surface> target) {
    if (!target) return 0;
    auto dc = std::make_shared<DeviceContext>();
    dc->surface = std::move(target);
    return AddDC(dc);
}

void SetDeviceOrigin(HDC handle, POINT origin) {
    DeviceContext* dc = LookupDC(handle);
    if (!dc) return;
    dc->deviceOrigin = origin;
    // The clips stay the same in device coordinates but now fall on other surface pixels, so the
    // cached visible region is stale.
    dc->InvalidateClip();
}

void SetSystemClip(HDC handle, HRGN region) {
    DeviceContext* dc = LookupDC(handle);
    if (!dc) return;
    auto source = FindObject<Region>(region);
    // Takes a copy, so later changes to the caller's region don't reach the DC. A handle that
    // isn't a region removes the system clip.
    dc->systemClip = source ? std::make_shared<Region>(*source) : nullptr;
    dc->InvalidateClip();
}

std::shared_ptr<Surface> SurfaceOfDC(HDC handle) {
    DeviceContext* dc = LookupDC(handle);
    return dc ? dc->surface : nullptr;
}

// Clears the bitmaps' selectedInto marks so that another DC can select them. It leaves the DC's
// own state as it was, and it needs the handle to be still registered.
void DeselectFromDC(HDC handle) {
    DeviceContext* dc = LookupDC(handle);
    if (!dc) return;
    if (dc->state.bitmapObject) dc->state.bitmapObject->selectedInto = 0;
    // A bitmap of a saved state may have moved on to another DC since.
    for (DCState& s : dc->saved) {
        if (s.bitmapObject && s.bitmapObject->selectedInto == handle)
            s.bitmapObject->selectedInto = 0;
    }
}

}  // namespace gdi

using namespace gdi;

namespace {

// The clip box of an unclipped DC, in device coordinates.
RECT DeviceBounds(const DeviceContext& dc) {
    // With an 800 x 600 surface and device origin (100, 50) this gives left -100, top -50, right
    // 700, bottom 550, because device (0,0) lies inside the surface.
    int w = dc.surface ? dc.surface->Width() : 0, h = dc.surface ? dc.surface->Height() : 0;
    return RECT{-dc.deviceOrigin.x, -dc.deviceOrigin.y, w - dc.deviceOrigin.x,
                h - dc.deviceOrigin.y};
}

// Logical to device only: the viewport origin is added, but deviceOrigin is not, since clips are
// stored in device coordinates.
RECT ToDevice(const DeviceContext& dc, int left, int top, int right, int bottom) {
    RECT r = NormalRect(left, top, right, bottom);
    return RECT{r.left + dc.state.viewportOrigin.x, r.top + dc.state.viewportOrigin.y,
                r.right + dc.state.viewportOrigin.x, r.bottom + dc.state.viewportOrigin.y};
}

int VisibleComplexity(DeviceContext& dc) {
    return dc.VisibleRegion().Complexity();
}

std::shared_ptr<DeviceContext> NewMemoryDC() {
    auto dc = std::make_shared<DeviceContext>();
    // Must be set before AddDC, because Type() depends on it and AddObject counts the object by
    // its Type().
    dc->memory = true;
    return dc;
}

// Makes the bitmap's surface the DC's drawing target. A bitmap belongs to at most one DC at a
// time, recorded in selectedInto, so one held by another DC is refused; selecting the current
// bitmap again is allowed. All checks come before the first change, so a refusal leaves the DC
// untouched.
bool SelectBitmap(DeviceContext& dc, HDC self, HBITMAP handle, std::shared_ptr<Bitmap> bitmap) {
    if (!dc.memory) return false;
    if (bitmap->selectedInto && bitmap->selectedInto != self) return false;
    if (dc.state.bitmapObject && dc.state.bitmapObject != bitmap) {
        dc.state.bitmapObject->selectedInto = 0;
    }
    // The stock 1 x 1 bitmap may sit in any number of DCs.
    if (!IsStockObject(handle)) bitmap->selectedInto = self;
    dc.state.bitmap = handle;
    dc.state.bitmapObject = bitmap;
    dc.surface = bitmap->surface;
    dc.InvalidateClip();
    return true;
}

}  // namespace

HDC CreateCompatibleDC(HDC) {
    auto dc = NewMemoryDC();
    // The DC is registered first because SelectBitmap needs its handle as the owner mark. Until a
    // caller selects another bitmap, the DC is 1 x 1 and monochrome.
    HDC handle = AddDC(dc);
    if (!handle) return 0;
    HBITMAP stock = StockBitmapHandle();
    SelectBitmap(*dc, handle, stock, FindObject<Bitmap>(stock));
    return handle;
}

HDC CreateDCA(const char* driver, const char*, const char*, const void*) {
    if (!driver) return 0;
    std::string_view name(driver);
    // The length test rejects longer names such as DISPLAY2, which the seven-character comparison
    // alone would accept. Letter case doesn't matter.
    if (name.size() != 7 || strncasecmp(driver, "DISPLAY", 7) != 0) return 0;
    return CreateSurfaceDC(ScreenSurface());
}

BOOL DeleteDC(HDC handle) {
    if (!LookupDC(handle)) return FALSE;
    // Must come before RemoveObject, as the lookup inside fails once the handle is gone.
    DeselectFromDC(handle);
    return RemoveObject(handle) ? TRUE : FALSE;
}

int SaveDC(HDC handle) {
    DeviceContext* dc = LookupDC(handle);
    if (!dc) return 0;
    dc->saved.push_back(dc->state);
    // Copying the state copies only the pointer to the clip, so the saved level is given a Region
    // of its own.
    if (dc->state.clip) dc->saved.back().clip = std::make_shared<Region>(*dc->state.clip);
    return static_cast<int>(dc->saved.size());
}

// A positive number names the level SaveDC returned, a negative one counts back from the newest.
// With three saved levels, -1 gives 3 + 1 - 1 = 3 and -3 gives level 1. Zero and levels outside
// the stack fail without changing anything.
BOOL RestoreDC(HDC handle, int saved) {
    DeviceContext* dc = LookupDC(handle);
    if (!dc) return FALSE;
    int depth = static_cast<int>(dc->saved.size());
    int level = saved < 0 ? depth + 1 + saved : saved;
    if (level < 1 || level > depth) return FALSE;
    DCState state = dc->saved[static_cast<size_t>(level - 1)];
    // Drops the restored level and all newer ones: restoring level 2 of 3 leaves one. The state
    // was copied out above because its entry is destroyed here.
    dc->saved.resize(static_cast<size_t>(level - 1));
    if (dc->state.bitmapObject && dc->state.bitmapObject != state.bitmapObject) {
        dc->state.bitmapObject->selectedInto = 0;
    }
    dc->state = state;
    if (dc->memory && state.bitmapObject) {
        if (!IsStockObject(state.bitmap)) state.bitmapObject->selectedInto = handle;
        // The surface isn't part of DCState, so a memory DC must take it again from the restored
        // bitmap.
        dc->surface = state.bitmapObject->surface;
    }
    dc->InvalidateClip();
    return TRUE;
}

// Returns the handle replaced, or 0 on failure. The static casts rely on Type() naming the
// object's real class; kinds not listed, icons among them, are refused.
HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
    DeviceContext* dc = LookupDC(handle);
    auto base = FindObjectBase(object);
    if (!dc || !base) return 0;
    DCState& s = dc->state;
    switch (base->Type()) {
        case OBJ_PEN: {
            HGDIOBJ old = s.pen;
            s.pen = object;
            s.penObject = std::static_pointer_cast<Pen>(base);
            return old;
        }
        case OBJ_BRUSH: {
            HGDIOBJ old = s.brush;
            s.brush = object;
            s.brushObject = std::static_pointer_cast<Brush>(base);
            return old;
        }
        case OBJ_FONT: {
            HGDIOBJ old = s.font;
            s.font = object;
            s.fontObject = base;
            return old;
        }
        case OBJ_BITMAP: {
            // Read before SelectBitmap, which overwrites the field.
            HGDIOBJ old = s.bitmap;
            if (!SelectBitmap(*dc, handle, object, std::static_pointer_cast<Bitmap>(base)))
                return 0;
            return old;
        }
        case OBJ_REGION: {
            // The region is copied into the clip rather than held, so there is no old handle to
            // return and the caller gets the complexity of the visible area instead.
            SelectClipRgn(handle, object);
            return static_cast<HGDIOBJ>(VisibleComplexity(*dc));
        }
        default:
            return 0;
    }
}

HGDIOBJ GetCurrentObject(HDC handle, UINT type) {
    DeviceContext* dc = LookupDC(handle);
    if (!dc) return 0;
    switch (type) {
        case OBJ_PEN:
            return dc->state.pen;
        case OBJ_BRUSH:
            return dc->state.brush;
        case OBJ_FONT:
            return dc->state.font;
        case OBJ_BITMAP:
            return dc->state.bitmap;
        case OBJ_PAL:
            return dc->state.palette;
        default:
            return 0;
    }
}

// Defines a setter that returns the old value and a getter; both return `failed` when the handle
// is no DC. The setter checks no values, so the public functions below do that before calling it.
#define DC_ATTRIBUTE(Setter, Getter, Type, field, failed) \
    Type Setter(HDC handle, Type value) {                 \
        DeviceContext* dc = LookupDC(handle);             \
        if (!dc) return failed;                           \
        Type old = dc->state.field;                       \
        dc->state.field = value;                          \
        return old;                                       \
    }                                                     \
    Type Getter(HDC handle) {                             \
        DeviceContext* dc = LookupDC(handle);             \
        return dc ? dc->state.field : failed;             \
    }

DC_ATTRIBUTE(SetTextColorRaw, GetTextColor, COLORREF, textColour, CLR_INVALID)
DC_ATTRIBUTE(SetBkColorRaw, GetBkColor, COLORREF, backColour, CLR_INVALID)
DC_ATTRIBUTE(SetBkModeRaw, GetBkMode, int, backMode, 0)
DC_ATTRIBUTE(SetROP2Raw, GetROP2, int, rop2, 0)
DC_ATTRIBUTE(SetStretchBltModeRaw, GetStretchBltMode, int, stretchMode, 0)
#undef DC_ATTRIBUTE

COLORREF SetTextColor(HDC dc, COLORREF colour) {
    // Keeps only the 24 colour bits, so a stored colour can never equal CLR_INVALID, the failure
    // result.
    return SetTextColorRaw(dc, colour & 0xFFFFFF);
}
COLORREF SetBkColor(HDC dc, COLORREF colour) {
    return SetBkColorRaw(dc, colour & 0xFFFFFF);
}

int SetPolyFillMode(HDC handle, int mode) {
    DeviceContext* dc = LookupDC(handle);
    // Zero is neither ALTERNATE nor WINDING, so callers can tell failure from an old mode.
    if (!dc || (mode != ALTERNATE && mode != WINDING)) return 0;
    int old = dc->state.polyFillMode;
    dc->state.polyFillMode = mode;
    return old;
}

int GetPolyFillMode(HDC handle) {
    DeviceContext* dc = LookupDC(handle);
    return dc ? dc->state.polyFillMode : 0;
}

int SetBkMode(HDC dc, int mode) {
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return SetBkModeRaw(dc, mode);
}

int SetROP2(HDC dc, int rop2) {
    // The R2_ codes are consecutive, so a range check covers them; an invalid code leaves the
    // current mode in place.
    if (rop2 < R2_BLACK || rop2 > R2_WHITE) return 0;
    return SetROP2Raw(dc, rop2);
}

int SetStretchBltMode(HDC dc, int mode) {
    if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
    return SetStretchBltModeRaw(dc, mode);
}

BOOL SetBrushOrgEx(HDC handle, int x, int y, POINT* previous) {
    DeviceContext* dc = LookupDC(handle);
    if (!dc) return FALSE;
    if (previous) *previous = dc->state.brushOrigin;
    // Kept in device coordinates, so moving the viewport origin doesn't shift it.
    dc->state.brushOrigin = POINT{x, y};
    return TRUE;
}

BOOL GetBrushOrgEx(HDC handle, POINT* origin) {
    DeviceContext* dc = LookupDC(handle);
    if (!dc || !origin) return FALSE;
    *origin = dc->state.brushOrigin;
    return TRUE;
}

BOOL MoveToEx(HDC handle, int x, int y, POINT* previous) {
    DeviceContext* dc = LookupDC(handle);
    if (!dc) return FALSE;
    if (previous) *previous = dc->state.position;
    // Stored in logical coordinates as given; a later viewport change therefore moves the device
    // point it refers to.
    dc->state.position = POINT{x, y};
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC handle, POINT* position) {
    DeviceContext* dc = LookupDC(handle);
    if (!dc || !position) return FALSE;
    *position = dc->state.position;
    return TRUE;
}

BOOL SetViewportOrgEx(HDC handle, int x, int y, POINT* previous) {
    DeviceContext* dc = LookupDC(handle);
    if (!dc) return FALSE;
    if (previous) *previous = dc->state.viewportOrigin;
    // No InvalidateClip is needed: the clips are held in device coordinates, so the visible region
    // doesn't depend on the viewport origin.
    dc->state.viewportOrigin = POINT{x, y};
    return TRUE;
}

BOOL GetViewportOrgEx(HDC handle, POINT* origin) {
    DeviceContext* dc = LookupDC(handle);
    if (!dc || !origin) return FALSE;
    *origin = dc->state.viewportOrigin;
    return TRUE;
}

BOOL OffsetViewportOrgEx(HDC handle, int dx, int dy, POINT* previous) {
    DeviceContext* dc = LookupDC(handle);
    if (!dc) return FALSE;
    if (previous) *previous = dc->state.viewportOrigin;
    dc->state.viewportOrigin.x += dx;
    dc->state.viewportOrigin.y += dy;
    return TRUE;
}

// Combines the application clip with a region already in device coordinates, so the viewport
// origin is not applied to it. The result describes the whole visible area, including surface
// bounds and system clip, not just the new application clip.
int ExtSelectClipRgn(HDC handle, HRGN region, int mode) {
    DeviceContext* dc = LookupDC(handle);
    if (!dc || mode < RGN_AND || mode > RGN_COPY) return ERROR;
    auto source = FindObject<Region>(region);
    if (!source) {
        // Without a region only RGN_COPY has a meaning, namely removing the application clip.
        if (mode != RGN_COPY) return ERROR;
        dc->state.clip.reset();
        dc->InvalidateClip();
        return VisibleComplexity(*dc);
    }
    // An unclipped DC counts as clipped to its whole surface, which gives RGN_DIFF and the other
    // modes something finite to work on.
    auto current = dc->state.clip ? dc->state.clip : std::make_shared<Region>(DeviceBounds(*dc));
    auto next = std::make_shared<Region>();
    switch (mode) {
        case RGN_COPY:
            *next = *source;
            break;
        case RGN_AND:
            pixman_region32_intersect(next->Get(), current->Get(), source->Get());
            break;
        case RGN_OR:
            pixman_region32_union(next->Get(), current->Get(), source->Get());
            break;
        case RGN_DIFF:
            pixman_region32_subtract(next->Get(), current->Get(), source->Get());
            break;
        // Built from the two one-sided differences: the pixels in only the old clip joined with
        // those in only the source.
        case RGN_XOR: {
            Region a, b;
            pixman_region32_subtract(a.Get(), current->Get(), source->Get());
            pixman_region32_subtract(b.Get(), source->Get(), current->Get());
            pixman_region32_union(next->Get(), a.Get(), b.Get());
            break;
        }
    }
    dc->state.clip = next;
    dc->InvalidateClip();
    return VisibleComplexity(*dc);
}

int SelectClipRgn(HDC dc, HRGN region) {
    return ExtSelectClipRgn(dc, region, RGN_COPY);
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
    DeviceContext* dc = LookupDC(handle);
    if (!dc) return ERROR;
    Region rect(ToDevice(*dc, left, top, right, bottom));
    auto next = std::make_shared<Region>(rect);
    // With no clip yet, the rectangle alone will do, since VisibleRegion cuts it to the surface
    // anyway.
    if (dc->state.clip) next->Intersect(*dc->state.clip);
    dc->state.clip = next;
    dc->InvalidateClip();
    return VisibleComplexity(*dc);
}

int ExcludeClipRect(HDC handle, int left, int top, int right, int bottom) {
    DeviceContext* dc = LookupDC(handle);
    if (!dc) return ERROR;
    // Subtracting needs a starting area, so an unclipped DC begins with its full bounds. On a 100
    // x 100 surface with both origins at zero, excluding (0, 0, 100, 50) leaves the lower half.
    auto next =
        std::make_shared<Region>(dc->state.clip ? *dc->state.clip : Region(DeviceBounds(*dc)));
    next->Subtract(Region(ToDevice(*dc, left, top, right, bottom)));
    dc->state.clip = next;
    dc->InvalidateClip();
    return VisibleComplexity(*dc);
}

int GetClipBox(HDC handle, RECT* box) {
    DeviceContext* dc = LookupDC(handle);
    if (!dc || !box) return ERROR;
    const Region& visible = dc->VisibleRegion();
    if (visible.Empty()) {
        *box = RECT{};
        return NULLREGION;
    }
    RECT r = visible.Box();
    // The visible region is in surface coordinates, so both origins are taken off to reach logical
    // ones. With device origin (100, 50) and viewport origin (10, 10), surface point (110, 60)
    // comes back as (0, 0).
    int dx = dc->deviceOrigin.x + dc->state.viewportOrigin.x;
    int dy = dc->deviceOrigin.y + dc->state.viewportOrigin.y;
    *box = RECT{r.left - dx, r.top - dy, r.right - dx, r.bottom - dy};
    return visible.Complexity();
}

// Reports only the application clip, never the system clip. Returns -1 for a bad handle, 0 when
// there is no clip, with the target left unchanged, and 1 after copying the clip into the caller's
// region.
int GetClipRgn(HDC handle, HRGN region) {
    DeviceContext* dc = LookupDC(handle);
    auto target = FindObject<Region>(region);
    if (!dc || !target) return -1;
    if (!dc->state.clip) return 0;
    *target = *dc->state.clip;
    return 1;
}

int GetDeviceCaps(HDC handle, int index) {
    DeviceContext* dc = LookupDC(handle);
    if (!dc) return 0;
    // Sizes and resolution come from the screen even for a memory DC; only BITSPIXEL looks at the
    // DC itself.
    SIZE screen = ScreenSize();
    int dpi = LogPixels();
    switch (index) {
        case DRIVERVERSION:
            return 0x4000;
        case TECHNOLOGY:
            return 1;  // raster display
        case HORZSIZE:
            // Pixels to millimetres at 25.4 mm per inch, kept in integers: 1920 pixels at 96 dpi
            // give 487680 / 960 = 508.
            return screen.cx * 254 / (dpi * 10);
        case VERTSIZE:
            return screen.cy * 254 / (dpi * 10);
        case HORZRES:
        case DESKTOPHORZRES:
            return screen.cx;
        case VERTRES:
        case DESKTOPVERTRES:
            return screen.cy;
        case BITSPIXEL:
            return dc->Monochrome() ? 1 : 32;
        case PLANES:
            return 1;
        case NUMBRUSHES:
        case NUMPENS:
        case NUMCOLORS:
            return -1;
        case NUMFONTS:
            return 0;
        case RASTERCAPS:
            return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT |
                   RC_STRETCHDIB;
        case LOGPIXELSX:
        case LOGPIXELSY:
            return dpi;
        case SIZEPALETTE:
        case NUMRESERVED:
            return 0;
        case COLORRES:
            return 24;
        default:
            return 0;
    }
}

BOOL GdiFlush() {
    return TRUE;
}
