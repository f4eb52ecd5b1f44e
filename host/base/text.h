#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace base {

// Texts are UTF-8 std::string. The platform's ANSI functions work in Windows-1252; code points
// it cannot hold become '?'. Malformed UTF-8 bytes count as one unmappable character each.
std::string Utf8ToAnsi(std::string_view utf8);
std::string AnsiToUtf8(std::string_view ansi);

std::u16string Utf8ToUtf16(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

// Length in 16-bit units, as Len counts a text.
int32_t Len16(std::string_view utf8);
// Mid/Left/Right in 16-bit units (start is 1-based like Mid); ranges are clamped.
std::string Mid16(std::string_view utf8, int32_t start, int32_t length = -1);
std::string Left16(std::string_view utf8, int32_t length);
std::string Right16(std::string_view utf8, int32_t length);
// 1-based position of `what` in 16-bit units, 0 when absent.
int32_t InStr16(std::string_view utf8, std::string_view what, int32_t start = 1);

std::string LCase(std::string_view utf8);
std::string UCase(std::string_view utf8);

// -1, 0 or 1: the two texts' UTF-16 code units compared in order, a prefix first; allocates
// nothing.
int CompareUnits16(std::string_view a, std::string_view b);

enum class CompareMode { Binary = 0, Text = 1 };
// -1, 0 or 1. Binary compares 16-bit code units; Text compares case-insensitively.
int CompareText(std::string_view a, std::string_view b, CompareMode mode = CompareMode::Binary);

std::string Trim(std::string_view text);
std::string LTrim(std::string_view text);
std::string RTrim(std::string_view text);

}  // namespace base
