// tzHyperlinkLabel's member table: 16 members in slot order and eight events.
#include "indicators/tzHyperlinkLabel/tzHyperlinkLabel.h"

namespace hyperlinklabels {

// Describes the hyperlink label to the runtime, binding property and method names with their
// dispatch ids to accessors, and listing the events with their parameters. The description is a
// function-local static, built on the first call and returned by reference afterwards, so the
// registration below and later callers share one object. Clients may have bound to ids and slot
// order, so existing entries have to keep both.
const runtime::ClassDesc& tzHyperlinkLabel::Class() {
    using namespace runtime;
    using L = tzHyperlinkLabel;
    static const ClassDesc desc = [] {
        ClassDesc d{.name = "tzHyperlinkLabel", .progId = "Vellacord.tzHyperlinkLabel"};
        // A get and its put carry the same id. The property ids count down from 0x6803000C for
        // BackColor to 0x68030000 for Appearance, with Font outside the run under its standard id.
        // hWnd has no put and is read-only. The three URL properties are variants, so a client can
        // read the Integer 0 of an unset link as well as text. For Navigate, the empty braces are
        // its parameter list and AnyValue() its result type.
        d.members = {
            Get("BackColor", 0x6803000C, &L::GetBackColor, Colour()),
            Put("BackColor", 0x6803000C, &L::PutBackColor, {Param("New_BackColor", Colour())}),
            Get("ForeColor", 0x6803000B, &L::GetForeColor, Colour()),
            Put("ForeColor", 0x6803000B, &L::PutForeColor, {Param("New_ForeColor", Colour())}),
            Get("Enabled", 0x6803000A, &L::GetEnabled, Boolean()),
            Put("Enabled", 0x6803000A, &L::PutEnabled, {Param("New_Enabled", Boolean())}),
            Get("Font", kDispidFont, &L::GetFont, FontType()),
            PutRef("Font", kDispidFont, &L::PutFont, {Param("New_Font", FontType())}),
            Get("BackStyle", 0x68030009, &L::GetBackStyle, Integer()),
            Put("BackStyle", 0x68030009, &L::PutBackStyle, {Param("New_BackStyle", Integer())}),
            Get("BorderStyle", 0x68030008, &L::GetBorderStyle, Integer()),
            Put("BorderStyle", 0x68030008, &L::PutBorderStyle,
                {Param("New_BorderStyle", Integer())}),
            Method("Refresh", 0x60030010, &L::RefreshLabel),
            Get("AutoSize", 0x68030007, &L::GetAutoSize, Boolean()),
            Put("AutoSize", 0x68030007, &L::PutAutoSize, {Param("New_AutoSize", Boolean())}),
            Get("hWnd", 0x68030006, &L::GetHwnd, Long()),
            Method("Navigate", 0x60030011, &L::Navigate, {}, AnyValue()),
            Get("URLName", 0x68030005, &L::GetURLName, AnyValue()),
            Put("URLName", 0x68030005, &L::PutURLName, {Param("New_URLName", AnyValue())}),
            Get("URLDir", 0x68030004, &L::GetURLDir, AnyValue()),
            Put("URLDir", 0x68030004, &L::PutURLDir, {Param("New_URLDir", AnyValue())}),
            Get("URLStartupMode", 0x68030003, &L::GetURLStartupMode, AnyValue()),
            Put("URLStartupMode", 0x68030003, &L::PutURLStartupMode,
                {Param("New_URLStartupMode", AnyValue())}),
            Get("Caption", 0x68030002, &L::GetCaption, Text()),
            Put("Caption", 0x68030002, &L::PutCaption, {Param("New_Caption", Text())}),
            Get("NavigateOnDoubleClick", 0x68030001, &L::GetNavigateOnDoubleClick, Boolean()),
            Put("NavigateOnDoubleClick", 0x68030001, &L::PutNavigateOnDoubleClick,
                {Param("New_NavigateOnDoubleClick", Boolean())}),
            Get("Appearance", 0x68030000, &L::GetAppearance, Integer()),
            Put("Appearance", 0x68030000, &L::PutAppearance, {Param("New_Appearance", Integer())}),
        };
        const std::vector<ParamDesc> key = {Param("KeyCode", Integer()), Param("Shift", Integer())};
        // LabelEvent forwards the label's mouse arguments as they arrive, so this list has to
        // describe what the label delivers, in the same order.
        const std::vector<ParamDesc> mouse = {Param("Button", Integer()), Param("Shift", Integer()),
                                              Param("X", Single()), Param("Y", Single())};
        // Ids come from the kEvent constants that LabelEvent also raises with, which keeps
        // declaration and raising in step.
        d.events = {
            Event("Click", kEventClick),
            Event("DblClick", kEventDblClick),
            Event("KeyDown", kEventKeyDown, key),
            Event("KeyPress", kEventKeyPress, {Param("KeyAscii", Integer())}),
            Event("KeyUp", kEventKeyUp, key),
            Event("MouseDown", kEventMouseDown, mouse),
            Event("MouseMove", kEventMouseMove, mouse),
            Event("MouseUp", kEventMouseUp, mouse),
        };
        // make_shared gives the object the shared owner that shared_from_this in Initialize
        // depends on.
        d.create = [] { return std::make_shared<tzHyperlinkLabel>(); };
        return d;
    }();
    return desc;
}

// Safe at any point of start-up ordering, because Class creates its description when first asked.
VC_REGISTER_CLASS(tzHyperlinkLabel::Class());

}  // namespace hyperlinklabels
