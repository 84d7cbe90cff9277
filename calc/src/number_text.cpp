#include "vultero/number_text.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace vultero {
namespace {

// U+2212 MINUS SIGN, as word processors and typeset tables write a negative
// number; it reads as "-" in front of the number only.
constexpr std::string_view minus_sign = "\xE2\x88\x92";

// The decimal order of magnitude of a well-formed unsigned number text:
// |value| lies in [10^(order-1), 10^order). Only its sign is used, to tell an
// overflow from an underflow once from_chars has found the value out of range.
long decimal_order(std::string_view s) {
    constexpr long exponent_cap = 1'000'000;
    long int_digits = 0;
    long first_significant = -1;  // index among all mantissa digits
    long digits = 0;
    bool seen_mark = false;
    std::size_t i = 0;
    for (; i < s.size() && (is_digit(s[i]) || s[i] == '.'); ++i) {
        if (s[i] == '.') {
            seen_mark = true;
            continue;
        }
        if (s[i] != '0' && first_significant < 0) first_significant = digits;
        ++digits;
        if (!seen_mark) ++int_digits;
    }
    long exponent = 0;
    if (i < s.size()) {  // "e", an optional sign, digits
        ++i;
        const bool negative = s[i] == '-';
        if (s[i] == '+' || s[i] == '-') ++i;
        for (; i < s.size(); ++i) exponent = std::min(exponent * 10 + (s[i] - '0'), exponent_cap);
        if (negative) exponent = -exponent;
    }
    return first_significant < 0 ? 0 : int_digits - first_significant + exponent;
}

}  // namespace

ParsedNumber parse_number(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) return InputError::Empty;

    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    } else if (text.starts_with(minus_sign)) {
        negative = true;
        text.remove_prefix(minus_sign.size());
    }
    // from_chars reads a "-" of its own: none may follow the sign taken here.
    if (text.empty() || text.front() == '-') return InputError::Malformed;

    // from_chars knows only "." as the decimal mark. A text with two marks,
    // of either kind, then holds two points, and from_chars stops at the second.
    std::string with_points;
    if (std::find(text.begin(), text.end(), ',') != text.end()) {
        with_points = text;
        std::replace(with_points.begin(), with_points.end(), ',', '.');
        text = with_points;
    }

    // Digits with at most one point and an optional exponent, exactly; the
    // whole text must match. "inf" and "nan", which from_chars also reads,
    // are refused by their value.
    double value = 0.0;
    const char* const end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ptr != end) return InputError::Malformed;
    if (ec == std::errc::result_out_of_range) {
        if (decimal_order(text) > 0) return InputError::TooLarge;
        value = 0.0;  // underflow: the nearest double is zero
    } else if (ec != std::errc{} || !std::isfinite(value)) {
        return InputError::Malformed;
    }
    return negative ? -value : value;
}

std::string format_fixed(double value, int decimals) {
    // Callers check their values first; these stand out if one slips through.
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    decimals = std::max(decimals, 0);

    // The shortest decimal that reads back as `value`, as "d.ddde±XX" or
    // "de±XX": at most 17 digits.
    std::array<char, 32> sci{};
    const char* const sci_end =
        std::to_chars(sci.data(), sci.data() + sci.size(), value, std::chars_format::scientific).ptr;
    const char* p = sci.data();
    const bool negative = *p == '-';
    if (negative) ++p;
    const char* e = sci_end - 1;  // the exponent is short: look from the end
    while (*e != 'e') --e;

    // digits[1..len] are the significant digits; digits[0] takes a carry.
    std::array<char, 20> digits{};
    digits[1] = *p;
    if (e - p > 2) std::copy(p + 2, e, digits.data() + 2);  // the digits after the point
    const int len = e - p > 1 ? static_cast<int>(e - p - 1) : 1;
    int exponent = 0;
    for (const char* x = e + 2; x != sci_end; ++x) exponent = exponent * 10 + (*x - '0');
    if (e[1] == '-') exponent = -exponent;

    // |value| * 10^decimals, rounded to an integer, has `keep` digits: the
    // first `kept` significant digits, then zeros.
    int keep = exponent + 1 + decimals;
    int kept = std::clamp(keep, 0, len);
    char* first = digits.data() + 1;
    if (keep >= 0 && keep < len && first[keep] >= '5') {  // half away from zero
        int i = kept - 1;
        while (i >= 0 && first[i] == '9') first[i--] = '0';
        if (i >= 0) {
            ++first[i];
        } else {  // all nines, or nothing kept: the carry is a new leading digit
            *--first = '1';
            ++kept;
            ++keep;
        }
    }
    // The shortest form of a non-zero value starts with a non-zero digit.
    const bool is_zero = kept == 0 || *first == '0';

    // The digits of the result are `pad` zeros (as in "0.05"), the kept
    // digits, then zeros; the point stands after the first `int_len`.
    const int scaled_len = std::max(keep, 0);
    const int pad = std::max(decimals + 1 - scaled_len, 0);
    const int int_len = pad + scaled_len - decimals;
    const bool sign = negative && !is_zero;
    std::string out(static_cast<std::size_t>(sign + pad + scaled_len + (decimals > 0)), '0');
    char* o = out.data();
    if (sign) *o++ = '-';
    const int before = std::clamp(int_len - pad, 0, kept);  // kept digits before the point
    std::copy(first, first + before, o + pad);
    if (decimals > 0) {
        o[int_len] = '.';
        std::copy(first + before, first + kept, o + pad + before + 1);
    }
    return out;
}

std::optional<std::int64_t> to_units(double value, int decimals) {
    decimals = std::clamp(decimals, 0, 6);
    // Below this a value has at most 15 - decimals digits before the point;
    // past it, more units than `most_cents` in any case.
    constexpr std::array<double, 7> scale{1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    const double unit = scale[static_cast<std::size_t>(decimals)];
    if (!(std::abs(value) < 1e16 / unit)) return std::nullopt;
    // Away from a half unit, the value and its shortest decimal round alike:
    // they differ by less than a unit in the last place, far below the
    // margin. Only near a tie is the decimal written out and rounded.
    const double scaled = std::abs(value * unit);
    if (scaled < 1e15 && std::abs(scaled - std::floor(scaled) - 0.5) > scaled * 1e-13 + 1e-9) {
        const auto units = static_cast<std::int64_t>(std::llround(scaled));
        return value < 0 ? -units : units;
    }
    std::string text = format_fixed(value, decimals);
    if (decimals > 0) text.erase(text.size() - static_cast<std::size_t>(decimals) - 1, 1);  // the point
    std::int64_t units = 0;
    std::from_chars(text.data(), text.data() + text.size(), units);
    if (units > most_cents || units < -most_cents) return std::nullopt;
    return units;
}

std::optional<std::int64_t> to_cents(double value) { return to_units(value, 2); }

std::string cents_text(std::int64_t cents) {
    // Apart from the sign, so that the most negative count has a magnitude.
    const std::uint64_t magnitude =
        cents < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    std::string text = std::to_string(magnitude / 100) + "." + std::to_string(magnitude / 10 % 10) +
                       std::to_string(magnitude % 10);
    return cents < 0 ? "-" + text : text;
}

}  // namespace vultero
