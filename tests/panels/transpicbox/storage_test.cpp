// tzTransPicBox's storage: the round trip of every stored property, and a loaded picture whose
// size follows at the first Resize.
#include "tests/panels/transpicbox/transpicbox_fixture.h"
#include "tests/support/round_trip.h"

namespace transpicbox_test {
namespace {

using base::Variant;
using Storage = PicBoxHost;

TEST_F(Storage, EveryStoredPropertySurvivesASaveAndALoad) {
    test_support::RoundTrip trip{.progId = "Vellacord.tzTransPicBox", .width = 1170, .height = 945};
    trip.stored = {
        {"Appearance"}, {"BackStyle"}, {"BorderStyle"},       {"MaskColor"},
        {"Picture"},    {"AutoSize"},  {"ShowBorderOnMouse"}, {"ShowFocusRect"},
    };
    test_support::ExpectRoundTrip(*form, trip);
}

TEST_F(Storage, ALoadedPictureSizesTheBoxAtTheFirstResize) {
    runtime::PropertyBag bag = StorageOf({{"Picture", Variant(base::ObjectRef(Picture()))}});
    auto t1 = Place("t1", &bag);
    EXPECT_TRUE(t1->AutoSize());
    EXPECT_FLOAT_EQ(t1->Width(), 1440);
    EXPECT_FLOAT_EQ(t1->Height(), 720);
    EXPECT_EQ(t1->BackStyle(), 0);
    EXPECT_EQ(t1->Appearance(), 1);
    EXPECT_EQ(changes, (Strings{"t1.Picture"}));
}

}  // namespace
}  // namespace transpicbox_test
