// Malformed files: truncated, lying about sizes or offsets, or of zero size. Each must give an
// error; the sanitizer build checks that none is read out of bounds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/image/picture_file.h"
#include "host/platform/gdi/surface.h"
#include "tests/platform/image/sample_files.h"

namespace {

using namespace imagetest;

// Feeds damaged picture files to DecodePicture and expects no picture and an error text for each.
// A test builds a valid file with the sample makers, tries its truncations, then overwrites single
// fields through Patched, Patched32 or PngWithSize, which work on copies so that the valid file
// stays as it was. Patch positions are fixed offsets in the format, or are counted from a marker
// located by Find. Two tests go the other way and need a picture from unusual data, and the last
// one checks which paths ReadPictureFile agrees to read.
struct Broken {
    std::string name;
    Bytes file;
};

// Both signals are required: no picture, and a message saying why. Empty input is passed as a null
// pointer with size 0.
void ExpectError(const Broken& b) {
    std::string error;
    // A copy of exactly the bytes, so that the sanitizer sees any read past them.
    const std::vector<uint8_t> copy(b.file);
    auto decoded =
        gdi::image::DecodePicture(copy.empty() ? nullptr : copy.data(), copy.size(), &error);
    EXPECT_FALSE(decoded) << b.name;
    EXPECT_FALSE(error.empty()) << b.name;
}

// Tries each prefix from keepAtLeast bytes up to one byte short of the file, and never the whole
// file, which is valid. Passing 1 skips the empty prefix.
void ExpectEveryTruncationFails(const std::string& name, const Bytes& file,
                                size_t keepAtLeast = 0) {
    for (size_t n = keepAtLeast; n < file.size(); ++n)
        ExpectError({name + " cut to " + std::to_string(n), Bytes(file.begin(), file.begin() + n)});
}

// The CRC-32 that PNG uses, one bit at a time: it starts from all ones, shifts right and is
// inverted at the end.
uint32_t Crc(const uint8_t* p, size_t n) {
    uint32_t c = 0xFFFFFFFF;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return ~c;
}

// PNG stores numbers with the high byte first, so the shifts run 24, 16, 8, 0. The four bytes must
// already exist in b.
void SetBig32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// Changes the PNG header's width and height and fixes its checksum, so only the size lies.
Bytes PngWithSize(Bytes png, uint32_t width, uint32_t height) {
    SetBig32(png, 16, width);
    SetBig32(png, 20, height);
    // Last, because the checksum covers the new width and height. It spans 17 bytes from offset
    // 12, the 4-byte chunk type and 13 bytes of data, and so is stored at 12 + 17 = 29.
    SetBig32(png, 29, Crc(png.data() + 12, 17));
    return png;
}

// Returns the offset of the first match, or b.size() when there is none, which is what the
// ASSERT_LT checks in the callers catch.
size_t Find(const Bytes& b, std::initializer_list<uint8_t> pattern) {
    const std::vector<uint8_t> p(pattern);
    auto it = std::search(b.begin(), b.end(), p.begin(), p.end());
    return static_cast<size_t>(it - b.begin());
}

// Uses at(), so a patch that runs past the file throws instead of writing outside it.
Bytes Patched(Bytes b, size_t at, std::initializer_list<uint8_t> bytes) {
    for (uint8_t v : bytes) b.at(at++) = v;
    return b;
}

Bytes Patched32(Bytes b, size_t at, uint32_t v) {
    Set32(b, at, v);
    return b;
}

TEST(MalformedPictureTest, Bmp) {
    const Bytes bmp = MakeBmp({4, 3, 24}, [](int x, int y) { return uint32_t(x * y); });
    ExpectEveryTruncationFails("bmp", bmp);
    const Bytes bmp8 = MakeBmp({4, 3, 8}, [](int x, int) { return uint32_t(x); });
    ExpectEveryTruncationFails("bmp8", bmp8);
    const Bytes rle = MakeRleBmp(6, 2, 8, {3, 5, 0, 3, 1, 2, 3, 0, 0, 0, 0, 2, 2, 0, 1, 7, 0, 1});
    ExpectEveryTruncationFails("rle", rle);
    // The file header takes 14 bytes, with the bits offset at 10. The info header follows: its
    // size at 14, width at 18, height at 22, planes at 26, depth at 28, compression at 30 and
    // colours used at 46. A width of 40 at 24 bits needs 120 bytes a row, where the file has 12.
    // In the run-length case the closing pair 0, 1 becomes 0, 200, which announces 200 literal
    // pixels that are not there.
    const Broken cases[] = {
        {"run-length literal past the end", Patched(rle, rle.size() - 1, {200})},
        {"zero width", Patched32(bmp, 18, 0)},
        {"zero height", Patched32(bmp, 22, 0)},
        {"huge width", Patched32(bmp, 18, 0x7FFFFFFF)},
        {"huge height", Patched32(bmp, 22, 0x10000)},
        {"negative width", Patched32(bmp, 18, 0xFFFFFFFF)},
        {"most negative height", Patched32(bmp, 22, 0x80000000)},
        {"wide enough to run past the bits", Patched32(bmp, 18, 40)},
        {"bits offset past the end", Patched32(bmp, 10, 0x7FFFFFF0)},
        {"bits offset near the end", Patched32(bmp, 10, static_cast<uint32_t>(bmp.size() - 4))},
        {"header size past the end", Patched32(bmp, 14, 0x00FFFFFF)},
        {"odd header size", Patched32(bmp, 14, 20)},
        {"7 bits per pixel", Patched(bmp, 28, {7, 0})},
        {"zero planes", Patched(bmp, 26, {0, 0})},
        {"run-length on 24 bits", Patched32(bmp, 30, 1)},
        {"unknown compression", Patched32(bmp, 30, 9)},
        {"bit fields on 24 bits", Patched32(bmp, 30, 3)},
        {"colour table larger than the depth", Patched32(bmp8, 46, 1000)},
        {"colour table past the end", Patched32(Patched32(bmp, 46, 60000), 10, 0)},
        {"not a bitmap", Patched(bmp, 1, {'X'})},
    };
    for (const Broken& b : cases) ExpectError(b);
}

TEST(MalformedPictureTest, IconAndCursor) {
    const IconImage image{8, 8, [](int, int) { return 0x123456u; },
                          [](int x, int) { return x == 0; }};
    const Bytes ico = MakeIconFile({image});
    const Bytes cur = MakeIconFile({image}, 2, 3, 3);
    ExpectEveryTruncationFails("ico", ico);
    ExpectEveryTruncationFails("cur", cur);
    // A 6-byte directory and one 16-byte entry come before the image, which holds only because the
    // file has a single image. The entry's size and offset fields are therefore at 6 + 8 = 14 and
    // 6 + 12 = 18.
    const size_t dib = 6 + 16;
    // The height in an icon's bitmap header counts colour rows and mask rows together, 16 for this
    // 8-pixel image, so a height of 1 cannot be halved into both.
    const Broken cases[] = {
        {"no images", Patched(ico, 4, {0, 0})},
        {"more entries than the file holds", Patched(ico, 4, {0xFF, 0xFF})},
        {"image offset past the end", Patched32(ico, 18, 0x7FFFFFFF)},
        {"image size past the end", Patched32(ico, 14, 0x7FFFFFFF)},
        {"image size too small for its bits", Patched32(ico, 14, 60)},
        {"image of zero width", Patched32(ico, dib + 4, 0)},
        {"image of zero height", Patched32(ico, dib + 8, 0)},
        {"image of height one (no room for the mask rows)", Patched32(ico, dib + 8, 1)},
        {"image wider than its data", Patched32(ico, dib + 4, 9000)},
        {"negative image height", Patched32(ico, dib + 8, 0xFFFFFFF0)},
        {"image header size past the image", Patched32(ico, dib, 0x1000)},
        {"bad type", Patched(ico, 2, {3, 0})},
        {"reserved not zero", Patched(ico, 0, {1})},
    };
    for (const Broken& b : cases) ExpectError(b);
}

TEST(MalformedPictureTest, Gif) {
    const uint32_t palette[4] = {0, 0xFF, 0xFF00, 0xFF0000};
    const Bytes gif = MakeGif(
        6, 5, [](int x, int y) { return (x ^ y) & 3; }, palette, true);
    ExpectEveryTruncationFails("gif", gif, 1);
    // Takes the first 0x2C byte in the file, so nothing ahead of the image descriptor, such as the
    // screen size or a palette entry, may have that value.
    const size_t descriptor = Find(gif, {0x2C});
    // From the descriptor, the width is at 5, the code size at 10 and the first data block's
    // length at 11. Flags of 0x87 at offset 10 promise 256 colours, 768 bytes, where the palette
    // has four.
    const Broken cases[] = {
        {"zero screen width", Patched(gif, 6, {0, 0})},
        {"zero screen height", Patched(gif, 8, {0, 0})},
        {"huge screen", Patched(gif, 6, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"zero image width", Patched(gif, descriptor + 5, {0, 0})},
        {"image data length past the end", Patched(gif, descriptor + 11, {0xFF})},
        {"bad code size", Patched(gif, descriptor + 10, {0})},
        {"colour table past the end", Patched(gif, 10, {0x87})},
    };
    for (const Broken& b : cases) ExpectError(b);
}

TEST(MalformedPictureTest, Png) {
    const Bytes png = MakePng(4, 3, [](int x, int) { return x ? 0xFF00FF00u : 0x00000000u; });
    ExpectEveryTruncationFails("png", png, 1);
    // The width patched at 16 leaves the old checksum in place on purpose, unlike the PngWithSize
    // rows. The header chunk ends at 33, where the next chunk's length begins.
    const Broken cases[] = {
        {"zero width", PngWithSize(png, 0, 3)},
        {"zero height", PngWithSize(png, 4, 0)},
        {"huge size", PngWithSize(png, 0x7FFFFFFF, 0x7FFFFFFF)},
        {"size larger than the data", PngWithSize(png, 400, 300)},
        {"header checksum wrong", Patched(png, 16, {0, 0, 1, 0})},
        {"chunk length past the end", Patched(png, 33, {0x7F})},
        {"missing header", Patched(png, 12, {'I', 'D', 'A', 'X'})},
    };
    for (const Broken& b : cases) ExpectError(b);
}

TEST(MalformedPictureTest, Jpeg) {
    const Bytes jpeg =
        MakeJpeg(8, 8, [](int x, int y) { return uint32_t(x * 30) << 8 | uint32_t(y * 30); });
    ExpectEveryTruncationFails("jpeg", jpeg, 1);
    const size_t frame = Find(jpeg, {0xFF, 0xC0});
    ASSERT_LT(frame, jpeg.size());
    // In the frame segment the height is at 5 and the width at 7, so four bytes at 5 change both.
    // Offset 4 is the length of the first segment after the start marker; a length includes its
    // own two bytes, so 1 is impossible.
    const Broken cases[] = {
        {"zero height", Patched(jpeg, frame + 5, {0, 0})},
        {"zero width", Patched(jpeg, frame + 7, {0, 0})},
        {"huge size", Patched(jpeg, frame + 5, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"segment length past the end", Patched(jpeg, 4, {0xFF, 0xFF})},
        {"segment length below two", Patched(jpeg, 4, {0, 1})},
    };
    for (const Broken& b : cases) ExpectError(b);
}

// Scan data that ends before the picture does: the decoder runs out of bits in the middle of a
// block. Each is still a picture (the missing bits read as zeros), and the sanitizer build
// sees that no shift goes past the width of the bit buffer.
TEST(MalformedPictureTest, JpegScanEndingEarly) {
    const Bytes jpeg = MakeJpeg(16, 16, [](int x, int y) {
        return uint32_t((x * 37 + y * 91) & 255) << 16 | uint32_t((x * y * 13) & 255);
    });
    const size_t scan = Find(jpeg, {0xFF, 0xDA});
    ASSERT_LT(scan + 4, jpeg.size());
    // Skips the two marker bytes and the scan header, whose length includes the length field
    // itself: a header of 12 puts the data at scan + 14.
    const size_t data = scan + 2 + (size_t{jpeg[scan + 2]} << 8 | jpeg[scan + 3]);
    const size_t end = jpeg.size() - 2;  // the EOI marker
    ASSERT_LT(data, end);
    for (size_t keep = 0; keep < end - data; ++keep) {
        Bytes cut(jpeg.begin(), jpeg.begin() + static_cast<long>(data + keep));
        // The end marker is put back, so that only scan bits are lacking and not the end of the
        // file.
        cut.insert(cut.end(), {0xFF, 0xD9});
        std::string error;
        auto decoded = gdi::image::DecodePicture(cut.data(), cut.size(), &error);
        // An assertion, since decoded is dereferenced next.
        ASSERT_TRUE(decoded) << keep << " bytes of scan data: " << error;
        EXPECT_EQ(decoded->width, 16);
        DeleteObject(decoded->bitmap);
    }
}

// A legal PNG whose first IDAT chunk is empty, the image data following in two more chunks.
TEST(MalformedPictureTest, PngWithAnEmptyFirstDataChunk) {
    const Bytes png = MakePng(1, 1, [](int, int) { return 0xFF0A141Eu; });
    // Find lands on the chunk type and the length sits four bytes before it. If the type were not
    // found, the bound below would fail, as idat + 12 would lie past the end.
    const size_t idat = Find(png, {'I', 'D', 'A', 'T'}) - 4;
    ASSERT_LT(idat + 12, png.size());
    const uint32_t length = uint32_t{png[idat]} << 24 | uint32_t{png[idat + 1]} << 16 |
                            uint32_t{png[idat + 2]} << 8 | png[idat + 3];
    // The data is split into 0, 2 and length - 2 bytes, so more than two are needed for the last
    // chunk to hold something.
    ASSERT_GT(length, 2u);
    // Lays out length, type, data and checksum. The checksum covers type and data but not the
    // length, hence the start at 4 and the size + 4 bytes.
    auto chunk = [](const uint8_t* data, uint32_t size) {
        Bytes c = {0, 0, 0, 0, 'I', 'D', 'A', 'T'};
        SetBig32(c, 0, size);
        c.insert(c.end(), data, data + size);
        c.resize(c.size() + 4);
        SetBig32(c, c.size() - 4, Crc(c.data() + 4, size + 4));
        return c;
    };
    const uint8_t* body = png.data() + idat + 8;
    Bytes split(png.begin(), png.begin() + static_cast<long>(idat));
    for (const Bytes& c : {chunk(body, 0), chunk(body, 2), chunk(body + 2, length - 2)})
        split.insert(split.end(), c.begin(), c.end());
    // Resumes after the original chunk, whose length, type and checksum add 12 bytes to its data.
    split.insert(split.end(), png.begin() + static_cast<long>(idat + 12 + length), png.end());
    std::string error;
    auto decoded = gdi::image::DecodePicture(split.data(), split.size(), &error);
    ASSERT_TRUE(decoded) << error;
    // The alpha byte is masked off, so only the colour is compared.
    EXPECT_EQ(gdi::SurfaceOfBitmap(decoded->bitmap)->Pixel(0, 0) & 0xFFFFFF, 0x0A141Eu);
    DeleteObject(decoded->bitmap);
}

TEST(MalformedPictureTest, EmptyAndUnknown) {
    ExpectError({"empty", {}});
    ExpectError({"one byte", {'B'}});
    ExpectError({"text", {'h', 'e', 'l', 'l', 'o'}});
    std::string error;
    EXPECT_FALSE(gdi::image::LoadPictureFile("/nonexistent/picture.bmp", &error));
    EXPECT_FALSE(error.empty());
}

// Only a regular file is read, and no more of it than the limit: a device or a file under /proc
// would otherwise keep the reader going for as long as it gives bytes.
TEST(MalformedPictureTest, OnlyRegularFilesWithinTheLimitAreRead) {
    using gdi::image::FileResult;
    const std::string large = std::filesystem::temp_directory_path() /
                              ("vc-large-" + std::to_string(::getpid()) + ".png");
    // Sparse: past the limit without using the disk.
    {
        std::FILE* f = std::fopen(large.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fclose(f);
    }
    // One byte over the limit, the smallest size that has to be refused.
    ASSERT_EQ(::truncate(large.c_str(), static_cast<off_t>(gdi::image::kMaxPictureFileBytes + 1)),
              0);
    // The file under /proc passes for a regular file and fails only when read, hence Unreadable
    // and not NotRegular.
    const struct {
        const char* path;
        FileResult result;
    } cases[] = {
        {"/nonexistent/picture.png", FileResult::Missing},
        {"/", FileResult::NotRegular},
        {"/dev/zero", FileResult::NotRegular},
        {"/proc/self/mem", FileResult::Unreadable},
        {large.c_str(), FileResult::TooLarge},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_EQ(gdi::image::ReadPictureFile(c.path, bytes, &error), c.result) << c.path;
        // The message has to name the path, and a failed read must leave no partial bytes behind.
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_TRUE(bytes.empty()) << c.path;
    }
    std::filesystem::remove(large);
}

}  // namespace
