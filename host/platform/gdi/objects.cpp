// The GDI object table, its counters, stock objects, pens, brushes and bitmaps.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "host/platform/gdi/internal.h"
#include "host/platform/kernel/handles.h"
#include "host/platform/kernel/threads.h"

namespace gdi {
namespace {

// Maps numeric handles to shared GDI objects. The Create functions build a pen, brush or bitmap
// and pass it to AddObject, which draws a new handle, counts the object by type and stores it in
// one table; lookups and DeleteObject go through the same table. An entry is a shared reference,
// so removing a handle does not destroy an object that something else still holds. Stock objects
// sit in the table too, but are marked, uncounted and not removable. The table has no lock:
// functions that reach it first refuse worker threads.
struct Entry {
    std::shared_ptr<GdiObject> object;
    bool stock = false;
};

// A function-local static is built on first use, so the table is ready even for a call made during
// static initialisation elsewhere.
std::unordered_map<uint32_t, Entry>& Table() {
    static std::unordered_map<uint32_t, Entry> table;
    return table;
}

ObjectCounts& Counts() {
    static ObjectCounts counts;
    return counts;
}

// AddObject passes +1 and RemoveObject -1, each with the object's Type(). An object must therefore
// report types of the same group throughout its life, or one counter stays too high and another
// drops too low.
void Count(DWORD type, int delta) {
    ObjectCounts& c = Counts();
    switch (type) {
        case OBJ_PEN:
        case OBJ_EXTPEN:
            c.pens += delta;
            break;
        case OBJ_BRUSH:
            c.brushes += delta;
            break;
        case OBJ_FONT:
            c.fonts += delta;
            break;
        case OBJ_BITMAP:
            c.bitmaps += delta;
            break;
        case OBJ_REGION:
            c.regions += delta;
            break;
        case OBJ_DC:
        case OBJ_MEMDC:
            c.dcs += delta;
            break;
        case kIconObjectType:
            c.icons += delta;
            break;
        default:
            c.others += delta;
            break;
    }
}

// Null until SetStockFontMaker stores a function; returned by reference so that it can be
// assigned.
StockFontMaker& FontMaker() {
    static StockFontMaker make = nullptr;
    return make;
}

// Indexed by the stock constant itself, with DC_PEN as the highest; zero marks an object not made
// yet.
std::array<HGDIOBJ, DC_PEN + 1>& StockHandles() {
    static std::array<HGDIOBJ, DC_PEN + 1> handles{};
    return handles;
}

std::shared_ptr<Brush> MakeSolid(COLORREF colour) {
    auto brush = std::make_shared<Brush>();
    // The top byte of a COLORREF is not part of the colour: 0x02FF8040 is kept as 0xFF8040.
    brush->colour = colour & 0xFFFFFF;
    return brush;
}

std::shared_ptr<Pen> MakePen(int style, int width, COLORREF colour) {
    auto pen = std::make_shared<Pen>();
    pen->log.lopnStyle = static_cast<UINT>(style);
    // A negative width becomes 0, and the width travels in x alone; y is unused.
    pen->log.lopnWidth = POINT{std::max(width, 0), 0};
    pen->log.lopnColor = colour & 0xFFFFFF;
    return pen;
}

std::shared_ptr<GdiObject> MakeStock(int index) {
    switch (index) {
        case WHITE_BRUSH:
            return MakeSolid(0xFFFFFF);
        case LTGRAY_BRUSH:
            return MakeSolid(0xC0C0C0);
        case GRAY_BRUSH:
            return MakeSolid(0x808080);
        case DKGRAY_BRUSH:
            return MakeSolid(0x404040);
        case BLACK_BRUSH:
            return MakeSolid(0x000000);
        case DC_BRUSH:
            return MakeSolid(0xFFFFFF);
        case NULL_BRUSH: {
            auto brush = std::make_shared<Brush>();
            brush->style = BS_NULL;
            return brush;
        }
        case WHITE_PEN:
            return MakePen(PS_SOLID, 0, 0xFFFFFF);
        case BLACK_PEN:
            return MakePen(PS_SOLID, 0, 0x000000);
        case DC_PEN:
            return MakePen(PS_SOLID, 0, 0x000000);
        case NULL_PEN:
            return MakePen(PS_NULL, 0, 0);
        case OEM_FIXED_FONT:
        case ANSI_FIXED_FONT:
        case ANSI_VAR_FONT:
        case SYSTEM_FONT:
        case DEVICE_DEFAULT_FONT:
        case SYSTEM_FIXED_FONT:
        case DEFAULT_GUI_FONT:
            // With no font maker installed this gives null, and GetStockObject then returns 0.
            return FontMaker() ? FontMaker()(index) : nullptr;
        default:
            return nullptr;
    }
}

bool SelectedAnywhere(const Bitmap& bitmap) {
    return bitmap.selectedInto != 0;
}

// A null out asks for the size needed. Otherwise the record is cut to the buffer: for a 16-byte
// record, size 10 copies and returns 10, while size 64 copies and returns 16.
int CopyRecord(const void* record, int recordSize, int size, void* out) {
    if (!out) return recordSize;
    int n = std::min(size, recordSize);
    if (n <= 0) return 0;
    std::memcpy(out, record, static_cast<size_t>(n));
    return n;
}

}  // namespace

bool RefusedOffUiThread() {
    return kernel::threads::RefusedOnWorkerThread(
        "a GDI function", "GDI objects belong to the user-interface thread");
}

GdiObject::~GdiObject() = default;
// The answer for object types that do not override this: no record to copy.
int GdiObject::GetObjectData(int, void*) const {
    return 0;
}

// Takes a shared reference to the object. Null and worker-thread calls are refused before a handle
// is drawn or a counter moves, so Create functions can return the result unchecked.
HGDIOBJ AddObject(std::shared_ptr<GdiObject> object) {
    if (!object || RefusedOffUiThread()) return 0;
    uint32_t handle = kernel::NewHandle();
    // Counted before the move below, which leaves object empty.
    Count(object->Type(), +1);
    Table()[handle] = Entry{std::move(object), false};
    return handle;
}

// Leaves the counters alone; since RemoveObject refuses stock entries, nothing is ever subtracted
// for them either.
HGDIOBJ AddStockObject(std::shared_ptr<GdiObject> object) {
    if (!object || RefusedOffUiThread()) return 0;
    uint32_t handle = kernel::NewHandle();
    Table()[handle] = Entry{std::move(object), true};
    return handle;
}

// The caller receives its own reference, so the object outlives a deletion of the handle while the
// caller is still using it.
std::shared_ptr<GdiObject> FindObjectBase(HGDIOBJ handle) {
    if (RefusedOffUiThread()) return nullptr;
    auto it = Table().find(handle);
    return it == Table().end() ? nullptr : it->second.object;
}

bool RemoveObject(HGDIOBJ handle) {
    if (RefusedOffUiThread()) return false;
    auto it = Table().find(handle);
    if (it == Table().end() || it->second.stock) return false;
    // The type is read before the erase, which invalidates the iterator and may destroy the
    // object.
    Count(it->second.object->Type(), -1);
    Table().erase(it);
    return true;
}

bool IsStockObject(HGDIOBJ handle) {
    if (RefusedOffUiThread()) return false;
    auto it = Table().find(handle);
    return it != Table().end() && it->second.stock;
}

// Affects fonts made from now on; a stock font already requested keeps its cached handle.
void SetStockFontMaker(StockFontMaker make) {
    FontMaker() = make;
}

// Returns a copy, which does not follow later changes.
ObjectCounts LiveObjectCounts() {
    if (RefusedOffUiThread()) return {};
    return Counts();
}

int Pen::GetObjectData(int size, void* out) const {
    return CopyRecord(&log, sizeof log, size, out);
}

int Brush::GetObjectData(int size, void* out) const {
    LOGBRUSH lb;
    // A brush made from a packed DIB reports the plain DIB pattern style. For pattern brushes
    // lbHatch is 0, so the source bitmap's handle cannot be read back.
    lb.lbStyle = style == BS_DIBPATTERNPT ? BS_DIBPATTERN : style;
    lb.lbColor = colour;
    lb.lbHatch = style == BS_HATCHED ? static_cast<uint32_t>(hatch) : 0;
    return CopyRecord(&lb, sizeof lb, size, out);
}

int Bitmap::GetObjectData(int size, void* out) const {
    BITMAP bm;
    bm.bmWidth = surface->Width();
    bm.bmHeight = surface->Height();
    // Describes the row layout CreateBitmap accepts, not the storage, which holds 32 bits per
    // pixel even for monochrome. Width 17 reports 4 bytes for monochrome and 68 otherwise.
    bm.bmWidthBytes = Monochrome() ? (surface->Width() + 15) / 16 * 2 : surface->Width() * 4;
    bm.bmPlanes = 1;
    bm.bmBitsPixel = static_cast<WORD>(bitsPerPixel);
    return CopyRecord(&bm, sizeof bm, size, out);
}

std::shared_ptr<Surface> CopySurface(const Surface& surface) {
    auto copy = std::make_shared<Surface>(surface.Width(), surface.Height());
    // Goes through Row on both sides because the two surfaces may lay out their rows differently,
    // as with a DIB section.
    for (int y = 0; y < surface.Height(); ++y) {
        std::memcpy(copy->Row(y), surface.Row(y), sizeof(uint32_t) * surface.Width());
    }
    return copy;
}

// The surface must not be null, because GetObjectData reads its size without a check.
HBITMAP AddBitmap(std::shared_ptr<Surface> surface, int bitsPerPixel) {
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->surface = std::move(surface);
    bitmap->bitsPerPixel = bitsPerPixel;
    return AddObject(bitmap);
}

// The bitmap shares the surface rather than copying it, so later drawing through the caller's
// pointer shows in the bitmap.
HBITMAP CreateBitmapFromSurface(std::shared_ptr<Surface> surface) {
    if (!surface) return 0;
    return AddBitmap(std::move(surface), 32);
}

// Hands out the bitmap's live surface; use CopySurface where later drawing must not show through.
std::shared_ptr<Surface> SurfaceOfBitmap(HBITMAP handle) {
    auto bitmap = FindObject<Bitmap>(handle);
    return bitmap ? bitmap->surface : nullptr;
}

// Size limit for any bitmap: keeps byte counts far from overflow.
constexpr int kMaxExtent = 1 << 15;

bool ValidExtent(int width, int height) {
    // Both limits matter: 32768 x 8192 is exactly 2^28 pixels and passes, while 32768 x 32768
    // passes the side test but fails on area.
    return width > 0 && height > 0 && width <= kMaxExtent && height <= kMaxExtent &&
           static_cast<int64_t>(width) * height <= (int64_t{1} << 28);
}

}  // namespace gdi

using namespace gdi;

HGDIOBJ GetStockObject(int index) {
    if (index < 0 || index > DC_PEN || RefusedOffUiThread()) return 0;
    // A reference to the slot, so the handle made below is remembered and later calls return the
    // same one.
    HGDIOBJ& handle = StockHandles()[static_cast<size_t>(index)];
    // If MakeStock returns null, the slot stays zero and the next call tries again; a font
    // requested before its maker is installed can thus still be had later.
    if (!handle) handle = AddStockObject(MakeStock(index));
    return handle;
}

HPEN CreatePen(int style, int width, COLORREF colour) {
    // Modifier bits are masked off for this test alone; the pen keeps the full style.
    int kind = style & PS_STYLE_MASK;
    if (kind > PS_INSIDEFRAME) return 0;
    return AddObject(MakePen(style, width, colour));
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
    if (!pen) return 0;
    return CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    return AddObject(MakeSolid(colour));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF colour) {
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return 0;
    auto brush = MakeSolid(colour);
    brush->style = BS_HATCHED;
    brush->hatch = hatch;
    return AddObject(brush);
}

HBRUSH CreatePatternBrush(HBITMAP handle) {
    auto bitmap = FindObject<Bitmap>(handle);
    if (!bitmap) return 0;
    auto brush = std::make_shared<Brush>();
    brush->style = BS_PATTERN;
    // The brush gets its own pixels, so drawing into the bitmap or deleting it afterwards leaves
    // the brush as it was.
    brush->pattern = CopySurface(*bitmap->surface);
    // The copied surface does not record the bitmap's depth, so the brush has to.
    brush->monochromePattern = bitmap->Monochrome();
    return AddObject(brush);
}

HBRUSH CreateDIBPatternBrushPt(const void* packedDib, UINT usage) {
    if (!packedDib) return 0;
    // Null bits tells ReadDib that the pixels follow the colour table within the same block.
    auto dib = ReadDib(static_cast<const BITMAPINFO*>(packedDib), nullptr, usage);
    if (!dib) return 0;
    auto brush = std::make_shared<Brush>();
    brush->style = BS_DIBPATTERNPT;
    brush->pattern = SurfaceFromDib(*dib);
    return AddObject(brush);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
    if (!lb) return 0;
    switch (lb->lbStyle) {
        case BS_SOLID:
            return CreateSolidBrush(lb->lbColor);
        case BS_NULL: {
            auto brush = std::make_shared<Brush>();
            brush->style = BS_NULL;
            return AddObject(brush);
        }
        case BS_HATCHED:
            // lbHatch is read by style: a hatch number here, a bitmap handle for BS_PATTERN.
            return CreateHatchBrush(static_cast<int>(lb->lbHatch), lb->lbColor);
        case BS_PATTERN:
            return CreatePatternBrush(lb->lbHatch);
        default:
            return 0;
    }
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    // Other depths are refused, since the copying below knows just these two layouts.
    if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32)) return 0;
    if (!ValidExtent(width, height)) return 0;
    auto surface = std::make_shared<Surface>(width, height);
    if (bits) {
        const auto* bytes = static_cast<const uint8_t*>(bits);
        if (bitsPerPixel == 32) {
            for (int y = 0; y < height; ++y) {
                // 32-bit rows are already 4-byte aligned, so they follow one another without
                // padding.
                std::memcpy(surface->Row(y), bytes + static_cast<size_t>(y) * width * 4,
                            static_cast<size_t>(width) * 4);
                // Clears the unused top byte so that stored pixels have the form 0x00RRGGBB.
                for (int x = 0; x < width; ++x) surface->Row(y)[x] &= 0xFFFFFF;
            }
        } else {
            size_t stride = static_cast<size_t>((width + 15) / 16 * 2);
            for (int y = 0; y < height; ++y) {
                const uint8_t* row = bytes + stride * static_cast<size_t>(y);
                for (int x = 0; x < width; ++x) {
                    // The leftmost pixel is the highest bit: x = 10 reads byte 1, bit 5.
                    bool white = (row[x >> 3] >> (7 - (x & 7))) & 1;
                    surface->Row(y)[x] = white ? 0xFFFFFF : 0;
                }
            }
        }
    }
    return AddBitmap(surface, static_cast<int>(bitsPerPixel));
}

HBITMAP CreateCompatibleBitmap(HDC handle, int width, int height) {
    DeviceContext* dc = LookupDC(handle);
    if (!dc) return 0;
    // A zero extent gives a 1 x 1 monochrome bitmap, as classically.
    bool empty = width == 0 || height == 0;
    // Both sides change together, so 0 x 50 gives 1 x 1 and not 1 x 50.
    if (empty) width = height = 1;
    if (!ValidExtent(width, height)) return 0;
    // Depth follows the DC: a monochrome DC gives 1 bit per pixel, any other 32.
    int bpp = empty || dc->Monochrome() ? 1 : 32;
    return AddBitmap(std::make_shared<Surface>(width, height), bpp);
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset) {
    // Cleared first, so that a refused request leaves the caller with a null pointer.
    if (bits) *bits = nullptr;
    // Sections backed by a file mapping are not supported; the pixels come from ordinary memory.
    if (!info || section || offset) return 0;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biBitCount != 32 || h.biPlanes != 1) return 0;
    if (h.biCompression != BI_RGB) return 0;
    int width = h.biWidth;
    // The sign of biHeight gives the row order, not the size: -480 means 480 rows stored top-down.
    int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    if (h.biHeight == INT32_MIN || !ValidExtent(width, height)) return 0;
    // One zeroed block serves both sides: the surface draws in it and *bits points to it, so
    // pixels the program writes need no copying. The surface receives the shared pointer along
    // with the raw address so that the block can live as long as it does.
    auto storage = std::make_shared<std::vector<uint32_t>>(static_cast<size_t>(width) * height, 0);
    auto surface =
        std::make_shared<Surface>(width, height, storage->data(), width, h.biHeight > 0, storage);
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->surface = surface;
    bitmap->dibSection = true;
    if (bits) *bits = storage->data();
    return AddObject(bitmap);
}

int GetObjectA(HGDIOBJ handle, int size, void* out) {
    auto object = FindObjectBase(handle);
    if (!object) return 0;
    // A size is demanded just when there is a buffer; with a null out the call asks for the
    // record's size.
    if (out && size <= 0) return 0;
    return object->GetObjectData(size, out);
}

DWORD GetObjectType(HGDIOBJ handle) {
    auto object = FindObjectBase(handle);
    // Icons share the handle table but are not GDI objects to callers, so they report 0 like an
    // unknown handle.
    if (!object || object->Type() == kIconObjectType) return 0;
    return object->Type();
}

BOOL DeleteObject(HGDIOBJ handle) {
    auto object = FindObjectBase(handle);
    if (!object) return FALSE;
    // Deleting a stock object succeeds and does nothing; without this line RemoveObject's refusal
    // would come back as FALSE.
    if (IsStockObject(handle)) return TRUE;
    DWORD type = object->Type();
    // These types have their own calls, DeleteDC and DestroyIcon. The test has to be here because
    // RemoveObject would accept them.
    if (type == OBJ_DC || type == OBJ_MEMDC || type == kIconObjectType) return FALSE;
    // A bitmap stays while a DC draws into it; pens, brushes and fonts selected somewhere go
    // at once and the DC keeps using its own reference until it selects something else.
    if (auto bitmap = std::dynamic_pointer_cast<Bitmap>(object);
        bitmap && SelectedAnywhere(*bitmap)) {
        return FALSE;
    }
    return RemoveObject(handle) ? TRUE : FALSE;
}
