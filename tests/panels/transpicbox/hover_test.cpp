// tzTransPicBox's hover by capture, the border it shows while the pointer is inside, the
// releases, and the focus rectangle.
#include "host/platform/user/user.h"
#include "tests/panels/transpicbox/transpicbox_fixture.h"
#include "tests/support/errors.h"

namespace transpicbox_test {
namespace {

using Hover = PicBoxHost;

// Events carry twips at 15 to a pixel, so pixel 10 arrives as 150. Both far edges of the 96 x 48
// picture count as inside: (96, 48) raises a plain MouseMove of (1440, 720), and x = 97 is the
// first column that raises OnMouseOut.
TEST_F(Hover, ThePointerIsInsideUpToTheEdgesAndLeavingFreesTheCapture) {
    auto t1 = PlaceWithPicture();
    const HWND hwnd = t1->SurfaceWindow();
    MoveTo(hwnd, 10, 10);
    EXPECT_EQ(events, (Strings{"t1.MouseMove(0,0,150,150)", "t1.OnMouseOver"}));
    EXPECT_TRUE(t1->MouseInside());
    EXPECT_EQ(GetCapture(), hwnd);
    events.clear();
    MoveTo(hwnd, 96, 48);  // the very corner, under the capture
    EXPECT_EQ(events, (Strings{"t1.MouseMove(0,0,1440,720)"}));
    events.clear();
    MoveTo(hwnd, 97, 10);
    EXPECT_EQ(events, (Strings{"t1.MouseMove(0,0,1455,150)", "t1.OnMouseOut"}));
    EXPECT_FALSE(t1->MouseInside());
    EXPECT_EQ(GetCapture(), HWND{0});
}

// Leaving means a change from inside to outside, not just a position outside. Both moves start and
// end outside, so they raise no OnMouseOut and the capture stays until the host gives it up.
TEST_F(Hover, ACaptureTheHostTookStaysWhileThePointerWasNeverInside) {
    auto t1 = PlaceWithPicture();
    const HWND hwnd = t1->SurfaceWindow();
    t1->Capture(true);
    MoveTo(hwnd, 120, 10);
    MoveTo(hwnd, 130, 10);
    EXPECT_EQ(events, (Strings{"t1.MouseMove(0,0,1800,150)", "t1.MouseMove(0,0,1950,150)"}));
    EXPECT_EQ(GetCapture(), hwnd);
    t1->Capture(false);
    EXPECT_EQ(GetCapture(), HWND{0});
}

TEST_F(Hover, AReleaseTakesTheCaptureAgainInsideAndEndsItOutside) {
    auto t1 = PlaceWithPicture();
    const HWND hwnd = t1->SurfaceWindow();
    MoveTo(hwnd, 10, 10);
    Press();
    events.clear();
    // Letting the button go raises a second OnMouseOver although the pointer never left, and the
    // box holds the capture afterwards, so it can still notice the pointer leaving.
    Release();
    EXPECT_EQ(EventsOf("t1.On"), (Strings{"t1.OnMouseOver"}));
    EXPECT_EQ(EventsOf("t1.MouseUp"), (Strings{"t1.MouseUp(1,0,150,150)"}));
    EXPECT_EQ(GetCapture(), hwnd);

    EXPECT_TRUE(errors.empty());
}

// Unlike a move, a button release outside raises OnMouseOut even with no OnMouseOver before it,
// and it ends a capture that the host itself took.
TEST_F(Hover, AReleaseOutsideUnderTheHostsCaptureEndsIt) {
    auto t1 = PlaceWithPicture();
    const HWND hwnd = t1->SurfaceWindow();
    t1->Capture(true);
    MoveTo(hwnd, 150, 10);
    Press();
    events.clear();
    Release();
    EXPECT_EQ(events, (Strings{"t1.MouseUp(1,0,2250,150)", "t1.OnMouseOut"}));
    EXPECT_EQ(GetCapture(), HWND{0});
}

TEST_F(Hover, TheHoverBorderShowsInPlaceOfTheStoredOne) {
    auto t1 = PlaceWithPicture();
    const HWND hwnd = t1->SurfaceWindow();
    t1->SetShowBorderOnMouse(true);
    MoveTo(hwnd, 10, 10);
    EXPECT_EQ(t1->BorderStyle(), 1);
    EXPECT_EQ(t1->BorderStyleValue(), 0);
    // The stored value is still the 0 of a new box, so nothing is written. A 1 here would mean
    // that the hover border had leaked into storage.
    auto saved = form->SaveControl(*form->FindControl("t1"));
    EXPECT_TRUE(saved->ReadProperty("BorderStyle").IsEmpty());

    // A put while the hover border shows is checked, and stored for later.
    EXPECT_EQ(test_support::ErrorNumberOf([&] { t1->SetBorderStyleValue(2); }), 380);
    EXPECT_EQ(test_support::ErrorNumberOf([&] { t1->SetBorderStyleValue(70000); }), 6);
    EXPECT_EQ(t1->BorderStyle(), 1);
    // The last put wins: 0 is what comes back on leaving, while the hover border stays 1.
    t1->SetBorderStyleValue(1);
    t1->SetBorderStyleValue(0);
    EXPECT_EQ(t1->BorderStyle(), 1);

    MoveTo(hwnd, 150, 10);
    EXPECT_EQ(t1->BorderStyle(), 0);
    t1->SetBorderStyleValue(1);
    MoveTo(hwnd, 10, 10);
    MoveTo(hwnd, 150, 10);
    EXPECT_EQ(t1->BorderStyle(), 1);  // the stored one comes back
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Hover, WithoutShowBorderOnMouseTheBorderNeverChanges) {
    auto t1 = PlaceWithPicture();
    const HWND hwnd = t1->SurfaceWindow();
    MoveTo(hwnd, 10, 10);
    EXPECT_EQ(t1->BorderStyle(), 0);
}

// The rectangle runs from (3, 3) to (92, 44) and flips border pixels whose x + y is even: (5, 3)
// sums to 8 and flips, (4, 3) sums to 7 and stays. (10, 10) has an even sum but lies inside the
// border line.
TEST_F(Hover, TheFocusRectangleInvertsEveryOtherBorderPixel) {
    auto t1 = PlaceWithPicture();
    auto other = PlaceControl("Vellacord.ProbeControl", "other", nullptr, 3000, 3000, 600, 300);
    SetFocus(other->Window());
    // The box must be opaque, or its white half would show the form through and the probes there
    // would fail.
    t1->SetBackStyleValue(1);
    t1->SetShowFocusRect(true);
    user::PumpPending();  // the new back style's repaint
    const HWND hwnd = t1->SurfaceWindow();
    struct Probe {
        int x, y;
        uint32_t colour;
    };
    const Probe focused[] = {{3, 3, ~kRed & 0xFFFFFF}, {5, 3, ~kRed & 0xFFFFFF},
                             {92, 44, 0x000000},       {4, 3, kRed},
                             {92, 3, kWhite},          {10, 10, kRed}};
    SetFocus(hwnd);
    for (const auto& p : focused) {
        EXPECT_EQ(ScreenPixel(hwnd, p.x, p.y), p.colour) << p.x << ", " << p.y;
    }
    SetFocus(other->Window());
    EXPECT_EQ(ScreenPixel(hwnd, 3, 3), kRed);
    EXPECT_EQ(ScreenPixel(hwnd, 92, 44), kWhite);

    t1->SetShowFocusRect(false);
    SetFocus(hwnd);
    EXPECT_EQ(ScreenPixel(hwnd, 3, 3), kRed);
}

}  // namespace
}  // namespace transpicbox_test
