// The tooltip class: tools, hover timing, subclassing, looks and ownership.
#include "host/platform/user/tooltip.h"

#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/surface.h"
#include "host/platform/kernel/memory.h"
#include "host/platform/user/input.h"
#include "tests/platform/user_extras/fixture.h"

namespace {

using extras_test::ExtrasTest;

// A TOOLINFOA and its text in the 32-bit space.
class ToolRecord {
  public:
    // The text block is one byte longer than the text for the closing NUL, so "Left" takes 5
    // bytes. The record stores the address of that block and not the characters.
    ToolRecord(HWND hwnd, UINT id, UINT flags, RECT rect, const std::string& text) {
        m_text = GlobalAlloc(GPTR, static_cast<DWORD>(text.size() + 1));
        kernel::WriteStringA(m_text, text);
        m_info = GlobalAlloc(GPTR, sizeof(TOOLINFOA));
        TOOLINFOA info{sizeof(TOOLINFOA), flags, hwnd, id, rect, 0, m_text, 0};
        kernel::Write(m_info, info);
    }
    // Both blocks go with the object, so Address() may be used only while the ToolRecord lives.
    ~ToolRecord() {
        GlobalFree(m_info);
        GlobalFree(m_text);
    }
    LPARAM Address() const { return static_cast<LPARAM>(m_info); }

  private:
    ADDR32 m_info = 0;
    ADDR32 m_text = 0;
};

class TooltipTest : public ExtrasTest {
  protected:
    // The class must be registered before MakeTip can create a window of it. The host sits at
    // screen (100, 100) and is 300 x 200; MoveTo and the screen coordinates expected below depend
    // on that position.
    void SetUp() override {
        ExtrasTest::SetUp();
        user::tooltip::RegisterTooltipClass();
        host = extras_test::MakeWindow(100, 100, 300, 200);
        SetActiveWindow(host);
    }
    // A creator of 0 stands for the host. The choice matters because a tooltip is destroyed with
    // the window that created it. The window starts hidden and with no size.
    HWND MakeTip(DWORD style = TTS_ALWAYSTIP, HWND creator = 0) {
        return CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, "", WS_POPUP | style, 0, 0, 0, 0,
                               creator ? creator : host, 0, 0, 0);
    }
    // The record is freed when this returns, yet tests read the tool's text much later, so the
    // tooltip has to keep a copy of its own.
    void Add(HWND tip, UINT id, UINT flags, RECT rect, const std::string& text) {
        ToolRecord record(host, id, flags, rect, text);
        EXPECT_EQ(SendMessageA(tip, TTM_ADDTOOLA, 0, record.Address()), TRUE);
    }
    // Moves to client point (x, y) of the host.
    void MoveTo(int x, int y) { user::input::MouseMove(100 + x, 100 + y); }
    // Both halves are needed: tests dereference ShownTool(tip) right after asserting this.
    bool Shown(HWND tip) { return IsWindowVisible(tip) && user::tooltip::ShownTool(tip); }

    HWND host = 0;
};

TEST_F(TooltipTest, AHoveredToolShowsAfterHalfASecondAndHidesAfterFive) {
    HWND tip = MakeTip();
    Add(tip, 1, TTF_SUBCLASS, RECT{0, 0, 100, 100}, "Left half");
    ASSERT_EQ(user::tooltip::Tools(tip).size(), 1u);
    EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 1);

    MoveTo(20, 20);
    // The half second is split into 499 + 1 to pin the delay to the millisecond: still hidden at
    // 499, shown at 500.
    user::RunFor(499);
    EXPECT_FALSE(Shown(tip));
    user::RunFor(1);
    ASSERT_TRUE(Shown(tip));
    EXPECT_EQ(user::tooltip::ShownTool(tip)->text, "Left half");

    user::RunFor(user::tooltip::kAutoPopMs);
    EXPECT_FALSE(Shown(tip));
    // (22, 22) is inside the same tool, so this move is no new entry and even twice the show delay
    // must not bring the tip back.
    MoveTo(22, 22);
    user::RunFor(1000);
    EXPECT_FALSE(Shown(tip)) << "a timed-out tip stays down until the pointer leaves";
}

TEST_F(TooltipTest, LeavingOrClickingHidesTheTip) {
    HWND tip = MakeTip();
    Add(tip, 1, TTF_SUBCLASS, RECT{0, 0, 100, 100}, "Left");
    Add(tip, 2, TTF_SUBCLASS, RECT{100, 0, 200, 100}, "Right");

    MoveTo(20, 20);
    user::RunFor(500);
    ASSERT_TRUE(Shown(tip));
    // x = 150 lies in the second tool, which starts at x = 100 where the first one ends. The first
    // tip goes without any time passing, but the second still has to wait its own 500 ms.
    MoveTo(150, 20);
    EXPECT_FALSE(Shown(tip)) << "another tool hides the first at once";
    user::RunFor(500);
    ASSERT_TRUE(Shown(tip));
    EXPECT_EQ(user::tooltip::ShownTool(tip)->text, "Right");

    MoveTo(250, 150);
    EXPECT_FALSE(Shown(tip)) << "outside every tool";

    MoveTo(20, 20);
    user::RunFor(500);
    ASSERT_TRUE(Shown(tip));
    user::input::MouseButton(user::input::kLeftButton, true);
    user::input::MouseButton(user::input::kLeftButton, false);
    EXPECT_FALSE(Shown(tip));
    // The pointer still rests in the tool after the click, so this wait proves that the click also
    // stops the tip from coming up again.
    user::RunFor(1000);
    EXPECT_FALSE(Shown(tip));

    // Going outside both tools and back counts as a new entry, which lifts the hold left by the
    // click.
    MoveTo(250, 150);
    MoveTo(20, 20);
    user::RunFor(500);
    ASSERT_TRUE(Shown(tip));
    // This is a screen point beyond the host, which ends at (400, 300). The host gets no move
    // message for it, so the tip is given 200 ms to notice.
    user::input::MouseMove(800, 700);
    user::RunFor(200);
    EXPECT_FALSE(Shown(tip)) << "leaving the window altogether";
}

TEST_F(TooltipTest, MessagesChangeTextStateAndLooks) {
    HWND tip = MakeTip();
    HWND button = extras_test::MakeWindow(10, 10, 50, 20, host, WS_CHILD | WS_VISIBLE);
    // With TTF_IDISHWND the id is a window handle and the rectangle passed in is left empty. The
    // tool takes the button's client area instead, hence 50 x 20 below.
    ToolRecord record(host, button, TTF_IDISHWND | TTF_SUBCLASS, RECT{}, "Button");
    SendMessageA(tip, TTM_ADDTOOLA, 0, record.Address());
    EXPECT_EQ(user::tooltip::Tools(tip).at(0).rect, (RECT{0, 0, 50, 20}));

    SendMessageA(tip, TTM_SETTIPBKCOLOR, RGB(1, 2, 3), 0);
    SendMessageA(tip, TTM_SETTIPTEXTCOLOR, RGB(200, 100, 50), 0);
    // The button covers host points (10, 10) to (60, 30), so (30, 20) falls inside it.
    user::input::MouseMove(100 + 30, 100 + 20);
    user::RunFor(500);
    ASSERT_TRUE(Shown(tip));
    // The tip has to be painted before its pixels are read. Pixel() has red in the high byte,
    // unlike a COLORREF: RGB(200, 100, 50) reads as 0xC86432.
    user::PumpPending();
    EXPECT_EQ(user::WindowImage(tip)->Pixel(1, 1), 0x010203u);
    EXPECT_EQ(user::WindowImage(tip)->Pixel(0, 0), 0xC86432u) << "framed in the text colour";

    // The same window and id pick out the existing tool, so only its text is replaced, even while
    // the tip is showing.
    ToolRecord renamed(host, button, TTF_IDISHWND, RECT{}, "Renamed");
    SendMessageA(tip, TTM_UPDATETIPTEXTA, 0, renamed.Address());
    EXPECT_EQ(user::tooltip::ShownTool(tip)->text, "Renamed");

    SendMessageA(tip, TTM_POP, 0, 0);
    EXPECT_FALSE(Shown(tip));

    SendMessageA(tip, TTM_ACTIVATE, FALSE, 0);
    // The pointer leaves the button and enters it again, because otherwise the tip might stay down
    // merely from having been popped, and the check would say nothing about TTM_ACTIVATE.
    user::input::MouseMove(100 + 31, 100 + 21);
    user::input::MouseMove(100 + 250, 100 + 150);
    user::input::MouseMove(100 + 30, 100 + 20);
    user::RunFor(600);
    EXPECT_FALSE(Shown(tip)) << "an inactive tooltip shows nothing";
    EXPECT_FALSE(user::tooltip::State(tip).active);
}

TEST_F(TooltipTest, TitlesTakeKnownIconsOnly) {
    HWND tip = MakeTip();
    HGLOBAL title = GlobalAlloc(GPTR, 8);
    kernel::WriteStringA(title, "Hint");
    // Icon numbers past TTI_ERROR, here 4 and 99, are stored as 0, but the message still succeeds
    // and the title is still set.
    struct Case {
        WPARAM icon;
        int expected;
    } cases[] = {{TTI_NONE, 0}, {TTI_INFO, 1}, {TTI_WARNING, 2}, {TTI_ERROR, 3}, {4, 0}, {99, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(SendMessageA(tip, TTM_SETTITLEA, c.icon, static_cast<LPARAM>(title)), TRUE);
        EXPECT_EQ(user::tooltip::State(tip).icon, c.expected) << "icon " << c.icon;
        EXPECT_EQ(user::tooltip::State(tip).title, "Hint");
    }
    GlobalFree(title);
}

TEST_F(TooltipTest, MaxWidthWrapsTheText) {
    HWND tip = MakeTip();
    Add(tip, 1, TTF_SUBCLASS, RECT{0, 0, 100, 100}, "one two three four five six seven");
    MoveTo(10, 10);
    user::RunFor(500);
    // Measured before a width is set, this one-line rectangle gives the line height that the
    // wrapped text is compared with.
    RECT single = user::tooltip::State(tip).textRect;

    SendMessageA(tip, TTM_POP, 0, 0);
    // The message returns the previous maximum width, and -1 means that none was set.
    EXPECT_EQ(SendMessageA(tip, TTM_SETMAXTIPWIDTH, 0, 60), -1);
    MoveTo(250, 150);
    MoveTo(10, 10);
    user::RunFor(500);
    ASSERT_TRUE(Shown(tip));
    RECT wrapped = user::tooltip::State(tip).textRect;
    EXPECT_LE(wrapped.right - wrapped.left, 60);
    EXPECT_GE(wrapped.bottom - wrapped.top, 2 * (single.bottom - single.top));
}

TEST_F(TooltipTest, BalloonsAreRoundedWithAStemAtThePointer) {
    HWND tip = MakeTip(TTS_ALWAYSTIP | TTS_BALLOON);
    Add(tip, 1, TTF_SUBCLASS, RECT{0, 0, 100, 100}, "Balloon text");
    // Client (40, 40) is screen (140, 140), the point where the stem must end. The body hangs
    // below it, so stemBelow is false and the window's top is 140.
    MoveTo(40, 40);
    user::RunFor(500);
    ASSERT_TRUE(Shown(tip));
    auto state = user::tooltip::State(tip);
    EXPECT_TRUE(state.balloon);
    EXPECT_EQ(state.stemTip, (POINT{140, 140}));
    EXPECT_FALSE(state.stemBelow);
    EXPECT_EQ(state.window.top, 140) << "the stem starts at the pointer";

    // GetWindowRgn copies into a region that must already exist, and the test has to delete it.
    // The points tested are relative to the window's top left corner, so the stem's x is 140 minus
    // the window's left.
    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(tip, shape), 0);
    int width = state.window.right - state.window.left;
    int height = state.window.bottom - state.window.top;
    EXPECT_FALSE(PtInRegion(shape, 0, height - 1)) << "rounded corner";
    EXPECT_FALSE(PtInRegion(shape, width - 1, height - 1));
    EXPECT_TRUE(PtInRegion(shape, width / 2, height - 5));
    EXPECT_TRUE(PtInRegion(shape, 140 - state.window.left, 1)) << "the stem";
    EXPECT_FALSE(PtInRegion(shape, width - 2, 1)) << "beside the stem";
    DeleteObject(shape);
}

TEST_F(TooltipTest, CentredTipsSitBelowTheirTool) {
    HWND tip = MakeTip();
    Add(tip, 1, TTF_SUBCLASS | TTF_CENTERTIP, RECT{0, 0, 100, 50}, "Centred");
    MoveTo(10, 10);
    user::RunFor(500);
    ASSERT_TRUE(Shown(tip));
    RECT window = user::tooltip::State(tip).window;
    // The tool's bottom edge at client y 50 is screen 150, and its middle at client x 50 is also
    // screen 150. An odd window width can shift the middle by a pixel, hence the tolerance.
    EXPECT_EQ(window.top, 150);
    EXPECT_NEAR((window.left + window.right) / 2, 150, 1);
}

TEST_F(TooltipTest, SubclassingRestoresOnlyItsOwnProcedure) {
    auto original = static_cast<WNDPROC>(GetWindowLongA(host, GWL_WNDPROC));
    HWND tip = MakeTip();
    ToolRecord record(host, 1, TTF_SUBCLASS, RECT{0, 0, 100, 100}, "x");
    SendMessageA(tip, TTM_ADDTOOLA, 0, record.Address());
    auto hooked = static_cast<WNDPROC>(GetWindowLongA(host, GWL_WNDPROC));
    EXPECT_NE(hooked, original);
    SendMessageA(tip, TTM_DELTOOLA, 0, record.Address());
    EXPECT_EQ(static_cast<WNDPROC>(GetWindowLongA(host, GWL_WNDPROC)), original);
    EXPECT_TRUE(user::tooltip::Tools(tip).empty());

    // Static, so that the lambda can count without a capture. It is set to zero separately because
    // a static keeps its value if the test is repeated in one process.
    static int reached = 0;
    reached = 0;
    WNDPROC above = user::RegisterWindowProc(
        "tooltip-test.above", [](HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) -> LRESULT {
            if (msg == WM_USER + 5) ++reached;
            return DefWindowProcA(hwnd, msg, wparam, lparam);
        });
    SendMessageA(tip, TTM_ADDTOOLA, 0, record.Address());
    // Another procedure now sits on top of the tooltip's own. Putting the original back at this
    // point would cut that procedure off, so removing the tool must leave it in place.
    SetWindowLongA(host, GWL_WNDPROC, static_cast<LONG>(above));
    SendMessageA(tip, TTM_DELTOOLA, 0, record.Address());
    EXPECT_EQ(static_cast<WNDPROC>(GetWindowLongA(host, GWL_WNDPROC)), above);
    SendMessageA(host, WM_USER + 5, 0, 0);
    EXPECT_EQ(reached, 1);
}

TEST_F(TooltipTest, TooltipsGoWithTheWindowThatCreatedThem) {
    HWND child = extras_test::MakeWindow(0, 0, 50, 50, host, WS_CHILD | WS_VISIBLE);
    // Win32 gives a popup created from a child window the child's top-level window as owner.
    // Ownership alone would thus keep this tip alive until the host goes, but it must go with the
    // child.
    HWND childTip = MakeTip(TTS_ALWAYSTIP, child);
    HWND hostTip = MakeTip();
    EXPECT_EQ(user::tooltip::TooltipWindows().size(), 2u);

    DestroyWindow(child);
    EXPECT_FALSE(IsWindow(childTip));
    EXPECT_TRUE(IsWindow(hostTip));
    DestroyWindow(host);
    EXPECT_FALSE(IsWindow(hostTip));
    EXPECT_TRUE(user::tooltip::TooltipWindows().empty());
}

// A control that makes its tooltip anew on the first move of every entry, while the pointer is
// already inside, and lets the tooltip subclass its window.
HWND g_madeTip = 0;
// Counts the tips made by TipOnEntryProc, one for each move that reaches it.
int g_made = 0;

LRESULT TipOnEntryProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg != WM_MOUSEMOVE) return DefWindowProcA(hwnd, msg, wparam, lparam);
    // The old tip goes first, so its subclass is off the window before the next tip puts one on.
    if (g_madeTip != 0) DestroyWindow(g_madeTip);
    g_madeTip =
        CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd, 0, 0, 0);
    SetWindowPos(g_madeTip, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    RECT client;
    GetClientRect(hwnd, &client);
    ToolRecord record(hwnd, 0, TTF_SUBCLASS, client, "Made on entry");
    // The subclass is installed while the move is still being handled, so the tip never sees that
    // move itself. It must find out on its own that the pointer already rests inside the tool.
    SendMessageA(g_madeTip, TTM_ADDTOOLA, 0, record.Address());
    ++g_made;
    return 0;
}

TEST_F(TooltipTest, ATipMadeUnderTheRestingPointerShows) {
    WNDCLASSA wc;
    wc.lpfnWndProc = user::RegisterWindowProc("tooltip-test.entry", TipOnEntryProc);
    wc.lpszClassName = "TipOnEntry";
    RegisterClassA(&wc);
    HWND control =
        CreateWindowExA(0, "TipOnEntry", "", WS_CHILD | WS_VISIBLE, 10, 10, 80, 40, host, 0, 0, 0);
    // These globals outlive a test, and a stale handle here would be passed to DestroyWindow on
    // the first move.
    g_madeTip = 0;
    g_made = 0;
    auto own = static_cast<WNDPROC>(GetWindowLongA(control, GWL_WNDPROC));

    MoveTo(30, 30);
    ASSERT_EQ(g_made, 1);
    user::RunFor(500);
    EXPECT_TRUE(Shown(g_madeTip));

    HWND first = g_madeTip;
    DestroyWindow(first);
    EXPECT_EQ(static_cast<WNDPROC>(GetWindowLongA(control, GWL_WNDPROC)), own);
    // Cleared because that tip is already destroyed and the procedure would destroy it again.
    g_madeTip = 0;
    MoveTo(31, 30);
    // This move arrives through the subclass of the tip made one move earlier, and the handler
    // destroys that very tip during the call. The count is then 1 + 2 = 3.
    MoveTo(32, 30);
    EXPECT_EQ(g_made, 3) << "each move reaches the control through the tooltip's subclass";
    EXPECT_EQ(user::tooltip::TooltipWindows().size(), 1u);
    DestroyWindow(control);
    EXPECT_TRUE(user::tooltip::TooltipWindows().empty());
}

TEST_F(TooltipTest, BadRecordsAreRefused) {
    HWND tip = MakeTip();
    EXPECT_EQ(SendMessageA(tip, TTM_ADDTOOLA, 0, 0), FALSE);
    // An address that the test never allocated must give FALSE and not a crash.
    EXPECT_EQ(SendMessageA(tip, TTM_ADDTOOLA, 0, 0x12345678), FALSE);
    // Readable but zeroed and only 8 bytes long, so it is too short for a TOOLINFOA and its size
    // field reads 0.
    HGLOBAL small = GlobalAlloc(GPTR, 8);
    EXPECT_EQ(SendMessageA(tip, TTM_ADDTOOLA, 0, static_cast<LPARAM>(small)), FALSE);
    GlobalFree(small);
    EXPECT_TRUE(user::tooltip::Tools(tip).empty());
}

}  // namespace
