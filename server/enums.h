// The 48 enumerations of the type library, in type-library order. A built control declares its
// enumerations' members in its class description, which the type library reads; the members
// written here stand only for controls that are not built yet (a built control's entry has
// none, and where a control declares one that still has them, its own declaration wins).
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
    std::string_view owner;               // the class whose members use it
    std::span<const EnumMember> members;  // empty: the owner's class description has them
    bool memberHelpIsName;                // each member's help string is its own name
};

std::span<const EnumRecord> Enumerations();
const EnumRecord* FindEnumeration(std::string_view name);

}  // namespace server
