/*
 * Finds the vellacord.ocx the host should run, gets it registered, and creates controls from it by
 * ProgID. UseServer has to succeed first: Activate and MiscStatusOf read whatever registry is in
 * force when they are called, and with $VELLACORD_OCX set UseServer points VELLACORD_REGISTRY at a
 * temporary copy. Without that variable, a registered server whose file exists wins over the one
 * beside the host. Failures come back as false, nullopt or 0, with a reason where the caller
 * passed a place for it.
 */
#include "apps/vellacord-host/server.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "host/platform/ole/guid.h"
#include "host/platform/ole/registry.h"

#ifndef VELLACORD_OCX_FROM_HOST
// Joined to the executable's directory, not the current one: from /b/apps/vellacord-host the
// default gives /b/server/vellacord.ocx. An absolute path defined here replaces the directory
// altogether.
#define VELLACORD_OCX_FROM_HOST "../../server/vellacord.ocx"
#endif

namespace host {

namespace fs = std::filesystem;

namespace {

// Any class of the library: the registration writes them all at once.
constexpr const char* kProbeProgId = "Vellacord.riDadude";

// The link /proc/self/exe names the running binary however it was started; if it cannot be read,
// the current directory stands in.
fs::path ExecutableDir() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : self.parent_path();
}

bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// The server of this build beside the executable, "" when there is none.
std::string ServerBesideHost() {
    // The file right beside the executable is tried before the build tree, so a copy placed there
    // takes precedence.
    fs::path dir = ExecutableDir();
    for (const fs::path& candidate : {dir / "vellacord.ocx", dir / VELLACORD_OCX_FROM_HOST}) {
        std::error_code ec;
        if (IsFile(candidate)) return fs::weakly_canonical(candidate, ec).string();
    }
    return "";
}

// Compares the files themselves, so two spellings or a symbolic link to one file count as the
// same. An error, such as a missing file, counts as different.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

// An empty path is the "none found" result of ServerBesideHost and gives the message without a
// location.
bool Register(const std::string& ocx, std::string* error) {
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

// The copy of the registry that a run with $VELLACORD_OCX reads; removed when the host exits.
class RunRegistry {
  public:
    ~RunRegistry() {
        std::error_code ec;
        if (!m_path.empty()) fs::remove(m_path, ec);
    }
    bool Open(std::string* error) {
        std::string reason;
        auto registry = ole::registry::Load(ole::registry::DefaultPath(), &reason);
        if (!registry) registry = ole::registry::Registry();  // damaged: the run starts empty
        std::string pattern = (fs::temp_directory_path() / "vellacord-run-XXXXXX.reg").string();
        // The 4 is the length of the suffix ".reg", which mkstemps leaves alone while it replaces
        // the six X in place. The file now exists under a unique name, and the descriptor is not
        // needed because Save writes by path.
        int fd = ::mkstemps(pattern.data(), 4);
        if (fd < 0) {
            if (error) *error = "cannot make a registry for this run in " + pattern;
            return false;
        }
        ::close(fd);
        // Set before Save, so the destructor also removes the file when writing it fails.
        m_path = pattern;
        if (!ole::registry::Save(*registry, m_path, &reason)) {
            if (error) *error = "cannot write " + m_path + ": " + reason;
            return false;
        }
        ::setenv("VELLACORD_REGISTRY", m_path.c_str(), 1);
        return true;
    }

  private:
    std::string m_path;
};

}  // namespace

// An absolute result matters to dlopen, which searches the library path for a name without a slash
// instead of looking in the current directory.
std::string ServerFile(const std::string& name) {
    std::error_code ec;
    fs::path absolute = fs::absolute(name, ec);
    if (ec) return name;
    fs::path normal = fs::weakly_canonical(absolute, ec);
    return (ec ? absolute : normal).string();
}

std::string DefaultServerPath() {
    if (const char* env = std::getenv("VELLACORD_OCX"); env && *env) return ServerFile(env);
    return ServerBesideHost();
}

bool UseServer(std::ostream& notes, std::string* error) {
    if (const char* env = std::getenv("VELLACORD_OCX"); env && *env) {
        std::string ocx = ServerFile(env);
        if (!IsFile(ocx)) {
            if (error)
                *error =
                    "the control server " + std::string(env) + " ($VELLACORD_OCX) was not found";
            return false;
        }
        // Static, so the temporary registry outlives this call and is removed only at process
        // exit. Open must run before Register, which would otherwise write to the user's own
        // registry.
        static RunRegistry runRegistry;
        return runRegistry.Open(error) && Register(ocx, error);
    }
    std::string beside = ServerBesideHost();
    CLSID clsid{};
    // One class answers for the whole library. An unknown ProgID, an empty server path or a
    // registered file that is gone all fall through to registering the server beside the host.
    if (SUCCEEDED(CLSIDFromProgID(kProbeProgId, &clsid))) {
        std::string registered = ole::InprocServerPath(clsid);
        if (!registered.empty() && IsFile(registered)) {
            // The difference is only reported; the registered server is still the one used.
            if (!beside.empty() && !SameFile(registered, beside)) {
                notes << "vellacord-host: using " << registered << " registered in "
                      << ole::registry::DefaultPath() << "; the server beside this host is "
                      << beside << ": run 'vellacord-host register' to use it\n";
            }
            return true;
        }
    }
    return Register(beside, error);
}

std::optional<std::string> TypeLibraryText(const std::string& ocx, std::string* error) {
    // RTLD_NOW makes an unresolved symbol fail here, with a reason from dlerror, rather than at a
    // later call.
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
    // "riDadude" becomes "Vellacord.riDadude", while "VB.Label" stays as it is.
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
    // The cast also yields null for an object of another kind, which then ends as "is not a
    // control" and is released on return.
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
    auto registry = ole::registry::Load(ole::registry::DefaultPath(), &error);
    if (!registry) return 0;
    auto text = registry->GetString(
        "HKEY_CLASSES_ROOT\\CLSID\\" + ole::FormatGuid(clsid) + "\\MiscStatus", "");
    if (!text) return 0;
    // The text is read as decimal: "1024" gives 0x400, the bit kInvisibleAtRunTime tests. Text
    // that does not start with a number gives 0.
    return static_cast<uint32_t>(std::strtoul(text->c_str(), nullptr, 10));
}

}  // namespace host
