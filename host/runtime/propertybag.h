// The host's property storage for one control instance: named values, names compared
// case-insensitively, kept in the order first written.
//
// read(name, default) gives the stored value or the default; read(name) gives Empty (Nothing
// for an object). write(name, value) always stores; write(name, value, default) stores nothing
// (and drops an earlier entry) when the value equals the default: numbers of any type compare
// by value (Boolean as -1/0), strings exactly, an Empty default never equals, a font equals a
// font default with all eight attributes equal, a picture equals only a Nothing default and
// only when it is Nothing itself.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/base/variant.h"
#include "host/runtime/dispatch.h"
#include "host/runtime/font.h"
#include "host/runtime/picture.h"

namespace runtime {

class PropertyBag : public Dispatchable {
  public:
    using Entry = std::pair<std::string, base::Variant>;

    // Late-bound members (what a control hands to its host in an event).
    base::Variant ReadProperty(const std::string& name, const base::Variant& defaultValue);
    base::Variant ReadProperty(const std::string& name) const;
    void WriteProperty(const std::string& name, const base::Variant& value,
                       const base::Variant& defaultValue);
    void WriteProperty(const std::string& name, const base::Variant& value);

    // Typed reads for C++ controls. A stored value of another type is converted as the runtime
    // converts it ("12" into a Long); one that cannot be gives the default and is reported to
    // the error sink.
    int16_t ReadInteger(std::string_view name, int16_t defaultValue);
    int32_t ReadLong(std::string_view name, int32_t defaultValue);
    float ReadSingle(std::string_view name, float defaultValue);
    double ReadDouble(std::string_view name, double defaultValue);
    int64_t ReadCurrency(std::string_view name, int64_t defaultScaled);
    base::Boolean ReadBoolean(std::string_view name, base::Boolean defaultValue);
    bool ReadBool(std::string_view name, bool defaultValue);
    std::string ReadString(std::string_view name, const std::string& defaultValue);
    base::Variant ReadVariant(std::string_view name, const base::Variant& defaultValue);
    // A new font object (a copy of the stored one) or the default object itself.
    FontRef ReadFont(std::string_view name, const FontRef& defaultValue);
    PictureRef ReadPicture(std::string_view name, const PictureRef& defaultValue = nullptr);

    // Typed writes; Boolean values are written as Boolean variants.
    void WriteInteger(std::string_view name, int16_t value, std::optional<int16_t> def = {});
    void WriteLong(std::string_view name, int32_t value, std::optional<int32_t> def = {});
    void WriteSingle(std::string_view name, float value, std::optional<float> def = {});
    void WriteDouble(std::string_view name, double value, std::optional<double> def = {});
    void WriteBoolean(std::string_view name, bool value, std::optional<bool> def = {});
    void WriteString(std::string_view name, const std::string& value,
                     std::optional<std::string> def = {});
    void WriteFont(std::string_view name, const FontRef& value, const FontRef& def = nullptr);
    void WritePicture(std::string_view name, const PictureRef& value);

    // The stored entries, for hosts that save them.
    bool Contains(std::string_view name) const;
    const base::Variant* Find(std::string_view name) const;  // counts as a read
    // Whether a read (typed or late-bound, Contains and Find included) asked for `name`.
    bool WasRead(std::string_view name) const;
    const std::vector<Entry>& Entries() const { return m_entries; }
    void Set(std::string_view name, base::Variant value);  // stores as given
    void Remove(std::string_view name);
    void Clear() { m_entries.clear(); }
    bool Empty() const { return m_entries.empty(); }

    // The equality rule of write(name, value, default).
    static bool EqualsDefault(const base::Variant& value, const base::Variant& defaultValue);

    // Who owns the bag, for error reports ("riDadude1").
    void SetOwnerName(std::string name) { m_owner = std::move(name); }

    static const ClassDesc& Class();
    const ClassDesc& Describe() const override { return Class(); }

  private:
    template <class T, class Convert>
    T ReadTyped(std::string_view name, T defaultValue, Convert convert);
    void Store(std::string_view name, base::Variant value);

    std::vector<Entry> m_entries;
    mutable std::vector<std::string> m_readNames;
    std::string m_owner;
};

using PropertyBagRef = std::shared_ptr<PropertyBag>;

}  // namespace runtime
