// tySmartButton's layout and painting: the picture's place, the press shift, the focus
// rectangle, the caption's place beside the picture, the borders and the disabled look.
#include <gtest/gtest.h>

#include "host/platform/user/draw/draw.h"
#include "tests/support/tysmartbutton_host.h"

namespace smartbuttons_test {
namespace {

using Paint = TySmartButtonTest;

// Expected pixel values, in #RRGGBB order. Colours passed to the button or the form are COLORREF,
// with red in the low byte.
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kFace = 0xD4D0C8;
constexpr uint32_t kShadow = 0x808080;
constexpr uint32_t kHighlight = 0xFFFFFF;
constexpr uint32_t kDarkShadow = 0x404040;

// Whether the picture's red square fills exactly [left, left + 32) x [top, top + 32). Its last
// row may lie under the focus rectangle, which inverts every other pixel of it.
void ExpectRedSquareAt(const std::shared_ptr<gdi::Surface>& image, int left, int top) {
    EXPECT_EQ(image->Pixel(left, top), kRed);
    EXPECT_EQ(image->Pixel(left + 31, top + 30), kRed);
    // Points just outside the top left and bottom right corners, which show that the square is
    // neither larger nor shifted.
    EXPECT_NE(image->Pixel(left - 1, top), kRed);
    EXPECT_NE(image->Pixel(left, top - 1), kRed);
    EXPECT_NE(image->Pixel(left + 32, top + 31), kRed);
    EXPECT_NE(image->Pixel(left + 31, top + 32), kRed);
}

TEST_F(Paint, APictureWithoutCaptionIsCentredAndShiftsWhilePressed) {
    auto e = PlaceButton("b");
    auto b = Button(e);
    b->PutCaption("");
    b->PutPicture(SolidPicture(32, 32, kRed));
    // The button is 100 x 40 pixels: (100 - 32) / 2 = 34 and (40 - 32) / 2 = 4.
    EXPECT_EQ(b->PictureRect().left, 34);
    EXPECT_EQ(b->PictureRect().top, 4);
    EXPECT_EQ(b->PictureRect().right, 66);
    EXPECT_EQ(b->PictureRect().bottom, 36);
    ExpectRedSquareAt(ImageOf(*b), 34, 4);

    MoveTo(e->Window(), 10, 10);
    Press();
    EXPECT_TRUE(b->IsPressed());
    // The press moves the drawing by one pixel right and down. The picture's last row is then 5 +
    // 31 = 36, which is also the bottom row of the focus rectangle, so the helper checks the row
    // above it.
    ExpectRedSquareAt(ImageOf(*b), 35, 5);
    EXPECT_EQ(b->PictureRect().left, 34);  // the layout itself stays
    Release();
    ExpectRedSquareAt(ImageOf(*b), 34, 4);
}

TEST_F(Paint, TheFocusRectangleInvertsEveryOtherBorderPixel) {
    auto e = PlaceButton("b");
    auto b = Button(e);
    b->PutCaption("");
    SetFocus(e->Window());
    ASSERT_TRUE(b->HasFocus());
    // The rectangle lies 3 pixels in from each side of the 100 x 40 button: 100 - 3 = 97 and 40 -
    // 3 = 37.
    const RECT& f = b->FocusRect();
    EXPECT_EQ((std::vector<LONG>{f.left, f.top, f.right, f.bottom}),
              (std::vector<LONG>{3, 3, 97, 37}));
    auto image = ImageOf(*b);
    // Inverting is an XOR with white, so 0xD4D0C8 becomes 0x2B2F37. Drawing the rectangle a second
    // time in the same place would undo it.
    constexpr uint32_t kInverted = kFace ^ 0xFFFFFF;
    // The inverted pixels checked are those where x + y is even: 3 + 3 and 96 + 36, but not 4 + 3.
    // The point 97, 37 lies outside, because right and bottom are excluded.
    EXPECT_EQ(image->Pixel(3, 3), kInverted);
    EXPECT_EQ(image->Pixel(4, 3), kFace);
    EXPECT_EQ(image->Pixel(96, 36), kInverted);
    EXPECT_EQ(image->Pixel(97, 37), kFace);

    b->PutShowFocusRect(false);
    EXPECT_EQ(ImageOf(*b)->Pixel(3, 3), kFace);
}

TEST_F(Paint, CaptionAndPictureFormOneCentredRowOrColumn) {
    auto e = PlaceButton("b", nullptr, 3000, 1500);  // 200 x 100 pixels
    auto b = Button(e);
    b->PutCaption("Go");
    b->PutPicture(SolidPicture(32, 32, kRed));
    // The position picks both the direction and the order: 0 puts the picture above the caption, 1
    // to its left, 2 to its right and 3 below it.
    struct Case {
        int32_t position;
        bool row;
        bool pictureFirst;
    } cases[] = {{0, false, true}, {1, true, true}, {2, true, false}, {3, false, false}};
    for (const Case& c : cases) {
        b->PutPicturePosition(c.position);
        const RECT in = b->InnerRect();
        const RECT p = b->PictureRect();
        const RECT t = b->CaptionRect();
        EXPECT_EQ(p.right - p.left, 32);
        // Naming the parts by order lets the same checks serve both orders: the second part starts
        // 4 pixels after the first one ends.
        const RECT& first = c.pictureFirst ? p : t;
        const RECT& second = c.pictureFirst ? t : p;
        if (c.row) {
            EXPECT_EQ(second.left, first.right + 4) << c.position;
            // The total includes the gap of 4. Picture and caption are centred together as one
            // block, not each on its own, and the division drops an odd pixel, so the spare one
            // falls on the far side.
            int total = second.right - first.left;
            EXPECT_EQ(first.left, in.left + (in.right - in.left - total) / 2) << c.position;
            EXPECT_EQ(p.top, in.top + (in.bottom - in.top - 32) / 2);
        } else {
            EXPECT_EQ(second.top, first.bottom + 4) << c.position;
            int total = second.bottom - first.top;
            EXPECT_EQ(first.top, in.top + (in.bottom - in.top - total) / 2) << c.position;
            // Across the direction of the block, the picture is centred by its own 32 pixels,
            // whatever the size of the caption.
            EXPECT_EQ(p.left, in.left + (in.right - in.left - 32) / 2);
        }
    }
}

TEST_F(Paint, ACaptionAloneIsCentredInTheInnerRectangle) {
    auto e = PlaceButton("b");
    auto b = Button(e);
    b->PutCaption("Wide caption");
    // One pixel inside the focus rectangle on each side, so the caption's area is 92 x 32 pixels.
    const RECT in = b->InnerRect();
    EXPECT_EQ((std::vector<LONG>{in.left, in.top, in.right, in.bottom}),
              (std::vector<LONG>{4, 4, 96, 36}));
    const RECT t = b->CaptionRect();
    // The text's size depends on the font, so the expected place is worked out from the measured
    // rectangle. This check makes sure that the caption was measured at all. A width of 61, for
    // example, would give left = 4 + 31 / 2 = 19.
    EXPECT_GT(t.right - t.left, 0);
    EXPECT_EQ(t.left, 4 + (92 - (t.right - t.left)) / 2);
    EXPECT_EQ(t.top, 4 + (32 - (t.bottom - t.top)) / 2);
}

TEST_F(Paint, BordersFollowTheStateAndTheStyle) {
    // Each case lists sample pixels of a 100 x 40 button, so 99, 39 is the bottom right corner. In
    // "flat raised" the left highlight runs down to 0, 39 and the bottom shadow starts at x = 1.
    // The etched cases also sample the inner pixels, because their border is more than one pixel
    // thick.
    struct Case {
        const char* what;
        bool edged;
        bool raised;
        bool hover;
        std::vector<std::pair<POINT, uint32_t>> pixels;
    } cases[] = {
        {"flat at rest", false, false, false, {{{0, 0}, kFace}, {{99, 39}, kFace}}},
        {"flat raised",
         false,
         true,
         false,
         {{{0, 0}, kHighlight}, {{99, 1}, kShadow}, {{1, 39}, kShadow}, {{0, 39}, kHighlight}}},
        {"flat hover", false, false, true, {{{0, 0}, kHighlight}, {{99, 39}, kShadow}}},
        {"etched",
         true,
         false,
         false,
         {{{0, 0}, kShadow}, {{1, 1}, kHighlight}, {{99, 39}, kHighlight}, {{98, 38}, kShadow}}},
        {"etched hover",
         true,
         false,
         true,
         {{{0, 0}, kDarkShadow},
          {{2, 2}, kHighlight},
          {{97, 37}, kDarkShadow},
          {{98, 38}, kShadow}}},
    };
    for (const Case& c : cases) {
        // The distance from the start of the array gives the case's index, and with it a distinct
        // button name. It works only because c is a reference into cases, not a copy.
        auto e = PlaceButton(std::string("b") + std::to_string(&c - cases));
        auto b = Button(e);
        b->PutCaption("");
        b->PutBorderEdged(c.edged);
        b->PutRaised(c.raised);
        if (c.hover) MoveTo(e->Window(), 50, 20);
        auto image = ImageOf(*b);
        for (const auto& [pt, colour] : c.pixels) {
            EXPECT_EQ(image->Pixel(pt.x, pt.y), colour) << c.what << " at " << pt.x << "," << pt.y;
        }
        // Takes the pointer off the button and lets the timer end the hover before the button is
        // destroyed, so the next case's button, placed at rest, does not start under the pointer.
        MoveTo(form->SurfaceWindow(), 390, 290);
        user::RunFor(30);
        e->Destroy();
    }
}

TEST_F(Paint, TheDesignerShowsTheDesignFrame) {
    // Must come before the button is placed, so that it is created in design mode.
    form->SetUserMode(false);
    auto e = PlaceButton("b");
    auto image = ImageOf(*Button(e));
    // The frame is light at the top left and dark along the right and bottom edges, and the middle
    // keeps the face colour.
    EXPECT_EQ(image->Pixel(0, 0), kHighlight);
    EXPECT_EQ(image->Pixel(99, 20), kShadow);
    EXPECT_EQ(image->Pixel(50, 39), kShadow);
    EXPECT_EQ(image->Pixel(50, 20), kFace);
}

TEST_F(Paint, ADisabledButtonEmbossesItsCaption) {
    auto e = PlaceButton("b");
    auto b = Button(e);
    b->PutCaption("MMMM");
    b->PutEnabled(false);
    auto image = ImageOf(*b);
    const RECT t = b->CaptionRect();
    bool shadow = false, highlight = false, text = false;
    // The loops include right and bottom, one column and row beyond the rectangle, so that an
    // embossed copy set off by a pixel is seen as well.
    for (int y = t.top; y <= t.bottom; ++y) {
        for (int x = t.left; x <= t.right; ++x) {
            uint32_t p = image->Pixel(x, y);
            shadow |= p == kShadow;
            highlight |= p == kHighlight;
            text |= p == 0x000000;
        }
    }
    EXPECT_TRUE(shadow);
    EXPECT_TRUE(highlight);
    // The disabled caption is made of light and shadow only, and the normal black text must not be
    // drawn with it.
    EXPECT_FALSE(text);
}

TEST_F(Paint, ADisabledButtonDrawsItsPictureWithTheDisabledLook) {
    auto e = PlaceButton("b");
    auto b = Button(e);
    b->PutCaption("");
    b->PutPicture(SolidPicture(32, 32, kRed));
    b->PutEnabled(false);
    // Only the loss of the plain red is checked, not the exact disabled colours. Enabling the
    // button must bring the red back, so the disabled look may not alter the stored picture.
    EXPECT_NE(PixelAt(e, 40, 10), kRed);
    b->PutEnabled(true);
    EXPECT_EQ(PixelAt(e, 40, 10), kRed);
}

// A 32 x 32 icon whose left half is red and whose right half is transparent.
runtime::PictureRef HalfTransparentIcon() {
    // The mask decides what is opaque: black lets the icon's colour through, and white keeps the
    // background. The transparent half must also be black in the colour bitmap, because its pixels
    // are XORed onto the background.
    auto colour = std::make_shared<gdi::Surface>(32, 32, 0x000000);
    auto mask = std::make_shared<gdi::Surface>(32, 32, 0xFFFFFF);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 16; ++x) {
            colour->SetPixel(x, y, kRed);
            mask->SetPixel(x, y, 0x000000);
        }
    }
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmMask = gdi::CreateBitmapFromSurface(mask);
    info.hbmColor = gdi::CreateBitmapFromSurface(colour);
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so the originals still belong to this function.
    // Leaving them would leak two GDI objects per icon.
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    return runtime::StdPicture::FromIcon(icon);
}

TEST_F(Paint, TheCanvasBackgroundShowsThroughAnIconAndFollowsBackColor) {
    auto e = PlaceButton("b");
    auto b = Button(e);
    b->PutCaption("");
    b->PutPicture(HalfTransparentIcon());
    // The icon starts at column 34, so its red half covers columns 34 to 49 and its transparent
    // half 50 to 65. The points at x = 40 and x = 60 sample one half each.
    EXPECT_EQ(PixelAt(e, 40, 10), kRed);
    EXPECT_EQ(PixelAt(e, 60, 10), kFace);  // the ambient BackColor of a new instance
    b->PutBackColor(0x00FF00);
    // Pure green reads the same as COLORREF and as #RRGGBB. The new background must appear without
    // the picture being set again.
    EXPECT_EQ(PixelAt(e, 60, 10), 0x00FF00u);
    EXPECT_EQ(PixelAt(e, 40, 10), kRed);
}

TEST_F(Paint, ANewInstancesCanvasTakesTheAmbientBackColorNotTheFace) {
    // Set before the button is placed, because a new instance takes its canvas colour from the
    // ambient one.
    form->SetBackColor(0x00FFFF);  // the form, and so the ambient BackColor, is yellow
    auto e = PlaceButton("b");
    auto b = Button(e);
    b->PutCaption("");
    b->PutPicture(HalfTransparentIcon());
    EXPECT_EQ(b->PICT().Surface().BackColor(), 0x00FFFFu);
    // The COLORREF 0x00FFFF reads as 0xFFFF00 on the image, with red and blue swapped.
    EXPECT_EQ(PixelAt(e, 60, 10), 0xFFFF00u);
    EXPECT_EQ(PixelAt(e, 20, 10), kFace);  // the control's own face beside the picture
    // PICT holds the background seen through the icon but is not itself a visible control.
    EXPECT_FALSE(b->PICT().Visible());
}

TEST_F(Paint, AnAmbientChangeRedraws) {
    auto e = PlaceButton("b");
    EXPECT_EQ(PixelAt(e, 0, 0), kFace);
    // The change goes straight to the button, while the form stays in user mode. None of the
    // button's own properties is set, so the new frame can only come from its response to the
    // ambient change.
    Button(e)->SetAmbient("UserMode", base::Variant::FromBool(false));
    EXPECT_EQ(PixelAt(e, 0, 0), kHighlight);  // the design frame
}

TEST_F(Paint, AButtonUnder10PixelsGrowsTo150Twips) {
    struct Case {
        float width, height, grownWidth, grownHeight;  // twips, 15 a pixel
    };
    // At 15 twips a pixel, 150 twips are 10 pixels, 135 are 9 and 165 are 11. Width and height are
    // raised separately: 90 x 1500 becomes 150 x 1500 with its height unchanged. Exactly 150 is
    // already enough and stays as it is.
    const std::vector<Case> cases = {
        {90, 1500, 150, 1500},  {135, 600, 150, 600},   {150, 600, 150, 600},
        {165, 600, 165, 600},   {1500, 135, 1500, 150}, {1500, 150, 1500, 150},
        {1500, 165, 1500, 165}, {90, 90, 150, 150},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The earlier buttons are not destroyed between the cases, so each one needs a name of its
        // own.
        auto e = PlaceButton("b" + std::to_string(++n), nullptr, c.width, c.height);
        EXPECT_FLOAT_EQ(Button(e)->Width(), c.grownWidth) << c.width << " x " << c.height;
        EXPECT_FLOAT_EQ(Button(e)->Height(), c.grownHeight) << c.width << " x " << c.height;
    }
}

}  // namespace
}  // namespace smartbuttons_test
