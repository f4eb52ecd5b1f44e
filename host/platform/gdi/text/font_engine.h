// The font engine: realised fonts (a family at a pixel size and style) and their glyph caches.
// Internal to the text area.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/platform/gdi/dc.h"
#include "host/platform/gdi/text/text.h"

namespace gdi::text {

// A glyph's monochrome image, placed relative to the pen on the baseline.
struct GlyphImage {
    int left = 0;  // first column, right of the pen
    int top = 0;   // first row, above the baseline
    int width = 0;
    int height = 0;
    int advance = 0;
    std::vector<uint8_t> mask;    // width * height bytes, non-zero = ink
    std::vector<MaskSpan> spans;  // the mask's ink by rows, as it is painted
};

// Pixel metrics of a realised font. Rows of a text cell run from 0 (its top) to ascent +
// descent; the baseline lies between rows ascent - 1 and ascent.
struct FaceMetrics {
    int em = 0;
    int ascent = 0;
    int descent = 0;
    int externalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int underlineRow = 0;  // cell row of the underline's top
    int underlineThickness = 1;
    int strikeoutRow = 0;
    int strikeoutThickness = 1;
    bool fixedPitch = false;
    bool truetype = true;
    int weight = FW_NORMAL;  // as realised, synthesis included
    bool italic = false;
    uint8_t charSet = ANSI_CHARSET;
    uint8_t family = FF_SWISS;
};

class FontFace {
  public:
    virtual ~FontFace() = default;
    const FaceMetrics& Metrics() const { return m_metrics; }
    // The cached image of `ch`; the reference stays valid as long as the face. Callers hold
    // EngineLock().
    const GlyphImage& Glyph(char32_t ch);

  protected:
    virtual GlyphImage Render(char32_t ch) = 0;
    FaceMetrics m_metrics;

  private:
    // Render's image with its spans traced.
    GlyphImage Rendered(char32_t ch);

    std::array<std::unique_ptr<GlyphImage>, 256> m_latin;
    std::unordered_map<char32_t, GlyphImage> m_other;
};

// Serialises FreeType and the glyph caches.
std::unique_lock<std::mutex> EngineLock();

// The installed family a requested face name is drawn with.
std::string_view MappedFamily(std::string_view faceName);
bool IsMarlett(std::string_view faceName);

// The realised font for a logical font, cached: never null (falls back to the default family,
// and to a box font when no font is installed at all). Call without holding EngineLock().
std::shared_ptr<FontFace> Realise(const LOGFONTA& logfont);

// The regular face of an installed family at `logfont`'s size, emboldened and slanted as
// asked whatever faces the family has (how a missing bold or italic face is made). Null when
// the family is not installed. Call without holding EngineLock().
std::shared_ptr<FontFace> RealiseFile(std::string_view family, const LOGFONTA& logfont,
                                      bool embolden, bool slant);

// The built-in symbol font at a pixel size.
std::unique_ptr<FontFace> MakeMarlettFace(int em, int weight);
// A face that draws every character as a hollow box; the last resort.
std::unique_ptr<FontFace> MakeBoxFace(int em);

// The em size in pixels lfHeight asks for: -lfHeight for a character height, a cell height
// scaled by em / (ascent + descent) in font units for a positive one, 8.25 pt for 0.
int EmPixels(LONG lfHeight, int unitsPerEm, int cellUnits);

}  // namespace gdi::text
