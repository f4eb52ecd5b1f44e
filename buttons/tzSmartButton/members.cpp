// tzSmartButton's member table: one method and 18 properties in slot order, and five events.
#include "buttons/tzSmartButton/tzSmartButton.h"

namespace smartbuttons {

// Returns the one description of the class, built on the first call and shared by all later ones.
// Each entry ties a name and a dispatch id to a member function pointer, so renaming or retyping
// an accessor in the class has to be matched here, both in the pointer and in the type listed
// beside it.
const runtime::ClassDesc& tzSmartButton::Class() {
    using namespace runtime;
    using B = tzSmartButton;
    // The lambda is called on the spot: it lets a const object be filled step by step. As a
    // function-local static it is initialised once, when control first gets here, so it doesn't
    // depend on the order in which namespace-scope objects of different source files are set up.
    static const ClassDesc desc = [] {
        ClassDesc d{.name = "tzSmartButton", .progId = "Vellacord.tzSmartButton"};
        // By-reference parameters, used just for the UserControl_MouseOut method, where the callee
        // can write back into the caller's variables. The MouseOut event further down carries the
        // same four names by value, which is why two lists exist.
        const std::vector<ParamDesc> mouseRefs = {
            ByRefParam("Button", Integer()), ByRefParam("Shift", Integer()),
            ByRefParam("X", Single()), ByRefParam("Y", Single())};
        // A property takes two entries, a Get and a Put or PutRef, and both must carry the same id
        // or reads and writes would address different members. PutRef is used for the three whose
        // value is an object: Picture, Font and HyperLink. The ids run down from 0x68030010 for
        // Picture to 0x68030000 for HyperLink, which makes 17, and Font, with kDispidFont in place
        // of a number from that run, is the 18th. Since the order is the slot order, inserting or
        // moving an entry shifts the ones after it.
        d.members = {
            Method("UserControl_MouseOut", 0x60030019, &B::UserControl_MouseOut, mouseRefs,
                   AnyValue()),
            Get("Picture", 0x68030010, &B::GetPicture, PictureType(),
                "Returns/sets a graphic to be displayed in a control."),
            PutRef("Picture", 0x68030010, &B::PutPicture, {Param("New_Picture", PictureType())},
                   "Returns/sets a graphic to be displayed in a control."),
            Get("Caption", 0x6803000F, &B::GetCaption, Text(),
                "Returns/sets the text displayed in an object's title bar or below an object's "
                "icon."),
            Put("Caption", 0x6803000F, &B::PutCaption, {Param("New_Caption", Text())},
                "Returns/sets the text displayed in an object's title bar or below an object's "
                "icon."),
            Get("Alignment", 0x6803000E, &B::GetAlignment, Integer(),
                "Returns/sets the alignment of a CheckBox or OptionButton, or a control's text."),
            Put("Alignment", 0x6803000E, &B::PutAlignment, {Param("New_Alignment", Integer())},
                "Returns/sets the alignment of a CheckBox or OptionButton, or a control's text."),
            Get("Appearance", 0x6803000D, &B::GetAppearance, Integer(),
                "Returns/sets whether or not an object is painted at run time with 3-D effects."),
            Put("Appearance", 0x6803000D, &B::PutAppearance, {Param("New_Appearance", Integer())},
                "Returns/sets whether or not an object is painted at run time with 3-D effects."),
            Get("AutoSize", 0x6803000C, &B::GetAutoSize, Boolean(),
                "Determines whether a control is automatically resized to display its entire "
                "contents."),
            Put("AutoSize", 0x6803000C, &B::PutAutoSize, {Param("New_AutoSize", Boolean())},
                "Determines whether a control is automatically resized to display its entire "
                "contents."),
            Get("BackColor", 0x6803000B, &B::GetBackColor, Colour(),
                "Returns/sets the background color used to display text and graphics in an "
                "object."),
            Put("BackColor", 0x6803000B, &B::PutBackColor, {Param("New_BackColor", Colour())},
                "Returns/sets the background color used to display text and graphics in an "
                "object."),
            Get("BackStyle", 0x6803000A, &B::GetBackStyle, Integer(),
                "Indicates whether a Label or the background of a Shape is transparent or "
                "opaque."),
            Put("BackStyle", 0x6803000A, &B::PutBackStyle, {Param("New_BackStyle", Integer())},
                "Indicates whether a Label or the background of a Shape is transparent or "
                "opaque."),
            Get("BorderStyle", 0x68030009, &B::GetBorderStyle, Integer(),
                "Returns/sets the border style for an object."),
            Put("BorderStyle", 0x68030009, &B::PutBorderStyle,
                {Param("New_BorderStyle", Integer())},
                "Returns/sets the border style for an object."),
            Get("Font", kDispidFont, &B::GetFont, FontType(), "Returns a Font object."),
            PutRef("Font", kDispidFont, &B::PutFont, {Param("New_Font", FontType())},
                   "Returns a Font object."),
            Get("FontBold", 0x68030008, &B::GetFontBold, Boolean(),
                "Returns/sets bold font styles."),
            Put("FontBold", 0x68030008, &B::PutFontBold, {Param("New_FontBold", Boolean())},
                "Returns/sets bold font styles."),
            Get("FontItalic", 0x68030007, &B::GetFontItalic, Boolean(),
                "Returns/sets italic font styles."),
            Put("FontItalic", 0x68030007, &B::PutFontItalic, {Param("New_FontItalic", Boolean())},
                "Returns/sets italic font styles."),
            Get("FontName", 0x68030006, &B::GetFontName, Text(),
                "Specifies the name of the font that appears in each row for the given level."),
            Put("FontName", 0x68030006, &B::PutFontName, {Param("New_FontName", Text())},
                "Specifies the name of the font that appears in each row for the given level."),
            Get("FontSize", 0x68030005, &B::GetFontSize, Single(),
                "Specifies the size (in points) of the font that appears in each row for the "
                "given level."),
            Put("FontSize", 0x68030005, &B::PutFontSize, {Param("New_FontSize", Single())},
                "Specifies the size (in points) of the font that appears in each row for the "
                "given level."),
            Get("FontStrikethru", 0x68030004, &B::GetFontStrikethru, Boolean(),
                "Returns/sets strikethrough font styles."),
            Put("FontStrikethru", 0x68030004, &B::PutFontStrikethru,
                {Param("New_FontStrikethru", Boolean())},
                "Returns/sets strikethrough font styles."),
            Get("FontTransparent", 0x68030003, &B::GetFontTransparent, Boolean(),
                "Returns/sets a value that determines whether background text/graphics on a "
                "Form, Printer or PictureBox are displayed."),
            Put("FontTransparent", 0x68030003, &B::PutFontTransparent,
                {Param("New_FontTransparent", Boolean())},
                "Returns/sets a value that determines whether background text/graphics on a "
                "Form, Printer or PictureBox are displayed."),
            Get("FontUnderline", 0x68030002, &B::GetFontUnderline, Boolean(),
                "Returns/sets underline font styles."),
            Put("FontUnderline", 0x68030002, &B::PutFontUnderline,
                {Param("New_FontUnderline", Boolean())}, "Returns/sets underline font styles."),
            Get("ForeColor", 0x68030001, &B::GetForeColor, Colour(),
                "Returns/sets the foreground color used to display text and graphics in an "
                "object."),
            Put("ForeColor", 0x68030001, &B::PutForeColor, {Param("New_ForeColor", Colour())},
                "Returns/sets the foreground color used to display text and graphics in an "
                "object."),
            Get("HyperLink", 0x68030000, &B::GetHyperLink, ObjectType("HyperLink"),
                "Returns a Hyperlink object used for browser style navigation."),
            PutRef("HyperLink", 0x68030000, &B::PutHyperLink,
                   {Param("New_HyperLink", ObjectType("HyperLink"))},
                   "Returns a Hyperlink object used for browser style navigation."),
        };
        // By-value parameters shared by the four mouse events. Whoever raises one has to pass
        // Button, Shift, X and Y in this order, with the first two as integers and the last two as
        // singles.
        const std::vector<ParamDesc> mouse = {Param("Button", Integer()), Param("Shift", Integer()),
                                              Param("X", Single()), Param("Y", Single())};
        // The ids come from the class's own constants, so the table and the code that raises an
        // event can't drift apart as long as both use those names. Click has no parameter list and
        // is raised without arguments.
        d.events = {
            Event("Click", kEventClick),
            Event("MouseDown", kEventMouseDown, mouse),
            Event("MouseMove", kEventMouseMove, mouse),
            Event("MouseOut", kEventMouseOut, mouse),
            Event("MouseUp", kEventMouseUp, mouse),
        };
        // Makes a new button on each call and hands it over as a shared pointer, keeping no
        // reference here, so the object lives only as long as others hold it. The lambda captures
        // nothing and needs just a default constructor.
        d.create = [] { return std::make_shared<tzSmartButton>(); };
        return d;
    }();
    // The reference stays valid until static objects are destroyed at exit, so callers may keep it
    // or compare addresses to tell whether two descriptions are the same.
    return desc;
}

// Stands at namespace scope, so no function in this file has to be called for it to take part in
// the program. It names Class() and not a separate global, because the table is then built on
// demand and can't be used before it is filled.
VC_REGISTER_CLASS(tzSmartButton::Class());

}  // namespace smartbuttons
