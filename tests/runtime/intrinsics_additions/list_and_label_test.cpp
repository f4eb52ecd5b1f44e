// A List put just past the last row appends it; a Label clicks on the release of any button,
// while a CommandButton still clicks on the left one only.
#include <gtest/gtest.h>

#include "host/runtime/intrinsics/buttons.h"
#include "host/runtime/intrinsics/listbox.h"
#include "host/runtime/intrinsics/windowless.h"
#include "tests/runtime/intrinsics/fixture.h"
#include "tests/support/errors.h"

namespace intrinsics_test {
namespace {

using runtime::intrinsics::CommandButton;
using runtime::intrinsics::Label;
using runtime::intrinsics::ListBox;
using Names = std::vector<std::string>;

class ListAndLabel : public IntrinsicHost {};

TEST_F(ListAndLabel, AListPutAtListCountAppendsAndBeyondItRaises381) {
    auto list = Add<ListBox>("List1", 0, 0);
    list->SetList(0, "first");  // an empty list takes its first row this way
    list->SetList(1, "second");
    list->SetList(0, "First");
    EXPECT_EQ(list->ListCount(), 2);
    EXPECT_EQ(list->List(0), "First");
    EXPECT_EQ(list->List(1), "second");
    for (int16_t index : {int16_t{3}, int16_t{-1}}) {
        EXPECT_EQ(test_support::ErrorNumberOf([&] { list->SetList(index, "x"); }), 381) << index;
    }
    EXPECT_EQ(list->ListCount(), 2);
    // Late-bound, as a host writes it.
    runtime::PutProperty(list, "List", base::Variant(std::string("third")),
                         {base::Variant(int16_t{2})});
    EXPECT_EQ(list->List(2), "third");
}

TEST_F(ListAndLabel, ALabelClicksOnEveryButtonAndACommandButtonOnTheLeftOnly) {
    auto label = Add<Label>("Label1", 0, 0, 1500, 300);
    auto button = Add<CommandButton>("Command1", 0, 600, 1500, 450);
    button->SetFocus();
    struct Case {
        int button;
        Names label;
        Names command;
    } cases[] = {
        {1,
         {"Label1.MouseDown", "Label1.MouseUp", "Label1.Click"},
         {"Command1.MouseDown", "Command1.MouseUp", "Command1.Click"}},
        {2,
         {"Label1.MouseDown", "Label1.MouseUp", "Label1.Click"},
         {"Command1.MouseDown", "Command1.MouseUp"}},
        {4,
         {"Label1.MouseDown", "Label1.MouseUp", "Label1.Click"},
         {"Command1.MouseDown", "Command1.MouseUp"}},
    };
    for (const Case& c : cases) {
        kernel::clock::Advance(1000);  // no double clicks between the cases
        events.clear();
        MoveTo(form->ContainerWindow(), 20, 10);
        user::input::MouseButton(c.button, true);
        user::input::MouseButton(c.button, false);
        EXPECT_EQ(events, c.label) << c.button;
        events.clear();
        MoveTo(button->Window(), 20, 10);
        user::input::MouseButton(c.button, true);
        user::input::MouseButton(c.button, false);
        user::PumpPending();
        EXPECT_EQ(events, c.command) << c.button;
    }
}

}  // namespace
}  // namespace intrinsics_test
