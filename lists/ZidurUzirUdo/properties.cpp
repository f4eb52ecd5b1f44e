// The property accessors with their mode guards, the colour sets and themes, and storage.
#include <algorithm>

#include "host/base/error.h"
#include "host/base/numbers.h"
#include "lists/ZidurUzirUdo/listbox.h"

namespace zidur {

namespace {

using C = ZidurUzirUdo::Colour;

// The normal set of a new control, and the storage defaults (Gunmetal Grey with a light bar).
struct ColourDefault {
    C which;
    OLE_COLOR normal;
    OLE_COLOR disabled;
};
constexpr ColourDefault kDefaults[] = {
    {C::ArrowDown, 0x000000, 0xC0C0C0},   {C::ArrowUp, 0xE0E0E0, 0xC0C0C0},
    {C::Back1, 0x606060, 0x808080},       {C::Back2, 0xE0E0E0, 0xC0C0C0},
    {C::Border, 0x000000, 0x000000},      {C::Button1, 0x000000, 0x404040},
    {C::Button2, 0xC0C0C0, 0x808080},     {C::CheckArrow, 0x000000, 0x000000},
    {C::CheckBox, 0x000000, 0x000000},    {C::FocusRect, 0x000000, 0x808080},
    {C::Sel1, 0xC0FFFF, 0x808080},        {C::Sel2, 0xC0FFFF, 0xC0C0C0},
    {C::SelText, 0x000000, 0x808080},     {C::Text, 0x000000, 0x404040},
    {C::ThumbBorder, 0xE0E0E0, 0x808080}, {C::Thumb1, 0x000000, 0x404040},
    {C::Thumb2, 0x909090, 0x808080},      {C::Track1, 0x606060, 0x808080},
    {C::Track2, 0xE0E0E0, 0xC0C0C0},
};
constexpr OLE_COLOR kTrackClick1Default = 0x000000;
constexpr OLE_COLOR kTrackClick2Default = 0xE0E0E0;

// The eight themes: 19 colours of the normal set, then TrackClickColor1 and 2.
struct ThemeColours {
    OLE_COLOR back1, back2, border, button1, button2, thumb1, thumb2, thumbBorder, track1, track2,
        click1, click2, sel1, sel2, selText, focus, arrowUp, arrowDown, checkBox, checkArrow;
};
constexpr ThemeColours kThemes[8] = {
    {0x808000, 0xFFFF80, 0x404000, 0x404000, 0x808000, 0x404000, 0x808000,
     0xFFFF00, 0x808000, 0xFFFFC0, 0x404000, 0xFFFF80, 0x808000, 0x808000,
     0xFFFFC0, 0xFFFFC0, 0xFFFF00, 0x404000, 0x404000, 0x404000},
    {0x606060, 0xE0E0E0, 0x000000, 0x000000, 0xC0C0C0, 0x000000, 0x909090,
     0xE0E0E0, 0x606060, 0xE0E0E0, 0x000000, 0xE0E0E0, 0x404040, 0x404040,
     0xE0E0E0, 0xFFFFFF, 0xE0E0E0, 0x000000, 0x000000, 0x000000},
    {0xC00000, 0xFFC0C0, 0x400000, 0x400000, 0xFF8080, 0x400000, 0xFF8080,
     0xFFC0C0, 0x800000, 0xFFC0C0, 0x400000, 0xFF8080, 0x800000, 0x800000,
     0xFFC0C0, 0xFFC0C0, 0xFFC0C0, 0x400000, 0x400000, 0x400000},
    {0x000080, 0xC0C0FF, 0x000040, 0x000040, 0x8080FF, 0x000040, 0x8080FF,
     0xC0C0FF, 0x000080, 0xC0C0FF, 0x000040, 0x8080FF, 0x000080, 0x000080,
     0xC0C0FF, 0xC0C0FF, 0xC0C0FF, 0x000040, 0x000040, 0x000040},
    {0x008000, 0xC0FFC0, 0x004000, 0x004000, 0x80FF80, 0x004000, 0x00FF00,
     0xC0FFC0, 0x008000, 0xC0FFC0, 0x004000, 0x80FF80, 0x008000, 0x008000,
     0xC0FFC0, 0xC0FFC0, 0xC0FFC0, 0x004000, 0x004000, 0x004000},
    {0x800080, 0xFF80FF, 0x400040, 0x400040, 0x800080, 0x400040, 0x800080,
     0xFF00FF, 0x800080, 0xFFC0FF, 0x400040, 0xFF80FF, 0x800080, 0x800080,
     0xFFC0FF, 0xFFC0FF, 0xFF00FF, 0x800080, 0x400040, 0x400040},
    {0x008080, 0x80FFFF, 0x004040, 0x004040, 0x008080, 0x004040, 0x008080,
     0x00FFFF, 0x008080, 0xC0FFFF, 0x004040, 0x80FFFF, 0x008080, 0x008080,
     0xC0FFFF, 0xC0FFFF, 0x00FFFF, 0x008080, 0x004040, 0x004040},
    {0x004080, 0x80C0FF, 0x404080, 0x404080, 0x0080FF, 0x404080, 0x0040C0,
     0x0080FF, 0x004080, 0xC0E0FF, 0x404080, 0x80C0FF, 0x004080, 0x004080,
     0xC0E0FF, 0xC0E0FF, 0xC0E0FF, 0x004080, 0x000000, 0x000000},
};

// What a put of a normal colour rebuilds and redraws.
enum class After : uint8_t { Back, Border, Sel, Track, Button, Thumb, Plain };

After AfterOf(C which) {
    switch (which) {
        case C::Back1:
        case C::Back2:
            return After::Back;
        case C::Border:
            return After::Border;
        case C::Sel1:
        case C::Sel2:
            return After::Sel;
        case C::Track1:
        case C::Track2:
            return After::Track;
        case C::Button1:
        case C::Button2:
            return After::Button;
        case C::Thumb1:
        case C::Thumb2:
            return After::Thumb;
        default:
            return After::Plain;
    }
}

struct ColourNames {
    C which;
    const char* normal;
    const char* disabled;
};
constexpr ColourNames kColourNames[] = {
    {C::ArrowDown, "ArrowDownColor", "DisArrowDownColor"},
    {C::ArrowUp, "ArrowUpColor", "DisArrowUpColor"},
    {C::Back1, "BackColor1", "DisBackColor1"},
    {C::Back2, "BackColor2", "DisBackColor2"},
    {C::Border, "BorderColor", "DisBorderColor"},
    {C::Button1, "ButtonColor1", "DriDadudeColor1"},
    {C::Button2, "ButtonColor2", "DriDadudeColor2"},
    {C::CheckArrow, "CheckboxArrowColor", "DisCheckboxArrowColor"},
    {C::CheckBox, "CheckBoxColor", "DisCheckboxColor"},
    {C::FocusRect, "FocusRectColor", "DisFocusRectColor"},
    {C::Sel1, "SelColor1", "DisSelColor1"},
    {C::Sel2, "SelColor2", "DisSelColor2"},
    {C::SelText, "SelTextColor", "DisSelTextColor"},
    {C::Text, "TextColor", "DisTextColor"},
    {C::ThumbBorder, "ThumbBorderColor", "DisThumbBorderColor"},
    {C::Thumb1, "ThumbColor1", "DisThumbColor1"},
    {C::Thumb2, "ThumbColor2", "DisThumbColor2"},
    {C::Track1, "TrackBarColor1", "DisTrackbarColor1"},
    {C::Track2, "TrackBarColor2", "DisTrackbarColor2"},
};

}  // namespace

const char* ZidurUzirUdo::ColourName(Colour which, bool disabled) {
    for (const ColourNames& n : kColourNames) {
        if (n.which == which) return disabled ? n.disabled : n.normal;
    }
    return "";
}

// ---- colour fields ----

OLE_COLOR& ZidurUzirUdo::Field(ColorSet& set, Colour which) {
    switch (which) {
        case C::ArrowDown:
            return set.arrowDown;
        case C::ArrowUp:
            return set.arrowUp;
        case C::Back1:
            return set.back1;
        case C::Back2:
            return set.back2;
        case C::Border:
            return set.border;
        case C::Button1:
            return set.button1;
        case C::Button2:
            return set.button2;
        case C::CheckArrow:
            return set.checkArrow;
        case C::CheckBox:
            return set.checkBox;
        case C::FocusRect:
            return set.focusRect;
        case C::Sel1:
            return set.sel1;
        case C::Sel2:
            return set.sel2;
        case C::SelText:
            return set.selText;
        case C::Text:
            return set.text;
        case C::ThumbBorder:
            return set.thumbBorder;
        case C::Thumb1:
            return set.thumb1;
        case C::Thumb2:
            return set.thumb2;
        case C::Track1:
            return set.track1;
        case C::Track2:
            return set.track2;
    }
    return set.text;
}

OLE_COLOR& ZidurUzirUdo::NormalField(Colour which) {
    return Field(m_normal, which);
}

OLE_COLOR& ZidurUzirUdo::DisabledField(Colour which) {
    return Field(m_disabled, which);
}

OLE_COLOR ZidurUzirUdo::NormalColour(Colour which) const {
    return Field(const_cast<ColorSet&>(m_normal), which);
}

OLE_COLOR ZidurUzirUdo::DisabledColour(Colour which) const {
    return Field(const_cast<ColorSet&>(m_disabled), which);
}

void ZidurUzirUdo::SetNormalColour(Colour which, OLE_COLOR value) {
    NormalField(which) = value;
    if (m_enabled) Field(m_active, which) = value;
    Changed(ColourName(which, false));
    switch (AfterOf(which)) {
        case After::Back:
            BuildBackGradient();
            m_copyBackPending = true;
            Redraw();
            break;
        case After::Border:
            m_copyBackPending = true;
            Redraw();
            break;
        case After::Sel:
            BuildSelGradient();
            Redraw();
            break;
        case After::Track:
            BuildTrackBarGradient();
            DrawScrollBar(-1);
            break;
        case After::Button:
            BuildButtonGradient();
            Redraw();
            break;
        case After::Thumb:
            BuildThumbGradient();
            DrawScrollBar(-1);
            break;
        case After::Plain:
            Redraw();
            break;
    }
    DrawingSurface::Refresh();
}

void ZidurUzirUdo::SetDisabledColour(Colour which, OLE_COLOR value) {
    DisabledField(which) = value;
    Changed(ColourName(which, true));
}

// ---- guards ----

bool ZidurUzirUdo::UserModeNow() const {
    return const_cast<ZidurUzirUdo*>(this)->Ambient().UserMode();
}

void ZidurUzirUdo::DesignOnly() {
    if (UserModeNow()) base::Raise(base::kErrReadOnlyRuntime);
}

void ZidurUzirUdo::RunTimeOnly() {
    if (!UserModeNow()) base::Raise(base::kErrNotAllowed);
}

void ZidurUzirUdo::CheckSubscript(int32_t index) const {
    if (index < 0 || index > m_listCount) base::Raise(base::kErrSubscript);
}

void ZidurUzirUdo::AfterBackPut() {
    m_copyBackPending = true;
    Redraw();
    DrawingSurface::Refresh();
}

// ---- looks ----

void ZidurUzirUdo::SetBackAngle(float value) {
    m_backAngle = std::clamp(value, 0.0f, 360.0f);
    Changed("BackAngle");
    BuildBackGradient();
    AfterBackPut();
}

void ZidurUzirUdo::SetBackMiddleOut(bool value) {
    m_backMiddleOut = value;
    Changed("BackMiddleOut");
    BuildBackGradient();
    AfterBackPut();
}

void ZidurUzirUdo::SetBorderWidth(int16_t value) {
    m_borderWidth = value;
    Changed("BorderWidth");
    LayoutRows();
    BuildAllGradients();
    AfterBackPut();
}

void ZidurUzirUdo::SetCurveBottomLeft(int32_t value) {
    m_curveBottomLeft = value;
    Changed("CurveBottomLeft");
    AfterBackPut();
}

void ZidurUzirUdo::SetCurveBottomRight(int32_t value) {
    m_curveBottomRight = value;
    Changed("CurveBottomRight");
    AfterBackPut();
}

void ZidurUzirUdo::SetCurveTopLeft(int32_t value) {
    m_curveTopLeft = value;
    Changed("CurveTopLeft");
    AfterBackPut();
}

void ZidurUzirUdo::SetCurveTopRight(int32_t value) {
    m_curveTopRight = value;
    Changed("CurveTopRight");
    AfterBackPut();
}

void ZidurUzirUdo::SetDisPicture(runtime::PictureRef value) {
    m_disabled.picture = std::move(value);
    Changed("DisPicture");
    m_copyBackPending = true;
    if (!m_enabled) m_active.picture = m_disabled.picture;
    Redraw();
    DrawingSurface::Refresh();
}

void ZidurUzirUdo::SetDisPictureMode(int32_t value) {
    m_disabled.pictureMode = value;
    Changed("DisPictureMode");
}

void ZidurUzirUdo::SetNormalPicture(runtime::PictureRef value) {
    m_normal.picture = std::move(value);
    if (m_enabled) m_active.picture = m_normal.picture;
    Changed("Picture");
    AfterBackPut();
}

int32_t ZidurUzirUdo::PictureMode() const {
    if (UserModeNow()) base::Raise(base::kErrWriteOnly);
    return m_normal.pictureMode;
}

void ZidurUzirUdo::SetPictureMode(int32_t value) {
    DesignOnly();
    m_normal.pictureMode = value;
    if (m_enabled) m_active.pictureMode = value;
    m_copyBackPending = true;
    Redraw();
    DrawingSurface::Refresh();
    Changed("PictureMode");
}

void ZidurUzirUdo::SetTrackClickColor1(OLE_COLOR value) {
    m_trackClick1 = value;
    Changed("TrackClickColor1");
    BuildTrackClickGradient();
    // The whole bar: the track alone would cover the thumb.
    DrawScrollBar(-1);
    DrawingSurface::Refresh();
}

void ZidurUzirUdo::SetTrackClickColor2(OLE_COLOR value) {
    m_trackClick2 = value;
    Changed("TrackClickColor2");
    BuildTrackClickGradient();
    DrawScrollBar(-1);
    DrawingSurface::Refresh();
}

void ZidurUzirUdo::SetTheme(int32_t value) {
    m_theme = value;
    if (value >= 1 && value <= 8) {
        const ThemeColours& t = kThemes[value - 1];
        m_normal.picture = nullptr;
        m_disabled.picture = nullptr;
        const std::pair<C, OLE_COLOR> colours[] = {
            {C::Back1, t.back1},
            {C::Back2, t.back2},
            {C::Border, t.border},
            {C::Button1, t.button1},
            {C::Button2, t.button2},
            {C::Thumb1, t.thumb1},
            {C::Thumb2, t.thumb2},
            {C::ThumbBorder, t.thumbBorder},
            {C::Track1, t.track1},
            {C::Track2, t.track2},
            {C::Sel1, t.sel1},
            {C::Sel2, t.sel2},
            {C::SelText, t.selText},
            {C::FocusRect, t.focus},
            {C::Text, 0},
            {C::ArrowUp, t.arrowUp},
            {C::ArrowDown, t.arrowDown},
            {C::CheckBox, t.checkBox},
            {C::CheckArrow, t.checkArrow},
        };
        for (const auto& [which, colour] : colours) NormalField(which) = colour;
        m_trackClick1 = t.click1;
        m_trackClick2 = t.click2;
        m_backAngle = 45;
        m_backMiddleOut = true;
        m_borderWidth = 1;
        for (const ColourDefault& d : kDefaults) DisabledField(d.which) = d.disabled;
    }
    Changed("Theme");
    ApplyEnabledColors();
    LayoutRows();
    BuildAllGradients();
    m_copyBackPending = true;
    Redraw();
    DrawingSurface::Refresh();
}

// ---- list and state ----

void ZidurUzirUdo::SetListEnabled(bool value) {
    m_enabled = value;
    if (value) {
        ApplyEnabledColors();
    } else {
        ApplyDisabledColors();
    }
    RebuildAll();
    Changed("Enabled");
    Redraw();
    DrawingSurface::Refresh();
}

std::string ZidurUzirUdo::List(int32_t index) const {
    if (index < 0) return "";
    CheckSubscript(index);
    return m_items[static_cast<size_t>(index)].text;
}

int32_t ZidurUzirUdo::ItemData(int32_t index) const {
    CheckSubscript(index);
    return m_items[static_cast<size_t>(index)].data;
}

void ZidurUzirUdo::SetItemData(int32_t index, int32_t& value) {
    CheckSubscript(index);
    m_items[static_cast<size_t>(index)].data = value;
}

bool ZidurUzirUdo::Selected(int32_t index) const {
    CheckSubscript(index);
    return index < m_listCount && m_items[static_cast<size_t>(index)].selected != 0;
}

void ZidurUzirUdo::SetSelected(int32_t index, bool& value) {
    CheckSubscript(index);
    // The spare slot holds no item: nothing to select.
    if (index == m_listCount) return;
    const bool old = Flag(index);
    if (SelectsFromZero()) {
        SetFlag(index, value);
        m_listIndex = m_caretIndex = m_currentIndex = index;
        if (!old && value) ++m_selCount;
        if (old && !value) --m_selCount;
    } else {
        ClearAll();
        SetFlag(index, value);
        if (value) {
            m_listIndex = m_currentIndex = m_caretIndex = index;
            m_selCount = 1;
        } else {
            // Whatever was selected was cleared with it: the counters follow the flags.
            m_selCount = 0;
            m_listIndex = -1;
            m_currentIndex = -1;
            m_caretIndex = 0;
        }
    }
    if (m_redrawFlag) RedrawList();
}

void ZidurUzirUdo::SetListIndex(int32_t value) {
    RunTimeOnly();
    if (value < -1 || value > m_listCount - 1) base::Raise(base::kErrSubscript);
    m_listIndex = value;
    if (SelectsFromZero()) {
        m_caretIndex = value;
        if (m_style == kCheckBox) m_currentIndex = value;
    } else {
        ClearAll();
        if (value == -1) {
            m_currentIndex = -1;
            m_selCount = 0;
            m_caretIndex = 0;
        } else {
            m_currentIndex = value;
            m_selCount = 1;
            SetFlag(value, true);
            m_caretIndex = value;
        }
    }
    RedrawList();
    Changed("ListIndex");
}

void ZidurUzirUdo::SetListFont(runtime::FontRef value) {
    m_listFont = value;
    if (value) SetFont(value);
    m_lineHeight = base::CLng(TextHeight("^j"));
    LayoutRows();
    BuildSelGradient();
    Changed("ListFont");
    Redraw();
    DrawingSurface::Refresh();
}

void ZidurUzirUdo::SetSorted(bool value) {
    m_sorted = value;
    Changed("Sorted");
}

bool ZidurUzirUdo::RedrawFlag() const {
    if (UserModeNow()) base::Raise(base::kErrWriteOnly);
    return m_redrawFlag;
}

void ZidurUzirUdo::SetRedrawFlag(bool value) {
    RunTimeOnly();
    m_redrawFlag = value;
    Changed("RedrawFlag");
    Redraw();
}

void ZidurUzirUdo::SetMultiSelect(int32_t value) {
    DesignOnly();
    m_multiSelect = value;
    Changed("MultiSelect");
}

void ZidurUzirUdo::SetStyle(int32_t value) {
    DesignOnly();
    m_style = value;
    Changed("Style");
    Redraw();
    DrawingSurface::Refresh();
}

void ZidurUzirUdo::SetSelCount(int32_t) {
    DesignOnly();
    base::Raise(base::kErrNotAllowed);
}

void ZidurUzirUdo::SetDblClickBehavior(int32_t value) {
    DesignOnly();
    m_dblClickBehavior = value;
    Changed("DblClickBehavior");
}

void ZidurUzirUdo::SetNewIndex(int32_t value) {
    RunTimeOnly();
    m_newIndex = value;
    Changed("NewIndex");
}

void ZidurUzirUdo::SetCheckStyle(int32_t value) {
    m_checkStyle = value;
    Changed("CheckStyle");
}

void ZidurUzirUdo::SetDragEnabled(bool value) {
    m_dragEnabled = value;
    // The stored switch governs the next presses and is what storage keeps.
    m_storedDragEnabled = value;
    Changed("DragEnabled");
}

void ZidurUzirUdo::SetSortAsNumeric(bool value) {
    m_sortAsNumeric = value;
    Changed("SortAsNumeric");
}

void ZidurUzirUdo::SetTopIndex(int32_t) {
    DesignOnly();
    base::Raise(base::kErrNotAllowed);
}

// ---- storage ----

void ZidurUzirUdo::ApplyDefaults() {
    for (const ColourDefault& d : kDefaults) {
        NormalField(d.which) = d.normal;
        DisabledField(d.which) = d.disabled;
    }
    m_normal.pictureMode = kPictureNormal;
    m_disabled.pictureMode = kPictureNormal;
    m_trackClick1 = kTrackClick1Default;
    m_trackClick2 = kTrackClick2Default;
    m_backAngle = 45;
    m_backMiddleOut = true;
    m_borderWidth = 1;
    m_curveTopLeft = m_curveTopRight = m_curveBottomLeft = m_curveBottomRight = 0;
    m_enabled = true;
    m_sorted = true;
    m_redrawFlag = true;
    m_sortAsNumeric = false;
    m_dragEnabled = false;
    m_style = kStandard;
    m_multiSelect = kSelectNone;
    m_checkStyle = 1;
    m_dblClickBehavior = 1;
    m_theme = 2;
    m_listIndex = -1;
    m_selCount = 0;
    m_newIndex = -1;
    m_topIndex = 0;
}

void ZidurUzirUdo::InitProperties() {
    ApplyDefaults();
    m_normal.picture = runtime::StdPicture::Empty();
    m_disabled.picture = runtime::StdPicture::Empty();
    m_listFont = Ambient().Font();
    SetFont(m_listFont);
    if (m_enabled) {
        ApplyEnabledColors();
    } else {
        ApplyDisabledColors();
    }
}

void ZidurUzirUdo::ReadProperties(runtime::PropertyBag& bag) {
    ApplyDefaults();
    m_listFont = bag.ReadFont("ListFont", Ambient().Font());
    if (m_listFont) SetFont(m_listFont);
    m_normal.picture = bag.ReadPicture("Picture");
    m_disabled.picture = bag.ReadPicture("DisPicture");
    m_backAngle = bag.ReadSingle("BackAngle", 45);
    auto colour = [&](const char* name, OLE_COLOR& field) {
        field = static_cast<OLE_COLOR>(bag.ReadLong(name, static_cast<int32_t>(field)));
    };
    colour("BackColor2", m_normal.back2);
    colour("BackColor1", m_normal.back1);
    colour("BorderColor", m_normal.border);
    m_enabled = bag.ReadBool("Enabled", true);
    m_borderWidth = bag.ReadInteger("BorderWidth", 1);
    m_backMiddleOut = bag.ReadBool("BackMiddleOut", true);
    m_curveTopLeft = bag.ReadLong("CurveTopLeft", 0);
    m_curveTopRight = bag.ReadLong("CurveTopRight", 0);
    m_curveBottomLeft = bag.ReadLong("CurveBottomLeft", 0);
    m_curveBottomRight = bag.ReadLong("CurveBottomRight", 0);
    m_sorted = bag.ReadBool("Sorted", true);
    m_redrawFlag = bag.ReadBool("RedrawFlag", true);
    colour("TextColor", m_normal.text);
    colour("SelColor1", m_normal.sel1);
    colour("SelColor2", m_normal.sel2);
    colour("SelTextColor", m_normal.selText);
    m_multiSelect = bag.ReadLong("MultiSelect", kSelectNone);
    m_style = bag.ReadLong("Style", kStandard);
    m_selCount = bag.ReadLong("SelCount", 0);
    colour("TrackBarColor1", m_normal.track1);
    colour("TrackBarColor2", m_normal.track2);
    colour("ButtonColor1", m_normal.button1);
    colour("ButtonColor2", m_normal.button2);
    colour("ThumbColor1", m_normal.thumb1);
    colour("ThumbColor2", m_normal.thumb2);
    colour("ThumbBorderColor", m_normal.thumbBorder);
    colour("ArrowUpColor", m_normal.arrowUp);
    colour("ArrowDownColor", m_normal.arrowDown);
    m_theme = bag.ReadLong("Theme", 2);
    colour("CheckboxArrowColor", m_normal.checkArrow);
    colour("CheckBoxColor", m_normal.checkBox);
    colour("FocusRectColor", m_normal.focusRect);
    m_dblClickBehavior = bag.ReadLong("DblClickBehavior", 1);
    m_newIndex = bag.ReadLong("NewIndex", -1);
    m_normal.pictureMode = bag.ReadLong("PictureMode", kPictureNormal);
    m_checkStyle = bag.ReadLong("CheckStyle", 1);
    m_dragEnabled = bag.ReadBool("DragEnabled", false);
    colour("TrackClickColor1", m_trackClick1);
    colour("TrackClickColor2", m_trackClick2);
    m_sortAsNumeric = bag.ReadBool("SortAsNumeric", false);
    colour("DisArrowDownColor", m_disabled.arrowDown);
    colour("DisArrowUpColor", m_disabled.arrowUp);
    colour("DisBackColor1", m_disabled.back1);
    colour("DisBackColor2", m_disabled.back2);
    colour("DisBorderColor", m_disabled.border);
    colour("DriDadudeColor1", m_disabled.button1);
    colour("DriDadudeColor2", m_disabled.button2);
    colour("DisCheckboxArrowColor", m_disabled.checkArrow);
    colour("DisCheckboxColor", m_disabled.checkBox);
    colour("DisFocusRectColor", m_disabled.focusRect);
    m_disabled.pictureMode = bag.ReadLong("DisPictureMode", kPictureNormal);
    colour("DisSelColor1", m_disabled.sel1);
    colour("DisSelColor2", m_disabled.sel2);
    colour("DisSelTextColor", m_disabled.selText);
    colour("DisTextColor", m_disabled.text);
    colour("DisThumbBorderColor", m_disabled.thumbBorder);
    colour("DisThumbColor1", m_disabled.thumb1);
    colour("DisThumbColor2", m_disabled.thumb2);
    colour("DisTrackbarColor1", m_disabled.track1);
    colour("DisTrackbarColor2", m_disabled.track2);
    m_topIndex = bag.ReadLong("TopIndex", 0);

    m_storedDragEnabled = m_dragEnabled;
    m_listIndex = m_multiSelect == kSelectNone ? -1 : 0;
    // The list is empty after loading, whatever the counters were when it was saved.
    m_selCount = 0;
    m_newIndex = -1;
    m_topIndex = 0;
    if (m_enabled) {
        ApplyEnabledColors();
    } else {
        ApplyDisabledColors();
    }
    m_firstVisible = -1;
    m_lastVisible = -1;
    RebuildAll();
    SubclassOwnWindow();
}

void ZidurUzirUdo::WriteProperties(runtime::PropertyBag& bag) {
    auto colour = [&](const char* name, OLE_COLOR value, OLE_COLOR def) {
        bag.WriteLong(name, static_cast<int32_t>(value), static_cast<int32_t>(def));
    };
    auto normalDefault = [](C which) {
        for (const ColourDefault& d : kDefaults) {
            if (d.which == which) return d.normal;
        }
        return OLE_COLOR{0};
    };
    auto disabledDefault = [](C which) {
        for (const ColourDefault& d : kDefaults) {
            if (d.which == which) return d.disabled;
        }
        return OLE_COLOR{0};
    };
    auto normal = [&](const char* name, C which) {
        colour(name, NormalColour(which), normalDefault(which));
    };
    auto disabled = [&](const char* name, C which) {
        colour(name, DisabledColour(which), disabledDefault(which));
    };
    bag.WritePicture("Picture", m_normal.picture);
    bag.WritePicture("DisPicture", m_disabled.picture);
    bag.WriteSingle("BackAngle", m_backAngle, 45);
    normal("BackColor2", C::Back2);
    normal("BackColor1", C::Back1);
    normal("BorderColor", C::Border);
    bag.WriteBoolean("Enabled", m_enabled, true);
    bag.WriteInteger("BorderWidth", m_borderWidth, 1);
    bag.WriteBoolean("BackMiddleOut", m_backMiddleOut, true);
    bag.WriteLong("CurveTopLeft", m_curveTopLeft, 0);
    bag.WriteLong("CurveTopRight", m_curveTopRight, 0);
    bag.WriteLong("CurveBottomLeft", m_curveBottomLeft, 0);
    bag.WriteLong("CurveBottomRight", m_curveBottomRight, 0);
    bag.WriteLong("ListIndex", m_listIndex, -1);
    bag.WriteFont("ListFont", m_listFont, Ambient().Font());
    bag.WriteBoolean("Sorted", m_sorted, true);
    bag.WriteBoolean("RedrawFlag", m_redrawFlag, true);
    normal("TextColor", C::Text);
    normal("SelColor1", C::Sel1);
    normal("SelColor2", C::Sel2);
    normal("SelTextColor", C::SelText);
    bag.WriteLong("MultiSelect", m_multiSelect, kSelectNone);
    bag.WriteLong("Style", m_style, kStandard);
    bag.WriteLong("SelCount", m_selCount, 0);
    normal("TrackBarColor1", C::Track1);
    normal("TrackBarColor2", C::Track2);
    normal("ButtonColor1", C::Button1);
    normal("ButtonColor2", C::Button2);
    normal("ThumbColor1", C::Thumb1);
    normal("ThumbColor2", C::Thumb2);
    normal("ThumbBorderColor", C::ThumbBorder);
    normal("ArrowUpColor", C::ArrowUp);
    normal("ArrowDownColor", C::ArrowDown);
    bag.WriteLong("Theme", m_theme, 2);
    normal("CheckboxArrowColor", C::CheckArrow);
    normal("CheckBoxColor", C::CheckBox);
    normal("FocusRectColor", C::FocusRect);
    bag.WriteLong("DblClickBehavior", m_dblClickBehavior, 1);
    bag.WriteLong("NewIndex", m_newIndex, -1);
    bag.WriteLong("PictureMode", m_normal.pictureMode, kPictureNormal);
    bag.WriteLong("CheckStyle", m_checkStyle, 1);
    // The stored switch: the press switch reads False between presses.
    bag.WriteBoolean("DragEnabled", m_storedDragEnabled, false);
    colour("TrackClickColor1", m_trackClick1, kTrackClick1Default);
    colour("TrackClickColor2", m_trackClick2, kTrackClick2Default);
    bag.WriteBoolean("SortAsNumeric", m_sortAsNumeric, false);
    disabled("DisArrowDownColor", C::ArrowDown);
    disabled("DisArrowUpColor", C::ArrowUp);
    disabled("DisBackColor1", C::Back1);
    disabled("DisBackColor2", C::Back2);
    disabled("DisBorderColor", C::Border);
    disabled("DriDadudeColor1", C::Button1);
    disabled("DriDadudeColor2", C::Button2);
    disabled("DisCheckboxArrowColor", C::CheckArrow);
    disabled("DisCheckboxColor", C::CheckBox);
    disabled("DisFocusRectColor", C::FocusRect);
    bag.WriteLong("DisPictureMode", m_disabled.pictureMode, kPictureNormal);
    disabled("DisSelColor1", C::Sel1);
    disabled("DisSelColor2", C::Sel2);
    disabled("DisSelTextColor", C::SelText);
    disabled("DisTextColor", C::Text);
    disabled("DisThumbBorderColor", C::ThumbBorder);
    disabled("DisThumbColor1", C::Thumb1);
    disabled("DisThumbColor2", C::Thumb2);
    disabled("DisTrackbarColor1", C::Track1);
    disabled("DisTrackbarColor2", C::Track2);
    bag.WriteLong("TopIndex", m_topIndex, 0);
}

}  // namespace zidur
