// The selection model: the four modes, the shared selection helpers, the classification of the
// pointer, the presses and drags of each mode and the edge auto-scroll of a drag.
#include <algorithm>
#include <cstdlib>

#include "lists/ZidurUzirUdo/listbox.h"

namespace zidur {

int ZidurUzirUdo::Mode() const {
    if (m_style == kCheckBox) return 0;
    switch (m_multiSelect) {
        case kSelectNone:
            return 1;
        case kSelectSimple:
            return 2;
        case kSelectExtended:
            return 3;
        default:
            return -1;
    }
}

// ---- helpers ----

void ZidurUzirUdo::SetFlag(int32_t index, bool value) {
    if (index < 0 || index >= m_listCount) return;
    m_items[static_cast<size_t>(index)].selected = value ? -1 : 0;
}

void ZidurUzirUdo::SetSelectedRange(int32_t first, int32_t last, bool value) {
    if (first > last) std::swap(first, last);
    // Only the part of the run inside the list is set.
    first = std::max(first, 0);
    last = std::min(last, m_listCount - 1);
    for (int32_t i = first; i <= last; ++i)
        m_items[static_cast<size_t>(i)].selected = value ? -1 : 0;
}

void ZidurUzirUdo::RecountSelected() {
    int32_t count = 0;
    for (int32_t i = 0; i < m_listCount; ++i)
        count += m_items[static_cast<size_t>(i)].selected != 0;
    m_selCount = count;
}

void ZidurUzirUdo::SelectSingle() {
    ClearAll();
    m_listIndex = m_currentIndex;
    SetFlag(m_currentIndex, true);
    m_caretIndex = m_currentIndex;
    m_selCount = 1;
    DrawItem(m_currentIndex, true, true);
    DrawingSurface::Refresh();
}

void ZidurUzirUdo::SelectAdd() {
    SetFlag(m_currentIndex, true);
    m_caretIndex = m_listIndex = m_currentIndex;
    ++m_selCount;
    DrawItem(m_currentIndex, true, true);
    DrawingSurface::Refresh();
}

void ZidurUzirUdo::SelectExtend(bool count) {
    // With no current item yet, the caret item is the one taken.
    if (m_currentIndex == -1) m_currentIndex = m_caretIndex;
    m_caretIndex = m_listIndex = m_currentIndex;
    if (count && !Flag(m_currentIndex)) ++m_selCount;
    SetFlag(m_currentIndex, true);
    DrawItem(m_currentIndex, true, true);
    DrawingSurface::Refresh();
}

void ZidurUzirUdo::SelectCurrent() {
    switch (m_multiSelect) {
        case kSelectNone:
            SelectSingle();
            break;
        case kSelectSimple:
            SelectAdd();
            break;
        case kSelectExtended:
            SelectExtend(true);
            break;
        default:
            break;
    }
}

void ZidurUzirUdo::UnhighlightCurrent(bool keep) {
    if (m_currentIndex != -1 && IsIndexVisible(m_currentIndex)) {
        DrawItem(m_currentIndex, keep && Flag(m_currentIndex), false);
    }
    if (m_caretIndex != m_currentIndex) DrawItem(m_caretIndex, Flag(m_caretIndex), false);
}

// ---- pointer ----

void ZidurUzirUdo::ClassifyPoint(float x, float y) {
    if (IsInList(x, y)) {
        m_hitPart = 1;
    } else if (IsOnThumb(x, y)) {
        m_hitPart = 5;
    } else if (IsOnTrack(x, y)) {
        m_hitPart = 4;
    } else if (IsOnUpButton(x, y)) {
        m_hitPart = 2;
    } else if (IsOnDownButton(x, y)) {
        m_hitPart = 3;
    } else {
        m_hitPart = 0;
    }
    if (m_style == kCheckBox && m_hitPart == 1) {
        m_onCheckColumn = Border() + 3 <= x && x <= Border() + 18;
    }
}

// ---- presses ----

void ZidurUzirUdo::ClickCheckMode() {
    auto toggle = [&](int32_t index) {
        const bool now = !Flag(index);
        SetFlag(index, now);
        m_selCount += now ? 1 : -1;
    };
    if (m_currentIndex == -1)
        m_currentIndex = m_caretIndex = m_listIndex = MouseOverIndex(m_mouseY);
    if (m_onCheckColumn) {
        DrawItem(m_currentIndex, false, false);
        const int32_t t = MouseOverIndex(m_mouseY);
        m_currentIndex = m_caretIndex = m_listIndex = m_lastDragIndex = t;
        toggle(t);
        DrawItem(t, true, true);
    } else if (MouseOverIndex(m_mouseY) == m_currentIndex) {
        toggle(m_currentIndex);
        DrawItem(m_currentIndex, true, true);
    } else {
        DrawItem(m_currentIndex, false, false);
        const int32_t t = MouseOverIndex(m_mouseY);
        m_currentIndex = m_caretIndex = m_listIndex = m_lastDragIndex = t;
        DrawItem(t, true, true);
    }
    DrawingSurface::Refresh();
}

void ZidurUzirUdo::ClickNoneMode() {
    UnhighlightCurrent(false);
    m_currentIndex = MouseOverIndex(m_mouseY);
    SelectCurrent();
}

void ZidurUzirUdo::ClickSimpleMode() {
    UnhighlightCurrent(true);
    const int32_t t = MouseOverIndex(m_mouseY);
    m_currentIndex = m_caretIndex = m_listIndex = t;
    if (Flag(t)) {
        SetFlag(t, false);
        DrawItem(t, false, true);
        --m_selCount;
    } else {
        SetFlag(t, true);
        DrawItem(t, true, true);
        ++m_selCount;
    }
    DrawingSurface::Refresh();
}

void ZidurUzirUdo::ClickExtendedMode() {
    const int32_t t = MouseOverIndex(m_mouseY);
    m_currentIndex = m_caretIndex = m_listIndex = t;
    if (!m_ctrlDown && !m_shiftDown) ClearAll();
    m_rangeStart = m_rangeEnd = t;
    if (m_ctrlDown) {
        SetFlag(t, !Flag(t));
    } else {
        SetFlag(t, true);
    }
    if (m_shiftDown) {
        SetSelectedRange(m_shiftAnchor, t, true);
        RecountSelected();
    }
    RedrawList();
    m_lastDragIndex = t;
    if (m_shiftDown) return;
    if (m_ctrlDown) {
        m_selCount += Flag(t) ? 1 : -1;
    } else {
        m_selCount = 1;
    }
}

// ---- drags ----

void ZidurUzirUdo::DragSelect() {
    const int32_t i = MouseOverIndex(m_mouseY);
    if (i == m_lastDragIndex) return;
    m_lastDragIndex = i;
    switch (Mode()) {
        case 0:
            DragCheckMode();
            break;
        case 1:
            DragNoneMode();
            break;
        case 2:
            DragSimpleMode();
            break;
        case 3:
            DragExtendedMode();
            break;
        default:
            break;
    }
}

int32_t ZidurUzirUdo::DragTarget() {
    int32_t t = MouseOverIndex(m_mouseY);
    if (t == -1 || (m_mouseY > ScaleHeight() && m_listCount < m_rowsPerPage)) t = m_listCount - 1;
    return t;
}

void ZidurUzirUdo::DragCheckMode() {
    const int32_t t = DragTarget();
    if (t < 0) return;  // the list was emptied during the press
    DrawItem(m_currentIndex, false, false);
    m_currentIndex = m_caretIndex = m_listIndex = t;
    DrawItem(t, true, true);
    DrawingSurface::Refresh();
}

void ZidurUzirUdo::DragNoneMode() {
    const int32_t t = DragTarget();
    if (t < 0) return;
    DrawItem(m_currentIndex, false, false);
    m_currentIndex = t;
    SelectCurrent();
}

void ZidurUzirUdo::DragSimpleMode() {
    const int32_t t = DragTarget();
    if (t < 0) return;
    DrawItem(m_caretIndex, Flag(m_caretIndex), false);
    m_caretIndex = m_listIndex = t;
    DrawItem(t, Flag(t), true);
    DrawingSurface::Refresh();
}

void ZidurUzirUdo::DragExtendedMode() {
    const int32_t t = DragTarget();
    if (t < 0) return;
    DrawItem(m_caretIndex, Flag(m_caretIndex), false);
    DrawingSurface::Refresh();
    if (!m_shiftDown && !m_ctrlDown) ClearAll();
    m_currentIndex = t;
    m_caretIndex = m_listIndex = m_rangeEnd = t;
    SetSelectedRange(m_rangeStart, t, true);
    // A recount keeps SelCount true also when the range start lies outside the list.
    RecountSelected();
    RedrawList();
}

// ---- edge auto-scroll ----

bool ZidurUzirUdo::AutoScrollAtEdge() {
    if (m_autoScrolling && m_mouseY >= 0 && m_mouseY <= ScaleHeight()) {
        m_autoScrolling = false;
        return false;
    }
    if (m_pressedPart == 0 || m_buttonHeld || m_autoScrolling) return false;
    int32_t step = 0;
    if (m_mouseY > ScaleHeight()) {
        step = 1;
    } else if (m_mouseY < 0) {
        step = -1;
    }
    if (step == 0) return false;
    auto keepAlive = shared_from_this();
    m_autoScrolling = true;
    ScrollWithRepeat(step);
    m_autoScrolling = false;
    return true;
}

}  // namespace zidur
