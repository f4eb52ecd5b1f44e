#include "apps/vellacord-host/server.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "host/platform/ole/guid.h"
#include "host/platform/ole/registry.h"

#ifndef VELLACORD_OCX_FROM_HOST
#define VELLACORD_OCX_FROM_HOST "../../server/vellacord.ocx"
#endif

namespace host {

namespace fs = std::filesystem;

namespace {

// Any class of the library: the registration writes them all at once.
constexpr const char* kProbeProgId = "Vellacord.riDadude";

fs::path ExecutableDir() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : self.parent_path();
}

bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

std::string DefaultServerPath() {
    if (const char* env = std::getenv("VELLACORD_OCX"); env && *env) return env;
    fs::path dir = ExecutableDir();
    for (const fs::path& candidate : {dir / "vellacord.ocx", dir / VELLACORD_OCX_FROM_HOST}) {
        std::error_code ec;
        if (IsFile(candidate)) return fs::weakly_canonical(candidate, ec).string();
    }
    return "";
}

bool EnsureRegistered(const std::string& ocx, std::string* error) {
    CLSID clsid{};
    if (SUCCEEDED(CLSIDFromProgID(kProbeProgId, &clsid))) {
        std::string registered = ole::InprocServerPath(clsid);
        if (!registered.empty() && IsFile(registered)) return true;
    }
    if (ocx.empty() || !IsFile(ocx)) {
        if (error)
            *error = "the control server vellacord.ocx was not found" +
                     (ocx.empty() ? std::string() : " at " + ocx);
        return false;
    }
    std::string reason;
    HRESULT hr = ole::RegisterServerFile(ocx, &reason);
    if (FAILED(hr)) {
        if (error) *error = "could not register " + ocx + (reason.empty() ? "" : ": " + reason);
        return false;
    }
    return true;
}

std::optional<std::string> TypeLibraryText(const std::string& ocx, std::string* error) {
    void* module = ::dlopen(ocx.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        if (error) *error = ::dlerror();
        return std::nullopt;
    }
    using ListingFn = const char* (*)();
    auto listing = reinterpret_cast<ListingFn>(::dlsym(module, "VellacordTypeLibraryText"));
    std::optional<std::string> text;
    if (listing) {
        text = listing();
    } else if (error) {
        *error = ocx + " carries no type library listing";
    }
    // The module stays loaded: the runtime's class registry may hold its classes until exit.
    return text;
}

std::string LibraryProgId(const std::string& name) {
    if (name.find('.') != std::string::npos) return name;
    return "Vellacord." + name;
}

std::optional<Activated> Activate(const std::string& progId, std::string* error) {
    HRESULT hr = S_OK;
    std::string reason;
    ole::ComPtr<ole::IRuntimeObject> object = ole::CreateInstanceByProgID(progId, &hr, &reason);
    if (!object) {
        if (error) *error = reason.empty() ? "cannot create " + progId : reason;
        return std::nullopt;
    }
    auto control = std::dynamic_pointer_cast<runtime::UserControl>(object->Object());
    if (!control) {
        if (error) *error = progId + " is not a control";
        return std::nullopt;
    }
    return Activated{std::move(control), std::move(object)};
}

uint32_t MiscStatusOf(const std::string& progId) {
    CLSID clsid{};
    if (FAILED(CLSIDFromProgID(progId.c_str(), &clsid))) return 0;
    std::string error;
    auto registry = ole::registry::Current(ole::registry::DefaultPath(), &error);
    if (!registry) return 0;
    auto text = registry->GetString(
        "HKEY_CLASSES_ROOT\\CLSID\\" + ole::FormatGuid(clsid) + "\\MiscStatus", "");
    if (!text) return 0;
    return static_cast<uint32_t>(std::strtoul(text->c_str(), nullptr, 10));
}

}  // namespace host
