// tzColorPicker's member table: _tzColorPicker in slot order, __tzColorPicker in declaration
// order, and the control's enumeration.
#include "pickers/tzColorPicker/colorpicker.h"

namespace colpik {

namespace {

using namespace runtime;
using C = tzColorPicker;

// The get comes first in the pair, so a property's get takes the slot just before its put.
std::vector<MemberDesc> GetPut(MemberDesc get, MemberDesc put) {
    return {std::move(get), std::move(put)};
}

// A property whose get and put share the dispid, type and help string.
template <class G, class P>
std::vector<MemberDesc> Property(const std::string& name, int32_t dispid, G get, P put,
                                 TypeDesc type, const std::string& help = "",
                                 uint32_t flags = kFlagNone) {
    // The put takes one parameter of the property's own type, named after it: Color's put takes
    // New_Color. Both halves carry the same flags, so kFlagDefault marks the get and the put of
    // Color alike.
    return GetPut(Get(name, dispid, get, type, help, flags),
                  Put(name, dispid, put, {Param("New_" + name, type)}, help, flags));
}

// Slots follow the order of this list, not the dispids, which run downwards from 0x68030009 for
// DefaultColor to 0x68030000 for ShowToolTips. Inserting or moving an entry shifts the slots after
// it even when no dispid changes. About stands in its own braces because every group is a vector:
// one member for a method, two for a property.
std::vector<MemberDesc> Interface() {
    // The name refers to the enumeration declared in Enums, so the two strings must stay
    // identical.
    const TypeDesc appearance = Enum("cpAppearanceConstants");
    return Table({
        {Method("About", kDispidAboutBox, &C::About)},
        Property("DefaultColor", 0x68030009, &C::DefaultColor, &C::SetDefaultColor, Colour(),
                 "Returns/Sets  the default color"),
        Property("Color", kDispidValue, &C::Color, &C::SetColor, Colour(),
                 "Returns/Sets the selected color", kFlagDefault),
        Property("Appearance", 0x68030008, &C::AppearanceValue, &C::SetAppearanceValue, appearance,
                 "Returns/sets whether or not an object is painted at run time with 3-D effects."),
        Property("BackColor", 0x68030007, &C::BackColorValue, &C::SetBackColorValue, Colour(),
                 "Returns/sets the background color used to display text and graphics in an "
                 "object."),
        Property("ShowDefault", 0x68030006, &C::ShowDefault, &C::SetShowDefault, Boolean(),
                 "Returns/Sets whether default button will be shown or not"),
        Property("ShowCustomColors", 0x68030005, &C::ShowCustomColors, &C::SetShowCustomColors,
                 Boolean(), "Returns/Sets whether custom colors will be shown or not"),
        Property("ShowMoreColors", 0x68030004, &C::ShowMoreColors, &C::SetShowMoreColors, Boolean(),
                 "Returns/Sets whether More Colors button will be shown or not"),
        Property("DefaultCaption", 0x68030003, &C::DefaultCaption, &C::SetDefaultCaption, Text(),
                 "Returns/Sets the caption in default button"),
        Property("MoreColorsCaption", 0x68030002, &C::MoreColorsCaption, &C::SetMoreColorsCaption,
                 Text(), "Returns/Sets the caption in the More button"),
        Property("ShowSysColorButton", 0x68030001, &C::ShowSysColorButton,
                 &C::SetShowSysColorButton, Boolean()),
        Property("ShowToolTips", 0x68030000, &C::ShowToolTips, &C::SetShowToolTips, Boolean()),
    });
}

std::vector<MemberDesc> Events() {
    // The three mouse events share this signature. ColorPalette::OnEvent reads its own form's
    // mouse arguments by the same positions: button at 0, x at 2, y at 3.
    const std::vector<ParamDesc> mouse = {Param("Button", Integer()), Param("Shift", Integer()),
                                          Param("X", Single()), Param("Y", Single())};
    // KeyDown and KeyUp share this list; KeyPress has no Shift and passes a single KeyAscii
    // instead.
    const std::vector<ParamDesc> key = {Param("KeyCode", Integer()), Param("Shift", Integer())};
    return {
        Event("Click", kEventClick),
        Event("DblClick", kEventDblClick),
        Event("KeyDown", kEventKeyDown, key),
        Event("KeyPress", kEventKeyPress, {Param("KeyAscii", Integer())}),
        Event("KeyUp", kEventKeyUp, key),
        Event("MouseDown", kEventMouseDown, mouse),
        Event("MouseMove", kEventMouseMove, mouse),
        Event("MouseUp", kEventMouseUp, mouse),
        Event("Resize", kEventResize),
    };
}

std::vector<EnumDesc> Enums() {
    // The values come from the cpFlat and cp3D constants, so the published enumeration can't drift
    // from the code that uses them.
    return {{"cpAppearanceConstants", {{"Flat", cpFlat}, {"3D", cp3D}}}};
}

}  // namespace

const runtime::ClassDesc& tzColorPicker::Class() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // Initialisation of a local static runs once even when several threads arrive together.
    static const runtime::ClassDesc desc = [] {
        runtime::ClassDesc d;
        d.name = "tzColorPicker";
        d.progId = "Vellacord.tzColorPicker";
        d.members = Interface();
        d.events = Events();
        d.enums = Enums();
        // Each call makes a separate control; the descriptor itself holds no instance.
        d.create = [] { return std::make_shared<tzColorPicker>(); };
        return d;
    }();
    return desc;
}

VC_REGISTER_CLASS(tzColorPicker::Class());

}  // namespace colpik
