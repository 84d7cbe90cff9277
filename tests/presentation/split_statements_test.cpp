#include "split_statements.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_form.hpp"
#include "split_copy.hpp"
#include "split_texts.hpp"

namespace {

using vultero::presentation::SharingRule;
using vultero::presentation::split_costs;
using vultero::presentation::UserRow;

using vultero::testing::sample_building;

const vultero::presentation::SplitHeading aurora{"Condominio Aurora", "Via Roma 1, Torino",
                                                 "Stagione 2025/2026", "Mario Bianchi"};

// A tenant's page: whose it is and what they pay first, then each cost as
// a line that checks by hand, the fixed share by its rule, and the total.
TEST(TenantPage, StartsWithWhatTheTenantPaysAndChecksByHand) {
    const vultero::Quantities building = sample_building();
    // Millesimi short of 1000: each share is of those the users have.
    const std::vector<UserRow> users{{"Rossi", "2.72", "24.3", {}, "600"},
                                     {"Colombo", "1", "28.5", {}, "300"}};
    const auto split = split_costs(building, users, SharingRule::Millesimi);
    const auto page =
        vultero::presentation::tenant_statement({aurora, users, split, building, {2026, 12, 24, 9, 5}}, 1);
    EXPECT_EQ(page.title, "Riparto delle spese di riscaldamento e acqua calda");
    EXPECT_EQ(page.heading, (std::vector<std::string>{"Condominio Aurora", "Via Roma 1, Torino",
                                                      "Periodo: Stagione 2025/2026"}));
    EXPECT_EQ(page.when, "Calcolato il 24/12/2026 alle 09:05");
    EXPECT_EQ(page.recipient, "Colombo");
    // Checked by hand: 21.924,24 less the four lines (1.374,67) is the
    // shared 20.549,57; 300/900 of it is 6.849,857, and the total adds up.
    EXPECT_EQ(page.amount_due, "Totale da pagare: 7.367,51 €");
    ASSERT_EQ(page.sections.size(), 2u);
    const auto& how = page.sections[0].lines;
    ASSERT_EQ(how.size(), 4u);
    EXPECT_EQ(how[0].caption, "Riscaldamento: 1 MWh × 222,5882 €/MWh");
    EXPECT_EQ(how[0].text, "222,59 €");
    // 28,5 mc at 10,35 would make 294,98: at the four decimals every page shows, it checks.
    EXPECT_EQ(how[1].caption, "Acqua calda: 28,5 mc × 10,3529 €/mc");
    EXPECT_EQ(how[1].text, "295,06 €");
    EXPECT_EQ(how[2].caption, "Quota fissa: 300/900 × 20.549,57 €");
    EXPECT_EQ(how[2].text, "6.849,86 €");
    EXPECT_EQ(how[3].caption, "Totale");
    EXPECT_EQ(how[3].text, "7.367,51 €");
    // Only the fixed shares' rounding needs a word: every line checks.
    EXPECT_EQ(page.notes,
              (std::vector<std::string>{
                  "Le quote fisse sono arrotondate al centesimo in modo che la loro somma sia "
                  "esattamente 20.549,57 €: una quota può differire di un centesimo dal prodotto."}));
    // The building's figures, as the main window shows them.
    EXPECT_TRUE(page.sections[1].small);
    const auto& building_lines = page.sections[1].lines;
    ASSERT_EQ(building_lines.size(), 7u);
    EXPECT_EQ(building_lines[0].caption + " | " + building_lines[0].text,
              "Gasolio consumato litri | 14.560,78 litri");
    EXPECT_EQ(building_lines[1].caption + " | " + building_lines[1].text,
              "Spesa Gasolio + Manut. Caldaia | 21.924,24 €");
    EXPECT_EQ(building_lines[2].text, "65,00 MWh");
    EXPECT_EQ(building_lines[3].text, "459,00 mc");
    EXPECT_EQ(building_lines[6].caption,
              "Quota fissa ripartita per millesimi: 20.549,57 € (manutenzione 2.704,00 € + consumi non "
              "misurati 17.845,57 €)");
    EXPECT_TRUE(page.comparison.empty());  // the district heating stays on the manager's pages
    EXPECT_TRUE(page.footer);
    EXPECT_EQ(page.manager, "Mario Bianchi");
    // The summary's totals sum the millesimi as typed, to the thousandth.
    const auto summary =
        vultero::presentation::split_summary({aurora, users, split, building, {2026, 12, 24, 9, 5}});
    const auto& totals = summary.sections[0].table.rows.back();
    EXPECT_EQ(totals[0], "Totale utenti");
    EXPECT_EQ(totals[3], "900,000");
    EXPECT_EQ(totals.back(), "21.924,24 €");
}

// The summary: a row for every user, the ones without readings marked, and
// the check that the users pay what the building spent. A reading still to
// come moves nothing: Russo Anna pays her heating and her third of the fixed
// share, and the hot water no reading accounts for, 424,70 mc × 10,3529 €,
// is held back for her rather than shared among the others.
TEST(SplitSummary, ListsEveryUserAndChecksTheTotal) {
    const vultero::Quantities building = sample_building();
    const std::vector<UserRow> users{
        {"Rossi", "2.72", "24.3"}, {"Russo Anna", "1", ""}, {}, {"", "1,5", "10"}};
    const auto split = split_costs(building, users, SharingRule::Equal);
    const auto pages =
        vultero::presentation::split_statements({{}, users, split, building, {2026, 12, 24, 9, 5}});
    ASSERT_EQ(pages.size(), 4u);  // the summary, Rossi, Russo Anna and user 4
    const auto& table = pages[0].sections[0].table;
    EXPECT_EQ(table.headings.size(), 7u);
    EXPECT_EQ(table.headings.back(), "Totale dovuto");  // the fixed share is in it
    ASSERT_EQ(table.rows.size(), 4u);                   // the empty row is none; the totals last
    // Each column's sum, to the cent: the users pay the building's spending.
    EXPECT_TRUE(table.totals);
    EXPECT_EQ(table.rows[3], (std::vector<std::string>{"Totale utenti", "5,22", "34,30", "1.161,91 €",
                                                       "355,11 €", "16.010,33 €", "17.527,35 €"}));
    EXPECT_EQ(table.rows[0][0], "Rossi");
    EXPECT_EQ(table.rows[0][3], "605,44 €");
    EXPECT_EQ(table.rows[1], (std::vector<std::string>{"Russo Anna", "1", "", "222,59 €", "lettura mancante",
                                                       "5.336,78 €", "5.559,37 €"}));
    EXPECT_EQ(table.rows[2][0], "Utente 4");
    EXPECT_TRUE(pages[0].heading.empty());  // no heading, no blank lines
    // What the users pay set against the building, line by line.
    std::vector<std::string> sums;
    for (const auto& line : pages[0].sections.back().lines) sums.push_back(line.caption + " | " + line.text);
    EXPECT_EQ(sums,
              (std::vector<std::string>{
                  "Totale utenti (5,22 MWh, 34,30 mc) | 17.527,35 €",
                  "Spesa Gasolio + Manut. Caldaia | 21.924,24 €",
                  "Ripartito come quota fissa (manutenzione compresa) | 16.010,33 €",
                  "MWh riscaldamento non ripartiti | 59,78 MWh", "mc acqua calda non ripartiti | 424,70 mc",
                  "Quota fissa ripartita in parti uguali: 16.010,33 € (manutenzione 2.704,00 € + consumi "
                  "non misurati 13.306,33 €) | ",
                  "Pagato dagli utenti | 17.527,35 € + da addebitare a «Russo Anna» (lettura mancante) "
                  "4.396,89 € = 21.924,24 €"}));
    // In equal parts among the three users billed, not the four rows.
    EXPECT_EQ(pages[1].sections[0].lines[2].caption, "Quota fissa: 1/3 × 16.010,33 €");
    EXPECT_EQ(pages[1].sections[0].lines[2].text, "5.336,78 €");
    EXPECT_EQ(pages[3].sections[0].lines[2].text, "5.336,77 €");
    // Her page bills what can be worked out, and says what is still to come.
    EXPECT_EQ(pages[2].recipient, "Russo Anna");
    EXPECT_EQ(pages[2].amount_due, "Totale da pagare: 5.559,37 €");
    EXPECT_EQ(pages[2].sections[0].lines[1].caption, "Acqua calda: lettura mancante");
    EXPECT_EQ(pages[2].sections[0].lines[1].text, "da addebitare");
    EXPECT_EQ(
        pages[2].notes[0],
        "La lettura per «Acqua calda» manca: il suo costo non è in questo totale e sarà addebitato quando "
        "arriverà.");
    EXPECT_EQ(pages[0].notes,
              (std::vector<std::string>{
                  "1 riga con una lettura mancante, addebitata in parte: riga 2 «Russo Anna». La "
                  "lettura che manca non è addebitata e il suo costo, 4.396,89 €, non passa agli "
                  "altri utenti."}));
    EXPECT_EQ(pages[3].recipient, "Utente 4");
}

// "Copia tutto" starts with the heading as far as it is filled, and after
// the table says what the window says under it, in the same words.
struct CopyCase {
    const char* name;
    vultero::presentation::SplitHeading heading;
    std::vector<UserRow> users;
    SharingRule rule;
    std::string first, last;
};
class SplitCopy : public testing::TestWithParam<CopyCase> {};

TEST_P(SplitCopy, StartsWithTheHeadingAndEndsAsTheWindow) {
    const CopyCase& c = GetParam();
    const vultero::Quantities building = sample_building();
    const auto split = split_costs(building, c.users, c.rule);
    const std::string copy = vultero::presentation::copy_split(c.heading, c.users, split, building).plain;
    EXPECT_TRUE(copy.starts_with(c.first)) << copy;
    EXPECT_TRUE(copy.ends_with(c.last)) << copy;
    // The figures under the table are the window's own, in its words.
    const std::string gaps = vultero::presentation::split_gaps(split.totals, building);
    EXPECT_NE(gaps.find("Spesa Gasolio + Manut. Caldaia: 21.924,24 €"), std::string::npos) << gaps;
    EXPECT_NE(copy.find("Spesa Gasolio + Manut. Caldaia\t21.924,24\n"), std::string::npos) << copy;
    for (const std::string_view label :
         {"Ripartito come quota fissa (manutenzione compresa)", "Non ripartito (manutenzione compresa)"})
        EXPECT_EQ(copy.find(label) == std::string::npos, gaps.find(label) == std::string::npos) << label;
    EXPECT_EQ(copy.find("Non ripartito 0,00"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Copy, SplitCopy,
    testing::Values(
        CopyCase{"whole_heading_shared_equally",
                 aurora,
                 {{"Rossi", "2.72", "24.3"}, {"Verdi", "1", "2"}},
                 SharingRule::Equal,
                 "Condominio Aurora\nVia Roma 1, Torino\nPeriodo: Stagione 2025/2026\n"
                 "Amministratore: Mario Bianchi\nUtente\t",
                 "Ripartito come quota fissa (manutenzione compresa)\t20.823,92\n"
                 "MWh riscaldamento non ripartiti\t61,28\nmc acqua calda non ripartiti\t432,70\n"},
        CopyCase{"period_only_unshared",
                 {"", "", "2025/2026", ""},
                 {{"Rossi", "2.72", "24.3"}},
                 SharingRule::None,
                 "Periodo: 2025/2026\nUtente\t",
                 "Non ripartito (manutenzione compresa)\t21.067,22\n"
                 "MWh riscaldamento non ripartiti\t62,28\nmc acqua calda non ripartiti\t434,70\n"},
        CopyCase{"no_heading_past_the_building",
                 {},
                 {{"Rossi", "70", "24.3"}},
                 SharingRule::None,
                 "Utente\t",
                 "Non ripartito (manutenzione compresa)\t6.091,49\nmc acqua calda non ripartiti\t434,70\n"
                 "Gli utenti hanno 70,00 MWh di riscaldamento, più dei 65,00 MWh dell'edificio: 5,00 MWh "
                 "in più.\n"}),
    [](const testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

// A line no price of two to four decimals checks is reckoned from the price
// to four decimals, as written, and the page says so once.
TEST(TenantPage, ALineNoShownPriceChecksIsReckonedFromTheOneWritten) {
    const vultero::Quantities building = sample_building();
    // 400 mc at 10,352941… make 4.141,18; at 10,3529, as written, 4.141,16.
    const std::vector<UserRow> users{{"Bruno", "1", "400"}};
    const auto split = split_costs(building, users, SharingRule::None);
    const auto page =
        vultero::presentation::tenant_statement({aurora, users, split, building, {2026, 12, 24, 9, 5}}, 0);
    const auto& how = page.sections[0].lines;
    ASSERT_EQ(how.size(), 3u);
    EXPECT_EQ(how[1].caption, "Acqua calda: 400 mc × 10,3529 €/mc");
    EXPECT_EQ(how[1].text, "4.141,16 €");
    EXPECT_EQ(how[2].text, "4.363,75 €");
    EXPECT_EQ(page.notes, (std::vector<std::string>{"L'importo «Acqua calda» è calcolato sul prezzo unitario "
                                                    "arrotondato a 4 decimali, come è scritto."}));
}

}  // namespace
