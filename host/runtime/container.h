// What sits between a control and whatever holds it: the Control base of every object on a
// form or in a user control (the extender of a library control now, the intrinsic controls
// later), the collections Controls and ContainedControls, the Container interface that a form
// or a container control implements, and the ambient properties.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/platform/ole/olecolor.h"
#include "host/platform/win32_types.h"
#include "host/runtime/dispatch.h"
#include "host/runtime/font.h"
#include "host/runtime/surface.h"

namespace runtime {

class Container;
class UserControl;

namespace intrinsics {
class Intrinsic;
// Receives an event of an intrinsic control, every argument by reference.
using EventHandler =
    std::function<void(Intrinsic& source, const std::string& event, CallArgs args)>;
// Sees a key of an intrinsic control before it does; setting `key` to 0 cancels it.
using KeyPreviewHandler = std::function<void(UINT msg, int16_t& key, int16_t shift)>;
}  // namespace intrinsics

// An object placed on a form or inside a user control. Positions and extents are exact singles
// in twips.
class Control : public Dispatchable {
  public:
    virtual const std::string& Name() const = 0;
    virtual int16_t Index() const { return -1; }  // -1 outside a control array
    virtual HWND Window() const { return 0; }     // 0 for a windowless control
    virtual float Left() const = 0;
    virtual float Top() const = 0;
    virtual float Width() const = 0;
    virtual float Height() const = 0;
    virtual void Move(float left, float top, float width, float height) = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    // Removes the control from its container and destroys it (Unload, form teardown).
    virtual void Destroy() = 0;
    // The tab order of a container: the controls that take part hold 0..n-1 (SetTabIndexIn).
    virtual bool InTabOrder() const { return false; }
    virtual int16_t TabIndex() const { return 0; }
    virtual void AssignTabIndex(int16_t index) {}

    // Windowless controls (Label, Image, Shape) draw into their container's client area and
    // take their mouse input from it; the container calls these in z-order.
    virtual bool IsWindowless() const { return false; }
    virtual void PaintWindowless(HDC containerDC) {}
    // Where a control without a window draws, in the client pixels of the window it draws into
    // (anywhere unless it says); what holds it learns of every change through
    // ControlCollection::BoxChanged.
    virtual RECT PixelRect() const { return RECT{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}; }
    // Whether its paint sets every pixel of PixelRect() whatever lies beneath (an opaque
    // background): the windowless controls below it need not paint there.
    virtual bool CoversBox() const { return false; }
    // Whether the container's client pixel (x, y) is on the control.
    virtual bool HitsPixel(int x, int y) const { return false; }
    // A mouse message in the container's client pixels.
    virtual void WindowlessMouse(UINT msg, WPARAM wparam, int x, int y) {}
};

using ControlRef = std::shared_ptr<Control>;

// Controls / ContainedControls: Count, Item(index or name), in insertion order (Restack moves one
// to either end), which is also the z-order of the windowless members (first = bottom). The
// members that draw into the window holding the collection are kept by where they lie, so that a
// paint or a mouse message visits only those under it.
class ControlCollection : public Dispatchable {
  public:
    // `childHost`: the children of a PictureBox or Frame, where every member without a window
    // draws into the host; otherwise those whose IsWindowless() holds draw into the container.
    explicit ControlCollection(bool childHost = false) : m_childHost(childHost) {}
    // The filing points into the collection itself.
    ControlCollection(const ControlCollection&) = delete;
    ControlCollection& operator=(const ControlCollection&) = delete;

    void Add(ControlRef control);  // at the end (the front); one already held moves there
    void Remove(const Control* control);
    // Moves a member to the end (the front) or to the start (the back).
    void Restack(const Control* control, bool toFront);
    size_t Count() const { return m_items.size(); }
    ControlRef At(size_t index) const;  // nullptr outside
    ControlRef Find(std::string_view name) const;
    const std::vector<ControlRef>& Items() const { return m_items; }
    void Clear();

    // A windowless member's PixelRect() changed (it moved or changed size).
    void BoxChanged(const Control* control);
    // The windowless members whose PixelRect() meets `area` (client pixels), bottom first.
    // `scale` maps the holder's scale to its pixels: a change of it moves every member.
    std::vector<ControlRef> WindowlessIn(const RECT& area, const PixelScale& scale);
    bool HasWindowless() const { return !m_placed.empty(); }

    // The index a control placed without one gets: the next after those of the members, so that
    // they are numbered in creation order.
    int16_t NextTabIndex() const;

    static const ClassDesc& Class();
    const ClassDesc& Describe() const override { return Class(); }

  private:
    // A member that draws into the collection's window, with the box it was filed under.
    struct Placed {
        ControlRef control;
        int64_t z = 0;
        RECT box{};
        bool filed = false;  // in the cells (or among the wide ones) under `box`
        bool wide = false;   // too wide for the cells: looked at by every query
        bool stale = true;   // `box` is to be taken afresh
    };
    bool DrawsHere(const Control& control) const;
    // Brings the filing up to date with `scale` and the members' boxes.
    void Refile(const PixelScale& scale);
    void File(Placed& placed);
    void Unfile(Placed& placed);

    std::vector<ControlRef> m_items;
    std::vector<int64_t> m_z;  // m_items[i]'s place in the z-order, ascending
    std::unordered_map<const Control*, int64_t> m_zOf;
    int64_t m_front = 0, m_back = 0;
    bool m_childHost;

    std::unordered_map<const Control*, Placed> m_placed;
    std::unordered_map<uint64_t, std::vector<Placed*>> m_cells;
    std::vector<Placed*> m_wide;
    std::vector<const Control*> m_stale;
    PixelScale m_scale;
    bool m_scaleKnown = false;

    // The next tab index, while no tab index has been reassigned since (see SetTabIndexIn).
    mutable int m_nextTab = 0;
    mutable uint64_t m_nextTabStamp = 0;
};

// Puts `control` at `index` (at most the last place; error 380 below 0) and renumbers the others
// so that the indices stay 0..n-1 in their order.
void SetTabIndexIn(const ControlCollection& controls, Control& control, int16_t index);

// Draws the windowless members of `controls` that the clip box of `dc` meets (first = bottom);
// `scale` is that of the window `dc` draws into.
void PaintWindowlessControls(ControlCollection& controls, HDC dc, const PixelScale& scale);
// Routes a mouse message of a container to its windowless controls: a press goes to the
// topmost one under the pointer, which then gets the moves and the release (the container
// holds the capture meanwhile). `pressed` keeps
// that control between calls. Returns whether a windowless control took the message.
bool RouteWindowlessMouse(ControlCollection& controls, const PixelScale& scale, ControlRef& pressed,
                          HWND container, UINT msg, WPARAM wparam, LPARAM lparam);

class Extender;

// The holder of controls: a host form, or a user control for its designed child controls.
class Container {
  public:
    virtual ~Container() = default;
    virtual HWND ContainerWindow() const = 0;
    // Ambient properties handed to the controls (the outer host's).
    virtual bool AmbientUserMode() const = 0;
    virtual FontRef AmbientFont() const = 0;
    virtual OLE_COLOR AmbientBackColor() const = 0;
    virtual OLE_COLOR AmbientForeColor() const = 0;
    // `Parent` as the controls see it (the form, or the user control that holds them).
    virtual base::ObjectRef ParentObject() = 0;
    virtual ControlCollection& ControlList() = 0;
    // An event of a contained library control, every argument by reference.
    virtual void ControlEvent(Extender& source, int32_t dispid, CallArgs args) = 0;
    virtual void ControlPropertyChanged(Extender& source, const std::string& property) {}

    // What the intrinsic controls placed here fall back on (intrinsics::WireEvents and
    // SetKeyPreview set them); they live and go with the container.
    const intrinsics::EventHandler& IntrinsicEvents() const { return m_intrinsicEvents; }
    void SetIntrinsicEvents(intrinsics::EventHandler handler) {
        m_intrinsicEvents = std::move(handler);
    }
    const intrinsics::KeyPreviewHandler& IntrinsicKeyPreview() const {
        return m_intrinsicKeyPreview;
    }
    void SetIntrinsicKeyPreview(intrinsics::KeyPreviewHandler handler) {
        m_intrinsicKeyPreview = std::move(handler);
    }

  private:
    intrinsics::EventHandler m_intrinsicEvents;
    intrinsics::KeyPreviewHandler m_intrinsicKeyPreview;
};

// The ambient properties a control reads through Ambient().
class AmbientProperties : public Dispatchable {
  public:
    explicit AmbientProperties(UserControl& owner) : m_owner(owner) {}
    bool UserMode() const;
    FontRef Font() const;  // a new object, a copy, on every read
    OLE_COLOR BackColor() const;
    OLE_COLOR ForeColor() const;
    std::string DisplayName() const;  // the control's name on its form
    bool DisplayAsDefault() const;
    int16_t TextAlign() const { return 0; }
    // A value the host gives this control alone (UserMode, BackColor, ForeColor, DisplayName,
    // Font), in place of the container's; an Empty value removes it.
    void Override(const std::string& property, base::Variant value);
    int32_t LocaleID() const { return 1033; }
    std::string ScaleUnits() const { return ""; }
    bool ShowGrabHandles() const { return !UserMode(); }
    bool ShowHatching() const { return !UserMode(); }
    bool MessageReflect() const { return false; }
    bool SupportsMnemonics() const { return true; }

    static const ClassDesc& Class();
    const ClassDesc& Describe() const override { return Class(); }

  private:
    const base::Variant* Overridden(std::string_view property) const;

    UserControl& m_owner;
    std::vector<std::pair<std::string, base::Variant>> m_overrides;
};

}  // namespace runtime
