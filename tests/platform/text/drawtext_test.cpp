// DrawText and DrawTextEx: placement, breaking, prefixes, tabs, margins, clipping.
#include <gtest/gtest.h>

#include "host/platform/user/draw/drawtext.h"
#include "tests/platform/text/canvas.h"

namespace text_test {
namespace {

// Every test starts with a 400 x 200 white canvas and one font. Expected positions are computed
// from the metrics and extents of that same canvas, so they hold whatever size the font comes out
// at. In OPAQUE mode the box around the background colour gives the text cells, which have exact
// edges, while the ink box depends on the shapes of the letters.
class DrawTextTest : public ::testing::Test {
  protected:
    void SetUp() override { canvas.Select(Font("MS Sans Serif", 8.25)); }

    // The rectangle is passed by value, so changes that DrawText makes to it are lost; only the
    // height comes back.
    int Draw(const char* text, RECT rect, UINT format) {
        return DrawTextA(canvas.dc, text, -1, &rect, format);
    }
    // Measures only and returns the rectangle as changed by the call. The height that the call
    // returns is dropped, so tests that need it call DrawText themselves or read `bottom`.
    RECT Calc(const char* text, RECT rect, UINT format, DRAWTEXTPARAMS* params = nullptr) {
        DrawTextExA(canvas.dc, text, -1, &rect, format | DT_CALCRECT, params);
        return rect;
    }
    int LineHeight() { return canvas.Metrics().tmHeight; }

    Canvas canvas{400, 200};
};

TEST_F(DrawTextTest, VCentreOnAnInvertedRectangleCentresOnItsMiddle) {
    SetBkMode(canvas.dc, OPAQUE);
    // The top, 70, lies below the bottom, 20; the middle is 45 all the same.
    RECT rect = {160, 70, 300, 20};
    int height = DrawTextA(canvas.dc, "Caption", -1, &rect, DT_SINGLELINE | DT_VCENTER);
    EXPECT_EQ(height, LineHeight());
    EXPECT_EQ(rect, (RECT{160, 70, 300, 20}));
    RECT cell = canvas.Box(kBack);
    // A right edge of 0 would mean that no background pixel was found and nothing was drawn.
    ASSERT_FALSE(cell.right == 0);
    // Half a pixel of tolerance covers an odd remainder. With a line of 13 the cell runs from 20 +
    // 37 / 2 = 38 to 51, and its middle is 44.5.
    EXPECT_NEAR((cell.top + cell.bottom) / 2.0, 45.0, 0.5);
    EXPECT_EQ(cell.top, 20 + (50 - LineHeight()) / 2);
    EXPECT_EQ(cell.left, 160);
    EXPECT_EQ(cell.right, 160 + canvas.Extent("Caption").cx);
}

TEST_F(DrawTextTest, AlignmentTable) {
    // 200 wide and 100 high, the numbers that the centred cases below divide.
    const RECT rect = {40, 30, 240, 130};
    SIZE extent = canvas.Extent("Aligned");
    int h = LineHeight();
    struct Case {
        UINT format;
        int left, top;
    } cases[] = {
        {DT_SINGLELINE, 40, 30},
        {DT_SINGLELINE | DT_CENTER, 40 + (200 - extent.cx) / 2, 30},
        {DT_SINGLELINE | DT_RIGHT, 240 - extent.cx, 30},
        {DT_SINGLELINE | DT_VCENTER, 40, 30 + (100 - h) / 2},
        {DT_SINGLELINE | DT_BOTTOM | DT_RIGHT, 240 - extent.cx, 130 - h},
        {DT_SINGLELINE | DT_VCENTER | DT_CENTER, 40 + (200 - extent.cx) / 2, 30 + (100 - h) / 2},
        {DT_VCENTER | DT_CENTER, 40 + (200 - extent.cx) / 2, 30},  // VCENTER needs SINGLELINE
        {DT_BOTTOM, 40, 30},
    };
    for (const Case& c : cases) {
        // Each case needs a blank canvas, or the box would also take in the cells of the cases
        // before it.
        Canvas fresh{400, 200};
        fresh.Select(Font("MS Sans Serif", 8.25));
        SetBkMode(fresh.dc, OPAQUE);
        RECT r = rect;
        DrawTextA(fresh.dc, "Aligned", -1, &r, c.format);
        EXPECT_EQ(fresh.Box(kBack), (RECT{c.left, c.top, c.left + extent.cx, c.top + h}))
            << std::hex << c.format;
    }
}

TEST_F(DrawTextTest, CalcRectWithWordBreakMeasuresWithoutDrawing) {
    const char text[] = "The quick brown fox jumps over the lazy dog again and again";
    // Only 5 high, less than the text needs: measuring must move the bottom down by itself.
    RECT rect = {10, 20, 90, 25};
    int height = DrawTextA(canvas.dc, text, -1, &rect, DT_CALCRECT | DT_WORDBREAK);
    // All 80,000 pixels are still white, so measuring drew nothing.
    EXPECT_EQ(canvas.Count(kWhite), 400 * 200);
    EXPECT_GT(height, LineHeight());
    EXPECT_EQ(height % LineHeight(), 0);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.bottom, 20 + height);
    // The right edge moves in to the longest line and never goes past the width that was given.
    EXPECT_LE(rect.right, 90);
    EXPECT_GT(rect.right, 10);

    // Drawing lays the same lines, each inside the rectangle.
    SetBkMode(canvas.dc, OPAQUE);
    // The same width as measured, but high enough that clipping cannot cut off a line.
    RECT draw = {10, 20, 90, 190};
    EXPECT_EQ(DrawTextA(canvas.dc, text, -1, &draw, DT_WORDBREAK), height);
    RECT cells = canvas.Box(kBack);
    EXPECT_EQ(cells.top, 20);
    EXPECT_EQ(cells.bottom, 20 + height);
    EXPECT_GE(cells.left, 10);
    EXPECT_LE(cells.right, 90);
}

TEST_F(DrawTextTest, DrawingInTheMeasuredRectangleKeepsTheLines) {
    // A caption measured with margins, then drawn in the rectangle it measured.
    DRAWTEXTPARAMS params;
    params.iTabLength = 1;
    params.iLeftMargin = 1;
    params.iRightMargin = 1;
    // Ordinary words, runs of blanks, a word that has to be broken inside, and a line break in the
    // text.
    const char* captions[] = {"Command button with a long caption", "A  B   C",
                              "Unbreakablewordthatiswide", "two\nlines here"};
    for (const char* caption : captions) {
        for (int width : {30, 60, 100}) {
            RECT measured = {0, 0, width, 0};
            const UINT format = DT_WORDBREAK | DT_VCENTER | DT_CENTER;
            int height =
                DrawTextExA(canvas.dc, caption, -1, &measured, format | DT_CALCRECT, &params);
            // The measured rectangle can be narrower than the one given, as it shrinks to the
            // longest line. Measuring again inside it must find the same breaks; a margin counted
            // differently going in and coming out would push a word onto a further line.
            RECT again = measured;
            EXPECT_EQ(DrawTextExA(canvas.dc, caption, -1, &again, format | DT_CALCRECT, &params),
                      height)
                << caption << " " << width;
            EXPECT_EQ(again, measured);
            // Drawing comes last, in the measured rectangle itself, and must return the height
            // that was promised.
            EXPECT_EQ(DrawTextExA(canvas.dc, caption, -1, &measured, format, &params), height);
        }
    }
}

TEST_F(DrawTextTest, WordBreakingCases) {
    int h = LineHeight();
    // Half of this plus one pixel is expected to hold the word in two lines.
    int wide = canvas.Extent("Supercalifragilistic").cx;
    // `width` is the width of the rectangle and `lines` the number of lines expected in it. In the
    // width of "one t" the second word does not fit whole, so all of it moves down and the count
    // is 2. A newline at the very end adds no line, and an empty text still measures one.
    struct Case {
        const char* text;
        int width;
        int lines;
    } cases[] = {
        {"one two", 400, 1},
        {"one two", canvas.Extent("one t").cx, 2},
        {"one two", canvas.Extent("one").cx, 2},  // the blank at the break is dropped
        {"one     two", canvas.Extent("one  ").cx, 2},
        {"Supercalifragilistic", wide / 2 + 1, 2},  // a long word breaks where it must
        {"Supercalifragilistic", 1, 20},            // at least one character a line
        {"a\nb\r\nc", 400, 3},
        {"a\n\nb", 400, 3},
        {"a\n", 400, 1},
        {"", 400, 1},
    };
    for (const Case& c : cases) {
        // The top is 0, so the measured bottom is the number of lines times the line height.
        RECT rect = {0, 0, c.width, 0};
        RECT result = Calc(c.text, rect, DT_WORDBREAK);
        EXPECT_EQ(result.bottom, c.lines * h) << c.text << " in " << c.width;
        // At width 1 each line still holds one character, which is wider than the rectangle; the
        // width of a W is the bound then.
        EXPECT_LE(result.right, std::max(c.width, 1 * canvas.Extent("W").cx)) << c.text;
    }
}

TEST_F(DrawTextTest, LinesWithoutWordBreak) {
    int h = LineHeight();
    // Width 10 is less than either line needs. Without DT_WORDBREAK that causes no break, and the
    // right edge grows to the longer line instead.
    RECT rect = {0, 0, 10, 0};
    RECT result = Calc("first line\nsecond", rect, 0);
    EXPECT_EQ(result.bottom, 2 * h);
    EXPECT_EQ(result.right, canvas.Extent("first line").cx);
    // With DT_SINGLELINE the newline no longer starts a second line.
    result = Calc("first line\nsecond", rect, DT_SINGLELINE);
    EXPECT_EQ(result.bottom, h);
}

// The row under the text's cell that holds the mnemonic underline: every pixel of
// [from, to) in the text colour.
int UnderlineRow(const Canvas& canvas, int x0, int from, int to, int y0) {
    TEXTMETRICA tm = canvas.Metrics();
    // Starts at the baseline, the top plus the ascent, and goes down through the descent to the
    // end of the cell.
    for (int row = y0 + tm.tmAscent; row < y0 + tm.tmHeight; ++row) {
        // An empty range would count as full on the first row, so callers pass at least the width
        // of one character.
        bool full = true;
        for (int x = x0 + from; x < x0 + to; ++x) full &= canvas.At(x, row) == kInk;
        if (full) return row;
    }
    // No row was filled across the whole range.
    return -1;
}

TEST_F(DrawTextTest, AmpersandUnderlinesTheNextCharacter) {
    RECT rect = {20, 10, 300, 40};
    Draw("&File", rect, DT_SINGLELINE);
    // The ampersand takes no room, so the F starts at x = 20 and the underline is as wide as the
    // F.
    int f = canvas.Extent("F").cx;
    int row = UnderlineRow(canvas, 20, 0, f, 10);
    ASSERT_GE(row, 0);
    // Only under the F: nothing under "ile" on that row.
    int width = canvas.Extent("File").cx;
    // None of the letters in "ile" goes below the baseline, so any ink on this row would be an
    // underline that runs too far. The two extra pixels look just past the end of the word.
    for (int x = 20 + f; x < 20 + width + 2; ++x) EXPECT_EQ(canvas.At(x, row), kWhite) << x;
    EXPECT_EQ(canvas.At(19, row), kWhite);

    // The same word without a prefix, to show that the row found above is not part of the letter
    // F.
    Canvas plain{400, 200};
    plain.Select(Font("MS Sans Serif", 8.25));
    RECT r = rect;
    DrawTextA(plain.dc, "File", -1, &r, DT_SINGLELINE);
    EXPECT_EQ(UnderlineRow(plain, 20, 0, f, 10), -1);
}

TEST_F(DrawTextTest, PrefixesAndTheirWidths) {
    RECT rect = {0, 0, 400, 0};
    // `shown` is the text that should remain once prefixes are handled, and the measured width
    // must equal its extent. A doubled ampersand leaves one, and a single one at the end of the
    // text leaves none.
    struct Case {
        const char* text;
        UINT format;
        const char* shown;
    } cases[] = {
        {"&File", 0, "File"},        {"&File", DT_NOPREFIX, "&File"},
        {"A&&B", 0, "A&B"},          {"A&&B", DT_NOPREFIX, "A&&B"},
        {"Save &As&", 0, "Save As"}, {"&File", DT_HIDEPREFIX, "File"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Calc(c.text, rect, DT_SINGLELINE | c.format).right, canvas.Extent(c.shown).cx)
            << c.text << " " << c.format;
    // With DT_NOPREFIX the ampersand is a character like the others and adds its width.
    EXPECT_GT(Calc("&File", rect, DT_NOPREFIX).right, Calc("&File", rect, 0).right);

    RECT draw = {20, 10, 300, 40};
    Draw("&File", draw, DT_SINGLELINE | DT_HIDEPREFIX);
    // DT_HIDEPREFIX removes the ampersand, as the widths above show, and leaves out the underline
    // too.
    EXPECT_EQ(UnderlineRow(canvas, 20, 0, canvas.Extent("F").cx, 10), -1);
}

TEST_F(DrawTextTest, TabsExpandToStops) {
    TEXTMETRICA tm = canvas.Metrics();
    RECT rect = {0, 0, 400, 0};
    int b = canvas.Extent("b").cx;
    // Stops lie 8 average character widths apart by default. One tab puts the b at the first stop
    // and two put it at the second.
    EXPECT_EQ(Calc("\tb", rect, DT_EXPANDTABS).right, 8 * tm.tmAveCharWidth + b);
    EXPECT_EQ(Calc("\t\tb", rect, DT_EXPANDTABS).right, 16 * tm.tmAveCharWidth + b);
    DRAWTEXTPARAMS params;
    // The length counts average character widths, not pixels.
    params.iTabLength = 3;
    EXPECT_EQ(Calc("\tb", rect, DT_EXPANDTABS, &params).right, 3 * tm.tmAveCharWidth + b);

    SetBkMode(canvas.dc, OPAQUE);
    RECT draw = {10, 10, 400, 40};
    Draw("a\tb", draw, DT_EXPANDTABS | DT_SINGLELINE);
    RECT cell = canvas.Box(kBack);
    EXPECT_EQ(cell.left, 10);
    // The b starts at the stop itself and not 8 widths after the a, so the width of the a does not
    // appear in the sum.
    EXPECT_EQ(cell.right, 10 + 8 * tm.tmAveCharWidth + b);
}

TEST_F(DrawTextTest, MarginsOfDrawTextParams) {
    DRAWTEXTPARAMS params;
    params.iLeftMargin = 5;
    params.iRightMargin = 7;
    // An empty rectangle: both margins and the text have to be added to its left edge.
    RECT rect = {10, 10, 10, 10};
    RECT result = Calc("Margins", rect, DT_SINGLELINE, &params);
    EXPECT_EQ(result.right, 10 + 5 + canvas.Extent("Margins").cx + 7);
    // The number of characters handled, 7 for "Margins"; it only happens to equal the right
    // margin.
    EXPECT_EQ(params.uiLengthDrawn, 7u);

    SetBkMode(canvas.dc, OPAQUE);
    RECT draw = {10, 10, 200, 40};
    DrawTextExA(canvas.dc, "Margins", -1, &draw, DT_SINGLELINE, &params);
    EXPECT_EQ(canvas.Box(kBack).left, 15);
    // Further down than the first text, whose cells are still on the canvas. The box covers both,
    // and the right edge it gives belongs to the R, pushed against the margin.
    draw = {10, 50, 200, 80};
    DrawTextExA(canvas.dc, "R", -1, &draw, DT_SINGLELINE | DT_RIGHT, &params);
    EXPECT_EQ(canvas.Box(kBack).right, 200 - 7);

    DRAWTEXTPARAMS wrong;
    // A cbSize that does not match the structure makes the call return 0.
    wrong.cbSize = 16;
    EXPECT_EQ(DrawTextExA(canvas.dc, "x", -1, &draw, 0, &wrong), 0);
}

TEST_F(DrawTextTest, ClipsToTheRectangleUnlessNoClip) {
    const char text[] = "WWWWWWWWWWWWWWWWWWWW";
    RECT rect = {30, 20, 60, 30};  // narrower and lower than the text
    Draw(text, rect, DT_SINGLELINE);
    RECT ink = canvas.Box(kInk);
    EXPECT_GT(canvas.Count(kInk), 0);
    EXPECT_GE(ink.left, 30);
    EXPECT_LE(ink.right, 60);
    EXPECT_LE(ink.bottom, 30);

    // A second canvas, so that the ink of the clipped text does not mix with this one. Ink past x
    // = 60 also proves that the text was wide enough for the first check to mean something.
    Canvas free{400, 200};
    free.Select(Font("MS Sans Serif", 8.25));
    RECT r = rect;
    DrawTextA(free.dc, text, -1, &r, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(free.Box(kInk).right, 60);
}

TEST_F(DrawTextTest, EllipsesKeepTheLineInside) {
    const char text[] = "C:\\Program Files\\Vellacord\\Examples\\gallery.frm";
    int full = canvas.Extent(text).cx;
    int width = full / 2;
    // The last part of the path with dots before it, the least that should remain at half the full
    // width. Together with the upper bound, this rejects a result that is cut down to almost
    // nothing.
    int tail = canvas.Extent("...\\gallery.frm").cx;
    for (UINT format : {DT_END_ELLIPSIS, DT_PATH_ELLIPSIS}) {
        RECT result = Calc(text, {0, 0, width, 0}, DT_SINGLELINE | format);
        EXPECT_LE(result.right, width) << format;
        EXPECT_GE(result.right, tail) << format;
    }
    // Nothing to shorten.
    EXPECT_EQ(Calc("short", {0, 0, 400, 0}, DT_SINGLELINE | DT_END_ELLIPSIS).right,
              canvas.Extent("short").cx);
}

TEST_F(DrawTextTest, DrawnInTheTextColourAndOpaqueBehindEachLine) {
    RECT rect = {10, 10, 390, 190};
    Draw("two\nlines", rect, 0);
    // In the default background mode only ink is added, with no shades between ink and white.
    EXPECT_TRUE(canvas.OnlyColours({kWhite, kInk}));
    SetBkMode(canvas.dc, OPAQUE);
    Draw("two\nlines", rect, 0);
    RECT cells = canvas.Box(kBack);
    // The second line is the wider one and sets the right edge of the box.
    EXPECT_EQ(cells, (RECT{10, 10, 10 + canvas.Extent("lines").cx, 10 + 2 * LineHeight()}));
    EXPECT_EQ(canvas.At(10 + canvas.Extent("two").cx, 10), kWhite);  // only behind the text
}

TEST_F(DrawTextTest, WideAndAnsiAgree) {
    Canvas wide{400, 200};
    wide.Select(Font("MS Sans Serif", 8.25));
    RECT a = {5, 5, 200, 100}, w = a;
    // The literal is split after \xdf because the e that follows is a hexadecimal digit and would
    // be read as part of the escape.
    DrawTextA(canvas.dc,
              "&Gr\xfc\xdf"
              "e\tx",
              -1, &a, DT_EXPANDTABS);
    DrawTextW(wide.dc, u"&Gr\u00fc\u00dfe\tx", -1, &w, DT_EXPANDTABS);
    // Collects all 80,000 comparisons into one result, so a mismatch gives a single failure.
    bool same = true;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x) same &= canvas.At(x, y) == wide.At(x, y);
    EXPECT_TRUE(same);
    // Two blank canvases would also agree, so there must be ink.
    EXPECT_GT(canvas.Count(kInk), 0);
}

// Each call starts clean, whatever longer text an earlier call broke, marked or shortened.
TEST_F(DrawTextTest, NothingOfAnEarlierCallShows) {
    // Has a marked first letter, a doubled ampersand, tabs, a path and two long lines, so that the
    // formats below leave behind breaks, marks and shortened text that are all longer than in the
    // cases.
    const char* const earlier =
        "&Long &&text\twith tabs, &marks and a path C:\\one\\two\\three\\four.frm\n"
        "over several lines that wrap at blanks and break where they must";
    const struct {
        const char* text;
        UINT format;
    } cases[] = {
        {"ab", DT_SINGLELINE},
        {"&ab", 0},
        {"a\tb", DT_EXPANDTABS | DT_NOPREFIX},
        {"C:\\x\\long name.frm", DT_SINGLELINE | DT_PATH_ELLIPSIS},
        {"wrap me", DT_WORDBREAK},
    };
    const RECT rect = {5, 5, 60, 100};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // `first` is drawn before the long text in this round and `after` following it; the two
        // must match in height and in each pixel.
        Canvas first{400, 200}, after{400, 200};
        first.Select(Font("MS Sans Serif", 8.25));
        after.Select(Font("MS Sans Serif", 8.25));
        RECT r = rect;
        const int height = DrawTextA(first.dc, c.text, -1, &r, c.format);
        for (UINT format : {UINT{DT_WORDBREAK | DT_EXPANDTABS}, UINT{DT_PATH_ELLIPSIS},
                            UINT{DT_END_ELLIPSIS | DT_EXPANDTABS}}) {
            RECT wide = {0, 0, 120, 200};
            // Goes to the fixture's own canvas, not to the two compared, so only something kept
            // outside a device context could carry over.
            DrawTextA(canvas.dc, earlier, -1, &wide, format);
        }
        r = rect;
        EXPECT_EQ(DrawTextA(after.dc, c.text, -1, &r, c.format), height);
        bool same = true;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 400; ++x) same &= first.At(x, y) == after.At(x, y);
        EXPECT_TRUE(same);
        EXPECT_GT(first.Count(kInk), 0);
    }
    // Right after a text whose first character was marked, a plain one has no underline.
    RECT wide = {0, 0, 120, 200};
    DrawTextA(canvas.dc, earlier, -1, &wide, 0);
    Canvas drawn{400, 200}, out{400, 200};
    drawn.Select(Font("MS Sans Serif", 8.25));
    out.Select(Font("MS Sans Serif", 8.25));
    RECT r = rect;
    DrawTextA(drawn.dc, "ab", -1, &r, DT_SINGLELINE);
    // TextOut knows nothing of prefixes, so its ink box is that of the bare letters; a leftover
    // underline would make the box from DrawText larger.
    TextOutA(out.dc, rect.left, rect.top, "ab", 2);
    EXPECT_EQ(drawn.Box(kInk), out.Box(kInk));
}

TEST_F(DrawTextTest, ExtremeRectanglesAndMarginsStaySafe) {
    // Margins and tab length at the ends of the 32-bit range, where a plain sum or product would
    // overflow.
    DRAWTEXTPARAMS params;
    params.iLeftMargin = INT32_MAX;
    params.iRightMargin = INT32_MIN;
    params.iTabLength = INT32_MAX;
    const UINT formats[] = {
        DT_SINGLELINE | DT_VCENTER | DT_CENTER, DT_WORDBREAK | DT_EXPANDTABS | DT_RIGHT,
        DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS, DT_SINGLELINE | DT_BOTTOM | DT_END_ELLIPSIS};
    for (UINT format : formats) {
        // From left to right this is 4,294,967,295 wide, more than a signed 32-bit number holds,
        // and it is upside down. The second rectangle has its sides swapped the other way round
        // and takes no parameters.
        RECT rect = {INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN};
        DrawTextExA(canvas.dc, "a\tb c&d", -1, &rect, format, &params);
        rect = {INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX};
        DrawTextExA(canvas.dc, "a\tb c&d", -1, &rect, format, nullptr);
    }
    // The returned heights do not matter here. The calls have to come back, and no colour other
    // than ink and white may appear.
    EXPECT_TRUE(canvas.OnlyColours({kWhite, kInk}));
}

TEST_F(DrawTextTest, CountAndBadArguments) {
    RECT rect = {0, 0, 400, 0};
    RECT counted = rect;
    // Only the first three characters count, though the text goes on.
    DrawTextA(canvas.dc, "abcdef", 3, &counted, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(counted.right, canvas.Extent("abc").cx);
    EXPECT_EQ(DrawTextA(canvas.dc, "abc", -1, nullptr, 0), 0);
    // Not a handle of a device context, so the call returns 0, as it does for a missing rectangle
    // or text.
    EXPECT_EQ(DrawTextA(0xBAD, "abc", -1, &rect, 0), 0);
    EXPECT_EQ(DrawTextA(canvas.dc, nullptr, 4, &rect, 0), 0);
}

}  // namespace
}  // namespace text_test
