// ucSlidePanel: a container control headed by an riDadude. Clicking the header slides the panel
// open to the height it had when it was loaded or placed, and closed again to the header.
//
// members.cpp holds the member table, properties.cpp the accessors and persistence, slide.cpp
// the slide, the layout, the handlers and the procedures over the contained controls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/runtime/errors.h"  // before usercontrol.h, whose templates use it
#include "host/runtime/intrinsics/containers.h"
#include "host/runtime/intrinsics/windowless.h"
#include "host/runtime/usercontrol.h"

namespace slidepanel {

// SpeedEnum
enum Speed : int32_t {
    // Speeds 0 to 4 select a step from 0.00625 to 0.05 of the current height. The negative value
    // lies outside that scale: with it a single tick goes the whole way.
    spVerySlow = 0,
    spSlow = 1,
    spMedium = 2,
    spFast = 3,
    spVeryFast = 4,
    spInstantaneous = -1,
};

// Event ids of the event interface.
constexpr int32_t kEventButtonClick = 1;
constexpr int32_t kEventButtonMouseEnter = 2;
constexpr int32_t kEventButtonMouseLeave = 3;
constexpr int32_t kEventButtonMouseUp = 4;
constexpr int32_t kEventButtonMouseDown = 5;
constexpr int32_t kEventHitTest = 6;
constexpr int32_t kEventPanelClick = 7;
constexpr int32_t kEventPanelMouseUp = 8;
constexpr int32_t kEventPanelMouseDown = 9;
constexpr int32_t kEventPanelResize = 10;

// The header's members that the panel calls by id.
namespace header {
// These ids reach the header through late-bound calls, so the compiler can't tell a wrong one from
// a right one.
constexpr int32_t kStyle = 0x68030016;
constexpr int32_t kCaption = 0x68030015;
constexpr int32_t kIcon = 0x68030014;
constexpr int32_t kIconAlign = 0x68030013;
constexpr int32_t kIconSize = 0x68030012;
constexpr int32_t kCaptionAlign = 0x68030011;
constexpr int32_t kNonThemeStyle = 0x68030010;
constexpr int32_t kFontColor = 0x6803000A;
constexpr int32_t kFontHighlightColor = 0x68030009;
constexpr int32_t kFont = 0x68030002;
// The header's own events.
constexpr int32_t kClick = 1;
constexpr int32_t kMouseEnter = 2;
constexpr int32_t kMouseLeave = 3;
// Down and up are numbered the other way round in the panel's own events: 4 here goes out as 5
// there, and 5 as 4. ChildEvent therefore maps each event by name and can't pass the id through.
constexpr int32_t kMouseDown = 4;
constexpr int32_t kMouseUp = 5;
}  // namespace header

// The timer moves the panel between two heights. ClosedExtent is the lower end, computed afresh
// from the header and the pad; OpenExtent is the upper one, from the recorded full height. The
// frame's height is the current position, and m_panelOpen says which end the slide left.
class ucSlidePanel : public runtime::UserControl {
  public:
    ucSlidePanel();

    static const runtime::ClassDesc& Class();
    const runtime::ClassDesc& Describe() const override { return Class(); }

    // ---- Members passed to the surface ----
    bool AutoRedrawValue() const { return AutoRedraw(); }
    // The Value and Method names keep the base's AutoRedraw(), Cls() and the like reachable by
    // their plain names; a member of the same name would hide them here.
    void SetAutoRedrawValue(bool value);
    int16_t BackStyleValue() const { return BackStyle(); }
    void SetBackStyleValue(int32_t value);
    int16_t ClipBehaviorValue() const { return ClipBehavior(); }
    void SetClipBehaviorValue(int32_t value);
    bool ClipControlsValue() const { return ClipControls(); }
    // SetContainedBackStyle reads this setting to choose between putting the panel colour on
    // labels, check boxes and option buttons and putting the saved one back, so it has to be
    // current before that call.
    void SetClipControlsValue(bool value);
    base::ObjectRef ControlsObject();
    bool HasDCValue() const { return HasDC(); }
    int32_t hdcValue() { return hDC(); }
    float ScaleHeightValue() const { return ScaleHeight(); }
    void SetScaleHeightValue(float value);
    float ScaleLeftValue() const { return ScaleLeft(); }
    void SetScaleLeftValue(float value);
    int16_t ScaleModeValue() const { return ScaleMode(); }
    void SetScaleModeValue(int32_t value);
    float ScaleTopValue() const { return ScaleTop(); }
    void SetScaleTopValue(float value);
    float ScaleWidthValue() const { return ScaleWidth(); }
    void SetScaleWidthValue(float value);
    void ClsMethod() { Cls(); }
    void RefreshMethod() { Refresh(); }
    float ScaleXMethod(float width, base::Variant fromScale, base::Variant toScale);
    float ScaleYMethod(float height, base::Variant fromScale, base::Variant toScale);

    // ---- Members passed to the header ----
    int32_t ButtonStyle() const;
    void SetButtonStyle(int32_t value);
    std::string Caption() const;
    void SetCaption(std::string value);
    int32_t CaptionAlign() const;
    void SetCaptionAlign(int32_t value);
    int32_t IconAlign() const;
    void SetIconAlign(int32_t value);
    int16_t IconSize() const;
    void SetIconSize(int16_t value);
    int32_t NonThemeStyle() const;
    void SetNonThemeStyle(int32_t value);
    uint32_t FontColor() const;
    void SetFontColor(uint32_t value);
    uint32_t FontHighlightColor() const;
    void SetFontHighlightColor(uint32_t value);
    base::ObjectRef Icon() const;
    void SetIcon(base::ObjectRef value);
    base::ObjectRef PanelFont() const;
    void SetPanelFont(base::ObjectRef value);

    // ---- Header geometry ----
    int32_t ButtonHeight() const;
    // A new height moves the closed end of the slide with no further step, because ClosedExtent
    // asks the header each time.
    void SetButtonHeight(int32_t value);
    int32_t ButtonPad() const { return m_buttonPad; }
    // The pad counts twice in the closed height and is taken once from the open one: with a header
    // of 300, a full height of 3000 and a pad of 30 the slide runs between 360 and 2970.
    void SetButtonPad(int32_t value);
    int32_t ClosedHeight() const;

    // ---- The frame ----
    uint32_t FrameColor() const;
    void SetFrameColor(uint32_t value);
    int16_t FrameShape() const;
    void SetFrameShape(int32_t value);
    int16_t FrameThickness() const;
    void SetFrameThickness(int32_t value);
    // Kept apart from the frame's actual visibility, which Show and the slide switch on and off
    // without touching this flag.
    bool FrameVisible() const { return m_frameVisible; }
    void SetFrameVisible(bool value);

    // ---- The panel's own ----
    uint32_t PanelBackColor() const;
    void SetPanelBackColor(uint32_t value);
    bool PanelEnabled() const { return m_enabled; }
    void SetPanelEnabled(bool value);
    bool EnabledControls() const { return m_enabledControls; }
    void SetEnabledControls(bool value);
    int16_t PanelHitBehavior() const { return m_hitBehavior; }
    void SetPanelHitBehavior(int16_t value);
    bool PanelOpen() const { return m_panelOpen; }
    void SetPanelOpen(bool value);
    int32_t SpeedValue() const { return m_speed; }
    void SetSpeedValue(int32_t value);
    void Reset();
    std::string Version() { return "1.0.0"; }

    // ---- Handlers ----
    void Initialize() override;
    void InitProperties() override;
    void ReadProperties(runtime::PropertyBag& bag) override;
    void WriteProperties(runtime::PropertyBag& bag) override;
    void Resize() override;
    void Show() override;
    void Paint() override;
    void MouseDown(int16_t button, int16_t shift, float x, float y) override;
    void MouseUp(int16_t button, int16_t shift, float x, float y) override;
    void HitTest(float x, float y, int16_t& hitResult) override;
    void ChildEvent(runtime::Extender& child, int32_t dispid, runtime::CallArgs args) override;

    // ---- Instance state, for tests ----
    int32_t OpenHeight() const { return m_openHeight; }
    bool ResetLocked() const { return m_resetLocked; }
    uint32_t PanelColor() const { return m_panelColor; }
    uint32_t SavedChildBackColor() const { return m_savedChildBackColor; }
    uint32_t SavedFrameColor() const { return m_savedFrameColor; }
    runtime::ExtenderRef PanelButton() const { return m_button; }
    std::shared_ptr<runtime::intrinsics::Timer> Timer1() const { return m_timer; }
    std::shared_ptr<runtime::intrinsics::Shape> PanelFrame() const { return m_frame; }

  private:
    // Late-bound calls on the header.
    base::Variant HeaderGet(int32_t dispid) const;
    void HeaderPut(int32_t dispid, base::Variant value);
    void HeaderPutByRef(int32_t dispid, base::Variant value);
    void HeaderPutRef(int32_t dispid, base::Variant object);
    // A reference can't stand for a missing object, so the pointer behind it must be set before
    // the first call; the same goes for Frame and Clock.
    runtime::Extender& Button() const;
    runtime::intrinsics::Shape& Frame() const;
    runtime::intrinsics::Timer& Clock() const;

    void CreateDesign();
    // The container's BackColor, read late-bound on Parent; the ambient BackColor when the
    // container has none that can be read.
    uint32_t ContainerBackColor();

    // The slide (slide.cpp).
    float ClosedExtent() const;
    // Negative when the pad exceeds the recorded height. StepOpening then sets 0 for an
    // instantaneous slide and otherwise ends on the first tick.
    int32_t OpenExtent() const { return m_openHeight - m_buttonPad; }
    void HeaderClick();
    // Makes one step and keeps nothing between ticks except the heights and m_panelOpen, so a
    // slide can go on from any height.
    void Tick();
    // The step is a share of the current height, so closing slows down as the panel shrinks and
    // opening gathers speed as it grows.
    void StepClosing(double fraction);
    void StepOpening(double fraction);
    void StartTimer(int32_t interval);
    void StopTimer();
    void Layout();

    // The procedures over the contained controls; each skips what one control refuses.
    void SetContainedEnabled(bool value, bool includeOwn);
    void SetContainedBackStyle(int32_t backStyle);
    void SetContainedVisible(bool visible);

    int32_t m_buttonPad = 0;
    int32_t m_speed = 0;
    bool m_enabled = false;
    bool m_enabledControls = false;
    int16_t m_hitBehavior = 0;
    bool m_frameVisible = false;
    uint32_t m_savedFrameColor = 0;
    uint32_t m_panelColor = 0;
    uint32_t m_savedChildBackColor = 0;
    // Has to be recorded before Show runs in user mode, since Show shrinks the control to its
    // closed height.
    int32_t m_openHeight = 0;
    bool m_panelOpen = false;
    // Holds back Reset alone; a header click starts a slide whatever its value.
    bool m_resetLocked = false;

    runtime::ExtenderRef m_button;
    std::shared_ptr<runtime::intrinsics::Timer> m_timer;
    std::shared_ptr<runtime::intrinsics::Shape> m_frame;
};

}  // namespace slidepanel
