// The keypad: its computations, its keys and their drawing, the mouse under its capture.
#include "host/platform/gdi/gdi.h"
#include "tests/pickers/calculator/calculator_fixture.h"

namespace calculator_test {
namespace {

class Keypad : public CalculatorHost {
  protected:
    // Every text the box was given while the keypad was open.
    Strings Displays(tzDDCalculator& c, const std::string& keys) {
        Strings shown;
        bool open = false;
        onEvent = [&](runtime::Extender&, const std::string& event, runtime::CallArgs) {
            if (event == "BeforeCalculatorOpen") open = true;
            if (event == "AfterCalculatorClose") open = false;
            if (event == "Change" && open) shown.push_back(Text(c));
        };
        DropAndType(c, keys);
        onEvent = nullptr;
        return shown;
    }
};

struct Sum {
    const char* start;  // the box's text when the keypad opens
    const char* keys;
    const char* result;
};

TEST_F(Keypad, Computes) {
    const Sum cases[] = {
        {"0", "12+3=", "15"},     {"0", "5+-3=", "2"},       {"0", "5++", "10"},
        {"0", "5+++", "20"},      {"0", "200+10%", "200.1"}, {"0", "200*10%", "20"},
        {"0", "200/10%", "2000"}, {"0", "50%", "0"},         {"0", "C9<<7", "7"},
        {"0", "..5", "0.5"},      {"12", "3", "123"},        {"12", "+3=", "15"},
        {"0", "1<", "0"},         {"0", "1<5", "5"},         {"0", "5*0=", "0"},
        {"0", "0", "0"},          {"0", "5*07=", "35"},      {"12.", "=", "12"},
        {"1.5E+3", "5", "15005"},  // a number that is not plain continues as its plain text
        {"-4", "*2=", "-8"},
    };
    for (const Sum& s : cases) {
        SCOPED_TRACE(std::string(s.start) + " " + s.keys);
        auto c = Loaded("calc");
        Focused(*c, s.start);
        DropAndType(*c, s.keys);
        EXPECT_EQ(Text(*c), s.result);
        EXPECT_FALSE(c->Dropped());
        form->Unload();
        form = runtime::HostForm::Create("Form1", 400, 300);
    }
}

TEST_F(Keypad, EveryKeyWritesTheDisplayAndEqualsCloses) {
    auto c = Loaded("calc");
    EXPECT_EQ(Displays(*c, "12+3="), (Strings{"1", "12", "12", "3", "15"}));
    EXPECT_EQ(c->Value(), 15);
    EXPECT_EQ(c->txtEdit().SelStart(), 2);  // the caret at the end
}

TEST_F(Keypad, DivisionByZeroAndOverflowShowZeroAndStartAgain) {
    auto c = Loaded("calc");
    EXPECT_EQ(Displays(*c, "5/0="), (Strings{"5", "5", "0", "0"}));
    EXPECT_EQ(c->Value(), 0);
    EXPECT_TRUE(errors.empty());
    // The registers start again with the operator just pressed pending.
    Focused(*c, "0");
    EXPECT_EQ(Displays(*c, "5/0+2="), (Strings{"5", "5", "0", "0", "2", "2"}));
    Focused(*c, "1e308");
    DropAndType(*c, "*10=");
    EXPECT_EQ(Text(*c), "0");
    Focused(*c, "0");
    DropAndType(*c, "100/0%");
    EXPECT_EQ(Text(*c), "0");  // a percent that divides by zero
    EXPECT_TRUE(errors.empty());
}

TEST_F(Keypad, KeysWithCtrlOrAltPressNothingAndShiftKeysPressTheirSymbols) {
    auto c = Loaded("calc");
    WhileDropped(*c, [&] {
        user::input::Key(VK_CONTROL, true);
        KeypadKey('7');
        user::input::Key(VK_CONTROL, false);
        user::input::Key(VK_MENU, true);
        KeypadKey('5');
        user::input::Key(VK_MENU, false);
        KeypadKey('6');
        user::input::Key(VK_SHIFT, true);
        KeypadKey('8');  // Shift+8 is "*"
        user::input::Key(VK_SHIFT, false);
        KeypadKey('2');
        user::input::Key(VK_SHIFT, true);
        user::input::Key(187, true);  // Shift+= is "+"
        user::input::Key(187, false);
        user::input::Key(VK_SHIFT, false);
        KeypadKey('1');
        user::input::Key(187, true);  // = alone is "="
        user::input::Key(187, false);
    });
    EXPECT_EQ(Text(*c), "13");
}

class KeypadOnScreen : public CalculatorHost {
  protected:
    // The open keypad's window, and its client pixel (x, y) on the screen.
    static HWND KeypadWindow() { return GetCapture(); }
    static uint32_t ScreenAt(HWND hwnd, int x, int y) {
        POINT p{x, y};
        ClientToScreen(hwnd, &p);
        return user::ComposeScreen()->Pixel(p.x, p.y) & 0xFFFFFF;
    }
};

TEST_F(KeypadOnScreen, KeysSitInTheirRectanglesAndAPressedKeyIsSunken) {
    auto c = Loaded("calc");  // (100, 200)-(200, 219) px on the screen
    RECT frame{};
    float left = 0, twipsTop = 0;
    uint32_t top = 0, right = 0, pressedTop = 0, pressedRight = 0, equalsTop = 0, equalsRight = 0;
    WhileDropped(*c, [&] {
        HWND pad = KeypadWindow();
        ASSERT_NE(pad, HWND{0});
        GetWindowRect(pad, &frame);
        left = runtime::intrinsics::Form::ActiveForm()->Left();
        twipsTop = runtime::intrinsics::Form::ActiveForm()->Top();
        // Key 7 is (4, 4, 21, 21), "=" (44, 84, 81, 101); a raised key's top is the highlight,
        // its right the shadow.
        top = ScreenAt(pad, 10, 4);
        right = ScreenAt(pad, 20, 10);
        equalsTop = ScreenAt(pad, 60, 84);
        equalsRight = ScreenAt(pad, 80, 90);
        user::input::Key('7', true);
        pressedTop = ScreenAt(pad, 10, 4);
        pressedRight = ScreenAt(pad, 20, 10);
    });
    EXPECT_FLOAT_EQ(left, 1725);
    EXPECT_FLOAT_EQ(twipsTop, 3285);
    EXPECT_EQ(frame.right - frame.left, 85);
    EXPECT_EQ(frame.bottom - frame.top, 105);
    EXPECT_EQ(top, 0xFFFFFFu);
    EXPECT_EQ(right, 0x808080u);
    EXPECT_EQ(equalsTop, 0xFFFFFFu);
    EXPECT_EQ(equalsRight, 0x808080u);
    EXPECT_EQ(pressedTop, 0x808080u);
    EXPECT_EQ(pressedRight, 0xFFFFFFu);
}

TEST_F(KeypadOnScreen, NearTheScreensBottomTheKeypadOpensAbove) {
    auto c = Loaded("calc", 1500, 10500);  // (100, 700)-(200, 719) px
    float left = 0, top = 0;
    WhileDropped(*c, [&] {
        left = runtime::intrinsics::Form::ActiveForm()->Left();
        top = runtime::intrinsics::Form::ActiveForm()->Top();
    });
    EXPECT_FLOAT_EQ(top, 8925);
    EXPECT_FLOAT_EQ(left, 1725);
}

TEST_F(KeypadOnScreen, MouseUnderTheCapture) {
    auto c = Loaded("calc");
    Strings shown;
    bool closedByOutside = false;
    bool open = false;
    onEvent = [&](runtime::Extender&, const std::string& event, runtime::CallArgs) {
        if (event == "BeforeCalculatorOpen") open = true;
        if (event == "Change" && open) shown.push_back(Text(*c));
    };
    int turns = 0;
    user::SetIdleHook([&] {
        HWND pad = GetCapture();
        ++turns;
        if (turns == 1) {
            MoveTo(pad, 10, 30);  // "4"
            Press();
            MoveTo(pad, 30, 30);  // dragged to "5": nothing
            Release();
            kernel::clock::Advance(600);
            MoveTo(pad, 30, 30);
            Press();
            Release();  // "5"
            kernel::clock::Advance(100);
            MoveTo(pad, 31, 31);  // "5" again at once: a double click, which the keypad loses
            Press();
            Release();
            kernel::clock::Advance(600);
            MoveTo(pad, 50, 50);
            Press(2);  // other buttons press nothing
            Release(2);
            kernel::clock::Advance(600);
            MoveTo(pad, 150, 150);  // outside: closes
            Press();
            Release();
            closedByOutside = !IsWindow(pad);
        }
        return turns < 3;
    });
    c->txtEdit().SetFocus();
    user::input::Key(VK_F4, true);
    user::SetIdleHook(nullptr);
    EXPECT_TRUE(closedByOutside);
    EXPECT_EQ(shown, (Strings{"5"}));
    EXPECT_EQ(c->Value(), 5);
}

}  // namespace
}  // namespace calculator_test
