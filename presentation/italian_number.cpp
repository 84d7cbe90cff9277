/*
 * Rewrites point-decimal number texts in Italian notation and recognises text already grouped that
 * way. The functions for values, cents and counts make a plain text first and pass it to
 * italian_number(), which only rearranges characters, so no digit is changed by a conversion.
 */
#include "italian_number.hpp"

#include "ascii.hpp"
#include "vultero/number_text.hpp"

namespace vultero::presentation {
namespace {

// Also false when fewer than `count` characters remain, so callers can probe at the end of the
// text without a bounds check of their own.
bool digits(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) return false;
    for (std::size_t i = at; i < at + count; ++i)
        if (!ascii_digit(text[i])) return false;
    return true;
}

}  // namespace

std::string italian_number(std::string_view shown) {
    shown = trimmed(shown);
    std::size_t at = !shown.empty() && (shown[0] == '-' || shown[0] == '+') ? 1 : 0;
    const std::size_t digits_from = at;
    while (at < shown.size() && ascii_digit(shown[at])) ++at;
    const std::string_view whole = shown.substr(digits_from, at - digits_from);
    // Text with no digit before the mark, such as ".5" or "abc", comes back trimmed but otherwise
    // unchanged.
    if (whole.empty()) return std::string(shown);
    std::string_view decimals;
    if (at < shown.size() && (shown[at] == '.' || shown[at] == ',')) {
        const std::size_t from = ++at;
        while (at < shown.size() && ascii_digit(shown[at])) ++at;
        decimals = shown.substr(from, at - from);
        if (decimals.empty()) return std::string(shown);
    }
    std::string text(shown.substr(0, digits_from));
    if (at == shown.size()) {
        for (std::size_t i = 0; i < whole.size(); ++i) {
            // A point goes where the digits still to come are a multiple of three: in "21924" at i
            // = 2, with three left, giving "21.924".
            if (i > 0 && (whole.size() - i) % 3 == 0) text += '.';
            text += whole[i];
        }
    } else if (shown[at] == 'e' || shown[at] == 'E') {
        text.append(whole);  // an exponent: the number stays as written, with a comma
    } else {
        return std::string(shown);
    }
    if (!decimals.empty()) text.append(",").append(decimals);
    return text.append(shown.substr(at));
}

std::string italian_fixed(double value, int decimals) {
    return italian_number(format_fixed(value, decimals));
}

std::string italian_cents(std::int64_t cents) { return italian_number(cents_text(cents)); }

std::string italian_count(std::size_t count) { return italian_number(std::to_string(count)); }

bool italian_grouping(std::string_view text) {
    std::size_t at = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    std::size_t lead = 0;
    while (lead < 3 && digits(text, at + lead, 1)) ++lead;
    if (lead == 0) return false;
    at += lead;
    std::size_t groups = 0;
    // "1.00" makes no group, and "1.0000" leaves a digit over, which the length test at the end
    // turns down.
    for (; at < text.size() && text[at] == '.' && digits(text, at + 1, 3); at += 4) ++groups;
    if (groups == 0) return false;
    if (at < text.size() && text[at] == ',') {
        ++at;
        if (!digits(text, at, 1)) return false;
        while (digits(text, at, 1)) ++at;
    }
    return at == text.size();
}

}  // namespace vultero::presentation
