#include "pickers/tzDDCalculator/subclass.h"

#include <map>
#include <mutex>
#include <vector>

#include "host/base/error.h"
#include "host/platform/kernel/threads.h"
#include "host/platform/user/user.h"

namespace ddcalc {

namespace {

struct ClientEntry {
    std::weak_ptr<base::Object> object;
    ISubclass* client = nullptr;
};

struct ClientRegistry {
    std::mutex mutex;
    std::map<uint32_t, ClientEntry> byNumber;
    std::map<ISubclass*, uint32_t> byClient;
    uint32_t next = 0x00C10001;
};

ClientRegistry& Registry() {
    static ClientRegistry* registry = new ClientRegistry;  // outlives every client
    return *registry;
}

// The live client behind a stored number, kept alive by `keep`; nullptr when it has gone.
ISubclass* Resolve(uint32_t number, std::shared_ptr<base::Object>& keep) {
    auto& r = Registry();
    std::lock_guard lock(r.mutex);
    auto it = r.byNumber.find(number);
    if (it == r.byNumber.end()) return nullptr;
    keep = it->second.object.lock();
    return keep ? it->second.client : nullptr;
}

uint32_t NumberOf(ISubclass& client) {
    auto& r = Registry();
    std::lock_guard lock(r.mutex);
    auto it = r.byClient.find(&client);
    return it == r.byClient.end() ? 0 : it->second;
}

thread_local int32_t t_currentMessage = 0;
thread_local WNDPROC t_previousProcedure = 0;

int32_t ReadProp(int32_t hwnd, const std::string& name) {
    return static_cast<int32_t>(GetPropA(static_cast<HWND>(hwnd), name.c_str()));
}

void WriteProp(int32_t hwnd, const std::string& name, int32_t value) {
    SetPropA(static_cast<HWND>(hwnd), name.c_str(), static_cast<HANDLE>(value));
}

void DropProp(int32_t hwnd, const std::string& name) {
    RemovePropA(static_cast<HWND>(hwnd), name.c_str());
}

WNDPROC EngineProcedure() {
    static const WNDPROC proc =
        user::RegisterWindowProc("tzDDCalculator.SubclassWindowProc", &SubclassWindowProc);
    return proc;
}

// Client i of message m (1-based) moved one place down, for i in from .. n - 1.
void CloseGap(int32_t hwnd, int32_t message, int32_t from, int32_t n) {
    for (int32_t j = from; j < n; ++j)
        WriteProp(hwnd, ClientName(hwnd, message, j),
                  ReadProp(hwnd, ClientName(hwnd, message, j + 1)));
}

}  // namespace

ISubclass::~ISubclass() {
    auto& r = Registry();
    std::lock_guard lock(r.mutex);
    auto it = r.byClient.find(this);
    if (it == r.byClient.end()) return;
    r.byNumber.erase(it->second);
    r.byClient.erase(it);
}

uint32_t ClientNumber(ISubclass& client, const std::shared_ptr<base::Object>& object) {
    auto& r = Registry();
    std::lock_guard lock(r.mutex);
    auto it = r.byClient.find(&client);
    if (it != r.byClient.end()) return it->second;
    uint32_t number = r.next++;
    r.byClient[&client] = number;
    r.byNumber[number] = {object, &client};
    return number;
}

std::string CountName(int32_t hwnd) {
    return "C" + std::to_string(hwnd);
}

std::string ProcedureName(int32_t hwnd) {
    return std::to_string(hwnd);
}

std::string ClientCountName(int32_t hwnd, int32_t message) {
    return std::to_string(hwnd) + "#" + std::to_string(message) + "C";
}

std::string ClientName(int32_t hwnd, int32_t message, int32_t index) {
    return std::to_string(hwnd) + "#" + std::to_string(message) + "#" + std::to_string(index);
}

bool IsWindowInProcess(int32_t hwnd) {
    DWORD process = 0;
    GetWindowThreadProcessId(static_cast<HWND>(hwnd), &process);
    return process == GetCurrentProcessId();
}

void RaiseSubclassError(int32_t number) {
    if (number <= 1000) base::Raise(number);
    const char* description = "";
    switch (number) {
        case kErrCantSubclass:
            description = "Can't subclass window";
            break;
        case kErrAlreadyHandled:
            description = "Message already handled by another class";
            break;
        case kErrInvalidWindow:
            description = "Invalid window";
            break;
        case kErrExternalWindow:
            description = "Can't modify external window";
            break;
        default:
            break;
    }
    base::Raise(static_cast<int32_t>(0x80040000u | static_cast<uint32_t>(number)),
                "vellacord.WindowProc", description);
}

void AttachMessageClient(ISubclass& client, const std::shared_ptr<base::Object>& object,
                         int32_t hwnd, int32_t message) {
    if (!IsWindow(static_cast<HWND>(hwnd))) RaiseSubclassError(kErrInvalidWindow);
    if (!IsWindowInProcess(hwnd)) RaiseSubclassError(kErrExternalWindow);
    const int32_t number = static_cast<int32_t>(ClientNumber(client, object));
    // The duplicate test comes first, so a refused registration changes nothing.
    const int32_t n = ReadProp(hwnd, ClientCountName(hwnd, message));
    for (int32_t i = 1; i <= n; ++i)
        if (ReadProp(hwnd, ClientName(hwnd, message, i)) == number)
            RaiseSubclassError(kErrAlreadyHandled);
    int32_t count = ReadProp(hwnd, CountName(hwnd));
    if (count > 0) {
        ++count;
    } else {
        LONG previous = SetWindowLongA(static_cast<HWND>(hwnd), GWL_WNDPROC,
                                       static_cast<LONG>(EngineProcedure()));
        if (previous == 0) RaiseSubclassError(kErrCantSubclass);
        WriteProp(hwnd, ProcedureName(hwnd), previous);
        count = 1;
    }
    WriteProp(hwnd, CountName(hwnd), count);
    WriteProp(hwnd, ClientCountName(hwnd, message), n + 1);
    WriteProp(hwnd, ClientName(hwnd, message, n + 1), number);
}

// Only a registered pair is undone: a window without registrations, or a client that is not in
// the message's list, changes nothing (the attach count included).
void DetachMessageClient(ISubclass& client, int32_t hwnd, int32_t message) {
    const int32_t count = ReadProp(hwnd, CountName(hwnd));
    if (count <= 0) return;
    const int32_t number = static_cast<int32_t>(NumberOf(client));
    const int32_t n = ReadProp(hwnd, ClientCountName(hwnd, message));
    int32_t found = 0;
    for (int32_t i = 1; i <= n && !found; ++i)
        if (number != 0 && ReadProp(hwnd, ClientName(hwnd, message, i)) == number) found = i;
    if (!found) return;
    CloseGap(hwnd, message, found, n);
    DropProp(hwnd, ClientName(hwnd, message, n));
    WriteProp(hwnd, ClientCountName(hwnd, message), n - 1);
    if (count == 1) {
        SetWindowLongA(static_cast<HWND>(hwnd), GWL_WNDPROC, ReadProp(hwnd, ProcedureName(hwnd)));
        DropProp(hwnd, ProcedureName(hwnd));
        DropProp(hwnd, CountName(hwnd));
    } else {
        WriteProp(hwnd, CountName(hwnd), count - 1);
    }
}

// The first and the last live client decide pre- and post-processing; the previous procedure
// runs at most once, and by itself when no live client is left.
LRESULT SubclassWindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    const int32_t h = static_cast<int32_t>(hwnd);
    const int32_t m = static_cast<int32_t>(message);
    const auto previous = static_cast<WNDPROC>(ReadProp(h, ProcedureName(h)));
    const int32_t n = ReadProp(h, ClientCountName(h, m));
    struct Turn {
        std::shared_ptr<base::Object> keep;
        ISubclass* client;
    };
    std::vector<Turn> turns;
    for (int32_t i = 1; i <= n; ++i) {
        std::shared_ptr<base::Object> keep;
        auto number = static_cast<uint32_t>(ReadProp(h, ClientName(h, m, i)));
        if (ISubclass* client = number ? Resolve(number, keep) : nullptr)
            turns.push_back({std::move(keep), client});
    }
    if (turns.empty()) return CallWindowProcA(previous, hwnd, message, wparam, lparam);
    bool previousRan = false;
    LRESULT result = 0;
    for (size_t k = 0; k < turns.size(); ++k) {
        ISubclass& client = *turns[k].client;
        t_currentMessage = m;
        t_previousProcedure = previous;
        if (k == 0 && client.MsgResponse() == emrPreprocess && !previousRan) {
            CallWindowProcA(previous, hwnd, message, wparam, lparam);
            previousRan = true;
        }
        result =
            client.WindowProc(h, m, static_cast<int32_t>(wparam), static_cast<int32_t>(lparam));
        if (k + 1 == turns.size() && client.MsgResponse() == emrPostProcess && !previousRan) {
            result = CallWindowProcA(previous, hwnd, message, wparam, lparam);
            previousRan = true;
        }
    }
    return result;
}

int32_t CallPreviousWindowProc(int32_t hwnd, int32_t message, int32_t wparam, int32_t lparam) {
    return CallWindowProcA(t_previousProcedure, static_cast<HWND>(hwnd), static_cast<UINT>(message),
                           static_cast<WPARAM>(wparam), static_cast<LPARAM>(lparam));
}

int32_t GetCurrentMessage() {
    return t_currentMessage;
}

// ---- czDDCalcISubclass ----

std::vector<runtime::MemberDesc> czDDCalcISubclass::InterfaceMembers() {
    using namespace runtime;
    return {
        Custom(
            "MsgResponse", 0x40030000, MemberKind::DataMember, {Param("v", Enum("EMsgResponse"))},
            Enum("EMsgResponse"),
            [](Dispatchable& self, CallArgs args) {
                auto& client = dynamic_cast<ISubclass&>(self);
                if (args.empty()) return base::Variant(client.MsgResponse());
                client.SetMsgResponse(args.back().Deref().ToLong());
                return base::Variant();
            },
            "Get/set how you will respond to a message.  Raised whenever a message is "
            "encountered.  Call the CurrentMessage property to determine what message you are "
            "currently responding to."),
        Custom(
            "WindowProc", 0x60030000, MemberKind::Method,
            {Param("hWnd", Long()), Param("iMsg", Long()), Param("wParam", Long()),
             Param("lParam", Long())},
            Long(),
            [](Dispatchable& self, CallArgs args) {
                if (args.size() < 4) base::Raise(449);
                auto& client = dynamic_cast<ISubclass&>(self);
                return base::Variant(
                    client.WindowProc(args[0].Deref().ToLong(), args[1].Deref().ToLong(),
                                      args[2].Deref().ToLong(), args[3].Deref().ToLong()));
            },
            "Raised whenever a message you have subclassed is sent."),
    };
}

const runtime::ClassDesc& czDDCalcISubclass::Class() {
    static const runtime::ClassDesc desc = [] {
        runtime::ClassDesc d{.name = "czDDCalcISubclass"};
        d.members = InterfaceMembers();
        d.enums = {{"EMsgResponse",
                    {{"emrConsume", emrConsume},
                     {"emrPostProcess", emrPostProcess},
                     {"emrPreprocess", emrPreprocess}}}};
        return d;
    }();
    return desc;
}

VC_REGISTER_CLASS(czDDCalcISubclass::Class());

}  // namespace ddcalc
