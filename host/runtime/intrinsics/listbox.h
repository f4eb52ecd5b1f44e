// ListBox: a list of texts with item data, single, simple or extended multiple selection,
// sorting and vertical scrolling.
#pragma once

#include <string>
#include <vector>

#include "host/runtime/intrinsics/intrinsic.h"

namespace runtime::intrinsics {

class ListBox : public Intrinsic {
  public:
    ListBox();

    // `index` missing: the end, or the sorted place when Sorted is True.
    void AddItem(const std::string& item, std::optional<int16_t> index = {});
    void RemoveItem(int16_t index);
    void Clear();
    std::string List(int16_t index) const;
    // At ListCount the put appends a row; beyond it, error 381.
    void SetList(int16_t index, const std::string& text);
    int16_t ListCount() const { return static_cast<int16_t>(m_items.size()); }
    int16_t ListIndex() const { return m_listIndex; }
    // Raises Click when it changes; -1 clears the selection.
    void SetListIndex(int16_t index);
    int32_t ItemData(int16_t index) const;
    void SetItemData(int16_t index, int32_t data);
    int16_t NewIndex() const { return m_newIndex; }
    bool Selected(int16_t index) const;
    void SetSelected(int16_t index, bool on);
    int16_t SelCount() const;
    int16_t MultiSelect() const { return m_multiSelect; }
    void SetMultiSelect(int16_t mode);
    bool Sorted() const { return m_sorted; }
    void SetSorted(bool on) { m_sorted = on; }
    int16_t TopIndex() const { return m_topIndex; }
    void SetTopIndex(int16_t index);
    std::string Text() const { return List(m_listIndex); }
    // Whole items that fit in the client area.
    int VisibleItems() const;
    int ItemHeight() const;

    static const ClassDesc& Class();
    const ClassDesc& Describe() const override { return Class(); }

  protected:
    DWORD WindowStyle() const override { return WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP; }
    DWORD WindowExStyle() const override { return WS_EX_CLIENTEDGE; }
    float DefaultWidth() const override { return 1215; }
    float DefaultHeight() const override { return 1035; }
    void Draw(HDC dc, const RECT& box) override;
    void OnMouse(UINT msg, WPARAM wparam, int x, int y) override;
    void OnKeyDown(int16_t keyCode, int16_t shift) override;
    void OnChar(int16_t keyAscii) override;
    void OnFocus(bool gained) override;
    LRESULT HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;
    bool ClicksOnRelease() const override { return false; }

  private:
    struct Item {
        std::string text;
        int32_t data = 0;
        bool selected = false;
    };
    void CheckIndex(int16_t index) const;
    int ItemAt(int y) const;
    bool HasScrollBar() const;
    RECT ScrollBarRect() const;
    void ScrollBarClick(int y);
    // Moves the caret item to `index` the way a click or a key with `shift` does.
    void Choose(int index, bool shift, bool ctrl, bool toggle);
    void SelectRange(int from, int to, bool keepOthers);
    void EnsureVisible(int index);
    void Changed();

    std::vector<Item> m_items;
    int16_t m_listIndex = -1;
    int16_t m_newIndex = -1;
    int16_t m_topIndex = 0;
    int16_t m_multiSelect = 0;
    int m_anchor = -1;
    bool m_sorted = false;
    bool m_focused = false;
    bool m_dragging = false;
};

}  // namespace runtime::intrinsics
