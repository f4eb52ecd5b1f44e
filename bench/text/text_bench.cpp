// DrawTextA of a 40-character line against FreeType rendering the same glyphs directly (load,
// hint and render each glyph monochrome into a line buffer, no cache), measured in one run and
// reported as a ratio.
#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/surface.h"
#include "host/platform/gdi/text/text.h"
#include "host/platform/user/draw/drawtext.h"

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
    // A negative height asks for a character height of 11 pixels rather than a cell height.
    log.lfHeight = -11;
    std::strcpy(log.lfFaceName, "MS Sans Serif");
    HGDIOBJ old = SelectObject(dc, CreateFontIndirectA(&log));
    SetBkMode(dc, TRANSPARENT);
    for (auto _ : state) {
        // Rebuilt on each pass, because DrawTextA takes the rectangle by pointer and may write to
        // it.
        RECT rect = {0, 0, 640, 32};
        benchmark::DoNotOptimize(
            DrawTextA(dc, kLine, kLength, &rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX));
    }
    // Selecting the old font back returns the created one, which is then free to be deleted.
    DeleteObject(SelectObject(dc, old));
    DeleteDC(dc);
    state.SetItemsProcessed(state.iterations() * kLength);
}

void FreeTypeLine(benchmark::State& state) {
    FT_Library library;
    FT_Init_FreeType(&library);
    FT_Face face;
    if (FT_New_Face(library, FontFile("DejaVu Sans").c_str(), 0, &face) != 0) {
        state.SkipWithError("no DejaVu Sans");
        return;
    }
    FT_Set_Pixel_Sizes(face, 0, 11);
    // One byte per pixel. It is not cleared between passes, which all set the same pixels.
    std::vector<uint8_t> line(640 * 32);
    for (auto _ : state) {
        int pen = 0;
        for (int i = 0; i < kLength; ++i) {
            FT_Load_Char(face, static_cast<unsigned char>(kLine[i]),
                         FT_LOAD_RENDER | FT_LOAD_TARGET_MONO);
            const FT_GlyphSlot slot = face->glyph;
            const FT_Bitmap& bitmap = slot->bitmap;
            for (unsigned y = 0; y < bitmap.rows; ++y) {
                // Row 10 is the baseline: a glyph with bitmap_top 8 starts at row 2. Rows and
                // columns outside the buffer are skipped.
                int row = 10 - slot->bitmap_top + static_cast<int>(y);
                if (row < 0 || row >= 32) continue;
                for (unsigned x = 0; x < bitmap.width; ++x) {
                    int column = pen + slot->bitmap_left + static_cast<int>(x);
                    if (column < 0 || column >= 640) continue;
                    // Monochrome bitmaps hold 8 pixels a byte, leftmost in the high bit: x = 10 is
                    // byte 1, shifted right by 5.
                    if ((bitmap.buffer[y * bitmap.pitch + (x >> 3)] >> (7 - (x & 7))) & 1)
                        line[row * 640 + column] = 1;
                }
            }
            // The advance is in 1/64 pixel, so 448 moves the pen by 7.
            pen += static_cast<int>(slot->advance.x >> 6);
        }
        benchmark::DoNotOptimize(line.data());
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    state.SetItemsProcessed(state.iterations() * kLength);
}

// Keeps each run's time per iteration to print the ratio after the table.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.iterations > 0) times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

BENCHMARK(DrawTextLine);
BENCHMARK(FreeTypeLine);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double ours = reporter.times["DrawTextLine"];
    double raw = reporter.times["FreeTypeLine"];
    // Indexing the map yields 0 for a benchmark that did not run, and then no ratio is printed.
    if (ours > 0 && raw > 0)
        std::printf("ratio DrawTextA / raw FreeType = %.3f (below 1: faster)\n", ours / raw);
    benchmark::Shutdown();
    return 0;
}
