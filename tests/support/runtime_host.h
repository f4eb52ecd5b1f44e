// A host for runtime tests: a fresh window manager on the virtual clock, a visible form at the
// screen's origin, an event and error log, mouse helpers in client pixels, and ProbeControl, a
// library control that records every handler the runtime calls.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/platform/gdi/surface.h"
#include "host/platform/kernel/clock.h"
#include "host/platform/user/answers.h"
#include "host/platform/user/input.h"
#include "host/platform/user/user.h"
#include "host/runtime/bind.h"
#include "host/runtime/errors.h"
#include "host/runtime/form.h"
#include "host/runtime/usercontrol.h"

namespace runtime_test {

// Every handler call as "Name:Handler" (mouse handlers with their arguments).
inline std::vector<std::string>& HandlerLog() {
    // The static local of an inline function is one vector for the whole program, so entries
    // outlive a test until SetUp clears them.
    static std::vector<std::string> log;
    return log;
}

class ProbeControl : public runtime::UserControl {
  public:
    static constexpr int32_t kDispidValue = 0x68030001;
    static constexpr int32_t kDispidCaption = 0x68030000;
    static constexpr int32_t kDispidFire = 0x60030001;
    static constexpr int32_t kEventChanged = 1;
    static constexpr int32_t kEventDone = 2;

    // Runs before the control has a site or a stored property, so Value is 0 here.
    ProbeControl() {
        SetDesignedExtent(1500, 600);
        SetScaleMode(runtime::kScalePixels);
    }

    // Hooks a test sets to act inside a handler.
    std::function<void()> onResize;
    // Gets the button alone. Like the other hooks it runs after the handler's log entry is made,
    // and an empty hook is skipped.
    std::function<void(int16_t)> onMouseUp;
    std::function<void()> onPaint;
    std::function<void(int16_t&)> onKeyDown;  // may change or swallow (0) the key
    std::function<void(int16_t&)> onKeyPress;

    void Initialize() override { Log("Initialize"); }
    void InitProperties() override { Log("InitProperties"); }
    void ReadProperties(runtime::PropertyBag& bag) override {
        Log("ReadProperties");
        // The default 7 differs from the member's initial 0: a control loaded from a bag without
        // "Value" reports 7, while a new one keeps 0 because InitProperties only logs.
        // WriteProperties must pass the same default, or a value omitted for being equal to it
        // would come back changed.
        m_value = bag.ReadLong("Value", 7);
        m_caption = bag.ReadString("Caption", "");
    }
    void WriteProperties(runtime::PropertyBag& bag) override {
        Log("WriteProperties");
        bag.WriteLong("Value", m_value, 7);
        bag.WriteString("Caption", m_caption, "");
    }
    void Resize() override {
        Log("Resize");
        if (onResize) onResize();
    }
    void Show() override { Log("Show"); }
    void Hide() override { Log("Hide"); }
    void Paint() override {
        Log("Paint");
        if (onPaint) onPaint();
    }
    void Terminate() override { Log("Terminate"); }
    void Click() override { Log("Click"); }
    void DblClick() override { Log("DblClick"); }
    void MouseDown(int16_t b, int16_t, float x, float y) override {
        Log("MouseDown" + std::to_string(b));
        // The position is kept apart from the log, so the entry names only the button, as in
        // "MouseDown1".
        lastX = x;
        lastY = y;
    }
    float lastX = 0, lastY = 0;
    void MouseUp(int16_t b, int16_t, float, float) override {
        Log("MouseUp" + std::to_string(b));
        if (onMouseUp) onMouseUp(b);
    }
    void KeyDown(int16_t& code, int16_t shift) override {
        // Logged before the hook can change the code: code 65 with shift 1 gives "KeyDown65/1"
        // even if onKeyDown then sets it to 0.
        Log("KeyDown" + std::to_string(code) + "/" + std::to_string(shift));
        if (onKeyDown) onKeyDown(code);
    }
    void KeyUp(int16_t& code, int16_t) override { Log("KeyUp" + std::to_string(code)); }
    void KeyPress(int16_t& ascii) override {
        Log("KeyPress" + std::to_string(ascii));
        if (onKeyPress) onKeyPress(ascii);
    }
    void EnterFocus() override { Log("EnterFocus"); }
    void ExitFocus() override { Log("ExitFocus"); }
    void GotFocus() override { Log("GotFocus"); }
    void LostFocus() override { Log("LostFocus"); }
    void AmbientChanged(const std::string& name) override { Log("AmbientChanged " + name); }
    void HitTest(float x, float y, int16_t& hitResult) override {
        // Records the result the runtime proposed, not the override applied below.
        Log("HitTest" + std::to_string(hitResult));
        if (hitOverride >= 0) hitResult = hitOverride;
    }
    // A negative value keeps the runtime's result; 0 is a real override.
    int16_t hitOverride = -1;

    int32_t Value() const { return m_value; }
    void SetValue(int32_t v) {
        // Stored before the notification, so whoever reads Value in response sees the new number.
        m_value = v;
        PropertyChanged("Value");
    }
    std::string Caption() const { return m_caption; }
    void SetCaption(std::string c) { m_caption = std::move(c); }
    // Raises Changed(value) by reference, then Done; returns what the handler left.
    int32_t Fire(int32_t value) {
        // The argument is the local variable itself, so what the handler leaves in it reaches both
        // m_afterEvent and the result.
        RaiseEvent(kEventChanged, value);
        // Writing a member here needs the object to survive the handler, which makes Fire useful
        // for tests whose handler removes the control.
        m_afterEvent = value;  // touches the object after the handler ran
        RaiseEvent(kEventDone);
        return value;
    }
    int32_t AfterEvent() const { return m_afterEvent; }
    void SubclassProc(bool before, int16_t& handled, int32_t& ret, int32_t& hwnd, int32_t& msg,
                      int32_t& wp, int32_t& lp) {
        // Counts calls and answers with the recognisable 42; handled and the message arguments
        // stay as the caller passed them.
        ++subclassCalls;
        ret = 42;
    }
    int subclassCalls = 0;

    static const runtime::ClassDesc& Class() {
        using namespace runtime;
        // Built once by the lambda on the first call; later calls, including the registration in
        // each SetUp, return the same descriptor.
        static const ClassDesc desc = [] {
            ClassDesc d;
            d.name = "ProbeControl";
            d.progId = "Vellacord.ProbeControl";
            // Each entry ties a name and id to a member function. ByRefParam stands where the C++
            // parameter is a reference, and the get and put of one property share an id.
            d.members = {
                Method("zSubclass_Proc", 0x60030000, &ProbeControl::SubclassProc,
                       {Param("bBefore", Boolean()), ByRefParam("bHandled", Boolean()),
                        ByRefParam("lReturn", Long()), ByRefParam("lng_hWnd", Long()),
                        ByRefParam("uMsg", Long()), ByRefParam("wParam", Long()),
                        ByRefParam("lParam", Long())},
                       Void(), "", kFlagHidden),
                Get("Value", kDispidValue, &ProbeControl::Value, Long()),
                Put("Value", kDispidValue, &ProbeControl::SetValue, {Param("v", Long())}),
                Get("Caption", kDispidCaption, &ProbeControl::Caption, Text()),
                Put("Caption", kDispidCaption, &ProbeControl::SetCaption, {Param("c", Text())}),
                Method("Fire", kDispidFire, &ProbeControl::Fire, {Param("value", Long())}, Long()),
            };
            d.events = {Event("Changed", kEventChanged, {Param("Value", Long())}),
                        Event("Done", kEventDone)};
            d.create = [] { return std::make_shared<ProbeControl>(); };
            return d;
        }();
        return desc;
    }
    const runtime::ClassDesc& Describe() const override { return Class(); }

  private:
    // LogOf relies on this "name:handler" form.
    void Log(const std::string& what) { HandlerLog().push_back(InstanceName() + ":" + what); }

    int32_t m_value = 0;
    int32_t m_afterEvent = 0;
    std::string m_caption;
};

class RuntimeHost : public ::testing::Test {
  protected:
    void SetUp() override {
        user::ResetForTests();
        user::answers::Clear();  // prepared answers a test left unused
        kernel::clock::Reset(1000);
        // 96 pixels per inch against 1440 twips per inch makes 15 twips a pixel, so 1500 twips are
        // 100 pixels.
        gdi::SetLogPixels(96);
        runtime::SetTwipsPerPixel(0, 0);
        // Place creates the control by its progId, so the class has to be registered before a test
        // places one.
        runtime::RegisterClass(ProbeControl::Class());
        // The sink captures this fixture, so TearDown must remove it before the fixture is
        // destroyed.
        runtime::SetErrorSink([this](const base::Error& e, std::string_view where) {
            errors.push_back(std::string(where) + " " + std::to_string(e.number));
        });
        HandlerLog().clear();
        form = runtime::HostForm::Create("Form1", 400, 300);
        form->SetEventHandler([this](runtime::Extender& source, const std::string& event,
                                     int32_t dispid, runtime::CallArgs args) {
            // Recorded before the test's hook runs, so events raised from inside onEvent follow
            // their cause in the list.
            events.push_back(source.Name() + "." + event);
            if (onEvent) onEvent(source, event, args);
        });
    }

    void TearDown() override {
        // The test body has already returned, so a hook that captured its locals must not run for
        // events raised during Unload.
        onEvent = nullptr;
        // A test may have released the form itself, hence the check.
        if (form) form->Unload();
        form.reset();
        user::ResetForTests();
        user::answers::Clear();
        gdi::SetLogPixels(96);
        // Cleared after the unload, so errors raised by it still reach the list.
        runtime::SetErrorSink(nullptr);
    }

    // A new ProbeControl at (left, top) twips.
    runtime::ExtenderRef Place(const std::string& name, float left = 0, float top = 0,
                               runtime::PropertyBag* storage = nullptr) {
        runtime::Placement p;
        p.name = name;
        p.left = left;
        p.top = top;
        return form->AddControl("Vellacord.ProbeControl", p, storage);
    }
    static std::shared_ptr<ProbeControl> Probe(const runtime::ExtenderRef& e) {
        // The cast is unchecked: pass only extenders whose control is a ProbeControl.
        return std::static_pointer_cast<ProbeControl>(e->ControlObject());
    }

    // Mouse helpers in client pixels of `hwnd`.
    static void MoveTo(HWND hwnd, int x, int y) {
        // Input takes screen pixels, so the client point is converted first.
        POINT p{x, y};
        ClientToScreen(hwnd, &p);
        user::input::MouseMove(p.x, p.y);
    }
    static void Press(int button = 1) { user::input::MouseButton(button, true); }
    static void Release(int button = 1) { user::input::MouseButton(button, false); }
    static void ClickAt(HWND hwnd, int x, int y, int button = 1) {
        // Press and Release act wherever the pointer is, so the move comes first; hwnd serves only
        // to convert the point.
        MoveTo(hwnd, x, y);
        Press(button);
        Release(button);
    }

    // The handler log entries of one control, without its name.
    static std::vector<std::string> LogOf(const std::string& name) {
        std::vector<std::string> out;
        for (const auto& entry : HandlerLog()) {
            // rfind with position 0 tests for a prefix, and the colon keeps "P1" from matching
            // "P10:Click". For "P1:Click" the cut at 3 leaves "Click".
            if (entry.rfind(name + ":", 0) == 0) out.push_back(entry.substr(name.size() + 1));
        }
        return out;
    }

    runtime::HostFormRef form;
    std::vector<std::string> events;
    std::vector<std::string> errors;
    std::function<void(runtime::Extender&, const std::string&, runtime::CallArgs)> onEvent;
};

}  // namespace runtime_test
