#include "host/runtime/usercontrol.h"

#include <map>

#include "host/base/numbers.h"
#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/surface.h"
#include "host/platform/kernel/memory.h"
#include "host/platform/shell/shell.h"
#include "host/platform/user/user.h"
#include "host/runtime/controlwindow.h"
#include "host/runtime/errors.h"
#include "host/runtime/thunks.h"
#include "host/runtime/watch.h"

namespace runtime {

namespace {

constexpr const char* kWindowClass = "VellacordUserControl";
constexpr int32_t kErrCannotCreate = 429;

// Window handle to control. The pointers are weak, so the map never keeps a control alive;
// UserControlWindowProc removes an entry when its window reports WM_NCDESTROY.
std::map<HWND, std::weak_ptr<UserControl>>& Windows() {
    static std::map<HWND, std::weak_ptr<UserControl>> windows;
    return windows;
}

int ToPixels(double twips, double twipsPerPixel) {
    return base::ToPixels(twips / twipsPerPixel);
}

}  // namespace

// Messages reach the control only while it is registered and still claims this window. Those sent
// during CreateWindowExA come before registration, and those sent after m_hwnd was zeroed for
// destruction fail the comparison; both kinds get the default handling.
LRESULT UserControlWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto it = Windows().find(hwnd);
    std::shared_ptr<UserControl> control = it == Windows().end() ? nullptr : it->second.lock();
    // The lookup above has already taken its pointer, so the control still receives this last
    // message, while a later window that reuses the handle value cannot find the old entry.
    if (msg == WM_NCDESTROY) Windows().erase(hwnd);
    if (!control || control->m_hwnd != hwnd) return DefWindowProcA(hwnd, msg, wparam, lparam);
    return control->HandleMessage(msg, wparam, lparam);
}

namespace {

void EnsureWindowClass() {
    RegisterControlClass(kWindowClass, "runtime.UserControl", &UserControlWindowProc);
}

}  // namespace

std::shared_ptr<UserControl> ControlFromWindow(HWND hwnd) {
    auto it = Windows().find(hwnd);
    return it == Windows().end() ? nullptr : it->second.lock();
}

// No handler can run from here: the instance has no shared owner and no container yet, and
// CallHandler checks both. The extent is a default that a derived constructor replaces through
// SetDesignedExtent.
UserControl::UserControl() : m_ambient(std::make_shared<AmbientProperties>(*this)) {
    SetScaleMode(kScaleTwips);
    m_width = 4800;
    m_height = 3600;
}

// Also covers an instance that never went through DestroyControl. After DestroyControl the handle
// is already gone from the thunk map and Kill finds nothing to erase, but the mask region is still
// held and is freed here.
UserControl::~UserControl() {
    if (m_thunkHandle) thunks::Kill(m_thunkHandle);
    if (m_maskRgn) DeleteObject(m_maskRgn);
    ReleaseSurfaceResources();
    if (m_hwnd) {
        HWND hwnd = m_hwnd;
        m_hwnd = 0;
        DestroyWindow(hwnd);
    }
}

// Only stores the numbers: there is no window to size during construction, and CreateWindowFor
// reads them later.
void UserControl::SetDesignedExtent(float width, float height) {
    m_width = width;
    m_height = height;
}

// The extender's name exists only while the extender does; before siting and after its release the
// class name stands in, so error reports still have a prefix.
std::string UserControl::InstanceName() const {
    if (auto ext = m_extender.lock()) return ext->Name();
    return Describe().name;
}

// The local pointer ends with this call, so the reference is good only as long as someone else,
// normally the owner's control list, holds the extender.
Extender& UserControl::TheExtender() const {
    auto ext = m_extender.lock();
    if (!ext) base::Raise(base::kErrObjectVariable);
    return *ext;
}

// ---- the member table's entry 0 ----

void UserControl::zSubclass_Proc(bool bBefore, int16_t& bHandled, int32_t& lReturn,
                                 int32_t& lng_hWnd, int32_t& uMsg, int32_t& wParam,
                                 int32_t& lParam) {
    const ClassDesc& desc = Describe();
    if (desc.members.empty() || !desc.members[0].invoke) return;
    auto keepAlive = shared_from_this();
    base::Variant values[7] = {base::Variant::FromBool(bBefore),
                               base::Variant(bHandled),
                               base::Variant(lReturn),
                               base::Variant(lng_hWnd),
                               base::Variant(uMsg),
                               base::Variant(wParam),
                               base::Variant(lParam)};
    base::Variant refs[7];
    for (int i = 0; i < 7; ++i) refs[i] = base::Variant::ByRef(&values[i]);
    // An error in the callback goes to the error sink like any handler's; the message still
    // gets its answer.
    Guarded(InstanceName() + ".zSubclass_Proc", [&] {
        desc.members[0].invoke(*this, refs);
        bHandled = values[1].ToInteger();
        lReturn = values[2].ToLong();
        lng_hWnd = values[3].ToLong();
        uMsg = values[4].ToLong();
        wParam = values[5].ToLong();
        lParam = values[6].ToLong();
    });
    AfterHandler();
}

// The depth counter makes nested calls share one AfterHandler: a member called from inside a
// handler runs at depth 2 and leaves the presenting to the outer level. Leave does the counting in
// its destructor so that a throwing member still restores the depth, and keepAlive is declared
// before it so that the control outlives that destructor.
base::Variant UserControl::Invoke(int32_t dispid, InvokeKind kind, CallArgs args) {
    auto keepAlive = shared_from_this();
    ++m_handlerDepth;
    struct Leave {
        UserControl& self;
        ~Leave() {
            if (--self.m_handlerDepth == 0) self.AfterHandler();
        }
    } leave{*this};
    return Dispatchable::Invoke(dispid, kind, args);
}

// ---- site ----

void UserControl::Site(Container& owner, std::weak_ptr<Extender> extender, HWND parentWindow,
                       const ClassDesc& desc) {
    // The owner and extender are set before the window is made, because CreateWindowFor takes
    // position and name from the extender. The instance must already be held by a shared_ptr, or
    // shared_from_this throws.
    m_owner = &owner;
    m_extender = std::move(extender);
    m_thunkHandle = thunks::Mint(std::static_pointer_cast<UserControl>(shared_from_this()));
    CreateWindowFor(parentWindow);
}

void UserControl::CreateWindowFor(HWND parentWindow) {
    EnsureWindowClass();
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (ClipControls() ? WS_CLIPCHILDREN : 0);
    DWORD exStyle = 0;
    if (BorderStyle() == 1) {
        if (Appearance() == 1)
            exStyle |= WS_EX_CLIENTEDGE;
        else
            style |= WS_BORDER;
    }
    auto ext = m_extender.lock();
    int x = ext ? ToPixels(ext->Left(), TwipsPerPixelX()) : 0;
    int y = ext ? ToPixels(ext->Top(), TwipsPerPixelY()) : 0;
    std::string name = InstanceName();
    m_hwnd = CreateWindowExA(exStyle, kWindowClass, name.c_str(), style, x, y,
                             ToPixels(m_width, TwipsPerPixelX()),
                             ToPixels(m_height, TwipsPerPixelY()), parentWindow, 0, 0, 0);
    if (!m_hwnd) base::Raise(kErrCannotCreate, "", "Could not create the control's window");
    Windows()[m_hwnd] = std::static_pointer_cast<UserControl>(shared_from_this());
    m_windowFrame = WindowFramePixels();
    if (!DrawingSurface::Enabled()) EnableWindow(m_hwnd, FALSE);
    // The persistent image waits for the container's extent (SettleImage), unless the
    // control draws before.
    // A transparent design takes its mask now that there is a window to shape.
    if (BackStyle() == 0) OnMaskChanged();
}

// Child controls ask this control as their container. User mode and the two colours are answered
// from its own ambient object, while the font is asked of the outer container.
bool UserControl::AmbientUserMode() const {
    return m_ambient->UserMode();
}
FontRef UserControl::AmbientFont() const {
    // Without a container, before siting or after destruction, a newly created font is returned
    // instead of an error.
    return m_owner ? m_owner->AmbientFont() : StdFont::Create();
}
OLE_COLOR UserControl::AmbientBackColor() const {
    return m_ambient->BackColor();
}
OLE_COLOR UserControl::AmbientForeColor() const {
    return m_ambient->ForeColor();
}

// A child's event runs as a handler of this control, so an error in ChildEvent is reported under
// this control's name, and the event is dropped once the control has no owner.
void UserControl::ControlEvent(Extender& source, int32_t dispid, CallArgs args) {
    CallHandler("ChildEvent", [&] { ChildEvent(source, dispid, args); });
}

void UserControl::PropertyChanged(const std::string& propertyName) {
    auto ext = m_extender.lock();
    if (!m_owner || !ext) return;
    m_owner->ControlPropertyChanged(*ext, propertyName);
}

// m_terminated is set after the Terminate handler has run, so events raised inside Terminate still
// reach the container and later ones are dropped. The local `ext` keeps the extender alive during
// the call as well.
void UserControl::RaiseEventArgs(int32_t dispid, CallArgs args) {
    auto keepAlive = shared_from_this();
    auto ext = m_extender.lock();
    if (!m_owner || !ext || m_terminated) return;
    m_owner->ControlEvent(*ext, dispid, args);
}

base::ObjectRef UserControl::Parent() const {
    if (!m_owner) return nullptr;
    return m_owner->ParentObject();
}

HWND UserControl::ContainerHwnd() const {
    return m_hwnd ? GetParent(m_hwnd) : 0;
}

void UserControl::NavigateTo(const std::string& target, const std::string& location,
                             const std::string& frameName) {
    // The location travels in `parameters` and the frame name in `directory`; a reader of
    // "hyperlink" requests has to look for them there.
    shell::Request request;
    request.kind = "hyperlink";
    request.hwnd = m_hwnd;
    request.verb = "open";
    request.file = target;
    request.parameters = location;
    request.directory = frameName;
    request.show = SW_SHOWNORMAL;
    shell::RecordAndLaunch(std::move(request));
}

// ---- extent ----

int UserControl::FramePixels() const {
    // Pixels on one side: 2 for the sunken edge of Appearance 1, 1 for the plain border, 0 without
    // a border.
    if (BorderStyle() != 1) return 0;
    return Appearance() == 1 ? 2 : 1;
}

// The frame is taken off both sides: 4800 twips with a 2 pixel frame at 15 twips per pixel leave
// 4800 - 2 * 2 * 15 = 4740. An extent smaller than the frame gives 0, never a negative width.
double UserControl::ClientWidthFor(double width) const {
    double client = width - 2.0 * FramePixels() * TwipsPerPixelX();
    return client > 0 ? client : 0;
}

double UserControl::ClientHeightFor(double height) const {
    double client = height - 2.0 * FramePixels() * TwipsPerPixelY();
    return client > 0 ? client : 0;
}

// A client rectangle starts at 0, 0, so its right and bottom are its size. A window 320 pixels
// wide with a client area of 316 gives cx = 4.
SIZE UserControl::WindowFramePixels() const {
    if (!m_hwnd) return {0, 0};
    RECT window{}, client{};
    GetWindowRect(m_hwnd, &window);
    GetClientRect(m_hwnd, &client);
    return {(window.right - window.left) - client.right,
            (window.bottom - window.top) - client.bottom};
}

// `framePixels` already counts both sides, so it is not doubled as in ClientWidthFor: 4 pixels at
// 15 twips take 60 off the width. Starting from m_width and not from the window's pixels keeps the
// fraction that ToPixels rounds away.
double UserControl::ClientWidthWith(int framePixels) const {
    double client = m_width - framePixels * TwipsPerPixelX();
    return client > 0 ? client : 0;
}

double UserControl::ClientHeightWith(int framePixels) const {
    double client = m_height - framePixels * TwipsPerPixelY();
    return client > 0 ? client : 0;
}

// The frame is measured at each call, so styles that the control set on its own window count too.
double UserControl::ClientWidthTwips() const {
    if (!m_hwnd) return ClientWidthFor(m_width);
    return ClientWidthWith(WindowFramePixels().cx);
}
double UserControl::ClientHeightTwips() const {
    if (!m_hwnd) return ClientHeightFor(m_height);
    return ClientHeightWith(WindowFramePixels().cy);
}

// Without a window the stored extent is enough, since CreateWindowFor applies it. This method
// never runs Resize; its callers decide that.
void UserControl::ApplyWindowExtent() {
    if (!m_hwnd) return;
    SetWindowPos(m_hwnd, 0, 0, 0, ToPixels(m_width, TwipsPerPixelX()),
                 ToPixels(m_height, TwipsPerPixelY()), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // SetWindowPos sends messages before it returns, and one of them can end in the window's
    // destruction.
    if (!m_hwnd) return;
    // A window smaller than its frame keeps only part of it.
    m_windowFrame = WindowFramePixels();
    DropWindowDC();
    SyncImageSize();
}

void UserControl::SetExtent(float width, float height) {
    if (width < 0 || height < 0) base::Raise(base::kErrInvalidProperty);
    if (width == m_width && height == m_height) return;
    // The old client extent is computed from m_width and m_height, so it has to be read before
    // they change.
    double oldWidth = ClientWidthTwips(), oldHeight = ClientHeightTwips();
    m_width = width;
    m_height = height;
    ApplyWindowExtent();
    if (ClientWidthTwips() != oldWidth || ClientHeightTwips() != oldHeight) RunResize();
}

// Resize is left out because SiteControl calls this before the properties are loaded and runs
// Resize once after them.
void UserControl::ApplyContainerExtent(float width, float height) {
    m_width = width;
    m_height = height;
    ApplyWindowExtent();
}

void UserControl::SettleImage() {
    SyncImageSize();
}

// Only the window's styles change here: its frame change then runs Resize, as it does for a frame
// that a control sets itself.
void UserControl::OnFrameChanged(double, double) {
    if (!m_hwnd) return;  // the design: the window takes it when it is created
    // Both border bits are cleared first, so a switch between flat and sunken never leaves the two
    // on together.
    LONG style = GetWindowLongA(m_hwnd, GWL_STYLE) & ~static_cast<LONG>(WS_BORDER);
    LONG ex = GetWindowLongA(m_hwnd, GWL_EXSTYLE) & ~static_cast<LONG>(WS_EX_CLIENTEDGE);
    if (BorderStyle() == 1) {
        if (Appearance() == 1) {
            ex |= WS_EX_CLIENTEDGE;
        } else {
            style |= WS_BORDER;
        }
    }
    SetWindowLongA(m_hwnd, GWL_STYLE, style);
    SetWindowLongA(m_hwnd, GWL_EXSTYLE, ex);
    // SWP_FRAMECHANGED makes Windows work out the client area again for the new styles. The
    // WM_WINDOWPOSCHANGED that follows leads HandleMessage to OnWindowFrameChanged, which decides
    // on Resize.
    SetWindowPos(m_hwnd, 0, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// The extent is the same before and after, so only the frame can alter the client area: going from
// no border to a sunken one takes cx from 0 to 4, the client width from 4800 to 4740 twips at 15
// per pixel, and Resize runs.
void UserControl::OnWindowFrameChanged() {
    if (!m_hwnd) return;
    SIZE before = m_windowFrame;
    m_windowFrame = WindowFramePixels();
    DropWindowDC();
    SyncImageSize();
    // The frame is noted first: a Resize that sets the frame again compares with this one.
    if (ClientWidthWith(before.cx) != ClientWidthWith(m_windowFrame.cx) ||
        ClientHeightWith(before.cy) != ClientHeightWith(m_windowFrame.cy)) {
        RunResize();
    }
}

// ---- life cycle ----

void UserControl::RunInitialize() {
    CallHandler("Initialize", [&] { Initialize(); });
}

void UserControl::RunInitProperties() {
    CallHandler("InitProperties", [&] { InitProperties(); });
}

void UserControl::RunReadProperties(PropertyBag& bag) {
    bag.SetOwnerName(InstanceName());
    CallHandler("ReadProperties", [&] { ReadProperties(bag); });
}

void UserControl::RunWriteProperties(PropertyBag& bag) {
    bag.SetOwnerName(InstanceName());
    CallHandler("WriteProperties", [&] { WriteProperties(bag); });
}

void UserControl::RunResize() {
    CallHandler("Resize", [&] { Resize(); });
}

// A second call does nothing until HideControl has run. m_shown is set before the Show handler so
// that a handler calling back in returns at once, and SW_SHOWNA shows the window without
// activating it.
void UserControl::ShowControl() {
    if (!m_hwnd || m_shown) return;
    auto keepAlive = shared_from_this();
    ShowWindow(m_hwnd, SW_SHOWNA);
    m_shown = true;
    CallHandler("Show", [&] { Show(); });
    // The Show handler may have destroyed the window.
    if (!m_hwnd) return;
    // Paint at once, so that a shown control has drawn before the caller goes on.
    HDC dc = GetDC(m_hwnd);
    CallHandler("Paint", [&] { PaintWindow(dc); });
    if (m_hwnd) {
        ReleaseDC(m_hwnd, dc);
        // The drawing is done, so the pending update region is cleared; otherwise a WM_PAINT would
        // run Paint a second time.
        ValidateRect(m_hwnd, nullptr);
    }
}

// The flag is cleared before the handler, so a nested call ends at the first line. The Hide
// handler runs even when the window is already gone.
void UserControl::HideControl() {
    if (!m_shown) return;
    m_shown = false;
    if (m_hwnd) ShowWindow(m_hwnd, SW_HIDE);
    CallHandler("Hide", [&] { Hide(); });
}

// The control hears the change before its children, and each child passes it on to its own.
// Entries that are not extenders, or whose control is gone, are skipped; m_contained is not
// walked.
void UserControl::RunAmbientChanged(const std::string& property) {
    CallHandler("AmbientChanged", [&] { AmbientChanged(property); });
    for (const auto& child : m_children.Items()) {
        if (auto ext = std::dynamic_pointer_cast<Extender>(child)) {
            if (auto control = ext->ControlObject()) control->RunAmbientChanged(property);
        }
    }
}

// The value is stored before the notice, so a handler that reads the ambient property finds the
// new one.
void UserControl::SetAmbient(const std::string& property, base::Variant value) {
    m_ambient->Override(property, std::move(value));
    RunAmbientChanged(property);
}

void UserControl::RaisePaint() {
    Paint();
}

namespace {

// The pixels of `mask` other than `transparent` (and other than those its own transparency mask
// clears), in the picture's pixels.
HRGN MaskShape(const StdPicture& mask, uint32_t transparent) {
    // Returns 0 when the picture has no readable surface; otherwise the caller owns the region. A
    // wholly transparent picture gives an empty region, not 0, and OnHitTest then finds no point
    // inside it.
    auto pixels = gdi::SurfaceOfBitmap(static_cast<HBITMAP>(mask.Handle()));
    if (!pixels) return 0;
    auto holes = mask.MaskHandle() ? gdi::SurfaceOfBitmap(mask.MaskHandle()) : nullptr;
    auto clear = [&](int x, int y) {
        return pixels->Pixel(x, y) == transparent || (holes && (holes->Pixel(x, y) & 0xFFFFFF));
    };
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    for (int y = 0; y < pixels->Height(); ++y) {
        int x = 0;
        while (x < pixels->Width()) {
            while (x < pixels->Width() && clear(x, y)) ++x;
            int start = x;
            while (x < pixels->Width() && !clear(x, y)) ++x;
            // Each run of opaque pixels becomes a rectangle one row high, with the right edge
            // excluded. In a row 6 wide with pixels 0, 1 and 4 clear, the runs are 2 to 4 and 5 to
            // 6. A row that ends in clear pixels reaches this test with x equal to `start` and
            // adds nothing.
            if (x > start) {
                HRGN run = CreateRectRgn(start, y, x, y + 1);
                CombineRgn(region, region, run, RGN_OR);
                DeleteObject(run);
            }
        }
    }
    return region;
}

}  // namespace

// Rebuilds the shape from nothing each time, so it can be called after a change to any of the
// properties it reads. Before the window exists it does nothing, and CreateWindowFor calls it
// again.
void UserControl::OnMaskChanged() {
    if (!m_hwnd) return;
    if (m_maskRgn) DeleteObject(m_maskRgn);
    m_maskRgn = 0;
    PictureRef mask = MaskPicture();
    if (BackStyle() == 0 && mask && mask->Type() == kPictureBitmap) {
        m_maskRgn = MaskShape(*mask, gdi::PixelFromColorRef(ToRgb(MaskColor())));
    }
    // ClipBehavior 0 keeps the whole rectangle; the mask then only decides hits and background.
    if (!m_maskRgn || ClipBehavior() == 0) {
        // The window's region is removed only if it came from the mask; one that the control set
        // itself stays.
        if (m_maskRegion) SetWindowRgn(m_hwnd, 0, TRUE);
        m_maskRegion = false;
        return;
    }
    // SetWindowRgn takes ownership of what it is given, so the window gets a copy and m_maskRgn
    // stays here for hit testing. Joining the region with itself is what copies it.
    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(shape, m_maskRgn, m_maskRgn, RGN_OR);
    OffsetRgn(shape, FramePixels(), FramePixels());  // the window's region counts the frame
    // The window owns the region from here on.
    SetWindowRgn(m_hwnd, shape, TRUE);
    m_maskRegion = true;
}

void UserControl::PaintWindowlessChildren(HDC dc) {
    PaintWindowlessControls(m_children, dc, PixelScaleOf(this));
    PaintWindowlessControls(m_contained, dc, PixelScaleOf(this));
}

bool UserControl::AwaitsShow() const {
    return !m_shown && m_hwnd && !(GetWindowLongA(m_hwnd, GWL_STYLE) & WS_VISIBLE);
}

bool UserControl::HasWindowlessChildren() const {
    return m_children.HasWindowless() || m_contained.HasWindowless();
}

// Reached when the outermost handler or late-bound call ends, and after a subclass callback.
void UserControl::AfterHandler() {
    PresentIfAutoRedraw();
}

// Hide and Terminate run first, while the window, the children and the owner are all still there
// for the handlers to use. A call after the first has finished returns at once.
void UserControl::DestroyControl() {
    if (m_terminated) return;
    auto keepAlive = shared_from_this();
    HideControl();
    CallHandler("Terminate", [&] { Terminate(); });
    m_terminated = true;
    // From here a message that still goes through the thunk resolves to nothing.
    thunks::Kill(m_thunkHandle);
    // A copy is walked, because a child's own DestroyControl takes its extender out of its owner's
    // list while this loop runs.
    auto children = m_children.Items();
    for (const auto& child : children) child->Destroy();
    m_children.Clear();
    auto contained = m_contained.Items();
    for (const auto& child : contained) child->Destroy();
    m_contained.Clear();
    ReleaseSurfaceResources();
    if (m_hwnd) {
        HWND hwnd = m_hwnd;
        // Zeroed before the call, so WM_DESTROY and WM_NCDESTROY skip HandleMessage. That is why
        // the surface resources are released explicitly above.
        m_hwnd = 0;
        DestroyWindow(hwnd);
    }
    // Leaving these lists can drop the last outside reference to the extender and the control;
    // `ext` and keepAlive hold both until the method ends.
    if (auto ext = m_extender.lock()) {
        if (UserControl* holder = ext->VisualContainer())
            holder->ContainedControls().Remove(ext.get());
        if (m_owner) m_owner->ControlList().Remove(ext.get());
    }
    // Last of all, since the steps above need the owner. CallHandler refuses to run from now on,
    // and m_terminated keeps SiteControl from taking the instance again.
    m_owner = nullptr;
}

void UserControl::RunAccessKeyPress(int16_t keyAscii) {
    CallHandler("AccessKeyPress", [&] { AccessKeyPress(keyAscii); });
}

// ---- child library controls ----

ExtenderRef UserControl::CreateChild(const std::string& progId, const Placement& placement,
                                     PropertyBag& designedStorage) {
    return CreateControl(progId, *this, placement, &designedStorage, m_hwnd);
}

// ---- window messages ----

LRESULT UserControl::HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
    auto keepAlive = shared_from_this();
    const PixelScale scale = PixelScaleOf(this);
    if (RouteWindowlessMouse(m_children, scale, m_windowlessPressed, m_hwnd, msg, wparam, lparam) ||
        RouteWindowlessMouse(m_contained, scale, m_windowlessPressed, m_hwnd, msg, wparam,
                             lparam)) {
        return 0;
    }
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps{};
            HDC dc = BeginPaint(m_hwnd, &ps);
            CallHandler("Paint", [&] { PaintWindow(dc); });
            if (m_hwnd) EndPaint(m_hwnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_LBUTTONDOWN:
            OnButtonDown(1, wparam, lparam, false);
            return 0;
        case WM_RBUTTONDOWN:
            OnButtonDown(2, wparam, lparam, false);
            return 0;
        case WM_MBUTTONDOWN:
            OnButtonDown(4, wparam, lparam, false);
            return 0;
        case WM_LBUTTONDBLCLK:
            OnButtonDown(1, wparam, lparam, true);
            return 0;
        case WM_RBUTTONDBLCLK:
            OnButtonDown(2, wparam, lparam, true);
            return 0;
        case WM_MBUTTONDBLCLK:
            OnButtonDown(4, wparam, lparam, true);
            return 0;
        case WM_LBUTTONUP:
            OnButtonUp(1, wparam, lparam);
            return 0;
        case WM_RBUTTONUP:
            OnButtonUp(2, wparam, lparam);
            return 0;
        case WM_MBUTTONUP:
            OnButtonUp(4, wparam, lparam);
            return 0;
        case WM_MOUSEMOVE:
            OnMouseMove(wparam, lparam);
            return 0;
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR:
            OnKey(msg, wparam);
            return 0;
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
            OnKey(PlainKeyMessage(msg), wparam);
            if (!m_hwnd) return 0;
            break;
        // EnterFocus and ExitFocus mark the focus entering and leaving the control with its
        // child windows (for this control and every user control around it); a move between
        // the control and a child runs only Got/LostFocus.
        case WM_SETFOCUS:
            RunEnterFocus(FocusChainOf(m_hwnd), static_cast<HWND>(wparam));
            if (m_hwnd) CallHandler("GotFocus", [&] { GotFocus(); });
            return 0;
        case WM_KILLFOCUS: {
            FocusChain chain = FocusChainOf(m_hwnd);
            CallHandler("LostFocus", [&] { LostFocus(); });
            RunExitFocus(chain, static_cast<HWND>(wparam));
            return 0;
        }
        case WM_PARENTNOTIFY:
            if (LOWORD(static_cast<uint32_t>(wparam)) == WM_CREATE) {
                WatchChildWindow(static_cast<HWND>(lparam));
            }
            break;
        case WM_SETCURSOR:
            if (LOWORD(static_cast<uint32_t>(lparam)) == HTCLIENT) {
                if (HCURSOR cursor = CursorForPointer()) {
                    SetCursor(cursor);
                    return TRUE;
                }
            }
            break;
        case WM_NCHITTEST:
            if (BackStyle() == 0) return OnHitTest(lparam);
            break;
        case WM_WINDOWPOSCHANGED: {
            LRESULT result = DefWindowProcA(m_hwnd, msg, wparam, lparam);
            auto address = static_cast<ADDR32>(lparam);
            if (address && (kernel::Read<WINDOWPOS>(address).flags & SWP_FRAMECHANGED)) {
                OnWindowFrameChanged();
            }
            return result;
        }
        case WM_DESTROY:
            ReleaseSurfaceResources();
            break;
        case WM_NCDESTROY: {
            // The window went with its parent: the control lives on without one.
            LRESULT result = DefWindowProcA(m_hwnd, msg, wparam, lparam);
            m_hwnd = 0;
            return result;
        }
        default:
            break;
    }
    return DefWindowProcA(m_hwnd, msg, wparam, lparam);
}

void UserControl::OnButtonDown(int16_t button, WPARAM wparam, LPARAM lparam, bool doubleClick) {
    if (m_buttonsDown == 0) SetCapture(m_hwnd);
    m_buttonsDown = static_cast<int16_t>(m_buttonsDown | button);
    HWND focusBefore = GetFocus();
    int16_t shift = CurrentShiftState();
    float x = static_cast<float>(PixelsToScaleX(GET_X_LPARAM(lparam)));
    float y = static_cast<float>(PixelsToScaleY(GET_Y_LPARAM(lparam)));
    bool dbl = doubleClick && m_lastReleaseClicked;
    m_lastReleaseClicked = false;
    m_inDoubleClick = dbl;
    if (dbl) {
        CallHandler("DblClick", [&] { DblClick(); });
    } else {
        CallHandler("MouseDown", [&] { MouseDown(button, shift, x, y); });
    }
    // The focus follows the press, so a control sees MouseDown before GotFocus and can tell a
    // focus that comes with a press from one that comes from the keyboard. A handler that moved
    // the focus itself keeps its choice.
    if (m_hwnd && focusBefore != m_hwnd && GetFocus() == focusBefore) SetFocus(m_hwnd);
}

void UserControl::OnButtonUp(int16_t button, WPARAM wparam, LPARAM lparam) {
    bool pressedHere = (m_buttonsDown & button) != 0;
    m_buttonsDown = static_cast<int16_t>(m_buttonsDown & ~button);
    // The capture goes before MouseUp, so a control that captures in MouseUp keeps it.
    if (m_buttonsDown == 0 && GetCapture() == m_hwnd) ReleaseCapture();
    int16_t shift = CurrentShiftState();
    int px = GET_X_LPARAM(lparam), py = GET_Y_LPARAM(lparam);
    float x = static_cast<float>(PixelsToScaleX(px));
    float y = static_cast<float>(PixelsToScaleY(py));
    CallHandler("MouseUp", [&] { MouseUp(button, shift, x, y); });
    if (!m_hwnd) return;
    // The release that ends a double click raises no Click, so the full order is MouseDown,
    // MouseUp, Click, DblClick, MouseUp. m_lastReleaseClicked is still false then, so a quick
    // third press starts with MouseDown.
    if (m_inDoubleClick) {
        m_inDoubleClick = false;
        return;
    }
    RECT client{};
    GetClientRect(m_hwnd, &client);
    // Under capture the point can lie outside or be negative. The right and bottom edges are
    // excluded: in a client area 100 wide, 99 is inside and 100 is not.
    bool inside = px >= client.left && px < client.right && py >= client.top && py < client.bottom;
    if (!pressedHere || !inside) {
        m_lastReleaseClicked = false;
        return;
    }
    m_lastReleaseClicked = true;
    CallHandler("Click", [&] { Click(); });
}

void UserControl::OnMouseMove(WPARAM wparam, LPARAM lparam) {
    int16_t buttons = MouseButtonsOf(wparam);
    int16_t shift = CurrentShiftState();
    float x = static_cast<float>(PixelsToScaleX(GET_X_LPARAM(lparam)));
    float y = static_cast<float>(PixelsToScaleY(GET_Y_LPARAM(lparam)));
    CallHandler("MouseMove", [&] { MouseMove(buttons, shift, x, y); });
}

void UserControl::OnKey(UINT msg, WPARAM wparam) {
    int16_t code = static_cast<int16_t>(wparam & 0xFFFF);
    // Forms and user controls around this one with KeyPreview see the key first.
    if (PreviewKey(m_hwnd, msg, code) || !m_hwnd) return;
    int16_t shift = CurrentShiftState();
    if (msg == WM_KEYDOWN) {
        CallHandler("KeyDown", [&] { KeyDown(code, shift); });
    } else if (msg == WM_KEYUP) {
        CallHandler("KeyUp", [&] { KeyUp(code, shift); });
    } else {
        CallHandler("KeyPress", [&] { KeyPress(code); });
    }
}

// The point comes in screen pixels. On the frame the default procedure answers; inside,
// HitBehavior gives a first result that the HitTest handler may change, and any value but 0 makes
// the point belong to this window.
LRESULT UserControl::OnHitTest(LPARAM lparam) {
    POINT pt{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    ScreenToClient(m_hwnd, &pt);
    RECT client{};
    GetClientRect(m_hwnd, &client);
    bool inside = pt.x >= 0 && pt.x < client.right && pt.y >= 0 && pt.y < client.bottom;
    if (!inside) return DefWindowProcA(m_hwnd, WM_NCHITTEST, 0, lparam);
    int16_t result = 0;
    if (HitBehavior() == 1) {
        // Without a mask the whole client area counts as hit. The region is in client pixels, so
        // the point needs no shift for the frame.
        result = !m_maskRgn || PtInRegion(m_maskRgn, pt.x, pt.y) ? 3 : 0;
    } else if (HitBehavior() == 2) {
        result = PaintedAt(pt.x, pt.y) ? 3 : 0;
    }
    float x = static_cast<float>(PixelsToScaleX(pt.x));
    float y = static_cast<float>(PixelsToScaleY(pt.y));
    CallHandler("HitTest", [&] { HitTest(x, y, result); });
    return result == 0 ? HTTRANSPARENT : HTCLIENT;
}

// ---- creation ----

ExtenderRef CreateControl(const ClassDesc& desc, Container& owner, const Placement& placement,
                          PropertyBag* storage, HWND parentWindow) {
    // A class without a factory and a factory that returns nothing both end in error 429.
    if (!desc.create) base::Raise(kErrCannotCreate, "", "ActiveX component can't create object");
    std::shared_ptr<UserControl> control = desc.create();
    if (!control) base::Raise(kErrCannotCreate, "", "ActiveX component can't create object");
    return SiteControl(control, owner, placement, storage, parentWindow);
}

ExtenderRef SiteControl(const std::shared_ptr<UserControl>& control, Container& owner,
                        const Placement& placement, PropertyBag* storage, HWND parentWindow) {
    if (!control) base::Raise(base::kErrObjectRequired);
    if (control->IsSited() || control->Terminated()) base::Raise(base::kErrInvalidCall);
    auto extender = std::make_shared<Extender>(control, owner, placement);
    control->Site(owner, extender, parentWindow ? parentWindow : owner.ContainerWindow(),
                  control->Describe());
    owner.ControlList().Add(extender);
    control->RunInitialize();
    if (placement.width || placement.height) {
        control->ApplyContainerExtent(placement.width.value_or(control->Width()),
                                      placement.height.value_or(control->Height()));
    }
    control->SettleImage();
    if (storage) {
        control->RunReadProperties(*storage);
    } else {
        control->RunInitProperties();
    }
    control->RunResize();
    if (placement.visible) control->ShowControl();
    return extender;
}

ExtenderRef CreateControl(const std::string& progId, Container& owner, const Placement& placement,
                          PropertyBag* storage, HWND parentWindow) {
    const ClassDesc* desc = FindClass(progId);
    if (!desc) base::Raise(kErrCannotCreate, "", "ActiveX component can't create object");
    return CreateControl(*desc, owner, placement, storage, parentWindow);
}

}  // namespace runtime
