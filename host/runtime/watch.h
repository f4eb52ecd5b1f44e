// Focus and keys across the windows inside user controls and forms. A user control or a form
// watches every window created inside it that is not a user control itself (constituent and
// intrinsic controls, and the windows inside those): focus coming into such a window raises
// EnterFocus on the user controls around it that did not hold the focus, focus leaving it
// raises ExitFocus on those that lose it, and its keys reach the KeyPreview handlers of the
// forms and user controls around it first. A user control's own window does the same for
// itself. Windows moved into a control later (SetParent) are not watched.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "host/platform/win32_types.h"

namespace runtime {

class UserControl;

// The user controls whose windows hold `hwnd`, the innermost (hwnd's own, if it is one) first,
// each with its window as it is now.
using FocusChain = std::vector<std::pair<std::shared_ptr<UserControl>, HWND>>;
FocusChain FocusChainOf(HWND hwnd);
// The focus came from `previous`: EnterFocus on every control of `chain` that did not hold
// it, the outermost first.
void RunEnterFocus(const FocusChain& chain, HWND previous);
// The focus went to `next`: ExitFocus on every control of `chain` that does not hold it, the
// innermost first.
void RunExitFocus(const FocusChain& chain, HWND next);
// Offers a key message (WM_KEYDOWN, WM_KEYUP, WM_CHAR) meant for `target` to the KeyPreview
// handlers of the forms and user controls around it, the outermost first. A handler may change
// `key`; the result is true when one swallowed it by setting it to 0.
bool PreviewKey(HWND target, UINT msg, int16_t& key);
// Watches `child` and, through its creation notices, every window created inside it. A user
// control's window and a window watched already are left alone.
void WatchChildWindow(HWND child);
// Keys with Alt (and F10) arrive as WM_SYSKEYDOWN / WM_SYSKEYUP and raise KeyDown / KeyUp all
// the same: the plain key message for `msg` (other messages unchanged).
UINT PlainKeyMessage(UINT msg);
// The Shift argument of key and mouse handlers: 1 Shift, 2 Ctrl, 4 Alt held now.
int16_t CurrentShiftState();
// Whether `hwnd` is watched (for tests).
bool IsWatchedWindow(HWND hwnd);

}  // namespace runtime
