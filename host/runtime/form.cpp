/*
 * Runs a host's top-level form: it creates the window, finds the form object again from the window
 * handle, and turns window messages into painting, key events and mouse calls. Controls come from
 * a class's factory, are sited on the form or inside a container control, and send their events
 * back through ControlEvent. Event, key and mouse handlers run inside Guarded while a shared_ptr
 * holds the form, so a handler may drop its own reference. Teardown runs through Unload, which
 * takes the controls first and the window last.
 */
#include "host/runtime/form.h"

#include <map>

#include "host/platform/user/user.h"
#include "host/runtime/bind.h"
#include "host/runtime/controlwindow.h"
#include "host/runtime/errors.h"
#include "host/runtime/usercontrol.h"
#include "host/runtime/watch.h"

namespace runtime {

namespace {

constexpr const char* kFormClass = "VellacordHostForm";

std::map<HWND, std::weak_ptr<HostForm>>& Forms() {
    // The entries are weak because ~HostForm is what destroys the window: a strong reference here
    // would keep the destructor from running while the window exists.
    static std::map<HWND, std::weak_ptr<HostForm>> forms;
    return forms;
}

}  // namespace

LRESULT HostFormWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto it = Forms().find(hwnd);
    // The locked pointer holds the form until this message is finished, even if a handler lets go
    // of the last other reference.
    std::shared_ptr<HostForm> form = it == Forms().end() ? nullptr : it->second.lock();
    // This is the last message a window gets. Windows may reuse the handle value afterwards, so
    // the entry must not outlive it.
    if (msg == WM_NCDESTROY) Forms().erase(hwnd);
    // Messages sent while CreateWindowExA is still running find no entry yet, and those sent
    // during Unload find m_hwnd already cleared. Both get default handling.
    if (!form || form->m_hwnd != hwnd) return DefWindowProcA(hwnd, msg, wparam, lparam);
    // Windowless controls have no window to receive mouse input, so they get the first chance at
    // the form's messages. What they take does not reach m_onMouse.
    if (RouteWindowlessMouse(*form->m_controls, HostForm::PixelScaleOf(form.get()),
                             form->m_windowlessPressed, hwnd, msg, wparam, lparam)) {
        return 0;
    }
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps{};
            HDC dc = BeginPaint(hwnd, &ps);
            // An error raised while painting ends in Guarded, so EndPaint still runs to match
            // BeginPaint.
            Guarded(form->Name() + ".Paint", [&] { form->PaintWindow(dc); });
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            // Nonzero tells Windows that the background is dealt with, so nothing is erased ahead
            // of WM_PAINT and the form does not flicker.
            return 1;
        case WM_PARENTNOTIFY:
            // The low word of wparam says what happened to the child; for WM_CREATE, lparam is the
            // child's window handle.
            if (LOWORD(static_cast<uint32_t>(wparam)) == WM_CREATE) {
                WatchChildWindow(static_cast<HWND>(lparam));
            }
            return DefWindowProcA(hwnd, msg, wparam, lparam);
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR: {
            // A virtual key code for the two key messages, a character code for WM_CHAR. The
            // handler may change this local copy, but nothing reads it afterwards because default
            // handling is not run.
            int16_t key = static_cast<int16_t>(wparam & 0xFFFF);
            const char* event = msg == WM_KEYDOWN ? "KeyDown"
                                : msg == WM_KEYUP ? "KeyUp"
                                                  : "KeyPress";
            form->RaiseKeyEvent(event, key, CurrentShiftState());
            return 0;
        }
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP: {
            // Keys with Alt (and F10) are key events too; the system still sees them.
            int16_t key = static_cast<int16_t>(wparam & 0xFFFF);
            form->RaiseKeyEvent(msg == WM_SYSKEYDOWN ? "KeyDown" : "KeyUp", key,
                                CurrentShiftState());
            // A handler that sets the key to 0 keeps it from the system, so Alt+F4 would no longer
            // close the form. The handler may also have destroyed the window, and then there is
            // nothing left to pass the message to.
            if (key == 0 || !IsWindow(hwnd)) return 0;
            return DefWindowProcA(hwnd, msg, wparam, lparam);
        }
        default:
            // The range covers down, up and double-click of the left, right and middle buttons;
            // the wheel messages lie above it.
            if (form->m_onMouse &&
                (msg == WM_MOUSEMOVE || (msg >= WM_LBUTTONDOWN && msg <= WM_MBUTTONDBLCLK))) {
                // The handler is copied because it may call SetMouseHandler, which would otherwise
                // replace the function while it is running.
                HostForm::MouseHandler handler = form->m_onMouse;
                Guarded(form->Name() + ".Mouse", [&] { handler(msg, wparam, lparam); });
                return 0;
            }
            return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
}

std::shared_ptr<HostForm> HostForm::FromWindow(HWND hwnd) {
    auto it = Forms().find(hwnd);
    return it == Forms().end() ? nullptr : it->second.lock();
}

void HostForm::RaiseKeyEvent(const std::string& event, int16_t& key, int16_t shift) {
    if (!m_onKey) return;
    auto keepAlive = weak_from_this().lock();
    // Once the destructor has started, the lock gives null and the handler is not called on a
    // half-destroyed form.
    if (!keepAlive) return;
    Guarded(m_name + "_" + event, [&] { m_onKey(event, key, shift); });
}

std::shared_ptr<HostForm> HostForm::Create(const std::string& name, int width, int height, int left,
                                           int top) {
    RegisterControlClass(kFormClass, "runtime.HostForm", &HostFormWindowProc);
    auto form = std::make_shared<HostForm>();
    form->m_name = name;
    form->m_caption = name;
    // At 15 twips a pixel (96 dpi), a width of 200 pixels is kept as 3000 twips.
    form->m_clientWidthTwips = width * TwipsPerPixelX();
    form->m_clientHeightTwips = height * TwipsPerPixelY();
    // WS_POPUP without a border or title makes the client area as large as the window, so width
    // and height need no adjustment.
    form->m_hwnd =
        CreateWindowExA(0, kFormClass, name.c_str(), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, left,
                        top, width, height, 0, 0, 0, 0);
    if (!form->m_hwnd) base::Raise(5, "", "Could not create the form's window");
    // The form has to be in the map before UpdateWindow, which sends the first WM_PAINT straight
    // to the window procedure.
    Forms()[form->m_hwnd] = form;
    UpdateWindow(form->m_hwnd);
    return form;
}

HostForm::~HostForm() {
    Unload();
}

void HostForm::Unload() {
    // The list is copied because destroying a control may change the collection. It is walked
    // backwards, so a control that stands after its container in the list goes before it.
    auto controls = m_controls->Items();
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) (*it)->Destroy();
    m_controls->Clear();
    ReleaseSurfaceResources();
    if (m_hwnd) {
        HWND hwnd = m_hwnd;
        // Cleared before DestroyWindow so that messages sent during destruction bypass the form,
        // and so that the destructor's Unload after an explicit one finds no window to destroy
        // again.
        m_hwnd = 0;
        DestroyWindow(hwnd);
    }
}

void HostForm::FollowClientArea() {
    if (!m_hwnd) return;
    RECT client{};
    GetClientRect(m_hwnd, &client);
    double width = client.right * TwipsPerPixelX(), height = client.bottom * TwipsPerPixelY();
    // Both sides are whole pixels times the same factor, so exact comparison works. An unchanged
    // size returns before the DC and the image are touched.
    if (width == m_clientWidthTwips && height == m_clientHeightTwips) return;
    m_clientWidthTwips = width;
    m_clientHeightTwips = height;
    DropWindowDC();
    SyncImageSize();
}

void HostForm::SetUserMode(bool userMode) {
    if (userMode == m_userMode) return;
    m_userMode = userMode;
    NotifyAmbient("UserMode");
}

void HostForm::NotifyAmbient(const std::string& property) {
    // A copy, since a control's AmbientChanged code may add or remove controls during the loop.
    auto controls = m_controls->Items();
    for (const auto& c : controls) {
        auto ext = std::dynamic_pointer_cast<Extender>(c);
        if (auto control = ext ? ext->ControlObject() : nullptr)
            control->RunAmbientChanged(property);
    }
}

void HostForm::SetCaption(std::string caption) {
    m_caption = std::move(caption);
    if (m_hwnd) SetWindowTextA(m_hwnd, m_caption.c_str());
}

ExtenderRef HostForm::AddControl(const std::string& progId, const Placement& placement,
                                 PropertyBag* storage, Extender* inside) {
    const ClassDesc* desc = FindClass(progId);
    // An unknown name and a class that has no factory fail alike, with error 429.
    if (!desc || !desc->create) base::Raise(429, "", "ActiveX component can't create object");
    return AddInstance(desc->create(), placement, storage, inside);
}

ExtenderRef HostForm::AddInstance(const base::ObjectRef& instance, const Placement& placement,
                                  PropertyBag* storage, Extender* inside) {
    auto control = std::dynamic_pointer_cast<UserControl>(instance);
    if (!control) base::Raise(base::kErrTypeMismatch);
    // Stays 0 for a control placed directly on the form. Inside a container control it becomes
    // that container's surface window.
    HWND parent = 0;
    UserControl* container = inside ? inside->ControlObject().get() : nullptr;
    if (container) parent = container->SurfaceWindow();
    ExtenderRef extender = SiteControl(control, *this, placement, storage, parent);
    if (container) {
        extender->SetVisualContainer(container);
        container->ContainedControls().Add(extender);
    }
    return extender;
}

ExtenderRef HostForm::FindControl(std::string_view name) const {
    return std::dynamic_pointer_cast<Extender>(m_controls->Find(name));
}

PropertyBagRef HostForm::SaveControl(Extender& control) {
    auto bag = std::make_shared<PropertyBag>();
    // If the extender no longer has a control object, the caller gets an empty bag, not null.
    if (auto object = control.ControlObject()) object->RunWriteProperties(*bag);
    return bag;
}

void HostForm::ControlEvent(Extender& source, int32_t dispid, CallArgs args) {
    if (!m_onEvent) return;
    std::string name;
    if (auto control = source.ControlObject()) {
        // An id that the class does not describe leaves the name empty, and the handler is still
        // called with the dispid. For a known one, the label given to Guarded is like
        // "Grid1_Click".
        if (const MemberDesc* event = control->Describe().FindEvent(dispid)) name = event->name;
    }
    auto keepAlive = weak_from_this().lock();
    if (!keepAlive) return;  // the form is going away
    Guarded(source.Name() + "_" + name, [&] { m_onEvent(source, name, dispid, args); });
}

void HostForm::ControlPropertyChanged(Extender& source, const std::string& property) {
    if (m_onChange) m_onChange(source, property);
}

const ClassDesc& HostForm::Class() {
    using F = HostForm;
    static const ClassDesc desc = [] {
        ClassDesc d;
        d.name = "Form";
        d.members = DrawingSurface::SurfaceMembers();
        std::vector<MemberDesc> own = {
            Get("Name", 0x60050000, &F::Name, Text()),
            Get("Caption", 0x60050001, &F::Caption, Text()),
            Put("Caption", 0x60050001, &F::SetCaption, {Param("v", Text())}),
            Get("Controls", 0x60050002, &F::ControlsObject, ObjectType()),
            Get("Width", 0x60050003, &F::Width, Single()),
            Get("Height", 0x60050004, &F::Height, Single()),
        };
        // The form's own members follow the surface members in one table, so late-bound callers
        // reach both through the same object.
        d.members.insert(d.members.end(), own.begin(), own.end());
        return d;
    }();
    return desc;
}

}  // namespace runtime
