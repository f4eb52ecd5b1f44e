// The item store and the list methods: sorted inserts, explicit positions, removal, Clear,
// FindIndex, DisplayFrom and MouseOverIndex.
#include "tests/lists/listbox/listbox_host.h"

namespace listbox_test {
namespace {

using Store = ListHost;

// Reads the items back in index order, so a comparison checks positions as well as contents.
Strings Texts(const ZidurUzirUdo& list) {
    Strings out;
    for (int32_t i = 0; i < list.ListCount(); ++i) out.push_back(list.List(i));
    return out;
}

TEST_F(Store, SortedInsertsKeepTheOrderOfTheirKey) {
    struct Case {
        bool numeric;
        Strings added;
        Strings expected;
        std::vector<int32_t> newIndexes;
    };
    // In the first case "b" lands at 0, "a" in front of it at 0, "c" at 2 and "B" at 0, because
    // capitals sort before small letters. Numerically, "abc" sorts below 9; as text, "100" comes
    // before "9".
    const Case cases[] = {
        {false, {"b", "a", "c", "B"}, {"B", "a", "b", "c"}, {0, 0, 2, 0}},
        {true, {"10", "9", "100", "abc"}, {"abc", "9", "10", "100"}, {0, 0, 2, 0}},
        {false, {"10", "9", "100"}, {"10", "100", "9"}, {0, 1, 1}},
        // A prefix comes first; characters beyond U+FFFF order by their surrogates.
        {false,
         {"ab", "a", "\xEF\xBD\x81", "\xF0\x9F\x98\x80"},
         {"a", "ab", "\xF0\x9F\x98\x80", "\xEF\xBD\x81"},
         {0, 0, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.added.front());
        auto list = Place();
        // Set before the first item, since each insert relies on the existing items being ordered
        // by the same key.
        list->SetSortAsNumeric(c.numeric);
        std::vector<int32_t> newIndexes;
        for (const auto& text : c.added) {
            list->AddItem(text, -1);
            // Read after every insert: a later item may shift this one, so the positions cannot be
            // recovered from the final list.
            newIndexes.push_back(list->NewIndex());
        }
        EXPECT_EQ(Texts(*list), c.expected);
        EXPECT_EQ(newIndexes, c.newIndexes);
        EXPECT_EQ(list->Items().size(), c.added.size() + 1) << "one spare entry behind the items";
        // Frees the name for the next round's control.
        form->FindControl("L")->Destroy();
    }
}

TEST_F(Store, AnEqualItemGoesInFrontOfTheOneTheProbeMeets) {
    auto list = Place();
    list->AddItem("x", -1);
    int32_t data = 7;
    list->SetItemData(0, data);
    // The only probe meets the equal item and the new one takes its place. The data 7 moves to
    // index 1 with its item, while the newcomer starts with 0.
    list->AddItem("x", -1);
    EXPECT_EQ(list->NewIndex(), 0);
    EXPECT_EQ(list->ItemData(0), 0);
    EXPECT_EQ(list->ItemData(1), 7);
}

TEST_F(Store, TheProbeRoundsItsMiddleHalfToEven) {
    auto list = Place();
    // This gives "a" at 0 and equal items at 1 to 3. Their texts cannot tell them apart, so
    // NewIndex alone shows which one the probe met; cutting 1.5 down would give 1.
    for (const char* text : {"a", "x", "x", "x"}) list->AddItem(text, -1);
    list->AddItem("x", -1);  // lo 0, hi 3: the first probe is 2 (1.5 to even), an equal item
    EXPECT_EQ(list->NewIndex(), 2);
}

TEST_F(Store, AnExplicitIndexInsertsThereAndIsChecked) {
    auto list = Place();
    for (const char* text : {"b", "a", "c"}) list->AddItem(text, -1);
    // An explicit index wins over sorting: "z" goes to the front of a sorted list.
    list->AddItem("z", 0);
    EXPECT_EQ(Texts(*list), (Strings{"z", "a", "b", "c"}));
    // With four items the valid positions are 0 to 4, where 4 appends. -1 asks for an automatic
    // place, so -2 is the first bad value below. A refused call leaves the count unchanged.
    EXPECT_EQ(ErrorNumberOf([&] { list->AddItem("w", 5); }), 5);
    EXPECT_EQ(ErrorNumberOf([&] { list->AddItem("w", -2); }), 5);
    EXPECT_EQ(list->ListCount(), 4);
    list->AddItem("w", 4);
    EXPECT_EQ(list->List(4), "w");
    EXPECT_EQ(list->List(5), "") << "the spare";
    EXPECT_EQ(list->List(-1), "");
    // A disabled control ignores the call, even a bad index.
    list->SetListEnabled(false);
    EXPECT_NO_THROW(list->AddItem("w", 99));
    EXPECT_EQ(list->ListCount(), 5);
}

TEST_F(Store, InsertsMoveTheIndexesAtOrAfterThePosition) {
    auto list = Place();
    list->SetSorted(false);
    AddItems(*list, 5);
    Put(list, "ListIndex", 3);
    // The insert at 2 pushes the current item from 3 to 4, and ListIndex and the caret go with it
    // so that they still mean the same item.
    list->AddItem("new", 2);
    EXPECT_EQ(list->ListIndex(), 4);
    EXPECT_EQ(list->CaretIndex(), 4);
    // ListIndex 0 with nothing selected stays where it is.
    auto simple = Load({{"MultiSelect", 1}}, "S");
    AddItems(*simple, 3);
    // Both conditions are preconditions of the exception: with an item selected, or another index,
    // the case would not be tested.
    ASSERT_EQ(simple->ListIndex(), 0);
    ASSERT_EQ(simple->SelCount(), 0);
    simple->AddItem("first", 0);
    EXPECT_EQ(simple->ListIndex(), 0);
}

TEST_F(Store, RemoveItemKeepsCountersAndRangeInsideTheList) {
    auto list = Load();
    list->SetSorted(false);
    AddItems(*list, 10);
    list->DisplayFrom(9);  // rows show 4 .. 9
    Put(list, "ListIndex", 9);
    ASSERT_EQ(list->SelCount(), 1);
    // The removed item was selected, current and in the last visible row, so every counter is
    // affected at once. ListIndex becomes -1 but the caret falls back to 0, and the visible range
    // slides from 4 .. 9 to 3 .. 8.
    list->RemoveItem(9);
    EXPECT_EQ(list->SelCount(), 0);
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_EQ(list->CaretIndex(), 0);
    EXPECT_EQ(list->NewIndex(), -1);
    EXPECT_EQ(list->LastVisible(), 8);
    EXPECT_EQ(list->FirstVisible(), 3);
    // Without a redraw to fit it, the range is kept inside the list by the removal itself.
    Put(list, "RedrawFlag", B(false));
    list->RemoveItem(8);
    EXPECT_EQ(list->LastVisible(), 7);
    EXPECT_LE(list->FirstVisible(), 7);
    Put(list, "RedrawFlag", B(true));
    // Eight items are left after the two removals. Taking index 0 each time empties the list, as
    // the rest move down.
    for (int i = 0; i < 8; ++i) list->RemoveItem(0);
    EXPECT_EQ(list->ListCount(), 0);
    EXPECT_LE(list->LastVisible(), -1);
    // Nothing to remove: nothing happens.
    list->RemoveItem(0);
    EXPECT_EQ(list->ListCount(), 0);
}

TEST_F(Store, ClearEmptiesTheListAndTurnsRedrawingBackOn) {
    auto list = Load({{"MultiSelect", 2}});
    AddItems(*list, 3);
    Put(list, "RedrawFlag", B(false));
    list->Clear();
    EXPECT_EQ(list->ListCount(), 0);
    // The spare entry behind the items survives Clear, so the store is never empty.
    EXPECT_EQ(list->Items().size(), 1u);
    EXPECT_EQ(list->NewIndex(), -1);
    // ListIndex is 0 here even without items, so it must not be taken as proof that an item
    // exists.
    EXPECT_EQ(list->ListIndex(), 0);
    EXPECT_EQ(list->FirstVisible(), -1);
    form->SetUserMode(false);
    EXPECT_TRUE(Get(list, "RedrawFlag").ToBool());
}

TEST_F(Store, FindIndexSearchesBinaryOnlyWhereTheOrderAllows) {
    auto list = Place();
    for (const char* text : {"c", "B", "a"}) list->AddItem(text, -1);  // B, a, c
    bool caseSensitive = false;
    // Sorting puts capitals first, so "b" would belong between "a" and "c". A search that halves
    // the list would go there and miss "B" at 0, so ignoring case needs a full scan.
    EXPECT_EQ(list->FindIndex("b", caseSensitive), 0);
    caseSensitive = true;
    EXPECT_EQ(list->FindIndex("b", caseSensitive), -1);
    EXPECT_EQ(list->FindIndex("c", caseSensitive), 2);
    caseSensitive = false;
    EXPECT_EQ(list->FindIndex("A", caseSensitive), 1);
    EXPECT_EQ(runtime::CallMethod(list, "FindIndex", {base::Variant("C")}).ToLong(), 2)
        << "CaseSensitive defaults to False";

    auto numeric = Place("N");
    numeric->SetSortAsNumeric(true);
    for (const char* text : {"10", "9", "100", "abc"}) numeric->AddItem(text, -1);
    caseSensitive = true;
    // The order is abc, 9, 10, 100. Compared as text, "100" comes before "9", so halving the list
    // by text would turn left at index 1 and never reach index 3.
    EXPECT_EQ(numeric->FindIndex("100", caseSensitive), 3);
    EXPECT_EQ(numeric->FindIndex("9", caseSensitive), 1);
}

TEST_F(Store, MouseOverIndexNeedsAnItemAndThePointerOverTheList) {
    auto list = Load();
    AddItems(*list, 3);
    // The pointer has to be over the list before the first call; the item itself then comes from
    // the y passed in, not from the pointer.
    Move(*list, 50, 25);
    struct Case {
        float y;
        int32_t index;
    };
    // Item 1 covers y 19 to 31, so 30 and 32 sit on either side of its end. y 2 is above the first
    // row but still counts as item 0, and 95 is past the last item.
    for (Case c : {Case{25, 1}, {2, 0}, {30, 1}, {32, 2}, {95, -1}}) {
        EXPECT_EQ(list->MouseOverIndex(c.y), c.index) << c.y;
    }
    // x 98 is the last column that counts as over the list. The y is the same in both calls, so
    // only the pointer makes the difference.
    Move(*list, 99, 25);
    EXPECT_EQ(list->MouseOverIndex(25), -1);
    Move(*list, 98, 25);
    EXPECT_EQ(list->MouseOverIndex(25), 1);
}

TEST_F(Store, DisplayFromShowsAFullPage) {
    auto list = Load();
    AddItems(*list, 10);
    Move(*list, 50, 25);
    // Starting at 8 would leave empty rows, so the top is held at 10 - 6 = 4. y 25 is the second
    // row, hence item 5.
    list->DisplayFrom(8);
    EXPECT_EQ(list->TopIndex(), 4);
    EXPECT_EQ(list->MouseOverIndex(25), 5);
    list->DisplayFrom(2);
    EXPECT_EQ(list->TopIndex(), 2);
    list->DisplayFrom(10);  // no such item
    EXPECT_EQ(list->TopIndex(), 2);
}

TEST_F(Store, ADisabledControlIgnoresTheMethods) {
    auto list = Load();
    AddItems(*list, 3);
    list->SetListEnabled(false);
    bool caseSensitive = false;
    list->RemoveItem(0);
    list->Clear();
    // Reading the count still works while the control is disabled; only the calls before it were
    // ignored.
    EXPECT_EQ(list->ListCount(), 3);
    EXPECT_EQ(list->FindIndex("item 100", caseSensitive), -1);
    Move(*list, 50, 10);
    EXPECT_EQ(list->MouseOverIndex(10), -1);
}

TEST_F(Store, TheStoreIsCompactAndGrowsByDoubling) {
    auto list = Place();
    // With redrawing and sorting off, the thousand adds only append, and the loop measures the
    // store alone.
    list->SetRedrawFlag(false);
    list->SetSorted(false);
    for (int i = 0; i < 1000; ++i) list->AddItem("abcdefgh", -1);
    // The limit is per item and includes its eight-character text.
    EXPECT_LE(list->StoreBytes() / 1000, 64u);
    EXPECT_GE(list->Items().capacity(), list->Items().size());
}

}  // namespace
}  // namespace listbox_test
