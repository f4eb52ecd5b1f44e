// A host form on the virtual clock with every intrinsic event recorded as "Name.Event".
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/platform/gdi/surface.h"
#include "host/platform/kernel/clock.h"
#include "host/platform/user/input.h"
#include "host/platform/user/user.h"
#include "host/runtime/errors.h"
#include "host/runtime/form.h"
#include "host/runtime/intrinsics/intrinsic.h"

namespace intrinsics_test {

// Sets up what each control test runs in: a virtual clock, a reset window layer, a 1024 x 768
// screen and a 400 x 300 form whose control events are written down as strings. Tests place
// controls with Add, send input in client pixels through the static helpers, then look at events
// or at composed pixels. The callbacks hold a pointer to the fixture, so TearDown takes them away
// before it ends. A derived fixture calls this SetUp first and this TearDown last.
class IntrinsicHost : public ::testing::Test {
  protected:
    void SetUp() override {
        kernel::clock::UseRealClock(false);
        user::ResetForTests();
        kernel::clock::Reset(1000);
        user::SetScreenSize(1024, 768);
        runtime::SetTwipsPerPixel(0, 0);
        runtime::SetErrorSink([this](const base::Error& e, std::string_view where) {
            errors.push_back(std::string(where) + " " + std::to_string(e.number));
        });
        form = runtime::HostForm::Create("Form1", 400, 300);
        runtime::intrinsics::WireEvents(
            *form, [this](runtime::intrinsics::Intrinsic& source, const std::string& event,
                          runtime::CallArgs args) {
                // The test's own handler runs before the event is written down, so events raised
                // from inside it are listed ahead of the one that caused them. It also sees the
                // MouseMove events that are dropped below.
                if (onEvent) onEvent(source, event, args);
                if (event == "MouseMove") return;  // moves would crowd every sequence
                std::string entry = source.Name() + "." + event;
                // Index is -1 outside a control array; an element gives, for example,
                // "mnuScaleMode.Click(2)".
                if (source.Index() >= 0) entry += "(" + std::to_string(source.Index()) + ")";
                events.push_back(entry);
            });
        user::input::MouseMove(1023, 767);
    }

    void TearDown() override {
        onEvent = nullptr;
        // Unwired before Unload, so that events raised while unloading are not recorded.
        runtime::intrinsics::WireEvents(*form, nullptr);
        form->Unload();
        form.reset();
        user::ResetForTests();
        runtime::SetErrorSink(nullptr);
    }

    // A control at (left, top) twips with an optional size.
    template <class T>
    std::shared_ptr<T> Add(const std::string& name, float left, float top,
                           std::optional<float> width = {}, std::optional<float> height = {},
                           runtime::intrinsics::ChildHost* inside = nullptr, int16_t index = -1) {
        runtime::Placement p;
        p.name = name;
        p.left = left;
        p.top = top;
        p.width = width;
        p.height = height;
        p.index = index;
        return runtime::intrinsics::Create<T>(*form, p, inside);
    }

    // Mouse and keys, in client pixels of `hwnd`.
    static void MoveTo(HWND hwnd, int x, int y) {
        POINT p{x, y};
        ClientToScreen(hwnd, &p);
        user::input::MouseMove(p.x, p.y);
    }
    static void ClickAt(HWND hwnd, int x, int y) {
        MoveTo(hwnd, x, y);
        user::input::MouseButton(1, true);
        user::input::MouseButton(1, false);
    }
    static void Type(UINT vk) {
        user::input::Key(vk, true);
        user::input::Key(vk, false);
    }
    static void Chord(UINT modifier, UINT vk) {
        user::input::Key(modifier, true);
        Type(vk);
        user::input::Key(modifier, false);
    }
    // The form's composed pixel at client (x, y).
    uint32_t ScreenPixel(int x, int y) {
        POINT p{x, y};
        ClientToScreen(form->ContainerWindow(), &p);
        // Composed pixels hold red in the high byte and control colours in the low one: a
        // BackColor of 0x0000FF reads back as 0xFF0000.
        return user::ComposeScreen()->Pixel(p.x, p.y);
    }
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(events.begin(), events.end(), entry));
    }

    runtime::HostFormRef form;
    std::vector<std::string> events;
    std::vector<std::string> errors;
    std::function<void(runtime::intrinsics::Intrinsic&, const std::string&, runtime::CallArgs)>
        onEvent;
};

}  // namespace intrinsics_test
