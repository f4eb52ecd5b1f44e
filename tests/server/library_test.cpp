// The server together with every control built so far: the controls' member tables must fit
// the library's data, and every built control can be created through its factory.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "host/runtime/members.h"
#include "server/activation.h"
#include "server/classes.h"
#include "server/enums.h"
#include "server/typelib.h"

namespace {

using server::ClassRecord;
using server::TypeKind;
using server::TypeLib;

// A control declares only enumerations the library lists.
TEST(Enumerations, EveryDeclaredOneIsInTheLibrarysList) {
    // Walks the classes, not the descriptors. A class without a descriptor of exactly its own name
    // is skipped, so the test covers a control as soon as its descriptor is linked in.
    for (const ClassRecord& r : server::ClassTable()) {
        const runtime::ClassDesc* desc = runtime::FindClass(r.name);
        if (!desc || desc->name != r.name) continue;
        for (const runtime::EnumDesc& declared : desc->enums) {
            const server::EnumRecord* listed = server::FindEnumeration(declared.name);
            ASSERT_TRUE(listed) << r.name << " declares " << declared.name;
            // Being listed is not enough: the record must name the declaring class as owner, so
            // two controls cannot both declare the same enumeration.
            EXPECT_EQ(listed->owner, r.name) << declared.name;
        }
    }
}

TEST(Enumerations, EveryOneHasItsMembersWithDistinctNames) {
    // The enumeration records carry the name and owner, while the values are read from the type
    // library. An empty value list therefore points at the owner's declaration.
    TypeLib lib = server::TypeLibrary();
    for (const server::EnumRecord& record : server::Enumerations()) {
        const server::TypeInfo* e = lib.Find(record.name);
        ASSERT_TRUE(e) << record.name;
        EXPECT_FALSE(e->values.empty())
            << record.name << ": its owner " << record.owner << " must declare it";
        std::set<std::string> names;
        for (const auto& v : e->values) EXPECT_TRUE(names.insert(v.name).second) << v.name;
    }
}

TEST(Enumerations, ValuesThatMatter) {
    // Picks values that are easy to get wrong. The two -32768 entries are 0x8000 read as a signed
    // 16-bit number, not 32768. Names such as "3D" and "Left Justify" are not valid C++
    // identifiers and must be kept as plain text.
    TypeLib lib = server::TypeLibrary();
    struct Case {
        const char* enumName;
        const char* member;
        int32_t value;
    };
    const Case cases[] = {
        {"FileOpenConstants", "cdlOFNNoReadOnlyReturn", -32768},
        {"FontsConstants", "cdlCFWYSIWYG", -32768},
        {"FileOpenConstants", "cdlOFNExplorer", 0x80000},
        {"HelpConstants", "cdlHelpPartialKey", 0x105},
        {"PrinterConstants", "cdlPDUseDevModeCopies", 0x40000},
        {"BrowseForFolderConstants", "BIF_BROWSEINCLUDEFILES", 0x4000},
        {"PrinterOrientationConstants", "cdlLandscape", 2},
        {"ThreadPriority", "thpLowest", -2},
        {"SpeedEnum", "spInstantaneous", -1},
        {"isbStyle", "isbMacOSX", 10},
        {"dcAlignmentConstants", "Left Justify", 0},
        {"cpAppearanceConstants", "3D", 1},
        {"enum_qzcmd_Alignment", "Right_Bottom", 8},
        {"ThemeOptions", "Penny Wise", 8},
        {"EMsgResponse", "emrPreprocess", 2},
    };
    for (const Case& c : cases) {
        const server::TypeInfo* e = lib.Find(c.enumName);
        ASSERT_TRUE(e) << c.enumName;
        // Tells a missing member from a wrong value: the comparison inside the loop does not run
        // at all if the name is absent.
        bool found = false;
        for (const auto& m : e->values)
            if (m.name == c.member) {
                found = true;
                EXPECT_EQ(m.value, c.value) << c.member;
            }
        EXPECT_TRUE(found) << c.member;
    }
}

TEST(Enumerations, SpecialFoldersAreTheThirtyCsidlValues) {
    TypeLib lib = server::TypeLibrary();
    const server::TypeInfo* e = lib.Find("BrowseForFolderSpecialFolder");
    ASSERT_TRUE(e);
    ASSERT_EQ(e->values.size(), 30u);
    // The numbering has gaps at 12 to 15 and at 28, so position and value part ways after the
    // twelfth entry. Position 12 holds 16 and position 13 holds 17, which is CSIDL_DRIVES.
    const int32_t values[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 16, 17, 18,
                              19, 20, 21, 22, 23, 24, 25, 26, 27, 29, 30, 31, 32, 33, 34};
    for (size_t i = 0; i < 30; ++i) {
        EXPECT_EQ(e->values[i].value, values[i]) << e->values[i].name;
        EXPECT_EQ(e->values[i].name.substr(0, 6), "CSIDL_");
    }
    EXPECT_EQ(e->values[13].name, "CSIDL_DRIVES");
}

// Every control built so far follows the library's dispatch-id scheme.
TEST(TypeLibrary, BuiltControlsFollowTheDispatchIdScheme) {
    // Checks each member's dispatch id against the range for its kind. The high word separates the
    // kinds: 0x6803 for a control's own properties, 0x6003 for its methods and 0x4003 for data
    // members. Zero and negative ids are the standard ones that COM reserves.
    TypeLib lib = server::TypeLibrary();
    for (const server::TypeInfo& t : lib.types) {
        if (t.kind != TypeKind::Dispatch) continue;
        // rfind with position 0 looks at the start of the name alone, so this is a prefix test.
        // Event interfaces are named "__" plus the class name.
        bool events = t.name.rfind("__", 0) == 0;
        std::map<std::string, int32_t> propertyIds;
        std::set<int32_t> methodIds;
        int32_t lastOwnPropertyId = 0x68040000;  // own property ids fall in declaration order
        for (const server::TypeMember& m : t.members) {
            SCOPED_TRACE(t.name + "." + m.name);
            // The cast keeps negative ids well defined: -552 is 0xFFFFFDD8, so its high word is
            // 0xFFFF and matches none of the own ranges.
            uint32_t high = static_cast<uint32_t>(m.dispid) & 0xFFFF0000u;
            if (events) {
                // Events are either numbered from 1 up or use the standard ids -600 (Click) to
                // -607 (MouseUp).
                EXPECT_TRUE(m.dispid > 0 || (m.dispid <= -600 && m.dispid >= -607));
                continue;
            }
            switch (m.kind) {
                case server::MemberKind::PropertyGet:
                case server::MemberKind::PropertyPut:
                case server::MemberKind::PropertyPutRef: {
                    EXPECT_TRUE(high == 0x68030000u || m.dispid <= 0);
                    // The get and put accessors of a property must share one id. The first
                    // accessor stores it and later ones are compared with it. Only a first
                    // accessor takes part in the order check, since a put that repeats its get's
                    // id would fail the strict less-than.
                    auto [it, fresh] = propertyIds.emplace(m.name, m.dispid);
                    if (!fresh) {
                        EXPECT_EQ(it->second, m.dispid);
                    } else if (high == 0x68030000u) {
                        // The start value 0x68040000 lies just above the range, so the first
                        // property passes whatever its low word is. If that one is 0x68030005, the
                        // next new property must be below it.
                        EXPECT_LT(m.dispid, lastOwnPropertyId);
                        lastOwnPropertyId = m.dispid;
                    }
                    break;
                }
                case server::MemberKind::Method:
                    // -552 is the standard id of AboutBox. Unlike accessors, two methods may not
                    // share an id.
                    EXPECT_TRUE(high == 0x60030000u || m.dispid == -552);
                    EXPECT_TRUE(methodIds.insert(m.dispid).second);
                    break;
                case server::MemberKind::DataMember:
                    EXPECT_EQ(high, 0x40030000u);
                    break;
                case server::MemberKind::Event:
                    // Event members belong to the "__" interfaces, which have already left through
                    // the continue above.
                    ADD_FAILURE();
                    break;
            }
        }
    }
    EXPECT_TRUE(lib.Find("__QzCommonDialog")->members.empty());
    EXPECT_TRUE(lib.Find("__tzDualList")->members.empty());
    for (const server::ClassRecord& r : server::ClassTable()) {
        const runtime::ClassDesc* desc = runtime::FindClass(r.name);
        if (!desc || desc->name != r.name || !r.hasEvents) continue;
        // Ties the type library to the class table: the number of members in the event interface
        // must equal the eventCount of the record.
        EXPECT_EQ(lib.Find("__" + std::string(r.name))->members.size(),
                  static_cast<size_t>(r.eventCount))
            << r.name;
    }
}

TEST(BuiltControls, EachCanBeCreatedThroughItsFactory) {
    // Declared outside the loop so that it outlives the factories and instances, which are created
    // against it.
    server::DataCells cells;
    for (const ClassRecord& r : server::ClassTable()) {
        const runtime::ClassDesc* desc = runtime::FindClass(r.name);
        if (!r.IsControl() || !desc || desc->name != r.name) continue;
        SCOPED_TRACE(r.name);
        EXPECT_EQ(desc->progId, r.ProgId());
        ole::ComPtr<IClassFactory> factory;
        ASSERT_EQ(server::GetClassObject(server::Project(), cells, r.clsid, IID_IClassFactory,
                                         factory.Out()),
                  S_OK);
        ole::ComPtr<ole::IRuntimeObject> instance;
        ASSERT_EQ(factory->CreateInstance(nullptr, IID_IRuntimeObject, instance.Out()), S_OK);
        EXPECT_EQ(instance->Object()->TypeName(), r.name);
        // The factory is still held at both unload checks, and the second must answer S_OK. What
        // keeps the server loaded is thus the live instance and not a reference to the factory. An
        // instance leaked by one control would make the check fail for that control.
        EXPECT_EQ(server::CanUnloadNow(server::Project()), S_FALSE);
        instance.Reset();
        EXPECT_EQ(server::CanUnloadNow(server::Project()), S_OK);
    }
}

}  // namespace
