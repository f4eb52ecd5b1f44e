// A host form for tzDDCalculator tests: places new, loaded or run-time calculators, logs their
// events with the arguments and their change reports, and drives the keypad from inside its
// modal loop.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/base/numbers.h"
#include "host/platform/user/clipboard.h"
#include "host/platform/user/draw/draw.h"
#include "pickers/tzDDCalculator/calculator.h"
#include "pickers/tzDDCalculator/keypad.h"
#include "tests/support/runtime_host.h"

namespace calculator_test {

using ddcalc::tzDDCalculator;
using Strings = std::vector<std::string>;

class CalculatorHost : public runtime_test::RuntimeHost {
  protected:
    void SetUp() override {
        user::draw::ResetSchemeToDefault();
        RuntimeHost::SetUp();
        user::SetScreenSize(1024, 768);
        form->SetEventHandler([this](runtime::Extender& source, const std::string& event, int32_t,
                                     runtime::CallArgs args) {
            if (event == "MouseMove") return;
            std::string entry = source.Name() + "." + event;
            if (!args.empty()) {
                entry += "(";
                for (size_t i = 0; i < args.size(); ++i)
                    entry += (i ? ", " : "") + args[i].Deref().ToString();
                entry += ")";
            }
            events.push_back(entry);
            if (onEvent) onEvent(source, event, args);
        });
        form->SetChangeHandler([this](runtime::Extender& source, const std::string& property) {
            changes.push_back(source.Name() + "." + property);
        });
    }
    void TearDown() override {
        user::SetIdleHook(nullptr);
        RuntimeHost::TearDown();
    }

    // A calculator at (left, top) twips: new (no storage) or loaded from `storage`; `userMode`
    // is the form's run-time flag for it.
    std::shared_ptr<tzDDCalculator> Place(const std::string& name, runtime::PropertyBag* storage,
                                          bool userMode = true, float left = 1500, float top = 3000,
                                          float width = 1500) {
        form->SetUserMode(userMode);
        runtime::Placement p;
        p.name = name;
        p.left = left;
        p.top = top;
        p.width = width;
        p.height = 285;
        auto extender = form->AddControl("Vellacord.tzDDCalculator", p, storage);
        return std::static_pointer_cast<tzDDCalculator>(extender->ControlObject());
    }
    // Loaded at run time from an empty storage: the run-time set-up has run.
    std::shared_ptr<tzDDCalculator> Loaded(const std::string& name, float left = 1500,
                                           float top = 3000) {
        runtime::PropertyBag bag;
        return Place(name, &bag, true, left, top);
    }

    static HWND TextWindow(const tzDDCalculator& c) { return c.txtEdit().Window(); }
    static HWND ButtonWindow(const tzDDCalculator& c) { return c.picButton().Window(); }
    static std::string Text(const tzDDCalculator& c) { return c.txtEdit().Text(); }

    // Types one keypad key: digits, + - * / . = C, % (Shift+5), < backspace, E Escape.
    static void KeypadKey(char key) {
        auto type = [](UINT vk) {
            user::input::Key(vk, true);
            user::input::Key(vk, false);
        };
        switch (key) {
            case '+':
                return type(VK_ADD);
            case '-':
                return type(VK_SUBTRACT);
            case '*':
                return type(VK_MULTIPLY);
            case '/':
                return type(VK_DIVIDE);
            case '.':
                return type(VK_DECIMAL);
            case '=':
                return type(VK_RETURN);
            case '<':
                return type(VK_BACK);
            case 'E':
                return type(VK_ESCAPE);
            case '%':
                user::input::Key(VK_SHIFT, true);
                type('5');
                user::input::Key(VK_SHIFT, false);
                return;
            default:
                return type(static_cast<UINT>(key));
        }
    }

    // Runs `inside` once the keypad's modal loop is idle, then closes the keypad with Escape if
    // it is still open; the drop itself starts with `open` (F4 in the text box by default).
    void WhileDropped(tzDDCalculator& c, const std::function<void()>& inside,
                      const std::function<void()>& open = nullptr) {
        int turns = 0;
        user::SetIdleHook([&] {
            if (++turns == 1) {
                if (inside) inside();
            } else {
                KeypadKey('E');
            }
            return turns < 5;
        });
        if (open) {
            open();
        } else {
            if (GetFocus() != TextWindow(c)) c.txtEdit().SetFocus();
            user::input::Key(VK_F4, true);
            user::input::Key(VK_F4, false);
        }
        user::SetIdleHook(nullptr);
    }
    // The box with the focus, holding `text` (its GotFocus has shown Value already).
    static void Focused(tzDDCalculator& c, const std::string& text) {
        c.txtEdit().SetFocus();
        c.txtEdit().SetText(text);
    }
    // Opens the keypad and types `keys` into it.
    void DropAndType(tzDDCalculator& c, const std::string& keys) {
        WhileDropped(c, [&] {
            for (char k : keys) KeypadKey(k);
        });
    }

    Strings events;
    Strings changes;
    std::function<void(runtime::Extender&, const std::string&, runtime::CallArgs)> onEvent;
};

}  // namespace calculator_test
