#pragma once

#include <string>
#include <string_view>

#include "host/base/variant.h"

namespace base {

// The runtime's Format: numbers with the "0", "#", ".", ",", "%", "E+" pattern characters
// (up to four ";"-separated sections), dates and times with "d", "m", "y", "h", "n", "s",
// "w", "q", "AM/PM", "AMPM", "A/P", and the named formats ("General Number", "Currency",
// "Fixed", "Standard", "Percent", "Scientific", "Yes/No", "True/False", "On/Off",
// "General Date", "Long Date", "Medium Date", "Short Date", "Long Time", "Medium Time",
// "Short Time"). An empty pattern gives the value's plain text. Null formats as "" unless
// a fourth section says otherwise. firstDayOfWeek: 1 = Sunday ... 7 = Saturday;
// firstWeekOfYear: 1 = the week of 1 January, 2 = the first week of four days, 3 = the first
// full week.
std::string Format(const Variant& value, std::string_view pattern);
std::string Format(const Variant& value, std::string_view pattern, int firstDayOfWeek,
                   int firstWeekOfYear);

// The text of a date as the runtime shows it: the short date, the time, or both; a date of 0
// with no time shows the time only and a whole day shows the date only.
std::string DateText(double date);

// Calendar helpers on the day count (days since 30 December 1899, time as the fraction).
struct DateParts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;
    int weekday = 7;  // 1 = Sunday ... 7 = Saturday
};
DateParts SplitDate(double date);
// Error 6 for a result outside 1 January 100 .. 31 December 9999.
double DateSerial(int year, int month, int day);
double TimeSerial(int hour, int minute, int second);
// Reads a date/time text in the forms the runtime shows ("12/21/2026", "2026-12-21",
// "21 December 2026", "14:05:09", "2:05 PM", a date followed by a time). false if it does
// not read as one.
bool ParseDateText(std::string_view text, double* date);

}  // namespace base
