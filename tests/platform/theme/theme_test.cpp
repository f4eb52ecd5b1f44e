/*
 * Checks the theme calls that a themed button depends on: opening and closing theme handles,
 * switching themes on and off, and painting push button backgrounds. Painting tests open a handle,
 * draw into a small in-memory surface through a DC made for it, and then read single pixels back.
 * The enabled switch and the injected open failures are state outside the fixture, so they are put
 * back after each test. Handles must be closed by the test that opened them, since the number of
 * open handles is itself checked.
 */
#include <gtest/gtest.h>

#include <memory>

#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/surface.h"
#include "host/platform/theme/theme.h"
#include "tests/support/user_fixture.h"

namespace {

// A fill colour that none of the expected button colours uses, so a pixel that still has it was
// not painted.
constexpr uint32_t kBlank = 0x00123456;

class ThemeTest : public vc::test::UserFixture {
  protected:
    // The switch and the failure counter would otherwise carry over into the next test. They are
    // reset before the base class takes down its own part.
    void TearDown() override {
        theme::FailNextOpen(0);
        theme::SetThemesEnabled(true);
        UserFixture::TearDown();
    }
};

TEST_F(ThemeTest, OpensButtonWhileThemesAreOn) {
    EXPECT_TRUE(theme::ThemesEnabled());
    // The class argument is a list separated by semicolons. Names match without regard to case,
    // but only as a whole, so "Buttons" does not open the button theme.
    struct Case {
        const char16_t* classes;
        bool opens;
    };
    const Case cases[] = {
        {u"Button", true},  {u"BUTTON", true},   {u"Window; Button", true},
        {u"Window", false}, {u"Buttons", false}, {u"", false},
    };
    for (const Case& c : cases) {
        HTHEME theme = OpenThemeData(0, c.classes);
        EXPECT_EQ(theme != 0, c.opens);
        if (theme) {
            EXPECT_EQ(CloseThemeData(theme), S_OK);
        }
    }
    // Wide literals are a type of their own next to char16_t, so this goes through a separate
    // overload. The handle is closed twice to show that a closed one is refused.
    HTHEME wide = OpenThemeData(0, L"Button");
    EXPECT_NE(wide, 0u);
    EXPECT_EQ(CloseThemeData(wide), S_OK);
    EXPECT_EQ(CloseThemeData(wide), E_HANDLE);
    // The cast selects one of the overloads; a bare nullptr would fit more than one pointer type.
    EXPECT_EQ(OpenThemeData(0, static_cast<const char16_t*>(nullptr)), 0u);
    EXPECT_EQ(theme::OpenHandleCount(), 0);
}

TEST_F(ThemeTest, SwitchAndFailureInjector) {
    theme::SetThemesEnabled(false);
    EXPECT_EQ(OpenThemeData(0, u"Button"), 0u);
    theme::SetThemesEnabled(true);

    // The counter covers the next two opens and is then used up, so the third attempt succeeds
    // without a reset.
    theme::FailNextOpen(2);
    EXPECT_EQ(OpenThemeData(0, u"Button"), 0u);
    EXPECT_EQ(OpenThemeData(0, u"Button"), 0u);
    HTHEME theme = OpenThemeData(0, u"Button");
    EXPECT_NE(theme, 0u);
    CloseThemeData(theme);
}

TEST_F(ThemeTest, SwitchingSendsThemeChangedToEveryWindow) {
    HWND top = CreateTop({0, 0, 50, 50});
    HWND child = CreateChild(top, {5, 5, 20, 20});
    HWND hidden = CreateTop({60, 0, 90, 30}, WS_POPUP);
    theme::SetThemesEnabled(false);
    // Child and hidden windows are told as well, not just visible top-level ones, and the messages
    // have arrived by the time the switch returns.
    for (HWND w : {top, child, hidden}) EXPECT_EQ(Count(w, WM_THEMECHANGED), 1) << w;
    theme::SetThemesEnabled(false);  // no change, no message
    EXPECT_EQ(Count(top, WM_THEMECHANGED), 1);
    theme::SetThemesEnabled(true);
    EXPECT_EQ(Count(child, WM_THEMECHANGED), 2);
}

struct Probe {
    int x, y;
    uint32_t pixel;  // 0x00RRGGBB; kBlank for untouched
};

TEST_F(ThemeTest, PushButtonFaces) {
    // The probes follow the corner: (2, 0), (1, 1) and (0, 2) are outline, while (0, 0), (1, 0)
    // and (0, 1) stay blank. On the opposite corner (19, 9) and (18, 10) match this, as 19 and 11
    // are the last column and row.
    struct Case {
        int state;
        std::vector<Probe> probes;
    };
    // On (0, 0, 20, 12): rows 1..10 run the gradient, the outline rounds each corner.
    const Case cases[] = {
        {PBS_NORMAL,
         {{0, 0, kBlank},
          {1, 0, kBlank},
          {0, 1, kBlank},
          {2, 0, 0x3C5A78},
          {1, 1, 0x3C5A78},
          {0, 2, 0x3C5A78},
          {19, 9, 0x3C5A78},
          {18, 10, 0x3C5A78},
          {19, 11, kBlank},
          {10, 1, 0xFFFFFF},
          {10, 10, 0xE6E2D6}}},
        {PBS_HOT, {{10, 1, 0xF5B942}, {1, 5, 0xF5B942}, {10, 2, 0xFDFCFB}, {10, 0, 0x3C5A78}}},
        {PBS_PRESSED, {{10, 1, 0xD2CEC2}, {10, 10, 0xF2F0EA}, {2, 11, 0x3C5A78}}},
        {PBS_DISABLED, {{10, 1, 0xF4F3EE}, {10, 10, 0xF4F3EE}, {2, 0, 0xB0AEA6}}},
        {PBS_DEFAULTED, {{10, 1, 0x86A9E0}, {18, 5, 0x86A9E0}, {10, 5, 0xF4F3ED}}},
    };
    HTHEME theme = OpenThemeData(0, u"Button");
    ASSERT_NE(theme, 0u);
    for (const Case& c : cases) {
        // The surface is larger than the 20 by 12 button, so column 20 exists and can show that
        // nothing is painted past the exclusive right edge.
        auto surface = std::make_shared<gdi::Surface>(24, 16, kBlank);
        HDC dc = gdi::CreateSurfaceDC(surface);
        const RECT r{0, 0, 20, 12};
        ASSERT_EQ(DrawThemeBackground(theme, dc, BP_PUSHBUTTON, c.state, &r, &r), S_OK);
        for (const Probe& p : c.probes)
            EXPECT_EQ(surface->Pixel(p.x, p.y), p.pixel) << c.state << ": " << p.x << "," << p.y;
        EXPECT_EQ(surface->Pixel(20, 5), kBlank);
        DeleteDC(dc);
    }
    CloseThemeData(theme);
}

TEST_F(ThemeTest, ClipAndErrors) {
    HTHEME theme = OpenThemeData(0, u"Button");
    auto surface = std::make_shared<gdi::Surface>(24, 16, kBlank);
    HDC dc = gdi::CreateSurfaceDC(surface);
    // The clip covers the left half of the button. Its right edge is exclusive, so column 9 is
    // painted and column 10 is not.
    const RECT r{0, 0, 20, 12}, clip{0, 0, 10, 12};
    ASSERT_EQ(DrawThemeBackground(theme, dc, BP_PUSHBUTTON, PBS_NORMAL, &r, &clip), S_OK);
    EXPECT_NE(surface->Pixel(9, 5), kBlank);
    EXPECT_EQ(surface->Pixel(10, 5), kBlank);
    // The DC's own clip is back afterwards.
    EXPECT_EQ(SetPixel(dc, 15, 5, RGB(1, 2, 3)), RGB(1, 2, 3));

    EXPECT_EQ(DrawThemeBackground(theme, dc, BP_CHECKBOX, 1, &r, nullptr), E_INVALIDARG);
    // State 6 is one past PBS_DEFAULTED, the last state that the drawing test covers.
    EXPECT_EQ(DrawThemeBackground(theme, dc, BP_PUSHBUTTON, 6, &r, nullptr), E_INVALIDARG);
    EXPECT_EQ(DrawThemeBackground(theme, dc, BP_PUSHBUTTON, 1, nullptr, nullptr), E_INVALIDARG);
    // A handle value that was not returned by the open is refused, and so is the real one once it
    // has been closed.
    EXPECT_EQ(DrawThemeBackground(theme + 1, dc, BP_PUSHBUTTON, 1, &r, nullptr), E_HANDLE);
    CloseThemeData(theme);
    EXPECT_EQ(DrawThemeBackground(theme, dc, BP_PUSHBUTTON, 1, &r, nullptr), E_HANDLE);
    DeleteDC(dc);
}

}  // namespace
