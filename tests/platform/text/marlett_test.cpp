// The built-in symbol font: its cell, and that every listed symbol is drawn inside it.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/platform/text/canvas.h"

namespace text_test {
namespace {

// There are 18 symbols here, and sizeof counts the terminating NUL as a 19th character, which the
// arithmetic on the image count below relies on.
constexpr char kSymbols[] = "0123456789abhinrtu";

// The face name alone is not enough for a symbol font: the charset has to be SYMBOL_CHARSET as
// well, so it is set on top of what Font returns.
LOGFONTA Marlett(double points) {
    LOGFONTA log = Font("Marlett", points);
    log.lfCharSet = SYMBOL_CHARSET;
    return log;
}

TEST(Marlett, CellIsOneEmSquare) {
    for (double points : {8.25, 12.0, 18.0}) {
        Canvas canvas;
        canvas.Select(Marlett(points));
        TEXTMETRICA tm = canvas.Metrics();
        // HeightForPoints returns a negative height, the GDI convention for asking for the em
        // height, so negating it gives the em in pixels.
        int em = -HeightForPoints(points);
        EXPECT_EQ(tm.tmHeight, em);
        EXPECT_EQ(tm.tmCharSet, SYMBOL_CHARSET);
        for (const char* c = kSymbols; *c; ++c) EXPECT_EQ(canvas.Extent(std::string(1, *c)).cx, em);
    }
}

TEST(Marlett, EverySymbolIsDrawnInsideItsCellAndDiffersFromTheOthers) {
    for (double points : {8.25, 12.0, 24.0}) {
        std::set<std::vector<COLORREF>> images;
        for (const char* c = kSymbols; *c; ++c) {
            // A fresh canvas for each symbol keeps the ink box and count free of the previous
            // glyph. Drawing at (10, 10) leaves a margin, so ink that strays left of or above the
            // cell can be seen.
            Canvas canvas(64, 64);
            canvas.Select(Marlett(points));
            int em = canvas.Metrics().tmHeight;
            TextOutA(canvas.dc, 10, 10, c, 1);
            RECT ink = canvas.Box(kInk);
            SCOPED_TRACE(std::string(1, *c) + " at " + std::to_string(points));
            ASSERT_GT(canvas.Count(kInk), 0);
            EXPECT_GE(ink.left, 10);
            EXPECT_GE(ink.top, 10);
            EXPECT_LE(ink.right, 10 + em);
            EXPECT_LE(ink.bottom, 10 + em);
            std::vector<COLORREF> image;
            for (int y = 10; y < 10 + em; ++y)
                for (int x = 10; x < 10 + em; ++x) image.push_back(canvas.At(x, y));
            // The set merges equal images. With one known duplicate among 18 symbols, 17 images
            // must remain, which is sizeof(kSymbols) - 2.
            images.insert(image);
        }
        // "9" and "u" are both the small down arrow.
        EXPECT_EQ(images.size(), sizeof(kSymbols) - 2);
    }
}

TEST(Marlett, ArrowsAreCentredAndMirrored) {
    struct Pair {
        char a, b;
        bool vertical;  // mirrored top to bottom (else left to right)
    } pairs[] = {{'5', '6', true}, {'3', '4', false}, {'t', 'u', true}, {'7', '8', false}};
    for (const Pair& p : pairs) {
        Canvas first(40, 40), second(40, 40);
        first.Select(Marlett(8.25));
        second.Select(Marlett(8.25));
        TextOutA(first.dc, 0, 0, &p.a, 1);
        TextOutA(second.dc, 0, 0, &p.b, 1);
        int em = first.Metrics().tmHeight;
        RECT a = first.Box(kInk), b = second.Box(kInk);
        EXPECT_EQ(a, b) << p.a;  // the same rows and columns
        // The right and bottom edges are exclusive, so equal margins mean that the two edges add
        // up to the em: in a cell of 11, a box from 3 to 8 leaves 3 pixels on both sides.
        if (p.vertical)
            EXPECT_EQ(a.left + a.right, em) << p.a;  // centred across
        else
            EXPECT_EQ(a.top + a.bottom, em) << p.a;
        bool mirrored = true;
        for (int y = a.top; y < a.bottom; ++y)
            for (int x = a.left; x < a.right; ++x) {
                // The reflection stays within the shared box. With left 3 and right 8, column 3
                // maps to 7 and column 7 back to 3; the - 1 is there because right is exclusive.
                int mx = p.vertical ? x : a.left + a.right - 1 - x;
                int my = p.vertical ? a.top + a.bottom - 1 - y : y;
                mirrored &= first.At(x, y) == second.At(mx, my);
            }
        EXPECT_TRUE(mirrored) << p.a;
    }
}

TEST(Marlett, OtherCharactersAreBlank) {
    Canvas canvas;
    canvas.Select(Marlett(12));
    TextOutA(canvas.dc, 0, 0, "ABC !", 5);
    EXPECT_EQ(canvas.Count(kInk), 0);
}

}  // namespace
}  // namespace text_test
