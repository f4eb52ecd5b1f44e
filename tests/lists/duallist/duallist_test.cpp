// tzDualList: the member table and defaults, the minimum size and the layout, the puts, the
// persistence, the designer's names and enabled buttons, and moving items at run time.
#include <gtest/gtest.h>

#include "host/runtime/dispatch.h"
#include "lists/tzDualList/tzDualList.h"
#include "tests/support/round_trip.h"
#include "tests/support/runtime_host.h"

namespace duallist_test {
namespace {

using duallist::tzDualList;
using runtime::intrinsics::ListBox;
using V = base::Variant;
using Texts = std::vector<std::string>;

// The ProgID that Add and the round-trip test create the control from.
constexpr const char* kProgId = "Vellacord.tzDualList";

// Base fixture: it places the chooser on the host's form and reads its lists, buttons and saved
// properties through the helpers below. Each test gets a fresh instance, so the changes log starts
// empty.
class DualListTest : public runtime_test::RuntimeHost {
  protected:
    // The base SetUp has to run first, because the change handler is attached to the form it
    // leaves behind.
    void SetUp() override {
        RuntimeHost::SetUp();
        // Logs each reported property name in order of arrival, so a test can compare the whole
        // sequence and notice a missing, extra or misplaced report.
        form->SetChangeHandler(
            [this](runtime::Extender&, const std::string& name) { changes.push_back(name); });
        // Parks the pointer at a fixed spot, so tests start from the same pointer position. The
        // default control measures only 428 x 254 pixels.
        user::input::MouseMove(1000, 700);
    }

    // Sizes are in twips, 15 to a pixel, so the default 6420 x 3810 gives 428 x 254 pixels.
    // Without storage the control starts from its defaults; with a bag it loads the stored
    // properties. The bag is passed as a plain pointer, so the caller keeps ownership and must
    // keep it alive during the call.
    runtime::ExtenderRef Add(const std::string& name, std::optional<float> width = 6420,
                             std::optional<float> height = 3810,
                             runtime::PropertyBag* storage = nullptr) {
        runtime::Placement p;
        p.name = name;
        p.left = 0;
        p.top = 0;
        p.width = width;
        p.height = height;
        return form->AddControl(kProgId, p, storage);
    }
    // The cast is unchecked, so pass only extenders created from kProgId.
    static std::shared_ptr<tzDualList> Dual(const runtime::ExtenderRef& e) {
        return std::static_pointer_cast<tzDualList>(e->ControlObject());
    }
    static Texts Rows(ListBox& list) {
        Texts rows;
        for (int16_t i = 0; i < list.ListCount(); ++i) rows.push_back(list.List(i));
        return rows;
    }
    // Reads in the same row order as Rows, so entry i of both results describes the same row.
    // Comparing the two shows whether item data travelled with its text.
    static std::vector<int32_t> Data(ListBox& list) {
        std::vector<int32_t> data;
        for (int16_t i = 0; i < list.ListCount(); ++i) data.push_back(list.ItemData(i));
        return data;
    }
    // The result follows the button indexes: Add, Add All, Remove, Remove All. {false, true,
    // false, true} therefore means that only the two "All" buttons can be pressed.
    static std::vector<bool> ButtonStates(tzDualList& d) {
        std::vector<bool> on;
        for (int i = 0; i < tzDualList::kButtons; ++i) on.push_back(d.MoveButton(i).Enabled());
        return on;
    }
    // Goes through real mouse input, not a direct call. The point (10, 10) lies well inside a
    // button of 87 x 29 pixels. Pumping delivers what is still queued before the test looks at the
    // lists, and the extra second keeps two clicks in a row from counting as a double click.
    static void ClickButton(tzDualList& d, int index) {
        ClickAt(d.MoveButton(index).Window(), 10, 10);
        user::PumpPending();
        kernel::clock::Advance(1000);
    }
    // Writes into a new bag, so its entries are exactly what this one save stored. Properties
    // still at their defaults leave no entry.
    static runtime::PropertyBagRef Save(const runtime::ExtenderRef& e) {
        auto bag = std::make_shared<runtime::PropertyBag>();
        e->ControlObject()->RunWriteProperties(*bag);
        return bag;
    }
    // Takes client pixels of the control and reads the composed screen, so child windows such as
    // the lists and buttons count. Pumping first lets pending paints finish. The result is
    // 0xRRGGBB, while colour properties keep red in the low byte.
    uint32_t ScreenPixel(const runtime::ExtenderRef& e, int x, int y) {
        user::PumpPending();
        POINT p{x, y};
        ClientToScreen(e->Window(), &p);
        return user::ComposeScreen()->Pixel(p.x, p.y);
    }

    std::vector<std::string> changes;
};

TEST_F(DualListTest, TheMembersTheirIdsAndANewInstance) {
    auto d1 = Add("d1");
    struct Id {
        const char* member;
        int32_t dispid;
    } ids[] = {{"BackColor", 0x68030009}, {"BackColorList", 0x68030008},
               {"Caption", 0x68030007},   {"Enabled", 0x68030006},
               {"ForeColor", 0x68030005}, {"ForeColorList", 0x68030004},
               {"Font", 0x68030003},      {"FontList", 0x68030002},
               {"List1", 0x68030001},     {"List2", 0x68030000}};
    // The ids run downwards through the table, from 0x68030009 for BackColor to 0x68030000 for
    // List2. Clients bound to the numbers depend on them, so a new or reordered member must not
    // shift them.
    for (const Id& id : ids) EXPECT_EQ(runtime::GetIDsOfNames(d1, id.member), id.dispid);
    const auto& members = tzDualList::Class().members;
    ASSERT_FALSE(members.empty());
    EXPECT_EQ(members.front().name, "BackColor");
    EXPECT_EQ(members.back().name, "List2");
    EXPECT_TRUE(tzDualList::Class().events.empty());

    struct Colour {
        const char* member;
        // The high bit marks a system colour and the low byte is its index: 0x0F is the button
        // face, 5 the window background and 8 the window text.
        uint32_t value;
    } colours[] = {{"BackColor", 0x8000000F},
                   {"BackColorList", 0x80000005},
                   {"ForeColor", 0x80000008},
                   {"ForeColorList", 0x80000008}};
    for (const Colour& c : colours) {
        // ToLong is signed and these values have the high bit set, so they come back negative. The
        // cast makes them comparable with the unsigned table.
        EXPECT_EQ(static_cast<uint32_t>(runtime::GetProperty(d1, c.member).ToLong()), c.value)
            << c.member;
    }
    EXPECT_TRUE(runtime::GetProperty(d1, "Enabled").ToBool());
    const Texts captions = {"Add ->", "Add All ->", "<- Remove", "<- Remove All", "", ""};
    // 4 and -1 lie just past either end of the four buttons. Reading a caption there gives an
    // empty string and not an error.
    const int32_t which[] = {0, 1, 2, 3, 4, -1};
    for (size_t i = 0; i < captions.size(); ++i) {
        EXPECT_EQ(runtime::GetProperty(d1, "Caption", {V(which[i])}).ToString(), captions[i]);
        // Only the first four indexes have a button to compare with.
        if (i < 4) {
            EXPECT_EQ(Dual(d1)->MoveButton(int(i)).Caption(), captions[i]);
        }
    }
    // The lists themselves, filled and read late-bound as a host does.
    V list1 = runtime::GetProperty(d1, "List1");
    // Compares addresses: the property hands out the control's own list, not a copy, so what a
    // host adds through it appears in the chooser.
    EXPECT_EQ(list1.ToObject().get(), &Dual(d1)->ListOne());
    EXPECT_EQ(runtime::GetProperty(d1, "List2").ToObject().get(), &Dual(d1)->ListTwo());
    EXPECT_EQ(runtime::TypeNameOf(list1), "ListBox");
    runtime::CallMethod(list1.ToObject(), "AddItem", {V(std::string("late"))});
    EXPECT_EQ(Rows(Dual(d1)->ListOne()), (Texts{"late"}));
    // The fonts are the ambient font, so nothing is stored.
    EXPECT_TRUE(Save(d1)->Empty());
    // The lists use FontList and the buttons use Font.
    EXPECT_EQ(Dual(d1)->ListOne().Font(), Dual(d1)->GetFontList());
    EXPECT_EQ(Dual(d1)->MoveButton(2).Font(), Dual(d1)->GetFont());
}

TEST_F(DualListTest, TheControlKeepsItsMinimumSize) {
    // Both dimensions are below the minimum, so creation itself has to correct them. The last
    // button ends at 1605 + 435 = 2040 twips, which the minimum height of 2175 still covers.
    auto small = Add("small", 3000, 1000);
    EXPECT_EQ(Dual(small)->MinWidth(), 4568);
    EXPECT_EQ(Dual(small)->MinHeight(), 2175);
    EXPECT_FLOAT_EQ(Dual(small)->Width(), 4568);
    EXPECT_FLOAT_EQ(Dual(small)->Height(), 2175);
    // The lists follow the corrected size.
    EXPECT_FLOAT_EQ(Dual(small)->ListOne().Height(), 2175);
    auto d = Add("d");
    // The limit also holds for later puts, and each dimension is corrected separately. The 5000
    // put further down is above 4568 and stays as given.
    runtime::PutProperty(d, "Width", V(4000.0f));
    runtime::PutProperty(d, "Height", V(500.0f));
    EXPECT_FLOAT_EQ(Dual(d)->Width(), 4568);
    EXPECT_FLOAT_EQ(Dual(d)->Height(), 2175);
    runtime::PutProperty(d, "Width", V(5000.0f));
    EXPECT_FLOAT_EQ(Dual(d)->Width(), 5000);
}

TEST_F(DualListTest, TheLayoutUsesNearestAndIntegerDivision) {
    // List two ends at the right edge: 4043 + 2377 = 6420 and 4833 + 3167 = 8000. The gap between
    // the lists is 1666 at both widths, and the buttons are centred: (6420 - 1305) / 2 = 2557.5
    // becomes 2558, and (8000 - 1305) / 2 = 3347.5 becomes 3348.
    struct Case {
        float width;
        float listWidth, listTwoLeft, buttonLeft;
    } cases[] = {{6420, 2377, 4043, 2558}, {8000, 3167, 4833, 3348}};
    for (const Case& c : cases) {
        // Both controls live on the same form, so the width goes into the name to keep the names
        // distinct.
        auto d = Add("d" + std::to_string(int(c.width)), c.width, 3810);
        tzDualList& dual = *Dual(d);
        EXPECT_FLOAT_EQ(dual.ListOne().Left(), 0);
        EXPECT_FLOAT_EQ(dual.ListOne().Width(), c.listWidth) << c.width;
        EXPECT_FLOAT_EQ(dual.ListOne().Height(), 3810);
        EXPECT_FLOAT_EQ(dual.ListTwo().Left(), c.listTwoLeft) << c.width;
        EXPECT_FLOAT_EQ(dual.ListTwo().Width(), c.listWidth) << c.width;
        // The buttons stand 495 twips apart, 435 of height and 60 of gap, whatever the width of
        // the control.
        const float tops[] = {120, 615, 1110, 1605};
        for (int i = 0; i < tzDualList::kButtons; ++i) {
            EXPECT_FLOAT_EQ(dual.MoveButton(i).Left(), c.buttonLeft) << c.width << " " << i;
            EXPECT_FLOAT_EQ(dual.MoveButton(i).Top(), tops[i]) << i;
            EXPECT_FLOAT_EQ(dual.MoveButton(i).Width(), 1305);
            EXPECT_FLOAT_EQ(dual.MoveButton(i).Height(), 435);
        }
    }
}

TEST_F(DualListTest, ThePixelsOfTheLayoutAndTheColours) {
    auto d = Add("d");
    tzDualList& dual = *Dual(d);
    // 2377 twips / 15 = 158.47, which gives 158 whole pixels.
    EXPECT_EQ(dual.ListOne().PixelRect().right - dual.ListOne().PixelRect().left, 158);
    // The twip tops divide evenly: 120, 615, 1110 and 1605 by 15. The left edge does not: 2558 /
    // 15 = 170.53 lands on pixel 171.
    const int tops[] = {8, 41, 74, 107};
    for (int i = 0; i < tzDualList::kButtons; ++i) {
        const RECT r = dual.MoveButton(i).PixelRect();
        EXPECT_EQ(r.left, 171) << i;
        EXPECT_EQ(r.top, tops[i]) << i;
        EXPECT_EQ(r.right - r.left, 87);
        EXPECT_EQ(r.bottom - r.top, 29);
    }
    // Red is the low byte of the property but the high byte of a screen pixel, hence 0xFF0000
    // below. Green is the middle byte in both.
    runtime::PutProperty(d, "BackColor", V(int32_t{0x0000FF}));
    runtime::PutProperty(d, "BackColorList", V(int32_t{0x00FF00}));
    // One point on each side of the button column: between list one (ends at 158) and the buttons
    // (start at 171), above the first button at y 8, below the last one, which ends at 107 + 29 =
    // 136, and right of the buttons, which end at 258.
    for (POINT between : {POINT{164, 60}, POINT{215, 4}, POINT{215, 150}, POINT{262, 60}}) {
        EXPECT_EQ(ScreenPixel(d, between.x, between.y), 0xFF0000u) << between.x << "," << between.y;
    }
    // One point in each list. Both lists are empty, so nothing but their background can show
    // there.
    for (POINT inside : {POINT{60, 100}, POINT{330, 100}}) {
        EXPECT_EQ(ScreenPixel(d, inside.x, inside.y), 0x00FF00u) << inside.x;
    }
}

TEST_F(DualListTest, EveryPutReportsItsNameAndACaptionOutsideTheButtonsIsIgnored) {
    auto d = Add("d");
    // The button index travels as a property argument. The change is reported with the index
    // appended, here as Caption0, which is also the name the caption is stored under.
    runtime::PutProperty(d, "Caption", V(std::string("Go")), {V(int32_t{0})});
    EXPECT_EQ(runtime::GetProperty(d, "Caption", {V(int32_t{0})}).ToString(), "Go");
    EXPECT_EQ(Dual(d)->MoveButton(0).Caption(), "Go");
    // Index 7 has no button: the put raises no error, stores nothing that can be read back, and
    // adds no name to the expected list below.
    runtime::PutProperty(d, "Caption", V(std::string("X")), {V(int32_t{7})});
    EXPECT_EQ(runtime::GetProperty(d, "Caption", {V(int32_t{7})}).ToString(), "");
    EXPECT_TRUE(errors.empty());
    runtime::PutProperty(d, "Caption", V(std::string("Back")), {V(int32_t{3})});
    for (const char* colour : {"BackColor", "BackColorList", "ForeColor", "ForeColorList"}) {
        runtime::PutProperty(d, colour, V(int32_t{0x123456}));
    }
    for (const char* font : {"Font", "FontList"}) {
        // Fonts are objects and are therefore assigned by reference, unlike the colours.
        runtime::PutPropertyRef(d, font, V(base::ObjectRef(runtime::StdFont::Create("Arial", 9))));
    }
    runtime::PutProperty(d, "Enabled", V::FromBool(false));
    // Exactly one report for each accepted put, in the order of the puts.
    EXPECT_EQ(changes, (Texts{"Caption0", "Caption3", "BackColor", "BackColorList", "ForeColor",
                              "ForeColorList", "Font", "FontList", "Enabled"}));
    EXPECT_FALSE(runtime::GetProperty(d, "Enabled").ToBool());
    // ForeColorList recolours the lists; ForeColor only the control; BackColor also the buttons.
    EXPECT_EQ(Dual(d)->ListTwo().ForeColor(), 0x123456u);
    EXPECT_EQ(Dual(d)->MoveButton(1).BackColor(), 0x123456u);
}

TEST_F(DualListTest, TheElevenNamesRoundTripInTheirOrder) {
    auto first = Add("first");
    // The two fonts differ in name, size and weight, so a mix-up of Font and FontList on saving or
    // loading would show.
    auto buttonsFont = runtime::StdFont::Create("Arial", 9);
    auto listsFont = runtime::StdFont::Create("Courier New", 11);
    listsFont->SetBold(true);
    // The four colours get the values 1 to 4 so that each can be told apart after loading.
    runtime::PutProperty(first, "BackColor", V(int32_t{0x000001}));
    runtime::PutProperty(first, "BackColorList", V(int32_t{0x000002}));
    for (int32_t i = 0; i < 4; ++i) {
        runtime::PutProperty(first, "Caption", V("c" + std::to_string(i)), {V(i)});
    }
    runtime::PutProperty(first, "Enabled", V::FromBool(false));
    runtime::PutPropertyRef(first, "Font", V(base::ObjectRef(buttonsFont)));
    runtime::PutPropertyRef(first, "FontList", V(base::ObjectRef(listsFont)));
    runtime::PutProperty(first, "ForeColor", V(int32_t{0x000003}));
    runtime::PutProperty(first, "ForeColorList", V(int32_t{0x000004}));
    auto saved = Save(first);
    // The bag keeps the order of writing. It differs from the member table, where ForeColor and
    // ForeColorList come before the fonts, and the single Caption member becomes four entries.
    const Texts order = {"BackColor", "BackColorList", "Caption0",     "Caption1",
                         "Caption2",  "Caption3",      "Enabled",      "Font",
                         "FontList",  "ForeColor",     "ForeColorList"};
    Texts names;
    for (const auto& [name, value] : saved->Entries()) names.push_back(name);
    EXPECT_EQ(names, order);
    EXPECT_EQ(saved->Find("BackColorList")->ToLong(), 2);
    EXPECT_EQ(saved->Find("ForeColor")->ToLong(), 3);
    EXPECT_EQ(saved->Find("Caption2")->ToString(), "c2");

    // The second control is built from the first one's bag, so whatever it reads back came through
    // storage.
    auto second = Add("second", 6420, 3810, saved.get());
    const int32_t expected[] = {1, 2, 3, 4};
    const char* colours[] = {"BackColor", "BackColorList", "ForeColor", "ForeColorList"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(runtime::GetProperty(second, colours[i]).ToLong(), expected[i]) << colours[i];
        EXPECT_EQ(runtime::GetProperty(second, "Caption", {V(int32_t(i))}).ToString(),
                  "c" + std::to_string(i));
    }
    EXPECT_FALSE(runtime::GetProperty(second, "Enabled").ToBool());
    EXPECT_EQ(Dual(second)->GetFont()->Name(), "Arial");
    EXPECT_EQ(Dual(second)->GetFontList()->Name(), "Courier New");
    EXPECT_TRUE(Dual(second)->GetFontList()->Bold());
    // Saving the loaded control again must give the same entries, otherwise properties would drift
    // with each save and load.
    auto again = Save(second);
    ASSERT_EQ(again->Entries().size(), saved->Entries().size());
    for (const auto& [name, value] : saved->Entries()) {
        // The fonts are objects and were compared by name and weight above; only plain values are
        // compared here.
        if (value.IsObject()) continue;
        EXPECT_TRUE(*again->Find(name) == value) << name;
    }
}

TEST_F(DualListTest, EveryPropertyOfTheTableSurvivesASaveAndALoad) {
    test_support::RoundTrip trip{.progId = kProgId, .width = 6420, .height = 3810};
    // Caption is absent because it needs an index; the test before this one covers its four
    // entries.
    trip.stored = {{"BackColor"},     {"BackColorList"}, {"Enabled"}, {"ForeColor"},
                   {"ForeColorList"}, {"Font"},          {"FontList"}};
    test_support::ExpectRoundTrip(*form, trip);
}

TEST_F(DualListTest, AStoredDisabledListLoadsWithEverythingDisabled) {
    runtime::PropertyBag stored;
    // Enabled is stored here as the integer 0, not as a Boolean, and has to load as False all the
    // same.
    stored.Set("Enabled", V(int16_t{0}));
    stored.Set("Caption2", V(std::string("Back")));
    auto d = Add("d", 6420, 3810, &stored);
    tzDualList& dual = *Dual(d);
    EXPECT_FALSE(dual.ListOne().Enabled());
    EXPECT_FALSE(dual.ListTwo().Enabled());
    EXPECT_EQ(ButtonStates(dual), (std::vector<bool>{false, false, false, false}));
    EXPECT_FALSE(runtime::GetProperty(d, "Enabled").ToBool());
    EXPECT_EQ(runtime::GetProperty(d, "Caption", {V(int32_t{2})}).ToString(), "Back");
    EXPECT_EQ(dual.MoveButton(2).Caption(), "Back");
    // Names that the bag lacks fall back to their defaults: Caption1 and BackColor were not
    // stored.
    EXPECT_EQ(runtime::GetProperty(d, "Caption", {V(int32_t{1})}).ToString(), "Add All ->");
    EXPECT_EQ(static_cast<uint32_t>(runtime::GetProperty(d, "BackColor").ToLong()), 0x8000000Fu);
}

TEST_F(DualListTest, TheDesignerShowsTheNamesAndEnablesEveryButton) {
    // Has to come before Add, so that the control is already in design mode when it is created.
    form->SetUserMode(false);
    auto d = Add("Chooser");
    tzDualList& dual = *Dual(d);
    EXPECT_TRUE(dual.DesignMode());
    EXPECT_EQ(Rows(dual.ListOne()), (Texts{"Chooser.List1"}));
    EXPECT_EQ(Rows(dual.ListTwo()), (Texts{"Chooser.List2"}));
    EXPECT_EQ(ButtonStates(dual), (std::vector<bool>{true, true, true, true}));

    // DisplayName changes write row 0 again from the extender's name.
    dual.ListOne().SetList(0, "edited");
    // The new ambient name only triggers the rewrite. The row still reads Chooser.List1 and not
    // Other.List1, because the text comes from the extender's name.
    d->ControlObject()->SetAmbient("DisplayName", V(std::string("Other")));
    EXPECT_EQ(Rows(dual.ListOne()), (Texts{"Chooser.List1"}));
    d->ControlObject()->SetAmbient("BackColor", V(int32_t{0xFF}));
    dual.ListOne().SetList(0, "edited");
    EXPECT_EQ(Rows(dual.ListOne()), (Texts{"edited"}));
    dual.ListOne().SetList(0, "Chooser.List1");

    // Moving works in the designer too, but the buttons do not follow the contents: all four stay
    // enabled although list one ends up empty.
    dual.ListOne().SetSelected(0, true);
    ClickButton(dual, duallist::cmdAdd);
    EXPECT_TRUE(Rows(dual.ListOne()).empty());
    EXPECT_EQ(Rows(dual.ListTwo()), (Texts{"Chooser.List2", "Chooser.List1"}));
    EXPECT_EQ(ButtonStates(dual), (std::vector<bool>{true, true, true, true}));
    // Remove All keeps the order of list two, so the moved row stays behind Chooser.List2.
    ClickButton(dual, duallist::cmdRemoveAll);
    EXPECT_EQ(Rows(dual.ListOne()), (Texts{"Chooser.List2", "Chooser.List1"}));
    EXPECT_TRUE(Rows(dual.ListTwo()).empty());
}

// Tests of a running chooser, where the buttons follow the selection and contents of the lists.
class RunTimeMoves : public DualListTest {
  protected:
    // ListOne with the items 0..4 and the item data 10..14.
    runtime::ExtenderRef Filled() {
        auto d = Add("d");
        ListBox& one = Dual(d)->ListOne();
        for (int i = 0; i < 5; ++i) {
            one.AddItem(std::to_string(i));
            // NewIndex gives the row AddItem has just created, so the data must be set before the
            // next item is added. Values 10 to 14 differ from the texts and show whether the data
            // moves along.
            one.SetItemData(one.NewIndex(), 10 + i);
        }
        return d;
    }
};

TEST_F(RunTimeMoves, AnEmptyChooserDisablesEveryButtonAndItemsAddedLaterWaitForAClick) {
    auto d = Filled();
    tzDualList& dual = *Dual(d);
    EXPECT_FALSE(dual.DesignMode());
    EXPECT_EQ(Rows(dual.ListOne()).size(), 5u);
    EXPECT_EQ(Rows(dual.ListTwo()), Texts{});  // no design names at run time
    // The items went straight into the list, which does not update the buttons, so even Add All is
    // still disabled with five rows present.
    EXPECT_EQ(ButtonStates(dual), (std::vector<bool>{false, false, false, false}));
    // A click on the list brings the buttons up to date.
    ClickAt(dual.ListOne().Window(), 20, 3);
    user::PumpPending();
    // The click selected a row, so Add joins Add All. List two is empty, which keeps both Remove
    // buttons off.
    EXPECT_EQ(ButtonStates(dual), (std::vector<bool>{true, true, false, false}));
}

TEST_F(RunTimeMoves, AddMovesTheSelectedRowsWithTheirDataInOrder) {
    auto d = Filled();
    tzDualList& dual = *Dual(d);
    // Two rows with a gap between them: removing row 1 shifts row 3 to index 2, so a move that
    // loses track of indexes would take the wrong item.
    dual.ListOne().SetSelected(1, true);
    dual.ListOne().SetSelected(3, true);
    events.clear();
    ClickButton(dual, duallist::cmdAdd);
    EXPECT_EQ(Rows(dual.ListTwo()), (Texts{"1", "3"}));
    EXPECT_EQ(Data(dual.ListTwo()), (std::vector<int32_t>{11, 13}));
    // Moved rows arrive unselected, which is why Remove is disabled in the states below.
    EXPECT_EQ(dual.ListTwo().SelCount(), 0);
    EXPECT_EQ(Rows(dual.ListOne()), (Texts{"0", "2", "4"}));
    EXPECT_EQ(Data(dual.ListOne()), (std::vector<int32_t>{10, 12, 14}));
    // Nothing is selected in either list, so Add and Remove are off, while both lists hold rows
    // and keep the two "All" buttons on.
    EXPECT_EQ(ButtonStates(dual), (std::vector<bool>{false, true, false, true}));

    ClickButton(dual, duallist::cmdAddAll);
    EXPECT_TRUE(Rows(dual.ListOne()).empty());
    // The rest is appended behind the rows already there and not sorted in: 1, 3, then 0, 2, 4.
    EXPECT_EQ(Rows(dual.ListTwo()), (Texts{"1", "3", "0", "2", "4"}));
    EXPECT_EQ(Data(dual.ListTwo()), (std::vector<int32_t>{11, 13, 10, 12, 14}));
    EXPECT_EQ(ButtonStates(dual), (std::vector<bool>{false, false, false, true}));

    // A text already in the target gives two rows.
    dual.ListOne().AddItem("3");
    // Row 1 of list two is the "3" moved earlier; list one already holds another "3".
    dual.ListTwo().SetSelected(1, true);
    ClickButton(dual, duallist::cmdRemove);
    EXPECT_EQ(Rows(dual.ListOne()), (Texts{"3", "3"}));
    EXPECT_TRUE(events.empty());  // the chooser raises nothing
}

TEST_F(RunTimeMoves, KeysAndListClicksRaiseNothing) {
    auto d = Filled();
    tzDualList& dual = *Dual(d);
    events.clear();
    // y 3 falls in the first row, so the list index is 0 before the Down key moves it to 1.
    ClickAt(dual.ListOne().Window(), 20, 3);
    user::input::Key(VK_DOWN, true);
    user::input::Key(VK_DOWN, false);
    user::PumpPending();
    EXPECT_EQ(dual.ListOne().ListIndex(), 1);
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace duallist_test
