// The list box at 10^3, 10^5 and 10^6 items on a 200 x 300-pixel control: drawing the visible
// rows and scrolling a page, each against the same at 10^3 items; sorted inserts of ascending
// texts against appends to an unsorted list; and the store's heap bytes per item. All ratios
// are measured in the same run and printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "host/platform/kernel/clock.h"
#include "host/platform/user/user.h"
#include "host/runtime/form.h"
#include "lists/ZidurUzirUdo/listbox.h"

namespace {

using zidur::ZidurUzirUdo;

constexpr int kCounts[] = {1000, 100000, 1000000};
constexpr int kInserts = 100000;

// Zero-padding makes text order match number order: 123 becomes "00000123" and sorts before
// "00001000". Every index used here has at most seven digits, so all texts are eight characters
// long.
std::string Text(int i) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%08d", i);
    return buffer;
}

class Bench {
  public:
    // The form is created on the first call, so it comes into being only once a benchmark asks for
    // it, and all of them share it until Close().
    static Bench& Get() {
        static Bench bench;
        return bench;
    }
    // A loaded list box of `count` items in ascending order, made once.
    ZidurUzirUdo& List(int count) {
        // The library may call a benchmark function several times while it settles the iteration
        // count; keeping each list by its count spares those calls, and the other benchmarks of
        // that size, another load.
        auto& slot = m_lists[count];
        if (!slot) slot = Place("L" + std::to_string(count), count);
        return *slot;
    }
    std::shared_ptr<ZidurUzirUdo> Place(const std::string& name, int count) {
        runtime::PropertyBag storage;
        runtime::Placement p;
        p.name = name;
        // Sizes are in twips, 15 to the pixel: 3000 / 15 = 200 and 4500 / 15 = 300.
        p.width = 3000;  // 200 x 300 pixels
        p.height = 4500;
        auto extender = m_form->AddControl("Vellacord.ZidurUzirUdo", p, &storage);
        auto list = std::static_pointer_cast<ZidurUzirUdo>(extender->ControlObject());
        // Redrawing is off only while the items go in; it must be on again before the list is
        // handed out, because Draw and Page measure drawing.
        list->SetRedrawFlag(false);
        for (int i = 0; i < count; ++i) list->AddItem(Text(i), -1);
        list->SetRedrawFlag(true);
        return list;
    }
    // Order matters: the lists are released before their form is unloaded, and the window manager
    // is reset last. List() and Place() must not be called afterwards, as both need the form.
    void Close() {
        m_lists.clear();
        if (m_form) m_form->Unload();
        m_form.reset();
        user::ResetForTests();
    }

  private:
    Bench() {
        user::ResetForTests();
        kernel::clock::Reset(1000);
        m_form = runtime::HostForm::Create("Bench", 400, 400);
    }
    runtime::HostFormRef m_form;
    std::map<int, std::shared_ptr<ZidurUzirUdo>> m_lists;
};

void Draw(benchmark::State& state, int count) {
    // Fetched ahead of the loop, so that a first call's load of up to a million items stays out of
    // the time.
    ZidurUzirUdo& list = Bench::Get().List(count);
    for (auto _ : state) list.DisplayFrom(0);
}

void Page(benchmark::State& state, int count) {
    ZidurUzirUdo& list = Bench::Get().List(count);
    const int page = list.RowsPerPage();
    bool down = true;
    for (auto _ : state) {
        // Alternates between row RowsPerPage() and row 0, so successive iterations always change
        // the top row. Both positions lie near the start of the list at every size, which leaves
        // the item count as the only difference between runs.
        list.DisplayFrom(down ? page : 0);
        down = !down;
    }
}

// Builds a list of kInserts items afresh per iteration, drawing nothing.
void Inserts(benchmark::State& state, bool sorted) {
    auto list = Bench::Get().Place(sorted ? "Sorted" : "Unsorted", 0);
    // Set while the list is still empty, so the order has to be kept insert by insert and no
    // loaded list is sorted at once.
    list->SetSorted(sorted);
    for (auto _ : state) {
        // Clearing the previous iteration's 100,000 items is not timed. Place() left redrawing on,
        // so it is switched off here before the inserts.
        state.PauseTiming();
        list->Clear();
        list->SetRedrawFlag(false);
        state.ResumeTiming();
        // Formatting the text is timed in both variants; it adds the same cost to each and so
        // draws their ratio somewhat towards 1.
        for (int i = 0; i < kInserts; ++i) list->AddItem(Text(i), -1);
    }
}

void StoreBytes(benchmark::State& state) {
    ZidurUzirUdo& list = Bench::Get().List(1000000);
    // The loop only gives the library something to time; the figure that counts is the quotient
    // taken after it.
    for (auto _ : state) benchmark::DoNotOptimize(list.StoreBytes());
    state.counters["bytes_per_item"] =
        static_cast<double>(list.StoreBytes()) / static_cast<double>(list.ListCount());
}

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Skips aggregate rows such as mean and median. With repetitions, the last one's time
            // stands.
            if (run.run_type != Run::RT_Iteration) continue;
            // This time is in the run's own unit. Ratios() divides only runs registered with the
            // same unit, so the unit cancels out.
            m_ns[run.benchmark_name()] = run.GetAdjustedRealTime();
            if (auto it = run.counters.find("bytes_per_item"); it != run.counters.end())
                m_bytesPerItem = it->second;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Looks runs up by the names main registers, so the two must agree. A run that was filtered
    // out drops its line, and the limits are only printed, not enforced. With 2,000 ns at 10^3
    // items and 2,400 ns at 10^6, the line shows 1.20x.
    void Ratios() const {
        std::printf("\nAgainst 10^3 items (same run; at most 1.5x):\n");
        for (const char* kind : {"Draw", "Page"}) {
            const auto base = m_ns.find(std::string(kind) + "/1000");
            if (base == m_ns.end()) continue;
            for (int count : kCounts) {
                const auto it = m_ns.find(std::string(kind) + "/" + std::to_string(count));
                if (it == m_ns.end()) continue;
                std::printf("  %-14s %6.2fx\n", it->first.c_str(), it->second / base->second);
            }
        }
        const auto sorted = m_ns.find("Inserts/sorted"), unsorted = m_ns.find("Inserts/unsorted");
        if (sorted != m_ns.end() && unsorted != m_ns.end()) {
            std::printf("Sorted inserts / appends of 10^5 ascending texts (at most 20x): %.2fx\n",
                        sorted->second / unsorted->second);
        }
        if (m_bytesPerItem > 0) {
            std::printf(
                "Store heap bytes per item, 10^6 items of 8 characters (at most 64): %.1f\n",
                m_bytesPerItem);
        }
    }

  private:
    std::map<std::string, double> m_ns;
    double m_bytesPerItem = 0;
};

}  // namespace

int main(int argc, char** argv) {
    for (int count : kCounts) {
        // The lambda captures count by value because it runs long after this loop has ended.
        benchmark::RegisterBenchmark(("Draw/" + std::to_string(count)).c_str(),
                                     [count](benchmark::State& s) { Draw(s, count); });
        benchmark::RegisterBenchmark(("Page/" + std::to_string(count)).c_str(),
                                     [count](benchmark::State& s) { Page(s, count); });
    }
    benchmark::RegisterBenchmark("Inserts/sorted", [](benchmark::State& s) {
        Inserts(s, true);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Inserts/unsorted", [](benchmark::State& s) {
        Inserts(s, false);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("StoreBytes", StoreBytes);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Ratios();
    // If the filter left out every benchmark that uses the form, Get() creates it here just to
    // close it.
    Bench::Get().Close();
    benchmark::Shutdown();
    return 0;
}
