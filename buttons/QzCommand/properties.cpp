// QzCommand's accessors, its life-cycle handlers and its persistence.
#include <limits>

#include "buttons/QzCommand/qzcommand.h"
#include "host/base/error.h"
#include "host/platform/user/tooltip.h"
#include "host/platform/user/user.h"
#include "host/runtime/errors.h"

namespace qzcommand {

namespace {

constexpr uint32_t kDefaultFontColorOnHover = 0xFF0000;
constexpr uint32_t kDefaultToolTipBackColor = 0x80000018;
constexpr uint32_t kDefaultToolTipForeColor = 0x80000017;
constexpr uint32_t kDefaultGradientFromColor = 0x80000014;
constexpr uint32_t kDefaultGradientToColor = 0x80000010;
constexpr uint32_t kDefaultBackColor = 0x8000000F;
constexpr uint32_t kDefaultForeColor = 0x80000012;

// Property bags store colours as signed longs. A value with the top bit set turns negative, so
// 0x80000018 becomes -2147483624, and converting it back to uint32_t restores the same bits.
int32_t AsLong(uint32_t colour) {
    return static_cast<int32_t>(colour);
}

}  // namespace

// The pixel scale has to be set before Initialize runs, because ScaleX and ScaleY there convert
// the design twips into whatever scale is current.
QzCommand::QzCommand() {
    SetDesignedExtent(1230, 510);
    SetScaleMode(runtime::kScalePixels);
    SetAutoRedraw(true);
}

// ---- life cycle ----

void QzCommand::Initialize() {
    // Designed at 45, 90 twips with 330 x 330 twips, in the control's pixel scale.
    runtime::Placement design;
    design.name = "imgPicture";
    design.left = ScaleX(45, runtime::kScaleTwips);
    design.top = ScaleY(90, runtime::kScaleTwips);
    design.width = ScaleX(330, runtime::kScaleTwips);
    design.height = ScaleY(330, runtime::kScaleTwips);
    m_image = runtime::intrinsics::Create<runtime::intrinsics::Image>(*this, design);
    // The control owns m_image, and the image owns this handler. A shared_ptr captured here would
    // close a cycle and neither would be freed, so the handler holds a weak reference and ignores
    // events that arrive after the control has gone.
    std::weak_ptr<base::Object> weak = shared_from_this();
    m_image->SetEventHandler(
        [weak](runtime::intrinsics::Intrinsic&, const std::string& event, runtime::CallArgs args) {
            auto self = std::static_pointer_cast<QzCommand>(weak.lock());
            if (self) self->ImageEvent(event, args);
        });
}

// Sets the starting values of a control that has no saved state. They repeat the defaults in
// ReadProperties, so a change to one belongs in the other too. Fields not assigned here, such as
// the offsets and the tooltip texts, keep the values they already had. Without an extender the
// caption starts empty.
void QzCommand::InitProperties() {
    runtime::ExtenderRef extender = ExtenderObject();
    m_caption = extender ? extender->Name() : std::string();
    m_useHoverProperties = true;
    m_useGradientFill = true;
    m_gradientInverseOnPress = true;
    m_captionAlignment = kCenterMiddle;
    m_pictureAlignment = kLeftMiddle;
    m_fontColorOnHover = kDefaultFontColorOnHover;
    m_toolTipBackColor = kDefaultToolTipBackColor;
    m_toolTipForeColor = kDefaultToolTipForeColor;
    m_gradientOrientation = kGradientVertical;
    m_gradientFromColor = kDefaultGradientFromColor;
    m_gradientToColor = kDefaultGradientToColor;
    SetFont(Ambient().Font());
    m_picture = runtime::LoadPicture("");
}

// Loads the saved state straight into the fields, and through base setters such as SetBackColor,
// not through the Put accessors. Loading therefore sends no PropertyChanged and asks for no layout
// or redraw of its own. The second argument of each read is the value used when the bag has no
// entry.
void QzCommand::ReadProperties(runtime::PropertyBag& bag) {
    runtime::ExtenderRef extender = ExtenderObject();
    std::string name = extender ? extender->Name() : std::string();
    // The fallback is the control's current name, so a caption that was never saved follows the
    // name the control has at load time.
    m_caption = bag.ReadString("Caption", name);
    m_captionAlignment = bag.ReadLong("CaptionAlignment", kCenterMiddle);
    m_captionXOffset = bag.ReadLong("CaptionXOffset", 0);
    m_captionYOffset = bag.ReadLong("CaptionYOffset", 0);
    m_useHoverProperties = bag.ReadBool("UseHoverProperties", true);
    m_fontBoldOnHover = bag.ReadBool("FontBoldOnHover", false);
    m_fontColorOnHover = bag.ReadLong("FontColorOnHover", AsLong(kDefaultFontColorOnHover));
    SetBackColor(bag.ReadLong("BackColor", AsLong(kDefaultBackColor)));
    SetForeColor(bag.ReadLong("ForeColor", AsLong(kDefaultForeColor)));
    SetFont(bag.ReadFont("Font", Ambient().Font()));
    m_picture = bag.ReadPicture("Picture", nullptr);
    m_pictureAlignment = bag.ReadLong("PictureAlignment", kLeftMiddle);
    m_pictureXOffset = bag.ReadLong("PictureXOffset", 0);
    m_pictureYOffset = bag.ReadLong("PictureYOffset", 0);
    m_alwaysShowBorder = bag.ReadBool("AlwaysShowBorder", false);
    m_toolTip = bag.ReadString("ToolTip", "");
    m_toolTipTitle = bag.ReadString("ToolTipTitle", "");
    m_toolTipBackColor = bag.ReadLong("ToolTipBackColor", AsLong(kDefaultToolTipBackColor));
    m_toolTipForeColor = bag.ReadLong("ToolTipForeColor", AsLong(kDefaultToolTipForeColor));
    m_toolTipIcon = bag.ReadLong("ToolTipIcon", 0);
    m_toolTipStyle = bag.ReadLong("ToolTipStyle", 0);
    m_border3DStyle = bag.ReadLong("Border3DStyle", 0);
    m_gradientOrientation = bag.ReadLong("GradientOrientation", kGradientVertical);
    m_useGradientFill = bag.ReadBool("UseGradientFill", true);
    m_gradientFromColor = bag.ReadLong("GradientFromColor", AsLong(kDefaultGradientFromColor));
    m_gradientToColor = bag.ReadLong("GradientToColor", AsLong(kDefaultGradientToColor));
    m_gradientInverseOnPress = bag.ReadBool("GradientInverseOnPress", true);
    m_toolTipCentered = bag.ReadBool("ToolTipCentered", false);
    SetMousePointer(bag.ReadInteger("MousePointer", 0));
    SetEnabled(bag.ReadBool("Enabled", true));
    // The tooltip structure keeps its own copy of the text, so it has to be brought in line with
    // the field after loading, as SetToolTip does for later changes.
    m_tipToolInfo.text = m_toolTip;
}

// The last argument of each write is the default, which lets the bag leave out a value equal to
// it. Each one must match the fallback in ReadProperties: if GradientInverseOnPress were written
// against true but read with false, an untouched control would come back changed.
void QzCommand::WriteProperties(runtime::PropertyBag& bag) {
    runtime::ExtenderRef extender = ExtenderObject();
    std::string name = extender ? extender->Name() : std::string();
    bag.WriteString("Caption", m_caption, name);
    bag.WriteLong("CaptionAlignment", m_captionAlignment, kCenterMiddle);
    bag.WriteLong("CaptionXOffset", m_captionXOffset, 0);
    bag.WriteLong("CaptionYOffset", m_captionYOffset, 0);
    bag.WriteBoolean("UseHoverProperties", m_useHoverProperties, true);
    bag.WriteBoolean("FontBoldOnHover", m_fontBoldOnHover, false);
    bag.WriteLong("FontColorOnHover", AsLong(m_fontColorOnHover), AsLong(kDefaultFontColorOnHover));
    bag.WriteLong("BackColor", AsLong(BackColor()), AsLong(kDefaultBackColor));
    bag.WriteLong("ForeColor", AsLong(ForeColor()), AsLong(kDefaultForeColor));
    // The font is compared with the container's ambient font, so a control that uses the
    // container's font can go on following it.
    bag.WriteFont("Font", Font(), Ambient().Font());
    // The default is an empty object reference, the counterpart of the nullptr that ReadPicture is
    // given.
    bag.WriteProperty("Picture", base::Variant(base::ObjectRef(m_picture)),
                      base::Variant(base::ObjectRef()));
    bag.WriteLong("PictureAlignment", m_pictureAlignment, kLeftMiddle);
    bag.WriteLong("PictureXOffset", m_pictureXOffset, 0);
    bag.WriteLong("PictureYOffset", m_pictureYOffset, 0);
    bag.WriteBoolean("AlwaysShowBorder", m_alwaysShowBorder, false);
    bag.WriteString("ToolTip", m_toolTip, "");
    bag.WriteString("ToolTipTitle", m_toolTipTitle, "");
    bag.WriteLong("ToolTipBackColor", AsLong(m_toolTipBackColor), AsLong(kDefaultToolTipBackColor));
    bag.WriteLong("ToolTipForeColor", AsLong(m_toolTipForeColor), AsLong(kDefaultToolTipForeColor));
    bag.WriteLong("ToolTipIcon", m_toolTipIcon, 0);
    bag.WriteLong("ToolTipStyle", m_toolTipStyle, 0);
    bag.WriteLong("Border3DStyle", m_border3DStyle, 0);
    bag.WriteLong("GradientOrientation", m_gradientOrientation, kGradientVertical);
    bag.WriteBoolean("UseGradientFill", m_useGradientFill, true);
    bag.WriteLong("GradientFromColor", AsLong(m_gradientFromColor),
                  AsLong(kDefaultGradientFromColor));
    bag.WriteLong("GradientToColor", AsLong(m_gradientToColor), AsLong(kDefaultGradientToColor));
    bag.WriteBoolean("GradientInverseOnPress", m_gradientInverseOnPress, true);
    bag.WriteBoolean("ToolTipCentered", m_toolTipCentered, false);
    bag.WriteInteger("MousePointer", MousePointer(), 0);
    bag.WriteBoolean("Enabled", Enabled(), true);
}

void QzCommand::Terminate() {
    // The tooltip is a window of its own, held by handle, so it has to be destroyed explicitly.
    DestroyToolTip();
}

// ---- accessors ----
// Layout, redraw and notify also when the value is unchanged, as a designer expects after
// typing the same value again.

void QzCommand::SetBorder3DStyle(int32_t value) {
    // The setters that affect layout share this order: store, lay out, redraw, notify. Layout
    // needs the new value, and the redraw needs the new positions. The style is not checked
    // against the enumeration.
    m_border3DStyle = value;
    CalcContentLayout();
    Redraw();
    PropertyChanged("Border3DStyle");
}

void QzCommand::SetCaption(std::string value) {
    m_caption = std::move(value);
    CalcContentLayout();
    Redraw();
    PropertyChanged("Caption");
}

void QzCommand::SetCaptionAlignment(int32_t value) {
    m_captionAlignment = value;
    CalcContentLayout();
    Redraw();
    PropertyChanged("CaptionAlignment");
}

void QzCommand::SetCaptionXOffset(int32_t value) {
    m_captionXOffset = value;
    CalcContentLayout();
    Redraw();
    PropertyChanged("CaptionXOffset");
}

void QzCommand::SetCaptionYOffset(int32_t value) {
    m_captionYOffset = value;
    CalcContentLayout();
    Redraw();
    PropertyChanged("CaptionYOffset");
}

void QzCommand::SetPictureAlignment(int32_t value) {
    m_pictureAlignment = value;
    CalcContentLayout();
    Redraw();
    PropertyChanged("PictureAlignment");
}

void QzCommand::SetPictureXOffset(int32_t value) {
    m_pictureXOffset = value;
    CalcContentLayout();
    Redraw();
    PropertyChanged("PictureXOffset");
}

void QzCommand::SetPictureYOffset(int32_t value) {
    m_pictureYOffset = value;
    CalcContentLayout();
    Redraw();
    PropertyChanged("PictureYOffset");
}

void QzCommand::SetGradientOrientation(int32_t value) {
    // Unlike the setters above, this one and the next three return early on an equal value, with
    // no redraw and no notification.
    if (value == m_gradientOrientation) return;
    m_gradientOrientation = value;
    CalcContentLayout();
    Redraw();
    PropertyChanged("GradientOrientation");
}

void QzCommand::SetUseGradientFill(bool value) {
    if (value == m_useGradientFill) return;
    m_useGradientFill = value;
    CalcContentLayout();
    Redraw();
    PropertyChanged("UseGradientFill");
}

// Colours do not move the caption or the picture, so the layout step is left out here and in
// SetGradientToColor.
void QzCommand::SetGradientFromColor(uint32_t value) {
    if (value == m_gradientFromColor) return;
    m_gradientFromColor = value;
    Redraw();
    PropertyChanged("GradientFromColor");
}

void QzCommand::SetGradientToColor(uint32_t value) {
    if (value == m_gradientToColor) return;
    m_gradientToColor = value;
    Redraw();
    PropertyChanged("GradientToColor");
}

void QzCommand::SetGradientInverseOnPress(bool value) {
    m_gradientInverseOnPress = value;
    Redraw();
    PropertyChanged("GradientInverseOnPress");
}

void QzCommand::SetAlwaysShowBorder(bool value) {
    m_alwaysShowBorder = value;
    // Only the border is drawn, at once: raised for true, none for false. The face is not redrawn.
    DrawBorder(value ? kBorderRaised : kBorderNone);
    PropertyChanged("AlwaysShowBorder");
}

// SetForeColor only sets the colour, which is what ReadProperties needs. This wrapper is the
// property put and adds the drawing and the notification.
void QzCommand::PutForeColor(uint32_t value) {
    SetForeColor(value);
    Redraw();
    // The border goes on after the face, in its current state, so that a button that is raised or
    // pressed keeps its look.
    DrawBorder(m_currentBorderState);
    PropertyChanged("ForeColor");
}

void QzCommand::PutBackColor(uint32_t value) {
    SetBackColor(value);
    Redraw();
    DrawBorder(m_currentBorderState);
    PropertyChanged("BackColor");
}

// A new font changes the size of the text, so the layout is worked out again before drawing.
void QzCommand::PutFont(runtime::FontRef font) {
    SetFont(font);
    CalcContentLayout();
    Redraw();
    PropertyChanged("Font");
}

void QzCommand::PutPicture(runtime::PictureRef picture) {
    // Each step is handed over separately, in the manner of On Error Resume Next, so an error in
    // one, such as the layout of an unusual picture, does not keep the later ones from running.
    runtime::ResumeNext next;
    next([&] { m_picture = std::move(picture); });
    next([&] { CalcContentLayout(); });
    next([&] { Redraw(); });
    next([&] { PropertyChanged("Picture"); });
}

void QzCommand::SetToolTip(std::string value) {
    m_tipToolInfo.text = value;
    // Without a tooltip window there is nothing to update, and the text waits in m_tipToolInfo.
    // The structure must be filled before the message is sent, because the message carries it.
    if (m_toolTipHwnd) SendToolInfo(TTM_UPDATETIPTEXTA);
    // The move comes last, since value is still needed for the copy above.
    m_toolTip = std::move(value);
    PropertyChanged("ToolTip");
}

// These take effect at the next tooltip creation or the next hover, press or release.
void QzCommand::SetToolTipBackColor(uint32_t value) {
    m_toolTipBackColor = value;
    PropertyChanged("ToolTipBackColor");
}

void QzCommand::SetToolTipForeColor(uint32_t value) {
    m_toolTipForeColor = value;
    PropertyChanged("ToolTipForeColor");
}

void QzCommand::SetToolTipCentered(bool value) {
    m_toolTipCentered = value;
    PropertyChanged("ToolTipCentered");
}

void QzCommand::SetToolTipIcon(int32_t value) {
    m_toolTipIcon = value;
    PropertyChanged("ToolTipIcon");
}

void QzCommand::SetToolTipStyle(int32_t value) {
    m_toolTipStyle = value;
    PropertyChanged("ToolTipStyle");
}

void QzCommand::SetToolTipTitle(std::string value) {
    m_toolTipTitle = std::move(value);
    PropertyChanged("ToolTipTitle");
}

void QzCommand::SetFontBoldOnHover(bool value) {
    m_fontBoldOnHover = value;
    PropertyChanged("FontBoldOnHover");
}

void QzCommand::SetFontColorOnHover(uint32_t value) {
    m_fontColorOnHover = value;
    PropertyChanged("FontColorOnHover");
}

void QzCommand::SetUseHoverProperties(bool value) {
    m_useHoverProperties = value;
    PropertyChanged("UseHoverProperties");
}

// A pointer the surface cannot take raises its error and is not reported as a change.
void QzCommand::PutMousePointer(int32_t value) {
    // Callers pass a long but the surface takes 16 bits, so the range is checked before the cast.
    // 32767 passes, while 32768 raises an overflow instead of wrapping to -32768.
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        base::Raise(base::kErrOverflow);
    SetMousePointer(static_cast<int16_t>(value));
    // Reached only when SetMousePointer has returned normally.
    PropertyChanged("MousePointer");
}

// Adds the change notification to the base setter, which ReadProperties calls directly.
void QzCommand::PutEnabled(bool value) {
    SetEnabled(value);
    PropertyChanged("Enabled");
}

void QzCommand::SetValue(bool value) {
    // Nothing is stored. Setting true acts as a click made from code, and it does so each time,
    // even twice in a row; setting false does nothing.
    if (value) RaiseEvent(event::kClick);
}

}  // namespace qzcommand
