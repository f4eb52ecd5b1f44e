// A host for the hyperlink-label tests: the runtime host with every event recorded with its id
// and arguments, every PropertyChanged by name, and the shell's requests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/platform/shell/shell.h"
#include "host/runtime/dispatch.h"
#include "tests/support/control_host.h"

namespace hyperlinklabels_test {

using test_support::RaisedEvent;

class LabelHost : public test_support::ControlHost {
  protected:
    void SetUp() override {
        ControlHost::SetUp();
        shell::TakeRequests();
        RecordRaisedEvents();
        // The pointer starts away from every control.
        user::input::MouseMove(1000, 700);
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
    static std::vector<shell::Request> Requests() { return shell::TakeRequests(); }
};

}  // namespace hyperlinklabels_test
