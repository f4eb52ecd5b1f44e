// StdFont, StdPicture, LoadPicture, SavePicture.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/surface.h"
#include "host/runtime/dispatch.h"
#include "host/runtime/font.h"
#include "host/runtime/picture.h"
#include "tests/support/errors.h"

namespace runtime_test {
namespace {

// Font and picture objects are tested through their C++ methods and through the late-bound
// dispatch helpers. The font tests check which change notices a holder hears and how points become
// pixels. The picture tests send a bitmap through files and back, provoke the load and save
// errors, and count live GDI bitmaps to prove ownership. Files go under gtest's temp directory by
// way of TempPath, and each test removes its own at its end.
std::string TempPath(const std::string& name) {
    return ::testing::TempDir() + "vc_runtime_" + name;
}

TEST(StdFont, DispatchIdsAndChangeNotices) {
    auto font = runtime::StdFont::Create();
    std::vector<std::string> heard;
    int holder = 0;
    // The address of `holder` is the key for this callback; RemoveHolder needs the same address to
    // take it off again.
    font->AddHolder(&holder, [&](const std::string& p) { heard.push_back(p); });
    struct Case {
        int32_t dispid;
        base::Variant value;
        const char* property;
    } cases[] = {
        {0, base::Variant("Verdana"), "Name"},
        {2, base::Variant(12.0), "Size"},
        {3, base::Variant::FromBool(true), "Bold"},
        {4, base::Variant::FromBool(true), "Italic"},
        {5, base::Variant::FromBool(true), "Underline"},
        {6, base::Variant::FromBool(true), "Strikethrough"},
        {7, base::Variant(int16_t{300}), "Weight"},
        {8, base::Variant(int16_t{2}), "Charset"},
    };
    // All cases put into one font, so the row order fixes the order of the notices. Eight puts
    // give ten entries, because the Bold put and the Weight put each report both properties.
    for (const Case& c : cases) {
        runtime::PutPropertyById(font, c.dispid, c.value);
        EXPECT_EQ(runtime::GetIDsOfNames(font, c.property), c.dispid);
        // A value can come back in another type than it was put: Size goes in as a Double and is
        // read as Currency. The expected value is therefore coerced to the Get member's result
        // type first.
        EXPECT_TRUE(
            runtime::GetPropertyById(font, c.dispid)
                .Equals(runtime::Coerce(c.value, runtime::StdFont::Class()
                                                     .FindMember(c.dispid, runtime::InvokeKind::Get)
                                                     ->result)))
            << c.property;
    }
    // Bold to True, then Weight 300 turned it off again.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"Name", "Size", "Weight", "Bold", "Italic", "Underline",
                                        "Strikethrough", "Weight", "Bold", "Charset"}));
    font->RemoveHolder(&holder);
    font->SetName("Tahoma");
    EXPECT_EQ(heard.size(), 10u);
    EXPECT_EQ(runtime::GetProperty(font, "Size").Type(), base::VarType::Currency);
}

TEST(StdFont, SizeMapsToThePixelHeight) {
    auto font = runtime::StdFont::Create("MS Sans Serif", 8.25);
    // At 96 dots per inch, 8.25 * 96 / 72 = 11 and 12 * 96 / 72 = 16; a negative lfHeight asks for
    // the character height without internal leading.
    EXPECT_EQ(font->ToLogFont().lfHeight, -11);
    font->SetSize(12);
    EXPECT_EQ(font->ToLogFont().lfHeight, -16);
    EXPECT_TRUE(font->Clone()->SameAttributes(*font));
}

TEST(StdPicture, LoadPictureOfABitmapGivesItsSizeInHimetric) {
    HBITMAP bitmap = CreateBitmap(32, 32, 1, 32, nullptr);
    std::vector<uint8_t> bmp = runtime::EncodeBmp(bitmap);
    DeleteObject(bitmap);
    std::string path = TempPath("32.bmp");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // LoadPicture opens the file.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
    runtime::PictureRef picture = runtime::LoadPicture(path);
    ASSERT_NE(picture, nullptr);
    // 32 pixels at 96 per inch are 32 * 2540 / 96 = 846.67 hundredths of a millimetre, rounded to
    // 847.
    EXPECT_EQ(picture->Width(), 847);
    EXPECT_EQ(picture->Height(), 847);
    EXPECT_EQ(picture->Type(), runtime::kPictureBitmap);
    EXPECT_NE(picture->Handle(), 0);
    EXPECT_EQ(runtime::GetPropertyById(picture, runtime::kDispidPictureWidth).ToLong(), 847);

    std::string copy = TempPath("copy.bmp");
    runtime::SavePicture(picture, copy);
    EXPECT_EQ(runtime::LoadPicture(copy)->Height(), 847);
    std::remove(path.c_str());
    std::remove(copy.c_str());
}

TEST(StdPicture, TheEmptyPictureAndLoadErrors) {
    runtime::PictureRef empty = runtime::LoadPicture("");
    ASSERT_NE(empty, nullptr);  // not Nothing
    EXPECT_EQ(empty->Handle(), 0);
    EXPECT_EQ(empty->Type(), runtime::kPictureNone);

    std::string junk = TempPath("junk.bmp");
    std::ofstream(junk) << "not a picture";
    EXPECT_EQ(test_support::ErrorNumberOf([] { runtime::LoadPicture("/nonexistent/file.bmp"); }),
              53);
    // A missing file gives 53, while a file that exists but holds no picture gives 481.
    EXPECT_EQ(test_support::ErrorNumberOf([&] { runtime::LoadPicture(junk); }), 481);
    EXPECT_EQ(test_support::ErrorNumberOf([&] { runtime::SavePicture(empty, junk); }), 380);
    std::remove(junk.c_str());
}

TEST(StdPicture, APictureReleasesItsBitmap) {
    int before = gdi::LiveObjectCounts().bitmaps;
    {
        // The picture takes over the bitmap handle: the count rises by one only, and falls back at
        // the end of the block without a DeleteObject here.
        auto picture = runtime::StdPicture::FromBitmap(CreateBitmap(4, 4, 1, 32, nullptr));
        EXPECT_EQ(gdi::LiveObjectCounts().bitmaps, before + 1);
    }
    EXPECT_EQ(gdi::LiveObjectCounts().bitmaps, before);
}

}  // namespace
}  // namespace runtime_test
