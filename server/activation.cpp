#include "server/activation.h"

#include <dlfcn.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>

#include "host/platform/ole/registry.h"
#include "host/runtime/members.h"
#include "host/runtime/usercontrol.h"
#include "server/com_object.h"

namespace server {
namespace {

constexpr std::string_view kRoot = "HKEY_CLASSES_ROOT";
// The system's dispatch proxy, named for every interface of the library.
constexpr std::string_view kDispatchProxy = "{00020420-0000-0000-C000-000000000046}";

struct Counts {
    std::atomic<int> objects{0};
    std::atomic<int> locks{0};
};

// The first call for a project makes an entry with both counts at 0. A std::map never moves its
// elements, so factories and wrappers can keep the returned reference while other projects are
// added. The key is the descriptor's address: a copy of a descriptor would get its own counts.
Counts& CountsOf(const ProjectDescriptor& project) {
    static std::mutex mutex;
    static std::map<const ProjectDescriptor*, Counts> counts;
    std::lock_guard lock(mutex);
    return counts[&project];
}

// A library control the runtime can make: registered under its own name with a factory.
const runtime::ClassDesc* CreatableDesc(const ClassRecord& record) {
    if (record.instancing == kInstancingNotCreatable || !record.IsControl()) return nullptr;
    const runtime::ClassDesc* desc = runtime::FindClass(record.name);
    if (!desc || desc->name != record.name || !desc->create) return nullptr;
    return desc;
}

class RuntimeObject final : public ComObject<ole::IRuntimeObject> {
  public:
    RuntimeObject(base::ObjectRef object, const GUID& defaultIid, Counts& counts)
        : m_object(std::move(object)), m_defaultIid(defaultIid), m_counts(counts) {
        ++m_counts.objects;
    }

    base::ObjectRef Object() override { return m_object; }

  private:
    ~RuntimeObject() override {
        m_object.reset();
        --m_counts.objects;
    }
    bool Answers(REFIID iid) const override {
        return iid == IID_IRuntimeObject || iid == m_defaultIid;
    }

    base::ObjectRef m_object;
    GUID m_defaultIid;
    Counts& m_counts;
};

class ClassFactory final : public ComObject<IClassFactory> {
  public:
    ClassFactory(const ClassRecord& record, Counts& counts) : m_record(record), m_counts(counts) {}

    HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        // The runtime is asked at each creation, not when the factory is made. GetClassObject can
        // therefore succeed for a class that CreateInstance then reports as unavailable.
        const runtime::ClassDesc* desc = CreatableDesc(m_record);
        if (!desc) return CLASS_E_CLASSNOTAVAILABLE;
        base::ObjectRef control;
        try {
            control = desc->create();
        } catch (...) {
            return E_FAIL;
        }
        if (!control) return E_OUTOFMEMORY;
        auto* object = new RuntimeObject(std::move(control), m_record.defaultIid, m_counts);
        // The wrapper starts at 1 and a successful query raises it to 2; Release then leaves 1,
        // the caller's. With an unsupported iid the count goes from 1 to 0, and the wrapper is
        // destroyed and lets go of the control.
        HRESULT hr = object->QueryInterface(iid, out);
        object->Release();
        return hr;
    }

    HRESULT LockServer(BOOL lock) override {
        if (lock) {
            ++m_counts.locks;
            return S_OK;
        }
        // Unlocking stops at 0. If two threads unlock while one lock is held, one exchange turns 1
        // into 0; the other fails, reloads 0 into held and leaves the loop.
        int held = m_counts.locks.load();
        while (held > 0 && !m_counts.locks.compare_exchange_weak(held, held - 1)) {
        }
        return S_OK;
    }

  private:
    bool Answers(REFIID iid) const override { return iid == IID_IClassFactory; }

    const ClassRecord& m_record;
    Counts& m_counts;
};

const ClassRecord* FindByClsid(const ProjectDescriptor& project, const GUID& clsid) {
    for (const ClassRecord& record : project.classes)
        if (record.clsid == clsid) return &record;
    return nullptr;
}

std::string Key(std::initializer_list<std::string_view> parts) {
    std::string out(kRoot);
    for (std::string_view part : parts) {
        out += '\\';
        out += part;
    }
    return out;
}

std::string VersionText(const LibraryRecord& lib) {
    return std::to_string(lib.majorVersion) + "." + std::to_string(lib.minorVersion);
}

std::string ServerPath(const ProjectDescriptor& project, const DataCells& cells) {
    // The path recorded at attach comes first. Otherwise the descriptor's own address is used to
    // find the module that contains it; the result may be empty, which RegisterServer refuses.
    if (cells.module && !cells.module->path.empty()) return cells.module->path;
    return ModulePathOf(&project);
}

void RegisterInterface(ole::registry::Registry& reg, const LibraryRecord& lib, const GUID& iid,
                       const std::string& name) {
    std::string key = Key({"Interface", ole::FormatGuid(iid)});
    reg.SetString(key, "", name);
    reg.SetString(key + "\\ProxyStubClsid", "", std::string(kDispatchProxy));
    reg.SetString(key + "\\ProxyStubClsid32", "", std::string(kDispatchProxy));
    reg.SetString(key + "\\TypeLib", "", ole::FormatGuid(lib.libid));
    reg.SetString(key + "\\TypeLib", "Version", VersionText(lib));
}

void RegisterControl(ole::registry::Registry& reg, const ProjectDescriptor& project,
                     const ClassRecord& record, const std::string& path) {
    const LibraryRecord& lib = *project.library;
    std::string progId = record.ProgId();
    std::string clsid = ole::FormatGuid(record.clsid);
    reg.SetString(Key({progId}), "", std::string(record.name));
    reg.SetString(Key({progId, "CLSID"}), "", clsid);

    std::string key = Key({"CLSID", clsid});
    reg.SetString(key, "", progId);
    reg.SetString(key + "\\ProgID", "", progId);
    reg.SetString(key + "\\InprocServer32", "", path);
    reg.SetString(key + "\\InprocServer32", "ThreadingModel",
                  std::string(ThreadingModelName(project.threading)));
    reg.SetString(key + "\\TypeLib", "", ole::FormatGuid(lib.libid));
    reg.SetString(key + "\\Version", "", VersionText(lib));
    reg.SetString(key + "\\MiscStatus", "", std::to_string(record.miscStatus));
    reg.SetString(key + "\\MiscStatus\\1", "", std::to_string(record.miscStatus));
    reg.SetString(key + "\\ToolboxBitmap32", "",
                  path + ", " + std::to_string(record.toolboxBitmap));
    // The key has no value: its presence marks the class as a control.
    reg.CreateKey(key + "\\Control");
}

void RegisterTypeLibrary(ole::registry::Registry& reg, const ProjectDescriptor& project,
                         const std::string& path) {
    const LibraryRecord& lib = *project.library;
    std::string key = Key({"TypeLib", ole::FormatGuid(lib.libid), VersionText(lib)});
    reg.SetString(key, "", std::string(lib.description));
    reg.SetString(key + "\\" + std::to_string(lib.lcid) + "\\win32", "", path);
    reg.SetString(key + "\\FLAGS", "", "2");  // a control library
    reg.SetString(key + "\\HELPDIR", "", std::string(lib.helpDirectory));
    for (const ClassRecord& record : project.classes) {
        // Interface entries are written for each class, control or not. A class Foo gives _Foo for
        // its default interface and, if it has events, __Foo for those.
        RegisterInterface(reg, lib, record.defaultIid, "_" + std::string(record.name));
        if (record.hasEvents)
            RegisterInterface(reg, lib, record.eventIid, "__" + std::string(record.name));
    }
}

HRESULT LoadRegistry(ole::registry::Registry& reg) {
    std::string error;
    auto loaded = ole::registry::Load(ole::registry::DefaultPath(), &error);
    if (!loaded) return REGDB_E_READREGDB;  // a damaged file is left as it is
    reg = std::move(*loaded);
    return S_OK;
}

HRESULT SaveRegistry(const ole::registry::Registry& reg) {
    return ole::registry::Save(reg, ole::registry::DefaultPath(), nullptr) ? S_OK
                                                                           : REGDB_E_WRITEREGDB;
}

void RemoveEntries(ole::registry::Registry& reg, const ProjectDescriptor& project) {
    for (const std::string& key : RegistrationKeys(project)) reg.DeleteTree(key);
}

}  // namespace

const ProjectDescriptor& Project() {
    // A local static, so the address is the same at each call; CountsOf relies on that.
    static const ProjectDescriptor descriptor{
        .library = &Library(),
        .classes = ClassTable(),
        .objects = ProjectObjects(),
        .threading = kThreadingModel,
    };
    return descriptor;
}

std::string ModulePathOf(const void* address) {
    Dl_info info{};
    if (!::dladdr(address, &info) || !info.dli_fname || !*info.dli_fname) return "";
    // The registry must name the file whatever directory a host later starts in.
    std::error_code ec;
    std::filesystem::path path = std::filesystem::weakly_canonical(info.dli_fname, ec);
    return ec ? std::string(info.dli_fname) : path.string();
}

// The destructor looks classes up again, and statics are destroyed in reverse order of
// construction, so the runtime's registry has to exist before this constructor ends.
ModuleClasses::ModuleClasses(const void* moduleAddress) : m_moduleAddress(moduleAddress) {
    runtime::FindClass("");  // the registry now outlives this object
}

ModuleClasses::~ModuleClasses() {
    Dl_info self{};
    if (!::dladdr(m_moduleAddress, &self)) return;
    // Only constant data from here on: other statics of the module may already be gone.
    for (const ProjectObject& object : ProjectObjects()) {
        if (!object.isPublic) continue;
        std::string progId = std::string(Library().projectName) + "." + std::string(object.name);
        const runtime::ClassDesc* desc = runtime::FindClass(progId);
        Dl_info owner{};
        // Another module may have registered the same ProgID. The descriptor's address shows its
        // owner, and only an entry whose module has the same load base is removed.
        if (desc && ::dladdr(desc, &owner) && owner.dli_fbase == self.dli_fbase)
            runtime::UnregisterClass(progId);
    }
}

BOOL ModuleEntry(DataCells& cells, const void* moduleAddress, HINSTANCE instance, DWORD reason,
                 void* reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        if (!cells.module) cells.module = new ModuleData();
        cells.module->path = ModulePathOf(moduleAddress);
        cells.module->instance = instance;
        return TRUE;
    }
    if (reason == DLL_PROCESS_DETACH) {
        delete cells.module;
        // Cleared so that ServerPath falls back to the loader and a later attach makes a new
        // record.
        cells.module = nullptr;
    }
    return TRUE;
}

HRESULT GetClassObject(const ProjectDescriptor& project, DataCells& cells, REFCLSID clsid,
                       REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    const ClassRecord* record = FindByClsid(project, clsid);
    if (!record || record->instancing == kInstancingNotCreatable || !record->IsControl())
        return CLASS_E_CLASSNOTAVAILABLE;
    auto* factory = new ClassFactory(*record, CountsOf(project));
    HRESULT hr = factory->QueryInterface(iid, out);
    factory->Release();
    return hr;
}

// Both registration and removal delete by this list, so it has to cover each key that the Register
// functions write. DeleteTree takes the subkeys, so only the top ones are named.
std::vector<std::string> RegistrationKeys(const ProjectDescriptor& project) {
    std::vector<std::string> keys;
    for (const ClassRecord& record : project.classes) {
        if (record.IsControl()) {
            keys.push_back(Key({record.ProgId()}));
            keys.push_back(Key({"CLSID", ole::FormatGuid(record.clsid)}));
        }
        keys.push_back(Key({"Interface", ole::FormatGuid(record.defaultIid)}));
        if (record.hasEvents) keys.push_back(Key({"Interface", ole::FormatGuid(record.eventIid)}));
    }
    // The key has no version in it, so removal takes the entries of other versions of the library
    // as well.
    keys.push_back(Key({"TypeLib", ole::FormatGuid(project.library->libid)}));
    return keys;
}

HRESULT RegisterServer(const ProjectDescriptor& project, DataCells& cells) {
    ole::registry::Registry reg;
    if (HRESULT hr = LoadRegistry(reg); FAILED(hr)) return hr;
    std::string path = ServerPath(project, cells);
    if (path.empty()) return SELFREG_E_CLASS;
    // Old entries are removed first so that values the new registration doesn't write can't
    // linger.
    RemoveEntries(reg, project);
    for (const ClassRecord& record : project.classes)
        if (record.IsControl()) RegisterControl(reg, project, record, path);
    RegisterTypeLibrary(reg, project, path);
    return SaveRegistry(reg);
}

HRESULT UnregisterServer(const ProjectDescriptor& project, DataCells& cells) {
    ole::registry::Registry reg;
    if (HRESULT hr = LoadRegistry(reg); FAILED(hr)) return hr;
    RemoveEntries(reg, project);
    return SaveRegistry(reg);
}

HRESULT CanUnloadNow(const ProjectDescriptor& project) {
    Counts& counts = CountsOf(project);
    return counts.objects == 0 && counts.locks == 0 ? S_OK : S_FALSE;
}

// A reading of one moment: other threads may change the count at once. A project not seen before
// gives 0.
int LiveObjectCount(const ProjectDescriptor& project) {
    return CountsOf(project).objects;
}
int LockCount(const ProjectDescriptor& project) {
    return CountsOf(project).locks;
}

}  // namespace server
