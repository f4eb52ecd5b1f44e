// Raster operations, blits, stretching, colour conversion and pattern brushes.
#include <cstring>
#include <functional>
#include <vector>

#include "tests/platform/gdi/canvas.h"

namespace gdi::testing {
namespace {

using Raster = LeakFree;

// A memory DC holding a 32-bit bitmap of the given pixels (COLORREFs, row by row).
struct MemoryImage {
    // The DC is created by its member initialiser, before the constructor body needs it to select
    // the bitmap.
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap = 0;
    HGDIOBJ old = 0;
    // The vector must hold at least width * height colours. A bpp other than 32 takes the
    // monochrome path.
    MemoryImage(int width, int height, const std::vector<COLORREF>& pixels, int bpp = 32) {
        std::vector<uint8_t> bits;
        if (bpp == 32) {
            for (COLORREF c : pixels) {
                uint32_t p = PixelFromColorRef(c);
                // Bytes go in as blue, green, red and an unused zero. Rows of 32-bit pixels need
                // no padding, so they can simply follow one another.
                bits.insert(bits.end(), {uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16), 0});
            }
        } else {
            // Monochrome rows are padded to 16 bits: a width of 3 takes 2 bytes, a width of 17
            // takes 4.
            int stride = (width + 15) / 16 * 2;
            bits.assign(static_cast<size_t>(stride * height), 0);
            for (int i = 0; i < width * height; ++i) {
                int x = i % width, y = i / width;
                // The leftmost pixel is the highest bit, so x = 1 sets 0x40. Any colour other than
                // black counts as white.
                if (pixels[static_cast<size_t>(i)] != kBlack)
                    bits[y * stride + x / 8] |= 0x80 >> (x % 8);
            }
        }
        bitmap = CreateBitmap(width, height, 1, static_cast<UINT>(bpp), bits.data());
        old = SelectObject(dc, bitmap);
    }
    ~MemoryImage() {
        // The order matters: a bitmap that is still selected cannot be deleted, so the old one
        // goes back first.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

// A raster operation and the same formula written out on whole pixel values.
struct RopCase {
    const char* name;
    DWORD rop;
    std::function<uint32_t(uint32_t, uint32_t, uint32_t)> expected;  // (p, s, d)
};

TEST_F(Raster, EveryRasterOperationFollowsItsTruthTable) {
    const RopCase cases[] = {
        {"SRCCOPY", SRCCOPY, [](uint32_t, uint32_t s, uint32_t) { return s; }},
        {"SRCPAINT", SRCPAINT, [](uint32_t, uint32_t s, uint32_t d) { return s | d; }},
        {"SRCAND", SRCAND, [](uint32_t, uint32_t s, uint32_t d) { return s & d; }},
        {"SRCINVERT", SRCINVERT, [](uint32_t, uint32_t s, uint32_t d) { return s ^ d; }},
        {"SRCERASE", SRCERASE, [](uint32_t, uint32_t s, uint32_t d) { return s & ~d; }},
        {"NOTSRCCOPY", NOTSRCCOPY, [](uint32_t, uint32_t s, uint32_t) { return ~s; }},
        {"NOTSRCERASE", NOTSRCERASE, [](uint32_t, uint32_t s, uint32_t d) { return ~(s | d); }},
        {"MERGECOPY", MERGECOPY, [](uint32_t p, uint32_t s, uint32_t) { return p & s; }},
        {"MERGEPAINT", MERGEPAINT, [](uint32_t, uint32_t s, uint32_t d) { return ~s | d; }},
        {"PATCOPY", PATCOPY, [](uint32_t p, uint32_t, uint32_t) { return p; }},
        {"PATPAINT", PATPAINT, [](uint32_t p, uint32_t s, uint32_t d) { return p | ~s | d; }},
        {"PATINVERT", PATINVERT, [](uint32_t p, uint32_t, uint32_t d) { return p ^ d; }},
        {"DSTINVERT", DSTINVERT, [](uint32_t, uint32_t, uint32_t d) { return ~d; }},
        {"BLACKNESS", BLACKNESS, [](uint32_t, uint32_t, uint32_t) { return 0u; }},
        {"WHITENESS", WHITENESS, [](uint32_t, uint32_t, uint32_t) { return ~0u; }},
        {"PSDPxax", 0x00B8074A,
         [](uint32_t p, uint32_t s, uint32_t d) { return ((d ^ p) & s) ^ p; }},
        {"DPSoon", 0x00010289, [](uint32_t p, uint32_t s, uint32_t d) { return ~(d | p | s); }},
    };
    // COLORREFs can go into the formulas unconverted, because the operations work bit by bit and
    // do not care about the channel order. For MERGECOPY the red byte is 0x3C & 0x96 = 0x14.
    const COLORREF p = RGB(0x3C, 0x5A, 0xF0), s = RGB(0x96, 0x0F, 0xCC), d = RGB(0x69, 0xA5, 0x33);
    for (const RopCase& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(3, 2, d);
        MemoryImage source(3, 2, std::vector<COLORREF>(6, s));
        Selected brush(canvas.dc, CreateSolidBrush(p));
        // The blit starts at x = 1, which leaves column 0 as a witness that nothing outside the
        // rectangle changes.
        EXPECT_TRUE(BitBlt(canvas.dc, 1, 0, 2, 2, source.dc, 0, 0, c.rop));
        // Formulas with ~ also set the unused top byte, which a COLORREF read back from the canvas
        // does not have.
        uint32_t want = c.expected(p, s, d) & 0xFFFFFF;
        EXPECT_EQ(canvas.At(1, 0), want);
        EXPECT_EQ(canvas.At(2, 1), want);
        EXPECT_EQ(canvas.At(0, 0), d);  // outside the rectangle
    }
}

// PatBlt has no source to offer, so SRCCOPY is refused. DSTINVERT needs only the destination and
// turns white into black.
TEST_F(Raster, PatBltRejectsOperationsThatNeedASource) {
    Canvas canvas(4, 4);
    EXPECT_FALSE(PatBlt(canvas.dc, 0, 0, 4, 4, SRCCOPY));
    EXPECT_TRUE(PatBlt(canvas.dc, 0, 0, 4, 4, DSTINVERT));
    EXPECT_EQ(canvas.At(3, 3), kBlack);
}

// Source and destination overlap in both copies. Copying rows from the top without care would
// overwrite row 2 before it is read for row 4, giving 0 there instead of 20.
TEST_F(Raster, BitBltWithinOneSurfaceReadsTheOriginalPixels) {
    Canvas canvas(4, 6);
    for (int y = 0; y < 6; ++y)
        FillLogicalRect(*LookupDC(canvas.dc), RECT{0, y, 4, y + 1}, RGB(y * 10, 0, 0));
    // Scroll down by two rows, then right by one column.
    BitBlt(canvas.dc, 0, 2, 4, 4, canvas.dc, 0, 0, SRCCOPY);
    for (int y = 2; y < 6; ++y) EXPECT_EQ(canvas.At(0, y), RGB((y - 2) * 10, 0, 0)) << y;
    SetPixel(canvas.dc, 0, 5, kBlue);
    // Row 5 now holds blue followed by 30s. Copying from the left without care would smear blue
    // along the row; read correctly, x = 2 gets the old value of x = 1.
    BitBlt(canvas.dc, 1, 5, 3, 1, canvas.dc, 0, 5, SRCCOPY);
    for (int x = 0; x < 2; ++x) EXPECT_EQ(canvas.At(x, 5), kBlue) << x;
    EXPECT_EQ(canvas.At(2, 5), RGB(30, 0, 0));
}

TEST_F(Raster, BitBltLeavesPixelsWhoseSourceLiesOutsideTheSource) {
    Canvas canvas(6, 1);
    MemoryImage source(2, 1, {kRed, kBlue});
    // Destination x reads source x - 1, so 0 would read -1, and 3 to 5 would read past the end.
    // Those pixels keep their colour and are not filled.
    BitBlt(canvas.dc, 0, 0, 6, 1, source.dc, -1, 0, SRCCOPY);
    EXPECT_EQ(canvas.At(0, 0), kWhite);
    EXPECT_EQ(canvas.At(1, 0), kRed);
    EXPECT_EQ(canvas.At(2, 0), kBlue);
    EXPECT_EQ(canvas.At(3, 0), kWhite);
}

// One horizontal stretch. A negative width runs leftwards from its start, and white in the
// expected row marks pixels that must stay untouched.
struct StretchCase {
    const char* name;
    int x, width, sx, sourceWidth;
    std::vector<COLORREF> expected;
};

// When enlarging, pixel d takes source column floor(d * 4 / 6) in the 4 to 6 case: 0, 0, 1, 2, 2,
// 3. A start of 4 with a width of -4 covers columns 3 down to 0, so one negative width mirrors the
// image and two cancel out.
TEST_F(Raster, StretchBltMapsDestinationPixelsToSourceRanges) {
    const COLORREF a = RGB(1, 0, 0), b = RGB(2, 0, 0), c = RGB(3, 0, 0), d = RGB(4, 0, 0);
    const COLORREF w = kWhite;
    const StretchCase cases[] = {
        {"twice", 0, 8, 0, 4, {a, a, b, b, c, c, d, d}},
        {"three halves", 0, 6, 0, 4, {a, a, b, c, c, d, w, w}},
        {"mirrored destination", 4, -4, 0, 4, {d, c, b, a, w, w, w, w}},
        {"mirrored source", 0, 4, 4, -4, {d, c, b, a, w, w, w, w}},
        {"both mirrored", 4, -4, 4, -4, {a, b, c, d, w, w, w, w}},
    };
    for (const StretchCase& t : cases) {
        SCOPED_TRACE(t.name);
        Canvas canvas(8, 1);
        MemoryImage source(4, 1, {a, b, c, d});
        SetStretchBltMode(canvas.dc, COLORONCOLOR);
        EXPECT_TRUE(StretchBlt(canvas.dc, t.x, 0, t.width, 1, source.dc, t.sx, 0, t.sourceWidth, 1,
                               SRCCOPY));
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(canvas.At(x, 0), t.expected[static_cast<size_t>(x)]) << x;
    }
}

// 134 distinct columns squeezed into 15: each destination pixel combines the source columns
// [floor(d * 134 / 15), floor((d + 1) * 134 / 15)).
TEST_F(Raster, StretchDIBitsCombinesShrunkColumnsByTheStretchMode) {
    const int kSource = 134, kDest = 15;
    std::vector<uint32_t> columns(kSource);
    // The fixed seed and the wrapping unsigned arithmetic give the same columns on each run.
    uint32_t seed = 12345;
    for (uint32_t& p : columns) {
        seed = seed * 1103515245 + 12345;
        // The top bit of each channel is set in all columns, so ANDing a whole range still leaves
        // at least 0x80 per channel and does not collapse to black.
        p = ((seed >> 8) & 0xFFFFFF) | 0x808080;
    }
    for (int bpp : {24, 32}) {
        // The row is rounded up to four bytes: 402 becomes 404 at 24 bits, and 536 stays as it is
        // at 32.
        std::vector<uint8_t> bits(((kSource * bpp / 8) + 3) / 4 * 4, 0);
        for (int x = 0; x < kSource; ++x) {
            // On a little-endian machine the three low bytes are blue, green and red, the order a
            // DIB stores. At 32 bits the fourth byte stays zero.
            std::memcpy(&bits[static_cast<size_t>(x * bpp / 8)], &columns[static_cast<size_t>(x)],
                        3);
        }
        BITMAPINFO info{};
        info.bmiHeader.biWidth = kSource;
        info.bmiHeader.biHeight = 1;
        info.bmiHeader.biBitCount = static_cast<WORD>(bpp);
        for (int mode : {BLACKONWHITE, COLORONCOLOR, WHITEONBLACK}) {
            SCOPED_TRACE(::testing::Message() << bpp << " bits, mode " << mode);
            Canvas canvas(kDest, 1);
            SetStretchBltMode(canvas.dc, mode);
            EXPECT_EQ(StretchDIBits(canvas.dc, 0, 0, kDest, 1, 0, 0, kSource, 1, bits.data(), &info,
                                    DIB_RGB_COLORS, SRCCOPY),
                      1);
            for (int d = 0; d < kDest; ++d) {
                // Integer division gives the floors. Pixel 0 covers columns 0 to 7, and pixel 1
                // covers 8 to 16, so the ranges differ in length but leave no gap.
                int first = d * kSource / kDest, end = (d + 1) * kSource / kDest;
                uint32_t want = columns[static_cast<size_t>(first)];
                // COLORONCOLOR skips the loop and keeps the first column of the range.
                // BLACKONWHITE ANDs the range together, and WHITEONBLACK ORs it.
                for (int x = first + 1; x < end && mode != COLORONCOLOR; ++x) {
                    if (mode == BLACKONWHITE)
                        want &= columns[static_cast<size_t>(x)];
                    else
                        want |= columns[static_cast<size_t>(x)];
                }
                EXPECT_EQ(canvas.surface->Pixel(d, 0), want) << d;
            }
        }
    }
}

TEST_F(Raster, StretchDIBitsCountsSourceRowsOfABottomUpDibFromTheBottom) {
    // Stored rows (bottom first): red, blue, black, white.
    const uint32_t rows[] = {0xFF0000, 0x0000FF, 0x000000, 0xFFFFFF};
    std::vector<uint32_t> bits;
    // Both pixels of a row are alike. The 0xAB in the unused byte would show up in the surface if
    // it were copied along.
    for (uint32_t p : rows) bits.insert(bits.end(), {p | 0xAB000000, p | 0xAB000000});
    BITMAPINFO info{};
    info.bmiHeader.biWidth = 2;
    info.bmiHeader.biHeight = 4;
    info.bmiHeader.biBitCount = 32;
    Canvas canvas(2, 2, RGB(9, 9, 9));
    // Source row 0 is the bottom of the image, so a height of 2 takes the first two stored rows,
    // red and blue. They are drawn upright, with red at the bottom; black and white are never
    // read.
    StretchDIBits(canvas.dc, 0, 0, 2, 2, 0, 0, 2, 2, bits.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(canvas.surface->Pixel(0, 0), 0x0000FFu);  // the second stored row on top
    EXPECT_EQ(canvas.surface->Pixel(1, 1), 0xFF0000u);  // the unused top byte is dropped
}

TEST_F(Raster, MonochromeAndColourConvertThroughTheDCColours) {
    // Monochrome to colour: black takes the text colour, white the background colour.
    Canvas canvas(2, 1);
    MemoryImage mono(2, 1, {kBlack, kWhite}, 1);
    // The colours are set on the destination DC, which is the one asked when a monochrome source
    // is expanded.
    SetTextColor(canvas.dc, kRed);
    SetBkColor(canvas.dc, kBlue);
    BitBlt(canvas.dc, 0, 0, 2, 1, mono.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(canvas.At(0, 0), kRed);
    EXPECT_EQ(canvas.At(1, 0), kBlue);

    // Colour to monochrome: the source's background colour becomes white, the rest black.
    MemoryImage colour(3, 1, {kRed, kBlue, RGB(250, 250, 250)});
    // In this direction the source DC's background colour decides, and the match must be exact:
    // the almost white third pixel still turns black.
    SetBkColor(colour.dc, kBlue);
    MemoryImage target(3, 1, {kBlack, kBlack, kBlack}, 1);
    BitBlt(target.dc, 0, 0, 3, 1, colour.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(target.dc, 0, 0), kBlack);
    EXPECT_EQ(GetPixel(target.dc, 1, 0), kWhite);
    EXPECT_EQ(GetPixel(target.dc, 2, 0), kBlack);
}

TEST_F(Raster, CompatibleBitmapsOfAFreshMemoryDCAreMonochrome) {
    HDC memory = CreateCompatibleDC(0);
    // The new bitmap takes its depth from the bitmap selected in the DC, and a fresh memory DC
    // holds a monochrome one. A DC with a 32-bit surface is needed to get a colour bitmap.
    HBITMAP mono = CreateCompatibleBitmap(memory, 4, 4);
    Canvas screen(1, 1);
    HBITMAP colour = CreateCompatibleBitmap(screen.dc, 4, 4);
    BITMAP bm;
    GetObjectA(mono, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    GetObjectA(colour, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    HGDIOBJ old = SelectObject(memory, mono);
    // A monochrome bitmap stores one of two colours, and SetPixel returns the one it chose: white
    // for the light grey, black for the dark green.
    EXPECT_EQ(SetPixel(memory, 1, 1, RGB(200, 200, 200)), kWhite);
    EXPECT_EQ(SetPixel(memory, 1, 1, RGB(20, 90, 20)), kBlack);
    SelectObject(memory, old);
    DeleteObject(mono);
    DeleteObject(colour);
    DeleteDC(memory);
}

TEST_F(Raster, PatternBrushesAlignToTheBrushOrigin) {
    MemoryImage tile(2, 1, {kRed, kBlue});
    HBRUSH brush = CreatePatternBrush(tile.bitmap);
    Canvas canvas(5, 2);
    // With the origin at x = 1, column x takes tile pixel (x - 1) mod 2. Column 0 gives -1, which
    // must wrap round to 1, the blue pixel.
    SetBrushOrgEx(canvas.dc, 1, 0, nullptr);
    FillRectWithBrush(*LookupDC(canvas.dc), RECT{0, 0, 5, 2}, brush);
    EXPECT_EQ(canvas.At(0, 0), kBlue);
    EXPECT_EQ(canvas.At(1, 0), kRed);
    EXPECT_EQ(canvas.At(4, 1), kBlue);
    DeleteObject(brush);
}

TEST_F(Raster, MonochromePatternBrushesTakeTheTextAndBackgroundColours) {
    MemoryImage tile(2, 1, {kBlack, kWhite}, 1);
    HBRUSH brush = CreatePatternBrush(tile.bitmap);
    Canvas canvas(2, 1);
    // The colours are set after the brush was made, so they must be looked up when the brush is
    // used, not when it is created.
    SetTextColor(canvas.dc, kRed);
    SetBkColor(canvas.dc, kBlue);
    FillRectWithBrush(*LookupDC(canvas.dc), RECT{0, 0, 2, 1}, brush);
    EXPECT_EQ(canvas.At(0, 0), kRed);
    EXPECT_EQ(canvas.At(1, 0), kBlue);
    DeleteObject(brush);
}

TEST_F(Raster, StretchDIBitsReadsPalettedDibs) {
    // 3 x 1, 8 bits, two palette entries, top-down.
    struct {
        // The colour table has to follow the header directly, which is why both sit in one struct
        // that is then passed as a BITMAPINFO.
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
    } info{};
    info.header.biWidth = 3;
    // A negative height marks the rows as stored from the top down.
    info.header.biHeight = -1;
    info.header.biBitCount = 8;
    info.header.biClrUsed = 2;
    // RGBQUAD lists blue first, so 255 in the third place is red.
    info.colours[0] = RGBQUAD{0, 0, 255, 0};  // red
    info.colours[1] = RGBQUAD{255, 0, 0, 0};  // blue
    // Three one-byte pixels are padded to a four-byte row; the last byte is not part of the image.
    const uint8_t bits[4] = {1, 0, 1, 0};
    Canvas canvas(3, 1);
    const auto* header = reinterpret_cast<const BITMAPINFO*>(&info);
    EXPECT_EQ(
        StretchDIBits(canvas.dc, 0, 0, 3, 1, 0, 0, 3, 1, bits, header, DIB_RGB_COLORS, SRCCOPY), 1);
    EXPECT_EQ(canvas.At(0, 0), kBlue);
    EXPECT_EQ(canvas.At(1, 0), kRed);
    // Palette indices in the colour table are not accepted: the call reports 0 rows.
    EXPECT_EQ(
        StretchDIBits(canvas.dc, 0, 0, 3, 1, 0, 0, 3, 1, bits, header, DIB_PAL_COLORS, SRCCOPY), 0);
}

TEST_F(Raster, DibPatternBrushesTileTheirPixels) {
    // A packed 2 x 2, 24-bit DIB, bottom-up: bottom row red, blue; top row white, black.
    struct {
        // At 24 bits there is no colour table, so the pixels begin right after the header.
        BITMAPINFOHEADER header;
        uint8_t bits[16];
    } packed{};
    packed.header.biWidth = 2;
    packed.header.biHeight = 2;
    packed.header.biBitCount = 24;
    // Each row is 6 bytes of pixels, blue first, and 2 bytes of padding.
    const uint8_t rows[16] = {0, 0, 255, 255, 0, 0, 0, 0, 255, 255, 255, 0, 0, 0, 0, 0};
    std::memcpy(packed.bits, rows, sizeof rows);
    HBRUSH brush = CreateDIBPatternBrushPt(&packed, DIB_RGB_COLORS);
    ASSERT_NE(brush, 0u);
    Canvas canvas(4, 4);
    FillRectWithBrush(*LookupDC(canvas.dc), RECT{0, 0, 4, 4}, brush);
    EXPECT_EQ(canvas.At(0, 0), kWhite);
    EXPECT_EQ(canvas.At(1, 0), kBlack);
    // Pixel (2, 1) wraps to column 0, row 1 of the tile, which is the bottom row's red; (3, 3)
    // wraps to column 1, row 1, its blue.
    EXPECT_EQ(canvas.At(2, 1), kRed);
    EXPECT_EQ(canvas.At(3, 3), kBlue);
    DeleteObject(brush);
}

TEST_F(Raster, HatchBrushesKeepTheBackgroundWhenTransparent) {
    HBRUSH brush = CreateHatchBrush(HS_CROSS, kRed);
    for (int mode : {OPAQUE, TRANSPARENT}) {
        // Each mode gets a new canvas, otherwise the blue from the OPAQUE pass would still lie in
        // the gaps. The brush serves both, since the mode belongs to the DC.
        Canvas canvas(8, 8, kWhite);
        SetBkColor(canvas.dc, kBlue);
        SetBkMode(canvas.dc, mode);
        FillRectWithBrush(*LookupDC(canvas.dc), RECT{0, 0, 8, 8}, brush);
        EXPECT_EQ(canvas.At(0, 3), kRed);
        EXPECT_EQ(canvas.At(3, 0), kRed);
        // Pixel (3, 3) lies between the hatch lines. OPAQUE fills it with the background colour;
        // TRANSPARENT leaves the canvas as it was.
        EXPECT_EQ(canvas.At(3, 3), mode == OPAQUE ? kBlue : kWhite);
    }
    DeleteObject(brush);
}

TEST_F(Raster, TransparentBltSkipsTheKeyColour) {
    MemoryImage source(3, 1, {kRed, RGB(0, 255, 0), kBlue});
    Canvas canvas(6, 1);
    // Each source pixel is doubled to two columns. The green one matches the key, so columns 2 and
    // 3 stay white.
    EXPECT_TRUE(TransparentBlt(canvas.dc, 0, 0, 6, 1, source.dc, 0, 0, 3, 1, RGB(0, 255, 0)));
    const COLORREF expected[] = {kRed, kRed, kWhite, kWhite, kBlue, kBlue};
    for (int x = 0; x < 6; ++x) EXPECT_EQ(canvas.At(x, 0), expected[x]) << x;
}

TEST_F(Raster, DrawingHonoursTheDeviceOriginAndTheSystemClip) {
    Canvas canvas(10, 10);
    SetDeviceOrigin(canvas.dc, POINT{2, 3});
    // The clip is given relative to the device origin: (0, 0)-(4, 4) becomes surface columns 2 to
    // 5 and rows 3 to 6.
    HRGN clip = CreateRectRgn(0, 0, 4, 4);
    SetSystemClip(canvas.dc, clip);
    DeleteObject(clip);  // the DC keeps its own copy
    Selected brush(canvas.dc, CreateSolidBrush(kRed));
    // The fill is far larger than the clip on all sides, so the 16 red pixels are the clip itself.
    PatBlt(canvas.dc, -5, -5, 20, 20, PATCOPY);
    EXPECT_EQ(canvas.PixelsOf(kRed).size(), 16u);
    EXPECT_EQ(canvas.At(2, 3), kRed);
    EXPECT_EQ(canvas.At(5, 6), kRed);
    EXPECT_EQ(canvas.At(6, 6), kWhite);
    // GetPixel counts from the device origin, while At reads the surface directly, so this is the
    // pixel At calls (2, 3).
    EXPECT_EQ(GetPixel(canvas.dc, 0, 0), kRed);
    RECT box;
    EXPECT_EQ(GetClipBox(canvas.dc, &box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{0, 0, 4, 4}));
}

TEST_F(Raster, PaintMaskSetsOnlyMarkedPixelsInsideTheClip) {
    Canvas canvas(6, 3);
    IntersectClipRect(canvas.dc, 0, 0, 3, 3);
    // Drawn at x = 1, the first row marks columns 1, 3 and 4, the second column 2 and the third
    // column 3. The clip ends before column 3, which leaves (1, 0) and (2, 1).
    const uint8_t mask[] = {1, 0, 1, 1, 0, 1, 0, 0, 0, 0, 1, 0};  // 4 x 3, stride 4
    PaintMask(*LookupDC(canvas.dc), 1, 0, 4, 3, mask, 4, kRed);
    auto red = canvas.PixelsOf(kRed);
    std::set<std::pair<int, int>> expected{{1, 0}, {2, 1}};
    EXPECT_EQ(red, expected);
}

}  // namespace
}  // namespace gdi::testing
