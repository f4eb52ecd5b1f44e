// RazizIzave's interface and persistence: a new ruler, the unit change with its notice and
// event, the refused units and borders, loading (hand-edited values included) and the member
// table's order.
#include "tests/indicators/razizizave/ruler_fixture.h"
#include "tests/support/errors.h"
#include "tests/support/round_trip.h"

namespace ruler_test {
namespace {

using Properties = RulerHost;
using runtime::GetProperty;
using runtime::PutProperty;
using test_support::ErrorNumberOf;

// Exercises the ruler both through its typed setters and by property name through the extender,
// and checks the state, the saved entries and the ordered log of notices and events. A put outside
// the range raises an error and leaves everything alone, while the same kind of value in storage
// loads quietly as the default. The log already runs while a ruler is being placed, so tests that
// care about a later change empty it first.
TEST_F(Properties, ANewRulerCountsInTwipsAndSavesNothing) {
    auto r = Place("r1");
    auto ext = Object(*r);
    EXPECT_EQ(GetProperty(ext, "ScaleMode").ToLong(), 0);
    EXPECT_FALSE(GetProperty(ext, "MouseTrackingOn").ToBool());
    // ToLong is signed, and these literals have the top bit set, so they are cast to int32_t to
    // compare as the same bits.
    EXPECT_EQ(GetProperty(ext, "ForeColor").ToLong(), int32_t(0x80000012));
    EXPECT_EQ(GetProperty(ext, "BackColor").ToLong(), int32_t(0x80000005));
    EXPECT_EQ(GetProperty(ext, "Orientation").ToLong(), 0);
    EXPECT_EQ(GetProperty(ext, "StartValue").ToLong(), 0);
    EXPECT_EQ(GetProperty(ext, "BorderStyle").ToLong(), 0);
    EXPECT_EQ(r->MajorUnit(), 1000);
    EXPECT_TRUE(r->mnuScaleMode(0).Checked());
    EXPECT_FALSE(r->mnuScaleModeMenu().Visible());
    EXPECT_EQ(r->mnuScaleModeMenu().Caption(), "ScaleModeMenu");
    // The items stand in the order of the mode numbers, which is why mnuScaleMode(i) can be
    // matched with mode i.
    Strings captions;
    for (const auto& item : r->mnuScaleModeMenu().Items()) captions.push_back(item->Caption());
    EXPECT_EQ(captions, (Strings{"Twips", "Pixels", "Milimeters", "Inches"}));
    // A property still at its default is not written, so an untouched ruler leaves an empty bag.
    EXPECT_TRUE(form->SaveControl(*form->FindControl("r1"))->Entries().empty());
}

TEST_F(Properties, EveryUnitChangeReportsThenRaisesItsModeAndChecksItsItem) {
    auto r = Place("r1");
    struct Case {
        int32_t mode;
        int32_t majorUnit;
    };
    // A new ruler is in mode 0, so going through 1, 2 and 3 and ending on 0 makes every step a
    // real change. With 15 twips to a pixel, 1500 is 100 pixels.
    for (const Case c : {Case{1, 1500}, Case{2, 570}, Case{3, 1440}, Case{0, 1000}}) {
        TakeEvents();
        PutProperty(Object(*r), "ScaleMode", base::Variant(c.mode));
        EXPECT_EQ(TakeEvents(), (Strings{"changed r1.ScaleMode",
                                         "r1.ScaleModeChanged(" + std::to_string(c.mode) + ")"}));
        EXPECT_EQ(r->MajorUnit(), c.majorUnit);
        // Checking all four items shows that the former unit's mark is taken away as well as the
        // new one set.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(r->mnuScaleMode(i).Checked(), i == c.mode) << i;
    }
    // Pixels follow the screen's ratio at the moment the unit is set.
    runtime::SetTwipsPerPixel(12, 12);
    // The unit has to be set after the ratio for the ruler to pick it up: 100 pixels of 12 twips
    // make 1200.
    r->SetScaleModeValue(ruler::smPixels);
    EXPECT_EQ(r->MajorUnit(), 1200);
    // The ratio belongs to the runtime rather than to this ruler, so it is put back to 0, 0 before
    // the test ends.
    runtime::SetTwipsPerPixel(0, 0);
}

TEST_F(Properties, AUnitOrBorderOutsideItsRangeIsRefusedBeforeAnythingChanges) {
    auto r = Place("r1");
    // Starting from a unit other than the default shows that a refused value neither sticks nor
    // resets the ruler to twips.
    r->SetScaleModeValue(ruler::smInches);
    TakeEvents();
    // The accepted modes are 0 to 3, so -1 and 4 are the nearest values on either side.
    for (int32_t bad : {5, -1, 4}) {
        EXPECT_EQ(ErrorNumberOf([&] { r->SetScaleModeValue(bad); }), 380) << bad;
    }
    EXPECT_EQ(r->ScaleModeValue(), ruler::smInches);
    EXPECT_EQ(r->MajorUnit(), 1440);
    EXPECT_TRUE(r->mnuScaleMode(3).Checked());
    for (int32_t bad : {2, -1}) {
        EXPECT_EQ(ErrorNumberOf([&] { r->SetBorderStyleValue(bad); }), 380) << bad;
    }
    EXPECT_EQ(r->BorderStyleValue(), 0);
    EXPECT_EQ(r->BorderStyle(), 0);
    // The refusal comes before the notice and the event, so the log stays empty through all five
    // attempts.
    EXPECT_TRUE(TakeEvents().empty());
    // Nothing refused was stored, so the ruler saves as it was.
    auto bag = form->SaveControl(*form->FindControl("r1"));
    // Inches differ from the default and are saved; the border is still at its default, so Find
    // returns null for it.
    EXPECT_EQ(bag->Find("ScaleMode")->ToLong(), 3);
    EXPECT_EQ(bag->Find("BorderStyle"), nullptr);
}

TEST_F(Properties, ALoadRunsTheUnitChangeWithTheStoredMode) {
    auto bag = StorageOf({{"ScaleMode", base::Variant(int32_t{2})},
                          {"BorderStyle", base::Variant(int32_t{1})},
                          {"StartValue", base::Variant(int32_t{7})}});
    auto r = Place("r1", &bag);
    EXPECT_EQ(r->MajorUnit(), 570);
    EXPECT_EQ(r->BorderStyle(), 1);
    // Place is the first call that logs anything, so this holds the whole sequence from creation
    // to the end of the load.
    const Strings loaded = TakeEvents();
    // Initialize's twips first, the border (whose frame resizes the face), then the stored
    // millimetres.
    EXPECT_EQ(loaded, (Strings{"changed r1.ScaleMode", "r1.ScaleModeChanged(0)", "r1.Resize",
                               "changed r1.BorderStyle", "changed r1.ScaleMode",
                               "r1.ScaleModeChanged(2)", "r1.Resize"}));
}

TEST_F(Properties, AHandEditedValueOutsideItsRangeLoadsAsTheDefault) {
    auto bag = StorageOf({{"ScaleMode", base::Variant(int32_t{9})},
                          {"BorderStyle", base::Variant(int32_t{4})},
                          {"StartValue", base::Variant(int32_t{3})},
                          {"ForeColor", base::Variant(int32_t{0xFF})}});
    auto r = Place("r1", &bag);
    // Unlike a put, which raises error 380, loading a value out of range records no error. The
    // entries next to it still load: StartValue 3 and ForeColor 0xFF arrive unchanged.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(r->ScaleModeValue(), ruler::smTwips);
    EXPECT_EQ(r->MajorUnit(), 1000);
    EXPECT_EQ(r->BorderStyleValue(), 0);
    EXPECT_EQ(r->StartValue(), 3);
    EXPECT_EQ(r->ForeColorValue(), 0xFFu);
}

TEST_F(Properties, PutsReportTheirNamesAndTrackingRedrawsNothing) {
    auto r = Place("r1");
    auto ext = Object(*r);
    const std::vector<std::pair<const char*, base::Variant>> puts = {
        {"Orientation", base::Variant(int32_t{1})},
        {"StartValue", base::Variant(int32_t{4})},
        {"BorderStyle", base::Variant(int32_t{1})},
        {"ForeColor", base::Variant(int32_t{0xFF})},
        {"BackColor", base::Variant(int32_t{0xFFFF})},
        {"MouseTrackingOn", base::Variant::FromBool(true)},
    };
    for (const auto& [name, value] : puts) {
        TakeEvents();
        PutProperty(ext, name, value);
        // Some puts log more than their notice (a border also resizes the face), so only entries
        // that begin with "changed " are kept.
        Strings reported;
        for (const auto& e : TakeEvents())
            if (e.rfind("changed ", 0) == 0) reported.push_back(e);
        EXPECT_EQ(reported, Strings{std::string("changed r1.") + name});
    }
    // MouseTrackingOn leaves the face alone: a pixel drawn over it stays.
    r->PSet(90, 90, 0x00FF00);
    // The point at 90 twips is pixel 6. Clearing or redrawing the face during this put would wipe
    // the green.
    r->SetMouseTrackingOn(false);
    EXPECT_EQ(Surface(*r, 6, 6), 0x00FF00u);
}

TEST_F(Properties, EveryStoredPropertySurvivesASaveAndALoad) {
    // The size is the 4800 x 600 twips the fixture uses by default.
    test_support::RoundTrip trip{.progId = "Vellacord.RazizIzave", .width = 4800, .height = 600};
    trip.stored = {{"Orientation"}, {"StartValue"}, {"BorderStyle"},    {"ScaleMode"},
                   {"ForeColor"},   {"BackColor"},  {"MouseTrackingOn"}};
    test_support::ExpectRoundTrip(*form, trip);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Properties, TheInterfaceHasNineMembersAndFourEventsInOrder) {
    Strings names;
    // A name can fill several neighbouring entries of the table, so a name equal to the last one
    // kept is skipped.
    for (const auto& m : RazizIzave::Class().members) {
        if (names.empty() || names.back() != m.name) names.push_back(m.name);
    }
    EXPECT_EQ(names, (Strings{"Orientation", "StartValue", "BorderStyle", "ScaleMode", "ForeColor",
                              "BackColor", "MouseTrackingOn", "RenderTrackLine", "Refresh"}));
    // Name and dispid are joined, so "Click3" is the event Click with dispid 3; changing either
    // one, or the order, fails the test.
    Strings events;
    for (const auto& e : RazizIzave::Class().events)
        events.push_back(e.name + std::to_string(e.dispid));
    EXPECT_EQ(events, (Strings{"ScaleModeChanged1", "HooverValue2", "Click3", "Resize4"}));
}

}  // namespace
}  // namespace ruler_test
