// A host form for tzTransPicBox tests: places picture boxes anew or from storage, a 96 x 48
// pixel picture (red on the left, white on the right), the event and change logs, and the
// screen.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/platform/gdi/surface.h"
#include "host/runtime/picture.h"
#include "panels/tzTransPicBox/transpicbox.h"
#include "tests/panels/shared/probes.h"
#include "tests/support/control_host.h"

namespace transpicbox_test {

using Strings = std::vector<std::string>;
using transpicbox::tzTransPicBox;

constexpr uint32_t kRed = 0xFF0000, kWhite = 0xFFFFFF;

using panels_test::ScreenPixel;

class PicBoxHost : public test_support::ControlHost {
  protected:
    void SetUp() override {
        ControlHost::SetUp();
        LogEventsWithArguments(true);
    }

    // At (150, 150) twips: (10, 10) pixels of the form.
    std::shared_ptr<tzTransPicBox> Place(const std::string& name, runtime::PropertyBag* storage) {
        return PlaceAs<tzTransPicBox>("Vellacord.tzTransPicBox", name, storage, 150, 150, 1170,
                                      945);
    }
    // A new box showing the 96 x 48 picture, logs cleared.
    std::shared_ptr<tzTransPicBox> PlaceWithPicture(const std::string& name = "t1") {
        auto box = Place(name, nullptr);
        box->SetPictureValue(Picture());
        events.clear();
        changes.clear();
        return box;
    }
    static runtime::PictureRef Picture() {
        auto surface = std::make_shared<gdi::Surface>(96, 48, kWhite);
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 48; ++x) surface->SetPixel(x, y, kRed);
        }
        return runtime::StdPicture::FromBitmap(gdi::CreateBitmapFromSurface(surface));
    }
};

}  // namespace transpicbox_test
