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

// Code addresses and module handles live at the top of the 32-bit space, above every data
// block: module handles from kModuleBegin, code addresses from kCodeBegin.
constexpr ADDR32 kModuleBegin = 0x70000000;
constexpr ADDR32 kCodeBegin = 0x72000000;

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

// Adds a module to the table (loaded for good) and gives its handle; registering a known name
// gives the existing handle. Names follow GetModuleHandleA's rules.
HMODULE RegisterModule(std::string_view name);
// Test hook: a module that is not loaded is not found by GetModuleHandleA until LoadLibraryA
// loads it; FreeLibrary of its last reference unloads it again.
void SetModuleLoaded(std::string_view name, bool loaded);

}  // namespace kernel

HMODULE GetModuleHandleA(const char* name);  // case-insensitive, with or without ".dll"
FARPROC GetProcAddress(HMODULE module, const char* name);
HMODULE LoadLibraryA(const char* name);
BOOL FreeLibrary(HMODULE module);
