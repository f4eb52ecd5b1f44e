// tySmartButton: an owner-drawn push button with a caption and an optional picture, a flat face
// or an etched border, a hover picture and a link that every click follows. The whole face is
// redrawn by Refresh into the surface's persistent image; hover starts on the first move inside
// and ends when OverTimer finds another window under the cursor.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/platform/user/draw/drawtext.h"
#include "host/runtime/errors.h"
#include "host/runtime/intrinsics/containers.h"
#include "host/runtime/usercontrol.h"

namespace smartbuttons {

// The property is kept and passed as a plain int32_t, so nothing in the type stops a value outside
// 0 to 3 from arriving. The field starts at 0, which is gbTOP.
enum GbPicPosition : int32_t { gbTOP = 0, gbLEFT = 1, gbRIGHT = 2, gbBOTTOM = 3 };
// The stored size starts at 0, which means size16x16 and not sizeDefault (2), until a handler or a
// put changes it.
enum GbPicSize : int32_t { size16x16 = 0, size32x32 = 1, sizeDefault = 2, sizeCustom = 3 };

class tySmartButton : public runtime::UserControl {
  public:
    // Event ids of the event interface.
    static constexpr int32_t kEventClick = 1;
    // The ids are the numbers that listeners of the event interface see, so a new event takes the
    // next free number, 10, and existing ones keep theirs.
    static constexpr int32_t kEventKeyDown = 2;
    static constexpr int32_t kEventKeyPress = 3;
    static constexpr int32_t kEventKeyUp = 4;
    static constexpr int32_t kEventMouseDown = 5;
    static constexpr int32_t kEventMouseMove = 6;
    static constexpr int32_t kEventMouseUp = 7;
    static constexpr int32_t kEventMouseIn = 8;
    static constexpr int32_t kEventMouseOut = 9;

    tySmartButton();
    ~tySmartButton() override;

    static const runtime::ClassDesc& Class();
    // Goes through the static descriptor, so asking an instance and asking the class give the same
    // object.
    const runtime::ClassDesc& Describe() const override { return Class(); }

    // ---- Methods ----
    // The full redraw; hides the surface's own Refresh, which only shows the image.
    void Refresh() override;
    void GoToURL();

    // ---- Properties ----
    bool GetEnabled() const { return DrawingSurface::Enabled(); }
    // No field of this class holds the enabled flag. GetEnabled reads it from the drawing surface,
    // so a new value has to reach the surface to be seen there.
    void PutEnabled(bool enabled);
    // Hands out the reference in m_watchedFont and does not ask the surface for its font.
    runtime::FontRef GetFont() const { return m_watchedFont; }
    void PutFont(const runtime::FontRef& font);
    int32_t GethWnd() const { return hWnd(); }
    int16_t GetMousePointer() const { return MousePointer(); }
    void PutMousePointer(int16_t pointer);
    runtime::PictureRef GetMouseIcon() const { return MouseIcon(); }
    void PutMouseIcon(const runtime::PictureRef& icon);
    // The four switches are stored as base::Boolean, not bool. The test against zero turns any
    // nonzero value, 1 or -1 alike, into true.
    bool GetShowBorderOnFocus() const { return m_showBorderOnFocus != 0; }
    void PutShowBorderOnFocus(bool on);
    bool GetShowFocusRect() const { return m_showFocusRect != 0; }
    void PutShowFocusRect(bool on);
    bool GetRaised() const { return m_raised != 0; }
    void PutRaised(bool on);
    bool GetBorderEdged() const { return m_borderEdged != 0; }
    void PutBorderEdged(bool on);
    std::string GetURL() const { return m_url; }
    void PutURL(std::string url);
    std::string GetCaption() const { return m_caption; }
    void PutCaption(std::string caption);
    int32_t GetPicturePosition() const { return m_picturePosition; }
    void PutPicturePosition(int32_t position);
    runtime::PictureRef GetPicture() const { return m_picture; }
    void PutPicture(const runtime::PictureRef& picture);
    int32_t GetPictureWidth() const { return m_pictureWidth; }
    void PutPictureWidth(int32_t width);
    int32_t GetPictureHeight() const { return m_pictureHeight; }
    void PutPictureHeight(int32_t height);
    int32_t GetPictureSize() const { return m_pictureSize; }
    void PutPictureSize(int32_t size);
    runtime::PictureRef GetPictureHover() const { return m_pictureHover; }
    void PutPictureHover(const runtime::PictureRef& picture);
    // Both colours live in the surface and have no copy here, so drawing code and property readers
    // get the same value.
    OLE_COLOR GetForeColor() const { return ForeColor(); }
    void PutForeColor(OLE_COLOR colour);
    OLE_COLOR GetBackColor() const { return BackColor(); }
    void PutBackColor(OLE_COLOR colour);

    // ---- Handlers ----
    void Initialize() override;
    void InitProperties() override;
    void ReadProperties(runtime::PropertyBag& bag) override;
    void WriteProperties(runtime::PropertyBag& bag) override;
    void Terminate() override;
    void Resize() override;
    void AmbientChanged(const std::string& propertyName) override;
    void EnterFocus() override;
    void ExitFocus() override;
    void MouseDown(int16_t button, int16_t shift, float x, float y) override;
    void MouseMove(int16_t button, int16_t shift, float x, float y) override;
    void MouseUp(int16_t button, int16_t shift, float x, float y) override;
    void DblClick() override;
    // The code comes by reference in the three key handlers, so an assignment to it is seen by the
    // caller. AccessKeyPress gets a plain value and cannot report back this way.
    void KeyDown(int16_t& keyCode, int16_t shift) override;
    void KeyUp(int16_t& keyCode, int16_t shift) override;
    void KeyPress(int16_t& keyAscii) override;
    void AccessKeyPress(int16_t keyAscii) override;

    // ---- State the drawing reads (also for tests) ----
    bool IsHover() const { return m_isHover; }
    bool IsPressed() const { return m_isPressed; }
    bool HasFocus() const { return m_hasFocus; }
    // The rectangle getters return references to the live fields, so a later layout changes what
    // the caller holds. Copy the RECT to compare the state before and after.
    const RECT& PictureRect() const { return m_pictureRect; }
    const RECT& CaptionRect() const { return m_captionRect; }
    const RECT& FocusRect() const { return m_focusRect; }
    const RECT& InnerRect() const { return m_innerRect; }
    runtime::PictureRef NormalPicture() const { return m_normalPicture; }
    // Dereferences without a check, as OverTimer does. Both pointers start null, so neither may be
    // called before the designed children exist.
    runtime::intrinsics::PictureBox& PICT() { return *m_pict; }
    runtime::intrinsics::Timer& OverTimer() { return *m_overTimer; }

  private:
    // Layout and painting.
    void CalcLayout();
    void MeasureCaption();
    void RenderPicture();
    void RenderCaption();
    void RenderBorder();
    // The rectangle is const here. A DrawText call that measures with DT_CALCRECT writes into its
    // rectangle, so it needs a local copy.
    void DrawCaptionText(const RECT& rect);
    void Box(float x1, float y1, float x2, float y2, OLE_COLOR colour);
    // The designed children.
    void CreateDesignedChildren();
    void SetCanvasBackColor(OLE_COLOR colour);
    void SetOverTimer(bool on);
    // Input.
    void OverTimerTick();
    void ClickAndFollow();
    void OpenWithShell(const base::ObjectRef& form, const std::string& target);
    bool Inside(float x, float y) const;
    // Font and picture size helpers.
    const void* WatchKey() const;
    void WatchFont(runtime::FontRef font);
    void OnWatchedFontChanged();
    void ApplyNaturalSize();
    void Changed(const std::string& property, bool redraw);

    // Stored state.
    std::string m_caption;
    int32_t m_picturePosition = 0;
    runtime::PictureRef m_picture;
    // A reference of its own beside m_picture, which is the one GetPicture returns. The two can
    // point to different pictures, so choose deliberately which one to read or set.
    runtime::PictureRef m_normalPicture;
    runtime::PictureRef m_pictureHover;
    int32_t m_pictureWidth = 0;
    int32_t m_pictureHeight = 0;
    int32_t m_pictureSize = 0;
    std::string m_url;
    base::Boolean m_raised = base::kFalse;
    base::Boolean m_borderEdged = base::kFalse;
    base::Boolean m_showBorderOnFocus = base::kFalse;
    base::Boolean m_showFocusRect = base::kFalse;
    runtime::FontRef m_watchedFont;

    // Run-time state.
    bool m_hasFocus = false;
    bool m_isPressed = false;
    bool m_isHover = false;
    bool m_keyLatch = false;
    // Whether the hover entry swapped the hover picture in (the hover end then swaps it out).
    bool m_hoverSwapped = false;
    // DblClick and OverTimerTick have no parameters, so button, shift state and position can reach
    // them only through stored values such as these four.
    int16_t m_lastButton = 0;
    int16_t m_lastShift = 0;
    float m_lastX = 0;
    float m_lastY = 0;
    // All five rectangles start as 0, 0, 0, 0, which is empty: width 0 and height 0 until a layout
    // fills them.
    RECT m_outerRect{};
    RECT m_innerRect{};
    RECT m_captionRect{};
    RECT m_pictureRect{};
    RECT m_focusRect{};
    // Zeroed at the start, cbSize included. DrawTextEx expects cbSize to hold the size of the
    // structure, so it must be set before the first call that passes this.
    DRAWTEXTPARAMS m_textParams{};

    // Members are destroyed in reverse order, so the timer reference goes before the canvas and
    // before the state above. Ownership is shared: another holder of either pointer keeps that
    // child alive after the button is gone.
    std::shared_ptr<runtime::intrinsics::PictureBox> m_pict;
    std::shared_ptr<runtime::intrinsics::Timer> m_overTimer;
};

}  // namespace smartbuttons
