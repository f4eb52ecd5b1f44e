// A host for QzCommand tests: the runtime host's form and clock, a log of every event (with its
// arguments) and every PropertyChanged, a QzCommand subclass that counts Resize, and pixel
// helpers over the control's persistent image.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "buttons/QzCommand/qzcommand.h"
#include "host/base/numbers.h"
#include "host/platform/gdi/surface.h"
#include "host/platform/user/draw/draw.h"
#include "tests/support/control_host.h"

namespace qzcommand_test {

// QzCommand with its Resize counted.
class CountingQzCommand : public qzcommand::QzCommand {
  public:
    int resizes = 0;

    static const runtime::ClassDesc& TestClass() {
        static const runtime::ClassDesc desc = [] {
            runtime::ClassDesc d = QzCommand::Class();
            d.progId = "Vellacord.Test.QzCommand";
            d.create = [] { return std::make_shared<CountingQzCommand>(); };
            return d;
        }();
        return desc;
    }
    const runtime::ClassDesc& Describe() const override { return TestClass(); }

  protected:
    void Resize() override {
        ++resizes;
        QzCommand::Resize();
    }
};

inline std::string ArgText(const base::Variant& v) {
    const base::Variant& value = v.Deref();
    if (value.Type() == base::VarType::Single) return base::NumberText(value.ToSingle());
    return value.ToString();
}

class QzHost : public test_support::ControlHost {
  protected:
    void SetUp() override {
        ControlHost::SetUp();
        runtime::RegisterClass(CountingQzCommand::TestClass());
        form->SetEventHandler([this](runtime::Extender& source, const std::string& event, int32_t,
                                     runtime::CallArgs args) {
            std::string entry = event;
            if (!args.empty()) {
                entry += "(";
                for (size_t i = 0; i < args.size(); ++i) entry += (i ? "," : "") + ArgText(args[i]);
                entry += ")";
            }
            log.push_back(entry);
            if (onEvent) onEvent(source, event, args);
        });
        form->SetChangeHandler([this](runtime::Extender&, const std::string& property) {
            changes.push_back(property);
        });
    }

    // A new QzCommand named `name` at (left, top) pixels, `width` x `height` pixels.
    std::shared_ptr<CountingQzCommand> PlaceButton(const std::string& name = "QzCommand1",
                                                   int left = 10, int top = 10, int width = 82,
                                                   int height = 34,
                                                   runtime::PropertyBag* storage = nullptr) {
        extender = PlaceControl("Vellacord.Test.QzCommand", name, storage,
                                static_cast<float>(left * 15), static_cast<float>(top * 15),
                                static_cast<float>(width * 15), static_cast<float>(height * 15));
        return std::static_pointer_cast<CountingQzCommand>(extender->ControlObject());
    }

    // What the control's persistent image holds at client pixel (x, y), as 0x00RRGGBB.
    static uint32_t Pixel(const qzcommand::QzCommand& button, int x, int y) {
        auto surface = gdi::SurfaceOfBitmap(button.Image());
        return surface ? surface->Pixel(x, y) : 0xFFFFFFFF;
    }
    static uint32_t SysPixel(int index) { return gdi::PixelFromColorRef(GetSysColor(index)); }

    // The entries of the event log that start with one of `names`.
    std::vector<std::string> Only(std::initializer_list<std::string> names) const {
        std::vector<std::string> out;
        for (const auto& e : log) {
            for (const auto& n : names) {
                if (e.rfind(n, 0) == 0 && (e.size() == n.size() || e[n.size()] == '(')) {
                    out.push_back(e);
                    break;
                }
            }
        }
        return out;
    }

    runtime::ExtenderRef extender;
    std::vector<std::string> log;
};

}  // namespace qzcommand_test
