#include "apps/vellacord-host/window.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>

#include "host/platform/gdi/surface.h"
#include "host/platform/user/input.h"
#include "host/platform/user/user.h"
#include "host/runtime/pressloop.h"

#ifdef VELLACORD_HAVE_SDL2
#include <SDL.h>
#endif

namespace host {

#ifndef VELLACORD_HAVE_SDL2

bool DisplayAvailable(std::string* reason) {
    if (reason) *reason = "this host was built without SDL2";
    return false;
}

// 2 is also what the SDL2 build returns when the window cannot be opened.
int RunRealWindow(Session&, const ShowOptions&) {
    return 2;
}

#else

namespace {

// Letters and digits map by offset because their virtual-key codes equal the uppercase ASCII
// codes: SDLK_c is 'A' + 2, which is 'C'. 0 means the key has no mapping here, and Handle then
// drops it.
UINT VirtualKeyOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<UINT>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<UINT>('0' + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<UINT>(VK_F1 + (key - SDLK_F1));
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return static_cast<UINT>(VK_NUMPAD1 + (key - SDLK_KP_1));
    switch (key) {
        // Keypad 0 stands apart from the range above because SDL numbers it after keypad 9, while
        // VK_NUMPAD0 comes before VK_NUMPAD1.
        case SDLK_KP_0:
            return VK_NUMPAD0;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return VK_RETURN;
        case SDLK_ESCAPE:
            return VK_ESCAPE;
        case SDLK_BACKSPACE:
            return VK_BACK;
        case SDLK_TAB:
            return VK_TAB;
        case SDLK_SPACE:
            return VK_SPACE;
        case SDLK_LEFT:
            return VK_LEFT;
        case SDLK_RIGHT:
            return VK_RIGHT;
        case SDLK_UP:
            return VK_UP;
        case SDLK_DOWN:
            return VK_DOWN;
        case SDLK_HOME:
            return VK_HOME;
        case SDLK_END:
            return VK_END;
        case SDLK_PAGEUP:
            return VK_PRIOR;
        case SDLK_PAGEDOWN:
            return VK_NEXT;
        case SDLK_INSERT:
            return VK_INSERT;
        case SDLK_DELETE:
            return VK_DELETE;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return VK_SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return VK_CONTROL;
        case SDLK_LALT:
        case SDLK_RALT:
            return VK_MENU;
        case SDLK_CAPSLOCK:
            return VK_CAPITAL;
        case SDLK_KP_MULTIPLY:
            return VK_MULTIPLY;
        case SDLK_KP_PLUS:
            return VK_ADD;
        case SDLK_KP_MINUS:
            return VK_SUBTRACT;
        case SDLK_KP_DIVIDE:
            return VK_DIVIDE;
        case SDLK_KP_PERIOD:
            return VK_DECIMAL;
        default:
            return 0;
    }
}

// 0 marks a button without a counterpart, such as a side button; Handle then ignores the event,
// its position included.
int ButtonOf(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return user::input::kLeftButton;
        case SDL_BUTTON_RIGHT:
            return user::input::kRightButton;
        case SDL_BUTTON_MIDDLE:
            return user::input::kMiddleButton;
        default:
            return 0;
    }
}

class RealWindow {
  public:
    RealWindow(Session& session, const ShowOptions& options)
        : m_session(session), m_options(options) {}
    // Released in the reverse order of creation, with SDL itself last. The null tests matter when
    // Open stopped half-way.
    ~RealWindow() {
        if (m_texture) SDL_DestroyTexture(m_texture);
        if (m_renderer) SDL_DestroyRenderer(m_renderer);
        if (m_window) SDL_DestroyWindow(m_window);
        SDL_Quit();
    }

    bool Open(std::string* error) {
        HWND form = m_session.Form().ContainerWindow();
        GetWindowRect(form, &m_frame);
        // The window is the whole screen: menus, tooltips and message boxes that keep to the
        // screen then stay inside it.
        user::SetScreenSize(std::max<int>(1, m_frame.right), std::max<int>(1, m_frame.bottom));
        // Taken after the screen size is set, since FormImage clips to the screen. A form of 640
        // by 480 at (10, 20) makes the screen 650 by 500, just enough to hold it.
        auto image = FormImage(m_session);
        m_width = image->Width();
        m_height = image->Height();
        m_window = SDL_CreateWindow(m_session.Form().Caption().c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, m_width, m_height, SDL_WINDOW_SHOWN);
        if (m_window) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
        if (m_renderer)
            m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGB888,
                                          SDL_TEXTUREACCESS_STREAMING, m_width, m_height);
        // Each creation step runs only if the one before it worked, so a null texture stands for a
        // failure of window, renderer or texture.
        if (!m_texture) {
            *error = SDL_GetError();
            return false;
        }
        m_started = SDL_GetTicks64();
        return true;
    }

    int Run() {
        // Modal UI (message boxes, menus, modal forms) keeps the window alive while it waits.
        user::SetIdleHook([this] { return Frame(); });
        // So do a control's press loops (a held scroll button) while the button is held.
        runtime::SetPressLoopHook([this] { return Frame(); });
        while (Frame()) {
        }
        user::SetIdleHook(nullptr);
        runtime::SetPressLoopHook(nullptr);
        m_session.Close();
        return m_status;
    }

  private:
    // One turn: input, pending messages, the picture. False once the window is to close.
    bool Frame() {
        // Once closing is set, a waiting modal loop and the main loop both get false without
        // another turn.
        if (m_closing) return false;
        SDL_Event event;
        while (SDL_PollEvent(&event)) Handle(event);
        // Pumping between input and drawing lets the picture of this turn already show what the
        // input caused.
        m_session.Pump();
        Present();
        // With afterMs at 500 the shot is taken in the first turn that gets here 500 ms or more
        // after Open, and the window then closes. Without a screenshot path it stays until the
        // user closes it.
        if (m_options.screenshot && SDL_GetTicks64() - m_started >= uint64_t(m_options.afterMs)) {
            m_status = Screenshot(*m_options.screenshot) ? 0 : 2;
            m_closing = true;
        }
        if (m_closing) return false;
        // The pause keeps an idle window from occupying a processor.
        SDL_Delay(10);
        return true;
    }

    void Handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
                m_closing = true;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) m_closing = true;
                break;
            case SDL_MOUSEMOTION:
                user::input::MouseMove(m_frame.left + event.motion.x, m_frame.top + event.motion.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (int button = ButtonOf(event.button.button)) {
                    user::input::MouseButtonAt(m_frame.left + event.button.x,
                                               m_frame.top + event.button.y, button,
                                               event.type == SDL_MOUSEBUTTONDOWN);
                }
                break;
            case SDL_MOUSEWHEEL:
                user::input::MouseWheel(event.wheel.y * 120);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (UINT vk = VirtualKeyOf(event.key.keysym.sym)) {
                    bool down = event.type == SDL_KEYDOWN;
                    if (down && m_session.RouteAccessKey(vk)) break;
                    user::input::Key(vk, down);
                }
                break;
            default:
                break;
        }
    }

    void Present() {
        auto image = FormImage(m_session);
        void* pixels = nullptr;
        int pitch = 0;
        // A frame that cannot be locked is skipped, and the window keeps its last picture.
        if (SDL_LockTexture(m_texture, nullptr, &pixels, &pitch) != 0) return;
        for (int y = 0; y < m_height; ++y) {
            // The pitch is in bytes and may be larger than the width times four, so each row's
            // start is computed from it.
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
            for (int x = 0; x < m_width; ++x) row[x] = image->Pixel(x, y);
        }
        SDL_UnlockTexture(m_texture);
        SDL_RenderClear(m_renderer);
        SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
        SDL_RenderPresent(m_renderer);
    }

    // What the window's renderer shows, read back from it.
    bool Screenshot(const std::string& path) {
        Present();
        gdi::Surface shot(m_width, m_height);
        // The pixel format is the one Present writes. SDL wants the pitch in bytes, hence the
        // stride times four.
        if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGB888, shot.Row(0),
                                 shot.Stride() * 4) != 0) {
            m_session.Err() << "vellacord-host show: cannot read the window: " << SDL_GetError()
                            << "\n";
            return false;
        }
        std::string error;
        if (!gdi::WritePng(shot, path, &error)) {
            m_session.Err() << "vellacord-host show: cannot write " << path << ": " << error
                            << "\n";
            return false;
        }
        return true;
    }

    Session& m_session;
    // Held by reference and read in each turn, so the options must outlive the run.
    const ShowOptions& m_options;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    // The form's screen rectangle as Open found it; mouse positions are offset by it.
    RECT m_frame{};
    int m_width = 0;
    int m_height = 0;
    uint64_t m_started = 0;
    bool m_closing = false;
    int m_status = 0;
};

}  // namespace

bool DisplayAvailable(std::string* reason) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) {
        if (reason) *reason = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        if (reason) *reason = SDL_GetError();
        return false;
    }
    // When the display named cannot be reached SDL falls back to a driver that shows nothing
    // (offscreen, dummy, a bare console): that is no display either.
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    if (name != "x11" && name != "wayland") {
        if (reason) {
            *reason = name.empty() ? std::string("no video driver could start")
                                   : "no usable video driver (only " + name + " started)";
        }
        SDL_Quit();
        return false;
    }
    return true;
}

// Returns 0 when the user closed the window or the screenshot was written, and 2 when the window
// could not be opened or the screenshot failed. Run closes the session; if Open fails, the session
// is left open.
int RunRealWindow(Session& session, const ShowOptions& options) {
    RealWindow window(session, options);
    std::string error;
    if (!window.Open(&error)) {
        session.Err() << "vellacord-host show: cannot open a window: " << error << "\n";
        return 2;
    }
    return window.Run();
}

#endif

}  // namespace host
