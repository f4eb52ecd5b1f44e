/*
 * Decodes sample pictures into GDI handles and checks kind, size and pixels through ordinary GDI
 * calls. Sample bytes pass through Decode to DecodePicture, and a Reader then selects a resulting
 * bitmap into a memory DC to read it. The test owns the bitmap, mask or icon it gets back and
 * deletes it, but only after the Reader has gone, since a bitmap should not be deleted while
 * selected; hence the inner blocks. Two tests also compare live object counts before and after,
 * which exposes a handle left behind by the decoder or by the test. The last test goes through a
 * real file instead of memory.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/image/picture_file.h"
#include "host/platform/gdi/surface.h"
#include "tests/platform/image/sample_files.h"

namespace {

using namespace imagetest;
using gdi::image::Decoded;
using gdi::image::Kind;

// Reads pixels back through a memory DC, as any caller of the handles would.
class Reader {
  public:
    explicit Reader(HBITMAP bitmap)
        : m_dc(CreateCompatibleDC(0)), m_old(SelectObject(m_dc, bitmap)) {}
    // The DC's first bitmap goes back before the DC is deleted, which frees the tested bitmap for
    // its owner to delete.
    ~Reader() {
        SelectObject(m_dc, m_old);
        DeleteDC(m_dc);
    }
    COLORREF At(int x, int y) const { return GetPixel(m_dc, x, y); }

  private:
    // Must stay declared before m_old: members are initialised in this order, and m_old comes from
    // a call that uses m_dc.
    HDC m_dc;
    HGDIOBJ m_old;
};

// On failure the error is reported and an empty Decoded comes back, so the caller carries on to
// its own checks instead of reading an empty optional.
Decoded Decode(const Bytes& file) {
    std::string error;
    auto decoded = gdi::image::DecodePicture(file.data(), file.size(), &error);
    EXPECT_TRUE(decoded) << error;
    return decoded.value_or(Decoded{});
}

TEST(PictureFileTest, BitmapBecomesA32BitBitmap) {
    const gdi::ObjectCounts before = gdi::LiveObjectCounts();
    {
        // The one red pixel is in the bottom row and off centre, so a picture read upside down or
        // mirrored would miss it.
        const Decoded d = Decode(MakeBmp(
            {4, 3, 24}, [](int x, int y) { return x == 1 && y == 2 ? 0xFF0000u : 0x00FF00u; }));
        EXPECT_EQ(d.kind, Kind::Bitmap);
        EXPECT_EQ(d.width, 4);
        EXPECT_EQ(d.height, 3);
        EXPECT_EQ(d.icon, 0u);
        EXPECT_EQ(d.mask, 0u);
        BITMAP info{};
        // GetObjectA returns the number of bytes it wrote, so a full-sized answer shows that the
        // handle is a bitmap and info is filled.
        ASSERT_EQ(GetObjectA(d.bitmap, sizeof info, &info), static_cast<int>(sizeof info));
        EXPECT_EQ(info.bmWidth, 4);
        EXPECT_EQ(info.bmHeight, 3);
        EXPECT_EQ(info.bmBitsPixel, 32);
        {
            Reader r(d.bitmap);
            EXPECT_EQ(r.At(1, 2), RGB(255, 0, 0));
            EXPECT_EQ(r.At(0, 0), RGB(0, 255, 0));
        }
        DeleteObject(d.bitmap);
    }
    EXPECT_EQ(gdi::LiveObjectCounts(), before);
}

TEST(PictureFileTest, IconsAndCursorsBecomeIcons) {
    const gdi::ObjectCounts before = gdi::LiveObjectCounts();
    const IconImage image{32, 32, [](int, int) { return 0x0000FFu; },
                          [](int x, int) { return x < 4; }};
    // Type 1 is an icon and type 2 a cursor. The hotspot 7, 8 is passed for both but checked for
    // the cursor alone.
    for (int type : {1, 2}) {
        const Decoded d = Decode(MakeIconFile({image}, type, 7, 8));
        EXPECT_EQ(d.kind, type == 1 ? Kind::Icon : Kind::Cursor);
        EXPECT_EQ(d.width, 32);
        EXPECT_EQ(d.bitmap, 0u);
        ICONINFO info{};
        // GetIconInfo hands out new bitmaps that the caller must delete. Destroying the icon does
        // not free them, and the count at the end would show it.
        ASSERT_TRUE(GetIconInfo(d.icon, &info));
        EXPECT_EQ(info.fIcon, type == 1 ? TRUE : FALSE);
        if (type == 2) {
            EXPECT_EQ(info.xHotspot, 7u);
            EXPECT_EQ(info.yHotspot, 8u);
        }
        {
            Reader mask(info.hbmMask), colour(info.hbmColor);
            // White in the mask means transparent. Columns 0 to 3 are, so x = 4 is the first
            // opaque one.
            EXPECT_EQ(mask.At(2, 5), RGB(255, 255, 255));
            EXPECT_EQ(mask.At(4, 5), RGB(0, 0, 0));
            EXPECT_EQ(colour.At(10, 10), RGB(0, 0, 255));
        }
        DeleteObject(info.hbmMask);
        DeleteObject(info.hbmColor);
        DestroyIcon(d.icon);
    }
    EXPECT_EQ(gdi::LiveObjectCounts(), before);
}

TEST(PictureFileTest, TransparentGifAndPngCarryAMask) {
    const uint32_t palette[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    struct Case {
        Kind kind;
        Bytes file;
    };
    // Both pictures are red with a transparent last column. The GIF marks it with palette index 3,
    // the PNG with alpha 0.
    const Case cases[] = {
        {Kind::Gif, MakeGif(
                        4, 2, [](int x, int) { return x == 3 ? 3 : 0; }, palette, true)},
        {Kind::Png, MakePng(4, 2, [](int x, int) { return x == 3 ? 0u : 0xFFFF0000u; })},
    };
    for (const Case& c : cases) {
        const Decoded d = Decode(c.file);
        EXPECT_EQ(d.kind, c.kind);
        ASSERT_NE(d.mask, 0u);
        {
            Reader mask(d.mask), colour(d.bitmap);
            EXPECT_EQ(mask.At(3, 1), RGB(255, 255, 255));
            EXPECT_EQ(mask.At(0, 1), RGB(0, 0, 0));
            // Palette entry 3 is white, yet the colour under a transparent pixel must be black, so
            // that combining it with the background by XOR or OR leaves the background unchanged.
            EXPECT_EQ(colour.At(3, 1), RGB(0, 0, 0));
            EXPECT_EQ(colour.At(0, 1), RGB(255, 0, 0));
        }
        DeleteObject(d.mask);
        DeleteObject(d.bitmap);
    }
    const Decoded jpeg = Decode(MakeJpeg(8, 8, [](int, int) { return 0x808080u; }));
    EXPECT_EQ(jpeg.kind, Kind::Jpeg);
    EXPECT_EQ(jpeg.mask, 0u);
    DeleteObject(jpeg.bitmap);
}

TEST(PictureFileTest, LoadFromFileSniffsTheContentNotTheName) {
    // The name says JPEG while the content is a BMP, so choosing the format by extension would
    // fail.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "vellacord-picture-test.jpg";
    const Bytes bmp = MakeBmp({2, 2, 24}, [](int, int) { return 0x336699u; });
    {
        // The inner block closes the stream, so that all bytes are in the file before it is
        // loaded.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bmp.data()),
                  static_cast<std::streamsize>(bmp.size()));
    }
    std::string error;
    auto d = gdi::image::LoadPictureFile(path.string(), &error);
    // Removed before the ASSERT, which would leave the test early and the file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->kind, Kind::Bitmap);
    EXPECT_EQ(d->width, 2);
    DeleteObject(d->bitmap);
}

}  // namespace
