// The picture buttons' storage, property by property from their member tables.
#include "buttons/tySmartButton/tySmartButton.h"
#include "tests/support/round_trip.h"
#include "tests/support/smartbutton_host.h"

namespace smartbuttons_test {
namespace {

using base::Variant;

using Storage = SmartButtonHost;

TEST_F(Storage, EveryStoredPropertyOfTySmartButtonSurvivesASaveAndALoad) {
    // The button is named by its progId, and the table below lists the properties to follow
    // through the save and the load. An entry with a bare name fixes no value here, while the
    // others set one explicitly.
    test_support::RoundTrip trip{.progId = "Vellacord.tySmartButton"};
    trip.stored = {
        {"Caption"},
        {"PicturePosition"},
        {"Picture"},
        {"PictureWidth"},
        {"PictureHeight"},
        {"PictureSize", Variant(int32_t{smartbuttons::sizeCustom})},  // keeps the width and height
        {"PictureHover"},
        {"Enabled"},
        // The button keeps six of the font's attributes.
        {"Font", test_support::FontValue("Courier New", 11.25, true, true, true, true)},
        {"MouseIcon"},
        {"MousePointer", Variant(int16_t{11})},
        {"ShowBorderOnFocus"},
        {"ShowFocusRect"},
        {"Raised"},
        {"BorderEdged"},
        {"URL"},
        {"BackColor"},
        {"ForeColor"},
    };

    // The form comes from the fixture and hosts the button. The table only describes the
    // expectations; nothing is saved or loaded until this call.
    test_support::ExpectRoundTrip(*form, trip);
}

TEST_F(Storage, EveryStoredPropertyOfTzSmartButtonSurvivesASaveAndALoad) {
    test_support::RoundTrip trip{
        .progId = "Vellacord.tzSmartButton", .width = 3600, .height = 1800};
    // Font and the six Font... properties are views of one font, so a change to one shows in the
    // other. Their entries therefore name each other: Font lists the six attributes, and each
    // attribute lists Font. A new font attribute would need both entries.
    trip.stored = {
        {"Picture"},
        {"Caption"},
        {"Alignment", Variant(int16_t{0})},
        {"Appearance", Variant(int16_t{0})},
        {"AutoSize"},
        {"BackColor"},
        {"BackStyle", Variant(int16_t{0})},
        {"BorderStyle", Variant(int16_t{1})},
        // The font is stored whole and attribute by attribute.
        {"Font",
         test_support::FontValue("Courier New", 11.25, true, true, true, true),
         "Font",
         {"FontBold", "FontItalic", "FontName", "FontSize", "FontStrikethru", "FontUnderline"}},
        {"FontBold", {}, "FontBold", {"Font"}},
        {"FontItalic", {}, "FontItalic", {"Font"}},
        {"FontName", Variant("Courier New"), "FontName", {"Font"}},
        {"FontSize", Variant(12.0f), "FontSize", {"Font"}},
        {"FontStrikethru", {}, "FontStrikethru", {"Font"}},
        {"FontTransparent"},
        {"FontUnderline", {}, "FontUnderline", {"Font"}},
        {"ForeColor"},
    };
    trip.notStored = {"HyperLink"};  // an object that cannot be persisted

    // Checks both lists: the stored properties must come back after the load, and HyperLink is
    // expected to be absent from what is saved.
    test_support::ExpectRoundTrip(*form, trip);
}

}  // namespace
}  // namespace smartbuttons_test
