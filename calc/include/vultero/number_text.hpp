#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace vultero {

// Why a field's text is not a number.
enum class InputError {
    Empty,      // nothing but blanks
    Malformed,  // not a plain decimal number
    TooLarge,   // beyond the range of a double
};

using ParsedNumber = std::variant<double, InputError>;

// Reads the decimal number a field holds. Blanks around it are ignored; an
// optional sign ("+", "-" or U+2212 MINUS SIGN), digits with at most one
// decimal mark ("." or ",") and an optional exponent are accepted. The whole text must be the number:
// "12abc", "1.2.3", "1.320,5", "inf", "nan" and "0x10" are rejected, never read as a prefix or as 0. A value
// too small for a double reads as 0 or a subnormal.
ParsedNumber parse_number(std::string_view text);

// Renders `value` with exactly `decimals` digits after a "." and no grouping.
// The value is first taken as the shortest decimal that reads back as the same
// double, and that decimal is rounded half away from zero, so 2.675 gives
// "2.68" although its binary value lies just below the tie. A result that is
// zero carries no minus sign. A value that is not finite gives "inf", "-inf"
// or "nan", which no caller shows; a negative `decimals` counts as 0.
std::string format_fixed(double value, int decimals);

}  // namespace vultero
