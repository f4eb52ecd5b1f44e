// Mouse and keyboard routing: capture, leave and hover tracking, double clicks, hit testing,
// focus and keys.
#include <gtest/gtest.h>

#include "host/platform/gdi/gdi.h"
#include "tests/support/user_fixture.h"

namespace {

using vc::test::UserFixture;

class InputTest : public UserFixture {};

TEST_F(InputTest, CaptureGetsEveryMouseMessageInClientCoordinates) {
    const HWND a = CreateTop({100, 100, 200, 200});
    const HWND b = CreateTop({300, 100, 400, 200});
    MoveTo(150, 150);
    Press();
    SetCapture(a);
    // Drops the messages from creating the windows, the first move and the press, so the counts
    // below cover the time under capture alone.
    Log().clear();

    struct Step {
        POINT screen;
        POINT client;
    };
    // Client points are the screen points minus the window's origin at (100, 100). They may lie
    // outside the window or be negative: (50, 20) becomes (-50, -80).
    const Step steps[] = {{{350, 150}, {250, 50}}, {{50, 20}, {-50, -80}}, {{199, 260}, {99, 160}}};
    for (const Step& s : steps) {
        MoveTo(s.screen.x, s.screen.y);
        auto moves = Messages(a, WM_MOUSEMOVE);
        ASSERT_FALSE(moves.empty());
        EXPECT_EQ(PointOf(moves.back().lParam), s.client);
        EXPECT_EQ(moves.back().wParam & MK_LBUTTON, MK_LBUTTON);
    }
    // The pointer is now over b, yet the release still belongs to a, at 350 - 100 = 250 and 150 -
    // 100 = 50.
    MoveTo(350, 150);
    Release();
    ASSERT_EQ(Count(a, WM_LBUTTONUP), 1);
    EXPECT_EQ(PointOf(Messages(a, WM_LBUTTONUP)[0].lParam), (POINT{250, 50}));
    // Releasing the left button did not end the capture set by SetCapture, so a press of another
    // button over b goes to a too.
    Press(user::input::kRightButton);
    EXPECT_EQ(Count(a, WM_RBUTTONDOWN), 1);
    EXPECT_EQ(Count(b, WM_MOUSEMOVE) + Count(b, WM_LBUTTONUP) + Count(b, WM_RBUTTONDOWN), 0);
    EXPECT_EQ(Count(b, WM_SETCURSOR), 0);
}

TEST_F(InputTest, CaptureChangesTellTheLoser) {
    const HWND a = CreateTop({0, 0, 50, 50});
    const HWND b = CreateTop({60, 0, 110, 50});
    // SetCapture returns the previous owner, which is 0 when there was none.
    EXPECT_EQ(SetCapture(a), 0u);
    EXPECT_EQ(SetCapture(b), a);
    ASSERT_EQ(Count(a, WM_CAPTURECHANGED), 1);
    // The loser learns from lParam who takes over; after a plain ReleaseCapture it is 0, because
    // nobody does.
    EXPECT_EQ(static_cast<HWND>(Messages(a, WM_CAPTURECHANGED)[0].lParam), b);
    ReleaseCapture();
    ASSERT_EQ(Count(b, WM_CAPTURECHANGED), 1);
    EXPECT_EQ(Messages(b, WM_CAPTURECHANGED)[0].lParam, 0);
    EXPECT_EQ(GetCapture(), 0u);

    SetCapture(a);
    // Destroying the owner must end the capture, or later mouse input would be sent to a window
    // that no longer exists.
    DestroyWindow(a);
    EXPECT_EQ(GetCapture(), 0u);
}

TEST_F(InputTest, LeaveTrackingPostsExactlyOneLeave) {
    const HWND w = CreateTop({100, 100, 200, 200});
    MoveTo(150, 150);
    TRACKMOUSEEVENT tme;
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = w;
    ASSERT_TRUE(TrackMouseEvent(&tme));
    ASSERT_TRUE(_TrackMouseEvent(&tme));  // asking again while inside changes nothing
    MoveTo(160, 160);
    EXPECT_EQ(Count(w, WM_MOUSELEAVE), 0);
    // A tracking request is used up by the first leave. The two further moves outside the window
    // therefore add no message.
    MoveTo(250, 150);
    MoveTo(300, 150);
    MoveTo(350, 150);
    EXPECT_EQ(Count(w, WM_MOUSELEAVE), 1);

    // A query overwrites the record with the current request; flags of 0 mean that nothing is
    // being tracked any more.
    tme.dwFlags = TME_QUERY;
    TrackMouseEvent(&tme);
    EXPECT_EQ(tme.dwFlags, 0u);
}

TEST_F(InputTest, LeaveTrackingOutsideLeavesAtOnceAndBadRecordsFail) {
    const HWND w = CreateTop({100, 100, 200, 200});
    MoveTo(10, 10);
    TRACKMOUSEEVENT tme;
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = w;
    // The pointer at (10, 10) is already outside, so no later move can trigger the leave. It is
    // posted at once and arrives when the queue is pumped.
    ASSERT_TRUE(TrackMouseEvent(&tme));
    user::PumpPending();
    EXPECT_EQ(Count(w, WM_MOUSELEAVE), 1);

    // A record of the wrong size is refused. The right size is then restored, so that the next
    // failure comes from the unknown window alone.
    tme.cbSize = 12;
    EXPECT_FALSE(TrackMouseEvent(&tme));
    tme.cbSize = sizeof(tme);
    tme.hwndTrack = 0x7777;
    EXPECT_FALSE(TrackMouseEvent(&tme));
    EXPECT_FALSE(TrackMouseEvent(nullptr));
}

TEST_F(InputTest, LeaveWaitsForTheCaptureToEnd) {
    const HWND w = CreateTop({100, 100, 200, 200});
    MoveTo(150, 150);
    TRACKMOUSEEVENT tme;
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = w;
    TrackMouseEvent(&tme);
    SetCapture(w);
    // Under capture, moves outside the window still belong to it, so the pointer does not count as
    // having left. The request stays pending until a move comes after the release.
    MoveTo(300, 300);
    MoveTo(310, 300);
    EXPECT_EQ(Count(w, WM_MOUSELEAVE), 0);
    ReleaseCapture();
    user::PumpPending();
    EXPECT_EQ(Count(w, WM_MOUSELEAVE), 0);  // the release alone is no move
    MoveTo(320, 300);
    EXPECT_EQ(Count(w, WM_MOUSELEAVE), 1);
    MoveTo(330, 300);
    EXPECT_EQ(Count(w, WM_MOUSELEAVE), 1);
}

TEST_F(InputTest, MovingIntoAChildLeavesTheParentAndCancelStopsTracking) {
    const HWND parent = CreateTop({0, 0, 200, 200});
    const HWND child = CreateChild(parent, {50, 50, 100, 100});
    MoveTo(10, 10);
    TRACKMOUSEEVENT tme;
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = parent;
    TrackMouseEvent(&tme);
    // The point (60, 60) is inside the parent's rectangle but over the child, and that is enough
    // for the parent to lose the mouse.
    MoveTo(60, 60);
    EXPECT_EQ(Count(parent, WM_MOUSELEAVE), 1);
    EXPECT_EQ(Count(child, WM_MOUSEMOVE), 1);

    tme.hwndTrack = child;
    TrackMouseEvent(&tme);
    // TME_CANCEL withdraws the kind of tracking named beside it, so TME_LEAVE has to be given as
    // well.
    tme.dwFlags = TME_LEAVE | TME_CANCEL;
    TrackMouseEvent(&tme);
    MoveTo(10, 10);
    EXPECT_EQ(Count(child, WM_MOUSELEAVE), 0);
}

TEST_F(InputTest, HoverComesAfterTheHoverTimeOfRest) {
    const HWND w = CreateTop({100, 100, 200, 200});
    MoveTo(150, 150);
    TRACKMOUSEEVENT tme;
    tme.dwFlags = TME_HOVER;
    tme.hwndTrack = w;
    tme.dwHoverTime = HOVER_DEFAULT;
    TrackMouseEvent(&tme);
    // By the check below 600 ms have passed since the first move, but only 300 since the second.
    // The missing hover shows that the wait really began anew; 150 ms more, 450 in all, is enough.
    Run(300);
    MoveTo(160, 150);  // beyond the hover rectangle: the wait starts again
    Run(300);
    EXPECT_EQ(Count(w, WM_MOUSEHOVER), 0);
    Run(150);
    ASSERT_EQ(Count(w, WM_MOUSEHOVER), 1);
    // The point is the place of rest in client coordinates: 160 - 100 = 60 and 150 - 100 = 50.
    EXPECT_EQ(PointOf(Messages(w, WM_MOUSEHOVER)[0].lParam), (POINT{60, 50}));
    // Hover is reported once for each request, so more rest brings no second message.
    Run(2000);
    EXPECT_EQ(Count(w, WM_MOUSEHOVER), 1);
}

// One row of the double click table: how long to wait after the first click, how far to move
// sideways, and which message the second press must produce.
struct ClickCase {
    const char* name;
    const char* className;
    uint64_t gapMs;
    int dx;
    UINT second;
};

class DoubleClickTest : public UserFixture, public ::testing::WithParamInterface<ClickCase> {};

// Makes one full click, lets gapMs pass, moves by dx and presses again. Filtering the log down to
// the two kinds of press leaves exactly two entries to compare.
TEST_P(DoubleClickTest, SecondPress) {
    const ClickCase& c = GetParam();
    const HWND w = CreateTop({100, 100, 300, 300}, WS_POPUP | WS_VISIBLE, 0, c.className);
    Click(150, 150);
    Run(c.gapMs);
    MoveTo(150 + c.dx, 150);
    Press();
    Release();
    const auto seq = Sequence(w, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK});
    ASSERT_EQ(seq.size(), 2u);
    EXPECT_EQ(seq[0], static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(seq[1], c.second);
}

// Both limits are inclusive: 500 ms and 4 pixels still make a double click, while 501 ms or 5
// pixels do not. The last row is quick and still, so only the window class can be the reason for a
// plain press.
INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleClickTest,
    ::testing::Values(
        ClickCase{"Quick", UserFixture::kDoubleClickClass, 100, 0, WM_LBUTTONDBLCLK},
        ClickCase{"AtTheLimits", UserFixture::kDoubleClickClass, 500, 4, WM_LBUTTONDBLCLK},
        ClickCase{"TooLate", UserFixture::kDoubleClickClass, 501, 0, WM_LBUTTONDOWN},
        ClickCase{"TooFar", UserFixture::kDoubleClickClass, 100, 5, WM_LBUTTONDOWN},
        ClickCase{"ClassWithoutDoubleClicks", UserFixture::kPlainClass, 100, 0, WM_LBUTTONDOWN}),
    [](const auto& info) { return std::string(info.param.name); });

// A double click uses up both of its presses. The third one has no partner and is a plain press
// again, although it comes just 50 ms later.
TEST_F(InputTest, AThirdQuickPressStartsAFreshClick) {
    const HWND w = CreateTop({0, 0, 100, 100}, WS_POPUP | WS_VISIBLE, 0, kDoubleClickClass);
    for (int i = 0; i < 3; ++i) {
        Click(50, 50);
        Run(50);
    }
    const std::vector<UINT> expected{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN};
    EXPECT_EQ(Sequence(w, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}), expected);
}

TEST_F(InputTest, ButtonMessagesCarryKeyFlagsAndClientPoints) {
    const HWND parent = CreateTop({100, 100, 300, 300});
    const HWND child = CreateChild(parent, {20, 30, 120, 130});
    // The child's origin on the screen is (100 + 20, 100 + 30), so (125, 135) is (5, 5) in its
    // client area.
    MoveTo(125, 135);
    user::input::Key(VK_SHIFT, true);
    Press();
    auto downs = Messages(child, WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    // The flags describe the state after the event: the press includes its own button, and the
    // release below carries nothing but the shift flag.
    EXPECT_EQ(downs[0].wParam, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(PointOf(downs[0].lParam), (POINT{5, 5}));
    Release();
    EXPECT_EQ(Messages(child, WM_LBUTTONUP)[0].wParam, MK_SHIFT);
    user::input::Key(VK_SHIFT, false);
    EXPECT_GE(Count(child, WM_SETCURSOR), 2);
    // One hit test goes with each cursor request, so the two counts must stay equal; a repeated or
    // skipped hit test would break this.
    EXPECT_EQ(Count(child, WM_NCHITTEST), Count(child, WM_SETCURSOR));
}

TEST_F(InputTest, WindowRegionExcludesItsPixelsFromHitTesting) {
    const HWND parent = CreateTop({0, 0, 200, 200});
    const HWND shaped = CreateChild(parent, {0, 0, 100, 100});
    // The system owns the region once SetWindowRgn succeeds, so the test keeps no handle and must
    // not delete it.
    SetWindowRgn(shaped, CreateEllipticRgn(0, 0, 100, 100), TRUE);
    Click(2, 2);  // a corner outside the ellipse
    EXPECT_EQ(Count(shaped, WM_LBUTTONDOWN), 0);
    EXPECT_EQ(Count(parent, WM_LBUTTONDOWN), 1);
    Click(50, 50);
    EXPECT_EQ(Count(shaped, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(WindowFromPoint({2, 2}), parent);
    EXPECT_EQ(ChildWindowFromPoint(parent, {2, 2}), parent);
    EXPECT_EQ(ChildWindowFromPoint(parent, {50, 50}), shaped);

    // The same for top-level windows over one another.
    const HWND below = CreateTop({300, 0, 500, 200});
    // Created last and so on top. Region coordinates are relative to the window: the screen point
    // (302, 2) is (2, 2) in it, outside the ellipse, and falls to the window below.
    const HWND round = CreateTop({300, 0, 400, 100});
    SetWindowRgn(round, CreateEllipticRgn(0, 0, 100, 100), TRUE);
    EXPECT_EQ(WindowFromPoint({302, 2}), below);
    EXPECT_EQ(WindowFromPoint({350, 50}), round);

    // GetWindowRgn fills a region that must already exist, hence the empty one. This copy belongs
    // to the test, which deletes it. For a window without a region the call returns ERROR.
    const HRGN copy = CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(GetWindowRgn(shaped, copy), ERROR);
    EXPECT_FALSE(PtInRegion(copy, 2, 2));
    EXPECT_TRUE(PtInRegion(copy, 50, 50));
    EXPECT_EQ(GetWindowRgn(parent, copy), ERROR);
    DeleteObject(copy);
}

TEST_F(InputTest, DisabledAndTooltipWindowsAreSkipped) {
    WNDCLASSA wc;
    wc.lpfnWndProc = RecordingProcAddress();
    wc.lpszClassName = "tooltips_class32";
    // Registration fails if the class already exists. The result is remembered so that the test
    // removes the class only if it registered it.
    const bool ownTooltipClass = RegisterClassA(&wc) != 0;
    const HWND parent = CreateTop({0, 0, 300, 300});
    const HWND disabled =
        CreateChild(parent, {10, 10, 110, 110}, WS_CHILD | WS_VISIBLE | WS_DISABLED);
    const HWND inner = CreateChild(disabled, {10, 10, 50, 50});
    const HWND tip = CreateWindowExA(WS_EX_TOPMOST, "tooltips_class32", "", WS_POPUP | WS_VISIBLE,
                                     150, 150, 100, 100, parent, 0, 0, 0);
    ASSERT_TRUE(tip);
    // The disabled child hides its whole subtree from the mouse: inner covers 20 to 60 on the
    // screen and is enabled, yet the press goes up to the parent.
    Click(30, 30);  // over the enabled grandchild of a disabled child
    EXPECT_EQ(Count(parent, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(PointOf(Messages(parent, WM_LBUTTONDOWN)[0].lParam), (POINT{30, 30}));
    EXPECT_EQ(Count(disabled, WM_LBUTTONDOWN) + Count(inner, WM_LBUTTONDOWN), 0);
    // The tooltip covers 150 to 250 in both directions, but the press passes through to the parent
    // beneath it.
    Click(200, 200);
    EXPECT_EQ(Count(parent, WM_LBUTTONDOWN), 2);
    EXPECT_EQ(Count(tip, WM_LBUTTONDOWN), 0);
    EnableWindow(disabled, TRUE);
    Click(30, 30);
    EXPECT_EQ(Count(inner, WM_LBUTTONDOWN), 1);
    DestroyWindow(parent);
    EXPECT_FALSE(IsWindow(tip));  // owned windows go with their owner
    if (ownTooltipClass) UnregisterClassA("tooltips_class32", 0);
}

TEST_F(InputTest, TransparentHitFallsThroughToTheWindowBelow) {
    const HWND below = CreateTop({0, 0, 200, 200});
    const HWND above = CreateTop({0, 0, 100, 100});
    // The handler answers the hit test in place of the default one, so the upper window declares
    // itself transparent over its whole area.
    On(above, WM_NCHITTEST,
       [](HWND, WPARAM, LPARAM) { return std::optional<LRESULT>(HTTRANSPARENT); });
    Click(50, 50);
    EXPECT_EQ(Count(above, WM_LBUTTONDOWN), 0);
    EXPECT_EQ(Count(below, WM_LBUTTONDOWN), 1);
}

TEST_F(InputTest, NonClientPressesBecomeNonClientMessages) {
    const HWND w = CreateTop({100, 100, 300, 300}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    Click(150, 105);  // the caption band
    auto downs = Messages(w, WM_NCLBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    // For a non-client press wParam holds the hit-test code instead of key flags, and lParam stays
    // in screen coordinates.
    EXPECT_EQ(downs[0].wParam, static_cast<WPARAM>(HTCAPTION));
    EXPECT_EQ(PointOf(downs[0].lParam), (POINT{150, 105}));
    EXPECT_EQ(Count(w, WM_LBUTTONDOWN), 0);
    // Sent straight to the window, the hit test shows the frame layout: one pixel in from the left
    // is the border, near both far edges is the corner, and x = 400 lies outside.
    EXPECT_EQ(SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(101, 200)), HTLEFT);
    EXPECT_EQ(SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(298, 298)), HTBOTTOMRIGHT);
    EXPECT_EQ(SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(200, 200)), HTCLIENT);
    EXPECT_EQ(SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(400, 200)), HTNOWHERE);
}

TEST_F(InputTest, ClickingTheCloseBoxClosesTheWindow) {
    const HWND w = CreateTop({100, 100, 300, 300}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // Checked first so that a wrong frame layout is told apart from a close box that does not
    // react.
    EXPECT_EQ(SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(286, 112)), HTCLOSE);
    Click(286, 112);
    EXPECT_EQ(Count(w, WM_CLOSE), 1);
    // The window is really destroyed, not just asked to close; the log can still be read for the
    // old handle.
    EXPECT_FALSE(IsWindow(w));
}

TEST_F(InputTest, FocusMovesWithKillAndSetFocus) {
    const HWND top = CreateTop({0, 0, 300, 300});
    const HWND a = CreateChild(top, {0, 0, 50, 50});
    const HWND b = CreateChild(top, {60, 0, 110, 50});
    SetFocus(a);
    // Removes the messages of the first SetFocus, so that each window is left with the one change
    // made below.
    Log().clear();
    EXPECT_EQ(SetFocus(b), a);
    ASSERT_EQ(Count(a, WM_KILLFOCUS), 1);
    // Each side is told about the other in wParam: the loser gets the new focus window, and the
    // winner gets the old one.
    EXPECT_EQ(static_cast<HWND>(Messages(a, WM_KILLFOCUS)[0].wParam), b);
    ASSERT_EQ(Count(b, WM_SETFOCUS), 1);
    EXPECT_EQ(static_cast<HWND>(Messages(b, WM_SETFOCUS)[0].wParam), a);
    EXPECT_EQ(GetFocus(), b);
    DestroyWindow(b);
    EXPECT_EQ(GetFocus(), 0u);
}

TEST_F(InputTest, ShowingATopLevelWindowActivatesAndFocusesIt) {
    const HWND first = CreateTop({0, 0, 100, 100});
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_EQ(GetFocus(), first);
    const HWND second = CreateTop({200, 0, 300, 100});
    EXPECT_EQ(GetActiveWindow(), second);
    // The first window has been activated when it was shown and deactivated when the second one
    // appeared, so index 1 is the deactivation.
    EXPECT_EQ(Count(first, WM_ACTIVATE), 2);
    EXPECT_EQ(LOWORD(Messages(first, WM_ACTIVATE)[1].wParam), WA_INACTIVE);
    Click(50, 50);  // a press activates the window under it
    EXPECT_EQ(GetActiveWindow(), first);
    // The low word tells activation by mouse apart from activation by other means.
    EXPECT_EQ(LOWORD(Messages(first, WM_ACTIVATE).back().wParam), WA_CLICKACTIVE);
    // Created without WS_VISIBLE, so creation does not activate it; SW_SHOWNOACTIVATE then shows
    // it and leaves the active window as it was.
    const HWND quiet = CreateTop({400, 0, 500, 100}, WS_POPUP);
    ShowWindow(quiet, SW_SHOWNOACTIVATE);
    EXPECT_TRUE(IsWindowVisible(quiet));
    EXPECT_EQ(GetActiveWindow(), first);
}

TEST_F(InputTest, KeysGoToTheFocusAndTranslateToCharacters) {
    const HWND top = CreateTop({0, 0, 300, 300});
    const HWND edit = CreateChild(top, {0, 0, 100, 20});
    SetFocus(edit);
    Log().clear();
    Type('A');
    user::input::Key(VK_SHIFT, true);
    Type('A');
    Type('1');
    user::input::Key(VK_SHIFT, false);
    Type(VK_RETURN);
    Type(VK_LEFT);
    std::string typed;
    for (const auto& r : Messages(edit, WM_CHAR)) typed.push_back(static_cast<char>(r.wParam));
    // Shift decides the case and turns 1 into !. Return gives a carriage return, while the arrow
    // key produces no character at all.
    EXPECT_EQ(typed, "aA!\r");
    // Shift counts as a key of its own: A, Shift, A, 1, Return and Left make six.
    EXPECT_EQ(Count(edit, WM_KEYDOWN), 6);
    EXPECT_EQ(Count(top, WM_KEYDOWN), 0);
    const auto downs = Messages(edit, WM_KEYDOWN);
    EXPECT_EQ(downs.back().wParam, static_cast<WPARAM>(VK_LEFT));
    // Bit 31 of lParam is the transition state, which is set when a key is released.
    EXPECT_EQ(Messages(edit, WM_KEYUP).back().lParam & (1u << 31), 1u << 31);

    user::input::Key(VK_MENU, true);
    Type('F');
    user::input::Key(VK_MENU, false);
    // The Alt key itself and the F pressed while it is held both arrive as system keys, but only F
    // gives a character.
    EXPECT_EQ(Count(edit, WM_SYSKEYDOWN), 2);
    EXPECT_EQ(Count(edit, WM_SYSCHAR), 1);
}

TEST_F(InputTest, KeyStatesFollowInjectedInput) {
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    user::input::Key(VK_CONTROL, true);
    // The high bit of the 16-bit result means down, so a held key reads as negative. The low bit,
    // tested for Caps Lock below, flips with each press.
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    EXPECT_LT(GetAsyncKeyState(VK_CONTROL), 0);
    user::input::Key(VK_CONTROL, false);
    EXPECT_EQ(GetAsyncKeyState(VK_CONTROL), 0);
    Type(VK_CAPITAL);
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
    Type(VK_CAPITAL);
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
    CreateTop({0, 0, 100, 100});
    MoveTo(10, 10);
    Press(user::input::kRightButton);
    EXPECT_LT(GetAsyncKeyState(VK_RBUTTON), 0);
    Release(user::input::kRightButton);
    EXPECT_EQ(GetAsyncKeyState(VK_RBUTTON), 0);
    // Key codes outside the table, below or above it, read as not pressed.
    EXPECT_EQ(GetKeyState(-1), 0);
    EXPECT_EQ(GetKeyState(300), 0);
}

TEST_F(InputTest, WheelGoesToTheFocusWithTheDeltaInTheHighWord) {
    const HWND top = CreateTop({0, 0, 300, 300});
    const HWND focus = CreateChild(top, {0, 0, 100, 100});
    CreateChild(top, {150, 150, 250, 250});
    SetFocus(focus);
    MoveTo(200, 200);  // over the other child
    Wheel(-WHEEL_DELTA);
    auto wheels = Messages(focus, WM_MOUSEWHEEL);
    ASSERT_EQ(wheels.size(), 1u);
    // The high word has to be read as signed, or a turn towards the user would look like a large
    // positive delta.
    EXPECT_EQ(static_cast<int16_t>(HIWORD(wheels[0].wParam)), -WHEEL_DELTA);
    EXPECT_EQ(PointOf(wheels[0].lParam), (POINT{200, 200}));
    EXPECT_EQ(Count(top, WM_MOUSEWHEEL), 1);  // unhandled wheels climb to the parent
}

TEST_F(InputTest, MouseEventAndSetCursorPosInjectAtThePointer) {
    const HWND w = CreateTop({100, 100, 200, 200});
    SetCursorPos(120, 120);
    EXPECT_EQ(Count(w, WM_MOUSEMOVE), 1);
    // MOUSEEVENTF_MOVE is relative. The -5 travels through an unsigned parameter and must come out
    // as a move up: 120 + 10 = 130 and 120 - 5 = 115.
    mouse_event(MOUSEEVENTF_MOVE, 10, static_cast<DWORD>(-5), 0, 0);
    POINT p;
    GetCursorPos(&p);
    EXPECT_EQ(p, (POINT{130, 115}));
    mouse_event(MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    ASSERT_EQ(Count(w, WM_LBUTTONUP), 1);
    EXPECT_EQ(PointOf(Messages(w, WM_LBUTTONUP)[0].lParam), (POINT{30, 15}));
    // Positions off the screen are held at its edges: -50 becomes 0, and 5000 becomes 767, the
    // last row of a screen 768 pixels high.
    SetCursorPos(-50, 5000);
    GetCursorPos(&p);
    EXPECT_EQ(p, (POINT{0, 767}));
}

TEST_F(InputTest, StandardCursorsAndSetCursor) {
    const HCURSOR arrow = LoadCursorA(0, IDC_ARROW);
    const HCURSOR hand = LoadCursorA(0, IDC_HAND);
    EXPECT_NE(arrow, 0u);
    EXPECT_NE(hand, arrow);
    // Loading a standard cursor again returns the same handle, so handles can be compared
    // directly; an unknown identifier gives 0.
    EXPECT_EQ(LoadCursorA(0, IDC_HAND), hand);
    EXPECT_EQ(LoadCursorA(0, 12345), 0u);
    SetCursor(hand);
    EXPECT_EQ(GetCursor(), hand);
    CreateTop({0, 0, 100, 100});
    MoveTo(50, 50);  // a class without a cursor leaves the shape alone in its client area
    EXPECT_EQ(GetCursor(), hand);
}

}  // namespace
