// The member table, the defaults of a new picker, its height rule, its change reports and the
// persistence round trip.
#include "host/runtime/dispatch.h"
#include "host/runtime/intrinsics/buttons.h"
#include "host/runtime/intrinsics/windowless.h"
#include "tests/pickers/colorpicker/picker_fixture.h"
#include "tests/support/round_trip.h"

namespace colorpicker_test {
namespace {

// PutEveryProperty serves both the change-report test and the storage test, whose expected lists
// repeat its order. A property added to the picker needs a line here and an entry in each list.
class Properties : public PickerHost {
  protected:
    // Every property put once, in the interface's order, to a value unlike its default.
    static void PutEveryProperty(tzColorPicker& p) {
        // The values must differ from the defaults, because storage leaves out a property that
        // still has its default, and its key would then be missing from the saved entries.
        p.SetDefaultColor(1);
        p.SetColor(2);
        p.SetAppearanceValue(0);
        p.SetBackColorValue(3);
        p.SetShowDefault(false);
        p.SetShowCustomColors(false);
        p.SetShowMoreColors(false);
        p.SetDefaultCaption("d");
        p.SetMoreColorsCaption("m");
        p.SetShowSysColorButton(false);
        p.SetShowToolTips(false);
    }
};

// Compares the class description with a literal table, so a changed id, help text or order shows
// up here. Help is matched character by character, including the double space in DefaultColor's.
TEST_F(Properties, TheInterfaceHasItsIdsHelpAndColorAsTheDefaultMember) {
    struct Member {
        const char* name;
        int32_t dispid;
        const char* help;
    };
    // Ten of the ids run down from 0x68030009 to 0x68030000 in the order of the table. About and
    // Color stand apart with the standard ids for an about box and a default member.
    const Member members[] = {
        {"About", -552, ""},
        {"DefaultColor", 0x68030009, "Returns/Sets  the default color"},
        {"Color", 0, "Returns/Sets the selected color"},
        {"Appearance", 0x68030008,
         "Returns/sets whether or not an object is painted at run time with 3-D effects."},
        {"BackColor", 0x68030007,
         "Returns/sets the background color used to display text and graphics in an object."},
        {"ShowDefault", 0x68030006, "Returns/Sets whether default button will be shown or not"},
        {"ShowCustomColors", 0x68030005, "Returns/Sets whether custom colors will be shown or not"},
        {"ShowMoreColors", 0x68030004,
         "Returns/Sets whether More Colors button will be shown or not"},
        {"DefaultCaption", 0x68030003, "Returns/Sets the caption in default button"},
        {"MoreColorsCaption", 0x68030002, "Returns/Sets the caption in the More button"},
        {"ShowSysColorButton", 0x68030001, ""},
        {"ShowToolTips", 0x68030000, ""},
    };
    const runtime::ClassDesc& desc = tzColorPicker::Class();
    std::vector<std::string> order;
    // A member can have several entries in a row under one name, and these count once. Entries of
    // one name that were not adjacent would lengthen `order` and fail the size check.
    for (const auto& m : desc.members)
        if (order.empty() || order.back() != m.name) order.push_back(m.name);
    // The loop indexes `members` by positions in `order`, so unequal sizes have to end the test
    // here.
    ASSERT_EQ(order.size(), std::size(members));
    for (size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(members[i].name);
        EXPECT_EQ(order[i], members[i].name);
        // Goes over all the entries of the name, so each of them must carry the same id and help
        // text.
        for (const auto& m : desc.members) {
            if (m.name != members[i].name) continue;
            EXPECT_EQ(m.dispid, members[i].dispid);
            EXPECT_EQ(m.help, members[i].help);
        }
    }
    const Strings events = {"Click",     "DblClick",  "KeyDown", "KeyPress", "KeyUp",
                            "MouseDown", "MouseMove", "MouseUp", "Resize"};
    ASSERT_EQ(desc.events.size(), events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(desc.events[i].name, events[i]);
        // Event ids count from 1 in the order of the list: Click is 1 and Resize is 9.
        EXPECT_EQ(desc.events[i].dispid, static_cast<int32_t>(i + 1)) << events[i];
    }
    ASSERT_EQ(desc.enums.size(), 1u);
    EXPECT_EQ(desc.enums[0].name, "cpAppearanceConstants");
    EXPECT_EQ(desc.enums[0].members,
              (std::vector<std::pair<std::string, int32_t>>{{"Flat", 0}, {"3D", 1}}));

    // Dispid 0 reaches Color.
    auto p = Place();
    // Put and get are both tried through the id, and each is checked against the picker's own
    // accessor, so an error in one direction cannot hide one in the other.
    runtime::PutPropertyById(p, runtime::kDispidValue, base::Variant(int32_t{0x00ABCDEF}));
    EXPECT_EQ(p->Color(), 0x00ABCDEFu);
    p->SetColor(0x123456);
    EXPECT_EQ(runtime::GetPropertyById(p, runtime::kDispidValue).ToLong(), 0x123456);
}

TEST_F(Properties, ANewPickerHasTheDefaultsAndStoresNothing) {
    // The height asked for is 600 twips, but a new picker comes up at 315, so the check below is
    // on the picker's own default and not on the size passed in.
    auto p = Place("p1", nullptr, 120, 120, 2055, 600);
    EXPECT_FLOAT_EQ(p->Height(), 315);
    EXPECT_EQ(p->DefaultColor(), 16777215u);
    EXPECT_EQ(p->Color(), 16777215u);
    EXPECT_EQ(p->AppearanceValue(), 1);
    // This is 0x8000000C, a system colour reference: the high bit plus index 12, the application
    // workspace.
    EXPECT_EQ(static_cast<int32_t>(p->BackColorValue()), -2147483636);
    EXPECT_EQ(p->DefaultCaption(), "Default");
    EXPECT_EQ(p->MoreColorsCaption(), "More Colors...");
    EXPECT_TRUE(p->ShowDefault());
    EXPECT_TRUE(p->ShowCustomColors());
    EXPECT_TRUE(p->ShowMoreColors());
    EXPECT_TRUE(p->ShowSysColorButton());
    EXPECT_TRUE(p->ShowToolTips());
    // With everything at its default the saved bag has no entries at all.
    auto saved = form->SaveControl(*form->FindControl("p1"));
    EXPECT_TRUE(saved->Entries().empty());
}

// The minimum applies to a height set from outside: 100 twips becomes 285, which is 19 pixels,
// while 450 is above it and is kept.
TEST_F(Properties, TheHeightIsAtLeast285Twips) {
    auto p = Place();
    auto& extender = *form->FindControl("p1");
    events.clear();
    extender.SetHeight(100);
    EXPECT_FLOAT_EQ(p->Height(), 285);
    // front() needs at least one event, so an empty list has to stop the test first.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "p1.Resize");
    extender.SetHeight(450);
    EXPECT_FLOAT_EQ(p->Height(), 450);
}

TEST_F(Properties, EveryPutReportsItsPropertyAndColorByItsOwnName) {
    auto p = Place();
    // Reports made while the picker was being placed are dropped, leaving one per put.
    changes.clear();
    PutEveryProperty(*p);
    EXPECT_EQ(changes, (Strings{"p1.DefaultColor", "p1.Color", "p1.Appearance", "p1.BackColor",
                                "p1.ShowDefault", "p1.ShowCustomColors", "p1.ShowMoreColors",
                                "p1.DefaultCaption", "p1.MoreColorsCaption",
                                "p1.ShowSysColorButton", "p1.ShowToolTips"}));
}

TEST_F(Properties, EveryStoredPropertySurvivesASaveAndALoad) {
    test_support::RoundTrip trip{.progId = "Vellacord.tzColorPicker"};
    // Color's entry also gives the key Value, the name it is stored under; the other properties
    // are stored under their own names.
    trip.stored = {{"DefaultColor"},       {"Color", {}, "Value"}, {"Appearance"},
                   {"BackColor"},          {"ShowDefault"},        {"ShowCustomColors"},
                   {"ShowMoreColors"},     {"DefaultCaption"},     {"MoreColorsCaption"},
                   {"ShowSysColorButton"}, {"ShowToolTips"}};
    trip.width = 2055;
    trip.height = 315;
    test_support::ExpectRoundTrip(*form, trip);
}

TEST_F(Properties, StorageIsWrittenInItsOrderUnderItsNames) {
    auto p = Place();
    PutEveryProperty(*p);
    auto saved = form->SaveControl(*form->FindControl("p1"));
    Strings keys;
    // The entries are read in the order they were written, so this checks the sequence as well as
    // the names.
    for (const auto& [key, value] : saved->Entries()) keys.push_back(key);
    EXPECT_EQ(keys, (Strings{"DefaultColor", "Value", "Appearance", "BackColor", "ShowDefault",
                             "ShowCustomColors", "ShowMoreColors", "DefaultCaption",
                             "MoreColorsCaption", "ShowSysColorButton", "ShowToolTips"}));
}

// The about box is modal, so the call that shows it returns after it has closed. The idle hook
// does the looking from inside that loop, on its first turn, and then sends the Escape that lets
// the call return.
TEST_F(Properties, AboutShowsAFixedDialogThatEscapeCloses) {
    auto p = Place();
    std::string caption, closeCaption;
    RECT client{};
    int16_t border = 0;
    // Each flag starts at the opposite of what is expected, so a hook that found no form would
    // fail the checks below.
    bool inTaskbar = true, stretched = false, closeCancels = false, label = false, modal = false;
    int turns = 0;
    user::SetIdleHook([&] {
        if (++turns > 1) return false;
        auto about = runtime::intrinsics::Form::ActiveForm();
        if (!about) return false;
        using runtime::intrinsics::FindControl;
        modal = about->Modal();
        caption = about->Caption();
        border = about->BorderStyle();
        inTaskbar = about->ShowInTaskbar();
        GetClientRect(static_cast<HWND>(about->hWnd()), &client);
        auto image = std::dynamic_pointer_cast<runtime::intrinsics::Image>(
            FindControl(about->Host(), "Image1"));
        // The form measures in twips, so the limit of 500 is about 33 pixels from the left edge.
        stretched = image && image->Stretch() && image->BorderStyle() == 1 && image->Left() < 500;
        label = FindControl(about->Host(), "Label1") != nullptr;
        auto close = std::dynamic_pointer_cast<runtime::intrinsics::CommandButton>(
            FindControl(about->Host(), "cmdClose"));
        if (close) {
            closeCaption = close->Caption();
            closeCancels = close->Cancel();
        }
        Key(VK_ESCAPE);
        return true;
    });
    runtime::CallMethodById(p, runtime::kDispidAboutBox);
    user::SetIdleHook(nullptr);
    EXPECT_TRUE(modal);
    EXPECT_EQ(caption, "About Color Picker");
    EXPECT_EQ(border, 3);
    EXPECT_FALSE(inTaskbar);
    // The client size is given in twips and compared in pixels at 15 twips each: 259 by 88.
    EXPECT_EQ(client.right, 3885 / 15);
    EXPECT_EQ(client.bottom, 1320 / 15);
    EXPECT_TRUE(stretched);
    EXPECT_TRUE(label);
    EXPECT_EQ(closeCaption, "Close");
    EXPECT_TRUE(closeCancels);
    // The closed dialog has to be unloaded, not just hidden.
    EXPECT_EQ(runtime::intrinsics::Form::LoadedCount(), 0);
}

}  // namespace
}  // namespace colorpicker_test
