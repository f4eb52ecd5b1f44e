// The moment the runtime's Now, Date and Time give: a script's clock command and render's
// --clock set it; the virtual clock's milliseconds then move it on.
#pragma once

#include <string_view>

namespace host {

// Reads "YYYY-MM-DD HH:MM:SS" (a real calendar date, 24-hour time) as a date value; false when
// the text is not one.
bool ParseClock(std::string_view text, double* date);

// From now on Now gives `date` at this moment of the virtual clock. Timers keep their schedule.
void SetClock(double date);

}  // namespace host
