/*
 * Checks the type library that BuildTypeLibrary makes with the help of a lookup, which gives a
 * class's runtime description or null. The first four tests use a lookup that finds nothing, and
 * still expect the full list of types with their order, kinds, flags and identifiers. The later
 * ones supply three small sample descriptions and follow their members, events and enumeration
 * values into the library, then into the text of ListTypeLibrary. The order of types is fixed: 44
 * alternating interfaces and coclasses, 21 event interfaces, then 48 enumerations.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "host/runtime/members.h"
#include "server/classes.h"
#include "server/enums.h"
#include "server/typelib.h"

namespace {

using server::TypeKind;
using server::TypeLib;

// The lookup answers null whatever class is asked for, so tests using this library can only check
// what does not depend on a class description.
TypeLib EmptyLibrary() {
    return server::BuildTypeLibrary([](std::string_view) { return nullptr; });
}

TEST(TypeLibrary, Header) {
    TypeLib lib = EmptyLibrary();
    EXPECT_EQ(lib.name, "Vellacord");
    EXPECT_EQ(lib.majorVersion, 1);
    EXPECT_EQ(lib.minorVersion, 1);
    EXPECT_EQ(lib.lcid, 0u);
    EXPECT_EQ(lib.sysKind, server::SYS_WIN32);
    EXPECT_EQ(lib.libFlags, server::LIBFLAG_FCONTROL);
    // Compared with the server's own record, not a literal, so rewording the description does not
    // break the test; a changed name or version does.
    EXPECT_EQ(lib.helpString, server::Library().description);
    EXPECT_TRUE(lib.helpFile.empty());
    EXPECT_EQ(lib.helpContext, 0u);
    EXPECT_EQ(lib.libid, server::LibraryId());
}

TEST(TypeLibrary, DescriptionsInLibraryOrder) {
    TypeLib lib = EmptyLibrary();
    // Stops the test on a wrong count, because the checks below index up to 112.
    ASSERT_EQ(lib.types.size(), 113u);
    // The landmarks include the edges of the three blocks: 43 is the last coclass and 44 the first
    // event interface, 64 the last event interface and 65 the first enumeration. A type inserted
    // in an earlier block shifts the later ones and fails here.
    const std::pair<int, const char*> landmarks[] = {
        {0, "_tzColorPicker"},     {1, "tzColorPicker"},          {2, "_tzDDCalculator"},
        {4, "_czDDCalcISubclass"}, {5, "czDDCalcISubclass"},      {43, "RazizIzave"},
        {44, "__tzColorPicker"},   {45, "__tzDDCalculator"},      {46, "__tzDualList"},
        {64, "__RazizIzave"},      {65, "cpAppearanceConstants"}, {112, "enuBorderStyle"},
    };
    for (const auto& [index, name] : landmarks)
        EXPECT_EQ(lib.types[static_cast<size_t>(index)].name, name) << index;
    // This class has no event interface, which is why 22 classes give only 21 of them: 44 + 21 =
    // 65, the index of the first enumeration.
    EXPECT_EQ(lib.IndexOf("__czDDCalcISubclass"), -1);

    // Default interfaces and coclasses alternate; the classes follow the public objects of the
    // project in project order.
    std::vector<std::string_view> publicClasses;
    for (const auto& object : server::ProjectObjects())
        if (object.isPublic) publicClasses.push_back(object.name);
    ASSERT_EQ(publicClasses.size(), 22u);
    // Class i takes slots 2i and 2i + 1: for i = 2, slot 4 holds _czDDCalcISubclass and slot 5
    // czDDCalcISubclass. The last pair ends at 43.
    for (size_t i = 0; i < 22; ++i) {
        EXPECT_EQ(lib.types[2 * i].name, "_" + std::string(publicClasses[i]));
        EXPECT_EQ(lib.types[2 * i + 1].name, publicClasses[i]);
    }
}

TEST(TypeLibrary, KindsFlagsAndIdentifiers) {
    TypeLib lib = EmptyLibrary();
    for (size_t i = 0; i < lib.types.size(); ++i) {
        const server::TypeInfo& t = lib.types[i];
        SCOPED_TRACE(t.name);
        if (i < 44 && i % 2 == 0) {
            // Dropping the one leading underscore gives the name the class record is found under;
            // the event interfaces below drop two.
            const auto* record = server::FindClassRecord(t.name.substr(1));
            EXPECT_EQ(t.kind, TypeKind::Dispatch);
            // This value exceeds the event interfaces' 0x1090 by 0x140, the dual and oleautomation
            // flags that the listing test expects on default interfaces only.
            EXPECT_EQ(t.flags, 0x11D0);
            EXPECT_EQ(t.guid, record->defaultIid);
            EXPECT_EQ(t.baseInterface, "IDispatch");
        } else if (i < 44) {
            const auto* record = server::FindClassRecord(t.name);
            EXPECT_EQ(t.kind, TypeKind::CoClass);
            EXPECT_EQ(t.guid, record->clsid);
            EXPECT_EQ(t.flags, record->IsControl() ? 0x20 : 0);
        } else if (i < 65) {
            const auto* record = server::FindClassRecord(t.name.substr(2));
            EXPECT_EQ(t.kind, TypeKind::Dispatch);
            EXPECT_EQ(t.flags, 0x1090);
            EXPECT_EQ(t.guid, record->eventIid);
        } else {
            EXPECT_EQ(t.kind, TypeKind::Enum);
        }
    }
}

TEST(TypeLibrary, CoclassInterfaces) {
    TypeLib lib = EmptyLibrary();
    using server::IMPLTYPEFLAG_FDEFAULT;
    using server::IMPLTYPEFLAG_FSOURCE;
    // Flattens a coclass's interfaces to name and flag pairs in their stored order, so one
    // comparison covers the names, the flags and the sequence.
    auto interfacesOf = [&](const char* name) {
        std::vector<std::pair<std::string, uint32_t>> out;
        for (const auto& i : lib.Find(name)->interfaces) out.emplace_back(i.name, i.flags);
        return out;
    };
    using List = std::vector<std::pair<std::string, uint32_t>>;
    // The second entry is another class's default interface, which this coclass also implements;
    // it has no flags because it is neither the default nor a source of events.
    EXPECT_EQ(interfacesOf("tzDDCalculator"),
              (List{{"_tzDDCalculator", IMPLTYPEFLAG_FDEFAULT},
                    {"_czDDCalcISubclass", 0},
                    {"__tzDDCalculator", IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE}}));
    EXPECT_EQ(interfacesOf("czDDCalcISubclass"),
              (List{{"_czDDCalcISubclass", IMPLTYPEFLAG_FDEFAULT}}));
    EXPECT_EQ(interfacesOf("riDadude"),
              (List{{"_riDadude", IMPLTYPEFLAG_FDEFAULT},
                    {"__riDadude", IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE}}));
    ASSERT_TRUE(lib.Find("__QzCommonDialog"));
    ASSERT_TRUE(lib.Find("__tzDualList"));
}

// A small member table standing for a control that has been built.
const runtime::ClassDesc& SampleDesc() {
    // Built once on the first call and kept for the whole run, so the address that the lookup
    // hands out stays valid.
    static const runtime::ClassDesc desc = [] {
        using base::VarType;
        using runtime::MemberDesc;
        using runtime::MemberKind;
        using runtime::TypeDesc;
        runtime::ClassDesc d;
        d.name = "riDadude";
        d.help = "A themed button";
        // Style appears twice under one dispid, as a getter and a setter, and must stay two
        // members. Refresh covers the remaining cases: a hidden method without help text, with an
        // optional argument and its default.
        d.members = {
            MemberDesc{.name = "Style",
                       .dispid = 0x68030016,
                       .kind = MemberKind::PropertyGet,
                       .result = TypeDesc::Of(VarType::Long, "isbStyle"),
                       .help = "Look of the button"},
            MemberDesc{
                .name = "Style",
                .dispid = 0x68030016,
                .kind = MemberKind::PropertyPut,
                .params = {{.name = "NewValue", .type = TypeDesc::Of(VarType::Long, "isbStyle")}},
                .result = TypeDesc::Void(),
                .help = "Look of the button"},
            MemberDesc{.name = "Refresh",
                       .dispid = 0x60030000,
                       .kind = MemberKind::Method,
                       .params = {{.name = "Now",
                                   .type = TypeDesc::Of(VarType::Boolean),
                                   .optional = true,
                                   .defaultValue = base::Variant::FromBool(true)}},
                       .flags = runtime::kFlagHidden},
        };
        // Neither MouseDown parameter is marked here as passed by reference, yet the library is
        // expected to present both that way.
        d.events = {
            MemberDesc{.name = "Click", .dispid = 1, .kind = MemberKind::Event},
            MemberDesc{.name = "MouseDown",
                       .dispid = 2,
                       .kind = MemberKind::Event,
                       .params = {{.name = "Button", .type = TypeDesc::Of(VarType::Integer)},
                                  {.name = "X", .type = TypeDesc::Of(VarType::Single)}}}};
        // The gap between 0 and 10 shows that values are carried over, not numbered by position.
        d.enums = {{"isbStyle", {{"isbNormal", 0}, {"isbMacOSX", 10}}}};
        return d;
    }();
    return desc;
}

// The common dialog, built: its enumerations' members live in its class description.
const runtime::ClassDesc& SampleDialogDesc() {
    static const runtime::ClassDesc desc = [] {
        runtime::ClassDesc d;
        d.name = "QzCommonDialog";
        // HelpConstants must stay undeclared here, since a later test expects it to have no
        // members. The negative value checks that signed numbers reach the listing unchanged.
        d.enums = {{"ColorConstants", {{"cdlCCRGBInit", 1}}},
                   {"FileOpenConstants", {{"cdlOFNNoReadOnlyReturn", -32768}}}};
        return d;
    }();
    return desc;
}

// A class whose enumeration has member names with spaces.
const runtime::ClassDesc& SamplePickerDesc() {
    static const runtime::ClassDesc desc = [] {
        runtime::ClassDesc d;
        d.name = "tzColorPicker";
        // A name that starts with a digit is no plain identifier, and the listing is expected to
        // write it as [3D].
        d.enums = {{"cpAppearanceConstants", {{"Flat", 0}, {"3D", 1}}}};
        return d;
    }();
    return desc;
}

TypeLib SampleLibrary() {
    // The return type is spelled out because the branches return both pointers and nullptr, from
    // which a lambda cannot deduce one type.
    return server::BuildTypeLibrary([](std::string_view name) -> const runtime::ClassDesc* {
        if (name == "riDadude") return &SampleDesc();
        if (name == "QzCommonDialog") return &SampleDialogDesc();
        if (name == "tzColorPicker") return &SamplePickerDesc();
        return nullptr;
    });
}

TEST(TypeLibrary, MembersComeFromTheMemberTable) {
    TypeLib lib = SampleLibrary();
    const server::TypeInfo& iface = *lib.Find("_riDadude");
    ASSERT_EQ(iface.members.size(), 3u);
    EXPECT_EQ(iface.members[0].kind, server::MemberKind::PropertyGet);
    EXPECT_EQ(iface.members[0].resultType, "isbStyle");
    EXPECT_EQ(iface.members[1].kind, server::MemberKind::PropertyPut);
    // Getter and setter share the dispid, so only their kind tells them apart.
    EXPECT_EQ(iface.members[1].dispid, iface.members[0].dispid);
    EXPECT_FALSE(iface.members[1].params[0].byRef);
    EXPECT_EQ(iface.members[2].flags, server::FUNCFLAG_FHIDDEN);
    // The Boolean default arrives as text, in the form the listing puts inside defaultvalue(True).
    EXPECT_EQ(iface.members[2].params[0].defaultValue, "True");
    EXPECT_EQ(lib.Find("riDadude")->help, "A themed button");

    // Event arguments always go by reference.
    const server::TypeInfo& events = *lib.Find("__riDadude");
    ASSERT_EQ(events.members.size(), 2u);
    for (const auto& p : events.members[1].params) EXPECT_TRUE(p.byRef) << p.name;
    // The lookup returns null for QzCommand, so its interface is listed but has no members.
    EXPECT_TRUE(lib.Find("_QzCommand")->members.empty());
}

TEST(TypeLibrary, AnEnumerationComesFromItsOwnersClassDescriptionOnceBuilt) {
    using Values = std::vector<std::pair<std::string, int32_t>>;
    auto valuesOf = [](const TypeLib& lib, std::string_view name) {
        Values out;
        for (const auto& v : lib.Find(name)->values) out.emplace_back(v.name, v.value);
        return out;
    };
    // A null lookup is accepted as well. The enumeration itself must still exist, since valuesOf
    // dereferences what Find returns; just its values are absent.
    TypeLib unbuilt = server::BuildTypeLibrary(nullptr);
    EXPECT_TRUE(valuesOf(unbuilt, "isbStyle").empty()) << "riDadude's members live in its class";
    TypeLib built = SampleLibrary();
    EXPECT_EQ(valuesOf(built, "isbStyle"), (Values{{"isbNormal", 0}, {"isbMacOSX", 10}}));
    EXPECT_EQ(valuesOf(built, "ColorConstants"), (Values{{"cdlCCRGBInit", 1}}));
    // The library's help strings stay with the enumeration, wherever its members come from.
    EXPECT_EQ(built.Find("ColorConstants")->values[0].help, "cdlCCRGBInit");
    EXPECT_EQ(built.Find("isbStyle")->values[0].help, "");
    // A registered class that does not declare the enumeration leaves it without members.
    EXPECT_TRUE(valuesOf(built, "HelpConstants").empty());
}

TEST(TypeLibrary, ListingShowsEveryTypeMemberAndValue) {
    std::string text = server::ListTypeLibrary(SampleLibrary());
    // The newline ends the number, so the search for type 1 cannot be satisfied by type 10 or 112.
    for (int i = 0; i < 113; ++i)
        EXPECT_NE(text.find("// type " + std::to_string(i) + "\n"), std::string::npos) << i;
    // Fragments with line breaks also fix the layout, with attributes on one line and the
    // declaration indented below. They show the type names too: Boolean becomes VARIANT_BOOL,
    // Integer becomes short, and an enumeration keeps its own name.
    const char* expected[] = {
        "library Vellacord {",
        "version(1.1)",
        "lcid(0)",
        "    control,\n",
        "interface _riDadude : IDispatch {",
        "dispinterface __riDadude : IDispatch {",
        "hidden, dual, nonextensible, oleautomation, dispatchable, typeflags(0x11D0)",
        "hidden, nonextensible, dispatchable, typeflags(0x1090)",
        "[id(0x68030016), propget, helpstring(\"Look of the button\")]\n            isbStyle "
        "Style();",
        "[id(0x68030016), propput, helpstring(\"Look of the button\")]\n            void "
        "Style([in] isbStyle NewValue);",
        "[id(0x60030000), hidden]\n            void Refresh([in, optional, defaultvalue(True)] "
        "VARIANT_BOOL Now);",
        "void MouseDown([in, out] short* Button, [in, out] single* X);",
        "coclass tzDDCalculator {\n        [default] interface _tzDDCalculator;\n        interface "
        "_czDDCalcISubclass;\n        [default, source] dispinterface __tzDDCalculator;",
        "[helpstring(\"cdlOFNNoReadOnlyReturn\")] cdlOFNNoReadOnlyReturn = -32768",
        "[3D] = 1",
        "} enuBorderStyle;",
    };
    // Each search starts at the beginning of the text, so the order of the fragments is not
    // checked.
    for (const char* piece : expected) EXPECT_NE(text.find(piece), std::string::npos) << piece;
}

}  // namespace
