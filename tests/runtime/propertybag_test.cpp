// Property bags: defaults, the equality rules, names, conversions.
#include <gtest/gtest.h>

#include <functional>

#include "host/runtime/errors.h"
#include "host/runtime/propertybag.h"

namespace runtime_test {
namespace {

using base::Variant;
using runtime::PropertyBag;

// Property bags are written to and read from as a control would do it, directly and late-bound. A
// write compares the value with its default and keeps an entry only when they differ, so a reader
// has to pass the same default to get the value back. Typed readers convert what is stored; when
// that fails they return the caller's default and report to the error sink. Names match whatever
// their case.
TEST(PropertyBag, ReadGivesTheStoredValueOrTheDefault) {
    PropertyBag bag;
    EXPECT_EQ(bag.ReadProperty("X", Variant(int32_t{5})).ToLong(), 5);
    EXPECT_TRUE(bag.ReadProperty("X").IsEmpty());
    bag.WriteProperty("X", Variant(int32_t{6}), Variant(int32_t{5}));
    // The stored 6 wins over the default passed here, and is found under the lower-case name.
    EXPECT_EQ(bag.ReadProperty("x", Variant(int32_t{5})).ToLong(), 6);
    EXPECT_EQ(bag.ReadLong("x", 5), 6);
}

TEST(PropertyBag, AValueEqualToItsDefaultIsNotStored) {
    auto font = runtime::StdFont::Create("Verdana", 8.25);
    // A separate object with equal attributes, so the "same font attributes" row fails if fonts
    // are compared by identity.
    auto sameFont = font->Clone();
    // A font that differs from `font` in one attribute.
    auto fontWith = [&](const std::function<void(runtime::StdFont&)>& change) {
        // The change is made to a clone, because `font` itself is the default in the rows that
        // follow and must stay as it is.
        auto other = font->Clone();
        change(*other);
        return Variant(base::ObjectRef(other));
    };
    auto picture = runtime::StdPicture::Empty();
    base::ObjectRef nothing;
    // Numbers compare by value across types: Currency 82500 is scaled by 10000 and equals 8.25,
    // and Boolean True equals -1. Text never equals a number here, not even "5" and 5, and an
    // Empty default differs even from 0.
    struct Case {
        const char* what;
        Variant value, def;
        bool stored;
    } cases[] = {
        {"equal Long", Variant(int32_t{5}), Variant(int32_t{5}), false},
        {"other Long", Variant(int32_t{6}), Variant(int32_t{5}), true},
        {"Integer and Single of one value", Variant(int16_t{3}), Variant(3.0f), false},
        {"Boolean True and -1", Variant::FromBool(true), Variant(int32_t{-1}), false},
        {"Currency and Double", Variant::Currency(82500), Variant(8.25), false},
        {"equal strings", Variant("abc"), Variant("abc"), false},
        {"strings differ in case", Variant("abc"), Variant("ABC"), true},
        {"text and number", Variant("5"), Variant(int32_t{5}), true},
        {"Empty default", Variant(int32_t{0}), Variant(), true},
        {"same font attributes", Variant(base::ObjectRef(font)), Variant(base::ObjectRef(sameFont)),
         false},
        {"font of another name", fontWith([](auto& f) { f.SetName("Arial"); }),
         Variant(base::ObjectRef(font)), true},
        {"font of another size", fontWith([](auto& f) { f.SetSize(9); }),
         Variant(base::ObjectRef(font)), true},
        {"bold font", fontWith([](auto& f) { f.SetBold(true); }), Variant(base::ObjectRef(font)),
         true},
        {"italic font", fontWith([](auto& f) { f.SetItalic(true); }),
         Variant(base::ObjectRef(font)), true},
        {"underlined font", fontWith([](auto& f) { f.SetUnderline(true); }),
         Variant(base::ObjectRef(font)), true},
        {"struck-through font", fontWith([](auto& f) { f.SetStrikethrough(true); }),
         Variant(base::ObjectRef(font)), true},
        {"font of another weight, not bold", fontWith([](auto& f) { f.SetWeight(500); }),
         Variant(base::ObjectRef(font)), true},
        {"font of another character set", fontWith([](auto& f) { f.SetCharset(2); }),
         Variant(base::ObjectRef(font)), true},
        {"picture, Nothing default", Variant(base::ObjectRef(picture)), Variant(nothing), true},
        {"Nothing, Nothing default", Variant(nothing), Variant(nothing), false},
    };
    for (const Case& c : cases) {
        // A fresh bag for each case, since they all write the same name and an earlier entry would
        // blur the result.
        PropertyBag bag;
        bag.WriteProperty("X", c.value, c.def);
        EXPECT_EQ(bag.Contains("X"), c.stored) << c.what;
    }
}

TEST(PropertyBag, NamesAreOneWhateverTheirCase) {
    PropertyBag bag;
    bag.WriteProperty("Caption", Variant("a"));
    bag.WriteProperty("CAPTION", Variant("b"));
    EXPECT_EQ(bag.Entries().size(), 1u);
    EXPECT_EQ(bag.ReadString("caption", ""), "b");
    bag.WriteProperty("caption", Variant("z"), Variant("z"));  // equal to default: dropped
    // The write has to erase the earlier "b", not merely skip storing "z"; otherwise a later read
    // would return the old value instead of the default.
    EXPECT_TRUE(bag.Empty());
}

TEST(PropertyBag, StoredValuesOfAnotherTypeAreConvertedOrDefaultedAndReported) {
    std::vector<std::string> reports;
    runtime::SetErrorSink([&](const base::Error& e, std::string_view where) {
        reports.push_back(std::string(where) + " " + std::to_string(e.number));
    });
    PropertyBag bag;
    // The owner name becomes the prefix of each report, as in "b1.Bad".
    bag.SetOwnerName("b1");
    bag.WriteProperty("N", Variant("12"));
    bag.WriteProperty("Bad", Variant("twelve"));
    bag.WriteProperty("Big", Variant(int32_t{100000}));
    bag.WriteProperty("Flag", Variant("True"));
    EXPECT_EQ(bag.ReadLong("N", 0), 12);
    EXPECT_EQ(bag.ReadLong("Bad", 7), 7);
    // 100000 does not fit a 16-bit Integer (at most 32767), so the read reports overflow, error 6,
    // and returns the default 3.
    EXPECT_EQ(bag.ReadInteger("Big", 3), 3);
    EXPECT_TRUE(bag.ReadBool("Flag", false));
    EXPECT_EQ(bag.ReadFont("N", nullptr), nullptr);
    // Reports come in the order of the reads. The conversions of "12" to a Long and "True" to a
    // Boolean succeed and leave no entry; reading the text in N as a font is a type mismatch, 13.
    EXPECT_EQ(reports, (std::vector<std::string>{"b1.Bad 13", "b1.Big 6", "b1.N 13"}));
    // The sink refers to the local `reports`, so it must be taken out before the test returns.
    runtime::SetErrorSink(nullptr);
}

TEST(PropertyBag, FontsAreStoredAndReadAsCopies) {
    PropertyBag bag;
    auto font = runtime::StdFont::Create("Verdana", 8.25);
    bag.WriteFont("Font", font);
    // Changes the caller's font after the write; the bag must still give 8.25.
    font->SetSize(20);
    auto read = bag.ReadFont("Font", nullptr);
    ASSERT_NE(read, nullptr);
    EXPECT_NE(read, font);
    EXPECT_DOUBLE_EQ(read->Size(), 8.25);
    EXPECT_NE(bag.ReadFont("Font", nullptr), read);
    // With no entry the caller's own default comes back, the same object and not a copy.
    EXPECT_EQ(bag.ReadFont("Missing", font), font);
}

TEST(PropertyBag, TheBagIsALateBoundObject) {
    auto bag = std::make_shared<PropertyBag>();
    runtime::CallMethod(bag, "WriteProperty",
                        {Variant("Speed"), Variant(int32_t{4}), Variant(int32_t{4})});
    EXPECT_FALSE(bag->Contains("Speed"));
    // Without the third argument there is no default to equal, so 3 is stored; the method name,
    // too, is found in lower case.
    runtime::CallMethod(bag, "writeproperty", {Variant("Speed"), Variant(int32_t{3})});
    // The default passed is 4, so a result of 3 can only come from the bag.
    EXPECT_EQ(
        runtime::CallMethod(bag, "ReadProperty", {Variant("SPEED"), Variant(int32_t{4})}).ToLong(),
        3);
    EXPECT_TRUE(runtime::CallMethod(bag, "ReadProperty", {Variant("Other")}).IsEmpty());
}

}  // namespace
}  // namespace runtime_test
