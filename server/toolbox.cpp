// The 21 toolbox pictures, 16 x 15 pixels each, drawn as character art over a small palette so
// that each control's glyph can be read in the source.
#include "server/toolbox.h"

#include <iterator>

namespace server {
namespace {

// One picture in source form. ToolboxPixels reads rows[y][x] for 15 rows of 16 characters without
// checking lengths, so each string needs at least 16 characters. A missing row would leave a null
// pointer in the array, while a sixteenth row would not compile.
struct Glyph {
    // The key that ToolboxPixels and ToolboxClassName search by. It must be unique in the table,
    // because both stop at the first match and a second entry with the same id could not be
    // reached.
    uint16_t id;
    // Points at a string literal, so the view ToolboxClassName returns stays valid without a copy.
    std::string_view className;
    const char* rows[kToolboxHeight];
};

// Colours as 0x00RRGGBB; '.' is the toolbox's grey background.
uint32_t PaletteColour(char c) {
    // Case matters here: 'g' is a mid grey but 'G' a green, 'b' a blue but 'B' a darker one, and
    // 'c' and 'C' are two different light blues.
    switch (c) {
        case 'k':
            return 0x000000;
        case 'w':
            return 0xFFFFFF;
        // The same white as 'w'. Swapping the two letters in a glyph changes how the art reads in
        // the source but not a single pixel.
        case 'W':
            return 0xFFFFFF;
        case 'g':
            return 0x808080;
        case 'G':
            return 0x00A000;
        case 'y':
            return 0xFFFF00;
        case 'r':
            return 0xE00000;
        case 'b':
            return 0x0000C0;
        case 'B':
            return 0x000080;
        case 'c':
            return 0x6090E0;
        case 'C':
            return 0xA0C0FF;
        case 'n':
            return 0xFF8000;
        // '.' has no case of its own and lands here, as does a letter that is not in the palette.
        // A mistyped letter therefore shows up as background grey and raises no error.
        default:
            return 0xC0C0C0;
    }
}

// Searches go by id and not by position, so the order of entries does not affect the result. Row 0
// is the top of the picture. The art is plain text until ToolboxPixels turns it into colours, so a
// glyph can be edited here without touching other code, as long as its 15 rows keep their 16
// columns.
constexpr Glyph kGlyphs[] = {
    // a ruler
    {30000,
     "RazizIzave",
     {
         "................",
         "................",
         "................",
         "................",
         "kkkkkkkkkkkkkkkk",
         "kyyyyyyyyyyyyyyk",
         "kykyykyykyykyyyk",
         "kykyykyykyykyyyk",
         "kykyyyyykyyyyyyk",
         "kykyyyyykyyyyyyk",
         "kyyyyyyyyyyyyyyk",
         "kkkkkkkkkkkkkkkk",
         "................",
         "................",
         "................",
     }},
    // two panes and a splitter
    {30001,
     "SplitPanel",
     {
         "................",
         "wwwwwwwwwwwwwwwg",
         "wWWWWWWggWWWWWWg",
         "wWWWWWWgGgWWWWWg",
         "wWWWWWWgGgWWWWWg",
         "wWWWWWWgGgWWWWWg",
         "wWWWWWgggggWWWWg",
         "wWWWWggGGGggWWWg",
         "wWWWWWgggggWWWWg",
         "wWWWWWWgGgWWWWWg",
         "wWWWWWWgGgWWWWWg",
         "wWWWWWWgGgWWWWWg",
         "wWWWWWWggWWWWWWg",
         "wggggggggggggggg",
         "................",
     }},
    // a headed panel with an arrow
    {30002,
     "ucSlidePanel",
     {
         "................",
         "bbbbbbbbbbbbbbbb",
         "bwwwwwwwwwwwkwwb",
         "bwwwwwwwwwwkkkwb",
         "bwwwwwwwwwkkkkkb",
         "bbbbbbbbbbbbbbbb",
         "b..............b",
         "b.gggggggggggg.b",
         "b..............b",
         "b.gggggggggg...b",
         "b..............b",
         "b.gggggggggggg.b",
         "b..............b",
         "bbbbbbbbbbbbbbbb",
         "................",
     }},
    // a raised push button
    {30003,
     "riDadude",
     {
         "................",
         "................",
         "wwwwwwwwwwwwwwwk",
         "w..............k",
         "w..............k",
         "w..............k",
         "w....kkkkkk....k",
         "w..............k",
         "w...kkkkkkkk...k",
         "w..............k",
         "w..............k",
         "wggggggggggggggk",
         "kkkkkkkkkkkkkkkk",
         "................",
         "................",
     }},
    // a list with rows and a scroll bar
    {30004,
     "ZidurUzirUdo",
     {
         "gggggggggggggggg",
         "gWWWWWWWWWWWk.kw",
         "gWkkkkkkkWWWkkkw",
         "gWWWWWWWWWWWk.kw",
         "gbbbbbbbbbbbk.kw",
         "gbWWWWWWWbbbk.kw",
         "gbbbbbbbbbbbk.kw",
         "gWWWWWWWWWWWkggw",
         "gWkkkkkWWWWWkggw",
         "gWWWWWWWWWWWk.kw",
         "gWkkkkkkkkWWk.kw",
         "gWWWWWWWWWWWkkkw",
         "gWkkkkkkWWWWk.kw",
         "gWWWWWWWWWWWk.kw",
         "wwwwwwwwwwwwwwww",
     }},
    // a progress bar half full
    {30005,
     "QzProgressBar",
     {
         "................",
         "................",
         "................",
         "................",
         "gggggggggggggggg",
         "gWWWWWWWWWWWWWWw",
         "gWbbWbbWbbWbbWWw",
         "gWbbWbbWbbWbbWWw",
         "gWbbWbbWbbWbbWWw",
         "gWbbWbbWbbWbbWWw",
         "gWWWWWWWWWWWWWWw",
         "wwwwwwwwwwwwwwww",
         "................",
         "................",
         "................",
     }},
    // a four-way arrow
    {30006,
     "QzMover",
     {
         ".......k........",
         "......kkk.......",
         ".....kkkkk......",
         ".......k........",
         ".......k........",
         "..k....k....k...",
         ".kk....k....kk..",
         "kkkkkkkkkkkkkkk.",
         ".kk....k....kk..",
         "..k....k....k...",
         ".......k........",
         ".......k........",
         ".....kkkkk......",
         "......kkk.......",
         ".......k........",
     }},
    // an open folder
    {30007,
     "QzCommonDialog",
     {
         "................",
         "................",
         "..kkkk..........",
         ".kyyyyk.........",
         "kyyyyyykkkkkkk..",
         "kywwwwwwwwwwwyk.",
         "kyw.kkkkkkkkkkkk",
         "kyw.kyyyyyyyyyyk",
         "kywkyyyyyyyyyyk.",
         "kyykyyyyyyyyyyk.",
         "kywkyyyyyyyyyk..",
         "kykyyyyyyyyyyk..",
         "kkkkkkkkkkkkk...",
         "................",
         "................",
     }},
    // a gradient button
    {30008,
     "QzCommand",
     {
         "................",
         "kkkkkkkkkkkkkkkk",
         "kCCCCCCCCCCCCCCk",
         "kCCCCCCCCCCCCCCk",
         "kcccccccccccccck",
         "kcccwwwwwwwwccck",
         "kcccccccccccccck",
         "kbbbbwwwwwbbbbbk",
         "kbbbbbbbbbbbbbbk",
         "kBBBBBBBBBBBBBBk",
         "kBBBBBBBBBBBBBBk",
         "kkkkkkkkkkkkkkkk",
         "................",
         "................",
         "................",
     }},
    // an etched line
    {30009,
     "tzHorizontal3DLine",
     {
         "................",
         "................",
         "................",
         "................",
         "................",
         "................",
         "gggggggggggggggg",
         "wwwwwwwwwwwwwwww",
         "................",
         "gggggggggggggggg",
         "wwwwwwwwwwwwwwww",
         "................",
         "................",
         "................",
         "................",
     }},
    // a picture with see-through corners
    {30010,
     "tzTransPicBox",
     {
         "g.g.g.g.g.g.g.g.",
         "................",
         "g.CCCCCCCCCCC.g.",
         "..CCCCCCCCyyC...",
         "g.CCCCCCCyyyy.g.",
         "..CCCCCCCCyyC...",
         "g.CCCCGCCCCCC.g.",
         "..CCCGGGCCCCC...",
         "g.CCGGGGGCCGC.g.",
         "..CGGGGGGGGGG...",
         "g.GGGGGGGGGGG.g.",
         "................",
         "g.g.g.g.g.g.g.g.",
         "................",
         "................",
     }},
    // a sunken pane
    {30011,
     "tzAbstractPane",
     {
         "................",
         "gggggggggggggggw",
         "gkkkkkkkkkkkkk.w",
         "gk............ww",
         "gk............ww",
         "gk..wwwwwwww..ww",
         "gk..w......g..ww",
         "gk..w......g..ww",
         "gk..w......g..ww",
         "gk..gggggggg..ww",
         "gk............ww",
         "gk............ww",
         "g.wwwwwwwwwwwwww",
         "wwwwwwwwwwwwwwww",
         "................",
     }},
    // an underlined blue letter
    {30012,
     "tyHyperlinkLabel",
     {
         "................",
         "................",
         "......bb........",
         ".....bbbb.......",
         "....bb..bb......",
         "....bb..bb......",
         "...bb....bb.....",
         "...bbbbbbbb.....",
         "..bb......bb....",
         "..bb......bb....",
         ".bb........bb...",
         "................",
         "bbbbbbbbbbbbbbb.",
         "................",
         "................",
     }},
    // a spool of thread
    {30013,
     "tzThread",
     {
         "................",
         "..kkkkkkkkkkkk..",
         "..kgggggggggk...",
         "...krrrrrrrrk...",
         "...krrrrrrrrk...",
         "...kkkkkkkkkk...",
         "...krrrrrrrrk...",
         "...krrrrrrrrk...",
         "...kkkkkkkkkk...",
         "...krrrrrrrrk...",
         "...krrrrrrrrk..r",
         "..kgggggggggkrr.",
         "..kkkkkkkkkkkk..",
         "..............r.",
         "...............r",
     }},
    // a button with a picture at its left
    {30014,
     "tySmartButton",
     {
         "wwwwwwwwwwwwwwwk",
         "w..............k",
         "w..............k",
         "w.yyyy.........k",
         "w.yrry..kkkkk..k",
         "w.yrry.........k",
         "w.yyyy..kkkkkk.k",
         "w..............k",
         "w..............k",
         "w..............k",
         "w..............k",
         "w..............k",
         "wggggggggggggggk",
         "kkkkkkkkkkkkkkkk",
         "................",
     }},
    // a button with a picture above its caption
    {30015,
     "tzSmartButton",
     {
         "wwwwwwwwwwwwwwwk",
         "w..............k",
         "w.....GGGG.....k",
         "w....GGyyGG....k",
         "w....GyyyyG....k",
         "w....GGyyGG....k",
         "w.....GGGG.....k",
         "w..............k",
         "w....kkkkkk....k",
         "w..............k",
         "w...kkkkkkkk...k",
         "w..............k",
         "wggggggggggggggk",
         "kkkkkkkkkkkkkkkk",
         "................",
     }},
    // a clock
    {30016,
     "tzDateNTime",
     {
         "................",
         ".....kkkkkk.....",
         "...kkWWWWWWkk...",
         "..kWWWWkWWWWWk..",
         "..kWWWWkWWWWWk..",
         ".kWWWWWkWWWWWWk.",
         ".kWWWWWkWWWWWWk.",
         ".kWWWWWkkkkkWWk.",
         ".kWWWWWWWWWWWWk.",
         ".kWWWWWWWWWWWWk.",
         "..kWWWWWWWWWWk..",
         "..kWWWWWWWWWWk..",
         "...kkWWWWWWkk...",
         ".....kkkkkk.....",
         "................",
     }},
    // a link with a globe
    {30017,
     "tzHyperlinkLabel",
     {
         "................",
         "....bbbbb.......",
         "...bcbbbcb......",
         "..bcccbcccb.....",
         "..bbbbbbbbb.....",
         "..bcccbcccb.....",
         "...bcbbbcb......",
         "....bbbbb.......",
         "................",
         "kkkkkkkkkkkkkkk.",
         "................",
         "bbbbbbbbbbbbbbbb",
         "bbbbbbbbbbbbbbbb",
         "................",
         "................",
     }},
    // two lists with arrows between
    {30018,
     "tzDualList",
     {
         "................",
         "kkkkk......kkkkk",
         "kWWWk......kWWWk",
         "kbbbk..k...kWWWk",
         "kWWWk..kk..kbbbk",
         "kbbbk..kkk.kWWWk",
         "kWWWk..kk..kWWWk",
         "kWWWk..k...kbbbk",
         "kWWWk...k..kWWWk",
         "kWWWk..kk..kWWWk",
         "kbbbk.kkk..kWWWk",
         "kWWWk..kk..kWWWk",
         "kWWWk...k..kWWWk",
         "kkkkk......kkkkk",
         "................",
     }},
    // a calculator
    {30019,
     "tzDDCalculator",
     {
         "..kkkkkkkkkkkk..",
         "..kggggggggggk..",
         "..kgGGGGGGGGgk..",
         "..kgGGGGGkGGgk..",
         "..kggggggggggk..",
         "..kgwwgwwgrrgk..",
         "..kgwwgwwgrrgk..",
         "..kggggggggggk..",
         "..kgwwgwwgwwgk..",
         "..kgwwgwwgwwgk..",
         "..kggggggggggk..",
         "..kgwwgwwgwwgk..",
         "..kgwwgwwgwwgk..",
         "..kggggggggggk..",
         "..kkkkkkkkkkkk..",
     }},
    // a grid of colour swatches
    {30020,
     "tzColorPicker",
     {
         "................",
         "kkkkkkkkkkkkkkk.",
         "krrrkyyykGGGGk..",
         "krrrkyyykGGGGk..",
         "kkkkkkkkkkkkkk..",
         "kbbbkcccknnnnk..",
         "kbbbkcccknnnnk..",
         "kkkkkkkkkkkkkk..",
         "kwwwkgggkkkkkk..",
         "kwwwkgggkkkkkk..",
         "kkkkkkkkkkkkkk..",
         "................",
         "kkkkkkkkkkkkkkkk",
         "kyyyyyyyyyyyyykk",
         "kkkkkkkkkkkkkkkk",
     }},
};
// 30020 - 30000 + 1 = 21, the number of ids that BuildResources walks through. A new picture needs
// a new entry, a higher kLastToolboxBitmap and a new count here, all together.
static_assert(std::size(kGlyphs) == 21);

}  // namespace

// Finds the glyph by a linear search and expands its characters into pixels on each call; nothing
// is cached. The result is a fresh array that belongs to the caller.
std::optional<ToolboxPicture> ToolboxPixels(int id) {
    for (const Glyph& glyph : kGlyphs) {
        // The 16-bit id is widened to int for the comparison, so a negative id or one above 65535
        // matches no entry instead of wrapping round to a valid one. For example, 95536, which is
        // 30000 + 65536, is not taken for 30000.
        if (glyph.id != id) continue;
        // Starts as zeros, but the loops below overwrite all 240 elements, so none of the zeros
        // survive.
        ToolboxPicture picture{};
        // Row y starts at element y * 16. In glyph 30002, row 2 has a 'k' in column 12, so element
        // 2 * 16 + 12 = 44 becomes 0x000000. The last pixel, row 14 and column 15, is element 239
        // of 240.
        for (int y = 0; y < kToolboxHeight; ++y)
            for (int x = 0; x < kToolboxWidth; ++x)
                picture[static_cast<size_t>(y * kToolboxWidth + x)] =
                    PaletteColour(glyph.rows[y][x]);
        return picture;
    }
    // An unknown id gives an empty optional and not a blank picture. Callers have to test for it
    // unless they know that the id is in the table.
    return std::nullopt;
}

// Uses the same table as ToolboxPixels, so an id has a class name exactly when it has a picture.
std::string_view ToolboxClassName(int id) {
    for (const Glyph& glyph : kGlyphs)
        if (glyph.id == id) return glyph.className;
    return "";
}

// Writes 40 header bytes and 15 * 48 = 720 pixel bytes, 760 in all. The pixel order is reversed
// vertically on the way out, since a ToolboxPicture runs top-down and this bitmap form runs
// bottom-up.
std::vector<uint8_t> ToolboxBitmapResource(const ToolboxPicture& picture) {
    // A 24-bit device-independent bitmap: the 40-byte header, then bottom-up rows of 48 bytes
    // (already a multiple of four).
    std::vector<uint8_t> out;
    // Appends the low byte first, as the bitmap format requires, whatever the byte order of the
    // machine. The value 40 becomes 28 00 00 00 in hexadecimal. Both helpers append straight to
    // the output, so the order of the calls below is the layout of the header and must not be
    // changed.
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    // The two-byte fields need their own helper: writing them with put32 would move each later
    // field by two bytes and make the header longer than the 40 bytes it declares.
    auto put16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    // The header begins with its own size, from which a reader knows which header form follows and
    // where the pixels start.
    put32(40);
    put32(kToolboxWidth);
    // A positive height declares that the bottom row is stored first. It has to agree with the
    // descending loop below; a negative height would announce top-down rows.
    put32(kToolboxHeight);
    // The number of planes, which the format fixes at 1.
    put16(1);
    // Bits per pixel. At 24, each pixel carries its own colour as three bytes and no colour table
    // stands between the header and the pixels.
    put16(24);
    put32(0);  // BI_RGB
    // The size of the pixel data alone, without the header: 16 * 15 * 3 = 720 bytes. It equals
    // what the loops below append, because the rows need no padding.
    put32(kToolboxWidth * kToolboxHeight * 3);
    // 96 pixels per inch divided by 0.0254 metres per inch is about 3779.5, rounded up to 3780.
    // The horizontal value comes first, then the vertical one.
    put32(3780);  // 96 dpi in pixels per metre
    put32(3780);
    // Number of colour table entries used: zero, as there is no table. The zero after it is the
    // count of important colours and means that all of them matter.
    put32(0);
    put32(0);
    // Starts at row 14, the bottom of the picture, and ends at row 0. There is no padding step,
    // since 16 * 3 = 48 is divisible by four; a width of 15 would give 45 bytes and need three
    // filler bytes after each row.
    for (int y = kToolboxHeight - 1; y >= 0; --y) {
        for (int x = 0; x < kToolboxWidth; ++x) {
            uint32_t rgb = picture[static_cast<size_t>(y * kToolboxWidth + x)];
            // The order in the bitmap is blue, green, red, the reverse of how the constant reads.
            // A 'c' pixel, 0x6090E0, is stored as E0 90 60. The unused top byte is dropped.
            out.push_back(static_cast<uint8_t>(rgb));
            out.push_back(static_cast<uint8_t>(rgb >> 8));
            out.push_back(static_cast<uint8_t>(rgb >> 16));
        }
    }
    return out;
}

}  // namespace server
