#include "host/base/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "host/base/error.h"
#include "tests/support/errors.h"

namespace {

using base::Error;

using test_support::ErrorNumberOf;

TEST(NumberRules, IntegerConversionsRoundHalfToEven) {
    struct Case {
        double value;
        int32_t integer;
    } cases[] = {{2.5, 2}, {3.5, 4},    {-2.5, -2}, {-3.5, -4},       {0.5, 0},
                 {1.5, 2}, {2.4999, 2}, {-0.6, -1}, {32767.4, 32767}, {-32768.5, -32768}};
    // Each value fits 16 bits once rounded, so CInt and CLng must agree. -32768.5 lies below the
    // 16-bit minimum but ties to the even -32768, so the range has to be checked after rounding.
    for (const Case& c : cases) {
        EXPECT_EQ(base::CInt(c.value), c.integer) << c.value;
        EXPECT_EQ(base::CLng(c.value), c.integer) << c.value;
    }
    EXPECT_EQ(base::CLng(-2147483648.5), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(base::CLng(2147483647.4), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(base::RoundHalfEven(-4.5), -4.0);
}

TEST(NumberRules, OverflowRaisesError6) {
    const std::function<void()> overflowing[] = {
        [] { base::CInt(32767.5); },      [] { base::CInt(-32769); },
        [] { base::CLng(2147483647.5); }, [] { base::CLng(-2147483649.0); },
        [] { base::CLng(std::nan("")); }, [] { base::CByte(255.5); },
        [] { base::CByte(-0.51); },       [] { base::CSng(1e39); },
        [] { base::CDbl(INFINITY); },     [] { base::IntDiv(-2147483648.0, -1); },
    };
    for (const auto& action : overflowing) EXPECT_EQ(ErrorNumberOf(action), 6);
    EXPECT_EQ(base::CByte(-0.5), 0);  // rounds to 0, which fits
}

TEST(NumberRules, PixelsRoundHalfToEvenAndClampOrRaiseBeyondTheRange) {
    using base::PixelOverflow;
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        int clamped;  // 0 with `raises`: NaN
        bool raises;
    } cases[] = {{2.5, 2, false},
                 {3.5, 4, false},
                 {-0.5, 0, false},
                 {-1.5, -2, false},
                 {base::kPixelLimit + 0.4, base::kPixelLimit, false},
                 {base::kPixelLimit + 0.6, base::kPixelLimit, true},
                 {-base::kPixelLimit - 1.0, -base::kPixelLimit, true},
                 {1e300, base::kPixelLimit, true},
                 {-inf, -base::kPixelLimit, true},
                 {std::nan(""), 0, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(base::ToPixels(c.value), c.clamped) << c.value;
        int raised = ErrorNumberOf([&] { base::ToPixels(c.value, PixelOverflow::Raise); });
        EXPECT_EQ(raised, c.raises ? 6 : 0) << c.value;
    }
}

TEST(NumberRules, IntFixIntDivAndModTruncateAsTheRuntimeDoes) {
    EXPECT_EQ(base::Int(-1.5), -2);
    EXPECT_EQ(base::Fix(-1.5), -1);
    EXPECT_EQ(base::Int(1.5), 1);
    EXPECT_EQ(base::Fix(1.5), 1);
    struct Case {
        double a, b;
        int32_t quotient, remainder;
    } cases[] = {{7, -2, -3, 1},
                 {-7, 2, -3, -1},
                 {-7, -2, 3, -1},
                 {7, 2, 3, 1},
                 {7.5, 2, 4, 0} /* 7.5 rounds to 8 first */,
                 {-2147483648.0, -1, 0, 0}};
    for (const Case& c : cases) {
        if (c.b != -1) {
            EXPECT_EQ(base::IntDiv(c.a, c.b), c.quotient) << c.a << " \\ " << c.b;
        }
        EXPECT_EQ(base::Mod(c.a, c.b), c.remainder) << c.a << " Mod " << c.b;
    }
    EXPECT_EQ(ErrorNumberOf([] { base::IntDiv(1, 0); }), 11);
    EXPECT_EQ(ErrorNumberOf([] { base::Mod(1, 0.4); }), 11);  // 0.4 rounds to 0
}

TEST(NumberText, GivesTheRuntimesText) {
    // A Double keeps at most 15 significant digits: the 16-digit row is rounded and moves to
    // exponent form, while 15 digits stay plain.
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {1.5, "1.5"},
        {0.25, "0.25"},
        {-3, "-3"},
        {1.0 / 3, "0.333333333333333"},
        {1e20, "1E+20"},
        {1e-20, "1E-20"},
        {0, "0"},
        {-0.0, "0"},
        {-0.5, "-0.5"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346E+15"},
        {2.0 / 3, "0.666666666666667"},
        {100, "100"},
    };
    for (const Case& c : cases) EXPECT_EQ(base::NumberText(c.value), c.text) << c.value;
    EXPECT_EQ(base::NumberText(base::CSng(1.0 / 3)), "0.3333333");
    EXPECT_EQ(base::NumberText(2.5f), "2.5");
    // A Single keeps seven digits, so the eight of 16777216 are rounded into exponent form.
    EXPECT_EQ(base::NumberText(16777216.0f), "1.677722E+07");
}

TEST(TextValue, ReadsTheLeadingNumber) {
    // Blanks are skipped even between digits, and text without a number gives 0, not an error. Hex
    // and octal values that fit 16 bits are read as signed 16-bit, so &HFFFF is -1, unless a
    // trailing & widens them to 65535.
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {" 1 2.5x", 12.5},
        {"&H10", 16},
        {"&O17", 15},
        {"&h1f", 31},
        {"&HFFFF", -1},
        {"&HFFFF&", 65535},
        {"&H10000", 65536},
        {"&HFFFFFFFF", -1},
        {"&O177777", -1},
        {"&H", 0},
        {"1e3", 1000},
        {"1E+3", 1000},
        {"2.5e-1", 0.25},
        {"1d2", 100},
        {"1e", 1},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {".5", 0.5},
        {"- 3", -3},
        {"+4", 4},
        {"1,000", 1},
        {"1.2.3", 1.2},
        {"\t\n7", 7},
        {"1e-400", 0},
        {"0e999999999999", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(base::TextValue(c.text), c.value) << c.text;
}

TEST(TextValue, BeyondTheRangeOfADoubleIsOverflow) {
    for (const char* text : {"1e400", "1e309", "&H100000000", "99999999999e99999999999999"})
        EXPECT_EQ(ErrorNumberOf([text] { base::TextValue(text); }), 6) << text;
    EXPECT_EQ(base::TextValue("1.7976931348623157e308"), std::numeric_limits<double>::max());
}

TEST(ReadNumber, AcceptsOnlyAWholeNumber) {
    // Unlike TextValue, a number followed by anything but blanks is refused. The value is compared
    // on success only, so what a refused text leaves there is not pinned.
    struct Case {
        const char* text;
        bool number;
        double value;
    } cases[] = {{" 12.5 ", true, 12.5}, {"1,234.5", true, 1234.5}, {"&HFF", true, 255},
                 {"-1e2", true, -100},   {"12abc", false, 0},       {"", false, 0},
                 {"1 2", false, 0},      {",5", false, 0},          {".", false, 0}};
    for (const Case& c : cases) {
        double value = 0;
        EXPECT_EQ(base::ReadNumber(c.text, &value), c.number) << c.text;
        if (c.number) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

}  // namespace
