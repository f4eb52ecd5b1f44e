// riDadude's states and input: clicks, the check box, the Space key, size, caption format,
// hover through self-subclassing, and the tooltip text moved between extender and control.
#include "host/base/error.h"
#include "host/platform/kernel/modules.h"
#include "tests/support/ridadude_host.h"

namespace ridadude_test {
namespace {

using Input = RiDadudeHost;
using Strings = std::vector<std::string>;

void Space(HWND focus) {
    // Key input goes to the window with the focus, so the focus is set before the key goes down.
    SetFocus(focus);
    user::input::Key(VK_SPACE, true);
    user::input::Key(VK_SPACE, false);
}

// The event arguments are button, shift state, x and y, with the position in pixels of the
// surface. A button placed without storage does not track hover, so no MouseEnter precedes these
// events.
TEST_F(Input, LeftClickRaisesDownUpAndClick) {
    auto b = Place("b", nullptr);
    ClickAt(b->SurfaceWindow(), 10, 12);
    EXPECT_EQ(events, (Strings{"b.MouseDown(1,0,10,12)", "b.MouseUp(1,0,10,12)", "b.Click"}));
    // The pointer is still over the button after the release, so it stays hot (2) instead of going
    // back to normal (1).
    EXPECT_EQ(b->ButtonState(), 2);
    EXPECT_EQ(b->LastMouseButton(), 1);
}

TEST_F(Input, RightClickRaisesTheMouseEventsOnly) {
    auto b = Place("b", nullptr);
    ClickAt(b->SurfaceWindow(), 10, 12, 2);
    EXPECT_EQ(events, (Strings{"b.MouseDown(2,0,10,12)", "b.MouseUp(2,0,10,12)"}));
    // A right click leaves the state a new button starts with, although the button number is still
    // recorded.
    EXPECT_EQ(b->ButtonState(), 0);
    EXPECT_EQ(b->LastMouseButton(), 2);
}

TEST_F(Input, CheckBoxTogglesOnEveryClickAndShowsPressedWhileChecked) {
    auto b = Place("b", nullptr);
    b->SetButtonType(ridadude::isbCheckBox);
    ClickAt(b->SurfaceWindow(), 10, 10);
    EXPECT_TRUE(b->Value());
    EXPECT_EQ(b->ButtonState(), 3);
    user::RunFor(600);  // not a double click
    ClickAt(b->SurfaceWindow(), 10, 10);
    EXPECT_FALSE(b->Value());
    EXPECT_EQ(b->ButtonState(), 2);
    EXPECT_EQ(EventsOf("b.Click").size(), 2u);
    EXPECT_EQ(changes, Strings{"ButtonType"}) << "a click toggles Value without a change report";
}

TEST_F(Input, DoubleClickOnACheckBoxTogglesOnce) {
    auto b = Place("b", nullptr);
    b->SetButtonType(ridadude::isbCheckBox);
    ClickAt(b->SurfaceWindow(), 10, 10);
    ClickAt(b->SurfaceWindow(), 10, 10);
    EXPECT_TRUE(b->Value());
    // Windows sends the second press as a double click message. It raises MouseDown with the fixed
    // position 1,1 in place of 10,10, and its release raises MouseUp but no second Click, so the
    // box stays checked.
    EXPECT_EQ(events, (Strings{"b.MouseDown(1,0,10,10)", "b.MouseUp(1,0,10,10)", "b.Click",
                               "b.MouseDown(1,0,1,1)", "b.MouseUp(1,0,10,10)"}));
}

TEST_F(Input, ReleaseOutsideLeavesTheButtonNormal) {
    auto b = Place("b", nullptr);
    b->SetButtonType(ridadude::isbCheckBox);
    MoveTo(b->SurfaceWindow(), 10, 10);
    Press();
    EXPECT_EQ(b->ButtonState(), 3);
    // (200, 100) is outside the 75 x 23 button. Releasing there cancels the click: the box is not
    // toggled and the pressed look is dropped.
    MoveTo(b->SurfaceWindow(), 200, 100);
    Release();
    EXPECT_EQ(b->ButtonState(), 1);
    EXPECT_FALSE(b->Value());
    EXPECT_TRUE(EventsOf("b.Click").empty());
}

// A release on the last column or row is inside; one pixel further is away.
TEST_F(Input, ReleaseInsideEndsToTheEdgeOfTheButton) {
    struct Case {
        int x, y;
        bool inside;
    };
    const std::vector<Case> cases = {
        {0, 0, true},    {74, 22, true},  {75, 10, false},
        {10, 23, false}, {-1, 10, false}, {10, -1, false},
    };
    auto b = Place("b", nullptr);  // 75 x 23 pixels
    for (const Case& c : cases) {
        events.clear();
        user::RunFor(600);  // no double click
        MoveTo(b->SurfaceWindow(), 10, 10);
        Press();
        MoveTo(b->SurfaceWindow(), c.x, c.y);
        Release();
        EXPECT_EQ(b->ButtonState(), c.inside ? 2 : 1) << c.x << "," << c.y;
        EXPECT_EQ(EventsOf("b.Click").size(), c.inside ? 1u : 0u) << c.x << "," << c.y;
    }
}

TEST_F(Input, SpaceClicksOncePerPressAndTogglesOnce) {
    auto b = Place("b", nullptr);
    b->SetButtonType(ridadude::isbCheckBox);
    for (int press = 1; press <= 3; ++press) {
        Space(b->SurfaceWindow());
        EXPECT_EQ(EventsOf("b.Click").size(), static_cast<size_t>(press));
        // The box starts unchecked, so it is checked after presses 1 and 3 and unchecked after
        // press 2.
        EXPECT_EQ(b->Value(), press % 2 == 1);
    }
    // Key repeat presses again but clicks once, on the release.
    events.clear();
    user::input::Key(VK_SPACE, true);
    user::input::Key(VK_SPACE, true);
    user::input::Key(VK_SPACE, false);
    EXPECT_EQ(EventsOf("b.MouseDown").size(), 2u);
    EXPECT_EQ(EventsOf("b.Click").size(), 1u);
    // The loop ended with the box checked. The held key toggles it once, on its release, which
    // leaves it unchecked.
    EXPECT_FALSE(b->Value());
}

// At 15 twips per pixel the minimum of 300 twips is 20 pixels. Width and height are limited
// separately, so 1500 x 100 becomes 1500 x 300, or 100 x 20 pixels, and the caption rectangle then
// ends 4 pixels short at 96 and 16.
TEST_F(Input, SizeStaysAtLeast300Twips) {
    auto b = Place("b", nullptr);
    b->SetExtent(200, 200);
    EXPECT_FLOAT_EQ(b->Width(), 300);
    EXPECT_FLOAT_EQ(b->Height(), 300);
    b->SetExtent(1500, 100);
    EXPECT_FLOAT_EQ(b->Width(), 1500);
    EXPECT_FLOAT_EQ(b->Height(), 300);
    EXPECT_EQ(b->ClientRect().right, 100);
    EXPECT_EQ(b->CaptionRect().right, 96);
    EXPECT_EQ(b->CaptionRect().bottom, 16);
}

TEST_F(Input, AnExtentBeyondThe32BitRangeKeepsTheLastLayout) {
    auto b = Place("b", nullptr);
    b->SetExtent(1500, 300);
    errors.clear();
    b->SetExtent(1e12f, 300);
    EXPECT_EQ(errors, Strings{"b.Resize 6"})
        << "the overflow is reported, not thrown past the host";
    EXPECT_EQ(b->ClientRect().right, 100) << "the width must not wrap to a negative count";
    EXPECT_EQ(b->CaptionRect().right, 96);
}

TEST_F(Input, CaptionAlignChoosesTheCaptionFormat) {
    auto b = Place("b", nullptr);
    EXPECT_EQ(b->CaptionFormat(), 0x25u);
    // Alignments 4, 7 and -1 share one format, so values beyond the first four fall into a common
    // case. The closing 0 checks that the starting format 0x25 comes back after the others.
    const std::vector<std::pair<int32_t, uint32_t>> cases = {
        {1, 0x24}, {2, 0x26}, {3, 0x21}, {4, 0x29}, {7, 0x29}, {-1, 0x29}, {0, 0x25}};
    for (const auto& [align, format] : cases) {
        b->SetCaptionAlign(align);
        EXPECT_EQ(b->CaptionFormat(), format) << align;
    }
}

TEST_F(Input, HoverRaisesEnterAndLeaveOnceEach) {
    auto b = Load("b");
    ASSERT_TRUE(b->Subclassed());
    EXPECT_TRUE(b->HoverTracking());
    EXPECT_TRUE(b->TrackWithUser32());
    MoveTo(b->SurfaceWindow(), 5, 5);
    // A second move inside the button must not raise MouseEnter again.
    MoveTo(b->SurfaceWindow(), 6, 5);
    EXPECT_EQ(events, Strings{"b.MouseEnter"});
    EXPECT_EQ(b->ButtonState(), 2);
    EXPECT_TRUE(b->MouseInside());
    MoveTo(b->SurfaceWindow(), 300, 200);
    EXPECT_EQ(events, (Strings{"b.MouseEnter", "b.MouseLeave"}));
    EXPECT_EQ(b->ButtonState(), 1);
    MoveTo(b->SurfaceWindow(), 5, 5);
    // TrackMouseEvent reports a leave once per request, so a second MouseEnter shows that the
    // button notices a new entry after the pointer has left.
    EXPECT_EQ(EventsOf("b.MouseEnter").size(), 2u);
}

TEST_F(Input, HoverNeedsATrackingFunction) {
    // The export is hidden before the button is loaded, because the loading button picks its
    // tracking function. With user32's gone it falls back to the one in comctl32, and with both
    // gone it neither tracks nor subclasses.
    kernel::HideExport("user32", "TrackMouseEvent", true);
    auto viaComctl = Load("c");
    EXPECT_FALSE(viaComctl->TrackWithUser32());
    MoveTo(viaComctl->SurfaceWindow(), 5, 5);
    MoveTo(viaComctl->SurfaceWindow(), 300, 200);
    EXPECT_EQ(events, (Strings{"c.MouseEnter", "c.MouseLeave"}));
    kernel::HideExport("comctl32", "_TrackMouseEvent", true);
    auto none = Load("n");
    // The exports come back before the checks, so that a failing check cannot leave them hidden
    // for later tests. The button loaded without them does not pick them up afterwards.
    kernel::HideExport("user32", "TrackMouseEvent", false);
    kernel::HideExport("comctl32", "_TrackMouseEvent", false);
    EXPECT_FALSE(none->HoverTracking());
    EXPECT_FALSE(none->Subclassed());
}

// Subclassing needs both storage and run mode. The first button has run mode but no storage, the
// second has storage but sits in the designer, and moving over either raises no event.
TEST_F(Input, NothingIsSubclassedInTheDesignerOrForANewInstance) {
    auto placed = Place("p", nullptr);
    EXPECT_FALSE(placed->Subclassed());
    form->SetUserMode(false);
    auto designed = Load("d");
    EXPECT_FALSE(designed->Subclassed());
    for (auto* b : {placed.get(), designed.get()}) {
        MoveTo(b->SurfaceWindow(), 5, 5);
        MoveTo(b->SurfaceWindow(), 300, 200);
    }
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(designed->ButtonState(), 2);  // the designer shows the hot look
}

TEST_F(Input, TheDesignerKeepsTheWindowsXPState) {
    form->SetUserMode(false);
    auto b = Load("b", {{"Style", base::Variant(int32_t{5})}});
    // Style 5 stays normal (1) in the designer, where a button loaded with the default style shows
    // the hot state (2).
    EXPECT_EQ(b->ButtonState(), 1);
}

TEST_F(Input, ShowTakesTheContainersTooltipAndHideGivesItBack) {
    auto b = Place("b", nullptr, 75, 23, "hint");
    // The text moves rather than being copied: the extender's is emptied while the button is
    // shown. Hiding the button puts it back, so the container does not lose it.
    EXPECT_EQ(b->ToolTip(), "hint");
    EXPECT_EQ(ExtenderOf("b").ToolTipText(), "");
    ExtenderOf("b").SetVisible(false);
    EXPECT_EQ(ExtenderOf("b").ToolTipText(), "hint");

    // With nothing to take, the control's own text stays and nothing is given back.
    auto own = Load("own", {{"ToolTipText", base::Variant("mine")}});
    EXPECT_EQ(own->ToolTip(), "mine");
    ExtenderOf("own").SetVisible(false);
    EXPECT_EQ(ExtenderOf("own").ToolTipText(), "");
}

TEST_F(Input, FocusIsTrackedForTheFocusLooks) {
    auto b = Load("b");
    auto other = Load("other");
    SetFocus(b->SurfaceWindow());
    EXPECT_TRUE(b->HasFocus());
    SetFocus(other->SurfaceWindow());
    // The button losing the focus has to clear its own flag, or two buttons would draw the focus
    // look at once.
    EXPECT_FALSE(b->HasFocus());
    EXPECT_TRUE(other->HasFocus());
}

TEST_F(Input, RedrawsWhenTheThemeChanges) {
    auto b = Load("b", {{"Style", base::Variant(int32_t{ridadude::isbWindowsTheme})}}, 40, 20);
    const COLORREF themed = PixelAt(*b, 20, 10);
    theme::SetThemesEnabled(false);  // tells every window WM_THEMECHANGED
    auto plain = Load("c", {{"Style", base::Variant(int32_t{ridadude::isbWindowsTheme})}}, 40, 20);
    ASSERT_NE(PixelAt(*plain, 20, 10), themed);
    EXPECT_EQ(PixelAt(*b, 20, 10), PixelAt(*plain, 20, 10));
}

TEST_F(Input, RedrawsWhenTheSystemColoursChange) {
    auto b = Load("b", {{"Style", base::Variant(int32_t{ridadude::isbJava})}}, 40, 20);
    ASSERT_EQ(PixelAt(*b, 20, 10), GetSysColor(COLOR_BTNFACE));
    const INT index = COLOR_BTNFACE;
    const COLORREF green = 0x0000C000;
    // This changes the colours for the whole simulated system. The fixture resets the scheme in
    // SetUp, so the green does not reach the next test.
    SetSysColors(1, &index, &green);
    // No Refresh is called: the button has to redraw its stored image on hearing of the colour
    // change.
    EXPECT_EQ(PixelAt(*b, 20, 10), green);
}

}  // namespace
}  // namespace ridadude_test
