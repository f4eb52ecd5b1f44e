#include "host/platform/user/tooltip.h"

#include <algorithm>
#include <map>

#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/text/text.h"
#include "host/platform/kernel/memory.h"
#include "host/platform/user/draw/draw.h"
#include "host/platform/user/draw/drawtext.h"
#include "host/platform/user/input.h"

namespace {

using user::tooltip::Appearance;
using user::tooltip::ToolInfo;

// Timer ids on the tooltip window itself. The show timer runs from the start of a hover to the
// display, the pop timer from the display to the automatic hide.
constexpr UINT kShowTimer = 1;
constexpr UINT kPopTimer = 2;

constexpr int kPlainPadding = 3;
constexpr int kBalloonPadding = 8;
// Width and height of the corner ellipse, so the rounding reaches 8 pixels in from each edge;
// BalloonRegion halves it for that reason.
constexpr int kBalloonCorner = 16;
constexpr int kStemHeight = 14;
constexpr int kStemWidth = 14;
constexpr int kStemInset = 16;
constexpr int kCursorDrop = 20;
constexpr int kIconSize = 16;
constexpr int kIconGap = 6;
constexpr int kTitleGap = 4;

// Identifies a tool by value. Tips remember keys rather than ToolInfo pointers, because adding or
// deleting tools moves the vector's elements.
struct Key {
    HWND hwnd = 0;
    UINT id = 0;
    friend bool operator==(const Key&, const Key&) = default;
};

struct Tip {
    HWND self = 0;
    HWND creator = 0;
    // A cached copy of the window style, read again on WM_STYLECHANGED.
    DWORD style = 0;
    std::vector<ToolInfo> tools;
    bool active = true;
    std::string title;
    int icon = 0;
    std::optional<COLORREF> textColor;
    std::optional<COLORREF> backColor;
    // Negative means a single line of any length; zero or more turns on word wrapping at that
    // width.
    int maxWidth = -1;
    // The tool the pointer is in, whether or not its tip is displayed. It survives a pop, which is
    // what keeps a dismissed tip from starting over on the next small move.
    std::optional<Key> hover;
    std::optional<Key> shown;
    std::optional<Key> suppressed;  // clicked or timed out: stays hidden until the pointer leaves
    // Filled by LayOut and read by BalloonRegion and Paint. It keeps the last geometry after the
    // tip is hidden.
    Appearance layout;
};

// Map nodes stay in place, so a Tip pointer remains valid while other tooltips come and go, until
// its own entry is erased.
std::map<HWND, Tip> g_tips;

// Tool windows whose procedure we replaced, and the tooltips listening to each.
struct Hook {
    WNDPROC previous = 0;
    std::vector<HWND> tips;
};
std::map<HWND, Hook> g_hooks;

Tip* FindTip(HWND hwnd) {
    auto it = g_tips.find(hwnd);
    return it == g_tips.end() ? nullptr : &it->second;
}

Key KeyOf(const ToolInfo& tool) {
    return Key{tool.hwnd, tool.id};
}

ToolInfo* FindTool(Tip& tip, Key key) {
    for (ToolInfo& tool : tip.tools) {
        if (KeyOf(tool) == key) return &tool;
    }
    return nullptr;
}

// With TTF_IDISHWND the id is itself the window handle, and hwnd serves only as part of the key.
HWND ToolWindow(const ToolInfo& tool) {
    return (tool.flags & TTF_IDISHWND) != 0 ? static_cast<HWND>(tool.id) : tool.hwnd;
}

// A whole-window tool is measured on each call, so it follows later resizing; the stored rectangle
// is ignored for it.
RECT ToolRect(const ToolInfo& tool) {
    if ((tool.flags & TTF_IDISHWND) == 0) return tool.rect;
    RECT client{};
    GetClientRect(ToolWindow(tool), &client);
    return client;
}

// ---- Reading records from the 32-bit space

std::string ReadText(ADDR32 address) {
    // Win32 uses values below 0x10000 as resource ids instead of pointers, so they are treated as
    // no text.
    if (address == LPSTR_TEXTCALLBACKA || address < 0x10000) return "";
    try {
        return kernel::ReadStringA(address);
    } catch (const kernel::AccessError&) {
        return "";
    }
}

std::optional<TOOLINFOA> ReadToolInfo(LPARAM lparam) {
    auto address = static_cast<ADDR32>(lparam);
    // 44 - 4 = 40 bytes: the record without its trailing lParam, accepted as a shorter form.
    constexpr uint32_t kShortSize = sizeof(TOOLINFOA) - sizeof(LPARAM);
    if (!kernel::IsValidRange(address, kShortSize)) return std::nullopt;
    TOOLINFOA info{};
    // The longer size is read only if all of it is accessible, so a 40-byte record at the very end
    // of a valid range still works.
    uint32_t size =
        kernel::IsValidRange(address, sizeof(TOOLINFOA)) ? sizeof(TOOLINFOA) : kShortSize;
    kernel::ReadMemory(address, &info, size);
    if (info.cbSize < kShortSize) return std::nullopt;
    // A caller that declares the short form does not own the last four bytes, so whatever was read
    // there is discarded.
    if (info.cbSize < sizeof(TOOLINFOA)) info.lParam = 0;
    return info;
}

// ---- Subclassing tool windows

LRESULT HookProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
void Observe(HWND tipWindow, HWND window, UINT msg, WPARAM wparam, LPARAM lparam);

// Registered once on first use. Detach compares against this same address to see whether the hook
// is still the window's current procedure.
WNDPROC HookAddress() {
    static WNDPROC address = user::RegisterWindowProc("tooltip.subclass", HookProc);
    return address;
}

LRESULT HookProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto it = g_hooks.find(hwnd);
    if (it == g_hooks.end()) return DefWindowProcA(hwnd, msg, wparam, lparam);
    // Both values are copied out because the calls below can run code that changes or erases this
    // entry.
    WNDPROC previous = it->second.previous;
    std::vector<HWND> tips = it->second.tips;
    // Tips look at the message before the window handles it, so they react even if the window's
    // own procedure consumes it or destroys the window.
    for (HWND tip : tips) Observe(tip, hwnd, msg, wparam, lparam);
    LRESULT result = CallWindowProcA(previous, hwnd, msg, wparam, lparam);
    // Erased by handle, since the iterator may no longer be valid, and only after the previous
    // procedure has seen its last message.
    if (msg == WM_NCDESTROY) g_hooks.erase(hwnd);
    return result;
}

// Makes a tip listen to a window, hooking it at most once. An entry that Detach left as a
// pass-through is reused; hooking again could store HookProc as its own previous procedure and
// recurse without end.
void Attach(HWND tip, HWND window) {
    auto it = g_hooks.find(window);
    if (it != g_hooks.end()) {
        auto& tips = it->second.tips;
        if (std::find(tips.begin(), tips.end(), tip) == tips.end()) tips.push_back(tip);
        return;
    }
    if (!IsWindow(window)) return;
    auto previous =
        static_cast<WNDPROC>(SetWindowLongA(window, GWL_WNDPROC, static_cast<LONG>(HookAddress())));
    // Zero means no procedure was replaced, so no entry is recorded.
    if (previous == 0) return;
    g_hooks[window] = Hook{previous, {tip}};
}

// Asked after a tool is removed: several tools can share one window, and the hook must stay while
// any of them still needs it.
bool SubclassesWindow(const Tip& tip, HWND window) {
    return std::any_of(tip.tools.begin(), tip.tools.end(), [&](const ToolInfo& tool) {
        return (tool.flags & TTF_SUBCLASS) != 0 && ToolWindow(tool) == window;
    });
}

// Our procedure comes out of the chain only while it is the window's current one; under
// someone else's subclass it stays as a pass-through.
void Detach(HWND tip, HWND window) {
    auto it = g_hooks.find(window);
    if (it == g_hooks.end()) return;
    auto& tips = it->second.tips;
    tips.erase(std::remove(tips.begin(), tips.end(), tip), tips.end());
    // Other tooltips still listen through the same hook.
    if (!tips.empty()) return;
    if (static_cast<WNDPROC>(GetWindowLongA(window, GWL_WNDPROC)) != HookAddress()) return;
    SetWindowLongA(window, GWL_WNDPROC, static_cast<LONG>(it->second.previous));
    g_hooks.erase(it);
}

// ---- Showing and hiding

HFONT TipFont(bool bold) {
    // A negative height asks for the character height rather than the cell height. Each call makes
    // a new font, which the caller must delete.
    return CreateFontA(-11, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0,
                       0, "MS Sans Serif");
}

// Used for both measuring and drawing, so that line breaks and prefix handling agree between
// LayOut and Paint.
UINT TextFormat(const Tip& tip) {
    UINT format = DT_LEFT | DT_EXPANDTABS;
    if ((tip.style & TTS_NOPREFIX) != 0) format |= DT_NOPREFIX;
    format |= tip.maxWidth >= 0 ? DT_WORDBREAK : DT_SINGLELINE;
    return format;
}

SIZE Measure(HDC dc, HFONT font, const std::string& text, UINT format, int maxWidth) {
    if (text.empty()) return SIZE{0, 0};
    HGDIOBJ old = SelectObject(dc, font);
    // With DT_CALCRECT nothing is drawn and the box is resized to the text. A wrapping width of 0
    // is raised to 1 to leave a usable width.
    RECT box{0, 0, maxWidth >= 0 ? std::max(maxWidth, 1) : 0, 0};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &box, format | DT_CALCRECT);
    SelectObject(dc, old);
    return SIZE{box.right - box.left, box.bottom - box.top};
}

bool IsBalloon(const Tip& tip) {
    return (tip.style & TTS_BALLOON) != 0;
}

// Without TTS_ALWAYSTIP a tip appears only while the tool's top-level window is active. The loop
// climbs through child windows and stops at the first one without WS_CHILD, so it does not go on
// to that window's owner.
bool MayShow(const Tip& tip, const ToolInfo& tool) {
    if ((tip.style & TTS_ALWAYSTIP) != 0) return true;
    HWND top = ToolWindow(tool);
    while (top != 0 && (GetWindowLongA(top, GWL_STYLE) & WS_CHILD) != 0) top = GetParent(top);
    return top != 0 && GetActiveWindow() == top;
}

// Leaves hover alone: the tip is gone, but the pointer still counts as being in its tool.
void Hide(Tip& tip) {
    KillTimer(tip.self, kPopTimer);
    if (!tip.shown) return;
    tip.shown.reset();
    ShowWindow(tip.self, SW_HIDE);
}

void StopWatching(Tip& tip) {
    KillTimer(tip.self, kShowTimer);
}

// The window says when the pointer has left it, so nothing needs to poll.
void TrackLeave(HWND window) {
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = window;
    TrackMouseEvent(&track);
}

// Lays the tip out around its content and anchor; returns the window rectangle on the screen.
void LayOut(Tip& tip, const ToolInfo& tool) {
    HDC dc = GetDC(0);
    HFONT font = TipFont(false);
    HFONT bold = TipFont(true);
    UINT format = TextFormat(tip);
    SIZE text = Measure(dc, font, tool.text, format, tip.maxWidth);
    // The title stays on one line whatever the maximum width, so a long title can make the tip
    // wider than that limit.
    SIZE title = Measure(dc, bold, tip.title, DT_SINGLELINE | DT_NOPREFIX, -1);
    DeleteObject(font);
    DeleteObject(bold);
    ReleaseDC(0, dc);

    bool hasTitle = !tip.title.empty();
    int titleWidth = hasTitle ? title.cx + (tip.icon != 0 ? kIconSize + kIconGap : 0) : 0;
    int titleHeight = hasTitle ? std::max<int>(title.cy, tip.icon != 0 ? kIconSize : 0) : 0;
    int contentWidth = std::max<int>(titleWidth, text.cx);
    // The gap is added only when there is both a title and text to separate.
    int contentHeight = titleHeight + (hasTitle && text.cy > 0 ? kTitleGap : 0) + text.cy;

    bool balloon = IsBalloon(tip);
    int padding = balloon ? kBalloonPadding : kPlainPadding;
    int boxWidth = contentWidth + 2 * padding;
    int boxHeight = contentHeight + 2 * padding;

    // The pointer is read at display time, so the tip appears where the pointer is now and not
    // where the hover began.
    POINT anchor = user::input::CursorPos();
    RECT toolRect = ToolRect(tool);
    if ((tool.flags & TTF_CENTERTIP) != 0) {
        POINT corner{toolRect.left, toolRect.top};
        ClientToScreen(ToolWindow(tool), &corner);
        // Middle of the tool's bottom edge: a 40 by 20 tool at screen (100, 50) gives (120, 70).
        anchor = POINT{corner.x + (toolRect.right - toolRect.left) / 2,
                       corner.y + (toolRect.bottom - toolRect.top)};
    } else if (!balloon) {
        // A plain tip is moved down to clear the pointer image; a balloon instead touches the
        // anchor with its stem.
        anchor.y += kCursorDrop;
    }

    SIZE screen = user::ScreenSize();
    Appearance& layout = tip.layout;
    int height = boxHeight + (balloon ? kStemHeight : 0);
    int left = (tool.flags & TTF_CENTERTIP) != 0 || balloon ? anchor.x - boxWidth / 2 : anchor.x;
    // Puts the stem's point 16 pixels in from the left edge: an anchor at x 200 gives left 184.
    if (balloon) left = anchor.x - kStemInset;
    // The outer max wins, so a tip wider than the screen starts at 0 and runs off the right side.
    left = std::max(0, std::min(left, static_cast<int>(screen.cx) - boxWidth));
    int top = anchor.y;
    // A balloon that would cross the bottom of the screen flips above its anchor. With a height of
    // 43, an anchor at y 300 and a screen 320 high, 343 is too far, so top becomes 257 and the
    // stem hangs below.
    layout.stemBelow = balloon && top + height > screen.cy;
    if (layout.stemBelow) top = anchor.y - height;
    top = std::max(0, std::min(top, static_cast<int>(screen.cy) - height));

    // The box starts below the stem only when the stem is on top; in the example above, text
    // starts at y 22 with the stem on top and at y 8 once flipped.
    int boxTop = balloon && !layout.stemBelow ? kStemHeight : 0;
    layout.window = RECT{left, top, left + boxWidth, top + height};
    int textTop = boxTop + padding + titleHeight + (hasTitle && text.cy > 0 ? kTitleGap : 0);
    layout.textRect = RECT{padding, textTop, padding + text.cx, textTop + text.cy};
    layout.stemTip = anchor;
    layout.balloon = balloon;
}

// Builds the outline in window coordinates from the stored layout, so LayOut must have run. The
// caller owns the returned region.
HRGN BalloonRegion(const Tip& tip) {
    const Appearance& layout = tip.layout;
    int width = layout.window.right - layout.window.left;
    int height = layout.window.bottom - layout.window.top;
    int boxTop = layout.stemBelow ? 0 : kStemHeight;
    int boxBottom = layout.stemBelow ? height - kStemHeight : height;
    HRGN box =
        CreateRoundRectRgn(0, boxTop, width + 1, boxBottom + 1, kBalloonCorner, kBalloonCorner);
    // Screen clamping may have moved the window away from its anchor, so the stem's point is kept
    // within the window's width.
    int tipX = std::clamp<int>(layout.stemTip.x - layout.window.left, 0, width - 1);
    // Keeps the stem's base off the rounded corners. For width 116 and a point at 16, the base
    // starts at 9, within 8 to 94. The max keeps the upper bound from falling below the lower one
    // in a narrow balloon, which std::clamp does not allow.
    int baseLeft =
        std::clamp(tipX - kStemWidth / 2, kBalloonCorner / 2,
                   std::max(kBalloonCorner / 2, width - kBalloonCorner / 2 - kStemWidth));
    POINT stem[3];
    if (layout.stemBelow) {
        // The base lies one row inside the box so that the two regions overlap and join without a
        // gap.
        stem[0] = POINT{baseLeft, boxBottom - 1};
        stem[1] = POINT{baseLeft + kStemWidth, boxBottom - 1};
        stem[2] = POINT{tipX, height};
    } else {
        stem[0] = POINT{tipX, 0};
        stem[1] = POINT{baseLeft + kStemWidth, boxTop + 1};
        stem[2] = POINT{baseLeft, boxTop + 1};
    }
    HRGN triangle = CreatePolygonRgn(stem, 3, WINDING);
    CombineRgn(box, box, triangle, RGN_OR);
    DeleteObject(triangle);
    return box;
}

void Show(Tip& tip, Key key) {
    ToolInfo* tool = FindTool(tip, key);
    // A title alone is enough to show a tip; with neither title nor text there is nothing to
    // display.
    if (tool == nullptr || (tool->text.empty() && tip.title.empty())) return;
    if (!MayShow(tip, *tool)) return;
    LayOut(tip, *tool);
    const RECT& at = tip.layout.window;
    // The shape is set before the window appears. Passing 0 removes a balloon shape left from an
    // earlier display, and the window takes ownership of the region, so it is not deleted here.
    SetWindowRgn(tip.self, IsBalloon(tip) ? BalloonRegion(tip) : 0, FALSE);
    SetWindowPos(tip.self, HWND_TOPMOST, at.left, at.top, at.right - at.left, at.bottom - at.top,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(tip.self, nullptr, TRUE);
    // Paint draws nothing unless this is set.
    tip.shown = key;
    // Setting the same timer id again restarts the full five seconds, which also happens on a
    // Refresh.
    SetTimer(tip.self, kPopTimer, static_cast<UINT>(user::tooltip::kAutoPopMs), 0);
}

// The tool under the pointer, as seen from `window` at client point `point`.
std::optional<Key> ToolAt(Tip& tip, HWND window, POINT point) {
    // Where rectangles overlap, the tool added first wins.
    for (const ToolInfo& tool : tip.tools) {
        if (ToolWindow(tool) != window) continue;
        RECT rect = ToolRect(tool);
        if (PtInRect(&rect, point)) return KeyOf(tool);
    }
    return std::nullopt;
}

// Moves the tip to a new hover state; an empty key means the pointer is in no tool. An unchanged
// key returns at once, so moving within a tool neither restarts the delay nor brings back a
// dismissed tip.
void HoverOver(Tip& tip, std::optional<Key> key) {
    if (tip.hover == key) return;
    tip.hover = key;
    // Suppression lasts only while the pointer stays with that tool.
    if (tip.suppressed && tip.suppressed != key) tip.suppressed.reset();
    if (tip.shown && tip.shown != key) Hide(tip);
    if (!key) {
        StopWatching(tip);
        return;
    }
    if (tip.suppressed == key || tip.shown == key) return;
    // Replaces a timer still running for the previous tool, so each newly entered tool gets its
    // own full delay.
    SetTimer(tip.self, kShowTimer, static_cast<UINT>(user::tooltip::kInitialDelayMs), 0);
}

void Pop(Tip& tip, bool suppress) {
    // Must be read before Hide clears shown. A click during the delay has no shown tip, so the
    // hovered tool is suppressed instead.
    if (suppress) tip.suppressed = tip.shown ? tip.shown : tip.hover;
    KillTimer(tip.self, kShowTimer);
    Hide(tip);
}

// Common entry for hooked and relayed messages. Coordinates are taken as client coordinates of the
// given window, and an inactive tip ignores everything.
void Observe(HWND tipWindow, HWND window, UINT msg, WPARAM wparam, LPARAM lparam) {
    Tip* tip = FindTip(tipWindow);
    if (tip == nullptr || !tip->active) return;
    switch (msg) {
        case WM_MOUSEMOVE: {
            POINT point{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
            RECT client{};
            GetClientRect(window, &client);
            // Captured mouse moves can lie outside the client area, and a tool's rectangle may
            // extend past it; neither counts as hovering.
            auto key = PtInRect(&client, point) ? ToolAt(*tip, window, point) : std::nullopt;
            // A leave notification is delivered once per request, so it is requested again on each
            // move over a tool.
            if (key) TrackLeave(window);
            HoverOver(*tip, key);
            break;
        }
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
            Pop(*tip, true);
            break;
        case WM_MOUSELEAVE:
            HoverOver(*tip, std::nullopt);
            break;
        default:
            break;
    }
}

// ---- Painting

void DrawIcon(HDC dc, int icon, int x, int y) {
    COLORREF fill = icon == TTI_ERROR     ? RGB(255, 0, 0)
                    : icon == TTI_WARNING ? RGB(255, 255, 0)
                                          : RGB(0, 0, 255);
    HPEN pen = CreatePen(PS_SOLID, 1, icon == TTI_WARNING ? RGB(0, 0, 0) : fill);
    HBRUSH brush = CreateSolidBrush(fill);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    if (icon == TTI_WARNING) {
        POINT corners[3] = {
            {x + kIconSize / 2, y}, {x + kIconSize - 1, y + kIconSize - 1}, {x, y + kIconSize - 1}};
        Polygon(dc, corners, 3);
    } else {
        Ellipse(dc, x, y, x + kIconSize, y + kIconSize);
    }
    // Pen and brush are swapped out first, since a GDI object should not be deleted while
    // selected.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
    COLORREF mark = icon == TTI_WARNING ? RGB(0, 0, 0) : RGB(255, 255, 255);
    int cx = x + kIconSize / 2;
    if (icon == TTI_ERROR) {
        // Two crossing 8-pixel diagonals: the first row sets columns 4 and 11, the last sets 11
        // and 4.
        for (int i = 4; i < 12; ++i) {
            SetPixelV(dc, x + i, y + i, mark);
            SetPixelV(dc, x + kIconSize - 1 - i, y + i, mark);
        }
        return;
    }
    // An "i" has its dot in row 3 above a bar in rows 6 to 12; otherwise an exclamation mark has
    // its bar in rows 4 to 10 and its dot in row 12.
    bool info = icon == TTI_INFO;
    int dotY = info ? y + 3 : y + 12;
    int barTop = info ? y + 6 : y + 4;
    int barBottom = info ? y + 13 : y + 11;
    for (int dx = 0; dx < 2; ++dx) {
        SetPixelV(dc, cx - 1 + dx, dotY, mark);
        for (int row = barTop; row < barBottom; ++row) SetPixelV(dc, cx - 1 + dx, row, mark);
    }
}

void Paint(HWND hwnd) {
    PAINTSTRUCT paint;
    // BeginPaint and EndPaint run even when nothing is shown, because they clear the update
    // region; otherwise WM_PAINT would keep coming.
    HDC dc = BeginPaint(hwnd, &paint);
    Tip* tip = FindTip(hwnd);
    if (tip != nullptr && tip->shown) {
        ToolInfo* tool = FindTool(*tip, *tip->shown);
        COLORREF back = tip->backColor.value_or(GetSysColor(COLOR_INFOBK));
        COLORREF ink = tip->textColor.value_or(GetSysColor(COLOR_INFOTEXT));
        RECT client{};
        GetClientRect(hwnd, &client);
        HBRUSH fill = CreateSolidBrush(back);
        // Covers the whole client area, since WM_ERASEBKGND is answered without erasing.
        FillRect(dc, &client, fill);
        DeleteObject(fill);
        HBRUSH frame = CreateSolidBrush(ink);
        if (IsBalloon(*tip)) {
            // GetWindowRgn copies into an existing region, so an empty one is made to receive the
            // outline.
            HRGN outline = CreateRectRgn(0, 0, 0, 0);
            if (GetWindowRgn(hwnd, outline) != 0) FrameRgn(dc, outline, frame, 1, 1);
            DeleteObject(outline);
        } else {
            FrameRect(dc, &client, frame);
        }
        DeleteObject(frame);

        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, ink);
        const RECT& textRect = tip->layout.textRect;
        int padding = IsBalloon(*tip) ? kBalloonPadding : kPlainPadding;
        // Repeats LayOut's placement of the box and padding; the two must change together or the
        // title will not fit the space reserved for it.
        int titleTop = (IsBalloon(*tip) && !tip->layout.stemBelow ? kStemHeight : 0) + padding;
        if (!tip->title.empty()) {
            int x = padding;
            if (tip->icon != 0) {
                DrawIcon(dc, tip->icon, x, titleTop);
                x += kIconSize + kIconGap;
            }
            HFONT bold = TipFont(true);
            HGDIOBJ old = SelectObject(dc, bold);
            RECT titleRect{x, titleTop, client.right - padding, textRect.top};
            DrawTextA(dc, tip->title.c_str(), static_cast<int>(tip->title.size()), &titleRect,
                      DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
            SelectObject(dc, old);
            DeleteObject(bold);
        }
        if (tool != nullptr && !tool->text.empty()) {
            HFONT font = TipFont(false);
            HGDIOBJ old = SelectObject(dc, font);
            // A copy, because DrawTextA takes a rectangle it may write to.
            RECT box = textRect;
            DrawTextA(dc, tool->text.c_str(), static_cast<int>(tool->text.size()), &box,
                      TextFormat(*tip));
            SelectObject(dc, old);
            DeleteObject(font);
        }
    }
    EndPaint(hwnd, &paint);
}

// ---- Messages

void Refresh(Tip& tip) {
    if (!tip.shown) return;
    Key key = *tip.shown;
    tip.shown.reset();
    Show(tip, key);
    if (!tip.shown) ShowWindow(tip.self, SW_HIDE);
}

// Adding a tool whose key already exists replaces that entry in place, keeping its position in the
// search order.
LRESULT AddTool(Tip& tip, LPARAM lparam) {
    auto info = ReadToolInfo(lparam);
    if (!info) return FALSE;
    ToolInfo tool;
    tool.hwnd = info->hwnd;
    tool.id = info->uId;
    tool.flags = info->uFlags;
    tool.rect = info->rect;
    tool.text = ReadText(info->lpszText);
    tool.lParam = info->lParam;
    if (ToolInfo* existing = FindTool(tip, KeyOf(tool))) {
        *existing = tool;
    } else {
        tip.tools.push_back(tool);
    }
    if ((tool.flags & TTF_SUBCLASS) != 0) Attach(tip.self, ToolWindow(tool));
    // A tool added under a resting pointer (as on the first move into a control) counts from now.
    POINT cursor = user::input::CursorPos();
    HWND window = ToolWindow(tool);
    if (tip.active && !tip.hover && WindowFromPoint(cursor) == window) {
        ScreenToClient(window, &cursor);
        if (auto key = ToolAt(tip, window, cursor)) {
            TrackLeave(window);
            HoverOver(tip, key);
        }
    }
    return TRUE;
}

LRESULT DeleteTool(Tip& tip, LPARAM lparam) {
    auto info = ReadToolInfo(lparam);
    if (!info) return 0;
    Key key{info->hwnd, info->uId};
    ToolInfo* tool = FindTool(tip, key);
    if (tool == nullptr) return 0;
    // Taken now, because the erase below invalidates the tool pointer.
    HWND window = ToolWindow(*tool);
    if (tip.shown == key || tip.hover == key) {
        Pop(tip, false);
        // Pop leaves hover set, so it is cleared here; otherwise the tip would refer to a deleted
        // tool, and adding it again under a resting pointer would not start the delay.
        tip.hover.reset();
        StopWatching(tip);
    }
    tip.tools.erase(std::remove_if(tip.tools.begin(), tip.tools.end(),
                                   [&](const ToolInfo& t) { return KeyOf(t) == key; }),
                    tip.tools.end());
    if (!SubclassesWindow(tip, window)) Detach(tip.self, window);
    return 0;
}

// Changes either the text or the rectangle and leaves the other fields of the tool as they were.
LRESULT UpdateTool(Tip& tip, LPARAM lparam, bool text) {
    auto info = ReadToolInfo(lparam);
    if (!info) return 0;
    ToolInfo* tool = FindTool(tip, Key{info->hwnd, info->uId});
    if (tool == nullptr) return 0;
    if (text) {
        tool->text = ReadText(info->lpszText);
    } else {
        tool->rect = info->rect;
    }
    Refresh(tip);
    return 0;
}

void Forget(HWND hwnd) {
    Tip* tip = FindTip(hwnd);
    if (tip == nullptr) return;
    // Windows are gathered before the tools are cleared. One may appear several times; repeated
    // detaching does no harm.
    std::vector<HWND> windows;
    for (const ToolInfo& tool : tip->tools) {
        if ((tool.flags & TTF_SUBCLASS) != 0) windows.push_back(ToolWindow(tool));
    }
    tip->tools.clear();
    for (HWND window : windows) Detach(hwnd, window);
    g_tips.erase(hwnd);
}

// An empty result means the message is not handled here, and TooltipProc goes on to its default
// handling.
std::optional<LRESULT> TipMessage(Tip& tip, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
        case TTM_ADDTOOLA:
            return AddTool(tip, lparam);
        case TTM_DELTOOLA:
            return DeleteTool(tip, lparam);
        case TTM_UPDATETIPTEXTA:
            return UpdateTool(tip, lparam, true);
        case TTM_NEWTOOLRECTA:
            return UpdateTool(tip, lparam, false);
        case TTM_GETTOOLCOUNT:
            return static_cast<LRESULT>(tip.tools.size());
        case TTM_SETTITLEA:
            // Icon numbers above 3 are stored as no icon.
            tip.icon = wparam <= TTI_ERROR ? static_cast<int>(wparam) : 0;
            tip.title = lparam == 0 ? "" : ReadText(static_cast<ADDR32>(lparam));
            Refresh(tip);
            return TRUE;
        case TTM_SETTIPTEXTCOLOR:
            tip.textColor = static_cast<COLORREF>(wparam);
            // Colours do not affect size, so a repaint is enough and no new layout is needed.
            InvalidateRect(tip.self, nullptr, TRUE);
            return 0;
        case TTM_SETTIPBKCOLOR:
            tip.backColor = static_cast<COLORREF>(wparam);
            InvalidateRect(tip.self, nullptr, TRUE);
            return 0;
        case TTM_GETTIPTEXTCOLOR:
            return static_cast<LRESULT>(tip.textColor.value_or(GetSysColor(COLOR_INFOTEXT)));
        case TTM_GETTIPBKCOLOR:
            return static_cast<LRESULT>(tip.backColor.value_or(GetSysColor(COLOR_INFOBK)));
        case TTM_SETMAXTIPWIDTH: {
            int previous = tip.maxWidth;
            // All negative widths become -1, which is also what later queries return.
            tip.maxWidth = lparam < 0 ? -1 : lparam;
            Refresh(tip);
            return previous;
        }
        case TTM_GETMAXTIPWIDTH:
            return tip.maxWidth;
        case TTM_ACTIVATE:
            tip.active = wparam != 0;
            if (!tip.active) {
                // Pop alone would keep hover, and after reactivation a pointer still in the same
                // tool would not start a new delay.
                Pop(tip, false);
                tip.hover.reset();
                StopWatching(tip);
            }
            return 0;
        case TTM_POP:
            Pop(tip, false);
            return 0;
        case TTM_RELAYEVENT: {
            auto address = static_cast<ADDR32>(lparam);
            if (!kernel::IsValidRange(address, sizeof(MSG))) return 0;
            // The relayed message is copied out of the 32-bit space; its own hwnd, not the
            // tooltip's, decides which tools are considered.
            MSG relayed = kernel::Read<MSG>(address);
            Observe(tip.self, relayed.hwnd, relayed.message, relayed.wParam, relayed.lParam);
            return 0;
        }
        default:
            return std::nullopt;
    }
}

LRESULT TooltipProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    // The record is made here, before other messages need it; anything arriving without a record
    // gets default handling.
    if (msg == WM_NCCREATE) {
        Tip tip;
        tip.self = hwnd;
        auto address = static_cast<ADDR32>(lparam);
        if (kernel::IsValidRange(address, sizeof(CREATESTRUCTA))) {
            auto create = kernel::Read<CREATESTRUCTA>(address);
            tip.creator = create.hwndParent;
            tip.style = static_cast<DWORD>(create.style);
        } else {
            // With no readable creation record the creator stays 0, so no parent's destruction
            // will take this tooltip along.
            tip.style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
        }
        g_tips[hwnd] = std::move(tip);
        return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
    if (msg == WM_NCDESTROY) {
        Forget(hwnd);
        return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
    Tip* tip = FindTip(hwnd);
    if (tip == nullptr) return DefWindowProcA(hwnd, msg, wparam, lparam);
    if (msg >= WM_USER) {
        if (auto result = TipMessage(*tip, msg, wparam, lparam)) return *result;
    }
    switch (msg) {
        case WM_STYLECHANGED:
            tip->style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
            return 0;
        case WM_TIMER:
            if (wparam == kShowTimer) {
                // Window timers repeat until killed, and the delay should fire only once per
                // hover.
                KillTimer(hwnd, kShowTimer);
                if (tip->hover && !tip->shown) Show(*tip, *tip->hover);
            } else if (wparam == kPopTimer) {
                // Suppressed after the timeout, so the tip does not return while the pointer rests
                // in the same tool.
                Pop(*tip, true);
            }
            return 0;
        case WM_PAINT:
            Paint(hwnd);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_NCHITTEST:
            // Lets mouse input pass to the window underneath. Otherwise a tip under the pointer
            // would take the mouse from its tool and cause it to hide.
            return HTTRANSPARENT;
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
        default:
            return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
}

// Runs after any window is destroyed: drops a leftover hook entry and destroys the tooltips that
// window created. Handles are collected first, because DestroyWindow erases from g_tips through
// WM_NCDESTROY, which would break the loop over the map.
void OnWindowDestroyed(HWND hwnd) {
    g_hooks.erase(hwnd);
    std::vector<HWND> created;
    for (const auto& [tipWindow, tip] : g_tips) {
        if (tip.creator == hwnd) created.push_back(tipWindow);
    }
    for (HWND tipWindow : created) {
        // Destroying an earlier tooltip in the list may already have taken this one with it.
        if (IsWindow(tipWindow)) DestroyWindow(tipWindow);
    }
}

}  // namespace

namespace user::tooltip {

void RegisterTooltipClass() {
    const bool registered = user::EnsureWindowClass({.name = TOOLTIPS_CLASSA,
                                                     .procName = "tooltip.window",
                                                     .proc = TooltipProc,
                                                     .style = CS_SAVEBITS});
    if (registered) user::AddDestroyListener(OnWindowDestroyed);
}

std::vector<HWND> TooltipWindows() {
    std::vector<HWND> windows;
    for (const auto& [hwnd, tip] : g_tips) {
        if (IsWindow(hwnd)) windows.push_back(hwnd);
    }
    return windows;
}

// Returns copies with rectangles resolved to current values, so whole-window tools report their
// present client area.
std::vector<ToolInfo> Tools(HWND tooltip) {
    Tip* tip = FindTip(tooltip);
    if (tip == nullptr) return {};
    std::vector<ToolInfo> tools = tip->tools;
    for (ToolInfo& tool : tools) tool.rect = ToolRect(tool);
    return tools;
}

std::optional<ToolInfo> ShownTool(HWND tooltip) {
    Tip* tip = FindTip(tooltip);
    if (tip == nullptr || !tip->shown) return std::nullopt;
    ToolInfo* tool = FindTool(*tip, *tip->shown);
    if (tool == nullptr) return std::nullopt;
    return *tool;
}

// Combines the last computed geometry with current settings. The geometry is kept after hiding, so
// callers should check ShownTool before relying on it.
Appearance State(HWND tooltip) {
    Tip* tip = FindTip(tooltip);
    if (tip == nullptr) return {};
    Appearance state = tip->layout;
    state.active = tip->active;
    state.balloon = IsBalloon(*tip);
    state.title = tip->title;
    state.icon = tip->icon;
    state.textColor = tip->textColor.value_or(GetSysColor(COLOR_INFOTEXT));
    state.backColor = tip->backColor.value_or(GetSysColor(COLOR_INFOBK));
    state.maxWidth = tip->maxWidth;
    return state;
}

}  // namespace user::tooltip

namespace {

// Controls create tooltips by class name alone, as they would after the common controls load.
struct Startup {
    // Runs during static initialization, after the maps above have been constructed.
    Startup() { user::tooltip::RegisterTooltipClass(); }
} g_startup;

}  // namespace
