#include "account_copy.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account_texts.hpp"
#include "recording_form.hpp"

namespace {

using vultero::presentation::AccountSettings;
using vultero::presentation::copy_account;
using vultero::presentation::Criterion;
using vultero::presentation::HeatingSharing;
using vultero::presentation::season_account;
using vultero::presentation::UserRow;
using vultero::testing::sample_building;

UserRow flat(std::string name, std::string heating, std::string m3, std::string millesimi,
             std::string advances) {
    UserRow user{std::move(name), std::move(heating), std::move(m3), {}, std::move(millesimi)};
    user.advances = std::move(advances);
    return user;
}

// The worked example of the account's pages: 30 % of the heating fixed, the
// electricity in equal parts, and the advances paid.
struct Example {
    AccountSettings settings;
    std::vector<UserRow> users;
    Example() {
        settings.sharing = HeatingSharing::FixedAndConsumption;
        settings.fixed_heating_percent = "30";
        settings.items = {{"Energia elettrica", "850,00", Criterion::EqualParts}};
        settings.with_advances = true;
        users = {flat("Rossi", "20", "150", "400", "7000"), flat("Bianchi", "30", "200", "350", "10500"),
                 flat("Verdi", "10", "80", "250", "4000")};
    }
};

// The copy, exactly: the heading, the header, a row a user (a wholly empty
// one left out), the totals, then the season: the pools, the items by their
// criteria and the spending, which the users' totals pay to the cent.
TEST(AccountCopy, HoldsEveryRowAndTheSeasonInOneForm) {
    Example example;
    example.users.insert(example.users.begin() + 1, UserRow{});
    const auto account = season_account(sample_building(), example.users, example.settings);
    ASSERT_TRUE(account.billed());
    const auto copy = copy_account({"Condominio Aurora", "", "Stagione 2025/2026", ""}, example.users,
                                   account, example.settings);
    EXPECT_EQ(
        copy.plain,
        "Condominio Aurora\n"
        "Periodo: Stagione 2025/2026\n"
        "Utente\tMWh risc. utente\tmc acqua calda utente\tMillesimi\tDistaccato\tAcconti versati (€)\t"
        "consumo risc.\tconsumo acqua calda\tquota fissa\tAltre spese\tTotale dovuto\tSaldo\n"
        "Rossi\t20\t150\t400\t\t7.000\t3.375,92\t1.657,68\t1.736,19\t1.364,94\t8.134,73\t1.134,73\n"
        "Bianchi\t30\t200\t350\t\t10.500\t5.063,89\t2.210,23\t1.519,16\t1.229,73\t10.023,01\t-476,99\n"
        "Verdi\t10\t80\t250\t\t4.000\t1.687,96\t884,09\t1.085,12\t959,33\t4.616,50\t616,50\n"
        "Totale utenti\t60,00\t430,00\t1.000,000\t\t21.500,00\t10.127,77\t4.752,00\t4.340,47\t3.554,00\t"
        "22.774,24\t1.274,24\n"
        "Gasolio per il riscaldamento\t14.468,24\n"
        "Gasolio per l'acqua calda\t4.752,00\n"
        "Manutenzione caldaia (millesimi di riscaldamento)\t2.704,00\n"
        "Energia elettrica (parti uguali)\t850,00\n"
        "Spesa della stagione\t22.774,24\n");
    // A spreadsheet gets the exact value, a balance below zero too, and
    // shows it in its own language.
    for (const std::string cell :
         {"<td sdval=\"-476.99\" sdnum=\"1033;0;#,##0.00\" x:num=\"-476.99\">-476,99</td>",
          "<td sdval=\"7000\" sdnum=\"1033;0;#,##0\" x:num=\"7000\">7.000</td>",
          "<td sdval=\"1000\" sdnum=\"1033;0;#,##0.000\" x:num=\"1000\">1.000,000</td>",
          "<tr><td>Spesa della stagione</td><td sdval=\"22774.24\" sdnum=\"1033;0;#,##0.00\" "
          "x:num=\"22774.24\">22.774,24</td></tr>\n</table>"})
        EXPECT_NE(copy.html.find(cell), std::string::npos) << cell;
}

// In allocators' units, with an item by property millesimi and most of the
// heating fixed: the account's own headers, the mark as a word, and the
// warning last.
TEST(AccountCopy, TheHeadersFollowTheSettingsAndTheWarningCloses) {
    Example example;
    example.settings.heating_unit = vultero::presentation::ReadingUnit::Units;
    example.settings.fixed_heating_percent = "60";
    example.settings.with_advances = false;
    example.settings.items[0].criterion = Criterion::PropertyMillesimi;
    const std::string property[] = {"380", "320", "300"};
    for (std::size_t i = 0; i < example.users.size(); ++i) example.users[i].property_millesimi = property[i];
    example.users[2].heating_mwh = example.users[2].hot_water_m3 = "";
    example.users[2].detached = true;
    const auto account = season_account(sample_building(), example.users, example.settings);
    ASSERT_TRUE(account.billed());
    const auto copy = copy_account({}, example.users, account, example.settings);
    const std::string plain = copy.plain;
    EXPECT_TRUE(
        plain.starts_with("Utente\tunità risc.\tmc acqua calda utente\tMillesimi\tMillesimi proprietà\t"
                          "Distaccato\tconsumo risc.\tconsumo acqua calda\tquota fissa\tAltre spese\t"
                          "Totale dovuto\n"))
        << plain;
    EXPECT_NE(plain.find("\nVerdi\t\t\t250\t300\tsì\t0,00\t0,00\t"), std::string::npos) << plain;
    EXPECT_NE(plain.find("\nEnergia elettrica (millesimi di proprietà)\t850,00\n"), std::string::npos)
        << plain;
    EXPECT_TRUE(plain.ends_with("\n" + vultero::presentation::over_half_warning(account) + "\n")) << plain;
    EXPECT_NE(copy.html.find("<td>sì</td>"), std::string::npos);
}

// An account that stops bills nothing: no part, no sum of parts and no
// season, but a line each what stops it.
TEST(AccountCopy, AStoppedAccountSaysWhy) {
    Example example;
    example.settings.with_advances = false;
    example.users[1].heating_mwh = "";
    example.settings.items[0].amount = "tanto";
    const auto account = season_account(sample_building(), example.users, example.settings);
    ASSERT_FALSE(account.billed());
    EXPECT_EQ(copy_account({}, example.users, account, example.settings).plain,
              "Utente\tMWh risc. utente\tmc acqua calda utente\tMillesimi\tDistaccato\tconsumo risc.\t"
              "consumo acqua calda\tquota fissa\tAltre spese\tTotale dovuto\n"
              "Rossi\t20\t150\t400\t\t\t\t\t\t\n"
              "Bianchi\t\t200\t350\t\t\t\t\t\t\n"
              "Verdi\t10\t80\t250\t\t\t\t\t\t\n"
              "Totale utenti\t30,00\t430,00\t1.000,000\t\t\t\t\t\t\n"
              "Altre spese, riga 2 («Energia elettrica»): l'importo non è un numero.\n"
              "Riga 2 («Bianchi»): manca la lettura «MWh risc. utente». Scriverla, anche stimata, o segnare "
              "l'utente come distaccato.\n");
}

}  // namespace
