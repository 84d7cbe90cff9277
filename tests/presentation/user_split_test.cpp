#include "user_split.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "messages.hpp"
#include "recording_form.hpp"
#include "split_statements.hpp"
#include "split_texts.hpp"
#include "vultero/number_text.hpp"

using vultero::presentation::Beyond;
using vultero::presentation::Excess;
using vultero::presentation::split_costs;
using vultero::presentation::SplitColumn;
using vultero::presentation::UserRow;

namespace {

using vultero::presentation::Split;
using vultero::presentation::SplitTotals;
using vultero::testing::sample_building;

// A row's computed cell, and the totals row's, as the table shows them.
std::string cell(const vultero::presentation::SplitRow& row, SplitColumn column) {
    return vultero::presentation::split_cell({}, row, column);
}
std::string sum(const Split& split, SplitColumn column) {
    return vultero::presentation::split_total(split, column);
}
// A sum of the totals in the calculation's form; empty for none.
template <class Member>
std::string figure(const std::optional<SplitTotals>& totals, Member SplitTotals::*member) {
    if (!totals) return {};
    const std::optional<std::int64_t> value = (*totals).*member;
    return value ? vultero::presentation::hundredths_text(*value) : std::string();
}

TEST(Split, EachUsersShareAndTheSums) {
    const vultero::Quantities building = sample_building();
    const std::vector<UserRow> users{
        {"Rossi", "2.72", "24.3"}, {"", "1,5", "10"}, {"Verdi", "60.78", "424.7"}};
    const auto split = split_costs(building, users);
    ASSERT_EQ(split.rows.size(), 3u);
    // The sample's user, as the window's boxes show it.
    EXPECT_EQ(cell(split.rows[0], SplitColumn::HeatingCost), "605.44");
    EXPECT_EQ(cell(split.rows[0], SplitColumn::HotWaterCost), "251.58");
    EXPECT_EQ(cell(split.rows[0], SplitColumn::Total), "857.02");
    EXPECT_EQ(cell(split.rows[1], SplitColumn::HeatingCost), "333.88");
    EXPECT_TRUE(split.rows[1].bad.empty());
    // The three users take the building's 65 MWh and 459 m³ whole.
    EXPECT_EQ(sum(split, SplitColumn::HeatingMwh), "65.00");
    EXPECT_EQ(sum(split, SplitColumn::HotWaterM3), "459.00");
    EXPECT_EQ(figure(split.totals, &SplitTotals::unsplit_mwh), "0.00");
    EXPECT_EQ(figure(split.totals, &SplitTotals::unsplit_m3), "0.00");
    // What is left of the 21924.24 spent is the maintenance the shares leave
    // out, and two cents the pages' rounding keeps: each total adds up its
    // row's lines as shown, and Verdi's 424,7 mc at 10,3529 €/mc, as his
    // page shows them, make 4.396,88 €, where the unrounded price gives 4.396,89.
    EXPECT_EQ(cell(split.rows[2], SplitColumn::HotWaterCost), "4396.88");
    EXPECT_EQ(vultero::presentation::price_text(*split.rows[2].hot_water_line), "10.3529");
    EXPECT_TRUE(split.rows[2].hot_water_line->from_shown_price);
    EXPECT_EQ(sum(split, SplitColumn::Total), "19220.22");
    EXPECT_EQ(figure(split.totals, &SplitTotals::unsplit_cost), "2704.02");
}

// The sums add up the cells as shown: two users of 857.02 make 1714.04,
// though the unrounded shares add up to 1714.03.
TEST(Split, SumsAddUpTheShownCosts) {
    const std::vector<UserRow> users{{"Rossi", "2.72", "24.3"}, {"Bianchi", "2,72", "24,3"}};
    const auto split = split_costs(sample_building(), users);
    EXPECT_EQ(cell(split.rows[1], SplitColumn::Total), "857.02");
    EXPECT_EQ(sum(split, SplitColumn::Total), "1714.04");
    EXPECT_EQ(sum(split, SplitColumn::HeatingCost), "1210.88");
}

TEST(Split, ACellThatIsNoNumberAddsNothingAndChangesNoOtherRow) {
    const vultero::Quantities building = sample_building();
    const std::vector<UserRow> good{{"Rossi", "2.72", "24.3"}};
    const std::vector<UserRow> with_bad{
        {"Rossi", "2.72", "24.3"}, {"Bianchi", "due", "3"}, {"Neri", "1", "3 mc"}};
    const auto before = split_costs(building, good), after = split_costs(building, with_bad);
    EXPECT_EQ(after.rows[1].bad, std::vector{SplitColumn::HeatingMwh});
    EXPECT_EQ(after.rows[2].bad, std::vector{SplitColumn::HotWaterM3});
    // Every cell in doubt is named, not only the first.
    const std::vector<UserRow> both{{"Gialli", "uno", "due"}, {"Russo", "", "3"}};
    const auto marked = split_costs(building, both);
    EXPECT_EQ(marked.rows[0].bad, (std::vector{SplitColumn::HeatingMwh, SplitColumn::HotWaterM3}));
    EXPECT_EQ(marked.rows[1].missing, std::vector{SplitColumn::HeatingMwh});
    EXPECT_TRUE(marked.rows[1].marked(SplitColumn::HeatingMwh));
    EXPECT_FALSE(marked.rows[1].marked(SplitColumn::HotWaterM3));
    EXPECT_EQ(cell(after.rows[1], SplitColumn::Total), "");
    EXPECT_EQ(cell(after.rows[0], SplitColumn::Total), cell(before.rows[0], SplitColumn::Total));
    EXPECT_EQ(sum(after, SplitColumn::Total), sum(before, SplitColumn::Total));
    EXPECT_EQ(vultero::presentation::incomplete_users(with_bad, after), (std::vector<std::size_t>{1, 2}));
    // A row without a figure lacks it, and is billed the rest: the line of
    // the reading still to come is not; a row cleared whole lacks nothing.
    const std::vector<UserRow> typing{{"Gialli", "2", ""}, {}};
    const auto typed = split_costs(building, typing);
    EXPECT_TRUE(typed.rows[0].bad.empty());
    EXPECT_EQ(typed.rows[0].missing, std::vector{SplitColumn::HotWaterM3});
    EXPECT_EQ(typed.rows[0].unbilled, std::vector{SplitColumn::HotWaterM3});
    EXPECT_EQ(cell(typed.rows[0], SplitColumn::HeatingCost), "445.18");
    EXPECT_EQ(cell(typed.rows[0], SplitColumn::HotWaterCost), "");
    EXPECT_EQ(cell(typed.rows[0], SplitColumn::Total), "445.18");
    EXPECT_TRUE(typed.rows[1].missing.empty());
    EXPECT_TRUE(vultero::presentation::incomplete_users(typing, typed).empty());
    EXPECT_EQ(vultero::presentation::partly_billed(typed), std::vector<std::size_t>{0});
}

// Millesimi count as typed, to the thousandth: 2,01 is 2,010 although its
// double is a little less, and with 997,99 they make 1000 exactly.
TEST(Split, MillesimiCountAsTyped) {
    const std::vector<UserRow> users{{"A", "1", "1", {}, "2,01"}, {"B", "1", "1", {}, "997,99"}};
    const auto split = split_costs(sample_building(), users, vultero::presentation::SharingRule::Millesimi);
    EXPECT_EQ(sum(split, SplitColumn::Millesimi), "1000.000");
    const auto page = vultero::presentation::tenant_statement({{}, users, split, sample_building(), {}}, 0);
    const std::string& fixed = page.sections[0].lines[2].caption;
    EXPECT_TRUE(fixed.starts_with("Quota fissa: 2,01/1000 × ")) << fixed;
}

// Millesimi off 1000 by any part of a thousandth are told; 0 is a share of
// none; below zero is no share, and that row gets no costs.
TEST(Split, MillesimiOffZeroAndBelowZero) {
    using vultero::presentation::millesimi_off;
    using vultero::presentation::SharingRule;
    const auto split = [](std::vector<UserRow> users) {
        return split_costs(sample_building(), users, SharingRule::Millesimi);
    };
    const auto short_by = split({{"A", "1", "1", {}, "24,7"}, {"B", "1", "1", {}, "975,25"}});
    ASSERT_TRUE(millesimi_off(short_by));
    EXPECT_NEAR(*millesimi_off(short_by), -0.05, 1e-12);
    EXPECT_EQ(vultero::presentation::millesimi_off_message(short_by.millesimi, *millesimi_off(short_by)),
              "I millesimi degli utenti sommano a 999,95: 0,05 in meno di 1000.");
    EXPECT_FALSE(millesimi_off(split({{"A", "1", "1", {}, "24,75"}, {"B", "1", "1", {}, "975,25"}})));
    // A thousandth short is told; what rounds to the thousandth is not.
    EXPECT_TRUE(millesimi_off(split({{"A", "1", "1", {}, "24,75"}, {"B", "1", "1", {}, "975,249"}})));
    EXPECT_FALSE(millesimi_off(split({{"A", "1", "1", {}, "24,75"}, {"B", "1", "1", {}, "975,2504"}})));
    // A row whose reading is no number still holds its millesimi.
    const auto unread = split({{"A", "1", "1", {}, "500"}, {"B", "x", "1", {}, "500"}});
    EXPECT_FALSE(unread.rows[1].costed());
    EXPECT_FALSE(millesimi_off(unread));

    const auto shop = split({{"Negozio", "1", "1", {}, "0"}, {"B", "1", "1", {}, "1000"}});
    EXPECT_TRUE(shop.rows[0].costed());
    EXPECT_TRUE(shop.rows[0].bad.empty());
    EXPECT_EQ(cell(shop.rows[0], SplitColumn::FixedShare), "0.00");
    EXPECT_EQ(cell(shop.rows[1], SplitColumn::FixedShare), figure(shop.totals, &SplitTotals::shared_cost));
    EXPECT_EQ(sum(shop, SplitColumn::Millesimi), "1000.000");

    const auto below = split({{"Sotto", "1", "1", {}, "-5"}, {"B", "1", "1", {}, "1000"}});
    EXPECT_FALSE(below.rows[0].costed());
    EXPECT_EQ(below.rows[0].negative, std::vector{SplitColumn::Millesimi});
    EXPECT_TRUE(below.rows[0].bad.empty());
    EXPECT_EQ(sum(below, SplitColumn::Millesimi), "1000.000");
    EXPECT_FALSE(millesimi_off(below));

    // All of none share nothing: the rest stays unsplit, not a fault.
    const auto none = split({{"A", "1", "1", {}, "0"}});
    EXPECT_FALSE(none.too_large);
    EXPECT_EQ(cell(none.rows[0], SplitColumn::FixedShare), "0.00");
}

// No negative amount is billed: a unit price below zero stops every cost and
// names the fields that make it; a reading below zero stops its row; with a
// rule, metered costs past the spending stop the fixed shares.
TEST(Split, NegativeAmountsAreNeverBilled) {
    using vultero::presentation::NegativePool;
    using vultero::presentation::NegativePrice;
    using vultero::presentation::SharingRule;
    vultero::testing::RecordingForm form;
    form.set(vultero::InputField::OutletTemperature, "8");  // below the inlet's 10
    vultero::Quantities colder;
    ASSERT_TRUE(std::holds_alternative<vultero::Completed>(vultero::calculate(colder, form)));
    const std::vector<UserRow> users{{"Rossi", "2.72", "24.3"}, {"Verdi", "", "1"}};
    const auto stopped = split_costs(colder, users);
    ASSERT_TRUE(stopped.stopped);
    const auto& price = std::get<NegativePrice>(*stopped.stopped);
    EXPECT_EQ(price.what, Beyond::HotWaterM3);
    EXPECT_EQ(price.causes,
              (std::vector{vultero::InputField::InletTemperature, vultero::InputField::OutletTemperature}));
    EXPECT_FALSE(stopped.rows[0].costed());
    EXPECT_EQ(stopped.rows[1].missing, std::vector{SplitColumn::HeatingMwh});  // the marks stay
    EXPECT_TRUE(vultero::presentation::incomplete_users(users, stopped).empty());
    const std::string said = vultero::presentation::split_stop_message(*stopped.stopped);
    EXPECT_TRUE(said.starts_with("Il costo di un mc di acqua calda è sotto zero (-")) << said;
    EXPECT_NE(said.find(" €/mc): la «Temperatura uscita acqua calda °C» non è sopra la «Temperatura ingresso "
                        "acqua calda °C». Correggere"),
              std::string::npos)
        << said;

    const auto reading = split_costs(sample_building(), {{{"Rossi", "-2", "24.3"}, {"Verdi", "1", "1"}}});
    EXPECT_FALSE(reading.rows[0].costed());
    EXPECT_EQ(reading.rows[0].negative, std::vector{SplitColumn::HeatingMwh});
    EXPECT_TRUE(reading.rows[1].costed());
    EXPECT_FALSE(reading.stopped);

    // 40 MWh against the building's 65 at 222,59 €/MWh and the rest of the
    // hot water: more than the 21.924,24 € spent.
    const auto past =
        split_costs(sample_building(), {{{"A", "60", "400"}, {"B", "30", "50"}}}, SharingRule::Equal);
    ASSERT_TRUE(past.stopped);
    EXPECT_LT(std::get<NegativePool>(*past.stopped).cents, 0);
    EXPECT_EQ(cell(past.rows[0], SplitColumn::FixedShare), "");
    EXPECT_EQ(cell(past.rows[0], SplitColumn::Total), "");
    for (const auto& row : past.rows)
        for (const SplitColumn column : vultero::presentation::split_columns(SharingRule::Equal))
            EXPECT_FALSE(cell(row, column).starts_with('-')) << cell(row, column);
}

// A flat whose cubic metres are still to come keeps its heating and its
// fixed share; its hot water is held back, to bill when the reading comes,
// and not one cent of it moves onto the other flats.
// Three lines of 1 MWh at 222,5882 €/MWh are 222,59 € each, 667,77 €,
// where their exact sum is 667,76: the cent the rounding takes is out of
// the fixed share, and the summary says so.
TEST(Split, WhatRoundingLeavesIsStated) {
    using vultero::presentation::SharingRule;
    const std::vector<UserRow> users{{"A", "1", "0"}, {"B", "1", "0"}, {"C", "1", "0"}};
    const auto split = split_costs(sample_building(), users, SharingRule::Equal);
    EXPECT_EQ(cell(split.rows[0], SplitColumn::HeatingCost), "222.59");
    EXPECT_EQ(figure(split.totals, &SplitTotals::rounding), "-0.01");
    const auto pages = vultero::presentation::split_statements({{}, users, split, sample_building(), {}});
    const auto& sums = pages[0].sections.back().lines;
    EXPECT_TRUE(std::any_of(sums.begin(), sums.end(), [](const auto& line) {
        return line.caption == "Arrotondamento delle righe dei consumi, in meno nella quota fissa" &&
               line.text == "0,01 €";
    }));
    // Lines that add up exactly leave nothing to state.
    EXPECT_FALSE(
        split_costs(sample_building(), {{{"A", "2.72", "24.3"}}}, SharingRule::Equal).totals->rounding);
}

TEST(Split, AReadingStillToComeMovesNothing) {
    using vultero::presentation::SharingRule;
    // The flats' readings are the building's 65 MWh and 459 mc.
    std::vector<UserRow> users{{"Rossi", "20", "150", {}, "300"},
                               {"Bianchi", "25", "159", {}, "450"},
                               {"Galli Monica", "20", "150", {}, "250"}};
    const auto whole = split_costs(sample_building(), users, SharingRule::Millesimi);
    users[2].hot_water_m3.clear();  // cleared by Del, or never typed
    const auto awaiting = split_costs(sample_building(), users, SharingRule::Millesimi);
    EXPECT_EQ(cell(awaiting.rows[0], SplitColumn::Total), cell(whole.rows[0], SplitColumn::Total));
    EXPECT_EQ(cell(awaiting.rows[1], SplitColumn::Total), cell(whole.rows[1], SplitColumn::Total));
    EXPECT_EQ(cell(awaiting.rows[0], SplitColumn::FixedShare), cell(whole.rows[0], SplitColumn::FixedShare));
    // Galli keeps the heating line and the share over the whole 1000.
    const auto& galli = awaiting.rows[2];
    EXPECT_TRUE(galli.costed());
    EXPECT_EQ(galli.unbilled, std::vector{SplitColumn::HotWaterM3});
    EXPECT_EQ(cell(galli, SplitColumn::HeatingCost), cell(whole.rows[2], SplitColumn::HeatingCost));
    EXPECT_FALSE(galli.hot_water_line);
    EXPECT_EQ(cell(galli, SplitColumn::FixedShare), cell(whole.rows[2], SplitColumn::FixedShare));
    // What is held is her hot-water line, and the users with it pay the spending.
    EXPECT_EQ(figure(awaiting.totals, &SplitTotals::held_cost),
              cell(whole.rows[2], SplitColumn::HotWaterCost));
    const auto cents = [](const std::string& text) { return std::llround(std::stod(text) * 100); };
    EXPECT_EQ(
        cents(sum(awaiting, SplitColumn::Total)) + cents(figure(awaiting.totals, &SplitTotals::held_cost)),
        cents("21924.24"));
    EXPECT_EQ(sum(awaiting, SplitColumn::Millesimi), "1000.000");
    // The lines under the table say what waits for the reading.
    const std::string gaps = vultero::presentation::split_gaps(awaiting.totals, sample_building());
    EXPECT_NE(gaps.find("\nDa addebitare quando arriveranno le letture mancanti: " +
                        vultero::presentation::with_unit(vultero::ResultBox::OilAndMaintenance,
                                                         cell(whole.rows[2], SplitColumn::HotWaterCost)) +
                        "\n"),
              std::string::npos)
        << gaps;
    const auto page = vultero::presentation::split_statements({{}, users, awaiting, sample_building(), {}});
    ASSERT_EQ(page.size(), 4u);
    const auto& check = page[0].sections.back().lines.back();
    EXPECT_EQ(check.caption, "Pagato dagli utenti");
    EXPECT_NE(check.text.find(" + da addebitare a «Galli Monica» (lettura mancante) "), std::string::npos)
        << check.text;
    EXPECT_TRUE(check.text.ends_with(" = 21.924,24 €")) << check.text;
}

TEST(Split, SumsTooLargeAreNamedNotWritten) {
    const vultero::Quantities building = sample_building();
    const std::vector<UserRow> users{{"C", "1", "1"}, {"A", "5e305", "0"}, {"B", "5e305", "0"}};
    const auto split = split_costs(building, users);
    EXPECT_FALSE(split.rows[1].fault);
    EXPECT_EQ(cell(split.rows[1], SplitColumn::HeatingCost).size(), 312u);  // 1,11e308 € to the cent
    EXPECT_EQ(cell(split.rows[0], SplitColumn::Total), "");
    ASSERT_TRUE(split.too_large);
    EXPECT_EQ(split.too_large->row, 1u);
    EXPECT_EQ(sum(split, SplitColumn::Total), "");
    EXPECT_EQ(figure(split.totals, &SplitTotals::unsplit_cost), "");
    EXPECT_EQ(vultero::presentation::split_gaps(split.totals, building),
              "Spesa Gasolio + Manut. Caldaia: 21.924,24 €");
    // A building's spending too large to share to the cent.
    vultero::Quantities dear = building;
    dear.SpesaGas = 1e14;
    const std::vector<UserRow> negative{{"N", "1", "1"}};
    const auto against = split_costs(dear, negative);
    ASSERT_TRUE(against.too_large);
    EXPECT_FALSE(against.too_large->row);
    EXPECT_EQ(sum(against, SplitColumn::Total), "");
}

// Cells a pasted row had past the table's columns leave the row without
// costs until it is mended.
TEST(Split, ARowWithCellsNotReadGetsNoCosts) {
    std::vector<UserRow> users{{"Rossi", "12", "2,72", {"24,3"}}, {"Verdi", "2.72", "24.3"}};
    const auto split = split_costs(sample_building(), users);
    EXPECT_EQ(cell(split.rows[0], SplitColumn::Total), "");
    EXPECT_TRUE(split.rows[0].bad.empty());
    EXPECT_EQ(cell(split.rows[1], SplitColumn::Total), "857.02");
    EXPECT_EQ(sum(split, SplitColumn::Total), "857.02");
}

TEST(Split, AShareTooLargeNamesItsStep) {
    const std::vector<UserRow> users{{"Grande", "1e308", "1"}};
    const auto split = split_costs(sample_building(), users);
    ASSERT_TRUE(split.rows[0].fault);
    EXPECT_EQ(split.rows[0].fault->step, vultero::Step::UserHeatingCost);
    EXPECT_EQ(sum(split, SplitColumn::Total), "0.00");
}

}  // namespace

namespace vultero::presentation {
void PrintTo(const Excess& e, std::ostream* os) {
    *os << static_cast<int>(e.what) << ": " << e.users << " against " << e.building << ", " << e.excess
        << " past";
}
}  // namespace vultero::presentation

namespace {

struct ExcessCase {
    const char* name;
    std::vector<UserRow> users;
    std::vector<Excess> excesses;
    vultero::presentation::SharingRule rule = vultero::presentation::SharingRule::None;
    friend void PrintTo(const ExcessCase& c, std::ostream* os) { *os << c.name; }
};

class Excesses : public testing::TestWithParam<ExcessCase> {};

// The sample building has 65 MWh of heating, 459 m³ of hot water and
// 21924.24 € of spending; what the users have past each is told, to the cent.
TEST_P(Excesses, AreTheUsersSumsPastTheBuildings) {
    const vultero::Quantities building = sample_building();
    const auto split = split_costs(building, GetParam().users, GetParam().rule);
    EXPECT_EQ(vultero::presentation::split_excesses(split.totals, building), GetParam().excesses);
}

INSTANTIATE_TEST_SUITE_P(
    Sums, Excesses,
    testing::Values(
        ExcessCase{"within_the_building", {{"Rossi", "2.72", "24.3"}}, {}},
        ExcessCase{"heating_past",
                   {{"A", "40", "200"}, {"B", "30", "200"}},
                   {{Beyond::HeatingMwh, 7000, 6500, 500}}},
        ExcessCase{"hot_water_past",
                   {{"A", "30", "300"}, {"B", "30", "200"}},
                   {{Beyond::HotWaterM3, 50000, 45900, 4100}}},
        ExcessCase{"both_figures_past",
                   {{"A", "40", "300"}, {"B", "30", "200"}},
                   {{Beyond::HeatingMwh, 7000, 6500, 500}, {Beyond::HotWaterM3, 50000, 45900, 4100}}},
        ExcessCase{"costs_past_the_spending",
                   {{"A", "100", "459"}},
                   {{Beyond::HeatingMwh, 10000, 6500, 3500}, {Beyond::Cost, 2701080, 2192424, 508656}}},
        // With a rule, the metered costs: the shares would take the rest.
        ExcessCase{"metered_costs_past_with_a_rule",
                   {{"A", "60", "400"}, {"B", "30", "50"}},
                   {{Beyond::HeatingMwh, 9000, 6500, 2500}, {Beyond::Cost, 2469175, 2192424, 276751}},
                   vultero::presentation::SharingRule::Equal},
        ExcessCase{"a_hundredth_past", {{"A", "65.01", "0"}}, {{Beyond::HeatingMwh, 6501, 6500, 1}}},
        ExcessCase{"past_by_less_than_shown", {{"A", "65.004", "0"}}, {}},
        // No sum is written: nothing can be set against the building.
        ExcessCase{"sums_too_large", {{"A", "5e305", "0"}, {"B", "5e305", "0"}}, {}}),
    [](const testing::TestParamInfo<ExcessCase>& info) { return std::string(info.param.name); });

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
                for (const auto& row : split.rows) EXPECT_FALSE(row.fixed_share);
                ++stopped;
                continue;
            }
            ++shared;
            EXPECT_EQ(sum(split, SplitColumn::Total), "21924.24") << "table " << table;
            EXPECT_EQ(figure(split.totals, &SplitTotals::unsplit_cost), "0.00");
            std::int64_t sum = 0;
            for (const auto& row : split.rows) {
                // Each amount as its cell shows it.
                const auto cents = [&row](SplitColumn column) {
                    return std::llround(std::get<double>(vultero::parse_number(split_cell({}, row, column))) *
                                        100);
                };
                EXPECT_EQ(cents(SplitColumn::Total), cents(SplitColumn::HeatingCost) +
                                                         cents(SplitColumn::HotWaterCost) +
                                                         cents(SplitColumn::FixedShare));
                sum += cents(SplitColumn::Total);
            }
            EXPECT_EQ(sum, 2192424);
        }
    }
    EXPECT_GT(shared, 100);  // most tables are within the building
    EXPECT_GT(stopped, 0);
}

}  // namespace
