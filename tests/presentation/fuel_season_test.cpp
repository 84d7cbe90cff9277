/*
 * Checks the reconciling of a season's oil: typed stocks and deliveries go in with a sample
 * building, and either litres burnt, price and cost come out or a list of stops saying which entry
 * prevents it. The table covers both outcomes; two further tests compare the litres burnt with the
 * calculation's and split a real cost between heating and hot water. Money and litres are whole
 * numbers of small units, so equality can be exact.
 */
#include "fuel_season.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "recording_form.hpp"
#include "vultero/number_text.hpp"

namespace {

using vultero::presentation::Delivery;
using vultero::presentation::FuelFault;
using vultero::presentation::FuelField;
using vultero::presentation::FuelRecord;
using vultero::presentation::FuelStop;
using vultero::testing::sample_building;

// The zeros in rows that stop only fill the places before `stops`; they are not compared.
struct FuelCase {
    const char* name;
    // Texts as typed: the stock at the start, the stock at the end, then the deliveries with date,
    // litres and amount in that order.
    FuelRecord record;
    // Hundredths of a litre, 10^-4 €/l and cents; or the stops.
    std::int64_t burnt = 0, price = 0, cost = 0;
    // Empty by default, which means that the record is expected to reconcile.
    std::vector<FuelStop> stops{};
    friend void PrintTo(const FuelCase& c, std::ostream* os) { *os << c.name; }
};

class Fuel : public testing::TestWithParam<FuelCase> {};

TEST_P(Fuel, Reconciles) {
    const FuelCase& c = GetParam();
    const auto season = vultero::presentation::fuel_season(sample_building(), c.record);
    // Compared before the early return, so a stop that was not expected fails a reconciled case as
    // well.
    EXPECT_EQ(season.stops, c.stops);
    if (!c.stops.empty()) return;
    EXPECT_EQ(season.burnt, c.burnt);
    EXPECT_EQ(season.price, c.price);
    EXPECT_EQ(season.cost, c.cost);
}

using F = FuelField;
using K = FuelFault;

// The cost comes from the price already rounded: 14.300 l at 1,3757 is 19.672,51 €, while the
// unrounded quotient would give about 19.671,83. The average covers the deliveries alone, not the
// opening stock. A stop on a delivery also carries its row, counted from 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Fuel,
    testing::Values(
        // 4.000 + 6.000 + 5.500 - 1.200 = 14.300 l at 15.820,00 / 11.500 = 1,3757 €/l.
        FuelCase{"two_deliveries",
                 {"4000",
                  "1200",
                  {{"12/10/2025", "6000", "8340,00", "F-101"}, {"15/01/2026", "5500", "7480", ""}}},
                 1430000,
                 13757,
                 1967251},
        // From the stock alone, at the calculation's price of 1,32 €/l.
        FuelCase{"no_deliveries", {"9000", "500", {}}, 850000, 13200, 1122000},
        FuelCase{"an_empty_delivery_row_is_none", {"100", "0", {{"", "", "", ""}}}, 10000, 13200, 13200},
        FuelCase{"more_at_the_end_than_there_was",
                 {"1000", "3000", {{"1/1/2026", "1500", "2000", ""}}},
                 0,
                 0,
                 0,
                 {{F::Burnt, K::EndPastAvailable}}},
        FuelCase{"nothing_burnt", {"1000", "1000", {}}, 0, 0, 0, {{F::Burnt, K::NoneBurnt}}},
        FuelCase{"a_delivery_without_an_amount",
                 {"0", "0", {{"1/1/2026", "1500", "", ""}}},
                 0,
                 0,
                 0,
                 {{F::DeliveryAmount, K::Missing, 0}}},
        FuelCase{"a_stock_below_zero", {"-10", "0", {}}, 0, 0, 0, {{F::StockStart, K::BelowZero}}},
        FuelCase{"a_stock_no_number", {"4.000,5", "0", {}}, 0, 0, 0, {{F::StockStart, K::NotANumber}}},
        FuelCase{"the_stocks_missing",
                 {"", "", {}},
                 0,
                 0,
                 0,
                 {{F::StockStart, K::Missing}, {F::StockEnd, K::Missing}}}),
    [](const testing::TestParamInfo<FuelCase>& info) { return std::string(info.param.name); });

// The litres burnt against the calculation's, and the efficiency they imply.
TEST(Fuel, SaysWhatTheLitresBurntMeanForThePlant) {
    auto building = sample_building();
    const double estimated = building.litriGasRisc + building.litriGasAcqCald;
    // A tenth more than estimated, all from the opening stock. Writing it to two decimals rounds
    // it, hence the tolerances below.
    const auto season =
        vultero::presentation::fuel_season(building, {vultero::format_fixed(estimated * 1.1, 2), "0", {}});
    ASSERT_TRUE(season.reconciled());
    ASSERT_TRUE(season.difference_percent);
    EXPECT_NEAR(*season.difference_percent, 10, 0.01);
    // The same heat from 1.1 times the oil means an efficiency 1.1 times lower.
    EXPECT_NEAR(*season.effective_efficiency, building.etaRisc / 1.1, 1e-4);
}

// Any real cost is parted between heating and hot water to the cent, in
// the calculation's proportion of litres.
TEST(Fuel, TheRealCostIsPartedToTheCent) {
    const auto building = sample_building();
    // A fixed seed repeats the same costs on each run, so a failure can be reproduced.
    std::mt19937_64 random(3101);
    for (int i = 0; i < 1000; ++i) {
        // In cents, from nothing to 100.000,00 €, both ends included.
        const std::int64_t cost = std::uniform_int_distribution<std::int64_t>(0, 10'000'000)(random);
        const auto pools = vultero::presentation::real_pools(building, cost);
        ASSERT_TRUE(pools);
        // Exact in whole cents: rounding each part on its own could lose or add one.
        EXPECT_EQ(pools->heating + pools->hot_water, cost);
        // The litres as the window shows them, to two decimals.
        const double heating = static_cast<double>(*vultero::to_cents(building.litriGasRisc)),
                     hot_water = static_cast<double>(*vultero::to_cents(building.litriGasAcqCald));
        // Heating may differ from its exact share by half a cent at most; as the sum is exact, the
        // same holds for hot water. The 1e-6 absorbs floating-point error.
        EXPECT_LE(std::abs(static_cast<double>(pools->heating) -
                           heating / (heating + hot_water) * static_cast<double>(cost)),
                  0.5 + 1e-6);
    }
}

}  // namespace
