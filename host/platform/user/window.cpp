// Window classes and windows: creation, destruction, relations, window data, text, properties
// and window regions.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <unordered_map>

#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/surface.h"
#include "host/platform/kernel/handles.h"
#include "host/platform/kernel/memory.h"
#include "host/platform/kernel/system.h"
#include "host/platform/kernel/threads.h"
#include "host/platform/user/draw/draw.h"
#include "host/platform/user/window.h"

namespace user {

// Bytes are folded with tolower before comparing, so names that differ only in case are one key in
// the class map: "Button" and "BUTTON" each test as not less than the other. The casts to unsigned
// char are needed because tolower is undefined for negative char values.
bool NoCaseLess::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) <
               std::tolower(static_cast<unsigned char>(y));
    });
}

namespace {

// The windows map keeps each window alive until DestroyTree or DestroyAllWindows erases its entry.
// Classes are shared with the windows made from them, so a class outlives its entry here for as
// long as some window still points to it.
struct Registry {
    std::map<std::string, std::shared_ptr<WindowClass>, NoCaseLess> classes;
    std::unordered_map<HWND, WindowRef> windows;
    std::vector<std::function<void(HWND)>> destroyListeners;
    ATOM nextAtom = 0xC000;
    int defaultPlacements = 0;
    WindowRef desktop;
};

// The registry is built on the first call, so code that runs during static initialisation can use
// it whatever the order of the source files.
Registry& State() {
    static Registry registry;
    return registry;
}

// A value below 0x10000 is an integer atom passed in place of a pointer and must not be
// dereferenced. It becomes text instead: atom 5 is stored as "#5", which is also the key for the
// literal name "#5".
std::string PropKey(const char* name) {
    const auto value = reinterpret_cast<uintptr_t>(name);
    if (value < 0x10000) return "#" + std::to_string(value);
    return name;
}

// The text is cut to leave room for the terminator: "Hello" with a capacity of 4 writes "Hel" and
// a zero byte. Capacity 0 has to return early, because capacity - 1 would wrap to a huge unsigned
// value.
void WriteText(ADDR32 address, uint32_t capacity, const std::string& text) {
    if (capacity == 0 || address == 0) return;
    const uint32_t length = std::min<uint32_t>(static_cast<uint32_t>(text.size()), capacity - 1);
    std::string copy = text.substr(0, length);
    copy.push_back('\0');
    kernel::WriteMemory(address, copy.data(), length + 1);
}

}  // namespace

// The procedure and the extra size are read through m_class because the windowClass parameter has
// already been moved from. The window holds its own procedure value, so replacing it through
// GWL_WNDPROC leaves the class and its other windows as they were.
Window::Window(HWND handle, std::shared_ptr<WindowClass> windowClass, DWORD style, DWORD exStyle,
               HINSTANCE instance)
    : m_handle(handle),
      m_class(std::move(windowClass)),
      m_style(style),
      m_exStyle(exStyle),
      m_proc(m_class->proc),
      m_instance(instance),
      m_extra(static_cast<size_t>(m_class->windowExtra), 0) {}

std::shared_ptr<Window> Window::NewDesktop(HWND handle, std::shared_ptr<WindowClass> cls,
                                           SIZE screen) {
    auto desktop = std::make_shared<Window>(handle, std::move(cls),
                                            WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0);
    desktop->m_isDesktop = true;
    desktop->m_rect = {0, 0, screen.cx, screen.cy};
    desktop->m_client = desktop->m_rect;
    return desktop;
}

// What counts is the parent, not the style: a window with WS_CHILD whose parent is the desktop is
// still top-level.
bool Window::IsTopLevel() const {
    return !m_isDesktop && m_parent == DesktopHandle();
}

// Index 0 is the top of the Z order. A position past the end is clamped, so it appends. The child
// must already be in the windows map, or the lookup after the insertion finds nothing and no
// damage is recorded.
void Window::InsertChild(size_t position, HWND child) {
    m_children.insert(
        m_children.begin() + static_cast<std::ptrdiff_t>(std::min(position, m_children.size())),
        child);
    NoteWindowTreeChanged();
    if (auto c = FindIncludingDying(child)) DamageWindow(*c);
}

void Window::RemoveChild(HWND child) {
    // Damage is recorded while the child is still in the list and in the windows map, the mirror
    // image of InsertChild. The lookup includes dying windows because DestroyTree comes here after
    // marking the window destroyed.
    if (auto c = FindIncludingDying(child)) DamageRemoved(*c);
    std::erase(m_children, child);
    NoteWindowTreeChanged();
}

// The desktop is made on first use and entered in the windows map like any other window, so parent
// walks can end on it. Nothing inside the branch may look up a window: FindIncludingDying calls
// back here, and until s.desktop is set that would recurse.
Window& Desktop() {
    auto& s = State();
    if (!s.desktop) {
        auto cls = std::make_shared<WindowClass>();
        cls->name = "#32769";
        cls->background = COLOR_BACKGROUND + 1;
        s.desktop = Window::NewDesktop(kernel::NewHandle(), cls, ScreenSize());
        s.windows[s.desktop->Handle()] = s.desktop;
    }
    return *s.desktop;
}

HWND DesktopHandle() {
    return Desktop().Handle();
}

// True means the call was refused and the caller must return its failure value.
bool RefusedOffUiThread(const char* function) {
    return kernel::threads::RefusedOnWorkerThread(
        function, "only PostMessageA and SendMessageA may be called there");
}

// A window in the middle of destruction is still found here, so handlers of WM_DESTROY and
// WM_NCDESTROY can use their handle. It stops being found once DestroyTree calls MarkDestroyed.
WindowRef Find(HWND hwnd) {
    if (RefusedOffUiThread("a window function")) return nullptr;
    auto w = FindIncludingDying(hwnd);
    return (w && !w->Destroyed()) ? w : nullptr;
}

// This also returns windows already marked destroyed, up to the moment DestroyTree erases them.
// The call to Desktop makes sure the desktop's own entry exists before the search.
WindowRef FindIncludingDying(HWND hwnd) {
    Desktop();
    auto& windows = State().windows;
    auto it = windows.find(hwnd);
    return it == windows.end() ? nullptr : it->second;
}

// The count includes the desktop itself and windows still being destroyed.
size_t WindowCount() {
    Desktop();
    return State().windows.size();
}

std::vector<HWND> AllWindows() {
    std::vector<HWND> out;
    // The walk is depth first: a window comes before its descendants, and siblings come in Z order
    // from the top. The desktop is left out, and a child that Find rejects is skipped with its
    // whole subtree.
    std::function<void(const Window&)> walk = [&](const Window& w) {
        for (HWND child : w.Children()) {
            auto c = Find(child);
            if (!c) continue;
            out.push_back(child);
            walk(*c);
        }
    };
    walk(Desktop());
    return out;
}

// Climbs the parents until a top-level window is reached, which may be the starting window itself.
// The desktop and unknown handles give 0.
HWND TopLevelOf(HWND hwnd) {
    auto w = FindIncludingDying(hwnd);
    while (w && !w->IsDesktop() && !w->IsTopLevel()) w = FindIncludingDying(w->Parent());
    return (w && !w->IsDesktop()) ? w->Handle() : 0;
}

// A window counts as its own descendant. SetParent relies on this to refuse making a window its
// own parent.
bool IsDescendant(HWND ancestor, HWND hwnd) {
    for (auto w = FindIncludingDying(hwnd); w; w = FindIncludingDying(w->Parent())) {
        if (w->Handle() == ancestor) return true;
        if (w->IsDesktop()) break;
    }
    return false;
}

bool IsTooltipWindow(const Window& w) {
    return NoCaseLess::Equal(w.Class()->name, "tooltips_class32");
}

// Two names are equal when neither sorts before the other, which keeps this test in step with the
// ordering of the class map.
bool NoCaseLess::Equal(std::string_view a, std::string_view b) {
    NoCaseLess less;
    return !less(a, b) && !less(b, a);
}

// ---- Blocks in the 32-bit space
// ------------------------------------------------------------------

ScopedBlock::ScopedBlock(const void* data, uint32_t size) {
    // At least one byte is requested, so empty data still gets a real address and 0 is left to
    // mean that the allocation failed.
    m_address = kernel::AllocateBlock(std::max<uint32_t>(size, 1));
    if (m_address != 0 && size != 0) kernel::WriteMemory(m_address, data, size);
}

ScopedBlock::ScopedBlock(std::string_view text) {
    const auto size = static_cast<uint32_t>(text.size() + 1);
    m_address = kernel::AllocateBlock(size);
    if (m_address == 0) return;
    // A string_view need not end in a zero byte, so the text is copied into a string, whose c_str
    // supplies the terminator counted in size: "abc" takes 4 bytes.
    std::string copy(text);
    kernel::WriteMemory(m_address, copy.c_str(), size);
}

// The block dies with this object, so its address may be handed to a synchronous Send but must not
// be kept by the receiver.
ScopedBlock::~ScopedBlock() {
    if (m_address != 0) kernel::FreeBlock(m_address);
}

// ---- Creation --------------------------------------------------------------------------------

namespace {

// CW_USEDEFAULT in x decides for y as well, and in width for height; whatever the caller passed in
// the second value is then overwritten. Children get zeros, top-level windows a cascade position
// and three quarters of the screen.
void PlaceDefault(Window& w, int& x, int& y, int& width, int& height, bool child) {
    if (child) {
        if (x == CW_USEDEFAULT) x = y = 0;
        if (width == CW_USEDEFAULT) width = height = 0;
        return;
    }
    const SIZE screen = ScreenSize();
    if (x == CW_USEDEFAULT) {
        const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
        // The counter cycles through 0 to 7. With a step of 23 pixels the first window opens at
        // 0,0, the third at 46,46, and the ninth is back at 0,0.
        const int n = State().defaultPlacements++ % 8;
        x = y = step * n;
    }
    if (width == CW_USEDEFAULT) {
        width = screen.cx * 3 / 4;
        height = screen.cy * 3 / 4;
    }
}

// Sends WM_NCCALCSIZE for `window` (parent coordinates) and stores the client rectangle.
void CalculateClient(Window& w, const RECT& window) {
    NCCALCSIZE_PARAMS params{};
    // The three rectangles are the proposed window, the current window and the current client
    // area, in parent coordinates. The client area is stored relative to the window's corner, so
    // the window's left and top are added for the third.
    params.rgrc[0] = window;
    params.rgrc[1] = w.Rect();
    params.rgrc[2] = {w.Rect().left + w.Client().left, w.Rect().top + w.Client().top,
                      w.Rect().left + w.Client().right, w.Rect().top + w.Client().bottom};
    ScopedBlock block(&params, sizeof(params));
    // If no block could be allocated the message is not sent, and the client area becomes the
    // whole window.
    if (block.Address() != 0) {
        Send(w.Handle(), WM_NCCALCSIZE, TRUE, static_cast<LPARAM>(block.Address()));
        params = kernel::Read<NCCALCSIZE_PARAMS>(block.Address());
    }
    RECT c = params.rgrc[0];
    // The answer comes from a window procedure, so it is forced inside the window, and left and
    // top are settled before right and bottom. For a window from 10 to 110, an answer of left 120
    // and right 5 becomes 110 and 110: an empty client area, not one of negative width.
    c.left = std::clamp(c.left, window.left, window.right);
    c.right = std::clamp(c.right, c.left, window.right);
    c.top = std::clamp(c.top, window.top, window.bottom);
    c.bottom = std::clamp(c.bottom, c.top, window.bottom);
    w.SetClient(
        {c.left - window.left, c.top - window.top, c.right - window.left, c.bottom - window.top});
}

}  // namespace

void RecalculateClient(Window& w) {
    CalculateClient(w, w.Rect());
}

}  // namespace user

using namespace user;

ATOM RegisterClassA(const WNDCLASSA* wc) {
    if (RefusedOffUiThread("RegisterClassA")) return 0;
    if (!wc || !wc->lpszClassName || !*wc->lpszClassName) return 0;
    auto& s = State();
    // Names are compared without case, and a second registration fails without touching the
    // existing class.
    if (s.classes.count(wc->lpszClassName)) return 0;
    auto cls = std::make_shared<WindowClass>();
    cls->name = wc->lpszClassName;
    cls->atom = s.nextAtom++;
    cls->style = wc->style;
    cls->proc = wc->lpfnWndProc;
    cls->classExtra = std::max(0, wc->cbClsExtra);
    // A negative size becomes 0, which matters because the Window constructor casts this value to
    // size_t to size its storage.
    cls->windowExtra = std::clamp(wc->cbWndExtra, 0, 40000);
    cls->instance = wc->hInstance;
    cls->icon = wc->hIcon;
    cls->cursor = wc->hCursor;
    cls->background = wc->hbrBackground;
    s.classes[cls->name] = cls;
    return cls->atom;
}

namespace user {

// False also covers a class that already exists, so it does not by itself mean failure. That check
// comes first so that repeated calls do not register the procedure again.
bool EnsureWindowClass(const WindowClassInfo& info) {
    if (State().classes.count(info.name)) return false;
    WNDCLASSA wc{};
    wc.style = info.style;
    wc.lpfnWndProc = RegisterWindowProc(info.procName, info.proc);
    wc.hCursor = info.cursor;
    wc.hbrBackground = info.background;
    wc.lpszClassName = info.name;
    return RegisterClassA(&wc) != 0;
}

}  // namespace user

BOOL UnregisterClassA(const char* className, HINSTANCE) {
    if (!className) return FALSE;
    auto& s = State();
    auto it = s.classes.find(std::string_view(className));
    if (it == s.classes.end()) return FALSE;
    // A window counts as a user of the class until it is marked destroyed, so one still handling
    // WM_NCDESTROY blocks the removal.
    for (const auto& [handle, w] : s.windows) {
        if (!w->Destroyed() && w->Class() == it->second) return FALSE;  // still in use
    }
    s.classes.erase(it);
    return TRUE;
}

BOOL GetClassInfoA(HINSTANCE, const char* className, WNDCLASSA* out) {
    if (!className || !out) return FALSE;
    auto& s = State();
    auto it = s.classes.find(std::string_view(className));
    if (it == s.classes.end()) return FALSE;
    const WindowClass& c = *it->second;
    out->style = c.style;
    out->lpfnWndProc = c.proc;
    out->cbClsExtra = c.classExtra;
    out->cbWndExtra = c.windowExtra;
    out->hInstance = c.instance;
    out->hIcon = c.icon;
    out->hCursor = c.cursor;
    out->hbrBackground = c.background;
    out->lpszMenuName = nullptr;
    // This points into the class object's own string. It stays valid only while the class is
    // registered or some window still holds it.
    out->lpszClassName = c.name.c_str();
    return TRUE;
}

int GetClassNameA(HWND hwnd, char* buffer, int size) {
    auto w = Find(hwnd);
    if (!w || !buffer || size <= 0) return 0;
    const std::string& name = w->Class()->name;
    // One byte is kept for the terminator, and the result does not count it: "Button" with size 4
    // gives "But" and returns 3.
    const int n = std::min<int>(static_cast<int>(name.size()), size - 1);
    std::memcpy(buffer, name.data(), static_cast<size_t>(n));
    buffer[n] = '\0';
    return n;
}

// The window is registered and linked to its parent before it gets any message, so its procedure
// can use the handle at once. Any Send may end with the window destroyed, which is why the handle
// is looked up again at several points; w keeps the object itself alive meanwhile.
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                     int x, int y, int width, int height, HWND parent, HMENU menu,
                     HINSTANCE instance, ADDR32 param) {
    if (RefusedOffUiThread("CreateWindowExA") || !className) return 0;
    auto& s = State();
    auto cls = s.classes.find(std::string_view(className));
    if (cls == s.classes.end()) return 0;
    const bool child = (style & WS_CHILD) != 0;
    auto parentWindow = parent ? Find(parent) : nullptr;
    if (parent && !parentWindow) return 0;
    if (child && !parentWindow) return 0;

    auto w = std::make_shared<Window>(kernel::NewHandle(), cls->second, style, exStyle, instance);
    if (child) {
        w->SetParent(parent);
        w->SetId(static_cast<LONG>(menu));
    } else {
        w->SetParent(DesktopHandle());
        // An owner is always a top-level window: when a control is passed as the parent, its
        // top-level ancestor becomes the owner.
        w->SetOwner((parentWindow && !parentWindow->IsDesktop()) ? TopLevelOf(parent) : 0);
    }
    // Overlapped windows always carry a caption.
    if (!child && !(style & WS_POPUP)) w->SetStyleBits(WS_CAPTION | WS_CLIPSIBLINGS, true);
    // Defaults are resolved before the rectangle and the CREATESTRUCTA are filled, so the
    // procedure sees real numbers and not CW_USEDEFAULT.
    PlaceDefault(*w, x, y, width, height, child);
    w->SetRect({x, y, x + std::max(0, width), y + std::max(0, height)});
    // Until WM_NCCALCSIZE has been answered, the client area covers the whole window.
    w->SetClient({0, 0, w->Width(), w->Height()});
    // This has to come before InsertChild, which looks the new window up by its handle.
    s.windows[w->Handle()] = w;

    Window& parentRef = *Find(w->Parent());
    const auto& siblings = parentRef.Children();
    size_t position = 0;
    // Children and topmost windows go to the front. Another top-level window goes just above the
    // first one that is not topmost: with two topmost windows ahead of two plain ones, position is
    // 2. If there is no plain window the search ends at the end of the list and the new one is
    // appended.
    if (!child && !(exStyle & WS_EX_TOPMOST)) {
        auto firstPlain = std::find_if(siblings.begin(), siblings.end(), [](HWND h) {
            auto sib = Find(h);
            return sib && !(sib->ExStyle() & WS_EX_TOPMOST);
        });
        position = static_cast<size_t>(firstPlain - siblings.begin());
    }
    parentRef.InsertChild(position, w->Handle());
    ResizeImage(*w);

    const HWND hwnd = w->Handle();
    const std::string name = windowName ? windowName : "";
    ScopedBlock nameBlock(name);
    ScopedBlock classBlock{std::string_view(className)};
    CREATESTRUCTA cs{};
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.cy = height;
    cs.cx = width;
    cs.y = y;
    cs.x = x;
    cs.style = static_cast<LONG>(style);
    // A null name is passed on as address 0, so the procedure can tell it from an empty string.
    cs.lpszName = windowName ? nameBlock.Address() : 0;
    cs.lpszClass = classBlock.Address();
    cs.dwExStyle = exStyle;
    // The same block serves WM_NCCREATE and WM_CREATE, and it is freed when this function returns.
    ScopedBlock csBlock(&cs, sizeof(cs));
    const auto lparam = static_cast<LPARAM>(csBlock.Address());

    // A zero answer cancels the creation here, while for WM_CREATE the refusing answer is -1.
    if (!Send(hwnd, WM_NCCREATE, 0, lparam)) {
        DestroyWindow(hwnd);
        return 0;
    }
    if (!Find(hwnd)) return 0;
    // The client area is worked out before WM_CREATE, so a handler that lays out its children
    // there reads the final size.
    RecalculateClient(*w);
    if (Send(hwnd, WM_CREATE, 0, lparam) == -1) {
        DestroyWindow(hwnd);
        return 0;
    }
    if (!Find(hwnd)) return 0;
    Send(hwnd, WM_SIZE, SIZE_RESTORED,
         MAKELPARAM(w->Client().right - w->Client().left, w->Client().bottom - w->Client().top));
    Send(hwnd, WM_MOVE, 0,
         MAKELPARAM(w->Rect().left + w->Client().left, w->Rect().top + w->Client().top));
    if (child && !(exStyle & WS_EX_NOPARENTNOTIFY) && Find(parent)) {
        Send(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, w->Id()), static_cast<LPARAM>(hwnd));
    }
    if (!Find(hwnd)) return 0;
    InvalidateWhole(*w, true, true);
    // The current style is read, not the argument, so changes made by the handlers count. The bit
    // is cleared first so that ShowWindow starts from a hidden window.
    if (w->Style() & WS_VISIBLE) {
        w->SetStyleBits(WS_VISIBLE, false);
        ShowWindow(hwnd, (exStyle & WS_EX_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    }
    return Find(hwnd) ? hwnd : 0;
}

// ---- Destruction -----------------------------------------------------------------------------

namespace user {
namespace {

// This relies on the window's stored parent, so it must run before that is changed.
void Unlink(Window& w) {
    if (auto parent = FindIncludingDying(w.Parent())) parent->RemoveChild(w.Handle());
}

// For a parent P with a child C the messages run P WM_DESTROY, C WM_DESTROY, C WM_NCDESTROY, P
// WM_NCDESTROY. The caller must pass a reference of its own, not the one inside the windows map,
// because that entry is erased at the end while w is still bound.
void DestroyTree(const WindowRef& w) {
    const HWND hwnd = w->Handle();
    // Set before any message goes out: a handler that calls DestroyWindow on the same handle then
    // gets TRUE at once and does not start a second teardown.
    w->BeginDestroying();

    // Owned windows go first, whole. Only top-level windows are owned, so the desktop's children
    // are all there is to look through.
    std::vector<HWND> owned;
    // The handles are collected first because destroying a window alters the list being read here.
    for (HWND handle : Desktop().Children()) {
        auto other = Find(handle);
        if (other && other->Owner() == hwnd && !other->Destroying()) owned.push_back(handle);
    }
    for (HWND h : owned) DestroyWindow(h);

    w->SetStyleBits(WS_VISIBLE, false);
    ForgetInputStateOf(hwnd);
    if ((w->Style() & WS_CHILD) && !(w->ExStyle() & WS_EX_NOPARENTNOTIFY)) {
        // A parent that is itself going away is not notified about each of its children.
        if (auto parent = Find(w->Parent()); parent && !parent->Destroying()) {
            Send(w->Parent(), WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, w->Id()),
                 static_cast<LPARAM>(hwnd));
        }
    }
    Send(hwnd, WM_DESTROY, 0, 0);

    // A copy is needed, since each destroyed child removes itself from the original list. It is
    // taken after WM_DESTROY, so children added or destroyed by that handler are accounted for.
    const std::vector<HWND> children = w->Children();
    for (HWND child : children) {
        if (auto c = Find(child); c && !c->Destroying()) DestroyTree(c);
    }
    KillTimersOf(hwnd);
    Send(hwnd, WM_NCDESTROY, 0, 0);
    // From here Find no longer returns the window, but FindIncludingDying does, so listeners can
    // still read its long values and properties.
    w->MarkDestroyed();
    DropMessagesFor(hwnd);
    // Done a second time because the handlers that ran since the first call may have given the
    // window input state again.
    ForgetInputStateOf(hwnd);

    // Iterating over a copy lets a listener register another one without invalidating the loop.
    const auto listeners = State().destroyListeners;
    for (const auto& listener : listeners) listener(hwnd);

    // The window must still be in the map here, since RemoveChild looks it up to record the
    // uncovered area.
    Unlink(*w);
    if (w->Region()) DeleteObject(w->Region());
    w->SetRegion(0);
    w->Props().clear();
    State().windows.erase(hwnd);
}

}  // namespace

// Listeners run after WM_NCDESTROY and before the window's properties are cleared. They stay
// registered, even across DestroyAllWindows.
void AddDestroyListener(std::function<void(HWND)> listener) {
    State().destroyListeners.push_back(std::move(listener));
}

void DestroyAllWindows() {
    // The list is copied because it shrinks during the loop. Handles that went earlier together
    // with their owner simply make DestroyWindow return FALSE.
    const std::vector<HWND> tops = Desktop().Children();
    for (HWND h : tops) DestroyWindow(h);
    // Anything still around (a procedure that refused to die mid-way) is dropped.
    auto& windows = State().windows;
    // Windows removed by this sweep get no messages and no listener calls; just their regions are
    // released. Registered classes are kept.
    for (auto it = windows.begin(); it != windows.end();) {
        if (it->second->IsDesktop()) {
            ++it;
            continue;
        }
        if (it->second->Region()) DeleteObject(it->second->Region());
        it = windows.erase(it);
    }
    Desktop().ClearChildren();
    State().defaultPlacements = 0;
}

}  // namespace user

BOOL DestroyWindow(HWND hwnd) {
    auto w = Find(hwnd);
    if (!w || w->IsDesktop()) return FALSE;
    // Teardown is already running further up the call stack, so this reports success and leaves
    // the work to it.
    if (w->Destroying()) return TRUE;
    DestroyTree(w);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    return Find(hwnd) ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
    auto w = Find(hwnd);
    return (w && IsVisibleChain(*w)) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
    auto w = Find(hwnd);
    return (w && !(w->Style() & WS_DISABLED)) ? TRUE : FALSE;
}

BOOL IsChild(HWND parent, HWND hwnd) {
    auto w = Find(hwnd);
    // The climb ends at a top-level window or one without WS_CHILD, so owned popups and the
    // desktop's direct children are not children in this sense. A window is not its own child
    // either.
    while (w && (w->Style() & WS_CHILD) && !w->IsTopLevel()) {
        if (w->Parent() == parent) return TRUE;
        w = Find(w->Parent());
    }
    return FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    auto w = Find(hwnd);
    if (!w) return FALSE;
    const BOOL wasDisabled = (w->Style() & WS_DISABLED) ? TRUE : FALSE;
    // When the state would not change, no message is sent. With enable 1 and wasDisabled 0,
    // !wasDisabled is 1, so the call returns 0 here.
    if (enable == !wasDisabled) return wasDisabled;
    w->SetStyleBits(WS_DISABLED, !enable);
    if (!enable) ForgetInputStateOf(hwnd);
    Send(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

// For a top-level window this gives the owner, or 0 if it has none; its stored parent, the
// desktop, is not reported.
HWND GetParent(HWND hwnd) {
    auto w = Find(hwnd);
    if (!w || w->IsDesktop()) return 0;
    if ((w->Style() & WS_CHILD) && !w->IsTopLevel()) return w->Parent();
    return w->Owner();
}

HWND SetParent(HWND hwnd, HWND newParent) {
    auto w = Find(hwnd);
    if (!w || w->IsDesktop()) return 0;
    const HWND target = newParent ? newParent : DesktopHandle();
    auto parent = Find(target);
    // Moving a window under itself or one of its descendants would close a loop in the parent
    // chain, and walks such as IsDescendant might then not end.
    if (!parent || IsDescendant(hwnd, target)) return 0;
    const HWND old = w->Parent();
    if (old == target) return old;
    // The order matters: Unlink finds the old parent through the value that the next call
    // replaces.
    Unlink(*w);
    w->SetParent(target);
    // Owners belong to top-level windows, so the link is dropped when the window moves under
    // another one.
    if (!parent->IsDesktop()) w->SetOwner(0);
    parent->InsertChild(0, hwnd);
    // The window keeps its numbers in its new parent's coordinates; its frame follows its styles.
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return old == DesktopHandle() ? DesktopHandle() : old;
}

HWND GetWindow(HWND hwnd, UINT command) {
    auto w = Find(hwnd);
    if (!w) return 0;
    if (command == GW_OWNER) return w->Owner();
    if (command == GW_CHILD) return w->Children().empty() ? 0 : w->Children().front();
    if (command == GW_ENABLEDPOPUP) return 0;
    // The remaining commands read the parent's list of children, whose front is the top of the Z
    // order, so GW_HWNDNEXT moves downwards.
    auto parent = Find(w->Parent());
    if (!parent) return 0;
    const auto& list = parent->Children();
    auto it = std::find(list.begin(), list.end(), hwnd);
    if (list.empty() || it == list.end()) return 0;
    switch (command) {
        case GW_HWNDFIRST:
            return list.front();
        case GW_HWNDLAST:
            return list.back();
        case GW_HWNDNEXT:
            return (it + 1 == list.end()) ? 0 : *(it + 1);
        case GW_HWNDPREV:
            return (it == list.begin()) ? 0 : *(it - 1);
        default:
            return 0;
    }
}

HWND GetDesktopWindow() {
    return DesktopHandle();
}

LONG GetWindowLongA(HWND hwnd, int index) {
    // Dying windows can still be read here, whereas SetWindowLongA needs one that is not yet
    // marked destroyed.
    auto w = FindIncludingDying(hwnd);
    if (!w) return 0;
    switch (index) {
        case GWL_WNDPROC:
            return static_cast<LONG>(w->Proc());
        case GWL_HINSTANCE:
            return static_cast<LONG>(w->Instance());
        case GWL_HWNDPARENT:
            return static_cast<LONG>(w->IsTopLevel() ? w->Owner() : w->Parent());
        case GWL_ID:
            return w->Id();
        case GWL_STYLE:
            return static_cast<LONG>(w->Style());
        case GWL_EXSTYLE:
            return static_cast<LONG>(w->ExStyle());
        case GWL_USERDATA:
            return w->UserData();
        default:
            break;
    }
    // All four bytes must lie inside the extra storage: with 8 bytes, index 4 is accepted and 5 is
    // not. memcpy is used because the index need not be aligned.
    if (index < 0 || static_cast<size_t>(index) + 4 > w->Extra().size()) return 0;
    LONG value = 0;
    std::memcpy(&value, w->Extra().data() + index, sizeof(value));
    return value;
}

namespace {

// This is copied byte for byte into the block the window procedure reads, so the order and size of
// the fields must stay as they are.
struct STYLESTRUCT {
    DWORD styleOld;
    DWORD styleNew;
};

LONG ChangeStyle(Window& w, int index, DWORD value) {
    const DWORD old = index == GWL_STYLE ? w.Style() : w.ExStyle();
    STYLESTRUCT ss{old, value};
    ScopedBlock block(&ss, sizeof(ss));
    const auto which = static_cast<WPARAM>(index);
    Send(w.Handle(), WM_STYLECHANGING, which, static_cast<LPARAM>(block.Address()));
    // The procedure may edit styleNew while handling WM_STYLECHANGING, and the edited value is the
    // one applied.
    if (block.Address() != 0) value = kernel::Read<STYLESTRUCT>(block.Address()).styleNew;
    // The handler may have destroyed the window, in which case the style is left alone.
    if (!Find(w.Handle())) return static_cast<LONG>(old);
    if (index == GWL_STYLE) {
        w.SetStyle(value);
    } else {
        w.SetExStyle(value);
    }
    // The XOR picks out a real change, so input state is dropped when the window becomes disabled,
    // not each time a disabled window's style is set.
    if (index == GWL_STYLE && ((old ^ value) & WS_DISABLED) && (value & WS_DISABLED)) {
        ForgetInputStateOf(w.Handle());
    }
    ss.styleNew = value;
    // Rewriting the whole structure also restores styleOld in case the procedure changed it.
    if (block.Address() != 0) kernel::Write(block.Address(), ss);
    Send(w.Handle(), WM_STYLECHANGED, which, static_cast<LPARAM>(block.Address()));
    return static_cast<LONG>(old);
}

}  // namespace

LONG SetWindowLongA(HWND hwnd, int index, LONG value) {
    auto w = Find(hwnd);
    if (!w || w->IsDesktop()) return 0;
    LONG old = 0;
    switch (index) {
        case GWL_WNDPROC:
            old = static_cast<LONG>(w->Proc());
            w->SetProc(static_cast<WNDPROC>(value));
            return old;
        case GWL_HINSTANCE:
            old = static_cast<LONG>(w->Instance());
            w->SetInstance(static_cast<HINSTANCE>(value));
            return old;
        case GWL_HWNDPARENT: {
            if (!w->IsTopLevel()) return 0;
            old = static_cast<LONG>(w->Owner());
            // As in creation, the owner is raised to its top-level window. If that turns out to be
            // this very window, the owner is cleared.
            const HWND owner = value ? TopLevelOf(static_cast<HWND>(value)) : 0;
            w->SetOwner(owner == hwnd ? 0 : owner);
            return old;
        }
        case GWL_ID:
            old = w->Id();
            w->SetId(value);
            return old;
        case GWL_USERDATA:
            old = w->UserData();
            w->SetUserData(value);
            return old;
        case GWL_STYLE:
        case GWL_EXSTYLE:
            return ChangeStyle(*w, index, static_cast<DWORD>(value));
        default:
            break;
    }
    if (index < 0 || static_cast<size_t>(index) + 4 > w->Extra().size()) return 0;
    std::memcpy(&old, w->Extra().data() + index, sizeof(old));
    std::memcpy(w->Extra().data() + index, &value, sizeof(value));
    return old;
}

namespace user {

// The text handling DefWindowProcA performs for WM_SETTEXT, WM_GETTEXT and WM_GETTEXTLENGTH.
LRESULT DefaultTextMessage(Window& w, UINT msg, WPARAM wparam, LPARAM lparam) {
    const auto address = static_cast<ADDR32>(lparam);
    switch (msg) {
        case WM_SETTEXT:
            w.SetText(address ? kernel::ReadStringA(address) : std::string());
            // The caption shows the text, so the frame needs repainting only where there is one.
            if (HasCaption(w.Style())) w.MarkFrameDirty();
            return TRUE;
        case WM_GETTEXT: {
            if (wparam == 0 || address == 0) return 0;
            WriteText(address, wparam, w.Text());
            // This matches what WriteText stored, without the terminator: a 10-character text with
            // wparam 6 gives 5. The test for 0 above keeps wparam - 1 from wrapping.
            return static_cast<LRESULT>(std::min<size_t>(w.Text().size(), wparam - 1));
        }
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(w.Text().size());
        default:
            return 0;
    }
}

}  // namespace user

int GetWindowTextA(HWND hwnd, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // The buffer is emptied first, so the failures below leave the caller with a valid empty
    // string.
    buffer[0] = '\0';
    if (!Find(hwnd)) return 0;
    const auto capacity = static_cast<uint32_t>(size);
    // The text passes through a 32-bit block because LPARAM carries a 32-bit address, which the
    // caller's buffer may not have.
    const ADDR32 block = kernel::AllocateBlock(capacity);
    if (block == 0) return 0;
    const LRESULT n = Send(hwnd, WM_GETTEXT, capacity, static_cast<LPARAM>(block));
    // The count comes from a window procedure and may be anything, so it is limited to what both
    // the block and the buffer can hold.
    const int length = std::clamp<int>(n, 0, size - 1);
    kernel::ReadMemory(block, buffer, static_cast<uint32_t>(length));
    buffer[length] = '\0';
    kernel::FreeBlock(block);
    return length;
}

int GetWindowTextLengthA(HWND hwnd) {
    if (!Find(hwnd)) return 0;
    return std::max<LRESULT>(0, Send(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetWindowTextA(HWND hwnd, const char* text) {
    if (!Find(hwnd)) return FALSE;
    ScopedBlock block{std::string_view(text ? text : "")};
    // The result is the procedure's own answer, so a window that handles WM_SETTEXT itself decides
    // what counts as success.
    return Send(hwnd, WM_SETTEXT, 0, static_cast<LPARAM>(block.Address())) ? TRUE : FALSE;
}

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId) {
    auto w = Find(hwnd);
    if (!w) return 0;
    // A stored process id of 0 means that none was set, and the current process is reported. The
    // thread returned is the calling one.
    if (processId) *processId = w->ProcessId() ? w->ProcessId() : GetCurrentProcessId();
    return GetCurrentThreadId();
}

namespace user {

void SetWindowProcessId(HWND hwnd, DWORD processId) {
    if (auto w = Find(hwnd)) w->SetProcessId(processId);
}

}  // namespace user

BOOL SetPropA(HWND hwnd, const char* name, HANDLE data) {
    auto w = Find(hwnd);
    if (!w || !name) return FALSE;
    // Setting an existing name replaces its value; the old handle is dropped, not released.
    w->Props()[PropKey(name)] = data;
    return TRUE;
}

HANDLE GetPropA(HWND hwnd, const char* name) {
    // Properties stay readable for destroy listeners, as DestroyTree clears them only after those
    // have run.
    auto w = FindIncludingDying(hwnd);
    if (!w || !name) return 0;
    auto it = w->Props().find(PropKey(name));
    return it == w->Props().end() ? 0 : it->second;
}

HANDLE RemovePropA(HWND hwnd, const char* name) {
    auto w = FindIncludingDying(hwnd);
    if (!w || !name) return 0;
    auto it = w->Props().find(PropKey(name));
    if (it == w->Props().end()) return 0;
    // The stored handle is returned so that the caller can release what it refers to.
    const HANDLE data = it->second;
    w->Props().erase(it);
    return data;
}

int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
    auto w = Find(hwnd);
    if (!w || w->IsDesktop()) return 0;
    if (region != 0 && GetObjectType(region) != OBJ_REGION) return 0;
    // The window owns the region it is given: the old one is deleted here and the last one in
    // DestroyTree, so the caller must not delete it. Passing the handle already in use must not
    // delete it, since it is stored again below.
    if (w->Region() && w->Region() != region) DeleteObject(w->Region());
    w->SetRegion(region);
    // A hidden window's new shape uncovers nothing: showing it repaints what it covers.
    if (auto parent = Find(w->Parent()); parent && (w->Style() & WS_VISIBLE)) {
        RECT r = w->Rect();
        InvalidateClientRect(*parent, r, true);
    }
    if (redraw) InvalidateWhole(*w, true, true);
    return 1;
}

int GetWindowRgn(HWND hwnd, HRGN region) {
    auto w = Find(hwnd);
    if (!w || !w->Region() || !region) return ERROR;
    // The caller's region receives a copy, and the window keeps its own.
    return CombineRgn(region, w->Region(), 0, RGN_COPY);
}
