// tzTransPicBox's properties: the checks of the values handed to the user control, the picture
// and the size that follows it, and the see-through mask colour.
#include "tests/panels/transpicbox/transpicbox_fixture.h"
#include "tests/support/errors.h"

namespace transpicbox_test {
namespace {

using Properties = PicBoxHost;
using test_support::ErrorNumberOf;

// 70000 and -40000 do not fit in 16 bits and fail with overflow, 6, while 2 fits and is refused as
// a value with 380. An error of 0 marks a put that must succeed.
TEST_F(Properties, ValuesBeyondSixteenBitsOverflowAndTheRestMeetTheUserControlsCheck) {
    auto t1 = Place("t1", nullptr);
    using Setter = void (tzTransPicBox::*)(int32_t);
    struct Case {
        const char* name;
        Setter put;
        int32_t value;
        int32_t error;
    };
    const Case cases[] = {
        {"Appearance", &tzTransPicBox::SetAppearanceValue, 70000, 6},
        {"Appearance", &tzTransPicBox::SetAppearanceValue, -40000, 6},
        {"Appearance", &tzTransPicBox::SetAppearanceValue, 2, 380},
        {"BackStyle", &tzTransPicBox::SetBackStyleValue, 70000, 6},
        {"BackStyle", &tzTransPicBox::SetBackStyleValue, 2, 380},
        {"BorderStyle", &tzTransPicBox::SetBorderStyleValue, 70000, 6},
        {"BorderStyle", &tzTransPicBox::SetBorderStyleValue, 2, 380},
        {"Appearance", &tzTransPicBox::SetAppearanceValue, 0, 0},
        {"BackStyle", &tzTransPicBox::SetBackStyleValue, 1, 0},
        {"BorderStyle", &tzTransPicBox::SetBorderStyleValue, 1, 0},
    };
    for (const auto& c : cases) {
        changes.clear();
        EXPECT_EQ(ErrorNumberOf([&] { ((*t1).*c.put)(c.value); }), c.error)
            << c.name << " " << c.value;
        // A refused put must report no change and a good one exactly one. The log is cleared in
        // each round so that earlier rows cannot blur this.
        EXPECT_EQ(changes, c.error ? Strings{} : Strings{"t1." + std::string(c.name)});
    }
    EXPECT_EQ(t1->AppearanceValue(), 0);
    EXPECT_EQ(t1->BackStyleValue(), 1);
    EXPECT_EQ(t1->BorderStyleValue(), 1);
    EXPECT_EQ(t1->BorderStyle(), 1);
}

TEST_F(Properties, TheSizeFollowsThePictureWithAutoSize) {
    auto t1 = Place("t1", nullptr);
    EXPECT_TRUE(t1->AutoSize());
    // The box is placed at 1170 x 945 twips; 96 x 48 pixels at 15 twips each make it 1440 x 720.
    t1->SetPictureValue(Picture());
    EXPECT_EQ(changes.back(), "t1.Picture");
    EXPECT_FLOAT_EQ(t1->Width(), 1440);
    EXPECT_FLOAT_EQ(t1->Height(), 720);
    EXPECT_EQ(t1->MaskPicture(), t1->Picture());
    EXPECT_EQ(t1->Picture1()->Picture(), t1->Picture());
    EXPECT_FALSE(t1->Picture1()->Visible());
    // The rectangle is inset by 3 pixels on each side: 96 - 3 = 93 and 48 - 3 = 45. At 3000 x 1500
    // twips, which is 200 x 100 pixels, the same inset gives 197 and 97.
    EXPECT_EQ(t1->FocusRect().right, 93);
    EXPECT_EQ(t1->FocusRect().bottom, 45);

    // Without AutoSize the host's size stands, until AutoSize comes back.
    t1->SetAutoSize(false);
    t1->SetExtent(3000, 1500);
    EXPECT_FLOAT_EQ(t1->Width(), 3000);
    EXPECT_EQ(t1->FocusRect().left, 3);
    EXPECT_EQ(t1->FocusRect().top, 3);
    EXPECT_EQ(t1->FocusRect().right, 197);
    EXPECT_EQ(t1->FocusRect().bottom, 97);
    // Turning AutoSize back on resizes at once from the picture still held, with no new put of
    // Picture.
    t1->SetAutoSize(true);
    EXPECT_FLOAT_EQ(t1->Width(), 1440);
    EXPECT_FLOAT_EQ(t1->Height(), 720);
    EXPECT_EQ(changes.back(), "t1.AutoSize");
}

TEST_F(Properties, TheMaskColourShowsTheFormThrough) {
    auto t1 = PlaceWithPicture();
    const HWND hwnd = t1->SurfaceWindow();
    const uint32_t formColour = ScreenPixel(hwnd, 150, 10);  // beside the box
    // If the form shared a colour with the picture, the checks below could not tell see-through
    // from painted.
    ASSERT_NE(formColour, kWhite);
    ASSERT_NE(formColour, kRed);
    t1->SetBackStyleValue(0);
    EXPECT_EQ(ScreenPixel(hwnd, 10, 10), kRed);
    EXPECT_EQ(ScreenPixel(hwnd, 60, 10), formColour);
    // Colour values keep red in the lowest byte, but ScreenPixel returns it in the highest, so
    // 0x0000FF here is kRed there. The two halves swap roles.
    t1->SetMaskColorValue(0x0000FF);  // red, as a colour value
    EXPECT_EQ(changes.back(), "t1.MaskColor");
    EXPECT_EQ(ScreenPixel(hwnd, 10, 10), formColour);
    EXPECT_EQ(ScreenPixel(hwnd, 60, 10), kWhite);
    // An opaque box ignores the mask: red is painted although it is still the mask colour.
    t1->SetBackStyleValue(1);
    EXPECT_EQ(ScreenPixel(hwnd, 10, 10), kRed);
}

TEST_F(Properties, TheDesignHoldsAHiddenLabelInsideItsPictureBox) {
    auto t1 = Place("t1", nullptr);
    auto label = t1->Label1();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->Caption(), "Transparent Picture Box");
    EXPECT_EQ(label->Alignment(), 2);
    EXPECT_EQ(label->BackStyle(), 0);
    EXPECT_TRUE(label->Font()->Bold());
    EXPECT_EQ(label->Inside(), static_cast<runtime::intrinsics::ChildHost*>(t1->Picture1().get()));
    // White as the starting mask colour is why the white half of the test picture is see-through
    // without a put of MaskColor.
    EXPECT_EQ(t1->MaskColor(), 0xFFFFFFu);
    EXPECT_EQ(t1->ScaleMode(), runtime::kScaleTwips);
    EXPECT_FALSE(t1->AutoRedraw());
}

}  // namespace
}  // namespace transpicbox_test
