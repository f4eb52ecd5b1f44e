// The control server as the host finds and uses it: the vellacord.ocx built beside the
// executable, its registration in the stand-in registry, and activation by ProgID through the
// registry (ProgID -> CLSID -> server file -> DllGetClassObject -> factory -> instance).
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "host/platform/ole/activation.h"
#include "host/runtime/usercontrol.h"

namespace host {

// $VELLACORD_OCX when set (resolved as ServerFile does), else the server of this build: beside
// the executable or at its place in the build tree. "" when none exists.
std::string DefaultServerPath();

// A server file named on the command line or in $VELLACORD_OCX: a relative name is taken from
// the current directory, and the result is absolute.
std::string ServerFile(const std::string& name);

// Makes the library's classes activatable for this run. $VELLACORD_OCX, when set, is the server
// used, whatever the registry names: it is registered in a copy of the registry that only this
// process reads (removed at exit), so the registry file stays as it is. Otherwise the registered
// server is used, and the one beside the host is registered when none is; when the registry
// names another server than the one beside the host, `notes` hears it once. False (with a
// reason naming the file) when the server cannot be found or registered.
bool UseServer(std::ostream& notes, std::string* error);

// The type library listing of a server file, or nullopt with a reason.
std::optional<std::string> TypeLibraryText(const std::string& ocx, std::string* error);

// The ProgID a form file or script name stands for: a name with a dot is a ProgID already;
// a plain class name of the library becomes "Vellacord.<name>".
std::string LibraryProgId(const std::string& name);

// A new, unsited instance from the registered server, and the reference that keeps the server
// loaded while the instance lives.
struct Activated {
    std::shared_ptr<runtime::UserControl> control;
    ole::ComPtr<ole::IRuntimeObject> reference;
};
std::optional<Activated> Activate(const std::string& progId, std::string* error);

// The class's MiscStatus bits from the registry (0 when unknown).
uint32_t MiscStatusOf(const std::string& progId);
constexpr uint32_t kInvisibleAtRunTime = 0x400;

}  // namespace host
