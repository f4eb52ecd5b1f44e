// Forwarding thunks: 200-byte blocks in the 32-bit space that stand in a window's procedure slot
// and forward each message to a control's zSubclass_Proc and to the previous procedure. No code
// is generated: when a procedure address is a thunk, the window manager reads the thunk's slots
// afresh and performs the forwarding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>

#include "host/platform/win32_types.h"

struct SubclassTarget {
    virtual void zSubclass_Proc(bool bBefore, int16_t& bHandled, int32_t& lReturn,
                                int32_t& lng_hWnd, int32_t& uMsg, int32_t& wParam,
                                int32_t& lParam) = 0;

  protected:
    ~SubclassTarget() = default;
};

// Maps the 32-bit handle in a thunk's object slot to its callee; nullptr skips the call and the
// message goes on. The runtime installs the real resolver; tests install their own.
using ThunkTargetResolver = SubclassTarget* (*)(uint32_t handle);
// Receives what a callee threw; the message then goes on as if the call had returned. Without
// one the failure is printed to standard error, never dropped.
using ThunkErrorReporter = void (*)(std::exception_ptr error);
void SetThunkTargetResolver(ThunkTargetResolver resolver, ThunkErrorReporter reporter = nullptr);

namespace user {

// True when `address` starts a live block carrying the thunk signature.
bool IsThunk(WNDPROC address);
// Performs one message through the thunk at `address`.
LRESULT RunThunk(WNDPROC address, HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

// The block layout shared by everything that builds or patches thunks.
constexpr uint32_t kThunkSize = 200;
constexpr uint32_t kThunkSignatureSize = 16;
// The bytes at offset 0 that mark a block as a forwarding routine.
constexpr char kThunkSignature[kThunkSignatureSize] = "VellacordThunk1";
namespace thunk_slot {
constexpr uint32_t kBeforeTable = 88;
constexpr uint32_t kBeforeCount = 93;
constexpr uint32_t kPrevious = 116;
constexpr uint32_t kCallDisplacement = 121;
constexpr uint32_t kAfterTable = 132;
constexpr uint32_t kAfterCount = 137;
constexpr uint32_t kObject = 186;
}  // namespace thunk_slot
// A template block: the signature, every slot 0.
void FillThunkTemplate(uint8_t* block);  // kThunkSize bytes

// Frees a thunk block (GlobalFree) now, or when the last message it forwards returns.
void FreeThunk(ADDR32 block);
// Keeps `block` as a pass-through of `hwnd` and frees it when that window is destroyed (at once
// when it no longer exists).
void FreeThunkWithWindow(HWND hwnd, ADDR32 block);
// Pass-through blocks still waiting for their window, for leak checks in tests.
size_t PendingPassThroughCount();

}  // namespace user
