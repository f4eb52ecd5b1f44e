// The runtime side of the server's entry points: class factories, registration into the
// stand-in registry, unregistration and the unload answer. The exports of vellacord.ocx are
// stubs that hand the project descriptor and the module's two data cells to these functions.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/platform/ole/com.h"
#include "server/classes.h"

namespace runtime {
struct ClassDesc;
}

namespace server {

// What the exports hand over: the registration table and the project object table.
struct ProjectDescriptor {
    const LibraryRecord* library;
    std::span<const ClassRecord> classes;
    std::span<const ProjectObject> objects;
    ThreadingModel threading;
};
const ProjectDescriptor& Project();

// The module's two runtime data cells, filled by the entry point on attach.
struct ModuleData {
    std::string path;  // the server file, as the registry names it
    HINSTANCE instance = 0;
};
struct DataCells {
    ModuleData* module = nullptr;  // cell 1: the module
    void* reserved = nullptr;      // cell 2: kept for the runtime's per-thread state
};

// The runtime's class registry keeps pointers into the module whose controls registered there.
// A module holds one of these as a static: when the module is unloaded (or the process ends) it
// takes the module's own classes out of the registry again.
class ModuleClasses {
  public:
    explicit ModuleClasses(const void* moduleAddress);
    ~ModuleClasses();
    ModuleClasses(const ModuleClasses&) = delete;
    ModuleClasses& operator=(const ModuleClasses&) = delete;

  private:
    const void* m_moduleAddress;
};

// DLL entry point: attach fills the cells, detach empties them.
BOOL ModuleEntry(DataCells& cells, const void* moduleAddress, HINSTANCE instance, DWORD reason,
                 void* reserved);
HRESULT GetClassObject(const ProjectDescriptor& project, DataCells& cells, REFCLSID clsid,
                       REFIID iid, void** out);
HRESULT RegisterServer(const ProjectDescriptor& project, DataCells& cells);
HRESULT UnregisterServer(const ProjectDescriptor& project, DataCells& cells);
// S_OK when no instance created by a factory lives and no lock is held, else S_FALSE.
HRESULT CanUnloadNow(const ProjectDescriptor& project);

// Live instances and server locks, as the unload answer counts them.
int LiveObjectCount(const ProjectDescriptor& project);
int LockCount(const ProjectDescriptor& project);

// The registry keys that registration writes for the project (tests, diagnostics).
std::vector<std::string> RegistrationKeys(const ProjectDescriptor& project);

// The path of the shared object (or executable) that holds `address`.
std::string ModulePathOf(const void* address);

}  // namespace server
