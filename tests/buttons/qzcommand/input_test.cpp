// QzCommand's states: entering and leaving, press and release, Click, the border of each state,
// focus, and the image's events.
#include <gtest/gtest.h>

#include "host/platform/kernel/clock.h"
#include "host/runtime/dispatch.h"
#include "tests/support/qzcommand_host.h"

namespace qzcommand_test {
namespace {

using Strings = std::vector<std::string>;

class Input : public QzHost {
  protected:
    void SetUp() override {
        QzHost::SetUp();
        button = PlaceButton();  // 82 x 34 pixels at (10, 10)
        hwnd = extender->Window();
    }
    void Move(int x, int y) { MoveTo(hwnd, x, y); }
    // A point of the form well away from the button.
    void MoveAway() { MoveTo(form->SurfaceWindow(), 300, 200); }

    std::shared_ptr<CountingQzCommand> button;
    HWND hwnd = 0;
};

TEST_F(Input, EnteringRaisesMouseEnterThenMouseMoveAndTakesTheCapture) {
    Move(50, 20);
    EXPECT_EQ(Only({"MouseEnter", "MouseMove", "MouseExit"}),
              (Strings{"MouseEnter", "MouseMove(0,0,50,20)"}));
    EXPECT_EQ(GetCapture(), hwnd);
    EXPECT_TRUE(button->HoverActive());
    EXPECT_EQ(Pixel(*button, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(Pixel(*button, 81, 0), SysPixel(COLOR_BTNSHADOW));
}

TEST_F(Input, LeavingRaisesMouseExitOnceReleasesTheCaptureAndRests) {
    Move(50, 20);
    MoveAway();
    EXPECT_EQ(Only({"MouseEnter", "MouseExit"}), (Strings{"MouseEnter", "MouseExit"}));
    EXPECT_EQ(GetCapture(), 0u);
    EXPECT_FALSE(button->HoverActive());
    EXPECT_EQ(Pixel(*button, 0, 0), SysPixel(COLOR_BTNFACE));
    EXPECT_EQ(Pixel(*button, 81, 33), SysPixel(COLOR_BTNFACE));
    // Moves outside that still reach the window do not leave again.
    SendMessageA(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(-5, -5));
    SendMessageA(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(200, 5));
    EXPECT_EQ(Only({"MouseExit"}), (Strings{"MouseExit"}));
}

// The pointer is inside up to the last column; at X = ScaleWidth it is over the form.
TEST_F(Input, TheHoverEndsOnePixelPastTheLastColumn) {
    struct Case {
        int x, y;
        bool inside;
    };
    const std::vector<Case> cases = {
        {0, 5, true}, {81, 5, true}, {82, 5, false}, {-1, 5, false}, {81, 0, true}, {40, -1, false},
    };
    for (const Case& c : cases) {
        MoveAway();
        Move(40, 20);
        ASSERT_TRUE(button->HoverActive());
        Move(c.x, c.y);
        EXPECT_EQ(button->HoverActive(), c.inside) << c.x << "," << c.y;
    }
}

TEST_F(Input, ALeftPressRaisesMouseDownBeforeThePressedFaceIsDrawn) {
    Move(50, 20);
    uint32_t cornerAtMouseDown = 0;
    onEvent = [&](runtime::Extender&, const std::string& event, runtime::CallArgs) {
        if (event == "MouseDown") cornerAtMouseDown = Pixel(*button, 0, 0);
    };
    Press();
    // MouseDown comes before the focus moves: the hovered face is still up.
    EXPECT_EQ(cornerAtMouseDown, 0xFFFFFFu);
    EXPECT_EQ(Pixel(*button, 0, 0), SysPixel(COLOR_BTNSHADOW));
    EXPECT_EQ(Only({"MouseDown"}), (Strings{"MouseDown(1,0,50,20)"}));
}

TEST_F(Input, TheBorderOfThePressedAndTheReleasedButton) {
    Move(50, 20);
    Press();
    EXPECT_EQ(Pixel(*button, 0, 0), SysPixel(COLOR_BTNSHADOW));
    for (int y = 0; y < 34; ++y) EXPECT_EQ(Pixel(*button, 81, y), 0xFFFFFFu) << y;
    for (int x = 0; x < 82; ++x) EXPECT_EQ(Pixel(*button, x, 33), 0xFFFFFFu) << x;
    Release();
    EXPECT_EQ(Pixel(*button, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(Pixel(*button, 81, 0), SysPixel(COLOR_BTNSHADOW));
    EXPECT_EQ(Pixel(*button, 0, 33), SysPixel(COLOR_BTNSHADOW));
    EXPECT_EQ(GetCapture(), hwnd);  // the hover goes on after the release
}

TEST_F(Input, ALeftReleaseInsideRaisesClickThenMouseUp) {
    Move(50, 20);
    Press();
    Release();
    EXPECT_EQ(Only({"MouseDown", "Click", "MouseUp"}),
              (Strings{"MouseDown(1,0,50,20)", "Click", "MouseUp(1,0,50,20)"}));
}

TEST_F(Input, PressLeaveComeBackAndReleaseInsideDoesNotClick) {
    Move(50, 20);
    Press();
    MoveAway();
    Move(50, 20);
    Release();
    EXPECT_EQ(Only({"MouseEnter", "MouseExit", "Click", "MouseUp"}),
              (Strings{"MouseEnter", "MouseExit", "MouseEnter", "MouseUp(1,0,50,20)"}));
}

TEST_F(Input, OnlyTheLeftButtonClicks) {
    for (int b : {2, 4}) {
        log.clear();
        kernel::clock::Advance(1000);
        Move(50, 20);
        Press(b);
        Release(b);
        std::string args = "(" + std::to_string(b) + ",0,50,20)";
        EXPECT_EQ(Only({"MouseDown", "Click", "MouseUp"}),
                  (Strings{"MouseDown" + args, "MouseUp" + args}));
    }
}

TEST_F(Input, WithDontReleaseCaptureLeavingKeepsTheHoverAndAReleaseOutsideClicks) {
    runtime::PutProperty(extender, "DontReleaseCapture", base::Variant::FromBool(true));
    Move(50, 20);
    Press();
    MoveAway();
    EXPECT_EQ(GetCapture(), hwnd);
    EXPECT_TRUE(button->HoverActive());
    Release();
    EXPECT_EQ(Only({"MouseExit", "Click"}), (Strings{"Click"}));
}

TEST_F(Input, ADoubleClickRaisesDblClick) {
    Move(50, 20);
    Press();
    Release();
    kernel::clock::Advance(100);
    Press();
    Release();
    EXPECT_EQ(Only({"Click", "DblClick"}), (Strings{"Click", "DblClick"}));
}

// The focus comes after MouseDown and, coming with a press, draws nothing: a right or middle
// press, which draws no inset border either, leaves the hovered button raised.
TEST_F(Input, ARightOrMiddlePressWithoutTheFocusKeepsTheRaisedBorder) {
    runtime::PutProperty(extender, "BackColor", base::Variant(int32_t{0xFF00}));
    for (int b : {2, 4}) {
        SetFocus(form->SurfaceWindow());
        kernel::clock::Advance(1000);
        MoveAway();
        Move(40, 10);
        ASSERT_EQ(Pixel(*button, 0, 0), 0xFFFFFFu);
        Press(b);
        EXPECT_EQ(GetFocus(), hwnd);
        EXPECT_EQ(Pixel(*button, 0, 0), 0xFFFFFFu) << b;
        EXPECT_EQ(Pixel(*button, 81, 0), SysPixel(COLOR_BTNSHADOW)) << b;
        Release(b);
    }
}

TEST_F(Input, KeyboardFocusDrawsTheRestingBorder) {
    Move(50, 20);
    ASSERT_EQ(Pixel(*button, 0, 0), 0xFFFFFFu);
    SetFocus(hwnd);
    EXPECT_EQ(Pixel(*button, 0, 0), SysPixel(COLOR_BTNFACE));
    SetFocus(form->SurfaceWindow());
    EXPECT_EQ(Pixel(*button, 0, 0), SysPixel(COLOR_BTNFACE));
}

TEST_F(Input, NoKeyClicksTheButton) {
    SetFocus(hwnd);
    for (UINT vk : {UINT{VK_SPACE}, UINT{VK_RETURN}}) {
        user::input::Key(vk, true);
        user::input::Key(vk, false);
    }
    EXPECT_TRUE(Only({"Click"}).empty());
}

// The image reports twips from its own corner; the control divides them by 15.
TEST_F(Input, TheImagePassesItsMovesOnInItsOwnPixels) {
    ASSERT_FLOAT_EQ(button->imgPicture()->Left(), 1);  // Left_Middle, no picture: (1, 17)
    ASSERT_FLOAT_EQ(button->imgPicture()->Top(), 17);
    Move(5, 20);
    EXPECT_EQ(Only({"MouseMove"}), (Strings{"MouseMove(0,0,4,3)"}));
}

TEST_F(Input, TheImageFactorStaysFifteenOnAnotherScreen) {
    extender->Destroy();
    runtime::SetTwipsPerPixel(12, 12);
    button = PlaceButton("b");
    hwnd = extender->Window();
    float top = button->imgPicture()->Top();
    Move(5, static_cast<int>(top) + 3);
    // 4 x 3 pixels into the image are 48 x 36 twips here, divided by 15.
    EXPECT_EQ(Only({"MouseMove"}), (Strings{"MouseMove(0,0,3.2,2.4)"}));
}

TEST_F(Input, TheImagePassesItsPressAndDoubleClickOn) {
    Move(5, 20);
    Press();
    Release();
    kernel::clock::Advance(100);
    Press();
    Release();
    // The pressed face moves the image one pixel down and right, so the release lands nearer
    // its corner; the double click's second press draws no pressed face.
    EXPECT_EQ(Only({"MouseDown", "Click", "DblClick", "MouseUp"}),
              (Strings{"MouseDown(1,0,4,3)", "Click", "MouseUp(1,0,3,2)", "DblClick",
                       "MouseUp(1,0,4,3)"}));
}

}  // namespace
}  // namespace qzcommand_test
