// The About window of riDadude: a small picture-box-like child window of the control, hidden
// until About turns it into a captioned window of the desktop. A click inside hides it again.
#pragma once

#include <cstdint>
#include <string>

#include "host/platform/win32_types.h"

namespace ridadude {

class AboutBox {
  public:
    // The designed box: 5655 x 2175 twips, 7440 twips from the left and 6240 from the top of
    // the control's window `parent`, hidden.
    explicit AboutBox(HWND parent);
    ~AboutBox();
    AboutBox(const AboutBox&) = delete;
    AboutBox& operator=(const AboutBox&) = delete;

    HWND Window() const { return m_hwnd; }
    uint32_t Style() const;
    // Shows the box as a captioned desktop window; `baseStyle` is the style recorded when the
    // control was placed (0 for a control loaded from storage).
    void Present(uint32_t baseStyle);
    // Whether the box has left the control for the desktop.
    bool OnDesktop() const;

    static std::string Title();
    static std::string CreditLine();
    static std::string WebAddress();

    // Paint and the pressed Close box, on any DC of the box.
    void PaintContents(HDC dc);
    void PaintPressed(HDC dc);

  private:
    friend LRESULT AboutBoxWindowProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam);
    void DrawCloseBox(HDC dc, bool pressed);
    void DrawCloseLabel(HDC dc);
    void DrawLine(HDC dc, const std::string& text, RECT rect, UINT extraFormat);

    // The picture box's font and colour as the painting steps leave them.
    struct TextState {
        double size = 9.75;
        bool bold = false;
        bool underline = false;
        COLORREF colour = 0;
    };

    HWND m_hwnd = 0;
    HWND m_parent = 0;
    TextState m_text;
    bool m_pressed = false;
};

}  // namespace ridadude
