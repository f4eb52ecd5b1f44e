#include "host/runtime/thunks.h"

#include <map>

#include "host/platform/kernel/handles.h"
#include "host/platform/user/thunk.h"
#include "host/runtime/errors.h"
#include "host/runtime/usercontrol.h"

namespace runtime::thunks {

namespace {

// Stands between the window manager and one control: the window manager calls it through a
// raw pointer, so it holds itself and the control strongly for the duration of each call.
class Callee final : public SubclassTarget, public std::enable_shared_from_this<Callee> {
  public:
    explicit Callee(std::weak_ptr<UserControl> control) : m_control(std::move(control)) {}
    ~Callee() = default;

    void zSubclass_Proc(bool bBefore, int16_t& bHandled, int32_t& lReturn, int32_t& lng_hWnd,
                        int32_t& uMsg, int32_t& wParam, int32_t& lParam) override {
        auto self = shared_from_this();
        std::shared_ptr<UserControl> control = m_control.lock();
        if (!control || control->Terminated()) return;
        control->zSubclass_Proc(bBefore, bHandled, lReturn, lng_hWnd, uMsg, wParam, lParam);
    }

  private:
    std::weak_ptr<UserControl> m_control;
};

std::map<uint32_t, std::shared_ptr<Callee>>& Callees() {
    static std::map<uint32_t, std::shared_ptr<Callee>> callees;
    return callees;
}

bool g_installed = false;

SubclassTarget* Resolve(uint32_t handle) {
    auto& callees = Callees();
    auto it = callees.find(handle);
    return it == callees.end() ? nullptr : it->second.get();
}

// A control reports its own callback's errors (UserControl::zSubclass_Proc); this takes what
// fails around it.
void Report(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        ReportError(AsError(e), "zSubclass_Proc");
    } catch (...) {
        ReportError(base::Error(5, "", "Invalid procedure call"), "zSubclass_Proc");
    }
}

}  // namespace

void InstallResolver() {
    SetThunkTargetResolver(&Resolve, &Report);
    g_installed = true;
}

uint32_t Mint(std::weak_ptr<UserControl> control) {
    if (!g_installed) InstallResolver();
    uint32_t handle = kernel::NewHandle();
    Callees()[handle] = std::make_shared<Callee>(std::move(control));
    return handle;
}

// A call in progress keeps its callee alive through shared_from_this, so erasing it here is
// safe even from inside that call.
void Kill(uint32_t handle) {
    Callees().erase(handle);
}

bool IsLive(uint32_t handle) {
    return Callees().count(handle) != 0;
}

}  // namespace runtime::thunks
