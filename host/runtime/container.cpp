#include "host/runtime/container.h"

#include <algorithm>

#include "host/platform/user/user.h"
#include "host/runtime/bind.h"
#include "host/runtime/extender.h"
#include "host/runtime/usercontrol.h"

namespace runtime {

namespace {

constexpr int32_t kErrControlNotFound = 730;

}  // namespace

// ---- ControlCollection ----

void ControlCollection::Add(ControlRef control) {
    if (!control) return;
    Remove(control.get());
    m_items.push_back(std::move(control));
}

void ControlCollection::Remove(const Control* control) {
    std::erase_if(m_items, [&](const ControlRef& c) { return c.get() == control; });
}

ControlRef ControlCollection::At(size_t index) const {
    return index < m_items.size() ? m_items[index] : nullptr;
}

ControlRef ControlCollection::Find(std::string_view name) const {
    for (const auto& c : m_items) {
        if (SameName(c->Name(), name)) return c;
    }
    return nullptr;
}

const ClassDesc& ControlCollection::Class() {
    static const ClassDesc desc = [] {
        ClassDesc d;
        d.name = "Object";
        d.members = {
            Custom(
                "Item", kDispidValue, MemberKind::PropertyGet, {Param("Index", AnyValue())},
                ObjectType(),
                [](Dispatchable& self, CallArgs args) {
                    auto& list = static_cast<ControlCollection&>(self);
                    if (args.empty()) base::Raise(449);
                    const base::Variant& key = args[0].Deref();
                    ControlRef found;
                    if (key.Type() == base::VarType::String) {
                        found = list.Find(key.ToString());
                        if (!found) {
                            base::Raise(kErrControlNotFound, "",
                                        "Control '" + key.ToString() + "' not found");
                        }
                    } else {
                        int32_t index = key.ToLong();
                        if (index < 0) base::Raise(base::kErrSubscript);
                        found = list.At(static_cast<size_t>(index));
                        if (!found) base::Raise(base::kErrSubscript);
                    }
                    return base::Variant(std::static_pointer_cast<base::Object>(found));
                },
                "", kFlagDefault),
            Custom("Count", 0x60020000, MemberKind::PropertyGet, {}, Long(),
                   [](Dispatchable& self, CallArgs) {
                       return base::Variant(
                           static_cast<int32_t>(static_cast<ControlCollection&>(self).Count()));
                   }),
        };
        return d;
    }();
    return desc;
}

int16_t NextTabIndex(const ControlCollection& controls) {
    int next = 0;
    for (const auto& c : controls.Items()) {
        if (c->InTabOrder()) next = std::max(next, c->TabIndex() + 1);
    }
    return static_cast<int16_t>(std::min(next, 32767));
}

void SetTabIndexIn(const ControlCollection& controls, Control& control, int16_t index) {
    if (index < 0) base::Raise(base::kErrInvalidProperty);
    std::vector<Control*> order;
    for (const auto& c : controls.Items()) {
        if (c->InTabOrder() && c.get() != &control) order.push_back(c.get());
    }
    std::stable_sort(order.begin(), order.end(),
                     [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
    size_t at = std::min(static_cast<size_t>(index), order.size());
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), &control);
    for (size_t i = 0; i < order.size(); ++i) order[i]->AssignTabIndex(static_cast<int16_t>(i));
}

void PaintWindowlessControls(const ControlCollection& controls, HDC dc) {
    auto items = controls.Items();  // a control may change the collection while it paints
    for (const auto& c : items) {
        if (c->IsWindowless() && c->Visible()) c->PaintWindowless(dc);
    }
}

bool RouteWindowlessMouse(const ControlCollection& controls, ControlRef& pressed, HWND container,
                          UINT msg, WPARAM wparam, LPARAM lparam) {
    int x = GET_X_LPARAM(lparam), y = GET_Y_LPARAM(lparam);
    bool press = msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN ||
                 msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
    bool release = msg == WM_LBUTTONUP || msg == WM_RBUTTONUP || msg == WM_MBUTTONUP;
    if (!press && !release && msg != WM_MOUSEMOVE) return false;
    ControlRef target = pressed;
    if (!target) {
        const auto& items = controls.Items();
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            if ((*it)->IsWindowless() && (*it)->Visible() && (*it)->HitsPixel(x, y)) {
                target = *it;
                break;
            }
        }
    }
    if (!target) return false;
    if (press) {
        pressed = target;
        SetCapture(container);
    }
    bool lastUp = release && (wparam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0;
    if (lastUp) {
        pressed = nullptr;
        if (GetCapture() == container) ReleaseCapture();
    }
    target->WindowlessMouse(msg, wparam, x, y);
    return true;
}

// ---- AmbientProperties ----

namespace {

Container* OwnerOf(const UserControl& control) {
    auto ext = control.ExtenderObject();
    return ext ? &ext->Owner() : nullptr;
}

}  // namespace

void AmbientProperties::Override(const std::string& property, base::Variant value) {
    std::erase_if(m_overrides, [&](const auto& e) { return SameName(e.first, property); });
    if (!value.Deref().IsEmpty()) m_overrides.emplace_back(property, value.Deref());
}

const base::Variant* AmbientProperties::Overridden(std::string_view property) const {
    for (const auto& [name, value] : m_overrides) {
        if (SameName(name, property)) return &value;
    }
    return nullptr;
}

bool AmbientProperties::UserMode() const {
    if (auto* v = Overridden("UserMode")) return v->ToBool();
    Container* owner = OwnerOf(m_owner);
    return owner ? owner->AmbientUserMode() : true;
}

FontRef AmbientProperties::Font() const {
    if (auto* v = Overridden("Font")) {
        if (auto font = std::dynamic_pointer_cast<StdFont>(v->ToObject())) return font->Clone();
    }
    Container* owner = OwnerOf(m_owner);
    FontRef font = owner ? owner->AmbientFont() : nullptr;
    return font ? font->Clone() : StdFont::Create();
}

OLE_COLOR AmbientProperties::BackColor() const {
    if (auto* v = Overridden("BackColor")) return static_cast<OLE_COLOR>(v->ToLong());
    Container* owner = OwnerOf(m_owner);
    return owner ? owner->AmbientBackColor() : 0x8000000F;
}

OLE_COLOR AmbientProperties::ForeColor() const {
    if (auto* v = Overridden("ForeColor")) return static_cast<OLE_COLOR>(v->ToLong());
    Container* owner = OwnerOf(m_owner);
    return owner ? owner->AmbientForeColor() : 0x80000012;
}

std::string AmbientProperties::DisplayName() const {
    if (auto* v = Overridden("DisplayName")) return v->ToString();
    auto ext = m_owner.ExtenderObject();
    return ext ? ext->Name() : std::string();
}

bool AmbientProperties::DisplayAsDefault() const {
    auto ext = m_owner.ExtenderObject();
    return ext && ext->Default();
}

const ClassDesc& AmbientProperties::Class() {
    using A = AmbientProperties;
    static const ClassDesc desc = [] {
        ClassDesc d;
        d.name = "AmbientProperties";
        d.members = {
            Get("BackColor", kDispidBackColor, &A::BackColor, Colour()),
            Get("DisplayAsDefault", -713, &A::DisplayAsDefault, Boolean()),
            Get("DisplayName", -702, &A::DisplayName, Text()),
            Get("Font", kDispidFont, &A::Font, FontType()),
            Get("ForeColor", kDispidForeColor, &A::ForeColor, Colour()),
            Get("LocaleID", -705, &A::LocaleID, Long()),
            Get("MessageReflect", -706, &A::MessageReflect, Boolean()),
            Get("ScaleUnits", -707, &A::ScaleUnits, Text()),
            Get("ShowGrabHandles", -711, &A::ShowGrabHandles, Boolean()),
            Get("ShowHatching", -712, &A::ShowHatching, Boolean()),
            Get("SupportsMnemonics", -714, &A::SupportsMnemonics, Boolean()),
            Get("TextAlign", -708, &A::TextAlign, Integer()),
            Get("UserMode", -709, &A::UserMode, Boolean()),
        };
        return d;
    }();
    return desc;
}

}  // namespace runtime
