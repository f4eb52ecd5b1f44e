// tyHyperlinkLabel's design, hover by capture, the hover look, the shell request and the
// persistence.
#include "indicators/tyHyperlinkLabel/tyHyperlinkLabel.h"

#include "host/base/text.h"
#include "host/platform/shell/shell.h"
#include "host/platform/user/user.h"

namespace hyperlinklabels {

namespace {

constexpr OLE_COLOR kButtonFace = 0x8000000F;
constexpr OLE_COLOR kButtonText = 0x80000012;
constexpr int16_t kCustomPointer = 99;

}  // namespace

// A stored property: its name, its default on both sides (some are the instance's own: the
// extender's name), and how it is taken from and given to the control. The font has no value
// function: it is read and written as a font, with the ambient font as its default.
struct tyHyperlinkLabel::Stored {
    const char* name;
    base::Variant (*defaultValue)(const tyHyperlinkLabel&);
    base::Variant (*value)(const tyHyperlinkLabel&);
    void (*apply)(tyHyperlinkLabel&, const base::Variant&);
};

std::span<const tyHyperlinkLabel::Stored> tyHyperlinkLabel::StoredProperties() {
    using T = tyHyperlinkLabel;
    using V = base::Variant;
    static const Stored table[] = {
        {"BorderStyle", [](const T&) { return V(int16_t{0}); },
         [](const T& c) { return V(c.BorderStyle()); },
         [](T& c, const V& v) { c.SetBorderStyle(v.ToInteger()); }},
        {"Caption", [](const T& c) { return V(c.ExtenderName()); },
         [](const T& c) { return V(c.GetCaption()); },
         [](T& c, const V& v) { c.m_label->SetCaption(v.ToString()); }},
        {"Enabled", [](const T&) { return V::FromBool(true); },
         [](const T& c) { return V::FromBool(c.Enabled()); },
         [](T& c, const V& v) { c.SetEnabled(v.ToBool()); }},
        {"Font", nullptr, nullptr, nullptr},
        {"URL", [](const T&) { return V(std::string()); }, [](const T& c) { return V(c.m_url); },
         [](T& c, const V& v) { c.m_url = v.ToString(); }},
        {"DefaultAction", [](const T&) { return V(int16_t{0}); },
         [](const T& c) { return V(c.m_action); },
         [](T& c, const V& v) { c.m_action = v.ToLong(); }},
        {"BackColor", [](const T&) { return V(static_cast<int32_t>(kButtonFace)); },
         [](const T& c) { return V(static_cast<int32_t>(c.GetBackColor())); },
         [](T& c, const V& v) { c.m_label->SetBackColor(static_cast<OLE_COLOR>(v.ToLong())); }},
        {"ForeColor", [](const T&) { return V(static_cast<int32_t>(kButtonText)); },
         [](const T& c) { return V(static_cast<int32_t>(c.GetForeColor())); },
         [](T& c, const V& v) { c.m_label->SetForeColor(static_cast<OLE_COLOR>(v.ToLong())); }},
    };
    return table;
}

tyHyperlinkLabel::tyHyperlinkLabel() {
    SetDesignedExtent(2265, 255);
    // No cursor picture goes with it, so the runtime's default cursor shows.
    SetMousePointer(kCustomPointer);
}

void tyHyperlinkLabel::Initialize() {
    runtime::Placement p;
    p.name = "lblText";
    p.left = 0;
    p.top = 0;
    p.width = 2265;
    p.height = 270;
    m_label = runtime::intrinsics::Create<runtime::intrinsics::Label>(*this, p);
    m_label->SetCaption("Abstract Hyperlink");
    m_font = m_label->Font();
    // The label holds its handler; a weak reference keeps it from holding the control.
    std::weak_ptr<base::Object> weak = shared_from_this();
    m_label->SetEventHandler(
        [weak](runtime::intrinsics::Intrinsic&, const std::string& event, runtime::CallArgs args) {
            auto self = std::static_pointer_cast<tyHyperlinkLabel>(weak.lock());
            if (self) self->LabelEvent(event, args);
        });
}

std::string tyHyperlinkLabel::ExtenderName() const {
    return TheExtender().Name();
}

// The label's events run the control's own handlers, so the host sees one stream.
void tyHyperlinkLabel::LabelEvent(const std::string& event, runtime::CallArgs args) {
    const std::string handler = "lblText_" + event;
    CallHandler(handler.c_str(), [&] {
        if (event == "Click") return Click();
        if (event == "DblClick") return DblClick();
        if (args.size() < 4) return;
        const int16_t button = args[0].ToInteger(), shift = args[1].ToInteger();
        const float x = args[2].ToSingle(), y = args[3].ToSingle();
        if (event == "MouseDown") MouseDown(button, shift, x, y);
        if (event == "MouseMove") MouseMove(button, shift, x, y);
        if (event == "MouseUp") MouseUp(button, shift, x, y);
    });
}

// ---- mouse ----

void tyHyperlinkLabel::Click() {
    RaiseEvent(kEventClick);
}

void tyHyperlinkLabel::DblClick() {
    RaiseEvent(kEventDblClick);
}

void tyHyperlinkLabel::MouseDown(int16_t button, int16_t shift, float x, float y) {
    RaiseEvent(kEventMouseDown, button, shift, x, y);
}

void tyHyperlinkLabel::MouseMove(int16_t button, int16_t shift, float x, float y) {
    RaiseEvent(kEventMouseMove, button, shift, x, y);
    const bool inside = x >= 0 && y >= 0 && x <= Width() && y <= Height();
    if (inside && m_hoverActive) return;
    SetHover(inside);
}

void tyHyperlinkLabel::MouseUp(int16_t button, int16_t shift, float x, float y) {
    RaiseEvent(kEventMouseUp, button, shift, x, y);
    SetHover(m_hoverActive);
    OpenURL();
}

// Takes or gives up the capture with the hover state and announces it.
void tyHyperlinkLabel::SetHover(bool on) {
    bool capture = on;
    Capture(capture);
    m_hoverActive = on;
    ApplyHoverStyle(on);
    RaiseEvent(on ? kEventOnMouseOver : kEventOnMouseOut);
}

// The look shows a copy of the font with the attribute set, so the font the host gave (which
// others may share) is never restyled and a save during a hover stores it as it was.
void tyHyperlinkLabel::ApplyHoverStyle(bool on) {
    if (!on) {
        if (m_label->Font() != m_font) m_label->SetFont(m_font);
        return;
    }
    if (m_action != Underline && m_action != Bold) return;
    auto look = m_font->Clone();
    if (m_action == Underline) look->SetUnderline(true);
    if (m_action == Bold) look->SetBold(true);
    m_label->SetFont(look);
}

void tyHyperlinkLabel::Capture(bool& pbValue) {
    if (pbValue) {
        SetCapture(SurfaceWindow());
    } else {
        ReleaseCapture();
    }
}

void tyHyperlinkLabel::OpenURL() {
    // An empty URL asks for nothing: the shell would open something the user never chose.
    if (m_url.empty()) return;
    ShellExecuteA(0, "Open", base::Utf8ToAnsi(m_url).c_str(), "", "", SW_SHOWNORMAL);
}

void tyHyperlinkLabel::Resize() {
    RaiseEvent(kEventResize);
    m_label->Move(0, 0, ScaleWidth(), ScaleHeight());
}

// ---- properties ----

void tyHyperlinkLabel::PutBorderStyle(int16_t style) {
    SetBorderStyle(style);
    PropertyChanged("BorderStyle");
}

void tyHyperlinkLabel::PutCaption(std::string caption) {
    m_label->SetCaption(std::move(caption));
    PropertyChanged("Caption");
}

void tyHyperlinkLabel::PutEnabled(bool on) {
    SetEnabled(on);
    PropertyChanged("Enabled");
}

void tyHyperlinkLabel::PutFont(const runtime::FontRef& font) {
    m_label->SetFont(font);
    m_font = font;
    PropertyChanged("Font");
}

// URL and Action are stored, so their puts are reported under their stored names.
void tyHyperlinkLabel::PutURL(std::string url) {
    m_url = std::move(url);
    PropertyChanged("URL");
}

void tyHyperlinkLabel::PutAction(int32_t action) {
    m_action = action;
    PropertyChanged("DefaultAction");
}

void tyHyperlinkLabel::PutBackColor(OLE_COLOR colour) {
    m_label->SetBackColor(colour);
    PropertyChanged("BackColor");
}

void tyHyperlinkLabel::PutForeColor(OLE_COLOR colour) {
    m_label->SetForeColor(colour);
    PropertyChanged("ForeColor");
}

// ---- persistence ----

void tyHyperlinkLabel::InitProperties() {
    m_label->SetCaption(ExtenderName());
    m_url.clear();
    m_action = Custom;
}

void tyHyperlinkLabel::ReadProperties(runtime::PropertyBag& bag) {
    for (const Stored& s : StoredProperties()) {
        if (!s.value) {
            m_font = bag.ReadFont(s.name, Ambient().Font());
            m_label->SetFont(m_font);
        } else {
            s.apply(*this, bag.ReadProperty(s.name, s.defaultValue(*this)));
        }
    }
}

void tyHyperlinkLabel::WriteProperties(runtime::PropertyBag& bag) {
    for (const Stored& s : StoredProperties()) {
        if (!s.value) {
            bag.WriteFont(s.name, m_font, Ambient().Font());
        } else {
            bag.WriteProperty(s.name, s.value(*this), s.defaultValue(*this));
        }
    }
}

}  // namespace hyperlinklabels
