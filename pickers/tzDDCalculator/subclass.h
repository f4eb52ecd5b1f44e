// The calculator's message-subclassing engine: a client registers for one message of one window
// and hears it through its czDDCalcISubclass interface, before, after or in place of the
// window's previous procedure. All bookkeeping lives in the subclassed window's own properties:
//
//   "C" h         attach count of the window      h "#" m "C"     clients of message m
//   h             the previous procedure           h "#" m "#" i   client i of message m
//
// where h is the handle in signed decimal. A stored client is the 32-bit number that stands
// for the live client (ClientNumber); a client that has gone resolves to nothing and is skipped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/platform/win32_types.h"
#include "host/runtime/bind.h"

namespace ddcalc {

// EMsgResponse: what happens to the window's previous procedure.
enum EMsgResponse : int32_t {
    emrConsume = 0,      // not called
    emrPostProcess = 1,  // called after the last client
    emrPreprocess = 2,   // called before the first client
};

// Errors of the engine.
constexpr int32_t kErrCantSubclass = 13081;
constexpr int32_t kErrAlreadyHandled = 13082;
constexpr int32_t kErrInvalidWindow = 13083;
constexpr int32_t kErrExternalWindow = 13084;

// The interface a client implements. Implementers derive from base::Object too: the engine keeps
// a client alive through its object for the duration of its turn.
class ISubclass {
  public:
    ISubclass() = default;
    ISubclass(const ISubclass&) = delete;
    ISubclass& operator=(const ISubclass&) = delete;
    virtual ~ISubclass();
    virtual int32_t MsgResponse() = 0;
    virtual void SetMsgResponse(int32_t response) = 0;
    virtual int32_t WindowProc(int32_t hWnd, int32_t iMsg, int32_t wParam, int32_t lParam) = 0;
};

// The 32-bit number that stands for `client` in the tables (the same one while it lives).
// `object` is the client's own object.
uint32_t ClientNumber(ISubclass& client, const std::shared_ptr<base::Object>& object);

// ---- mzDDCalcMSubclass ----
void AttachMessageClient(ISubclass& client, const std::shared_ptr<base::Object>& object,
                         int32_t hwnd, int32_t message);
void DetachMessageClient(ISubclass& client, int32_t hwnd, int32_t message);
LRESULT SubclassWindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
int32_t CallPreviousWindowProc(int32_t hwnd, int32_t message, int32_t wparam, int32_t lparam);
int32_t GetCurrentMessage();
bool IsWindowInProcess(int32_t hwnd);
[[noreturn]] void RaiseSubclassError(int32_t number);

// The property names of the table.
std::string CountName(int32_t hwnd);
std::string ProcedureName(int32_t hwnd);
std::string ClientCountName(int32_t hwnd, int32_t message);
std::string ClientName(int32_t hwnd, int32_t message, int32_t index);

// czDDCalcISubclass: the public, not creatable class of the interface; MsgResponse is a plain
// stored value and its own WindowProc answers 0.
class czDDCalcISubclass : public runtime::Dispatchable, public ISubclass {
  public:
    int32_t MsgResponse() override { return m_response; }
    void SetMsgResponse(int32_t response) override { m_response = response; }
    int32_t WindowProc(int32_t, int32_t, int32_t, int32_t) override { return 0; }

    // The interface's members, shared with the control that implements it.
    static std::vector<runtime::MemberDesc> InterfaceMembers();
    static const runtime::ClassDesc& Class();
    const runtime::ClassDesc& Describe() const override { return Class(); }

  private:
    int32_t m_response = emrConsume;
};

// czDDCalcGSubclass: the object front end over the module, one line per member.
class czDDCalcGSubclass {
  public:
    void AttachMessage(ISubclass& client, const std::shared_ptr<base::Object>& object, int32_t hwnd,
                       int32_t message) {
        AttachMessageClient(client, object, hwnd, message);
    }
    void DetachMessage(ISubclass& client, int32_t hwnd, int32_t message) {
        DetachMessageClient(client, hwnd, message);
    }
    int32_t CurrentMessage() const { return GetCurrentMessage(); }
    int32_t CallOldWindowProc(int32_t hwnd, int32_t message, int32_t wparam, int32_t lparam) {
        return CallPreviousWindowProc(hwnd, message, wparam, lparam);
    }
};

}  // namespace ddcalc
