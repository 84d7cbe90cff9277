// Reads the input as a field's text. When it is a number, every rendering of
// it must read back as a number within half a unit of its last digit of the
// value, carry a minus sign only when it is not zero, and have exactly the
// digits asked for after the point.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "vultero/number_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const vultero::ParsedNumber parsed = vultero::parse_number(text);
    const double* value = std::get_if<double>(&parsed);
    if (!value) return 0;
    if (!std::isfinite(*value)) std::abort();

    for (int decimals = 0; decimals <= 2; ++decimals) {
        const std::string shown = vultero::format_fixed(*value, decimals);
        const auto reread = vultero::parse_number(shown);
        const double* back = std::get_if<double>(&reread);
        if (!back) std::abort();

        const std::size_t point = shown.find('.');
        const std::size_t after = point == std::string::npos ? 0 : shown.size() - point - 1;
        if (after != static_cast<std::size_t>(decimals)) std::abort();
        if (shown.front() == '-' && *back == 0) std::abort();
        if (*value > 0 && shown.front() == '-') std::abort();

        // Half a unit of the last digit, plus the rounding of the two conversions.
        const double half_unit = 0.5 * std::pow(10.0, -decimals);
        const double slack = 4 * std::abs(*value) * 1e-16;
        if (std::abs(*back - *value) > half_unit + slack) std::abort();
    }
    return 0;
}
