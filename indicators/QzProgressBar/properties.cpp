// QzProgressBar's design, accessors, value rules, persistence and About box.
#include <algorithm>

#include "host/runtime/intrinsics/globals.h"
#include "indicators/QzProgressBar/progressbar.h"

namespace progressbar {

namespace {

using runtime::intrinsics::Label;
using runtime::intrinsics::PictureBox;

// The values of a newly placed bar.
constexpr float kNewValue = 50;
constexpr float kNewMax = 100;
constexpr OLE_COLOR kNewGradientFromColor = 0xFF00;
constexpr OLE_COLOR kNewGradientToColor = 255;
constexpr int16_t kNewBlockWidth = 15;

// The designed face; the storage defaults below differ from it for three names, which a new
// bar therefore writes out.
constexpr OLE_COLOR kHighlight = 0x8000000D;
constexpr OLE_COLOR kHighlightText = 0x8000000E;
constexpr OLE_COLOR kButtonFace = 0x8000000F;
constexpr OLE_COLOR kButtonText = 0x80000012;
constexpr int16_t kStoredBorderStyle = 1;
constexpr OLE_COLOR kStoredForeColor = kButtonText;
constexpr OLE_COLOR kStoredValueForeColor = kButtonText;

constexpr int16_t kMessageInformation = 64;

int32_t AsLong(OLE_COLOR colour) {
    return static_cast<int32_t>(colour);
}

int16_t ClampBlockWidth(int32_t width) {
    return static_cast<int16_t>(std::clamp<int32_t>(width, 0, kMaxBlockWidth));
}

}  // namespace

QzProgressBar::QzProgressBar() {
    SetDesignedExtent(3585, 375);
    SetScaleMode(runtime::kScalePixels);
    SetAutoRedraw(true);
    SetForeColor(kHighlight);
    SetBorderStyle(0);
}

// ---- life cycle ----

void QzProgressBar::Initialize() {
    runtime::Placement cover;
    cover.name = "picProgress";
    cover.width = ScaleWidth();
    cover.height = ScaleHeight();
    m_cover = runtime::intrinsics::Create<PictureBox>(*this, cover);
    m_cover->SetBorderStyle(0);
    m_cover->Surface().SetScaleMode(runtime::kScalePixels);

    const auto label = [this](const char* name, runtime::intrinsics::ChildHost* inside) {
        runtime::Placement p;
        p.name = name;
        auto made = runtime::intrinsics::Create<Label>(*this, p, inside);
        made->SetAlignment(2);
        made->SetBackStyle(0);
        made->SetAutoSize(true);
        return made;
    };
    m_coverLabel = label("lblValue2", m_cover.get());
    m_label = label("lblValue", nullptr);
    m_label->SetForeColor(kHighlightText);

    std::weak_ptr<base::Object> weak = shared_from_this();
    const auto forward = [weak](runtime::intrinsics::Intrinsic& source, const std::string& event,
                                runtime::CallArgs args) {
        if (auto self = std::static_pointer_cast<QzProgressBar>(weak.lock()))
            self->PartEvent(source, event, args);
    };
    m_cover->SetEventHandler(forward);
    m_coverLabel->SetEventHandler(forward);
    m_label->SetEventHandler(forward);
}

void QzProgressBar::InitProperties() {
    m_value = kNewValue;
    m_min = 0;
    m_max = kNewMax;
    m_useGradientColors = false;
    m_gradientFromColor = kNewGradientFromColor;
    m_gradientToColor = kNewGradientToColor;
    m_orientation = Horizontal;
    m_scrolling = Standart;
    m_blockWidth = kNewBlockWidth;
    m_showValue = true;
    m_valuePrefix.clear();
    m_valueSuffix.clear();
}

void QzProgressBar::ReadProperties(runtime::PropertyBag& bag) {
    m_value = bag.ReadSingle("Value", kNewValue);
    m_useGradientColors = bag.ReadBool("UseGradientColors", false);
    m_gradientFromColor =
        TranslateColor(bag.ReadLong("GradientFromColor", AsLong(kNewGradientFromColor)));
    m_gradientToColor =
        TranslateColor(bag.ReadLong("GradientToColor", AsLong(kNewGradientToColor)));
    m_orientation = bag.ReadLong("Orientation", Horizontal);
    m_min = bag.ReadSingle("Min", 0);
    m_max = bag.ReadSingle("Max", kNewMax);
    SetMouseIconValue(bag.ReadPicture("MouseIcon", nullptr));
    SetMousePointer(bag.ReadInteger("MousePointer", 0));
    m_scrolling = bag.ReadLong("Scrolling", Standart);
    SetBorderStyle(bag.ReadInteger("BorderStyle", kStoredBorderStyle));
    SetBackColor(bag.ReadLong("ProgressBackColor", AsLong(kButtonFace)));
    SetForeColor(bag.ReadLong("ProgressForeColor", AsLong(kStoredForeColor)));
    m_blockWidth = ClampBlockWidth(bag.ReadInteger("ProgressBlockWidth", kNewBlockWidth));
    m_cover->Surface().SetBackColor(bag.ReadLong("ProgressRemainColor", AsLong(kButtonFace)));
    m_showValue = bag.ReadBool("ShowValue", true);
    CenterValueLabel();
    UpdateProgressPosition();
    DrawGradientBar();
    DrawSolidFace();
    m_label->SetForeColor(bag.ReadLong("ValueForeColor", AsLong(kStoredValueForeColor)));
    m_coverLabel->SetForeColor(m_label->ForeColor());
    m_label->SetFont(bag.ReadFont("Font", Ambient().Font()));
    m_coverLabel->SetFont(m_label->Font());
    m_valueSuffix = bag.ReadString("ValueSuffix", "");
    m_valuePrefix = bag.ReadString("ValuePrefix", "");
}

void QzProgressBar::WriteProperties(runtime::PropertyBag& bag) {
    bag.WriteSingle("Value", m_value, kNewValue);
    bag.WriteBoolean("UseGradientColors", m_useGradientColors, false);
    bag.WriteLong("GradientFromColor", AsLong(m_gradientFromColor), AsLong(kNewGradientFromColor));
    bag.WriteLong("GradientToColor", AsLong(m_gradientToColor), AsLong(kNewGradientToColor));
    bag.WriteLong("Orientation", m_orientation, Horizontal);
    bag.WriteSingle("Min", m_min, 0);
    bag.WriteSingle("Max", m_max, kNewMax);
    bag.WriteProperty("MouseIcon", base::Variant(base::ObjectRef(MouseIcon())),
                      base::Variant(base::ObjectRef()));
    bag.WriteInteger("MousePointer", MousePointer(), 0);
    bag.WriteLong("Scrolling", m_scrolling, Standart);
    bag.WriteInteger("BorderStyle", BorderStyle(), kStoredBorderStyle);
    bag.WriteLong("ProgressBackColor", AsLong(BackColor()), AsLong(kButtonFace));
    bag.WriteLong("ProgressForeColor", AsLong(ForeColor()), AsLong(kStoredForeColor));
    bag.WriteInteger("ProgressBlockWidth", m_blockWidth, kNewBlockWidth);
    bag.WriteLong("ProgressRemainColor", AsLong(ProgressRemainColor()), AsLong(kButtonFace));
    bag.WriteBoolean("ShowValue", m_showValue, true);
    bag.WriteLong("ValueForeColor", AsLong(m_label->ForeColor()), AsLong(kStoredValueForeColor));
    bag.WriteFont("Font", m_label->Font(), Ambient().Font());
    bag.WriteString("ValueSuffix", m_valueSuffix, "");
    bag.WriteString("ValuePrefix", m_valuePrefix, "");
}

void QzProgressBar::Resize() {
    LayoutBar();
}

void QzProgressBar::Show() {
    LayoutBar();
}

// ---- the About box ----

void QzProgressBar::AboutBox() {
    runtime::intrinsics::Globals()->MsgBox(
        "QzProgressBar user control\nA progress bar of the Vellacord control library.",
        kMessageInformation, base::Variant("About QzProgressBar user control..."));
}

// ---- value rules ----

void QzProgressBar::SetValue(float value) {
    m_value = value;
    if (m_value < m_min) m_value = m_min;
    if (m_value > m_max) m_value = m_max;
    UpdateProgressPosition();
    PropertyChanged("Value");
}

void QzProgressBar::SetMin(float value) {
    if (value >= m_max) return;
    if (m_value < value) m_value = value;
    m_min = value;
    DrawSolidFace();
    UpdateProgressPosition();
    PropertyChanged("Min");
}

void QzProgressBar::SetMax(float value) {
    if (value <= m_min) return;
    m_max = value;
    if (m_value > value) m_value = value;
    DrawSolidFace();
    UpdateProgressPosition();
    PropertyChanged("Max");
}

void QzProgressBar::SetProgressBlockWidth(int16_t value) {
    m_blockWidth = ClampBlockWidth(value);
    DrawSolidFace();
    PropertyChanged("ProgressBlockWidth");
}

// ---- the face ----

void QzProgressBar::SetUseGradientColors(bool value) {
    m_useGradientColors = value;
    if (value) {
        DrawGradientBar();
    } else {
        Cls();
        DrawSolidFace();
        UpdateProgressPosition();
    }
    PropertyChanged("UseGradientColors");
}

void QzProgressBar::SetGradientFromColor(OLE_COLOR value) {
    m_gradientFromColor = TranslateColor(value);
    DrawGradientBar();
    PropertyChanged("GradientFromColor");
}

void QzProgressBar::SetGradientToColor(OLE_COLOR value) {
    m_gradientToColor = TranslateColor(value);
    DrawGradientBar();
    PropertyChanged("GradientToColor");
}

void QzProgressBar::SetOrientationValue(int32_t value) {
    m_orientation = value;
    LayoutBar();
    PropertyChanged("Orientation");
}

void QzProgressBar::SetScrollingValue(int32_t value) {
    m_scrolling = value;
    DrawSolidFace();
    LayoutBar();
    PropertyChanged("Scrolling");
}

void QzProgressBar::SetMouseIconValue(runtime::PictureRef icon) {
    SetMouseIcon(icon);
    PropertyChanged("MouseIcon");
}

void QzProgressBar::SetMousePointerValue(int32_t value) {
    SetMousePointer(static_cast<int16_t>(value));
    PropertyChanged("MousePointer");
}

void QzProgressBar::SetBorderStyleValue(int32_t value) {
    SetBorderStyle(static_cast<int16_t>(value));
    PropertyChanged("BorderStyle");
}

void QzProgressBar::SetProgressBackColor(OLE_COLOR value) {
    SetBackColor(value);
    UpdateProgressPosition();
    DrawSolidFace();
    // The colour put clears the image, which the gradient face must then draw again.
    DrawGradientBar();
    PropertyChanged("ProgressBackColor");
}

void QzProgressBar::SetProgressForeColor(OLE_COLOR value) {
    SetForeColor(value);
    UpdateProgressPosition();
    DrawSolidFace();
    PropertyChanged("ProgressForeColor");
}

OLE_COLOR QzProgressBar::ProgressRemainColor() const {
    return m_cover->Surface().BackColor();
}

void QzProgressBar::SetProgressRemainColor(OLE_COLOR value) {
    m_cover->Surface().SetBackColor(value);
    PropertyChanged("ProgressRemainColor");
}

// ---- the value text ----

void QzProgressBar::SetShowValue(bool value) {
    m_showValue = value;
    m_label->SetVisible(value);
    m_coverLabel->SetVisible(m_label->Visible());
    SetCaptions();
    CenterValueLabel();
    PropertyChanged("ShowValue");
}

OLE_COLOR QzProgressBar::ValueForeColor() const {
    return m_label->ForeColor();
}

void QzProgressBar::SetValueForeColor(OLE_COLOR value) {
    m_label->SetForeColor(value);
    m_coverLabel->SetForeColor(m_label->ForeColor());
    PropertyChanged("ValueForeColor");
}

runtime::FontRef QzProgressBar::ValueFont() const {
    return m_label->Font();
}

void QzProgressBar::SetValueFont(runtime::FontRef font) {
    m_label->SetFont(font);
    m_coverLabel->SetFont(m_label->Font());
    CenterValueLabel();
    PropertyChanged("Font");
}

void QzProgressBar::SetValueSuffix(std::string value) {
    m_valueSuffix = std::move(value);
    SetCaptions();
    CenterValueLabel();
    PropertyChanged("ValueSuffix");
}

void QzProgressBar::SetValuePrefix(std::string value) {
    m_valuePrefix = std::move(value);
    SetCaptions();
    CenterValueLabel();
    PropertyChanged("ValuePrefix");
}

}  // namespace progressbar
