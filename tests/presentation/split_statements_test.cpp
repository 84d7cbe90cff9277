#include "split_statements.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_form.hpp"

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
    const std::vector<UserRow> users{{"Rossi", "2.72", "24.3", {}, "600"},
                                     {"Colombo", "1", "28.5", {}, "400"}};
    const auto split = split_costs(building, users, SharingRule::Millesimi);
    const auto page =
        vultero::presentation::tenant_statement({aurora, users, split, building, {2026, 12, 24, 9, 5}}, 1);
    EXPECT_EQ(page.title, "Riparto delle spese di riscaldamento e acqua calda");
    EXPECT_EQ(page.heading,
              (std::vector<std::string>{"Condominio Aurora", "Via Roma 1, Torino", "Stagione 2025/2026"}));
    EXPECT_EQ(page.recipient, "Colombo");
    EXPECT_EQ(page.amount_due,
              "Totale da pagare: " + vultero::presentation::italian_number(split.rows[1].total) + " €");
    ASSERT_EQ(page.sections.size(), 2u);
    const auto& how = page.sections[0].lines;
    ASSERT_EQ(how.size(), 4u);
    EXPECT_EQ(how[0].caption, "Riscaldamento: 1 MWh × 222,59 €/MWh");
    EXPECT_EQ(how[0].text, "222,59 €");
    // 28,5 mc at 10,35 would make 294,98: the price to the third decimal checks.
    EXPECT_EQ(how[1].caption, "Acqua calda: 28,5 mc × 10,353 €/mc");
    EXPECT_EQ(how[1].text, "295,06 €");
    EXPECT_EQ(how[2].caption, "Quota fissa: 400/1000 × " +
                                  vultero::presentation::italian_number(split.totals.shared_cost) + " €");
    EXPECT_EQ(how[3].caption, "Totale");
    EXPECT_EQ(how[3].text, vultero::presentation::italian_number(split.rows[1].total) + " €");
    EXPECT_TRUE(page.sections[1].small);
    EXPECT_EQ(page.sections[1].lines.back().caption,
              "Quota fissa ripartita per millesimi: " +
                  vultero::presentation::italian_number(split.totals.shared_cost) +
                  " € (manutenzione 2.704,00 € + consumi non misurati " +
                  vultero::presentation::italian_number(vultero::format_fixed(
                      std::get<double>(vultero::parse_number(split.totals.shared_cost)) - 2704, 2)) +
                  " €)");
    EXPECT_TRUE(page.comparison.empty());  // the district heating stays on the manager's pages
    EXPECT_TRUE(page.footer);
    EXPECT_EQ(page.manager, "Mario Bianchi");
}

// The summary: a row for every user, the ones without readings marked, and
// the check that the users pay what the building spent.
TEST(SplitSummary, ListsEveryUserAndChecksTheTotal) {
    const vultero::Quantities building = sample_building();
    const std::vector<UserRow> users{
        {"Rossi", "2.72", "24.3"}, {"Russo Anna", "1", ""}, {}, {"", "1,5", "10"}};
    const auto split = split_costs(building, users, SharingRule::Equal);
    const auto pages =
        vultero::presentation::split_statements({{}, users, split, building, {2026, 12, 24, 9, 5}});
    ASSERT_EQ(pages.size(), 3u);  // the summary, Rossi and user 4
    const auto& table = pages[0].sections[0].table;
    EXPECT_EQ(table.headings.size(), 7u);
    ASSERT_EQ(table.rows.size(), 3u);  // the empty row is none
    EXPECT_EQ(table.rows[0][0], "Rossi");
    EXPECT_EQ(table.rows[0][3], "605,44 €");
    EXPECT_EQ(table.rows[1],
              (std::vector<std::string>{"Russo Anna", "1", "", "", "", "", "lettura mancante"}));
    EXPECT_EQ(table.rows[2][0], "Utente 4");
    EXPECT_TRUE(pages[0].heading.empty());  // no heading, no blank lines
    EXPECT_EQ(pages[0].sections.back().lines.back().text, "21.924,24 € = 21.924,24 €");
    EXPECT_EQ(pages[0].notes,
              (std::vector<std::string>{"1 riga incompleta, senza costi: riga 2 «Russo Anna»."}));
    EXPECT_EQ(pages[2].recipient, "Utente 4");
}

}  // namespace
