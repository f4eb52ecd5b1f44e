/*
 * Places, paints and hit-tests a button's windowless children in pixels while they keep their
 * positions and extents in twips. A setter stores its value and then reports through the changed
 * callback, so the holder can show the child again; mouse messages come in through WindowlessMouse
 * and go out as click or move callbacks. The picture box passes painting and moves on to the image
 * it owns, offset by its own corner. The label also listens to its font, so a font edit takes the
 * same refit-and-report path as a new caption.
 */
#include "buttons/tzSmartButton/parts.h"

#include <algorithm>

#include "host/base/error.h"
#include "host/base/numbers.h"
#include "host/base/text.h"
#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/text/text.h"
#include "host/platform/user/draw/draw.h"
#include "host/platform/user/draw/drawtext.h"
#include "host/platform/user/user.h"
#include "host/runtime/surface.h"

namespace smartbuttons {

namespace {

// Halves go to the even neighbour: at 15 twips per pixel, 37.5 twips is 2.5 and gives 2, while
// 52.5 is 3.5 and gives 4.
int ToPixelsX(double twips) {
    return static_cast<int>(base::RoundHalfEven(twips / runtime::TwipsPerPixelX()));
}
int ToPixelsY(double twips) {
    return static_cast<int>(base::RoundHalfEven(twips / runtime::TwipsPerPixelY()));
}

// GetKeyState sets the top bit of its SHORT while a key is down, hence the test for a negative
// value. Shift with Alt gives 1 + 4 = 5.
int16_t ShiftState() {
    int16_t shift = 0;
    if (GetKeyState(VK_SHIFT) < 0) shift |= 1;
    if (GetKeyState(VK_CONTROL) < 0) shift |= 2;
    if (GetKeyState(VK_MENU) < 0) shift |= 4;
    return shift;
}

// The MK_ flags can't be passed on as they are: MK_MBUTTON is 0x10 but the middle button is
// reported as 4, so left plus middle turns 0x11 into 5.
int16_t ButtonsOf(WPARAM wparam) {
    int16_t buttons = 0;
    if (wparam & MK_LBUTTON) buttons |= 1;
    if (wparam & MK_RBUTTON) buttons |= 2;
    if (wparam & MK_MBUTTON) buttons |= 4;
    return buttons;
}

// Both ends are allowed. Callers check before they assign, so a refused value doesn't reach the
// field.
void CheckRange(int16_t value, int16_t low, int16_t high) {
    if (value < low || value > high) base::Raise(base::kErrInvalidProperty);
}

// Fills in the name alone. Each part's Class() keeps the result in its own static.
runtime::ClassDesc NamedClass(const char* name) {
    runtime::ClassDesc d;
    d.name = name;
    return d;
}

}  // namespace

// ---- Part ----

void Part::Changed() {
    // The callback is optional: it is empty until the holder sets it and again after Destroy, so a
    // part without a listener can still be changed.
    if (m_events.changed) m_events.changed();
}

void Part::SetLeft(float v) {
    m_left = v;
    Changed();
}

void Part::SetTop(float v) {
    m_top = v;
    Changed();
}

void Part::SetWidth(float v) {
    if (v < 0) base::Raise(base::kErrInvalidProperty);
    m_width = v;
    Changed();
}

void Part::SetHeight(float v) {
    if (v < 0) base::Raise(base::kErrInvalidProperty);
    m_height = v;
    Changed();
}

void Part::Move(float left, float top, float width, float height) {
    // Both extents are checked before any field is written, so a bad height can't leave a
    // half-moved part. The holder also hears of one change instead of four.
    if (width < 0 || height < 0) base::Raise(base::kErrInvalidProperty);
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    Changed();
}

void Part::SetVisible(bool visible) {
    // Setting the same value again reports nothing, unlike the position and size setters.
    if (visible == m_visible) return;
    m_visible = visible;
    Changed();
}

// Position and extent are rounded separately, so a part keeps its pixel width wherever it stands.
// At 15 twips per pixel, left 22 and width 22 give 1 and 1, so the right edge is 2, although 44
// twips alone would round to 3.
RECT Part::PixelRect(int originX, int originY) const {
    int left = originX + ToPixelsX(m_left), top = originY + ToPixelsY(m_top);
    return RECT{left, top, left + ToPixelsX(m_width), top + ToPixelsY(m_height)};
}

// The right and bottom edges are exclusive, so parts that touch don't both claim the shared pixel
// and a part of zero width is not hit.
bool Part::HitsPixel(int x, int y) const {
    if (!m_visible || !m_enabled) return false;
    RECT r = PixelRect();
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

void Part::WindowlessMouse(UINT msg, WPARAM wparam, int x, int y) {
    RECT r = PixelRect();
    const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    switch (msg) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        // With double clicks enabled, Windows sends the second press as a DBLCLK message in place
        // of a DOWN, so it has to arm the part too or the second release would give no click.
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
            m_pressed = true;
            return;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
            if (m_pressed && inside && m_events.click) m_events.click();
            // On a release, wparam lists the buttons still held. Letting go of left while right is
            // down keeps the part pressed. This runs after the click callback, which still finds
            // m_pressed set.
            m_pressed = (wparam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) != 0;
            return;
        case WM_MOUSEMOVE:
            if (!m_events.mouseMove) return;
            // No inside test here: a move left of or above the part is reported with negative
            // coordinates. A point 4 pixels from the left edge gives 60 at 15 twips per pixel.
            m_events.mouseMove(ButtonsOf(wparam), ShiftState(),
                               static_cast<float>((x - r.left) * runtime::TwipsPerPixelX()),
                               static_cast<float>((y - r.top) * runtime::TwipsPerPixelY()));
            return;
        default:
            return;
    }
}

// ---- ImagePart ----

void ImagePart::SetPicture(const runtime::PictureRef& picture) {
    m_picture = picture;
    // An empty or null picture leaves the old extent in place. Otherwise both size setters report
    // as well, so the holder is called three times, the first time with the new width but still
    // the old height.
    if (picture && !picture->IsEmpty()) {
        Part::SetWidth(static_cast<float>(picture->PixelWidth() * runtime::TwipsPerPixelX()));
        Part::SetHeight(static_cast<float>(picture->PixelHeight() * runtime::TwipsPerPixelY()));
    }
    Changed();
}

void ImagePart::PaintAt(HDC dc, int originX, int originY) const {
    if (!Visible() || !m_picture || m_picture->IsEmpty()) return;
    RECT r = PixelRect(originX, originY);
    // Drawn at the picture's own pixel size, so a part resized afterwards moves or hides its
    // picture but doesn't scale it.
    m_picture->Draw(dc, r.left, r.top, m_picture->PixelWidth(), m_picture->PixelHeight(), 0, 0,
                    m_picture->PixelWidth(), m_picture->PixelHeight(), SRCCOPY);
}

const runtime::ClassDesc& ImagePart::Class() {
    static const runtime::ClassDesc desc = NamedClass("Image");
    return desc;
}

// ---- PictureBoxPart ----

void PictureBoxPart::SetBackColor(OLE_COLOR colour) {
    m_backColor = colour;
    Changed();
}

void PictureBoxPart::PaintWindowless(HDC dc) {
    RECT r = PixelRect();
    HBRUSH brush = CreateSolidBrush(runtime::DrawingSurface::ToRgb(m_backColor));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    // The image is clipped to the box, as a child window would be.
    int saved = SaveDC(dc);
    IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    m_image->PaintAt(dc, r.left, r.top);
    // Lifts the clip again; without this, whatever is painted next into the same DC would be cut
    // to this box.
    RestoreDC(dc, saved);
}

void PictureBoxPart::WindowlessMouse(UINT msg, WPARAM wparam, int x, int y) {
    RECT r = PixelRect();
    // A move over the visible image goes to the image, measured from the image's corner, and the
    // box doesn't report it. If the image has no move handler, the box gets it instead. Presses
    // and releases go to the box in either case.
    if (msg == WM_MOUSEMOVE && m_image->Visible()) {
        RECT image = m_image->PixelRect(r.left, r.top);
        if (x >= image.left && x < image.right && y >= image.top && y < image.bottom &&
            m_image->Events().mouseMove) {
            m_image->Events().mouseMove(
                ButtonsOf(wparam), ShiftState(),
                static_cast<float>((x - image.left) * runtime::TwipsPerPixelX()),
                static_cast<float>((y - image.top) * runtime::TwipsPerPixelY()));
            return;
        }
    }
    Part::WindowlessMouse(msg, wparam, x, y);
}

const runtime::ClassDesc& PictureBoxPart::Class() {
    static const runtime::ClassDesc desc = NamedClass("PictureBox");
    return desc;
}

// ---- LabelPart ----

LabelPart::LabelPart(std::string name) : Part(std::move(name)), m_font(runtime::StdFont::Create()) {
    Watch();
}

LabelPart::~LabelPart() {
    // The font can outlive the label, and its callback holds a bare pointer to this object.
    if (m_font) m_font->RemoveHolder(this);
}

void LabelPart::Watch() {
    // The name of the changed font property is ignored, since any of them may alter the text's
    // extent. The refit comes first so that the holder sees the new size.
    m_font->AddHolder(this, [this](const std::string&) {
        FitToCaption();
        Changed();
    });
}

void LabelPart::SetCaption(std::string caption) {
    m_caption = std::move(caption);
    FitToCaption();
    Changed();
}

void LabelPart::SetAlignment(int16_t alignment) {
    CheckRange(alignment, 0, 2);
    m_alignment = alignment;
    Changed();
}

void LabelPart::SetAppearance(int16_t appearance) {
    CheckRange(appearance, 0, 1);
    m_appearance = appearance;
    Changed();
}

void LabelPart::SetAutoSize(bool on) {
    m_autoSize = on;
    FitToCaption();
    Changed();
}

void LabelPart::SetBackColor(OLE_COLOR colour) {
    m_backColor = colour;
    Changed();
}

void LabelPart::SetBackStyle(int16_t style) {
    CheckRange(style, 0, 1);
    m_backStyle = style;
    Changed();
}

void LabelPart::SetBorderStyle(int16_t style) {
    CheckRange(style, 0, 1);
    m_borderStyle = style;
    Changed();
}

void LabelPart::SetForeColor(OLE_COLOR colour) {
    m_foreColor = colour;
    Changed();
}

void LabelPart::SetFont(const runtime::FontRef& font) {
    if (!font) base::Raise(base::kErrObjectRequired);
    // Setting the current font again leaves the existing registration alone. For another font, the
    // old one must be released before m_font is overwritten, or it would go on calling this label.
    if (font == m_font) return;
    m_font->RemoveHolder(this);
    m_font = font;
    Watch();
    FitToCaption();
    Changed();
}

void LabelPart::FitToCaption() {
    // Without autosize the extent belongs to the holder; turning autosize off therefore keeps the
    // last fitted size.
    if (!m_autoSize) return;
    std::string ansi = base::Utf8ToAnsi(m_caption);
    HDC screen = GetDC(0);
    HFONT font = m_font->CreateHFont();
    HGDIOBJ old = SelectObject(screen, font);
    RECT r{0, 0, 0, 0};
    DrawTextA(screen, ansi.c_str(), static_cast<int>(ansi.size()), &r, DT_CALCRECT | DT_SINGLELINE);
    // A font can't be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(screen, old);
    DeleteObject(font);
    ReleaseDC(0, screen);
    // Two pixels on each side, matching the inset used when painting. Text of 40 by 13 pixels with
    // a border gives 44 by 17, or 660 by 255 twips at 15 per pixel.
    const int frame = m_borderStyle == 1 ? 2 : 0;
    Part::SetWidth(static_cast<float>((r.right - r.left + 2 * frame) * runtime::TwipsPerPixelX()));
    Part::SetHeight(static_cast<float>((r.bottom - r.top + 2 * frame) * runtime::TwipsPerPixelY()));
}

void LabelPart::PaintWindowless(HDC dc) {
    RECT r = PixelRect();
    if (m_backStyle == 1) {
        HBRUSH brush = CreateSolidBrush(runtime::DrawingSurface::ToRgb(m_backColor));
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }
    RECT text = r;
    if (m_borderStyle == 1) {
        RECT edge = r;
        if (m_appearance == 1) {
            DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
        } else {
            FrameRect(dc, &edge, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        }
        InflateRect(&text, -2, -2);
    }
    // Indexed by the alignment property, where 1 is right and 2 is centre. The DT_ constants
    // number these two the other way round, so the value can't be used as a flag directly.
    static constexpr UINT kAlign[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    std::string ansi = base::Utf8ToAnsi(m_caption);
    HFONT font = m_font->CreateHFont();
    HGDIOBJ oldFont = SelectObject(dc, font);
    COLORREF oldColour = SetTextColor(dc, runtime::DrawingSurface::ToRgb(m_foreColor));
    int oldMode = SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, ansi.c_str(), static_cast<int>(ansi.size()), &text,
              DT_WORDBREAK | kAlign[std::clamp<int16_t>(m_alignment, 0, 2)]);
    // The DC is shared with whatever is painted next, so mode, colour and font are all put back.
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldColour);
    SelectObject(dc, oldFont);
    DeleteObject(font);
}

const runtime::ClassDesc& LabelPart::Class() {
    static const runtime::ClassDesc desc = NamedClass("Label");
    return desc;
}

}  // namespace smartbuttons
