// Activation as a host does it: ProgID -> CLSID (registry) -> server path -> dlopen ->
// DllGetClassObject -> class factory -> instance. Loaded servers stay loaded until
// CoFreeUnusedLibraries finds that their DllCanUnloadNow allows unloading.
#pragma once

#include <string>
#include <string_view>

#include "host/platform/ole/com.h"

HRESULT CLSIDFromString(const char* text, CLSID* out);
HRESULT CLSIDFromProgID(const char* progId, CLSID* out);
HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* reserved, REFIID iid, void** out);
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** out);
void CoFreeUnusedLibraries();

namespace ole {

// The server file registered for a class, or "" when the registry does not know it.
std::string InprocServerPath(REFCLSID clsid);

// ProgID ("Vellacord.riDadude") to a new instance; on failure an empty pointer, with the
// result code and a readable reason where asked for.
ComPtr<IRuntimeObject> CreateInstanceByProgID(std::string_view progId, HRESULT* result = nullptr,
                                              std::string* error = nullptr);

// Loads the server registered for a ProgID without creating anything, so that the classes it
// carries become known to the runtime it links (a class resolver for names the runtime lacks).
HRESULT LoadServerForProgID(std::string_view progId, std::string* error = nullptr);

// Loads a server file and runs its DllRegisterServer / DllUnregisterServer.
HRESULT RegisterServerFile(const std::string& path, std::string* error = nullptr);
HRESULT UnregisterServerFile(const std::string& path, std::string* error = nullptr);

// Servers currently held loaded by activation.
size_t LoadedServerCount();

}  // namespace ole
