/*
 * Lays out text as lines inside a rectangle and either draws them or, for DT_CALCRECT, only
 * reports their extent. The four entry points turn their argument into a UTF-16 view and meet in
 * DrawTextCore, which resolves prefixes, breaks the text into measured lines, then places and
 * draws them. The intermediate results live in one Workspace per thread, so a second layout on the
 * same thread must not start before the first has finished. Breaking, shortening and tab stops
 * share the pen rule in Measurer::Next, so a tab ends at the same kind of stop whether it is being
 * measured or drawn.
 */
#include "host/platform/user/draw/drawtext.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/platform/gdi/dc.h"
#include "host/platform/gdi/text/text.h"

namespace user::draw {
namespace {

constexpr char16_t kEllipsis[] = u"...";
// Pens stay within this distance of a line's start.
constexpr int64_t kFar = int64_t{1} << 28;

// A line to draw: its characters, which of them carry a mnemonic underline, its width.
struct Line {
    std::u16string text;
    // One entry per character of text, 0 or 1; whatever changes the length of text must change
    // marks with it.
    std::vector<uint8_t> marks;
    int width = 0;
};

// The text with its prefixes resolved: "&x" marks x, "&&" is "&", a last lone "&" vanishes.
struct Marked {
    std::u16string text;
    std::vector<uint8_t> marks;
};

// Fills out.text and out.marks in step, one mark per kept character. For example "a&&b&c&" becomes
// "a&bc" with marks 0, 0, 0, 1. With DT_NOPREFIX the text is copied as it is and nothing is
// marked.
void ResolvePrefixes(std::u16string_view in, UINT format, Marked& out) {
    out.text.clear();
    out.marks.clear();
    if (format & DT_NOPREFIX) {
        out.text.assign(in);
        out.marks.assign(in.size(), 0);
        return;
    }
    // DT_HIDEPREFIX still removes the ampersands; only the underline is suppressed.
    const uint8_t mark = (format & DT_HIDEPREFIX) ? 0 : 1;
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != u'&') {
            out.text += in[i];
            out.marks.push_back(0);
            continue;
        }
        if (i + 1 >= in.size()) break;
        // Skipping to the character after the ampersand consumes both, so the second of "&&"
        // cannot start a new prefix.
        ++i;
        out.text += in[i];
        out.marks.push_back(in[i] == u'&' ? 0 : mark);
    }
}

// What a call works in. It is kept from one call to the next, so that once its buffers have
// grown to the texts a program draws, drawing allocates nothing.
struct Workspace {
    Marked marked;
    std::vector<Line> lines;  // the first `lineCount` are this call's
    size_t lineCount = 0;
    // Two advance buffers are needed: WrapParagraph holds a span into this one while MakeLine
    // calls Width, which would overwrite it if they shared storage.
    std::vector<int> advances;       // Measurer::Advances
    std::vector<int> widthAdvances;  // Measurer::Width
    std::u16string joined;           // Ellipsize
    std::u16string tail;             // Ellipsize

    // Hands out a recycled entry that may still hold an earlier call's text, so the caller must
    // set every field. The reference lasts until the next NextLine, whose emplace_back can move
    // the entries.
    Line& NextLine() {
        if (lineCount == lines.size()) lines.emplace_back();
        return lines[lineCount++];
    }
    // Stops at lineCount, because entries beyond it can be left over from a call with more lines.
    std::span<Line> Lines() { return std::span<Line>(lines.data(), lineCount); }
};

Workspace& TheWorkspace() {
    thread_local Workspace workspace;
    return workspace;
}

int Saturated(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

// Measures lines in the DC's font, expanding tabs to stops `tabWidth` apart when asked.
class Measurer {
  public:
    // The tab width is raised to at least 1 because Next divides by it.
    Measurer(HDC hdc, bool expandTabs, int tabWidth, Workspace& workspace)
        : m_hdc(hdc),
          m_expandTabs(expandTabs),
          m_tabWidth(std::max(1, tabWidth)),
          m_workspace(workspace) {}

    // Valid until the next call of Advances.
    std::span<const int> Advances(std::u16string_view text) const {
        gdi::text::CharacterAdvances(m_hdc, text, m_workspace.advances);
        return m_workspace.advances;
    }
    // The pen position after a character of advance `advance` at `x`.
    int Next(char16_t c, int advance, int x) const {
        int64_t next = x + int64_t{advance};
        // A tab moves to the next stop strictly beyond x. With stops 48 apart, x = 50 gives (50 /
        // 48 + 1) * 48 = 96, and x = 48 also gives 96, so a tab is never empty.
        if (c == u'\t' && m_expandTabs) next = (x / m_tabWidth + int64_t{1}) * m_tabWidth;
        return static_cast<int>(std::clamp<int64_t>(next, -kFar, kFar));
    }
    // Runs the pen from 0 over the text, so tabs are expanded as if the text stood at the start of
    // a line. A piece that begins further right can therefore measure differently from the same
    // piece in place.
    int Width(std::u16string_view text) const {
        std::vector<int>& advances = m_workspace.widthAdvances;
        gdi::text::CharacterAdvances(m_hdc, text, advances);
        int x = 0;
        for (size_t i = 0; i < text.size(); ++i) x = Next(text[i], advances[i], x);
        return x;
    }
    bool ExpandTabs() const { return m_expandTabs; }

  private:
    HDC m_hdc;
    bool m_expandTabs;
    int m_tabWidth;
    Workspace& m_workspace;
};

void MakeLine(const Marked& source, size_t begin, size_t end, const Measurer& measure,
              Workspace& workspace) {
    Line& line = workspace.NextLine();
    line.text.assign(source.text, begin, end - begin);
    line.marks.assign(source.marks.begin() + static_cast<ptrdiff_t>(begin),
                      source.marks.begin() + static_cast<ptrdiff_t>(end));
    line.width = measure.Width(line.text);
}

// Greedy breaking of one paragraph at blanks; a word wider than the line breaks where it must.
void WrapParagraph(const Marked& source, size_t begin, size_t end, int available,
                   const Measurer& measure, Workspace& workspace) {
    // Indexed from begin, not from the start of the source, hence the k - begin below.
    const std::span<const int> advances =
        measure.Advances(std::u16string_view(source.text).substr(begin, end - begin));
    // With characters 10 wide and 50 available, "aaa bbb" stops at k = 5, where the pen would
    // reach 60. The last blank is at 3, so the line is "aaa" and the next one starts at 4 with
    // "bbb". The loop tests at its end so that an empty paragraph still produces its empty line.
    size_t pos = begin;
    do {
        int x = 0;
        size_t k = pos;
        size_t lastBlank = std::u16string::npos;
        while (k < end) {
            char16_t c = source.text[k];
            int next = measure.Next(c, advances[k - begin], x);
            if (IsBlank(c)) {
                // A blank never ends a line by itself; it may run past the edge and is trimmed
                // afterwards. The other branch requires k > pos, so each line takes at least one
                // character and the loop advances even when nothing fits.
                lastBlank = k;
            } else if (next > available && k > pos) {
                break;
            }
            x = next;
            ++k;
        }
        size_t lineEnd = k;
        size_t nextStart = k;
        // A blank at pos itself is no break point, since breaking there would leave an empty line;
        // the word is then cut at k.
        if (k < end && lastBlank != std::u16string::npos && lastBlank > pos) {
            lineEnd = lastBlank;
            nextStart = lastBlank;
        }
        while (lineEnd > pos && IsBlank(source.text[lineEnd - 1])) --lineEnd;
        MakeLine(source, pos, lineEnd, measure, workspace);
        while (nextStart < end && IsBlank(source.text[nextStart])) ++nextStart;
        pos = nextStart;
    } while (pos < end);
}

// Shortens a line wider than `available` with "..." at its end, or for DT_PATH_ELLIPSIS in
// front of its last path component.
void Ellipsize(Line& line, int available, UINT format, const Measurer& measure,
               Workspace& workspace) {
    if (line.width <= available) return;
    std::u16string_view text = line.text;
    std::u16string& tail = workspace.tail;
    tail.clear();
    size_t headEnd = text.size();
    if (format & DT_PATH_ELLIPSIS) {
        size_t slash = text.find_last_of(u"\\/");
        // A separator at index 0 leaves no head to shorten, so such text is shortened at its end.
        if (slash != std::u16string_view::npos && slash > 0) {
            tail.assign(text.substr(slash));
            headEnd = slash;
        }
    }
    workspace.joined.assign(kEllipsis);
    workspace.joined += tail;
    int fixed = measure.Width(workspace.joined);
    // When even the dots and the last component do not fit, the component is given up and the text
    // is shortened at its end.
    if (fixed > available && !tail.empty()) {
        tail.clear();
        headEnd = text.size();
        fixed = measure.Width(kEllipsis);
    }
    // Only the head is walked; the dots and the tail are already counted in fixed.
    const std::span<const int> advances = measure.Advances(text.substr(0, headEnd));
    size_t keep = 0;
    int x = 0;
    while (keep < headEnd) {
        int next = measure.Next(text[keep], advances[keep], x);
        // With characters 10 wide, "abcdefghij" in 80 has fixed = 30, so five characters stay and
        // the result is "abcde...". If the dots alone are too wide, keep stays 0 and the line is
        // still "...". Both terms are at most kFar, so the sum fits an int.
        if (next + fixed > available) break;
        x = next;
        ++keep;
    }
    // From here text no longer describes the line, as it views the string being changed.
    line.text.resize(keep);
    line.text += kEllipsis;
    line.text += tail;
    // Marks of the kept head survive; the dots and the tail get none.
    line.marks.resize(keep);
    line.marks.resize(line.text.size(), 0);
    line.width = measure.Width(line.text);
}

// Splits at line breaks and hands each paragraph to WrapParagraph or MakeLine. "a\r\n\r\nb" gives
// "a", an empty line and "b"; empty text gives one empty line. With DT_SINGLELINE the breaks stay
// in the line as ordinary characters and DT_WORDBREAK has no effect.
void BreakLines(const Marked& source, UINT format, int available, const Measurer& measure,
                Workspace& workspace) {
    workspace.lineCount = 0;
    const bool single = format & DT_SINGLELINE;
    const bool wrap = (format & DT_WORDBREAK) && !single;
    size_t begin = 0;
    const size_t size = source.text.size();
    while (true) {
        size_t end = begin;
        if (!single)
            while (end < size && source.text[end] != u'\r' && source.text[end] != u'\n') ++end;
        else
            end = size;
        if (wrap)
            WrapParagraph(source, begin, end, available, measure, workspace);
        else
            MakeLine(source, begin, end, measure, workspace);
        if (end >= size) break;
        // CR LF, LF CR, a lone CR or LF: one break.
        size_t next = end + 1;
        if (next < size && source.text[next] != source.text[end] &&
            (source.text[next] == u'\r' || source.text[next] == u'\n'))
            ++next;
        if (next >= size) break;  // a final break opens no empty line
        begin = next;
    }
    // Wrapped lines are left alone, so the ellipsis flags count only without wrapping.
    if (!wrap && (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)))
        for (Line& line : workspace.Lines()) Ellipsize(line, available, format, measure, workspace);
}

RECT Normalised(const RECT& r) {
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

// Draws one line at (x, y); tabs, when expanded, leave gaps (filled in OPAQUE mode).
void DrawLine(HDC hdc, const Line& line, int x, int y, int height, const Measurer& measure,
              const RECT* clip) {
    if (!measure.ExpandTabs() || line.text.find(u'\t') == std::u16string::npos) {
        gdi::text::RunOptions options{line.marks, clip};
        gdi::text::DrawTextRun(hdc, x, y, line.text, options);
        return;
    }
    const std::span<const int> advances = measure.Advances(line.text);
    int pen = 0;
    size_t start = 0;
    // Runs one step past the last character so that the piece after the last tab is drawn too.
    for (size_t i = 0; i <= line.text.size(); ++i) {
        if (i < line.text.size() && line.text[i] != u'\t') continue;
        std::u16string_view piece = std::u16string_view(line.text).substr(start, i - start);
        std::span<const uint8_t> marks(line.marks.data() + start, i - start);
        int run = gdi::text::DrawTextRun(hdc, Saturated(int64_t{x} + pen), y, piece, {marks, clip});
        // The pen follows the width DrawTextRun returns, and the next stop is worked out from
        // there.
        pen = static_cast<int>(std::clamp<int64_t>(int64_t{pen} + run, -kFar, kFar));
        if (i == line.text.size()) break;
        int stop = measure.Next(u'\t', advances[i], pen);
        gdi::DeviceContext* dc = gdi::LookupDC(hdc);
        if (dc && dc->state.backMode == OPAQUE) {
            RECT gap = {Saturated(int64_t{x} + pen), y, Saturated(int64_t{x} + stop),
                        Saturated(int64_t{y} + height)};
            if (clip)
                gap = {std::max(gap.left, clip->left), std::max(gap.top, clip->top),
                       std::min(gap.right, clip->right), std::min(gap.bottom, clip->bottom)};
            gdi::FillLogicalRect(*dc, gap, dc->state.backColour);
        }
        pen = stop;
        start = i + 1;
    }
}

int DrawTextCore(HDC hdc, std::u16string_view text, RECT* rect, UINT format,
                 DRAWTEXTPARAMS* params) {
    TEXTMETRICA tm;
    if (!rect || !gdi::text::FontMetrics(hdc, &tm)) return 0;
    // Checked before anything else in params is read or written.
    if (params && params->cbSize != sizeof(DRAWTEXTPARAMS)) return 0;
    // Positions are worked out in 64 bits: callers pass extreme rectangles and margins.
    const int64_t leftMargin = params ? params->iLeftMargin : 0;
    const int64_t rightMargin = params ? params->iRightMargin : 0;
    const int64_t tabChars = params && params->iTabLength > 0 ? params->iTabLength : 8;
    const int64_t lineHeight =
        tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);

    const RECT box = Normalised(*rect);
    const bool calc = format & DT_CALCRECT;
    // DT_CALCRECT keeps the caller's left and right as given, because its results are written
    // relative to rect->left and rect->top; drawing uses the ordered box.
    const int64_t left = int64_t{calc ? rect->left : box.left} + leftMargin;
    const int64_t right = int64_t{calc ? rect->right : box.right} - rightMargin;
    const int available = Saturated(right - left);

    Workspace& workspace = TheWorkspace();
    Measurer measure(hdc, format & DT_EXPANDTABS, Saturated(tabChars * tm.tmAveCharWidth),
                     workspace);
    ResolvePrefixes(text, format, workspace.marked);
    BreakLines(workspace.marked, format, available, measure, workspace);
    const std::span<const Line> lines = workspace.Lines();
    const int64_t height = static_cast<int64_t>(lines.size()) * lineHeight;
    // Counts the characters passed in, ampersands and line breaks included, not those left after
    // layout.
    if (params) params->uiLengthDrawn = static_cast<UINT>(text.size());

    if (calc) {
        int widest = 0;
        for (const Line& line : lines) widest = std::max(widest, line.width);
        // Adds both margins back, so drawing into the result leaves exactly the widest line's
        // room: left 10, margins 2 and 3 and a width of 50 give right = 65, and 65 - 3 - 12 = 50.
        rect->right = Saturated(int64_t{rect->left} + leftMargin + widest + rightMargin);
        rect->bottom = Saturated(int64_t{rect->top} + height);
        return Saturated(height);
    }

    int64_t y = box.top;
    // Vertical placement applies to single lines only. In a box from 0 to 100 a height of 16 is
    // centred at y = 42; text taller than the box starts above it.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = box.top + (int64_t{box.bottom} - box.top - height) / 2;
        else if (format & DT_BOTTOM)
            y = box.bottom - height;
    }
    // Clipping is to the whole box, not to the area between the margins.
    const RECT* clip = (format & DT_NOCLIP) ? nullptr : &box;
    for (const Line& line : lines) {
        int64_t x = left;
        if (format & DT_CENTER)
            x = left + (int64_t{available} - line.width) / 2;
        else if (format & DT_RIGHT)
            x = right - line.width;
        // Passes the font height without external leading, so an opaque tab gap does not fill the
        // leading between lines.
        DrawLine(hdc, line, Saturated(x), Saturated(y), tm.tmHeight, measure, clip);
        y += lineHeight;
    }
    return Saturated(height);
}

std::u16string_view CountedWide(const WCHAR* text, int count) {
    // The entry points let a null text through only with a count of 0, which becomes empty text.
    if (!text) return {};
    if (count < 0) return std::u16string_view(text);
    return std::u16string_view(text, static_cast<size_t>(count));
}

std::string_view CountedAnsi(const char* text, int count) {
    if (!text) return {};
    if (count < 0) return std::string_view(text);
    return std::string_view(text, static_cast<size_t>(count));
}

}  // namespace
}  // namespace user::draw

int DrawTextA(HDC hdc, const char* text, int count, RECT* rect, UINT format) {
    if (!text && count != 0) return 0;
    // The converted text has to stay in a local, since DrawTextCore reads it through a view for
    // the whole call.
    const gdi::text::AnsiRun wide(user::draw::CountedAnsi(text, count));
    return user::draw::DrawTextCore(hdc, wide.View(), rect, format, nullptr);
}

int DrawTextW(HDC hdc, const WCHAR* text, int count, RECT* rect, UINT format) {
    if (!text && count != 0) return 0;
    return user::draw::DrawTextCore(hdc, user::draw::CountedWide(text, count), rect, format,
                                    nullptr);
}

int DrawTextExA(HDC hdc, const char* text, int count, RECT* rect, UINT format,
                DRAWTEXTPARAMS* params) {
    if (!text && count != 0) return 0;
    const gdi::text::AnsiRun wide(user::draw::CountedAnsi(text, count));
    return user::draw::DrawTextCore(hdc, wide.View(), rect, format, params);
}

int DrawTextExW(HDC hdc, const WCHAR* text, int count, RECT* rect, UINT format,
                DRAWTEXTPARAMS* params) {
    if (!text && count != 0) return 0;
    return user::draw::DrawTextCore(hdc, user::draw::CountedWide(text, count), rect, format,
                                    params);
}
