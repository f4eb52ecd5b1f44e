// The kernel's read-only look at its worker threads and its count of open thread handles.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "host/platform/kernel/threads.h"
#include "tests/panels/thread/poll.h"

namespace thread_test {
namespace {

std::optional<kernel::threads::ThreadView> View(DWORD id) {
    for (const auto& view : kernel::threads::ViewThreads()) {
        if (view.id == id) return view;
    }
    return std::nullopt;
}

TEST(KernelThreadView, ItShowsSuspensionHoldingEndingAndTheOpenHandles) {
    static std::atomic<bool> stop{false};
    stop = false;  // a run before this one left it set
    const ADDR32 entry = kernel::RegisterThreadEntry("KernelViewTest.Spin", [](uint32_t) {
        while (!stop) {
            kernel::threads::CheckSuspend();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return DWORD{42};
    });
    const int open = kernel::threads::OpenThreadHandles();
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, entry, 0, CREATE_SUSPENDED, &id);
    ASSERT_NE(thread, 0u);
    EXPECT_EQ(kernel::threads::OpenThreadHandles(), open + 1);
    ASSERT_TRUE(Eventually([&] { return View(id) && View(id)->held; }));
    EXPECT_EQ(View(id)->startAddress, entry);
    EXPECT_EQ(View(id)->suspendCount, 1u);
    EXPECT_FALSE(View(id)->ended);
    EXPECT_EQ(View(id)->exitCode, STILL_ACTIVE);
    // Resumed, it is held no longer, even before it wakes.
    ResumeThread(thread);
    EXPECT_FALSE(View(id)->held);
    SuspendThread(thread);
    SuspendThread(thread);
    EXPECT_EQ(View(id)->suspendCount, 2u);
    ASSERT_TRUE(Eventually([&] { return View(id)->held; }));
    ResumeThread(thread);
    ResumeThread(thread);
    stop = true;
    ASSERT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
    EXPECT_TRUE(View(id)->ended);
    EXPECT_EQ(View(id)->exitCode, 42u);
    EXPECT_FALSE(View(id)->held);
    CloseHandle(thread);
    EXPECT_EQ(kernel::threads::OpenThreadHandles(), open);
    EXPECT_TRUE(View(id).has_value());  // a closed handle keeps the thread in view
}

}  // namespace
}  // namespace thread_test
