// What the windows of the runtime's own controls (user controls and intrinsic controls) share.
#pragma once

#include <cstdint>

#include "host/platform/user/user.h"
#include "host/platform/win32_types.h"

namespace runtime {

// Registers the window class `className` (once) with double clicks and the arrow cursor;
// `procName` names `proc` for the window procedure registry.
inline void RegisterControlClass(const char* className, const char* procName,
                                 NativeWindowProc proc) {
    user::EnsureWindowClass({.name = className,
                             .procName = procName,
                             .proc = proc,
                             .style = CS_DBLCLKS,
                             .cursor = LoadCursorA(0, IDC_ARROW)});
}

// The Button argument of mouse events: 1 left, 2 right, 4 middle held.
inline int16_t MouseButtonsOf(WPARAM wparam) {
    int16_t buttons = 0;
    if (wparam & MK_LBUTTON) buttons |= 1;
    if (wparam & MK_RBUTTON) buttons |= 2;
    if (wparam & MK_MBUTTON) buttons |= 4;
    return buttons;
}

}  // namespace runtime
