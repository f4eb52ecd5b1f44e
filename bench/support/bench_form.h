// What the form benchmarks share: a fresh form per iteration, the heap in use (the process's own
// accounting) and a reporter that keeps every run's figures for the ratio lines after the table.
#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "host/platform/kernel/clock.h"
#include "host/platform/user/user.h"
#include "host/runtime/form.h"

namespace bench {

// Bytes the allocator hands out now, mapped blocks included.
inline size_t HeapInUse() {
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// A 1024 x 768 form on a clean window manager; Close() before the next one.
inline runtime::HostFormRef NewForm() {
    user::ResetForTests();
    kernel::clock::Reset(1000);
    return runtime::HostForm::Create("Bench", 1024, 768);
}

// Delivers what is pending, as the host does after each command.
inline void Pump() {
    for (int i = 0; i < 1000 && user::PumpPending(); ++i) {
    }
}

inline void Close(runtime::HostFormRef& form) {
    if (form) form->Unload();
    form.reset();
    user::ResetForTests();
}

// Every run's real time per iteration and its counters, by benchmark name.
class Reporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            Figures& f = m_runs[run.benchmark_name()];
            f.ns =
                run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            for (const auto& [name, counter] : run.counters) f.counters[name] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // 0 when the run is missing (filtered out).
    double Ns(const std::string& name) const {
        auto it = m_runs.find(name);
        return it == m_runs.end() ? 0 : it->second.ns;
    }
    double Counter(const std::string& name, const std::string& counter) const {
        auto it = m_runs.find(name);
        if (it == m_runs.end()) return 0;
        auto c = it->second.counters.find(counter);
        return c == it->second.counters.end() ? 0 : c->second;
    }

  private:
    struct Figures {
        double ns = 0;
        std::map<std::string, double> counters;
    };
    std::map<std::string, Figures> m_runs;
};

}  // namespace bench
