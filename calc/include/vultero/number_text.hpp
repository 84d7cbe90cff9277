#pragma once

#include <cstdint>
#include <optional>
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

// A digit of a number: ASCII only, whatever the locale.
constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A blank around a number: space, tab, line feed, vertical tab, form feed,
// carriage return.
constexpr bool is_blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// `text` without the blanks at either end.
constexpr std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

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

// The largest count of cents a double holds exactly, with every count below
// it: 2^53 - 1, about 90.000 miliardi of euros.
inline constexpr std::int64_t most_cents = (std::int64_t{1} << 53) - 1;

// `value` in whole cents, rounded as format_fixed(value, 2) shows it; none
// when it is not finite or more than `most_cents` either way.
std::optional<std::int64_t> to_cents(double value);

// `value` in whole units of 10^-`decimals` (0 to 6), rounded as
// format_fixed(value, decimals) shows it; none when it is not finite or
// more than `most_cents` either way. to_cents(value) is to_units(value, 2).
std::optional<std::int64_t> to_units(double value, int decimals);

// `cents` as an amount with two decimals after a "." and no grouping, as
// format_fixed writes it, exact for any count.
std::string cents_text(std::int64_t cents);

}  // namespace vultero
