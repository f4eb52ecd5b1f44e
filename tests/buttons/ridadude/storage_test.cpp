// riDadude's storage, property by property from its member table.
#include "tests/support/ridadude_host.h"
#include "tests/support/round_trip.h"

namespace ridadude_test {
namespace {

using base::Variant;

using Storage = RiDadudeHost;

// Covers the same 23 properties whose ids the properties test pins, so a new stored property needs
// a row here as well.
TEST_F(Storage, EveryStoredPropertySurvivesASaveAndALoad) {
    test_support::RoundTrip trip{.progId = "Vellacord.riDadude"};
    // A row holds the member name, then optionally a value to put and the storage key. The key is
    // given where it differs from the member name, as with "ttBackColor" for ToolTipBackColor, and
    // an empty {} skips the value to reach it.
    trip.stored = {
        {"Style", Variant(int32_t{ridadude::isbPlastik})},
        {"Caption"},
        {"Icon"},
        {"IconAlign"},
        {"IconSize"},
        {"CaptionAlign"},
        {"NonThemeStyle", Variant(int32_t{ridadude::isbGalaxy}), "iNonThemeStyle"},
        {"Enabled"},
        {"ShowFocus"},
        {"UseCustomColors", {}, "USeCustomColors"},
        {"BackColor"},
        {"HighlightColor"},
        {"FontColor"},
        {"FontHighlightColor"},
        {"ToolTip", {}, "ToolTipText"},
        {"ToolTipTitle", {}, "Tooltiptitle"},
        {"ToolTipIcon"},
        {"ToolTipType"},
        {"ToolTipBackColor", {}, "ttBackColor"},
        {"ToolTipForeColor", {}, "ttForeColor"},
        {"Font"},
        {"ButtonType"},
        {"Value"},
    };
    test_support::ExpectRoundTrip(*form, trip);
}

}  // namespace
}  // namespace ridadude_test
