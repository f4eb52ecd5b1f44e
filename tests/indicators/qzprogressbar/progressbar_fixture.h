// A host for QzProgressBar tests: places new or loaded bars at the form's corner, logs their
// events (name, dispatch id, arguments) and change reports, and reads pixels of the face's
// persistent image and of the screen.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/platform/gdi/surface.h"
#include "host/platform/user/user.h"
#include "indicators/QzProgressBar/progressbar.h"
#include "tests/indicators/indicator_host.h"

namespace progressbar_test {

using indicator_test::Strings;
using progressbar::QzProgressBar;

// Pixel colours as 0x00RRGGBB.
constexpr uint32_t kButtonFace = 0xD4D0C8;
constexpr uint32_t kHighlight = 0x0A246A;
constexpr uint32_t kBlack = 0x000000;

class ProgressBarHost : public indicator_test::IndicatorHost {
  protected:
    // A bar of `width` x `height` pixels at the form's corner, new (no storage) or loaded.
    std::shared_ptr<QzProgressBar> Place(const std::string& name, int width = 239, int height = 25,
                                         runtime::PropertyBag* storage = nullptr) {
        runtime::Placement p;
        p.name = name;
        p.width = static_cast<float>(width * 15);
        p.height = static_cast<float>(height * 15);
        auto extender = form->AddControl("Vellacord.QzProgressBar", p, storage);
        return std::static_pointer_cast<QzProgressBar>(extender->ControlObject());
    }
    // A bar loaded from a storage holding `entries`.
    std::shared_ptr<QzProgressBar> Load(const std::string& name,
                                        const std::vector<runtime::PropertyBag::Entry>& entries,
                                        int width = 239, int height = 25) {
        runtime::PropertyBag bag;
        for (const auto& [key, value] : entries) bag.Set(key, value);
        return Place(name, width, height, &bag);
    }
    base::ObjectRef Object(const QzProgressBar& bar) {
        return form->FindControl(bar.InstanceName())->shared_from_this();
    }
    std::shared_ptr<runtime::PropertyBag> Save(const QzProgressBar& bar) {
        return form->SaveControl(*form->FindControl(bar.InstanceName()));
    }
    static Strings Names(const runtime::PropertyBag& bag) {
        Strings names;
        for (const auto& [name, value] : bag.Entries()) names.push_back(name);
        return names;
    }

    // The face's persistent image at face pixel (x, y).
    static uint32_t Surface(const QzProgressBar& bar, int x, int y) {
        auto image = gdi::SurfaceOfBitmap(bar.Image());
        return image ? image->Pixel(x, y) : 0xFFFFFFFF;
    }
    // What the screen shows at face pixel (x, y), the cover included.
    static uint32_t Screen(const QzProgressBar& bar, int x, int y) {
        user::PumpPending();
        POINT p{x, y};
        ClientToScreen(bar.SurfaceWindow(), &p);
        return user::ComposeScreen()->Pixel(p.x, p.y);
    }
};

}  // namespace progressbar_test
