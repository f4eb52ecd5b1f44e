/*
 * Checks the reported Windows version, the process and thread ids, and the last error kept per
 * thread. Where a second thread is needed it is joined at once, so the locals it writes are
 * settled before they are read.
 */
#include "host/platform/kernel/system.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <thread>

#include "host/platform/kernel/threads.h"

namespace {

TEST(Version, WindowsNt51) {
    // Callers depend on the exact layout: five 4-byte fields put the text at 20, and its 128 bytes
    // make the record 148 long.
    static_assert(offsetof(OSVERSIONINFOA, dwPlatformId) == 16);
    static_assert(offsetof(OSVERSIONINFOA, szCSDVersion) == 20);
    OSVERSIONINFOA info;
    // The caller states the size before the call; any other value is refused, as the next test
    // shows.
    info.dwOSVersionInfoSize = 148;
    ASSERT_EQ(GetVersionExA(&info), TRUE);
    EXPECT_EQ(info.dwOSVersionInfoSize, 148u);
    EXPECT_EQ(info.dwMajorVersion, 5u);
    EXPECT_EQ(info.dwMinorVersion, 1u);
    EXPECT_EQ(info.dwBuildNumber, 2600u);
    EXPECT_EQ(info.dwPlatformId & 2, VER_PLATFORM_WIN32_NT);
    // Shows that the text is terminated inside its array.
    EXPECT_LT(std::strlen(info.szCSDVersion), sizeof info.szCSDVersion);
}

TEST(Version, WrongRecordSizeIsRefused) {
    // Sizes just below and above 148 show that the match must be exact.
    for (DWORD size : {0u, 147u, 149u, 1000u}) {
        OSVERSIONINFOA info;
        info.dwOSVersionInfoSize = size;
        EXPECT_EQ(GetVersionExA(&info), FALSE) << size;
        EXPECT_EQ(info.dwMajorVersion, 0u);
        EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    }
    EXPECT_EQ(GetVersionExA(nullptr), FALSE);
}

TEST(Identity, ProcessAndThreadIds) {
    DWORD process = GetCurrentProcessId();
    DWORD thread = GetCurrentThreadId();
    EXPECT_NE(process, 0u);
    EXPECT_NE(thread, 0u);
    EXPECT_EQ(GetCurrentThreadId(), thread);
    DWORD otherProcess = 0, otherThread = 0;
    std::thread([&] {
        otherProcess = GetCurrentProcessId();
        otherThread = GetCurrentThreadId();
    }).join();
    EXPECT_EQ(otherProcess, process);
    EXPECT_NE(otherThread, thread);
    EXPECT_EQ(GetCurrentThread(), kCurrentThreadPseudoHandle);
}

TEST(LastError, BelongsToEachThread) {
    SetLastError(1234);
    DWORD seen = 0;
    std::thread([&] {
        seen = GetLastError();
        SetLastError(5);
    }).join();
    // A new thread starts at 0 instead of inheriting 1234, and its 5 must not come back here.
    EXPECT_EQ(seen, 0u);
    EXPECT_EQ(GetLastError(), 1234u);
}

}  // namespace
