// Shared by the extras tests: a clean window manager, a plain window class and an idle hook
// that plays scripted steps inside modal loops.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "host/platform/user/answers.h"
#include "host/platform/user/user.h"

namespace extras_test {

inline LRESULT PlainProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcA(hwnd, msg, wparam, lparam);
}

inline void RegisterPlainClass() {
    user::EnsureWindowClass(
        {.name = "ExtrasPlain", .procName = "extras-test.plain", .proc = PlainProc});
}

inline HWND MakeWindow(int x, int y, int width, int height, HWND parent = 0,
                       DWORD style = WS_POPUP | WS_VISIBLE) {
    RegisterPlainClass();
    return CreateWindowExA(0, "ExtrasPlain", "", style, x, y, width, height, parent, 0, 0, 0);
}

inline POINT Centre(const RECT& r) {
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class ExtrasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        user::ResetForTests();
        user::answers::Clear();
        // A person at the screen, played by the steps below.
        user::answers::SetScripted(false);
        user::answers::SetUnansweredReporter(
            [this](const std::string& kind, const std::string& title) {
                unanswered.push_back(kind + ":" + title);
            });
        user::SetIdleHook([this] { return RunStep(); });
    }
    void TearDown() override {
        user::SetIdleHook(nullptr);
        user::answers::SetUnansweredReporter(nullptr);
        user::answers::Clear();
        user::answers::SetScripted(std::nullopt);
        user::ResetForTests();
    }

    // Steps run one per idle turn of a modal loop; when none is left the loop stalls.
    void Then(std::function<void()> step) { steps.push_back(std::move(step)); }
    bool RunStep() {
        if (steps.empty()) return false;
        auto step = std::move(steps.front());
        steps.pop_front();
        step();
        return true;
    }

    std::deque<std::function<void()>> steps;
    std::vector<std::string> unanswered;
};

}  // namespace extras_test
