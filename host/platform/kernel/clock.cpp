#include "host/platform/kernel/clock.h"

#include <chrono>
#include <mutex>
#include <thread>

#include "host/platform/kernel/threads.h"

namespace kernel::clock {

namespace {

using Steady = std::chrono::steady_clock;

struct State {
    std::mutex mutex;
    bool real = false;
    uint64_t virtualMs = 0;
    // On the real clock: the time read when it was switched on and the reading it continues.
    Steady::time_point realStart;
    uint64_t realBaseMs = 0;
    uint32_t tickBase = 0;

    uint64_t Now() const {
        if (!real) return virtualMs;
        auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - realStart);
        return realBaseMs + static_cast<uint64_t>(elapsed.count());
    }
};

State& TheClock() {
    static State* state = new State();
    return *state;
}

}  // namespace

uint64_t NowMs() {
    State& clock = TheClock();
    std::lock_guard lock(clock.mutex);
    return clock.Now();
}

void Advance(uint64_t ms) {
    State& clock = TheClock();
    std::lock_guard lock(clock.mutex);
    if (!clock.real) clock.virtualMs += ms;
}

void UseRealClock(bool real) {
    State& clock = TheClock();
    std::lock_guard lock(clock.mutex);
    if (real == clock.real) return;
    // Either way the reading goes on from where it stands, so time never runs backwards.
    uint64_t now = clock.Now();
    clock.real = real;
    clock.virtualMs = now;
    clock.realBaseMs = now;
    clock.realStart = Steady::now();
}

bool IsReal() {
    State& clock = TheClock();
    std::lock_guard lock(clock.mutex);
    return clock.real;
}

void Reset(uint64_t start_ms, uint32_t tick_base) {
    State& clock = TheClock();
    std::lock_guard lock(clock.mutex);
    clock.real = false;
    clock.virtualMs = start_ms;
    clock.tickBase = tick_base;
}

uint32_t TickBase() {
    State& clock = TheClock();
    std::lock_guard lock(clock.mutex);
    return clock.tickBase;
}

}  // namespace kernel::clock

DWORD GetTickCount() {
    kernel::threads::CheckSuspend();
    return static_cast<DWORD>(kernel::clock::TickBase() + kernel::clock::NowMs());
}

void Sleep(DWORD ms) {
    kernel::threads::CheckSuspend();
    // Only the user-interface thread moves virtual time; a worker thread really waits, so that
    // its loops cannot race the clock ahead of the events the tests are driving.
    if (kernel::clock::IsReal() || kernel::threads::IsWorkerThread()) {
        if (ms == 0) {
            std::this_thread::yield();
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        }
    } else {
        kernel::clock::Advance(ms);
    }
    kernel::threads::CheckSuspend();
}
