// tzHorizontal3DLine's member table, accessors, persistence and handlers.
#include "indicators/tzHorizontal3DLine/line3d.h"

namespace line3d {

namespace {

using namespace runtime;
using L = tzHorizontal3DLine;

// Lays a child frame over the control so that its border forms the line, and pushes the height
// back to a fixed value after a resize while the width stays free. Initialize creates the frame
// and sets the first size; after that Resize restores the height and ReDrawFrame fits the frame to
// the current width. The back colour is held by the frame alone, the mask colour by a field of the
// control. Mouse events of the frame pass through FrameEvent and leave as events of the control.
constexpr float kHeight = 130;       // twips
constexpr float kFrameHeight = 135;  // a little taller: the frame's bottom edge lies outside
constexpr float kInitialWidth = 4000;
constexpr OLE_COLOR kDefaultBackColor = 0x8000000F;

// Both properties share an id and a help text between get and put. MaskColor is declared as a
// plain Long, in keeping with the int32_t its accessors use, whereas BackColor is a colour type.
std::vector<MemberDesc> Members() {
    const char* backHelp =
        "Returns/sets the background color used to display text and graphics in an object.";
    const char* maskHelp =
        "Returns/sets the color that specifies transparent areas in the MaskPicture.";
    return {
        Method("ReDrawFrame", 0x60030000, &L::ReDrawFrame),
        Get("BackColor", 0x68030001, &L::FrameBackColor, Colour(), backHelp),
        Put("BackColor", 0x68030001, &L::SetFrameBackColor, {Param("New_BackColor", Colour())},
            backHelp),
        Get("MaskColor", 0x68030000, &L::MaskColorValue, Long(), maskHelp),
        Put("MaskColor", 0x68030000, &L::SetMaskColorValue, {Param("New_MaskColor", Long())},
            maskHelp),
    };
}

// Listed by id, and the numbering is this control's own: DblClick is 1 and Click is 2, the reverse
// of tzDateNTime. Ids cannot be carried over from one control to the other.
std::vector<MemberDesc> Events() {
    const std::vector<ParamDesc> mouse = {Param("Button", Integer()), Param("Shift", Integer()),
                                          Param("X", Single()), Param("Y", Single())};
    return {
        Event("DblClick", event::kDblClick, {},
              "Occurs when the user presses and releases a mouse button and then presses and "
              "releases it again over an object."),
        Event("Click", event::kClick, {},
              "Occurs when the user presses and then releases a mouse button over an object."),
        Event("MouseUp", event::kMouseUp, mouse,
              "Occurs when the user releases the mouse button while an object has the focus."),
        Event("MouseMove", event::kMouseMove, mouse, "Occurs when the user moves the mouse."),
        Event("MouseDown", event::kMouseDown, mouse,
              "Occurs when the user presses the mouse button while an object has the focus."),
    };
}

}  // namespace

// Built once on the first call and shared afterwards, so Describe and the registration refer to
// the same object.
const ClassDesc& tzHorizontal3DLine::Class() {
    static const ClassDesc desc = [] {
        ClassDesc d;
        d.name = "tzHorizontal3DLine";
        d.progId = "Vellacord.tzHorizontal3DLine";
        d.members = Members();
        d.events = Events();
        // Ownership by shared_ptr is required before Initialize runs, because it calls
        // shared_from_this.
        d.create = [] { return std::make_shared<tzHorizontal3DLine>(); };
        return d;
    }();
    return desc;
}

VC_REGISTER_CLASS(tzHorizontal3DLine::Class());

// This is only the design size; Initialize replaces it with 4000 by 130.
tzHorizontal3DLine::tzHorizontal3DLine() {
    SetDesignedExtent(4005, 195);
}

// ---- life cycle ----

void tzHorizontal3DLine::Initialize() {
    Placement frame;
    frame.name = "Frame1";
    frame.width = Width();
    frame.height = kFrameHeight;
    m_frame = intrinsics::Create<intrinsics::Frame>(*this, frame);
    // The frame belongs to the control and holds this handler, so a strong reference would keep
    // both alive in a cycle. If the control has gone, lock() gives null and the event is dropped.
    std::weak_ptr<base::Object> weak = shared_from_this();
    m_frame->SetEventHandler(
        [weak](intrinsics::Intrinsic&, const std::string& name, CallArgs args) {
            if (auto self = std::static_pointer_cast<tzHorizontal3DLine>(weak.lock()))
                self->FrameEvent(name, args);
        });
    // The frame is created before the size is set because Resize and ReDrawFrame both use m_frame.
    SetWidth(kInitialWidth);
    SetHeight(kHeight);
    // The frame was created with the width the control had earlier; this fits it to the new one.
    ReDrawFrame();
}

void tzHorizontal3DLine::InitProperties() {
    m_maskColor = 0;
}

// The frame and the field are set directly, bypassing the setters, so loading does not report a
// change.
void tzHorizontal3DLine::ReadProperties(PropertyBag& bag) {
    m_frame->SetBackColor(bag.ReadLong("BackColor", static_cast<int32_t>(kDefaultBackColor)));
    m_maskColor = bag.ReadLong("MaskColor", 0);
}

void tzHorizontal3DLine::WriteProperties(PropertyBag& bag) {
    // The cast keeps the bits: the default 0x8000000F is stored as the signed number -2147483633,
    // the same form that ReadProperties passes as its default.
    bag.WriteLong("BackColor", static_cast<int32_t>(m_frame->BackColor()),
                  static_cast<int32_t>(kDefaultBackColor));
    bag.WriteLong("MaskColor", m_maskColor, 0);
}

void tzHorizontal3DLine::Resize() {
    // Each step runs under its own error guard, so a failure to set the height does not prevent
    // the frame from being fitted. A resize to 3000 by 500 ends as a control of 3000 by 130 with a
    // frame of 3000 by 135.
    runtime::ResumeNext next;
    next([&] { SetHeight(kHeight); });
    next([&] { ReDrawFrame(); });
}

// ---- interface ----

void tzHorizontal3DLine::ReDrawFrame() {
    // A failed move is passed over, so neither a client calling this method nor Initialize sees an
    // error from it.
    runtime::ResumeNext()([&] { m_frame->Move(0, 0, Width(), kFrameHeight); });
}

OLE_COLOR tzHorizontal3DLine::FrameBackColor() const {
    return m_frame->BackColor();
}

// The frame holds the only copy of the colour, which FrameBackColor and WriteProperties read back
// from it.
void tzHorizontal3DLine::SetFrameBackColor(OLE_COLOR value) {
    m_frame->SetBackColor(value);
    PropertyChanged("BackColor");
}

void tzHorizontal3DLine::SetMaskColorValue(int32_t value) {
    m_maskColor = value;
    PropertyChanged("MaskColor");
}

// ---- the frame's events, passed on unchanged ----

void tzHorizontal3DLine::FrameEvent(const std::string& name, CallArgs args) {
    // The handler name joins child and event, for example Frame1_MouseUp.
    const std::string handler = "Frame1_" + name;
    CallHandler(handler.c_str(), [&] {
        if (name == "DblClick") {
            RaiseEvent(event::kDblClick);
        } else if (name == "Click") {
            RaiseEvent(event::kClick);
        } else if (args.size() >= 4) {
            // Reached only with at least four arguments, so the reads up to args[3] are in range.
            // Other events of that size raise nothing.
            int16_t button = args[0].ToInteger(), shift = args[1].ToInteger();
            float x = args[2].ToSingle(), y = args[3].ToSingle();
            if (name == "MouseUp") RaiseEvent(event::kMouseUp, button, shift, x, y);
            if (name == "MouseMove") RaiseEvent(event::kMouseMove, button, shift, x, y);
            if (name == "MouseDown") RaiseEvent(event::kMouseDown, button, shift, x, y);
        }
    });
}

}  // namespace line3d
