/*
 * Reports a fixed Windows version and keeps a separate last-error value for each thread.
 */
#include "host/platform/kernel/system.h"

#include <cstring>

#include "host/platform/kernel/threads.h"

namespace {

thread_local DWORD t_lastError = 0;

}  // namespace

BOOL GetVersionExA(OSVERSIONINFOA* info) {
    kernel::threads::CheckSuspend();
    if (!info) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // 156 is the size of the extended record; its first 148 bytes are this one.
    if (info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOA) && info->dwOSVersionInfoSize != 156) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    // The size field stays as the caller set it, and with size 156 the 8 bytes past this record
    // are not written.
    info->dwMajorVersion = 5;
    info->dwMinorVersion = 1;
    info->dwBuildNumber = 2600;
    info->dwPlatformId = VER_PLATFORM_WIN32_NT;
    // Clears the whole field, so no old text remains after the terminator.
    std::memset(info->szCSDVersion, 0, sizeof info->szCSDVersion);
    std::strcpy(info->szCSDVersion, "Service Pack 3");
    return TRUE;
}

DWORD GetLastError() {
    return t_lastError;
}
void SetLastError(DWORD error) {
    t_lastError = error;
}
