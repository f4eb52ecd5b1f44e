// One run of the host: the form, the controls placed on it (library controls activated through
// the registry, and the runtime's intrinsic controls), what they report (events,
// PropertyChanged, errors) and the host-side keyboard rules (Enter and Esc as access keys).
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/vellacord-host/server.h"
#include "host/platform/gdi/surface.h"
#include "host/runtime/form.h"
#include "host/runtime/intrinsics/intrinsic.h"

namespace host {

// A control of the form as the host knows it.
struct Instance {
    std::string name;
    std::string progId;  // as placed ("Vellacord.riDadude", "VB.Label")
    runtime::ControlRef control;
    runtime::ExtenderRef extender;               // library controls only
    ole::ComPtr<ole::IRuntimeObject> reference;  // keeps the server loaded
    bool userMode = true;
    std::string container;  // the name of the control that holds it, "" for the form
    // A library control holding intrinsic controls with windows: their window and scale. Those
    // controls keep a copy, so it outlives them.
    std::shared_ptr<runtime::intrinsics::ChildHost> childHost;

    base::ObjectRef Object() const { return control; }
    std::shared_ptr<runtime::UserControl> Library() const {
        return extender ? extender->ControlObject() : nullptr;
    }
    HWND Window() const { return control ? control->Window() : 0; }
};

struct FormSettings {
    std::string name = "Form1";
    std::string caption;  // "" = the name
    int widthPixels = 640;
    int heightPixels = 480;
    std::optional<OLE_COLOR> backColor;
    std::optional<OLE_COLOR> foreColor;
    runtime::FontRef font;
    // Values of the classic files with no use here (ScaleMode, StartUpPosition ...), as written.
    std::vector<std::pair<std::string, std::string>> kept;
};

class Session {
  public:
    // Where errors reported by the runtime go while a form file loads: the handler gets
    // "Control.Property" or "Control.Handler" and the error.
    using ErrorRedirect = std::function<void(const base::Error&, std::string_view where)>;

    Session(std::ostream& out, std::ostream& err);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void OpenForm(const FormSettings& settings);
    runtime::HostForm& Form() const { return *m_form; }
    const FormSettings& Settings() const { return m_settings; }

    // Ambient UserMode for controls created from now on.
    void SetUserMode(bool userMode) { m_userMode = userMode; }
    bool UserMode() const { return m_userMode; }
    // Prints events, PropertyChanged and runtime errors as a script's output.
    void SetEcho(bool echo) { m_echo = echo; }
    void SetErrorRedirect(ErrorRedirect redirect) { m_redirect = std::move(redirect); }

    // Places a control: `className` is a ProgID or a plain class name. `storage` null means a
    // new instance (InitProperties). nullptr and a reason when it cannot be created.
    Instance* Create(const std::string& className, const runtime::Placement& placement,
                     runtime::PropertyBag* storage, const std::string& container,
                     std::string* error);
    Instance* Find(std::string_view name);
    const std::vector<std::unique_ptr<Instance>>& Instances() const { return m_instances; }
    // In the order of the form's Controls collection (z-order of creation).
    std::vector<Instance*> InFormOrder() const;
    void Destroy(Instance& instance);
    // Saves, destroys and creates the control again from what it saved.
    Instance* Reload(Instance& instance, std::string* error);
    // The stored properties of a control, through its WriteProperties.
    runtime::PropertyBagRef Save(Instance& instance);
    runtime::Placement PlacementOf(const Instance& instance) const;
    void Rename(Instance& instance, const std::string& newName);

    // Delivers everything pending without advancing the clock.
    void Pump();
    // Enter and Esc go to the control whose extender Default / Cancel is True (run mode) as an
    // access key, unless that control has the focus itself. True when one took the key.
    bool RouteAccessKey(UINT vk);
    // Destroys every control and the form.
    void Close();

    std::ostream& Out() { return m_out; }
    std::ostream& Err() { return m_err; }

  private:
    void OnEvent(runtime::Extender& source, const std::string& event, int32_t dispid,
                 runtime::CallArgs args);
    void Print(const std::string& source, const std::string& event, int32_t dispid,
               runtime::CallArgs args);
    void OnChanged(runtime::Extender& source, const std::string& property);
    void OnError(const base::Error& error, std::string_view where);
    void OnIntrinsicEvent(runtime::intrinsics::Intrinsic& source, const std::string& event,
                          runtime::CallArgs args);
    Instance* CreateIntrinsicControl(const std::string& className,
                                     const runtime::Placement& placement,
                                     runtime::PropertyBag* storage, Instance* container,
                                     std::string* error);
    Instance* CreateLibrary(const std::string& progId, const runtime::Placement& placement,
                            runtime::PropertyBag* storage, Instance* container, std::string* error);

    std::ostream& m_out;
    std::ostream& m_err;
    FormSettings m_settings;
    std::shared_ptr<runtime::HostForm> m_form;
    std::vector<std::unique_ptr<Instance>> m_instances;
    bool m_userMode = true;
    bool m_echo = false;
    ErrorRedirect m_redirect;
};

// What the screen shows of the form's window (clipped to the screen).
std::shared_ptr<gdi::Surface> FormImage(Session& session);

// The text of an error as the host prints it: the description, else the standard text.
std::string ErrorText(const base::Error& error);

}  // namespace host
