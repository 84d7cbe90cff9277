/*
 * Checks that a season's costs are shared among a building's users to the cent. Small helpers
 * build user rows and settings from typed text, season_account() runs them against the sample
 * building, and the result is either a list of stops or a billed account in whole cents. One
 * example is worked by hand down to the single parts, a table of cases gives totals or stops, and
 * random tables are held to their sums. Stops are looked at before rows are read, since a row may
 * be empty.
 */
#include "season_account.hpp"

#include <gtest/gtest.h>

#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "recording_form.hpp"
#include "vultero/number_text.hpp"

namespace {

using vultero::presentation::AccountFault;
using vultero::presentation::AccountField;
using vultero::presentation::AccountSettings;
using vultero::presentation::AccountStop;
using vultero::presentation::CostItem;
using vultero::presentation::Criterion;
using vultero::presentation::HeatingSharing;
using vultero::presentation::season_account;
using vultero::presentation::SplitColumn;
using vultero::presentation::UserRow;
using vultero::testing::sample_building;

UserRow flat(std::string name, std::string heating, std::string m3, std::string millesimi,
             std::string advances = {}) {
    // The braces fill UserRow by position: the fourth field stays empty so that the millesimi land
    // in the fifth. A field inserted before them would shift the figures. Property millesimi stay
    // unset, so a case that needs them sets them itself.
    UserRow user{std::move(name), std::move(heating), std::move(m3), {}, std::move(millesimi)};
    user.advances = std::move(advances);
    return user;
}

// The percentage stays text, so a case can pass "" or "120" and get the stop for it. Maintenance
// and the hot water percentage keep their defaults, and the expected totals rest on these:
// maintenance by heating millesimi, hot water wholly by readings.
AccountSettings proportional(std::string heating_percent) {
    AccountSettings settings;
    settings.sharing = HeatingSharing::FixedAndConsumption;
    settings.fixed_heating_percent = std::move(heating_percent);
    return settings;
}

// The sample building among three flats: 30 % of the heating fixed, the
// maintenance by heating millesimi and the electricity in equal parts.
TEST(SeasonAccount, TheWorkedExample) {
    AccountSettings settings = proportional("30");
    settings.items = {{"Energia elettrica", "850,00", Criterion::EqualParts}};
    settings.with_advances = true;
    // The advances are typed in different forms on purpose: "10500" and "4000" are read as
    // numbers, while the point and comma together in the first are not.
    const std::vector<UserRow> users{flat("Rossi", "20", "150", "400", "7.000,00"),
                                     flat("Bianchi", "30", "200", "350", "10500"),
                                     flat("Verdi", "10", "80", "250", "4000")};
    // "7.000,00" is no number as the calculation reads it: the account stops on it.
    const auto typed = season_account(sample_building(), users, settings);
    ASSERT_EQ(typed.stops.size(), 1u);
    // The stop leads back to the cell: no item, user 0, the advances column. The other two users'
    // advances raise no stop, hence the single entry.
    EXPECT_EQ(typed.stops[0], (AccountStop{AccountField::UserFigure, AccountFault::NotANumber, std::nullopt,
                                           0, SplitColumn::Advances}));
    std::vector<UserRow> mended = users;
    mended[0].advances = "7000,00";
    const auto account = season_account(sample_building(), mended, settings);
    // The rows are dereferenced below, so a stopped account has to end the test here.
    ASSERT_TRUE(account.billed());
    EXPECT_EQ(account.heating.whole, 1446824);
    // 30 % of 1.446.824 cents is 434.047,2, rounded to 434.047. The part by readings is what
    // remains, 1.012.777, so the two add up to the whole whatever the rounding.
    EXPECT_EQ(account.heating.fixed, 434047);
    EXPECT_EQ(account.heating.by_readings, 1012777);
    EXPECT_EQ(account.hot_water.whole, 475200);
    EXPECT_EQ(account.hot_water.fixed, 0);
    // Heating 1.446.824, hot water 475.200, maintenance 270.400 and electricity 85.000 cents.
    EXPECT_EQ(account.spending, 2277424);
    struct Expected {
        std::int64_t fixed, by_reading, hot_water, maintenance, electricity, total, balance;
    };
    // Cents left after rounding down go to the largest remainder. By readings, 20 : 30 : 10 of
    // 1.012.777 gives 337.592,33, 506.388,5 and 168.796,17: the one cent left goes to the second
    // flat. The electricity, 85.000 in three, leaves equal remainders, so the first flat takes the
    // cent.
    const std::vector<Expected> expected{{173619, 337592, 165768, 108160, 28334, 813473, 113473},
                                         {151916, 506389, 221023, 94640, 28333, 1002301, -47699},
                                         {108512, 168796, 88409, 67600, 28333, 461650, 61650}};
    std::int64_t paid = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(users[i].name);
        ASSERT_TRUE(account.rows[i]);
        const auto& row = *account.rows[i];
        EXPECT_EQ(row.heating_fixed, expected[i].fixed);
        EXPECT_EQ(row.heating_by_reading, expected[i].by_reading);
        // The hot water has no fixed part here, so the sum of both is the share by 150 : 200 : 80
        // m3.
        EXPECT_EQ(row.hot_water_fixed + row.hot_water_by_reading, expected[i].hot_water);
        // The maintenance comes first among a row's items, before the ones in the settings.
        EXPECT_EQ(row.items, (std::vector<std::int64_t>{expected[i].maintenance, expected[i].electricity}));
        EXPECT_EQ(row.total, expected[i].total);
        // The balance is the total less the advances: 813.473 - 700.000 leaves 113.473 to pay, and
        // 1.002.301 - 1.050.000 gives -47.699, paid in excess.
        EXPECT_EQ(row.balance, expected[i].balance);
        paid += row.total;
    }
    EXPECT_EQ(paid, account.spending);
    EXPECT_FALSE(account.over_half());
}

// A case fills either totals or stops. With stops present the totals are not compared, so they are
// left empty.
struct AccountCase {
    const char* name;
    AccountSettings settings;
    std::vector<UserRow> users;
    // Each user's total, or the stops.
    std::vector<std::int64_t> totals;
    std::vector<AccountStop> stops{};
    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const AccountCase& c, std::ostream* os) { *os << c.name; }
};

UserRow detached(std::string name, std::string millesimi) {
    UserRow user{std::move(name), "", "", {}, std::move(millesimi)};
    // The flag is what allows the empty readings: without it an empty heating reading stops the
    // account as Missing.
    user.detached = true;
    return user;
}

AccountSettings with_items(AccountSettings settings, std::vector<CostItem> items,
                           Criterion maintenance = Criterion::HeatingMillesimi) {
    settings.items = std::move(items);
    // This overwrites the criterion the settings came with, also when the caller leaves the
    // argument out.
    settings.maintenance = maintenance;
    return settings;
}

class Accounts : public testing::TestWithParam<AccountCase> {};

TEST_P(Accounts, ShareEveryCent) {
    const AccountCase& c = GetParam();
    const auto account = season_account(sample_building(), c.users, c.settings);
    // Compared for billed cases too, where the list must be empty: an unexpected stop shows up
    // here with its field and fault.
    EXPECT_EQ(account.stops, c.stops);
    if (!c.stops.empty()) return;
    std::vector<std::int64_t> totals;
    // Empty rows are passed over, so a user left without a row makes the list shorter and the
    // comparison fails.
    for (const auto& row : account.rows)
        if (row) totals.push_back(row->total);
    EXPECT_EQ(totals, c.totals);
    // A second check on the case itself: expected totals with a slip in them would not add up to
    // the spending.
    EXPECT_EQ(std::accumulate(totals.begin(), totals.end(), std::int64_t{0}), account.spending);
}

using F = AccountField;
using K = AccountFault;

// Totals are written as heating + hot water + maintenance, then items, to be checked term by term.
// With 20 % fixed, 289.365 cents halve to 144.682,5, and the odd cent goes to the first user. In
// the last case the item index is 1 although the settings hold one item, because the maintenance
// is item 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Accounts,
    testing::Values(
        // All of the heating by readings: 14.468,24 € as 1 : 3.
        AccountCase{"nothing_fixed",
                    proportional("0"),
                    {flat("A", "10", "100", "500"), flat("B", "30", "100", "500")},
                    {361706 + 237600 + 135200, 1085118 + 237600 + 135200}},
        // All of it fixed: by millesimi, the readings count for nothing.
        AccountCase{"all_fixed",
                    proportional("100"),
                    {flat("A", "10", "100", "250"), flat("B", "30", "100", "750")},
                    {361706 + 237600 + 67600, 1085118 + 237600 + 202800}},
        // Allocator units share as MWh do: only their proportion counts.
        AccountCase{"units_of_allocators",
                    [] {
                        // 1250 : 3750 is 1 : 3, as 10 : 30 is, so the totals must equal those of
                        // the first case.
                        auto s = proportional("0");
                        s.heating_unit = vultero::presentation::ReadingUnit::Units;
                        return s;
                    }(),
                    {flat("A", "1250", "100", "500"), flat("B", "3750", "100", "500")},
                    {361706 + 237600 + 135200, 1085118 + 237600 + 135200}},
        // A detached flat pays the fixed share and the maintenance, no consumption.
        AccountCase{"a_detached_flat",
                    proportional("20"),
                    {flat("A", "10", "100", "500"), detached("B", "500")},
                    {144683 + 1157459 + 475200 + 135200, 144682 + 135200}},
        AccountCase{"a_reading_for_a_detached_flat",
                    proportional("20"),
                    {flat("A", "10", "100", "500"),
                     [] {
                         // A reading on a detached flat is a contradiction in the input: it stops
                         // the account instead of being ignored.
                         auto u = detached("B", "500");
                         u.heating_mwh = "3";
                         return u;
                     }()},
                    {},
                    {{F::UserFigure, K::ReadingOfDetached, std::nullopt, 1, SplitColumn::HeatingMwh}}},
        // Each criterion: property millesimi, equal parts, with the heating readings.
        AccountCase{
            "an_item_of_each_criterion",
            with_items(proportional("0"),
                       {{"Scala", "100", Criterion::PropertyMillesimi},
                        {"Letture", "10", Criterion::EqualParts},
                        {"Terzo responsabile", "40", Criterion::WithHeatingConsumption}},
                       Criterion::EqualParts),
            {[] {
                 // 300 : 700 differs from the equal heating millesimi, so an item shared by the
                 // wrong column would show: 10.000 cents give 3.000 and 7.000, not 5.000 each.
                 auto u = flat("A", "10", "100", "500");
                 u.property_millesimi = "300";
                 return u;
             }(),
             [] {
                 auto u = flat("B", "30", "100", "500");
                 u.property_millesimi = "700";
                 return u;
             }()},
            {361706 + 237600 + 135200 + 3000 + 500 + 1000, 1085118 + 237600 + 135200 + 7000 + 500 + 3000}},
        AccountCase{"property_millesimi_missing",
                    with_items(proportional("0"), {{"Scala", "100", Criterion::PropertyMillesimi}}),
                    {flat("A", "10", "100", "1000")},
                    {},
                    {{F::UserFigure, K::Missing, std::nullopt, 0, SplitColumn::PropertyMillesimi}}},
        AccountCase{"one_user_pays_all", proportional("35"), {flat("Solo", "7", "12", "1000")}, {2192424}},
        AccountCase{"the_percentage_must_be_typed",
                    proportional(""),
                    {flat("A", "10", "100", "1000")},
                    {},
                    {{F::FixedHeatingPercent, K::Missing}}},
        AccountCase{"past_a_hundred",
                    proportional("120"),
                    {flat("A", "10", "100", "1000")},
                    {},
                    {{F::FixedHeatingPercent, K::PastAHundred}}},
        AccountCase{"a_reading_missing_stops_it",
                    proportional("30"),
                    {flat("A", "10", "100", "500"), flat("B", "", "100", "500")},
                    {},
                    {{F::UserFigure, K::Missing, std::nullopt, 1, SplitColumn::HeatingMwh}}},
        AccountCase{"readings_all_zero",
                    proportional("30"),
                    {flat("A", "0", "100", "500"), flat("B", "0", "100", "500")},
                    {},
                    {{F::Pool, K::NoWeights, std::nullopt, std::nullopt, SplitColumn::HeatingMwh}}},
        AccountCase{"an_item_without_a_name",
                    with_items(proportional("30"), {{"", "12", Criterion::EqualParts}}),
                    {flat("A", "10", "100", "1000")},
                    {},
                    {{F::ItemName, K::Missing, 1}}}),
    [](const testing::TestParamInfo<AccountCase>& info) { return std::string(info.param.name); });

// Hundreds of tables: every pool and item is paid to the cent, and each
// user's parts add up to the total.
TEST(SeasonAccount, RandomTablesPayEveryCent) {
    // The seed is fixed, so the table number in a failure message leads to the same table when the
    // same build runs again.
    std::mt19937_64 random(3112);
    for (int table = 0; table < 300; ++table) {
        AccountSettings settings = proportional(vultero::format_fixed(
            std::uniform_real_distribution<double>(0, 100)(random), static_cast<int>(random() % 3)));
        // The cases above leave the hot water without a fixed part; here it gets one.
        settings.fixed_hot_water_percent =
            vultero::format_fixed(std::uniform_real_distribution<double>(0, 100)(random), 1);
        const Criterion criteria[] = {Criterion::HeatingMillesimi, Criterion::PropertyMillesimi,
                                      Criterion::EqualParts, Criterion::WithHeatingConsumption};
        // The 4 here and below is the length of criteria and has to follow it.
        settings.maintenance = criteria[random() % 4];
        for (std::size_t k = random() % 4; k > 0; --k)
            settings.items.push_back(
                {"Voce " + std::to_string(k),
                 vultero::format_fixed(std::uniform_real_distribution<double>(0, 5000)(random), 2),
                 criteria[random() % 4]});
        std::vector<UserRow> users(std::uniform_int_distribution<std::size_t>(1, 45)(random));
        for (std::size_t i = 0; i < users.size(); ++i) {
            UserRow& user = users[i];
            user.name = "Interno " + std::to_string(i + 1);
            user.millesimi = vultero::format_fixed(std::uniform_real_distribution<double>(1, 60)(random), 3);
            // Filled for every user, because the maintenance or an item may draw this criterion,
            // and a missing figure would stop the account.
            user.property_millesimi =
                vultero::format_fixed(std::uniform_real_distribution<double>(1, 60)(random), 2);
            // Some flats detached, never the first, so that readings remain.
            user.detached = i > 0 && random() % 6 == 0;
            // A detached flat must keep its readings empty or the account stops. The lower bounds
            // above zero, with the first flat attached, keep the weights from being all zero.
            if (!user.detached) {
                user.heating_mwh =
                    vultero::format_fixed(std::uniform_real_distribution<double>(0.5, 4)(random), 2);
                user.hot_water_m3 =
                    vultero::format_fixed(std::uniform_real_distribution<double>(0.5, 30)(random), 1);
            }
        }
        const auto account = season_account(sample_building(), users, settings);
        ASSERT_TRUE(account.billed()) << "table " << table;
        std::int64_t total = 0, fixed = 0, by_readings = 0;
        // Sized from the account, not the settings, since the account's list also holds the
        // maintenance.
        std::vector<std::int64_t> items(account.items.size(), 0);
        for (std::size_t i = 0; i < users.size(); ++i) {
            const auto& row = *account.rows[i];
            EXPECT_EQ(row.total, row.heating_fixed + row.heating_by_reading + row.hot_water_fixed +
                                     row.hot_water_by_reading + row.other_costs());
            if (users[i].detached) {
                EXPECT_EQ(row.heating_by_reading + row.hot_water_by_reading, 0) << "table " << table;
            }
            total += row.total;
            fixed += row.heating_fixed;
            by_readings += row.heating_by_reading;
            for (std::size_t k = 0; k < items.size(); ++k) items[k] += row.items[k];
        }
        EXPECT_EQ(total, account.spending) << "table " << table;
        // The grand total alone would not notice cents moved from one pool to another, so the
        // heating pools and the items are summed separately.
        EXPECT_EQ(fixed, account.heating.fixed);
        EXPECT_EQ(by_readings, account.heating.by_readings);
        for (std::size_t k = 0; k < items.size(); ++k) EXPECT_EQ(items[k], account.items[k].amount);
    }
}

}  // namespace
