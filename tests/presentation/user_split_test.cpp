#include "user_split.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "messages.hpp"
#include "recording_form.hpp"
#include "split_copy.hpp"
#include "split_statements.hpp"

using vultero::presentation::Beyond;
using vultero::presentation::Excess;
using vultero::presentation::split_costs;
using vultero::presentation::SplitColumn;
using vultero::presentation::UserRow;

namespace {

using vultero::testing::sample_building;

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
    EXPECT_TRUE(split.rows[1].bad.empty());
    // The three users take the building's 65 MWh and 459 m³ whole.
    EXPECT_EQ(split.totals.heating_mwh, "65.00");
    EXPECT_EQ(split.totals.hot_water_m3, "459.00");
    EXPECT_EQ(split.totals.unsplit_mwh, "0.00");
    EXPECT_EQ(split.totals.unsplit_m3, "0.00");
    // What is left of the 21924.24 spent is the maintenance the shares leave
    // out, and two cents the pages' rounding keeps: each total adds up its
    // row's lines as shown, and Verdi's 424,7 mc at 10,3529 €/mc, as his
    // page shows them, make 4.396,88 €, where the unrounded price gives 4.396,89.
    EXPECT_EQ(split.rows[2].hot_water_cost, "4396.88");
    EXPECT_EQ(split.rows[2].hot_water_line.price, "10.3529");
    EXPECT_TRUE(split.rows[2].hot_water_line.from_shown_price);
    EXPECT_EQ(split.totals.total, "19220.22");
    EXPECT_EQ(split.totals.unsplit_cost, "2704.02");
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
    EXPECT_EQ(after.rows[1].bad, std::vector{SplitColumn::HeatingMwh});
    EXPECT_EQ(after.rows[2].bad, std::vector{SplitColumn::HotWaterM3});
    // Every cell in doubt is named, not only the first.
    const std::vector<UserRow> both{{"Gialli", "uno", "due"}, {"Russo", "", "3"}};
    const auto marked = split_costs(building, both);
    EXPECT_EQ(marked.rows[0].bad, (std::vector{SplitColumn::HeatingMwh, SplitColumn::HotWaterM3}));
    EXPECT_EQ(marked.rows[1].missing, std::vector{SplitColumn::HeatingMwh});
    EXPECT_TRUE(marked.rows[1].marked(SplitColumn::HeatingMwh));
    EXPECT_FALSE(marked.rows[1].marked(SplitColumn::HotWaterM3));
    EXPECT_EQ(after.rows[1].total, "");
    EXPECT_EQ(after.rows[0].total, before.rows[0].total);
    EXPECT_EQ(after.totals.total, before.totals.total);
    EXPECT_EQ(vultero::presentation::incomplete_users(with_bad, after), (std::vector<std::size_t>{1, 2}));
    // A row without a figure lacks it, and is billed the rest: the line of
    // the reading still to come is not; a row cleared whole lacks nothing.
    const std::vector<UserRow> typing{{"Gialli", "2", ""}, {}};
    const auto typed = split_costs(building, typing);
    EXPECT_TRUE(typed.rows[0].bad.empty());
    EXPECT_EQ(typed.rows[0].missing, std::vector{SplitColumn::HotWaterM3});
    EXPECT_EQ(typed.rows[0].unbilled, std::vector{SplitColumn::HotWaterM3});
    EXPECT_EQ(typed.rows[0].heating_cost, "445.18");
    EXPECT_EQ(typed.rows[0].hot_water_cost, "");
    EXPECT_EQ(typed.rows[0].total, "445.18");
    EXPECT_TRUE(typed.rows[1].missing.empty());
    EXPECT_TRUE(vultero::presentation::incomplete_users(typing, typed).empty());
    EXPECT_EQ(vultero::presentation::partly_billed(typed), std::vector<std::size_t>{0});
}

// Sums past what a double holds to the cent (2^53 cents, some 90.000
// miliardi di euro): nothing is written that is not exact, and the row that
// took the sums past it is named.
// Millesimi count as typed, to the thousandth: 2,01 is 2,010 although its
// double is a little less, and with 997,99 they make 1000 exactly.
TEST(Split, MillesimiCountAsTyped) {
    const std::vector<UserRow> users{{"A", "1", "1", {}, "2,01"}, {"B", "1", "1", {}, "997,99"}};
    const auto split = split_costs(sample_building(), users, vultero::presentation::SharingRule::Millesimi);
    EXPECT_EQ(split.totals.millesimi, "1000.000");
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

    const auto shop = split({{"Negozio", "1", "1", {}, "0"}, {"B", "1", "1", {}, "1000"}});
    EXPECT_TRUE(shop.rows[0].costed());
    EXPECT_TRUE(shop.rows[0].bad.empty());
    EXPECT_EQ(shop.rows[0].fixed_share, "0.00");
    EXPECT_EQ(shop.rows[1].fixed_share, shop.totals.shared_cost);
    EXPECT_EQ(shop.totals.millesimi, "1000.000");

    const auto below = split({{"Sotto", "1", "1", {}, "-5"}, {"B", "1", "1", {}, "1000"}});
    EXPECT_FALSE(below.rows[0].costed());
    EXPECT_EQ(below.rows[0].negative, std::vector{SplitColumn::Millesimi});
    EXPECT_TRUE(below.rows[0].bad.empty());
    EXPECT_EQ(below.totals.millesimi, "1000.000");
    EXPECT_FALSE(millesimi_off(below));

    // All of none share nothing: the rest stays unsplit, not a fault.
    const auto none = split({{"A", "1", "1", {}, "0"}});
    EXPECT_FALSE(none.too_large);
    EXPECT_EQ(none.rows[0].fixed_share, "0.00");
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
    EXPECT_EQ(past.rows[0].fixed_share, "");
    EXPECT_EQ(past.rows[0].total, "");
    for (const auto& row : past.rows)
        for (const std::string& amount : {row.heating_cost, row.hot_water_cost, row.fixed_share, row.total})
            EXPECT_FALSE(amount.starts_with('-')) << amount;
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
    EXPECT_EQ(split.rows[0].heating_cost, "222.59");
    EXPECT_EQ(split.totals.rounding, "-0.01");
    const auto pages = vultero::presentation::split_statements({{}, users, split, sample_building(), {}});
    const auto& sums = pages[0].sections.back().lines;
    EXPECT_TRUE(std::any_of(sums.begin(), sums.end(), [](const auto& line) {
        return line.caption == "Arrotondamento delle righe dei consumi, in meno nella quota fissa" &&
               line.text == "0,01 €";
    }));
    // Lines that add up exactly leave nothing to state.
    EXPECT_EQ(split_costs(sample_building(), {{{"A", "2.72", "24.3"}}}, SharingRule::Equal).totals.rounding,
              "");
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
    EXPECT_EQ(awaiting.rows[0].total, whole.rows[0].total);
    EXPECT_EQ(awaiting.rows[1].total, whole.rows[1].total);
    EXPECT_EQ(awaiting.rows[0].fixed_share, whole.rows[0].fixed_share);
    // Galli keeps the heating line and the share over the whole 1000.
    const auto& galli = awaiting.rows[2];
    EXPECT_TRUE(galli.costed());
    EXPECT_EQ(galli.unbilled, std::vector{SplitColumn::HotWaterM3});
    EXPECT_EQ(galli.heating_cost, whole.rows[2].heating_cost);
    EXPECT_EQ(galli.hot_water_cost, "");
    EXPECT_EQ(galli.fixed_share, whole.rows[2].fixed_share);
    // What is held is her hot-water line, and the users with it pay the spending.
    EXPECT_EQ(awaiting.totals.held_cost, whole.rows[2].hot_water_cost);
    const auto cents = [](const std::string& text) { return std::llround(std::stod(text) * 100); };
    EXPECT_EQ(cents(awaiting.totals.total) + cents(awaiting.totals.held_cost), cents("21924.24"));
    EXPECT_EQ(awaiting.totals.millesimi, "1000.000");
    // The lines under the table say what waits for the reading.
    const std::string gaps = vultero::presentation::split_gaps(awaiting.totals, sample_building());
    EXPECT_NE(gaps.find("\nDa addebitare quando arriveranno le letture mancanti: " +
                        vultero::presentation::with_unit(vultero::ResultBox::OilAndMaintenance,
                                                         whole.rows[2].hot_water_cost) +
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
    EXPECT_EQ(split.rows[1].heating_cost.size(), 312u);  // 1,11e308 € to the cent
    EXPECT_EQ(split.rows[0].total, "");
    ASSERT_TRUE(split.too_large);
    EXPECT_EQ(split.too_large->row, 1u);
    EXPECT_EQ(split.totals.total, "");
    EXPECT_EQ(split.totals.unsplit_cost, "");
    EXPECT_EQ(vultero::presentation::split_gaps(split.totals, building),
              "Spesa Gasolio + Manut. Caldaia: 21.924,24 €");
    // A building's spending too large to share to the cent.
    vultero::Quantities dear = building;
    dear.SpesaGas = 1e14;
    const std::vector<UserRow> negative{{"N", "1", "1"}};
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
    EXPECT_TRUE(split.rows[0].bad.empty());
    EXPECT_EQ(split.rows[1].total, "857.02");
    EXPECT_EQ(split.totals.total, "857.02");
}

// The copy, exactly: a header, a row a user, the totals and what the split
// leaves out; every number in one form, and each amount in its own row.
TEST(Split, TheCopyHoldsEveryRowInOneForm) {
    const vultero::Quantities building = sample_building();
    const std::vector<UserRow> users{{"Rossi", "2.72", "24,3"}, {"", "1500", "n.d."}};
    const auto copy = vultero::presentation::copy_split({}, users, split_costs(building, users), building);
    EXPECT_EQ(copy.plain,
              "Utente\tMWh risc. utente\tmc acqua calda utente\tcosto risc.\tcosto acqua calda\t"
              "Totale dovuto\n"
              "Rossi\t2,72\t24,3\t605,44\t251,58\t857,02\n"
              "\t1.500\tn.d.\t\t\t\n"
              "Totale utenti\t2,72\t24,30\t605,44\t251,58\t857,02\n"
              "Spesa Gasolio + Manut. Caldaia\t21.924,24\n"
              "Non ripartito (manutenzione compresa)\t21.067,22\n"
              "MWh riscaldamento non ripartiti\t62,28\n"
              "mc acqua calda non ripartiti\t434,70\n");
    // A spreadsheet gets the exact value and shows it in its own language.
    EXPECT_NE(copy.html.find("<td sdval=\"857.02\" sdnum=\"1033;0;#,##0.00\" x:num=\"857.02\">857,02</td>"),
              std::string::npos);
    EXPECT_NE(
        copy.html.find("<td sdval=\"21924.24\" sdnum=\"1033;0;#,##0.00\" x:num=\"21924.24\">21.924,24</td>"),
        std::string::npos);
    EXPECT_NE(copy.html.find("<td sdval=\"24.3\" sdnum=\"1033;0;#,##0.0\" x:num=\"24.3\">24,3</td>"),
              std::string::npos);
    EXPECT_NE(copy.html.find("<td>n.d.</td>"), std::string::npos);
}

TEST(Split, AShareTooLargeNamesItsStep) {
    const std::vector<UserRow> users{{"Grande", "1e308", "1"}};
    const auto split = split_costs(sample_building(), users);
    ASSERT_TRUE(split.rows[0].fault);
    EXPECT_EQ(split.rows[0].fault->step, vultero::Step::UserHeatingCost);
    EXPECT_EQ(split.totals.total, "0.00");
}

struct ExcessCase {
    const char* name;
    std::vector<UserRow> users;
    std::vector<Excess> excesses;
    friend void PrintTo(const ExcessCase& c, std::ostream* os) { *os << c.name; }
};

class Excesses : public testing::TestWithParam<ExcessCase> {};

// The sample building has 65 MWh of heating, 459 m³ of hot water and
// 21924.24 € of spending; what the users have past each is told, to the cent.
TEST_P(Excesses, AreTheUsersSumsPastTheBuildings) {
    const vultero::Quantities building = sample_building();
    const auto split = split_costs(building, GetParam().users);
    EXPECT_EQ(vultero::presentation::split_excesses(split.totals, building), GetParam().excesses);
}

INSTANTIATE_TEST_SUITE_P(
    Sums, Excesses,
    testing::Values(ExcessCase{"within_the_building", {{"Rossi", "2.72", "24.3"}}, {}},
                    ExcessCase{"heating_past",
                               {{"A", "40", "200"}, {"B", "30", "200"}},
                               {{Beyond::HeatingMwh, "70.00", "65.00", "5.00"}}},
                    ExcessCase{"hot_water_past",
                               {{"A", "30", "300"}, {"B", "30", "200"}},
                               {{Beyond::HotWaterM3, "500.00", "459.00", "41.00"}}},
                    ExcessCase{"both_figures_past",
                               {{"A", "40", "300"}, {"B", "30", "200"}},
                               {{Beyond::HeatingMwh, "70.00", "65.00", "5.00"},
                                {Beyond::HotWaterM3, "500.00", "459.00", "41.00"}}},
                    ExcessCase{"costs_past_the_spending",
                               {{"A", "100", "459"}},
                               {{Beyond::HeatingMwh, "100.00", "65.00", "35.00"},
                                {Beyond::Cost, "27010.80", "21924.24", "5086.56"}}},
                    ExcessCase{"a_hundredth_past",
                               {{"A", "65.01", "0"}},
                               {{Beyond::HeatingMwh, "65.01", "65.00", "0.01"}}},
                    ExcessCase{"past_by_less_than_shown", {{"A", "65.004", "0"}}, {}},
                    // No sum is written: nothing can be set against the building.
                    ExcessCase{"sums_too_large", {{"A", "5e305", "0"}, {"B", "5e305", "0"}}, {}}),
    [](const testing::TestParamInfo<ExcessCase>& info) { return std::string(info.param.name); });

// The warning gives both figures and the excess, in Italian with units; the
// lines below the table then leave out what is past, instead of a negative.
TEST(Split, UsersPastTheBuildingAreWarnedOfNotShownNegative) {
    const vultero::Quantities building = sample_building();
    const std::vector<UserRow> users{{"A", "100", "459"}};
    const auto split = split_costs(building, users);
    EXPECT_EQ(vultero::presentation::split_warning(split.totals, building),
              "Gli utenti hanno 100,00 MWh di riscaldamento, più dei 65,00 MWh dell'edificio: 35,00 MWh in "
              "più.\nGli utenti hanno 27.010,80 € di costi, più dei 21.924,24 € dell'edificio: 5.086,56 € in "
              "più.");
    EXPECT_EQ(vultero::presentation::split_gaps(split.totals, building),
              "Spesa Gasolio + Manut. Caldaia: 21.924,24 €\nmc acqua calda non ripartiti: 0,00");
    const std::vector<UserRow> water{{"A", "30", "300"}, {"B", "30", "200"}};
    const auto past = split_costs(building, water);
    EXPECT_EQ(vultero::presentation::split_warning(past.totals, building),
              "Gli utenti hanno 500,00 mc di acqua calda, più dei 459,00 mc dell'edificio: 41,00 mc in più.");
    EXPECT_EQ(vultero::presentation::split_gaps(past.totals, building),
              "Spesa Gasolio + Manut. Caldaia: 21.924,24 €\nNon ripartito (manutenzione compresa): 3.392,49 "
              "€\nMWh riscaldamento non ripartiti: 5,00");
    // On the summary the excess stands in place of what is left out.
    const auto pages =
        vultero::presentation::split_statements({{}, users, split, building, {2026, 12, 24, 9, 5}});
    const auto& sums = pages[0].sections.back().lines;
    ASSERT_EQ(sums.size(), 7u);
    EXPECT_TRUE(sums[5].caption.starts_with("Arrotondamento delle righe dei consumi, in "))
        << sums[5].caption;
    EXPECT_TRUE(sums[5].caption.ends_with(" nel non ripartito")) << sums[5].caption;
    EXPECT_FALSE(sums[5].text.starts_with('-'));
    EXPECT_EQ(sums[2].caption, "Utenti oltre l'edificio (costi)");
    EXPECT_EQ(sums[2].text, "5.086,56 €");
    EXPECT_EQ(sums[3].caption, "Utenti oltre l'edificio (riscaldamento)");
    EXPECT_EQ(sums[3].text, "35,00 MWh");
    EXPECT_EQ(sums[4].caption, "mc acqua calda non ripartiti");
    EXPECT_EQ(sums[4].text, "0,00 mc");
    EXPECT_EQ(vultero::presentation::split_warning({}, building), "");
}

struct QuestionCase {
    const char* name;
    std::vector<UserRow> users;
    bool printing;
    const char* question;  // empty: nothing to ask
    friend void PrintTo(const QuestionCase& c, std::ostream* os) { *os << c.name; }
};

class PrintQuestion : public testing::TestWithParam<QuestionCase> {};

TEST_P(PrintQuestion, NamesWhatIsWrong) {
    const vultero::Quantities building = sample_building();
    const auto split = split_costs(building, GetParam().users);
    EXPECT_EQ(
        vultero::presentation::split_print_question(GetParam().users, split, building, GetParam().printing),
        GetParam().question);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PrintQuestion,
    testing::Values(
        QuestionCase{"whole_and_within", {{"Rossi", "2.72", "24.3"}, {}}, true, ""},
        QuestionCase{"one_without_readings",
                     {{"Rossi", "2.72", "24.3"}, {"Russo Anna", "", ""}},
                     false,
                     "1 utente senza letture valide: «Russo Anna».\n\nNel riepilogo compare come «lettura "
                     "mancante», senza una pagina propria.\nEsportare comunque?"},
        // One no number, cells not read, a share too large, a row with no
        // reading: the first three named, a row without a name by its row. A
        // reading still to come is billed the rest, and said so apart.
        QuestionCase{
            "the_first_three_named",
            {{"Russo Anna", "1", ""},
             {"", "due", "3"},
             {"Neri", "12", "1", {"2"}},
             {"Rossi", "2.72", "24.3"},
             {"Grande", "1e308", "1"},
             {"Verdi", "", ""}},
            true,
            "4 utenti senza letture valide: riga 2, «Neri», «Grande»…\n1 riga con una lettura mancante, "
            "addebitata in parte: riga 1 «Russo Anna». La lettura che manca non è addebitata.\n\nNel "
            "riepilogo compaiono come «lettura mancante», senza una pagina propria.\nStampare comunque?"},
        QuestionCase{"past_the_building",
                     {{"A", "40", "200"}, {"B", "30", "200"}},
                     true,
                     "Gli utenti hanno 70,00 MWh di riscaldamento, più dei 65,00 MWh dell'edificio: 5,00 MWh "
                     "in più.\n\nStampare comunque?"},
        QuestionCase{
            "without_readings_and_past",
            {{"A", "40", "200"}, {"B", "30", "200"}, {"", "x", "3"}},
            false,
            "1 utente senza letture valide: riga 3.\nGli utenti hanno 70,00 MWh di riscaldamento, più "
            "dei 65,00 MWh dell'edificio: 5,00 MWh in più.\n\nNel riepilogo compare come «lettura "
            "mancante», senza una pagina propria.\nEsportare comunque?"}),
    [](const testing::TestParamInfo<QuestionCase>& info) { return std::string(info.param.name); });

}  // namespace
