// ZidurUzirUdo's member table: 8 methods, then 72 properties in interface order (each get before
// its put, the Theme put after the SortAsNumeric pair), the event interface and the enumerations.
#include "lists/ZidurUzirUdo/listbox.h"

namespace zidur {

namespace {

using namespace runtime;
using Z = ZidurUzirUdo;
using C = ZidurUzirUdo::Colour;

// Describes the list box as a table of named members, each tying a name and an id to a method of
// ZidurUzirUdo, together with its events and enumerations. The group functions each return one
// stretch of the table, and Class() joins them in order into a single description, built on the
// first call and then shared. Colours go through ColourProperty, which makes a getter and setter
// for one entry of a colour set; other members are bound directly by method pointer. The order of
// the rows is part of the interface, so new rows cannot simply be dropped in anywhere.
constexpr int32_t Id(int32_t nn) {
    // Only properties use this: Id(0x47) is 0x68030047. The numbers run from 0x47 for BackAngle
    // down to 0x00 for TopIndex without a gap, one per property, and a getter and its setter share
    // the same one.
    return 0x68030000 + nn;
}

// Keeps the getter ahead of its setter in the table. Properties without a setter, and the split
// Theme entries, are written as one-element lists instead.
std::vector<MemberDesc> Pair(MemberDesc get, MemberDesc put) {
    return {std::move(get), std::move(put)};
}

// A colour of the normal set (disabled false) or of the disabled set.
std::vector<MemberDesc> ColourProperty(C which, bool disabled, int32_t nn, std::string help = "") {
    // Getter, setter and the setter's parameter all take their name from this one string, so they
    // cannot drift apart.
    const std::string name = ZidurUzirUdo::ColourName(which, disabled);
    // The colour accessors take the entry as an argument, which a plain property getter has no
    // place for, so a lambda supplies it. Both captures are by value because the lambda is stored
    // in the class description and outlives this call.
    Invoker get = [which, disabled](Dispatchable& self, CallArgs args) {
        // The getter takes no arguments; any that are passed raise error 450 before the control is
        // touched.
        if (!args.empty()) base::Raise(450);
        // The cast is to a reference, so an object of another class throws std::bad_cast instead
        // of giving a null pointer to test.
        auto& list = dynamic_cast<Z&>(self);
        const OLE_COLOR value = disabled ? list.DisabledColour(which) : list.NormalColour(which);
        // The colour travels as a signed 32-bit number with its bits unchanged. A colour with the
        // top bit set comes out negative: 0x80000005 reads as -2147483643, and the setter's cast
        // turns it back.
        return base::Variant(static_cast<int32_t>(value));
    };
    Invoker put = [which, disabled](Dispatchable& self, CallArgs args) {
        // The new value is the single argument expected, and the check must precede the use of
        // args[0].
        if (args.size() != 1) base::Raise(450);
        auto& list = dynamic_cast<Z&>(self);
        // Deref follows an argument passed by reference to its value, which is then converted to
        // the colour type. Colour() is the type description from the runtime namespace; the
        // control's own enumeration of the same name is written C in this code.
        const auto value = static_cast<OLE_COLOR>(Coerce(args[0].Deref(), Colour()).ToLong());
        // The captured flag picks the set, so one entry of the enumeration serves two properties,
        // for instance C::Back1 in both the look group and the disabled group.
        if (disabled) {
            list.SetDisabledColour(which, value);
        } else {
            list.SetNormalColour(which, value);
        }
        // A setter has no result, which agrees with the Void() type given in its description
        // below.
        return base::Variant();
    };
    // The two entries have the same name and id and differ in their MemberKind. The help text goes
    // to the getter alone, and stays empty for the disabled colours, which pass none.
    return {Custom(name, Id(nn), MemberKind::PropertyGet, {}, Colour(), get, help),
            Custom(name, Id(nn), MemberKind::PropertyPut, {Param("New_" + name, Colour())}, Void(),
                   put)};
}

// The ids are written out in full because they use another base than Id() and have gaps, such as
// 0x600300B8 followed by 0x600300BA. Public names need not match the C++ ones: Refresh is bound to
// RefreshList. ByRefParam marks the parameters that the C++ method takes as references, and
// AddItem receives -1 when the caller leaves out the index.
std::vector<MemberDesc> Methods() {
    return {
        Method("zSubclass_Proc", 0x60030048, &Z::SubclassProc,
               {Param("bBefore", Boolean()), ByRefParam("bHandled", Boolean()),
                ByRefParam("lReturn", Long()), ByRefParam("lng_hWnd", Long()),
                ByRefParam("uMsg", Long()), ByRefParam("wParam", Long()),
                ByRefParam("lParam", Long())}),
        Method("DisplayFrom", 0x600300B6, &Z::DisplayFrom, {Param("ItemIndex", Long())}),
        [] {
            // CaseSensitive may be left out and is then False. The parameter is built in a lambda
            // called on the spot, so that it can be adjusted and still stand in its place in the
            // list.
            ParamDesc caseSensitive =
                Optional("CaseSensitive", Boolean(), base::Variant::FromBool(false));
            // FindIndex takes this argument as bool&, so the description has to say by reference
            // as well; the flag is set by hand on the optional parameter.
            caseSensitive.byRef = true;
            return Method("FindIndex", 0x600300B7, &Z::FindIndex,
                          {Param("sStringToMatch", Text()), caseSensitive}, Long());
        }(),
        Method("MouseOverIndex", 0x600300B8, &Z::MouseOverIndex, {Param("YPos", Single())}, Long()),
        Method("Refresh", 0x600300BA, &Z::RefreshList),
        Method("AddItem", 0x600300BB, &Z::AddItem,
               {Param("ItemToAdd", Text()), Optional("Index", Long(), base::Variant(-1))}),
        Method("RemoveItem", 0x600300C1, &Z::RemoveItem, {Param("Index", Long())}),
        Method("Clear", 0x600300C5, &Z::Clear),
    };
}

// Holds ids 0x47 down to 0x3E. The types follow the accessors: BorderWidth is an Integer because
// the field is int16_t, the curves are Long for int32_t, and BackAngle is Single for float.
std::vector<MemberDesc> LookProperties() {
    // Table turns the list of small lists into one flat vector, keeping their order. Class() uses
    // it again on the groups themselves.
    return Table({
        Pair(Get("BackAngle", Id(0x47), &Z::BackAngle, Single(),
                 "The angle of the listbox background gradient."),
             Put("BackAngle", Id(0x47), &Z::SetBackAngle, {Param("New_BackAngle", Single())})),
        ColourProperty(C::Back1, false, 0x46,
                       "The first color of the listbox background gradient."),
        ColourProperty(C::Back2, false, 0x45,
                       "The second color of the listbox background gradient."),
        Pair(Get("BackMiddleOut", Id(0x44), &Z::BackMiddleOut, Boolean(),
                 "Allows the background gradient to be middle-out (Color 1> Color 2 > Color 1)."),
             Put("BackMiddleOut", Id(0x44), &Z::SetBackMiddleOut,
                 {Param("New_BackMiddleOut", Boolean())})),
        ColourProperty(C::Border, false, 0x43, "The color of the ListBox border."),
        Pair(Get("BorderWidth", Id(0x42), &Z::BorderWidth, Integer(),
                 "The width, in pixels, of the ListBox border."),
             Put("BorderWidth", Id(0x42), &Z::SetBorderWidth,
                 {Param("New_BorderWidth", Integer())})),
        Pair(Get("CurveBottomLeft", Id(0x41), &Z::CurveBottomLeft, Long(),
                 "The amount of curve of the bottom left corner of the ListBox."),
             Put("CurveBottomLeft", Id(0x41), &Z::SetCurveBottomLeft,
                 {Param("New_CurveBottomLeft", Long())})),
        Pair(Get("CurveBottomRight", Id(0x40), &Z::CurveBottomRight, Long(),
                 "The amount of curve of the bottom right corner of the ListBox."),
             Put("CurveBottomRight", Id(0x40), &Z::SetCurveBottomRight,
                 {Param("New_CurveBottomRight", Long())})),
        Pair(Get("CurveTopLeft", Id(0x3F), &Z::CurveTopLeft, Long(),
                 "The amount of curve of the top left corner of the ListBox."),
             Put("CurveTopLeft", Id(0x3F), &Z::SetCurveTopLeft,
                 {Param("New_CurveTopLeft", Long())})),
        Pair(Get("CurveTopRight", Id(0x3E), &Z::CurveTopRight, Long(),
                 "The amount of curve of the top right corner of the ListBox."),
             Put("CurveTopRight", Id(0x3E), &Z::SetCurveTopRight,
                 {Param("New_CurveTopRight", Long())})),
    });
}

// Holds ids 0x3D down to 0x29: the 19 colours of the disabled set, plus its picture and picture
// mode. A new entry in the Colour enumeration needs a row here and one among the normal colours,
// which are spread over the look, list and bar groups. The picture is set by reference, with
// PutRef and a by-reference parameter, where the mode beside it uses a plain Put.
std::vector<MemberDesc> DisabledProperties() {
    return Table({
        ColourProperty(C::ArrowDown, true, 0x3D),
        ColourProperty(C::ArrowUp, true, 0x3C),
        ColourProperty(C::Back1, true, 0x3B),
        ColourProperty(C::Back2, true, 0x3A),
        ColourProperty(C::Border, true, 0x39),
        ColourProperty(C::Button1, true, 0x38),
        ColourProperty(C::Button2, true, 0x37),
        ColourProperty(C::CheckArrow, true, 0x36),
        ColourProperty(C::CheckBox, true, 0x35),
        ColourProperty(C::FocusRect, true, 0x34),
        Pair(Get("DisPicture", Id(0x33), &Z::DisPicture, PictureType()),
             PutRef("DisPicture", Id(0x33), &Z::SetDisPicture,
                    {ByRefParam("New_DisPicture", PictureType())})),
        Pair(Get("DisPictureMode", Id(0x32), &Z::DisPictureMode, Enum("PictureModeOptions")),
             Put("DisPictureMode", Id(0x32), &Z::SetDisPictureMode,
                 {Param("New_DisPictureMode", Enum("PictureModeOptions"))})),
        ColourProperty(C::Sel1, true, 0x31),
        ColourProperty(C::Sel2, true, 0x30),
        ColourProperty(C::SelText, true, 0x2F),
        ColourProperty(C::Text, true, 0x2E),
        ColourProperty(C::ThumbBorder, true, 0x2D),
        ColourProperty(C::Thumb1, true, 0x2C),
        ColourProperty(C::Thumb2, true, 0x2B),
        ColourProperty(C::Track1, true, 0x2A),
        ColourProperty(C::Track2, true, 0x29),
    });
}

// Holds ids 0x28 down to 0x16. hWnd, hdc, List and ListCount have a getter only, so they are
// read-only to callers. RedrawFlag and SelCount carry kFlagNonBrowsable on both the getter and the
// setter.
std::vector<MemberDesc> ListProperties() {
    // Shared by the getters of List, ItemData and Selected. The setters of the last two repeat
    // Index and add the new value after it, by reference because SetItemData and SetSelected take
    // int32_t& and bool&.
    const std::vector<ParamDesc> index = {Param("Index", Long())};
    return Table({
        Pair(Get("Enabled", Id(0x28), &Z::ListEnabled, Boolean()),
             Put("Enabled", Id(0x28), &Z::SetListEnabled, {Param("New_Enabled", Boolean())})),
        {Get("hWnd", Id(0x27), &Z::Hwnd, Long(),
             "Returns a handle (from Microsoft Windows) to an object's window.")},
        {Get("hdc", Id(0x26), &Z::Hdc, Long(),
             "Returns a handle (from Microsoft Windows) to the object's device context.")},
        Pair(Get("Picture", Id(0x25), &Z::NormalPicture, PictureType(),
                 "The bitmap to display in lieu of a gradient in the ListBox background."),
             PutRef("Picture", Id(0x25), &Z::SetNormalPicture,
                    {ByRefParam("New_Picture", PictureType())})),
        {Get("List", Id(0x24), &Z::List, Text(), "", kFlagNone, index)},
        Pair(Get("ItemData", Id(0x23), &Z::ItemData, Long(), "", kFlagNone, index),
             Put("ItemData", Id(0x23), &Z::SetItemData,
                 {Param("Index", Long()), ByRefParam("New_ItemData", Long())})),
        Pair(Get("Selected", Id(0x22), &Z::Selected, Boolean(), "", kFlagNone, index),
             Put("Selected", Id(0x22), &Z::SetSelected,
                 {Param("Index", Long()), ByRefParam("New_Selected", Boolean())})),
        Pair(Get("ListIndex", Id(0x21), &Z::ListIndex, Long()),
             Put("ListIndex", Id(0x21), &Z::SetListIndex, {Param("New_ListIndex", Long())})),
        {Get("ListCount", Id(0x20), &Z::ListCount, Long())},
        Pair(Get("ListFont", Id(0x1F), &Z::ListFont, FontType(),
                 "The font used to display list items."),
             PutRef("ListFont", Id(0x1F), &Z::SetListFont,
                    {ByRefParam("New_ListFont", FontType())})),
        Pair(Get("Sorted", Id(0x1E), &Z::Sorted, Boolean(),
                 "When True, ListBox items are automatically maintained in ascending order."),
             Put("Sorted", Id(0x1E), &Z::SetSorted, {Param("New_Sorted", Boolean())})),
        Pair(Get("RedrawFlag", Id(0x1D), &Z::RedrawFlag, Boolean(), "", kFlagNonBrowsable),
             Put("RedrawFlag", Id(0x1D), &Z::SetRedrawFlag, {Param("New_RedrawFlag", Boolean())},
                 "", kFlagNonBrowsable)),
        ColourProperty(C::Text, false, 0x1C,
                       "The color of list item text when it is not highlighted by the selection "
                       "bar."),
        ColourProperty(C::Sel1, false, 0x1B,
                       "The first gradient color of the list item selection bar."),
        ColourProperty(C::Sel2, false, 0x1A,
                       "The second gradient color of the list item selection bar."),
        ColourProperty(C::SelText, false, 0x19,
                       "The color of list item text when it is highlighted by the selection bar."),
        Pair(Get("MultiSelect", Id(0x18), &Z::MultiSelect, Enum("SelectionOptions"),
                 "Sets the main ListBox operation mode: MultiSelect None, Simple, or Extended."),
             Put("MultiSelect", Id(0x18), &Z::SetMultiSelect,
                 {Param("New_MultiSelect", Enum("SelectionOptions"))})),
        Pair(Get("Style", Id(0x17), &Z::Style, Enum("ListItemOptions"),
                 "Sets the display and operation of the ListBox to either Standard or CheckBox "
                 "styles.  CheckBox style supercedes all .MultiSelect operation modes."),
             Put("Style", Id(0x17), &Z::SetStyle, {Param("New_Style", Enum("ListItemOptions"))})),
        Pair(Get("SelCount", Id(0x16), &Z::SelCount, Long(), "", kFlagNonBrowsable),
             Put("SelCount", Id(0x16), &Z::SetSelCount, {Param("New_SelCount", Long())}, "",
                 kFlagNonBrowsable)),
    });
}

// Holds ids 0x15 down to 0x0A, all colours of the normal set. The check-box and focus colours are
// not part of the scroll bar; they stand here because the rows follow the ids.
std::vector<MemberDesc> BarProperties() {
    return Table({
        ColourProperty(C::Track1, false, 0x15,
                       "The first gradient color of the vertical scrollbar trackbar."),
        ColourProperty(C::Track2, false, 0x14,
                       "The second gradient color of the vertical scrollbar trackbar."),
        ColourProperty(C::Button1, false, 0x13,
                       "The first gradient color of the vertical scrollbar up/down buttons."),
        ColourProperty(C::Button2, false, 0x12,
                       "The second gradient color of the vertical scrollbar up/down buttons."),
        ColourProperty(C::Thumb1, false, 0x11,
                       "The first gradient color of the vertical scrollbar thumb."),
        ColourProperty(C::Thumb2, false, 0x10,
                       "The second gradient color of the vertical scrollbar thumb."),
        ColourProperty(C::ThumbBorder, false, 0x0F,
                       "The color of the 1-pixel wide border surrounding the vertical scrollbar "
                       "thumb."),
        ColourProperty(C::ArrowUp, false, 0x0E,
                       "The color of the vertical scrollbar up/down arrow when the button is not "
                       "clicked."),
        ColourProperty(C::ArrowDown, false, 0x0D,
                       "The color of the vertical scrollbar up/down arrow when the button is "
                       "clicked."),
        ColourProperty(C::CheckArrow, false, 0x0C,
                       "The color of the CheckBox arrow when a list item is selected in CheckBox "
                       "mode."),
        ColourProperty(C::CheckBox, false, 0x0B, "The color of the CheckBox in CheckBox mode."),
        ColourProperty(C::FocusRect, false, 0x0A,
                       "The color of the 1-pixel custom focus rectangle."),
    });
}

// Holds ids 0x09 down to 0x00. TrackClickColor1 and TrackClickColor2 are bound as ordinary pairs,
// not through ColourProperty, because they are fields of the control outside ColorSet and so have
// no disabled twin. Theme's getter and setter are separate rows but keep the common id 0x02, which
// is what joins them into one property.
std::vector<MemberDesc> BehaviourProperties() {
    return Table({
        Pair(
            Get("DblClickBehavior", Id(0x09), &Z::DblClickBehavior, Enum("DblClickBehaviorOptions"),
                "If 0, double-clicking an item returns a DblClick event.  If 1, double-clicking "
                "item returns two single Click events."),
            Put("DblClickBehavior", Id(0x09), &Z::SetDblClickBehavior,
                {Param("New_DblClickBehavior", Enum("DblClickBehaviorOptions"))})),
        Pair(Get("NewIndex", Id(0x08), &Z::NewIndex, Long(),
                 "The index of the most recently added list item.  If the list is empty, or the "
                 "most recent action was removing a list item, -1 is returned."),
             Put("NewIndex", Id(0x08), &Z::SetNewIndex, {Param("New_NewIndex", Long())})),
        Pair(Get("PictureMode", Id(0x07), &Z::PictureMode, Enum("PictureModeOptions"),
                 "Allows user to display picture background in normal, tiled, or stretch-to-fit "
                 "manner."),
             Put("PictureMode", Id(0x07), &Z::SetPictureMode,
                 {Param("New_PictureMode", Enum("PictureModeOptions"))})),
        Pair(Get("CheckStyle", Id(0x06), &Z::CheckStyle, Enum("CheckStyleOptions")),
             Put("CheckStyle", Id(0x06), &Z::SetCheckStyle,
                 {Param("New_CheckStyle", Enum("CheckStyleOptions"))})),
        Pair(Get("DragEnabled", Id(0x05), &Z::DragEnabled, Boolean(),
                 "If set to True, allows drag operations to take place."),
             Put("DragEnabled", Id(0x05), &Z::SetDragEnabled,
                 {Param("New_DragEnabled", Boolean())})),
        Pair(Get("TrackClickColor1", Id(0x04), &Z::TrackClickColor1, Colour(),
                 "First gradient color of portion of scroll track above or below thumb when it is "
                 "clicked."),
             Put("TrackClickColor1", Id(0x04), &Z::SetTrackClickColor1,
                 {Param("New_TrackClickColor1", Colour())})),
        Pair(Get("TrackClickColor2", Id(0x03), &Z::TrackClickColor2, Colour(),
                 "Second gradient color of portion of scroll track above or below thumb when it "
                 "is clicked."),
             Put("TrackClickColor2", Id(0x03), &Z::SetTrackClickColor2,
                 {Param("New_TrackClickColor2", Colour())})),
        {Get("Theme", Id(0x02), &Z::Theme, Enum("ThemeOptions"))},
        Pair(Get("SortAsNumeric", Id(0x01), &Z::SortAsNumeric, Boolean()),
             Put("SortAsNumeric", Id(0x01), &Z::SetSortAsNumeric,
                 {Param("New_SortAsNumeric", Boolean())})),
        {Put("Theme", Id(0x02), &Z::SetTheme, {Param("New_Theme", Enum("ThemeOptions"))})},
        Pair(Get("TopIndex", Id(0x00), &Z::TopIndex, Long()),
             Put("TopIndex", Id(0x00), &Z::SetTopIndex, {Param("New_TopIndex", Long())})),
    });
}

std::vector<MemberDesc> Events() {
    // KeyDown and KeyUp have the same arguments. Integer fits the int16_t that the key handlers of
    // the class use.
    const std::vector<ParamDesc> key = {Param("KeyCode", Integer()), Param("Shift", Integer())};
    // The three mouse events share this list, with the arguments in the order of the MouseDown,
    // MouseUp and MouseMove handlers: button, shift, x, y.
    const std::vector<ParamDesc> mouse = {Param("Button", Integer()), Param("Shift", Integer()),
                                          Param("X", Single()), Param("Y", Single())};
    // The ids come from the constants in listbox.h, and the rows follow them from 1 to 11. An
    // event raised with a different number or order of arguments would no longer agree with its
    // description here.
    return {Event("Click", kEventClick),
            Event("DblClick", kEventDblClick),
            Event("KeyDown", kEventKeyDown, key),
            Event("KeyPress", kEventKeyPress, {Param("KeyAscii", Integer())}),
            Event("KeyUp", kEventKeyUp, key),
            Event("MouseDown", kEventMouseDown, mouse),
            Event("MouseMove", kEventMouseMove, mouse),
            Event("MouseUp", kEventMouseUp, mouse),
            Event("Resize", kEventResize),
            Event("MouseEnter", kEventMouseEnter),
            Event("MouseLeave", kEventMouseLeave)};
}

// The names must match the strings given to Enum() in the property rows; PictureModeOptions, for
// example, serves both PictureMode and DisPictureMode. The values of the selection, item style and
// picture mode lists repeat enumerations in listbox.h and have to change together with them.
// Themes, double-click behaviour and check styles have no such C++ enumeration there.
std::vector<EnumDesc> Enums() {
    return {
        {"SelectionOptions", {{"None", 0}, {"Simple", 1}, {"Extended", 2}}},
        {"ListItemOptions", {{"Standard", 0}, {"CheckBox", 1}}},
        {"ThemeOptions",
         {{"None", 0},
          {"Cyan Eyed", 1},
          {"Gunmetal Grey", 2},
          {"Blue Moon", 3},
          {"Red Rum", 4},
          {"Green With Envy", 5},
          {"Purple People Eater", 6},
          {"Golden Goose", 7},
          {"Penny Wise", 8}}},
        {"DblClickBehaviorOptions", {{"Double Click", 0}, {"Two Single Clicks", 1}}},
        {"PictureModeOptions", {{"Normal", 0}, {"Stretch", 1}, {"Tiled", 2}}},
        {"CheckStyleOptions", {{"Arrow", 0}, {"Tick", 1}, {"X", 2}}},
    };
}

}  // namespace

const runtime::ClassDesc& ZidurUzirUdo::Class() {
    // A local static is built once, on the first call, even if several threads arrive together.
    // Later calls return the same object, so references handed out by Describe() stay valid and
    // equal for all instances.
    static const runtime::ClassDesc desc = [] {
        runtime::ClassDesc d;
        d.name = "ZidurUzirUdo";
        d.progId = "Vellacord.ZidurUzirUdo";
        d.help = "An owner-drawn list box with gradients, themes and its own scroll bar.";
        // The order of the groups gives the order of the whole table, with ids falling from 0x47
        // to 0x00 after the methods. Of the 72 properties 4 have no setter, which makes 68 * 2 + 4
        // = 140 entries, or 148 with the 8 methods.
        d.members = runtime::Table({Methods(), LookProperties(), DisabledProperties(),
                                    ListProperties(), BarProperties(), BehaviourProperties()});
        d.events = Events();
        d.enums = Enums();
        // Each call makes a new control and hands it back under shared ownership; nothing here
        // keeps a reference to it.
        d.create = [] { return std::make_shared<ZidurUzirUdo>(); };
        return d;
    }();
    return desc;
}

// Class() is called here in place of naming a global description, so the table is built when it is
// first asked for and does not depend on the order in which static objects are initialised.
VC_REGISTER_CLASS(ZidurUzirUdo::Class());

}  // namespace zidur
