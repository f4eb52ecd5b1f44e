#include "host/base/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "host/base/error.h"

namespace base {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexDigit(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Digits of a radix literal, already past "&H" or "&O". Up to 16 bits the digits are an
// Integer (so "&HFFFF" is -1) unless a trailing "&" asks for a Long; up to 32 bits a Long;
// beyond that an overflow.
struct RadixResult {
    double value = 0;
    size_t used = 0;
};

// Stops at the first character that is not a digit of the radix, so "&O18" uses only the "1". The
// 16-bit limit goes by value, not digit count: "&H8000" gives -32768, "&H8000&" gives 32768 and
// "&HFFFFFFFF" gives -1.
RadixResult ReadRadix(std::string_view text, int radix) {
    RadixResult result;
    uint64_t value = 0;
    bool overflow = false;
    size_t i = 0;
    for (; i < text.size(); ++i) {
        int digit = HexDigit(text[i]);
        if (digit < 0 || digit >= radix) break;
        value = value * radix + digit;
        if (value > 0xFFFFFFFFull) {
            // The flag is needed because the clamped value is itself a valid 32-bit literal.
            overflow = true;
            value = 0xFFFFFFFFull;  // keeps the arithmetic bounded over long digit runs
        }
    }
    if (overflow) Raise(kErrOverflow);
    bool longSuffix = i < text.size() && text[i] == '&';
    if (longSuffix) ++i;
    if (value <= 0xFFFF && !longSuffix)
        result.value = static_cast<int16_t>(static_cast<uint16_t>(value));
    else
        result.value = static_cast<int32_t>(static_cast<uint32_t>(value));
    result.used = i;
    return result;
}

// A decimal number split into its parts, ready for conversion.
struct DecimalParts {
    bool negative = false;
    std::string whole, fraction;
    long exponent = 0;
    size_t used = 0;  // characters of the text consumed
};

// True for an empty string as well, so a missing whole part or fraction counts as zero.
bool AllZero(const std::string& digits) {
    return digits.find_first_not_of('0') == digits.npos;
}

// Returning early for zero drops the sign of "-0" and ignores the exponent. It also guarantees a
// nonzero digit for the magnitude test below.
double ConvertDecimal(const DecimalParts& parts) {
    if (AllZero(parts.whole) && AllZero(parts.fraction)) return 0.0;
    // The text is rebuilt in the one form from_chars accepts: no commas, no plus sign in front,
    // and "e" even where the source wrote "d".
    std::string text = (parts.whole.empty() ? "0" : parts.whole) + "." +
                       (parts.fraction.empty() ? "0" : parts.fraction) + "e" +
                       std::to_string(parts.exponent);
    double value = 0;
    auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small: the position of the first significant digit tells which.
        size_t lead = parts.whole.find_first_not_of('0');
        // Counts whole digits from the first nonzero one, or minus the zeros that lead the
        // fraction. "1e400" gives 1 + 400, an overflow; "0.001e-400" gives -2 - 400, which becomes
        // 0.
        long magnitude = lead != std::string::npos
                             ? static_cast<long>(parts.whole.size() - lead)
                             : -static_cast<long>(parts.fraction.find_first_not_of('0'));
        if (magnitude + parts.exponent > 0) Raise(kErrOverflow);
        return 0.0;
    }
    if (ec != std::errc() || std::isinf(value)) Raise(kErrOverflow);
    return parts.negative ? -value : value;
}

// Reads sign, digits, one period, and an exponent from the start of `text`. Exponents are
// clamped well beyond the range of a Double so that long digit runs cannot overflow them.
DecimalParts ReadDecimal(std::string_view text, bool allowCommas) {
    DecimalParts parts;
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) parts.negative = text[i++] == '-';
    // A comma counts only after a digit, and group sizes are not checked: "1,2,3" reads as 123.
    while (i < text.size() &&
           (IsDigit(text[i]) || (allowCommas && text[i] == ',' && !parts.whole.empty()))) {
        if (text[i] != ',') parts.whole += text[i];
        ++i;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) parts.fraction += text[i++];
    }
    // A lone sign or period is no number; used = 0 tells the callers so.
    if (parts.whole.empty() && parts.fraction.empty()) {
        parts.used = 0;
        return parts;
    }
    // Set before the exponent is tried, so an "e" without digits stays unread: from "12e"
    // TextValue gives 12, while ReadNumber returns false.
    parts.used = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        size_t j = i + 1;
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            negativeExponent = text[j++] == '-';
        long exponent = 0;
        size_t firstDigit = j;
        while (j < text.size() && IsDigit(text[j])) {
            if (exponent < 100000) exponent = exponent * 10 + (text[j] - '0');
            ++j;
        }
        if (j > firstDigit) {
            parts.exponent = negativeExponent ? -exponent : exponent;
            parts.used = j;
        }
    }
    return parts;
}

// The letter must be passed in upper case; adding 32 gives its ASCII lower case.
bool StartsWithRadix(std::string_view text, char letter) {
    return text.size() >= 2 && text[0] == '&' && (text[1] == letter || text[1] == letter + 32);
}

}  // namespace

// A tie goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 has floor -3, which is odd,
// so it gives -2.
double RoundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    double floor = std::floor(value);
    double rest = value - floor;
    if (rest > 0.5) return floor + 1;
    if (rest < 0.5) return floor;
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

int ToPixels(double value, PixelOverflow overflow) {
    double r = RoundHalfEven(value);
    if (r >= -kPixelLimit && r <= kPixelLimit) return static_cast<int>(r);
    if (overflow == PixelOverflow::Raise) Raise(kErrOverflow);
    if (std::isnan(r)) return 0;
    return r < 0 ? -kPixelLimit : kPixelLimit;
}

int16_t CInt(double value) {
    double r = RoundHalfEven(value);
    // Written as a negated range test because NaN fails both comparisons and must raise. Rounding
    // comes first, so 32767.4 fits and 32767.5 does not.
    if (!(r >= -32768.0 && r <= 32767.0)) Raise(kErrOverflow);
    return static_cast<int16_t>(r);
}

int32_t CLng(double value) {
    double r = RoundHalfEven(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) Raise(kErrOverflow);
    return static_cast<int32_t>(r);
}

uint8_t CByte(double value) {
    double r = RoundHalfEven(value);
    if (!(r >= 0.0 && r <= 255.0)) Raise(kErrOverflow);
    return static_cast<uint8_t>(r);
}

float CSng(double value) {
    // NaN needs its own test, since the comparison below is false for it; infinity is caught
    // there.
    if (std::isnan(value)) Raise(kErrOverflow);
    if (std::fabs(value) > std::numeric_limits<float>::max()) Raise(kErrOverflow);
    return static_cast<float>(value);
}

double CDbl(double value) {
    if (!std::isfinite(value)) Raise(kErrOverflow);
    return value;
}

double Int(double value) {
    return std::floor(value);
}
double Fix(double value) {
    return std::trunc(value);
}

int32_t IntDiv(double dividend, double divisor) {
    int32_t a = CLng(dividend), b = CLng(divisor);
    // Tested after rounding, so a divisor of 0.5 becomes 0 and raises too.
    if (b == 0) Raise(kErrDivisionByZero);
    if (a == std::numeric_limits<int32_t>::min() && b == -1) Raise(kErrOverflow);
    return a / b;
}

int32_t Mod(double dividend, double divisor) {
    int32_t a = CLng(dividend), b = CLng(divisor);
    if (b == 0) Raise(kErrDivisionByZero);
    // The remainder is 0 for every dividend, and the lowest Long % -1 is undefined in C++.
    if (b == -1) return 0;
    return a % b;
}

std::string NumberText(double value) {
    // Also catches negative zero, which would otherwise print as "-0".
    if (value == 0) return "0";
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    return buffer;
}

std::string NumberText(float value) {
    if (value == 0) return "0";
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    // Seven digits hide the error that widening exposes: 0.1f prints as "0.1".
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
    return buffer;
}

// Blanks go first, so "1 234" gives 1234, but commas end the number: "1,234" gives 1.
double TextValue(std::string_view text) {
    std::string packed;
    packed.reserve(text.size());
    for (char c : text)
        if (!IsBlank(c)) packed += c;
    if (StartsWithRadix(packed, 'H'))
        return ReadRadix(std::string_view(packed).substr(2), 16).value;
    if (StartsWithRadix(packed, 'O')) return ReadRadix(std::string_view(packed).substr(2), 8).value;
    DecimalParts parts = ReadDecimal(packed, false);
    if (parts.used == 0) return 0.0;
    return ConvertDecimal(parts) + 0.0;
}

// Only outer blanks are trimmed, so "12 34" is rejected. The output is written only on success,
// and the pointer may be null.
bool ReadNumber(std::string_view text, double* value) {
    size_t first = 0, last = text.size();
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    std::string_view body = text.substr(first, last - first);
    if (body.empty()) return false;
    double result = 0;
    size_t used = 0;
    if (StartsWithRadix(body, 'H') || StartsWithRadix(body, 'O')) {
        RadixResult radix = ReadRadix(body.substr(2), body[1] == 'H' || body[1] == 'h' ? 16 : 8);
        if (radix.used == 0) return false;
        result = radix.value;
        // ReadRadix counts from after the prefix, so its two characters are added back before the
        // comparison with the body's length.
        used = radix.used + 2;
    } else {
        DecimalParts parts = ReadDecimal(body, true);
        if (parts.used == 0) return false;
        result = ConvertDecimal(parts) + 0.0;
        used = parts.used;
    }
    if (used != body.size()) return false;
    if (value) *value = result;
    return true;
}

bool IsNumberText(std::string_view text) {
    try {
        return ReadNumber(text, nullptr);
    } catch (const Error&) {
        return true;  // a number too large is still a number
    }
}

}  // namespace base
