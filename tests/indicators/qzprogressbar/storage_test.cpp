// QzProgressBar's storage, property by property from its member table.
#include "tests/indicators/qzprogressbar/progressbar_fixture.h"
#include "tests/support/round_trip.h"

namespace progressbar_test {
namespace {

using Storage = ProgressBarHost;

// Hands the shared round-trip helper a control size and a list of property names, then checks that
// the run recorded no error. MousePointer carries a value of its own, while the other entries give
// just a name.
TEST_F(Storage, EveryStoredPropertySurvivesASaveAndALoad) {
    test_support::RoundTrip trip{.progId = "Vellacord.QzProgressBar", .width = 3585, .height = 375};
    trip.stored = {
        {"Value"},
        {"UseGradientColors"},
        {"GradientFromColor"},
        {"GradientToColor"},
        {"Orientation"},
        {"Min"},
        {"Max"},
        {"MouseIcon"},
        {"MousePointer", base::Variant(int16_t{2})},
        {"Scrolling"},
        {"BorderStyle"},
        {"ProgressBackColor"},
        {"ProgressForeColor"},
        {"ProgressBlockWidth"},
        {"ProgressRemainColor"},
        {"ShowValue"},
        {"ValueForeColor"},
        {"Font"},
        {"ValueSuffix"},
        {"ValuePrefix"},
    };
    test_support::ExpectRoundTrip(*form, trip);
    // GoogleTest evaluates the streamed text only when the check fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace progressbar_test
