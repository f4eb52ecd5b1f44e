// The runtime's intrinsic controls (PictureBox, Label, CommandButton ...) as form files and
// scripts name them: "VB.<Class>" or the plain class name. They have no property bag of their
// own: a form file's values for them are property puts, and saving reads every property that
// can be written back.
#pragma once

#include <memory>
#include <string>

#include "host/runtime/form.h"
#include "host/runtime/intrinsics/intrinsic.h"
#include "host/runtime/usercontrol.h"

namespace host {

bool IsIntrinsicName(const std::string& name);
// The values of an intrinsic control that a form file keeps with the placement (Left, TabIndex
// ...), never among the control's own.
bool IsPlacementMember(std::string_view name);
// "Label" and "VB.Label" both give "VB.Label".
std::string IntrinsicProgId(const std::string& name);

// Where a new intrinsic control goes: `owner` holds it (its Controls collection, its events);
// `inside` is the window it sits in when that is not the owner's own (a PictureBox, a Frame, or
// a library control that holds controls, through HostInside).
struct IntrinsicSite {
    runtime::Container* owner = nullptr;
    runtime::intrinsics::ChildHost* inside = nullptr;
};

// Creates the control at `site`, without stored values.
runtime::intrinsics::IntrinsicRef PlaceIntrinsic(const std::string& name, const IntrinsicSite& site,
                                                 const runtime::Placement& placement,
                                                 std::string* error);
// Applies `storage` to a placed control; a value the control refuses goes to the runtime's error
// sink as "Name.Property".
void ApplyIntrinsicStorage(runtime::intrinsics::Intrinsic& control,
                           const runtime::Placement& placement, runtime::PropertyBag& storage);

// A library control that holds controls, as the window of intrinsic controls with a window of
// their own placed inside it (their coordinates in twips). It refers to the control weakly.
std::shared_ptr<runtime::intrinsics::ChildHost> HostInside(
    const std::shared_ptr<runtime::UserControl>& holder);

runtime::PropertyBagRef SaveIntrinsic(runtime::Control& control);

// The extender-like values of an intrinsic control (TabIndex, ToolTipText, Tag ...).
void FillPlacement(const runtime::Control& control, runtime::Placement& placement);

}  // namespace host
