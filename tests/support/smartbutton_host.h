// A host for the picture-button tests: the runtime host with every event recorded by id, every
// PropertyChanged recorded by name, and a few helpers for pictures and pixels.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/surface.h"
#include "host/platform/shell/shell.h"
#include "host/runtime/picture.h"
#include "tests/support/control_host.h"

namespace smartbuttons_test {

using test_support::RaisedEvent;

class SmartButtonHost : public test_support::ControlHost {
  protected:
    void SetUp() override {
        ControlHost::SetUp();
        shell::TakeRequests();
        RecordRaisedEvents();
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : raised) names.push_back(e.name);
        return names;
    }

    // A bitmap picture of one colour (0xRRGGBB pixels).
    static runtime::PictureRef SolidPicture(int width, int height, uint32_t pixel) {
        auto surface = std::make_shared<gdi::Surface>(width, height, pixel);
        return runtime::StdPicture::FromBitmap(gdi::CreateBitmapFromSurface(surface));
    }

    // The control's persistent image.
    static std::shared_ptr<gdi::Surface> ImageOf(runtime::DrawingSurface& surface) {
        return gdi::SurfaceOfBitmap(surface.Image());
    }
};

}  // namespace smartbuttons_test
