// The runtime's thunk resolver under real self-subclassing: messages reach entry 0 of the
// member table, the control stays alive through a call that destroys it, and a dead handle
// lets messages pass.
#include <gtest/gtest.h>

#include "common/subclass.h"
#include "host/runtime/thunks.h"
#include "tests/support/runtime_host.h"

namespace runtime_test {
namespace {

class Hooked : public runtime::UserControl {
  public:
    Hooked() { SetDesignedExtent(1500, 600); }
    void ReadProperties(runtime::PropertyBag&) override {
        m_subclass.SetObject(ThunkHandle());
        m_subclass.BeginSubclass(static_cast<int32_t>(SurfaceWindow()));
        m_subclass.RegisterMessage(static_cast<int32_t>(SurfaceWindow()), WM_MOUSEMOVE, 1);
    }
    void Terminate() override { m_subclass.EndAllSubclasses(); }
    void OnMessage(bool before, int16_t& handled, int32_t& ret, int32_t& hwnd, int32_t& msg,
                   int32_t& wp, int32_t& lp) {
        ++calls;
        if (onMessage) onMessage();
        seenAfterCallback = calls;  // touches the object after the callback
    }
    std::function<void()> onMessage;
    int calls = 0;
    int seenAfterCallback = 0;

    static const runtime::ClassDesc& Class() {
        using namespace runtime;
        static const ClassDesc desc = [] {
            ClassDesc d;
            d.name = "Hooked";
            d.progId = "Vellacord.Hooked";
            d.members = {Method("zSubclass_Proc", 0x60030000, &Hooked::OnMessage,
                                {Param("bBefore", Boolean()), ByRefParam("bHandled", Boolean()),
                                 ByRefParam("lReturn", Long()), ByRefParam("lng_hWnd", Long()),
                                 ByRefParam("uMsg", Long()), ByRefParam("wParam", Long()),
                                 ByRefParam("lParam", Long())})};
            d.create = [] { return std::make_shared<Hooked>(); };
            return d;
        }();
        return desc;
    }
    const runtime::ClassDesc& Describe() const override { return Class(); }

  private:
    common::Subclasser m_subclass;
};

using Thunks = RuntimeHost;

TEST_F(Thunks, SubclassedMessagesReachEntryZeroUntilTerminate) {
    runtime::RegisterClass(Hooked::Class());
    runtime::Placement p;
    p.name = "h";
    runtime::PropertyBag bag;
    auto e = form->AddControl("Vellacord.Hooked", p, &bag);
    auto hooked = std::static_pointer_cast<Hooked>(e->ControlObject());
    MoveTo(e->Window(), 3, 3);
    MoveTo(e->Window(), 4, 3);
    EXPECT_EQ(hooked->calls, 2);
    // An error in the callback reaches the error sink; the control goes on hearing messages.
    hooked->onMessage = [] { base::Raise(11); };
    MoveTo(e->Window(), 5, 4);
    EXPECT_EQ(errors, (std::vector<std::string>{"h.zSubclass_Proc 11"}));
    hooked->onMessage = nullptr;
    MoveTo(e->Window(), 6, 4);
    EXPECT_EQ(hooked->calls, 4);

    // A callback that unloads its own control: the rest of the call stays on live memory.
    hooked->onMessage = [&] { form->FindControl("h")->Destroy(); };
    e.reset();
    MoveTo(hooked->SurfaceWindow() ? hooked->SurfaceWindow() : form->SurfaceWindow(), 5, 3);
    EXPECT_TRUE(hooked->Terminated());
    EXPECT_EQ(hooked->seenAfterCallback, 5);
    EXPECT_FALSE(runtime::thunks::IsLive(hooked->ThunkHandle()));
}

}  // namespace
}  // namespace runtime_test
