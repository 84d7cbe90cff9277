/*
 * Checks the Italian wording made from a cost split: the warning for users past the building, the
 * lines for what stays unsplit, the closing lines of the summary page and the question asked
 * before printing or exporting. The tests on wording first run split_costs on sample_building and
 * hand its result to the text functions, so the expected figures rest on the sample's 65 MWh, 459
 * mc and 21.924,24 €. The last test is apart from these and holds the column table to the order of
 * its enum.
 */
#include "split_texts.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "recording_form.hpp"
#include "split_statements.hpp"

using vultero::presentation::split_costs;
using vultero::presentation::UserRow;

namespace {

using vultero::testing::sample_building;

// The warning gives both figures and the excess, in Italian with units; the
// lines below the table then leave out what is past, instead of a negative.
TEST(Split, UsersPastTheBuildingAreWarnedOfNotShownNegative) {
    const vultero::Quantities building = sample_building();
    // One user past the heating and the costs but level with the hot water: 100 - 65 = 35 MWh and
    // 27.010,80 - 21.924,24 = 5.086,56 €, while 459 mc against 459 is no excess and adds no line
    // to the warning.
    const std::vector<UserRow> users{{"A", "100", "459"}};
    const auto split = split_costs(building, users);
    EXPECT_EQ(vultero::presentation::split_warning(split.totals, building),
              "Gli utenti hanno 100,00 MWh di riscaldamento, più dei 65,00 MWh dell'edificio: 35,00 MWh in "
              "più.\nGli utenti hanno 27.010,80 € di costi, più dei 21.924,24 € dell'edificio: 5.086,56 € in "
              "più.");
    // Hot water is used up exactly, so its line stays with 0,00; a gap of zero is still written,
    // and just the figures past the building lose their line.
    EXPECT_EQ(vultero::presentation::split_gaps(split.totals, building),
              "Spesa Gasolio + Manut. Caldaia: 21.924,24 €\nmc acqua calda non ripartiti: 0,00");
    // The figures change places: 30 + 30 = 60 MWh leaves 5,00 unsplit, while 300 + 200 = 500 mc is
    // 41,00 past the 459 and so moves from the gaps to the warning.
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
    // The summary is the first page, and the sums checked here are the lines of its last section.
    const auto& sums = pages[0].sections.back().lines;
    ASSERT_EQ(sums.size(), 7u);
    // The words between this start and the end checked below are left open. The caption tells the
    // direction of the rounding, so the amount itself must carry no minus sign.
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
    // Totals with nothing in them have no figure to set against the building, so the warning is
    // empty.
    EXPECT_EQ(vultero::presentation::split_warning({}, building), "");
}

struct QuestionCase {
    const char* name;
    // The order counts, because a user without a name is called by the row's position from 1, as
    // in «riga 3».
    std::vector<UserRow> users;
    // True ends the question with «Stampare comunque?», false with «Esportare comunque?».
    bool printing;
    const char* question;  // empty: nothing to ask
    // GoogleTest finds this by the argument's type and prints the case's name in place of its raw
    // bytes.
    friend void PrintTo(const QuestionCase& c, std::ostream* os) { *os << c.name; }
};

class PrintQuestion : public testing::TestWithParam<QuestionCase> {};

TEST_P(PrintQuestion, NamesWhatIsWrong) {
    const vultero::Quantities building = sample_building();
    // The question gets the same rows as the split, since names and row numbers come from the
    // users and the marks on their readings from the split.
    const auto split = split_costs(building, GetParam().users);
    EXPECT_EQ(
        vultero::presentation::split_print_question(GetParam().users, split, building, GetParam().printing),
        GetParam().question);
}

// The parts keep one order: users without valid readings, rows billed in part, sums past the
// building, then the note on the summary and the question. An empty row, as in the first case, is
// not counted. Verdi lacks both readings and is the fourth user, hidden behind the «…», while
// Russo Anna lacks one and gets the line of her own. The row with «x» adds nothing to 40 + 30 =
// 70,00 MWh.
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

namespace {

// Each column's row stands at the column's value, where entry_of looks.
TEST(SplitColumns, TheTableFollowsTheColumnsOrder) {
    const auto table = vultero::presentation::split_column_table();
    for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(static_cast<std::size_t>(table[i].column), i);
    // Together with the loop, this size shows that no value up to Balance lacks its row. It takes
    // Balance as the last column, so a column added after it must take its place here.
    EXPECT_EQ(table.size(), static_cast<std::size_t>(vultero::presentation::SplitColumn::Balance) + 1);
}

}  // namespace
