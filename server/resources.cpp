/*
 * Builds the server's resource list on first use and serves lookups in it. BuildResources turns
 * each class record into identifier blobs, then adds the toolbox bitmaps, the version text and the
 * type library listing. Resources keeps that vector in a static that is not changed afterwards, so
 * the pointers FindResource gives out stay valid until the module's statics are destroyed.
 */
#include "server/resources.h"

#include <iterator>

#include "host/platform/ole/guid.h"
#include "server/classes.h"
#include "server/toolbox.h"
#include "server/typelib.h"

namespace server {
namespace {

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// A 32-bit length (always 16) followed by the identifier's bytes.
std::vector<uint8_t> IdentifierBlob(const GUID& id) {
    // The length is stored low byte first, so a blob is 4 + 16 = 20 bytes.
    std::vector<uint8_t> out = {16, 0, 0, 0};
    auto bytes = ole::GuidBytes(id);
    out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
}

constexpr std::pair<std::string_view, std::string_view> kVersion[] = {
    {"FileVersion", "1.1.0.0"},    {"ProductVersion", "1.1.0.0"},
    {"CompanyName", "Vellacord"},  {"FileDescription", "Vellacord controls"},
    {"InternalName", "Vellacord"}, {"OriginalFilename", "vellacord.ocx"},
    {"ProductName", "Vellacord"},  {"OLESelfRegister", ""},
};

// The block as "name=value" lines under a title line.
std::vector<uint8_t> VersionBlock() {
    std::string text = "VS_VERSION_INFO\n";
    for (const auto& [name, value] : kVersion)
        text += std::string(name) + "=" + std::string(value) + "\n";
    // The bytes end at the last newline; no terminating zero is stored.
    return {text.begin(), text.end()};
}

std::vector<Resource> BuildResources() {
    std::vector<Resource> out;
    for (const ClassRecord& record : ClassTable()) {
        // Lookups compare case exactly, so a class named QzMover is found as "_IID_QZMOVER" and
        // not under its own spelling.
        out.push_back({std::string(kCustomResource), "_IID_" + Upper(record.name),
                       IdentifierBlob(record.defaultIid)});
        if (record.IsControl())
            out.push_back({std::string(kCustomResource), "_SRCIID_" + Upper(record.name),
                           IdentifierBlob(record.eventIid)});
    }
    // The result is dereferenced unchecked, so each id from 30000 to 30020 needs a glyph.
    for (int id = kFirstToolboxBitmap; id <= kLastToolboxBitmap; ++id)
        out.push_back({std::string(kBitmapResource), "#" + std::to_string(id),
                       ToolboxBitmapResource(*ToolboxPixels(id))});
    out.push_back({std::string(kVersionResource), "#1", VersionBlock()});
    std::string listing = ListTypeLibrary(TypeLibrary());
    out.push_back({std::string(kTypeLibResource), "#1", {listing.begin(), listing.end()}});
    return out;
}

}  // namespace

std::span<const Resource> Resources() {
    static const std::vector<Resource> resources = BuildResources();
    return resources;
}

const Resource* FindResource(std::string_view type, std::string_view name) {
    for (const Resource& r : Resources())
        if (r.type == type && r.name == name) return &r;
    return nullptr;
}

const Resource* FindResource(std::string_view type, int id) {
    // Id 30003 is looked up as "#30003", the form BuildResources files.
    return FindResource(type, "#" + std::to_string(id));
}

std::span<const std::pair<std::string_view, std::string_view>> VersionEntries() {
    return kVersion;
}

}  // namespace server
