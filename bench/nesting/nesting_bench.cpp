// PictureBoxes nested n deep (n = 100, 400, 1,600): creating the chain and painting it once,
// then moving the outermost box and painting again. Prints each depth's total against depth 100
// measured in the same run (linear in depth: 4x and 16x).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/support/bench_form.h"
#include "host/platform/user/user.h"
#include "host/runtime/dispatch.h"
#include "host/runtime/intrinsics/intrinsic.h"

namespace {

constexpr int kDepths[] = {100, 400, 1600};

void Nest(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        runtime::HostFormRef form = bench::NewForm();
        // Composes the still empty form untimed, so that its first full painting is not charged to
        // the boxes.
        user::ComposeScreen();
        state.ResumeTiming();
        runtime::intrinsics::IntrinsicRef outer, inner;
        for (int i = 0; i < depth; ++i) {
            runtime::Placement p;
            p.name = "p" + std::to_string(i);
            // One pixel (15 twips) in from the parent at each level, with all boxes the same size,
            // so deeper boxes reach further past their ancestors' edges.
            p.left = 15;
            p.top = 15;
            p.width = 15000;
            p.height = 10000;
            // In the first round inner is null, the cast yields null and the box is created
            // without a containing box; after that, each box goes inside the one before.
            auto* inside = dynamic_cast<runtime::intrinsics::ChildHost*>(inner.get());
            inner = runtime::intrinsics::CreateIntrinsic("VB.PictureBox", *form, p, inside);
            if (!outer) outer = inner;
            // Messages are delivered after each box, within the timed part, so any work per box
            // that grows with depth shows in the total.
            bench::Pump();
        }
        benchmark::DoNotOptimize(user::ComposeScreen());
        // From 15 to 30 twips both ways: the outermost box shifts by one pixel and the whole chain
        // inside it moves along.
        runtime::CallMethod(std::static_pointer_cast<base::Object>(outer), "Move",
                            {base::Variant(30.0f), base::Variant(30.0f)});
        bench::Pump();
        benchmark::DoNotOptimize(user::ComposeScreen());
        state.PauseTiming();
        // Both references are dropped before the form is closed, so this function keeps no box
        // alive past its form. The teardown is not timed.
        outer.reset();
        inner.reset();
        bench::Close(form);
        // The timer must be running again here, since the next iteration starts by pausing it.
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(Nest)->Arg(kDepths[0])->Arg(kDepths[1])->Arg(kDepths[2])->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Ns() gives 0 for a depth that was filtered out, and the check below then skips the line
    // instead of dividing by zero. Its figures are nanoseconds whatever the table's unit, hence
    // the 1e6 for milliseconds: 5 ms at depth 100 and 20 ms at 400 print as 4.00x.
    const double first = reporter.Ns("Nest/" + std::to_string(kDepths[0]));
    std::printf("\nNested PictureBoxes, total against depth %d (same run):\n", kDepths[0]);
    for (int depth : kDepths) {
        const double ns = reporter.Ns("Nest/" + std::to_string(depth));
        if (ns > 0 && first > 0)
            std::printf("  depth %-5d %10.1f ms  %6.2fx\n", depth, ns / 1e6, ns / first);
    }
    user::ResetForTests();
    benchmark::Shutdown();
    return 0;
}
