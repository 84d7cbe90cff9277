#include "sharing.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using vultero::presentation::largest_remainder;

struct ShareCase {
    const char* name;
    std::int64_t cents;
    std::vector<std::int64_t> weights;
    // Holds no value when the weights are refused, which differs from an empty list: sharing among
    // nobody gives an empty list, while a weight of 0 gives nullopt.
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
        // Weights start at 1 because a weight of 0 is refused, which would fail the ASSERT below.
        for (auto& weight : weights) weight = std::uniform_int_distribution<std::int64_t>(1, 200'000)(random);
        const auto parts = largest_remainder(cents, weights);
        ASSERT_TRUE(parts);
        EXPECT_EQ(std::accumulate(parts->begin(), parts->end(), std::int64_t{0}), cents) << "table " << table;
        // The 0.0 makes the sum a double, so the weight divided by it below is a true fraction and
        // not an integer division.
        const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
        for (std::size_t i = 0; i < weights.size(); ++i)
            EXPECT_LT(std::abs(static_cast<double>((*parts)[i]) - cents * (weights[i] / total)), 1.0);
    }
}

}  // namespace
