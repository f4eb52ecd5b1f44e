// RazizIzave's design, accessors, unit change, persistence and handlers.
#include "indicators/RazizIzave/ruler.h"
#include "host/base/error.h"
#include "host/base/numbers.h"

namespace ruler {

namespace {

using runtime::intrinsics::Menu;

constexpr OLE_COLOR kDefaultForeColor = 0x80000012;
constexpr OLE_COLOR kDefaultBackColor = 0x80000005;
// The unit menu's items, by ScaleMode.
constexpr const char* kUnitCaptions[] = {"Twips", "Pixels", "Milimeters", "Inches"};
constexpr int32_t kTwipsPerInch = 1440;
// Not 567, the exact twips per centimetre.
constexpr int32_t kTwipsPerCentimetre = 570;
constexpr int32_t kTwipsDivision = 1000;

bool IsUnit(int32_t mode) {
    return mode >= smTwips && mode <= smInches;
}

bool IsBorder(int32_t style) {
    return style == bsNoBorder || style == bsSingle;
}

// The length of one division in twips for a unit; pixels by the screen's ratio of now.
int32_t MajorUnitOf(int32_t mode) {
    switch (mode) {
        case smPixels:
            return base::CLng(static_cast<float>(runtime::TwipsPerPixelX()) * 100);
        case smMilimeters:
            return kTwipsPerCentimetre;
        case smInches:
            return kTwipsPerInch;
        default:
            return kTwipsDivision;
    }
}

int32_t AsLong(OLE_COLOR colour) {
    return static_cast<int32_t>(colour);
}

}  // namespace

RazizIzave::RazizIzave() {
    SetDesignedExtent(4800, 3600);
    SetAutoRedraw(true);
    SetBackColor(kDefaultBackColor);
}

// ---- life cycle ----

void RazizIzave::Initialize() {
    runtime::Placement menu;
    menu.name = "mnuScaleModeMenu";
    menu.visible = false;
    m_menu = runtime::intrinsics::Create<Menu>(*this, menu);
    m_menu->SetCaption("ScaleModeMenu");
    std::weak_ptr<base::Object> weak = shared_from_this();
    for (int16_t i = 0; i < 4; ++i) {
        auto item = m_menu->AddItem("mnuScaleMode", kUnitCaptions[i], i);
        item->SetEventHandler(
            [weak, i](runtime::intrinsics::Intrinsic&, const std::string& name, runtime::CallArgs) {
                auto self = std::static_pointer_cast<RazizIzave>(weak.lock());
                if (self && name == "Click")
                    self->CallHandler("mnuScaleMode_Click", [&] { self->ChangeUnit(i); });
            });
    }
    ChangeUnit(smTwips);
}

void RazizIzave::ReadProperties(runtime::PropertyBag& bag) {
    m_orientation = bag.ReadLong("Orientation", orHorizontal);
    m_startValue = bag.ReadLong("StartValue", 0);
    // A hand-edited value outside the range loads as the default.
    const int32_t border = bag.ReadLong("BorderStyle", bsNoBorder);
    SetBorderStyleValue(IsBorder(border) ? border : bsNoBorder);
    m_mouseTrackingOn = bag.ReadBool("MouseTrackingOn", false);
    const int32_t unit = bag.ReadLong("ScaleMode", smTwips);
    ChangeUnit(IsUnit(unit) ? unit : smTwips);
    SetForeColor(bag.ReadLong("ForeColor", AsLong(kDefaultForeColor)));
    SetBackColor(bag.ReadLong("BackColor", AsLong(kDefaultBackColor)));
    DrawRuler();
}

void RazizIzave::WriteProperties(runtime::PropertyBag& bag) {
    bag.WriteLong("Orientation", m_orientation, orHorizontal);
    bag.WriteLong("StartValue", m_startValue, 0);
    bag.WriteLong("BorderStyle", m_borderStyle, bsNoBorder);
    bag.WriteBoolean("MouseTrackingOn", m_mouseTrackingOn, false);
    bag.WriteLong("ScaleMode", m_scaleMode, smTwips);
    bag.WriteLong("ForeColor", AsLong(ForeColor()), AsLong(kDefaultForeColor));
    bag.WriteLong("BackColor", AsLong(BackColor()), AsLong(kDefaultBackColor));
}

void RazizIzave::Resize() {
    DrawRuler();
    RaiseEvent(event::kResize);
}

// ---- the unit ----

void RazizIzave::ChangeUnit(int32_t mode) {
    m_scaleMode = mode;
    m_majorUnit = MajorUnitOf(mode);
    for (const auto& item : m_menu->Items()) item->SetChecked(false);
    m_menu->Items()[static_cast<size_t>(mode)]->SetChecked(true);
    DrawRuler();
    PropertyChanged("ScaleMode");
    RaiseEvent(event::kScaleModeChanged, mode);
}

void RazizIzave::SetScaleModeValue(int32_t value) {
    // Refused before anything is stored, so that no saved ruler carries a unit it cannot load.
    if (!IsUnit(value)) base::Raise(base::kErrInvalidProperty);
    ChangeUnit(value);
}

runtime::intrinsics::Menu& RazizIzave::mnuScaleMode(int index) const {
    return *m_menu->Items().at(static_cast<size_t>(index));
}

// ---- accessors ----

void RazizIzave::SetOrientationValue(int32_t value) {
    m_orientation = value;
    DrawRuler();
    PropertyChanged("Orientation");
}

void RazizIzave::SetStartValue(int32_t value) {
    m_startValue = value;
    DrawRuler();
    PropertyChanged("StartValue");
}

void RazizIzave::SetBorderStyleValue(int32_t value) {
    if (!IsBorder(value)) base::Raise(base::kErrInvalidProperty);
    m_borderStyle = value;
    SetBorderStyle(static_cast<int16_t>(value));
    PropertyChanged("BorderStyle");
}

void RazizIzave::SetForeColorValue(OLE_COLOR value) {
    SetForeColor(value);
    DrawRuler();
    PropertyChanged("ForeColor");
}

void RazizIzave::SetBackColorValue(OLE_COLOR value) {
    SetBackColor(value);
    DrawRuler();
    PropertyChanged("BackColor");
}

void RazizIzave::SetMouseTrackingOn(bool value) {
    m_mouseTrackingOn = value;
    PropertyChanged("MouseTrackingOn");
}

// ---- mouse and menu ----

void RazizIzave::MouseDown(int16_t button, int16_t, float, float) {
    if (button == 2) runtime::intrinsics::PopupMenu(*m_menu);
}

void RazizIzave::MouseMove(int16_t, int16_t, float x, float y) {
    RenderTrackLine(x, y);
    RaiseEvent(event::kHooverValue, GetRulerValueAt(x, y));
}

void RazizIzave::MouseUp(int16_t button, int16_t shift, float x, float y) {
    RaiseEvent(event::kClick, button, shift, GetRulerValueAt(x, y));
}

}  // namespace ruler
