// QzCommand's member table: the default interface _QzCommand in slot order, the event
// interface __QzCommand and the enumerations declared with the class.
#include "buttons/QzCommand/qzcommand.h"

namespace qzcommand {

namespace {

using namespace runtime;

// The same text is passed to both the get and the put of a property, so it is held in one constant
// and the two entries cannot drift apart. Font and Enabled work the same way.
constexpr const char* kBackColorHelp =
    "Returns/sets the background color used to display text and graphics in an object.";
constexpr const char* kFontHelp = "Returns a Font object.";
constexpr const char* kEnabledHelp =
    "Returns/sets a value that determines whether an object can respond to user-generated "
    "events.";

// This and the four helpers below refer to an enumeration by its string name only. The name must
// match an entry in Enumerations() letter for letter, because the compiler cannot check the link.
// A renamed enumeration has to be changed in both places.
TypeDesc Border3DStyleType() {
    return Enum("enum_qzcmd_Border3DStyle");
}
TypeDesc AlignmentType() {
    return Enum("enum_qzcmd_Alignment");
}
TypeDesc OrientationType() {
    return Enum("enum_qzcmd_GradientOrientation");
}
TypeDesc ToolTipIconType() {
    return Enum("enum_qzcmd_ToolTipIcon");
}
TypeDesc ToolTipStyleType() {
    return Enum("enum_qzcmd_ToolTipStyle");
}

// The value of a put: by reference unless `byValue`.
std::vector<ParamDesc> NewValue(const std::string& property, TypeDesc type, bool byValue = false) {
    // The last argument of Param is the by-reference flag, so byValue is inverted here.
    // NewValue("Caption", Text()) gives one by-reference parameter called New_Caption, while
    // NewValue("Enabled", Boolean(), true) gives New_Enabled by value. The flag is part of the
    // described signature, so changing it for a property changes how callers see that property.
    return {Param("New_" + property, std::move(type), !byValue)};
}

// MouseDown, MouseMove and MouseUp share this list, which keeps their signatures identical. The
// order and types describe the arguments an event carries, two integers followed by two singles,
// so code that raises these events has to supply them in the same order.
std::vector<ParamDesc> MouseArgs() {
    return {Param("Button", Integer()), Param("Shift", Integer()), Param("X", Single()),
            Param("Y", Single())};
}

// The names and numbers are what clients compile against and what saved properties hold as plain
// numbers, so existing values must keep their meaning. The alignment values follow a pattern of
// three per column, counted from the top: column times 3 plus row. Center_Middle is 1 * 3 + 1 = 4
// and Right_Top is 2 * 3 + 0 = 6.
std::vector<EnumDesc> Enumerations() {
    return {
        {"enum_qzcmd_BorderState", {{"None", 0}, {"Raised", 1}, {"Inset", 2}}, "", false},
        {"enum_qzcmd_Border3DStyle",
         {{"Border3DStyle_None", 0},
          {"Border3DStyle_ClientEdge", 1},
          {"Border3DStyle_DlgModalFrame", 2},
          {"Border3DStyle_StaticEdge", 3},
          {"Border3DStyle_Frame", 4}},
         "",
         false},
        {"enum_qzcmd_Alignment",
         {{"Left_Top", 0},
          {"Left_Middle", 1},
          {"Left_Bottom", 2},
          {"Center_Top", 3},
          {"Center_Middle", 4},
          {"Center_Bottom", 5},
          {"Right_Top", 6},
          {"Right_Middle", 7},
          {"Right_Bottom", 8}},
         "",
         false},
        {"enum_qzcmd_ToolTipIcon",
         {{"ToolTipIcon_None", 0},
          {"ToolTipIcon_Info", 1},
          {"ToolTipIcon_Warning", 2},
          {"ToolTipIcon_Error", 3}},
         "",
         false},
        {"enum_qzcmd_ToolTipStyle",
         {{"ToolTipStyle_Standart", 0}, {"ToolTipStyle_Balloon", 1}},
         "",
         false},
        {"enum_qzcmd_GradientOrientation",
         {{"GradientOrientation_Vertical", 0}, {"GradientOrientation_Horizontal", 1}},
         "",
         false},
    };
}

// The position of an entry is its slot, so the rows must not be sorted, grouped or tidied. That is
// why some properties list the put before the get, and why Caption has its put far above its get.
// A row inserted in the middle would shift the slot of each row after it.
std::vector<MemberDesc> Members() {
    using Q = QzCommand;
    namespace id = dispid;
    // The get and the put of a property share one name and one dispatch id, and differ only in
    // kind and in the accessor they bind. The type given to a get has to agree with the type
    // inside NewValue for its put, as Border3DStyle shows with Border3DStyleType() in both. Font
    // and Picture use PutRef because they are assigned as objects, while plain values use Put.
    // Some puts bind a Set accessor and others a Put accessor; the Put ones wrap a setter of the
    // base class that has the similar name.
    return {
        Put("Border3DStyle", id::kBorder3DStyle, &Q::SetBorder3DStyle,
            NewValue("Border3DStyle", Border3DStyleType())),
        Get("Border3DStyle", id::kBorder3DStyle, &Q::GetBorder3DStyle, Border3DStyleType()),
        Put("DontReleaseCapture", id::kDontReleaseCapture, &Q::SetDontReleaseCapture,
            NewValue("DontReleaseCapture", Boolean())),
        Put("GradientFromColor", id::kGradientFromColor, &Q::SetGradientFromColor,
            NewValue("GradientFromColor", Colour())),
        Get("GradientFromColor", id::kGradientFromColor, &Q::GetGradientFromColor, Colour()),
        Put("GradientInverseOnPress", id::kGradientInverseOnPress, &Q::SetGradientInverseOnPress,
            NewValue("GradientInverseOnPress", Boolean())),
        Get("GradientInverseOnPress", id::kGradientInverseOnPress, &Q::GetGradientInverseOnPress,
            Boolean()),
        Put("GradientOrientation", id::kGradientOrientation, &Q::SetGradientOrientation,
            NewValue("GradientOrientation", OrientationType())),
        Get("GradientOrientation", id::kGradientOrientation, &Q::GetGradientOrientation,
            OrientationType()),
        Get("GradientToColor", id::kGradientToColor, &Q::GetGradientToColor, Colour()),
        Put("GradientToColor", id::kGradientToColor, &Q::SetGradientToColor,
            NewValue("GradientToColor", Colour())),
        Put("ToolTipBackColor", id::kToolTipBackColor, &Q::SetToolTipBackColor,
            NewValue("ToolTipBackColor", Colour())),
        Put("ToolTipForeColor", id::kToolTipForeColor, &Q::SetToolTipForeColor,
            NewValue("ToolTipForeColor", Colour())),
        Get("ToolTipBackColor", id::kToolTipBackColor, &Q::GetToolTipBackColor, Colour()),
        Get("ToolTipForeColor", id::kToolTipForeColor, &Q::GetToolTipForeColor, Colour()),
        Get("ToolTipCentered", id::kToolTipCentered, &Q::GetToolTipCentered, Boolean()),
        Put("ToolTipCentered", id::kToolTipCentered, &Q::SetToolTipCentered,
            NewValue("ToolTipCentered", Boolean())),
        Put("AlwaysShowBorder", id::kAlwaysShowBorder, &Q::SetAlwaysShowBorder,
            NewValue("AlwaysShowBorder", Boolean())),
        Get("AlwaysShowBorder", id::kAlwaysShowBorder, &Q::GetAlwaysShowBorder, Boolean()),
        Put("Caption", id::kCaption, &Q::SetCaption, NewValue("Caption", Text())),
        Put("CaptionAlignment", id::kCaptionAlignment, &Q::SetCaptionAlignment,
            NewValue("CaptionAlignment", AlignmentType())),
        Get("CaptionAlignment", id::kCaptionAlignment, &Q::GetCaptionAlignment, AlignmentType()),
        Put("CaptionXOffset", id::kCaptionXOffset, &Q::SetCaptionXOffset,
            NewValue("CaptionXOffset", Long())),
        Get("CaptionXOffset", id::kCaptionXOffset, &Q::GetCaptionXOffset, Long()),
        Put("CaptionYOffset", id::kCaptionYOffset, &Q::SetCaptionYOffset,
            NewValue("CaptionYOffset", Long())),
        Get("CaptionYOffset", id::kCaptionYOffset, &Q::GetCaptionYOffset, Long()),
        Put("FontBoldOnHover", id::kFontBoldOnHover, &Q::SetFontBoldOnHover,
            NewValue("FontBoldOnHover", Boolean())),
        Get("FontBoldOnHover", id::kFontBoldOnHover, &Q::GetFontBoldOnHover, Boolean()),
        Put("FontColorOnHover", id::kFontColorOnHover, &Q::SetFontColorOnHover,
            NewValue("FontColorOnHover", Colour())),
        Get("FontColorOnHover", id::kFontColorOnHover, &Q::GetFontColorOnHover, Colour()),
        Put("ForeColor", id::kForeColor, &Q::PutForeColor, NewValue("ForeColor", Colour())),
        Get("ForeColor", id::kForeColor, &Q::GetForeColor, Colour()),
        Put("PictureAlignment", id::kPictureAlignment, &Q::SetPictureAlignment,
            NewValue("PictureAlignment", AlignmentType())),
        Get("PictureAlignment", id::kPictureAlignment, &Q::GetPictureAlignment, AlignmentType()),
        Put("PictureXOffset", id::kPictureXOffset, &Q::SetPictureXOffset,
            NewValue("PictureXOffset", Long())),
        Get("PictureXOffset", id::kPictureXOffset, &Q::GetPictureXOffset, Long()),
        Put("PictureYOffset", id::kPictureYOffset, &Q::SetPictureYOffset,
            NewValue("PictureYOffset", Long())),
        Get("PictureYOffset", id::kPictureYOffset, &Q::GetPictureYOffset, Long()),
        Get("Caption", id::kCaption, &Q::GetCaption, Text()),
        Get("hWnd", id::kHWnd, &Q::GetHWnd, Long()),
        Put("ToolTip", id::kToolTip, &Q::SetToolTip, NewValue("ToolTip", Text())),
        Get("ToolTip", id::kToolTip, &Q::GetToolTip, Text()),
        Put("ToolTipIcon", id::kToolTipIcon, &Q::SetToolTipIcon,
            NewValue("ToolTipIcon", ToolTipIconType())),
        Get("ToolTipIcon", id::kToolTipIcon, &Q::GetToolTipIcon, ToolTipIconType()),
        Put("ToolTipStyle", id::kToolTipStyle, &Q::SetToolTipStyle,
            NewValue("ToolTipStyle", ToolTipStyleType())),
        Get("ToolTipStyle", id::kToolTipStyle, &Q::GetToolTipStyle, ToolTipStyleType()),
        Get("ToolTipTitle", id::kToolTipTitle, &Q::GetToolTipTitle, Text()),
        Put("ToolTipTitle", id::kToolTipTitle, &Q::SetToolTipTitle,
            NewValue("ToolTipTitle", Text())),
        Put("UseGradientFill", id::kUseGradientFill, &Q::SetUseGradientFill,
            NewValue("UseGradientFill", Boolean())),
        Get("UseGradientFill", id::kUseGradientFill, &Q::GetUseGradientFill, Boolean()),
        Put("UseHoverProperties", id::kUseHoverProperties, &Q::SetUseHoverProperties,
            NewValue("UseHoverProperties", Boolean())),
        Get("UseHoverProperties", id::kUseHoverProperties, &Q::GetUseHoverProperties, Boolean()),
        Put("Value", id::kValue, &Q::SetValue, NewValue("Value", Boolean())),
        Get("MousePointer", id::kMousePointer, &Q::GetMousePointer, Enum("MousePointerConstants")),
        Put("MousePointer", id::kMousePointer, &Q::PutMousePointer,
            NewValue("MousePointer", Enum("MousePointerConstants"), true)),
        Get("BackColor", id::kBackColor, &Q::GetBackColor, Colour(), kBackColorHelp),
        Put("BackColor", id::kBackColor, &Q::PutBackColor, NewValue("BackColor", Colour(), true),
            kBackColorHelp),
        Get("Font", id::kFont, &Q::GetFont, FontType(), kFontHelp),
        PutRef("Font", id::kFont, &Q::PutFont, NewValue("Font", FontType()), kFontHelp),
        Get("Picture", id::kPicture, &Q::GetPicture, PictureType()),
        PutRef("Picture", id::kPicture, &Q::PutPicture, NewValue("Picture", PictureType())),
        Get("Enabled", id::kEnabled, &Q::GetEnabled, Boolean(), kEnabledHelp),
        Put("Enabled", id::kEnabled, &Q::PutEnabled, NewValue("Enabled", Boolean(), true),
            kEnabledHelp),
    };
}

// Click, DblClick, MouseEnter and MouseExit carry no arguments. Each name is paired with its id
// from the event namespace, and SetValue raises Click through that same id, so the ids here and at
// the raising code have to stay the same constants.
std::vector<MemberDesc> Events() {
    return {
        Event("Click", event::kClick),
        Event("DblClick", event::kDblClick),
        Event("MouseEnter", event::kMouseEnter),
        Event("MouseExit", event::kMouseExit),
        Event("MouseDown", event::kMouseDown, MouseArgs()),
        Event("MouseMove", event::kMouseMove, MouseArgs()),
        Event("MouseUp", event::kMouseUp, MouseArgs()),
    };
}

}  // namespace

// The descriptor is a function-local static, so it is built on the first call and every later call
// returns a reference to the same object. Callers may keep that reference, and the const result
// stops them from altering a table that all instances share.
const ClassDesc& QzCommand::Class() {
    static const ClassDesc desc = [] {
        // Only the name and the program id are set by designated initialisers. The tables are
        // filled in afterwards by the helper functions above, each of which returns a new vector
        // that is moved into place.
        ClassDesc d{.name = "QzCommand", .progId = "Vellacord.QzCommand"};
        d.members = Members();
        d.events = Events();
        d.enums = Enumerations();
        // Instances have to be owned by a shared_ptr, because Initialize calls shared_from_this()
        // to get a weak reference to the control. An object made with plain new or on the stack
        // would have no owner at that point and the call would throw.
        d.create = [] { return std::make_shared<QzCommand>(); };
        return d;
    }();
    return desc;
}

// Registration goes through Class() and not through a separate global, so the descriptor is built
// when it is first needed. The help strings it uses are constexpr and need no run-time
// initialisation beforehand.
VC_REGISTER_CLASS(QzCommand::Class());

}  // namespace qzcommand
