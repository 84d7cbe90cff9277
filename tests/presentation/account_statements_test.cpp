/*
 * Runs season_account on one small example and holds the pages and warnings made from it to exact
 * Italian texts and cent amounts. Each test builds an Example, alters it where its case needs,
 * computes the account and asserts that it is billed; only then do account, users and settings go
 * on to the page or warning functions. Those three must describe the same state, so a changed
 * input calls for a new account. The full set of pages opens with the summary, so user i stands on
 * page i + 1.
 */
#include "account_statements.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "account_texts.hpp"
#include "fuel_season.hpp"
#include "recording_form.hpp"

namespace {

using vultero::presentation::AccountSettings;
using vultero::presentation::Criterion;
using vultero::presentation::HeatingSharing;
using vultero::presentation::UserRow;
using vultero::testing::sample_building;

UserRow flat(std::string name, std::string heating, std::string m3, std::string millesimi,
             std::string advances) {
    // The order of the braces matters: the empty pair holds the fourth member's place so that
    // millesimi lands in the fifth. The advances lie outside this list and are set by name.
    UserRow user{std::move(name), std::move(heating), std::move(m3), {}, std::move(millesimi)};
    user.advances = std::move(advances);
    return user;
}

// Weights chosen to divide by hand: the readings add up to 60 MWh and 430 mc, the millesimi to
// 1000, and the one item splits into three equal parts. Tests change single members, so a new
// figure here moves most expected amounts below.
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

// Each tenant's page: the balance first, then every part as a fraction of
// its whole that checks by hand, and the rule stated.
TEST(AccountPages, EachLineChecksByHand) {
    const Example example;
    const auto account =
        vultero::presentation::season_account(sample_building(), example.users, example.settings);
    ASSERT_TRUE(account.billed());
    const vultero::presentation::AccountJob job{
        {}, example.users, account, example.settings, sample_building(), {}};
    const auto pages = vultero::presentation::account_statements(job);
    ASSERT_EQ(pages.size(), 4u);
    const auto& rossi = pages[1];
    EXPECT_EQ(rossi.recipient, "Rossi");
    EXPECT_EQ(rossi.amount_due, "Saldo da versare: 1.134,73 €");
    // The sign picks the wording and is then dropped: Bianchi owes 10.023,01 and paid 10.500, so
    // −476,99 becomes a credit of 476,99.
    EXPECT_EQ(pages[2].amount_due, "Saldo a vostro credito: 476,99 €");
    // Comparing the whole list as pairs also fails on an extra, missing or reordered line, which
    // checks by index would let through.
    std::vector<std::pair<std::string, std::string>> lines;
    for (const auto& line : rossi.sections[0].lines) lines.emplace_back(line.caption, line.text);
    // Shares are settled so that the users' cents add up to the pool, not each rounded alone.
    // 150/430 of 4.752,00 is 1.657,674, yet Rossi has 1.657,68: cut to the cent, the three shares
    // make 4.751,99 and he takes the missing one. The same holds for 850,00 in three, 283,34 here
    // against 283,33.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"Quota fissa riscaldamento: 400/1000 × 4.340,47 €", "1.736,19 €"},
        {"Riscaldamento a consumo: 20/60 MWh × 10.127,77 €", "3.375,92 €"},
        {"Acqua calda a consumo: 150/430 mc × 4.752,00 €", "1.657,68 €"},
        {"Manutenzione caldaia: 400/1000 × 2.704,00 €", "1.081,60 €"},
        {"Energia elettrica: 1/3 × 850,00 €", "283,34 €"},
        {"Spese della stagione", "8.134,73 €"},
        {"Acconti versati", "7.000,00 €"},
        {"Saldo da versare: 1.134,73 €", ""}};
    EXPECT_EQ(lines, expected);
    // 30 % of 14.468,24 is 4.340,472, rounded to 4.340,47. The consumption pool is what remains,
    // 10.127,77, so the two pools make the whole again.
    EXPECT_EQ(vultero::presentation::heating_rule_line(account),
              "Quota fissa riscaldamento 30 % di 14.468,24 € = 4.340,47 €, per millesimi di riscaldamento; "
              "quota a consumo 10.127,77 € in proporzione alle letture");
    // The summary's check: the users pay the season's spending.
    const auto& season = pages[0].sections[1].lines;
    const auto check = std::find_if(season.begin(), season.end(), [](const auto& line) {
        return line.caption == "Pagato dagli utenti = spesa della stagione";
    });
    // Fatal, since the next line dereferences the iterator.
    ASSERT_NE(check, season.end());
    EXPECT_EQ(check->text, "22.774,24 € = 22.774,24 €");
}

TEST(AccountPages, ADetachedFlatIsToldWhyAndEstimatesAreMarked) {
    Example example;
    example.users[2] = {"Verdi", "", "", {}, "250"};
    // The mark is what lets the account bill a flat with both readings empty; an attached user
    // without a reading stops it. The 250 millesimi stay, so Verdi still shares the fixed quota.
    example.users[2].detached = true;
    example.users[0].heating_estimated = true;
    const auto account =
        vultero::presentation::season_account(sample_building(), example.users, example.settings);
    ASSERT_TRUE(account.billed());
    const vultero::presentation::AccountJob job{
        {}, example.users, account, example.settings, sample_building(), {}};
    // This call takes the user's row, 2 for Verdi, with no offset for the summary page.
    const auto verdi = vultero::presentation::account_tenant_statement(job, 2);
    for (const auto& line : verdi.sections[0].lines)
        EXPECT_EQ(line.caption.find("a consumo"), std::string::npos) << line.caption;
    ASSERT_FALSE(verdi.notes.empty());
    EXPECT_TRUE(verdi.notes.back().starts_with("L'alloggio è distaccato")) << verdi.notes.back();
    const auto rossi = vultero::presentation::account_tenant_statement(job, 0);
    EXPECT_TRUE(rossi.sections[0].lines[1].caption.ends_with(" (lettura stimata)"))
        << rossi.sections[0].lines[1].caption;
    const auto summary = vultero::presentation::account_summary(job);
    EXPECT_NE(std::find(summary.notes.begin(), summary.notes.end(), "Lettura stimata: «Rossi»."),
              summary.notes.end());
}

// With the real cost, the pools are what was burnt at the average price,
// every page states it, and the users pay it and the items to the cent.
TEST(AccountPages, TheRealCostIsStatedAndPaid) {
    const Example example;
    const vultero::presentation::FuelRecord record{
        "4000",
        "1200",
        {{"12/10/2025", "6000", "8340,00", "F-101"}, {"15/01/2026", "5500", "7480", ""}},
        true};
    const auto fuel = vultero::presentation::fuel_season(sample_building(), record);
    ASSERT_TRUE(fuel.reconciled());
    // The fuel season is the optional fourth argument. Without it the pools come from the
    // calculation, 14.468,24 + 4.752,00 = 19.220,24; with it they come from the oil burnt.
    const auto account =
        vultero::presentation::season_account(sample_building(), example.users, example.settings, &fuel);
    ASSERT_TRUE(account.billed());
    // Whole cents. The average price is rounded to four decimals before it multiplies: 15.820 ÷
    // 11.500 = 1,37565… becomes 1,3757, and 14.300 litres make 19.672,51. The unrounded price
    // would give 19.671,83, which a tenant could not reach from the printed figures.
    EXPECT_EQ(account.heating.whole + account.hot_water.whole, 1967251);
    std::int64_t paid = 0;
    for (const auto& row : account.rows) paid += row->total;
    // Oil, then 2.704,00 of maintenance and 850,00 of electricity, in cents.
    EXPECT_EQ(paid, 1967251 + 270400 + 85000);
    const vultero::presentation::AccountJob job{
        {}, example.users, account, example.settings, sample_building(), {}};
    const auto pages = vultero::presentation::account_statements(job);
    const std::string stated = "Spesa effettiva del gasolio: 14.300,00 litri × 1,3757 €/l = 19.672,51 €";
    for (std::size_t i = 1; i < pages.size(); ++i) {
        const auto& lines = pages[i].sections.back().lines;
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const auto& line) {
            return line.caption == stated;
        })) << pages[i].recipient;
    }
    const auto& oil = pages[0].sections.back().lines;
    // Guards the fixed indexes and back() below.
    ASSERT_GE(oil.size(), 4u);
    EXPECT_EQ(
        oil[0].caption,
        "Litri bruciati: 4.000,00 litri all'inizio + 11.500,00 litri consegnati − 1.200,00 litri alla fine = "
        "14.300,00 litri");
    EXPECT_EQ(oil[1].caption, "Prezzo medio: 15.820,00 € ÷ 11.500,00 litri = 1,3757 €/l");
    EXPECT_EQ(oil.back().caption,
              "La giacenza di fine stagione (1.200,00 litri) non è addebitata in questa stagione.");
}

}  // namespace

namespace {

// Millesimi that miss 1000, heating or property, are warned of as the
// split's are; the fixed share past half too.
TEST(AccountPages, MillesimiOffAThousandAreWarnedOf) {
    Example example;
    example.users[2].millesimi = "249,5";
    // An item shared by property millesimi brings that second set of weights into the account, and
    // so into the warnings.
    example.settings.items.push_back({"Scale", "100", Criterion::PropertyMillesimi});
    example.users[0].property_millesimi = "300";
    example.users[1].property_millesimi = "300";
    example.users[2].property_millesimi = "400";
    example.settings.fixed_heating_percent = "60";
    const auto account =
        vultero::presentation::season_account(sample_building(), example.users, example.settings);
    ASSERT_TRUE(account.billed());
    const auto warnings = vultero::presentation::account_warnings(account, example.settings);
    // Two, not three: heating millesimi add up to 400 + 350 + 249,5 = 999,5, but property to 300 +
    // 300 + 400 = 1000, which gives no warning. Sums off a thousand warn without stopping the
    // bills.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_TRUE(warnings[0].starts_with("La quota fissa del riscaldamento è del 60 %")) << warnings[0];
    EXPECT_EQ(warnings[1], "I millesimi degli utenti sommano a 999,5: 0,5 in meno di 1000.");
    example.users[2].property_millesimi = "401";
    // Computed anew so that the 401 counts; the property warning comes after the others, hence
    // back().
    const auto off =
        vultero::presentation::season_account(sample_building(), example.users, example.settings);
    EXPECT_EQ(vultero::presentation::account_warnings(off, example.settings).back(),
              "I millesimi di proprietà degli utenti sommano a 1.001: 1 in più di 1000.");
}

}  // namespace
