// Late binding by name and by id over the member tables.
#include <gtest/gtest.h>

#include "host/runtime/dispatch.h"
#include "host/runtime/font.h"
#include "host/runtime/picture.h"
#include "tests/support/errors.h"
#include "tests/support/runtime_host.h"

namespace runtime_test {
namespace {

using Dispatch = RuntimeHost;

using test_support::ErrorNumberOf;

// Three spellings of one name ("value", "VALUE", "Value") must reach the same member, so name
// lookup ignores case. Each write is read back through the other route: the 12 put by name is read
// by id, and the 34 put by id is read by name.
TEST_F(Dispatch, ByNameAndByIdGiveTheSameMember) {
    auto e = Place("a");
    runtime::PutProperty(e, "value", base::Variant(int32_t{12}));
    EXPECT_EQ(runtime::GetIDsOfNames(e, "VALUE"), ProbeControl::kDispidValue);
    EXPECT_EQ(runtime::GetProperty(e, "Value").ToLong(), 12);
    EXPECT_EQ(runtime::GetPropertyById(e, ProbeControl::kDispidValue).ToLong(), 12);
    runtime::PutPropertyById(e, ProbeControl::kDispidValue, base::Variant("34"));  // converted
    EXPECT_EQ(runtime::GetProperty(e, "Value").ToLong(), 34);
}

// Every case must raise its error out of the call itself, where ErrorNumberOf picks up the number.
TEST_F(Dispatch, ErrorsGoBackToTheCaller) {
    auto e = Place("a");
    auto font = runtime::StdFont::Create();
    struct Case {
        const char* what;
        std::function<void()> call;
        int number;
    } cases[] = {
        {"unknown name", [&] { runtime::GetProperty(e, "NoSuchThing"); }, 438},
        {"unknown id", [&] { runtime::GetPropertyById(e, 0x12345); }, 438},
        {"text that is no number", [&] { runtime::PutProperty(e, "Value", base::Variant("abc")); },
         13},
        {"object for a number",
         [&] { runtime::PutProperty(e, "Value", base::Variant(base::ObjectRef(font))); }, 13},
        {"overflow", [&] { runtime::PutProperty(e, "Value", base::Variant(1e12)); }, 6},
        {"read-only", [&] { runtime::PutProperty(e, "Name", base::Variant("x")); }, 383},
        {"too many arguments",
         [&] {
             // Fire takes exactly one argument, so two give 450 and the call without any gives
             // 449.
             runtime::CallMethod(e, "Fire", {int32_t{1}, int32_t{2}});
         },
         450},
        {"missing argument", [&] { runtime::CallMethod(e, "Fire"); }, 449},
        {"Nothing", [&] { runtime::GetProperty(nullptr, "Value"); }, 91},
    };
    // The streamed text names the failing case, since all cases share this one line.
    for (const Case& c : cases) EXPECT_EQ(ErrorNumberOf(c.call), c.number) << c.what;
}

// One reference serves both objects: Name and Left come from the placement, while Caption ends up
// in the probe. Width is put through the extender and must show up as the control's own width.
TEST_F(Dispatch, TheExtenderAnswersFirstThenTheControl) {
    auto e = Place("a", 150, 300);
    EXPECT_EQ(runtime::GetProperty(e, "Name").ToString(), "a");
    EXPECT_FLOAT_EQ(runtime::GetProperty(e, "Left").ToSingle(), 150);
    runtime::PutProperty(e, "Width", base::Variant(3000.0f));
    EXPECT_FLOAT_EQ(Probe(e)->Width(), 3000);
    runtime::PutProperty(e, "Caption", base::Variant("hello"));
    EXPECT_EQ(Probe(e)->Caption(), "hello");
    EXPECT_EQ(runtime::GetProperty(form, "Controls").ToObject(), form->ControlsObject());
    // Item finds the control placed as "a" under "A", so its key ignores case too.
    auto item = runtime::GetProperty(form->ControlsObject(), "Item", {base::Variant("A")});
    EXPECT_EQ(item.ToObject(), e);
}

TEST_F(Dispatch, TypeNamesOfObjects) {
    auto e = Place("a");
    // The extender reports the class of the control it holds, not a type of its own.
    EXPECT_EQ(runtime::TypeNameOf(base::Variant(base::ObjectRef(e))), "ProbeControl");
    EXPECT_EQ(runtime::TypeNameOf(base::Variant(base::ObjectRef(runtime::StdFont::Create()))),
              "Font");
    EXPECT_EQ(runtime::TypeNameOf(base::Variant(base::ObjectRef(runtime::StdPicture::Empty()))),
              "Picture");
    EXPECT_EQ(runtime::TypeNameOf(base::Variant(base::ObjectRef())), "Nothing");
    EXPECT_EQ(runtime::TypeNameOf(base::Variant(base::ObjectRef(form))), "Form");
}

TEST_F(Dispatch, ByReferenceArgumentsComeBackChanged) {
    auto probe = Probe(Place("a"));
    int16_t handled = 0;
    int32_t ret = 0, hwnd = 0, msg = 0, wp = 0, lp = 0;
    // The variants hold copies of the locals, so a result appears in v and never in ret or the
    // other locals.
    base::Variant v[7] = {base::Variant::FromBool(true),
                          base::Variant(handled),
                          base::Variant(ret),
                          base::Variant(hwnd),
                          base::Variant(msg),
                          base::Variant(wp),
                          base::Variant(lp)};
    std::vector<base::Variant> refs;
    // Each reference points into v, so v has to stay in place until the call has returned.
    for (auto& x : v) refs.push_back(base::Variant::ByRef(&x));
    probe->Invoke(0x60030000, runtime::InvokeKind::Method, refs);
    // v[2] started as 0; reading 42 proves that the callee wrote through the reference.
    EXPECT_EQ(v[2].ToLong(), 42);
}

TEST_F(Dispatch, TheClassRegistryFindsByProgIdAndName) {
    // The class is found by its full ProgId in any case as well as by its bare name.
    EXPECT_EQ(runtime::FindClass("vellacord.probecontrol"), &ProbeControl::Class());
    EXPECT_EQ(runtime::FindClass("ProbeControl"), &ProbeControl::Class());
    // A failed lookup just returns null; only AddControl turns the unknown class into error 429.
    EXPECT_EQ(runtime::FindClass("Vellacord.Nothing"), nullptr);
    runtime::Placement p;
    p.name = "x";
    EXPECT_EQ(ErrorNumberOf([&] { form->AddControl("Vellacord.Nothing", p); }), 429);

    // An instance a class factory made is sited by the form.
    base::ObjectRef made = ProbeControl::Class().create();
    // The same placement is used again, so the failed AddControl must not have kept the name "x"
    // taken.
    auto e = form->AddInstance(made, p);
    EXPECT_EQ(e->ControlObject(), made);
    // The exact order matters: the control initializes before it is sized, and is sized before it
    // is shown and painted.
    EXPECT_EQ(LogOf("x"), (std::vector<std::string>{"Initialize", "InitProperties", "Resize",
                                                    "Show", "Paint"}));
    // Adding the same instance with the same placement a second time is refused with error 5.
    EXPECT_EQ(ErrorNumberOf([&] { form->AddInstance(made, p); }), 5);
}

}  // namespace
}  // namespace runtime_test
