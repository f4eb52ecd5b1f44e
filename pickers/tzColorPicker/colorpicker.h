// tzColorPicker: a colour swatch with a drop button; a left release over it opens the colour
// palette (fzColPikColorPalette) under it, modally, and the colour chosen there becomes Color.
//
// members.cpp holds the member table, properties.cpp the accessors, the life cycle and
// persistence, control.cpp the drawing, the mouse and the drop, about.cpp the About form.
#pragma once

#include <cstdint>
#include <string>

#include "host/platform/win32_types.h"
#include "host/runtime/errors.h"  // before usercontrol.h, whose templates use it
#include "host/runtime/intrinsics/form.h"
#include "host/runtime/usercontrol.h"

namespace colpik {

// cpAppearanceConstants; any value but 3D draws flat.
enum cpAppearance : int32_t { cpFlat = 0, cp3D = 1 };

// Event ids of __tzColorPicker.
constexpr int32_t kEventClick = 1;
constexpr int32_t kEventDblClick = 2;
constexpr int32_t kEventKeyDown = 3;
constexpr int32_t kEventKeyPress = 4;
constexpr int32_t kEventKeyUp = 5;
constexpr int32_t kEventMouseDown = 6;
constexpr int32_t kEventMouseMove = 7;
constexpr int32_t kEventMouseUp = 8;
constexpr int32_t kEventResize = 9;

// fzColPikAbout: a new About form, not loaded yet.
extern const char* const kAboutCaption;
runtime::intrinsics::FormRef NewAboutForm();

class tzColorPicker : public runtime::UserControl {
  public:
    tzColorPicker();

    static const runtime::ClassDesc& Class();
    const runtime::ClassDesc& Describe() const override { return Class(); }

    // ---- _tzColorPicker ----
    void About();
    uint32_t DefaultColor() const { return m_p.defaultColor; }
    void SetDefaultColor(uint32_t value);
    uint32_t Color() const { return m_p.color; }
    void SetColor(uint32_t value);
    int32_t AppearanceValue() const { return m_p.appearance; }
    void SetAppearanceValue(int32_t value);
    uint32_t BackColorValue() const { return m_p.backColor; }
    void SetBackColorValue(uint32_t value);
    bool ShowDefault() const { return m_p.showDefault; }
    void SetShowDefault(bool value);
    bool ShowCustomColors() const { return m_p.showCustomColors; }
    void SetShowCustomColors(bool value);
    bool ShowMoreColors() const { return m_p.showMoreColors; }
    void SetShowMoreColors(bool value);
    std::string DefaultCaption() const { return m_p.defaultCaption; }
    void SetDefaultCaption(std::string value);
    std::string MoreColorsCaption() const { return m_p.moreColorsCaption; }
    void SetMoreColorsCaption(std::string value);
    bool ShowSysColorButton() const { return m_p.showSysColorButton; }
    void SetShowSysColorButton(bool value);
    bool ShowToolTips() const { return m_p.showToolTips; }
    void SetShowToolTips(bool value);

    // ---- Handlers ----
    void Initialize() override;
    void InitProperties() override;
    void ReadProperties(runtime::PropertyBag& bag) override;
    void WriteProperties(runtime::PropertyBag& bag) override;
    void Resize() override;
    void GotFocus() override;
    void LostFocus() override;
    void Click() override;
    void DblClick() override;
    void KeyDown(int16_t& keyCode, int16_t shift) override;
    void KeyPress(int16_t& keyAscii) override;
    void KeyUp(int16_t& keyCode, int16_t shift) override;
    void MouseDown(int16_t button, int16_t shift, float x, float y) override;
    void MouseMove(int16_t button, int16_t shift, float x, float y) override;
    void MouseUp(int16_t button, int16_t shift, float x, float y) override;

    // ---- State, for the host and tests ----
    const RECT& SwatchRect() const { return m_swatchRect; }
    const RECT& DropButtonRect() const { return m_dropButtonRect; }
    bool HasFocus() const { return m_hasFocus; }
    bool DropButtonPressed() const { return m_dropButtonPressed; }

  private:
    void DrawPicker();
    void DropPalette();
    bool InDropButton(float x, float y) const;
    // Raises a mouse event with the point in twips.
    void RaiseMouse(int32_t id, int16_t button, int16_t shift, float x, float y);

    // The persisted properties; a fresh record holds their defaults.
    struct Stored {
        uint32_t defaultColor = 0xFFFFFF;
        uint32_t color = 0xFFFFFF;
        int32_t appearance = cp3D;
        uint32_t backColor = 0x8000000C;
        bool showDefault = true;
        bool showCustomColors = true;
        bool showMoreColors = true;
        std::string defaultCaption = "Default";
        std::string moreColorsCaption = "More Colors...";
        bool showSysColorButton = true;
        bool showToolTips = true;
    };
    Stored m_p;

    RECT m_swatchRect{};
    RECT m_dropButtonRect{};
    bool m_hasFocus = false;
    bool m_dropButtonPressed = false;
};

}  // namespace colpik
