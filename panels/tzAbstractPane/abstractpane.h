// tzAbstractPane: a plain container pane. It draws one of four borders along its edges and sets
// its inner scale inside that border; the rest (background, pointer, scale, handles) passes
// through to the user control, and every key and mouse event goes on to the host.
//
// members.cpp holds the member table, abstractpane.cpp the accessors, the border and
// persistence.
#pragma once

#include <cstdint>

#include "host/runtime/errors.h"  // before usercontrol.h, whose templates use it
#include "host/runtime/usercontrol.h"

namespace abstractpane {

// BorderType
enum BorderType : int32_t {
    None = 0,
    Flat = 1,
    Frame = 2,
    Inset = 3,
    Raised = 4,
};

// Event ids of the event interface.
constexpr int32_t kEventKeyDown = 1;
constexpr int32_t kEventKeyPress = 2;
constexpr int32_t kEventKeyUp = 3;
constexpr int32_t kEventMouseDown = 4;
constexpr int32_t kEventMouseMove = 5;
constexpr int32_t kEventMouseUp = 6;
constexpr int32_t kEventResize = 7;

class tzAbstractPane : public runtime::UserControl {
  public:
    tzAbstractPane();

    static const runtime::ClassDesc& Class();
    const runtime::ClassDesc& Describe() const override { return Class(); }

    // ---- Properties ----
    uint32_t PaneBackColor() const { return BackColor(); }
    void SetPaneBackColor(uint32_t value);
    // Reading it redraws the border, which also sets the inner scale again.
    int32_t PaneBorderStyle();
    void SetPaneBorderStyle(int32_t value);
    int32_t hdcValue() { return hDC(); }
    int32_t hWndValue() const { return hWnd(); }
    int16_t MousePointerValue() const { return MousePointer(); }
    void SetMousePointerValue(int16_t value);
    runtime::PictureRef MouseIconValue() const { return MouseIcon(); }
    void SetMouseIconValue(runtime::PictureRef value);
    float ScaleHeightValue() const { return ScaleHeight(); }
    void SetScaleHeightValue(float value);
    float ScaleLeftValue() const { return ScaleLeft(); }
    void SetScaleLeftValue(float value);
    float ScaleTopValue() const { return ScaleTop(); }
    void SetScaleTopValue(float value);
    float ScaleWidthValue() const { return ScaleWidth(); }
    void SetScaleWidthValue(float value);

    // Clears the image, draws the border of BorderStyle and sets the scale inside it.
    void DrawPaneBorder();

    // ---- Handlers ----
    void ReadProperties(runtime::PropertyBag& bag) override;
    void WriteProperties(runtime::PropertyBag& bag) override;
    void Resize() override;
    void KeyDown(int16_t& keyCode, int16_t shift) override;
    void KeyPress(int16_t& keyAscii) override;
    void KeyUp(int16_t& keyCode, int16_t shift) override;
    void MouseDown(int16_t button, int16_t shift, float x, float y) override;
    void MouseMove(int16_t button, int16_t shift, float x, float y) override;
    void MouseUp(int16_t button, int16_t shift, float x, float y) override;

    // ---- For tests ----
    int32_t BorderStyleField() const { return m_borderStyle; }

  private:
    int32_t m_borderStyle = None;
};

}  // namespace abstractpane
