/*
 * Runs a form from creation to unloading: its window, its events, modal display and the member
 * table through which scripts reach it. Load creates the host form, routes its window's messages
 * through FormWindowProc and raises Load, and Unload asks the handlers first and then takes the
 * host down. A form counts as loaded exactly while m_host is set. Forms() maps windows to forms
 * and Active() remembers the active one, both through weak pointers. Event handlers may hide or
 * unload the form that is calling them, so methods hold a shared pointer to it and check m_host
 * again afterwards.
 */
#include "host/runtime/intrinsics/form.h"

#include <algorithm>
#include <map>

#include "host/base/numbers.h"
#include "host/platform/user/user.h"
#include "host/runtime/errors.h"
#include "host/runtime/intrinsics/containers.h"
#include "host/runtime/intrinsics/menu.h"

namespace runtime::intrinsics {

namespace {

// Weak pointers, so being listed does not keep a form alive. Load adds the entry, and Unload or
// the destructor removes it.
std::map<HWND, std::weak_ptr<Form>>& Forms() {
    static std::map<HWND, std::weak_ptr<Form>> forms;
    return forms;
}

std::weak_ptr<Form>& Active() {
    static std::weak_ptr<Form> active;
    return active;
}

int ToPixels(float twips, bool vertical) {
    return PixelsOf(twips, vertical);
}

struct Styles {
    DWORD style;
    DWORD exStyle;
};

// SetBorderStyle admits 0 to 5, so the default branch serves style 2. Only styles 2 and 5 have
// WS_THICKFRAME, the border the user can drag to resize. WS_VISIBLE is never included, so the
// caller has to add it for a window that is showing.
Styles StylesFor(int16_t borderStyle) {
    constexpr DWORD base = WS_POPUP | WS_CLIPCHILDREN;
    switch (borderStyle) {
        case 0:
            return {base, 0};
        case 1:
            return {base | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0};
        case 3:
            return {base | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME};
        case 4:
            return {base | WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW};
        case 5:
            return {base | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, WS_EX_TOOLWINDOW};
        default:
            return {
                base | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
                0};
    }
}

}  // namespace

// Finds the form by its window for each message. A window with no live entry gets the default
// handling. The locked pointer keeps the form alive until the message is done, even if a handler
// drops the last other reference.
LRESULT FormWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto it = Forms().find(hwnd);
    std::shared_ptr<Form> form = it == Forms().end() ? nullptr : it->second.lock();
    if (!form) return DefWindowProcA(hwnd, msg, wparam, lparam);
    WNDPROC base = form->m_baseProc;
    switch (msg) {
        case WM_CLOSE:
            // Returning 0 without the default handling matters: DefWindowProc would destroy the
            // window even when a handler has cancelled the unload.
            Guarded(form->Name() + ".Close", [&] { form->Unload(kUnloadFormControlMenu); });
            return 0;
        case WM_ACTIVATE:
            // Deactivate comes with the activation of another form, Hide or Unload: windows
            // that come and go on their own (a menu, a message box) change nothing.
            if (LOWORD(wparam) != WA_INACTIVE && form->Visible()) form->Activate();
            break;
        case WM_SIZE: {
            // The host's own procedure goes first, so aligned picture boxes are placed after it
            // has dealt with the new size. That call may also run code that unloads the form,
            // hence the check of m_host.
            LRESULT result = CallWindowProcA(base, hwnd, msg, wparam, lparam);
            if (form->m_host) RealignPictureBoxes(*form->m_host);
            return result;
        }
        default:
            break;
    }
    return CallWindowProcA(base, hwnd, msg, wparam, lparam);
}

// Forms must be owned by a shared pointer, because Load, Show and Raise call shared_from_this. The
// caption starts out as the name.
FormRef Form::New(const std::string& name, int width, int height) {
    auto form = std::make_shared<Form>();
    form->m_name = name;
    form->m_caption = name;
    form->m_width = width;
    form->m_height = height;
    return form;
}

// The entry goes before the host is unloaded, so messages sent during the teardown no longer look
// up this form. No QueryUnload or Unload is raised here: Raise needs shared_from_this, which
// throws once the last owner is gone.
Form::~Form() {
    if (m_host) {
        Forms().erase(m_hwnd);
        m_host->Unload();
    }
}

HostForm& Form::Host() {
    if (!m_host) base::Raise(base::kErrObjectVariable);
    return *m_host;
}

void Form::Load() {
    // Also stops recursion: m_host is set before the Load event, so a handler that calls Load or
    // Show does not start a second load.
    if (m_host) return;
    auto keepAlive = shared_from_this();
    m_host = HostForm::Create(m_name, m_width, m_height);
    m_hwnd = m_host->ContainerWindow();
    ShowWindow(m_hwnd, SW_HIDE);
    m_visible = false;
    // The entry has to exist before the window procedure is replaced, since FormWindowProc finds
    // its form through this map.
    Forms()[m_hwnd] = std::static_pointer_cast<Form>(shared_from_this());
    // Registered once and shared by all forms.
    static const WNDPROC proc = user::RegisterWindowProc("runtime.Form", &FormWindowProc);
    // Saved before the replacement. Read afterwards, it would be FormWindowProc itself, and
    // passing a message on would recurse without end.
    m_baseProc = static_cast<WNDPROC>(GetWindowLongA(m_hwnd, GWL_WNDPROC));
    SetWindowLongA(m_hwnd, GWL_WNDPROC, static_cast<LONG>(proc));
    // The caption, border and key preview may have been set while there was no window. They were
    // only stored then and take effect here.
    m_host->SetCaption(m_caption);
    ApplyBorderStyle();
    if (m_keyPreview) SetKeyPreview(true);
    // Raised last, so the handler finds a finished window. It may unload the form again, so
    // callers cannot assume m_host is set on return.
    Raise("Load");
}

void Form::Show(int16_t modal) {
    // Checked before Load, so a bad argument neither creates a window nor raises an event.
    if (modal != 0 && modal != 1) base::Raise(base::kErrInvalidCall);
    auto keepAlive = shared_from_this();
    Load();
    if (!m_host) return;  // Load unloaded it
    // Refuses only a second modal Show of a form whose modal loop is still running. A modeless
    // Show in that state goes through.
    if (modal == 1 && m_modalDepth > 0)
        base::Raise(400, "", "Form already displayed; can't show modally");
    // Set before ShowWindow because FormWindowProc ignores activation messages for a form that is
    // not visible.
    m_visible = true;
    ShowWindow(m_hwnd, SW_SHOW);
    SetActiveWindow(m_hwnd);
    // Does nothing if the messages from the calls above have already made this the active form, so
    // Activate is raised once.
    Activate();
    if (modal == 0) return;
    // Remembers just the windows disabled by this call. With modal form A showing modal form B, A
    // is disabled here and enabled again when B closes, while windows A had disabled stay disabled
    // until A closes.
    std::vector<HWND> disabled;
    for (HWND w : user::AllWindows()) {
        if (w == m_hwnd || GetParent(w) != 0 || !IsWindowVisible(w) || !IsWindowEnabled(w)) {
            continue;
        }
        EnableWindow(w, FALSE);
        disabled.push_back(w);
    }
    ++m_modalDepth;
    // Hide clears m_visible and Unload clears m_host as well, and either ends the loop. The lambda
    // may use this because keepAlive holds the form throughout.
    user::RunModalLoop([this] { return !m_visible || !m_host; });
    --m_modalDepth;
    for (HWND w : disabled) {
        // A window may have been destroyed while the loop ran.
        if (IsWindow(w)) EnableWindow(w, TRUE);
    }
}

// Hiding a form that is not loaded loads it, Load event included, and leaves it invisible.
void Form::Hide() {
    if (!m_host) Load();
    if (!m_visible) return;
    // Cleared first, so activation messages caused by hiding cannot make the form active again. It
    // also ends a modal loop.
    m_visible = false;
    ShowWindow(m_hwnd, SW_HIDE);
    Deactivate();
}

void Form::SetVisible(bool on) {
    if (on) {
        Show(0);
    } else {
        Hide();
    }
}

// Asks twice, QueryUnload and then Unload. A nonzero Cancel from either returns false and leaves
// the form loaded. True means it is unloaded, including when it was not loaded at all.
bool Form::Unload(int16_t mode) {
    if (!m_host) return true;
    auto keepAlive = shared_from_this();
    auto query = Raise("QueryUnload", {base::Variant(int16_t{0}), base::Variant(mode)});
    if (!query.empty() && query[0].ToInteger() != 0) return false;
    auto unload = Raise("Unload", {base::Variant(int16_t{0})});
    if (!unload.empty() && unload[0].ToInteger() != 0) return false;
    // A handler may itself have unloaded the form, in which case the work is already done.
    if (!m_host) return true;
    SetKeyPreview(false);
    if (Active().lock().get() == this) Active().reset();
    m_visible = false;
    Forms().erase(m_hwnd);
    // The host is moved out before it is unloaded, so the form already counts as unloaded during
    // the teardown and a nested Unload returns at once.
    HostFormRef host = std::move(m_host);
    m_hwnd = 0;
    host->Unload();
    return true;
}

void Form::Activate() {
    auto current = Active().lock();
    if (current.get() == this) return;
    // Switched before the events are raised, so both handlers see the new form as ActiveForm.
    // Going from form A to form B raises Deactivate on A, then Activate on B.
    Active() = std::static_pointer_cast<Form>(shared_from_this());
    if (current) current->Raise("Deactivate");
    Raise("Activate");
}

void Form::Deactivate() {
    // Only the active form gets the event, so hiding a form in the background raises nothing.
    if (Active().lock().get() != this) return;
    Active().reset();
    Raise("Deactivate");
}

int16_t Form::LoadedCount() {
    return static_cast<int16_t>(std::count_if(Forms().begin(), Forms().end(),
                                              [](const auto& e) { return !e.second.expired(); }));
}

FormRef Form::ActiveForm() {
    return Active().lock();
}

// Runs the handler with references to the arguments and returns the arguments as the handler left
// them. Unload reads Cancel from element 0 this way. Without a handler the values come back
// unchanged, so a Cancel of 0 stays 0.
std::vector<base::Variant> Form::Raise(const std::string& event,
                                       std::vector<base::Variant> values) {
    auto keepAlive = shared_from_this();
    std::vector<base::Variant> refs;
    // The loop variable has to be a reference, as the addresses taken must be those of the
    // elements in values. The vector must not grow after this, or they would dangle.
    for (auto& v : values) refs.push_back(base::Variant::ByRef(&v));
    if (m_handler) {
        // Called through a copy, because the handler may replace m_handler while it is running.
        EventHandler handler = m_handler;
        Guarded(m_name + "_" + event, [&] { handler(*this, event, refs); });
    }
    return values;
}

void Form::SetCaption(const std::string& caption) {
    m_caption = caption;
    if (m_host) m_host->SetCaption(caption);
}

void Form::SetBorderStyle(int16_t style) {
    if (style < 0 || style > 5) base::Raise(base::kErrInvalidProperty);
    m_borderStyle = style;
    ApplyBorderStyle();
}

void Form::ApplyBorderStyle() {
    if (!m_hwnd) return;
    Styles s = StylesFor(m_borderStyle);
    // Writing GWL_STYLE replaces the whole style, so visibility has to be carried over or a form
    // on screen would lose its flag.
    DWORD visible = IsWindowVisible(m_hwnd) ? WS_VISIBLE : 0;
    SetWindowLongA(m_hwnd, GWL_STYLE, static_cast<LONG>(s.style | visible));
    SetWindowLongA(m_hwnd, GWL_EXSTYLE, static_cast<LONG>(s.exStyle));
    // SWP_FRAMECHANGED makes the window work out its frame again. Without it the measurements
    // below could still describe the old one.
    SetWindowPos(m_hwnd, 0, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // The frame grows outwards: the client area keeps the size the host form was made with.
    RECT outer{}, client{};
    GetWindowRect(m_hwnd, &outer);
    GetClientRect(m_hwnd, &client);
    // For a 320 x 240 client: if the new frame leaves 312 x 214 inside an outer 320 x 240, the
    // differences are 8 and 26, and the outer size becomes 328 x 266.
    int frameX = (outer.right - outer.left) - client.right;
    int frameY = (outer.bottom - outer.top) - client.bottom;
    SetWindowPos(m_hwnd, 0, 0, 0, m_width + frameX, m_height + frameY,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// KeyPreview: the form's KeyDown, KeyPress and KeyUp run before the focused control's.
void Form::SetKeyPreview(bool on) {
    m_keyPreview = on;
    if (!m_host) return;
    if (!on) {
        intrinsics::SetKeyPreview(*m_host, nullptr);
        return;
    }
    // The host keeps this callback and the form owns the host, so a shared pointer would form a
    // cycle and the form would never be freed.
    std::weak_ptr<Form> weak = std::static_pointer_cast<Form>(shared_from_this());
    intrinsics::SetKeyPreview(*m_host, [weak](UINT msg, int16_t& key, int16_t shift) {
        auto form = weak.lock();
        if (!form) return;
        std::vector<base::Variant> out;
        if (msg == WM_CHAR) {
            out = form->Raise("KeyPress", {base::Variant(key)});
        } else {
            out = form->Raise(msg == WM_KEYDOWN ? "KeyDown" : "KeyUp",
                              {base::Variant(key), base::Variant(shift)});
        }
        // Key is a reference, so the handler's change goes back to the caller: turning KeyAscii 97
        // into 65 delivers 65.
        if (!out.empty()) key = out[0].ToInteger();
    });
}

// All zeros while there is no window, so position and size then read as 0.
RECT Form::WindowRect() const {
    RECT r{};
    if (m_hwnd) GetWindowRect(m_hwnd, &r);
    return r;
}

float Form::Left() const {
    return static_cast<float>(WindowRect().left * TwipsPerPixelX());
}

float Form::Top() const {
    return static_cast<float>(WindowRect().top * TwipsPerPixelY());
}

float Form::Width() const {
    RECT r = WindowRect();
    return static_cast<float>((r.right - r.left) * TwipsPerPixelX());
}

float Form::Height() const {
    RECT r = WindowRect();
    return static_cast<float>((r.bottom - r.top) * TwipsPerPixelY());
}

// Loads the form if necessary, so setting a position or size can raise Load. The caller's
// SWP_NOSIZE or SWP_NOMOVE decides which pair of numbers counts; the other pair is ignored.
void Form::Place(int x, int y, int width, int height, UINT flags) {
    Load();
    SetWindowPos(m_hwnd, 0, x, y, width, height, flags | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetLeft(float twips) {
    RECT r = WindowRect();
    Place(ToPixels(twips, false), r.top, 0, 0, SWP_NOSIZE);
}

void Form::SetTop(float twips) {
    RECT r = WindowRect();
    Place(r.left, ToPixels(twips, true), 0, 0, SWP_NOSIZE);
}

void Form::SetWidth(float twips) {
    RECT r = WindowRect();
    Place(0, 0, ToPixels(twips, false), r.bottom - r.top, SWP_NOMOVE);
}

void Form::SetHeight(float twips) {
    RECT r = WindowRect();
    Place(0, 0, r.right - r.left, ToPixels(twips, true), SWP_NOMOVE);
}

int32_t Form::hWnd() const {
    return static_cast<int32_t>(m_hwnd);
}

base::ObjectRef Form::ControlsObject() {
    return Host().ControlsObject();
}

const ClassDesc& Form::Class() {
    using F = Form;
    static const ClassDesc desc = [] {
        ClassDesc d{.name = "Form", .progId = "VB.Form"};
        constexpr int32_t b = 0x40040000;
        std::vector<MemberDesc> own = {
            Get("Name", b + 0, &F::Name, Text()),
            Get("Caption", kDispidCaption, &F::Caption, Text()),
            Put("Caption", kDispidCaption, &F::SetCaption, {Param("v", Text())}),
            Method("Show", b + 1, &F::Show,
                   {Optional("Modal", Integer(), base::Variant(int16_t{0}))}),
            Method("Hide", b + 2, &F::Hide),
            Method("Load", b + 3, &F::Load),
            Custom("Unload", b + 4, MemberKind::Method, {}, Void(),
                   [](Dispatchable& self, CallArgs) {
                       // Reports code as the unload mode, so QueryUnload sees 1 here and 0 for the
                       // close button. Whether a handler cancelled is not passed back.
                       dynamic_cast<F&>(self).Unload(kUnloadFormCode);
                       return base::Variant();
                   }),
            Get("Visible", b + 5, &F::Visible, Boolean()),
            Put("Visible", b + 5, &F::SetVisible, {Param("v", Boolean())}),
            Get("BorderStyle", kDispidBorderStyle, &F::BorderStyle, Integer()),
            Put("BorderStyle", kDispidBorderStyle, &F::SetBorderStyle, {Param("v", Integer())}),
            Get("KeyPreview", b + 6, &F::KeyPreview, Boolean()),
            Put("KeyPreview", b + 6, &F::SetKeyPreview, {Param("v", Boolean())}),
            Get("Left", b + 7, &F::Left, Single()),
            Put("Left", b + 7, &F::SetLeft, {Param("v", Single())}),
            Get("Top", b + 8, &F::Top, Single()),
            Put("Top", b + 8, &F::SetTop, {Param("v", Single())}),
            Get("Width", b + 9, &F::Width, Single()),
            Put("Width", b + 9, &F::SetWidth, {Param("v", Single())}),
            Get("Height", b + 10, &F::Height, Single()),
            Put("Height", b + 10, &F::SetHeight, {Param("v", Single())}),
            Get("hWnd", b + 11, &F::hWnd, Long()),
            Get("Controls", b + 12, &F::ControlsObject, ObjectType()),
            // PopupMenu menu, [flags], [x, y]: x and y in the form's scale, else the pointer.
            Custom("PopupMenu", b + 13, MemberKind::Method,
                   {Param("Menu", ObjectType("Menu")), Optional("Flags", AnyValue()),
                    Optional("X", AnyValue()), Optional("Y", AnyValue())},
                   Void(),
                   [](Dispatchable& self, CallArgs args) {
                       auto& form = dynamic_cast<F&>(self);
                       if (args.empty()) base::Raise(449);
                       auto menu = std::dynamic_pointer_cast<Menu>(args[0].Deref().ToObject());
                       if (!menu) base::Raise(base::kErrTypeMismatch);
                       std::optional<POINT> at;
                       auto given = [&](size_t i) {
                           return i < args.size() && !IsMissing(args[i]);
                       };
                       // A position needs both coordinates. With only X or only Y given, the menu
                       // opens as if neither were.
                       if (given(2) && given(3)) {
                           HostForm& host = form.Host();
                           // Two conversions: from the form's scale to client pixels, then to
                           // screen pixels.
                           POINT p{host.PixelX(args[2].Deref().ToDouble()),
                                   host.PixelY(args[3].Deref().ToDouble())};
                           ClientToScreen(host.ContainerWindow(), &p);
                           at = p;
                       }
                       PopupMenu(*menu, at);
                       return base::Variant();
                   }),
        };
        std::vector<MemberDesc> host;
        // Offers the host form's members on the form as well. Each invoker expects a HostForm as
        // its object, so it is wrapped to pass Host() instead. The host is looked up at each call,
        // so the table outlives loads and unloads, and a call on an unloaded form raises Host()'s
        // error.
        for (MemberDesc m : HostForm::Class().members) {
            Invoker inner = m.invoke;
            if (inner) {
                m.invoke = [inner](Dispatchable& self, CallArgs args) {
                    return inner(dynamic_cast<F&>(self).Host(), args);
                };
            }
            host.push_back(std::move(m));
        }
        d.members = Merge(own, host);
        auto cancel = [] { return Param("Cancel", Integer()); };
        // Names and argument order have to match the calls to Raise. Cancel comes first because
        // Unload reads element 0.
        d.events = {
            Event("Load", b + 0x100),
            Event("Unload", b + 0x101, {cancel()}),
            Event("QueryUnload", b + 0x102, {cancel(), Param("UnloadMode", Integer())}),
            Event("Activate", b + 0x103),
            Event("Deactivate", b + 0x104),
            Event("KeyDown", kDispidKeyDown,
                  {Param("KeyCode", Integer()), Param("Shift", Integer())}),
            Event("KeyPress", kDispidKeyPress, {Param("KeyAscii", Integer())}),
            Event("KeyUp", kDispidKeyUp, {Param("KeyCode", Integer()), Param("Shift", Integer())})};
        return d;
    }();
    return desc;
}

}  // namespace runtime::intrinsics
