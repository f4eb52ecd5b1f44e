// Events by reference, keep-alive while raising, errors, child library controls.
#include <gtest/gtest.h>

#include "host/platform/shell/shell.h"
#include "host/runtime/errors.h"
#include "tests/support/runtime_host.h"

namespace runtime_test {
namespace {

using Events = RuntimeHost;

TEST_F(Events, AHandlerThatSetsAByRefArgumentChangesWhatTheControlSees) {
    auto e = Place("a");
    // Done also comes through this handler, so the event name is checked before the argument is
    // touched. Assign writes through the reference: 4 becomes 40, and both Fire's return value and
    // AfterEvent() show it.
    onEvent = [](runtime::Extender&, const std::string& event, runtime::CallArgs args) {
        if (event == "Changed") {
            ASSERT_TRUE(args[0].IsByRef());
            args[0].Assign(base::Variant(args[0].ToLong() * 10));
        }
    };
    EXPECT_EQ(runtime::CallMethod(e, "Fire", {int32_t{4}}).ToLong(), 40);
    EXPECT_EQ(Probe(e)->AfterEvent(), 40);
    EXPECT_EQ(events, (std::vector<std::string>{"a.Changed", "a.Done"}));
}

// Run under the sanitizers: the raising routine goes on after its control was destroyed.
TEST_F(Events, AHandlerThatDestroysTheControlLeavesTheRaisingRoutineSafe) {
    auto e = Place("a");
    // A weak reference does not keep the control alive, so it can show at the end whether anything
    // still holds it.
    std::weak_ptr<runtime::UserControl> weak = e->ControlObject();
    onEvent = [&](runtime::Extender& source, const std::string& event, runtime::CallArgs) {
        // This runs while Fire is still on the stack, so the control is destroyed in the middle of
        // its own method.
        if (event == "Changed") form->FindControl("a")->Destroy();
    };
    auto probe = Probe(e);
    // With the extender reference dropped, probe is the reference the test still holds to keep the
    // object alive while Fire returns. The handler assigns nothing, so the 5 comes back unchanged.
    e.reset();
    EXPECT_EQ(probe->Fire(5), 5);
    EXPECT_TRUE(probe->Terminated());
    EXPECT_EQ(events, (std::vector<std::string>{"a.Changed"}));  // Done: no longer sited
    EXPECT_EQ(form->FindControl("a"), nullptr);
    probe.reset();
    EXPECT_TRUE(weak.expired());
}

TEST_F(Events, AnErrorInTheHostsHandlerGoesToTheSinkAndTheControlGoesOn) {
    auto e = Place("a");
    onEvent = [](runtime::Extender&, const std::string&, runtime::CallArgs) { base::Raise(9); };
    // The error does not reach the caller: Fire still returns its argument and goes on to raise
    // Done, whose handler fails in the same way and is logged second.
    EXPECT_EQ(runtime::CallMethod(e, "Fire", {int32_t{1}}).ToLong(), 1);
    EXPECT_EQ(errors, (std::vector<std::string>{"a_Changed 9", "a_Done 9"}));
}

TEST(ResumeNext, AFailingStatementIsSkipped) {
    std::vector<int> ran;
    runtime::ResumeNext next;
    // Each call runs one statement and returns something that takes the next, so an error ends
    // only its own lambda. 99 is never added, 3 still is, and the number 6 survives the later
    // success.
    next([&] { ran.push_back(1); })([&] {
        base::Raise(6);
        ran.push_back(99);
    })([&] { ran.push_back(3); });
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_EQ(next.Number(), 6);
    EXPECT_EQ(next.Err().description, "Overflow");
}

// A container that builds one child library control from its design.
class Holder : public runtime::UserControl {
  public:
    Holder() { SetDesignedExtent(3000, 1500); }
    // The values go in as a property bag, so the child reads them as saved properties. That is why
    // its log shows ReadProperties and not InitProperties.
    void Initialize() override {
        runtime::PropertyBag designed;
        designed.WriteLong("Value", 9);
        designed.WriteString("Caption", "inner");
        runtime::Placement p;
        p.name = "Inner";
        p.left = 150;
        p.top = 75;
        inner = CreateChild("Vellacord.ProbeControl", p, designed);
    }
    // Both events are noted, but only the argument of Changed is overwritten, so Fire(3) on the
    // child returns -1.
    void ChildEvent(runtime::Extender& child, int32_t dispid, runtime::CallArgs args) override {
        heard.push_back(child.Name() + ":" + std::to_string(dispid));
        if (dispid == ProbeControl::kEventChanged) args[0].Assign(base::Variant(int32_t{-1}));
    }
    // The description is built on the first call and lives until the program ends. Lookups hand
    // out the address of such an object, so it must be one static and not a fresh value per call.
    static const runtime::ClassDesc& Class() {
        static const runtime::ClassDesc desc = [] {
            runtime::ClassDesc d;
            d.name = "Holder";
            d.progId = "Vellacord.Holder";
            d.create = [] { return std::make_shared<Holder>(); };
            return d;
        }();
        return desc;
    }
    const runtime::ClassDesc& Describe() const override { return Class(); }

    runtime::ExtenderRef inner;
    std::vector<std::string> heard;
};

TEST_F(Events, AChildLibraryControlIsBuiltFromItsDesignAndReportsToItsContainer) {
    // Registration has to come first, since AddControl finds the class by its program id.
    runtime::RegisterClass(Holder::Class());
    runtime::Placement p;
    p.name = "h";
    auto outer = form->AddControl("Vellacord.Holder", p);
    auto holder = std::static_pointer_cast<Holder>(outer->ControlObject());
    ASSERT_NE(holder->inner, nullptr);
    auto inner = Probe(holder->inner);
    EXPECT_EQ(LogOf("Inner"), (std::vector<std::string>{"Initialize", "ReadProperties", "Resize",
                                                        "Show", "Paint"}));
    EXPECT_EQ(inner->Value(), 9);
    EXPECT_EQ(inner->Caption(), "inner");
    EXPECT_EQ(GetParent(inner->SurfaceWindow()), holder->SurfaceWindow());
    EXPECT_EQ(holder->Controls().Find("inner"), holder->inner);
    EXPECT_EQ(runtime::GetProperty(holder->inner, "Left").ToSingle(), 150);

    // Its events go to the container's handlers, not to the form.
    EXPECT_EQ(inner->Fire(3), -1);
    // The numbers are the dispatch ids of Changed and Done, in the order they were raised.
    EXPECT_EQ(holder->heard, (std::vector<std::string>{"Inner:1", "Inner:2"}));
    EXPECT_TRUE(events.empty());

    // Its ambient properties are the outer host's.
    EXPECT_EQ(inner->Ambient().DisplayName(), "Inner");
    EXPECT_TRUE(inner->Ambient().UserMode());
    // Set on the container and read through the child, this shows that the child asks its
    // container's ambient values anew and keeps no copy from its creation.
    holder->SetAmbient("UserMode", base::Variant::FromBool(false));
    EXPECT_FALSE(inner->Ambient().UserMode());
    EXPECT_EQ(inner->Parent(), outer->ControlObject());

    // Cleared so that only the teardown is left in the log. Destroying the outer control alone
    // must hide and then terminate the child.
    HandlerLog().clear();
    outer->Destroy();
    EXPECT_EQ(LogOf("Inner"), (std::vector<std::string>{"Hide", "Terminate"}));
}

TEST_F(Events, NavigateToIsRecordedAsAHyperlinkRequest) {
    // The request log is shared by the whole process, so entries left by earlier tests are drained
    // before counting.
    shell::TakeRequests();
    Probe(Place("a"))->NavigateTo("http://example.com/", "", "");
    auto requests = shell::TakeRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, "hyperlink");
    EXPECT_EQ(requests[0].file, "http://example.com/");
}

}  // namespace
}  // namespace runtime_test
