// The forwarding thunk. A block carries no code: each call reads the block's slots and does what
// the routine they describe would do, so a patch made between two messages takes effect for the
// next one.
#include "host/platform/user/thunk.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "host/platform/kernel/memory.h"
#include "host/platform/kernel/modules.h"
#include "host/platform/user/user.h"

namespace {

ThunkTargetResolver g_resolver = nullptr;
ThunkErrorReporter g_reporter = nullptr;

// Blocks whose messages are on the stack, by nesting depth, and those whose free waits for them.
std::map<ADDR32, int> g_active;
std::set<ADDR32> g_freeWhenIdle;
std::map<HWND, std::vector<ADDR32>> g_passThroughs;
bool g_listening = false;

int32_t ReadSlot(ADDR32 block, uint32_t offset) {
    try {
        return kernel::Read<int32_t>(block + offset);
    } catch (const kernel::AccessError&) {
        return 0;
    }
}

bool TableLists(ADDR32 table, int32_t count, int32_t msg) {
    if (count == 0) return false;
    if (count < 0) return true;
    for (int32_t slot = 0; slot < count; ++slot) {
        try {
            if (kernel::Read<int32_t>(table + static_cast<uint32_t>(slot) * 4) == msg) return true;
        } catch (const kernel::AccessError&) {
            return false;
        }
    }
    return false;
}

struct Message {
    int16_t bHandled = 0;
    int32_t lReturn = 0;
    int32_t hwnd = 0;
    int32_t msg = 0;
    int32_t wparam = 0;
    int32_t lparam = 0;
};

void ReportFailure(std::exception_ptr error) {
    if (g_reporter) {
        g_reporter(error);
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vellacord: error in a subclass callback: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "vellacord: error in a subclass callback\n");
    }
}

// One pass: the table and count are read when the pass starts, as the routine reads its slots.
void Report(ADDR32 block, bool before, Message& m) {
    uint32_t tableSlot = before ? user::thunk_slot::kBeforeTable : user::thunk_slot::kAfterTable;
    uint32_t countSlot = before ? user::thunk_slot::kBeforeCount : user::thunk_slot::kAfterCount;
    int32_t count = ReadSlot(block, countSlot);
    if (!TableLists(static_cast<ADDR32>(ReadSlot(block, tableSlot)), count, m.msg)) return;
    if (g_resolver == nullptr) return;
    SubclassTarget* target =
        g_resolver(static_cast<uint32_t>(ReadSlot(block, user::thunk_slot::kObject)));
    if (target == nullptr) return;
    try {
        target->zSubclass_Proc(before, m.bHandled, m.lReturn, m.hwnd, m.msg, m.wparam, m.lparam);
    } catch (...) {
        // The routine has no way to pass a failure on to its caller: it goes to the reporter
        // and the message goes on as if the call had returned.
        ReportFailure(std::current_exception());
    }
}

bool IsCallWindowProc(ADDR32 address) {
    void* target = kernel::CodeTarget(address);
    if (target != nullptr && target == reinterpret_cast<void*>(&::CallWindowProcA)) return true;
    return target != nullptr && kernel::CodeName(address) == "CallWindowProcA";
}

// The relative call at the displacement slot; a call that does not lead to CallWindowProcA
// forwards nothing.
int32_t CallPrevious(ADDR32 block, const Message& m) {
    uint32_t displacement =
        static_cast<uint32_t>(ReadSlot(block, user::thunk_slot::kCallDisplacement));
    ADDR32 callee = block + user::thunk_slot::kCallDisplacement + 4 + displacement;
    if (!IsCallWindowProc(callee)) return 0;
    auto previous = static_cast<WNDPROC>(ReadSlot(block, user::thunk_slot::kPrevious));
    return CallWindowProcA(previous, static_cast<HWND>(m.hwnd), static_cast<UINT>(m.msg),
                           static_cast<WPARAM>(m.wparam), static_cast<LPARAM>(m.lparam));
}

void FreeNow(ADDR32 block) {
    GlobalFree(block);
}

class ActiveCall {
  public:
    explicit ActiveCall(ADDR32 block) : m_block(block) { ++g_active[block]; }
    ~ActiveCall() {
        auto it = g_active.find(m_block);
        if (--it->second > 0) return;
        g_active.erase(it);
        if (g_freeWhenIdle.erase(m_block) != 0) FreeNow(m_block);
    }
    ActiveCall(const ActiveCall&) = delete;
    ActiveCall& operator=(const ActiveCall&) = delete;

  private:
    ADDR32 m_block;
};

void OnWindowDestroyed(HWND hwnd) {
    auto it = g_passThroughs.find(hwnd);
    if (it == g_passThroughs.end()) return;
    std::vector<ADDR32> blocks = std::move(it->second);
    g_passThroughs.erase(it);
    for (ADDR32 block : blocks) user::FreeThunk(block);
}

}  // namespace

void SetThunkTargetResolver(ThunkTargetResolver resolver, ThunkErrorReporter reporter) {
    g_resolver = resolver;
    g_reporter = reporter;
}

namespace user {

void FillThunkTemplate(uint8_t* block) {
    std::memset(block, 0, kThunkSize);
    std::memcpy(block, kThunkSignature, kThunkSignatureSize);
}

bool IsThunk(WNDPROC address) {
    if (kernel::BlockSize(address) < kThunkSize) return false;
    char signature[kThunkSignatureSize];
    kernel::ReadMemory(address, signature, kThunkSignatureSize);
    return std::memcmp(signature, kThunkSignature, kThunkSignatureSize) == 0;
}

LRESULT RunThunk(WNDPROC address, HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    ActiveCall active(address);
    Message m;
    m.hwnd = static_cast<int32_t>(hwnd);
    m.msg = static_cast<int32_t>(msg);
    m.wparam = static_cast<int32_t>(wparam);
    m.lparam = lparam;
    Report(address, true, m);
    if (m.bHandled != 0) return m.lReturn;
    m.lReturn = CallPrevious(address, m);
    Report(address, false, m);
    return m.lReturn;
}

void FreeThunk(ADDR32 block) {
    if (g_active.count(block) != 0) {
        g_freeWhenIdle.insert(block);
        return;
    }
    FreeNow(block);
}

void FreeThunkWithWindow(HWND hwnd, ADDR32 block) {
    if (!IsWindow(hwnd)) {
        FreeThunk(block);
        return;
    }
    if (!g_listening) {
        g_listening = true;
        AddDestroyListener(OnWindowDestroyed);
    }
    g_passThroughs[hwnd].push_back(block);
}

size_t PendingPassThroughCount() {
    size_t count = 0;
    for (const auto& [hwnd, blocks] : g_passThroughs) count += blocks.size();
    return count;
}

}  // namespace user
