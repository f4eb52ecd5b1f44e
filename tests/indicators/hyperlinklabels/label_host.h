// A host for the hyperlink-label tests: the runtime host with every event recorded with its id
// and arguments, every PropertyChanged by name, the shell's requests, and a persistence round
// trip over a list of stored properties.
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

// A stored property for the round trip: the member that reaches it, the value put (different
// from its default and from the others'), and the name it is stored under.
struct StoredCase {
    std::string member;
    base::Variant value;
    std::string storedName;
    bool byRef = false;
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

    // Puts every case's value, saves, loads a new instance from the storage, compares every
    // property and saves again: both storages must hold the same names and values in the order
    // expected.
    void RoundTrip(const std::string& progId, const std::vector<StoredCase>& cases,
                   const std::vector<std::string>& savedOrder) {
        auto first = Add(progId, "first");
        for (const StoredCase& c : cases) {
            if (c.byRef) {
                runtime::PutPropertyRef(first, c.member, c.value);
            } else {
                runtime::PutProperty(first, c.member, c.value);
            }
        }
        auto saved = Save(first);
        EXPECT_EQ(NamesOf(*saved), savedOrder);
        for (const StoredCase& c : cases) {
            const base::Variant* stored = saved->Find(c.storedName);
            ASSERT_NE(stored, nullptr) << c.storedName;
            if (!c.byRef) {
                EXPECT_TRUE(SameValue(*stored, c.value)) << c.storedName;
            }
        }
        auto second = Add(progId, "second", saved.get());
        for (const StoredCase& c : cases) {
            base::Variant back = runtime::GetProperty(second, c.member);
            EXPECT_TRUE(SameValue(back, c.value)) << c.member;
        }
        auto again = Save(second);
        ASSERT_EQ(NamesOf(*again), NamesOf(*saved));
        for (const auto& [name, value] : saved->Entries()) {
            EXPECT_TRUE(SameValue(*again->Find(name), value)) << name;
        }
    }

    // Numbers by value, strings exactly, fonts by their attributes.
    static bool SameValue(const base::Variant& a, const base::Variant& b) {
        const base::Variant& x = a.Deref();
        const base::Variant& y = b.Deref();
        if (x.IsObject() || y.IsObject()) {
            auto fx = std::dynamic_pointer_cast<runtime::StdFont>(x.ToObject());
            auto fy = std::dynamic_pointer_cast<runtime::StdFont>(y.ToObject());
            return fx && fy && fx->Name() == fy->Name() && fx->Size() == fy->Size() &&
                   fx->Bold() == fy->Bold() && fx->Italic() == fy->Italic() &&
                   fx->Underline() == fy->Underline() && fx->Strikethrough() == fy->Strikethrough();
        }
        if (x.IsString() || y.IsString()) return x.IsString() && y.IsString() && x == y;
        return x.ToDouble() == y.ToDouble();
    }

    std::vector<RaisedEvent> raised;
    std::vector<std::string> changes;
    std::function<void(const std::string&)> onRaised;
};

}  // namespace hyperlinklabels_test
