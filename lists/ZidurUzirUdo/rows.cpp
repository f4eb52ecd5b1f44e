// The visible rows and the painting of items: the row table, the row under a y position, the
// list redraw, one item with its bar, text, check box and focus frame.
#include <algorithm>
#include <climits>
#include <cmath>

#include "host/base/numbers.h"
#include "host/base/text.h"
#include "host/platform/ole/olecolor.h"
#include "host/platform/user/draw/draw.h"
#include "host/platform/user/draw/drawtext.h"
#include "host/platform/user/user.h"
#include "lists/ZidurUzirUdo/listbox.h"

namespace zidur {

namespace {

constexpr int kCheckBoxSize = 13;

// The painting loops include both ends of a run, so {11, 4, 4} is one pixel and {3, 9, 12} is
// four.
struct Stroke {
    int d, from, to;
};

// The glyphs' pixel runs: row offset and column run.
constexpr Stroke kCrossRuns[] = {{4, 1, 2}, {4, 6, 7}, {5, 1, 3}, {5, 5, 7},  {6, 2, 6}, {7, 3, 5},
                                 {8, 2, 6}, {9, 1, 3}, {9, 5, 7}, {10, 1, 2}, {10, 6, 7}};
constexpr Stroke kTickRuns[] = {{3, 9, 12}, {4, 8, 11}, {5, 7, 10}, {6, 1, 2},
                                {6, 6, 9},  {7, 1, 3},  {7, 5, 8},  {8, 1, 7},
                                {9, 2, 6},  {10, 3, 5}, {11, 4, 4}};

}  // namespace

// In check box style the pitch stays at 15 or more, because the box frame runs from its top to top
// + 14 and would otherwise overlap the next one. A line height of 13 gives 15, one of 16 gives 18.
int32_t ZidurUzirUdo::RowPitch() const {
    if (m_style != kCheckBox) return m_lineHeight;
    return m_lineHeight <= 13 ? 15 : m_lineHeight + 2;
}

// Centres the box on a text line taller than 13: at line height 19 it starts 3 pixels below the
// row's top.
int32_t ZidurUzirUdo::CheckTop(int row) const {
    const int32_t top = m_rowTop[static_cast<size_t>(row)];
    if (m_lineHeight <= 13) return top;
    return base::CLng((m_lineHeight - 13) / 2.0 + top);
}

bool ZidurUzirUdo::Flag(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(m_items.size())) return false;
    return m_items[static_cast<size_t>(index)].selected != 0;
}

// With height 110, border 1 and pitch 16, h is 98 and six rows fit, at tops 6, 22, 38 and so on.
// Later table entries keep their old values, so readers must stay below m_rowsPerPage.
void ZidurUzirUdo::LayoutRows() {
    const int b = Border();
    const double h = base::CLng(ScaleHeight() - 10 - 2.0 * b);
    const int32_t pitch = RowPitch();
    // No row fits a control shorter than one row, nor a font without height; at most the table.
    int32_t rows = pitch > 0 ? static_cast<int32_t>(std::floor(h / pitch)) : 0;
    m_rowsPerPage = std::clamp(rows, 0, kMaxRows);
    m_textLeft = m_style == kCheckBox ? b + 23 : b + 3;
    m_rowTop[0] = b + 5;
    for (int i = 1; i < m_rowsPerPage; ++i) m_rowTop[i] = m_rowTop[i - 1] + pitch;
}

// Binary search over m_rowTop. A y above the first row gives row 0 and one below the last gives
// the last row; -1 means that there are no rows. IsInList is the test for the list's edges.
int32_t ZidurUzirUdo::FindRowAtY(float y) const {
    if (m_rowsPerPage <= 0) return -1;
    auto top = [&](int32_t row) {
        return row < m_rowsPerPage ? static_cast<double>(m_rowTop[row])
                                   : static_cast<double>(INT_MAX);
    };
    // The last row is left out of hi and reached through lo: with six rows and y in row 5, lo ends
    // at 5, above hi at 4, and the lo > hi branch takes it.
    int32_t lo = 0, hi = m_rowsPerPage - 2;
    int32_t row = 0;
    for (int guard = 0; guard < 64; ++guard) {
        const int32_t mid =
            std::clamp(base::CLng((static_cast<double>(lo) + hi) / 2), 0, m_rowsPerPage - 1);
        // A row owns its top edge but not the next row's: with tops 6 and 22, y = 22 belongs to
        // row 1.
        if (top(mid) <= y && y < top(mid + 1)) {
            row = mid;
            break;
        }
        if (lo > hi) {
            row = lo;
            break;
        }
        if (y > top(mid)) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return std::clamp(row, 0, m_rowsPerPage - 1);
}

bool ZidurUzirUdo::IsIndexVisible(int32_t index) const {
    return m_firstVisible <= index && index <= m_lastVisible;
}

int32_t ZidurUzirUdo::GetRowOfIndex(int32_t index) const {
    return IsIndexVisible(index) ? index - m_firstVisible : -1;
}

bool ZidurUzirUdo::IsInList(float x, float y) const {
    const double b = Border();
    const double right = std::nearbyint(ScaleWidth() - b - (m_scrollBarVisible ? 15 : 0) - 1);
    return b <= x && x <= right && b <= y && y <= ScaleHeight() - b;
}

// Repairs the visible window before painting, so callers may leave it a row off: with 20 items and
// 6 rows, 15 to 19 becomes 14 to 19. An m_firstVisible of -1 stands for no window, and then just
// the background is shown.
void ZidurUzirUdo::RedrawList(float thumbOffset) {
    // Without a row there is nothing to scroll.
    m_scrollBarVisible = m_rowsPerPage > 0 && m_listCount > m_rowsPerPage;
    DrawBackground();
    if (m_firstVisible == -1) {
        DrawingSurface::Refresh();
        return;
    }
    if (m_listCount > m_rowsPerPage) {
        if (IsIndexVisible(m_listCount - 1)) {
            m_lastVisible = m_listCount - 1;
            m_firstVisible = m_listCount - m_rowsPerPage;
        } else {
            m_lastVisible = std::min(m_firstVisible + m_rowsPerPage - 1, m_listCount - 1);
            m_firstVisible = m_lastVisible - m_rowsPerPage + 1;
        }
    } else {
        m_firstVisible = 0;
        m_lastVisible = m_listCount - 1;
    }
    m_topIndex = m_firstVisible;
    if (m_rowsPerPage > 0) {
        for (int32_t i = m_firstVisible; i <= m_lastVisible; ++i) DrawItem(i, Flag(i), false);
        // The caret item is painted a second time, now with its focus frame. In check box style
        // the highlight is passed as true, since Flag there means checked, and DrawItem still
        // limits the bar to m_currentIndex.
        if (m_style != kCheckBox) {
            DrawItem(m_caretIndex, Flag(m_caretIndex), true);
        } else {
            // Painting changes state here: with no current item, item 0 becomes current item,
            // caret and list index at once.
            if (m_currentIndex == -1) m_currentIndex = m_caretIndex = m_listIndex = 0;
            DrawItem(m_caretIndex, true, true);
        }
    }
    if (m_scrollBarVisible) DrawScrollBar(thumbOffset);
    if (m_curveTopLeft + static_cast<int64_t>(m_curveTopRight) + m_curveBottomLeft +
                m_curveBottomRight >
            0 ||
        HasPicture(m_active.picture)) {
        ApplyCurvedRegion();
    }
    DrawingSurface::Refresh();
}

void ZidurUzirUdo::DrawItem(int32_t index, bool highlight, bool focus) {
    if (!IsIndexVisible(index) || !m_listFont || m_rowsPerPage <= 0) return;
    if (index < 0 || index >= m_listCount) return;
    const int row = std::clamp(GetRowOfIndex(index), 0, m_rowsPerPage - 1);
    const int b = Border();
    const int sb = m_scrollBarVisible ? kBarWidth : 0;
    // In check box style the bar marks the current item and the box shows the checked state, so a
    // checked item that is not current gets no bar.
    const bool checkBox = m_style == kCheckBox;
    const bool drawnHighlighted =
        (!checkBox && highlight) || (checkBox && highlight && index == m_currentIndex);
    const int top = m_rowTop[static_cast<size_t>(row)];
    HDC dc = SurfaceDC();
    if (drawnHighlighted) {
        if (checkBox) {
            // The box area, x B .. B + 17, back to the clean background.
            BitBlt(dc, b, CheckTop(row), 18, kCheckBoxSize, m_bufferDC, b, CheckTop(row), SRCCOPY);
        }
        // The offset is also taken off the width, so the bar ends at the same right edge in both
        // cases: with width 200, border 1 and no scroll bar, 22 + 177 and 2 + 197 both give 199.
        const int o = checkBox ? 21 : 1;
        SetForeColor(m_active.selText);
        Blit(m_selGradient, dc, b + o, top, base::CLng(ScaleWidth() - 2.0 * b - sb - o),
             m_lineHeight, 0, 0, base::CLng(ScaleWidth() - 2.0 * b), m_lineHeight);
    } else {
        SetForeColor(m_active.text);
        // The erase stays within the row's pitch, so the next row's bar keeps its top line.
        const int height = std::min(m_lineHeight + 1, RowPitch());
        BitBlt(dc, b, top, base::CLng(ScaleWidth() - 2.0 * b - sb), height, m_bufferDC, b, top,
               SRCCOPY);
    }
    dc = SurfaceDC();  // applies the text colour just set
    RECT rect{m_textLeft, top, base::CLng(ScaleWidth() - b - sb), top + m_lineHeight};
    const std::string& text = m_items[static_cast<size_t>(index)].text;
    if (m_isWinNT) {
        const std::u16string wide = base::Utf8ToUtf16(text);
        DrawTextW(dc, reinterpret_cast<const WCHAR*>(wide.c_str()), -1, &rect,
                  DT_NOPREFIX | DT_SINGLELINE);
    } else {
        const std::string ansi = base::Utf8ToAnsi(text);
        DrawTextA(dc, ansi.c_str(), -1, &rect, DT_NOPREFIX | DT_SINGLELINE);
    }
    // Box and focus frame come last, because the erase and the bar would paint over them.
    if (checkBox) DrawCheckBox(row, Flag(index));
    if (focus && m_hasFocus) DrawFocusFrame(row);
}

void ZidurUzirUdo::DrawCheckBox(int row, bool checked) {
    const int top = CheckTop(row);
    const int b = Border();
    DrawFrame(b + 4, top, b + 18, top + 14, m_active.checkBox);
    if (!checked) return;
    switch (m_checkStyle) {
        case 0:
            DrawCheckArrow(top);
            break;
        case 1:
            DrawCheckTick(top);
            break;
        case 2:
            DrawCheckX(top);
            break;
        default:
            break;
    }
}

void ZidurUzirUdo::DrawCheckArrow(int top) {
    HDC dc = SurfaceDC();
    const int b = Border();
    HPEN pen = CreatePen(PS_SOLID, 2, TranslateColor(m_active.checkArrow));
    HGDIOBJ old = SelectObject(dc, pen);
    // The vertical strokes move right and lose a pixel at both ends, from top + 2 through top + 12
    // down to a point at top + 7, which makes a triangle pointing right.
    for (int k = 0; k <= 5; ++k) {
        MoveToEx(dc, b + 9 + k, top + 2 + k, nullptr);
        ::LineTo(dc, b + 9 + k, top + 12 - k);
    }
    SelectObject(dc, old);
    DeleteObject(pen);
}

void ZidurUzirUdo::DrawCheckTick(int top) {
    HDC dc = SurfaceDC();
    const COLORREF colour = TranslateColor(m_active.checkArrow);
    for (const Stroke& s : kTickRuns) {
        for (int i = s.from; i <= s.to; ++i) SetPixelV(dc, Border() + 5 + i, top + s.d, colour);
    }
}

void ZidurUzirUdo::DrawCheckX(int top) {
    HDC dc = SurfaceDC();
    const COLORREF colour = TranslateColor(m_active.checkArrow);
    for (const Stroke& s : kCrossRuns) {
        for (int i = s.from; i <= s.to; ++i) SetPixelV(dc, Border() + 7 + i, top + s.d, colour);
    }
}

void ZidurUzirUdo::DrawFocusFrame(int row) {
    const int b = Border();
    // Offset and right edge match the bar in DrawItem, so the frame encloses it; change them
    // together.
    const int o = m_style == kCheckBox ? 21 : 1;
    const int right = base::CLng(ScaleWidth() - b - (m_scrollBarVisible ? kBarWidth : 0));
    const int top = m_rowTop[static_cast<size_t>(row)];
    DrawFrame(b + o, top, right, top + m_lineHeight, m_active.focusRect);
}

}  // namespace zidur
