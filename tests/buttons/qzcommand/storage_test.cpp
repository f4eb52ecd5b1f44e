// QzCommand's storage, property by property from its member table.
#include "tests/support/qzcommand_host.h"
#include "tests/support/round_trip.h"

namespace qzcommand_test {
namespace {

using base::Variant;

using Storage = QzHost;

// A table of property names is handed to the shared round-trip helper, which checks them on the
// host's form. The size is in twips: at 15 per pixel, 1230 by 510 is the usual 82 by 34 button. A
// property that is to be stored needs a row here to be covered.
TEST_F(Storage, EveryStoredPropertySurvivesASaveAndALoad) {
    test_support::RoundTrip trip{.progId = "Vellacord.QzCommand", .width = 1230, .height = 510};
    // MousePointer brings its own value because the control refuses some numbers, 40 for example,
    // with an error.
    trip.stored = {
        {"Caption"},
        {"CaptionAlignment"},
        {"CaptionXOffset"},
        {"CaptionYOffset"},
        {"UseHoverProperties"},
        {"FontBoldOnHover"},
        {"FontColorOnHover"},
        {"BackColor"},
        {"ForeColor"},
        {"Font"},
        {"Picture"},
        {"PictureAlignment"},
        {"PictureXOffset"},
        {"PictureYOffset"},
        {"AlwaysShowBorder"},
        {"ToolTip"},
        {"ToolTipTitle"},
        {"ToolTipBackColor"},
        {"ToolTipForeColor"},
        {"ToolTipIcon"},
        {"ToolTipStyle"},
        {"Border3DStyle"},
        {"GradientOrientation"},
        {"UseGradientFill"},
        {"GradientFromColor"},
        {"GradientToColor"},
        {"GradientInverseOnPress"},
        {"ToolTipCentered"},
        {"MousePointer", Variant(int16_t{11})},
        {"Enabled"},
    };

    test_support::ExpectRoundTrip(*form, trip);
}

}  // namespace
}  // namespace qzcommand_test
