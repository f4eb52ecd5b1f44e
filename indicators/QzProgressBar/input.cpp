// QzProgressBar's mouse events: the face and its three children raise the same four events,
// each child's coordinates turned into face pixels by its own formula.
#include <cmath>

#include "host/base/numbers.h"
#include "indicators/QzProgressBar/progressbar.h"

namespace progressbar {

namespace {

// The labels report twips; the bar divides by this fixed factor whatever the screen's.
constexpr int32_t kLabelTwipsPerPixel = 15;

float Floor(float value) {
    return static_cast<float>(base::Int(value));
}

// CLng(twips) \ 15.
float LabelPixels(float twips) {
    return static_cast<float>(base::IntDiv(base::CLng(twips), kLabelTwipsPerPixel));
}

// Whether an event at (x, y), in the part's own event units, lies inside the part.
bool ReleasedInside(const runtime::intrinsics::Intrinsic& part, float x, float y) {
    const bool twips = part.Windowless();
    const double px = twips ? x / runtime::TwipsPerPixelX() : x;
    const double py = twips ? y / runtime::TwipsPerPixelY() : y;
    const RECT r = part.PixelRect();
    return px >= 0 && py >= 0 && px < r.right - r.left && py < r.bottom - r.top;
}

}  // namespace

void QzProgressBar::RaiseMouse(const std::string& name, int16_t button, int16_t shift, float x,
                               float y) {
    if (name == "MouseDown") {
        RaiseEvent(event::kMouseDown, button, shift, x, y);
    } else if (name == "MouseMove") {
        RaiseEvent(event::kMouseMove, button, shift, x, y);
    } else if (name == "MouseUp") {
        RaiseEvent(event::kMouseUp, button, shift, x, y);
    }
}

void QzProgressBar::Click() {
    RaiseEvent(event::kClick);
}

void QzProgressBar::MouseDown(int16_t button, int16_t shift, float x, float y) {
    RaiseMouse("MouseDown", button, shift, x, y);
}

void QzProgressBar::MouseMove(int16_t button, int16_t shift, float x, float y) {
    RaiseMouse("MouseMove", button, shift, x, y);
}

void QzProgressBar::MouseUp(int16_t button, int16_t shift, float x, float y) {
    RaiseMouse("MouseUp", button, shift, x, y);
}

void QzProgressBar::PartEvent(runtime::intrinsics::Intrinsic& source, const std::string& name,
                              runtime::CallArgs args) {
    const std::string handler = source.Name() + "_" + name;
    if (name == "Click") {
        CallHandler(handler.c_str(), [&] { Click(); });
        return;
    }
    if (args.size() < 4 || (name != "MouseDown" && name != "MouseMove" && name != "MouseUp"))
        return;
    const int16_t button = args[0].ToInteger(), shift = args[1].ToInteger();
    const float x = args[2].ToSingle(), y = args[3].ToSingle();
    CallHandler(handler.c_str(), [&] {
        float faceX = 0, faceY = 0;
        if (&source == m_label.get()) {
            faceX = Floor(m_label->Left()) + LabelPixels(x);
            faceY = Floor(m_label->Top()) + LabelPixels(y);
        } else if (&source == m_coverLabel.get()) {
            faceX = Floor(m_coverLabel->Left()) + (Floor(m_cover->Left()) + LabelPixels(x) + 1);
            faceY = Floor(m_coverLabel->Top()) + LabelPixels(y);
        } else {
            // The cover's own pixels; no offset for its top.
            faceX = Floor(m_cover->Left()) + x + 1;
            faceY = y;
        }
        RaiseMouse(name, button, shift, faceX, faceY);
        // The runtime's children click on the left button only; the bar, like its face, takes a
        // release of any button inside the part as a click.
        if (name == "MouseUp" && button != 1 && ReleasedInside(source, x, y)) Click();
    });
}

}  // namespace progressbar
