// Each of riDadude's own looks drawn on a memory surface at 75 x 23 and 300 x 100 pixels,
// against FillRect of the same area in the same run. After the table the ratios are printed
// with each look's share of a 60 Hz frame, which must stay under a tenth.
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

namespace {

class BenchCanvas : public ridadude::LookCanvas {
  public:
    BenchCanvas(int width, int height)
        : m_surface(std::make_shared<gdi::Surface>(width, height, 0xFFFFFF)),
          m_dc(gdi::CreateSurfaceDC(m_surface)),
          m_width(static_cast<float>(width)),
          m_height(static_cast<float>(height)) {}
    ~BenchCanvas() override { DeleteDC(m_dc); }
    BenchCanvas(const BenchCanvas&) = delete;
    BenchCanvas& operator=(const BenchCanvas&) = delete;

    HDC SurfaceDC() override { return m_dc; }
    float ScaleWidth() override { return m_width; }
    float ScaleHeight() override { return m_height; }
    RECT ClientRect() override {
        return RECT{0, 0, static_cast<LONG>(m_width), static_cast<LONG>(m_height)};
    }
    RECT CaptionRect() override {
        return RECT{4, 4, static_cast<LONG>(m_width) - 4, static_cast<LONG>(m_height) - 4};
    }
    uint32_t BackColor() override { return GetSysColor(COLOR_BTNFACE); }
    uint32_t HighlightColor() override { return GetSysColor(COLOR_HIGHLIGHT); }
    bool UseCustomColors() override { return false; }
    bool ShowFocus() override { return true; }
    bool HasFocus() override { return true; }
    int32_t ButtonState() override { return m_state; }
    void SetState(int32_t state) { m_state = state; }
    void SetSurfaceBackColor(uint32_t colour) override {
        m_surface->Fill(gdi::PixelFromColorRef(colour & 0xFFFFFF));
    }
    HWND Window() override { return 0; }

  private:
    std::shared_ptr<gdi::Surface> m_surface;
    HDC m_dc;
    float m_width;
    float m_height;
    int32_t m_state = 2;
};

struct Look {
    const char* name;
    ridadude::LookRenderer renderer;
};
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
    bool Ratios() const {
        constexpr double kBudget = 1.0 / 60.0 / 10.0;
        bool allWithin = true;
        std::printf("\nLook / FillRect of the same area (same run), and share of a 60 Hz frame:\n");
        for (Size size : kSizes) {
            const auto base = m_seconds.find("FillRect/" + SizeName(size));
            for (const Look& look : kLooks) {
                const auto it = m_seconds.find(std::string(look.name) + "/" + SizeName(size));
                if (it == m_seconds.end() || base == m_seconds.end() || base->second <= 0) continue;
                const double share = it->second * 60.0;
                const bool within = it->second < kBudget;
                allWithin = allWithin && within;
                std::printf("  %-16s %-8s %8.1f x FillRect  %6.3f%% of a frame  %s\n", look.name,
                            SizeName(size).c_str(), it->second / base->second, share * 100.0,
                            within ? "ok" : "OVER 1/10 OF A FRAME");
            }
        }
        return allWithin;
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
    const bool within = reporter.Ratios();
    benchmark::Shutdown();
    return within ? 0 : 1;
}
