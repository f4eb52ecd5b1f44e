#include "host/base/variant.h"

#include <gtest/gtest.h>

#include <functional>

#include "host/base/error.h"
#include "tests/support/errors.h"

namespace {

using base::Variant;
using base::VarType;

using test_support::ErrorNumberOf;

// A minimal concrete Object, so that a Variant can hold a live object and TypeNameOf has a name to
// ask it for.
struct Thing : base::Object {
    std::string TypeName() const override { return "Thing"; }
};

TEST(Variant, ConstructorsGiveTheirTypes) {
    // The C++ type of the argument picks the tag: int16_t gives Integer, int gives Long. Currency,
    // Date, Error and Boolean need their named factories, since a bare int or double would become
    // a plain number.
    struct Case {
        Variant value;
        VarType type;
    } cases[] = {
        {Variant(), VarType::Empty},
        {Variant::Null(), VarType::Null},
        {Variant(int16_t{1}), VarType::Integer},
        {Variant(1), VarType::Long},
        {Variant(1.5f), VarType::Single},
        {Variant(1.5), VarType::Double},
        {Variant::Currency(15000), VarType::Currency},
        {Variant::Date(1), VarType::Date},
        {Variant("x"), VarType::String},
        {Variant(std::string("x")), VarType::String},
        {Variant(base::ObjectRef()), VarType::Object},
        {Variant::ErrorValue(5), VarType::Error},
        {Variant::FromBool(true), VarType::Boolean},
        {Variant(uint8_t{7}), VarType::Byte},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.Type(), c.type);
    // True reads as -1, not 1, so code that compares the integer with 1 would go wrong.
    EXPECT_EQ(Variant::FromBool(true).ToInteger(), -1);
    EXPECT_EQ(Variant::FromBool(false).ToBoolean(), base::kFalse);
    EXPECT_TRUE(Variant(base::ObjectRef()).IsNothing());
    EXPECT_TRUE(Variant(nullptr).IsNothing());
}

TEST(Variant, ToStringFollowsTheRuntime) {
    // Currency counts ten-thousandths, so 12345 is 1.2345 and 5 is 0.0005. A Date counts days with
    // the time as the fraction: .5 is noon, a whole number shows no time, and 0.25, with no day
    // part, shows the time alone.
    struct Case {
        Variant value;
        const char* text;
    } cases[] = {
        {Variant(), ""},
        {Variant(int16_t{-5}), "-5"},
        {Variant(1.0 / 3), "0.333333333333333"},
        {Variant(1.0f / 3), "0.3333333"},
        {Variant::FromBool(true), "True"},
        {Variant::FromBool(false), "False"},
        {Variant::Currency(12345), "1.2345"},
        {Variant::Currency(-20000), "-2"},
        {Variant::Currency(5), "0.0005"},
        {Variant(uint8_t{255}), "255"},
        {Variant::ErrorValue(5), "Error 5"},
        {Variant::Date(46377.5), "12/21/2026 12:00:00 PM"},
        {Variant::Date(46377), "12/21/2026"},
        {Variant::Date(0.25), "6:00:00 AM"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.ToString(), c.text);
}

TEST(Variant, NumericConversionsApplyTheNumberRules) {
    EXPECT_EQ(Variant(2.5).ToInteger(), 2);
    EXPECT_EQ(Variant("3.5").ToLong(), 4);
    EXPECT_EQ(Variant(" 12 ").ToDouble(), 12);
    EXPECT_EQ(Variant("&H10").ToInteger(), 16);
    EXPECT_EQ(Variant().ToLong(), 0);
    EXPECT_EQ(Variant::Currency(25000).ToLong(), 2);  // 2.5 to even
    EXPECT_EQ(Variant::Currency(35000).ToLong(), 4);
    EXPECT_EQ(Variant::Currency(-25000).ToLong(), -2);
    // The result is the scaled count: 1.23456 * 10000 is 12345.6, which rounds to 12346.
    EXPECT_EQ(Variant(1.23456).ToCurrency(), 12346);
    EXPECT_FLOAT_EQ(Variant(0.1).ToSingle(), 0.1f);
    EXPECT_EQ(Variant(200).ToByte(), 200);
    EXPECT_TRUE(Variant("true").ToBool());
    EXPECT_FALSE(Variant("0").ToBool());
    // Truth is tested on the value before any rounding; as an integer 0.1 would be 0 and so False.
    EXPECT_TRUE(Variant(0.1).ToBool());
}

TEST(Variant, BadConversionsRaiseTheirErrors) {
    struct Case {
        std::function<void()> action;
        int number;
    } cases[] = {
        {[] { Variant("abc").ToLong(); }, 13},    {[] { Variant("12abc").ToDouble(); }, 13},
        {[] { Variant("maybe").ToBool(); }, 13},  {[] { Variant(40000).ToInteger(); }, 6},
        {[] { Variant(-1).ToByte(); }, 6},        {[] { Variant(1e300).ToCurrency(); }, 6},
        {[] { Variant(1e7).ToDate(); }, 6},       {[] { Variant::Null().ToLong(); }, 94},
        {[] { Variant::Null().ToString(); }, 94}, {[] { Variant::ErrorValue(5).ToLong(); }, 13},
        {[] { Variant(5).ToObject(); }, 13},      {[] { Variant(base::ObjectRef()).ToLong(); }, 13},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorNumberOf(c.action), c.number);
}

TEST(Variant, ByRefReadsAndWritesTheTarget) {
    Variant cancel = Variant::FromBool(false);
    Variant ref = Variant::ByRef(&cancel);
    EXPECT_TRUE(ref.IsByRef());
    EXPECT_EQ(ref.Type(), VarType::Boolean);
    ref.Assign(Variant::FromBool(true));
    EXPECT_EQ(cancel.ToBoolean(), base::kTrue);
    EXPECT_FALSE(cancel.IsByRef());

    // A reference made from a reference points at the same target; a copy of a reference is
    // still a reference.
    Variant again = Variant::ByRef(&ref);
    Variant copy = ref;
    // The write replaces the type as well as the value: cancel turns from Boolean into String, and
    // copy sees it at once.
    again.Assign(Variant("text"));
    EXPECT_EQ(cancel.ToString(), "text");
    EXPECT_EQ(copy.ToString(), "text");
    // Compares addresses, because an equal value in another Variant would not prove that the copy
    // is still a reference.
    EXPECT_EQ(&copy.Deref(), &cancel);

    // Assigning a reference copies the value, never the reference.
    Variant plain;
    plain.Assign(ref);
    EXPECT_FALSE(plain.IsByRef());
    EXPECT_EQ(plain.ToString(), "text");
    ref.Assign(ref);  // self-assignment through the reference keeps the value
    EXPECT_EQ(cancel.ToString(), "text");
}

TEST(Variant, ReferenceChainsAndLoopsStayBounded) {
    Variant final(5), middle, outer;
    // This must come before middle becomes a reference. Made afterwards, it would point straight
    // at final, and the two-step chain would not be tested.
    Variant toMiddle = Variant::ByRef(&middle);
    middle = Variant::ByRef(&final);  // a reference written into a referenced Variant
    EXPECT_EQ(toMiddle.ToLong(), 5);
    // The write has to follow the chain to its end; replacing the reference held in middle would
    // leave final at 5.
    toMiddle.Assign(Variant(6));
    EXPECT_EQ(final.ToLong(), 6);

    // A walk that stops only at a plain value would never end here. The test asks only that Type
    // returns without throwing, not which type it gives.
    outer = Variant::ByRef(&outer);  // refers to itself
    Variant loop = Variant::ByRef(&outer);
    EXPECT_NO_THROW(loop.Type());
}

TEST(Variant, ObjectsAndTypeNames) {
    auto thing = std::make_shared<Thing>();
    Variant v(thing);
    EXPECT_TRUE(v.IsObject());
    EXPECT_EQ(v.ToObject(), thing);
    EXPECT_EQ(base::TypeNameOf(v), "Thing");
    EXPECT_EQ(base::TypeNameOf(Variant(base::ObjectRef())), "Nothing");
    EXPECT_EQ(base::TypeNameOf(Variant(int16_t{1})), "Integer");
    // Objects are equal by identity: another Variant on the same Thing matches, a second Thing
    // does not.
    EXPECT_TRUE(v.Equals(Variant(base::ObjectRef(thing))));
    EXPECT_FALSE(v.Equals(Variant(base::ObjectRef(std::make_shared<Thing>()))));
}

TEST(Variant, EqualityComparesValues) {
    // Values are converted before they are compared, so numeric types mix, text can match a
    // number, and Empty equals both "" and 0. Text that is no number makes the result false, where
    // ToLong would raise error 13.
    EXPECT_EQ(Variant(int16_t{3}), Variant(3.0));
    EXPECT_EQ(Variant(3), Variant("3"));
    EXPECT_EQ(Variant(), Variant(""));
    EXPECT_EQ(Variant(), Variant(0));
    EXPECT_EQ(Variant::FromBool(true), Variant(-1));
    EXPECT_EQ(Variant::Null(), Variant::Null());
    EXPECT_FALSE(Variant::Null() == Variant());
    EXPECT_FALSE(Variant("a") == Variant("A"));
    EXPECT_FALSE(Variant(3) == Variant("three"));
    EXPECT_EQ(Variant::Currency(15000), Variant(1.5));
}

TEST(Variant, IsNumeric) {
    // Empty and Boolean count as numeric, but a Date does not, although it is built from a number.
    EXPECT_TRUE(Variant().IsNumeric());
    EXPECT_TRUE(Variant(" 1.5 ").IsNumeric());
    EXPECT_TRUE(Variant::FromBool(true).IsNumeric());
    EXPECT_FALSE(Variant("1.5x").IsNumeric());
    EXPECT_FALSE(Variant::Null().IsNumeric());
    EXPECT_FALSE(Variant::Date(1).IsNumeric());
}

TEST(Error, CarriesNumberSourceAndStandardText) {
    try {
        base::Raise(380, "riDadude");
        // Reached only if Raise returns; without it a missing throw would pass unnoticed.
        FAIL();
    } catch (const base::Error& e) {
        EXPECT_EQ(e.number, 380);
        EXPECT_EQ(e.source, "riDadude");
        EXPECT_EQ(e.description, "Invalid property value");
        EXPECT_STREQ(e.what(), "Invalid property value");
    }
    try {
        // A description given by the caller takes the place of the standard text.
        base::Raise(32755, "QzCommonDialog user control", "Cancel was selected.");
    } catch (const base::Error& e) {
        EXPECT_EQ(e.description, "Cancel was selected.");
    }
    // The last row has no text of its own and gets the general one.
    struct Case {
        int number;
        const char* text;
    } cases[] = {{5, "Invalid procedure call or argument"},
                 {6, "Overflow"},
                 {9, "Subscript out of range"},
                 {11, "Division by zero"},
                 {13, "Type mismatch"},
                 {91, "Object variable or With block variable not set"},
                 {424, "Object required"},
                 {438, "Object doesn't support this property or method"},
                 {12345, "Application-defined or object-defined error"}};
    for (const Case& c : cases) EXPECT_EQ(base::StandardErrorText(c.number), c.text);
}

}  // namespace
