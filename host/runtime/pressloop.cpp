/*
 * Runs one round of a polling loop, trying pending messages, then the hook, then the virtual
 * clock.
 */
#include "host/runtime/pressloop.h"

#include <utility>

#include "host/platform/kernel/clock.h"
#include "host/platform/user/user.h"

namespace runtime {

namespace {

std::function<bool()>& Hook() {
    static std::function<bool()> hook;
    return hook;
}

}  // namespace

void SetPressLoopHook(std::function<bool()> hook) {
    Hook() = std::move(hook);
}

bool PumpPressLoop() {
    if (user::PumpPending()) return true;
    // Calls a copy, so the hook can replace itself while running.
    if (const auto hook = Hook()) return hook();
    if (!kernel::clock::IsReal()) user::RunFor(1);
    return true;
}

}  // namespace runtime
