// QzCommand's interface: a new instance, dispatch ids, what each kind of put notifies, and what
// storage keeps.
#include <gtest/gtest.h>

#include "host/runtime/dispatch.h"
#include "tests/support/qzcommand_host.h"

namespace qzcommand_test {
namespace {

using Properties = QzHost;
using Strings = std::vector<std::string>;

// Properties are read and written by name through the dispatch layer, as a client of the control
// would do it. PlaceButton without a bag makes a new instance, while a bag makes it load from
// storage, and the two differ in places such as Picture. The host collects raised events in `log`
// and property notifications in `changes`; tests clear them before the step they measure. Saving
// goes through the form, which returns a property bag that a second control can load.
TEST_F(Properties, ANewInstanceTakesItsNameAndTheDesignedDefaults) {
    auto button = PlaceButton("QzCommand1");
    EXPECT_EQ(runtime::GetProperty(extender, "Caption").ToString(), "QzCommand1");
    EXPECT_EQ(runtime::GetProperty(extender, "CaptionAlignment").ToLong(), 4);
    EXPECT_EQ(runtime::GetProperty(extender, "PictureAlignment").ToLong(), 1);
    EXPECT_EQ(runtime::GetProperty(extender, "FontColorOnHover").ToLong(), 0xFF0000);
    // System colours have the high bit set, so ToLong gives a negative number; the cast allows
    // comparison with the unsigned constant.
    EXPECT_EQ(static_cast<uint32_t>(runtime::GetProperty(extender, "GradientFromColor").ToLong()),
              0x80000014u);
    EXPECT_EQ(static_cast<uint32_t>(runtime::GetProperty(extender, "GradientToColor").ToLong()),
              0x80000010u);
    EXPECT_EQ(static_cast<uint32_t>(runtime::GetProperty(extender, "ToolTipBackColor").ToLong()),
              0x80000018u);
    EXPECT_TRUE(runtime::GetProperty(extender, "UseGradientFill").ToBool());
    EXPECT_TRUE(runtime::GetProperty(extender, "GradientInverseOnPress").ToBool());
    EXPECT_TRUE(runtime::GetProperty(extender, "UseHoverProperties").ToBool());
    EXPECT_FALSE(runtime::GetProperty(extender, "ToolTipCentered").ToBool());

    base::Variant picture = runtime::GetProperty(extender, "Picture");
    ASSERT_TRUE(picture.IsObject());
    ASSERT_NE(picture.ToObject(), nullptr);
    // A new instance holds an empty picture object with handle 0, not Nothing, which matters when
    // it is saved.
    EXPECT_EQ(runtime::GetProperty(picture.ToObject(), "Handle").ToLong(), 0);
    EXPECT_EQ(runtime::GetProperty(extender, "hWnd").ToLong(),
              static_cast<int32_t>(extender->Window()));
    // Setting up the defaults is not a change, so nothing may be notified by then.
    EXPECT_TRUE(changes.empty());
}

TEST_F(Properties, DispatchIdsFollowTheInterface) {
    struct Case {
        const char* name;
        int32_t dispid;
    } cases[] = {
        {"Border3DStyle", 0x6803001F},   {"Caption", 0x68030015}, {"hWnd", 0x6803000B},
        {"Value", 0x68030004},           {"Enabled", 0x68030000}, {"Font", -512},
        {"ToolTipCentered", 0x68030017}, {"Picture", 0x68030001},
    };
    const runtime::ClassDesc& desc = qzcommand::QzCommand::Class();
    PlaceButton();
    for (const Case& c : cases) {
        EXPECT_EQ(desc.FindDispid(c.name), c.dispid) << c.name;
        // The class description and the live control must give the same id, since clients may bind
        // by either. Font has the standard id -512 instead of one from the interface's own range.
        EXPECT_EQ(runtime::GetIDsOfNames(extender, c.name), c.dispid) << c.name;
    }
    EXPECT_EQ(desc.progId, "Vellacord.QzCommand");
    EXPECT_EQ(runtime::FindClass("Vellacord.QzCommand"), &desc);
    ASSERT_EQ(desc.events.size(), 7u);
    Strings names;
    // Name and id are joined into one string, so a single comparison checks both along with the
    // order, as in "Click1".
    for (const auto& e : desc.events) names.push_back(e.name + std::to_string(e.dispid));
    EXPECT_EQ(names, (Strings{"Click1", "DblClick2", "MouseEnter3", "MouseExit4", "MouseDown5",
                              "MouseMove6", "MouseUp7"}));
    EXPECT_EQ(desc.enums.size(), 6u);
}

TEST_F(Properties, WriteOnlyAndReadOnlyMembersRefuseTheOtherDirection) {
    PlaceButton();
    // Value and DontReleaseCapture can only be put and hWnd only read; the wrong direction must
    // raise an error instead of giving a default or ignoring the put.
    EXPECT_THROW(runtime::GetProperty(extender, "Value"), base::Error);
    EXPECT_THROW(runtime::GetProperty(extender, "DontReleaseCapture"), base::Error);
    EXPECT_THROW(runtime::PutProperty(extender, "hWnd", int32_t{5}), base::Error);
}

TEST_F(Properties, ValueTrueClicksOnceAndNotifiesNothing) {
    PlaceButton();
    log.clear();
    runtime::PutProperty(extender, "Value", base::Variant::FromBool(true));
    // Putting False neither clicks nor undoes anything, so the log still holds the one Click from
    // True.
    runtime::PutProperty(extender, "Value", base::Variant::FromBool(false));
    EXPECT_EQ(log, (Strings{"Click"}));
    EXPECT_TRUE(changes.empty());
}

TEST_F(Properties, EachPutNotifiesUnderItsOwnName) {
    PlaceButton();
    struct Case {
        const char* name;
        base::Variant value;
        bool notifies;
    } cases[] = {
        {"Caption", "Go", true},
        {"Caption", "Go", true},  // the same value again
        {"Border3DStyle", int32_t{0}, true},
        {"GradientFromColor", static_cast<int32_t>(0x80000014u),
         false},  // unchanged: nothing at all
        {"GradientFromColor", int32_t{0x00FF00}, true},
        {"UseGradientFill", base::Variant::FromBool(true), false},
        {"GradientInverseOnPress", base::Variant::FromBool(true), true},
        {"ToolTipCentered", base::Variant::FromBool(true), true},
        {"ToolTipTitle", "T", true},
        {"DontReleaseCapture", base::Variant::FromBool(true), false},
        {"MousePointer", int32_t{2}, true},
        {"Enabled", base::Variant::FromBool(true), true},
    };
    // The rows share one button, so their order counts: GradientFromColor is first put with its
    // default and then with a new value. An unchanged value is not silent everywhere: Caption and
    // GradientInverseOnPress notify even when they already hold what is put.
    for (const Case& c : cases) {
        changes.clear();
        runtime::PutProperty(extender, c.name, c.value);
        EXPECT_EQ(changes, c.notifies ? Strings{c.name} : Strings{}) << c.name;
    }
}

TEST_F(Properties, AMousePointerTheSurfaceRefusesRaisesAndIsNotReported) {
    auto button = PlaceButton();
    // A valid pointer other than the default goes first, so the last check can tell a kept value
    // from a reset one.
    runtime::PutProperty(extender, "MousePointer", int32_t{11});
    changes.clear();
    struct Case {
        int32_t value;
        int32_t error;
    } cases[] = {{40, 380}, {70000, 6}, {-1, 380}};
    // 70000 does not fit a 16-bit integer and overflows with error 6 before its meaning matters.
    // 40 and -1 fit but are no valid pointer, which gives error 380.
    for (const Case& c : cases) {
        try {
            runtime::PutProperty(extender, "MousePointer", c.value);
            // Reached only when the put did not throw; without it a value wrongly accepted would
            // pass unnoticed.
            ADD_FAILURE() << c.value << " was taken";
        } catch (const base::Error& e) {
            EXPECT_EQ(e.number, c.error) << c.value;
        }
    }
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(button->MousePointer(), 11);
}

TEST_F(Properties, ANewInstanceSavesOnlyWhatDiffersFromTheDefaults) {
    PlaceButton();
    // The caption is not in the bag although it is not empty: the control's name counts as its
    // default.
    runtime::PropertyBagRef bag = form->SaveControl(*extender);
    Strings names;
    for (const auto& [name, value] : bag->Entries()) names.push_back(name);
    // The empty picture is an object, and only Nothing equals the default.
    EXPECT_EQ(names, (Strings{"Picture"}));
}

TEST_F(Properties, StorageKeepsEveryStoredNameIncludingToolTipCentered) {
    PlaceButton("a");
    struct Case {
        const char* name;
        base::Variant value;
    } cases[] = {
        {"Caption", "Go"},
        {"CaptionAlignment", int32_t{7}},
        {"CaptionXOffset", int32_t{-3}},
        {"FontBoldOnHover", base::Variant::FromBool(true)},
        {"BackColor", int32_t{0x123456}},
        {"ForeColor", int32_t{0x654321}},
        {"PictureAlignment", int32_t{8}},
        {"AlwaysShowBorder", base::Variant::FromBool(true)},
        {"ToolTip", "Tip"},
        {"ToolTipStyle", int32_t{1}},
        {"Border3DStyle", int32_t{3}},
        {"GradientOrientation", int32_t{1}},
        {"UseGradientFill", base::Variant::FromBool(false)},
        {"GradientInverseOnPress", base::Variant::FromBool(false)},
        {"ToolTipCentered", base::Variant::FromBool(true)},
        {"MousePointer", int32_t{2}},
        {"Enabled", base::Variant::FromBool(false)},
    };
    // Each value differs from the default, because a default would be left out of the bag and the
    // load would prove nothing about it.
    for (const Case& c : cases) runtime::PutProperty(extender, c.name, c.value);
    runtime::PropertyBagRef bag = form->SaveControl(*extender);
    EXPECT_TRUE(bag->Contains("ToolTipCentered"));

    runtime::Placement p;
    // The second control has a name of its own, so a lost caption would show as "b" instead of
    // "Go".
    p.name = "b";
    auto loaded = form->AddControl("Vellacord.QzCommand", p, bag.get());
    for (const Case& c : cases) {
        // Comparing as text ignores the variant's type, which may change on the way through
        // storage.
        EXPECT_EQ(runtime::GetProperty(loaded, c.name).ToString(), c.value.ToString()) << c.name;
    }
    // The loaded frame is applied when the control first lays itself out.
    EXPECT_EQ(GetWindowLongA(loaded->Window(), GWL_EXSTYLE) & 0x20201, 0x20000);
}

TEST_F(Properties, AnEmptyStorageGivesTheDefaultsWithTheNameAsCaption) {
    runtime::PropertyBag bag;
    PlaceButton("Loaded", 10, 10, 82, 34, &bag);
    EXPECT_EQ(runtime::GetProperty(extender, "Caption").ToString(), "Loaded");
    EXPECT_EQ(runtime::GetProperty(extender, "CaptionAlignment").ToLong(), 4);
    EXPECT_EQ(static_cast<uint32_t>(runtime::GetProperty(extender, "BackColor").ToLong()),
              0x8000000Fu);
    EXPECT_TRUE(runtime::GetProperty(extender, "Enabled").ToBool());
    EXPECT_TRUE(runtime::GetProperty(extender, "GradientInverseOnPress").ToBool());
    // Loading finds no picture entry and gives Nothing, unlike a new instance with its empty
    // picture object.
    EXPECT_FALSE(runtime::GetProperty(extender, "Picture").ToObject());
    EXPECT_TRUE(changes.empty());
}

}  // namespace
}  // namespace qzcommand_test
