// Composing the screen after a change to one control of a full form (270 windowless labels and
// 30 picture boxes over a 1024 x 768 form): the screen composed again only where the change
// shows, against the whole screen composed again after the same change, in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/support/bench_form.h"
#include "host/platform/user/user.h"
#include "host/runtime/dispatch.h"
#include "host/runtime/intrinsics/intrinsic.h"

namespace {

constexpr int kColumns = 10, kRows = 30;   // one row in ten holds picture boxes
constexpr int kWidth = 100, kHeight = 25;  // pixels

struct Scene {
    runtime::HostFormRef form;
    runtime::intrinsics::IntrinsicRef label;  // the one that changes
    runtime::intrinsics::IntrinsicRef box;    // the one that moves
};

Scene NewScene() {
    Scene s;
    s.form = bench::NewForm();
    for (int i = 0; i < kColumns * kRows; ++i) {
        runtime::Placement p;
        p.name = "c" + std::to_string(i);
        p.left = static_cast<float>(i % kColumns * kWidth * 15);
        p.top = static_cast<float>(i / kColumns * kHeight * 15);
        p.width = static_cast<float>((kWidth - 4) * 15);
        p.height = static_cast<float>((kHeight - 4) * 15);
        const bool box = i / kColumns % 10 == 5;
        auto control =
            runtime::intrinsics::CreateIntrinsic(box ? "VB.PictureBox" : "VB.Label", *s.form, p);
        if (!box) runtime::PutProperty(control, "Caption", base::Variant("Label"));
        if (i == 123) s.label = control;
        if (i == 155) s.box = control;
    }
    bench::Pump();
    user::ComposeScreen();
    return s;
}

// The same windows composed again from scratch: a change of the screen's size does that.
void ComposeWhole() {
    const SIZE size = user::ScreenSize();
    user::SetScreenSize(size.cx + 1, size.cy);
    user::SetScreenSize(size.cx, size.cy);
    benchmark::DoNotOptimize(user::ComposeScreen());
}

void Compose(benchmark::State& state, bool whole, void (*change)(Scene&, int)) {
    Scene s = NewScene();
    int step = 0;
    uint64_t pixels = 0;
    for (auto _ : state) {
        change(s, ++step);
        bench::Pump();
        if (whole) {
            ComposeWhole();
        } else {
            benchmark::DoNotOptimize(user::ComposeScreen());
        }
        pixels = user::ComposedPixels();
    }
    state.counters["pixels"] = static_cast<double>(pixels);
    bench::Close(s.form);
}

void Nothing(Scene&, int) {}

void Caption(Scene& s, int step) {
    runtime::PutProperty(s.label, "Caption", base::Variant(step % 2 ? "Changed" : "Label"));
}

void Move(Scene& s, int step) {
    const float left = 5 * kWidth * 15 + (step % 2 ? 150.0f : 0.0f);
    runtime::CallMethod(std::static_pointer_cast<base::Object>(s.box), "Move",
                        {base::Variant(left)});
}

struct Case {
    const char* name;
    void (*change)(Scene&, int);
};
constexpr Case kCases[] = {{"Nothing", &Nothing}, {"Caption", &Caption}, {"Move", &Move}};

}  // namespace

int main(int argc, char** argv) {
    for (const Case& c : kCases) {
        for (bool whole : {true, false}) {
            const std::string name = std::string(whole ? "Whole/" : "Damage/") + c.name;
            benchmark::RegisterBenchmark(name.c_str(), [c, whole](benchmark::State& s) {
                Compose(s, whole, c.change);
            })->Unit(benchmark::kMicrosecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    bench::Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nA change, then the screen composed: damage only / whole screen (same run):\n");
    for (const Case& c : kCases) {
        const std::string damage = std::string("Damage/") + c.name;
        const double whole = reporter.Ns(std::string("Whole/") + c.name);
        if (whole <= 0 || reporter.Ns(damage) <= 0) continue;
        std::printf("  %-8s %8.1f us / %8.1f us = %.3f  (%.0f pixels composed)\n", c.name,
                    reporter.Ns(damage) / 1e3, whole / 1e3, reporter.Ns(damage) / whole,
                    reporter.Counter(damage, "pixels"));
    }
    user::ResetForTests();
    benchmark::Shutdown();
    return 0;
}
