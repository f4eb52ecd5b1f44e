/*
 * Checks the module table and the registry of code addresses. GetModuleHandleA finds a module by
 * name, GetProcAddress gives the address of one of its exports, and CodeTarget and CodeName turn
 * that address back into a host pointer and a label. Both tables outlive a single test, so tests
 * that hide an export or unload a module restore it, and registered entries carry names of their
 * own.
 */
#include "host/platform/kernel/modules.h"

#include <gtest/gtest.h>

#include "host/platform/kernel/clock.h"
#include "host/platform/kernel/memory.h"
#include "host/platform/kernel/system.h"

namespace {

// Only the addresses of this routine and the next are used, as distinct targets; neither is
// called.
int TestRoutine() {
    return 7;
}
int OtherRoutine() {
    return 8;
}

// Case, a ".dll" ending and a leading directory must not matter: each spelling has to give the
// same handle as the plain name.
TEST(Modules, SystemModulesAreFoundByAnySpelling) {
    struct Case {
        const char* name;
        const char* canonical;
    } cases[] = {
        {"user32", "user32"},
        {"USER32.DLL", "user32"},
        {"Kernel32.dll", "kernel32"},
        {"gdi32", "gdi32"},
        {"comctl32", "comctl32"},
        {"UxTheme.dll", "uxtheme"},
        {"shell32", "shell32"},
        {"ole32", "ole32"},
        {"oleaut32", "oleaut32"},
        {"comdlg32", "comdlg32"},
        {"C:\\WINDOWS\\system32\\user32.dll", "user32"},
    };
    for (const Case& c : cases) {
        HMODULE module = GetModuleHandleA(c.name);
        EXPECT_NE(module, 0u) << c.name;
        EXPECT_EQ(module, GetModuleHandleA(c.canonical)) << c.name;
    }
    // Rules out a lookup that answers every name with one handle.
    EXPECT_NE(GetModuleHandleA("user32"), GetModuleHandleA("gdi32"));
    // The whole name has to match, so "user" and the cut extension in "user32.dl" find nothing.
    for (const char* unknown : {"nosuch", "user", "user32.dl", ""})
        EXPECT_EQ(GetModuleHandleA(unknown), 0u) << unknown;
    // A null name stands for the program's own module, so it gives a handle and not an error.
    EXPECT_NE(GetModuleHandleA(nullptr), 0u);
}

TEST(Modules, KernelExportsHaveStableAddresses) {
    HMODULE kernel32 = GetModuleHandleA("kernel32");
    for (const char* name : {"GetTickCount", "Sleep", "GlobalAlloc", "GlobalFree", "RtlMoveMemory",
                             "CreateThread", "GetVersionExA", "GetCurrentProcessId"}) {
        FARPROC address = GetProcAddress(kernel32, name);
        EXPECT_NE(address, 0u) << name;
        EXPECT_GE(address, kernel::kCodeBegin) << name;
        EXPECT_LT(address, kernel::kSpaceEnd) << name;
        // A second lookup must give the same address, because callers may keep or compare it.
        EXPECT_EQ(GetProcAddress(kernel32, name), address) << name;
        EXPECT_EQ(kernel::CodeName(address), std::string("kernel32!") + name);
        EXPECT_FALSE(kernel::IsValidRange(address, 1)) << "code addresses are no data";
    }
    // Calling through the address reaches the routine itself.
    auto tick =
        reinterpret_cast<DWORD (*)()>(kernel::CodeTarget(GetProcAddress(kernel32, "GetTickCount")));
    // Stops the test here, since the next lines call through the pointer.
    ASSERT_NE(tick, nullptr);
    // A known reading proves which routine was reached: only the tick count would return 1234.
    kernel::clock::Reset(1234);
    EXPECT_EQ(tick(), 1234u);
    // The clock is shared with other tests, so it goes back to its starting state.
    kernel::clock::Reset();
}

TEST(Modules, UnknownOrMisplacedNamesGiveZero) {
    HMODULE kernel32 = GetModuleHandleA("kernel32");
    // Each case fails for a different reason: no such export, wrong case, wrong module, a handle
    // of no module, no name, and a small integer in place of a name. The last two are not strings,
    // so they must be recognised before any character is read.
    struct Case {
        HMODULE module;
        const char* name;
    } cases[] = {
        {kernel32, "NoSuchFunction"},
        {kernel32, "gettickcount"},  // export names keep their case
        {GetModuleHandleA("user32"), "GetTickCount"},
        {0x12345678, "GetTickCount"},
        {kernel32, nullptr},
        {kernel32, reinterpret_cast<const char*>(uintptr_t{12})},  // an ordinal
    };
    for (const Case& c : cases) {
        // Cleared each time so that an error left by the case before cannot satisfy the check.
        SetLastError(0);
        EXPECT_EQ(GetProcAddress(c.module, c.name), 0u);
        EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    }
}

TEST(Modules, RegisteredExportsAndTheHidingHook) {
    // The module is given here as "User32.dll" and below as "user32"; both must reach the same
    // entry.
    ADDR32 address = kernel::RegisterExport("User32.dll", "ModulesTestRoutine",
                                            reinterpret_cast<void*>(&TestRoutine));
    HMODULE user32 = GetModuleHandleA("user32");
    EXPECT_EQ(GetProcAddress(user32, "ModulesTestRoutine"), address);
    EXPECT_EQ(kernel::CodeTarget(address), reinterpret_cast<void*>(&TestRoutine));

    // Hiding only blocks the lookup. The registration stays, so the old address returns once the
    // export is shown again.
    kernel::HideExport("user32", "ModulesTestRoutine", true);
    EXPECT_EQ(GetProcAddress(user32, "ModulesTestRoutine"), 0u);
    kernel::HideExport("user32", "ModulesTestRoutine", false);
    EXPECT_EQ(GetProcAddress(user32, "ModulesTestRoutine"), address);

    HMODULE kernel32 = GetModuleHandleA("kernel32");
    FARPROC sleep = GetProcAddress(kernel32, "Sleep");
    // The hook has to work on built-in exports as well as registered ones.
    kernel::HideExport("kernel32", "Sleep", true);
    EXPECT_EQ(GetProcAddress(kernel32, "Sleep"), 0u);
    kernel::HideExport("kernel32", "Sleep", false);
    EXPECT_EQ(GetProcAddress(kernel32, "Sleep"), sleep);
}

TEST(Modules, CodeRegistrationIsIdempotentPerTarget) {
    ADDR32 first = kernel::RegisterCode("ModulesTest.Proc", reinterpret_cast<void*>(&OtherRoutine));
    EXPECT_EQ(kernel::RegisterCode("ModulesTest.Proc", reinterpret_cast<void*>(&OtherRoutine)),
              first);
    // Serves only as a different address to register; it is never run as code.
    int local = 0;
    ADDR32 second = kernel::RegisterCode("ModulesTest.Proc", &local);  // same name, new target
    EXPECT_NE(second, first);
    EXPECT_EQ(kernel::CodeTarget(second), &local);
    // The second registration must not disturb the entry of the first.
    EXPECT_EQ(kernel::CodeName(first), "ModulesTest.Proc");
    // An address that was never registered gives a null target, and address 0 an empty name.
    EXPECT_EQ(kernel::CodeTarget(0x00400000), nullptr);
    EXPECT_EQ(kernel::CodeName(0), "");
}

TEST(Modules, LoadAndFreeLibrary) {
    HMODULE user32 = LoadLibraryA("user32.dll");
    EXPECT_EQ(user32, GetModuleHandleA("user32"));
    EXPECT_EQ(FreeLibrary(user32), TRUE);
    EXPECT_EQ(FreeLibrary(user32), TRUE);  // a system module stays loaded
    EXPECT_NE(GetModuleHandleA("user32"), 0u);
    EXPECT_EQ(LoadLibraryA("nosuch.dll"), 0u);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    EXPECT_EQ(LoadLibraryA(nullptr), 0u);
    // Not the handle of a loaded module, so there is nothing to release.
    EXPECT_EQ(FreeLibrary(0x1234), FALSE);

    // With the hook, a module loads and unloads by its references.
    kernel::SetModuleLoaded("comdlg32", false);
    EXPECT_EQ(GetModuleHandleA("comdlg32"), 0u);
    // This load takes the only reference, so the first FreeLibrary below unloads the module and
    // the second fails.
    HMODULE comdlg = LoadLibraryA("COMDLG32");
    EXPECT_NE(comdlg, 0u);
    EXPECT_EQ(GetModuleHandleA("comdlg32"), comdlg);
    EXPECT_EQ(FreeLibrary(comdlg), TRUE);
    EXPECT_EQ(GetModuleHandleA("comdlg32"), 0u);
    EXPECT_EQ(FreeLibrary(comdlg), FALSE);
    // Puts the module back for other tests; its handle must be the same as before the unload.
    kernel::SetModuleLoaded("comdlg32", true);
    EXPECT_EQ(GetModuleHandleA("comdlg32"), comdlg);
}

TEST(Modules, NewModulesJoinTheTable) {
    HMODULE module = kernel::RegisterModule("Vellacord.ocx");
    EXPECT_NE(module, 0u);
    EXPECT_EQ(GetModuleHandleA("vellacord.ocx"), module);
    // Registering the name again in another case returns the existing module instead of adding
    // one.
    EXPECT_EQ(kernel::RegisterModule("VELLACORD.OCX"), module);
    EXPECT_EQ(GetModuleHandleA("vellacord"), 0u);  // only ".dll" may be left out
}

}  // namespace
