// tySmartButton's accessors, the watched font and the persistence.
#include <cstdint>

#include "buttons/tySmartButton/tySmartButton.h"
#include "host/base/numbers.h"

namespace smartbuttons {

namespace {

// ReadProperties and WriteProperties both use the first two as defaults, so a change here alters
// what a stored control without these entries looks like. The window colours are for the canvas
// alone.
constexpr OLE_COLOR kButtonFace = 0x8000000F;
constexpr OLE_COLOR kButtonText = 0x80000012;
constexpr OLE_COLOR kWindowBackground = 0x80000005;
constexpr OLE_COLOR kWindowText = 0x80000008;
constexpr int32_t kOverTimerMs = 10;

// A Variant that holds a null object, which is different from the Empty Variant used as the
// default for Enabled.
base::Variant Nothing() {
    return base::Variant(base::ObjectRef());
}

// A null picture becomes a null object, the same value as Nothing(), so an unset picture matches
// its default when saved.
base::Variant PictureValue(const runtime::PictureRef& picture) {
    return base::Variant(std::static_pointer_cast<base::Object>(picture));
}

// Rounds halves to even and raises the overflow error for NaN or a value outside 32 bits, because
// casting such a value would be undefined.
int32_t RoundToLong(float value) {
    double rounded = base::RoundHalfEven(value);
    if (!(rounded >= INT32_MIN && rounded <= INT32_MAX)) base::Raise(base::kErrOverflow);
    return static_cast<int32_t>(rounded);
}

}  // namespace

// Children and font wait for Initialize: shared_from_this does not work until a shared_ptr owns
// the object, which is not yet so in a constructor.
tySmartButton::tySmartButton() {
    SetDesignedExtent(2505, 585);
    SetScaleMode(runtime::kScalePixels);
}

tySmartButton::~tySmartButton() {
    // The font can be shared and outlive the control, and its callback holds a bare this pointer,
    // so the registration must not remain.
    if (m_watchedFont) m_watchedFont->RemoveHolder(WatchKey());
}

// ---- the designed children ----

// PICT, the hidden canvas that RenderPicture draws on, and OverTimer, which ends the hover.
void tySmartButton::CreateDesignedChildren() {
    namespace in = runtime::intrinsics;
    // The size is just a start, since RenderPicture resizes the canvas to each picture it draws.
    // It is hidden and takes no tab stop, so the user never meets it.
    runtime::Placement canvas;
    canvas.name = "PICT";
    canvas.left = 0;
    canvas.top = 0;
    canvas.width = 32;
    canvas.height = 32;
    canvas.visible = false;
    canvas.tabStop = false;
    m_pict = in::Create<in::PictureBox>(*this, canvas);
    m_pict->SetBorderStyle(0);
    runtime::DrawingSurface& surface = m_pict->Surface();
    // The canvas is never visible, so it needs a persistent image for StretchBlt to copy from.
    surface.SetAutoRedraw(true);
    surface.SetScaleMode(runtime::kScalePixels);
    surface.SetForeColor(kWindowText);
    // This must follow the creation of m_pict, because SetCanvasBackColor does nothing while there
    // is no canvas.
    SetCanvasBackColor(kWindowBackground);

    runtime::Placement timer;
    timer.name = "OverTimer";
    timer.left = 0;
    timer.top = 0;
    m_overTimer = in::Create<in::Timer>(*this, timer);
    // The timer starts disabled and ticks only once SetOverTimer turns it on.
    m_overTimer->SetEnabled(false);
    m_overTimer->SetInterval(kOverTimerMs);
    // The timer holds its handler; a weak reference keeps it from holding the control.
    std::weak_ptr<base::Object> weak = shared_from_this();
    m_overTimer->SetEventHandler(
        [weak](in::Intrinsic&, const std::string& event, runtime::CallArgs) {
            // The lock fails once the control is going away, and a late tick then ends here. While
            // it succeeds, self keeps the control alive until the handler returns.
            auto self = std::static_pointer_cast<tySmartButton>(weak.lock());
            if (!self || event != "Timer") return;
            self->CallHandler("OverTimer_Timer", [&] { self->OverTimerTick(); });
        });
}

// The canvas's own background (its surface's), which shows through an icon's transparent parts.
void tySmartButton::SetCanvasBackColor(OLE_COLOR colour) {
    if (m_pict) m_pict->Surface().SetBackColor(colour);
}

// Does nothing before the timer exists or when it is already in the wanted state, so callers need
// not track that state.
void tySmartButton::SetOverTimer(bool on) {
    if (m_overTimer && m_overTimer->Enabled() != on) m_overTimer->SetEnabled(on);
}

// ---- the watched font ----

// The surface registers with the font under its own address, which is this object's too; the
// watch takes another key so that neither replaces the other.
const void* tySmartButton::WatchKey() const {
    return &m_watchedFont;
}

// Leaves the old font before taking the new one, so a replaced font can no longer trigger redraws
// here. Passing the same font again ends with one registration, and a null font ends the watch.
void tySmartButton::WatchFont(runtime::FontRef font) {
    if (m_watchedFont) m_watchedFont->RemoveHolder(WatchKey());
    m_watchedFont = std::move(font);
    if (m_watchedFont) {
        m_watchedFont->AddHolder(WatchKey(),
                                 [this](const std::string&) { OnWatchedFontChanged(); });
    }
}

// Runs when an attribute of the watched font changes, for instance from PutFont. It gives the font
// to the surface again and redraws, since a new size or weight changes the caption's layout.
void tySmartButton::OnWatchedFontChanged() {
    runtime::FontRef font = m_watchedFont;
    // This has to be read before SetFont, after which the two fonts would match anyway. It is
    // false, for example, while the font made in Initialize has not yet been given to the surface.
    const bool surfaceListened = Font() == font;
    SetFont(font);
    if (!surfaceListened) {
        // The surface has just begun to listen; coming after it keeps its GDI font current
        // when a later change redraws the caption.
        font->RemoveHolder(WatchKey());
        font->AddHolder(WatchKey(), [this](const std::string&) { OnWatchedFontChanged(); });
    }
    Refresh();
}

// ---- accessors ----

void tySmartButton::Changed(const std::string& property, bool redraw) {
    // The property notice goes out before the redraw. Setters pass false for redraw when the value
    // does not alter the current face, as with URL or MouseIcon.
    PropertyChanged(property);
    if (redraw) Refresh();
}

void tySmartButton::PutEnabled(bool enabled) {
    SetEnabled(enabled);
    Changed("Enabled", true);
}

// Copies six attributes into the font already being watched and does not keep the caller's object,
// so later changes to that object have no effect here. The redraw comes from the font's change
// notice through OnWatchedFontChanged, so only the property notice is left to send.
void tySmartButton::PutFont(const runtime::FontRef& font) {
    if (!font) base::Raise(base::kErrObjectVariable);
    // Attribute by attribute, as late-bound puts would; weight and character set stay.
    m_watchedFont->SetName(font->Name());
    m_watchedFont->SetSize(font->Size());
    m_watchedFont->SetBold(font->Bold());
    m_watchedFont->SetItalic(font->Italic());
    m_watchedFont->SetUnderline(font->Underline());
    m_watchedFont->SetStrikethrough(font->Strikethrough());
    PropertyChanged("Font");
}

void tySmartButton::PutMousePointer(int16_t pointer) {
    SetMousePointer(pointer);
    Changed("MousePointer", false);
}

void tySmartButton::PutMouseIcon(const runtime::PictureRef& icon) {
    SetMouseIcon(icon);
    Changed("MouseIcon", false);
}

void tySmartButton::PutShowBorderOnFocus(bool on) {
    m_showBorderOnFocus = on ? base::kTrue : base::kFalse;
    Changed("ShowBorderOnFocus", true);
}

void tySmartButton::PutShowFocusRect(bool on) {
    m_showFocusRect = on ? base::kTrue : base::kFalse;
    Changed("ShowFocusRect", true);
}

void tySmartButton::PutRaised(bool on) {
    m_raised = on ? base::kTrue : base::kFalse;
    Changed("Raised", true);
}

void tySmartButton::PutBorderEdged(bool on) {
    // Stored as one of the two constants because RenderBorder compares the field with both of
    // them.
    m_borderEdged = on ? base::kTrue : base::kFalse;
    Changed("BorderEdged", true);
}

void tySmartButton::PutURL(std::string url) {
    m_url = std::move(url);
    Changed("URL", false);
}

void tySmartButton::PutCaption(std::string caption) {
    m_caption = std::move(caption);
    Changed("Caption", true);
}

void tySmartButton::PutPicturePosition(int32_t position) {
    // The number is not checked. For one outside the four positions, CalcLayout centres the
    // caption and leaves the picture where it last was.
    m_picturePosition = position;
    Changed("PicturePosition", true);
}

// Sets the drawn size from the picture itself, converting hundredths of a millimetre to pixels. At
// 96 pixels per inch a width of 847 is 32.01 pixels and is stored as 32. Without a picture the
// size falls back to 32 by 32.
void tySmartButton::ApplyNaturalSize() {
    if (!m_picture) {
        m_pictureWidth = 32;
        m_pictureHeight = 32;
        return;
    }
    float himetricWidth = static_cast<float>(m_picture->Width());
    float himetricHeight = static_cast<float>(m_picture->Height());
    m_pictureWidth = RoundToLong(ScaleX(himetricWidth, runtime::kScaleHimetric));
    m_pictureHeight = RoundToLong(ScaleY(himetricHeight, runtime::kScaleHimetric));
}

void tySmartButton::PutPicture(const runtime::PictureRef& picture) {
    m_picture = picture;
    // Both fields get the new picture: m_picture is what the face draws, and m_normalPicture is
    // what WriteProperties saves while a hover picture stands in for it.
    m_normalPicture = picture;
    PropertyChanged("Picture");
    // Under the other size settings the new picture is stretched to the width and height already
    // set.
    if (m_pictureSize == sizeDefault) ApplyNaturalSize();
    Refresh();
}

// Leaves m_pictureSize as it is, so the width lasts only until PutPictureSize applies a fixed or
// natural size, or until a new picture arrives under sizeDefault.
void tySmartButton::PutPictureWidth(int32_t width) {
    m_pictureWidth = width;
    Changed("PictureWidth", true);
}

void tySmartButton::PutPictureHeight(int32_t height) {
    m_pictureHeight = height;
    Changed("PictureHeight", true);
}

void tySmartButton::PutPictureSize(int32_t size) {
    m_pictureSize = size;
    PropertyChanged("PictureSize");
    switch (size) {
        case size16x16:
            m_pictureWidth = m_pictureHeight = 16;
            break;
        case size32x32:
            m_pictureWidth = m_pictureHeight = 32;
            break;
        case sizeDefault:
            ApplyNaturalSize();
            break;
        // sizeCustom lands here and keeps the current width and height, which the two extent
        // properties then adjust.
        default:
            break;
    }
    Refresh();
}

void tySmartButton::PutPictureHover(const runtime::PictureRef& picture) {
    m_pictureHover = picture;
    Changed("PictureHover", false);
}

void tySmartButton::PutForeColor(OLE_COLOR colour) {
    SetForeColor(colour);
    Changed("ForeColor", true);
}

void tySmartButton::PutBackColor(OLE_COLOR colour) {
    SetBackColor(colour);
    // RenderPicture copies the canvas as an opaque block, so with a different canvas colour an
    // icon would sit in a visible rectangle.
    SetCanvasBackColor(colour);
    Changed("BackColor", true);
}

// ---- life cycle ----

void tySmartButton::Initialize() {
    CreateDesignedChildren();
    WatchFont(runtime::StdFont::Create());
}

void tySmartButton::InitProperties() {
    SetCanvasBackColor(Ambient().BackColor());
    m_showBorderOnFocus = base::kTrue;
    m_showFocusRect = base::kTrue;
    // The surface takes the font before the watch does, so its GDI font is already current when
    // the watch's callback redraws. ReadProperties keeps the same order.
    SetFont(Ambient().Font());
    WatchFont(Ambient().Font());
    m_caption = Ambient().DisplayName();
    m_picturePosition = gbLEFT;
    m_pictureWidth = 32;
    m_pictureHeight = 32;
    m_pictureSize = size32x32;
    m_pictureHover = runtime::LoadPicture("");
    m_normalPicture = runtime::LoadPicture("");
    m_raised = base::kFalse;
    m_borderEdged = base::kFalse;
    m_url.clear();
}

// Restores a saved control by writing most fields directly instead of through the Put accessors,
// which would send a notice and often redraw for each value. The single Refresh at the end paints
// the complete state.
void tySmartButton::ReadProperties(runtime::PropertyBag& bag) {
    SetBackColor(
        static_cast<OLE_COLOR>(bag.ReadLong("BackColor", static_cast<int32_t>(kButtonFace))));
    SetCanvasBackColor(BackColor());
    m_showFocusRect = bag.ReadBoolean("ShowFocusRect", base::kTrue);
    m_showBorderOnFocus = bag.ReadBoolean("ShowBorderOnFocus", base::kTrue);
    m_caption = bag.ReadString("Caption", Ambient().DisplayName());
    m_picturePosition = bag.ReadLong("PicturePosition", gbLEFT);
    m_picture = bag.ReadPicture("Picture", nullptr);
    m_pictureWidth = bag.ReadLong("PictureWidth", 32);
    m_pictureHeight = bag.ReadLong("PictureHeight", 32);
    m_pictureSize = bag.ReadLong("PictureSize", size32x32);
    SetFont(bag.ReadFont("Font", Ambient().Font()));
    WatchFont(bag.ReadFont("Font", Ambient().Font()));
    m_pictureHover = bag.ReadPicture("PictureHover", nullptr);
    // The stored picture is read into this field as well, so that shown and normal picture agree
    // before any hover.
    m_normalPicture = bag.ReadPicture("Picture", nullptr);
    PutMouseIcon(bag.ReadPicture("MouseIcon", nullptr));
    // A storage without "Enabled" gives Empty, which converts to False.
    SetEnabled(bag.ReadVariant("Enabled", base::Variant()).ToBool());
    SetMousePointer(bag.ReadInteger("MousePointer", 0));
    SetForeColor(
        static_cast<OLE_COLOR>(bag.ReadLong("ForeColor", static_cast<int32_t>(kButtonText))));
    m_raised = bag.ReadBoolean("Raised", base::kFalse);
    m_borderEdged = bag.ReadBoolean("BorderEdged", base::kFalse);
    m_url = bag.ReadString("URL", "");
    Refresh();
}

// Each default passed here equals the one in ReadProperties. Change both together, or a value left
// at its default would come back as something else.
void tySmartButton::WriteProperties(runtime::PropertyBag& bag) {
    // While hovered the field holds the hover picture; the host's own picture is what a save
    // must keep.
    runtime::PictureRef shown = m_hoverSwapped ? m_normalPicture : m_picture;
    bag.WriteString("Caption", m_caption, Ambient().DisplayName());
    bag.WriteLong("PicturePosition", m_picturePosition, gbLEFT);
    bag.WriteProperty("Picture", PictureValue(shown), Nothing());
    bag.WriteLong("PictureWidth", m_pictureWidth, 32);
    bag.WriteLong("PictureHeight", m_pictureHeight, 32);
    bag.WriteLong("PictureSize", m_pictureSize, size32x32);
    bag.WriteProperty("PictureHover", PictureValue(m_pictureHover), Nothing());
    // The default is Empty, not True, because a missing entry reads back as False; an enabled
    // control therefore has to be stored explicitly.
    bag.WriteProperty("Enabled", base::Variant::FromBool(DrawingSurface::Enabled()),
                      base::Variant());
    bag.WriteFont("Font", Font(), Ambient().Font());
    bag.WriteProperty("MouseIcon", PictureValue(GetMouseIcon()), Nothing());
    bag.WriteInteger("MousePointer", MousePointer(), 0);
    bag.WriteBoolean("ShowBorderOnFocus", m_showBorderOnFocus != 0, true);
    bag.WriteBoolean("ShowFocusRect", m_showFocusRect != 0, true);
    bag.WriteBoolean("Raised", m_raised != 0, false);
    bag.WriteBoolean("BorderEdged", m_borderEdged != 0, false);
    bag.WriteString("URL", m_url, "");
    bag.WriteLong("BackColor", static_cast<int32_t>(BackColor()),
                  static_cast<int32_t>(kButtonFace));
    bag.WriteLong("ForeColor", static_cast<int32_t>(ForeColor()),
                  static_cast<int32_t>(kButtonText));
}

// Stops the hover timer and the font callback while the object is still whole, so neither redraws
// a control that is being taken down.
void tySmartButton::Terminate() {
    SetOverTimer(false);
    if (m_watchedFont) m_watchedFont->RemoveHolder(WatchKey());
}

}  // namespace smartbuttons
