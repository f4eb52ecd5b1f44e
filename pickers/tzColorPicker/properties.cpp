// tzColorPicker's accessors, life-cycle handlers and persistence.
#include "pickers/tzColorPicker/colorpicker.h"

namespace colpik {

namespace {

// Only InitProperties applies this height; ReadProperties leaves the height alone.
constexpr float kNewHeight = 315;

// The property bag takes signed longs, so the colour's 32 bits are carried over unchanged:
// 0x80000012 goes out as -2147483630, and the cast back in ReadProperties restores it.
int32_t AsLong(uint32_t colour) {
    return static_cast<int32_t>(colour);
}

}  // namespace

tzColorPicker::tzColorPicker() {
    SetDesignedExtent(2055, 525);
    SetAutoRedraw(true);
}

// ---- life cycle ----

void tzColorPicker::Initialize() {
    SetScaleMode(runtime::kScalePixels);
}

// Drops all stored settings back to the defaults of Stored, the same ones ReadProperties and
// WriteProperties hand to the bag.
void tzColorPicker::InitProperties() {
    m_p = Stored{};
    SetHeight(kNewHeight);
}

void tzColorPicker::ReadProperties(runtime::PropertyBag& bag) {
    // A fresh Stored supplies the fallback for each key. WriteProperties must pass the same
    // defaults: if the two differed, a value left out of the bag would come back changed.
    const Stored d;
    // The keys are the saved format and have to match those in WriteProperties; under a renamed
    // key, an older bag would yield the default instead of the saved value.
    m_p.defaultColor = static_cast<uint32_t>(bag.ReadLong("DefaultColor", AsLong(d.defaultColor)));
    m_p.color = static_cast<uint32_t>(bag.ReadLong("Value", AsLong(d.color)));
    m_p.appearance = bag.ReadLong("Appearance", d.appearance);
    m_p.backColor = static_cast<uint32_t>(bag.ReadLong("BackColor", AsLong(d.backColor)));
    m_p.showDefault = bag.ReadBool("ShowDefault", d.showDefault);
    m_p.showCustomColors = bag.ReadBool("ShowCustomColors", d.showCustomColors);
    m_p.showMoreColors = bag.ReadBool("ShowMoreColors", d.showMoreColors);
    m_p.defaultCaption = bag.ReadString("DefaultCaption", d.defaultCaption);
    m_p.moreColorsCaption = bag.ReadString("MoreColorsCaption", d.moreColorsCaption);
    m_p.showSysColorButton = bag.ReadBool("ShowSysColorButton", d.showSysColorButton);
    m_p.showToolTips = bag.ReadBool("ShowToolTips", d.showToolTips);
    // The fields above are set directly and not through the setters, so loading reports no
    // property change and needs just this one repaint.
    DrawPicker();
}

void tzColorPicker::WriteProperties(runtime::PropertyBag& bag) {
    const Stored d;
    bag.WriteLong("DefaultColor", AsLong(m_p.defaultColor), AsLong(d.defaultColor));
    bag.WriteLong("Value", AsLong(m_p.color), AsLong(d.color));
    bag.WriteLong("Appearance", m_p.appearance, d.appearance);
    bag.WriteLong("BackColor", AsLong(m_p.backColor), AsLong(d.backColor));
    bag.WriteBoolean("ShowDefault", m_p.showDefault, d.showDefault);
    bag.WriteBoolean("ShowCustomColors", m_p.showCustomColors, d.showCustomColors);
    bag.WriteBoolean("ShowMoreColors", m_p.showMoreColors, d.showMoreColors);
    bag.WriteString("DefaultCaption", m_p.defaultCaption, d.defaultCaption);
    bag.WriteString("MoreColorsCaption", m_p.moreColorsCaption, d.moreColorsCaption);
    bag.WriteBoolean("ShowSysColorButton", m_p.showSysColorButton, d.showSysColorButton);
    bag.WriteBoolean("ShowToolTips", m_p.showToolTips, d.showToolTips);
}

void tzColorPicker::GotFocus() {
    // The flag is set before the repaint, so that DrawPicker runs with the new focus state.
    m_hasFocus = true;
    DrawPicker();
}

void tzColorPicker::LostFocus() {
    m_hasFocus = false;
    DrawPicker();
}

// ---- accessors ----

void tzColorPicker::SetDefaultColor(uint32_t value) {
    // Leaves the current colour in m_p.color as it is and does not repaint.
    m_p.defaultColor = value;
    PropertyChanged("DefaultColor");
}

void tzColorPicker::SetColor(uint32_t value) {
    // There is no comparison with the old value: assigning the same colour again still reports a
    // change and repaints. The other setters here work the same way.
    m_p.color = value;
    // Reported by the property's own name; it is stored as "Value".
    PropertyChanged("Color");
    DrawPicker();
}

void tzColorPicker::SetAppearanceValue(int32_t value) {
    m_p.appearance = value;
    PropertyChanged("Appearance");
    DrawPicker();
}

void tzColorPicker::SetBackColorValue(uint32_t value) {
    m_p.backColor = value;
    PropertyChanged("BackColor");
    DrawPicker();
}

// The palette's settings take effect at the next drop: no repaint.
void tzColorPicker::SetShowDefault(bool value) {
    m_p.showDefault = value;
    PropertyChanged("ShowDefault");
}

void tzColorPicker::SetShowCustomColors(bool value) {
    m_p.showCustomColors = value;
    PropertyChanged("ShowCustomColors");
}

void tzColorPicker::SetShowMoreColors(bool value) {
    m_p.showMoreColors = value;
    PropertyChanged("ShowMoreColors");
}

void tzColorPicker::SetDefaultCaption(std::string value) {
    // The string arrives by value and is moved into the field, so value must not be read after
    // this line.
    m_p.defaultCaption = std::move(value);
    PropertyChanged("DefaultCaption");
}

void tzColorPicker::SetMoreColorsCaption(std::string value) {
    m_p.moreColorsCaption = std::move(value);
    PropertyChanged("MoreColorsCaption");
}

void tzColorPicker::SetShowSysColorButton(bool value) {
    m_p.showSysColorButton = value;
    PropertyChanged("ShowSysColorButton");
}

void tzColorPicker::SetShowToolTips(bool value) {
    m_p.showToolTips = value;
    PropertyChanged("ShowToolTips");
}

}  // namespace colpik
