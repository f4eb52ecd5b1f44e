/*
 * Turns a LOGFONTA into a face that yields metrics and monochrome glyph masks. Realise maps the
 * face name to a family, has fontconfig pick a file, opens it with FreeType at the em size from
 * EmPixels, and falls back to a box face when that fails. Glyphs are rendered on first use and
 * kept in their face, while faces, file choices and file bytes are cached for the whole process.
 * One mutex guards the shared state: Realise and RealiseFile take it themselves, but Glyph does
 * not, so threads sharing a face must hold EngineLock around it.
 */
#include "host/platform/gdi/text/font_engine.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <tuple>

#include "host/platform/gdi/surface.h"

namespace gdi::text {
namespace {

// The em size used when lfHeight is 0: at 96 dpi, 8.25 * 96 / 72 gives 11 pixels.
constexpr double kDefaultPoints = 8.25;
constexpr int kMaxEm = 1024;
// Oblique shear of a synthesised italic (about 12 degrees), 16.16.
constexpr FT_Fixed kObliqueShear = 0x0366A;

// Allocated and never freed, so the mutex still works while other statics are being destroyed at
// exit.
std::mutex& Mutex() {
    static std::mutex* mutex = new std::mutex;
    return *mutex;
}

std::string Lower(std::string_view text) {
    std::string out;
    // tolower is undefined for negative values, hence the cast for bytes above 0x7F.
    for (char c : text)
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return out;
}

std::string Trimmed(std::string_view text) {
    size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos) return {};
    size_t end = text.find_last_not_of(' ');
    return std::string(text.substr(begin, end - begin + 1));
}

// Converts font units to pixels, rounding halves away from zero: 1024 units at em 11 with 2048
// units per em is 5.5, which gives 6.
int Scaled(long units, int em, int unitsPerEm) {
    return static_cast<int>(std::lround(static_cast<double>(units) * em / unitsPerEm));
}

// Initialised once. A failure is remembered as null, which makes OpenFreeType return null and
// Realise use the box face.
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) return static_cast<FT_Library>(nullptr);
        return lib;
    }();
    return library;
}

struct FontFile {
    std::string path;
    // Which face to open in a file that holds several.
    int index = 0;
    bool bold = false;    // the file's own weight is bold
    bool italic = false;  // the file's own slant is italic or oblique
};

// FcFontMatch returns its nearest font even when the family is not installed, so the match has to
// be checked by name. A font can list several family names, and one equal name is enough, ignoring
// case.
bool HasFamily(FcPattern* pattern, std::string_view family) {
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
        if (Lower(reinterpret_cast<const char*>(value)) == Lower(family)) return true;
    }
    return false;
}

std::optional<FontFile> QueryFontconfig(const std::string& family, bool bold, bool italic) {
    static bool ready = [] {
        if (FcInit() != FcTrue) return false;
        // Hands fontconfig's own caches back at exit, so leak checkers see none.
        std::atexit([] { FcFini(); });
        return true;
    }();
    if (!ready) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions must run on the pattern before FcFontMatch, which expects a completed
    // pattern.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;
    std::optional<FontFile> file;
    FcChar8* path = nullptr;
    // `path` points into `match`, so it is copied to a std::string before the pattern is destroyed
    // below.
    if (HasFamily(match, family) && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
        FontFile found;
        found.path = reinterpret_cast<const char*>(path);
        FcPatternGetInteger(match, FC_INDEX, 0, &found.index);
        // These values stand if the match carries no weight or slant. The flags derived from them
        // tell Realise which styles the file lacks and must be synthesised.
        int weight = FC_WEIGHT_REGULAR;
        int slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(match, FC_SLANT, 0, &slant);
        found.bold = weight >= FC_WEIGHT_DEMIBOLD;
        found.italic = slant != FC_SLANT_ROMAN;
        file = found;
    }
    FcPatternDestroy(match);
    return file;
}

// The file of a family in the nearest style; the default family when the family is missing.
std::optional<FontFile> FindFontFile(const std::string& family, bool bold, bool italic) {
    // Keyed by the family asked for, not the one found. A failed search is stored as nullopt, so
    // it is not repeated.
    static std::map<std::tuple<std::string, bool, bool>, std::optional<FontFile>> cache;
    auto key = std::make_tuple(family, bold, italic);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    std::optional<FontFile> file = QueryFontconfig(family, bold, italic);
    if (!file && family != "DejaVu Sans") file = QueryFontconfig("DejaVu Sans", bold, italic);
    cache.emplace(key, file);
    return file;
}

// A font file's contents, read once and shared by all its sizes: a face per size then costs
// no file handle of its own.
std::shared_ptr<const std::vector<FT_Byte>> FileBytes(const std::string& path) {
    // A file that cannot be opened is not stored, so the next request tries again.
    static auto* files = new std::map<std::string, std::shared_ptr<const std::vector<FT_Byte>>>;
    auto it = files->find(path);
    if (it != files->end()) return it->second;
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    auto bytes = std::make_shared<std::vector<FT_Byte>>(std::istreambuf_iterator<char>(in),
                                                        std::istreambuf_iterator<char>());
    files->emplace(path, bytes);
    return bytes;
}

// Owns its FT_Face. Measure must run before the first Render, because it sets the pixel size at
// which glyphs are loaded.
class FreeTypeFace : public FontFace {
  public:
    FreeTypeFace(FT_Face face, std::shared_ptr<const std::vector<FT_Byte>> bytes, bool emboldened,
                 bool slanted)
        : m_face(face), m_bytes(std::move(bytes)), m_embolden(emboldened), m_oblique(slanted) {}
    // The destructor body runs before the members are destroyed, so the face is closed while
    // m_bytes still holds the memory it reads.
    ~FreeTypeFace() override { FT_Done_Face(m_face); }

    void Measure(int em, const LOGFONTA& logfont) {
        FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(em));
        int upem = m_face->units_per_EM > 0 ? m_face->units_per_EM : 2048;
        auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(m_face, FT_SFNT_OS2));
        auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(m_face, FT_SFNT_HHEA));
        // The cell is built from the OS/2 Windows ascent and descent, the same sum OpenFreeType
        // hands to EmPixels, so that a positive lfHeight comes back as ascent + descent, give or
        // take rounding. FreeType's descender is negative below the baseline, hence the minus.
        long winAscent = os2 ? os2->usWinAscent : m_face->ascender;
        long winDescent = os2 ? os2->usWinDescent : -m_face->descender;
        FaceMetrics& m = m_metrics;
        m.em = em;
        m.ascent = Scaled(winAscent, em, upem);
        m.descent = Scaled(winDescent, em, upem);
        if (hhea) {
            // The leading is what the hhea line height has beyond the Windows cell. With ascender
            // 1900, descender -500 and gap 100 the line is 2500 units; a cell of 2350 leaves 150,
            // or 1 pixel at em 16 of 2048 units. A taller cell gives 0.
            long lineUnits = hhea->Ascender - hhea->Descender + hhea->Line_Gap;
            m.externalLeading = std::max(0, Scaled(lineUnits - winAscent - winDescent, em, upem));
        }
        m.aveCharWidth = os2 && os2->xAvgCharWidth > 0 ? Scaled(os2->xAvgCharWidth, em, upem)
                                                       : std::max(1, em / 2);
        // The extra pixel matches the one Render adds to the advance of an emboldened glyph.
        m.maxCharWidth = Scaled(m_face->max_advance_width, em, upem) + (m_embolden ? 1 : 0);
        int height = m.ascent + m.descent;
        m.underlineThickness = std::max(1, Scaled(m_face->underline_thickness, em, upem));
        // At least one clear row between the baseline and the underline.
        int below =
            std::max(1, Scaled(-m_face->underline_position, em, upem) - m.underlineThickness / 2);
        // Rows count from the top of the cell, so m.ascent is the first row below the baseline.
        // With ascent 12, descent 3, thickness 1 and `below` 1, the underline is row 13 and row 12
        // stays clear. The clamp keeps the line inside the cell, even at the cost of that gap.
        m.underlineRow =
            std::clamp(m.ascent + below, 0, std::max(0, height - m.underlineThickness));
        // Without a usable OS/2 value the strikeout sits 22% of the em above the baseline.
        long strikeUnits =
            os2 && os2->yStrikeoutPosition > 0 ? os2->yStrikeoutPosition : upem * 22 / 100;
        long strikeSize =
            os2 && os2->yStrikeoutSize > 0 ? os2->yStrikeoutSize : m_face->underline_thickness;
        m.strikeoutThickness = std::max(1, Scaled(strikeSize, em, upem));
        m.strikeoutRow = std::clamp(m.ascent - Scaled(strikeUnits, em, upem), 0,
                                    std::max(0, height - m.strikeoutThickness));
        m.fixedPitch = FT_IS_FIXED_WIDTH(m_face);
        m.truetype = FT_IS_SFNT(m_face);
        bool fileBold = (m_face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
        // A bold face reports at least FW_BOLD, so a request for 600 is reported as 700. Otherwise
        // the requested weight is echoed, with 0 read as FW_NORMAL.
        m.weight = m_embolden || fileBold ? std::max<int>(logfont.lfWeight, FW_BOLD)
                                          : (logfont.lfWeight ? logfont.lfWeight : FW_NORMAL);
        m.italic = logfont.lfItalic != 0;
        m.charSet = logfont.lfCharSet == SYMBOL_CHARSET ? SYMBOL_CHARSET : ANSI_CHARSET;
        // A name with both "sans" and "serif" counts as sans, so only names such as "Liberation
        // Serif" become FF_ROMAN. Fixed pitch is tested first and wins over the name.
        std::string family = Lower(m_face->family_name ? m_face->family_name : "");
        if (m.fixedPitch)
            m.family = FF_MODERN;
        else if (family.find("serif") != std::string::npos &&
                 family.find("sans") == std::string::npos)
            m.family = FF_ROMAN;
        else
            m.family = FF_SWISS;
    }

  protected:
    GlyphImage Render(char32_t ch) override {
        GlyphImage image;
        FT_UInt index = FT_Get_Char_Index(m_face, ch);
        // Embedded bitmaps are refused so that there is an outline to embolden and shear. A
        // character the font lacks has index 0 and loads the font's missing-glyph shape.
        if (FT_Load_Glyph(m_face, index, FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP) != 0)
            return image;
        FT_GlyphSlot slot = m_face->glyph;
        // The advance is in 1/64 pixel; adding 32 rounds it: 416 (6.5 pixels) becomes 448 >> 6 =
        // 7.
        image.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            if (m_embolden) {
                // One whole pixel, as an overstrike: a thinner stroke vanishes in monochrome.
                FT_Outline_EmboldenXY(&slot->outline, 64, 0);
                image.advance += 1;
            }
            if (m_oblique) {
                // x grows by about 0.21 of y, so a point 10 pixels above the baseline moves about
                // 2 pixels right and the baseline stays put. The advance is left alone.
                FT_Matrix shear = {0x10000, kObliqueShear, 0, 0x10000};
                FT_Outline_Transform(&slot->outline, &shear);
            }
        }
        // On failure the image has no pixels but keeps its advance, so the text after it still
        // moves on.
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return image;
        const FT_Bitmap& bitmap = slot->bitmap;
        image.left = slot->bitmap_left;
        image.top = slot->bitmap_top;
        image.width = static_cast<int>(bitmap.width);
        image.height = static_cast<int>(bitmap.rows);
        image.mask.assign(static_cast<size_t>(image.width) * image.height, 0);
        for (int y = 0; y < image.height; ++y) {
            // Rows are `pitch` bytes apart, which may include padding, while the mask is packed at
            // one byte per pixel.
            const uint8_t* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
            uint8_t* out = image.mask.data() + static_cast<size_t>(y) * image.width;
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
                // The leftmost pixel is the highest bit: x = 10 reads byte 1, bit 5.
                for (int x = 0; x < image.width; ++x) out[x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
            } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
                for (int x = 0; x < image.width; ++x) out[x] = row[x] >= 128;
            }
        }
        return image;
    }

  private:
    FT_Face m_face;
    std::shared_ptr<const std::vector<FT_Byte>> m_bytes;  // the face reads from them
    bool m_embolden;
    bool m_oblique;
};

// Returns null on any failure, leaving the fallback to the caller.
std::unique_ptr<FontFace> OpenFreeType(const FontFile& file, const LOGFONTA& logfont, bool embolden,
                                       bool slant) {
    FT_Library library = Library();
    if (!library) return nullptr;
    std::shared_ptr<const std::vector<FT_Byte>> bytes = FileBytes(file.path);
    if (!bytes || bytes->empty()) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, bytes->data(), static_cast<FT_Long>(bytes->size()), file.index,
                           &face) != 0)
        return nullptr;
    if (!FT_IS_SCALABLE(face)) {
        // No FreeTypeFace owns the face yet, so it must be closed by hand on this path.
        FT_Done_Face(face);
        return nullptr;
    }
    int upem = face->units_per_EM > 0 ? face->units_per_EM : 2048;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    long cellUnits = os2 ? os2->usWinAscent + os2->usWinDescent : face->ascender - face->descender;
    int em = EmPixels(logfont.lfHeight, upem, static_cast<int>(cellUnits));
    // From here the FreeTypeFace owns `face` and shares the bytes it reads.
    auto realised = std::make_unique<FreeTypeFace>(face, std::move(bytes), embolden, slant);
    realised->Measure(em, logfont);
    return realised;
}

}  // namespace

// The mutex is not recursive: calling Realise or RealiseFile while holding this lock on the same
// thread would deadlock.
std::unique_lock<std::mutex> EngineLock() {
    return std::unique_lock<std::mutex>(Mutex());
}

// Adds to the rendered mask its runs of set pixels, with the end exclusive: a row 0 1 1 0 1 gives
// the spans [1, 3) and [4, 5).
GlyphImage FontFace::Rendered(char32_t ch) {
    GlyphImage image = Render(ch);
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* row = image.mask.data() + static_cast<size_t>(y) * image.width;
        for (int x = 0; x < image.width;) {
            if (!row[x]) {
                ++x;
                continue;
            }
            int end = x + 1;
            while (end < image.width && row[end]) ++end;
            image.spans.push_back({y, x, end});
            x = end;
        }
    }
    return image;
}

// Renders a character on first request and returns the stored image afterwards. Codes below
// m_latin.size() are found by index, the others by lookup in m_other.
const GlyphImage& FontFace::Glyph(char32_t ch) {
    if (ch < m_latin.size()) {
        auto& slot = m_latin[ch];
        if (!slot) slot = std::make_unique<GlyphImage>(Rendered(ch));
        return *slot;
    }
    auto it = m_other.find(ch);
    if (it == m_other.end()) it = m_other.emplace(ch, Rendered(ch)).first;
    return it->second;
}

// A negative lfHeight is the em size itself, so -13 gives 13. A positive one is the cell height
// and is scaled down to the em: 16 with 2048 units per em and a 2384-unit cell gives 13.7, so 14.
// Zero takes the default size, which depends on the dpi. The result stays within 1 to kMaxEm.
int EmPixels(LONG lfHeight, int unitsPerEm, int cellUnits) {
    int64_t em = std::llround(kDefaultPoints * LogPixels() / 72.0);
    if (lfHeight < 0) {
        // Widened before negating, since the lowest LONG has no positive counterpart in 32 bits.
        em = -static_cast<int64_t>(lfHeight);
    } else if (lfHeight > 0 && cellUnits > 0) {
        em = std::llround(static_cast<double>(lfHeight) * unitsPerEm / cellUnits);
    }
    return static_cast<int>(std::clamp<int64_t>(em, 1, kMaxEm));
}

bool IsMarlett(std::string_view faceName) {
    return Lower(Trimmed(faceName)) == "marlett";
}

// The returned views point at string literals, so they stay valid for the life of the program. An
// unlisted name gets DejaVu Sans.
std::string_view MappedFamily(std::string_view faceName) {
    static const std::map<std::string, std::string_view> families = {
        {"verdana", "DejaVu Sans"},
        {"ms sans serif", "DejaVu Sans"},
        {"microsoft sans serif", "DejaVu Sans"},
        {"tahoma", "DejaVu Sans Condensed"},
        {"arial", "Liberation Sans"},
        {"helvetica", "Liberation Sans"},
        {"times new roman", "Liberation Serif"},
        {"courier new", "Liberation Mono"},
    };
    auto it = families.find(Lower(Trimmed(faceName)));
    return it == families.end() ? std::string_view("DejaVu Sans") : it->second;
}

std::shared_ptr<FontFace> Realise(const LOGFONTA& logfont) {
    // A name that fills lfFaceName has no terminator, so the length is bounded by LF_FACESIZE.
    std::string faceName(logfont.lfFaceName, strnlen(logfont.lfFaceName, LF_FACESIZE));
    bool bold = logfont.lfWeight >= FW_SEMIBOLD;
    bool italic = logfont.lfItalic != 0;
    // The separators keep neighbouring fields apart: height 1 with weight 23 must not match height
    // 12 with weight 3. The dpi is included because a zero height depends on it.
    std::string key = Lower(Trimmed(faceName)) + '\x01' + std::to_string(logfont.lfHeight) +
                      '\x01' + std::to_string(logfont.lfWeight) + '\x01' + std::to_string(italic) +
                      '\x01' + std::to_string(logfont.lfCharSet) + '\x01' +
                      std::to_string(LogPixels());
    auto lock = EngineLock();
    static auto* cache = new std::map<std::string, std::shared_ptr<FontFace>>;
    auto it = cache->find(key);
    if (it != cache->end()) return it->second;

    std::shared_ptr<FontFace> face;
    if (IsMarlett(faceName)) {
        // With a 1:1 ratio a positive lfHeight is used directly as the em.
        face = MakeMarlettFace(EmPixels(logfont.lfHeight, 1, 1), logfont.lfWeight);
    } else {
        std::string family(MappedFamily(faceName));
        // A style is synthesised only where the chosen file lacks it, so a real bold file is not
        // thickened again.
        if (std::optional<FontFile> file = FindFontFile(family, bold, italic))
            face = OpenFreeType(*file, logfont, bold && !file->bold, italic && !file->italic);
        if (!face) face = MakeBoxFace(EmPixels(logfont.lfHeight, 1, 1));
    }
    // Fallback faces are cached too, so a font installed later is not picked up for the same key.
    cache->emplace(key, face);
    return face;
}

// Looks up the regular upright file and applies just the synthesis asked for. It skips the face
// cache, so each successful call opens a new face, and it returns null instead of trying another
// family.
std::shared_ptr<FontFace> RealiseFile(std::string_view family, const LOGFONTA& logfont,
                                      bool embolden, bool slant) {
    auto lock = EngineLock();
    std::optional<FontFile> file = QueryFontconfig(std::string(family), false, false);
    if (!file) return nullptr;
    return OpenFreeType(*file, logfont, embolden, slant);
}

}  // namespace gdi::text
