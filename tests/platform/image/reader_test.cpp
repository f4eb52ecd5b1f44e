/*
 * Checks the picture readers below the level of GDI handles: file bytes go in, and a Pixels with
 * plain colour and mask arrays comes out. The samples are built from functions of x and y, so the
 * tests can work out the expected value of a pixel from the same rule. Colours are 0xRRGGBB, and
 * pixel (x, y) is at y * width + x, counted from the top row whatever order the file uses. A mask
 * value of 1 means transparent. The results hold no handles, so there is nothing to delete.
 */
#include <gtest/gtest.h>

#include "host/platform/gdi/image/pixels.h"
#include "tests/platform/image/sample_files.h"

namespace {

using namespace imagetest;
using gdi::image::Pixels;

// Gives each pixel of the small test pictures its own colour, so swapped channels or flipped rows
// show up. It works up to x = 6 and y = 4; at y = 5 the green value would be 300 and spill into
// red.
uint32_t Colour(int x, int y) {
    return static_cast<uint32_t>((x * 40) << 16 | (y * 60) << 8 | 0x33);
}

// A failure is reported here with its message, but the empty optional is still returned, so
// callers must check it before use.
std::optional<Pixels> Bmp(const Bytes& file) {
    std::string error;
    auto pixels = gdi::image::ReadBmp(file.data(), file.size(), &error);
    EXPECT_TRUE(pixels) << error;
    return pixels;
}

TEST(BmpReaderTest, TrueColourLayouts) {
    struct Case {
        const char* name;
        BmpSpec spec;
        uint32_t channelMask;  // the precision the layout keeps
    };
    // Fifteen-bit colour keeps five bits a channel, hence 0xF8; 565 keeps six for green, hence
    // 0xFC. The lost low bits are masked off on both sides: the blue 0x33 is compared as 0x30.
    const Case cases[] = {
        {"24 bottom-up", {5, 3, 24}, 0xFFFFFF},
        {"24 top-down", {5, 3, 24, true}, 0xFFFFFF},
        {"32", {5, 3, 32}, 0xFFFFFF},
        {"16 555", {5, 3, 16}, 0xF8F8F8},
        {"16 565 bit fields", {5, 3, 16, false, false, true}, 0xF8FCF8},
        {"core header", {5, 3, 24, false, true}, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pixels = Bmp(MakeBmp(c.spec, Colour));
        ASSERT_TRUE(pixels);
        ASSERT_EQ(pixels->width, 5);
        ASSERT_EQ(pixels->height, 3);
        EXPECT_FALSE(pixels->HasMask());
        // The same expectation serves bottom-up and top-down files, because the reader has to put
        // the top row first.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(pixels->colour[y * 5 + x] & c.channelMask, Colour(x, y) & c.channelMask)
                    << x << "," << y;
    }
}

TEST(BmpReaderTest, PaletteDepths) {
    // Nine pixels do not fill whole bytes at 1 and 4 bits, and at all three depths the rows need
    // padding to a multiple of four: 2, 5 and 9 bytes become 4, 8 and 12.
    for (int bits : {1, 4, 8}) {
        SCOPED_TRACE(bits);
        const int colours = 1 << bits;
        // The 3 * y shifts each row against the one above, so a wrong row length or order changes
        // the result.
        auto index = [colours](int x, int y) {
            return static_cast<uint32_t>((x + 3 * y) % colours);
        };
        auto pixels = Bmp(MakeBmp({9, 4, bits}, index));
        ASSERT_TRUE(pixels);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 9; ++x) {
                // The palette is expected to be an even ramp from black to white: with 16 colours,
                // index 1 gives 255 / 15 = 17, or 0x111111.
                const uint32_t grey = index(x, y) * 255 / (colours - 1);
                EXPECT_EQ(pixels->colour[y * 9 + x], grey << 16 | grey << 8 | grey);
            }
    }
}

// The same ramp for the run-length samples. With 256 colours the grey equals the index; with 16 it
// is 17 times the index.
uint32_t Grey(uint32_t index, int colours) {
    const uint32_t v = index * 255 / (colours - 1);
    return v << 16 | v << 8 | v;
}

TEST(BmpReaderTest, RunLengthBitmaps) {
    // Bottom row: a run of three 5s, then literals 1 2 3 (padded), end of line; next row: a
    // jump of two right, a run of one 7, end of bitmap. Unreached pixels take colour 0.
    const Bytes rle8 = MakeRleBmp(6, 2, 8, {3, 5, 0, 3, 1, 2, 3, 0, 0, 0, 0, 2, 2, 0, 1, 7, 0, 1});
    auto p8 = Bmp(rle8);
    ASSERT_TRUE(p8);
    // The file stores the bottom row first, while Pixels starts at the top, so the first decoded
    // line is found at colour[6] onwards.
    const uint32_t bottom[6] = {5, 5, 5, 1, 2, 3}, top[6] = {0, 0, 7, 0, 0, 0};
    for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(p8->colour[6 + x], Grey(bottom[x], 256)) << x;
        EXPECT_EQ(p8->colour[x], Grey(top[x], 256)) << x;
    }
    // Four bits: a run of five alternating 1 and 2, literals 3 4 5, end of bitmap.
    const Bytes rle4 = MakeRleBmp(8, 1, 4, {5, 0x12, 0, 3, 0x34, 0x50, 0, 1});
    auto p4 = Bmp(rle4);
    ASSERT_TRUE(p4);
    // The run byte 0x12 is used high half first, so five pixels give 1 2 1 2 1. The three literals
    // come from 0x34 and 0x50, whose last half byte is unused.
    const uint32_t row[8] = {1, 2, 1, 2, 1, 3, 4, 5};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(p4->colour[x], Grey(row[x], 16)) << x;
}

TEST(IconReaderTest, ColourMaskAndChoiceOfImage) {
    auto small = IconImage{16, 16, [](int, int) { return 0x0000FFu; }, nullptr};
    auto large = IconImage{32, 32, [](int x, int y) { return x < 16 ? 0xFF0000u : 0x00FF00u; },
                           [](int x, int y) { return y == 0; }};
    // The small image comes first, so a reader that simply took the first entry would give a width
    // of 16.
    const Bytes file = MakeIconFile({small, large});
    std::string error;
    auto pixels = gdi::image::ReadIconFile(file.data(), file.size(), &error);
    ASSERT_TRUE(pixels) << error;
    EXPECT_EQ(pixels->width, 32);  // nearest 32 x 32
    ASSERT_TRUE(pixels->HasMask());
    EXPECT_EQ(pixels->colour[5 * 32 + 3], 0xFF0000u);
    EXPECT_EQ(pixels->colour[5 * 32 + 20], 0x00FF00u);
    // Only row 0 is transparent, which also catches a mask whose rows are left in the file's
    // bottom-up order.
    EXPECT_EQ(pixels->mask[0 * 32 + 7], 1);
    EXPECT_EQ(pixels->mask[1 * 32 + 7], 0);
    EXPECT_FALSE(pixels->cursor);
}

TEST(IconReaderTest, CursorKeepsItsHotspot) {
    const Bytes file =
        MakeIconFile({IconImage{32, 32, [](int, int) { return 0u; }, nullptr}}, 2, 5, 9);
    // A caller that does not want the message may pass null for it.
    auto pixels = gdi::image::ReadIconFile(file.data(), file.size(), nullptr);
    ASSERT_TRUE(pixels);
    EXPECT_TRUE(pixels->cursor);
    EXPECT_EQ(pixels->hotspotX, 5);
    EXPECT_EQ(pixels->hotspotY, 9);
}

TEST(CompressedReaderTest, GifPngJpeg) {
    const uint32_t palette[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    // In the top row the index equals x up to 3, so colour[0] to colour[3] show the four palette
    // entries in turn.
    const Bytes gif = MakeGif(
        5, 4, [](int x, int y) { return (x + y) % 4; }, palette, true);
    std::string error;
    auto g = gdi::image::ReadCompressed(gif.data(), gif.size(), &error);
    ASSERT_TRUE(g) << error;
    ASSERT_EQ(g->width, 5);
    ASSERT_TRUE(g->HasMask());
    EXPECT_EQ(g->colour[0], 0xFF0000u);
    EXPECT_EQ(g->colour[1], 0x00FF00u);
    EXPECT_EQ(g->mask[3], 1);     // index 3 is transparent
    EXPECT_EQ(g->colour[3], 0u);  // and black underneath
    EXPECT_EQ(g->mask[2], 0);

    // The sample's top byte is alpha: column 2 is fully transparent, the others fully opaque.
    const Bytes png =
        MakePng(3, 2, [](int x, int y) { return x == 2 ? 0x00FFFFFFu : 0xFF102030u; });
    auto p = gdi::image::ReadCompressed(png.data(), png.size(), &error);
    ASSERT_TRUE(p) << error;
    ASSERT_TRUE(p->HasMask());
    EXPECT_EQ(p->colour[0], 0x102030u);
    EXPECT_EQ(p->mask[2], 1);
    // Index 4 is row 1, column 1, an opaque pixel.
    EXPECT_EQ(p->mask[4], 0);

    // With no transparent pixel there must be no mask, even though the sample is given with alpha
    // values.
    const Bytes opaque = MakePng(3, 2, [](int, int) { return 0xFF102030u; });
    auto o = gdi::image::ReadCompressed(opaque.data(), opaque.size(), &error);
    ASSERT_TRUE(o) << error;
    EXPECT_FALSE(o->HasMask());

    const Bytes jpeg = MakeJpeg(16, 8, [](int, int) { return 0x2080E0u; });
    auto j = gdi::image::ReadCompressed(jpeg.data(), jpeg.size(), &error);
    ASSERT_TRUE(j) << error;
    EXPECT_EQ(j->width, 16);
    EXPECT_EQ(j->height, 8);
    // Index 36 is row 2, column 4 of a picture 16 wide. The picture has one colour throughout, so
    // the choice of pixel does not matter.
    const uint32_t c = j->colour[8 * 4 + 4];
    // JPEG is lossy, so each channel may be off by up to 6: red 32 passes from 26 to 38.
    EXPECT_NEAR(static_cast<int>(c >> 16), 0x20, 6);
    EXPECT_NEAR(static_cast<int>((c >> 8) & 0xFF), 0x80, 6);
    EXPECT_NEAR(static_cast<int>(c & 0xFF), 0xE0, 6);
}

}  // namespace
