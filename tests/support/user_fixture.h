// A small shared fixture for tests that need windows: a fresh window manager on a virtual
// clock, recording window classes, per-window message handlers and scripted input.
//
//   class MyTest : public vc::test::UserFixture {};
//   TEST_F(MyTest, Clicks) {
//       HWND w = CreateTop({10, 10, 110, 60});
//       Click(20, 20);
//       EXPECT_EQ(Count(w, WM_LBUTTONDOWN), 1);
//   }
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "host/platform/kernel/clock.h"
#include "host/platform/user/draw/draw.h"
#include "host/platform/user/input.h"
#include "host/platform/user/user.h"

namespace vc::test {

struct Recorded {
    HWND hwnd = 0;
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    uint64_t time = 0;
};

// What a handler returns: a result, or nothing to let DefWindowProcA answer.
using Handler = std::function<std::optional<LRESULT>(HWND, WPARAM, LPARAM)>;

class UserFixture : public ::testing::Test {
  public:
    static constexpr const char* kPlainClass = "vc.test.window";
    static constexpr const char* kDoubleClickClass = "vc.test.dblclk";

    // Every message a recording window got, in order.
    static std::vector<Recorded>& Log() {
        static std::vector<Recorded> log;
        return log;
    }
    static std::map<std::pair<HWND, UINT>, Handler>& Handlers() {
        static std::map<std::pair<HWND, UINT>, Handler> handlers;
        return handlers;
    }
    static LRESULT RecordingProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
        Log().push_back({hwnd, msg, wparam, lparam, kernel::clock::NowMs()});
        auto it = Handlers().find({hwnd, msg});
        if (it != Handlers().end()) {
            const Handler handler = it->second;  // the handler may replace itself
            if (auto result = handler(hwnd, wparam, lparam)) return *result;
        }
        return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
    static WNDPROC RecordingProcAddress() {
        static const WNDPROC address = user::RegisterWindowProc("vc.test.record", &RecordingProc);
        return address;
    }

  protected:
    void SetUp() override {
        kernel::clock::UseRealClock(false);
        kernel::clock::Reset();
        user::ResetForTests();
        user::draw::ResetSchemeToDefault();
        user::SetScreenSize(1024, 768);
        RegisterTestClass(kPlainClass, 0);
        RegisterTestClass(kDoubleClickClass, CS_DBLCLKS);
        Log().clear();
        Handlers().clear();
        user::input::MouseMove(1023, 767);
        Log().clear();
    }
    void TearDown() override {
        user::ResetForTests();
        Handlers().clear();
        Log().clear();
    }

    static void RegisterTestClass(const char* name, UINT style) {
        WNDCLASSA wc;
        wc.style = style;
        wc.lpfnWndProc = RecordingProcAddress();
        wc.hbrBackground = COLOR_WINDOW + 1;
        wc.lpszClassName = name;
        RegisterClassA(&wc);  // fails harmlessly when it exists already
    }

    // A top-level popup at `r` in screen coordinates.
    HWND CreateTop(RECT r, DWORD style = WS_POPUP | WS_VISIBLE, DWORD exStyle = 0,
                   const char* className = kPlainClass, HWND owner = 0) {
        return CreateWindowExA(exStyle, className, "", style, r.left, r.top, r.right - r.left,
                               r.bottom - r.top, owner, 0, 0, 0);
    }
    // A child at `r` in the parent's client coordinates.
    HWND CreateChild(HWND parent, RECT r, DWORD style = WS_CHILD | WS_VISIBLE, DWORD exStyle = 0,
                     const char* className = kPlainClass, int id = 0) {
        return CreateWindowExA(exStyle, className, "", style, r.left, r.top, r.right - r.left,
                               r.bottom - r.top, parent, static_cast<HMENU>(id), 0, 0);
    }

    void On(HWND hwnd, UINT msg, Handler handler) { Handlers()[{hwnd, msg}] = std::move(handler); }

    // Scripted input, in screen pixels; each step is delivered before it returns.
    void MoveTo(int x, int y) { user::input::MouseMove(x, y); }
    void Press(int button = user::input::kLeftButton) { user::input::MouseButton(button, true); }
    void Release(int button = user::input::kLeftButton) { user::input::MouseButton(button, false); }
    void Click(int x, int y, int button = user::input::kLeftButton) {
        MoveTo(x, y);
        Press(button);
        Release(button);
    }
    void Wheel(int delta) { user::input::MouseWheel(delta); }
    void Type(UINT vk) {
        user::input::Key(vk, true);
        user::input::Key(vk, false);
    }
    void Run(uint64_t ms) { user::RunFor(ms); }

    // Queries of the log.
    static std::vector<Recorded> Messages(HWND hwnd, UINT msg) {
        std::vector<Recorded> out;
        for (const Recorded& r : Log()) {
            if (r.hwnd == hwnd && r.msg == msg) out.push_back(r);
        }
        return out;
    }
    static int Count(HWND hwnd, UINT msg) { return static_cast<int>(Messages(hwnd, msg).size()); }
    // The messages of `hwnd` among `wanted`, in order.
    static std::vector<UINT> Sequence(HWND hwnd, const std::vector<UINT>& wanted) {
        std::vector<UINT> out;
        for (const Recorded& r : Log()) {
            if (r.hwnd != hwnd) continue;
            for (UINT w : wanted) {
                if (r.msg == w) out.push_back(r.msg);
            }
        }
        return out;
    }
    static POINT PointOf(LPARAM lparam) { return {GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}; }
};

}  // namespace vc::test
