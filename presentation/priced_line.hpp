#pragma once

#include <cstdint>
#include <optional>

namespace vultero::presentation {

// A line of a tenant's page, quantity × unit price = amount, that checks by
// hand: the price is shown to four decimals, as every line and the summary
// of the building show it, and the amount is the calculation's when the
// shown quantity times the shown price rounds to it. Where it does not, the
// amount is that product instead, and `from_shown_price` says so.
struct PricedLine {
    int price_decimals;
    double unit_price;                  // unrounded: shown to price_decimals
    double amount;                      // shown to the cent
    std::optional<std::int64_t> cents;  // the amount; none past the most a double holds
    bool from_shown_price;
};

// `quantity` as shown, `unit_price` unrounded, and `amount` as the
// calculation gives it.
PricedLine priced_line(double quantity, double unit_price, double amount);

}  // namespace vultero::presentation
