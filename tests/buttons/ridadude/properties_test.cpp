// riDadude's interface and storage: new and loaded defaults, what a save stores, the member
// ids, the names changes are reported under, and Enabled.
#include <tuple>

#include "host/platform/shell/shell.h"

#include "tests/support/ridadude_host.h"

namespace ridadude_test {
namespace {

using base::Variant;
using runtime::InvokeKind;

using Properties = RiDadudeHost;

// A null storage makes Place build a fresh button instead of a loaded one. The caption comes from
// the name the form gave it, and the remaining values are design defaults, several of which differ
// from what an empty storage yields in the next test.
TEST_F(Properties, NewInstanceTakesItsNameAndTheDesignDefaults) {
    auto b = Place("riDadude1", nullptr);
    EXPECT_EQ(b->Caption(), "riDadude1");
    EXPECT_EQ(b->Style(), 0);
    EXPECT_EQ(b->IconSize(), 16);
    EXPECT_EQ(b->ToolTipType(), 0);
    EXPECT_EQ(b->NonThemeStyle(), 0);
    EXPECT_EQ(b->ButtonFont()->Name(), "Verdana");
    EXPECT_DOUBLE_EQ(b->ButtonFont()->Size(), 8.25);
    EXPECT_TRUE(b->ButtonEnabled());
    EXPECT_EQ(b->ButtonState(), 0);
    // A new button holds an icon object whose handle is 0, while a loaded one without a stored
    // icon holds no object at all. Code that reads the icon has to cope with both forms.
    ASSERT_TRUE(b->Icon());
    EXPECT_EQ(b->Icon()->Handle(), 0);
    EXPECT_EQ(b->ButtonBackColor(), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(b->HighlightColor(), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(b->ToolTipBackColor(), 0u);
}

// Load passes an empty bag rather than a null pointer, so the button takes the loading path and
// every property falls back to its storage default. ButtonState is 1 here against 0 for a new
// button.
TEST_F(Properties, EmptyStorageGivesTheStorageDefaults) {
    auto b = Load("b");
    EXPECT_EQ(b->Style(), ridadude::isbJava);
    EXPECT_EQ(b->NonThemeStyle(), ridadude::isbWindowsXP);
    EXPECT_EQ(b->ToolTipType(), 1);
    EXPECT_TRUE(b->ButtonEnabled());
    EXPECT_EQ(b->ButtonState(), 1);
    EXPECT_FALSE(b->Icon());
    EXPECT_EQ(b->Caption(), "");
    // The tooltip colours' defaults keep their pairing.
    EXPECT_EQ(b->ToolTipBackColor(), GetSysColor(COLOR_INFOTEXT));
    EXPECT_EQ(b->ToolTipForeColor(), GetSysColor(COLOR_INFOBK));
}

// A property is left out of the bag when it equals its storage default, not its design default.
// Style is 0 on a new button but isbJava when missing from storage, so the 0 has to be written or
// the button would come back with another look.
TEST_F(Properties, SavingANewInstanceStoresOnlyWhatDiffers) {
    Place("riDadude1", nullptr);
    auto bag = form->SaveControl(*form->FindControl("riDadude1"));
    ASSERT_TRUE(bag->Contains("Style"));
    EXPECT_EQ(bag->Find("Style")->ToLong(), 0);
    ASSERT_TRUE(bag->Contains("iNonThemeStyle"));
    EXPECT_EQ(bag->Find("iNonThemeStyle")->ToLong(), 0);
    ASSERT_TRUE(bag->Contains("ToolTipType"));
    EXPECT_EQ(bag->Find("ToolTipType")->ToLong(), 0);
    for (const char* always : {"Icon", "Font", "Tooltiptitle", "ToolTipIcon", "Caption"}) {
        EXPECT_TRUE(bag->Contains(always)) << always;
    }
    // These still hold the value that loading would supply, such as Enabled being true on both
    // paths, so the bag can do without them.
    for (const char* omitted : {"IconSize", "Enabled", "BackColor", "HighlightColor", "Value"}) {
        EXPECT_FALSE(bag->Contains(omitted)) << omitted;
    }
}

// The second button gets another name on purpose: its caption can only be "Go & see" if it came
// from the bag. Style, ToolTipType and NonThemeStyle are left at 0 in the first button and must
// survive too, since their storage defaults are not 0.
TEST_F(Properties, SaveAndLoadKeepsTheValues) {
    auto first = Place("riDadude1", nullptr);
    first->SetCaption("Go & see");
    first->SetIconAlign(0);
    first->SetToolTipTitle("Title");
    first->SetButtonType(1);
    first->SetValue(true);
    auto bag = form->SaveControl(*form->FindControl("riDadude1"));
    auto second = Place("riDadude2", bag.get());
    EXPECT_EQ(second->Style(), 0);
    EXPECT_EQ(second->Caption(), "Go & see");
    EXPECT_EQ(second->IconAlign(), 0);
    EXPECT_EQ(second->ToolTipType(), 0);
    EXPECT_EQ(second->NonThemeStyle(), 0);
    EXPECT_EQ(second->ToolTipTitle(), "Title");
    EXPECT_EQ(second->ButtonType(), 1);
    EXPECT_TRUE(second->Value());
    EXPECT_EQ(second->ButtonFont()->Name(), "Verdana");
}

TEST_F(Properties, MembersCarryTheirFixedIds) {
    const runtime::ClassDesc& desc = riDadude::Class();
    // Comparing addresses shows that the registry hands out the very descriptor that Class()
    // returns, not an equal copy.
    EXPECT_EQ(runtime::FindClass("Vellacord.riDadude"), &desc);
    const std::vector<std::pair<const char*, int32_t>> ids = {
        {"zSubclass_Proc", 0x60030017},
        {"About", 0x6003003D},
        {"Refresh", 0x60030057},
        {"Version", 0x60030062},
        {"Style", 0x68030016},
        {"Caption", 0x68030015},
        {"Icon", 0x68030014},
        {"IconAlign", 0x68030013},
        {"IconSize", 0x68030012},
        {"CaptionAlign", 0x68030011},
        {"NonThemeStyle", 0x68030010},
        {"Enabled", 0x6803000F},
        {"ShowFocus", 0x6803000E},
        {"UseCustomColors", 0x6803000D},
        {"BackColor", 0x6803000C},
        {"HighlightColor", 0x6803000B},
        {"FontColor", 0x6803000A},
        {"FontHighlightColor", 0x68030009},
        {"ToolTip", 0x68030008},
        {"ToolTipTitle", 0x68030007},
        {"ToolTipIcon", 0x68030006},
        {"ToolTipType", 0x68030005},
        {"ToolTipBackColor", 0x68030004},
        {"ToolTipForeColor", 0x68030003},
        {"Font", 0x68030002},
        {"ButtonType", 0x68030001},
        {"Value", 0x68030000},
        {"OpenLink", 0x60030063},
    };
    // Callers bind by number, so a changed id breaks them even when the name stays the same.
    // Property ids run downwards from 0x68030016 for Style to 0x68030000 for Value.
    for (const auto& [name, id] : ids) EXPECT_EQ(desc.FindDispid(name), id) << name;
    // Entry 0 is the subclass callback; every property has a put before its get.
    EXPECT_EQ(desc.members.front().name, "zSubclass_Proc");
    // Four methods, a put and a get for each of the 23 properties, and OpenLink make 51 entries.
    EXPECT_EQ(desc.members.size(), 4u + 23u * 2u + 1u);
    const std::vector<std::pair<const char*, int32_t>> events = {
        {"Click", 1}, {"MouseEnter", 2}, {"MouseLeave", 3}, {"MouseDown", 4}, {"MouseUp", 5}};
    // The size is asserted because the loop below indexes both lists in parallel.
    ASSERT_EQ(desc.events.size(), events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(desc.events[i].name, events[i].first);
        EXPECT_EQ(desc.events[i].dispid, events[i].second);
    }
    EXPECT_EQ(desc.events[3].params.size(), 4u);
}

// Puts go through Invoke by id, the way a late-bound caller makes them. The reported name has its
// own spelling and need not match the member name or the storage key: ToolTip reports
// "ToolTipText", and ToolTipTitle reports "TooltipTitle" although it is saved as "Tooltiptitle".
TEST_F(Properties, LateBoundPutsReportTheirStoredNames) {
    auto b = Load("b");
    const std::vector<std::tuple<int32_t, Variant, const char*>> cases = {
        {0x68030016, Variant(int32_t{1}), "Style"},
        {0x68030015, Variant("Text"), "Caption"},
        {0x68030011, Variant(int32_t{2}), "CaptionAlign"},
        {0x68030010, Variant(int32_t{0}), "NonThemeStyle"},
        {0x6803000E, Variant::FromBool(true), "ShowFocus"},
        {0x6803000C, Variant(int32_t{0x123456}), "BackColor"},
        {0x68030008, Variant("tip"), "ToolTipText"},
        {0x68030007, Variant("title"), "TooltipTitle"},
        {0x68030006, Variant(int32_t{2}), "TooltipIcon"},
        {0x68030005, Variant(int32_t{0}), "ToolTipType"},
        {0x68030004, Variant(int32_t{0xFF}), "ToolTipBackColor"},
        {0x68030001, Variant(int32_t{1}), "ButtonType"},
        {0x68030000, Variant::FromBool(true), "Value"},
    };
    for (const auto& [id, value, reported] : cases) {
        // Clearing the log before each put lets the comparison below demand exactly one report, so
        // a put that reports twice or not at all fails.
        changes.clear();
        Variant args[] = {value};
        b->Invoke(id, InvokeKind::Put, args);
        EXPECT_EQ(changes, std::vector<std::string>{reported}) << reported;
    }
    EXPECT_EQ(b->ButtonBackColor(), 0x123456u);
    EXPECT_EQ(b->ToolTipIcon(), 2);
    // C++ has no arrays of length zero, so a one-element array backs a span of length 0, which
    // passes no arguments.
    Variant none[1];
    EXPECT_EQ(b->Invoke(0x60030062, InvokeKind::Method, std::span<Variant>(none, 0)).ToString(),
              "3.0");
    // The event log is not cleared inside the loop, so this covers the thirteen puts together.
    EXPECT_TRUE(events.empty());  // no put raises an event
}

TEST_F(Properties, EnabledPutDisablesTheSurfaceAndShowsTheDisabledLook) {
    auto b = Load("b");
    b->SetButtonEnabled(false);
    EXPECT_FALSE(IsWindowEnabled(b->SurfaceWindow()));
    EXPECT_EQ(b->ButtonState(), 4);
    // The log is read before the button is enabled again, while it can only hold the report of the
    // first put.
    EXPECT_EQ(changes, std::vector<std::string>{"Enabled"});
    b->SetButtonEnabled(true);
    EXPECT_TRUE(IsWindowEnabled(b->SurfaceWindow()));
    EXPECT_EQ(b->ButtonState(), 1);
}

// The stored False has to reach the window during loading, with no put afterwards. The click at
// (10, 10) lies inside the 75 x 23 button, so the empty log comes from the disabled state and not
// from a miss.
TEST_F(Properties, AButtonStoredDisabledTakesNoInput) {
    auto b = Load("b", {{"Enabled", Variant::FromBool(false)}});
    EXPECT_FALSE(b->ButtonEnabled());
    EXPECT_FALSE(IsWindowEnabled(b->SurfaceWindow()));
    EXPECT_EQ(b->ButtonState(), 4);
    ClickAt(b->SurfaceWindow(), 10, 10);
    EXPECT_TRUE(events.empty());
}

TEST_F(Properties, OpenLinkAsksTheShellToOpenTheLink) {
    auto b = Load("b");
    // Discards requests left over from earlier, so that the count below belongs to this call
    // alone.
    shell::TakeRequests();
    Variant link("https://vellacord.example/docs");
    // The link is passed by reference, so the variable must outlive the Invoke call.
    Variant args[] = {Variant::ByRef(&link)};
    const int32_t result = b->Invoke(0x60030063, InvokeKind::Method, args).ToLong();
    // ShellExecute reports success with a value above 32; lower values are error codes.
    EXPECT_GT(result, 32);
    auto requests = shell::TakeRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, "shell");
    EXPECT_EQ(requests[0].hwnd, b->SurfaceWindow());
    EXPECT_EQ(requests[0].verb, "open");
    EXPECT_EQ(requests[0].file, "https://vellacord.example/docs");
    EXPECT_EQ(requests[0].show, SW_SHOWNORMAL);
}

}  // namespace
}  // namespace ridadude_test
