/*
 * Converts text between UTF-8, Windows-1252 and UTF-16, and provides string functions that count
 * in 16-bit units while callers keep UTF-8. UTF-8 is decoded through NextCodePoint, so malformed
 * bytes are treated alike throughout, and AppendUtf8 writes it. Slicing, searching and case
 * mapping widen to UTF-16, work on its units and narrow the result again; Len16 and CompareUnits16
 * walk the bytes without building a second string.
 */
#include "host/base/text.h"

#include <algorithm>

namespace base {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Windows-1252 bytes 0x80..0x9F; the five bytes the code page leaves undefined map to the C1
// controls of the same value, so that every byte survives a round trip.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Decodes one code point at `pos` and advances it; a malformed sequence yields U+FFFD and
// consumes one byte.
char32_t NextCodePoint(std::string_view s, size_t& pos) {
    // Callers guarantee pos < s.size(), as this read is unchecked. Every path below advances pos
    // by at least one, which is what ends the callers' loops.
    unsigned char lead = static_cast<unsigned char>(s[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    struct Lead {
        unsigned char mask, bits;
        int length;
        char32_t minimum;
    };
    // The bits outside a row's mask are payload: 0xE2 & 0xF0 is 0xE0, so 0xE2 starts three bytes
    // and contributes 2. Continuation bytes and 0xF8 upward match no row and leave length at 0.
    static constexpr Lead kLeads[] = {
        {0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
    int length = 0;
    char32_t cp = 0, minimum = 0;
    for (const Lead& l : kLeads) {
        if ((lead & l.mask) != l.bits) continue;
        length = l.length;
        cp = lead & static_cast<unsigned char>(~l.mask);
        minimum = l.minimum;
        break;
    }
    // Also catches a sequence cut off by the end of the text: a final E2 82 gives two U+FFFD, one
    // for each byte.
    if (length == 0 || pos + length > s.size()) {
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        unsigned char next = static_cast<unsigned char>(s[pos + i]);
        // Only the lead is skipped, so the byte that broke the sequence is decoded afresh: E2 41
        // 42 gives U+FFFD, 'A', 'B'.
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return kReplacement;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    // The minimum rejects overlong forms (C0 80 would decode to 0, below 0x80). Surrogate values
    // are refused so that they cannot pose as halves of a UTF-16 pair.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += length;
    return cp;
}

// Does not check cp; callers replace surrogates first. 0x20AC takes the three-byte branch and
// becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Bytes outside 0x80..0x9F equal their code point; the rest are searched by value, so 0x20AC, at
// index 0, gives byte 0x80.
char AnsiOf(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == cp) return static_cast<char>(0x80 + i);
    return '?';
}

// Maps one unit to one unit, so a text keeps its length in units, and surrogate halves pass
// through unchanged.
char16_t LowerOf(char16_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c < 0xC0) return c;
    if (c <= 0xDE && c != 0xD7) return c + 32;
    // Here capital and small letters alternate. Capitals are even up to 0x137, odd in
    // 0x139..0x148, even again from 0x14A and odd from 0x179, hence the separate parity tests.
    if (c >= 0x100 && c <= 0x137 && !(c & 1)) return c + 1;
    if (c >= 0x139 && c <= 0x148 && (c & 1)) return c + 1;
    if (c >= 0x14A && c <= 0x177 && !(c & 1)) return c + 1;
    if (c == 0x178) return 0xFF;
    if (c >= 0x179 && c <= 0x17E && (c & 1)) return c + 1;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

char16_t UpperOf(char16_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c < 0xE0) return c;
    if (c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;
    if (c >= 0x101 && c <= 0x137 && (c & 1)) return c - 1;
    if (c >= 0x13A && c <= 0x148 && !(c & 1)) return c - 1;
    if (c >= 0x14B && c <= 0x177 && (c & 1)) return c - 1;
    if (c >= 0x17A && c <= 0x17E && !(c & 1)) return c - 1;
    // 0x3C2, the final sigma, stays as it is: subtracting 32 would give 0x3A2, which is no letter.
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    return c;
}

template <class F>
std::string MapUnits(std::string_view utf8, F map) {
    std::u16string units = Utf8ToUtf16(utf8);
    for (char16_t& c : units) c = map(c);
    return Utf16ToUtf8(units);
}

}  // namespace

std::string Utf8ToAnsi(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) out += AnsiOf(NextCodePoint(utf8, pos));
    return out;
}

std::string AnsiToUtf8(std::string_view ansi) {
    std::string out;
    out.reserve(ansi.size());
    for (char c : ansi) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and
        // miss the table range.
        unsigned char b = static_cast<unsigned char>(c);
        AppendUtf8(out, b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : b);
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for any input: no code point needs more units than it has bytes (four bytes give two
    // units).
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        char32_t cp = NextCodePoint(utf8, pos);
        if (cp < 0x10000) {
            out += static_cast<char16_t>(cp);
        } else {
            // For U+1F600 the remainder is 0xF600: the top bits 0x3D give 0xD83D and the low ten
            // bits 0x200 give 0xDE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        // A high half joins only a low half directly after it. Of two high halves in a row, the
        // first becomes U+FFFD and the second is tried on its own.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;
        }
        AppendUtf8(out, c);
    }
    return out;
}

int32_t Len16(std::string_view utf8) {
    int32_t length = 0;
    for (size_t pos = 0; pos < utf8.size();) length += NextCodePoint(utf8, pos) >= 0x10000 ? 2 : 1;
    return length;
}

std::string Mid16(std::string_view utf8, int32_t start, int32_t length) {
    std::u16string units = Utf8ToUtf16(utf8);
    size_t first = start < 1 ? 0 : static_cast<size_t>(start - 1);
    if (first >= units.size()) return "";
    // A negative length means up to the end. For "abcdef" with start 3 and length 2, first is 2
    // and count is min(4, 2), giving "cd". A cut through a surrogate pair leaves a lone half,
    // which comes back as U+FFFD.
    size_t count = length < 0 ? units.size() - first
                              : std::min(units.size() - first, static_cast<size_t>(length));
    return Utf16ToUtf8(std::u16string_view(units).substr(first, count));
}

std::string Left16(std::string_view utf8, int32_t length) {
    // Negative lengths must stop here, since Mid16 would read them as "to the end".
    return length <= 0 ? std::string() : Mid16(utf8, 1, length);
}

std::string Right16(std::string_view utf8, int32_t length) {
    if (length <= 0) return "";
    int32_t total = Len16(utf8);
    // With 5 units and length 2 the start is 4; a length beyond the total clamps to 1 and gives
    // the whole text.
    return Mid16(utf8, std::max(1, total - length + 1));
}

int32_t InStr16(std::string_view utf8, std::string_view what, int32_t start) {
    std::u16string units = Utf8ToUtf16(utf8), needle = Utf8ToUtf16(what);
    size_t first = start < 1 ? 0 : static_cast<size_t>(start - 1);
    // A start just past the end is allowed, so an empty needle is found there: "abc" with start 4
    // returns 4.
    if (first > units.size()) return 0;
    size_t found = units.find(needle, first);
    return found == std::u16string::npos ? 0 : static_cast<int32_t>(found + 1);
}

std::string LCase(std::string_view utf8) {
    return MapUnits(utf8, LowerOf);
}
std::string UCase(std::string_view utf8) {
    return MapUnits(utf8, UpperOf);
}

namespace {

// Yields a text's UTF-16 units one at a time, as Utf8ToUtf16 would produce them.
class UnitReader {
  public:
    explicit UnitReader(std::string_view text) : m_text(text) {}
    // A pair's pending low half still counts as a unit, even when all bytes are consumed.
    bool Done() const { return m_low == 0 && m_pos >= m_text.size(); }
    // Call only while Done() is false, because NextCodePoint reads a byte unconditionally.
    char16_t Next() {
        if (m_low != 0) {
            const char16_t low = m_low;
            m_low = 0;
            return low;
        }
        const char32_t cp = NextCodePoint(m_text, m_pos);
        if (cp < 0x10000) return static_cast<char16_t>(cp);
        m_low = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        return static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
    }

  private:
    std::string_view m_text;
    size_t m_pos = 0;
    // 0 means nothing is pending; a real low half is at least 0xDC00.
    char16_t m_low = 0;
};

}  // namespace

int CompareUnits16(std::string_view a, std::string_view b) {
    UnitReader left(a), right(b);
    while (!left.Done() && !right.Done()) {
        const char16_t l = left.Next(), r = right.Next();
        // Unit order differs from code point order: U+1F600 starts with 0xD83D and so sorts before
        // U+FF5E.
        if (l != r) return l < r ? -1 : 1;
    }
    if (left.Done() && right.Done()) return 0;
    return left.Done() ? -1 : 1;
}

int CompareText(std::string_view a, std::string_view b, CompareMode mode) {
    if (mode == CompareMode::Binary) return CompareUnits16(a, b);
    // Both sides are lowered before comparing, so "B" follows "a" here, although it precedes it in
    // Binary mode.
    std::u16string left = Utf8ToUtf16(a), right = Utf8ToUtf16(b);
    for (char16_t& c : left) c = LowerOf(c);
    for (char16_t& c : right) c = LowerOf(c);
    int order = left.compare(right);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// Strips only the space character, not tabs or line ends. Searching bytes is sound because 0x20
// never occurs inside a multi-byte UTF-8 sequence.
std::string LTrim(std::string_view text) {
    size_t first = text.find_first_not_of(' ');
    return first == text.npos ? std::string() : std::string(text.substr(first));
}

std::string RTrim(std::string_view text) {
    size_t last = text.find_last_not_of(' ');
    return last == text.npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string Trim(std::string_view text) {
    return LTrim(RTrim(text));
}

}  // namespace base
