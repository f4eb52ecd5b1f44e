// A host form for ucSlidePanel tests: places new or loaded panels, logs their events with the
// arguments and their change reports, clicks the header and runs the slide's timer.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "host/platform/theme/theme.h"
#include "host/platform/user/draw/draw.h"
#include "panels/ucSlidePanel/slidepanel.h"
#include "tests/support/control_host.h"

namespace slidepanel_test {

using slidepanel::ucSlidePanel;
using Strings = std::vector<std::string>;

class SlidePanelHost : public test_support::ControlHost {
  protected:
    void SetUp() override {
        user::draw::ResetSchemeToDefault();
        theme::SetThemesEnabled(true);
        ControlHost::SetUp();
        LogEventsWithArguments(true);
    }

    // A panel placed anew (no storage) or loaded from `storage`, at (0, 0), in twips.
    std::shared_ptr<ucSlidePanel> Place(const std::string& name, runtime::PropertyBag* storage,
                                        float width = 2550, float height = 1725) {
        return PlaceAs<ucSlidePanel>("Vellacord.ucSlidePanel", name, storage, 0, 0, width, height);
    }
    // A panel loaded from a storage holding `entries`.
    std::shared_ptr<ucSlidePanel> Load(const std::string& name,
                                       const std::vector<runtime::PropertyBag::Entry>& entries = {},
                                       float width = 2550, float height = 1725) {
        runtime::PropertyBag bag = StorageOf(entries);
        return Place(name, &bag, width, height);
    }
    // A library control placed inside `panel` (one of its ContainedControls).
    runtime::ExtenderRef PlaceInside(const std::shared_ptr<ucSlidePanel>& panel,
                                     const std::string& progId, const std::string& name,
                                     float top = 600) {
        runtime::Placement p;
        p.name = name;
        p.left = 120;
        p.top = top;
        return form->AddControl(progId, p, nullptr, &ExtenderOf(*panel));
    }

    runtime::Extender& ExtenderOf(const ucSlidePanel& panel) {
        return *form->FindControl(panel.InstanceName());
    }
    static HWND HeaderWindow(const ucSlidePanel& panel) { return panel.PanelButton()->Window(); }
    void ClickHeader(const ucSlidePanel& panel, int button = 1) {
        ClickAt(HeaderWindow(panel), 10, 10, button);
    }
    // Runs the virtual clock for `ms` milliseconds, timers included.
    static void RunFor(uint64_t ms) { user::RunFor(ms); }
    // The platform's shortest timer period: a 1-ms or 5-ms timer ticks this often.
    static constexpr uint64_t kTickMs = 10;
    // Runs the clock for `count` ticks of the slide's timer.
    static void Tick(int count = 1) { user::RunFor(kTickMs * static_cast<uint64_t>(count)); }

    // Ticks the 1-ms timer until the slide stops; returns the ticks it took (PanelResize).
    size_t RunSlide(const ucSlidePanel& panel, size_t limit = 100000) {
        const std::string resize = panel.InstanceName() + ".PanelResize";
        size_t before = Count(resize);
        for (size_t ms = 0; ms < limit && panel.Timer1()->Enabled(); ++ms) user::RunFor(1);
        return Count(resize) - before;
    }

    size_t Count(const std::string& entry) const {
        return static_cast<size_t>(std::count(events.begin(), events.end(), entry));
    }
};

}  // namespace slidepanel_test
