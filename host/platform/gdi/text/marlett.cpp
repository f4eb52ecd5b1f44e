// The built-in "Marlett" symbol font and the box font of last resort.
//
// Marlett glyphs are polygons laid out on the em square of the requested size with their
// vertices on the pixel grid, filled by pixel centres, so the shapes stay crisp at every size.
// Its cell is one em square: ascent = em, descent = 0, every advance = em. The characters:
//   "0" minimise  "1" maximise  "2" restore
//   "3" "4" "5" "6"  arrows left, right, up, down
//   "7" "8" "9"  small arrows left, right, down; "t" "u" small arrows up, down
//   "a" check mark  "h" small check mark  "b" bullet  "i" small bullet  "n" large bullet
//   "r" close cross
// Any other character has an empty image.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/platform/gdi/text/font_engine.h"

namespace gdi::text {
namespace {

struct Point {
    double x;
    double y;
};
using Polygon = std::vector<Point>;

// Pixels of the em square; the rasteriser ORs every polygon in, each filled by the non-zero rule
// at pixel centres.
class Canvas {
  public:
    explicit Canvas(int size) : m_size(size), m_mask(static_cast<size_t>(size) * size, 0) {}

    void Fill(const Polygon& polygon) {
        for (int y = 0; y < m_size; ++y) FillRow(polygon, y);
    }

    void FillRect(int x0, int y0, int x1, int y1) {
        for (int y = std::max(0, y0); y < std::min(m_size, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(m_size, x1); ++x) Set(x, y, 1);
    }

    void ClearRect(int x0, int y0, int x1, int y1) {
        for (int y = std::max(0, y0); y < std::min(m_size, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(m_size, x1); ++x) Set(x, y, 0);
    }

    // A frame of `side` pixels with a top bar `top` pixels thick.
    void Window(int x0, int y0, int x1, int y1, int side, int top) {
        FillRect(x0, y0, x1, y0 + top);
        FillRect(x0, y1 - side, x1, y1);
        FillRect(x0, y0, x0 + side, y1);
        FillRect(x1 - side, y0, x1, y1);
    }

    std::vector<uint8_t> Take() { return std::move(m_mask); }

  private:
    void Set(int x, int y, uint8_t value) { m_mask[static_cast<size_t>(y) * m_size + x] = value; }

    void FillRow(const Polygon& polygon, int y) {
        double centre = y + 0.5;
        std::vector<std::pair<double, int>> crossings;
        for (size_t i = 0; i < polygon.size(); ++i) {
            const Point& a = polygon[i];
            const Point& b = polygon[(i + 1) % polygon.size()];
            if ((a.y <= centre && centre < b.y) || (b.y <= centre && centre < a.y)) {
                double x = a.x + (centre - a.y) * (b.x - a.x) / (b.y - a.y);
                crossings.emplace_back(x, a.y < b.y ? 1 : -1);
            }
        }
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].second;
            if (winding == 0) continue;
            int from = static_cast<int>(std::ceil(crossings[i].first - 0.5));
            int to = static_cast<int>(std::ceil(crossings[i + 1].first - 0.5));
            for (int x = std::max(0, from); x < std::min(m_size, to); ++x) Set(x, y, 1);
        }
    }

    int m_size;
    std::vector<uint8_t> m_mask;
};

enum class Direction { Left, Right, Up, Down };

// A solid arrow `depth` rows deep whose base is 2 * depth - 1 pixels wide, centred in the cell:
// its rows are 1, 3, 5 ... pixels wide.
Polygon Arrow(int em, int depth, Direction direction) {
    double c = em / 2 + 0.5;  // centre of the middle pixel
    double base = (em - depth) / 2;
    double tip = base + depth;
    double flip = base + tip;  // mirrors onto the same rows (or columns)
    Polygon down = {{c - depth, base}, {c + depth, base}, {c, tip}};
    Polygon shape;
    for (const Point& p : down) {
        switch (direction) {
            case Direction::Down:
                shape.push_back(p);
                break;
            case Direction::Up:
                shape.push_back({p.x, flip - p.y});
                break;
            case Direction::Right:
                shape.push_back({p.y, p.x});
                break;
            case Direction::Left:
                shape.push_back({flip - p.y, p.x});
                break;
        }
    }
    return shape;
}

Polygon Disc(double cx, double cy, double radius) {
    Polygon disc;
    constexpr int kSteps = 32;
    for (int i = 0; i < kSteps; ++i) {
        double angle = 2 * std::numbers::pi * i / kSteps;
        disc.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
    }
    return disc;
}

// A polyline swept down by `thickness` pixels: the classic check-mark and cross strokes.
Polygon Swept(const std::vector<Point>& line, double thickness) {
    Polygon shape(line.begin(), line.end());
    for (auto it = line.rbegin(); it != line.rend(); ++it)
        shape.push_back({it->x, it->y + thickness});
    return shape;
}

class MarlettFace : public FontFace {
  public:
    MarlettFace(int em, int weight) {
        m_metrics.em = em;
        m_metrics.ascent = em;
        m_metrics.descent = 0;
        m_metrics.aveCharWidth = em;
        m_metrics.maxCharWidth = em;
        m_metrics.underlineRow = std::max(0, em - 1);
        m_metrics.strikeoutRow = em / 2;
        m_metrics.weight = weight ? weight : FW_NORMAL;
        m_metrics.charSet = SYMBOL_CHARSET;
        m_metrics.family = FF_DECORATIVE;
    }

  protected:
    GlyphImage Render(char32_t ch) override {
        const int e = m_metrics.em;
        GlyphImage image;
        image.advance = e;
        image.top = e;
        image.width = e;
        image.height = e;
        Canvas canvas(e);
        Draw(canvas, ch, e);
        image.mask = canvas.Take();
        return image;
    }

  private:
    static int At(double units, int e) { return static_cast<int>(std::lround(units * e / 16.0)); }

    static void Draw(Canvas& canvas, char32_t ch, int e) {
        const int thin = std::max(1, At(1, e));
        const int thick = std::max(2, At(2, e));
        const int big = std::max(2, static_cast<int>(std::lround(e * 0.36)));
        const int small = std::max(2, static_cast<int>(std::lround(e * 0.24)));
        switch (ch) {
            case U'0':
                canvas.FillRect(At(3, e), At(12, e) - thick, At(10, e), At(12, e));
                break;
            case U'1':
                canvas.Window(At(2, e), At(2, e), At(14, e), At(13, e), thin, thick);
                break;
            case U'2': {
                int front[4] = {At(2, e), At(6, e), At(10, e), At(14, e)};
                canvas.Window(At(5, e), At(2, e), At(13, e), At(10, e), thin, thick);
                canvas.ClearRect(front[0], front[1], front[2], front[3]);
                canvas.Window(front[0], front[1], front[2], front[3], thin, thick);
                break;
            }
            case U'3':
                canvas.Fill(Arrow(e, big, Direction::Left));
                break;
            case U'4':
                canvas.Fill(Arrow(e, big, Direction::Right));
                break;
            case U'5':
                canvas.Fill(Arrow(e, big, Direction::Up));
                break;
            case U'6':
                canvas.Fill(Arrow(e, big, Direction::Down));
                break;
            case U'7':
                canvas.Fill(Arrow(e, small, Direction::Left));
                break;
            case U'8':
                canvas.Fill(Arrow(e, small, Direction::Right));
                break;
            case U'9':
            case U'u':
                canvas.Fill(Arrow(e, small, Direction::Down));
                break;
            case U't':
                canvas.Fill(Arrow(e, small, Direction::Up));
                break;
            case U'a':
                CheckMark(canvas, e, 3, 4, 12);
                break;
            case U'h':
                CheckMark(canvas, e, 5, 6, 11);
                break;
            case U'b':
                canvas.Fill(Disc(e / 2.0, e / 2.0, e * 0.19));
                break;
            case U'i':
                canvas.Fill(Disc(e / 2.0, e / 2.0, e * 0.12));
                break;
            case U'n':
                canvas.Fill(Disc(e / 2.0, e / 2.0, e * 0.30));
                break;
            case U'r': {
                double from = At(4, e);
                double to = std::max(from + 2, static_cast<double>(At(12, e)));
                double stroke = std::max(2, At(2, e));
                double top = (e - (to - from) - stroke) / 2;
                canvas.Fill(Swept({{from, top}, {to, top + (to - from)}}, stroke));
                canvas.Fill(Swept({{from, top + (to - from)}, {to, top}}, stroke));
                break;
            }
            default:
                break;
        }
    }

    // A check mark from x0 down to the corner at x1 and up to x2, in sixteenths of the em.
    static void CheckMark(Canvas& canvas, int e, double x0, double x1, double x2) {
        double left = At(x0, e);
        double corner = std::max(left + 1, static_cast<double>(At(x1 + 2, e)));
        double right = std::max(corner + 1, static_cast<double>(At(x2, e)));
        double stroke = std::max(2, static_cast<int>(std::lround(e * 0.2)));
        double bottom = (e + (right - corner) - stroke) / 2.0;
        double down = corner - left;
        double up = right - corner;
        canvas.Fill(Swept({{left, bottom - down}, {corner, bottom}, {right, bottom - up}}, stroke));
    }
};

class BoxFace : public FontFace {
  public:
    explicit BoxFace(int em) {
        m_metrics.em = em;
        m_metrics.ascent = em - em / 5;
        m_metrics.descent = em / 5;
        m_metrics.aveCharWidth = std::max(2, em / 2);
        m_metrics.maxCharWidth = m_metrics.aveCharWidth;
        m_metrics.underlineRow = std::min(em - 1, m_metrics.ascent + 1);
        m_metrics.strikeoutRow = m_metrics.ascent / 2;
        m_metrics.fixedPitch = true;
        m_metrics.truetype = false;
        m_metrics.family = FF_MODERN;
    }

  protected:
    GlyphImage Render(char32_t ch) override {
        GlyphImage image;
        image.advance = m_metrics.aveCharWidth;
        if (ch == U' ' || image.advance < 3) return image;
        image.left = 1;
        image.width = image.advance - 2;
        image.height = std::max(2, m_metrics.ascent * 3 / 4);
        image.top = image.height;
        image.mask.assign(static_cast<size_t>(image.width) * image.height, 0);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (y == 0 || x == 0 || y == image.height - 1 || x == image.width - 1)
                    image.mask[static_cast<size_t>(y) * image.width + x] = 1;
        return image;
    }
};

}  // namespace

std::unique_ptr<FontFace> MakeMarlettFace(int em, int weight) {
    return std::make_unique<MarlettFace>(em, weight);
}

std::unique_ptr<FontFace> MakeBoxFace(int em) {
    return std::make_unique<BoxFace>(em);
}

}  // namespace gdi::text
