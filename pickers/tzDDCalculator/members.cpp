// tzDDCalculator's member table: _tzDDCalculator in slot order, __tzDDCalculator in declaration
// order, and the control's enumerations.
#include "pickers/tzDDCalculator/calculator.h"

namespace ddcalc {

namespace {

using namespace runtime;
using C = tzDDCalculator;

std::vector<MemberDesc> GetPut(MemberDesc get, MemberDesc put) {
    return {std::move(get), std::move(put)};
}

std::vector<MemberDesc> Interface() {
    const TypeDesc appearance = Enum("dcAppearanceConstants");
    const TypeDesc alignment = Enum("dcAlignmentConstants");
    return Table({
        {Custom("TxtEditContextMenu", 0x40030006, MemberKind::DataMember, {Param("v", Long())},
                Long(),
                [](Dispatchable& self, CallArgs args) {
                    auto& c = dynamic_cast<C&>(self);
                    if (args.empty()) return base::Variant(c.TxtEditContextMenu());
                    c.SetTxtEditContextMenu(args.back().Deref().ToLong());
                    return base::Variant();
                })},
        GetPut(Get("Appearance", kDispidAppearance, &C::AppearanceValue, appearance),
               Put("Appearance", kDispidAppearance, &C::SetAppearanceValue,
                   {Param("New_Appearance", appearance)})),
        {Custom("About", kDispidAboutBox, MemberKind::Method, {}, AnyValue(),
                [](Dispatchable& self, CallArgs) {
                    dynamic_cast<C&>(self).About();
                    return base::Variant();
                })},
        GetPut(Get("CalcButtonTextColor", 0x6803000E, &C::CalcButtonTextColor, Colour()),
               Put("CalcButtonTextColor", 0x6803000E, &C::SetCalcButtonTextColor,
                   {Param("New_CalcButtonTextColor", Colour())})),
        GetPut(Get("Value", 0x6803000D, &C::Value, Double()),
               Put("Value", 0x6803000D, &C::SetValue, {Param("New_Value", Double())})),
        GetPut(Get("BackColor", kDispidBackColor, &C::BackColorValue, Colour(),
                   "Returns/sets the background color used to display text and graphics in an "
                   "object."),
               Put("BackColor", kDispidBackColor, &C::SetBackColorValue,
                   {Param("New_BackColor", Colour())},
                   "Returns/sets the background color used to display text and graphics in an "
                   "object.")),
        GetPut(Get("Font", kDispidFont, &C::FontValue, FontType(), "Returns a Font object."),
               PutRef("Font", kDispidFont, &C::SetFontValue, {Param("New_Font", FontType())},
                      "Returns a Font object.")),
        GetPut(Get("ForeColor", kDispidForeColor, &C::ForeColorValue, Colour(),
                   "Returns/sets the foreground color used to display text and graphics in an "
                   "object."),
               Put("ForeColor", kDispidForeColor, &C::SetForeColorValue,
                   {Param("New_ForeColor", Colour())},
                   "Returns/sets the foreground color used to display text and graphics in an "
                   "object.")),
        GetPut(
            Get("Alignment", 0x6803000C, &C::AlignmentValue, alignment,
                "Returns/sets the alignment of a CheckBox or OptionButton, or a control's "
                "text."),
            Put("Alignment", 0x6803000C, &C::SetAlignmentValue, {Param("New_Alignment", alignment)},
                "Returns/sets the alignment of a CheckBox or OptionButton, or a control's "
                "text.")),
        GetPut(Get("Locked", 0x6803000B, &C::LockedValue, Boolean(),
                   "Determines whether a control can be edited."),
               Put("Locked", 0x6803000B, &C::SetLockedValue, {Param("New_Locked", Boolean())},
                   "Determines whether a control can be edited.")),
        GetPut(Get("RightToLeft", kDispidRightToLeft, &C::RightToLeftValue, Boolean(),
                   "Determines text display direction and control visual appearance on a "
                   "bidirectional system."),
               Put("RightToLeft", kDispidRightToLeft, &C::SetRightToLeftValue,
                   {Param("New_RightToLeft", Boolean())},
                   "Determines text display direction and control visual appearance on a "
                   "bidirectional system.")),
        GetPut(Get("Enabled", 0x6803000A, &C::EnabledValue, Boolean(),
                   "Returns/sets a value that determines whether an object can respond to "
                   "user-generated events."),
               Put("Enabled", 0x6803000A, &C::SetEnabledValue, {Param("New_Enabled", Boolean())},
                   "Returns/sets a value that determines whether an object can respond to "
                   "user-generated events.")),
        GetPut(Get("MouseIcon", 0x68030009, &C::MouseIconValue, PictureType(),
                   "Sets a custom mouse icon."),
               PutRef("MouseIcon", 0x68030009, &C::SetMouseIconValue,
                      {Param("New_MouseIcon", PictureType())}, "Sets a custom mouse icon.")),
        GetPut(Get("MousePointer", 0x68030008, &C::MousePointerValue, Enum("MousePointerConstants"),
                   "Returns/sets the type of mouse pointer displayed when over part of an "
                   "object."),
               Put("MousePointer", 0x68030008, &C::SetMousePointerValue,
                   {Param("New_MousePointer", Enum("MousePointerConstants"))},
                   "Returns/sets the type of mouse pointer displayed when over part of an "
                   "object.")),
        GetPut(Get("LinkItem", 0x68030007, &C::LinkItem, Text(),
                   "Returns/sets the data passed to a destination control in a DDE conversation "
                   "with another application."),
               Put("LinkItem", 0x68030007, &C::SetLinkItem, {Param("New_LinkItem", Text())},
                   "Returns/sets the data passed to a destination control in a DDE conversation "
                   "with another application.")),
        GetPut(Get("LinkMode", 0x68030006, &C::LinkMode, Enum("LinkModeConstants"),
                   "Returns/sets the type of link used for a DDE conversation and activates the "
                   "connection."),
               Put("LinkMode", 0x68030006, &C::SetLinkMode,
                   {Param("New_LinkMode", Enum("LinkModeConstants"))},
                   "Returns/sets the type of link used for a DDE conversation and activates the "
                   "connection.")),
        GetPut(Get("LinkTimeout", 0x68030005, &C::LinkTimeout, Integer(),
                   "Returns/sets the amount of time a control waits for a response to a DDE "
                   "message."),
               Put("LinkTimeout", 0x68030005, &C::SetLinkTimeout,
                   {Param("New_LinkTimeout", Integer())},
                   "Returns/sets the amount of time a control waits for a response to a DDE "
                   "message.")),
        GetPut(Get("LinkTopic", 0x68030004, &C::LinkTopic, Text(),
                   "Returns/sets the source application and topic for a destination control."),
               Put("LinkTopic", 0x68030004, &C::SetLinkTopic, {Param("New_LinkTopic", Text())},
                   "Returns/sets the source application and topic for a destination control.")),
        {Method("LinkExecute", 0x6003002A, &C::LinkExecute, {Param("Command", Text())}, Void(),
                "Sends a command string to the source application in a DDE conversation.")},
        {Method("LinkPoke", 0x6003002B, &C::LinkPoke, {}, Void(),
                "Transfers contents of Label, PictureBox, or TextBox to source application in "
                "DDE conversation.")},
        {Method("LinkRequest", 0x6003002C, &C::LinkRequest, {}, Void(),
                "Asks the source DDE application to update the contents of a Label, PictureBox, "
                "or Textbox control.")},
        {Method("LinkSend", 0x6003002D, &C::LinkSend, {}, Void(),
                "Transfers contents of PictureBox to destination application in DDE "
                "conversation.")},
        GetPut(Get("NumberFormat", 0x68030003, &C::NumberFormat, Text()),
               Put("NumberFormat", 0x68030003, &C::SetNumberFormat,
                   {Param("New_NumberFormat", Text())})),
        GetPut(Get("DropButtonForeColor", 0x68030002, &C::DropButtonForeColor, Colour()),
               Put("DropButtonForeColor", 0x68030002, &C::SetDropButtonForeColor,
                   {Param("New_DropButtonForeColor", Colour())})),
        GetPut(Get("HotTracking", 0x68030001, &C::HotTracking, Boolean()),
               Put("HotTracking", 0x68030001, &C::SetHotTracking,
                   {Param("New_HotTracking", Boolean())})),
        GetPut(
            Get("DropButtonForeColorOnMouse", 0x68030000, &C::DropButtonForeColorOnMouse, Colour()),
            Put("DropButtonForeColorOnMouse", 0x68030000, &C::SetDropButtonForeColorOnMouse,
                {Param("New_DropButtonForeColorOnMouse", Colour())})),
    });
}

std::vector<MemberDesc> Events() {
    const std::vector<ParamDesc> mouse = {Param("Button", Integer()), Param("Shift", Integer()),
                                          Param("X", Single()), Param("Y", Single())};
    const std::vector<ParamDesc> key = {Param("KeyCode", Integer()), Param("Shift", Integer())};
    return {
        Event("Validate", kEventValidate, {Param("Cancel", Boolean())},
              "Occurs when a control loses focus to a control that causes validation."),
        Event("MouseDown", kDispidMouseDown, mouse,
              "Occurs when the user presses the mouse button while an object has the focus."),
        Event("MouseMove", kDispidMouseMove, mouse, "Occurs when the user moves the mouse."),
        Event("MouseUp", kDispidMouseUp, mouse,
              "Occurs when the user releases the mouse button while an object has the focus."),
        Event("Click", kDispidClick, {},
              "Occurs when the user presses and then releases a mouse button over an object."),
        Event("KeyDown", kDispidKeyDown, key,
              "Occurs when the user presses a key while an object has the focus."),
        Event("KeyPress", kDispidKeyPress, {Param("KeyAscii", Integer())},
              "Occurs when the user presses and releases an ANSI key."),
        Event("KeyUp", kDispidKeyUp, key,
              "Occurs when the user releases a key while an object has the focus."),
        Event("BeforeCalculatorOpen", kEventBeforeCalculatorOpen),
        Event("AfterCalculatorClose", kEventAfterCalculatorClose),
        Event("Change", kEventChange, {}, "Occurs when the contents of a control have changed."),
        Event("DblClick", kDispidDblClick, {},
              "Occurs when the user presses and releases a mouse button and then presses and "
              "releases it again over an object."),
    };
}

std::vector<EnumDesc> Enums() {
    return {
        {"dcAppearanceConstants", {{"Flat", dcFlat}, {"3D", dc3D}}},
        {"dcAlignmentConstants", {{"Left Justify", 0}, {"Right Justify", 1}, {"Center", 2}}},
    };
}

}  // namespace

const runtime::ClassDesc& tzDDCalculator::Class() {
    static const runtime::ClassDesc desc = [] {
        runtime::ClassDesc d;
        d.name = "tzDDCalculator";
        d.progId = "Vellacord.tzDDCalculator";
        d.members = Interface();
        d.events = Events();
        d.enums = Enums();
        d.create = [] { return std::make_shared<tzDDCalculator>(); };
        return d;
    }();
    return desc;
}

VC_REGISTER_CLASS(tzDDCalculator::Class());

}  // namespace ddcalc
