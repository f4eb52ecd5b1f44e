// Code addresses and the module table. A native routine that the platform hands out as a 32-bit
// procedure address (window and timer procedures, thread entry points, exported functions) is
// registered here and gets a stable address in the 32-bit space; calling through an address
// means looking its target up here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/platform/win32_types.h"

namespace kernel {

// A stable code address for `target` (a function pointer cast to void*). Registering the same
// target again gives the same address.
ADDR32 RegisterCode(std::string_view name, void* target);
// The target registered at `address`, or nullptr.
void* CodeTarget(ADDR32 address);
// The name registered at `address`, or "".
std::string CodeName(ADDR32 address);

// Registers `name` as an export of `module` ("user32", "kernel32", ... without ".dll").
ADDR32 RegisterExport(std::string_view module, std::string_view name, void* target);
// Test hook: GetProcAddress of a hidden export gives 0.
void HideExport(std::string_view module, std::string_view name, bool hidden);

}  // namespace kernel

HMODULE GetModuleHandleA(const char* name);  // case-insensitive, with or without ".dll"
FARPROC GetProcAddress(HMODULE module, const char* name);
HMODULE LoadLibraryA(const char* name);
BOOL FreeLibrary(HMODULE module);
