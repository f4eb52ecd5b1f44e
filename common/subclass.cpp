/*
 * Puts a forwarding thunk in place of a window's procedure and keeps the message lists that the
 * thunk reads. BeginSubclass fills and installs a thunk; RegisterMessage and UnregisterMessage
 * then edit that window's two tables and patch addresses and counts into the running thunk. They
 * need an entry for the window, so BeginSubclass comes first, and a window without one raises a
 * subscript error. A count of -1 means every message, otherwise it is the number of slots to scan.
 * EndSubclass silences the thunk, unhooks it where possible and frees the entry for reuse.
 */
#include "common/subclass.h"

#include <algorithm>
#include <limits>

#include "host/base/error.h"
#include "host/platform/kernel/memory.h"
#include "host/platform/kernel/modules.h"
#include "host/platform/user/user.h"

namespace common {

namespace {

// The sum is formed in 64 bits so that the range test sees the true result: 2147483647 + 4 raises
// an overflow instead of wrapping.
int32_t CheckedAdd(int64_t a, int64_t b) {
    int64_t sum = a + b;
    if (sum < std::numeric_limits<int32_t>::min() || sum > std::numeric_limits<int32_t>::max()) {
        base::Raise(base::kErrOverflow);
    }
    return static_cast<int32_t>(sum);
}

// Addresses travel as signed values, so one at or above 0x80000000 is negative until this cast
// restores it.
ADDR32 AsAddress(int32_t value) {
    return static_cast<ADDR32>(value);
}

}  // namespace

// ---- MessageTable

MessageTable::~MessageTable() {
    Clear();
}

// The block keeps its address when a table moves, so a thunk's pointer to it survives growth of
// the entry vector. Zeroing the source keeps its destructor from freeing the block.
MessageTable::MessageTable(MessageTable&& other) noexcept
    : m_block(other.m_block), m_size(other.m_size) {
    other.m_block = 0;
    other.m_size = 0;
}

MessageTable& MessageTable::operator=(MessageTable&& other) noexcept {
    // Clear would otherwise free the very block that is being assigned.
    if (this == &other) return *this;
    Clear();
    m_block = other.m_block;
    m_size = other.m_size;
    other.m_block = 0;
    other.m_size = 0;
    return *this;
}

int32_t MessageTable::Slot(int32_t index) const {
    if (index < 1 || index > m_size) return 0;
    return kernel::Read<int32_t>(m_block + static_cast<uint32_t>(index - 1) * 4);
}

void MessageTable::SetSlot(int32_t index, int32_t value) {
    if (index < 1 || index > m_size) return;
    kernel::Write<int32_t>(m_block + static_cast<uint32_t>(index - 1) * 4, value);
}

bool MessageTable::Resize(int32_t size) {
    if (size <= 0) {
        Clear();
        return true;
    }
    if (size == m_size) return true;
    ADDR32 block = kernel::AllocateBlock(static_cast<uint32_t>(size) * 4, true);
    // The old table is still whole at this point, so a failed allocation loses nothing. On success
    // the old block is freed below, and the caller must give the thunk the new address.
    if (block == 0) return false;
    int32_t kept = std::min(size, m_size);
    if (kept > 0) RtlMoveMemory(block, m_block, static_cast<DWORD>(kept) * 4);
    Clear();
    m_block = block;
    m_size = size;
    return true;
}

void MessageTable::Clear() {
    if (m_block != 0) kernel::FreeBlock(m_block);
    m_block = 0;
    m_size = 0;
}

// ---- Table routines

void AddMessageToTable(int32_t uMsg, MessageTable& table, int32_t& count, int32_t flag,
                       int32_t thunk) {
    if (uMsg == kAllMessages) {
        count = kAllMessages;
    } else {
        // Every message is already reported; a list would only narrow that.
        if (count < 0) return;
        // The scan ends at the first free slot or at the message itself. With slots 512, 0, 513,
        // adding 514 fills slot 2; the count stays 3 and the thunk needs no patch, as it already
        // reads this block.
        for (int32_t slot = 1; slot <= count; ++slot) {
            int32_t value = table.Slot(slot);
            if (value == 0) {
                table.SetSlot(slot, uMsg);
                return;
            }
            if (value == uMsg) return;
        }
        if (!table.Resize(count + 1)) return;
        count = count + 1;
        table.SetSlot(count, uMsg);
    }
    bool before = flag == kSubclassBefore;
    if (uMsg != kAllMessages) {
        // The address goes in before the count, so the larger count is never paired with the old,
        // shorter block.
        PatchThunkValue(thunk, before ? SubclassThunk::kBeforeTable : SubclassThunk::kAfterTable,
                        static_cast<int32_t>(table.FirstSlotAddress()));
    }
    PatchThunkValue(thunk, before ? SubclassThunk::kBeforeCount : SubclassThunk::kAfterCount,
                    count);
}

void RemoveMessageFromTable(int32_t uMsg, MessageTable& table, int32_t& count, int32_t flag,
                            int32_t thunk) {
    if (uMsg == kAllMessages) {
        // This also forgets messages listed one by one: with a count of 0, the next addition
        // starts again at slot 1.
        count = 0;
        PatchThunkValue(
            thunk,
            flag == kSubclassBefore ? SubclassThunk::kBeforeCount : SubclassThunk::kAfterCount, 0);
        return;
    }
    // A freed slot stays within the count so that later ones are still scanned: removing 513 from
    // 512, 513, 514 leaves 512, 0, 514 and a count of 3. With a count of -1 the loop does not run,
    // so single messages cannot be excluded.
    for (int32_t slot = 1; slot <= count; ++slot) {
        if (table.Slot(slot) != uMsg) continue;
        table.SetSlot(slot, 0);
        return;
    }
}

// ---- Small services

int32_t GetApiAddress(std::string module, std::string function) {
    HMODULE handle = GetModuleHandleA(module.c_str());
    if (handle == 0) return 0;
    return static_cast<int32_t>(GetProcAddress(handle, function.c_str()));
}

void PatchThunkValue(int32_t thunk, int32_t offset, int32_t value) {
    int32_t address = CheckedAdd(thunk, offset);
    kernel::Write<int32_t>(AsAddress(address), value);
}

void PatchThunkRelative(int32_t thunk, int32_t offset, int32_t target) {
    int32_t address = CheckedAdd(thunk, offset);
    // A relative call counts from the end of its 4-byte operand. For a slot at 0x1020 and a target
    // of 0x5000 the value is 0x5000 - 0x1020 - 4 = 0x3FDC.
    int32_t displacement = CheckedAdd(CheckedAdd(target, -static_cast<int64_t>(address)), -4);
    kernel::Write<int32_t>(AsAddress(address), displacement);
}

void IsInIde(base::Boolean& flag) {
    flag = base::kFalse;
}

base::Boolean MarkTrue(base::Boolean& flag) {
    flag = base::kTrue;
    return base::kTrue;
}

void FillSubclassThunk(std::array<uint8_t, user::kThunkSize>& code) {
    user::FillThunkTemplate(code.data());
}

// ---- Subclasser

Subclasser::~Subclasser() {
    try {
        EndAllSubclasses();
    } catch (...) {
        // A destructor has no one to tell; the windows keep working through pass-throughs.
    }
}

const std::vector<SubclassEntry>& Subclasser::Entries() const {
    static const std::vector<SubclassEntry> none;
    return m_subclassTable ? *m_subclassTable : none;
}

void Subclasser::PrepareTemplate() {
    FillSubclassThunk(m_thunkCode);
    base::Boolean inIde = base::kFalse;
    IsInIde(inIde);
    m_callWindowProc = GetApiAddress("user32", "CallWindowProcA");
}

int32_t Subclasser::BeginSubclass(int32_t hWnd) {
    int32_t index = 0;
    if (!m_subclassTable) {
        PrepareTemplate();
        m_subclassTable.emplace(1);
    } else {
        index = FindSubclassIndex(hWnd, true);
        if (index == -1) {
            // Growth may move the entries, so references obtained from EntryOf do not outlast this
            // call.
            m_subclassTable->emplace_back();
            index = static_cast<int32_t>(m_subclassTable->size()) - 1;
        }
    }

    auto window = static_cast<HWND>(hWnd);
    auto current = static_cast<int32_t>(GetWindowLongA(window, GWL_WNDPROC));
    if (current == 0 || m_callWindowProc == 0) return -1;
    // A GMEM_FIXED handle is the block's address itself, so it can serve as the procedure.
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, user::kThunkSize);
    if (block == 0) return -1;
    auto thunk = static_cast<int32_t>(block);

    // The block is complete before the window can run it.
    kernel::WriteMemory(block, m_thunkCode.data(), user::kThunkSize);
    PatchThunkValue(thunk, SubclassThunk::kPrevious, current);
    PatchThunkRelative(thunk, SubclassThunk::kCallWindowProc, m_callWindowProc);
    PatchThunkValue(thunk, SubclassThunk::kObject, static_cast<int32_t>(m_object));
    auto previous = static_cast<int32_t>(SetWindowLongA(window, GWL_WNDPROC, thunk));
    if (previous == 0) {
        GlobalFree(block);
        return -1;
    }
    // The procedure may have changed since it was read; the thunk must forward to the one actually
    // replaced.
    if (previous != current) PatchThunkValue(thunk, SubclassThunk::kPrevious, previous);

    // The entry is filled last, so each failure above leaves it marked free.
    SubclassEntry& entry = (*m_subclassTable)[static_cast<size_t>(index)];
    entry.hWnd = hWnd;
    entry.thunkAddress = thunk;
    entry.previousProcedure = previous;
    return index;
}

void Subclasser::EndSubclass(int32_t hWnd) {
    SubclassEntry& entry = EntryOf(hWnd);
    int32_t thunk = entry.thunkAddress;
    // With both counts at 0 the thunk no longer looks into the tables, which are freed below.
    PatchThunkValue(thunk, SubclassThunk::kBeforeCount, 0);
    PatchThunkValue(thunk, SubclassThunk::kAfterCount, 0);

    auto window = static_cast<HWND>(hWnd);
    if (!IsWindow(window)) {
        user::FreeThunk(AsAddress(thunk));
    } else if (static_cast<int32_t>(GetWindowLongA(window, GWL_WNDPROC)) == thunk) {
        SetWindowLongA(window, GWL_WNDPROC, entry.previousProcedure);
        user::FreeThunk(AsAddress(thunk));
    } else {
        // Someone subclassed the window after us: taking our block out would cut their chain,
        // so it stays as a pass-through until the window goes.
        user::FreeThunkWithWindow(window, AsAddress(thunk));
    }

    // The entry is kept and marked free, so the indexes of other windows stay valid.
    entry.hWnd = 0;
    entry.afterCount = 0;
    entry.beforeCount = 0;
    entry.afterTable.Clear();
    entry.beforeTable.Clear();
}

void Subclasser::EndAllSubclasses() {
    if (!m_subclassTable) return;
    for (auto index = static_cast<int32_t>(m_subclassTable->size()) - 1; index >= 0; --index) {
        int32_t hWnd = (*m_subclassTable)[static_cast<size_t>(index)].hWnd;
        // A free entry must be skipped, because EntryOf raises an error for window 0.
        if (hWnd != 0) EndSubclass(hWnd);
    }
}

void Subclasser::RegisterMessage(int32_t hWnd, int32_t uMsg, int32_t flags) {
    SubclassEntry& entry = EntryOf(hWnd);
    if ((flags & kSubclassBefore) != 0) {
        AddMessageToTable(uMsg, entry.beforeTable, entry.beforeCount, kSubclassBefore,
                          entry.thunkAddress);
    }
    if ((flags & kSubclassAfter) != 0) {
        AddMessageToTable(uMsg, entry.afterTable, entry.afterCount, kSubclassAfter,
                          entry.thunkAddress);
    }
}

void Subclasser::UnregisterMessage(int32_t hWnd, int32_t uMsg, int32_t flags) {
    SubclassEntry& entry = EntryOf(hWnd);
    if ((flags & kSubclassBefore) != 0) {
        RemoveMessageFromTable(uMsg, entry.beforeTable, entry.beforeCount, kSubclassBefore,
                               entry.thunkAddress);
    }
    if ((flags & kSubclassAfter) != 0) {
        RemoveMessageFromTable(uMsg, entry.afterTable, entry.afterCount, kSubclassAfter,
                               entry.thunkAddress);
    }
}

// With add set, hWnd is ignored and the result is the last free entry; otherwise it is the last
// entry of that window. Either search gives -1 when nothing matches.
int32_t Subclasser::FindSubclassIndex(int32_t hWnd, bool add) const {
    if (!m_subclassTable) base::Raise(base::kErrSubscript);
    // Free entries also hold 0; they belong to no window.
    if (!add && hWnd == 0) return -1;
    for (auto index = static_cast<int32_t>(m_subclassTable->size()) - 1; index >= 0; --index) {
        int32_t entryWindow = (*m_subclassTable)[static_cast<size_t>(index)].hWnd;
        if (add ? entryWindow == 0 : entryWindow == hWnd) return index;
    }
    return -1;
}

SubclassEntry& Subclasser::EntryOf(int32_t hWnd) {
    int32_t index = FindSubclassIndex(hWnd, false);
    if (index < 0) base::Raise(base::kErrSubscript);
    return (*m_subclassTable)[static_cast<size_t>(index)];
}

}  // namespace common
