#include "host/base/format.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "host/base/error.h"
#include "host/base/numbers.h"
#include "host/base/text.h"

namespace base {

namespace {

// The formatting locale: English (United States) names and separators.
constexpr std::array<const char*, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
// Sunday comes first because the table is indexed with weekday - 1, where weekday 1 is Sunday.
constexpr std::array<const char*, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
// These constants are patterns in the same language that callers use, and FormatDatePattern calls
// itself with some of them. They must not contain "c", "ddddd" or "ttttt" tokens, or that
// recursion would not end.
constexpr const char* kShortDate = "m/d/yyyy";
constexpr const char* kLongDate = "dddd, mmmm d, yyyy";
constexpr const char* kMediumDate = "dd-mmm-yy";
constexpr const char* kLongTime = "h:mm:ss AMPM";
constexpr const char* kMediumTime = "hh:mm AMPM";
constexpr const char* kShortTime = "hh:mm";

// Folds only ASCII letters and doesn't depend on the C locale; bytes of multi-byte characters pass
// through unchanged.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// Needs pos <= text.size(); a larger value would wrap the unsigned subtraction and defeat the
// length check.
bool StartsWithNoCase(std::string_view text, size_t pos, std::string_view prefix) {
    if (text.size() - pos < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[pos + i]) != Lower(prefix[i])) return false;
    return true;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && StartsWithNoCase(a, 0, b);
}

// ---- Calendar ----------------------------------------------------------------------------

constexpr int64_t kEpochShift = 25569;  // 30 December 1899 lies this many days before 1970

// Gives the days from 1 January 1970 in the Gregorian calendar, extended to all years. Years are
// counted from March so that the leap day comes last and doesn't shift later months. For 1 January
// 1970, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 * 146097 + 135080 - 719468
// is 0.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2;
    // Integer division truncates toward zero, so negative years are moved down first to get the
    // floor. This keeps yoe within 0 to 399.
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    // With March as month 0, (153 * month + 2) / 5 gives the days before that month: 0, 31, 61, 92
    // and so on.
    int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil, with the same March-based years and 400-year eras of 146097 days.
void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    // The corrections take out the leap days before dividing by 365. On the last day of an era,
    // doe 146096, they give 145999 / 365 = 399, where a plain division would give 400.
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the March-based year before, so the calendar year is one
    // higher.
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DayOfYear(const DateParts& p) {
    return static_cast<int>(DaysFromCivil(p.year, p.month, p.day) - DaysFromCivil(p.year, 1, 1) +
                            1);
}

// Day count with the time of day joined the way negative dates keep it: the fraction always
// counts forward from midnight, so before the base date it is subtracted.
double JoinDateTime(double day, double time) {
    // Day -1 at 06:00 becomes -1.25, not -0.75. SplitDate relies on this form when it takes the
    // value apart.
    return day < 0 ? day - time : day + time;
}

// Both arguments run from 1 to 7 with Sunday as 1, and the result is 1 on the chosen first day.
// With weeks starting on Monday (2), Sunday gives (1 - 2 + 7) % 7 + 1 = 7.
int WeekdayFrom(int weekday, int firstDayOfWeek) {
    return (weekday - firstDayOfWeek + 7) % 7 + 1;
}

// Week 1 is the week with 1 January, the first with at least four days in the year (2), or the
// first full week (3). For 1 January 2021, a Friday, with Monday weeks and rule 2, offset is 4, so
// only three days count and the week drops to 0. The answer is then that of 31 December 2020,
// which is 53.
int WeekOfYear(const DateParts& p, int firstDayOfWeek, int firstWeekOfYear) {
    int64_t jan1 = DaysFromCivil(p.year, 1, 1) + kEpochShift;
    // Day 1, 31 December 1899, was a Sunday and yields 1. The second + 7 and % 7 keep the
    // remainder non-negative for days before the base date.
    int jan1Weekday = static_cast<int>(((jan1 + 6) % 7 + 7) % 7) + 1;
    int offset = WeekdayFrom(jan1Weekday, firstDayOfWeek) - 1;  // days of week 1 before Jan 1
    int week = (DayOfYear(p) - 1 + offset) / 7 + 1;
    bool firstCounts = firstWeekOfYear == 2   ? 7 - offset >= 4
                       : firstWeekOfYear == 3 ? offset == 0
                                              : true;
    if (!firstCounts) --week;
    if (week == 0) {
        // Only year, month and day are needed, since the calculation reads no other part. The last
        // day of a year lies far past week 1, so the recursion goes one level deep.
        DateParts lastOfPreviousYear{p.year - 1, 12, 31};
        return WeekOfYear(lastOfPreviousYear, firstDayOfWeek, firstWeekOfYear);
    }
    return week;
}

std::string TwoDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

// ---- Date patterns -----------------------------------------------------------------------

struct DateStyle {
    // The defaults are weeks that start on Sunday and a week 1 that contains 1 January.
    int firstDayOfWeek = 1;
    int firstWeekOfYear = 1;
};

// FormatDatePattern needs a case for every letter accepted here, because its switch has no default
// and a run without a case would vanish from the output.
bool IsDateLetter(char c) {
    switch (Lower(c)) {
        case 'd':
        case 'm':
        case 'y':
        case 'h':
        case 'n':
        case 's':
        case 'w':
        case 'q':
        case 'c':
        case 't':
            return true;
        default:
            return false;
    }
}

// Case is ignored, so "Mm" is one run. At a valid position the result is at least 1, which keeps
// the caller's scan moving.
size_t RunLength(std::string_view pattern, size_t pos) {
    size_t end = pos;
    while (end < pattern.size() && Lower(pattern[end]) == Lower(pattern[pos])) ++end;
    return end - pos;
}

// Whether an "m" run at `pos` names minutes: after an hour or before a seconds token.
bool MinuteContext(std::string_view pattern, size_t pos, size_t length, char lastToken) {
    if (lastToken == 'h') return true;
    // Looks past separators for the next token: "m:ss" means minutes, "m/d" a month. A quote or
    // backslash ends the search, so an "s" in literal text isn't taken for seconds.
    for (size_t i = pos + length; i < pattern.size(); ++i) {
        char c = Lower(pattern[i]);
        if (c == 's') return true;
        if (IsDateLetter(c) || c == '"' || c == '\\') return false;
    }
    return false;
}

std::string FormatDatePattern(double date, std::string_view pattern, const DateStyle& style);

// The length is the number of pattern characters to skip; 0 means that no AM/PM marker starts at
// this place.
struct Designator {
    size_t length = 0;
    std::string am, pm;
};

// For the forms with a slash, the case of the first letter sets the case of the output; "AMPM"
// gives capitals however it is written.
Designator DesignatorAt(std::string_view pattern, size_t pos) {
    if (StartsWithNoCase(pattern, pos, "AMPM")) return {4, "AM", "PM"};
    if (StartsWithNoCase(pattern, pos, "AM/PM")) {
        bool lower = pattern[pos] == 'a';
        return {5, lower ? "am" : "AM", lower ? "pm" : "PM"};
    }
    if (StartsWithNoCase(pattern, pos, "A/P")) {
        bool lower = pattern[pos] == 'a';
        return {3, lower ? "a" : "A", lower ? "p" : "P"};
    }
    return {};
}

// The hour usually comes before its marker, as in "h:mm AMPM", so the whole pattern is searched
// before any output. Quoted and escaped characters are skipped because they are only text.
bool HasDesignator(std::string_view pattern) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '"') {
            size_t close = pattern.find('"', i + 1);
            i = close == pattern.npos ? pattern.size() : close;
        } else if (pattern[i] == '\\') {
            ++i;
        } else if (DesignatorAt(pattern, i).length) {
            return true;
        }
    }
    return false;
}

// Scans once from left to right; each round takes a quoted text, an escaped character, an AM/PM
// marker, a literal character or a whole run of one date letter, and moves i past it.
std::string FormatDatePattern(double date, std::string_view pattern, const DateStyle& style) {
    DateParts p = SplitDate(date);
    bool twelveHour = HasDesignator(pattern);
    std::string out;
    char lastToken = 0;
    for (size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        if (c == '"') {
            size_t close = pattern.find('"', i + 1);
            // An unclosed quote takes the rest of the pattern as text. The index may then pass the
            // end, which simply stops the loop.
            size_t end = close == pattern.npos ? pattern.size() : close;
            out.append(pattern.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        if (c == '\\') {
            if (i + 1 < pattern.size()) out += pattern[i + 1];
            i += 2;
            continue;
        }
        // Markers must be tested before single letters, or the "M" in "AMPM" would print as a
        // month.
        Designator designator = DesignatorAt(pattern, i);
        if (designator.length) {
            out += p.hour < 12 ? designator.am : designator.pm;
            i += designator.length;
            continue;
        }
        if (!IsDateLetter(c)) {
            out += c;
            ++i;
            continue;
        }
        size_t n = RunLength(pattern, i);
        char token = Lower(c);
        switch (token) {
            case 'd':
                // One or two letters give the day number, three or four the weekday name, five the
                // short date and six or more the long date.
                if (n == 1)
                    out += std::to_string(p.day);
                else if (n == 2)
                    out += TwoDigits(p.day);
                else if (n == 3)
                    out += std::string(kDayNames[p.weekday - 1]).substr(0, 3);
                else if (n == 4)
                    out += kDayNames[p.weekday - 1];
                else if (n == 5)
                    out += FormatDatePattern(date, kShortDate, style);
                else
                    out += FormatDatePattern(date, kLongDate, style);
                break;
            case 'm':
                if (n <= 2 && MinuteContext(pattern, i, n, lastToken)) {
                    out += n == 1 ? std::to_string(p.minute) : TwoDigits(p.minute);
                    // Recording the run as minutes means that a later "m" no longer sees an hour
                    // just before it and can be a month again.
                    token = 'n';
                } else if (n == 1) {
                    out += std::to_string(p.month);
                } else if (n == 2) {
                    out += TwoDigits(p.month);
                } else if (n == 3) {
                    out += std::string(kMonthNames[p.month - 1]).substr(0, 3);
                } else {
                    out += kMonthNames[p.month - 1];
                }
                break;
            case 'y':
                // A single "y" is the day of the year, so 1 February gives 32. Two or three
                // letters give a two-digit year, four or more the full year.
                if (n == 1)
                    out += std::to_string(DayOfYear(p));
                else if (n <= 3)
                    out += TwoDigits(p.year % 100);
                else
                    out += std::to_string(p.year);
                break;
            case 'h': {
                // On the twelve-hour clock both midnight and noon show as 12, and 13 shows as 1.
                int hour = twelveHour ? (p.hour % 12 == 0 ? 12 : p.hour % 12) : p.hour;
                out += n == 1 ? std::to_string(hour) : TwoDigits(hour);
                break;
            }
            case 'n':
                out += n == 1 ? std::to_string(p.minute) : TwoDigits(p.minute);
                break;
            case 's':
                out += n == 1 ? std::to_string(p.second) : TwoDigits(p.second);
                break;
            case 'w':
                if (n == 1)
                    out += std::to_string(WeekdayFrom(p.weekday, style.firstDayOfWeek));
                else
                    out +=
                        std::to_string(WeekOfYear(p, style.firstDayOfWeek, style.firstWeekOfYear));
                break;
            case 'q':
                // Months 1 to 3 give quarter 1; May gives (5 - 1) / 3 + 1 = 2.
                out += std::to_string((p.month - 1) / 3 + 1);
                break;
            case 'c':
                out += DateText(date);
                break;
            case 't':
                // Five or more letters print the long time; shorter runs are copied as they stand.
                if (n >= 5)
                    out += FormatDatePattern(date, kLongTime, style);
                else
                    out.append(pattern.substr(i, n));
                break;
        }
        // Runs longer than the longest token of their letter repeat the letter as text.
        lastToken = token;
        i += n;
    }
    return out;
}

// ---- Number patterns ---------------------------------------------------------------------

// A non-negative value as 15 significant decimal digits and the position of the point.
struct Decimal {
    std::string digits;  // without leading zeros; empty for zero
    int point = 0;       // digits[0] stands at 10^(point-1)
};

Decimal ToDecimal(double magnitude) {
    Decimal d;
    if (magnitude == 0) return d;
    // A finite value a pattern scales past the range (1e308 as a percentage) has no digits.
    if (!std::isfinite(magnitude)) Raise(kErrOverflow);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.14e", magnitude);
    std::string text = buffer;
    size_t e = text.find('e');
    d.digits = text.substr(0, 1) + text.substr(2, e - 2);
    d.point = std::atoi(text.c_str() + e + 1) + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Rounds half away from zero so that `fraction` digits stay after the point; returns the
// integer digits and exactly `fraction` fraction digits.
void RoundFixed(const Decimal& d, int fraction, std::string& whole, std::string& frac) {
    std::string digits = d.digits;
    int point = d.point;
    int keep = point + fraction;  // how many of `digits` survive
    // The first digit lies more than one place below the last one kept, so the value is under half
    // a unit and rounds to zero.
    if (keep < 0) {
        digits.clear();
    } else if (keep < static_cast<int>(digits.size())) {
        bool up = digits[keep] >= '5';
        digits.resize(keep);
        if (up) {
            // Nines turn to zero as the carry moves left. If it runs off the front, a new "1" is
            // added and the point moves: 9.995 with two fraction digits goes from "999" to "1000",
            // point 2, and reads 10.00.
            int i = keep - 1;
            while (i >= 0 && digits[i] == '9') digits[i--] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                digits.insert(digits.begin(), '1');
                ++point;
            }
        }
    }
    // Lay the digits out around the point.
    whole.clear();
    frac.clear();
    // Places past the stored digits are zeros, since trailing zeros were removed: "12" with point
    // 4 is laid out as 1200.
    for (int pos = 0; pos < point; ++pos)
        whole += pos < static_cast<int>(digits.size()) ? digits[pos] : '0';
    for (int k = 0; k < fraction; ++k) {
        int pos = point + k;
        frac += pos >= 0 && pos < static_cast<int>(digits.size()) ? digits[pos] : '0';
    }
    // A value below 1 leaves the integer part empty. RenderNumber adds zeros only where the
    // pattern has "0" places, so "#.00" shows 0.5 as ".50".
    size_t lead = whole.find_first_not_of('0');
    whole = lead == whole.npos ? "" : whole.substr(lead);
}

enum class Mark { Literal, Zero, Hash, Point, Exponent };

struct Token {
    Mark mark = Mark::Literal;
    std::string text;  // literal text, or "+"/"-" for an exponent
    bool fraction = false;
    int exponentZeros = 0;
};

// What one section asks for: the tokens in output order, plus totals that RenderNumber needs
// before it can place the first digit.
struct NumberPattern {
    std::vector<Token> tokens;
    bool grouping = false;
    int scale = 0;  // powers of 1000 removed by commas before the point
    int percents = 0;
    // The value of fractionZeros is the position of the last "0" after the point, not a count of
    // zeros: "0.0#0" gives 3 and "0.0##" gives 1.
    int integerPlaces = 0, fractionPlaces = 0, fractionZeros = 0;
    bool hasExponent = false;
    bool hasDigits = false;
};

// A comma's meaning depends on what follows it, so commas are held in pendingCommas. Another
// integer place turns them into grouping; the point, the exponent or the end turns them into
// division by 1000. "#,##0," therefore groups and also scales once.
NumberPattern ParseNumberPattern(std::string_view section) {
    NumberPattern np;
    bool afterPoint = false;
    bool inExponent = false;
    int pendingCommas = 0;  // commas seen since the last integer placeholder
    // Neighbouring literal pieces are joined into one token.
    auto literal = [&np](std::string text) {
        if (!np.tokens.empty() && np.tokens.back().mark == Mark::Literal)
            np.tokens.back().text += text;
        else
            np.tokens.push_back({Mark::Literal, std::move(text)});
    };
    for (size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        if (c == '"') {
            size_t close = section.find('"', i + 1);
            size_t end = close == section.npos ? section.size() : close;
            literal(std::string(section.substr(i + 1, end - i - 1)));
            i = end;
        } else if (c == '\\') {
            if (i + 1 < section.size()) literal(std::string(1, section[++i]));
        } else if ((c == '0' || c == '#') && inExponent) {
            // Only zeros set the least width of the exponent, so "E+00" shows at least two digits;
            // "#" adds nothing.
            if (c == '0') ++np.tokens.back().exponentZeros;
        } else if (c == '0' || c == '#') {
            if (!afterPoint && pendingCommas) np.grouping = true;
            pendingCommas = 0;
            np.hasDigits = true;
            Token t{c == '0' ? Mark::Zero : Mark::Hash, "", afterPoint};
            np.tokens.push_back(t);
            if (afterPoint) {
                ++np.fractionPlaces;
                if (c == '0') np.fractionZeros = np.fractionPlaces;
            } else {
                ++np.integerPlaces;
            }
        } else if (c == '.' && !afterPoint && !inExponent) {
            np.scale += pendingCommas;
            pendingCommas = 0;
            afterPoint = true;
            np.tokens.push_back({Mark::Point});
        } else if (c == ',' && !afterPoint && !inExponent) {
            // A comma before the first integer place is dropped without output.
            if (np.integerPlaces > 0) ++pendingCommas;
        } else if (c == '%') {
            // Each percent sign multiplies the value by 100 and also prints itself. Quoted or
            // escaped ones were handled above and only print.
            ++np.percents;
            literal("%");
        } else if ((c == 'E' || c == 'e') && i + 1 < section.size() &&
                   (section[i + 1] == '+' || section[i + 1] == '-') && np.hasDigits &&
                   !np.hasExponent) {
            np.scale += pendingCommas;
            pendingCommas = 0;
            np.hasExponent = inExponent = true;
            np.tokens.push_back({Mark::Exponent, std::string(1, section[i + 1])});
            // The text now holds the letter and the sign, such as "E+"; RenderNumber reads them as
            // text[0] and text[1].
            np.tokens.back().text.insert(0, 1, c);
            ++i;
        } else {
            if (inExponent) inExponent = false;
            literal(std::string(1, c));
        }
    }
    if (!afterPoint) np.scale += pendingCommas;
    return np;
}

// A comma goes before each digit that has a multiple of three digits left, counting itself:
// 1234567 becomes 1,234,567.
std::string Group(const std::string& digits) {
    std::string out;
    int count = static_cast<int>(digits.size());
    for (int i = 0; i < count; ++i) {
        if (i > 0 && (count - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// Formats a non-negative magnitude with one section; `allZero` tells whether every digit
// shown is zero (the caller then drops a minus sign).
std::string RenderNumber(double magnitude, const NumberPattern& np, bool* allZero) {
    // Scaling comes before rounding, so 0.125 under "0%" becomes 12.5 and then 13%.
    for (int i = 0; i < np.percents; ++i) magnitude *= 100;
    for (int i = 0; i < np.scale; ++i) magnitude /= 1000;
    Decimal d = ToDecimal(magnitude);

    std::string whole, frac, exponentText;
    if (np.hasExponent) {
        // The mantissa takes as many integer digits as the pattern has places, at least one. 12345
        // under "00.0E+00" has point 5 and 2 places, so the exponent is 3 and the text is
        // 12.3E+03.
        int places = std::max(np.integerPlaces, 1);
        int exponent = d.digits.empty() ? 0 : d.point - places;
        Decimal mantissa = d;
        mantissa.point = d.digits.empty() ? 0 : places;
        RoundFixed(mantissa, np.fractionPlaces, whole, frac);
        if (static_cast<int>(whole.size()) > places) {
            // Rounding carried into a new digit: 9.99E+00 becomes 1.00E+01.
            Decimal again = ToDecimal(magnitude);
            again.point = places;
            ++exponent;
            again.digits.assign(1, '1');
            RoundFixed(again, np.fractionPlaces, whole, frac);
        }
        if (np.integerPlaces == 0 && whole.size() == 1 && whole == "0") whole.clear();
        // The parser sets hasExponent when it adds the exponent token and accepts only one, so the
        // search finds it and e isn't null below.
        const Token* e = nullptr;
        for (const Token& t : np.tokens)
            if (t.mark == Mark::Exponent) e = &t;
        std::string digits = std::to_string(std::abs(exponent));
        if (static_cast<int>(digits.size()) < e->exponentZeros)
            digits.insert(0, e->exponentZeros - digits.size(), '0');
        // "E+" shows a sign for every exponent, "E-" only for negative ones.
        std::string sign = exponent < 0 ? "-" : (e->text[1] == '+' ? "+" : "");
        exponentText = std::string(1, e->text[0]) + sign + digits;
    } else {
        RoundFixed(d, np.fractionPlaces, whole, frac);
    }
    *allZero =
        whole.find_first_not_of('0') == whole.npos && frac.find_first_not_of('0') == frac.npos;

    // Integer digits, padded to the leftmost "0" placeholder.
    int zeroSpan = 0, position = 0;
    // The span runs from the leftmost "0" to the point, and "#" places inside it count too: "#0#0"
    // gives 4 - 2 + 1 = 3, so 7 shows as 007.
    for (const Token& t : np.tokens) {
        if (t.fraction || (t.mark != Mark::Zero && t.mark != Mark::Hash)) continue;
        ++position;
        if (t.mark == Mark::Zero && zeroSpan == 0) zeroSpan = np.integerPlaces - position + 1;
    }
    // Padding comes before grouping so that added zeros get commas too: 12 under "0,000" gives
    // 0,012.
    if (static_cast<int>(whole.size()) < zeroSpan) whole.insert(0, zeroSpan - whole.size(), '0');
    if (np.grouping) whole = Group(whole);
    // Fraction digits: "#" places drop trailing zeros down to the last "0" place.
    while (static_cast<int>(frac.size()) > np.fractionZeros && frac.back() == '0') frac.pop_back();

    std::string out;
    int integerSeen = 0, fractionSeen = 0;
    int wholeLength = static_cast<int>(whole.size());
    int wholeUsed = 0;
    for (const Token& t : np.tokens) {
        switch (t.mark) {
            case Mark::Literal:
                out += t.text;
                break;
            case Mark::Point:
                // Without integer places the integer digits still show, before the point.
                if (integerSeen == 0 && whole.find_first_not_of('0') != whole.npos) out += whole;
                // The point prints even when no fraction digits are left, so 5 under "0.##" gives
                // "5.".
                out += '.';
                break;
            case Mark::Exponent:
                out += exponentText;
                break;
            case Mark::Zero:
            case Mark::Hash:
                if (t.fraction) {
                    if (fractionSeen < static_cast<int>(frac.size())) out += frac[fractionSeen];
                    ++fractionSeen;
                } else if (np.grouping) {
                    // Added commas break the match between digits and places, so the first place
                    // prints the whole grouped number and later ones print nothing.
                    if (integerSeen++ == 0) out += whole, wholeUsed = wholeLength;
                } else {
                    // The first place takes every surplus digit; each later one its own.
                    ++integerSeen;
                    // Digits are lined up from the right. For 123 under "0-0" the first place
                    // takes 3 - 1 = 2 digits and the second takes one, giving "12-3". For 5 under
                    // "###" the first two places take none.
                    int remainingPlaces = np.integerPlaces - integerSeen;
                    int take = integerSeen == 1
                                   ? std::max(0, wholeLength - remainingPlaces)
                                   : (wholeLength - wholeUsed > remainingPlaces ? 1 : 0);
                    out.append(whole, wholeUsed, take);
                    wholeUsed += take;
                }
                break;
        }
    }
    return out;
}

// Cuts at semicolons outside quotes and escapes. The result has at least one section, even for an
// empty pattern, and the views point into the caller's text, which must outlive them.
std::vector<std::string_view> SplitSections(std::string_view pattern) {
    std::vector<std::string_view> sections;
    size_t start = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '"') {
            size_t close = pattern.find('"', i + 1);
            i = close == pattern.npos ? pattern.size() - 1 : close;
        } else if (pattern[i] == '\\') {
            ++i;
        } else if (pattern[i] == ';') {
            sections.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(pattern.substr(std::min(start, pattern.size())));
    return sections;
}

// The sections are for positive, negative and zero values; an empty or absent one falls back to
// the first. A negative section gets no automatic minus, since it brings its own marking, such as
// parentheses.
std::string FormatNumberPattern(double value, std::string_view pattern) {
    std::vector<std::string_view> sections = SplitSections(pattern);
    std::string_view section = sections[0];
    bool addMinus = value < 0;
    if (value < 0 && sections.size() >= 2 && !sections[1].empty()) {
        section = sections[1];
        addMinus = false;
    } else if (value == 0 && sections.size() >= 3 && !sections[2].empty()) {
        // The choice rests on the value before rounding, so 0.001 under "0.00" still uses the
        // first section although it shows as zero.
        section = sections[2];
    }
    NumberPattern np = ParseNumberPattern(section);
    bool allZero = true;
    std::string text = RenderNumber(std::fabs(value), np, &allZero);
    // A value that rounds to zero loses its sign: -0.001 under "0.00" gives 0.00.
    if (addMinus && !allZero) text.insert(0, 1, '-');
    return text;
}

// Whether a pattern (outside quoted text) asks for number placeholders rather than dates.
bool IsDatePattern(std::string_view pattern) {
    bool date = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '"') {
            size_t close = pattern.find('"', i + 1);
            i = close == pattern.npos ? pattern.size() : close;
        } else if (c == '\\') {
            ++i;
        } else if (c == '0' || c == '#') {
            // One number placeholder decides for a number pattern, whatever date letters stand
            // around it.
            return false;
        } else if (IsDateLetter(c) || DesignatorAt(pattern, i).length) {
            date = true;
        }
    }
    return date;
}

// Names must match the whole pattern, in any case. The result is an ordinary pattern for
// FormatDatePattern.
std::optional<std::string> NamedDatePattern(std::string_view pattern) {
    if (EqualsNoCase(pattern, "Long Date")) return kLongDate;
    if (EqualsNoCase(pattern, "Medium Date")) return kMediumDate;
    if (EqualsNoCase(pattern, "Short Date")) return kShortDate;
    if (EqualsNoCase(pattern, "Long Time")) return kLongTime;
    if (EqualsNoCase(pattern, "Medium Time")) return kMediumTime;
    if (EqualsNoCase(pattern, "Short Time")) return kShortTime;
    return std::nullopt;
}

std::optional<std::string> NamedNumberPattern(std::string_view pattern) {
    // The second section puts negative amounts in parentheses, so -5 gives ($5.00).
    if (EqualsNoCase(pattern, "Currency")) return "$#,##0.00;($#,##0.00)";
    if (EqualsNoCase(pattern, "Fixed")) return "0.00";
    if (EqualsNoCase(pattern, "Standard")) return "#,##0.00";
    if (EqualsNoCase(pattern, "Percent")) return "0.00%";
    if (EqualsNoCase(pattern, "Scientific")) return "0.00E+00";
    return std::nullopt;
}

// Returns the finished word, not a pattern; letters such as the "s" in "Yes" would otherwise be
// read as date tokens.
std::optional<std::string> NamedTruthPattern(std::string_view pattern, bool truth) {
    if (EqualsNoCase(pattern, "Yes/No")) return truth ? "Yes" : "No";
    if (EqualsNoCase(pattern, "True/False")) return truth ? "True" : "False";
    if (EqualsNoCase(pattern, "On/Off")) return truth ? "On" : "Off";
    return std::nullopt;
}

std::string PlainText(const Variant& value) {
    return value.IsNull() ? std::string() : value.ToString();
}

}  // namespace

DateParts SplitDate(double date) {
    DateParts p;
    // Far beyond any calendar the runtime knows; the default parts keep the arithmetic safe.
    if (!(std::fabs(date) < 1e9)) return p;
    // Truncation toward zero matches JoinDateTime: -1.25 splits into day -1 and a quarter day
    // forward, which is 29 December 1899 at 06:00.
    double whole = std::trunc(date);
    int64_t seconds = std::llround(std::fabs(date - whole) * 86400.0);
    int64_t day = static_cast<int64_t>(whole);
    // Rounding to whole seconds can fill the day. 1.999999 gives 86400 seconds, which becomes day
    // 2 at midnight instead of hour 24.
    if (seconds >= 86400) {
        seconds -= 86400;
        ++day;
    }
    CivilFromDays(day - kEpochShift, p.year, p.month, p.day);
    p.hour = static_cast<int>(seconds / 3600);
    p.minute = static_cast<int>(seconds / 60 % 60);
    p.second = static_cast<int>(seconds % 60);
    p.weekday = static_cast<int>(((day + 6) % 7 + 7) % 7) + 1;
    return p;
}

double DateSerial(int year, int month, int day) {
    // Months outside 1 to 12 roll into other years: month 14 is February of the next year, and
    // month 0 is December of the year before.
    int64_t y = year + static_cast<int64_t>(std::floor((month - 1) / 12.0));
    int m = ((month - 1) % 12 + 12) % 12 + 1;
    if (y < 100 || y > 9999) Raise(kErrOverflow);
    // Counting from the first of the month lets the day roll over as well: day 0 is the last day
    // of the month before, and 31 April is 1 May.
    double serial = static_cast<double>(DaysFromCivil(y, m, 1) + kEpochShift) + (day - 1.0);
    // The limits are 1 January 100 and 31 December 9999. They are needed besides the year check
    // because the day offset can still leave that range.
    if (serial < -657434.0 || serial > 2958465.0) Raise(kErrOverflow);
    return serial;
}

// Values are neither checked nor wrapped: 6 hours give 0.25, 25 hours more than 1. Working in
// double keeps the products from overflowing an int.
double TimeSerial(int hour, int minute, int second) {
    double seconds = hour * 3600.0 + minute * 60.0 + second;
    return seconds / 86400.0;
}

std::string DateText(double date) {
    DateStyle style;
    double whole = std::trunc(date);
    bool hasTime = date != whole;
    // Day 0 with a time is shown as a time alone; exactly 0 has no time and shows as 12/30/1899.
    if (whole == 0 && hasTime) return FormatDatePattern(date, kLongTime, style);
    if (!hasTime) return FormatDatePattern(date, kShortDate, style);
    return FormatDatePattern(date, kShortDate, style) + " " +
           FormatDatePattern(date, kLongTime, style);
}

// Splits the text into numbers, words and colons, sorts them into time and date parts, then checks
// each range. On failure it returns false and leaves *date untouched.
bool ParseDateText(std::string_view text, double* date) {
    struct Part {
        enum { Number, Word, Colon } kind;
        std::string text;
    };
    std::vector<Part> parts;
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            size_t end = i;
            while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
            // Five digits at most keep std::stoi within the range of int.
            if (end - i > 5) return false;
            parts.push_back({Part::Number, std::string(text.substr(i, end - i))});
            i = end;
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            size_t end = i;
            while (end < text.size() && ((Lower(text[end]) >= 'a' && Lower(text[end]) <= 'z')))
                ++end;
            parts.push_back({Part::Word, std::string(text.substr(i, end - i))});
            i = end;
        } else if (c == ':') {
            parts.push_back({Part::Colon, ":"});
            ++i;
        } else if (c == '/' || c == '-' || c == '.' || c == ',' || c == ' ' || c == '\t') {
            // Separators are interchangeable and leave no trace, so "1/2/2020" and "1-2-2020" read
            // the same and no number can be negative.
            ++i;
        } else {
            return false;
        }
    }
    std::vector<int> dateNumbers;
    std::vector<size_t> dateLengths;
    int month = 0;
    int timeValues[3] = {0, 0, 0};
    int timeCount = 0;
    int meridiem = 0;  // 1 AM, 2 PM
    for (size_t i = 0; i < parts.size(); ++i) {
        const Part& part = parts[i];
        if (part.kind == Part::Word) {
            if (EqualsNoCase(part.text, "AM") || EqualsNoCase(part.text, "A")) {
                meridiem = 1;
                continue;
            }
            if (EqualsNoCase(part.text, "PM") || EqualsNoCase(part.text, "P")) {
                meridiem = 2;
                continue;
            }
            // A positive value is a month, -1 a weekday and 0 an unknown word. Names may be cut to
            // three letters, as in "Sep". A weekday is accepted but not compared with the date.
            int found = 0;
            for (int m = 0; m < 12 && !found; ++m) {
                std::string_view name = kMonthNames[m];
                if (part.text.size() >= 3 && part.text.size() <= name.size() &&
                    StartsWithNoCase(name, 0, part.text))
                    found = m + 1;
            }
            for (int d = 0; d < 7 && !found; ++d)
                if (part.text.size() >= 3 && StartsWithNoCase(kDayNames[d], 0, part.text))
                    found = -1;
            if (found == 0 || (found > 0 && month)) return false;
            if (found > 0) month = found;
            continue;
        }
        if (part.kind == Part::Colon) return false;  // a colon with no hour before it
        bool startsTime = i + 1 < parts.size() && parts[i + 1].kind == Part::Colon;
        // Only one time is allowed. The first number of a second one is taken as a date number,
        // and its colon then fails the parse.
        if (startsTime && timeCount == 0) {
            timeValues[timeCount++] = std::stoi(part.text);
            while (i + 2 < parts.size() && parts[i + 1].kind == Part::Colon &&
                   parts[i + 2].kind == Part::Number && timeCount < 3) {
                timeValues[timeCount++] = std::stoi(parts[i + 2].text);
                i += 2;
            }
            // A colon left over means a fourth time field or a colon with no number after it, as
            // in "10:".
            if (i + 1 < parts.size() && parts[i + 1].kind == Part::Colon) return false;
            continue;
        }
        if (dateNumbers.size() >= 3) return false;
        dateNumbers.push_back(std::stoi(part.text));
        dateLengths.push_back(part.text.size());
    }
    if (meridiem && timeCount == 0 && dateNumbers.size() == 1 && !month) {
        // "2 PM": an hour alone.
        timeValues[0] = dateNumbers[0];
        timeCount = 1;
        dateNumbers.clear();
    }
    if (timeCount == 0 && dateNumbers.empty() && !month) return false;

    double time = 0;
    if (timeCount > 0) {
        int hour = timeValues[0], minute = timeValues[1], second = timeValues[2];
        if (meridiem) {
            if (hour < 1 || hour > 12) return false;
            // 12 AM becomes hour 0 and 12 PM hour 12.
            hour = hour % 12 + (meridiem == 2 ? 12 : 0);
        }
        if (hour > 23 || minute > 59 || second > 59) return false;
        time = TimeSerial(hour, minute, second);
    } else if (meridiem) {
        return false;
    }

    double day = 0;
    if (!dateNumbers.empty() || month) {
        int y = 0, m = 0, d = 0;
        size_t yearLength = 4;
        if (month) {
            // A named month needs both a day and a year, so "May 2020" is rejected.
            if (dateNumbers.size() != 2) return false;
            m = month;
            // Both "5 May 2020" and "2020 May 5" are read; a first number above 31 can't be a day
            // and must be the year.
            bool yearFirst = dateLengths[0] >= 3 || dateNumbers[0] > 31;
            y = yearFirst ? dateNumbers[0] : dateNumbers[1];
            d = yearFirst ? dateNumbers[1] : dateNumbers[0];
            yearLength = yearFirst ? dateLengths[0] : dateLengths[1];
        } else {
            if (dateNumbers.size() != 3) return false;
            if (dateLengths[0] >= 3) {
                y = dateNumbers[0], m = dateNumbers[1], d = dateNumbers[2];
                yearLength = dateLengths[0];
            } else {
                m = dateNumbers[0], d = dateNumbers[1], y = dateNumbers[2];
                yearLength = dateLengths[2];
                // Month comes first, but "25/12/2020" can only be day first, so the two are
                // swapped.
                if (m > 12 && d <= 12) std::swap(m, d);
            }
        }
        // Years of one or two digits from 0 to 29 mean 2000 to 2029, and 30 to 99 mean 1930 to
        // 1999.
        if (yearLength <= 2) y += y < 30 ? 2000 : 1900;
        if (m < 1 || m > 12 || d < 1 || y < 100 || y > 9999) return false;
        static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        // DateSerial would roll 30 February into March, so days past the end of the month must be
        // refused here. These checks also keep DateSerial from raising an overflow.
        int limit = kDays[m - 1] + (m == 2 && IsLeap(y) ? 1 : 0);
        if (d > limit) return false;
        day = DateSerial(y, m, d);
    }
    *date = JoinDateTime(day, time);
    return true;
}

std::string Format(const Variant& value, std::string_view pattern) {
    return Format(value, pattern, 1, 1);
}

std::string Format(const Variant& value, std::string_view pattern, int firstDayOfWeek,
                   int firstWeekOfYear) {
    DateStyle style{firstDayOfWeek < 1 || firstDayOfWeek > 7 ? 1 : firstDayOfWeek,
                    firstWeekOfYear < 1 || firstWeekOfYear > 3 ? 1 : firstWeekOfYear};
    const Variant& v = value.Deref();
    if (v.IsNull()) {
        std::vector<std::string_view> sections = SplitSections(pattern);
        if (sections.size() < 4) return "";
        return FormatNumberPattern(0, sections[3]);
    }
    if (pattern.empty() || v.IsObject() || v.Type() == VarType::Error) return PlainText(v);
    // No pattern has digits for an infinity or a NaN, as no number conversion has a value for one.
    if ((v.IsNumeric() || v.Type() == VarType::Date) && !v.IsEmpty() &&
        !std::isfinite(v.ToDouble()))
        Raise(kErrOverflow);
    if (EqualsNoCase(pattern, "General Number")) {
        if (!v.IsNumeric() || v.IsEmpty()) return PlainText(v);
        return v.Type() == VarType::Single ? NumberText(v.ToSingle()) : NumberText(v.ToDouble());
    }
    if (EqualsNoCase(pattern, "General Date")) {
        double date = 0;
        if (v.IsString() && !ParseDateText(v.ToString(), &date) && !v.IsNumeric())
            return PlainText(v);
        return DateText(v.ToDate());
    }
    if (auto named = NamedDatePattern(pattern)) {
        double date = 0;
        if (v.IsString() && !ParseDateText(v.ToString(), &date) && !v.IsNumeric())
            return PlainText(v);
        return FormatDatePattern(v.ToDate(), *named, style);
    }
    if (v.IsEmpty()) return IsDatePattern(pattern) ? FormatDatePattern(0, pattern, style) : "";
    if (v.IsNumeric() || v.Type() == VarType::Date) {
        if (auto truth = NamedTruthPattern(pattern, v.ToDouble() != 0)) return *truth;
        if (auto named = NamedNumberPattern(pattern))
            return FormatNumberPattern(v.ToDouble(), *named);
        if (IsDatePattern(pattern)) return FormatDatePattern(v.ToDate(), pattern, style);
        return FormatNumberPattern(v.ToDouble(), pattern);
    }
    // A text that reads as a date formats as one; any other text stays as it is.
    double date = 0;
    if (IsDatePattern(pattern) && ParseDateText(v.ToString(), &date))
        return FormatDatePattern(date, pattern, style);
    return PlainText(v);
}

}  // namespace base
