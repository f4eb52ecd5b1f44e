// Menu: a menu item of a form or user control, with sub-items, and PopupMenu.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/runtime/intrinsics/intrinsic.h"

namespace runtime::intrinsics {

class Menu : public Intrinsic {
  public:
    bool InTabOrder() const override { return false; }
    Menu();
    const std::string& Caption() const { return m_caption; }
    void SetCaption(std::string caption) { m_caption = std::move(caption); }
    bool Checked() const { return m_checked; }
    void SetChecked(bool on) { m_checked = on; }
    // A sub-item of this one, placed in the same container (index >= 0: a control array).
    std::shared_ptr<Menu> AddItem(const std::string& name, const std::string& caption,
                                  int16_t index = -1);
    const std::vector<std::shared_ptr<Menu>>& Items() const { return m_items; }
    Menu* ParentMenu() const { return m_parent; }
    bool HitsPixel(int, int) const override { return false; }
    bool CanFocus() const override { return false; }
    void Destroy() override;

    static const ClassDesc& Class();
    const ClassDesc& Describe() const override { return Class(); }

  private:
    std::string m_caption;
    bool m_checked = false;
    Menu* m_parent = nullptr;
    std::vector<std::shared_ptr<Menu>> m_items;
};

// Shows the visible sub-items of `menu` as a popup at (x, y) screen pixels (the pointer when
// missing) and raises Click of the chosen item; the menu's own Click comes first. Returns the
// chosen item, or nullptr when the menu was cancelled.
std::shared_ptr<Menu> PopupMenu(Menu& menu, std::optional<POINT> at = {});

}  // namespace runtime::intrinsics
