// tzDDCalculator: a numeric text box with a drop button that opens the calculator keypad under
// it. The number is a double, Value; the box shows it plain while it has the focus and
// formatted with NumberFormat otherwise. Typing is limited to a signed decimal number; Ctrl+C,
// Ctrl+V and a "&Copy" / "&Paste" menu copy and paste; the arrow can light up under the mouse.
//
// members.cpp holds the member table, properties.cpp the accessors and persistence, control.cpp
// the layout, drawing, input and the drop, about.cpp the About form.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/runtime/errors.h"  // before usercontrol.h, whose templates use it
#include "host/runtime/intrinsics/containers.h"
#include "host/runtime/intrinsics/form.h"
#include "host/runtime/intrinsics/textbox.h"
#include "host/runtime/usercontrol.h"
#include "pickers/tzDDCalculator/subclass.h"

namespace ddcalc {

// dcAppearanceConstants
enum dcAppearance : int32_t { dcFlat = 0, dc3D = 1 };

// Event ids of __tzDDCalculator.
constexpr int32_t kEventValidate = 1;
constexpr int32_t kEventBeforeCalculatorOpen = 2;
constexpr int32_t kEventAfterCalculatorClose = 3;
constexpr int32_t kEventChange = 4;

// The text colour of a disabled control.
constexpr OLE_COLOR kGrayText = 0x80000011;

// Commands of the context menu.
constexpr UINT kMenuCopy = 1;
constexpr UINT kMenuPaste = 2;

// fzDDCalcAbout: a new About form, not loaded yet; its caption names the control and a version.
extern const char* const kAboutCaption;
runtime::intrinsics::FormRef NewAboutForm();

class tzDDCalculator : public runtime::UserControl, public ISubclass {
  public:
    tzDDCalculator();

    static const runtime::ClassDesc& Class();
    const runtime::ClassDesc& Describe() const override { return Class(); }

    // ---- _tzDDCalculator ----
    int32_t TxtEditContextMenu() const { return m_txtEditContextMenu; }
    void SetTxtEditContextMenu(int32_t menu) { m_txtEditContextMenu = menu; }
    int32_t AppearanceValue() const { return m_appearance; }
    void SetAppearanceValue(int32_t value);
    void About();
    uint32_t CalcButtonTextColor() const { return m_calcButtonTextColor; }
    void SetCalcButtonTextColor(uint32_t value);
    double Value() const { return m_value; }
    void SetValue(double value);
    uint32_t BackColorValue() const;
    void SetBackColorValue(uint32_t value);
    base::ObjectRef FontValue() const;
    void SetFontValue(base::ObjectRef font);
    uint32_t ForeColorValue() const { return m_foreColor; }
    void SetForeColorValue(uint32_t value);
    int32_t AlignmentValue() const;
    void SetAlignmentValue(int32_t value);
    bool LockedValue() const;
    void SetLockedValue(bool value);
    bool RightToLeftValue() const;
    void SetRightToLeftValue(bool value);
    bool EnabledValue() const { return Enabled(); }
    void SetEnabledValue(bool value);
    base::ObjectRef MouseIconValue() const;
    void SetMouseIconValue(base::ObjectRef icon);
    int32_t MousePointerValue() const;
    void SetMousePointerValue(int32_t value);
    std::string LinkItem() const;
    void SetLinkItem(std::string value);
    int32_t LinkMode() const;
    void SetLinkMode(int32_t value);
    int16_t LinkTimeout() const;
    void SetLinkTimeout(int16_t value);
    std::string LinkTopic() const;
    void SetLinkTopic(std::string value);
    void LinkExecute(std::string command);
    void LinkPoke();
    void LinkRequest();
    void LinkSend();
    std::string NumberFormat() const { return m_numberFormat; }
    void SetNumberFormat(std::string value);
    uint32_t DropButtonForeColor() const { return m_dropButtonForeColor; }
    void SetDropButtonForeColor(uint32_t value);
    bool HotTracking() const { return m_hotTracking; }
    void SetHotTracking(bool value);
    uint32_t DropButtonForeColorOnMouse() const { return m_dropButtonForeColorOnMouse; }
    void SetDropButtonForeColorOnMouse(uint32_t value);

    // ---- czDDCalcISubclass ----
    int32_t MsgResponse() override { return emrConsume; }
    void SetMsgResponse(int32_t) override {}
    int32_t WindowProc(int32_t hWnd, int32_t iMsg, int32_t wParam, int32_t lParam) override;

    // ---- Handlers ----
    void Initialize() override;
    void InitProperties() override;
    void ReadProperties(runtime::PropertyBag& bag) override;
    void WriteProperties(runtime::PropertyBag& bag) override;
    void Resize() override;
    void KeyDown(int16_t& keyCode, int16_t shift) override;
    // The control's own window passes the focus on to the text box.
    void GotFocus() override;
    void Terminate() override;

    // ---- State, for the host and tests ----
    runtime::intrinsics::TextBox& txtEdit() const { return *m_txtEdit; }
    runtime::intrinsics::PictureBox& picButton() const { return *m_picButton; }
    bool Dropped() const { return m_dropped; }
    bool MouseOverButton() const { return m_mouseOverButton; }
    bool ButtonPressed() const { return m_buttonPressed; }
    // The menu the control made itself (0 before the run-time set-up and after Terminate).
    int32_t OwnMenu() const { return m_ownMenu; }

  private:
    void LayoutControls(int32_t appearance);
    void DrawDropButton(bool pressed);
    // Clears the drop button and draws its raised edge with `flags`.
    void DrawButtonEdge(UINT flags);
    void DropCalculator();
    void DrawDropArrow();
    void RunTimeSetUp();
    // What the box shows: NumberText(Value) while it has the focus, else the formatted number.
    void ShowValue();
    std::string Formatted() const;
    // Clipboard text that may be pasted: text whose leading number is not 0, into a box that
    // is not locked.
    bool CanPaste() const;
    void Paste();
    void Copy();
    void ShowContextMenu(int32_t lParam);
    void TextEvent(const std::string& event, runtime::CallArgs args);
    void ButtonEvent(const std::string& event, runtime::CallArgs args);
    void TextKeyPress(int16_t& keyAscii);
    HWND ButtonWindow() const { return m_picButton->Window(); }
    HWND TextWindow() const { return m_txtEdit->Window(); }

    std::shared_ptr<runtime::intrinsics::TextBox> m_txtEdit;
    std::shared_ptr<runtime::intrinsics::PictureBox> m_picButton;
    int32_t m_appearance = dc3D;
    uint32_t m_calcButtonTextColor = 0x80000012;
    double m_value = 0;
    uint32_t m_foreColor = 0x80000012;
    std::string m_numberFormat;
    uint32_t m_dropButtonForeColor = 0x80000012;
    uint32_t m_dropButtonForeColorOnMouse = 0xFF0000;
    bool m_hotTracking = true;
    int32_t m_txtEditContextMenu = 0;
    int32_t m_ownMenu = 0;
    bool m_mouseOverButton = false;
    bool m_buttonPressed = false;
    bool m_dropped = false;
    bool m_hasFocus = false;
    int32_t m_twipsPerPixelX = 15;
    int32_t m_twipsPerPixelY = 15;
};

}  // namespace ddcalc
