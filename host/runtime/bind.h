// Builds member-table entries from C++ member functions. An entry converts each argument to
// the parameter's C++ type with the runtime's rules (Error 13 when it cannot), calls the
// function, writes by-reference parameters back into the caller's variables and converts the
// result to the declared type.
//
//     Get("Caption", 0x68030015, &riDadude::Caption, Text()),
//     Put("Caption", 0x68030015, &riDadude::SetCaption, {Param("NewCaption", Text())}),
//     Method("Refresh", 0x60030057, &riDadude::Refresh),
#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/base/error.h"
#include "host/base/variant.h"
#include "host/runtime/dispatch.h"
#include "host/runtime/members.h"

namespace runtime {

// Type shorthands for tables.
inline TypeDesc Integer(std::string name = "") {
    return TypeDesc::Of(base::VarType::Integer, std::move(name));
}
inline TypeDesc Long(std::string name = "") {
    return TypeDesc::Of(base::VarType::Long, std::move(name));
}
inline TypeDesc Single() {
    return TypeDesc::Of(base::VarType::Single);
}
inline TypeDesc Double() {
    return TypeDesc::Of(base::VarType::Double);
}
inline TypeDesc Currency() {
    return TypeDesc::Of(base::VarType::Currency);
}
inline TypeDesc Boolean() {
    return TypeDesc::Of(base::VarType::Boolean);
}
inline TypeDesc Text() {
    return TypeDesc::Of(base::VarType::String);
}
inline TypeDesc Byte() {
    return TypeDesc::Of(base::VarType::Byte);
}
inline TypeDesc Colour() {
    return TypeDesc::Of(base::VarType::Long, "OLE_COLOR");
}
inline TypeDesc Enum(std::string name) {
    return TypeDesc::Of(base::VarType::Long, std::move(name));
}
inline TypeDesc ObjectType(std::string name = "Object") {
    return TypeDesc::Of(base::VarType::Object, std::move(name));
}
inline TypeDesc FontType() {
    return ObjectType("IFontDisp");
}
inline TypeDesc PictureType() {
    return ObjectType("IPictureDisp");
}
inline TypeDesc AnyValue() {
    return TypeDesc::Variant();
}
inline TypeDesc Void() {
    return TypeDesc::Void();
}

// A required parameter: it is not optional and carries no default, so leaving it out makes ArgAt
// raise Error 449.
inline ParamDesc Param(std::string name, TypeDesc type, bool byRef = false) {
    return ParamDesc{std::move(name), std::move(type), byRef, false, std::nullopt};
}
inline ParamDesc ByRefParam(std::string name, TypeDesc type) {
    return Param(std::move(name), std::move(type), true);
}
// Always by value. With no default, an omitted argument reaches a Variant parameter as Missing(),
// but any other type gets T{}: an omitted Long() arrives as 0, which the function cannot tell from
// a passed 0.
inline ParamDesc Optional(std::string name, TypeDesc type,
                          std::optional<base::Variant> defaultValue = std::nullopt) {
    return ParamDesc{std::move(name), std::move(type), false, true, std::move(defaultValue)};
}

namespace bind_detail {

// Picks the object branches of the two converters. Only the specialization has `element`, so it
// may be named only where `value` is already known to be true.
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using element = T;
};

// Chosen by the exact C++ type of the parameter, after references and const are stripped. A type
// with no branch here stops the build instead of failing at run time.
template <class T>
T FromVariant(const base::Variant& v) {
    if constexpr (std::is_same_v<T, base::Variant>) {
        // A by-reference Variant is resolved first, so the function receives the value and not a
        // link to the caller's variable.
        return v.Deref();
    } else if constexpr (std::is_same_v<T, bool>) {
        return v.ToBool();
    } else if constexpr (std::is_same_v<T, int16_t>) {
        return v.ToInteger();
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return v.ToLong();
    } else if constexpr (std::is_same_v<T, uint32_t>) {
        // Goes through the signed Long and keeps the bits: -1 arrives as 0xFFFFFFFF. ToVariant
        // does the reverse, so such values survive a round trip.
        return static_cast<uint32_t>(v.ToLong());
    } else if constexpr (std::is_same_v<T, uint8_t>) {
        return v.ToByte();
    } else if constexpr (std::is_same_v<T, float>) {
        return v.ToSingle();
    } else if constexpr (std::is_same_v<T, double>) {
        return v.ToDouble();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return v.ToString();
    } else if constexpr (IsSharedPtr<T>::value) {
        using E = typename IsSharedPtr<T>::element;
        base::ObjectRef object = v.ToObject();
        if constexpr (std::is_same_v<E, base::Object>) {
            return object;
        } else {
            // A null object passes as a null pointer without a type check, so bound functions
            // taking objects must be ready for null. Only a non-null object of another class
            // raises the mismatch.
            if (!object) return nullptr;
            auto typed = std::dynamic_pointer_cast<E>(object);
            if (!typed) base::Raise(base::kErrTypeMismatch);
            return typed;
        }
    } else {
        // The condition depends on T so that it is evaluated only when this branch is
        // instantiated; a plain false could reject the template itself.
        static_assert(sizeof(T) == 0, "no conversion from Variant for this parameter type");
    }
}

template <class T>
base::Variant ToVariant(const T& value) {
    if constexpr (std::is_same_v<T, base::Variant>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return base::Variant::FromBool(value);
    } else if constexpr (std::is_same_v<T, uint32_t>) {
        return base::Variant(static_cast<int32_t>(value));
    } else if constexpr (IsSharedPtr<T>::value) {
        return base::Variant(std::static_pointer_cast<base::Object>(value));
    } else {
        return base::Variant(value);
    }
}

// Produces one argument, trying in order the supplied value, the declared default, the optional
// fallback and finally Error 449. A position past the end of `params` has no declaration, so it is
// converted directly when supplied and is required when not.
template <class T>
T ArgAt(CallArgs args, size_t index, const std::vector<ParamDesc>& params) {
    // An argument skipped in the middle of a call occupies its slot as a missing marker, and is
    // treated just like one beyond the end of a short list.
    if (index < args.size() && !IsMissing(args[index])) {
        // The declared type applies before the C++ type: a parameter declared Integer() but bound
        // to an int32_t is still coerced to Integer first.
        if (index < params.size())
            return FromVariant<T>(Coerce(args[index].Deref(), params[index].type));
        return FromVariant<T>(args[index]);
    }
    // The default skips Coerce, so it has to be convertible to T as it stands.
    if (index < params.size() && params[index].defaultValue) {
        return FromVariant<T>(*params[index].defaultValue);
    }
    if (index < params.size() && params[index].optional) {
        if constexpr (std::is_same_v<T, base::Variant>) return Missing();
        return T{};
    }
    base::Raise(449);
}

// A is the parameter type as written in the C++ signature, reference included. Only a non-const
// lvalue reference is written back; for values and const references this compiles to nothing.
// ParamDesc::byRef is not consulted, so marking a parameter there does not by itself return a
// value. If the caller passed no reference, the change is dropped.
template <class A>
void WriteBack(CallArgs args, size_t index, const A& value) {
    if constexpr (std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>) {
        if (index < args.size() && args[index].IsByRef()) {
            args[index].Assign(ToVariant(value));
        }
    }
}

// Fn keeps the exact member pointer type, so const and non-const functions share this body, and
// the index sequence pairs each A with its argument position.
template <class C, class Fn, class R, class... A, size_t... I>
Invoker Make(Fn fn, std::vector<ParamDesc> params, std::index_sequence<I...>) {
    // Captured by value, because the invoker stays in the member table long after this call
    // returns.
    return [fn, params](Dispatchable& self, CallArgs args) -> base::Variant {
        // Only a surplus is rejected here; too few arguments are settled per parameter in ArgAt.
        if (args.size() > sizeof...(A)) base::Raise(450);
        auto* object = dynamic_cast<C*>(&self);
        if (!object) base::Raise(base::kErrNoSuchMember);
        // The tuple gives every parameter its own storage, which reference parameters bind to and
        // WriteBack later reads. Braces force conversion from left to right, so the first bad
        // argument decides the error, and the function does not run unless all of them convert.
        std::tuple<std::decay_t<A>...> values{ArgAt<std::decay_t<A>>(args, I, params)...};
        if constexpr (std::is_void_v<R>) {
            (object->*fn)(std::get<I>(values)...);
            (WriteBack<A>(args, I, std::get<I>(values)), ...);
            return base::Variant();
        } else {
            // The result is captured before the write-backs, so a function returning a reference
            // to one of its own parameters is still read first. If the function raises, no caller
            // variable changes.
            base::Variant result =
                ToVariant<std::decay_t<R>>((object->*fn)(std::get<I>(values)...));
            (WriteBack<A>(args, I, std::get<I>(values)), ...);
            return result;
        }
    };
}

}  // namespace bind_detail

// C is deduced from the class that declares the function: a pointer written through a derived
// class to an inherited member casts to the base.
template <class C, class R, class... A>
Invoker MakeInvoker(R (C::*fn)(A...), std::vector<ParamDesc> params = {}) {
    return bind_detail::Make<C, decltype(fn), R, A...>(fn, std::move(params),
                                                       std::index_sequence_for<A...>{});
}
// Pointers to const member functions are a distinct type and need their own overload.
template <class C, class R, class... A>
Invoker MakeInvoker(R (C::*fn)(A...) const, std::vector<ParamDesc> params = {}) {
    return bind_detail::Make<C, decltype(fn), R, A...>(fn, std::move(params),
                                                       std::index_sequence_for<A...>{});
}

// Entries. `params` lists the parameters in order (for a put, the value last).
template <class Fn>
MemberDesc Get(std::string name, int32_t dispid, Fn fn, TypeDesc type, std::string help = "",
               uint32_t flags = kFlagNone, std::vector<ParamDesc> indexes = {}) {
    MemberDesc m{std::move(name), dispid, MemberKind::PropertyGet, indexes, type,
                 std::move(help), flags,  MakeInvoker(fn, indexes)};
    // The plain invoker is moved out before m.invoke is replaced, so the wrapper calls it and not
    // itself. The wrapper then brings the result to the declared type: an int32_t getter declared
    // Boolean() yields a Boolean.
    Invoker inner = std::move(m.invoke);
    m.invoke = [inner, type](Dispatchable& self, CallArgs args) {
        return Coerce(inner(self, args), type);
    };
    return m;
}

// An indexed property lists its indexes first, so a setter (index, value) needs two entries in
// `params` in that order.
template <class Fn>
MemberDesc Put(std::string name, int32_t dispid, Fn fn, std::vector<ParamDesc> params,
               std::string help = "", uint32_t flags = kFlagNone) {
    return MemberDesc{std::move(name), dispid, MemberKind::PropertyPut, params, Void(),
                      std::move(help), flags,  MakeInvoker(fn, params)};
}

// Differs from Put only in the member kind; arguments are converted the same way.
template <class Fn>
MemberDesc PutRef(std::string name, int32_t dispid, Fn fn, std::vector<ParamDesc> params,
                  std::string help = "", uint32_t flags = kFlagNone) {
    return MemberDesc{std::move(name), dispid, MemberKind::PropertyPutRef, params, Void(),
                      std::move(help), flags,  MakeInvoker(fn, params)};
}

template <class Fn>
MemberDesc Method(std::string name, int32_t dispid, Fn fn, std::vector<ParamDesc> params = {},
                  TypeDesc result = Void(), std::string help = "", uint32_t flags = kFlagNone) {
    MemberDesc m{std::move(name), dispid, MemberKind::Method,     params, result,
                 std::move(help), flags,  MakeInvoker(fn, params)};
    // With the default Void() result there is no coercion, so whatever a non-void function returns
    // is passed on in its natural Variant type.
    if (!result.IsVoid()) {
        Invoker inner = std::move(m.invoke);
        m.invoke = [inner, result](Dispatchable& self, CallArgs args) {
            return Coerce(inner(self, args), result);
        };
    }
    return m;
}

// An entry with a hand-written invoker (a lambda taking (Dispatchable&, CallArgs)).
inline MemberDesc Custom(std::string name, int32_t dispid, MemberKind kind,
                         std::vector<ParamDesc> params, TypeDesc result, Invoker invoke,
                         std::string help = "", uint32_t flags = kFlagNone) {
    // The invoker is stored as given: argument counts, omitted arguments, coercion and write-back
    // are all left to the lambda.
    return MemberDesc{std::move(name),   dispid,          kind,  std::move(params),
                      std::move(result), std::move(help), flags, std::move(invoke)};
}

// An event of the event interface; every argument is by reference.
inline MemberDesc Event(std::string name, int32_t dispid, std::vector<ParamDesc> params = {},
                        std::string help = "") {
    // Overrides whatever the parameter helpers set, so events may be declared with plain Param.
    for (auto& p : params) p.byRef = true;
    // The null invoker means the entry only describes the event; it must not be called through.
    return MemberDesc{std::move(name), dispid,          MemberKind::Event, std::move(params),
                      Void(),          std::move(help), kFlagNone,         nullptr};
}

// Joins groups of entries into one table in order.
inline std::vector<MemberDesc> Table(std::initializer_list<std::vector<MemberDesc>> groups) {
    std::vector<MemberDesc> all;
    // Entries are copied, since an initializer list is read-only. Duplicates are kept.
    for (const auto& g : groups) all.insert(all.end(), g.begin(), g.end());
    return all;
}

}  // namespace runtime
