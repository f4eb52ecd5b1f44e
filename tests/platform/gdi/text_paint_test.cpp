// Text painted from the glyph cache's spans must set exactly the pixels the glyph masks give
// when each is painted on its own with PaintMask, whatever clips it: the surface's edges, a
// region of many boxes, the viewport origin, a bottom-up surface.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/platform/gdi/text/font_object.h"
#include "tests/platform/gdi/canvas.h"

namespace gdi::testing {
namespace {

// Paints the same string twice, with DrawTextRun and with a plain reference that sends each glyph
// mask through PaintMask, and compares the two surfaces pixel by pixel. Target supplies the
// surface and its DC, ApplyClip the clip, and PaintReference the expected pixels. A third,
// unclipped target proves that the clip really removed something. The size is shared by the
// targets, the loops that count pixels and the clip shapes, so changing it means checking that the
// cases still cross the edges.
constexpr int kWidth = 90;
constexpr int kHeight = 40;

// A surface DC, or a memory DC on a bottom-up DIB section, filled white.
class Target {
  public:
    // A positive biHeight makes the DIB section bottom-up. Its bits start as zeros, which is
    // black, so it is whitened to match the fill of the plain surface.
    explicit Target(bool bottomUp) {
        if (!bottomUp) {
            dc = CreateSurfaceDC(std::make_shared<Surface>(kWidth, kHeight, 0xFFFFFF));
            return;
        }
        dc = CreateCompatibleDC(0);
        BITMAPINFO info;
        info.bmiHeader.biWidth = kWidth;
        info.bmiHeader.biHeight = kHeight;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        m_bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, 0, 0);
        m_old = SelectObject(dc, m_bitmap);
        PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
    }
    ~Target() {
        // A bitmap cannot be deleted while a DC holds it, so the old one is selected back and the
        // DIB section that comes out is deleted. A surface DC has no m_bitmap and skips this.
        if (m_bitmap) DeleteObject(SelectObject(dc, m_old));
        DeleteDC(dc);
    }
    // The destructor frees the handles, so a copy would free them twice.
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    const Surface& Pixels() const { return *LookupDC(dc)->surface; }
    int Count(COLORREF colour) const {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) n += Pixels().Pixel(x, y) == PixelFromColorRef(colour);
        return n;
    }

    HDC dc = 0;

  private:
    HBITMAP m_bitmap = 0;
    HGDIOBJ m_old = 0;
};

enum class Clip { None, Rect, Boxes, Excluded };

// Gives the DC the clip of `kind`, in device coordinates.
void ApplyClip(HDC dc, Clip kind) {
    switch (kind) {
        case Clip::None:
            break;
        // IntersectClipRect and ExcludeClipRect take logical coordinates. The cases that use them
        // keep the viewport at 0,0, where logical and device coordinates agree; a moved viewport
        // is tested with Boxes, whose region is in device coordinates.
        case Clip::Rect:
            IntersectClipRect(dc, 7, 4, 61, 29);
            break;
        case Clip::Boxes: {
            // Several bands of several boxes each, some a pixel wide or high.
            HRGN region = CreateRectRgn(0, 0, 0, 0);
            // Right and bottom edges are exclusive: {12, 2, 13, 30} is one pixel wide and {15, 5,
            // 40, 6} one pixel high.
            const RECT parts[] = {{0, 0, 9, 13},   {12, 2, 13, 30}, {15, 5, 40, 6},
                                  {20, 9, 33, 22}, {36, 0, 52, 17}, {55, 14, 90, 40},
                                  {3, 24, 18, 40}, {41, 21, 47, 23}};
            for (const RECT& r : parts) {
                HRGN part = CreateRectRgnIndirect(&r);
                CombineRgn(region, region, part, RGN_OR);
                DeleteObject(part);
            }
            // The DC takes a copy of the region, so the handle can and must be deleted here, or
            // LeakFree would count it.
            SelectClipRgn(dc, region);
            DeleteObject(region);
            break;
        }
        case Clip::Excluded:
            // Columns 10 to 13 and rows 11 and 12 are cut out, which leaves four separate corners.
            ExcludeClipRect(dc, 10, 0, 14, kHeight);
            ExcludeClipRect(dc, 0, 11, kWidth, 13);
            break;
    }
}

// What the run's pixels are: every glyph mask, the font's lines and the marked characters'
// underlines, each through PaintMask.
void PaintReference(HDC hdc, int x, int y, std::u16string_view text,
                    const std::vector<uint8_t>& marks, COLORREF colour) {
    DeviceContext& dc = *LookupDC(hdc);
    const text::FontObject& font = text::SelectedFont(dc);
    text::FontFace& face = font.Face();
    const std::vector<int> advances = text::CharacterAdvances(hdc, text);
    // Held to the end of the function, while metrics and glyphs are read from the face.
    auto lock = text::EngineLock();
    const text::FaceMetrics& m = face.Metrics();
    // Paints a solid bar as a mask of ones, with its position relative to the text cell. An empty
    // span returns early, because a negative width would turn into a huge vector size.
    auto band = [&](int left, int right, int row, int thickness) {
        if (left >= right) return;
        std::vector<uint8_t> ones(static_cast<size_t>(right - left) * thickness, 1);
        PaintMask(dc, x + left, y + row, right - left, thickness, ones.data(), right - left,
                  colour);
    };
    int pen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const text::GlyphImage& g = face.Glyph(text[i]);
        // The baseline lies m.ascent below y, and g.top is how far the glyph rises above it. With
        // an ascent of 14 and a top of 11, the mask starts at y + 3.
        PaintMask(dc, x + pen + g.left, y + m.ascent - g.top, g.width, g.height, g.mask.data(),
                  g.width, colour);
        // Marks may be shorter than the text; characters past their end count as unmarked.
        if (i < marks.size() && marks[i])
            band(pen, pen + advances[i], m.underlineRow, m.underlineThickness);
        pen += advances[i];
    }
    // Drawn after the loop, when pen has become the width of the whole run.
    if (font.log.lfUnderline) band(0, pen, m.underlineRow, m.underlineThickness);
    if (font.log.lfStrikeOut) band(0, pen, m.strikeoutRow, m.strikeoutThickness);
}

struct Case {
    const char* name;
    Clip clip;
    POINT at;  // the cell's top-left, logical
    POINT viewport;
    bool lines;  // underline and strike-out
    bool marks;  // mnemonic underlines
    bool bottomUp;
};

class TextPaint : public LeakFree {};

TEST_F(TextPaint, GlyphSpansMatchTheirMasksUnderEveryClip) {
    const Case cases[] = {
        {"unclipped", Clip::None, {3, 5}, {0, 0}, false, true, false},
        {"off the top left", Clip::None, {-6, -5}, {0, 0}, true, false, false},
        {"off the bottom right", Clip::None, {40, 31}, {0, 0}, false, true, false},
        {"clip rectangle", Clip::Rect, {2, 0}, {0, 0}, true, true, false},
        {"many boxes", Clip::Boxes, {-2, 3}, {0, 0}, false, true, false},
        {"many boxes, lines", Clip::Boxes, {1, 14}, {0, 0}, true, true, false},
        {"excluded cross", Clip::Excluded, {0, 2}, {0, 0}, true, false, false},
        {"viewport origin", Clip::Boxes, {-4, 9}, {6, -3}, true, true, false},
        {"bottom-up surface", Clip::Boxes, {-3, 30}, {0, 0}, true, true, true},
    };
    const std::u16string text = u"Wg|jQ fox &@ %Mi";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LOGFONTA log;
        log.lfHeight = -15;
        log.lfUnderline = c.lines;
        log.lfStrikeOut = c.lines;
        std::strcpy(log.lfFaceName, "Arial");
        std::vector<uint8_t> marks(text.size(), 0);
        // Marks the "g", whose descender can meet the underline, the "f" and the last character.
        if (c.marks) marks[1] = marks[6] = marks[text.size() - 1] = 1;

        // Each case at a few offsets, so that glyph edges meet the clip's edges.
        for (int shift = -3; shift <= 4; ++shift) {
            SCOPED_TRACE(shift);
            const int x = c.at.x + shift, y = c.at.y + shift;
            Target drawn(c.bottomUp), expected(c.bottomUp), unclipped(c.bottomUp);
            // Each target gets a font object of its own, and all but the unclipped one get the
            // case's clip.
            for (Target* t : {&drawn, &expected, &unclipped}) {
                SelectObject(t->dc, CreateFontIndirectA(&log));
                SetViewportOrgEx(t->dc, c.viewport.x, c.viewport.y, nullptr);
                SetBkMode(t->dc, TRANSPARENT);
                SetTextColor(t->dc, kBlue);
                if (t != &unclipped) ApplyClip(t->dc, c.clip);
            }
            text::DrawTextRun(drawn.dc, x, y, text, {marks});
            PaintReference(expected.dc, x, y, text, marks, kBlue);
            text::DrawTextRun(unclipped.dc, x, y, text, {marks});

            int wrong = 0;
            for (int row = 0; row < kHeight; ++row)
                for (int col = 0; col < kWidth; ++col)
                    wrong += drawn.Pixels().Pixel(col, row) != expected.Pixels().Pixel(col, row);
            EXPECT_EQ(wrong, 0);
            // Two blank surfaces would also match, so something must have been painted.
            EXPECT_GT(drawn.Count(kBlue), 0);
            // Guards against a clip that misses the text, which would make the case no different
            // from an unclipped one.
            if (c.clip != Clip::None) {
                EXPECT_LT(drawn.Count(kBlue), unclipped.Count(kBlue));
            }
            // Target deletes only its bitmap and DC, so the font is swapped for a stock one and
            // deleted here before LeakFree counts objects.
            for (Target* t : {&drawn, &expected, &unclipped})
                DeleteObject(SelectObject(t->dc, GetStockObject(SYSTEM_FONT)));
        }
    }
}

}  // namespace
}  // namespace gdi::testing
