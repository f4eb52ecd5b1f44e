// The type library `Vellacord`: a model built from the class table and the controls' member
// tables, and a reader that lists it as IDL-like text.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/platform/ole/guid.h"

namespace runtime {
struct ClassDesc;
}

namespace server {

constexpr uint16_t TYPEFLAG_FAPPOBJECT = 0x1;
constexpr uint16_t TYPEFLAG_FCANCREATE = 0x2;
constexpr uint16_t TYPEFLAG_FHIDDEN = 0x10;
constexpr uint16_t TYPEFLAG_FCONTROL = 0x20;
constexpr uint16_t TYPEFLAG_FDUAL = 0x40;
constexpr uint16_t TYPEFLAG_FNONEXTENSIBLE = 0x80;
constexpr uint16_t TYPEFLAG_FOLEAUTOMATION = 0x100;
constexpr uint16_t TYPEFLAG_FDISPATCHABLE = 0x1000;

constexpr uint16_t kDefaultInterfaceFlags = TYPEFLAG_FHIDDEN | TYPEFLAG_FDUAL |
                                            TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FOLEAUTOMATION |
                                            TYPEFLAG_FDISPATCHABLE;
constexpr uint16_t kEventInterfaceFlags =
    TYPEFLAG_FHIDDEN | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FDISPATCHABLE;
constexpr uint16_t kControlCoclassFlags = TYPEFLAG_FCONTROL;
static_assert(kDefaultInterfaceFlags == 0x11D0 && kEventInterfaceFlags == 0x1090);

constexpr uint16_t LIBFLAG_FRESTRICTED = 0x1;
constexpr uint16_t LIBFLAG_FCONTROL = 0x2;
constexpr uint16_t LIBFLAG_FHIDDEN = 0x4;
constexpr int SYS_WIN32 = 1;

// Member flags as the type library carries them.
constexpr uint32_t FUNCFLAG_FRESTRICTED = 0x1;
constexpr uint32_t FUNCFLAG_FBINDABLE = 0x4;
constexpr uint32_t FUNCFLAG_FHIDDEN = 0x40;
constexpr uint32_t FUNCFLAG_FUIDEFAULT = 0x200;
constexpr uint32_t FUNCFLAG_FNONBROWSABLE = 0x400;

constexpr uint32_t IMPLTYPEFLAG_FDEFAULT = 0x1;
constexpr uint32_t IMPLTYPEFLAG_FSOURCE = 0x2;

// The dispatch-id ranges of the library's own members.
constexpr int32_t kPropertyIdBase = 0x68030000;
constexpr int32_t kMethodIdBase = 0x60030000;
constexpr int32_t kDataMemberIdBase = 0x40030000;

enum class TypeKind { Dispatch, CoClass, Enum };
enum class MemberKind { PropertyGet, PropertyPut, PropertyPutRef, Method, Event, DataMember };

struct TypeParam {
    std::string name;
    std::string type;
    bool byRef = false;
    bool optional = false;
    std::optional<std::string> defaultValue;  // as text
};

struct TypeMember {
    std::string name;
    int32_t dispid = 0;
    MemberKind kind = MemberKind::Method;
    std::vector<TypeParam> params;
    std::string resultType;  // "void" for none
    std::string help;
    uint32_t flags = 0;  // FUNCFLAG_*
};

struct ImplementedInterface {
    std::string name;
    uint32_t flags = 0;  // IMPLTYPEFLAG_*
};

struct EnumValue {
    std::string name;
    int32_t value = 0;
    std::string help;
};

struct TypeInfo {
    std::string name;
    TypeKind kind = TypeKind::Dispatch;
    GUID guid{};
    uint16_t flags = 0;
    std::string help;
    std::string baseInterface;                     // interfaces
    std::vector<TypeMember> members;               // interfaces
    std::vector<ImplementedInterface> interfaces;  // coclasses
    std::vector<EnumValue> values;                 // enumerations
};

struct TypeLib {
    std::string name;
    GUID libid{};
    uint16_t majorVersion = 0, minorVersion = 0;
    uint32_t lcid = 0;
    int sysKind = SYS_WIN32;
    uint16_t libFlags = 0;
    std::string helpString;
    std::string helpFile;
    uint32_t helpContext = 0;
    std::vector<TypeInfo> types;

    const TypeInfo* Find(std::string_view typeName) const;
    int IndexOf(std::string_view typeName) const;  // -1 when absent
};

// Finds a control's member table by class name; nullptr for a control not built yet.
using ClassLookup = std::function<const runtime::ClassDesc*(std::string_view className)>;

// The library from the runtime's registered classes.
TypeLib TypeLibrary();
TypeLib BuildTypeLibrary(const ClassLookup& lookup);

// The IDL-like listing: every type with its identifier and flags, every member with its dispid,
// kind, parameters, flags and help string, every enumeration with its values.
std::string ListTypeLibrary(const TypeLib& library);

}  // namespace server
