// tzDateNTime's member table: the default interface _tzDateNTime in slot order (a get before its
// put), the event interface __tzDateNTime and the enumeration declared with the class.
#include "indicators/tzDateNTime/datentime.h"

namespace datentime {

namespace {

using namespace runtime;
using D = tzDateNTime;

// Describes the control to the runtime: properties and methods are bound by name and dispatch id
// to member functions of tzDateNTime, and events are given their ids and parameter lists. Class
// puts the three lists together on first use and returns that same object to later callers,
// Describe among them. Clients may have bound to the ids and the slot order, so existing entries
// have to keep both when the table changes.
std::vector<ParamDesc> NewValue(const std::string& property, TypeDesc type) {
    return {Param("New_" + property, std::move(type))};
}

// A get and its put share one id, since to a dispatch client they are one property. The property
// ids count down from 0x6803000F for Style to 0x68030000 for FormatSeperator; Font stands outside
// the run with its standard id.
std::vector<MemberDesc> Members() {
    // The name has to match the entry in Enums, which supplies the constants behind it.
    const TypeDesc style = Enum("DateNTimeStyleConstants");
    // hWnd has no put and is therefore read-only. Font is an object, so it is assigned by
    // reference with PutRef instead of Put.
    return {
        Get("Style", 0x6803000F, &D::StyleValue, style),
        Put("Style", 0x6803000F, &D::SetStyleValue, NewValue("Style", style)),
        Get("TimeValue", 0x6803000E, &D::TimeValue, AnyValue()),
        Put("TimeValue", 0x6803000E, &D::SetTimeValue, NewValue("TimeValue", AnyValue())),
        Get("hWnd", 0x6803000D, &D::HWndValue, Long()),
        Get("BackColor", 0x6803000C, &D::LabelBackColor, Colour()),
        Put("BackColor", 0x6803000C, &D::SetLabelBackColor, NewValue("BackColor", Colour())),
        Get("ForeColor", 0x6803000B, &D::LabelForeColor, Colour()),
        Put("ForeColor", 0x6803000B, &D::SetLabelForeColor, NewValue("ForeColor", Colour())),
        Get("Enabled", 0x6803000A, &D::LabelEnabled, Boolean()),
        Put("Enabled", 0x6803000A, &D::SetLabelEnabled, NewValue("Enabled", Boolean())),
        Get("Font", kDispidFont, &D::LabelFont, FontType()),
        PutRef("Font", kDispidFont, &D::SetLabelFont, {ByRefParam("New_Font", FontType())}),
        Get("Appearance", 0x68030009, &D::LabelAppearance, Integer()),
        Put("Appearance", 0x68030009, &D::SetLabelAppearance, NewValue("Appearance", Integer())),
        Get("BackStyle", 0x68030008, &D::LabelBackStyle, Integer()),
        Put("BackStyle", 0x68030008, &D::SetLabelBackStyle, NewValue("BackStyle", Integer())),
        Get("BorderStyle", 0x68030007, &D::LabelBorderStyle, Integer()),
        Put("BorderStyle", 0x68030007, &D::SetLabelBorderStyle, NewValue("BorderStyle", Integer())),
        Method("Refresh", 0x60030000, &D::RefreshLabel),
        Get("Caption", 0x68030006, &D::Caption, Text()),
        Put("Caption", 0x68030006, &D::SetCaption, NewValue("Caption", Text())),
        Get("AutoSize", 0x68030005, &D::LabelAutoSize, Boolean()),
        Put("AutoSize", 0x68030005, &D::SetLabelAutoSize, NewValue("AutoSize", Boolean())),
        Get("ValueDate", 0x68030004, &D::ValueDate, AnyValue()),
        Put("ValueDate", 0x68030004, &D::SetValueDate, NewValue("ValueDate", AnyValue())),
        Get("ValueTime", 0x68030003, &D::ValueTime, AnyValue()),
        Put("ValueTime", 0x68030003, &D::SetValueTime, NewValue("ValueTime", AnyValue())),
        Get("FormatDate", 0x68030002, &D::FormatDate, Text()),
        Put("FormatDate", 0x68030002, &D::SetFormatDate, NewValue("FormatDate", Text())),
        Get("FormatTime", 0x68030001, &D::FormatTime, Text()),
        Put("FormatTime", 0x68030001, &D::SetFormatTime, NewValue("FormatTime", Text())),
        Get("FormatSeperator", 0x68030000, &D::FormatSeperator, Text()),
        Put("FormatSeperator", 0x68030000, &D::SetFormatSeperator,
            NewValue("FormatSeperator", Text())),
    };
}

std::vector<MemberDesc> Events() {
    // The order is the one in which LabelEvent passes its values to RaiseEvent: button, shift, x,
    // y. Changing one side alone would hand clients mixed-up arguments.
    const std::vector<ParamDesc> mouse = {Param("Button", Integer()), Param("Shift", Integer()),
                                          Param("X", Single()), Param("Y", Single())};
    const std::vector<ParamDesc> key = {Param("KeyCode", Integer()), Param("Shift", Integer())};
    return {
        Event("Click", event::kClick),
        Event("DblClick", event::kDblClick),
        Event("KeyDown", event::kKeyDown, key),
        Event("KeyPress", event::kKeyPress, {Param("KeyAscii", Integer())}),
        Event("KeyUp", event::kKeyUp, key),
        Event("MouseDown", event::kMouseDown, mouse),
        Event("MouseMove", event::kMouseMove, mouse),
        Event("MouseUp", event::kMouseUp, mouse),
    };
}

// The values come from the C++ enum that Tick switches on, so clients and the clock cannot
// disagree about a style.
std::vector<EnumDesc> Enums() {
    return {
        {"DateNTimeStyleConstants",
         {{"DATE_ONLY", DATE_ONLY}, {"TIME_ONLY", TIME_ONLY}, {"DATETIME_BOTH", DATETIME_BOTH}}}};
}

}  // namespace

// The function-local static is built once, on the first call, and lives until the program ends, so
// the reference may be kept.
const runtime::ClassDesc& tzDateNTime::Class() {
    static const runtime::ClassDesc desc = [] {
        runtime::ClassDesc d;
        d.name = "tzDateNTime";
        d.progId = "Vellacord.tzDateNTime";
        d.members = Members();
        d.events = Events();
        d.enums = Enums();
        // A shared_ptr has to own the object because Initialize calls shared_from_this.
        d.create = [] { return std::make_shared<tzDateNTime>(); };
        return d;
    }();
    return desc;
}

// Class builds its description on demand, so this registration does not depend on the order in
// which source files are initialised.
VC_REGISTER_CLASS(tzDateNTime::Class());

}  // namespace datentime
