// Each of riDadude's own looks drawn on a memory surface at 75 x 23 and 300 x 100 pixels,
// against FillRect of the same area in the same run. After the table the ratios are printed
// with each look's share of a 60 Hz frame, marked when over a tenth. The exit status tells only
// whether the benchmark ran: CI runs it once and judges no time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "buttons/riDadude/looks/look.h"
#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/surface.h"
#include "host/platform/user/draw/draw.h"
#include "tests/support/look_canvas.h"

namespace {

// The canvas as a focused button shows it.
class BenchCanvas : public ridadude::testing::FakeCanvas {
  public:
    BenchCanvas(int width, int height) : FakeCanvas(width, height) {
        showFocus = true;
        hasFocus = true;
    }
    void SetState(int32_t state) { buttonState = state; }
};

struct Look {
    const char* name;
    ridadude::LookRenderer renderer;
};
// The names become part of the benchmark names and must be unique, or two looks would share one
// entry in the report.
const std::vector<Look> kLooks = {
    {"WindowsXP", ridadude::DrawWindowsXP}, {"WindowsXPCustom", ridadude::DrawWindowsXPCustom},
    {"Plastik", ridadude::DrawPlastik},     {"Galaxy", ridadude::DrawGalaxy},
    {"Keramik", ridadude::DrawKeramik},     {"MacOSX", ridadude::DrawMacOSX},
};

struct Size {
    int width, height;
};
const std::vector<Size> kSizes = {{75, 23}, {300, 100}};

std::string SizeName(Size size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

void FillRectBaseline(benchmark::State& state, Size size) {
    BenchCanvas canvas(size.width, size.height);
    HBRUSH brush = CreateSolidBrush(RGB(212, 208, 200));
    const RECT all{0, 0, size.width, size.height};
    for (auto _ : state) {
        FillRect(canvas.SurfaceDC(), &all, brush);
        benchmark::ClobberMemory();
    }
    DeleteObject(brush);
}

// Every state in turn, so that a look's slowest path is part of its time.
void DrawLook(benchmark::State& state, Look look, Size size) {
    BenchCanvas canvas(size.width, size.height);
    int32_t next = 1;
    for (auto _ : state) {
        canvas.SetState(next);
        look.renderer(canvas);
        next = next % 4 + 1;
        benchmark::ClobberMemory();
    }
}

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration) {
                m_seconds[run.benchmark_name()] =
                    run.real_accumulated_time / static_cast<double>(run.iterations);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Ratios() const {
        constexpr double kBudget = 1.0 / 60.0 / 10.0;
        std::printf("\nLook / FillRect of the same area (same run), and share of a 60 Hz frame:\n");
        for (Size size : kSizes) {
            const auto base = m_seconds.find("FillRect/" + SizeName(size));
            for (const Look& look : kLooks) {
                const auto it = m_seconds.find(std::string(look.name) + "/" + SizeName(size));
                if (it == m_seconds.end() || base == m_seconds.end() || base->second <= 0) continue;
                const double share = it->second * 60.0;
                const bool within = it->second < kBudget;
                std::printf("  %-16s %-8s %8.1f x FillRect  %6.3f%% of a frame  %s\n", look.name,
                            SizeName(size).c_str(), it->second / base->second, share * 100.0,
                            within ? "ok" : "OVER 1/10 OF A FRAME");
            }
        }
    }

  private:
    std::map<std::string, double> m_seconds;
};

}  // namespace

int main(int argc, char** argv) {
    user::draw::ResetSchemeToDefault();
    for (Size size : kSizes) {
        benchmark::RegisterBenchmark(("FillRect/" + SizeName(size)).c_str(), FillRectBaseline,
                                     size);
        for (const Look& look : kLooks) {
            benchmark::RegisterBenchmark((std::string(look.name) + "/" + SizeName(size)).c_str(),
                                         DrawLook, look, size);
        }
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Ratios();
    benchmark::Shutdown();
    return 0;
}
