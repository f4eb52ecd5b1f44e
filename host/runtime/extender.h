// The extender: the properties that a container adds to each library control it holds (Name,
// Left, Top, Width, Height, Visible, Enabled, TabIndex, ToolTipText, Default, Cancel ...).
// Late-bound calls on the extender reach its own members first and then the control's, so a
// host or a container sees one object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/runtime/container.h"

namespace runtime {

// Where a container places a new control.
struct Placement {
    std::string name;
    float left = 120;
    float top = 120;
    std::optional<float> width;  // none: the control's designed extent
    std::optional<float> height;
    bool visible = true;
    std::optional<int16_t> tabIndex;  // none: the next in the container's tab order
    bool tabStop = true;
    std::string toolTipText;
    bool isDefault = false;
    bool isCancel = false;
    std::string tag;
    int16_t index = -1;
};

class Extender : public Control {
  public:
    Extender(std::shared_ptr<UserControl> control, Container& owner, const Placement& placement);

    const std::string& Name() const override { return m_name; }
    int16_t Index() const override { return m_index; }
    HWND Window() const override;
    float Left() const override { return m_left; }
    float Top() const override { return m_top; }
    float Width() const override;
    float Height() const override;
    void SetLeft(float left);
    void SetTop(float top);
    void SetWidth(float width);
    void SetHeight(float height);
    void Move(float left, float top, float width, float height) override;
    bool Visible() const override { return m_visible; }
    void SetVisible(bool visible) override;
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool InTabOrder() const override { return true; }
    int16_t TabIndex() const override { return m_tabIndex; }
    void AssignTabIndex(int16_t index) override { m_tabIndex = index; }
    void SetTabIndex(int16_t index);
    bool TabStop() const { return m_tabStop; }
    void SetTabStop(bool on) { m_tabStop = on; }
    const std::string& ToolTipText() const { return m_toolTipText; }
    void SetToolTipText(std::string text) { m_toolTipText = std::move(text); }
    bool Default() const { return m_default; }
    void SetDefault(bool on) { m_default = on; }
    bool Cancel() const { return m_cancel; }
    void SetCancel(bool on) { m_cancel = on; }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    base::ObjectRef Parent() const;
    base::ObjectRef ContainerObject() const;
    base::ObjectRef Object() const;
    void SetFocus();
    void ZOrder(int16_t position);
    void Destroy() override;

    std::shared_ptr<UserControl> ControlObject() const { return m_control; }
    // Keeps what keeps the control's code loaded (a server object from activation) until the
    // extender and its control are gone.
    void HoldServer(std::shared_ptr<void> lock) { m_serverLock = std::move(lock); }
    Container& Owner() const { return m_owner; }
    // The control whose window holds this one (ContainedControls), or nullptr for the owner.
    UserControl* VisualContainer() const { return m_visualContainer; }
    void SetVisualContainer(UserControl* container) { m_visualContainer = container; }

    std::optional<int32_t> IdOfName(std::string_view name) const override;
    base::Variant Invoke(int32_t dispid, InvokeKind kind, CallArgs args) override;
    std::string TypeName() const override;

    static const ClassDesc& Class();
    const ClassDesc& Describe() const override { return Class(); }

    // Extender dispids lie in their own range so they never meet a control's.
    static constexpr int32_t kDispidBase = static_cast<int32_t>(0x80010000);

  private:
    void PlaceWindow();

    std::shared_ptr<void> m_serverLock;  // declared first: released after the control
    std::shared_ptr<UserControl> m_control;
    Container& m_owner;
    UserControl* m_visualContainer = nullptr;
    std::string m_name;
    int16_t m_index = -1;
    float m_left = 0;
    float m_top = 0;
    bool m_visible = true;
    bool m_enabled = true;
    int16_t m_tabIndex = 0;
    bool m_tabStop = true;
    std::string m_toolTipText;
    bool m_default = false;
    bool m_cancel = false;
    std::string m_tag;
    bool m_destroyed = false;
};

using ExtenderRef = std::shared_ptr<Extender>;

}  // namespace runtime
