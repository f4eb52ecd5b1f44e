// Pixels, lines and filled shapes, and painting regions with brushes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "host/platform/gdi/internal.h"

namespace gdi {
namespace {

// On and off lengths of the styled cosmetic pens, starting with "on".
const std::vector<int>& DashPattern(int style) {
    // Entries alternate on and off, so an even index is drawn and an odd one is a gap. The vectors
    // are static because PenStroke keeps a pointer to the one it gets.
    static const std::vector<int> none, dash{18, 6}, dot{3, 3}, dashDot{9, 6, 3, 6},
        dashDotDot{9, 3, 3, 3, 3, 3};
    switch (style) {
        case PS_DASH:
            return dash;
        case PS_DOT:
            return dot;
        case PS_DASHDOT:
            return dashDot;
        case PS_DASHDOTDOT:
            return dashDotDot;
        default:
            return none;
    }
}

// Collects the pixels a pen puts down (surface coordinates) and paints them in one pass, so
// that overlapping stamps of a wide pen or the joints of a polyline mix only once.
class PenStroke {
  public:
    PenStroke(DeviceContext& dc) : m_dc(dc) {
        const Pen* pen = dc.state.penObject.get();
        m_null = !pen || pen->Style() == PS_NULL;
        if (m_null) return;
        m_width = pen->Width();
        m_colour = DevicePixel(dc, pen->log.lopnColor);
        m_dashes = m_width == 1 ? &DashPattern(pen->Style()) : nullptr;
        // An empty pattern becomes null, which is how Plot recognises a solid pen; its modulo by
        // the pattern length would otherwise divide by zero.
        if (m_dashes && m_dashes->empty()) m_dashes = nullptr;
    }
    bool Null() const { return m_null; }

    // Bresenham from a to b (logical), end point excluded: step i of the major axis puts
    // its pixel at minor offset i * minor / major rounded half up. Only the steps that can
    // reach the visible area are walked, so a far-off end point costs nothing.
    void Line(POINT a, POINT b) {
        if (m_null) return;
        int64_t x0 = m_dc.SurfaceX(a.x), y0 = m_dc.SurfaceY(a.y);
        // Widened first, because the difference of two 32-bit coordinates may not fit in 32 bits.
        int64_t dx = int64_t{m_dc.SurfaceX(b.x)} - x0, dy = int64_t{m_dc.SurfaceY(b.y)} - y0;
        int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
        int64_t major = std::max(adx, ady);
        int base = m_step;
        // The dash position advances by the full length before clipping, so dashes run on across
        // polyline joints and do not shift when part of a line is out of view. With PS_DOT, a
        // segment that follows one of 4 steps starts at step 4, inside the gap of steps 3 to 5.
        m_step += static_cast<int>(std::min<int64_t>(major, INT32_MAX / 2));
        // A zero-length line puts down no pixel, and leaving here keeps the division by 2 * major
        // below valid.
        if (major == 0) return;
        bool xMajor = adx >= ady;
        int64_t minorExtent = xMajor ? ady : adx;
        int sMajor = (xMajor ? dx : dy) < 0 ? -1 : 1, sMinor = (xMajor ? dy : dx) < 0 ? -1 : 1;
        int64_t start = xMajor ? x0 : y0, minorStart = xMajor ? y0 : x0;
        RECT v = m_dc.VisibleRegion().Box();
        // Widened by the pen width, because a wide stamp centred just outside the visible box can
        // still reach into it.
        int64_t lo = (xMajor ? v.left : v.top) - m_width,
                hi = (xMajor ? v.right : v.bottom) + m_width;
        // Steps i with start + sMajor * i in [lo, hi).
        int64_t first = sMajor > 0 ? lo - start : start - hi + 1;
        // Walking backwards, start - i must stay in [lo, hi). With start 10, lo -1 and hi 5, first
        // is 6 and last is 12, which gives positions 4 down to -1.
        int64_t last = sMajor > 0 ? hi - start : start - lo + 1;
        first = std::max<int64_t>(first, 0);
        last = std::min(last, major);
        for (int64_t i = first; i < last; ++i) {
            // For major 5 and minorExtent 2, steps 0 to 4 get the offsets 0, 0, 1, 1, 2.
            int64_t m = (2 * i * minorExtent + major) / (2 * major);
            int64_t p = start + sMajor * i, q = minorStart + sMinor * m;
            Plot(static_cast<int>(xMajor ? p : q), static_cast<int>(xMajor ? q : p),
                 base + static_cast<int>(i));
        }
    }

    // Meant to be called once, after the last Line, since the lists are not cleared. Gap pixels
    // take the background colour in OPAQUE mode and are dropped otherwise.
    void Paint() {
        if (m_null) return;
        uint8_t table = TableFromRop2(m_dc.state.rop2);
        Paint(m_on, table, m_colour);
        if (m_dc.state.backMode == OPAQUE) {
            Paint(m_gaps, table, DevicePixel(m_dc, m_dc.state.backColour));
        }
    }

  private:
    void Plot(int x, int y, int step) {
        bool on = true;
        if (m_dashes) {
            int period = 0;
            for (int n : *m_dashes) period += n;
            // Reduces the step to one period, then walks the entries. PS_DASHDOT has period 24, so
            // step 40 becomes 16, then 7 past the first entry, then 1 past the second, and lands
            // in entry 2, which is drawn.
            int at = step % period;
            for (size_t i = 0; i < m_dashes->size(); ++i) {
                if (at < (*m_dashes)[i]) {
                    on = i % 2 == 0;
                    break;
                }
                at -= (*m_dashes)[i];
            }
        }
        // Even widths lean right and down: width 4 gives lo 1 and hi 2, so the stamp covers x - 1
        // to x + 2. The box's far edges are exclusive, hence the + 1.
        int lo = (m_width - 1) / 2, hi = m_width / 2;
        (on ? m_on : m_gaps).push_back(pixman_box32_t{x - lo, y - lo, x + hi + 1, y + hi + 1});
    }

    void Paint(const std::vector<pixman_box32_t>& boxes, uint8_t table, uint32_t colour) {
        if (boxes.empty()) return;
        Region shape;
        shape.SetBoxes(boxes);
        RasterRegion(m_dc, shape, table, Pattern(colour));
    }

    DeviceContext& m_dc;
    bool m_null = true;
    int m_width = 1;
    uint32_t m_colour = 0;
    const std::vector<int>* m_dashes = nullptr;
    // Steps walked so far by all segments of this stroke, which is the phase of the dash pattern.
    // A new PenStroke starts again at 0.
    int m_step = 0;
    std::vector<pixman_box32_t> m_on, m_gaps;
};

// The logical boxes of a shape moved to surface coordinates.
Region SurfaceShape(const DeviceContext& dc, const std::vector<pixman_box32_t>& boxes) {
    Region r;
    r.SetBoxes(boxes);
    r.Offset(dc.SurfaceX(0), dc.SurfaceY(0));
    return r;
}

// Mixes with the DC's ROP2, unlike FillRgn and FrameRgn, which copy. With no brush or an empty
// pattern the shape is left untouched.
void FillWithBrush(DeviceContext& dc, const Region& shape) {
    const Brush* brush = SelectedBrush(dc);
    if (!brush || shape.Empty()) return;
    Pattern pattern(dc, *brush);
    if (pattern.Empty()) return;
    RasterRegion(dc, shape, TableFromRop2(dc.state.rop2), pattern);
}

// Paints the whole shape in the pen's colour and takes no account of dashes, which is why
// Rectangle handles styled pens separately.
void FillWithPen(DeviceContext& dc, const Region& shape) {
    const Pen* pen = dc.state.penObject.get();
    if (!pen || pen->Style() == PS_NULL || shape.Empty()) return;
    RasterRegion(dc, shape, TableFromRop2(dc.state.rop2),
                 Pattern(DevicePixel(dc, pen->log.lopnColor)));
}

int PenInset(const DeviceContext& dc) {
    const Pen* pen = dc.state.penObject.get();
    return !pen || pen->Style() == PS_NULL ? 0 : pen->Width();
}

bool StyledPen(const DeviceContext& dc) {
    const Pen* pen = dc.state.penObject.get();
    return pen && pen->Width() == 1 && !DashPattern(pen->Style()).empty();
}

// Outline ring (pen) and interior (brush) of a closed shape given by its box builder.
template <class Build>
BOOL DrawClosedShape(DeviceContext& dc, const RECT& box, Build&& build) {
    // The outline lies wholly inside the box: pen width 3 on (0,0)-(10,8) leaves the interior
    // (3,3)-(7,5). Ring and interior do not overlap, so ROP2 is applied once to each pixel. With
    // no pen the inset is 0, the ring comes out empty and the brush covers the full shape.
    int w = PenInset(dc);
    Region outer = SurfaceShape(dc, build(box, 0));
    RECT in{box.left + w, box.top + w, box.right - w, box.bottom - w};
    Region inner;
    // When the pen uses up the box, inner stays empty and the ring becomes the whole outer shape.
    if (in.right > in.left && in.bottom > in.top) inner = SurfaceShape(dc, build(in, w));
    if (w == 0) inner = outer;
    FillWithBrush(dc, inner);
    Region ring(outer);
    ring.Subtract(inner);
    FillWithPen(dc, ring);
    return TRUE;
}

std::vector<pixman_box32_t> RectBoxes(const RECT& r) {
    return {pixman_box32_t{r.left, r.top, r.right, r.bottom}};
}

Region ShiftedRegion(const Region& r, int dx, int dy) {
    Region moved(r);
    moved.Offset(dx, dy);
    return moved;
}

// Pixels of `r` whose whole (2w+1) x (2h+1) neighbourhood lies in `r`.
Region Erode(const Region& r, int w, int h) {
    // The rectangle test splits into a horizontal and a vertical pass. A row covering pixels 0 to
    // 9 with w = 2 keeps 2 to 7, the part common to all shifts from -2 to 2.
    Region out(r);
    for (int d = 1; d <= w; ++d) {
        out.Intersect(ShiftedRegion(r, d, 0));
        out.Intersect(ShiftedRegion(r, -d, 0));
    }
    // The vertical shifts must start from this fixed copy. Shifting `out` itself while it shrinks
    // would take off more than h rows at a side.
    Region horizontal(out);
    for (int d = 1; d <= h; ++d) {
        out.Intersect(ShiftedRegion(horizontal, 0, d));
        out.Intersect(ShiftedRegion(horizontal, 0, -d));
    }
    return out;
}

std::shared_ptr<Region> RegionInSurface(const DeviceContext& dc, HRGN handle) {
    auto region = FindObject<Region>(handle);
    if (!region) return nullptr;
    // Moves a copy, so the region behind the caller's handle keeps its logical coordinates.
    auto moved = std::make_shared<Region>(*region);
    moved->Offset(dc.SurfaceX(0), dc.SurfaceY(0));
    return moved;
}

}  // namespace
}  // namespace gdi

using namespace gdi;

COLORREF SetPixel(HDC handle, int x, int y, COLORREF colour) {
    DeviceContext* dc = LookupDC(handle);
    if (!dc || !dc->surface) return CLR_INVALID;
    int sx = dc->SurfaceX(x), sy = dc->SurfaceY(y);
    // This test must come before Row(), which does no bounds check. Returning CLR_INVALID for a
    // clipped pixel is unambiguous, because a converted colour has a zero top byte.
    if (!dc->VisibleRegion().Contains(sx, sy)) return CLR_INVALID;
    uint32_t pixel = DevicePixel(*dc, colour);
    dc->surface->Row(sy)[sx] = pixel;
    return ColorRefFromPixel(pixel);
}

BOOL SetPixelV(HDC dc, int x, int y, COLORREF colour) {
    return SetPixel(dc, x, y, colour) != CLR_INVALID ? TRUE : FALSE;
}

COLORREF GetPixel(HDC handle, int x, int y) {
    DeviceContext* dc = LookupDC(handle);
    if (!dc || !dc->surface) return CLR_INVALID;
    int sx = dc->SurfaceX(x), sy = dc->SurfaceY(y);
    if (!dc->VisibleRegion().Contains(sx, sy)) return CLR_INVALID;
    return ColorRefFromPixel(dc->surface->Row(sy)[sx] & 0xFFFFFF);
}

BOOL LineTo(HDC handle, int x, int y) {
    DeviceContext* dc = LookupDC(handle);
    if (!dc) return FALSE;
    PenStroke stroke(*dc);
    // Each call uses its own PenStroke, so dashes restart here, whereas Polyline carries them
    // across its points. The excluded end pixel is left for the next LineTo to draw, which keeps
    // ROP2 from mixing it twice.
    stroke.Line(dc->state.position, POINT{x, y});
    stroke.Paint();
    dc->state.position = POINT{x, y};
    return TRUE;
}

BOOL Polyline(HDC handle, const POINT* points, int count) {
    DeviceContext* dc = LookupDC(handle);
    if (!dc || !points || count < 2) return FALSE;
    PenStroke stroke(*dc);
    for (int i = 0; i + 1 < count; ++i) stroke.Line(points[i], points[i + 1]);
    stroke.Paint();
    return TRUE;
}

BOOL Polygon(HDC handle, const POINT* points, int count) {
    DeviceContext* dc = LookupDC(handle);
    if (!dc || !points || count < 2) return FALSE;
    FillWithBrush(*dc, SurfaceShape(*dc, PolygonBoxes(points, count, dc->state.polyFillMode)));
    PenStroke stroke(*dc);
    // The modulo closes the figure: three points give 0-1, 1-2 and 2-0. Each segment leaves out
    // its end point, but the next one starts there, so no corner is missed.
    for (int i = 0; i < count; ++i) stroke.Line(points[i], points[(i + 1) % count]);
    stroke.Paint();
    return TRUE;
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
    DeviceContext* dc = LookupDC(handle);
    if (!dc) return FALSE;
    RECT box = NormalRect(left, top, right, bottom);
    if (box.right == box.left || box.bottom == box.top) return TRUE;
    if (StyledPen(*dc)) {
        FillWithBrush(*dc, SurfaceShape(*dc, RectBoxes(RECT{box.left + 1, box.top + 1,
                                                            box.right - 1, box.bottom - 1})));
        PenStroke stroke(*dc);
        // Right and bottom are exclusive, so the edges run through right - 1 and bottom - 1. A box
        // (0,0)-(10,6) has its far corner at (9,5).
        POINT corners[] = {{box.left, box.top},
                           {box.right - 1, box.top},
                           {box.right - 1, box.bottom - 1},
                           {box.left, box.bottom - 1}};
        for (int i = 0; i < 4; ++i) stroke.Line(corners[i], corners[(i + 1) % 4]);
        stroke.Paint();
        return TRUE;
    }
    return DrawClosedShape(*dc, box, [](const RECT& r, int) { return RectBoxes(r); });
}

BOOL Ellipse(HDC handle, int left, int top, int right, int bottom) {
    DeviceContext* dc = LookupDC(handle);
    if (!dc) return FALSE;
    return DrawClosedShape(*dc, NormalRect(left, top, right, bottom), [](const RECT& r, int) {
        return EllipseBoxes(r.left, r.top, r.right, r.bottom);
    });
}

BOOL RoundRect(HDC handle, int left, int top, int right, int bottom, int width, int height) {
    DeviceContext* dc = LookupDC(handle);
    if (!dc) return FALSE;
    return DrawClosedShape(*dc, NormalRect(left, top, right, bottom),
                           [&](const RECT& r, int inset) {
                               // The corner ellipse shrinks with the box to keep the ring even:
                               // width 20 with a pen of 3 gives 14 inside. At 0 the inner corners
                               // are square. Negative sizes count by their absolute value.
                               return RoundRectBoxes(r.left, r.top, r.right, r.bottom,
                                                     std::max(std::abs(width) - 2 * inset, 0),
                                                     std::max(std::abs(height) - 2 * inset, 0));
                           });
}

BOOL FillRgn(HDC handle, HRGN region, HBRUSH brushHandle) {
    DeviceContext* dc = LookupDC(handle);
    auto brush = FindObject<Brush>(brushHandle);
    if (!dc || !brush) return FALSE;
    auto shape = RegionInSurface(*dc, region);
    if (!shape) return FALSE;
    Pattern pattern(*dc, *brush);
    // PATCOPY bypasses the DC's ROP2. An empty pattern paints nothing but still counts as success.
    if (!pattern.Empty()) RasterRegion(*dc, *shape, RopTable(PATCOPY), pattern);
    return TRUE;
}

BOOL PaintRgn(HDC handle, HRGN region) {
    DeviceContext* dc = LookupDC(handle);
    if (!dc) return FALSE;
    auto shape = RegionInSurface(*dc, region);
    if (!shape) return FALSE;
    FillWithBrush(*dc, *shape);
    return TRUE;
}

BOOL InvertRgn(HDC handle, HRGN region) {
    DeviceContext* dc = LookupDC(handle);
    if (!dc) return FALSE;
    auto shape = RegionInSurface(*dc, region);
    if (!shape) return FALSE;
    // DSTINVERT depends on the destination alone, so the pattern's colour has no effect.
    RasterRegion(*dc, *shape, RopTable(DSTINVERT), Pattern(0));
    return TRUE;
}

BOOL FrameRgn(HDC handle, HRGN region, HBRUSH brushHandle, int width, int height) {
    DeviceContext* dc = LookupDC(handle);
    auto brush = FindObject<Brush>(brushHandle);
    if (!dc || !brush || width < 0 || height < 0) return FALSE;
    auto shape = RegionInSurface(*dc, region);
    if (!shape) return FALSE;
    RECT box = shape->Box();
    // A frame at least as wide as the region is the whole region.
    width = std::min(width, box.right - box.left);
    // The limits also bound the loops in Erode, which make two shifted copies for each unit of
    // width and height.
    height = std::min(height, box.bottom - box.top);
    Region frame(*shape);
    // What erosion removes is the frame. A 10 x 10 region with width 2 and height 1 loses columns
    // 2 to 7 of rows 1 to 8; width 0 and height 0 leave no frame.
    frame.Subtract(Erode(*shape, width, height));
    Pattern pattern(*dc, *brush);
    if (!pattern.Empty()) RasterRegion(*dc, frame, RopTable(PATCOPY), pattern);
    return TRUE;
}
