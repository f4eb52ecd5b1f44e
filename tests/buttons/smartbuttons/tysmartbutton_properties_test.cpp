// tySmartButton's interface, defaults, accessors, watched font and persistence.
#include <gtest/gtest.h>

#include "host/runtime/dispatch.h"
#include "tests/support/tysmartbutton_host.h"

namespace smartbuttons_test {
namespace {

using smartbuttons::tySmartButton;
using Properties = TySmartButtonTest;

// Reads and writes the button's properties, mostly by name as a host would, and checks the values,
// the change reports and what a save stores. A new instance and one loaded from storage start
// differently: the loaded one takes what its bag holds and falls back to defaults for the rest.
// Puts report through the host's list of changes, which the tests clear right before the put they
// measure. The font is the one property shared as a live object, so changing it from outside
// reaches the layout without a report.
TEST_F(Properties, ANewInstanceTakesTheAmbientNameAndA32PixelPictureToTheLeft) {
    auto e = PlaceButton("tySmartButton1");
    EXPECT_EQ(runtime::GetProperty(e, "Caption").ToString(), "tySmartButton1");
    EXPECT_EQ(runtime::GetProperty(e, "PicturePosition").ToLong(), 1);
    EXPECT_EQ(runtime::GetProperty(e, "PictureWidth").ToLong(), 32);
    EXPECT_EQ(runtime::GetProperty(e, "PictureHeight").ToLong(), 32);
    EXPECT_EQ(runtime::GetProperty(e, "PictureSize").ToLong(), 1);
    EXPECT_EQ(runtime::GetProperty(e, "Picture").ToObject(), nullptr);
    EXPECT_TRUE(runtime::GetProperty(e, "ShowFocusRect").ToBool());
    EXPECT_TRUE(runtime::GetProperty(e, "ShowBorderOnFocus").ToBool());
    EXPECT_FALSE(runtime::GetProperty(e, "Raised").ToBool());
    EXPECT_FALSE(runtime::GetProperty(e, "BorderEdged").ToBool());
    EXPECT_EQ(runtime::GetProperty(e, "URL").ToString(), "");
    // The cast gives null both for Nothing and for an object of another type, so the check below
    // covers both.
    auto hover = std::dynamic_pointer_cast<runtime::StdPicture>(
        runtime::GetProperty(e, "PictureHover").ToObject());
    ASSERT_NE(hover, nullptr);  // an empty picture, not Nothing
    EXPECT_TRUE(hover->IsEmpty());
    EXPECT_EQ(runtime::GetProperty(e, "hWnd").ToLong(), static_cast<int32_t>(e->Window()));
}

TEST_F(Properties, MembersCarryTheirDispatchIds) {
    const runtime::ClassDesc& d = tySmartButton::Class();
    struct Case {
        const char* name;
        int32_t dispid;
    } cases[] = {
        {"Refresh", 0x6003001C},
        {"GoToURL", 0x60030027},
        {"URL", 0x68030009},
        {"Caption", 0x68030008},
        {"Font", -512},
        {"Enabled", 0x68030011},
        {"hWnd", 0x68030010},
        {"PictureHover", 0x68030002},
        {"BackColor", 0x68030000},
        {"PicturePosition", 0x68030007},
    };
    for (const Case& c : cases) EXPECT_EQ(d.FindDispid(c.name), c.dispid) << c.name;
    // Has to stop the test on a mismatch, since the loop below indexes nine entries.
    ASSERT_EQ(d.events.size(), 9u);
    const char* events[] = {"Click",     "KeyDown", "KeyPress", "KeyUp",   "MouseDown",
                            "MouseMove", "MouseUp", "MouseIn",  "MouseOut"};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(d.events[i].name, events[i]);
        // Event ids follow the declaration order from 1, which makes KeyPress 3. Inserting or
        // moving an event would renumber those after it.
        EXPECT_EQ(d.events[i].dispid, i + 1);
    }
    EXPECT_EQ(d.FindEvent("MouseIn")->params.size(), 1u);
    // Compares addresses: looking the class up by its registered name must return this very
    // descriptor, not an equal copy.
    EXPECT_EQ(runtime::FindClass("Vellacord.tySmartButton"), &d);
}

TEST_F(Properties, PutsReportTheirNameAndOnlySomeRedraw) {
    auto e = PlaceButton("b");
    auto b = Button(e);
    struct Case {
        const char* name;
        base::Variant value;
    } cases[] = {
        {"Caption", base::Variant("Go")},
        {"URL", base::Variant("http://x/")},
        {"Raised", base::Variant::FromBool(true)},
        {"PictureWidth", base::Variant(int32_t{20})},
        {"MousePointer", base::Variant(int16_t{2})},
    };
    for (const Case& c : cases) {
        changes.clear();
        runtime::PutProperty(e, c.name, c.value);
        // Comparing the whole list proves exactly one report per put, not just that the name
        // occurs.
        EXPECT_EQ(changes, std::vector<std::string>{c.name});
    }
    EXPECT_EQ(b->GetPictureSize(), smartbuttons::size32x32);  // PictureWidth leaves it
}

TEST_F(Properties, AMousePointerBeyond16BitsOverflowsAndStoresNothing) {
    auto e = PlaceButton("b");
    changes.clear();
    try {
        // The property is a 16-bit integer with a maximum of 32767. 40000 has to fail with error
        // 6, Overflow, before anything is stored or reported.
        runtime::PutProperty(e, "MousePointer", base::Variant(int32_t{40000}));
        FAIL() << "no error";
    } catch (const base::Error& err) {
        EXPECT_EQ(err.number, 6);
    }
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(runtime::GetProperty(e, "MousePointer").ToLong(), 0);
}

TEST_F(Properties, PictureSizeChoosesTheSizes) {
    auto e = PlaceButton("b");
    auto b = Button(e);
    b->PutPictureSize(smartbuttons::sizeDefault);  // no picture: 32 x 32
    EXPECT_EQ(b->GetPictureWidth(), 32);
    b->PutPicture(SolidPicture(48, 48, 0xFF0000));
    // With sizeDefault the dimensions follow the picture, so the 32 from before becomes 48 without
    // a put of width or height.
    EXPECT_EQ(b->GetPictureWidth(), 48);
    EXPECT_EQ(b->GetPictureHeight(), 48);
    b->PutPictureSize(smartbuttons::size16x16);
    EXPECT_EQ(b->GetPictureHeight(), 16);
    b->PutPictureWidth(20);
    // sizeCustom keeps the dimensions as they stand: the width 20 just put, and the height 16 left
    // by size16x16.
    b->PutPictureSize(smartbuttons::sizeCustom);
    EXPECT_EQ(b->GetPictureWidth(), 20);
    EXPECT_EQ(b->GetPictureHeight(), 16);
    b->PutPictureSize(smartbuttons::sizeDefault);
    changes.clear();
    b->PutPicture(nullptr);
    EXPECT_EQ(b->GetPictureWidth(), 32);
    // Removing the picture also takes the width from 48 back to 32, but only the Picture put
    // itself is reported.
    EXPECT_EQ(changes, std::vector<std::string>{"Picture"});
}

TEST_F(Properties, AChangeOfTheReturnedFontRedrawsWithoutAReport) {
    auto e = PlaceButton("b");
    auto b = Button(e);
    b->PutCaption("MMMMMM");
    // Measured before the change, since bold text has to come out wider than this.
    const LONG normalWidth = b->CaptionRect().right - b->CaptionRect().left;
    auto font = runtime::GetProperty(e, "Font").ToObject();
    changes.clear();
    // Changes the object the getter returned, not the button. The button learns of it only by
    // watching its font.
    runtime::PutProperty(font, "Bold", base::Variant::FromBool(true));
    EXPECT_TRUE(b->Font()->Bold());
    EXPECT_GT(b->CaptionRect().right - b->CaptionRect().left, normalWidth);  // laid out again
    EXPECT_EQ(b->Font(), font);
    EXPECT_TRUE(changes.empty());
    // A later change, with the surface listening to the same font, lays out with it too.
    const LONG normalHeight = b->CaptionRect().bottom - b->CaptionRect().top;
    runtime::PutProperty(font, "Size", base::Variant(16.0));
    EXPECT_GT(b->CaptionRect().bottom - b->CaptionRect().top, normalHeight);
}

TEST_F(Properties, PuttingAFontCopiesItsAttributesIntoTheWatchedOne) {
    auto e = PlaceButton("b");
    auto b = Button(e);
    // Kept to show that the button holds on to the same font object through a put.
    auto watched = b->GetFont();
    auto given = runtime::StdFont::Create("Arial", 12, true, false);
    given->SetUnderline(true);
    changes.clear();
    runtime::PutPropertyRef(e, "Font",
                            base::Variant(std::static_pointer_cast<base::Object>(given)));
    EXPECT_EQ(b->GetFont(), watched);  // the given object itself is not kept
    EXPECT_EQ(watched->Name(), "Arial");
    EXPECT_DOUBLE_EQ(watched->Size(), 12);
    EXPECT_TRUE(watched->Bold());
    EXPECT_TRUE(watched->Underline());
    EXPECT_EQ(b->Font(), watched);
    // Several attributes are copied, yet the host hears of one change and not one per attribute.
    EXPECT_EQ(changes, std::vector<std::string>{"Font"});
}

TEST_F(Properties, BackColorRecoloursTheCanvasToo) {
    auto e = PlaceButton("b");
    auto b = Button(e);
    runtime::PutProperty(e, "BackColor", base::Variant(int32_t{0x00FF00}));
    EXPECT_EQ(b->PICT().Surface().BackColor(), 0x00FF00u);
    EXPECT_EQ(PixelAt(e, 50, 20), 0x00FF00u);
}

TEST_F(Properties, AnEmptyStorageGivesDefaultsAndADisabledButton) {
    runtime::PropertyBag bag;
    auto e = PlaceButton("b", &bag);
    auto b = Button(e);
    // With no Enabled entry in the bag the value reads as False. A host that supplies storage must
    // therefore include the entry to get a working button.
    EXPECT_FALSE(b->GetEnabled());
    EXPECT_EQ(b->GetCaption(), "b");
    EXPECT_EQ(b->GetPicturePosition(), 1);
    EXPECT_EQ(b->GetPicture(), nullptr);
    EXPECT_TRUE(b->GetShowFocusRect());
    // The high bit marks a system colour and the low byte is its index: 0x0F is the button face,
    // 0x12 the button text.
    EXPECT_EQ(b->GetBackColor(), 0x8000000Fu);
    EXPECT_EQ(b->GetForeColor(), 0x80000012u);
}

TEST_F(Properties, ASavedInstanceComesBackAsItWas) {
    auto e = PlaceButton("b");
    auto b = Button(e);
    b->PutCaption("Send");
    b->PutURL("mailto:a@b");
    b->PutPicture(SolidPicture(16, 16, 0x0000FF));
    b->PutBorderEdged(true);
    b->PutShowFocusRect(false);
    runtime::PropertyBagRef bag = form->SaveControl(*e);
    EXPECT_TRUE(bag->Contains("Enabled"));  // an empty default never equals
    // Values equal to their defaults, here a width of 32 and Raised off, are left out of the bag.
    EXPECT_FALSE(bag->Contains("PictureWidth"));
    EXPECT_FALSE(bag->Contains("Raised"));
    // Loaded under another name, so the caption checked below cannot come from the name fallback.
    auto again = PlaceButton("c", bag.get());
    auto c = Button(again);
    // True only because the save stored it; a missing entry would load as disabled.
    EXPECT_TRUE(c->GetEnabled());
    EXPECT_EQ(c->GetCaption(), "Send");
    EXPECT_EQ(c->GetURL(), "mailto:a@b");
    EXPECT_TRUE(c->GetBorderEdged());
    EXPECT_FALSE(c->GetShowFocusRect());
    ASSERT_NE(c->GetPicture(), nullptr);
    EXPECT_EQ(c->GetPicture()->PixelWidth(), 16);
    // Loading must fill the normal picture as well as the current one, since the two are kept
    // apart for hovering.
    ASSERT_NE(c->NormalPicture(), nullptr);
}

TEST_F(Properties, ACaptionEqualToTheDisplayNameIsNotStored) {
    auto e = PlaceButton("b");
    runtime::PropertyBagRef bag = form->SaveControl(*e);
    // The caption equals the name b, so it is omitted. Loading falls back to the control's name,
    // which means the same bag loaded under the name c would show c.
    EXPECT_FALSE(bag->Contains("Caption"));
    EXPECT_FALSE(bag->Contains("Picture"));
}

}  // namespace
}  // namespace smartbuttons_test
