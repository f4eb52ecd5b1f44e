// tyHyperlinkLabel's member table: nine members in slot order, eight events and ActionConstants.
#include "indicators/tyHyperlinkLabel/tyHyperlinkLabel.h"

namespace hyperlinklabels {

const runtime::ClassDesc& tyHyperlinkLabel::Class() {
    using namespace runtime;
    using T = tyHyperlinkLabel;
    static const ClassDesc desc = [] {
        ClassDesc d{.name = "tyHyperlinkLabel", .progId = "Vellacord.tyHyperlinkLabel"};
        d.members = {
            Method("Capture", 0x60030004, &T::Capture, {ByRefParam("pbValue", Boolean())}),
            Get("BorderStyle", kDispidBorderStyle, &T::GetBorderStyle, Integer()),
            Put("BorderStyle", kDispidBorderStyle, &T::PutBorderStyle,
                {Param("New_BorderStyle", Integer())}),
            Get("Caption", kDispidCaption, &T::GetCaption, Text()),
            Put("Caption", kDispidCaption, &T::PutCaption, {Param("New_Caption", Text())}),
            Get("Enabled", kDispidEnabled, &T::GetEnabled, Boolean()),
            Put("Enabled", kDispidEnabled, &T::PutEnabled, {Param("New_Enabled", Boolean())}),
            Get("Font", kDispidFont, &T::GetFont, FontType()),
            PutRef("Font", kDispidFont, &T::PutFont, {Param("New_Font", FontType())}),
            Get("URL", 0x68030003, &T::GetURL, Text()),
            Put("URL", 0x68030003, &T::PutURL, {Param("New_URL", Text())}),
            Get("Action", 0x68030002, &T::GetAction, Enum("ActionConstants")),
            Put("Action", 0x68030002, &T::PutAction,
                {Param("New_Action", Enum("ActionConstants"))}),
            Get("BackColor", 0x68030001, &T::GetBackColor, Colour()),
            Put("BackColor", 0x68030001, &T::PutBackColor, {Param("New_BackColor", Colour())}),
            Get("ForeColor", 0x68030000, &T::GetForeColor, Colour()),
            Put("ForeColor", 0x68030000, &T::PutForeColor, {Param("New_ForeColor", Colour())}),
        };
        const std::vector<ParamDesc> mouse = {Param("Button", Integer()), Param("Shift", Integer()),
                                              Param("X", Single()), Param("Y", Single())};
        d.events = {
            Event("Click", kEventClick),
            Event("DblClick", kEventDblClick),
            Event("MouseDown", kEventMouseDown, mouse),
            Event("MouseMove", kEventMouseMove, mouse),
            Event("MouseUp", kEventMouseUp, mouse),
            Event("Resize", kEventResize),
            Event("OnMouseOver", kEventOnMouseOver),
            Event("OnMouseOut", kEventOnMouseOut),
        };
        d.enums = {
            {"ActionConstants", {{"Custom", Custom}, {"Underline", Underline}, {"Bold", Bold}}}};
        d.create = [] { return std::make_shared<tyHyperlinkLabel>(); };
        return d;
    }();
    return desc;
}

VC_REGISTER_CLASS(tyHyperlinkLabel::Class());

}  // namespace hyperlinklabels
