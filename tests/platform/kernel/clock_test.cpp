/*
 * Checks the virtual clock, which moves through Advance and Sleep, and the real clock, which
 * carries on from the virtual reading. The clock is shared by the whole process, so the fixture
 * resets it before and after each test.
 */
#include "host/platform/kernel/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

class Clock : public ::testing::Test {
  protected:
    void SetUp() override { kernel::clock::Reset(); }
    void TearDown() override { kernel::clock::Reset(); }
};

TEST_F(Clock, VirtualTimeMovesOnlyWhenAdvanced) {
    EXPECT_FALSE(kernel::clock::IsReal());
    EXPECT_EQ(kernel::clock::NowMs(), 0u);
    // Real time passes here and must not show in the tick count.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(GetTickCount(), 0u);
    kernel::clock::Advance(250);
    EXPECT_EQ(GetTickCount(), 250u);
    Sleep(1000);
    EXPECT_EQ(kernel::clock::NowMs(), 1250u);
    Sleep(0);
    EXPECT_EQ(kernel::clock::NowMs(), 1250u);
}

TEST_F(Clock, TickCountWrapsAtTwoToTheThirtyTwo) {
    // The second argument is added to the tick count only: 0xFFFFFFF0 + 0x20 leaves 0x10 in 32
    // bits.
    kernel::clock::Reset(0, 0xFFFFFFF0u);
    DWORD before = GetTickCount();
    EXPECT_EQ(before, 0xFFFFFFF0u);
    Sleep(0x20);
    DWORD after = GetTickCount();
    EXPECT_EQ(after, 0x10u);
    EXPECT_EQ(static_cast<DWORD>(after - before), 0x20u);
    EXPECT_EQ(kernel::clock::NowMs(), 0x20u);  // the millisecond count itself does not wrap

    // 2^33 is a multiple of 2^32, so only the 5 remains.
    kernel::clock::Reset(uint64_t{1} << 33, 5);
    EXPECT_EQ(GetTickCount(), 5u);
}

TEST_F(Clock, RealClockRunsOnFromTheVirtualReading) {
    kernel::clock::Advance(5000);
    kernel::clock::UseRealClock(true);
    EXPECT_TRUE(kernel::clock::IsReal());
    uint64_t start = kernel::clock::NowMs();
    EXPECT_GE(start, 5000u);
    kernel::clock::Advance(100000);  // ignored on the real clock
    Sleep(30);
    uint64_t later = kernel::clock::NowMs();
    EXPECT_GE(later, start + 30);
    // Would fail if Advance had counted.
    EXPECT_LT(later, start + 100000);
    kernel::clock::UseRealClock(false);
    // Switching back must not make time run backwards.
    EXPECT_GE(kernel::clock::NowMs(), later);
    uint64_t frozen = kernel::clock::NowMs();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(kernel::clock::NowMs(), frozen);
}

}  // namespace
