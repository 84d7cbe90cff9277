#include "vultero/number_text.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <system_error>

namespace vultero {
namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

// What the scan of an unsigned number text found.
struct Scan {
    bool valid = false;
    std::size_t comma = std::string_view::npos;  // where a "," mark stands
    // Decimal order of magnitude: |value| lies in [10^(order-1), 10^order).
    // Only its sign is used, to tell overflow from underflow when from_chars
    // reports a value out of range.
    long order = 0;
};

// Checks `s` against digits, at most one decimal mark and an optional
// exponent.
Scan scan_unsigned(std::string_view s) {
    constexpr long exponent_cap = 1'000'000;
    Scan scan;
    std::size_t i = 0;
    long int_digits = 0;
    long first_significant = -1;  // index among all mantissa digits
    long mantissa_digits = 0;
    bool seen_mark = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (is_digit(c)) {
            if (c != '0' && first_significant < 0) first_significant = mantissa_digits;
            ++mantissa_digits;
            if (!seen_mark) ++int_digits;
        } else if (c == '.' || c == ',') {
            if (seen_mark) return scan;
            seen_mark = true;
            if (c == ',') scan.comma = i;
        } else {
            break;
        }
    }
    if (mantissa_digits == 0) return scan;

    long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
        const std::size_t first = i;
        for (; i < s.size() && is_digit(s[i]); ++i)
            exponent = std::min(exponent * 10 + (s[i] - '0'), exponent_cap);
        if (i == first) return scan;
        if (negative) exponent = -exponent;
    }
    if (i != s.size()) return scan;

    scan.valid = true;
    if (first_significant >= 0) scan.order = int_digits - first_significant + exponent;
    return scan;
}

}  // namespace

ParsedNumber parse_number(std::string_view text) {
    text = trim(text);
    if (text.empty()) return InputError::Empty;

    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const Scan scan = scan_unsigned(text);
    if (!scan.valid) return InputError::Malformed;

    // from_chars knows only "." as the decimal mark.
    std::string with_point;
    if (scan.comma != std::string_view::npos) {
        with_point = text;
        with_point[scan.comma] = '.';
        text = with_point;
    }
    double value = 0.0;
    const char* const end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec == std::errc::result_out_of_range) {
        if (scan.order > 0) return InputError::TooLarge;
        value = 0.0;  // underflow: the nearest double is zero
    } else if (ec != std::errc{} || ptr != end) {
        return InputError::Malformed;
    }
    return negative ? -value : value;
}

std::string format_fixed(double value, int decimals) {
    assert(std::isfinite(value) && decimals >= 0);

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
    const auto tail = e - p > 1 ? e - p - 2 : 0;  // digits after "d."
    std::memcpy(digits.data() + 2, p + 2, static_cast<std::size_t>(tail));
    const int len = 1 + static_cast<int>(tail);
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
    std::memcpy(o + pad, first, static_cast<std::size_t>(before));
    if (decimals > 0) {
        o[int_len] = '.';
        std::memcpy(o + pad + before + 1, first + before, static_cast<std::size_t>(kept - before));
    }
    return out;
}

}  // namespace vultero
