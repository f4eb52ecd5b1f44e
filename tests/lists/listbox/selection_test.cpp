// Mouse selection in the four modes: presses, drags, modifiers from the key events, the drag
// switch and the edge auto-scroll.
#include "tests/lists/listbox/listbox_host.h"

namespace listbox_test {
namespace {

// Adds whole gestures to the host. Each one ends with a 600 ms wait, so tests can chain them
// without two presses joining into a double click.
class Selection : public ListHost {
  protected:
    // Separate clicks, not a double click.
    void ClickItem(const ZidurUzirUdo& list, int x, int y) {
        Click(list, x, y);
        user::RunFor(600);
    }
    // Presses at y, visits the given positions in turn at the same x and then releases.
    // Intermediate stops matter, because a drag can select on the way out and deselect on the way
    // back.
    void Drag(const ZidurUzirUdo& list, int x, int y, std::vector<int> ys) {
        Move(list, x, y);
        Press();
        for (int to : ys) Move(list, x, to);
        Release();
        user::RunFor(600);
    }
    // Sends a real key event for a modifier that stays down across clicks. Each hold needs its
    // matching release, or the later gestures still carry the modifier.
    static void HoldKey(UINT vk, bool down) { user::input::Key(vk, down); }
    // Asks item by item instead of using SelCount, so that the tests can hold the counter against
    // the actual flags.
    static std::vector<int32_t> SelectedItems(const ZidurUzirUdo& list) {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < list.ListCount(); ++i) {
            if (list.Selected(i)) out.push_back(i);
        }
        return out;
    }
};

constexpr int Row(int i) {
    // Rows start 6 pixels down and are 13 high. Row(2) is 6 + 26 + 6 = 38, inside the rows 32 to
    // 44 of item 2.
    return 6 + 13 * i + 6;  // the middle of row i
}

TEST_F(Selection, SingleModeFollowsPressesAndDrags) {
    auto list = Load();
    AddItems(*list, 5);
    ClickItem(*list, 50, Row(4));
    ClickItem(*list, 50, Row(2));
    EXPECT_EQ(SelectedItems(*list), (std::vector<int32_t>{2}));
    EXPECT_EQ(list->SelCount(), 1);
    // y 50 is (50 - 6) / 13 = 3 in whole rows, so the drag ends on item 3. y 90 would be row 6,
    // past the five items, and falls back to the last.
    Drag(*list, 50, Row(1), {50});
    EXPECT_EQ(list->ListIndex(), 3);
    EXPECT_EQ(SelectedItems(*list), (std::vector<int32_t>{3}));
    Drag(*list, 50, Row(1), {50, 90});
    EXPECT_EQ(list->ListIndex(), 4) << "below the items: the last one";
    EXPECT_EQ(list->SelCount(), 1);

    // Keys wait for the release.
    Move(*list, 50, Row(1));
    Press();
    Key(*list, VK_DOWN);
    EXPECT_EQ(list->ListIndex(), 1);
    Release();
    Key(*list, VK_DOWN);
    EXPECT_EQ(list->ListIndex(), 2);
}

TEST_F(Selection, SimpleModeTogglesAndDragsOnlyTheCaret) {
    form->SetUserMode(false);
    auto designed = Place("D");
    Put(designed, "MultiSelect", 1);
    form->SetUserMode(true);
    auto list = Reload(designed);
    EXPECT_EQ(list->ListIndex(), 0);
    AddItems(*list, 5);
    std::vector<int32_t> counts;
    // Each click toggles only its own item: 1 goes on, 3 goes on, 1 goes off again, which leaves
    // item 3 for the steps below.
    for (int item : {1, 3, 1}) {
        ClickItem(*list, 50, Row(item));
        counts.push_back(list->SelCount());
    }
    EXPECT_EQ(counts, (std::vector<int32_t>{1, 2, 1}));
    // The press toggles item 0 and the moves carry just the caret and ListIndex along, so items 2
    // and 4 stay unselected.
    Drag(*list, 50, Row(0), {Row(2), Row(4)});
    EXPECT_EQ(SelectedItems(*list), (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(list->ListIndex(), 4);
    EXPECT_EQ(list->CaretIndex(), 4);
    // The caret goes from 4 to 3, so the first Space takes item 3 out and the second puts it back.
    Key(*list, VK_UP);
    Key(*list, VK_SPACE);
    EXPECT_EQ(SelectedItems(*list), (std::vector<int32_t>{0}));
    Key(*list, VK_SPACE);
    EXPECT_EQ(SelectedItems(*list), (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(list->SelCount(), 2);
}

TEST_F(Selection, ExtendedModeWithModifiersAndDrags) {
    auto list = Load({{"MultiSelect", 2}});
    AddItems(*list, 10);
    ClickItem(*list, 50, Row(1));
    // The control learns of modifiers from key events, so its window needs the focus before Ctrl
    // goes down.
    SetFocus(list->SurfaceWindow());
    HoldKey(VK_CONTROL, true);
    ClickItem(*list, 50, Row(3));
    EXPECT_EQ(list->SelCount(), 2);
    ClickItem(*list, 50, Row(1));
    EXPECT_EQ(list->SelCount(), 1);
    EXPECT_EQ(SelectedItems(*list), (std::vector<int32_t>{3}));
    HoldKey(VK_CONTROL, false);

    ClickItem(*list, 50, Row(2));
    // Shift extends from the clicked item 2 to item 5, which makes four. The step back up moves
    // ListIndex to 4 while the count stays at four; the plain Down afterwards reduces the
    // selection to item 5.
    for (int i = 0; i < 3; ++i) Key(*list, VK_DOWN, true);
    EXPECT_EQ(list->SelCount(), 4);
    EXPECT_EQ(list->ListIndex(), 5);
    Key(*list, VK_UP, true);
    EXPECT_EQ(list->ListIndex(), 4);
    EXPECT_EQ(list->SelCount(), 4);
    Key(*list, VK_DOWN);
    EXPECT_EQ(SelectedItems(*list), (std::vector<int32_t>{5}));

    Drag(*list, 50, Row(1), {Row(2), Row(3), Row(4)});
    EXPECT_EQ(list->SelCount(), 4);
    // The drag goes out to item 4 and returns to 2. Items 3 and 4 are given up again, so the
    // selection follows the pointer both ways.
    Drag(*list, 50, Row(1), {Row(4), Row(2)});
    EXPECT_EQ(SelectedItems(*list), (std::vector<int32_t>{1, 2}));

    HoldKey(VK_SHIFT, true);  // the anchor: the caret, item 2
    ClickItem(*list, 50, Row(5));
    // The new range 2 to 5 joins item 1, which is still selected from the drag, hence five. Shift
    // with End extends this to items 1 to 9, and ten items less a page of six puts 4 at the top.
    EXPECT_EQ(list->SelCount(), 5);
    Key(*list, VK_END, true);
    EXPECT_EQ(list->SelCount(), 9);
    EXPECT_EQ(list->TopIndex(), 4);
    HoldKey(VK_SHIFT, false);
    Key(*list, VK_END);
    EXPECT_EQ(list->SelCount(), 1);
    // The plain End left item 9 as the only selection and as the anchor, so going Home with Shift
    // covers all ten.
    Key(*list, VK_HOME, true);
    EXPECT_EQ(list->SelCount(), 10);
    EXPECT_EQ(list->TopIndex(), 0);
}

TEST_F(Selection, CheckBoxStyleChecksInTheColumnAndMovesTheHighlight) {
    auto list = Load({{"Style", 1}});
    EXPECT_EQ(list->ListIndex(), -1);
    list->AddItem("item 0", -1);
    EXPECT_EQ(list->ListIndex(), 0);
    AddItems(*list, 4);
    // Rows are 15 high in this style, so the 13-pixel Row helper does not apply.
    constexpr int kPitch = 15;
    auto row = [](int i) { return 6 + kPitch * i + 6; };
    ClickItem(*list, 10, row(1));
    EXPECT_EQ(SelectedItems(*list), (std::vector<int32_t>{1}));
    // Outside the check column the first click only moves the highlight. A click on the row that
    // already has it toggles the check, which is why the same click is repeated below.
    ClickItem(*list, 50, row(2));
    EXPECT_EQ(list->ListIndex(), 2);
    EXPECT_EQ(list->SelCount(), 1);
    ClickItem(*list, 50, row(2));
    EXPECT_EQ(SelectedItems(*list), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(EventsOf("L.Click").size(), 3u);
    // Down and Space check item 3, then Up and Space uncheck item 2, so the count ends at two as
    // it began.
    for (UINT key : {VK_DOWN, VK_SPACE, VK_UP, VK_SPACE}) Key(*list, key);
    EXPECT_EQ(list->ListIndex(), 2);
    EXPECT_EQ(list->SelCount(), 2);
    EXPECT_EQ(SelectedItems(*list), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(EventsOf("L.Click").size(), 3u) << "keys raise no Click";
}

TEST_F(Selection, AStoredDragSwitchStopsDragSelectionForThePress) {
    form->SetUserMode(false);
    auto designed = Place("D");
    Put(designed, "DragEnabled", B(true));
    form->SetUserMode(true);
    auto list = Reload(designed);
    EXPECT_TRUE(list->DragEnabled());
    AddItems(*list, 5);
    std::vector<bool> during;
    // Records the switch as a host sees it during MouseDown: still on, although it reads False
    // once the button is released.
    onEvent = [&](runtime::Extender&, const std::string& event, runtime::CallArgs) {
        if (event == "MouseDown") during.push_back(list->DragEnabled());
    };
    Drag(*list, 50, Row(1), {Row(3)});
    EXPECT_EQ(during, (std::vector<bool>{true}));
    EXPECT_FALSE(list->DragEnabled()) << "after the release";
    EXPECT_EQ(list->ListIndex(), 1) << "the drag selected nothing";
    // The release turns off only the live value. What is saved remains the stored True.
    EXPECT_EQ(Saved(list).back(), "DragEnabled=True");

    // The live switch already reads False, yet the stored value was True. After this explicit put
    // the same drag reaches item 3.
    Put(list, "DragEnabled", B(false));
    Drag(*list, 50, Row(1), {Row(3)});
    EXPECT_EQ(list->ListIndex(), 3);
}

TEST_F(Selection, DraggingOutBelowScrollsAndSelectsTheLastVisibleItem) {
    auto list = Load();
    AddItems(*list, 20);
    Move(*list, 50, Row(1));
    Press();
    idleMs = 5000;
    // y 120 lies below the 100-pixel control. Twenty items less six visible rows end the scroll at
    // top index 14, with item 19 as the last one shown.
    Move(*list, 50, 120);  // the edge scroll runs inside this move until the end shows
    EXPECT_EQ(list->TopIndex(), 14);
    EXPECT_EQ(list->ListIndex(), 19);
    Release();
}

}  // namespace
}  // namespace listbox_test
