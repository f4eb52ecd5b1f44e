// The persistence round trip of a control, driven by its member table.
//
// Every property that the member table lets a host both read and write is either stored (listed
// with its stored name when that differs, and a test value where the type alone cannot give
// one) or named as not stored. A property the test lists in neither place fails it, so a new
// property cannot slip past its storage. Use it from a test of a RuntimeHost fixture:
//
//     TEST_F(RiDadudeHost, EveryStoredPropertySurvivesASaveAndALoad) {
//         test_support::RoundTrip trip{.progId = "Vellacord.riDadude"};
//         trip.stored = {{"Style", Variant(int32_t{3})},
//                        {"ToolTip", {}, "ToolTipText"},  // value from its type
//                        ...};
//         trip.notStored = {"Value"};
//         test_support::ExpectRoundTrip(*form, trip);
//     }
//
// For each stored property alone, on an instance loaded from empty storage: put its test value
// (different from the loaded default), save, and expect the storage to differ from the default
// instance's save under exactly its stored name (and the names it lists in `alsoStores`); load
// that storage into a new instance, compare every stored property, save again and compare the
// two storages. Then once more with every property put at the same time. A wrong stored name,
// a field saved or loaded in another's place, and a missing write or read each fail.
//
// Test values the type gives: Boolean the opposite of the default; a text "<name> value"; a
// colour, a plain number or an enumeration member (of the class's own enums) that no other
// property of the test uses; a font with all eight attributes changed; a small bitmap picture.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/base/numbers.h"
#include "host/platform/gdi/surface.h"
#include "host/runtime/dispatch.h"
#include "host/runtime/extender.h"
#include "host/runtime/font.h"
#include "host/runtime/form.h"
#include "host/runtime/members.h"
#include "host/runtime/picture.h"
#include "host/runtime/propertybag.h"
#include "host/runtime/usercontrol.h"

namespace test_support {

struct StoredProperty {
    std::string property;      // the member table's name
    base::Variant value = {};  // the test value; Empty: one chosen from the property's type
    std::string storedName;    // the key in storage; "": the property's name
    // Other keys a put of this property changes as well (a font stored also attribute by
    // attribute).
    std::vector<std::string> alsoStores = {};
};

struct RoundTrip {
    std::string progId;
    std::vector<StoredProperty> stored;
    std::vector<std::string> notStored;  // readable and writable, but not persisted
    float width = 1500;                  // twips
    float height = 600;
};

namespace round_trip_detail {

inline bool IsNumber(const base::Variant& v) {
    const base::VarType t = v.Deref().Type();
    return t != base::VarType::String && t != base::VarType::Object && t != base::VarType::Empty &&
           t != base::VarType::Null;
}

// A value as text that two equal values share, whatever object holds them.
inline std::string ValueText(const base::Variant& variant) {
    const base::Variant& v = variant.Deref();
    if (v.IsNothing()) return "Nothing";
    if (v.IsObject()) {
        auto object = v.ToObject();
        if (auto font = std::dynamic_pointer_cast<runtime::StdFont>(object)) {
            return "Font(" + font->Name() + "," + base::NumberText(font->Size()) + "," +
                   std::to_string(font->Bold()) + std::to_string(font->Italic()) +
                   std::to_string(font->Underline()) + std::to_string(font->Strikethrough()) + "," +
                   std::to_string(font->Weight()) + "," + std::to_string(font->Charset()) + ")";
        }
        if (auto picture = std::dynamic_pointer_cast<runtime::StdPicture>(object)) {
            std::string text = "Picture(" + std::to_string(picture->Type()) + "," +
                               std::to_string(picture->PixelWidth()) + "x" +
                               std::to_string(picture->PixelHeight());
            if (auto surface = gdi::SurfaceOfBitmap(static_cast<HBITMAP>(picture->Handle()))) {
                text += ",pixel " + std::to_string(surface->Pixel(0, 0));
            }
            return text + ")";
        }
        return "Object " + runtime::TypeNameOf(v);
    }
    if (v.IsString()) return "\"" + v.ToString() + "\"";
    if (IsNumber(v)) return base::NumberText(v.ToDouble());
    return runtime::TypeNameOf(v);
}

inline const runtime::MemberDesc* Accessor(const runtime::ClassDesc& desc, const std::string& name,
                                           runtime::MemberKind kind) {
    for (const auto& m : desc.members) {
        if (m.kind == kind && runtime::SameName(m.name, name)) return &m;
    }
    return nullptr;
}

// The properties a host can both read (without arguments) and write.
inline std::vector<std::string> ReadWriteProperties(const runtime::ClassDesc& desc) {
    using runtime::MemberKind;
    std::vector<std::string> out;
    for (const auto& m : desc.members) {
        bool readable = (m.kind == MemberKind::PropertyGet && m.params.empty()) ||
                        m.kind == MemberKind::DataMember;
        if (!readable) continue;
        bool writable = m.kind == MemberKind::DataMember ||
                        Accessor(desc, m.name, MemberKind::PropertyPut) ||
                        Accessor(desc, m.name, MemberKind::PropertyPutRef);
        if (writable) out.push_back(m.name);
    }
    return out;
}

inline runtime::TypeDesc TypeOf(const runtime::ClassDesc& desc, const std::string& name) {
    if (auto get = Accessor(desc, name, runtime::MemberKind::PropertyGet)) return get->result;
    if (auto data = Accessor(desc, name, runtime::MemberKind::DataMember)) return data->result;
    return {};
}

inline const runtime::EnumDesc* FindEnum(const runtime::ClassDesc& desc, const std::string& name) {
    for (const auto& e : desc.enums) {
        if (runtime::SameName(e.name, name)) return &e;
    }
    return nullptr;
}

inline std::shared_ptr<runtime::StdFont> ChangedFont(const base::Variant& current) {
    auto font = std::dynamic_pointer_cast<runtime::StdFont>(current.Deref().ToObject());
    auto changed = font ? font->Clone() : runtime::StdFont::Create();
    changed->SetName(changed->Name() == "Courier New" ? "Arial" : "Courier New");
    changed->SetSize(changed->Size() + 3);
    changed->SetWeight(changed->Weight() >= 600 ? 300 : 800);  // Bold follows the weight
    changed->SetItalic(!changed->Italic());
    changed->SetUnderline(!changed->Underline());
    changed->SetStrikethrough(!changed->Strikethrough());
    changed->SetCharset(changed->Charset() == 2 ? 0 : 2);
    return changed;
}

// A font value for a test that gives its own (a control that keeps only some attributes).
inline base::Variant FontValue(std::string name, double size, bool bold, bool italic,
                               bool underline, bool strikethrough) {
    auto font = runtime::StdFont::Create(std::move(name), size, bold, italic);
    font->SetUnderline(underline);
    font->SetStrikethrough(strikethrough);
    return base::Variant(base::ObjectRef(font));
}

inline base::Variant TestPicture(uint32_t pixel) {
    auto surface = std::make_shared<gdi::Surface>(3, 2, pixel);
    return base::Variant(
        base::ObjectRef(runtime::StdPicture::FromBitmap(gdi::CreateBitmapFromSurface(surface))));
}

class Runner {
  public:
    Runner(runtime::HostForm& form, const RoundTrip& trip) : m_form(form), m_trip(trip) {}

    void Run() {
        m_desc = runtime::FindClass(m_trip.progId);
        ASSERT_NE(m_desc, nullptr) << m_trip.progId << " is not registered";
        ASSERT_NO_FATAL_FAILURE(CheckEveryPropertyIsListed());
        runtime::PropertyBag empty;
        auto fresh = Load(empty);
        m_defaults = Save(*fresh);
        ASSERT_NO_FATAL_FAILURE(ChooseValues(*fresh));
        fresh->Destroy();

        for (const auto& p : m_trip.stored) {
            SCOPED_TRACE("the round trip of " + p.property + " alone");
            auto source = Load(empty);
            ASSERT_NO_FATAL_FAILURE(PutValue(*source, p));
            auto saved = Save(*source);
            std::set<std::string> expected = {StoredName(p)};
            expected.insert(p.alsoStores.begin(), p.alsoStores.end());
            EXPECT_EQ(ChangedKeys(m_defaults, saved), expected);
            CheckCopy(source, saved);
        }

        SCOPED_TRACE("the round trip of every property at once");
        auto source = Load(empty);
        for (const auto& p : m_trip.stored) ASSERT_NO_FATAL_FAILURE(PutValue(*source, p));
        for (const auto& p : m_trip.stored) {
            EXPECT_EQ(ValueText(Get(*source, p.property)), ValueText(m_values[p.property]))
                << p.property << " changed when a later property was put";
        }
        auto saved = Save(*source);
        for (const auto& p : m_trip.stored) {
            EXPECT_TRUE(HasExactKey(saved, StoredName(p))) << StoredName(p);
        }
        CheckCopy(source, saved);
    }

  private:
    void CheckEveryPropertyIsListed() {
        std::set<std::string> listed;
        for (const auto& p : m_trip.stored) {
            ASSERT_TRUE(listed.insert(Lower(p.property)).second) << p.property << " listed twice";
        }
        for (const auto& n : m_trip.notStored) {
            ASSERT_TRUE(listed.insert(Lower(n)).second) << n << " listed twice";
        }
        std::set<std::string> members;
        for (const auto& name : ReadWriteProperties(*m_desc)) {
            members.insert(Lower(name));
            EXPECT_TRUE(listed.count(Lower(name)))
                << name << " is readable and writable: list it as stored or as not stored";
        }
        for (const auto& name : listed) {
            EXPECT_TRUE(members.count(name)) << name << " is not a read/write property";
        }
    }

    // Picks the values the test did not give, each unlike the default and unlike the others.
    void ChooseValues(runtime::Extender& fresh) {
        std::set<std::string> used;
        for (const auto& p : m_trip.stored) {
            if (!p.value.IsEmpty()) used.insert(ValueText(p.value));
        }
        int32_t seed = 0x00203040;
        for (const auto& p : m_trip.stored) {
            base::Variant value = p.value;
            const base::Variant current = Get(fresh, p.property);
            if (value.IsEmpty()) value = FromType(p.property, current, used, seed);
            ASSERT_FALSE(value.IsEmpty())
                << p.property << ": its type (" << TypeOf(*m_desc, p.property).name
                << ") gives no test value; give one in the test";
            ASSERT_NE(ValueText(value), ValueText(current))
                << p.property << ": the test value is the loaded default";
            used.insert(ValueText(value));
            m_values[p.property] = value;
        }
    }

    base::Variant FromType(const std::string& name, const base::Variant& current,
                           const std::set<std::string>& used, int32_t& seed) {
        const runtime::TypeDesc type = TypeOf(*m_desc, name);
        auto unused = [&](const base::Variant& v) {
            return !used.count(ValueText(v)) && ValueText(v) != ValueText(current);
        };
        switch (type.type) {
            case base::VarType::Boolean:
                return base::Variant::FromBool(!current.Deref().ToBool());
            case base::VarType::String:
                return base::Variant(name + " value");
            case base::VarType::Object:
                if (type.name == "IFontDisp")
                    return base::Variant(base::ObjectRef(ChangedFont(current)));
                if (type.name == "IPictureDisp")
                    return TestPicture(static_cast<uint32_t>(seed += 0x111));
                return {};
            default:
                break;
        }
        if (!type.name.empty() && type.name != "OLE_COLOR") {
            const runtime::EnumDesc* e = FindEnum(*m_desc, type.name);
            if (!e) return {};
            for (const auto& [member, number] : e->members) {
                base::Variant v(number);
                if (unused(v)) return v;
            }
            // Every member is taken by another property: any one unlike the default.
            for (const auto& [member, number] : e->members) {
                if (base::Variant(number).ToDouble() != current.Deref().ToDouble()) {
                    return base::Variant(number);
                }
            }
            return {};
        }
        if (type.name == "OLE_COLOR") {
            base::Variant v;
            do v = base::Variant(seed += 0x030201);
            while (!unused(v));
            return v;
        }
        if (!IsNumber(current)) return {};
        for (int32_t step = 1;; ++step) {
            base::Variant v(current.Deref().ToDouble() + step);
            base::Variant typed = runtime::Coerce(v, runtime::TypeDesc::Of(type.type));
            if (unused(typed)) return typed;
        }
    }

    void PutValue(runtime::Extender& control, const StoredProperty& p) {
        const base::Variant& value = m_values.at(p.property);
        auto object = ObjectOf(control);
        try {
            if (Accessor(*m_desc, p.property, runtime::MemberKind::PropertyPutRef)) {
                runtime::PutPropertyRef(object, p.property, value);
            } else {
                runtime::PutProperty(object, p.property, value);
            }
        } catch (const base::Error& e) {
            FAIL() << p.property << " = " << ValueText(value) << " raised error " << e.number;
        }
        ASSERT_EQ(ValueText(Get(control, p.property)), ValueText(value))
            << p.property << " does not keep its test value";
    }

    // Loads `saved` into a new instance in place of `source` (under the same name, so that
    // defaults taken from the name agree), compares every stored property, and saves again.
    void CheckCopy(const runtime::ExtenderRef& source, const runtime::PropertyBagRef& saved) {
        std::map<std::string, std::string> before;
        for (const auto& p : m_trip.stored)
            before[p.property] = ValueText(Get(*source, p.property));
        source->Destroy();
        auto copy = Load(*saved);
        for (const auto& p : m_trip.stored) {
            EXPECT_EQ(ValueText(Get(*copy, p.property)), before[p.property])
                << p.property << " after the load";
        }
        EXPECT_EQ(Texts(*Save(*copy)), Texts(*saved)) << "the second save differs";
        copy->Destroy();
    }

    runtime::ExtenderRef Load(runtime::PropertyBag& storage) {
        runtime::Placement placement;
        placement.name = "RoundTrip1";
        placement.width = m_trip.width;
        placement.height = m_trip.height;
        return m_form.AddControl(m_trip.progId, placement, &storage);
    }
    runtime::PropertyBagRef Save(runtime::Extender& control) { return m_form.SaveControl(control); }

    static base::ObjectRef ObjectOf(runtime::Extender& control) { return control.ControlObject(); }
    static base::Variant Get(runtime::Extender& control, const std::string& name) {
        return runtime::GetProperty(ObjectOf(control), name);
    }

    std::string StoredName(const StoredProperty& p) const {
        return p.storedName.empty() ? p.property : p.storedName;
    }
    static bool HasExactKey(const runtime::PropertyBagRef& bag, const std::string& key) {
        for (const auto& [k, v] : bag->Entries()) {
            if (k == key) return true;
        }
        return false;
    }
    static std::vector<std::string> Texts(const runtime::PropertyBag& bag) {
        std::vector<std::string> out;
        for (const auto& [k, v] : bag.Entries()) out.push_back(k + "=" + ValueText(v));
        return out;
    }
    // The keys (as stored) whose value differs between two saves, or that only one holds.
    static std::set<std::string> ChangedKeys(const runtime::PropertyBagRef& a,
                                             const runtime::PropertyBagRef& b) {
        std::map<std::string, std::string> left, right;
        for (const auto& [k, v] : a->Entries()) left[k] = ValueText(v);
        for (const auto& [k, v] : b->Entries()) right[k] = ValueText(v);
        std::set<std::string> out;
        for (const auto& [k, v] : left) {
            if (!right.count(k) || right[k] != v) out.insert(k);
        }
        for (const auto& [k, v] : right) {
            if (!left.count(k)) out.insert(k);
        }
        return out;
    }
    static std::string Lower(std::string s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        return s;
    }

    runtime::HostForm& m_form;
    const RoundTrip& m_trip;
    const runtime::ClassDesc* m_desc = nullptr;
    runtime::PropertyBagRef m_defaults;
    std::map<std::string, base::Variant> m_values;
};

}  // namespace round_trip_detail

using round_trip_detail::FontValue;

// Runs the round trip on `form` (a RuntimeHost's form).
inline void ExpectRoundTrip(runtime::HostForm& form, const RoundTrip& trip) {
    round_trip_detail::Runner(form, trip).Run();
}

}  // namespace test_support
