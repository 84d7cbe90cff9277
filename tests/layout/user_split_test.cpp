#include "user_split.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "recording_form.hpp"

using vultero::layout::split_costs;
using vultero::layout::SplitColumn;
using vultero::layout::UserRow;

namespace {

vultero::Quantities sample_building() {
    vultero::testing::RecordingForm form;
    vultero::Quantities q;
    vultero::calculate(q, form);
    return q;
}

TEST(Split, EachUsersShareAndTheSums) {
    const vultero::Quantities building = sample_building();
    const std::vector<UserRow> users{
        {"Rossi", "2.72", "24.3"}, {"", "1,5", "10"}, {"Verdi", "60.78", "424.7"}};
    const auto split = split_costs(building, users);
    ASSERT_EQ(split.rows.size(), 3u);
    // The sample's user, as the window's boxes show it.
    EXPECT_EQ(split.rows[0].heating_cost, "605.44");
    EXPECT_EQ(split.rows[0].hot_water_cost, "251.58");
    EXPECT_EQ(split.rows[0].total, "857.02");
    EXPECT_EQ(split.rows[1].heating_cost, "333.88");
    EXPECT_FALSE(split.rows[1].bad);
    // The three users take the building's 65 MWh and 459 m³ whole.
    EXPECT_EQ(split.totals.heating_mwh, "65.00");
    EXPECT_EQ(split.totals.hot_water_m3, "459.00");
    EXPECT_EQ(split.totals.unsplit_mwh, "0.00");
    EXPECT_EQ(split.totals.unsplit_m3, "0.00");
    // What is left of the 21924.24 spent is the maintenance the shares leave out.
    EXPECT_EQ(split.totals.total, "19220.24");
    EXPECT_EQ(split.totals.unsplit_cost, "2704.00");
}

// The sums add up the cells as shown: two users of 857.02 make 1714.04,
// though the unrounded shares add up to 1714.03.
TEST(Split, SumsAddUpTheShownCosts) {
    const std::vector<UserRow> users{{"Rossi", "2.72", "24.3"}, {"Bianchi", "2,72", "24,3"}};
    const auto split = split_costs(sample_building(), users);
    EXPECT_EQ(split.rows[1].total, "857.02");
    EXPECT_EQ(split.totals.total, "1714.04");
    EXPECT_EQ(split.totals.heating_cost, "1210.88");
}

TEST(Split, ACellThatIsNoNumberAddsNothingAndChangesNoOtherRow) {
    const vultero::Quantities building = sample_building();
    const std::vector<UserRow> good{{"Rossi", "2.72", "24.3"}};
    const std::vector<UserRow> with_bad{
        {"Rossi", "2.72", "24.3"}, {"Bianchi", "due", "3"}, {"Neri", "1", "3 mc"}};
    const auto before = split_costs(building, good), after = split_costs(building, with_bad);
    EXPECT_EQ(after.rows[1].bad, SplitColumn::HeatingMwh);
    EXPECT_EQ(after.rows[2].bad, SplitColumn::HotWaterM3);
    EXPECT_EQ(after.rows[1].total, "");
    EXPECT_EQ(after.rows[0].total, before.rows[0].total);
    EXPECT_EQ(after.totals.total, before.totals.total);
    EXPECT_EQ(vultero::layout::incomplete_users(with_bad, after), (std::vector<std::size_t>{1, 2}));
    // A row still being typed is not wrong.
    const std::vector<UserRow> typing{{"Gialli", "2", ""}};
    EXPECT_FALSE(split_costs(building, typing).rows[0].bad);
    EXPECT_EQ(split_costs(building, typing).rows[0].total, "");
}

// The summary page: a line a user whose share is computed, named or
// numbered, with the figures and the total in their units; then the totals
// and what the split leaves out.
TEST(Split, TheSummaryWritesEachFigureInItsUnit) {
    const vultero::Quantities building = sample_building();
    const std::vector<UserRow> users{{"Rossi", "2.72", "24.3"}, {"", "1,5", "10"}, {"Verdi", "uno", "1"}};
    const auto pages = vultero::layout::split_statements(users, split_costs(building, users), {}, building,
                                                         {2026, 12, 24, 9, 5});
    ASSERT_EQ(pages.size(), 3u);  // the summary, Rossi and user 2
    const auto& sections = pages[0].sections;
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].heading, "Utenti");
    ASSERT_EQ(sections[0].lines.size(), 2u);
    EXPECT_EQ(sections[0].lines[0].caption, "Rossi (2,72 MWh, 24,3 mc)");
    EXPECT_EQ(sections[0].lines[0].text, "857,02 €");
    EXPECT_EQ(sections[0].lines[1].caption, "Utente 2 (1,5 MWh, 10 mc)");
    EXPECT_EQ(sections[1].heading, "Totali");
    ASSERT_EQ(sections[1].lines.size(), 5u);
    EXPECT_EQ(sections[1].lines[0].caption, "Totale utenti (4,22 MWh, 34,30 mc)");
    EXPECT_EQ(sections[1].lines[1].caption, "Spesa Gasolio + Manut. Caldaia");
    EXPECT_EQ(sections[1].lines[1].text, "21.924,24 €");
    EXPECT_EQ(sections[1].lines[3].text, "60,78 MWh");
    EXPECT_EQ(sections[1].lines[4].text, "424,70 mc");
    EXPECT_EQ(pages[2].title, "Vultero2 - Utente 2");
}

// Each row fits a double, their sums do not: nothing is written that is not
// a number, and the row that took the sums past the largest is named.
TEST(Split, SumsTooLargeAreNamedNotWritten) {
    const vultero::Quantities building = sample_building();
    const std::vector<UserRow> users{{"A", "5e305", "0"}, {"B", "5e305", "0"}, {"C", "1", "1"}};
    const auto split = split_costs(building, users);
    EXPECT_FALSE(split.rows[0].fault);
    EXPECT_EQ(split.rows[0].total.size(), 312u);  // 1,11e308 € to the cent
    ASSERT_TRUE(split.too_large);
    EXPECT_EQ(split.too_large->row, 1u);
    EXPECT_EQ(split.totals.total, "");
    EXPECT_EQ(split.totals.unsplit_cost, "");
    EXPECT_EQ(vultero::layout::split_gaps(split.totals, building),
              "Spesa Gasolio + Manut. Caldaia: 21.924,24 €");
    // One user whose negative cost the building's spending cannot take away.
    vultero::Quantities dear = building;
    dear.SpesaGas = 1.7e308;
    const std::vector<UserRow> negative{{"N", "-6e305", "0"}};
    const auto against = split_costs(dear, negative);
    ASSERT_TRUE(against.too_large);
    EXPECT_FALSE(against.too_large->row);
    EXPECT_EQ(against.totals.total, "");
}

// Cells a pasted row had past the table's columns leave the row without
// costs until it is mended.
TEST(Split, ARowWithCellsNotReadGetsNoCosts) {
    std::vector<UserRow> users{{"Rossi", "12", "2,72", {"24,3"}}, {"Verdi", "2.72", "24.3"}};
    const auto split = split_costs(sample_building(), users);
    EXPECT_EQ(split.rows[0].total, "");
    EXPECT_FALSE(split.rows[0].bad);
    EXPECT_EQ(split.rows[1].total, "857.02");
    EXPECT_EQ(split.totals.total, "857.02");
}

TEST(Split, AShareTooLargeNamesItsStep) {
    const std::vector<UserRow> users{{"Grande", "1e308", "1"}};
    const auto split = split_costs(sample_building(), users);
    ASSERT_TRUE(split.rows[0].fault);
    EXPECT_EQ(split.rows[0].fault->step, vultero::Step::UserHeatingCost);
    EXPECT_EQ(split.totals.total, "0.00");
}

}  // namespace
