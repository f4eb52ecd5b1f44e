// tzSmartButton: its layout in twips, the bevels and hover by capture, the events of the
// surface and of its children, the pass-through properties and the persistence.
#include <gtest/gtest.h>

#include "buttons/tzSmartButton/tzSmartButton.h"
#include "host/platform/kernel/clock.h"
#include "host/runtime/dispatch.h"
#include "tests/support/smartbutton_host.h"

namespace smartbuttons_test {
namespace {

using smartbuttons::tzSmartButton;
using Ids = std::vector<int32_t>;

constexpr int32_t kClick = tzSmartButton::kEventClick;
constexpr int32_t kMouseMove = tzSmartButton::kEventMouseMove;
constexpr int32_t kMouseOut = tzSmartButton::kEventMouseOut;
constexpr int32_t kMouseUp = tzSmartButton::kEventMouseUp;
constexpr uint32_t kFace = 0xD4D0C8;

// Pixel positions in these tests are client pixels while the control's properties are in twips, at
// 15 twips to the pixel: the default 5205 by 1665 twips is 347 by 111 pixels, so the last column
// is 346 and the last row 110. The lists of raised events, property changes and errors come from
// the host fixture and go on growing until a test clears them.
class TzSmartButtonTest : public SmartButtonHost {
  protected:
    // Without a height the placement leaves the size open and the control takes its own default.
    // With a storage the control starts from the stored values rather than as a new instance,
    // which gives it different defaults, such as the caption.
    runtime::ExtenderRef PlaceButton(const std::string& name,
                                     runtime::PropertyBag* storage = nullptr,
                                     std::optional<float> height = {}) {
        runtime::Placement p;
        p.name = name;
        p.left = 0;
        p.top = 0;
        p.height = height;
        // A given height brings the default width along, so cases that vary the height still have
        // the horizontal layout of the default size.
        if (height) p.width = 5205;
        return form->AddControl("Vellacord.tzSmartButton", p, storage);
    }
    // The cast is unchecked, so the extender must be one that PlaceButton returned.
    static std::shared_ptr<tzSmartButton> Button(const runtime::ExtenderRef& e) {
        return std::static_pointer_cast<tzSmartButton>(e->ControlObject());
    }
    // Reads the image of the control itself, where the bevel lines are drawn. Use ScreenPixel when
    // the label or the picture is to be seen.
    static uint32_t ImagePixel(const runtime::ExtenderRef& e, int x, int y) {
        return ImageOf(*Button(e))->Pixel(x, y);
    }
    // What the screen shows at the control's client pixel (x, y), child windows included.
    static uint32_t ScreenPixel(const runtime::ExtenderRef& e, int x, int y) {
        // Pending messages are handled before the screen is composed, so a repaint that a property
        // put or a mouse move has asked for is in the pixels that are read.
        user::PumpPending();
        POINT p{x, y};
        ClientToScreen(e->Window(), &p);
        return user::ComposeScreen()->Pixel(p.x, p.y);
    }
};

TEST_F(TzSmartButtonTest, TheLayoutFollowsTheExtentInTwips) {
    auto e = PlaceButton("b");
    auto b = Button(e);
    EXPECT_FLOAT_EQ(b->Width(), 5205);
    EXPECT_FLOAT_EQ(b->Height(), 1665);
    // Picture1 leaves a margin of 20 twips on each side: 5205 - 40 = 5165. The label begins where
    // the box ends, at 20 + 1370 = 1390, takes two thirds of the width, 3470, and is centred by
    // (5205 - 3470) / 2 = 867.5.
    EXPECT_FLOAT_EQ(b->Picture1().Left(), 20);
    EXPECT_FLOAT_EQ(b->Picture1().Top(), 20);
    EXPECT_FLOAT_EQ(b->Picture1().Width(), 5165);
    EXPECT_FLOAT_EQ(b->Picture1().Height(), 1370);
    EXPECT_FLOAT_EQ(b->Label1().Width(), 3470);
    EXPECT_FLOAT_EQ(b->Label1().Top(), 1390);
    EXPECT_FLOAT_EQ(b->Label1().Left(), 867.5);
    // Image1 is placed relative to Picture1, not to the control. Its 32 pixels are 480 twips, so
    // centring gives (5165 - 480) / 2 = 2342.5 across and (1370 - 480) / 2 = 445 down.
    EXPECT_FLOAT_EQ(b->Image1().Left(), 2342.5);
    EXPECT_FLOAT_EQ(b->Image1().Top(), 445);
    EXPECT_TRUE(b->Image1().Visible());
}

TEST_F(TzSmartButtonTest, ALowControlGrowsAndALowBoxHidesThePicture) {
    struct Case {
        float height;
        float expectedHeight;
        bool imageVisible;
    } cases[] = {{200, 355, false}, {800, 800, true}, {700, 700, false}};
    for (const Case& c : cases) {
        auto e = PlaceButton("b" + std::to_string(static_cast<int>(c.height)), nullptr, c.height);
        auto b = Button(e);
        EXPECT_FLOAT_EQ(b->Height(), c.expectedHeight) << c.height;
        EXPECT_EQ(b->Image1().Visible(), c.imageVisible) << c.height;
        // The label stays directly below the box at whatever height results, including the one the
        // control has raised by itself.
        EXPECT_FLOAT_EQ(b->Label1().Top(), b->Picture1().Top() + b->Picture1().Height());
        EXPECT_FLOAT_EQ(b->Label1().Width(), 3470);
    }
}

TEST_F(TzSmartButtonTest, ANewInstanceShowsThePlaceholderAndItsCaption) {
    // No storage is passed, so this is the path of a new instance. Its caption is the class name,
    // unlike the "SmartButton" that a storage without a caption gives.
    auto e = PlaceButton("b");
    auto b = Button(e);
    EXPECT_EQ(runtime::GetProperty(e, "Caption").ToString(), "tzSmartButton");
    EXPECT_EQ(b->Label1().Alignment(), 2);
    EXPECT_FALSE(b->GetFontTransparent());
    auto picture = b->GetPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->PixelWidth(), 32);
    EXPECT_EQ(picture->Type(), runtime::kPictureBitmap);
    // Image1 stands at (1 + 156, 1 + 30) pixels; its frame is dark grey, its face light grey.
    EXPECT_EQ(ScreenPixel(e, 157, 31), 0x808080u);
    // Four pixels in from the corner of the picture is past its frame, and the next check, one
    // pixel to the left of it, is already outside. Together they pin both the position and the
    // frame.
    EXPECT_EQ(ScreenPixel(e, 161, 35), 0xC0C0C0u);
    EXPECT_EQ(ScreenPixel(e, 156, 31), kFace);  // Picture1's button-face background
}

TEST_F(TzSmartButtonTest, TheLabelShowsItsBackColorOnTheControl) {
    auto e = PlaceButton("b");
    auto b = Button(e);
    const RECT label = b->Label1().PixelRect();
    EXPECT_EQ(ScreenPixel(e, label.left + 1, label.top + 1), kFace);
    // The property takes its colour with red in the lowest byte, while Pixel returns red in the
    // highest, so 0x0000FF is read back as 0xFF0000.
    runtime::PutProperty(e, "BackColor", base::Variant(int32_t{0x0000FF}));
    EXPECT_EQ(ScreenPixel(e, label.left + 1, label.top + 1), 0xFF0000u);
    EXPECT_EQ(ScreenPixel(e, label.left - 1, label.top + 1), kFace);  // the surface around it
}

TEST_F(TzSmartButtonTest, MovesInsideRaiseTheBevelUnderCaptureAndAMoveOutsideClearsIt) {
    auto e = PlaceButton("b");
    auto b = Button(e);
    raised.clear();
    MoveTo(e->Window(), 200, 10);
    // One move raises both events, in this order. MouseOut is therefore raised for moves inside
    // the control too, and a host can't take it as a sign that the pointer has left.
    EXPECT_EQ(RaisedIds(), (Ids{kMouseMove, kMouseOut}));
    EXPECT_EQ(GetCapture(), e->Window());
    // Top and left white along the edges; right and bottom black 20 twips inside.
    EXPECT_EQ(ImagePixel(e, 10, 0), 0xFFFFFFu);
    EXPECT_EQ(ImagePixel(e, 0, 50), 0xFFFFFFu);
    // The dark lines stand at the extent less 20 twips: (5205 - 20) / 15 = 345.7 rounds to column
    // 346, and (1665 - 20) / 15 = 109.7 rounds to row 110.
    EXPECT_EQ(ImagePixel(e, 346, 50), 0x000000u);
    EXPECT_EQ(ImagePixel(e, 50, 110), 0x000000u);
    MoveTo(e->Window(), 201, 10);
    EXPECT_EQ(RaisedIds(), (Ids{kMouseMove, kMouseOut, kMouseMove, kMouseOut}));

    // Without the capture this move would go to the form, and the control would never learn that
    // the pointer had left. The control raises its two events once more, gives up the capture and
    // draws its edges in the face colour.
    MoveTo(form->SurfaceWindow(), 390, 290);  // the capture brings this move to the control
    EXPECT_EQ(raised.size(), 6u);
    EXPECT_EQ(GetCapture(), 0u);
    EXPECT_EQ(ImagePixel(e, 10, 0), kFace);
    EXPECT_EQ(ImagePixel(e, 346, 50), kFace);
}

TEST_F(TzSmartButtonTest, APressSinksTheBevelUntilTheRelease) {
    struct Case {
        int button;
        int releaseX;  // client pixels; beyond 347 is outside
        Ids afterRelease;
        bool captured;
    } cases[] = {
        {1, 200, {kMouseUp, kMouseOut, kClick}, true},
        {2, 200, {kMouseUp, kMouseOut, kClick}, true},
        {1, 380, {kMouseUp, kMouseOut}, false},
    };
    auto e = PlaceButton("b");
    for (const Case& c : cases) {
        // Consecutive presses come at the same spot, so the clock moves on by more than the usual
        // double-click time of 500 ms to keep them single clicks.
        kernel::clock::Advance(1000);
        MoveTo(e->Window(), 200, 10);
        raised.clear();
        // The starting value -1 is neither state of IsPressed, so the check below also fails when
        // MouseDown isn't raised at all.
        int16_t seenPressed = -1;
        onRaised = [&](const std::string& name, runtime::CallArgs) {
            if (name == "MouseDown") seenPressed = Button(e)->IsPressed();
        };
        Press(c.button);
        EXPECT_EQ(seenPressed, 0) << "the host's MouseDown runs before the bevel changes";
        // The pressed bevel swaps the two hover colours: the top edge turns black and the right
        // edge white.
        EXPECT_EQ(ImagePixel(e, 10, 0), 0x000000u);
        EXPECT_EQ(ImagePixel(e, 346, 50), 0xFFFFFFu);
        MoveTo(e->Window(), c.releaseX, 10);  // no hover logic while pressed
        EXPECT_EQ(ImagePixel(e, 10, 0), 0x000000u);
        raised.clear();
        Release(c.button);
        // MouseUp and MouseOut are raised wherever the button is released, but Click needs the
        // pointer inside: x = 200 gives it for either button, and x = 380, beyond the width of
        // 347, doesn't.
        EXPECT_EQ(RaisedIds(), c.afterRelease) << c.button << " at " << c.releaseX;
        EXPECT_EQ(GetCapture() == e->Window(), c.captured);
        // A release inside goes back to the hover state, with the raised bevel and the capture. A
        // release outside ends with a flat edge and no capture.
        EXPECT_EQ(ImagePixel(e, 10, 0), c.captured ? 0xFFFFFFu : kFace);
        // The callback refers to seenPressed, which dies with this pass of the loop, so it must be
        // removed before the pass ends.
        onRaised = nullptr;
        // Leaving the control drops the capture and bevel that an inside release kept, so the next
        // case starts flat.
        MoveTo(form->SurfaceWindow(), 390, 290);
    }
}

TEST_F(TzSmartButtonTest, TheHostCanCallMouseOutWithAPointOfItsOwn) {
    auto e = PlaceButton("b");
    struct Case {
        float x, y;
        bool inside;
    } cases[] = {{5205, 1665, true}, {0, 0, true}, {5206, 10, false}, {10, -1, false}};
    for (const Case& c : cases) {
        raised.clear();
        auto result = runtime::CallMethod(e, "UserControl_MouseOut",
                                          {base::Variant(int16_t{0}), base::Variant(int16_t{0}),
                                           base::Variant(c.x), base::Variant(c.y)});
        EXPECT_TRUE(result.IsEmpty());
        // The call raises MouseOut alone, since no real move took place, yet it sets the capture
        // and the bevel from the given point just as a real one does.
        EXPECT_EQ(RaisedIds(), Ids{kMouseOut});
        EXPECT_EQ(GetCapture() == e->Window(), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(ImagePixel(e, 10, 0), c.inside ? 0xFFFFFFu : kFace);
    }
}

TEST_F(TzSmartButtonTest, TheLabelClicksAndPassesItsMovesInItsOwnCoordinates) {
    auto e = PlaceButton("b");
    auto b = Button(e);
    const RECT label = b->Label1().PixelRect();
    raised.clear();
    MoveTo(e->Window(), label.left + 2, label.top + 1);
    // The count must be right before raised[0] is read. Its arguments 2 and 3 are the x and y of
    // the move: 2 pixels are 30 twips and 1 pixel is 15.
    ASSERT_EQ(RaisedIds(), (Ids{kMouseMove, kMouseOut}));
    EXPECT_FLOAT_EQ(raised[0].args[2].ToSingle(), 30);  // twips from the label's corner
    EXPECT_FLOAT_EQ(raised[0].args[3].ToSingle(), 15);
    raised.clear();
    Press();
    Release();
    // Over the label a press and release give one Click with no MouseDown or MouseUp, unlike the
    // same action on the surface.
    EXPECT_EQ(RaisedIds(), Ids{kClick});
}

TEST_F(TzSmartButtonTest, PutsGoToTheLabelAndReportWithoutRedrawing) {
    auto e = PlaceButton("b");
    auto b = Button(e);
    struct Case {
        const char* name;
        base::Variant value;
    } cases[] = {
        {"Caption", base::Variant("Open")},
        {"Alignment", base::Variant(int16_t{1})},
        {"BackStyle", base::Variant(int16_t{0})},
        {"FontBold", base::Variant::FromBool(true)},
        {"FontName", base::Variant("Arial")},
        {"FontSize", base::Variant(12.0f)},
        {"ForeColor", base::Variant(int32_t{0xFF})},
        {"FontTransparent", base::Variant::FromBool(true)},
        {"AutoSize", base::Variant::FromBool(true)},
    };
    for (const Case& c : cases) {
        changes.clear();
        runtime::PutProperty(e, c.name, c.value);
        // Comparing the whole list proves that a put reports one change under its own name, and
        // that setting one font property doesn't report the others.
        EXPECT_EQ(changes, std::vector<std::string>{c.name});
        EXPECT_EQ(runtime::GetProperty(e, c.name).ToString(), c.value.ToString()) << c.name;
    }
    EXPECT_EQ(b->Label1().Caption(), "Open");
    EXPECT_EQ(b->Label1().Font()->Name(), "Arial");
    EXPECT_FLOAT_EQ(b->Label1().Top(), 1390);  // no re-layout, even with AutoSize
    EXPECT_NE(b->Label1().Width(), 3470);      // the label itself fits its caption
    // The label does the range check and the button lets its error through: 380 is the number for
    // an invalid property value.
    try {
        runtime::PutProperty(e, "Alignment", base::Variant(int16_t{5}));
        FAIL() << "the label accepted 5";
    } catch (const base::Error& err) {
        EXPECT_EQ(err.number, 380);
    }
}

TEST_F(TzSmartButtonTest, AStorageWithoutCaptionGivesTheStoredDefault) {
    runtime::PropertyBag bag;
    auto e = PlaceButton("b", &bag);
    auto b = Button(e);
    // A missing entry falls back to the stored default, not to the class name that a new instance
    // shows.
    EXPECT_EQ(b->GetCaption(), "SmartButton");
    // Image1 holds the empty picture once Nothing is put.
    ASSERT_NE(b->GetPicture(), nullptr);
    EXPECT_TRUE(b->GetPicture()->IsEmpty());
    EXPECT_EQ(b->GetBackStyle(), 1);
    EXPECT_EQ(b->GetFontName(), "MS Sans Serif");  // the ambient font
}

TEST_F(TzSmartButtonTest, AStoredFontWithoutNameOrSizeEntriesKeepsItsOwn) {
    runtime::PropertyBag bag;
    bag.WriteFont("Font", runtime::StdFont::Create("Arial", 12));
    bag.WriteBoolean("FontBold", true);
    // This entry is there to be checked last: its value arrives only if the missing FontName and
    // FontSize entries don't break off the reading.
    bag.WriteLong("ForeColor", 0xFF);
    auto e = PlaceButton("b", &bag);
    auto b = Button(e);
    EXPECT_TRUE(errors.empty());
    // The missing name and size must not overwrite the stored font with defaults, whereas the
    // separate FontBold entry is applied on top of it.
    EXPECT_EQ(b->GetFontName(), "Arial");
    EXPECT_FLOAT_EQ(b->GetFontSize(), 12);
    EXPECT_TRUE(b->GetFontBold());
    EXPECT_EQ(b->GetForeColor(), 0xFFu);  // reading went on to the end
}

TEST_F(TzSmartButtonTest, ASaveKeepsEverythingButTheHyperlinkObject) {
    auto e = PlaceButton("b");
    auto b = Button(e);
    b->PutHyperLink(runtime::StdFont::Create());  // any object
    b->PutFontItalic(true);
    b->PutFontTransparent(true);
    runtime::PropertyBagRef bag = form->SaveControl(*e);
    EXPECT_FALSE(bag->Contains("HyperLink"));
    EXPECT_TRUE(bag->Contains("Caption"));  // "tzSmartButton" is not the stored default
    EXPECT_TRUE(bag->Contains("FontName"));
    EXPECT_TRUE(bag->Contains("Picture"));
    // The second control reads the bag just saved, so what follows checks the whole round trip.
    // The bag reference must outlive this call because a bare pointer is passed.
    auto again = PlaceButton("c", bag.get());
    auto c = Button(again);
    EXPECT_EQ(c->GetCaption(), "tzSmartButton");
    EXPECT_TRUE(c->GetFontItalic());
    EXPECT_TRUE(c->GetFontTransparent());
    ASSERT_NE(c->GetPicture(), nullptr);
    EXPECT_EQ(c->GetPicture()->PixelWidth(), 32);
    // The object put on the first control was left out of the bag, so the second one starts with
    // none.
    EXPECT_EQ(c->GetHyperLink(), nullptr);
}

TEST_F(TzSmartButtonTest, MembersCarryTheirDispatchIds) {
    const runtime::ClassDesc& d = tzSmartButton::Class();
    // Hosts bind to members by these numbers, so they must stay fixed when members are added or
    // moved. Font has the standard id -512.
    EXPECT_EQ(d.FindDispid("UserControl_MouseOut"), 0x60030019);
    EXPECT_EQ(d.FindDispid("Picture"), 0x68030010);
    EXPECT_EQ(d.FindDispid("Font"), -512);
    EXPECT_EQ(d.FindDispid("HyperLink"), 0x68030000);
    ASSERT_EQ(d.events.size(), 5u);
    EXPECT_EQ(d.events[3].name, "MouseOut");
    // Event ids count from 1 while the list counts from 0, so the fourth event has index 3 and id
    // 4.
    EXPECT_EQ(d.events[3].dispid, 4);
    EXPECT_EQ(runtime::FindClass("Vellacord.tzSmartButton"), &d);
}

}  // namespace
}  // namespace smartbuttons_test

namespace smartbuttons_test {
namespace {

using Resources = SmartButtonHost;

// Compares the kinds one by one rather than by their sum, so a pen left behind can't be hidden by
// a brush that went away.
bool SameCounts(const gdi::ObjectCounts& a, const gdi::ObjectCounts& b) {
    return a.pens == b.pens && a.brushes == b.brushes && a.fonts == b.fonts &&
           a.bitmaps == b.bitmaps && a.regions == b.regions && a.dcs == b.dcs &&
           a.icons == b.icons && a.others == b.others;
}

TEST_F(Resources, DestroyedButtonsLeaveNoGdiObjectBehind) {
    // The form is refreshed before both counts, so that they are taken in the same state and
    // differ only by what the buttons left.
    form->Refresh();
    const gdi::ObjectCounts before = gdi::LiveObjectCounts();
    {
        runtime::Placement p;
        p.name = "ty";
        p.width = 1500;
        p.height = 600;
        auto ty = form->AddControl("Vellacord.tySmartButton", p);
        p.name = "tz";
        p.top = 1000;
        // The placement is reused for the second button. Clearing the size lets it take its
        // default one instead of 1500 by 600.
        p.width.reset();
        p.height.reset();
        auto tz = form->AddControl("Vellacord.tzSmartButton", p);
        auto picture = SolidPicture(32, 32, 0xFF0000);
        runtime::PutPropertyRef(ty, "Picture",
                                base::Variant(std::static_pointer_cast<base::Object>(picture)));
        MoveTo(ty->Window(), 10, 10);
        Press();
        Release();
        MoveTo(tz->Window(), 10, 10);
        Press();
        Release();
        MoveTo(form->SurfaceWindow(), 390, 290);
        user::RunFor(20);
        // Proves that the buttons did create bitmaps while they lived; otherwise the equal counts
        // at the end would show nothing.
        EXPECT_GT(gdi::LiveObjectCounts().bitmaps, before.bitmaps);
        // The buttons are destroyed explicitly, and the references to them and to the picture end
        // with the block, before the last count is taken.
        ty->Destroy();
        tz->Destroy();
    }
    form->Refresh();
    EXPECT_TRUE(SameCounts(gdi::LiveObjectCounts(), before));
}

}  // namespace
}  // namespace smartbuttons_test
