// tzThread: starts worker threads at entry addresses the host gives and controls them, in a
// table of eleven slots: suspend and resume, priority, handle and id, and a per-thread exit
// request the thread can read. Invisible at run time; in the designer it shows a small face. It
// hands its persistence handlers on to the host as events.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "host/runtime/intrinsics/buttons.h"
#include "host/runtime/usercontrol.h"

namespace threadcontrol {

enum ThreadPriority : int32_t {
    thpLowest = -2,
    thpBelowNormal = -1,
    thpNormal = 0,
    thpAboveNormal = 1,
    thpHighest = 2,
};

// The face the designer shows on cmdInterface.
runtime::PictureRef FacePicture();

class tzThread : public runtime::UserControl {
  public:
    static constexpr int32_t kEventInitProperties = 1;
    static constexpr int32_t kEventReadProperties = 2;
    static constexpr int32_t kEventWriteProperties = 3;
    static constexpr int kSlots = 11;

    tzThread();

    static const runtime::ClassDesc& Class();
    const runtime::ClassDesc& Describe() const override { return Class(); }

    // ---- Members ----
    bool GetEnabled() const { return Enabled(); }
    void PutEnabled(bool on);
    int32_t GetHwnd() const { return hWnd(); }
    int32_t GetContainerHwnd() const { return static_cast<int32_t>(ContainerHwnd()); }
    void RefreshControl() { Refresh(); }
    base::Variant CreateNewThread(int16_t index, int32_t cFunction, int32_t cPriority,
                                  bool cEnabled);
    base::Variant TerminateCurrentThread(int16_t index);
    int32_t GetThreadHandle(int32_t index) const;
    int32_t GetThreadID(int16_t index) const;
    int32_t GetPriority(int16_t index) const;
    void PutPriority(int16_t index, int32_t priority);
    bool GetThreadEnabled(int16_t index) const;
    // `value` as given: only True and False act.
    void PutThreadEnabled(int16_t index, const base::Variant& value);
    void PutSetExitThread(int16_t index, bool request);
    bool GetSetExitThread(int16_t index) const;

    // ---- Handlers ----
    void Initialize() override;
    void InitProperties() override;
    void ReadProperties(runtime::PropertyBag& bag) override;
    void WriteProperties(runtime::PropertyBag& bag) override;
    void Resize() override;
    void Terminate() override;

    runtime::intrinsics::CommandButton& Face() { return *m_cmdInterface; }

  private:
    struct ThreadSlot {
        HANDLE handle = 0;
        DWORD id = 0;
        bool active = false;
        bool enabled = false;
        bool exitRequest = false;
        // The thread's parameter: a 4-byte cell holding its exit request, 0 until asked.
        ADDR32 cell = 0;
    };

    // The slot `index` names; error 9 outside 0..10.
    ThreadSlot& Slot(int32_t index);
    const ThreadSlot& Slot(int32_t index) const;
    static bool ValidIndex(int32_t index) { return index >= 0 && index < kSlots; }
    // Closes a slot's handle; its cell is freed only when the thread has ended, since a thread
    // still running may read it at any time (such a cell stays allocated).
    static void Release(ThreadSlot& slot);

    std::shared_ptr<runtime::intrinsics::CommandButton> m_cmdInterface;
    std::array<ThreadSlot, kSlots> m_slots{};
};

}  // namespace threadcontrol
