/*
 * Joins a library control and its placement on a form into one late-bound object. Position,
 * visibility, tab data and texts are kept here, while width and height are read from and written
 * to the control itself. A name is first resolved to a dispatch id, and the id alone then decides
 * whether the call runs here or in the control, which works because the extender's ids have a
 * range of their own. Calls that can end the object's life hold a reference to it until they
 * return.
 */
#include "host/runtime/extender.h"

#include "host/base/numbers.h"
#include "host/platform/user/user.h"
#include "host/runtime/bind.h"
#include "host/runtime/usercontrol.h"

namespace runtime {

namespace {

// At 15 twips per pixel, 120 twips give 8 pixels. The horizontal and vertical ratios are passed
// separately because they can differ.
int ToPixels(double twips, double twipsPerPixel) {
    return base::ToPixels(twips / twipsPerPixel);
}

// Names that belong to the control when it declares them, to the extender otherwise.
bool ControlFirst(std::string_view name) {
    return SameName(name, "Enabled");
}

}  // namespace

// Only stores the placement: no window is moved, and the width and height in `placement` are not
// looked at here.
Extender::Extender(std::shared_ptr<UserControl> control, Container& owner,
                   const Placement& placement)
    : m_control(std::move(control)),
      m_owner(owner),
      m_name(placement.name),
      m_index(placement.index),
      m_left(placement.left),
      m_top(placement.top),
      m_visible(placement.visible),
      m_tabIndex(placement.tabIndex.value_or(owner.ControlList().NextTabIndex())),
      m_tabStop(placement.tabStop),
      m_toolTipText(placement.toolTipText),
      m_default(placement.isDefault),
      m_cancel(placement.isCancel),
      m_tag(placement.tag) {}

HWND Extender::Window() const {
    return m_control ? m_control->SurfaceWindow() : 0;
}
float Extender::Width() const {
    return m_control ? m_control->Width() : 0;
}
float Extender::Height() const {
    return m_control ? m_control->Height() : 0;
}

// Without a window the position just stays in m_left and m_top. The zero size passed below is
// ignored because of SWP_NOSIZE.
void Extender::PlaceWindow() {
    HWND hwnd = Window();
    if (!hwnd) return;
    SetWindowPos(hwnd, 0, ToPixels(m_left, TwipsPerPixelX()), ToPixels(m_top, TwipsPerPixelY()), 0,
                 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Goes through the owner's whole list, since the other controls must be renumbered to keep the
// indices 0..n-1; AssignTabIndex sets the bare value.
void Extender::SetTabIndex(int16_t index) {
    SetTabIndexIn(m_owner.ControlList(), *this, index);
}

void Extender::SetLeft(float left) {
    if (left == m_left) return;
    m_left = left;
    PlaceWindow();
}

void Extender::SetTop(float top) {
    if (top == m_top) return;
    m_top = top;
    PlaceWindow();
}

// The extent belongs to the control, so the current height is passed back with the new width.
void Extender::SetWidth(float width) {
    if (m_control) m_control->SetExtent(width, m_control->Height());
}

void Extender::SetHeight(float height) {
    if (m_control) m_control->SetExtent(m_control->Width(), height);
}

void Extender::Move(float left, float top, float width, float height) {
    m_left = left;
    m_top = top;
    PlaceWindow();
    if (m_control) m_control->SetExtent(width, height);
}

void Extender::SetVisible(bool visible) {
    m_visible = visible;
    if (!m_control) return;
    // Showing or hiding may run code that drops the last other reference to this extender.
    auto keepAlive = shared_from_this();
    if (visible) {
        m_control->ShowControl();
    } else {
        m_control->HideControl();
    }
}

void Extender::SetEnabled(bool enabled) {
    m_enabled = enabled;
    if (HWND hwnd = Window()) EnableWindow(hwnd, enabled ? TRUE : FALSE);
}

base::ObjectRef Extender::Parent() const {
    return m_owner.ParentObject();
}

// A control inside another control's window reports that control; one placed directly reports the
// same object as Parent.
base::ObjectRef Extender::ContainerObject() const {
    if (m_visualContainer) return m_visualContainer->shared_from_this();
    return m_owner.ParentObject();
}

base::ObjectRef Extender::Object() const {
    return m_control;
}

void Extender::SetFocus() {
    if (HWND hwnd = Window()) ::SetFocus(hwnd);
}

// 0 brings the window to the front, every other value sends it to the back.
void Extender::ZOrder(int16_t position) {
    HWND hwnd = Window();
    if (!hwnd) return;
    SetWindowPos(hwnd, position == 0 ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Extender::Destroy() {
    if (m_destroyed) return;
    // Set before anything else, so that a nested call during the teardown returns at once.
    m_destroyed = true;
    // The collections may hold the last references, and m_control is still needed after both
    // removals.
    auto keepAlive = shared_from_this();
    if (m_visualContainer) m_visualContainer->ContainedControls().Remove(this);
    m_owner.ControlList().Remove(this);
    if (m_control) m_control->DestroyControl();
}

std::string Extender::TypeName() const {
    return m_control ? m_control->Describe().name : Describe().name;
}

// Enabled is looked up in the control first and falls back to the extender if the control lacks
// it. Other names go the opposite way, so a control's own member called Left is hidden by the
// extender's.
std::optional<int32_t> Extender::IdOfName(std::string_view name) const {
    if (m_control && ControlFirst(name)) {
        if (auto id = m_control->IdOfName(name)) return id;
    }
    if (auto id = Describe().FindDispid(name)) return id;
    if (m_control) return m_control->IdOfName(name);
    return std::nullopt;
}

base::Variant Extender::Invoke(int32_t dispid, InvokeKind kind, CallArgs args) {
    bool own = false;
    for (const auto& m : Describe().members) {
        if (m.dispid == dispid) own = true;
    }
    if (own || !m_control) return Dispatchable::Invoke(dispid, kind, args);
    auto keepAlive = shared_from_this();
    // A second reference keeps the control itself alive until its member returns.
    std::shared_ptr<UserControl> control = m_control;
    return control->Invoke(dispid, kind, args);
}

const ClassDesc& Extender::Class() {
    using E = Extender;
    static const ClassDesc desc = [] {
        // Ids are handed out in table order: Name gets 0x80010000, Left 0x80010001, Move
        // 0x80010011. Inserting an entry shifts the ids of all that follow.
        int32_t id = kDispidBase;
        ClassDesc d;
        d.name = "VBControlExtender";
        auto prop = [&](const char* name, auto get, auto put, TypeDesc type) {
            int32_t dispid = id++;
            std::vector<MemberDesc> entries{Get(name, dispid, get, type)};
            // A nullptr setter leaves out the put entry, which makes the property read-only.
            if constexpr (!std::is_same_v<decltype(put), std::nullptr_t>) {
                entries.push_back(Put(name, dispid, put, {Param("value", type)}));
            }
            return entries;
        };
        d.members = Table({
            prop("Name", &E::Name, nullptr, Text()),
            prop("Left", &E::Left, &E::SetLeft, Single()),
            prop("Top", &E::Top, &E::SetTop, Single()),
            prop("Width", &E::Width, &E::SetWidth, Single()),
            prop("Height", &E::Height, &E::SetHeight, Single()),
            prop("Visible", &E::Visible, &E::SetVisible, Boolean()),
            prop("Enabled", &E::Enabled, &E::SetEnabled, Boolean()),
            prop("TabIndex", &E::TabIndex, &E::SetTabIndex, Integer()),
            prop("TabStop", &E::TabStop, &E::SetTabStop, Boolean()),
            prop("ToolTipText", &E::ToolTipText, &E::SetToolTipText, Text()),
            prop("Default", &E::Default, &E::SetDefault, Boolean()),
            prop("Cancel", &E::Cancel, &E::SetCancel, Boolean()),
            prop("Tag", &E::Tag, &E::SetTag, Text()),
            prop("Index", &E::Index, nullptr, Integer()),
            prop("Parent", &E::Parent, nullptr, ObjectType()),
            prop("Container", &E::ContainerObject, nullptr, ObjectType()),
            prop("Object", &E::Object, nullptr, ObjectType()),
            {Custom("Move", id++, MemberKind::Method,
                    {Param("Left", Single()), Optional("Top", Single()),
                     Optional("Width", Single()), Optional("Height", Single())},
                    Void(),
                    [](Dispatchable& self, CallArgs args) {
                        auto& e = static_cast<Extender&>(self);
                        auto arg = [&](size_t i, float current) {
                            // An omitted argument keeps the present value: Move with 300 alone
                            // changes the left edge and leaves top, width and height as they are.
                            if (i >= args.size() || IsMissing(args[i])) return current;
                            return args[i].ToSingle();
                        };
                        if (args.empty()) base::Raise(449);
                        e.Move(arg(0, e.Left()), arg(1, e.Top()), arg(2, e.Width()),
                               arg(3, e.Height()));
                        return base::Variant();
                    })},
            {Method("SetFocus", id++, &E::SetFocus)},
            {Method("ZOrder", id++, &E::ZOrder,
                    {Optional("Position", Integer(), base::Variant(int16_t{0}))})},
        });
        return d;
    }();
    return desc;
}

}  // namespace runtime
