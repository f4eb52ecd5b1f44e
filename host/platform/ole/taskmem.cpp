/*
 * Hands task memory requests straight to the kernel module's block allocator.
 */
#include "host/platform/ole/taskmem.h"

#include "host/platform/kernel/memory.h"

ADDR32 CoTaskMemAlloc(DWORD bytes) {
    return kernel::AllocateBlock(bytes, false);
}

void CoTaskMemFree(ADDR32 block) {
    if (block != 0) kernel::FreeBlock(block);
}
