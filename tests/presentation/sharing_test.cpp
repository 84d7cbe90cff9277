#include "sharing.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "priced_line.hpp"
#include "recording_form.hpp"
#include "user_split.hpp"
#include "vultero/number_text.hpp"

namespace {

using vultero::presentation::largest_remainder;
using vultero::presentation::priced_line;

struct ShareCase {
    const char* name;
    std::int64_t cents;
    std::vector<std::int64_t> weights;
    std::optional<std::vector<std::int64_t>> parts;
    friend void PrintTo(const ShareCase& c, std::ostream* os) { *os << c.name; }
};

class LargestRemainder : public testing::TestWithParam<ShareCase> {};

TEST_P(LargestRemainder, SharesEveryCent) {
    EXPECT_EQ(largest_remainder(GetParam().cents, GetParam().weights), GetParam().parts);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LargestRemainder,
    testing::Values(
        // 100,00 € among three: the cent left goes to the first.
        ShareCase{"three_equal_users", 10000, {1, 1, 1}, std::vector<std::int64_t>{3334, 3333, 3333}},
        ShareCase{
            "by_millesimi", 180000, {500000, 300000, 200000}, std::vector<std::int64_t>{90000, 54000, 36000}},
        // 1 cent by 333,333 + 333,333 + 333,334 millesimi: to the largest remainder.
        ShareCase{"largest_remainder_wins", 1, {333333, 333333, 333334}, std::vector<std::int64_t>{0, 0, 1}},
        ShareCase{"negative_amount", -10000, {1, 1, 1}, std::vector<std::int64_t>{-3334, -3333, -3333}},
        ShareCase{"nothing_to_share", 0, {1, 2}, std::vector<std::int64_t>{0, 0}},
        ShareCase{"nobody", 500, {}, std::vector<std::int64_t>{}},
        // A weight of none, a shop's 0 millesimi, takes no cent, even a cent left over.
        ShareCase{"a_weight_of_nothing", 500, {1, 0}, std::vector<std::int64_t>{500, 0}},
        ShareCase{"a_cent_left_past_a_weight_of_nothing", 1, {0, 1, 1}, std::vector<std::int64_t>{0, 1, 0}},
        ShareCase{"all_weights_of_nothing", 500, {0, 0}, std::nullopt},
        ShareCase{"a_weight_below_nothing", 500, {1, -1}, std::nullopt},
        // A year's spending of 90.000 miliardi in cents, by a millesimo in thousandths.
        ShareCase{"large_amounts_in_128_bits",
                  9'000'000'000'000'000,
                  {999'999'999, 1},
                  std::vector<std::int64_t>{8'999'999'991'000'000, 9'000'000}}),
    [](const testing::TestParamInfo<ShareCase>& info) { return std::string(info.param.name); });

// Random tables: the parts add up to the amount to the cent, and each is
// its exact share rounded down or up.
TEST(LargestRemainder, RandomTablesAddUpExactly) {
    std::mt19937_64 random(20261225);
    for (int table = 0; table < 2000; ++table) {
        const std::int64_t cents =
            std::uniform_int_distribution<std::int64_t>(-10'000'000, 100'000'000)(random);
        std::vector<std::int64_t> weights(std::uniform_int_distribution<std::size_t>(1, 60)(random));
        for (auto& weight : weights) weight = std::uniform_int_distribution<std::int64_t>(1, 200'000)(random);
        const auto parts = largest_remainder(cents, weights);
        ASSERT_TRUE(parts);
        EXPECT_EQ(std::accumulate(parts->begin(), parts->end(), std::int64_t{0}), cents) << "table " << table;
        const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
        for (std::size_t i = 0; i < weights.size(); ++i)
            EXPECT_LT(std::abs(static_cast<double>((*parts)[i]) - cents * (weights[i] / total)), 1.0);
    }
}

struct LineCase {
    const char* name;
    double quantity, price, amount;
    int decimals;
    const char* shown_price;
    const char* shown_amount;
    bool from_shown_price;
    friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};

class PricedLine : public testing::TestWithParam<LineCase> {};

TEST_P(PricedLine, ChecksByHand) {
    const LineCase& c = GetParam();
    const auto line = priced_line(c.quantity, c.price, c.amount);
    EXPECT_EQ(line.price_decimals, c.decimals);
    EXPECT_EQ(line.price, c.shown_price);
    EXPECT_EQ(line.amount, c.shown_amount);
    EXPECT_EQ(line.from_shown_price, c.from_shown_price);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PricedLine,
    testing::Values(
        // Four decimals on every line, as the summary lists the price.
        LineCase{"the_amount_checks_at_four_decimals", 28.5, 6.97677, 198.8380, 4, "6.9768", "198.84", false},
        LineCase{"a_price_of_fewer_digits_still_has_four", 2.72, 222.5887, 605.4413, 4, "222.5887", "605.44",
                 false},
        LineCase{"a_round_price", 24.3, 10.35, 251.505, 4, "10.3500", "251.51", false},
        // 424,7 × 10,3529 = 4.396,88; the unrounded price gives 4.396,89.
        LineCase{"past_four_decimals_the_shown_price_rules", 424.7, 10.352941176, 4396.894, 4, "10.3529",
                 "4396.88", true},
        LineCase{"nothing_used", 0, 222.5887, 0, 4, "222.5887", "0.00", false}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// Random readings and prices: the shown quantity times the shown price,
// rounded to the cent, is always the shown amount.
TEST(PricedLine, RandomLinesCheckByHand) {
    std::mt19937_64 random(1225);
    int from_shown = 0;
    for (int line = 0; line < 5000; ++line) {
        const double quantity =
            std::uniform_int_distribution<int>(0, 60000)(random) / (line % 2 ? 100.0 : 10.0);  // as typed
        const double price = std::uniform_real_distribution<double>(1, 400)(random);
        const auto priced = priced_line(quantity, price, quantity * price);
        const double shown_price = std::get<double>(vultero::parse_number(priced.price));
        EXPECT_EQ(vultero::format_fixed(quantity * shown_price, 2), priced.amount)
            << quantity << " × " << price;
        EXPECT_EQ(priced.price_decimals, 4);
        if (!priced.from_shown_price) {
            EXPECT_EQ(priced.amount, vultero::format_fixed(quantity * price, 2));
        }
        from_shown += priced.from_shown_price;
    }
    EXPECT_GT(from_shown, 0);  // the table reaches the rule's second branch
}

using vultero::testing::sample_building;

// Any table of users with a rule: their totals are the building's spending
// to the cent, and each total adds up its row's lines.
TEST(SplitWithARule, UsersPayTheWholeSpending) {
    using vultero::presentation::SharingRule;
    const vultero::Quantities building = sample_building();
    std::mt19937_64 random(2512);
    int shared = 0, stopped = 0;
    for (int table = 0; table < 200; ++table) {
        std::vector<vultero::presentation::UserRow> users(
            std::uniform_int_distribution<std::size_t>(1, 45)(random));
        for (auto& user : users) {
            user.heating_mwh = vultero::format_fixed(std::uniform_real_distribution<double>(0, 4)(random), 2);
            user.hot_water_m3 =
                vultero::format_fixed(std::uniform_real_distribution<double>(0, 30)(random), 1);
            user.millesimi = vultero::format_fixed(std::uniform_real_distribution<double>(1, 60)(random), 3);
        }
        for (const SharingRule rule : {SharingRule::Equal, SharingRule::Millesimi}) {
            const auto split = vultero::presentation::split_costs(building, users, rule);
            ASSERT_FALSE(split.too_large);
            // Readings past the building's leave a negative rest: no shares then.
            if (split.stopped) {
                ASSERT_TRUE(std::holds_alternative<vultero::presentation::NegativePool>(*split.stopped));
                EXPECT_LT(std::get<vultero::presentation::NegativePool>(*split.stopped).cents, 0);
                for (const auto& row : split.rows) EXPECT_EQ(row.fixed_share, "");
                ++stopped;
                continue;
            }
            ++shared;
            EXPECT_EQ(split.totals.total, "21924.24") << "table " << table;
            EXPECT_EQ(split.totals.unsplit_cost, "0.00");
            std::int64_t sum = 0;
            for (const auto& row : split.rows) {
                const auto cents = [](const std::string& text) {
                    return std::llround(std::get<double>(vultero::parse_number(text)) * 100);
                };
                EXPECT_EQ(cents(row.total),
                          cents(row.heating_cost) + cents(row.hot_water_cost) + cents(row.fixed_share));
                sum += cents(row.total);
            }
            EXPECT_EQ(sum, 2192424);
        }
    }
    EXPECT_GT(shared, 100);  // most tables are within the building
    EXPECT_GT(stopped, 0);
}

}  // namespace
