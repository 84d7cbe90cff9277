#include "priced_line.hpp"

#include <cmath>

#include "vultero/number_text.hpp"

namespace vultero::presentation {
namespace {

// Whether two amounts show the same to the cent.
bool same_to_the_cent(double a, double b) {
    const auto x = to_cents(a), y = to_cents(b);
    if (x && y) return *x == *y;
    return format_fixed(a, 2) == format_fixed(b, 2);  // past the most cents: as written
}

}  // namespace

PricedLine priced_line(double quantity, double unit_price, double amount) {
    // One price for the whole building, on every page and line as in the
    // summary's list of unit prices: four decimals.
    constexpr int decimals = 4;
    // The price as shown: its units of 10^-4, rounded as the page rounds them.
    const auto units = to_units(unit_price, decimals);
    const double price = units ? static_cast<double>(*units) / 1e4 : unit_price;
    const double product = quantity * price;
    if (same_to_the_cent(product, amount)) return {decimals, unit_price, amount, to_cents(amount), false};
    return {decimals, unit_price, product, to_cents(product), true};
}

}  // namespace vultero::presentation
