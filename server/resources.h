// The server's resources: the interface-identifier blobs, the toolbox bitmaps, the version
// block and the type library.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

// Resource types as the server files them.
constexpr std::string_view kCustomResource = "CUSTOM";
constexpr std::string_view kBitmapResource = "BITMAP";
constexpr std::string_view kVersionResource = "VERSION";
constexpr std::string_view kTypeLibResource = "TYPELIB";

struct Resource {
    std::string type;
    std::string name;  // a numeric id is written "#30003"
    std::vector<uint8_t> data;
};

std::span<const Resource> Resources();
const Resource* FindResource(std::string_view type, std::string_view name);
const Resource* FindResource(std::string_view type, int id);

// The version block's entries, in order; "OLESelfRegister" marks a self-registering server.
std::span<const std::pair<std::string_view, std::string_view>> VersionEntries();

}  // namespace server
