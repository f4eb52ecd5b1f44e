/*
 * Keeps one process-wide table that ties 32-bit addresses to native function pointers, and module
 * names to handles, load counts and exports. Registering a pointer picks an address from a hash of
 * its name, and an export stores that address under its module. The Win32 functions at the end
 * check for suspension, ask the table by name or handle, and set the last error on a miss. One
 * mutex guards the maps: the public methods take it, and the private ones expect it to be held.
 * Standard modules and the kernel32 exports are entered before the first caller sees the table.
 */
#include "host/platform/kernel/modules.h"

#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "host/platform/kernel/clock.h"
#include "host/platform/kernel/memory.h"
#include "host/platform/kernel/system.h"
#include "host/platform/kernel/threads.h"

namespace kernel {

namespace {

constexpr ADDR32 kCodeSlot = 16;
// (0x7FFF0000 - 0x72000000) / 16 gives 0xDFF000 slots. Slot numbers are kept below this count, so
// a code address stays below kSpaceEnd.
constexpr uint32_t kCodeSlots = (kSpaceEnd - kCodeBegin) / kCodeSlot;
// The first handle lies one stride above kModuleBegin, so 511 modules fit before handles would
// reach kCodeBegin.
constexpr ADDR32 kModuleStride = 0x00010000;

// Module names compare without case, without a directory and without ".dll".
std::string NormalName(std::string_view name) {
    // "C:\Windows\USER32.DLL" becomes "user32". Lowering covers ASCII letters alone and so does
    // not depend on the locale; an extension other than ".dll" stays part of the name.
    size_t slash = name.find_last_of("/\\");
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    std::string normal;
    for (char c : name) normal += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    // Comes after lowering, so ".DLL" matches too. A name that is just ".dll" is kept, not cut to
    // an empty one.
    if (normal.size() > 4 && normal.compare(normal.size() - 4, 4, ".dll") == 0)
        normal.resize(normal.size() - 4);
    return normal;
}

// A stable address from the name, so that addresses do not depend on the order in which the
// areas register their routines.
uint32_t NameHash(std::string_view name) {
    // 32-bit FNV-1a; the unsigned product wraps by design. The cast to uint8_t gives the same hash
    // whether char is signed or not. Case matters here, so names differing in case hash
    // separately.
    uint32_t hash = 2166136261u;
    for (char c : name) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    return hash;
}

struct Code {
    std::string name;
    void* target = nullptr;
};

// A count of 0 means not loaded, but the entry keeps its handle and exports, so loading it again
// gives the same handle and addresses.
struct Module {
    std::string name;
    HMODULE handle = 0;
    int references = 0;
    std::map<std::string, ADDR32, std::less<>> exports;
    // Kept apart from the exports, so a name can be hidden before it is registered and gets its
    // old address back when shown again.
    std::set<std::string, std::less<>> hidden;
};

// m_code and m_addresses mirror each other, one address per target. Neither they nor m_modules
// lose entries, which keeps addresses and handles valid for the life of the process.
class Registry {
  public:
    Registry();

    ADDR32 AddCode(std::string_view name, void* target) {
        std::lock_guard lock(m_mutex);
        return AddCodeLocked(name, target);
    }

    // The match is exact: an address inside a 16-byte slot but past its start finds nothing.
    void* Target(ADDR32 address) {
        std::lock_guard lock(m_mutex);
        auto it = m_code.find(address);
        return it == m_code.end() ? nullptr : it->second.target;
    }

    std::string Name(ADDR32 address) {
        std::lock_guard lock(m_mutex);
        auto it = m_code.find(address);
        return it == m_code.end() ? std::string() : it->second.name;
    }

    ADDR32 AddExport(std::string_view module, std::string_view name, void* target) {
        std::lock_guard lock(m_mutex);
        return AddExportLocked(module, name, target);
    }

    // An unknown module is created by this call and then counts as loaded. Hiding a name twice, or
    // showing one that is not hidden, changes nothing.
    void Hide(std::string_view module, std::string_view name, bool hidden) {
        std::lock_guard lock(m_mutex);
        Module& m = ModuleLocked(module);
        if (hidden)
            m.hidden.emplace(name);
        else if (auto it = m.hidden.find(name); it != m.hidden.end())
            m.hidden.erase(it);
    }

    HMODULE AddModule(std::string_view name) {
        std::lock_guard lock(m_mutex);
        return ModuleLocked(name).handle;
    }

    void SetLoaded(std::string_view name, bool loaded) {
        std::lock_guard lock(m_mutex);
        Module& m = ModuleLocked(name);
        // Overwrites the count, whatever earlier loads added: a module loaded three times is back
        // at 1 or 0 after this.
        m.references = loaded ? 1 : 0;
        // A module unloaded by the hook loads and unloads like any other from then on.
        if (loaded)
            m_permanent.insert(m.name);
        else
            m_permanent.erase(m.name);
    }

    // Takes no reference, unlike Load, so the caller has nothing to give back.
    HMODULE Loaded(std::string_view name) {
        std::lock_guard lock(m_mutex);
        Module* m = Find(NormalName(name));
        return m && m->references > 0 ? m->handle : 0;
    }

    // Finds modules already in the table and opens no file; an unknown name gives 0. Each success
    // needs its own Unload.
    HMODULE Load(std::string_view name) {
        std::lock_guard lock(m_mutex);
        Module* m = Find(NormalName(name));
        if (!m) return 0;
        ++m->references;
        return m->handle;
    }

    // A permanent module at count 3 drops to 2, then 1, and further calls succeed without changing
    // it. Other modules reach 0, after which this returns false.
    bool Unload(HMODULE handle) {
        std::lock_guard lock(m_mutex);
        Module* m = ByHandle(handle);
        if (!m || m->references == 0) return false;
        // The system's own modules keep their first reference: they are never unloaded.
        if (m->references > 1 || !m_permanent.count(m->name)) --m->references;
        return true;
    }

    ADDR32 Procedure(HMODULE handle, std::string_view name) {
        std::lock_guard lock(m_mutex);
        Module* m = ByHandle(handle);
        if (!m || m->references == 0 || m->hidden.count(name)) return 0;
        auto it = m->exports.find(name);
        return it == m->exports.end() ? 0 : it->second;
    }

  private:
    ADDR32 AddCodeLocked(std::string_view name, void* target) {
        // The first registration wins: the same pointer under another name or module keeps its
        // first address and first name.
        if (auto it = m_addresses.find(target); it != m_addresses.end()) return it->second;
        // Linear probing from the hashed slot. Without a collision the address follows from the
        // name alone; names that collide take the next free slots in order of registration. After
        // the last slot, 0xDFEFFF, the search goes on at slot 0, and it ends only because some
        // slot is free.
        uint32_t slot = NameHash(name) % kCodeSlots;
        while (m_code.count(kCodeBegin + slot * kCodeSlot)) slot = (slot + 1) % kCodeSlots;
        ADDR32 address = kCodeBegin + slot * kCodeSlot;
        m_code[address] = {std::string(name), target};
        m_addresses[target] = address;
        return address;
    }

    ADDR32 AddExportLocked(std::string_view module, std::string_view name, void* target) {
        Module& m = ModuleLocked(module);
        // Hashes the normal module name, as in "kernel32!Sleep", so the spelling "KERNEL32.DLL"
        // leads to the same address.
        ADDR32 address = AddCodeLocked(m.name + "!" + std::string(name), target);
        m.exports[std::string(name)] = address;
        return address;
    }

    // Expects a name that has been through NormalName; a raw one would miss its entry.
    Module* Find(const std::string& normal) {
        auto it = m_modules.find(normal);
        return it == m_modules.end() ? nullptr : &it->second;
    }

    Module* ByHandle(HMODULE handle) {
        for (auto& [name, m] : m_modules)
            if (m.handle == handle) return &m;
        return nullptr;
    }

    Module& ModuleLocked(std::string_view name) {
        std::string normal = NormalName(name);
        if (Module* m = Find(normal)) return *m;
        Module& m = m_modules[normal];
        m.name = normal;
        // The entry is already inserted and counted, so the first module gets 0x70010000 and none
        // gets kModuleBegin itself, which stands for the calling program. Handles stay unique
        // because entries are not erased.
        m.handle = kModuleBegin + static_cast<ADDR32>(m_modules.size()) * kModuleStride;
        m.references = 1;
        return m;
    }

    // Not recursive: a public method that called another would deadlock, hence the Locked
    // variants.
    std::mutex m_mutex;
    std::map<ADDR32, Code> m_code;
    std::map<void*, ADDR32> m_addresses;
    std::map<std::string, Module, std::less<>> m_modules;
    std::set<std::string, std::less<>> m_permanent;
};

template <class F>
void* CodeOf(F* function) {
    return reinterpret_cast<void*>(function);
}

// Needs no lock, because other threads wait until the local static in TheRegistry is initialised.
// It must use the private methods: going through TheRegistry from here would re-enter that
// initialisation.
Registry::Registry() {
    for (const char* name : {"kernel32", "user32", "gdi32", "comctl32", "uxtheme", "shell32",
                             "ole32", "oleaut32", "comdlg32"}) {
        ModuleLocked(name);
        m_permanent.emplace(name);
    }
    const std::pair<const char*, void*> kernelExports[] = {
        {"GetTickCount", CodeOf(&GetTickCount)},
        {"Sleep", CodeOf(&Sleep)},
        {"GlobalAlloc", CodeOf(&GlobalAlloc)},
        {"GlobalLock", CodeOf(&GlobalLock)},
        {"GlobalUnlock", CodeOf(&GlobalUnlock)},
        {"GlobalSize", CodeOf(&GlobalSize)},
        {"GlobalFree", CodeOf(&GlobalFree)},
        {"RtlMoveMemory", CodeOf(&RtlMoveMemory)},
        {"GetModuleHandleA", CodeOf(&GetModuleHandleA)},
        {"GetProcAddress", CodeOf(&GetProcAddress)},
        {"LoadLibraryA", CodeOf(&LoadLibraryA)},
        {"FreeLibrary", CodeOf(&FreeLibrary)},
        {"GetCurrentProcessId", CodeOf(&GetCurrentProcessId)},
        {"GetCurrentThreadId", CodeOf(&GetCurrentThreadId)},
        {"GetCurrentThread", CodeOf(&GetCurrentThread)},
        {"GetVersionExA", CodeOf(&GetVersionExA)},
        {"GetLastError", CodeOf(&GetLastError)},
        {"SetLastError", CodeOf(&SetLastError)},
        {"CreateThread", CodeOf(&CreateThread)},
        {"SuspendThread", CodeOf(&SuspendThread)},
        {"ResumeThread", CodeOf(&ResumeThread)},
        {"GetThreadPriority", CodeOf(&GetThreadPriority)},
        {"SetThreadPriority", CodeOf(&SetThreadPriority)},
        {"GetExitCodeThread", CodeOf(&GetExitCodeThread)},
        {"CloseHandle", CodeOf(&CloseHandle)},
        {"WaitForSingleObject", CodeOf(&WaitForSingleObject)},
    };
    for (const auto& [name, target] : kernelExports) AddExportLocked("kernel32", name, target);
}

// Built on first use and never destroyed, so that areas may register from their own start-up
// code in any order and worker threads may still look addresses up while the process ends.
Registry& TheRegistry() {
    static Registry* registry = new Registry();
    return *registry;
}

}  // namespace

ADDR32 RegisterCode(std::string_view name, void* target) {
    return TheRegistry().AddCode(name, target);
}
void* CodeTarget(ADDR32 address) {
    return TheRegistry().Target(address);
}
std::string CodeName(ADDR32 address) {
    return TheRegistry().Name(address);
}

ADDR32 RegisterExport(std::string_view module, std::string_view name, void* target) {
    return TheRegistry().AddExport(module, name, target);
}

void HideExport(std::string_view module, std::string_view name, bool hidden) {
    TheRegistry().Hide(module, name, hidden);
}

HMODULE RegisterModule(std::string_view name) {
    return TheRegistry().AddModule(name);
}
void SetModuleLoaded(std::string_view name, bool loaded) {
    TheRegistry().SetLoaded(name, loaded);
}

}  // namespace kernel

HMODULE GetModuleHandleA(const char* name) {
    kernel::threads::CheckSuspend();
    // The calling program itself.
    if (!name) return kernel::kModuleBegin;
    HMODULE module = kernel::TheRegistry().Loaded(name);
    if (!module) SetLastError(ERROR_MOD_NOT_FOUND);
    return module;
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
    kernel::threads::CheckSuspend();
    // Names only: a "name" below 0x10000 would be an ordinal, which no module here exports.
    if (!name || reinterpret_cast<uintptr_t>(name) < 0x10000) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return 0;
    }
    // An unknown handle, an unloaded module, a hidden export and a missing one all come back as 0
    // and share one error code.
    FARPROC procedure = kernel::TheRegistry().Procedure(module, name);
    if (!procedure) SetLastError(ERROR_PROC_NOT_FOUND);
    return procedure;
}

HMODULE LoadLibraryA(const char* name) {
    kernel::threads::CheckSuspend();
    HMODULE module = name ? kernel::TheRegistry().Load(name) : 0;
    if (!module) SetLastError(ERROR_MOD_NOT_FOUND);
    return module;
}

// The handle that GetModuleHandleA gives for a null name has no table entry, so freeing it fails
// with ERROR_INVALID_HANDLE.
BOOL FreeLibrary(HMODULE module) {
    kernel::threads::CheckSuspend();
    if (kernel::TheRegistry().Unload(module)) return TRUE;
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}
