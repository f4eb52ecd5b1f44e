// Screen, App, Clipboard, Printer(s), MsgBox, the clock's dates, and the drawing of the
// picture-like controls.
#include <cstdlib>
#include <optional>
#include <string>

#include "host/base/format.h"
#include "host/platform/user/answers.h"
#include "host/platform/user/clipboard.h"
#include "host/runtime/intrinsics/containers.h"
#include "host/runtime/intrinsics/globals.h"
#include "host/runtime/intrinsics/textbox.h"
#include "host/runtime/intrinsics/windowless.h"
#include "tests/runtime/intrinsics/fixture.h"

namespace intrinsics_test {
namespace {

using namespace runtime::intrinsics;

// Checks the global objects, mostly through by-name property and method calls as script code would
// make them, and then the picture-like controls by reading screen pixels. Printers, clipboard and
// prepared answers are state shared by the whole process, so the GlobalObjects fixture resets them
// around its tests. The printer list is built from an environment variable when it is reloaded, so
// a changed setting needs ReloadPrinters to take effect. The Pictures tests place controls on the
// host form and compare sizes in the holder's units with pixels on the composed screen.
class GlobalObjects : public IntrinsicHost {
  protected:
    void SetUp() override {
        IntrinsicHost::SetUp();
        user::answers::Clear();
        user::clipboard::ResetForTests();
        // Must be set before ResetPrinters, which assigns the default printer through it.
        global = Globals();
        // The text is copied because the pointer from getenv need not survive unsetenv. The
        // optional keeps "not set" apart from "set to an empty text", so TearDown can restore
        // either.
        if (const char* setting = std::getenv("VELLACORD_PRINTERS")) m_printerSetting = setting;
        unsetenv("VELLACORD_PRINTERS");
        ResetPrinters();
    }
    // The printers and the global Printer outlive a test: put back the setting, a fresh list
    // and its default printer.
    void TearDown() override {
        if (m_printerSetting) {
            setenv("VELLACORD_PRINTERS", m_printerSetting->c_str(), 1);
        } else {
            unsetenv("VELLACORD_PRINTERS");
        }
        // Comes after the environment is restored, since reloading reads it.
        ResetPrinters();
        user::answers::Clear();
        IntrinsicHost::TearDown();
    }
    void ResetPrinters() {
        ReloadPrinters();
        // Reloading renews the list but the global printer is chosen separately. With an empty
        // list there is no first entry, and the current printer stays.
        if (!Printers().List().empty()) global->SetPrinter(Printers().List().front());
    }
    base::ObjectRef Object(const std::string& name) {
        return runtime::GetProperty(global, name).ToObject();
    }
    std::shared_ptr<GlobalObject> global;
    std::optional<std::string> m_printerSetting;
};

TEST_F(GlobalObjects, PrintersComeFromTheSettingWithOneDefault) {
    auto printer = Object("Printer");
    // With the variable unset, the list falls back to one built-in printer.
    EXPECT_EQ(runtime::GetProperty(printer, "DeviceName").ToString(), "Vellacord Printer");
    EXPECT_EQ(runtime::GetProperty(printer, "DriverName").ToString(), "winspool");
    EXPECT_EQ(runtime::GetProperty(printer, "Port").ToString(), "FILE:");
    for (const char* name : {"Copies", "Duplex", "Orientation"}) {
        EXPECT_EQ(runtime::GetProperty(printer, name).ToInteger(), 1) << name;
    }
    runtime::PutProperty(printer, "Orientation", base::Variant(int16_t{2}));
    EXPECT_EQ(runtime::GetProperty(printer, "Orientation").ToInteger(), 2);
    EXPECT_THROW(runtime::PutProperty(printer, "Copies", base::Variant(int16_t{0})), base::Error);

    // Entries are separated by semicolons, and name, driver and port by bars. The Plotter entry
    // leaves its port blank and so gets "FILE:".
    setenv("VELLACORD_PRINTERS", "Laser|pcl|LPT1:;Plotter||", 1);
    ReloadPrinters();
    auto printers = Object("Printers");
    ASSERT_EQ(runtime::GetProperty(printers, "Count").ToLong(), 2);
    // Item counts from 0: 1 is the second of two printers, and 2 is already out of range.
    auto second = runtime::GetProperty(printers, "Item", {base::Variant(int32_t{1})}).ToObject();
    EXPECT_EQ(runtime::GetProperty(second, "DeviceName").ToString(), "Plotter");
    EXPECT_EQ(runtime::GetProperty(second, "Port").ToString(), "FILE:");
    EXPECT_THROW(runtime::GetProperty(printers, "Item", {base::Variant(int32_t{2})}), base::Error);
}

TEST_F(GlobalObjects, ScreenAppAndClipboard) {
    auto screen = Object("Screen");
    // The screen is 1024 pixels wide, 15360 twips at 15 to a pixel.
    EXPECT_FLOAT_EQ(runtime::GetProperty(screen, "Width").ToSingle(), 1024 * 15);
    EXPECT_FLOAT_EQ(runtime::GetProperty(screen, "TwipsPerPixelY").ToSingle(), 15);
    EXPECT_THROW(runtime::PutProperty(screen, "MousePointer", base::Variant(int16_t{42})),
                 base::Error);
    // Holds Nothing until a control has the focus.
    EXPECT_FALSE(runtime::GetProperty(screen, "ActiveControl").ToObject());
    auto text = Add<TextBox>("Text1", 0, 0);
    text->SetFocus();
    EXPECT_EQ(runtime::GetProperty(screen, "ActiveControl").ToObject(),
              std::static_pointer_cast<base::Object>(text));
    auto app = Object("App");
    EXPECT_EQ(runtime::GetProperty(app, "EXEName").ToString(), "intrinsics_test");
    EXPECT_FALSE(runtime::GetProperty(app, "Path").ToString().empty());
    auto clip = Object("Clipboard");
    runtime::CallMethod(clip, "SetText", {base::Variant("copied")});
    EXPECT_TRUE(runtime::CallMethod(clip, "GetFormat", {base::Variant(int16_t{1})}).ToBool());
    EXPECT_EQ(runtime::CallMethod(clip, "GetText").ToString(), "copied");
    runtime::CallMethod(clip, "Clear");
    EXPECT_EQ(runtime::CallMethod(clip, "GetText").ToString(), "");
}

TEST_F(GlobalObjects, MsgBoxTakesThePreparedAnswer) {
    // Queued before the call, because MsgBox takes its result from here and no user is there to
    // press a button.
    user::answers::PushMessageBoxAnswer(7);  // IDNO
    auto answer =
        runtime::CallMethod(global, "MsgBox", {base::Variant("Save?"), base::Variant(int32_t{4})});
    EXPECT_EQ(answer.ToInteger(), 7);
}

TEST_F(GlobalObjects, DoEventsDeliversPendingMessagesAndCountsForms) {
    int delivered = 0;
    auto timer = Add<Timer>("Timer1", 0, 0);
    timer->SetEventHandler([&](Intrinsic&, const std::string&, runtime::CallArgs) { ++delivered; });
    timer->SetInterval(10);
    kernel::clock::Advance(20);  // due, but nothing delivered it yet
    EXPECT_EQ(delivered, 0);
    auto form2 = Form::New("Form2");
    form2->Load();
    // A form counts once loaded, even if never shown. The result of 1 is Form2 alone; the
    // fixture's own form is not included, as the 0 after the unload confirms.
    EXPECT_EQ(runtime::CallMethod(global, "DoEvents").ToInteger(), 1);
    // Two intervals of 10 have passed, but the test requires only that the wait did not go
    // undelivered, not one event per interval.
    EXPECT_GE(delivered, 1);
    form2->Unload();
    EXPECT_EQ(global->DoEvents(), 0);
    // The handler refers to a local counter, and the timer stays on the form until TearDown.
    timer->SetEventHandler(nullptr);
}

TEST_F(GlobalObjects, DatesFollowTheClock) {
    // A date is a count of days with the time as its fraction: .5 is noon, and 1/86400 of a day is
    // one second.
    SetClockOrigin(45000.5 - 1.0 / 86400);  // 15 March 2023, 11:59:59 at clock time 0
    kernel::clock::Reset(0);
    EXPECT_EQ(global->Format(global->NowValue(), "yyyy-mm-dd hh:nn:ss"), "2023-03-15 11:59:59");
    // One second of clock time moves 11:59:59 to exactly noon.
    user::RunFor(1000);
    EXPECT_EQ(global->Format(global->Time(), "hh:nn:ss"), "12:00:00");
    // Date drops the time: 45000.5 becomes 45000, still typed as a date and not as a plain number.
    EXPECT_DOUBLE_EQ(global->Date().ToDate(), 45000);
    EXPECT_EQ(global->Date().Type(), base::VarType::Date);
}

class Pictures : public IntrinsicHost {
  protected:
    // A w x h bitmap picture filled with `rgb`.
    static runtime::PictureRef Solid(int w, int h, uint32_t rgb) {
        // Surfaces and screen pixels hold colours as 0xRRGGBB, while control colours are 0xBBGGRR.
        auto surface = std::make_shared<gdi::Surface>(w, h, rgb);
        return runtime::StdPicture::FromBitmap(gdi::CreateBitmapFromSurface(surface));
    }
};

TEST_F(Pictures, ImageTakesThePictureSizeUnlessStretched) {
    form->SetScaleMode(runtime::kScalePixels);
    form->SetBackColor(0x00FFFFFF);
    auto image = Add<Image>("Image1", 10, 10, 100, 100);
    auto empty = runtime::GetProperty(image, "Picture").ToObject();
    ASSERT_TRUE(empty);  // the empty picture, not Nothing
    EXPECT_EQ(runtime::GetProperty(empty, "Handle").ToLong(), 0);
    image->SetPicture(Solid(8, 6, 0x123456));
    // The 100 x 100 asked for at creation gives way to the picture's 8 x 6.
    EXPECT_FLOAT_EQ(image->Width(), 8);
    EXPECT_FLOAT_EQ(image->Height(), 6);
    // At (10, 10) the picture covers x 10 to 17 and y 10 to 15, so this is its last pixel and the
    // next one to the right is background.
    EXPECT_EQ(ScreenPixel(17, 15), 0x123456u);
    EXPECT_EQ(ScreenPixel(18, 15), 0xFFFFFFu);
    image->SetStretch(true);
    image->Move(10, 10, 40, 30);
    // Stretched to 40 x 30, the last pixel covered is (49, 39).
    EXPECT_EQ(ScreenPixel(49, 39), 0x123456u);
}

TEST_F(Pictures, PictureBoxAutoSizeAlignAndSurfaceMembers) {
    auto box = Add<PictureBox>("Picture1", 0, 0, 1500, 1500);
    box->SetAutoSize(true);
    box->SetPicture(Solid(20, 10, 0x00FF00));
    // The border adds 2 pixels on each side: 24 pixels, or 360 twips.
    EXPECT_FLOAT_EQ(box->Width(), (20 + 4) * 15);  // with the 3-D border
    box->SetBorderStyle(0);
    box->SetAlign(1);
    EXPECT_FLOAT_EQ(box->Left(), 0);
    // Alignment to the top overrides the automatic width: the box spans the 400-pixel form.
    EXPECT_FLOAT_EQ(box->Width(), 400 * 15);
    runtime::PutProperty(box, "ScaleMode", base::Variant(int16_t{3}));
    runtime::PutProperty(box, "AutoRedraw", base::Variant::FromBool(true));
    runtime::CallMethod(box, "Line",
                        {base::Variant(0.0f), base::Variant(0.0f), base::Variant(50.0f),
                         base::Variant(0.0f), base::Variant(int32_t{0xFF})});
    box->Refresh();
    // The line was given 0xFF, red in control colour order, which reads as 0xFF0000 on screen.
    EXPECT_EQ(ScreenPixel(25, 0), 0xFF0000u);
    EXPECT_FLOAT_EQ(runtime::GetProperty(box, "ScaleWidth").ToSingle(), 400);
}

TEST_F(Pictures, LabelAutoSizeGrowsWithTheCaption) {
    auto label = Add<Label>("Label1", 0, 0, 300, 300);
    label->SetAutoSize(true);
    label->SetCaption("A much longer caption");
    float wide = label->Width();
    label->SetCaption("A");
    EXPECT_LT(label->Width(), wide);
    EXPECT_FLOAT_EQ(label->Height(), 13 * 15);  // one line of MS Sans Serif 8.25
    // The size is changed on the font object, not on the label, so the label has to notice a
    // change made behind its back.
    runtime::PutProperty(label->Font(), "Size", base::Variant(24.0));
    EXPECT_GT(label->Height(), 13 * 15);  // a font change sizes it again
    runtime::PutProperty(label->Font(), "Size", base::Variant(8.25));
    label->SetWordWrap(true);
    // Starts at one line, 195 twips. With word wrap on, the width stays at 600 and only the height
    // grows.
    label->Move(0, 0, 600, 195);
    label->SetCaption("several words that wrap onto more lines");
    EXPECT_FLOAT_EQ(label->Width(), 600);
    EXPECT_GT(label->Height(), 13 * 15);
    EXPECT_EQ(label->AccessKey(), 0);
    label->SetCaption("&Name && more");
    // A doubled ampersand is a literal one, so only the N is marked. Without any ampersand the key
    // is 0.
    EXPECT_EQ(label->AccessKey(), 'N');
}

TEST_F(Pictures, FrameHoldsItsChildrenInTwips) {
    form->SetScaleMode(runtime::kScalePixels);
    auto frame = Add<Frame>("Frame1", 10, 10, 100, 80);
    frame->SetCaption("Group");
    // The form counts in pixels but a frame's children in twips: 150 and 300 become 10 and 20
    // pixels from the frame's corner.
    auto label = Add<Label>("Label1", 150, 300, 600, 300, frame.get());
    label->SetBackColor(0x000000FF);
    RECT r = label->PixelRect();
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    // Frame at (10, 10), label at (10, 20) inside it, and 2 pixels further in each way: (22, 32)
    // on the form.
    EXPECT_EQ(ScreenPixel(10 + 12, 10 + 22), 0xFF0000u);
    // The label has no window of its own, so the frame's window takes the click, in frame
    // coordinates, and passes it on.
    ClickAt(frame->Window(), 12, 22);
    EXPECT_EQ(Count("Label1.Click"), 1);
}

}  // namespace
}  // namespace intrinsics_test
