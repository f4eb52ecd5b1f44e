// A host form for tzAbstractPane tests: places panes anew or from storage, logs their events
// with the arguments and their change reports, and reads their persistent image.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/platform/gdi/surface.h"
#include "panels/tzAbstractPane/abstractpane.h"
#include "tests/support/control_host.h"

namespace abstractpane_test {

using abstractpane::tzAbstractPane;
using Strings = std::vector<std::string>;

struct Scale {
    float left, top, width, height;
    bool operator==(const Scale&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Scale& s) {
    return out << "(" << s.left << ", " << s.top << ", " << s.width << ", " << s.height << ")";
}

class PaneHost : public test_support::ControlHost {
  protected:
    void SetUp() override {
        ControlHost::SetUp();
        LogEventsWithArguments(true);
    }

    std::shared_ptr<tzAbstractPane> Place(const std::string& name, runtime::PropertyBag* storage,
                                          float width = 3000, float height = 1500) {
        return PlaceAs<tzAbstractPane>("Vellacord.tzAbstractPane", name, storage, 0, 0, width,
                                       height);
    }
    static Scale ScaleOf(const tzAbstractPane& pane) {
        return {pane.ScaleLeft(), pane.ScaleTop(), pane.ScaleWidth(), pane.ScaleHeight()};
    }
    // A pixel of the pane's persistent image, as #RRGGBB.
    static uint32_t ImagePixel(const tzAbstractPane& pane, int x, int y) {
        auto surface = gdi::SurfaceOfBitmap(pane.Image());
        return surface ? surface->Pixel(x, y) & 0xFFFFFF : 0xFFFFFFFF;
    }
};

}  // namespace abstractpane_test
