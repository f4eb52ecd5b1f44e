/*
 * Keeps named values in a list and answers a read with the stored value or with the caller's
 * default. Reads pass through Find, which also notes the name in m_readNames; writes end in Store,
 * which replaces an entry in place or appends one. A write whose value equals its default removes
 * the entry instead, so a later read falls back on the default it is given. Fonts are cloned when
 * they enter and when they leave the list, which keeps an entry apart from the font object a
 * caller goes on changing. Class publishes the late-bound read and write on top of the same
 * functions.
 */
#include "host/runtime/propertybag.h"

#include <algorithm>

#include "host/runtime/bind.h"
#include "host/runtime/errors.h"

namespace runtime {

namespace {

// These types compare by value with one another in EqualsDefault. A String holding digits is not
// among them, so "12" and 12 count as different and the value is stored.
bool IsNumberType(base::VarType t) {
    switch (t) {
        case base::VarType::Integer:
        case base::VarType::Long:
        case base::VarType::Single:
        case base::VarType::Double:
        case base::VarType::Currency:
        case base::VarType::Boolean:
        case base::VarType::Byte:
            return true;
        default:
            return false;
    }
}

// Currency is held as an integer scaled by 10000: 25000 becomes 2.5 and so equals a Double of 2.5.
// The other types use the plain conversion.
double NumberOf(const base::Variant& v) {
    if (v.Type() == base::VarType::Currency)
        return static_cast<double>(v.CurrencyValue()) / 10000.0;
    return v.ToDouble();
}

// Stored values are values: a font is kept as a copy so that later changes of the control's
// font object do not reach the storage.
base::Variant Stored(const base::Variant& value) {
    // Deref comes first so that the object test looks at the value itself and not at a reference
    // to the caller's variable.
    const base::Variant& v = value.Deref();
    if (v.IsObject()) {
        if (auto font = std::dynamic_pointer_cast<StdFont>(v.ToObject())) {
            return base::Variant(std::static_pointer_cast<base::Object>(font->Clone()));
        }
    }
    // Objects other than fonts are not cloned. A Nothing object ends up here too, because the cast
    // to StdFont gives null for it.
    return v;
}

}  // namespace

// The tests run from special to general: Empty default, objects, numbers, strings, Null. Any pair
// that matches none of them counts as different, so in doubt the value is stored.
bool PropertyBag::EqualsDefault(const base::Variant& value, const base::Variant& defaultValue) {
    const base::Variant& v = value.Deref();
    const base::Variant& d = defaultValue.Deref();
    // Tested before the types, so even an Empty value written with an Empty default is stored.
    if (d.IsEmpty()) return false;
    if (v.IsObject() || d.IsObject()) {
        if (!v.IsObject() || !d.IsObject()) return false;
        base::ObjectRef vo = v.ToObject();
        base::ObjectRef dobj = d.ToObject();
        // A Nothing value of whatever class matches a Nothing default. Past this point the default
        // is a real object and just two fonts can be equal.
        if (!dobj) return !vo;
        auto vf = std::dynamic_pointer_cast<StdFont>(vo);
        auto df = std::dynamic_pointer_cast<StdFont>(dobj);
        return vf && df && vf->SameAttributes(*df);
    }
    if (IsNumberType(v.Type()) && IsNumberType(d.Type())) return NumberOf(v) == NumberOf(d);
    if (v.Type() == base::VarType::String && d.Type() == base::VarType::String) {
        return v.ToString() == d.ToString();
    }
    if (v.Type() == base::VarType::Null && d.Type() == base::VarType::Null) return true;
    return false;
}

bool PropertyBag::WasRead(std::string_view name) const {
    return std::any_of(m_readNames.begin(), m_readNames.end(),
                       [&](const std::string& read) { return SameName(read, name); });
}

// Const, yet it adds to the mutable m_readNames, and does so even when no entry exists. The
// returned pointer leads into m_entries, so appending, removing or clearing entries makes it
// invalid.
const base::Variant* PropertyBag::Find(std::string_view name) const {
    if (!WasRead(name)) m_readNames.emplace_back(name);
    for (const auto& [key, value] : m_entries) {
        if (SameName(key, name)) return &value;
    }
    return nullptr;
}

bool PropertyBag::Contains(std::string_view name) const {
    return Find(name) != nullptr;
}

// A replaced entry keeps its place and the spelling of the first write: storing "Caption" and then
// "CAPTION" leaves one entry named "Caption".
void PropertyBag::Store(std::string_view name, base::Variant value) {
    for (auto& [key, stored] : m_entries) {
        if (SameName(key, name)) {
            stored = std::move(value);
            return;
        }
    }
    m_entries.emplace_back(std::string(name), std::move(value));
}

// Goes through Stored as WriteProperty does, so a font is cloned here as well.
void PropertyBag::Set(std::string_view name, base::Variant value) {
    Store(name, Stored(value));
}

// Does nothing for an unknown name. The list of names already read is left alone.
void PropertyBag::Remove(std::string_view name) {
    std::erase_if(m_entries, [&](const Entry& e) { return SameName(e.first, name); });
}

base::Variant PropertyBag::ReadProperty(const std::string& name) const {
    const base::Variant* stored = Find(name);
    // Stored is applied on the way out too: a caller that changes the font it was given does not
    // change the entry.
    return stored ? Stored(*stored) : base::Variant();
}

base::Variant PropertyBag::ReadProperty(const std::string& name,
                                        const base::Variant& defaultValue) {
    const base::Variant* stored = Find(name);
    // The default is handed back without cloning, so a font default is the caller's own object.
    return stored ? Stored(*stored) : defaultValue.Deref();
}

void PropertyBag::WriteProperty(const std::string& name, const base::Variant& value) {
    Store(name, Stored(value));
}

void PropertyBag::WriteProperty(const std::string& name, const base::Variant& value,
                                const base::Variant& defaultValue) {
    if (EqualsDefault(value, defaultValue)) {
        // An earlier entry has to go. After writing 5 and then 0 with default 0, a read would
        // otherwise still give 5.
        Remove(name);
        return;
    }
    Store(name, Stored(value));
}

// Runs convert on the entry and turns a base::Error into a report plus the default. An absent name
// gives the default without a report, and other exceptions pass through.
template <class T, class Convert>
T PropertyBag::ReadTyped(std::string_view name, T defaultValue, Convert convert) {
    const base::Variant* stored = Find(name);
    if (!stored) return defaultValue;
    try {
        return convert(*stored);
    } catch (const base::Error& e) {
        // With owner "List1" and name "Caption" the report names "List1.Caption"; without an owner
        // it names the property alone.
        std::string where = m_owner.empty() ? std::string(name) : m_owner + "." + std::string(name);
        ReportError(e, where);
        return defaultValue;
    }
}

int16_t PropertyBag::ReadInteger(std::string_view name, int16_t def) {
    return ReadTyped(name, def, [](const base::Variant& v) { return v.ToInteger(); });
}
int32_t PropertyBag::ReadLong(std::string_view name, int32_t def) {
    return ReadTyped(name, def, [](const base::Variant& v) { return v.ToLong(); });
}
float PropertyBag::ReadSingle(std::string_view name, float def) {
    return ReadTyped(name, def, [](const base::Variant& v) { return v.ToSingle(); });
}
double PropertyBag::ReadDouble(std::string_view name, double def) {
    return ReadTyped(name, def, [](const base::Variant& v) { return v.ToDouble(); });
}
// Default and result are both scaled by 10000, so a default of 2.5 is passed as 25000.
int64_t PropertyBag::ReadCurrency(std::string_view name, int64_t def) {
    return ReadTyped(name, def, [](const base::Variant& v) { return v.ToCurrency(); });
}
base::Boolean PropertyBag::ReadBoolean(std::string_view name, base::Boolean def) {
    return ReadTyped(name, def, [](const base::Variant& v) { return v.ToBoolean(); });
}
bool PropertyBag::ReadBool(std::string_view name, bool def) {
    return ReadTyped(name, def, [](const base::Variant& v) { return v.ToBool(); });
}
std::string PropertyBag::ReadString(std::string_view name, const std::string& def) {
    return ReadTyped(name, def, [](const base::Variant& v) { return v.ToString(); });
}
// Nothing is converted here, so no error is reported and ReadTyped is not needed.
base::Variant PropertyBag::ReadVariant(std::string_view name, const base::Variant& def) {
    const base::Variant* stored = Find(name);
    return stored ? Stored(*stored) : def.Deref();
}

FontRef PropertyBag::ReadFont(std::string_view name, const FontRef& def) {
    return ReadTyped(name, def, [](const base::Variant& v) -> FontRef {
        base::ObjectRef object = v.ToObject();
        // A stored Nothing is a valid answer and gives null, not the default.
        if (!object) return nullptr;
        auto font = std::dynamic_pointer_cast<StdFont>(object);
        // The error is raised inside ReadTyped's try block, so an object of another class is
        // reported and the default returned.
        if (!font) base::Raise(base::kErrTypeMismatch);
        return font->Clone();
    });
}

PictureRef PropertyBag::ReadPicture(std::string_view name, const PictureRef& def) {
    return ReadTyped(name, def, [](const base::Variant& v) -> PictureRef {
        base::ObjectRef object = v.ToObject();
        if (!object) return nullptr;
        auto picture = std::dynamic_pointer_cast<StdPicture>(object);
        if (!picture) base::Raise(base::kErrTypeMismatch);
        // Unlike a font, the picture is handed out as the stored object itself.
        return picture;
    });
}

// Without a default the value is stored in every case. The other typed writes that take an
// optional default follow the same pattern.
void PropertyBag::WriteInteger(std::string_view name, int16_t value, std::optional<int16_t> def) {
    if (def && *def == value) return Remove(name);
    Store(name, base::Variant(value));
}
void PropertyBag::WriteLong(std::string_view name, int32_t value, std::optional<int32_t> def) {
    if (def && *def == value) return Remove(name);
    Store(name, base::Variant(value));
}
void PropertyBag::WriteSingle(std::string_view name, float value, std::optional<float> def) {
    if (def && *def == value) return Remove(name);
    Store(name, base::Variant(value));
}
void PropertyBag::WriteDouble(std::string_view name, double value, std::optional<double> def) {
    // The comparison is exact, without tolerance. A NaN equals nothing, so it is stored even when
    // the default is NaN.
    if (def && *def == value) return Remove(name);
    Store(name, base::Variant(value));
}
void PropertyBag::WriteBoolean(std::string_view name, bool value, std::optional<bool> def) {
    if (def && *def == value) return Remove(name);
    Store(name, base::Variant::FromBool(value));
}
void PropertyBag::WriteString(std::string_view name, const std::string& value,
                              std::optional<std::string> def) {
    if (def && *def == value) return Remove(name);
    Store(name, base::Variant(value));
}
void PropertyBag::WriteFont(std::string_view name, const FontRef& value, const FontRef& def) {
    // A null font never matches here, so it is stored as Nothing and a later ReadFont gives null
    // instead of its default.
    if (def && value && value->SameAttributes(*def)) return Remove(name);
    Store(name, Stored(base::Variant(std::static_pointer_cast<base::Object>(value))));
}
void PropertyBag::WritePicture(std::string_view name, const PictureRef& value) {
    Store(name, base::Variant(std::static_pointer_cast<base::Object>(value)));
}

const ClassDesc& PropertyBag::Class() {
    // Built on the first call and shared by all bags from then on.
    static const ClassDesc desc = [] {
        ClassDesc d;
        d.name = "PropertyBag";
        d.members = {
            Custom("ReadProperty", 0x60030000, MemberKind::Method,
                   {Param("Name", Text()), Optional("DefaultValue", AnyValue())}, AnyValue(),
                   [](Dispatchable& self, CallArgs args) {
                       auto& bag = static_cast<PropertyBag&>(self);
                       if (args.empty()) base::Raise(449);
                       std::string name = args[0].ToString();
                       // An optional argument can be absent from the list or be present as a
                       // missing marker; both select the overload without a default.
                       if (args.size() < 2 || IsMissing(args[1])) return bag.ReadProperty(name);
                       return bag.ReadProperty(name, args[1]);
                   }),
            Custom("WriteProperty", 0x60030001, MemberKind::Method,
                   {Param("Name", Text()), Param("Value", AnyValue()),
                    Optional("DefaultValue", AnyValue())},
                   Void(),
                   [](Dispatchable& self, CallArgs args) {
                       auto& bag = static_cast<PropertyBag&>(self);
                       if (args.size() < 2) base::Raise(449);
                       std::string name = args[0].ToString();
                       // The choice matters: the overload without a default stores
                       // unconditionally, while the other may remove the entry.
                       if (args.size() < 3 || IsMissing(args[2])) {
                           bag.WriteProperty(name, args[1]);
                       } else {
                           bag.WriteProperty(name, args[1], args[2]);
                       }
                       return base::Variant();
                   }),
        };
        return d;
    }();
    return desc;
}

}  // namespace runtime
