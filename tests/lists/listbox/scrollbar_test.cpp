// The scroll bar: its geometry and drawing, presses on its parts and the thumb.
#include "tests/lists/listbox/listbox_host.h"

namespace listbox_test {
namespace {

using ScrollBar = ListHost;
using C = ZidurUzirUdo::Colour;

// Colours put on the control carry red in the low byte, while pixels read back as RRGGBB, so a put
// of 0x0000FF is expected as 0xFF0000.
constexpr uint32_t kRedPixel = 0xFF0000;

// Counts matching pixels in one row. Both ends are included, and the defaults 84 to 98 are the 15
// columns of the bar; x 83 already belongs to the list.
int CountInRow(const ZidurUzirUdo& list, int y, uint32_t colour, int from = 84, int to = 98) {
    int n = 0;
    for (int x = from; x <= to; ++x) n += ListHost::Surface(list, x, y) == colour;
    return n;
}

TEST_F(ScrollBar, ArrowsAreTrianglesOfOddRows) {
    auto list = Load();
    AddItems(*list, 10);
    list->SetNormalColour(C::ArrowUp, 0x0000FF);
    const std::vector<int> widths = {9, 7, 5, 3, 1};
    // Both arrows have their base nearest the track and narrow by one pixel per side each row: the
    // up arrow goes from row 10 to 6, the down arrow from 90 to 94.
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(CountInRow(*list, 10 - k, kRedPixel), widths[k]) << "up, row " << 10 - k;
        EXPECT_EQ(CountInRow(*list, 90 + k, kRedPixel), widths[k]) << "down, row " << 90 + k;
        // The left edge steps in with the width. Row 10 starts at 87 and is 9 wide, so row 10 - k
        // starts at 87 + k and every row is centred on x 91.
        EXPECT_EQ(Surface(*list, 87 + k, 10 - k), kRedPixel);
    }
    EXPECT_EQ(CountInRow(*list, 11, kRedPixel), 0);
    EXPECT_EQ(CountInRow(*list, 5, kRedPixel), 0);
}

TEST_F(ScrollBar, TheThumbSizeAndPositionFollowTheVisibleShare) {
    auto list = Load();
    AddItems(*list, 10);
    list->SetNormalColour(C::ThumbBorder, 0x0000FF);
    EXPECT_EQ(list->ThumbHeight(), 39);
    EXPECT_EQ(list->ThumbRect().top, 16);
    // The bottom is exclusive: a height of 39 from row 16 gives bottom 54, and row 53 is the last
    // one drawn, as the counts below confirm.
    EXPECT_EQ(list->ThumbRect().bottom, 54);
    for (int y : {16, 30, 53}) {
        EXPECT_EQ(Surface(*list, 85, y), kRedPixel) << y;
        EXPECT_EQ(Surface(*list, 97, y), kRedPixel) << y;
    }
    // The thumb fills 13 of the 15 columns, 85 to 97, leaving one column of track on each side.
    EXPECT_EQ(CountInRow(*list, 16, kRedPixel), 13);
    EXPECT_EQ(CountInRow(*list, 53, kRedPixel), 13);
    EXPECT_EQ(CountInRow(*list, 54, kRedPixel), 0);
    EXPECT_NE(Surface(*list, 84, 30), kRedPixel);
    list->DisplayFrom(2);
    EXPECT_EQ(list->ThumbRect().top, 32);
    list->SetTrackClickColor1(0x00FF00);
    EXPECT_EQ(list->ThumbRect().top, 32);
    EXPECT_EQ(Surface(*list, 85, 32), kRedPixel) << "the thumb is drawn after the track";
    list->DisplayFrom(4);
    // At the end the thumb spans 45 + 39 = 84, exactly where the down button starts. Halfway
    // between 16 and 45 would be 30.5, but index 2 gives 32, so the position is not a plain
    // proportion of the index.
    EXPECT_EQ(list->ThumbRect().top, 45);

    struct Case {
        int items;
        int32_t height;
    };
    // Six rows are visible, so the share shrinks from 6 of 7 to 6 of 200. The latter would be
    // about two of the 68 track rows; 9 is the floor that keeps the thumb usable.
    for (Case c : {Case{7, 57}, {20, 19}, {200, 9}}) {
        auto other = Load({}, "N" + std::to_string(c.items));
        AddItems(*other, c.items);
        EXPECT_EQ(other->ThumbHeight(), c.height) << c.items;
    }
}

TEST_F(ScrollBar, TheTrackGradientIsSqueezedIntoTheColumn) {
    auto list = Load();
    AddItems(*list, 10);
    list->SetNormalColour(C::Track1, 0xFFFFFF);
    list->SetNormalColour(C::Track2, 0x000000);
    // Row 70 is below the thumb, which ends at 54 while the list shows its start, so these probes
    // see bare track. The shade reaches black at x 91 and is light again at x 98, so it is no even
    // ramp across the column.
    const std::pair<int, uint32_t> expected[] = {
        {84, 0xE1E1E1}, {86, 0xA0A0A0}, {88, 0x404040}, {91, 0x000000}, {98, 0xC0C0C0}};
    for (auto [x, colour] : expected) EXPECT_EQ(Surface(*list, x, 70), colour) << x;
}

TEST_F(ScrollBar, PressesOnButtonsAndTrack) {
    auto list = Load();
    // Seven items in six rows leave a single step of scrolling, so one press on each button goes
    // from one end to the other.
    AddItems(*list, 7);
    Click(*list, 90, 90);
    EXPECT_EQ(list->TopIndex(), 1);
    user::RunFor(600);
    Click(*list, 90, 5);
    EXPECT_EQ(list->TopIndex(), 0);
    EXPECT_TRUE(EventsOf("L.Click").empty()) << "the bar raises no Click";

    auto ten = Load({}, "T");
    AddItems(*ten, 10);
    // A press on the track below the thumb pages down. Ten items less a page of six makes 4 the
    // last possible top index.
    Click(*ten, 84, 70);
    EXPECT_EQ(ten->TopIndex(), 4);
    user::RunFor(600);
    // The thumb now starts at 45, so row 20 is track above it and the press pages back. x 84 is
    // the bar's first column, the counterpart of the press at x 83 below.
    Click(*ten, 84, 20);
    EXPECT_EQ(ten->TopIndex(), 0);
    user::RunFor(600);
    Click(*ten, 83, 20);
    EXPECT_EQ(ten->ListIndex(), 1) << "x 83 is the list";
}

TEST_F(ScrollBar, APressThatRunsALoopRaisesMouseUpBeforeItsMouseDown) {
    auto list = Load();
    AddItems(*list, 20);
    events.clear();
    idleMs = 5000;  // enough for the held button to reach the end
    Move(*list, 90, 90);
    Press();
    Release();
    Strings order;
    for (const auto& e : events) {
        // rfind with position 0 matches only at the start of the string, so this keeps the two
        // button events and drops moves, scrolls and the rest.
        if (e.rfind("L.MouseDown", 0) == 0 || e.rfind("L.MouseUp", 0) == 0) order.push_back(e);
    }
    EXPECT_EQ(order, (Strings{"L.MouseDown(1,0,90,90)", "L.MouseUp(1,0,90,90)"}))
        << "MouseDown follows the loop";
    EXPECT_EQ(list->TopIndex(), 14) << "the held button repeated to the end";
}

TEST_F(ScrollBar, ColourPutsDrawNoBarWhileEverythingFits) {
    auto list = Load();
    AddItems(*list, 3);
    // Sampled where the bar would be. Three items fit into six rows, so none of the colour puts
    // may paint there.
    const uint32_t before = Surface(*list, 90, 50);
    list->SetNormalColour(C::Thumb1, 0x0000FF);
    list->SetNormalColour(C::Track1, 0x0000FF);
    list->SetTrackClickColor1(0x0000FF);
    EXPECT_EQ(Surface(*list, 90, 50), before);
    EXPECT_FALSE(list->ScrollBarVisible());
}

TEST_F(ScrollBar, DraggingTheThumbToTheEnds) {
    auto list = Load();
    AddItems(*list, 30);
    // A copy taken before the drag: the thumb moves as the list scrolls, and the pointer targets
    // must stay relative to where it was grabbed.
    const RECT thumb = list->ThumbRect();
    Move(*list, 90, thumb.top + 2);
    // The steps are queued before Press because the drag loop runs inside it: Press returns only
    // after the steps have been used up.
    pending = {[&] { Move(*list, 90, thumb.top + 30); }, [&] { EXPECT_GT(list->TopIndex(), 0); },
               [&] { Move(*list, 90, 110); }};  // below the track: the last page
    Press();
    EXPECT_TRUE(pending.empty());
    EXPECT_EQ(list->TopIndex(), 24);
    Release();
}

}  // namespace
}  // namespace listbox_test

namespace listbox_test {
namespace {

TEST_F(ScrollBar, ATrackShorterThanTheThumbDrawsItClippedAndDragsNothing) {
    auto list = Load({}, "L", 1500, 600);  // 40 pixels: a track of 8 rows, a thumb of 9
    AddItems(*list, 10);
    list->SetNormalColour(C::Thumb1, 0x0000FF);
    list->SetNormalColour(C::Thumb2, 0x0000FF);
    list->SetNormalColour(C::ArrowUp, 0x00FF00);
    // The remaining checks mean nothing without a bar, so the test stops here if it is not shown.
    ASSERT_TRUE(list->ScrollBarVisible());
    EXPECT_EQ(list->ThumbHeight(), 9);
    EXPECT_EQ(Surface(*list, 90, 22), kRedPixel);
    EXPECT_EQ(Surface(*list, 90, 23), 0xE0E0E0u) << "the border on the last track row";
    EXPECT_NE(Surface(*list, 90, 24), kRedPixel) << "the down button";
    EXPECT_NE(Surface(*list, 90, 24), 0xE0E0E0u);
    // The press lands on the thumb, which has 8 - 9 = -1 rows to travel. Moving down and back must
    // therefore leave the list at its first item.
    Move(*list, 90, 18);
    pending = {[&] { Move(*list, 90, 22); }, [&] { Move(*list, 90, 20); }};
    Press();
    Release();
    EXPECT_EQ(list->TopIndex(), 0);
}

TEST_F(ScrollBar, AHandlerUnloadingTheControlEndsTheLoop) {
    auto list = Load();
    AddItems(*list, 30);
    // The test watches the control without owning it. Its own reference is dropped before the
    // press, since otherwise the pointer could not expire at the end.
    std::weak_ptr<ZidurUzirUdo> watch = list;
    pending = {[&] { form->FindControl("L")->Destroy(); }};
    list.reset();
    // The locked pointer is a temporary that dies with this statement, so no reference from the
    // test is held while the handler destroys the control.
    Move(*watch.lock(), 90, 90);
    Press();
    Release();
    EXPECT_TRUE(EventsOf("L.MouseDown").empty());
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(watch.expired());
}

TEST_F(ScrollBar, AListEmptiedDuringADragSelectsNothing) {
    auto list = Load();
    AddItems(*list, 20);
    Move(*list, 50, 12);
    Press();
    // Queued only after the press, so that the step runs inside the edge scroll of the next move
    // and not in the press itself.
    pending = {[&] { list->Clear(); }};
    idleMs = 200;
    Move(*list, 50, 120);  // the edge scroll finds the list empty
    // The button is still down, and row 40 would have been item 2. The drag must cope with a
    // position whose item is gone.
    Move(*list, 50, 40);
    Release();
    EXPECT_EQ(list->ListCount(), 0);
    EXPECT_EQ(list->SelCount(), 0);
}

}  // namespace
}  // namespace listbox_test
