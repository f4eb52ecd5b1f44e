// QzProgressBar's interface and persistence: a new bar, the storage defaults that differ from
// the design, the value rules, the block-width clamp, colours through TranslateColor, the
// change reports, saving and loading, the member table and the About box.
#include "host/platform/user/msgbox.h"
#include "tests/indicators/qzprogressbar/progressbar_fixture.h"

namespace progressbar_test {
namespace {

using Properties = ProgressBarHost;
using runtime::GetProperty;
using runtime::PutProperty;

// A value for every stored property put by value, unlike its storage default and unlike the
// others, in the order of the interface.
std::vector<std::pair<const char*, base::Variant>> StoredValues() {
    // The order matters when the entries are put one by one: Value 31 lies inside both the default
    // range and 3 to 97, so neither the Min nor the Max put moves it. The colours are plain RGB
    // numbers, which the gradient puts keep unchanged.
    return {
        {"Value", base::Variant(31.0f)},
        {"UseGradientColors", base::Variant::FromBool(true)},
        {"GradientFromColor", base::Variant(int32_t{0x000011})},
        {"GradientToColor", base::Variant(int32_t{0x000022})},
        {"Orientation", base::Variant(int32_t{1})},
        {"Min", base::Variant(3.0f)},
        {"Max", base::Variant(97.0f)},
        {"MousePointer", base::Variant(int16_t{4})},
        {"Scrolling", base::Variant(int32_t{1})},
        {"BorderStyle", base::Variant(int32_t{0})},  // the storage default is 1
        {"ProgressBackColor", base::Variant(int32_t{0x000033})},
        {"ProgressForeColor", base::Variant(int32_t{0x000044})},
        {"ProgressBlockWidth", base::Variant(int16_t{9})},
        {"ProgressRemainColor", base::Variant(int32_t{0x000055})},
        {"ShowValue", base::Variant::FromBool(false)},
        {"ValueForeColor", base::Variant(int32_t{0x000066})},
        {"ValueSuffix", base::Variant("suffix")},
        {"ValuePrefix", base::Variant("prefix")},
    };
}

// The default interface's members in their order, each once.
Strings InterfaceNames() {
    // Both the saving order and the member table are checked against this list, so a new property
    // has to be added here at its place in the interface. If it is stored by value it also needs
    // an entry in StoredValues, or the saved names come out one short.
    return {"AboutBox",
            "Value",
            "UseGradientColors",
            "GradientFromColor",
            "GradientToColor",
            "Orientation",
            "Min",
            "Max",
            "hWnd",
            "MouseIcon",
            "MousePointer",
            "Scrolling",
            "BorderStyle",
            "ProgressBackColor",
            "ProgressForeColor",
            "ProgressBlockWidth",
            "ProgressRemainColor",
            "ShowValue",
            "ValueForeColor",
            "Font",
            "ValueSuffix",
            "ValuePrefix"};
}

TEST_F(Properties, ANewBarHasItsOwnValuesAndItsDesignedFace) {
    auto p = Place("p1");
    auto ext = Object(*p);
    struct Case {
        const char* name;
        std::string expected;
    };
    // Colours are read back as signed Longs, so the system colour 0x8000000F has to be compared as
    // -2147483633 and not as its unsigned value.
    const Case cases[] = {
        {"Value", "50"},
        {"Min", "0"},
        {"Max", "100"},
        {"UseGradientColors", "False"},
        {"GradientFromColor", "65280"},
        {"GradientToColor", "255"},
        {"Orientation", "0"},
        {"Scrolling", "0"},
        {"ProgressBlockWidth", "15"},
        {"ShowValue", "True"},
        {"ValuePrefix", ""},
        {"ValueSuffix", ""},
        {"BorderStyle", "0"},
        {"MousePointer", "0"},
        {"ProgressBackColor", std::to_string(int32_t(0x8000000F))},
        {"ProgressForeColor", std::to_string(int32_t(0x8000000D))},
        {"ProgressRemainColor", std::to_string(int32_t(0x8000000F))},
        {"ValueForeColor", std::to_string(int32_t(0x8000000E))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetProperty(ext, c.name).ToString(), c.expected) << c.name;
    EXPECT_EQ(GetProperty(ext, "hWnd").ToLong(), static_cast<int32_t>(p->SurfaceWindow()));
    EXPECT_FLOAT_EQ(p->Width(), 3585);
    // A new bar's lblValue2 is in button text, apart from ValueForeColor; a put of ValueForeColor
    // or a load recolours it as well.
    EXPECT_EQ(p->lblValue2().ForeColor(), 0x80000012u);
    EXPECT_EQ(p->lblValue().Caption(), "50");
    EXPECT_EQ(p->lblValue2().Caption(), "50");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Properties, ANewBarSavesOnlyWhereTheDesignDiffersFromTheStorageDefaults) {
    auto p = Place("p1");
    auto bag = Save(*p);
    // Saving leaves out a value equal to its storage default, and a load fills a missing name with
    // that same default. These three differ: border 0 against 1, and two colours against button
    // text. Changing a storage default would therefore change how bars already saved come back.
    EXPECT_EQ(Names(*bag), (Strings{"BorderStyle", "ProgressForeColor", "ValueForeColor"}));
    EXPECT_EQ(bag->Find("BorderStyle")->ToLong(), 0);
    EXPECT_EQ(bag->Find("ProgressForeColor")->ToLong(), int32_t(0x8000000D));
    EXPECT_EQ(bag->Find("ValueForeColor")->ToLong(), int32_t(0x8000000E));
}

TEST_F(Properties, AStorageWithoutNamesGivesABorderedBarInButtonTextAndSavesNothing) {
    // Even an empty bag takes the load path, since Place gets a pointer to it; with a null storage
    // the bar would be new and have the design's values.
    auto p = Load("p1", {});
    EXPECT_EQ(p->BorderStyleValue(), 1);
    EXPECT_EQ(p->ProgressForeColor(), 0x80000012u);
    EXPECT_EQ(p->ValueForeColor(), 0x80000012u);
    EXPECT_EQ(p->lblValue2().ForeColor(), 0x80000012u);
    EXPECT_EQ(p->Value(), 50);
    EXPECT_EQ(p->ProgressBlockWidth(), 15);
    EXPECT_TRUE(Names(*Save(*p)).empty());
}

TEST_F(Properties, ValueIsClampedToTheRangeAndEachPutReported) {
    auto p = Place("p1");
    struct Case {
        float put;
        float stored;
    };
    // 150 is stored as 100 and -5 as 0, and the report still comes exactly once. The list is
    // emptied in each round so that it holds this put alone.
    for (const Case c : {Case{150, 100}, Case{-5, 0}, Case{30.5f, 30.5f}}) {
        changes.clear();
        p->SetValue(c.put);
        EXPECT_EQ(p->Value(), c.stored) << c.put;
        EXPECT_EQ(changes, Strings{"Value"}) << c.put;
    }
}

TEST_F(Properties, MinAndMaxPutsKeepTheRangeOpenAndMoveTheValueSilently) {
    auto p = Place("p1");
    auto ext = Object(*p);
    // Refused puts: no notice and no error.
    PutProperty(ext, "Min", base::Variant(100.0f));
    // Equality is refused as well: Min 100 would meet Max 100 and Max 0 would meet Min 0, so these
    // puts cannot close the range. A load is not held to this.
    PutProperty(ext, "Max", base::Variant(0.0f));
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(p->Min(), 0);
    EXPECT_EQ(p->Max(), 100);

    // The value follows the bound, from 50 up to 60, but only Min is reported; whoever watches for
    // Value hears nothing of the move.
    PutProperty(ext, "Min", base::Variant(60.0f));
    EXPECT_EQ(p->Value(), 60);
    EXPECT_EQ(changes, Strings{"Min"});
    changes.clear();
    PutProperty(ext, "Max", base::Variant(40.0f));
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(p->Max(), 100);

    PutProperty(ext, "Max", base::Variant(80.0f));
    PutProperty(ext, "Value", base::Variant(75.0f));
    changes.clear();
    PutProperty(ext, "Max", base::Variant(70.0f));
    EXPECT_EQ(p->Value(), 70);
    EXPECT_EQ(changes, Strings{"Max"});
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Properties, BlockWidthIsClampedByItsPutAndByALoad) {
    auto p = Place("p1");
    struct Case {
        int16_t width;
        int16_t stored;
    };
    // The ceiling of 32765 plus the two-pixel gap between blocks makes 32767, the largest 16-bit
    // value. Negative widths become 0, which is itself a valid width that fills every column.
    const Case cases[] = {{-3, 0}, {32767, 32765}, {32766, 32765}, {32765, 32765}, {0, 0}, {4, 4}};
    for (const auto& c : cases) {
        p->SetProgressBlockWidth(c.width);
        EXPECT_EQ(p->ProgressBlockWidth(), c.stored) << c.width;
        auto q = Load("q", {{"ProgressBlockWidth", base::Variant(c.width)}});
        EXPECT_EQ(q->ProgressBlockWidth(), c.stored) << c.width;
        auto saved = Save(*q);
        const base::Variant* written = saved->Find("ProgressBlockWidth");
        // A missing name stands for the storage default of 15. No case stores 15, so a width
        // wrongly left out of the bag fails here.
        EXPECT_EQ(written ? written->ToLong() : 15, c.stored) << c.width;
        form->FindControl("q")->Destroy();
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Properties, GradientColoursAreStoredAsTheirRgbValue) {
    auto p = Place("p1");
    auto ext = Object(*p);
    PutProperty(ext, "GradientToColor", base::Variant(int32_t(0x8000000F)));
    // 0x8000000F is button face, pixel 0xD4D0C8; with red in the low byte that is 0xC8D0D4 =
    // 13160660. The number holds because SetUp resets the colour scheme. The system index is gone
    // after the put, unlike in ProgressForeColor, which is saved as an index.
    EXPECT_EQ(GetProperty(ext, "GradientToColor").ToLong(), 13160660);
    EXPECT_EQ(changes, Strings{"GradientToColor"});
    EXPECT_EQ(Save(*p)->Find("GradientToColor")->ToLong(), 13160660);
    // A load translates too.
    auto q = Load("q", {{"GradientFromColor", base::Variant(int32_t(0x80000012))}});
    EXPECT_EQ(q->GradientFromColor(), 0u);
    auto r = Load("r", {{"GradientFromColor", base::Variant(int32_t(0x8000000D))}});
    EXPECT_EQ(r->GradientFromColor(), 0x6A240Au);
}

TEST_F(Properties, EveryPutReportsItsOwnName) {
    auto p = Place("p1");
    auto ext = Object(*p);
    for (const auto& [name, value] : StoredValues()) {
        changes.clear();
        PutProperty(ext, name, value);
        EXPECT_EQ(changes, Strings{name});
        EXPECT_EQ(GetProperty(ext, name).ToString(), value.ToString()) << name;
    }
    // These two have no put by value, so they go through PutPropertyRef, and the get has to hand
    // back the very object that was set.
    const std::vector<std::pair<const char*, base::ObjectRef>> refs = {
        {"Font", runtime::StdFont::Create("Arial", 12)},
        {"MouseIcon", runtime::LoadPicture("")},
    };
    for (const auto& [name, object] : refs) {
        changes.clear();
        runtime::PutPropertyRef(ext, name, base::Variant(object));
        EXPECT_EQ(changes, Strings{name});
        EXPECT_EQ(GetProperty(ext, name).ToObject(), object) << name;
    }
    // The font is one object for both labels.
    EXPECT_EQ(p->lblValue2().Font(), p->lblValue().Font());
    EXPECT_EQ(p->lblValue2().ForeColor(), 0x000066u);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The values themselves go through the round trip (storage_test.cpp); here the order of the
// names, and the loaded labels sharing one font.
TEST_F(Properties, SavingWritesEveryNameInTheOrderOfTheInterface) {
    auto p = Place("p1");
    auto ext = Object(*p);
    const auto values = StoredValues();
    // Each value differs from its storage default, so no name is left out of the bag. MouseIcon
    // and Font are put last, yet they have to come out at their place in the interface.
    for (const auto& [name, value] : values) PutProperty(ext, name, value);
    auto icon = runtime::LoadPicture("");
    runtime::PutPropertyRef(ext, "MouseIcon", base::Variant(base::ObjectRef(icon)));
    runtime::PutPropertyRef(ext, "Font",
                            base::Variant(base::ObjectRef(runtime::StdFont::Create("Arial", 13))));

    auto bag = Save(*p);
    // Every property but the handle, in the interface's order, under its own name.
    Strings expected;
    for (const auto& name : InterfaceNames())
        if (name != "AboutBox" && name != "hWnd") expected.push_back(name);
    EXPECT_EQ(Names(*bag), expected);
    auto q = Place("q1", 239, 25, bag.get());
    auto font = std::dynamic_pointer_cast<runtime::StdFont>(q->ValueFont());
    ASSERT_TRUE(font);
    EXPECT_EQ(font->Name(), "Arial");
    EXPECT_EQ(q->lblValue2().Font(), q->lblValue().Font());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Properties, ALoadTakesItsValuesUncheckedAndGivesBothLabelsOneColour) {
    auto p = Load("p1", {{"Value", base::Variant(150.0f)},
                         {"Max", base::Variant(100.0f)},
                         {"ValueForeColor", base::Variant(int32_t{0x0000FF})}});
    // A put of 150 would be cut to the Max of 100. A load stores what the storage holds, so code
    // that reads Value cannot rely on it lying between Min and Max.
    EXPECT_EQ(p->Value(), 150);
    EXPECT_EQ(p->lblValue().Caption(), "150");
    EXPECT_EQ(p->lblValue2().ForeColor(), 0x0000FFu);
    // A loaded MouseIcon goes through its put, which reports it.
    changes.clear();
    auto q = Load("q1", {{"MouseIcon", base::Variant(base::ObjectRef(runtime::LoadPicture("")))}});
    EXPECT_EQ(changes, Strings{"MouseIcon"});
}

TEST_F(Properties, ALoadWithShowValueFalseKeepsItsLabelsVisibleWithoutText) {
    auto p = Load(
        "p1", {{"ShowValue", base::Variant::FromBool(false)}, {"ValuePrefix", base::Variant("x")}});
    // The prefix "x" is loaded to show that the whole text is dropped, and not just the number.
    EXPECT_TRUE(p->lblValue().Visible());
    EXPECT_TRUE(p->lblValue2().Visible());
    EXPECT_EQ(p->lblValue().Caption(), "");
    EXPECT_EQ(p->lblValue2().Caption(), "");
    // ShowValue False hides both; the captions then stay as they were.
    auto q = Place("q1");
    q->SetShowValue(false);
    EXPECT_FALSE(q->lblValue().Visible());
    EXPECT_FALSE(q->lblValue2().Visible());
    q->SetValue(70);
    // The value is 70 by now while the hidden label still says 50, so a hidden caption cannot be
    // read as the current value.
    EXPECT_EQ(q->lblValue().Caption(), "50");
}

TEST_F(Properties, TheCaptionsCarryPrefixValueAndSuffix) {
    auto p = Place("p1");
    p->SetValuePrefix("Done: ");
    p->SetValueSuffix(" %");
    p->SetValue(12.5f);
    EXPECT_EQ(p->lblValue().Caption(), "Done: 12.5 %");
    EXPECT_EQ(p->lblValue2().Caption(), "Done: 12.5 %");
}

TEST_F(Properties, ABarBelowNinetyTwipsGrowsToNinety) {
    auto p = Place("p1", 4, 4);
    // 4 pixels are 60 twips at 15 a pixel; the floor of 90 makes 6 pixels, which picProgress,
    // measured in pixels, has to fill.
    EXPECT_FLOAT_EQ(p->Width(), 90);
    EXPECT_FLOAT_EQ(p->Height(), 90);
    EXPECT_FLOAT_EQ(p->picProgress().Width(), 6);
    EXPECT_FLOAT_EQ(p->picProgress().Height(), 6);
}

TEST_F(Properties, TheInterfaceHasTheAboutBoxAndTwentyOnePropertiesInOrder) {
    const auto& members = QzProgressBar::Class().members;
    Strings names;
    for (const auto& m : members) {
        // The get and put of a property stand side by side under one name, so a look at the last
        // name folds them. A name that came back further on would be listed twice and fail the
        // comparison.
        if (names.empty() || names.back() != m.name) names.push_back(m.name);
    }
    EXPECT_EQ(names, InterfaceNames());
    EXPECT_EQ(members.front().dispid, -552);
    // One method, 21 gets and 20 puts make 42; Font and MouseIcon each count a single put, the one
    // by reference.
    EXPECT_EQ(members.size(), 42u);  // hWnd has no put
    for (const auto& m : members) {
        if (m.name == "MouseIcon" || m.name == "Font") {
            EXPECT_NE(m.kind, runtime::MemberKind::PropertyPut) << m.name;
        }
    }
    const auto& events = QzProgressBar::Class().events;
    ASSERT_EQ(events.size(), 4u);
    const Strings expected = {"Click", "MouseUp", "MouseDown", "MouseMove"};
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].name, expected[i]);
        // The dispatch id is the position in the list plus one, so MouseUp is 2 and MouseDown 3,
        // and a reordered list fails here.
        EXPECT_EQ(events[i].dispid, static_cast<int32_t>(i + 1));
    }
}

TEST_F(Properties, TheAboutBoxIsAnInformationBoxThatNamesTheControl) {
    auto p = Place("p1");
    // Empties the log of message boxes first, so the one call counted below is AboutBox's own.
    user::msgbox::TakeCalls();
    runtime::CallMethod(Object(*p), "AboutBox");
    auto calls = user::msgbox::TakeCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].caption, "About QzProgressBar user control...");
    EXPECT_NE(calls[0].text.find("QzProgressBar"), std::string::npos);
    EXPECT_EQ(calls[0].type, MB_OK | MB_ICONINFORMATION);
}

}  // namespace
}  // namespace progressbar_test
