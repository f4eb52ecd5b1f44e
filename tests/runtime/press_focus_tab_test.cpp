// The focus that a mouse press moves, and the tab order of a container.
#include <gtest/gtest.h>

#include "host/runtime/dispatch.h"
#include "tests/support/runtime_host.h"

namespace runtime_test {
namespace {

using PressFocus = RuntimeHost;
using TabOrder = RuntimeHost;
using Strings = std::vector<std::string>;

// Controls tell a focus that comes with a press from one that comes from the keyboard by this
// order: MouseDown of the pressed control, then the old control's LostFocus and ExitFocus, then
// the new one's EnterFocus and GotFocus.
TEST_F(PressFocus, MouseDownRunsBeforeTheFocusMoves) {
    for (int button : {1, 2, 4}) {
        auto a = Place("a");
        auto b = Place("b", 3000, 0);
        SetFocus(a->Window());
        HandlerLog().clear();
        kernel::clock::Advance(1000);
        MoveTo(b->Window(), 5, 5);
        Press(button);
        std::string down = "b:MouseDown" + std::to_string(button);
        EXPECT_EQ(HandlerLog(),
                  (Strings{down, "a:LostFocus", "a:ExitFocus", "b:EnterFocus", "b:GotFocus"}))
            << button;
        Release(button);
        // A press on the control that holds the focus moves nothing.
        HandlerLog().clear();
        kernel::clock::Advance(1000);
        Press(button);
        EXPECT_EQ(HandlerLog(), (Strings{down})) << button;
        Release(button);
        a->Destroy();
        b->Destroy();
    }
}

std::vector<int16_t> TabIndices(const std::vector<runtime::ExtenderRef>& controls) {
    std::vector<int16_t> out;
    for (const auto& c : controls) out.push_back(c->TabIndex());
    return out;
}

TEST_F(TabOrder, PlacedControlsAreNumberedInCreationOrderAndASetRenumbers) {
    std::vector<runtime::ExtenderRef> c = {Place("a"), Place("b"), Place("c")};
    EXPECT_EQ(TabIndices(c), (std::vector<int16_t>{0, 1, 2}));
    runtime::PutProperty(c[2], "TabIndex", base::Variant(int16_t{0}));
    EXPECT_EQ(TabIndices(c), (std::vector<int16_t>{1, 2, 0}));
    runtime::PutProperty(c[2], "TabIndex", base::Variant(int16_t{1}));
    EXPECT_EQ(TabIndices(c), (std::vector<int16_t>{0, 2, 1}));
    // Past the end: the last place.
    runtime::PutProperty(c[0], "TabIndex", base::Variant(int16_t{40}));
    EXPECT_EQ(TabIndices(c), (std::vector<int16_t>{2, 1, 0}));
    EXPECT_THROW(runtime::PutProperty(c[0], "TabIndex", base::Variant(int16_t{-1})), base::Error);
    EXPECT_EQ(TabIndices(c), (std::vector<int16_t>{2, 1, 0}));
    // A control that goes leaves no duplicate behind for the next one placed.
    c[1]->Destroy();
    auto d = Place("d");
    EXPECT_EQ(d->TabIndex(), 3);
    // One after the highest left: the place of one that went is taken again.
    d->Destroy();
    EXPECT_EQ(Place("e")->TabIndex(), 3);
}

TEST_F(TabOrder, AStoredIndexIsTakenAsItIs) {
    runtime::Placement p;
    p.name = "stored";
    p.tabIndex = 5;
    auto stored = form->AddControl("Vellacord.ProbeControl", p, nullptr);
    EXPECT_EQ(stored->TabIndex(), 5);
    auto next = Place("next");
    EXPECT_EQ(next->TabIndex(), 6);
    // A set renumbers them 0..n-1, and the next one follows those.
    runtime::PutProperty(next, "TabIndex", base::Variant(int16_t{0}));
    EXPECT_EQ(stored->TabIndex(), 1);
    EXPECT_EQ(Place("third")->TabIndex(), 2);
}

}  // namespace
}  // namespace runtime_test
