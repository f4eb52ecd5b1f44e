// riDadude's refresh pipeline: the classic faces, the state forcing, the icon's place, the
// window region of each look, the theme fallback, and the GDI objects a button leaves behind.
#include <tuple>

#include "buttons/riDadude/primitives.h"
#include "host/runtime/picture.h"
#include "tests/support/ridadude_host.h"

namespace ridadude_test {
namespace {

using base::Variant;
using Drawing = RiDadudeHost;

COLORREF Sys(int index) {
    return GetSysColor(index);
}

Variant StyleEntry(int32_t style) {
    return Variant(style);
}

// A square picture of one colour.
runtime::PictureRef SolidPicture(int size, COLORREF colour) {
    // The bitmap is made against the screen DC because a fresh memory DC holds a monochrome
    // bitmap, and one compatible with that would lose the colour.
    HDC screen = GetDC(0);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, size, size);
    ReleaseDC(0, screen);
    HDC dc = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT r{0, 0, size, size};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    // The bitmap has to leave this DC before it is handed on, since GDI lets a bitmap be selected
    // into one DC at a time.
    SelectObject(dc, old);
    DeleteDC(dc);
    // The bitmap is not deleted here. It goes to the picture, and the object count test at the end
    // of this file expects it to be gone once the buttons are destroyed.
    return runtime::StdPicture::FromBitmap(bitmap);
}

// The window's region, compared with `expected` (which is deleted).
bool RegionIs(HWND hwnd, HRGN expected) {
    // GetWindowRgn copies into a region that must already exist, so an empty one is made first.
    HRGN actual = CreateRectRgn(0, 0, 0, 0);
    // ERROR also means that the window has no region at all. Such a window compares as false, even
    // against a rectangle covering it entirely.
    const bool has = GetWindowRgn(hwnd, actual) != ERROR;
    const bool equal = has && EqualRgn(actual, expected);
    DeleteObject(actual);
    DeleteObject(expected);
    return equal;
}

// The Java frame is two rectangles one pixel apart. On a 40 x 20 button the shadow one runs from
// (0, 0) to (38, 18) and the light one from (1, 1) to (39, 19), so the corners (39, 0) and (0, 19)
// belong to neither and keep the face colour.
TEST_F(Drawing, JavaFrameWithSystemColours) {
    auto b = Load("b", {{"Style", StyleEntry(ridadude::isbJava)}}, 40, 20);
    ASSERT_EQ(b->ButtonState(), 1);
    const std::vector<std::tuple<int, int, int>> probes = {
        {0, 0, COLOR_BTNSHADOW}, {38, 18, COLOR_BTNSHADOW}, {1, 1, COLOR_WINDOW},
        {39, 19, COLOR_WINDOW},  {39, 0, COLOR_BTNFACE},    {0, 19, COLOR_BTNFACE},
        {20, 10, COLOR_BTNFACE}};
    for (const auto& [x, y, colour] : probes) {
        EXPECT_EQ(PixelAt(*b, x, y), Sys(colour)) << x << "," << y;
    }
    // At (1, 18) the light left edge crosses the shadow bottom edge, and the pixel there is a mix
    // of the two colours.
    EXPECT_EQ(PixelAt(*b, 1, 18), ridadude::MixColors(Sys(COLOR_WINDOW), Sys(COLOR_BTNSHADOW)));
}

// The caption rectangle is the client area less 4 pixels on each side. For 40 x 20 it spans x 4 to
// 35 and y 4 to 15, so (35, 15) is the last filled pixel and (36, 16) the first one outside.
TEST_F(Drawing, JavaPressedFillsOnlyInsideTheCaptionRectangle) {
    auto b = Load("b", {{"ButtonType", Variant(int32_t{1})}, {"Value", Variant::FromBool(true)}},
                  40, 20);
    EXPECT_EQ(b->ButtonState(), 3);
    EXPECT_EQ(PixelAt(*b, 4, 4), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(PixelAt(*b, 35, 15), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(PixelAt(*b, 3, 3), Sys(COLOR_BTNFACE));
    EXPECT_EQ(PixelAt(*b, 36, 16), Sys(COLOR_BTNFACE));
}

TEST_F(Drawing, ClassicEdgesFollowTheState) {
    // One row of the table: a look, whether it is drawn pressed, and the colours expected in two
    // opposite corners. The corners show whether the edge looks raised or sunken.
    struct Case {
        int32_t style;
        bool checked;  // a checked check box is drawn pressed
        COLORREF topLeft;
        COLORREF bottomRight;
    };
    // Pressed, the three looks share one sunken edge, shadow at top left and highlight at bottom
    // right. They differ when raised, and the flat look then has no edge, so its corners show the
    // plain face.
    const std::vector<Case> cases = {
        {ridadude::isbNormal, false, Sys(COLOR_3DLIGHT), Sys(COLOR_3DDKSHADOW)},
        {ridadude::isbNormal, true, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNHIGHLIGHT)},
        {ridadude::isbSoft, false, Sys(COLOR_BTNHIGHLIGHT), Sys(COLOR_BTNSHADOW)},
        {ridadude::isbSoft, true, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNHIGHLIGHT)},
        {ridadude::isbFlat, false, Sys(COLOR_BTNFACE), Sys(COLOR_BTNFACE)},
        {ridadude::isbFlat, true, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNHIGHLIGHT)},
    };
    int n = 0;
    for (const Case& c : cases) {
        auto b = Load("b" + std::to_string(n++), {{"Style", StyleEntry(c.style)},
                                                  {"ButtonType", Variant(int32_t{1})},
                                                  {"Value", Variant::FromBool(c.checked)}});
        EXPECT_EQ(PixelAt(*b, 0, 0), c.topLeft) << c.style << " " << c.checked;
        // The default size is 75 x 23, which makes (74, 22) the last pixel of the image.
        EXPECT_EQ(PixelAt(*b, 74, 22), c.bottomRight) << c.style << " " << c.checked;
        EXPECT_EQ(PixelAt(*b, 10, 11), Sys(COLOR_BTNFACE)) << c.style;
    }
}

TEST_F(Drawing, CustomColoursPickTheFace) {
    // COLORREF keeps blue in the high byte: 0x00336699 is blue 0x33, green 0x66, red 0x99. The two
    // colours differ in red and blue, so swapped channels or swapped properties would fail.
    const COLORREF back = 0x00336699, highlight = 0x00996633;
    auto normal = Load("n", {{"Style", StyleEntry(0)},
                             {"USeCustomColors", Variant::FromBool(true)},
                             {"BackColor", Variant(static_cast<int32_t>(back))},
                             {"HighlightColor", Variant(static_cast<int32_t>(highlight))}});
    EXPECT_EQ(PixelAt(*normal, 10, 11), back);
    normal->SetButtonEnabled(false);  // every state but normal shows the highlight
    EXPECT_EQ(PixelAt(*normal, 10, 11), highlight);
}

TEST_F(Drawing, OfficeXPFaces) {
    auto normal = Load("n", {{"Style", StyleEntry(ridadude::isbOfficeXP)}});
    EXPECT_EQ(PixelAt(*normal, 0, 0), ridadude::TintColor(Sys(COLOR_BTNFACE), 32));
    EXPECT_EQ(PixelAt(*normal, 74, 22), ridadude::TintColor(Sys(COLOR_BTNFACE), 32));
    // The hover must come before the press: Press takes no position and acts where the pointer was
    // left. From here the border is the full highlight colour, while the face is a tint of it that
    // changes again on the press.
    MoveTo(normal->SurfaceWindow(), 5, 5);  // hot
    EXPECT_EQ(PixelAt(*normal, 0, 0), Sys(COLOR_HIGHLIGHT));
    EXPECT_EQ(PixelAt(*normal, 74, 22), Sys(COLOR_HIGHLIGHT));
    EXPECT_EQ(PixelAt(*normal, 10, 11), ridadude::TintColor(Sys(COLOR_HIGHLIGHT), 176));
    Press();
    EXPECT_EQ(PixelAt(*normal, 10, 11), ridadude::TintColor(Sys(COLOR_HIGHLIGHT), 128));
    // The mouse button is let go so that the test does not end in the middle of a press.
    Release();
}

TEST_F(Drawing, IconSitsCentredAndMovesWhenPressed) {
    const COLORREF red = 0x000000FF;
    auto b = Load("b", {{"Style", StyleEntry(0)}, {"ButtonType", Variant(int32_t{1})}});
    b->SetIcon(SolidPicture(32, red));  // stretched to IconSize 16
    EXPECT_EQ(PixelAt(*b, 30, 4), red);
    EXPECT_EQ(PixelAt(*b, 45, 19), red);
    EXPECT_NE(PixelAt(*b, 29, 4), red);
    EXPECT_NE(PixelAt(*b, 46, 20), red);
    b->SetValue(true);  // pressed: one pixel right and one down
    EXPECT_EQ(PixelAt(*b, 31, 5), red);
    EXPECT_EQ(PixelAt(*b, 46, 20), red);
    EXPECT_NE(PixelAt(*b, 31, 4), red) << "the icon must move down";
    EXPECT_NE(PixelAt(*b, 30, 5), red) << "the icon must move right";
    EXPECT_NE(PixelAt(*b, 47, 20), red);
    EXPECT_NE(PixelAt(*b, 46, 21), red);

    const std::vector<std::tuple<int32_t, int32_t, int, int>> places = {
        {ridadude::isbLeft, 0, 4, 4},     {ridadude::isbRight, 0, 55, 4},
        {ridadude::isbRight, 5, 54, 4},   {ridadude::isbTop, 10, 30, 7},
        {ridadude::isbBottom, 10, 30, 0}, {9, 0, 0, 0},
    };
    b->SetValue(false);
    for (const auto& [align, style, x, y] : places) {
        b->SetStyle(style);
        b->SetIconAlign(align);
        EXPECT_EQ(PixelAt(*b, x + 1, y + 1), red) << align << " " << style;
        EXPECT_EQ(PixelAt(*b, x + 14, y + 14), red) << align << " " << style;
    }
}

TEST_F(Drawing, HotOfficeXPIconCastsAShadow) {
    const COLORREF red = 0x000000FF;
    form->SetUserMode(false);  // the designer shows the hot state
    auto b = Load("b", {{"Style", StyleEntry(ridadude::isbOfficeXP)}});
    b->SetIcon(SolidPicture(16, red));
    ASSERT_EQ(b->ButtonState(), 2);
    // The hot icon is lifted two pixels up and left of its centred place at (30, 4), so it covers
    // x 28 to 43 and y 2 to 17. The grey at (44, 18) is the shadow showing past its corner, and
    // (46, 20) is already background.
    EXPECT_EQ(PixelAt(*b, 28, 2), red);
    EXPECT_EQ(PixelAt(*b, 43, 17), red);
    EXPECT_EQ(PixelAt(*b, 44, 18), 0x00808080u);
    EXPECT_EQ(PixelAt(*b, 46, 20), PixelAt(*b, 1, 1));
}

TEST_F(Drawing, RegionsFollowTheLook) {
    const int w = 75, h = 23;
    // The table holds functions rather than regions because RegionIs deletes the region it is
    // given. The look for style 10 passes 76 and 24, one more than the button's size, and the
    // unknown style 42 gets the plain rectangle.
    const std::vector<std::pair<int32_t, HRGN (*)()>> cases = {
        {0, [] { return CreateRectRgn(0, 0, 75, 23); }},
        {3, [] { return CreateRectRgn(0, 0, 75, 23); }},
        {5, [] { return ridadude::CreateWindowsXPRegion(75, 23); }},
        {7, [] { return ridadude::CreateWindowsXPRegion(75, 23); }},
        {8, [] { return ridadude::CreateGalaxyRegion(75, 23); }},
        {9, [] { return ridadude::CreateGalaxyRegion(75, 23); }},
        {10, [] { return CreateRoundRectRgn(0, 0, 76, 24, 18, 18); }},
        {42, [] { return CreateRectRgn(0, 0, 75, 23); }},
    };
    auto b = Load("b", {}, w, h);
    for (const auto& [style, expected] : cases) {
        // No Refresh follows, so the style put itself has to replace the window's region.
        b->SetStyle(style);
        EXPECT_TRUE(RegionIs(b->SurfaceWindow(), expected())) << style;
    }
    // The XP polygon's corners for a 100 x 30 button.
    HRGN xp = ridadude::CreateWindowsXPRegion(100, 30);
    // The top left corner loses its first pixel: (0, 0) is cut away and (1, 0) is inside. Row 29
    // is the last of the 30, and its middle still belongs to the button.
    EXPECT_FALSE(PtInRegion(xp, 0, 0));
    EXPECT_TRUE(PtInRegion(xp, 1, 0));
    EXPECT_FALSE(PtInRegion(xp, 0, 29));
    EXPECT_TRUE(PtInRegion(xp, 50, 29));
    DeleteObject(xp);
}

TEST_F(Drawing, WithoutVisualStylesTheThemeLookFallsBackForThatRefreshOnly) {
    auto b = Load("b", {{"Style", StyleEntry(ridadude::isbWindowsTheme)},
                        {"iNonThemeStyle", StyleEntry(ridadude::isbNormal)}});
    EXPECT_TRUE(RegionIs(b->SurfaceWindow(), CreateRectRgn(0, 0, 75, 23)));
    // The themed corner is remembered now so that it can be compared once themes are back on.
    const COLORREF themed = PixelAt(*b, 0, 0);

    theme::SetThemesEnabled(false);  // the button hears WM_THEMECHANGED
    // The property keeps the theme look while the drawing uses the fallback. Writing the fallback
    // into Style would lose the user's choice at the next save.
    EXPECT_EQ(b->Style(), ridadude::isbWindowsTheme);
    EXPECT_EQ(PixelAt(*b, 0, 0), Sys(COLOR_3DLIGHT));
    // With themes off, a new fallback style takes effect at once, which the changed region shows.
    b->SetNonThemeStyle(ridadude::isbWindowsXP);
    EXPECT_TRUE(RegionIs(b->SurfaceWindow(), ridadude::CreateWindowsXPRegion(75, 23)));
    auto bag = form->SaveControl(ExtenderOf("b"));
    EXPECT_EQ(bag->Find("Style")->ToLong(), ridadude::isbWindowsTheme);

    theme::SetThemesEnabled(true);
    b->Refresh();
    EXPECT_EQ(PixelAt(*b, 0, 0), themed);
    EXPECT_TRUE(RegionIs(b->SurfaceWindow(), CreateRectRgn(0, 0, 75, 23)));
    // The button is still alive here, so the count also shows that it holds no theme handle
    // between refreshes.
    EXPECT_EQ(theme::OpenHandleCount(), 0);
}

// Without visual styles the theme look draws its NonThemeStyle's look whole: the same face,
// window shape, icon margin and hot icon shadow as a button of that Style.
TEST_F(Drawing, AThemeFallbackDrawsTheNonThemeLookWhole) {
    const COLORREF red = 0x000000FF;
    form->SetUserMode(false);  // the designer shows the hot state, and with it the shadow
    theme::SetThemesEnabled(false);
    int n = 0;
    for (int32_t fallback : {ridadude::isbOfficeXP, ridadude::isbWindowsXP, ridadude::isbPlastik,
                             ridadude::isbKeramik, ridadude::isbMacOSX}) {
        for (int32_t align : {ridadude::isbLeft, ridadude::isbBottom}) {
            const std::string name = std::to_string(++n);
            auto themed = Load("t" + name, {{"Style", StyleEntry(ridadude::isbWindowsTheme)},
                                            {"iNonThemeStyle", StyleEntry(fallback)},
                                            {"IconAlign", Variant(align)}});
            auto plain = Load("p" + name, {{"Style", StyleEntry(fallback)},
                                           {"IconAlign", Variant(align)}});
            for (const auto& b : {themed, plain}) b->SetIcon(SolidPicture(16, red));
            auto a = gdi::SurfaceOfBitmap(themed->Image());
            auto e = gdi::SurfaceOfBitmap(plain->Image());
            ASSERT_TRUE(a && e);
            int differing = 0;
            for (int y = 0; y < e->Height(); ++y) {
                for (int x = 0; x < e->Width(); ++x) differing += a->Pixel(x, y) != e->Pixel(x, y);
            }
            EXPECT_EQ(differing, 0) << "fallback " << fallback << " align " << align;
            HRGN expected = CreateRectRgn(0, 0, 0, 0);
            GetWindowRgn(plain->SurfaceWindow(), expected);
            EXPECT_TRUE(RegionIs(themed->SurfaceWindow(), expected)) << fallback;
        }
    }
}

TEST_F(Drawing, DestroyingEveryInstanceLeavesNoGdiObject) {
    // Counted before the first button exists, so whatever the loops create must be gone again by
    // the second count.
    const gdi::ObjectCounts before = gdi::LiveObjectCounts();
    for (int32_t style = 0; style <= 10; ++style) {
        const std::string name = "b" + std::to_string(style);
        auto b = Load(name, {{"Style", StyleEntry(style)}, {"ToolTipText", Variant("tip")}});
        b->SetIcon(SolidPicture(16, 0x00FF00));
        MoveTo(b->SurfaceWindow(), 5, 5);  // hot, tooltip window
        Press();
        Release();
        // The buttons share the place (0, 0), so the pointer leaves before the next one is loaded
        // there.
        MoveTo(b->SurfaceWindow(), 300, 200);
        if (style == 3) b->About();
    }
    // A button without storage starts along another path than the loaded ones. The test drops its
    // own reference, so that Destroy below is not held up by it.
    auto fresh = Place("new", nullptr);
    fresh.reset();
    for (int32_t style = 0; style <= 10; ++style) ExtenderOf("b" + std::to_string(style)).Destroy();
    ExtenderOf("new").Destroy();
    const gdi::ObjectCounts after = gdi::LiveObjectCounts();
    // The total also covers kinds not listed below. The separate counts name the kind that leaked
    // and catch a gain in one kind hidden by a loss in another.
    EXPECT_EQ(after.Total(), before.Total());
    EXPECT_EQ(after.regions, before.regions);
    EXPECT_EQ(after.fonts, before.fonts);
    EXPECT_EQ(after.bitmaps, before.bitmaps);
    EXPECT_EQ(after.pens, before.pens);
    EXPECT_EQ(after.brushes, before.brushes);
}

}  // namespace
}  // namespace ridadude_test
