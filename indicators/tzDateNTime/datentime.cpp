// tzDateNTime's design, accessors, persistence, clock tick and handlers.
#include <cmath>

#include "host/base/format.h"
#include "host/runtime/intrinsics/globals.h"
#include "indicators/tzDateNTime/datentime.h"

namespace datentime {

namespace {

using runtime::intrinsics::Label;
using runtime::intrinsics::Timer;

// Runs a label and a timer as one control. The timer's event reaches Tick, which formats the
// current moment according to the style, then sets the label's caption and the published values,
// the latter through the same setters that clients use. The label's own events take a second path
// through LabelEvent and leave as events of the control. Colours, font, border and caption live in
// the label itself, so accessors and persistence go straight to it, while style, patterns and
// values are fields. Initialize has to run before any of this, because the label and timer
// pointers are null until then.
constexpr int32_t kTickMs = 1000;
constexpr const char* kDesignedCaption = "Date N Time";
constexpr const char* kDefaultFormatDate = "DD/MM/YYYY";
constexpr const char* kDefaultFormatTime = "HH:MM:SS AMPM";
constexpr const char* kDefaultFormatSeperator = ",";
// What a tick gives a separator that was never set (a blank on each side, unlike the default).
constexpr const char* kMissingFormatSeperator = " , ";
// The set high bit makes an OLE_COLOR an index into the system colours instead of an RGB value, so
// the shade follows the user's desktop settings.
constexpr OLE_COLOR kDefaultBackColor = 0x8000000F;
constexpr OLE_COLOR kDefaultForeColor = 0x80000012;
// Sunday first; the week of 1 January first.
constexpr int kFirstDayOfWeek = 1;
constexpr int kFirstWeekOfYear = 1;

// The property bag stores colours as signed 32-bit numbers. The bits are kept, so 0x8000000F
// travels as -2147483633 and turns back into the same colour on loading.
int32_t AsLong(OLE_COLOR colour) {
    return static_cast<int32_t>(colour);
}

// An Integer 0, not an Empty variant. It is the starting value in InitProperties and the default
// on both sides of the persistence, so the three agree.
base::Variant Zero() {
    return base::Variant(int16_t{0});
}

// A Date variant counts days, with the time of day as the fraction: 0.75 formats as 18:00. Tick
// therefore passes whole days with the date pattern and fractions with the time pattern.
std::string FormatClock(double value, const std::string& pattern) {
    return base::Format(base::Variant::Date(value), pattern, kFirstDayOfWeek, kFirstWeekOfYear);
}

}  // namespace

// Child controls cannot be created here: Initialize calls shared_from_this, which works only once
// a shared_ptr owns the object.
tzDateNTime::tzDateNTime() {
    SetDesignedExtent(2160, 300);
}

// ---- life cycle ----

void tzDateNTime::Initialize() {
    runtime::Placement timer;
    timer.name = "Timer1";
    m_timer = runtime::intrinsics::Create<Timer>(*this, timer);
    runtime::Placement label;
    label.name = "lblDateNTimeLabel";
    label.width = 2055;
    label.height = 255;
    m_label = runtime::intrinsics::Create<Label>(*this, label);
    m_label->SetCaption(kDesignedCaption);
    // Matches the BackStyle default in ReadProperties, so a new control and one loaded without
    // that property look alike.
    m_label->SetBackStyle(0);

    // The control owns the timer and the label, and they hold these handlers. A strong reference
    // in a handler would close a cycle and keep the control alive for good.
    std::weak_ptr<base::Object> weak = shared_from_this();
    // Installed before SetInterval below, so the first tick already finds its handler. Once the
    // control is gone, lock() yields null and a late event does nothing.
    m_timer->SetEventHandler(
        [weak](runtime::intrinsics::Intrinsic&, const std::string& name, runtime::CallArgs) {
            auto self = std::static_pointer_cast<tzDateNTime>(weak.lock());
            if (self && name == "Timer") self->CallHandler("Timer1_Timer", [&] { self->Tick(); });
        });
    m_label->SetEventHandler(
        [weak](runtime::intrinsics::Intrinsic&, const std::string& name, runtime::CallArgs args) {
            if (auto self = std::static_pointer_cast<tzDateNTime>(weak.lock()))
                self->LabelEvent(name, args);
        });
    // The clock runs from creation on, in the designer too.
    m_timer->SetInterval(kTickMs);
}

// Fields are assigned directly, so a new control reports no property changes. With the three
// patterns set here, Tick does not need its fallbacks, and date and time are joined by a bare
// comma. The label keeps the look Initialize gave it.
void tzDateNTime::InitProperties() {
    m_style = DATE_ONLY;
    m_timeValue = Zero();
    m_format = Zero();
    m_valueDate = Zero();
    m_valueTime = Zero();
    m_formatDate = kDefaultFormatDate;
    m_formatTime = kDefaultFormatTime;
    m_formatSeperator = kDefaultFormatSeperator;
}

// Values go straight to the label and the fields, not through the setters, so loading does not
// report changes. Names and defaults pair up with WriteProperties: a bag may omit a value equal to
// its default, so a default altered on one side only would load a different value from the one
// saved.
void tzDateNTime::ReadProperties(runtime::PropertyBag& bag) {
    m_style = bag.ReadProperty("Style", Zero()).ToLong();
    m_timeValue = bag.ReadProperty("TimeValue", Zero());
    m_label->SetBackColor(bag.ReadLong("BackColor", AsLong(kDefaultBackColor)));
    m_label->SetForeColor(bag.ReadLong("ForeColor", AsLong(kDefaultForeColor)));
    m_label->SetEnabled(bag.ReadBool("Enabled", true));
    // The container's ambient font is the default here and when saving, so a control without a
    // stored font takes on its container's.
    m_label->SetFont(bag.ReadFont("Font", Ambient().Font()));
    m_label->SetAppearance(bag.ReadInteger("Appearance", 1));
    m_label->SetBackStyle(bag.ReadInteger("BackStyle", 0));
    m_label->SetBorderStyle(bag.ReadInteger("BorderStyle", 0));
    m_label->SetCaption(bag.ReadString("Caption", kDesignedCaption));
    m_label->SetAutoSize(bag.ReadBool("AutoSize", false));
    m_format = bag.ReadProperty("Format", Zero());
    m_valueDate = bag.ReadProperty("ValueDate", Zero());
    m_valueTime = bag.ReadProperty("ValueTime", Zero());
    m_formatDate = bag.ReadString("FormatDate", kDefaultFormatDate);
    m_formatTime = bag.ReadString("FormatTime", kDefaultFormatTime);
    m_formatSeperator = bag.ReadString("FormatSeperator", kDefaultFormatSeperator);
}

void tzDateNTime::WriteProperties(runtime::PropertyBag& bag) {
    bag.WriteProperty("Style", base::Variant(m_style), Zero());
    bag.WriteProperty("TimeValue", m_timeValue, Zero());
    bag.WriteLong("BackColor", AsLong(m_label->BackColor()), AsLong(kDefaultBackColor));
    bag.WriteLong("ForeColor", AsLong(m_label->ForeColor()), AsLong(kDefaultForeColor));
    bag.WriteBoolean("Enabled", m_label->Enabled(), true);
    bag.WriteFont("Font", m_label->Font(), Ambient().Font());
    bag.WriteInteger("Appearance", m_label->Appearance(), 1);
    bag.WriteInteger("BackStyle", m_label->BackStyle(), 0);
    bag.WriteInteger("BorderStyle", m_label->BorderStyle(), 0);
    bag.WriteString("Caption", m_label->Caption(), kDesignedCaption);
    bag.WriteBoolean("AutoSize", m_label->AutoSize(), false);
    bag.WriteProperty("Format", m_format, Zero());
    bag.WriteProperty("ValueDate", m_valueDate, Zero());
    bag.WriteProperty("ValueTime", m_valueTime, Zero());
    // Read through the getters because they turn a pattern that was never set into an empty
    // string, which the bag can take.
    bag.WriteString("FormatDate", FormatDate(), kDefaultFormatDate);
    bag.WriteString("FormatTime", FormatTime(), kDefaultFormatTime);
    bag.WriteString("FormatSeperator", FormatSeperator(), kDefaultFormatSeperator);
}

// Replaces the 2055 by 255 that Initialize gave the label: from the first resize on, it covers the
// control.
void tzDateNTime::Resize() {
    m_label->Move(0, 0, Width(), Height());
}

// An interval of 0 stops the timer, so no further ticks reach a control that is shutting down.
void tzDateNTime::Terminate() {
    m_timer->SetInterval(0);
}

// ---- the clock ----

// One reading of the clock serves the caption and both published texts, so that they always
// name the same moment.
void tzDateNTime::Tick() {
    // Neither SetStyleValue nor ReadProperties limits the number, so a style such as 7 can arrive
    // here. It leaves caption, values and patterns untouched.
    if (m_style != DATE_ONLY && m_style != TIME_ONLY && m_style != DATETIME_BOTH) return;
    // Using the setters makes the default a lasting, reported property value. Only a pattern never
    // set is replaced; one set to an empty string stays empty. After these three lines the
    // optionals below can be dereferenced.
    if (!m_formatDate) SetFormatDate(kDefaultFormatDate);
    if (!m_formatTime) SetFormatTime(kDefaultFormatTime);
    if (!m_formatSeperator) SetFormatSeperator(kMissingFormatSeperator);
    const double now = runtime::intrinsics::Now();
    // Splits the serial number into day and time of day: 45000.75 gives day 45000 and a remainder
    // of 0.75, which is 18:00.
    const double day = std::floor(now);
    const std::string date = FormatClock(day, *m_formatDate);
    const std::string time = FormatClock(now - day, *m_formatTime);
    switch (m_style) {
        case DATE_ONLY:
            // Set on the label directly, so a tick reports a change of ValueDate or ValueTime but
            // not of Caption. The value of the part not shown keeps its last text.
            m_label->SetCaption(date);
            SetValueDate(base::Variant(date));
            break;
        case TIME_ONLY:
            m_label->SetCaption(time);
            SetValueTime(base::Variant(time));
            break;
        case DATETIME_BOTH:
            // With the default separator the parts read "date,time"; with the one filled in above,
            // "date , time".
            m_label->SetCaption(date + *m_formatSeperator + time);
            SetValueDate(base::Variant(date));
            SetValueTime(base::Variant(time));
            break;
    }
}

// ---- the label's events ----

void tzDateNTime::LabelEvent(const std::string& name, runtime::CallArgs args) {
    // Built as child name, underscore, event, for example lblDateNTimeLabel_Click, in line with
    // Timer1_Timer above.
    const std::string handler = "lblDateNTimeLabel_" + name;
    CallHandler(handler.c_str(), [&] {
        if (name == "Click") {
            RaiseEvent(event::kClick);
        } else if (name == "DblClick") {
            RaiseEvent(event::kDblClick);
        } else if (args.size() >= 4) {
            // The size check above makes args[3] valid. An event with four arguments but another
            // name is converted and then dropped.
            int16_t button = args[0].ToInteger(), shift = args[1].ToInteger();
            float x = args[2].ToSingle(), y = args[3].ToSingle();
            if (name == "MouseDown") RaiseEvent(event::kMouseDown, button, shift, x, y);
            if (name == "MouseMove") RaiseEvent(event::kMouseMove, button, shift, x, y);
            if (name == "MouseUp") RaiseEvent(event::kMouseUp, button, shift, x, y);
        }
    });
}

// ---- accessors ----

void tzDateNTime::SetStyleValue(int32_t value) {
    // The label is not touched here; the new style shows at the next tick, up to a second later.
    m_style = value;
    PropertyChanged("Style");
}

void tzDateNTime::SetTimeValue(base::Variant value) {
    m_timeValue = std::move(value);
    PropertyChanged("TimeValue");
}

OLE_COLOR tzDateNTime::LabelBackColor() const {
    return m_label->BackColor();
}

// The names given to PropertyChanged in these setters are those of the property bag and the member
// table, and have to stay identical to them.
void tzDateNTime::SetLabelBackColor(OLE_COLOR value) {
    m_label->SetBackColor(value);
    PropertyChanged("BackColor");
}

OLE_COLOR tzDateNTime::LabelForeColor() const {
    return m_label->ForeColor();
}

void tzDateNTime::SetLabelForeColor(OLE_COLOR value) {
    m_label->SetForeColor(value);
    PropertyChanged("ForeColor");
}

bool tzDateNTime::LabelEnabled() const {
    return m_label->Enabled();
}

void tzDateNTime::SetLabelEnabled(bool value) {
    m_label->SetEnabled(value);
    PropertyChanged("Enabled");
}

runtime::FontRef tzDateNTime::LabelFont() const {
    return m_label->Font();
}

void tzDateNTime::SetLabelFont(runtime::FontRef font) {
    m_label->SetFont(font);
    PropertyChanged("Font");
}

int16_t tzDateNTime::LabelAppearance() const {
    return m_label->Appearance();
}

void tzDateNTime::SetLabelAppearance(int16_t value) {
    m_label->SetAppearance(value);
    PropertyChanged("Appearance");
}

int16_t tzDateNTime::LabelBackStyle() const {
    return m_label->BackStyle();
}

void tzDateNTime::SetLabelBackStyle(int16_t value) {
    m_label->SetBackStyle(value);
    PropertyChanged("BackStyle");
}

int16_t tzDateNTime::LabelBorderStyle() const {
    return m_label->BorderStyle();
}

void tzDateNTime::SetLabelBorderStyle(int16_t value) {
    m_label->SetBorderStyle(value);
    PropertyChanged("BorderStyle");
}

void tzDateNTime::RefreshLabel() {
    m_label->Refresh();
}

std::string tzDateNTime::Caption() const {
    return m_label->Caption();
}

// Under a valid style the text lasts only until the next tick overwrites it.
void tzDateNTime::SetCaption(std::string value) {
    m_label->SetCaption(std::move(value));
    PropertyChanged("Caption");
}

bool tzDateNTime::LabelAutoSize() const {
    return m_label->AutoSize();
}

void tzDateNTime::SetLabelAutoSize(bool value) {
    m_label->SetAutoSize(value);
    PropertyChanged("AutoSize");
}

// Called by clients and by Tick alike. A client's value holds until the next tick in a style that
// shows the date.
void tzDateNTime::SetValueDate(base::Variant value) {
    m_valueDate = std::move(value);
    PropertyChanged("ValueDate");
}

void tzDateNTime::SetValueTime(base::Variant value) {
    m_valueTime = std::move(value);
    PropertyChanged("ValueTime");
}

// Any text set here, even an empty one, counts as set from now on and keeps Tick from supplying
// its default.
void tzDateNTime::SetFormatDate(std::string value) {
    m_formatDate = std::move(value);
    PropertyChanged("FormatDate");
}

void tzDateNTime::SetFormatTime(std::string value) {
    m_formatTime = std::move(value);
    PropertyChanged("FormatTime");
}

void tzDateNTime::SetFormatSeperator(std::string value) {
    m_formatSeperator = std::move(value);
    PropertyChanged("FormatSeperator");
}

}  // namespace datentime
