// A white surface with a DC and a selected font, and the pixel queries the text tests share.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/surface.h"
#include "host/platform/gdi/text/text.h"

namespace text_test {

// Three distinct colours let Box and Count tell untouched surface, glyph pixels and filled text
// background apart.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 160);
constexpr COLORREF kBack = RGB(255, 0, 0);

// Converts points to pixels at 96 per inch: 8.25 * 96 / 72 = 11, returned as -11. The minus sign
// asks for that character height instead of a cell height.
inline LONG HeightForPoints(double points) {
    return -static_cast<LONG>(std::lround(points * 96 / 72));
}

inline LOGFONTA Font(const char* face, double points, LONG weight = FW_NORMAL,
                     bool italic = false) {
    LOGFONTA log;
    log.lfHeight = HeightForPoints(points);
    log.lfWeight = weight;
    log.lfItalic = italic;
    std::strncpy(log.lfFaceName, face, LF_FACESIZE - 1);
    return log;
}

class Canvas {
  public:
    // The DC is made from the surface, so surface must stay declared before dc: members are
    // initialised in declaration order.
    explicit Canvas(int width = 400, int height = 100)
        : surface(std::make_shared<gdi::Surface>(width, height, gdi::PixelFromColorRef(kWhite))),
          dc(gdi::CreateSurfaceDC(surface)) {
        SetTextColor(dc, kInk);
        SetBkColor(dc, kBack);
        // With a transparent background kBack stays off the surface until a test switches to
        // OPAQUE.
        SetBkMode(dc, TRANSPARENT);
    }
    ~Canvas() {
        // Putting the original font back returns the one made by Select, which can then be deleted
        // because no DC holds it.
        if (font) DeleteObject(SelectObject(dc, m_previous));
        DeleteDC(dc);
    }
    // A copy would delete the same font and DC a second time.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void Select(const LOGFONTA& log) {
        HFONT made = CreateFontIndirectA(&log);
        HGDIOBJ old = SelectObject(dc, made);
        // The first call keeps the DC's original font for the destructor; later calls delete the
        // font they replace, which this class made itself.
        if (font)
            DeleteObject(old);
        else
            m_previous = old;
        font = made;
    }

    COLORREF At(int x, int y) const { return gdi::ColorRefFromPixel(surface->Pixel(x, y)); }

    // The smallest rectangle holding every pixel of `colour` (empty when there is none).
    RECT Box(COLORREF colour) const {
        // Starts inside out, so the first match sets all four edges. Right and bottom are
        // exclusive: a single pixel at (3, 5) gives {3, 5, 4, 6}.
        RECT box = {surface->Width(), surface->Height(), 0, 0};
        for (int y = 0; y < surface->Height(); ++y)
            for (int x = 0; x < surface->Width(); ++x)
                if (At(x, y) == colour) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        // A match makes right at least 1, so 0 means that none was found.
        if (box.right == 0) return {};
        return box;
    }

    int Count(COLORREF colour) const {
        int n = 0;
        for (int y = 0; y < surface->Height(); ++y)
            for (int x = 0; x < surface->Width(); ++x) n += At(x, y) == colour;
        return n;
    }

    // Whether every pixel is one of the given colours.
    bool OnlyColours(std::initializer_list<COLORREF> colours) const {
        for (int y = 0; y < surface->Height(); ++y)
            for (int x = 0; x < surface->Width(); ++x)
                if (std::find(colours.begin(), colours.end(), At(x, y)) == colours.end())
                    return false;
        return true;
    }

    // Describes the font selected at the time of the call, so a stored result goes stale after
    // Select.
    TEXTMETRICA Metrics() const {
        TEXTMETRICA tm;
        GetTextMetricsA(dc, &tm);
        return tm;
    }

    SIZE Extent(const std::string& text) const {
        SIZE size;
        GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
        return size;
    }

    std::shared_ptr<gdi::Surface> surface;
    HDC dc;
    HFONT font = 0;

  private:
    HGDIOBJ m_previous = 0;
};

}  // namespace text_test
