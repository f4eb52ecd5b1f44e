/*
 * Draws the button looks into an in-memory canvas and compares chosen pixels with expected
 * colours. A test hands a table of cases to Check, which gives each one a fresh canvas, applies
 * its setup (built by State or Custom), runs the renderer and reads the pixels back. Many expected
 * values are offsets from system colours, so SetUp restores the default scheme before each test.
 * TearDown compares the counts of live GDI objects, so a renderer that leaks one fails its test.
 * Two further tests compare whole images instead of single pixels, one for focus and one for
 * repeated drawing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "buttons/riDadude/looks/look.h"
#include "host/platform/gdi/surface.h"
#include "host/platform/user/draw/draw.h"
#include "tests/support/look_canvas.h"

namespace ridadude {
namespace {

using testing::FakeCanvas;

constexpr int W = 75;
constexpr int H = 23;
// A pixel that still has this colour afterwards was not touched by the renderer, which is how the
// tables show that a state leaves corners or the whole surface alone.
constexpr uint32_t kCleared = 0x123456;  // what the surface held before the renderer ran

// Expected colours have red first, while the colour properties are COLORREF values with blue
// first. A HighlightColor of 0x0000FF is therefore expected as 0xFF0000.
struct Pixel {
    int x, y;
    uint32_t rgb;  // #RRGGBB
};

struct LookCase {
    std::string name;
    LookRenderer renderer;
    // May be left empty, in which case Check draws with the canvas's own defaults.
    std::function<void(FakeCanvas&)> setup;
    std::vector<Pixel> pixels;
};

class LooksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        user::draw::ResetSchemeToDefault();
        m_before = gdi::LiveObjectCounts();
    }
    // Canvases local to the test body are gone by now, so a difference in the counts is an object
    // that outlived the test.
    void TearDown() override { EXPECT_EQ(gdi::LiveObjectCounts(), m_before); }

    void Check(const std::vector<LookCase>& cases, int height = H) {
        for (const LookCase& c : cases) {
            // A new canvas per case keeps pixels and settings of one case out of the next, so the
            // order of a table does not matter.
            FakeCanvas canvas(W, height, kCleared);
            if (c.setup) c.setup(canvas);
            c.renderer(canvas);
            for (const Pixel& p : c.pixels) {
                // EXPECT rather than ASSERT, so one run lists every pixel that is off, with its
                // case and position.
                EXPECT_EQ(canvas.At(p.x, p.y), p.rgb)
                    << c.name << " at (" << p.x << ", " << p.y << ")";
            }
        }
    }

    gdi::ObjectCounts m_before;
};

// The tables use 1 for normal, 2 for hot, 3 for pressed, 4 for disabled and 0 for a state not yet
// set. The lambda copies its arguments because it runs in Check, after this function has returned.
auto State(int32_t state, bool focus = false) {
    return [=](FakeCanvas& c) {
        c.buttonState = state;
        c.hasFocus = focus;
    };
}

// Takes the two colours as COLORREF values and switches custom colours on. A focus needs showFocus
// as well to appear in the custom XP look, so the two are separate arguments.
auto Custom(int32_t state, uint32_t back, uint32_t highlight, bool focus = false,
            bool showFocus = false) {
    return [=](FakeCanvas& c) {
        c.useCustomColors = true;
        c.backColor = back;
        c.highlightColor = highlight;
        c.buttonState = state;
        c.hasFocus = focus;
        c.showFocus = showFocus;
    };
}

// This look has a fixed palette for its faces and rims. The focus rim appears only in the normal
// state: a hot button keeps 0xFFF0CF at (10, 1) with or without focus. The unset state fills with
// the face colour 0xD4D0C8, whereas the custom version leaves the surface as it was.
TEST_F(LooksTest, WindowsXPBuiltInPalette) {
    Check({
        {"normal",
         DrawWindowsXP,
         State(1),
         {{1, 0, 0x6A8BA2},
          {5, 0, 0x003C74},
          {1, 1, 0x486E90},
          {10, 1, 0xFCFCFB},
          {10, H - 1, 0x003C74},
          {0, 0, 0xD4D0C8},
          {2, 1, 0xBFC7CA},
          {W - 1, H - 2, 0x6A8BA2},
          {10, H - 2, 0xDDD9D0},
          {W - 3, 10, 0xF2F1EE}}},
        {"focused",
         DrawWindowsXP,
         State(1, true),
         {{10, 1, 0xCEE7FF},
          {10, 2, 0xBCD4F6},
          {10, H - 3, 0x89ADE4},
          {10, H - 2, 0x6982EE},
          {1, 2, 0xBCD4F6},
          {W - 2, H - 3, 0x89ADE4},
          {5, 0, 0x003C74}}},
        {"hot",
         DrawWindowsXP,
         State(2),
         {{10, 1, 0xFFF0CF},
          {10, 2, 0xFDD889},
          {10, H - 3, 0xF8B330},
          {10, H - 2, 0xE59710},
          {2, 2, 0xFDD889},
          {W - 3, H - 3, 0xF8B330},
          {1, 1, 0x486E90}}},
        {"hot ignores the focus", DrawWindowsXP, State(2, true), {{10, 1, 0xFFF0CF}}},
        {"pressed",
         DrawWindowsXP,
         State(3),
         {{10, 1, 0xD1CCC1},
          {10, 5, 0xE4E3DC},
          {1, 3, 0xDAD8CE},
          {5, 0, 0x003C74},
          {1, 0, 0x6A8BA2},
          {0, 0, 0xD4D0C8}}},
        {"disabled",
         DrawWindowsXP,
         State(4),
         {{0, 0, 0xC9C7BA},
          {W - 1, H - 1, 0xC9C7BA},
          {10, 10, 0xF5F4EA},
          {1, 1, 0xD8D5C7},
          {W - 2, H - 1, 0xD8D5C7},
          {2, 2, 0xF5F4EA}}},
        {"unset state", DrawWindowsXP, State(0), {{0, 0, 0xD4D0C8}, {10, 1, 0xD4D0C8}}},
    });
}

// Shades come from adding one offset to all three channels and clamping each to 0..255. From the
// face D4D0C8, row 1 adds 5 for D9D5CD, row 2 adds 2 for D6D2CA, and the outline subtracts 0x80
// for 545048. The focus rim does the same from the system highlight: 0A246A plus 0x55 is 5F79BF.
// White and black bases check the two clamps. In the system colour case red 15 plus 5 gives 0x14
// and the other channels give 5, while the corner shows the resolved face colour.
TEST_F(LooksTest, WindowsXPCustomColours) {
    const uint32_t face = GetSysColor(COLOR_BTNFACE);
    Check({
        {"normal",
         DrawWindowsXPCustom,
         Custom(1, face, 0x0000FF),
         {{0, 0, 0xD4D0C8},
          {1, 0, 0xBFBBB3},
          {2, 0, 0x545048},
          {W - 1, 0, 0x545048},
          {W - 1, H - 1, 0x545048},
          {0, H - 1, 0xD4D0C8},
          {10, 1, 0xD9D5CD},
          {10, 2, 0xD6D2CA},
          {1, 2, 0xD6D2CA},
          {1, 3, 0xE7E3DB},
          {10, H - 2, 0xAFABA3}}},
        {"focus without ShowFocus",
         DrawWindowsXPCustom,
         Custom(1, face, 0x0000FF, true, false),
         {{10, 1, 0xD9D5CD}}},
        {"focus rim from the system highlight",
         DrawWindowsXPCustom,
         Custom(1, face, 0x0000FF, true, true),
         {{10, 1, 0x5F79BF}, {10, H - 2, 0x0A246A}}},
        {"hot rim from HighlightColor",
         DrawWindowsXPCustom,
         Custom(2, face, 0x0000FF),
         {{10, 1, 0xFF5555}, {10, 2, 0xFF4545}, {10, H - 3, 0xFF1010}, {10, H - 2, 0xFF0000}}},
        {"white base clamps",
         DrawWindowsXPCustom,
         Custom(1, 0xFFFFFF, 0),
         {{10, 1, 0xFFFFFF}, {10, 2, 0xFFFFFF}, {1, 2, 0xFFFFFF}}},
        {"black base",
         DrawWindowsXPCustom,
         Custom(1, 0x000000, 0),
         {{2, 0, 0x000000}, {1, 1, 0x000000}, {1, 0, 0x000000}, {10, H - 2, 0x000000}}},
        {"pressed keeps the cleared surface",
         DrawWindowsXPCustom,
         Custom(3, face, 0),
         {{0, 0, kCleared},
          {W - 1, H - 1, kCleared},
          {10, 1, 0xAFABA3},
          {5, 0, 0x545048},
          {1, 1, 0x747068},
          {2, 1, 0xA4A098},
          {1, 0, 0x545048}}},
        {"disabled",
         DrawWindowsXPCustom,
         Custom(4, face, 0),
         {{0, 0, 0x949088}, {1, 1, 0x9F9B93}, {10, 10, 0xD4D0C8}}},
        {"unset state draws nothing",
         DrawWindowsXPCustom,
         Custom(0, face, 0),
         {{0, 0, kCleared}, {10, 1, kCleared}}},
        // A system-colour reference is read by its low bytes: 0x0F is red 15.
        {"system colour reference",
         DrawWindowsXPCustom,
         Custom(1, 0x8000000F, 0),
         {{10, 1, 0x140505}, {0, 0, 0xD4D0C8}}},
    });
}

TEST_F(LooksTest, WindowsXPCustomSetsTheSurfaceColourAsStored) {
    FakeCanvas canvas(W, H, kCleared);
    Custom(1, 0x8000000F, 0)(canvas);
    DrawWindowsXPCustom(canvas);
    // The high bit is kept, so the reference reaches the surface as it is and is not turned into a
    // plain colour first.
    EXPECT_EQ(canvas.surfaceBackColor, 0x8000000Fu);
    // The first draw has already set the colour, so the counter restarts to measure the pressed
    // draw alone. A pressed button sets no background, which is why its corners keep the cleared
    // colour in the table above.
    canvas.backColorSets = 0;
    canvas.buttonState = 3;
    DrawWindowsXPCustom(canvas);
    EXPECT_EQ(canvas.backColorSets, 0);
}

// Hot raises the base by 0x10 before the offsets apply: the corner goes from DCD8D0 to ECE8E0 and
// the right edge from 7C7870 to 8C8880. Hot and focused share the rim colour 1F397F, the system
// highlight plus 0x15. At the bottom the rim subtracts 0x15, and red clamps: 0A246A becomes
// 000F55.
TEST_F(LooksTest, Plastik) {
    Check({
        {"normal",
         DrawPlastik,
         State(1),
         {{0, 0, 0xDCD8D0},
          {W - 1, 0, 0x7C7870},
          {1, 0, 0xBFBBB3},
          {10, 4, 0xE6E2DA},
          {0, H - 1, 0xDCD8D0},
          {W - 1, H - 1, 0x7C7870},
          {10, 1, 0xE9E5DD},
          {10, H - 2, 0xAFABA3},
          {1, 1, 0x7C7870},
          {10, 2, 0xEAE6DE}}},
        {"focused",
         DrawPlastik,
         State(1, true),
         {{10, 1, 0x1F397F}, {1, 2, 0x1F397F}, {W - 2, H - 3, 0x051F65}, {10, H - 2, 0x000F55}}},
        {"hot", DrawPlastik, State(2), {{0, 0, 0xECE8E0}, {10, 1, 0x1F397F}, {W - 1, 0, 0x8C8880}}},
        {"pressed",
         DrawPlastik,
         State(3),
         {{0, 0, kCleared},
          {0, H - 1, kCleared},
          {W - 1, 0, 0x6B675F},
          {10, 1, 0xBFBBB3},
          {10, H - 2, 0xDCD8D0},
          {10, H - 1, 0x6B675F}}},
        {"disabled", DrawPlastik, State(4), {{0, 0, 0xE6E2DA}, {1, 0, 0xD9D5CD}}},
        {"unset state draws nothing", DrawPlastik, State(0), {{0, 0, kCleared}, {5, 5, kCleared}}},
        {"white base",
         DrawPlastik,
         Custom(1, 0xFFFFFF, 0),
         {{0, 0, 0xFFFFFF}, {10, 1, 0xFFFFFF}, {20, 10, 0xF8F8F8}}},
        {"black base outline", DrawPlastik, Custom(2, 0x000000, 0), {{W - 1, 0, 0x000000}}},
    });
}

// Focus darkens the outline by a further 0x30, so A4A098 becomes 747068, but only in states other
// than pressed. Hot lifts the face by 0x0F and leaves the outline alone. Pressed moves the white
// line from row 1 to row H - 3. With custom colours the hot face is HighlightColor itself, while
// the outline still derives from BackColor.
TEST_F(LooksTest, Galaxy) {
    Check({
        {"normal",
         DrawGalaxy,
         State(1),
         {{2, 0, 0xA4A098},
          {W - 1, 10, 0xB9B5AD},
          {W - 3, H - 1, 0xC8C4BC},
          {0, 0, 0xD4D0C8},
          {2, 1, 0xFFFFFF},
          {1, 2, 0xFFFFFF},
          {2, 2, 0xE3DFD7},
          {2, H - 4, 0xC5C1B9},
          {2, H - 3, 0xD4D0C8},
          {W - 4, H - 1, 0xB9B5AD},
          {W - 1, H - 1, 0xD4D0C8}}},
        {"focused",
         DrawGalaxy,
         State(1, true),
         {{2, 0, 0x747068}, {W - 1, 10, 0x89857D}, {W - 3, H - 1, 0x98948C}}},
        {"hot",
         DrawGalaxy,
         State(2),
         {{0, 0, 0xE3DFD7}, {2, 2, 0xF2EEE6}, {2, H - 4, 0xD4D0C8}, {2, 0, 0xA4A098}}},
        {"pressed never shows the focus",
         DrawGalaxy,
         State(3, true),
         {{2, 0, 0xA4A098}, {2, 1, 0xE3DFD7}, {2, H - 3, 0xFFFFFF}, {2, 2, 0xD4D0C8}}},
        {"disabled with focus", DrawGalaxy, State(4, true), {{0, 0, 0xE3DFD7}, {2, 0, 0x747068}}},
        {"unset state like hot", DrawGalaxy, State(0), {{0, 0, 0xE3DFD7}, {2, 2, 0xF2EEE6}}},
        {"custom hot face is HighlightColor",
         DrawGalaxy,
         Custom(2, GetSysColor(COLOR_BTNFACE), 0x0000FF),
         {{0, 0, 0xFF0000}, {2, 0, 0xA4A098}}},
    });
}

// Row H - 3 tells the states apart: the face D4D0C8 plus 1 when hot, plus 0x18 when pressed and
// plus 0x0F when disabled. The unset state falls in with disabled. The custom hot case shows the
// same step of 1 from HighlightColor, where red 0x80 becomes 810101.
TEST_F(LooksTest, Keramik) {
    Check({
        {"normal",
         DrawKeramik,
         State(1),
         {{0, 0, 0xFFFFFF},
          {10, H - 2, 0x454139},
          {10, H - 1, 0xB5B1A9},
          {10, 2, 0xE5E1D9},
          {10, 0, 0xF5F1E9},
          {1, H - 3, 0x555149},
          {W - 3, H - 2, 0xB0ACA4},
          {1, 5, 0xC5C1B9},
          {2, 9, 0xC5C1B9},
          {6, 3, 0xFFFFFF},
          {1, 0, 0xC5C1B9},
          {W - 3, 0, 0xC5C1B9},
          {0, H - 4, 0x454139}}},
        {"hot", DrawKeramik, State(2), {{10, H - 3, 0xD5D1C9}}},
        {"pressed", DrawKeramik, State(3), {{10, H - 3, 0xECE8E0}}},
        {"disabled", DrawKeramik, State(4), {{10, H - 3, 0xE3DFD7}}},
        {"unset state like disabled", DrawKeramik, State(0), {{10, H - 3, 0xE3DFD7}}},
        {"custom hot starts from HighlightColor",
         DrawKeramik,
         Custom(2, 0, 0x000080),
         {{10, H - 3, 0x810101}}},
    });
}

// The upper strip ends in the colour the lower one starts with, A09C94, so at the even height they
// join without a visible line. At the odd height a row of C5C1B9 remains between them. The pixels
// sit on the strips' borders, so a change in rounding shows up here.
TEST_F(LooksTest, KeramikRoundsEachHalfHeightExpression) {
    // H = 22: the upper strip of column 2 covers rows 4..8 and the lower one rows 9..15.
    Check({{"even height",
            DrawKeramik,
            State(1),
            {{2, 8, 0xA09C94}, {2, 9, 0xA09C94}, {2, 15, 0xA5A199}, {2, 16, 0xC5C1B9}}}},
          22);
    // H = 23: rows 4..8 and 10..16; row 9 keeps F.
    Check({{"odd height",
            DrawKeramik,
            State(1),
            {{2, 8, 0xA09C94}, {2, 9, 0xC5C1B9}, {2, 10, 0xA09C94}, {2, 16, 0xA5A199}}}});
}

// Compares every pixel, since a focus mark could appear anywhere, and stops at the first
// difference instead of reporting up to 1725 of them.
TEST_F(LooksTest, KeramikIgnoresTheFocus) {
    FakeCanvas plain(W, H), focused(W, H);
    State(1, false)(plain);
    State(1, true)(focused);
    DrawKeramik(plain);
    DrawKeramik(focused);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) ASSERT_EQ(plain.At(x, y), focused.At(x, y)) << x << "," << y;
    }
}

// Redrawing over a finished image must give the same image, so a renderer may not build on pixels
// it finds there. Six looks, five states and both focus values make 60 combinations.
TEST_F(LooksTest, NoLookChangesAPixelWhenDrawnTwice) {
    const std::vector<std::pair<const char*, LookRenderer>> renderers = {
        {"XP", DrawWindowsXP},  {"XP custom", DrawWindowsXPCustom}, {"Plastik", DrawPlastik},
        {"Galaxy", DrawGalaxy}, {"Keramik", DrawKeramik},           {"Mac OS X", DrawMacOSX}};
    for (const auto& [name, renderer] : renderers) {
        for (int state = 0; state <= 4; ++state) {
            for (bool focus : {false, true}) {
                FakeCanvas canvas(W, H, kCleared);
                Custom(state, 0xC08040, 0x2060E0, focus, true)(canvas);
                // Overrides the flag Custom has just set. The custom XP renderer keeps custom
                // colours in each state; the others use them in states 0, 2 and 4 and their own
                // colours in 1 and 3, so both paths get drawn.
                canvas.useCustomColors = renderer == DrawWindowsXPCustom || state % 2 == 0;
                renderer(canvas);
                std::vector<uint32_t> first;
                for (int y = 0; y < H; ++y) {
                    for (int x = 0; x < W; ++x) first.push_back(canvas.At(x, y));
                }
                renderer(canvas);
                // Advances together with x in the inner loop, so it follows the row-by-row order
                // in which the first image was stored.
                size_t i = 0;
                for (int y = 0; y < H; ++y) {
                    for (int x = 0; x < W; ++x, ++i) {
                        ASSERT_EQ(canvas.At(x, y), first[i])
                            << name << " state " << state << " focus " << focus << " at (" << x
                            << ", " << y << ")";
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace ridadude
