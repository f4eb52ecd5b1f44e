// riDadude: an owner-drawn push button that can also act as a check box, drawn in one of eleven
// looks, with a caption, a scaled icon, a shaped window, its own tooltip window, hover tracking
// and an About window.
//
// The code is split by concern: members.cpp (the member table), properties.cpp (accessors and
// persistence), refresh.cpp (the drawing pipeline and the classic looks), input.cpp (states,
// input, hover, size), tooltip.cpp and about.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "buttons/riDadude/about.h"
#include "buttons/riDadude/looks/look.h"
#include "common/subclass.h"
#include "host/platform/user/tooltip.h"
#include "host/runtime/errors.h"  // before usercontrol.h, whose templates use it
#include "host/runtime/usercontrol.h"

namespace ridadude {

// isbStyle
enum Style : int32_t {
    isbNormal = 0,
    isbSoft = 1,
    isbFlat = 2,
    isbJava = 3,
    isbOfficeXP = 4,
    isbWindowsXP = 5,
    isbWindowsTheme = 6,
    isbPlastik = 7,
    isbGalaxy = 8,
    isbKeramik = 9,
    isbMacOSX = 10,
};

// isbAlign
enum Align : int32_t { isbCenter = 0, isbLeft = 1, isbRight = 2, isbTop = 3, isbBottom = 4 };

// isbButtonType
enum ButtonKind : int32_t { isbButton = 0, isbCheckBox = 1 };

// Drawing states.
constexpr int32_t kStateNormal = 1;
constexpr int32_t kStateHot = 2;
constexpr int32_t kStatePressed = 3;
constexpr int32_t kStateDisabled = 4;

// Event ids of the event interface.
constexpr int32_t kEventClick = 1;
constexpr int32_t kEventMouseEnter = 2;
constexpr int32_t kEventMouseLeave = 3;
constexpr int32_t kEventMouseDown = 4;
constexpr int32_t kEventMouseUp = 5;

class riDadude : public runtime::UserControl {
  public:
    riDadude();
    ~riDadude() override;

    static const runtime::ClassDesc& Class();
    const runtime::ClassDesc& Describe() const override { return Class(); }

    // ---- Methods ----
    // Entry 0 of the member table, called by the window's subclass thunk.
    void SubclassCallback(bool bBefore, int16_t& bHandled, int32_t& lReturn, int32_t& lng_hWnd,
                          int32_t& uMsg, int32_t& wParam, int32_t& lParam);
    void About();
    // The whole redraw: clear, settle the state, face, caption, icon.
    void Refresh() override;
    std::string Version() { return kVersion; }
    int32_t OpenLink(std::string& sLink);

    // ---- Properties ----
    int32_t Style() const { return m_style; }
    void SetStyle(int32_t value);
    std::string Caption() const { return m_caption; }
    void SetCaption(std::string value);
    runtime::PictureRef Icon() const { return m_icon; }
    void SetIcon(runtime::PictureRef value);
    int32_t IconAlign() const { return m_iconAlign; }
    void SetIconAlign(int32_t value);
    int16_t IconSize() const { return m_iconSize; }
    void SetIconSize(int16_t value);
    int32_t CaptionAlign() const { return m_captionAlign; }
    void SetCaptionAlign(int32_t value);
    int32_t NonThemeStyle() const { return m_nonThemeStyle; }
    void SetNonThemeStyle(int32_t value);
    // The button's Enabled property (the surface's own Enabled follows its puts).
    bool ButtonEnabled() const { return m_enabledValue; }
    void SetButtonEnabled(bool value);
    bool ShowFocus() const { return m_showFocus; }
    void SetShowFocus(bool value);
    bool UseCustomColors() const { return m_useCustomColors; }
    void SetUseCustomColors(bool value);
    // The BackColor property as stored; the surface's own background colour is separate.
    uint32_t ButtonBackColor() const { return m_backColorValue; }
    void SetButtonBackColor(uint32_t value);
    uint32_t HighlightColor() const { return m_highlightColor; }
    void SetHighlightColor(uint32_t value);
    uint32_t FontColor() const { return m_fontColor; }
    void SetFontColor(uint32_t value);
    uint32_t FontHighlightColor() const { return m_fontHighlightColor; }
    void SetFontHighlightColor(uint32_t value);
    std::string ToolTip() const { return m_toolTip; }
    void SetToolTip(std::string value);
    std::string ToolTipTitle() const { return m_toolTipTitle; }
    void SetToolTipTitle(std::string value);
    int32_t ToolTipIcon() const { return m_toolTipIcon; }
    void SetToolTipIcon(int32_t value);
    int32_t ToolTipType() const { return m_toolTipType; }
    void SetToolTipType(int32_t value);
    uint32_t ToolTipBackColor() const { return m_toolTipBackColor; }
    void SetToolTipBackColor(uint32_t value);
    uint32_t ToolTipForeColor() const { return m_toolTipForeColor; }
    void SetToolTipForeColor(uint32_t value);
    runtime::FontRef ButtonFont() const { return Font(); }
    void SetButtonFont(runtime::FontRef value);
    int32_t ButtonType() const { return m_buttonType; }
    void SetButtonType(int32_t value);
    bool Value() const { return m_value; }
    void SetValue(bool value);

    // ---- Handlers ----
    void Initialize() override;
    void InitProperties() override;
    void ReadProperties(runtime::PropertyBag& bag) override;
    void WriteProperties(runtime::PropertyBag& bag) override;
    void Terminate() override;
    void Resize() override;
    void Show() override;
    void Hide() override;
    void Paint() override;
    void Click() override;
    void DblClick() override;
    void MouseDown(int16_t button, int16_t shift, float x, float y) override;
    void MouseUp(int16_t button, int16_t shift, float x, float y) override;
    void KeyDown(int16_t& keyCode, int16_t shift) override;
    void KeyUp(int16_t& keyCode, int16_t shift) override;
    void KeyPress(int16_t& keyAscii) override;
    void GotFocus() override;
    void LostFocus() override;
    void ExitFocus() override;

    // ---- Instance state, for the panel that hosts a header and for tests ----
    int32_t ButtonState() const { return m_buttonState; }
    bool HasFocus() const { return m_hasFocus; }
    bool MouseInside() const { return m_mouseInside; }
    bool HoverTracking() const { return m_hoverTracking; }
    bool TrackWithUser32() const { return m_trackWithUser32; }
    int32_t LastMouseButton() const { return m_lastMouseButton; }
    RECT ClientRect() const { return m_clientRect; }
    RECT CaptionRect() const { return m_captionRect; }
    uint32_t CaptionFormat() const { return m_captionFormat; }
    HRGN WindowRegion() const { return m_windowRegion; }
    uint32_t AboutWindowStyle() const { return m_aboutWindowStyle; }
    HWND ToolTipWindow() const { return m_toolTipWindow; }
    TOOLINFOA ToolTipInfo() const { return m_toolTipInfo; }
    bool Subclassed() const { return m_subclass.HasEntryTable(); }
    HWND AboutWindow() const { return m_about ? m_about->Window() : 0; }

  private:
    class Canvas;
    friend class Canvas;

    // Drawing (refresh.cpp).
    const Look& ChosenLook() const;
    void ForceButtonState(const Look& look);
    void DrawCaption();
    void DrawIcon(const Look& look);
    void ApplyRegion(const Look& look);
    HDC SurfaceDC() { return static_cast<HDC>(hDC()); }
    float W() const { return ScaleWidth(); }
    float H() const { return ScaleHeight(); }

    // Input and hover (input.cpp).
    void HoverSetUp();
    static bool IsApiExported(const std::string& function, const std::string& module);
    void TrackMouseLeave(HWND hwnd);
    void OnPointerEnter(HWND hwnd);
    void OnPointerLeave();

    // Tooltip (tooltip.cpp).
    void CreateToolTip();
    void ReleaseToolTipRecord();

    void Changed(const char* name);

    // Stored properties.
    int32_t m_style = 0;
    std::string m_caption;
    runtime::PictureRef m_icon;
    int32_t m_iconAlign = 0;
    int16_t m_iconSize = 0;
    int32_t m_captionAlign = 0;
    int32_t m_nonThemeStyle = 0;
    bool m_enabledValue = false;
    bool m_showFocus = false;
    bool m_useCustomColors = false;
    uint32_t m_backColorValue = 0;
    uint32_t m_highlightColor = 0;
    uint32_t m_fontColor = 0;
    uint32_t m_fontHighlightColor = 0;
    std::string m_toolTip;
    std::string m_toolTipTitle;
    int32_t m_toolTipIcon = 0;
    int32_t m_toolTipType = 0;
    uint32_t m_toolTipBackColor = 0;
    uint32_t m_toolTipForeColor = 0;
    int32_t m_buttonType = 0;
    bool m_value = false;

    // Instance fields.
    int32_t m_buttonState = 0;
    bool m_hasFocus = false;
    bool m_mouseInside = false;
    bool m_hoverTracking = false;
    bool m_trackWithUser32 = false;
    int32_t m_lastMouseButton = 0;
    RECT m_clientRect{};
    RECT m_captionRect{};
    uint32_t m_captionFormat = 0;
    HRGN m_windowRegion = 0;
    RegionBuilder m_regionBuilder = nullptr;  // the shape the window's region was built with
    uint32_t m_aboutWindowStyle = 0;
    HWND m_toolTipWindow = 0;
    TOOLINFOA m_toolTipInfo{};
    ADDR32 m_toolTipRecord = 0;  // the record and its text in the 32-bit space
    ADDR32 m_toolTipText = 0;
    bool m_toolTipTaken = false;  // Show took the extender's tooltip text
    common::Subclasser m_subclass;
    std::unique_ptr<AboutBox> m_about;
};

}  // namespace ridadude
