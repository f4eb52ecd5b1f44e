/*
 * Runs a list box that paints its own rows, selection and scroll bar and hit-tests the mouse
 * against them. Row clicks, drags and selecting keys go to Choose, which applies the selection
 * mode, scrolls the row into view and raises Click; code setting ListIndex or Selected takes a
 * separate path. Each row has a selected flag, while m_listIndex is the current row, m_anchor the
 * fixed end of a Shift range and m_topIndex the first row shown, so edits to the rows have to
 * adjust these positions too. State is updated before Scroll or Click is raised, so a handler
 * reads the new values.
 */
#include "host/runtime/intrinsics/listbox.h"

#include <algorithm>

#include "host/base/text.h"
#include "host/platform/gdi/text/text.h"
#include "host/runtime/intrinsics/paint.h"

namespace runtime::intrinsics {

namespace {

// The high bit marks a system colour whose index is in the low byte, so 0x8000000D is index 13,
// COLOR_HIGHLIGHT, and follows the user's colour scheme.
constexpr OLE_COLOR kWindow = 0x80000005;
constexpr OLE_COLOR kWindowText = 0x80000008;
constexpr OLE_COLOR kHighlight = 0x8000000D;
constexpr OLE_COLOR kHighlightText = 0x8000000E;
constexpr int32_t kErrBadIndex = 381;
// Pixels. Also the height of the two arrow buttons, so Draw, ScrollBarRect and ScrollBarClick have
// to agree on it.
constexpr int kScrollWidth = 16;

}  // namespace

ListBox::ListBox() : Intrinsic(false) {
    SetDefaultColors(kWindow, kWindowText);
}

// ---- List members ----

void ListBox::CheckIndex(int16_t index) const {
    // base::Raise reports a runtime error, whereas the unqualified Raise in this class fires an
    // event. Callers index m_items right after this check and depend on it not returning for a bad
    // index.
    if (index < 0 || index >= ListCount()) base::Raise(kErrBadIndex);
}

void ListBox::AddItem(const std::string& item, std::optional<int16_t> index) {
    // Row numbers are handed out as int16_t; with at most 32767 rows the last index is 32766 and
    // the count still fits.
    if (m_items.size() >= 32767) base::Raise(base::kErrOutOfMemory);
    size_t at = m_items.size();
    if (index) {
        // An index equal to the count is allowed and appends.
        if (*index < 0 || *index > ListCount()) base::Raise(base::kErrInvalidCall);
        at = static_cast<size_t>(*index);
    } else if (m_sorted) {
        // An explicit index wins over sorting; only without one is the sorted place searched. The
        // <= steps past equal texts, so a second "bee" added to "ant", "bee", "cat" lands at 2,
        // after the first.
        at = 0;
        while (at < m_items.size() &&
               base::CompareText(m_items[at].text, item, base::CompareMode::Text) <= 0) {
            ++at;
        }
    }
    m_items.insert(m_items.begin() + static_cast<ptrdiff_t>(at), Item{item});
    m_newIndex = static_cast<int16_t>(at);
    // Rows at or after the insertion point move down by one, so the current row and the anchor
    // follow their items. With either at -1 the test fails and "none" stays "none".
    if (m_listIndex >= static_cast<int16_t>(at)) ++m_listIndex;
    if (m_anchor >= static_cast<int>(at)) ++m_anchor;
    Invalidate();
}

void ListBox::RemoveItem(int16_t index) {
    if (index < 0 || index >= ListCount()) base::Raise(base::kErrInvalidCall);
    m_items.erase(m_items.begin() + index);
    // Removing the current row leaves no current row; removing one above it shifts the index so
    // that it still names the same item. No Click is raised for either.
    if (m_listIndex == index) {
        m_listIndex = -1;
    } else if (m_listIndex > index) {
        --m_listIndex;
    }
    // Keeps the anchor inside the shorter list; once the list is empty it becomes -1, which means
    // no anchor.
    if (m_anchor >= ListCount()) m_anchor = ListCount() - 1;
    m_newIndex = -1;
    // A shorter list may no longer fill the window from the old top. With 4 visible rows and the
    // top at 6, going from 10 rows to 9 pulls the top back to 5. The inner max keeps the upper
    // bound from going negative when all rows fit.
    m_topIndex = static_cast<int16_t>(
        std::clamp<int>(m_topIndex, 0, std::max(0, ListCount() - VisibleItems())));
    Invalidate();
}

void ListBox::Clear() {
    m_items.clear();
    m_listIndex = -1;
    m_newIndex = -1;
    m_topIndex = 0;
    m_anchor = -1;
    Invalidate();
}

std::string ListBox::List(int16_t index) const {
    // Reading out of range gives an empty text, unlike ItemData and Selected, which raise an
    // error.
    if (index < 0 || index >= ListCount()) return "";
    return m_items[static_cast<size_t>(index)].text;
}

// The append passes its index explicitly, so the row goes to the end even in a sorted list.
// Replacing a text leaves the row where it is.
void ListBox::SetList(int16_t index, const std::string& text) {
    // A put just past the last row appends one, as the classic list box does.
    if (index == ListCount()) return AddItem(text, index);
    CheckIndex(index);
    m_items[static_cast<size_t>(index)].text = text;
    Invalidate();
}

// -1 means no current row and also clears the selected flags in the multi-select modes. Click is
// raised only when the index really changes, so setting the same value again from a Click handler
// does not recurse.
void ListBox::SetListIndex(int16_t index) {
    if (index < -1 || index >= ListCount()) base::Raise(base::kErrInvalidProperty);
    if (index == -1) {
        for (auto& item : m_items) item.selected = false;
        bool changed = m_listIndex != -1;
        m_listIndex = -1;
        Invalidate();
        if (changed) Raise("Click");
        return;
    }
    bool changed = index != m_listIndex;
    // In the multi-select modes the other rows keep their selection; only single selection drops
    // them.
    if (m_multiSelect == 0) {
        for (auto& item : m_items) item.selected = false;
    }
    m_items[static_cast<size_t>(index)].selected = true;
    m_listIndex = index;
    m_anchor = index;
    EnsureVisible(index);
    Invalidate();
    if (changed) Raise("Click");
}

int32_t ListBox::ItemData(int16_t index) const {
    CheckIndex(index);
    return m_items[static_cast<size_t>(index)].data;
}

void ListBox::SetItemData(int16_t index, int32_t data) {
    CheckIndex(index);
    m_items[static_cast<size_t>(index)].data = data;
}

bool ListBox::Selected(int16_t index) const {
    CheckIndex(index);
    // In single selection the current row alone decides, and the stored flags are not consulted.
    if (m_multiSelect == 0) return index == m_listIndex;
    return m_items[static_cast<size_t>(index)].selected;
}

// Single selection is passed on to SetListIndex, and deselecting a row that is not current does
// nothing. In the multi-select modes the row also becomes current, without being scrolled into
// view, and Click is raised even if the flag did not change.
void ListBox::SetSelected(int16_t index, bool on) {
    CheckIndex(index);
    if (m_multiSelect == 0) {
        if (on) SetListIndex(index);
        if (!on && index == m_listIndex) SetListIndex(-1);
        return;
    }
    m_items[static_cast<size_t>(index)].selected = on;
    m_listIndex = index;
    Invalidate();
    Raise("Click");
}

int16_t ListBox::SelCount() const {
    if (m_multiSelect == 0) return m_listIndex >= 0 ? 1 : 0;
    return static_cast<int16_t>(
        std::count_if(m_items.begin(), m_items.end(), [](const Item& i) { return i.selected; }));
}

void ListBox::SetMultiSelect(int16_t mode) {
    if (mode < 0 || mode > 2) base::Raise(base::kErrInvalidProperty);
    m_multiSelect = mode;
    // Rebuilds the flags from the current row, so a multiple selection shrinks to that one row, or
    // to nothing when the index is -1.
    for (size_t i = 0; i < m_items.size(); ++i) {
        m_items[i].selected = static_cast<int16_t>(i) == m_listIndex;
    }
    Invalidate();
}

void ListBox::SetTopIndex(int16_t index) {
    if (index < 0 || (index >= ListCount() && ListCount() > 0)) {
        base::Raise(base::kErrInvalidProperty);
    }
    // The top stops where the last row reaches the bottom: with 10 rows and 4 visible, asking for
    // 8 gives 6.
    int16_t top =
        static_cast<int16_t>(std::clamp<int>(index, 0, std::max(0, ListCount() - VisibleItems())));
    if (top == m_topIndex) return;
    m_topIndex = top;
    Invalidate();
    Raise("Scroll");
}

// ---- Layout ----

int ListBox::ItemHeight() const {
    // Measures on the screen DC, so it also works before the control has a window. The old font
    // must be selected back before the DC is released.
    HDC screen = GetDC(0);
    HGDIOBJ old = SelectObject(screen, const_cast<ListBox*>(this)->FontHandle());
    TEXTMETRICA tm{};
    GetTextMetricsA(screen, &tm);
    SelectObject(screen, old);
    ReleaseDC(0, screen);
    // At least 1, because VisibleItems and ItemAt divide by it.
    return std::max<int>(1, tm.tmHeight);
}

int ListBox::VisibleItems() const {
    RECT client{};
    if (m_hwnd) GetClientRect(m_hwnd, &client);
    // Counts whole rows only, so a row cut off at the bottom edge does not count as visible.
    // Without a window the client area is empty and the result is 1.
    return std::max(1, static_cast<int>(client.bottom) / ItemHeight());
}

bool ListBox::HasScrollBar() const {
    return ListCount() > VisibleItems();
}

RECT ListBox::ScrollBarRect() const {
    RECT client{};
    if (m_hwnd) GetClientRect(m_hwnd, &client);
    return RECT{client.right - kScrollWidth, 0, client.right, client.bottom};
}

// Needs at least one row, else the clamp's bounds cross. A y above the window gives the row before
// the top and a y below it a row past the last visible one, so a drag outside the window scrolls
// through EnsureVisible.
int ListBox::ItemAt(int y) const {
    int index = m_topIndex + (y < 0 ? -1 : y / ItemHeight());
    return std::clamp(index, 0, ListCount() - 1);
}

void ListBox::EnsureVisible(int index) {
    int visible = VisibleItems();
    int top = m_topIndex;
    // Scrolls by the least amount needed: with the top at 2 and 4 visible rows, index 7 moves the
    // top to 4 and shows rows 4 to 7.
    if (index < top) top = index;
    if (index >= top + visible) top = index - visible + 1;
    top = std::clamp(top, 0, std::max(0, ListCount() - visible));
    if (top == m_topIndex) return;
    m_topIndex = static_cast<int16_t>(top);
    Invalidate();
    Raise("Scroll");
}

// ---- Selection by mouse and keys ----

void ListBox::SelectRange(int from, int to, bool keepOthers) {
    if (from > to) std::swap(from, to);
    for (int i = 0; i < ListCount(); ++i) {
        bool inRange = i >= from && i <= to;
        if (inRange) {
            m_items[static_cast<size_t>(i)].selected = true;
        } else if (!keepOthers) {
            m_items[static_cast<size_t>(i)].selected = false;
        }
    }
}

// Single: the item alone. Simple: a toggle of the item. Extended: the item alone, Shift a range
// from the anchor, Ctrl a toggle that moves the anchor.
void ListBox::Choose(int index, bool shift, bool ctrl, bool toggle) {
    // Must come before the clamp, which has no valid range in an empty list. `toggle` is false for
    // drags and arrow keys, so that these move over rows without flipping them.
    if (ListCount() == 0) return;
    index = std::clamp(index, 0, ListCount() - 1);
    auto& item = m_items[static_cast<size_t>(index)];
    switch (m_multiSelect) {
        case 0:
            for (auto& i : m_items) i.selected = false;
            item.selected = true;
            m_anchor = index;
            break;
        case 1:
            if (toggle) item.selected = !item.selected;
            break;
        default:
            // The anchor stays put here, so a later Shift choice spans from the same row: from
            // anchor 2, Shift to 5 selects 2 to 5, then Shift to 3 leaves only 2 and 3. With Ctrl
            // as well, rows outside the range keep their state.
            if (shift && m_anchor >= 0) {
                SelectRange(m_anchor, index, ctrl);
            } else if (ctrl) {
                if (toggle) item.selected = !item.selected;
                m_anchor = index;
            } else {
                for (auto& i : m_items) i.selected = false;
                item.selected = true;
                m_anchor = index;
            }
            break;
    }
    m_listIndex = static_cast<int16_t>(index);
    EnsureVisible(index);
    Invalidate();
    Changed();
}

// Choose calls this even when the row was already current, whereas SetListIndex raises Click only
// on a change.
void ListBox::Changed() {
    Raise("Click");
}

void ListBox::ScrollBarClick(int y) {
    RECT bar = ScrollBarRect();
    int visible = VisibleItems();
    int top = m_topIndex;
    // The arrow buttons move one row. Between them the halves of the bar count, not the thumb's
    // position: with a 100 pixel bar and 6 visible rows, y = 30 goes up 6 rows and y = 60 goes
    // down 6.
    if (y < kScrollWidth) {
        top -= 1;
    } else if (y >= bar.bottom - kScrollWidth) {
        top += 1;
    } else {
        top += y < (bar.bottom / 2) ? -visible : visible;
    }
    top = std::clamp(top, 0, std::max(0, ListCount() - visible));
    if (top == m_topIndex) return;
    m_topIndex = static_cast<int16_t>(top);
    Invalidate();
    Raise("Scroll");
}

void ListBox::OnMouse(UINT msg, WPARAM wparam, int x, int y) {
    bool shift = (wparam & MK_SHIFT) != 0, ctrl = (wparam & MK_CONTROL) != 0;
    // The second press of a double click arrives as its own message and is handled like a first
    // one.
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) {
        // The scroll bar is painted inside the client area, so it has to be tested before the
        // rows. A press on it starts no drag.
        if (HasScrollBar() && x >= ScrollBarRect().left) {
            ScrollBarClick(y);
            return;
        }
        if (ListCount() == 0) return;
        m_dragging = true;
        Choose(ItemAt(y), shift, ctrl, true);
        return;
    }
    if (msg == WM_MOUSEMOVE && m_dragging && (wparam & MK_LBUTTON)) {
        int index = ItemAt(y);
        // Mouse moves within the current row are ignored, which keeps Click from firing for each
        // pixel. Simple mode does not select by dragging.
        if (index == m_listIndex || m_multiSelect == 1) return;
        // In Extended mode a drag acts as if Shift were held, growing the range from the row where
        // the press set the anchor.
        Choose(index, m_multiSelect == 2, ctrl, false);
        return;
    }
    if (msg == WM_LBUTTONUP) m_dragging = false;
}

void ListBox::OnKeyDown(int16_t keyCode, int16_t shift) {
    if (ListCount() == 0) return;
    int current = std::max<int>(0, m_listIndex);
    // One row less than a full page, so a row of context stays in view: with 10 visible rows, Page
    // Down from row 4 goes to 13.
    int page = std::max(1, VisibleItems() - 1);
    int target;
    switch (keyCode) {
        case VK_UP:
            // Without a current row, the first Up or Down lands on row 0 instead of stepping from
            // it.
            target = m_listIndex < 0 ? 0 : current - 1;
            break;
        case VK_DOWN:
            target = m_listIndex < 0 ? 0 : current + 1;
            break;
        case VK_PRIOR:
            target = current - page;
            break;
        case VK_NEXT:
            target = current + page;
            break;
        case VK_HOME:
            target = 0;
            break;
        case VK_END:
            target = ListCount() - 1;
            break;
        default:
            return;
    }
    target = std::clamp(target, 0, ListCount() - 1);
    // In Simple mode the keys move only the current row, without selecting or raising Click; the
    // space bar then toggles it in OnChar.
    if (m_multiSelect == 1) {
        m_listIndex = static_cast<int16_t>(target);
        EnsureVisible(target);
        Invalidate();
        return;
    }
    Choose(target, (shift & 1) != 0, false, false);
}

void ListBox::OnChar(int16_t keyAscii) {
    if (keyAscii == ' ' && m_multiSelect == 1 && m_listIndex >= 0) {
        Choose(m_listIndex, false, false, true);
    }
}

void ListBox::OnFocus(bool gained) {
    m_focused = gained;
    Invalidate();
}

LRESULT ListBox::HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_MOUSEWHEEL) {
        // The wheel delta is signed, hence the cast. One notch of 120 moves three rows, and a
        // positive delta scrolls up.
        int delta = static_cast<int16_t>(HIWORD(wparam));
        int top =
            std::clamp(m_topIndex - 3 * delta / 120, 0, std::max(0, ListCount() - VisibleItems()));
        if (top != m_topIndex) {
            m_topIndex = static_cast<int16_t>(top);
            Invalidate();
            Raise("Scroll");
        }
        return 0;
    }
    return Intrinsic::HandleMessage(msg, wparam, lparam);
}

void ListBox::Draw(HDC dc, const RECT& box) {
    paint::Fill(dc, box, BackColor());
    HGDIOBJ old = SelectFont(dc);
    int ih = ItemHeight();
    RECT area = box;
    // Rows end where the scroll bar begins, so highlight and text do not run under it.
    if (HasScrollBar()) area.right = ScrollBarRect().left;
    for (int i = m_topIndex; i < ListCount(); ++i) {
        int y = (i - m_topIndex) * ih;
        // Tests the row's upper edge, so a last row that fits only partly is still drawn.
        if (y >= box.bottom) break;
        RECT row{area.left, y, area.right, y + ih};
        bool selected = Selected(static_cast<int16_t>(i));
        if (selected) paint::Fill(dc, row, kHighlight);
        RECT text = row;
        text.left += 2;
        // Disabled takes precedence over selected for the text colour, though the highlight behind
        // the row remains.
        OLE_COLOR colour = !Enabled() ? 0x80000011 : selected ? kHighlightText : ForeColor();
        paint::Text(dc, m_items[static_cast<size_t>(i)].text, text,
                    DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER, colour);
        // With no current row the focus frame goes on row 0, the row that the first Up or Down key
        // will choose.
        if (m_focused && i == std::max<int>(0, static_cast<int>(m_listIndex)))
            DrawFocusRect(dc, &row);
    }
    if (HasScrollBar()) {
        RECT bar = ScrollBarRect();
        paint::Fill(dc, bar, 0x80000000);
        RECT up{bar.left, bar.top, bar.right, bar.top + kScrollWidth};
        RECT down{bar.left, bar.bottom - kScrollWidth, bar.right, bar.bottom};
        DrawFrameControl(dc, &up, DFC_SCROLL, DFCS_SCROLLUP);
        DrawFrameControl(dc, &down, DFC_SCROLL, DFCS_SCROLLDOWN);
        int track = bar.bottom - 2 * kScrollWidth;
        int range = std::max(1, ListCount() - VisibleItems());
        // The thumb's share of the track is the visible share of the rows, with a minimum of 8
        // pixels. With a track of 200, 14 visible of 56 rows and the top at 21, the thumb is 50
        // high and starts at 16 + 150 * 21 / 42 = 91.
        int thumb =
            std::max(8, track * VisibleItems() / std::max(1, static_cast<int>(ListCount())));
        int pos = bar.top + kScrollWidth + (track - thumb) * m_topIndex / range;
        RECT knob{bar.left, pos, bar.right, pos + thumb};
        paint::Fill(dc, knob, 0x8000000F);
        DrawEdge(dc, &knob, EDGE_RAISED, BF_RECT);
    }
    DeselectFont(dc, old);
}

const ClassDesc& ListBox::Class() {
    using L = ListBox;
    // Built once, on the first call, and shared by all list boxes. The Get and Put of a property
    // carry the same dispid, so they must be changed together.
    static const ClassDesc desc = [] {
        ClassDesc d{.name = "ListBox", .progId = "VB.ListBox"};
        constexpr int32_t b = 0x40030000;
        auto index = [] { return std::vector<ParamDesc>{Param("Index", Integer())}; };
        d.members = Table({
            {
                Get("Text", 0, &L::Text, runtime::Text(), "", kFlagDefault),
                Custom("AddItem", b + 1, MemberKind::Method,
                       {Param("Item", runtime::Text()), Optional("Index", AnyValue())}, Void(),
                       [](Dispatchable& self, CallArgs args) {
                           auto& list = dynamic_cast<ListBox&>(self);
                           if (args.empty()) base::Raise(449);
                           std::optional<int16_t> at;
                           // A missing Index stays nullopt, which lets AddItem append or sort;
                           // passing a default number would force a position.
                           if (args.size() > 1 && !IsMissing(args[1])) {
                               at = args[1].Deref().ToInteger();
                           }
                           list.AddItem(args[0].Deref().ToString(), at);
                           return base::Variant();
                       }),
                Method("RemoveItem", b + 2, &L::RemoveItem, {Param("Index", Integer())}),
                Method("Clear", b + 3, &L::Clear),
                Get("List", b + 4, &L::List, runtime::Text(), "", kFlagNone, index()),
                Put("List", b + 4, &L::SetList,
                    {Param("Index", Integer()), Param("v", runtime::Text())}),
                Get("ListCount", b + 5, &L::ListCount, Integer()),
                Get("ListIndex", b + 6, &L::ListIndex, Integer()),
                Put("ListIndex", b + 6, &L::SetListIndex, {Param("v", Integer())}),
                Get("ItemData", b + 7, &L::ItemData, Long(), "", kFlagNone, index()),
                Put("ItemData", b + 7, &L::SetItemData,
                    {Param("Index", Integer()), Param("v", Long())}),
                Get("NewIndex", b + 8, &L::NewIndex, Integer()),
                Get("Selected", b + 9, &L::Selected, Boolean(), "", kFlagNone, index()),
                Put("Selected", b + 9, &L::SetSelected,
                    {Param("Index", Integer()), Param("v", Boolean())}),
                Get("SelCount", b + 10, &L::SelCount, Integer()),
                Get("MultiSelect", b + 11, &L::MultiSelect, Integer()),
                Put("MultiSelect", b + 11, &L::SetMultiSelect, {Param("v", Integer())}),
                Get("Sorted", b + 12, &L::Sorted, Boolean()),
                Put("Sorted", b + 12, &L::SetSorted, {Param("v", Boolean())}),
                Get("TopIndex", b + 13, &L::TopIndex, Integer()),
                Put("TopIndex", b + 13, &L::SetTopIndex, {Param("v", Integer())}),
            },
            CommonMembers(),
        });
        d.events = Table({MouseEvents(), KeyEvents(), {Event("Scroll", 0x40030100)}});
        return d;
    }();
    return desc;
}

namespace {

// Registers the class during static initialisation; the variable exists only to run this
// initialiser.
const bool kRegistered = [] {
    RegisterIntrinsic(ListBox::Class(), [] { return std::make_shared<ListBox>(); });
    return true;
}();

}  // namespace

}  // namespace runtime::intrinsics
