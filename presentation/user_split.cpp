#include "user_split.hpp"

#include <cmath>

#include "vultero/checked.hpp"
#include "vultero/number_text.hpp"

namespace vultero::presentation {

// Casting const away is allowed because this overload is called on a row that is not const. It
// keeps the choice of member in one switch.
std::string& UserRow::text(SplitColumn column) {
    return const_cast<std::string&>(static_cast<const UserRow&>(*this).text(column));
}

const std::string& UserRow::text(SplitColumn column) const {
    // A mark or a computed column has no text of the user's.
    static const std::string none;
    std::string UserRow::*const member = entry_of(column).typed;
    return member ? this->*member : none;
}

namespace {

// A row under the building's unit prices, worked out once for all the rows.
SplitRow row_under(const Quantities& building, const std::optional<UnitPrices>& prices, const UserRow& user,
                   SharingRule rule) {
    SplitRow row;
    if (user.empty()) return row;
    // A text that is there must be a number, even in a row still being typed;
    // one that is not there is missing once the row has anything.
    const auto read = [&row](const std::string& text, SplitColumn column) -> std::optional<double> {
        const ParsedNumber parsed = parse_number(text);
        if (text.empty()) row.missing.push_back(column);
        else if (const double* value = std::get_if<double>(&parsed)) return *value;
        else row.bad.push_back(column);
        return std::nullopt;
    };
    const auto mwh = row.mwh = read(user.heating_mwh, SplitColumn::HeatingMwh);
    const auto m3 = row.m3 = read(user.hot_water_m3, SplitColumn::HotWaterM3);
    // The weight in the fixed share: thousandths of millesimi, or 1. No
    // millesimi are a share of none, a shop's or a garage's; below zero they
    // are no share at all, and the row gets no costs.
    std::int64_t weight = 1;
    bool weighed = true;
    if (rule == SharingRule::Millesimi) {
        const auto millesimi = row.millesimi = read(user.millesimi, SplitColumn::Millesimi);
        weighed = millesimi && *millesimi >= 0 && *millesimi * 1000 < 9e15;
        if (weighed) weight = std::llround(*millesimi * 1000);
        else if (millesimi && *millesimi < 0) row.negative.push_back(SplitColumn::Millesimi);
        else if (millesimi) row.bad.push_back(SplitColumn::Millesimi);
        if (!weighed) weight = 0;
    }
    row.counted.weight = rule == SharingRule::Millesimi ? weight : 0;
    // A reading below zero would bill a negative amount.
    if (mwh && *mwh < 0) row.negative.push_back(SplitColumn::HeatingMwh);
    if (m3 && *m3 < 0) row.negative.push_back(SplitColumn::HotWaterM3);
    // A row in doubt (a figure that is no number, below zero, cells not read)
    // gets no bill; one with a reading still to come, an empty cell, is billed
    // what can be worked out, its share among them, and the missing line is
    // left to bill when the reading comes.
    const bool in_doubt =
        !weighed || !user.unread.empty() || !row.bad.empty() || (mwh && *mwh < 0) || (m3 && *m3 < 0);
    if (in_doubt || (!mwh && !m3)) return row;
    const auto share = user_share(building, mwh.value_or(0), m3.value_or(0));
    if (const auto* fault = std::get_if<ArithmeticFault>(&share)) {
        row.fault = *fault;
        return row;
    }
    const UserShare& costs = std::get<UserShare>(share);
    if (!prices) {
        row.fault = ArithmeticFault{Step::UserHeatingCost, FaultKind::Overflow};
        return row;
    }
    row.counted.heating = row.counted.hot_water = 0;
    if (mwh) {
        row.heating_line = priced_line(*mwh, prices->heating_per_mwh, costs.heating_value);
        row.counted.mwh = *mwh;
        row.counted.heating = row.heating_line->cents;
    } else {
        row.unbilled.push_back(SplitColumn::HeatingMwh);
    }
    if (m3) {
        row.hot_water_line = priced_line(*m3, prices->hot_water_per_m3, costs.hot_water_value);
        row.counted.m3 = *m3;
        row.counted.hot_water = row.hot_water_line->cents;
    } else {
        row.unbilled.push_back(SplitColumn::HotWaterM3);
    }
    row.counted.weight = weight;
    row.billed = true;
    return row;
}

}  // namespace

SplitRow split_row(const Quantities& building, const UserRow& user, SharingRule rule) {
    return row_under(building, unit_prices(building), user, rule);
}

namespace {

// A sum of cents while it stays within what a double holds, so that a sum
// shown is every cent of it.
std::optional<std::int64_t> plus(std::optional<std::int64_t> sum, std::optional<std::int64_t> more) {
    // Once a sum is lost it stays lost: a missing value on either side gives a missing result, so
    // a caller may test at the end only.
    if (!sum || !more) return std::nullopt;
    const std::int64_t total = *sum + *more;  // each within 2^53: no overflow
    if (total > most_cents || total < -most_cents) return std::nullopt;
    return total;
}

}  // namespace

void sum_rows(const Quantities& building, Split& split) {
    split.totals.reset();
    split.too_large.reset();
    split.millesimi = 0;
    split.weights = 0;
    Checked mwh = 0, m3 = 0;
    std::optional<std::int64_t> heating = 0, hot_water = 0;
    for (std::size_t i = 0; i < split.rows.size(); ++i) {
        SplitRow& row = split.rows[i];
        row.fixed_share.reset();
        row.total.reset();
        // The table's millesimi, a row's whether or not it has its readings.
        split.weights += row.counted.weight;
        split.millesimi = static_cast<double>(split.weights) / 1000;
        if (!row.costed()) continue;
        mwh = mwh + row.counted.mwh;
        m3 = m3 + row.counted.m3;
        heating = plus(heating, row.counted.heating);
        hot_water = plus(hot_water, row.counted.hot_water);
        if (mwh.fault() || m3.fault() || !plus(heating, hot_water) ||
            !plus(row.counted.heating, row.counted.hot_water)) {
            split.too_large = SumsTooLarge{i};
            return;
        }
    }
    const Checked unsplit_mwh = Checked(building.MWhRiscEff) - mwh,
                  unsplit_m3 = Checked(building.AcquaCalda) - m3;
    const auto spending = to_cents(building.SpesaGas);
    const auto metered = plus(heating, hot_water);
    // The figures as the table shows them, to two decimals: sums past what
    // that holds are too large, as the costs are.
    const auto shown = [](const Checked& figure) {
        return figure.fault() ? std::nullopt : to_cents(figure.value());
    };
    const auto mwh_shown = shown(mwh), m3_shown = shown(m3), unsplit_mwh_shown = shown(unsplit_mwh),
               unsplit_m3_shown = shown(unsplit_m3);
    // Nothing that is not a number is ever written.
    if (!unsplit_mwh_shown || !unsplit_m3_shown || !mwh_shown || !m3_shown || !spending || !metered) {
        split.too_large = SumsTooLarge{};
        return;
    }
    // A reading still to come moves nothing onto the others: what no billed
    // reading accounts for of that figure (the building's MWh or cubic metres
    // past the users' own, at the unit price) is held back from the fixed
    // shares, to bill when the reading comes.
    const auto still_to_come = [&](SplitColumn column) {
        return std::any_of(split.rows.begin(), split.rows.end(), [column](const SplitRow& row) {
            return row.billed &&
                   std::find(row.unbilled.begin(), row.unbilled.end(), column) != row.unbilled.end();
        });
    };
    const auto prices = unit_prices(building);
    std::int64_t held = 0;
    if (split.rule != SharingRule::None &&
        (still_to_come(SplitColumn::HeatingMwh) || still_to_come(SplitColumn::HotWaterM3))) {
        const auto hold = [&](SplitColumn column, const Checked& unattributed, double price) {
            if (!still_to_come(column) || unattributed.value() <= 0) return true;
            const auto cents = to_cents((unattributed * price).value());
            if (!cents) return false;
            held += *cents;
            return true;
        };
        if (!prices || !hold(SplitColumn::HeatingMwh, unsplit_mwh, prices->heating_per_mwh) ||
            !hold(SplitColumn::HotWaterM3, unsplit_m3, prices->hot_water_per_m3)) {
            split.too_large = SumsTooLarge{};
            return;
        }
    }
    const std::int64_t unsplit = *spending - *metered - held;
    // Each line is its shown quantity times the shown price, to the cent:
    // what that rounding leaves of the lines' exact sum stays in the rest,
    // and the summary says how much.
    std::optional<std::int64_t> rounding;
    if (prices) {
        Checked exact = 0;
        for (const SplitRow& row : split.rows)
            if (row.costed())
                exact = exact + Checked(row.counted.mwh) * prices->heating_per_mwh +
                        Checked(row.counted.m3) * prices->hot_water_per_m3;
        if (!exact.fault())
            if (const auto cents = to_cents(exact.value())) rounding = *cents - *metered;
    }
    std::vector<std::int64_t> weights;
    for (const SplitRow& row : split.rows)
        if (row.costed()) weights.push_back(row.counted.weight);
    std::vector<std::int64_t> shares(weights.size(), 0);
    // Users who all have no millesimi share nothing: the rest stays unsplit.
    const bool shared = split.rule != SharingRule::None &&
                        std::any_of(weights.begin(), weights.end(), [](std::int64_t w) { return w > 0; });
    // Metered costs past the spending would make each fixed share a credit:
    // the readings are wrong, and no share is billed until they are mended.
    const bool negative_pool = shared && unsplit < 0;
    if (negative_pool) split.stopped = NegativePool{unsplit};
    if (shared && !negative_pool) {
        auto parts = largest_remainder(unsplit, weights);
        if (!parts) {
            split.too_large = SumsTooLarge{};
            return;
        }
        shares = std::move(*parts);
    }
    std::int64_t fixed_total = 0, total = 0;
    std::size_t next = 0;
    for (SplitRow& row : split.rows) {
        if (!row.costed() || negative_pool) continue;
        const std::int64_t share = shares[next++];
        const std::int64_t row_total = *row.counted.heating + *row.counted.hot_water + share;
        if (split.rule != SharingRule::None) row.fixed_share = share;
        row.total = row_total;
        fixed_total += share;
        total += row_total;
    }
    SplitTotals& t = split.totals.emplace();
    t.heating_mwh = *mwh_shown;
    t.hot_water_m3 = *m3_shown;
    t.heating_cost = *heating;
    t.hot_water_cost = *hot_water;
    if (split.rule != SharingRule::None) t.fixed_share = fixed_total;
    t.total = total;
    t.unsplit_cost = *spending - total;
    t.unsplit_mwh = *unsplit_mwh_shown;
    t.unsplit_m3 = *unsplit_m3_shown;
    if (shared) t.shared_cost = unsplit;
    t.metered_cost = *metered;
    if (held > 0 && shared && !negative_pool) t.held_cost = held;
    if (rounding && *rounding != 0) t.rounding = rounding;
}

namespace {

// What makes a unit price negative: the main window's fields, in its order
// of reading, whose figures are below zero where none can be, or the
// outlet's temperature not above the inlet's.
std::optional<NegativePrice> negative_price(const Quantities& q) {
    const auto prices = unit_prices(q);
    if (!prices || (prices->heating_per_mwh >= 0 && prices->hot_water_per_m3 >= 0)) return std::nullopt;
    const bool heating = prices->heating_per_mwh < 0;
    NegativePrice found{heating ? Beyond::HeatingMwh : Beyond::HotWaterM3,
                        heating ? prices->heating_per_mwh : prices->hot_water_per_m3,
                        {}};
    using F = InputField;
    const auto below = [&](F field, double value) {
        if (value < 0) found.causes.push_back(field);
    };
    below(F::OilPrice, q.costoGasAlLitro);
    below(F::BoilerMaintenance, q.ManutCald);
    below(F::OilHeatingValue, q.KGasolio);
    below(F::HeatingEfficiency, q.etaRisc);
    below(F::HeatingEnergy, q.MWhRiscEff);
    below(F::HotWaterEfficiency, q.etaAcqCald);
    below(F::HotWaterVolume, q.AcquaCalda);
    if (!heating && !(q.Tu > q.Ti)) {
        found.causes.push_back(F::InletTemperature);
        found.causes.push_back(F::OutletTemperature);
    }
    return found;
}

}  // namespace

Split split_costs(const Quantities& building, std::span<const UserRow> users, SharingRule rule) {
    Split split;
    split.rule = rule;
    split.rows.reserve(users.size());
    const auto prices = unit_prices(building);
    for (const UserRow& user : users) split.rows.push_back(row_under(building, prices, user, rule));
    if (auto negative = negative_price(building)) {
        // The rows keep their marks and figures, and no costs; nothing is summed.
        for (SplitRow& row : split.rows) {
            SplitRow marks = std::move(row);
            row = {};
            row.mwh = marks.mwh;
            row.m3 = marks.m3;
            row.millesimi = marks.millesimi;
            row.bad = std::move(marks.bad);
            row.missing = std::move(marks.missing);
            row.negative = std::move(marks.negative);
            row.counted.weight = marks.counted.weight;
        }
        split.stopped = std::move(*negative);
        return split;
    }
    sum_rows(building, split);
    return split;
}

std::optional<double> millesimi_off(const Split& split) {
    if (split.rule != SharingRule::Millesimi || split.too_large || split.weights == 0) return std::nullopt;
    // To the thousandth, as typed: a sum of 999,95 is a share the pages
    // would print over 999,95, which a tenant asks about.
    constexpr std::int64_t whole = 1'000'000;
    if (split.weights == whole) return std::nullopt;
    return static_cast<double>(split.weights - whole) / 1000;
}

std::vector<std::size_t> partly_billed(const Split& split) {
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < split.rows.size(); ++i)
        if (split.rows[i].billed && !split.rows[i].unbilled.empty()) rows.push_back(i);
    return rows;
}

std::vector<std::size_t> incomplete_users(std::span<const UserRow> users, const Split& split) {
    std::vector<std::size_t> incomplete;
    // Without prices no row has costs: the stop says why, not each row.
    if (split.stopped && std::holds_alternative<NegativePrice>(*split.stopped)) return incomplete;
    for (std::size_t i = 0; i < users.size() && i < split.rows.size(); ++i)
        if (!users[i].empty() && !split.rows[i].costed()) incomplete.push_back(i);
    return incomplete;
}

std::optional<double> split_value(const SplitRow& row, SplitColumn column) {
    const auto amount = [](const std::optional<std::int64_t>& cents) -> std::optional<double> {
        if (!cents) return std::nullopt;
        return static_cast<double>(*cents) / 100;
    };
    const auto line = [](const std::optional<PricedLine>& priced) -> std::optional<double> {
        if (!priced) return std::nullopt;
        if (priced->cents) return static_cast<double>(*priced->cents) / 100;
        return priced->amount;
    };
    switch (column) {
    case SplitColumn::HeatingMwh: return row.mwh;
    case SplitColumn::HotWaterM3: return row.m3;
    case SplitColumn::Millesimi: return row.millesimi;
    case SplitColumn::HeatingCost: return line(row.heating_line);
    case SplitColumn::HotWaterCost: return line(row.hot_water_line);
    case SplitColumn::FixedShare: return amount(row.fixed_share);
    case SplitColumn::Total: return amount(row.total);
    default: return std::nullopt;
    }
}

std::vector<Excess> split_excesses(const std::optional<SplitTotals>& totals, const Quantities& building) {
    std::vector<Excess> found;
    if (!totals) return found;
    const SplitTotals& t = *totals;
    const auto check = [&](Beyond what, std::int64_t users, double own, std::int64_t unsplit) {
        if (unsplit >= 0) return;
        // The building's own figure fits in hundredths when the users' past it do.
        found.push_back({what, users, to_cents(own).value_or(0), -unsplit});
    };
    check(Beyond::HeatingMwh, t.heating_mwh, building.MWhRiscEff, t.unsplit_mwh);
    check(Beyond::HotWaterM3, t.hot_water_m3, building.AcquaCalda, t.unsplit_m3);
    // With a rule nothing stays unshared: what the users have past the
    // spending is then the negative amount their fixed shares would take.
    check(Beyond::Cost, t.shared_cost ? t.metered_cost : t.total, building.SpesaGas, t.left_cost());
    return found;
}

}  // namespace vultero::presentation
