// Painting into the retained images and composing the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/surface.h"
#include "tests/support/user_fixture.h"

namespace {

using vc::test::Recorded;
using vc::test::UserFixture;

// Checks when windows are asked to paint, what their drawing leaves in the retained images, and
// how those images are stacked into one screen picture. PaintSolid installs a one-colour paint
// handler and invalidates the window; the drawing happens later, when PumpPending or ComposeScreen
// delivers the paint. Tests then read single pixels from WindowImage, in window coordinates, or
// from the composed screen, in screen coordinates. Image pixels are not stored as COLORREF values,
// so expected colours go through Px or Sys before they are compared.
class PaintTest : public UserFixture {
  protected:
    // Paints the whole client area of `hwnd` in `colour` (a COLORREF) on every WM_PAINT.
    void PaintSolid(HWND hwnd, COLORREF colour) {
        // The colour is captured by value because the handler runs after this function has
        // returned.
        On(hwnd, WM_PAINT, [colour](HWND h, WPARAM, LPARAM) {
            PAINTSTRUCT ps;
            const HDC dc = BeginPaint(h, &ps);
            RECT r;
            GetClientRect(h, &r);
            const HBRUSH brush = CreateSolidBrush(colour);
            FillRect(dc, &r, brush);
            DeleteObject(brush);
            EndPaint(h, &ps);
            return std::optional<LRESULT>(0);
        });
        // Replacing the handler does not cause a paint by itself; invalidating the window makes
        // the new colour appear at the next pump.
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    static uint32_t Px(COLORREF c) { return gdi::PixelFromColorRef(c); }
    static uint32_t Sys(int index) { return gdi::PixelFromColorRef(GetSysColor(index)); }
};

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

TEST_F(PaintTest, InvalidatedAreasArriveAsOnePaintWithTheirRectangle) {
    const HWND w = CreateTop({0, 0, 100, 100});
    user::PumpPending();
    Log().clear();
    RECT painted{};
    On(w, WM_PAINT, [&painted](HWND h, WPARAM, LPARAM) {
        PAINTSTRUCT ps;
        BeginPaint(h, &ps);
        painted = ps.rcPaint;
        EndPaint(h, &ps);
        return std::optional<LRESULT>(0);
    });
    RECT a{10, 10, 20, 20}, b{30, 5, 40, 15};
    InvalidateRect(w, &a, FALSE);
    InvalidateRect(w, &b, FALSE);
    user::PumpPending();
    EXPECT_EQ(Count(w, WM_PAINT), 1);
    // The update rectangle is the bounding box of both areas: left 10 and bottom 20 come from a,
    // top 5 and right 40 from b.
    EXPECT_EQ(painted, (RECT{10, 5, 40, 20}));
    // Both areas were invalidated with FALSE, so the background is not erased. A single TRUE below
    // is enough to bring the erase message.
    EXPECT_EQ(Count(w, WM_ERASEBKGND), 0);
    InvalidateRect(w, &a, TRUE);
    user::PumpPending();
    EXPECT_EQ(Count(w, WM_ERASEBKGND), 1);
    ValidateRect(w, nullptr);
    InvalidateRect(w, &a, FALSE);
    // Validating the same rectangle cancels the request, so the pump has nothing to paint and the
    // count stays at 2.
    ValidateRect(w, &a);
    user::PumpPending();
    EXPECT_EQ(Count(w, WM_PAINT), 2);
}

TEST_F(PaintTest, UpdateWindowAndRedrawWindowPaintAtOnce) {
    const HWND w = CreateTop({0, 0, 100, 100}, WS_POPUP | WS_VISIBLE | WS_BORDER);
    const HWND child = CreateChild(w, {10, 10, 20, 20});
    user::PumpPending();
    Log().clear();
    InvalidateRect(w, nullptr, FALSE);
    // Paints before returning, without a pump.
    UpdateWindow(w);
    EXPECT_EQ(Count(w, WM_PAINT), 1);
    UpdateWindow(w);  // nothing left to paint
    EXPECT_EQ(Count(w, WM_PAINT), 1);
    RedrawWindow(w, nullptr, 0,
                 RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // The first WM_PAINT is from UpdateWindow. In the second round the erase follows WM_PAINT
    // because BeginPaint sends it while the paint is being handled.
    EXPECT_EQ(Sequence(w, {WM_NCPAINT, WM_ERASEBKGND, WM_PAINT}),
              (std::vector<UINT>{WM_PAINT, WM_NCPAINT, WM_PAINT, WM_ERASEBKGND}));
    // UpdateWindow on the parent did not paint the child, so this one paint comes from
    // RDW_ALLCHILDREN.
    EXPECT_EQ(Count(child, WM_PAINT), 1);
    RECT r;
    EXPECT_FALSE(GetUpdateRect(w, &r, FALSE));
    RedrawWindow(w, nullptr, 0, RDW_INVALIDATE);
    RedrawWindow(w, nullptr, 0, RDW_VALIDATE);
    EXPECT_FALSE(user::PumpPending());
}

TEST_F(PaintTest, PaintingIsClippedToTheUpdateArea) {
    const HWND w = CreateTop({0, 0, 100, 100});
    PaintSolid(w, kRed);
    user::PumpPending();
    const auto image = user::WindowImage(w);
    ASSERT_TRUE(image);
    PaintSolid(w, kBlue);
    // PaintSolid has just invalidated the whole window. Dropping that first leaves the left half
    // as the only update area.
    ValidateRect(w, nullptr);
    RECT part{0, 0, 50, 100};
    InvalidateRect(w, &part, FALSE);
    user::PumpPending();
    // The handler fills the full client area with blue, but clipping at x = 50 keeps the red from
    // the earlier paint at x = 60.
    EXPECT_EQ(image->Pixel(10, 10), Px(kBlue));
    EXPECT_EQ(image->Pixel(60, 10), Px(kRed));
}

TEST_F(PaintTest, HiddenWindowsWaitWithTheirPaint) {
    const HWND w = CreateTop({0, 0, 100, 100}, WS_POPUP);
    user::PumpPending();
    EXPECT_EQ(Count(w, WM_PAINT), 0);
    // The update area from creation was kept while the window was hidden, so showing it is enough
    // to get the paint.
    ShowWindow(w, SW_SHOW);
    user::PumpPending();
    EXPECT_EQ(Count(w, WM_PAINT), 1);
}

// The pump paints the windows that asked in window order (each before its children, front
// siblings first), whether a few asked or hundreds did, also when a paint asks again for a window
// painted before or restacks one: each paint comes when no window before it in the order still
// waits for one. A hidden window's paint waits until it is shown.
TEST_F(PaintTest, PaintsComeInWindowOrder) {
    for (int count : {4, 400}) {
        SCOPED_TRACE(count);
        const HWND top = CreateTop({0, 0, 400, 300});
        std::vector<HWND> boxes;
        for (int i = 0; i < count; ++i) {
            const HWND box =
                CreateChild(top, {i % 40 * 10, i / 40 * 10, i % 40 * 10 + 10, i / 40 * 10 + 10});
            boxes.push_back(box);
            if (i % 3 == 0) boxes.push_back(CreateChild(box, {1, 1, 5, 5}));
        }
        const HWND hidden = CreateChild(boxes[1], {0, 0, 2, 2}, WS_CHILD);
        while (user::PumpPending()) {
        }
        // The third box painted asks again for the first; the fourth brings the last box still
        // waiting to the top.
        std::vector<HWND> painted;
        int outOfOrder = 0;
        HWND restacked = 0;
        for (HWND box : boxes) {
            On(box, WM_PAINT, [&](HWND h, WPARAM, LPARAM) {
                for (HWND before : user::AllWindows()) {
                    if (before == h) break;
                    RECT r;
                    if (IsWindowVisible(before) && GetUpdateRect(before, &r, FALSE)) ++outOfOrder;
                }
                painted.push_back(h);
                if (painted.size() == 3) InvalidateRect(painted[0], nullptr, FALSE);
                if (painted.size() == 4) {
                    for (HWND w : user::AllWindows()) {
                        RECT r;
                        if (GetParent(w) == top && GetUpdateRect(w, &r, FALSE)) restacked = w;
                    }
                    SetWindowPos(restacked, HWND_TOP, 0, 0, 0, 0,
                                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                }
                PAINTSTRUCT ps;
                BeginPaint(h, &ps);
                EndPaint(h, &ps);
                return std::optional<LRESULT>(0);
            });
        }
        for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
            InvalidateRect(*it, nullptr, FALSE);
        InvalidateRect(hidden, nullptr, FALSE);
        while (user::PumpPending()) {
        }
        EXPECT_EQ(outOfOrder, 0);
        ASSERT_GE(painted.size(), 5u);
        EXPECT_EQ(painted[3], painted[0]);  // asked again: first in the order now
        EXPECT_EQ(painted[4], restacked);   // the last one waiting, brought to the top
        EXPECT_EQ(painted.size(), boxes.size() + 1);
        std::vector<HWND> sortedPainted = painted, sortedBoxes = boxes;
        sortedPainted.erase(sortedPainted.begin() + 3);
        std::sort(sortedPainted.begin(), sortedPainted.end());
        std::sort(sortedBoxes.begin(), sortedBoxes.end());
        EXPECT_EQ(sortedPainted, sortedBoxes);  // every box once, the first twice
        EXPECT_EQ(Count(hidden, WM_PAINT), 0);
        ShowWindow(hidden, SW_SHOWNA);
        while (user::PumpPending()) {
        }
        EXPECT_EQ(Count(hidden, WM_PAINT), 1);
        DestroyWindow(top);
    }
}

// A visible child's new shape uncovers part of its parent, which paints it; a hidden child's
// uncovers nothing.
TEST_F(PaintTest, ANewWindowShapeRepaintsTheParentOnlyWhereItShows) {
    const HWND parent = CreateTop({0, 0, 200, 200});
    for (bool visible : {true, false}) {
        SCOPED_TRACE(visible);
        const HWND child =
            CreateChild(parent, {10, 10, 60, 60}, WS_CHILD | (visible ? WS_VISIBLE : 0));
        while (user::PumpPending()) {
        }
        Log().clear();
        SetWindowRgn(child, CreateEllipticRgn(0, 0, 50, 50), FALSE);
        while (user::PumpPending()) {
        }
        EXPECT_EQ(Count(parent, WM_PAINT), visible ? 1 : 0);
        DestroyWindow(child);
    }
}

TEST_F(PaintTest, DcsDrawAtTheClientAndWindowCorners) {
    const HWND w = CreateTop({0, 0, 100, 100}, WS_POPUP | WS_VISIBLE | WS_BORDER);
    user::PumpPending();
    const auto image = user::WindowImage(w);
    HDC dc = GetDC(w);
    // The border is one pixel wide, so client (0, 0) is image pixel (1, 1), and client (-1, 5)
    // would be (0, 6), which must keep the frame colour.
    SetPixel(dc, 0, 0, kGreen);
    SetPixel(dc, -1, 5, kGreen);  // outside the client area: clipped
    EXPECT_EQ(ReleaseDC(w, dc), 1);
    EXPECT_EQ(image->Pixel(1, 1), Px(kGreen));
    EXPECT_EQ(image->Pixel(0, 6), Sys(COLOR_WINDOWFRAME));
    // A window DC starts at the outer corner, so it can draw on the frame that the client DC could
    // not reach.
    dc = GetWindowDC(w);
    SetPixel(dc, 0, 0, kBlue);
    ReleaseDC(w, dc);
    EXPECT_EQ(image->Pixel(0, 0), Px(kBlue));
    // The DC was already released, so the second release reports 0.
    EXPECT_EQ(ReleaseDC(w, dc), 0);
    const HDC screen = GetDC(0);
    EXPECT_NE(screen, 0u);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
    ReleaseDC(0, screen);
}

TEST_F(PaintTest, TheScreenFollowsZOrderRegionsAndChildClipping) {
    const HWND below = CreateTop({0, 0, 200, 200});
    const HWND above = CreateTop({100, 100, 300, 300});
    // Placed relative to its parent, the child covers 250 to 400 on the screen, but the parent
    // ends at 300. So (260, 260) is green and (310, 310) is desktop.
    const HWND child = CreateChild(above, {150, 150, 300, 300});  // sticks out of its parent
    PaintSolid(below, kRed);
    PaintSolid(above, kBlue);
    PaintSolid(child, kGreen);
    // There is no pump before this call; composing delivers the pending paints itself.
    auto screen = user::ComposeScreen();
    ASSERT_EQ(screen->Width(), 1024);
    EXPECT_EQ(screen->Pixel(150, 150), Px(kBlue));
    EXPECT_EQ(screen->Pixel(50, 50), Px(kRed));
    EXPECT_EQ(screen->Pixel(260, 260), Px(kGreen));
    EXPECT_EQ(screen->Pixel(310, 310), Sys(COLOR_BACKGROUND));  // the child is clipped
    EXPECT_EQ(screen->Pixel(600, 600), Sys(COLOR_BACKGROUND));

    SetWindowPos(below, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    screen = user::ComposeScreen();
    EXPECT_EQ(screen->Pixel(150, 150), Px(kRed));

    // With the window at the screen corner, the region leaves it 120 x 120 pixels. (150, 150)
    // falls outside and shows the window underneath, while (110, 110) still shows red. The region
    // now belongs to the window and is not deleted here.
    SetWindowRgn(below, CreateRectRgn(0, 0, 120, 120), TRUE);
    screen = user::ComposeScreen();
    EXPECT_EQ(screen->Pixel(150, 150), Px(kBlue));
    EXPECT_EQ(screen->Pixel(110, 110), Px(kRed));
    ShowWindow(above, SW_HIDE);
    screen = user::ComposeScreen();
    // Hiding the parent takes the child off the screen too, and the red window does not reach this
    // far.
    EXPECT_EQ(screen->Pixel(260, 260), Sys(COLOR_BACKGROUND));
}

TEST_F(PaintTest, FramesAndCaptionsUseTheSystemColours) {
    const HWND active = CreateTop({0, 0, 200, 100}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const HWND edged = CreateTop({300, 0, 400, 100}, WS_POPUP | WS_VISIBLE, WS_EX_CLIENTEDGE);
    const HWND inactive = CreateTop({500, 0, 700, 100}, WS_POPUP | WS_CAPTION | WS_VISIBLE);
    SetActiveWindow(active);
    SetWindowTextA(active, "Title");
    auto screen = user::ComposeScreen();
    // The sizing frame is 4 pixels wide: a light outer edge at the top left, a dark one at the
    // right, and the border colour between them at x = 2.
    EXPECT_EQ(screen->Pixel(0, 0), Sys(COLOR_3DLIGHT));
    EXPECT_EQ(screen->Pixel(199, 50), Sys(COLOR_3DDKSHADOW));
    EXPECT_EQ(screen->Pixel(2, 50), Sys(COLOR_ACTIVEBORDER));
    EXPECT_EQ(screen->Pixel(100, 5), Sys(COLOR_ACTIVECAPTION));
    // The caption starts below the 4-pixel frame, and its last row is a separator line in the
    // button colour, not the caption colour.
    EXPECT_EQ(screen->Pixel(100, 4 + GetSystemMetrics(SM_CYCAPTION) - 1), Sys(COLOR_BTNFACE));
    EXPECT_EQ(screen->Pixel(100, 60), Sys(COLOR_WINDOW));
    // A client edge looks sunken: shadow, then dark shadow on the left, and highlight on the
    // right.
    EXPECT_EQ(screen->Pixel(300, 50), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(screen->Pixel(301, 50), Sys(COLOR_3DDKSHADOW));
    EXPECT_EQ(screen->Pixel(399, 50), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(screen->Pixel(600, 5), Sys(COLOR_INACTIVECAPTION));

    // Both captions must be redrawn, as one window gains the active colour and the other loses it.
    SetActiveWindow(inactive);
    screen = user::ComposeScreen();
    EXPECT_EQ(screen->Pixel(600, 5), Sys(COLOR_ACTIVECAPTION));
    EXPECT_EQ(screen->Pixel(100, 5), Sys(COLOR_INACTIVECAPTION));
    (void)edged;
}

TEST_F(PaintTest, SysColorChangesReachEveryWindowAndRepaint) {
    const HWND top = CreateTop({0, 0, 100, 100});
    const HWND child = CreateChild(top, {10, 10, 50, 50});
    // Composing here uses up the first paints, so the new colour below can come only from a
    // repaint caused by SetSysColors.
    user::ComposeScreen();
    Log().clear();
    const INT index = COLOR_WINDOW;
    const COLORREF colour = RGB(1, 2, 3);
    SetSysColors(1, &index, &colour);
    EXPECT_EQ(Count(top, WM_SYSCOLORCHANGE), 1);
    EXPECT_EQ(Count(child, WM_SYSCOLORCHANGE), 1);
    const auto screen = user::ComposeScreen();
    EXPECT_EQ(screen->Pixel(5, 5), Px(colour));
    EXPECT_EQ(screen->Pixel(20, 20), Px(colour));
}

TEST_F(PaintTest, NoObjectsAreLeftBehind) {
    // The snapshot is taken before the window exists, so a region, brush or DC that outlives the
    // window would make the final comparison fail.
    const gdi::ObjectCounts before = gdi::LiveObjectCounts();
    const HWND w = CreateTop({0, 0, 100, 100}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    SetWindowTextA(w, "Caption");
    SetWindowRgn(w, CreateEllipticRgn(0, 0, 100, 100), TRUE);
    user::ComposeScreen();
    ReleaseDC(w, GetDC(w));
    SetWindowRgn(w, CreateRectRgn(0, 0, 50, 50), TRUE);  // the old region is deleted
    DestroyWindow(w);
    EXPECT_EQ(gdi::LiveObjectCounts(), before);
}

TEST_F(PaintTest, AHugeWindowKeepsABoundedImage) {
    const HWND w = CreateTop({-50000, -50000, 50000, 50000});
    PaintSolid(w, kRed);
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r, (RECT{-50000, -50000, 50000, 50000}));
    const auto image = user::WindowImage(w);
    // The window has 10,000,000,000 pixels, while an image may hold at most 16,777,216. The
    // product is taken in 64 bits because the factors are plain integers that could overflow.
    EXPECT_LE(static_cast<int64_t>(image->Width()) * image->Height(), int64_t{1} << 24);
    const auto screen = user::ComposeScreen();  // the part beyond the image stays desktop
    EXPECT_EQ(screen->Pixel(10, 10), Sys(COLOR_BACKGROUND));
}

TEST_F(PaintTest, ScreenSizeIsASetting) {
    // The metric, the composed screen and the desktop window's rectangle must all follow this one
    // setting.
    user::SetScreenSize(640, 480);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
    const auto screen = user::ComposeScreen();
    EXPECT_EQ(screen->Width(), 640);
    EXPECT_EQ(screen->Height(), 480);
    RECT desk;
    GetWindowRect(GetDesktopWindow(), &desk);
    EXPECT_EQ(desk, (RECT{0, 0, 640, 480}));
}

}  // namespace
