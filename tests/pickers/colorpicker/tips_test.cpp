// The palette's tips: their delay and duration, where they stand and how they look, the cells
// that have none, and timer ticks that no longer belong to a running tip.
#include "host/platform/user/user.h"
#include "tests/pickers/colorpicker/picker_fixture.h"

namespace colorpicker_test {
namespace {

// Drops the palette, moves the mouse over a cell, lets time pass with user::RunFor and samples the
// tip window as it goes. The samples are taken inside the WhileDropped callback, while the palette
// exists, and checked once it has returned. The flags start at the value that fails their check,
// so a callback that never ran can't pass.
class Tips : public PickerHost {
  protected:
    // Palette() is null once the palette has closed, so this and TipShown may be called only
    // inside a WhileDropped callback.
    static HWND TipWindow() { return static_cast<HWND>(Palette()->TipForm()->hWnd()); }
    static bool TipShown() { return IsWindowVisible(TipWindow()) != 0; }
    // Over recent cell 52 ("Custom Color 3") at palette pixel (45, 143).
    static void OverCell52() { MoveInPalette(45, 143); }
};

TEST_F(Tips, ATipComesAfterASecondAtTheCursorAndGoesFourSecondsLater) {
    auto p = Place();
    bool at900 = true, at1100 = false, at5200 = true;
    RECT tip{};
    POINT cursor{};
    uint32_t inside = 0, left = 0, top = 0;
    std::string text;
    WhileDropped(*p, [&] {
        OverCell52();
        GetCursorPos(&cursor);
        user::RunFor(900);
        at900 = TipShown();
        user::RunFor(200);
        at1100 = TipShown();
        GetWindowRect(TipWindow(), &tip);
        inside = At(TipWindow(), 1, 1);
        left = At(TipWindow(), 0, 5);
        top = At(TipWindow(), 5, 0);
        text = Palette()->Cell(Palette()->HotCell()).TipText;
        // 900 + 200 + 4100 = 5200 ms after the move: past the 1000 ms delay plus the 4000 ms the
        // tip stays.
        user::RunFor(4100);
        at5200 = TipShown();
    });
    EXPECT_FALSE(at900);
    EXPECT_TRUE(at1100);
    EXPECT_FALSE(at5200);
    EXPECT_EQ(text, "Custom Color 3");
    EXPECT_EQ(tip.left, cursor.x + 2);
    EXPECT_EQ(tip.top, cursor.y + 20);
    EXPECT_GT(tip.right - tip.left, 8);
    EXPECT_GT(tip.bottom - tip.top, 6);
    EXPECT_EQ(inside, 0xFFFFE1u);
    EXPECT_EQ(left, 0xFFFFFFu);
    EXPECT_EQ(top, 0xFFFFFFu);
}

TEST_F(Tips, AnotherCellHidesTheTipAndStartsTheDelayAgain) {
    auto p = Place();
    bool hiddenAtOnce = false, shownAgain = false;
    std::string text;
    WhileDropped(*p, [&] {
        OverCell52();
        user::RunFor(1100);
        MoveInPalette(62, 143);  // cell 53
        // No time runs between the move and this sample, so the move itself has to hide the tip,
        // not a timer.
        hiddenAtOnce = !TipShown();
        user::RunFor(1100);
        shownAgain = TipShown();
        text = Palette()->Cell(Palette()->HotCell()).TipText;
    });
    EXPECT_TRUE(hiddenAtOnce);
    EXPECT_TRUE(shownAgain);
    EXPECT_EQ(text, "Custom Color 4");
}

TEST_F(Tips, NoTipOverAStandardColourOrWithToolTipsOff) {
    auto p = Place();
    bool standard = true, off = true, offDelay = true;
    WhileDropped(*p, [&] {
        MoveInPalette(13, 55);  // cell 10
        user::RunFor(1100);
        standard = TipShown();
    });
    p->SetShowToolTips(false);
    WhileDropped(*p, [&] {
        OverCell52();
        // Sampled straight after the move: with tips off the delay isn't even started, so no tick
        // can follow.
        offDelay = Palette()->TipDelayRunning();
        user::RunFor(1100);
        off = TipShown();
    });
    EXPECT_FALSE(standard);
    EXPECT_FALSE(offDelay);
    EXPECT_FALSE(off);
}

TEST_F(Tips, TicksForAnotherWindowOrAStoppedTimerDoNothing) {
    auto p = Place();
    bool early = true, onTime = false, stillAt5200 = true;
    HWND paletteWindow = 0;
    WhileDropped(*p, [&] {
        paletteWindow = PaletteWindow();
        OverCell52();
        user::RunFor(500);
        // Half way through the delay, a tick that names the control's window and not the
        // palette's; acting on it would show the tip early.
        colpik::TipTimerProc(Window(*p), WM_TIMER, colpik::kTipDelayTimer, 0);
        early = TipShown();
        user::RunFor(600);
        onTime = TipShown();
        user::RunFor(1900);
        // A delay tick queued before its timer stopped: the tip is not shown anew.
        colpik::TipTimerProc(paletteWindow, WM_TIMER, colpik::kTipDelayTimer, 0);
        // 3000 + 2200 = 5200 ms after the move. Had the late tick shown the tip anew, its four
        // seconds would last until 7000 ms and it would still be up.
        user::RunFor(2200);
        stillAt5200 = TipShown();
    });
    EXPECT_FALSE(early);
    EXPECT_TRUE(onTime);
    EXPECT_FALSE(stillAt5200);
    // After the palette went away.
    colpik::TipTimerProc(paletteWindow, WM_TIMER, colpik::kTipDelayTimer, 0);
    // Both timers are tried with the handle saved while the palette was up; neither tick may need
    // a palette.
    colpik::TipTimerProc(paletteWindow, WM_TIMER, colpik::kTipHideTimer, 0);
    EXPECT_EQ(Palette(), nullptr);
}

TEST_F(Tips, PressingOrLeavingTheCellsHidesTheTip) {
    auto p = Place();
    bool afterPress = true, afterLeave = true, delayAfterLeave = true;
    WhileDropped(*p, [&] {
        OverCell52();
        user::RunFor(1100);
        Press();
        // Sampled before the release, so it is the press that hides the tip.
        afterPress = TipShown();
        Release();
    });
    p->SetColor(0x123456);
    WhileDropped(*p, [&] {
        OverCell52();
        user::RunFor(1100);
        MoveInPalette(141, 100);  // between the cells and the border
        afterLeave = TipShown();
        delayAfterLeave = Palette()->TipDelayRunning();
    });
    EXPECT_FALSE(afterPress);
    EXPECT_FALSE(afterLeave);
    EXPECT_FALSE(delayAfterLeave);
}

}  // namespace
}  // namespace colorpicker_test
