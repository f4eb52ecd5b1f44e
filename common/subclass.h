// Window self-subclassing: a control puts a forwarding thunk in place of a window's procedure and
// hears, through its zSubclass_Proc, the messages it registered, before and/or after the
// window's previous procedure runs.
//
// A control owns one Subclasser (its entry table, thunk template and the looked-up address of
// CallWindowProcA). The thunk's object slot holds the control's handle as the runtime's resolver
// knows it; the control ends its subclassing before that handle dies.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/base/variant.h"
#include "host/platform/user/thunk.h"
#include "host/platform/win32_types.h"

namespace common {

// The 200-byte forwarding routine of one window and its patch slots.
struct SubclassThunk {
    static constexpr int32_t kSize = static_cast<int32_t>(user::kThunkSize);
    static constexpr int32_t kBeforeTable = user::thunk_slot::kBeforeTable;
    static constexpr int32_t kBeforeCount = user::thunk_slot::kBeforeCount;
    static constexpr int32_t kPrevious = user::thunk_slot::kPrevious;
    static constexpr int32_t kCallWindowProc = user::thunk_slot::kCallDisplacement;
    static constexpr int32_t kAfterTable = user::thunk_slot::kAfterTable;
    static constexpr int32_t kAfterCount = user::thunk_slot::kAfterCount;
    static constexpr int32_t kObject = user::thunk_slot::kObject;
};

// Which table(s) a message goes to.
constexpr int32_t kSubclassAfter = 1;
constexpr int32_t kSubclassBefore = 2;
constexpr int32_t kSubclassBoth = 3;
// The message number that stands for every message.
constexpr int32_t kAllMessages = -1;

// Message numbers, slots 1 .. Size(), kept in a block of the 32-bit space so that the thunk can
// read them through its table slot. A slot holding 0 is free.
class MessageTable {
  public:
    MessageTable() = default;
    ~MessageTable();
    MessageTable(MessageTable&& other) noexcept;
    MessageTable& operator=(MessageTable&& other) noexcept;
    MessageTable(const MessageTable&) = delete;
    MessageTable& operator=(const MessageTable&) = delete;

    int32_t Size() const { return m_size; }
    // 0 outside 1 .. Size().
    int32_t Slot(int32_t index) const;
    // Ignored outside 1 .. Size().
    void SetSlot(int32_t index, int32_t value);
    // Keeps the first entries; the block may move. False when the space is exhausted.
    bool Resize(int32_t size);
    void Clear();
    // The address of slot 1; 0 while the table is empty.
    ADDR32 FirstSlotAddress() const { return m_block; }

  private:
    ADDR32 m_block = 0;
    int32_t m_size = 0;
};

struct SubclassEntry {
    int32_t hWnd = 0;  // 0 marks a free entry
    int32_t thunkAddress = 0;
    int32_t previousProcedure = 0;
    int32_t afterCount = 0;   // -1: every message
    int32_t beforeCount = 0;  // -1: every message
    MessageTable afterTable;
    MessageTable beforeTable;
};

// The subclass state of one control.
class Subclasser {
  public:
    // `object` is the handle the thunks pass to the resolver.
    explicit Subclasser(uint32_t object = 0) : m_object(object) {}
    // Ends whatever the owner left subclassed.
    ~Subclasser();
    Subclasser(const Subclasser&) = delete;
    Subclasser& operator=(const Subclasser&) = delete;

    void SetObject(uint32_t object) { m_object = object; }
    uint32_t Object() const { return m_object; }

    // The entry's index; -1 when no block could be had or the window refused the procedure,
    // which then leaves the window as it was and the entry free.
    int32_t BeginSubclass(int32_t hWnd);
    void EndSubclass(int32_t hWnd);
    void EndAllSubclasses();
    void RegisterMessage(int32_t hWnd, int32_t uMsg, int32_t flags);
    void UnregisterMessage(int32_t hWnd, int32_t uMsg, int32_t flags);
    int32_t FindSubclassIndex(int32_t hWnd, bool add) const;

    // The entry table; empty until the first BeginSubclass.
    bool HasEntryTable() const { return m_subclassTable.has_value(); }
    const std::vector<SubclassEntry>& Entries() const;

  private:
    SubclassEntry& EntryOf(int32_t hWnd);
    void PrepareTemplate();

    std::optional<std::vector<SubclassEntry>> m_subclassTable;
    std::array<uint8_t, user::kThunkSize> m_thunkCode{};
    int32_t m_callWindowProc = 0;
    uint32_t m_object = 0;
};

// Adds uMsg to a table (flag 2: the before table, otherwise the after table) and patches the
// thunk's slots for it.
void AddMessageToTable(int32_t uMsg, MessageTable& table, int32_t& count, int32_t flag,
                       int32_t thunk);
void RemoveMessageFromTable(int32_t uMsg, MessageTable& table, int32_t& count, int32_t flag,
                            int32_t thunk);

// The export's address; 0 when the module is not loaded or does not export it.
int32_t GetApiAddress(std::string module, std::string function);
// Signed 32-bit arithmetic; an overflow raises error 6 and writes nothing.
void PatchThunkValue(int32_t thunk, int32_t offset, int32_t value);
// Writes target - (thunk + offset) - 4 at thunk + offset.
void PatchThunkRelative(int32_t thunk, int32_t offset, int32_t target);
void IsInIde(base::Boolean& flag);
base::Boolean MarkTrue(base::Boolean& flag);

// Copies a fresh thunk template into `code`.
void FillSubclassThunk(std::array<uint8_t, user::kThunkSize>& code);

}  // namespace common
