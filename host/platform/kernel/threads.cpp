/*
 * Runs Win32-style threads on detached std::thread objects, with cooperative suspension:
 * SuspendThread only raises a count, and the target stops when it next reaches CheckSuspend, which
 * the Win32 calls here make first. An entry point must go through RegisterThreadEntry before
 * CreateThread can start it by address. Handles are resolved to a shared ThreadState under the
 * table mutex, which is released before the state's own mutex is taken, so the two are never held
 * together. RunThread publishes the exit code through that state, where waiters and queries find
 * it.
 */
#include "host/platform/kernel/threads.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "host/platform/kernel/handles.h"
#include "host/platform/kernel/modules.h"
#include "host/platform/kernel/system.h"

namespace kernel {

namespace {

constexpr DWORD kProcessId = 0x00000F2C;
constexpr DWORD kFailed = 0xFFFFFFFF;
// The exit code of a thread whose entry point ended with an exception.
constexpr DWORD kUnhandledException = 0xE06D7363;

// Shared by the thread itself, the handle table and the started list, so it outlives both the
// thread and its handle. The id, startAddress and worker fields are set before other threads can
// reach the state and then stay fixed; the rest change under the mutex.
struct ThreadState {
    std::mutex mutex;
    // Signals both a lowered suspend count and the end of the thread, so each waiter must test its
    // own condition on waking.
    std::condition_variable changed;
    DWORD id = 0;
    ADDR32 startAddress = 0;
    DWORD suspendCount = 0;
    // True while the thread is parked inside CheckSuspend, as opposed to merely having a suspend
    // count it has not yet noticed.
    bool held = false;
    int priority = THREAD_PRIORITY_NORMAL;
    bool worker = false;
    bool finished = false;
    DWORD exitCode = STILL_ACTIVE;
};

// Ids step by 4: 0x0A24, 0x0A28, 0x0A2C and so on.
DWORD NewThreadId() {
    static std::atomic<DWORD> next{0x0A24};
    return next.fetch_add(4, std::memory_order_relaxed);
}

// Every thread that calls in has a state; worker threads get theirs before they start.
thread_local std::shared_ptr<ThreadState> t_current;

// Creates a state lazily for a thread that CreateThread did not start. Such a state keeps worker
// false and never enters the handle table, so only its own thread can reach it, through the
// pseudo-handle.
std::shared_ptr<ThreadState> Current() {
    if (!t_current) {
        t_current = std::make_shared<ThreadState>();
        t_current->id = NewThreadId();
    }
    return t_current;
}

struct ThreadTables {
    std::mutex mutex;
    HandleTable<ThreadState> handles;
    std::map<ADDR32, std::shared_ptr<ThreadEntry>> entries;
    std::vector<std::shared_ptr<ThreadState>> started;  // every worker, in creation order
    std::atomic<int> running{0};
};

// Never destroyed: threads may outlive the static objects of the process.
ThreadTables& Tables() {
    static ThreadTables* tables = new ThreadTables();
    return *tables;
}

// The returned shared pointer keeps the state alive even if another thread closes the handle
// during the call. Null means an unknown or closed handle.
std::shared_ptr<ThreadState> Resolve(HANDLE thread) {
    if (thread == kCurrentThreadPseudoHandle) return Current();
    ThreadTables& tables = Tables();
    std::lock_guard lock(tables.mutex);
    return tables.handles.Find(thread);
}

std::shared_ptr<ThreadEntry> EntryAt(ADDR32 address) {
    ThreadTables& tables = Tables();
    std::lock_guard lock(tables.mutex);
    auto it = tables.entries.find(address);
    return it == tables.entries.end() ? nullptr : it->second;
}

void RunThread(std::shared_ptr<ThreadState> state, std::shared_ptr<ThreadEntry> entry,
               uint32_t parameter) {
    // Must come before CheckSuspend, which does nothing on a thread without a state.
    t_current = state;
    threads::CheckSuspend();  // a thread created suspended waits here for its first resume
    DWORD code = 0;
    try {
        code = (*entry)(parameter);
    } catch (...) {
        code = kUnhandledException;
    }
    {
        std::lock_guard lock(state->mutex);
        state->finished = true;
        state->exitCode = code;
    }
    state->changed.notify_all();
    // Lowered last, so a running count of zero means every started worker has already published
    // its exit code.
    Tables().running.fetch_sub(1);
}

bool ValidPriority(int priority) {
    return (priority >= THREAD_PRIORITY_LOWEST && priority <= THREAD_PRIORITY_HIGHEST) ||
           priority == THREAD_PRIORITY_IDLE || priority == THREAD_PRIORITY_TIME_CRITICAL;
}

}  // namespace

ADDR32 RegisterThreadEntry(std::string_view name, ThreadEntry entry) {
    auto stored = std::make_shared<ThreadEntry>(std::move(entry));
    // The heap address of the stored callable is the code target. The table never drops an entry,
    // so that address cannot be reused and two registrations cannot end up sharing a code address.
    ADDR32 address = RegisterCode(name, stored.get());
    ThreadTables& tables = Tables();
    std::lock_guard lock(tables.mutex);
    tables.entries[address] = std::move(stored);
    return address;
}

namespace threads {

void CheckSuspend() {
    std::shared_ptr<ThreadState> state = t_current;
    // Without a state, nothing can have raised a suspend count for this thread.
    if (!state) return;
    std::unique_lock lock(state->mutex);
    if (state->suspendCount == 0) return;
    state->held = true;
    // Waiting releases the mutex, which lets ResumeThread lower the count.
    state->changed.wait(lock, [&] { return state->suspendCount == 0; });
    state->held = false;
}

bool IsWorkerThread() {
    return t_current && t_current->worker;
}

bool RefusedOnWorkerThread(const char* function, const char* why) {
    if (!IsWorkerThread()) return false;
    std::fprintf(stderr, "vellacord: %s refused on a worker thread: %s\n", function, why);
    SetLastError(ERROR_INVALID_THREAD_ID);
    return true;
}

int RunningCount() {
    return Tables().running.load();
}

std::vector<ThreadView> ViewThreads() {
    // The list is copied first so that the table mutex is free while each state is locked in turn.
    std::vector<std::shared_ptr<ThreadState>> started;
    {
        ThreadTables& tables = Tables();
        std::lock_guard lock(tables.mutex);
        started = tables.started;
    }
    std::vector<ThreadView> views;
    views.reserve(started.size());
    for (const auto& state : started) {
        std::lock_guard lock(state->mutex);
        // A thread resumed but not yet woken is no longer held.
        const bool held = state->held && state->suspendCount > 0;
        views.push_back({state->id, state->startAddress, state->suspendCount, held, state->finished,
                         state->exitCode});
    }
    return views;
}

int OpenThreadHandles() {
    ThreadTables& tables = Tables();
    std::lock_guard lock(tables.mutex);
    return static_cast<int>(tables.handles.Count());
}

}  // namespace threads
}  // namespace kernel

using kernel::threads::CheckSuspend;

DWORD GetCurrentProcessId() {
    CheckSuspend();
    return kernel::kProcessId;
}

DWORD GetCurrentThreadId() {
    CheckSuspend();
    return kernel::Current()->id;
}

HANDLE GetCurrentThread() {
    CheckSuspend();
    return kCurrentThreadPseudoHandle;
}

HANDLE CreateThread(const void* security, DWORD stackSize, ADDR32 startAddress, uint32_t parameter,
                    DWORD creationFlags, DWORD* threadId) {
    CheckSuspend();
    std::shared_ptr<kernel::ThreadEntry> entry = kernel::EntryAt(startAddress);
    if (!entry) {
        SetLastError(ERROR_INVALID_ADDRESS);
        return 0;
    }
    auto state = std::make_shared<kernel::ThreadState>();
    state->id = kernel::NewThreadId();
    state->worker = true;
    state->startAddress = startAddress;
    state->suspendCount = (creationFlags & CREATE_SUSPENDED) ? 1 : 0;
    kernel::ThreadTables& tables = kernel::Tables();
    HANDLE handle = 0;
    {
        std::lock_guard lock(tables.mutex);
        handle = tables.handles.Add(state);
        tables.started.push_back(state);
    }
    // Counted before the start; a short-lived worker could otherwise finish first and take the
    // count to -1.
    tables.running.fetch_add(1);
    try {
        std::thread(kernel::RunThread, state, entry, parameter).detach();
    } catch (const std::system_error&) {
        // No thread was started, so RunThread will never lower the count; the handle and the list
        // entry are withdrawn too.
        tables.running.fetch_sub(1);
        std::lock_guard lock(tables.mutex);
        tables.handles.Remove(handle);
        std::erase(tables.started, state);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    // The id is optional and is written only on success.
    if (threadId) *threadId = state->id;
    return handle;
}

DWORD SuspendThread(HANDLE thread) {
    CheckSuspend();
    auto state = kernel::Resolve(thread);
    if (!state) {
        SetLastError(ERROR_INVALID_HANDLE);
        return kernel::kFailed;
    }
    std::lock_guard lock(state->mutex);
    if (state->finished || state->suspendCount >= MAXIMUM_SUSPEND_COUNT) {
        SetLastError(state->finished ? ERROR_INVALID_HANDLE : ERROR_SIGNAL_REFUSED);
        return kernel::kFailed;
    }
    // Returns the count before the increase. A thread created suspended has count 1: suspending it
    // returns 1 and leaves 2, and two resumes then return 2 and 1 before it runs.
    return state->suspendCount++;
}

DWORD ResumeThread(HANDLE thread) {
    CheckSuspend();
    auto state = kernel::Resolve(thread);
    if (!state) {
        SetLastError(ERROR_INVALID_HANDLE);
        return kernel::kFailed;
    }
    DWORD previous = 0;
    {
        std::lock_guard lock(state->mutex);
        previous = state->suspendCount;
        if (previous > 0) --state->suspendCount;
    }
    // Wakes all, since a thread in WaitForSingleObject may share this condition variable and could
    // swallow a single notification.
    state->changed.notify_all();
    return previous;
}

int GetThreadPriority(HANDLE thread) {
    CheckSuspend();
    auto state = kernel::Resolve(thread);
    if (!state) {
        SetLastError(ERROR_INVALID_HANDLE);
        return THREAD_PRIORITY_ERROR_RETURN;
    }
    std::lock_guard lock(state->mutex);
    return state->priority;
}

BOOL SetThreadPriority(HANDLE thread, int priority) {
    CheckSuspend();
    auto state = kernel::Resolve(thread);
    if (!state) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (!kernel::ValidPriority(priority)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard lock(state->mutex);
    // Only recorded for GetThreadPriority; the host thread's scheduling is not touched.
    state->priority = priority;
    return TRUE;
}

BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode) {
    CheckSuspend();
    auto state = kernel::Resolve(thread);
    if (!state || !exitCode) {
        SetLastError(state ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // While the thread runs this gives STILL_ACTIVE, the initial value.
    std::lock_guard lock(state->mutex);
    *exitCode = state->exitCode;
    return TRUE;
}

BOOL CloseHandle(HANDLE object) {
    CheckSuspend();
    if (object == kCurrentThreadPseudoHandle) return TRUE;
    kernel::ThreadTables& tables = kernel::Tables();
    std::lock_guard lock(tables.mutex);
    // Drops only the handle. A running thread carries on, and it stays visible to ViewThreads
    // through the started list.
    if (tables.handles.Remove(object)) return TRUE;
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}

DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds) {
    CheckSuspend();
    auto state = kernel::Resolve(object);
    if (!state || object == kCurrentThreadPseudoHandle) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    std::unique_lock lock(state->mutex);
    auto done = [&] { return state->finished; };
    if (milliseconds == INFINITE) {
        state->changed.wait(lock, done);
        return WAIT_OBJECT_0;
    }
    // A timeout of 0 tests the finished flag and returns at once, which makes it a poll.
    bool ended = state->changed.wait_for(lock, std::chrono::milliseconds(milliseconds), done);
    return ended ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}
