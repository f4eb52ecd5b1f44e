// The host's sample workers: thread entry points a script can start through a control (the value
// entry:NAME is a worker's start address), and the waits that keep a script's output the same on
// every run while workers run beside it.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>

#include "host/platform/win32_types.h"

namespace host::workers {

// The start address of the sample worker NAME; nothing for an unknown name.
std::optional<ADDR32> EntryOf(std::string_view name);

// Waits, up to 5 s of real time, until every sample worker waits for a turn, is held at a
// suspension or has ended.
void Settle();

// Advances the virtual clock by `ms` (delivering timers and input), settling the workers at
// every multiple of 100 ms it passes.
void RunFor(uint64_t ms);

// One line per sample worker in start order, then the thread handles still open.
void Print(std::ostream& out);

}  // namespace host::workers
