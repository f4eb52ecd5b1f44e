#include "host/base/variant.h"

#include <cmath>
#include <limits>
#include <utility>

#include "host/base/error.h"
#include "host/base/format.h"
#include "host/base/numbers.h"
#include "host/base/text.h"

namespace base {

namespace {

constexpr int32_t kErrInvalidUseOfNull = 94;
// The largest int64_t divided by 10000; a double can only hold it approximately, so ToCurrency
// checks again after scaling.
constexpr double kCurrencyLimit = 922337203685477.5807;

[[noreturn]] void Mismatch() {
    Raise(kErrTypeMismatch);
}

// A text converted to a number: the whole text must read as one.
double NumberOfText(const std::string& text) {
    if (!IsNumberText(text)) Mismatch();
    return TextValue(text);
}

// Currency keeps four decimals exactly; as text it drops trailing zeros.
std::string CurrencyText(int64_t scaled) {
    bool negative = scaled < 0;
    // Negating in unsigned arithmetic also works for the lowest int64_t, whose magnitude has no
    // signed counterpart.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(scaled) : scaled;
    std::string text = std::to_string(magnitude / 10000);
    uint64_t fraction = magnitude % 10000;
    if (fraction != 0) {
        std::string digits = std::to_string(fraction);
        // Restores leading zeros lost by to_string. For -10500 the whole part is 1 and the
        // fraction 500 becomes "0500", then "05", giving "-1.05". A nonzero fraction guarantees
        // that the trimming loop stops.
        digits.insert(0, 4 - digits.size(), '0');
        while (digits.back() == '0') digits.pop_back();
        text += "." + digits;
    }
    return negative ? "-" + text : text;
}

}  // namespace

Object::~Object() = default;

Variant::Variant(int16_t value) : m_type(VarType::Integer), m_int(value) {}
Variant::Variant(int32_t value) : m_type(VarType::Long), m_int(value) {}
// Widening a float to double is exact, so ToString can narrow it back without loss.
Variant::Variant(float value) : m_type(VarType::Single), m_double(value) {}
Variant::Variant(double value) : m_type(VarType::Double), m_double(value) {}
Variant::Variant(std::string value) : m_type(VarType::String), m_string(std::move(value)) {}
// A null pointer becomes an empty text, because constructing a std::string from null is undefined.
// The nullptr literal takes its own constructor and gives Nothing.
Variant::Variant(const char* value) : m_type(VarType::String), m_string(value ? value : "") {}
Variant::Variant(ObjectRef value) : m_type(VarType::Object), m_object(std::move(value)) {}
Variant::Variant(uint8_t value) : m_type(VarType::Byte), m_int(value) {}

Variant Variant::FromBool(bool value) {
    Variant v;
    v.m_type = VarType::Boolean;
    v.m_int = value ? kTrue : kFalse;
    return v;
}

Variant Variant::Null() {
    Variant v;
    v.m_type = VarType::Null;
    return v;
}

Variant Variant::Currency(int64_t scaledBy10000) {
    Variant v;
    v.m_type = VarType::Currency;
    v.m_int = scaledBy10000;
    return v;
}

Variant Variant::Date(double daysSince18991230) {
    Variant v;
    v.m_type = VarType::Date;
    v.m_double = daysSince18991230;
    return v;
}

Variant Variant::ErrorValue(int32_t number) {
    Variant v;
    v.m_type = VarType::Error;
    v.m_int = number;
    return v;
}

// The target is not owned and must outlive the reference. A null target gives an ordinary Empty
// Variant, for which IsByRef is false.
Variant Variant::ByRef(Variant* target) {
    Variant v;
    // A reference to a reference points at the final target.
    v.m_ref = target ? &target->Deref() : nullptr;
    if (v.m_ref) v.m_type = VarType::Empty;
    return v;
}

VarType Variant::Type() const {
    return Deref().m_type;
}

// A reference stored into a referenced Variant can make a chain (or, written into its own
// target, a loop); the walk is bounded so that either ends at a Variant.
Variant& Variant::Deref() {
    Variant* v = this;
    // After kMaxRefDepth steps the Variant reached is used with its own stored fields, even if it
    // still holds a reference.
    for (int depth = 0; v->m_ref && depth < kMaxRefDepth; ++depth) v = v->m_ref;
    return *v;
}

const Variant& Variant::Deref() const {
    // The cast only reuses the walk above, which modifies nothing.
    return const_cast<Variant*>(this)->Deref();
}

bool Variant::IsNothing() const {
    const Variant& v = Deref();
    return v.m_type == VarType::Object && !v.m_object;
}

bool Variant::IsNumeric() const {
    const Variant& v = Deref();
    switch (v.m_type) {
        case VarType::Empty:
        case VarType::Integer:
        case VarType::Long:
        case VarType::Single:
        case VarType::Double:
        case VarType::Currency:
        case VarType::Boolean:
        case VarType::Byte:
            return true;
        case VarType::String:
            return IsNumberText(v.m_string);
        default:
            return false;
    }
}

double Variant::ToDouble() const {
    const Variant& v = Deref();
    switch (v.m_type) {
        case VarType::Empty:
            return 0;
        case VarType::Null:
            // There is no break because Raise does not return; Mismatch relies on the same.
            Raise(kErrInvalidUseOfNull);
        case VarType::Integer:
        case VarType::Long:
        case VarType::Boolean:
        case VarType::Byte:
            // A true Boolean is stored as -1 and therefore converts to -1, not 1.
            return static_cast<double>(v.m_int);
        case VarType::Single:
        case VarType::Double:
        case VarType::Date:
            return v.m_double;
        case VarType::Currency:
            return static_cast<double>(v.m_int) / 10000.0;
        case VarType::String:
            return NumberOfText(v.m_string);
        default:
            Mismatch();
    }
}

// Narrowing, and any range error that comes with it, is left to CInt.
int16_t Variant::ToInteger() const {
    return CInt(ToDouble());
}
int32_t Variant::ToLong() const {
    const Variant& v = Deref();
    if (v.m_type == VarType::Currency) {
        // Exact halves of a currency round to even without passing through a double.
        int64_t whole = v.m_int / 10000, rest = v.m_int % 10000;
        // Division truncates toward zero, so rest carries the sign of the value. 25000 leaves 2
        // and 5000 and stays 2, 35000 goes from 3 to 4, and -35000 from -3 to -4.
        if (rest > 5000 || (rest == 5000 && (whole & 1))) ++whole;
        if (rest < -5000 || (rest == -5000 && (whole & 1))) --whole;
        // The range is tested in 64 bits before the cast, since a Currency can exceed a Long many
        // times over.
        if (whole < std::numeric_limits<int32_t>::min() ||
            whole > std::numeric_limits<int32_t>::max())
            Raise(kErrOverflow);
        return static_cast<int32_t>(whole);
    }
    return CLng(ToDouble());
}
float Variant::ToSingle() const {
    return CSng(ToDouble());
}
uint8_t Variant::ToByte() const {
    return CByte(ToDouble());
}

int64_t Variant::ToCurrency() const {
    const Variant& v = Deref();
    // Returned unchanged, because a trip through double would lose digits in large amounts.
    if (v.m_type == VarType::Currency) return v.m_int;
    double value = ToDouble();
    // Written as a negated comparison so that NaN, which fails every ordering, also raises
    // overflow.
    if (!(std::fabs(value) <= kCurrencyLimit)) Raise(kErrOverflow);
    double scaled = RoundHalfEven(value * 10000.0);
    // The upper literal rounds to 2^63 as a double, one more than int64_t can hold. Values near
    // the limit can reach it after scaling, and casting them would be undefined.
    if (scaled >= 9223372036854775807.0 || scaled < -9223372036854775807.0) Raise(kErrOverflow);
    return static_cast<int64_t>(scaled);
}

double Variant::ToDate() const {
    const Variant& v = Deref();
    double date = 0;
    // A text is tried as a date first and only then as a plain day number.
    if (v.m_type == VarType::String && ParseDateText(v.m_string, &date)) return date;
    date = v.m_type == VarType::String ? NumberOfText(v.m_string) : ToDouble();
    // 1 January 100 .. 31 December 9999, the range a date can name.
    if (!(date >= -657434.0 && date < 2958466.0)) Raise(kErrOverflow);
    return date;
}

bool Variant::ToBool() const {
    const Variant& v = Deref();
    if (v.m_type == VarType::String) {
        // The two words are matched without regard to case before the text is tried as a number;
        // "0.5" is true because only zero is false.
        if (CompareText(v.m_string, "True", CompareMode::Text) == 0) return true;
        if (CompareText(v.m_string, "False", CompareMode::Text) == 0) return false;
        return NumberOfText(v.m_string) != 0;
    }
    return ToDouble() != 0;
}

Boolean Variant::ToBoolean() const {
    return ToBool() ? kTrue : kFalse;
}

std::string Variant::ToString() const {
    const Variant& v = Deref();
    switch (v.m_type) {
        case VarType::Empty:
            return "";
        case VarType::Null:
            Raise(kErrInvalidUseOfNull);
        case VarType::Integer:
        case VarType::Long:
        case VarType::Byte:
            return std::to_string(v.m_int);
        case VarType::Single:
            // Narrowing gives NumberText the original float, not its widened double.
            return NumberText(static_cast<float>(v.m_double));
        case VarType::Double:
            return NumberText(v.m_double);
        case VarType::Currency:
            return CurrencyText(v.m_int);
        case VarType::Date:
            return DateText(v.m_double);
        case VarType::String:
            return v.m_string;
        case VarType::Boolean:
            return v.m_int ? "True" : "False";
        case VarType::Error:
            return "Error " + std::to_string(v.m_int);
        default:
            Mismatch();
    }
}

ObjectRef Variant::ToObject() const {
    const Variant& v = Deref();
    if (v.m_type != VarType::Object) Mismatch();
    // Nothing passes the type test and comes back as a null ObjectRef, so callers must check
    // before using it.
    return v.m_object;
}

// Copies every stored field except m_ref, so neither side's reference changes and no old text or
// object remains behind the new type.
void Variant::Assign(const Variant& value) {
    const Variant& source = value.Deref();
    Variant& target = Deref();
    if (&source == &target) return;
    target.m_type = source.m_type;
    target.m_int = source.m_int;
    target.m_double = source.m_double;
    target.m_string = source.m_string;
    target.m_object = source.m_object;
}

bool Variant::Equals(const Variant& other) const {
    const Variant& a = Deref();
    const Variant& b = other.Deref();
    if (a.m_type == VarType::Null || b.m_type == VarType::Null) return a.m_type == b.m_type;
    if (a.m_type == VarType::Object || b.m_type == VarType::Object)
        return a.m_type == b.m_type && a.m_object == b.m_object;
    if (a.m_type == VarType::Error || b.m_type == VarType::Error)
        return a.m_type == b.m_type && a.m_int == b.m_int;
    if (a.m_type == VarType::String && b.m_type == VarType::String) return a.m_string == b.m_string;
    // Empty equals only the empty text here; against the text "0" it is unequal, although it
    // equals the number 0.
    if (a.m_type == VarType::Empty && b.m_type == VarType::String) return b.m_string.empty();
    if (b.m_type == VarType::Empty && a.m_type == VarType::String) return a.m_string.empty();
    if (a.m_type == VarType::String || b.m_type == VarType::String) {
        // A number against a text compares as texts would in a Variant comparison: the text
        // must read as the same number.
        const Variant& text = a.m_type == VarType::String ? a : b;
        const Variant& number = a.m_type == VarType::String ? b : a;
        // A text that is not a number makes the values unequal instead of raising. "1.50" against
        // the Double 1.5 compares equal.
        if (!IsNumberText(text.m_string)) return false;
        return TextValue(text.m_string) == number.ToDouble();
    }
    // Compares the scaled integers, since large amounts differing by one unit can become the same
    // double.
    if (a.m_type == VarType::Currency && b.m_type == VarType::Currency) return a.m_int == b.m_int;
    return a.ToDouble() == b.ToDouble();
}

std::string TypeNameOf(const Variant& value) {
    switch (value.Type()) {
        case VarType::Empty:
            return "Empty";
        case VarType::Null:
            return "Null";
        case VarType::Integer:
            return "Integer";
        case VarType::Long:
            return "Long";
        case VarType::Single:
            return "Single";
        case VarType::Double:
            return "Double";
        case VarType::Currency:
            return "Currency";
        case VarType::Date:
            return "Date";
        case VarType::String:
            return "String";
        case VarType::Object: {
            ObjectRef object = value.ToObject();
            // An object supplies its own name through its virtual method; only a null reference is
            // reported as "Nothing".
            return object ? object->TypeName() : "Nothing";
        }
        case VarType::Error:
            return "Error";
        case VarType::Boolean:
            return "Boolean";
        case VarType::Byte:
            return "Byte";
    }
    // Reached only if the tag holds a value outside the enumerators.
    return "Unknown";
}

}  // namespace base
