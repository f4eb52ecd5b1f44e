// Messages: sending and posting, the queue and its order, the pumps, modal loops, waiting on
// the clock, timers and the exports.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/surface.h"
#include "host/platform/kernel/clock.h"
#include "host/platform/kernel/memory.h"
#include "host/platform/kernel/modules.h"
#include "host/platform/kernel/system.h"
#include "host/platform/kernel/threads.h"
#include "host/platform/user/thunk.h"
#include "tests/support/user_fixture.h"

namespace {

using vc::test::UserFixture;

// Drives the message queue, the timers and the modal loops through Win32-style calls and checks
// what arrives at window procedures. A test typically creates a window, drains its creation
// messages with PumpPending, acts, and then reads the fixture's log through Count, Sequence or
// Messages. A handler installed with On supplies the result of a message, and the message is still
// logged. Time is virtual unless a test switches to the real clock: Run, Advance and waiting calls
// move it, so tick counts and times can be exact. The last test routes a window procedure through
// a thunk built in allocated memory, which calls a C++ target before the previous procedure.
class MessageTest : public UserFixture {};

TEST_F(MessageTest, SendCallsAtOncePostWaitsForThePump) {
    const HWND w = CreateTop({0, 0, 100, 100});
    user::PumpPending();
    Log().clear();
    // Doubling wparam shows that the handler's result travels back through SendMessageA: 21 goes
    // in and 42 comes out, with no pump in between.
    On(w, WM_USER, [](HWND, WPARAM wparam, LPARAM) { return std::optional<LRESULT>(wparam * 2); });
    EXPECT_EQ(SendMessageA(w, WM_USER, 21, 0), 42);
    EXPECT_TRUE(PostMessageA(w, WM_USER + 1, 1, 0));
    EXPECT_TRUE(PostMessageA(w, WM_USER + 2, 2, 0));
    EXPECT_EQ(Count(w, WM_USER + 1), 0);
    // PumpPending reports whether it handled anything, so it is true for the two posted messages
    // and false once the queue is empty.
    EXPECT_TRUE(user::PumpPending());
    EXPECT_EQ(Sequence(w, {WM_USER + 1, WM_USER + 2}),
              (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
    EXPECT_FALSE(user::PumpPending());
    // No window has this handle, so the post must fail instead of queueing a message nobody can
    // receive.
    EXPECT_FALSE(PostMessageA(0x5151, WM_USER, 0, 0));
}

TEST_F(MessageTest, AnotherThreadMayPost) {
    // Static because the thread entry is a lambda without captures. It has to be set before the
    // thread starts.
    static HWND target = 0;
    target = CreateTop({0, 0, 100, 100});
    const ADDR32 entry = kernel::RegisterThreadEntry("vc.test.poster", [](uint32_t value) -> DWORD {
        PostMessageA(target, WM_USER + 9, value, 0);
        return 0;
    });
    const HANDLE thread = CreateThread(nullptr, 0, entry, 31, 0, nullptr);
    ASSERT_NE(thread, 0u);
    // Waiting for the thread guarantees that the message is queued before this thread pumps.
    // Without the wait the pump could find an empty queue and the count would be 0.
    EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
    CloseHandle(thread);
    user::PumpPending();
    ASSERT_EQ(Count(target, WM_USER + 9), 1);
    // The thread parameter 31 became wParam, so it made the whole trip from CreateThread to the
    // window procedure.
    EXPECT_EQ(Messages(target, WM_USER + 9)[0].wParam, 31u);
}

// A worker's send waits for the user-interface thread, which handles it in its pump and hands
// the answer back; the worker's post waits in the queue. Nothing else is allowed there: windows,
// input state and GDI objects are refused (0 and ERROR_INVALID_THREAD_ID) and stay as they were.
TEST_F(MessageTest, AWorkerThreadsSendIsHandledOnTheUserInterfaceThread) {
    struct Refusal {
        const char* call;
        uint32_t result;
        DWORD error;
    };
    static HWND target = 0;
    static HBRUSH uiBrush = 0;
    static std::atomic<LRESULT> answer{0};
    static std::vector<Refusal> refusals;
    target = CreateTop({0, 0, 100, 100});
    answer = 0;
    refusals.clear();
    SetFocus(target);
    SetCapture(target);
    uiBrush = CreateSolidBrush(0x0000FF);
    const gdi::ObjectCounts before = gdi::LiveObjectCounts();
    const std::thread::id uiThread = std::this_thread::get_id();
    std::thread::id handledOn;
    On(target, WM_USER + 7, [&](HWND, WPARAM wparam, LPARAM) {
        handledOn = std::this_thread::get_id();
        return std::optional<LRESULT>(wparam + 1);
    });
    const ADDR32 entry = kernel::RegisterThreadEntry("vc.test.sender", [](uint32_t value) -> DWORD {
        PostMessageA(target, WM_USER + 9, value, 0);
        answer = SendMessageA(target, WM_USER + 7, value, 0);
        const auto refused = [](const char* call, uint32_t result) {
            refusals.push_back({call, result, GetLastError()});
            SetLastError(0);
        };
        SetLastError(0);
        refused("CreateWindowExA", CreateWindowExA(0, "Static", "", 0, 0, 0, 5, 5, 0, 0, 0, 0));
        refused("GetFocus", GetFocus());
        refused("GetCapture", GetCapture());
        refused("ReleaseCapture", ReleaseCapture());
        refused("CreateCompatibleDC", CreateCompatibleDC(0));
        refused("CreateSolidBrush", CreateSolidBrush(0x00FF00));
        refused("CreateRectRgn", CreateRectRgn(0, 0, 10, 10));
        refused("GetStockObject", GetStockObject(BLACK_BRUSH));
        refused("GetObjectType", GetObjectType(uiBrush));
        refused("DeleteObject", DeleteObject(uiBrush));
        return 0;
    });
    Log().clear();
    const HANDLE thread = CreateThread(nullptr, 0, entry, 41, 0, nullptr);
    ASSERT_NE(thread, 0u);
    // The worker stays blocked in its send until this thread pumps.
    for (int i = 0; i < 5000 && WaitForSingleObject(thread, 0) == WAIT_TIMEOUT; ++i) {
        user::PumpPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0);
    CloseHandle(thread);
    EXPECT_EQ(answer, 42);
    EXPECT_EQ(handledOn, uiThread);
    ASSERT_FALSE(refusals.empty());
    for (const Refusal& r : refusals) {
        EXPECT_EQ(r.result, 0u) << r.call;
        EXPECT_EQ(r.error, ERROR_INVALID_THREAD_ID) << r.call;
    }
    // Nothing the worker was refused changed the user-interface thread's state, which still works.
    EXPECT_EQ(GetFocus(), target);
    EXPECT_EQ(GetCapture(), target);
    EXPECT_EQ(gdi::LiveObjectCounts(), before);
    EXPECT_EQ(GetObjectType(uiBrush), OBJ_BRUSH);
    const HDC dc = CreateCompatibleDC(0);
    const HRGN region = CreateRectRgn(0, 0, 10, 10);
    EXPECT_NE(dc, 0u);
    EXPECT_EQ(SelectObject(dc, uiBrush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetObjectType(region), OBJ_REGION);
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_TRUE(DeleteObject(region));
    EXPECT_TRUE(DeleteObject(uiBrush));
    EXPECT_TRUE(ReleaseCapture());
    user::PumpPending();
    EXPECT_EQ(Sequence(target, {WM_USER + 9, WM_USER + 7}),
              (std::vector<UINT>{WM_USER + 7, WM_USER + 9}));
}

TEST_F(MessageTest, PeekFiltersAndLeavesMessagesWhenAsked) {
    const HWND a = CreateTop({0, 0, 100, 100});
    const HWND b = CreateTop({0, 0, 100, 100});
    user::PumpPending();
    PostMessageA(a, WM_USER + 5, 0, 0);
    PostMessageA(b, WM_USER + 6, 0, 0);
    PostMessageA(0, WM_APP, 3, 0);
    MSG msg;
    // The window filter skips the older message for a, and PM_NOREMOVE leaves b's message in
    // place, which is why it turns up again in the last successful peek.
    ASSERT_TRUE(PeekMessageA(&msg, b, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_USER + 6);
    // Equal lower and upper bounds select one message number, so this takes the newest entry ahead
    // of two older ones. It was posted to no window, hence hwnd 0.
    ASSERT_TRUE(PeekMessageA(&msg, 0, WM_APP, WM_APP, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, 0u);
    EXPECT_EQ(msg.wParam, 3u);
    // Without filters the remaining messages come out in posting order: a's first, then b's.
    ASSERT_TRUE(PeekMessageA(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 5);
    ASSERT_TRUE(PeekMessageA(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 6);
    EXPECT_FALSE(PeekMessageA(&msg, 0, 0, 0, PM_REMOVE));
}

TEST_F(MessageTest, QuitEndsGetMessageAfterThePostedMessages) {
    const HWND w = CreateTop({0, 0, 100, 100});
    user::PumpPending();
    PostMessageA(w, WM_USER, 0, 0);
    // Quit waits behind posted messages: the first GetMessageA delivers WM_USER, and the second
    // returns false with the exit code 3 in wParam.
    PostQuitMessage(3);
    MSG msg;
    EXPECT_TRUE(GetMessageA(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, WM_USER);
    DispatchMessageA(&msg);
    EXPECT_FALSE(GetMessageA(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(MessageTest, QueueStatusReportsWhatIsWaiting) {
    const HWND w = CreateTop({0, 0, 100, 100});
    user::PumpPending();
    EXPECT_EQ(GetQueueStatus(QS_ALLINPUT), 0u);
    PostMessageA(w, WM_USER, 0, 0);
    InvalidateRect(w, nullptr, TRUE);
    const DWORD status = GetQueueStatus(QS_ALLINPUT);
    // The high word tells what is waiting now. Invalidating posts nothing, yet the pending update
    // area must show up as QS_PAINT.
    EXPECT_EQ(HIWORD(status) & (QS_POSTMESSAGE | QS_PAINT), QS_POSTMESSAGE | QS_PAINT);
    // The post and the paint are still waiting, but the mask asks for timers alone and none is
    // set.
    EXPECT_EQ(HIWORD(GetQueueStatus(QS_TIMER)), 0u);
    user::PumpPending();
    SetTimer(w, 1, 50, 0);
    // Advance moves the clock without pumping, so the 50 ms timer is due but its message has not
    // been handled yet.
    kernel::clock::Advance(50);
    EXPECT_EQ(HIWORD(GetQueueStatus(QS_TIMER)), QS_TIMER);
}

TEST_F(MessageTest, TimersFollowTheVirtualClock) {
    const HWND w = CreateTop({0, 0, 100, 100});
    EXPECT_EQ(SetTimer(w, 5, 100, 0), 5u);
    // 1000 ms at a 100 ms period gives ten ticks, stamped 100, 200 and so on to 1000. The stamps
    // rely on the clock standing at 0 when the timer is set.
    Run(1000);
    auto ticks = Messages(w, WM_TIMER);
    ASSERT_EQ(ticks.size(), 10u);
    for (size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_EQ(ticks[i].wParam, 5u);
        EXPECT_EQ(ticks[i].time, 100 * (i + 1));
    }
    SetTimer(w, 5, 300, 0);  // the same id: replaced and restarted
    // Restarted at 1000, the timer fires at 1300 and 1600, so the total goes from 10 to 12.
    Run(600);
    EXPECT_EQ(Count(w, WM_TIMER), 12);
    EXPECT_TRUE(KillTimer(w, 5));
    EXPECT_FALSE(KillTimer(w, 5));
    Run(1000);
    EXPECT_EQ(Count(w, WM_TIMER), 12);
    EXPECT_EQ(SetTimer(0x5151, 1, 10, 0), 0u);
}

TEST_F(MessageTest, TimersAlsoRunOnTheRealClock) {
    const HWND w = CreateTop({0, 0, 100, 100});
    // On the real clock, 80 ms has room for about eight ticks of 10 ms. The check asks for two, so
    // a slow machine does not fail it.
    kernel::clock::UseRealClock(true);
    SetTimer(w, 1, 10, 0);
    Run(80);
    kernel::clock::UseRealClock(false);
    EXPECT_GE(Count(w, WM_TIMER), 2);
}

// A timer procedure is a plain function and cannot carry test state, so its calls are recorded
// here. The test clears it before each phase it checks.
std::vector<std::pair<HWND, UINT>> g_ticks;

void TickProc(HWND hwnd, UINT msg, UINT id, DWORD) {
    EXPECT_EQ(msg, static_cast<UINT>(WM_TIMER));
    g_ticks.emplace_back(hwnd, id);
}

TEST_F(MessageTest, TimerProceduresAndWindowlessTimers) {
    g_ticks.clear();
    const TIMERPROC proc = user::RegisterTimerProc("vc.test.tick", &TickProc);
    // Without a window the call makes up a fresh id, so two identical calls give two separate
    // timers.
    const UINT first = SetTimer(0, 0, 50, proc);
    const UINT second = SetTimer(0, 0, 50, proc);
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    const HWND w = CreateTop({0, 0, 100, 100});
    SetTimer(w, 9, 200, proc);
    Run(200);
    // In 200 ms a 50 ms timer fires at 50, 100, 150 and 200, and the window's 200 ms timer fires
    // once.
    EXPECT_EQ(std::count(g_ticks.begin(), g_ticks.end(), std::make_pair(HWND{0}, first)), 4);
    EXPECT_EQ(std::count(g_ticks.begin(), g_ticks.end(), std::make_pair(w, 9u)), 1);
    EXPECT_EQ(Count(w, WM_TIMER), 0);  // the procedure gets it instead of the window
    DestroyWindow(w);                  // its timers die with it
    // These two belong to no window, so destroying w does not stop them and they are killed by id.
    KillTimer(0, first);
    KillTimer(0, second);
    g_ticks.clear();
    Run(1000);
    EXPECT_TRUE(g_ticks.empty());
}

TEST_F(MessageTest, AHandlerThatNeverValidatesDoesNotSpinThePump) {
    const HWND w = CreateTop({0, 0, 100, 100});
    // This handler answers without BeginPaint, so the update area stays invalid. The pump must
    // still count the paint as delivered, or it would send WM_PAINT forever.
    On(w, WM_PAINT, [](HWND, WPARAM, LPARAM) { return std::optional<LRESULT>(0); });
    user::PumpPending();
    EXPECT_EQ(Count(w, WM_PAINT), 1);
    EXPECT_FALSE(user::PumpPending());
}

TEST_F(MessageTest, PumpingInsideAPaintDoesNotPaintTheSameWindowAgain) {
    const HWND w = CreateTop({0, 0, 100, 100});
    int depth = 0, deepest = 0;
    On(w, WM_PAINT, [&](HWND h, WPARAM, LPARAM) {
        ++depth;
        deepest = std::max(deepest, depth);
        // The area is still invalid at this point because BeginPaint comes later. If the nested
        // pump painted this window again, deepest would reach 2.
        user::PumpPending();  // as DoEvents in a Paint handler
        PAINTSTRUCT ps;
        BeginPaint(h, &ps);
        EndPaint(h, &ps);
        --depth;
        return std::optional<LRESULT>(0);
    });
    user::PumpPending();
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(Count(w, WM_PAINT), 1);
}

TEST_F(MessageTest, ModalLoopRunsUntilFinishedAndAdvancesToTimers) {
    const HWND w = CreateTop({0, 0, 100, 100});
    bool done = false;
    On(w, WM_TIMER, [&done](HWND, WPARAM, LPARAM) {
        done = true;
        return std::optional<LRESULT>(0);
    });
    SetTimer(w, 1, 250, 0);
    // With an empty queue the loop moves the clock to the next timer, so it ends at exactly 250
    // ms, when the handler sets done.
    EXPECT_EQ(user::RunModalLoop([&] { return done; }), user::kModalFinished);
    EXPECT_EQ(kernel::clock::NowMs(), 250u);
    KillTimer(w, 1);
    // No message, timer or idle hook is left that could finish the loop, so it reports a stall
    // instead of hanging.
    EXPECT_EQ(user::RunModalLoop([] { return false; }), user::kModalStalled);
}

TEST_F(MessageTest, ModalLoopAsksTheIdleHookAndHandsQuitOutward) {
    const HWND w = CreateTop({0, 0, 100, 100});
    int asked = 0;
    // The loop calls the hook when it has nothing to do. True means that new work may have arrived
    // and the loop goes on; false lets it stall. The first call clicks and ends the first loop,
    // and the second call stalls the next one, so asked ends at 2.
    user::SetIdleHook([&] {
        ++asked;
        if (asked == 1) {
            Click(50, 50);  // a script command run inside the loop
            return true;
        }
        return false;
    });
    bool clicked = false;
    On(w, WM_LBUTTONUP, [&clicked](HWND, WPARAM, LPARAM) {
        clicked = true;
        return std::optional<LRESULT>(0);
    });
    EXPECT_EQ(user::RunModalLoop([&] { return clicked; }), user::kModalFinished);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(user::RunModalLoop([] { return false; }), user::kModalStalled);
    EXPECT_EQ(asked, 2);

    // The hook refers to locals of this test, so it must be removed before they go out of scope.
    user::SetIdleHook(nullptr);
    PostQuitMessage(0);
    EXPECT_EQ(user::RunModalLoop([] { return false; }), user::kModalQuit);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, 0, 0, 0, PM_REMOVE));  // still there for the outer loop
    EXPECT_EQ(msg.message, WM_QUIT);
}

TEST_F(MessageTest, MsgWaitWaitsOnTheClock) {
    const HWND w = CreateTop({0, 0, 100, 100});
    user::PumpPending();
    const uint64_t start = kernel::clock::NowMs();
    // With no handles to wait for, the result depends on queue input and the timeout alone.
    // Nothing arrives, so the virtual clock moves the full 50 ms.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT), WAIT_TIMEOUT);
    EXPECT_EQ(kernel::clock::NowMs(), start + 50);
    SetTimer(w, 1, 20, 0);
    // The timer was set at start + 50 with 20 ms to go, so the wait ends at start + 70 and not
    // after its 1000 ms limit.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 1000, QS_TIMER), WAIT_OBJECT_0);
    EXPECT_EQ(kernel::clock::NowMs(), start + 70);
    KillTimer(w, 1);
    PostMessageA(w, WM_USER, 0, 0);
    // The message is already queued, so the wait returns at once and the clock stays at start +
    // 70.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_POSTMESSAGE),
              WAIT_OBJECT_0);
    EXPECT_EQ(kernel::clock::NowMs(), start + 70);
    user::PumpPending();
    // Nothing is queued and no timer runs, so even an infinite wait ends in a timeout instead of
    // blocking forever.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT), WAIT_TIMEOUT);
}

TEST_F(MessageTest, ExportsReachTheRealFunctions) {
    const HMODULE user32 = GetModuleHandleA("user32");
    ASSERT_NE(user32, 0u);
    const FARPROC call = GetProcAddress(user32, "CallWindowProcA");
    ASSERT_NE(call, 0u);
    // CodeTarget turns an export's address back into the host function behind it, so this proves
    // that the export is bound to the right function and not merely present.
    EXPECT_EQ(kernel::CodeTarget(call), reinterpret_cast<void*>(&CallWindowProcA));
    for (const char* name : {"SetWindowLongA", "GetWindowLongA", "DefWindowProcA"}) {
        EXPECT_NE(GetProcAddress(user32, name), 0u) << name;
    }
    const HMODULE comctl32 = LoadLibraryA("comctl32.dll");
    ASSERT_NE(comctl32, 0u);
    const FARPROC track = GetProcAddress(comctl32, "_TrackMouseEvent");
    EXPECT_EQ(kernel::CodeTarget(track), reinterpret_cast<void*>(&_TrackMouseEvent));

    // The default procedure's export works as a window procedure.
    const HWND w = CreateTop({0, 0, 100, 100});
    SetWindowTextA(w, "abc");
    EXPECT_EQ(CallWindowProcA(GetProcAddress(user32, "DefWindowProcA"), w, WM_GETTEXTLENGTH, 0, 0),
              3);
}

}  // namespace

namespace {

// A callee for forwarding thunks: it answers WM_USER + 3 itself and counts what it saw.
struct CountingTarget : SubclassTarget {
    int before = 0;
    void zSubclass_Proc(bool bBefore, int16_t& bHandled, int32_t& lReturn, int32_t&, int32_t& uMsg,
                        int32_t&, int32_t&) override {
        if (!bBefore) return;
        ++before;
        if (uMsg == static_cast<int32_t>(WM_USER + 3)) {
            bHandled = -1;
            lReturn = 5;
        }
        if (uMsg == static_cast<int32_t>(WM_USER + 5)) throw std::runtime_error("callee failed");
    }
};

std::vector<std::string> g_reported;

void RecordFailure(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        g_reported.push_back(e.what());
    }
}

CountingTarget g_target;

// Handle 7 is the value the test stores in the thunk's object slot. Other handles resolve to no
// target.
SubclassTarget* ResolveTestTarget(uint32_t handle) {
    return handle == 7 ? &g_target : nullptr;
}

TEST_F(MessageTest, AProcedureAddressThatIsAThunkRunsThroughIt) {
    const HWND w = CreateTop({0, 0, 100, 100});
    const HGLOBAL memory = GlobalAlloc(GPTR, user::kThunkSize);
    const ADDR32 block = GlobalLock(memory);
    user::FillThunkTemplate(kernel::MemoryPointer(block, user::kThunkSize));
    const ADDR32 call = GetProcAddress(GetModuleHandleA("user32"), "CallWindowProcA");
    const auto write = [&](uint32_t slot, int32_t value) { kernel::Write(block + slot, value); };
    write(user::thunk_slot::kBeforeCount, -1);  // every message
    write(user::thunk_slot::kPrevious, static_cast<int32_t>(RecordingProcAddress()));
    write(user::thunk_slot::kCallDisplacement,
          static_cast<int32_t>(call - (block + user::thunk_slot::kCallDisplacement + 4)));
    write(user::thunk_slot::kObject, 7);
    SetThunkTargetResolver(&ResolveTestTarget, &RecordFailure);
    g_target.before = 0;
    g_reported.clear();

    SetWindowLongA(w, GWL_WNDPROC, static_cast<LONG>(block));
    Log().clear();
    EXPECT_EQ(SendMessageA(w, WM_USER + 3, 0, 0), 5);
    EXPECT_EQ(Count(w, WM_USER + 3), 0);  // answered before the previous procedure
    SendMessageA(w, WM_USER + 4, 0, 0);
    EXPECT_EQ(Count(w, WM_USER + 4), 1);
    EXPECT_EQ(g_target.before, 2);
    // A callee that fails: the failure is reported and the message goes on.
    SendMessageA(w, WM_USER + 5, 0, 0);
    EXPECT_EQ(g_reported, (std::vector<std::string>{"callee failed"}));
    EXPECT_EQ(Count(w, WM_USER + 5), 1);

    SetWindowLongA(w, GWL_WNDPROC, static_cast<LONG>(RecordingProcAddress()));
    SetThunkTargetResolver(nullptr);
    GlobalFree(memory);
}

}  // namespace
