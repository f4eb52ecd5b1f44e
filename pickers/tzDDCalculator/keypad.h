// fzDDCalcCalculator: the borderless keypad that the calculator opens modally under its text box.
// Nineteen drawn keys run a four-function calculator with percent, clear and backspace; every
// display goes into the bound text box, so the control hears each one as a Change.
//
// mzDDCalcCommon is the state the control and the keypad share on a thread: the text box the
// open keypad writes into and the colour of its key captions.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "host/platform/ole/olecolor.h"
#include "host/platform/win32_types.h"
#include "host/runtime/intrinsics/form.h"
#include "host/runtime/intrinsics/textbox.h"

namespace ddcalc {

// ---- mzDDCalcCommon (per thread) ----
std::shared_ptr<runtime::intrinsics::TextBox> BoundTextBox();
void SetBoundTextBox(std::shared_ptr<runtime::intrinsics::TextBox> box);
OLE_COLOR KeyCaptionColor();
void SetKeyCaptionColor(OLE_COLOR colour);

// Twips to pixels and the like: the nearest integer, a half to the even one.
int Rounded(double value);

// The leading number of a text (TextValue); 0 when it lies beyond the range of a double.
double NumberIn(const std::string& text);

// The captions, key i being character i + 1; « (171) is backspace.
constexpr char kKeyString[] = "789/456*123-0.%+C\xAB=";
constexpr int kKeyCount = 19;
// The form's extent in twips.
constexpr float kKeypadWidth = 1275;
constexpr float kKeypadHeight = 1575;

class Keypad : public std::enable_shared_from_this<Keypad> {
  public:
    // A keypad not loaded yet: Form()->Load() runs its Load.
    static std::shared_ptr<Keypad> Create();

    runtime::intrinsics::FormRef Form() const { return m_form; }
    // The key whose rectangle (pixels, edges included) holds the point in twips; -1 for none.
    int16_t HitTestKey(float x, float y) const;
    const RECT& KeyRect(int index) const { return m_keyRects[static_cast<size_t>(index)]; }
    int16_t PressedKey() const { return m_pressedKey; }
    const std::string& EntryText() const { return m_entryText; }
    double Accumulator() const { return m_accumulator; }
    const std::string& PendingOperator() const { return m_pendingOperator; }

  private:
    void OnEvent(const std::string& event, runtime::CallArgs args);
    void Load();
    void KeyDown(int16_t keyCode, int16_t shift);
    void KeyUp();
    void KeyPress(int16_t keyAscii);
    void MouseDown(int16_t button, int16_t shift, float x, float y);
    void MouseUp(float x, float y);
    void Unload() { ResetState(); }

    void BuildKeypad();
    void DrawKeyCaptions();
    bool IsPointInKey(float x, float y, int index) const;
    void DrawKey(int index, bool pressed);
    void DrawCaption(HDC dc, int index, RECT box);
    void PerformKey(int index);
    void AddDigit(char code);
    void DoBackspace();
    void DoOperator(char code);
    void DoPercent();
    void DoClear();
    void DoEquals();
    void ResetState();
    void ShowDisplay(const std::string& text);
    // The text box's number; false when it lies beyond the range of a double.
    bool DisplayedValue(double* value) const;
    // An operation that divided by zero or left the range of a double: the registers start
    // again and the display shows 0.
    void ArithmeticFault(const std::string& pending);
    // Closing: the caret goes to the end of the box's text, then the form unloads.
    void Close();

    runtime::intrinsics::FormRef m_form;
    std::array<RECT, kKeyCount> m_keyRects{};
    int16_t m_pressedKey = -1;
    double m_accumulator = 0;
    double m_operand = 0;
    std::string m_pendingOperator;
    std::string m_entryText;
    int32_t m_twipsPerPixelX = 15;
    int32_t m_twipsPerPixelY = 15;
};

}  // namespace ddcalc
