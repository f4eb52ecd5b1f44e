// Creation order, extents and Resize, teardown, the thunk handle.
#include <gtest/gtest.h>

#include "host/platform/user/thunk.h"
#include "host/runtime/thunks.h"
#include "tests/support/runtime_host.h"

namespace runtime_test {
namespace {

using Lifecycle = RuntimeHost;
using Strings = std::vector<std::string>;

// The two controls differ in one step: a fresh one gets InitProperties, one placed with a property
// bag gets ReadProperties instead. Reading Value back as 3 shows that the bag's Long reached the
// control.
TEST_F(Lifecycle, NewAndStoredInstancesRunTheHandlersInOrder) {
    Place("a");
    runtime::PropertyBag bag;
    bag.WriteLong("Value", 3);
    Place("b", 0, 1000, &bag);
    EXPECT_EQ(LogOf("a"), (Strings{"Initialize", "InitProperties", "Resize", "Show", "Paint"}));
    EXPECT_EQ(LogOf("b"), (Strings{"Initialize", "ReadProperties", "Resize", "Show", "Paint"}));
    EXPECT_EQ(Probe(form->FindControl("b"))->Value(), 3);

    // Clearing first leaves only what Unload adds, so the exact comparison also proves that no
    // creation handler runs again.
    HandlerLog().clear();
    form->Unload();
    EXPECT_EQ(LogOf("a"), (Strings{"Hide", "Terminate"}));
}

// The log holds a single Resize, just as in a plain creation: applying the Placement's extent adds
// no second one.
TEST_F(Lifecycle, TheContainersExtentIsAppliedWithoutResize) {
    runtime::Placement p;
    p.name = "a";
    p.width = 3000;
    p.height = 450;
    auto e = form->AddControl("ProbeControl", p);
    EXPECT_EQ(LogOf("a"), (Strings{"Initialize", "InitProperties", "Resize", "Show", "Paint"}));
    EXPECT_FLOAT_EQ(e->Width(), 3000);
    // GetWindowRect gives screen coordinates, so only differences are compared. At 15 twips per
    // pixel, 3000 by 450 twips is 200 by 30 pixels.
    RECT r{};
    GetWindowRect(e->Window(), &r);
    EXPECT_EQ(r.right - r.left, 200);
    EXPECT_EQ(r.bottom - r.top, 30);
}

// Resize runs synchronously inside the width setter. Setting 1000 enters the handler at depth 1,
// which sets 2000 and re-enters it at depth 2; only then does the outer call go on, which gives 1,
// 2, -1.
TEST_F(Lifecycle, ResizeNestsAndAnEqualExtentRunsNone) {
    auto e = Place("a");
    auto probe = Probe(e);
    HandlerLog().clear();
    int depth = 0;
    std::vector<int> seen;
    probe->onResize = [&] {
        ++depth;
        seen.push_back(depth);
        // This condition ends the recursion: the nested run already sees 2000 and sets nothing.
        if (probe->Width() < 2000) {
            probe->SetWidth(2000);  // runs Resize again before it returns
            // The negative entry marks the return from the inner setter. It would come before the
            // 2 if Resize were queued instead of nested.
            seen.push_back(-depth);
        }
        --depth;
    };
    e->SetWidth(1000);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, -1}));
    EXPECT_FLOAT_EQ(e->Width(), 2000);

    // Both routes are tried with an unchanged extent, the extender's setter and the control's own
    // SetExtent; neither may run the handler.
    seen.clear();
    e->SetWidth(2000);
    probe->SetExtent(2000, probe->Height());
    EXPECT_TRUE(seen.empty());
}

// The extent is stored unrounded and only the window is rounded. A tie goes to the even pixel:
// 37.5 / 15 = 2.5 gives 2, while 52.5 / 15 = 3.5 gives 4.
TEST_F(Lifecycle, ExtentsKeepTheExactSingleAndTheWindowRoundsHalfToEven) {
    auto e = Place("a");
    e->SetWidth(37.5f);   // 2.5 pixels
    e->SetHeight(52.5f);  // 3.5 pixels
    EXPECT_FLOAT_EQ(e->Width(), 37.5f);
    RECT r{};
    GetClientRect(e->Window(), &r);
    EXPECT_EQ(r.right, 2);
    EXPECT_EQ(r.bottom, 4);
    // The scale is computed from the stored extent, not from the 2-pixel window, so the half pixel
    // survives.
    EXPECT_FLOAT_EQ(Probe(e)->ScaleWidth(), 2.5f);
}

// A handle is nonzero, differs between two controls that exist together, and stays live until the
// control is destroyed.
TEST_F(Lifecycle, TheThunkHandleResolvesUntilTerminate) {
    auto e = Place("a");
    auto probe = Probe(e);
    uint32_t handle = probe->ThunkHandle();
    ASSERT_NE(handle, 0u);
    EXPECT_NE(handle, Probe(Place("b"))->ThunkHandle());
    EXPECT_TRUE(runtime::thunks::IsLive(handle));

    // Both e and probe still hold references here, so it is Destroy that ends the handle, not the
    // release of the last reference.
    e->Destroy();
    EXPECT_FALSE(runtime::thunks::IsLive(handle));
}

// A resolver call reaches entry 0 of the member table with every argument by reference.
TEST_F(Lifecycle, TheSubclassCallbackIsEntryZeroOfTheTable) {
    auto probe = Probe(Place("a"));
    int16_t handled = 0;
    int32_t ret = 0, hwnd = 1, msg = 0x200, wp = 0, lp = 0;
    // The result starts at 0, so 42 afterwards can only have been written by the callback through
    // the reference.
    probe->zSubclass_Proc(false, handled, ret, hwnd, msg, wp, lp);
    EXPECT_EQ(probe->subclassCalls, 1);
    EXPECT_EQ(ret, 42);
}

TEST_F(Lifecycle, AmbientPropertiesComeFromTheHostAndFontIsANewCopy) {
    auto e = Place("a");
    auto probe = Probe(e);
    // The reference is taken once and kept: the later changes to UserMode and BackColor must be
    // visible through this same object.
    runtime::AmbientProperties& ambient = probe->Ambient();
    EXPECT_TRUE(ambient.UserMode());
    EXPECT_EQ(ambient.DisplayName(), "a");
    EXPECT_EQ(ambient.BackColor(), form->BackColor());
    // Each read of Font builds another object, so neither f1 and f2 nor f1 and the form's font are
    // identical, though the attributes are the expected ones. Changing a font obtained here
    // therefore does not change the form's.
    runtime::FontRef f1 = ambient.Font(), f2 = ambient.Font();
    EXPECT_NE(f1, f2);
    EXPECT_NE(f1, form->Font());
    EXPECT_EQ(f1->Name(), "MS Sans Serif");
    EXPECT_DOUBLE_EQ(f1->Size(), 8.25);

    HandlerLog().clear();
    // An ambient value can change in two ways, set for this control alone or following from the
    // form's own property. Either one runs AmbientChanged with the property's name.
    probe->SetAmbient("UserMode", base::Variant::FromBool(false));
    EXPECT_FALSE(ambient.UserMode());
    form->SetBackColor(0x00112233);
    EXPECT_EQ(ambient.BackColor(), 0x00112233u);
    EXPECT_EQ(LogOf("a"), (Strings{"AmbientChanged UserMode", "AmbientChanged BackColor"}));
}

TEST_F(Lifecycle, PropertyChangedReachesTheHost) {
    auto e = Place("a");
    std::vector<std::string> changes;
    // The handler gets the extender and the property name, so one handler on the form can tell its
    // controls apart.
    form->SetChangeHandler(
        [&](runtime::Extender& s, const std::string& p) { changes.push_back(s.Name() + "." + p); });
    runtime::PutProperty(e, "Value", base::Variant(int32_t{5}));
    EXPECT_EQ(changes, (Strings{"a.Value"}));
}

TEST_F(Lifecycle, AnErrorInAHandlerGoesToTheErrorSink) {
    auto probe = Probe(Place("a"));
    // The error does not leave SetWidth. It is caught around the handler and reported as control
    // name, handler name and number, which gives "a.Resize 380".
    probe->onResize = [] { base::Raise(380); };
    probe->SetWidth(999);
    EXPECT_EQ(errors, (Strings{"a.Resize 380"}));
}

}  // namespace
}  // namespace runtime_test

namespace runtime_test {
namespace {

// A control whose design sets a border and an extent in its constructor.
class Framed : public ProbeControl {
  public:
    // These setters run while the object is still being constructed. The test below expects no log
    // entry from them, yet the window must come out with this border and width.
    Framed() {
        SetAppearance(0);
        SetBorderStyle(1);
        SetWidth(3000);
    }
    static const runtime::ClassDesc& FramedClass() {
        // The description starts as a copy of ProbeControl's and replaces only the name, the
        // program id and the factory. The function-local static is built once, so the returned
        // reference stays valid.
        static const runtime::ClassDesc desc = [] {
            runtime::ClassDesc d = ProbeControl::Class();
            d.name = "Framed";
            d.progId = "Vellacord.Framed";
            d.create = [] { return std::make_shared<Framed>(); };
            return d;
        }();
        return desc;
    }
    // Without this override an instance would still be described as its base class.
    const runtime::ClassDesc& Describe() const override { return FramedClass(); }
};

TEST_F(Lifecycle, TheDesignRunsNoHandlerAndTheWindowTakesIt) {
    // Registration has to come before AddControl, which finds the class by its program id.
    runtime::RegisterClass(Framed::FramedClass());
    // No width is given, so the 3000 twips from the constructor stand and make a 200-pixel window.
    // The border takes one pixel on each side, which leaves 198 for the client area and for
    // ScaleWidth.
    runtime::Placement p;
    p.name = "f";
    auto e = form->AddControl("Vellacord.Framed", p);
    EXPECT_EQ(LogOf("f"), (Strings{"Initialize", "InitProperties", "Resize", "Show", "Paint"}));
    RECT window{}, client{};
    GetWindowRect(e->Window(), &window);
    GetClientRect(e->Window(), &client);
    EXPECT_EQ(window.right - window.left, 200);
    EXPECT_EQ(client.right, 198);
    EXPECT_FLOAT_EQ(Probe(e)->ScaleWidth(), 198);
}

// A form whose windows went first (the parent's destruction takes the children) still
// terminates its controls.
TEST_F(Lifecycle, ControlsWhoseWindowsAreGoneStillTerminate) {
    auto e = Place("a");
    // Destroying the form's window destroys the child windows with it, and the control then
    // reports a window of 0 although the object lives on.
    DestroyWindow(form->SurfaceWindow());
    EXPECT_EQ(e->Window(), 0u);
    // Cleared after the windows are gone, so Hide and Terminate are shown to come from Unload and
    // not from the destruction of the window.
    HandlerLog().clear();
    form->Unload();
    EXPECT_EQ(LogOf("a"), (Strings{"Hide", "Terminate"}));
}

}  // namespace
}  // namespace runtime_test

namespace runtime_test {
namespace {

TEST_F(Lifecycle, AControlLeavesNoGdiObjectsBehind) {
    // Counts are compared with a starting value and not with zero, because the fixture's form
    // already exists. The inner scope drops e and probe before the second count.
    auto before = gdi::LiveObjectCounts();
    {
        auto e = Place("a");
        auto probe = Probe(e);
        probe->SetAutoRedraw(true);
        probe->Print("text");
        probe->Line(0, 0, 10, 10, 0xFF, runtime::LineBox::Box);
        probe->Circle(20, 20, 5);
        probe->Font()->SetBold(true);
        // The width changes while AutoRedraw is on, so the persistent image has to be resized
        // along with the control. The Cls further down runs after AutoRedraw is switched off
        // again.
        e->SetWidth(2400);
        probe->SetAutoRedraw(false);
        probe->Cls();
        e->Destroy();
    }
    auto after = gdi::LiveObjectCounts();
    EXPECT_EQ(after.pens, before.pens);
    EXPECT_EQ(after.brushes, before.brushes);
    EXPECT_EQ(after.fonts, before.fonts);
    EXPECT_EQ(after.bitmaps, before.bitmaps);
    EXPECT_EQ(after.dcs, before.dcs);
    EXPECT_EQ(after.regions, before.regions);
}

}  // namespace
}  // namespace runtime_test

namespace runtime_test {
namespace {

TEST_F(Lifecycle, AnExtentBeyondTheLargestBitmapKeepsTheImageAndLeaksNothing) {
    auto before = gdi::LiveObjectCounts();
    {
        auto e = Place("a");
        auto probe = Probe(e);
        probe->SetAutoRedraw(true);
        HDC image = probe->hDC();
        // The control accepts the extent but no image of that size can be made, so the old one
        // must stay in use under the same hDC. A second oversized width repeats the failure to
        // show that it leaves nothing behind either.
        e->SetWidth(40000 * 15.0f);  // 40000 pixels: wider than any bitmap GDI makes
        e->SetWidth(50000 * 15.0f);
        EXPECT_EQ(probe->hDC(), image);
        e->Destroy();
    }
    auto after = gdi::LiveObjectCounts();
    EXPECT_EQ(after.dcs, before.dcs);
    EXPECT_EQ(after.bitmaps, before.bitmaps);
}

}  // namespace
}  // namespace runtime_test
