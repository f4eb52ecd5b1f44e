// What the pickers' About forms share: a fixed dialog of a given client size in twips, a picture
// drawn once, shown framed and stretched, and a Close button that is also the form's cancel
// button and unloads it.
#pragma once

#include <functional>
#include <string>

#include "host/runtime/intrinsics/form.h"
#include "host/runtime/picture.h"

namespace pickers {

// A fixed, taskbar-less dialog named `name` whose client area is `width` x `height` twips.
runtime::intrinsics::FormRef NewAboutDialog(const std::string& name, double width, double height,
                                            const std::string& caption);

// A `width` x `height` pixel picture, drawn by `draw` into a DC on it.
runtime::PictureRef DrawnPicture(int width, int height, const std::function<void(HDC)>& draw);

// The framed, stretched picture at `placement` on `form`.
void AddAboutPicture(runtime::intrinsics::Form& form, const runtime::Placement& placement,
                     runtime::PictureRef picture);

// The Close button at `placement`: the form's cancel button; a click unloads the form.
void AddCloseButton(runtime::intrinsics::Form& form, const runtime::Placement& placement,
                    const std::string& caption);

}  // namespace pickers
