/*
 * Checks the conversions between a GUID and its text and byte forms. One sample, whose bytes
 * differ within each field, runs through formatting, parsing and the byte conversions, so swapped
 * bytes show up.
 */
#include "host/platform/ole/guid.h"

#include <gtest/gtest.h>

namespace {

constexpr GUID kSample = {
    0x12345678, 0x9ABC, 0xDEF0, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};

TEST(Guid, FormatsBracedUpperCase) {
    EXPECT_EQ(ole::FormatGuid(kSample), "{12345678-9ABC-DEF0-0123-456789ABCDEF}");
    EXPECT_EQ(ole::FormatGuid(GUID_NULL), "{00000000-0000-0000-0000-000000000000}");
}

TEST(Guid, ParsesWithOrWithoutBracesInAnyCase) {
    for (const char* text :
         {"{12345678-9ABC-DEF0-0123-456789ABCDEF}", "12345678-9abc-def0-0123-456789abcdef"}) {
        auto parsed = ole::ParseGuid(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(*parsed, kSample);
    }
}

TEST(Guid, RefusesMalformedText) {
    // In order: empty, no closing brace, a G that is no hex digit, no dashes, a last group one
    // digit short, a plus for a dash, and round brackets.
    for (const char* text :
         {"", "{12345678-9ABC-DEF0-0123-456789ABCDEF", "12345678-9ABC-DEF0-0123-456789ABCDEG",
          "123456789ABCDEF00123456789ABCDEF", "{12345678-9ABC-DEF0-0123-456789ABCDE}",
          "{12345678+9ABC-DEF0-0123-456789ABCDEF}", "(12345678-9ABC-DEF0-0123-456789ABCDEF)"})
        EXPECT_FALSE(ole::ParseGuid(text)) << text;
}

TEST(Guid, BytesAreLittleEndianFieldsThenData4) {
    auto bytes = ole::GuidBytes(kSample);
    // 0x12345678 is stored as 78 56 34 12; Data4 keeps its order.
    const uint8_t expected[16] = {0x78, 0x56, 0x34, 0x12, 0xBC, 0x9A, 0xF0, 0xDE,
                                  0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    for (size_t i = 0; i < 16; ++i) EXPECT_EQ(bytes[i], expected[i]) << i;
    EXPECT_EQ(ole::GuidFromBytes(bytes.data()), kSample);
}

}  // namespace
