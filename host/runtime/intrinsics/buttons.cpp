/*
 * Implements command buttons, check boxes and option buttons that draw themselves. ButtonBase
 * turns mouse and Space input into a pressed state and calls OnPressed when a press is completed,
 * which is where check boxes and option buttons change their value. The Space and access-key paths
 * then raise Click, so a handler sees the new value. PressAccessKey and PressDefaultButton let a
 * container pass a key to the right button. The classes are registered with their factories during
 * static initialization.
 */
#include "host/runtime/intrinsics/buttons.h"

#include "host/runtime/intrinsics/paint.h"
#include "host/runtime/intrinsics/windowless.h"

#include <algorithm>
#include <cctype>

namespace runtime::intrinsics {

namespace {

constexpr OLE_COLOR kButtonFace = 0x8000000F;
constexpr OLE_COLOR kButtonText = 0x80000012;
constexpr int kBoxPixels = 13;

// Returns the value so that a setter can check and store in one expression; when it raises, the
// stored value is left as it was.
int16_t InRange(int16_t v, int16_t low, int16_t high) {
    if (v < low || v > high) base::Raise(base::kErrInvalidProperty);
    return v;
}

// The check box or radio circle and the caption beside it.
struct MarkLayout {
    RECT mark;
    RECT text;
};

MarkLayout LayOutMark(const RECT& box, int16_t alignment) {
    // Centres the mark vertically. In a box 100 wide and 21 high the mark's top is (21 - 13) / 2 =
    // 4. With alignment 0 the mark spans 0 to 13 and the text 17 to 100; otherwise the mark spans
    // 87 to 100 and the text 0 to 83.
    int top = box.top + (box.bottom - box.top - kBoxPixels) / 2;
    MarkLayout l;
    if (alignment == 0) {
        l.mark = {box.left, top, box.left + kBoxPixels, top + kBoxPixels};
        l.text = {box.left + kBoxPixels + 4, box.top, box.right, box.bottom};
    } else {
        l.mark = {box.right - kBoxPixels, top, box.right, top + kBoxPixels};
        l.text = {box.left, box.top, box.right - kBoxPixels - 4, box.bottom};
    }
    return l;
}

}  // namespace

// ---- ButtonBase ----

void ButtonBase::SetCaption(std::string caption) {
    m_caption = std::move(caption);
    Invalidate();
}

bool ButtonBase::Inside(int x, int y) const {
    RECT r = PixelRect();
    // x and y are relative to the control, so only the size of the rectangle matters. Right and
    // bottom are exclusive: at a width of 80, x = 79 is inside and 80 is not.
    return x >= 0 && y >= 0 && x < r.right - r.left && y < r.bottom - r.top;
}

UINT ButtonBase::CaptionFormat() const {
    // DT_VCENTER has an effect only together with DT_SINGLELINE. The drawing code adds the
    // horizontal alignment.
    return DT_SINGLELINE | DT_VCENTER;
}

void ButtonBase::OnMouse(UINT msg, WPARAM, int x, int y) {
    // Windows sends the double-click message in place of the second button-down, so without it
    // every other press of fast clicking would be lost.
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) {
        m_mouseDown = true;
        m_pressed = true;
        Invalidate();
        return;
    }
    if (msg == WM_MOUSEMOVE && m_mouseDown) {
        // While the mouse button is held, the button looks pressed only with the pointer over it.
        // It is repainted just when that changes, not on every move.
        bool over = Inside(x, y);
        if (over != m_pressed) {
            m_pressed = over;
            Invalidate();
        }
        return;
    }
    if (msg == WM_LBUTTONUP && m_mouseDown) {
        // The state is reset before OnPressed runs. Letting go outside the control cancels the
        // press.
        m_mouseDown = false;
        m_pressed = false;
        Invalidate();
        if (Inside(x, y)) OnPressed();
    }
}

void ButtonBase::OnKeyDown(int16_t keyCode, int16_t) {
    // Holding Space down repeats WM_KEYDOWN; m_spaceDown makes the repeats do nothing.
    if (keyCode != VK_SPACE || m_spaceDown) return;
    m_spaceDown = true;
    m_pressed = true;
    Invalidate();
}

LRESULT ButtonBase::HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
    // A Click handler may remove this control, so it is held until the method returns. The object
    // must already be owned by a shared_ptr, or shared_from_this throws.
    auto keepAlive = shared_from_this();
    LRESULT result = Intrinsic::HandleMessage(msg, wparam, lparam);
    // Space counts on release, and only if it also went down here. A key pressed on another
    // control and released after the focus moved does not click this one.
    if (msg == WM_KEYUP && wparam == VK_SPACE && m_spaceDown) {
        m_spaceDown = false;
        m_pressed = false;
        Invalidate();
        // OnPressed comes first so that the Click handler reads the new value.
        OnPressed();
        Raise("Click");
    }
    return result;
}

void ButtonBase::Activate() {
    auto keepAlive = shared_from_this();
    OnPressed();
    Raise("Click");
}

void ButtonBase::OnFocus(bool gained) {
    m_focused = gained;
    if (!gained) {
        m_spaceDown = false;
        // Losing the focus ends a press made with Space, but leaves one made with a mouse button
        // that is still held.
        m_pressed = m_mouseDown && m_pressed;
    }
    Invalidate();
}

// ---- CommandButton ----

CommandButton::CommandButton()
    : m_picture(StdPicture::Empty()),
      m_downPicture(StdPicture::Empty()),
      m_disabledPicture(StdPicture::Empty()) {
    SetDefaultColors(kButtonFace, kButtonText);
}

void CommandButton::SetDefault(bool on) {
    if (on && Owner()) {
        // At most one button of a container stays the default after this. The others' fields are
        // cleared directly, without going through their setters, and they are repainted because
        // Draw frames the default button.
        for (const auto& c : Owner()->ControlList().Items()) {
            auto* other = dynamic_cast<CommandButton*>(c.get());
            if (other && other != this) other->m_default = false, other->Invalidate();
        }
    }
    m_default = on;
    Invalidate();
}

void CommandButton::SetCancel(bool on) {
    if (on && Owner()) {
        for (const auto& c : Owner()->ControlList().Items()) {
            auto* other = dynamic_cast<CommandButton*>(c.get());
            // No repaint is needed here, since Draw does not show which button is the cancel
            // button.
            if (other && other != this) other->m_cancel = false;
        }
    }
    m_cancel = on;
}

void CommandButton::SetStyle(int16_t style) {
    m_style = InRange(style, 0, 1);
    Invalidate();
}

void CommandButton::SetPicture(const PictureRef& p) {
    // A null reference is replaced by the empty picture, the same value the constructor starts
    // with.
    m_picture = p ? p : StdPicture::Empty();
    Invalidate();
}

void CommandButton::SetDownPicture(const PictureRef& p) {
    m_downPicture = p ? p : StdPicture::Empty();
    Invalidate();
}

void CommandButton::SetDisabledPicture(const PictureRef& p) {
    m_disabledPicture = p ? p : StdPicture::Empty();
    Invalidate();
}

void CommandButton::SetValue(bool on) {
    // Setting Value to True acts as a click; setting it to False does nothing.
    if (on) Press();
}

void CommandButton::Press() {
    Raise("Click");
}

void CommandButton::OnKeyDown(int16_t keyCode, int16_t shift) {
    // Enter clicks as soon as the key goes down, while Space waits in ButtonBase for its release.
    if (keyCode == VK_RETURN) {
        Press();
        return;
    }
    ButtonBase::OnKeyDown(keyCode, shift);
}

void CommandButton::Draw(HDC dc, const RECT& box) {
    RECT r = box;
    // BackColor counts only in style 1; style 0 is filled with the button face colour.
    paint::Fill(dc, r, m_style == 1 ? BackColor() : kButtonFace);
    if (m_default || Focused()) {
        paint::Frame(dc, r, 0x80000006);
        // The frame uses up one pixel on each side, so the edge and the content move in by one.
        InflateRect(&r, -1, -1);
    }
    if (Pressed()) {
        paint::Frame(dc, r, 0x80000010);
    } else {
        RECT edge = r;
        DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
    }
    RECT content = r;
    InflateRect(&content, -4, -4);
    // Moving the content one pixel right and down makes the button look pushed in.
    if (Pressed()) OffsetRect(&content, 1, 1);
    UINT format = CaptionFormat() | DT_CENTER;
    if (m_style == 1) {
        PictureRef picture = m_picture;
        if (Pressed() && m_downPicture && !m_downPicture->IsEmpty()) picture = m_downPicture;
        // Tested after the down picture, so the disabled picture wins if both apply. An empty one
        // is passed over and the earlier choice stays.
        if (!Enabled() && m_disabledPicture && !m_disabledPicture->IsEmpty()) {
            picture = m_disabledPicture;
        }
        if (picture && !picture->IsEmpty()) {
            int pw = picture->PixelWidth(), ph = picture->PixelHeight();
            int x = content.left + (content.right - content.left - pw) / 2;
            // Without a caption the picture is centred: 16 pixels high in a content area of 40
            // starts 12 down. With a caption it moves to the top and the text format below changes
            // to the bottom edge.
            int y = Caption().empty() ? content.top + (content.bottom - content.top - ph) / 2
                                      : content.top;
            picture->Draw(dc, x, y, pw, ph, 0, 0, pw, ph, SRCCOPY);
            if (!Caption().empty()) format = DT_SINGLELINE | DT_BOTTOM | DT_CENTER;
        }
    }
    HGDIOBJ old = SelectFont(dc);
    if (Enabled()) {
        paint::Text(dc, Caption(), content, format, ForeColor());
    } else {
        paint::GrayText(dc, Caption(), content, format);
    }
    // The DC belongs to the caller, so the font it came with is put back.
    DeselectFont(dc, old);
    if (Focused()) {
        RECT focus = r;
        InflateRect(&focus, -3, -3);
        DrawFocusRect(dc, &focus);
    }
}

namespace {

// The control that follows `label` in tab order and can take the focus.
Intrinsic* NextAfter(Container& owner, const Label& label) {
    Intrinsic* best = nullptr;
    for (const auto& c : owner.ControlList().Items()) {
        auto* i = dynamic_cast<Intrinsic*>(c.get());
        if (!i || !i->CanFocus() || i->TabIndex() <= label.TabIndex()) continue;
        // Keeps the smallest tab index above the label's, whatever the order of the list. For a
        // label at 2 and controls at 5, 3 and 1 the result is the one at 3. With equal indexes the
        // first in the list stays.
        if (!best || i->TabIndex() < best->TabIndex()) best = i;
    }
    return best;
}

}  // namespace

bool PressAccessKey(Container& owner, char key) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char above 127 can have.
    key = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
    // A copy, because moving the focus or running a Click handler may change the collection during
    // the loop.
    auto items = owner.ControlList().Items();
    for (const auto& c : items) {
        auto* control = dynamic_cast<Intrinsic*>(c.get());
        if (!control || !control->Visible() || !control->Enabled()) continue;
        if (auto* label = dynamic_cast<Label*>(control)) {
            if (label->AccessKey() != key) continue;
            Intrinsic* next = NextAfter(owner, *label);
            // A label with nothing to focus after it does not use up the key; the search goes on
            // with the remaining controls.
            if (!next) continue;
            next->SetFocus();
            return true;
        }
        auto* button = dynamic_cast<ButtonBase*>(control);
        if (!button || Mnemonic(button->Caption()) != key) continue;
        // A button that cannot take the focus is still clicked.
        if (button->CanFocus()) button->SetFocus();
        button->Activate();
        return true;
    }
    return false;
}

bool PressDefaultButton(Container& owner, bool cancel) {
    for (const auto& c : owner.ControlList().Items()) {
        // The shared_ptr keeps the button alive while its Click handler runs. The method returns
        // right after Press, so a list changed by the handler is not walked any further.
        auto button = std::dynamic_pointer_cast<CommandButton>(c);
        // A hidden or disabled default button is passed over, and the method returns false if no
        // other one matches.
        if (!button || !button->Visible() || !button->Enabled()) continue;
        if (cancel ? button->Cancel() : button->Default()) {
            button->Press();
            return true;
        }
    }
    return false;
}

const ClassDesc& CommandButton::Class() {
    using C = CommandButton;
    static const ClassDesc desc = [] {
        ClassDesc d{.name = "CommandButton", .progId = "VB.CommandButton"};
        constexpr int32_t b = 0x40030000;
        // Each Get and its Put or PutRef share one id. Pictures are objects and are therefore set
        // by reference.
        d.members = Table({
            {
                Get("Caption", kDispidCaption, &C::Caption, Text()),
                Put("Caption", kDispidCaption, &C::SetCaption, {Param("v", Text())}),
                Get("Value", 0, &C::Value, Boolean(), "", kFlagDefault),
                Put("Value", 0, &C::SetValue, {Param("v", Boolean())}),
                Get("Default", b + 1, &C::Default, Boolean()),
                Put("Default", b + 1, &C::SetDefault, {Param("v", Boolean())}),
                Get("Cancel", b + 2, &C::Cancel, Boolean()),
                Put("Cancel", b + 2, &C::SetCancel, {Param("v", Boolean())}),
                Get("Style", b + 3, &C::Style, Integer()),
                Put("Style", b + 3, &C::SetStyle, {Param("v", Integer())}),
                Get("Picture", b + 4, &C::Picture, PictureType()),
                PutRef("Picture", b + 4, &C::SetPicture, {Param("v", PictureType())}),
                Get("DownPicture", b + 5, &C::DownPicture, PictureType()),
                PutRef("DownPicture", b + 5, &C::SetDownPicture, {Param("v", PictureType())}),
                Get("DisabledPicture", b + 6, &C::DisabledPicture, PictureType()),
                PutRef("DisabledPicture", b + 6, &C::SetDisabledPicture,
                       {Param("v", PictureType())}),
            },
            CommonMembers(),
        });
        d.events = Table({MouseEvents(), KeyEvents()});
        return d;
    }();
    return desc;
}

// ---- MarkButton ----

MarkButton::MarkButton() {
    SetDefaultColors(kButtonFace, kButtonText);
}

void MarkButton::SetAlignment(int16_t v) {
    m_alignment = InRange(v, 0, 1);
    Invalidate();
}

void MarkButton::Draw(HDC dc, const RECT& box) {
    paint::Fill(dc, box, BackColor());
    MarkLayout l = LayOutMark(box, m_alignment);
    UINT state = MarkState();
    if (Pressed()) state |= DFCS_PUSHED;
    DrawFrameControl(dc, &l.mark, DFC_BUTTON, state);
    HGDIOBJ old = SelectFont(dc);
    // With alignment 1 the mark stands at the right, so the caption is pushed right to end next to
    // it.
    UINT format = CaptionFormat() | (m_alignment == 1 ? DT_RIGHT : DT_LEFT);
    if (Enabled()) {
        paint::Text(dc, Caption(), l.text, format, ForeColor());
    } else {
        paint::GrayText(dc, Caption(), l.text, format);
    }
    // The focus rectangle goes round the caption's text, a pixel wider on each side.
    RECT focus = CaptionTextRect(dc, l.text, box, format);
    // The caption had to be measured with the control's font still selected, so the old font goes
    // back only now.
    DeselectFont(dc, old);
    if (Focused() && focus.right > focus.left) DrawFocusRect(dc, &focus);
}

RECT MarkButton::CaptionTextRect(HDC dc, const RECT& area, const RECT& box, UINT format) const {
    RECT size{0, 0, 0, 0};
    // DT_CALCRECT only measures: it fills in the size, draws nothing and returns the text height.
    int height = DrawTextA(dc, Caption().c_str(), -1, &size, DT_SINGLELINE | DT_CALCRECT);
    int width = size.right - size.left;
    // An empty caption gives a rectangle of no width, which Draw tests for before drawing the
    // focus.
    if (width <= 0) return RECT{area.left, area.top, area.left, area.top};
    int left = (format & DT_RIGHT) ? area.right - width : area.left;
    int top = area.top + (area.bottom - area.top - height) / 2;
    // For a left-aligned caption of 40 by 13 in an area from x 17 to 100 and y 0 to 21, this is 16
    // to 58 across and 4 to 17 down. Clipping to the box cuts off what a long caption would put
    // outside the control.
    RECT text{left - 1, top, left + width + 1, top + height};
    RECT clipped{};
    IntersectRect(&clipped, &text, &box);
    return clipped;
}

std::vector<MemberDesc> MarkButton::MarkMembers() {
    using M = MarkButton;
    return {
        Get("Caption", kDispidCaption, &M::Caption, Text()),
        Put("Caption", kDispidCaption, &M::SetCaption, {Param("v", Text())}),
        Get("Alignment", 0x40030001, &M::Alignment, Integer()),
        Put("Alignment", 0x40030001, &M::SetAlignment, {Param("v", Integer())}),
    };
}

// ---- CheckBox ----

void CheckBox::SetValue(int16_t value) {
    InRange(value, 0, 2);
    // Setting the value it already has raises no Click; a real change from code does.
    if (value == m_value) return;
    m_value = value;
    Invalidate();
    Raise("Click");
}

void CheckBox::OnPressed() {
    // The states 0 and 2 both go to 1, and 1 goes to 0, so a press cannot bring back state 2.
    // Click is not raised here because ButtonBase raises it after OnPressed for Space and access
    // keys.
    m_value = m_value == 1 ? 0 : 1;
    Invalidate();
}

UINT CheckBox::MarkState() const {
    UINT state = DFCS_BUTTONCHECK;
    if (m_value != 0) state |= DFCS_CHECKED;
    // State 2 is drawn as a check mark in the inactive look, which tells it from a plain checked
    // box.
    if (m_value == 2 || !Enabled()) state |= DFCS_INACTIVE;
    return state;
}

const ClassDesc& CheckBox::Class() {
    using C = CheckBox;
    static const ClassDesc desc = [] {
        ClassDesc d{.name = "CheckBox", .progId = "VB.CheckBox"};
        d.members = Table({
            {
                Get("Value", 0, &C::Value, Integer(), "", kFlagDefault),
                Put("Value", 0, &C::SetValue, {Param("v", Integer())}),
            },
            MarkMembers(),
            CommonMembers(),
        });
        d.events = Table({MouseEvents(), KeyEvents()});
        return d;
    }();
    return desc;
}

// ---- OptionButton ----

void OptionButton::SetValue(bool on) {
    // Turning an option off raises no Click and leaves the others alone, so a group can end up
    // with none selected.
    if (!on) {
        m_value = false;
        Invalidate();
        return;
    }
    Select(true);
}

// The group is every option button on the same window of the same container.
void OptionButton::Select(bool raise) {
    if (Owner()) {
        for (const auto& c : Owner()->ControlList().Items()) {
            auto* other = dynamic_cast<OptionButton*>(c.get());
            if (!other || other == this || other->ParentWindow() != ParentWindow()) continue;
            if (other->m_value) {
                other->m_value = false;
                other->Invalidate();
            }
        }
    }
    // Read before the store so that selecting an option that is already on raises no Click. The
    // event comes last, when the rest of the group is off and this one is on.
    bool changed = !m_value;
    m_value = true;
    Invalidate();
    if (raise && changed) Raise("Click");
}

void OptionButton::OnPressed() {
    // Passes false because ButtonBase raises Click itself after OnPressed for Space and access
    // keys; true would give two.
    Select(false);
}

// The arrow keys move to the previous or next option button of the group and select it.
void OptionButton::OnKeyDown(int16_t keyCode, int16_t shift) {
    bool back = keyCode == VK_UP || keyCode == VK_LEFT;
    bool forward = keyCode == VK_DOWN || keyCode == VK_RIGHT;
    if ((!back && !forward) || !Owner()) {
        ButtonBase::OnKeyDown(keyCode, shift);
        return;
    }
    std::vector<OptionButton*> group;
    for (const auto& c : Owner()->ControlList().Items()) {
        auto* option = dynamic_cast<OptionButton*>(c.get());
        if (!option || option->ParentWindow() != ParentWindow()) continue;
        // This button goes in even when hidden or disabled, so that its own place in the group can
        // be found. The others must be able to take the selection.
        if (option == this || (option->Visible() && option->Enabled())) group.push_back(option);
    }
    // The sort is stable, so options with equal tab indexes keep the container's order.
    std::stable_sort(group.begin(), group.end(), [](OptionButton* a, OptionButton* b) {
        return a->TabIndex() < b->TabIndex();
    });
    auto it = std::find(group.begin(), group.end(), this);
    if (group.size() < 2 || it == group.end()) return;
    size_t at = static_cast<size_t>(it - group.begin());
    // The ends wrap round. In a group of three, going back from 0 gives (0 + 3 - 1) % 3 = 2 and
    // going forward from 2 gives 0. The size is added first because an unsigned 0 - 1 would wrap
    // to a huge number.
    OptionButton* next =
        group[back ? (at + group.size() - 1) % group.size() : (at + 1) % group.size()];
    // Focus and Click handlers may remove the next option, so it is held until Select has
    // finished.
    auto keepAlive = next->shared_from_this();
    // The leading :: picks the Win32 function over the control's own SetFocus. The focus moves
    // before the selection, so Click is raised with the focus already on the new option.
    if (next->Window()) ::SetFocus(next->Window());
    next->Select(true);
}

UINT OptionButton::MarkState() const {
    UINT state = DFCS_BUTTONRADIO;
    if (m_value) state |= DFCS_CHECKED;
    if (!Enabled()) state |= DFCS_INACTIVE;
    return state;
}

const ClassDesc& OptionButton::Class() {
    using O = OptionButton;
    static const ClassDesc desc = [] {
        ClassDesc d{.name = "OptionButton", .progId = "VB.OptionButton"};
        d.members = Table({
            {
                Get("Value", 0, &O::Value, Boolean(), "", kFlagDefault),
                Put("Value", 0, &O::SetValue, {Param("v", Boolean())}),
            },
            MarkMembers(),
            CommonMembers(),
        });
        d.events = Table({MouseEvents(), KeyEvents()});
        return d;
    }();
    return desc;
}

namespace {

// The initializer runs during static initialization, so no explicit call is needed. Each Class()
// builds its table on first use, so the tables are ready whatever the order in which source files
// are initialized.
const bool kRegistered = [] {
    RegisterIntrinsic(CommandButton::Class(), [] { return std::make_shared<CommandButton>(); });
    RegisterIntrinsic(CheckBox::Class(), [] { return std::make_shared<CheckBox>(); });
    RegisterIntrinsic(OptionButton::Class(), [] { return std::make_shared<OptionButton>(); });
    return true;
}();

}  // namespace

}  // namespace runtime::intrinsics
