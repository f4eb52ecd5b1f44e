#include "host/platform/ole/activation.h"

#include <dlfcn.h>

#include <filesystem>
#include <map>
#include <mutex>

#include "host/platform/ole/registry.h"

namespace ole {
namespace {

using GetClassObjectFn = HRESULT (*)(REFCLSID, REFIID, void**);
using CanUnloadNowFn = HRESULT (*)();
using RegisterFn = HRESULT (*)();

// In the map getClassObject is always set, since LoadServer refuses a library without it.
// canUnloadNow may be null.
struct LoadedServer {
    void* handle = nullptr;
    GetClassObjectFn getClassObject = nullptr;
    CanUnloadNowFn canUnloadNow = nullptr;
};

std::mutex& ServersMutex() {
    static std::mutex mutex;
    return mutex;
}

// Callers hold ServersMutex while they use the map.
std::map<std::string, LoadedServer>& Servers() {
    static std::map<std::string, LoadedServer> servers;
    return servers;
}

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Loads (or finds) a server by path; nullptr with a reason on failure.
const LoadedServer* LoadServer(const std::string& path, std::string* error) {
    // Held through dlopen and the insertion, so two threads asking for the same path cannot both
    // add it.
    std::lock_guard lock(ServersMutex());
    std::error_code ec;
    // Different spellings share one entry: "/opt/a/../b/s.so" and "/opt/b/s.so" give the same key.
    // If the path cannot be resolved, it is used as given.
    std::string key = std::filesystem::weakly_canonical(path, ec).string();
    if (ec || key.empty()) key = path;
    if (auto it = Servers().find(key); it != Servers().end()) return &it->second;
    // RTLD_NOW makes an unresolved symbol fail here and not in the middle of a later call.
    // RTLD_LOCAL keeps the exports of one server, which share their names with those of the next,
    // out of the others' symbol lookup.
    void* handle = ::dlopen(key.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = ::dlerror();
        SetError(error, "cannot load " + key + ": " + (reason ? reason : "unknown error"));
        return nullptr;
    }
    LoadedServer server;
    server.handle = handle;
    server.getClassObject =
        reinterpret_cast<GetClassObjectFn>(::dlsym(handle, "DllGetClassObject"));
    server.canUnloadNow = reinterpret_cast<CanUnloadNowFn>(::dlsym(handle, "DllCanUnloadNow"));
    // The library is closed and not recorded, so a later call tries it afresh.
    if (!server.getClassObject) {
        ::dlclose(handle);
        SetError(error, key + " exports no DllGetClassObject");
        return nullptr;
    }
    // Map nodes do not move, so this pointer survives later insertions; it ends when
    // CoFreeUnusedLibraries erases the entry.
    return &Servers().emplace(key, server).first->second;
}

HRESULT RunRegistrationExport(const std::string& path, const char* name, std::string* error) {
    const LoadedServer* server = LoadServer(path, error);
    if (!server) return CO_E_DLLNOTFOUND;
    auto entry = reinterpret_cast<RegisterFn>(::dlsym(server->handle, name));
    if (!entry) {
        SetError(error, path + " exports no " + name);
        return CO_E_ERRORINDLL;
    }
    HRESULT hr = entry();
    // The server only returns a code; the registry file it failed on says why.
    std::string reason = FAILED(hr) ? registry::LastError() : "";
    if (FAILED(hr))
        SetError(error, std::string(name) + " failed" + (reason.empty() ? "" : ": " + reason));
    return hr;
}

std::shared_ptr<const registry::Registry> ReadRegistry(std::string* error) {
    return registry::Current(registry::DefaultPath(), error);
}

std::string ServerKey(REFCLSID clsid) {
    return "HKEY_CLASSES_ROOT\\CLSID\\" + FormatGuid(clsid) + "\\InprocServer32";
}

// The server the registry names for a class. Only an absolute path is loaded: a relative one
// would load whatever the working directory holds under that name.
const LoadedServer* LoadRegisteredServer(REFCLSID clsid, const std::string& name, HRESULT& hr,
                                         std::string* error) {
    std::string path = InprocServerPath(clsid);
    if (path.empty()) {
        hr = REGDB_E_CLASSNOTREG;
        SetError(error, "no server is registered for " + name);
        return nullptr;
    }
    if (!std::filesystem::path(path).is_absolute()) {
        hr = CO_E_DLLNOTFOUND;
        SetError(error, ServerKey(clsid) + " names the server \"" + path +
                            "\", which is not an absolute path; it is not loaded");
        return nullptr;
    }
    const LoadedServer* server = LoadServer(path, error);
    hr = server ? S_OK : CO_E_DLLNOTFOUND;
    return server;
}

// CLSIDFromProgID hands back a code without text, so the registry is read a second time to get the
// reason.
std::string ProgIdError(const std::string& progId, HRESULT hr) {
    if (hr != REGDB_E_READREGDB) return "the ProgID " + progId + " is not registered";
    std::string reason;
    ReadRegistry(&reason);
    return "the registry cannot be read: " + reason;
}

}  // namespace

std::string InprocServerPath(REFCLSID clsid) {
    auto reg = ReadRegistry(nullptr);
    if (!reg) return "";
    return reg->GetString(ServerKey(clsid), "").value_or("");
}

ComPtr<IRuntimeObject> CreateInstanceByProgID(std::string_view progId, HRESULT* result,
                                              std::string* error) {
    HRESULT ignored;
    HRESULT& hr = result ? *result : ignored;
    std::string name(progId);
    CLSID clsid;
    hr = CLSIDFromProgID(name.c_str(), &clsid);
    if (FAILED(hr)) {
        SetError(error, ProgIdError(name, hr));
        return nullptr;
    }
    const LoadedServer* server = LoadRegisteredServer(clsid, name, hr, error);
    if (!server) return nullptr;
    ComPtr<IClassFactory> factory;
    hr = server->getClassObject(clsid, IID_IClassFactory, factory.Out());
    if (FAILED(hr)) {
        SetError(error, "the server has no class factory for " + name);
        return nullptr;
    }
    ComPtr<IRuntimeObject> object;
    hr = factory->CreateInstance(nullptr, IID_IRuntimeObject, object.Out());
    if (FAILED(hr)) SetError(error, "the class factory could not create " + name);
    return object;
}

HRESULT LoadServerForProgID(std::string_view progId, std::string* error) {
    std::string name(progId);
    CLSID clsid;
    if (HRESULT hr = CLSIDFromProgID(name.c_str(), &clsid); FAILED(hr)) {
        SetError(error, ProgIdError(name, hr));
        return hr;
    }
    HRESULT hr = S_OK;
    LoadRegisteredServer(clsid, name, hr, error);
    return hr;
}

HRESULT RegisterServerFile(const std::string& path, std::string* error) {
    return RunRegistrationExport(path, "DllRegisterServer", error);
}

HRESULT UnregisterServerFile(const std::string& path, std::string* error) {
    return RunRegistrationExport(path, "DllUnregisterServer", error);
}

// Counts distinct resolved paths, not objects or activations.
size_t LoadedServerCount() {
    std::lock_guard lock(ServersMutex());
    return Servers().size();
}

}  // namespace ole

HRESULT CLSIDFromString(const char* text, CLSID* out) {
    if (!text || !out) return E_POINTER;
    auto guid = ole::ParseGuid(text);
    // Malformed text leaves the caller's CLSID unchanged.
    if (!guid) return CO_E_CLASSSTRING;
    *out = *guid;
    return S_OK;
}

HRESULT CLSIDFromProgID(const char* progId, CLSID* out) {
    if (!progId || !out) return E_POINTER;
    // A ProgID names one key directly under the root; a path must not reach any other key.
    std::string_view name(progId);
    if (name.empty() || name.find('\\') != std::string_view::npos) return CO_E_CLASSSTRING;
    auto reg = ole::ReadRegistry(nullptr);
    // Kept distinct from the code for a missing key, because ProgIdError picks its message by it.
    if (!reg) return REGDB_E_READREGDB;
    // "Demo.Object" leads to HKEY_CLASSES_ROOT\Demo.Object\CLSID, whose value is the class id as
    // text.
    std::string key = std::string("HKEY_CLASSES_ROOT\\") + progId + "\\CLSID";
    auto text = reg->GetString(key, "");
    if (!text) return CO_E_CLASSSTRING;
    return CLSIDFromString(text->c_str(), out);
}

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* reserved, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!(context & CLSCTX_INPROC_SERVER)) return REGDB_E_CLASSNOTREG;
    HRESULT hr = S_OK;
    const ole::LoadedServer* server = ole::LoadRegisteredServer(clsid, "", hr, nullptr);
    if (!server) return hr;
    return server->getClassObject(clsid, iid, out);
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    ole::ComPtr<IClassFactory> factory;
    // The context is checked in there. The factory is released when this function returns, and the
    // new object is the caller's to release.
    HRESULT hr = CoGetClassObject(clsid, context, nullptr, IID_IClassFactory, factory.Out());
    if (FAILED(hr)) return hr;
    return factory->CreateInstance(outer, iid, out);
}

void CoFreeUnusedLibraries() {
    std::lock_guard lock(ole::ServersMutex());
    auto& servers = ole::Servers();
    for (auto it = servers.begin(); it != servers.end();) {
        const auto& server = it->second;
        // S_OK means the server has nothing in use. One that answers otherwise, or lacks the
        // export, stays loaded.
        if (server.canUnloadNow && server.canUnloadNow() == S_OK) {
            ::dlclose(server.handle);
            // The handle is closed first because erasing destroys the entry that `server` refers
            // to; erase also gives the next position, so the loop does not advance by itself.
            it = servers.erase(it);
        } else {
            ++it;
        }
    }
}
