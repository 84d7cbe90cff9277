/*
 * Works out in whole cents what each user of a building owes for a season's heating, hot water and
 * other costs. The typed texts become integers first (percentages and readings in millionths,
 * millesimi in thousandths, money in cents), then the pools and items are made, then each is cut
 * into the users' parts by weights. A fault is added to the account's stops and its figure read as
 * 0, so that one run gathers the faults of settings, items and users together. Two checks of the
 * stops, before the sharing and after it, return with no row filled. The percentages must come
 * before the pools, and the pools must be final before the sums of the readings go into them.
 */
#include "season_account.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "sharing.hpp"
#include "vultero/number_text.hpp"

namespace vultero::presentation {
namespace {

// `amount` × `millionths` / 10^8 (a percentage in millionths), to the cent,
// half away from zero.
std::int64_t percent_of(std::int64_t amount, std::int64_t millionths) {
    // The product needs 128 bits: an amount in cents times up to 100,000,000 can pass what 64 bits
    // hold.
    const __int128 product = static_cast<__int128>(amount) * millionths;
    const __int128 magnitude = product < 0 ? -product : product;
    constexpr __int128 whole = 100'000'000;
    // Adding half before the integer division rounds the magnitude; the sign comes back
    // afterwards, so -x gives the opposite of x. 12345 cents at 30% (30,000,000 millionths) is
    // 3703.5, which becomes 3704.
    const __int128 rounded = (magnitude + whole / 2) / whole;
    return static_cast<std::int64_t>(product < 0 ? -rounded : rounded);
}

// `cents` in parts by `weights`; all 0 for nothing to share, none when
// there is something and no weight to share it by.
std::optional<std::vector<std::int64_t>> parts_of(std::int64_t cents,
                                                  const std::vector<std::int64_t>& weights) {
    // Nothing to share succeeds whatever the weights, so a pool or item of 0 raises no NoWeights
    // stop even where its weights are all 0.
    if (cents == 0) return std::vector<std::int64_t>(weights.size(), 0);
    return largest_remainder(cents, weights);
}

}  // namespace

// season_account asks this too: when it is true each counted user must have a property millesimi
// figure, otherwise that column is not looked at.
bool uses_property_millesimi(const AccountSettings& settings) {
    if (settings.maintenance == Criterion::PropertyMillesimi) return true;
    return std::any_of(settings.items.begin(), settings.items.end(),
                       [](const CostItem& item) { return item.criterion == Criterion::PropertyMillesimi; });
}

std::int64_t AccountRow::other_costs() const {
    // The 64-bit start value sets the type of the sum; a plain 0 would add up the cents in an int.
    return std::accumulate(items.begin(), items.end(), std::int64_t{0});
}

Account season_account(const Quantities& building, std::span<const UserRow> users,
                       const AccountSettings& settings, const FuelSeason* real) {
    Account account;
    // Stops are collected rather than returned at the first, and what follows must therefore cope
    // with figures left at 0.
    const auto stop = [&account](AccountStop found) { account.stops.push_back(found); };

    // The percentages, from 0 to 100.
    const auto percent = [&](const std::string& text, AccountField field) -> std::int64_t {
        if (trimmed(text).empty()) {
            stop({field, AccountFault::Missing});
            return 0;
        }
        const ParsedNumber parsed = parse_number(text);
        const double* value = std::get_if<double>(&parsed);
        // The null test comes first because the next ones dereference `value`. A refused text
        // falls through to the 0 below; a typed 30 returns 30,000,000.
        if (!value) stop({field, AccountFault::NotANumber});
        else if (*value < 0) stop({field, AccountFault::BelowZero});
        else if (*value > 100) stop({field, AccountFault::PastAHundred});
        else return to_units(*value, 6).value_or(0);
        return 0;
    };
    account.fixed_heating_millionths =
        percent(settings.fixed_heating_percent, AccountField::FixedHeatingPercent);
    account.fixed_hot_water_millionths =
        percent(settings.fixed_hot_water_percent, AccountField::FixedHotWaterPercent);

    // The oil burnt for each use at its price, to the cent.
    const auto pool = [&](double litres, std::int64_t millionths) {
        Pool made;
        const auto cents = to_cents(litres * building.costoGasAlLitro);
        if (!cents) {
            stop({AccountField::Pool, AccountFault::TooLarge});
            return made;
        }
        made.whole = *cents;
        made.fixed = percent_of(made.whole, millionths);
        // The rest, not a second rounded percentage, so that the two parts add up to the whole:
        // 12345 with 3704 fixed leaves 8641.
        made.by_readings = made.whole - made.fixed;
        return made;
    };
    account.heating = pool(building.litriGasRisc, account.fixed_heating_millionths);
    account.hot_water = pool(building.litriGasAcqCald, account.fixed_hot_water_millionths);
    if (real) {
        // The real cost in place of the estimate; a record that does not
        // reconcile bills nothing, its own stops say why.
        const auto pools = real->reconciled() ? real_pools(building, real->cost) : std::nullopt;
        if (!pools) {
            stop({AccountField::RealCost, AccountFault::Missing});
        } else {
            const auto part = [](std::int64_t whole, std::int64_t millionths) {
                // The last 0 is the readings' sum, filled in further down once the users are read.
                return Pool{whole, percent_of(whole, millionths), whole - percent_of(whole, millionths), 0};
            };
            account.heating = part(pools->heating, account.fixed_heating_millionths);
            account.hot_water = part(pools->hot_water, account.fixed_hot_water_millionths);
        }
        // Kept also when no pools came of it, since the record's own stops are what explains the
        // refusal.
        account.real = *real;
    }

    // The items: the maintenance, then each typed one; a row wholly empty is none.
    const auto maintenance = to_cents(building.ManutCald);
    if (!maintenance || *maintenance < 0)
        stop({AccountField::ItemAmount, maintenance ? AccountFault::BelowZero : AccountFault::TooLarge, 0});
    // Pushed even when its amount was refused, so that the maintenance keeps place 0, on which
    // AccountRow::items relies too. Its weights are filled in once the users' figures are known.
    account.items.push_back({"", maintenance.value_or(0), settings.maintenance, 0});
    for (std::size_t i = 0; i < settings.items.size(); ++i) {
        const CostItem& item = settings.items[i];
        // In this loop's stops the maintenance is item 0, so the first typed row is 1; blank rows
        // are counted too.
        const std::size_t at = i + 1;
        if (trimmed(item.name).empty() && trimmed(item.amount).empty()) continue;
        // A missing name does not end the row: its amount is still read, and one item can raise
        // two stops.
        if (trimmed(item.name).empty()) stop({AccountField::ItemName, AccountFault::Missing, at});
        std::int64_t cents = 0;
        if (trimmed(item.amount).empty()) {
            stop({AccountField::ItemAmount, AccountFault::Missing, at});
        } else {
            const ParsedNumber parsed = parse_number(item.amount);
            const double* value = std::get_if<double>(&parsed);
            const auto in_cents = value ? to_cents(*value) : std::nullopt;
            if (!value) stop({AccountField::ItemAmount, AccountFault::NotANumber, at});
            else if (*value < 0) stop({AccountField::ItemAmount, AccountFault::BelowZero, at});
            else if (!in_cents) stop({AccountField::ItemAmount, AccountFault::TooLarge, at});
            else cents = *in_cents;
        }
        // A refused amount goes in as 0 cents; its stop already prevents any billing.
        account.items.push_back({item.name, cents, item.criterion, 0});
    }

    // The users' figures, each as typed.
    const bool property = uses_property_millesimi(settings);
    std::vector<std::size_t> counted;  // the rows not wholly empty
    std::vector<AccountRow> parts;
    for (std::size_t r = 0; r < users.size(); ++r) {
        const UserRow& user = users[r];
        if (user.empty()) continue;
        AccountRow row;
        row.detached = user.detached;
        // `r` counts the blank rows as well, so a stop points at the row of the table as the user
        // sees it.
        const auto user_stop = [&](AccountFault fault, std::optional<SplitColumn> column) {
            stop({AccountField::UserFigure, fault, std::nullopt, r, column});
        };
        if (!user.unread.empty()) user_stop(AccountFault::CellsNotRead, std::nullopt);
        // A figure that must be there, at least 0, in units of 10^-decimals.
        const auto figure = [&](const std::string& text, SplitColumn column, int decimals) -> std::int64_t {
            if (trimmed(text).empty()) {
                user_stop(AccountFault::Missing, column);
                return 0;
            }
            const ParsedNumber parsed = parse_number(text);
            const double* value = std::get_if<double>(&parsed);
            // Millesimi take the rounding branch: 12.3456 becomes 12346 thousandths. Its bound
            // lies below 2^53, where a double still holds whole numbers exactly; beyond it the
            // `decimals != 3` of the next test sends them to TooLarge. Readings go through
            // to_units instead: 1.25 becomes 1,250,000.
            if (!value) user_stop(AccountFault::NotANumber, column);
            else if (*value < 0) user_stop(AccountFault::BelowZero, column);
            // Millesimi count as typed, to the thousandth.
            else if (decimals == 3 && *value * 1000 < 9e15) return std::llround(*value * 1000);
            else if (const auto units = to_units(*value, decimals); units && decimals != 3) return *units;
            else user_stop(AccountFault::TooLarge, column);
            return 0;
        };
        row.millesimi = figure(user.millesimi, SplitColumn::Millesimi, 3);
        if (property)
            row.property_millesimi = figure(user.property_millesimi, SplitColumn::PropertyMillesimi, 3);
        // A detached user still needs millesimi and so keeps a weight in the fixed parts, while
        // both readings stay 0. Any text in a reading is refused, a typed 0 included.
        if (user.detached) {
            // A flat off the central plant has no readings: one typed is a mistake.
            if (!trimmed(user.heating_mwh).empty())
                user_stop(AccountFault::ReadingOfDetached, SplitColumn::HeatingMwh);
            if (!trimmed(user.hot_water_m3).empty())
                user_stop(AccountFault::ReadingOfDetached, SplitColumn::HotWaterM3);
        } else {
            row.heating_reading = figure(user.heating_mwh, SplitColumn::HeatingMwh, 6);
            row.hot_water_reading = figure(user.hot_water_m3, SplitColumn::HotWaterM3, 6);
        }
        // Without advances in the settings `row.advances` stays unset, and with it the balance; an
        // empty cell sets it to 0 instead, which does give a balance.
        if (settings.with_advances) {
            // No advances typed is none paid.
            std::int64_t advances = 0;
            if (!trimmed(user.advances).empty()) {
                const ParsedNumber parsed = parse_number(user.advances);
                const double* value = std::get_if<double>(&parsed);
                const auto in_cents = value ? to_cents(*value) : std::nullopt;
                if (!value) user_stop(AccountFault::NotANumber, SplitColumn::Advances);
                else if (*value < 0) user_stop(AccountFault::BelowZero, SplitColumn::Advances);
                else if (!in_cents) user_stop(AccountFault::TooLarge, SplitColumn::Advances);
                else advances = *in_cents;
            }
            row.advances = advances;
        }
        // The two lists grow together, so parts[i] belongs to users[counted[i]]. With the second
        // of three rows blank, `counted` is {0, 2} and parts[1] ends up in rows[2].
        counted.push_back(r);
        parts.push_back(std::move(row));
    }

    // The sums of the weights, which the pages state each part a fraction of.
    const auto weights_of = [&](auto weight) {
        // The weights follow the order of `parts`, which lets share i be written straight into
        // parts[i].
        std::vector<std::int64_t> weights;
        for (const AccountRow& row : parts) weights.push_back(weight(row));
        return weights;
    };
    const auto sum = [](const std::vector<std::int64_t>& weights) {
        return std::accumulate(weights.begin(), weights.end(), std::int64_t{0});
    };
    const auto millesimi = weights_of([](const AccountRow& row) { return row.millesimi; });
    const auto property_weights = weights_of([](const AccountRow& row) { return row.property_millesimi; });
    const auto heating_readings = weights_of([](const AccountRow& row) { return row.heating_reading; });
    const auto hot_water_readings = weights_of([](const AccountRow& row) { return row.hot_water_reading; });
    // One for each counted user, detached ones included; blank rows take no equal part.
    const std::vector<std::int64_t> equal(parts.size(), 1);
    account.millesimi = sum(millesimi);
    account.property_millesimi = sum(property_weights);
    // Stored only now because the real cost, where given, replaces both pools whole and would wipe
    // the sums.
    account.heating.readings = sum(heating_readings);
    account.hot_water.readings = sum(hot_water_readings);
    // The return type is spelled out to hand back a reference; a deduced one would copy the vector
    // at each call.
    const auto by_criterion = [&](Criterion criterion) -> const std::vector<std::int64_t>& {
        switch (criterion) {
        case Criterion::HeatingMillesimi: return millesimi;
        case Criterion::PropertyMillesimi: return property_weights;
        case Criterion::WithHeatingConsumption: return heating_readings;
        case Criterion::EqualParts: break;
        }
        return equal;
    };
    for (SharedItem& item : account.items) item.weights = sum(by_criterion(item.criterion));
    account.spending = account.heating.whole + account.hot_water.whole;
    for (const SharedItem& item : account.items) account.spending += item.amount;
    // Sized before the first return, so that there is one entry a table row, unset, even when
    // nothing is billed.
    account.rows.assign(users.size(), std::nullopt);
    // Figures refused above stand as 0 and would give false parts, so sharing does not start. With
    // no counted user the account returns unshared, without a stop of its own for that.
    if (!account.stops.empty() || parts.empty()) return account;

    // Every amount in whole cents by the largest remainders, so that the
    // users pay each exactly; none where no user has a weight for it.
    const auto shares_of = [&](std::int64_t cents, const std::vector<std::int64_t>& weights,
                               std::optional<std::size_t> item, std::optional<SplitColumn> readings) {
        // No shares means an amount other than 0 with no weight under it. The stop names the item,
        // or for a pool the column of readings; a pool's fixed part has neither.
        auto shares = parts_of(cents, weights);
        if (!shares)
            stop({item ? AccountField::ItemAmount : AccountField::Pool, AccountFault::NoWeights, item,
                  std::nullopt, readings});
        return shares;
    };
    const auto share = [&](std::int64_t cents, const std::vector<std::int64_t>& weights,
                           std::int64_t AccountRow::*into, std::optional<SplitColumn> readings = {}) {
        // On failure the field stays 0 and the next amounts are still tried, so that each one
        // without weights is reported.
        if (const auto shares = shares_of(cents, weights, std::nullopt, readings))
            for (std::size_t i = 0; i < parts.size(); ++i) parts[i].*into = (*shares)[i];
    };
    share(account.heating.fixed, millesimi, &AccountRow::heating_fixed);
    share(account.heating.by_readings, heating_readings, &AccountRow::heating_by_reading,
          SplitColumn::HeatingMwh);
    share(account.hot_water.fixed, millesimi, &AccountRow::hot_water_fixed);
    share(account.hot_water.by_readings, hot_water_readings, &AccountRow::hot_water_by_reading,
          SplitColumn::HotWaterM3);
    // Sized first, since the loop below writes each item's part by its index.
    for (AccountRow& row : parts) row.items.assign(account.items.size(), 0);
    for (std::size_t k = 0; k < account.items.size(); ++k)
        if (const auto shares =
                shares_of(account.items[k].amount, by_criterion(account.items[k].criterion), k, {}))
            for (std::size_t i = 0; i < parts.size(); ++i) parts[i].items[k] = (*shares)[i];
    // The sharing can add NoWeights stops of its own; leaving here keeps half-shared parts out of
    // `account.rows`.
    if (!account.stops.empty()) return account;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        AccountRow& row = parts[i];
        row.total = row.heating_fixed + row.heating_by_reading + row.hot_water_fixed +
                    row.hot_water_by_reading + row.other_costs();
        // Negative when more was advanced than is owed: a total of 50000 cents with 62000 advanced
        // gives -12000.
        if (row.advances) row.balance = row.total - *row.advances;
        // The move comes last, as it empties the row's items, which the total has just summed.
        account.rows[counted[i]] = std::move(row);
    }
    return account;
}

}  // namespace vultero::presentation
