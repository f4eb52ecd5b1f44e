// Placement, timers, windowless drawing and routing, control arrays, late binding.
#include "host/runtime/intrinsics/containers.h"
#include "host/runtime/intrinsics/windowless.h"
#include "tests/runtime/intrinsics/fixture.h"
#include "tests/support/runtime_host.h"

namespace intrinsics_test {
namespace {

using namespace runtime::intrinsics;

class Basics : public IntrinsicHost {};

// The tick due exactly at the end of the run counts: 3000 / 1000 gives 3 and 3000 / 250 gives 12.
// Interval 0 means no ticks, not ticks without pause.
TEST_F(Basics, TimerFiresOncePerIntervalAndNeverAtZero) {
    struct Case {
        int32_t interval;
        int expected;
    };
    for (Case c : {Case{1000, 3}, Case{0, 0}, Case{250, 12}}) {
        events.clear();
        auto timer = Add<Timer>("Timer1", 0, 0);
        timer->SetInterval(c.interval);
        user::RunFor(3000);
        EXPECT_EQ(Count("Timer1.Timer"), c.expected) << c.interval;
        // Each round reuses the name Timer1, so a timer left running would add its ticks to the
        // next round's count.
        timer->Destroy();
    }
}

// The 600 ms before the timer was disabled are forgotten. Enabled again, it needs a full 1000 ms,
// not the remaining 400: nothing at 999, one tick at 1000.
TEST_F(Basics, DisabledTimerStopsAndRestartsItsCount) {
    auto timer = Add<Timer>("Timer1", 0, 0);
    timer->SetInterval(1000);
    user::RunFor(600);
    timer->SetEnabled(false);
    user::RunFor(2000);
    EXPECT_EQ(Count("Timer1.Timer"), 0);
    timer->SetEnabled(true);
    user::RunFor(999);
    EXPECT_EQ(Count("Timer1.Timer"), 0);
    user::RunFor(1);
    EXPECT_EQ(Count("Timer1.Timer"), 1);
}

TEST_F(Basics, ExtentsStayExactInTheContainersScale) {
    form->SetScaleMode(runtime::kScalePixels);
    auto label = Add<Label>("Label1", 10.25f, 20.5f, 100.75f, 30.125f);
    EXPECT_FLOAT_EQ(label->Left(), 10.25f);
    EXPECT_FLOAT_EQ(label->Width(), 100.75f);
    // Only the pixel rectangle is rounded; Left and Width above keep their fractions.
    RECT r = label->PixelRect();
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);  // 20.5 rounds half to even
    EXPECT_EQ(r.right - r.left, 101);
    runtime::PutProperty(label, "Left", base::Variant(2.5f));
    EXPECT_FLOAT_EQ(runtime::GetProperty(label, "Left").ToSingle(), 2.5f);
    // Move with two arguments changes the position alone. The width must still be 100.75, not the
    // 101 pixels the label was rounded to.
    runtime::CallMethod(label, "Move", {base::Variant(1.0f), base::Variant(2.0f)});
    EXPECT_FLOAT_EQ(label->Top(), 2.0f);
    EXPECT_FLOAT_EQ(label->Width(), 100.75f);
}

TEST_F(Basics, LateBoundMembersByNameAndDispid) {
    auto label = Add<Label>("Label1", 0, 0);
    runtime::PutProperty(label, "Caption", base::Variant("Hello"));
    EXPECT_EQ(label->Caption(), "Hello");
    // The name and the dispid must lead to the same property, so the caption put by name is read
    // back by number.
    EXPECT_EQ(runtime::GetPropertyById(label, runtime::kDispidCaption).ToString(), "Hello");
    EXPECT_EQ(runtime::TypeNameOf(base::Variant(std::static_pointer_cast<base::Object>(label))),
              "Label");
    // A value the property does not accept and a name the class does not have both raise
    // base::Error, instead of being ignored or returning an empty value.
    EXPECT_THROW(runtime::PutProperty(label, "Alignment", base::Variant(int16_t{3})), base::Error);
    EXPECT_THROW(runtime::GetProperty(label, "NoSuchThing"), base::Error);
    EXPECT_TRUE(FindIntrinsic("VB.CommandButton") || FindIntrinsic("Label"));
}

// The label covers pixels 0 to 100 and the box, its own window, 50 to 150, so the three points
// test the label alone, the overlap and the box alone. Colours are set as 0x00BBGGRR but
// ScreenPixel gives 0xRRGGBB: 0x000000FF reads back as 0xFF0000.
TEST_F(Basics, WindowlessLabelIsDrawnBeneathAWindowedPictureBox) {
    auto label = Add<Label>("Label1", 0, 0, 1500, 1500);
    label->SetBackColor(0x000000FF);
    auto box = Add<PictureBox>("Picture1", 750, 750, 1500, 1500);
    box->SetBorderStyle(0);
    box->Surface().SetBackColor(0x0000FF00);
    EXPECT_EQ(ScreenPixel(20, 20), 0xFF0000u);  // the label alone
    EXPECT_EQ(ScreenPixel(70, 70), 0x00FF00u);  // the box covers the label
    EXPECT_EQ(ScreenPixel(120, 120), 0x00FF00u);
}

TEST_F(Basics, LabelClickReachesTheWiredContainerInTwipsFromItsCorner) {
    form->SetScaleMode(runtime::kScalePixels);
    auto label = Add<Label>("Label1", 100, 50, 80, 20);
    // The start value -1 shows if MouseDown never came, since both expected values are positive.
    float x = -1, y = -1;
    onEvent = [&](Intrinsic&, const std::string& event, runtime::CallArgs args) {
        if (event != "MouseDown") return;
        x = args[2].Deref().ToSingle();
        y = args[3].Deref().ToSingle();
    };
    ClickAt(form->ContainerWindow(), 104, 53);
    EXPECT_EQ(events,
              (std::vector<std::string>{"Label1.MouseDown", "Label1.MouseUp", "Label1.Click"}));
    // The click lies 4 and 3 pixels inside the label, so x = 4 * 15 = 60 and y = 3 * 15 = 45
    // twips, even though the form's scale is pixels.
    EXPECT_FLOAT_EQ(x, 60);
    EXPECT_FLOAT_EQ(y, 45);
}

// The clock is not moved between the clicks, so they pair up: DblClick takes the place of the
// second MouseDown, and the second MouseUp brings no second Click.
TEST_F(Basics, LabelDoubleClickSequence) {
    form->SetScaleMode(runtime::kScalePixels);
    Add<Label>("Label1", 0, 0, 80, 20);
    ClickAt(form->ContainerWindow(), 5, 5);
    ClickAt(form->ContainerWindow(), 5, 5);
    EXPECT_EQ(events,
              (std::vector<std::string>{"Label1.MouseDown", "Label1.MouseUp", "Label1.Click",
                                        "Label1.DblClick", "Label1.MouseUp"}));
}

TEST_F(Basics, ControlsLeaveNoGdiObjectsBehind) {
    // Counts are compared with this snapshot and not with zero, so that whatever the host itself
    // holds drops out.
    gdi::ObjectCounts before = gdi::LiveObjectCounts();
    for (const char* name : {"PictureBox", "Label", "Image", "Shape", "Frame", "CommandButton",
                             "CheckBox", "OptionButton", "TextBox", "ListBox", "Timer", "Menu"}) {
        runtime::Placement p;
        p.name = std::string(name) + "1";
        auto control = CreateIntrinsic(name, *form, p);
        ASSERT_TRUE(control) << name;
        EXPECT_EQ(
            runtime::TypeNameOf(base::Variant(std::static_pointer_cast<base::Object>(control))),
            name);
        // Without painting, a control might never create its pens, brushes or fonts, and the
        // comparison at the end would prove little.
        user::ComposeScreen();  // paints it
        control->Destroy();
    }
    user::ComposeScreen();
    gdi::ObjectCounts after = gdi::LiveObjectCounts();
    EXPECT_EQ(after.fonts, before.fonts);
    EXPECT_EQ(after.pens, before.pens);
    EXPECT_EQ(after.brushes, before.brushes);
    EXPECT_EQ(after.bitmaps, before.bitmaps);
    EXPECT_EQ(after.dcs, before.dcs);
    EXPECT_EQ(form->ControlList().Count(), 0u);
    EXPECT_THROW(CreateIntrinsic("NoSuchControl", *form, runtime::Placement{}), base::Error);
}

TEST_F(Basics, OwnHandlerWinsAndDisabledLabelLeavesInputToTheContainer) {
    form->SetScaleMode(runtime::kScalePixels);
    auto label = Add<Label>("Label1", 0, 0, 80, 20);
    std::vector<std::string> own;
    // A handler set on the control replaces the container's wiring for it, so events stays empty.
    // Once disabled, the label gets no click even through its own handler.
    label->SetEventHandler([&](Intrinsic&, const std::string& event, runtime::CallArgs) {
        if (event != "MouseMove") own.push_back(event);
    });
    ClickAt(form->ContainerWindow(), 5, 5);
    EXPECT_EQ(own, (std::vector<std::string>{"MouseDown", "MouseUp", "Click"}));
    EXPECT_TRUE(events.empty());
    own.clear();
    label->SetEnabled(false);
    ClickAt(form->ContainerWindow(), 5, 5);
    EXPECT_TRUE(own.empty());
}

TEST_F(Basics, ControlArrayPassesIndexFirst) {
    form->SetScaleMode(runtime::kScalePixels);
    auto a = Add<Label>("lblKey", 0, 0, 40, 20, nullptr, 0);
    auto b = Add<Label>("lblKey", 50, 0, 40, 20, nullptr, 1);
    int16_t index = -1;
    onEvent = [&](Intrinsic&, const std::string& event, runtime::CallArgs args) {
        // For a member of a control array the index comes before the event's usual arguments, so
        // those move up by one place. The click at x = 60 falls in b, which covers 50 to 90, hence
        // index 1.
        if (event == "Click") index = args[0].Deref().ToInteger();
    };
    ClickAt(form->ContainerWindow(), 60, 5);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(Count("lblKey.Click(1)"), 1);
    EXPECT_EQ(FindControl(*form, "LBLKEY", 1), b);
    EXPECT_EQ(FindControl(*form, "lblKey", 0), a);
    // An array member is found only with its index; the bare name gives null, as does an index
    // that is not in use.
    EXPECT_FALSE(FindControl(*form, "lblKey"));
    EXPECT_FALSE(FindControl(*form, "lblKey", 2));
}

TEST_F(Basics, WindowlessChildOfPictureBoxTakesItsInput) {
    auto box = Add<PictureBox>("Picture1", 0, 0, 3000, 3000);
    box->SetBorderStyle(0);
    box->Surface().SetScaleMode(runtime::kScalePixels);
    auto label = Add<Label>("Label1", 10, 10, 50, 20, box.get());
    EXPECT_EQ(label->PixelRect().left, 10);
    EXPECT_EQ(runtime::GetProperty(label, "Container").ToObject(),
              std::static_pointer_cast<base::Object>(box));
    EXPECT_EQ(runtime::GetProperty(box, "Container").ToObject(),
              std::static_pointer_cast<base::Object>(form));
    // The click goes to the box's window, which passes it to the label covering (10, 10) to (60,
    // 30). The box must not report it too; the one at (100, 100) misses the label and is the box's
    // own.
    ClickAt(box->Window(), 15, 15);
    EXPECT_EQ(Count("Label1.Click"), 1);
    EXPECT_EQ(Count("Picture1.Click"), 0);
    ClickAt(box->Window(), 100, 100);
    EXPECT_EQ(Count("Picture1.Click"), 1);
}

TEST_F(Basics, UserControlWiresItsOwnLabelInItsScale) {
    runtime::RegisterClass(runtime_test::ProbeControl::Class());
    runtime::Placement at;
    at.name = "Probe1";
    at.left = 1500;
    at.top = 750;
    auto probe = form->AddControl("Vellacord.ProbeControl", at)->ControlObject();
    std::vector<std::string> seen;
    // Wiring comes before the label exists, and the label created afterwards is still covered by
    // it.
    WireEvents(*probe, [&](Intrinsic& source, const std::string& event, runtime::CallArgs) {
        if (event != "MouseMove") seen.push_back(source.Name() + "_" + event);
    });
    runtime::Placement p;
    p.name = "Label1";
    p.left = 10;  // pixels: the control's ScaleMode
    p.top = 5;
    p.width = 40.5f;
    p.height = 12;
    auto label = Create<Label>(*probe, p);
    EXPECT_FLOAT_EQ(label->Width(), 40.5f);
    EXPECT_EQ(label->PixelRect().left, 10);
    ClickAt(probe->SurfaceWindow(), 12, 8);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"Label1_MouseDown", "Label1_MouseUp", "Label1_Click"}));
    EXPECT_TRUE(events.empty());  // the form's wiring sees nothing of it
    // The handler refers to the local variable seen, so it is taken off before that variable goes
    // out of scope.
    WireEvents(*probe, nullptr);
}

TEST_F(Basics, ShapeDrawsItsFillAndBorder) {
    form->SetScaleMode(runtime::kScalePixels);
    form->SetBackColor(0x00FFFFFF);
    auto shape = Add<Shape>("Shape1", 10, 10, 40, 20);
    shape->SetFillStyle(0);
    shape->SetFillColor(0x00FF0000);
    shape->SetBorderColor(0x000000FF);
    EXPECT_EQ(ScreenPixel(10, 10), 0xFF0000u);  // border (red as 0xRRGGBB)
    EXPECT_EQ(ScreenPixel(30, 20), 0x0000FFu);  // fill
    EXPECT_EQ(ScreenPixel(55, 20), 0xFFFFFFu);  // outside
    // The circle's diameter is the shorter side, 20, so it spans x 20 to 40 around (30, 20). Point
    // (12, 12) lies inside the rectangle but outside the circle and shows the form's white.
    shape->SetShapeKind(3);                     // a 20-pixel circle centred in the box
    EXPECT_EQ(ScreenPixel(12, 12), 0xFFFFFFu);
    EXPECT_EQ(ScreenPixel(30, 20), 0x0000FFu);
}

// The control added last starts on top, and ZOrder(0) brings a to the front. Drawing and hit
// testing must agree on that order, so the click goes to A as well.
TEST_F(Basics, ZOrderChangesWhichWindowlessControlIsOnTop) {
    form->SetScaleMode(runtime::kScalePixels);
    auto a = Add<Label>("A", 0, 0, 50, 50);
    auto b = Add<Label>("B", 0, 0, 50, 50);
    a->SetBackColor(0x000000FF);
    b->SetBackColor(0x0000FF00);
    EXPECT_EQ(ScreenPixel(5, 5), 0x00FF00u);
    a->ZOrder(0);
    EXPECT_EQ(ScreenPixel(5, 5), 0xFF0000u);
    ClickAt(form->ContainerWindow(), 5, 5);
    EXPECT_EQ(Count("A.Click"), 1);
}

}  // namespace
}  // namespace intrinsics_test
