// tzThread: the face and its fixed size, the slot table and its errors, the question on a failed
// creation, suspension through ThreadEnabled, the exit request through the thread's cell, the
// handles it closes and the persistence events.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "host/platform/kernel/memory.h"
#include "host/platform/kernel/threads.h"
#include "host/platform/user/answers.h"
#include "host/platform/user/msgbox.h"
#include "host/runtime/dispatch.h"
#include "panels/tzThread/tzThread.h"
#include "tests/panels/thread/poll.h"
#include "tests/support/errors.h"
#include "tests/support/runtime_host.h"

namespace thread_test {
namespace {

using test_support::ErrorNumberOf;
using threadcontrol::tzThread;
using V = base::Variant;

constexpr const char* kProgId = "Vellacord.tzThread";

// A worker that waits for the exit request in the cell its parameter names and ends with the
// value it found there; it counts its turns, each a call into the stand-in.
struct Waiter {
    std::atomic<int> turns{0};
    std::atomic<uint32_t> parameter{0};
    // The lambda keeps this, so a Waiter must stay at its address for as long as a thread may run
    // in it.
    ADDR32 entry = kernel::RegisterThreadEntry("ThreadTest.Waiter", [this](uint32_t cell) {
        // Kept so that a test can read the same cell the thread is watching. It is stored before
        // the first turn is counted, so it is valid once turns is above 0.
        parameter = cell;
        for (;;) {
            // A suspended waiter comes to rest here, so it may finish its current turn before it
            // counts as held.
            kernel::threads::CheckSuspend();
            const int32_t request = kernel::Read<int32_t>(cell);
            // Any value but 0 ends the thread and becomes its exit code; True is stored as -1.
            if (request != 0) return static_cast<DWORD>(request);
            ++turns;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
};

// One per test, never freed: its threads may outlive the test.
Waiter& NewWaiter() {
    return *new Waiter();
}

// Gives a copy of the thread's state at this moment, so a test calls it again for each check. An
// unknown id gives nullopt, and the tests dereference the result directly, so they pass only ids
// of threads that were created.
std::optional<kernel::threads::ThreadView> ViewOf(DWORD id) {
    for (const auto& view : kernel::threads::ViewThreads()) {
        if (view.id == id) return view;
    }
    return std::nullopt;
}

class ThreadTest : public runtime_test::RuntimeHost {
  protected:
    void SetUp() override {
        RuntimeHost::SetUp();
        // The queued answers and the logged message boxes are global and outlast a test, so both
        // are emptied before this one starts.
        user::answers::Clear();
        user::msgbox::TakeCalls();
        form->SetChangeHandler(
            [this](runtime::Extender&, const std::string& name) { changes.push_back(name); });
    }
    void TearDown() override {
        user::answers::Clear();
        RuntimeHost::TearDown();
    }
    // Without storage the control starts through InitProperties, with a bag through
    // ReadProperties. The 3000 x 3000 asked for is not the control's fixed size, so the size
    // checks show that the control overrides it.
    runtime::ExtenderRef Add(const std::string& name, runtime::PropertyBag* storage = nullptr) {
        runtime::Placement p;
        p.name = name;
        p.width = 3000;
        p.height = 3000;
        return form->AddControl(kProgId, p, storage);
    }
    static std::shared_ptr<tzThread> Control(const runtime::ExtenderRef& e) {
        // The cast is unchecked, so the extender must come from Add, which places only kProgId.
        return std::static_pointer_cast<tzThread>(e->ControlObject());
    }
    // The index is 32 bits wide so that a test can pass one that does not fit the 16 bits the
    // control takes.
    static V Get(const runtime::ExtenderRef& e, const char* member, int32_t index) {
        return runtime::GetProperty(e, member, {V(index)});
    }
    // With running false the thread starts suspended. The call returns Empty when the thread was
    // created and False when it was not.
    static V Create(const runtime::ExtenderRef& e, int16_t index, int32_t address,
                    bool running = true) {
        return runtime::CallMethod(e, "CreateNewThread",
                                   {V(index), V(address), V(int32_t{0}), V::FromBool(running)});
    }
    // Ends a slot's waiter through its exit request.
    static void Finish(const runtime::ExtenderRef& e, int16_t index) {
        // The waiter must be running: a suspended one never gets to read its cell, and the wait
        // below would time out after five seconds.
        runtime::PutProperty(e, "SetExitThread", V::FromBool(true), {V(index)});
        auto handle = static_cast<HANDLE>(Get(e, "ThreadHandle", index).ToLong());
        EXPECT_EQ(WaitForSingleObject(handle, 5000), WAIT_OBJECT_0);
    }

    std::vector<std::string> changes;
};

TEST_F(ThreadTest, ANewControlShowsItsFaceAtItsFixedSizeAndRaisesInitProperties) {
    auto t1 = Add("t1");
    EXPECT_EQ(events, (std::vector<std::string>{"t1.InitProperties"}));
    tzThread& control = *Control(t1);
    // Height 50 and Width 5000 lie on either side of the fixed size, and both come back as 1005
    // twips, 67 pixels. Both dimensions are checked after each put, since a put of one could
    // disturb the other.
    for (auto put : {std::pair<const char*, float>{"Height", 50}, {"Width", 5000}, {"", 0}}) {
        if (*put.first) runtime::PutProperty(t1, put.first, V(put.second));
        EXPECT_FLOAT_EQ(control.Width(), 1005) << put.first;
        EXPECT_FLOAT_EQ(control.Height(), 1005) << put.first;
    }
    EXPECT_TRUE(runtime::GetProperty(t1, "Enabled").ToBool());
    const int32_t own = runtime::GetProperty(t1, "hWnd").ToLong();
    const int32_t container = runtime::GetProperty(t1, "ContainerHwnd").ToLong();
    EXPECT_EQ(own, static_cast<int32_t>(t1->Window()));
    EXPECT_EQ(container, static_cast<int32_t>(form->ContainerWindow()));
    EXPECT_NE(own, container);
    auto& face = control.Face();
    EXPECT_EQ(face.Style(), 1);
    EXPECT_EQ(face.BackColor(), 0x80000007u);
    EXPECT_FLOAT_EQ(face.Left(), 15);
    EXPECT_FLOAT_EQ(face.Top(), 15);
    EXPECT_FLOAT_EQ(face.Width(), 1005);
    // Stops the test here on a missing picture, because the next line dereferences it.
    ASSERT_NE(face.Picture(), nullptr);
    EXPECT_EQ(face.Picture()->PixelWidth(), 32);
    events.clear();
    runtime::CallMethod(t1, "Refresh", {});
    EXPECT_TRUE(events.empty());
}

TEST_F(ThreadTest, ASlotWithoutAThread) {
    auto t1 = Add("t1");
    EXPECT_EQ(Get(t1, "ThreadHandle", 0).ToLong(), 0);
    EXPECT_EQ(Get(t1, "ThreadID", 0).ToLong(), 0);
    EXPECT_FALSE(Get(t1, "ThreadEnabled", 0).ToBool());
    EXPECT_FALSE(Get(t1, "SetExitThread", 0).ToBool());
    // A slot without a thread still asks the system, and 0x7FFFFFFF is what GetThreadPriority
    // returns on failure. An index outside the table does not get that far and reads 0.
    EXPECT_EQ(Get(t1, "Priority", 0).ToLong(), 0x7FFFFFFF);
    EXPECT_EQ(Get(t1, "Priority", 11).ToLong(), 0);
    // None of these three calls raises an error on an empty slot.
    runtime::PutProperty(t1, "ThreadEnabled", V::FromBool(true), {V(int16_t{0})});
    runtime::PutProperty(t1, "Priority", V(int32_t{1}), {V(int16_t{0})});
    runtime::CallMethod(t1, "TerminateCurrentThread", {V(int16_t{0})});
    // Nothing was resumed, so the flag stays as it was.
    EXPECT_FALSE(Get(t1, "ThreadEnabled", 0).ToBool());
    // The exit request is kept per slot even when no thread is there to read it; slot 4 shows that
    // its neighbours are untouched.
    runtime::PutProperty(t1, "SetExitThread", V::FromBool(true), {V(int16_t{3})});
    EXPECT_TRUE(Get(t1, "SetExitThread", 3).ToBool());
    EXPECT_FALSE(Get(t1, "SetExitThread", 4).ToBool());
    // Puts on a slot are run-time state, so the host is not told of a property change.
    EXPECT_TRUE(changes.empty());
}

TEST_F(ThreadTest, AnIndexOutsideTheTableRaises9AndAHandleIndexBeyond16BitsRaises6) {
    auto t1 = Add("t1");
    // One index past each end of the table.
    for (int16_t bad : {int16_t{11}, int16_t{-1}}) {
        const V i(bad);
        struct Call {
            const char* what;
            std::function<void()> call;
        } calls[] = {
            {"CreateNewThread", [&] { Create(t1, bad, 0); }},
            {"TerminateCurrentThread",
             [&] { runtime::CallMethod(t1, "TerminateCurrentThread", {i}); }},
            {"ThreadID", [&] { runtime::GetProperty(t1, "ThreadID", {i}); }},
            {"ThreadEnabled get", [&] { runtime::GetProperty(t1, "ThreadEnabled", {i}); }},
            {"SetExitThread put",
             [&] { runtime::PutProperty(t1, "SetExitThread", V::FromBool(true), {i}); }},
            {"SetExitThread get", [&] { runtime::GetProperty(t1, "SetExitThread", {i}); }},
            {"Priority put", [&] { runtime::PutProperty(t1, "Priority", V(int32_t{1}), {i}); }},
            {"ThreadHandle", [&] { runtime::GetProperty(t1, "ThreadHandle", {i}); }},
        };
        // Error 9 is the runtime's subscript out of range.
        for (const Call& c : calls) EXPECT_EQ(ErrorNumberOf(c.call), 9) << c.what << " " << bad;
        // The put of ThreadEnabled swallows the error that its get raises, and the get of Priority
        // below does the same and returns 0.
        EXPECT_EQ(ErrorNumberOf(
                      [&] { runtime::PutProperty(t1, "ThreadEnabled", V::FromBool(true), {i}); }),
                  0);
        EXPECT_EQ(Get(t1, "Priority", bad).ToLong(), 0);
    }
    // 40000 exceeds 32767, the largest 16-bit value, so converting the argument fails with
    // overflow, error 6, before the table is looked at.
    EXPECT_EQ(ErrorNumberOf([&] { Get(t1, "ThreadHandle", 40000); }), 6);
    EXPECT_TRUE(user::msgbox::TakeCalls().empty());  // a bad index asks nothing
}

TEST_F(ThreadTest, AFailedCreationAsksWhetherToRetry) {
    auto t1 = Add("t1");
    // A real address that was never registered as a thread entry, so creation must fail on it just
    // as on 0 and 1.
    const ADDR32 data = kernel::AllocateBlock(16);
    struct Case {
        const char* what;
        int32_t address;
        std::vector<int> answers;
        size_t questions;
    } cases[] = {
        {"0, answered No", 0, {IDNO}, 1},
        {"1, Yes then No", 1, {IDYES, IDNO}, 2},
        {"a data address, unanswered", static_cast<int32_t>(data), {}, 1},
    };
    for (const Case& c : cases) {
        // The answers must be queued before Create, which shows its message boxes and takes the
        // answers before it returns.
        for (int answer : c.answers) user::answers::PushMessageBoxAnswer(answer);
        V result = Create(t1, 0, c.address);
        // The type is checked too, because success returns Empty, which would also read as False.
        EXPECT_EQ(result.Type(), base::VarType::Boolean) << c.what;
        EXPECT_FALSE(result.ToBool()) << c.what;
        EXPECT_EQ(Get(t1, "ThreadHandle", 0).ToLong(), 0) << c.what;
        // Taking the calls empties the log, so each case counts only its own boxes.
        auto calls = user::msgbox::TakeCalls();
        ASSERT_EQ(calls.size(), c.questions) << c.what;
        for (const auto& box : calls) {
            EXPECT_EQ(box.owner, 0u);
            EXPECT_EQ(box.caption, "Failed!!");
            EXPECT_EQ(box.text,
                      "Unable to run the process, one or more threads failed\r\nDo you want to "
                      "retry?");
            // 0x34 is MB_YESNO, 4, with MB_ICONEXCLAMATION, 0x30.
            EXPECT_EQ(box.type, 0x34u);
        }
        // Nothing is left in the queue, so each answer was used by a question.
        EXPECT_FALSE(user::answers::PopMessageBoxAnswer().has_value()) << c.what;
    }
    kernel::FreeBlock(data);
}

TEST_F(ThreadTest, ThreadEnabledSuspendsAndResumesAndAnActiveSlotIsKept) {
    auto t1 = Add("t1");
    Waiter& waiter = NewWaiter();
    EXPECT_TRUE(Create(t1, 0, static_cast<int32_t>(waiter.entry), false).IsEmpty());
    const auto id = static_cast<DWORD>(Get(t1, "ThreadID", 0).ToLong());
    ASSERT_NE(id, 0u);
    // A thread created suspended starts with a count of 1, so a single resume sets it going.
    EXPECT_EQ(ViewOf(id)->suspendCount, 1u);
    EXPECT_FALSE(Get(t1, "ThreadEnabled", 0).ToBool());
    // An active slot is never overwritten, and nothing is asked.
    const int32_t handle = Get(t1, "ThreadHandle", 0).ToLong();
    // The refused creation returns False like a failed one, but the slot keeps its first handle.
    EXPECT_FALSE(Create(t1, 0, static_cast<int32_t>(waiter.entry)).ToBool());
    EXPECT_EQ(Get(t1, "ThreadHandle", 0).ToLong(), handle);
    EXPECT_TRUE(user::msgbox::TakeCalls().empty());

    auto put = [&](V value) { runtime::PutProperty(t1, "ThreadEnabled", value, {V(int16_t{0})}); };
    put(V::FromBool(true));
    EXPECT_TRUE(Get(t1, "ThreadEnabled", 0).ToBool());
    EXPECT_EQ(ViewOf(id)->suspendCount, 0u);
    ASSERT_TRUE(Eventually([&] { return waiter.turns > 0; }));
    // True is -1, so a 1 matches neither value and the put neither resumes nor suspends.
    put(V(int16_t{1}));  // neither True nor False
    EXPECT_EQ(ViewOf(id)->suspendCount, 0u);
    put(V::FromBool(false));
    // The put does not look at the flag first: a second False suspends again, and the count goes
    // to 2 while ThreadEnabled reads False as before.
    put(V::FromBool(false));
    EXPECT_FALSE(Get(t1, "ThreadEnabled", 0).ToBool());
    EXPECT_EQ(ViewOf(id)->suspendCount, 2u);
    // The count rises at once, but the waiter is held only when it next reaches CheckSuspend, so
    // this has to be polled.
    EXPECT_TRUE(Eventually([&] { return ViewOf(id)->held; }));
    // TerminateCurrentThread frees the slot but keeps the thread and its handle.
    runtime::CallMethod(t1, "TerminateCurrentThread", {V(int16_t{0})});
    // Two suspensions need two resumes. They still reach the thread, because the freed slot has
    // kept its handle.
    put(V::FromBool(true));
    put(V::FromBool(true));
    EXPECT_EQ(ViewOf(id)->suspendCount, 0u);
    EXPECT_TRUE(Get(t1, "ThreadEnabled", 0).ToBool());
    runtime::PutProperty(t1, "Priority", V(int32_t{2}), {V(int16_t{0})});
    EXPECT_EQ(Get(t1, "Priority", 0).ToLong(), 2);
    runtime::PutProperty(t1, "Priority", V(int32_t{7}), {V(int16_t{0})});  // refused, ignored
    EXPECT_EQ(Get(t1, "Priority", 0).ToLong(), 2);
    // Works only because the count is back at 0; the waiter has to run to see the request.
    Finish(t1, 0);
}

TEST_F(ThreadTest, TheExitRequestReachesTheThreadThroughItsCell) {
    auto t1 = Add("t1");
    Waiter& waiter = NewWaiter();
    // Leaves a True in the slot before any thread exists. If creation did not reset it, the waiter
    // would end on its first look.
    runtime::PutProperty(t1, "SetExitThread", V::FromBool(true), {V(int16_t{1})});
    Create(t1, 1, static_cast<int32_t>(waiter.entry));
    const auto handle = static_cast<HANDLE>(Get(t1, "ThreadHandle", 1).ToLong());
    // A new thread's cell starts at 0, whatever the slot held before.
    ASSERT_TRUE(Eventually([&] { return waiter.turns > 2; }));
    EXPECT_EQ(kernel::Read<int32_t>(waiter.parameter), 0);
    runtime::PutProperty(t1, "SetExitThread", V::FromBool(false), {V(int16_t{1})});
    // A put of False writes 0, which is no request, so the thread must still be running when the
    // 50 milliseconds are over.
    EXPECT_EQ(WaitForSingleObject(handle, 50), WAIT_TIMEOUT);
    // Also after TerminateCurrentThread: the handle, and so the cell, are still the slot's.
    runtime::CallMethod(t1, "TerminateCurrentThread", {V(int16_t{1})});
    runtime::PutProperty(t1, "SetExitThread", V::FromBool(true), {V(int16_t{1})});
    EXPECT_TRUE(Get(t1, "SetExitThread", 1).ToBool());
    // Waits for the end before the exit code is read; until then GetExitCodeThread would give
    // STILL_ACTIVE.
    EXPECT_EQ(WaitForSingleObject(handle, 5000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeThread(handle, &code);
    EXPECT_EQ(code, 0xFFFFFFFFu);  // the True it found, -1
}

TEST_F(ThreadTest, ANewThreadInAFreedSlotClosesTheOldHandleAndTheEndClosesTheRest) {
    // Threads of earlier tests may still have open handles, so the counts are compared with this
    // starting value and not with 0.
    const int before = kernel::threads::OpenThreadHandles();
    auto t1 = Add("t1");
    Waiter& waiter = NewWaiter();
    Create(t1, 0, static_cast<int32_t>(waiter.entry));
    Create(t1, 1, static_cast<int32_t>(waiter.entry));
    // Read before the slot is used again, since afterwards ThreadID gives the new thread's id.
    const auto first = static_cast<DWORD>(Get(t1, "ThreadID", 0).ToLong());
    EXPECT_EQ(kernel::threads::OpenThreadHandles(), before + 2);
    runtime::CallMethod(t1, "TerminateCurrentThread", {V(int16_t{0})});
    Create(t1, 0, static_cast<int32_t>(waiter.entry));
    EXPECT_NE(static_cast<DWORD>(Get(t1, "ThreadID", 0).ToLong()), first);
    // TerminateCurrentThread closed nothing; the second creation closed the old handle and opened
    // one of its own, so the total is still two.
    EXPECT_EQ(kernel::threads::OpenThreadHandles(), before + 2);
    EXPECT_FALSE(ViewOf(first)->ended);  // replaced, not ended
    // The control ends no thread; it closes the handles it still holds.
    const auto second = static_cast<DWORD>(Get(t1, "ThreadID", 1).ToLong());
    // The id of the second thread is taken above because the control cannot be asked once it is
    // destroyed. Its waiters run on, which is why a Waiter is never freed.
    t1->Destroy();
    EXPECT_EQ(kernel::threads::OpenThreadHandles(), before);
    EXPECT_FALSE(ViewOf(second)->ended);
}

TEST_F(ThreadTest, ThePersistenceHandlersBecomeEvents) {
    auto t1 = Add("t1");
    runtime::PutProperty(t1, "Enabled", V::FromBool(false));
    EXPECT_EQ(changes, (std::vector<std::string>{"Enabled"}));
    // The host keeps a value of its own; the control writes nothing, "Enabled" included.
    base::ObjectRef seenBag;
    // The handler holds references to locals of this test, so it must be cleared before they go
    // out of scope.
    onEvent = [&](runtime::Extender&, const std::string& event, runtime::CallArgs args) {
        ASSERT_EQ(args.size(), 1u);
        seenBag = args[0].Deref().ToObject();
        auto& bag = dynamic_cast<runtime::PropertyBag&>(*seenBag);
        if (event == "WriteProperties") bag.WriteProperty("HostValue", V(int32_t{7}));
        // Raised before "Enabled" is read: what the handler stores there is what loads.
        if (event == "ReadProperties") bag.WriteProperty("Enabled", V::FromBool(false));
    };
    events.clear();
    auto saved = form->SaveControl(*t1);
    EXPECT_EQ(events, (std::vector<std::string>{"t1.WriteProperties"}));
    // The event hands over the very bag that SaveControl returns, so a host's value lands beside
    // the control's own.
    EXPECT_EQ(seenBag.get(), saved.get());
    // Enabled is False at this point, not its default, and still only the host's entry is there.
    ASSERT_EQ(saved->Entries().size(), 1u);
    EXPECT_EQ(saved->Entries()[0].first, "HostValue");

    events.clear();
    // A control loaded from a bag raises ReadProperties alone, without InitProperties.
    auto t2 = Add("t2", saved.get());
    EXPECT_EQ(events, (std::vector<std::string>{"t2.ReadProperties"}));
    EXPECT_FALSE(runtime::GetProperty(t2, "Enabled").ToBool());
    // Must come before the next control is added: the handler would write Enabled as False into
    // its bag too, and t3 would load disabled.
    onEvent = nullptr;
    // A bag the host holds on its own works as well.
    runtime::PropertyBag empty;
    events.clear();
    // The bag has no Enabled entry, so the control falls back to True.
    EXPECT_TRUE(runtime::GetProperty(Add("t3", &empty), "Enabled").ToBool());
    EXPECT_EQ(events, (std::vector<std::string>{"t3.ReadProperties"}));
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace thread_test
