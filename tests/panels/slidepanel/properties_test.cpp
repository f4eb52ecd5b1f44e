// ucSlidePanel's interface, accessors and persistence: a new panel, the header geometry, the
// frame's colours, the back style, saving and loading, and a container without a BackColor.
#include "host/platform/gdi/surface.h"
#include "host/runtime/intrinsics/windowless.h"
#include "tests/support/slidepanel_host.h"

namespace slidepanel_test {
namespace {

using Properties = SlidePanelHost;
using runtime::GetProperty;
using runtime::PutProperty;

// Checks a slide panel through the late-bound names a host uses, for which Object supplies the
// reference, and through its C++ accessors, which can give another value under the same name. A
// panel made without a property bag is new and one made with a bag is loaded; the two paths treat
// colours, fonts and the stored states differently. The form's user mode matters when a panel is
// made: at run time it starts collapsed, in the designer at full height. Tests that save or
// measure therefore set the mode or the height first.
base::ObjectRef Object(runtime::Extender& extender) {
    return extender.shared_from_this();
}

TEST_F(Properties, NewPanelTakesItsDefaults) {
    auto p = Place("p1", nullptr);
    auto ext = Object(ExtenderOf(*p));
    struct Case {
        const char* name;
        std::string expected;
    };
    // Values are compared as text: Booleans read True or False, and BackColor and FrameColor,
    // system colour numbers with the top bit set, read as negative numbers. FontColor instead
    // holds the colour already looked up. ClosedHeight is the header with a gap above and below
    // it, 375 + 2 * 50 = 475.
    const Case cases[] = {
        {"Caption", "p1"},
        {"ButtonStyle", "8"},
        {"NonThemeStyle", "5"},
        {"CaptionAlign", "1"},
        {"IconAlign", "0"},
        {"IconSize", "16"},
        {"Speed", "4"},
        {"ButtonHeight", "375"},
        {"ButtonPad", "50"},
        {"ClosedHeight", "475"},
        {"FrameThickness", "1"},
        {"FrameVisible", "True"},
        {"Enabled", "True"},
        {"EnabledControls", "True"},
        {"HitBehavior", "1"},
        {"ClipControls", "True"},
        {"ClipBehavior", "1"},
        {"PanelOpen", "False"},
        {"BackStyle", "1"},
        {"AutoRedraw", "False"},
        {"FrameShape", "0"},
        {"BackColor", std::to_string(int32_t(0x8000000F))},
        {"FrameColor", std::to_string(int32_t(0x8000000C))},
        {"FontColor", std::to_string(GetSysColor(COLOR_BTNTEXT))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetProperty(ext, c.name).ToString(), c.expected) << c.name;
    }
    EXPECT_EQ(runtime::CallMethod(ext, "Version").ToString(), "1.0.0");
    // The panel's own child controls, in their designed order.
    auto controls = GetProperty(ext, "Controls").ToObject();
    EXPECT_EQ(GetProperty(controls, "Count").ToLong(), 3);
    EXPECT_EQ(
        GetProperty(GetProperty(controls, "Item", {base::Variant(int32_t{0})}).ToObject(), "Name")
            .ToString(),
        "PanelButton");
    // From pixels (mode 3) to twips (mode 1): 2 pixels at 15 twips each are 30.
    EXPECT_EQ(runtime::CallMethod(
                  ext, "ScaleX",
                  {base::Variant(2.0f), base::Variant(int16_t{3}), base::Variant(int16_t{1})})
                  .ToSingle(),
              30.0f);
    EXPECT_TRUE(GetProperty(ext, "Icon").ToObject() == nullptr);
    // OpenHeight remembers the designed height although this panel, made at run time, stands at
    // 475.
    EXPECT_EQ(p->OpenHeight(), 1725);
    EXPECT_EQ(p->PanelColor(), 0x8000000Fu);
    // The header keeps the tooltip settings of its design.
    EXPECT_EQ(GetProperty(p->PanelButton(), "ToolTipType").ToLong(), 0);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Properties, NewPanelInTheDesignerShowsAFilledFrame) {
    // The mode must be set before the panel is placed; at run time the panel would collapse to 475
    // and the rows read below would lie outside it.
    form->SetUserMode(false);
    auto p = Place("p1", nullptr);
    EXPECT_TRUE(p->PanelFrame()->Visible());
    EXPECT_FLOAT_EQ(p->Height(), 1725);
    p->Refresh();
    auto image = user::WindowImage(p->SurfaceWindow());
    ASSERT_TRUE(image);
    // One pixel of application workspace around a button-face fill, below the header.
    EXPECT_EQ(image->Pixel(0, 60), 0x808080u);
    EXPECT_EQ(image->Pixel(1, 60), 0xD4D0C8u);
    EXPECT_EQ(image->Pixel(80, 114), 0x808080u);  // the frame's bottom row, 1725 twips
}

TEST_F(Properties, TheInterfaceHas72SlotsInItsOrder) {
    const auto& members = ucSlidePanel::Class().members;
    ASSERT_EQ(members.size(), 72u);
    for (const auto& m : members) EXPECT_NE(m.dispid, 0x68030007) << m.name;
    struct Slot {
        size_t slot;
        const char* name;
        runtime::MemberKind kind;
        int32_t dispid;
    };
    using K = runtime::MemberKind;
    // The get and the put of a property take separate slots but share a dispid, as EnabledControls
    // does in slots 26 and 27. Their order is not uniform: here the put comes first, while
    // FrameThickness has its get in slot 38 and its put in slot 41. Moving a member therefore
    // fails this test even if its name and number stay the same.
    const Slot slots[] = {
        {1, "AutoRedraw", K::PropertyGet, 0x68030023},
        {4, "BackColor", K::PropertyPut, 0x68030022},
        {21, "ClosedHeight", K::PropertyGet, 0x68030019},
        {22, "Cls", K::Method, 0x60030024},
        {26, "EnabledControls", K::PropertyPut, 0x68030016},
        {27, "EnabledControls", K::PropertyGet, 0x68030016},
        {31, "Font", K::PropertyPutRef, 0x68030014},
        {38, "FrameThickness", K::PropertyGet, 0x68030010},
        {41, "FrameThickness", K::PropertyPut, 0x68030010},
        {43, "hdc", K::PropertyGet, 0x6803000D},
        {49, "Icon", K::PropertyPutRef, 0x6803000A},
        {54, "PanelOpen", K::PropertyGet, 0x68030006},
        {66, "ScaleX", K::Method, 0x60030029},
        {69, "Speed", K::PropertyPut, 0x68030000},
        {71, "Reset", K::Method, 0x60030030},
        {72, "Version", K::Method, 0x6003003B},
    };
    for (const auto& s : slots) {
        // Slots count from 1, the vector from 0.
        const auto& m = members[s.slot - 1];
        EXPECT_EQ(m.name, s.name) << s.slot;
        EXPECT_EQ(m.kind, s.kind) << s.slot;
        EXPECT_EQ(m.dispid, s.dispid) << s.slot;
    }
    const Strings events = {
        "ButtonClick", "ButtonMouseEnter", "ButtonMouseLeave", "ButtonMouseUp",  "ButtonMouseDown",
        "HitTest",     "PanelClick",       "PanelMouseUp",     "PanelMouseDown", "PanelResize"};
    const auto& declared = ucSlidePanel::Class().events;
    ASSERT_EQ(declared.size(), events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(declared[i].name, events[i]);
        // Events are numbered from 1 in the order of declaration, so a new event inserted between
        // two others would shift the numbers after it.
        EXPECT_EQ(declared[i].dispid, static_cast<int32_t>(i + 1));
    }
    EXPECT_EQ(ucSlidePanel::Class().enums.size(), 3u);
}

TEST_F(Properties, ButtonHeightGrowsThePanelOnlyWhenTheHeaderDoesNotFit) {
    struct Case {
        int32_t buttonHeight;
        float panelHeight;
    };
    // The header alone is measured against the panel, but a panel that grows makes room for both
    // gaps too. 2000 exceeds 1725 and gives 2000 + 2 * 50 = 2100; 1700 fits, so the height stays
    // 1725 although header and gaps come to 1800.
    const Case cases[] = {{2000, 2100}, {1700, 1725}, {375, 1725}};
    for (const auto& c : cases) {
        auto p = Place("p1", nullptr);
        // A new panel is collapsed at run time, so the test gives it the open height that the
        // header is measured against.
        p->SetHeight(1725);
        PutProperty(Object(ExtenderOf(*p)), "ButtonHeight", base::Variant(c.buttonHeight));
        EXPECT_FLOAT_EQ(p->Height(), c.panelHeight) << c.buttonHeight;
        EXPECT_EQ(p->ButtonHeight(), c.buttonHeight);
        EXPECT_FLOAT_EQ(p->PanelFrame()->Height(), c.panelHeight);
        ExtenderOf(*p).Destroy();
    }
}

TEST_F(Properties, ButtonPadGrowsThePanelWhenTheHeaderAndGapsExceedIt) {
    auto p = Place("p1", nullptr);
    p->SetHeight(1725);
    p->SetButtonPad(800);  // 375 + 1600
    EXPECT_FLOAT_EQ(p->Height(), 1975);
    EXPECT_FLOAT_EQ(p->PanelButton()->Top(), 800);
    // The gap is taken off the width on both sides as well, which leaves 950.
    EXPECT_FLOAT_EQ(p->PanelButton()->Width(), 2550 - 1600);
    EXPECT_EQ(p->ClosedHeight(), 1975);
    // Header and gaps now need just 375 + 200 = 575, but a smaller gap does not shrink the panel
    // again.
    p->SetButtonPad(100);
    EXPECT_FLOAT_EQ(p->Height(), 1975);
}

TEST_F(Properties, FrameVisibleFalseGivesTheBorderTheFillColour) {
    auto p = Place("p1", nullptr);
    p->SetPanelBackColor(0x00336699);
    p->SetFrameVisible(false);
    // A hidden frame is not removed: its border is painted in the fill colour, and FrameColor
    // reports that colour.
    EXPECT_EQ(p->FrameColor(), 0x00336699u);
    // A colour put while hidden shows the border again; the field stays False.
    p->SetFrameColor(0x000000FF);
    EXPECT_EQ(p->FrameColor(), 0x000000FFu);
    EXPECT_FALSE(p->FrameVisible());
    // Hiding covers the border with the fill once more, so showing it has to bring back
    // 0x000000FF, the last colour put, and not 0x00336699.
    p->SetFrameVisible(false);
    p->SetFrameVisible(true);
    EXPECT_EQ(p->FrameColor(), 0x000000FFu);
}

TEST_F(Properties, BackStylePutsMoveThePanelColour) {
    form->SetBackColor(0x00123456);
    auto p = Place("p1", nullptr);
    p->SetPanelBackColor(0);  // the surface takes the container's colour
    EXPECT_EQ(p->BackColor(), 0x00123456u);
    // The two styles run opposite ways: BackStyle 0 is transparent and gives the frame FillStyle
    // 1, while BackStyle 1 is opaque and gives FillStyle 0.
    p->SetBackStyleValue(0);
    EXPECT_EQ(p->PanelFrame()->FillStyle(), 1);
    // With a back colour of 0 this put takes the container's colour as the panel colour. Once a
    // real colour such as 0x00FF0000 has been put, the same call keeps the panel's own.
    EXPECT_EQ(p->PanelColor(), 0x00123456u);
    p->SetPanelBackColor(0x00FF0000);
    p->SetBackStyleValue(0);
    EXPECT_EQ(p->PanelColor(), 0x00FF0000u);
    p->SetPanelBackColor(0x0000FF00);
    p->SetBackStyleValue(1);
    EXPECT_EQ(p->PanelFrame()->FillStyle(), 0);
    EXPECT_EQ(p->PanelFrame()->FillColor(), 0x0000FF00u);
}

TEST_F(Properties, EveryPutReportsItsOwnName) {
    auto p = Place("p1", nullptr);
    auto ext = Object(ExtenderOf(*p));
    const std::vector<std::pair<const char*, base::Variant>> puts = {
        {"ButtonStyle", base::Variant(int32_t{3})},    {"Caption", base::Variant("x")},
        {"IconSize", base::Variant(int16_t{24})},      {"FrameShape", base::Variant(int32_t{4})},
        {"Speed", base::Variant(int32_t{2})},          {"HitBehavior", base::Variant(int16_t{2})},
        {"PanelOpen", base::Variant::FromBool(false)},
    };
    for (const auto& [name, value] : puts) {
        changes.clear();
        PutProperty(ext, name, value);
        ASSERT_FALSE(changes.empty()) << name;
        // The last entry is compared because a put may log other changes before its own name.
        EXPECT_EQ(changes.back(), std::string("p1.") + name);
        EXPECT_EQ(GetProperty(ext, name).ToString(), value.ToString()) << name;
    }
}

TEST_F(Properties, SavingWritesTheThirtyNamesInOrderAndLoadingRestoresThem) {
    form->SetUserMode(false);
    auto p = Place("p1", nullptr);
    auto ext = Object(ExtenderOf(*p));
    // The order counts. BackColor goes in before FrameVisible False, which paints the border in
    // the fill colour and so replaces the 0x00FF0000 put just before. The values move away from
    // the defaults because a property left at its default may be missing from the bag.
    const std::vector<std::pair<const char*, base::Variant>> puts = {
        {"AutoRedraw", base::Variant::FromBool(true)},
        {"BackColor", base::Variant(int32_t{0x000000FF})},
        {"ButtonHeight", base::Variant(int32_t{400})},
        {"ButtonPad", base::Variant(int32_t{60})},
        {"Caption", base::Variant("Options")},
        {"CaptionAlign", base::Variant(int32_t{2})},
        {"ClipBehavior", base::Variant(int32_t{0})},
        {"ClipControls", base::Variant::FromBool(false)},
        {"Enabled", base::Variant::FromBool(false)},
        {"EnabledControls", base::Variant::FromBool(false)},
        {"FontColor", base::Variant(int32_t{0x000000FF})},
        {"FontHighlightColor", base::Variant(int32_t{0x0000FF00})},
        {"FrameColor", base::Variant(int32_t{0x00FF0000})},
        {"FrameShape", base::Variant(int32_t{4})},
        {"FrameThickness", base::Variant(int32_t{2})},
        {"FrameVisible", base::Variant::FromBool(false)},
        {"HitBehavior", base::Variant(int16_t{2})},
        {"IconAlign", base::Variant(int32_t{2})},
        {"IconSize", base::Variant(int16_t{24})},
        {"NonThemeStyle", base::Variant(int32_t{3})},
        {"Speed", base::Variant(int32_t{2})},
        {"ButtonStyle", base::Variant(int32_t{4})},
        {"BackStyle", base::Variant(int32_t{0})},
        {"ScaleHeight", base::Variant(100.0f)},
        {"ScaleLeft", base::Variant(5.0f)},
        {"ScaleTop", base::Variant(5.0f)},
        {"ScaleWidth", base::Variant(200.0f)},
    };
    for (const auto& [name, value] : puts) PutProperty(ext, name, value);
    auto bag = form->SaveControl(ExtenderOf(*p));
    Strings names;
    for (const auto& [name, value] : bag->Entries()) names.push_back(name);
    // The puts account for 27 of these names. Font and Icon are written even when untouched, and
    // ScaleMode joins them because the scale puts changed it. The order is that of the writes and
    // not quite alphabetical: ButtonStyle follows Speed.
    EXPECT_EQ(names, (Strings{"AutoRedraw",      "BackColor",
                              "BackStyle",       "ButtonHeight",
                              "ButtonPad",       "Caption",
                              "CaptionAlign",    "ClipBehavior",
                              "ClipControls",    "Enabled",
                              "EnabledControls", "Font",
                              "FontColor",       "FontHighlightColor",
                              "FrameColor",      "FrameShape",
                              "FrameThickness",  "FrameVisible",
                              "HitBehavior",     "Icon",
                              "IconAlign",       "IconSize",
                              "NonThemeStyle",   "Speed",
                              "ButtonStyle",     "ScaleHeight",
                              "ScaleLeft",       "ScaleMode",
                              "ScaleTop",        "ScaleWidth"}));
    // The hidden frame's border is saved in the fill colour.
    EXPECT_EQ(bag->Find("FrameColor")->ToLong(), 0x000000FF);

    auto q = Place("q1", bag.get());
    auto qext = Object(ExtenderOf(*q));
    for (const auto& [name, value] : puts) {
        if (std::string(name) == "FrameColor") continue;
        EXPECT_EQ(GetProperty(qext, name).ToString(), GetProperty(ext, name).ToString()) << name;
    }
    // Both the border and the saved colour come from the stored value, so the 0x00FF0000 put
    // before the frame was hidden is not carried over to the loaded panel.
    EXPECT_EQ(q->FrameColor(), 0x000000FFu);
    EXPECT_EQ(q->SavedFrameColor(), 0x000000FFu);
    // Putting a scale value makes the scale user-defined, which is mode 0, and the load has to
    // keep that mode.
    EXPECT_EQ(q->ScaleMode(), 0);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Properties, DefaultsSaveAlmostNothingAndALoadedPanelStartsCollapsedAtRunTime) {
    form->SetUserMode(false);  // at run time a new panel collapses, which its scale would save
    auto p = Place("p1", nullptr);
    auto bag = form->SaveControl(ExtenderOf(*p));
    Strings names;
    for (const auto& [name, value] : bag->Entries()) names.push_back(name);
    // A property equal to its default is left out of the bag. Caption is stored although the test
    // never put it, because a new panel takes it from the control's name.
    EXPECT_EQ(names, (Strings{"Caption", "Font", "Icon"}));

    struct Case {
        bool userMode;
        float height;
        bool frameVisible;
    };
    // One bag serves both modes, so the differences come from the mode alone: 475 with the frame
    // hidden at run time, 1725 with the frame shown in the designer. OpenHeight is 1725 in both,
    // which leaves the collapsed panel a height to open to. The caption stays p1 because it comes
    // from the bag, not from the new control's name.
    for (const Case c : {Case{true, 475, false}, Case{false, 1725, true}}) {
        form->SetUserMode(c.userMode);
        auto q = Place(c.userMode ? "run" : "design", bag.get());
        EXPECT_FLOAT_EQ(q->Height(), c.height) << c.userMode;
        EXPECT_FLOAT_EQ(q->PanelFrame()->Height(), c.height);
        EXPECT_EQ(q->PanelFrame()->Visible(), c.frameVisible);
        EXPECT_EQ(q->OpenHeight(), 1725);
        EXPECT_FALSE(q->PanelOpen());
        EXPECT_EQ(q->Caption(), "p1");
        EXPECT_EQ(q->Version(), "1.0.0");
    }
}

TEST_F(Properties, ALoadKeepsTheDesignedTransparentFillAndStoresEnabledOnly) {
    form->SetBackColor(0x00445566);
    auto p = Load("p1", {{"BackColor", base::Variant(int32_t{0x000000FF})},
                         {"Enabled", base::Variant::FromBool(false)},
                         {"EnabledControls", base::Variant::FromBool(false)},
                         {"HitBehavior", base::Variant(int16_t{2})}});
    // The stored 0x000000FF is kept as the back colour but does not reach the fill: the frame
    // stays transparent, and the panel colour and the one saved for the contained controls come
    // from the form.
    EXPECT_EQ(p->PanelFrame()->FillStyle(), 1);
    EXPECT_EQ(p->PanelBackColor(), 0x000000FFu);
    EXPECT_EQ(p->PanelColor(), 0x00445566u);
    EXPECT_EQ(p->SavedChildBackColor(), 0x00445566u);
    EXPECT_FALSE(p->PanelEnabled());
    EXPECT_FALSE(p->EnabledControls());
    EXPECT_EQ(p->PanelHitBehavior(), 2);
    // This accessor reads a separate value, which the load leaves at 1 while the panel's own
    // becomes 2.
    EXPECT_EQ(p->HitBehavior(), 1);
    // The loaded False stays in the panel's field; a later put of Enabled would pass it on to the
    // header as well.
    EXPECT_TRUE(GetProperty(p->PanelButton(), "Enabled").ToBool());
    EXPECT_TRUE(p->Timer1()->Enabled() == false);
    // BackStyle 1 after a load fills the frame with the container's colour.
    p->SetBackStyleValue(1);
    EXPECT_EQ(p->PanelFrame()->FillStyle(), 0);
    EXPECT_EQ(p->PanelFrame()->FillColor(), 0x00445566u);
}

TEST_F(Properties, FontPutReachesSurfaceAndHeaderALoadedOneTheHeaderOnly) {
    auto p = Place("p1", nullptr);
    auto font = runtime::StdFont::Create("Tahoma", 10);
    runtime::PutPropertyRef(Object(ExtenderOf(*p)), "Font",
                            base::Variant(std::static_pointer_cast<base::Object>(font)));
    // Surface and header must hold this very object, since shared pointers compare by address and
    // an equal copy would fail.
    EXPECT_EQ(p->Font(), font);
    EXPECT_EQ(p->PanelFont(), std::static_pointer_cast<base::Object>(font));

    runtime::PropertyBag bag;
    bag.Set("Font", base::Variant(std::static_pointer_cast<base::Object>(
                        runtime::StdFont::Create("Arial", 12))));
    auto q = Place("q1", &bag);
    auto headerFont = std::dynamic_pointer_cast<runtime::StdFont>(q->PanelFont());
    ASSERT_TRUE(headerFont);
    EXPECT_EQ(headerFont->Name(), "Arial");
    // The surface keeps the font it had; just the header takes the stored one.
    EXPECT_NE(q->Font()->Name(), "Arial");
}

// A panel whose container has no BackColor member (here a control that holds it as a child).
TEST_F(Properties, AContainerWithoutBackColorGivesTheAmbientOne) {
    form->SetBackColor(0x00ABCDEF);
    auto holder = Probe(runtime_test::RuntimeHost::Place("holder"));
    runtime::Placement placement;
    placement.name = "inner";
    // The container here is another control and not the form, so the panel is created directly,
    // with the holder's window as its parent. The null argument is the missing bag that makes this
    // a new panel.
    auto made = runtime::CreateControl(ucSlidePanel::Class(), *holder, placement, nullptr,
                                       holder->SurfaceWindow());
    auto inner = std::static_pointer_cast<ucSlidePanel>(made->ControlObject());
    EXPECT_EQ(inner->BackColor(), 0x00ABCDEFu);
    // A colour of the panel's own still takes effect when the container has none to offer.
    inner->SetPanelBackColor(0x00000080);
    EXPECT_EQ(inner->PanelColor(), 0x00000080u);

    // Even an empty bag makes the next panel a loaded one. It has no BackColor to read, so the
    // panel colour and the colour saved for the contained controls must both come from the ambient
    // value.
    runtime::PropertyBag bag;
    placement.name = "loaded";
    auto loaded = std::static_pointer_cast<ucSlidePanel>(
        runtime::CreateControl(ucSlidePanel::Class(), *holder, placement, &bag,
                               holder->SurfaceWindow())
            ->ControlObject());
    EXPECT_EQ(loaded->PanelColor(), 0x00ABCDEFu);
    EXPECT_EQ(loaded->SavedChildBackColor(), 0x00ABCDEFu);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace slidepanel_test
