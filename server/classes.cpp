/*
 * Turns two compile-time tables into the read-only records that the runtime side of the server
 * works from. BuildTable joins each class row with its identifiers and its place in the project
 * table, and ClassTable keeps the result in a function-local static, so the join runs once, on
 * first use. Both FindClassRecord overloads scan that one table and return pointers into it; as
 * nothing changes the vector after it is built, those pointers stay good until static destruction.
 * Library holds its single record in the same way.
 */
#include "server/classes.h"

#include <vector>

namespace server {
namespace {

// Short alias for the rows below. Extra bits are OR-ed in: tzAbstractPane gets 0x20191 | 0x10000 |
// 0x8000 | 0x4000 = 0x3C191, and QzMover gets 0x20191 | 0x400 = 0x20591.
constexpr uint32_t kControl = kBaseMiscStatus;

struct ClassRow {
    std::string_view name;
    ClassKind kind;
    uint32_t miscStatus;
    uint16_t toolboxBitmap;
    // 0 and -1 differ: QzCommonDialog has 0, an event interface without members, while
    // czDDCalcISubclass has -1 and no interface.
    int eventCount;  // -1: no event interface
};

// Table order; each control's misc status is the base set plus the bits named beside it.
constexpr ClassRow kRows[] = {
    {"RazizIzave", ClassKind::Control, kControl | OLEMISC_ALIGNABLE | OLEMISC_NOUIACTIVATE, 30000,
     4},
    {"SplitPanel", ClassKind::Control, kControl | OLEMISC_SIMPLEFRAME | OLEMISC_ALIGNABLE, 30001,
     1},
    {"ucSlidePanel", ClassKind::Control, kControl | OLEMISC_SIMPLEFRAME, 30002, 10},
    {"riDadude", ClassKind::Control, kControl, 30003, 5},
    {"ZidurUzirUdo", ClassKind::Control, kControl | OLEMISC_SIMPLEFRAME | OLEMISC_ALIGNABLE, 30004,
     11},
    {"QzProgressBar", ClassKind::Control, kControl | OLEMISC_ALIGNABLE, 30005, 4},
    {"QzMover", ClassKind::Control, kControl | OLEMISC_INVISIBLEATRUNTIME, 30006, 1},
    {"QzCommonDialog", ClassKind::Control,
     kControl | OLEMISC_INVISIBLEATRUNTIME | OLEMISC_NOUIACTIVATE, 30007, 0},
    {"QzCommand", ClassKind::Control, kControl, 30008, 7},
    {"tzHorizontal3DLine", ClassKind::Control, kControl, 30009, 5},
    {"tzTransPicBox", ClassKind::Control, kControl, 30010, 8},
    {"tzAbstractPane", ClassKind::Control,
     kControl | OLEMISC_SIMPLEFRAME | OLEMISC_ALIGNABLE | OLEMISC_NOUIACTIVATE, 30011, 7},
    {"tyHyperlinkLabel", ClassKind::Control, kControl, 30012, 8},
    {"tzThread", ClassKind::Control, kControl | OLEMISC_INVISIBLEATRUNTIME, 30013, 3},
    {"tySmartButton", ClassKind::Control, kControl | OLEMISC_ACTSLIKEBUTTON, 30014, 9},
    {"tzSmartButton", ClassKind::Control, kControl, 30015, 5},
    {"tzDateNTime", ClassKind::Control, kControl, 30016, 8},
    {"tzHyperlinkLabel", ClassKind::Control, kControl, 30017, 8},
    {"tzDualList", ClassKind::Control, kControl, 30018, 0},
    {"czDDCalcISubclass", ClassKind::Class, 0, 0, -1},
    {"tzDDCalculator", ClassKind::Control, kControl, 30019, 12},
    {"tzColorPicker", ClassKind::Control, kControl, 30020, 9},
};

// Position matters here, because a class record stores its object's index in this array. The 22
// public objects stand in the reverse order of kRows: RazizIzave is row 0 there but index 32 here,
// and tzColorPicker is row 21 there but index 3 here. Inserting an object shifts the index of
// those after it.
constexpr ProjectObject kProject[] = {
    {"fzColPikAbout", ObjectKind::Form, true, false},
    {"fzColPikColorPalette", ObjectKind::Form, true, false},
    {"fzColPikTip", ObjectKind::Form, false, false},
    {"tzColorPicker", ObjectKind::UserControl, true, true},
    {"mzColPikCommon", ObjectKind::Module, true, false},
    {"fzDDCalcAbout", ObjectKind::Form, true, false},
    {"fzDDCalcCalculator", ObjectKind::Form, true, false},
    {"mzDDCalcCommon", ObjectKind::Module, true, false},
    {"mzDDCalcMSubclass", ObjectKind::Module, true, false},
    {"tzDDCalculator", ObjectKind::UserControl, true, true},
    {"czDDCalcISubclass", ObjectKind::Class, true, true},
    {"czDDCalcGSubclass", ObjectKind::Class, true, false},
    {"tzDualList", ObjectKind::UserControl, true, true},
    {"tzHyperlinkLabel", ObjectKind::UserControl, true, true},
    {"mzHyperlinkLabel", ObjectKind::Module, false, false},
    {"tzDateNTime", ObjectKind::UserControl, true, true},
    {"tzSmartButton", ObjectKind::UserControl, true, true},
    {"tySmartButton", ObjectKind::UserControl, true, true},
    {"tzThread", ObjectKind::UserControl, true, true},
    {"tyHyperlinkLabel", ObjectKind::UserControl, true, true},
    {"tzAbstractPane", ObjectKind::UserControl, true, true},
    {"tzTransPicBox", ObjectKind::UserControl, true, true},
    {"mzVellacordResource", ObjectKind::Module, false, false},
    {"tzHorizontal3DLine", ObjectKind::UserControl, true, true},
    {"QzCommand", ObjectKind::UserControl, true, true},
    {"QzCommonDialog", ObjectKind::UserControl, true, true},
    {"QzMover", ObjectKind::UserControl, true, true},
    {"QzProgressBar", ObjectKind::UserControl, true, true},
    {"ZidurUzirUdo", ObjectKind::UserControl, true, true},
    {"riDadude", ObjectKind::UserControl, true, true},
    {"ucSlidePanel", ObjectKind::UserControl, true, true},
    {"SplitPanel", ObjectKind::UserControl, true, true},
    {"RazizIzave", ObjectKind::UserControl, true, true},
};
// Both counts must be changed by hand along with the tables, so a row dropped or added by accident
// stops the build.
static_assert(std::size(kRows) == 22);
static_assert(std::size(kProject) == 33);

// Compares names exactly, case included. A class row whose name has no twin in kProject would
// carry -1 as its projectIndex, so the two spellings must agree.
int ProjectIndexOf(std::string_view name) {
    for (size_t i = 0; i < std::size(kProject); ++i)
        if (kProject[i].name == name) return static_cast<int>(i);
    return -1;
}

std::vector<ClassRecord> BuildTable() {
    std::vector<ClassRecord> table;
    for (const ClassRow& row : kRows) {
        const ClassGuids& ids = GuidsOf(row.name);
        bool control = row.kind == ClassKind::Control;
        // Designated initialisers have to follow the member order of ClassRecord. The event count
        // is split in two: -1 becomes hasEvents false with a count of 0, and 0 becomes hasEvents
        // true with a count of 0.
        table.push_back(ClassRecord{
            .name = row.name,
            .projectIndex = ProjectIndexOf(row.name),
            .instancing = control ? kInstancingControl : kInstancingNotCreatable,
            .clsid = ids.clsid,
            .defaultIid = ids.defaultIid,
            .eventIid = ids.eventIid,
            .hasEvents = row.eventCount >= 0,
            .miscStatus = row.miscStatus,
            .kind = row.kind,
            .toolboxBitmap = row.toolboxBitmap,
            .eventCount = row.eventCount < 0 ? 0 : row.eventCount,
        });
    }
    return table;
}

}  // namespace

// Joins project and class name with a dot, as in "Vellacord.QzMover". Renaming either one changes
// the identifier.
std::string ClassRecord::ProgId() const {
    return std::string(Library().projectName) + "." + std::string(name);
}

std::string_view ThreadingModelName(ThreadingModel model) {
    switch (model) {
        case ThreadingModel::Single:
            return "Single";
        case ThreadingModel::Apartment:
            return "Apartment";
        case ThreadingModel::Free:
            return "Free";
        case ThreadingModel::Both:
            return "Both";
    }
    // Reached only by a value outside the four enumerators, such as one cast from an integer.
    return "Apartment";
}

const LibraryRecord& Library() {
    static const LibraryRecord record{
        .projectName = "Vellacord",
        .libid = LibraryId(),
        .lcid = 0,
        .majorVersion = 1,
        .minorVersion = 1,
        .description = "Vellacord: buttons, panels, lists, pickers and indicators",
        .helpDirectory = "",
    };
    return record;
}

std::span<const ClassRecord> ClassTable() {
    static const std::vector<ClassRecord> table = BuildTable();
    return table;
}

// The span views the constant array itself, so it needs no first-use setup and its indices are
// those stored in projectIndex.
std::span<const ProjectObject> ProjectObjects() {
    return kProject;
}

const ClassRecord* FindClassRecord(std::string_view name) {
    for (const ClassRecord& record : ClassTable())
        if (record.name == name) return &record;
    return nullptr;
}

const ClassRecord* FindClassRecord(const GUID& clsid) {
    for (const ClassRecord& record : ClassTable())
        if (record.clsid == clsid) return &record;
    return nullptr;
}

}  // namespace server
