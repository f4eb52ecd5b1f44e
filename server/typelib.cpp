#include "server/typelib.h"

#include <cstdio>

#include "host/runtime/members.h"
#include "server/classes.h"
#include "server/enums.h"

namespace server {
namespace {

// The classes in type-library order (the public objects in project order).
constexpr std::string_view kLibraryOrder[] = {
    "tzColorPicker",  "tzDDCalculator", "czDDCalcISubclass",  "tzDualList", "tzHyperlinkLabel",
    "tzDateNTime",    "tzSmartButton",  "tySmartButton",      "tzThread",   "tyHyperlinkLabel",
    "tzAbstractPane", "tzTransPicBox",  "tzHorizontal3DLine", "QzCommand",  "QzCommonDialog",
    "QzMover",        "QzProgressBar",  "ZidurUzirUdo",       "riDadude",   "ucSlidePanel",
    "SplitPanel",     "RazizIzave"};
// BuildTypeLibrary dereferences the class record of each of these names without a test, so a name
// added here needs a record as well.
static_assert(std::size(kLibraryOrder) == 22);

// Pairs of a class and a further class whose default interface it also implements. Coclass adds
// the second name with a leading underscore.
constexpr std::string_view kImplementsAlso[][2] = {{"tzDDCalculator", "czDDCalcISubclass"}};

// Gives the name a type has in the listing. The order of the tests matters: a declared name wins
// over the basic type, so a Long that carries a type name is listed under that name and not as
// "long". Of the named types, the object types get a "*", which makes "IFontDisp*" of "IFontDisp".
std::string TypeName(const runtime::TypeDesc& type) {
    if (type.name == "Variant") return "VARIANT";
    // Interfaces ("IFontDisp", "IPictureDisp") are passed as pointers.
    if (!type.name.empty()) return type.type == base::VarType::Object ? type.name + "*" : type.name;
    if (type.isVariant) return "VARIANT";
    using base::VarType;
    switch (type.type) {
        // A member without a result is listed with "void".
        case VarType::Empty:
            return "void";
        case VarType::Null:
            return "VARIANT";
        case VarType::Integer:
            return "short";
        case VarType::Long:
            return "long";
        case VarType::Single:
            return "single";
        case VarType::Double:
            return "double";
        case VarType::Currency:
            return "CURRENCY";
        case VarType::Date:
            return "DATE";
        case VarType::String:
            return "BSTR";
        case VarType::Object:
            return "IDispatch*";
        case VarType::Error:
            return "SCODE";
        case VarType::Boolean:
            return "VARIANT_BOOL";
        case VarType::Byte:
            return "unsigned char";
    }
    return "VARIANT";
}

// No value means that the parameter is listed without a default. Strings get their quotation marks
// here, because Parameters inserts this text as it stands.
std::optional<std::string> DefaultText(const std::optional<base::Variant>& value) {
    if (!value) return std::nullopt;
    try {
        if (value->Type() == base::VarType::String) return "\"" + value->ToString() + "\"";
        return value->ToString();
    } catch (...) {
        // A value that cannot be turned into text is treated like a missing default, so one such
        // parameter does not stop the whole library from being built.
        return std::nullopt;
    }
}

// The runtime and the type library each have their own MemberKind. Mapping by name keeps the two
// independent of each other's numeric values.
MemberKind KindOf(runtime::MemberKind kind) {
    switch (kind) {
        case runtime::MemberKind::PropertyGet:
            return MemberKind::PropertyGet;
        case runtime::MemberKind::PropertyPut:
            return MemberKind::PropertyPut;
        case runtime::MemberKind::PropertyPutRef:
            return MemberKind::PropertyPutRef;
        case runtime::MemberKind::Method:
            return MemberKind::Method;
        case runtime::MemberKind::Event:
            return MemberKind::Event;
        case runtime::MemberKind::DataMember:
            return MemberKind::DataMember;
    }
    // Reached only by a value outside the cases above, which is then listed as a plain method.
    return MemberKind::Method;
}

// Translates bit by bit, since the runtime's flags and the FUNCFLAG values are separate sets. A
// runtime bit that is not tested here does not reach the type library, so a new one needs its own
// line.
uint32_t FlagsOf(uint32_t runtimeFlags) {
    uint32_t flags = 0;
    if (runtimeFlags & runtime::kFlagHidden) flags |= FUNCFLAG_FHIDDEN;
    if (runtimeFlags & runtime::kFlagNonBrowsable) flags |= FUNCFLAG_FNONBROWSABLE;
    if (runtimeFlags & runtime::kFlagBindable) flags |= FUNCFLAG_FBINDABLE;
    if (runtimeFlags & runtime::kFlagRestricted) flags |= FUNCFLAG_FRESTRICTED;
    if (runtimeFlags & runtime::kFlagUserInterface) flags |= FUNCFLAG_FUIDEFAULT;
    return flags;
}

// Converts one runtime member. With allByRef set, as for event interfaces, the kind becomes Event
// and each parameter is marked by reference, whatever the description says.
TypeMember MemberOf(const runtime::MemberDesc& desc, bool allByRef) {
    TypeMember member{.name = desc.name,
                      .dispid = desc.dispid,
                      .kind = allByRef ? MemberKind::Event : KindOf(desc.kind),
                      .params = {},
                      .resultType = TypeName(desc.result),
                      .help = desc.help,
                      .flags = FlagsOf(desc.flags)};
    for (const runtime::ParamDesc& p : desc.params)
        member.params.push_back({.name = p.name,
                                 .type = TypeName(p.type),
                                 .byRef = allByRef || p.byRef,
                                 .optional = p.optional,
                                 .defaultValue = DefaultText(p.defaultValue)});
    return member;
}

// The interface takes the class name with one underscore in front, and Coclass builds the same
// name to refer to it. Without a description the interface still exists with its identifier, but
// has no members.
TypeInfo DefaultInterface(const ClassRecord& record, const runtime::ClassDesc* desc) {
    TypeInfo info{.name = "_" + std::string(record.name),
                  .kind = TypeKind::Dispatch,
                  .guid = record.defaultIid,
                  .flags = kDefaultInterfaceFlags,
                  .baseInterface = "IDispatch"};
    if (desc)
        for (const auto& m : desc->members) info.members.push_back(MemberOf(m, false));
    return info;
}

// Two underscores set the event interface apart from the default one: QzMover would have
// "_QzMover" and "__QzMover". Its members come from the description's events.
TypeInfo EventInterface(const ClassRecord& record, const runtime::ClassDesc* desc) {
    TypeInfo info{.name = "__" + std::string(record.name),
                  .kind = TypeKind::Dispatch,
                  .guid = record.eventIid,
                  .flags = kEventInterfaceFlags,
                  .baseInterface = "IDispatch"};
    if (desc)
        for (const auto& m : desc->events) info.members.push_back(MemberOf(m, true));
    return info;
}

// The order of the interfaces is the order in the listing: the default one, then further
// implemented ones, then the event source. tzDDCalculator thus gets "_tzDDCalculator" followed by
// "_czDDCalcISubclass".
TypeInfo Coclass(const ClassRecord& record, const runtime::ClassDesc* desc) {
    TypeInfo info{.name = std::string(record.name),
                  .kind = TypeKind::CoClass,
                  .guid = record.clsid,
                  .flags = record.IsControl() ? kControlCoclassFlags : uint16_t{0}};
    if (desc) info.help = desc->help;
    info.interfaces.push_back({"_" + std::string(record.name), IMPLTYPEFLAG_FDEFAULT});
    for (const auto& pair : kImplementsAlso)
        if (pair[0] == record.name) info.interfaces.push_back({"_" + std::string(pair[1]), 0});
    // BuildTypeLibrary tests the same flag before it adds the event interface, so the name given
    // here has a matching type. The two tests have to stay alike.
    if (record.hasEvents)
        info.interfaces.push_back(
            {"__" + std::string(record.name), IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE});
    return info;
}

// The members come from the owner's class description (none while it is not registered).
TypeInfo Enumeration(const EnumRecord& record, const runtime::ClassDesc* owner) {
    TypeInfo info{.name = std::string(record.name), .kind = TypeKind::Enum};
    auto add = [&](std::string_view name, int32_t value) {
        info.values.push_back({std::string(name), value,
                               record.memberHelpIsName ? std::string(name) : std::string()});
    };
    if (owner) {
        for (const runtime::EnumDesc& declared : owner->enums) {
            if (declared.name != record.name) continue;
            for (const auto& [name, value] : declared.members) add(name, value);
            return info;
        }
    }
    return info;
}

}  // namespace

// The pointer leads into the types vector, so it is valid only while the TypeLib lives and its
// vector is not changed. Null means that no type has that name.
const TypeInfo* TypeLib::Find(std::string_view typeName) const {
    int index = IndexOf(typeName);
    return index < 0 ? nullptr : &types[static_cast<size_t>(index)];
}

// Compares case exactly and returns the first match, or -1. The index is the same number that the
// listing prints as "// type N".
int TypeLib::IndexOf(std::string_view typeName) const {
    for (size_t i = 0; i < types.size(); ++i)
        if (types[i].name == typeName) return static_cast<int>(i);
    return -1;
}

TypeLib BuildTypeLibrary(const ClassLookup& lookup) {
    const LibraryRecord& lib = Library();
    TypeLib out{.name = std::string(lib.projectName),
                .libid = lib.libid,
                .majorVersion = lib.majorVersion,
                .minorVersion = lib.minorVersion,
                .lcid = lib.lcid,
                .sysKind = SYS_WIN32,
                .libFlags = LIBFLAG_FCONTROL,
                .helpString = std::string(lib.description)};
    auto descOf = [&](std::string_view name) { return lookup ? lookup(name) : nullptr; };
    for (std::string_view name : kLibraryOrder) {
        const ClassRecord& record = *FindClassRecord(name);
        const runtime::ClassDesc* desc = descOf(name);
        out.types.push_back(DefaultInterface(record, desc));
        out.types.push_back(Coclass(record, desc));
    }
    for (std::string_view name : kLibraryOrder) {
        const ClassRecord& record = *FindClassRecord(name);
        if (record.hasEvents) out.types.push_back(EventInterface(record, descOf(name)));
    }
    for (const EnumRecord& e : Enumerations()) out.types.push_back(Enumeration(e, descOf(e.owner)));
    return out;
}

TypeLib TypeLibrary() {
    return BuildTypeLibrary([](std::string_view name) -> const runtime::ClassDesc* {
        const runtime::ClassDesc* desc = runtime::FindClass(name);
        // A description whose own name is spelled differently, even just in case, is rejected, and
        // the class is then listed without members.
        return desc && desc->name == name ? desc : nullptr;
    });
}

// ---- the listing ----

namespace {

// The cast prints a negative dispid as its 32-bit pattern: -4 becomes 0xFFFFFFFC.
std::string Hex32(int32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08X", static_cast<uint32_t>(value));
    return buffer;
}

// Four digits are a minimum, not a limit: 0x40 prints as 0x0040, and a larger value simply takes
// more digits.
std::string Hex16(uint32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%04X", value);
    return buffer;
}

std::string Uuid(const GUID& guid) {
    std::string text = ole::FormatGuid(guid);
    // Cuts off the first and last character, the braces, so a 38-character identifier leaves 36.
    return "uuid(" + text.substr(1, text.size() - 2) + ")";
}

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        // A quotation mark or backslash inside the text gets a backslash in front, so it cannot
        // end the quoted string early.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Member names with blanks or a leading digit ("Left Justify", "3D") stand in brackets.
std::string Identifier(std::string_view name) {
    // An empty name counts as not plain and comes out as "[]". The letter ranges are spelled out,
    // so an accented letter also puts the name in brackets, whatever the locale.
    bool plain = !name.empty() && !(name[0] >= '0' && name[0] <= '9');
    for (char c : name)
        if (!(c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
              (c >= 'A' && c <= 'Z')))
            plain = false;
    return plain ? std::string(name) : "[" + std::string(name) + "]";
}

// Each word brings its own leading comma, because the callers have already written the uuid. Bits
// without a word here still show in the hexadecimal typeflags that follow.
void AddTypeFlagWords(uint16_t flags, std::string& out) {
    if (flags & TYPEFLAG_FHIDDEN) out += ", hidden";
    if (flags & TYPEFLAG_FCONTROL) out += ", control";
    if (flags & TYPEFLAG_FDUAL) out += ", dual";
    if (flags & TYPEFLAG_FNONEXTENSIBLE) out += ", nonextensible";
    if (flags & TYPEFLAG_FOLEAUTOMATION) out += ", oleautomation";
    if (flags & TYPEFLAG_FDISPATCHABLE) out += ", dispatchable";
}

// The id always comes first, so whatever follows can start with a comma. A hidden property getter
// with dispid 0 and no help gives "[id(0x00000000), propget, hidden]".
std::string MemberAttributes(const TypeMember& m) {
    std::string out = "[id(" + Hex32(m.dispid) + ")";
    switch (m.kind) {
        case MemberKind::PropertyGet:
            out += ", propget";
            break;
        case MemberKind::PropertyPut:
            out += ", propput";
            break;
        case MemberKind::PropertyPutRef:
            out += ", propputref";
            break;
        case MemberKind::DataMember:
            out += ", datamember";
            break;
        case MemberKind::Method:
        case MemberKind::Event:
            break;
    }
    if (m.flags & FUNCFLAG_FRESTRICTED) out += ", restricted";
    if (m.flags & FUNCFLAG_FHIDDEN) out += ", hidden";
    if (m.flags & FUNCFLAG_FNONBROWSABLE) out += ", nonbrowsable";
    if (m.flags & FUNCFLAG_FBINDABLE) out += ", bindable";
    if (m.flags & FUNCFLAG_FUIDEFAULT) out += ", uidefault";
    if (!m.help.empty()) out += ", helpstring(" + Quoted(m.help) + ")";
    return out + "]";
}

std::string Parameters(const TypeMember& m) {
    std::string out;
    for (size_t i = 0; i < m.params.size(); ++i) {
        const TypeParam& p = m.params[i];
        if (i) out += ", ";
        out += "[in";
        if (p.byRef) out += ", out";
        if (p.optional) out += ", optional";
        if (p.defaultValue) out += ", defaultvalue(" + *p.defaultValue + ")";
        // By reference adds one "*" to whatever the type name already has: a long becomes "long*",
        // and an object, already "IDispatch*", becomes "IDispatch**".
        out += "] " + p.type + (p.byRef ? "* " : " ") + Identifier(p.name);
    }
    return out;
}

void ListInterface(const TypeInfo& t, std::string& out) {
    out += "    [" + Uuid(t.guid);
    AddTypeFlagWords(t.flags, out);
    out += ", typeflags(" + Hex16(t.flags) + ")";
    if (!t.help.empty()) out += ", helpstring(" + Quoted(t.help) + ")";
    // The dual flag alone decides the keyword; the base interface is printed the same way for
    // both.
    out += (t.flags & TYPEFLAG_FDUAL) ? "]\n    interface " : "]\n    dispinterface ";
    out += t.name + " : " + t.baseInterface + " {\n";
    for (const TypeMember& m : t.members) {
        out += "        " + MemberAttributes(m) + "\n            ";
        // A data member is listed like a variable, without parentheses.
        if (m.kind == MemberKind::DataMember)
            out += m.resultType + " " + Identifier(m.name) + ";\n";
        else
            out += m.resultType + " " + Identifier(m.name) + "(" + Parameters(m) + ");\n";
    }
    out += "    };\n";
}

void ListCoclass(const TypeInfo& t, std::string& out) {
    out += "    [" + Uuid(t.guid);
    AddTypeFlagWords(t.flags, out);
    out += ", typeflags(" + Hex16(t.flags) + ")";
    if (!t.help.empty()) out += ", helpstring(" + Quoted(t.help) + ")";
    out += "]\n    coclass " + t.name + " {\n";
    for (const ImplementedInterface& i : t.interfaces) {
        std::string attrs;
        if (i.flags & IMPLTYPEFLAG_FDEFAULT) attrs += "default";
        if (i.flags & IMPLTYPEFLAG_FSOURCE) attrs += attrs.empty() ? "source" : ", source";
        // An interface without flags gets no brackets at all. An event source reads "[default,
        // source] dispinterface __QzMover;".
        out += "        " + (attrs.empty() ? std::string() : "[" + attrs + "] ") +
               (i.flags & IMPLTYPEFLAG_FSOURCE ? "dispinterface " : "interface ") + i.name + ";\n";
    }
    out += "    };\n";
}

void ListEnum(const TypeInfo& t, std::string& out) {
    out += "    typedef enum " + t.name + " {\n";
    for (size_t i = 0; i < t.values.size(); ++i) {
        const EnumValue& v = t.values[i];
        out += "        ";
        if (!v.help.empty()) out += "[helpstring(" + Quoted(v.help) + ")] ";
        out += Identifier(v.name) + " = " + std::to_string(v.value);
        // The last value takes no comma.
        out += i + 1 < t.values.size() ? ",\n" : "\n";
    }
    out += "    } " + t.name + ";\n";
}

}  // namespace

std::string ListTypeLibrary(const TypeLib& lib) {
    std::string out = "[\n    " + Uuid(lib.libid) + ",\n";
    out += "    version(" + std::to_string(lib.majorVersion) + "." +
           std::to_string(lib.minorVersion) + "),\n";
    out += "    lcid(" + std::to_string(lib.lcid) + "),\n";
    out += std::string("    syskind(") + (lib.sysKind == SYS_WIN32 ? "win32" : "other") + "),\n";
    if (lib.libFlags & LIBFLAG_FCONTROL) out += "    control,\n";
    if (lib.libFlags & LIBFLAG_FHIDDEN) out += "    hidden,\n";
    if (!lib.helpFile.empty()) out += "    helpfile(" + Quoted(lib.helpFile) + "),\n";
    out += "    helpcontext(" + std::to_string(lib.helpContext) + "),\n";
    // This line is always written and comes last, so it alone has no trailing comma. Optional
    // attributes belong above it, each with its own comma.
    out += "    helpstring(" + Quoted(lib.helpString) + ")\n]\n";
    out += "library " + lib.name + " {\n";
    for (size_t i = 0; i < lib.types.size(); ++i) {
        const TypeInfo& t = lib.types[i];
        out += "\n    // type " + std::to_string(i) + "\n";
        switch (t.kind) {
            case TypeKind::Dispatch:
                ListInterface(t, out);
                break;
            case TypeKind::CoClass:
                ListCoclass(t, out);
                break;
            case TypeKind::Enum:
                ListEnum(t, out);
                break;
        }
    }
    out += "};\n";
    return out;
}

}  // namespace server
