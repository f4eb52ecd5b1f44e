/*
 * Keeps a windowless image's place and size in its owner's scale, paints its picture on the
 * owner's device context and turns raw mouse messages into image events. Painting, hit testing and
 * mouse handling convert the stored position to pixels through PixelRect, so a move takes effect
 * at the next call without any cached rectangle. Mouse events are raised through the owner's
 * CallHandler, with coordinates measured from the image's corner. After Destroy the owner pointer
 * is null and these paths do nothing.
 */
#include "buttons/QzCommand/picture_image.h"

#include "host/platform/gdi/gdi.h"
#include "host/platform/user/user.h"
#include "host/runtime/usercontrol.h"

namespace qzcommand {

namespace {

// GetKeyState returns a negative value while a key is down, as the high bit is set. The bits add
// up, so Shift with Alt gives 1 | 4 = 5.
int16_t ShiftState() {
    int16_t shift = 0;
    if (GetKeyState(VK_SHIFT) < 0) shift |= 1;
    if (GetKeyState(VK_CONTROL) < 0) shift |= 2;
    if (GetKeyState(VK_MENU) < 0) shift |= 4;
    return shift;
}

// Names the single button that changed, for presses and releases. Moves use ButtonsHeld instead.
int16_t ButtonOf(UINT msg) {
    switch (msg) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
            return 1;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK:
            return 2;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_MBUTTONDBLCLK:
            return 4;
        default:
            return 0;
    }
}

// A move can happen with several buttons down, so this is a mask: left and right together give 3,
// and no button gives 0.
int16_t ButtonsHeld(WPARAM wparam) {
    int16_t buttons = 0;
    if (wparam & MK_LBUTTON) buttons |= 1;
    if (wparam & MK_RBUTTON) buttons |= 2;
    if (wparam & MK_MBUTTON) buttons |= 4;
    return buttons;
}

}  // namespace

ImageChild::ImageChild(runtime::UserControl& owner, PictureImageEvents& events, std::string name,
                       float left, float top, float width, float height)
    : m_owner(&owner),
      m_events(events),
      m_name(std::move(name)),
      m_picture(runtime::StdPicture::Empty()) {
    m_left = owner.ScaleX(left, runtime::kScaleTwips);
    m_top = owner.ScaleY(top, runtime::kScaleTwips);
    m_width = owner.ScaleX(width, runtime::kScaleTwips);
    m_height = owner.ScaleY(height, runtime::kScaleTwips);
}

void ImageChild::MoveTo(float left, float top) {
    m_left = left;
    m_top = top;
}

void ImageChild::Move(float left, float top, float width, float height) {
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
}

void ImageChild::SetPicture(const runtime::PictureRef& picture) {
    // Null becomes the empty picture, so m_picture is never null and can be used without a check.
    // An empty picture leaves the previous size in place.
    m_picture = picture ? picture : runtime::StdPicture::Empty();
    if (!m_owner || m_picture->IsEmpty()) return;
    // Without Stretch the image takes its picture's size.
    m_width = m_owner->ScaleX(static_cast<float>(m_picture->Width()), runtime::kScaleHimetric);
    m_height = m_owner->ScaleY(static_cast<float>(m_picture->Height()), runtime::kScaleHimetric);
}

void ImageChild::Destroy() {
    m_owner = nullptr;
}

RECT ImageChild::PixelRect() const {
    if (!m_owner) return {};
    int left = m_owner->PixelX(m_left), top = m_owner->PixelY(m_top);
    // The far edges are converted from the summed position, not from a separately converted width.
    int right = m_owner->PixelX(m_left + m_width), bottom = m_owner->PixelY(m_top + m_height);
    return {left, top, right, bottom};
}

void ImageChild::PaintWindowless(HDC containerDC) {
    if (!m_owner || m_picture->IsEmpty()) return;
    RECT r = PixelRect();
    // Drawn at the picture's own pixel size, not stretched to the rectangle.
    m_picture->Draw(containerDC, r.left, r.top, m_picture->PixelWidth(), m_picture->PixelHeight(),
                    0, 0, m_picture->PixelWidth(), m_picture->PixelHeight(), SRCCOPY);
}

bool ImageChild::HitsPixel(int x, int y) const {
    RECT r = PixelRect();
    // Right and bottom are exclusive, so the empty rectangle of a destroyed image contains no
    // point.
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

void ImageChild::WindowlessMouse(UINT msg, WPARAM wparam, int x, int y) {
    if (!m_owner) return;
    RECT r = PixelRect();
    // At 15 twips per pixel, a point 10 pixels right of the corner gives 150.
    float tx = static_cast<float>((x - r.left) * runtime::TwipsPerPixelX());
    float ty = static_cast<float>((y - r.top) * runtime::TwipsPerPixelY());
    int16_t shift = ShiftState();
    int16_t button = ButtonOf(msg);
    switch (msg) {
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
            m_owner->CallHandler("imgPicture_DblClick", [&] { m_events.ImageDblClick(); });
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            m_owner->CallHandler("imgPicture_MouseDown",
                                 [&] { m_events.ImageMouseDown(button, shift, tx, ty); });
            break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
            m_owner->CallHandler("imgPicture_MouseUp",
                                 [&] { m_events.ImageMouseUp(button, shift, tx, ty); });
            break;
        case WM_MOUSEMOVE:
            m_owner->CallHandler("imgPicture_MouseMove", [&] {
                m_events.ImageMouseMove(ButtonsHeld(wparam), shift, tx, ty);
            });
            break;
        default:
            break;
    }
}

const runtime::ClassDesc& ImageChild::Class() {
    static const runtime::ClassDesc desc = [] {
        runtime::ClassDesc d;
        d.name = "Image";
        return d;
    }();
    return desc;
}

}  // namespace qzcommand
