// tzThread's design, the thread table and its members, and the persistence events.
#include "panels/tzThread/tzThread.h"

#include "host/platform/kernel/memory.h"
#include "host/platform/kernel/threads.h"
#include "host/platform/user/msgbox.h"

namespace threadcontrol {

namespace {

constexpr float kFaceSide = 1005;
constexpr int32_t kErrSubscript = 9;
constexpr int32_t kErrOverflow = 6;
constexpr OLE_COLOR kMenuText = 0x80000007;
constexpr const char* kFailedTitle = "Failed!!";
constexpr const char* kFailedText =
    "Unable to run the process, one or more threads failed\r\nDo you want to retry?";
constexpr DWORD kFailed = 0xFFFFFFFF;

// The storage as the object the events hand over. A bag the host keeps on its own (not shared)
// goes as a reference that does not own it: it outlives the event.
base::ObjectRef StorageObject(runtime::PropertyBag& bag) {
    if (auto shared = bag.weak_from_this().lock()) return shared;
    return base::ObjectRef(std::shared_ptr<void>(), &bag);
}

}  // namespace

tzThread::tzThread() {
    SetDesignedExtent(kFaceSide + 30, kFaceSide + 30);
}

void tzThread::Initialize() {
    runtime::Placement p;
    p.name = "cmdInterface";
    p.left = 15;
    p.top = 15;
    p.width = kFaceSide;
    p.height = kFaceSide;
    m_cmdInterface = runtime::intrinsics::Create<runtime::intrinsics::CommandButton>(*this, p);
    m_cmdInterface->SetStyle(1);
    m_cmdInterface->SetBackColor(kMenuText);
    m_cmdInterface->SetPicture(FacePicture());
}

void tzThread::Resize() {
    SetHeight(kFaceSide);
    SetWidth(kFaceSide);
}

// ---- the table ----

tzThread::ThreadSlot& tzThread::Slot(int32_t index) {
    if (!ValidIndex(index)) base::Raise(kErrSubscript);
    return m_slots[static_cast<size_t>(index)];
}

const tzThread::ThreadSlot& tzThread::Slot(int32_t index) const {
    if (!ValidIndex(index)) base::Raise(kErrSubscript);
    return m_slots[static_cast<size_t>(index)];
}

base::Variant tzThread::CreateNewThread(int16_t index, int32_t cFunction, int32_t cPriority,
                                        bool cEnabled) {
    ThreadSlot& slot = Slot(index);
    // An active slot is never overwritten.
    if (slot.active) return base::Variant::FromBool(false);
    const DWORD flags = cEnabled ? 0 : CREATE_SUSPENDED;
    const ADDR32 cell = GlobalAlloc(GPTR, 4);
    HANDLE handle = 0;
    DWORD id = 0;
    for (;;) {
        // Only a registered entry point runs: any other address fails like a failed creation.
        handle = CreateThread(nullptr, 0, static_cast<ADDR32>(cFunction), cell, flags, &id);
        if (handle != 0) break;
        const int answer = MessageBoxA(0, kFailedText, kFailedTitle, MB_YESNO | MB_ICONEXCLAMATION);
        if (answer != IDYES) {
            GlobalFree(cell);
            return base::Variant::FromBool(false);
        }
    }
    // The thread this slot held before is no longer the slot's: its handle goes.
    Release(slot);
    slot.handle = handle;
    slot.id = id;
    slot.cell = cell;
    slot.active = true;
    return base::Variant();
}

void tzThread::Release(ThreadSlot& slot) {
    if (slot.handle == 0) return;
    DWORD code = STILL_ACTIVE;
    if (slot.cell && GetExitCodeThread(slot.handle, &code) && code != STILL_ACTIVE) {
        GlobalFree(slot.cell);
    }
    CloseHandle(slot.handle);
    slot.handle = 0;
    slot.cell = 0;
}

base::Variant tzThread::TerminateCurrentThread(int16_t index) {
    Slot(index).active = false;
    return base::Variant();
}

int32_t tzThread::GetThreadHandle(int32_t index) const {
    if (index < INT16_MIN || index > INT16_MAX) base::Raise(kErrOverflow);
    return static_cast<int32_t>(Slot(index).handle);
}

int32_t tzThread::GetThreadID(int16_t index) const {
    return static_cast<int32_t>(Slot(index).id);
}

int32_t tzThread::GetPriority(int16_t index) const {
    if (!ValidIndex(index)) return 0;
    return GetThreadPriority(Slot(index).handle);
}

void tzThread::PutPriority(int16_t index, int32_t priority) {
    SetThreadPriority(Slot(index).handle, priority);
}

bool tzThread::GetThreadEnabled(int16_t index) const {
    return Slot(index).enabled;
}

void tzThread::PutThreadEnabled(int16_t index, const base::Variant& value) {
    if (!ValidIndex(index)) return;
    ThreadSlot& slot = Slot(index);
    int32_t given = 1;
    try {
        given = value.ToLong();
    } catch (const base::Error&) {
        return;
    }
    // The flag follows only a resume or a suspension that took place.
    if (given == base::kTrue) {
        if (ResumeThread(slot.handle) != kFailed) slot.enabled = true;
    } else if (given == base::kFalse) {
        if (SuspendThread(slot.handle) != kFailed) slot.enabled = false;
    }
}

void tzThread::PutSetExitThread(int16_t index, bool request) {
    ThreadSlot& slot = Slot(index);
    slot.exitRequest = request;
    // The thread reads its request from its cell, through the serialised memory functions.
    if (slot.cell) kernel::Write<int32_t>(slot.cell, request ? base::kTrue : base::kFalse);
}

bool tzThread::GetSetExitThread(int16_t index) const {
    return Slot(index).exitRequest;
}

void tzThread::PutEnabled(bool on) {
    SetEnabled(on);
    PropertyChanged("Enabled");
}

// ---- life cycle ----

void tzThread::InitProperties() {
    RaiseEvent(kEventInitProperties);
}

void tzThread::ReadProperties(runtime::PropertyBag& bag) {
    RaiseEvent(kEventReadProperties, StorageObject(bag));
    SetEnabled(bag.ReadBool("Enabled", true));
}

void tzThread::WriteProperties(runtime::PropertyBag& bag) {
    RaiseEvent(kEventWriteProperties, StorageObject(bag));
}

// The threads run on; only the handles the control still holds are closed.
void tzThread::Terminate() {
    for (ThreadSlot& slot : m_slots) Release(slot);
}

}  // namespace threadcontrol
