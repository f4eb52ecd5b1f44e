/*
 * Implements the setters, sizing, painting and class descriptors of three controls. A setter
 * typically stores its value, refits the control where the value affects its size, and calls
 * Invalidate; Draw later works from the stored fields alone. Enumerated values pass through
 * InRange first, and the drawing code relies on that when it indexes its tables. Each descriptor
 * binds property names and ids to these accessors, and the initialiser at the end registers the
 * descriptors with their factories.
 */
#include "host/runtime/intrinsics/windowless.h"

#include <algorithm>

#include "host/runtime/intrinsics/paint.h"

namespace runtime::intrinsics {

namespace {

// Both ends are allowed and nothing is clamped: 3 against a range of 0 to 2 raises. Setters call
// this inside the assignment, so a Raise that leaves by exception keeps the old value in the
// member.
int16_t InRange(int16_t v, int16_t low, int16_t high) {
    if (v < low || v > high) base::Raise(base::kErrInvalidProperty);
    return v;
}

// The high bit marks a system colour and the low byte is its index, 15 here. Such a value has to
// be translated to RGB before GDI can use it.
constexpr OLE_COLOR kButtonFace = 0x8000000F;
constexpr OLE_COLOR kButtonText = 0x80000012;
constexpr OLE_COLOR kWindow = 0x80000005;
constexpr OLE_COLOR kWindowFrame = 0x80000006;

}  // namespace

// ---- Label ----

Label::Label() : Intrinsic(true) {
    SetDefaultColors(kButtonFace, kButtonText);
    SetTabStop(false);
}

void Label::SetCaption(std::string caption) {
    // An equal caption ends here, so Change is raised only when the text differs, unlike a write
    // to TextBox.
    if (caption == m_caption) return;
    m_caption = std::move(caption);
    FitToCaption();
    Invalidate();
    // Raised last, so a handler that reads the caption or the size finds both already updated.
    Raise("Change");
}

void Label::SetAlignment(int16_t v) {
    m_alignment = InRange(v, 0, 2);
    Invalidate();
}

// Switching it off keeps the size as last fitted, because FitToCaption then returns at once.
void Label::SetAutoSize(bool on) {
    m_autoSize = on;
    FitToCaption();
}

void Label::SetWordWrap(bool on) {
    m_wordWrap = on;
    FitToCaption();
    Invalidate();
}

void Label::SetBackStyle(int16_t v) {
    m_backStyle = InRange(v, 0, 1);
    Invalidate();
}

void Label::SetBorderStyle(int16_t v) {
    m_borderStyle = InRange(v, 0, 1);
    FitToCaption();
    Invalidate();
}

void Label::SetAppearance(int16_t v) {
    m_appearance = InRange(v, 0, 1);
    Invalidate();
}

void Label::SetUseMnemonic(bool on) {
    m_useMnemonic = on;
    FitToCaption();
    Invalidate();
}

// With UseMnemonic off an ampersand is ordinary text, so there is no key to report; TextFormat
// adds DT_NOPREFIX for the same case.
char Label::AccessKey() const {
    return m_useMnemonic ? Mnemonic(m_caption) : 0;
}

// Serves both FitToCaption and Draw, so that measuring and painting agree on prefixes and
// alignment. Alignment 0 adds no flag because DT_LEFT is zero.
UINT Label::TextFormat() const {
    UINT format = DT_WORDBREAK;
    if (m_alignment == 1) format |= DT_RIGHT;
    if (m_alignment == 2) format |= DT_CENTER;
    if (!m_useMnemonic) format |= DT_NOPREFIX;
    return format;
}

// Has to equal the inset Draw makes on each side: two pixels for the sunken edge, one for the flat
// frame. Otherwise a fitted caption would be clipped or padded.
int Label::BorderPixels() const {
    if (m_borderStyle == 0) return 0;
    return m_appearance == 1 ? 2 : 1;
}

// AutoSize: with WordWrap the width stays and the height follows the wrapped caption; without
// it the caption stands on one line and sets both.
void Label::FitToCaption() {
    // OnResized calls this method too, so m_fitting stops the Move below from starting a second
    // fit. Without an owner there is nothing to fit against yet; OnPlaced calls again later.
    if (!m_autoSize || m_fitting || !Owner()) return;
    m_fitting = true;
    int border = BorderPixels();
    RECT current = PixelRect();
    // The box limits the text alone, without the border: a wrapped label 100 pixels wide with a 2
    // pixel border measures against 96. The floor of 1 keeps the width positive in a very narrow
    // label. Without wrapping, 32767 leaves the line practically unbounded.
    RECT box{0, 0,
             m_wordWrap ? std::max(1, static_cast<int>(current.right - current.left) - 2 * border)
                        : 0x7FFF,
             0};
    UINT format = TextFormat();
    // DT_SINGLELINE also keeps line breaks inside the caption from starting a new line.
    if (!m_wordWrap) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE;
    // A space stands in for an empty caption, so the label keeps the height of one line instead of
    // collapsing.
    std::string text = m_caption.empty() ? std::string(" ") : m_caption;
    RECT need = paint::Measure(FontHandle(), text, box, format);
    // When wrapping, the present width is handed back unconverted, so repeated fits cannot make it
    // drift by pixel rounding. Otherwise text 60 pixels wide with a 2 pixel border becomes 64
    // pixels, then units.
    float width =
        m_wordWrap ? Width() : static_cast<float>(PixelsToUnitsX(need.right + 2 * border));
    float height = static_cast<float>(PixelsToUnitsY(need.bottom + 2 * border));
    Move(Left(), Top(), width, height);
    m_fitting = false;
}

void Label::Draw(HDC dc, const RECT& box) {
    // BackStyle 0 skips the fill, so whatever the container has painted stays visible behind the
    // text.
    if (m_backStyle == 1) paint::Fill(dc, box, BackColor());
    RECT inner = box;
    if (m_borderStyle == 1) {
        if (m_appearance == 1) {
            // BF_ADJUST makes DrawEdge shrink the rectangle by the edge it drew, which the flat
            // branch does by hand with InflateRect.
            DrawEdge(dc, &inner, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        } else {
            paint::Frame(dc, inner, kWindowFrame);
            InflateRect(&inner, -1, -1);
        }
    }
    HGDIOBJ old = SelectFont(dc);
    if (Enabled()) {
        paint::Text(dc, m_caption, inner, TextFormat(), ForeColor());
    } else {
        paint::GrayText(dc, m_caption, inner, TextFormat());
    }
    DeselectFont(dc, old);
}

// The descriptor is built on the first call and lives until the program ends, so the returned
// reference may be kept.
const ClassDesc& Label::Class() {
    using L = Label;
    static const ClassDesc desc = [] {
        ClassDesc d{.name = "Label", .progId = "VB.Label"};
        // Get and Put of one property share an id, as with Alignment at b + 1. Ids need to be
        // distinct only within a class: Image and Shape count from the same base, and b + 1 is
        // Stretch in one and FillStyle in the other.
        constexpr int32_t b = 0x40030000;
        d.members = Table({
            {
                Get("Caption", kDispidCaption, &L::Caption, Text(), "", kFlagDefault),
                Put("Caption", kDispidCaption, &L::SetCaption, {Param("v", Text())}),
                Get("Alignment", b + 1, &L::Alignment, Integer()),
                Put("Alignment", b + 1, &L::SetAlignment, {Param("v", Integer())}),
                Get("AutoSize", b + 2, &L::AutoSize, Boolean()),
                Put("AutoSize", b + 2, &L::SetAutoSize, {Param("v", Boolean())}),
                Get("WordWrap", b + 3, &L::WordWrap, Boolean()),
                Put("WordWrap", b + 3, &L::SetWordWrap, {Param("v", Boolean())}),
                Get("BackStyle", b + 4, &L::BackStyle, Integer()),
                Put("BackStyle", b + 4, &L::SetBackStyle, {Param("v", Integer())}),
                Get("BorderStyle", kDispidBorderStyle, &L::BorderStyle, Integer()),
                Put("BorderStyle", kDispidBorderStyle, &L::SetBorderStyle, {Param("v", Integer())}),
                Get("Appearance", kDispidAppearance, &L::Appearance, Integer()),
                Put("Appearance", kDispidAppearance, &L::SetAppearance, {Param("v", Integer())}),
                Get("UseMnemonic", b + 5, &L::UseMnemonic, Boolean()),
                Put("UseMnemonic", b + 5, &L::SetUseMnemonic, {Param("v", Boolean())}),
            },
            CommonMembers(),
        });
        d.events = Table({MouseEvents(), {Event("Change", 0x40030100)}});
        return d;
    }();
    return desc;
}

// ---- Image ----

Image::Image() : Intrinsic(true), m_picture(StdPicture::Empty()) {
    SetTabStop(false);
}

// Nothing puts the empty picture, as a new Image holds.
void Image::SetPicture(const PictureRef& picture) {
    // Marks the old area before the fit can change the size; the second call marks the new one.
    // Without this one, a smaller picture could leave remains of the larger.
    Invalidate();
    m_picture = picture ? picture : StdPicture::Empty();
    FitToPicture();
    Invalidate();
}

void Image::SetStretch(bool on) {
    m_stretch = on;
    FitToPicture();
    Invalidate();
}

void Image::SetBorderStyle(int16_t v) {
    m_borderStyle = InRange(v, 0, 1);
    FitToPicture();
    Invalidate();
}

// Without Stretch the control takes the picture's size.
void Image::FitToPicture() {
    // An empty picture has no size to take, so the control keeps the one it has. Stretch keeps it
    // as well, since there the picture follows the control.
    if (m_stretch || !m_picture || m_picture->IsEmpty() || !Owner()) return;
    int border = m_borderStyle == 1 ? 1 : 0;
    // The border lies outside the picture: one 32 pixels wide in a bordered control needs 34.
    Move(Left(), Top(), static_cast<float>(PixelsToUnitsX(m_picture->PixelWidth() + 2 * border)),
         static_cast<float>(PixelsToUnitsY(m_picture->PixelHeight() + 2 * border)));
}

void Image::Draw(HDC dc, const RECT& box) {
    RECT inner = box;
    if (m_borderStyle == 1) {
        paint::Frame(dc, inner, kWindowFrame);
        InflateRect(&inner, -1, -1);
    }
    if (!m_picture || m_picture->IsEmpty()) return;
    int pw = m_picture->PixelWidth(), ph = m_picture->PixelHeight();
    // The source is the whole picture in both cases; only the target size differs. Without Stretch
    // that gives a one to one copy from the inner corner.
    int w = m_stretch ? inner.right - inner.left : pw;
    int h = m_stretch ? inner.bottom - inner.top : ph;
    // COLORONCOLOR drops surplus rows and columns when shrinking; the default mode would combine
    // them and distort colours.
    SetStretchBltMode(dc, COLORONCOLOR);
    m_picture->Draw(dc, inner.left, inner.top, w, h, 0, 0, pw, ph, SRCCOPY);
}

const ClassDesc& Image::Class() {
    using I = Image;
    static const ClassDesc desc = [] {
        ClassDesc d{.name = "Image", .progId = "VB.Image"};
        constexpr int32_t b = 0x40030000;
        // Put and PutRef lead to the same setter, so assigning a picture by value or by reference
        // has the same effect.
        d.members = Table({
            {
                Get("Picture", 0, &I::Picture, PictureType(), "", kFlagDefault),
                PutRef("Picture", 0, &I::SetPicture, {Param("v", PictureType())}),
                Put("Picture", 0, &I::SetPicture, {Param("v", PictureType())}),
                Get("Stretch", b + 1, &I::Stretch, Boolean()),
                Put("Stretch", b + 1, &I::SetStretch, {Param("v", Boolean())}),
                Get("BorderStyle", kDispidBorderStyle, &I::BorderStyle, Integer()),
                Put("BorderStyle", kDispidBorderStyle, &I::SetBorderStyle, {Param("v", Integer())}),
            },
            CommonMembers(),
        });
        d.events = MouseEvents();
        return d;
    }();
    return desc;
}

// ---- Shape ----

Shape::Shape() : Intrinsic(true) {
    SetDefaultColors(kWindow, kButtonText);
    SetTabStop(false);
}

void Shape::SetShapeKind(int16_t v) {
    m_shape = InRange(v, 0, 5);
    Invalidate();
}

void Shape::SetFillStyle(int16_t v) {
    m_fillStyle = InRange(v, 0, 7);
    Invalidate();
}

void Shape::SetFillColor(OLE_COLOR c) {
    m_fillColor = c;
    Invalidate();
}

void Shape::SetBorderColor(OLE_COLOR c) {
    m_borderColor = c;
    Invalidate();
}

void Shape::SetBorderWidth(int16_t v) {
    // The lower bound of 1 keeps the inset arithmetic in Figure from going negative.
    m_borderWidth = InRange(v, 1, 8192);
    Invalidate();
}

void Shape::SetBorderStyle(int16_t v) {
    m_borderStyle = InRange(v, 0, 6);
    Invalidate();
}

void Shape::SetBackStyle(int16_t v) {
    m_backStyle = InRange(v, 0, 1);
    Invalidate();
}

// The figure's box: squares and circles take the shorter side, centred.
RECT Shape::Figure(const RECT& box) const {
    RECT r = box;
    // Odd kinds are the equal-sided versions of the even kind before them: 1 of the rectangle, 3
    // of the ellipse, 5 of the rounded rectangle.
    bool square = m_shape == 1 || m_shape == 3 || m_shape == 5;
    if (square) {
        // A box of 100 by 60 gives a side of 60, placed from 20 to 80 across and over the full
        // height.
        int side = std::min(r.right - r.left, r.bottom - r.top);
        r.left += (box.right - box.left - side) / 2;
        r.top += (box.bottom - box.top - side) / 2;
        r.right = r.left + side;
        r.bottom = r.top + side;
    }
    // A wide border stays inside the box.
    int w = m_borderStyle == 0 ? 1 : m_borderWidth;
    // GDI centres a pen on the outline, so each side moves in by about half the width. Width 5
    // takes 2 from both sides; width 4 takes 1 from the left and 2 from the right.
    r.left += (w - 1) / 2;
    r.top += (w - 1) / 2;
    r.right -= w / 2;
    r.bottom -= w / 2;
    return r;
}

// Draws the figure once with the given brush and pen, which stay the caller's. The old objects are
// selected back before returning, because the caller deletes its own next and GDI objects must not
// be deleted while selected.
void Shape::Outline(HDC dc, const RECT& r, HBRUSH brush, HPEN pen) const {
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    // The corner radius is a quarter of the shorter side, and RoundRect wants the full ellipse
    // size, hence the doubling: a side of 40 gives radius 10 and passes 20.
    int corner = std::min(r.right - r.left, r.bottom - r.top) / 4;
    switch (m_shape) {
        case 2:
        case 3:
            Ellipse(dc, r.left, r.top, r.right, r.bottom);
            break;
        case 4:
        case 5:
            RoundRect(dc, r.left, r.top, r.right, r.bottom, corner * 2, corner * 2);
            break;
        default:
            Rectangle(dc, r.left, r.top, r.right, r.bottom);
            break;
    }
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
}

void Shape::Draw(HDC dc, const RECT& box) {
    RECT r = Figure(box);
    // A border wider than the box leaves no figure, and then nothing at all is painted. A side of
    // 10 with width 12 would run from 5 to 4.
    if (r.right <= r.left || r.bottom <= r.top) return;
    HPEN none = static_cast<HPEN>(GetStockObject(NULL_PEN));
    if (m_backStyle == 1) {
        HBRUSH back = CreateSolidBrush(paint::Rgb(BackColor()));
        Outline(dc, r, back, none);
        DeleteObject(back);
    }
    // FillStyle 1 means no fill. Styles 2 to 7 index the hatch table from zero, so 4 picks
    // HS_BDIAGONAL; the range check in SetFillStyle keeps the index inside the table.
    if (m_fillStyle != 1) {
        static constexpr int kHatch[] = {HS_HORIZONTAL, HS_VERTICAL, HS_BDIAGONAL,
                                         HS_FDIAGONAL,  HS_CROSS,    HS_DIAGCROSS};
        COLORREF fill = paint::Rgb(m_fillColor);
        HBRUSH brush = m_fillStyle == 0 ? CreateSolidBrush(fill)
                                        : CreateHatchBrush(kHatch[m_fillStyle - 2], fill);
        // Transparent mode leaves the gaps between hatch lines unpainted, so the background pass
        // shows through.
        int oldMode = SetBkMode(dc, TRANSPARENT);
        Outline(dc, r, brush, none);
        SetBkMode(dc, oldMode);
        DeleteObject(brush);
    }
    if (m_borderStyle == 0) return;
    static constexpr int kPen[] = {PS_NULL,    PS_SOLID,      PS_DASH,       PS_DOT,
                                   PS_DASHDOT, PS_DASHDOTDOT, PS_INSIDEFRAME};
    // CreatePen draws dashes and dots only at width 1, so wider ones are made solid: BorderStyle 2
    // gives PS_DASH at width 1 and PS_SOLID at width 3. Style 6 keeps PS_INSIDEFRAME at any width.
    int style = m_borderWidth > 1 && m_borderStyle < 6 ? PS_SOLID : kPen[m_borderStyle];
    HPEN pen = CreatePen(style, m_borderWidth, paint::Rgb(m_borderColor));
    // The null brush keeps this last pass from covering the fill beneath.
    Outline(dc, r, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), pen);
    DeleteObject(pen);
}

const ClassDesc& Shape::Class() {
    using S = Shape;
    static const ClassDesc desc = [] {
        ClassDesc d{.name = "Shape", .progId = "VB.Shape"};
        constexpr int32_t b = 0x40030000;
        d.members = Table({
            {
                Get("Shape", 0, &S::ShapeKind, Integer(), "", kFlagDefault),
                Put("Shape", 0, &S::SetShapeKind, {Param("v", Integer())}),
                Get("FillStyle", b + 1, &S::FillStyle, Integer()),
                Put("FillStyle", b + 1, &S::SetFillStyle, {Param("v", Integer())}),
                Get("FillColor", b + 2, &S::FillColor, Colour()),
                Put("FillColor", b + 2, &S::SetFillColor, {Param("v", Colour())}),
                Get("BorderColor", b + 3, &S::BorderColor, Colour()),
                Put("BorderColor", b + 3, &S::SetBorderColor, {Param("v", Colour())}),
                Get("BorderWidth", b + 4, &S::BorderWidth, Integer()),
                Put("BorderWidth", b + 4, &S::SetBorderWidth, {Param("v", Integer())}),
                Get("BorderStyle", kDispidBorderStyle, &S::BorderStyle, Integer()),
                Put("BorderStyle", kDispidBorderStyle, &S::SetBorderStyle, {Param("v", Integer())}),
                Get("BackStyle", b + 5, &S::BackStyle, Integer()),
                Put("BackStyle", b + 5, &S::SetBackStyle, {Param("v", Integer())}),
            },
            CommonMembers(),
        });
        return d;
    }();
    return desc;
}

namespace {

// Its initialiser runs the registrations during static initialisation; the value itself carries
// nothing. Calling Class() there is independent of initialisation order within the file, since
// each descriptor is a local static built on demand. Every factory call makes a new control.
const bool kRegistered = [] {
    RegisterIntrinsic(Label::Class(), [] { return std::make_shared<Label>(); });
    RegisterIntrinsic(Image::Class(), [] { return std::make_shared<Image>(); });
    RegisterIntrinsic(Shape::Class(), [] { return std::make_shared<Shape>(); });
    return true;
}();

}  // namespace

}  // namespace runtime::intrinsics
