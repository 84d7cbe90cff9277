/*
 * Reconciles a season's oil in whole numbers: hundredths of a litre, cents and 10^-4 €/l.
 * fuel_season reads the typed texts, gathers a stop for a figure it cannot use, and works out
 * litres burnt, price and cost only when there is none. real_pools then parts a cost in cents
 * between heating and hot water. Both round through scaled, so that the results stay whole.
 */
#include "fuel_season.hpp"

#include <cmath>

#include "vultero/checked.hpp"
#include "vultero/number_text.hpp"

namespace vultero::presentation {
namespace {

// a × b ÷ c, to the nearest whole, half away from zero; c > 0.
std::int64_t scaled(std::int64_t a, std::int64_t b, std::int64_t c) {
    // The product of two 64-bit factors can pass 64 bits, hence the wider type. Rounding works on
    // the magnitude: 7 ÷ 2 gives (7 + 1) ÷ 2 = 4, and -7 ÷ 2 gives -4.
    const __int128 product = static_cast<__int128>(a) * b;
    const __int128 magnitude = product < 0 ? -product : product;
    const __int128 rounded = (magnitude + c / 2) / c;
    return static_cast<std::int64_t>(product < 0 ? -rounded : rounded);
}

}  // namespace

FuelSeason fuel_season(const Quantities& building, const FuelRecord& record) {
    FuelSeason season;
    const auto stop = [&season](FuelField field, FuelFault fault, std::optional<std::size_t> delivery = {}) {
        season.stops.push_back({field, fault, delivery});
    };
    // A figure that must be there and at least 0, in hundredths.
    const auto figure = [&](const std::string& text, FuelField field,
                            std::optional<std::size_t> delivery = {}) -> std::int64_t {
        // A stop does not end the reading: the figure counts as 0 and the next ones are still
        // read, so one call can report several faults.
        if (trimmed(text).empty()) {
            stop(field, FuelFault::Missing, delivery);
            return 0;
        }
        const ParsedNumber parsed = parse_number(text);
        const double* value = std::get_if<double>(&parsed);
        const auto hundredths = value ? to_cents(*value) : std::nullopt;
        if (!value) stop(field, FuelFault::NotANumber, delivery);
        else if (*value < 0) stop(field, FuelFault::BelowZero, delivery);
        else if (!hundredths || *hundredths > most_cents / 1000) stop(field, FuelFault::TooLarge, delivery);
        else return *hundredths;
        return 0;
    };
    season.start = figure(record.stock_start, FuelField::StockStart);
    season.end = figure(record.stock_end, FuelField::StockEnd);
    for (std::size_t i = 0; i < record.deliveries.size(); ++i) {
        const Delivery& d = record.deliveries[i];
        // A row wholly empty is none.
        if (trimmed(d.date).empty() && trimmed(d.litres).empty() && trimmed(d.amount).empty() &&
            trimmed(d.invoice).empty())
            continue;
        // `i` counts the empty rows too, so a stop points at the row as it stands in the record.
        season.delivered += figure(d.litres, FuelField::DeliveryLitres, i);
        season.bought += figure(d.amount, FuelField::DeliveryAmount, i);
    }
    const auto estimated = Checked(building.litriGasRisc) + building.litriGasAcqCald;
    // Set before the first return, so a season that stops still carries the estimate.
    season.estimated_litres = estimated.fault() ? 0 : estimated.value();
    if (!season.stops.empty()) return season;
    const std::int64_t available = season.start + season.delivered;
    if (season.end > available) {
        stop(FuelField::Burnt, FuelFault::EndPastAvailable);
        return season;
    }
    season.burnt = available - season.end;
    // An end equal to what was available passes the check above and stops here; beyond this point
    // burnt is above zero and can divide.
    if (season.burnt <= 0) {
        stop(FuelField::Burnt, FuelFault::NoneBurnt);
        return season;
    }
    // One price for the season: all the amounts over all the litres
    // delivered, to four decimals as the pages show it.
    if (season.delivered > 0) {
        // 1500.00 € for 1000.00 l: 150000 × 10000 ÷ 100000 = 15000, that is 1.5000 €/l.
        season.price = scaled(season.bought, 10'000, season.delivered);
    } else {
        season.price_from_calculation = true;
        season.price = to_units(building.costoGasAlLitro, 4).value_or(0);
    }
    // Hundredths of a litre × 10^-4 €/l is 10^-6 €: to the cent.
    season.cost = scaled(season.burnt, season.price, 10'000);
    const double burnt = static_cast<double>(season.burnt) / 100;
    if (season.estimated_litres > 0) {
        // With 800 l estimated and 1000 l burnt the difference is +25 %, and a typed efficiency of
        // 0.90 becomes 0.90 × 800 ÷ 1000 = 0.72.
        season.difference_percent = (burnt - season.estimated_litres) / season.estimated_litres * 100;
        season.effective_efficiency = building.etaRisc * season.estimated_litres / burnt;
    }
    return season;
}

std::optional<FuelPools> real_pools(const Quantities& building, std::int64_t cost) {
    // The litres in hundredths, so that the proportion is the one shown.
    const auto heating = to_cents(building.litriGasRisc), hot_water = to_cents(building.litriGasAcqCald);
    if (!heating || !hot_water || *heating < 0 || *hot_water < 0 || *heating + *hot_water <= 0)
        return std::nullopt;
    // Hot water is the remainder, not a second rounding, so the parts add up to the cost: 101
    // cents over equal litres part as 51 and 50, where rounding both would give 102.
    const std::int64_t heating_part = scaled(cost, *heating, *heating + *hot_water);
    return FuelPools{heating_part, cost - heating_part};
}

}  // namespace vultero::presentation
