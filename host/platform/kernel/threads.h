// Threads, process and thread identity. A thread runs only an entry point registered here
// (each gets a 32-bit code address); an unknown start address fails with a 0 handle. Suspension
// takes effect when the thread next calls into the stand-in, never while it holds a lock of
// the stand-in.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "host/platform/win32_types.h"

namespace kernel {

using ThreadEntry = std::function<DWORD(uint32_t parameter)>;

// A start address for CreateThread. Every registration gets its own address.
ADDR32 RegisterThreadEntry(std::string_view name, ThreadEntry entry);

namespace threads {

// Blocks the calling thread while it is suspended. Every kernel function calls it on entry;
// other areas call it at their own entry points where a worker thread may come in.
void CheckSuspend();
// True on a thread started by CreateThread.
bool IsWorkerThread();
// The rule of the areas whose state belongs to the user-interface thread (windows, input, GDI
// objects): false there; on a worker thread true, after setting the last error to
// ERROR_INVALID_THREAD_ID and writing "vellacord: FUNCTION refused on a worker thread: WHY" to
// standard error. The caller then fails without touching that state.
bool RefusedOnWorkerThread(const char* function, const char* why);
// Worker threads started and not yet finished.
int RunningCount();

// A read-only look at a worker thread, for hosts and tests.
struct ThreadView {
    DWORD id = 0;
    ADDR32 startAddress = 0;
    DWORD suspendCount = 0;
    bool held = false;  // waiting at a suspension checkpoint now
    bool ended = false;
    DWORD exitCode = 0;  // STILL_ACTIVE until it ended
};
// Every worker thread CreateThread started, in the order of creation.
std::vector<ThreadView> ViewThreads();
// Thread handles CreateThread returned that are not closed yet.
int OpenThreadHandles();

}  // namespace threads
}  // namespace kernel

constexpr DWORD CREATE_SUSPENDED = 0x00000004;
constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0x00000000;
constexpr DWORD WAIT_TIMEOUT = 0x00000102;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
constexpr DWORD STILL_ACTIVE = 259;
constexpr DWORD MAXIMUM_SUSPEND_COUNT = 127;

constexpr int THREAD_PRIORITY_IDLE = -15;
constexpr int THREAD_PRIORITY_LOWEST = -2;
constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
constexpr int THREAD_PRIORITY_NORMAL = 0;
constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
constexpr int THREAD_PRIORITY_HIGHEST = 2;
constexpr int THREAD_PRIORITY_TIME_CRITICAL = 15;
constexpr int THREAD_PRIORITY_ERROR_RETURN = 0x7FFFFFFF;

// The pseudo-handle of the calling thread.
constexpr HANDLE kCurrentThreadPseudoHandle = 0xFFFFFFFE;

DWORD GetCurrentProcessId();
DWORD GetCurrentThreadId();
HANDLE GetCurrentThread();

// `security` is ignored; `stackSize` is ignored. `startAddress` must be a registered entry.
HANDLE CreateThread(const void* security, DWORD stackSize, ADDR32 startAddress, uint32_t parameter,
                    DWORD creationFlags, DWORD* threadId);
DWORD SuspendThread(HANDLE thread);  // previous suspend count, 0xFFFFFFFF on failure
DWORD ResumeThread(HANDLE thread);   // previous suspend count, 0xFFFFFFFF on failure
int GetThreadPriority(HANDLE thread);
BOOL SetThreadPriority(HANDLE thread, int priority);
BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode);
BOOL CloseHandle(HANDLE object);
// Waits (in real time) for a thread to end.
DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds);
