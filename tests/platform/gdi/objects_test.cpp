// Objects: counters, selection, records, DIBs, device capabilities, icons and PNG output.
#include <png.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "tests/platform/gdi/canvas.h"

namespace gdi::testing {
namespace {

using Objects = LeakFree;

// A plain TEST is enough here, because the body takes its own snapshot and at the end compares the
// whole ObjectCounts record. The fixture would compare totals, which cannot tell a lost pen from
// an extra brush.
TEST(ObjectCounters, CountEveryLiveObjectByType) {
    ObjectCounts before = LiveObjectCounts();
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    HBRUSH brush = CreateSolidBrush(kRed);
    HRGN region = CreateRectRgn(0, 0, 1, 1);
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
    ObjectCounts during = LiveObjectCounts();
    EXPECT_EQ(during.pens, before.pens + 1);
    EXPECT_EQ(during.brushes, before.brushes + 1);
    EXPECT_EQ(during.regions, before.regions + 1);
    EXPECT_EQ(during.dcs, before.dcs + 1);
    // The count rises by exactly one although a new memory DC is alive too, so the bitmap a DC
    // starts with must not be counted.
    EXPECT_EQ(during.bitmaps, before.bitmaps + 1);
    // Stock objects are neither counted nor deleted.
    HGDIOBJ stock = GetStockObject(BLACK_BRUSH);
    // The call reports success but leaves the stock handle usable, which the type query on the
    // next line shows.
    EXPECT_TRUE(DeleteObject(stock));
    EXPECT_EQ(GetObjectType(stock), OBJ_BRUSH);
    // The casts give the list one element type. The second delete of each handle must fail, so a
    // stale handle is not accepted again. The DC is left out because it goes through DeleteDC.
    for (HGDIOBJ h : {HGDIOBJ(pen), HGDIOBJ(brush), HGDIOBJ(region), HGDIOBJ(bitmap)}) {
        EXPECT_TRUE(DeleteObject(h));
        EXPECT_FALSE(DeleteObject(h));
    }
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_EQ(LiveObjectCounts(), before);
}

// A fresh DC starts with the stock black pen and white brush. SelectObject finds the slot from the
// object's type, so selecting the brush leaves the pen in place.
TEST_F(Objects, SelectObjectReturnsThePreviousObjectOfItsKind) {
    Canvas canvas(2, 2);
    HPEN pen = CreatePen(PS_DOT, 1, kRed);
    HBRUSH brush = CreateSolidBrush(kRed);
    EXPECT_EQ(SelectObject(canvas.dc, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(canvas.dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_PEN), pen);
    // Putting the stock objects back hands out the test's own handles again and leaves the DC
    // holding neither when they are deleted below.
    EXPECT_EQ(SelectObject(canvas.dc, GetStockObject(BLACK_PEN)), pen);
    EXPECT_EQ(SelectObject(canvas.dc, GetStockObject(WHITE_BRUSH)), brush);
    // A null object or a null DC gives 0, the same value as any other refused selection.
    EXPECT_EQ(SelectObject(canvas.dc, 0), 0u);
    EXPECT_EQ(SelectObject(0, pen), 0u);
    DeleteObject(pen);
    DeleteObject(brush);
}

TEST_F(Objects, ABitmapLivesInOneMemoryDCAtATime) {
    HDC first = CreateCompatibleDC(0), second = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
    // The returned stock bitmap must be kept: selecting it again is how the test's bitmap gets out
    // of this DC.
    HGDIOBJ stock = SelectObject(first, bitmap);
    EXPECT_EQ(GetObjectType(stock), OBJ_BITMAP);
    // The first DC still holds the bitmap, so the second selection is refused with 0 and the
    // second DC keeps what it had.
    EXPECT_EQ(SelectObject(second, bitmap), 0u);
    EXPECT_FALSE(DeleteObject(bitmap));  // still selected
    SelectObject(first, stock);
    EXPECT_NE(SelectObject(second, bitmap), 0u);
    DeleteDC(second);  // deselects it
    EXPECT_TRUE(DeleteObject(bitmap));
    DeleteDC(first);
}

// Pens differ from bitmaps here: deleting a selected bitmap fails, while deleting a selected pen
// succeeds and the DC goes on using it.
TEST_F(Objects, APenDeletedWhileSelectedKeepsDrawingUntilReplaced) {
    Canvas canvas(4, 1);
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    HGDIOBJ old = SelectObject(canvas.dc, pen);
    EXPECT_TRUE(DeleteObject(pen));
    MoveToEx(canvas.dc, 0, 0, nullptr);
    // The end point is not painted, so this line covers x = 0 and x = 1, and the pixel checked
    // below is its last one.
    LineTo(canvas.dc, 2, 0);
    EXPECT_EQ(canvas.At(1, 0), kRed);
    SelectObject(canvas.dc, old);
}

TEST_F(Objects, GetObjectAFillsTheClassicRecords) {
    HPEN pen = CreatePen(PS_DOT, 3, kRed);
    LOGPEN lp;
    EXPECT_EQ(GetObjectA(pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DOT));
    EXPECT_EQ(lp.lopnWidth.x, 3);
    EXPECT_EQ(lp.lopnColor, kRed);
    // With a null buffer the call writes nothing and returns the size the record needs.
    EXPECT_EQ(GetObjectA(pen, 0, nullptr), static_cast<int>(sizeof lp));

    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, kBlue);
    LOGBRUSH lb;
    EXPECT_EQ(GetObjectA(hatch, sizeof lb, &lb), static_cast<int>(sizeof lb));
    EXPECT_EQ(lb.lbStyle, BS_HATCHED);
    EXPECT_EQ(lb.lbColor, kBlue);
    EXPECT_EQ(lb.lbHatch, static_cast<uint32_t>(HS_DIAGCROSS));

    HBITMAP colour = CreateBitmap(5, 3, 1, 32, nullptr), mono = CreateBitmap(17, 2, 1, 1, nullptr);
    BITMAP bm;
    // The size is a literal instead of sizeof, so a change in the returned record size fails here.
    EXPECT_EQ(GetObjectA(colour, sizeof bm, &bm), 24);
    EXPECT_EQ(bm.bmWidth, 5);
    EXPECT_EQ(bm.bmHeight, 3);
    // Five pixels of four bytes each make 20 bytes.
    EXPECT_EQ(bm.bmWidthBytes, 20);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    GetObjectA(mono, sizeof bm, &bm);
    // Monochrome rows are padded to 16-bit words: 17 pixels need two words, so 4 bytes.
    EXPECT_EQ(bm.bmWidthBytes, 4);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_EQ(GetObjectType(mono), OBJ_BITMAP);
    EXPECT_EQ(GetObjectType(0), 0u);
    // An empty size and an unknown hatch style both give 0 and create nothing, so there is no
    // handle to clean up.
    EXPECT_EQ(CreateBitmap(0, 3, 1, 32, nullptr), 0u);
    EXPECT_EQ(CreateHatchBrush(9, kRed), 0u);
    for (HGDIOBJ h : {HGDIOBJ(pen), HGDIOBJ(hatch), HGDIOBJ(colour), HGDIOBJ(mono)})
        DeleteObject(h);
}

// The saved states form a stack. The first level holds blue text, the second red text, and white
// is set on top without being saved. Restoring -1 pops the newest level and gives red; restoring
// the first level then gives blue.
TEST_F(Objects, SaveDCAndRestoreDCBringBackAttributesAndObjects) {
    Canvas canvas(2, 2);
    HBRUSH brush = CreateSolidBrush(kRed);
    SetTextColor(canvas.dc, kBlue);
    int first = SaveDC(canvas.dc);
    SelectObject(canvas.dc, brush);
    SetTextColor(canvas.dc, kRed);
    SetBkMode(canvas.dc, TRANSPARENT);
    MoveToEx(canvas.dc, 1, 1, nullptr);
    int second = SaveDC(canvas.dc);
    EXPECT_EQ(second, first + 1);
    SetTextColor(canvas.dc, kWhite);
    EXPECT_TRUE(RestoreDC(canvas.dc, -1));
    EXPECT_EQ(GetTextColor(canvas.dc), kRed);
    EXPECT_TRUE(RestoreDC(canvas.dc, first));
    EXPECT_EQ(GetTextColor(canvas.dc), kBlue);
    EXPECT_EQ(GetBkMode(canvas.dc), OPAQUE);
    // Restoring also put the stock brush back, so the red brush is no longer selected when it is
    // deleted.
    EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    POINT p;
    GetCurrentPositionEx(canvas.dc, &p);
    EXPECT_EQ(p, (POINT{0, 0}));
    EXPECT_FALSE(RestoreDC(canvas.dc, first));  // already popped
    DeleteObject(brush);
}

// Rows of three 32-bit pixels need no padding, so image pixel (x, y) sits at index (1 - y) * 3 +
// x. That puts (0, 0) at 3 and (2, 1) at 2.
TEST_F(Objects, DibSectionBitsAreTheBitmapsPixelsInDibOrder) {
    BITMAPINFO info{};
    info.bmiHeader.biWidth = 3;
    info.bmiHeader.biHeight = 2;  // bottom-up
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(0, &info, DIB_RGB_COLORS, &bits, 0, 0);
    ASSERT_NE(section, 0u);
    ASSERT_NE(bits, nullptr);
    HDC dc = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(dc, section);
    SetPixel(dc, 0, 0, kRed);   // top-left: the first pixel of the last stored row
    SetPixel(dc, 2, 1, kBlue);  // bottom-right: the last pixel of the first stored row
    auto* pixels = static_cast<uint32_t*>(bits);
    // Stored pixels have red in the high byte, unlike a COLORREF, which has it in the low byte.
    EXPECT_EQ(pixels[3], 0xFF0000u);
    EXPECT_EQ(pixels[2], 0x0000FFu);
    // Index 1 is image pixel (1, 1). The write goes straight into the bitmap's memory, so GetPixel
    // sees it without any copying step.
    pixels[1] = 0x00FF00;
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 255, 0));
    info.bmiHeader.biBitCount = 8;
    // A refused depth also clears the output pointer. The first section's memory stays with its
    // bitmap, so losing the pointer here does no harm.
    EXPECT_EQ(CreateDIBSection(0, &info, DIB_RGB_COLORS, &bits, 0, 0), 0u);
    EXPECT_EQ(bits, nullptr);
    // The section must leave the DC first, since a selected bitmap cannot be deleted.
    SelectObject(dc, old);
    DeleteObject(section);
    DeleteDC(dc);
}

TEST_F(Objects, GetDIBitsAndSetDIBitsRoundTripInBothDepths) {
    HBITMAP bitmap = CreateBitmap(3, 2, 1, 32, nullptr);
    auto surface = SurfaceOfBitmap(bitmap);
    const uint32_t pixels[] = {0x112233, 0x445566, 0x778899, 0xAABBCC, 0xDDEEFF, 0x102030};
    for (int i = 0; i < 6; ++i) surface->SetPixel(i % 3, i / 3, pixels[i]);
    HDC dc = CreateCompatibleDC(0);
    for (int bpp : {24, 32}) {
        SCOPED_TRACE(bpp);
        BITMAPINFO info{};
        // With no buffer and a zero bit count the call fills in the header instead of copying
        // pixels. The depth is set afterwards to choose the output format.
        EXPECT_EQ(GetDIBits(dc, bitmap, 0, 2, nullptr, &info, DIB_RGB_COLORS), 2);
        EXPECT_EQ(info.bmiHeader.biWidth, 3);
        EXPECT_EQ(info.bmiHeader.biHeight, 2);
        info.bmiHeader.biBitCount = static_cast<WORD>(bpp);
        // Each row is rounded up to 32 bits. At 24 bits, 9 bytes become 12; at 32 bits the row is
        // 12 already. The 0xEE filling makes unwritten bytes stand out.
        std::vector<uint8_t> bits(static_cast<size_t>((3 * bpp + 31) / 32 * 4 * 2), 0xEE);
        EXPECT_EQ(GetDIBits(dc, bitmap, 0, 2, bits.data(), &info, DIB_RGB_COLORS), 2);
        // Bottom-up: the first stored row is the image's last.
        EXPECT_EQ(bits[0], 0xCC);
        // Pixel 3 of the table, 0xAABBCC at (0, 1), is stored blue first, as CC, BB, AA.
        EXPECT_EQ(bits[1], 0xBB);
        EXPECT_EQ(bits[2], 0xAA);
        HBITMAP copy = CreateBitmap(3, 2, 1, 32, nullptr);
        EXPECT_EQ(SetDIBits(dc, copy, 0, 2, bits.data(), &info, DIB_RGB_COLORS), 2);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(SurfaceOfBitmap(copy)->Pixel(i % 3, i / 3), pixels[i]);
        DeleteObject(copy);
    }
    DeleteDC(dc);
    DeleteObject(bitmap);
}

TEST_F(Objects, DeviceCapsDescribeTheStandInScreen) {
    HDC display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_NE(display, 0u);
    EXPECT_EQ(GetDeviceCaps(display, BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(display, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(display, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(display, HORZRES), 1024);
    EXPECT_EQ(GetDeviceCaps(display, VERTRES), 768);
    // A memory DC reports the depth of its selected bitmap, not that of the DC it was made from.
    HDC memory = CreateCompatibleDC(display);
    EXPECT_EQ(GetDeviceCaps(memory, BITSPIXEL), 1);  // its 1 x 1 monochrome bitmap
    EXPECT_EQ(CreateDCA("PRINTER", nullptr, nullptr, nullptr), 0u);
    DeleteDC(memory);
    DeleteDC(display);
}

TEST_F(Objects, IconsDrawTheirMaskThenTheirImage) {
    // 2 x 1: the left pixel opaque red, the right one transparent.
    HBITMAP mask = CreateBitmap(2, 1, 1, 1, std::vector<uint8_t>{0x40, 0}.data());
    // In the mask 0x40 is binary 01 for the two pixels: 0 on the left is opaque, 1 on the right is
    // transparent. The temporary vector lives until the CreateBitmap call has returned.
    HBITMAP colour = CreateBitmap(2, 1, 1, 32, nullptr);
    SurfaceOfBitmap(colour)->SetPixel(0, 0, PixelFromColorRef(kRed));
    ICONINFO info{TRUE, 0, 0, mask, colour};
    HICON icon = CreateIconIndirect(&info);
    ASSERT_NE(icon, 0u);
    DeleteObject(mask);  // the icon holds copies
    DeleteObject(colour);
    Canvas canvas(6, 2, kBlue);
    // Doubling both sides turns each icon pixel into a 2 x 2 block: columns 0 and 1 become red,
    // while 2 and 3 keep the canvas's blue.
    EXPECT_TRUE(DrawIconEx(canvas.dc, 0, 0, icon, 4, 2, 0, 0, DI_NORMAL));
    EXPECT_EQ(canvas.At(0, 0), kRed);
    EXPECT_EQ(canvas.At(1, 1), kRed);
    EXPECT_EQ(canvas.At(2, 0), kBlue);
    EXPECT_EQ(canvas.At(3, 1), kBlue);
    HBRUSH white = CreateSolidBrush(kWhite);
    // With a brush, the background is filled first, so the transparent pixel shows white instead
    // of blue.
    EXPECT_TRUE(DrawIconEx(canvas.dc, 4, 0, icon, 2, 1, 0, white, DI_NORMAL));
    EXPECT_EQ(canvas.At(4, 0), kRed);
    EXPECT_EQ(canvas.At(5, 0), kWhite);
    DeleteObject(white);

    ICONINFO back{};
    // The caller owns both returned bitmaps and must delete them, or the fixture's count is off.
    EXPECT_TRUE(GetIconInfo(icon, &back));
    EXPECT_EQ(SurfaceOfBitmap(back.hbmColor)->Pixel(0, 0), PixelFromColorRef(kRed));
    EXPECT_EQ(SurfaceOfBitmap(back.hbmMask)->Pixel(1, 0), 0xFFFFFFu);
    DeleteObject(back.hbmColor);
    DeleteObject(back.hbmMask);
    // The copy is an icon of its own and is destroyed separately from the original.
    HICON copy = static_cast<HICON>(CopyImage(icon, IMAGE_ICON, 4, 2, 0));
    EXPECT_NE(copy, 0u);
    EXPECT_TRUE(DestroyIcon(copy));
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DestroyIcon(icon));
}

TEST_F(Objects, WritePngStoresTheSurfacePixels) {
    Surface surface(3, 2, 0x123456);
    surface.SetPixel(2, 1, 0xFF8000);
    // The process id in the name keeps test runs in parallel processes from sharing a file.
    std::string path = ::testing::TempDir() + "gdi_write_png_" + std::to_string(getpid()) + ".png";
    std::string error;
    ASSERT_TRUE(WritePng(surface, path, &error)) << error;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    // The format is set between the two read calls, because PNG_IMAGE_SIZE and the final read both
    // depend on it. Three bytes per pixel give 3 * 3 * 2 = 18 bytes.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    EXPECT_EQ(rgb[0], 0x12);
    EXPECT_EQ(rgb[1], 0x34);
    EXPECT_EQ(rgb[2], 0x56);
    // Pixel (2, 1) starts at byte (1 * 3 + 2) * 3 = 15.
    EXPECT_EQ(rgb[15], 0xFF);
    EXPECT_EQ(rgb[16], 0x80);
    EXPECT_EQ(rgb[17], 0x00);
    unlink(path.c_str());
    // A missing directory makes the write fail, and the reason must arrive in the error string.
    EXPECT_FALSE(WritePng(surface, "/nonexistent-dir/x.png", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace gdi::testing
