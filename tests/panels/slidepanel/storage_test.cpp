// ucSlidePanel's storage, property by property from its member table.
#include "tests/support/round_trip.h"
#include "tests/support/slidepanel_host.h"

namespace slidepanel_test {
namespace {

using base::Variant;

using Storage = SlidePanelHost;

TEST_F(Storage, EveryStoredPropertySurvivesASaveAndALoad) {
    test_support::RoundTrip trip{.progId = "Vellacord.ucSlidePanel", .width = 2550, .height = 1725};
    trip.stored = {
        {"AutoRedraw"},
        {"BackColor"},
        {"BackStyle", Variant(int16_t{0})},
        {"ButtonHeight"},
        {"ButtonPad"},
        {"Caption"},
        {"CaptionAlign", Variant(int32_t{2})},
        {"ClipBehavior", Variant(int16_t{0})},
        {"ClipControls"},
        {"Enabled"},
        {"EnabledControls"},
        {"Font"},
        {"FontColor"},
        {"FontHighlightColor"},
        // A hidden frame takes the fill colour; a colour put later shows.
        {"FrameVisible", {}, "FrameVisible", {"FrameColor"}},
        {"FrameColor"},
        {"FrameShape", Variant(int16_t{4})},
        {"FrameThickness"},
        {"HitBehavior", Variant(int16_t{2})},
        {"Icon"},
        {"IconAlign", Variant(int32_t{3})},
        {"IconSize"},
        {"NonThemeStyle", Variant(int32_t{7})},
        {"Speed"},
        {"ButtonStyle", Variant(int32_t{9})},
        {"ScaleHeight"},
        {"ScaleLeft"},
        {"ScaleTop"},
        {"ScaleWidth"},
    };
    // ScaleMode is written, but a load sets the scale's top and width after it, which makes
    // every loaded panel's mode user-defined: no mode survives a load.
    trip.notStored = {"PanelOpen", "ScaleMode"};

    test_support::ExpectRoundTrip(*form, trip);
}

}  // namespace
}  // namespace slidepanel_test
