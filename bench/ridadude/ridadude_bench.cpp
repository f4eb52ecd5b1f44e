// A full Refresh of riDadude in every look at 75 x 23 and 300 x 100 pixels, against FillRect of
// the same area measured in the same run. The ratios and each refresh's share of a 60 Hz frame
// are printed after the table.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "buttons/riDadude/ridadude.h"
#include "host/platform/gdi/gdi.h"
#include "host/platform/kernel/clock.h"
#include "host/platform/user/draw/draw.h"
#include "host/platform/user/user.h"
#include "host/runtime/form.h"

namespace {

// Measures how long a loaded button takes to redraw itself, per look and size, and sets that
// against a plain fill on a button's own DC. main registers the benchmarks under built names, and
// the reporter looks its results up by rebuilding the same names, so the two must change together.
// The buttons live on one shared form that is created on first use and kept between benchmarks. It
// has to be closed by hand at the end of main, after the last benchmark has run.
struct Size {
    int width, height;
};
constexpr Size kSizes[] = {{75, 23}, {300, 100}};
// Styles 0 to 10; both the registration in main and the report loop run up to this bound.
constexpr int kStyles = 11;
// About 1,666,667 ns. It is compared with reported times directly, so the benchmarks must keep the
// library's default unit of nanoseconds.
constexpr double kFrameBudgetNs = 1e9 / 60.0 / 10.0;  // a tenth of a 60 Hz frame

// One form for the whole run, holding a loaded button per look and size.
class Bench {
  public:
    static Bench& Get() {
        static Bench bench;
        return bench;
    }
    // The library may enter a benchmark several times while it settles the iteration count, so the
    // button is created once and then found by name, such as "b3_75". The name holds only the
    // width: two sizes of equal width would share one button.
    ridadude::riDadude& Button(int style, Size size) {
        const std::string name = "b" + std::to_string(style) + "_" + std::to_string(size.width);
        auto it = m_buttons.find(name);
        if (it != m_buttons.end()) return *it->second;
        runtime::PropertyBag bag;
        bag.Set("Style", base::Variant(int32_t{style}));
        bag.Set("Caption", base::Variant("Button"));
        runtime::Placement p;
        p.name = name;
        p.left = 0;
        p.top = 0;
        // Placement takes 15 units per pixel, so 75 x 23 pixels become 1125 x 345.
        p.width = static_cast<float>(size.width * 15);
        p.height = static_cast<float>(size.height * 15);
        auto extender = m_form->AddControl("Vellacord.riDadude", p, &bag);
        // The cast is unchecked and relies on the class name above creating a riDadude.
        auto button = std::static_pointer_cast<ridadude::riDadude>(extender->ControlObject());
        m_buttons[name] = button;
        return *button;
    }

    // Before the process's statics go.
    void Close() {
        // The cached buttons are let go before their form unloads. Afterwards m_form is null and
        // Button must not be called again.
        m_buttons.clear();
        if (m_form) m_form->Unload();
        m_form.reset();
        user::ResetForTests();
    }

  private:
    Bench() {
        // User state and the clock are set to a known start before the form is created on top of
        // them.
        user::ResetForTests();
        kernel::clock::Reset(1000);
        m_form = runtime::HostForm::Create("Bench", 400, 200);
    }
    runtime::HostFormRef m_form;
    std::map<std::string, std::shared_ptr<ridadude::riDadude>> m_buttons;
};

void Refresh(benchmark::State& state, int style, Size size) {
    // Fetched before the loop, so creating and loading the button is not timed.
    ridadude::riDadude& button = Bench::Get().Button(style, size);
    for (auto _ : state) button.Refresh();
}

void Fill(benchmark::State& state, Size size) {
    // The fill borrows the style 0 button of the same size, so it draws on the same kind of
    // surface as the refreshes.
    ridadude::riDadude& button = Bench::Get().Button(0, size);
    HDC dc = static_cast<HDC>(button.hDC());
    RECT r{0, 0, size.width, size.height};
    HBRUSH brush = CreateSolidBrush(0x00C8D0D4);
    for (auto _ : state) FillRect(dc, &r, brush);
    DeleteObject(brush);
}

std::string SizeName(Size size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration)
                m_ns[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Ratios() const {
        std::printf("\nRefresh / FillRect of the same area (same run), share of a 60 Hz frame:\n");
        for (Size size : kSizes) {
            const auto fill = m_ns.find("FillRect/" + SizeName(size));
            if (fill == m_ns.end()) continue;
            for (int style = 0; style < kStyles; ++style) {
                const std::string name = "Refresh/" + std::to_string(style) + "/" + SizeName(size);
                const auto it = m_ns.find(name);
                if (it == m_ns.end()) continue;
                // A refresh of 1,000,000 ns is 6.00% of the 16,666,667 ns frame and passes; above
                // 10% the line is marked.
                const double share = it->second / (1e9 / 60.0);
                std::printf("  %-18s %9.1fx  %6.2f%% of a frame%s\n", name.c_str(),
                            it->second / fill->second, share * 100.0,
                            it->second > kFrameBudgetNs ? "  OVER BUDGET" : "");
            }
        }
    }

  private:
    std::map<std::string, double> m_ns;
};

}  // namespace

int main(int argc, char** argv) {
    for (Size size : kSizes) {
        benchmark::RegisterBenchmark(("FillRect/" + SizeName(size)).c_str(),
                                     [size](benchmark::State& s) { Fill(s, size); });
        for (int style = 0; style < kStyles; ++style) {
            // The lambda copies style and size because it runs long after these loops have ended.
            benchmark::RegisterBenchmark(
                ("Refresh/" + std::to_string(style) + "/" + SizeName(size)).c_str(),
                [style, size](benchmark::State& s) { Refresh(s, style, size); });
        }
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Ratios();
    Bench::Get().Close();
    benchmark::Shutdown();
    return 0;
}
