// Glyph runs and the Win32 text functions built on them.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "host/base/text.h"
#include "host/platform/gdi/text/font_object.h"

namespace gdi::text {
namespace {

bool IsLead(char16_t c) {
    return c >= 0xD800 && c < 0xDC00;
}
bool IsTrail(char16_t c) {
    return c >= 0xDC00 && c < 0xE000;
}

// Pens stay within this distance of the run's start, whatever advances a caller passes.
constexpr int64_t kFar = int64_t{1} << 28;

// Narrows a 64-bit sum to int by pinning it at the limits, so extreme coordinates or advances from
// a caller stop at the edge of the range instead of wrapping to the other side.
int Saturated(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Lays a run out on one baseline, calling visit(index, glyph, pen, advance) for each UTF-16
// unit (a surrogate pair's second unit has no glyph and no advance); returns the run's width.
// Glyphs are valid while the engine lock is held.
template <class Visit>
int LayOut(FontFace& face, std::u16string_view text, const INT* dx, int extra, Visit&& visit) {
    int64_t pen = 0;
    // The pen is clamped after each step, so the 64-bit sum cannot overflow and the casts of pen
    // to int below always fit.
    auto advanceBy = [&pen](int64_t advance) { pen = std::clamp(pen + advance, -kFar, kFar); };
    bool lastHadGlyph = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t ch = text[i];
        bool pair = IsLead(text[i]) && i + 1 < text.size() && IsTrail(text[i + 1]);
        // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600. A lone surrogate fails the test above and is looked up under its own
        // value.
        if (pair) ch = 0x10000 + ((char32_t(text[i]) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
        const int at = static_cast<int>(pen);
        // The second unit of a pair, whose glyph was already visited at the first. It is still
        // reported, so visitors see each index once. With dx its own entry moves the pen although
        // the visitor is told 0; without dx the pen stays.
        if (i > 0 && IsTrail(text[i]) && IsLead(text[i - 1]) && lastHadGlyph) {
            visit(i, nullptr, at, 0);
            if (dx) advanceBy(dx[i]);
            lastHadGlyph = false;
            continue;
        }
        const GlyphImage& glyph = face.Glyph(ch);
        // A dx entry replaces both the glyph's own advance and the extra spacing; extra counts
        // only when the font decides. The addition is done in 64 bits and then narrowed.
        int advance = Saturated(dx ? int64_t{dx[i]} : int64_t{glyph.advance} + extra);
        visit(i, &glyph, at, advance);
        advanceBy(advance);
        lastHadGlyph = true;
    }
    return static_cast<int>(pen);
}

// Measures with the same walk that draws, so a measured width and a drawn one agree for the same
// dx and extra. The caller must already hold the engine lock, since the walk touches the glyph
// cache.
int Width(FontFace& face, std::u16string_view text, const INT* dx, int extra) {
    return LayOut(face, text, dx, extra, [](size_t, const GlyphImage*, int, int) {});
}

// Disjoint inputs give an inverted rectangle, not a zero one: columns 0..5 and 8..10 give left 8,
// right 5. Test the result with Empty before using its edges.
RECT Intersect(const RECT& a, const RECT& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

bool Empty(const RECT& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

// What of the DC's surface, and of `clip`, a run at logical (x, y) can reach, relative to it.
RECT Reach(const DeviceContext& dc, int x, int y, const RECT* clip) {
    // Without a surface the reach is empty, so the background cell and the lines are dropped, yet
    // the run is still laid out and its width returned.
    if (!dc.surface) return {};
    // Logical coordinate of the surface's first column. If SurfaceX(0) is 30 and the surface is
    // 200 wide, the logical range is -30..170, and a run at x = 10 gets the relative range
    // -40..160. Widening before the negation keeps the smallest int from overflowing.
    int64_t left = -int64_t{dc.SurfaceX(0)};
    int64_t top = -int64_t{dc.SurfaceY(0)};
    int64_t right = left + dc.surface->Width();
    int64_t bottom = top + dc.surface->Height();
    if (clip) {
        left = std::max<int64_t>(left, clip->left);
        top = std::max<int64_t>(top, clip->top);
        right = std::min<int64_t>(right, clip->right);
        bottom = std::min<int64_t>(bottom, clip->bottom);
    }
    // Runs are never further than kFar wide, so these fit.
    auto relative = [](int64_t v, int origin) {
        return static_cast<LONG>(std::clamp(v - origin, -2 * kFar, 2 * kFar));
    };
    return {relative(left, x), relative(top, y), relative(right, x), relative(bottom, y)};
}

// Draws a run with its cell's top-left at logical (x, y); returns its advance width. Glyphs are
// painted straight from the cache; the lines (underline, strike-out, mnemonics) stay within the
// box of the run's ink as far as the caller can show it.
int DrawRun(DeviceContext& dc, int x, int y, std::u16string_view text, const INT* dx,
            std::span<const uint8_t> mnemonics, const RECT* clip) {
    const FontObject& font = SelectedFont(dc);
    FontFace& face = font.Face();
    const RECT reach = Reach(dc, x, y, clip);
    const int extra = dc.state.textCharacterExtra;
    // Taken only after Face(), which may realise the font, and Realise must be called without this
    // lock. It is held to the end because both layout passes and the painting use cached glyphs.
    auto lock = EngineLock();
    const FaceMetrics& m = face.Metrics();
    if (dc.state.backMode == OPAQUE) {
        // The background has to go down before any glyph, so the width is measured in a pass of
        // its own. A run whose advances sum to zero or less has an empty cell and gets no
        // background.
        RECT cell = Intersect({0, 0, Width(face, text, dx, extra), m.ascent + m.descent}, reach);
        if (!Empty(cell))
            FillLogicalRect(dc, {x + cell.left, y + cell.top, x + cell.right, y + cell.bottom},
                            dc.state.backColour);
    }
    SpanPainter paint(dc, x, y, reach, dc.state.textColour);
    RECT box{0, 0, 0, 0};
    bool any = false;
    // Widens box to take in one more rectangle. The first one replaces the initial zeros,
    // otherwise the run's origin would count as ink; empty rectangles are skipped for the same
    // reason.
    auto grow = [&](int left, int top, int right, int bottom) {
        if (left >= right || top >= bottom) return;
        box = any ? RECT{std::min(box.left, left), std::min(box.top, top),
                         std::max(box.right, right), std::max(box.bottom, bottom)}
                  : RECT{left, top, right, bottom};
        any = true;
    };
    const int width = LayOut(face, text, dx, extra, [&](size_t, const GlyphImage* g, int pen, int) {
        // Skips the second unit of a surrogate pair, which has no glyph, and images without
        // pixels, such as the box font's space. The pen moves on in LayOut either way.
        if (!g || g->mask.empty()) return;
        const int left = pen + g->left;
        // Turns a height above the baseline into a cell row counted from the top: with ascent 12
        // and a glyph top of 9 the image starts at row 3, and 9 rows of it end at row 11, just
        // above the baseline.
        const int top = m.ascent - g->top;
        grow(left, top, left + g->width, top + g->height);
        paint.Paint(left, top, g->width, g->height, g->spans);
    });
    const bool underline = font.log.lfUnderline != 0;
    const bool strikeOut = font.log.lfStrikeOut != 0;
    const int underlineBottom = m.underlineRow + m.underlineThickness;
    const int strikeBottom = m.strikeoutRow + m.strikeoutThickness;
    if (underline || !mnemonics.empty())
        grow(std::min(0, width), m.underlineRow, std::max(0, width), underlineBottom);
    if (strikeOut) grow(std::min(0, width), m.strikeoutRow, std::max(0, width), strikeBottom);
    box = Intersect(box, reach);
    // Nothing inked or ruled within reach, so the line work is skipped; callers still get the full
    // advance width.
    if (!any || Empty(box)) return width;
    if (underline) paint.Fill(Intersect({0, m.underlineRow, width, underlineBottom}, box));
    if (strikeOut) paint.Fill(Intersect({0, m.strikeoutRow, width, strikeBottom}, box));
    // The flags may all be zero, and this test then saves the second layout pass.
    if (std::find_if(mnemonics.begin(), mnemonics.end(), [](uint8_t v) { return v != 0; }) !=
        mnemonics.end()) {
        // Repeats the layout with the same dx and extra, so each mnemonic line starts at its
        // glyph's pen and spans its advance. The flags may be shorter than the text; units past
        // their end count as unflagged. A flag on a pair's second unit draws nothing, as its
        // advance is 0.
        LayOut(face, text, dx, extra, [&](size_t i, const GlyphImage*, int pen, int advance) {
            if (i < mnemonics.size() && mnemonics[i])
                paint.Fill(Intersect({pen, m.underlineRow, pen + advance, underlineBottom}, box));
        });
    }
    return width;
}

int MeasureRun(const DeviceContext& dc, std::u16string_view text, const INT* dx = nullptr) {
    // Face() comes before the lock here too, because it may realise the font. The lock is released
    // on return, so a caller can go on to a function that takes it again; the mutex is not
    // recursive.
    FontFace& face = SelectedFont(dc).Face();
    auto lock = EngineLock();
    return Width(face, text, dx, dc.state.textCharacterExtra);
}

int CellHeight(const DeviceContext& dc) {
    FontFace& face = SelectedFont(dc).Face();
    auto lock = EngineLock();
    return face.Metrics().ascent + face.Metrics().descent;
}

std::u16string_view Counted(const WCHAR* text, int count) {
    // Null text gives an empty view whatever the count; a negative count reads up to the
    // terminating NUL.
    if (!text) return {};
    if (count < 0) return std::u16string_view(text);
    return std::u16string_view(text, static_cast<size_t>(count));
}

// Where TextOut puts the cell's top-left for the DC's alignment; moves the current position
// under TA_UPDATECP.
POINT AlignedOrigin(DeviceContext& dc, int x, int y, int width) {
    UINT align = dc.state.textAlign;
    bool updateCp = align & TA_UPDATECP;
    // With TA_UPDATECP the caller's x and y are ignored and the DC's current position is the
    // reference point.
    if (updateCp) {
        x = dc.state.position.x;
        y = dc.state.position.y;
    }
    int left = x;
    // TA_CENTER (6) contains the TA_RIGHT bit (2), so it must be compared whole and tested first,
    // or centred text would be taken for right-aligned. With x = 100 and width 41 the left edge is
    // 100 - 20 = 80. Centring leaves the current position alone.
    if ((align & TA_CENTER) == TA_CENTER) {
        left = Saturated(int64_t{x} - width / 2);
    } else if (align & TA_RIGHT) {
        left = Saturated(int64_t{x} - width);
        // Right-aligned text moves the position to the run's left edge, left-aligned text below to
        // its right edge. Only x moves; y is left as it was.
        if (updateCp) dc.state.position.x = left;
    } else if (updateCp) {
        dc.state.position.x = Saturated(int64_t{x} + width);
    }
    int top = y;
    int ascent = 0;
    int height = 0;
    {
        FontFace& face = SelectedFont(dc).Face();
        auto lock = EngineLock();
        const FaceMetrics& m = face.Metrics();
        ascent = m.ascent;
        height = m.ascent + m.descent;
    }
    // TA_BASELINE (24) contains the TA_BOTTOM bit (8), hence the full comparison first. For y =
    // 50, ascent 12 and descent 3, baseline alignment puts the cell's top at 38 and bottom
    // alignment at 35.
    if ((align & TA_BASELINE) == TA_BASELINE)
        top = Saturated(int64_t{y} - ascent);
    else if (align & TA_BOTTOM)
        top = Saturated(int64_t{y} - height);
    return {left, top};
}

BOOL TextOutRun(HDC hdc, int x, int y, std::u16string_view text, const INT* dx, const RECT* clip) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc) return FALSE;
    // The width is needed before the origin, as right and centre alignment subtract it. It is
    // measured with the same dx that DrawRun gets, so the aligned edge matches the drawn run.
    POINT origin = AlignedOrigin(*dc, x, y, MeasureRun(*dc, text, dx));
    DrawRun(*dc, origin.x, origin.y, text, dx, {}, clip);
    return TRUE;
}

}  // namespace

SIZE MeasureText(HDC hdc, std::u16string_view text) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc) return {};
    // Empty text still has the height of a cell, with width 0.
    return {MeasureRun(*dc, text), CellHeight(*dc)};
}

std::vector<int> CharacterAdvances(HDC hdc, std::u16string_view text) {
    std::vector<int> advances;
    if (!LookupDC(hdc)) return advances;
    CharacterAdvances(hdc, text, advances);
    return advances;
}

void CharacterAdvances(HDC hdc, std::u16string_view text, std::vector<int>& advances) {
    // Sized and zeroed before the DC is looked up, so a bad DC leaves one zero per unit, and the
    // visitor below can write by index. A surrogate pair's whole advance lands on its first unit.
    advances.assign(text.size(), 0);
    DeviceContext* dc = LookupDC(hdc);
    if (!dc) return;
    FontFace& face = SelectedFont(*dc).Face();
    auto lock = EngineLock();
    LayOut(face, text, nullptr, dc->state.textCharacterExtra,
           [&](size_t i, const GlyphImage*, int, int advance) { advances[i] = advance; });
}

int DrawTextRun(HDC hdc, int x, int y, std::u16string_view text, const RunOptions& options) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc) return 0;
    return DrawRun(*dc, x, y, text, nullptr, options.underlined, options.clip);
}

bool FontMetrics(HDC hdc, TEXTMETRICA* out) {
    DeviceContext* dc = LookupDC(hdc);
    if (!dc || !out) return false;
    const FontObject& font = SelectedFont(*dc);
    FontFace& face = font.Face();
    auto lock = EngineLock();
    const FaceMetrics& m = face.Metrics();
    // Filled in locally and copied out at the end, so the caller's structure stays untouched on
    // failure.
    TEXTMETRICA tm;
    tm.tmHeight = m.ascent + m.descent;
    tm.tmAscent = m.ascent;
    tm.tmDescent = m.descent;
    // The part of the cell beyond the em: a cell of 15 rows with an em of 13 gives 2. A cell
    // smaller than the em reports 0, not a negative value.
    tm.tmInternalLeading = std::max(0, tm.tmHeight - m.em);
    tm.tmExternalLeading = m.externalLeading;
    tm.tmAveCharWidth = m.aveCharWidth;
    tm.tmMaxCharWidth = m.maxCharWidth;
    tm.tmWeight = m.weight;
    tm.tmDigitizedAspectX = LogPixels();
    tm.tmDigitizedAspectY = LogPixels();
    tm.tmFirstChar = 0x1E;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    // Italic, underline and strike-out report what the logical font asked for, while the weight
    // above is the one realised.
    tm.tmItalic = font.log.lfItalic ? 0xFF : 0;
    tm.tmUnderlined = font.log.lfUnderline ? 0xFF : 0;
    tm.tmStruckOut = font.log.lfStrikeOut ? 0xFF : 0;
    // The pitch bit is inverted: set for variable pitch. A variable-pitch TrueType FF_SWISS face
    // gives 0x20 | 0x01 | 0x04 | 0x02 = 0x27; the fixed-pitch box font gives plain 0x30.
    tm.tmPitchAndFamily = static_cast<BYTE>(m.family | (m.fixedPitch ? 0 : TMPF_FIXED_PITCH) |
                                            (m.truetype ? TMPF_TRUETYPE | TMPF_VECTOR : 0));
    tm.tmCharSet = m.charSet;
    *out = tm;
    return true;
}

namespace {

char16_t HighAnsiUnit(char c) {
    // Goes through temporary strings, so AnsiUnit calls it only for 0x80..0x9F; byte 0x80, for
    // instance, is the euro sign U+20AC.
    return base::Utf8ToUtf16(base::AnsiToUtf8(std::string_view(&c, 1))).front();
}

// cp1252 is one UTF-16 unit per byte; only 0x80..0x9F differ from Latin-1.
inline char16_t AnsiUnit(char c) {
    // Where char is signed, bytes from 0x80 up are negative; without the cast 0xE9 would not
    // compare as 0xE9 or widen to U+00E9.
    unsigned char byte = static_cast<unsigned char>(c);
    return byte < 0x80 || byte >= 0xA0 ? byte : HighAnsiUnit(c);
}

std::string_view CountedAnsi(const char* text, int count) {
    if (!text) return {};
    if (count < 0) return std::string_view(text);
    return std::string_view(text, static_cast<size_t>(count));
}

}  // namespace

AnsiRun::AnsiRun(std::string_view ansi) {
    char16_t* out = m_inline.data();
    // Up to 256 bytes fit the inline array; longer text goes to the heap string, sized before its
    // address is taken. The view points into this object's own storage, which is why copying is
    // deleted and the view must not outlive it.
    if (ansi.size() > m_inline.size()) {
        m_heap.resize(ansi.size());
        out = m_heap.data();
    }
    std::transform(ansi.begin(), ansi.end(), out, [](char c) { return AnsiUnit(c); });
    m_view = std::u16string_view(out, ansi.size());
}

std::u16string AnsiToUtf16(std::string_view ansi) {
    std::u16string out(ansi.size(), u'\0');
    std::transform(ansi.begin(), ansi.end(), out.begin(), [](char c) { return AnsiUnit(c); });
    return out;
}

}  // namespace gdi::text

using gdi::text::AnsiRun;
using gdi::text::CountedAnsi;

BOOL TextOutA(HDC hdc, int x, int y, const char* text, int count) {
    // Null text is accepted with a count of 0. That call still goes through the DC lookup and
    // fails on a bad handle.
    if (count < 0 || (!text && count > 0)) return FALSE;
    AnsiRun wide(CountedAnsi(text, count));
    return gdi::text::TextOutRun(hdc, x, y, wide.View(), nullptr, nullptr);
}

BOOL TextOutW(HDC hdc, int x, int y, const WCHAR* text, int count) {
    if (count < 0 || (!text && count > 0)) return FALSE;
    return gdi::text::TextOutRun(hdc, x, y, gdi::text::Counted(text, count), nullptr, nullptr);
}

BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rect, const char* text,
                 UINT count, const INT* dx) {
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc || (!text && count > 0)) return FALSE;
    // Filled before the text so the glyphs land on top, and before the empty-text return below, so
    // a call without text can serve just to fill a rectangle.
    if (rect && (options & ETO_OPAQUE)) gdi::FillLogicalRect(*dc, *rect, dc->state.backColour);
    AnsiRun wide(CountedAnsi(text, static_cast<int>(count)));
    // One advance per byte, and cp1252 is one unit per byte.
    const INT* advances = dx && wide.View().size() == count ? dx : nullptr;
    // The rectangle limits the text only when ETO_CLIPPED is given; with ETO_OPAQUE alone glyphs
    // may extend past it.
    const RECT* clip = rect && (options & ETO_CLIPPED) ? rect : nullptr;
    if (wide.View().empty()) return TRUE;
    return gdi::text::TextOutRun(hdc, x, y, wide.View(), advances, clip);
}

BOOL GetTextExtentPoint32A(HDC hdc, const char* text, int count, SIZE* size) {
    if (!size || count < 0 || (!text && count > 0)) return FALSE;
    // MeasureText answers a bad DC with a zero size, which looks like a result, so the handle is
    // checked here to report failure and leave the output alone.
    if (!gdi::LookupDC(hdc)) return FALSE;
    AnsiRun wide(CountedAnsi(text, count));
    *size = gdi::text::MeasureText(hdc, wide.View());
    return TRUE;
}

BOOL GetTextExtentPoint32W(HDC hdc, const WCHAR* text, int count, SIZE* size) {
    if (!size || count < 0 || (!text && count > 0)) return FALSE;
    if (!gdi::LookupDC(hdc)) return FALSE;
    *size = gdi::text::MeasureText(hdc, gdi::text::Counted(text, count));
    return TRUE;
}

BOOL GetTextMetricsA(HDC hdc, TEXTMETRICA* metrics) {
    return gdi::text::FontMetrics(hdc, metrics) ? TRUE : FALSE;
}

int GetTextFaceA(HDC hdc, int count, char* out) {
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc) return 0;
    const LOGFONTA& log = gdi::text::SelectedFont(*dc).log;
    // The length is bounded because a name may fill all 32 bytes of lfFaceName with no NUL.
    std::string_view name(log.lfFaceName, strnlen(log.lfFaceName, LF_FACESIZE));
    if (name.empty()) name = "MS Sans Serif";
    if (!out) return static_cast<int>(name.size()) + 1;
    // Must precede the subtraction below: count - 1 for a count of 0 would become a huge size_t.
    if (count <= 0) return 0;
    // One place is kept for the NUL: "Arial" with a count of 4 copies "Ari", and the function
    // returns 4.
    size_t copied = std::min(name.size(), static_cast<size_t>(count - 1));
    std::memcpy(out, name.data(), copied);
    out[copied] = '\0';
    return static_cast<int>(copied) + 1;
}

UINT SetTextAlign(HDC hdc, UINT align) {
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    if (!dc) return GDI_ERROR;
    UINT previous = dc->state.textAlign;
    // The flags are stored unchecked; AlignedOrigin interprets them at each text output call.
    dc->state.textAlign = align;
    return previous;
}

UINT GetTextAlign(HDC hdc) {
    gdi::DeviceContext* dc = gdi::LookupDC(hdc);
    return dc ? dc->state.textAlign : GDI_ERROR;
}
