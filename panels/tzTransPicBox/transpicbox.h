// tzTransPicBox: shows a picture whose pixels in the mask colour are see-through. The picture is
// the user control's picture and its mask picture at once, so the runtime's own transparency
// (BackStyle and MaskColor) does the work. Around it: a size that follows the picture, hover
// tracking by mouse capture with an optional border, and an optional focus rectangle.
//
// members.cpp holds the member table, transpicbox.cpp the accessors, the handlers and
// persistence.
#pragma once

#include <cstdint>
#include <memory>

#include "host/platform/win32_types.h"
#include "host/runtime/errors.h"  // before usercontrol.h, whose templates use it
#include "host/runtime/intrinsics/containers.h"
#include "host/runtime/intrinsics/windowless.h"
#include "host/runtime/usercontrol.h"

namespace transpicbox {

// Event ids of the event interface.
constexpr int32_t kEventMouseUp = 1;
constexpr int32_t kEventMouseMove = 2;
constexpr int32_t kEventMouseDown = 3;
constexpr int32_t kEventKeyUp = 4;
constexpr int32_t kEventKeyPress = 5;
constexpr int32_t kEventKeyDown = 6;
constexpr int32_t kEventOnMouseOver = 7;
constexpr int32_t kEventOnMouseOut = 8;

class tzTransPicBox : public runtime::UserControl {
  public:
    tzTransPicBox();

    static const runtime::ClassDesc& Class();
    const runtime::ClassDesc& Describe() const override { return Class(); }

    // ---- Properties ----
    int32_t AppearanceValue() const { return Appearance(); }
    void SetAppearanceValue(int32_t value);
    int32_t BackStyleValue() const { return BackStyle(); }
    void SetBackStyleValue(int32_t value);
    // The stored border; the hover border only shows in its place.
    int32_t BorderStyleValue() const { return m_borderStyle; }
    void SetBorderStyleValue(int32_t value);
    uint32_t MaskColorValue() const { return MaskColor(); }
    void SetMaskColorValue(uint32_t value);
    runtime::PictureRef PictureValue() const { return Picture(); }
    void SetPictureValue(runtime::PictureRef value);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool value);
    void Capture(bool pbValue);
    bool ShowBorderOnMouse() const { return m_showBorderOnMouse; }
    void SetShowBorderOnMouse(bool value);
    bool ShowFocusRect() const { return m_showFocusRect; }
    void SetShowFocusRect(bool value);

    // ---- Handlers ----
    void Initialize() override;
    void InitProperties() override;
    void ReadProperties(runtime::PropertyBag& bag) override;
    void WriteProperties(runtime::PropertyBag& bag) override;
    void Resize() override;
    void GotFocus() override;
    void LostFocus() override;
    void MouseDown(int16_t button, int16_t shift, float x, float y) override;
    void MouseMove(int16_t button, int16_t shift, float x, float y) override;
    void MouseUp(int16_t button, int16_t shift, float x, float y) override;
    void KeyDown(int16_t& keyCode, int16_t shift) override;
    void KeyPress(int16_t& keyAscii) override;
    void KeyUp(int16_t& keyCode, int16_t shift) override;

    // ---- For tests ----
    bool MouseInside() const { return m_mouseInside; }
    RECT FocusRect() const { return m_focusRect; }
    std::shared_ptr<runtime::intrinsics::PictureBox> Picture1() const { return m_picture1; }
    std::shared_ptr<runtime::intrinsics::Label> Label1() const { return m_label1; }

  private:
    void CreateDesign();
    runtime::intrinsics::PictureBox& Measure() const;
    void FitSize();
    void DrawFocus();
    // Pointer inside: capture, OnMouseOver and the hover border; outside: the reverse.
    void Enter();
    void Leave();
    void ShowHoverBorder(bool on);
    void ApplyBorder();

    bool m_autoSize = false;
    bool m_showBorderOnMouse = false;
    bool m_showFocusRect = false;
    bool m_mouseInside = false;
    int16_t m_borderStyle = 0;
    bool m_hoverBorder = false;
    RECT m_focusRect{0, 0, 0, 0};

    std::shared_ptr<runtime::intrinsics::PictureBox> m_picture1;
    std::shared_ptr<runtime::intrinsics::Label> m_label1;
};

}  // namespace transpicbox
