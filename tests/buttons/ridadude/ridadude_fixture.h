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
#include "tests/support/runtime_host.h"

namespace ridadude_test {

using ridadude::riDadude;

class RiDadudeHost : public runtime_test::RuntimeHost {
  protected:
    void SetUp() override {
        user::draw::ResetSchemeToDefault();
        theme::SetThemesEnabled(true);
        RuntimeHost::SetUp();
        form->SetEventHandler([this](runtime::Extender& source, const std::string& event,
                                     int32_t dispid, runtime::CallArgs args) {
            std::string entry = source.Name() + "." + event;
            if (!args.empty()) {
                entry += "(";
                for (size_t i = 0; i < args.size(); ++i) {
                    entry += (i ? "," : "") + args[i].Deref().ToString();
                }
                entry += ")";
            }
            events.push_back(entry);
        });
        form->SetChangeHandler([this](runtime::Extender&, const std::string& property) {
            changes.push_back(property);
        });
    }
    void TearDown() override {
        RuntimeHost::TearDown();
        theme::SetThemesEnabled(true);
    }

    // A button placed anew (no storage) or loaded from `storage`, at (0, 0), `width` x
    // `height` pixels.
    std::shared_ptr<riDadude> Place(const std::string& name, runtime::PropertyBag* storage,
                                    int width = 75, int height = 23,
                                    const std::string& toolTipText = "") {
        runtime::Placement p;
        p.toolTipText = toolTipText;
        p.name = name;
        p.left = 0;
        p.top = 0;
        p.width = static_cast<float>(width * 15);
        p.height = static_cast<float>(height * 15);
        auto extender = form->AddControl("Vellacord.riDadude", p, storage);
        return std::static_pointer_cast<riDadude>(extender->ControlObject());
    }
    // A button loaded at run time from a storage holding `entries`.
    std::shared_ptr<riDadude> Load(const std::string& name,
                                   const std::vector<runtime::PropertyBag::Entry>& entries = {},
                                   int width = 75, int height = 23) {
        runtime::PropertyBag bag;
        for (const auto& [key, value] : entries) bag.Set(key, value);
        return Place(name, &bag, width, height);
    }

    runtime::Extender& ExtenderOf(const std::string& name) { return *form->FindControl(name); }
    // Events of the log that start with `prefix`.
    std::vector<std::string> EventsOf(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& e : events) {
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        }
        return out;
    }

    // A pixel of the button's persistent image, as 0x00BBGGRR.
    static COLORREF PixelAt(const riDadude& button, int x, int y) {
        auto image = gdi::SurfaceOfBitmap(button.Image());
        return image ? gdi::ColorRefFromPixel(image->Pixel(x, y)) : 0xFFFFFFFFu;
    }

    std::vector<std::string> changes;
};

}  // namespace ridadude_test
