/*
 * Tests that a printed line can be checked by hand: quantity times the price as shown gives the
 * amount as shown. A table of fixed cases pins exact texts and the flag telling whether the amount
 * came from the shown price, and a seeded random sweep then checks the same property on 5000
 * lines.
 */
#include "priced_line.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>

#include "split_texts.hpp"
#include "vultero/number_text.hpp"

namespace {

using vultero::presentation::amount_text;
using vultero::presentation::price_text;
using vultero::presentation::priced_line;

struct LineCase {
    const char* name;
    double quantity, price, amount;
    int decimals;
    const char* shown_price;
    const char* shown_amount;
    bool from_shown_price;
    // GoogleTest finds this friend by argument-dependent lookup, so a failing case prints its name
    // instead of the struct's raw bytes.
    friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};

class PricedLine : public testing::TestWithParam<LineCase> {};

TEST_P(PricedLine, ChecksByHand) {
    const LineCase& c = GetParam();
    const auto line = priced_line(c.quantity, c.price, c.amount);
    EXPECT_EQ(line.price_decimals, c.decimals);
    EXPECT_EQ(price_text(line), c.shown_price);
    EXPECT_EQ(amount_text(line), c.shown_amount);
    EXPECT_EQ(line.from_shown_price, c.from_shown_price);
}

// The lambda turns each case name into a test name, so names must be unique and use only letters,
// digits and underscores. In a_round_price, 251.505 lies on a half cent and is expected to go up
// to 251.51.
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
    // The fixed seed repeats the same sequence on every run, so a failure can be reproduced with
    // the same standard library.
    std::mt19937_64 random(1225);
    int from_shown = 0;
    for (int line = 0; line < 5000; ++line) {
        // Odd lines get two decimals and even lines one: a draw of 12345 becomes 123.45 or 1234.5.
        const double quantity =
            std::uniform_int_distribution<int>(0, 60000)(random) / (line % 2 ? 100.0 : 10.0);  // as typed
        const double price = std::uniform_real_distribution<double>(1, 400)(random);
        const auto priced = priced_line(quantity, price, quantity * price);
        // Reads the price back from its text, as a reader would. std::get throws if parsing gave
        // no double, which fails the test.
        const double shown_price = std::get<double>(vultero::parse_number(price_text(priced)));
        EXPECT_EQ(vultero::format_fixed(quantity * shown_price, 2), amount_text(priced))
            << quantity << " × " << price;
        EXPECT_EQ(priced.price_decimals, 4);
        // Without the flag, the amount must also match the product of the unrounded price, so both
        // calculations agree to the cent.
        if (!priced.from_shown_price) {
            EXPECT_EQ(amount_text(priced), vultero::format_fixed(quantity * price, 2));
        }
        from_shown += priced.from_shown_price;
    }
    EXPECT_GT(from_shown, 0);  // the table reaches the rule's second branch
}

}  // namespace
