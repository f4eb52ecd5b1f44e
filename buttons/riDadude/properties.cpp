// riDadude's properties and their storage, the design, and the instance's start and end.
#include "buttons/riDadude/primitives.h"
#include "buttons/riDadude/ridadude.h"
#include "host/base/text.h"
#include "host/platform/shell/shell.h"
#include "host/platform/user/draw/draw.h"
#include "host/platform/user/draw/drawtext.h"
#include "host/platform/user/user.h"
#include "host/runtime/errors.h"

namespace ridadude {

namespace {

constexpr float kDesignedWidth = 3435;
constexpr float kDesignedHeight = 1455;
constexpr OLE_COLOR kWhite = 0x00FFFFFF;

// Returns the colour as a signed Long, the type in which the property bag reads and writes
// colours.
int32_t SystemRgb(int index) {
    return static_cast<int32_t>(GetSysColor(index));
}

}  // namespace

// Sets up the drawing surface alone. The white set here is the surface's own background and is
// separate from the BackColor property in m_backColorValue. The font matters beyond the design:
// ReadProperties uses the current font as its default, so a button stored without one gets Verdana
// 8.25.
riDadude::riDadude() {
    SetDesignedExtent(kDesignedWidth, kDesignedHeight);
    SetScaleMode(runtime::kScalePixels);
    SetAutoRedraw(true);
    SetBackColor(kWhite);
    SetFont(runtime::StdFont::Create("Verdana", 8.25));
}

// Terminate does not release the tooltip record, so it is done here.
riDadude::~riDadude() {
    ReleaseToolTipRecord();
}

// Until this has run m_about is null, which About and InitProperties both allow for.
void riDadude::Initialize() {
    // The About box is a designed child of the control's window.
    m_about = std::make_unique<AboutBox>(*this);
}

void riDadude::Changed(const char* name) {
    PropertyChanged(name);
}

// ---- accessors ----

void riDadude::SetStyle(int32_t value) {
    // The field is stored before anything else because resizing and painting work from the
    // control's current values. Properties that affect the layout call Resize before they draw;
    // colours and other plain attributes further down only refresh.
    m_style = value;
    Changed("Style");
    Resize();
    Paint();
}

void riDadude::SetCaption(std::string value) {
    m_caption = std::move(value);
    Changed("Caption");
    Resize();
    Refresh();
}

void riDadude::SetIcon(runtime::PictureRef value) {
    m_icon = std::move(value);
    Changed("Icon");
    Resize();
    Paint();
}

void riDadude::SetIconAlign(int32_t value) {
    m_iconAlign = value;
    Changed("IconAlign");
    Resize();
    Paint();
}

void riDadude::SetIconSize(int16_t value) {
    m_iconSize = value;
    Changed("IconSize");
    Resize();
    Paint();
}

void riDadude::SetCaptionAlign(int32_t value) {
    m_captionAlign = value;
    Changed("CaptionAlign");
    Resize();
    Paint();
}

void riDadude::SetNonThemeStyle(int32_t value) {
    m_nonThemeStyle = value;
    Changed("NonThemeStyle");
    Resize();
    Paint();
}

// The button state goes back to normal first, so no hot or pressed look survives the change. The
// new value is stored before Refresh so that the redraw can show it, and SetEnabled comes last to
// switch the surface itself, which m_enabledValue alone would not do.
void riDadude::SetButtonEnabled(bool value) {
    m_buttonState = kStateNormal;
    m_enabledValue = value;
    Refresh();
    Changed("Enabled");
    SetEnabled(value);
}

void riDadude::SetShowFocus(bool value) {
    m_showFocus = value;
    Changed("ShowFocus");
    Refresh();
}

void riDadude::SetUseCustomColors(bool value) {
    m_useCustomColors = value;
    Changed("UseCustomColors");
    Refresh();
}

// Stored as given and not translated, so an OLE system colour remains one and is saved as such.
void riDadude::SetButtonBackColor(uint32_t value) {
    m_backColorValue = value;
    Changed("BackColor");
    Refresh();
}

void riDadude::SetHighlightColor(uint32_t value) {
    m_highlightColor = value;
    Changed("HighlightColor");
    Refresh();
}

void riDadude::SetFontColor(uint32_t value) {
    m_fontColor = value;
    Changed("FontColor");
    Refresh();
}

void riDadude::SetFontHighlightColor(uint32_t value) {
    m_fontHighlightColor = value;
    Changed("FontHighlightColor");
    Refresh();
}

void riDadude::SetToolTip(std::string value) {
    m_toolTip = std::move(value);
    Changed("ToolTipText");
    Refresh();
}

void riDadude::SetToolTipTitle(std::string value) {
    m_toolTipTitle = std::move(value);
    Changed("TooltipTitle");
    Refresh();
}

void riDadude::SetToolTipIcon(int32_t value) {
    m_toolTipIcon = value;
    Changed("TooltipIcon");
    Refresh();
}

void riDadude::SetToolTipType(int32_t value) {
    m_toolTipType = value;
    Changed("ToolTipType");
    Refresh();
}

void riDadude::SetToolTipBackColor(uint32_t value) {
    m_toolTipBackColor = value;
    Changed("ToolTipBackColor");
    Refresh();
}

void riDadude::SetToolTipForeColor(uint32_t value) {
    m_toolTipForeColor = value;
    Changed("ToolTipForeColor");
    Refresh();
}

// The surface holds the font, not a field of this class, which is why WriteProperties asks Font()
// for it.
void riDadude::SetButtonFont(runtime::FontRef value) {
    SetFont(value);
    Refresh();
    Changed("Font");
}

void riDadude::SetButtonType(int32_t value) {
    m_buttonType = value;
    Changed("ButtonType");
    Refresh();
}

// The value is stored whatever the button type is, so it may be set before ButtonType turns the
// button into a check box.
void riDadude::SetValue(bool value) {
    m_value = value;
    Changed("Value");
    Refresh();
}

void riDadude::About() {
    // The pointer is null before Initialize and again after Terminate; the call then does nothing.
    if (m_about) m_about->Present(m_aboutWindowStyle);
}

int32_t riDadude::OpenLink(std::string& sLink) {
    // The shell function used takes ANSI text, so the link is converted first. Its result goes
    // back to the caller unchanged: above 32 means success, while lower values are error codes.
    const std::string file = base::Utf8ToAnsi(sLink);
    return static_cast<int32_t>(
        ShellExecuteA(SurfaceWindow(), "open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
}

// ---- persistence ----

void riDadude::InitProperties() {
    // These are the values of a newly placed button, and they are not the fallbacks of
    // ReadProperties: a new button starts as isbNormal, but a stored one without a Style entry
    // reads as isbJava.
    m_style = isbNormal;
    m_caption = TheExtender().Name();
    m_iconSize = 16;
    m_icon = runtime::StdPicture::Empty();
    m_showFocus = false;
    m_useCustomColors = false;
    m_captionFormat = DT_WORDBREAK | DT_CENTER;
    m_enabledValue = true;
    // The system colours are turned into fixed RGB values here, so the fields do not follow a
    // later change of the system's colours.
    m_backColorValue = TranslateColor(SystemColor(COLOR_BTNFACE));
    m_highlightColor = TranslateColor(SystemColor(COLOR_HIGHLIGHT));
    m_fontColor = TranslateColor(SystemColor(COLOR_BTNTEXT));
    m_fontHighlightColor = TranslateColor(SystemColor(COLOR_BTNTEXT));
    m_aboutWindowStyle = m_about ? m_about->Style() : 0;
}

// Assigns the fields directly instead of calling the setters, so loading neither reports each
// property as changed nor redraws for each one. Each default that WriteProperties also passes must
// be the same there: a bag that leaves out values equal to their default would otherwise bring
// back a different one.
void riDadude::ReadProperties(runtime::PropertyBag& bag) {
    m_buttonState = kStateNormal;
    // A missing icon defaults to null here, whereas InitProperties stores an empty picture object.
    m_icon = bag.ReadPicture("Icon", nullptr);
    m_style = bag.ReadLong("Style", isbJava);
    m_caption = bag.ReadString("Caption", "");
    m_iconSize = bag.ReadInteger("IconSize", 16);
    m_captionAlign = bag.ReadLong("CaptionAlign", 0);
    m_iconAlign = bag.ReadLong("IconAlign", 0);
    // The key differs from the property's name, as do some others such as ttBackColor. Keys are
    // part of the saved format, so reading and writing have to use the same spelling and renaming
    // one would lose stored values.
    m_nonThemeStyle = bag.ReadLong("iNonThemeStyle", isbWindowsXP);
    m_enabledValue = bag.ReadBool("Enabled", true);
    m_showFocus = bag.ReadBool("ShowFocus", false);
    m_useCustomColors = bag.ReadBool("USeCustomColors", false);
    m_backColorValue = static_cast<uint32_t>(bag.ReadLong("BackColor", SystemRgb(COLOR_BTNFACE)));
    m_highlightColor =
        static_cast<uint32_t>(bag.ReadLong("HighlightColor", SystemRgb(COLOR_HIGHLIGHT)));
    m_fontColor = static_cast<uint32_t>(bag.ReadLong("FontColor", SystemRgb(COLOR_BTNTEXT)));
    m_fontHighlightColor =
        static_cast<uint32_t>(bag.ReadLong("FontHighlightColor", SystemRgb(COLOR_BTNTEXT)));
    // Without a stored text the button takes over the tooltip its container holds for it.
    m_toolTip = bag.ReadString("ToolTipText", TheExtender().ToolTipText());
    m_toolTipTitle = bag.ReadString("Tooltiptitle", "");
    m_toolTipIcon = bag.ReadLong("ToolTipIcon", 0);
    m_toolTipType = bag.ReadLong("ToolTipType", 1);
    // The tooltip colours' defaults keep their historical pairing: text colour for the
    // background, background colour for the text.
    m_toolTipBackColor =
        static_cast<uint32_t>(bag.ReadLong("ttBackColor", SystemRgb(COLOR_INFOTEXT)));
    m_toolTipForeColor =
        static_cast<uint32_t>(bag.ReadLong("ttForeColor", SystemRgb(COLOR_INFOBK)));
    SetFont(bag.ReadFont("Font", Font()));
    m_buttonType = bag.ReadLong("ButtonType", 0);
    m_value = bag.ReadBool("Value", false);
    // A button stored disabled takes no input either.
    DrawingSurface::SetEnabled(m_enabledValue);
    // Hover tracking is set up only when the container is running, not in a designer, and only
    // after all values are loaded.
    if (Ambient().UserMode()) HoverSetUp();
}

void riDadude::WriteProperties(runtime::PropertyBag& bag) {
    bag.WritePicture("Icon", m_icon);
    bag.WriteLong("Style", m_style, isbJava);
    bag.WriteString("Caption", m_caption, "");
    bag.WriteInteger("IconSize", m_iconSize, 16);
    bag.WriteLong("IconAlign", m_iconAlign, 0);
    bag.WriteLong("CaptionAlign", m_captionAlign, 0);
    bag.WriteLong("iNonThemeStyle", m_nonThemeStyle, isbWindowsXP);
    bag.WriteBoolean("Enabled", m_enabledValue, true);
    bag.WriteBoolean("ShowFocus", m_showFocus, false);
    bag.WriteBoolean("USeCustomColors", m_useCustomColors, false);
    // The cast keeps the bits: system colour 0x8000000F is written as -2147483633, and the
    // opposite cast in ReadProperties restores it.
    bag.WriteLong("BackColor", static_cast<int32_t>(m_backColorValue), SystemRgb(COLOR_BTNFACE));
    bag.WriteLong("HighlightColor", static_cast<int32_t>(m_highlightColor),
                  SystemRgb(COLOR_HIGHLIGHT));
    bag.WriteLong("FontColor", static_cast<int32_t>(m_fontColor), SystemRgb(COLOR_BTNTEXT));
    bag.WriteLong("FontHighlightColor", static_cast<int32_t>(m_fontHighlightColor),
                  SystemRgb(COLOR_BTNTEXT));
    bag.WriteString("ToolTipText", m_toolTip, TheExtender().ToolTipText());
    bag.WriteString("Tooltiptitle", m_toolTipTitle);
    bag.WriteLong("ToolTipIcon", m_toolTipIcon);
    bag.WriteLong("ToolTipType", m_toolTipType);
    // The default repeats the swapped pairing that ReadProperties uses for the tooltip colours, so
    // the two have to be changed together.
    bag.WriteLong("ttBackColor", static_cast<int32_t>(m_toolTipBackColor),
                  SystemRgb(COLOR_INFOTEXT));
    bag.WriteLong("ttForeColor", static_cast<int32_t>(m_toolTipForeColor), SystemRgb(COLOR_INFOBK));
    bag.WriteFont("Font", Font());
    bag.WriteLong("ButtonType", m_buttonType, 0);
    bag.WriteBoolean("Value", m_value, false);
}

// Each step runs on its own, so a failure while ending the subclassing does not keep the About
// window from being destroyed. The subclassing ends first, which stops message callbacks before
// parts of the control go away.
void riDadude::Terminate() {
    runtime::ResumeNext next;
    next([&] { m_subclass.EndAllSubclasses(); });
    // Once on the desktop the About window no longer goes with the control's window.
    next([&] { m_about.reset(); });
}

}  // namespace ridadude
