/*
 * Holds one form and the list of controls placed on it, and prints what they report. OpenForm
 * comes first: Create refuses to work without a form, and several other methods use m_form
 * unchecked. Create checks the name and the holder, then takes the intrinsic or the library path;
 * both end by adding an Instance to m_instances. Instances refer to their holder by name, so
 * Destroy, Reload and Rename find the contents of a control by comparing names. A returned
 * Instance pointer stays valid while the list grows, since the list owns each through a
 * unique_ptr, and ends with Destroy or Reload.
 */
#include "apps/vellacord-host/session.h"

#include <algorithm>
#include <ostream>

#include "apps/vellacord-host/intrinsic.h"
#include "apps/vellacord-host/values.h"
#include "host/platform/user/answers.h"
#include "host/platform/user/user.h"
#include "host/runtime/errors.h"

namespace host {

std::string ErrorText(const base::Error& error) {
    if (!error.description.empty()) return error.description;
    return base::StandardErrorText(error.number);
}

std::shared_ptr<gdi::Surface> FormImage(Session& session) {
    auto screen = user::ComposeScreen();
    RECT r{};
    GetWindowRect(session.Form().ContainerWindow(), &r);
    // Clips the window to the screen before copying. On a screen 640 wide, a window from -10 to
    // 200 gives left 0 and width 200.
    const int left = std::max<int>(r.left, 0), top = std::max<int>(r.top, 0);
    const int width = std::max<int>(1, std::min<int>(r.right, screen->Width()) - left);
    const int height = std::max<int>(1, std::min<int>(r.bottom, screen->Height()) - top);
    auto image = std::make_shared<gdi::Surface>(width, height);
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = screen->Row(top + y);
        std::copy(row + left, row + left + width, image->Row(y));
    }
    return image;
}

// Both callbacks hold this pointer, so the destructor has to take them out again. They test m_echo
// when called, so a later SetEcho takes effect at once.
Session::Session(std::ostream& out, std::ostream& err) : m_out(out), m_err(err) {
    runtime::SetErrorSink(
        [this](const base::Error& error, std::string_view where) { OnError(error, where); });
    user::answers::SetUnansweredReporter([this](const std::string& kind, const std::string& title) {
        if (m_echo) m_out << "unanswered " << kind << " " << Quote(title) << "\n";
    });
}

Session::~Session() {
    // Close runs while the callbacks are still in place, so errors raised as the controls go down
    // are still reported.
    Close();
    user::answers::SetUnansweredReporter(nullptr);
    runtime::SetErrorSink(nullptr);
}

void Session::OpenForm(const FormSettings& settings) {
    m_settings = settings;
    m_form = runtime::HostForm::Create(settings.name, settings.widthPixels, settings.heightPixels);
    if (!settings.caption.empty()) m_form->SetCaption(settings.caption);
    if (settings.font) m_form->SetFont(settings.font);
    if (settings.foreColor) m_form->SetForeColor(*settings.foreColor);
    if (settings.backColor) m_form->SetBackColor(*settings.backColor);
    // Attached after the caption, font and colours are set, so these handlers hear nothing of that
    // setup.
    m_form->SetEventHandler(
        [this](runtime::Extender& source, const std::string& event, int32_t dispid,
               runtime::CallArgs args) { OnEvent(source, event, dispid, args); });
    m_form->SetChangeHandler([this](runtime::Extender& source, const std::string& property) {
        OnChanged(source, property);
    });
    runtime::intrinsics::WireEvents(
        *m_form, [this](runtime::intrinsics::Intrinsic& source, const std::string& event,
                        runtime::CallArgs args) { OnIntrinsicEvent(source, event, args); });
    // Marks the whole client area for repainting, and Pump then delivers the paint, so the form is
    // drawn when OpenForm returns.
    InvalidateRect(m_form->ContainerWindow(), nullptr, TRUE);
    Pump();
}

void Session::OnEvent(runtime::Extender& source, const std::string& event, int32_t dispid,
                      runtime::CallArgs args) {
    Print(source.Name(), event, dispid, args);
}

void Session::OnIntrinsicEvent(runtime::intrinsics::Intrinsic& source, const std::string& event,
                               runtime::CallArgs args) {
    // Intrinsic events arrive by name only, so the number is looked up in the control's
    // description; an event not listed there prints as 0.
    const runtime::MemberDesc* desc = source.Describe().FindEvent(event);
    Print(source.Name(), event, desc ? desc->dispid : 0, args);
}

void Session::Print(const std::string& source, const std::string& event, int32_t dispid,
                    runtime::CallArgs args) {
    if (!m_echo) return;
    // Event Move of Box1 with dispid 5 and two arguments that format as 1 and 2 prints: event
    // Box1.Move[5](1, 2)
    m_out << "event " << source << "." << event << "[" << dispid << "](";
    for (size_t i = 0; i < args.size(); ++i) m_out << (i ? ", " : "") << FormatValue(args[i]);
    m_out << ")\n";
}

void Session::OnChanged(runtime::Extender& source, const std::string& property) {
    if (m_echo) m_out << "changed " << source.Name() << "." << property << "\n";
}

void Session::OnError(const base::Error& error, std::string_view where) {
    // A redirect takes the error whole, whatever m_echo says, and nothing is printed here. Without
    // one, errors join the script's output when echo is on and go to the error stream otherwise.
    if (m_redirect) return m_redirect(error, where);
    std::ostream& sink = m_echo ? m_out : m_err;
    sink << "error " << where << " " << error.number << " " << Quote(ErrorText(error)) << "\n";
}

Instance* Session::Create(const std::string& className, const runtime::Placement& placement,
                          runtime::PropertyBag* storage, const std::string& container,
                          std::string* error) {
    if (!m_form) {
        if (error) *error = "there is no form";
        return nullptr;
    }
    // Names are the key for Find and for the container links, so each must be present and unique,
    // as runtime::SameName compares them.
    if (placement.name.empty() || Find(placement.name)) {
        if (error)
            *error = "the name " + Quote(placement.name) + " is " +
                     (placement.name.empty() ? "empty" : "taken");
        return nullptr;
    }
    Instance* holder = nullptr;
    if (!container.empty()) {
        holder = Find(container);
        if (!holder) {
            if (error) *error = "no container named " + container;
            return nullptr;
        }
    }
    // Intrinsic names are caught first, because LibraryProgId would put "Vellacord." before a
    // plain one.
    if (IsIntrinsicName(className))
        return CreateIntrinsicControl(className, placement, storage, holder, error);
    return CreateLibrary(LibraryProgId(className), placement, storage, holder, error);
}

Instance* Session::CreateIntrinsicControl(const std::string& className,
                                          const runtime::Placement& placement,
                                          runtime::PropertyBag* storage, Instance* container,
                                          std::string* error) {
    namespace intr = runtime::intrinsics;
    // Three cases follow: no container leaves the control on the form, a library control holds it
    // through a ChildHost made for it, and an intrinsic container must be a ChildHost itself.
    IntrinsicSite site{m_form.get(), nullptr};
    std::shared_ptr<runtime::UserControl> library = container ? container->Library() : nullptr;
    if (library) {
        // Made for the first control placed inside and shared by the later ones.
        if (!container->childHost) container->childHost = HostInside(library);
        site.inside = container->childHost.get();
    } else if (container) {
        site.inside = dynamic_cast<intr::ChildHost*>(container->control.get());
        if (!site.inside) {
            if (error) *error = container->name + " cannot hold controls";
            return nullptr;
        }
    }
    intr::IntrinsicRef made = PlaceIntrinsic(className, site, placement, error);
    if (!made) return nullptr;
    if (library && made->Windowless()) {
        // Only the library control draws a control without a window inside it (it paints its
        // ContainedControls and routes the mouse to them), so it becomes the owner; the
        // control is not one of its own constituent controls.
        made->Destroy();
        made = PlaceIntrinsic(className, IntrinsicSite{library.get(), nullptr}, placement, error);
        if (!made) return nullptr;
        library->Controls().Remove(made.get());
        // OpenForm wired the events of controls the form owns; this one belongs to the library
        // control, so its events are wired through that owner.
        intr::WireEvents(*library,
                         [this](intr::Intrinsic& source, const std::string& event,
                                runtime::CallArgs args) { OnIntrinsicEvent(source, event, args); });
    }
    if (library) library->ContainedControls().Add(made);
    // Stored properties go on after the control is made; a null storage leaves it as placed.
    if (storage) ApplyIntrinsicStorage(*made, placement, *storage);
    auto instance = std::make_unique<Instance>();
    instance->name = placement.name;
    instance->progId = IntrinsicProgId(className);
    instance->control = made;
    instance->userMode = m_userMode;
    instance->container = container ? container->name : "";
    // The child shares ownership of the window and scale it sits in, so they last even if the
    // holder's Instance goes first.
    if (library) instance->childHost = container->childHost;
    m_instances.push_back(std::move(instance));
    return m_instances.back().get();
}

// Activates the object through the registry, then has the runtime site that same object on the
// form. Until the Instance is filled in, the local `activated` holds the server reference, so an
// early return lets go of everything.
Instance* Session::CreateLibrary(const std::string& progId, const runtime::Placement& placement,
                                 runtime::PropertyBag* storage, Instance* container,
                                 std::string* error) {
    auto activated = Activate(progId, error);
    if (!activated) return nullptr;
    std::shared_ptr<runtime::UserControl> control = activated->control;
    // The instance keeps the UserMode it was created in, whatever is set for later ones; it
    // holds from Initialize on.
    control->Ambient().Override("UserMode", base::Variant::FromBool(m_userMode));
    // The runtime sites what a factory makes: this class's table, creating the activated object.
    runtime::ClassDesc desc = control->Describe();
    desc.create = [control] { return control; };
    // Null both for the form and for an intrinsic container; the parent window then stays 0 for
    // the form, or comes from the container's ChildHost below.
    runtime::UserControl* holder = container ? container->Library().get() : nullptr;
    HWND parent = holder ? holder->SurfaceWindow() : 0;
    if (container && !holder) {
        auto* host = dynamic_cast<runtime::intrinsics::ChildHost*>(container->control.get());
        if (!host) {
            if (error) *error = container->name + " cannot hold controls";
            return nullptr;
        }
        parent = host->HostWindow();
    }
    runtime::ExtenderRef extender;
    // The runtime reports a failed creation by throwing base::Error, which is turned into the
    // reason text here. Other exceptions pass through to the caller.
    try {
        extender = runtime::CreateControl(desc, *m_form, placement, storage, parent);
    } catch (const base::Error& e) {
        if (error) *error = ErrorText(e);
        return nullptr;
    }
    if (holder) {
        extender->SetVisualContainer(holder);
        holder->ContainedControls().Add(extender);
    }
    // Hidden in run mode only, so a control of this kind can still be seen while designing. One
    // without a window has nothing to hide.
    if (m_userMode && (MiscStatusOf(progId) & kInvisibleAtRunTime) && extender->Window())
        ShowWindow(extender->Window(), SW_HIDE);
    auto instance = std::make_unique<Instance>();
    instance->name = placement.name;
    instance->progId = progId;
    instance->control = extender;
    instance->extender = extender;
    instance->reference = std::move(activated->reference);
    instance->userMode = m_userMode;
    instance->container = container ? container->name : "";
    m_instances.push_back(std::move(instance));
    return m_instances.back().get();
}

Instance* Session::Find(std::string_view name) {
    for (auto& instance : m_instances)
        if (runtime::SameName(instance->name, name)) return instance.get();
    return nullptr;
}

// Matches each item of the form's collection to its Instance by control pointer. The form must be
// open.
std::vector<Instance*> Session::InFormOrder() const {
    std::vector<Instance*> ordered;
    for (const auto& item : m_form->Controls().Items()) {
        for (const auto& instance : m_instances)
            if (instance->control == item) ordered.push_back(instance.get());
    }
    // Controls the form's collection does not list (held by a container only) keep their order.
    for (const auto& instance : m_instances)
        if (std::find(ordered.begin(), ordered.end(), instance.get()) == ordered.end())
            ordered.push_back(instance.get());
    return ordered;
}

void Session::Destroy(Instance& instance) {
    // Controls inside this one go first.
    for (size_t i = m_instances.size(); i-- > 0;) {
        // The bound is tested again because a nested call can remove several entries. With A
        // holding B and B holding C, destroying A reaches B, whose own call removes C first, so
        // the list shrinks by two in one step.
        if (i < m_instances.size() && runtime::SameName(m_instances[i]->container, instance.name))
            Destroy(*m_instances[i]);
    }
    // Keeps the control alive after its Instance has left the list, for the calls below that still
    // need it.
    auto keep = instance.control;
    auto it = std::find_if(m_instances.begin(), m_instances.end(),
                           [&](const auto& p) { return p.get() == &instance; });
    if (it == m_instances.end()) return;
    // An intrinsic control leaves the library control that holds it (a library control's
    // extender leaves by itself).
    if (Instance* holder = Find(instance.container); holder && !instance.extender)
        if (auto library = holder->Library()) library->ContainedControls().Remove(keep.get());
    // Taken out of the list before the control is destroyed, so a lookup made by anything that
    // runs during Destroy no longer finds it.
    std::unique_ptr<Instance> owned = std::move(*it);
    m_instances.erase(it);
    if (keep) keep->Destroy();
    // Order matters: every pointer to the control goes before the reference that keeps the server
    // loaded, because the control's destructor may be code of that server.
    owned->extender.reset();
    owned->control.reset();
    keep.reset();
    owned->reference.Reset();
}

// A library control is saved by the form through its extender; an intrinsic one has no extender
// and is saved directly.
runtime::PropertyBagRef Session::Save(Instance& instance) {
    if (instance.extender) return m_form->SaveControl(*instance.extender);
    return SaveIntrinsic(*instance.control);
}

// Position, size, visibility and index come from the common Control interface; the rest comes from
// the extender, or from FillPlacement for an intrinsic control. The name is the Instance's own, so
// after Rename a Reload creates the control under the new name.
runtime::Placement Session::PlacementOf(const Instance& instance) const {
    runtime::Placement p;
    p.name = instance.name;
    const runtime::Control& c = *instance.control;
    p.left = c.Left();
    p.top = c.Top();
    p.width = c.Width();
    p.height = c.Height();
    p.visible = c.Visible();
    p.index = c.Index();
    if (const auto& e = instance.extender) {
        p.tabIndex = e->TabIndex();
        p.tabStop = e->TabStop();
        p.toolTipText = e->ToolTipText();
        p.isDefault = e->Default();
        p.isCancel = e->Cancel();
        p.tag = e->Tag();
    } else {
        FillPlacement(c, p);
    }
    return p;
}

Instance* Session::Reload(Instance& instance, std::string* error) {
    // The control and everything inside it, parents first, as saved now.
    struct Saved {
        std::string progId, container;
        runtime::Placement placement;
        runtime::PropertyBagRef bag;
    };
    std::vector<Saved> saved;
    // A work list that grows while it is walked, by index because push_back may move the strings.
    // If F holds A and B, and A holds C, the order is F, A, B, C, so each holder is created before
    // its contents.
    std::vector<std::string> names{instance.name};
    for (size_t i = 0; i < names.size(); ++i) {
        Instance* item = Find(names[i]);
        if (!item) continue;
        saved.push_back({item->progId, item->container, PlacementOf(*item), Save(*item)});
        for (const auto& other : m_instances)
            if (runtime::SameName(other->container, item->name)) names.push_back(other->name);
    }
    // Copied because Destroy frees the Instance that owns the string.
    std::string name = instance.name;
    Destroy(instance);
    // Created again in the mode current now, as a finished application loads a designed form.
    for (const Saved& s : saved) {
        std::string reason;
        // A failure does not stop the rest. Only the first reason is kept, since contents whose
        // holder failed then fail too, with a less useful "no container named". The caller should
        // pass an empty error string.
        if (!Create(s.progId, s.placement, s.bag.get(), s.container, &reason) && error &&
            error->empty())
            *error = s.placement.name + ": " + reason;
    }
    // Looked up afresh, as the old Instance is gone; null when the control itself could not be
    // created again.
    return Find(name);
}

void Session::Rename(Instance& instance, const std::string& newName) {
    // The links are changed while instance.name is still the old name, since that is what they are
    // matched against. The new name is not compared with those in use, so callers must pass a free
    // one.
    for (auto& other : m_instances)
        if (runtime::SameName(other->container, instance.name)) other->container = newName;
    instance.name = newName;
}

void Session::Pump() {
    // Stops early once nothing is pending. The limit of 1000 rounds keeps a handler that posts new
    // work each time from holding the host here forever.
    for (int i = 0; i < 1000 && user::PumpPending(); ++i) {
    }
}

bool Session::RouteAccessKey(UINT vk) {
    if (vk != VK_RETURN && vk != VK_ESCAPE) return false;
    for (auto& instance : m_instances) {
        const auto& e = instance->extender;
        // Intrinsic controls have no extender and are passed over, as are controls created in
        // design mode.
        if (!e || !instance->userMode) continue;
        if (!(vk == VK_RETURN ? e->Default() : e->Cancel())) continue;
        auto control = e->ControlObject();
        // A hidden or disabled candidate does not end the search; the next Default or Cancel
        // control gets its chance.
        if (!control || !e->Visible() || !e->Enabled()) continue;
        // The focused control is to get the key as ordinary input, so false tells the caller that
        // it was not consumed.
        if (e->Window() && GetFocus() == e->Window()) return false;
        control->CallHandler("AccessKeyPress", [&] {
            // 13 and 27 are the character codes of Enter and Esc. The handler may change
            // m_instances, so the method returns afterwards instead of continuing the loop.
            control->AccessKeyPress(static_cast<int16_t>(vk == VK_RETURN ? 13 : 27));
        });
        Pump();
        return true;
    }
    return false;
}

// May be called again, as the destructor does after an explicit Close: the list is then empty and
// m_form is null. Each Destroy removes at least the last entry, so the loop ends.
void Session::Close() {
    while (!m_instances.empty()) Destroy(*m_instances.back());
    if (m_form) {
        // Disconnects the intrinsic event handler, which holds this session, before the form
        // unloads.
        runtime::intrinsics::WireEvents(*m_form, nullptr);
        m_form->Unload();
        m_form.reset();
    }
    Pump();
}

}  // namespace host
