#include "user_split.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "recording_form.hpp"

using vultero::layout::Beyond;
using vultero::layout::Excess;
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
    ASSERT_EQ(pages.size(), 3u);  // the summary, Rossi and user 2; Verdi has no page
    const auto& sections = pages[0].sections;
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].heading, "Utenti");
    ASSERT_EQ(sections[0].lines.size(), 3u);
    EXPECT_EQ(sections[0].lines[0].caption, "Rossi (2,72 MWh, 24,3 mc)");
    EXPECT_EQ(sections[0].lines[0].text, "857,02 €");
    EXPECT_EQ(sections[0].lines[1].caption, "Utente 2 (1,5 MWh, 10 mc)");
    // A user without costs is on the summary all the same, and says why.
    EXPECT_EQ(sections[0].lines[2].caption, "Verdi");
    EXPECT_EQ(sections[0].lines[2].text, "lettura mancante");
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
    EXPECT_EQ(vultero::layout::split_excesses(split.totals, building), GetParam().excesses);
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
                                {Beyond::Cost, "27010.82", "21924.24", "5086.58"}}},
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
    EXPECT_EQ(vultero::layout::split_warning(split.totals, building),
              "Gli utenti hanno 100,00 MWh di riscaldamento, più dei 65,00 MWh dell'edificio: 35,00 MWh in "
              "più.\nGli utenti hanno 27.010,82 € di costi, più dei 21.924,24 € dell'edificio: 5.086,58 € in "
              "più.");
    EXPECT_EQ(vultero::layout::split_gaps(split.totals, building),
              "Spesa Gasolio + Manut. Caldaia: 21.924,24 €\nmc acqua calda non ripartiti: 0,00");
    const std::vector<UserRow> water{{"A", "30", "300"}, {"B", "30", "200"}};
    const auto past = split_costs(building, water);
    EXPECT_EQ(vultero::layout::split_warning(past.totals, building),
              "Gli utenti hanno 500,00 mc di acqua calda, più dei 459,00 mc dell'edificio: 41,00 mc in più.");
    EXPECT_EQ(vultero::layout::split_gaps(past.totals, building),
              "Spesa Gasolio + Manut. Caldaia: 21.924,24 €\nNon ripartito (manutenzione compresa): 3.392,47 "
              "€\nMWh riscaldamento non ripartiti: 5,00");
    // On the summary the excess stands in place of what is left out.
    const auto pages = vultero::layout::split_statements(users, split, {}, building, {2026, 12, 24, 9, 5});
    const auto& sums = pages[0].sections[1].lines;
    ASSERT_EQ(sums.size(), 5u);
    EXPECT_EQ(sums[2].caption, "Utenti oltre l'edificio (costi)");
    EXPECT_EQ(sums[2].text, "5.086,58 €");
    EXPECT_EQ(sums[3].caption, "Utenti oltre l'edificio (riscaldamento)");
    EXPECT_EQ(sums[3].text, "35,00 MWh");
    EXPECT_EQ(sums[4].caption, "mc acqua calda non ripartiti");
    EXPECT_EQ(sums[4].text, "0,00 mc");
    EXPECT_EQ(vultero::layout::split_warning({}, building), "");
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
    EXPECT_EQ(vultero::layout::split_print_question(GetParam().users, split, building, GetParam().printing),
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
        // A figure missing, one no number, cells not read, a share too
        // large: the first three named, a row without a name by its row.
        QuestionCase{
            "the_first_three_named",
            {{"Russo Anna", "1", ""},
             {"", "due", "3"},
             {"Neri", "12", "1", {"2"}},
             {"Rossi", "2.72", "24.3"},
             {"Grande", "1e308", "1"}},
            true,
            "4 utenti senza letture valide: «Russo Anna», riga 2, «Neri»…\n\nNel riepilogo compaiono "
            "come «lettura mancante», senza una pagina propria.\nStampare comunque?"},
        QuestionCase{"past_the_building",
                     {{"A", "40", "200"}, {"B", "30", "200"}},
                     true,
                     "Gli utenti hanno 70,00 MWh di riscaldamento, più dei 65,00 MWh dell'edificio: 5,00 MWh "
                     "in più.\n\nStampare comunque?"},
        QuestionCase{
            "without_readings_and_past",
            {{"A", "40", "200"}, {"B", "30", "200"}, {"", "", "3"}},
            false,
            "1 utente senza letture valide: riga 3.\nGli utenti hanno 70,00 MWh di riscaldamento, più "
            "dei 65,00 MWh dell'edificio: 5,00 MWh in più.\n\nNel riepilogo compare come «lettura "
            "mancante», senza una pagina propria.\nEsportare comunque?"}),
    [](const testing::TestParamInfo<QuestionCase>& info) { return std::string(info.param.name); });

}  // namespace
