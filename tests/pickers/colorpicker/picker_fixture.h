// A host form for tzColorPicker tests: a picker p1 at (120, 120) twips, 2055 twips wide, on a
// form at the screen's origin; its events with their arguments and its change reports; and the
// palette driven from inside its modal loop.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/platform/user/answers.h"
#include "host/platform/user/draw/draw.h"
#include "pickers/tzColorPicker/colorpicker.h"
#include "pickers/tzColorPicker/palette.h"
#include "tests/support/control_host.h"

namespace colorpicker_test {

using colpik::ColorPalette;
using colpik::tzColorPicker;
using Strings = std::vector<std::string>;

class PickerHost : public test_support::ControlHost {
  protected:
    void SetUp() override {
        user::draw::ResetSchemeToDefault();
        ControlHost::SetUp();
        user::SetScreenSize(1024, 768);
        user::answers::Clear();
        LogEventsWithArguments(true);
        colpik::RecentColors().clear();
        colpik::RecentColorIndex() = 0;
    }
    void TearDown() override {
        user::SetIdleHook(nullptr);
        user::answers::Clear();
        ControlHost::TearDown();
    }

    // A new picker (no storage) or one loaded from `storage`; twips.
    std::shared_ptr<tzColorPicker> Place(const std::string& name = "p1",
                                         runtime::PropertyBag* storage = nullptr, float left = 120,
                                         float top = 120, float width = 2055, float height = 315) {
        return PlaceAs<tzColorPicker>("Vellacord.tzColorPicker", name, storage, left, top, width,
                                      height);
    }
    static HWND Window(const tzColorPicker& p) { return static_cast<HWND>(p.hWnd()); }

    // The colour (0xRRGGBB) a window shows at client pixel (x, y).
    static uint32_t At(HWND hwnd, int x, int y) {
        RECT outer{};
        GetWindowRect(hwnd, &outer);
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        return user::WindowImage(hwnd)->Pixel(x + origin.x - outer.left, y + origin.y - outer.top) &
               0xFFFFFF;
    }
    static uint32_t At(const tzColorPicker& p, int x, int y) { return At(Window(p), x, y); }

    // The open palette and its window.
    static std::shared_ptr<ColorPalette> Palette() { return ColorPalette::Current(); }
    static HWND PaletteWindow() {
        auto palette = Palette();
        return palette ? static_cast<HWND>(palette->Form()->hWnd()) : 0;
    }
    static bool PaletteOpen() {
        auto palette = Palette();
        return palette && palette->Form()->Visible();
    }
    static uint32_t PaletteAt(int x, int y) { return At(PaletteWindow(), x, y); }
    static void MoveInPalette(int x, int y) { MoveTo(PaletteWindow(), x, y); }
    static void ClickInPalette(int x, int y, int button = 1) {
        ClickAt(PaletteWindow(), x, y, button);
    }
    static void Key(UINT vk) {
        user::input::Key(vk, true);
        user::input::Key(vk, false);
    }
    // The top-left pixel of grid cell i (2..49) with every option on.
    static POINT CellCorner(int i, int top = 30) {
        return {4 + 17 * ((i - 2) % 8), top + 17 * ((i - 2) / 8)};
    }

    // Opens the palette with `open` (by default a left click on the swatch), runs `inside` once
    // its modal loop is idle, and then, if it is still open, closes it with Escape.
    void WhileDropped(tzColorPicker& p, const std::function<void()>& inside,
                      const std::function<void()>& open = nullptr) {
        int turns = 0;
        user::SetIdleHook([&] {
            if (++turns == 1) {
                if (inside) inside();
            } else if (PaletteOpen()) {
                Key(VK_ESCAPE);
            }
            return turns < 5;
        });
        if (open) {
            open();
        } else {
            ClickAt(Window(p), 10, 10);
        }
        user::SetIdleHook(nullptr);
    }
};

}  // namespace colorpicker_test
