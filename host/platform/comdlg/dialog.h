// What every common dialog shares: its state and checks, which a prepared answer drives as a
// person at the window would, and the modal window itself: labels, edit fields, lists, buttons,
// check boxes and colour swatches, drawn with GDI and used with the mouse and the keys.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/platform/win32_types.h"

namespace comdlg {

enum class Part { Label, Edit, List, Button, Check, Swatch };

struct Control {
    Part part = Part::Label;
    int id = 0;
    RECT rect{};  // client pixels
    std::string text;
    std::vector<std::string> items;  // a list's rows
    int selected = -1;               // a list's chosen row
    int top = 0;                     // a list's first row shown
    bool checked = false;            // a check box, or the chosen swatch
    bool enabled = true;
    bool visible = true;
    COLORREF color = 0;  // a swatch
};

// What a control reports to its dialog.
enum class Notice { Clicked, SelectionChanged, DoubleClicked, TextChanged };

enum class Answered { Applied, Unknown, Refused };

class Dialog {
  public:
    virtual ~Dialog() = default;
    virtual std::string Caption() const = 0;

    // One key of a prepared answer, applied as a person would set it.
    virtual Answered Answer(const std::string& key, const std::string& value) = 0;
    // Keys apply in this order (lower first); equal ranks keep the answer's order.
    virtual int Rank(const std::string& key) const { return 0; }
    // The checks of OK: true when the dialog may close confirmed (it may prompt first).
    virtual bool Confirm() = 0;

    // The window: Build fills `controls` and returns the client size; OnNotice reacts to a
    // person's action; Show copies the state into the controls.
    virtual SIZE Build() = 0;
    virtual void OnNotice(int id, Notice notice) = 0;
    virtual void Show() {}

    std::vector<Control> controls;
    Control* Find(int id);
    Control& Add(Part part, int id, RECT rect, std::string text = "");
    // Ends the window: confirmed or cancelled.
    void End(bool confirmed);
    // Asks the window to build its controls again (and take the new size) after this notice.
    void Rebuild() { rebuild = true; }
    bool rebuild = false;
    bool ended = false;
    bool confirmed = false;
};

// Runs `dialog` over `owner`: from the next prepared answer; under a script without one (or with
// a key it does not know) it is cancelled and reported unanswered; otherwise a person uses its
// window. True when confirmed.
bool RunDialog(Dialog& dialog, HWND owner);

// The dialog window on the screen now (0 and nullptr when none), for hosts and tests that look
// at it or click it: a control's rectangle is in the window's client pixels.
HWND ActiveWindow();
const Dialog* ActiveDialog();

// Values of answer keys.
std::optional<long long> AnswerNumber(const std::string& text);  // decimal or &H hex
std::optional<bool> AnswerBool(const std::string& text);         // True/False, -1/0/1
bool SameText(const std::string& a, const std::string& b);       // case-insensitive

// Standard dialog ids.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kRowHeight = 16;

}  // namespace comdlg
