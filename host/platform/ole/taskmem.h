// The task allocator: blocks in the 32-bit space that the shell hands out (item lists) and the
// caller gives back.
#pragma once

#include "host/platform/win32_types.h"

// 0 when the space is exhausted.
ADDR32 CoTaskMemAlloc(DWORD bytes);
// Frees a block from CoTaskMemAlloc; 0 is ignored.
void CoTaskMemFree(ADDR32 block);
