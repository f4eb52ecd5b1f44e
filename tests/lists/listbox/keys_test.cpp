// Keyboard navigation: pages, ends, lines and Space in each mode.
#include "tests/lists/listbox/listbox_host.h"

namespace listbox_test {
namespace {

using Keys = ListHost;

// Six rows fit, so the last top index is 20 - 6 = 14. A page moves the selection by five: from 1
// to 6, which needs top index 1 to bring item 6 into the last row.
TEST_F(Keys, SingleModeMovesTheSelectionAndThePage) {
    auto list = Load();
    AddItems(*list, 20);
    struct Step {
        UINT key;
        bool ctrl;
        int32_t listIndex, topIndex;
    };
    // The steps build on each other, so their order matters. The first Page Up goes from 19 to 14,
    // already the top row, and does not scroll; the second goes to 9 and does. The last Up stays
    // at 0.
    const Step steps[] = {
        {VK_DOWN, false, 0, 0},  {VK_DOWN, false, 1, 0},  {VK_NEXT, false, 6, 1},
        {VK_NEXT, false, 11, 6}, {VK_END, false, 19, 14}, {VK_PRIOR, false, 14, 14},
        {VK_PRIOR, false, 9, 9}, {VK_UP, false, 8, 8},    {VK_HOME, false, 0, 0},
        {VK_DOWN, true, 1, 0},   {VK_UP, false, 0, 0},    {VK_UP, false, 0, 0},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(++n));
        SetFocus(list->SurfaceWindow());
        // Control is held around the key itself; in this mode Ctrl+Down moves just as Down does.
        if (s.ctrl) user::input::Key(VK_CONTROL, true);
        user::input::Key(s.key, true);
        user::input::Key(s.key, false);
        if (s.ctrl) user::input::Key(VK_CONTROL, false);
        EXPECT_EQ(list->ListIndex(), s.listIndex);
        EXPECT_EQ(list->TopIndex(), s.topIndex);
        EXPECT_EQ(list->SelCount(), 1);
    }
    // Selecting by key raises no Click, unlike selecting by mouse.
    EXPECT_TRUE(EventsOf("L.Click").empty());
}

TEST_F(Keys, ExtendedModeUpFirstSelectsTheCaretItem) {
    // A list loaded with MultiSelect 2 starts with the caret on item 0 and nothing selected. Up
    // and Left have nowhere to go, but they still select that item.
    for (UINT key : {VK_UP, VK_LEFT}) {
        auto list = Load({{"MultiSelect", 2}});
        AddItems(*list, 5);
        Key(*list, key);
        EXPECT_EQ(list->ListIndex(), 0);
        EXPECT_EQ(list->SelCount(), 1);
        EXPECT_TRUE(list->Selected(0));
        form->FindControl("L")->Destroy();
    }
}

TEST_F(Keys, ExtendedSpaceRepaintsTheItemItDeselected) {
    auto list = Load({{"MultiSelect", 2}});
    AddItems(*list, 5);
    // Both ends of the selection gradient get the same red, so any pixel of a selected row clear
    // of the text has one known colour.
    list->SetNormalColour(ZidurUzirUdo::Colour::Sel1, 0x0000FF);
    list->SetNormalColour(ZidurUzirUdo::Colour::Sel2, 0x0000FF);
    // The middle of rows 1 and 3: first row at 6, 13 pixels a row, 6 more to the centre, which
    // gives y 25 and y 51.
    const int row1 = 6 + 13 + 6, row3 = 6 + 13 * 3 + 6;
    Click(*list, 50, row3);
    // Without this check the last one could pass although item 3 had never been painted as
    // selected.
    ASSERT_EQ(Surface(*list, 80, row3), 0xFF0000u);
    Put(list, "ListIndex", 1);  // the caret moves, item 3 stays selected
    Key(*list, VK_SPACE);
    EXPECT_EQ(list->SelCount(), 1);
    EXPECT_TRUE(list->Selected(1));
    EXPECT_EQ(Surface(*list, 80, row1), 0xFF0000u);
    EXPECT_NE(Surface(*list, 80, row3), 0xFF0000u) << "item 3 was deselected";
}

// Each of the seven keys still raises KeyDown, but there is no item to move to or select.
TEST_F(Keys, NothingWithAnEmptyList) {
    auto list = Load({{"MultiSelect", 2}});
    for (UINT key : {VK_DOWN, VK_UP, VK_NEXT, VK_PRIOR, VK_HOME, VK_END, VK_SPACE}) {
        Key(*list, key);
    }
    EXPECT_EQ(list->SelCount(), 0);
    EXPECT_EQ(EventsOf("L.KeyDown").size(), 7u);
}

}  // namespace
}  // namespace listbox_test
