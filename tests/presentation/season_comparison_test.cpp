/*
 * Checks how this season's users are paired with those of a past season and how their heating is
 * compared. Names are matched in a normalised form, or by pairs given by hand, and past heating is
 * scaled by the ratio of degree days when both seasons have them. Users left unpaired are reported
 * as indexes into their own list.
 */
#include "season_comparison.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vultero::presentation::compare_seasons;
using vultero::presentation::PastSeason;
using vultero::presentation::UserRow;

TEST(SeasonComparison, MatchesByNameAsAReaderWould) {
    EXPECT_EQ(vultero::presentation::matching_name("  Int.  7 "), "int. 7");
    EXPECT_EQ(vultero::presentation::matching_name("int. 7"), "int. 7");
    // The last row is empty and must not count as a new user.
    const std::vector<UserRow> users{{"Int. 7", "12", "30"}, {"Rossi", "9", "20"}, {"Nuovi", "5", "5"}, {}};
    const PastSeason past{
        "2024-2025", 2000, {{"int.  7", 10, 25, 150000}, {"ROSSI", 3, 18, 90000}, {"Via", 4, 4, 1}}};
    // A colder winter: this season's 2.200 degree days against 2.000.
    const auto comparison = compare_seasons(users, past, 2200);
    ASSERT_TRUE(comparison.winter_factor);
    EXPECT_DOUBLE_EQ(*comparison.winter_factor, 1.1);
    ASSERT_TRUE(comparison.users[0].past);
    EXPECT_EQ(*comparison.users[0].past, 0u);
    // 10 MWh × 1,1 is 11, and 12 against 11 is a rise of 9,09 %, not enough to be remarkable.
    EXPECT_DOUBLE_EQ(*comparison.users[0].past_heating, 11);
    EXPECT_NEAR(*comparison.users[0].change_percent, 100.0 / 11, 1e-9);
    EXPECT_FALSE(comparison.users[0].remarkable);
    // 9 MWh against 3,3: a change to look into.
    EXPECT_TRUE(comparison.users[1].remarkable);
    // Both are index 2, but in different lists: "Nuovi" among the users, "Via" in the past season.
    EXPECT_EQ(comparison.new_users, std::vector<std::size_t>{2});
    EXPECT_EQ(comparison.gone_users, std::vector<std::size_t>{2});
}

TEST(SeasonComparison, WithoutBothDegreeDaysThePastIsPlainAndAMatchByHandHolds) {
    const std::vector<UserRow> users{{"Bianchi Anna", "8", "1"}, {"Verdi", "4", "1"}};
    const PastSeason past{"2024-2025", std::nullopt, {{"Bianchi A.", 8, 1, 1}, {"Verdi", 4, 1, 1}}};
    const auto plain = compare_seasons(users, past, 2100);
    EXPECT_FALSE(plain.winter_factor);
    EXPECT_EQ(plain.new_users, std::vector<std::size_t>{0});
    EXPECT_DOUBLE_EQ(*plain.users[1].change_percent, 0);
    // The pair joins two names that do not match by themselves, so neither side is left over.
    // Without a factor the past 8 MWh stay 8.
    const auto by_hand = compare_seasons(users, past, std::nullopt, {{0, 0}});
    EXPECT_TRUE(by_hand.new_users.empty());
    EXPECT_TRUE(by_hand.gone_users.empty());
    EXPECT_DOUBLE_EQ(*by_hand.users[0].past_heating, 8);
}

}  // namespace
