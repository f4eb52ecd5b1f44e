// Window self-subclassing: the thunk's forwarding, the message tables and the entry table.
#include "common/subclass.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "host/base/error.h"
#include "host/platform/kernel/memory.h"
#include "host/platform/user/thunk.h"
#include "host/platform/user/tooltip.h"
#include "host/platform/user/user.h"

namespace {

using namespace common;

constexpr UINT kDouble = WM_USER + 1;  // the window answers 2 * wParam
// Differs from 0, the value a result has before the window has answered, so seeing 7 proves that
// the window procedure ran.
constexpr LRESULT kMoveResult = 7;

// Messages that reached the window's own procedure, with wParam as it arrived there. It shows both
// what a subclass held back and what it rewrote.
std::vector<std::pair<UINT, WPARAM>> g_seen;

LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    g_seen.emplace_back(msg, wparam);
    if (msg == kDouble) return static_cast<LRESULT>(wparam * 2);
    if (msg == WM_MOUSEMOVE) return kMoveResult;
    return DefWindowProcA(hwnd, msg, wparam, lparam);
}

struct Call {
    std::string who;
    bool before;
    int32_t msg;
    // The result as it stood when the listener was called, before its action could change it.
    int32_t lReturn;
};
std::vector<Call> g_calls;

using Action = std::function<void(bool before, int16_t& bHandled, int32_t& lReturn, int32_t& msg,
                                  int32_t& wparam)>;

// Stands in for the object that a thunk reports to. A test sets its action to play the part of the
// object's message handler.
struct Listener : SubclassTarget {
    explicit Listener(std::string name) : name(std::move(name)) {}
    void zSubclass_Proc(bool bBefore, int16_t& bHandled, int32_t& lReturn, int32_t& lng_hWnd,
                        int32_t& uMsg, int32_t& wParam, int32_t& lParam) override {
        // The call is recorded before the action runs, so it counts even when the action raises an
        // error.
        g_calls.push_back({name, bBefore, uMsg, lReturn});
        if (action) action(bBefore, bHandled, lReturn, uMsg, wParam);
    }
    std::string name;
    Action action;
};

std::map<uint32_t, SubclassTarget*> g_targets;

// Turns the handle given to a Subclasser into the object to call. An unknown handle gives null,
// and the message then goes on without a report.
SubclassTarget* Resolve(uint32_t handle) {
    auto it = g_targets.find(handle);
    return it == g_targets.end() ? nullptr : it->second;
}

class Subclassing : public ::testing::Test {
  protected:
    void SetUp() override {
        user::EnsureWindowClass(
            {.name = "SubclassTest", .procName = "subclass-test", .proc = WindowProc});
        hwnd = CreateWindowExA(0, "SubclassTest", "", WS_POPUP, 0, 0, 50, 50, 0, 0, 0, 0);
        ASSERT_NE(hwnd, 0u);
        original = static_cast<WNDPROC>(GetWindowLongA(hwnd, GWL_WNDPROC));
        g_targets = {{101, &first}, {202, &second}};
        SetThunkTargetResolver(Resolve);
        g_seen.clear();
        g_calls.clear();
        blocksBefore = kernel::LiveBlockCount();
    }
    void TearDown() override {
        owner.EndAllSubclasses();
        other.EndAllSubclasses();
        user::ResetForTests();
        SetThunkTargetResolver(nullptr);
    }

    LRESULT Send(UINT msg, WPARAM wparam = 0) { return SendMessageA(hwnd, msg, wparam, 0); }
    int32_t Window() const { return static_cast<int32_t>(hwnd); }
    const SubclassEntry& Entry(size_t index = 0) const { return owner.Entries().at(index); }

    HWND hwnd = 0;
    WNDPROC original = 0;
    uint32_t blocksBefore = 0;
    Listener first{"first"};
    Listener second{"second"};
    Subclasser owner{101};
    Subclasser other{202};
};

TEST_F(Subclassing, FreshThunkReportsNothingAndBehavesAsThePreviousProcedure) {
    ASSERT_EQ(owner.BeginSubclass(Window()), 0);
    auto thunk = static_cast<WNDPROC>(GetWindowLongA(hwnd, GWL_WNDPROC));
    EXPECT_EQ(thunk, static_cast<WNDPROC>(Entry().thunkAddress));
    EXPECT_TRUE(user::IsThunk(thunk));
    EXPECT_EQ(Entry().previousProcedure, static_cast<int32_t>(original));

    // With both message tables empty, the thunk passes the message and its result straight
    // through: 2 * 21 = 42.
    EXPECT_EQ(Send(kDouble, 21), 42);
    EXPECT_EQ(Send(WM_MOUSEMOVE), kMoveResult);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(g_seen, (std::vector<std::pair<UINT, WPARAM>>{{kDouble, 21}, {WM_MOUSEMOVE, 0}}));
}

TEST_F(Subclassing, AfterPassSeesAndMayReplaceThePreviousResult) {
    owner.BeginSubclass(Window());
    owner.RegisterMessage(Window(), WM_MOUSEMOVE, kSubclassAfter);

    EXPECT_EQ(Send(WM_MOUSEMOVE), kMoveResult);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_FALSE(g_calls[0].before);
    // The previous procedure has already run in the after pass, so its answer is what the listener
    // finds in lReturn and may overwrite.
    EXPECT_EQ(g_calls[0].lReturn, kMoveResult);

    first.action = [](bool, int16_t&, int32_t& lReturn, int32_t&, int32_t&) { lReturn = 99; };
    EXPECT_EQ(Send(WM_MOUSEMOVE), 99);
    EXPECT_EQ(Send(kDouble, 1), 2) << "an unlisted message reaches only the window";
    EXPECT_EQ(g_calls.size(), 2u);
}

TEST_F(Subclassing, BeforePassCanAnswerOrRewriteTheMessage) {
    owner.BeginSubclass(Window());
    owner.RegisterMessage(Window(), kDouble, kSubclassBoth);

    first.action = [](bool before, int16_t& bHandled, int32_t& lReturn, int32_t&, int32_t& wparam) {
        // The same action runs in both passes. Returning here leaves the window's answer of 100
        // untouched in the after pass.
        if (!before) return;
        if (wparam == 1) {
            // Setting bHandled in the before pass makes lReturn the answer of the whole send, so
            // the sender gets 5 and not 2 * 1.
            bHandled = base::kTrue;
            lReturn = 5;
        } else {
            wparam = 50;
        }
    };
    EXPECT_EQ(Send(kDouble, 1), 5);
    EXPECT_TRUE(g_seen.empty()) << "a handled message skips the previous procedure";
    ASSERT_EQ(g_calls.size(), 1u) << "and the after pass";

    g_calls.clear();
    // The rewritten wParam is passed on: the window sees 50 instead of 3 and answers 2 * 50 = 100,
    // which the after pass then finds.
    EXPECT_EQ(Send(kDouble, 3), 100);
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].second, 50u);
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_TRUE(g_calls[0].before);
    EXPECT_FALSE(g_calls[1].before);
    EXPECT_EQ(g_calls[1].lReturn, 100);
}

TEST_F(Subclassing, AllMessagesAreReportedForMinusOne) {
    owner.BeginSubclass(Window());
    owner.RegisterMessage(Window(), kAllMessages, kSubclassAfter);
    // A count of -1 stands for all messages, in place of a list of them in the table.
    EXPECT_EQ(Entry().afterCount, -1);
    Send(kDouble, 1);
    Send(WM_MOUSEMOVE);
    Send(WM_USER + 77);
    ASSERT_EQ(g_calls.size(), 3u);
    EXPECT_EQ(g_calls[2].msg, static_cast<int32_t>(WM_USER + 77));

    owner.UnregisterMessage(Window(), kAllMessages, kSubclassAfter);
    g_calls.clear();
    Send(kDouble, 1);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(Subclassing, TablesKeepOneEntryPerMessageAndReuseFreedSlots) {
    owner.BeginSubclass(Window());
    owner.RegisterMessage(Window(), WM_MOUSEMOVE, kSubclassAfter);
    owner.RegisterMessage(Window(), WM_MOUSEMOVE, kSubclassAfter);
    owner.RegisterMessage(Window(), kDouble, kSubclassAfter);
    // The second registration of the same message adds nothing, so two different messages give a
    // count of 2. Slots are numbered from 1.
    EXPECT_EQ(Entry().afterCount, 2);
    EXPECT_EQ(Entry().afterTable.Slot(1), static_cast<int32_t>(WM_MOUSEMOVE));
    EXPECT_EQ(Entry().afterTable.Slot(2), static_cast<int32_t>(kDouble));
    Send(WM_MOUSEMOVE);
    EXPECT_EQ(g_calls.size(), 1u) << "a message registered twice is reported once";

    owner.UnregisterMessage(Window(), WM_MOUSEMOVE, kSubclassAfter);
    // Removing a message sets its slot to 0 and doesn't move the later ones up, so the other
    // message keeps slot 2.
    EXPECT_EQ(Entry().afterTable.Slot(1), 0);
    g_calls.clear();
    Send(WM_MOUSEMOVE);
    EXPECT_TRUE(g_calls.empty());

    owner.RegisterMessage(Window(), WM_USER + 9, kSubclassAfter);
    // The new message takes the freed slot 1 and the count stays at 2. A table whose messages come
    // and go therefore doesn't grow each time.
    EXPECT_EQ(Entry().afterCount, 2);
    EXPECT_EQ(Entry().afterTable.Slot(1), static_cast<int32_t>(WM_USER + 9));
    // The thunk works from its own copy of the count in its block, so that copy must agree with
    // the entry after each change.
    EXPECT_EQ(kernel::Read<int32_t>(static_cast<ADDR32>(Entry().thunkAddress) +
                                    SubclassThunk::kAfterCount),
              2);
}

TEST_F(Subclassing, BothFlagsReportBeforeThenAfter) {
    owner.BeginSubclass(Window());
    owner.RegisterMessage(Window(), WM_MOUSEMOVE, kSubclassBoth);
    EXPECT_EQ(Entry().beforeCount, 1);
    EXPECT_EQ(Entry().afterCount, 1);
    Send(WM_MOUSEMOVE);
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_TRUE(g_calls[0].before);
    // No procedure has answered yet in the before pass, so the result is still 0.
    EXPECT_EQ(g_calls[0].lReturn, 0);
    EXPECT_FALSE(g_calls[1].before);
    EXPECT_EQ(g_calls[1].lReturn, kMoveResult);
}

TEST_F(Subclassing, PatchesUseSigned32BitArithmetic) {
    ADDR32 a = GlobalAlloc(GMEM_FIXED, 200);
    ASSERT_NE(a, 0u);
    auto thunk = static_cast<int32_t>(a);
    PatchThunkRelative(thunk, 121, thunk + 0x1000);
    // A relative operand counts from the end of its own four bytes: (thunk + 0x1000) - (thunk +
    // 121 + 4) = 4096 - 125 = 3971, which is 0xF83.
    EXPECT_EQ(kernel::Read<int32_t>(a + 121), 0xF83);
    PatchThunkValue(thunk, 186, 0x12345678);
    EXPECT_EQ(kernel::Read<int32_t>(a + 186), 0x12345678);

    struct Case {
        int32_t thunk, offset, target;
        bool relative;
    };
    // The first and last cases overflow while adding the offset to the address, upwards and
    // downwards. The middle one overflows in the subtraction of the address from the target. Each
    // must raise error 6 instead of wrapping round to another address.
    for (const Case& c : {Case{0x7FFFFFF0, 0x20, 0, false}, Case{thunk, 121, INT32_MIN, true},
                          Case{INT32_MIN, -1, 0, false}}) {
        try {
            if (c.relative) {
                PatchThunkRelative(c.thunk, c.offset, c.target);
            } else {
                PatchThunkValue(c.thunk, c.offset, c.target);
            }
            ADD_FAILURE() << "no overflow for " << c.thunk << " + " << c.offset;
        } catch (const base::Error& error) {
            EXPECT_EQ(error.number, 6);
        }
    }
    EXPECT_EQ(kernel::Read<int32_t>(a + 121), 0xF83) << "an overflow writes nothing";
    GlobalFree(a);
}

TEST_F(Subclassing, EndSubclassRestoresTheProcedureAndFreesTheEntry) {
    ASSERT_EQ(owner.BeginSubclass(Window()), 0);
    owner.RegisterMessage(Window(), WM_MOUSEMOVE, kSubclassBoth);
    owner.EndSubclass(Window());
    EXPECT_EQ(static_cast<WNDPROC>(GetWindowLongA(hwnd, GWL_WNDPROC)), original);
    // The entry isn't removed from the table: hWnd 0 marks it as free, and its index can be given
    // out again.
    EXPECT_EQ(Entry().hWnd, 0);
    EXPECT_EQ(Entry().afterCount, 0);
    EXPECT_EQ(Entry().afterTable.Size(), 0);
    EXPECT_EQ(kernel::LiveBlockCount(), blocksBefore);
    Send(WM_MOUSEMOVE);
    EXPECT_TRUE(g_calls.empty());

    HWND another = CreateWindowExA(0, "SubclassTest", "", WS_POPUP, 0, 0, 9, 9, 0, 0, 0, 0);
    // The second window gets index 0, the entry just freed, so the table keeps its size of 1. With
    // that entry in use, the next call has to add index 1.
    EXPECT_EQ(owner.BeginSubclass(static_cast<int32_t>(another)), 0);
    EXPECT_EQ(owner.Entries().size(), 1u);
    EXPECT_EQ(owner.BeginSubclass(Window()), 1) << "with no free entry the table grows";
}

TEST_F(Subclassing, ASecondThunkRunsBeforeTheFirst) {
    owner.BeginSubclass(Window());
    owner.RegisterMessage(Window(), WM_MOUSEMOVE, kSubclassBoth);
    other.BeginSubclass(Window());
    other.RegisterMessage(Window(), WM_MOUSEMOVE, kSubclassBoth);
    // The newer thunk keeps the older one's address as its previous procedure, which is how the
    // two form a chain down to the window.
    EXPECT_EQ(other.Entries()[0].previousProcedure, Entry().thunkAddress);

    EXPECT_EQ(Send(WM_MOUSEMOVE), kMoveResult);
    std::vector<std::pair<std::string, bool>> order;
    for (const Call& call : g_calls) order.emplace_back(call.who, call.before);
    // The passes nest like calls: the newest thunk reports first on the way down and last on the
    // way back, with the window's own procedure running in the middle.
    EXPECT_EQ(order, (std::vector<std::pair<std::string, bool>>{
                         {"second", true}, {"first", true}, {"first", false}, {"second", false}}));
}

TEST_F(Subclassing, OneOwnerSubclassingTwiceActsOnTheNewestEntry) {
    owner.BeginSubclass(Window());
    EXPECT_EQ(owner.BeginSubclass(Window()), 1);
    // Two entries now hold the same window. The search finds the newer one, so the message goes to
    // index 1 and index 0 stays without any.
    owner.RegisterMessage(Window(), WM_MOUSEMOVE, kSubclassAfter);
    EXPECT_EQ(Entry(1).afterCount, 1);
    EXPECT_EQ(Entry(0).afterCount, 0);
    owner.EndAllSubclasses();
    // Ending both must unwind the whole chain; restoring just one of the two would leave the
    // window on a thunk.
    EXPECT_EQ(static_cast<WNDPROC>(GetWindowLongA(hwnd, GWL_WNDPROC)), original);
    EXPECT_EQ(kernel::LiveBlockCount(), blocksBefore);
}

TEST_F(Subclassing, UnknownWindowsRaiseSubscriptOutOfRange) {
    auto expectError9 = [](const std::function<void()>& call) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const base::Error& error) {
            EXPECT_EQ(error.number, 9);
        }
    };
    EXPECT_NO_THROW(owner.EndAllSubclasses()) << "without an entry table it does nothing";
    expectError9([&] { owner.RegisterMessage(Window(), WM_MOUSEMOVE, 1); });
    // With true as second argument a failed search raises error 9; with false, as in the last
    // check, it returns -1.
    expectError9([&] { owner.FindSubclassIndex(Window(), true); });

    owner.BeginSubclass(Window());
    expectError9([&] { owner.RegisterMessage(Window() + 1000, WM_MOUSEMOVE, 1); });
    expectError9([&] { owner.UnregisterMessage(Window() + 1000, WM_MOUSEMOVE, 1); });
    expectError9([&] { owner.EndSubclass(Window() + 1000); });
    // Free entries have hWnd 0, so a search for 0 could match one of them. Here the one entry is
    // in use, and 0 is refused like any unknown window.
    expectError9([&] { owner.EndSubclass(0); });
    EXPECT_EQ(Entry().hWnd, Window());
    EXPECT_EQ(owner.FindSubclassIndex(Window() + 1000, false), -1);
}

TEST_F(Subclassing, SmallServices) {
    // Starts as true so that the change to false made through the reference can be seen.
    base::Boolean flag = base::kTrue;
    IsInIde(flag);
    EXPECT_EQ(flag, base::kFalse);
    EXPECT_EQ(MarkTrue(flag), base::kTrue);
    EXPECT_EQ(flag, base::kTrue);
    EXPECT_NE(GetApiAddress("user32", "CallWindowProcA"), 0);
    EXPECT_EQ(GetApiAddress("user32", "NoSuchFunction"), 0);
    EXPECT_EQ(GetApiAddress("nosuchmodule", "CallWindowProcA"), 0);
}

// ---- Faults of the original helper, mended

TEST_F(Subclassing, AFailedSwapLeavesTheEntryFree) {
    // The handle belongs to no window, so the procedure can't be swapped. The call returns -1 and
    // frees the block it had prepared, and the next successful call gets index 0.
    EXPECT_EQ(owner.BeginSubclass(Window() + 1000), -1);
    ASSERT_TRUE(owner.HasEntryTable());
    EXPECT_EQ(Entry().hWnd, 0);
    EXPECT_EQ(kernel::LiveBlockCount(), blocksBefore);
    EXPECT_EQ(owner.BeginSubclass(Window()), 0);
}

TEST_F(Subclassing, EndingUnderAnotherSubclassLeavesAPassThrough) {
    owner.BeginSubclass(Window());
    owner.RegisterMessage(Window(), WM_MOUSEMOVE, kSubclassAfter);
    other.BeginSubclass(Window());
    auto top = static_cast<WNDPROC>(GetWindowLongA(hwnd, GWL_WNDPROC));

    // The other thunk is on top and holds this one's address as its previous procedure. Freeing
    // the block now would leave that address dangling, so the block stays and merely forwards.
    owner.EndSubclass(Window());
    EXPECT_EQ(static_cast<WNDPROC>(GetWindowLongA(hwnd, GWL_WNDPROC)), top);
    EXPECT_EQ(user::PendingPassThroughCount(), 1u);
    EXPECT_EQ(Send(kDouble, 4), 8) << "the pass-through still forwards";
    EXPECT_TRUE(g_calls.empty()) << "and reports nothing";

    // The upper thunk puts back the procedure it found, which is the ended one. The block must
    // therefore still be valid at this point.
    other.EndSubclass(Window());
    EXPECT_EQ(static_cast<WNDPROC>(GetWindowLongA(hwnd, GWL_WNDPROC)), Entry().thunkAddress)
        << "the stale block stays in the chain";
    EXPECT_EQ(Send(kDouble, 4), 8);

    // Once the window is gone nothing can call the block any more, and it is freed along with the
    // window.
    DestroyWindow(hwnd);
    EXPECT_EQ(user::PendingPassThroughCount(), 0u);
    EXPECT_EQ(kernel::LiveBlockCount(), blocksBefore);
}

TEST_F(Subclassing, EndingOnADestroyedWindowFreesTheBlock) {
    owner.BeginSubclass(Window());
    owner.RegisterMessage(Window(), WM_DESTROY, kSubclassAfter);
    DestroyWindow(hwnd);
    EXPECT_EQ(g_calls.size(), 1u);
    // Destroying the window doesn't end a subclass that is still active: the entry and its block
    // remain until the owner ends them.
    EXPECT_GT(kernel::LiveBlockCount(), blocksBefore);
    owner.EndSubclass(Window());
    EXPECT_EQ(kernel::LiveBlockCount(), blocksBefore);
}

TEST_F(Subclassing, ABlockEndedInsideItsOwnMessageLivesUntilTheMessageReturns) {
    owner.BeginSubclass(Window());
    owner.RegisterMessage(Window(), kDouble, kSubclassBoth);
    auto thunk = static_cast<WNDPROC>(Entry().thunkAddress);
    // The block is ended while the thunk is still handling a message, so it can't be freed at
    // once: the call has yet to go on to the window and return through it.
    first.action = [&](bool before, int16_t&, int32_t&, int32_t&, int32_t&) {
        if (before) owner.EndSubclass(Window());
    };
    EXPECT_EQ(Send(kDouble, 6), 12) << "the previous procedure still answers";
    EXPECT_EQ(g_calls.size(), 1u) << "the ended entry reports no after pass";
    // Checked after the send has returned, when the delayed release has taken place.
    EXPECT_FALSE(user::IsThunk(thunk));
    EXPECT_EQ(kernel::LiveBlockCount(), blocksBefore);
}

TEST_F(Subclassing, ErrorsAndUnknownObjectsDoNotStopTheMessage) {
    owner.BeginSubclass(Window());
    owner.RegisterMessage(Window(), kDouble, kSubclassBoth);
    first.action = [](bool, int16_t&, int32_t&, int32_t&, int32_t&) { base::Raise(5); };
    // An error raised in the listener stops at the thunk and doesn't reach the sender. Both passes
    // still run and the window's answer of 2 * 2 is kept.
    EXPECT_EQ(Send(kDouble, 2), 4);
    EXPECT_EQ(g_calls.size(), 2u);

    // With no targets the resolver returns null for the handle. The message skips the reports and
    // reaches the window as usual.
    g_targets.clear();
    g_calls.clear();
    EXPECT_EQ(Send(kDouble, 3), 6);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(Subclassing, ATooltipSubclassingAboveTheThunkKeepsTheChainWhole) {
    owner.BeginSubclass(Window());
    owner.RegisterMessage(Window(), WM_MOUSEMOVE, kSubclassAfter);
    HWND tip = CreateWindowExA(0, TOOLTIPS_CLASSA, "", TTS_ALWAYSTIP, 0, 0, 0, 0, hwnd, 0, 0, 0);
    ADDR32 info = GlobalAlloc(GPTR, sizeof(TOOLINFOA));
    // The structure is written to allocated memory because the message passes its address as a
    // 32-bit number. TTF_SUBCLASS makes the tooltip put its own procedure on the window, above the
    // thunk.
    kernel::Write(info,
                  TOOLINFOA{sizeof(TOOLINFOA), TTF_SUBCLASS, hwnd, 0, RECT{0, 0, 50, 50}, 0, 0, 0});
    SendMessageA(tip, TTM_ADDTOOLA, 0, static_cast<LPARAM>(info));
    // The tooltip has taken over the tool's data by the time the send returns, so the block can
    // go.
    GlobalFree(info);
    EXPECT_NE(GetWindowLongA(hwnd, GWL_WNDPROC), Entry().thunkAddress);

    EXPECT_EQ(Send(WM_MOUSEMOVE), kMoveResult);
    EXPECT_EQ(g_calls.size(), 1u);
    // The thunk lies below the tooltip's procedure and so can't be unhooked here. It turns into a
    // pass-through: the move still gets its 7, but the count of reports stays at 1.
    owner.EndSubclass(Window());
    EXPECT_EQ(Send(WM_MOUSEMOVE), kMoveResult);
    EXPECT_EQ(g_calls.size(), 1u);

    DestroyWindow(tip);
    EXPECT_EQ(GetWindowLongA(hwnd, GWL_WNDPROC), Entry().thunkAddress)
        << "the tooltip hands back the procedure it replaced";
    EXPECT_EQ(Send(kDouble, 5), 10);
    DestroyWindow(hwnd);
    EXPECT_EQ(kernel::LiveBlockCount(), blocksBefore);
}

TEST_F(Subclassing, TheOwnerEndsWhatItLeftWhenItGoes) {
    {
        // Uses the same handle as owner, so its reports would go to first as well. Its destructor
        // must restore the window and free the block without a call to EndSubclass.
        Subclasser transient(101);
        transient.BeginSubclass(Window());
        transient.RegisterMessage(Window(), WM_MOUSEMOVE, kSubclassAfter);
    }
    EXPECT_EQ(static_cast<WNDPROC>(GetWindowLongA(hwnd, GWL_WNDPROC)), original);
    EXPECT_EQ(kernel::LiveBlockCount(), blocksBefore);
}

}  // namespace
