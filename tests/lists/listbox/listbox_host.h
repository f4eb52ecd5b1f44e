// A host form for ZidurUzirUdo tests: places new or loaded list boxes (100 x 100 pixels unless
// told otherwise), drives the pointer and the keys in the control's client pixels, and reads
// pixels from its persistent image and from the screen (as 0xRRGGBB).
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/platform/gdi/surface.h"
#include "host/platform/user/input.h"
#include "host/platform/user/user.h"
#include "host/runtime/dispatch.h"
#include "host/runtime/pressloop.h"
#include "lists/ZidurUzirUdo/listbox.h"
#include "tests/support/control_host.h"
#include "tests/support/errors.h"

namespace listbox_test {

using zidur::ZidurUzirUdo;
using Strings = std::vector<std::string>;
using test_support::ErrorNumberOf;

class ListHost : public test_support::ControlHost {
  public:
    void SetUp() override {
        ControlHost::SetUp();
        LogEventsWithArguments(false);
        // A press loop idle round runs the next prepared action, else lets `idleMs` of the
        // virtual clock pass, else ends the press as released.
        runtime::SetPressLoopHook([this] {
            if (!pending.empty()) {
                auto action = std::move(pending.front());
                pending.pop_front();
                action();
                return true;
            }
            if (idleMs > 0) {
                --idleMs;
                user::RunFor(1);
                return true;
            }
            return false;
        });
    }
    void TearDown() override {
        runtime::SetPressLoopHook(nullptr);
        pending.clear();
        ControlHost::TearDown();
    }

    std::deque<std::function<void()>> pending;
    int idleMs = 0;

    // A list box placed anew (InitProperties: never subclassed).
    std::shared_ptr<ZidurUzirUdo> Place(const std::string& name = "L", float width = 1500,
                                        float height = 1500) {
        return PlaceAs<ZidurUzirUdo>("Vellacord.ZidurUzirUdo", name, nullptr, 0, 0, width, height);
    }
    // A list box loaded from storage holding `entries`, as a finished application loads it.
    std::shared_ptr<ZidurUzirUdo> Load(const std::vector<runtime::PropertyBag::Entry>& entries = {},
                                       const std::string& name = "L", float width = 1500,
                                       float height = 1500) {
        runtime::PropertyBag bag = StorageOf(entries);
        return PlaceAs<ZidurUzirUdo>("Vellacord.ZidurUzirUdo", name, &bag, 0, 0, width, height);
    }
    // Saves the control, destroys it and loads the saved storage under the same name.
    std::shared_ptr<ZidurUzirUdo> Reload(const std::shared_ptr<ZidurUzirUdo>& list) {
        const std::string name = list->InstanceName();
        auto extender = form->FindControl(name);
        runtime::PropertyBagRef saved = form->SaveControl(*extender);
        extender->Destroy();
        return PlaceAs<ZidurUzirUdo>("Vellacord.ZidurUzirUdo", name, saved.get(), 0, 0, 1500, 1500);
    }
    // The stored names and values a save writes, as "Name=Value".
    Strings Saved(const std::shared_ptr<ZidurUzirUdo>& list) {
        Strings out;
        auto saved = form->SaveControl(*form->FindControl(list->InstanceName()));
        for (const auto& [key, value] : saved->Entries()) {
            out.push_back(key + "=" + (value.IsObject() ? "(object)" : value.ToString()));
        }
        return out;
    }
    static void AddItems(ZidurUzirUdo& list, int count) {
        for (int i = 0; i < count; ++i) list.AddItem("item " + std::to_string(100 + i), -1);
    }

    static base::Variant B(bool value) { return base::Variant::FromBool(value); }
    // Late-bound access, as a host has it.
    static base::Variant Get(const std::shared_ptr<ZidurUzirUdo>& list, const std::string& name,
                             std::vector<base::Variant> args = {}) {
        return runtime::GetProperty(list, name, std::move(args));
    }
    static void Put(const std::shared_ptr<ZidurUzirUdo>& list, const std::string& name,
                    base::Variant value, std::vector<base::Variant> indexes = {}) {
        runtime::PutProperty(list, name, std::move(value), std::move(indexes));
    }
    static int32_t PutError(const std::shared_ptr<ZidurUzirUdo>& list, const std::string& name,
                            base::Variant value, std::vector<base::Variant> indexes = {}) {
        return ErrorNumberOf([&] { Put(list, name, value, indexes); });
    }
    static int32_t GetError(const std::shared_ptr<ZidurUzirUdo>& list, const std::string& name,
                            std::vector<base::Variant> args = {}) {
        return ErrorNumberOf([&] { Get(list, name, args); });
    }

    // Pointer and keys in client pixels of the control.
    static void Move(const ZidurUzirUdo& list, int x, int y) { MoveTo(list.SurfaceWindow(), x, y); }
    static void Click(const ZidurUzirUdo& list, int x, int y, int button = 1) {
        ClickAt(list.SurfaceWindow(), x, y, button);
    }
    static void Key(const ZidurUzirUdo& list, UINT vk, bool shift = false) {
        SetFocus(list.SurfaceWindow());
        if (shift) user::input::Key(VK_SHIFT, true);
        user::input::Key(vk, true);
        user::input::Key(vk, false);
        if (shift) user::input::Key(VK_SHIFT, false);
    }

    // 0xRRGGBB of the persistent image and of the screen.
    static uint32_t Surface(const ZidurUzirUdo& list, int x, int y) {
        auto image = gdi::SurfaceOfBitmap(list.Image());
        return image ? image->Pixel(x, y) & 0xFFFFFF : 0xFFFFFFFF;
    }
    static uint32_t Screen(const ZidurUzirUdo& list, int x, int y) {
        POINT p{x, y};
        ClientToScreen(list.SurfaceWindow(), &p);
        return user::ComposeScreen()->Pixel(p.x, p.y) & 0xFFFFFF;
    }
};

}  // namespace listbox_test
