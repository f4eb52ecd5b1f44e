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

struct RaisedEvent {
    std::string name;
    int32_t dispid;
    std::vector<base::Variant> args;  // the values as the control passed them
};

class SmartButtonHost : public test_support::ControlHost {
  protected:
    void SetUp() override {
        ControlHost::SetUp();
        shell::TakeRequests();
        form->SetEventHandler([this](runtime::Extender&, const std::string& event, int32_t dispid,
                                     runtime::CallArgs args) {
            RaisedEvent e{event, dispid, {}};
            for (auto& a : args) e.args.push_back(a.Deref());
            raised.push_back(e);
            if (onRaised) onRaised(event, args);
        });
        form->SetChangeHandler([this](runtime::Extender&, const std::string& property) {
            changes.push_back(property);
        });
    }
    void TearDown() override {
        onRaised = nullptr;
        ControlHost::TearDown();
    }

    std::vector<int32_t> RaisedIds() const {
        std::vector<int32_t> ids;
        for (const auto& e : raised) ids.push_back(e.dispid);
        return ids;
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

    std::vector<RaisedEvent> raised;
    std::function<void(const std::string&, runtime::CallArgs)> onRaised;
};

}  // namespace smartbuttons_test
