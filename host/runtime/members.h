// The member table. Every class that a host can reach late-bound (each control, the runtime's
// own objects such as Font, Picture, PropertyBag, the host form) declares its members once, in
// one ClassDesc. Dispatch by name and by id, the host's scripting and the type library are all
// built from that table, so a dispatch id can never disagree between them.
//
// A control registers its table and its factory with VC_REGISTER_CLASS (or RegisterClass) and
// builds its members with the helpers of host/runtime/bind.h:
//
//     const runtime::ClassDesc& riDadude::Class() {
//         static const runtime::ClassDesc desc = [] {
//             runtime::ClassDesc d{.name = "riDadude", .progId = "Vellacord.riDadude"};
//             d.members = {runtime::Method("zSubclass_Proc", 0x60030017, &riDadude::...), ...};
//             d.create = [] { return std::make_shared<riDadude>(); };
//             return d;
//         }();
//         return desc;
//     }
//     VC_REGISTER_CLASS(riDadude::Class());
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/base/variant.h"

namespace runtime {

class Dispatchable;
class UserControl;

enum class MemberKind : uint8_t {
    PropertyGet,
    PropertyPut,     // by value ("Let")
    PropertyPutRef,  // by reference ("Set"), objects
    Method,
    Event,
    DataMember,  // a public variable: readable and writable through one id
};

// How a member is invoked: the caller's intent, matched against the table's kinds.
enum class InvokeKind : uint8_t { Get, Put, PutRef, Method };

// Member flags, as the type library carries them.
enum MemberFlag : uint32_t {
    kFlagNone = 0,
    kFlagHidden = 1u << 0,
    kFlagNonBrowsable = 1u << 1,
    kFlagDefault = 1u << 2,  // the default member (dispid 0 by convention)
    kFlagBindable = 1u << 3,
    kFlagRestricted = 1u << 4,
    kFlagUserInterface = 1u << 5,  // the standard user-interface default
};

// The type of a parameter or a result: the variant type plus, where the type library names a
// more specific type, its name ("OLE_COLOR", "IFontDisp", "IPictureDisp", "isbStyle",
// "Object", "Variant"). VarType::Empty with no name means no value (a Sub).
struct TypeDesc {
    base::VarType type = base::VarType::Empty;
    std::string name;        // "" = the plain variant type's own name
    bool isVariant = false;  // a Variant parameter: any value, no conversion

    static TypeDesc Void() { return {}; }
    static TypeDesc Of(base::VarType t, std::string n = "") { return {t, std::move(n), false}; }
    static TypeDesc Variant() { return {base::VarType::Empty, "Variant", true}; }
    bool IsVoid() const { return type == base::VarType::Empty && !isVariant; }
};

struct ParamDesc {
    std::string name;
    TypeDesc type;
    bool byRef = false;
    bool optional = false;
    std::optional<base::Variant> defaultValue;  // for an optional parameter with a default
};

// The arguments of one call, in declaration order (not reversed). Each may be a reference
// (base::Variant::ByRef); writing through Deref() changes the caller's variable.
using CallArgs = std::span<base::Variant>;

// Performs one accessor or method on `self`. Events and type-only entries have none.
using Invoker = std::function<base::Variant(Dispatchable& self, CallArgs args)>;

struct MemberDesc {
    std::string name;
    int32_t dispid = 0;
    MemberKind kind = MemberKind::Method;
    std::vector<ParamDesc> params;  // for a put, the last one is the value put
    TypeDesc result;                // for a get: the property's type
    std::string help;               // the one-line help string
    uint32_t flags = kFlagNone;
    Invoker invoke;
};

struct EnumDesc {
    std::string name;
    std::vector<std::pair<std::string, int32_t>> members;  // in declaration order
    std::string help;
    bool hidden = false;
};

// A class that the runtime can create, dispatch to and describe.
struct ClassDesc {
    std::string name;    // the class name, also TypeName of an instance ("riDadude", "Font")
    std::string progId;  // "Vellacord.riDadude"; "" for classes a host cannot create by name
    std::string help;
    std::vector<MemberDesc> members;  // the default interface, in slot order
    std::vector<MemberDesc> events;   // the event interface, in declaration order
    std::vector<EnumDesc> enums;      // enumerations declared with the class
    // A control's factory; empty for objects the runtime makes itself.
    std::function<std::shared_ptr<UserControl>()> create;
    // A class that extends another's member list (a form's members after its surface's).
    const ClassDesc* base = nullptr;

    // Lookup helpers (names compare case-insensitively).
    const MemberDesc* FindMember(std::string_view memberName) const;
    const MemberDesc* FindMember(int32_t dispid, InvokeKind kind) const;
    const MemberDesc* FindEvent(int32_t dispid) const;
    const MemberDesc* FindEvent(std::string_view eventName) const;
    std::optional<int32_t> FindDispid(std::string_view memberName) const;
};

// Standard dispatch ids the runtime knows by name.
constexpr int32_t kDispidValue = 0;
constexpr int32_t kDispidUnknown = -1;
constexpr int32_t kDispidAboutBox = -552;
constexpr int32_t kDispidBackColor = -501;
constexpr int32_t kDispidBorderStyle = -504;
constexpr int32_t kDispidFont = -512;
constexpr int32_t kDispidForeColor = -513;
constexpr int32_t kDispidEnabled = -514;
constexpr int32_t kDispidCaption = -518;
constexpr int32_t kDispidAppearance = -520;
constexpr int32_t kDispidRightToLeft = -611;
constexpr int32_t kDispidClick = -600;
constexpr int32_t kDispidDblClick = -601;
constexpr int32_t kDispidKeyDown = -602;
constexpr int32_t kDispidKeyPress = -603;
constexpr int32_t kDispidKeyUp = -604;
constexpr int32_t kDispidMouseDown = -605;
constexpr int32_t kDispidMouseMove = -606;
constexpr int32_t kDispidMouseUp = -607;

// The runtime's class registry, keyed by ProgID and by class name (both case-insensitive).
// Registration keeps a pointer: the ClassDesc must outlive the process (a function-local
// static). Registering a ProgID again replaces the earlier entry.
void RegisterClass(const ClassDesc& desc);
void UnregisterClass(std::string_view progIdOrName);
// By ProgID ("Vellacord.riDadude") or class name ("riDadude"); nullptr if unknown.
const ClassDesc* FindClass(std::string_view progIdOrName);
std::vector<const ClassDesc*> RegisteredClasses();
// Lets the server resolve names the static registry does not know (activation through the
// stand-in registry: ProgID -> CLSID -> server -> factory). Tried after the static registry.
using ClassResolver = std::function<const ClassDesc*(std::string_view progIdOrName)>;
void SetClassResolver(ClassResolver resolver);

struct ClassRegistration {
    explicit ClassRegistration(const ClassDesc& desc) { RegisterClass(desc); }
};

}  // namespace runtime

#define VC_REGISTER_CLASS_CAT2(a, b) a##b
#define VC_REGISTER_CLASS_CAT(a, b) VC_REGISTER_CLASS_CAT2(a, b)
// Registers a ClassDesc at load time: VC_REGISTER_CLASS(riDadude::Class());
#define VC_REGISTER_CLASS(descExpr)                                                         \
    static const ::runtime::ClassRegistration VC_REGISTER_CLASS_CAT(vc_class_registration_, \
                                                                    __LINE__) {             \
        descExpr                                                                            \
    }
