#include "host/base/format.h"

#include <gtest/gtest.h>

#include <limits>

#include "host/base/error.h"
#include "tests/support/errors.h"

namespace {

using base::Format;
using base::Variant;

// 21 December 2026, 14:05:09.
const double kAfternoon = base::DateSerial(2026, 12, 21) + base::TimeSerial(14, 5, 9);

// Rounding must follow the decimal digits, not the stored binary: 1.005 is held slightly below
// that value but has to give 1.01. A trailing comma divides by a thousand, so 1234567 becomes
// 1,235. Scientific output is scaled again after rounding: 9.999 rounds to 10.00 and is shown as
// 1.00E+01. A negative value that rounds to zero loses its minus sign.
TEST(FormatNumbers, UserPatterns) {
    struct Case {
        double value;
        const char* pattern;
        const char* text;
    } cases[] = {
        {2.5, "0", "3"},  // Format rounds half away from zero, unlike CInt
        {-2.5, "0", "-3"},
        {3.14159, "0.00", "3.14"},
        {1.005, "0.00", "1.01"},
        {0.5, "0.00", "0.50"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {-1234.5, "#,##0.00", "-1,234.50"},
        {12, "#,##0.00", "12.00"},
        {0, "#,##0.00", "0.00"},
        {0.25, "0.0", "0.3"},
        {0.35, "0.0", "0.4"},
        {7, "#", "7"},
        {0, "#", ""},
        {123, "00000", "00123"},
        {123456, "000", "123456"},
        {1.5, "0.0#", "1.5"},
        {1.555, "0.0#", "1.56"},
        {5, "#.##", "5."},
        {0.126, "0%", "13%"},
        {0.5, "0.00%", "50.00%"},
        {1234567, "#,##0,", "1,235"},
        {12345, "0.00E+00", "1.23E+04"},
        {0.00012345, "0.00E+00", "1.23E-04"},
        {0.00012345, "0.00E-00", "1.23E-04"},
        {12345, "0.00E-00", "1.23E04"},
        {9.999, "0.00E+00", "1.00E+01"},
        {5551234567.0, "(000) 000-0000", "(555) 123-4567"},
        {-0.001, "0.00", "0.00"},
        {42, "\"n=\"0", "n=42"},
        {42, "0\\%", "42%"},
        {5, "$#,##0.00", "$5.00"},
        {1.5, ".00", "1.50"},
        {0.5, ".00", ".50"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(Variant(c.value), c.pattern), c.text) << c.value << " " << c.pattern;
}

// The sections are positive, negative, zero and Null, in that order. The negative section receives
// the value without its sign, so -1.25 gives (1.3) and the pattern supplies the parentheses.
TEST(FormatNumbers, Sections) {
    const char* pattern = "0.0;(0.0);\"zero\";\"none\"";
    EXPECT_EQ(Format(Variant(1.25), pattern), "1.3");
    EXPECT_EQ(Format(Variant(-1.25), pattern), "(1.3)");
    EXPECT_EQ(Format(Variant(0.0), pattern), "zero");
    EXPECT_EQ(Format(Variant::Null(), pattern), "none");
    // With no fourth section Null gives empty text, not a formatted zero.
    EXPECT_EQ(Format(Variant::Null(), "0.00"), "");
    EXPECT_EQ(Format(Variant(-3), "0;;\"z\""), "-3");  // an empty negative section uses the first
}

// An empty pattern gives plain text, with 15 digits for a Double and 7 for a Single. A string that
// reads as a number is formatted as one, so "12.5" becomes 12.50, while other text passes through
// whatever the pattern.
TEST(FormatNumbers, NamedFormatsAndPlainText) {
    struct Case {
        Variant value;
        const char* pattern;
        const char* text;
    } cases[] = {
        {Variant(1234.5), "Standard", "1,234.50"},
        {Variant(1234.5), "Fixed", "1234.50"},
        {Variant(1234.5), "Currency", "$1,234.50"},
        {Variant(-1234.5), "Currency", "($1,234.50)"},
        {Variant(0.256), "Percent", "25.60%"},
        {Variant(1234.5), "Scientific", "1.23E+03"},
        {Variant(1234.5), "General Number", "1234.5"},
        {Variant(2), "Yes/No", "Yes"},
        {Variant(0), "On/Off", "Off"},
        {Variant::FromBool(true), "True/False", "True"},
        {Variant(1.0 / 3), "", "0.333333333333333"},
        {Variant(1.0f / 3), "", "0.3333333"},
        {Variant("text"), "0.00", "text"},
        {Variant("12.5"), "0.00", "12.50"},
        {Variant(), "", ""},
        {Variant::FromBool(false), "", "False"},
    };
    for (const Case& c : cases) EXPECT_EQ(Format(c.value, c.pattern), c.text) << c.pattern;
}

// The letter m means minutes next to hours or seconds and months elsewhere: "mm:ss" gives 05:09,
// but "dd/mm/yyyy" gives 21/12/2026. An AM/PM mark anywhere in the pattern switches the hour to
// the 12-hour clock. "w" is 2 for this Monday because weeks start on Sunday by default, and "y" is
// the day of the year, 355.
TEST(FormatDates, TokensOfTheClockPatterns) {
    struct Case {
        const char* pattern;
        const char* text;
    } cases[] = {
        {"DD/MM/YYYY", "21/12/2026"},
        {"dd/mm/yyyy", "21/12/2026"},
        {"HH:MM:SS AMPM", "02:05:09 PM"},
        {"hh:mm:ss", "14:05:09"},
        {"h:nn", "14:05"},
        {"mm:ss", "05:09"},
        {"d-mmm-yy", "21-Dec-26"},
        {"dddd, mmmm d", "Monday, December 21"},
        {"ddd", "Mon"},
        {"h AM/PM", "2 PM"},
        {"h am/pm", "2 pm"},
        {"h A/P", "2 P"},
        {"q", "4"},
        {"y", "355"},
        {"w", "2"},
        {"ww", "52"},
        {"\"at\" hh\\h", "at 14h"},
        {"Long Date", "Monday, December 21, 2026"},
        {"Short Date", "12/21/2026"},
        {"Medium Date", "21-Dec-26"},
        {"Long Time", "2:05:09 PM"},
        {"Medium Time", "02:05 PM"},
        {"Short Time", "14:05"},
        {"General Date", "12/21/2026 2:05:09 PM"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(Variant::Date(kAfternoon), c.pattern), c.text) << c.pattern;
}

// Hours 0 and 12 are both written as 12 and differ only in the mark, which is where a plain
// remainder by 12 would print 00.
TEST(FormatDates, HoursAroundMidnightAndNoon) {
    struct Case {
        int hour;
        const char* text;
    } cases[] = {{0, "12:00 AM"}, {11, "11:00 AM"}, {12, "12:00 PM"}, {23, "11:00 PM"}};
    for (const Case& c : cases)
        EXPECT_EQ(Format(Variant::Date(base::TimeSerial(c.hour, 0, 0)), "HH:MM AMPM"), c.text);
}

// The third argument is the first day of the week, 1 for Sunday and 2 for Monday; the fourth picks
// the rule for week 1. Under rule 1 the week holding 1 January is the first. Under rule 2 the week
// from Monday 28 December has only three days in 2027, so it counts as week 53.
TEST(FormatDates, FirstDayOfWeekAndFirstWeekOfYear) {
    Variant friday = Variant::Date(base::DateSerial(2027, 1, 1));
    EXPECT_EQ(Format(friday, "w", 1, 1), "6");
    EXPECT_EQ(Format(friday, "w", 2, 1), "5");  // Monday first
    EXPECT_EQ(Format(friday, "ww", 1, 1), "1");
    // With a first week of four days, 1 January 2027 (a Friday) still belongs to the last
    // week of 2026.
    EXPECT_EQ(Format(friday, "ww", 2, 2), "53");
}

TEST(FormatDates, NumbersAndTextsFormatAsDates) {
    // A plain number is read as a day count as soon as the pattern is a date pattern.
    EXPECT_EQ(Format(Variant(46377), "dd/mm/yyyy"), "21/12/2026");
    EXPECT_EQ(Format(Variant("12/21/2026"), "yyyy-mm-dd"), "2026-12-21");
    EXPECT_EQ(Format(Variant("not a date"), "yyyy"), "not a date");
    // ToDate throws for a number beyond the range of dates, whereas Format in the line before
    // gives unusable text back unchanged.
    EXPECT_THROW(Variant("1e300").ToDate(), base::Error);
    // A date before the base day keeps its time of day counting forward from midnight.
    EXPECT_EQ(Format(Variant::Date(-1.25), "mm/dd/yyyy hh:nn"), "12/29/1899 06:00");
}

// Month comes before day unless that cannot be: in 21/12/2026 the 21 is no month, so the two
// change places, while 13/13/2026 fails either way. A two-digit 26 is read as 2026, and a lone
// number such as "12" is refused.
TEST(Dates, ParseDateText) {
    struct Case {
        const char* text;
        double date;
    } cases[] = {
        {"12/21/2026", base::DateSerial(2026, 12, 21)},
        {"21/12/2026", base::DateSerial(2026, 12, 21)},
        {"2026-12-21", base::DateSerial(2026, 12, 21)},
        {"21 December 2026", base::DateSerial(2026, 12, 21)},
        {"Dec 21, 2026", base::DateSerial(2026, 12, 21)},
        {"12/21/26", base::DateSerial(2026, 12, 21)},
        {"14:05:09", base::TimeSerial(14, 5, 9)},
        {"2:05 PM", base::TimeSerial(14, 5, 0)},
        {"12/21/2026 2:05:09 PM", kAfternoon},
    };
    for (const Case& c : cases) {
        // Starts at a value no case expects, so a parser that reports success without writing the
        // result is caught.
        double date = -1;
        ASSERT_TRUE(base::ParseDateText(c.text, &date)) << c.text;
        EXPECT_DOUBLE_EQ(date, c.date) << c.text;
    }
    for (const char* bad : {"", "hello", "2/30/2026", "13/13/2026", "25:00", "1:2:3:4", "12"}) {
        double date = 0;
        EXPECT_FALSE(base::ParseDateText(bad, &date)) << bad;
    }
}

// Months and days out of range roll over instead of failing: month 13 of 2026 is January 2027, and
// day 0 of March 2024 is the last of February, the 29th in a leap year. Year 10000 is past the
// range and throws.
TEST(Dates, SerialsAndRanges) {
    EXPECT_EQ(base::DateSerial(1899, 12, 30), 0);
    EXPECT_EQ(base::DateSerial(1900, 1, 1), 2);
    EXPECT_EQ(base::DateSerial(2026, 13, 1), base::DateSerial(2027, 1, 1));
    EXPECT_EQ(base::DateSerial(2024, 3, 0), base::DateSerial(2024, 2, 29));
    base::DateParts p = base::SplitDate(kAfternoon);
    EXPECT_EQ(p.year, 2026);
    EXPECT_EQ(p.weekday, 2);
    EXPECT_EQ(p.second, 9);
    EXPECT_THROW(base::DateSerial(10000, 1, 1), base::Error);
}

// No pattern has digits for an infinity or a NaN: error 6, as the other number conversions give,
// for every kind of pattern that would read the number's digits.
TEST(FormatNumbers, InfinityAndNanOverflow) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double value : {inf, -inf, nan})
        for (const char* pattern : {"0.00", "#,##0", "0.0E+00", "Percent", "Fixed", "Standard",
                                    "Scientific", "General Number", "Currency", "yyyy"})
            EXPECT_EQ(test_support::ErrorNumberOf([&] { Format(Variant(value), pattern); }),
                      base::kErrOverflow)
                << value << " " << pattern;
    EXPECT_EQ(test_support::ErrorNumberOf([&] { Format(Variant(1e308), "0%"); }),
              base::kErrOverflow);
    EXPECT_EQ(Format(Variant(1.5), "0.00"), "1.50");
}

}  // namespace
