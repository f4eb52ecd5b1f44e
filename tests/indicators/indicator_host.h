// The host the indicator controls' tests share: the control host's form and clock, a log of
// every event as "Event[dispid](arg,arg)" (singles as the runtime writes numbers) and of every
// change report by property name.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/base/numbers.h"
#include "host/platform/user/draw/draw.h"
#include "tests/support/control_host.h"

namespace indicator_test {

using Strings = std::vector<std::string>;

inline std::string ArgText(const base::Variant& v) {
    const base::Variant& value = v.Deref();
    if (value.Type() == base::VarType::Single) return base::NumberText(value.ToSingle());
    return value.ToString();
}

class IndicatorHost : public test_support::ControlHost {
  protected:
    void SetUp() override {
        user::draw::ResetSchemeToDefault();
        ControlHost::SetUp();
        form->SetEventHandler([this](runtime::Extender&, const std::string& event, int32_t dispid,
                                     runtime::CallArgs args) {
            std::string entry = event + "[" + std::to_string(dispid) + "](";
            for (size_t i = 0; i < args.size(); ++i) entry += (i ? "," : "") + ArgText(args[i]);
            events.push_back(entry + ")");
        });
        form->SetChangeHandler([this](runtime::Extender&, const std::string& property) {
            changes.push_back(property);
        });
    }

    Strings TakeEvents() { return std::exchange(events, {}); }
    // The dispatch ids of the events logged, in order.
    Strings EventIds() const {
        Strings ids;
        for (const auto& e : events)
            ids.push_back(e.substr(e.find('[') + 1, e.find(']') - e.find('[') - 1));
        return ids;
    }
};

}  // namespace indicator_test
