// A host form for riDadude tests: places new or loaded buttons, logs their events with the
// arguments, and reads pixels of a button's persistent image.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "buttons/riDadude/ridadude.h"
#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/surface.h"
#include "host/platform/theme/theme.h"
#include "host/platform/user/draw/draw.h"
#include "tests/support/control_host.h"

namespace ridadude_test {

using ridadude::riDadude;

class RiDadudeHost : public test_support::ControlHost {
  protected:
    void SetUp() override {
        user::draw::ResetSchemeToDefault();
        theme::SetThemesEnabled(true);
        ControlHost::SetUp();
        LogEventsWithArguments(false);
    }
    void TearDown() override {
        ControlHost::TearDown();
        theme::SetThemesEnabled(true);
    }

    // A button placed anew (no storage) or loaded from `storage`, at (0, 0), `width` x
    // `height` pixels.
    std::shared_ptr<riDadude> Place(const std::string& name, runtime::PropertyBag* storage,
                                    int width = 75, int height = 23,
                                    const std::string& toolTipText = "") {
        return PlaceAs<riDadude>("Vellacord.riDadude", name, storage, 0, 0,
                                 static_cast<float>(width * 15), static_cast<float>(height * 15),
                                 toolTipText);
    }
    // A button loaded at run time from a storage holding `entries`.
    std::shared_ptr<riDadude> Load(const std::string& name,
                                   const std::vector<runtime::PropertyBag::Entry>& entries = {},
                                   int width = 75, int height = 23) {
        runtime::PropertyBag bag = StorageOf(entries);
        return Place(name, &bag, width, height);
    }

    runtime::Extender& ExtenderOf(const std::string& name) { return *form->FindControl(name); }
    // A pixel of the button's persistent image, as 0x00BBGGRR.
    static COLORREF PixelAt(const riDadude& button, int x, int y) {
        auto image = gdi::SurfaceOfBitmap(button.Image());
        return image ? gdi::ColorRefFromPixel(image->Pixel(x, y)) : 0xFFFFFFFFu;
    }
};

}  // namespace ridadude_test
