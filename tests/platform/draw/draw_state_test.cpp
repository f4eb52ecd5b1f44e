/*
 * Draws bitmaps, icons and text through DrawState in their normal, disabled and mono forms and
 * checks the resulting pixels. Each drawing goes to a fresh canvas whose fill colour nothing else
 * produces, so an untouched pixel can be told from a painted one and counted. Small hand-built
 * images give known ink positions; for text, the normal drawing is measured first and its bounding
 * box becomes the reference for the disabled and mono ones. Tests that compare against system
 * colours install the distinct scheme before drawing, because shadow and highlight must differ
 * from all else on the canvas.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "host/platform/kernel/memory.h"
#include "tests/platform/draw/canvas.h"

namespace {

using drawtest::Canvas;
using drawtest::kBlank;
using drawtest::Px;
using drawtest::Sys;

constexpr uint32_t kWhite = 0x00FFFFFF;
// Surface pixels keep red in bits 16 to 23, while the COLORREF RGB(255, 0, 0) is 0x000000FF, so
// COLORREF values go through Px before a comparison.
constexpr uint32_t kRed = 0x00FF0000;

// A 4 x 3 bitmap: white except a red pixel at (1, 1) and a black one at (2, 1).
HBITMAP MakeBitmap() {
    auto surface = std::make_shared<gdi::Surface>(4, 3, kWhite);
    surface->SetPixel(1, 1, kRed);
    surface->SetPixel(2, 1, 0);
    return gdi::CreateBitmapFromSurface(surface);
}

// The same image as an icon whose left column is transparent.
HICON MakeIcon() {
    // 1 bit per pixel, rows padded to 16 bits; a set bit is transparent.
    const uint16_t rows[3] = {0x0080, 0x0080, 0x0080};
    // On a little-endian machine 0x0080 lies in memory as the bytes 80 00. The top bit of the
    // first byte is the leftmost pixel, so each row masks column 0 and nothing else.
    HBITMAP mask = CreateBitmap(4, 3, 1, 1, rows);
    auto surface = std::make_shared<gdi::Surface>(4, 3, kRed);
    // Columns 1 to 3 are opaque, nine pixels in all; this white one is no ink, which leaves eight
    // red ink pixels for the disabled drawing.
    surface->SetPixel(1, 1, kWhite);
    HBITMAP colour = gdi::CreateBitmapFromSurface(surface);
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmMask = mask;
    info.hbmColor = colour;
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so the caller still owns these two and the icon
    // outlives them.
    DeleteObject(mask);
    DeleteObject(colour);
    return icon;
}

TEST(DrawStateTest, BitmapNormalDisabledAndMono) {
    drawtest::DistinctScheme scheme;
    HBITMAP bitmap = MakeBitmap();

    Canvas normal;
    // Zero for cx and cy means the image's own size, here 4 x 3, so the drawing covers x 5 to 8
    // and y 6 to 8.
    ASSERT_TRUE(DrawStateA(normal.dc, 0, 0, bitmap, 0, 5, 6, 0, 0, DST_BITMAP));
    EXPECT_EQ(normal.At(5, 6), kWhite);
    EXPECT_EQ(normal.At(6, 7), kRed);
    EXPECT_EQ(normal.At(7, 7), 0u);
    EXPECT_EQ(normal.At(9, 6), kBlank);  // the bitmap is 4 wide

    // Ink: the red and black pixels; highlight one pixel right and down, shadow on top.
    Canvas disabled;
    ASSERT_TRUE(DrawStateA(disabled.dc, 0, 0, bitmap, 0, 5, 6, 0, 0, DST_BITMAP | DSS_DISABLED));
    EXPECT_EQ(disabled.At(6, 7), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(disabled.At(7, 7), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(disabled.At(8, 8), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(disabled.At(7, 8), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(disabled.At(5, 6), kBlank);  // white is no ink: the background shows
    // Two ink pixels give two shadow and two highlight pixels. The copies land in different rows,
    // 7 and 8, so none overlap and exactly four pixels change.
    EXPECT_EQ(disabled.CountOf(kBlank), 40 * 30 - 4);

    Canvas mono;
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    ASSERT_TRUE(DrawStateA(mono.dc, brush, 0, bitmap, 0, 0, 0, 0, 0, DST_BITMAP | DSS_MONO));
    DeleteObject(brush);
    EXPECT_EQ(mono.At(1, 1), Px(RGB(0, 0, 255)));
    EXPECT_EQ(mono.At(2, 1), Px(RGB(0, 0, 255)));
    // Mono paints the ink once in the caller's brush, with no shifted copy, so only two pixels
    // change.
    EXPECT_EQ(mono.CountOf(kBlank), 40 * 30 - 2);

    // cx and cy clip, they never stretch.
    Canvas clipped;
    // A 2 x 2 box keeps source columns and rows 0 and 1. The red pixel stays at (1, 1), and the
    // black one at (2, 1) falls outside.
    ASSERT_TRUE(DrawStateA(clipped.dc, 0, 0, bitmap, 0, 0, 0, 2, 2, DST_BITMAP));
    EXPECT_EQ(clipped.At(1, 1), kRed);
    EXPECT_EQ(clipped.At(2, 1), kBlank);
    DeleteObject(bitmap);
}

TEST(DrawStateTest, IconHonoursItsMask) {
    drawtest::DistinctScheme scheme;
    HICON icon = MakeIcon();
    ASSERT_NE(icon, 0u);
    Canvas normal;
    ASSERT_TRUE(DrawStateA(normal.dc, 0, 0, icon, 0, 0, 0, 0, 0, DST_ICON));
    EXPECT_EQ(normal.At(0, 0), kBlank);
    EXPECT_EQ(normal.At(1, 0), kRed);
    EXPECT_EQ(normal.At(1, 1), kWhite);

    Canvas disabled;
    ASSERT_TRUE(DrawStateA(disabled.dc, 0, 0, icon, 0, 0, 0, 0, 0, DST_ICON | DSS_DISABLED));
    EXPECT_EQ(disabled.At(0, 0), kBlank);
    EXPECT_EQ(disabled.At(1, 0), Sys(COLOR_BTNSHADOW));
    EXPECT_EQ(disabled.At(2, 2), Sys(COLOR_BTNSHADOW));
    // Red (2, 2) is ink, and so is (1, 2), whose highlight lands here. Row 3 is below the
    // three-row icon, so no shadow can cover it.
    EXPECT_EQ(disabled.At(2, 3), Sys(COLOR_BTNHIGHLIGHT));
    // The highlight that would land here comes from (0, 0), which the mask makes transparent.
    EXPECT_EQ(disabled.At(1, 1), kBlank);  // white ink-free pixel, highlight shifted past it
    DestroyIcon(icon);
}

// The bounding box of every pixel of `pixel`; empty when there is none.
RECT BoxOf(const Canvas& canvas, uint32_t pixel) {
    // The box starts inside out, so the first match sets all four sides. Without a match left
    // stays above right, which the caller's ASSERT_LT detects. The + 1 makes right and bottom
    // exclusive, as in any RECT.
    RECT box{1000, 1000, -1, -1};
    for (int y = 0; y < canvas.surface->Height(); ++y)
        for (int x = 0; x < canvas.surface->Width(); ++x)
            if (canvas.At(x, y) == pixel) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box;
}

TEST(DrawStateTest, TextIsEmbossedWhenDisabled) {
    drawtest::DistinctScheme scheme;
    const ADDR32 text = kernel::AllocateBlock(8);
    kernel::WriteStringA(text, "Hello");

    Canvas normal(80, 30);
    SetTextColor(normal.dc, RGB(0, 0, 255));
    // A length of 0 makes DrawState measure the string up to its terminator; the disabled call
    // below passes 5 instead, so both ways are covered.
    ASSERT_TRUE(DrawStateA(normal.dc, 0, 0, static_cast<LPARAM>(text), 0, 10, 5, 0, 0, DST_TEXT));
    const RECT ink = BoxOf(normal, Px(RGB(0, 0, 255)));
    ASSERT_LT(ink.left, ink.right);
    EXPECT_GE(ink.left, 10);
    EXPECT_GE(ink.top, 5);
    EXPECT_EQ(GetTextColor(normal.dc), RGB(0, 0, 255));

    Canvas disabled(80, 30);
    ASSERT_TRUE(DrawStateA(disabled.dc, 0, 0, static_cast<LPARAM>(text), 5, 10, 5, 0, 0,
                           DST_TEXT | DSS_DISABLED));
    const RECT shadow = BoxOf(disabled, Sys(COLOR_BTNSHADOW));
    const RECT light = BoxOf(disabled, Sys(COLOR_BTNHIGHLIGHT));
    // The same text, the highlight copy one pixel right and down.
    EXPECT_EQ(shadow.left, ink.left);
    EXPECT_EQ(shadow.top, ink.top);
    // The highlight is compared at its right and bottom only, since the shadow is painted over it
    // and can hide its left and top edges.
    EXPECT_EQ(light.right, ink.right + 1);
    EXPECT_EQ(light.bottom, ink.bottom + 1);

    Canvas mono(80, 30);
    HBRUSH brush = CreateSolidBrush(RGB(200, 0, 0));
    ASSERT_TRUE(DrawStateA(mono.dc, brush, 0, static_cast<LPARAM>(text), 0, 10, 5, 0, 0,
                           DST_TEXT | DSS_MONO));
    DeleteObject(brush);
    EXPECT_EQ(BoxOf(mono, Px(RGB(200, 0, 0))), ink);
    kernel::FreeBlock(text);

    Canvas bad;
    // A text address that is refused must leave the canvas as it was, with no partial drawing.
    EXPECT_FALSE(DrawStateA(bad.dc, 0, 0, 0x7FFE0000, 0, 0, 0, 0, 0, DST_TEXT));
    EXPECT_EQ(bad.CountOf(kBlank), 40 * 30);
}

TEST(DrawStateTest, MissingImageDrawsNothing) {
    Canvas canvas;
    EXPECT_FALSE(DrawStateA(canvas.dc, 0, 0, 0, 0, 0, 0, 0, 0, DST_BITMAP | DSS_DISABLED));
    EXPECT_FALSE(DrawStateA(canvas.dc, 0, 0, 0, 0, 0, 0, 0, 0, DST_ICON));
    // 7 matches none of the DST_ image types, so the call fails whatever the data argument holds.
    EXPECT_FALSE(DrawStateA(canvas.dc, 0, 0, 12345, 0, 0, 0, 0, 0, 7));
    EXPECT_EQ(canvas.CountOf(kBlank), 40 * 30);
}

}  // namespace
