// The clipboard, keys and typing sent to the window that has the focus, and screen pixels; the
// drop-down calculator driven through them.
#include <gmock/gmock.h>

#include "tests/apps/host/host_runner.h"

namespace host_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class HostFocusInput : public HostTest {};

TEST_F(HostFocusInput, TheClipboardIsSetAndRead) {
    Result r = Script("get clipboard\nclipboard \"a \"\"b\"\"\"\nget clipboard\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.Lines(), ElementsAre("clipboard = Empty", "clipboard = \"a \"\"b\"\"\""));
}

TEST_F(HostFocusInput, KeysAndTextGoToTheFocusWindowWhichKeepsIt) {
    Result r = Script(
        "new VB.TextBox t1 120 120 1200 300\n"
        "new VB.TextBox t2 120 600 1200 300\n"
        "focus t1\n"
        "key down - 65\n"
        "key up - 65\n"
        "key press - 98\n"
        "type - \"1+2=.\"\n"
        "get t1.Text\n"
        "get t2.Text\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(Starting(r.Lines(), "t"), ElementsAre("t1.Text = \"ab1+2=.\"", "t2.Text = \"\""));
    EXPECT_THAT(Starting(r.Lines(), "event t2."), ElementsAre());
    EXPECT_THAT(r.out, HasSubstr("event t1.KeyDown[-602](187, 1)"));  // "+" is Shift and =
}

TEST_F(HostFocusInput, PixelOfTheScreen) {
    Result r = Script("pixel screen 5 5\npixel screen 900 700\n", "-");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.Lines().size(), 2u);
    EXPECT_EQ(r.Lines()[0], "screen(5,5) = #D4D0C8");  // the empty form's button face
    EXPECT_THAT(r.Lines()[1], HasSubstr("screen(900,700) = #"));
    EXPECT_NE(r.Lines()[1], "screen(900,700) = #D4D0C8");  // beyond the form: the desktop
}

TEST_F(HostFocusInput, TheCalculatorsKeypadTakesTypedKeysAndItsMenuPastes) {
    Result r = Script(
        "run\n"
        "new tzDDCalculator c1 1500 3000 1500 285\n"
        "reload c1\n"
        "focus c1\n"
        "key down c1 115\n"
        "type - \"12+3\"\n"
        "get c1.Value\n"
        "type - \"=\"\n"
        "get c1.Value\n"
        "clipboard \"7\"\n"
        "answer menu 2\n"
        "click c1 30 8 2\n"
        "focus c1\n"
        "get c1.Value\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // Inside the modal keypad the value is still the old one.
    EXPECT_THAT(Starting(r.Lines(), "c1."),
                ElementsAre("c1.Value = 0", "c1.Value = 15", "c1.Value = 7"));
    EXPECT_THAT(r.out, HasSubstr("event c1.BeforeCalculatorOpen[2]()"));
    EXPECT_THAT(r.out, HasSubstr("event c1.AfterCalculatorClose[3]()"));
}

}  // namespace
}  // namespace host_test
