// Injected input, in screen pixels at the current time of the clock.
//
// Each call updates the pointer and key state, turns the event into the message its target
// would get (hit testing, capture, double clicks, hover tracking, focus) and queues it; then it
// delivers everything pending (user::PumpPending), so when it returns the target has handled the
// event and whatever that posted.
#pragma once

#include "host/platform/win32_types.h"

namespace user::input {

constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
constexpr int kMiddleButton = 4;

void MouseMove(int screenX, int screenY);
// `button`: 1 left, 2 right, 4 middle; at the current pointer position.
void MouseButton(int button, bool down);
// A press or release at a point, as hardware gives it: the pointer moves there first (one
// WM_MOUSEMOVE) only when it is elsewhere.
void MouseButtonAt(int screenX, int screenY, int button, bool down);
// `delta` in wheel units (WHEEL_DELTA = 120 per notch); goes to the focus window.
void MouseWheel(int delta);
// A key going down (WM_KEYDOWN, WM_SYSKEYDOWN with Alt held) or up, to the focus window (or
// the active window when nothing has the focus).
void Key(UINT vk, bool down);
POINT CursorPos();

}  // namespace user::input
