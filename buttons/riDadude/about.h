// The About window of riDadude: m_About, a picture box of the control's design, hidden until
// About turns it into a captioned window of the desktop. A click inside hides it again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/platform/win32_types.h"
#include "host/runtime/intrinsics/containers.h"

namespace runtime {
class UserControl;
}

namespace ridadude {

// The control's version, as Version returns it and the About window shows it.
inline constexpr const char* kVersion = "3.0";

class AboutBox {
  public:
    // The designed box inside `control`: 5655 x 2175 twips, 7440 twips from the left and 6240
    // from the top, hidden, in Verdana 9.75.
    explicit AboutBox(runtime::UserControl& control);
    ~AboutBox();
    AboutBox(const AboutBox&) = delete;
    AboutBox& operator=(const AboutBox&) = delete;

    runtime::intrinsics::PictureBox& Box() { return *m_box; }
    HWND Window() const { return m_box->Window(); }
    uint32_t Style() const;
    // Shows the box as a captioned desktop window; `baseStyle` is the style recorded when the
    // control was placed (0 for a control loaded from storage).
    void Present(uint32_t baseStyle);

    static std::string Title();
    static std::string CreditLine();
    static std::string WebAddress();

    // Paint and the pressed Close box, on any DC of the box.
    void PaintContents(HDC dc);
    void PaintPressed(HDC dc);

  private:
    // m_About's Paint, MouseDown and Click.
    void OnEvent(const std::string& event);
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

    std::shared_ptr<runtime::intrinsics::PictureBox> m_box;
    TextState m_text;
};

}  // namespace ridadude
