#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "vultero/quantities.hpp"

namespace vultero::presentation {

// An oil delivery as on its invoice: the date, the litres, the amount in
// euro with VAT, and the invoice's number, each as typed.
struct Delivery {
    std::string date, litres, amount, invoice;
    bool operator==(const Delivery&) const = default;
};

// The season's oil as bought and burnt: the tank's stock at the start and
// at the end, in litres as typed, and the deliveries; and whether the split
// shares this real cost instead of the calculation's estimate.
struct FuelRecord {
    std::string stock_start, stock_end;
    std::vector<Delivery> deliveries;
    bool share_real_cost = false;
    bool operator==(const FuelRecord&) const = default;
    bool empty() const { return stock_start.empty() && stock_end.empty() && deliveries.empty(); }
};

// What stops the reconciliation: a figure missing, no number or below zero
// (`delivery` counted from 0 for a delivery's), or litres that do not add
// up: none burnt, or more at the end than the start and the deliveries.
enum class FuelField { StockStart, StockEnd, DeliveryLitres, DeliveryAmount, Burnt };
enum class FuelFault { Missing, NotANumber, BelowZero, TooLarge, NoneBurnt, EndPastAvailable };
struct FuelStop {
    FuelField field;
    FuelFault fault;
    std::optional<std::size_t> delivery{};
    bool operator==(const FuelStop&) const = default;
};

// The season's real oil: litres in hundredths, amounts in cents, the
// average price in units of 10^-4 €/l as shown; the cost is the litres
// burnt × that price, to the cent, so that it checks by hand. Without
// deliveries the price is the calculation's own.
struct FuelSeason {
    std::int64_t start = 0, delivered = 0, end = 0, burnt = 0;  // hundredths of a litre
    std::int64_t bought = 0;                                    // cents
    std::int64_t price = 0;                                     // 10^-4 €/l
    bool price_from_calculation = false;
    std::int64_t cost = 0;  // cents
    // The calculation's litres, and what the litres burnt say of the plant:
    // the heating efficiency typed × litres estimated ÷ litres burnt.
    double estimated_litres = 0;
    std::optional<double> difference_percent, effective_efficiency;
    std::vector<FuelStop> stops;
    bool reconciled() const { return stops.empty(); }
};

FuelSeason fuel_season(const Quantities& building, const FuelRecord& record);

// The real cost parted as the calculation parts its litres: heating's share
// is the cost × heating litres ÷ all litres, to the cent, and hot water the
// rest; none when the calculation burnt no litres.
struct FuelPools {
    std::int64_t heating, hot_water;
};
std::optional<FuelPools> real_pools(const Quantities& building, std::int64_t cost);

}  // namespace vultero::presentation
