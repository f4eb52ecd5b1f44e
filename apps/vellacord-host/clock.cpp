/*
 * Turns a date and time text of fixed layout into a date value and makes a given date the
 * runtime's present moment. ParseClock checks the layout, lets Digits read the numbers and has the
 * base date functions build the value, which it writes out only once the checks have passed.
 * SetClock takes such a value and moves the runtime's clock origin.
 */
#include "apps/vellacord-host/clock.h"

#include <cctype>

#include "host/base/error.h"
#include "host/base/format.h"
#include "host/platform/kernel/clock.h"
#include "host/runtime/intrinsics/globals.h"

namespace host {

namespace {

// `count` digits at `text[at]`.
bool Digits(std::string_view text, size_t at, size_t count, int* out) {
    if (at + count > text.size()) return false;
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        // The cast matters: isdigit is undefined for a negative char.
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        value = value * 10 + (text[i] - '0');
    }
    *out = value;
    return true;
}

}  // namespace

bool ParseClock(std::string_view text, double* date) {
    // YYYY-MM-DD HH:MM:SS
    constexpr std::string_view kShape = "0000-00-00 00:00:00";
    if (text.size() != kShape.size()) return false;
    for (size_t i = 0; i < kShape.size(); ++i) {
        if (kShape[i] != '0' && text[i] != kShape[i]) return false;
    }
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!Digits(text, 0, 4, &year) || !Digits(text, 5, 2, &month) || !Digits(text, 8, 2, &day) ||
        !Digits(text, 11, 2, &hour) || !Digits(text, 14, 2, &minute) ||
        !Digits(text, 17, 2, &second)) {
        return false;
    }
    // The day has only a lower bound here; one too large for its month shows up in the SplitDate
    // comparison.
    if (hour > 23 || minute > 59 || second > 59 || month < 1 || month > 12 || day < 1) return false;
    double value = 0;
    try {
        value = base::DateSerial(year, month, day);
    } catch (const base::Error&) {
        return false;
    }
    // DateSerial rolls 31 April over into May: such a date is not one.
    base::DateParts parts = base::SplitDate(value);
    if (parts.year != year || parts.month != month || parts.day != day) return false;
    // Before 30 December 1899 the day count is negative and the time still counts forward.
    const double time = base::TimeSerial(hour, minute, second);
    *date = value < 0 ? value - time : value + time;
    return true;
}

void SetClock(double date) {
    // A day has 86400000 ms. With 43200000 ms already run, the origin lies half a day before
    // `date`.
    const double elapsedDays = static_cast<double>(kernel::clock::NowMs()) / 86400000.0;
    runtime::intrinsics::SetClockOrigin(date - elapsedDays);
}

}  // namespace host
