// tzAbstractPane's storage: what a new pane saves, the scale a load replaces, and the round trip
// of every stored property.
#include "tests/panels/abstractpane/abstractpane_fixture.h"
#include "tests/panels/shared/probes.h"
#include "tests/support/round_trip.h"

namespace abstractpane_test {
namespace {

using base::Variant;
using panels_test::KeysOf;
using Storage = PaneHost;

TEST_F(Storage, ANewPaneSavesItsDesignBackgroundAndScale) {
    Place("p1", nullptr);
    auto saved = form->SaveControl(*form->FindControl("p1"));
    EXPECT_EQ(KeysOf(*saved), (Strings{"BackColor", "MouseIcon", "ScaleHeight", "ScaleWidth"}));
    EXPECT_EQ(saved->ReadLong("BackColor", 0), 0xC0C0C0);
    EXPECT_EQ(saved->ReadSingle("ScaleHeight", 0), 1500);
    EXPECT_EQ(saved->ReadSingle("ScaleWidth", 0), 3000);
    EXPECT_TRUE(saved->ReadPicture("MouseIcon") == nullptr);
}

TEST_F(Storage, ALoadDrawsTheBorderOverTheStoredScale) {
    runtime::PropertyBag bag = StorageOf({{"BorderStyle", Variant(int32_t{2})},
                                          {"ScaleLeft", Variant(50.0f)},
                                          {"ScaleWidth", Variant(99.0f)},
                                          {"MousePointer", Variant(int16_t{2})}});
    auto p1 = Place("p1", &bag);
    EXPECT_EQ(ScaleOf(*p1), (Scale{23, 23, 2973, 1473}));
    EXPECT_EQ(ImagePixel(*p1, 1, 50), 0xFFFFFFu);
    // A missing BackColor loads the button face, not the design background.
    EXPECT_EQ(p1->PaneBackColor(), 0x8000000Fu);
    EXPECT_EQ(p1->MousePointerValue(), 2);
    EXPECT_EQ(changes, (Strings{"p1.MouseIcon"}));
    auto saved = form->SaveControl(*form->FindControl("p1"));
    EXPECT_EQ(saved->ReadSingle("ScaleLeft", 0), 23);
    EXPECT_EQ(saved->ReadSingle("ScaleWidth", 0), 2973);
}

TEST_F(Storage, EveryStoredPropertySurvivesASaveAndALoad) {
    test_support::RoundTrip trip{
        .progId = "Vellacord.tzAbstractPane", .width = 3000, .height = 1500};
    trip.stored = {
        {"BackColor"},
        // Reading it back draws the border, which sets the inner scale.
        {"BorderStyle", {}, "BorderStyle", {"ScaleHeight", "ScaleLeft", "ScaleTop", "ScaleWidth"}},
        {"MousePointer"},
        {"MouseIcon"},
    };
    // The scale is written as it stands, but a load draws the border, which sets it again
    // (above).
    trip.notStored = {"ScaleHeight", "ScaleLeft", "ScaleTop", "ScaleWidth"};
    test_support::ExpectRoundTrip(*form, trip);
}

}  // namespace
}  // namespace abstractpane_test
