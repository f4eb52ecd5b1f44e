// riDadude's member table: the dispatch interface in slot order (a put before its get), the
// event interface and the enumerations. The ids are fixed; the sliding panel calls ten of the
// properties by id.
#include "buttons/riDadude/ridadude.h"

namespace ridadude {

namespace {

using namespace runtime;

// A property's put (or put by reference) followed by its get.
std::vector<MemberDesc> Property(MemberDesc put, MemberDesc get) {
    // The two descriptors share a name and an id, and their order in the result is their order in
    // the table: Style yields two entries with id 0x68030016, the put first and the get second.
    // Swapping them would swap the two slots without any compile error.
    return {std::move(put), std::move(get)};
}

// The methods that stand before all properties. Each is a single descriptor, so the list is
// returned flat instead of as put and get pairs. Their ids are written out and do not follow from
// the position, but the slots do: a method added here would move every property behind it.
std::vector<MemberDesc> Methods() {
    // The callback takes bBefore by value and its other six arguments by reference, so it can hand
    // bHandled and lReturn back to its caller. It is the one entry flagged hidden and has no help
    // text.
    return {
        Method("zSubclass_Proc", 0x60030017, &riDadude::SubclassCallback,
               {Param("bBefore", Boolean()), ByRefParam("bHandled", Boolean()),
                ByRefParam("lReturn", Long()), ByRefParam("lng_hWnd", Long()),
                ByRefParam("uMsg", Long()), ByRefParam("wParam", Long()),
                ByRefParam("lParam", Long())},
               Void(), "", kFlagHidden),
        Method("About", 0x6003003D, &riDadude::About, {}, Void(), "Shows the About window."),
        Method("Refresh", 0x60030057, &riDadude::Refresh, {}, Void(), "Redraws the button."),
        Method("Version", 0x60030062, &riDadude::Version, {}, Text(),
               "Returns the control's version."),
    };
}

// Fourteen properties, 28 entries. Their ids fall by one per property, from 0x68030016 for Style
// to 0x68030009 for FontHighlightColor, and the next two tables carry the sequence on down to
// 0x68030000 for Value. Enabled and BackColor lead to SetButtonEnabled and SetButtonBackColor
// because SetEnabled and SetBackColor belong to the drawing surface underneath, whose state is
// kept separately from the property values.
std::vector<MemberDesc> AppearanceMembers() {
    // Table joins the inner lists into one flat member list. Icon holds an object, so it is
    // assigned through PutRef where the plain values use Put. How an argument is passed differs
    // from one put to the next and is part of the published signature, so it should not be evened
    // out.
    return Table({
        Property(
            Put("Style", 0x68030016, &riDadude::SetStyle, {Param("NewStyle", Enum("isbStyle"))}),
            Get("Style", 0x68030016, &riDadude::Style, Enum("isbStyle"),
                "Returns/sets the look of the button.")),
        Property(Put("Caption", 0x68030015, &riDadude::SetCaption, {Param("NewCaption", Text())}),
                 Get("Caption", 0x68030015, &riDadude::Caption, Text(),
                     "Returns/sets the text displayed in the button.")),
        Property(
            PutRef("Icon", 0x68030014, &riDadude::SetIcon, {ByRefParam("NewIcon", PictureType())}),
            Get("Icon", 0x68030014, &riDadude::Icon, PictureType(),
                "Returns/sets the icon drawn on the button.")),
        Property(Put("IconAlign", 0x68030013, &riDadude::SetIconAlign,
                     {Param("NewIconAlign", Enum("isbAlign"))}),
                 Get("IconAlign", 0x68030013, &riDadude::IconAlign, Enum("isbAlign"),
                     "Returns/sets where the icon is drawn.")),
        Property(
            Put("IconSize", 0x68030012, &riDadude::SetIconSize, {Param("NewIconSize", Integer())}),
            Get("IconSize", 0x68030012, &riDadude::IconSize, Integer(),
                "Returns/sets the icon's size in pixels.")),
        Property(Put("CaptionAlign", 0x68030011, &riDadude::SetCaptionAlign,
                     {Param("NewCaptionAlign", Enum("isbAlign"))}),
                 Get("CaptionAlign", 0x68030011, &riDadude::CaptionAlign, Enum("isbAlign"),
                     "Returns/sets where the caption is drawn.")),
        Property(Put("NonThemeStyle", 0x68030010, &riDadude::SetNonThemeStyle,
                     {Param("NewNonThemeStyle", Enum("isbStyle"))}),
                 Get("NonThemeStyle", 0x68030010, &riDadude::NonThemeStyle, Enum("isbStyle"),
                     "Returns/sets the look used when visual styles are unavailable.")),
        Property(Put("Enabled", 0x6803000F, &riDadude::SetButtonEnabled,
                     {ByRefParam("bEnabled", Boolean())}),
                 Get("Enabled", 0x6803000F, &riDadude::ButtonEnabled, Boolean(),
                     "Returns/sets a value that determines whether an object can respond to "
                     "user-generated events.")),
        Property(Put("ShowFocus", 0x6803000E, &riDadude::SetShowFocus,
                     {ByRefParam("bShowFocus", Boolean())}),
                 Get("ShowFocus", 0x6803000E, &riDadude::ShowFocus, Boolean(),
                     "Returns/sets whether the focus is shown.")),
        Property(Put("UseCustomColors", 0x6803000D, &riDadude::SetUseCustomColors,
                     {ByRefParam("bUseCustomColors", Boolean())}),
                 Get("UseCustomColors", 0x6803000D, &riDadude::UseCustomColors, Boolean(),
                     "Returns/sets whether the custom colours are used.")),
        Property(Put("BackColor", 0x6803000C, &riDadude::SetButtonBackColor,
                     {ByRefParam("lBackColor", Colour())}),
                 Get("BackColor", 0x6803000C, &riDadude::ButtonBackColor, Colour(),
                     "Returns/sets the background color used to display text and graphics in "
                     "an object.")),
        Property(Put("HighlightColor", 0x6803000B, &riDadude::SetHighlightColor,
                     {ByRefParam("lHighlightColor", Colour())}),
                 Get("HighlightColor", 0x6803000B, &riDadude::HighlightColor, Colour(),
                     "Returns/sets the colour of the hot and pressed faces.")),
        Property(Put("FontColor", 0x6803000A, &riDadude::SetFontColor,
                     {ByRefParam("lFontColor", Colour())}),
                 Get("FontColor", 0x6803000A, &riDadude::FontColor, Colour(),
                     "Returns/sets the caption's colour.")),
        Property(Put("FontHighlightColor", 0x68030009, &riDadude::SetFontHighlightColor,
                     {ByRefParam("lFontHighlightColor", Colour())}),
                 Get("FontHighlightColor", 0x68030009, &riDadude::FontHighlightColor, Colour(),
                     "Returns/sets the caption's colour while hot or pressed.")),
    });
}

// Six properties, 12 entries, with ids 0x68030008 down to 0x68030003. The icon and type parameters
// name ttIconType and ttStyleEnum, which Enums() has to define under exactly those names.
std::vector<MemberDesc> ToolTipMembers() {
    return Table({
        Property(
            Put("ToolTip", 0x68030008, &riDadude::SetToolTip, {ByRefParam("sToolTipText", Text())}),
            Get("ToolTip", 0x68030008, &riDadude::ToolTip, Text(),
                "Returns/sets the tooltip's text.")),
        Property(Put("ToolTipTitle", 0x68030007, &riDadude::SetToolTipTitle,
                     {ByRefParam("sTooltipTitle", Text())}),
                 Get("ToolTipTitle", 0x68030007, &riDadude::ToolTipTitle, Text(),
                     "Returns/sets the tooltip's title.")),
        Property(Put("ToolTipIcon", 0x68030006, &riDadude::SetToolTipIcon,
                     {ByRefParam("lTooltipIcon", Enum("ttIconType"))}),
                 Get("ToolTipIcon", 0x68030006, &riDadude::ToolTipIcon, Enum("ttIconType"),
                     "Returns/sets the icon of the tooltip's title.")),
        Property(Put("ToolTipType", 0x68030005, &riDadude::SetToolTipType,
                     {ByRefParam("lToolTipType", Enum("ttStyleEnum"))}),
                 Get("ToolTipType", 0x68030005, &riDadude::ToolTipType, Enum("ttStyleEnum"),
                     "Returns/sets the tooltip's shape.")),
        Property(Put("ToolTipBackColor", 0x68030004, &riDadude::SetToolTipBackColor,
                     {ByRefParam("lToolTipBackColor", Colour())}),
                 Get("ToolTipBackColor", 0x68030004, &riDadude::ToolTipBackColor, Colour(),
                     "Returns/sets the tooltip's background colour.")),
        Property(Put("ToolTipForeColor", 0x68030003, &riDadude::SetToolTipForeColor,
                     {ByRefParam("lToolTipForeColor", Colour())}),
                 Get("ToolTipForeColor", 0x68030003, &riDadude::ToolTipForeColor, Colour(),
                     "Returns/sets the tooltip's text colour.")),
    });
}

// The last group: three properties with ids 0x68030002 to 0x68030000, then OpenLink. OpenLink is a
// method, yet it comes after the properties to hold its slot at the very end, although its id
// 0x60030063 directly follows that of Version.
std::vector<MemberDesc> Behaviour() {
    // OpenLink is wrapped in braces of its own because Table expects a list of lists; it becomes a
    // list with one entry beside the pairs.
    return Table({
        Property(
            PutRef("Font", 0x68030002, &riDadude::SetButtonFont,
                   {ByRefParam("newFont", FontType())}),
            Get("Font", 0x68030002, &riDadude::ButtonFont, FontType(), "Returns a Font object.")),
        Property(Put("ButtonType", 0x68030001, &riDadude::SetButtonType,
                     {ByRefParam("newType", Enum("isbButtonType"))}),
                 Get("ButtonType", 0x68030001, &riDadude::ButtonType, Enum("isbButtonType"),
                     "Returns/sets whether the button acts as a check box.")),
        Property(Put("Value", 0x68030000, &riDadude::SetValue, {ByRefParam("newValue", Boolean())}),
                 Get("Value", 0x68030000, &riDadude::Value, Boolean(),
                     "Returns/sets the check box's state.")),
        {Method("OpenLink", 0x60030063, &riDadude::OpenLink, {ByRefParam("sLink", Text())}, Long(),
                "Opens a document or web address with the shell.")},
    });
}

std::vector<MemberDesc> Events() {
    // MouseDown and MouseUp share this one parameter list, so their signatures cannot drift apart.
    // The other three events carry no arguments.
    const std::vector<ParamDesc> mouse = {Param("Button", Integer()), Param("Shift", Integer()),
                                          Param("X", Single()), Param("Y", Single())};
    return {Event("Click", kEventClick), Event("MouseEnter", kEventMouseEnter),
            Event("MouseLeave", kEventMouseLeave), Event("MouseDown", kEventMouseDown, mouse),
            Event("MouseUp", kEventMouseUp, mouse)};
}

// The names here are matched by text with the Enum("...") calls in the tables above, so a
// misspelling compiles without complaint. The numbers are what WriteProperties stores: a saved
// Style of 5 means isbWindowsXP, and renumbering would change the look of buttons already saved.
// New values belong at the end of a list.
std::vector<EnumDesc> Enums() {
    return {
        {"isbStyle",
         {{"isbNormal", 0},
          {"isbSoft", 1},
          {"isbFlat", 2},
          {"isbJava", 3},
          {"isbOfficeXP", 4},
          {"isbWindowsXP", 5},
          {"isbWindowsTheme", 6},
          {"isbPlastik", 7},
          {"isbGalaxy", 8},
          {"isbKeramik", 9},
          {"isbMacOSX", 10}}},
        {"isbButtonType", {{"isbButton", 0}, {"isbCheckBox", 1}}},
        {"isbAlign",
         {{"isbCenter", 0}, {"isbLeft", 1}, {"isbRight", 2}, {"isbTop", 3}, {"isbBottom", 4}}},
        {"ttIconType",
         {{"TTNoIcon", 0}, {"TTIconInfo", 1}, {"TTIconWarning", 2}, {"TTIconError", 3}}},
        {"ttStyleEnum", {{"TTStandard", 0}, {"TTBalloon", 1}}},
    };
}

}  // namespace

// Builds the class description on the first call and returns the same object from then on, so
// callers may keep the reference. Initialisation of a local static is thread-safe in C++, and
// nothing changes the description afterwards.
const runtime::ClassDesc& riDadude::Class() {
    // The lambda is called on the spot, which lets the description be filled field by field and
    // still be const.
    static const runtime::ClassDesc desc = [] {
        runtime::ClassDesc d;
        d.name = "riDadude";
        d.progId = "Vellacord.riDadude";
        d.help = "A themed push button that can act as a check box.";
        // The order of the four groups fixes the slots. They contribute 4, 28, 12 and 7 entries,
        // 51 in all: counted from zero, the put of Style is entry 4, that of ToolTip entry 32,
        // that of Font entry 44, and OpenLink is entry 50.
        d.members = runtime::Table({Methods(), AppearanceMembers(), ToolTipMembers(), Behaviour()});
        d.events = Events();
        d.enums = Enums();
        // The constructor sets up only the drawing surface; the property values come later, from
        // InitProperties or ReadProperties.
        d.create = [] { return std::make_shared<riDadude>(); };
        return d;
    }();
    return desc;
}

// Since Class() builds its static on demand, the description is complete however early the
// registration evaluates this expression.
VC_REGISTER_CLASS(riDadude::Class());

}  // namespace ridadude
