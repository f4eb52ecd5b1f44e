// What the list box needs of the foundation: a 16-bit-unit comparison that allocates nothing,
// mouse_event queuing what it injects, and the pump of a press loop.
#include <gtest/gtest.h>

#include "host/base/text.h"
#include "host/platform/kernel/clock.h"
#include "host/runtime/pressloop.h"
#include "tests/support/user_fixture.h"

namespace listbox_test {
namespace {

TEST(CompareUnits16, OrdersByUtf16CodeUnits) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    const Case cases[] = {
        {"", "", 0},
        {"a", "ab", -1},
        {"B", "a", -1},
        {"abc", "abc", 0},
        // U+FF41 against U+1F600 (surrogates D83D DE00): UTF-16 puts the surrogate first,
        // unlike the UTF-8 bytes.
        {"\xF0\x9F\x98\x80", "\xEF\xBD\x81", -1},
        {"\xEF\xBD\x81", "\xF0\x9F\x98\x80", 1},
        // A malformed byte reads as U+FFFD, as the conversion gives it.
        {"\xFF", "\xEF\xBF\xBD", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base::CompareUnits16(c.a, c.b), c.order) << c.a << " / " << c.b;
        EXPECT_EQ(base::CompareText(c.a, c.b), c.order);
    }
}

class Foundation : public vc::test::UserFixture {
  protected:
    void TearDown() override {
        runtime::SetPressLoopHook(nullptr);
        UserFixture::TearDown();
    }
};

TEST_F(Foundation, MouseEventQueuesThePressItInjects) {
    HWND w = CreateTop({10, 10, 110, 60}, WS_POPUP | WS_VISIBLE, 0, kDoubleClickClass);
    std::vector<std::string> order;
    On(w, WM_LBUTTONDBLCLK, [&](HWND, WPARAM, LPARAM) -> std::optional<LRESULT> {
        mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
        order.push_back("double click handled");
        return 0;
    });
    On(w, WM_LBUTTONDOWN, [&](HWND, WPARAM, LPARAM) -> std::optional<LRESULT> {
        order.push_back("press");
        return 0;
    });
    Click(20, 20);
    Click(20, 20);
    EXPECT_EQ(order, (std::vector<std::string>{"press", "double click handled", "press"}));
}

TEST_F(Foundation, APressLoopRoundGivesTheHookItsTurnOnlyWhenIdle) {
    HWND w = CreateTop({10, 10, 110, 60});
    int hookCalls = 0;
    bool more = true;
    runtime::SetPressLoopHook([&] {
        ++hookCalls;
        return more;
    });
    PostMessageA(w, WM_USER, 0, 0);
    EXPECT_TRUE(runtime::PumpPressLoop());
    EXPECT_EQ(Count(w, WM_USER), 1);
    EXPECT_EQ(hookCalls, 0) << "something was delivered";
    const uint64_t before = kernel::clock::NowMs();
    EXPECT_TRUE(runtime::PumpPressLoop());
    EXPECT_EQ(hookCalls, 1);
    EXPECT_EQ(kernel::clock::NowMs(), before) << "the hook decides about the clock";
    more = false;
    EXPECT_FALSE(runtime::PumpPressLoop());

    // Without a hook an idle round moves the virtual clock 1 ms.
    runtime::SetPressLoopHook(nullptr);
    EXPECT_TRUE(runtime::PumpPressLoop());
    EXPECT_EQ(kernel::clock::NowMs(), before + 1);
}

}  // namespace
}  // namespace listbox_test
