// ucSlidePanel's design, accessors and persistence. The panel keeps almost nothing of its own:
// a get reads the child control that holds the setting and a save stores what that child holds.
#include "host/base/numbers.h"
#include "host/platform/user/draw/draw.h"
#include "host/runtime/font.h"
#include "panels/ucSlidePanel/slidepanel.h"

namespace slidepanel {

namespace {

using runtime::intrinsics::Shape;
using runtime::intrinsics::Timer;

// The high bit marks a system colour and the low byte is its index, 15 here and 12 below. The
// value thus stays tied to the colour scheme and is not a fixed RGB.
constexpr uint32_t kButtonFace = 0x8000000F;
constexpr uint32_t kAppWorkspace = 0x8000000C;
// The default for both reading and writing the caption, so the two must share it. A new panel does
// not use it: InitProperties takes the control's name.
constexpr const char* kDefaultCaption = "ucPanelButton";

// Gives the RGB of the moment, unlike the two constants above, which follow the colour scheme. As
// a default for the font colours it can therefore differ between a save and a later load.
int32_t ButtonTextRgb() {
    return static_cast<int32_t>(GetSysColor(COLOR_BTNTEXT));
}

// A property put's value as the 16-bit integer the child control takes (error 6 beyond it).
int16_t As16(int32_t value) {
    // Holds -32768 to 32767: 40000 raises the error, and since the conversion comes before the
    // child or surface is called, the old setting stays.
    return base::CInt(value);
}

}  // namespace

// Sets only the size and scale; children need shared_from_this, which is not usable in a
// constructor. The size in twips is also the default ScaleWidth and ScaleHeight: at 15 twips a
// pixel, 170 by 115 pixels.
ucSlidePanel::ucSlidePanel() {
    SetDesignedExtent(2550, 1725);
    SetScaleMode(runtime::kScaleTwips);
}

// ---- the design ----

void ucSlidePanel::Initialize() {
    CreateDesign();
}

void ucSlidePanel::CreateDesign() {
    // These are the header's settings as designed. InitProperties or ReadProperties then replaces
    // several of them, for example style 5 with the default 8.
    runtime::PropertyBag designed;
    designed.Set("Caption", base::Variant("riDadude1"));
    designed.Set("Style", base::Variant(int32_t{5}));
    designed.Set("IconAlign", base::Variant(int32_t{1}));
    designed.Set("iNonThemeStyle", base::Variant(int32_t{0}));
    designed.Set("Tooltiptitle", base::Variant(""));
    designed.Set("ToolTipIcon", base::Variant(int32_t{0}));
    designed.Set("ToolTipType", base::Variant(int32_t{0}));
    designed.Set("ttForeColor", base::Variant(int32_t{0}));
    designed.Set("Font", base::Variant(std::static_pointer_cast<base::Object>(
                             runtime::StdFont::Create("Verdana", 8.25))));
    runtime::Placement button;
    button.name = "PanelButton";
    button.left = 120;
    button.top = 120;
    button.width = 1815;
    button.height = 420;
    m_button = CreateChild("Vellacord.riDadude", button, designed);

    runtime::Placement timer;
    timer.name = "Timer1";
    m_timer = runtime::intrinsics::Create<Timer>(*this, timer);
    // Stopped from the start, so no tick arrives while the panel is still being built.
    m_timer->SetEnabled(false);
    // The panel owns the timer and the timer owns the handler. A strong pointer in the handler
    // would close that ring, and the panel would never be freed.
    std::weak_ptr<runtime::UserControl> self =
        std::static_pointer_cast<runtime::UserControl>(shared_from_this());
    m_timer->SetEventHandler(
        [self](runtime::intrinsics::Intrinsic&, const std::string& event, runtime::CallArgs) {
            // The lock yields null once the panel is gone and otherwise keeps it alive until the
            // tick is finished.
            auto panel = std::static_pointer_cast<ucSlidePanel>(self.lock());
            if (!panel || event != "Timer") return;
            panel->CallHandler("Timer1_Timer", [&] { panel->Tick(); });
        });

    runtime::Placement frame;
    frame.name = "PanelFrame";
    frame.left = 0;
    frame.top = 0;
    frame.width = 1995;
    frame.height = 1335;
    m_frame = runtime::intrinsics::Create<Shape>(*this, frame);
    m_frame->SetBorderColor(kAppWorkspace);
}

// Raises a runtime error when the child has not been created yet, so a caller never works through
// a null pointer. Frame and Clock do the same.
runtime::Extender& ucSlidePanel::Button() const {
    if (!m_button) base::Raise(base::kErrObjectVariable);
    return *m_button;
}

Shape& ucSlidePanel::Frame() const {
    if (!m_frame) base::Raise(base::kErrObjectVariable);
    return *m_frame;
}

Timer& ucSlidePanel::Clock() const {
    if (!m_timer) base::Raise(base::kErrObjectVariable);
    return *m_timer;
}

// Reads by dispatch id, so the header's class need not be known here; the result is a Variant that
// each get converts to its own type.
base::Variant ucSlidePanel::HeaderGet(int32_t dispid) const {
    return runtime::GetPropertyById(m_button, dispid);
}

void ucSlidePanel::HeaderPut(int32_t dispid, base::Variant value) {
    runtime::PutPropertyById(m_button, dispid, std::move(value));
}

void ucSlidePanel::HeaderPutByRef(int32_t dispid, base::Variant value) {
    // The reference points at this function's own parameter. It is valid for the length of the
    // call, and anything the header writes back through it is dropped.
    runtime::PutPropertyById(m_button, dispid, base::Variant::ByRef(&value));
}

// For object properties: the header is given the reference itself, through a put of its own kind,
// where the two puts above pass a value.
void ucSlidePanel::HeaderPutRef(int32_t dispid, base::Variant object) {
    runtime::PutPropertyRefById(m_button, dispid, base::Variant::ByRef(&object));
}

// Asks the parent by name, because not every container has a BackColor; a runtime error from that
// falls back to the ambient colour.
uint32_t ucSlidePanel::ContainerBackColor() {
    try {
        return static_cast<uint32_t>(runtime::GetProperty(Parent(), "BackColor").ToLong());
    } catch (const base::Error&) {
        return Ambient().BackColor();
    }
}

// ---- members passed to the surface ----

void ucSlidePanel::SetAutoRedrawValue(bool value) {
    SetAutoRedraw(value);
    PropertyChanged("AutoRedraw");
}

void ucSlidePanel::SetClipBehaviorValue(int32_t value) {
    SetClipBehavior(As16(value));
    PropertyChanged("ClipBehavior");
}

void ucSlidePanel::SetClipControlsValue(bool value) {
    SetClipControls(value);
    // The contained back style runs opposite to the flag: true gives 0, false gives 1.
    // SetPanelBackColor also sets it, so the later of the two calls decides.
    SetContainedBackStyle(value ? 0 : 1);
    Refresh();
    PropertyChanged("ClipControls");
}

base::ObjectRef ucSlidePanel::ControlsObject() {
    // The collection lives inside the panel: the reference keeps the panel alive.
    return base::ObjectRef(shared_from_this(), &Controls());
}

void ucSlidePanel::SetScaleHeightValue(float value) {
    SetScaleHeight(value);
    PropertyChanged("ScaleHeight");
}

void ucSlidePanel::SetScaleLeftValue(float value) {
    SetScaleLeft(value);
    PropertyChanged("ScaleLeft");
}

void ucSlidePanel::SetScaleModeValue(int32_t value) {
    SetScaleMode(As16(value));
    PropertyChanged("ScaleMode");
}

void ucSlidePanel::SetScaleTopValue(float value) {
    SetScaleTop(value);
    PropertyChanged("ScaleTop");
}

void ucSlidePanel::SetScaleWidthValue(float value) {
    SetScaleWidth(value);
    PropertyChanged("ScaleWidth");
}

namespace {

// A left-out argument and an Empty one both mean no scale given, so ScaleX(100) passes no value
// for either scale. Anything else must convert to a 16-bit integer.
std::optional<int16_t> ScaleArgument(const base::Variant& value) {
    if (runtime::IsMissing(value) || value.IsEmpty()) return std::nullopt;
    return value.ToInteger();
}

}  // namespace

float ucSlidePanel::ScaleXMethod(float width, base::Variant fromScale, base::Variant toScale) {
    return ScaleX(width, ScaleArgument(fromScale), ScaleArgument(toScale));
}

float ucSlidePanel::ScaleYMethod(float height, base::Variant fromScale, base::Variant toScale) {
    return ScaleY(height, ScaleArgument(fromScale), ScaleArgument(toScale));
}

// ---- members passed to the header ----

int32_t ucSlidePanel::ButtonStyle() const {
    return HeaderGet(header::kStyle).ToLong();
}

void ucSlidePanel::SetButtonStyle(int32_t value) {
    HeaderPutByRef(header::kStyle, base::Variant(value));
    PropertyChanged("ButtonStyle");
}

std::string ucSlidePanel::Caption() const {
    return HeaderGet(header::kCaption).ToString();
}

void ucSlidePanel::SetCaption(std::string value) {
    HeaderPutByRef(header::kCaption, base::Variant(std::move(value)));
    PropertyChanged("Caption");
}

int32_t ucSlidePanel::CaptionAlign() const {
    return HeaderGet(header::kCaptionAlign).ToLong();
}

void ucSlidePanel::SetCaptionAlign(int32_t value) {
    HeaderPutByRef(header::kCaptionAlign, base::Variant(value));
    PropertyChanged("CaptionAlign");
}

int32_t ucSlidePanel::IconAlign() const {
    return HeaderGet(header::kIconAlign).ToLong();
}

void ucSlidePanel::SetIconAlign(int32_t value) {
    HeaderPutByRef(header::kIconAlign, base::Variant(value));
    PropertyChanged("IconAlign");
}

int16_t ucSlidePanel::IconSize() const {
    return HeaderGet(header::kIconSize).ToInteger();
}

void ucSlidePanel::SetIconSize(int16_t value) {
    HeaderPutByRef(header::kIconSize, base::Variant(value));
    PropertyChanged("IconSize");
}

int32_t ucSlidePanel::NonThemeStyle() const {
    return HeaderGet(header::kNonThemeStyle).ToLong();
}

void ucSlidePanel::SetNonThemeStyle(int32_t value) {
    HeaderPutByRef(header::kNonThemeStyle, base::Variant(value));
    PropertyChanged("NonThemeStyle");
}

uint32_t ucSlidePanel::FontColor() const {
    return static_cast<uint32_t>(HeaderGet(header::kFontColor).ToLong());
}

void ucSlidePanel::SetFontColor(uint32_t value) {
    // Colours cross to the header as signed 32-bit numbers with the same bits: 0x8000000F travels
    // as -2147483633, and the get casts it back.
    HeaderPut(header::kFontColor, base::Variant(static_cast<int32_t>(value)));
    PropertyChanged("FontColor");
}

uint32_t ucSlidePanel::FontHighlightColor() const {
    return static_cast<uint32_t>(HeaderGet(header::kFontHighlightColor).ToLong());
}

void ucSlidePanel::SetFontHighlightColor(uint32_t value) {
    HeaderPut(header::kFontHighlightColor, base::Variant(static_cast<int32_t>(value)));
    PropertyChanged("FontHighlightColor");
}

base::ObjectRef ucSlidePanel::Icon() const {
    return HeaderGet(header::kIcon).ToObject();
}

void ucSlidePanel::SetIcon(base::ObjectRef value) {
    HeaderPutRef(header::kIcon, base::Variant(std::move(value)));
    PropertyChanged("Icon");
}

base::ObjectRef ucSlidePanel::PanelFont() const {
    return HeaderGet(header::kFont).ToObject();
}

void ucSlidePanel::SetPanelFont(base::ObjectRef value) {
    auto font = std::dynamic_pointer_cast<runtime::StdFont>(value);
    // Tested before anything changes, so a wrong object leaves both fonts as they were. A null
    // reference passes the test and goes on to both.
    if (value && !font) base::Raise(base::kErrTypeMismatch);
    // The surface and the header are given the same font object.
    SetFont(font);
    HeaderPutRef(header::kFont, base::Variant(std::move(value)));
    PropertyChanged("Font");
}

// ---- header geometry ----

int32_t ucSlidePanel::ButtonHeight() const {
    return base::CLng(Button().Height());
}

void ucSlidePanel::SetButtonHeight(int32_t value) {
    // With a gap of 50 and a new height of 600, a panel 500 high grows to 600 + 2 * 50 = 700,
    // while one 650 high keeps its height.
    Button().SetHeight(static_cast<float>(value));
    // Only the header itself must fit: its gaps may be cut off.
    if (Height() < static_cast<float>(value))
        SetHeight(static_cast<float>(value + 2.0 * m_buttonPad));
    Resize();
    PropertyChanged("ButtonHeight");
}

void ucSlidePanel::SetButtonPad(int32_t value) {
    m_buttonPad = value;
    // Here the gaps do count: a 375 header with a gap of 50 needs 475. The panel grows to that but
    // does not shrink when the gap gets smaller.
    float needed = static_cast<float>(Button().Height() + 2.0 * value);
    if (needed > Height()) SetHeight(needed);
    Resize();
    PropertyChanged("ButtonPad");
}

int32_t ucSlidePanel::ClosedHeight() const {
    return ButtonHeight() + 2 * m_buttonPad;
}

// ---- the frame ----

uint32_t ucSlidePanel::FrameColor() const {
    return Frame().BorderColor();
}

void ucSlidePanel::SetFrameColor(uint32_t value) {
    // Remembered apart from the border itself, because hiding the frame overwrites the border
    // colour and showing it again needs this one.
    m_savedFrameColor = value;
    Frame().SetBorderColor(value);
    PropertyChanged("FrameColor");
}

int16_t ucSlidePanel::FrameShape() const {
    return Frame().ShapeKind();
}

void ucSlidePanel::SetFrameShape(int32_t value) {
    Frame().SetShapeKind(As16(value));
    PropertyChanged("FrameShape");
}

int16_t ucSlidePanel::FrameThickness() const {
    return Frame().BorderWidth();
}

void ucSlidePanel::SetFrameThickness(int32_t value) {
    Frame().SetBorderWidth(As16(value));
    PropertyChanged("FrameThickness");
}

void ucSlidePanel::SetFrameVisible(bool value) {
    // The flag records the choice for saving. The shape stays visible either way, as it also
    // paints the panel's fill.
    m_frameVisible = value;
    // A hidden border takes the fill colour, so it vanishes against the fill.
    Frame().SetBorderColor(value ? m_savedFrameColor : PanelBackColor());
    PropertyChanged("FrameVisible");
}

// ---- the panel's own ----

uint32_t ucSlidePanel::PanelBackColor() const {
    return Frame().FillColor();
}

void ucSlidePanel::SetPanelBackColor(uint32_t value) {
    Frame().SetFillColor(value);
    // Fill style 0 is solid; with the transparent style 1 the new colour would not show.
    Frame().SetFillStyle(0);
    // Kept so that SetBackStyleValue can bring the colour back when the panel turns opaque again.
    m_panelColor = value;
    // The surface shows outside a round or oval frame.
    SetBackColor(ContainerBackColor());
    SetContainedBackStyle(1);
    PropertyChanged("BackColor");
}

void ucSlidePanel::SetBackStyleValue(int32_t value) {
    SetBackStyle(As16(value));
    if (value == 1) {
        Frame().SetFillStyle(0);
        Frame().SetFillColor(m_panelColor);
    } else {
        Frame().SetFillStyle(1);
        // Going transparent saves the current fill for the way back. A fill of 0 counts as not
        // set, and the surface's back colour is kept in its place.
        uint32_t fill = Frame().FillColor();
        m_panelColor = fill != 0 ? fill : BackColor();
    }
    PropertyChanged("BackStyle");
}

void ucSlidePanel::SetPanelEnabled(bool value) {
    m_enabled = value;
    // This put and SetEnabledControls both act on the contained controls and differ in the second
    // argument. The stored flag serves the save.
    SetContainedEnabled(value, true);
    PropertyChanged("Enabled");
}

void ucSlidePanel::SetEnabledControls(bool value) {
    m_enabledControls = value;
    SetContainedEnabled(value, false);
    PropertyChanged("EnabledControls");
}

void ucSlidePanel::SetPanelHitBehavior(int16_t value) {
    m_hitBehavior = value;
    SetHitBehavior(value);
    PropertyChanged("HitBehavior");
}

void ucSlidePanel::SetSpeedValue(int32_t value) {
    // Only stored here; the clock is not touched.
    m_speed = value;
    PropertyChanged("Speed");
}

// ---- persistence ----

void ucSlidePanel::InitProperties() {
    SetAutoRedrawValue(false);
    SetBackStyleValue(1);
    SetPanelBackColor(kButtonFace);
    SetButtonHeight(375);
    // At the designed height of 1725 the 375 header and its gaps need only 475, so neither of
    // these two puts resizes the panel.
    SetButtonPad(50);
    SetCaption(runtime::GetProperty(ExtenderObject(), "Name").ToString());
    SetCaptionAlign(1);
    SetClipBehaviorValue(1);
    // Comes after the back colour, which leaves the contained back style at 1; this call brings it
    // to 0.
    SetClipControlsValue(true);
    SetPanelEnabled(true);
    SetEnabledControls(true);
    SetFontColor(static_cast<uint32_t>(ButtonTextRgb()));
    SetFontHighlightColor(static_cast<uint32_t>(ButtonTextRgb()));
    SetFrameColor(kAppWorkspace);
    SetFrameShape(0);
    SetFrameThickness(1);
    SetFrameVisible(true);
    SetPanelHitBehavior(1);
    SetIconAlign(0);
    SetIconSize(16);
    SetNonThemeStyle(5);
    SetSpeedValue(spVeryFast);
    SetButtonStyle(8);
    SetIcon(nullptr);
    HeaderPutRef(header::kFont, HeaderGet(header::kFont));
    Frame().SetVisible(true);
    // Measured last, because the header puts above may have made the panel taller.
    m_openHeight = base::CLng(Height());
}

// Restores a saved panel. It writes to fields, children and surface directly, since the puts would
// report changes and resize or repaint halfway through the load. Each default must equal the one
// in WriteProperties.
void ucSlidePanel::ReadProperties(runtime::PropertyBag& bag) {
    // Stored only: nothing is enabled or disabled and the surface keeps its hit behaviour.
    m_buttonPad = bag.ReadLong("ButtonPad", 50);
    m_enabled = bag.ReadBool("Enabled", true);
    m_enabledControls = bag.ReadBool("EnabledControls", true);
    m_hitBehavior = bag.ReadInteger("HitBehavior", 1);
    m_speed = bag.ReadLong("Speed", spVeryFast);

    HeaderPutRef(header::kIcon, base::Variant(bag.ReadPicture("Icon", nullptr)));
    // The header's present font is the fallback, so a bag without a font leaves the designed one
    // in use.
    auto currentFont = std::dynamic_pointer_cast<runtime::StdFont>(PanelFont());
    HeaderPutRef(
        header::kFont,
        base::Variant(std::static_pointer_cast<base::Object>(bag.ReadFont("Font", currentFont))));

    SetAutoRedraw(bag.ReadBool("AutoRedraw", false));
    // The fill style stays the designed transparent one.
    Frame().SetFillColor(static_cast<uint32_t>(bag.ReadLong("BackColor", kButtonFace)));
    SetBackStyle(bag.ReadInteger("BackStyle", 1));

    HeaderPutByRef(header::kCaption, base::Variant(bag.ReadString("Caption", kDefaultCaption)));
    HeaderPutByRef(header::kCaptionAlign, base::Variant(bag.ReadLong("CaptionAlign", 1)));
    SetClipBehavior(bag.ReadInteger("ClipBehavior", 1));
    SetClipControls(bag.ReadBool("ClipControls", true));

    HeaderPut(header::kFontColor, base::Variant(bag.ReadLong("FontColor", ButtonTextRgb())));
    HeaderPut(header::kFontHighlightColor,
              base::Variant(bag.ReadLong("FontHighlightColor", ButtonTextRgb())));

    // Sets the header alone: unlike SetButtonHeight, it neither grows the panel nor lays it out
    // again.
    Button().SetHeight(bag.ReadSingle("ButtonHeight", 375));
    HeaderPutByRef(header::kIconAlign, base::Variant(bag.ReadLong("IconAlign", 0)));
    HeaderPutByRef(header::kIconSize, base::Variant(bag.ReadInteger("IconSize", 16)));
    HeaderPutByRef(header::kNonThemeStyle, base::Variant(bag.ReadLong("NonThemeStyle", 5)));
    HeaderPutByRef(header::kStyle, base::Variant(bag.ReadLong("ButtonStyle", 8)));

    Frame().SetBorderColor(static_cast<uint32_t>(bag.ReadLong("FrameColor", kAppWorkspace)));
    // Taken from the loaded border, so showing the frame later has a colour to return to.
    m_savedFrameColor = Frame().BorderColor();
    Frame().SetShapeKind(bag.ReadInteger("FrameShape", 0));
    Frame().SetBorderWidth(bag.ReadInteger("FrameThickness", 1));
    m_frameVisible = bag.ReadBool("FrameVisible", true);

    SetScaleHeight(bag.ReadSingle("ScaleHeight", 1725));
    SetScaleLeft(bag.ReadSingle("ScaleLeft", 0));
    SetScaleMode(bag.ReadInteger("ScaleMode", 1));
    SetScaleTop(bag.ReadSingle("ScaleTop", 0));
    SetScaleWidth(bag.ReadSingle("ScaleWidth", 2550));

    m_savedChildBackColor = ContainerBackColor();
    m_panelColor = ContainerBackColor();
    // Must come before the branch below, which shrinks the panel in user mode; taken afterwards,
    // the closed height would be remembered as the open one.
    m_openHeight = base::CLng(Height());

    // In user mode the panel starts closed with its frame hidden. In the designer it stays at full
    // height with the frame shown, so its contents can be edited.
    if (Ambient().UserMode()) {
        Frame().SetVisible(false);
        float closed = ClosedExtent();
        Frame().SetHeight(closed);
        SetHeight(closed);
        Refresh();
    } else {
        Frame().SetVisible(true);
    }
}

// Stores what the children and the surface hold now, and the fields for settings that live nowhere
// else. Whether the panel is open is not stored: ReadProperties derives the starting state from
// the height and the user mode.
void ucSlidePanel::WriteProperties(runtime::PropertyBag& bag) {
    // Read once, so both font colours are compared with the same default.
    const int32_t buttonText = ButtonTextRgb();
    bag.WriteBoolean("AutoRedraw", AutoRedraw(), false);
    // Both value and default are cast, because the bag takes signed numbers and these colours have
    // the high bit set.
    bag.WriteLong("BackColor", static_cast<int32_t>(PanelBackColor()),
                  static_cast<int32_t>(kButtonFace));
    bag.WriteInteger("BackStyle", BackStyle(), 1);
    bag.WriteSingle("ButtonHeight", Button().Height(), 375);
    bag.WriteLong("ButtonPad", m_buttonPad, 50);
    bag.WriteString("Caption", Caption(), kDefaultCaption);
    bag.WriteLong("CaptionAlign", CaptionAlign(), 1);
    bag.WriteInteger("ClipBehavior", ClipBehavior(), 1);
    bag.WriteBoolean("ClipControls", ClipControls(), true);
    bag.WriteBoolean("Enabled", m_enabled, true);
    bag.WriteBoolean("EnabledControls", m_enabledControls, true);
    bag.WriteFont("Font", std::dynamic_pointer_cast<runtime::StdFont>(PanelFont()));
    bag.WriteLong("FontColor", static_cast<int32_t>(FontColor()), buttonText);
    bag.WriteLong("FontHighlightColor", static_cast<int32_t>(FontHighlightColor()), buttonText);
    bag.WriteLong("FrameColor", static_cast<int32_t>(FrameColor()),
                  static_cast<int32_t>(kAppWorkspace));
    bag.WriteInteger("FrameShape", FrameShape(), 0);
    bag.WriteInteger("FrameThickness", FrameThickness(), 1);
    bag.WriteBoolean("FrameVisible", m_frameVisible, true);
    bag.WriteInteger("HitBehavior", m_hitBehavior, 1);
    // The cast gives null when there is no icon or the object is not a StdPicture, and the bag is
    // then handed null.
    bag.WritePicture("Icon", std::dynamic_pointer_cast<runtime::StdPicture>(Icon()));
    bag.WriteLong("IconAlign", IconAlign(), 0);
    bag.WriteInteger("IconSize", IconSize(), 16);
    bag.WriteLong("NonThemeStyle", NonThemeStyle(), 5);
    bag.WriteLong("Speed", m_speed, spVeryFast);
    bag.WriteLong("ButtonStyle", ButtonStyle(), 8);
    bag.WriteSingle("ScaleHeight", ScaleHeight(), 1725);
    bag.WriteSingle("ScaleLeft", ScaleLeft(), 0);
    bag.WriteInteger("ScaleMode", ScaleMode(), 1);
    bag.WriteSingle("ScaleTop", ScaleTop(), 0);
    bag.WriteSingle("ScaleWidth", ScaleWidth(), 2550);
}

}  // namespace slidepanel
