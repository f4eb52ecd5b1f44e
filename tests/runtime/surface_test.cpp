// The drawing surface: persistent image, coordinates, Line, Cls, scale modes.
#include <gtest/gtest.h>

#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/surface.h"
#include "tests/support/runtime_host.h"

namespace runtime_test {
namespace {

// Drawing on a control's surface is checked by reading pixels back. The fixture places one probe
// control, gives it a persistent image and clears that to white; ImagePixel then reads the image
// through hDC, while WindowPixel reads what the window shows. Comparing the two sides tells
// whether drawing has reached the image, the window or both. The tests also cover scale modes and
// rounding, the current point, the cursor, refused settings and late-bound use of the form.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

class Surface : public RuntimeHost {
  protected:
    void SetUp() override {
        // The base set-up has to come first, since Place needs the host it prepares.
        RuntimeHost::SetUp();
        control = Place("a");
        probe = Probe(control);
        probe->SetAutoRedraw(true);
        probe->SetBackColor(kWhite);
    }
    // A pixel of the persistent image.
    COLORREF ImagePixel(int x, int y) { return GetPixel(static_cast<HDC>(probe->hDC()), x, y); }
    // A pixel of the window as the screen shows it.
    COLORREF WindowPixel(int x, int y) {
        auto image = user::WindowImage(control->Window());
        RECT window{};
        GetWindowRect(control->Window(), &window);
        POINT origin{0, 0};
        ClientToScreen(control->Window(), &origin);
        // The window image starts at the window's corner, not at the client area, so client
        // coordinates are shifted by the distance between them. With the window at 100 and its
        // client area at 102, client x 3 is image x 5.
        return gdi::ColorRefFromPixel(
            image->Pixel(x + origin.x - window.left, y + origin.y - window.top));
    }

    runtime::ExtenderRef control;
    std::shared_ptr<ProbeControl> probe;
};

TEST_F(Surface, ABackColorPutClearsTheWholeImage) {
    // Paints something first, so that a put which only changes the colour for later drawing would
    // be noticed.
    probe->Line(0, 0, 50, 20, kBlue, runtime::LineBox::FilledBox);
    probe->SetBackColor(kRed);
    auto image = gdi::SurfaceOfBitmap(probe->Image());
    ASSERT_NE(image, nullptr);
    // The control measures 1500 x 600 twips, which at 15 twips per pixel is 100 x 40.
    ASSERT_EQ(image->Width(), 100);
    ASSERT_EQ(image->Height(), 40);
    for (int y = 0; y < image->Height(); ++y) {
        for (int x = 0; x < image->Width(); ++x) {
            ASSERT_EQ(gdi::ColorRefFromPixel(image->Pixel(x, y)), kRed) << x << "," << y;
        }
    }
}

TEST_F(Surface, PlainLinesExcludeTheirEndAndBoxesIncludeBothCorners) {
    probe->Line(0, 0, 10, 0, kBlue);
    EXPECT_EQ(ImagePixel(0, 0), kBlue);
    EXPECT_EQ(ImagePixel(9, 0), kBlue);
    EXPECT_EQ(ImagePixel(10, 0), kWhite);

    probe->Line(2, 3, 5, 7, kRed, runtime::LineBox::FilledBox);
    // The loops run one pixel past the box on every side, so a box that is too large fails as well
    // as one that is too small.
    for (int y = 2; y <= 8; ++y) {
        for (int x = 1; x <= 6; ++x) {
            bool inside = x >= 2 && x <= 5 && y >= 3 && y <= 7;
            EXPECT_EQ(ImagePixel(x, y), inside ? kRed : kWhite) << x << "," << y;
        }
    }

    probe->Line(20, 10, 30, 20, kBlue, runtime::LineBox::Box);
    EXPECT_EQ(ImagePixel(20, 10), kBlue);
    EXPECT_EQ(ImagePixel(30, 20), kBlue);
    // A corner that is not among the two points given; with the white centre below it shows that
    // Box draws the outline only.
    EXPECT_EQ(ImagePixel(30, 10), kBlue);
    EXPECT_EQ(ImagePixel(25, 15), kWhite);
}

TEST_F(Surface, LineContinuesFromTheCurrentPoint) {
    probe->Line(0, 5, 4, 5, kBlue);
    // Starts at (4, 5), the end point the first line left unpainted, so pixel 4 turns red. The
    // current point then becomes 8, although pixel 8 is again left out.
    probe->LineTo(8, 5, kRed);
    EXPECT_EQ(ImagePixel(3, 5), kBlue);
    EXPECT_EQ(ImagePixel(4, 5), kRed);
    EXPECT_EQ(ImagePixel(8, 5), kWhite);
    EXPECT_FLOAT_EQ(probe->CurrentX(), 8);
}

TEST_F(Surface, TwipsBecomePixelsRoundedHalfToEven) {
    probe->SetScaleMode(runtime::kScaleTwips);
    // At 15 twips per pixel, 5185 is 345.67 and gives 346. The halves go to the even neighbour:
    // 37.5 is 2.5 and gives 2, 52.5 is 3.5 and gives 4, 22.5 is 1.5 and gives 2.
    struct Case {
        float twips;
        int pixel;
    } cases[] = {{5185, 346}, {37.5f, 2}, {52.5f, 4}, {22.5f, 2}, {0, 0}};
    for (const Case& c : cases) EXPECT_EQ(probe->PixelX(c.twips), c.pixel) << c.twips;
    probe->PSet(37.5f, 0, kBlue);
    EXPECT_EQ(ImagePixel(2, 0), kBlue);
    EXPECT_EQ(ImagePixel(3, 0), kWhite);
}

TEST_F(Surface, TwipsPerPixelFollowTheScreen) {
    // 1440 twips per inch / 120 pixels per inch = 12 twips per pixel.
    gdi::SetLogPixels(120);
    EXPECT_DOUBLE_EQ(runtime::TwipsPerPixelX(), 12);
    probe->SetScaleMode(runtime::kScaleTwips);
    EXPECT_EQ(probe->PixelX(30), 2);  // 2.5 pixels
    // This value tells the densities apart: at 15 twips per pixel, 42 would be 2.8 and give 3.
    EXPECT_EQ(probe->PixelX(42), 4);  // 3.5 pixels
}

TEST_F(Surface, MousePointerChoosesTheCursor) {
    probe->SetMousePointer(2);
    // The message is sent by hand, as Windows would on a mouse move over the client area, because
    // the cursor is chosen in answer to it.
    SendMessageA(control->Window(), WM_SETCURSOR, control->Window(),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursorA(0, IDC_CROSS));
    probe->SetMousePointer(11);
    SendMessageA(control->Window(), WM_SETCURSOR, control->Window(),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursorA(0, IDC_WAIT));
}

TEST_F(Surface, ScaleModesAndTheUserScale) {
    probe->SetScaleMode(runtime::kScaleTwips);
    EXPECT_FLOAT_EQ(probe->ScaleWidth(), 1500);
    probe->SetScaleMode(runtime::kScalePixels);
    EXPECT_FLOAT_EQ(probe->ScaleWidth(), 100);
    EXPECT_FLOAT_EQ(probe->ScaleHeight(), 40);
    probe->SetScaleMode(runtime::kScaleInches);
    EXPECT_FLOAT_EQ(probe->ScaleWidth(), 1500.0f / 1440.0f);

    probe->SetScaleWidth(10);  // switches to the user scale
    EXPECT_EQ(probe->ScaleMode(), runtime::kScaleUser);
    // Ten units now span 100 pixels, so one unit is 10 pixels and 5 units are 50.
    EXPECT_EQ(probe->PixelX(5), 50);
    probe->SetScaleLeft(-5);
    // The left edge is now -5, so 0 lies five units in: (0 + 5) * 10 = 50.
    EXPECT_EQ(probe->PixelX(0), 50);

    EXPECT_FLOAT_EQ(probe->ScaleX(1440, runtime::kScaleTwips, runtime::kScaleInches), 1);
    // Both units are named in the call, so the user scale in force plays no part: 2540 himetric
    // are one inch, which is 96 pixels.
    EXPECT_FLOAT_EQ(probe->ScaleX(2540, runtime::kScaleHimetric, runtime::kScalePixels), 96);
    EXPECT_FLOAT_EQ(probe->ScaleY(15, runtime::kScaleTwips, runtime::kScalePixels), 1);
}

TEST_F(Surface, RefreshAndHandlersShowThePersistentImage) {
    // Drawing straight into hDC, as the controls do with GDI, shows once the call returns.
    HDC dc = static_cast<HDC>(probe->hDC());
    SetPixelV(dc, 3, 3, kBlue);
    probe->Refresh();
    EXPECT_EQ(WindowPixel(3, 3), kBlue);
    EXPECT_EQ(WindowPixel(4, 3), kWhite);
}

TEST_F(Surface, WhatAHandlerLeavesInThePersistentImageIsShownWhenItReturns) {
    // The hDC kept from before, drawn into after the handler's own Refresh.
    HDC dc = static_cast<HDC>(probe->hDC());
    probe->onMouseUp = [&](int16_t) {
        // This Refresh runs before the pixel is set, so the pixel can reach the window only
        // through the update after the handler returns.
        probe->Refresh();
        SetPixelV(dc, 5, 5, kBlue);
    };
    ClickAt(control->Window(), 20, 20);
    EXPECT_EQ(WindowPixel(5, 5), kBlue);
    probe->onMouseUp = [&](int16_t) { SetPixelV(dc, 6, 5, kRed); };
    ClickAt(control->Window(), 20, 20);
    EXPECT_EQ(WindowPixel(6, 5), kRed);
    // The pixel from the first click is still there, because each update shows the whole image and
    // not just the latest drawing.
    EXPECT_EQ(WindowPixel(5, 5), kBlue);
}

// A control whose design draws into a persistent image.
class DesignedImage : public ProbeControl {
  public:
    // Asks for the image before the control has been placed, so its size must follow the extent
    // that placement gives it.
    DesignedImage() { SetAutoRedraw(true); }
};

TEST_F(Surface, ThePersistentImageHasThePlacedExtentAndAHiddenControlShowsItOnceShown) {
    // Without a width and height the designed extent holds, 100 x 40 pixels; 2010 and 900 twips
    // are 134 and 60 pixels.
    struct Case {
        std::optional<float> width, height;  // twips
        int pixelsWide, pixelsHigh;
    } cases[] = {{std::nullopt, std::nullopt, 100, 40}, {2010.0f, 900.0f, 134, 60}};
    for (const Case& c : cases) {
        auto control = std::make_shared<DesignedImage>();
        runtime::Placement p;
        p.name = "designed";
        p.left = 3000;
        p.width = c.width;
        p.height = c.height;
        p.visible = false;
        auto extender = form->AddInstance(control, p);
        BITMAP image{};
        ASSERT_NE(GetObjectA(control->Image(), sizeof(image), &image), 0) << c.pixelsWide;
        EXPECT_EQ(image.bmWidth, c.pixelsWide);
        EXPECT_EQ(image.bmHeight, c.pixelsHigh);
        // Drawn while the control is hidden; the pixel read at (5, 5) after SetVisible lies inside
        // this box.
        control->Line(0, 0, 10, 10, kBlue, runtime::LineBox::FilledBox);
        extender->SetVisible(true);
        auto shown = user::WindowImage(extender->Window());
        POINT origin{0, 0};
        // The same shift from client to window coordinates as in WindowPixel, which reads only the
        // fixture's own control.
        ClientToScreen(extender->Window(), &origin);
        RECT window{};
        GetWindowRect(extender->Window(), &window);
        EXPECT_EQ(gdi::ColorRefFromPixel(
                      shown->Pixel(5 + origin.x - window.left, 5 + origin.y - window.top)),
                  kBlue);
        extender->Destroy();
    }
}

TEST_F(Surface, DrawingWithoutAutoRedrawGoesToTheWindowAlsoAfterAResize) {
    probe->SetAutoRedraw(false);
    probe->Line(0, 1, 5, 1, kBlue);
    EXPECT_EQ(WindowPixel(2, 1), kBlue);
    // 3000 twips are 200 pixels. The next line starts at 150, beyond the old width of 100, so it
    // shows only if drawing follows the new size.
    control->SetWidth(3000);
    probe->Line(150, 2, 160, 2, kRed);
    EXPECT_EQ(WindowPixel(155, 2), kRed);
}

TEST_F(Surface, PrintAdvancesTheCurrentPoint) {
    probe->SetScaleMode(runtime::kScalePixels);
    probe->SetCurrentX(4);
    probe->SetCurrentY(2);
    float height = probe->TextHeight("Hg");
    EXPECT_FLOAT_EQ(height, 13);  // MS Sans Serif 8.25
    EXPECT_FLOAT_EQ(probe->TextHeight("a\nb"), 2 * height);
    // With false the point stays on the line and moves right by the width of the text.
    probe->Print("x", false);
    EXPECT_FLOAT_EQ(probe->CurrentX(), 4 + probe->TextWidth("x"));
    probe->Print("y");
    // Print without the flag ends the line: X goes to 0, not back to the 4 where printing began,
    // and Y moves down by one text height.
    EXPECT_FLOAT_EQ(probe->CurrentX(), 0);
    EXPECT_FLOAT_EQ(probe->CurrentY(), 2 + height);
}

TEST_F(Surface, InvalidSettingsRaise380) {
    for (auto set : std::vector<std::function<void()>>{
             [&] { probe->SetScaleMode(9); }, [&] { probe->SetMousePointer(16); },
             [&] { probe->SetDrawWidth(0); }, [&] { probe->SetScaleWidth(0); },
             [&] { probe->SetBackStyle(2); }}) {
        try {
            set();
            ADD_FAILURE() << "no error";
        } catch (const base::Error& e) {
            EXPECT_EQ(e.number, 380);
        }
    }
    // 99 is accepted although 16 is refused, so the check cannot be a plain upper bound.
    probe->SetMousePointer(99);
    EXPECT_EQ(probe->MousePointer(), 99);
}

TEST_F(Surface, TheFormIsALateBoundSurface) {
    runtime::PutProperty(form, "BackColor", base::Variant(static_cast<int32_t>(kRed)));
    EXPECT_EQ(runtime::GetProperty(form, "BackColor").ToLong(), static_cast<int32_t>(kRed));
    EXPECT_EQ(runtime::GetProperty(form, "hWnd").ToLong(),
              static_cast<int32_t>(form->SurfaceWindow()));
    EXPECT_FLOAT_EQ(runtime::GetProperty(form, "ScaleWidth").ToSingle(), 6000);
    // The plain floats and the Long become the method's arguments by late binding; CurrentX at 150
    // shows that the line was drawn to its end point.
    runtime::CallMethod(form, "Line", {0.0f, 0.0f, 150.0f, 0.0f, static_cast<int32_t>(kBlue)});
    EXPECT_FLOAT_EQ(runtime::GetProperty(form, "CurrentX").ToSingle(), 150);
}

}  // namespace
}  // namespace runtime_test
