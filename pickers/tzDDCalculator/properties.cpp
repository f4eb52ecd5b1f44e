// tzDDCalculator's accessors, life-cycle handlers and persistence.
#include "host/base/numbers.h"
#include "host/platform/user/menu.h"
#include "host/platform/user/user.h"
#include "pickers/tzDDCalculator/calculator.h"
#include "pickers/tzDDCalculator/keypad.h"

namespace ddcalc {

namespace {

constexpr uint32_t kButtonText = 0x80000012;
constexpr uint32_t kWindowBackground = 0x80000005;
constexpr uint32_t kBlue = 0xFF0000;
constexpr int32_t kDefaultLinkTimeout = 50;

int32_t AsLong(uint32_t colour) {
    return static_cast<int32_t>(colour);
}

}  // namespace

tzDDCalculator::tzDDCalculator() {
    SetDesignedExtent(1500, 285);
    SetAutoRedraw(true);
}

// ---- life cycle ----

void tzDDCalculator::Initialize() {
    SetKeyPreview(true);
    m_twipsPerPixelX = Rounded(runtime::TwipsPerPixelX());
    m_twipsPerPixelY = Rounded(runtime::TwipsPerPixelY());
    std::weak_ptr<base::Object> weak = shared_from_this();
    runtime::Placement text;
    text.name = "txtEdit";
    m_txtEdit = runtime::intrinsics::Create<runtime::intrinsics::TextBox>(*this, text);
    m_txtEdit->SetBorderStyle(0);
    m_txtEdit->SetFont(runtime::StdFont::Create("Tahoma", 8.25));  // the box's own design
    m_txtEdit->SetEventHandler(
        [weak](runtime::intrinsics::Intrinsic&, const std::string& event, runtime::CallArgs args) {
            if (auto self = std::static_pointer_cast<tzDDCalculator>(weak.lock()))
                self->TextEvent(event, args);
        });
    runtime::Placement button;
    button.name = "picButton";
    m_picButton = runtime::intrinsics::Create<runtime::intrinsics::PictureBox>(*this, button);
    m_picButton->SetBorderStyle(0);
    m_picButton->Surface().SetAutoRedraw(true);
    auto marlett = m_picButton->Font();
    marlett->SetName("Marlett");
    marlett->SetSize(8.25);
    marlett->SetCharset(2);
    m_picButton->SetFont(marlett);
    m_picButton->Surface().SetFont(marlett);
    m_picButton->SetEventHandler(
        [weak](runtime::intrinsics::Intrinsic&, const std::string& event, runtime::CallArgs args) {
            if (auto self = std::static_pointer_cast<tzDDCalculator>(weak.lock()))
                self->ButtonEvent(event, args);
        });
}

void tzDDCalculator::InitProperties() {
    m_appearance = dc3D;
    m_calcButtonTextColor = kButtonText;
    m_value = 0;
    SetBackColor(m_txtEdit->BackColor());
    m_txtEdit->SetText(base::NumberText(0.0));
    m_numberFormat.clear();
    m_hotTracking = true;
    m_dropButtonForeColor = kButtonText;
    m_foreColor = kButtonText;  // stored only: the box keeps its designed text colour
    m_dropButtonForeColorOnMouse = kBlue;
}

void tzDDCalculator::ReadProperties(runtime::PropertyBag& bag) {
    m_appearance = bag.ReadLong("Appearance", dc3D);
    m_calcButtonTextColor =
        static_cast<uint32_t>(bag.ReadLong("CalcButtonTextColor", AsLong(kButtonText)));
    m_value = bag.ReadDouble("Value", 0);
    m_txtEdit->SetBackColor(
        static_cast<uint32_t>(bag.ReadLong("BackColor", AsLong(kWindowBackground))));
    SetBackColor(static_cast<uint32_t>(bag.ReadLong("BackColor", AsLong(kWindowBackground))));
    m_txtEdit->SetFont(bag.ReadFont("Font", Ambient().Font()));
    m_foreColor = static_cast<uint32_t>(bag.ReadLong("ForeColor", AsLong(kButtonText)));
    m_txtEdit->SetAlignment(bag.ReadInteger("Alignment", 0));
    m_txtEdit->SetLocked(bag.ReadBool("Locked", false));
    m_txtEdit->SetRightToLeft(bag.ReadBool("RightToLeft", false));
    SetEnabled(bag.ReadBool("Enabled", true));
    SetMouseIconValue(bag.ReadPicture("MouseIcon", nullptr));
    m_txtEdit->SetMousePointer(bag.ReadInteger("MousePointer", 0));
    m_txtEdit->SetLinkItem(bag.ReadString("LinkItem", ""));
    m_txtEdit->SetLinkMode(bag.ReadInteger("LinkMode", 0));
    m_txtEdit->SetLinkTimeout(bag.ReadInteger("LinkTimeout", kDefaultLinkTimeout));
    m_txtEdit->SetLinkTopic(bag.ReadString("LinkTopic", ""));
    m_numberFormat = bag.ReadString("NumberFormat", "");
    m_dropButtonForeColor =
        static_cast<uint32_t>(bag.ReadLong("DropButtonForeColor", AsLong(kButtonText)));
    m_hotTracking = bag.ReadBool("HotTracking", true);
    m_dropButtonForeColorOnMouse =
        static_cast<uint32_t>(bag.ReadLong("DropButtonForeColorOnMouse", AsLong(kBlue)));
    if (Ambient().UserMode()) RunTimeSetUp();
    LayoutControls(m_appearance);
    DrawDropArrow();
    m_txtEdit->SetForeColor(Enabled() ? m_foreColor : kGrayText);
    m_txtEdit->SetText(Formatted());
}

void tzDDCalculator::RunTimeSetUp() {
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, kMenuCopy, "&Copy");
    AppendMenuA(menu, MF_STRING, kMenuPaste, "&Paste");
    m_ownMenu = static_cast<int32_t>(menu);
    m_txtEditContextMenu = m_ownMenu;
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, ButtonWindow(), HOVER_DEFAULT};
    _TrackMouseEvent(&track);
    // The leave notice that comes while the pointer is elsewhere clears it.
    m_mouseOverButton = true;
    auto self = shared_from_this();
    AttachMessageClient(*this, self, static_cast<int32_t>(ButtonWindow()), WM_MOUSELEAVE);
    AttachMessageClient(*this, self, static_cast<int32_t>(TextWindow()), WM_CONTEXTMENU);
}

void tzDDCalculator::WriteProperties(runtime::PropertyBag& bag) {
    bag.WriteLong("Appearance", m_appearance, dc3D);
    bag.WriteLong("CalcButtonTextColor", AsLong(m_calcButtonTextColor), AsLong(kButtonText));
    bag.WriteDouble("Value", m_value, 0);
    bag.WriteLong("BackColor", AsLong(m_txtEdit->BackColor()), AsLong(kWindowBackground));
    bag.WriteLong("BackColor", AsLong(BackColor()), AsLong(kWindowBackground));
    bag.WriteFont("Font", m_txtEdit->Font(), Ambient().Font());
    bag.WriteLong("ForeColor", AsLong(m_foreColor), AsLong(kButtonText));
    bag.WriteInteger("Alignment", m_txtEdit->Alignment(), 0);
    bag.WriteBoolean("Locked", m_txtEdit->Locked(), false);
    bag.WriteBoolean("RightToLeft", m_txtEdit->RightToLeft(), false);
    bag.WriteBoolean("Enabled", Enabled(), true);
    bag.WritePicture("MouseIcon", m_txtEdit->MouseIcon());
    bag.WriteInteger("MousePointer", m_txtEdit->MousePointer(), 0);
    bag.WriteString("LinkItem", m_txtEdit->LinkItem(), "");
    bag.WriteInteger("LinkMode", m_txtEdit->LinkMode(), 0);
    bag.WriteInteger("LinkTimeout", m_txtEdit->LinkTimeout(), kDefaultLinkTimeout);
    bag.WriteString("LinkTopic", m_txtEdit->LinkTopic(), "");
    bag.WriteString("NumberFormat", m_numberFormat, "");
    bag.WriteLong("DropButtonForeColor", AsLong(m_dropButtonForeColor), AsLong(kButtonText));
    bag.WriteBoolean("HotTracking", m_hotTracking, true);
    bag.WriteLong("DropButtonForeColorOnMouse", AsLong(m_dropButtonForeColorOnMouse),
                  AsLong(kBlue));
}

void tzDDCalculator::Terminate() {
    if (BoundTextBox() == m_txtEdit) SetBoundTextBox(nullptr);
    // Only the menu this control made: a handle put into TxtEditContextMenu is the host's.
    if (m_ownMenu && IsMenu(static_cast<HMENU>(m_ownMenu)))
        DestroyMenu(static_cast<HMENU>(m_ownMenu));
    m_ownMenu = 0;
    for (HWND window : {ButtonWindow(), TextWindow()}) {
        for (UINT message : {WM_MOUSELEAVE, WM_CONTEXTMENU}) {
            try {
                DetachMessageClient(*this, static_cast<int32_t>(window),
                                    static_cast<int32_t>(message));
            } catch (const base::Error&) {
                // The windows may be gone already.
            }
        }
    }
}

// ---- accessors ----

void tzDDCalculator::SetAppearanceValue(int32_t value) {
    m_appearance = value;
    PropertyChanged("Appearance");
    LayoutControls(m_appearance);
}

void tzDDCalculator::SetCalcButtonTextColor(uint32_t value) {
    m_calcButtonTextColor = value;
    PropertyChanged("CalcButtonTextColor");
}

void tzDDCalculator::SetValue(double value) {
    m_value = value;
    ShowValue();
    PropertyChanged("Value");
}

uint32_t tzDDCalculator::BackColorValue() const {
    return m_txtEdit->BackColor();
}

void tzDDCalculator::SetBackColorValue(uint32_t value) {
    m_txtEdit->SetBackColor(value);
    SetBackColor(value);
    PropertyChanged("BackColor");
    LayoutControls(m_appearance);
}

base::ObjectRef tzDDCalculator::FontValue() const {
    return m_txtEdit->Font();
}

void tzDDCalculator::SetFontValue(base::ObjectRef font) {
    auto stdFont = std::dynamic_pointer_cast<runtime::StdFont>(font);
    if (!stdFont) base::Raise(base::kErrTypeMismatch);
    m_txtEdit->SetFont(stdFont);
    PropertyChanged("Font");
}

void tzDDCalculator::SetForeColorValue(uint32_t value) {
    m_foreColor = value;
    PropertyChanged("ForeColor");
    if (Enabled()) m_txtEdit->SetForeColor(value);
}

int32_t tzDDCalculator::AlignmentValue() const {
    return m_txtEdit->Alignment();
}

void tzDDCalculator::SetAlignmentValue(int32_t value) {
    m_txtEdit->SetAlignment(static_cast<int16_t>(value));
    PropertyChanged("Alignment");
    if (!Ambient().UserMode()) return;
    try {
        AttachMessageClient(*this, shared_from_this(), static_cast<int32_t>(TextWindow()),
                            WM_CONTEXTMENU);
    } catch (const base::Error&) {
        // Registered already: nothing changes.
    }
}

bool tzDDCalculator::LockedValue() const {
    return m_txtEdit->Locked();
}

void tzDDCalculator::SetLockedValue(bool value) {
    m_txtEdit->SetLocked(value);
    PropertyChanged("Locked");
}

bool tzDDCalculator::RightToLeftValue() const {
    return m_txtEdit->RightToLeft();
}

void tzDDCalculator::SetRightToLeftValue(bool value) {
    m_txtEdit->SetRightToLeft(value);
    PropertyChanged("RightToLeft");
}

void tzDDCalculator::SetEnabledValue(bool value) {
    SetEnabled(value);
    PropertyChanged("Enabled");
    DrawDropArrow();
    m_txtEdit->SetForeColor(value ? m_foreColor : kGrayText);
}

base::ObjectRef tzDDCalculator::MouseIconValue() const {
    return m_txtEdit->MouseIcon();
}

void tzDDCalculator::SetMouseIconValue(base::ObjectRef icon) {
    auto picture = std::dynamic_pointer_cast<runtime::StdPicture>(icon);
    if (icon && !picture) base::Raise(base::kErrTypeMismatch);
    m_txtEdit->SetMouseIcon(picture);
    PropertyChanged("MouseIcon");
}

int32_t tzDDCalculator::MousePointerValue() const {
    return m_txtEdit->MousePointer();
}

void tzDDCalculator::SetMousePointerValue(int32_t value) {
    m_txtEdit->SetMousePointer(static_cast<int16_t>(value));
    PropertyChanged("MousePointer");
}

std::string tzDDCalculator::LinkItem() const {
    return m_txtEdit->LinkItem();
}

void tzDDCalculator::SetLinkItem(std::string value) {
    m_txtEdit->SetLinkItem(std::move(value));
    PropertyChanged("LinkItem");
}

int32_t tzDDCalculator::LinkMode() const {
    return m_txtEdit->LinkMode();
}

void tzDDCalculator::SetLinkMode(int32_t value) {
    m_txtEdit->SetLinkMode(static_cast<int16_t>(value));
    PropertyChanged("LinkMode");
}

int16_t tzDDCalculator::LinkTimeout() const {
    return m_txtEdit->LinkTimeout();
}

void tzDDCalculator::SetLinkTimeout(int16_t value) {
    m_txtEdit->SetLinkTimeout(value);
    PropertyChanged("LinkTimeout");
}

std::string tzDDCalculator::LinkTopic() const {
    return m_txtEdit->LinkTopic();
}

void tzDDCalculator::SetLinkTopic(std::string value) {
    m_txtEdit->SetLinkTopic(std::move(value));
    PropertyChanged("LinkTopic");
}

void tzDDCalculator::LinkExecute(std::string command) {
    m_txtEdit->LinkExecute(command);
}

void tzDDCalculator::LinkPoke() {
    m_txtEdit->LinkPoke();
}

void tzDDCalculator::LinkRequest() {
    m_txtEdit->LinkRequest();
}

void tzDDCalculator::LinkSend() {
    m_txtEdit->LinkSend();
}

void tzDDCalculator::SetNumberFormat(std::string value) {
    m_numberFormat = std::move(value);
    PropertyChanged("NumberFormat");
    ShowValue();
}

void tzDDCalculator::SetDropButtonForeColor(uint32_t value) {
    m_dropButtonForeColor = value;
    PropertyChanged("DropButtonForeColor");
    m_picButton->SetForeColor(value);
    DrawDropArrow();
}

void tzDDCalculator::SetHotTracking(bool value) {
    m_hotTracking = value;
    PropertyChanged("HotTracking");
}

void tzDDCalculator::SetDropButtonForeColorOnMouse(uint32_t value) {
    m_dropButtonForeColorOnMouse = value;
    PropertyChanged("DropButtonForeColorOnMouse");
}

}  // namespace ddcalc
