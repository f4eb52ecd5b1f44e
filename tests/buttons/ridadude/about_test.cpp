// The About window: its title and frame, where it draws its texts and its Close box, and that
// a click hides it. Texts are checked by where their ink lies, never by glyph shapes.
#include <optional>

#include "buttons/riDadude/about.h"
#include "buttons/riDadude/primitives.h"
#include "tests/support/ridadude_host.h"

namespace ridadude_test {
namespace {

using About = RiDadudeHost;

// The box around every pixel of `colour` inside [x0, x1) x [y0, y1).
std::optional<RECT> InkBox(const gdi::Surface& s, uint32_t colour, int x0, int y0, int x1, int y1) {
    // The box stays empty until the first match, so a missing text gives nullopt rather than an
    // empty rectangle. Right and bottom are exclusive: a lone pixel at (20, 18) gives 20, 18, 21,
    // 19. The colour must match exactly, so blended edge pixels do not count as ink.
    std::optional<RECT> box;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (gdi::ColorRefFromPixel(s.Pixel(x, y)) != colour) continue;
            if (!box) box = RECT{x, y, x + 1, y + 1};
            box->left = std::min<LONG>(box->left, x);
            box->top = std::min<LONG>(box->top, y);
            box->right = std::max<LONG>(box->right, x + 1);
            box->bottom = std::max<LONG>(box->bottom, y + 1);
        }
    }
    return box;
}

// The surface is declared before the DC because members are initialised in that order and the DC
// is made on the surface. The destructor deletes the DC while the surface still exists.
struct Painted {
    std::shared_ptr<gdi::Surface> surface = std::make_shared<gdi::Surface>(377, 145);
    HDC dc = gdi::CreateSurfaceDC(surface);
    ~Painted() { DeleteDC(dc); }
};

int MiddleRow(const RECT& r) {
    return (r.top + r.bottom) / 2;
}

TEST_F(About, ShowsACaptionedDesktopWindowWithItsTitle) {
    auto placed = Place("p", nullptr);
    // A placed button adds the child style to its About window and a loaded one adds nothing, so
    // both kinds go through the loop below.
    EXPECT_EQ(placed->AboutWindowStyle() & WS_CHILD, WS_CHILD);
    auto loaded = Load("l");
    EXPECT_EQ(loaded->AboutWindowStyle(), 0u);

    for (auto* b : {placed.get(), loaded.get()}) {
        const HWND about = b->AboutWindow();
        ASSERT_TRUE(about);
        // The window exists from the start but hidden; About() shows it.
        EXPECT_FALSE(IsWindowVisible(about));
        b->About();
        EXPECT_TRUE(IsWindowVisible(about));
        char title[64] = {};
        GetWindowTextA(about, title, sizeof title);
        EXPECT_STREQ(title, "About riDadude 3.0");
        const DWORD style = static_cast<DWORD>(GetWindowLongA(about, GWL_STYLE));
        const DWORD frame = WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX;
        EXPECT_EQ(style & frame, frame);
        // Even with the child style set on the placed button's window, its parent is not the
        // button's own surface.
        EXPECT_NE(GetParent(about), b->SurfaceWindow());
    }
    const HWND about = placed->AboutWindow();
    EXPECT_EQ(GetWindowLongA(about, GWL_STYLE) & WS_CHILD, static_cast<LONG>(WS_CHILD));
    // Showing it again applies the same style; the bits are not added twice.
    const LONG once = GetWindowLongA(about, GWL_STYLE);
    placed->About();
    EXPECT_EQ(GetWindowLongA(about, GWL_STYLE), once);
}

TEST_F(About, DrawsItsTextsWhereTheyBelong) {
    auto b = Load("b");
    // This box paints straight into a memory DC, so positions can be checked without showing a
    // window.
    ridadude::AboutBox box(*b);
    Painted p;
    box.PaintContents(p.dc);
    const uint32_t text = GetSysColor(COLOR_BTNTEXT);

    // The heading and the version share some rows, so their search areas are split by x at 150 and
    // 155. The tolerance of 3 pixels allows for the space around glyphs.
    auto heading = InkBox(*p.surface, text, 0, 0, 150, 56);
    ASSERT_TRUE(heading);
    EXPECT_NEAR(heading->left, 20, 3);
    EXPECT_NEAR(MiddleRow(*heading), 25, 3);
    // At 96 dots per inch 18 points are 24 pixels of font height. Ink is lower than that, hence
    // the looser bound of 14.
    EXPECT_GE(heading->bottom - heading->top, 14);  // 18 points

    auto version = InkBox(*p.surface, text, 155, 30, 300, 56);
    ASSERT_TRUE(version);
    EXPECT_NEAR(version->left, 160, 3);
    EXPECT_NEAR(MiddleRow(*version), 45, 3);
    EXPECT_LT(version->bottom - version->top, heading->bottom - heading->top);

    auto credit = InkBox(*p.surface, text, 0, 58, 289, 71);
    ASSERT_TRUE(credit);
    EXPECT_NEAR(credit->left, 20, 3);
    auto web = InkBox(*p.surface, text, 0, 75, 289, 88);
    ASSERT_TRUE(web);
    EXPECT_NEAR(web->left, 20, 3);

    // The Close text is blue, in a colour value with blue in the high byte. The whole surface is
    // searched, so the bounds also show that no such blue lies outside the box. The centre follows
    // from its edges: (290 + 360) / 2 is 325 and (80 + 106) / 2 is 93.
    auto close = InkBox(*p.surface, 0x00FF0000, 0, 0, 377, 145);
    ASSERT_TRUE(close);
    EXPECT_GE(close->left, 290);
    EXPECT_LE(close->right, 360);
    EXPECT_NEAR((close->left + close->right) / 2, 325, 3);
    EXPECT_NEAR(MiddleRow(*close), 93, 3);
}

TEST_F(About, TheCloseBoxIsRaisedAndPressesDown) {
    auto b = Load("b");
    ridadude::AboutBox box(*b);
    Painted p;
    box.PaintContents(p.dc);
    auto at = [&](int x, int y) { return gdi::ColorRefFromPixel(p.surface->Pixel(x, y)); };
    const uint32_t face = GetSysColor(COLOR_BTNFACE), shadow = GetSysColor(COLOR_BTNSHADOW);
    // The outline runs along x 290 and 360 and y 80 and 106. Its corners are rounded: (290, 80)
    // keeps the face colour and the line passes through (291, 81) instead.
    EXPECT_EQ(at(300, 80), shadow);
    EXPECT_EQ(at(300, 106), shadow);
    EXPECT_EQ(at(290, 90), shadow);
    EXPECT_EQ(at(360, 90), shadow);
    EXPECT_EQ(at(291, 81), shadow);
    EXPECT_EQ(at(290, 80), face);
    EXPECT_EQ(at(360, 106), face);
    const uint32_t light = ridadude::ShiftColor(face, 15), dark = ridadude::ShiftColor(face, -15);
    // The low byte of the colour, its red part, serves as brightness. A raised box is lighter near
    // the top, row 82, than near the bottom, row 104, and no lighter than the face shifted by 15.
    EXPECT_GT(at(295, 82) & 0xFF, at(295, 104) & 0xFF);
    EXPECT_LE(at(295, 82) & 0xFF, light & 0xFF);
    // The pressed look is painted over the same surface and turns the shading round, now bounded
    // below by the face shifted by -15.
    box.PaintPressed(p.dc);
    EXPECT_LT(at(295, 82) & 0xFF, at(295, 104) & 0xFF);
    EXPECT_GE(at(295, 82) & 0xFF, dark & 0xFF);
}

// What the screen shows at the About window's client pixel (x, y).
COLORREF OnScreen(HWND about, int x, int y) {
    // Pending paint messages must run first, or the composed screen could still show the state
    // before the last action. The composed image uses screen coordinates, hence the conversion.
    user::PumpPending();
    POINT p{x, y};
    ClientToScreen(about, &p);
    return gdi::ColorRefFromPixel(user::ComposeScreen()->Pixel(p.x, p.y));
}

TEST_F(About, TheShownWindowPaintsItsCloseBoxAndAPressSinksIt) {
    auto b = Load("b");
    b->About();
    const HWND about = b->AboutWindow();
    const uint32_t shadow = GetSysColor(COLOR_BTNSHADOW);
    EXPECT_EQ(OnScreen(about, 300, 80), shadow);
    EXPECT_EQ(OnScreen(about, 290, 90), shadow);
    EXPECT_GT(OnScreen(about, 295, 82) & 0xFF, OnScreen(about, 295, 104) & 0xFF);
    // The point (30, 30) is outside the Close box, which starts at x 290, so a press need not hit
    // the box to sink it.
    MoveTo(about, 30, 30);
    Press(2);
    EXPECT_LT(OnScreen(about, 295, 82) & 0xFF, OnScreen(about, 295, 104) & 0xFF);
    Release(2);
}

TEST_F(About, AClickHidesItAndTheButtonTakesItAlong) {
    auto b = Load("b");
    b->About();
    const HWND about = b->AboutWindow();
    ClickAt(about, 30, 30, 2);
    EXPECT_TRUE(IsWindowVisible(about));  // only a click hides it
    // The default button hides the window, again from a point outside the Close box.
    ClickAt(about, 30, 30);
    EXPECT_FALSE(IsWindowVisible(about));
    // The same handle becomes visible again, so the click hid the window without destroying it.
    // Destroying the button is what ends it.
    b->About();
    EXPECT_TRUE(IsWindowVisible(about));
    ExtenderOf("b").Destroy();
    EXPECT_FALSE(IsWindow(about));
}

}  // namespace
}  // namespace ridadude_test
