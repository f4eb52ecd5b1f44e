#include "host/platform/kernel/handles.h"

#include <atomic>

namespace kernel {

uint32_t NewHandle() {
    // Values below 0x100 are left to the platform's pseudo-handles (a brush value 1..31 names a
    // system colour), so a real handle can never be mistaken for one.
    static std::atomic<uint32_t> next{0x100};
    for (;;) {
        uint32_t handle = next.fetch_add(1, std::memory_order_relaxed);
        // Multiples of 16 are left out so that no handle equals the address of a memory
        // block (blocks are 16-aligned): GlobalLock can then tell handles and addresses apart.
        if (handle % 16 != 0) return handle & 0x7FFFFFFF;
    }
}

}  // namespace kernel
