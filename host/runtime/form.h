// HostForm: a host's top-level form that holds library controls. It is the controls' container
// (ambient properties, extenders, events, PropertyChanged) and their `Parent`: a late-bound
// object with the surface members, Name, Caption, Controls, Width and Height.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/runtime/container.h"
#include "host/runtime/extender.h"
#include "host/runtime/propertybag.h"
#include "host/runtime/surface.h"

namespace runtime {

class HostForm : public DrawingSurface, public Container {
  public:
    // Receives every event of a contained control (the extender, the event's name and id, every
    // argument by reference) and every PropertyChanged.
    using EventHandler =
        std::function<void(Extender& source, const std::string& event, int32_t dispid, CallArgs)>;
    using ChangeHandler = std::function<void(Extender& source, const std::string& property)>;
    // Receives the form's own key events ("KeyDown", "KeyUp", "KeyPress"): keys while the form
    // itself has the focus, and with KeyPreview those meant for its controls, before them. A
    // key set to 0 is swallowed.
    using KeyHandler = std::function<void(const std::string& event, int16_t& key, int16_t shift)>;
    // Receives the mouse messages of the form's own client area (those no windowless control
    // takes), client pixels in lparam.
    using MouseHandler = std::function<void(UINT msg, WPARAM wparam, LPARAM lparam)>;

    // A visible top-level window whose client area is width x height pixels at (left, top).
    static std::shared_ptr<HostForm> Create(const std::string& name, int width, int height,
                                            int left = 0, int top = 0);
    ~HostForm() override;

    // Places a library control (ProgID or class name). `storage` null: a new instance
    // (InitProperties). `inside`: a container control that holds it (ContainedControls).
    ExtenderRef AddControl(const std::string& progId, const Placement& placement,
                           PropertyBag* storage = nullptr, Extender* inside = nullptr);
    // Places an instance that a class factory made (a UserControl as base::ObjectRef).
    ExtenderRef AddInstance(const base::ObjectRef& instance, const Placement& placement,
                            PropertyBag* storage = nullptr, Extender* inside = nullptr);
    ExtenderRef FindControl(std::string_view name) const;
    // Saves a control through its WriteProperties into a fresh bag.
    PropertyBagRef SaveControl(Extender& control);
    // Destroys every control, then the window.
    void Unload();

    void SetEventHandler(EventHandler handler) { m_onEvent = std::move(handler); }
    void SetChangeHandler(ChangeHandler handler) { m_onChange = std::move(handler); }
    void SetKeyHandler(KeyHandler handler) { m_onKey = std::move(handler); }
    void SetMouseHandler(MouseHandler handler) { m_onMouse = std::move(handler); }
    // The window's client area changed size: the scale and the persistent image follow it.
    void FollowClientArea();
    // Runs the key handler, errors going to the error sink.
    void RaiseKeyEvent(const std::string& event, int16_t& key, int16_t shift);
    // The form behind a window handle, or nullptr.
    static std::shared_ptr<HostForm> FromWindow(HWND hwnd);
    // Ambient changes reach every control's AmbientChanged.
    void SetUserMode(bool userMode);

    const std::string& Name() const { return m_name; }
    const std::string& Caption() const { return m_caption; }
    void SetCaption(std::string caption);
    float Width() const { return static_cast<float>(m_clientWidthTwips); }
    float Height() const { return static_cast<float>(m_clientHeightTwips); }
    ControlCollection& Controls() { return *m_controls; }
    ControlCollection& ControlList() override { return *m_controls; }
    base::ObjectRef ControlsObject() const { return m_controls; }

    // Container
    HWND ContainerWindow() const override { return m_hwnd; }
    bool AmbientUserMode() const override { return m_userMode; }
    FontRef AmbientFont() const override { return Font(); }
    OLE_COLOR AmbientBackColor() const override { return BackColor(); }
    OLE_COLOR AmbientForeColor() const override { return ForeColor(); }
    base::ObjectRef ParentObject() override { return shared_from_this(); }
    void ControlEvent(Extender& source, int32_t dispid, CallArgs args) override;
    void ControlPropertyChanged(Extender& source, const std::string& property) override;

    // Surface
    HWND SurfaceWindow() const override { return m_hwnd; }
    double ClientWidthTwips() const override { return m_clientWidthTwips; }
    double ClientHeightTwips() const override { return m_clientHeightTwips; }

    static const ClassDesc& Class();
    const ClassDesc& Describe() const override { return Class(); }

  protected:
    void NotifyAmbient(const std::string& property);
    void OnBackColorChanged() override { NotifyAmbient("BackColor"); }
    void PaintWindowlessChildren(HDC dc) override {
        PaintWindowlessControls(*m_controls, dc, PixelScaleOf(this));
    }

  private:
    friend LRESULT HostFormWindowProc(HWND, UINT, WPARAM, LPARAM);

    HWND m_hwnd = 0;
    std::string m_name;
    std::string m_caption;
    double m_clientWidthTwips = 0;
    double m_clientHeightTwips = 0;
    bool m_userMode = true;
    std::shared_ptr<ControlCollection> m_controls = std::make_shared<ControlCollection>();
    ControlRef m_windowlessPressed;
    EventHandler m_onEvent;
    ChangeHandler m_onChange;
    KeyHandler m_onKey;
    MouseHandler m_onMouse;
};

using HostFormRef = std::shared_ptr<HostForm>;

}  // namespace runtime
