// The control: layout, the drop and its events, the keys, the text filter, copy and paste, the
// context menu through the engine, hot tracking and the disabled look.
#include "host/platform/user/answers.h"
#include "host/platform/user/menu.h"
#include "tests/pickers/calculator/calculator_fixture.h"

namespace calculator_test {
namespace {

// Queued menu answers and the clipboard live outside the fixture object, so both are reset before
// each test; otherwise a leftover answer or text from one test could decide the next.
class Control : public CalculatorHost {
  protected:
    void SetUp() override {
        CalculatorHost::SetUp();
        user::answers::Clear();
        user::clipboard::ResetForTests();
    }
    void TearDown() override {
        user::answers::Clear();
        CalculatorHost::TearDown();
    }
    // The bits of shift are 1 for Shift, 2 for Ctrl and 4 for Alt, the same mask the KeyDown event
    // reports. Modifiers go down before the key and come up after it in reverse order, so
    // Type(VK_DOWN, 4) is Alt+Down.
    static void Type(UINT vk, int16_t shift = 0) {
        if (shift & 1) user::input::Key(VK_SHIFT, true);
        if (shift & 2) user::input::Key(VK_CONTROL, true);
        if (shift & 4) user::input::Key(VK_MENU, true);
        user::input::Key(vk, true);
        user::input::Key(vk, false);
        if (shift & 4) user::input::Key(VK_MENU, false);
        if (shift & 2) user::input::Key(VK_CONTROL, false);
        if (shift & 1) user::input::Key(VK_SHIFT, false);
    }
    // Types `text` into the focused box, one key per character.
    static void TypeText(const std::string& text) {
        for (char ch : text) {
            // Digits and capital letters have virtual key codes equal to their characters, but '-'
            // and '.' do not: their character codes are those of the Insert and Delete keys. They
            // are therefore sent as numeric keypad keys.
            if (ch == '-') {
                Type(VK_SUBTRACT);
            } else if (ch == '.') {
                Type(VK_DECIMAL);
            } else {
                // The cast to unsigned char comes first because toupper is undefined for negative
                // char values.
                Type(static_cast<UINT>(std::toupper(static_cast<unsigned char>(ch))));
            }
        }
    }
    // How many pixels of the drop button's image have the RGB colour `rgb`.
    static int ButtonPixels(tzDDCalculator& c, uint32_t rgb) {
        auto image = user::WindowImage(ButtonWindow(c));
        int count = 0;
        for (int y = 0; y < image->Height(); ++y)
            for (int x = 0; x < image->Width(); ++x)
                if ((image->Pixel(x, y) & 0xFFFFFF) == rgb) ++count;
        return count;
    }
    // An entry must match in full, arguments included: "calc.Click" does not count an entry such
    // as "calc.Click(1)".
    static int Count(const Strings& log, const std::string& entry) {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }
};

// Each array holds left, top, width and height in twips.
struct Layout {
    int32_t appearance;
    float text[4];
    float button[4];
};

// The control is 1500 x 285 twips. With appearance 1 the text box ends where the button starts, 45
// + 1235 = 1280, and the button stops 30 short of the right edge. With appearance 0 the button
// reaches it, 1310 + 190 = 1500, and fills the full height.
TEST_F(Control, LayoutOfBothLooksAndTheFixedHeight) {
    const Layout cases[] = {
        {1, {45, 45, 1235, 210}, {1280, 30, 190, 225}},
        {0, {30, 30, 1265, 240}, {1310, 0, 190, 285}},
    };
    auto c = Loaded("calc");
    for (const Layout& l : cases) {
        SCOPED_TRACE(l.appearance);
        c->SetAppearanceValue(l.appearance);
        auto& t = c->txtEdit();
        auto& b = c->picButton();
        EXPECT_EQ((std::vector<float>{t.Left(), t.Top(), t.Width(), t.Height()}),
                  (std::vector<float>(l.text, l.text + 4)));
        EXPECT_EQ((std::vector<float>{b.Left(), b.Top(), b.Width(), b.Height()}),
                  (std::vector<float>(l.button, l.button + 4)));
    }
    auto& extender = *form->FindControl("calc");
    // Both requested sizes are overruled: the height of 1000 returns to 285, and the width of 200
    // is raised to 300.
    extender.Move(0, 0, 200, 1000);
    EXPECT_FLOAT_EQ(c->Height(), 285);
    EXPECT_FLOAT_EQ(c->Width(), 300);
}

TEST_F(Control, TheDropRaisesBeforeChangeAfterAndReadsTheValueBack) {
    auto c = Loaded("calc");
    auto other = Loaded("other", 4500, 3000);
    other->SetValue(7);
    events.clear();
    // Starting at -1, which no check expects, makes the test fail if the event or the code inside
    // the modal loop never runs.
    double seenInside = -1, seenAfter = -1;
    onEvent = [&](runtime::Extender&, const std::string& event, runtime::CallArgs) {
        if (event == "AfterCalculatorClose") seenAfter = c->Value();
    };
    c->txtEdit().SetFocus();
    events.clear();
    // The value moves from keypad to control in one step. After "12+3" Value is still 0; '=' makes
    // it 15, and it is already in place when AfterCalculatorClose is raised, so a host can read it
    // there.
    WhileDropped(*c, [&] {
        for (char k : std::string("12+3")) KeypadKey(k);
        seenInside = c->Value();  // a command run inside the modal loop
        KeypadKey('=');
    });
    EXPECT_EQ(seenInside, 0);
    EXPECT_EQ(seenAfter, 15);
    EXPECT_EQ(c->Value(), 15);
    EXPECT_EQ(other->Value(), 7);
    EXPECT_EQ(Text(*other), "7");
    Strings own;
    // Keeps calc's own events and drops the key events, whose number depends on the typing rather
    // than on the order tested here. Searching from position 0 with rfind is a prefix test.
    for (const auto& e : events)
        if (e.rfind("calc.", 0) == 0 && e.find("Key") == std::string::npos) own.push_back(e);
    // Loading the keypad takes the focus: the box shows its formatted number first.
    EXPECT_EQ(own, (Strings{"calc.Validate(False)", "calc.Change", "calc.BeforeCalculatorOpen",
                            "calc.Change", "calc.Change", "calc.Change", "calc.Change",
                            "calc.Change", "calc.AfterCalculatorClose"}));
}

struct DropKey {
    UINT vk;
    int16_t shift;
    bool drops;
};

// The modifiers must match too: Shift+F4, plain Down and Ctrl+Down open nothing.
TEST_F(Control, F4AndAltDownDropOtherKeysDoNot) {
    const DropKey cases[] = {{VK_F4, 0, true},    {VK_DOWN, 4, true}, {VK_F4, 1, false},
                             {VK_DOWN, 0, false}, {VK_F3, 0, false},  {VK_DOWN, 2, false}};
    auto c = Loaded("calc");
    for (const DropKey& k : cases) {
        SCOPED_TRACE(std::to_string(k.vk) + "/" + std::to_string(k.shift));
        c->txtEdit().SetFocus();
        events.clear();
        int turns = 0;
        // When a key does open the keypad, Type does not return until the modal loop ends, so the
        // hook sends Escape from inside it. The hook refers to the local turns and has to be
        // removed before the round ends.
        user::SetIdleHook([&] {
            KeypadKey('E');
            return ++turns < 3;
        });
        Type(k.vk, k.shift);
        user::SetIdleHook(nullptr);
        EXPECT_EQ(Count(events, "calc.BeforeCalculatorOpen"), k.drops ? 1 : 0);
    }
    // Alt+Down drops and goes on to the host's KeyDown.
    c->txtEdit().SetFocus();
    events.clear();
    user::SetIdleHook([&] {
        KeypadKey('E');
        return false;
    });
    Type(VK_DOWN, 4);
    user::SetIdleHook(nullptr);
    // 40 is the code of VK_DOWN and 4 the Alt bit.
    EXPECT_EQ(Count(events, "calc.KeyDown(40, 4)"), 1);
}

TEST_F(Control, TypingKeepsOnlyASignedDecimalNumber) {
    // In "1a2" the letter is dropped. In "-5-..2" the first minus and the first point stay, the
    // second of each is dropped, and -5.2 remains.
    const std::pair<const char*, double> cases[] = {{"1a2", 12}, {"-5-..2", -5.2}};
    auto c = Loaded("calc");
    auto other = Loaded("other", 4500, 3000);
    for (const auto& [typed, value] : cases) {
        SCOPED_TRACE(typed);
        c->txtEdit().SetFocus();
        TypeText(typed);  // over the whole text, which the focus selected
        // Moving the focus away also lets the next round's SetFocus select the text again; without
        // that, the second number would be added to the first.
        other->txtEdit().SetFocus();
        EXPECT_EQ(c->Value(), value);
    }
    // The host sees KeyPress first and may change the key.
    onEvent = [&](runtime::Extender& source, const std::string& event, runtime::CallArgs args) {
        // The argument is passed by reference, so writing through Deref changes the key that the
        // box goes on with. The filter would drop 'x', but the '9' put in its place is accepted.
        if (source.Name() == "calc" && event == "KeyPress")
            args[0].Deref() = base::Variant(int16_t{'9'});
    };
    c->txtEdit().SetFocus();
    TypeText("x");
    EXPECT_EQ(Text(*c), "9");
}

TEST_F(Control, CtrlCAndCtrlVCopyBetweenCalculators) {
    auto c = Loaded("calc");
    auto other = Loaded("other", 4500, 3000);
    c->SetValue(2.5);
    c->txtEdit().SetFocus();  // all selected
    Type('C', 2);
    EXPECT_EQ(user::clipboard::Text(), std::optional<std::string>("2.5"));
    other->txtEdit().SetFocus();
    Type('V', 2);
    c->txtEdit().SetFocus();
    EXPECT_EQ(other->Value(), 2.5);
    // Nothing goes into a locked box, nor a text whose number is 0.
    other->SetLockedValue(true);
    // Locked stops the paste but not a put from code: the box shows the new 1, and the paste that
    // follows leaves it there.
    other->SetValue(1);
    other->txtEdit().SetFocus();
    Type('V', 2);
    EXPECT_EQ(Text(*other), "1");
    other->SetLockedValue(false);
    user::clipboard::SetText("0");
    Type('V', 2);
    EXPECT_EQ(Text(*other), "1");
    // Pasting does not go through the typing filter. The number read from the front is 4, not 0,
    // so the whole text is accepted, letters included.
    user::clipboard::SetText("4 apples");  // a number first: goes in as it stands
    Type('V', 2);
    EXPECT_EQ(Text(*other), "4 apples");
}

// The click is at pixel (10, 8) of the control, or (150, 120) twips. Taking off the text box's
// corner gives (105, 75) with appearance 1, whose corner is (45, 45), and (120, 90) with
// appearance 0, whose corner is (30, 30).
TEST_F(Control, TheBoxsMouseEventsComeInItsOwnTwips) {
    auto c = Loaded("calc", 0, 0);
    HWND control = static_cast<HWND>(c->hWnd());
    ClickAt(control, 10, 8);
    EXPECT_EQ(Count(events, "calc.MouseDown(1, 0, 105, 75)"), 1);
    c->SetAppearanceValue(0);
    events.clear();
    // Enough time passes for the next click to stand alone. The shorter step of 100 further down
    // makes the last two clicks a double click.
    kernel::clock::Advance(1000);
    ClickAt(control, 10, 8);
    EXPECT_EQ(Count(events, "calc.MouseDown(1, 0, 120, 90)"), 1);
    EXPECT_EQ(Count(events, "calc.Click"), 1);
    events.clear();
    kernel::clock::Advance(100);
    ClickAt(control, 10, 8);  // a double click raises no DblClick
    EXPECT_EQ(Count(events, "calc.DblClick"), 0);
}

TEST_F(Control, HotTrackingAtRunTime) {
    // ButtonPixels compares colours with red in the highest byte, while the colour properties keep
    // it in the lowest. Blue is therefore 0x0000FF here but 0xFF0000 in a put.
    constexpr uint32_t kBlueRgb = 0x0000FF;
    auto c = Loaded("calc", 0, 0);
    user::PumpPending();
    EXPECT_FALSE(c->MouseOverButton());  // the first leave notice cleared it
    EXPECT_EQ(ButtonPixels(*c, kBlueRgb), 0);
    EXPECT_GT(ButtonPixels(*c, 0x000000), 0);  // the button-text colour
    MoveTo(ButtonWindow(*c), 5, 5);
    EXPECT_TRUE(c->MouseOverButton());
    EXPECT_GT(ButtonPixels(*c, kBlueRgb), 0);
    c->SetDropButtonForeColorOnMouse(0x00FF00);  // no redraw until the arrow's next drawing
    EXPECT_GT(ButtonPixels(*c, kBlueRgb), 0);
    // Blue is put back before the arrow is drawn again. If green stayed, the later checks for no
    // blue pixels would pass whatever the arrow did.
    c->SetDropButtonForeColorOnMouse(0xFF0000);
    MoveTo(form->ContainerWindow(), 300, 200);
    // The leave notice arrives as a pending message, so the arrow is checked only after the queue
    // has been emptied.
    user::PumpPending();
    EXPECT_FALSE(c->MouseOverButton());
    EXPECT_EQ(ButtonPixels(*c, kBlueRgb), 0);
    EXPECT_GT(ButtonPixels(*c, 0x000000), 0);
    // Without hot tracking the arrow keeps its colour.
    c->SetHotTracking(false);
    MoveTo(ButtonWindow(*c), 5, 5);
    EXPECT_EQ(ButtonPixels(*c, kBlueRgb), 0);
    // A calculator placed anew at run time has no leave notice: its arrow stays hot.
    auto placed = Place("placed", nullptr, true, 0, 1500);
    MoveTo(ButtonWindow(*placed), 5, 5);
    MoveTo(form->ContainerWindow(), 300, 200);
    user::PumpPending();
    EXPECT_GT(ButtonPixels(*placed, kBlueRgb), 0);
}

TEST_F(Control, APressReleasedOutsideTheButtonDropsNothing) {
    auto c = Loaded("calc", 0, 0);
    MoveTo(ButtonWindow(*c), 5, 5);
    Press();
    EXPECT_TRUE(c->ButtonPressed());
    // The button is 190 twips wide, under 13 pixels, so x = 40 is well outside it.
    MoveTo(ButtonWindow(*c), 40, 5);
    Release();
    EXPECT_FALSE(c->ButtonPressed());
    EXPECT_EQ(Count(events, "calc.BeforeCalculatorOpen"), 0);
    // Released inside, it drops.
    WhileDropped(*c, nullptr, [&] { ClickAt(ButtonWindow(*c), 5, 5); });
    // The log was not cleared, so a count of 1 covers both presses: none from the first and one
    // from the second.
    EXPECT_EQ(Count(events, "calc.BeforeCalculatorOpen"), 1);
}

TEST_F(Control, TheContextMenuCopiesAndPastesThroughTheEngine) {
    auto c = Loaded("calc", 0, 0);
    auto menu = static_cast<HMENU>(c->TxtEditContextMenu());
    ASSERT_TRUE(IsMenu(menu));
    c->txtEdit().SetFocus();
    // Focus selects the whole text. Clearing the selection leaves nothing to copy and puts the
    // caret at the start, which is why pasting 42 later gives "420".
    c->txtEdit().SetSelLength(0);
    user::clipboard::SetText("0");
    // The answer has to be queued before the click, because the menu opens and is answered during
    // it. 0 stands for closing the menu without a choice.
    user::answers::PushMenuAnswer(0);
    ClickAt(TextWindow(*c), 10, 5, 2);
    // The mask 3 joins MF_GRAYED and MF_DISABLED. Copy is off because nothing is selected, and
    // Paste because the number on the clipboard is 0.
    EXPECT_EQ(GetMenuState(menu, ddcalc::kMenuCopy, MF_BYCOMMAND) & 3u, 3u);
    EXPECT_EQ(GetMenuState(menu, ddcalc::kMenuPaste, MF_BYCOMMAND) & 3u, 3u);
    user::clipboard::SetText("42");
    user::answers::PushMenuAnswer(ddcalc::kMenuPaste);
    ClickAt(TextWindow(*c), 10, 5, 2);
    EXPECT_EQ(GetMenuState(menu, ddcalc::kMenuPaste, MF_BYCOMMAND) & 3u, 0u);
    EXPECT_EQ(Text(*c), "420");  // at the caret, before the 0
    c->SetLockedValue(true);
    // The queued answer picks Paste although the item is greyed, so the unchanged text shows that
    // locking holds even then.
    user::answers::PushMenuAnswer(ddcalc::kMenuPaste);
    ClickAt(TextWindow(*c), 10, 5, 2);
    EXPECT_EQ(GetMenuState(menu, ddcalc::kMenuPaste, MF_BYCOMMAND) & 3u, 3u);
    EXPECT_EQ(Text(*c), "420");
    // From the keyboard no menu is shown.
    user::answers::PushMenuAnswer(ddcalc::kMenuCopy);
    // An lParam of -1 is how Windows marks a context menu asked for from the keyboard.
    SendMessageA(TextWindow(*c), WM_CONTEXTMENU, TextWindow(*c), static_cast<LPARAM>(-1));
    // The answer is still in the queue, which shows that no menu opened to use it up.
    EXPECT_TRUE(user::answers::PopMenuAnswer().has_value());
}

TEST_F(Control, DisabledTheArrowIsEmbossedAndTheTextGrey) {
    auto c = Loaded("calc", 0, 0);
    c->SetEnabledValue(false);
    // The high bit marks a system colour and 0x11 is the index of grey text.
    EXPECT_EQ(c->txtEdit().ForeColor(), 0x80000011u);
    EXPECT_GT(ButtonPixels(*c, 0xFFFFFF), 0);
    EXPECT_GT(ButtonPixels(*c, 0x808080), 0);
    // A colour put while disabled is kept but not shown; it appears once the control is enabled
    // again.
    c->SetForeColorValue(0xFF);
    EXPECT_EQ(c->txtEdit().ForeColor(), 0x80000011u);
    c->SetEnabledValue(true);
    EXPECT_EQ(c->txtEdit().ForeColor(), 0xFFu);
}

TEST_F(Control, TheBoxShowsThePlainNumberWhileFocusedAndTheFormattedOneOtherwise) {
    auto c = Loaded("calc");
    auto other = Loaded("other", 4500, 3000);
    c->SetNumberFormat("0.00");
    c->SetValue(3.5);
    EXPECT_EQ(Text(*c), "3.50");
    c->txtEdit().SetFocus();
    EXPECT_EQ(Text(*c), "3.5");
    // All three characters of "3.5" are selected, so typing replaces the number.
    EXPECT_EQ(c->txtEdit().SelLength(), 3);
    c->SetValue(4.25);  // puts show the plain number while the box has the focus
    EXPECT_EQ(Text(*c), "4.25");
    c->SetNumberFormat("0.0");
    EXPECT_EQ(Text(*c), "4.25");
    // Losing the focus applies the format chosen meanwhile: 4.25 in "0.0" becomes 4.3, with the
    // half rounded up.
    other->txtEdit().SetFocus();
    EXPECT_EQ(Text(*c), "4.3");
}

TEST_F(Control, ValidatePassesTheHostsCancelBack) {
    auto c = Loaded("calc");
    auto other = Loaded("other", 4500, 3000);
    onEvent = [&](runtime::Extender& source, const std::string& event, runtime::CallArgs args) {
        if (source.Name() == "calc" && event == "Validate")
            args[0].Deref() = base::Variant::FromBool(true);
    };
    c->txtEdit().SetFocus();
    other->txtEdit().SetFocus();
    // The focus returns only once pending messages are handled; a check straight after SetFocus
    // would come too early.
    user::PumpPending();
    EXPECT_EQ(GetFocus(), TextWindow(*c));  // cancelled: the focus comes back
}

TEST_F(Control, EachKeypadUsesItsOwnControlsBoxAndCaptionColour) {
    auto c = Loaded("calc");
    auto other = Loaded("other", 4500, 3000);
    // Put as 0xFF and 0xFF00, these are red and green, which the image holds as 0xFF0000 and
    // 0x00FF00. Two different colours let the pixel counts tell whose setting the keypad used.
    c->SetCalcButtonTextColor(0xFF);
    other->SetCalcButtonTextColor(0xFF00);
    int green = 0, red = 0;
    WhileDropped(*other, [&] {
        auto image = user::WindowImage(GetCapture());  // the keypad holds the capture
        for (int y = 0; y < image->Height(); ++y) {
            for (int x = 0; x < image->Width(); ++x) {
                uint32_t rgb = image->Pixel(x, y) & 0xFFFFFF;
                green += rgb == 0x00FF00;
                red += rgb == 0xFF0000;
            }
        }
        KeypadKey('8');
        KeypadKey('=');
    });
    EXPECT_GT(green, 0);  // the captions in the opening control's colour
    // No red pixel and an untouched value in calc show that the two controls share neither colour
    // nor result.
    EXPECT_EQ(red, 0);
    EXPECT_EQ(other->Value(), 8);
    EXPECT_EQ(c->Value(), 0);
}

}  // namespace
}  // namespace calculator_test
