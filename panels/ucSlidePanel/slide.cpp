// The slide, the layout, the handlers and the procedures over the contained controls.
#include <algorithm>

#include "panels/ucSlidePanel/slidepanel.h"

namespace slidepanel {

namespace {

constexpr int32_t kClickInterval = 1;
constexpr int32_t kResetInterval = 5;
// The least a moving tick changes a height by, in twips: a slide from or towards a height of
// 0 would otherwise never arrive.
constexpr double kLeastStep = 1.0;

// Gives the share of the current height that one step moves. The default serves spFast and any
// value outside the list; spInstantaneous lands there too, but the steps return before they use
// its fraction.
double StepFraction(int32_t speed) {
    switch (speed) {
        case spVerySlow:
            return 0.00625;
        case spSlow:
            return 0.0125;
        case spMedium:
            return 0.025;
        case spVeryFast:
            return 0.05;
        default:
            return 0.0375;
    }
}

// At 0.0375 a height of 2000 moves by 75, while a height of 20 would give 0.75 and is raised to 1.
double Step(double fraction, double height) {
    return std::max(fraction * height, kLeastStep);
}

bool IsBackColorSwapped(const base::ObjectRef& control) {
    std::string type = runtime::TypeNameOf(base::Variant(control));
    return type == "CheckBox" || type == "OptionButton" || type == "Label";
}

}  // namespace

float ucSlidePanel::ClosedExtent() const {
    return static_cast<float>(Button().Height() + 2.0 * m_buttonPad);
}

void ucSlidePanel::StartTimer(int32_t interval) {
    // The interval goes in before the timer is enabled because StopTimer leaves it at 0.
    Clock().SetInterval(interval);
    Clock().SetEnabled(true);
}

void ucSlidePanel::StopTimer() {
    Clock().SetInterval(0);
    Clock().SetEnabled(false);
}

// ---- the header ----

void ucSlidePanel::HeaderClick() {
    // A closed panel is first brought to the closed height, so opening starts from a known size,
    // and its hidden frame is shown before it grows. m_panelOpen is not changed here: the last
    // step of the slide does that, so a click during opening starts again from the closed height.
    if (!m_panelOpen) {
        float closed = ClosedExtent();
        Frame().SetHeight(closed);
        SetHeight(closed);
        Frame().SetVisible(true);
    }
    StartTimer(kClickInterval);
    RaiseEvent(kEventButtonClick);
}

void ucSlidePanel::ChildEvent(runtime::Extender& child, int32_t dispid, runtime::CallArgs args) {
    if (&child != m_button.get()) return;
    switch (dispid) {
        case header::kClick:
            HeaderClick();
            break;
        case header::kMouseEnter:
            RaiseEvent(kEventButtonMouseEnter);
            break;
        case header::kMouseLeave:
            RaiseEvent(kEventButtonMouseLeave);
            break;
        case header::kMouseDown:
            RaiseEventArgs(kEventButtonMouseDown, args);
            break;
        case header::kMouseUp:
            RaiseEventArgs(kEventButtonMouseUp, args);
            break;
        default:
            break;
    }
}

// ---- the tick ----

void ucSlidePanel::Tick() {
    double fraction = StepFraction(m_speed);
    // m_panelOpen tells which end the slide left, not where it is going: it stays true through all
    // of a closing slide and turns false in the last step.
    if (m_panelOpen) {
        StepClosing(fraction);
    } else {
        StepOpening(fraction);
    }
    RaiseEvent(kEventPanelResize);
}

void ucSlidePanel::StepClosing(double fraction) {
    // No height can go below 0, whatever the closed height says.
    const float closed = std::max(ClosedExtent(), 0.0f);
    if (m_speed == spInstantaneous) {
        SetHeight(closed);
        Frame().SetHeight(closed);
        StopTimer();
        SetContainedVisible(false);
        Frame().SetVisible(false);
        m_panelOpen = false;
        m_resetLocked = false;
        return;
    }
    const double h = Frame().Height();
    const double target = closed;
    // The slide ends when the next step would reach or pass the closed height. With a target of
    // 360, h of 370 and fraction 0.0375 the step is 13.875, and 356.125 is past it, so the timer
    // stops with the heights as the last tick left them.
    if (target >= h || target >= h - Step(fraction, h)) {
        StopTimer();
        Frame().SetVisible(false);
        m_panelOpen = false;
        return;
    }
    SetContainedVisible(false);
    // The test above keeps this result above the target, which is at least 0; only the second
    // step, taken from the shrunk frame, needs the clamp. From 1000 at 0.0375 the frame goes to
    // 962.5 and the control to about 926.4.
    Frame().SetHeight(static_cast<float>(h - Step(fraction, h)));
    const double shrunk = Frame().Height();
    SetHeight(static_cast<float>(std::max(shrunk - Step(fraction, shrunk), 0.0)));
}

void ucSlidePanel::StepOpening(double fraction) {
    const int32_t open = OpenExtent();
    if (m_speed == spInstantaneous) {
        const float extent = static_cast<float>(std::max(open, 0));
        SetHeight(extent);
        Frame().SetHeight(extent);
        StopTimer();
        SetContainedVisible(true);
        m_panelOpen = true;
        m_resetLocked = false;
        return;
    }
    const double h = Frame().Height();
    // Checked before moving, so the slide ends on the first tick that finds the frame at or beyond
    // the open height. The contained controls stay hidden until then.
    if (h >= open) {
        StopTimer();
        SetContainedVisible(true);
        m_panelOpen = true;
        return;
    }
    Frame().SetHeight(static_cast<float>(h + Step(fraction, h)));
    const double grown = Frame().Height();
    SetHeight(static_cast<float>(grown + Step(fraction, grown)));
}

// ---- Reset and PanelOpen ----

void ucSlidePanel::Reset() {
    if (!m_panelOpen || m_resetLocked) return;
    // Tick finds m_panelOpen set, so this starts a closing slide.
    StartTimer(kResetInterval);
}

// Only records the state: no timer starts and no height changes here. A later tick takes its
// direction from the value.
void ucSlidePanel::SetPanelOpen(bool value) {
    m_panelOpen = value;
    if (!value) m_resetLocked = true;
    PropertyChanged("PanelOpen");
}

// ---- layout and surface handlers ----

void ucSlidePanel::Resize() {
    Layout();
}

void ucSlidePanel::Layout() {
    // A layout error would leave the panel half laid out inside the extent change that ran it:
    // each step stands alone.
    runtime::ResumeNext next;
    next([&] { Frame().SetHeight(Height()); });
    next([&] { Frame().SetWidth(Width()); });
    // A width of 50 with pad 30 would give -10; the clamp makes it 0.
    next(
        [&] { Button().SetWidth(static_cast<float>(std::max(Width() - 2.0 * m_buttonPad, 0.0))); });
    next([&] { Button().SetTop(static_cast<float>(m_buttonPad)); });
    next([&] { Button().SetLeft(static_cast<float>(m_buttonPad)); });
}

void ucSlidePanel::Show() {
    if (Ambient().UserMode()) {
        Frame().SetVisible(false);
        float closed = ClosedExtent();
        Frame().SetHeight(closed);
        SetHeight(closed);
    } else {
        Frame().SetVisible(true);
    }
}

void ucSlidePanel::Paint() {
    // This also holds while the panel opens, since m_panelOpen turns true only at the end of the
    // slide.
    if (!m_panelOpen) SetContainedVisible(false);
}

void ucSlidePanel::MouseDown(int16_t button, int16_t shift, float x, float y) {
    RaiseEvent(kEventPanelMouseDown, button, shift, x, y);
}

void ucSlidePanel::MouseUp(int16_t button, int16_t shift, float x, float y) {
    RaiseEvent(kEventPanelMouseUp, button, shift, x, y);
}

void ucSlidePanel::HitTest(float x, float y, int16_t& hitResult) {
    RaiseEvent(kEventHitTest, x, y, hitResult);
}

// ---- the contained controls ----

void ucSlidePanel::SetContainedEnabled(bool value, bool includeOwn) {
    auto apply = [&](const runtime::ControlCollection& controls) {
        auto items = controls.Items();
        for (const auto& control : items) {
            runtime::ResumeNext next;
            next([&] { runtime::PutProperty(control, "Enabled", base::Variant::FromBool(value)); });
        }
    };
    apply(ContainedControls());
    if (includeOwn) apply(Controls());
}

void ucSlidePanel::SetContainedBackStyle(int32_t backStyle) {
    auto items = ContainedControls().Items();
    for (const auto& control : items) {
        runtime::ResumeNext next;
        next([&] { runtime::PutProperty(control, "BackStyle", base::Variant(backStyle)); });
        if (!IsBackColorSwapped(control)) continue;
        // One colour is kept for all of them: a swap back gives each the last one saved.
        if (ClipControls()) {
            // The colour is read before the next step overwrites it. Each step stands alone: if
            // the read fails, the earlier saved colour stays and the panel colour is still put.
            next([&] {
                m_savedChildBackColor =
                    static_cast<uint32_t>(runtime::GetProperty(control, "BackColor").ToLong());
            });
            next([&] {
                runtime::PutProperty(control, "BackColor",
                                     base::Variant(static_cast<int32_t>(m_panelColor)));
            });
        } else {
            next([&] {
                runtime::PutProperty(control, "BackColor",
                                     base::Variant(static_cast<int32_t>(m_savedChildBackColor)));
            });
        }
    }
}

void ucSlidePanel::SetContainedVisible(bool visible) {
    auto items = ContainedControls().Items();
    for (const auto& control : items) {
        runtime::ResumeNext next;
        next([&] { runtime::PutProperty(control, "Visible", base::Variant::FromBool(visible)); });
    }
}

}  // namespace slidepanel
