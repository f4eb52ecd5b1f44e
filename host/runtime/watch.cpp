#include "host/runtime/watch.h"

#include <cstring>
#include <map>

#include "host/platform/user/user.h"
#include "host/runtime/form.h"
#include "host/runtime/usercontrol.h"

namespace runtime {

namespace {

// The procedure each watched window had before the watch.
std::map<HWND, WNDPROC>& Watched() {
    static std::map<HWND, WNDPROC> watched;
    return watched;
}

// IsChild looks through every depth of children. A null handle on either side gives false, so
// focus coming from no window counts as held by none.
bool Holds(HWND outer, HWND hwnd) {
    return outer && hwnd && (outer == hwnd || IsChild(outer, hwnd));
}

bool IsUserControlWindow(HWND hwnd) {
    // Zero-filled, so a failed call leaves an empty name that does not match.
    char name[64] = {};
    GetClassNameA(hwnd, name, sizeof(name));
    return std::strcmp(name, "VellacordUserControl") == 0;
}

LRESULT WatchProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto it = Watched().find(hwnd);
    if (it == Watched().end()) return DefWindowProcA(hwnd, msg, wparam, lparam);
    WNDPROC next = it->second;
    switch (msg) {
        case WM_PARENTNOTIFY:
            if (LOWORD(static_cast<uint32_t>(wparam)) == WM_CREATE) {
                WatchChildWindow(static_cast<HWND>(lparam));
            }
            break;
        case WM_SETFOCUS:
            RunEnterFocus(FocusChainOf(GetParent(hwnd)), static_cast<HWND>(wparam));
            if (!IsWindow(hwnd)) return 0;
            break;
        case WM_KILLFOCUS: {
            FocusChain chain = FocusChainOf(GetParent(hwnd));
            LRESULT result = CallWindowProcA(next, hwnd, msg, wparam, lparam);
            RunExitFocus(chain, static_cast<HWND>(wparam));
            return result;
        }
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
        case WM_CHAR: {
            int16_t key = static_cast<int16_t>(wparam & 0xFFFF);
            if (PreviewKey(hwnd, PlainKeyMessage(msg), key) || !IsWindow(hwnd)) return 0;
            wparam = (wparam & ~WPARAM{0xFFFF}) | static_cast<uint16_t>(key);
            break;
        }
        default:
            break;
    }
    return CallWindowProcA(next, hwnd, msg, wparam, lparam);
}

}  // namespace

UINT PlainKeyMessage(UINT msg) {
    if (msg == WM_SYSKEYDOWN) return WM_KEYDOWN;
    if (msg == WM_SYSKEYUP) return WM_KEYUP;
    return msg;
}

int16_t CurrentShiftState() {
    int16_t shift = 0;
    // GetKeyState is negative while the key is down; Shift and Ctrl together give 1 | 2 = 3.
    if (GetKeyState(VK_SHIFT) < 0) shift |= 1;
    if (GetKeyState(VK_CONTROL) < 0) shift |= 2;
    if (GetKeyState(VK_MENU) < 0) shift |= 4;
    return shift;
}

FocusChain FocusChainOf(HWND hwnd) {
    FocusChain chain;
    for (HWND w = hwnd; w; w = GetParent(w)) {
        if (auto control = ControlFromWindow(w)) chain.emplace_back(control, w);
        if (!(GetWindowLongA(w, GWL_STYLE) & WS_CHILD)) break;  // GetParent goes on to the owner
    }
    return chain;
}

void RunEnterFocus(const FocusChain& chain, HWND previous) {
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const auto& control = it->first;
        if (Holds(it->second, previous)) continue;
        control->CallHandler("EnterFocus", [&] { control->EnterFocus(); });
    }
}

void RunExitFocus(const FocusChain& chain, HWND next) {
    for (const auto& link : chain) {
        const auto& control = link.first;
        if (IsWindow(link.second) && Holds(link.second, next)) continue;
        control->CallHandler("ExitFocus", [&] { control->ExitFocus(); });
    }
}

bool PreviewKey(HWND target, UINT msg, int16_t& key) {
    const char* event = msg == WM_KEYDOWN ? "KeyDown"
                        : msg == WM_KEYUP ? "KeyUp"
                        : msg == WM_CHAR  ? "KeyPress"
                                          : nullptr;
    if (!event || !target) return false;
    // The surfaces around the target, the innermost first, each kept alive for the calls.
    struct Around {
        std::shared_ptr<HostForm> form;
        std::shared_ptr<UserControl> control;
    };
    // Collected in full before the first handler, which could break the parent links.
    std::vector<Around> around;
    for (HWND w = GetParent(target); w; w = GetParent(w)) {
        if (auto form = HostForm::FromWindow(w)) {
            around.push_back({form, nullptr});
        } else if (auto control = ControlFromWindow(w)) {
            around.push_back({nullptr, control});
        }
        if (!(GetWindowLongA(w, GWL_STYLE) & WS_CHILD)) break;
    }
    int16_t shift = CurrentShiftState();
    for (auto it = around.rbegin(); it != around.rend(); ++it) {
        if (it->form) {
            if (it->form->KeyPreview()) it->form->RaiseKeyEvent(event, key, shift);
        } else if (const auto& control = it->control; control->KeyPreview()) {
            if (msg == WM_KEYDOWN) {
                control->CallHandler("KeyDown", [&] { control->KeyDown(key, shift); });
            } else if (msg == WM_KEYUP) {
                control->CallHandler("KeyUp", [&] { control->KeyUp(key, shift); });
            } else {
                control->CallHandler("KeyPress", [&] { control->KeyPress(key); });
            }
        }
        // A zero key stops the walk, so surfaces further in are not offered it. A key changed from
        // 65 to 66 goes on as 66.
        if (key == 0) return true;
    }
    return false;
}

void WatchChildWindow(HWND child) {
    if (!IsWindow(child) || Watched().count(child) || IsUserControlWindow(child)) return;
    static bool listening = false;
    if (!listening) {
        // Drops the entry with the window, so a later window given the same handle can be watched
        // again.
        user::AddDestroyListener([](HWND hwnd) { Watched().erase(hwnd); });
        listening = true;
    }
    static const WNDPROC proc = user::RegisterWindowProc("runtime.WatchedChild", &WatchProc);
    auto previous = static_cast<WNDPROC>(GetWindowLongA(child, GWL_WNDPROC));
    // Stored before the swap: WatchProc sends a window without an entry to DefWindowProcA.
    Watched()[child] = previous;
    SetWindowLongA(child, GWL_WNDPROC, static_cast<LONG>(proc));
}

bool IsWatchedWindow(HWND hwnd) {
    return Watched().count(hwnd) != 0;
}

}  // namespace runtime
