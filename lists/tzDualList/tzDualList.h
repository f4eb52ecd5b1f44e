// tzDualList: two list boxes side by side, ListOne (the items on offer) and ListTwo (the items
// chosen), with four move buttons between them that move the selected or all items, item data
// included. The host fills and reads the lists through List1 and List2. At run time the buttons
// follow the lists; in the designer all are enabled and the lists show the control's name.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "host/runtime/intrinsics/buttons.h"
#include "host/runtime/intrinsics/listbox.h"
#include "host/runtime/usercontrol.h"

namespace duallist {

enum MoveButtons : int32_t { cmdAdd = 0, cmdAddAll = 1, cmdRemove = 2, cmdRemoveAll = 3 };

class tzDualList : public runtime::UserControl {
  public:
    static constexpr int kButtons = 4;

    tzDualList();

    static const runtime::ClassDesc& Class();
    const runtime::ClassDesc& Describe() const override { return Class(); }

    // ---- Properties ----
    OLE_COLOR GetBackColor() const { return m_backColor; }
    void PutBackColor(OLE_COLOR colour);
    OLE_COLOR GetBackColorList() const { return m_backColorList; }
    void PutBackColorList(OLE_COLOR colour);
    std::string GetCaption(int32_t which) const;
    void PutCaption(int32_t which, std::string caption);
    bool GetEnabled() const { return m_listOne->Enabled(); }
    void PutEnabled(bool on);
    OLE_COLOR GetForeColor() const { return m_foreColor; }
    void PutForeColor(OLE_COLOR colour);
    OLE_COLOR GetForeColorList() const { return m_foreColorList; }
    void PutForeColorList(OLE_COLOR colour);
    runtime::FontRef GetFont() const { return m_font; }
    void PutFont(const runtime::FontRef& font);
    runtime::FontRef GetFontList() const { return m_fontList; }
    void PutFontList(const runtime::FontRef& font);
    base::ObjectRef GetList1() const { return m_listOne; }
    base::ObjectRef GetList2() const { return m_listTwo; }

    // ---- Handlers ----
    void Initialize() override;
    void InitProperties() override;
    void ReadProperties(runtime::PropertyBag& bag) override;
    void WriteProperties(runtime::PropertyBag& bag) override;
    void Resize() override;
    void Show() override;
    void AmbientChanged(const std::string& propertyName) override;

    // ---- The children and the state (also for tests) ----
    runtime::intrinsics::ListBox& ListOne() { return *m_listOne; }
    runtime::intrinsics::ListBox& ListTwo() { return *m_listTwo; }
    runtime::intrinsics::CommandButton& MoveButton(int index) { return *m_cmdMove[index]; }
    int32_t MinWidth() const { return m_minWidth; }
    int32_t MinHeight() const { return m_minHeight; }
    bool DesignMode() const { return m_designMode; }

  private:
    struct Stored;
    static std::span<const Stored> StoredProperties();
    void CreateDesignedChildren();
    using runtime::UserControl::ChildEvent;
    void ChildEvent(runtime::intrinsics::Intrinsic& source, const std::string& event);
    void Layout();
    bool IsInDesignMode();
    static void MoveItems(runtime::intrinsics::ListBox& source,
                          runtime::intrinsics::ListBox& target, bool all);
    void UpdateMoveButtons();
    void ApplyCaptions();
    void ApplyColors();
    void ApplyEnabled();
    void ApplyFonts();
    void ShowDesignNames();

    std::shared_ptr<runtime::intrinsics::ListBox> m_listOne;
    std::shared_ptr<runtime::intrinsics::ListBox> m_listTwo;
    std::array<std::shared_ptr<runtime::intrinsics::CommandButton>, kButtons> m_cmdMove;

    OLE_COLOR m_backColor = 0;
    OLE_COLOR m_backColorList = 0;
    OLE_COLOR m_foreColor = 0;
    OLE_COLOR m_foreColorList = 0;
    std::array<std::string, kButtons> m_captions;
    bool m_enabled = true;
    runtime::FontRef m_font;
    runtime::FontRef m_fontList;

    int32_t m_minWidth = 0;
    int32_t m_minHeight = 0;
    bool m_designMode = false;
    bool m_fitting = false;  // the control is changing its own extent to the minimum
};

}  // namespace duallist
