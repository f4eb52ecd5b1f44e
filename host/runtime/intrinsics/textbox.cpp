#include "host/runtime/intrinsics/textbox.h"

#include <algorithm>

#include "host/platform/gdi/text/text.h"
#include "host/platform/user/clipboard.h"
#include "host/platform/user/menu.h"
#include "host/runtime/intrinsics/paint.h"

namespace runtime::intrinsics {

namespace {

// The high bit marks a system colour and the low byte is its index, so these follow the user's
// colour scheme.
constexpr OLE_COLOR kWindow = 0x80000005;
constexpr OLE_COLOR kWindowText = 0x80000008;
constexpr OLE_COLOR kHighlight = 0x8000000D;
constexpr OLE_COLOR kHighlightText = 0x8000000E;
// Private message that OnFocus posts and HandleMessage answers by taking the focus back.
constexpr UINT kRefocus = WM_APP + 0x61;
constexpr int kMargin = 2;
constexpr int kBarWidth = 16;

// Starts at 1 because TrackPopupMenu returns 0 when nothing is chosen.
enum MenuCommand : UINT { kUndo = 1, kCut, kCopy, kPaste, kDelete, kSelectAll };

// A DC of the control's window with its font selected, for measuring outside WM_PAINT.
class MeasuringDC {
  public:
    MeasuringDC(HWND hwnd, HFONT font) : m_hwnd(hwnd), m_dc(GetDC(hwnd)) {
        m_old = SelectObject(m_dc, font);
    }
    ~MeasuringDC() {
        // The old font goes back before the DC is released, so the control's font is not left
        // selected in it.
        SelectObject(m_dc, m_old);
        ReleaseDC(m_hwnd, m_dc);
    }
    HDC dc() const { return m_dc; }

  private:
    HWND m_hwnd;
    HDC m_dc;
    HGDIOBJ m_old;
};

int16_t InRange(int16_t v, int16_t low, int16_t high) {
    // Setters assign the result, so the range is checked before the field changes.
    if (v < low || v > high) base::Raise(base::kErrInvalidProperty);
    return v;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

TextBox::TextBox() : Intrinsic(false) {
    SetDefaultColors(kWindow, kWindowText);
}

DWORD TextBox::WindowExStyle() const {
    return m_borderStyle == 1 ? WS_EX_CLIENTEDGE : 0;
}

// ---- Properties ----

void TextBox::SetText(std::string text) {
    // Caret and scroll offsets refer to the old text and are reset with it. Change comes last,
    // when a handler can already read the new state; it is raised even if the text is the same.
    m_text = std::move(text);
    m_anchor = m_caret = 0;
    m_scrollX = 0;
    m_topLine = 0;
    Invalidate();
    Raise("Change");
}

// Collapses the selection to one point. A start past the end is cut to it: with 5 characters, 9
// becomes 5.
void TextBox::SetSelStart(int32_t start) {
    if (start < 0) base::Raise(base::kErrInvalidProperty);
    m_anchor = m_caret = std::min(start, Length());
    ScrollToCaret();
    Invalidate();
}

void TextBox::SetSelLength(int32_t length) {
    if (length < 0) base::Raise(base::kErrInvalidProperty);
    // Read before m_anchor is overwritten, since the start depends on both ends of the selection.
    // With 10 characters, start 7 and length 5, the anchor becomes 7 and the caret 10.
    int32_t start = SelStart();
    m_anchor = start;
    m_caret = std::min(Length(), start + length);
    ScrollToCaret();
    Invalidate();
}

std::string TextBox::SelText() const {
    return m_text.substr(static_cast<size_t>(SelStart()), static_cast<size_t>(SelLength()));
}

void TextBox::SetSelText(const std::string& text) {
    // Start and length must be taken before the text changes. Replacing "bc" in "abcd" with "X"
    // gives "aXd" with the caret at 2; an empty selection makes this a plain insertion.
    int32_t start = SelStart();
    m_text.replace(static_cast<size_t>(start), static_cast<size_t>(SelLength()), text);
    m_anchor = m_caret = start + static_cast<int32_t>(text.size());
    ScrollToCaret();
    Invalidate();
    Raise("Change");
}

void TextBox::SetMaxLength(int32_t length) {
    if (length < 0) base::Raise(base::kErrInvalidProperty);
    m_maxLength = length;
}

void TextBox::SetPasswordChar(const std::string& c) {
    // An empty string gives an empty result, which turns masking off.
    m_passwordChar = c.substr(0, 1);
    Invalidate();
}

void TextBox::SetAlignment(int16_t v) {
    m_alignment = InRange(v, 0, 2);
    Invalidate();
}

void TextBox::SetBorderStyle(int16_t v) {
    m_borderStyle = InRange(v, 0, 1);
    // Without a window there is nothing to update; WindowExStyle reads the new value when it is
    // next asked.
    if (!m_hwnd) return;
    SetWindowLongA(m_hwnd, GWL_EXSTYLE, static_cast<LONG>(WindowExStyle()));
    // SWP_FRAMECHANGED makes the window recalculate its frame; changing the style alone would
    // leave the old border in place.
    SetWindowPos(m_hwnd, 0, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    Invalidate();
}

void TextBox::SetMultiLine(bool on) {
    m_multiLine = on;
    // The line count changes with the mode, so the old top line may no longer exist.
    m_topLine = 0;
    Invalidate();
}

void TextBox::SetScrollBars(int16_t v) {
    m_scrollBars = InRange(v, 0, 3);
    Invalidate();
}

void TextBox::SetHideSelection(bool on) {
    m_hideSelection = on;
    Invalidate();
}

void TextBox::SetLinkMode(int16_t v) {
    m_linkMode = InRange(v, 0, 3);
    // The Link methods append a text entry to m_linkRecord in call order and exchange no data
    // here. With topic T and item I, LinkPoke adds "LinkPoke T!I".
    m_linkRecord.push_back("LinkMode " + std::to_string(v));
}

void TextBox::LinkExecute(const std::string& command) {
    m_linkRecord.push_back("LinkExecute " + command);
}

void TextBox::LinkPoke() {
    m_linkRecord.push_back("LinkPoke " + m_linkTopic + "!" + m_linkItem);
}

void TextBox::LinkRequest() {
    m_linkRecord.push_back("LinkRequest " + m_linkTopic + "!" + m_linkItem);
}

void TextBox::LinkSend() {
    m_linkRecord.push_back("LinkSend " + m_linkTopic + "!" + m_linkItem);
}

// ---- Editing ----

void TextBox::Copy() {
    // Masked text is not copied, and an empty selection leaves the clipboard as it was.
    if (!m_passwordChar.empty() || SelLength() == 0) return;
    user::clipboard::SetText(SelText());
}

void TextBox::Cut() {
    // Repeats the conditions of Copy, so that text is not deleted when Copy would have refused it.
    if (m_locked || !m_passwordChar.empty() || SelLength() == 0) return;
    Copy();
    Replace("");
}

void TextBox::Paste() {
    auto text = user::clipboard::Text();
    if (!text || m_locked) return;
    std::string insert = *text;
    // A single-line box takes the text up to the first line break: "ab\r\ncd" inserts "ab".
    if (!m_multiLine) {
        size_t end = insert.find_first_of("\r\n");
        if (end != std::string::npos) insert.resize(end);
    }
    Replace(insert);
}

// A user edit: Locked refuses it and MaxLength cuts what does not fit.
void TextBox::Replace(const std::string& text) {
    if (m_locked) return;
    std::string insert = text;
    if (m_maxLength > 0) {
        // Room counts what remains once the selection is gone: limit 10, length 8 and 3 selected
        // leave 5, so 7 inserted characters are cut to 5. The room is negative when a property set
        // a longer text, hence the clamp to 0.
        int32_t room = m_maxLength - (Length() - SelLength());
        insert.resize(
            static_cast<size_t>(std::clamp<int32_t>(room, 0, static_cast<int32_t>(insert.size()))));
    }
    // With nothing to insert or delete, no Change is raised, for example when typing into a full
    // box.
    if (insert.empty() && SelLength() == 0) return;
    SetSelText(insert);
}

void TextBox::MoveCaret(int32_t pos, bool extend) {
    // The clamp lets callers step past either end, such as -1 from a step left at position 0. With
    // `extend` the anchor stays and the selection stretches from it.
    m_caret = std::clamp<int32_t>(pos, 0, Length());
    if (!extend) m_anchor = m_caret;
    ScrollToCaret();
    Invalidate();
}

void TextBox::OnChar(int16_t keyAscii) {
    unsigned char c = static_cast<unsigned char>(keyAscii);
    switch (c) {
        // Ctrl+C, Ctrl+V and Ctrl+X arrive as the control characters 3, 22 and 24.
        case 3:
            Copy();
            return;
        case 22:
            Paste();
            return;
        case 24:
            Cut();
            return;
        case '\b': {
            // Checked here as well as in Replace, because otherwise the anchor would move and
            // leave a selection in a locked box.
            if (m_locked) return;
            if (SelLength() == 0 && m_caret > 0) {
                // Deletes by first selecting the preceding character, or both halves of a CR LF
                // pair. In "ab\r\n" with the caret at 4 the anchor goes to 2, so no lone CR
                // remains.
                bool pair = m_caret >= 2 &&
                            m_text.compare(static_cast<size_t>(m_caret - 2), 2, "\r\n") == 0;
                m_anchor = m_caret - (pair ? 2 : 1);
            }
            Replace("");
            return;
        }
        case '\r':
            if (m_multiLine) Replace("\r\n");
            return;
        default:
            // Other control characters, such as Tab and Escape, insert nothing.
            if (c < 32) return;
            Replace(std::string(1, static_cast<char>(c)));
    }
}

void TextBox::OnKeyDown(int16_t keyCode, int16_t shift) {
    // Bit 1 of `shift` is the Shift key and bit 2 is Ctrl.
    bool extend = (shift & 1) != 0, ctrl = (shift & 2) != 0;
    MeasuringDC m(m_hwnd, FontHandle());
    auto lines = Lines(m.dc(), TextArea().right - TextArea().left);
    int li = LineOf(lines, m_caret);
    auto stepBack = [&](int32_t p) {
        // The caret crosses CR LF in one step. The test for p >= 2 keeps the offset given to
        // compare from going negative.
        if (p >= 2 && m_text.compare(static_cast<size_t>(p - 2), 2, "\r\n") == 0) return p - 2;
        return p - 1;
    };
    auto stepForward = [&](int32_t p) {
        // At the end of the text compare sees an empty string, so this returns one past the end
        // and MoveCaret clamps it.
        if (m_text.compare(static_cast<size_t>(p), 2, "\r\n") == 0) return p + 2;
        return p + 1;
    };
    auto vertical = [&](int delta) {
        int target = std::clamp(li + delta, 0, static_cast<int>(lines.size()) - 1);
        if (target == li) return m_caret;
        POINT p = CaretPoint(m.dc(), lines, m_caret);
        RECT area = TextArea();
        return PositionAt(p.x, area.top + (target - m_topLine) * LineHeight(m.dc()) + 1);
    };
    switch (keyCode) {
        case VK_LEFT:
            // Without Shift, an arrow key collapses a selection to its edge on that side instead
            // of moving one character from the caret.
            if (SelLength() && !extend) return MoveCaret(SelStart(), false);
            return MoveCaret(stepBack(m_caret), extend);
        case VK_RIGHT:
            if (SelLength() && !extend) return MoveCaret(SelStart() + SelLength(), false);
            return MoveCaret(stepForward(m_caret), extend);
        case VK_HOME:
            return MoveCaret(ctrl ? 0 : lines[static_cast<size_t>(li)].start, extend);
        case VK_END:
            return MoveCaret(
                ctrl ? Length()
                     : lines[static_cast<size_t>(li)].start + lines[static_cast<size_t>(li)].length,
                extend);
        case VK_UP:
            // A single-line box has no line above or below, so Up and Down act as Left and Right.
            if (!m_multiLine) return MoveCaret(stepBack(m_caret), extend);
            return MoveCaret(vertical(-1), extend);
        case VK_DOWN:
            if (!m_multiLine) return MoveCaret(stepForward(m_caret), extend);
            return MoveCaret(vertical(1), extend);
        case VK_DELETE:
            // Shift+Delete cuts, Ctrl+Insert copies and Shift+Insert pastes.
            if (extend) return Cut();
            if (m_locked) return;
            // Selects the next character or CR LF pair for Replace to remove; at the end of the
            // text nothing is selected and nothing happens.
            if (SelLength() == 0 && m_caret < Length()) m_anchor = stepForward(m_caret);
            return Replace("");
        case VK_INSERT:
            if (ctrl) return Copy();
            if (extend) return Paste();
            return;
        default:
            return;
    }
}

// ---- Layout ----

std::string TextBox::Shown() const {
    // The masked string has the same length as m_text, so offsets are valid in both. Multi-line
    // boxes are not masked.
    if (m_passwordChar.empty() || m_multiLine) return m_text;
    return std::string(m_text.size(), m_passwordChar[0]);
}

int TextBox::Extent(HDC dc, int32_t start, int32_t length) const {
    // Measures the shown text, so widths match what is drawn under a mask. `start + length` must
    // not pass the end of the text.
    if (length <= 0) return 0;
    std::string shown = Shown();
    SIZE size{};
    GetTextExtentPoint32A(dc, shown.c_str() + start, length, &size);
    return size.cx;
}

int TextBox::LineHeight(HDC dc) const {
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    // At least 1, because callers divide by it.
    return std::max<int>(1, tm.tmHeight);
}

RECT TextBox::TextArea() const {
    RECT client{};
    if (m_hwnd) GetClientRect(m_hwnd, &client);
    // A client area of 100 by 50 with a bar has the bar at x 84 to 100 and leaves text 2 to 82
    // across and 1 to 49 down.
    if (HasVerticalBar()) client.right = VerticalBar().left;
    InflateRect(&client, -kMargin, -1);
    return client;
}

RECT TextBox::VerticalBar() const {
    RECT client{};
    if (m_hwnd) GetClientRect(m_hwnd, &client);
    return RECT{std::max<LONG>(0, client.right - kBarWidth), 0, client.right, client.bottom};
}

void TextBox::ScrollLines(int delta) {
    MeasuringDC m(m_hwnd, FontHandle());
    RECT area = TextArea();
    int lines = static_cast<int>(Lines(m.dc(), area.right - area.left).size());
    int visible = std::max(1, static_cast<int>(area.bottom - area.top) / LineHeight(m.dc()));
    // Stops when the last line reaches the bottom: 20 lines with 6 visible allow a top line up to
    // 14, and text that fits stays at 0. The caret does not move.
    int top = std::clamp(m_topLine + delta, 0, std::max(0, lines - visible));
    if (top == m_topLine) return;
    m_topLine = top;
    Invalidate();
}

void TextBox::DrawVerticalBar(HDC dc) {
    RECT bar = VerticalBar();
    paint::Fill(dc, bar, 0x80000000);
    // The arrow squares must match the areas HandleMessage tests; there is no thumb between them.
    RECT up{bar.left, bar.top, bar.right, bar.top + kBarWidth};
    RECT down{bar.left, bar.bottom - kBarWidth, bar.right, bar.bottom};
    DrawFrameControl(dc, &up, DFC_SCROLL, DFCS_SCROLLUP);
    DrawFrameControl(dc, &down, DFC_SCROLL, DFCS_SCROLLDOWN);
}

// Lines end at line breaks; without a horizontal scroll bar a multi-line box also wraps at
// blanks (a word longer than the line breaks where it must).
std::vector<TextBox::Line> TextBox::Lines(HDC dc, int width) const {
    // A single-line box is one line even if its text contains line breaks.
    if (!m_multiLine) return {{0, Length()}};
    std::vector<Line> lines;
    bool wrap = m_scrollBars != 1 && m_scrollBars != 3;
    // Yields at least one line, also for empty text, and an empty last line after a final break;
    // callers index the result without checking. "ab\r\ncd" gives {0, 2} and {4, 2}, with the
    // break characters in neither line.
    int32_t p = 0;
    while (true) {
        size_t found = m_text.find('\n', static_cast<size_t>(p));
        int32_t end = found == std::string::npos ? Length() : static_cast<int32_t>(found);
        int32_t next = end + 1;
        if (end > p && m_text[static_cast<size_t>(end - 1)] == '\r') --end;
        int32_t start = p;
        while (wrap && end - start > 0 && Extent(dc, start, end - start) > width) {
            // Counts how many characters fit but takes at least one, so the loop advances even
            // when the box is narrower than a character.
            int32_t fit = start + 1;
            while (fit < end && Extent(dc, start, fit + 1 - start) <= width) ++fit;
            // Goes back to just after the last blank, which stays on the upper line. If 9
            // characters of "one two three" fit, the cut falls from 9 to 8 and the next line
            // starts at "three".
            int32_t cut = fit;
            while (cut > start && !IsSpace(m_text[static_cast<size_t>(cut - 1)])) --cut;
            if (cut == start) cut = fit;
            lines.push_back({start, cut - start});
            start = cut;
        }
        lines.push_back({start, end - start});
        if (found == std::string::npos) break;
        p = next;
    }
    return lines;
}

int TextBox::LineOf(const std::vector<Line>& lines, int32_t pos) const {
    // Takes the last line that starts at or before `pos`. A position at a wrap therefore belongs
    // to the lower line, and one inside a CR LF pair to the line before it.
    int at = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].start <= pos) at = static_cast<int>(i);
    }
    return at;
}

int TextBox::LineX(HDC dc, const Line& line, int width) const {
    int used = Extent(dc, line.start, line.length);
    RECT area = TextArea();
    // 1 aligns right and 2 centres; the spare pixel on the right leaves room for the caret. With
    // width 100 and text 40 wide, the offsets are 59 and 30.
    if (m_alignment == 1) return area.left + width - used - 1;
    if (m_alignment == 2) return area.left + (width - used) / 2;
    return area.left;
}

POINT TextBox::CaretPoint(HDC dc, const std::vector<Line>& lines, int32_t pos) const {
    RECT area = TextArea();
    int li = LineOf(lines, pos);
    const Line& line = lines[static_cast<size_t>(li)];
    int x = LineX(dc, line, area.right - area.left) +
            Extent(dc, line.start, std::min(pos, line.start + line.length) - line.start) -
            m_scrollX;
    return POINT{x, area.top + (li - m_topLine) * LineHeight(dc)};
}

int32_t TextBox::PositionAt(int x, int y) {
    MeasuringDC m(m_hwnd, FontHandle());
    RECT area = TextArea();
    auto lines = Lines(m.dc(), area.right - area.left);
    int li = m_topLine + (y - area.top) / LineHeight(m.dc());
    // Division rounds towards zero, so 5 pixels above the area would still give the top line.
    // Stepping to the line before lets a drag or the Up key scroll upwards.
    if (y < area.top) li = m_topLine - 1;
    li = std::clamp(li, 0, static_cast<int>(lines.size()) - 1);
    const Line& line = lines[static_cast<size_t>(li)];
    int left = LineX(m.dc(), line, area.right - area.left) - m_scrollX;
    int32_t best = line.start;
    for (int32_t n = 1; n <= line.length; ++n) {
        int before = left + Extent(m.dc(), line.start, n - 1);
        int after = left + Extent(m.dc(), line.start, n);
        // A character is passed at its middle: if it spans x 10 to 18, a hit at 13 falls before it
        // and one at 14 after it. The loop ends at the line's length, so a hit cannot land beyond
        // the line's text.
        if (x >= (before + after) / 2) best = line.start + n;
    }
    return best;
}

void TextBox::ScrollToCaret() {
    if (!m_hwnd) return;
    MeasuringDC m(m_hwnd, FontHandle());
    RECT area = TextArea();
    int width = area.right - area.left;
    auto lines = Lines(m.dc(), width);
    int li = LineOf(lines, m_caret);
    // Wrapped lines fit the width, so sideways scrolling is left to single-line boxes and those
    // with a horizontal bar.
    if (!m_multiLine || m_scrollBars == 1 || m_scrollBars == 3) {
        const Line& line = lines[static_cast<size_t>(li)];
        int x = LineX(m.dc(), line, width) - area.left +
                Extent(m.dc(), line.start, m_caret - line.start);
        // Puts the caret in the last pixel column: with width 100 and x 130 the scroll becomes 31,
        // which shows the caret at 99.
        if (x - m_scrollX >= width) m_scrollX = x - width + 1;
        if (x < m_scrollX) m_scrollX = x;
    }
    int visible = std::max(1, static_cast<int>(area.bottom - area.top) / LineHeight(m.dc()));
    if (li < m_topLine) m_topLine = li;
    if (li >= m_topLine + visible) m_topLine = li - visible + 1;
}

// ---- Drawing and input ----

void TextBox::Draw(HDC dc, const RECT& box) {
    paint::Fill(dc, box, BackColor());
    HGDIOBJ old = SelectFont(dc);
    RECT area = TextArea();
    int width = area.right - area.left;
    // Saved after the font is selected, so RestoreDC drops the clipping and colours but keeps the
    // font for DeselectFont. The restore comes before the bar is drawn, because the bar lies
    // outside the clip.
    int saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    SetBkMode(dc, TRANSPARENT);
    std::string shown = Shown();
    auto lines = Lines(dc, width);
    int lh = LineHeight(dc);
    bool showSelection = SelLength() > 0 && (m_focused || !m_hideSelection);
    int32_t selStart = SelStart(), selEnd = SelStart() + SelLength();
    for (size_t i = static_cast<size_t>(m_topLine); i < lines.size(); ++i) {
        int y = area.top + static_cast<int>(i - static_cast<size_t>(m_topLine)) * lh;
        if (y >= area.bottom) break;
        const Line& line = lines[i];
        int x = LineX(dc, line, width) - m_scrollX;
        SetTextColor(dc, paint::Rgb(Enabled() ? ForeColor() : 0x80000011));
        TextOutA(dc, x, y, shown.c_str() + line.start, line.length);
        // Cuts the selection to this line and paints that part again over the plain text.
        // Selection 3 to 12 on a line of 10 characters starting at 8 repaints 8 to 12.
        int32_t from = std::max(selStart, line.start);
        int32_t to = std::min(selEnd, line.start + line.length);
        if (!showSelection || from >= to) continue;
        int sx = x + Extent(dc, line.start, from - line.start);
        RECT band{sx, y, sx + Extent(dc, from, to - from), y + lh};
        paint::Fill(dc, band, kHighlight);
        SetTextColor(dc, paint::Rgb(kHighlightText));
        TextOutA(dc, sx, y, shown.c_str() + from, to - from);
    }
    if (m_focused) {
        POINT p = CaretPoint(dc, lines, m_caret);
        RECT caret{p.x, p.y, p.x + 1, p.y + lh};
        paint::Fill(dc, caret, ForeColor());
    }
    RestoreDC(dc, saved);
    if (HasVerticalBar()) DrawVerticalBar(dc);
    DeselectFont(dc, old);
}

void TextBox::OnMouse(UINT msg, WPARAM wparam, int x, int y) {
    switch (msg) {
        case WM_LBUTTONDOWN:
            MoveCaret(PositionAt(x, y), (ShiftState() & 1) != 0);
            m_dragging = true;
            return;
        case WM_MOUSEMOVE:
            // The button state is tested too, so a release that this window did not see does not
            // leave the drag running.
            if (m_dragging && (wparam & MK_LBUTTON)) MoveCaret(PositionAt(x, y), true);
            return;
        case WM_LBUTTONUP:
            m_dragging = false;
            return;
        case WM_LBUTTONDBLCLK: {
            // Widens from the hit position to the nearest blank or line break on each side,
            // without including it: a double click within "two" of "one two" selects 4 to 7.
            int32_t pos = PositionAt(x, y), start = pos, end = pos;
            while (start > 0 && !IsSpace(m_text[static_cast<size_t>(start - 1)]) &&
                   m_text[static_cast<size_t>(start - 1)] != '\n') {
                --start;
            }
            while (end < Length() && !IsSpace(m_text[static_cast<size_t>(end)]) &&
                   m_text[static_cast<size_t>(end)] != '\r') {
                ++end;
            }
            m_anchor = start;
            MoveCaret(end, true);
            return;
        }
        default:
            return;
    }
}

void TextBox::OnFocus(bool gained) {
    m_focused = gained;
    Invalidate();
    if (gained) return;
    auto out = Raise("Validate", {base::Variant::FromBool(false)});
    // The handler's Cancel comes back in `out`. The focus is taken back by a posted message, so
    // that it happens after the current focus change has finished.
    if (!out.empty() && out[0].ToBool()) PostMessageA(m_hwnd, kRefocus, 0, 0);
}

void TextBox::ShowContextMenu(int screenX, int screenY) {
    HMENU menu = CreatePopupMenu();
    bool selection = SelLength() > 0;
    bool secret = !m_passwordChar.empty();
    // The greyed entries follow the conditions of Cut, Copy, Paste and Replace. Undo is greyed in
    // each case and has no branch below.
    auto enabled = [](bool on) { return on ? MF_STRING : MF_STRING | MF_GRAYED; };
    AppendMenuA(menu, enabled(false), kUndo, "&Undo");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, enabled(selection && !m_locked && !secret), kCut, "Cu&t");
    AppendMenuA(menu, enabled(selection && !secret), kCopy, "&Copy");
    AppendMenuA(menu, enabled(!m_locked && user::clipboard::Text().has_value()), kPaste, "&Paste");
    AppendMenuA(menu, enabled(selection && !m_locked), kDelete, "&Delete");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, enabled(Length() > 0), kSelectAll, "Select &All");
    BOOL command =
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screenX, screenY, 0, m_hwnd, nullptr);
    DestroyMenu(menu);
    switch (static_cast<UINT>(command)) {
        case kCut:
            Cut();
            break;
        case kCopy:
            Copy();
            break;
        case kPaste:
            Paste();
            break;
        case kDelete:
            Replace("");
            break;
        case kSelectAll:
            m_anchor = 0;
            MoveCaret(Length(), true);
            break;
        default:
            break;
    }
}

LRESULT TextBox::HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
    // Event handlers run from here may release the control, so it is held until the function
    // returns.
    auto keepAlive = shared_from_this();
    if (msg == kRefocus) {
        ::SetFocus(m_hwnd);
        return 0;
    }
    if (msg == WM_CONTEXTMENU) {
        ShowContextMenu(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
        return 0;
    }
    // A new width can wrap the text differently and move the caret out of view. The message still
    // goes on to the base class.
    if (msg == WM_SIZE) ScrollToCaret();
    if (msg == WM_MOUSEWHEEL && m_multiLine) {
        // One notch is 120 and scrolls 3 lines, up for a positive turn. Multiplying first keeps
        // small turns: 40 gives -1 rather than 0.
        ScrollLines(-3 * static_cast<int16_t>(HIWORD(wparam)) / 120);
        return 0;
    }
    // Clicks on the bar are used up here, before the base class sees them, so they do not move the
    // caret.
    if (msg == WM_LBUTTONDOWN && HasVerticalBar() && GET_X_LPARAM(lparam) >= VerticalBar().left) {
        RECT bar = VerticalBar();
        int y = GET_Y_LPARAM(lparam);
        MeasuringDC m(m_hwnd, FontHandle());
        int page =
            std::max(1, static_cast<int>(TextArea().bottom - TextArea().top) / LineHeight(m.dc()));
        if (y < kBarWidth) {
            ScrollLines(-1);
        } else if (y >= bar.bottom - kBarWidth) {
            ScrollLines(1);
        } else {
            // Between the arrows, the upper half of the bar pages up and the lower half pages
            // down.
            ScrollLines(y < bar.bottom / 2 ? -page : page);
        }
        return 0;
    }
    LRESULT result = Intrinsic::HandleMessage(msg, wparam, lparam);
    // The window is tested again because handling the message may have destroyed it.
    // WM_CONTEXTMENU carries screen coordinates and comes back through this function.
    if (msg == WM_RBUTTONUP && m_hwnd) {
        POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
        ClientToScreen(m_hwnd, &p);
        SendMessageA(m_hwnd, WM_CONTEXTMENU, static_cast<WPARAM>(m_hwnd), MAKELPARAM(p.x, p.y));
    }
    return result;
}

void TextBox::SetMousePointer(int16_t pointer) {
    if ((pointer < 0 || pointer > 15) && pointer != 99) base::Raise(base::kErrInvalidProperty);
    m_mousePointer = pointer;
}

const ClassDesc& TextBox::Class() {
    using T = TextBox;
    static const ClassDesc desc = [] {
        ClassDesc d{.name = "TextBox", .progId = "VB.TextBox"};
        constexpr int32_t b = 0x40030000;
        d.members = Table({
            {
                Get("Text", 0, &T::Text, runtime::Text(), "", kFlagDefault),
                Put("Text", 0, &T::SetText, {Param("v", runtime::Text())}),
                Get("SelStart", b + 1, &T::SelStart, Long()),
                Put("SelStart", b + 1, &T::SetSelStart, {Param("v", Long())}),
                Get("SelLength", b + 2, &T::SelLength, Long()),
                Put("SelLength", b + 2, &T::SetSelLength, {Param("v", Long())}),
                Get("SelText", b + 3, &T::SelText, runtime::Text()),
                Put("SelText", b + 3, &T::SetSelText, {Param("v", runtime::Text())}),
                Get("MaxLength", b + 4, &T::MaxLength, Long()),
                Put("MaxLength", b + 4, &T::SetMaxLength, {Param("v", Long())}),
                Get("Locked", b + 5, &T::Locked, Boolean()),
                Put("Locked", b + 5, &T::SetLocked, {Param("v", Boolean())}),
                Get("PasswordChar", b + 6, &T::PasswordChar, runtime::Text()),
                Put("PasswordChar", b + 6, &T::SetPasswordChar, {Param("v", runtime::Text())}),
                Get("Alignment", b + 7, &T::Alignment, Integer()),
                Put("Alignment", b + 7, &T::SetAlignment, {Param("v", Integer())}),
                Get("BorderStyle", kDispidBorderStyle, &T::BorderStyle, Integer()),
                Put("BorderStyle", kDispidBorderStyle, &T::SetBorderStyle, {Param("v", Integer())}),
                Get("MultiLine", b + 8, &T::MultiLine, Boolean()),
                Put("MultiLine", b + 8, &T::SetMultiLine, {Param("v", Boolean())}),
                Get("ScrollBars", b + 9, &T::ScrollBars, Integer()),
                Put("ScrollBars", b + 9, &T::SetScrollBars, {Param("v", Integer())}),
                Get("HideSelection", b + 10, &T::HideSelection, Boolean()),
                Put("HideSelection", b + 10, &T::SetHideSelection, {Param("v", Boolean())}),
                Get("LinkTopic", b + 11, &T::LinkTopic, runtime::Text()),
                Put("LinkTopic", b + 11, &T::SetLinkTopic, {Param("v", runtime::Text())}),
                Get("LinkItem", b + 12, &T::LinkItem, runtime::Text()),
                Put("LinkItem", b + 12, &T::SetLinkItem, {Param("v", runtime::Text())}),
                Get("LinkMode", b + 13, &T::LinkMode, Integer()),
                Put("LinkMode", b + 13, &T::SetLinkMode, {Param("v", Integer())}),
                Get("LinkTimeout", b + 14, &T::LinkTimeout, Integer()),
                Put("LinkTimeout", b + 14, &T::SetLinkTimeout, {Param("v", Integer())}),
                Method("LinkExecute", b + 15, &T::LinkExecute, {Param("Command", runtime::Text())}),
                Method("LinkPoke", b + 16, &T::LinkPoke),
                Method("LinkRequest", b + 17, &T::LinkRequest),
                Method("LinkSend", b + 18, &T::LinkSend),
                Get("RightToLeft", kDispidRightToLeft, &T::RightToLeft, Boolean()),
                Put("RightToLeft", kDispidRightToLeft, &T::SetRightToLeft, {Param("v", Boolean())}),
                Get("MousePointer", b + 19, &T::MousePointer, Integer()),
                Put("MousePointer", b + 19, &T::SetMousePointer, {Param("v", Integer())}),
                Get("MouseIcon", b + 20, &T::MouseIcon, PictureType()),
                PutRef("MouseIcon", b + 20, &T::SetMouseIcon, {Param("v", PictureType())}),
            },
            CommonMembers(),
        });
        d.events = Table({MouseEvents(),
                          KeyEvents(),
                          {Event("Change", 0x40030100),
                           Event("Validate", 0x40030101, {Param("Cancel", Boolean())})}});
        return d;
    }();
    return desc;
}

namespace {

// Runs during static initialisation, so the factory is registered without an explicit call.
const bool kRegistered = [] {
    RegisterIntrinsic(TextBox::Class(), [] { return std::make_shared<TextBox>(); });
    return true;
}();

}  // namespace

}  // namespace runtime::intrinsics
