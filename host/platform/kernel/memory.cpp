/*
 * Keeps a simulated 32-bit address space in which each allocated block is backed by its own host
 * array, and builds the Win32 global memory calls on it. An address is turned into host bytes by
 * finding the block that contains it, and an access not held entirely by one live block raises
 * AccessError. The space and the table of global objects have a mutex each; where both are needed
 * the table's is taken first, and that order must be kept to avoid deadlock.
 */
#include "host/platform/kernel/memory.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "host/platform/kernel/handles.h"
#include "host/platform/kernel/modules.h"
#include "host/platform/kernel/system.h"
#include "host/platform/kernel/threads.h"

namespace kernel {

namespace {

// Exclusive upper limit: blocks and their gaps end at or below the point where module addresses
// begin.
constexpr ADDR32 kDataEnd = kModuleBegin;
constexpr uint32_t kAlignment = 16;
// Every block is followed by an unused gap, so a read just past one block never lands in
// the next.
constexpr uint32_t kGuard = 16;
constexpr uint32_t kMaxBlock = 256u << 20;
// Counts the bytes asked for, without padding or gaps.
constexpr uint64_t kMaxLiveBytes = 1ull << 30;
constexpr uint8_t kUninitialised = 0xCD;

struct Block {
    uint32_t size = 0;
    std::unique_ptr<uint8_t[]> bytes;
};

// Address space a block takes up: its size rounded up to 16, plus the gap. 20 bytes take 32 + 16 =
// 48. An empty block still takes 16, so it gets an address of its own.
uint64_t Reserved(uint32_t size) {
    return (uint64_t{size} + kAlignment - 1) / kAlignment * kAlignment + kGuard;
}

std::string AccessText(ADDR32 address, uint32_t size) {
    char text[80];
    std::snprintf(text, sizeof text, "access violation at 0x%08X (%u bytes)", address, size);
    return text;
}

class Space {
  public:
    // Searches onwards from the last allocation and returns to the beginning only when nothing
    // fits there, so a freed address is usually not handed out again at once. Returns 0 when a
    // limit is exceeded or no gap is large enough.
    ADDR32 Allocate(uint32_t bytes, bool zero) {
        std::lock_guard lock(m_mutex);
        if (bytes > kMaxBlock || m_liveBytes + bytes > kMaxLiveBytes) return 0;
        uint64_t span = Reserved(bytes);
        ADDR32 address = FindGap(m_cursor, span);
        if (address == 0) address = FindGap(kSpaceBegin, span);
        if (address == 0) return 0;
        Block block;
        block.size = bytes;
        block.bytes = std::make_unique<uint8_t[]>(bytes ? bytes : 1);
        // Memory that was not asked to be zeroed reads as 0xCD bytes, so callers cannot count on
        // finding zeros.
        std::memset(block.bytes.get(), zero ? 0 : kUninitialised, bytes);
        m_blocks.emplace(address, std::move(block));
        m_liveBytes += bytes;
        m_cursor = static_cast<ADDR32>(address + span);
        return address;
    }

    // Accepts only the exact start of a block; an address inside one is refused.
    bool Free(ADDR32 address) {
        std::lock_guard lock(m_mutex);
        auto it = m_blocks.find(address);
        if (it == m_blocks.end()) return false;
        m_liveBytes -= it->second.size;
        m_blocks.erase(it);
        return true;
    }

    // Gives 0 for an unknown address as well as for an empty block.
    uint32_t Size(ADDR32 address) {
        std::lock_guard lock(m_mutex);
        auto it = m_blocks.find(address);
        return it == m_blocks.end() ? 0 : it->second.size;
    }

    uint32_t Count() {
        std::lock_guard lock(m_mutex);
        return static_cast<uint32_t>(m_blocks.size());
    }

    bool IsValid(ADDR32 address, uint32_t size) {
        std::lock_guard lock(m_mutex);
        return Locate(address, size) != nullptr;
    }

    // Runs `use` on the bytes of [address, address + size) under the lock, or raises.
    template <class F>
    void With(ADDR32 address, uint32_t size, F&& use) {
        std::lock_guard lock(m_mutex);
        uint8_t* bytes = Locate(address, size);
        if (!bytes) throw AccessError(address, size);
        // The mutex is not recursive, so `use` must not call back into this class.
        use(bytes);
    }

    void Move(ADDR32 destination, ADDR32 source, uint32_t length) {
        std::lock_guard lock(m_mutex);
        // Both ranges are checked before anything is written, so a failed move changes nothing.
        // When both are bad, the source is the one reported.
        uint8_t* from = Locate(source, length);
        if (!from) throw AccessError(source, length);
        uint8_t* to = Locate(destination, length);
        if (!to) throw AccessError(destination, length);
        // The ranges may overlap within one block, which memcpy would not allow.
        std::memmove(to, from, length);
    }

    std::string ReadString(ADDR32 address, uint32_t limit) {
        std::lock_guard lock(m_mutex);
        uint8_t* bytes = Locate(address, 1);
        if (!bytes) throw AccessError(address, 1);
        auto it = std::prev(m_blocks.upper_bound(address));
        // Bytes left from the address to the block's end. Stepping back from upper_bound is valid
        // because Locate has already found a block there.
        uint32_t available = it->second.size - (address - it->first);
        uint32_t scan = std::min(available, limit);
        const void* nul = std::memchr(bytes, 0, scan);
        if (nul)
            return std::string(reinterpret_cast<const char*>(bytes),
                               static_cast<const uint8_t*>(nul) - bytes);
        // Reaching the limit without a terminator is accepted, running out of block is not: eight
        // bytes with no zero give eight characters for a limit of 8 and raise for a limit of 9.
        if (scan == limit) return std::string(reinterpret_cast<const char*>(bytes), scan);
        throw AccessError(address, available + 1);
    }

  private:
    // The bytes of [address, address + size) when one live block holds them all.
    uint8_t* Locate(ADDR32 address, uint32_t size) {
        // The only candidate is the last block starting at or before the address. In a 20-byte
        // block, offset 16 with size 4 fits and size 5 does not. The sum is 64-bit so that a huge
        // size cannot wrap round and pass.
        auto it = m_blocks.upper_bound(address);
        if (it == m_blocks.begin()) return nullptr;
        --it;
        uint64_t offset = uint64_t{address} - it->first;
        if (offset + size > it->second.size) return nullptr;
        return it->second.bytes.get() + offset;
    }

    // The first free gap of `span` bytes at or after `from`, 0 if none below the data end.
    ADDR32 FindGap(ADDR32 from, uint64_t span) {
        uint64_t candidate = from;
        auto it = m_blocks.lower_bound(from);
        // The block before `from` may extend past it, so the search starts no earlier than the end
        // of that block's gap.
        if (it != m_blocks.begin()) {
            auto previous = std::prev(it);
            candidate = std::max(candidate, previous->first + Reserved(previous->second.size));
        }
        // Goes through the blocks in address order, moving the candidate past each one that is too
        // close. Blocks at 0x1000 and 0x1040 of 20 bytes each leave only 0x1030..0x1040 between
        // them, too little for a span of 48, so the result lies after the second.
        for (;;) {
            if (candidate + span > kDataEnd) return 0;
            if (it == m_blocks.end() || it->first >= candidate + span)
                return static_cast<ADDR32>(candidate);
            candidate = it->first + Reserved(it->second.size);
            ++it;
        }
    }

    std::mutex m_mutex;
    std::map<ADDR32, Block> m_blocks;
    // Where the next search starts: just past the gap of the newest block.
    ADDR32 m_cursor = kSpaceBegin;
    uint64_t m_liveBytes = 0;
};

// Never destroyed: worker threads may still touch memory while the process ends.
Space& TheSpace() {
    static Space* space = new Space();
    return *space;
}

// Global memory objects: fixed ones are known by their address, movable ones by a handle.
struct MovableBlock {
    ADDR32 address = 0;
    // Locks taken and not yet undone. The block stays at the same address whether or not it is
    // locked.
    uint32_t locks = 0;
};

struct GlobalTable {
    std::mutex mutex;
    std::set<ADDR32> fixed;
    std::map<HGLOBAL, MovableBlock> movable;
};

GlobalTable& Globals() {
    static GlobalTable* table = new GlobalTable();
    return *table;
}

}  // namespace

AccessError::AccessError(ADDR32 address, uint32_t size)
    : std::runtime_error(AccessText(address, size)), address(address), size(size) {}

ADDR32 AllocateBlock(uint32_t bytes, bool zero) {
    return TheSpace().Allocate(bytes, zero);
}
bool FreeBlock(ADDR32 address) {
    return TheSpace().Free(address);
}
uint32_t BlockSize(ADDR32 address) {
    return TheSpace().Size(address);
}
bool IsValidRange(ADDR32 address, uint32_t size) {
    return TheSpace().IsValid(address, size);
}
uint32_t LiveBlockCount() {
    return TheSpace().Count();
}

void ReadMemory(ADDR32 address, void* destination, uint32_t size) {
    // A zero size returns before the address is looked at, so even an invalid address is accepted.
    if (size == 0) return;
    TheSpace().With(address, size, [&](uint8_t* bytes) { std::memcpy(destination, bytes, size); });
}

void WriteMemory(ADDR32 address, const void* source, uint32_t size) {
    if (size == 0) return;
    TheSpace().With(address, size, [&](uint8_t* bytes) { std::memcpy(bytes, source, size); });
}

// The pointer is used after the lock is released. It stays good until the block is freed, since
// other allocations never move a block's bytes; callers must keep the block alive and arrange
// their own exclusion between threads.
uint8_t* MemoryPointer(ADDR32 address, uint32_t size) {
    uint8_t* pointer = nullptr;
    TheSpace().With(address, size, [&](uint8_t* bytes) { pointer = bytes; });
    return pointer;
}

std::string ReadStringA(ADDR32 address, uint32_t limit) {
    if (limit == 0) return "";
    return TheSpace().ReadString(address, limit);
}

void WriteStringA(ADDR32 address, const std::string& text) {
    // Includes the terminator, so text that fits only without it raises before any byte is
    // written.
    uint32_t size = static_cast<uint32_t>(text.size()) + 1;
    TheSpace().With(address, size, [&](uint8_t* bytes) { std::memcpy(bytes, text.c_str(), size); });
}

}  // namespace kernel

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
    kernel::threads::CheckSuspend();
    ADDR32 address = kernel::AllocateBlock(bytes, (flags & GMEM_ZEROINIT) != 0);
    if (address == 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    auto& table = kernel::Globals();
    std::lock_guard lock(table.mutex);
    if (!(flags & GMEM_MOVEABLE)) {
        table.fixed.insert(address);
        // A fixed object's address doubles as its handle, so it can be used without GlobalLock.
        return address;
    }
    HGLOBAL handle = kernel::NewHandle();
    table.movable[handle] = {address, 0};
    return handle;
}

ADDR32 GlobalLock(HGLOBAL memory) {
    kernel::threads::CheckSuspend();
    auto& table = kernel::Globals();
    std::lock_guard lock(table.mutex);
    // The order of the two lookups does not matter: handles are never multiples of 16, so none can
    // equal a block's address.
    if (auto it = table.movable.find(memory); it != table.movable.end()) {
        ++it->second.locks;
        return it->second.address;
    }
    if (table.fixed.count(memory)) return memory;
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
}

BOOL GlobalUnlock(HGLOBAL memory) {
    kernel::threads::CheckSuspend();
    auto& table = kernel::Globals();
    std::lock_guard lock(table.mutex);
    if (auto it = table.movable.find(memory); it != table.movable.end()) {
        if (it->second.locks == 0) {
            SetLastError(ERROR_NOT_LOCKED);
            return FALSE;
        }
        SetLastError(ERROR_SUCCESS);
        // Follows the Win32 convention that FALSE covers both success and failure. After two
        // locks, the first unlock gives TRUE, the second FALSE with ERROR_SUCCESS, and a third
        // FALSE with ERROR_NOT_LOCKED.
        return --it->second.locks > 0 ? TRUE : FALSE;
    }
    SetLastError(table.fixed.count(memory) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE);
    return FALSE;
}

DWORD GlobalSize(HGLOBAL memory) {
    kernel::threads::CheckSuspend();
    auto& table = kernel::Globals();
    std::lock_guard lock(table.mutex);
    if (auto it = table.movable.find(memory); it != table.movable.end())
        return kernel::BlockSize(it->second.address);
    if (table.fixed.count(memory)) return kernel::BlockSize(memory);
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
}

// Returns 0 on success and the handle itself on failure. The lock count is not consulted, so a
// locked object is freed as well and its address stops being valid.
HGLOBAL GlobalFree(HGLOBAL memory) {
    kernel::threads::CheckSuspend();
    auto& table = kernel::Globals();
    std::lock_guard lock(table.mutex);
    if (auto it = table.movable.find(memory); it != table.movable.end()) {
        kernel::FreeBlock(it->second.address);
        table.movable.erase(it);
        return 0;
    }
    if (table.fixed.erase(memory)) {
        kernel::FreeBlock(memory);
        return 0;
    }
    // Freeing a null handle does nothing and leaves the last error alone.
    if (memory == 0) return 0;
    SetLastError(ERROR_INVALID_HANDLE);
    return memory;
}

void RtlMoveMemory(ADDR32 destination, ADDR32 source, DWORD length) {
    kernel::threads::CheckSuspend();
    if (length == 0) return;
    kernel::TheSpace().Move(destination, source, length);
}
