/*
 * Lets form files and scripts use the runtime's own controls by turning stored values into
 * property puts and back. PlaceIntrinsic has to come first and creates the bare control;
 * ApplyIntrinsicStorage then puts the stored values in their stored order and sets the extent
 * last. SaveIntrinsic goes the other way and picks what to store from the control's class
 * description, while FillPlacement copies values that belong with the placement. Both directions
 * share the List(n) keys, which SaveItems writes and IsItem recognises.
 */
#include "apps/vellacord-host/intrinsic.h"

#include <array>
#include <string_view>

#include "host/runtime/dispatch.h"
#include "host/runtime/errors.h"

namespace host {

namespace intr = runtime::intrinsics;

namespace {

// What a form file keeps under Extender.*, never among the control's own values.
constexpr std::array<std::string_view, 12> kPlacementMembers = {
    "Name",    "Index",    "Left",    "Top",         "Width", "Height",
    "Visible", "TabIndex", "TabStop", "ToolTipText", "Tag",   "Container"};

// Properties that only restate others (the Font object's attributes; the scale of a standard
// ScaleMode): saving them would undo what they restate when the file loads.
constexpr std::array<std::string_view, 6> kDerivedMembers = {
    "FontName", "FontSize", "FontBold", "FontItalic", "FontUnderline", "FontStrikethru"};
// Dropped by SaveIntrinsic when the stored ScaleMode is a number other than 0, and kept otherwise.
constexpr std::array<std::string_view, 4> kUserScaleMembers = {"ScaleLeft", "ScaleTop",
                                                               "ScaleWidth", "ScaleHeight"};

template <size_t N>
bool IsOneOf(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::string_view m : names)
        if (runtime::SameName(m, name)) return true;
    return false;
}

// Tells whether a value read now could be put back at load time. A put by value or by reference
// will do; a property with neither is read-only and not worth storing.
bool HasPut(const runtime::ClassDesc& desc, const std::string& name) {
    for (const runtime::MemberDesc& m : desc.members) {
        if ((m.kind == runtime::MemberKind::PropertyPut ||
             m.kind == runtime::MemberKind::PropertyPutRef) &&
            runtime::SameName(m.name, name))
            return true;
    }
    return false;
}

// A list's items as List(0), List(1) ..., stored first so that ListIndex finds them.
bool HasItems(const runtime::ClassDesc& desc) {
    // All three are needed: ListCount and List to read the items, AddItem to bring them back.
    return desc.FindMember("AddItem") && desc.FindMember("ListCount") && desc.FindMember("List");
}

void SaveItems(const base::ObjectRef& self, const runtime::ClassDesc& desc,
               runtime::PropertyBag& bag) {
    if (!HasItems(desc)) return;
    try {
        int32_t count = runtime::GetProperty(self, "ListCount").ToLong();
        for (int32_t i = 0; i < count; ++i) {
            bag.Set("List(" + std::to_string(i) + ")",
                    runtime::GetProperty(self, "List", {base::Variant(i)}));
        }
    } catch (const base::Error&) {
        // A list that cannot be read keeps no items.
    }
}

// Goes by the start of the key alone; the index is not read, so items return in the order of the
// storage. The length test asks for something after the parenthesis: "List(0)" has 7 characters
// and passes, "List()" has 6 and does not.
bool IsItem(std::string_view property) {
    return property.size() > 6 && runtime::SameName(property.substr(0, 5), "List(");
}

}  // namespace

bool IsPlacementMember(std::string_view name) {
    for (std::string_view m : kPlacementMembers)
        if (runtime::SameName(m, name)) return true;
    return false;
}

bool IsIntrinsicName(const std::string& name) {
    return intr::FindIntrinsic(name) != nullptr;
}

std::string IntrinsicProgId(const std::string& name) {
    const runtime::ClassDesc* desc = intr::FindIntrinsic(name);
    if (!desc) return name;
    // Built from the class's own name, so the result does not depend on how the caller spelled it.
    // A name that is no intrinsic was already returned unchanged.
    return desc->progId.empty() ? "VB." + desc->name : desc->progId;
}

// Gives null on failure instead of throwing, with the reason in `error` when the caller passed
// one. An error without a description gets the standard text for its number, and a null result
// without an exception is reported too.
intr::IntrinsicRef PlaceIntrinsic(const std::string& name, const IntrinsicSite& site,
                                  const runtime::Placement& placement, std::string* error) {
    if (!site.owner) {
        if (error) *error = "there is no form";
        return nullptr;
    }
    intr::IntrinsicRef control;
    try {
        control = intr::CreateIntrinsic(name, *site.owner, placement, site.inside);
    } catch (const base::Error& e) {
        if (error)
            *error = e.description.empty() ? base::StandardErrorText(e.number) : e.description;
        return nullptr;
    }
    if (!control && error) *error = "cannot create " + name;
    return control;
}

void ApplyIntrinsicStorage(intr::Intrinsic& control, const runtime::Placement& placement,
                           runtime::PropertyBag& storage) {
    // Needs a control already owned by a shared_ptr; otherwise shared_from_this throws.
    base::ObjectRef self = control.shared_from_this();
    for (const auto& [property, value] : storage.Entries()) {
        // The try is inside the loop so that one refused value is reported and the remaining ones
        // are still applied.
        try {
            if (IsItem(property) && HasItems(control.Describe()))
                runtime::CallMethod(self, "AddItem", {value});
            else if (value.IsObject())
                runtime::PutPropertyRef(self, property, value);
            else
                runtime::PutProperty(self, property, value);
        } catch (const base::Error& e) {
            runtime::ReportError(e, placement.name + "." + property);
        }
    }
    // A picture or AutoSize may have resized it: the stored extent wins.
    if (!placement.width && !placement.height) return;
    try {
        // A missing dimension is filled with the control's present one, read after the puts above.
        // With a stored width of 1200 and no height, the width becomes 1200 and the height stays
        // as it is.
        control.Move(placement.left, placement.top, placement.width.value_or(control.Width()),
                     placement.height.value_or(control.Height()));
    } catch (const base::Error& e) {
        runtime::ReportError(e, placement.name + ".Move");
    }
}

namespace {

class LibraryHost : public intr::ChildHost {
  public:
    explicit LibraryHost(const std::shared_ptr<runtime::UserControl>& holder) : m_holder(holder) {}
    HWND HostWindow() const override {
        auto holder = m_holder.lock();
        // The lock keeps the holder alive during the call; once the holder is gone there is no
        // window to give, hence 0.
        return holder ? holder->SurfaceWindow() : 0;
    }
    // Twips, as for the library controls placed inside it: the holder's own scale may follow
    // its height (a sliding panel), which would move controls that have windows of their own.
    const runtime::DrawingSurface* ChildScale() const override { return nullptr; }

  private:
    std::weak_ptr<runtime::UserControl> m_holder;
};

}  // namespace

// IntrinsicSite takes the host as a raw pointer, so the caller has to keep the returned object
// alive at least while it places a control with it.
std::shared_ptr<intr::ChildHost> HostInside(const std::shared_ptr<runtime::UserControl>& holder) {
    return std::make_shared<LibraryHost>(holder);
}

runtime::PropertyBagRef SaveIntrinsic(runtime::Control& control) {
    auto bag = std::make_shared<runtime::PropertyBag>();
    const runtime::ClassDesc& desc = control.Describe();
    base::ObjectRef self = control.shared_from_this();
    SaveItems(self, desc, *bag);
    for (const runtime::MemberDesc& m : desc.members) {
        // Getters with parameters need an index to be read, so they are passed over here; list
        // items were stored by SaveItems.
        if (m.kind != runtime::MemberKind::PropertyGet || !m.params.empty()) continue;
        if (IsPlacementMember(m.name) || IsOneOf(kDerivedMembers, m.name) ||
            !HasPut(desc, m.name) || bag->Contains(m.name))
            continue;
        try {
            base::Variant value = runtime::GetProperty(self, m.name);
            if (value.IsObject() && !value.IsNothing()) {
                auto object = value.ToObject();
                // Fonts and pictures are the objects that get stored; others are left out. Nothing
                // passes the test above and is stored as a value.
                if (!std::dynamic_pointer_cast<runtime::StdFont>(object) &&
                    !std::dynamic_pointer_cast<runtime::StdPicture>(object))
                    continue;
            }
            bag->Set(m.name, value);
        } catch (const base::Error&) {
            // A property that cannot be read now is not stored.
        }
    }
    const base::Variant* mode = bag->Find("ScaleMode");
    // With ScaleMode 3, for example, the four scale values are removed; with 0 they stay.
    if (mode && mode->IsNumeric() && mode->ToDouble() != 0) {
        for (std::string_view name : kUserScaleMembers) bag->Remove(name);
    }
    return bag;
}

// Leaves `p` untouched for a control that is not an intrinsic.
void FillPlacement(const runtime::Control& control, runtime::Placement& p) {
    auto* i = dynamic_cast<const intr::Intrinsic*>(&control);
    if (!i) return;
    p.tabIndex = i->TabIndex();
    p.tabStop = i->TabStop();
    p.toolTipText = i->ToolTipText();
    p.tag = i->Tag();
}

}  // namespace host
