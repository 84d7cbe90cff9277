// Reads the input as any double and a number of decimals. The rendering must
// never read or write outside its buffers (the sanitizers watch), stay within
// the digits a double can have, and read back, for a finite value, within
// half a unit of its last digit. A count of cents, where there is one, is
// the amount as shown to two decimals.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "vultero/number_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(double) + 1) return 0;
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    const int decimals = data[sizeof value] % 8 - 1;  // -1 to 6
    const std::string shown = vultero::format_fixed(value, decimals);
    const std::size_t wanted = decimals > 0 ? static_cast<std::size_t>(decimals) : 0;

    if (const auto cents = vultero::to_cents(value)) {
        if (vultero::cents_text(*cents) != vultero::format_fixed(value, 2)) std::abort();
    } else if (std::abs(value) < 9e13) {
        std::abort();
    }

    if (!std::isfinite(value)) {
        if (shown != (std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf")) std::abort();
        return 0;
    }
    // A sign, 309 digits before the point, the point and the decimals.
    if (shown.size() > 1 + 309 + 1 + wanted) std::abort();
    const std::size_t point = shown.find('.');
    if ((point == std::string::npos ? 0 : shown.size() - point - 1) != wanted) std::abort();
    const auto reread = vultero::parse_number(shown);
    const double* back = std::get_if<double>(&reread);
    if (!back) std::abort();
    const double half_unit = 0.5 * std::pow(10.0, -static_cast<double>(wanted));
    const double slack = 4 * std::abs(value) * 1e-16;
    if (std::abs(*back - value) > half_unit + slack) std::abort();
    return 0;
}
