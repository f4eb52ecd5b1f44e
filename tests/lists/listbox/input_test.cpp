// The handlers: events and their filters, the double click in each mode, hover, focus and the
// wheel heard through the control's own subclass.
#include "tests/lists/listbox/listbox_host.h"

namespace listbox_test {
namespace {

using Input = ListHost;

// No virtual time passes between the two clicks, so the second falls within the double click time.
void DoubleClick(const ZidurUzirUdo& list, int x, int y) {
    ListHost::Click(list, x, y);
    ListHost::Click(list, x, y);
}

// Calls the subclass procedure late-bound, as if the message had just arrived. 522 is
// WM_MOUSEWHEEL, and wParam carries the wheel delta in its high word: -7864320 is -120 * 65536,
// one notch towards the user.
base::Variant Wheel(const std::shared_ptr<ZidurUzirUdo>& list, int32_t wParam) {
    return runtime::CallMethod(
        list, "zSubclass_Proc",
        {base::Variant::FromBool(false), base::Variant(int16_t{0}), base::Variant(0),
         base::Variant(0), base::Variant(522), base::Variant(wParam), base::Variant(0)});
}

TEST_F(Input, AClickOnAnItemRaisesItsEventsAndClick) {
    auto list = Load();
    AddItems(*list, 3);
    events.clear();
    // Rows start at y 6 and are 13 pixels high, so y 25 falls in item 1: (25 - 6) / 13 is 1.
    Click(*list, 50, 25);
    EXPECT_EQ(events, (Strings{"L.MouseMove(0,0,50,25)", "L.MouseEnter", "L.MouseDown(1,0,50,25)",
                               "L.MouseUp(1,0,50,25)", "L.Click"}));
    EXPECT_EQ(list->ListIndex(), 1);
}

TEST_F(Input, RightClicksAndClicksBesideTheItemsGiveNoClick) {
    auto list = Load();
    AddItems(*list, 3);
    Click(*list, 50, 25, 2);
    // Three items end at y 6 + 3 * 13 = 45, so y 80 is below the last one. The next click, at x
    // 99, is on the control's last pixel column, beside the row.
    Click(*list, 50, 80);
    Click(*list, 99, 25);
    EXPECT_TRUE(EventsOf("L.Click").empty());
    EXPECT_EQ(list->ListIndex(), -1);
}

// With DblClickBehavior 0 the second press becomes a DblClick, followed by its MouseUp. The
// default of 1, and Style 1 whatever the behaviour, turn it into a second full click. A disabled
// control still raises DblClick, and nothing else from this list.
TEST_F(Input, TheDoubleClickInEachMode) {
    struct Case {
        std::vector<runtime::PropertyBag::Entry> stored;
        bool enabled;
        Strings expected;
    };
    const Case cases[] = {
        {{{"DblClickBehavior", 0}}, true, {"MouseDown", "MouseUp", "Click", "DblClick", "MouseUp"}},
        {{{"DblClickBehavior", 0}}, false, {"DblClick"}},
        // The second click is made a press of its own.
        {{}, true, {"MouseDown", "MouseUp", "Click", "MouseDown", "MouseUp", "Click"}},
        {{{"DblClickBehavior", 0}, {"Style", 1}},
         true,
         {"MouseDown", "MouseUp", "Click", "MouseDown", "MouseUp", "Click"}},
    };
    for (const Case& c : cases) {
        auto list = Load(c.stored);
        AddItems(*list, 3);
        if (!c.enabled) list->SetListEnabled(false);
        events.clear();
        DoubleClick(*list, 50, 25);
        Strings seen;
        for (const auto& e : events) {
            // Takes the name between "L." and the bracket. For an event without arguments find
            // gives npos, and substr then stops at the end of the string.
            const std::string name = e.substr(2, e.find('(') - 2);
            if (name != "MouseMove" && name != "MouseEnter") seen.push_back(name);
        }
        EXPECT_EQ(seen, c.expected);
        // The next case loads under the same name, so this control has to go first.
        form->FindControl("L")->Destroy();
        user::RunFor(600);  // separate clicks
    }
}

// MouseEnter comes once for a stay over the control: the second move raises MouseMove alone, and
// the move out to the form raises MouseLeave.
TEST_F(Input, HoverEventsOnlyForALoadedRunTimeInstance) {
    auto loaded = Load({}, "A");
    Move(*loaded, 50, 50);
    Move(*loaded, 60, 50);
    MoveTo(form->SurfaceWindow(), 300, 250);
    EXPECT_EQ(EventsOf("A.Mouse"), (Strings{"A.MouseMove(0,0,50,50)", "A.MouseEnter",
                                            "A.MouseMove(0,0,60,50)", "A.MouseLeave"}));
    EXPECT_TRUE(loaded->Subclassed());

    // B is placed anew at run time and C is loaded in design mode. Each misses one of the two
    // conditions for the subclass, so neither hears hover messages.
    auto placed = Place("B");
    form->SetUserMode(false);
    auto designed = Load({}, "C", 1500, 1500);
    for (const auto& list : {placed, designed}) {
        Move(*list, 50, 50);
        MoveTo(form->SurfaceWindow(), 300, 250);
        EXPECT_FALSE(list->Subclassed());
    }
    EXPECT_TRUE(EventsOf("B.MouseEnter").empty());
    EXPECT_TRUE(EventsOf("C.MouseEnter").empty());
    // Destroying all three, one subclassed and two not, must raise no error.
    for (const char* name : {"A", "B", "C"}) form->FindControl(name)->Destroy();
    EXPECT_TRUE(errors.empty());
}

TEST_F(Input, TheWheelScrollsOneLineOnlyWithTheFocus) {
    auto list = Load();
    AddItems(*list, 10);
    // Without the focus the message is ignored, though it reaches the procedure.
    Wheel(list, -7864320);
    EXPECT_EQ(list->TopIndex(), 0);
    SetFocus(list->SurfaceWindow());
    Wheel(list, -7864320);
    EXPECT_EQ(list->TopIndex(), 1);
    Wheel(list, 7864320 * 3);
    EXPECT_EQ(list->TopIndex(), 0);
    // Through the window itself.
    Move(*list, 50, 50);
    // Here the message takes the route of real input, which shows that the subclass is attached to
    // the window.
    user::input::MouseWheel(-120);
    EXPECT_EQ(list->TopIndex(), 1);
}

TEST_F(Input, ADisabledControlOnlyRecordsThePointer) {
    auto list = Load();
    AddItems(*list, 3);
    list->SetListEnabled(false);
    // Drops what loading and filling raised, so that the list below holds the click and the key
    // alone. The press, the release and the key leave no event.
    events.clear();
    Click(*list, 50, 25);
    Key(*list, VK_DOWN);
    EXPECT_EQ(events, (Strings{"L.MouseMove(0,0,50,25)"}));
    EXPECT_EQ(list->ListIndex(), -1);
}

}  // namespace
}  // namespace listbox_test
