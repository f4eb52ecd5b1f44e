#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buttons/riDadude/looks/look.h"
#include "buttons/riDadude/primitives.h"
#include "host/platform/user/draw/draw.h"
#include "tests/support/look_canvas.h"

namespace ridadude {
namespace {

using testing::FakeCanvas;

constexpr uint32_t kCleared = 0x123456;
constexpr uint32_t kNormalFace = 0xE8E7EA;
constexpr uint32_t kDefaultFace = 0x6AA6E2;
constexpr uint32_t kPressedFace = 0x6A9BCC;

class MacOSXTest : public ::testing::Test {
  protected:
    void SetUp() override {
        user::draw::ResetSchemeToDefault();
        m_before = gdi::LiveObjectCounts();
    }
    void TearDown() override { EXPECT_EQ(gdi::LiveObjectCounts(), m_before); }

    gdi::ObjectCounts m_before;
};

// Each state has its own set of corner patches: a cell of the top-left and of the
// bottom-left patch tells which set was drawn.
TEST_F(MacOSXTest, ImageByStateAndFocus) {
    constexpr uint32_t kNormalTop = 0x959494, kNormalBottom = 0xB9B9B9;
    constexpr uint32_t kDefaultTop = 0x5C6188, kDefaultBottom = 0xB7BAC0;
    constexpr uint32_t kPressedTop = 0x5C6080, kPressedBottom = 0xB6B8BD;
    struct Case {
        int32_t state;
        bool focus;
        uint32_t face, top, bottom;
    };
    const std::vector<Case> cases = {
        {1, false, kNormalFace, kNormalTop, kNormalBottom},
        {1, true, kDefaultFace, kDefaultTop, kDefaultBottom},
        {2, false, kDefaultFace, kDefaultTop, kDefaultBottom},
        {2, true, kDefaultFace, kDefaultTop, kDefaultBottom},
        {3, false, kPressedFace, kPressedTop, kPressedBottom},
        {3, true, kPressedFace, kPressedTop, kPressedBottom},
        {4, false, kNormalFace, kNormalTop, kNormalBottom},
        {4, true, kDefaultFace, kDefaultTop, kDefaultBottom},
        {0, false, kNormalFace, kNormalTop, kNormalBottom},
    };
    for (const Case& c : cases) {
        FakeCanvas canvas(100, 40, kCleared);
        canvas.buttonState = c.state;
        canvas.hasFocus = c.focus;
        DrawMacOSX(canvas);
        EXPECT_EQ(canvas.At(50, 20), c.face) << c.state << " " << c.focus;
        EXPECT_EQ(canvas.At(3, 3), c.top) << c.state << " " << c.focus;
        EXPECT_EQ(canvas.At(3, 36), c.bottom) << c.state << " " << c.focus;
    }
}

TEST_F(MacOSXTest, PiecesAtTheirPlaces) {
    FakeCanvas canvas(100, 40, kCleared);
    canvas.buttonState = 1;
    DrawMacOSX(canvas);
    const int W = 100, H = 40;
    struct Pixel {
        int x, y;
        uint32_t rgb;
    };
    const std::vector<Pixel> pixels = {
        // The face shows in columns 18 .. W-18 and rows 12 .. H-12.
        {18, 12, kNormalFace},
        {W - 18, H - 12, kNormalFace},
        // Edges: left column 1, right column W-2, top row 0, bottom rows H-2 and H-1.
        {1, 20, 0xA0A0A0},
        {W - 2, 20, 0x9C9C9C},
        {50, 0, 0x6A6967},
        {50, H - 2, 0x545454},
        {50, H - 1, 0xC5C5C5},
        {17, 11, 0xE9EBE8},
        {17, H - 11, 0xE9EBE8},
        // Hand-drawn corner cells.
        {6, 0, 0xFEFEFE},
        {9, 0, 0x7A7A7A},
        {16, 0, 0x6B6D6C},
        {3, H - 2, 0xFEFEFE},
        {16, H - 2, 0x555555},
        {5, H - 1, 0xFCFCFC},
        {16, H - 1, 0xC5C5C5},
        // Cells outside the outline and the open cells keep the cleared colour.
        {0, 0, kCleared},
        {5, 0, kCleared},
        {W - 1, 0, kCleared},
        {W - 7, 0, kCleared},
        {0, H - 1, kCleared},
        {4, H - 1, kCleared},
        {W - 1, H - 1, kCleared},
        {11, H - 6, kCleared},
        {13, H - 6, kCleared},
        {15, H - 6, kCleared},
        {9, H - 5, kCleared},
        {W - 17, H - 6, kCleared},
        {W - 15, H - 6, kCleared},
        {W - 14, H - 6, kCleared},
        {W - 13, H - 6, kCleared},
        {W - 10, H - 6, kCleared},
        {W - 12, H - 5, kCleared},
        {W - 10, H - 5, kCleared},
        {W - 13, H - 4, kCleared},
    };
    for (const Pixel& p : pixels) {
        EXPECT_EQ(canvas.At(p.x, p.y), p.rgb) << "(" << p.x << ", " << p.y << ")";
    }
}

// The edges repeat the patches' inner borders, so an image drawn tall enough shows the edge
// colours straight through the rows and columns where patch and edge meet.
TEST_F(MacOSXTest, CornersJoinTheEdgesWithoutASeam) {
    for (int32_t state : {1, 2, 3}) {
        FakeCanvas canvas(100, 40, kCleared);
        canvas.buttonState = state;
        DrawMacOSX(canvas);
        const int W = 100, H = 40;
        for (int x = 0; x <= 16; ++x) {
            EXPECT_EQ(canvas.At(x, 10), canvas.At(x, 11)) << state << ": top-left column " << x;
            EXPECT_EQ(canvas.At(W - 17 + x, 10), canvas.At(W - 17 + x, 11))
                << state << ": top-right column " << x;
        }
        for (int y = 0; y <= 10; ++y) {
            EXPECT_EQ(canvas.At(W - 17, y), canvas.At(W - 18, y)) << state << ": top row " << y;
        }
        if (state == 1) continue;
        for (int y = H - 10; y < H; ++y) {
            EXPECT_EQ(canvas.At(W - 17, y), canvas.At(W - 18, y)) << state << ": bottom row " << y;
        }
        for (int x = 0; x <= 16; ++x) {
            EXPECT_EQ(canvas.At(x, H - 12), canvas.At(x, H - 13)) << state << ": bottom-left " << x;
            EXPECT_EQ(canvas.At(W - 17 + x, H - 12), canvas.At(W - 17 + x, H - 13))
                << state << ": bottom-right " << x;
        }
    }
}

TEST_F(MacOSXTest, ReadsNoColourProperty) {
    FakeCanvas plain(100, 40, kCleared), custom(100, 40, kCleared);
    custom.useCustomColors = true;
    custom.showFocus = true;
    custom.backColor = 0x0000FF;
    custom.highlightColor = 0x00FF00;
    DrawMacOSX(plain);
    DrawMacOSX(custom);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 100; ++x) ASSERT_EQ(plain.At(x, y), custom.At(x, y)) << x << "," << y;
    }
    EXPECT_EQ(custom.backColorSets, 0);
}

TEST_F(MacOSXTest, SmallSizesOverlapInDrawingOrder) {
    // 30 x 20: the face box has a negative width and draws nothing, the edge columns run
    // upward from row 11 and the edge rows leftward from column 17; nothing leaves the image.
    FakeCanvas canvas(30, 20, kCleared);
    canvas.buttonState = 3;
    DrawMacOSX(canvas);
    EXPECT_EQ(canvas.At(17, 5), 0x8AA8CFu);  // top row 5 runs from 17 leftwards to 14
    EXPECT_EQ(canvas.At(5, 11), 0x3877BCu);  // left column 5 runs from 11 upwards to 11
    // All four pressed corner patches are drawn.
    EXPECT_EQ(canvas.At(3, 3), 0x5C6080u);
    EXPECT_EQ(canvas.At(26, 3), 0x595F7Fu);
    EXPECT_EQ(canvas.At(3, 16), 0xB6B8BDu);
    EXPECT_EQ(canvas.At(26, 16), 0xB3B6BBu);
}

}  // namespace
}  // namespace ridadude
