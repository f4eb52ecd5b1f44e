// Fills, copies and stretches of a 1920 x 1080 32-bit DIB against their raw baselines, measured
// in the same run; the ratios are printed at the end.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "host/platform/gdi/dc.h"
#include "host/platform/gdi/gdi.h"

namespace {

// Times three GDI operations on a full-size DIB and, beside each one, a plain memory or pixman
// routine that writes the same number of bytes. Each benchmark prepares its buffers before the
// timed loop, which then holds just the operation and a memory clobber that keeps the writes from
// being optimised away. RatioReporter collects the time per iteration as runs are reported, and
// main prints the ratios after the last run. The names passed to Ratio must equal the registered
// function names.
constexpr int kWidth = 1920, kHeight = 1080;

// A memory DC with a DIB section selected.
struct DibDC {
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap = 0;
    uint32_t* bits = nullptr;
    HGDIOBJ old = 0;
    DibDC(int width, int height) {
        BITMAPINFO info{};
        info.bmiHeader.biWidth = width;
        // A negative height makes the DIB top-down, so bits points at the top row.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biBitCount = 32;
        void* p = nullptr;
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &p, 0, 0);
        bits = static_cast<uint32_t*>(p);
        old = SelectObject(dc, bitmap);
    }
    ~DibDC() {
        // The old bitmap goes back first, since GDI does not delete a bitmap that is still
        // selected into a DC.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

// 1920 x 1080 x 4 = 8,294,400 bytes written per iteration; the two stretches count their
// destination, not the smaller source.
const size_t kBytes = size_t{kWidth} * kHeight * 4;

void Memset(benchmark::State& state) {
    std::vector<uint32_t> buffer(size_t{kWidth} * kHeight);
    int value = 0;
    for (auto _ : state) {
        // The byte changes on each pass (1, 2, up to 255, then 0), so no pass repeats the one
        // before.
        std::memset(buffer.data(), ++value & 0xFF, kBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}
BENCHMARK(Memset);

void FillRect(benchmark::State& state) {
    DibDC target(kWidth, kHeight);
    HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
    // Resolved once before the loop, so the handle lookup is not part of the measured time.
    gdi::DeviceContext& dc = *gdi::LookupDC(target.dc);
    const RECT all{0, 0, kWidth, kHeight};
    for (auto _ : state) {
        gdi::FillRectWithBrush(dc, all, brush);
        benchmark::ClobberMemory();
    }
    DeleteObject(brush);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}
BENCHMARK(FillRect);

void Memcpy(benchmark::State& state) {
    // Both vectors are written on construction, so the first timed copy does not pay for touching
    // fresh memory.
    std::vector<uint32_t> from(size_t{kWidth} * kHeight, 1), to(size_t{kWidth} * kHeight);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}
BENCHMARK(Memcpy);

void BitBltCopy(benchmark::State& state) {
    DibDC from(kWidth, kHeight), to(kWidth, kHeight);
    std::fill_n(from.bits, size_t{kWidth} * kHeight, 0x123456u);
    for (auto _ : state) {
        BitBlt(to.dc, 0, 0, kWidth, kHeight, from.dc, 0, 0, SRCCOPY);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}
BENCHMARK(BitBltCopy);

void PixmanNearest2x(benchmark::State& state) {
    std::vector<uint32_t> from(size_t{kWidth / 2} * (kHeight / 2), 0x123456u);
    std::vector<uint32_t> to(size_t{kWidth} * kHeight);
    // The images use the vectors' memory without owning it, so the vectors must outlive them. The
    // stride is in bytes: 960 x 4 = 3840.
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth / 2, kHeight / 2,
                                                   from.data(), kWidth / 2 * 4);
    pixman_image_t* dst =
        pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, to.data(), kWidth * 4);
    pixman_transform_t scale;
    // The transform maps destination to source, so doubling takes 0.5: column 1919 has its centre
    // at 1919.5, which lands on 959.75 and reads source column 959, the last one.
    pixman_transform_init_scale(&scale, pixman_double_to_fixed(0.5), pixman_double_to_fixed(0.5));
    pixman_image_set_transform(src, &scale);
    pixman_image_set_filter(src, PIXMAN_FILTER_NEAREST, nullptr, 0);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, 0, 0, kWidth,
                                 kHeight);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(src);
    pixman_image_unref(dst);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}
BENCHMARK(PixmanNearest2x);

void StretchBlt2x(benchmark::State& state) {
    DibDC from(kWidth / 2, kHeight / 2), to(kWidth, kHeight);
    std::fill_n(from.bits, size_t{kWidth / 2} * (kHeight / 2), 0x123456u);
    // COLORONCOLOR takes source pixels without blending, to match the nearest filter of the pixman
    // baseline.
    SetStretchBltMode(to.dc, COLORONCOLOR);
    for (auto _ : state) {
        StretchBlt(to.dc, 0, 0, kWidth, kHeight, from.dc, 0, 0, kWidth / 2, kHeight / 2, SRCCOPY);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}
BENCHMARK(StretchBlt2x);

// Keeps every run's time per iteration so that the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Aggregates such as mean and median are passed over; with repetitions the last one
            // stays in the map.
            if (run.run_type == Run::RT_Iteration)
                m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Ratios() const {
        std::printf("\nRatios (GDI time / baseline time, same run):\n");
        Ratio("FillRect", "Memset");
        Ratio("BitBltCopy", "Memcpy");
        Ratio("StretchBlt2x", "PixmanNearest2x");
    }

  private:
    void Ratio(const std::string& gdi, const std::string& base) const {
        auto a = m_times.find(gdi), b = m_times.find(base);
        // A benchmark left out by a filter has no entry, and its line is then not printed. Times
        // of 3.0 and 2.0 give 1.50, which holds only while both are in one unit.
        if (a == m_times.end() || b == m_times.end() || b->second <= 0) return;
        std::printf("  %-14s / %-16s = %.2f\n", gdi.c_str(), base.c_str(), a->second / b->second);
    }
    std::map<std::string, double> m_times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Ratios();
    benchmark::Shutdown();
    return 0;
}
