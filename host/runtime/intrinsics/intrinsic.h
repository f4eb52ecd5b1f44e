// The runtime's intrinsic controls (PictureBox, Label, TextBox, Timer ...): the common base, the
// class registry by name, event wiring and the members every intrinsic control shares.
//
// An intrinsic control lives in a Container (a HostForm, a UserControl or a Form), and visually
// either directly on the container's window or inside a PictureBox or Frame of the same
// container. Its Left, Top, Width and Height are exact singles in the scale of what it sits on
// (a Frame has none: twips). Its events go to its own handler when one is set, else to the
// handler wired for its container; a control of a control array passes its Index first.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/platform/user/user.h"
#include "host/platform/win32_types.h"
#include "host/runtime/bind.h"
#include "host/runtime/container.h"
#include "host/runtime/extender.h"
#include "host/runtime/surface.h"

namespace runtime::intrinsics {

class Intrinsic;
class ChildHost;
using IntrinsicRef = std::shared_ptr<Intrinsic>;

// The handler of every intrinsic control placed in `owner` that has no handler of its own; an
// empty handler unwires.
void WireEvents(Container& owner, EventHandler handler);

// Sees every key of the intrinsic controls of `owner` before they do (a form's KeyPreview):
// WM_KEYDOWN / WM_KEYUP with the key code, WM_CHAR with the character; setting `key` to 0
// cancels it. An empty handler removes it.
void SetKeyPreview(Container& owner, KeyPreviewHandler handler);

// A PictureBox or a Frame: holds intrinsic children in its own window.
class ChildHost {
  public:
    virtual ~ChildHost() = default;
    virtual HWND HostWindow() const = 0;
    // The scale of the children's coordinates; nullptr means twips.
    virtual const DrawingSurface* ChildScale() const = 0;
    ControlCollection& Children() { return m_children; }

  protected:
    void PaintChildren(HDC dc);
    // Routes a mouse message of the host window to its windowless children.
    bool RouteChildMouse(UINT msg, WPARAM wparam, LPARAM lparam);

  private:
    ControlCollection m_children{true};
    ControlRef m_pressed;
};

LRESULT IntrinsicWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

class Intrinsic : public Control {
  public:
    ~Intrinsic() override;

    // ---- Control ----
    const std::string& Name() const override { return m_name; }
    int16_t Index() const override { return m_index; }
    HWND Window() const override { return m_hwnd; }
    float Left() const override { return m_left; }
    float Top() const override { return m_top; }
    float Width() const override { return m_width; }
    float Height() const override { return m_height; }
    void Move(float left, float top, float width, float height) override;
    bool Visible() const override { return m_visible; }
    void SetVisible(bool visible) override;
    void Destroy() override;
    bool IsWindowless() const override { return m_windowless && !m_inside; }
    bool Windowless() const { return m_windowless; }
    void PaintWindowless(HDC containerDC) override;
    bool HitsPixel(int x, int y) const override;
    void WindowlessMouse(UINT msg, WPARAM wparam, int x, int y) override;

    // ---- Common members ----
    void SetLeft(float v) { Move(v, m_top, m_width, m_height); }
    void SetTop(float v) { Move(m_left, v, m_width, m_height); }
    void SetWidth(float v) { Move(m_left, m_top, v, m_height); }
    void SetHeight(float v) { Move(m_left, m_top, m_width, v); }
    // Move left, [top, width, height]: the missing ones stay.
    void MoveTo(float left, std::optional<float> top, std::optional<float> width,
                std::optional<float> height);
    virtual bool Enabled() const { return m_enabled; }
    virtual void SetEnabled(bool enabled);
    // Menus, timers, images and shapes have no place in the tab order.
    bool InTabOrder() const override { return true; }
    int16_t TabIndex() const override { return m_tabIndex; }
    void AssignTabIndex(int16_t index) override { m_tabIndex = index; }
    void SetTabIndex(int16_t index);
    bool TabStop() const { return m_tabStop; }
    void SetTabStop(bool on) { m_tabStop = on; }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    const std::string& ToolTipText() const { return m_toolTip; }
    void SetToolTipText(std::string text) { m_toolTip = std::move(text); }
    // 0 brings it to the front of its siblings, 1 sends it to the back.
    void ZOrder(int16_t position);
    virtual void SetFocus();
    virtual void Refresh();
    int32_t hWnd() const { return static_cast<int32_t>(m_hwnd); }
    base::ObjectRef ParentObject() const;
    // The PictureBox or Frame it sits in, else the same as Parent.
    base::ObjectRef ContainerObject() const;
    // Whether the control can take the focus (windowed, visible, enabled, TabStop).
    virtual bool CanFocus() const;

    void SetEventHandler(EventHandler handler) { m_handler = std::move(handler); }
    // Raises `event` with `values` by reference (Index first in a control array); returns the
    // values as the handler left them.
    std::vector<base::Variant> Raise(std::string_view event,
                                     std::vector<base::Variant> values = {});

    Container* Owner() const { return m_owner; }
    ChildHost* Inside() const { return m_inside; }
    // The control's rectangle in its parent window's client pixels.
    RECT PixelRect() const override;
    // How the scale of what it sits on maps to that window's pixels.
    PixelScale Scale() const;
    HWND ParentWindow() const;
    // Scale units of the parent <-> pixels (widths).
    double UnitsToPixelsX(double units) const;
    double UnitsToPixelsY(double units) const;
    double PixelsToUnitsX(double pixels) const;
    double PixelsToUnitsY(double pixels) const;

    FontRef Font() const { return m_font; }
    void SetFont(const FontRef& font);
    OLE_COLOR BackColor() const { return m_backColor; }
    virtual void SetBackColor(OLE_COLOR c);
    OLE_COLOR ForeColor() const { return m_foreColor; }
    void SetForeColor(OLE_COLOR c);

    // The members every intrinsic control has: Name, Index, Left ... Refresh.
    static std::vector<MemberDesc> CommonMembers();
    // Standard events: Click, DblClick, MouseDown/Move/Up, KeyDown/Press/Up, GotFocus, LostFocus.
    static std::vector<MemberDesc> MouseEvents();
    static std::vector<MemberDesc> KeyEvents();

    // ---- Creation (used by Create) ----
    void Place(Container& owner, const Placement& placement, ChildHost* inside);

  protected:
    explicit Intrinsic(bool windowless) : m_windowless(windowless) {}

    // Window style bits of a windowed control; 0 for windowless ones.
    virtual DWORD WindowStyle() const { return WS_CHILD | WS_CLIPSIBLINGS; }
    virtual DWORD WindowExStyle() const { return 0; }
    // The designed extent in twips (Placement without a size).
    virtual float DefaultWidth() const { return 1215; }
    virtual float DefaultHeight() const { return 495; }
    // Called once the control is placed (window created).
    virtual void OnPlaced() {}
    // The pixel rectangle changed.
    virtual void OnResized() {}
    // The font or one of its attributes changed.
    virtual void OnFont() {}
    // Draws the control: a windowed one into its client area (0, 0 = its corner), a windowless
    // one into its parent's DC at PixelRect().
    virtual void Draw(HDC dc, const RECT& box) {}
    virtual LRESULT HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam);
    // Keys after the KeyDown / KeyPress events (which may cancel them by setting 0).
    virtual void OnKeyDown(int16_t keyCode, int16_t shift) {}
    virtual void OnChar(int16_t keyAscii) {}
    virtual void OnMouse(UINT msg, WPARAM wparam, int x, int y) {}
    virtual void OnFocus(bool gained) {}
    // The mouse coordinate in the units the control's events use.
    virtual float EventX(int px) const { return static_cast<float>(PixelsToUnitsX(px)); }
    virtual float EventY(int py) const { return static_cast<float>(PixelsToUnitsY(py)); }
    // Whether Click follows a left release inside (CommandButton raises its own).
    virtual bool ClicksOnRelease() const { return true; }
    // Whether the release of any button clicks, not only the left one (a Label).
    virtual bool ClicksOnAnyButton() const { return false; }
    virtual bool WantsTab() const { return false; }
    // Whether Enter is the control's own key; otherwise it clicks the Default button.
    virtual bool WantsEnter() const { return false; }
    // Whether a double click raises DblClick (buttons take it as a second press).
    virtual bool HasDblClick() const { return true; }
    void Invalidate();
    // Selects the control's font into `dc`; returns the old one. DeselectFont restores it.
    HGDIOBJ SelectFont(HDC dc);
    void DeselectFont(HDC dc, HGDIOBJ old);
    HFONT FontHandle();
    void ApplyPlacement();
    void SetDefaultColors(OLE_COLOR back, OLE_COLOR fore) {
        m_backColor = back;
        m_foreColor = fore;
    }
    void CreateOwnWindow();
    // Moves the focus to the next (or previous) control in tab order.
    void TabToNext(bool backwards);

    HWND m_hwnd = 0;
    bool m_windowless;

  private:
    friend LRESULT IntrinsicWindowProc(HWND, UINT, WPARAM, LPARAM);
    void MouseEvent(UINT msg, WPARAM wparam, int x, int y, float ex, float ey);
    void OnFontChanged();

    Container* m_owner = nullptr;
    ChildHost* m_inside = nullptr;
    std::string m_name;
    int16_t m_index = -1;
    float m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    bool m_visible = true;
    bool m_enabled = true;
    int16_t m_tabIndex = 0;
    bool m_tabStop = true;
    std::string m_tag, m_toolTip;
    EventHandler m_handler;
    FontRef m_font;
    HFONT m_hfont = 0;
    OLE_COLOR m_backColor = 0x8000000F;
    OLE_COLOR m_foreColor = 0x80000012;
    int16_t m_buttons = 0;
    bool m_lastReleaseClicked = false;
    bool m_inDoubleClick = false;  // the second release of a double click raises MouseUp only
    bool m_destroyed = false;
};

// The Move method (Left, [Top, Width, Height]) of a class whose MoveTo takes the missing ones
// as std::nullopt.
template <class T>
MemberDesc MoveMethod(int32_t dispid) {
    return Custom("Move", dispid, MemberKind::Method,
                  {Param("Left", Single()), Optional("Top", Single()), Optional("Width", Single()),
                   Optional("Height", Single())},
                  Void(), [](Dispatchable& self, CallArgs args) {
                      auto& target = dynamic_cast<T&>(self);
                      if (args.empty() || IsMissing(args[0])) base::Raise(449);
                      auto opt = [&](size_t i) -> std::optional<float> {
                          if (i >= args.size() || IsMissing(args[i])) return std::nullopt;
                          return args[i].Deref().ToSingle();
                      };
                      target.MoveTo(args[0].Deref().ToSingle(), opt(1), opt(2), opt(3));
                      return base::Variant();
                  });
}

// `first`, then the entries of `more` whose names `first` does not have.
std::vector<MemberDesc> Merge(std::vector<MemberDesc> first, const std::vector<MemberDesc>& more);

// The access key of a caption ("&File" -> 'F', "&&" is a plain "&"), 0 without one.
char Mnemonic(const std::string& caption);

// The intrinsic control `name` of `owner` (with `index`, one element of a control array), or
// nullptr.
IntrinsicRef FindControl(Container& owner, std::string_view name, int16_t index = -1);

// The intrinsic control whose window is `hwnd`, or nullptr.
IntrinsicRef FromWindow(HWND hwnd);

// ---- Registry ----
using Factory = std::function<IntrinsicRef()>;
// Registers a class under its name ("Label") and its ProgID ("VB.Label").
void RegisterIntrinsic(const ClassDesc& desc, Factory factory);
const ClassDesc* FindIntrinsic(std::string_view nameOrProgId);
// Creates a control by class name or ProgID inside `owner` (error 429 when unknown); `inside`
// is a PictureBox or Frame of the same owner.
IntrinsicRef CreateIntrinsic(std::string_view nameOrProgId, Container& owner,
                             const Placement& placement, ChildHost* inside = nullptr);
template <class T>
std::shared_ptr<T> Create(Container& owner, const Placement& placement,
                          ChildHost* inside = nullptr) {
    return std::dynamic_pointer_cast<T>(CreateIntrinsic(T::Class().name, owner, placement, inside));
}

// The Shift argument of events: 1 Shift, 2 Ctrl, 4 Alt held now.
int16_t ShiftState();
// Twips to whole pixels, rounded half to even.
int PixelsOf(double twips, bool vertical);

}  // namespace runtime::intrinsics
