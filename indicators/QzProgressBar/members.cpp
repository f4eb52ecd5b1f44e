// QzProgressBar's member table: the default interface _QzProgressBar in slot order (a get before
// its put), the event interface __QzProgressBar and the enumerations declared with the class.
#include "indicators/QzProgressBar/progressbar.h"

namespace progressbar {

namespace {

using namespace runtime;
using Q = QzProgressBar;

constexpr const char* kColorHelp =
    "Returns/sets the background color used to display text and graphics in an object.";

std::vector<ParamDesc> NewValue(const std::string& property, TypeDesc type) {
    return {Param("New_" + property, std::move(type))};
}

std::vector<MemberDesc> Members() {
    const TypeDesc orientation = Enum("OrientationEnum");
    const TypeDesc scrolling = Enum("ScrollingEnum");
    const TypeDesc border = Enum("BorderStyleEnum");
    const TypeDesc pointer = Enum("MousePointerConstants");
    return {
        Method("AboutBox", kDispidAboutBox, &Q::AboutBox),
        Get("Value", 0x68030014, &Q::Value, Single()),
        Put("Value", 0x68030014, &Q::SetValue, NewValue("Value", Single())),
        Get("UseGradientColors", 0x68030013, &Q::UseGradientColors, Boolean()),
        Put("UseGradientColors", 0x68030013, &Q::SetUseGradientColors,
            NewValue("UseGradientColors", Boolean())),
        Get("GradientFromColor", 0x68030012, &Q::GradientFromColor, Colour()),
        Put("GradientFromColor", 0x68030012, &Q::SetGradientFromColor,
            NewValue("GradientFromColor", Colour())),
        Get("GradientToColor", 0x68030011, &Q::GradientToColor, Colour()),
        Put("GradientToColor", 0x68030011, &Q::SetGradientToColor,
            NewValue("GradientToColor", Colour())),
        Get("Orientation", 0x68030010, &Q::OrientationValue, orientation),
        Put("Orientation", 0x68030010, &Q::SetOrientationValue,
            NewValue("Orientation", orientation)),
        Get("Min", 0x6803000F, &Q::Min, Single()),
        Put("Min", 0x6803000F, &Q::SetMin, NewValue("Min", Single())),
        Get("Max", 0x6803000E, &Q::Max, Single()),
        Put("Max", 0x6803000E, &Q::SetMax, NewValue("Max", Single())),
        Get("hWnd", 0x6803000D, &Q::HWndValue, Long(),
            "Returns a handle (from Microsoft Windows) to an object's window."),
        Get("MouseIcon", 0x6803000C, &Q::MouseIconValue, PictureType(),
            "Sets a custom mouse icon."),
        PutRef("MouseIcon", 0x6803000C, &Q::SetMouseIconValue,
               {ByRefParam("New_MouseIcon", PictureType())}, "Sets a custom mouse icon."),
        Get("MousePointer", 0x6803000B, &Q::MousePointerValue, pointer,
            "Returns/sets the type of mouse pointer displayed when over part of an object."),
        Put("MousePointer", 0x6803000B, &Q::SetMousePointerValue, NewValue("MousePointer", pointer),
            "Returns/sets the type of mouse pointer displayed when over part of an object."),
        Get("Scrolling", 0x6803000A, &Q::ScrollingValue, scrolling),
        Put("Scrolling", 0x6803000A, &Q::SetScrollingValue, NewValue("Scrolling", scrolling)),
        Get("BorderStyle", 0x68030009, &Q::BorderStyleValue, border),
        Put("BorderStyle", 0x68030009, &Q::SetBorderStyleValue, NewValue("BorderStyle", border)),
        Get("ProgressBackColor", 0x68030008, &Q::ProgressBackColor, Colour(), kColorHelp),
        Put("ProgressBackColor", 0x68030008, &Q::SetProgressBackColor,
            NewValue("ProgressBackColor", Colour()), kColorHelp),
        Get("ProgressForeColor", 0x68030007, &Q::ProgressForeColor, Colour(), kColorHelp),
        Put("ProgressForeColor", 0x68030007, &Q::SetProgressForeColor,
            NewValue("ProgressForeColor", Colour()), kColorHelp),
        Get("ProgressBlockWidth", 0x68030006, &Q::ProgressBlockWidth, Integer()),
        Put("ProgressBlockWidth", 0x68030006, &Q::SetProgressBlockWidth,
            NewValue("ProgressBlockWidth", Integer())),
        Get("ProgressRemainColor", 0x68030005, &Q::ProgressRemainColor, Colour(), kColorHelp),
        Put("ProgressRemainColor", 0x68030005, &Q::SetProgressRemainColor,
            NewValue("ProgressRemainColor", Colour()), kColorHelp),
        Get("ShowValue", 0x68030004, &Q::ShowValue, Boolean()),
        Put("ShowValue", 0x68030004, &Q::SetShowValue, NewValue("ShowValue", Boolean())),
        Get("ValueForeColor", 0x68030003, &Q::ValueForeColor, Colour(),
            "Returns/sets the foreground color used to display text and graphics in an object."),
        Put("ValueForeColor", 0x68030003, &Q::SetValueForeColor,
            NewValue("ValueForeColor", Colour()),
            "Returns/sets the foreground color used to display text and graphics in an object."),
        Get("Font", 0x68030002, &Q::ValueFont, FontType(), "Returns a Font object."),
        PutRef("Font", 0x68030002, &Q::SetValueFont, {ByRefParam("New_Font", FontType())},
               "Returns a Font object."),
        Get("ValueSuffix", 0x68030001, &Q::ValueSuffix, Text()),
        Put("ValueSuffix", 0x68030001, &Q::SetValueSuffix, NewValue("ValueSuffix", Text())),
        Get("ValuePrefix", 0x68030000, &Q::ValuePrefix, Text()),
        Put("ValuePrefix", 0x68030000, &Q::SetValuePrefix, NewValue("ValuePrefix", Text())),
    };
}

std::vector<MemberDesc> Events() {
    const std::vector<ParamDesc> mouse = {Param("Button", Integer()), Param("Shift", Integer()),
                                          Param("X", Single()), Param("Y", Single())};
    return {
        Event("Click", event::kClick, {},
              "Occurs when the user presses and then releases a mouse button over an object."),
        Event("MouseUp", event::kMouseUp, mouse,
              "Occurs when the user releases the mouse button while an object has the focus."),
        Event("MouseDown", event::kMouseDown, mouse,
              "Occurs when the user presses the mouse button while an object has the focus."),
        Event("MouseMove", event::kMouseMove, mouse, "Occurs when the user moves the mouse."),
    };
}

std::vector<EnumDesc> Enums() {
    return {
        {"BorderStyleEnum", {{"None", 0}, {"Fixed Single", 1}}},
        {"OrientationEnum", {{"Horizontal", Horizontal}, {"Vertical", Vertical}}},
        {"ScrollingEnum", {{"Standart", Standart}, {"Smooth", Smooth}}},
    };
}

}  // namespace

const runtime::ClassDesc& QzProgressBar::Class() {
    static const runtime::ClassDesc desc = [] {
        runtime::ClassDesc d;
        d.name = "QzProgressBar";
        d.progId = "Vellacord.QzProgressBar";
        d.members = Members();
        d.events = Events();
        d.enums = Enums();
        d.create = [] { return std::make_shared<QzProgressBar>(); };
        return d;
    }();
    return desc;
}

VC_REGISTER_CLASS(QzProgressBar::Class());

}  // namespace progressbar
