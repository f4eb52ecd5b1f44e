// The server's data: the library record, the 22 class records in table order, the project
// object table and the threading model. The runtime builds factories, registry entries and
// instances from these; the server itself holds no behaviour.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "host/platform/ole/guid.h"

namespace server {

constexpr uint32_t OLEMISC_RECOMPOSEONRESIZE = 0x1;
constexpr uint32_t OLEMISC_CANTLINKINSIDE = 0x10;
constexpr uint32_t OLEMISC_INSIDEOUT = 0x80;
constexpr uint32_t OLEMISC_ACTIVATEWHENVISIBLE = 0x100;
constexpr uint32_t OLEMISC_INVISIBLEATRUNTIME = 0x400;
constexpr uint32_t OLEMISC_ACTSLIKEBUTTON = 0x1000;
constexpr uint32_t OLEMISC_NOUIACTIVATE = 0x4000;
constexpr uint32_t OLEMISC_ALIGNABLE = 0x8000;
constexpr uint32_t OLEMISC_SIMPLEFRAME = 0x10000;
constexpr uint32_t OLEMISC_SETCLIENTSITEFIRST = 0x20000;
constexpr uint32_t kBaseMiscStatus = OLEMISC_SETCLIENTSITEFIRST | OLEMISC_ACTIVATEWHENVISIBLE |
                                     OLEMISC_INSIDEOUT | OLEMISC_CANTLINKINSIDE |
                                     OLEMISC_RECOMPOSEONRESIZE;
static_assert(kBaseMiscStatus == 0x20191);

struct LibraryRecord {
    std::string_view projectName;
    GUID libid;
    uint32_t lcid;
    uint16_t majorVersion, minorVersion;
    std::string_view description;
    std::string_view helpDirectory;
};

enum class ClassKind { Control, Class };

constexpr int kInstancingNotCreatable = 0;
constexpr int kInstancingControl = 2;

struct ClassRecord {
    std::string_view name;
    int projectIndex;  // 0-based place in ProjectObjects()
    int instancing;
    GUID clsid;
    GUID defaultIid;
    GUID eventIid;  // GUID_NULL when the class has no event interface
    bool hasEvents;
    uint32_t miscStatus;
    ClassKind kind;
    uint16_t toolboxBitmap;  // 0 for none
    int eventCount;          // members of the event interface

    bool IsControl() const { return kind == ClassKind::Control; }
    std::string ProgId() const;
};

enum class ObjectKind { Form, Module, Class, UserControl };

struct ProjectObject {
    std::string_view name;
    ObjectKind kind;
    bool hasCode;
    bool isPublic;  // public classes and user controls
};

enum class ThreadingModel { Single, Apartment, Free, Both };
constexpr ThreadingModel kThreadingModel = ThreadingModel::Apartment;
std::string_view ThreadingModelName(ThreadingModel model);

const LibraryRecord& Library();
std::span<const ClassRecord> ClassTable();
std::span<const ProjectObject> ProjectObjects();

// Class records by name (exact, as the table writes it) or by CLSID; nullptr when unknown.
const ClassRecord* FindClassRecord(std::string_view name);
const ClassRecord* FindClassRecord(const GUID& clsid);

// The fixed identifiers, one table for all: see guids.cpp.
struct ClassGuids {
    std::string_view name;
    GUID clsid, defaultIid, eventIid;
};
const GUID& LibraryId();
std::span<const ClassGuids> GuidTable();
const ClassGuids& GuidsOf(std::string_view className);

}  // namespace server
