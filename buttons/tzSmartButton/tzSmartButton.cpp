// tzSmartButton's design, bevels, mouse handling, layout and the pass-through properties.
#include "buttons/tzSmartButton/tzSmartButton.h"

#include "host/platform/user/user.h"

namespace smartbuttons {

namespace {

constexpr OLE_COLOR kWhite = 0xFFFFFF;
constexpr OLE_COLOR kBlack = 0x000000;

}  // namespace

// The children are not created here: CreateDesignedChildren calls shared_from_this, which needs a
// shared_ptr that already owns the control, so that work waits for Initialize.
tzSmartButton::tzSmartButton() {
    SetDesignedExtent(5205, 1665);
    SetAutoRedraw(true);
}

void tzSmartButton::Initialize() {
    CreateDesignedChildren();
}

// The children of the design, as the designer placed them (twips).
void tzSmartButton::CreateDesignedChildren() {
    namespace in = runtime::intrinsics;
    auto place = [](const char* name, float left, float top, float width, float height) {
        runtime::Placement p;
        p.name = name;
        p.left = left;
        p.top = top;
        p.width = width;
        p.height = height;
        return p;
    };
    m_picture1 = in::Create<in::PictureBox>(*this, place("Picture1", 0, 0, 615, 615));
    m_picture1->SetBorderStyle(0);
    m_picture1->SetEnabled(false);
    m_image1 = in::Create<in::Image>(*this, place("Image1", 0, 0, 480, 480), m_picture1.get());
    m_image1->SetPicture(PlaceholderPicture());
    m_label1 = in::Create<in::Label>(*this, place("Label1", 360, 1320, 3975, 255));
    m_label1->SetCaption("tzSmartButton");
    m_label1->SetAlignment(2);
    // The children hold their handlers; a weak reference keeps them from holding the control.
    std::weak_ptr<base::Object> weak = shared_from_this();
    for (in::Intrinsic* child : {static_cast<in::Intrinsic*>(m_picture1.get()),
                                 static_cast<in::Intrinsic*>(m_image1.get()),
                                 static_cast<in::Intrinsic*>(m_label1.get())}) {
        child->SetEventHandler(
            [weak](in::Intrinsic& source, const std::string& event, runtime::CallArgs args) {
                // lock() gives null once the control is gone, and the event is then dropped;
                // otherwise the strong reference keeps the control alive until PartEvent returns.
                auto self = std::static_pointer_cast<tzSmartButton>(weak.lock());
                if (self) self->PartEvent(source.Name(), event, args);
            });
    }
}

// Label1's and Picture1's Click raise Click; Label1's and Image1's MouseMove run the surface's
// own move handling with the child's coordinates.
void tzSmartButton::PartEvent(const std::string& child, const std::string& event,
                              runtime::CallArgs args) {
    const std::string handler = child + "_" + event;
    if (event == "Click" && (child == "Label1" || child == "Picture1")) {
        CallHandler(handler.c_str(), [this] { RaiseEvent(kEventClick); });
        return;
    }
    // Image1's Click and Picture1's MouseMove are among the events that end here. The count check
    // guards the four arguments read below.
    if (event != "MouseMove" || (child != "Label1" && child != "Image1") || args.size() < 4) {
        return;
    }
    CallHandler(handler.c_str(), [&] {
        // The point is not shifted to the control's origin: (10, 10) inside Label1 reaches the
        // inside test as (10, 10), wherever the label stands.
        MouseMove(args[0].ToInteger(), args[1].ToInteger(), args[2].ToSingle(), args[3].ToSingle());
    });
}

// ---- bevels ----

void tzSmartButton::DrawBevel(OLE_COLOR topLeft, OLE_COLOR bottomRight) {
    Cls();
    const float sw = ScaleWidth(), sh = ScaleHeight();
    const float w = Width(), h = Height();
    Line(0, 0, sw, 0, topLeft);
    Line(0, 0, 0, sh, topLeft);
    // The far lines sit 20 units inside the edge: at 5205 by 1665 they run at x = 5185 and y =
    // 1645. Being drawn last, they win the corners where they meet the top and left lines.
    Line(w - 20, 0, w - 20, sh, bottomRight);
    Line(0, h - 20, w - 20, h - 20, bottomRight);
}

// Light from the upper left makes an edge look raised, so white goes to the top and left;
// DrawPressedBevel swaps the two colours.
void tzSmartButton::DrawHoverBevel() {
    DrawBevel(kWhite, kBlack);
}

void tzSmartButton::DrawPressedBevel() {
    DrawBevel(kBlack, kWhite);
}

// ---- mouse ----

void tzSmartButton::MouseDown(int16_t button, int16_t shift, float x, float y) {
    RaiseEvent(kEventMouseDown, button, shift, x, y);
    m_isPressed = true;
    DrawPressedBevel();
}

// While a button is down the sunken bevel stays, even when the pointer leaves:
// UserControl_MouseOut would redraw or clear it and change the capture, so it is skipped until
// MouseUp.
void tzSmartButton::MouseMove(int16_t button, int16_t shift, float x, float y) {
    RaiseEvent(kEventMouseMove, button, shift, x, y);
    if (!m_isPressed) UserControl_MouseOut(button, shift, x, y);
}

// Once the flag is cleared, the release point decides what follows: inside, the raised bevel is
// drawn and the capture taken again; outside, both go.
void tzSmartButton::MouseUp(int16_t button, int16_t shift, float x, float y) {
    RaiseEvent(kEventMouseUp, button, shift, x, y);
    m_isPressed = false;
    UserControl_MouseOut(button, shift, x, y);
}

void tzSmartButton::Click() {
    RaiseEvent(kEventClick);
}

// MouseOut is raised on every call, before the point is tested, so the host also gets it for
// points inside the control.
base::Variant tzSmartButton::UserControl_MouseOut(int16_t& button, int16_t& shift, float& x,
                                                  float& y) {
    RaiseEvent(kEventMouseOut, button, shift, x, y);
    // Both far edges count as inside: at a width of 5205, x = 5205 still holds the bevel, while
    // 5206 or -1 ends it. Such outside points can arrive because the window holds the capture.
    const bool inside = x >= 0 && x <= Width() && y >= 0 && y <= Height();
    if (inside) {
        // Holding the capture brings the first move outside here, which clears the bevel.
        SetCapture(SurfaceWindow());
        DrawHoverBevel();
    } else {
        ReleaseCapture();
        Cls();
    }
    return base::Variant();
}

// ---- layout ----

void tzSmartButton::Resize() {
    // The 100 covers two margins of 20 and leaves the picture box 60 high: a label of 255 makes
    // 355 the smallest height. Initialize must have run, since the children are used without a
    // check.
    if (m_label1->Height() + 100 > ScaleHeight()) SetHeight(m_label1->Height() + 100);
    const double sw = ScaleWidth(), sh = ScaleHeight();
    m_picture1->SetTop(20);
    m_picture1->SetLeft(20);
    m_picture1->SetWidth(static_cast<float>(sw - 40));
    // With a scale size of 5205 by 1665 and a label 255 high, the box becomes 5165 by 1370.
    m_picture1->SetHeight(static_cast<float>(sh - 40 - m_label1->Height()));
    runtime::intrinsics::Image& image = *m_image1;
    // The box has its new size by now, so the image is centred in the current area: a height of
    // 480 in 1370 gives a top of 445.
    const runtime::DrawingSurface& box = m_picture1->Surface();
    image.SetTop(static_cast<float>(box.ScaleHeight() / 2.0 - image.Height() / 2.0));
    image.SetLeft(static_cast<float>(box.ScaleWidth() / 2.0 - image.Width() / 2.0));
    m_label1->SetWidth(static_cast<float>(sw / 3 * 2));
    m_label1->SetTop(m_picture1->Height() + m_picture1->Top());
    m_label1->SetLeft(static_cast<float>(sw / 2 - m_label1->Width() / 2.0));
    // A picture higher than the box is hidden instead of cropped; the width is not tested.
    image.SetVisible(m_picture1->Height() >= image.Height());
}

// ---- properties ----

void tzSmartButton::PutPicture(const runtime::PictureRef& picture) {
    m_image1->SetPicture(picture);
    // PropertyChanged tells the container that the control has something to save; the other
    // setters do the same.
    PropertyChanged("Picture");
}

void tzSmartButton::PutCaption(std::string caption) {
    m_label1->SetCaption(std::move(caption));
    PropertyChanged("Caption");
}

void tzSmartButton::PutAlignment(int16_t alignment) {
    m_label1->SetAlignment(alignment);
    PropertyChanged("Alignment");
}

void tzSmartButton::PutAppearance(int16_t appearance) {
    m_label1->SetAppearance(appearance);
    PropertyChanged("Appearance");
}

void tzSmartButton::PutAutoSize(bool on) {
    m_label1->SetAutoSize(on);
    PropertyChanged("AutoSize");
}

void tzSmartButton::PutBackColor(OLE_COLOR colour) {
    m_label1->SetBackColor(colour);
    PropertyChanged("BackColor");
}

void tzSmartButton::PutBackStyle(int16_t style) {
    m_label1->SetBackStyle(style);
    PropertyChanged("BackStyle");
}

void tzSmartButton::PutBorderStyle(int16_t style) {
    m_label1->SetBorderStyle(style);
    PropertyChanged("BorderStyle");
}

void tzSmartButton::PutFont(const runtime::FontRef& font) {
    m_label1->SetFont(font);
    PropertyChanged("Font");
}

// Changes the font object that Label1 hands out instead of assigning another, as the other single
// font settings do.
void tzSmartButton::PutFontBold(bool on) {
    m_label1->Font()->SetBold(on);
    PropertyChanged("FontBold");
}

void tzSmartButton::PutFontItalic(bool on) {
    m_label1->Font()->SetItalic(on);
    PropertyChanged("FontItalic");
}

void tzSmartButton::PutFontName(std::string name) {
    m_label1->Font()->SetName(std::move(name));
    PropertyChanged("FontName");
}

void tzSmartButton::PutFontSize(float size) {
    m_label1->Font()->SetSize(size);
    PropertyChanged("FontSize");
}

void tzSmartButton::PutFontStrikethru(bool on) {
    m_label1->Font()->SetStrikethrough(on);
    PropertyChanged("FontStrikethru");
}

void tzSmartButton::PutFontTransparent(bool on) {
    // Unlike its neighbours this value is kept in the control and not in Label1, so InitProperties
    // and ReadProperties set the field themselves.
    m_fontTransparent = on;
    PropertyChanged("FontTransparent");
}

void tzSmartButton::PutFontUnderline(bool on) {
    m_label1->Font()->SetUnderline(on);
    PropertyChanged("FontUnderline");
}

void tzSmartButton::PutForeColor(OLE_COLOR colour) {
    m_label1->SetForeColor(colour);
    PropertyChanged("ForeColor");
}

void tzSmartButton::PutHyperLink(const base::ObjectRef& link) {
    m_hyperLink = link;
    PropertyChanged("HyperLink");
}

// ---- persistence ----

void tzSmartButton::InitProperties() {
    // Only the field needs a start value for a new control; Label1 and Image1 already carry the
    // values of the design.
    m_fontTransparent = false;
}

// Apart from the font's name and size, the defaults here must match those in WriteProperties: a
// value equal to its default is left out of the bag, and only the default read here brings it
// back. A caption of "SmartButton" is restored that way.
void tzSmartButton::ReadProperties(runtime::PropertyBag& bag) {
    runtime::intrinsics::Label& label = *m_label1;
    PutPicture(bag.ReadPicture("Picture", nullptr));
    label.SetCaption(bag.ReadString("Caption", "SmartButton"));
    label.SetAlignment(bag.ReadInteger("Alignment", 2));
    label.SetAppearance(bag.ReadInteger("Appearance", 1));
    label.SetAutoSize(bag.ReadBool("AutoSize", false));
    label.SetBackColor(static_cast<OLE_COLOR>(bag.ReadLong("BackColor", 0x8000000F)));
    label.SetBackStyle(bag.ReadInteger("BackStyle", 1));
    label.SetBorderStyle(bag.ReadInteger("BorderStyle", 0));
    // The font is set before its single settings are read; in the other order they would be
    // written to the font that this call replaces.
    label.SetFont(bag.ReadFont("Font", Ambient().Font()));
    runtime::StdFont& font = *label.Font();
    font.SetBold(bag.ReadBool("FontBold", false));
    font.SetItalic(bag.ReadBool("FontItalic", false));
    // Without a stored name or size the stored font's own stand: a font has neither an empty
    // name nor the size 0.
    font.SetName(bag.ReadString("FontName", font.Name()));
    font.SetSize(bag.ReadSingle("FontSize", static_cast<float>(font.Size())));
    font.SetStrikethrough(bag.ReadBool("FontStrikethru", false));
    m_fontTransparent = bag.ReadBool("FontTransparent", false);
    font.SetUnderline(bag.ReadBool("FontUnderline", false));
    label.SetForeColor(static_cast<OLE_COLOR>(bag.ReadLong("ForeColor", 0x80000012)));
    m_hyperLink = bag.ReadVariant("HyperLink", base::Variant(base::ObjectRef())).ToObject();
}

void tzSmartButton::WriteProperties(runtime::PropertyBag& bag) {
    const runtime::intrinsics::Label& label = *m_label1;
    const runtime::StdFont& font = *label.Font();
    bag.WriteProperty("Picture",
                      base::Variant(std::static_pointer_cast<base::Object>(GetPicture())),
                      base::Variant(base::ObjectRef()));
    bag.WriteString("Caption", label.Caption(), "SmartButton");
    bag.WriteInteger("Alignment", label.Alignment(), 2);
    bag.WriteInteger("Appearance", label.Appearance(), 1);
    bag.WriteBoolean("AutoSize", label.AutoSize(), false);
    bag.WriteLong("BackColor", static_cast<int32_t>(label.BackColor()),
                  static_cast<int32_t>(0x8000000F));
    bag.WriteInteger("BackStyle", label.BackStyle(), 1);
    bag.WriteInteger("BorderStyle", label.BorderStyle(), 0);
    // The container's ambient font is the default on both sides, so a control loaded without a
    // stored font takes the container's current one.
    bag.WriteFont("Font", label.Font(), Ambient().Font());
    bag.WriteBoolean("FontBold", font.Bold(), false);
    bag.WriteBoolean("FontItalic", font.Italic(), false);
    bag.WriteString("FontName", font.Name(), "");
    bag.WriteSingle("FontSize", static_cast<float>(font.Size()), 0.0f);
    bag.WriteBoolean("FontStrikethru", font.Strikethrough(), false);
    bag.WriteBoolean("FontTransparent", m_fontTransparent, false);
    bag.WriteBoolean("FontUnderline", font.Underline(), false);
    bag.WriteLong("ForeColor", static_cast<int32_t>(label.ForeColor()),
                  static_cast<int32_t>(0x80000012));
    // "HyperLink" stays out of storage: the object cannot be persisted, and trying would end
    // the save with an error.
}

}  // namespace smartbuttons
