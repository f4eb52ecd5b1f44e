// QzCommand's states: resting, hover (the pointer over it, the mouse captured) and pressed;
// the handlers that move between them, and focus.
#include <cmath>

#include "buttons/QzCommand/qzcommand.h"
#include "host/base/numbers.h"
#include "host/platform/user/user.h"

namespace qzcommand {

namespace {

// The image reports twips; the control divides by this fixed factor whatever the screen's.
constexpr float kImageTwipsPerPixel = 15;

// Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. A value outside the 32-bit
// range gives 0 instead of an undefined conversion.
int32_t RoundToLong(float value) {
    double rounded = base::RoundHalfEven(value);
    if (rounded > 2147483647.0 || rounded < -2147483648.0) return 0;
    return static_cast<int32_t>(rounded);
}

}  // namespace

void QzCommand::Resize() {
    // Layout comes before drawing, which reads the stored positions. Since the layout applies the
    // frame style, a changed extent can bring control back here while an outer layout is still
    // running.
    CalcContentLayout();
    Redraw();
}

void QzCommand::Show() {
    CalcContentLayout();
    Redraw();
}

void QzCommand::Paint() {
    // Restores just the border last drawn; the face is not redrawn here.
    if (m_currentBorderState != kBorderNone) DrawBorder(m_currentBorderState);
}

void QzCommand::GotFocus() {
    // MouseDown sets this flag, so focus gained by a click leaves the border alone instead of
    // erasing the pressed one. The flag serves once; MouseUp also clears it.
    if (m_focusFromMouse) {
        m_focusFromMouse = false;
        return;
    }
    DrawBorder(kBorderNone);
}

void QzCommand::LostFocus() {
    Redraw();
    DrawBorder(kBorderNone);
}

void QzCommand::KeyPress(int16_t&) {}

void QzCommand::DblClick() {
    RaiseEvent(event::kDblClick);
}

void QzCommand::RaiseMouse(int32_t id, int16_t button, int16_t shift, float x, float y) {
    RaiseEvent(id, button, shift, x, y);
}

// With the mouse captured, positions outside the control arrive too, hence the bounds test. The
// window test also rejects a point where another window covers the button.
bool QzCommand::PointerInside(float x, float y) const {
    HWND hwnd = SurfaceWindow();
    POINT p{RoundToLong(x), RoundToLong(y)};
    ClientToScreen(hwnd, &p);
    HWND under = WindowFromPoint(p);
    return x >= 0 && y >= 0 && x <= ScaleWidth() && y <= ScaleHeight() && under == hwnd;
}

void QzCommand::Enter() {
    if (!m_toolTip.empty()) CreateToolTip();
    RaiseEvent(event::kMouseEnter);
    // Capture keeps the moves coming after the pointer has left, which is how MouseMove notices
    // the exit.
    SetCapture(SurfaceWindow());
    if (m_useHoverProperties) {
        WithHoverLook([&] {
            CalcContentLayout();
            DrawButton(m_pressOffset, false);
        });
    }
    // Drawn after the face, because DrawButton clears the surface first.
    DrawBorder(kBorderRaised);
    m_hoverActive = true;
}

void QzCommand::Leave() {
    RaiseEvent(event::kMouseExit);
    DestroyToolTip();
    // A press that was left before release no longer counts as a click.
    m_clickArmed = false;
    ReleaseCapture();
    CalcContentLayout();
    DrawButton(0, false);
    m_hoverActive = false;
    DrawBorder(kBorderNone);
}

void QzCommand::MouseMove(int16_t button, int16_t shift, float x, float y) {
    // An event handler may drop the last outside reference to the control, so this one holds it
    // until the method returns.
    auto keepAlive = shared_from_this();
    bool inside = PointerInside(x, y);
    if (inside && !m_hoverActive) {
        Enter();
    } else if (!inside && !m_dontReleaseCapture && m_hoverActive) {
        // Only an active hover is left; further moves outside change nothing.
        Leave();
    }
    RaiseMouse(event::kMouseMove, button, shift, x, y);
}

void QzCommand::MouseDown(int16_t button, int16_t shift, float x, float y) {
    auto keepAlive = shared_from_this();
    m_focusFromMouse = true;
    m_clickArmed = true;
    // The event is raised before the pressed look is drawn, so changes made by its handler already
    // show in it.
    RaiseMouse(event::kMouseDown, button, shift, x, y);
    if (button == 1) {
        bool inverse = m_useGradientFill && m_gradientInverseOnPress;
        WithHoverLook([&] {
            CalcContentLayout();
            DrawButton(1, inverse);
        });
        // Lays out again outside the hover look, so the stored positions follow the ordinary
        // properties.
        CalcContentLayout();
        DrawBorder(kBorderInset);
    }
    SetCapture(SurfaceWindow());
    m_hoverActive = true;
}

void QzCommand::MouseUp(int16_t button, int16_t shift, float x, float y) {
    auto keepAlive = shared_from_this();
    m_focusFromMouse = false;
    // Click comes before MouseUp, and only if a press armed it and the pointer has not left since.
    if (button == 1 && m_clickArmed) RaiseEvent(event::kClick);
    m_clickArmed = false;
    RaiseMouse(event::kMouseUp, button, shift, x, y);
    if (button == 1) {
        WithHoverLook([&] {
            CalcContentLayout();
            DrawButton(0, false);
        });
        CalcContentLayout();
        DrawBorder(kBorderRaised);
    }
    SetCapture(SurfaceWindow());
    m_hoverActive = true;
}

// ---- imgPicture ----

void QzCommand::ImageEvent(const std::string& event, runtime::CallArgs args) {
    if (event == "DblClick") {
        CallHandler("imgPicture_DblClick", [&] { DblClick(); });
        return;
    }
    // The mouse events need button, shift, x and y; with fewer arguments the event is ignored.
    if (args.size() < 4) return;
    int16_t button = args[0].ToInteger(), shift = args[1].ToInteger();
    // An image position of 150 twips becomes 10 pixels.
    float x = args[2].ToSingle() / kImageTwipsPerPixel,
          y = args[3].ToSingle() / kImageTwipsPerPixel;
    if (event == "MouseDown") {
        CallHandler("imgPicture_MouseDown", [&] { MouseDown(button, shift, x, y); });
    } else if (event == "MouseMove") {
        CallHandler("imgPicture_MouseMove", [&] { MouseMove(button, shift, x, y); });
    } else if (event == "MouseUp") {
        CallHandler("imgPicture_MouseUp", [&] { MouseUp(button, shift, x, y); });
    }
}

}  // namespace qzcommand
