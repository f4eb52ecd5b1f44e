// QzProgressBar: a progress bar that works by covering. The face is always drawn full (blocks,
// one smooth area or a gradient); the picture box picProgress, in the remain colour and as large
// as the face, is shifted by the value so that it hides what is not reached yet. The value text
// is carried twice: lblValue on the face and lblValue2 inside the cover, at the same place on
// the screen, so that the text reads whole across the cover's edge.
//
// members.cpp holds the member table, properties.cpp the accessors, the persistence and the
// About box, face.cpp the drawing, the cover and the layout, input.cpp the mouse events.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/runtime/errors.h"  // before usercontrol.h, whose templates use it
#include "host/runtime/intrinsics/containers.h"
#include "host/runtime/intrinsics/windowless.h"
#include "host/runtime/usercontrol.h"

namespace progressbar {

// OrientationEnum
enum Orientation : int32_t { Horizontal = 0, Vertical = 1 };
// ScrollingEnum
enum Scrolling : int32_t { Standart = 0, Smooth = 1 };

// Event ids of the event interface.
namespace event {
constexpr int32_t kClick = 1;
constexpr int32_t kMouseUp = 2;
constexpr int32_t kMouseDown = 3;
constexpr int32_t kMouseMove = 4;
}  // namespace event

// The widest block the 16-bit block step (width + 2) can carry.
constexpr int16_t kMaxBlockWidth = 32765;

class QzProgressBar : public runtime::UserControl {
  public:
    QzProgressBar();

    static const runtime::ClassDesc& Class();
    const runtime::ClassDesc& Describe() const override { return Class(); }

    // ---- Interface ----
    void AboutBox();
    float Value() const { return m_value; }
    void SetValue(float value);
    bool UseGradientColors() const { return m_useGradientColors; }
    void SetUseGradientColors(bool value);
    OLE_COLOR GradientFromColor() const { return m_gradientFromColor; }
    void SetGradientFromColor(OLE_COLOR value);
    OLE_COLOR GradientToColor() const { return m_gradientToColor; }
    void SetGradientToColor(OLE_COLOR value);
    int32_t OrientationValue() const { return m_orientation; }
    void SetOrientationValue(int32_t value);
    float Min() const { return m_min; }
    void SetMin(float value);
    float Max() const { return m_max; }
    void SetMax(float value);
    int32_t HWndValue() const { return hWnd(); }
    runtime::PictureRef MouseIconValue() const { return MouseIcon(); }
    void SetMouseIconValue(runtime::PictureRef icon);
    int16_t MousePointerValue() const { return MousePointer(); }
    void SetMousePointerValue(int32_t value);
    int32_t ScrollingValue() const { return m_scrolling; }
    void SetScrollingValue(int32_t value);
    int16_t BorderStyleValue() const { return BorderStyle(); }
    void SetBorderStyleValue(int32_t value);
    OLE_COLOR ProgressBackColor() const { return BackColor(); }
    void SetProgressBackColor(OLE_COLOR value);
    OLE_COLOR ProgressForeColor() const { return ForeColor(); }
    void SetProgressForeColor(OLE_COLOR value);
    int16_t ProgressBlockWidth() const { return m_blockWidth; }
    void SetProgressBlockWidth(int16_t value);
    OLE_COLOR ProgressRemainColor() const;
    void SetProgressRemainColor(OLE_COLOR value);
    bool ShowValue() const { return m_showValue; }
    void SetShowValue(bool value);
    OLE_COLOR ValueForeColor() const;
    void SetValueForeColor(OLE_COLOR value);
    runtime::FontRef ValueFont() const;
    void SetValueFont(runtime::FontRef font);
    const std::string& ValueSuffix() const { return m_valueSuffix; }
    void SetValueSuffix(std::string value);
    const std::string& ValuePrefix() const { return m_valuePrefix; }
    void SetValuePrefix(std::string value);

    // ---- The designed children, for hosts and tests ----
    runtime::intrinsics::PictureBox& picProgress() const { return *m_cover; }
    runtime::intrinsics::Label& lblValue() const { return *m_label; }
    runtime::intrinsics::Label& lblValue2() const { return *m_coverLabel; }

    // ---- Colour helpers ----
    static OLE_COLOR TranslateColor(OLE_COLOR colour);
    static int32_t GetRed(OLE_COLOR colour) { return static_cast<int32_t>(colour & 255); }
    static int32_t GetGreen(OLE_COLOR colour) { return static_cast<int32_t>((colour / 256) & 255); }
    static int32_t GetBlue(OLE_COLOR colour) { return static_cast<int32_t>(colour / 65536); }

  protected:
    void Initialize() override;
    void InitProperties() override;
    void ReadProperties(runtime::PropertyBag& bag) override;
    void WriteProperties(runtime::PropertyBag& bag) override;
    void Resize() override;
    void Show() override;
    void Click() override;
    void MouseDown(int16_t button, int16_t shift, float x, float y) override;
    void MouseMove(int16_t button, int16_t shift, float x, float y) override;
    void MouseUp(int16_t button, int16_t shift, float x, float y) override;

  private:
    // Drawing, cover and layout (face.cpp).
    void DrawSolidFace();
    void DrawGradientBar();
    void UpdateProgressPosition();
    void LayoutBar();
    void CenterValueLabel();
    void AlignCoverLabel();
    // Prefix, value and suffix into both labels.
    void SetCaptions();

    // The events of the three children (input.cpp).
    void PartEvent(runtime::intrinsics::Intrinsic& source, const std::string& name,
                   runtime::CallArgs args);
    void RaiseMouse(const std::string& name, int16_t button, int16_t shift, float x, float y);

    float m_value = 0;
    float m_min = 0;
    float m_max = 0;
    bool m_useGradientColors = false;
    OLE_COLOR m_gradientFromColor = 0;
    OLE_COLOR m_gradientToColor = 0;
    int32_t m_orientation = Horizontal;
    int32_t m_scrolling = Standart;
    int16_t m_blockWidth = 0;
    bool m_showValue = false;
    std::string m_valuePrefix;
    std::string m_valueSuffix;

    std::shared_ptr<runtime::intrinsics::PictureBox> m_cover;
    std::shared_ptr<runtime::intrinsics::Label> m_label;
    std::shared_ptr<runtime::intrinsics::Label> m_coverLabel;
};

}  // namespace progressbar
