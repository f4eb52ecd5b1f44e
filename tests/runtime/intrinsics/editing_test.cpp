// TextBox and ListBox driven by the keyboard, the mouse and late-bound calls.
#include "host/platform/user/answers.h"
#include "host/platform/user/clipboard.h"
#include "host/runtime/intrinsics/listbox.h"
#include "host/runtime/intrinsics/textbox.h"
#include "tests/runtime/intrinsics/fixture.h"

namespace intrinsics_test {
namespace {

using namespace runtime::intrinsics;

// Drives a TextBox and a ListBox with synthetic keys, mouse presses and calls by property name,
// then checks text, selection, scroll position, focus and recorded events. Input goes through the
// helpers of IntrinsicHost, and raised events come back as strings that Count searches. The text
// box tests share one control and also the clipboard and the prepared answers, which are global,
// so both are emptied before and after each test. The list tests have their own fixture with five
// items already added.
class Editing : public IntrinsicHost {
  protected:
    void SetUp() override {
        IntrinsicHost::SetUp();
        user::clipboard::ResetForTests();
        user::answers::Clear();
        // At 15 twips a pixel the box is 200 x 25 pixels; the mouse and scroll tests count on that
        // width.
        text = Add<TextBox>("Text1", 150, 150, 3000, 375);
    }
    void TearDown() override {
        user::answers::Clear();
        user::clipboard::ResetForTests();
        IntrinsicHost::TearDown();
    }
    std::shared_ptr<TextBox> text;
};

TEST_F(Editing, EveryTextWriteRaisesChangeOnceEvenWhenEqual) {
    text->SetText("abc");
    text->SetText("abc");
    // A late-bound write counts like a direct one: three writes of the same value give three
    // events.
    runtime::PutProperty(text, "Text", base::Variant("abc"));
    EXPECT_EQ(Count("Text1.Change"), 3);
    EXPECT_EQ(runtime::GetProperty(text, "Text").ToString(), "abc");
}

TEST_F(Editing, TypingAndBackspace) {
    text->SetFocus();
    Type('1');
    Type('2');
    Type(VK_BACK);
    EXPECT_EQ(text->Text(), "1");
    EXPECT_EQ(text->SelStart(), 1);
    // Backspace raises KeyPress and Change just as the digits do, so three keys give three of
    // each.
    EXPECT_EQ(Count("Text1.Change"), 3);
    EXPECT_EQ(Count("Text1.KeyPress"), 3);
}

TEST_F(Editing, CopyThenPasteAtTheEndDoublesTheSelection) {
    text->SetText("abc");
    text->SetFocus();
    text->SetSelStart(0);
    text->SetSelLength(3);
    Chord(VK_CONTROL, 'C');
    EXPECT_EQ(user::clipboard::Text().value_or(""), "abc");
    // With the caret at 3 nothing is left selected, so the paste inserts instead of replacing: 3 +
    // 3 characters, caret at 6.
    text->SetSelStart(3);
    Chord(VK_CONTROL, 'V');
    EXPECT_EQ(text->Text(), "abcabc");
    EXPECT_EQ(text->SelStart(), 6);
}

TEST_F(Editing, SelectionMembersClampAndReplace) {
    text->SetText("hello world");
    text->SetSelStart(6);
    // The text has 11 characters, so from 6 at most 5 can be selected; 50 is cut to 5 and not
    // refused.
    text->SetSelLength(50);
    EXPECT_EQ(text->SelLength(), 5);
    EXPECT_EQ(text->SelText(), "world");
    // The write replaces characters 6 to 10 and leaves the caret behind the new word, at 6 + 5 =
    // 11.
    runtime::PutProperty(text, "SelText", base::Variant("there"));
    EXPECT_EQ(text->Text(), "hello there");
    EXPECT_EQ(text->SelStart(), 11);
    EXPECT_EQ(text->SelLength(), 0);
    // A start past the end is clamped to the text length, while a negative one throws.
    text->SetSelStart(99);
    EXPECT_EQ(text->SelStart(), 11);
    EXPECT_THROW(text->SetSelStart(-1), base::Error);
}

TEST_F(Editing, ShiftArrowsSelectAndDeleteRemovesTheSelection) {
    text->SetText("abcd");
    text->SetFocus();
    Type(VK_END);
    // Shift is held across both arrows, so one end of the selection stays at 4 while the caret
    // goes to 2. SelStart gives the lower end even though the selection grew leftwards.
    user::input::Key(VK_SHIFT, true);
    Type(VK_LEFT);
    Type(VK_LEFT);
    user::input::Key(VK_SHIFT, false);
    EXPECT_EQ(text->SelStart(), 2);
    EXPECT_EQ(text->SelLength(), 2);
    Type(VK_DELETE);
    EXPECT_EQ(text->Text(), "ab");
    Type(VK_HOME);
    Type(VK_DELETE);
    EXPECT_EQ(text->Text(), "b");
}

TEST_F(Editing, LockedAndMaxLengthLimitTheUserOnly) {
    struct Case {
        bool locked;
        int32_t maxLength;
        std::string expected;
    };
    // Each round types three keys after "ab". A MaxLength of 3 leaves room for x alone, and 0 sets
    // no limit.
    for (const Case& c : {Case{false, 0, "abxyz"}, Case{true, 0, "ab"}, Case{false, 3, "abx"}}) {
        text->SetLocked(c.locked);
        text->SetMaxLength(c.maxLength);
        // In the second round Locked is already true here, so the reset itself depends on code
        // being able to write a locked box.
        text->SetText("ab");
        text->SetFocus();
        text->SetSelStart(2);
        for (UINT vk : {'X', 'Y', 'Z'}) Type(vk);
        EXPECT_EQ(text->Text(), c.expected) << c.locked << " " << c.maxLength;
    }
    text->SetLocked(true);
    text->SetText("code may write");
    EXPECT_EQ(text->Text(), "code may write");
}

TEST_F(Editing, MouseDragSelectsAndClickPlacesTheCaret) {
    text->SetText("abcdef");
    HWND w = text->Window();
    MoveTo(w, 1, 5);
    user::input::MouseButton(1, true);
    // The box is 200 pixels wide, so this point is past the text and at or beyond its right edge;
    // the selection has to follow the mouse there.
    MoveTo(w, 200, 5);
    user::input::MouseButton(1, false);
    EXPECT_EQ(text->SelStart(), 0);
    EXPECT_EQ(text->SelLength(), 6);
    user::RunFor(600);  // not a double click
    ClickAt(w, 1, 5);
    EXPECT_EQ(text->SelLength(), 0);
    EXPECT_EQ(text->SelStart(), 0);
    EXPECT_EQ(GetFocus(), w);
}

TEST_F(Editing, MultiLineScrollsByBarAndWheel) {
    text->SetMultiLine(true);
    text->SetScrollBars(2);
    text->Move(150, 150, 3000, 1500);  // 200 x 100 pixels less the border: 7 lines of 13
    std::string many;
    for (int i = 0; i < 20; ++i) many += "line " + std::to_string(i) + "\r\n";
    text->SetText(many);
    RECT client{};
    GetClientRect(text->Window(), &client);
    ClickAt(text->Window(), client.right - 4, client.bottom - 4);  // the down arrow
    EXPECT_EQ(text->TopLine(), 1);
    EXPECT_EQ(text->SelStart(), 0);  // the bar moves no caret
    text->SetFocus();
    // One wheel notch, -120, scrolls three lines, here from 1 to 4.
    user::input::MouseWheel(-120);
    EXPECT_EQ(text->TopLine(), 4);
    text->SetSelStart(static_cast<int32_t>(many.size()));
    // Twenty lines that each end in a line break make 21, the last one empty; with 7 visible the
    // top line is 14.
    EXPECT_EQ(text->TopLine(), 21 - 7);  // the caret's line shown at the bottom
}

TEST_F(Editing, DoubleClickSelectsAWord) {
    text->SetText("one two three");
    HWND w = text->Window();
    ClickAt(w, 1, 5);
    // No time is run on the virtual clock between the two clicks, so this one counts as a double
    // click.
    ClickAt(w, 1, 5);
    EXPECT_EQ(text->SelText(), "one");
}

TEST_F(Editing, PasswordCharHidesTheTextFromTheClipboard) {
    text->SetPasswordChar("*");
    text->SetText("secret");
    text->SetSelLength(6);
    text->SetFocus();
    Chord(VK_CONTROL, 'C');
    // The value is absent, not an empty string: Ctrl+C put nothing on the clipboard.
    EXPECT_FALSE(user::clipboard::Text().has_value());
}

TEST_F(Editing, ContextMenuRunsTheChosenCommand) {
    text->SetText("menu");
    text->SetSelLength(4);
    // Pushed before the right click, because the menu takes its answer while the input call is
    // still running; nothing is pumped before the check.
    user::answers::PushMenuAnswer(3);  // Copy
    HWND w = text->Window();
    MoveTo(w, 5, 5);
    user::input::MouseButton(2, true);
    user::input::MouseButton(2, false);
    EXPECT_EQ(user::clipboard::Text().value_or(""), "menu");
}

TEST_F(Editing, ValidateCancelKeepsTheFocus) {
    auto other = Add<TextBox>("Text2", 150, 900, 1500, 375);
    onEvent = [](Intrinsic& source, const std::string& event, runtime::CallArgs args) {
        if (source.Name() == "Text1" && event == "Validate") {
            // Assign writes into the caller's argument, which is how the control learns that the
            // change of focus is refused.
            args[0].Assign(base::Variant::FromBool(true));
        }
    };
    text->SetFocus();
    other->SetFocus();
    user::PumpPending();
    // Giving the focus back must not raise Validate a second time.
    EXPECT_EQ(Count("Text1.Validate"), 1);
    EXPECT_EQ(GetFocus(), text->Window());
}

TEST_F(Editing, MultiLineEnterAndLinkRecord) {
    text->SetMultiLine(true);
    text->SetFocus();
    Type('A');
    Type(VK_RETURN);
    Type('B');
    EXPECT_EQ(text->Text(), "a\r\nb");
    Type(VK_BACK);
    // The first Backspace takes the b, this one takes the whole line break, both characters at
    // once.
    Type(VK_BACK);
    EXPECT_EQ(text->Text(), "a");
    runtime::PutProperty(text, "LinkTopic", base::Variant("Excel|Sheet1"));
    runtime::CallMethod(text, "LinkExecute", {base::Variant("[Beep]")});
    EXPECT_EQ(text->LinkRecord(), (std::vector<std::string>{"LinkExecute [Beep]"}));
}

// Gives each test a list of five items, unsorted, with the events recorded so far dropped so that
// counts start from zero.
class Lists : public IntrinsicHost {
  protected:
    void SetUp() override {
        IntrinsicHost::SetUp();
        list = Add<ListBox>("List1", 150, 150, 2000, 1500);
        for (const char* item : {"zero", "one", "two", "three", "four"}) list->AddItem(item);
        events.clear();
    }
    // Two pixels below the row's top edge is inside the row. The index counts from the top visible
    // row, so it names an item only while the list isn't scrolled.
    void ClickItem(int index) { ClickAt(list->Window(), 10, index * list->ItemHeight() + 2); }
    // The key goes down before the press and up after the release, so it covers the click and
    // isn't left held for the next one.
    void ClickWith(UINT key, int index) {
        user::input::Key(key, true);
        ClickItem(index);
        user::input::Key(key, false);
    }
    std::shared_ptr<ListBox> list;
};

TEST_F(Lists, ExtendedSelectionWithShiftAndCtrl) {
    list->SetMultiSelect(2);
    ClickItem(1);
    ClickWith(VK_SHIFT, 3);
    EXPECT_EQ(list->SelCount(), 3);
    for (int16_t i = 0; i < 5; ++i) EXPECT_EQ(list->Selected(i), i >= 1 && i <= 3) << i;
    // Ctrl toggles one item and leaves 1 and 3 selected. ListIndex still moves to 2, although that
    // item is no longer selected.
    ClickWith(VK_CONTROL, 2);
    EXPECT_FALSE(list->Selected(2));
    EXPECT_EQ(list->SelCount(), 2);
    EXPECT_EQ(list->ListIndex(), 2);
    EXPECT_EQ(Count("List1.Click"), 3);
}

TEST_F(Lists, SingleAndSimpleSelection) {
    ClickItem(1);
    ClickItem(3);
    EXPECT_EQ(list->ListIndex(), 3);
    EXPECT_EQ(list->SelCount(), 1);
    EXPECT_EQ(list->Text(), "three");
    list->SetMultiSelect(1);
    // In this mode a click toggles its item: 0 goes on, 4 goes on, 0 goes off again.
    ClickItem(0);
    ClickItem(4);
    ClickItem(0);
    EXPECT_EQ(list->SelCount(), 2);  // 3 (kept from before) and 4
    EXPECT_TRUE(list->Selected(4));
}

TEST_F(Lists, SortedInsertNewIndexItemDataAndErrors) {
    list->Clear();
    list->SetSorted(true);
    for (const char* item : {"pear", "Apple", "fig"}) list->AddItem(item);
    EXPECT_EQ(list->List(0), "Apple");
    EXPECT_EQ(list->List(1), "fig");
    // The items end up as Apple, fig, pear, so the last one added sits at 1, not at the end.
    EXPECT_EQ(list->NewIndex(), 1);
    runtime::PutProperty(list, "ItemData", base::Variant(int32_t{42}), {base::Variant(int16_t{2})});
    EXPECT_EQ(runtime::GetProperty(list, "ItemData", {base::Variant(int16_t{2})}).ToLong(), 42);
    // Reading List past the end gives an empty string, unlike the members below, which throw
    // outside 0 to 2.
    EXPECT_EQ(runtime::GetProperty(list, "List", {base::Variant(int16_t{9})}).ToString(), "");
    EXPECT_EQ(runtime::GetProperty(list, "ListCount").ToInteger(), 3);
    for (int16_t bad : {int16_t{-1}, int16_t{3}}) {
        EXPECT_THROW(list->RemoveItem(bad), base::Error);
        EXPECT_THROW(list->ItemData(bad), base::Error);
        EXPECT_THROW(list->SetSelected(bad, true), base::Error);
    }
    list->SetListIndex(2);
    // The items behind the removed one move up, so ListIndex drops from 2 to 1 and still means
    // pear.
    list->RemoveItem(0);
    EXPECT_EQ(list->ListIndex(), 1);
}

TEST_F(Lists, KeysMoveTheSelectionAndScrollKeepsItVisible) {
    list->Clear();
    for (int i = 0; i < 30; ++i) list->AddItem("item " + std::to_string(i));
    list->SetFocus();
    // Nothing is selected yet, so the first Down goes to item 0 and not to 1.
    Type(VK_DOWN);
    EXPECT_EQ(list->ListIndex(), 0);
    Type(VK_END);
    EXPECT_EQ(list->ListIndex(), 29);
    EXPECT_EQ(list->TopIndex(), 30 - list->VisibleItems());
    EXPECT_GE(Count("List1.Scroll"), 1);
    list->SetTopIndex(0);
    EXPECT_EQ(list->TopIndex(), 0);
    user::input::MouseWheel(-120);
    EXPECT_EQ(list->TopIndex(), 3);
}

TEST_F(Lists, ScrollBarArrowsAndTrackPageTheList) {
    list->Clear();
    for (int i = 0; i < 30; ++i) list->AddItem("item " + std::to_string(i));
    RECT client{};
    GetClientRect(list->Window(), &client);
    int barX = client.right - 4;
    int page = list->VisibleItems();
    struct Step {
        int y;
        int16_t expectedTop;
    };
    // The steps build on each other: the lower arrow goes from 0 to 1, the track adds a page, the
    // upper arrow takes one line off again.
    for (Step s : {Step{client.bottom - 4, 1}, Step{client.bottom - 30, int16_t(1 + page)},
                   Step{4, int16_t(page)}}) {
        user::RunFor(600);  // each press on its own, not a double click
        ClickAt(list->Window(), barX, s.y);
        EXPECT_EQ(list->TopIndex(), s.expectedTop) << s.y;
    }
    EXPECT_EQ(list->ListIndex(), -1);  // the bar selects nothing
    EXPECT_EQ(Count("List1.Scroll"), 3);
}

TEST_F(Editing, MultiLineWrapsAndArrowsMoveBetweenLines) {
    text->SetMultiLine(true);
    text->Move(150, 150, 1500, 1500);
    text->SetText("first line\r\nsecond");
    text->SetFocus();
    text->SetSelStart(2);
    Type(VK_DOWN);  // the nearest place at the same x on the next line
    // "first line" and its line break take 12 characters, so the second line starts at 12. The
    // check is a range because the caret keeps its x, not its column.
    EXPECT_GE(text->SelStart(), 12);
    EXPECT_LE(text->SelStart(), 14);
    Type(VK_END);
    EXPECT_EQ(text->SelStart(), 18);
    Type(VK_UP);  // back on the first line, which is wider
    EXPECT_GT(text->SelStart(), 4);
    EXPECT_LE(text->SelStart(), 10);
    // Ten words and nine blanks make 49 characters without a line break, in a box 100 pixels wide,
    // so Down has a line to go to only if the text wraps.
    text->SetText("word word word word word word word word word word");
    text->SetSelStart(0);
    user::input::Key(VK_SHIFT, true);
    Type(VK_DOWN);
    user::input::Key(VK_SHIFT, false);
    EXPECT_GT(text->SelLength(), 0);  // wrapped: a second line exists
    EXPECT_LT(text->SelLength(), 50);
}

}  // namespace
}  // namespace intrinsics_test
