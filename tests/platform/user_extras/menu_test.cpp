// Menus: the item store, prepared answers and the interactive popup.
#include "host/platform/user/menu.h"

#include "host/platform/gdi/surface.h"
#include "host/platform/user/draw/draw.h"
#include "host/platform/user/input.h"
#include "tests/platform/user_extras/fixture.h"

namespace {

using extras_test::Centre;
using extras_test::ExtrasTest;

// Exercises popup menus from the item store up to the modal loop inside TrackPopupMenu. The tests
// share a four-item menu of open, separator, save and greyed quit, and call Track, which returns
// only after a choice, a cancel or a stall. Input is therefore queued first, either as a prepared
// answer or as steps given to Then, which run one per idle turn while the popup is up. The command
// ids lie well above the item positions, so a lookup by the wrong key cannot pass by chance.
constexpr UINT kOpen = 10, kSave = 11, kQuit = 12, kNested = 20;

class MenuTest : public ExtrasTest {
  protected:
    void SetUp() override {
        ExtrasTest::SetUp();
        // Created after the base SetUp, whose reset of the window state has to come first.
        owner = extras_test::MakeWindow(100, 100, 300, 200);
        menu = CreatePopupMenu();
        AppendMenuA(menu, MF_STRING, kOpen, "&Open\tCtrl+O");
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(menu, MF_STRING, kSave, "&Save");
        AppendMenuA(menu, MF_STRING | MF_GRAYED, kQuit, "&Quit");
    }
    void TearDown() override {
        // A test may have destroyed the menu already; the second call then just returns false.
        DestroyMenu(menu);
        ExtrasTest::TearDown();
    }
    // With TPM_RETURNCMD the result is the chosen command id, or 0 when nothing was chosen.
    // Without it the result only tells success.
    int Track(UINT flags = TPM_RETURNCMD, int x = 150, int y = 150) {
        return TrackPopupMenu(menu, flags, x, y, 0, owner, nullptr);
    }

    HWND owner = 0;
    HMENU menu = 0;
};

TEST_F(MenuTest, ItemsKeepTheirStateByCommandAndByPosition) {
    EXPECT_TRUE(IsMenu(menu));
    EXPECT_EQ(GetMenuItemCount(menu), 4);
    EXPECT_EQ(GetMenuState(menu, kQuit, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_EQ(GetMenuState(menu, 1, MF_BYPOSITION), MF_SEPARATOR);
    EXPECT_EQ(GetMenuState(menu, 99, MF_BYCOMMAND), kMenuFailed);

    // Both calls return the state before the change: quit was greyed in SetUp and save had no
    // check mark. Position 2 is save, which the next line confirms by command id.
    EXPECT_EQ(EnableMenuItem(menu, kQuit, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(CheckMenuItem(menu, 2, MF_BYPOSITION | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(GetMenuState(menu, kSave, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(EnableMenuItem(menu, 77, MF_BYCOMMAND), kMenuFailed);

    EXPECT_TRUE(InsertMenuA(menu, 0, MF_BYPOSITION | MF_STRING, 5, "First"));
    // "First" has pushed save from position 2 to 3, so inserting before save puts id 6 at position
    // 3.
    EXPECT_TRUE(InsertMenuA(menu, kSave, MF_BYCOMMAND | MF_STRING, 6, "Before save"));
    EXPECT_EQ(GetMenuItemID(menu, 0), 5u);
    EXPECT_EQ(GetMenuItemID(menu, 3), 6u);
    EXPECT_TRUE(ModifyMenuA(menu, 5, MF_BYCOMMAND | MF_STRING, 7, "Renamed"));
    char text[32];
    GetMenuStringA(menu, 7, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "Renamed");

    HMENU sub = CreatePopupMenu();
    AppendMenuA(sub, MF_STRING, kNested, "Nested");
    AppendMenuA(sub, MF_STRING, kNested + 1, "Nested 2");
    EXPECT_TRUE(AppendMenuA(menu, MF_POPUP, sub, "More"));
    int last = GetMenuItemCount(menu) - 1;
    EXPECT_EQ(GetSubMenu(menu, last), sub);
    // For an item that opens a sub-menu the high byte holds the number of its items, here 2, and
    // the low byte the flags.
    EXPECT_EQ(GetMenuState(menu, last, MF_BYPOSITION), (2u << 8) | MF_POPUP);
    // MF_STRING is zero, so this means found with no special state, as opposed to kMenuFailed.
    EXPECT_EQ(GetMenuState(menu, kNested, MF_BYCOMMAND), MF_STRING) << "found in the sub-menu";

    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(IsMenu(menu));
    EXPECT_FALSE(IsMenu(sub)) << "sub-menus go with their menu";
    EXPECT_EQ(GetMenuItemCount(menu), -1);
    EXPECT_FALSE(DestroyMenu(menu));
}

TEST_F(MenuTest, PreparedAnswersPickEnabledCommands) {
    struct Case {
        int answer;
        int expected;
    } cases[] = {{kSave, kSave}, {kOpen, kOpen}, {0, 0}, {kQuit, 0}, {999, 0}};
    // Greyed quit and the unknown id 999 both come back as 0, like a cancel. They still count as
    // answered, so nothing is reported after the loop.
    for (const Case& c : cases) {
        user::answers::PushMenuAnswer(c.answer);
        EXPECT_EQ(Track(), c.expected) << "answer " << c.answer;
        EXPECT_TRUE(user::menu::PopupWindows().empty());
    }
    EXPECT_TRUE(unanswered.empty());
}

TEST_F(MenuTest, WithoutReturnCmdTheChoiceIsPostedToTheOwner) {
    // Static because the window procedure is a lambda without captures and can reach no local
    // variable; cleared so a repeated run starts empty.
    static std::vector<WPARAM> commands;
    commands.clear();
    WNDCLASSA wc;
    wc.lpfnWndProc = user::RegisterWindowProc(
        "menu-test.owner", [](HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) -> LRESULT {
            if (msg == WM_COMMAND) commands.push_back(wparam);
            return DefWindowProcA(hwnd, msg, wparam, lparam);
        });
    wc.lpszClassName = "MenuTestOwner";
    RegisterClassA(&wc);
    // Replaces the fixture's owner, so Track names the window whose procedure records WM_COMMAND.
    owner =
        CreateWindowExA(0, "MenuTestOwner", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, 0, 0, 0, 0);
    user::answers::PushMenuAnswer(kSave);
    EXPECT_EQ(Track(TPM_LEFTALIGN), TRUE);
    EXPECT_TRUE(commands.empty()) << "posted, not sent";
    user::PumpPending();
    EXPECT_EQ(commands, std::vector<WPARAM>{kSave});
}

TEST_F(MenuTest, AScriptWithoutAnAnswerCancels) {
    // Overrides the fixture's setting of a person at the screen, so the missing answer cancels the
    // menu and is reported.
    user::answers::SetScripted(true);
    EXPECT_EQ(Track(), 0);
    EXPECT_EQ(unanswered, std::vector<std::string>{"menu:"});
}

TEST_F(MenuTest, APersonPicksWithTheMouse) {
    std::vector<RECT> items;
    HWND popup = 0;
    uint32_t plain = 0, hot = 0;
    // Captures by reference are fine here because Track runs the step before this scope ends. The
    // values are checked afterwards, when the popup is gone.
    Then([&] {
        popup = user::menu::PopupWindows().at(0);
        items = user::menu::ItemRects(0);
        POINT save = Centre(items.at(2));
        user::input::MouseMove(save.x, save.y);
        RECT window;
        GetWindowRect(popup, &window);
        // The image is addressed from the window's own corner, while item rectangles and the mouse
        // use screen coordinates, hence the subtractions below. Item 2 is save, since the
        // separator takes index 1.
        auto image = user::WindowImage(popup);
        // Right of the label, away from any glyph.
        hot = image->Pixel(items[2].right - 4 - window.left, save.y - window.top);
        POINT open = Centre(items[0]);
        plain = image->Pixel(items[0].right - 4 - window.left, open.y - window.top);
    });
    Then([] { user::input::MouseButton(user::input::kLeftButton, true); });
    Then([] { user::input::MouseButton(user::input::kLeftButton, false); });

    EXPECT_EQ(Track(), static_cast<int>(kSave));
    EXPECT_EQ(items.size(), 4u);
    EXPECT_EQ(hot, 0x0A246Au) << "the highlighted item";
    EXPECT_EQ(plain, 0xD4D0C8u) << "the menu colour";
    EXPECT_FALSE(IsWindow(popup));
    EXPECT_TRUE(unanswered.empty());
}

TEST_F(MenuTest, APersonPicksWithTheKeys) {
    struct Case {
        std::vector<UINT> keys;
        int expected;
    } cases[] = {
        {{VK_DOWN, VK_DOWN, VK_RETURN}, kSave},  // the separator is skipped
        {{VK_DOWN, VK_RETURN}, kOpen},
        {{VK_UP, VK_RETURN}, 0},  // the greyed item cannot be chosen ...
        {{VK_ESCAPE}, 0},         // ... and Esc cancels
    };
    for (const Case& c : cases) {
        for (UINT key : c.keys) {
            // The key is captured by value, because the step runs inside Track, after this loop
            // variable is gone.
            Then([key] {
                user::input::Key(key, true);
                user::input::Key(key, false);
            });
        }
        // Enter on the greyed item leaves the menu open, so an Esc is added to close it. The case
        // that already ends in Esc needs none.
        if (c.keys.back() != VK_ESCAPE && c.expected == 0) {
            Then([] {
                user::input::Key(VK_ESCAPE, true);
                user::input::Key(VK_ESCAPE, false);
            });
        }
        EXPECT_EQ(Track(), c.expected);
        // Drops steps left over when Track returned early, which would otherwise play into the
        // next case.
        steps.clear();
    }
}

TEST_F(MenuTest, AlignmentFlagsPlaceThePopupAroundThePoint) {
    struct Case {
        UINT flags;
        bool right, bottom;
    } cases[] = {{TPM_LEFTALIGN | TPM_TOPALIGN, false, false},
                 {TPM_RIGHTALIGN | TPM_BOTTOMALIGN, true, true}};
    for (const Case& c : cases) {
        RECT window{};
        // The only step measures the popup; the loop then stalls and cancels, so the result of
        // Track is ignored. A right or bottom aligned popup ends at the point (400, 300) instead
        // of starting there.
        Then([&] { GetWindowRect(user::menu::PopupWindows().at(0), &window); });
        Track(TPM_RETURNCMD | c.flags, 400, 300);
        EXPECT_EQ(c.right ? window.right : window.left, 400);
        EXPECT_EQ(c.bottom ? window.bottom : window.top, 300);
    }
}

TEST_F(MenuTest, APressOutsideCancelsAndTheRightButtonChoosesOnlyWhenAsked) {
    Then([] { user::input::MouseMove(5, 5); });
    Then([] { user::input::MouseButton(user::input::kLeftButton, true); });
    EXPECT_EQ(Track(), 0);
    // The press already ended the loop, so the release is sent by hand to keep the button from
    // staying down for the cases below.
    user::input::MouseButton(user::input::kLeftButton, false);

    // The same right click on open is played twice. Under TPM_LEFTBUTTON it chooses nothing and
    // the loop stalls to 0; under TPM_RIGHTBUTTON it returns kOpen.
    for (UINT flags : {TPM_LEFTBUTTON, TPM_RIGHTBUTTON}) {
        Then([] {
            POINT open = Centre(user::menu::ItemRects(0).at(0));
            user::input::MouseMove(open.x, open.y);
        });
        Then([] { user::input::MouseButton(user::input::kRightButton, true); });
        Then([] { user::input::MouseButton(user::input::kRightButton, false); });
        int result = Track(TPM_RETURNCMD | flags);
        EXPECT_EQ(result, flags == TPM_RIGHTBUTTON ? static_cast<int>(kOpen) : 0);
        steps.clear();
    }
}

TEST_F(MenuTest, SubMenusOpenBesideTheirItem) {
    // Once appended, the sub-menu goes with its parent, so TearDown needs no separate call for it.
    HMENU sub = CreatePopupMenu();
    AppendMenuA(sub, MF_STRING, kNested, "Nested");
    AppendMenuA(menu, MF_POPUP, sub, "More");
    Then([] {
        POINT more = Centre(user::menu::ItemRects(0).at(4));
        user::input::MouseMove(more.x, more.y);
    });
    // A step of its own, so the loop gets a turn to open the sub-menu after the mouse reaches item
    // 4. A failed assertion leaves just this lambda, and the loop then stalls instead of hanging.
    Then([] {
        ASSERT_EQ(user::menu::PopupWindows().size(), 2u);
        POINT nested = Centre(user::menu::ItemRects(1).at(0));
        user::input::MouseMove(nested.x, nested.y);
        user::input::MouseButton(user::input::kLeftButton, true);
        user::input::MouseButton(user::input::kLeftButton, false);
    });
    EXPECT_EQ(Track(), static_cast<int>(kNested));
    user::answers::PushMenuAnswer(kNested);
    EXPECT_EQ(Track(), static_cast<int>(kNested)) << "answers reach sub-menu commands";
}

TEST_F(MenuTest, AStalledLoopCancels) {
    // With no steps queued RunStep returns false at once, which ends the loop as a cancel and
    // reports it.
    EXPECT_EQ(Track(), 0);
    EXPECT_EQ(unanswered, std::vector<std::string>{"menu:"});
    EXPECT_TRUE(user::menu::PopupWindows().empty());
}

}  // namespace
