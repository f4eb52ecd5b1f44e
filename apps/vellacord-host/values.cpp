#include "apps/vellacord-host/values.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "host/base/error.h"
#include "host/base/numbers.h"
#include "host/runtime/dispatch.h"

namespace host {

namespace {

// The result is a view into the caller's text and is valid only as long as that text. The casts to
// unsigned char matter because isspace is undefined for negative char values.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

bool SameWord(std::string_view a, std::string_view b) {
    return runtime::SameName(a, b);
}

// Lets a parser store its reason and return in one statement; a null error just drops the reason.
std::optional<base::Variant> Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return std::nullopt;
}

// &Hxxxx / &Oxxxx: four hex digits or fewer make an Integer, more (or a trailing &) a Long; the
// bits wrap as the runtime's hexadecimal literals do.
std::optional<base::Variant> ParseRadix(std::string_view text, bool negative, std::string* error) {
    const int radix = (text[1] == 'H' || text[1] == 'h') ? 16 : 8;
    std::string_view digits = text.substr(2);
    bool isLong = false;
    if (!digits.empty() && (digits.back() == '&' || digits.back() == '%')) {
        isLong = digits.back() == '&';
        digits.remove_suffix(1);
    }
    // Eight hex digits are exactly 32 bits, but eleven octal digits can hold 33, so the value is
    // checked again after the loop. The limit also keeps the 64-bit sum from overflowing.
    if (digits.empty() || digits.size() > (radix == 16 ? 8u : 11u))
        return Fail(error, "bad number");
    uint64_t bits = 0;
    for (char c : digits) {
        int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                : std::isxdigit(static_cast<unsigned char>(c))
                    ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                    : 99;
        // A character that is no digit was given 99, so this one test refuses it as well as a
        // digit too large for the radix, such as 8 in octal.
        if (d >= radix) return Fail(error, "bad number");
        bits = bits * radix + d;
    }
    if (bits > 0xFFFFFFFFull) return Fail(error, "number out of range");
    // The value decides, not the number of digits typed: &HFFFF wraps to the Integer -1, &HFFFF&
    // is the Long 65535, and &H10000 is a Long even without a suffix.
    if (!isLong && bits <= 0xFFFF) {
        auto v = static_cast<int16_t>(static_cast<uint16_t>(bits));
        return base::Variant(static_cast<int16_t>(negative ? -v : v));
    }
    auto v = static_cast<int32_t>(static_cast<uint32_t>(bits));
    // Negating as unsigned avoids signed overflow: -&H80000000 stays -2147483648.
    return base::Variant(negative ? static_cast<int32_t>(0u - static_cast<uint32_t>(v)) : v);
}

std::optional<base::Variant> ParseNumber(std::string_view text, std::string* error) {
    std::string_view body = text;
    bool negative = false;
    if (!body.empty() && (body.front() == '-' || body.front() == '+')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    // The sign is already off, so -&H10 arrives in ParseRadix as &H10 with negative set and gives
    // -16.
    if (body.size() > 2 && body[0] == '&') return ParseRadix(body, negative, error);
    char suffix = 0;
    // The suffix has to come off before the scan, which accepts a number only when it reaches the
    // end of the body.
    if (!body.empty() && std::string_view("%&!#@").find(body.back()) != std::string_view::npos) {
        suffix = body.back();
        body.remove_suffix(1);
    }
    if (body.empty()) return Fail(error, "bad number");
    bool integral = true;
    size_t i = 0;
    // Moves the shared index i past a run of digits and returns its length, so one scan serves the
    // whole part, the fraction and the exponent.
    auto digits = [&] {
        size_t start = i;
        while (i < body.size() && std::isdigit(static_cast<unsigned char>(body[i]))) ++i;
        return i - start;
    };
    size_t count = digits();
    if (i < body.size() && body[i] == '.') {
        integral = false;
        ++i;
        count += digits();
    }
    // Digits on one side of the point are enough: 5. and .5 both pass, a lone point does not.
    if (count == 0) return Fail(error, "bad number");
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        integral = false;
        ++i;
        if (i < body.size() && (body[i] == '-' || body[i] == '+')) ++i;
        if (digits() == 0) return Fail(error, "bad number");
    }
    if (i != body.size()) return Fail(error, "bad number");
    std::string copy(body);
    double value = std::strtod(copy.c_str(), nullptr);
    if (negative) value = -value;
    // strtod returns infinity for a value such as 1e999, which is refused here.
    if (!std::isfinite(value)) return Fail(error, "number out of range");
    try {
        switch (suffix) {
            case '%':
                return base::Variant(base::CInt(value));
            case '&':
                return base::Variant(base::CLng(value));
            case '!':
                return base::Variant(base::CSng(value));
            case '#':
                return base::Variant(value);
            case '@':
                // Currency is held as a whole number of ten-thousandths, so 1.5@ becomes 15000.
                return base::Variant::Currency(
                    static_cast<int64_t>(base::RoundHalfEven(value * 10000.0)));
            default:
                break;
        }
    } catch (const base::Error&) {
        // The conversions above report failure by throwing; callers of this parser expect nullopt
        // and a reason instead.
        return Fail(error, "number out of range");
    }
    if (!integral) return base::Variant(value);
    // Without a suffix the smallest type that fits is chosen: 32767 is an Integer, 32768 a Long,
    // 2147483648 a Double. A point or exponent has already led to a Double above, so 5.0 does not
    // become an Integer.
    if (value >= -32768 && value <= 32767) return base::Variant(static_cast<int16_t>(value));
    if (value >= -2147483648.0 && value <= 2147483647.0)
        return base::Variant(static_cast<int32_t>(value));
    return base::Variant(value);
}

}  // namespace

std::string Excerpt(std::string_view text) {
    constexpr size_t kShown = 200;
    if (text.size() <= kShown) return std::string(text);
    return std::string(text.substr(0, kShown)) + "...";
}

bool IsIdentifier(std::string_view name) {
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (name.empty() || !letter(name[0])) return false;
    for (char c : name)
        if (!letter(c) && !digit(c) && c != '_') return false;
    return true;
}

std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::optional<std::string> Unquote(std::string_view token) {
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (token.size() < 2 || token.front() != '"' || token.back() != '"') return std::nullopt;
    std::string out;
    for (size_t i = 1; i + 1 < token.size(); ++i) {
        if (token[i] == '"') {
            // A quote inside must be followed by a second one that is not the closing quote. In
            // "a""b" the pair in the middle gives one quote, while """ is refused.
            if (i + 2 >= token.size() || token[i + 1] != '"') return std::nullopt;
            ++i;
        }
        out += token[i];
    }
    return out;
}

std::optional<base::Variant> ParseValue(std::string_view text, std::string* error) {
    text = Trim(text);
    if (text.empty()) return Fail(error, "missing value");
    // Tested before the words, so "True" in quotes stays a string.
    if (text.front() == '"') {
        auto s = Unquote(text);
        if (!s) return Fail(error, "bad string");
        return base::Variant(*s);
    }
    if (SameWord(text, "True")) return base::Variant::FromBool(true);
    if (SameWord(text, "False")) return base::Variant::FromBool(false);
    if (SameWord(text, "Empty")) return base::Variant();
    if (SameWord(text, "Null")) return base::Variant::Null();
    if (SameWord(text, "Nothing")) return base::Variant(nullptr);
    return ParseNumber(text, error);
}

std::string FormatValue(const base::Variant& value) {
    const base::Variant& v = value.Deref();
    switch (v.Type()) {
        case base::VarType::Empty:
            return "Empty";
        case base::VarType::Null:
            return "Null";
        case base::VarType::Boolean:
            return v.ToBool() ? "True" : "False";
        case base::VarType::Integer:
        case base::VarType::Long:
        case base::VarType::Byte:
            return std::to_string(v.ToLong());
        case base::VarType::Single:
            return base::NumberText(v.ToSingle());
        case base::VarType::Double:
            return base::NumberText(v.ToDouble());
        case base::VarType::Currency:
            return base::NumberText(static_cast<double>(v.CurrencyValue()) / 10000.0);
        case base::VarType::Date:
            return v.ToString();
        case base::VarType::String:
            return Quote(v.ToString());
        case base::VarType::Error:
            return "Error " + std::to_string(v.ErrorNumber());
        case base::VarType::Object:
            if (v.IsNothing()) return "Nothing";
            return "(" + runtime::TypeNameOf(v) + ")";
    }
    return "?";
}

std::string StoredValueText(const base::Variant& value) {
    const base::Variant& v = value.Deref();
    switch (v.Type()) {
        case base::VarType::Long: {
            int32_t n = v.ToLong();
            // A Long within the Integer range needs the suffix, since ParseNumber would read a
            // plain 5 as an Integer; 40000 reads back as a Long without it.
            return std::to_string(n) + (n >= -32768 && n <= 32767 ? "&" : "");
        }
        case base::VarType::Single:
            return base::NumberText(v.ToSingle()) + "!";
        // A whole Double such as 5 would otherwise come back as an Integer.
        case base::VarType::Double:
            return base::NumberText(v.ToDouble()) + "#";
        case base::VarType::Currency:
            return base::NumberText(static_cast<double>(v.CurrencyValue()) / 10000.0) + "@";
        case base::VarType::Date:
            return base::NumberText(v.DateValue()) + "#";
        default:
            return FormatValue(v);
    }
}

// Characters are copied unchanged, quotes included. A blank line, or one that holds only a
// comment, gives an empty list rather than nullopt.
std::optional<std::vector<std::string>> SplitTokens(std::string_view line, std::string* error) {
    std::vector<std::string> tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // Tested only where a token starts, so the # in 5# stays a type suffix.
        if (i >= line.size() || line[i] == '#') break;
        std::string token;
        int depth = 0;
        while (i < line.size() &&
               (depth > 0 || !std::isspace(static_cast<unsigned char>(line[i])))) {
            char c = line[i];
            if (c == '"') {
                token += line[i++];
                for (;;) {
                    if (i >= line.size()) {
                        if (error) *error = "unterminated string";
                        return std::nullopt;
                    }
                    token += line[i];
                    if (line[i++] == '"') {
                        // A second quote right behind the first is a doubled one and the string
                        // goes on. Otherwise the string has closed, but the token may not have:
                        // "a"b is one token.
                        if (i < line.size() && line[i] == '"') {
                            token += line[i++];
                            continue;
                        }
                        break;
                    }
                }
                continue;
            }
            // Brackets inside strings do not reach this count, because the branch above consumes
            // the whole string.
            if (c == '(') ++depth;
            if (c == ')' && --depth < 0) {
                if (error) *error = "unbalanced ')'";
                return std::nullopt;
            }
            token += c;
            ++i;
        }
        if (depth > 0) {
            if (error) *error = "missing ')'";
            return std::nullopt;
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

// Blank text gives no items, but an empty place between commas is kept: a,,b gives three items,
// the middle one empty.
std::vector<std::string> SplitArguments(std::string_view text) {
    std::vector<std::string> items;
    if (Trim(text).empty()) return items;
    std::string current;
    int depth = 0;
    bool inString = false;
    for (char c : text) {
        if (c == '"') inString = !inString;  // a doubled quote toggles twice
        if (!inString) {
            if (c == '(') ++depth;
            if (c == ')') --depth;
            if (c == ',' && depth == 0) {
                // The trimmed view points into current, so it is copied into the list before
                // current is cleared.
                items.emplace_back(Trim(current));
                current.clear();
                continue;
            }
        }
        current += c;
    }
    // The last item has no comma behind it to store it; after a trailing comma this adds an empty
    // one.
    items.emplace_back(Trim(current));
    return items;
}

}  // namespace host
