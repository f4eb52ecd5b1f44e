// Late binding: every object a host or a control can reach by name or dispatch id is a
// Dispatchable whose members come from its ClassDesc.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/error.h"
#include "host/base/variant.h"
#include "host/runtime/members.h"

namespace runtime {

class Dispatchable : public base::Object {
  public:
    virtual const ClassDesc& Describe() const = 0;
    std::string TypeName() const override { return Describe().name; }

    // GetIDsOfNames: the dispatch id of a member name (case-insensitive), or none.
    virtual std::optional<int32_t> IdOfName(std::string_view name) const;
    // Invoke: the member with `dispid` that answers `kind`. Errors: 438 unknown member,
    // 383 a put of a read-only property, 394 a get of a write-only one, 449 a missing
    // argument, 450 too many arguments, 13 an argument that cannot be converted.
    virtual base::Variant Invoke(int32_t dispid, InvokeKind kind, CallArgs args);

    base::Variant InvokeByName(std::string_view name, InvokeKind kind, CallArgs args);
};

// The value that stands for an omitted optional argument (IsMissing).
base::Variant Missing();
bool IsMissing(const base::Variant& value);

// Converts `value` to the declared type: numbers and text convert as the runtime converts
// them, Error 13 where they cannot. A Variant type takes anything; Void passes the value on.
base::Variant Coerce(const base::Variant& value, const TypeDesc& type);

// The Dispatchable behind an object value: Error 91 for Nothing or a non-object, 438 for an
// object without members.
Dispatchable& DispatchOf(const base::Variant& object);
Dispatchable& DispatchOf(const base::ObjectRef& object);

// Late-bound calls on any object (a control, its extender, a child control, a host object).
// Arguments are passed by value unless given as base::Variant::ByRef.
int32_t GetIDsOfNames(const base::ObjectRef& object, std::string_view name);  // 438 if unknown
base::Variant GetProperty(const base::ObjectRef& object, std::string_view name,
                          std::vector<base::Variant> args = {});
void PutProperty(const base::ObjectRef& object, std::string_view name, base::Variant value,
                 std::vector<base::Variant> indexes = {});
void PutPropertyRef(const base::ObjectRef& object, std::string_view name, base::Variant value);
base::Variant CallMethod(const base::ObjectRef& object, std::string_view name,
                         std::vector<base::Variant> args = {});
base::Variant GetPropertyById(const base::ObjectRef& object, int32_t dispid,
                              std::vector<base::Variant> args = {});
void PutPropertyById(const base::ObjectRef& object, int32_t dispid, base::Variant value);
void PutPropertyRefById(const base::ObjectRef& object, int32_t dispid, base::Variant value);
base::Variant CallMethodById(const base::ObjectRef& object, int32_t dispid,
                             std::vector<base::Variant> args = {});

// TypeName of a value: an object's class name ("Font", "Picture", "riDadude", "Label"),
// "Nothing", or the variant type's name.
std::string TypeNameOf(const base::Variant& value);

// Case-insensitive ASCII comparison of member and property names.
bool SameName(std::string_view a, std::string_view b);

}  // namespace runtime
