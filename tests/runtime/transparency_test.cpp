// Transparent pictures (a mask from the picture file), and transparent controls: what shows
// beneath them, how the mask clips them (ClipBehavior) and how they are hit (HitBehavior).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/surface.h"
#include "tests/support/runtime_host.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace runtime_test {
namespace {

using Strings = std::vector<std::string>;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);

// A PNG whose pixel (x, y) is `rgba(x, y)` (0xAABBGGRR as stb takes it).
std::vector<uint8_t> MakePng(int width, int height, const std::function<uint32_t(int, int)>& rgba) {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t p = rgba(x, y);
            for (int i = 0; i < 4; ++i) pixels.push_back(static_cast<uint8_t>(p >> (8 * i)));
        }
    }
    std::vector<uint8_t> out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* bytes = static_cast<std::vector<uint8_t>*>(context);
            auto* begin = static_cast<uint8_t*>(data);
            bytes->insert(bytes->end(), begin, begin + size);
        },
        &out, width, height, 4, pixels.data(), width * 4);
    return out;
}

// 4 x 2: the left half opaque red, the right half fully transparent.
std::vector<uint8_t> HalfTransparentPng() {
    return MakePng(4, 2, [](int x, int) { return x < 2 ? 0xFF0000FFu : 0x00FFFFFFu; });
}

class Pictures : public RuntimeHost {
  protected:
    void SetUp() override {
        RuntimeHost::SetUp();
        control = Place("a");
        probe = Probe(control);
        probe->SetAutoRedraw(true);
        probe->SetBackColor(kWhite);
    }
    COLORREF Pixel(int x, int y) { return GetPixel(static_cast<HDC>(probe->hDC()), x, y); }

    runtime::ExtenderRef control;
    std::shared_ptr<ProbeControl> probe;
};

TEST_F(Pictures, ATransparentPngKeepsItsMaskAndFreesItWithThePicture) {
    auto before = gdi::LiveObjectCounts();
    {
        auto picture = runtime::LoadPictureData(HalfTransparentPng());
        EXPECT_EQ(picture->Type(), runtime::kPictureBitmap);
        EXPECT_NE(picture->MaskHandle(), 0u);
        EXPECT_EQ(gdi::LiveObjectCounts().bitmaps, before.bitmaps + 2);
    }
    EXPECT_EQ(gdi::LiveObjectCounts().bitmaps, before.bitmaps);
    // An opaque one has no mask.
    auto opaque = runtime::LoadPictureData(MakePng(2, 2, [](int, int) { return 0xFF00FF00u; }));
    EXPECT_EQ(opaque->MaskHandle(), 0u);
}

TEST_F(Pictures, PaintPictureLeavesTransparentPixelsUntouched) {
    auto picture = runtime::LoadPictureData(HalfTransparentPng());
    probe->PaintPicture(picture, 10, 10);
    EXPECT_EQ(Pixel(10, 10), kRed);
    EXPECT_EQ(Pixel(11, 11), kRed);
    EXPECT_EQ(Pixel(12, 10), kWhite);  // not black
    EXPECT_EQ(Pixel(13, 11), kWhite);

    // Stretched twice as wide: the mask stretches with it.
    probe->PaintPicture(picture, 20, 20, 8, 2);
    EXPECT_EQ(Pixel(23, 20), kRed);
    EXPECT_EQ(Pixel(24, 20), kWhite);
    EXPECT_EQ(Pixel(27, 21), kWhite);

    // Another operation: only the opaque pixels take it.
    probe->Line(30, 30, 40, 40, kBlue, runtime::LineBox::FilledBox);
    probe->PaintPicture(picture, 30, 30, {}, {}, {}, {}, {}, {}, static_cast<int32_t>(SRCINVERT));
    EXPECT_EQ(Pixel(30, 30), RGB(255, 0, 255));  // blue XOR red
    EXPECT_EQ(Pixel(32, 30), kBlue);
}

TEST_F(Pictures, RenderAndAPictureBackgroundHonourTheMask) {
    auto picture = runtime::LoadPictureData(HalfTransparentPng());
    HDC screen = GetDC(0);
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(0, screen);
    HBITMAP target = gdi::CreateBitmapFromSurface(
        std::make_shared<gdi::Surface>(4, 2, gdi::PixelFromColorRef(kGreen)));
    HGDIOBJ old = SelectObject(dc, target);
    picture->Render(static_cast<int32_t>(dc), 0, 0, 4, 2, 0, picture->Height(), picture->Width(),
                    -picture->Height(), base::Variant());
    EXPECT_EQ(GetPixel(dc, 0, 0), kRed);
    EXPECT_EQ(GetPixel(dc, 1, 1), kRed);
    EXPECT_EQ(GetPixel(dc, 2, 0), kGreen);
    EXPECT_EQ(GetPixel(dc, 3, 1), kGreen);
    SelectObject(dc, old);
    DeleteObject(target);
    DeleteDC(dc);

    probe->SetBackColor(kYellow);
    probe->SetPicture(picture);
    EXPECT_EQ(Pixel(0, 0), kRed);
    EXPECT_EQ(Pixel(3, 1), kYellow);
}

// ---- transparent controls ----

class Transparent : public RuntimeHost {
  protected:
    void SetUp() override {
        RuntimeHost::SetUp();
        form->SetBackColor(kGreen);
    }
    COLORREF ScreenPixel(HWND hwnd, int x, int y) {
        POINT p{x, y};
        ClientToScreen(hwnd, &p);
        return gdi::ColorRefFromPixel(user::ComposeScreen()->Pixel(p.x, p.y));
    }
    // 100 x 40 pixels: black in [0, 10) x [0, 10), white (the mask colour) elsewhere.
    static runtime::PictureRef CornerMask() {
        auto mask = std::make_shared<gdi::Surface>(100, 40, 0xFFFFFF);
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 10; ++x) mask->SetPixel(x, y, 0);
        }
        return runtime::StdPicture::FromBitmap(gdi::CreateBitmapFromSurface(mask));
    }
    std::shared_ptr<ProbeControl> MaskedControl(const std::string& name) {
        auto probe = Probe(Place(name));
        probe->SetBackColor(kYellow);
        probe->SetMaskColor(kWhite);
        probe->SetMaskPicture(CornerMask());
        probe->SetBackStyle(0);
        return probe;
    }
};

TEST_F(Transparent, ASiblingBeneathShowsThrough) {
    auto under = Probe(Place("under"));
    under->SetAutoRedraw(true);
    under->SetBackColor(kRed);
    auto overExtender = Place("over", 750, 0);  // overlaps the right half of `under`
    auto over = Probe(overExtender);
    over->SetBackStyle(0);
    SetWindowPos(overExtender->Window(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    over->Refresh();
    HWND hwnd = overExtender->Window();
    EXPECT_EQ(ScreenPixel(hwnd, 10, 10), kRed);    // over `under`
    EXPECT_EQ(ScreenPixel(hwnd, 60, 10), kGreen);  // over the bare form

    // With a persistent image: its back colour is see-through, its drawing is not.
    over->SetAutoRedraw(true);
    over->SetBackColor(kWhite);
    over->Line(0, 20, 100, 20, kBlue);
    over->Refresh();
    EXPECT_EQ(ScreenPixel(hwnd, 10, 10), kRed);
    EXPECT_EQ(ScreenPixel(hwnd, 10, 20), kBlue);
    EXPECT_EQ(ScreenPixel(hwnd, 60, 10), kGreen);

    // A shaped sibling shows only inside its region.
    HWND underWindow = under->SurfaceWindow();
    SetWindowRgn(underWindow, CreateRectRgn(0, 0, 100, 10), TRUE);
    over->Refresh();
    EXPECT_EQ(ScreenPixel(hwnd, 10, 5), kRed);
    EXPECT_EQ(ScreenPixel(hwnd, 10, 30), kGreen);
}

// A control whose design (its constructor) is transparent and shaped.
class ShapedDesign : public ProbeControl {
  public:
    ShapedDesign() {
        auto mask = std::make_shared<gdi::Surface>(100, 40, 0xFFFFFF);
        mask->SetPixel(0, 0, 0);
        SetMaskColor(RGB(255, 255, 255));
        SetMaskPicture(runtime::StdPicture::FromBitmap(gdi::CreateBitmapFromSurface(mask)));
        SetBackStyle(0);
    }
};

TEST_F(Transparent, ADesignedMaskShapesTheNewWindow) {
    runtime::Placement p;
    p.name = "shaped";
    auto shaped = form->AddInstance(std::make_shared<ShapedDesign>(), p);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(shaped->Window(), region), ERROR);
    EXPECT_TRUE(PtInRegion(region, 0, 0));
    EXPECT_FALSE(PtInRegion(region, 1, 0));
    DeleteObject(region);
}

TEST_F(Transparent, TheMaskShowsTheBackgroundAndClipsWithUseRegion) {
    auto probe = MaskedControl("a");
    HWND hwnd = probe->SurfaceWindow();
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(GetWindowRgn(hwnd, region), ERROR);
    probe->Refresh();
    EXPECT_EQ(ScreenPixel(hwnd, 5, 5), kYellow);   // inside the mask: the control's own
    EXPECT_EQ(ScreenPixel(hwnd, 30, 20), kGreen);  // outside: the form
    probe->Line(0, 20, 100, 20, kBlue);
    EXPECT_EQ(ScreenPixel(hwnd, 30, 20), kGreen);  // drawing is clipped to the mask

    // None: the whole rectangle; drawing shows outside the mask, the rest is what lies beneath.
    probe->SetClipBehavior(0);
    EXPECT_EQ(GetWindowRgn(hwnd, region), ERROR);
    probe->Refresh();
    UpdateWindow(hwnd);
    probe->Line(0, 20, 100, 20, kBlue);
    EXPECT_EQ(ScreenPixel(hwnd, 30, 20), kBlue);
    EXPECT_EQ(ScreenPixel(hwnd, 30, 30), kGreen);
    EXPECT_EQ(ScreenPixel(hwnd, 5, 5), kYellow);
    DeleteObject(region);

    for (int16_t bad : {-1, 2}) {
        try {
            probe->SetClipBehavior(bad);
            ADD_FAILURE() << bad;
        } catch (const base::Error& e) {
            EXPECT_EQ(e.number, 380);
        }
    }
    EXPECT_EQ(probe->ClipBehavior(), 0);
}

TEST_F(Transparent, HitBehaviorSeedsHitTestFromTheMaskOrThePaint) {
    auto probe = MaskedControl("a");
    probe->SetClipBehavior(0);  // the runtime decides every hit in the rectangle
    HWND hwnd = probe->SurfaceWindow();
    struct Case {
        int16_t behavior;
        int x, y;
        const char* hitTest;
        bool gotMouse;
    } cases[] = {
        {1, 5, 5, "HitTest3", true},     // inside the mask
        {1, 30, 30, "HitTest0", false},  // outside: the form takes it
        {0, 5, 5, "HitTest0", false},   {2, 30, 20, "HitTest3", true},  // on the drawn line
        {2, 30, 30, "HitTest0", false},  // the form shows there: nothing painted
    };
    for (const Case& c : cases) {
        probe->SetHitBehavior(c.behavior);
        probe->Refresh();
        UpdateWindow(hwnd);
        probe->Line(0, 20, 100, 20, kBlue);
        HandlerLog().clear();
        kernel::clock::Advance(1000);
        ClickAt(hwnd, c.x, c.y);
        Strings log = LogOf("a");
        ASSERT_FALSE(log.empty()) << c.behavior << " " << c.x;
        EXPECT_EQ(log.front(), c.hitTest) << c.behavior << " " << c.x;
        bool mouse = std::find(log.begin(), log.end(), "MouseDown1") != log.end();
        EXPECT_EQ(mouse, c.gotMouse) << c.behavior << " " << c.x;
    }
    try {
        probe->SetHitBehavior(3);
        ADD_FAILURE();
    } catch (const base::Error& e) {
        EXPECT_EQ(e.number, 380);
    }
}

TEST_F(Transparent, ATransparentPictureShapesTheControlAsMaskPicture) {
    // Opaque red on the left half, transparent on the right: only the left half is the control.
    auto picture = runtime::LoadPictureData(
        MakePng(100, 40, [](int x, int) { return x < 50 ? 0xFF0000FFu : 0x00FFFFFFu; }));
    auto probe = Probe(Place("a"));
    probe->SetMaskColor(kWhite);
    probe->SetPicture(picture);
    probe->SetMaskPicture(picture);
    probe->SetBackStyle(0);
    probe->Refresh();
    HWND hwnd = probe->SurfaceWindow();
    EXPECT_EQ(ScreenPixel(hwnd, 10, 10), kRed);
    EXPECT_EQ(ScreenPixel(hwnd, 70, 10), kGreen);
}

}  // namespace
}  // namespace runtime_test
