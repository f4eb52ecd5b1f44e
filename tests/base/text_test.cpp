/*
 * Checks the text helpers of host/base/text.h, which take UTF-8 strings but count, cut and search
 * them in 16-bit units. It also covers conversion to and from Windows-1252 and UTF-16, case
 * mapping, comparison in two modes and trimming. Characters beyond ASCII are written as escaped
 * bytes, so the expected results do not depend on the encoding of the source.
 */
#include "host/base/text.h"

#include <gtest/gtest.h>

namespace {

TEST(Ansi, Windows1252RoundTrip) {
    struct Case {
        const char* utf8;
        const char* ansi;
    } cases[] = {
        {"abc", "abc"},
        {"caf\xC3\xA9", "caf\xE9"},
        {"\xE2\x82\xAC", "\x80"},  // euro sign
        {"\xE2\x80\x9C"
         "q"
         "\xE2\x80\x9D",
         "\x93q\x94"},
        {"\xC5\xB8", "\x9F"},  // Y with diaeresis
        {"\xC3\xBF", "\xFF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base::Utf8ToAnsi(c.utf8), c.ansi) << c.utf8;
        EXPECT_EQ(base::AnsiToUtf8(c.ansi), c.utf8) << c.utf8;
    }
}

TEST(Ansi, UnmappableAndMalformedBecomeQuestionMarks) {
    // A well-formed character that Windows-1252 lacks gives one question mark however many bytes
    // it has, but in the overlong and surrogate rows each byte gives its own. The literal "a\xFF"
    // is split from "b" because b is a hex digit and would join the escape.
    struct Case {
        const char* utf8;
        const char* ansi;
    } cases[] = {
        {"\xE4\xB8\xAD", "?"},        // a CJK character
        {"\xF0\x9F\x98\x80!", "?!"},  // outside the 16-bit plane
        {"a\xFF"
         "b",
         "a?b"},                  // stray byte
        {"\xC3", "?"},            // truncated sequence
        {"\xC0\xAF", "??"},       // overlong form
        {"\xED\xA0\x80", "???"},  // encoded surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(base::Utf8ToAnsi(c.utf8), c.ansi) << c.utf8;
    // The five bytes that Windows-1252 leaves unassigned survive a round trip.
    std::string undefined = "\x81\x8D\x8F\x90\x9D";
    EXPECT_EQ(base::Utf8ToAnsi(base::AnsiToUtf8(undefined)), undefined);
}

TEST(Utf16, LengthAndConversions) {
    EXPECT_EQ(base::Len16(""), 0);
    EXPECT_EQ(base::Len16("caf\xC3\xA9"), 4);
    EXPECT_EQ(base::Len16("\xF0\x9F\x98\x80"), 2);
    EXPECT_EQ(base::Utf8ToUtf16("\xF0\x9F\x98\x80"), std::u16string(u"\xD83D\xDE00"));
    EXPECT_EQ(base::Utf16ToUtf8(u"\xD83D\xDE00"), "\xF0\x9F\x98\x80");
    // A lone surrogate has no UTF-8 form, so it becomes U+FFFD.
    EXPECT_EQ(base::Utf16ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}

TEST(Utf16, SubstringsCountCodeUnits) {
    // Positions start at 1 and count units, so z is found at 3 although it is the fifth
    // character's byte offset in no sense: the two bytes of e acute count once. A start of 0 acts
    // as 1 without shortening the length.
    const char* text = "a\xC3\xA9z";  // a, e acute, z
    EXPECT_EQ(base::Mid16(text, 2, 1), "\xC3\xA9");
    EXPECT_EQ(base::Mid16(text, 2), "\xC3\xA9z");
    EXPECT_EQ(base::Mid16(text, 10), "");
    EXPECT_EQ(base::Mid16(text, 0, 2), "a\xC3\xA9");
    EXPECT_EQ(base::Left16(text, 5), text);
    EXPECT_EQ(base::Right16(text, 2), "\xC3\xA9z");
    EXPECT_EQ(base::Left16(text, -1), "");
    EXPECT_EQ(base::InStr16(text, "z"), 3);
    EXPECT_EQ(base::InStr16(text, "q"), 0);
    EXPECT_EQ(base::InStr16(text, "a", 2), 0);
    EXPECT_EQ(base::InStr16(text, "", 99), 0);
}

TEST(Case, LowerAndUpperBeyondAscii) {
    EXPECT_EQ(base::UCase("abc \xC3\xA9\xC3\xBF \xC5\x93"), "ABC \xC3\x89\xC5\xB8 \xC5\x92");
    EXPECT_EQ(base::LCase("ABC \xC3\x89 \xD0\x96"), "abc \xC3\xA9 \xD0\xB6");
    // These two signs are 32 apart in Latin-1, just like its letter pairs, so a plain shift by 32
    // would turn one into the other.
    EXPECT_EQ(base::UCase("\xC3\x97\xC3\xB7"), "\xC3\x97\xC3\xB7");  // times and divide stay
    EXPECT_EQ(base::UCase("\xC3\x9F"), "\xC3\x9F");                  // sharp s has no single upper
}

TEST(Compare, BinaryAndText) {
    // Binary puts "B" before "a" because 66 is less than 97; Text ignores case, so the order turns
    // round.
    struct Case {
        const char* a;
        const char* b;
        int binary, text;
    } cases[] = {
        {"abc", "abc", 0, 0},
        {"abc", "ABC", 1, 0},
        {"ab", "abc", -1, -1},
        {"B", "a", -1, 1},
        {"", "", 0, 0},
        {"\xC3\xA9", "\xC3\x89", 1, 0},
        // U+FF5E sorts after a supplementary character in UTF-8 but before it in 16-bit units.
        {"\xEF\xBD\x9E", "\xF0\x9F\x98\x80", 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base::CompareText(c.a, c.b, base::CompareMode::Binary), c.binary)
            << c.a << " " << c.b;
        EXPECT_EQ(base::CompareText(c.a, c.b, base::CompareMode::Text), c.text)
            << c.a << " " << c.b;
    }
}

TEST(Trim, RemovesSpacesOnly) {
    EXPECT_EQ(base::Trim("  a b  "), "a b");
    EXPECT_EQ(base::LTrim("  a "), "a ");
    EXPECT_EQ(base::RTrim(" a  "), " a");
    EXPECT_EQ(base::Trim("\ta\t"), "\ta\t");
    EXPECT_EQ(base::Trim("   "), "");
}

}  // namespace
