// TextOut, ExtTextOut and extents: placement, colours, decorations and repeatability.
#include <gtest/gtest.h>

#include "tests/platform/text/canvas.h"

namespace text_test {
namespace {

// Gives each test its own canvas with the same small font selected; tests that need a second
// canvas must select the font on it themselves.
class TextOutTest : public ::testing::Test {
  protected:
    void SetUp() override { canvas.Select(Font("MS Sans Serif", 8.25)); }
    Canvas canvas;
};

TEST_F(TextOutTest, SameTextTwiceGivesTheSamePixels) {
    Canvas other;
    other.Select(Font("MS Sans Serif", 8.25));
    const char text[] = "Quick brown fox, 0123456789";
    ASSERT_TRUE(TextOutA(canvas.dc, 10, 20, text, sizeof(text) - 1));
    // Drawing over the first copy must change nothing. If glyph edges were blended with the pixels
    // already there, the second pass would darken them and the comparison with the other canvas
    // would fail.
    TextOutA(canvas.dc, 10, 20, text, sizeof(text) - 1);
    TextOutA(other.dc, 10, 20, text, sizeof(text) - 1);
    TextOutA(canvas.dc, 10, 60, text, sizeof(text) - 1);
    bool same = true;
    // Rows 0 to 39 hold the copy at y = 20, and the same rows shifted by 40 hold the copy at y =
    // 60, so one loop checks both repetition and independence from position.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 400; ++x) {
            same &= canvas.At(x, y) == other.At(x, y);
            same &= canvas.At(x, y + 40) == other.At(x, y);
        }
    EXPECT_TRUE(same);
    EXPECT_GT(canvas.Count(kInk), 0);
}

TEST_F(TextOutTest, TransparentDrawsOnlyTheTextColour) {
    TextOutA(canvas.dc, 5, 5, "Hello", 5);
    // Requiring pure ink on white rules out intermediate shades from smoothed edges.
    EXPECT_TRUE(canvas.OnlyColours({kWhite, kInk}));
    RECT ink = canvas.Box(kInk);
    SIZE extent = canvas.Extent("Hello");
    EXPECT_GE(ink.left, 5);
    // A glyph may overhang its advance width, so one extra pixel is allowed on the right; the
    // other three sides must stay within the cell.
    EXPECT_LE(ink.right, 5 + extent.cx + 1);
    EXPECT_GE(ink.top, 5);
    EXPECT_LE(ink.bottom, 5 + extent.cy);
}

TEST_F(TextOutTest, OpaqueFillsTheCellWithTheBackground) {
    SetBkMode(canvas.dc, OPAQUE);
    TextOutA(canvas.dc, 7, 9, "Hello", 5);
    SIZE extent = canvas.Extent("Hello");
    RECT cell = {7, 9, 7 + extent.cx, 9 + extent.cy};
    RECT back = canvas.Box(kBack);
    EXPECT_EQ(back, cell);
    // The background box alone would not notice holes. Ink and background together must account
    // for the whole area of the cell, width times height, and no third colour may appear.
    EXPECT_EQ(canvas.Count(kBack) + canvas.Count(kInk), extent.cx * extent.cy);
    EXPECT_TRUE(canvas.OnlyColours({kWhite, kInk, kBack}));
}

TEST_F(TextOutTest, ExtentsAddUpAndAgreeBetweenAnsiAndWide) {
    TEXTMETRICA tm = canvas.Metrics();
    // An empty string has no width but still reports the full line height.
    EXPECT_EQ(canvas.Extent(""), (SIZE{0, tm.tmHeight}));
    // Widths simply add up, so no kerning is applied between the two letters.
    EXPECT_EQ(canvas.Extent("ab").cx, canvas.Extent("a").cx + canvas.Extent("b").cx);
    SIZE wide;
    ASSERT_TRUE(GetTextExtentPoint32W(canvas.dc, u"caf\u00e9 \u20ac", 6, &wide));
    EXPECT_EQ(wide, canvas.Extent("caf\xe9 \x80"));  // cp1252
    SIZE size;
    EXPECT_FALSE(GetTextExtentPoint32A(canvas.dc, "a", -1, &size));
    EXPECT_FALSE(GetTextExtentPoint32A(canvas.dc, "a", 1, nullptr));
    EXPECT_FALSE(GetTextExtentPoint32A(0xBAD, "a", 1, &size));
}

TEST_F(TextOutTest, WideAndAnsiDrawAlike) {
    Canvas other;
    other.Select(Font("MS Sans Serif", 8.25));
    // The literal is split because a hex escape takes as many hex digits as follow: written in one
    // piece, the letter e would become part of \xdf.
    TextOutA(canvas.dc, 3, 3,
             "Gr\xfc\xdf"
             "e \x80",
             7);
    TextOutW(other.dc, 3, 3, u"Gr\u00fc\u00dfe \u20ac", 7);
    bool same = true;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x) same &= canvas.At(x, y) == other.At(x, y);
    EXPECT_TRUE(same);
}

TEST_F(TextOutTest, SurrogatePairsAreOneCharacter) {
    std::vector<int> pair = gdi::text::CharacterAdvances(canvas.dc, u"\U0001D400x");
    // There is one advance for each UTF-16 unit, not for each character. The pair takes two
    // entries, with the full width on the first half and zero on the second, so the index of x is
    // 2.
    ASSERT_EQ(pair.size(), 3u);
    EXPECT_GT(pair[0], 0);
    EXPECT_EQ(pair[1], 0);
    EXPECT_EQ(pair[2], canvas.Extent("x").cx);
    // Lone halves are characters of their own.
    std::vector<int> lone = gdi::text::CharacterAdvances(canvas.dc, u"\xDC00\xD800");
    // The low half comes first here, so the two units cannot combine into a pair, and each gets a
    // width of its own.
    ASSERT_EQ(lone.size(), 2u);
    EXPECT_GT(lone[0], 0);
    EXPECT_GT(lone[1], 0);
    EXPECT_TRUE(TextOutW(canvas.dc, 0, 0, u"\xD800", 1));
}

TEST_F(TextOutTest, AlignmentPlacesTheCell) {
    TEXTMETRICA tm = canvas.Metrics();
    SIZE extent = canvas.Extent("Align");
    // The reference point stays fixed while the cell moves around it. If the text were 25 wide,
    // TA_RIGHT would put its left edge at 175 and TA_CENTER at 188, because 25 / 2 truncates to
    // 12.
    struct Case {
        UINT align;
        int left, top;  // of the cell, for a reference point (200, 50)
    } cases[] = {
        {TA_LEFT | TA_TOP, 200, 50},
        {TA_RIGHT | TA_TOP, 200 - extent.cx, 50},
        {TA_CENTER | TA_TOP, 200 - extent.cx / 2, 50},
        {TA_LEFT | TA_BASELINE, 200, 50 - tm.tmAscent},
        {TA_LEFT | TA_BOTTOM, 200, 50 - tm.tmHeight},
        {TA_RIGHT | TA_BOTTOM, 200 - extent.cx, 50 - tm.tmHeight},
    };
    for (const Case& c : cases) {
        Canvas fresh;
        fresh.Select(Font("MS Sans Serif", 8.25));
        SetBkMode(fresh.dc, OPAQUE);
        // SetTextAlign returns the previous setting, and 0 is TA_LEFT | TA_TOP, the default of a
        // new DC.
        EXPECT_EQ(SetTextAlign(fresh.dc, c.align), 0u);
        EXPECT_EQ(GetTextAlign(fresh.dc), c.align);
        TextOutA(fresh.dc, 200, 50, "Align", 5);
        EXPECT_EQ(fresh.Box(kBack), (RECT{c.left, c.top, c.left + extent.cx, c.top + extent.cy}))
            << c.align;
    }
}

TEST_F(TextOutTest, UpdateCpMovesTheCurrentPosition) {
    SetTextAlign(canvas.dc, TA_UPDATECP);
    MoveToEx(canvas.dc, 10, 10, nullptr);
    TextOutA(canvas.dc, 300, 80, "ab", 2);  // the coordinates are ignored
    POINT cp;
    GetCurrentPositionEx(canvas.dc, &cp);
    // The position advances by the width of the text, while y stays at 10.
    EXPECT_EQ(cp, (POINT{10 + canvas.Extent("ab").cx, 10}));
    // Ink that ends before column 100 shows that the text started at the current position and not
    // at x = 300.
    EXPECT_LT(canvas.Box(kInk).right, 100);
}

TEST_F(TextOutTest, ExtTextOutOpaqueRectangleAndClip) {
    RECT rect = {20, 10, 60, 30};
    // ETO_OPAQUE fills the rectangle whatever the background mode.
    ASSERT_TRUE(ExtTextOutA(canvas.dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr));
    EXPECT_EQ(canvas.Box(kBack), rect);

    Canvas clipped;
    clipped.Select(Font("MS Sans Serif", 12));
    const char text[] = "WWWWWWWWWWWWWWWW";
    // The text starts at x = 10, ten pixels left of the rectangle, and sixteen wide letters run
    // past its right edge, so both sides have something to cut off.
    ExtTextOutA(clipped.dc, 10, 12, ETO_CLIPPED, &rect, text, sizeof(text) - 1, nullptr);
    RECT ink = clipped.Box(kInk);
    EXPECT_GT(clipped.Count(kInk), 0);
    EXPECT_GE(ink.left, rect.left);
    EXPECT_LE(ink.right, rect.right);
    EXPECT_GE(ink.top, rect.top);
    EXPECT_LE(ink.bottom, rect.bottom);
}

TEST_F(TextOutTest, ExtTextOutTakesGivenAdvances) {
    SetBkMode(canvas.dc, OPAQUE);
    INT dx[] = {10, 20, 5};
    ExtTextOutA(canvas.dc, 30, 5, 0, nullptr, "abc", 3, dx);
    EXPECT_EQ(canvas.Box(kBack).left, 30);
    // The given advances replace the font's widths: 10 + 20 + 5 = 35, so a background that starts
    // at 30 ends at 65.
    EXPECT_EQ(canvas.Box(kBack).right, 65);
}

TEST_F(TextOutTest, UnderlineAndStrikeOutSpanTheRun) {
    struct Case {
        bool underline, strike;
    } cases[] = {{true, false}, {false, true}};
    for (const Case& c : cases) {
        Canvas decorated;
        LOGFONTA log = Font("Arial", 12);
        log.lfUnderline = c.underline;
        log.lfStrikeOut = c.strike;
        decorated.Select(log);
        TEXTMETRICA tm = decorated.Metrics();
        EXPECT_EQ(tm.tmUnderlined != 0, c.underline);
        EXPECT_EQ(tm.tmStruckOut != 0, c.strike);
        const int x = 20, y = 10;
        // Spaces have no ink, so a full row across them is the decoration.
        TextOutA(decorated.dc, x, y, "a    b", 6);
        int width = decorated.Extent("a    b").cx;
        int fullRows = 0, firstRow = -1;
        // Looks for rows that are ink across the whole run. Letters cannot fill such a row because
        // of the gap between them, so firstRow is the top row of the line.
        for (int row = 0; row < tm.tmHeight; ++row) {
            bool full = true;
            for (int px = x; px < x + width; ++px) full &= decorated.At(px, y + row) == kInk;
            if (full && firstRow < 0) firstRow = row;
            fullRows += full;
        }
        EXPECT_GE(fullRows, 1);
        // The baseline lies tmAscent rows below the top of the cell: an underline starts at or
        // below it, a strike-out above it but not on the very first row.
        if (c.underline) {
            EXPECT_GE(firstRow, tm.tmAscent);
        }
        if (c.strike) {
            EXPECT_LT(firstRow, tm.tmAscent);
            EXPECT_GT(firstRow, 0);
        }
        // The line stops exactly at the text extent; the next pixel to the right is still white.
        EXPECT_EQ(decorated.At(x + width, y + firstRow), kWhite);
    }
}

TEST_F(TextOutTest, HonoursTheDcClip) {
    // The right edge of the clip is exclusive, so column 29 is the last one that may take ink,
    // which matches the exclusive right edge of the ink box.
    IntersectClipRect(canvas.dc, 0, 0, 30, 100);
    TextOutA(canvas.dc, 10, 10, "WWWWWWWWWW", 10);
    EXPECT_GT(canvas.Count(kInk), 0);
    EXPECT_LE(canvas.Box(kInk).right, 30);
}

TEST_F(TextOutTest, RejectsBadArguments) {
    EXPECT_FALSE(TextOutA(0xBAD, 0, 0, "a", 1));
    EXPECT_FALSE(TextOutA(canvas.dc, 0, 0, "a", -1));
    EXPECT_FALSE(TextOutA(canvas.dc, 0, 0, nullptr, 3));
    // A null string is accepted when the count is zero, since there is nothing to read; with a
    // count of 3 the same pointer is refused.
    EXPECT_TRUE(TextOutA(canvas.dc, 0, 0, nullptr, 0));
    EXPECT_FALSE(GetTextMetricsA(canvas.dc, nullptr));
    EXPECT_EQ(SetTextAlign(0xBAD, TA_RIGHT), GDI_ERROR);
    // None of the calls above, refused or empty, may leave a mark on the canvas.
    EXPECT_EQ(canvas.Count(kInk), 0);
}

TEST_F(TextOutTest, ExtremeCoordinatesAndAdvancesStaySafe) {
    SetBkMode(canvas.dc, OPAQUE);
    for (UINT align : {TA_LEFT, TA_RIGHT, TA_CENTER | TA_BOTTOM}) {
        SetTextAlign(canvas.dc, align);
        EXPECT_TRUE(TextOutA(canvas.dc, INT32_MIN, INT32_MIN, "Wide", 4));
        EXPECT_TRUE(TextOutA(canvas.dc, INT32_MAX, INT32_MAX, "Wide", 4));
    }
    SetTextAlign(canvas.dc, TA_LEFT);
    // Positions built from these advances do not fit in 32 bits: the second character already
    // lands at 10 + INT32_MAX. The sums need a wider type or limits, or a far character would wrap
    // round into view.
    INT huge[] = {INT32_MAX, INT32_MAX, INT32_MIN, 5};
    EXPECT_TRUE(ExtTextOutA(canvas.dc, 10, 10, 0, nullptr, "abcd", 4, huge));
    EXPECT_TRUE(canvas.OnlyColours({kWhite, kInk, kBack}));
    EXPECT_GT(canvas.Count(kInk), 0);  // the first character, before the far advances
}

// Nothing is selected here, so the metrics and the ink come from the font that a new DC starts
// with.
TEST_F(TextOutTest, DefaultDcFontDrawsText) {
    Canvas plain;
    TEXTMETRICA tm = plain.Metrics();
    EXPECT_GT(tm.tmHeight, 0);
    TextOutA(plain.dc, 0, 0, "x", 1);
    EXPECT_GT(plain.Count(kInk), 0);
}

}  // namespace
}  // namespace text_test
