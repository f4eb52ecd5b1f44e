// The emulated 32-bit address space. Every address that a design keeps in a 32-bit field (records
// handed to the platform, thunks, global memory blocks) lies here, so byte offsets mean what they
// say and no access can reach process memory: an access outside a live block raises AccessError
// and changes nothing.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "host/platform/win32_types.h"

namespace kernel {

constexpr ADDR32 kSpaceBegin = 0x00010000;
constexpr ADDR32 kSpaceEnd = 0x7FFF0000;

struct AccessError : std::runtime_error {
    AccessError(ADDR32 address, uint32_t size);
    ADDR32 address;
    uint32_t size;
};

// A zero-filled (when `zero`) block of `bytes` bytes; 0 when the space is exhausted.
ADDR32 AllocateBlock(uint32_t bytes, bool zero = true);
// Frees the block that starts at `address`; false for anything else.
bool FreeBlock(ADDR32 address);
// Size of the live block starting at `address`, 0 if none.
uint32_t BlockSize(ADDR32 address);
// True when [address, address + size) lies inside one live block.
bool IsValidRange(ADDR32 address, uint32_t size);

void ReadMemory(ADDR32 address, void* destination, uint32_t size);
void WriteMemory(ADDR32 address, const void* source, uint32_t size);
// A checked view of [address, address + size) for bulk access; valid until the block is freed.
uint8_t* MemoryPointer(ADDR32 address, uint32_t size);
// The NUL-terminated byte string at `address` (at most `limit` bytes are read).
std::string ReadStringA(ADDR32 address, uint32_t limit = 0x100000);
// Writes `text` and a terminating NUL.
void WriteStringA(ADDR32 address, const std::string& text);

template <class T>
T Read(ADDR32 address) {
    static_assert(std::is_trivially_copyable_v<T>);
    T value;
    ReadMemory(address, &value, sizeof(T));
    return value;
}

template <class T>
void Write(ADDR32 address, const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    WriteMemory(address, &value, sizeof(T));
}

// Live blocks and bytes, for leak checks in tests.
uint32_t LiveBlockCount();

}  // namespace kernel

// The Win32 surface.
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
ADDR32 GlobalLock(HGLOBAL memory);
BOOL GlobalUnlock(HGLOBAL memory);
DWORD GlobalSize(HGLOBAL memory);
HGLOBAL GlobalFree(HGLOBAL memory);  // 0 on success, the handle on failure
void RtlMoveMemory(ADDR32 destination, ADDR32 source, DWORD length);
