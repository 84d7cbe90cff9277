#include "priced_line.hpp"

#include "vultero/number_text.hpp"

namespace vultero::presentation {
namespace {

// A value rounded as it is shown, half away from zero on its shortest
// decimal form, and read back.
double shown(double value, int decimals) {
    return std::get<double>(parse_number(format_fixed(value, decimals)));
}

}  // namespace

PricedLine priced_line(double quantity, double unit_price, double amount) {
    // One price for the whole building, on every page and line as in the
    // summary's list of unit prices: four decimals.
    constexpr int decimals = 4;
    const std::string wanted = format_fixed(amount, 2);
    const double price = shown(unit_price, decimals);
    if (format_fixed(quantity * price, 2) == wanted)
        return {decimals, format_fixed(unit_price, decimals), wanted, to_cents(amount), false};
    const double product = quantity * price;
    return {decimals, format_fixed(unit_price, decimals), format_fixed(product, 2), to_cents(product), true};
}

}  // namespace vultero::presentation
