// The clock. Virtual by default: time moves only when something advances it (input and timer
// events carry virtual times; an idle pump moves to the next scheduled event; Sleep moves it by
// its argument). A real window switches to the real clock. The same control code runs on both.
#pragma once

#include <cstdint>

#include "host/platform/win32_types.h"

namespace kernel::clock {

// Milliseconds since the clock started (virtual or real).
uint64_t NowMs();
// Moves the virtual clock forward; ignored on the real clock.
void Advance(uint64_t ms);
void UseRealClock(bool real);
bool IsReal();
// Back to virtual time `start_ms`; GetTickCount then reads (tick_base + start_ms) mod 2^32.
void Reset(uint64_t start_ms = 0, uint32_t tick_base = 0);
uint32_t TickBase();

}  // namespace kernel::clock

DWORD GetTickCount();  // wraps at 2^32
void Sleep(DWORD ms);  // virtual clock: advances without pumping
