// ucSlidePanel's member table: the dispatch interface in slot order (a get before its put
// except where noted), the event interface and the enumerations. No member uses 0x68030007.
#include "panels/ucSlidePanel/slidepanel.h"

namespace slidepanel {

namespace {

using namespace runtime;
using P = ucSlidePanel;

// Builds the group for a property whose put directly follows its get. The result keeps the
// argument order, and that order becomes the slot order, so it does not suit EnabledControls,
// whose put comes first, or FrameThickness, whose two halves stand apart; Interface writes those
// groups out by hand.
std::vector<MemberDesc> GetPut(MemberDesc get, MemberDesc put) {
    // The moves go into the initializer list; the vector then copies from that list, as the
    // language requires.
    return {std::move(get), std::move(put)};
}

// Position carries meaning here: an entry added, removed or moved shifts the slot of everything
// after it. The ids do not follow position and are written out. A get and its put share one id, as
// BackColor's two do with 0x68030022; properties use the 0x6803 prefix and methods 0x6003. An
// entry with a get alone, such as ClosedHeight or hdc, is read-only. PutRef marks the two
// properties that take an object, Font and Icon.
std::vector<MemberDesc> Interface() {
    // Named once so that get and put cannot differ in type. These two enumerations, like isbStyle
    // and isbAlign below, have no entry in Enums(), so their values are not set in this table.
    const TypeDesc shapeKind = Enum("ShapeConstants");
    const TypeDesc scaleMode = Enum("ScaleModeConstants");
    // Each inner list is one group of one or two entries, and Table receives the groups in slot
    // order. ByRefParam or Param describes the argument as a caller of the interface sees it; the
    // accessors behind both kinds take plain C++ values, as SetButtonHeight and SetButtonStyle do.
    // The optional scale arguments of ScaleX and ScaleY are of any type so that they can be left
    // out, which ScaleArgument turns into no value.
    return Table({
        GetPut(Get("AutoRedraw", 0x68030023, &P::AutoRedrawValue, Boolean()),
               Put("AutoRedraw", 0x68030023, &P::SetAutoRedrawValue,
                   {Param("New_AutoRedraw", Boolean())})),
        GetPut(Get("BackColor", 0x68030022, &P::PanelBackColor, Colour()),
               Put("BackColor", 0x68030022, &P::SetPanelBackColor,
                   {ByRefParam("New_BackColor", Colour())})),
        GetPut(Get("BackStyle", 0x68030021, &P::BackStyleValue, Enum("BackStyleEnum")),
               Put("BackStyle", 0x68030021, &P::SetBackStyleValue,
                   {Param("New_BackStyle", Enum("BackStyleEnum"))})),
        GetPut(Get("ButtonHeight", 0x68030020, &P::ButtonHeight, Long()),
               Put("ButtonHeight", 0x68030020, &P::SetButtonHeight,
                   {ByRefParam("New_ButtonHeight", Long())})),
        GetPut(
            Get("ButtonPad", 0x6803001F, &P::ButtonPad, Long()),
            Put("ButtonPad", 0x6803001F, &P::SetButtonPad, {ByRefParam("New_ButtonPad", Long())})),
        GetPut(Get("ButtonStyle", 0x6803001E, &P::ButtonStyle, Enum("isbStyle")),
               Put("ButtonStyle", 0x6803001E, &P::SetButtonStyle,
                   {Param("New_ButtonStyle", Enum("isbStyle"))})),
        GetPut(Get("CaptionAlign", 0x6803001D, &P::CaptionAlign, Enum("isbAlign")),
               Put("CaptionAlign", 0x6803001D, &P::SetCaptionAlign,
                   {Param("New_CaptionAlign", Enum("isbAlign"))})),
        GetPut(Get("Caption", 0x6803001C, &P::Caption, Text()),
               Put("Caption", 0x6803001C, &P::SetCaption, {ByRefParam("New_Caption", Text())})),
        GetPut(Get("ClipBehavior", 0x6803001B, &P::ClipBehaviorValue, Enum("ClipBehaviorEnum")),
               Put("ClipBehavior", 0x6803001B, &P::SetClipBehaviorValue,
                   {Param("New_ClipBehavior", Enum("ClipBehaviorEnum"))})),
        GetPut(Get("ClipControls", 0x6803001A, &P::ClipControlsValue, Boolean()),
               Put("ClipControls", 0x6803001A, &P::SetClipControlsValue,
                   {ByRefParam("New_ClipControls", Boolean())})),
        {Get("ClosedHeight", 0x68030019, &P::ClosedHeight, Long())},
        {Method("Cls", 0x60030024, &P::ClsMethod)},
        {Get("Controls", 0x68030018, &P::ControlsObject, ObjectType())},
        GetPut(Get("Enabled", 0x68030017, &P::PanelEnabled, Boolean()),
               Put("Enabled", 0x68030017, &P::SetPanelEnabled,
                   {ByRefParam("New_Enabled", Boolean())})),
        // This one's put comes before its get.
        {Put("EnabledControls", 0x68030016, &P::SetEnabledControls,
             {ByRefParam("New_EnabledControls", Boolean())}),
         Get("EnabledControls", 0x68030016, &P::EnabledControls, Boolean())},
        GetPut(Get("FontColor", 0x68030015, &P::FontColor, Colour()),
               Put("FontColor", 0x68030015, &P::SetFontColor,
                   {ByRefParam("New_FontColor", Colour())})),
        GetPut(Get("Font", 0x68030014, &P::PanelFont, FontType()),
               PutRef("Font", 0x68030014, &P::SetPanelFont, {ByRefParam("New_Font", FontType())})),
        GetPut(Get("FontHighlightColor", 0x68030013, &P::FontHighlightColor, Colour()),
               Put("FontHighlightColor", 0x68030013, &P::SetFontHighlightColor,
                   {ByRefParam("New_FontHighlightColor", Colour())})),
        GetPut(Get("FrameColor", 0x68030012, &P::FrameColor, Colour()),
               Put("FrameColor", 0x68030012, &P::SetFrameColor,
                   {ByRefParam("New_FrameColor", Colour())})),
        GetPut(Get("FrameShape", 0x68030011, &P::FrameShape, shapeKind),
               Put("FrameShape", 0x68030011, &P::SetFrameShape,
                   {ByRefParam("New_FrameShape", shapeKind)})),
        // FrameThickness's put follows FrameVisible.
        {Get("FrameThickness", 0x68030010, &P::FrameThickness, Long())},
        GetPut(Get("FrameVisible", 0x6803000F, &P::FrameVisible, Boolean()),
               Put("FrameVisible", 0x6803000F, &P::SetFrameVisible,
                   {ByRefParam("New_FrameVisible", Boolean())})),
        {Put("FrameThickness", 0x68030010, &P::SetFrameThickness,
             {ByRefParam("New_FrameThickness", Long())})},
        {Get("HasDC", 0x6803000E, &P::HasDCValue, Boolean())},
        {Get("hdc", 0x6803000D, &P::hdcValue, Long())},
        GetPut(Get("HitBehavior", 0x6803000C, &P::PanelHitBehavior, Integer()),
               Put("HitBehavior", 0x6803000C, &P::SetPanelHitBehavior,
                   {Param("New_HitBehavior", Integer())})),
        GetPut(Get("IconAlign", 0x6803000B, &P::IconAlign, Enum("isbAlign")),
               Put("IconAlign", 0x6803000B, &P::SetIconAlign,
                   {Param("New_IconAlign", Enum("isbAlign"))})),
        GetPut(Get("Icon", 0x6803000A, &P::Icon, PictureType()),
               PutRef("Icon", 0x6803000A, &P::SetIcon, {ByRefParam("New_Icon", PictureType())})),
        GetPut(Get("IconSize", 0x68030009, &P::IconSize, Integer()),
               Put("IconSize", 0x68030009, &P::SetIconSize, {Param("New_IconSize", Integer())})),
        GetPut(Get("NonThemeStyle", 0x68030008, &P::NonThemeStyle, Enum("isbStyle")),
               Put("NonThemeStyle", 0x68030008, &P::SetNonThemeStyle,
                   {Param("New_NonThemeStyle", Enum("isbStyle"))})),
        GetPut(Get("PanelOpen", 0x68030006, &P::PanelOpen, Boolean()),
               Put("PanelOpen", 0x68030006, &P::SetPanelOpen, {Param("New_PanelOpen", Boolean())})),
        GetPut(Get("ScaleHeight", 0x68030005, &P::ScaleHeightValue, Single()),
               Put("ScaleHeight", 0x68030005, &P::SetScaleHeightValue,
                   {Param("New_ScaleHeight", Single())})),
        GetPut(Get("ScaleLeft", 0x68030004, &P::ScaleLeftValue, Single()),
               Put("ScaleLeft", 0x68030004, &P::SetScaleLeftValue,
                   {Param("New_ScaleLeft", Single())})),
        GetPut(Get("ScaleMode", 0x68030003, &P::ScaleModeValue, scaleMode),
               Put("ScaleMode", 0x68030003, &P::SetScaleModeValue,
                   {Param("New_ScaleMode", scaleMode)})),
        GetPut(
            Get("ScaleTop", 0x68030002, &P::ScaleTopValue, Single()),
            Put("ScaleTop", 0x68030002, &P::SetScaleTopValue, {Param("New_ScaleTop", Single())})),
        GetPut(Get("ScaleWidth", 0x68030001, &P::ScaleWidthValue, Single()),
               Put("ScaleWidth", 0x68030001, &P::SetScaleWidthValue,
                   {Param("New_ScaleWidth", Single())})),
        {Method("ScaleX", 0x60030029, &P::ScaleXMethod,
                {Param("Width", Single()), Optional("FromScale", AnyValue()),
                 Optional("ToScale", AnyValue())},
                Single())},
        {Method("ScaleY", 0x6003002A, &P::ScaleYMethod,
                {Param("Height", Single()), Optional("FromScale", AnyValue()),
                 Optional("ToScale", AnyValue())},
                Single())},
        GetPut(Get("Speed", 0x68030000, &P::SpeedValue, Enum("SpeedEnum")),
               Put("Speed", 0x68030000, &P::SetSpeedValue,
                   {ByRefParam("New_Speed", Enum("SpeedEnum"))})),
        {Method("Refresh", 0x6003002F, &P::RefreshMethod)},
        {Method("Reset", 0x60030030, &P::Reset)},
        {Method("Version", 0x6003003B, &P::Version, {}, Text())},
    });
}

// Each event is tied to its kEvent constant, so a new event needs both a constant and an entry
// here. The parameter lists give the order and types in which a handler receives the arguments.
std::vector<MemberDesc> Events() {
    // Shared by the four mouse up and down events of the button and the panel, so a change here
    // alters all four. Shift is the bit mask that CurrentShiftState builds: Ctrl and Alt together
    // give 2 | 4 = 6.
    const std::vector<ParamDesc> mouse = {Param("Button", Integer()), Param("Shift", Integer()),
                                          Param("X", Single()), Param("Y", Single())};
    // Events listed without parameters, such as PanelResize, carry none; a handler has to read the
    // new state from the panel itself.
    return {
        Event("ButtonClick", kEventButtonClick),
        Event("ButtonMouseEnter", kEventButtonMouseEnter),
        Event("ButtonMouseLeave", kEventButtonMouseLeave),
        Event("ButtonMouseUp", kEventButtonMouseUp, mouse),
        Event("ButtonMouseDown", kEventButtonMouseDown, mouse),
        Event("HitTest", kEventHitTest,
              {Param("X", Single()), Param("Y", Single()), Param("HitResult", Integer())}),
        Event("PanelClick", kEventPanelClick),
        Event("PanelMouseUp", kEventPanelMouseUp, mouse),
        Event("PanelMouseDown", kEventPanelMouseDown, mouse),
        Event("PanelResize", kEventPanelResize),
    };
}

// The speeds take their values from the C++ constants and so follow them. The other two lists hold
// literal numbers that have to agree with the code by hand: SetBackStyleValue compares with 1 for
// the opaque style, and InitProperties passes 1 for both properties.
std::vector<EnumDesc> Enums() {
    return {
        {"SpeedEnum",
         {{"spVerySlow", spVerySlow},
          {"spSlow", spSlow},
          {"spMedium", spMedium},
          {"spFast", spFast},
          {"spVeryFast", spVeryFast},
          {"spInstantaneous", spInstantaneous}}},
        {"BackStyleEnum", {{"spTransparent", 0}, {"spOpaque", 1}}},
        {"ClipBehaviorEnum", {{"None", 0}, {"UseRegion", 1}}},
    };
}

}  // namespace

// Gives the one description of the class, built at the first call and kept for the rest of the
// program, so a reference to it stays valid. The language makes sure that the initialiser runs
// once even when several threads make the first call together.
const runtime::ClassDesc& ucSlidePanel::Class() {
    static const runtime::ClassDesc desc = [] {
        runtime::ClassDesc d;
        d.name = "ucSlidePanel";
        // Has the same prefixed form as the name that CreateDesign hands to CreateChild for the
        // header. Callers that create the panel by name depend on it, so it should stay stable.
        d.progId = "Vellacord.ucSlidePanel";
        // The three tables are built inside this initialiser only, so their vectors are allocated
        // once and not at each lookup.
        d.members = Interface();
        d.events = Events();
        d.enums = Enums();
        // The panel has to be owned by a shared pointer: CreateDesign and ControlsObject call
        // shared_from_this, which throws bad_weak_ptr on an object without such an owner. For the
        // same reason the constructor creates no children and leaves that to Initialize, which can
        // run once the owner exists.
        d.create = [] { return std::make_shared<ucSlidePanel>(); };
        return d;
    }();
    return desc;
}

// Goes through the function and not through an object at namespace scope, so the description is
// complete whenever it is first asked for, in whatever order static initialisers run.
VC_REGISTER_CLASS(ucSlidePanel::Class());

}  // namespace slidepanel
