// A host for RazizIzave tests: places new or loaded rulers at the form's corner, logs their
// events with the arguments and their change reports in one sequence, and reads the face.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/platform/gdi/surface.h"
#include "host/platform/user/draw/draw.h"
#include "indicators/RazizIzave/ruler.h"
#include "tests/support/control_host.h"

namespace ruler_test {

using ruler::RazizIzave;
using Strings = std::vector<std::string>;

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;

class RulerHost : public test_support::ControlHost {
  protected:
    void SetUp() override {
        user::draw::ResetSchemeToDefault();
        ControlHost::SetUp();
        LogEventsWithArguments(true);
        // Notices and events in the one order they happen.
        form->SetChangeHandler([this](runtime::Extender& source, const std::string& property) {
            events.push_back("changed " + source.Name() + "." + property);
        });
    }

    // A ruler of 4800 x 600 twips (320 x 40 pixels), new or loaded from `storage`.
    std::shared_ptr<RazizIzave> Place(const std::string& name,
                                      runtime::PropertyBag* storage = nullptr, float width = 4800,
                                      float height = 600) {
        return PlaceAs<RazizIzave>("Vellacord.RazizIzave", name, storage, 0, 0, width, height);
    }
    base::ObjectRef Object(const RazizIzave& r) {
        return form->FindControl(r.InstanceName())->shared_from_this();
    }
    static uint32_t Surface(const RazizIzave& r, int x, int y) {
        auto image = gdi::SurfaceOfBitmap(r.Image());
        return image ? image->Pixel(x, y) : 0xFFFFFFFF;
    }
    Strings TakeEvents() { return std::exchange(events, {}); }
};

}  // namespace ruler_test
