// Keyboard navigation: seven keys, each with one procedure per selection mode, and the range
// helpers that compute the page a key shows.
#include <algorithm>

#include "lists/ZidurUzirUdo/listbox.h"

namespace zidur {

// Turns a navigation key into a new caret, selection and visible range, then shows the result.
// Every key path first asks KeysAllowed, so the code behind it can rely on at least one item and
// on no pressed part. Mode() then picks a branch, which works on shared fields: the caret, current
// and list indexes, the item flags with their count, and the first and last visible index. Work
// that needs the old position runs before the indexes change, or from a saved copy.
bool ZidurUzirUdo::KeysAllowed() const {
    return m_pressedPart == 0 && m_listCount > 0;
}

// ---- ranges ----

void ZidurUzirUdo::CalcPageUpRange() {
    // The caret becomes the bottom row of the new page. With 5 rows and the caret at 10 the page
    // is 6..10, and the + 1 keeps the caret's own row in it.
    const int32_t n = m_listCount, r = m_rowsPerPage, c = m_caretIndex;
    if (c - r + 1 >= 0) {
        m_lastVisible = c;
        m_firstVisible = c - r + 1;
    } else {
        // Too few items lie above the caret for a full page: caret 2 with 5 rows would start at
        // -2, so the page is pinned to 0..4, or to 0..2 in a list of three.
        m_firstVisible = 0;
        m_lastVisible = n < r ? n - 1 : r - 1;
    }
}

// The mirror of the page above: the caret becomes the top row. Of 20 items in 5 rows, caret 6
// gives 6..10, while caret 17 would end at 21 and is pulled back to 15..19. A list shorter than a
// page starts at 0.
void ZidurUzirUdo::CalcPageDownRange() {
    const int32_t n = m_listCount, r = m_rowsPerPage, c = m_caretIndex;
    if (c + r - 1 < n) {
        m_firstVisible = c;
        m_lastVisible = c + r - 1;
    } else {
        m_lastVisible = n - 1;
        m_firstVisible = n >= r ? n - r : 0;
    }
}

// Fills the page from the bottom, so 20 items in 5 rows give 15..19. The caret plays no part, so
// this may run before or after it moves.
void ZidurUzirUdo::CalcEndRange() {
    m_lastVisible = m_listCount - 1;
    m_firstVisible = m_listCount >= m_rowsPerPage ? m_listCount - m_rowsPerPage : 0;
}

void ZidurUzirUdo::CalcHomeRange() {
    m_firstVisible = 0;
    m_lastVisible = m_listCount < m_rowsPerPage ? m_listCount - 1 : m_rowsPerPage - 1;
}

// Scrolls by the least that brings the caret into view, and does nothing when it is already there.
// From 5..9, caret 4 gives 4..8 and caret 10 gives 6..10. The list is redrawn only when the range
// moved, so callers still draw the caret row themselves where its look changed.
void ZidurUzirUdo::EnsureCaretVisible() {
    const int32_t n = m_listCount, r = m_rowsPerPage, c = m_caretIndex;
    if (c < m_firstVisible) {
        m_firstVisible = c;
        m_lastVisible = std::min(c + r - 1, n - 1);
        RedrawList();
    } else if (c > m_lastVisible) {
        m_lastVisible = c;
        m_firstVisible = std::max(c - r + 1, 0);
        RedrawList();
    }
}

// The ending of the extended keys: a whole redraw when more than one item was selected before
// (their bars go), else the caret row alone.
void ZidurUzirUdo::RepaintCaret(bool redrawAll) {
    if (redrawAll) {
        RedrawList();
    } else {
        DrawItem(m_caretIndex, Flag(m_caretIndex), true);
        DrawingSurface::Refresh();
    }
}

// ---- dispatchers ----

void ZidurUzirUdo::HandlePageUpKey() {
    MoveByPage(false);
}

void ZidurUzirUdo::HandlePageDownKey() {
    MoveByPage(true);
}

// Page Up and Page Down: the page above or below the caret, then the item at its top or bottom.
void ZidurUzirUdo::MoveByPage(bool down) {
    if (!KeysAllowed()) return;
    const int mode = Mode();
    // Leaves before any flag or range is touched, as no branch below would finish the move.
    if (mode < 0 || mode > 3) return;
    // The flags are cleared here but m_selCount stays out of step until the extended branch sets
    // it.
    if (mode == 3 && !m_shiftDown) ClearAll();
    if (down)
        CalcPageDownRange();
    else
        CalcPageUpRange();
    // The range has to be worked out from the old caret, before the switch moves it. With 5 rows,
    // Page Up from 10 shows 6..10 and lands on 6, so two pages share a row.
    const int32_t edge = down ? m_lastVisible : m_firstVisible;
    switch (mode) {
        case 0:
            m_currentIndex = m_caretIndex = m_listIndex = edge;
            break;
        case 1:
            m_currentIndex = edge;
            SelectCurrent();
            break;
        case 2:
            // Simple mode moves the caret without selecting: flags and count stay as they were.
            m_caretIndex = m_listIndex = edge;
            break;
        case 3:
            m_currentIndex = edge;
            SelectExtend(false);
            if (m_shiftDown) {
                // The range may cover items that were already selected, so the count is taken
                // afresh instead of being added to.
                SetSelectedRange(m_shiftAnchor, m_caretIndex, true);
                RecountSelected();
            } else {
                m_selCount = 1;
            }
            break;
    }
    RedrawList();
}

void ZidurUzirUdo::HandleEndKey() {
    if (!KeysAllowed()) return;
    const int32_t last = m_listCount - 1;
    switch (Mode()) {
        case 0:
            if (m_currentIndex == last) return;
            m_currentIndex = m_caretIndex = m_listIndex = last;
            CalcEndRange();
            RedrawList();
            break;
        case 1:
            if (m_currentIndex == last) return;
            // Comes before m_currentIndex changes, while it still names the item that loses its
            // bar.
            UnhighlightCurrent(false);
            CalcEndRange();
            m_currentIndex = last;
            SelectCurrent();
            RedrawList();
            break;
        case 2:
            // The caret is tested here, not the current item, because in simple mode the two can
            // differ.
            if (m_caretIndex == last) return;
            DrawItem(m_caretIndex, Flag(m_caretIndex), false);
            CalcEndRange();
            m_currentIndex = m_caretIndex = m_listIndex = last;
            RedrawList();
            break;
        case 3:
            // There is no early return in extended mode: End on the last item must still drop
            // every other selected item when Shift is up.
            if (!m_shiftDown) {
                ClearAll();
                m_selCount = 1;
            } else {
                // Runs while m_caretIndex is still the old position: with the caret at 7 of 20
                // items, 7..19 become selected.
                SetSelectedRange(m_caretIndex, last, true);
                RecountSelected();
            }
            if (m_currentIndex != last) UnhighlightCurrent(false);
            CalcEndRange();
            m_currentIndex = last;
            SelectExtend(false);
            RedrawList();
            break;
        default:
            break;
    }
}

void ZidurUzirUdo::HandleHomeKey() {
    if (!KeysAllowed()) return;
    switch (Mode()) {
        case 0:
            if (m_currentIndex == 0) return;
            m_currentIndex = m_caretIndex = m_listIndex = 0;
            CalcHomeRange();
            RedrawList();
            break;
        case 1:
            if (m_currentIndex == 0) return;
            UnhighlightCurrent(false);
            CalcHomeRange();
            m_currentIndex = 0;
            SelectCurrent();
            RedrawList();
            break;
        case 2:
            if (m_caretIndex == 0) return;
            DrawItem(m_caretIndex, Flag(m_caretIndex), false);
            CalcHomeRange();
            m_caretIndex = m_listIndex = 0;
            RedrawList();
            break;
        case 3:
            if (!m_shiftDown) {
                ClearAll();
                m_selCount = 1;
            } else {
                // The lower index goes first, so from caret 7 the range is 0..7; it must be set
                // before the caret moves.
                SetSelectedRange(0, m_caretIndex, true);
                RecountSelected();
            }
            if (m_currentIndex != 0) UnhighlightCurrent(false);
            m_currentIndex = 0;
            SelectExtend(false);
            CalcHomeRange();
            RedrawList();
            break;
        default:
            break;
    }
}

void ZidurUzirUdo::HandleSpaceKey() {
    if (!KeysAllowed()) return;
    switch (Mode()) {
        case 0: {
            // An index of -1 means no current item, so there is no flag to toggle.
            if (m_currentIndex == -1) return;
            const bool now = !Flag(m_currentIndex);
            SetFlag(m_currentIndex, now);
            m_selCount += now ? 1 : -1;
            // In check mode the flag is the check mark, not the bar, so the row is drawn
            // highlighted whether it was just checked or unchecked.
            DrawItem(m_currentIndex, true, true);
            DrawingSurface::Refresh();
            break;
        }
        case 1:
            m_currentIndex = m_caretIndex;
            SelectCurrent();
            break;
        case 2:
            // Space toggles in simple mode. Deselecting is done by hand, with flag and count
            // changed together; selecting goes through SelectCurrent.
            if (Flag(m_caretIndex)) {
                SetFlag(m_caretIndex, false);
                --m_selCount;
                m_listIndex = m_caretIndex;
                DrawItem(m_caretIndex, false, true);
                DrawingSurface::Refresh();
            } else {
                m_currentIndex = m_caretIndex;
                SelectCurrent();
            }
            break;
        case 3: {
            // Both values are saved because the lines below overwrite them, and the choice of
            // repaint depends on the state before the key.
            const int32_t before = m_selCount;
            const int32_t oldCurrent = m_currentIndex;
            if (!m_shiftDown) {
                ClearAll();
                m_selCount = 0;
            }
            m_currentIndex = m_caretIndex;
            SelectCurrent();
            EnsureCaretVisible();
            if (before > 1) {
                RedrawList();
            } else {
                // A single item deselected elsewhere loses its bar too.
                if (!m_shiftDown && oldCurrent != m_caretIndex) DrawItem(oldCurrent, false, false);
                DrawItem(m_caretIndex, Flag(m_caretIndex), true);
                DrawingSurface::Refresh();
            }
            break;
        }
        default:
            break;
    }
}

void ZidurUzirUdo::HandleLineUpKey() {
    if (!KeysAllowed()) return;
    switch (Mode()) {
        case 0:
            if (m_currentIndex <= 0) return;
            // From the top visible row the step up leaves the range, so EnsureCaretVisible redraws
            // the whole list and drawing the old row here would be wasted.
            if (m_currentIndex != m_firstVisible) DrawItem(m_currentIndex, false, false);
            --m_currentIndex;
            m_caretIndex = m_listIndex = m_currentIndex;
            EnsureCaretVisible();
            DrawItem(m_currentIndex, true, true);
            DrawingSurface::Refresh();
            break;
        case 1:
            // With nothing selected the first press selects the item at the caret and does not
            // move.
            if (m_selCount == 0) {
                m_currentIndex = m_caretIndex;
                SelectCurrent();
                EnsureCaretVisible();
            } else if (m_currentIndex > 0) {
                if (m_caretIndex != m_firstVisible) UnhighlightCurrent(false);
                --m_currentIndex;
                SelectCurrent();
                EnsureCaretVisible();
            }
            break;
        case 2:
            if (m_caretIndex <= 0) return;
            DrawItem(m_caretIndex, Flag(m_caretIndex), false);
            --m_caretIndex;
            m_listIndex = m_caretIndex;
            EnsureCaretVisible();
            DrawItem(m_caretIndex, Flag(m_caretIndex), true);
            DrawingSurface::Refresh();
            break;
        case 3: {
            const int32_t before = m_selCount;
            if (!m_shiftDown) ClearAll();
            if (m_caretIndex != m_firstVisible) DrawItem(m_caretIndex, Flag(m_caretIndex), false);
            // At item 0 the index stays, but the key still clears the other items when Shift is up
            // and selects item 0 again.
            if (m_currentIndex > 0) --m_currentIndex;
            SelectExtend(false);
            if (m_shiftDown) {
                RecountSelected();
            } else {
                m_selCount = 1;
            }
            EnsureCaretVisible();
            // The count from before the key decides: several old bars may be anywhere on the page,
            // while a single one was handled above.
            RepaintCaret(before > 1);
            break;
        }
        default:
            break;
    }
}

void ZidurUzirUdo::HandleLineDownKey() {
    if (!KeysAllowed()) return;
    const int32_t last = m_listCount - 1;
    switch (Mode()) {
        case 0:
            if (m_currentIndex >= last) return;
            if (m_currentIndex != m_lastVisible) DrawItem(m_currentIndex, false, false);
            ++m_currentIndex;
            m_caretIndex = m_listIndex = m_currentIndex;
            EnsureCaretVisible();
            DrawItem(m_currentIndex, true, true);
            DrawingSurface::Refresh();
            break;
        case 1:
            if (m_selCount == 0) {
                m_currentIndex = m_caretIndex;
                SelectCurrent();
                EnsureCaretVisible();
            } else if (m_currentIndex < last) {
                if (m_caretIndex != m_lastVisible) UnhighlightCurrent(false);
                ++m_currentIndex;
                SelectCurrent();
                EnsureCaretVisible();
            }
            break;
        case 2:
            if (m_caretIndex >= last) return;
            DrawItem(m_caretIndex, Flag(m_caretIndex), false);
            ++m_caretIndex;
            m_listIndex = m_caretIndex;
            EnsureCaretVisible();
            DrawItem(m_caretIndex, Flag(m_caretIndex), true);
            DrawingSurface::Refresh();
            break;
        case 3: {
            const int32_t before = m_selCount;
            if (m_currentIndex < last) {
                if (!m_shiftDown) ClearAll();
                if (m_caretIndex != m_lastVisible)
                    DrawItem(m_caretIndex, Flag(m_caretIndex), false);
                ++m_currentIndex;
                SelectExtend(false);
                if (m_shiftDown) {
                    RecountSelected();
                } else {
                    m_selCount = 1;
                }
                EnsureCaretVisible();
                // Unlike the branch for the last item below, this one can settle for the caret row
                // when at most one item was selected.
                RepaintCaret(before > 1);
            } else if (!m_shiftDown) {
                // Down on the last item cannot move, but without Shift it reduces the selection to
                // that item. With Shift held nothing changes.
                ClearAll();
                m_selCount = 1;
                SelectExtend(false);
                EnsureCaretVisible();
                RedrawList();
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace zidur
