// Procedures, sent and posted messages, the queue, the pump, modal loops and timers.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "host/platform/kernel/clock.h"
#include "host/platform/kernel/modules.h"
#include "host/platform/kernel/threads.h"
#include "host/platform/user/input.h"
#include "host/platform/user/thunk.h"
#include "host/platform/user/window.h"

namespace user {
namespace {

// The aliases give the WAIT_TIMEOUT and INFINITE macros typed names, so comparisons with DWORD
// arguments keep one type.
constexpr DWORD kWaitTimeout = WAIT_TIMEOUT;
constexpr DWORD kInfinite = INFINITE;
constexpr UINT kMinTimerMs = 10;
// Upper bound on the turns of PumpPending, RunFor and the simulated-clock wait. Handlers that post
// a new message each time they run would otherwise keep these loops going forever.
constexpr int kPumpGuard = 100000;

struct Queued {
    MSG msg;
    // Position in posting order, compared with the cutoff of PumpPending. Numbers never fall from
    // the front of the queue to its back, which TakePosted relies on.
    uint64_t seq = 0;
};

struct Timer {
    HWND hwnd = 0;
    UINT id = 0;
    UINT elapse = 0;
    TIMERPROC proc = 0;
    // Absolute time on the Now() clock, in milliseconds, not a remaining delay.
    uint64_t due = 0;
};

// A SendMessageA of a worker thread, waiting for the user-interface thread to handle it.
struct SentFromWorker {
    MSG msg{};
    LRESULT result = 0;
    // Set and tested under MessageState::lock, after `result` has been written, so a sender that
    // sees it true can read the result.
    bool done = false;
};

struct MessageState {
    std::mutex lock;  // guards the queue and the sends: other threads may post and send
    std::deque<Queued> queue;
    std::deque<std::shared_ptr<SentFromWorker>> sends;
    std::condition_variable sendHandled;
    uint64_t nextSeq = 1;
    // Quitting is a flag rather than a queued message. WM_QUIT therefore comes out only after the
    // wanted posted messages, and several requests collapse into one with the latest exit code.
    bool quit = false;
    int quitCode = 0;
    LONG lastTime = 0;
    DWORD lastPos = 0;
    std::map<WNDPROC, NativeWindowProc> windowProcs;
    std::map<TIMERPROC, NativeTimerProc> timerProcs;
    std::vector<Timer> timers;
    UINT nextTimerId = 1;
    std::function<bool()> idleHook;
};

MessageState& M() {
    // Built on first use, so registrations made while other statics are being initialised already
    // find it ready.
    static MessageState state;
    return state;
}

uint64_t Now() {
    return kernel::clock::NowMs();
}

// Both bounds are inclusive, and 0 with 0 means no filter at all.
bool InRange(UINT msg, UINT min, UINT max) {
    return (min == 0 && max == 0) || (msg >= min && msg <= max);
}

// A filter of 0 accepts everything and -1 only messages without a window. With a real window as
// the filter, messages without a window never match.
bool MatchesWindow(HWND msgHwnd, HWND filter) {
    if (filter == 0) return true;
    if (filter == static_cast<HWND>(-1)) return msgHwnd == 0;
    return msgHwnd != 0 && IsDescendant(filter, msgHwnd);
}

void Enqueue(const MSG& msg, bool front) {
    auto& m = M();
    std::lock_guard<std::mutex> guard(m.lock);
    Queued q{msg, 0};
    if (front) {
        // A message put in front takes the number of the current head, so the numbers stay in
        // order. With a head of 7 and nextSeq at 12, it gets 7. If it got 12, a TakePosted limited
        // to 11 would stop at it and miss all the older messages behind.
        q.seq = m.queue.empty() ? m.nextSeq++ : m.queue.front().seq;
        m.queue.push_front(q);
    } else {
        q.seq = m.nextSeq++;
        m.queue.push_back(q);
    }
}

MSG MakeMsg(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    MSG m;
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = wparam;
    m.lParam = lparam;
    // Time and cursor position are stamped here, so a posted message carries the moment of
    // posting, while WM_PAINT, WM_TIMER and WM_QUIT carry the moment they were peeked.
    m.time = GetTickCount();
    m.pt = input::CursorPos();
    return m;
}

bool TakePosted(MSG* out, HWND filter, UINT min, UINT max, bool remove, uint64_t maxSeq) {
    auto& m = M();
    std::lock_guard<std::mutex> guard(m.lock);
    for (auto it = m.queue.begin(); it != m.queue.end(); ++it) {
        // Stopping is enough because the numbers never fall towards the back: nothing after this
        // entry can be older than the limit.
        if (it->seq > maxSeq) break;
        if (!MatchesWindow(it->msg.hwnd, filter) || !InRange(it->msg.message, min, max)) continue;
        *out = it->msg;
        if (remove) m.queue.erase(it);
        return true;
    }
    return false;
}

LRESULT SendOnThisThread(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (hwnd == HWND_BROADCAST) {
        // Loops over a copy of the child list, since a handler may create or destroy top-level
        // windows. Send looks each handle up again, so one that has gone in the meantime is
        // skipped. A broadcast has no single result and gives 0.
        for (HWND h : std::vector<HWND>(Desktop().Children())) Send(h, msg, wparam, lparam);
        return 0;
    }
    return Send(hwnd, msg, wparam, lparam);
}

// Queues a worker's send and waits until the user-interface thread has handled it.
LRESULT SendFromWorkerThread(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    // Shared by this waiting thread and the queue, so the record lives until both have let go of
    // it.
    auto call = std::make_shared<SentFromWorker>();
    call->msg.hwnd = hwnd;
    call->msg.message = msg;
    call->msg.wParam = wparam;
    call->msg.lParam = lparam;
    auto& m = M();
    std::unique_lock<std::mutex> guard(m.lock);
    m.sends.push_back(call);
    // The wait gives up the lock while it sleeps, so the user-interface thread can take the call.
    // The predicate is needed because notify_all wakes every waiting sender, not just the one
    // whose call was handled.
    m.sendHandled.wait(guard, [&] { return call->done; });
    return call->result;
}

// Sends from worker threads come first in every pump, as the system delivers them.
void HandleSendsFromWorkers() {
    auto& m = M();
    for (;;) {
        std::shared_ptr<SentFromWorker> call;
        {
            // The lock covers only the removal. It must be free while the handler runs, because
            // the handler may post messages, which takes the same non-recursive mutex.
            std::lock_guard<std::mutex> guard(m.lock);
            if (m.sends.empty()) return;
            call = m.sends.front();
            m.sends.pop_front();
        }
        // Declared after `call`, so it is destroyed first and the record still exists when it is
        // marked. Marking under the lock keeps the sender from missing the wake-up between testing
        // `done` and falling asleep.
        struct Answer {
            MessageState& m;
            SentFromWorker& call;
            ~Answer() {  // the sender is released even when the handler fails
                {
                    std::lock_guard<std::mutex> guard(m.lock);
                    call.done = true;
                }
                m.sendHandled.notify_all();
            }
        } answer{m, *call};
        const MSG& s = call->msg;
        call->result = SendOnThisThread(s.hwnd, s.message, s.wParam, s.lParam);
    }
}

// One message in the order the system hands them out: posted messages and input, WM_QUIT,
// WM_PAINT, WM_TIMER. Posted messages newer than `maxSeq` wait.
bool PeekInternal(MSG* out, HWND filter, UINT min, UINT max, bool remove,
                  uint64_t maxSeq = UINT64_MAX) {
    // Done on each peek, whatever the filter, so a worker blocked in SendMessageA is served even
    // when the peek itself finds nothing.
    HandleSendsFromWorkers();
    FireDueHover();
    if (TakePosted(out, filter, min, max, remove, maxSeq)) return true;
    auto& m = M();
    // Quit is hidden from a peek for one particular window, but the message range does not hide
    // it. Peeking without removal leaves the flag set.
    if (m.quit && (filter == 0 || filter == static_cast<HWND>(-1))) {
        *out = MakeMsg(0, WM_QUIT, static_cast<WPARAM>(m.quitCode), 0);
        if (remove) m.quit = false;
        return true;
    }
    if (InRange(WM_PAINT, min, max)) {
        // `remove` plays no part here: WM_PAINT is made from the window's state and keeps coming
        // until the window is validated. DispatchMessageA sees to that for procedures that do
        // nothing.
        if (HWND h = NextWindowToPaint(filter)) {
            *out = MakeMsg(h, WM_PAINT, 0, 0);
            return true;
        }
    }
    return TakeDueTimer(filter, min, max, remove, out);
}

// Called for messages handed out by PeekMessageA and GetMessageA. The internal pumps skip it, so
// they leave GetMessageTime and GetMessagePos alone. The position is packed as two 16-bit halves,
// x in the low one.
void Remember(const MSG& msg) {
    M().lastTime = static_cast<LONG>(msg.time);
    M().lastPos = MAKELONG(static_cast<WORD>(msg.pt.x), static_cast<WORD>(msg.pt.y));
}

void SleepRealMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Gives the first scheduled time strictly after `now`, or UINT64_MAX for none. Being strict is
// what moves the clock on: at 100, with timers due at 90 and 130, the earliest is 90, so the loop
// below finds 130.
uint64_t NextEventAfter(uint64_t now) {
    const uint64_t next = NextScheduledTime();
    if (next != UINT64_MAX && next > now) return next;
    // Something is due now but not wanted by the caller: look past it.
    uint64_t best = UINT64_MAX;
    for (const Timer& t : M().timers) {
        if (t.due > now) best = std::min(best, t.due);
    }
    return best;
}

void AdvanceTo(uint64_t when) {
    const uint64_t now = Now();
    // The test keeps the unsigned subtraction from wrapping, so a time already past leaves the
    // clock alone.
    if (when > now) kernel::clock::Advance(when - now);
}

}  // namespace

bool IsNativeProc(WNDPROC proc) {
    return M().windowProcs.count(proc) != 0;
}

WNDPROC RegisterWindowProc(std::string_view name, NativeWindowProc proc) {
    if (!proc) return 0;
    // The address from RegisterCode is what window classes and callers hold; the map leads
    // CallWindowProcA from it back to the native function. A null procedure or a failed
    // registration gives 0.
    const WNDPROC address = kernel::RegisterCode(name, reinterpret_cast<void*>(proc));
    if (address != 0) M().windowProcs[address] = proc;
    return address;
}

TIMERPROC RegisterTimerProc(std::string_view name, NativeTimerProc proc) {
    if (!proc) return 0;
    const TIMERPROC address = kernel::RegisterCode(name, reinterpret_cast<void*>(proc));
    if (address != 0) M().timerProcs[address] = proc;
    return address;
}

LRESULT Send(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    WindowRef w = Find(hwnd);  // kept alive for the call
    // A window that no longer exists answers 0, the same as a procedure that returns 0.
    if (!w) return 0;
    return CallWindowProcA(w->Proc(), hwnd, msg, wparam, lparam);
}

void PostInput(const MSG& msg) {
    Enqueue(msg, false);
}

void PostInternal(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    Enqueue(MakeMsg(hwnd, msg, wparam, lparam), false);
}

void PostFront(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    Enqueue(MakeMsg(hwnd, msg, wparam, lparam), true);
}

void DropMessagesFor(HWND hwnd) {
    auto& m = M();
    std::lock_guard<std::mutex> guard(m.lock);
    m.queue.erase(std::remove_if(m.queue.begin(), m.queue.end(),
                                 [hwnd](const Queued& q) { return q.msg.hwnd == hwnd; }),
                  m.queue.end());
}

// Clears posted messages, the quit request and the idle hook. Timers, registered procedures and
// sends waiting from workers are kept; timers have their own ResetTimers.
void ResetQueue() {
    auto& m = M();
    {
        std::lock_guard<std::mutex> guard(m.lock);
        m.queue.clear();
    }
    m.quit = false;
    m.quitCode = 0;
    m.idleHook = nullptr;
}

// ---- Timers ----------------------------------------------------------------------------------

void KillTimersOf(HWND hwnd) {
    auto& t = M().timers;
    t.erase(std::remove_if(t.begin(), t.end(), [hwnd](const Timer& x) { return x.hwnd == hwnd; }),
            t.end());
}

void ResetTimers() {
    M().timers.clear();
    M().nextTimerId = 1;
}

bool TakeDueTimer(HWND filter, UINT min, UINT max, bool remove, MSG* out) {
    if (!InRange(WM_TIMER, min, max)) return false;
    const uint64_t now = Now();
    Timer* best = nullptr;
    for (Timer& t : M().timers) {
        if (t.due > now || !MatchesWindow(t.hwnd, filter)) continue;
        // The strict comparison lets the earlier entry in the list win when two timers are due at
        // the same time.
        if (!best || t.due < best->due) best = &t;
    }
    if (!best) return false;
    *out = MakeMsg(best->hwnd, WM_TIMER, best->id, static_cast<LPARAM>(best->proc));
    // The next period counts from now, not from the missed time, so a late timer fires once
    // instead of catching up. With a period of 50 and due at 100, a timer taken at 230 is next due
    // at 280. Without removal it stays due.
    if (remove) best->due = now + best->elapse;
    return true;
}

uint64_t NextScheduledTime() {
    uint64_t best = NextHoverTime();
    for (const Timer& t : M().timers) best = std::min(best, t.due);
    return best;
}

void SetIdleHook(std::function<bool()> hook) {
    M().idleHook = std::move(hook);
}

// ---- Pumps -----------------------------------------------------------------------------------

bool PumpPending() {
    if (RefusedOffUiThread("PumpPending")) return false;
    uint64_t cutoff;
    {
        std::lock_guard<std::mutex> guard(M().lock);
        // The number of the newest message so far. nextSeq starts at 1, so before the first post
        // the cutoff is 0 and lets no queued message through.
        cutoff = M().nextSeq - 1;
    }
    bool any = false;
    MSG msg;
    for (int i = 0; i < kPumpGuard; ++i) {
        if (!PeekInternal(&msg, 0, 0, 0, true, cutoff)) break;
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));  // left for the outer loop
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        any = true;
        // Messages posted by the handlers (and the characters of keys) are pending now too.
        std::lock_guard<std::mutex> guard(M().lock);
        // The guard ends with the loop body, so the lock is free again before the next
        // PeekInternal takes it.
        cutoff = M().nextSeq - 1;
    }
    return any;
}

// On the real clock this pumps at least once, then sleeps in 1 ms steps until the deadline. On the
// simulated clock it jumps from event to event and ends exactly at the target.
void RunFor(uint64_t ms) {
    if (RefusedOffUiThread("RunFor")) return;
    if (kernel::clock::IsReal()) {
        const uint64_t deadline = Now() + ms;
        do {
            PumpPending();
            if (Now() >= deadline) break;
            SleepRealMs(1);
        } while (Now() < deadline);
        return;
    }
    const uint64_t target = Now() + ms;
    PumpPending();
    for (int i = 0; i < kPumpGuard; ++i) {
        // Going event by event lets each timer run at its own time. A 40 ms timer set just before
        // RunFor(100) fires at 40 and 80, and the clock then moves on to 100.
        const uint64_t next = NextEventAfter(Now());
        if (next == UINT64_MAX || next > target) break;
        AdvanceTo(next);
        PumpPending();
    }
    AdvanceTo(target);
    PumpPending();
}

int RunModalLoop(std::function<bool()> finished) {
    if (RefusedOffUiThread("RunModalLoop")) return kModalStalled;
    MSG msg;
    for (;;) {
        // Tested before each message, so nothing more is dispatched once a handler has finished
        // the loop.
        if (finished && finished()) return kModalFinished;
        if (PeekInternal(&msg, 0, 0, 0, true)) {
            if (msg.message == WM_QUIT) {
                // Peeking cleared the flag, so it is set again for the loop outside this one to
                // see.
                PostQuitMessage(static_cast<int>(msg.wParam));
                return kModalQuit;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            continue;
        }
        // Runs a copy of the hook, so the hook may replace or clear the stored one while it is
        // running. A false return means no more input will come, and the loop ends as stalled.
        if (auto hook = M().idleHook) {
            if (!hook()) return kModalStalled;
            continue;
        }
        if (kernel::clock::IsReal()) {
            // With no idle hook and no timer or hover scheduled, the loop reports a stall at once
            // instead of sleeping on.
            if (NextScheduledTime() == UINT64_MAX) return kModalStalled;
            SleepRealMs(1);
            continue;
        }
        const uint64_t next = NextEventAfter(Now());
        if (next == UINT64_MAX) return kModalStalled;
        AdvanceTo(next);
    }
}

}  // namespace user

using namespace user;

namespace {

// Counts nested CallWindowProcA calls. A procedure may send further messages, so a plain flag
// would be cleared by the innermost return. The scope object also restores the count when a
// procedure throws.
int g_procedureDepth = 0;

struct ProcedureScope {
    ProcedureScope() { ++g_procedureDepth; }
    ~ProcedureScope() { --g_procedureDepth; }
};

}  // namespace

bool user::InWindowProcedure() {
    return g_procedureDepth > 0;
}

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    ProcedureScope scope;
    auto& procs = M().windowProcs;
    if (auto it = procs.find(proc); it != procs.end()) return it->second(hwnd, msg, wparam, lparam);
    // The default procedure may be known by a code address of its own, so the address is resolved
    // and compared with the native function before thunks are tried.
    if (proc != 0 && kernel::CodeTarget(proc) == reinterpret_cast<void*>(&DefWindowProcA)) {
        return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
    if (proc != 0 && IsThunk(proc)) return RunThunk(proc, hwnd, msg, wparam, lparam);
    // An address that is none of the three kinds is not run; the message counts as handled with 0.
    return 0;
}

LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    kernel::threads::CheckSuspend();
    // The worker blocks until the user-interface thread next peeks for messages, so that thread
    // must not itself be waiting for this worker without pumping.
    if (kernel::threads::IsWorkerThread()) return SendFromWorkerThread(hwnd, msg, wparam, lparam);
    return SendOnThisThread(hwnd, msg, wparam, lparam);
}

BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    kernel::threads::CheckSuspend();
    if (kernel::threads::IsWorkerThread()) {
        // Another thread only queues; the window is checked when the message is dispatched.
        MSG m;
        m.hwnd = hwnd;
        m.message = msg;
        m.wParam = wparam;
        m.lParam = lparam;
        Enqueue(m, false);
        return TRUE;
    }
    if (hwnd == HWND_BROADCAST) {
        for (HWND h : Desktop().Children()) PostInternal(h, msg, wparam, lparam);
        return TRUE;
    }
    // A null window is allowed: the message goes into the queue without a window. GetMessageA
    // returns it, but DispatchMessageA drops it unless it is a timer with a callback.
    if (hwnd != 0 && !Find(hwnd)) return FALSE;
    PostInternal(hwnd, msg, wparam, lparam);
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    M().quit = true;
    M().quitCode = exitCode;
}

BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (RefusedOffUiThread("PeekMessageA")) return FALSE;
    MSG local;
    if (!PeekInternal(&local, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0)) {
        return FALSE;
    }
    Remember(local);
    if (msg) *msg = local;
    return TRUE;
}

BOOL GetMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (RefusedOffUiThread("GetMessageA")) return -1;
    MSG local;
    for (;;) {
        if (PeekInternal(&local, hwnd, filterMin, filterMax, true)) break;
        if (auto hook = M().idleHook) {
            if (!hook()) {
                // A hook that returns false ends the caller's loop through a made-up WM_QUIT with
                // code 0. The stored quit flag is not touched.
                local = MakeMsg(0, WM_QUIT, 0, 0);
                break;
            }
            continue;
        }
        if (kernel::clock::IsReal()) {
            SleepRealMs(1);
            continue;
        }
        const uint64_t next = NextEventAfter(Now());
        // With nothing scheduled the simulated clock still creeps on by 1 ms a turn, and each turn
        // looks again for messages.
        AdvanceTo(next == UINT64_MAX ? Now() + 1 : next);
    }
    Remember(local);
    if (msg) *msg = local;
    return local.message == WM_QUIT ? FALSE : TRUE;
}

LRESULT DispatchMessageA(const MSG* msg) {
    if (RefusedOffUiThread("DispatchMessageA") || !msg) return 0;
    // A timer with a callback bypasses the window procedure. The callback runs only if it was
    // registered with RegisterTimerProc and its window, if it has one, still exists.
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        auto& procs = M().timerProcs;
        auto it = procs.find(static_cast<TIMERPROC>(msg->lParam));
        if (it == procs.end()) return 0;
        if (msg->hwnd != 0 && !Find(msg->hwnd)) return 0;
        it->second(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    if (msg->hwnd == 0) return 0;
    auto w = Find(msg->hwnd);
    if (!w) return 0;
    if (msg->message != WM_PAINT) return Send(msg->hwnd, msg->message, msg->wParam, msg->lParam);
    if (w->FrameDirty()) PaintFrameNow(*w);
    // Painting the frame may run code that destroys the window. `w` keeps the object alive but
    // says nothing about the window, hence the second lookup.
    if (!Find(msg->hwnd)) return 0;
    const bool clientDirty = w->InternalPaint() || (w->Update().right > w->Update().left &&
                                                    w->Update().bottom > w->Update().top);
    if (!clientDirty) return 0;
    // Compared after the procedure returns: an unchanged count means that no new area was
    // invalidated in the meantime.
    const uint64_t before = w->Invalidations();
    w->SetPainting(true);
    // Clears the painting flag on every way out, also when the procedure throws. `w` outlives this
    // object, so the reference stays valid.
    struct PaintingFlag {
        Window& window;
        ~PaintingFlag() { window.SetPainting(false); }
    } flag{*w};
    const LRESULT result = Send(msg->hwnd, WM_PAINT, 0, 0);
    // A procedure that neither painted nor asked for more is treated as having painted, so the
    // pump cannot spin on it.
    if (Find(msg->hwnd) && w->Invalidations() == before) {
        w->ValidateClient();
        w->ClearFrameDirty();
    }
    return result;
}

DWORD GetQueueStatus(UINT flags) {
    UINT kinds = 0;
    {
        auto& m = M();
        std::lock_guard<std::mutex> guard(m.lock);
        for (const Queued& q : m.queue) {
            const UINT id = q.msg.message;
            if (id == WM_MOUSEMOVE) {
                kinds |= QS_MOUSEMOVE;
            } else if (id >= WM_MOUSEFIRST && id <= WM_MOUSELAST) {
                kinds |= QS_MOUSEBUTTON;
            } else if (id >= WM_KEYFIRST && id <= WM_KEYLAST) {
                kinds |= QS_KEY;
            } else {
                kinds |= QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
            }
        }
    }
    if (M().quit) kinds |= QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
    if (NextWindowToPaint(0)) kinds |= QS_PAINT;
    const uint64_t now = Now();
    for (const Timer& t : M().timers) {
        if (t.due <= now) kinds |= QS_TIMER;
    }
    // Both halves of the result are the same, as no record is kept of which kinds are new since
    // the last call.
    kinds &= flags;
    return MAKELONG(static_cast<WORD>(kinds), static_cast<WORD>(kinds));
}

LONG GetMessageTime() {
    return M().lastTime;
}
DWORD GetMessagePos() {
    return M().lastPos;
}

// The handles are not looked at. The result is either `count`, meaning that input of a wanted kind
// is ready, or a timeout; a signalled handle is never reported.
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE*, BOOL, DWORD ms, DWORD wakeMask) {
    const auto ready = [&] {
        FireDueHover();
        return (HIWORD(GetQueueStatus(wakeMask)) & wakeMask) != 0;
    };
    if (ready()) return count;
    if (ms == 0) return kWaitTimeout;
    const uint64_t deadline = (ms == kInfinite) ? UINT64_MAX : Now() + ms;
    if (kernel::clock::IsReal()) {
        while (Now() < deadline) {
            // The idle hook gets one turn per millisecond to bring input, and its refusal ends the
            // wait as a timeout.
            if (auto hook = M().idleHook; hook && !hook()) return kWaitTimeout;
            if (ready()) return count;
            SleepRealMs(1);
        }
        return ready() ? count : kWaitTimeout;
    }
    for (int i = 0; i < kPumpGuard; ++i) {
        const uint64_t next = NextEventAfter(Now());
        // Jumps to the next event within the deadline. An event of an unwanted kind leaves `ready`
        // false, and the next turn looks past it.
        if (next != UINT64_MAX && next <= deadline) {
            AdvanceTo(next);
            if (ready()) return count;
            continue;
        }
        if (deadline == UINT64_MAX) {
            // Nothing will ever come on the clock; only the idle hook can still bring input.
            auto hook = M().idleHook;
            if (!hook || !hook()) return kWaitTimeout;
            if (ready()) return count;
            continue;
        }
        // No event falls before the deadline, so the whole wait passes in one step.
        AdvanceTo(deadline);
        return ready() ? count : kWaitTimeout;
    }
    return kWaitTimeout;
}

UINT SetTimer(HWND hwnd, UINT id, UINT elapseMs, TIMERPROC proc) {
    if (RefusedOffUiThread("SetTimer") || (hwnd != 0 && !Find(hwnd))) return 0;
    // Periods below 10 ms are raised, so 0 becomes 10. A zero period would leave a timer due again
    // at the very moment it fired, and the pumps would never run dry.
    const UINT elapse = std::clamp<UINT>(elapseMs, kMinTimerMs, 0x7FFFFFFF);
    auto& m = M();
    auto existing = std::find_if(m.timers.begin(), m.timers.end(), [&](const Timer& t) {
        // A timer without window and id never counts as existing, so each such call makes a new
        // one.
        return t.hwnd == hwnd && t.id == id && (hwnd != 0 || id != 0);
    });
    if (hwnd == 0 && existing == m.timers.end()) {
        // A fresh id for a window-less timer.
        auto used = [&](UINT candidate) {
            return std::any_of(m.timers.begin(), m.timers.end(),
                               [&](const Timer& t) { return t.hwnd == 0 && t.id == candidate; });
        };
        while (m.nextTimerId == 0 || used(m.nextTimerId)) ++m.nextTimerId;
        // For a timer without a window, an id that is not in use is replaced by a fresh one, and
        // the caller must keep the returned value. Zero is skipped because it reports failure.
        id = m.nextTimerId++;
    }
    // Setting an existing timer again replaces its period and callback, and its wait starts anew
    // from now.
    const Timer timer{hwnd, id, elapse, proc, Now() + elapse};
    if (existing != m.timers.end()) {
        *existing = timer;
    } else {
        m.timers.push_back(timer);
    }
    // Id 0 is valid for a window's timer, but returning 0 would read as failure, so 1 is returned.
    // The timer is still stored under 0, and KillTimer needs 0 to find it.
    if (hwnd != 0) return id != 0 ? id : 1;
    return id;
}

BOOL KillTimer(HWND hwnd, UINT id) {
    if (RefusedOffUiThread("KillTimer")) return FALSE;
    auto& t = M().timers;
    auto it = std::find_if(t.begin(), t.end(),
                           [&](const Timer& x) { return x.hwnd == hwnd && x.id == id; });
    if (it == t.end()) return FALSE;
    // Ticks are made from this list when peeked, not queued, so a tick that is due but not yet
    // taken disappears with the timer.
    t.erase(it);
    return TRUE;
}
