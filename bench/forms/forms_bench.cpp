// Form load: n controls of one kind (riDadude, QzCommand, the windowless Label, a mix of the
// three) placed on a form one by one, pending messages delivered after each as the host's script
// loop does, and the screen composed at the end, for n = 100, 1,000 and 4,000, each after one
// unmeasured load of its size. Prints the cost and heap bytes per control, the ratio of the cost
// per control between sizes, and the cost per control against one full Refresh of a control of
// that kind, measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/bench_form.h"
#include "host/platform/user/user.h"
#include "host/runtime/dispatch.h"
#include "host/runtime/intrinsics/intrinsic.h"
#include "host/runtime/usercontrol.h"

namespace {

constexpr int kWidth = 100, kHeight = 28;  // pixels, every control
constexpr int kSizes[] = {100, 1000, 4000};
const char* const kKinds[] = {"riDadude", "QzCommand", "Label", "Mix"};

// A 10 x 27 grid of places over the form, reused once full.
runtime::Placement PlaceOf(int i) {
    runtime::Placement p;
    p.name = "c" + std::to_string(i);
    p.left = static_cast<float>(i % 10 * kWidth * 15);
    p.top = static_cast<float>(i / 10 % 27 * kHeight * 15);
    p.width = static_cast<float>(kWidth * 15);
    p.height = static_cast<float>(kHeight * 15);
    return p;
}

// Places control `i` of `kind`; the form keeps it.
void Add(runtime::HostForm& form, const std::string& kind, int i) {
    const std::string k = kind == "Mix" ? kKinds[i % 3] : kind;
    if (k == "Label") {
        auto label = runtime::intrinsics::CreateIntrinsic("VB.Label", form, PlaceOf(i));
        runtime::PutProperty(label, "Caption", base::Variant("Label"));
        return;
    }
    runtime::PropertyBag bag;
    bag.Set("Caption", base::Variant("Button"));
    form.AddControl("Vellacord." + k, PlaceOf(i), &bag);
}

void FormLoad(benchmark::State& state, const std::string& kind) {
    const int n = static_cast<int>(state.range(0));
    double bytes = 0;
    // One load before the measured ones, so that every size runs on a heap whose pages the
    // process has touched already (with one iteration at 4,000, the first touch of its memory
    // would be measured there alone).
    {
        runtime::HostFormRef form = bench::NewForm();
        for (int i = 0; i < n + 3; ++i) Add(*form, kind, i);
        bench::Pump();
        bench::Close(form);
    }
    for (auto _ : state) {
        state.PauseTiming();
        runtime::HostFormRef form = bench::NewForm();
        // A few controls first, so that what the process keeps once (classes, fonts, glyphs)
        // is not counted as the controls' own.
        for (int i = n; i < n + 3; ++i) Add(*form, kind, i);
        bench::Pump();
        user::ComposeScreen();
        const size_t before = bench::HeapInUse();
        state.ResumeTiming();
        for (int i = 0; i < n; ++i) {
            Add(*form, kind, i);
            bench::Pump();
        }
        benchmark::DoNotOptimize(user::ComposeScreen());
        state.PauseTiming();
        bytes = static_cast<double>(bench::HeapInUse() - before) / n;
        bench::Close(form);
        state.ResumeTiming();
    }
    state.counters["bytes_per_control"] = bytes;
    state.counters["ns_per_control"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

// One full Refresh of a control of `kind` already placed and painted.
void Refresh(benchmark::State& state, const std::string& kind) {
    runtime::HostFormRef form = bench::NewForm();
    runtime::PropertyBag bag;
    bag.Set("Caption", base::Variant("Button"));
    auto extender = form->AddControl("Vellacord." + kind, PlaceOf(0), &bag);
    std::shared_ptr<runtime::UserControl> control = extender->ControlObject();
    user::ComposeScreen();
    for (auto _ : state) {
        control->Refresh();
        bench::Pump();
    }
    bench::Close(form);
}

}  // namespace

int main(int argc, char** argv) {
    // Freed memory stays with the process between loads (see FormLoad).
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    for (const char* kind : kKinds) {
        auto* b = benchmark::RegisterBenchmark((std::string("FormLoad/") + kind).c_str(),
                                               [kind](benchmark::State& s) { FormLoad(s, kind); });
        for (int n : kSizes) b->Arg(n);
        b->Unit(benchmark::kMillisecond);
    }
    for (const char* kind : {"riDadude", "QzCommand"}) {
        benchmark::RegisterBenchmark((std::string("Refresh/") + kind).c_str(),
                                     [kind](benchmark::State& s) { Refresh(s, kind); })
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    bench::Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nForm load, per control (same run):\n");
    for (const char* kind : kKinds) {
        const std::string base = std::string("FormLoad/") + kind + "/";
        const double first = reporter.Ns(base + std::to_string(kSizes[0])) / kSizes[0];
        const double refresh = reporter.Ns(std::string("Refresh/") + kind);
        for (int n : kSizes) {
            const std::string name = base + std::to_string(n);
            const double each = reporter.Ns(name) / n;
            if (each == 0) continue;
            std::printf("  %-22s %9.1f us  %8.1f KB", name.c_str(), each / 1e3,
                        reporter.Counter(name, "bytes_per_control") / 1024);
            if (first > 0) std::printf("  %5.2fx of n = %d", each / first, kSizes[0]);
            if (refresh > 0) std::printf("  %6.2fx of one Refresh", each / refresh);
            std::printf("\n");
        }
    }
    const double pixels = kWidth * kHeight * 4.0;
    std::printf("riDadude's own pixels: %.1f KB; 2x that + 16 KB = %.1f KB per control\n",
                pixels / 1024, (2 * pixels + 16384) / 1024);
    user::ResetForTests();
    benchmark::Shutdown();
    return 0;
}
