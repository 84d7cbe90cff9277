#include "split_copy.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_form.hpp"

using vultero::presentation::split_costs;
using vultero::presentation::UserRow;

namespace {

using vultero::testing::sample_building;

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

}  // namespace
