// tySmartButton's input: hover entry and end, clicks and the double-click replay, keys with the
// latch, access keys, and the link that every click follows.
#include <gtest/gtest.h>

#include "host/platform/kernel/clock.h"
#include "host/platform/user/input.h"
#include "tests/support/tysmartbutton_host.h"

namespace smartbuttons_test {
namespace {

using smartbuttons::tySmartButton;
using Input = TySmartButtonTest;
using Ids = std::vector<int32_t>;

constexpr int32_t kClick = tySmartButton::kEventClick;
constexpr int32_t kMouseDown = tySmartButton::kEventMouseDown;
constexpr int32_t kMouseMove = tySmartButton::kEventMouseMove;
constexpr int32_t kMouseUp = tySmartButton::kEventMouseUp;
constexpr int32_t kMouseIn = tySmartButton::kEventMouseIn;
constexpr int32_t kMouseOut = tySmartButton::kEventMouseOut;
constexpr int32_t kKeyDown = tySmartButton::kEventKeyDown;
constexpr int32_t kKeyUp = tySmartButton::kEventKeyUp;

// Events other than the pointer's moves over the control.
Ids WithoutMoves(const Ids& ids) {
    Ids out;
    for (int32_t id : ids) {
        if (id != kMouseMove && id != kMouseIn && id != kMouseOut) out.push_back(id);
    }
    return out;
}

// Adds the comparison's result, 0 or 1, for each request. Requests of kind "shell", which mail
// links produce, are left out.
size_t HyperlinkRequests(const std::vector<shell::Request>& requests) {
    size_t n = 0;
    for (const auto& r : requests) n += r.kind == "hyperlink";
    return n;
}

TEST_F(Input, HoverStartsOnTheFirstMoveAndEndsWhenTheTimerFindsAnotherWindow) {
    auto e = PlaceButton("b");
    auto b = Button(e);
    // Drops whatever was raised while the button was being placed, so that the sequence starts
    // with the first move.
    raised.clear();
    MoveTo(e->Window(), 10, 10);
    EXPECT_EQ(RaisedIds(), (Ids{kMouseIn, kMouseMove}));
    EXPECT_TRUE(b->OverTimer().Enabled());
    // With an interval of 10, RunFor(15) below covers one tick and RunFor(30) several.
    EXPECT_EQ(b->OverTimer().Interval(), 10);
    EXPECT_TRUE(b->IsHover());
    MoveTo(e->Window(), 12, 10);
    EXPECT_EQ(RaisedIds(), (Ids{kMouseIn, kMouseMove, kMouseMove}));

    user::RunFor(30);  // still over the control: nothing
    EXPECT_EQ(raised.size(), 3u);
    // The move to the form does not end the hover by itself. The timer's next tick finds the
    // pointer over another window, so the clock has to run before MouseOut can be expected.
    MoveTo(form->SurfaceWindow(), 300, 200);  // over the form
    user::RunFor(15);
    EXPECT_EQ(RaisedIds(), (Ids{kMouseIn, kMouseMove, kMouseMove, kMouseOut}));
    EXPECT_FALSE(b->OverTimer().Enabled());
    EXPECT_FALSE(b->IsHover());
}

TEST_F(Input, MouseOutCarriesTheShiftOfTheLastPressAndKeepsWhatTheHostSets) {
    auto e = PlaceButton("b");
    auto b = Button(e);
    // The event's argument is passed by reference, and the handler overwrites it with 4. The
    // recorded list still shows the value from before the handler ran.
    onRaised = [](const std::string& name, runtime::CallArgs args) {
        if (name == "MouseOut") args[0].Assign(base::Variant(int16_t{4}));
    };
    user::input::Key(VK_SHIFT, true);
    ClickAt(e->Window(), 10, 10);
    user::input::Key(VK_SHIFT, false);
    MoveTo(form->SurfaceWindow(), 300, 200);
    user::RunFor(15);
    ASSERT_EQ(raised.back().name, "MouseOut");
    // Shift is already up when the hover ends, so the 1 comes from the press and not from the
    // present state of the keyboard.
    EXPECT_EQ(raised.back().args[0].ToLong(), 1);
    // The host's value stays in the last shift: the next hover end reports it.
    MoveTo(e->Window(), 10, 10);
    MoveTo(form->SurfaceWindow(), 300, 200);
    user::RunFor(15);
    // No press came in between, so without the handler's value this would be 1 again.
    EXPECT_EQ(raised.back().args[0].ToLong(), 4);
}

TEST_F(Input, APressThatLeavesShowsTheFaceReleasedAndReleasingOutsideDoesNotClick) {
    auto e = PlaceButton("b");
    auto b = Button(e);
    MoveTo(e->Window(), 10, 10);
    Press();
    EXPECT_TRUE(b->IsPressed());
    MoveTo(form->SurfaceWindow(), 300, 200);  // the capture sends the move to the button
    user::RunFor(15);
    // Hover and press are separate states: the timer ends the hover, while the press lasts until
    // the mouse button is released. The face is drawn pressed only while the pointer is over the
    // control.
    EXPECT_FALSE(b->IsHover());
    EXPECT_TRUE(b->IsPressed());
    EXPECT_EQ(PixelAt(e, 0, 0), 0xD4D0C8u);  // drawn released
    MoveTo(e->Window(), 10, 10);
    EXPECT_EQ(PixelAt(e, 0, 0), 0x404040u);  // pressed again on the way back
    MoveTo(form->SurfaceWindow(), 300, 200);
    // Cleared after the pointer has left, so that only the events of the release are compared.
    raised.clear();
    Release();
    EXPECT_EQ(WithoutMoves(RaisedIds()), (Ids{kMouseUp}));
    EXPECT_FALSE(b->IsPressed());
}

TEST_F(Input, ADoubleClickClicksTwiceAndFollowsTheLinkTwice) {
    auto e = PlaceButton("b");
    Button(e)->PutURL("http://x/");
    MoveTo(e->Window(), 10, 10);
    raised.clear();
    // Empties the request list, so that only links followed by the two clicks are counted.
    shell::TakeRequests();
    Press();
    Release();
    // Short enough for the second press to count as a double-click. Windows then sends a
    // double-click message in place of the second button-down, and the control must still report a
    // full MouseDown, Click and MouseUp.
    kernel::clock::Advance(100);
    Press();
    Release();
    // Click comes before MouseUp, both for the first click and for the replayed one.
    EXPECT_EQ(WithoutMoves(RaisedIds()),
              (Ids{kMouseDown, kClick, kMouseUp, kMouseDown, kClick, kMouseUp}));
    EXPECT_EQ(HyperlinkRequests(shell::TakeRequests()), 2u);
}

TEST_F(Input, OnlyTheRightButtonAloneNeverClicks) {
    struct Case {
        int button;
        Ids expected;
    } cases[] = {
        {1, {kMouseDown, kClick, kMouseUp}},
        {2, {kMouseDown, kMouseUp}},
        {4, {kMouseDown, kClick, kMouseUp}},
    };
    auto e = PlaceButton("b");
    auto b = Button(e);
    MoveTo(e->Window(), 10, 10);
    for (const Case& c : cases) {
        // Puts enough time between the cases that a press is not joined with the previous one into
        // a double-click.
        kernel::clock::Advance(1000);
        raised.clear();
        Press(c.button);
        // The right button, 2, raises its mouse events but neither lowers the face nor clicks.
        EXPECT_EQ(b->IsPressed(), c.button != 2) << c.button;
        Release(c.button);
        EXPECT_EQ(WithoutMoves(RaisedIds()), c.expected) << "button " << c.button;
    }
}

TEST_F(Input, SpaceAndEnterClickOnceWhileHeld) {
    auto e = PlaceButton("b");
    auto b = Button(e);
    SetFocus(e->Window());
    raised.clear();
    user::input::Key(VK_SPACE, true);
    EXPECT_TRUE(b->IsPressed());
    user::input::Key(VK_SPACE, true);  // auto-repeat: no second click
    user::input::Key('A', true);       // a second key while Space is held
    // The click comes first, before the KeyDown of the same press, and the latch then holds back
    // further clicks until Space is released. The bare 3 is the id of another event, which follows
    // each KeyDown here, repeats included.
    EXPECT_EQ(WithoutMoves(RaisedIds()), (Ids{kClick, kKeyDown, 3, kKeyDown, 3, kKeyDown, 3}));
    user::input::Key('A', false);
    EXPECT_TRUE(b->IsPressed());  // only Space's release lifts the face
    user::input::Key(VK_SPACE, false);
    EXPECT_FALSE(b->IsPressed());

    raised.clear();
    // The release of Space has cleared the latch, so the first Enter clicks again and its repeat
    // does not.
    user::input::Key(VK_RETURN, true);
    user::input::Key(VK_RETURN, true);
    user::input::Key(VK_RETURN, false);
    Ids keys;
    // Only these three ids are compared, so other events around Enter do not affect the result.
    for (int32_t id : RaisedIds()) {
        if (id == kClick || id == kKeyDown || id == kKeyUp) keys.push_back(id);
    }
    EXPECT_EQ(keys, (Ids{kClick, kKeyDown, kKeyDown, kKeyUp}));
}

TEST_F(Input, AccessKeysClickOnlyAnEnabledButton) {
    auto e = PlaceButton("b");
    auto b = Button(e);
    struct Case {
        bool enabled;
        int16_t key;
        size_t clicks;
    } cases[] = {{true, 13, 1}, {true, 27, 1}, {true, 65, 0}, {false, 13, 0}};
    // Keys 13 and 27 are Enter and Escape; 65, the letter A, does not click. The size check counts
    // all events, so a refused key must raise nothing at all.
    for (const Case& c : cases) {
        b->PutEnabled(c.enabled);
        raised.clear();
        b->RunAccessKeyPress(c.key);
        EXPECT_EQ(raised.size(), c.clicks) << c.key;
    }
}

TEST_F(Input, GoToURLSendsMailToTheShellAndTheRestToTheHyperlinkService) {
    auto e = PlaceButton("b");
    struct Case {
        const char* url;
        const char* kind;  // nullptr: no request
    } cases[] = {
        {"mailto:a@b", "shell"},
        {"http://x/", "hyperlink"},
        {"MAILTO:a@b", "hyperlink"},  // the test is case-sensitive
        {"", nullptr},
    };
    for (const Case& c : cases) {
        runtime::PutProperty(e, "URL", base::Variant(c.url));
        // Discards anything requested before the call, so that the list read afterwards belongs to
        // GoToURL alone.
        shell::TakeRequests();
        runtime::CallMethod(e, "GoToURL");
        auto requests = shell::TakeRequests();
        if (!c.kind) {
            EXPECT_TRUE(requests.empty()) << c.url;
            continue;
        }
        // Stops the test here on a wrong count, because the lines below read requests[0].
        ASSERT_EQ(requests.size(), 1u) << c.url;
        EXPECT_EQ(requests[0].kind, c.kind);
        EXPECT_EQ(requests[0].file, c.url);
        if (std::string(c.kind) == "shell") {
            EXPECT_EQ(requests[0].hwnd, form->SurfaceWindow());
            EXPECT_EQ(requests[0].verb, "open");
            EXPECT_EQ(requests[0].parameters, "");
            EXPECT_EQ(requests[0].directory, "");
            // 1 is SW_SHOWNORMAL.
            EXPECT_EQ(requests[0].show, 1);
        }
    }
}

// ---- the hover picture ----

TEST_F(Input, TheHoverPictureShowsWhileHoveredAndASaveKeepsTheHostsPicture) {
    auto e = PlaceButton("b");
    auto b = Button(e);
    auto normal = SolidPicture(32, 32, 0xFF0000);
    auto hover = SolidPicture(32, 32, 0x0000FF);
    b->PutPicture(normal);
    b->PutPictureHover(hover);
    MoveTo(e->Window(), 10, 10);
    // While hovered, the Picture property itself returns the hover picture. A save at this moment
    // must therefore write the host's picture from elsewhere, or the hover picture would replace
    // it for good.
    EXPECT_EQ(b->GetPicture(), hover);
    runtime::PropertyBagRef bag = form->SaveControl(*e);
    EXPECT_EQ(bag->ReadPicture("Picture"), normal);
    EXPECT_EQ(bag->ReadPicture("PictureHover"), hover);
    MoveTo(form->SurfaceWindow(), 300, 200);
    user::RunFor(15);
    // The end of the hover puts the same picture object back, not a copy.
    EXPECT_EQ(b->GetPicture(), normal);
}

TEST_F(Input, AnEmptyHoverPictureLeavesThePictureAsItIs) {
    auto e = PlaceButton("b");  // a new instance: PictureHover is an empty picture
    auto b = Button(e);
    b->PutCaption("");
    MoveTo(e->Window(), 10, 10);
    // With no picture set and an empty hover picture, hovering has nothing to swap in, and ending
    // the hover must not bring up anything either.
    EXPECT_EQ(b->GetPicture(), nullptr);
    MoveTo(form->SurfaceWindow(), 300, 200);
    user::RunFor(15);
    EXPECT_EQ(b->GetPicture(), nullptr);

    auto normal = SolidPicture(32, 32, 0xFF0000);
    b->PutPicture(normal);
    MoveTo(e->Window(), 10, 10);
    EXPECT_EQ(b->GetPicture(), normal);
    // The 32 x 32 picture is centred on the 100 x 40 button and covers columns 34 to 65, so x = 40
    // lies inside it.
    EXPECT_EQ(PixelAt(e, 40, 10), 0xFF0000u);
}

}  // namespace
}  // namespace smartbuttons_test
