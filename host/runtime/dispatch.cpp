/*
 * Resolves calls made by name or dispatch id to the member descriptors of a class, and keeps the
 * registry through which classes are found. A call by name first becomes an id through IdOfName
 * and then goes through Invoke, which picks the descriptor that fits both id and call kind and
 * runs its function. The free functions for properties and methods only check the object, pack the
 * arguments and enter the same path. The registry is one process-wide list of descriptor pointers,
 * searched by ProgID, then by name, then through a resolver or a server load.
 */
#include "host/runtime/dispatch.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "host/base/numbers.h"
#include "host/platform/ole/activation.h"

namespace runtime {

namespace {

constexpr int32_t kParamNotFound = static_cast<int32_t>(0x80020004);
constexpr int32_t kErrReadOnly = 383;
constexpr int32_t kErrWriteOnlyProperty = 394;

// A get and a method call accept each other's members, since late-bound syntax often cannot tell
// `x.Count` the property from `x.Count` the method. Puts are strict here; Invoke loosens them. A
// DataMember answers all four kinds.
bool Answers(MemberKind member, InvokeKind call) {
    switch (call) {
        case InvokeKind::Get:
            return member == MemberKind::PropertyGet || member == MemberKind::Method ||
                   member == MemberKind::DataMember;
        case InvokeKind::Put:
            return member == MemberKind::PropertyPut || member == MemberKind::DataMember;
        case InvokeKind::PutRef:
            return member == MemberKind::PropertyPutRef || member == MemberKind::DataMember;
        case InvokeKind::Method:
            return member == MemberKind::Method || member == MemberKind::PropertyGet ||
                   member == MemberKind::DataMember;
    }
    return false;
}

// A put of an object through the other put kind still reaches the property: the classic
// runtime accepts `Set x.Font = f` and `x.Font = f` alike when only one of them is declared.
InvokeKind Fallback(InvokeKind call) {
    if (call == InvokeKind::Put) return InvokeKind::PutRef;
    if (call == InvokeKind::PutRef) return InvokeKind::Put;
    return call;
}

// The id alone is not enough, because the get and the put of one property are separate entries
// under one id. The search runs from the class towards its bases, so an entry in a derived class
// hides a base entry that answers the same kind.
const MemberDesc* FindIn(const ClassDesc* desc, int32_t dispid, InvokeKind kind) {
    for (; desc; desc = desc->base) {
        for (const auto& m : desc->members) {
            if (m.dispid == dispid && Answers(m.kind, kind)) return &m;
        }
    }
    return nullptr;
}

// Ignores the kind, which lets Invoke tell an unknown id from a known member that does not support
// the call.
bool HasDispid(const ClassDesc* desc, int32_t dispid) {
    for (; desc; desc = desc->base) {
        for (const auto& m : desc->members) {
            if (m.dispid == dispid) return true;
        }
    }
    return false;
}

}  // namespace

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values other than EOF, so bytes above 127 must pass
        // through unsigned char first.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Returns the first entry with the name, whatever its kind. That suffices for a name lookup as
// long as all entries of one property share their id, because Invoke then chooses again by kind.
const MemberDesc* ClassDesc::FindMember(std::string_view memberName) const {
    for (const ClassDesc* d = this; d; d = d->base) {
        for (const auto& m : d->members) {
            if (SameName(m.name, memberName)) return &m;
        }
    }
    return nullptr;
}

const MemberDesc* ClassDesc::FindMember(int32_t dispid, InvokeKind kind) const {
    return FindIn(this, dispid, kind);
}

// Searches this class's own events; unlike FindMember, it does not go on to the base classes.
const MemberDesc* ClassDesc::FindEvent(int32_t dispid) const {
    for (const auto& e : events) {
        if (e.dispid == dispid) return &e;
    }
    return nullptr;
}

const MemberDesc* ClassDesc::FindEvent(std::string_view eventName) const {
    for (const auto& e : events) {
        if (SameName(e.name, eventName)) return &e;
    }
    return nullptr;
}

std::optional<int32_t> ClassDesc::FindDispid(std::string_view memberName) const {
    const MemberDesc* m = FindMember(memberName);
    if (!m) return std::nullopt;
    return m->dispid;
}

std::optional<int32_t> Dispatchable::IdOfName(std::string_view name) const {
    return Describe().FindDispid(name);
}

base::Variant Dispatchable::Invoke(int32_t dispid, InvokeKind kind, CallArgs args) {
    const ClassDesc& desc = Describe();
    const MemberDesc* member = FindIn(&desc, dispid, kind);
    // The other put kind is tried only after the exact one fails, so a property that declares both
    // gets the one that was called. With only PropertyPutRef declared, a Put fails the first
    // search and succeeds in this one.
    if (!member && (kind == InvokeKind::Put || kind == InvokeKind::PutRef)) {
        member = FindIn(&desc, dispid, Fallback(kind));
    }
    if (!member) {
        // For example, a get on a property that has only a PropertyPut entry finds the id and
        // raises 394, while an id in no class of the chain raises the unknown member error.
        if (!HasDispid(&desc, dispid)) base::Raise(base::kErrNoSuchMember);
        base::Raise(kind == InvokeKind::Get ? kErrWriteOnlyProperty : kErrReadOnly);
    }
    // A descriptor may exist without a function to run; calling it looks to the caller like an
    // unknown member.
    if (!member->invoke) base::Raise(base::kErrNoSuchMember);
    // Keeps the object alive for the call: a member may unload the control it belongs to.
    auto keepAlive = weak_from_this().lock();  // none for an object not held by a shared_ptr
    return member->invoke(*this, args);
}

base::Variant Dispatchable::InvokeByName(std::string_view name, InvokeKind kind, CallArgs args) {
    std::optional<int32_t> id = IdOfName(name);
    if (!id) base::Raise(base::kErrNoSuchMember);
    return Invoke(*id, kind, args);
}

base::Variant Missing() {
    return base::Variant::ErrorValue(kParamNotFound);
}

// Both type and number must match, so an ordinary error value passed as an argument does not count
// as omitted.
bool IsMissing(const base::Variant& value) {
    return value.Type() == base::VarType::Error && value.ErrorNumber() == kParamNotFound;
}

base::Variant Coerce(const base::Variant& value, const TypeDesc& type) {
    const base::Variant& v = value.Deref();
    // Returned before any conversion, so the marker from Missing() reaches a Variant parameter
    // intact. The result is a copy of the referenced value, no longer tied to the caller's
    // variable.
    if (type.isVariant || type.IsVoid()) return v;
    // A value that already has the declared type skips conversion; otherwise the switch converts,
    // so the text "12" for a Long becomes the number 12.
    if (v.Type() == type.type) return v;
    switch (type.type) {
        case base::VarType::Integer:
            return base::Variant(v.ToInteger());
        case base::VarType::Long:
            return base::Variant(v.ToLong());
        case base::VarType::Single:
            return base::Variant(v.ToSingle());
        case base::VarType::Double:
            return base::Variant(v.ToDouble());
        case base::VarType::Currency:
            return base::Variant::Currency(v.ToCurrency());
        case base::VarType::Date:
            return base::Variant::Date(v.ToDate());
        case base::VarType::Boolean:
            return base::Variant::FromBool(v.ToBool());
        case base::VarType::Byte:
            return base::Variant(v.ToByte());
        case base::VarType::String:
            return base::Variant(v.ToString());
        case base::VarType::Object:
            return base::Variant(v.ToObject());
        // Declared types without a case of their own get the value unconverted.
        default:
            return v;
    }
}

// The result is a plain reference that does not keep the object alive; the caller's `object` must
// outlast its use.
Dispatchable& DispatchOf(const base::ObjectRef& object) {
    if (!object) base::Raise(base::kErrObjectVariable);
    auto* d = dynamic_cast<Dispatchable*>(object.get());
    if (!d) base::Raise(base::kErrNoSuchMember);
    return *d;
}

// The variant overload tests for an object first, so a number raises the object required error,
// while an object variable holding Nothing goes on to the null test of the other overload.
Dispatchable& DispatchOf(const base::Variant& object) {
    const base::Variant& v = object.Deref();
    if (!v.IsObject()) base::Raise(base::kErrObjectRequired);
    return DispatchOf(v.ToObject());
}

int32_t GetIDsOfNames(const base::ObjectRef& object, std::string_view name) {
    std::optional<int32_t> id = DispatchOf(object).IdOfName(name);
    if (!id) base::Raise(base::kErrNoSuchMember);
    return *id;
}

base::Variant GetProperty(const base::ObjectRef& object, std::string_view name,
                          std::vector<base::Variant> args) {
    return DispatchOf(object).InvokeByName(name, InvokeKind::Get, args);
}

void PutProperty(const base::ObjectRef& object, std::string_view name, base::Variant value,
                 std::vector<base::Variant> indexes) {
    // The new value follows the indexes, as property puts expect: `x.List(3) = "a"` arrives as the
    // arguments 3, "a".
    indexes.push_back(std::move(value));
    DispatchOf(object).InvokeByName(name, InvokeKind::Put, indexes);
}

void PutPropertyRef(const base::ObjectRef& object, std::string_view name, base::Variant value) {
    base::Variant args[] = {std::move(value)};
    DispatchOf(object).InvokeByName(name, InvokeKind::PutRef, args);
}

base::Variant CallMethod(const base::ObjectRef& object, std::string_view name,
                         std::vector<base::Variant> args) {
    return DispatchOf(object).InvokeByName(name, InvokeKind::Method, args);
}

base::Variant GetPropertyById(const base::ObjectRef& object, int32_t dispid,
                              std::vector<base::Variant> args) {
    return DispatchOf(object).Invoke(dispid, InvokeKind::Get, args);
}

void PutPropertyById(const base::ObjectRef& object, int32_t dispid, base::Variant value) {
    // The put value travels as the only argument, in an array that lives until the call returns.
    base::Variant args[] = {std::move(value)};
    DispatchOf(object).Invoke(dispid, InvokeKind::Put, args);
}

void PutPropertyRefById(const base::ObjectRef& object, int32_t dispid, base::Variant value) {
    base::Variant args[] = {std::move(value)};
    DispatchOf(object).Invoke(dispid, InvokeKind::PutRef, args);
}

base::Variant CallMethodById(const base::ObjectRef& object, int32_t dispid,
                             std::vector<base::Variant> args) {
    return DispatchOf(object).Invoke(dispid, InvokeKind::Method, args);
}

std::string TypeNameOf(const base::Variant& value) {
    const base::Variant& v = value.Deref();
    if (v.IsObject()) {
        base::ObjectRef object = v.ToObject();
        // Asks the object itself, so this also works for objects that are not Dispatchable.
        return object ? object->TypeName() : "Nothing";
    }
    return base::TypeNameOf(v);
}

// ---- class registry ----

namespace {

// The pointers are not owned. A registered descriptor must stay at its address until it is
// unregistered, as the function-local statics returned by the Class() functions do.
struct Registry {
    std::vector<const ClassDesc*> classes;
    ClassResolver resolver;
};

// A function-local static is built on first use, so classes can register during static
// initialisation in whatever order the files are initialised.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

bool Matches(const ClassDesc& desc, std::string_view key) {
    return (!desc.progId.empty() && SameName(desc.progId, key)) || SameName(desc.name, key);
}

const ClassDesc* LoadFromServer(std::string_view progId) {
    // A ProgID that no loaded server carries: load the server the stand-in registry names for
    // it, whose class registrations then land here, and look again.
    static bool loading = false;
    // Loading a server can lead back into FindClass; the flag makes such a nested lookup fail
    // instead of loading again without end. A key without a dot, such as "Label", is not taken for
    // a ProgID and starts no load.
    if (loading || progId.find('.') == std::string_view::npos) return nullptr;
    loading = true;
    HRESULT hr = ole::LoadServerForProgID(progId);
    loading = false;
    if (hr != S_OK) return nullptr;
    // The list is read after the load because the server's registrations have changed it by then.
    // A successful load that did not register this ProgID still gives null.
    for (const ClassDesc* c : TheRegistry().classes) {
        if (!c->progId.empty() && SameName(c->progId, progId)) return c;
    }
    return nullptr;
}

}  // namespace

void RegisterClass(const ClassDesc& desc) {
    auto& classes = TheRegistry().classes;
    // Registering again replaces the entry with the same ProgID and moves the class to the end.
    // Classes without a ProgID are replaced only by the same descriptor, so two of them may share
    // a name.
    std::erase_if(classes, [&](const ClassDesc* c) {
        return c == &desc || (!desc.progId.empty() && SameName(c->progId, desc.progId));
    });
    classes.push_back(&desc);
}

void UnregisterClass(std::string_view progIdOrName) {
    // Removes every match, not just the first: the bare name "Thing" takes out both "LibA.Thing"
    // and "LibB.Thing" if both classes are named Thing.
    std::erase_if(TheRegistry().classes,
                  [&](const ClassDesc* c) { return Matches(*c, progIdOrName); });
}

const ClassDesc* FindClass(std::string_view progIdOrName) {
    auto& registry = TheRegistry();
    // ProgIDs get a full pass of their own, so an exact ProgID wins over a class that merely has
    // the key as its name, even one registered earlier. Among equal names the earliest
    // registration wins.
    for (const ClassDesc* c : registry.classes) {
        if (!c->progId.empty() && SameName(c->progId, progIdOrName)) return c;
    }
    for (const ClassDesc* c : registry.classes) {
        if (SameName(c->name, progIdOrName)) return c;
    }
    // Once a resolver is set its answer is final, null included, and no server is loaded.
    if (registry.resolver) return registry.resolver(progIdOrName);
    return LoadFromServer(progIdOrName);
}

std::vector<const ClassDesc*> RegisteredClasses() {
    // Returns a copy of the list, so a caller can register or unregister classes while going
    // through it.
    return TheRegistry().classes;
}

void SetClassResolver(ClassResolver resolver) {
    // Replaces the previous resolver; an empty one brings back loading from servers.
    TheRegistry().resolver = std::move(resolver);
}

}  // namespace runtime
