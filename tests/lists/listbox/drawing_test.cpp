// The drawing engine: gradients, background modes, the curved region and its ring, the rows'
// bar and text, the check box, the focus frame and the GDI objects it leaves behind.
#include "host/runtime/picture.h"
#include "tests/lists/listbox/listbox_host.h"

namespace listbox_test {
namespace {

using Drawing = ListHost;
using zidur::GradientBitmap;

constexpr COLORREF kRed = 0x0000FF;  // as RGB values: red in the low byte
// The bitmap's pixels are 0xRRGGBB, so this colour is expected there as 0x0000FF and kRed as
// 0xFF0000.
constexpr COLORREF kBlue = 0xFF0000;

// The pixel of bitmap column x, picture row y (0 at the top), as 0xRRGGBB.
uint32_t At(const GradientBitmap& b, int x, int y) {
    // The bitmap is stored bottom-up: at a height of 20, picture row 0 is memory row 19.
    return b.pixels[static_cast<size_t>(b.Height() - 1 - y) * b.Width() + x];
}

std::vector<uint32_t> Row(const GradientBitmap& b, int y) {
    std::vector<uint32_t> out;
    for (int x = 0; x < b.Width(); ++x) out.push_back(At(b, x, y));
    return out;
}

TEST(Gradient, RunsFromColourOneTowardsTheAngle) {
    struct Case {
        float angle;
        int x1, y1;  // where colour 1 stands exactly
        int x2, y2;  // and colour 2
    };
    // The angle turns anticlockwise: 0 runs left to right, 90 from bottom to top, 180 right to
    // left and 270 from top to bottom. Both end points must hold the pure colours.
    for (Case c : {Case{0, 0, 10, 99, 10},
                   {180, 99, 10, 0, 10},
                   {90, 50, 19, 50, 0},
                   {270, 50, 0, 50, 19}}) {
        SCOPED_TRACE(c.angle);
        GradientBitmap b;
        zidur::BuildGradient(100, 20, kRed, kBlue, c.angle, false, b);
        // 100 x 20 pixels of 32 bits each, with no padding between rows.
        ASSERT_EQ(b.pixels.size(), 2000u);
        EXPECT_EQ(b.info.bmiHeader.biBitCount, 32);
        EXPECT_EQ(At(b, c.x1, c.y1), 0xFF0000u);
        EXPECT_EQ(At(b, c.x2, c.y2), 0x0000FFu);
    }
}

TEST(Gradient, RampEntriesAndTheMiddleOutOrder) {
    struct Case {
        int width;
        bool middleOut;
        COLORREF c1, c2;
        std::vector<uint32_t> row;
    };
    const Case cases[] = {
        // L = 3, red to blue: integer steps that truncate.
        {3, false, kRed, kBlue, {0xFF0000, 0x80007F, 0x0000FF}},
        // L = 5 and 4 middle-out: even entries up, odd ones down.
        {5, true, 0, 200, {0, 100 << 16, 200 << 16, 150 << 16, 50 << 16}},
        {4, true, 0, 200, {0, 133 << 16, 200 << 16, 66 << 16}},
        // L = 1: the halved channels added.
        {1, false, RGB(255, 1, 0), RGB(1, 255, 10), {0x7F7F05}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        GradientBitmap b;
        zidur::BuildGradient(c.width, 1, c.c1, c.c2, 0, c.middleOut, b);
        EXPECT_EQ(Row(b, 0), c.row);
    }
}

TEST(Gradient, AnIndexPastTheRampTakesItsLastEntryAndNoSizeKeepsTheBitmap) {
    GradientBitmap b;
    // A black to white ramp at a slanting angle. Pure white is the last entry, so finding it shows
    // that the ramp is used to its end.
    zidur::BuildGradient(640, 1080, 0, 0xFFFFFF, 6, false, b);
    uint32_t brightest = 0;
    for (uint32_t p : b.pixels) brightest = std::max(brightest, p);
    EXPECT_EQ(brightest, 0xFFFFFFu);
    // A width of 0 returns without touching the bitmap, so the 640 columns of the previous call
    // remain.
    zidur::BuildGradient(0, 10, 0, 0, 0, false, b);
    EXPECT_EQ(b.Width(), 640);
}

TEST_F(Drawing, DefaultsShowTheGreyGradientInsideABlackRing) {
    auto list = Load();
    EXPECT_EQ(Surface(*list, 50, 50), 0xDEDEDEu);
    // One point on each edge of the 100 x 100 pixel list; the ring is one pixel wide, so (1, 1) is
    // already inside it.
    for (auto [x, y] : {std::pair{0, 0}, {99, 50}, {50, 99}, {0, 70}}) {
        EXPECT_EQ(Surface(*list, x, y), 0x000000u) << x << "," << y;
    }
    EXPECT_NE(Surface(*list, 1, 1), 0x000000u);
    EXPECT_EQ(list->BackGradient().Width(), 100);
}

TEST_F(Drawing, ACurvedCornerCutsTheWindowAndCarriesTheRing) {
    auto list = Place();
    list->SetCurveTopLeft(10);
    list->SetNormalColour(ZidurUzirUdo::Colour::Border, 0x0000FF);
    // Screen shows what is visible after the window region has cut the corner, while Surface reads
    // the list's own drawing.
    EXPECT_EQ(Screen(*list, 1, 1), 0xD4D0C8u) << "the form shows outside the region";
    // The ring follows the curve, so it passes through (3, 3), while (5, 5) is already inside it.
    // On the straight top edge it stays at y 0.
    EXPECT_EQ(Surface(*list, 3, 3), 0xFF0000u);
    EXPECT_EQ(Screen(*list, 50, 0), 0xFF0000u);
    EXPECT_NE(Screen(*list, 5, 5), 0xFF0000u);
}

TEST_F(Drawing, NegativeBordersAndCurvesCountAsNone) {
    auto list = Place();
    AddItems(*list, 3);
    list->SetBorderWidth(-3);
    list->SetCurveTopRight(-5);
    EXPECT_EQ(list->BorderWidth(), -3) << "kept as given";
    // Without a border the first row starts at y 5; with the default border of one pixel it starts
    // at 6.
    EXPECT_EQ(list->RowTop(0), 5);
    // A rounded corner would let the form show through here, and the two readings would differ.
    EXPECT_EQ(Screen(*list, 99, 0), Surface(*list, 99, 0)) << "no corner cut";
    Move(*list, 2, 10);
    EXPECT_EQ(list->MouseOverIndex(10), 0);
}

TEST_F(Drawing, TheSelectionBarIsSqueezedIntoTheRowAndFollowsRedrawFlag) {
    auto list = Load();
    AddItems(*list, 3);
    list->SetNormalColour(ZidurUzirUdo::Colour::Sel1, 0x0000FF);
    list->SetNormalColour(ZidurUzirUdo::Colour::Sel2, 0xFF0000);
    // Rows are 13 pixels high from y 6, so row 1 covers 19 to 31. The colours fit a 13-entry
    // middle-out ramp laid from the bottom: the middle line, y 25, has the last entry, pure blue,
    // and the top line entry 1, red 255 - 21 = 234 (0xEA) and blue 21 (0x15).
    Put(list, "ListIndex", 1);
    // x 2 .. 98; the text, drawn over it, ends well before x 70.
    for (int x : {2, 70, 98}) {
        EXPECT_EQ(Surface(*list, x, 19), 0xEA0015u) << x;
        EXPECT_EQ(Surface(*list, x, 25), 0x0000FFu) << x;
    }
    EXPECT_NE(Surface(*list, 1, 25), 0x0000FFu);
    EXPECT_NE(Surface(*list, 70, 32), 0xEA0015u) << "the next row";

    // While the flag is off the selection changes but the picture does not. Switching it on draws
    // the pending state: y 38 is the middle of row 2, and row 1 has lost its bar.
    Put(list, "RedrawFlag", B(false));
    bool on = true;
    list->SetSelected(2, on);
    EXPECT_NE(Surface(*list, 70, 38), 0x0000FFu);
    Put(list, "RedrawFlag", B(true));
    EXPECT_EQ(Surface(*list, 70, 38), 0x0000FFu);
    EXPECT_NE(Surface(*list, 70, 25), 0x0000FFu) << "the old bar is gone";
}

TEST_F(Drawing, ATiledPictureRepeatsFromTheInnerCorner) {
    auto tile = std::make_shared<gdi::Surface>(4, 4, 0);
    for (int y = 0; y < 4; ++y) {
        // Sixteen different values, so each source pixel can be recognised. The last one, 0x101010
        // x 16 = 0x1010100, runs past 24 bits, which is why the comparisons mask with 0xFFFFFF.
        for (int x = 0; x < 4; ++x) tile->SetPixel(x, y, 0x101010u * (y * 4 + x + 1));
    }
    auto picture = runtime::StdPicture::FromBitmap(gdi::CreateBitmapFromSurface(tile));
    auto list = Load({{"PictureMode", 2}});
    list->SetNormalPicture(picture);
    // Tiling starts at (1, 1), inside the ring: x 5 is offset 4 and shows source column 0 again,
    // and (97, 98) shows source pixel (0, 1).
    for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {5, 1}, {8, 7}, {97, 98}, {50, 33}}) {
        EXPECT_EQ(Surface(*list, x, y), tile->Pixel((x - 1) % 4, (y - 1) % 4) & 0xFFFFFF)
            << x << "," << y;
    }
}

TEST_F(Drawing, StretchedAndNormalPictures) {
    auto tile = std::make_shared<gdi::Surface>(4, 4, 0);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) tile->SetPixel(x, y, 0x101010u * (y * 4 + x + 1));
    }
    auto stretched = Load({{"PictureMode", 1}}, "S");
    stretched->SetNormalPicture(
        runtime::StdPicture::FromBitmap(gdi::CreateBitmapFromSurface(tile)));
    // Over the 98 x 98 inner area, destination offset d shows source pixel d x 4 \ 98.
    for (auto [x, y] : {std::pair{1, 1}, {25, 25}, {26, 60}, {98, 98}, {50, 75}}) {
        EXPECT_EQ(Surface(*stretched, x, y),
                  tile->Pixel((x - 1) * 4 / 98, (y - 1) * 4 / 98) & 0xFFFFFF)
            << x << "," << y;
    }
    auto normal = Load({}, "N");
    AddItems(*normal, 1);
    normal->SetNormalPicture(runtime::StdPicture::FromBitmap(gdi::CreateBitmapFromSurface(tile)));
    // Here the picture starts at (0, 0), not at the inner corner as in the tiled mode. The ring is
    // drawn over it, so (0, 2) is black.
    EXPECT_EQ(Surface(*normal, 2, 3), tile->Pixel(2, 3) & 0xFFFFFF) << "at its natural size";
    EXPECT_EQ(Surface(*normal, 0, 2), 0x000000u) << "the ring";
}

TEST_F(Drawing, TheFocusFrameFollowsTheFocus) {
    auto list = Load();
    AddItems(*list, 10);
    list->SetNormalColour(ZidurUzirUdo::Colour::FocusRect, 0x0000FF);
    SetFocus(list->SurfaceWindow());
    ASSERT_TRUE(list->HasFocus());
    // The frame surrounds row 0, y 6 to 18. Ten rows do not fit the height, and the frame ends at
    // x 83, whereas the selection bar of a three-row list reaches x 98.
    for (auto [x, y] : {std::pair{2, 6}, {83, 6}, {2, 18}, {83, 18}, {40, 6}, {40, 18}}) {
        EXPECT_EQ(Surface(*list, x, y), 0xFF0000u) << x << "," << y;
    }
    EXPECT_NE(Surface(*list, 84, 10), 0xFF0000u);
    EXPECT_NE(Surface(*list, 40, 19), 0xFF0000u);
    // Moving the focus to the form has to erase the frame again.
    SetFocus(form->SurfaceWindow());
    EXPECT_FALSE(list->HasFocus());
    EXPECT_NE(Surface(*list, 2, 10), 0xFF0000u);
}

TEST_F(Drawing, NoRowsWhenNoneFits) {
    // Less than one row of 13 pixels, so the page holds no row and the pointer is over none,
    // reported as -1.
    auto list = Load({}, "L", 1500, 150);  // 10 pixels high
    AddItems(*list, 3);
    EXPECT_EQ(list->RowsPerPage(), 0);
    Move(*list, 50, 5);
    EXPECT_EQ(list->MouseOverIndex(5), -1);
    EXPECT_EQ(Surface(*list, 0, 0), 0x000000u) << "the ring is still drawn";
}

TEST_F(Drawing, RedrawsLeaveNoObjectBehind) {
    const gdi::ObjectCounts baseline = gdi::LiveObjectCounts();
    auto list = Load();
    AddItems(*list, 10);
    list->SetCurveTopLeft(8);
    SetFocus(list->SurfaceWindow());
    // Measured after the curve and the focus are in place, because the list may keep objects of
    // its own while it lives. From here on a redraw must leave the counts unchanged.
    const gdi::ObjectCounts settled = gdi::LiveObjectCounts();
    for (int i = 0; i < 10; ++i) {
        // Scrolling and changing a colour both make the list draw again, with a different state in
        // each round.
        list->DisplayFrom(i % 5);
        list->SetNormalColour(ZidurUzirUdo::Colour::Thumb1, 0x010101 * i);
        EXPECT_EQ(gdi::LiveObjectCounts(), settled) << "redraw " << i;
    }
    // Destroying the control has to release its objects even though the test's list variable is
    // still in scope.
    form->FindControl("L")->Destroy();
    const gdi::ObjectCounts after = gdi::LiveObjectCounts();
    EXPECT_EQ(after.pens, baseline.pens);
    EXPECT_EQ(after.brushes, baseline.brushes);
    EXPECT_EQ(after.bitmaps, baseline.bitmaps);
    EXPECT_EQ(after.dcs, baseline.dcs);
}

}  // namespace
}  // namespace listbox_test

namespace listbox_test {
namespace {

TEST_F(Drawing, ARowsEraseKeepsTheNextRowsBar) {
    auto list = Load({{"MultiSelect", 1}});
    AddItems(*list, 3);
    list->SetNormalColour(ZidurUzirUdo::Colour::Sel1, 0x0000FF);
    list->SetNormalColour(ZidurUzirUdo::Colour::Sel2, 0x0000FF);
    for (int row : {1, 0, 0}) {  // select 1 and 0, then deselect 0
        // 6 + 13 x row + 6 is the middle of the row: y 25 for row 1 and y 12 for row 0. The wait
        // of 600 ms keeps the two clicks on row 0 from becoming a double click.
        Click(*list, 70, 6 + 13 * row + 6);
        user::RunFor(600);
    }
    // Row 0 ends at y 18 and row 1 starts at y 19. Erasing row 0 one line too far would cut into
    // the bar below.
    EXPECT_EQ(Surface(*list, 70, 19), 0xFF0000u) << "the top line of row 1's bar";
    EXPECT_NE(Surface(*list, 70, 18), 0xFF0000u);
}

TEST_F(Drawing, AHighlightedCheckRowRestoresTheWholeBoxArea) {
    auto list = Load({{"Style", 1}, {"BorderWidth", int16_t{0}}});
    AddItems(*list, 3);
    list->SetNormalColour(ZidurUzirUdo::Colour::CheckArrow, 0x0000FF);
    const int top = 5;          // row 0 at border width 0
    Click(*list, 60, top + 6);  // toggles the check of the highlighted row 0
    ASSERT_TRUE(list->Selected(0));
    EXPECT_EQ(Surface(*list, 16, top + 3), 0xFF0000u) << "the tick reaches x 16";
    user::RunFor(600);
    Click(*list, 60, top + 6);
    ASSERT_FALSE(list->Selected(0));
    // The erased area has to reach the right end of the tick; a narrower one would leave a red
    // remnant at x 16.
    EXPECT_NE(Surface(*list, 16, top + 3), 0xFF0000u);
}

TEST_F(Drawing, AtMostAHundredRows) {
    auto list = Load({}, "L", 1500, 21000);  // 1400 pixels high
    // 1400 pixels would hold 107 rows of 13, so the limit of 100 decides here. The 120 items keep
    // the item count from being the limit.
    EXPECT_EQ(list->RowsPerPage(), 100);
    AddItems(*list, 120);
    Move(*list, 50, 50);  // the pointer over the list; the row from YPos
    EXPECT_EQ(list->MouseOverIndex(1395), 99);
}

}  // namespace
}  // namespace listbox_test
