// A host for the hyperlink-label tests: the runtime host with every event recorded with its id
// and arguments, every PropertyChanged by name, and the shell's requests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/platform/shell/shell.h"
#include "host/runtime/dispatch.h"
#include "tests/support/runtime_host.h"

namespace hyperlinklabels_test {

struct RaisedEvent {
    std::string name;
    int32_t dispid;
    std::vector<base::Variant> args;
};

class LabelHost : public runtime_test::RuntimeHost {
  protected:
    void SetUp() override {
        RuntimeHost::SetUp();
        shell::TakeRequests();
        form->SetEventHandler([this](runtime::Extender&, const std::string& event, int32_t dispid,
                                     runtime::CallArgs args) {
            RaisedEvent e{event, dispid, {}};
            for (auto& a : args) e.args.push_back(a.Deref());
            raised.push_back(e);
            if (onRaised) onRaised(event);
        });
        form->SetChangeHandler([this](runtime::Extender&, const std::string& property) {
            changes.push_back(property);
        });
        // The pointer starts away from every control.
        user::input::MouseMove(1000, 700);
    }
    void TearDown() override {
        onRaised = nullptr;
        RuntimeHost::TearDown();
    }

    runtime::ExtenderRef Add(const std::string& progId, const std::string& name,
                             runtime::PropertyBag* storage = nullptr) {
        runtime::Placement p;
        p.name = name;
        p.left = 0;
        p.top = 0;
        return form->AddControl(progId, p, storage);
    }
    static runtime::PropertyBagRef Save(const runtime::ExtenderRef& e) {
        auto bag = std::make_shared<runtime::PropertyBag>();
        e->ControlObject()->RunWriteProperties(*bag);
        return bag;
    }
    static std::vector<std::string> NamesOf(const runtime::PropertyBag& bag) {
        std::vector<std::string> names;
        for (const auto& [name, value] : bag.Entries()) names.push_back(name);
        return names;
    }
    std::vector<int32_t> RaisedIds() const {
        std::vector<int32_t> ids;
        for (const auto& e : raised) ids.push_back(e.dispid);
        return ids;
    }
    static std::vector<shell::Request> Requests() { return shell::TakeRequests(); }

    std::vector<RaisedEvent> raised;
    std::vector<std::string> changes;
    std::function<void(const std::string&)> onRaised;
};

}  // namespace hyperlinklabels_test
