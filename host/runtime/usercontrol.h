// UserControl: the base of every control of the library. A control derives from it, sets its
// design in the constructor (designed extent, ScaleMode, AutoRedraw, BackColor, Font ...),
// overrides the handlers it needs and declares its member table (Class()).
//
// The runtime calls the handlers in this order: Initialize; the container's extent is applied
// (no Resize); InitProperties (a new instance) or ReadProperties (from storage); Resize, Show,
// Paint; then input, focus, AmbientChanged, HitTest ... while it lives; WriteProperties when the
// host saves; Hide; Terminate.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "host/platform/user/thunk.h"
#include "host/runtime/bind.h"
#include "host/runtime/container.h"
#include "host/runtime/errors.h"
#include "host/runtime/extender.h"
#include "host/runtime/propertybag.h"
#include "host/runtime/surface.h"

namespace runtime {

class UserControl : public DrawingSurface, public Container, public SubclassTarget {
  public:
    UserControl();
    ~UserControl() override;

    // ---- Handlers ----
    virtual void Initialize() {}
    virtual void InitProperties() {}
    virtual void ReadProperties(PropertyBag& bag) {}
    virtual void WriteProperties(PropertyBag& bag) {}
    virtual void Resize() {}
    virtual void Show() {}
    virtual void Hide() {}
    virtual void Paint() {}
    virtual void Terminate() {}
    virtual void Click() {}
    virtual void DblClick() {}
    virtual void MouseDown(int16_t button, int16_t shift, float x, float y) {}
    virtual void MouseMove(int16_t button, int16_t shift, float x, float y) {}
    virtual void MouseUp(int16_t button, int16_t shift, float x, float y) {}
    virtual void KeyDown(int16_t& keyCode, int16_t shift) {}
    virtual void KeyUp(int16_t& keyCode, int16_t shift) {}
    virtual void KeyPress(int16_t& keyAscii) {}
    virtual void GotFocus() {}
    virtual void LostFocus() {}
    virtual void EnterFocus() {}
    virtual void ExitFocus() {}
    virtual void AccessKeyPress(int16_t keyAscii) {}
    virtual void AmbientChanged(const std::string& propertyName) {}
    // Windowless hit testing (BackStyle 0): HitResult 0 outside, 1 transparent, 2 close, 3 hit;
    // it comes in as HitBehavior gives it, and 0 lets the point through to what lies beneath.
    virtual void HitTest(float x, float y, int16_t& hitResult) {}
    // An event of one of the control's own child library controls (created by CreateChild).
    virtual void ChildEvent(Extender& child, int32_t dispid, CallArgs args) {}

    // ---- The member table ----
    // The class's table; a control overrides Describe() with its static Class().
    const ClassDesc& Describe() const override = 0;
    // A late-bound call from outside; what it drew into the persistent image is shown after.
    base::Variant Invoke(int32_t dispid, InvokeKind kind, CallArgs args) override;
    // Calls entry 0 of the member table (zSubclass_Proc) with every argument by reference.
    void zSubclass_Proc(bool bBefore, int16_t& bHandled, int32_t& lReturn, int32_t& lng_hWnd,
                        int32_t& uMsg, int32_t& wParam, int32_t& lParam) override;
    // The 32-bit handle that a thunk's object slot holds for this instance; dead after Terminate.
    uint32_t ThunkHandle() const { return m_thunkHandle; }

    // ---- Site ----
    AmbientProperties& Ambient() { return *m_ambient; }
    std::shared_ptr<AmbientProperties> AmbientObject() const { return m_ambient; }
    // The extender (nullptr before the control is sited or after it is destroyed).
    ExtenderRef ExtenderObject() const { return m_extender.lock(); }
    Extender& TheExtender() const;  // error 91 when there is none
    void PropertyChanged(const std::string& propertyName);
    // Raises an event by dispatch id, synchronously, every argument by reference: a handler
    // that changes an argument changes the caller's variable. The control stays alive for
    // the call, whatever the handler does.
    template <class... A>
    void RaiseEvent(int32_t dispid, A&&... args);
    void RaiseEventArgs(int32_t dispid, CallArgs args);
    base::ObjectRef Parent() const;
    HWND ContainerHwnd() const;
    ControlCollection& ContainedControls() { return m_contained; }
    // The hyperlink service: recorded as a shell request of kind "hyperlink".
    void NavigateTo(const std::string& target, const std::string& location = "",
                    const std::string& frameName = "");
    bool IsSited() const { return m_owner != nullptr; }
    bool Terminated() const { return m_terminated; }

    // ---- Extent (twips, exact singles) ----
    float Width() const { return m_width; }
    float Height() const { return m_height; }
    void SetWidth(float twips) { SetExtent(twips, m_height); }
    void SetHeight(float twips) { SetExtent(m_width, twips); }
    // Runs Resize before it returns when the client extent changes; an equal extent changes
    // nothing.
    void SetExtent(float width, float height);

    // ---- Child library controls ----
    // Creates a library control as a child of this one, by ProgID, from the designed storage
    // that this control gives it (ReadProperties); its events come to ChildEvent, this control
    // provides its extender and its ambient properties are the outer host's.
    ExtenderRef CreateChild(const std::string& progId, const Placement& placement,
                            PropertyBag& designedStorage);
    ControlCollection& Controls() { return m_children; }
    ControlCollection& ControlList() override { return m_children; }

    // ---- Container (for the child controls) ----
    HWND ContainerWindow() const override { return m_hwnd; }
    bool AmbientUserMode() const override;
    FontRef AmbientFont() const override;
    OLE_COLOR AmbientBackColor() const override;
    OLE_COLOR AmbientForeColor() const override;
    base::ObjectRef ParentObject() override { return shared_from_this(); }
    void ControlEvent(Extender& source, int32_t dispid, CallArgs args) override;

    // ---- Surface ----
    HWND SurfaceWindow() const override { return m_hwnd; }
    // The extent less the window's real frame (whatever set it: BorderStyle, Appearance or the
    // control's own styles); before the window exists, less the frame of BorderStyle and
    // Appearance.
    double ClientWidthTwips() const override;
    double ClientHeightTwips() const override;
    // The frame width in pixels that BorderStyle and Appearance give.
    int FramePixels() const;
    // The window's frame in pixels on both sides together: the window rectangle less the
    // client rectangle ({0, 0} without a window).
    SIZE WindowFramePixels() const;

    // ---- Runtime side (used by the creation code, hosts and tests) ----
    // The container and the window of a new instance; called once by CreateControl.
    void Site(Container& owner, std::weak_ptr<Extender> extender, HWND parentWindow,
              const ClassDesc& desc);
    void ApplyContainerExtent(float width, float height);  // no Resize
    // The window has the container's extent: the persistent image (AutoRedraw) is made at it,
    // rather than at the designed extent first.
    void SettleImage();
    void RunInitialize();
    void RunInitProperties();
    void RunReadProperties(PropertyBag& bag);
    void RunWriteProperties(PropertyBag& bag);
    void RunResize();
    void ShowControl();  // Show, then Paint
    void HideControl();  // Hide
    void RunAmbientChanged(const std::string& property);
    // The host sends an access key (Enter to the Default control, Esc to the Cancel one).
    void RunAccessKeyPress(int16_t keyAscii);
    // The host changes one ambient property of this control, which then hears AmbientChanged.
    void SetAmbient(const std::string& property, base::Variant value);
    // Hide (if shown), Terminate, the child controls, the window; the thunk handle dies.
    void DestroyControl();
    bool Shown() const { return m_shown; }
    // Runs `body` as a handler: an error goes to the error sink with "Name.handler".
    template <class F>
    void CallHandler(const char* handler, F&& body);
    std::string InstanceName() const;

  protected:
    // The control's design (called in the constructor).
    void SetDesignedExtent(float width, float height);
    void RaisePaint() override;
    void PaintWindowlessChildren(HDC dc) override;
    // Hidden and not shown by ShowControl, which paints the whole window.
    bool AwaitsShow() const override;
    bool HasWindowlessChildren() const override;
    void OnMaskChanged() override;
    HRGN MaskRegion() const override { return m_maskRgn; }
    void OnFrameChanged(double oldWidth, double oldHeight) override;

  private:
    friend LRESULT UserControlWindowProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam);
    void OnButtonDown(int16_t button, WPARAM wparam, LPARAM lparam, bool doubleClick);
    void OnButtonUp(int16_t button, WPARAM wparam, LPARAM lparam);
    void OnMouseMove(WPARAM wparam, LPARAM lparam);
    void OnKey(UINT msg, WPARAM wparam);
    LRESULT OnHitTest(LPARAM lparam);
    // A frame change (SWP_FRAMECHANGED) of the window: Resize when the client extent changed.
    void OnWindowFrameChanged();
    void CreateWindowFor(HWND parentWindow);
    void ApplyWindowExtent();
    double ClientWidthFor(double width) const;
    double ClientHeightFor(double height) const;
    // The client extent with a window frame of `framePixels` (both sides together).
    double ClientWidthWith(int framePixels) const;
    double ClientHeightWith(int framePixels) const;
    void AfterHandler();

    HWND m_hwnd = 0;
    Container* m_owner = nullptr;
    std::weak_ptr<Extender> m_extender;
    std::shared_ptr<AmbientProperties> m_ambient;
    ControlCollection m_contained;
    ControlCollection m_children;
    uint32_t m_thunkHandle = 0;
    float m_width = 0;
    float m_height = 0;
    // The window's frame as the runtime last saw it, to tell whether a frame change changed the
    // client extent.
    SIZE m_windowFrame{0, 0};
    bool m_shown = false;
    bool m_terminated = false;
    int m_handlerDepth = 0;
    // Mouse state: buttons pressed on this control, and whether the last release raised Click
    // (a double click then raises DblClick in place of its MouseDown).
    int16_t m_buttonsDown = 0;
    bool m_lastReleaseClicked = false;
    bool m_inDoubleClick = false;
    ControlRef m_windowlessPressed;
    bool m_maskRegion = false;  // the window's region came from MaskPicture
    HRGN m_maskRgn = 0;         // MaskPicture's shape in client pixels (BackStyle 0)
};

template <class... A>
void UserControl::RaiseEvent(int32_t dispid, A&&... args) {
    std::array<base::Variant, sizeof...(A)> values{
        bind_detail::ToVariant(std::decay_t<A>(args))...};
    std::array<base::Variant, sizeof...(A)> refs;
    for (size_t i = 0; i < values.size(); ++i) refs[i] = base::Variant::ByRef(&values[i]);
    RaiseEventArgs(dispid, refs);
    size_t i = 0;
    auto writeBack = [&](auto&& arg) {
        using T = std::remove_reference_t<decltype(arg)>;
        if constexpr (std::is_lvalue_reference_v<decltype(arg)> && !std::is_const_v<T>) {
            try {
                arg = bind_detail::FromVariant<std::decay_t<T>>(values[i]);
            } catch (const base::Error&) {
                // A handler that stored a value of another type leaves the argument as it was.
            }
        }
        ++i;
    };
    (writeBack(std::forward<A>(args)), ...);
    (void)writeBack;
}

template <class F>
void UserControl::CallHandler(const char* handler, F&& body) {
    // No handler runs before the instance is owned and sited (a constructor setting its design).
    auto keepAlive = weak_from_this().lock();
    if (!keepAlive || !m_owner) return;
    ++m_handlerDepth;
    Guarded(InstanceName() + "." + handler, std::forward<F>(body));
    --m_handlerDepth;
    if (m_handlerDepth == 0) AfterHandler();
}

// Creates an instance of `desc` inside `owner`: the window under `parentWindow` (the owner's
// own when 0), the life cycle up to Show and Paint. `storage` null means a new instance
// (InitProperties). The owner's Controls() gets the extender.
ExtenderRef CreateControl(const ClassDesc& desc, Container& owner, const Placement& placement,
                          PropertyBag* storage, HWND parentWindow = 0);
// The same for an instance made elsewhere (a class factory); error 5 when it is sited already.
ExtenderRef SiteControl(const std::shared_ptr<UserControl>& control, Container& owner,
                        const Placement& placement, PropertyBag* storage, HWND parentWindow = 0);
// By ProgID or class name through the class registry; error 429 when it is unknown.
ExtenderRef CreateControl(const std::string& progId, Container& owner, const Placement& placement,
                          PropertyBag* storage, HWND parentWindow = 0);

// The control behind a window handle created by the runtime, or nullptr.
std::shared_ptr<UserControl> ControlFromWindow(HWND hwnd);

}  // namespace runtime
