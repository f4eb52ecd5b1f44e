/*
 * Keeps a table of menus and runs popup menus on top of it. The Win32 functions edit items through
 * the table, while TrackPopupMenu tells the owner, then takes the command from a prepared answer
 * or from an interactive run. That run stacks one popup window per open menu, root first, and
 * feeds mouse and keyboard messages from PopupProc to handlers that move the highlight, open
 * submenus or finish. All of them share g_tracking, which is set only while such a run lasts, so
 * the handlers may be called only then.
 */
#include "host/platform/user/menu.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <optional>

#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/text/text.h"
#include "host/platform/kernel/handles.h"
#include "host/platform/user/answers.h"
#include "host/platform/user/draw/draw.h"
#include "host/platform/user/draw/drawtext.h"
#include "host/platform/user/user.h"

namespace {

// ---- Menu data

struct MenuItem {
    // Holds the MF_ bits as given, without MF_BYPOSITION. For an MF_POPUP item `sub` is the
    // submenu and `id` is -1; for others `sub` stays 0, which GetSubMenu and DestroyMenu rely on.
    UINT flags = 0;
    UINT id = 0;
    HMENU sub = 0;
    std::string text;
};

struct Menu {
    bool popup = true;
    std::vector<MenuItem> items;
};

kernel::HandleTable<Menu>& Menus() {
    static kernel::HandleTable<Menu> menus;
    return menus;
}

// Points into a menu owned by the table, so it is good only until that menu is destroyed or its
// items are inserted or erased. Use it at once and don't store it.
struct ItemRef {
    Menu* menu = nullptr;
    size_t index = 0;
    MenuItem& Item() const { return menu->items[index]; }
};

// Looks through this menu's own items before going into submenus, so an id that occurs at both
// depths resolves to the nearer one. Popup items never match by id. The depth limit ends the
// search when a menu contains itself, which ValidSubMenu does not prevent.
std::optional<ItemRef> FindByCommand(HMENU handle, UINT id, int depth = 0) {
    auto menu = Menus().Find(handle);
    if (!menu || depth > 16) return std::nullopt;
    for (size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        if ((item.flags & MF_POPUP) == 0 && item.id == id) return ItemRef{menu.get(), i};
    }
    for (const MenuItem& item : menu->items) {
        if ((item.flags & MF_POPUP) == 0) continue;
        if (auto found = FindByCommand(item.sub, id, depth + 1)) return found;
    }
    return std::nullopt;
}

// Without MF_BYPOSITION `item` is a command id and may be found in a nested submenu; with it,
// `item` is a zero-based index into this menu alone, separators included.
std::optional<ItemRef> FindItem(HMENU handle, UINT item, UINT flags) {
    if ((flags & MF_BYPOSITION) == 0) return FindByCommand(handle, item);
    auto menu = Menus().Find(handle);
    if (!menu || item >= menu->items.size()) return std::nullopt;
    return ItemRef{menu.get(), item};
}

MenuItem MakeItem(UINT flags, UINT id, const char* text) {
    MenuItem item;
    // MF_BYPOSITION says how the caller addressed an item and is no state of the item, so it must
    // not show up later in GetMenuState.
    item.flags = flags & ~MF_BYPOSITION;
    if ((flags & MF_POPUP) != 0) {
        // With MF_POPUP the id argument carries the submenu's handle.
        item.sub = static_cast<HMENU>(id);
        item.id = static_cast<UINT>(-1);
    } else {
        item.id = id;
    }
    if ((flags & MF_SEPARATOR) == 0 && text != nullptr) item.text = text;
    return item;
}

// Called before an item is stored, so a popup item starts out with a submenu that is in the table.
// The submenu can still be destroyed later, and lookups through `sub` have to cope with that.
bool ValidSubMenu(UINT flags, UINT id) {
    return (flags & MF_POPUP) == 0 || Menus().Find(static_cast<HMENU>(id)) != nullptr;
}

bool IsCommand(const MenuItem& item) {
    return (item.flags & (MF_POPUP | MF_SEPARATOR | MF_GRAYED | MF_DISABLED)) == 0;
}

// ---- Layout

constexpr int kFrame = 3;
constexpr int kCheckColumn = 18;
constexpr int kArrowColumn = 18;
constexpr int kAcceleratorGap = 12;
constexpr int kSeparatorHeight = 8;
constexpr int kItemPadding = 6;

// The tab splits the text: "Open\tCtrl+O" gives the label "Open" and the accelerator "Ctrl+O".
// Without a tab, find returns npos and substr keeps the whole text.
std::string Label(const MenuItem& item) {
    return item.text.substr(0, item.text.find('\t'));
}
std::string Accelerator(const MenuItem& item) {
    size_t tab = item.text.find('\t');
    return tab == std::string::npos ? std::string() : item.text.substr(tab + 1);
}

// Returns the lower-case letter after the first single '&', or 0 if there is none. A doubled "&&"
// is a literal ampersand and both characters are skipped: "Save &As" gives 'a', "R&&D" gives 0.
char Mnemonic(const MenuItem& item) {
    const std::string& text = item.text;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}

// Creates a new font on each call; the caller owns it and must delete it.
HFONT MenuFont() {
    return CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                       "MS Sans Serif");
}

int TextWidth(HDC dc, const std::string& text) {
    RECT box{0, 0, 0, 0};
    // DT_CALCRECT only measures: it grows the box to fit the text and draws nothing.
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &box, DT_CALCRECT | DT_SINGLELINE);
    return box.right - box.left;
}

struct Level {
    // The boxes in `items` are a snapshot taken when the popup opened, in the same order as the
    // menu's items. The menu itself can change while the popup is up, so items are read again
    // through ItemAt.
    HMENU menu = 0;
    HWND window = 0;
    // The window's rectangle in screen coordinates. HitTest subtracts its top left corner to get
    // to the item boxes.
    RECT screen{};
    std::vector<RECT> items;  // client coordinates
    // Index of the highlighted item, -1 for none.
    int hot = -1;
};

// Client item boxes and the window size for `menu`.
SIZE LayOut(HMENU handle, HFONT font, std::vector<RECT>& boxes) {
    auto menu = Menus().Find(handle);
    boxes.clear();
    // An unknown menu leaves `boxes` empty, and so does one without items; OpenLevel takes that as
    // nothing to show.
    if (!menu) return SIZE{0, 0};
    HDC dc = GetDC(0);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    int itemHeight = metrics.tmHeight + kItemPadding;
    int labels = 0, accelerators = 0;
    for (const MenuItem& item : menu->items) {
        labels = std::max(labels, TextWidth(dc, Label(item)));
        std::string accelerator = Accelerator(item);
        if (!accelerator.empty()) accelerators = std::max(accelerators, TextWidth(dc, accelerator));
    }
    // The old font goes back before the DC is released, so the menu font is not left selected when
    // it is deleted later.
    SelectObject(dc, old);
    ReleaseDC(0, dc);

    // With labels 50 wide and accelerators 30, a row is 18 + 50 + 12 + 30 + 18 = 128 wide and the
    // window 134. The gap is left out when no item has an accelerator.
    int width = kCheckColumn + labels + (accelerators > 0 ? kAcceleratorGap + accelerators : 0) +
                kArrowColumn;
    int y = kFrame;
    for (const MenuItem& item : menu->items) {
        int height = (item.flags & MF_SEPARATOR) != 0 ? kSeparatorHeight : itemHeight;
        // Boxes follow each other without gaps. With a text height of 13, an item, a separator and
        // an item span 3 to 22, 22 to 30 and 30 to 49, and the window is 52 high.
        boxes.push_back(RECT{kFrame, y, kFrame + width, y + height});
        y += height;
    }
    return SIZE{width + 2 * kFrame, y + kFrame};
}

// ---- Tracking

struct Tracking {
    // Open popups, root first; each further level is the submenu opened from the one before it.
    std::vector<Level> levels;
    HFONT font = 0;
    UINT flags = 0;
    // Ends the modal loop. Once it is set, PopupProc passes no more input to the handlers, so the
    // first Finish decides.
    bool done = false;
    // The picked command id, 0 when the menu was dismissed.
    UINT chosen = 0;
};

// Points at a local of TrackInteractively. Null means no popup is being tracked, which also lets
// TrackPopupMenu turn down a second menu during a run.
Tracking* g_tracking = nullptr;

const char* const kPopupClass = "#32768";
LRESULT PopupProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

void RegisterPopupClass() {
    user::EnsureWindowClass({.name = kPopupClass,
                             .procName = "menu.popup",
                             .proc = PopupProc,
                             .style = CS_SAVEBITS,
                             .background = static_cast<HBRUSH>(COLOR_MENU + 1)});
}

// Returns -1 for a window that is not in the stack, such as one being created or one
// CloseLevelsAbove has already popped.
int LevelOf(HWND hwnd) {
    if (g_tracking == nullptr) return -1;
    for (size_t i = 0; i < g_tracking->levels.size(); ++i) {
        if (g_tracking->levels[i].window == hwnd) return static_cast<int>(i);
    }
    return -1;
}

// Places a popup of `size` at the anchor by the alignment flags, kept on the screen.
POINT Place(SIZE size, int x, int y, UINT flags) {
    // The anchor is the popup's top left corner unless a flag shifts it by half or all of its
    // size. Centring wins if both flags of a pair are set.
    POINT at{x, y};
    if ((flags & TPM_CENTERALIGN) != 0) {
        at.x -= size.cx / 2;
    } else if ((flags & TPM_RIGHTALIGN) != 0) {
        at.x -= size.cx;
    }
    if ((flags & TPM_VCENTERALIGN) != 0) {
        at.y -= size.cy / 2;
    } else if ((flags & TPM_BOTTOMALIGN) != 0) {
        at.y -= size.cy;
    }
    SIZE screen = user::ScreenSize();
    // The lower bound is applied last, so a popup larger than the screen keeps its left and top
    // edges visible. On a 640 wide screen, a popup 134 wide anchored at 600 moves to 506.
    at.x = std::max(0, std::min(at.x, screen.cx - size.cx));
    at.y = std::max(0, std::min(at.y, screen.cy - size.cy));
    return at;
}

bool OpenLevel(HMENU menu, int x, int y, UINT alignment, HWND owner) {
    Level level;
    level.menu = menu;
    SIZE size = LayOut(menu, g_tracking->font, level.items);
    if (level.items.empty()) return false;
    POINT at = Place(size, x, y, alignment);
    level.screen = RECT{at.x, at.y, at.x + size.cx, at.y + size.cy};
    level.window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kPopupClass, "", WS_POPUP,
                                   at.x, at.y, size.cx, size.cy, owner, 0, 0, 0);
    if (level.window == 0) return false;
    // The level joins the stack before the window is shown, so that Paint can find it by its
    // window.
    g_tracking->levels.push_back(level);
    ShowWindow(level.window, SW_SHOWNOACTIVATE);
    return true;
}

// Closes the deepest popups first until `keep` are left; 0 closes the root too. Any Level
// reference above `keep` is dead afterwards.
void CloseLevelsAbove(size_t keep) {
    while (g_tracking->levels.size() > keep) {
        HWND window = g_tracking->levels.back().window;
        // Popped before the window is destroyed, so WM_DESTROY finds no level for it and is not
        // taken for a dismissal.
        g_tracking->levels.pop_back();
        if (IsWindow(window)) DestroyWindow(window);
    }
}

void SetHot(size_t levelIndex, int item) {
    Level& level = g_tracking->levels[levelIndex];
    // An unchanged highlight causes no repaint, so mouse moves within one item don't redraw the
    // popup.
    if (level.hot == item) return;
    level.hot = item;
    InvalidateRect(level.window, nullptr, TRUE);
}

// Reads the live menu, not the layout, and gives null for -1, for an index the menu no longer has
// and for a destroyed menu. The pointer is valid until the menu's items change.
const MenuItem* ItemAt(const Level& level, int index) {
    auto menu = Menus().Find(level.menu);
    if (!menu || index < 0 || static_cast<size_t>(index) >= menu->items.size()) return nullptr;
    return &menu->items[static_cast<size_t>(index)];
}

void OpenSubMenu(size_t levelIndex) {
    // Whatever hangs below this level goes first, even if the highlighted item opens nothing. The
    // level reference is taken after this, when the stack has settled.
    CloseLevelsAbove(levelIndex + 1);
    const Level& level = g_tracking->levels[levelIndex];
    const MenuItem* item = ItemAt(level, level.hot);
    if (item == nullptr || (item->flags & MF_POPUP) == 0) return;
    if ((item->flags & (MF_GRAYED | MF_DISABLED)) != 0) return;
    const RECT& box = level.items[static_cast<size_t>(level.hot)];
    // Overlaps the parent by the frame and lines up the submenu's first row with the item that
    // opened it: for a parent top of 100 and a box top of 22 the window starts at 119, and its
    // first row, 3 lower, at 122. Place may still move it to fit the screen.
    OpenLevel(item->sub, level.screen.right - kFrame, level.screen.top + box.top - kFrame,
              TPM_LEFTALIGN | TPM_TOPALIGN, level.window);
}

void Finish(UINT chosen) {
    g_tracking->chosen = chosen;
    g_tracking->done = true;
}

// Chooses or opens the item; a disabled one does nothing.
void Activate(size_t levelIndex, int index) {
    const MenuItem* item = ItemAt(g_tracking->levels[levelIndex], index);
    if (item == nullptr) return;
    if ((item->flags & MF_POPUP) != 0) {
        // OpenSubMenu works from the level's highlight, so that has to be set first.
        SetHot(levelIndex, index);
        OpenSubMenu(levelIndex);
        return;
    }
    if (IsCommand(*item)) Finish(item->id);
}

// Level -1 is a point outside all popups; item -1 with a valid level is a point on a popup's
// frame.
struct Hit {
    int level = -1;
    int item = -1;
};

Hit HitTest(POINT screen) {
    Hit hit;
    // Goes from the deepest level to the root, because a submenu overlaps its parent and lies on
    // top of it.
    for (int i = static_cast<int>(g_tracking->levels.size()) - 1; i >= 0; --i) {
        const Level& level = g_tracking->levels[static_cast<size_t>(i)];
        if (!PtInRect(&level.screen, screen)) continue;
        hit.level = i;
        // Item boxes are relative to the popup: with the popup at (100, 100), the point (110, 125)
        // becomes (10, 25) and falls in a box spanning 22 to 41.
        POINT client{screen.x - level.screen.left, screen.y - level.screen.top};
        for (size_t k = 0; k < level.items.size(); ++k) {
            if (PtInRect(&level.items[k], client)) hit.item = static_cast<int>(k);
        }
        return hit;
    }
    return hit;
}

// The root holds the capture, so its messages can be about a point over another popup, with
// coordinates that may be negative. Screen coordinates let HitTest compare the point with all
// levels.
POINT ScreenPoint(HWND hwnd, LPARAM lparam) {
    POINT point{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    ClientToScreen(hwnd, &point);
    return point;
}

void OnMouseMove(POINT screen) {
    Hit hit = HitTest(screen);
    if (hit.level < 0) {
        Level& deepest = g_tracking->levels.back();
        // Outside the popups only the deepest highlight is cleared. The levels above keep theirs,
        // which mark the path to the open submenu.
        if (deepest.hot >= 0) SetHot(g_tracking->levels.size() - 1, -1);
        return;
    }
    auto index = static_cast<size_t>(hit.level);
    const MenuItem* item = ItemAt(g_tracking->levels[index], hit.item);
    bool separator = item != nullptr && (item->flags & MF_SEPARATOR) != 0;
    int hot = separator ? -1 : hit.item;
    // The pointer is still on the item whose submenu is open. Going on would close that submenu
    // and open it again on each move.
    if (g_tracking->levels[index].hot == hot && g_tracking->levels.size() > index + 1) return;
    SetHot(index, hot);
    OpenSubMenu(index);
}

// The left button always chooses; the right one only if the caller passed TPM_RIGHTBUTTON.
bool IsChoosingButton(UINT msg) {
    if (msg == WM_LBUTTONUP) return true;
    return msg == WM_RBUTTONUP && (g_tracking->flags & TPM_RIGHTBUTTON) != 0;
}

void OnButton(UINT msg, POINT screen) {
    Hit hit = HitTest(screen);
    bool down = msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN;
    if (down) {
        // A press outside dismisses the menu. A press inside does nothing yet, since the choice is
        // made on release.
        if (hit.level < 0) Finish(0);
        return;
    }
    // A release outside is ignored, so letting go of the button that brought up the menu does not
    // close it.
    if (!IsChoosingButton(msg) || hit.level < 0) return;
    Activate(static_cast<size_t>(hit.level), hit.item);
}

void MoveHot(int step) {
    size_t index = g_tracking->levels.size() - 1;
    Level& level = g_tracking->levels[index];
    auto count = static_cast<int>(level.items.size());
    int hot = level.hot;
    // At most one full round, so a menu of separators alone leaves the highlight as it was.
    // Disabled items are not skipped.
    for (int tries = 0; tries < count; ++tries) {
        // Without a highlight, down starts at the first item and up at the last. Otherwise the
        // index wraps; adding `count` keeps it from going negative: of 3 items, up from 0 gives (0
        // - 1 + 3) % 3 = 2.
        hot = hot < 0 ? (step > 0 ? 0 : count - 1) : (hot + step + count) % count;
        const MenuItem* item = ItemAt(level, hot);
        if (item != nullptr && (item->flags & MF_SEPARATOR) == 0) {
            SetHot(index, hot);
            return;
        }
    }
}

void OnKey(UINT vk) {
    size_t deepest = g_tracking->levels.size() - 1;
    Level& level = g_tracking->levels[deepest];
    switch (vk) {
        case VK_DOWN:
            MoveHot(1);
            break;
        case VK_UP:
            MoveHot(-1);
            break;
        case VK_RIGHT:
            OpenSubMenu(deepest);
            // The stack has grown only if a submenu really opened; MoveHot then acts on that new
            // deepest level and highlights its first usable item.
            if (g_tracking->levels.size() > deepest + 1) MoveHot(1);
            break;
        case VK_LEFT:
            // Keeps `deepest` levels, which closes just the last one. On the root the key does
            // nothing, while Escape there ends the menu.
            if (deepest > 0) CloseLevelsAbove(deepest);
            break;
        case VK_RETURN:
            Activate(deepest, level.hot);
            if (g_tracking->levels.size() > deepest + 1) MoveHot(1);
            break;
        case VK_ESCAPE:
            if (deepest == 0) {
                Finish(0);
            } else {
                CloseLevelsAbove(deepest);
            }
            break;
        default:
            break;
    }
}

// Only the deepest popup is searched, and the first item with the mnemonic wins. A disabled match
// is highlighted but not chosen.
void OnChar(char typed) {
    size_t deepest = g_tracking->levels.size() - 1;
    auto lower = static_cast<char>(std::tolower(static_cast<unsigned char>(typed)));
    const Level& level = g_tracking->levels[deepest];
    for (size_t i = 0; i < level.items.size(); ++i) {
        const MenuItem* item = ItemAt(level, static_cast<int>(i));
        if (item == nullptr || Mnemonic(*item) != lower) continue;
        SetHot(deepest, static_cast<int>(i));
        Activate(deepest, static_cast<int>(i));
        return;
    }
}

// ---- Drawing

void DrawCheck(HDC dc, const RECT& box, COLORREF colour) {
    int cx = box.left + kCheckColumn / 2 - 1;
    int cy = (box.top + box.bottom) / 2;
    // A tick three pixels thick: down-right for 3 columns, then up-right for 4.
    for (int i = 0; i < 7; ++i) {
        // The tops run cy-1, cy, cy+1, then cy, cy-1, cy-2, cy-3, so the low point is in the third
        // column.
        int top = i < 3 ? cy - 1 + i : cy + 1 - (i - 2);
        for (int k = 0; k < 3; ++k) SetPixelV(dc, cx - 3 + i, top + k, colour);
    }
}

void DrawArrow(HDC dc, const RECT& box, COLORREF colour) {
    int x = box.right - kArrowColumn / 2 - 2;
    int cy = (box.top + box.bottom) / 2;
    // Four columns of 7, 5, 3 and 1 pixels make a solid triangle pointing right.
    for (int i = 0; i < 4; ++i) {
        for (int y = cy - 3 + i; y <= cy + 3 - i; ++y) SetPixelV(dc, x + i, y, colour);
    }
}

void DrawItem(HDC dc, const MenuItem& item, const RECT& box, bool hot) {
    if ((item.flags & MF_SEPARATOR) != 0) {
        // Two one-pixel lines, dark above light, make an etched groove: in a box from 22 to 30
        // they are at 25 and 26.
        int y = (box.top + box.bottom) / 2 - 1;
        RECT shadow{box.left + 1, y, box.right - 1, y + 1};
        RECT light{box.left + 1, y + 1, box.right - 1, y + 2};
        FillRect(dc, &shadow, GetSysColorBrush(COLOR_BTNSHADOW));
        FillRect(dc, &light, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
        return;
    }
    bool disabled = (item.flags & (MF_GRAYED | MF_DISABLED)) != 0;
    FillRect(dc, &box, GetSysColorBrush(hot ? COLOR_HIGHLIGHT : COLOR_MENU));
    COLORREF text =
        GetSysColor(disabled ? COLOR_GRAYTEXT : (hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    SetTextColor(dc, text);
    SetBkMode(dc, TRANSPARENT);
    RECT label{box.left + kCheckColumn, box.top, box.right - kArrowColumn, box.bottom};
    std::string caption = Label(item);
    DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &label,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    std::string accelerator = Accelerator(item);
    if (!accelerator.empty()) {
        // Uses the label's rectangle but aligned right; LayOut made the row wide enough for both
        // plus the gap. DT_NOPREFIX shows an '&' here as it is.
        DrawTextA(dc, accelerator.c_str(), static_cast<int>(accelerator.size()), &label,
                  DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    if ((item.flags & MF_CHECKED) != 0) DrawCheck(dc, box, text);
    if ((item.flags & MF_POPUP) != 0) DrawArrow(dc, box, text);
}

void Paint(HWND hwnd) {
    PAINTSTRUCT paint;
    // BeginPaint and EndPaint run even when the window has no level, because they validate the
    // window; without them WM_PAINT would keep coming.
    HDC dc = BeginPaint(hwnd, &paint);
    int index = LevelOf(hwnd);
    if (index >= 0) {
        const Level& level = g_tracking->levels[static_cast<size_t>(index)];
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
        DrawEdge(dc, &client, EDGE_RAISED, BF_RECT);
        HGDIOBJ old = SelectObject(dc, g_tracking->font);
        auto menu = Menus().Find(level.menu);
        // Bounded by both the live menu and the boxes, as the menu may have gained or lost items
        // since it was laid out.
        for (size_t i = 0; menu && i < menu->items.size() && i < level.items.size(); ++i) {
            DrawItem(dc, menu->items[i], level.items[i], static_cast<int>(i) == level.hot);
        }
        SelectObject(dc, old);
    }
    EndPaint(hwnd, &paint);
}

LRESULT PopupProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    // Input counts only while a run is unfinished and this window is in its stack. Messages that
    // come during setup or teardown get the plain return values.
    bool tracked = g_tracking != nullptr && !g_tracking->done && LevelOf(hwnd) >= 0;
    switch (msg) {
        case WM_PAINT:
            Paint(hwnd);
            return 0;
        case WM_MOUSEACTIVATE:
            // A click must not activate the popup, so the owner's window stays the active one.
            return MA_NOACTIVATE;
        case WM_MOUSEMOVE:
            if (tracked) OnMouseMove(ScreenPoint(hwnd, lparam));
            return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            if (tracked)
                OnButton(msg == WM_MBUTTONDOWN ? WM_LBUTTONDOWN : msg, ScreenPoint(hwnd, lparam));
            return 0;
        case WM_KEYDOWN:
            if (tracked) OnKey(wparam);
            return 0;
        case WM_CHAR:
            if (tracked) OnChar(static_cast<char>(wparam));
            return 0;
        case WM_CAPTURECHANGED:
            // If something else takes the capture from the root, the popup would no longer see
            // clicks outside it, so the menu is dismissed.
            if (tracked && LevelOf(hwnd) == 0) Finish(0);
            return 0;
        case WM_DESTROY:
            // The root was destroyed from elsewhere; without this the modal loop would go on with
            // no popup.
            if (tracked && LevelOf(hwnd) == 0) Finish(0);
            return 0;
        default:
            return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
}

bool ContainsCommand(HMENU menu, UINT id) {
    auto found = FindByCommand(menu, id);
    return found && IsCommand(found->Item());
}

void Notify(HWND owner, UINT flags, UINT msg, WPARAM wparam, LPARAM lparam) {
    if ((flags & TPM_NONOTIFY) != 0 || !IsWindow(owner)) return;
    SendMessageA(owner, msg, wparam, lparam);
}

// The interactive run: the popup holds the capture and the keyboard while a nested pump runs.
std::optional<UINT> TrackInteractively(HMENU menu, UINT flags, int x, int y, HWND owner) {
    RegisterPopupClass();
    Tracking tracking;
    tracking.flags = flags;
    tracking.font = MenuFont();
    g_tracking = &tracking;
    // Remembered before the popup takes the focus, to be given back at the end.
    HWND focus = GetFocus();
    std::optional<UINT> result;
    if (OpenLevel(menu, x, y, flags, owner)) {
        HWND root = tracking.levels.front().window;
        SetCapture(root);
        SetFocus(root);
        int outcome = user::RunModalLoop([&] { return tracking.done; });
        // The result stays empty if the loop ended for another reason or no popup opened. That
        // differs from a dismissal, which gives 0, and TrackPopupMenu reports it as unanswered.
        if (outcome == user::kModalFinished) result = tracking.chosen;
        // Set before the capture is released, so the resulting WM_CAPTURECHANGED is not handled as
        // input.
        tracking.done = true;
        if (GetCapture() == root) ReleaseCapture();
    }
    // The order matters: closing the levels needs g_tracking, and the font must outlive the
    // windows that paint with it.
    CloseLevelsAbove(0);
    g_tracking = nullptr;
    DeleteObject(tracking.font);
    // The earlier focus window may have been destroyed while the menu was up.
    if (focus != 0 && IsWindow(focus) && GetFocus() != focus) SetFocus(focus);
    return result;
}

}  // namespace

// ---- The Win32 surface

HMENU CreatePopupMenu() {
    return Menus().Add(std::make_shared<Menu>());
}

HMENU CreateMenu() {
    auto menu = std::make_shared<Menu>();
    menu->popup = false;
    return Menus().Add(menu);
}

BOOL AppendMenuA(HMENU handle, UINT flags, UINT id, const char* text) {
    auto menu = Menus().Find(handle);
    if (!menu || !ValidSubMenu(flags, id)) return FALSE;
    menu->items.push_back(MakeItem(flags, id, text));
    return TRUE;
}

BOOL InsertMenuA(HMENU handle, UINT position, UINT flags, UINT id, const char* text) {
    auto menu = Menus().Find(handle);
    if (!menu || !ValidSubMenu(flags, id)) return FALSE;
    if ((flags & MF_BYPOSITION) != 0) {
        // A position past the end appends, so -1 as an unsigned value does too.
        size_t at = std::min<size_t>(position, menu->items.size());
        menu->items.insert(menu->items.begin() + static_cast<std::ptrdiff_t>(at),
                           MakeItem(flags, id, text));
        return TRUE;
    }
    auto found = FindByCommand(handle, position);
    if (!found) return FALSE;
    // The command may be in a submenu; the new item then goes there, before the one found, and not
    // into the menu of `handle`.
    auto& items = found->menu->items;
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(found->index),
                 MakeItem(flags, id, text));
    return TRUE;
}

BOOL ModifyMenuA(HMENU handle, UINT position, UINT flags, UINT id, const char* text) {
    auto found = FindItem(handle, position, flags);
    if (!found || !ValidSubMenu(flags, id)) return FALSE;
    // Replaces the item as a whole: check and gray state not repeated in `flags` are lost.
    found->Item() = MakeItem(flags, id, text);
    return TRUE;
}

BOOL DeleteMenu(HMENU handle, UINT position, UINT flags) {
    auto found = FindItem(handle, position, flags);
    if (!found) return FALSE;
    // Copied first, since erasing the item would take the handle with it.
    HMENU sub = found->Item().sub;
    auto& items = found->menu->items;
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(found->index));
    if (sub != 0) DestroyMenu(sub);
    return TRUE;
}

DWORD EnableMenuItem(HMENU handle, UINT item, UINT flags) {
    auto found = FindItem(handle, item, flags);
    if (!found) return kMenuFailed;
    UINT& state = found->Item().flags;
    DWORD previous = state & (MF_GRAYED | MF_DISABLED);
    // Both bits are replaced together, so MF_ENABLED, which is 0, clears them. The return value is
    // the state before the call.
    state = (state & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return previous;
}

DWORD CheckMenuItem(HMENU handle, UINT item, UINT flags) {
    auto found = FindItem(handle, item, flags);
    if (!found) return kMenuFailed;
    UINT& state = found->Item().flags;
    DWORD previous = state & MF_CHECKED;
    state = (state & ~MF_CHECKED) | (flags & MF_CHECKED);
    return previous;
}

int GetMenuItemCount(HMENU handle) {
    auto menu = Menus().Find(handle);
    return menu ? static_cast<int>(menu->items.size()) : -1;
}

UINT GetMenuItemID(HMENU handle, int position) {
    auto menu = Menus().Find(handle);
    if (!menu || position < 0 || static_cast<size_t>(position) >= menu->items.size()) {
        return kMenuFailed;
    }
    const MenuItem& item = menu->items[static_cast<size_t>(position)];
    // A submenu has no command id, so it gives the same result as a bad position.
    return (item.flags & MF_POPUP) != 0 ? kMenuFailed : item.id;
}

HMENU GetSubMenu(HMENU handle, int position) {
    auto menu = Menus().Find(handle);
    if (!menu || position < 0 || static_cast<size_t>(position) >= menu->items.size()) return 0;
    return menu->items[static_cast<size_t>(position)].sub;
}

UINT GetMenuState(HMENU handle, UINT item, UINT flags) {
    auto found = FindItem(handle, item, flags);
    if (!found) return kMenuFailed;
    const MenuItem& entry = found->Item();
    if ((entry.flags & MF_POPUP) == 0) return entry.flags;
    int count = std::max(0, GetMenuItemCount(entry.sub));
    // For a submenu the item count goes in the second byte and the flags in the low one: an
    // MF_POPUP (0x10) item with 3 entries gives 0x0310. A destroyed submenu counts as 0 entries.
    return (static_cast<UINT>(count & 0xFF) << 8) | (entry.flags & 0xFF);
}

int GetMenuStringA(HMENU handle, UINT item, char* buffer, int size, UINT flags) {
    auto found = FindItem(handle, item, flags);
    if (!found) return 0;
    const std::string& text = found->Item().text;
    // Without a usable buffer the full length is returned, so a caller can ask for it first and
    // add one for the terminator.
    if (buffer == nullptr || size <= 0) return static_cast<int>(text.size());
    // Cuts the text to leave room for the terminator: "Open" with size 3 stores "Op" and returns
    // 2.
    size_t copied = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), copied);
    buffer[copied] = '\0';
    return static_cast<int>(copied);
}

BOOL IsMenu(HMENU handle) {
    return Menus().Find(handle) != nullptr;
}

BOOL DestroyMenu(HMENU handle) {
    auto menu = Menus().Find(handle);
    if (!menu) return FALSE;
    // Removed before the submenus are visited, so a menu that contains itself is not found the
    // second time and the recursion ends. The local pointer keeps the items alive for the loop.
    Menus().Remove(handle);
    for (const MenuItem& item : menu->items) {
        if (item.sub != 0) DestroyMenu(item.sub);
    }
    return TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                    const RECT* rect) {
    if (!IsMenu(menu) || g_tracking != nullptr) return FALSE;
    Notify(owner, flags, WM_ENTERMENULOOP, TRUE, 0);
    // Sent, not posted, and before any item is looked at, so changes the owner makes to the menu
    // here count for both the prepared answer and the layout.
    Notify(owner, flags, WM_INITMENUPOPUP, menu, 0);

    UINT chosen = 0;
    if (auto answer = user::answers::PopMenuAnswer()) {
        // A prepared answer stands for a click: it can only pick an enabled command.
        UINT command = static_cast<UINT>(*answer);
        chosen = command != 0 && ContainsCommand(menu, command) ? command : 0;
    } else if (user::answers::Scripted()) {
        // A scripted run without an answer opens no popup; the gap is reported and the result is
        // as if the menu had been dismissed.
        user::answers::ReportUnanswered("menu", "");
    } else if (auto picked = TrackInteractively(menu, flags, x, y, owner)) {
        chosen = *picked;
    } else {
        user::answers::ReportUnanswered("menu", "");
    }

    Notify(owner, flags, WM_EXITMENULOOP, TRUE, 0);
    // With TPM_RETURNCMD the id is the return value, 0 for no choice, and no WM_COMMAND follows.
    if ((flags & TPM_RETURNCMD) != 0) return static_cast<BOOL>(chosen);
    // Posted, so the owner handles the command after WM_EXITMENULOOP and outside this call.
    if (chosen != 0 && IsWindow(owner)) PostMessageA(owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    return TRUE;
}

namespace user::menu {

// Root first, so an index here is the `level` that ItemRects and HotItem take. Empty when no menu
// is up.
std::vector<HWND> PopupWindows() {
    std::vector<HWND> windows;
    if (g_tracking == nullptr) return windows;
    for (const Level& level : g_tracking->levels) windows.push_back(level.window);
    return windows;
}

std::vector<RECT> ItemRects(size_t level) {
    std::vector<RECT> rects;
    if (g_tracking == nullptr || level >= g_tracking->levels.size()) return rects;
    const Level& popup = g_tracking->levels[level];
    for (RECT box : popup.items) {
        // The stored boxes are client coordinates; shifted to the screen they can be used directly
        // as targets for injected mouse input.
        OffsetRect(&box, popup.screen.left, popup.screen.top);
        rects.push_back(box);
    }
    return rects;
}

int HotItem(size_t level) {
    if (g_tracking == nullptr || level >= g_tracking->levels.size()) return -1;
    return g_tracking->levels[level].hot;
}

size_t LiveMenuCount() {
    return Menus().Count();
}

}  // namespace user::menu
