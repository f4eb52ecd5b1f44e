// tzTransPicBox's design, accessors, hover, focus and persistence.
#include "panels/tzTransPicBox/transpicbox.h"

#include "host/base/numbers.h"
#include "host/platform/user/draw/draw.h"
#include "host/platform/user/user.h"
#include "host/runtime/font.h"

namespace transpicbox {

namespace {

using runtime::intrinsics::Label;
using runtime::intrinsics::PictureBox;

// Stored names and their defaults.
constexpr const char* kAppearanceName = "Appearance";
constexpr const char* kBackStyleName = "BackStyle";
constexpr const char* kBorderStyleName = "BorderStyle";
constexpr const char* kMaskColorName = "MaskColor";
constexpr const char* kPictureName = "Picture";
constexpr const char* kAutoSizeName = "AutoSize";
constexpr const char* kShowBorderOnMouseName = "ShowBorderOnMouse";
constexpr const char* kShowFocusRectName = "ShowFocusRect";
constexpr int16_t kDefaultAppearance = 1;
constexpr int16_t kDefaultBackStyle = 0;
constexpr int16_t kDefaultBorderStyle = 0;
constexpr uint32_t kDefaultMaskColor = 0x00FFFFFF;

constexpr int16_t kFixedSingle = 1;
// The focus rectangle's distance from the client edges, in pixels.
constexpr int kFocusInset = 3;

}  // namespace

tzTransPicBox::tzTransPicBox() {
    SetDesignedExtent(1170, 945);
    SetScaleMode(runtime::kScaleTwips);
    SetMaskColor(kDefaultMaskColor);
    SetBackStyle(kDefaultBackStyle);
}

// ---- the design ----

void tzTransPicBox::Initialize() {
    CreateDesign();
}

void tzTransPicBox::CreateDesign() {
    runtime::Placement box;
    box.name = "Picture1";
    box.left = 0;
    box.top = 0;
    box.width = 1170;
    box.height = 960;
    m_picture1 = runtime::intrinsics::Create<PictureBox>(*this, box);
    m_picture1->SetBorderStyle(0);
    m_picture1->SetAutoSize(true);
    m_picture1->SetVisible(false);

    runtime::Placement label;
    label.name = "Label1";
    label.left = 120;
    label.top = 120;
    label.width = 975;
    label.height = 735;
    m_label1 = runtime::intrinsics::Create<Label>(*this, label, m_picture1.get());
    auto font = runtime::StdFont::Create("MS Sans Serif", 8.25);
    font->SetBold(true);
    m_label1->SetFont(font);
    m_label1->SetAlignment(2);
    m_label1->SetBackStyle(0);
    m_label1->SetCaption("Transparent Picture Box");
}

PictureBox& tzTransPicBox::Measure() const {
    if (!m_picture1) base::Raise(base::kErrObjectVariable);
    return *m_picture1;
}

void tzTransPicBox::FitSize() {
    SetExtent(Measure().Width(), Measure().Height());
}

// ---- accessors ----

void tzTransPicBox::SetAppearanceValue(int32_t value) {
    SetAppearance(base::CInt(value));
    PropertyChanged(kAppearanceName);
}

void tzTransPicBox::SetBackStyleValue(int32_t value) {
    SetBackStyle(base::CInt(value));
    PropertyChanged(kBackStyleName);
}

void tzTransPicBox::SetBorderStyleValue(int32_t value) {
    const int16_t style = base::CInt(value);
    // The user control checks the value, also while the hover border stands in its place.
    SetBorderStyle(style);
    m_borderStyle = style;
    ApplyBorder();
    PropertyChanged(kBorderStyleName);
}

void tzTransPicBox::SetMaskColorValue(uint32_t value) {
    SetMaskColor(value);
    PropertyChanged(kMaskColorName);
}

void tzTransPicBox::SetPictureValue(runtime::PictureRef value) {
    SetPicture(value);
    SetMaskPicture(value);
    Measure().SetPicture(value);
    if (m_autoSize) FitSize();
    PropertyChanged(kPictureName);
}

void tzTransPicBox::SetAutoSize(bool value) {
    m_autoSize = value;
    PropertyChanged(kAutoSizeName);
    if (value) FitSize();
}

void tzTransPicBox::Capture(bool pbValue) {
    if (pbValue) {
        SetCapture(SurfaceWindow());
    } else {
        ReleaseCapture();
    }
}

void tzTransPicBox::SetShowBorderOnMouse(bool value) {
    m_showBorderOnMouse = value;
    PropertyChanged(kShowBorderOnMouseName);
}

void tzTransPicBox::SetShowFocusRect(bool value) {
    m_showFocusRect = value;
    PropertyChanged(kShowFocusRectName);
}

// ---- the border ----

void tzTransPicBox::ApplyBorder() {
    SetBorderStyle(m_hoverBorder ? kFixedSingle : m_borderStyle);
}

void tzTransPicBox::ShowHoverBorder(bool on) {
    m_hoverBorder = on;
    ApplyBorder();
}

// ---- handlers ----

void tzTransPicBox::Resize() {
    RECT client{0, 0, 0, 0};
    GetClientRect(SurfaceWindow(), &client);
    m_focusRect = {kFocusInset, kFocusInset, client.right - kFocusInset,
                   client.bottom - kFocusInset};
    if (m_autoSize) FitSize();
}

void tzTransPicBox::DrawFocus() {
    if (!m_showFocusRect) return;
    // The drawing inverts: the second call takes the first away.
    DrawFocusRect(static_cast<HDC>(hDC()), &m_focusRect);
}

void tzTransPicBox::GotFocus() {
    DrawFocus();
}

void tzTransPicBox::LostFocus() {
    DrawFocus();
}

void tzTransPicBox::Enter() {
    Capture(true);
    RaiseEvent(kEventOnMouseOver);
    if (m_showBorderOnMouse) ShowHoverBorder(true);
}

void tzTransPicBox::Leave() {
    Capture(false);
    RaiseEvent(kEventOnMouseOut);
    if (m_showBorderOnMouse) ShowHoverBorder(false);
}

void tzTransPicBox::MouseMove(int16_t button, int16_t shift, float x, float y) {
    RaiseEvent(kEventMouseMove, button, shift, x, y);
    const bool inside = x >= 0 && x <= Width() && y >= 0 && y <= Height();
    if (inside) {
        if (m_mouseInside) return;
        m_mouseInside = true;
        Enter();
    } else if (m_mouseInside) {
        // A capture the host took while the pointer was never inside stays with it.
        m_mouseInside = false;
        Leave();
    }
}

void tzTransPicBox::MouseUp(int16_t button, int16_t shift, float x, float y) {
    RaiseEvent(kEventMouseUp, button, shift, x, y);
    // The runtime freed the capture for the release: take it again while the pointer is inside.
    if (m_mouseInside) {
        Enter();
    } else {
        Leave();
    }
}

void tzTransPicBox::MouseDown(int16_t button, int16_t shift, float x, float y) {
    RaiseEvent(kEventMouseDown, button, shift, x, y);
}

void tzTransPicBox::KeyDown(int16_t& keyCode, int16_t shift) {
    RaiseEvent(kEventKeyDown, keyCode, shift);
}

void tzTransPicBox::KeyPress(int16_t& keyAscii) {
    RaiseEvent(kEventKeyPress, keyAscii);
}

void tzTransPicBox::KeyUp(int16_t& keyCode, int16_t shift) {
    RaiseEvent(kEventKeyUp, keyCode, shift);
}

// ---- persistence ----

void tzTransPicBox::InitProperties() {
    m_autoSize = true;
    m_showBorderOnMouse = false;
    m_showFocusRect = false;
}

void tzTransPicBox::ReadProperties(runtime::PropertyBag& bag) {
    SetAppearance(bag.ReadInteger(kAppearanceName, kDefaultAppearance));
    SetBackStyle(bag.ReadInteger(kBackStyleName, kDefaultBackStyle));
    const int16_t border = bag.ReadInteger(kBorderStyleName, kDefaultBorderStyle);
    SetBorderStyle(border);
    m_borderStyle = border;
    SetMaskColor(static_cast<uint32_t>(
        bag.ReadLong(kMaskColorName, static_cast<int32_t>(kDefaultMaskColor))));
    // AutoSize still holds its earlier value: the size follows at the next Resize.
    SetPictureValue(bag.ReadPicture(kPictureName, nullptr));
    m_autoSize = bag.ReadBool(kAutoSizeName, true);
    m_showBorderOnMouse = bag.ReadBool(kShowBorderOnMouseName, false);
    m_showFocusRect = bag.ReadBool(kShowFocusRectName, false);
}

void tzTransPicBox::WriteProperties(runtime::PropertyBag& bag) {
    bag.WriteInteger(kAppearanceName, Appearance(), kDefaultAppearance);
    bag.WriteInteger(kBackStyleName, BackStyle(), kDefaultBackStyle);
    bag.WriteInteger(kBorderStyleName, m_borderStyle, kDefaultBorderStyle);
    bag.WriteLong(kMaskColorName, static_cast<int32_t>(MaskColor()),
                  static_cast<int32_t>(kDefaultMaskColor));
    bag.WritePicture(kPictureName, Picture());
    bag.WriteBoolean(kAutoSizeName, m_autoSize, true);
    bag.WriteBoolean(kShowBorderOnMouseName, m_showBorderOnMouse, false);
    bag.WriteBoolean(kShowFocusRectName, m_showFocusRect, false);
}

}  // namespace transpicbox
