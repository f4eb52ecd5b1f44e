// tzTransPicBox's member table: the dispatch interface in slot order, the event interface with
// its help strings and the enumerations.
#include "panels/tzTransPicBox/transpicbox.h"

namespace transpicbox {

namespace {

using namespace runtime;
using T = tzTransPicBox;

// A property's get and put, both with the property's help string.
template <class G, class S>
std::vector<MemberDesc> Property(const std::string& name, int32_t dispid, G get, S put,
                                 const TypeDesc& type, const std::string& help = "") {
    return {Get(name, dispid, get, type, help),
            Put(name, dispid, put, {Param("New_" + name, type)}, help)};
}

std::vector<MemberDesc> Interface() {
    const std::string pictureHelp = "Returns/sets a graphic to be displayed in a control.";
    return Table({
        Property("Appearance", 0x68030007, &T::AppearanceValue, &T::SetAppearanceValue,
                 Enum("pbAppearance"),
                 "Returns/sets whether or not an object is painted at run time with 3-D "
                 "effects."),
        Property("BackStyle", 0x68030006, &T::BackStyleValue, &T::SetBackStyleValue,
                 Enum("pbBackStyle"),
                 "Indicates whether a Label or the background of a Shape is transparent or "
                 "opaque."),
        Property("BorderStyle", 0x68030005, &T::BorderStyleValue, &T::SetBorderStyleValue,
                 Enum("pbBorderstyle"), "Returns/sets the border style for an object."),
        Property("MaskColor", 0x68030004, &T::MaskColorValue, &T::SetMaskColorValue, Colour(),
                 "Returns/sets the color that specifies transparent areas in the MaskPicture."),
        {Get("Picture", 0x68030003, &T::PictureValue, PictureType(), pictureHelp),
         PutRef("Picture", 0x68030003, &T::SetPictureValue,
                {ByRefParam("New_Picture", PictureType())}, pictureHelp)},
        Property("AutoSize", 0x68030002, &T::AutoSize, &T::SetAutoSize, Boolean(),
                 "Determines whether a control is automatically resized to display its entire "
                 "contents."),
        {Method("Capture", 0x60030014, &T::Capture, {ByRefParam("pbValue", Boolean())})},
        Property("ShowBorderOnMouse", 0x68030001, &T::ShowBorderOnMouse, &T::SetShowBorderOnMouse,
                 Boolean()),
        Property("ShowFocusRect", 0x68030000, &T::ShowFocusRect, &T::SetShowFocusRect, Boolean()),
    });
}

std::vector<MemberDesc> Events() {
    const std::vector<ParamDesc> mouse = {Param("Button", Integer()), Param("Shift", Integer()),
                                          Param("X", Single()), Param("Y", Single())};
    const std::vector<ParamDesc> key = {Param("KeyCode", Integer()), Param("Shift", Integer())};
    return {
        Event("MouseUp", kEventMouseUp, mouse,
              "Occurs when the user releases the mouse button while an object has the focus."),
        Event("MouseMove", kEventMouseMove, mouse, "Occurs when the user moves the mouse."),
        Event("MouseDown", kEventMouseDown, mouse,
              "Occurs when the user presses the mouse button while an object has the focus."),
        Event("KeyUp", kEventKeyUp, key,
              "Occurs when the user releases a key while an object has the focus."),
        Event("KeyPress", kEventKeyPress, {Param("KeyAscii", Integer())},
              "Occurs when the user presses and releases an ANSI key."),
        Event("KeyDown", kEventKeyDown, key,
              "Occurs when the user presses a key while an object has the focus."),
        Event("OnMouseOver", kEventOnMouseOver),
        Event("OnMouseOut", kEventOnMouseOut),
    };
}

std::vector<EnumDesc> Enums() {
    return {
        {"pbBackStyle", {{"Transparent", 0}, {"Opaque", 1}}},
        {"pbBorderstyle", {{"No Border", 0}, {"Fixed Single", 1}}},
        {"pbAppearance", {{"Flat", 0}, {"3D", 1}}},
    };
}

}  // namespace

const runtime::ClassDesc& tzTransPicBox::Class() {
    static const runtime::ClassDesc desc = [] {
        runtime::ClassDesc d;
        d.name = "tzTransPicBox";
        d.progId = "Vellacord.tzTransPicBox";
        d.members = Interface();
        d.events = Events();
        d.enums = Enums();
        d.create = [] { return std::make_shared<tzTransPicBox>(); };
        return d;
    }();
    return desc;
}

VC_REGISTER_CLASS(tzTransPicBox::Class());

}  // namespace transpicbox
