// tzAbstractPane's design, accessors, border and persistence.
#include "panels/tzAbstractPane/abstractpane.h"

namespace abstractpane {

namespace {

constexpr uint32_t kShadow = 0x808080;
constexpr uint32_t kLight = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

// The border's lines lie 4 twips inside the edges, the inner ones of Frame 15 twips further in;
// the scale starts 4 twips inside its lines.
constexpr float kOuterInset = 4;
constexpr float kFrameStep = 15;
constexpr float kScaleInset = 4;

struct EdgeColours {
    uint32_t top, right, bottom, left;
};

EdgeColours ColoursOf(int32_t borderStyle) {
    switch (borderStyle) {
        case Flat:
            return {kShadow, kShadow, kShadow, kShadow};
        case Frame:
        case Inset:
            return {kShadow, kLight, kLight, kShadow};
        case Raised:
            return {kLight, kShadow, kShadow, kLight};
        default:
            return {kBlack, kBlack, kBlack, kBlack};
    }
}

// Stored names and their defaults.
constexpr const char* kBackColorName = "BackColor";
constexpr const char* kBorderStyleName = "BorderStyle";
constexpr const char* kMousePointerName = "MousePointer";
constexpr const char* kMouseIconName = "MouseIcon";
constexpr const char* kScaleHeightName = "ScaleHeight";
constexpr const char* kScaleLeftName = "ScaleLeft";
constexpr const char* kScaleTopName = "ScaleTop";
constexpr const char* kScaleWidthName = "ScaleWidth";
constexpr uint32_t kDefaultBackColor = 0x8000000F;
constexpr float kDefaultScaleHeight = 6300;
constexpr float kDefaultScaleWidth = 8025;

constexpr uint32_t kDesignBackColor = 0x00C0C0C0;

}  // namespace

tzAbstractPane::tzAbstractPane() {
    SetDesignedExtent(4590, 2970);
    SetScaleMode(runtime::kScaleTwips);
    SetAutoRedraw(true);
    SetBackColor(kDesignBackColor);
}

// ---- accessors ----

void tzAbstractPane::SetPaneBackColor(uint32_t value) {
    SetBackColor(value);
    PropertyChanged(kBackColorName);
    // The new colour cleared the image: the border comes back at once.
    DrawPaneBorder();
}

int32_t tzAbstractPane::PaneBorderStyle() {
    const int32_t value = m_borderStyle;
    DrawPaneBorder();
    return value;
}

void tzAbstractPane::SetPaneBorderStyle(int32_t value) {
    m_borderStyle = value;
    PropertyChanged(kBorderStyleName);
}

void tzAbstractPane::SetMousePointerValue(int16_t value) {
    SetMousePointer(value);
    PropertyChanged(kMousePointerName);
}

void tzAbstractPane::SetMouseIconValue(runtime::PictureRef value) {
    SetMouseIcon(value);
    PropertyChanged(kMouseIconName);
}

void tzAbstractPane::SetScaleHeightValue(float value) {
    SetScaleHeight(value);
    PropertyChanged(kScaleHeightName);
}

void tzAbstractPane::SetScaleLeftValue(float value) {
    SetScaleLeft(value);
    PropertyChanged(kScaleLeftName);
}

void tzAbstractPane::SetScaleTopValue(float value) {
    SetScaleTop(value);
    PropertyChanged(kScaleTopName);
}

void tzAbstractPane::SetScaleWidthValue(float value) {
    SetScaleWidth(value);
    PropertyChanged(kScaleWidthName);
}

// ---- the border ----

void tzAbstractPane::DrawPaneBorder() {
    // A scale extent of 0 is refused: that axis keeps the scale it has.
    auto setScale = [this](float left, float top, float width, float height) {
        SetScaleLeft(left);
        SetScaleTop(top);
        if (width != 0) SetScaleWidth(width);
        if (height != 0) SetScaleHeight(height);
    };
    const float width = Width();
    const float height = Height();
    setScale(0, 0, width, height);
    const float w = width - 2 * kOuterInset;
    const float h = height - 2 * kOuterInset;
    Cls();
    if (m_borderStyle != None) {
        const EdgeColours c = ColoursOf(m_borderStyle);
        const float l = kOuterInset;
        Line(l, l, w, l, c.top);
        Line(w, l, w, h, c.right);
        Line(l, h, w, h, c.bottom);
        Line(l, l, l, h, c.left);
        float inner = l, right = w, bottom = h;
        if (m_borderStyle == Frame) {
            // The inner rectangle in the reversed colours makes the frame etched.
            inner = l + kFrameStep;
            right = w - kFrameStep;
            bottom = h - kFrameStep;
            Line(inner, inner, right, inner, c.bottom);
            Line(right, inner, right, bottom, c.left);
            Line(inner, bottom, right, bottom, c.top);
            Line(inner, inner, inner, bottom, c.right);
        }
        setScale(inner + kScaleInset, inner + kScaleInset, right - kScaleInset,
                 bottom - kScaleInset);
    }
    Refresh();
}

// ---- handlers ----

void tzAbstractPane::Resize() {
    DrawPaneBorder();
    RaiseEvent(kEventResize);
}

void tzAbstractPane::KeyDown(int16_t& keyCode, int16_t shift) {
    RaiseEvent(kEventKeyDown, keyCode, shift);
}

void tzAbstractPane::KeyPress(int16_t& keyAscii) {
    RaiseEvent(kEventKeyPress, keyAscii);
}

void tzAbstractPane::KeyUp(int16_t& keyCode, int16_t shift) {
    RaiseEvent(kEventKeyUp, keyCode, shift);
}

void tzAbstractPane::MouseDown(int16_t button, int16_t shift, float x, float y) {
    RaiseEvent(kEventMouseDown, button, shift, x, y);
}

void tzAbstractPane::MouseMove(int16_t button, int16_t shift, float x, float y) {
    RaiseEvent(kEventMouseMove, button, shift, x, y);
}

void tzAbstractPane::MouseUp(int16_t button, int16_t shift, float x, float y) {
    RaiseEvent(kEventMouseUp, button, shift, x, y);
}

// ---- persistence ----

void tzAbstractPane::ReadProperties(runtime::PropertyBag& bag) {
    SetBackColor(static_cast<uint32_t>(
        bag.ReadLong(kBackColorName, static_cast<int32_t>(kDefaultBackColor))));
    m_borderStyle = bag.ReadLong(kBorderStyleName, None);
    SetMousePointer(bag.ReadInteger(kMousePointerName, 0));
    SetMouseIconValue(bag.ReadPicture(kMouseIconName, nullptr));
    SetScaleHeight(bag.ReadSingle(kScaleHeightName, kDefaultScaleHeight));
    SetScaleLeft(bag.ReadSingle(kScaleLeftName, 0));
    SetScaleTop(bag.ReadSingle(kScaleTopName, 0));
    SetScaleWidth(bag.ReadSingle(kScaleWidthName, kDefaultScaleWidth));
    DrawPaneBorder();
}

void tzAbstractPane::WriteProperties(runtime::PropertyBag& bag) {
    bag.WriteLong(kBackColorName, static_cast<int32_t>(BackColor()),
                  static_cast<int32_t>(kDefaultBackColor));
    bag.WriteLong(kBorderStyleName, m_borderStyle, None);
    bag.WriteInteger(kMousePointerName, MousePointer(), 0);
    bag.WritePicture(kMouseIconName, MouseIcon());
    bag.WriteSingle(kScaleHeightName, ScaleHeight(), kDefaultScaleHeight);
    bag.WriteSingle(kScaleLeftName, ScaleLeft(), 0);
    bag.WriteSingle(kScaleTopName, ScaleTop(), 0);
    bag.WriteSingle(kScaleWidthName, ScaleWidth(), kDefaultScaleWidth);
}

}  // namespace abstractpane
