// The thunk resolver: one 32-bit handle per control instance. A thunk's object slot holds the
// handle; the window manager asks the resolver for the callee on every message. A handle dies
// with its control's Terminate and then resolves to nothing, so the message goes on without
// the call.
#pragma once

#include <cstdint>
#include <memory>

namespace runtime {

class UserControl;

namespace thunks {

// A fresh handle for `control` (installs the resolver on first use).
uint32_t Mint(std::weak_ptr<UserControl> control);
void Kill(uint32_t handle);
bool IsLive(uint32_t handle);
// Installs the runtime's resolver (again, after a test installed its own).
void InstallResolver();

}  // namespace thunks
}  // namespace runtime
