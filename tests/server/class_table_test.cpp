/*
 * Pins the server's static tables to literal copies, so that a change to a name, an identifier, a
 * flag or the order of rows shows up as a failed expectation. The class table is compared row by
 * row, then the project's object list, which class records point into by index, and finally the
 * enumeration list, whose owners must be found in the class table. Lookups by name and by class id
 * are checked against the same records. The tests read shared constant data and keep no state
 * between them, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <set>

#include "server/classes.h"
#include "server/enums.h"

namespace {

using server::ClassRecord;

// One expected row. Zero and -1 mean different things in the events column: QzCommonDialog and
// tzDualList have an event interface with nothing in it, while czDDCalcISubclass has no such
// interface at all.
struct ExpectedClass {
    const char* name;
    uint32_t misc;
    uint16_t bitmap;
    int events;  // -1: no event interface
};

// The class table, row by row.
constexpr ExpectedClass kExpected[] = {
    {"RazizIzave", 0x2C191, 30000, 4},       {"SplitPanel", 0x38191, 30001, 1},
    {"ucSlidePanel", 0x30191, 30002, 10},    {"riDadude", 0x20191, 30003, 5},
    {"ZidurUzirUdo", 0x38191, 30004, 11},    {"QzProgressBar", 0x28191, 30005, 4},
    {"QzMover", 0x20591, 30006, 1},          {"QzCommonDialog", 0x24591, 30007, 0},
    {"QzCommand", 0x20191, 30008, 7},        {"tzHorizontal3DLine", 0x20191, 30009, 5},
    {"tzTransPicBox", 0x20191, 30010, 8},    {"tzAbstractPane", 0x3C191, 30011, 7},
    {"tyHyperlinkLabel", 0x20191, 30012, 8}, {"tzThread", 0x20591, 30013, 3},
    {"tySmartButton", 0x21191, 30014, 9},    {"tzSmartButton", 0x20191, 30015, 5},
    {"tzDateNTime", 0x20191, 30016, 8},      {"tzHyperlinkLabel", 0x20191, 30017, 8},
    {"tzDualList", 0x20191, 30018, 0},       {"czDDCalcISubclass", 0, 0, -1},
    {"tzDDCalculator", 0x20191, 30019, 12},  {"tzColorPicker", 0x20191, 30020, 9},
};

// Rows are matched by position, not by name, so inserting or moving a class means editing
// kExpected at the same place. The size check is an ASSERT because the loop uses the table's
// length to index kExpected.
TEST(ClassTable, RecordsInTableOrder) {
    auto table = server::ClassTable();
    ASSERT_EQ(table.size(), std::size(kExpected));
    for (size_t i = 0; i < table.size(); ++i) {
        const ClassRecord& r = table[i];
        const ExpectedClass& e = kExpected[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(r.name, e.name);
        EXPECT_EQ(r.miscStatus, e.misc);
        EXPECT_EQ(r.toolboxBitmap, e.bitmap);
        // The one events column drives several expectations. With -1, hasEvents and IsControl()
        // must be false, and eventCount and instancing must be 0. With 0, both flags are true, the
        // count is 0 and instancing is 2.
        EXPECT_EQ(r.hasEvents, e.events >= 0);
        EXPECT_EQ(r.eventCount, e.events < 0 ? 0 : e.events);
        EXPECT_EQ(r.IsControl(), e.events >= 0);
        EXPECT_EQ(r.instancing, r.IsControl() ? 2 : 0);
        // The flag and the identifier must agree: a null eventIid goes with a record without
        // events, and a non-null one with a record that has them, even if the count is 0.
        EXPECT_EQ(r.hasEvents, r.eventIid != GUID_NULL);
        if (r.IsControl()) {
            // The controls share the bits of 0x20191 and differ in what is added. For example,
            // 0x2C191 is 0x20191 with 0xC000 on top. The czDDCalcISubclass row has a status of 0
            // and is left out by the IsControl() test.
            EXPECT_EQ(r.miscStatus & 0x20191u, 0x20191u);
        }
    }
}

// Repeats some rows through FindClassRecord, so the lookup by name is exercised as well as the
// data. The first result is asserted before use because a failed lookup would otherwise be
// dereferenced.
TEST(ClassTable, TheNamedChecks) {
    const ClassRecord* ri = server::FindClassRecord("riDadude");
    ASSERT_TRUE(ri);
    EXPECT_EQ(ri->miscStatus, 0x20191u);
    EXPECT_EQ(ri->toolboxBitmap, 30003);
    EXPECT_EQ(ri->eventCount, 5);
    EXPECT_EQ(server::FindClassRecord("tzAbstractPane")->miscStatus, 0x3C191u);
    EXPECT_EQ(server::FindClassRecord("tySmartButton")->miscStatus, 0x21191u);

    // An empty event interface still needs its own identifier, so eventIid must be set although
    // eventCount is 0.
    const ClassRecord* dialog = server::FindClassRecord("QzCommonDialog");
    EXPECT_EQ(dialog->miscStatus, 0x24591u);
    EXPECT_TRUE(dialog->hasEvents);
    EXPECT_EQ(dialog->eventCount, 0);
    EXPECT_NE(dialog->eventIid, GUID_NULL);

    const ClassRecord* sub = server::FindClassRecord("czDDCalcISubclass");
    EXPECT_EQ(sub->instancing, 0);
    EXPECT_EQ(sub->miscStatus, 0u);
    EXPECT_EQ(sub->toolboxBitmap, 0);
    EXPECT_FALSE(sub->hasEvents);
    EXPECT_EQ(sub->eventIid, GUID_NULL);
    EXPECT_EQ(sub->kind, server::ClassKind::Class);
}

// Collects the identifiers in one set, so a clash is caught across roles too, such as a class id
// equal to another class's event interface id. insert().second turns false at the first duplicate,
// and the streamed name tells which record caused it.
TEST(ClassTable, IdentifiersAreFixedAndDistinct) {
    std::set<GUID> seen = {server::LibraryId()};
    EXPECT_NE(server::LibraryId(), GUID_NULL);
    EXPECT_EQ(server::Library().libid, server::LibraryId());
    for (const ClassRecord& r : server::ClassTable()) {
        EXPECT_TRUE(seen.insert(r.clsid).second) << r.name;
        EXPECT_TRUE(seen.insert(r.defaultIid).second) << r.name;
        if (r.hasEvents) {
            EXPECT_TRUE(seen.insert(r.eventIid).second) << r.name;
        }
        EXPECT_EQ(r.clsid, server::GuidsOf(r.name).clsid);
        EXPECT_NE(r.clsid, GUID_NULL);
        // Compares addresses, not contents. The lookup must return a pointer to the very element
        // that ClassTable() exposes, which would break if either of them worked on a copy of the
        // table.
        EXPECT_EQ(server::FindClassRecord(r.clsid), &r);
    }
    // One library id, 22 class ids, 22 default interface ids and 21 event interface ids make 66.
    // The last number is one lower because czDDCalcISubclass has no event interface. Adding a
    // control raises each of the last three by one.
    EXPECT_EQ(seen.size(), 1u + 22 + 22 + 21);
}

TEST(ClassTable, LibraryRecordAndProgIds) {
    const auto& lib = server::Library();
    EXPECT_EQ(lib.projectName, "Vellacord");
    EXPECT_EQ(lib.lcid, 0u);
    EXPECT_EQ(lib.majorVersion, 1);
    EXPECT_EQ(lib.minorVersion, 1);
    EXPECT_FALSE(lib.description.empty());
    EXPECT_TRUE(lib.helpDirectory.empty());
    // A ProgID is the project name, a dot and the class name, so renaming the project changes the
    // ProgID of the classes.
    EXPECT_EQ(server::FindClassRecord("riDadude")->ProgId(), "Vellacord.riDadude");
    EXPECT_EQ(server::kThreadingModel, server::ThreadingModel::Apartment);
    EXPECT_EQ(server::ThreadingModelName(server::kThreadingModel), "Apartment");
}

// Checks the project list, which also holds forms, modules and a private class that have no class
// record. The public classes stand here in the reverse of their class table order: RazizIzave is
// first there and last here, at index 32, while tzColorPicker is last there and at index 3 here.
TEST(ProjectTable, ObjectsInProjectOrder) {
    using K = server::ObjectKind;
    struct Row {
        const char* name;
        K kind;
        bool hasCode;
    };
    const Row expected[] = {
        {"fzColPikAbout", K::Form, true},          {"fzColPikColorPalette", K::Form, true},
        {"fzColPikTip", K::Form, false},           {"tzColorPicker", K::UserControl, true},
        {"mzColPikCommon", K::Module, true},       {"fzDDCalcAbout", K::Form, true},
        {"fzDDCalcCalculator", K::Form, true},     {"mzDDCalcCommon", K::Module, true},
        {"mzDDCalcMSubclass", K::Module, true},    {"tzDDCalculator", K::UserControl, true},
        {"czDDCalcISubclass", K::Class, true},     {"czDDCalcGSubclass", K::Class, true},
        {"tzDualList", K::UserControl, true},      {"tzHyperlinkLabel", K::UserControl, true},
        {"mzHyperlinkLabel", K::Module, false},    {"tzDateNTime", K::UserControl, true},
        {"tzSmartButton", K::UserControl, true},   {"tySmartButton", K::UserControl, true},
        {"tzThread", K::UserControl, true},        {"tyHyperlinkLabel", K::UserControl, true},
        {"tzAbstractPane", K::UserControl, true},  {"tzTransPicBox", K::UserControl, true},
        {"mzVellacordResource", K::Module, false}, {"tzHorizontal3DLine", K::UserControl, true},
        {"QzCommand", K::UserControl, true},       {"QzCommonDialog", K::UserControl, true},
        {"QzMover", K::UserControl, true},         {"QzProgressBar", K::UserControl, true},
        {"ZidurUzirUdo", K::UserControl, true},    {"riDadude", K::UserControl, true},
        {"ucSlidePanel", K::UserControl, true},    {"SplitPanel", K::UserControl, true},
        {"RazizIzave", K::UserControl, true},
    };
    auto objects = server::ProjectObjects();
    ASSERT_EQ(objects.size(), std::size(expected));
    for (size_t i = 0; i < objects.size(); ++i) {
        EXPECT_EQ(objects[i].name, expected[i].name) << i;
        EXPECT_EQ(objects[i].kind, expected[i].kind) << expected[i].name;
        EXPECT_EQ(objects[i].hasCode, expected[i].hasCode) << expected[i].name;
    }
    // The position is hard-coded, so an object inserted before it moves the check to another row.
    EXPECT_FALSE(objects[11].isPublic);  // czDDCalcGSubclass is private
    for (const ClassRecord& r : server::ClassTable()) {
        // Must come before the casts below: a negative index turned into size_t would become a
        // huge offset into objects.
        ASSERT_GE(r.projectIndex, 0) << r.name;
        EXPECT_EQ(objects[static_cast<size_t>(r.projectIndex)].name, r.name);
        EXPECT_TRUE(objects[static_cast<size_t>(r.projectIndex)].isPublic) << r.name;
    }
}

// Checks the length and four fixed positions (0, 14, 27 and 47) instead of the whole order, so a
// swap between other positions would pass here. Names must be unique, and an owner has to be a
// class that FindClassRecord knows.
TEST(Enumerations, FortyEightInLibraryOrderWithOwnersInTheTable) {
    auto enums = server::Enumerations();
    ASSERT_EQ(enums.size(), 48u);
    EXPECT_EQ(enums.front().name, "cpAppearanceConstants");
    EXPECT_EQ(enums[14].name, "enum_qzcmd_BorderState");
    EXPECT_EQ(enums[27].name, "BrowseForFolderSpecialFolder");
    EXPECT_EQ(enums.back().name, "enuBorderStyle");
    std::set<std::string_view> names;
    for (const auto& e : enums) {
        EXPECT_TRUE(names.insert(e.name).second) << e.name;
        EXPECT_TRUE(server::FindClassRecord(e.owner)) << e.name;
    }
}

// The comparison works both ways: an enumeration named in the set must have the flag, and one that
// is not named must not have it. A new enumeration with the flag set therefore has to be added
// here.
TEST(Enumerations, MemberHelpStringsAreTheirNamesWhereDeclaredSo) {
    const std::set<std::string_view> named = {
        "GB_PIC_POSITION",          "GB_PIC_SIZE",
        "enum_qzcmd_BorderState",   "enum_qzcmd_Border3DStyle",
        "enum_qzcmd_Alignment",     "enum_qzcmd_ToolTipIcon",
        "enum_qzcmd_ToolTipStyle",  "enum_qzcmd_GradientOrientation",
        "ColorConstants",           "FileOpenConstants",
        "FontsConstants",           "HelpConstants",
        "PrinterConstants",         "PrinterOrientationConstants",
        "BrowseForFolderConstants", "BrowseForFolderSpecialFolder"};
    for (const auto& e : server::Enumerations())
        EXPECT_EQ(e.memberHelpIsName, named.count(e.name) == 1) << e.name;
}

}  // namespace
