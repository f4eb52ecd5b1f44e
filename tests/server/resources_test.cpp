/*
 * Fetches the server's embedded resources by type and by name or number and compares their bytes
 * with the class records, toolbox pictures, version entries and type library they stand for.
 * Expected binary layouts are rebuilt here by small helpers, so a change of format shows up as a
 * difference in bytes. The tests only read and do not depend on each other.
 */
#include <gtest/gtest.h>

#include <set>

#include "host/platform/ole/guid.h"
#include "server/classes.h"
#include "server/resources.h"
#include "server/toolbox.h"
#include "server/typelib.h"

namespace {

std::string Upper(std::string_view s) {
    std::string out(s);
    // The inner cast matters because toupper is undefined for negative char values.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::vector<uint8_t> Blob(const GUID& id) {
    // A little-endian length of 16 comes before the 16 identifier bytes, which makes 20 in all.
    std::vector<uint8_t> out = {16, 0, 0, 0};
    auto bytes = ole::GuidBytes(id);
    out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
}

TEST(Resources, InterfaceIdentifierBlobs) {
    const server::Resource* ri = server::FindResource(server::kCustomResource, "_IID_RIDADUDE");
    ASSERT_TRUE(ri);
    ASSERT_EQ(ri->data.size(), 20u);
    EXPECT_EQ(ri->data, Blob(server::FindClassRecord("riDadude")->defaultIid));
    EXPECT_FALSE(server::FindResource(server::kCustomResource, "_SRCIID_CZDDCALCISUBCLASS"));

    int iids = 0, sources = 0;
    for (const server::ClassRecord& r : server::ClassTable()) {
        SCOPED_TRACE(r.name);
        const auto* iid = server::FindResource(server::kCustomResource, "_IID_" + Upper(r.name));
        ASSERT_TRUE(iid);
        EXPECT_EQ(iid->data, Blob(r.defaultIid));
        ++iids;
        const auto* src = server::FindResource(server::kCustomResource, "_SRCIID_" + Upper(r.name));
        // Controls alone have an event source blob, which is why the totals below are 22 and 21.
        EXPECT_EQ(src != nullptr, r.IsControl());
        if (!src) continue;
        EXPECT_EQ(src->data, Blob(r.eventIid));
        ++sources;
    }
    EXPECT_EQ(iids, 22);
    EXPECT_EQ(sources, 21);
}

uint32_t Read32(const std::vector<uint8_t>& d, size_t at) {
    // The top byte is widened to unsigned first, since shifting a value of 0x80 or more by 24
    // would overflow int. Nothing checks the length: at + 3 must lie inside d.
    return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<uint32_t>(d[at + 3]) << 24);
}

TEST(Resources, ToolboxBitmapsAre16By15DibsOnePerControl) {
    std::set<server::ToolboxPicture> pictures;
    for (int id = 30000; id <= 30020; ++id) {
        SCOPED_TRACE(id);
        const server::Resource* bmp = server::FindResource(server::kBitmapResource, id);
        ASSERT_TRUE(bmp);
        // A row takes 16 * 3 = 48 bytes, already a multiple of four, so no padding is added: 40 +
        // 720 = 760.
        ASSERT_EQ(bmp->data.size(), 40u + 16 * 15 * 3);
        EXPECT_EQ(Read32(bmp->data, 0), 40u);
        EXPECT_EQ(Read32(bmp->data, 4), 16u);
        EXPECT_EQ(Read32(bmp->data, 8), 15u);
        // Offset 14 holds the low byte of the bits per pixel.
        EXPECT_EQ(bmp->data[14], 24);

        auto picture = server::ToolboxPixels(id);
        ASSERT_TRUE(picture);
        EXPECT_TRUE(pictures.insert(*picture).second) << "same picture as another control";
        // The glyph stands out from the background it is drawn on.
        int drawn = 0;
        for (uint32_t px : *picture) drawn += px != 0xC0C0C0;
        EXPECT_GT(drawn, 20);
        // Bottom-up rows: the last row of the picture comes first after the header.
        uint32_t bottomLeft = (*picture)[14 * 16];
        // Pixels are stored blue first, so byte 40 is the low byte of 0xRRGGBB and byte 42 the
        // high one.
        EXPECT_EQ(bmp->data[40], bottomLeft & 0xFF);
        EXPECT_EQ(bmp->data[42], (bottomLeft >> 16) & 0xFF);
    }
    EXPECT_FALSE(server::FindResource(server::kBitmapResource, 30021));
    for (const server::ClassRecord& r : server::ClassTable())
        if (r.IsControl()) {
            EXPECT_EQ(server::ToolboxClassName(r.toolboxBitmap), r.name);
        }
}

TEST(Resources, VersionBlockMarksASelfRegisteringServer) {
    const server::Resource* version = server::FindResource(server::kVersionResource, 1);
    ASSERT_TRUE(version);
    std::string text(version->data.begin(), version->data.end());
    // The leading newline demands that the name starts a line.
    EXPECT_NE(text.find("\nOLESelfRegister="), std::string::npos);
    bool found = false;
    for (const auto& [name, value] : server::VersionEntries()) found |= name == "OLESelfRegister";
    EXPECT_TRUE(found);
}

TEST(Resources, TypeLibraryIsEmbedded) {
    const server::Resource* tlb = server::FindResource(server::kTypeLibResource, 1);
    ASSERT_TRUE(tlb);
    std::string text(tlb->data.begin(), tlb->data.end());
    EXPECT_EQ(text, server::ListTypeLibrary(server::TypeLibrary()));
}

}  // namespace
