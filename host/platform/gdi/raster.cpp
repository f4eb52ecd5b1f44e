// The raster engine: every ternary raster operation through one truth-table path, with plain
// fills and copies handed to pixman; patterns, colour conversion, stretching and the blits.
#include <algorithm>
#include <cstring>

#include "host/platform/gdi/internal.h"

namespace gdi {
namespace {

// The built-in % truncates toward zero, so a negative left operand leaves a negative remainder;
// adding m brings it into 0..m-1. With m = 8, -3 gives -3 and then 5, which keeps a tile
// continuous to the left of and above its origin. m must be positive.
int Mod(int a, int m) {
    int r = a % m;
    return r < 0 ? r + m : r;
}

// Result of the truth table for every bit of the three operands.
inline uint32_t Rop3(uint8_t t, uint32_t p, uint32_t s, uint32_t d) {
    uint32_t r = 0;
    if (t & 0x01) r |= ~p & ~s & ~d;
    if (t & 0x02) r |= ~p & ~s & d;
    if (t & 0x04) r |= ~p & s & ~d;
    if (t & 0x08) r |= ~p & s & d;
    if (t & 0x10) r |= p & ~s & ~d;
    if (t & 0x20) r |= p & ~s & d;
    if (t & 0x40) r |= p & s & ~d;
    if (t & 0x80) r |= p & s & d;
    return r & 0xFFFFFF;
}

// x and y are positions within the 8x8 tile, 0..7 each, with y counted downwards, so x == y falls
// to the right and x + y == 7 rises. An unknown hatch has no lines, and the whole tile becomes
// background.
bool HatchBit(int hatch, int x, int y) {
    switch (hatch) {
        case HS_HORIZONTAL:
            return y == 0;
        case HS_VERTICAL:
            return x == 0;
        case HS_FDIAGONAL:
            return x == y;
        case HS_BDIAGONAL:
            return x + y == 7;
        case HS_CROSS:
            return x == 0 || y == 0;
        case HS_DIAGCROSS:
            return x == y || x + y == 7;
        default:
            return false;
    }
}

// Disjoint inputs give a box with its edges crossed rather than an error, so callers test the
// result with EmptyBox.
pixman_box32_t Intersect(const pixman_box32_t& a, const RECT& r) {
    return pixman_box32_t{std::max(a.x1, r.left), std::max(a.y1, r.top), std::min(a.x2, r.right),
                          std::min(a.y2, r.bottom)};
}

bool EmptyBox(const pixman_box32_t& b) {
    return b.x1 >= b.x2 || b.y1 >= b.y2;
}

// Calls visit(box) for every box of visible region x rect (x shape).
template <class Visit>
void ForEachBox(DeviceContext& dc, const RECT& rect, const Region* shape, Visit&& visit) {
    const Region& visible = dc.VisibleRegion();
    // With one visible rectangle and no shape, a plain intersection gives the answer without
    // building a region. An empty visible region has no rectangles, takes the general path below
    // and visits nothing.
    if (!shape && pixman_region32_n_rects(visible.Get()) == 1) {
        pixman_box32_t box = Intersect(*pixman_region32_extents(visible.Get()), rect);
        if (!EmptyBox(box)) visit(box);
        return;
    }
    Region area(rect);
    area.Intersect(visible);
    if (shape) area.Intersect(*shape);
    int n = 0;
    // The box array belongs to area, so it is valid only until this function returns; visit must
    // not keep pointers to it.
    const pixman_box32_t* boxes = pixman_region32_rectangles(area.Get(), &n);
    for (int i = 0; i < n; ++i) visit(boxes[i]);
}

void FillBox(Surface& s, const pixman_box32_t& b, uint32_t pixel) {
    int h = b.y2 - b.y1;
    // pixman counts rows in memory order, while boxes count from the top of the picture. In a
    // bottom-up surface of height 10, picture rows 2..4 (y1 = 2, y2 = 5) start at memory row 10 -
    // 5 = 5.
    int y = s.BottomUp() ? s.Height() - b.y2 : b.y1;
    // pixman_fill returns false when it has no implementation for the request, and then the rows
    // are filled one at a time through Row, which takes picture rows.
    if (!pixman_fill(s.Memory(), s.Stride(), 32, b.x1, y, b.x2 - b.x1, h, pixel)) {
        for (int row = b.y1; row < b.y2; ++row)
            std::fill(s.Row(row) + b.x1, s.Row(row) + b.x2, pixel);
    }
}

// Works a row at a time: pattern and source are fetched into buffers as wide as the box, then
// combined with the destination pixel by pixel. Operands the table doesn't use are never fetched
// and count as 0, so pattern and source may be null in that case.
void GenericBox(Surface& dst, const pixman_box32_t& b, uint8_t table, const Pattern* pattern,
                RowSource* source, int64_t transparentKey) {
    bool usesP = RopUsesPattern(table), usesS = RopUsesSource(table);
    int n = b.x2 - b.x1;
    std::vector<uint32_t> pat(usesP ? static_cast<size_t>(n) : 0);
    std::vector<uint8_t> holes(usesP && pattern->HasHoles() ? static_cast<size_t>(n) : 0);
    std::vector<uint32_t> src(usesS ? static_cast<size_t>(n) : 0);
    uint32_t solid = usesP && pattern->Solid() ? pattern->SolidPixel() : 0;
    for (int y = b.y1; y < b.y2; ++y) {
        uint32_t* d = dst.Row(y) + b.x1;
        if (usesP && !pattern->Solid()) pattern->Fetch(b.x1, y, n, pat.data(), holes.data());
        if (usesS) source->Fetch(b.x1, y, n, src.data());
        for (int i = 0; i < n; ++i) {
            // A hole is a background pixel of a hatch drawn in transparent mode. The destination
            // is left as it is there, whatever the operation.
            if (!holes.empty() && holes[static_cast<size_t>(i)]) continue;
            uint32_t s = usesS ? src[static_cast<size_t>(i)] : 0;
            // The key is compared after the source has applied its colour conversion, so it must
            // be given in converted form. A negative key turns the test off; real pixels are never
            // negative once widened to 64 bits.
            if (transparentKey >= 0 && s == static_cast<uint32_t>(transparentKey)) continue;
            uint32_t p = !usesP ? 0 : pattern->Solid() ? solid : pat[static_cast<size_t>(i)];
            d[i] = Rop3(table, p, s, d[i]);
        }
    }
}

// Chooses the cheapest way to perform the operation, then runs it over the visible boxes. rect is
// in surface coordinates. An empty rectangle, a missing surface or a missing operand draws nothing
// and reports nothing.
void RasterWithKey(DeviceContext& dc, const RECT& rect, uint8_t table, const Pattern* pattern,
                   RowSource* source, const Region* shape, int64_t transparentKey) {
    if (!dc.surface || rect.left >= rect.right || rect.top >= rect.bottom) return;
    // 0xAA is the table whose result is the destination itself, so there is nothing to write.
    if (table == 0xAA) return;
    bool usesP = RopUsesPattern(table), usesS = RopUsesSource(table);
    if (usesP && (!pattern || pattern->Empty())) return;
    if (usesS && !source) return;
    Surface& dst = *dc.surface;
    // Four tables give one constant pixel: 0x00 black, 0xFF white, 0xF0 the pattern and 0x0F its
    // inverse. The last two qualify only for a solid pattern. pattern can be dereferenced here
    // because the check above has already returned for a null one.
    bool plainFill =
        !usesS && transparentKey < 0 &&
        (table == 0x00 || table == 0xFF || ((table == 0xF0 || table == 0x0F) && pattern->Solid()));
    uint32_t fill = 0;
    if (table == 0xFF) fill = 0xFFFFFF;
    if (table == 0xF0 && plainFill) fill = pattern->SolidPixel();
    // The inverse is cut back to 24 bits: a solid 0x00FF00 fills with 0xFF00FF.
    if (table == 0x0F && plainFill) fill = ~pattern->SolidPixel() & 0xFFFFFF;
    bool plainCopy = usesS && table == 0xCC && transparentKey < 0;
    ForEachBox(dc, rect, shape, [&](const pixman_box32_t& b) {
        if (plainFill) {
            FillBox(dst, b, fill);
        } else if (plainCopy) {
            // This return leaves only the lambda, so the walk goes on to the next box. When
            // BlitBox declines, the rows below do the copy instead.
            if (source->BlitBox(dst, b)) return;
            size_t bytes = sizeof(uint32_t) * static_cast<size_t>(b.x2 - b.x1);
            for (int y = b.y1; y < b.y2; ++y) {
                // The row above can be reused only if this loop has already written it, hence y >
                // b.y1. The first row of a box is always fetched, since the row over it may belong
                // to another box or be untouched.
                if (y > b.y1 && source->RepeatsRowAbove(y)) {
                    std::memcpy(dst.Row(y) + b.x1, dst.Row(y - 1) + b.x1, bytes);
                } else {
                    source->Fetch(b.x1, y, b.x2 - b.x1, dst.Row(y) + b.x1);
                }
            }
        } else {
            GenericBox(dst, b, table, pattern, source, transparentKey);
        }
    });
}

}  // namespace

// Widens a two-operand pen mode to a ternary table by ignoring the source bit. The modes run from
// 1 to 16, and mode - 1 is a four-row table indexed by p*2 + d. R2_XORPEN is 7, so t4 = 0110b:
// rows 1 and 3 (p=0, d=1) and rows 4 and 6 (p=1, d=0) are set, giving 0x5A. Values out of range
// are clamped to the nearest mode.
uint8_t TableFromRop2(int rop2) {
    int t4 = std::clamp(rop2, R2_BLACK, R2_WHITE) - 1;
    uint8_t table = 0;
    for (int i = 0; i < 8; ++i) {
        int p = (i >> 2) & 1, d = i & 1;
        if ((t4 >> (p * 2 + d)) & 1) table |= static_cast<uint8_t>(1 << i);
    }
    return table;
}

// Turns a brush into a solid pixel or a tile in the destination's pixels. DC colours and origins
// are read here, once, so later changes to the DC state don't reach an existing Pattern.
Pattern::Pattern(const DeviceContext& dc, const Brush& brush) {
    // The tile is anchored in surface coordinates, so neighbouring fills through the same DC line
    // up whatever rectangles they cover.
    m_originX = dc.state.brushOrigin.x + dc.deviceOrigin.x;
    m_originY = dc.state.brushOrigin.y + dc.deviceOrigin.y;
    switch (brush.style) {
        case BS_SOLID:
            m_solid = DevicePixel(dc, brush.colour);
            return;
        case BS_HATCHED: {
            uint32_t fore = DevicePixel(dc, brush.colour),
                     back = DevicePixel(dc, dc.state.backColour);
            bool transparent = dc.state.backMode == TRANSPARENT;
            m_image = std::make_shared<Surface>(8, 8);
            // Holes are kept beside the image because every 24-bit value is a valid colour and
            // none could mark an undrawn pixel.
            if (transparent) m_holes.assign(64, 0);
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 8; ++x) {
                    bool on = HatchBit(brush.hatch, x, y);
                    m_image->Row(y)[x] = on ? fore : back;
                    if (transparent) m_holes[static_cast<size_t>(y * 8 + x)] = on ? 0 : 1;
                }
            }
            return;
        }
        case BS_PATTERN:
        case BS_DIBPATTERNPT: {
            if (!brush.pattern || brush.pattern->Width() == 0 || brush.pattern->Height() == 0)
                break;
            // A colour pattern on a colour destination needs no translation, so the brush's own
            // surface is shared. Both other cases overwrite pixels and must therefore work on a
            // copy.
            if (!brush.monochromePattern && !dc.Monochrome()) {
                m_image = brush.pattern;
                return;
            }
            m_image = CopySurface(*brush.pattern);
            uint32_t black = DevicePixel(dc, dc.state.textColour);
            uint32_t white = DevicePixel(dc, dc.state.backColour);
            for (int y = 0; y < m_image->Height(); ++y) {
                for (int x = 0; x < m_image->Width(); ++x) {
                    uint32_t& p = m_image->Row(y)[x];
                    // In a monochrome pattern, zero bits take the text colour and set bits the
                    // background colour. A colour pattern on a monochrome destination is instead
                    // reduced pixel by pixel through DevicePixel.
                    p = brush.monochromePattern ? ((p & 0xFFFFFF) ? white : black)
                                                : DevicePixel(dc, ColorRefFromPixel(p));
                }
            }
            return;
        }
        default:
            break;
    }
    // Reached for brushes that paint nothing, such as unhandled styles or a pattern without
    // pixels. RasterWithKey then skips any table that uses the pattern, while the others still
    // run.
    m_empty = true;
}

// Only for patterns with an image: the solid and empty kinds have none to read. holes is written
// only when the pattern has holes, which is also the only case where GenericBox gives that buffer
// a size.
void Pattern::Fetch(int x, int y, int n, uint32_t* out, uint8_t* holes) const {
    int w = m_image->Width(), h = m_image->Height();
    int py = Mod(y - m_originY, h);
    int px = Mod(x - m_originX, w);
    const uint32_t* row = m_image->Row(py);
    const uint8_t* holeRow =
        m_holes.empty() ? nullptr : m_holes.data() + static_cast<size_t>(py * w);
    for (int i = 0; i < n; ++i) {
        out[i] = row[px];
        if (holeRow) holes[i] = holeRow[px];
        // Wrapping by comparison avoids a division per pixel. With w = 8 and px = 6, the columns
        // read are 6, 7, 0, 1 and so on.
        if (++px == w) px = 0;
    }
}

// The two directions take their colours from different DCs: mono to colour uses the destination's
// text and background colours, colour to mono the source's background colour. When both sides are
// alike, the default-constructed conversion is returned.
ColourConversion ConversionBetween(const DeviceContext& source, const DeviceContext& dest) {
    ColourConversion c;
    if (source.Monochrome() && !dest.Monochrome()) {
        c.kind = ColourConversion::Kind::MonoToColour;
        c.black = DevicePixel(dest, dest.state.textColour);
        c.white = DevicePixel(dest, dest.state.backColour);
    } else if (!source.Monochrome() && dest.Monochrome()) {
        c.kind = ColourConversion::Kind::ColourToMono;
        c.sourceBack = PixelFromColorRef(source.state.backColour);
    }
    return c;
}

// Maps each destination pixel in [from, to) to a block of source pixels, given as its first pixel
// and a count. Shrinking 10 to 4, pixel 1 covers 10/4 = 2 up to 20/4 = 5: first 2, count 3. The
// arithmetic uses the full extents and not the clipped range, so a partly visible stretch samples
// the same pixels as a fully visible one.
AxisMap MapAxis(int destExtent, int sourceExtent, bool mirror, int from, int to) {
    AxisMap map;
    from = std::max(from, 0);
    to = std::min(to, destExtent);
    if (to <= from) return map;
    map.first.resize(static_cast<size_t>(to - from));
    map.count.resize(static_cast<size_t>(to - from));
    for (int d = from; d < to; ++d) {
        // Mirroring reverses the destination index before scaling; the pixels inside a block still
        // run forwards.
        int64_t dd = mirror ? destExtent - 1 - d : d;
        int64_t first = dd * sourceExtent / destExtent;
        int64_t end = (dd + 1) * sourceExtent / destExtent;
        map.first[static_cast<size_t>(d - from)] = static_cast<int>(first);
        // When enlarging, several destination pixels share one source pixel and end may equal
        // first. From 4 to 10, pixel 1 gives 0 and 0, and the minimum of 1 keeps it reading source
        // pixel 0.
        map.count[static_cast<size_t>(d - from)] =
            static_cast<int>(std::max<int64_t>(1, end - first));
    }
    return map;
}

namespace {

// The destination range [lo, hi) whose first source pixel lies in [0, limit), with the
// blocks clipped to the source.
std::pair<int, int> ValidRange(AxisMap& map, int offset, int limit) {
    int lo = -1, hi = -1;
    for (size_t d = 0; d < map.first.size(); ++d) {
        int first = map.first[d] + offset;
        if (first < 0 || first >= limit) continue;
        map.count[d] = std::min(map.count[d], limit - first);
        if (lo < 0) lo = static_cast<int>(d);
        hi = static_cast<int>(d) + 1;
    }
    return lo < 0 ? std::pair{0, 0} : std::pair{lo, hi};
}

}  // namespace

StretchSource::StretchSource(std::shared_ptr<const Surface> source, const RECT& dest,
                             const RECT& window, int sx, int sy, int sw, int sh, bool mirrorX,
                             bool mirrorY, int stretchMode, ColourConversion conversion)
    : m_source(std::move(source)),
      m_window(window),
      m_x(MapAxis(dest.right - dest.left, sw, mirrorX, window.left - dest.left,
                  window.right - dest.left)),
      m_y(MapAxis(dest.bottom - dest.top, sh, mirrorY, window.top - dest.top,
                  window.bottom - dest.top)),
      m_sx(sx),
      m_sy(sy),
      m_mode(stretchMode),
      m_conversion(conversion) {
    // ValidRange also trims the block counts in place, so it must run before m_single is worked
    // out from them.
    auto [x0, x1] = ValidRange(m_x, sx, m_source->Width());
    auto [y0, y1] = ValidRange(m_y, sy, m_source->Height());
    // The part of the window that has source pixels behind it. Callers must raster within this
    // rectangle, because Fetch doesn't check its source rows and columns again.
    m_valid = RECT{window.left + x0, window.top + y0, window.left + x1, window.top + y1};
    m_straight = !mirrorX && !mirrorY && sw == dest.right - dest.left &&
                 sh == dest.bottom - dest.top && conversion.kind == ColourConversion::Kind::None;
    // True when one source pixel decides each destination pixel, either because the mode takes
    // just the first of a block or because every block is a single pixel. Otherwise Fetch has to
    // combine blocks.
    m_single = m_mode == COLORONCOLOR || m_mode == HALFTONE ||
               (std::all_of(m_x.count.begin(), m_x.count.end(), [](int c) { return c == 1; }) &&
                std::all_of(m_y.count.begin(), m_y.count.end(), [](int c) { return c == 1; }));
}

// Hands an unscaled, unmirrored and unconverted copy to pixman. Both surfaces must have the same
// row order, since one pixman_blt call can't flip rows. Returning false means nothing was copied
// and the caller must fetch the rows.
bool StretchSource::BlitBox(Surface& dst, const pixman_box32_t& b) {
    if (!m_straight || m_source->BottomUp() != dst.BottomUp()) return false;
    int w = b.x2 - b.x1, h = b.y2 - b.y1;
    int sx = m_sx + m_x.first[static_cast<size_t>(b.x1 - m_window.left)];
    int sy = m_sy + m_y.first[static_cast<size_t>(b.y1 - m_window.top)];
    int dy = b.y1;
    if (dst.BottomUp()) {
        // Converts picture rows to memory rows, as in FillBox: in a bottom-up source of height 10,
        // three rows starting at 2 begin at memory row 10 - 2 - 3 = 5.
        sy = m_source->Height() - sy - h;
        dy = dst.Height() - dy - h;
    }
    auto* src =
        const_cast<uint32_t*>(m_source->Row(m_source->BottomUp() ? m_source->Height() - 1 : 0));
    return pixman_blt(src, dst.Memory(), m_source->Stride(), dst.Stride(), 32, 32, sx, sy, b.x1, dy,
                      w, h);
}

bool StretchSource::RepeatsRowAbove(int y) const {
    size_t dy = static_cast<size_t>(y - m_window.top);
    // The first window row has no predecessor in the map, and reading dy - 1 there would wrap the
    // unsigned index.
    if (dy == 0 || m_y.first[dy] != m_y.first[dy - 1]) return false;
    // An equal first row isn't enough when blocks are combined, because the two rows could cover
    // different numbers of source rows.
    return m_single || (m_y.count[dy] == 1 && m_y.count[dy - 1] == 1);
}

// x and y are surface coordinates of the destination; subtracting the window's corner turns them
// into indexes into the axis maps.
void StretchSource::Fetch(int x, int y, int n, uint32_t* out) {
    size_t dy = static_cast<size_t>(y - m_window.top);
    size_t dx0 = static_cast<size_t>(x - m_window.left);
    int row = m_y.first[dy] + m_sy;
    const int* first = m_x.first.data() + dx0;
    if (m_single) {
        const uint32_t* src = m_source->Row(row) + m_sx;
        // Comparing the two ends is enough: in one scale, neighbouring steps differ by at most 1,
        // so they can't mix 0 and 2. A total of n - 1 over n - 1 steps therefore means that every
        // step is 1. A mirrored run has a negative total and fails the test, unless n is 1.
        bool straight = n > 0 && first[n - 1] - first[0] == n - 1;
        if (straight && m_conversion.kind == ColourConversion::Kind::None) {
            std::memmove(out, src + first[0], sizeof(uint32_t) * static_cast<size_t>(n));
            return;
        }
        if (m_conversion.kind == ColourConversion::Kind::None) {
            for (int i = 0; i < n; ++i) out[i] = src[first[i]];
        } else {
            for (int i = 0; i < n; ++i) out[i] = m_conversion.Apply(src[first[i]]);
        }
        return;
    }
    const int* count = m_x.count.data() + dx0;
    int rows = m_y.count[dy];
    // BLACKONWHITE combines a block with AND, so dark pixels survive; the other modes that get
    // here use OR, so light ones do. The accumulator starts at the neutral value for each: all
    // ones for AND, zero for OR.
    bool useAnd = m_mode == BLACKONWHITE;
    for (int i = 0; i < n; ++i) {
        uint32_t acc = useAnd ? 0xFFFFFF : 0;
        for (int r = 0; r < rows; ++r) {
            const uint32_t* src = m_source->Row(row + r) + m_sx + first[i];
            for (int c = 0; c < count[i]; ++c) acc = useAnd ? (acc & src[c]) : (acc | src[c]);
        }
        // Conversion follows the combining, so a colour-to-mono test sees the merged pixel and not
        // the separate source pixels.
        out[i] = m_conversion.Apply(acc & 0xFFFFFF);
    }
}

void Raster(DeviceContext& dc, const RECT& rect, uint8_t table, const Pattern* pattern,
            RowSource* source, const Region* shape) {
    RasterWithKey(dc, rect, table, pattern, source, shape, -1);
}

// The shape is in surface coordinates. Its bounding box only limits the work; ForEachBox does the
// exact clipping. No source is supplied, so a table that needs one draws nothing.
void RasterRegion(DeviceContext& dc, const Region& shape, uint8_t table, const Pattern& pattern) {
    if (shape.Empty()) return;
    Raster(dc, shape.Box(), table, &pattern, nullptr, &shape);
}

// The pointer is borrowed from the DC state and is null when no brush is set. It must not be kept
// beyond a change of the selected brush.
const Brush* SelectedBrush(const DeviceContext& dc) {
    return dc.state.brushObject.get();
}

namespace {

RECT SurfaceRect(const DeviceContext& dc, const RECT& logical) {
    return RECT{dc.SurfaceX(logical.left), dc.SurfaceY(logical.top), dc.SurfaceX(logical.right),
                dc.SurfaceY(logical.bottom)};
}

// Widths and heights may be negative, which asks for mirroring. StretchCore reads sx and sy as
// surface pixels, so callers that start from a source DC convert them first.
struct BlitRequest {
    int x, y, width, height;                // destination, logical
    int sx, sy, sourceWidth, sourceHeight;  // source, logical in the source DC
};

// Copies the surface rectangle `r` of `s` (clamped to it) into a new surface; used when a
// blit reads the pixels it writes.
std::shared_ptr<Surface> Snapshot(const Surface& s, RECT& r) {
    RECT c{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, s.Width()),
           std::min(r.bottom, s.Height())};
    if (c.right <= c.left || c.bottom <= c.top) return nullptr;
    auto copy = std::make_shared<Surface>(c.right - c.left, c.bottom - c.top);
    for (int y = c.top; y < c.bottom; ++y) {
        std::memcpy(copy->Row(y - c.top), s.Row(y) + c.left,
                    sizeof(uint32_t) * static_cast<size_t>(c.right - c.left));
    }
    r = c;
    return copy;
}

// Edges are half-open, so rectangles that merely touch don't overlap.
bool Overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Shared core of the blits. It normalises both rectangles, protects against reading pixels already
// overwritten, limits the work to the visible window and rasters with a StretchSource. Only a zero
// extent gives FALSE; a blit that is wholly clipped away still succeeds.
BOOL StretchCore(DeviceContext& dst, const BlitRequest& q, std::shared_ptr<const Surface> src,
                 ColourConversion conversion, uint8_t table, int stretchMode,
                 int64_t transparentKey = -1) {
    if (q.width == 0 || q.height == 0 || q.sourceWidth == 0 || q.sourceHeight == 0) return FALSE;
    RECT dest = SurfaceRect(dst, NormalRect(q.x, q.y, q.x + q.width, q.y + q.height));
    RECT from = NormalRect(q.sx, q.sy, q.sx + q.sourceWidth, q.sy + q.sourceHeight);
    // Negative extents on both sides flip the image twice, which cancels out, so only differing
    // signs mirror.
    bool mirrorX = (q.width < 0) != (q.sourceWidth < 0);
    bool mirrorY = (q.height < 0) != (q.sourceHeight < 0);
    if (src.get() == dst.surface.get() && Overlap(from, dest)) {
        RECT clamped = from;
        auto copy = Snapshot(*src, clamped);
        if (!copy) return TRUE;
        // Keep the mapping of the whole source rectangle: shift it into the copy's frame and
        // let the copy's bounds clip exactly as the surface's did.
        from = RECT{from.left - clamped.left, from.top - clamped.top, from.right - clamped.left,
                    from.bottom - clamped.top};
        src = copy;
    }
    RECT visible = dst.VisibleRegion().Box();
    // The axis maps are built for this window alone, so a huge destination costs no more than its
    // visible part.
    RECT window{std::max(dest.left, visible.left), std::max(dest.top, visible.top),
                std::min(dest.right, visible.right), std::min(dest.bottom, visible.bottom)};
    if (window.right <= window.left || window.bottom <= window.top) return TRUE;
    Pattern pattern = dst.state.brushObject ? Pattern(dst, *dst.state.brushObject) : Pattern(0);
    StretchSource source(src, dest, window, from.left, from.top, from.right - from.left,
                         from.bottom - from.top, mirrorX, mirrorY, stretchMode, conversion);
    // Rastering Valid() rather than dest leaves destination pixels untouched where the source
    // rectangle reaches beyond its surface.
    RasterWithKey(dst, source.Valid(), table, &pattern, &source, nullptr, transparentKey);
    return TRUE;
}

BOOL BlitFromDC(HDC dest, const BlitRequest& q, HDC source, DWORD rop, bool stretch) {
    DeviceContext* dst = LookupDC(dest);
    if (!dst) return FALSE;
    uint8_t table = RopTable(rop);
    // An operation that ignores the source becomes a pattern blit before the source handle is
    // looked up, so that handle may be null here.
    if (!RopUsesSource(table)) return PatBlt(dest, q.x, q.y, q.width, q.height, rop);
    DeviceContext* src = LookupDC(source);
    if (!src || !src->surface) return FALSE;
    BlitRequest r = q;
    r.sx = src->SurfaceX(q.sx);
    r.sy = src->SurfaceY(q.sy);
    int mode = stretch ? dst->state.stretchMode : COLORONCOLOR;
    return StretchCore(*dst, r, src->surface, ConversionBetween(*src, *dst), table, mode);
}

}  // namespace

// The mask holds one byte per pixel, top row first, and any nonzero byte paints the colour at full
// strength. x and y are logical, but width and height count surface pixels, as they are added
// after the conversion.
void PaintMask(DeviceContext& dc, int x, int y, int width, int height, const uint8_t* mask,
               int maskStride, COLORREF colour) {
    if (!dc.surface || !mask || width <= 0 || height <= 0) return;
    int sx = dc.SurfaceX(x), sy = dc.SurfaceY(y);
    uint32_t pixel = DevicePixel(dc, colour);
    RECT area{sx, sy, sx + width, sy + height};
    Surface& s = *dc.surface;
    ForEachBox(dc, area, nullptr, [&](const pixman_box32_t& b) {
        for (int row = b.y1; row < b.y2; ++row) {
            const uint8_t* m = mask + static_cast<ptrdiff_t>(row - sy) * maskStride;
            uint32_t* d = s.Row(row);
            for (int col = b.x1; col < b.x2; ++col) {
                if (m[col - sx]) d[col] = pixel;
            }
        }
    });
}

// Caches the surface, the pixel value and the visible boxes so that many small masks can be
// painted cheaply. The surface and box pointers are borrowed, so the painter must not outlive them
// or be used after the DC's surface or visible region changes.
SpanPainter::SpanPainter(DeviceContext& dc, int originX, int originY, const RECT& bounds,
                         COLORREF colour) {
    if (!dc.surface) return;
    const Region& visible = dc.VisibleRegion();
    m_surface = dc.surface.get();
    m_pixel = DevicePixel(dc, colour);
    m_originX = int64_t{dc.SurfaceX(0)} + originX;
    m_originY = int64_t{dc.SurfaceY(0)} + originY;
    m_boxes = pixman_region32_rectangles(visible.Get(), &m_count);
    // Clipped reads m_bounds, so it must hold the visible extents before the next line narrows it
    // to the caller's bounds.
    m_bounds = *pixman_region32_extents(visible.Get());
    m_bounds = Clipped(bounds.left, bounds.top, bounds.right, bounds.bottom);
}

// Takes edges relative to the painter's origin and returns surface coordinates. Sums are made in
// 64 bits, so far-off positions can't wrap round into view. Edges come out crossed when nothing is
// visible.
pixman_box32_t SpanPainter::Clipped(int64_t left, int64_t top, int64_t right,
                                    int64_t bottom) const {
    // The results lie within m_bounds, so they fit the box's ints.
    return pixman_box32_t{static_cast<int32_t>(std::max<int64_t>(m_originX + left, m_bounds.x1)),
                          static_cast<int32_t>(std::max<int64_t>(m_originY + top, m_bounds.y1)),
                          static_cast<int32_t>(std::min<int64_t>(m_originX + right, m_bounds.x2)),
                          static_cast<int32_t>(std::min<int64_t>(m_originY + bottom, m_bounds.y2))};
}

// Spans are relative to the mask's corner and half-open in x. They must be sorted by row, because
// the clipped path stops at the first row below the box, and must lie within width x height,
// because the unclipped path writes them without checks.
void SpanPainter::Paint(int x, int y, int width, int height, std::span<const MaskSpan> spans) {
    const pixman_box32_t area = Clipped(x, y, int64_t{x} + width, int64_t{y} + height);
    if (EmptyBox(area)) return;
    // The mask meets the bounds, so its surface position fits an int.
    const int left = static_cast<int>(m_originX + x);
    const int top = static_cast<int>(m_originY + y);
    const uint32_t pixel = m_pixel;  // a local the stores below cannot alias
    for (int i = 0; i < m_count; ++i) {
        const pixman_box32_t& box = m_boxes[i];
        if (box.y1 >= area.y2) break;  // boxes come in ascending bands
        const pixman_box32_t c{std::max(box.x1, area.x1), std::max(box.y1, area.y1),
                               std::min(box.x2, area.x2), std::min(box.y2, area.y2)};
        if (EmptyBox(c)) continue;
        // If a single box contains the whole mask, the spans need no tests.
        if (c.x1 == left && c.x2 == left + width && c.y1 == top && c.y2 == top + height) {
            // Wholly visible: no clipping per span.
            uint32_t* corner = m_surface->Row(top) + left;
            // In a bottom-up surface the next picture row lies at a lower address, so the step
            // between rows is negative.
            const ptrdiff_t step = m_surface->BottomUp() ? -ptrdiff_t{m_surface->Stride()}
                                                         : ptrdiff_t{m_surface->Stride()};
            for (const MaskSpan& s : spans) {
                uint32_t* p = corner + s.row * step + s.left;
                for (int n = s.right - s.left; n > 0; --n) *p++ = pixel;
            }
            continue;
        }
        for (const MaskSpan& s : spans) {
            const int row = top + s.row;
            if (row < c.y1) continue;
            if (row >= c.y2) break;
            // With left = 100, a span 5..20 covers 105..120; a box from 110 to 115 cuts it to
            // 110..115.
            const int from = std::max(left + s.left, c.x1), to = std::min(left + s.right, c.x2);
            if (from < to) std::fill(m_surface->Row(row) + from, m_surface->Row(row) + to, pixel);
        }
    }
}

// rect is relative to the same origin as the masks, so it can be mixed with Paint calls on one
// painter.
void SpanPainter::Fill(const RECT& rect) {
    const pixman_box32_t area = Clipped(rect.left, rect.top, rect.right, rect.bottom);
    if (EmptyBox(area)) return;
    for (int i = 0; i < m_count; ++i) {
        const pixman_box32_t& box = m_boxes[i];
        if (box.y1 >= area.y2) break;
        const pixman_box32_t c{std::max(box.x1, area.x1), std::max(box.y1, area.y1),
                               std::min(box.x2, area.x2), std::min(box.y2, area.y2)};
        if (!EmptyBox(c)) FillBox(*m_surface, c, m_pixel);
    }
}

// Expects ordered edges: a reversed rectangle draws nothing here, whereas PatBlt normalises its
// own first.
void FillLogicalRect(DeviceContext& dc, const RECT& rect, COLORREF colour) {
    if (rect.left >= rect.right || rect.top >= rect.bottom) return;
    Pattern pattern(DevicePixel(dc, colour));
    Raster(dc, SurfaceRect(dc, rect), RopTable(PATCOPY), &pattern, nullptr);
}

void PatBltRect(DeviceContext& dc, const RECT& rect, DWORD rop, const Brush* brush) {
    if (rect.left >= rect.right || rect.top >= rect.bottom) return;
    uint8_t table = RopTable(rop);
    if (RopUsesSource(table)) return;
    Pattern pattern = brush ? Pattern(dc, *brush) : Pattern(0);
    // Without a brush, operations such as BLACKNESS or DSTINVERT can still run, as they ignore the
    // pattern; those that need one are dropped.
    if (!brush && RopUsesPattern(table)) return;
    Raster(dc, SurfaceRect(dc, rect), table, &pattern, nullptr);
}

void FillRectWithBrush(DeviceContext& dc, const RECT& rect, HBRUSH handle) {
    auto brush = FindObject<Brush>(handle);
    if (!brush) return;
    PatBltRect(dc, rect, PATCOPY, brush.get());
}

// There is no source DC here, so sx and sy are pixels of src itself and the caller supplies the
// colour conversion.
BOOL StretchSurface(DeviceContext& dst, int x, int y, int width, int height,
                    std::shared_ptr<const Surface> src, int sx, int sy, int sourceWidth,
                    int sourceHeight, DWORD rop, int stretchMode, ColourConversion conversion) {
    BlitRequest q{x, y, width, height, sx, sy, sourceWidth, sourceHeight};
    return StretchCore(dst, q, std::move(src), conversion, RopTable(rop), stretchMode);
}

}  // namespace gdi

using namespace gdi;

// TRUE means that the request was acceptable, not that pixels changed: an empty rectangle or a
// missing brush also returns TRUE.
BOOL PatBlt(HDC handle, int x, int y, int width, int height, DWORD rop) {
    DeviceContext* dc = LookupDC(handle);
    if (!dc || RopUsesSource(RopTable(rop))) return FALSE;
    PatBltRect(*dc, NormalRect(x, y, x + width, y + height), rop, SelectedBrush(*dc));
    return TRUE;
}

// The destination extents double as the source extents, so a negative width never mirrors: both
// signs always agree.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop) {
    return BlitFromDC(dest, BlitRequest{x, y, width, height, sx, sy, width, height}, source, rop,
                      false);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy,
                int sourceWidth, int sourceHeight, DWORD rop) {
    return BlitFromDC(dest, BlitRequest{x, y, width, height, sx, sy, sourceWidth, sourceHeight},
                      source, rop, true);
}

BOOL TransparentBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy,
                    int sourceWidth, int sourceHeight, UINT transparent) {
    DeviceContext* dst = LookupDC(dest);
    DeviceContext* src = LookupDC(source);
    if (!dst || !src || !src->surface) return FALSE;
    // Mirroring isn't supported here, so negative extents are refused. Zero extents are refused
    // later, by StretchCore.
    if (width < 0 || height < 0 || sourceWidth < 0 || sourceHeight < 0) return FALSE;
    BlitRequest q{x,           y,           width, height, src->SurfaceX(sx), src->SurfaceY(sy),
                  sourceWidth, sourceHeight};
    ColourConversion conversion = ConversionBetween(*src, *dst);
    // The key is compared with the source as the destination sees it.
    int64_t key = conversion.Apply(PixelFromColorRef(transparent & 0xFFFFFF));
    // Without a conversion, the fetched pixels are in the source's own format, so the key is
    // formed for the source DC and replaces the value above.
    if (conversion.kind == ColourConversion::Kind::None) key = DevicePixel(*src, transparent);
    // COLORONCOLOR takes each pixel from a single source pixel, so the key matches exactly;
    // merging blocks could blend key pixels with their neighbours. The non-negative key also keeps
    // RasterWithKey off its plain copy path, which has no key test.
    return StretchCore(*dst, q, src->surface, conversion, RopTable(SRCCOPY), COLORONCOLOR, key);
}
