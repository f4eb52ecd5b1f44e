// The button's own tooltip window: made at each entry of the pointer from the tooltip
// properties, one per button, gone with the button's window.
#include <algorithm>

#include "host/platform/user/tooltip.h"
#include "tests/support/ridadude_host.h"

namespace ridadude_test {
namespace {

using base::Variant;
using ToolTips = RiDadudeHost;

// Looks the handle up in the list of live tooltip windows, so 0 or a window of another class gives
// false.
bool IsTooltipWindow(HWND hwnd) {
    auto all = user::tooltip::TooltipWindows();
    return std::find(all.begin(), all.end(), hwnd) != all.end();
}

TEST_F(ToolTips, EntryMakesATooltipFromTheProperties) {
    auto b = Load("b", {{"ToolTipText", Variant("Save the file")},
                        {"Tooltiptitle", Variant("Save")},
                        {"ToolTipIcon", Variant(int32_t{1})},
                        {"ttForeColor", Variant(int32_t{0x0000FF})},
                        {"ttBackColor", Variant(int32_t{0x00FFFF})}});
    // Loading makes no tooltip window; the handle stays 0 until the pointer first enters.
    EXPECT_EQ(b->ToolTipWindow(), 0u);
    MoveTo(b->SurfaceWindow(), 5, 5);
    const HWND tip = b->ToolTipWindow();
    ASSERT_TRUE(IsTooltipWindow(tip));

    auto tools = user::tooltip::Tools(tip);
    ASSERT_EQ(tools.size(), 1u);
    EXPECT_EQ(tools[0].hwnd, b->SurfaceWindow());
    EXPECT_EQ(tools[0].id, 0u);
    // With TTF_SUBCLASS the tooltip watches the button's mouse messages itself, so nobody has to
    // relay them.
    EXPECT_EQ(tools[0].flags & TTF_SUBCLASS, TTF_SUBCLASS);
    EXPECT_EQ(tools[0].text, "Save the file");
    // The tool's rectangle spans the whole 75 x 23 button.
    EXPECT_EQ(tools[0].rect.right, 75);
    EXPECT_EQ(tools[0].rect.bottom, 23);
    // This is the size of a 32-bit TOOLINFO up to and including lParam: 16 bytes of leading
    // fields, 16 for the rectangle and 12 for the last three.
    EXPECT_EQ(b->ToolTipInfo().cbSize, 44u);

    auto look = user::tooltip::State(tip);
    EXPECT_TRUE(look.balloon);  // a loaded button defaults to the balloon
    EXPECT_EQ(look.title, "Save");
    EXPECT_EQ(look.icon, 1);
    EXPECT_EQ(look.textColor, 0x0000FFu);
    EXPECT_EQ(look.backColor, 0x00FFFFu);
    // The mask combines TTS_ALWAYSTIP (1), TTS_NOPREFIX (2) and TTS_BALLOON (0x40), and each bit
    // must be set.
    EXPECT_EQ(GetWindowLongA(tip, GWL_STYLE) & 0x43, 0x43);
}

TEST_F(ToolTips, EachEntryReplacesTheWindowOfTheLastOne) {
    auto b = Load("b", {{"ToolTipText", Variant("tip")}});
    MoveTo(b->SurfaceWindow(), 5, 5);
    const HWND first = b->ToolTipWindow();
    MoveTo(b->SurfaceWindow(), 300, 200);
    EXPECT_TRUE(IsWindow(first));  // leaving destroys nothing
    MoveTo(b->SurfaceWindow(), 5, 5);
    const HWND second = b->ToolTipWindow();
    // Only the second entry retires the old window, so at most one is alive per button.
    EXPECT_NE(second, first);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_TRUE(IsTooltipWindow(second));
    // Destroying the control has to take the current tooltip with it, or the window would outlive
    // its button.
    ExtenderOf("b").Destroy();
    EXPECT_FALSE(IsWindow(second));
}

// Types 0 and 2 both give a plain tip; a button with no stored type loads as 1, the balloon. The
// zero colours are stored explicitly because missing entries would load the system colour defaults
// instead.
TEST_F(ToolTips, StandardTipWithoutTitleOrColours) {
    const std::vector<int32_t> standardTypes = {0, 2};
    for (int32_t type : standardTypes) {
        const std::string name = "b" + std::to_string(type);
        auto b = Load(name, {{"ToolTipType", Variant(type)},
                             {"ttBackColor", Variant(int32_t{0})},
                             {"ttForeColor", Variant(int32_t{0})}});
        MoveTo(b->SurfaceWindow(), 5, 5);
        auto look = user::tooltip::State(b->ToolTipWindow());
        EXPECT_FALSE(look.balloon) << type;
        EXPECT_EQ(look.title, "") << type;
        // A colour of 0 leaves the tooltip's own colours.
        EXPECT_EQ(look.textColor, GetSysColor(COLOR_INFOTEXT)) << type;
        EXPECT_EQ(look.backColor, GetSysColor(COLOR_INFOBK)) << type;
        EXPECT_EQ(user::tooltip::Tools(b->ToolTipWindow())[0].text, "") << type;
        // Both buttons sit at (0, 0), so the pointer leaves before the next one is placed and its
        // move counts as a new entry.
        MoveTo(b->SurfaceWindow(), 300, 200);
    }
}

// The move that makes a window for a loaded button makes none for a newly placed one, even with a
// tip text in its placement.
TEST_F(ToolTips, NoTooltipWithoutHover) {
    auto b = Place("b", nullptr, 75, 23, "hint");
    MoveTo(b->SurfaceWindow(), 5, 5);
    EXPECT_EQ(b->ToolTipWindow(), 0u);
}

}  // namespace
}  // namespace ridadude_test
