#include "host/runtime/intrinsics/form.h"

#include <algorithm>
#include <map>

#include "host/base/numbers.h"
#include "host/platform/user/user.h"
#include "host/runtime/controlwindow.h"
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

LRESULT FormWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto it = Forms().find(hwnd);
    std::shared_ptr<Form> form = it == Forms().end() ? nullptr : it->second.lock();
    if (!form) return DefWindowProcA(hwnd, msg, wparam, lparam);
    WNDPROC base = form->m_baseProc;
    switch (msg) {
        case WM_CLOSE:
            Guarded(form->Name() + ".Close", [&] { form->Unload(kUnloadFormControlMenu); });
            return 0;
        case WM_ACTIVATE:
            // Deactivate comes with the activation of another form, Hide or Unload: windows
            // that come and go on their own (a menu, a message box) change nothing.
            if (LOWORD(wparam) != WA_INACTIVE && form->Visible()) form->Activate();
            break;
        case WM_SIZE: {
            LRESULT result = CallWindowProcA(base, hwnd, msg, wparam, lparam);
            if (form->m_host) {
                RECT client{};
                GetClientRect(hwnd, &client);
                form->m_width = client.right;
                form->m_height = client.bottom;
                form->m_host->FollowClientArea();
                RealignPictureBoxes(*form->m_host);
            }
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
    if (m_host) return;
    auto keepAlive = shared_from_this();
    m_host = HostForm::Create(m_name, m_width, m_height);
    m_hwnd = m_host->ContainerWindow();
    ShowWindow(m_hwnd, SW_HIDE);
    m_visible = false;
    Forms()[m_hwnd] = std::static_pointer_cast<Form>(shared_from_this());
    static const WNDPROC proc = user::RegisterWindowProc("runtime.Form", &FormWindowProc);
    m_baseProc = static_cast<WNDPROC>(GetWindowLongA(m_hwnd, GWL_WNDPROC));
    SetWindowLongA(m_hwnd, GWL_WNDPROC, static_cast<LONG>(proc));
    m_host->SetCaption(m_caption);
    std::weak_ptr<Form> weak = std::static_pointer_cast<Form>(shared_from_this());
    m_host->SetMouseHandler([weak](UINT msg, WPARAM wparam, LPARAM lparam) {
        if (auto form = weak.lock()) form->OnMouse(msg, wparam, lparam);
    });
    m_host->SetKeyHandler([weak](const std::string& event, int16_t& key, int16_t shift) {
        if (auto form = weak.lock()) form->OnKey(event, key, shift);
    });
    ApplyBorderStyle();
    if (m_keyPreview) SetKeyPreview(true);
    Raise("Load");
}

void Form::Show(int16_t modal) {
    if (modal != 0 && modal != 1) base::Raise(base::kErrInvalidCall);
    auto keepAlive = shared_from_this();
    Load();
    if (!m_host) return;  // Load unloaded it
    if (modal == 1 && m_modalDepth > 0)
        base::Raise(400, "", "Form already displayed; can't show modally");
    m_visible = true;
    ShowWindow(m_hwnd, SW_SHOW);
    SetActiveWindow(m_hwnd);
    Activate();
    if (modal == 0) return;
    TakeFocus();
    if (!m_visible || !m_host) return;  // a focus handler closed it
    std::vector<HWND> disabled;
    for (HWND w : user::AllWindows()) {
        if (w == m_hwnd || GetParent(w) != 0 || !IsWindowVisible(w) || !IsWindowEnabled(w)) {
            continue;
        }
        EnableWindow(w, FALSE);
        disabled.push_back(w);
    }
    ++m_modalDepth;
    user::RunModalLoop([this] { return !m_visible || !m_host; });
    --m_modalDepth;
    for (HWND w : disabled) {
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

void Form::TakeFocus() {
    Intrinsic* first = nullptr;
    for (const auto& c : m_host->Controls().Items()) {
        auto* i = dynamic_cast<Intrinsic*>(c.get());
        if (i && i->CanFocus() && (!first || i->TabIndex() < first->TabIndex())) first = i;
    }
    SetFocus(first ? first->Window() : m_hwnd);
}

void Form::OnMouse(UINT msg, WPARAM wparam, LPARAM lparam) {
    auto keepAlive = shared_from_this();
    int px = GET_X_LPARAM(lparam), py = GET_Y_LPARAM(lparam);
    // Under a capture the point may lie outside: the scale goes on beyond the client area.
    float x = static_cast<float>(m_host->PixelsToScaleX(px));
    float y = static_cast<float>(m_host->PixelsToScaleY(py));
    int16_t shift = ShiftState();
    if (msg == WM_MOUSEMOVE) {
        Raise("MouseMove", {base::Variant(MouseButtonsOf(wparam)), base::Variant(shift),
                            base::Variant(x), base::Variant(y)});
        return;
    }
    auto mouse = [&](const char* event, int16_t button) {
        Raise(event,
              {base::Variant(button), base::Variant(shift), base::Variant(x), base::Variant(y)});
    };
    int16_t button = 0;
    bool press = false, doubleClick = false;
    switch (msg) {
        case WM_LBUTTONDBLCLK:
            doubleClick = true;
            [[fallthrough]];
        case WM_LBUTTONDOWN:
            press = true;
            [[fallthrough]];
        case WM_LBUTTONUP:
            button = 1;
            break;
        case WM_RBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
            press = true;
            [[fallthrough]];
        case WM_RBUTTONUP:
            button = 2;
            break;
        case WM_MBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
            press = true;
            [[fallthrough]];
        case WM_MBUTTONUP:
            button = 4;
            break;
        default:
            return;
    }
    if (press) {
        if (m_buttonsDown == 0) SetCapture(m_hwnd);
        m_buttonsDown = static_cast<int16_t>(m_buttonsDown | button);
        bool dbl = doubleClick && m_lastReleaseClicked;
        m_lastReleaseClicked = false;
        m_inDoubleClick = dbl;
        if (dbl) {
            Raise("DblClick");
        } else {
            mouse("MouseDown", button);
        }
        return;
    }
    bool pressedHere = (m_buttonsDown & button) != 0;
    m_buttonsDown = static_cast<int16_t>(m_buttonsDown & ~button);
    // The capture goes before MouseUp, so a form that captures in MouseUp keeps it.
    if (m_buttonsDown == 0 && GetCapture() == m_hwnd) ReleaseCapture();
    mouse("MouseUp", button);
    if (!m_hwnd) return;
    if (m_inDoubleClick) {
        m_inDoubleClick = false;
        return;
    }
    RECT client{};
    GetClientRect(m_hwnd, &client);
    bool inside = px >= 0 && px < client.right && py >= 0 && py < client.bottom;
    m_lastReleaseClicked = pressedHere && inside;
    if (m_lastReleaseClicked) Raise("Click");
}

// Keys while the form itself has the focus.
void Form::OnKey(const std::string& event, int16_t& key, int16_t shift) {
    std::vector<base::Variant> out;
    if (event == "KeyPress") {
        out = Raise(event, {base::Variant(key)});
    } else {
        out = Raise(event, {base::Variant(key), base::Variant(shift)});
    }
    if (!out.empty()) key = out[0].ToInteger();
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
    // The frame grows outwards: the client area keeps its size through the change of frame.
    const int width = m_width, height = m_height;
    Styles s = StylesFor(m_borderStyle);
    DWORD visible = IsWindowVisible(m_hwnd) ? WS_VISIBLE : 0;
    SetWindowLongA(m_hwnd, GWL_STYLE, static_cast<LONG>(s.style | visible));
    SetWindowLongA(m_hwnd, GWL_EXSTYLE, static_cast<LONG>(s.exStyle));
    SetWindowPos(m_hwnd, 0, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    RECT outer{}, client{};
    GetWindowRect(m_hwnd, &outer);
    GetClientRect(m_hwnd, &client);
    int frameX = (outer.right - outer.left) - client.right;
    int frameY = (outer.bottom - outer.top) - client.bottom;
    SetWindowPos(m_hwnd, 0, 0, 0, width + frameX, height + frameY,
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

void Form::MoveTo(float left, std::optional<float> top, std::optional<float> width,
                  std::optional<float> height) {
    Load();
    RECT r = WindowRect();
    int x = ToPixels(left, false);
    int y = top ? ToPixels(*top, true) : r.top;
    int w = width ? ToPixels(*width, false) : r.right - r.left;
    int h = height ? ToPixels(*height, true) : r.bottom - r.top;
    Place(x, y, w, h, 0);
}

void Form::ZOrder(int16_t position) {
    Load();
    SetWindowPos(m_hwnd, position == 0 ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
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
            MoveMethod<F>(b + 14),
            Method("ZOrder", b + 15, &F::ZOrder,
                   {Optional("Position", Integer(), base::Variant(int16_t{0}))}),
            Get("ShowInTaskbar", b + 16, &F::ShowInTaskbar, Boolean()),
            Put("ShowInTaskbar", b + 16, &F::SetShowInTaskbar, {Param("v", Boolean())}),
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
                       if (given(2) && given(3)) {
                           HostForm& host = form.Host();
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
        for (MemberDesc& e : Intrinsic::MouseEvents()) d.events.push_back(std::move(e));
        return d;
    }();
    return desc;
}

}  // namespace runtime::intrinsics
