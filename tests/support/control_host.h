// The host a control's tests start from: the runtime host's form and clock, placing a library
// control anew or from storage, and a log of its events with their arguments
// ("Name.Event(arg,arg)") and of its change reports.
//
//     class MyControlHost : public test_support::ControlHost {
//         std::shared_ptr<MyControl> Place(const std::string& name, runtime::PropertyBag* bag) {
//             return PlaceAs<MyControl>("Vellacord.MyControl", name, bag, 0, 0, 1500, 600);
//         }
//     };
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/runtime/extender.h"
#include "host/runtime/form.h"
#include "host/runtime/propertybag.h"
#include "tests/support/runtime_host.h"

namespace test_support {

// An event as the control raised it: its name, its id and its arguments' values.
struct RaisedEvent {
    std::string name;
    int32_t dispid;
    std::vector<base::Variant> args;
};

class ControlHost : public runtime_test::RuntimeHost {
  protected:
    void TearDown() override {
        onRaised = nullptr;
        RuntimeHost::TearDown();
    }

    // Replaces the runtime host's plain event log with `raised` (every event with its id and
    // argument values, `onRaised` called after each) and records every change report by name.
    void RecordRaisedEvents() {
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
    std::vector<int32_t> RaisedIds() const {
        std::vector<int32_t> ids;
        for (const auto& e : raised) ids.push_back(e.dispid);
        return ids;
    }

    // Replaces the runtime host's plain event log with one that keeps the arguments, and
    // records every change report as "Name.Property" (or "Property" without `withSource`).
    void LogEventsWithArguments(bool changesWithSource) {
        form->SetEventHandler([this](runtime::Extender& source, const std::string& event, int32_t,
                                     runtime::CallArgs args) {
            std::string entry = source.Name() + "." + event;
            if (!args.empty()) {
                entry += "(";
                for (size_t i = 0; i < args.size(); ++i) {
                    entry += (i ? "," : "") + args[i].Deref().ToString();
                }
                entry += ")";
            }
            events.push_back(entry);
            if (onEvent) onEvent(source, event, args);
        });
        form->SetChangeHandler(
            [this, changesWithSource](runtime::Extender& source, const std::string& property) {
                changes.push_back(changesWithSource ? source.Name() + "." + property : property);
            });
    }

    // A control placed anew (no storage) or loaded from `storage`; position and size in twips.
    runtime::ExtenderRef PlaceControl(const std::string& progId, const std::string& name,
                                      runtime::PropertyBag* storage, float left, float top,
                                      float width, float height,
                                      const std::string& toolTipText = "") {
        runtime::Placement p;
        p.name = name;
        p.toolTipText = toolTipText;
        p.left = left;
        p.top = top;
        p.width = width;
        p.height = height;
        return form->AddControl(progId, p, storage);
    }
    template <class T>
    std::shared_ptr<T> PlaceAs(const std::string& progId, const std::string& name,
                               runtime::PropertyBag* storage, float left, float top, float width,
                               float height, const std::string& toolTipText = "") {
        auto extender = PlaceControl(progId, name, storage, left, top, width, height, toolTipText);
        return std::static_pointer_cast<T>(extender->ControlObject());
    }
    // A storage holding `entries`, as a form file would give it.
    static runtime::PropertyBag StorageOf(const std::vector<runtime::PropertyBag::Entry>& entries) {
        runtime::PropertyBag bag;
        for (const auto& [key, value] : entries) bag.Set(key, value);
        return bag;
    }

    // Events of the log that start with `prefix`.
    std::vector<std::string> EventsOf(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& e : events) {
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        }
        return out;
    }

    std::vector<std::string> changes;
    std::vector<RaisedEvent> raised;
    std::function<void(const std::string& event, runtime::CallArgs args)> onRaised;
};

}  // namespace test_support
