// The item store and the list methods: AddItem with its sorted insert, RemoveItem, Clear,
// FindIndex, DisplayFrom, MouseOverIndex and Refresh.
#include <algorithm>

#include "host/base/error.h"
#include "host/base/numbers.h"
#include "host/base/text.h"
#include "lists/ZidurUzirUdo/listbox.h"

namespace zidur {

namespace {

// (lo + hi) / 2 rounded half to even.
int32_t HalfEvenMiddle(int32_t lo, int32_t hi) {
    return base::CLng((static_cast<double>(lo) + hi) / 2);
}

}  // namespace

bool ZidurUzirUdo::SelectsFromZero() const {
    return m_style == kCheckBox || m_multiSelect != kSelectNone;
}

size_t ZidurUzirUdo::StoreBytes() const {
    size_t bytes = m_items.capacity() * sizeof(Item);
    for (const Item& item : m_items) {
        // A text longer than the string's own buffer lives on the heap.
        if (item.text.capacity() > std::string().capacity()) bytes += item.text.capacity() + 1;
    }
    return bytes;
}

// The probe of the sorted insert: the equality test comes before the lo > hi test, so a tie
// goes in front of the equal item the probe meets first. The probe may look at the spare.
int32_t ZidurUzirUdo::SortedPosition(const std::string& text) const {
    const int32_t n = m_listCount - 1;  // the items already there
    if (n == 0) return 0;
    const bool numeric = m_sortAsNumeric;
    const double key = numeric ? base::TextValue(text) : 0;
    auto compare = [&](int32_t at) {
        const std::string& other = m_items[static_cast<size_t>(at)].text;
        if (!numeric) return base::CompareUnits16(other, text);
        const double value = base::TextValue(other);
        return value < key ? -1 : value > key ? 1 : 0;
    };
    int32_t lo = 0, hi = n - 1;
    for (;;) {
        const int32_t mid = std::clamp(HalfEvenMiddle(lo, hi), 0, n);
        const int order = compare(mid);
        if (order == 0) return mid;
        if (lo > hi) return lo;
        if (order < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
}

void ZidurUzirUdo::ShiftAfterInsert(int32_t position) {
    if (m_listIndex <= 0 && m_selCount == 0) return;
    for (int32_t* index : {&m_listIndex, &m_caretIndex, &m_currentIndex}) {
        if (*index >= position) ++*index;
    }
}

void ZidurUzirUdo::AddItem(std::string itemToAdd, int32_t index) {
    if (!m_enabled) return;
    if (index < -1 || index > m_listCount) base::Raise(base::kErrInvalidCall);
    m_thumbSizeDirty = true;
    ++m_listCount;
    int32_t position;
    if (index != -1) {
        position = index;
    } else if (m_sorted) {
        position = SortedPosition(itemToAdd);
    } else {
        position = m_listCount - 1;
    }
    m_items.insert(m_items.begin() + position, Item{std::move(itemToAdd), 0, 0});
    m_newIndex = position;
    ShiftAfterInsert(position);
    if (m_firstVisible == -1) m_firstVisible = 0;
    if (m_redrawFlag) RedrawList();
}

void ZidurUzirUdo::RemoveItem(int32_t index) {
    if (!m_enabled || m_listCount <= 0 || index < 0 || index >= m_listCount) return;
    --m_listCount;
    m_thumbSizeDirty = true;
    if (m_items[static_cast<size_t>(index)].selected) --m_selCount;
    m_items.erase(m_items.begin() + index);
    if (m_listIndex == index) {
        m_listIndex = SelectsFromZero() ? 0 : -1;
    } else if (m_listIndex > index) {
        --m_listIndex;
    }
    if (m_currentIndex == index) {
        m_currentIndex = -1;
    } else if (m_currentIndex > index) {
        --m_currentIndex;
    }
    if (m_caretIndex == index) {
        m_caretIndex = 0;
    } else if (m_caretIndex > index) {
        --m_caretIndex;
    }
    // The visible range and the anchors of the selection stay within the list.
    const int32_t last = m_listCount - 1;
    for (int32_t* value : {&m_lastVisible, &m_lastDragIndex}) *value = std::min(*value, last);
    for (int32_t* value : {&m_firstVisible, &m_shiftAnchor, &m_rangeStart, &m_rangeEnd}) {
        if (*value > last) *value = std::max(last, 0);
    }
    m_newIndex = -1;
    if (m_redrawFlag) RedrawList();
}

void ZidurUzirUdo::Clear() {
    if (!m_enabled) return;
    m_items.assign(1, Item{});
    m_items.shrink_to_fit();
    m_selCount = 0;
    m_listCount = 0;
    m_currentIndex = -1;
    m_caretIndex = 0;
    m_firstVisible = -1;
    m_lastVisible = -1;
    m_redrawFlag = true;
    m_scrollBarVisible = false;
    m_thumbSizeDirty = true;
    m_listIndex = SelectsFromZero() ? 0 : -1;
    m_newIndex = -1;
    DrawBackground();
    if (HasPicture(m_active.picture)) ApplyCurvedRegion();
    DrawingSurface::Refresh();
}

int32_t ZidurUzirUdo::FindIndex(std::string sStringToMatch, bool& caseSensitive) {
    if (!m_enabled) return -1;
    if (!caseSensitive) sStringToMatch = base::LCase(sStringToMatch);
    auto compare = [&](int32_t at) {
        const std::string& text = m_items[static_cast<size_t>(at)].text;
        if (caseSensitive) return base::CompareUnits16(text, sStringToMatch);
        return base::CompareUnits16(base::LCase(text), sStringToMatch);
    };
    // A binary search is sound only where the stored order is the order of the comparison.
    if (m_sorted && caseSensitive && !m_sortAsNumeric) {
        int32_t lo = 0, hi = m_listCount - 1;
        while (lo <= hi) {
            const int32_t mid = lo + (hi - lo) / 2;
            const int order = compare(mid);
            if (order == 0) return mid;
            if (order < 0) {
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        return -1;
    }
    for (int32_t i = 0; i < m_listCount; ++i) {
        if (compare(i) == 0) return i;
    }
    return -1;
}

void ZidurUzirUdo::DisplayFrom(int32_t itemIndex) {
    if (!m_enabled || m_listCount <= m_rowsPerPage) return;
    if (itemIndex < 0 || itemIndex > m_listCount - 1) return;
    m_lastVisible = itemIndex + m_rowsPerPage - 1;
    if (m_lastVisible > m_listCount - 1) {
        m_lastVisible = m_listCount - 1;
        m_firstVisible = m_listCount - m_rowsPerPage;
    } else {
        m_firstVisible = itemIndex;
    }
    RedrawList();
}

int32_t ZidurUzirUdo::MouseOverIndex(float yPos) {
    if (!m_enabled) return -1;
    const int32_t row = FindRowAtY(yPos);
    if (row < 0) return -1;
    const int32_t index = m_firstVisible + row;
    if (m_autoScrolling) return index;
    if (index <= m_listCount - 1 && IsInList(m_mouseX, m_mouseY)) return index;
    return -1;
}

void ZidurUzirUdo::RefreshList() {
    if (m_enabled) DrawingSurface::Refresh();
}

}  // namespace zidur
