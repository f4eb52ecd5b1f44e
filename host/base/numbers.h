#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace base {

// The runtime's numeric conversions. Every conversion to an integer rounds half to even and
// raises Error 6 when the rounded value does not fit; NaN is an overflow too.
double RoundHalfEven(double value);
int16_t CInt(double value);
int32_t CLng(double value);
uint8_t CByte(double value);
float CSng(double value);   // Error 6 beyond the range of a Single
double CDbl(double value);  // Error 6 for a value that is not finite

// A double extent or coordinate in whole pixels, rounded half to even; the one place where a
// double becomes a pixel count. Beyond the range, Raise gives Error 6 (NaN too) and Clamp the
// nearest of +-kPixelLimit (NaN: 0), small enough that a sum of two pixel values still fits.
constexpr int kPixelLimit = 1 << 30;
enum class PixelOverflow { Clamp, Raise };
int ToPixels(double value, PixelOverflow overflow = PixelOverflow::Clamp);

// Int rounds toward minus infinity, Fix toward zero.
double Int(double value);
double Fix(double value);

// The "\" and Mod operators: both operands are first rounded to Long, the result truncates
// toward zero (Mod takes the sign of the dividend). Error 11 for a zero divisor, 6 when the
// quotient does not fit a Long.
int32_t IntDiv(double dividend, double divisor);
int32_t Mod(double dividend, double divisor);

// The runtime's number-to-text conversion: 15 significant digits for a Double, 7 for a
// Single, no trailing zeros, exponent form for very large and very small magnitudes.
std::string NumberText(double value);
std::string NumberText(float value);

// Reads the leading number of a text; blanks, tabs and line feeds are ignored wherever they
// stand, "&H" and "&O" introduce hexadecimal and octal. A text without a leading number
// gives 0; a number beyond the range of a Double raises Error 6.
double TextValue(std::string_view text);

// Reads a whole text (surrounding blanks allowed, thousands commas in the integer part) as
// a number, the way a text converts to a number in an expression; false if it is not one.
// Error 6 beyond the range of a Double.
bool ReadNumber(std::string_view text, double* value);

// Whether a whole text (surrounding blanks allowed) reads as a number, as IsNumeric tests it.
bool IsNumberText(std::string_view text);

}  // namespace base
