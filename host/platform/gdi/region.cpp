// Regions on pixman's region32, and the pixel sets of ellipses, round rectangles and polygons.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "host/platform/gdi/internal.h"

namespace gdi {
namespace {

// Coordinates beyond this are clamped: keeps the products below in 64 bits and the row scans
// of absurd shapes bounded.
constexpr int kCoordinateLimit = 1 << 20;

int Clamp(int v) {
    return std::clamp(v, -kCoordinateLimit, kCoordinateLimit);
}

pixman_box32_t BoxOf(const RECT& r) {
    return pixman_box32_t{r.left, r.top, r.right, r.bottom};
}

// Adds the row [x0, x1) of line y, merging it into the previous box when that box is the
// same span on the line above (keeps the banding compact for tall shapes).
void AddSpan(std::vector<pixman_box32_t>& boxes, int y, int x0, int x1) {
    if (x0 >= x1) return;
    boxes.push_back(pixman_box32_t{x0, y, x1, y + 1});
}

std::vector<pixman_box32_t> Coalesce(const std::vector<pixman_box32_t>& rows) {
    // Rows arrive in y order with spans in x order; a run of lines with identical spans
    // becomes one band.
    std::vector<pixman_box32_t> out;
    size_t i = 0;
    size_t prevStart = 0, prevEnd = 0;  // the previous line's boxes in `out`
    while (i < rows.size()) {
        size_t j = i;
        while (j < rows.size() && rows[j].y1 == rows[i].y1) ++j;
        bool same =
            prevEnd > prevStart && out[prevStart].y2 == rows[i].y1 && prevEnd - prevStart == j - i;
        for (size_t k = 0; same && k < j - i; ++k) {
            same =
                out[prevStart + k].x1 == rows[i + k].x1 && out[prevStart + k].x2 == rows[i + k].x2;
        }
        if (same) {
            for (size_t k = prevStart; k < prevEnd; ++k) out[k].y2 = rows[i].y2;
        } else {
            prevStart = out.size();
            out.insert(out.end(), rows.begin() + static_cast<ptrdiff_t>(i),
                       rows.begin() + static_cast<ptrdiff_t>(j));
            prevEnd = out.size();
        }
        i = j;
    }
    return out;
}

// Whether the centre of pixel (x, y) lies in the ellipse inscribed in [l, r) x [t, b),
// computed exactly on doubled coordinates.
bool InEllipse(int64_t x, int64_t y, int64_t l, int64_t t, int64_t r, int64_t b) {
    int64_t w = r - l, h = b - t;
    int64_t dx = 2 * x + 1 - (l + r), dy = 2 * y + 1 - (t + b);
    // (dx/w)^2 + (dy/h)^2 <= 1  <=>  dx^2 h^2 + dy^2 w^2 <= w^2 h^2
    __int128 lhs =
        static_cast<__int128>(dx * dx) * (h * h) + static_cast<__int128>(dy * dy) * (w * w);
    __int128 rhs = static_cast<__int128>(w * w) * (h * h);
    return lhs <= rhs;
}

// The pixel span [x0, x1) of row y inside the ellipse inscribed in [l, r) x [t, b); the span
// is symmetric about the centre, so only its left end is searched.
std::pair<int, int> EllipseSpan(int y, int l, int t, int r, int b) {
    int mid = l + (r - l - 1) / 2;  // leftmost pixel whose centre is at or left of the centre
    if (!InEllipse(mid, y, l, t, r, b)) return {0, 0};
    int lo = l, hi = mid;  // find the first inside pixel in [l, mid]
    while (lo < hi) {
        int m = lo + (hi - lo) / 2;
        if (InEllipse(m, y, l, t, r, b))
            hi = m;
        else
            lo = m + 1;
    }
    int right = (l + r) - lo;  // mirror of lo about the centre, exclusive
    return {lo, right};
}

}  // namespace

RECT NormalRect(int left, int top, int right, int bottom) {
    return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right),
                std::max(top, bottom)};
}

std::vector<pixman_box32_t> EllipseBoxes(int left, int top, int right, int bottom) {
    RECT r = NormalRect(Clamp(left), Clamp(top), Clamp(right), Clamp(bottom));
    std::vector<pixman_box32_t> rows;
    if (r.right - r.left < 1 || r.bottom - r.top < 1) return rows;
    for (int y = r.top; y < r.bottom; ++y) {
        auto [x0, x1] = EllipseSpan(y, r.left, r.top, r.right, r.bottom);
        AddSpan(rows, y, x0, x1);
    }
    return Coalesce(rows);
}

std::vector<pixman_box32_t> RoundRectBoxes(int left, int top, int right, int bottom, int width,
                                           int height) {
    RECT r = NormalRect(Clamp(left), Clamp(top), Clamp(right), Clamp(bottom));
    std::vector<pixman_box32_t> rows;
    int boxW = r.right - r.left, boxH = r.bottom - r.top;
    if (boxW < 1 || boxH < 1) return rows;
    int w = std::min(std::abs(Clamp(width)), boxW), h = std::min(std::abs(Clamp(height)), boxH);
    if (w == 0 || h == 0) {
        rows.push_back(pixman_box32_t{r.left, r.top, r.right, r.bottom});
        return rows;
    }
    for (int y = r.top; y < r.bottom; ++y) {
        // Rows above the top corners' centre use the top ellipse, rows below the bottom
        // corners' centre the bottom one; the rows between are the full width.
        int et;
        if (2 * y + 1 < 2 * r.top + h) {
            et = r.top;
        } else if (2 * y + 1 > 2 * r.bottom - h) {
            et = r.bottom - h;
        } else {
            AddSpan(rows, y, r.left, r.right);
            continue;
        }
        auto [x0, x1] = EllipseSpan(y, r.left, et, r.left + w, et + h);
        if (x1 <= x0) continue;
        int leftEnd = x0;                        // left corner's first pixel
        int rightEnd = r.right - (x0 - r.left);  // mirrored on the right corner
        AddSpan(rows, y, leftEnd, rightEnd);
    }
    return Coalesce(rows);
}

std::vector<pixman_box32_t> PolygonBoxes(const POINT* points, int count, int fillMode) {
    std::vector<pixman_box32_t> rows;
    if (!points || count < 3) return rows;
    struct Edge {
        int64_t x0, y0, x1, y1;
        int dir;
    };
    std::vector<Edge> edges;
    int64_t top = INT64_MAX, bottom = INT64_MIN;
    for (int i = 0; i < count; ++i) {
        POINT a = points[i], b = points[(i + 1) % count];
        a.x = Clamp(a.x), a.y = Clamp(a.y), b.x = Clamp(b.x), b.y = Clamp(b.y);
        if (a.y == b.y) continue;
        int dir = a.y < b.y ? 1 : -1;
        if (a.y > b.y) std::swap(a, b);
        edges.push_back(Edge{a.x, a.y, b.x, b.y, dir});
        top = std::min<int64_t>(top, a.y);
        bottom = std::max<int64_t>(bottom, b.y);
    }
    if (edges.empty()) return rows;
    struct Crossing {
        int64_t x;  // first pixel at or right of the crossing: ceil of the exact x
        int dir;
    };
    std::vector<Crossing> crossings;
    for (int64_t y = top; y < bottom; ++y) {
        crossings.clear();
        for (const Edge& e : edges) {
            // Half-open in y: a lattice row on an edge's lower end belongs to the next edge.
            if (y < e.y0 || y >= e.y1) continue;
            int64_t num = e.x0 * (e.y1 - e.y0) + (y - e.y0) * (e.x1 - e.x0);
            int64_t den = e.y1 - e.y0;
            int64_t q = num / den;
            if (q * den < num) ++q;  // den > 0: round up
            crossings.push_back(Crossing{q, e.dir});
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        int winding = 0;
        bool inside = false;
        int64_t start = 0;
        for (const Crossing& c : crossings) {
            winding += fillMode == WINDING ? c.dir : 1;
            bool now = fillMode == WINDING ? winding != 0 : (winding & 1) != 0;
            if (!inside && now) start = c.x;
            if (inside && !now) {
                AddSpan(rows, static_cast<int>(y), static_cast<int>(start), static_cast<int>(c.x));
            }
            inside = now;
        }
    }
    // Spans of one row may touch (a vertex shared by two crossings); the region merges them.
    return Coalesce(rows);
}

Region::Region() {
    pixman_region32_init(&m_region);
}

Region::Region(const RECT& rect) {
    pixman_region32_init(&m_region);
    SetRect(rect);
}

Region::Region(const Region& other) {
    pixman_region32_init(&m_region);
    pixman_region32_copy(&m_region, &other.m_region);
}

Region& Region::operator=(const Region& other) {
    if (this != &other) pixman_region32_copy(&m_region, &other.m_region);
    return *this;
}

Region::~Region() {
    pixman_region32_fini(&m_region);
}

void Region::SetRect(const RECT& rect) {
    RECT r = NormalRect(rect.left, rect.top, rect.right, rect.bottom);
    pixman_region32_fini(&m_region);
    if (r.right > r.left && r.bottom > r.top) {
        pixman_box32_t box = BoxOf(r);
        pixman_region32_init_with_extents(&m_region, &box);
    } else {
        pixman_region32_init(&m_region);
    }
}

void Region::SetBoxes(const std::vector<pixman_box32_t>& boxes) {
    pixman_region32_fini(&m_region);
    if (boxes.empty()) {
        pixman_region32_init(&m_region);
        return;
    }
    pixman_region32_init_rects(&m_region, boxes.data(), static_cast<int>(boxes.size()));
}

void Region::Offset(int dx, int dy) {
    pixman_region32_translate(&m_region, dx, dy);
}
void Region::Intersect(const Region& o) {
    pixman_region32_intersect(&m_region, &m_region, &o.m_region);
}
void Region::Subtract(const Region& o) {
    pixman_region32_subtract(&m_region, &m_region, &o.m_region);
}
void Region::Union(const Region& o) {
    pixman_region32_union(&m_region, &m_region, &o.m_region);
}

bool Region::Contains(int x, int y) const {
    return pixman_region32_contains_point(&m_region, x, y, nullptr);
}

bool Region::Empty() const {
    return !pixman_region32_not_empty(&m_region);
}

RECT Region::Box() const {
    if (Empty()) return RECT{};
    const pixman_box32_t* e = pixman_region32_extents(&m_region);
    return RECT{e->x1, e->y1, e->x2, e->y2};
}

std::vector<RECT> Region::Rects() const {
    int n = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(&m_region, &n);
    std::vector<RECT> out;
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        out.push_back(RECT{boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
    return out;
}

int Region::Complexity() const {
    if (Empty()) return NULLREGION;
    return pixman_region32_n_rects(&m_region) == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace gdi

using namespace gdi;

namespace {

HRGN AddRegion(const std::vector<pixman_box32_t>& boxes) {
    auto region = std::make_shared<Region>();
    region->SetBoxes(boxes);
    return AddObject(region);
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    return AddObject(std::make_shared<Region>(RECT{left, top, right, bottom}));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
    if (!rect) return 0;
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height) {
    return AddRegion(RoundRectBoxes(left, top, right, bottom, width, height));
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
    return AddRegion(EllipseBoxes(left, top, right, bottom));
}

HRGN CreateEllipticRgnIndirect(const RECT* rect) {
    if (!rect) return 0;
    return CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom);
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
    if (!points || count < 0 || (fillMode != ALTERNATE && fillMode != WINDING)) return 0;
    return AddRegion(PolygonBoxes(points, count, fillMode));
}

int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode) {
    auto dst = FindObject<Region>(destination);
    auto a = FindObject<Region>(source1);
    if (!dst || !a || mode < RGN_AND || mode > RGN_COPY) return ERROR;
    if (mode == RGN_COPY) {
        *dst = Region(*a);
        return dst->Complexity();
    }
    auto b = FindObject<Region>(source2);
    if (!b) return ERROR;
    Region result;
    switch (mode) {
        case RGN_AND:
            pixman_region32_intersect(result.Get(), a->Get(), b->Get());
            break;
        case RGN_OR:
            pixman_region32_union(result.Get(), a->Get(), b->Get());
            break;
        case RGN_DIFF:
            pixman_region32_subtract(result.Get(), a->Get(), b->Get());
            break;
        case RGN_XOR: {
            Region ab, ba;
            pixman_region32_subtract(ab.Get(), a->Get(), b->Get());
            pixman_region32_subtract(ba.Get(), b->Get(), a->Get());
            pixman_region32_union(result.Get(), ab.Get(), ba.Get());
            break;
        }
    }
    *dst = result;
    return dst->Complexity();
}

int OffsetRgn(HRGN handle, int dx, int dy) {
    auto region = FindObject<Region>(handle);
    if (!region) return ERROR;
    region->Offset(dx, dy);
    return region->Complexity();
}

BOOL PtInRegion(HRGN handle, int x, int y) {
    auto region = FindObject<Region>(handle);
    return region && region->Contains(x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN handle, const RECT* rect) {
    auto region = FindObject<Region>(handle);
    if (!region || !rect) return FALSE;
    RECT r = NormalRect(rect->left, rect->top, rect->right, rect->bottom);
    if (r.left == r.right || r.top == r.bottom) return FALSE;
    pixman_box32_t box = {r.left, r.top, r.right, r.bottom};
    return pixman_region32_contains_rectangle(region->Get(), &box) != PIXMAN_REGION_OUT;
}

BOOL EqualRgn(HRGN handle1, HRGN handle2) {
    auto a = FindObject<Region>(handle1);
    auto b = FindObject<Region>(handle2);
    if (!a || !b) return FALSE;
    return pixman_region32_equal(a->Get(), b->Get()) ? TRUE : FALSE;
}

int GetRgnBox(HRGN handle, RECT* box) {
    auto region = FindObject<Region>(handle);
    if (!region || !box) return ERROR;
    *box = region->Box();
    return region->Complexity();
}

BOOL SetRectRgn(HRGN handle, int left, int top, int right, int bottom) {
    auto region = FindObject<Region>(handle);
    if (!region) return FALSE;
    region->SetRect(RECT{left, top, right, bottom});
    return TRUE;
}
