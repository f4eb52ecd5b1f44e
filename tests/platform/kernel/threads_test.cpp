/*
 * Drives worker threads through Win32-style calls to create, wait, suspend, resume, set priorities
 * and close. A start address must come from RegisterThreadEntry, which ties a callable to an
 * address that CreateThread accepts. Looper supplies a worker whose turn count shows whether it is
 * running, Eventually waits for a change, and Finish waits for the end and closes the handle.
 * Several entries refer to locals of their test, so those workers must end before the test
 * returns.
 */
#include "host/platform/kernel/threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "host/platform/kernel/clock.h"
#include "host/platform/kernel/memory.h"
#include "host/platform/kernel/modules.h"
#include "host/platform/kernel/system.h"

namespace {

using namespace std::chrono_literals;

// Polls `condition` for up to two seconds of real time.
template <class F>
bool Eventually(F condition) {
    for (int i = 0; i < 400; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(5ms);
    }
    // One last look, since the condition may have come true during the final sleep.
    return condition();
}

// A worker that calls into the stand-in in a loop until told to stop; `work` runs each turn.
struct Looper {
    // Atomic because the worker and the test thread both use these two while the loop runs.
    std::atomic<int> turns{0};
    std::atomic<bool> stop{false};
    ADDR32 entry = 0;

    // The entry copies work but keeps a bare pointer to this object, so a Looper must stay in
    // place until its thread has ended.
    explicit Looper(std::function<void()> work = [] { GetTickCount(); }) {
        entry = kernel::RegisterThreadEntry("ThreadsTest.Looper", [this, work](uint32_t) {
            // Read only between turns: a suspended worker has to be resumed before it can notice
            // the request.
            while (!stop) {
                work();
                // Counted after the work, so a turn cut short by a suspension is not counted until
                // it completes.
                ++turns;
                std::this_thread::yield();
            }
            return DWORD{0};
        });
    }
    // True once a window of 100 ms passes without a completed turn. A thread stopped in the
    // middle of a turn may still finish that one turn, so the first window may see it.
    bool Stalled() {
        // Gives up after ten windows, about a second; a worker that keeps running moves the count
        // in each of them.
        for (int attempt = 0; attempt < 10; ++attempt) {
            int before = turns;
            std::this_thread::sleep_for(100ms);
            if (turns == before) return true;
        }
        return false;
    }
};

// The thread must be able to end by itself: a looper needs stop set, and a suspended thread needs
// its resume first.
void Finish(HANDLE thread) {
    EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(CloseHandle(thread), TRUE);
}

TEST(Threads, RegisteredEntryRunsWithItsParameter) {
    std::atomic<DWORD> seenId{0};
    ADDR32 entry = kernel::RegisterThreadEntry("ThreadsTest.Square", [&](uint32_t parameter) {
        seenId = GetCurrentThreadId();
        return DWORD{parameter * parameter};
    });
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, entry, 12, 0, &id);
    ASSERT_NE(thread, 0u);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(seenId.load(), id);
    EXPECT_NE(id, GetCurrentThreadId());
    DWORD code = 0;
    EXPECT_EQ(GetExitCodeThread(thread, &code), TRUE);
    // The entry's return value becomes the exit code: 12 * 12 = 144.
    EXPECT_EQ(code, 144u);
    EXPECT_EQ(CloseHandle(thread), TRUE);
    // The first close ends the handle, so both a second close and a wait on it are refused.
    EXPECT_EQ(CloseHandle(thread), FALSE);
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_FAILED);
}

TEST(Threads, UnknownStartAddressFailsWithoutAThread) {
    int running = kernel::threads::RunningCount();
    // A known code address that was not registered as a thread entry; being in the code table is
    // not enough to start a thread.
    ADDR32 notAnEntry = kernel::RegisterCode("ThreadsTest.NotAnEntry", &running);
    for (ADDR32 address : {ADDR32{0}, ADDR32{0x00401000}, notAnEntry}) {
        // A marker value: a failed call must leave the id as it was.
        DWORD id = 99;
        EXPECT_EQ(CreateThread(nullptr, 0, address, 0, 0, &id), 0u) << std::hex << address;
        EXPECT_EQ(id, 99u);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_ADDRESS);
    }
    EXPECT_EQ(kernel::threads::RunningCount(), running);
}

TEST(Threads, CreatedSuspendedRunsAfterTheFirstResume) {
    std::atomic<bool> ran{false};
    ADDR32 entry = kernel::RegisterThreadEntry("ThreadsTest.Flag", [&](uint32_t) {
        ran = true;
        return DWORD{0};
    });
    HANDLE thread = CreateThread(nullptr, 0, entry, 0, CREATE_SUSPENDED, nullptr);
    ASSERT_NE(thread, 0u);
    // The short wait gives a wrongly started thread time to show itself.
    EXPECT_EQ(WaitForSingleObject(thread, 50), WAIT_TIMEOUT);
    EXPECT_FALSE(ran);
    DWORD code = 0;
    GetExitCodeThread(thread, &code);
    EXPECT_EQ(code, STILL_ACTIVE);
    // ResumeThread returns the count before the call, so 1 means that this call released the
    // thread.
    EXPECT_EQ(ResumeThread(thread), 1u);
    Finish(thread);
    EXPECT_TRUE(ran);
}

TEST(Threads, SuspendCountsNest) {
    Looper looper;
    HANDLE thread = CreateThread(nullptr, 0, looper.entry, 0, 0, nullptr);
    ASSERT_TRUE(Eventually([&] { return looper.turns > 0; }));
    // SuspendThread also returns the earlier count: 0, then 1, leaving two suspensions to undo.
    EXPECT_EQ(SuspendThread(thread), 0u);
    EXPECT_EQ(SuspendThread(thread), 1u);
    EXPECT_TRUE(looper.Stalled());
    EXPECT_EQ(ResumeThread(thread), 2u);
    EXPECT_TRUE(looper.Stalled());  // one suspension is left
    EXPECT_EQ(ResumeThread(thread), 1u);
    // A fresh starting point, so that turns made before the suspension do not pass for new ones.
    int resumedAt = looper.turns;
    EXPECT_TRUE(Eventually([&] { return looper.turns > resumedAt; }));
    EXPECT_EQ(ResumeThread(thread), 0u);  // not suspended: nothing to undo
    looper.stop = true;
    Finish(thread);
}

TEST(Threads, ASuspendedThreadHoldsNoLock) {
    // Each turn allocates and frees, so the suspension may well arrive during a memory call. If
    // the stopped worker kept a lock there, the allocations below would hang.
    Looper looper([] { GlobalFree(GlobalAlloc(GMEM_MOVEABLE, 64)); });
    HANDLE thread = CreateThread(nullptr, 0, looper.entry, 0, 0, nullptr);
    ASSERT_TRUE(Eventually([&] { return looper.turns > 0; }));
    SuspendThread(thread);
    EXPECT_TRUE(looper.Stalled());
    // The memory functions stay usable while the worker is stopped in the middle of its loop.
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(GlobalFree(GlobalAlloc(GPTR, 16)), 0u);
    // Set before the resume, so the worker leaves its loop at the next check.
    looper.stop = true;
    ResumeThread(thread);
    Finish(thread);
}

TEST(Threads, Priorities) {
    Looper looper;
    // Created suspended, so the worker does no work while its priority changes and is released
    // only to end.
    HANDLE thread = CreateThread(nullptr, 0, looper.entry, 0, CREATE_SUSPENDED, nullptr);
    EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_NORMAL);
    for (int priority : {-2, -1, 0, 1, 2, THREAD_PRIORITY_IDLE, THREAD_PRIORITY_TIME_CRITICAL}) {
        EXPECT_EQ(SetThreadPriority(thread, priority), TRUE) << priority;
        EXPECT_EQ(GetThreadPriority(thread), priority);
    }
    // 3 lies in the gap between the ordinary levels, -2 to 2, and the time-critical one. The
    // refusal must keep the value set last.
    EXPECT_EQ(SetThreadPriority(thread, 3), FALSE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_TIME_CRITICAL);
    EXPECT_EQ(GetThreadPriority(0x7654321), THREAD_PRIORITY_ERROR_RETURN);
    EXPECT_EQ(SetThreadPriority(0x7654321, 0), FALSE);
    EXPECT_EQ(SetThreadPriority(GetCurrentThread(), 1), TRUE);
    EXPECT_EQ(GetThreadPriority(GetCurrentThread()), 1);
    // The test thread goes on to run other tests, so its normal priority is restored.
    SetThreadPriority(GetCurrentThread(), 0);
    looper.stop = true;
    ResumeThread(thread);
    Finish(thread);
}

TEST(Threads, ClosingTheHandleLeavesTheThreadRunning) {
    Looper looper;
    HANDLE thread = CreateThread(nullptr, 0, looper.entry, 0, 0, nullptr);
    // Taken while the worker runs. With the handle closed there is nothing to wait on, so a count
    // one lower is how the test learns that the worker has ended and looper may be destroyed.
    int running = kernel::threads::RunningCount();
    EXPECT_EQ(CloseHandle(thread), TRUE);
    // The thread lives on, but the closed handle no longer reaches it.
    EXPECT_EQ(SuspendThread(thread), 0xFFFFFFFFu);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    int turns = looper.turns;
    EXPECT_TRUE(Eventually([&] { return looper.turns > turns; }));
    looper.stop = true;
    EXPECT_TRUE(Eventually([&] { return kernel::threads::RunningCount() == running - 1; }));
}

TEST(Threads, FinishedAndFailingThreads) {
    // An exception leaving the entry must end only this thread, with an exit code that is neither
    // zero nor STILL_ACTIVE.
    ADDR32 entry = kernel::RegisterThreadEntry("ThreadsTest.Throws", [](uint32_t) -> DWORD {
        throw std::runtime_error("worker failure");
    });
    HANDLE thread = CreateThread(nullptr, 0, entry, 0, 0, nullptr);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeThread(thread, &code);
    EXPECT_NE(code, STILL_ACTIVE);
    EXPECT_NE(code, 0u);
    // The handle is still open here, but a finished thread cannot be suspended.
    EXPECT_EQ(SuspendThread(thread), 0xFFFFFFFFu);
    EXPECT_EQ(CloseHandle(thread), TRUE);
    EXPECT_EQ(CloseHandle(0), FALSE);
}

TEST(Threads, WorkerSleepLeavesTheVirtualClockAlone) {
    // A reading other than zero would reveal a reset as well as an advance.
    kernel::clock::Reset(100);
    ADDR32 entry = kernel::RegisterThreadEntry("ThreadsTest.Sleeper", [](uint32_t) {
        // On the test thread Sleep moves the virtual clock; on a worker it must not, or the
        // reading would become 120.
        Sleep(20);
        // The exit code carries the worker's answer back to the test.
        return DWORD{kernel::threads::IsWorkerThread() ? 1u : 0u};
    });
    HANDLE thread = CreateThread(nullptr, 0, entry, 0, 0, nullptr);
    EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeThread(thread, &code);
    EXPECT_EQ(code, 1u);
    EXPECT_EQ(kernel::clock::NowMs(), 100u);
    EXPECT_FALSE(kernel::threads::IsWorkerThread());
    CloseHandle(thread);
    kernel::clock::Reset();
}

}  // namespace
