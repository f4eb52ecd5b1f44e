// Windows: creation and destruction, frames and client areas, positions and z-order, window
// data, text, properties and coordinates.
#include <gtest/gtest.h>

#include "host/platform/kernel/memory.h"
#include "host/platform/kernel/threads.h"
#include "tests/support/user_fixture.h"

namespace {

using vc::test::UserFixture;

// Drives the window manager through its Win32-style calls and checks the result in two ways: by
// the state read back from the handles and by the messages the fixture has logged. A typical test
// builds windows with CreateTop or CreateChild, clears the log so that creation does not count,
// makes one call and compares. Handles and window procedures are plain numbers here, and records
// sent with a message are addresses in the emulated space, so a procedure reads them through
// kernel::Read. A few globals and statics carry data into procedures and listeners that cannot
// capture, and the test that uses one sets or clears it first.
class WindowTest : public UserFixture {};

RECT WindowRectOf(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return r;
}

RECT ClientRectOf(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    return r;
}

// Handlers keyed by window cannot see a window before it exists, so this class hooks WM_CREATE.
std::function<void(LPARAM)> g_createHook;

// Passes on only the lparam of WM_CREATE, and only while a hook is set. The default procedure
// still answers every message, so the hook can watch a creation but not refuse it.
LRESULT CreateHookProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_CREATE && g_createHook) g_createHook(lparam);
    return DefWindowProcA(hwnd, msg, wparam, lparam);
}

TEST_F(WindowTest, CreationSendsItsMessagesWithACreateStructInTheSpace) {
    const HWND parent = CreateTop({0, 0, 300, 300});
    Log().clear();
    // For a WS_CHILD window the menu argument carries the child's id, which is why 42 comes back
    // from GWL_ID below.
    const HWND child = CreateWindowExA(WS_EX_CLIENTEDGE, kPlainClass, "Hello", WS_CHILD, 5, 6, 70,
                                       80, parent, static_cast<HMENU>(42), 0, 0x12345);
    ASSERT_TRUE(child);
    const std::vector<UINT> expected{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE};
    EXPECT_EQ(Sequence(child, expected), expected);
    EXPECT_EQ(Count(parent, WM_PARENTNOTIFY), 1);
    EXPECT_EQ(GetWindowLongA(child, GWL_ID), 42);
    // The client edge takes 2 pixels on each side: 70 - 4 = 66 and 80 - 4 = 76.
    EXPECT_EQ(ClientRectOf(child), (RECT{0, 0, 66, 76}));

    CREATESTRUCTA seen{};
    std::string name, className;
    // The record and both strings must be copied out inside the hook, because their blocks are
    // gone once creation returns. The lambda writes to locals of this test, so it must not outlive
    // them.
    g_createHook = [&](LPARAM lparam) {
        seen = kernel::Read<CREATESTRUCTA>(static_cast<ADDR32>(lparam));
        name = kernel::ReadStringA(seen.lpszName);
        className = kernel::ReadStringA(seen.lpszClass);
    };
    WNDCLASSA wc;
    wc.lpfnWndProc = user::RegisterWindowProc("vc.test.createhook", &CreateHookProc);
    wc.lpszClassName = "vc.test.createhook";
    RegisterClassA(&wc);
    // Counted after the class is registered, so that only what creating the window leaves behind
    // can change the number.
    const uint32_t blocks = kernel::LiveBlockCount();
    const HWND top = CreateWindowExA(0, "vc.test.createhook", "Caption", WS_POPUP, 11, 12, 130, 140,
                                     0, 0, 0, 0x4242);
    // Cleared before the first ASSERT, which returns from the test on failure and would leave the
    // hook pointing at dead locals.
    g_createHook = nullptr;
    ASSERT_TRUE(top);
    EXPECT_EQ(seen.x, 11);
    EXPECT_EQ(seen.y, 12);
    EXPECT_EQ(seen.cx, 130);
    EXPECT_EQ(seen.cy, 140);
    EXPECT_EQ(seen.lpCreateParams, 0x4242u);
    EXPECT_EQ(static_cast<DWORD>(seen.style), WS_POPUP);
    EXPECT_EQ(name, "Caption");
    EXPECT_EQ(className, "vc.test.createhook");
    EXPECT_EQ(kernel::LiveBlockCount(), blocks);  // the records are freed after WM_CREATE
    char text[32];
    // The returned length leaves out the terminating null: "Caption" has 7 characters.
    EXPECT_EQ(GetWindowTextA(top, text, sizeof(text)), 7);
    EXPECT_STREQ(text, "Caption");
    EXPECT_FALSE(UnregisterClassA("vc.test.createhook", 0));  // still in use
    DestroyWindow(top);
    // Succeeds only now that the last window of the class is destroyed.
    EXPECT_TRUE(UnregisterClassA("vc.test.createhook", 0));
}

TEST_F(WindowTest, CreationFailures) {
    // Each of these calls breaks one rule: an unknown class, a child without a parent, a child
    // whose parent handle is no window, and a null class name.
    EXPECT_EQ(CreateWindowExA(0, "no.such.class", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, 0), 0u);
    EXPECT_EQ(CreateWindowExA(0, kPlainClass, "", WS_CHILD, 0, 0, 10, 10, 0, 0, 0, 0), 0u);
    EXPECT_EQ(CreateWindowExA(0, kPlainClass, "", WS_CHILD, 0, 0, 10, 10, 0x5555, 0, 0, 0), 0u);
    EXPECT_EQ(CreateWindowExA(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, 0), 0u);

    // A procedure that refuses creation: the window never appears.
    static const WNDPROC refuse = user::RegisterWindowProc(
        "vc.test.refuse", [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            // An answer of -1 to WM_CREATE cancels the creation, and CreateWindowExA then returns
            // 0.
            if (m == WM_CREATE) return -1;
            return DefWindowProcA(h, m, w, l);
        });
    WNDCLASSA wc;
    wc.lpfnWndProc = refuse;
    wc.lpszClassName = "vc.test.refuse";
    ASSERT_TRUE(RegisterClassA(&wc));
    // A second class under a name already taken is refused.
    EXPECT_FALSE(RegisterClassA(&wc));
    EXPECT_EQ(CreateWindowExA(0, "vc.test.refuse", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, 0), 0u);
    // Class names match whatever their case. The success also shows that the refused window no
    // longer holds the class.
    EXPECT_TRUE(UnregisterClassA("VC.TEST.REFUSE", 0));
}

// The library's own classes are asked for before each window: registered the first time, kept
// after, and registered again once someone has unregistered them.
TEST_F(WindowTest, EnsureWindowClassRegistersOnlyAMissingClass) {
    // The background is a system colour index plus one, the Win32 way to name a colour instead of
    // a brush handle.
    const user::WindowClassInfo wanted = {.name = "vc.test.ensured",
                                          .procName = "vc.test.ensured",
                                          .proc = DefWindowProcA,
                                          .style = CS_DBLCLKS,
                                          .background = static_cast<HBRUSH>(COLOR_WINDOW + 1)};
    EXPECT_TRUE(user::EnsureWindowClass(wanted));
    // The result tells whether a registration took place, so false means the class was already
    // there and is no failure.
    EXPECT_FALSE(user::EnsureWindowClass(wanted));
    WNDCLASSA info;
    ASSERT_TRUE(GetClassInfoA(0, "vc.test.ensured", &info));
    EXPECT_EQ(info.style, static_cast<UINT>(CS_DBLCLKS));
    EXPECT_EQ(info.hbrBackground, static_cast<HBRUSH>(COLOR_WINDOW + 1));
    // Registering the same name and function again gives back the same value, so this call serves
    // as a lookup of the procedure.
    EXPECT_EQ(info.lpfnWndProc, user::RegisterWindowProc("vc.test.ensured", DefWindowProcA));
    ASSERT_TRUE(UnregisterClassA("vc.test.ensured", 0));
    EXPECT_TRUE(user::EnsureWindowClass(wanted));
    HWND w = CreateWindowExA(0, "vc.test.ensured", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, 0);
    EXPECT_NE(w, 0u);
    DestroyWindow(w);
    EXPECT_TRUE(UnregisterClassA("vc.test.ensured", 0));
}

TEST_F(WindowTest, DefaultPlacement) {
    // With CW_USEDEFAULT the window manager picks the placement, so the test asks only for a size
    // that is not empty.
    const HWND top = CreateWindowExA(0, kPlainClass, "", WS_POPUP, CW_USEDEFAULT, 0, CW_USEDEFAULT,
                                     0, 0, 0, 0, 0);
    const RECT r = WindowRectOf(top);
    EXPECT_GT(r.right - r.left, 0);
    EXPECT_GT(r.bottom - r.top, 0);
    // A child gets no default size: the same arguments give it an empty client area.
    const HWND child = CreateWindowExA(0, kPlainClass, "", WS_CHILD, CW_USEDEFAULT, 0,
                                       CW_USEDEFAULT, 0, top, 0, 0, 0);
    EXPECT_EQ(ClientRectOf(child), (RECT{0, 0, 0, 0}));
}

TEST_F(WindowTest, DestroyingTakesOwnedWindowsAndChildrenInOrder) {
    const HWND owner = CreateTop({0, 0, 300, 300});
    const HWND owned = CreateTop({50, 50, 100, 100}, WS_POPUP | WS_VISIBLE, 0, kPlainClass, owner);
    const HWND child = CreateChild(owner, {0, 0, 100, 100});
    const HWND grandchild = CreateChild(child, {0, 0, 50, 50});
    EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);
    // GetParent answers with the owner for a popup that has one, and with the real parent for a
    // child.
    EXPECT_EQ(GetParent(owned), owner);
    EXPECT_EQ(GetParent(grandchild), child);

    // Listeners stay for the life of the process, so this one writes into a static.
    static std::vector<HWND> heard;
    // The static initialiser runs once per process, so repeating the test does not add a second
    // listener that would record each window twice.
    static const bool added = [] {
        user::AddDestroyListener([](HWND h) { heard.push_back(h); });
        return true;
    }();
    (void)added;
    // The listener also hears windows destroyed outside this test once it is added, so the list
    // starts empty here.
    heard.clear();
    Log().clear();
    ASSERT_TRUE(DestroyWindow(owner));

    std::vector<std::pair<HWND, UINT>> order;
    for (const auto& r : Log()) {
        if (r.msg == WM_DESTROY || r.msg == WM_NCDESTROY) order.emplace_back(r.hwnd, r.msg);
    }
    // The owned window goes completely before its owner starts. Within the owner's tree WM_DESTROY
    // runs from parent to child and WM_NCDESTROY from child to parent, so a parent handling
    // WM_DESTROY still has its children.
    const std::vector<std::pair<HWND, UINT>> expected{
        {owned, WM_DESTROY},   {owned, WM_NCDESTROY},    {owner, WM_DESTROY},
        {child, WM_DESTROY},   {grandchild, WM_DESTROY}, {grandchild, WM_NCDESTROY},
        {child, WM_NCDESTROY}, {owner, WM_NCDESTROY}};
    EXPECT_EQ(order, expected);
    // Listeners follow the order of WM_NCDESTROY: a window is reported after its descendants.
    const std::vector<HWND> listened{owned, grandchild, child, owner};
    EXPECT_EQ(heard, listened);
    for (HWND h : {owner, owned, child, grandchild}) EXPECT_FALSE(IsWindow(h));
    EXPECT_FALSE(DestroyWindow(owner));
    // The desktop window cannot be destroyed.
    EXPECT_FALSE(DestroyWindow(GetDesktopWindow()));
}

TEST_F(WindowTest, AWindowMayDestroyItselfWhileHandlingAMessage) {
    const HWND w = CreateTop({0, 0, 100, 100});
    // The window is already gone when the handler returns, so the code that called it has to cope
    // with a dead handle.
    On(w, WM_LBUTTONDOWN, [](HWND self, WPARAM, LPARAM) {
        DestroyWindow(self);
        return std::optional<LRESULT>(0);
    });
    Click(10, 10);
    EXPECT_FALSE(IsWindow(w));
    // Sending to a dead handle yields 0, while posting to one reports failure.
    EXPECT_EQ(SendMessageA(w, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_FALSE(PostMessageA(w, WM_USER, 0, 0));
}

TEST_F(WindowTest, CloseDestroysByDefault) {
    const HWND w = CreateTop({0, 0, 100, 100});
    SendMessageA(w, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(w));
}

// One frame style and the client area it must leave. The left and top of the rectangle are the
// frame's thickness there, and its size is the expected client size.
struct FrameCase {
    const char* name;
    DWORD style;
    DWORD exStyle;
    RECT client;  // within a 100 x 100 window
};

class FrameTest : public UserFixture, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameTest, FrameChangedRecomputesTheClientArea) {
    const FrameCase& c = GetParam();
    const HWND parent = CreateTop({0, 0, 400, 400});
    const HWND w = CreateChild(parent, {10, 10, 110, 110});
    ASSERT_EQ(ClientRectOf(w), (RECT{0, 0, 100, 100}));
    // GWL_STYLE replaces the whole word, so WS_CHILD and WS_VISIBLE have to be given again beside
    // the style under test.
    SetWindowLongA(w, GWL_STYLE, static_cast<LONG>(WS_CHILD | WS_VISIBLE | c.style));
    SetWindowLongA(w, GWL_EXSTYLE, static_cast<LONG>(c.exStyle));
    EXPECT_EQ(ClientRectOf(w), (RECT{0, 0, 100, 100}));  // styles alone change nothing yet
    Log().clear();
    // The zeros for position and size are ignored because of the flags. SWP_FRAMECHANGED alone
    // makes the window work out its client area again.
    SetWindowPos(w, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    const int width = c.client.right - c.client.left, height = c.client.bottom - c.client.top;
    EXPECT_EQ(ClientRectOf(w), (RECT{0, 0, width, height}));
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    // The parent has no frame and sits at the screen's origin, so only the child's position and
    // frame add up. For "Caption" this is (10 + 3, 10 + 22) = (13, 32).
    EXPECT_EQ(origin, (POINT{10 + c.client.left, 10 + c.client.top}));
    EXPECT_EQ(WindowRectOf(w), (RECT{10, 10, 110, 110}));
    EXPECT_EQ(Count(w, WM_NCCALCSIZE), 1);
    // WM_SIZE reports a change of the client area, not of the outer rectangle. "Caption" goes from
    // 100 x 100 to 94 x 75 and gets one, while "None" is recalculated but gets none.
    const bool resized = width != 100 || height != 100;
    ASSERT_EQ(Count(w, WM_SIZE), resized ? 1 : 0);
    if (resized) {
        EXPECT_EQ(Messages(w, WM_SIZE)[0].lParam, MAKELPARAM(width, height));
    }
}

// Border and client edge add up (1 + 2 = 3), but a thick frame replaces the caption's own 3 pixel
// frame with 4. The caption itself adds 19 at the top in both cases: 22 - 3 and 23 - 4.
INSTANTIATE_TEST_SUITE_P(
    Styles, FrameTest,
    ::testing::Values(
        FrameCase{"None", 0, 0, {0, 0, 100, 100}},
        FrameCase{"Border", WS_BORDER, 0, {1, 1, 99, 99}},
        FrameCase{"StaticEdge", 0, WS_EX_STATICEDGE, {1, 1, 99, 99}},
        FrameCase{"ClientEdge", 0, WS_EX_CLIENTEDGE, {2, 2, 98, 98}},
        FrameCase{"DialogModalFrame", 0, WS_EX_DLGMODALFRAME, {3, 3, 97, 97}},
        FrameCase{"ThickFrame", WS_THICKFRAME, 0, {4, 4, 96, 96}},
        FrameCase{"Caption", WS_CAPTION, 0, {3, 22, 97, 97}},
        FrameCase{"CaptionThickFrame", WS_CAPTION | WS_THICKFRAME, 0, {4, 23, 96, 96}},
        FrameCase{"BorderAndClientEdge", WS_BORDER, WS_EX_CLIENTEDGE, {3, 3, 97, 97}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, SetParentNullKeepsTheOuterRectangleAndShrinksTheClient) {
    const HWND parent = CreateTop({100, 100, 500, 500});
    const HWND child = CreateChild(parent, {10, 20, 210, 170});
    // The new styles are set without SWP_FRAMECHANGED, so the client area takes account of them
    // only when SetParent moves the window.
    SetWindowLongA(
        child, GWL_STYLE,
        GetWindowLongA(child, GWL_STYLE) | static_cast<LONG>(WS_CAPTION | WS_THICKFRAME));
    EXPECT_EQ(SetParent(child, 0), parent);
    EXPECT_EQ(WindowRectOf(child), (RECT{10, 20, 210, 170}));  // the same numbers, on the screen
    const int frame = GetSystemMetrics(SM_CXFRAME), caption = GetSystemMetrics(SM_CYCAPTION);
    // The outer size stays 200 x 150. The frame comes off both sides and the caption only off the
    // height.
    EXPECT_EQ(ClientRectOf(child), (RECT{0, 0, 200 - 2 * frame, 150 - 2 * frame - caption}));
    EXPECT_EQ(GetParent(child), 0u);
    EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), child);
    DestroyWindow(parent);
    EXPECT_TRUE(IsWindow(child));  // no longer a child of it

    // Back into a window: the same numbers again, now in its client coordinates.
    const HWND host = CreateTop({300, 300, 600, 600});
    SetParent(child, host);
    // The host's client origin is (300, 300), so (10, 20) becomes (310, 320), and the 200 x 150
    // size gives the far corner.
    EXPECT_EQ(WindowRectOf(child), (RECT{310, 320, 510, 470}));
    EXPECT_EQ(GetParent(child), host);
    // The host is now the child's parent, so the reverse would make a loop. The call returns 0.
    EXPECT_EQ(SetParent(host, child), 0u);  // no cycles
}

TEST_F(WindowTest, WindowPosChangingMayAdjustTheRequest) {
    const HWND w = CreateTop({0, 0, 100, 100});
    // The handler edits the WINDOWPOS record in place, and the window manager reads it back. A
    // width of 400 is cut to 150, so the right edge lands at 20 + 150 = 170.
    On(w, WM_WINDOWPOSCHANGING, [](HWND, WPARAM, LPARAM lparam) {
        auto pos = kernel::Read<WINDOWPOS>(static_cast<ADDR32>(lparam));
        pos.cx = std::min(pos.cx, 150);
        kernel::Write(static_cast<ADDR32>(lparam), pos);
        return std::optional<LRESULT>(0);
    });
    Log().clear();
    MoveWindow(w, 20, 30, 400, 50, TRUE);
    EXPECT_EQ(WindowRectOf(w), (RECT{20, 30, 170, 80}));
    const std::vector<UINT> expected{WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED,
                                     WM_MOVE, WM_SIZE};
    EXPECT_EQ(Sequence(w, expected), expected);
    EXPECT_EQ(Messages(w, WM_SIZE)[0].lParam, MAKELPARAM(150, 50));

    Log().clear();
    // This is exactly the rectangle the window already has, so neither a size nor a move is
    // reported.
    SetWindowPos(w, 0, 20, 30, 150, 50, SWP_NOZORDER | SWP_NOSENDCHANGING);
    EXPECT_EQ(Count(w, WM_WINDOWPOSCHANGING), 0);
    EXPECT_EQ(Count(w, WM_SIZE) + Count(w, WM_MOVE), 0);  // nothing changed
    // SWP_NOSIZE makes the 999s meaningless, and the 150 x 50 size is kept.
    SetWindowPos(w, 0, 5, 5, 999, 999, SWP_NOZORDER | SWP_NOSIZE);
    EXPECT_EQ(WindowRectOf(w), (RECT{5, 5, 155, 55}));
    SetWindowPos(w, 0, 70, 70, 10, 20, SWP_NOZORDER | SWP_NOMOVE);
    EXPECT_EQ(WindowRectOf(w), (RECT{5, 5, 15, 25}));
    // Negative sizes become zero. The handler's std::min lets -5 through, so the limit is applied
    // after it has run.
    SetWindowPos(w, 0, 0, 0, -5, -5, SWP_NOZORDER | SWP_NOMOVE);
    EXPECT_EQ(WindowRectOf(w), (RECT{5, 5, 5, 5}));
}

TEST_F(WindowTest, ZOrderFollowsInsertAfterAndTopmostBands) {
    const HWND a = CreateTop({0, 0, 10, 10});
    const HWND b = CreateTop({0, 0, 10, 10});
    const HWND c = CreateTop({0, 0, 10, 10});
    const HWND desk = GetDesktopWindow();
    // Walks the desktop's children from the top of the z-order down. A new window enters at the
    // top, hence c, b, a.
    auto order = [&] {
        std::vector<HWND> out;
        for (HWND h = GetWindow(desk, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) out.push_back(h);
        return out;
    };
    EXPECT_EQ(order(), (std::vector<HWND>{c, b, a}));
    SetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(order(), (std::vector<HWND>{b, a, c}));
    SetWindowPos(a, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_TRUE(GetWindowLongA(a, GWL_EXSTYLE) & WS_EX_TOPMOST);
    SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(order(), (std::vector<HWND>{a, c, b}));  // HWND_TOP stays below the topmost band
    // The second argument is the window to be placed behind. c is already directly above b, so
    // nothing moves.
    SetWindowPos(b, c, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(order(), (std::vector<HWND>{a, c, b}));
    SetWindowPos(c, b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(order(), (std::vector<HWND>{a, b, c}));
    // Leaving the topmost band clears the style bit and puts a at the top of the ordinary windows,
    // so the order looks the same.
    SetWindowPos(a, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_FALSE(GetWindowLongA(a, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(order(), (std::vector<HWND>{a, b, c}));
    EXPECT_EQ(GetWindow(b, GW_HWNDPREV), a);
    EXPECT_EQ(GetWindow(b, GW_HWNDFIRST), a);
    EXPECT_EQ(GetWindow(b, GW_HWNDLAST), c);
    SetWindowPos(b, b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);  // after itself
    EXPECT_EQ(order(), (std::vector<HWND>{a, b, c}));

    // An owned window stays above its owner when the owner comes to the top.
    const HWND owned = CreateTop({0, 0, 10, 10}, WS_POPUP | WS_VISIBLE, 0, kPlainClass, c);
    // The owned window is sent to the bottom first, so that raising its owner has to bring it
    // along.
    SetWindowPos(owned, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(order(), (std::vector<HWND>{owned, c, a, b}));
}

TEST_F(WindowTest, ShowHideAndVisibilityOfAncestors) {
    const HWND top = CreateTop({0, 0, 100, 100}, WS_POPUP);
    const HWND child = CreateChild(top, {0, 0, 10, 10});
    EXPECT_FALSE(IsWindowVisible(child));  // its parent is hidden
    // ShowWindow returns whether the window was visible before, not whether the call worked.
    EXPECT_FALSE(ShowWindow(top, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(child));
    EXPECT_TRUE(ShowWindow(top, SW_SHOWNORMAL));
    EXPECT_TRUE(ShowWindow(top, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(top));
    // One message for the first show and one for the hide. Showing a window that is already
    // visible sends none.
    EXPECT_EQ(Sequence(top, {WM_SHOWWINDOW}).size(), 2u);
    EXPECT_EQ(GetActiveWindow(), 0u);
    EXPECT_FALSE(ShowWindow(top, SW_HIDE));
}

TEST_F(WindowTest, EnableWindowReportsThePreviousState) {
    const HWND w = CreateTop({0, 0, 100, 100});
    // The result is true if the window was disabled before the call, so the first call on an
    // enabled window gives false.
    EXPECT_FALSE(EnableWindow(w, FALSE));
    EXPECT_FALSE(IsWindowEnabled(w));
    EXPECT_TRUE(EnableWindow(w, FALSE));
    // Disabling a window twice sends WM_ENABLE only for the real change.
    EXPECT_EQ(Count(w, WM_ENABLE), 1);
    EXPECT_TRUE(EnableWindow(w, TRUE));
    EXPECT_TRUE(IsWindowEnabled(w));
    EXPECT_EQ(Count(w, WM_ENABLE), 2);
}

LRESULT CountingProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
// The procedure that CountingProc displaced. It must be set before a message that CountingProc
// forwards arrives.
WNDPROC g_previous = 0;
int g_subclassed = 0;

// Answers WM_USER + 1 itself, before the counter, and counts and forwards everything else.
LRESULT CountingProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_USER + 1) return 77;
    ++g_subclassed;
    return CallWindowProcA(g_previous, hwnd, msg, wparam, lparam);
}

TEST_F(WindowTest, WindowLongsAndSubclassingThroughTheProcedureSlot) {
    const HWND w = CreateTop({0, 0, 100, 100});
    const WNDPROC mine = user::RegisterWindowProc("vc.test.counting", &CountingProc);
    EXPECT_EQ(user::RegisterWindowProc("vc.test.counting", &CountingProc), mine);
    g_subclassed = 0;
    g_previous = static_cast<WNDPROC>(SetWindowLongA(w, GWL_WNDPROC, static_cast<LONG>(mine)));
    EXPECT_EQ(g_previous, RecordingProcAddress());
    EXPECT_EQ(static_cast<WNDPROC>(GetWindowLongA(w, GWL_WNDPROC)), mine);
    EXPECT_EQ(SendMessageA(w, WM_USER + 1, 0, 0), 77);
    Log().clear();
    SendMessageA(w, WM_USER + 2, 0, 0);
    // Only WM_USER + 2 is counted, because WM_USER + 1 returned before the increment.
    EXPECT_EQ(g_subclassed, 1);
    EXPECT_EQ(Count(w, WM_USER + 2), 1);  // forwarded to the recording procedure
    SetWindowLongA(w, GWL_WNDPROC, static_cast<LONG>(g_previous));

    // SetWindowLongA returns the former value, and the user data starts at 0.
    EXPECT_EQ(SetWindowLongA(w, GWL_USERDATA, 99), 0);
    EXPECT_EQ(GetWindowLongA(w, GWL_USERDATA), 99);
    SetWindowLongA(w, GWL_ID, 7);
    EXPECT_EQ(GetWindowLongA(w, GWL_ID), 7);
    Log().clear();
    SetWindowLongA(w, GWL_EXSTYLE, static_cast<LONG>(WS_EX_TOOLWINDOW));
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(w, GWL_EXSTYLE)), WS_EX_TOOLWINDOW);
    EXPECT_EQ(Sequence(w, {WM_STYLECHANGING, WM_STYLECHANGED}),
              (std::vector<UINT>{WM_STYLECHANGING, WM_STYLECHANGED}));
    EXPECT_EQ(GetWindowLongA(w, 1000), 0);  // no such extra bytes
    // An unknown window reads as 0, just as a missing offset does, so 0 alone does not tell an
    // error from a stored zero.
    EXPECT_EQ(GetWindowLongA(0x4444, GWL_STYLE), 0);
    EXPECT_EQ(CallWindowProcA(0x4444, w, WM_USER, 0, 0), 0);
}

TEST_F(WindowTest, TextPropertiesAndIdentity) {
    const HWND w = CreateTop({0, 0, 100, 100});
    EXPECT_TRUE(SetWindowTextA(w, "Vellacord"));
    EXPECT_EQ(GetWindowTextLengthA(w), 9);
    char small[5];
    // The buffer size includes the terminating null, so 5 bytes hold 4 characters.
    EXPECT_EQ(GetWindowTextA(w, small, sizeof(small)), 4);
    EXPECT_STREQ(small, "Vell");
    char name[32];
    GetClassNameA(w, name, sizeof(name));
    EXPECT_STREQ(name, kPlainClass);

    // Record addresses that point nowhere fail without touching anything.
    EXPECT_EQ(SendMessageA(w, WM_SETTEXT, 0, 0x7FFE0000), FALSE);
    EXPECT_EQ(SendMessageA(w, WM_GETTEXT, 10, 0x7FFE0000), 0);
    // The refused WM_SETTEXT has left the old text whole.
    EXPECT_EQ(GetWindowTextLengthA(w), 9);

    // Property names ignore case. Removing one returns its value, and a missing property reads as
    // 0.
    EXPECT_TRUE(SetPropA(w, "Owner", 1234));
    EXPECT_EQ(GetPropA(w, "OWNER"), 1234u);
    EXPECT_EQ(GetPropA(w, "other"), 0u);
    EXPECT_EQ(RemovePropA(w, "owner"), 1234u);
    EXPECT_EQ(GetPropA(w, "Owner"), 0u);
    EXPECT_EQ(RemovePropA(w, "Owner"), 0u);

    DWORD pid = 0;
    EXPECT_EQ(GetWindowThreadProcessId(w, &pid), GetCurrentThreadId());
    EXPECT_EQ(pid, GetCurrentProcessId());
}

TEST_F(WindowTest, CoordinatesMapThroughFramesAndParents) {
    const HWND top = CreateTop({100, 50, 400, 350}, WS_POPUP | WS_VISIBLE | WS_BORDER);
    const HWND child =
        CreateChild(top, {10, 20, 110, 120}, WS_CHILD | WS_VISIBLE, WS_EX_CLIENTEDGE);
    POINT p{0, 0};
    ClientToScreen(child, &p);
    EXPECT_EQ(p, (POINT{100 + 1 + 10 + 2, 50 + 1 + 20 + 2}));
    ScreenToClient(child, &p);
    EXPECT_EQ(p, (POINT{0, 0}));
    // The child's client origin lies at (10 + 2, 20 + 2) inside the parent's client area, so (5,
    // 5) maps to (17, 27).
    POINT points[2] = {{0, 0}, {5, 5}};
    const int offset = MapWindowPoints(child, top, points, 2);
    EXPECT_EQ(points[1], (POINT{17, 27}));
    // The low word of the result holds the horizontal shift. It is signed, hence the cast to
    // int16_t.
    EXPECT_EQ(static_cast<int16_t>(LOWORD(static_cast<uint32_t>(offset))), 12);
    // A target of 0 means the screen, and only the first point is mapped: (12, 22) plus (101, 51)
    // is (113, 73).
    MapWindowPoints(top, 0, points, 1);
    EXPECT_EQ(points[0], (POINT{113, 73}));
    // The outer rectangle starts before the child's own edge, so its corner is 2 pixels less than
    // the client origin: (111, 71).
    EXPECT_EQ(WindowRectOf(child), (RECT{111, 71, 211, 171}));
    // The point is in the parent's client coordinates. A point over no child yields the parent
    // itself, and one outside the client area yields 0.
    EXPECT_EQ(ChildWindowFromPoint(top, {15, 25}), child);
    EXPECT_EQ(ChildWindowFromPoint(top, {200, 200}), top);
    EXPECT_EQ(ChildWindowFromPoint(top, {-1, 5}), 0u);
    EXPECT_EQ(WindowRectOf(GetDesktopWindow()), (RECT{0, 0, 1024, 768}));
    EXPECT_TRUE(IsChild(top, child));
    EXPECT_FALSE(IsChild(child, top));
}

}  // namespace
