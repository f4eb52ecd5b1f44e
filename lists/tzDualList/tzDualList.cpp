// tzDualList's design, moving items, the button states, the layout, applying the stored values
// and the persistence.
#include "lists/tzDualList/tzDualList.h"

#include "host/base/numbers.h"

namespace duallist {

namespace {

namespace in = runtime::intrinsics;

constexpr float kButtonWidth = 1305;
constexpr float kButtonHeight = 435;
constexpr float kButtonTop = 120;
constexpr float kButtonGap = 60;
constexpr float kListGap = 360;  // the column of buttons takes the width less this, halved
constexpr const char* kDefaultCaptions[tzDualList::kButtons] = {"Add ->", "Add All ->", "<- Remove",
                                                                "<- Remove All"};

// Runs one step, ignoring its errors: a failing move leaves the other children placed.
template <class F>
void IgnoringErrors(F&& step) {
    try {
        step();
    } catch (const base::Error&) {
    }
}

runtime::Placement Place(const char* name, float left, float top, float width, float height,
                         int16_t index = -1) {
    runtime::Placement p;
    p.name = name;
    p.left = left;
    p.top = top;
    p.width = width;
    p.height = height;
    p.index = index;
    return p;
}

}  // namespace

// A stored property: its name, its default on both sides and how it is taken from and given to
// the fields. The fonts have no value function: they are read and written as fonts, with the
// ambient font as their default.
struct tzDualList::Stored {
    std::string name;
    base::Variant defaultValue;
    base::Variant (*value)(const tzDualList&, int which);
    void (*apply)(tzDualList&, int which, const base::Variant&);
    int which = 0;  // the caption's index, or the font: 0 Font, 1 FontList
};

std::span<const tzDualList::Stored> tzDualList::StoredProperties() {
    using D = tzDualList;
    using V = base::Variant;
    auto colour = [](OLE_COLOR c) { return V(static_cast<int32_t>(c)); };
    static const std::vector<Stored> table = [&] {
        std::vector<Stored> t = {
            {"BackColor", colour(0x8000000F),
             [](const D& d, int) { return V(int32_t(d.m_backColor)); },
             [](D& d, int, const V& v) { d.m_backColor = static_cast<OLE_COLOR>(v.ToLong()); }},
            {"BackColorList", colour(0x80000005),
             [](const D& d, int) { return V(int32_t(d.m_backColorList)); },
             [](D& d, int, const V& v) { d.m_backColorList = static_cast<OLE_COLOR>(v.ToLong()); }},
        };
        for (int i = 0; i < kButtons; ++i) {
            t.push_back({"Caption" + std::to_string(i), V(std::string(kDefaultCaptions[i])),
                         [](const D& d, int w) { return V(d.m_captions[w]); },
                         [](D& d, int w, const V& v) { d.m_captions[w] = v.ToString(); }, i});
        }
        t.push_back({"Enabled", V::FromBool(true),
                     [](const D& d, int) { return V::FromBool(d.m_enabled); },
                     [](D& d, int, const V& v) { d.m_enabled = v.ToBool(); }});
        t.push_back({"Font", V(), nullptr, nullptr, 0});
        t.push_back({"FontList", V(), nullptr, nullptr, 1});
        t.push_back(
            {"ForeColor", colour(0x80000008),
             [](const D& d, int) { return V(int32_t(d.m_foreColor)); },
             [](D& d, int, const V& v) { d.m_foreColor = static_cast<OLE_COLOR>(v.ToLong()); }});
        t.push_back({"ForeColorList", colour(0x80000008),
                     [](const D& d, int) { return V(int32_t(d.m_foreColorList)); },
                     [](D& d, int, const V& v) {
                         d.m_foreColorList = static_cast<OLE_COLOR>(v.ToLong());
                     }});
        return t;
    }();
    return table;
}

tzDualList::tzDualList() {
    SetDesignedExtent(6420, 3810);
}

// ---- design ----

void tzDualList::Initialize() {
    CreateDesignedChildren();
    const runtime::intrinsics::CommandButton& first = *m_cmdMove[0];
    m_minWidth = base::CLng(3.5 * first.Width());
    m_minHeight = base::CLng(5.0 * first.Height());
}

void tzDualList::CreateDesignedChildren() {
    m_listOne = in::Create<in::ListBox>(*this, Place("ListOne", 0, 0, 2377, 3810));
    m_listTwo = in::Create<in::ListBox>(*this, Place("ListTwo", 4043, 0, 2377, 3810));
    for (auto* list : {m_listOne.get(), m_listTwo.get()}) {
        list->SetMultiSelect(2);
        list->SetSorted(false);
    }
    for (int i = 0; i < kButtons; ++i) {
        const float top = kButtonTop + i * (kButtonHeight + kButtonGap);
        m_cmdMove[i] = in::Create<in::CommandButton>(
            *this, Place("cmdMove", 2558, top, kButtonWidth, kButtonHeight, int16_t(i)));
        m_cmdMove[i]->SetCaption(kDefaultCaptions[i]);
    }
    // The children hold their handlers; a weak reference keeps them from holding the control.
    std::weak_ptr<base::Object> weak = shared_from_this();
    auto handler = [weak](in::Intrinsic& source, const std::string& event, runtime::CallArgs) {
        auto self = std::static_pointer_cast<tzDualList>(weak.lock());
        if (self) self->ChildEvent(source, event);
    };
    m_listOne->SetEventHandler(handler);
    m_listTwo->SetEventHandler(handler);
    for (auto& button : m_cmdMove) button->SetEventHandler(handler);
}

// A click on either list or on a move button; nothing reaches the host.
void tzDualList::ChildEvent(in::Intrinsic& source, const std::string& event) {
    if (event != "Click") return;
    const std::string handler = source.Name() + "_Click";
    CallHandler(handler.c_str(), [&] {
        if (&source != m_listOne.get() && &source != m_listTwo.get()) {
            switch (source.Index()) {
                case cmdAdd:
                    MoveItems(*m_listOne, *m_listTwo, false);
                    break;
                case cmdAddAll:
                    MoveItems(*m_listOne, *m_listTwo, true);
                    break;
                case cmdRemove:
                    MoveItems(*m_listTwo, *m_listOne, false);
                    break;
                case cmdRemoveAll:
                    MoveItems(*m_listTwo, *m_listOne, true);
                    break;
                default:
                    break;
            }
        }
        UpdateMoveButtons();
    });
}

// ---- moving ----

// Appends to the target, unselected and in order, with the item data; no test for duplicates.
void tzDualList::MoveItems(in::ListBox& source, in::ListBox& target, bool all) {
    auto append = [&](int16_t row) {
        target.AddItem(source.List(row));
        target.SetItemData(target.NewIndex(), source.ItemData(row));
    };
    if (all) {
        while (source.ListCount() > 0) {
            append(0);
            source.RemoveItem(0);
        }
        return;
    }
    const int16_t count = source.ListCount();
    for (int16_t i = 0; i < count; ++i) {
        if (source.Selected(i)) append(i);
    }
    for (int16_t i = static_cast<int16_t>(source.ListCount() - 1); i >= 0; --i) {
        if (source.Selected(i)) source.RemoveItem(i);
    }
}

void tzDualList::UpdateMoveButtons() {
    std::array<bool, kButtons> on{};
    if (m_enabled && m_designMode) {
        on.fill(true);
    } else if (m_enabled) {
        on = {m_listOne->SelCount() > 0, m_listOne->ListCount() > 0, m_listTwo->SelCount() > 0,
              m_listTwo->ListCount() > 0};
    }
    for (int i = 0; i < kButtons; ++i) m_cmdMove[i]->SetEnabled(on[i]);
}

// ---- layout ----

void tzDualList::Resize() {
    // The control's own size change below brings a Resize of its own: the layout runs once, here.
    if (m_fitting) return;
    m_fitting = true;
    if (Width() < m_minWidth) IgnoringErrors([&] { SetWidth(static_cast<float>(m_minWidth)); });
    if (Height() < m_minHeight) {
        IgnoringErrors([&] { SetHeight(static_cast<float>(m_minHeight)); });
    }
    m_fitting = false;
    // A container that refused or altered the size ends the layout.
    if (Width() < m_minWidth || Height() < m_minHeight) return;
    Layout();
}

void tzDualList::Layout() {
    const double w = Width(), h = Height();
    const double b = m_cmdMove[0]->Width();
    const int32_t listWidth = base::CLng(w - b - kListGap) / 2;
    IgnoringErrors([&] { m_listOne->Move(0, 0, float(listWidth), float(h)); });
    IgnoringErrors([&] { m_listTwo->Move(float(w - listWidth), 0, float(listWidth), float(h)); });
    IgnoringErrors([&] {
        const int32_t left = base::CLng(w) / 2 - base::CLng(b) / 2;
        m_cmdMove[0]->MoveTo(float(left), kButtonTop, {}, {});
    });
    for (int i = 1; i < kButtons; ++i) {
        IgnoringErrors([&] {
            const in::CommandButton& above = *m_cmdMove[i - 1];
            m_cmdMove[i]->MoveTo(m_cmdMove[0]->Left(), above.Top() + above.Height() + kButtonGap,
                                 {}, {});
        });
    }
}

// ---- applying the stored values ----

void tzDualList::ApplyCaptions() {
    for (int i = 0; i < kButtons; ++i) m_cmdMove[i]->SetCaption(m_captions[i]);
}

void tzDualList::ApplyColors() {
    SetBackColor(m_backColor);
    SetForeColor(m_foreColor);
    for (auto* list : {m_listOne.get(), m_listTwo.get()}) {
        list->SetBackColor(m_backColorList);
        list->SetForeColor(m_foreColorList);
    }
    for (auto& button : m_cmdMove) button->SetBackColor(m_backColor);
}

void tzDualList::ApplyFonts() {
    m_listOne->SetFont(m_fontList);
    m_listTwo->SetFont(m_fontList);
    for (auto& button : m_cmdMove) button->SetFont(m_font);
}

void tzDualList::ApplyEnabled() {
    SetEnabled(m_enabled);
    m_listOne->SetEnabled(m_enabled);
    m_listTwo->SetEnabled(m_enabled);
    UpdateMoveButtons();
}

void tzDualList::ShowDesignNames() {
    if (!m_designMode) return;
    IgnoringErrors([&] {
        const std::string name = TheExtender().Name();
        m_listOne->SetList(0, name + ".List1");
        m_listTwo->SetList(0, name + ".List2");
    });
}

// An ambient that cannot be read counts as run time.
bool tzDualList::IsInDesignMode() {
    try {
        return !Ambient().UserMode();
    } catch (const base::Error&) {
        return false;
    }
}

// ---- properties ----

void tzDualList::PutBackColor(OLE_COLOR colour) {
    m_backColor = colour;
    ApplyColors();
    PropertyChanged("BackColor");
}

void tzDualList::PutBackColorList(OLE_COLOR colour) {
    m_backColorList = colour;
    ApplyColors();
    PropertyChanged("BackColorList");
}

std::string tzDualList::GetCaption(int32_t which) const {
    if (which < 0 || which >= kButtons) return "";
    return m_captions[static_cast<size_t>(which)];
}

void tzDualList::PutCaption(int32_t which, std::string caption) {
    if (which < 0 || which >= kButtons) return;
    m_captions[static_cast<size_t>(which)] = std::move(caption);
    ApplyCaptions();
    PropertyChanged("Caption" + std::to_string(which));
}

void tzDualList::PutEnabled(bool on) {
    m_enabled = on;
    ApplyEnabled();
    PropertyChanged("Enabled");
}

void tzDualList::PutForeColor(OLE_COLOR colour) {
    m_foreColor = colour;
    ApplyColors();
    PropertyChanged("ForeColor");
}

void tzDualList::PutForeColorList(OLE_COLOR colour) {
    m_foreColorList = colour;
    ApplyColors();
    PropertyChanged("ForeColorList");
}

void tzDualList::PutFont(const runtime::FontRef& font) {
    m_font = font;
    ApplyFonts();
    PropertyChanged("Font");
}

void tzDualList::PutFontList(const runtime::FontRef& font) {
    m_fontList = font;
    ApplyFonts();
    PropertyChanged("FontList");
}

// ---- life cycle and persistence ----

void tzDualList::InitProperties() {
    for (const Stored& s : StoredProperties()) {
        if (!s.value) continue;
        s.apply(*this, s.which, s.defaultValue);
    }
    m_font = Ambient().Font();
    m_fontList = Ambient().Font();
    // As ReadProperties does: a dual list placed at run time starts with its buttons following
    // the lists and writes no design names into them.
    m_designMode = IsInDesignMode();
}

void tzDualList::ReadProperties(runtime::PropertyBag& bag) {
    for (const Stored& s : StoredProperties()) {
        if (s.value) {
            s.apply(*this, s.which, bag.ReadProperty(s.name, s.defaultValue));
        } else {
            (s.which == 0 ? m_font : m_fontList) = bag.ReadFont(s.name, Ambient().Font());
        }
    }
    m_designMode = IsInDesignMode();
}

void tzDualList::WriteProperties(runtime::PropertyBag& bag) {
    for (const Stored& s : StoredProperties()) {
        if (s.value) {
            bag.WriteProperty(s.name, s.value(*this, s.which), s.defaultValue);
        } else {
            bag.WriteFont(s.name, s.which == 0 ? m_font : m_fontList, Ambient().Font());
        }
    }
}

void tzDualList::Show() {
    ApplyCaptions();
    ApplyFonts();
    ApplyColors();
    ApplyEnabled();
    ShowDesignNames();
}

void tzDualList::AmbientChanged(const std::string& propertyName) {
    if (propertyName == "DisplayName") ShowDesignNames();
}

}  // namespace duallist
