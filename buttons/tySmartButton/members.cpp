// tySmartButton's member table: the default interface in slot order and the event interface.
#include "buttons/tySmartButton/tySmartButton.h"

namespace smartbuttons {

// Builds the class description once, inside a function-local static, and gives every caller a
// reference to that same object. The reference lasts until the program's static objects are
// destroyed, so a caller can keep it without copying the table.
const runtime::ClassDesc& tySmartButton::Class() {
    using namespace runtime;
    using B = tySmartButton;
    // The lambda runs at the first call only. C++ makes other threads wait for that run, so none
    // of them can see a half-filled table.
    static const ClassDesc desc = [] {
        ClassDesc d{.name = "tySmartButton", .progId = "Vellacord.tySmartButton"};
        // The Get and the Put of MousePointer share this one description, so their types cannot
        // drift apart: an Integer labelled with an enumeration's name.
        const TypeDesc pointer = TypeDesc::Of(base::VarType::Integer, "MousePointerConstants");
        // The position of an entry is its slot, so inserting, removing or sorting entries moves
        // the slots after it. A Get and its Put carry the same id because both serve one property;
        // fonts and pictures, being objects, use PutRef instead of Put. The property ids run down
        // from 0x68030011 for Enabled to 0x68030000 for BackColor, with Font outside that run on
        // kDispidFont. hWnd has a Get alone, which makes it read-only.
        d.members = {
            Method("Refresh", 0x6003001C, &B::Refresh),
            Get("Enabled", 0x68030011, &B::GetEnabled, Boolean()),
            Put("Enabled", 0x68030011, &B::PutEnabled, {Param("New_Enabled", Boolean())}),
            Get("Font", kDispidFont, &B::GetFont, FontType()),
            PutRef("Font", kDispidFont, &B::PutFont, {Param("New_Font", FontType())}),
            Get("hWnd", 0x68030010, &B::GethWnd, Long()),
            Get("MousePointer", 0x6803000F, &B::GetMousePointer, pointer),
            Put("MousePointer", 0x6803000F, &B::PutMousePointer,
                {Param("New_MousePointer", pointer)}),
            Get("MouseIcon", 0x6803000E, &B::GetMouseIcon, PictureType()),
            PutRef("MouseIcon", 0x6803000E, &B::PutMouseIcon,
                   {Param("New_MouseIcon", PictureType())}),
            Get("ShowBorderOnFocus", 0x6803000D, &B::GetShowBorderOnFocus, Boolean()),
            Put("ShowBorderOnFocus", 0x6803000D, &B::PutShowBorderOnFocus,
                {Param("New_ShowBorderOnFocus", Boolean())}),
            Get("ShowFocusRect", 0x6803000C, &B::GetShowFocusRect, Boolean()),
            Put("ShowFocusRect", 0x6803000C, &B::PutShowFocusRect,
                {Param("New_ShowFocusRect", Boolean())}),
            Get("Raised", 0x6803000B, &B::GetRaised, Boolean()),
            Put("Raised", 0x6803000B, &B::PutRaised, {Param("New_Raised", Boolean())}),
            Get("BorderEdged", 0x6803000A, &B::GetBorderEdged, Boolean()),
            Put("BorderEdged", 0x6803000A, &B::PutBorderEdged,
                {Param("New_BorderEdged", Boolean())}),
            Method("GoToURL", 0x60030027, &B::GoToURL),
            Get("URL", 0x68030009, &B::GetURL, Text()),
            Put("URL", 0x68030009, &B::PutURL, {Param("New_URL", Text())}),
            Get("Caption", 0x68030008, &B::GetCaption, Text()),
            Put("Caption", 0x68030008, &B::PutCaption, {Param("New_Caption", Text())}),
            Get("PicturePosition", 0x68030007, &B::GetPicturePosition, Enum("GB_PIC_POSITION")),
            Put("PicturePosition", 0x68030007, &B::PutPicturePosition,
                {Param("New_PicturePosition", Enum("GB_PIC_POSITION"))}),
            Get("Picture", 0x68030006, &B::GetPicture, PictureType()),
            PutRef("Picture", 0x68030006, &B::PutPicture, {Param("New_Picture", PictureType())}),
            Get("PictureWidth", 0x68030005, &B::GetPictureWidth, Long()),
            Put("PictureWidth", 0x68030005, &B::PutPictureWidth,
                {Param("New_PictureWidth", Long())}),
            Get("PictureHeight", 0x68030004, &B::GetPictureHeight, Long()),
            Put("PictureHeight", 0x68030004, &B::PutPictureHeight,
                {Param("New_PictureHeight", Long())}),
            Get("PictureSize", 0x68030003, &B::GetPictureSize, Enum("GB_PIC_SIZE")),
            Put("PictureSize", 0x68030003, &B::PutPictureSize,
                {Param("New_PictureSize", Enum("GB_PIC_SIZE"))}),
            Get("PictureHover", 0x68030002, &B::GetPictureHover, PictureType()),
            PutRef("PictureHover", 0x68030002, &B::PutPictureHover,
                   {Param("New_PictureHover", PictureType())}),
            Get("ForeColor", 0x68030001, &B::GetForeColor, Colour()),
            Put("ForeColor", 0x68030001, &B::PutForeColor, {Param("New_ForeColor", Colour())}),
            Get("BackColor", 0x68030000, &B::GetBackColor, Colour()),
            Put("BackColor", 0x68030000, &B::PutBackColor, {Param("New_BackColor", Colour())}),
        };
        // One parameter list serves the three mouse button and movement events, so their handlers
        // keep the same signature. X and Y are Single and can carry fractions; Button and Shift
        // are whole numbers.
        const std::vector<ParamDesc> mouse = {Param("Button", Integer()), Param("Shift", Integer()),
                                              Param("X", Single()), Param("Y", Single())};
        d.events = {
            Event("Click", kEventClick),
            Event("KeyDown", kEventKeyDown,
                  {Param("KeyCode", Integer()), Param("Shift", Integer())}),
            Event("KeyPress", kEventKeyPress, {Param("KeyAscii", Integer())}),
            Event("KeyUp", kEventKeyUp, {Param("KeyCode", Integer()), Param("Shift", Integer())}),
            Event("MouseDown", kEventMouseDown, mouse),
            Event("MouseMove", kEventMouseMove, mouse),
            Event("MouseUp", kEventMouseUp, mouse),
            Event("MouseIn", kEventMouseIn, {Param("Shift", Integer())}),
            Event("MouseOut", kEventMouseOut, {Param("Shift", Integer())}),
        };
        // These names have to match the strings given to Enum() in the member table, or a property
        // would refer to an enumeration that is not described. The list does not restrict values:
        // PutPicturePosition and PutPictureSize store whatever number they receive.
        d.enums = {
            EnumDesc{"GB_PIC_POSITION",
                     {{"gbTOP", gbTOP},
                      {"gbLEFT", gbLEFT},
                      {"gbRIGHT", gbRIGHT},
                      {"gbBOTTOM", gbBOTTOM}}},
            EnumDesc{"GB_PIC_SIZE",
                     {{"size16x16", size16x16},
                      {"size32x32", size32x32},
                      {"sizeDefault", sizeDefault},
                      {"sizeCustom", sizeCustom}}},
        };
        // The object has to be owned by a shared_ptr, because CreateDesignedChildren calls
        // shared_from_this, which fails on an object that no shared_ptr owns.
        d.create = [] { return std::make_shared<tySmartButton>(); };
        return d;
    }();
    return desc;
}

// The table is built inside Class() on demand, so registration gets a complete description even if
// nothing has called Class() before.
VC_REGISTER_CLASS(tySmartButton::Class());

}  // namespace smartbuttons
