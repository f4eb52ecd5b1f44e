// tzDualList's member table: ten members in slot order, the empty event interface and
// MoveButtons.
#include "lists/tzDualList/tzDualList.h"

namespace duallist {

const runtime::ClassDesc& tzDualList::Class() {
    using namespace runtime;
    using D = tzDualList;
    static const ClassDesc desc = [] {
        ClassDesc d{.name = "tzDualList", .progId = "Vellacord.tzDualList"};
        const std::string backColor =
            "Returns/sets the background color used to display text and graphics in an object.";
        const std::string backColorList =
            "Returns/sets the background color used to display text in the listboxes.";
        const std::string caption = "Returns/sets the text displayed on the command buttons.";
        const std::string enabled =
            "Returns/sets a value that determines whether an object can respond to "
            "user-generated events.";
        const std::string foreColor =
            "Returns/sets the foreground color used to display text and graphics in an object.";
        const std::string foreColorList =
            "Returns/sets the foreground color used to display text and graphics in the "
            "listboxes.";
        const std::string font = "Returns/sets the font object assigned to the command buttons.";
        const std::string fontList = "Returns/sets the font object assigned to the listboxes.";
        const ParamDesc which = Param("Which", Enum("MoveButtons"));
        d.members = {
            Get("BackColor", 0x68030009, &D::GetBackColor, Colour(), backColor),
            Put("BackColor", 0x68030009, &D::PutBackColor, {Param("New_BackColor", Colour())},
                backColor),
            Get("BackColorList", 0x68030008, &D::GetBackColorList, Colour(), backColorList),
            Put("BackColorList", 0x68030008, &D::PutBackColorList,
                {Param("New_BackColorList", Colour())}, backColorList),
            Get("Caption", 0x68030007, &D::GetCaption, Text(), caption, kFlagNone, {which}),
            Put("Caption", 0x68030007, &D::PutCaption, {which, Param("New_Caption", Text())},
                caption),
            Get("Enabled", 0x68030006, &D::GetEnabled, Boolean(), enabled),
            Put("Enabled", 0x68030006, &D::PutEnabled, {Param("New_Enabled", Boolean())}, enabled),
            Get("ForeColor", 0x68030005, &D::GetForeColor, Colour(), foreColor),
            Put("ForeColor", 0x68030005, &D::PutForeColor, {Param("New_ForeColor", Colour())},
                foreColor),
            Get("ForeColorList", 0x68030004, &D::GetForeColorList, Colour(), foreColorList),
            Put("ForeColorList", 0x68030004, &D::PutForeColorList,
                {Param("New_ForeColorList", Colour())}, foreColorList),
            Get("Font", 0x68030003, &D::GetFont, FontType(), font),
            PutRef("Font", 0x68030003, &D::PutFont, {Param("New_Font", FontType())}, font),
            Get("FontList", 0x68030002, &D::GetFontList, FontType(), fontList),
            PutRef("FontList", 0x68030002, &D::PutFontList, {Param("New_FontList", FontType())},
                   fontList),
            Get("List1", 0x68030001, &D::GetList1, ObjectType(),
                "Returns the first of two contained listboxes."),
            Get("List2", 0x68030000, &D::GetList2, ObjectType(),
                "Returns the second of two contained listboxes."),
        };
        d.enums = {{"MoveButtons",
                    {{"cmdAdd", cmdAdd},
                     {"cmdAddAll", cmdAddAll},
                     {"cmdRemove", cmdRemove},
                     {"cmdRemoveAll", cmdRemoveAll}}}};
        d.create = [] { return std::make_shared<tzDualList>(); };
        return d;
    }();
    return desc;
}

VC_REGISTER_CLASS(tzDualList::Class());

}  // namespace duallist
