// QzProgressBar's face and cover: the blocks in both orientations, the smooth box, the gradient
// with its single-precision steps, the cover's offset on the screen, empty and inverted ranges,
// faces near the 16-bit limit and the value text's place.
#include <functional>

#include "tests/indicators/qzprogressbar/progressbar_fixture.h"

namespace progressbar_test {
namespace {

using Face = ProgressBarHost;

// Pixels are read back as 0x00RRGGBB while the colour properties take 0x00BBGGRR, so one red needs
// two spellings.
constexpr uint32_t kRed = 0xFF0000;
constexpr OLE_COLOR kRedColour = 0x0000FF;  // as an OLE colour

// Horizontal blocks start at column 1 and repeat every blockWidth + 2 columns: at 15 they take 1
// to 15, leave 16 and 17, and start again at 18. Vertical blocks count up from the bottom row with
// no margin there: on 100 rows they take 99 to 85, leave 84 and 83, and go on at 82.
TEST_F(Face, BlocksFillTheirColumnsOrRowsAndLeaveTheGapsAndEdges) {
    struct Case {
        const char* name;
        int width, height;
        int32_t orientation;
        int16_t blockWidth;
        std::function<bool(int x, int y)> inBlock;
    };
    const Case cases[] = {
        {"horizontal 15", 239, 25, progressbar::Horizontal, 15,
         [](int x, int y) { return x >= 1 && (x - 1) % 17 < 15 && y >= 1 && y <= 23; }},
        {"horizontal 4", 239, 25, progressbar::Horizontal, 4,
         [](int x, int y) { return x >= 1 && (x - 1) % 6 < 4 && y >= 1 && y <= 23; }},
        {"horizontal 0 fills every column", 60, 20, progressbar::Horizontal, 0,
         [](int, int y) { return y >= 1 && y <= 18; }},
        {"vertical 15", 40, 100, progressbar::Vertical, 15,
         [](int x, int y) { return (99 - y) % 17 < 15 && x >= 1 && x <= 38; }},
    };
    // A new bar stands at 50, yet blocks are expected along the whole length: the persistent image
    // does not depend on the value, and the cover hides the rest on the screen only.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = Place("p1", c.width, c.height);
        p->SetOrientationValue(c.orientation);
        p->SetProgressBlockWidth(c.blockWidth);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const uint32_t expected = c.inBlock(x, y) ? kHighlight : kButtonFace;
                ASSERT_EQ(Surface(*p, x, y), expected) << x << "," << y;
            }
        }
        form->FindControl("p1")->Destroy();
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Face, SmoothFillsTheWholeFaceAndAnUnknownLookLeavesItCleared) {
    auto p = Place("p1", 60, 20);
    p->SetScrollingValue(progressbar::Smooth);
    EXPECT_EQ(Surface(*p, 0, 0), kHighlight);
    EXPECT_EQ(Surface(*p, 59, 19), kHighlight);
    p->SetOrientationValue(progressbar::Vertical);
    EXPECT_EQ(Surface(*p, 0, 19), kHighlight);
    // 5 is neither look, so the face is only cleared. Pixel (5, 10) would lie inside a block in
    // both orientations, so button face there shows that nothing was drawn.
    p->SetScrollingValue(5);
    EXPECT_EQ(Surface(*p, 5, 10), kButtonFace);
    p->SetScrollingValue(progressbar::Standart);
    p->SetOrientationValue(2);
    EXPECT_EQ(Surface(*p, 5, 10), kButtonFace);
    EXPECT_EQ(Surface(*p, 5, 18), kButtonFace);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Face, TheCoverHidesWhatTheValueHasNotReached) {
    auto p = Place("p1", 200, 25);
    // The default remain colour is button face, the same as a gap; red tells the cover from the
    // face.
    p->SetProgressRemainColor(kRedColour);
    p->SetShowValue(false);
    p->SetValue(30);
    EXPECT_FLOAT_EQ(p->picProgress().Left(), 60);
    EXPECT_EQ(Screen(*p, 59, 12), kHighlight);
    EXPECT_EQ(Screen(*p, 60, 12), kRed);
    p->SetValue(100);
    EXPECT_EQ(Screen(*p, 199, 12), kHighlight);
    EXPECT_EQ(Screen(*p, 187, 12), kButtonFace);  // a gap
    p->SetValue(0);
    EXPECT_EQ(Screen(*p, 2, 12), kRed);

    auto v = Place("v1", 40, 100);
    v->SetProgressRemainColor(kRedColour);
    v->SetShowValue(false);
    v->SetOrientationValue(progressbar::Vertical);
    v->SetValue(25);
    // The cover is as tall as the face and slides up by the reached part: 25 of 100 rows gives
    // -25, so it ends at row 74 and the lowest 25 rows show.
    EXPECT_FLOAT_EQ(v->picProgress().Top(), -25);
    EXPECT_EQ(Screen(*v, 10, 0), kRed);
    EXPECT_EQ(Screen(*v, 10, 74), kRed);
    EXPECT_EQ(Screen(*v, 10, 75), kHighlight);
    EXPECT_EQ(Screen(*v, 10, 99), kHighlight);
}

TEST_F(Face, AnEmptyOrInvertedRangeShowsAnEmptyBar) {
    auto equal =
        Load("p1", {{"Min", base::Variant(50.0f)}, {"Max", base::Variant(50.0f)}}, 200, 25);
    equal->SetProgressRemainColor(kRedColour);
    EXPECT_EQ(equal->Min(), 50);
    EXPECT_EQ(equal->Max(), 50);
    EXPECT_FLOAT_EQ(equal->picProgress().Left(), 0);
    EXPECT_EQ(Screen(*equal, 2, 12), kRed);
    EXPECT_EQ(Screen(*equal, 195, 12), kRed);
    // A Min below the stored value opens the range: the loaded bar's blocks are button text.
    equal->SetMin(0);
    // The value is still the default 50, now the top of 0 to 50, so the cover moves off entirely.
    EXPECT_FLOAT_EQ(equal->picProgress().Left(), equal->ScaleWidth());
    EXPECT_EQ(Screen(*equal, 2, 12), kBlack);

    auto inverted =
        Load("p2", {{"Min", base::Variant(80.0f)}, {"Max", base::Variant(20.0f)}}, 200, 25);
    EXPECT_EQ(inverted->Min(), 80);
    EXPECT_EQ(inverted->Max(), 20);
    // The plain formula would give (50 - 80) / (20 - 80) = 0.5 and a half-full bar; an inverted
    // range has to show as empty instead.
    EXPECT_FLOAT_EQ(inverted->picProgress().Left(), 0);
    inverted->SetOrientationValue(progressbar::Vertical);
    EXPECT_FLOAT_EQ(inverted->picProgress().Top(), 0);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Face, TheGradientStepsInSinglesAndRoundsHalfToEven) {
    auto p = Place("p1", 200, 25);
    p->SetGradientFromColor(0x0000FF);
    p->SetGradientToColor(0xFF0000);
    p->SetUseGradientColors(true);
    struct Column {
        int x;
        uint32_t colour;
    };
    // Each channel moves 255 / 200 = 1.275 a column. The exact blue is 25.5 at column 20 and 76.5
    // at 60, yet 25 and 77 are expected, not the even 26 and 76: the drift of the single-precision
    // steps decides, so a change of precision or of the order of the sums can change pixels.
    const Column columns[] = {{0, 0xFF0000}, {20, 0xE60019}, {60, 0xB3004D}, {100, 0x800080}};
    for (const auto& c : columns) EXPECT_EQ(Surface(*p, c.x, 12), c.colour) << c.x;
    EXPECT_EQ(Surface(*p, 60, 0), 0xB3004Du);
    EXPECT_EQ(Surface(*p, 60, 24), 0xB3004Du);
    // The colour put clears the image; the gradient comes back.
    p->SetProgressBackColor(0x00FF00);
    EXPECT_EQ(Surface(*p, 60, 12), 0xB3004Du);

    // Exact steps of 253 / 8 and 255 / 8: 126.5 is drawn as 126, 127.5 as 128.
    auto small = Place("p2", 8, 10);
    small->SetGradientFromColor(0x0000FD);
    small->SetGradientToColor(0xFF0000);
    small->SetUseGradientColors(true);
    const Column eight[] = {{0, 0xFD0000}, {2, 0xBE0040}, {4, 0x7E0080}, {7, 0x2000DF}};
    for (const auto& c : eight) EXPECT_EQ(Surface(*small, c.x, 5), c.colour) << c.x;

    auto v = Place("v1", 40, 100);
    v->SetOrientationValue(progressbar::Vertical);
    v->SetUseGradientColors(true);
    // Rows count from the bottom and the lowest is already one step in: row 99 has red 2.55, drawn
    // as 3, and row 0, 100 steps in, has the pure end colour. Horizontally, column 0 holds the
    // pure start colour.
    const Column rows[] = {{99, 0x03FC00}, {50, 0x807F00}, {0, 0xFF0000}};
    for (const auto& r : rows) EXPECT_EQ(Surface(*v, 20, r.x), r.colour) << r.x;
    EXPECT_EQ(Surface(*v, 0, 50), 0x807F00u);
    EXPECT_EQ(Surface(*v, 39, 50), 0x807F00u);

    // Turned off, the blocks come back.
    p->SetUseGradientColors(false);
    EXPECT_EQ(Surface(*p, 1, 12), kHighlight);
    EXPECT_EQ(Surface(*p, 0, 12), 0x00FF00u);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The block start is carried in 32 bits: faces up to the 16-bit limit draw to their edge and the
// layout goes on to the value text for every block width.
TEST_F(Face, WideFacesDrawToTheirEdgeForEveryBlockWidth) {
    struct Case {
        int width;
        int16_t blockWidth;
        int lastBlockColumn;
    };
    // In the first case the last block starts at 1 + 17 * 1926 = 32743 and ends at 32757. Width
    // 20000 is followed by starts at 20003 and 40005, width 16000 by 16003, 32005 and 48007; the
    // last of each is beyond 32767.
    const Case cases[] = {{32759, 15, 32757}, {20010, 20000, 20000}, {32766, 16000, 32765}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        auto p = Load("p1",
                      {{"ProgressBlockWidth", base::Variant(c.blockWidth)},
                       {"BorderStyle", base::Variant(int16_t{0})},
                       {"Value", base::Variant(100.0f)}},
                      c.width, 4);
        EXPECT_EQ(Surface(*p, c.lastBlockColumn, 2), kBlack);
        EXPECT_FLOAT_EQ(p->lblValue().Left(), (c.width - p->lblValue().Width()) / 2);
        EXPECT_TRUE(errors.empty()) << errors.front();
        form->FindControl("p1")->Destroy();
    }
}

TEST_F(Face, TheValueTextIsCentredByTheLayoutOnlyAndFollowsTheCover) {
    auto p = Place("p1", 200, 25);
    p->SetValue(9);
    p->SetExtent(p->Width(), 390);  // lays out again with "9"
    const float left = p->lblValue().Left();
    EXPECT_FLOAT_EQ(left, (200 - p->lblValue().Width()) / 2);
    EXPECT_FLOAT_EQ(p->lblValue().Top(), (26 - p->lblValue().Height()) / 2);
    p->SetValue(10);
    // A value put changes the caption without a new layout, so the wider "10" keeps the left
    // computed for "9".
    EXPECT_FLOAT_EQ(p->lblValue().Left(), left);
    // lblValue2 is placed relative to the cover, whose left is now 20; taking off 20 puts both
    // texts on the same face pixels.
    EXPECT_FLOAT_EQ(p->lblValue2().Left(), left - 20);
    EXPECT_FLOAT_EQ(p->lblValue2().Top(), p->lblValue().Top());
    p->SetExtent(p->Width(), 375);
    EXPECT_FLOAT_EQ(p->lblValue().Left(), (200 - p->lblValue().Width()) / 2);
    EXPECT_NE(p->lblValue().Left(), left);
}

// Where the cover's edge crosses the text, lblValue shows over the reached part in highlight
// text and lblValue2 over the cover in button text.
TEST_F(Face, TheValueTextReadsInTwoColoursAcrossTheCoversEdge) {
    auto p = Place("p1", 200, 25);
    p->SetValuePrefix("Progress ");  // a text wide enough to straddle column 100
    const RECT label = p->lblValue().PixelRect();
    ASSERT_LT(label.left, 95);
    ASSERT_GT(label.right, 105);
    user::PumpPending();
    const auto screen = user::ComposeScreen();
    POINT origin{0, 0};
    ClientToScreen(p->SurfaceWindow(), &origin);
    // The ranges are half open, so column 100, the cover's first at value 50, counts for the right
    // side only.
    const auto count = [&](int x1, int x2, uint32_t colour) {
        int n = 0;
        for (int y = label.top; y < label.bottom; ++y)
            for (int x = x1; x < x2; ++x) n += screen->Pixel(origin.x + x, origin.y + y) == colour;
        return n;
    };
    EXPECT_GT(count(label.left, 100, 0xFFFFFF), 0);
    EXPECT_EQ(count(label.left, 100, kBlack), 0);
    EXPECT_GT(count(100, label.right, kBlack), 0);
    EXPECT_EQ(count(100, label.right, 0xFFFFFF), 0);
}

}  // namespace
}  // namespace progressbar_test
