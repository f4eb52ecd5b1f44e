// The screen kept between composes: after any change, what is composed again matches the same
// windows composed from scratch, screens handed out earlier stay as they were, and only the
// area a change covers is composed again.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/surface.h"
#include "tests/support/user_fixture.h"

namespace {

using vc::test::UserFixture;

// Every pixel of both, or the first that differs.
std::string Difference(const gdi::Surface& got, const gdi::Surface& want) {
    // Checked first because the loops below read both surfaces at the same coordinates.
    if (got.Width() != want.Width() || got.Height() != want.Height()) return "sizes differ";
    for (int y = 0; y < want.Height(); ++y) {
        for (int x = 0; x < want.Width(); ++x) {
            if (got.Pixel(x, y) != want.Pixel(x, y)) {
                return "(" + std::to_string(x) + "," + std::to_string(y) + ") is " +
                       std::to_string(got.Pixel(x, y)) + ", not " +
                       std::to_string(want.Pixel(x, y));
            }
        }
    }
    return "";
}

// Copies pixel by pixel into a new surface. A screen from ComposeScreen is shared, so only a copy
// of this kind can show later whether someone wrote into it.
std::unique_ptr<gdi::Surface> Copy(const gdi::Surface& s) {
    auto copy = std::make_unique<gdi::Surface>(s.Width(), s.Height());
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) copy->SetPixel(x, y, s.Pixel(x, y));
    }
    return copy;
}

// Painter makes a WM_PAINT handler, and Paint installs it and marks the window for painting. The
// tests go on to ComposeScreen without sending the paint themselves and expect the new colours in
// the result. FromScratch supplies the reference picture for comparing.
class ComposeTest : public UserFixture {
  protected:
    // Paints the client area in `colour` with a 4 x 4 mark in `mark` at client (20, 20), so that
    // an image shown at a wrong offset differs.
    static vc::test::Handler Painter(COLORREF colour, COLORREF mark) {
        // The colours are captured by value because the handler is called long after Painter has
        // returned.
        return [colour, mark](HWND h, WPARAM, LPARAM) {
            PAINTSTRUCT ps;
            // BeginPaint also clears the window's update region; without it the window would go on
            // asking for WM_PAINT.
            const HDC dc = BeginPaint(h, &ps);
            RECT r;
            GetClientRect(h, &r);
            Fill(dc, r, colour);
            Fill(dc, {20, 20, 24, 24}, mark);
            EndPaint(h, &ps);
            return std::optional<LRESULT>(0);
        };
    }
    // The same on every WM_PAINT, from now on.
    void Paint(HWND hwnd, COLORREF colour, COLORREF mark) {
        // The handler goes in before the window is invalidated, so the paint that follows already
        // uses the new colours.
        On(hwnd, WM_PAINT, Painter(colour, mark));
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    static void Fill(HDC dc, RECT r, COLORREF colour) {
        const HBRUSH brush = CreateSolidBrush(colour);
        // The rectangle is a copy, which lets callers write it in braces and still gives FillRect
        // an address.
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }
    // The same windows composed from scratch: a change of the screen's size recomposes all.
    static std::shared_ptr<gdi::Surface> FromScratch() {
        // One pixel wider and back again: the size ends as it was, but both changes throw away
        // what was composed. The screen returned is therefore made from the windows alone, and a
        // count of composed pixels taken afterwards would be for this full compose.
        const SIZE size = user::ScreenSize();
        user::SetScreenSize(size.cx + 1, size.cy);
        user::SetScreenSize(size.cx, size.cy);
        return user::ComposeScreen();
    }
    // A COLORREF keeps red in its lowest byte, so it is converted before it is compared with a
    // pixel of a surface.
    static uint32_t Px(COLORREF c) { return gdi::PixelFromColorRef(c); }
    // Read at each call, so it follows a change of the system colours.
    static uint32_t Desk() { return gdi::PixelFromColorRef(GetSysColor(COLOR_BACKGROUND)); }
};

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Overlapping windows with children, one of them larger than its parent, and a framed window.
struct Scene {
    HWND back = 0;    // (0, 0)-(300, 300)
    HWND front = 0;   // (200, 200)-(500, 500), above `back`
    HWND child = 0;   // in `front` at (10, 10), 100 x 80
    HWND inner = 0;   // in `child` at (30, 30), 40 x 30
    HWND wide = 0;    // in `back` at (-20, -20), 400 x 400: covers all of `back`
    HWND framed = 0;  // (600, 100)-(800, 300), caption and border
};

// `what` names the step in failure messages. The steps run in order on one scene, and each starts
// from what the one before left, so moving one changes what the later ones test.
struct Step {
    const char* what;
    std::function<void(const Scene&)> change;
};

TEST_F(ComposeTest, EveryChangeComposesAsFromScratchAndLeavesEarlierScreensAlone) {
    Scene s;
    s.back = CreateTop({0, 0, 300, 300});
    s.front = CreateTop({200, 200, 500, 500});
    s.child = CreateChild(s.front, {10, 10, 110, 90});
    s.inner = CreateChild(s.child, {30, 30, 70, 60});
    s.wide = CreateChild(s.back, {-20, -20, 380, 380});
    s.framed = CreateTop({600, 100, 800, 300}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // `framed` was created after `front` and would otherwise lie above it.
    SetWindowPos(s.front, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Paint(s.back, kRed, kWhite);
    Paint(s.front, kBlue, kWhite);
    Paint(s.child, kGreen, kBlack);
    Paint(s.inner, kYellow, kBlack);
    Paint(s.wide, RGB(0, 128, 128), kYellow);
    Paint(s.framed, RGB(128, 0, 128), kWhite);

    // Draws straight into a window with no WM_PAINT involved. The function that gets the device
    // context is a parameter, so one helper serves both the client area and the whole window.
    auto draw = [](HWND hwnd, HDC (*get)(HWND), RECT r, COLORREF colour) {
        const HDC dc = get(hwnd);
        Fill(dc, r, colour);
        ReleaseDC(hwnd, dc);
    };
    // Some steps capture the locals of this test by reference, `draw` among them, which works
    // because the steps run before the test returns.
    const std::vector<Step> steps = {
        {"nothing", [](const Scene&) {}},
        {"moved", [](const Scene& s) { SetWindowPos(s.front, 0, 250, 150, 0, 0, SWP_NOSIZE); }},
        {"moved back under a window",
         [](const Scene& s) { SetWindowPos(s.back, HWND_TOP, 100, 100, 0, 0, SWP_NOSIZE); }},
        {"resized", [](const Scene& s) { SetWindowPos(s.child, 0, 0, 0, 60, 40, SWP_NOMOVE); }},
        {"a child moved inside its parent, still covering it",
         [](const Scene& s) {
             // At (-10, -15) the child still reaches to (390, 385) and hides all of its 300 x 300
             // parent. Only the picture shifts: its mark goes from (0, 0) of the parent to (10,
             // 5), which is how a stale copy would be noticed.
             SetWindowPos(s.wide, 0, -10, -15, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
         }},
        {"drawn through GetDC without a paint",
         [&](const Scene& s) {
             draw(s.child, &GetDC, {0, 0, 15, 15}, kWhite);
         }},
        {"drawn where a window above covers it",
         [&](const Scene& s) {
             draw(s.back, &GetDC, {0, 0, 300, 300}, kBlack);
         }},
        {"drawn through GetWindowDC",
         [&](const Scene& s) {
             // A device context of the whole window has its origin at the window's corner, so this
             // strip lies on the frame, outside the client area.
             draw(s.framed, &GetWindowDC, {0, 0, 200, 6}, kGreen);
         }},
        {"painted in thousands of spots before a compose",
         [&](const Scene& s) {
             int painted = 0;
             // Captures a local of this step by reference, so the handler must be replaced before
             // the step ends.
             On(s.wide, WM_PAINT, [&painted](HWND h, WPARAM, LPARAM) {
                 PAINTSTRUCT ps;
                 const HDC dc = BeginPaint(h, &ps);
                 // Gives each paint its own colour from its number: paint 4999 has red 135 and
                 // green 19.
                 Fill(dc, ps.rcPaint, RGB(painted % 256, painted / 256, 255));
                 ++painted;
                 EndPaint(h, &ps);
                 return std::optional<LRESULT>(0);
             });
             for (int i = 0; i < 5000; ++i) {
                 // Single pixels with a gap between them, 100 to a row and 50 rows, up to (198,
                 // 98). No two touch, so they do not join into one simple rectangle.
                 const int x = i % 100 * 2, y = i / 100 * 2;
                 const RECT spot{x, y, x + 1, y + 1};
                 InvalidateRect(s.wide, &spot, FALSE);
                 // Paints at once. Without it the spots would gather in one update region and be
                 // painted together.
                 UpdateWindow(s.wide);
             }
             // Puts the handler back without invalidating the window, so the spots stay for the
             // compose that follows.
             On(s.wide, WM_PAINT, Painter(RGB(0, 128, 128), kYellow));
         }},
        {"drawn into a hidden window",
         [&](const Scene& s) {
             // Drawing happens while the window is hidden, and the next step shows it again; both
             // screens must match a full compose.
             ShowWindow(s.inner, SW_HIDE);
             draw(s.inner, &GetDC, {0, 0, 40, 30}, kRed);
         }},
        {"shown again", [](const Scene& s) { ShowWindow(s.inner, SW_SHOWNA); }},
        {"hidden", [](const Scene& s) { ShowWindow(s.front, SW_HIDE); }},
        {"shown", [](const Scene& s) { ShowWindow(s.front, SW_SHOWNA); }},
        {"sent to the bottom",
         [](const Scene& s) {
             SetWindowPos(s.back, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
         }},
        {"brought to the top",
         [](const Scene& s) {
             SetWindowPos(s.back, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
         }},
        {"given a region",
         [](const Scene& s) { SetWindowRgn(s.back, CreateEllipticRgn(0, 0, 300, 300), FALSE); }},
        {"region taken away", [](const Scene& s) { SetWindowRgn(s.back, 0, FALSE); }},
        {"caption activated", [](const Scene& s) { SetActiveWindow(s.framed); }},
        {"moved to another parent", [](const Scene& s) { SetParent(s.child, s.back); }},
        {"moved to the desktop", [](const Scene& s) { SetParent(s.child, 0); }},
        {"destroyed", [](const Scene& s) { DestroyWindow(s.child); }},
        {"desktop colour",
         [](const Scene&) {
             // SetSysColors takes arrays, here of one element each, so both values need an
             // address.
             const INT index = COLOR_BACKGROUND;
             const COLORREF colour = RGB(10, 20, 30);
             SetSysColors(1, &index, &colour);
         }},
        {"everything destroyed", [](const Scene&) { user::ResetForTests(); }},
    };
    auto before = user::ComposeScreen();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Keeps the pixels of the earlier screen while `before` still holds the screen itself. If
        // the next compose wrote into that surface instead of a new one, the two would differ.
        const auto kept = Copy(*before);
        step.change(s);
        const auto after = user::ComposeScreen();
        EXPECT_EQ(Difference(*before, *kept), "") << "a screen handed out earlier changed";
        // Compared only after the earlier screen has been checked, because FromScratch composes
        // again and could hide which compose changed it.
        const auto scratch = Copy(*FromScratch());
        EXPECT_EQ(Difference(*after, *scratch), "");
        // Taken after FromScratch, so the next step builds on the newest screen.
        before = user::ComposeScreen();
    }
}

TEST_F(ComposeTest, TheSlipsShowWhereTheyWouldBe) {
    const HWND below = CreateTop({0, 0, 200, 200});
    const HWND above = CreateTop({100, 100, 300, 300});
    Paint(below, kRed, kRed);
    Paint(above, kBlue, kBlue);
    auto screen = user::ComposeScreen();
    // (150, 150) lies in both windows; the one created last is on top.
    ASSERT_EQ(screen->Pixel(150, 150), Px(kBlue));

    SetWindowPos(above, 0, 400, 400, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    screen = user::ComposeScreen();
    EXPECT_EQ(screen->Pixel(150, 150), Px(kRed)) << "what the moved window covered";
    // This point belonged only to the window that moved, so the desktop must appear there.
    EXPECT_EQ(screen->Pixel(250, 250), Desk()) << "no stale copy at the old place";
    EXPECT_EQ(screen->Pixel(450, 450), Px(kBlue));
    SetWindowPos(above, 0, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Composes the move back by itself, so that the next compose has only the drawing to deal
    // with.
    user::ComposeScreen();

    // The covered part of a window drawn under another stays covered.
    const HDC dc = GetDC(below);
    Fill(dc, {0, 0, 200, 200}, kGreen);
    ReleaseDC(below, dc);
    screen = user::ComposeScreen();
    EXPECT_EQ(screen->Pixel(50, 50), Px(kGreen));
    EXPECT_EQ(screen->Pixel(150, 150), Px(kBlue));

    SetWindowPos(below, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    screen = user::ComposeScreen();
    // The green was drawn here while the other window covered it. The window's paint handler would
    // give red, so green shows that the hidden part of the drawing was kept.
    EXPECT_EQ(screen->Pixel(150, 150), Px(kGreen));
    EXPECT_EQ(screen->Pixel(250, 250), Px(kBlue));

    // A DC kept across composes draws after the first of them.
    const HDC kept = GetDC(below);
    // Comes between getting the device context and drawing with it. The drawing must still be
    // noticed, though nothing new was asked for since this compose.
    user::ComposeScreen();
    Fill(kept, {10, 10, 20, 20}, kYellow);
    screen = user::ComposeScreen();
    EXPECT_EQ(screen->Pixel(15, 15), Px(kYellow));
    ReleaseDC(below, kept);

    ShowWindow(below, SW_HIDE);
    screen = user::ComposeScreen();
    EXPECT_EQ(screen->Pixel(50, 50), Desk());
    // With the upper window hidden, the one beneath shows again where they overlapped.
    EXPECT_EQ(screen->Pixel(150, 150), Px(kBlue));
}

TEST_F(ComposeTest, OnlyWhatChangedIsComposedAgain) {
    const HWND form = CreateTop({0, 0, 600, 400});
    const HWND small = CreateChild(form, {100, 50, 130, 70});  // 30 x 20
    Paint(form, kRed, kRed);
    Paint(small, kBlue, kBlue);
    const SIZE size = user::ScreenSize();
    const auto first = user::ComposeScreen();
    // The first compose covers the whole screen. The count always refers to the latest compose, so
    // each check follows the compose it is about.
    EXPECT_EQ(user::ComposedPixels(), static_cast<uint64_t>(size.cx) * size.cy);

    const auto second = user::ComposeScreen();
    EXPECT_EQ(user::ComposedPixels(), 0u);
    EXPECT_EQ(second, first) << "nothing changed: the same screen";

    InvalidateRect(small, nullptr, FALSE);
    auto screen = user::ComposeScreen();
    // Only the 600 pixels of the child, not the form that surrounds it.
    EXPECT_EQ(user::ComposedPixels(), 30u * 20u);
    EXPECT_NE(screen, first) << "composed on a copy while the first is held";

    // A part of the form, as a windowless control's refresh invalidates it.
    RECT part{300, 200, 310, 205};
    InvalidateRect(form, &part, FALSE);
    user::ComposeScreen();
    EXPECT_EQ(user::ComposedPixels(), 10u * 5u);

    // A move: where it was and where it is.
    SetWindowPos(small, 0, 200, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
    user::ComposeScreen();
    // The old place, (100, 50)-(130, 70), and the new one, (200, 50)-(230, 70), do not overlap, so
    // each counts in full: 1200 pixels.
    EXPECT_EQ(user::ComposedPixels(), 2u * 30u * 20u);

    SetWindowPos(small, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);  // already on top
    user::ComposeScreen();
    EXPECT_EQ(user::ComposedPixels(), 0u);
}

TEST_F(ComposeTest, AZOrderChangeComposesTheWindowThatMoved) {
    // Windows in a row, each overlapping the next and wider than the one before, the last on
    // top; the bottom one brought to the top, then the top one sent to the bottom.
    std::vector<HWND> row;
    for (int i = 0; i < 5; ++i) {
        // Spans 0-80, 50-140, 100-200, 150-260 and 200-320. The widths all differ, so the number
        // of pixels tells which window was composed again.
        row.push_back(CreateTop({i * 50, 0, i * 50 + 80 + 10 * i, 60}));
        Paint(row.back(), RGB(40 * i, 0, 0), kWhite);
    }
    // Gets the first full compose out of the way, so that the counts below are for the reordering
    // alone.
    user::ComposeScreen();
    struct Case {
        HWND hwnd;
        HWND where;
        uint64_t pixels;
    };
    // The moves build on each other: the bottom window goes up and back, then the top one down and
    // back, then the middle one goes up. Treating the first move as four other windows going down
    // would give a larger count than 80 * 60.
    for (const Case& c : {Case{row[0], HWND_TOP, 80u * 60u}, Case{row[0], HWND_BOTTOM, 80u * 60u},
                          Case{row[4], HWND_BOTTOM, 120u * 60u}, Case{row[4], HWND_TOP, 120u * 60u},
                          Case{row[2], HWND_TOP, 100u * 60u}}) {
        SetWindowPos(c.hwnd, c.where, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        const auto screen = Copy(*user::ComposeScreen());
        // Read before FromScratch, whose compose of the whole screen replaces the count.
        EXPECT_EQ(user::ComposedPixels(), c.pixels);
        EXPECT_EQ(Difference(*screen, *FromScratch()), "");
    }
}

}  // namespace
