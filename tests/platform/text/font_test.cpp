// Font mapping, realised metrics and the font object's life as a GDI object.
#include <gtest/gtest.h>

#include <climits>

#include "host/platform/gdi/text/font_engine.h"
#include "tests/platform/text/canvas.h"

namespace text_test {
namespace {

TEST(FontMapping, RequestedNamesMapToInstalledFamilies) {
    // Lookup ignores case and blanks around the name. An unknown or empty name falls back to
    // DejaVu Sans, so a request always ends at some family in this table.
    struct Case {
        const char* face;
        const char* family;
    } cases[] = {
        {"Verdana", "DejaVu Sans"},
        {"MS Sans Serif", "DejaVu Sans"},
        {"Microsoft Sans Serif", "DejaVu Sans"},
        {"Tahoma", "DejaVu Sans Condensed"},
        {"Arial", "Liberation Sans"},
        {"Helvetica", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"ARIAL", "Liberation Sans"},
        {" Courier New ", "Liberation Mono"},
        {"Comic Sans MS", "DejaVu Sans"},
        {"", "DejaVu Sans"},
    };
    for (const Case& c : cases) EXPECT_EQ(gdi::text::MappedFamily(c.face), c.family) << c.face;
    EXPECT_TRUE(gdi::text::IsMarlett("marlett"));
    // The whole name must match; a missing last letter is enough to fail.
    EXPECT_FALSE(gdi::text::IsMarlett("Marlet"));
}

TEST(FontMapping, EmSizeFromLogicalHeight) {
    struct Case {
        LONG height;
        int em;
    } cases[] = {
        {-11, 11},          // 8.25 pt
        {-16, 16},          // 12 pt
        {0, 11},            // the default size
        {13, 11},           // a cell of 13 with the cell 1.2 em tall
        {INT32_MIN, 1024},  // clamped, not overflowed
        {INT32_MAX, 1024},
    };
    // A negative height is the em size itself, while a positive one is a cell height scaled by
    // 2000 / 2400: 13 becomes 10.83 and rounds to 11.
    for (const Case& c : cases)
        EXPECT_EQ(gdi::text::EmPixels(c.height, 2000, 2400), c.em) << c.height;
}

TEST(FontMetrics, VerdanaAtEightPointTwoFiveIsTheClassicLine) {
    Canvas canvas;
    LOGFONTA log = Font("Verdana", 8.25);
    EXPECT_EQ(log.lfHeight, -11);
    canvas.Select(log);
    TEXTMETRICA tm = canvas.Metrics();
    // The height without internal leading is the em, so 11 of the 13 pixels are characters and 2
    // are leading.
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 11);  // the pixel height of the characters
    EXPECT_EQ(tm.tmHeight, 13);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    EXPECT_EQ(canvas.Extent("Hello").cy, 13);
}

TEST(FontMetrics, EveryMappedFaceKeepsTheCellRules) {
    const char* faces[] = {"MS Sans Serif",   "Tahoma",      "Arial",
                           "Times New Roman", "Courier New", "Marlett"};
    for (const char* face : faces) {
        for (double points : {8.25, 12.0, 24.0}) {
            Canvas canvas;
            canvas.Select(Font(face, points));
            TEXTMETRICA tm = canvas.Metrics();
            // Adds the face and size to each failure message in this scope, since the checks do
            // not name them.
            SCOPED_TRACE(std::string(face) + " " + std::to_string(points));
            EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
            // HeightForPoints is negative, hence the sign: 12 points give 16 pixels and 24 points
            // give 32.
            EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -HeightForPoints(points));
            EXPECT_GT(tm.tmAveCharWidth, 0);
            EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
        }
    }
}

TEST(FontMetrics, PositiveHeightAsksForTheCell) {
    for (LONG cell : {13, 16, 20, 32}) {
        Canvas canvas;
        LOGFONTA log = Font("Arial", 8);
        // Replaces the negative height that Font worked out, so the request is now for a cell.
        log.lfHeight = cell;
        canvas.Select(log);
        // The em is a whole number of pixels and the cell follows from it, so the result can miss
        // the request by one.
        EXPECT_NEAR(canvas.Metrics().tmHeight, cell, 1) << cell;
    }
}

TEST(FontMetrics, MonospaceAndPitchFlags) {
    Canvas canvas;
    canvas.Select(Font("Courier New", 10));
    EXPECT_EQ(canvas.Extent("iiii").cx, canvas.Extent("WWWW").cx);
    // Despite its name this bit is set for fonts of variable pitch and clear for fixed pitch.
    EXPECT_EQ(canvas.Metrics().tmPitchAndFamily & TMPF_FIXED_PITCH, 0);
    canvas.Select(Font("Arial", 10));
    EXPECT_LT(canvas.Extent("iiii").cx, canvas.Extent("WWWW").cx);
    EXPECT_NE(canvas.Metrics().tmPitchAndFamily & TMPF_FIXED_PITCH, 0);
}

TEST(FontStyles, BoldAndItalicAreRealised) {
    const std::string sample = "The quick brown fox";
    Canvas canvas;
    canvas.Select(Font("Verdana", 10));
    // Measured now because the next Select deletes this font; the later styles are compared with
    // it.
    SIZE regular = canvas.Extent(sample);
    EXPECT_EQ(canvas.Metrics().tmWeight, FW_NORMAL);

    // FW_SEMIBOLD is 600, the lowest weight that counts as bold here; 599 below still measures
    // like the regular face.
    canvas.Select(Font("Verdana", 10, FW_SEMIBOLD));
    EXPECT_GE(canvas.Metrics().tmWeight, FW_BOLD);
    EXPECT_GT(canvas.Extent(sample).cx, regular.cx);

    canvas.Select(Font("Verdana", 10, 599));  // below the bold threshold
    EXPECT_EQ(canvas.Extent(sample).cx, regular.cx);

    canvas.Select(Font("Verdana", 10, FW_NORMAL, true));
    EXPECT_NE(canvas.Metrics().tmItalic, 0);
    // Leaning the letters must not change the line height.
    EXPECT_EQ(canvas.Extent(sample).cy, regular.cy);
}

TEST(FontStyles, SynthesisedFacesWidenAndLean) {
    // Synthesis is used where a family has no such face; force it on the regular file.
    LOGFONTA log = Font("Arial", 12);
    // The last two arguments force synthetic bold and synthetic slant on the regular face.
    auto plain = gdi::text::RealiseFile("Liberation Sans", log, false, false);
    auto bold = gdi::text::RealiseFile("Liberation Sans", log, true, false);
    auto oblique = gdi::text::RealiseFile("Liberation Sans", log, false, true);
    ASSERT_TRUE(plain && bold && oblique);
    // Taken after the faces are realised and held to the end of the test, so it covers the glyph
    // lookups and the use of the references they return.
    auto lock = gdi::text::EngineLock();
    for (char32_t ch : {U'H', U'l', U'm'}) {
        const auto& p = plain->Glyph(ch);
        const auto& b = bold->Glyph(ch);
        const auto& o = oblique->Glyph(ch);
        // Synthetic bold moves the next character one pixel further on. The slant leaves the
        // advance as it is and only makes the image wider.
        EXPECT_EQ(b.advance, p.advance + 1);
        EXPECT_GT(b.width, p.width);
        EXPECT_EQ(o.advance, p.advance);
        EXPECT_GT(o.width, p.width);  // the top leans right
        // A slant shifts rows sideways, so the number of rows stays the same.
        EXPECT_EQ(o.height, p.height);
    }
}

TEST(FontCache, GlyphsAreRenderedOnce) {
    auto face = gdi::text::Realise(Font("Verdana", 8.25));
    // The two calls pass separate but equal descriptions, so the cache must find a face by
    // content, not by address.
    EXPECT_EQ(face, gdi::text::Realise(Font("Verdana", 8.25)));
    auto lock = gdi::text::EngineLock();
    for (char32_t ch : {U'A', U'\u20AC', U'\u4E00'}) {
        const gdi::text::GlyphImage* first = &face->Glyph(ch);
        // Equal addresses show that the second lookup returned the stored image. The characters
        // range from plain ASCII to a CJK ideograph, so the cache has to serve codes far outside
        // Latin text too.
        EXPECT_EQ(first, &face->Glyph(ch));
    }
}

TEST(FontObject, IsACountedGdiObjectWithItsLogFont) {
    gdi::ObjectCounts before = gdi::LiveObjectCounts();
    LOGFONTA log = Font("Tahoma", 9, FW_BOLD, true);
    log.lfUnderline = 1;
    log.lfCharSet = DEFAULT_CHARSET;
    HFONT font = CreateFontIndirectA(&log);
    ASSERT_NE(font, 0u);
    EXPECT_EQ(GetObjectType(font), OBJ_FONT);
    EXPECT_EQ(gdi::LiveObjectCounts().fonts, before.fonts + 1);

    LOGFONTA back;
    // Without a buffer the call returns the size it needs: five 4-byte fields, eight single bytes
    // and a name of 32 bytes make 60.
    EXPECT_EQ(GetObjectA(font, 0, nullptr), 60);
    EXPECT_EQ(GetObjectA(font, sizeof(back), &back), 60);
    // Comparing raw memory also covers the bytes behind the end of the face name.
    EXPECT_EQ(std::memcmp(&back, &log, sizeof(log)), 0);

    // Passing the same settings one by one must store the same 60 bytes as passing the structure.
    HFONT same = CreateFontA(log.lfHeight, 0, 0, 0, FW_BOLD, TRUE, TRUE, FALSE, DEFAULT_CHARSET, 0,
                             0, 0, 0, "Tahoma");
    LOGFONTA other;
    GetObjectA(same, sizeof(other), &other);
    EXPECT_EQ(std::memcmp(&other, &log, sizeof(log)), 0);

    EXPECT_TRUE(DeleteObject(font));
    EXPECT_TRUE(DeleteObject(same));
    // Both fonts are deleted by now, so the counts of live objects must be back where they began.
    EXPECT_EQ(gdi::LiveObjectCounts(), before);
    EXPECT_EQ(CreateFontIndirectA(nullptr), 0u);
}

TEST(FontObject, UnterminatedFaceNameIsCut) {
    LOGFONTA log;
    // Fills the name to its last byte and leaves no room for a terminator; 31 characters survive,
    // as the final byte has to become the null.
    std::memset(log.lfFaceName, 'x', LF_FACESIZE);
    HFONT font = CreateFontIndirectA(&log);
    LOGFONTA back;
    GetObjectA(font, sizeof(back), &back);
    EXPECT_EQ(std::strlen(back.lfFaceName), static_cast<size_t>(LF_FACESIZE - 1));
    DeleteObject(font);
}

TEST(FontObject, SelectionAndFaceName) {
    Canvas canvas;
    char name[LF_FACESIZE];
    EXPECT_GT(GetTextFaceA(canvas.dc, sizeof(name), name), 0);  // the DC's default font

    canvas.Select(Font("Times New Roman", 10));
    // The length includes the null: 15 characters and 1. A null buffer only asks for it.
    EXPECT_EQ(GetTextFaceA(canvas.dc, 0, nullptr), 16);
    EXPECT_EQ(GetTextFaceA(canvas.dc, sizeof(name), name), 16);
    // The name is the one requested, not that of the family it maps to.
    EXPECT_STREQ(name, "Times New Roman");
    // A buffer of 6 holds five letters and the null, and the return value counts what was written.
    EXPECT_EQ(GetTextFaceA(canvas.dc, 6, name), 6);
    EXPECT_STREQ(name, "Times");
    EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_FONT), canvas.font);
    EXPECT_EQ(GetTextFaceA(0xDEAD, sizeof(name), name), 0);
}

TEST(FontObject, StockFontsAreFonts) {
    for (int index : {SYSTEM_FONT, DEFAULT_GUI_FONT, ANSI_VAR_FONT, ANSI_FIXED_FONT}) {
        HGDIOBJ font = GetStockObject(index);
        ASSERT_NE(font, 0u) << index;
        EXPECT_EQ(GetObjectType(font), OBJ_FONT);
        LOGFONTA log;
        EXPECT_EQ(GetObjectA(font, sizeof(log), &log), 60);
        Canvas canvas;
        // Selected directly, not through Select, so the canvas never takes ownership and does not
        // delete a stock font.
        SelectObject(canvas.dc, font);
        EXPECT_GT(canvas.Metrics().tmHeight, 0);
    }
}

}  // namespace
}  // namespace text_test
