// tzAbstractPane's member table: the dispatch interface in slot order with the standard help
// strings, the event interface and its enumeration.
#include "panels/tzAbstractPane/abstractpane.h"

namespace abstractpane {

namespace {

using namespace runtime;
using P = tzAbstractPane;

// A property's get and put, both with the property's help string; the put's value is
// New_ and the property's name.
template <class G, class S>
std::vector<MemberDesc> Property(const std::string& name, int32_t dispid, G get, S put,
                                 const TypeDesc& type, const std::string& help) {
    return {Get(name, dispid, get, type, help),
            Put(name, dispid, put, {Param("New_" + name, type)}, help)};
}

std::vector<MemberDesc> Interface() {
    return Table({
        Property("BackColor", 0x68030009, &P::PaneBackColor, &P::SetPaneBackColor, Colour(),
                 "Returns/sets the background color used to display text and graphics in an "
                 "object."),
        Property("BorderStyle", 0x68030008, &P::PaneBorderStyle, &P::SetPaneBorderStyle,
                 Enum("BorderType"), "Returns/sets the border style for an object."),
        {Get("hdc", 0x68030007, &P::hdcValue, Long(),
             "Returns a handle (from Microsoft Windows) to the object's device context.")},
        {Get("hWnd", 0x68030006, &P::hWndValue, Long(),
             "Returns a handle (from Microsoft Windows) to an object's window.")},
        Property("MousePointer", 0x68030005, &P::MousePointerValue, &P::SetMousePointerValue,
                 Integer(),
                 "Returns/sets the type of mouse pointer displayed when over part of an object."),
        {Get("MouseIcon", 0x68030004, &P::MouseIconValue, PictureType(),
             "Sets a custom mouse icon."),
         PutRef("MouseIcon", 0x68030004, &P::SetMouseIconValue,
                {ByRefParam("New_MouseIcon", PictureType())}, "Sets a custom mouse icon.")},
        Property("ScaleHeight", 0x68030003, &P::ScaleHeightValue, &P::SetScaleHeightValue, Single(),
                 "Returns/sets the number of units for the vertical measurement of an object's "
                 "interior."),
        Property("ScaleLeft", 0x68030002, &P::ScaleLeftValue, &P::SetScaleLeftValue, Single(),
                 "Returns/sets the horizontal coordinates for the left edges of an object."),
        Property("ScaleTop", 0x68030001, &P::ScaleTopValue, &P::SetScaleTopValue, Single(),
                 "Returns/sets the vertical coordinates for the top edges of an object."),
        Property("ScaleWidth", 0x68030000, &P::ScaleWidthValue, &P::SetScaleWidthValue, Single(),
                 "Returns/sets the number of units for the horizontal measurement of an "
                 "object's interior."),
    });
}

std::vector<MemberDesc> Events() {
    const std::vector<ParamDesc> key = {Param("KeyCode", Integer()), Param("Shift", Integer())};
    const std::vector<ParamDesc> mouse = {Param("Button", Integer()), Param("Shift", Integer()),
                                          Param("X", Single()), Param("Y", Single())};
    return {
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
    return {
        {"BorderType",
         {{"None", None}, {"Flat", Flat}, {"Frame", Frame}, {"Inset", Inset}, {"Raised", Raised}}}};
}

}  // namespace

const runtime::ClassDesc& tzAbstractPane::Class() {
    static const runtime::ClassDesc desc = [] {
        runtime::ClassDesc d;
        d.name = "tzAbstractPane";
        d.progId = "Vellacord.tzAbstractPane";
        d.members = Interface();
        d.events = Events();
        d.enums = Enums();
        d.create = [] { return std::make_shared<tzAbstractPane>(); };
        return d;
    }();
    return desc;
}

VC_REGISTER_CLASS(tzAbstractPane::Class());

}  // namespace abstractpane
