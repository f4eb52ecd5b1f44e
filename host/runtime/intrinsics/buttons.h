// CommandButton, CheckBox and OptionButton.
#pragma once

#include <string>

#include "host/runtime/intrinsics/intrinsic.h"
#include "host/runtime/picture.h"

namespace runtime::intrinsics {

// What the three buttons share: the caption, the pressed look while the left button or Space
// is held, and the focus.
class ButtonBase : public Intrinsic {
  public:
    const std::string& Caption() const { return m_caption; }
    void SetCaption(std::string caption);
    // A click by its access key: as a press of Space.
    void Activate();

  protected:
    ButtonBase() : Intrinsic(false) {}
    void OnMouse(UINT msg, WPARAM wparam, int x, int y) override;
    void OnKeyDown(int16_t keyCode, int16_t shift) override;
    LRESULT HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;
    void OnFocus(bool gained) override;
    bool HasDblClick() const override { return false; }
    // A click by the mouse (before Click is raised) or by Space (which then raises Click).
    virtual void OnPressed() {}
    bool Pressed() const { return m_pressed; }
    bool Focused() const { return m_focused; }
    UINT CaptionFormat() const;

  private:
    bool Inside(int x, int y) const;

    std::string m_caption;
    bool m_mouseDown = false;
    bool m_spaceDown = false;
    bool m_pressed = false;
    bool m_focused = false;
};

class CommandButton : public ButtonBase {
  public:
    CommandButton();
    bool Default() const { return m_default; }
    void SetDefault(bool on);
    bool Cancel() const { return m_cancel; }
    void SetCancel(bool on);
    int16_t Style() const { return m_style; }
    void SetStyle(int16_t style);
    PictureRef Picture() const { return m_picture; }
    void SetPicture(const PictureRef& p);
    PictureRef DownPicture() const { return m_downPicture; }
    void SetDownPicture(const PictureRef& p);
    PictureRef DisabledPicture() const { return m_disabledPicture; }
    void SetDisabledPicture(const PictureRef& p);
    bool Value() const { return false; }
    // Value = True clicks the button.
    void SetValue(bool on);
    // Raises Click as a press of the button does.
    void Press();

    static const ClassDesc& Class();
    const ClassDesc& Describe() const override { return Class(); }

  protected:
    float DefaultWidth() const override { return 1215; }
    float DefaultHeight() const override { return 495; }
    void Draw(HDC dc, const RECT& box) override;
    void OnKeyDown(int16_t keyCode, int16_t shift) override;
    bool WantsEnter() const override { return true; }

  private:
    bool m_default = false;
    bool m_cancel = false;
    int16_t m_style = 0;
    PictureRef m_picture, m_downPicture, m_disabledPicture;
};

// What CheckBox and OptionButton share: the box or circle beside the caption, on its left
// (Alignment 0) or right (1).
class MarkButton : public ButtonBase {
  public:
    int16_t Alignment() const { return m_alignment; }
    void SetAlignment(int16_t v);

  protected:
    MarkButton();
    // The Caption and Alignment entries of the member table.
    static std::vector<MemberDesc> MarkMembers();
    float DefaultWidth() const override { return 1215; }
    float DefaultHeight() const override { return 255; }
    void Draw(HDC dc, const RECT& box) override;
    // The DrawFrameControl state of the mark for the current value.
    virtual UINT MarkState() const = 0;

  private:
    // Where the caption's text stands in `area`, widened by a pixel each side, within `box`.
    RECT CaptionTextRect(HDC dc, const RECT& area, const RECT& box, UINT format) const;
    int16_t m_alignment = 0;
};

class CheckBox : public MarkButton {
  public:
    CheckBox() = default;
    int16_t Value() const { return m_value; }
    // 0 unchecked, 1 checked, 2 grayed; a change raises Click.
    void SetValue(int16_t value);

    static const ClassDesc& Class();
    const ClassDesc& Describe() const override { return Class(); }

  protected:
    UINT MarkState() const override;
    void OnPressed() override;

  private:
    int16_t m_value = 0;
};

class OptionButton : public MarkButton {
  public:
    OptionButton() = default;
    bool Value() const { return m_value; }
    // True clears the other option buttons of the same container and raises Click.
    void SetValue(bool on);

    static const ClassDesc& Class();
    const ClassDesc& Describe() const override { return Class(); }

  protected:
    UINT MarkState() const override;
    void OnPressed() override;
    void OnKeyDown(int16_t keyCode, int16_t shift) override;

  private:
    void Select(bool raise);

    bool m_value = false;
};

// Alt+`key` on a form: a button whose caption has it as its access key is clicked (an option
// button selected, a check box toggled); a Label's moves the focus to the next control in tab
// order after it. Returns whether a control took the key.
bool PressAccessKey(Container& owner, char key);

// Enter (cancel false) or Esc (cancel true) on a form: clicks the visible, enabled command
// button of `owner` whose Default or Cancel is True. Returns whether one was clicked.
bool PressDefaultButton(Container& owner, bool cancel);

}  // namespace runtime::intrinsics
