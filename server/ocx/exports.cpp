// The exports of vellacord.ocx. Each is a stub that hands the project descriptor and the
// module's two data cells to the runtime, which does the work.
#include "server/activation.h"
#include "server/resources.h"
#include "server/typelib.h"

namespace {

server::DataCells g_cells;
server::ModuleClasses g_classes(&g_cells);

// Called directly by the loader hooks below, so no other module's DllMain can stand in for it.
BOOL Entry(HINSTANCE instance, DWORD reason, void* reserved) {
    return server::ModuleEntry(g_cells, reinterpret_cast<const void*>(&g_cells), instance, reason,
                               reserved);
}

}  // namespace

extern "C" {

BOOL DllMain(HINSTANCE instance, DWORD reason, void* reserved) {
    return Entry(instance, reason, reserved);
}

HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    return server::GetClassObject(server::Project(), g_cells, clsid, iid, out);
}

HRESULT DllCanUnloadNow() {
    return server::CanUnloadNow(server::Project());
}

HRESULT DllRegisterServer() {
    return server::RegisterServer(server::Project(), g_cells);
}

HRESULT DllUnregisterServer() {
    return server::UnregisterServer(server::Project(), g_cells);
}

// For hosts and tools: the embedded resources and the type library's listing.
BOOL VellacordFindResource(const char* type, const char* name, const uint8_t** data,
                           uint32_t* size) {
    if (!type || !name || !data || !size) return FALSE;
    const server::Resource* resource = server::FindResource(type, name);
    if (!resource) return FALSE;
    *data = resource->data.data();
    *size = static_cast<uint32_t>(resource->data.size());
    return TRUE;
}

const char* VellacordTypeLibraryText() {
    static const std::string listing = server::ListTypeLibrary(server::TypeLibrary());
    return listing.c_str();
}
}

// The loader runs the entry point when the object is mapped and unmapped.
__attribute__((constructor)) static void AttachModule() {
    Entry(0, DLL_PROCESS_ATTACH, nullptr);
}
__attribute__((destructor)) static void DetachModule() {
    Entry(0, DLL_PROCESS_DETACH, nullptr);
}
