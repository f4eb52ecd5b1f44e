// tzHyperlinkLabel's design, the label's events, Navigate, the pass-through properties and the
// persistence.
#include "indicators/tzHyperlinkLabel/tzHyperlinkLabel.h"

#include "host/base/text.h"
#include "host/platform/shell/shell.h"
#include "host/runtime/dispatch.h"

namespace hyperlinklabels {

namespace {

// Shows a label whose link can be opened through the shell, by calling Navigate or, if so set, by
// a double click. The label holds the look and the caption, while the link values and the
// double-click switch are fields of the control. Loading and saving walk one table,
// StoredProperties, whose rows know how to read a value from the control and put it back. Label
// events go through LabelEvent to the host first, and only then may a double click navigate.
// Initialize creates the label, so it has to come before the accessors and the persistence.
constexpr OLE_COLOR kButtonFace = 0x8000000F;
constexpr OLE_COLOR kButtonText = 0x80000012;
constexpr const char* kDesignedCaption = "Hyperlink Label";

// Navigate recognises an unset link by exactly this type and value, so the two have to change
// together. The text "0" is a String and does not count as unset.
base::Variant Unset() {
    return base::Variant(int16_t{0});
}

constexpr const char* kFontName = "Font";

}  // namespace

// A stored property: its name, its default on both sides, and how it is taken from and given to
// the control. The font has no fixed default (the ambient font) and is handled by name.
struct tzHyperlinkLabel::Stored {
    const char* name;
    base::Variant defaultValue;
    // Null marks the font row. ReadProperties tests only this pointer before calling apply, so a
    // row has to fill in both functions or neither.
    base::Variant (*value)(const tzHyperlinkLabel&);
    // Writes to the label or the field directly, not through the Put methods, so loading does not
    // report property changes.
    void (*apply)(tzHyperlinkLabel&, const base::Variant&);
};

// The span points into a static table, so it stays valid after the return.
std::span<const tzHyperlinkLabel::Stored> tzHyperlinkLabel::StoredProperties() {
    using L = tzHyperlinkLabel;
    using V = base::Variant;
    // One row serves both directions, so a property's name and default cannot differ between
    // loading and saving. A new stored property needs just one more row. The lambdas capture
    // nothing, as they must to convert to plain function pointers.
    static const Stored table[] = {
        {"BackColor", V(static_cast<int32_t>(kButtonFace)),
         [](const L& c) { return V(static_cast<int32_t>(c.GetBackColor())); },
         [](L& c, const V& v) { c.Label().SetBackColor(static_cast<OLE_COLOR>(v.ToLong())); }},
        {"ForeColor", V(static_cast<int32_t>(kButtonText)),
         [](const L& c) { return V(static_cast<int32_t>(c.GetForeColor())); },
         [](L& c, const V& v) { c.Label().SetForeColor(static_cast<OLE_COLOR>(v.ToLong())); }},
        {"Enabled", V::FromBool(true), [](const L& c) { return V::FromBool(c.GetEnabled()); },
         [](L& c, const V& v) { c.Label().SetEnabled(v.ToBool()); }},
        {kFontName, V(), nullptr, nullptr},
        {"BackStyle", V(int16_t{1}), [](const L& c) { return V(c.GetBackStyle()); },
         [](L& c, const V& v) { c.Label().SetBackStyle(v.ToInteger()); }},
        {"BorderStyle", V(int16_t{0}), [](const L& c) { return V(c.GetBorderStyle()); },
         [](L& c, const V& v) { c.Label().SetBorderStyle(v.ToInteger()); }},
        {"AutoSize", V::FromBool(false), [](const L& c) { return V::FromBool(c.GetAutoSize()); },
         [](L& c, const V& v) { c.Label().SetAutoSize(v.ToBool()); }},
        {"URLName", Unset(), [](const L& c) { return c.GetURLName(); },
         [](L& c, const V& v) { c.m_urlName = v; }},
        {"URLDir", Unset(), [](const L& c) { return c.GetURLDir(); },
         [](L& c, const V& v) { c.m_urlDir = v; }},
        {"URLStartupMode", Unset(), [](const L& c) { return c.GetURLStartupMode(); },
         [](L& c, const V& v) { c.m_urlStartupMode = v; }},
        {"Caption", V(std::string(kDesignedCaption)), [](const L& c) { return V(c.GetCaption()); },
         [](L& c, const V& v) { c.Label().SetCaption(v.ToString()); }},
        {"NavigateOnDoubleClick", V(int16_t{0}),
         [](const L& c) { return V::FromBool(c.GetNavigateOnDoubleClick()); },
         [](L& c, const V& v) { c.m_navigateOnDoubleClick = v.ToBool(); }},
        {"Appearance", V(int16_t{1}), [](const L& c) { return V(c.GetAppearance()); },
         [](L& c, const V& v) { c.Label().SetAppearance(v.ToInteger()); }},
    };
    return table;
}

// The link values are unset from construction on, so Navigate has a defined answer even before
// InitProperties or ReadProperties has run.
tzHyperlinkLabel::tzHyperlinkLabel()
    : m_urlName(Unset()), m_urlDir(Unset()), m_urlStartupMode(Unset()) {
    SetDesignedExtent(2040, 345);
}

void tzHyperlinkLabel::Initialize() {
    runtime::Placement p;
    p.name = "lblHyperlinkLabel";
    p.left = 0;
    p.top = 0;
    p.width = 2055;
    p.height = 255;
    m_label = runtime::intrinsics::Create<runtime::intrinsics::Label>(*this, p);
    m_label->SetCaption(kDesignedCaption);
    // Differs from the table's default of 1, so a new control's 0 is a value that saving has to
    // record.
    m_label->SetBackStyle(0);
    // A font object created for this label, so underlining it does not alter a font used
    // elsewhere.
    auto font = runtime::StdFont::Create("MS Sans Serif", 8.25);
    font->SetUnderline(true);
    m_label->SetFont(font);
    // The label holds its handler; a weak reference keeps it from holding the control.
    std::weak_ptr<base::Object> weak = shared_from_this();
    m_label->SetEventHandler(
        [weak](runtime::intrinsics::Intrinsic&, const std::string& event, runtime::CallArgs args) {
            auto self = std::static_pointer_cast<tzHyperlinkLabel>(weak.lock());
            if (self) self->LabelEvent(event, args);
        });
}

void tzHyperlinkLabel::LabelEvent(const std::string& event, runtime::CallArgs args) {
    // Yields names such as lblHyperlinkLabel_DblClick: the child's name, an underscore and the
    // event.
    const std::string handler = "lblHyperlinkLabel_" + event;
    CallHandler(handler.c_str(), [&] {
        if (event == "Click") {
            RaiseEvent(kEventClick);
        } else if (event == "DblClick") {
            RaiseEvent(kEventDblClick);
            // After the host's handler, which may still change what is opened.
            if (m_navigateOnDoubleClick) Navigate();
        } else if (event == "MouseDown") {
            // The arguments are passed on whole, without unpacking, so no count check is needed
            // here.
            RaiseEventArgs(kEventMouseDown, args);
        } else if (event == "MouseMove") {
            RaiseEventArgs(kEventMouseMove, args);
        } else if (event == "MouseUp") {
            RaiseEventArgs(kEventMouseUp, args);
        }
    });
}

base::Variant tzHyperlinkLabel::Navigate() {
    // The container's window becomes the owner of any message box the shell puts up.
    const auto owner = static_cast<HWND>(runtime::GetProperty(Parent(), "hWnd").ToLong());
    // An unset link (the Integer 0 of a new instance) or an empty one asks the shell nothing: it
    // would open a target the user never chose.
    const bool unset = m_urlName.Type() == base::VarType::Integer && m_urlName.ToInteger() == 0;
    // Converting the Integer 0 directly would give the text "0", and the shell would be asked to
    // open something of that name.
    const std::string file = unset ? std::string() : m_urlName.ToString();
    const std::string folder = m_urlDir.ToString();
    if (file.empty()) return base::Variant();
    // The A variant takes ANSI text, hence the conversion from UTF-8. The converted temporaries
    // live until the end of the statement, so their c_str() pointers hold for the whole call.
    ShellExecuteA(owner, "open", base::Utf8ToAnsi(file).c_str(), "",
                  base::Utf8ToAnsi(folder).c_str(), SW_SHOWNORMAL);
    return base::Variant();
}

// Overrides the 2055 by 255 from Initialize, so the whole area of the control shows the label.
void tzHyperlinkLabel::Resize() {
    m_label->Move(0, 0, Width(), Height());
}

// ---- properties ----

void tzHyperlinkLabel::PutBackColor(OLE_COLOR colour) {
    m_label->SetBackColor(colour);
    PropertyChanged("BackColor");
}

void tzHyperlinkLabel::PutForeColor(OLE_COLOR colour) {
    m_label->SetForeColor(colour);
    PropertyChanged("ForeColor");
}

void tzHyperlinkLabel::PutEnabled(bool on) {
    m_label->SetEnabled(on);
    PropertyChanged("Enabled");
}

void tzHyperlinkLabel::PutFont(const runtime::FontRef& font) {
    m_label->SetFont(font);
    PropertyChanged("Font");
}

void tzHyperlinkLabel::PutBackStyle(int16_t style) {
    m_label->SetBackStyle(style);
    PropertyChanged("BackStyle");
}

void tzHyperlinkLabel::PutBorderStyle(int16_t style) {
    m_label->SetBorderStyle(style);
    PropertyChanged("BorderStyle");
}

void tzHyperlinkLabel::PutAutoSize(bool on) {
    m_label->SetAutoSize(on);
    PropertyChanged("AutoSize");
}

// Any variant type is kept as given and becomes text only in Navigate. Assigning Integer 0 makes
// the link unset again.
void tzHyperlinkLabel::PutURLName(base::Variant value) {
    m_urlName = std::move(value);
    PropertyChanged("URLName");
}

void tzHyperlinkLabel::PutURLDir(base::Variant value) {
    m_urlDir = std::move(value);
    PropertyChanged("URLDir");
}

void tzHyperlinkLabel::PutURLStartupMode(base::Variant value) {
    m_urlStartupMode = std::move(value);
    PropertyChanged("URLStartupMode");
}

void tzHyperlinkLabel::PutCaption(std::string caption) {
    m_label->SetCaption(std::move(caption));
    PropertyChanged("Caption");
}

// Read at the moment of the double click, after the host's handler, so a handler that sets it
// still affects that same click.
void tzHyperlinkLabel::PutNavigateOnDoubleClick(bool on) {
    m_navigateOnDoubleClick = on;
    PropertyChanged("NavigateOnDoubleClick");
}

void tzHyperlinkLabel::PutAppearance(int16_t appearance) {
    m_label->SetAppearance(appearance);
    PropertyChanged("Appearance");
}

// ---- persistence ----

void tzHyperlinkLabel::InitProperties() {
    // Only the fields are reset; the caption, underlined font and back style from Initialize
    // remain.
    m_urlName = Unset();
    m_urlDir = Unset();
    m_urlStartupMode = Unset();
    m_navigateOnDoubleClick = false;
}

void tzHyperlinkLabel::ReadProperties(runtime::PropertyBag& bag) {
    for (const Stored& s : StoredProperties()) {
        if (!s.value) {
            // The ambient font belongs to the container and is known only at run time, so it
            // cannot be a default in the static table.
            m_label->SetFont(bag.ReadFont(s.name, Ambient().Font()));
        } else {
            // A missing property comes back as the row's default, and apply converts it: for
            // NavigateOnDoubleClick the Integer 0 becomes false.
            s.apply(*this, bag.ReadProperty(s.name, s.defaultValue));
        }
    }
}

void tzHyperlinkLabel::WriteProperties(runtime::PropertyBag& bag) {
    for (const Stored& s : StoredProperties()) {
        if (!s.value) {
            bag.WriteFont(s.name, m_label->Font(), Ambient().Font());
        } else {
            // The row reads the current state through the public getters, so what is saved equals
            // what a client would see.
            bag.WriteProperty(s.name, s.value(*this), s.defaultValue);
        }
    }
}

}  // namespace hyperlinklabels
