// The 48 enumerations of the type library, in type-library order: the name, the class that
// declares it and the library's help rule. The members come from that class's description
// (ClassDesc::enums), the one place they are written.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace server {

struct EnumRecord {
    std::string_view name;
    std::string_view owner;  // the class that declares it
    bool memberHelpIsName;   // each member's help string is its own name
};

std::span<const EnumRecord> Enumerations();
const EnumRecord* FindEnumeration(std::string_view name);

}  // namespace server
