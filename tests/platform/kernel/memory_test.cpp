/*
 * Exercises a 32-bit address space with Win32-style allocation, locking and freeing. Blocks are
 * named by 32-bit handles and addresses, and the kernel helpers read, write or translate these,
 * raising AccessError when a range leaves a live block. Tests on the Space fixture allocate mainly
 * through Alloc, so that TearDown can free the blocks and compare the live count; the GlobalMemory
 * tests free their own.
 */
#include "host/platform/kernel/memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "host/platform/kernel/system.h"

namespace {

using kernel::AccessError;

// Frees every block a test allocated, so the live count stays comparable across tests.
class Space : public ::testing::Test {
  protected:
    void SetUp() override { m_liveAtStart = kernel::LiveBlockCount(); }
    void TearDown() override {
        // Freeing comes before the comparison, so a difference means that a block obtained outside
        // Alloc was left behind.
        for (HGLOBAL h : m_globals) GlobalFree(h);
        EXPECT_EQ(kernel::LiveBlockCount(), m_liveAtStart);
    }
    HGLOBAL Alloc(UINT flags, DWORD bytes) {
        HGLOBAL h = GlobalAlloc(flags, bytes);
        if (h) m_globals.push_back(h);
        return h;
    }
    // Goes through the checked ReadMemory, so a bad range raises instead of returning bytes.
    std::vector<uint8_t> Bytes(ADDR32 address, uint32_t size) {
        std::vector<uint8_t> bytes(size);
        kernel::ReadMemory(address, bytes.data(), size);
        return bytes;
    }

  private:
    uint32_t m_liveAtStart = 0;
    std::vector<HGLOBAL> m_globals;
};

TEST_F(Space, BlocksLieInsideTheSpaceAndStartZeroed) {
    // Odd sizes are included because GlobalSize must report the size asked for, not one rounded up
    // to the 16-byte alignment.
    for (DWORD size : {1u, 7u, 16u, 200u, 65536u}) {
        ADDR32 address = Alloc(GPTR, size);
        ASSERT_NE(address, 0u);
        EXPECT_GE(address, kernel::kSpaceBegin);
        // Widened to 64 bits so that the sum cannot wrap and pass by accident.
        EXPECT_LE(uint64_t{address} + size, kernel::kSpaceEnd);
        EXPECT_EQ(address % 16, 0u);
        EXPECT_EQ(GlobalSize(address), size);
        EXPECT_EQ(Bytes(address, size), std::vector<uint8_t>(size, 0));
    }
    // GMEM_FIXED alone does not promise zeroed bytes, so only the size is checked.
    ADDR32 raw = Alloc(GMEM_FIXED, 8);
    EXPECT_EQ(GlobalSize(raw), 8u);
}

TEST_F(Space, RtlMoveMemoryCopiesAcrossBlocksAndWithinOne) {
    ADDR32 a = Alloc(GPTR, 16), b = Alloc(GPTR, 16);
    // Fifteen characters and the NUL fill the 16-byte block exactly.
    const char text[] = "0123456789abcde";
    kernel::WriteMemory(a, text, 16);
    RtlMoveMemory(b + 4, a, 8);
    EXPECT_EQ(kernel::ReadStringA(b + 4, 8), "01234567");
    EXPECT_EQ(kernel::Read<uint32_t>(b), 0u);
    // Overlapping ranges move as if through a buffer.
    RtlMoveMemory(a + 2, a, 10);
    // Bytes 2 to 11 receive the old "0123456789", while "01" in front and "cde" behind stay. A
    // plain forward copy would repeat "01" instead.
    EXPECT_EQ(kernel::ReadStringA(a), "010123456789cde");
    RtlMoveMemory(0, 0, 0);  // nothing to move: no access at all
}

TEST_F(Space, AccessOutsideALiveBlockRaisesAndChangesNothing) {
    ADDR32 a = Alloc(GPTR, 16), b = Alloc(GPTR, 16);
    // A marker in the last four bytes of b, where the failing move below would land first.
    kernel::Write<uint32_t>(b + 12, 0x11223344);
    // Allocated without Alloc because it is freed at once and TearDown has nothing left to do for
    // it.
    ADDR32 freed = GlobalAlloc(GPTR, 16);
    GlobalFree(freed);
    uint8_t buffer[4] = {};
    struct Case {
        ADDR32 address;
        uint32_t size;
    } cases[] = {
        {a + 16, 1},      // one byte past the block
        {a + 15, 2},      // straddling its end
        {a - 1, 1},       // just before it
        {freed, 1},       // a freed block
        {0, 1},           // the null address
        {0xFFFFFFFF, 2},  // wrapping past the top of the space
    };
    // The throwing read and IsValidRange must agree on each bad range.
    for (const Case& c : cases) {
        EXPECT_THROW(kernel::ReadMemory(c.address, buffer, c.size), AccessError)
            << std::hex << c.address;
        EXPECT_FALSE(kernel::IsValidRange(c.address, c.size));
    }
    try {
        kernel::Read<uint8_t>(a + 16);
        FAIL();
    } catch (const AccessError& e) {
        EXPECT_EQ(e.address, a + 16);
        EXPECT_EQ(e.size, 1u);
    }
    // A move whose destination runs past the end writes nothing, not even the part that fits.
    EXPECT_THROW(RtlMoveMemory(b + 12, a, 8), AccessError);
    EXPECT_EQ(kernel::Read<uint32_t>(b + 12), 0x11223344u);
    // The reverse case: four source bytes are readable, yet none may reach a.
    EXPECT_THROW(RtlMoveMemory(a, b + 12, 8), AccessError);
    EXPECT_EQ(Bytes(a, 16), std::vector<uint8_t>(16, 0));
    // From a + 8 the block has 8 bytes left, so 9 is one too many and 8 just fits.
    EXPECT_THROW(kernel::MemoryPointer(a + 8, 9), AccessError);
    EXPECT_NE(kernel::MemoryPointer(a + 8, 8), nullptr);
}

TEST_F(Space, MovableBlocksAreReachedThroughLocks) {
    HGLOBAL h = Alloc(GHND, 60);
    ASSERT_NE(h, 0u);
    ADDR32 address = GlobalLock(h);
    EXPECT_NE(address, h);
    EXPECT_TRUE(kernel::IsValidRange(address, 60));
    EXPECT_EQ(GlobalLock(h), address);
    EXPECT_EQ(GlobalSize(h), 60u);
    EXPECT_EQ(GlobalUnlock(h), TRUE);  // still locked once
    // Releasing the last lock also returns FALSE; only the last error tells it from unlocking a
    // block that was not locked.
    EXPECT_EQ(GlobalUnlock(h), FALSE);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    EXPECT_EQ(GlobalUnlock(h), FALSE);
    EXPECT_EQ(GetLastError(), ERROR_NOT_LOCKED);

    HGLOBAL fixed = Alloc(GMEM_FIXED, 4);
    // A fixed block's handle is its address, and locking it keeps no count.
    EXPECT_EQ(GlobalLock(fixed), fixed);
    EXPECT_EQ(GlobalUnlock(fixed), FALSE);
}

TEST(GlobalMemory, FreeGivesZeroAndThenFails) {
    uint32_t live = kernel::LiveBlockCount();
    HGLOBAL movable = GlobalAlloc(GMEM_MOVEABLE, 10);
    ADDR32 address = GlobalLock(movable);
    HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, 10);
    EXPECT_EQ(GlobalFree(movable), 0u);  // a locked block is freed too
    EXPECT_EQ(GlobalFree(fixed), 0u);
    EXPECT_EQ(kernel::LiveBlockCount(), live);
    // A failed free returns the handle it was given, where success returns 0.
    EXPECT_EQ(GlobalFree(movable), movable);
    EXPECT_EQ(GlobalFree(fixed), fixed);
    EXPECT_EQ(GlobalLock(movable), 0u);
    EXPECT_EQ(GlobalSize(fixed), 0u);
    // The address came from a lock taken before the free and dies with the block.
    EXPECT_FALSE(kernel::IsValidRange(address, 1));
    // A freed address is not handed out again at once, so a stale one keeps failing.
    HGLOBAL next = GlobalAlloc(GMEM_FIXED, 10);
    EXPECT_NE(next, fixed);
    GlobalFree(next);
}

TEST(GlobalMemory, ImpossibleSizesFailCleanly) {
    // Rounding this size up to 16 bytes in 32-bit arithmetic would wrap to 0, so it must not pass
    // for a tiny request.
    EXPECT_EQ(GlobalAlloc(GMEM_FIXED, 0xFFFFFFFF), 0u);
    EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(kernel::AllocateBlock(0x7FFFFFFF), 0u);
}

TEST_F(Space, StringsStopAtTheirTerminatorOrRaise) {
    ADDR32 a = Alloc(GPTR, 8);
    kernel::WriteStringA(a, "abc");
    EXPECT_EQ(kernel::ReadStringA(a), "abc");
    EXPECT_EQ(kernel::ReadStringA(a, 2), "ab");
    // Eight characters need nine bytes. The old text must survive, so nothing may be written
    // before the check.
    EXPECT_THROW(kernel::WriteStringA(a, "12345678"), AccessError);  // no room for the NUL
    EXPECT_EQ(kernel::ReadStringA(a), "abc");
    // Overwrites every byte, NUL included, so an unlimited read runs into the end of the block.
    std::memset(kernel::MemoryPointer(a, 8), 'x', 8);
    EXPECT_THROW(kernel::ReadStringA(a), AccessError);
}

}  // namespace
