// The runtime's intrinsic controls (PictureBox, Label, CommandButton ...) as form files and
// scripts name them: "VB.<Class>" or the plain class name. They have no property bag of their
// own: a form file's values for them are property puts, and saving reads every property that
// can be written back.
#pragma once

#include <string>

#include "host/runtime/form.h"
#include "host/runtime/intrinsics/intrinsic.h"

namespace host {

bool IsIntrinsicName(const std::string& name);
// "Label" and "VB.Label" both give "VB.Label".
std::string IntrinsicProgId(const std::string& name);

// Places the control on `form` (inside `container` when that is a PictureBox or Frame) and
// applies `storage`; a value the control refuses goes to the runtime's error sink as
// "Name.Property".
runtime::ControlRef CreateIntrinsic(const std::string& name, runtime::HostForm& form,
                                    const runtime::Placement& placement,
                                    runtime::PropertyBag* storage, runtime::Control* container,
                                    std::string* error);
runtime::PropertyBagRef SaveIntrinsic(runtime::Control& control);

// The extender-like values of an intrinsic control (TabIndex, ToolTipText, Tag ...).
void FillPlacement(const runtime::Control& control, runtime::Placement& placement);

}  // namespace host
