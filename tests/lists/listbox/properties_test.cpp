// The public interface: dispids and order, defaults, mode guards, reports, indexed properties,
// the colour sets and themes, and storage.
#include "host/runtime/picture.h"
#include "tests/lists/listbox/listbox_host.h"
#include "tests/support/round_trip.h"

namespace listbox_test {
namespace {

class Properties : public ListHost {
  protected:
    // Puts of design-time properties are refused at run time, so tests that need them call this
    // before placing the control.
    void Design() { form->SetUserMode(false); }
    // The report names since the last call.
    Strings TakeChanges() {
        Strings out = changes;
        // Emptied on reading, so each call gives the reports of the puts since the one before.
        changes.clear();
        return out;
    }
};

// Callers bound at compile time use the dispids, so a changed number breaks them even where the
// name still exists.
TEST_F(Properties, TheInterfaceInItsOrder) {
    const runtime::ClassDesc& desc = ZidurUzirUdo::Class();
    const std::pair<const char*, int32_t> ids[] = {
        {"BackAngle", 0x68030047},
        {"Enabled", 0x68030028},
        {"List", 0x68030024},
        {"ListIndex", 0x68030021},
        {"Theme", 0x68030002},
        {"TopIndex", 0x68030000},
        {"zSubclass_Proc", 0x60030048},
        {"Clear", 0x600300C5},
        {"DriDadudeColor2", 0x68030037},
        {"CheckBoxColor", 0x6803000B},
        {"DisCheckboxColor", 0x68030035},
        {"TrackBarColor1", 0x68030015},
        {"DisTrackbarColor1", 0x6803002A},
    };
    for (auto [name, id] : ids) EXPECT_EQ(desc.FindDispid(name), id) << name;

    std::vector<std::string> order;
    int methods = 0;
    for (const auto& m : desc.members) {
        if (m.kind == runtime::MemberKind::Method) {
            // Holds while no property has been seen yet; a method after the first property would
            // find the list filled.
            EXPECT_TRUE(order.empty()) << m.name << ": the methods come first";
            ++methods;
            continue;
        }
        order.push_back(m.name + (m.kind == runtime::MemberKind::PropertyGet ? " get" : " put"));
        const bool hidden = m.name == "RedrawFlag" || m.name == "SelCount";
        EXPECT_EQ(m.flags, hidden ? runtime::kFlagNonBrowsable : runtime::kFlagNone) << m.name;
    }
    EXPECT_EQ(methods, 8);
    // The order is checked exactly at the end, where the get and the put of Theme stand apart with
    // SortAsNumeric between them.
    const Strings tail(order.end() - 7, order.end());
    EXPECT_EQ(tail, (Strings{"TrackClickColor2 put", "Theme get", "SortAsNumeric get",
                             "SortAsNumeric put", "Theme put", "TopIndex get", "TopIndex put"}));
    // A set, because a property with both a get and a put appears twice among the members and
    // counts once here.
    std::set<std::string> properties;
    for (const auto& m : desc.members) {
        if (m.kind != runtime::MemberKind::Method) properties.insert(m.name);
    }
    EXPECT_EQ(properties.size(), 72u);
    ASSERT_EQ(desc.events.size(), 11u);
    // Positions count from 0 and event dispids from 1, so position 9 has dispid 10.
    EXPECT_EQ(desc.events[9].name, "MouseEnter");
    EXPECT_EQ(desc.events[9].dispid, 10);
    EXPECT_TRUE(desc.events[5].params[0].byRef);
    ASSERT_EQ(desc.enums.size(), 6u);
    EXPECT_EQ(desc.enums[3].members[1].first, "Two Single Clicks");
    EXPECT_EQ(desc.enums[2].members[2].first, "Gunmetal Grey");
}

TEST_F(Properties, ANewInstanceHasTheDefaultsAndSavesOnlyItsPictures) {
    auto list = Place();
    const std::pair<const char*, base::Variant> defaults[] = {
        {"BackAngle", 45.0f}, {"BackColor1", 0x606060}, {"BorderWidth", int16_t{1}},
        {"Sorted", B(true)},  {"DblClickBehavior", 1},  {"CheckStyle", 1},
        {"Theme", 2},         {"SelColor1", 0xC0FFFF},  {"DisBackColor1", 0x808080},
        {"ListIndex", -1},    {"NewIndex", -1},         {"SelCount", 0},
        {"TopIndex", 0},      {"Enabled", B(true)},     {"FocusRectColor", 0},
    };
    for (const auto& [name, value] : defaults) {
        // Comparing as doubles lets one table hold Booleans, integers and floats.
        EXPECT_EQ(Get(list, name).ToDouble(), value.ToDouble()) << name;
    }
    EXPECT_NE(Get(list, "hWnd").ToLong(), 0);
    EXPECT_NE(Get(list, "hdc").ToLong(), 0);
    // Values equal to their defaults are left out of the storage. The reload below therefore has
    // to find the same defaults by itself, not read them.
    EXPECT_EQ(Saved(list), (Strings{"Picture=(object)", "DisPicture=(object)"}));
    auto reloaded = Reload(list);
    for (const auto& [name, value] : defaults) {
        EXPECT_EQ(Get(reloaded, name).ToDouble(), value.ToDouble()) << name;
    }
}

// At run time a refused put gives 382 and a refused get 393; in design mode a refused put gives
// 387.
TEST_F(Properties, TheModeGuardsRefuseBeforeAnythingChanges) {
    auto list = Load();
    for (const char* name :
         {"SelCount", "TopIndex", "MultiSelect", "Style", "DblClickBehavior", "PictureMode"}) {
        EXPECT_EQ(PutError(list, name, 1), 382) << name;
    }
    EXPECT_EQ(GetError(list, "PictureMode"), 393);
    EXPECT_EQ(GetError(list, "RedrawFlag"), 393);
    // The guard comes before the assignment and the report, so six refused puts leave no change
    // report.
    EXPECT_TRUE(TakeChanges().empty());
    EXPECT_EQ(list->MultiSelect(), 0);
    // NewIndex takes any number at run time: 7 is accepted though the list is empty.
    Put(list, "NewIndex", 7);
    EXPECT_EQ(list->NewIndex(), 7);
    EXPECT_EQ(TakeChanges(), (Strings{"NewIndex"}));

    // The guard reads the ambient at every call.
    list->SetAmbient("UserMode", base::Variant::FromBool(false));
    for (const char* name : {"ListIndex", "NewIndex", "RedrawFlag", "SelCount", "TopIndex"}) {
        EXPECT_EQ(PutError(list, name, 0), 387) << name;
    }
    // The refused put of 0 left the 7 from before.
    EXPECT_EQ(list->NewIndex(), 7);
    EXPECT_EQ(Get(list, "PictureMode").ToLong(), 0);
    Put(list, "MultiSelect", 2);
    EXPECT_EQ(list->MultiSelect(), 2);
}

TEST_F(Properties, EachPutReportsItsOwnName) {
    auto list = Load();
    AddItems(*list, 3);
    TakeChanges();
    // The angle is brought into 0 to 360: 400 becomes 360, -10 becomes 0, and 200 stays. A
    // corrected put is reported like any other.
    Put(list, "BackAngle", 400.0f);
    EXPECT_EQ(list->BackAngle(), 360);
    Put(list, "BackAngle", -10.0f);
    EXPECT_EQ(list->BackAngle(), 0);
    Put(list, "BackAngle", 200.0f);
    EXPECT_EQ(list->BackAngle(), 200);
    EXPECT_EQ(TakeChanges(), (Strings{"BackAngle", "BackAngle", "BackAngle"}));
    for (const char* name : {"CheckBoxColor", "DisCheckboxColor", "TrackBarColor1",
                             "DisTrackbarColor1", "DriDadudeColor1", "CheckboxArrowColor",
                             "TrackClickColor2", "CurveTopRight", "Sorted", "DragEnabled"}) {
        Put(list, name, 1);
        EXPECT_EQ(TakeChanges(), (Strings{name}));
    }
    // Puts to the indexed properties change an item, not a property of the control, and report
    // nothing.
    Put(list, "ItemData", 5, {base::Variant(1)});
    Put(list, "Selected", B(true), {base::Variant(1)});
    EXPECT_TRUE(TakeChanges().empty());
    // A theme rewrites many colours, but the one report is for Theme itself.
    Put(list, "Theme", 4);
    EXPECT_EQ(TakeChanges(), (Strings{"Theme"}));
}

// With three items, index 3 is one past the end and still accepted: List reads it as empty, and a
// put of Selected there is taken without effect. Index 4 raises error 9. List also reads -1 as
// empty, where ItemData raises 9.
TEST_F(Properties, IndexedPropertiesAndTheSpareSlot) {
    auto list = Load();
    AddItems(*list, 3);
    EXPECT_EQ(Get(list, "List", {base::Variant(3)}).ToString(), "");
    EXPECT_EQ(Get(list, "List", {base::Variant(-1)}).ToString(), "");
    EXPECT_EQ(GetError(list, "List", {base::Variant(4)}), 9);
    for (int index : {-1, 4}) {
        EXPECT_EQ(GetError(list, "ItemData", {base::Variant(index)}), 9) << index;
        EXPECT_EQ(PutError(list, "ItemData", 1, {base::Variant(index)}), 9) << index;
    }
    EXPECT_EQ(GetError(list, "Selected", {base::Variant(4)}), 9);
    EXPECT_EQ(PutError(list, "Selected", B(true), {base::Variant(4)}), 9);
    Put(list, "Selected", B(true), {base::Variant(3)});
    EXPECT_FALSE(Get(list, "Selected", {base::Variant(3)}).ToBool());
    EXPECT_EQ(list->SelCount(), 0);
    EXPECT_EQ(list->ListIndex(), -1);

    Put(list, "Selected", B(true), {base::Variant(1)});
    // In single mode selecting item 2 deselects item 1, so the count stays 1.
    Put(list, "Selected", B(true), {base::Variant(2)});
    EXPECT_EQ(list->SelCount(), 1);
    EXPECT_FALSE(list->Selected(1));
    // Deselecting the current item also takes ListIndex back to -1.
    Put(list, "Selected", B(false), {base::Variant(2)});
    EXPECT_EQ(list->SelCount(), 0);
    EXPECT_EQ(list->ListIndex(), -1);

    AddItems(*list, 2);
    Put(list, "ListIndex", 4);
    // Five items allow 0 to 4. ListIndex does not accept the index one past the end, and a refused
    // put leaves the index and the selection as they were.
    for (int bad : {10, -2, 5}) EXPECT_EQ(PutError(list, "ListIndex", bad), 9) << bad;
    EXPECT_EQ(list->ListIndex(), 4);
    EXPECT_EQ(list->SelCount(), 1);
}

TEST_F(Properties, TheDisabledSetShowsWithEnabledFalse) {
    auto list = Load();
    Put(list, "Enabled", B(false));
    EXPECT_EQ(Surface(*list, 50, 50), 0xBFBFBFu);
    // This goes to the normal set. The disabled set is on show, so the picture stays the same
    // until Enabled is True again.
    Put(list, "BackColor1", 0x0000FF);
    EXPECT_EQ(Surface(*list, 50, 50), 0xBFBFBFu);
    Put(list, "Enabled", B(true));
    EXPECT_NE(Surface(*list, 50, 50), 0xBFBFBFu);
    // The gradient starts in the bottom left corner. The mask keeps the red channel, as the other
    // two already move towards colour 2 there.
    EXPECT_EQ(Surface(*list, 2, 97) & 0xFF0000, 0xFF0000u) << "the new colour 1 in its corner";

    Put(list, "Enabled", B(false));
    // Theme 0 has no colours of its own, so the red put above remains. Putting Theme brings the
    // normal set on show while Enabled stays False.
    Put(list, "Theme", 0);
    EXPECT_FALSE(list->ListEnabled());
    EXPECT_EQ(Surface(*list, 2, 97) & 0xFF0000, 0xFF0000u) << "the normal colours show";
}

TEST_F(Properties, EachThemeSetsItsColours) {
    // One row for each property, with column theme - 1 for themes 1 to 8. The values are stored
    // blue first, so 0xC00000 is a dark blue.
    const std::pair<const char*, std::array<int32_t, 8>> table[] = {
        {"BackColor1",
         {0x808000, 0x606060, 0xC00000, 0x000080, 0x008000, 0x800080, 0x008080, 0x004080}},
        {"BackColor2",
         {0xFFFF80, 0xE0E0E0, 0xFFC0C0, 0xC0C0FF, 0xC0FFC0, 0xFF80FF, 0x80FFFF, 0x80C0FF}},
        {"BorderColor",
         {0x404000, 0x000000, 0x400000, 0x000040, 0x004000, 0x400040, 0x004040, 0x404080}},
        {"ButtonColor1",
         {0x404000, 0x000000, 0x400000, 0x000040, 0x004000, 0x400040, 0x004040, 0x404080}},
        {"ButtonColor2",
         {0x808000, 0xC0C0C0, 0xFF8080, 0x8080FF, 0x80FF80, 0x800080, 0x008080, 0x0080FF}},
        {"ThumbColor1",
         {0x404000, 0x000000, 0x400000, 0x000040, 0x004000, 0x400040, 0x004040, 0x404080}},
        {"ThumbColor2",
         {0x808000, 0x909090, 0xFF8080, 0x8080FF, 0x00FF00, 0x800080, 0x008080, 0x0040C0}},
        {"ThumbBorderColor",
         {0xFFFF00, 0xE0E0E0, 0xFFC0C0, 0xC0C0FF, 0xC0FFC0, 0xFF00FF, 0x00FFFF, 0x0080FF}},
        {"TrackBarColor1",
         {0x808000, 0x606060, 0x800000, 0x000080, 0x008000, 0x800080, 0x008080, 0x004080}},
        {"TrackBarColor2",
         {0xFFFFC0, 0xE0E0E0, 0xFFC0C0, 0xC0C0FF, 0xC0FFC0, 0xFFC0FF, 0xC0FFFF, 0xC0E0FF}},
        {"TrackClickColor1",
         {0x404000, 0x000000, 0x400000, 0x000040, 0x004000, 0x400040, 0x004040, 0x404080}},
        {"TrackClickColor2",
         {0xFFFF80, 0xE0E0E0, 0xFF8080, 0x8080FF, 0x80FF80, 0xFF80FF, 0x80FFFF, 0x80C0FF}},
        {"SelColor1",
         {0x808000, 0x404040, 0x800000, 0x000080, 0x008000, 0x800080, 0x008080, 0x004080}},
        {"SelColor2",
         {0x808000, 0x404040, 0x800000, 0x000080, 0x008000, 0x800080, 0x008080, 0x004080}},
        {"SelTextColor",
         {0xFFFFC0, 0xE0E0E0, 0xFFC0C0, 0xC0C0FF, 0xC0FFC0, 0xFFC0FF, 0xC0FFFF, 0xC0E0FF}},
        {"FocusRectColor",
         {0xFFFFC0, 0xFFFFFF, 0xFFC0C0, 0xC0C0FF, 0xC0FFC0, 0xFFC0FF, 0xC0FFFF, 0xC0E0FF}},
        {"TextColor",
         {0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000}},
        {"ArrowUpColor",
         {0xFFFF00, 0xE0E0E0, 0xFFC0C0, 0xC0C0FF, 0xC0FFC0, 0xFF00FF, 0x00FFFF, 0xC0E0FF}},
        {"ArrowDownColor",
         {0x404000, 0x000000, 0x400000, 0x000040, 0x004000, 0x800080, 0x008080, 0x004080}},
        {"CheckBoxColor",
         {0x404000, 0x000000, 0x400000, 0x000040, 0x004000, 0x400040, 0x004040, 0x000000}},
        {"CheckboxArrowColor",
         {0x404000, 0x000000, 0x400000, 0x000040, 0x004000, 0x400040, 0x004040, 0x000000}},
    };
    auto list = Load();
    for (int theme = 1; theme <= 8; ++theme) {
        // Every colour first gets a value found nowhere in the table. A theme that forgot one
        // would show it, even where neighbouring themes share the expected colour.
        for (const auto& [name, _] : table) Put(list, name, 0x123456);
        Put(list, "DisTextColor", 0x123456);
        Put(list, "Theme", theme);
        for (const auto& [name, values] : table) {
            EXPECT_EQ(Get(list, name).ToLong(), values[theme - 1]) << name << ", theme " << theme;
        }
        // The disabled text colour is outside the table because all eight themes give it the same
        // value.
        EXPECT_EQ(Get(list, "DisTextColor").ToLong(), 0x404040);
    }
    Put(list, "BackColor1", 0x123456);
    // A number beyond the eight themes is stored and touches no colour.
    Put(list, "Theme", 9);
    EXPECT_EQ(list->Theme(), 9);
    EXPECT_EQ(Get(list, "BackColor1").ToLong(), 0x123456);
}

TEST_F(Properties, AThemeDropsThePicturesAndResetsTheLooks) {
    // PictureMode can be put and read in design mode alone.
    Design();
    auto tile = std::make_shared<gdi::Surface>(4, 4, 0x00FF00);
    auto list = Place();
    Put(list, "PictureMode", 2);
    Put(list, "DisPictureMode", 1);
    Put(list, "CurveTopLeft", 6);
    Put(list, "BackAngle", 10.0f);
    Put(list, "BorderWidth", 4);
    list->SetNormalPicture(runtime::StdPicture::FromBitmap(gdi::CreateBitmapFromSurface(tile)));
    list->SetDisPicture(runtime::StdPicture::FromBitmap(gdi::CreateBitmapFromSurface(tile)));
    AddItems(*list, 3);
    Move(*list, 50, 20);
    // The first row starts 5 pixels below the border: 4 + 5 = 9 here, and 1 + 5 = 6 once the theme
    // resets the width. For y 20 that gives item 0 before, (20 - 9) / 13, and item 1 after, (20 -
    // 6) / 13, so the theme must also lay out the rows again.
    EXPECT_EQ(list->RowTop(0), 9);
    EXPECT_EQ(list->MouseOverIndex(20), 0);
    Put(list, "Theme", 3);
    EXPECT_EQ(list->NormalPicture(), nullptr);
    EXPECT_EQ(list->DisPicture(), nullptr);
    EXPECT_EQ(list->BackAngle(), 45);
    EXPECT_EQ(list->BorderWidth(), 1);
    // The picture modes and the corner curve are not part of a theme's reset and keep their
    // values.
    EXPECT_EQ(Get(list, "PictureMode").ToLong(), 2);
    EXPECT_EQ(list->DisPictureMode(), 1);
    EXPECT_EQ(list->CurveTopLeft(), 6);
    EXPECT_EQ(list->RowTop(0), 6);
    EXPECT_EQ(list->MouseOverIndex(20), 1);
    // The blue gradient: at (2, 97) ramp entry 2, linear entry 4 of 141 from C00000 to FFC0C0.
    EXPECT_EQ(Surface(*list, 2, 97), 0x0505C1u);
}

TEST_F(Properties, WhatASaveWritesAndWhatALoadKeeps) {
    // The pictures are always written, first; the rest only where they differ from the default.
    auto savedAfterPictures = [&](const std::shared_ptr<ZidurUzirUdo>& list) {
        Strings all = Saved(list);
        EXPECT_GE(all.size(), 2u);
        EXPECT_EQ(all[0].substr(0, 8), "Picture=");
        EXPECT_EQ(all[1].substr(0, 11), "DisPicture=");
        return Strings(all.begin() + 2, all.end());
    };
    Design();
    auto designed = Place("D");
    Put(designed, "MultiSelect", 2);
    Put(designed, "BackColor1", 0x112233);
    Put(designed, "Sorted", B(false));
    Put(designed, "Style", 1);  // its first list redraw makes item 0 current: ListIndex 0
    // Entries come in the control's own writing order, not in the order of the puts, and colours
    // in decimal: 0x112233 is 1122867.
    EXPECT_EQ(savedAfterPictures(designed), (Strings{"BackColor1=1122867", "ListIndex=0",
                                                     "Sorted=False", "MultiSelect=2", "Style=1"}));

    form->SetUserMode(true);
    auto list = Load();
    AddItems(*list, 3);
    Put(list, "ListIndex", 1);
    Put(list, "RedrawFlag", B(false));
    // Run-time state is written too: SelCount is 1 from the put of ListIndex, and NewIndex is 2,
    // the place of the last item added.
    EXPECT_EQ(savedAfterPictures(list),
              (Strings{"ListIndex=1", "RedrawFlag=False", "SelCount=1", "NewIndex=2"}));
    // Loading ignores the saved selection and indexes, since the items themselves are not stored.
    // RedrawFlag does come back as False.
    auto reloaded = Reload(list);
    EXPECT_EQ(reloaded->SelCount(), 0);
    EXPECT_EQ(reloaded->NewIndex(), -1);
    EXPECT_EQ(reloaded->TopIndex(), 0);
    EXPECT_EQ(reloaded->ListIndex(), -1);
    EXPECT_TRUE(reloaded->Subclassed());
    EXPECT_EQ(savedAfterPictures(reloaded), (Strings{"RedrawFlag=False"}));
    // Clear puts RedrawFlag back to True, its default, so nothing is left to write.
    reloaded->Clear();
    EXPECT_TRUE(savedAfterPictures(reloaded).empty());

    // Each of these gets a name of its own, because the earlier controls are still on the form.
    EXPECT_EQ(Load({{"MultiSelect", 2}}, "E")->ListIndex(), 0);
    // A load takes the stored angle as it is; the limit of 360 applies to a put.
    EXPECT_EQ(Load({{"BackAngle", 400.0f}}, "A")->BackAngle(), 400);
    // With Style 1 the loaded list has no current item until the first one is added, which then
    // becomes current.
    auto checks = Load({{"Style", 1}}, "C");
    EXPECT_EQ(checks->ListIndex(), -1);
    checks->AddItem("one", -1);
    EXPECT_EQ(checks->ListIndex(), 0);
}

TEST_F(Properties, AControlStoredDisabledLoadsShowingTheDisabledSet) {
    auto list = Load({{"Enabled", B(false)}, {"Theme", 4}});
    EXPECT_EQ(Surface(*list, 50, 50), 0xBFBFBFu);
    // A put of theme 4 would have made this 0x000080; loading keeps the number and leaves the
    // colours to their own entries.
    EXPECT_EQ(Get(list, "BackColor1").ToLong(), 0x606060) << "no theme applied on loading";
}

TEST_F(Properties, EveryStoredPropertySurvivesASaveAndALoad) {
    Design();
    test_support::RoundTrip trip{.progId = "Vellacord.ZidurUzirUdo"};
    // The list is built from the class description, so a property added later is tested without
    // being named here.
    for (const auto& m : ZidurUzirUdo::Class().members) {
        // Taking the gets alone visits each property once, and those with parameters belong to an
        // item.
        if (m.kind != runtime::MemberKind::PropertyGet || !m.params.empty()) continue;
        // These three describe the living window and list, and have no value to store.
        if (m.name == "hWnd" || m.name == "hdc" || m.name == "ListCount") continue;
        // Run-time state: loading starts them afresh, and the designer refuses their puts.
        if (m.name == "ListIndex" || m.name == "NewIndex" || m.name == "SelCount" ||
            m.name == "TopIndex" || m.name == "RedrawFlag") {
            trip.notStored.push_back(m.name);
        } else if (m.name == "MultiSelect" || m.name == "Style") {
            // Stored, but both make the loaded ListIndex 0, which a second save writes too:
            // WhatASaveWritesAndWhatALoadKeeps covers them.
            trip.notStored.push_back(m.name);
        } else if (m.name == "Theme") {
            // One of the themes 1 to 8 would overwrite colours that the other entries put, so the
            // test uses a number without colours.
            trip.stored.push_back({"Theme", base::Variant(9)});  // only the number
        } else if (m.name == "BackAngle") {
            // Inside 0 to 360, so the put does not alter it, and different from the default 45, so
            // it is written.
            trip.stored.push_back({"BackAngle", base::Variant(100.0f)});
        } else if (m.name == "BorderWidth") {
            trip.stored.push_back({"BorderWidth", base::Variant(int16_t{3})});
        } else {
            trip.stored.push_back({m.name});
        }
    }
    trip.width = 1500;
    trip.height = 1500;
    // The count catches a property that drops out of the loop unnoticed; it has to change along
    // with the set of stored properties.
    EXPECT_EQ(trip.stored.size(), 59u);
    test_support::ExpectRoundTrip(*form, trip);
}

}  // namespace
}  // namespace listbox_test
