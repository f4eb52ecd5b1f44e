#include "apps/vellacord-host/workers.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/platform/kernel/clock.h"
#include "host/platform/kernel/memory.h"
#include "host/platform/kernel/threads.h"
#include "host/platform/user/user.h"

namespace host::workers {

namespace {

constexpr uint64_t kTurnMs = 100;
constexpr auto kSettleLimit = std::chrono::seconds(5);

uint64_t NextTurnAfter(uint64_t now) {
    return (now / kTurnMs + 1) * kTurnMs;
}

// What a running sample worker tells the host; the kernel tells the rest (held, ended).
struct Progress {
    int turns = 0;
    bool waiting = false;  // blocked until the clock reaches `due`
    uint64_t due = 0;
};

struct Registry {
    std::mutex mutex;
    std::condition_variable clockMoved;
    std::map<DWORD, Progress> progress;  // by thread id
    std::vector<std::pair<std::string, ADDR32>> entries;
    bool anyStarted = false;
};

// Never destroyed: workers may still wait on it while the process ends.
Registry& TheRegistry() {
    static Registry* registry = new Registry();
    return *registry;
}

// Reads the exit request from the 4-byte cell at `cell` (0: no cell, no request). The copy goes
// through RtlMoveMemory, a suspension checkpoint, so a suspended worker is held here.
bool ExitRequested(uint32_t cell, ADDR32 scratch) {
    if (cell == 0 || !kernel::IsValidRange(cell, 4)) {
        kernel::threads::CheckSuspend();
        return false;
    }
    try {
        RtlMoveMemory(scratch, cell, 4);
        return kernel::Read<int32_t>(scratch) != 0;
    } catch (const kernel::AccessError&) {
        return false;
    }
}

// entry:loop: one turn each time the virtual clock passes a multiple of 100 ms; a set exit
// request ends it with the number of turns made. Turns due while it was held are not made up.
DWORD Loop(uint32_t cell) {
    Registry& registry = TheRegistry();
    const DWORD id = GetCurrentThreadId();
    const ADDR32 scratch = kernel::AllocateBlock(4);
    int turns = 0;
    uint64_t due = NextTurnAfter(kernel::clock::NowMs());
    for (;;) {
        {
            std::unique_lock lock(registry.mutex);
            Progress& mine = registry.progress[id];
            mine = {turns, true, due};
            registry.clockMoved.wait(lock, [&] { return kernel::clock::NowMs() >= due; });
            mine.waiting = false;
        }
        if (ExitRequested(cell, scratch)) break;
        ++turns;
        due = NextTurnAfter(kernel::clock::NowMs());
    }
    {
        std::lock_guard lock(registry.mutex);
        registry.progress[id] = {turns, false, 0};
    }
    kernel::FreeBlock(scratch);
    return static_cast<DWORD>(turns);
}

struct Worker {
    kernel::threads::ThreadView view;
    std::string entry;
    Progress progress;
    bool known = false;  // it has told its progress
};

std::vector<Worker> Workers() {
    Registry& registry = TheRegistry();
    std::vector<Worker> workers;
    std::lock_guard lock(registry.mutex);
    for (const auto& view : kernel::threads::ViewThreads()) {
        for (const auto& [name, address] : registry.entries) {
            if (view.startAddress != address) continue;
            Worker w{view, name, {}, false};
            if (auto it = registry.progress.find(view.id); it != registry.progress.end()) {
                w.progress = it->second;
                w.known = true;
            }
            workers.push_back(w);
        }
    }
    return workers;
}

std::string StateOf(const Worker& w, uint64_t now) {
    if (w.view.ended) return "ended=" + std::to_string(w.view.exitCode);
    if (w.view.held) return "held";
    if (w.known && w.progress.waiting && w.progress.due > now) return "waiting";
    return "busy";
}

}  // namespace

std::optional<ADDR32> EntryOf(std::string_view name) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    if (registry.entries.empty()) {
        registry.entries.emplace_back("loop",
                                      kernel::RegisterThreadEntry("vellacord-host.loop", Loop));
    }
    for (const auto& [known, address] : registry.entries) {
        if (known == name) {
            registry.anyStarted = true;
            return address;
        }
    }
    return std::nullopt;
}

void Settle() {
    Registry& registry = TheRegistry();
    {
        std::lock_guard lock(registry.mutex);
        if (!registry.anyStarted) return;
    }
    // The clock may have moved: a worker waiting for it looks again.
    { std::lock_guard lock(registry.mutex); }
    registry.clockMoved.notify_all();
    const auto limit = std::chrono::steady_clock::now() + kSettleLimit;
    while (std::chrono::steady_clock::now() < limit) {
        const uint64_t now = kernel::clock::NowMs();
        bool settled = true;
        for (const Worker& w : Workers()) settled = settled && StateOf(w, now) != "busy";
        if (settled) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void RunFor(uint64_t ms) {
    bool any = false;
    {
        Registry& registry = TheRegistry();
        std::lock_guard lock(registry.mutex);
        any = registry.anyStarted;
    }
    if (!any) return user::RunFor(ms);
    // In steps that end at each multiple of 100 ms, so every worker makes its turn there.
    uint64_t left = ms;
    while (left > 0) {
        const uint64_t now = kernel::clock::NowMs();
        const uint64_t step = std::min(left, NextTurnAfter(now) - now);
        user::RunFor(step);
        left -= step;
        Settle();
    }
}

void Print(std::ostream& out) {
    const uint64_t now = kernel::clock::NowMs();
    for (const Worker& w : Workers()) {
        out << "thread " << w.view.id << " " << w.entry << " turns=" << w.progress.turns
            << " suspend=" << w.view.suspendCount << " " << StateOf(w, now) << "\n";
    }
    out << "threads open=" << kernel::threads::OpenThreadHandles() << "\n";
}

}  // namespace host::workers
