// A form's own input: mouse events by the controls' capture rule, double clicks, its own keys
// (Alt keys included), the focus of a modal show, and a scale that follows the client area.
#include <sstream>

#include "host/base/numbers.h"
#include "host/runtime/intrinsics/form.h"
#include "host/runtime/intrinsics/textbox.h"
#include "tests/runtime/intrinsics/fixture.h"

namespace intrinsics_test {
namespace {

using namespace runtime::intrinsics;

// Puts a second form, the pad, above the host form and turns each of its events into a line of
// text such as "MouseUp(1, 0, 150, 120)", which the tests compare as whole lists. Input is sent in
// client pixels but arrives in twips, 15 to the pixel. A test can set onPadEvent to act from
// inside an event.
class FormInput : public IntrinsicHost {
  protected:
    void SetUp() override {
        IntrinsicHost::SetUp();
        pad = Form::New("fzPad", 200, 100);
        // Without a border the client area equals the form's size, which lets the tests compare
        // Width with ScaleWidth directly.
        pad->SetBorderStyle(0);
        pad->SetEventHandler([this](Form&, const std::string& event, runtime::CallArgs args) {
            // Moves are dropped before both the log and onPadEvent, because every PointAt would
            // otherwise add lines to the expected lists.
            if (event == "MouseMove" && !recordMoves) return;
            std::ostringstream line;
            line << event;
            // An event without arguments is logged as its bare name, such as "Click".
            if (!args.empty()) {
                line << "(";
                for (size_t i = 0; i < args.size(); ++i)
                    line << (i ? ", " : "") << base::NumberText(args[i].Deref().ToDouble());
                line << ")";
            }
            padEvents.push_back(line.str());
            // The hook runs after the line is logged, so it can read its own event with
            // padEvents.back().
            if (onPadEvent) onPadEvent(event, args);
        });
        pad->Load();
        pad->MoveTo(1500, 1500);
        pad->Show(0);
        // Drops whatever loading and showing raised, so each test starts with an empty log.
        padEvents.clear();
    }
    void TearDown() override {
        // The hooks may capture locals of a test that has already ended, so both are cleared
        // before Unload can raise further events.
        onPadEvent = nullptr;
        user::SetIdleHook(nullptr);
        pad->Unload();
        pad.reset();
        IntrinsicHost::TearDown();
    }
    HWND PadWindow() const { return static_cast<HWND>(pad->hWnd()); }
    // Client pixel (x, y) of the pad, on the screen.
    void PointAt(int x, int y) { MoveTo(PadWindow(), x, y); }
    void Press(int button = 1) { user::input::MouseButton(button, true); }
    void Release(int button = 1) { user::input::MouseButton(button, false); }

    FormRef pad;
    std::vector<std::string> padEvents;
    bool recordMoves = false;
    std::function<void(const std::string&, runtime::CallArgs)> onPadEvent;
};

using Events = std::vector<std::string>;

TEST_F(FormInput, ClickRaisesDownUpClickInTheFormsScale) {
    PointAt(10, 8);
    Press();
    // The capture lasts from the press to the release, which is what brings the MouseUp to the pad
    // wherever the pointer is.
    EXPECT_EQ(GetCapture(), PadWindow());
    Release();
    EXPECT_EQ(GetCapture(), HWND{0});
    EXPECT_EQ(padEvents, (Events{"MouseDown(1, 0, 150, 120)", "MouseUp(1, 0, 150, 120)", "Click"}));
    padEvents.clear();
    PointAt(4, 4);
    Press(2);
    Release(2);
    EXPECT_EQ(padEvents, (Events{"MouseDown(2, 0, 60, 60)", "MouseUp(2, 0, 60, 60)", "Click"}));
}

// The second press raises DblClick where MouseDown would come, and its release raises MouseUp
// without another Click. The position is that of the second press: 12 x 15 = 180 and 10 x 15 =
// 150.
TEST_F(FormInput, SecondPressWithinTheDoubleClickTimeIsDblClickInPlaceOfMouseDown) {
    PointAt(10, 8);
    Press();
    Release();
    // The test moves the clock itself, so the double-click time does not depend on how fast the
    // test runs.
    kernel::clock::Advance(100);
    PointAt(12, 10);  // within 4 px
    Press();
    Release();
    EXPECT_EQ(padEvents, (Events{"MouseDown(1, 0, 150, 120)", "MouseUp(1, 0, 150, 120)", "Click",
                                 "DblClick", "MouseUp(1, 0, 180, 150)"}));
    padEvents.clear();
    kernel::clock::Advance(600);  // too late for a third: a plain press again
    Press();
    Release();
    EXPECT_EQ(padEvents, (Events{"MouseDown(1, 0, 180, 150)", "MouseUp(1, 0, 180, 150)", "Click"}));
}

TEST_F(FormInput, UnderTheCaptureInputOutsideArrivesOutsideTheScale) {
    PointAt(10, 10);
    Press();
    // Switched on only after the press, so the first move to (10, 10) stays out of the log.
    recordMoves = true;
    // Gives -5 x 15 = -75 and 120 x 15 = 1800, neither of them clamped to the client area.
    PointAt(-5, 120);  // dragged off to the left and below
    Release();
    EXPECT_EQ(padEvents, (Events{"MouseDown(1, 0, 150, 150)", "MouseMove(1, 0, -75, 1800)",
                                 "MouseUp(1, 0, -75, 1800)"}));  // no Click outside
}

// Ending a press releases the capture, but one taken by the MouseUp handler itself must survive
// that.
TEST_F(FormInput, SetCaptureInMouseUpKeepsTheCaptureForTheNextPress) {
    onPadEvent = [this](const std::string& event, runtime::CallArgs) {
        if (event == "MouseUp") SetCapture(PadWindow());
    };
    PointAt(10, 10);
    Press();
    Release();
    EXPECT_EQ(GetCapture(), PadWindow());
    padEvents.clear();
    // A press on the host form beneath goes to the pad, which holds the capture.
    MoveTo(form->ContainerWindow(), 20, 20);
    Press();
    Release();
    // Down and up only: the release is outside the pad, so no Click follows.
    ASSERT_EQ(padEvents.size(), 2u);
    EXPECT_EQ(padEvents[0], "MouseDown(1, 0, -1200, -1200)");  // the pad stands at 100 px
}

TEST_F(FormInput, ScaleAndPersistentImageFollowTheClientArea) {
    // Set before the resizing, so that an image already in existence has to grow with the form.
    pad->Host().SetAutoRedraw(true);
    // The new client area is 1275 / 15 = 85 by 1575 / 15 = 105 pixels. Row 100, drawn below,
    // exists only in the taller image, since the created form ends at row 99.
    pad->SetWidth(1275);
    pad->SetHeight(1575);
    EXPECT_FLOAT_EQ(pad->Host().ScaleWidth(), 1275);
    EXPECT_FLOAT_EQ(pad->Host().ScaleHeight(), 1575);
    // Drawing beyond the creation size (200 x 100 px) lands in the image.
    pad->Host().PSet(80 * 15, 100 * 15, 0x0000FF);
    EXPECT_EQ(pad->Host().Point(80 * 15, 100 * 15), 0x0000FF);
    pad->MoveTo(300, 450, 3000, 1500);
    EXPECT_FLOAT_EQ(pad->Left(), 300);
    EXPECT_FLOAT_EQ(pad->Top(), 450);
    EXPECT_FLOAT_EQ(pad->Host().ScaleWidth(), 3000);
    EXPECT_FLOAT_EQ(pad->Host().ScaleHeight(), 1500);
    pad->MoveTo(600);  // the rest stays
    EXPECT_FLOAT_EQ(pad->Left(), 600);
    EXPECT_FLOAT_EQ(pad->Top(), 450);
    EXPECT_FLOAT_EQ(pad->Width(), 3000);
}

TEST_F(FormInput, ModalShowGivesTheFocusToTheFormOrItsFirstControl) {
    // SetUp has shown the pad modeless, so it is hidden before it can be shown modally.
    pad->Hide();
    std::vector<HWND> focusAtShow;
    Events keys;
    onPadEvent = [&](const std::string& event, runtime::CallArgs) {
        if (event.rfind("Key", 0) == 0) keys.push_back(padEvents.back());
    };
    // Show(1) does not return while the form is up, so the test does its work from the idle hook,
    // and the Hide there ends the show.
    user::SetIdleHook([&] {
        focusAtShow.push_back(GetFocus());
        if (focusAtShow.size() == 1) {
            Chord(VK_MENU, VK_DOWN);  // Alt keys arrive as KeyDown with Shift 4
            Type('7');
        }
        pad->Hide();
        return true;
    });
    pad->Show(1);
    ASSERT_EQ(focusAtShow.size(), 1u);
    EXPECT_EQ(focusAtShow[0], PadWindow());
    // The shift argument is the state after the key's own change: Alt reports 4 when pressed and 0
    // when released. Only the 7 gives a KeyPress, with 55 as both key code and character.
    EXPECT_EQ(keys, (Events{"KeyDown(18, 4)", "KeyDown(40, 4)", "KeyUp(40, 4)", "KeyUp(18, 0)",
                            "KeyDown(55, 0)", "KeyPress(55)", "KeyUp(55, 0)"}));

    runtime::Placement late;
    late.name = "txtLate";
    late.top = 600;
    // The boxes are created in the opposite order to their tab indexes, so the focus check below
    // tells tab order from creation order.
    auto second = Create<TextBox>(pad->Host(), late);
    runtime::Placement early;
    early.name = "txtEarly";
    auto first = Create<TextBox>(pad->Host(), early);
    first->SetTabIndex(0);
    second->SetTabIndex(1);
    // Emptying the list also makes the hook send its keys again on the second show.
    focusAtShow.clear();
    pad->Show(1);
    ASSERT_EQ(focusAtShow.size(), 1u);
    EXPECT_EQ(focusAtShow[0], first->Window());
}

TEST_F(FormInput, AltKeysReachAnIntrinsicControlsKeyDown) {
    auto box = Add<TextBox>("txtValue", 0, 0);
    box->SetFocus();
    Chord(VK_MENU, VK_DOWN);
    Type(VK_F10);
    EXPECT_EQ(Count("txtValue.KeyDown"), 3);  // Alt, Down with Alt, F10
    EXPECT_EQ(Count("txtValue.KeyUp"), 3);
}

TEST_F(FormInput, ZOrderAndShowInTaskbar) {
    auto other = Form::New("fzOther", 50, 50);
    other->Show(0);
    EXPECT_EQ(user::AllWindows().front(), static_cast<HWND>(other->hWnd()));
    // ZOrder without an argument brings the form to the front, and with 1 it sends the form back.
    runtime::CallMethod(pad, "ZOrder");
    EXPECT_EQ(user::AllWindows().front(), PadWindow());
    runtime::CallMethod(pad, "ZOrder", {base::Variant(int16_t{1})});
    EXPECT_NE(user::AllWindows().front(), PadWindow());
    EXPECT_TRUE(runtime::GetProperty(pad, "ShowInTaskbar").ToBoolean());
    runtime::PutProperty(pad, "ShowInTaskbar", base::Variant::FromBool(false));
    EXPECT_FALSE(pad->ShowInTaskbar());
    // TearDown unloads only the pad, so this form is unloaded here.
    other->Unload();
}

TEST_F(FormInput, TextBoxKeepsItsReadingOrderPointerAndIcon) {
    auto box = Add<TextBox>("txtValue", 0, 0);
    runtime::PutPropertyById(box, runtime::kDispidRightToLeft, base::Variant::FromBool(true));
    EXPECT_TRUE(box->RightToLeft());
    // Accepted values are tried at the edges of the range 0 to 15, plus the separate 99; the next
    // loop tries the neighbours -1, 16 and 98.
    for (int16_t pointer : {0, 15, 99}) {
        runtime::PutProperty(box, "MousePointer", base::Variant(pointer));
        EXPECT_EQ(box->MousePointer(), pointer);
    }
    for (int16_t pointer : {-1, 16, 98}) {
        try {
            runtime::PutProperty(box, "MousePointer", base::Variant(pointer));
            // Reached only when the put raises nothing, which would otherwise pass unnoticed.
            ADD_FAILURE() << pointer;
        } catch (const base::Error& e) {
            EXPECT_EQ(e.number, 380);
        }
    }
    // The refused values left the last accepted one in place.
    EXPECT_EQ(box->MousePointer(), 99);
    auto icon = runtime::LoadPicture("");
    runtime::PutPropertyRef(box, "MouseIcon", base::Variant(base::ObjectRef(icon)));
    EXPECT_EQ(box->MouseIcon(), icon);
}

}  // namespace
}  // namespace intrinsics_test
