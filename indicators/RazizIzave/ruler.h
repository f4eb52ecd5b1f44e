// RazizIzave: a ruler. Along its width (or height) it draws a full tick and a number at every
// division and nine shorter ticks between, in twips, pixels, millimetres or inches; it reports
// the value under the pointer on every move and release, can follow the pointer with a track
// line, and offers the units in a menu on a right-button press.
//
// members.cpp holds the member table, ruler.cpp the accessors, the unit change, the
// persistence and the handlers, drawing.cpp the drawing and the ruler value.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/runtime/errors.h"  // before usercontrol.h, whose templates use it
#include "host/runtime/intrinsics/menu.h"
#include "host/runtime/usercontrol.h"

namespace ruler {

// enuOrientation
enum Orientation : int32_t { orHorizontal = 0, orVertical = 1 };
// enuScaleMode
enum Unit : int32_t { smTwips = 0, smPixels = 1, smMilimeters = 2, smInches = 3 };
// enuBorderStyle
enum Border : int32_t { bsNoBorder = 0, bsSingle = 1 };

// Event ids of the event interface.
namespace event {
constexpr int32_t kScaleModeChanged = 1;
constexpr int32_t kHooverValue = 2;
constexpr int32_t kClick = 3;
constexpr int32_t kResize = 4;
}  // namespace event

class RazizIzave : public runtime::UserControl {
  public:
    RazizIzave();

    static const runtime::ClassDesc& Class();
    const runtime::ClassDesc& Describe() const override { return Class(); }

    // ---- Interface ----
    int32_t OrientationValue() const { return m_orientation; }
    void SetOrientationValue(int32_t value);
    int32_t StartValue() const { return m_startValue; }
    void SetStartValue(int32_t value);
    int32_t BorderStyleValue() const { return m_borderStyle; }
    void SetBorderStyleValue(int32_t value);
    int32_t ScaleModeValue() const { return m_scaleMode; }
    // The unit change; error 380 outside 0..3.
    void SetScaleModeValue(int32_t value);
    OLE_COLOR ForeColorValue() const { return ForeColor(); }
    void SetForeColorValue(OLE_COLOR value);
    OLE_COLOR BackColorValue() const { return BackColor(); }
    void SetBackColorValue(OLE_COLOR value);
    bool MouseTrackingOn() const { return m_mouseTrackingOn; }
    void SetMouseTrackingOn(bool value);
    void RenderTrackLine(float& x, float& y);
    void RefreshRuler() { DrawRuler(); }

    // ---- For hosts and tests ----
    int32_t MajorUnit() const { return m_majorUnit; }
    // The ruler value at (x, y) face twips.
    int32_t GetRulerValueAt(double x, double y) const;
    runtime::intrinsics::Menu& mnuScaleModeMenu() const { return *m_menu; }
    runtime::intrinsics::Menu& mnuScaleMode(int index) const;

  protected:
    void Initialize() override;
    void ReadProperties(runtime::PropertyBag& bag) override;
    void WriteProperties(runtime::PropertyBag& bag) override;
    void Resize() override;
    void MouseDown(int16_t button, int16_t shift, float x, float y) override;
    void MouseMove(int16_t button, int16_t shift, float x, float y) override;
    void MouseUp(int16_t button, int16_t shift, float x, float y) override;

  private:
    void DrawRuler();
    void ChangeUnit(int32_t mode);

    int32_t m_orientation = orHorizontal;
    int32_t m_startValue = 0;
    int32_t m_borderStyle = bsNoBorder;
    int32_t m_scaleMode = smTwips;
    bool m_mouseTrackingOn = false;
    int32_t m_majorUnit = 1000;

    std::shared_ptr<runtime::intrinsics::Menu> m_menu;
};

}  // namespace ruler
