// The 48 enumerations of the type library, in type-library order, with every member and value.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace server {

struct EnumMember {
    std::string_view name;
    int32_t value;
};

struct EnumRecord {
    std::string_view name;
    std::string_view owner;  // the class whose members use it
    std::span<const EnumMember> members;
    bool memberHelpIsName;  // each member's help string is its own name
};

std::span<const EnumRecord> Enumerations();
const EnumRecord* FindEnumeration(std::string_view name);

}  // namespace server
