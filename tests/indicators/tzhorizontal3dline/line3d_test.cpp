// tzHorizontal3DLine: its height held at 130 twips, the frame 5 twips taller and as wide, the
// frame's colour, the mask colour kept and stored, and the frame's events passed on.
#include "indicators/tzHorizontal3DLine/line3d.h"
#include "host/platform/gdi/surface.h"
#include "host/platform/user/user.h"
#include "tests/indicators/indicator_host.h"
#include "tests/support/round_trip.h"

namespace line3d_test {
namespace {

using indicator_test::Strings;
using line3d::tzHorizontal3DLine;

// Places the line control on a form and checks it from three sides: the sizes it reports, the
// pixels that reach the composed screen, and the events its inner frame raises. The control
// overrides the height it is given and resizes the frame along with itself, so both are read again
// after a change of extent.
class Line3D : public indicator_test::IndicatorHost {
  protected:
    std::shared_ptr<tzHorizontal3DLine> Place(const std::string& name, float width, float height,
                                              runtime::PropertyBag* storage = nullptr) {
        runtime::Placement p;
        p.name = name;
        p.width = width;
        p.height = height;
        auto extender = form->AddControl("Vellacord.tzHorizontal3DLine", p, storage);
        return std::static_pointer_cast<tzHorizontal3DLine>(extender->ControlObject());
    }
    // The placement gives no size, so the control comes up with its own.
    std::shared_ptr<tzHorizontal3DLine> PlaceNew(const std::string& name) {
        runtime::Placement p;
        p.name = name;
        auto extender = form->AddControl("Vellacord.tzHorizontal3DLine", p, nullptr);
        return std::static_pointer_cast<tzHorizontal3DLine>(extender->ControlObject());
    }
    static uint32_t Screen(const tzHorizontal3DLine& line, int x, int y) {
        // Waiting messages are handled first so that painting is done before the screen is
        // composed and read.
        user::PumpPending();
        POINT p{x, y};
        ClientToScreen(line.SurfaceWindow(), &p);
        return user::ComposeScreen()->Pixel(p.x, p.y);
    }
};

TEST_F(Line3D, TheHeightIsHeldAndTheFrameIsAsWideAndFiveTwipsTaller) {
    // The width is taken as given, while 500 twips of height become 130.
    auto line = Place("l1", 2000, 500);
    EXPECT_FLOAT_EQ(line->Width(), 2000);
    EXPECT_FLOAT_EQ(line->Height(), 130);
    EXPECT_FLOAT_EQ(line->Frame1().Width(), 2000);
    EXPECT_FLOAT_EQ(line->Frame1().Height(), 135);
    EXPECT_FLOAT_EQ(line->Frame1().Left(), 0);
    EXPECT_EQ(line->Frame1().Caption(), "");
    line->SetExtent(3000, 900);
    EXPECT_FLOAT_EQ(line->Height(), 130);
    EXPECT_FLOAT_EQ(line->Frame1().Width(), 3000);
    // Both round to 9 pixels: the frame's whole etched border shows.
    EXPECT_EQ(Screen(*line, 60, 6), 0x808080u);
    // Row 8 is the last of the nine, so the border's light lower edge is not cut off.
    EXPECT_EQ(Screen(*line, 60, 8), 0xFFFFFFu);

    auto fresh = PlaceNew("l2");
    EXPECT_FLOAT_EQ(fresh->Width(), 4000);
    EXPECT_FLOAT_EQ(fresh->Height(), 130);
    // Holding the height does not count as a stored change, so a fresh line saves nothing.
    EXPECT_TRUE(form->SaveControl(*form->FindControl("l2"))->Entries().empty());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Line3D, BackColorFillsTheFrameAndMaskColorIsOnlyKept) {
    auto line = Place("l1", 2000, 130);
    auto ext = form->FindControl("l1")->shared_from_this();
    runtime::PutProperty(ext, "BackColor", base::Variant(int32_t{0x0000FF}));
    // The property keeps red in its low byte, while a screen pixel has it in the high byte, so
    // 0x0000FF reads back as 0xFF0000.
    EXPECT_EQ(Screen(*line, 60, 3), 0xFF0000u);
    line->SetExtent(3000, 130);
    // Pixel 190 lies beyond the former width of 133 pixels and within the new 200, so the colour
    // must reach the part just added.
    EXPECT_EQ(Screen(*line, 190, 3), 0xFF0000u);
    // The pixel is read before the put to show that MaskColor changes nothing there, even though
    // its value is kept and reported.
    const uint32_t before = Screen(*line, 100, 3);
    runtime::PutProperty(ext, "MaskColor", base::Variant(int32_t{0x00FF00}));
    EXPECT_EQ(Screen(*line, 100, 3), before);
    EXPECT_EQ(runtime::GetProperty(ext, "MaskColor").ToLong(), 0x00FF00);
    EXPECT_EQ(changes, (Strings{"BackColor", "MaskColor"}));
}

TEST_F(Line3D, TheFramesMouseEventsPassOnInTwips) {
    auto line = Place("l1", 2000, 130);
    // At 15 twips to a pixel, (20, 3) becomes (300, 45).
    MoveTo(line->SurfaceWindow(), 20, 3);
    events.clear();
    Press();
    Release();
    EXPECT_EQ(events,
              (Strings{"MouseDown[5](1,0,300,45)", "MouseUp[3](1,0,300,45)", "Click[2]()"}));
    // A second's pause keeps the next press from joining the earlier click as a double click.
    user::RunFor(1000);
    events.clear();
    Press();
    Release();
    user::RunFor(100);
    Press();
    Release();
    // The quick second press raises DblClick (1) instead of MouseDown (5), and just MouseUp (3)
    // follows it.
    EXPECT_EQ(EventIds(), (Strings{"5", "3", "2", "1", "3"}));
}

TEST_F(Line3D, BothStoredPropertiesSurviveASaveAndALoad) {
    // The height is the 130 twips the control holds itself to, so the size asked for is the size
    // it gets.
    test_support::RoundTrip trip{
        .progId = "Vellacord.tzHorizontal3DLine", .width = 4000, .height = 130};
    trip.stored = {{"BackColor"}, {"MaskColor"}};
    test_support::ExpectRoundTrip(*form, trip);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Line3D, TheInterfaceAndEventsStandInOrder) {
    Strings names;
    for (const auto& m : tzHorizontal3DLine::Class().members) names.push_back(m.name);
    // Names are not merged here: each colour has two entries in the table, next to each other.
    EXPECT_EQ(names, (Strings{"ReDrawFrame", "BackColor", "BackColor", "MaskColor", "MaskColor"}));
    Strings events;
    for (const auto& e : tzHorizontal3DLine::Class().events)
        events.push_back(e.name + std::to_string(e.dispid));
    EXPECT_EQ(events, (Strings{"DblClick1", "Click2", "MouseUp3", "MouseMove4", "MouseDown5"}));
}

}  // namespace
}  // namespace line3d_test
