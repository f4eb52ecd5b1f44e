// DrawTextA of a 40-character line against FreeType's own cache subsystem (FTC_Manager, the
// character map cache and FTC_SBitCache) drawing the same monochrome glyphs of the same face and
// size into a 32-bit surface, measured in one run and reported as a ratio.
#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CACHE_H
#include FT_MODULE_H

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/surface.h"
#include "host/platform/gdi/text/text.h"
#include "host/platform/user/draw/drawtext.h"

// Every allocation through operator new in this process, so that the drawing path's own can
// be counted.
std::atomic<long> g_allocations{0};

void* operator new(size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// operator new above allocates with malloc, so free is its match; GCC, inlining the library's
// destructors, cannot see that.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

// Draws one fixed line of text in two ways, through DrawTextA and through a bare FreeType loop,
// and compares the time per pass. Both use a 640 x 32 target and a size of 11 pixels, but the
// fonts are requested under different names, so the ratio is a yardstick and not a comparison of
// equal glyphs. The reporter stores times by benchmark name, and main reads the two it needs after
// the run.
constexpr char kLine[] = "The quick brown fox jumps over the dog!!";
constexpr int kLength = sizeof(kLine) - 1;
static_assert(kLength == 40);

// Asks fontconfig for the best match and returns its file path, or an empty string if there is
// none. The substitutions mean the match can be a font of another family.
std::string FontFile(const char* family) {
    FcInit();
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    std::string path;
    // The file string belongs to the match pattern, so it is copied into path before the pattern
    // is destroyed.
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        path = reinterpret_cast<const char*>(file);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return path;
}

void DrawTextLine(benchmark::State& state) {
    auto surface = std::make_shared<gdi::Surface>(640, 32, 0xFFFFFF);
    HDC dc = gdi::CreateSurfaceDC(surface);
    LOGFONTA log;
    log.lfHeight = -11;
    std::strcpy(log.lfFaceName, "MS Sans Serif");
    HGDIOBJ old = SelectObject(dc, CreateFontIndirectA(&log));
    SetBkMode(dc, TRANSPARENT);
    const long before = g_allocations.load();
    for (auto _ : state) {
        RECT rect = {0, 0, 640, 32};
        benchmark::DoNotOptimize(
            DrawTextA(dc, kLine, kLength, &rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX));
    }
    // The first call of the run may still grow what later calls reuse.
    state.counters["allocations_per_call"] =
        static_cast<double>(std::max(g_allocations.load() - before - 1, 0L)) /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    DeleteObject(SelectObject(dc, old));
    DeleteDC(dc);
    state.SetItemsProcessed(state.iterations() * kLength);
}

// FreeType 2.12's cache reads part of its bucket table before writing it; on reused heap memory
// its lookups then miss and every glyph is rendered again. Zeroed blocks keep the cache a cache.
void* Allocate(FT_Memory, long size) {
    return std::calloc(1, static_cast<size_t>(size));
}
void Release(FT_Memory, void* block) {
    std::free(block);
}
void* Reallocate(FT_Memory, long, long size, void* block) {
    return std::realloc(block, static_cast<size_t>(size));
}
FT_MemoryRec_ g_zeroedMemory{nullptr, Allocate, Release, Reallocate};

// The cache manager opens the face on demand from the file its id names.
FT_Error OpenFace(FTC_FaceID id, FT_Library library, FT_Pointer, FT_Face* face) {
    return FT_New_Face(library, static_cast<const char*>(id), 0, face);
}

void FreeTypeCacheLine(benchmark::State& state) {
    const std::string file = FontFile("DejaVu Sans");
    FT_Library library;
    FT_New_Library(&g_zeroedMemory, &library);
    FT_Add_Default_Modules(library);
    FT_Set_Default_Properties(library);
    FTC_Manager manager;
    FTC_CMapCache cmaps;
    FTC_SBitCache sbits;
    FTC_Manager_New(library, 0, 0, 0, OpenFace, nullptr, &manager);
    FTC_CMapCache_New(manager, &cmaps);
    FTC_SBitCache_New(manager, &sbits);
    FTC_ImageTypeRec type{};
    type.face_id = const_cast<char*>(file.c_str());
    type.width = 0;
    type.height = 11;
    type.flags = FT_LOAD_RENDER | FT_LOAD_TARGET_MONO;
    FT_Face face;
    if (FTC_Manager_LookupFace(manager, type.face_id, &face) != 0) {
        state.SkipWithError("no DejaVu Sans");
        return;
    }
    auto surface = std::make_shared<gdi::Surface>(640, 32, 0xFFFFFF);
    constexpr int kBaseline = 20;
    for (auto _ : state) {
        int pen = 0;
        for (int i = 0; i < kLength; ++i) {
            FT_UInt index =
                FTC_CMapCache_Lookup(cmaps, type.face_id, -1, static_cast<unsigned char>(kLine[i]));
            FTC_SBit sbit;
            if (FTC_SBitCache_Lookup(sbits, &type, index, &sbit, nullptr) != 0) continue;
            for (int y = 0; y < sbit->height; ++y) {
                int row = kBaseline - sbit->top + y;
                if (row < 0 || row >= surface->Height()) continue;
                uint32_t* out = surface->Row(row);
                const uint8_t* bits = sbit->buffer + y * sbit->pitch;
                for (int x = 0; x < sbit->width; ++x) {
                    int column = pen + sbit->left + x;
                    if (column >= 0 && column < surface->Width() &&
                        ((bits[x >> 3] >> (7 - (x & 7))) & 1))
                        out[column] = 0;
                }
            }
            pen += sbit->xadvance;
        }
        benchmark::DoNotOptimize(surface->Memory());
    }
    FTC_Manager_Done(manager);
    FT_Done_Library(library);
    state.SetItemsProcessed(state.iterations() * kLength);
}

// Keeps each run's time per iteration to print the ratio after the table.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.iterations > 0) {
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
                auto counter = run.counters.find("allocations_per_call");
                if (counter != run.counters.end())
                    allocations[run.benchmark_name()] = counter->second.value;
            }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
    std::map<std::string, double> allocations;
};

}  // namespace

BENCHMARK(DrawTextLine);
BENCHMARK(FreeTypeCacheLine);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double ours = reporter.times["DrawTextLine"];
    double cached = reporter.times["FreeTypeCacheLine"];
    if (ours > 0 && cached > 0)
        std::printf("ratio DrawTextA / FreeType cache = %.3f (below 1: faster)\n", ours / cached);
    if (reporter.allocations.count("DrawTextLine"))
        std::printf("DrawTextA allocations per call: %.2f\n", reporter.allocations["DrawTextLine"]);
    benchmark::Shutdown();
    return 0;
}
