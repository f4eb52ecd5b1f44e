// A host form for SplitPanel tests: places panels anew or from storage, two riDadude buttons for
// the panel to lay out, logs events with their arguments and change reports, and reads the
// screen.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/platform/user/draw/draw.h"
#include "panels/SplitPanel/splitpanel.h"
#include "tests/panels/shared/probes.h"
#include "tests/support/control_host.h"

namespace splitpanel_test {

using splitpanel::SplitPanel;
using Strings = std::vector<std::string>;

struct Rect {
    float left, top, width, height;
    bool operator==(const Rect&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "(" << r.left << ", " << r.top << ", " << r.width << ", " << r.height << ")";
}

using panels_test::ScreenPixel;

class SplitPanelHost : public test_support::ControlHost {
  protected:
    void SetUp() override {
        user::draw::ResetSchemeToDefault();
        ControlHost::SetUp();
        LogEventsWithArguments(true);
    }

    std::shared_ptr<SplitPanel> Place(const std::string& name, runtime::PropertyBag* storage,
                                      float width = 6000, float height = 3000) {
        return PlaceAs<SplitPanel>("Vellacord.SplitPanel", name, storage, 0, 0, width, height);
    }
    runtime::ExtenderRef Button(const std::string& name) {
        return PlaceControl("Vellacord.riDadude", name, nullptr, 0, 3300, 900, 300);
    }
    // A panel at 6000 x 3000 twips with riDadude b1 and b2 as its two controls.
    std::shared_ptr<SplitPanel> PlaceWithButtons() {
        auto panel = Place("s1", nullptr);
        b1 = Button("b1");
        b2 = Button("b2");
        panel->SetControl1(b1);
        panel->SetControl2(b2);
        events.clear();
        changes.clear();
        return panel;
    }
    static Rect RectOf(const runtime::Extender& e) {
        return {e.Left(), e.Top(), e.Width(), e.Height()};
    }
    static bool IsVisible(const runtime::ExtenderRef& e) {
        return runtime::GetProperty(e, "Visible").ToBool();
    }
    // Presses further apart than a double click.
    static void PressAt(HWND hwnd, int x, int y, int button = 1) {
        user::RunFor(600);
        MoveTo(hwnd, x, y);
        Press(button);
    }

    runtime::ExtenderRef b1, b2;
};

}  // namespace splitpanel_test
