/*
 * Creates controls by name or ProgID and runs their common life: placement, font, painting, focus,
 * events and removal. CreateIntrinsic looks up a factory and calls Place, which gives the control
 * its place in its owner and, unless it is windowless, a window of its own. Messages for such a
 * window pass from IntrinsicWindowProc to HandleMessage, while a windowless control is painted
 * through PaintWindowless and gets its mouse input through WindowlessMouse. Both mouse paths meet
 * in MouseEvent, and Raise hands the events to the handler. Handlers may destroy the control they
 * run for, so the code holds a reference during a call and tests the window again afterwards.
 */
#include "host/runtime/intrinsics/intrinsic.h"

#include <algorithm>
#include <map>

#include "host/base/numbers.h"
#include "host/base/text.h"
#include "host/platform/gdi/gdi.h"
#include "host/platform/user/user.h"
#include "host/runtime/controlwindow.h"
#include "host/runtime/errors.h"
#include "host/runtime/intrinsics/buttons.h"
#include "host/runtime/watch.h"

namespace runtime::intrinsics {

namespace {

constexpr const char* kWindowClass = "VellacordIntrinsic";

// Points at the class description without owning it, so the description passed to
// RegisterIntrinsic must outlive the registry entry.
struct Registered {
    const ClassDesc* desc;
    Factory factory;
};

// A function-local static is built on first use, so registration works even from static
// initializers that run before those of this file.
std::map<std::string, Registered>& Registry() {
    static std::map<std::string, Registered> registry;
    return registry;
}

// The references are weak: the map finds a control from its window but does not keep it alive. An
// entry goes at WM_NCDESTROY or in Destroy.
std::map<HWND, std::weak_ptr<Intrinsic>>& Windows() {
    static std::map<HWND, std::weak_ptr<Intrinsic>> windows;
    return windows;
}

std::string Key(std::string_view name) {
    return base::LCase(name);
}

// The values are bits (1 left, 2 right, 4 middle), so MouseEvent can combine them in m_buttons.
// Left and right held together give 3.
int16_t ButtonOf(UINT msg) {
    switch (msg) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
            return 1;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK:
            return 2;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_MBUTTONDBLCLK:
            return 4;
        default:
            return 0;
    }
}

// Windows sends the double-click message in place of the second button-down message, so it has to
// count as a press too.
bool IsPress(UINT msg) {
    return msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN ||
           msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
}

bool IsRelease(UINT msg) {
    return msg == WM_LBUTTONUP || msg == WM_RBUTTONUP || msg == WM_MBUTTONUP;
}

void EnsureWindowClass() {
    RegisterControlClass(kWindowClass, "runtime.Intrinsic", &IntrinsicWindowProc);
}

}  // namespace

int16_t ShiftState() {
    return CurrentShiftState();
}

// At 15 twips per pixel, 1215 twips are 81 pixels. The two axes are converted separately because
// their ratios may differ.
int PixelsOf(double twips, bool vertical) {
    double tpp = vertical ? TwipsPerPixelY() : TwipsPerPixelX();
    return base::ToPixels(twips / tpp);
}

// This handler is the fallback for the owner's controls: Raise uses it only when the control has
// no handler of its own.
void WireEvents(Container& owner, EventHandler handler) {
    owner.SetIntrinsicEvents(std::move(handler));
}

// Entries of the first list win over entries of the same name in the second. Names are compared
// only with the original entries of the first list, not with those appended here, so a Get and a
// Put of one name in the second list both survive.
std::vector<MemberDesc> Merge(std::vector<MemberDesc> first, const std::vector<MemberDesc>& more) {
    size_t own = first.size();
    for (const auto& m : more) {
        bool taken = std::any_of(first.begin(), first.begin() + static_cast<ptrdiff_t>(own),
                                 [&](const MemberDesc& f) { return SameName(f.name, m.name); });
        if (!taken) first.push_back(m);
    }
    return first;
}

void SetKeyPreview(Container& owner, KeyPreviewHandler handler) {
    owner.SetIntrinsicKeyPreview(std::move(handler));
}

// A doubled ampersand is a literal one and is skipped as a pair: "A && &b" gives 'B'. An ampersand
// at the very end marks nothing, and a caption without a mnemonic, or an empty one, gives 0.
char Mnemonic(const std::string& caption) {
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
    }
    return 0;
}

// Name and index must both match, so an element of a control array is found only by its own index.
// Returns null when nothing fits.
IntrinsicRef FindControl(Container& owner, std::string_view name, int16_t index) {
    for (const auto& c : owner.ControlList().Items()) {
        auto control = std::dynamic_pointer_cast<Intrinsic>(c);
        if (control && SameName(control->Name(), name) && control->Index() == index) {
            return control;
        }
    }
    return nullptr;
}

// Returns null both for a window that is not in the map and for a control that has already gone.
IntrinsicRef FromWindow(HWND hwnd) {
    auto it = Windows().find(hwnd);
    return it == Windows().end() ? nullptr : it->second.lock();
}

// ---- Registry ----

void RegisterIntrinsic(const ClassDesc& desc, Factory factory) {
    // Registering a name or ProgID again replaces the earlier entry for that key. Both keys lead
    // to the same description and factory.
    Registry()[Key(desc.name)] = {&desc, factory};
    if (!desc.progId.empty()) Registry()[Key(desc.progId)] = {&desc, factory};
}

const ClassDesc* FindIntrinsic(std::string_view nameOrProgId) {
    auto it = Registry().find(Key(nameOrProgId));
    return it == Registry().end() ? nullptr : it->second.desc;
}

IntrinsicRef CreateIntrinsic(std::string_view nameOrProgId, Container& owner,
                             const Placement& placement, ChildHost* inside) {
    auto it = Registry().find(Key(nameOrProgId));
    if (it == Registry().end()) {
        base::Raise(429, "", "ActiveX component can't create object: " + std::string(nameOrProgId));
    }
    IntrinsicRef control = it->second.factory();
    // The factory makes a control without an owner; only Place makes it usable. If Place raises an
    // error, the new control is not returned.
    control->Place(owner, placement, inside);
    return control;
}

// ---- ChildHost ----

void ChildHost::PaintChildren(HDC dc) {
    PaintWindowlessControls(m_children, dc, DrawingSurface::PixelScaleOf(ChildScale()));
}

bool ChildHost::RouteChildMouse(UINT msg, WPARAM wparam, LPARAM lparam) {
    return RouteWindowlessMouse(m_children, DrawingSurface::PixelScaleOf(ChildScale()), m_pressed,
                                HostWindow(), msg, wparam, lparam);
}

// ---- Intrinsic ----

LRESULT IntrinsicWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto it = Windows().find(hwnd);
    std::shared_ptr<Intrinsic> control = it == Windows().end() ? nullptr : it->second.lock();
    // The control was looked up before its entry is erased, so this last message still reaches it,
    // and the shared pointer keeps it alive until the call ends.
    if (msg == WM_NCDESTROY) Windows().erase(hwnd);
    // Messages sent while CreateWindowExA is still running land here too, since the window enters
    // the map only after that call returns.
    if (!control || control->m_hwnd != hwnd) return DefWindowProcA(hwnd, msg, wparam, lparam);
    LRESULT result = 0;
    Guarded(control->Name() + ".WindowProc",
            [&] { result = control->HandleMessage(msg, wparam, lparam); });
    return result;
}

// The font's change callback holds a bare pointer to this control, so it must be unhooked before
// the control goes.
Intrinsic::~Intrinsic() {
    if (m_font) m_font->RemoveHolder(this);
    if (m_hfont) DeleteObject(m_hfont);
}

// The order matters. Owner and holder come first because unit conversion and the parent window
// depend on them; the font comes before the window, so OnFont first runs when no window exists.
// The control joins the lists only after its window was created, so a failed creation leaves no
// entry behind.
void Intrinsic::Place(Container& owner, const Placement& placement, ChildHost* inside) {
    m_owner = &owner;
    m_inside = inside;
    m_name = placement.name;
    m_index = placement.index;
    m_left = placement.left;
    m_top = placement.top;
    // The default size is in twips. It goes through whole pixels into the units of the container's
    // scale, which need not be twips.
    m_width = placement.width.value_or(
        static_cast<float>(PixelsToUnitsX(PixelsOf(DefaultWidth(), false))));
    m_height = placement.height.value_or(
        static_cast<float>(PixelsToUnitsY(PixelsOf(DefaultHeight(), true))));
    m_visible = placement.visible;
    // NextTabIndex is asked before the control joins the list. Controls outside the tab order get
    // 0.
    m_tabIndex = InTabOrder() ? placement.tabIndex.value_or(owner.ControlList().NextTabIndex()) : 0;
    m_tabStop = placement.tabStop;
    m_toolTip = placement.toolTipText;
    m_tag = placement.tag;
    FontRef ambient = owner.AmbientFont();
    // Each control gets its own copy of the ambient font, or a new standard font when the owner
    // has none.
    SetFont(ambient ? ambient->Clone() : StdFont::Create());
    if (!m_windowless) CreateOwnWindow();
    owner.ControlList().Add(std::static_pointer_cast<Control>(shared_from_this()));
    // A control inside a holder is in two lists: the owner's, which serves name lookup and tab
    // order, and the holder's children. Move, ZOrder and Destroy must keep both in step.
    if (inside) inside->Children().Add(std::static_pointer_cast<Control>(shared_from_this()));
    OnPlaced();
    ApplyPlacement();
}

void Intrinsic::CreateOwnWindow() {
    EnsureWindowClass();
    RECT r = PixelRect();
    DWORD style = WindowStyle() | (m_visible ? WS_VISIBLE : 0);
    m_hwnd = CreateWindowExA(WindowExStyle(), kWindowClass, m_name.c_str(), style, r.left, r.top,
                             r.right - r.left, r.bottom - r.top, ParentWindow(), 0, 0, 0);
    if (!m_hwnd) base::Raise(5, "", "Could not create the window of " + m_name);
    // From here on messages reach HandleMessage. Creation messages such as WM_CREATE came earlier
    // and are not seen by the control, so setup work belongs in OnPlaced.
    Windows()[m_hwnd] = std::static_pointer_cast<Intrinsic>(shared_from_this());
}

HWND Intrinsic::ParentWindow() const {
    if (m_inside) return m_inside->HostWindow();
    return m_owner ? m_owner->ContainerWindow() : 0;
}

namespace {

// The holder's scale wins over the owner's. The result is null when the owner is not a drawing
// surface; PixelsToUnitsX and PixelsToUnitsY then count in twips.
const DrawingSurface* ScaleOf(Container* owner, ChildHost* inside) {
    if (inside) return inside->ChildScale();
    return dynamic_cast<const DrawingSurface*>(owner);
}

}  // namespace

PixelScale Intrinsic::Scale() const {
    return DrawingSurface::PixelScaleOf(ScaleOf(m_owner, m_inside));
}

double Intrinsic::UnitsToPixelsX(double units) const {
    return Scale().ToPixelsX(units);
}

double Intrinsic::UnitsToPixelsY(double units) const {
    return Scale().ToPixelsY(units);
}

double Intrinsic::PixelsToUnitsX(double pixels) const {
    const DrawingSurface* s = ScaleOf(m_owner, m_inside);
    if (!s) return pixels * TwipsPerPixelX();
    // Subtracting the position of pixel 0 turns a position into a length. If the scale starts at
    // 100 and has one unit per pixel, 20 pixels map to 120, and 120 - 100 leaves 20.
    return s->PixelsToScaleX(pixels) - s->PixelsToScaleX(0);
}

double Intrinsic::PixelsToUnitsY(double pixels) const {
    const DrawingSurface* s = ScaleOf(m_owner, m_inside);
    if (!s) return pixels * TwipsPerPixelY();
    return s->PixelsToScaleY(pixels) - s->PixelsToScaleY(0);
}

RECT Intrinsic::PixelRect() const {
    return Scale().Box(m_left, m_top, m_width, m_height);
}

// A negative size raises error 380 before anything has changed. Setting the same box again does
// nothing, so it causes no repaint and no OnResized.
void Intrinsic::Move(float left, float top, float width, float height) {
    if (width < 0 || height < 0) base::Raise(380);
    if (left == m_left && top == m_top && width == m_width && height == m_height) return;
    bool resized = width != m_width || height != m_height;
    // Marks the old box while the fields still hold it. ApplyPlacement marks the new one; without
    // this call a windowless control would leave its old image behind.
    Invalidate();
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    if (m_owner) m_owner->ControlList().BoxChanged(this);
    if (m_inside) m_inside->Children().BoxChanged(this);
    ApplyPlacement();
    if (resized) OnResized();
}

void Intrinsic::MoveTo(float left, std::optional<float> top, std::optional<float> width,
                       std::optional<float> height) {
    Move(left, top.value_or(m_top), width.value_or(m_width), height.value_or(m_height));
}

void Intrinsic::ApplyPlacement() {
    if (m_hwnd) {
        RECT r = PixelRect();
        MoveWindow(m_hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    }
    Invalidate();
}

// A windowless control has no surface of its own, so its box is marked in the parent window
// instead. After Destroy has set m_destroyed, this does nothing.
void Intrinsic::Invalidate() {
    if (m_destroyed) return;
    if (m_hwnd) {
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return;
    }
    HWND parent = ParentWindow();
    if (!parent) return;
    RECT r = PixelRect();
    InvalidateRect(parent, &r, FALSE);
}

void Intrinsic::Refresh() {
    Invalidate();
    // UpdateWindow paints at once rather than when the queue is empty. For a windowless control,
    // that means the parent's pending damage is painted as well.
    HWND w = m_hwnd ? m_hwnd : ParentWindow();
    if (w) UpdateWindow(w);
}

void Intrinsic::SetVisible(bool visible) {
    if (visible == m_visible) return;
    if (!visible) Invalidate();
    m_visible = visible;
    if (m_hwnd) ShowWindow(m_hwnd, visible ? SW_SHOWNA : SW_HIDE);
    Invalidate();
}

void Intrinsic::SetEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    if (m_hwnd) EnableWindow(m_hwnd, enabled ? TRUE : FALSE);
    Invalidate();
}

// IsWindowVisible also looks at the parent windows, so a control in a hidden holder is refused
// although its own m_visible is true. Windowless controls can never have the focus.
bool Intrinsic::CanFocus() const {
    return m_hwnd && m_visible && m_enabled && m_tabStop && IsWindowVisible(m_hwnd) &&
           IsWindowEnabled(m_hwnd);
}

void Intrinsic::SetTabIndex(int16_t index) {
    if (!m_owner || !InTabOrder()) {
        m_tabIndex = index;
        return;
    }
    // Inside the tab order the change concerns the whole list, so it is not simply stored as
    // above.
    SetTabIndexIn(m_owner->ControlList(), *this, index);
}

void Intrinsic::SetFocus() {
    // TabStop is not tested here: code may focus a control that the Tab key passes over.
    if (!m_hwnd || !m_visible || !m_enabled) base::Raise(5, "", "Invalid procedure call");
    ::SetFocus(m_hwnd);
}

void Intrinsic::TabToNext(bool backwards) {
    if (!m_owner) return;
    std::vector<Intrinsic*> order;
    for (const auto& c : m_owner->ControlList().Items()) {
        auto* i = dynamic_cast<Intrinsic*>(c.get());
        // This control is included even if it cannot take the focus itself, since the search needs
        // it as the starting point.
        if (i && (i == this || i->CanFocus())) order.push_back(i);
    }
    // A stable sort keeps controls with equal tab indexes in list order.
    std::stable_sort(order.begin(), order.end(),
                     [](Intrinsic* a, Intrinsic* b) { return a->m_tabIndex < b->m_tabIndex; });
    auto it = std::find(order.begin(), order.end(), this);
    if (order.size() < 2 || it == order.end()) return;
    size_t at = static_cast<size_t>(it - order.begin());
    // Wraps round at both ends. With three controls, going back from 0 gives (0 + 3 - 1) % 3 = 2;
    // adding the size first keeps the unsigned value from going below zero.
    size_t next = backwards ? (at + order.size() - 1) % order.size() : (at + 1) % order.size();
    ::SetFocus(order[next]->m_hwnd);
}

void Intrinsic::ZOrder(int16_t position) {
    // Position 0 brings the control to the front; every other value sends it to the back.
    bool front = position == 0;
    if (m_owner) m_owner->ControlList().Restack(this, front);
    if (m_inside) m_inside->Children().Restack(this, front);
    if (m_hwnd) {
        SetWindowPos(m_hwnd, front ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    Invalidate();
}

void Intrinsic::Destroy() {
    if (m_destroyed) return;
    // Removal from the lists may drop the last other references, and the members are still needed
    // below.
    auto keepAlive = shared_from_this();
    Invalidate();
    // Set after Invalidate, which does nothing once the flag is on, and before DestroyWindow, so
    // that messages sent during destruction, such as a loss of focus, raise no events.
    m_destroyed = true;
    if (m_owner) m_owner->ControlList().Remove(this);
    if (m_inside) m_inside->Children().Remove(this);
    if (m_hwnd) {
        HWND hwnd = m_hwnd;
        DestroyWindow(hwnd);
        // WM_NCDESTROY normally erased the entry already; erasing a missing key has no effect.
        Windows().erase(hwnd);
        m_hwnd = 0;
    }
}

base::ObjectRef Intrinsic::ParentObject() const {
    return m_owner ? m_owner->ParentObject() : nullptr;
}

base::ObjectRef Intrinsic::ContainerObject() const {
    // A holder that is itself a control is the container; otherwise the container is the same
    // object as the parent.
    if (auto* holder = dynamic_cast<Intrinsic*>(m_inside)) return holder->shared_from_this();
    return ParentObject();
}

void Intrinsic::SetFont(const FontRef& font) {
    if (!font) base::Raise(base::kErrObjectRequired);
    if (m_font) m_font->RemoveHolder(this);
    m_font = font;
    // The callback captures a bare pointer, so each AddHolder needs the matching RemoveHolder,
    // done here on a change of font and in the destructor.
    m_font->AddHolder(this, [this](const std::string&) { OnFontChanged(); });
    OnFontChanged();
}

void Intrinsic::OnFontChanged() {
    // Drops the cached handle; FontHandle builds a new one when it is next needed. OnFont is held
    // back until Place has set an owner.
    if (m_hfont) DeleteObject(m_hfont);
    m_hfont = 0;
    if (m_owner) OnFont();
    Invalidate();
}

HFONT Intrinsic::FontHandle() {
    if (!m_hfont) m_hfont = m_font->CreateHFont();
    return m_hfont;
}

// The returned object must go back through DeselectFont before the font changes, because GDI does
// not delete a font that is still selected.
HGDIOBJ Intrinsic::SelectFont(HDC dc) {
    return SelectObject(dc, FontHandle());
}

void Intrinsic::DeselectFont(HDC dc, HGDIOBJ old) {
    SelectObject(dc, old);
}

void Intrinsic::SetBackColor(OLE_COLOR c) {
    m_backColor = c;
    Invalidate();
}

void Intrinsic::SetForeColor(OLE_COLOR c) {
    m_foreColor = c;
    Invalidate();
}

// Passes the arguments by reference and returns them as the handler left them. An array element's
// index goes first but is taken off the result: for index 2, KeyDown with 65 and 0 calls the
// handler with 2, 65, 0, and if it clears the key code, 0 and 0 come back.
std::vector<base::Variant> Intrinsic::Raise(std::string_view event,
                                            std::vector<base::Variant> values) {
    if (m_destroyed) return values;  // a control going away raises nothing more
    auto keepAlive = shared_from_this();
    std::vector<base::Variant> all;
    if (m_index >= 0) all.emplace_back(m_index);
    for (auto& v : values) all.push_back(v);
    std::vector<base::Variant> refs;
    // The references point into the vector, so it must be complete before this loop; a later
    // push_back could move its elements.
    for (auto& v : all) refs.push_back(base::Variant::ByRef(&v));
    // Works on a copy, so the handler stays valid even if it is replaced or the control is
    // destroyed while it runs.
    EventHandler handler = m_handler;
    if (!handler && m_owner) handler = m_owner->IntrinsicEvents();
    if (handler) {
        std::string name(event);
        Guarded(m_name + "_" + name, [&] { handler(*this, name, refs); });
    }
    if (m_index >= 0) all.erase(all.begin());
    return all;
}

// ---- Drawing and input ----

void Intrinsic::PaintWindowless(HDC containerDC) {
    if (!m_visible) return;
    RECT box = PixelRect();
    // Only where the damage meets it: a form of many labels repaints one, not all.
    RECT clip;
    // Right and bottom edges are exclusive, so boxes that merely touch do not overlap and nothing
    // is drawn.
    if (GetClipBox(containerDC, &clip) == NULLREGION || clip.left >= box.right ||
        box.left >= clip.right || clip.top >= box.bottom || box.top >= clip.bottom)
        return;
    // Saving and restoring the DC confines the clipping, and whatever Draw selects or sets, to
    // this control.
    int saved = SaveDC(containerDC);
    IntersectClipRect(containerDC, box.left, box.top, box.right, box.bottom);
    Draw(containerDC, box);
    RestoreDC(containerDC, saved);
}

bool Intrinsic::HitsPixel(int x, int y) const {
    if (!m_windowless || !m_visible || !m_enabled) return false;
    RECT r = PixelRect();
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Takes x and y in the parent's pixels. The control and its events get them relative to the
// control's own corner, the events in twips: 10 pixels from the left edge are 150 at 15 twips per
// pixel.
void Intrinsic::WindowlessMouse(UINT msg, WPARAM wparam, int x, int y) {
    RECT r = PixelRect();
    float ex = static_cast<float>((x - r.left) * TwipsPerPixelX());
    float ey = static_cast<float>((y - r.top) * TwipsPerPixelY());
    OnMouse(msg, wparam, x - r.left, y - r.top);
    MouseEvent(msg, wparam, x - r.left, y - r.top, ex, ey);
}

// A left double-click on a control that supports it raises MouseDown, MouseUp, Click, DblClick,
// MouseUp. The second press raises DblClick instead of MouseDown, and the second release no Click.
void Intrinsic::MouseEvent(UINT msg, WPARAM wparam, int x, int y, float ex, float ey) {
    auto keepAlive = shared_from_this();
    int16_t shift = ShiftState();
    int16_t button = ButtonOf(msg);
    RECT r = PixelRect();
    // With the mouse captured, a release can arrive from outside the control. It still raises
    // MouseUp but no Click.
    bool inside = x >= 0 && y >= 0 && x < r.right - r.left && y < r.bottom - r.top;
    if (msg == WM_MOUSEMOVE) {
        Raise("MouseMove", {base::Variant(MouseButtonsOf(wparam)), base::Variant(shift),
                            base::Variant(ex), base::Variant(ey)});
        return;
    }
    bool doubleClick =
        msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
    if (IsPress(msg)) {
        m_buttons |= button;
        // Counts as a double-click only if the previous release made a click. Otherwise this press
        // raises an ordinary MouseDown.
        if (doubleClick && button == 1 && m_lastReleaseClicked && HasDblClick()) {
            m_lastReleaseClicked = false;
            m_inDoubleClick = true;
            Raise("DblClick");
            return;
        }
        m_lastReleaseClicked = false;
        Raise("MouseDown",
              {base::Variant(button), base::Variant(shift), base::Variant(ex), base::Variant(ey)});
        return;
    }
    if (!IsRelease(msg)) return;
    m_buttons &= static_cast<int16_t>(~button);
    Raise("MouseUp",
          {base::Variant(button), base::Variant(shift), base::Variant(ex), base::Variant(ey)});
    // Noted before the flag is cleared, since the test for Click below still needs it.
    bool secondRelease = m_inDoubleClick && button == 1;
    if (secondRelease) m_inDoubleClick = false;
    const bool clicking = button == 1 || ClicksOnAnyButton();
    if (clicking && inside && ClicksOnRelease() && !secondRelease) {
        m_lastReleaseClicked = true;
        Raise("Click");
    }
}

LRESULT Intrinsic::HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
    auto keepAlive = shared_from_this();
    UINT keyMsg = PlainKeyMessage(msg);
    if ((keyMsg == WM_KEYDOWN || keyMsg == WM_KEYUP || keyMsg == WM_CHAR) && m_owner) {
        if (KeyPreviewHandler preview = m_owner->IntrinsicKeyPreview()) {
            int16_t key = static_cast<int16_t>(wparam & 0xFF);
            preview(keyMsg, key, ShiftState());
            // A key of 0 after the preview ends the message here, as does a preview that destroyed
            // the window. Otherwise the key, possibly changed, replaces the original.
            if (key == 0 || !m_hwnd) return 0;
            wparam = static_cast<WPARAM>(key);
        }
    }
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps{};
            HDC dc = BeginPaint(m_hwnd, &ps);
            RECT client{};
            GetClientRect(m_hwnd, &client);
            Draw(dc, client);
            EndPaint(m_hwnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            // Reports the background as erased, which avoids flicker but means Draw has to cover
            // the whole client area.
            return 1;
        case WM_SETFOCUS:
            OnFocus(true);
            Raise("GotFocus");
            return 0;
        case WM_KILLFOCUS:
            OnFocus(false);
            Raise("LostFocus");
            return 0;
        case WM_KEYDOWN: {
            auto out = Raise("KeyDown", {base::Variant(static_cast<int16_t>(wparam)),
                                         base::Variant(ShiftState())});
            // The code as the handler left it counts from here on: if it turns Enter (13) into Tab
            // (9), the focus moves on.
            int16_t code = out.empty() ? 0 : out[0].ToInteger();
            if (code == 0 || !m_hwnd) return 0;  // cancelled, or the handler unloaded it
            if (code == VK_TAB && !WantsTab()) {
                TabToNext((ShiftState() & 1) != 0);
                return 0;
            }
            // Enter and Escape go to the default and the cancel button first; OnKeyDown sees them
            // only when no button took them. A control that wants Enter keeps it.
            if (m_owner && code == VK_RETURN && !WantsEnter() &&
                PressDefaultButton(*m_owner, false)) {
                return 0;
            }
            if (m_owner && code == VK_ESCAPE && PressDefaultButton(*m_owner, true)) return 0;
            OnKeyDown(code, ShiftState());
            return 0;
        }
        case WM_KEYUP:
            Raise("KeyUp",
                  {base::Variant(static_cast<int16_t>(wparam)), base::Variant(ShiftState())});
            return 0;
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP: {
            // Only the events: the keys with Alt are not the control's own editing keys.
            auto out =
                Raise(msg == WM_SYSKEYDOWN ? "KeyDown" : "KeyUp",
                      {base::Variant(static_cast<int16_t>(wparam)), base::Variant(ShiftState())});
            // A handler that sets the key to 0 also stops the system's treatment of it. Otherwise
            // DefWindowProcA must get it, or menu keys and Alt+F4 would stop working.
            if (!m_hwnd || out.empty() || out[0].ToInteger() == 0) return 0;
            return DefWindowProcA(m_hwnd, msg, wparam, lparam);
        }
        case WM_CHAR: {
            // WM_KEYDOWN has already used Tab to move the focus, so its character must not raise
            // KeyPress or be typed.
            if (wparam == '\t' && !WantsTab()) return 0;
            auto out = Raise("KeyPress", {base::Variant(static_cast<int16_t>(wparam & 0xFF))});
            int16_t ascii = out.empty() ? 0 : out[0].ToInteger();
            if (ascii != 0 && m_hwnd) OnChar(ascii);
            return 0;
        }
        default:
            break;
    }
    if (msg == WM_MOUSEMOVE || IsPress(msg) || IsRelease(msg)) {
        int x = GET_X_LPARAM(lparam), y = GET_Y_LPARAM(lparam);
        HWND focusBefore = GetFocus();
        // The capture brings the release here even when the pointer has left the control.
        if (IsPress(msg)) SetCapture(m_hwnd);
        // Kept while another button is still down, so that its release arrives here too.
        if (IsRelease(msg) && MouseButtonsOf(wparam) == 0 && GetCapture() == m_hwnd) {
            ReleaseCapture();
        }
        OnMouse(msg, wparam, x, y);
        if (!m_hwnd) return 0;  // a handler destroyed the control
        MouseEvent(msg, wparam, x, y, EventX(x), EventY(y));
        // As for user controls: MouseDown first, then the focus, unless a handler moved it.
        if (IsPress(msg) && m_hwnd && CanFocus() && focusBefore != m_hwnd &&
            GetFocus() == focusBefore) {
            ::SetFocus(m_hwnd);
        }
        return 0;
    }
    return DefWindowProcA(m_hwnd, msg, wparam, lparam);
}

// ---- Member table ----

std::vector<MemberDesc> Intrinsic::CommonMembers() {
    using I = Intrinsic;
    // Base of the member ids; a property's Get and Put share one. The offsets do not follow the
    // order of the table: 17 is already taken by Container, so a new member starts at 18.
    constexpr int32_t b = 0x40010000;
    return {
        Get("Name", b + 0, &I::Name, Text()),
        Get("Index", b + 1, &I::Index, Integer()),
        Get("Left", b + 2, &I::Left, Single()),
        Put("Left", b + 2, &I::SetLeft, {Param("v", Single())}),
        Get("Top", b + 3, &I::Top, Single()),
        Put("Top", b + 3, &I::SetTop, {Param("v", Single())}),
        Get("Width", b + 4, &I::Width, Single()),
        Put("Width", b + 4, &I::SetWidth, {Param("v", Single())}),
        Get("Height", b + 5, &I::Height, Single()),
        Put("Height", b + 5, &I::SetHeight, {Param("v", Single())}),
        Get("Visible", b + 6, &I::Visible, Boolean()),
        Put("Visible", b + 6, &I::SetVisible, {Param("v", Boolean())}),
        Get("Enabled", kDispidEnabled, &I::Enabled, Boolean()),
        Put("Enabled", kDispidEnabled, &I::SetEnabled, {Param("v", Boolean())}),
        Get("TabIndex", b + 7, &I::TabIndex, Integer()),
        Put("TabIndex", b + 7, &I::SetTabIndex, {Param("v", Integer())}),
        Get("TabStop", b + 8, &I::TabStop, Boolean()),
        Put("TabStop", b + 8, &I::SetTabStop, {Param("v", Boolean())}),
        Get("Tag", b + 9, &I::Tag, Text()),
        Put("Tag", b + 9, &I::SetTag, {Param("v", Text())}),
        Get("ToolTipText", b + 10, &I::ToolTipText, Text()),
        Put("ToolTipText", b + 10, &I::SetToolTipText, {Param("v", Text())}),
        Get("hWnd", b + 11, &I::hWnd, Long()),
        Get("Parent", b + 12, &I::ParentObject, ObjectType()),
        Get("Container", b + 17, &I::ContainerObject, ObjectType()),
        MoveMethod<Intrinsic>(b + 13),
        Method("ZOrder", b + 14, &I::ZOrder,
               {Optional("Position", Integer(), base::Variant(int16_t{0}))}),
        Method("SetFocus", b + 15, &I::SetFocus),
        Method("Refresh", b + 16, &I::Refresh),
        Get("Font", kDispidFont, &I::Font, FontType()),
        PutRef("Font", kDispidFont, &I::SetFont, {Param("v", FontType())}),
        Get("BackColor", kDispidBackColor, &I::BackColor, Colour()),
        Put("BackColor", kDispidBackColor, &I::SetBackColor, {Param("v", Colour())}),
        Get("ForeColor", kDispidForeColor, &I::ForeColor, Colour()),
        Put("ForeColor", kDispidForeColor, &I::SetForeColor, {Param("v", Colour())}),
    };
}

std::vector<MemberDesc> Intrinsic::MouseEvents() {
    // The parameters must stay in the order in which MouseEvent passes its values; X and Y are
    // Single.
    auto mouse = [](std::string name, int32_t id) {
        return Event(std::move(name), id,
                     {Param("Button", Integer()), Param("Shift", Integer()), Param("X", Single()),
                      Param("Y", Single())});
    };
    return {Event("Click", kDispidClick), Event("DblClick", kDispidDblClick),
            mouse("MouseDown", kDispidMouseDown), mouse("MouseMove", kDispidMouseMove),
            mouse("MouseUp", kDispidMouseUp)};
}

std::vector<MemberDesc> Intrinsic::KeyEvents() {
    // Parameter order and types match the values HandleMessage raises. KeyCode and KeyAscii are
    // read back after the call, so a handler can change or cancel the key.
    return {
        Event("KeyDown", kDispidKeyDown, {Param("KeyCode", Integer()), Param("Shift", Integer())}),
        Event("KeyPress", kDispidKeyPress, {Param("KeyAscii", Integer())}),
        Event("KeyUp", kDispidKeyUp, {Param("KeyCode", Integer()), Param("Shift", Integer())}),
        Event("GotFocus", 0x40020001), Event("LostFocus", 0x40020002)};
}

}  // namespace runtime::intrinsics
