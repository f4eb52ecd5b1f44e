// RazizIzave's member table: the default interface _RazizIzave in slot order (a get before its
// put), the event interface __RazizIzave and the enumerations declared with the class.
#include "indicators/RazizIzave/ruler.h"

namespace ruler {

namespace {

using namespace runtime;
using R = RazizIzave;

std::vector<ParamDesc> NewValue(const std::string& property, TypeDesc type) {
    return {Param("New_" + property, std::move(type))};
}

std::vector<MemberDesc> Members() {
    const TypeDesc orientation = Enum("enuOrientation");
    const TypeDesc border = Enum("enuBorderStyle");
    const TypeDesc unit = Enum("enuScaleMode");
    return {
        Get("Orientation", 0x68030006, &R::OrientationValue, orientation),
        Put("Orientation", 0x68030006, &R::SetOrientationValue,
            NewValue("Orientation", orientation)),
        Get("StartValue", 0x68030005, &R::StartValue, Long()),
        Put("StartValue", 0x68030005, &R::SetStartValue, NewValue("StartValue", Long())),
        Get("BorderStyle", 0x68030004, &R::BorderStyleValue, border),
        Put("BorderStyle", 0x68030004, &R::SetBorderStyleValue, NewValue("BorderStyle", border)),
        Get("ScaleMode", 0x68030003, &R::ScaleModeValue, unit),
        Put("ScaleMode", 0x68030003, &R::SetScaleModeValue, NewValue("ScaleMode", unit)),
        Get("ForeColor", 0x68030002, &R::ForeColorValue, Colour()),
        Put("ForeColor", 0x68030002, &R::SetForeColorValue, NewValue("ForeColor", Colour())),
        Get("BackColor", 0x68030001, &R::BackColorValue, Colour()),
        Put("BackColor", 0x68030001, &R::SetBackColorValue, NewValue("BackColor", Colour())),
        Get("MouseTrackingOn", 0x68030000, &R::MouseTrackingOn, Boolean()),
        Put("MouseTrackingOn", 0x68030000, &R::SetMouseTrackingOn,
            NewValue("MouseTrackingOn", Boolean())),
        Method("RenderTrackLine", 0x60030000, &R::RenderTrackLine,
               {ByRefParam("X", Single()), ByRefParam("Y", Single())}),
        Method("Refresh", 0x60030001, &R::RefreshRuler),
    };
}

std::vector<MemberDesc> Events() {
    return {
        Event("ScaleModeChanged", event::kScaleModeChanged, {Param("Mode", Enum("enuScaleMode"))}),
        Event("HooverValue", event::kHooverValue, {Param("Value", Long())}),
        Event("Click", event::kClick,
              {Param("Button", Integer()), Param("Shift", Integer()), Param("Value", Long())}),
        Event("Resize", event::kResize),
    };
}

std::vector<EnumDesc> Enums() {
    return {
        {"enuOrientation", {{"orHorizontal", orHorizontal}, {"orVertical", orVertical}}},
        {"enuScaleMode",
         {{"smTwips", smTwips},
          {"smPixels", smPixels},
          {"smMilimeters", smMilimeters},
          {"smInches", smInches}}},
        {"enuBorderStyle", {{"bsNoBorder", bsNoBorder}, {"bsSingle", bsSingle}}},
    };
}

}  // namespace

const runtime::ClassDesc& RazizIzave::Class() {
    static const runtime::ClassDesc desc = [] {
        runtime::ClassDesc d;
        d.name = "RazizIzave";
        d.progId = "Vellacord.RazizIzave";
        d.members = Members();
        d.events = Events();
        d.enums = Enums();
        d.create = [] { return std::make_shared<RazizIzave>(); };
        return d;
    }();
    return desc;
}

VC_REGISTER_CLASS(RazizIzave::Class());

}  // namespace ruler
