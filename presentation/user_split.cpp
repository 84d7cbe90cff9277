#include "user_split.hpp"

#include <cmath>

#include "form_layout.hpp"
#include "hints.hpp"
#include "messages.hpp"
#include "vultero/checked.hpp"
#include "vultero/number_text.hpp"

namespace vultero::presentation {
namespace {

std::string fixed(double value) { return format_fixed(value, 2); }

// An unsplit figure below zero, as written: what the users have past the building.
bool below_zero(const std::string& unsplit) { return !unsplit.empty() && unsplit.front() == '-'; }

const Excess* excess_of(const std::vector<Excess>& excesses, Beyond what) {
    for (const Excess& excess : excesses)
        if (excess.what == what) return &excess;
    return nullptr;
}

std::string_view beyond_word(Beyond what) {
    switch (what) {
    case Beyond::HeatingMwh: return beyond_heating;
    case Beyond::HotWaterM3: return beyond_hot_water;
    case Beyond::Cost: return beyond_costs;
    }
    return {};
}

// The building's figure an excess is written in the unit of.
ControlId measured_as(Beyond what) {
    switch (what) {
    case Beyond::HeatingMwh: return InputField::HeatingEnergy;
    case Beyond::HotWaterM3: return InputField::HotWaterVolume;
    case Beyond::Cost: return ResultBox::OilAndMaintenance;
    }
    return ResultBox::OilAndMaintenance;
}

std::string excess_sentence(const Excess& e) {
    const ControlId unit = measured_as(e.what);
    return split_excess(beyond_word(e.what), with_unit(unit, e.users), with_unit(unit, e.building),
                        with_unit(unit, e.excess));
}

}  // namespace

std::optional<std::string> reading_hint(SplitColumn column, std::string_view text) {
    if (column != SplitColumn::HeatingMwh && column != SplitColumn::HotWaterM3) return std::nullopt;
    const std::string_view figure = trimmed(text);
    if (!thousands_point(figure)) return std::nullopt;
    return thousands_hint(figure);
}

std::string user_name(const UserRow& user, std::size_t at) {
    return user.name.empty() ? std::string(user_header) + " " + std::to_string(at + 1) : user.name;
}

std::vector<SplitColumn> split_columns(SharingRule rule) {
    using enum SplitColumn;
    switch (rule) {
    case SharingRule::None: return {Name, HeatingMwh, HotWaterM3, HeatingCost, HotWaterCost, Total};
    case SharingRule::Equal:
        return {Name, HeatingMwh, HotWaterM3, HeatingCost, HotWaterCost, FixedShare, Total};
    case SharingRule::Millesimi:
        return {Name, HeatingMwh, HotWaterM3, Millesimi, HeatingCost, HotWaterCost, FixedShare, Total};
    }
    return {};
}

bool typed(SplitColumn column) {
    using enum SplitColumn;
    return column == Name || column == HeatingMwh || column == HotWaterM3 || column == Millesimi;
}

std::string& UserRow::text(SplitColumn column) {
    return const_cast<std::string&>(static_cast<const UserRow&>(*this).text(column));
}

const std::string& UserRow::text(SplitColumn column) const {
    switch (column) {
    case SplitColumn::HeatingMwh: return heating_mwh;
    case SplitColumn::HotWaterM3: return hot_water_m3;
    case SplitColumn::Millesimi: return millesimi;
    default: return name;
    }
}

std::string_view split_header(SplitColumn column) {
    switch (column) {
    case SplitColumn::Name: return user_header;
    case SplitColumn::HeatingMwh: return caption_of(InputField::UserHeatingEnergy);
    case SplitColumn::HotWaterM3: return caption_of(InputField::UserHotWaterVolume);
    case SplitColumn::Millesimi: return millesimi_header;
    case SplitColumn::HeatingCost: return caption_of(ResultBox::UserHeatingCost);
    case SplitColumn::HotWaterCost: return caption_of(ResultBox::UserHotWaterCost);
    case SplitColumn::FixedShare: return fixed_share_header;
    case SplitColumn::Total: return total_header;
    }
    return {};
}

SplitRow split_row(const Quantities& building, const UserRow& user, SharingRule rule) {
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
    const auto mwh = read(user.heating_mwh, SplitColumn::HeatingMwh);
    const auto m3 = read(user.hot_water_m3, SplitColumn::HotWaterM3);
    // The weight in the fixed share: thousandths of millesimi, or 1. No
    // millesimi are a share of none, a shop's or a garage's; below zero they
    // are no share at all, and the row gets no costs.
    std::int64_t weight = 1;
    bool weighed = true;
    if (rule == SharingRule::Millesimi) {
        const auto millesimi = read(user.millesimi, SplitColumn::Millesimi);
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
    const auto prices = unit_prices(building);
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
        row.heating_cost = row.heating_line.amount;
        row.counted.mwh = *mwh;
        row.counted.heating = row.heating_line.cents;
    } else {
        row.unbilled.push_back(SplitColumn::HeatingMwh);
    }
    if (m3) {
        row.hot_water_line = priced_line(*m3, prices->hot_water_per_m3, costs.hot_water_value);
        row.hot_water_cost = row.hot_water_line.amount;
        row.counted.m3 = *m3;
        row.counted.hot_water = row.hot_water_line.cents;
    } else {
        row.unbilled.push_back(SplitColumn::HotWaterM3);
    }
    row.counted.weight = weight;
    row.billed = true;
    return row;
}

namespace {

// A sum of cents while it stays within what a double holds, so that a sum
// shown is every cent of it.
std::optional<std::int64_t> plus(std::optional<std::int64_t> sum, std::optional<std::int64_t> more) {
    if (!sum || !more) return std::nullopt;
    const std::int64_t total = *sum + *more;  // each within 2^53: no overflow
    if (total > most_cents || total < -most_cents) return std::nullopt;
    return total;
}

}  // namespace

void sum_rows(const Quantities& building, Split& split) {
    split.totals = {};
    split.too_large.reset();
    split.millesimi = 0;
    split.weights = 0;
    Checked mwh = 0, m3 = 0;
    std::optional<std::int64_t> heating = 0, hot_water = 0;
    for (std::size_t i = 0; i < split.rows.size(); ++i) {
        SplitRow& row = split.rows[i];
        row.fixed_share.clear();
        row.total.clear();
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
    // Nothing that is not a number is ever written.
    if (unsplit_mwh.fault() || unsplit_m3.fault() || !spending || !metered) {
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
        if (split.rule != SharingRule::None) row.fixed_share = cents_text(share);
        row.total = cents_text(row_total);
        fixed_total += share;
        total += row_total;
    }
    split.totals = {fixed(mwh.value()),
                    fixed(m3.value()),
                    split.rule == SharingRule::Millesimi ? format_fixed(split.millesimi, 3) : std::string(),
                    cents_text(*heating),
                    cents_text(*hot_water),
                    split.rule != SharingRule::None ? cents_text(fixed_total) : std::string(),
                    cents_text(total),
                    cents_text(*spending - total),
                    fixed(unsplit_mwh.value()),
                    fixed(unsplit_m3.value()),
                    shared ? cents_text(unsplit) : std::string(),
                    cents_text(*metered),
                    held > 0 && shared && !negative_pool ? cents_text(held) : std::string(),
                    rounding && *rounding != 0 ? cents_text(*rounding) : std::string()};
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
    for (const UserRow& user : users) split.rows.push_back(split_row(building, user, rule));
    if (auto negative = negative_price(building)) {
        // The rows keep their marks and no costs; nothing is summed.
        for (SplitRow& row : split.rows) {
            const SplitRow marks = std::move(row);
            row = {};
            row.bad = marks.bad;
            row.missing = marks.missing;
            row.negative = marks.negative;
            row.counted.weight = marks.counted.weight;
        }
        split.stopped = std::move(*negative);
        return split;
    }
    sum_rows(building, split);
    return split;
}

std::string split_stop_message(const SplitStop& stop) {
    if (const auto* price = std::get_if<NegativePrice>(&stop)) {
        std::vector<std::string> causes;
        for (const InputField field : price->causes) causes.push_back(caption_name(field));
        const bool heating = price->what == Beyond::HeatingMwh;
        return negative_price_message(heating, italian_number(format_fixed(price->price, 4)), causes);
    }
    return negative_pool_message(italian_number(cents_text(std::get<NegativePool>(stop).cents)));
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

std::string partly_billed_line(std::span<const UserRow> users, const Split& split) {
    std::vector<std::pair<int, std::string>> named;
    for (const std::size_t i : partly_billed(split))
        named.emplace_back(static_cast<int>(i) + 1, users[i].name);
    if (named.empty()) return {};
    const std::string& held = split.totals.held_cost;
    return partly_billed_rows(named,
                              held.empty() ? std::string() : with_unit(ResultBox::OilAndMaintenance, held));
}

std::vector<std::size_t> incomplete_users(std::span<const UserRow> users, const Split& split) {
    std::vector<std::size_t> incomplete;
    // Without prices no row has costs: the stop says why, not each row.
    if (split.stopped && std::holds_alternative<NegativePrice>(*split.stopped)) return incomplete;
    for (std::size_t i = 0; i < users.size() && i < split.rows.size(); ++i)
        if (!users[i].empty() && !split.rows[i].costed()) incomplete.push_back(i);
    return incomplete;
}

std::string split_cell(const UserRow& user, const SplitRow& row, SplitColumn column) {
    switch (column) {
    case SplitColumn::HeatingCost: return row.heating_cost;
    case SplitColumn::HotWaterCost: return row.hot_water_cost;
    case SplitColumn::FixedShare: return row.fixed_share;
    case SplitColumn::Total: return row.total;
    default: return user.text(column);
    }
}

std::vector<Excess> split_excesses(const SplitTotals& t, const Quantities& building) {
    std::vector<Excess> found;
    const auto check = [&](Beyond what, const std::string& users, double own, const std::string& unsplit) {
        if (below_zero(unsplit)) found.push_back({what, users, fixed(own), unsplit.substr(1)});
    };
    check(Beyond::HeatingMwh, t.heating_mwh, building.MWhRiscEff, t.unsplit_mwh);
    check(Beyond::HotWaterM3, t.hot_water_m3, building.AcquaCalda, t.unsplit_m3);
    // With a rule nothing stays unshared: what the users have past the
    // spending is then the negative amount their fixed shares would take.
    check(Beyond::Cost, t.shared_cost.empty() ? t.total : t.metered_cost, building.SpesaGas,
          t.shared_cost.empty() ? t.unsplit_cost : t.shared_cost);
    return found;
}

std::string split_warning(const SplitTotals& totals, const Quantities& building) {
    std::string lines;
    for (const Excess& excess : split_excesses(totals, building))
        lines.append(lines.empty() ? "" : "\n").append(excess_sentence(excess));
    return lines;
}

std::string hint_named(const Hint& hint) { return caption_name(hint.field) + ": " + hint.text; }

std::string split_hints_line(std::span<const Hint> hints) {
    if (hints.empty()) return {};
    std::string line(hints_to_check);
    for (const Hint& hint : hints) line.append(1, ' ').append(hint_named(hint));
    return line;
}

std::string split_print_question(std::span<const UserRow> users, const Split& split,
                                 const Quantities& building, bool printing, std::span<const Hint> hints) {
    // The first few are named: the manager finds the rest in the table.
    constexpr std::size_t named = 3;
    const std::vector<std::size_t> without_costs = incomplete_users(users, split);
    std::vector<std::string> first, excesses;
    for (std::size_t i = 0; i < without_costs.size() && i < named; ++i)
        first.push_back(split_user_named(users[without_costs[i]].name, without_costs[i] + 1));
    for (const Excess& excess : split_excesses(split.totals, building))
        excesses.push_back(excess_sentence(excess));
    // Millesimi that miss 1000 share the whole all the same, each by its part
    // of their sum: worth a word before the pages go out.
    if (const auto off = millesimi_off(split))
        excesses.push_back(millesimi_off_message(split.millesimi, *off));
    // Figures the main window points out would reach every page.
    if (!hints.empty()) excesses.push_back(split_hints_line(hints));
    if (const std::string partly = partly_billed_line(users, split); !partly.empty())
        excesses.push_back(partly);
    if (without_costs.empty() && excesses.empty()) return {};
    return split_pages_question(without_costs.size(), first, excesses, printing);
}

std::string split_total(const SplitTotals& t, SplitColumn column) {
    switch (column) {
    case SplitColumn::Name: return std::string(totals_label);
    case SplitColumn::HeatingMwh: return t.heating_mwh;
    case SplitColumn::HotWaterM3: return t.hot_water_m3;
    case SplitColumn::Millesimi: return t.millesimi;
    case SplitColumn::HeatingCost: return t.heating_cost;
    case SplitColumn::HotWaterCost: return t.hot_water_cost;
    case SplitColumn::FixedShare: return t.fixed_share;
    case SplitColumn::Total: return t.total;
    }
    return {};
}

std::vector<StatementLine> split_left_out(const SplitTotals& t, const Quantities& building) {
    const std::vector<Excess> excesses = split_excesses(t, building);
    const auto left_out = [&](Beyond what, std::string_view label, const std::string& unsplit) {
        if (const Excess* excess = excess_of(excesses, what))
            return StatementLine{split_excess_label(beyond_word(what)),
                                 with_unit(measured_as(what), excess->excess)};
        return StatementLine{std::string(label), with_unit(measured_as(what), unsplit)};
    };
    return {left_out(Beyond::Cost, t.shared_cost.empty() ? unsplit_cost_label : shared_cost_label,
                     t.shared_cost.empty() ? t.unsplit_cost : t.shared_cost),
            left_out(Beyond::HeatingMwh, unsplit_mwh_label, t.unsplit_mwh),
            left_out(Beyond::HotWaterM3, unsplit_m3_label, t.unsplit_m3)};
}

std::string split_gaps(const SplitTotals& t, const Quantities& building) {
    const std::string spending = caption_name(ResultBox::OilAndMaintenance) + ": " +
                                 with_unit(ResultBox::OilAndMaintenance, fixed(building.SpesaGas));
    if (t.total.empty()) return spending;
    const std::vector<Excess> excesses = split_excesses(t, building);
    std::string text = spending;
    if (!excess_of(excesses, Beyond::Cost))
        text +=
            "\n" + std::string(t.shared_cost.empty() ? unsplit_cost_label : shared_cost_label) + ": " +
            with_unit(ResultBox::OilAndMaintenance, t.shared_cost.empty() ? t.unsplit_cost : t.shared_cost);
    // The labels of the MWh and the cubic metres name their unit already.
    std::string figures;
    if (!excess_of(excesses, Beyond::HeatingMwh))
        figures = std::string(unsplit_mwh_label) + ": " + italian_number(t.unsplit_mwh);
    if (!excess_of(excesses, Beyond::HotWaterM3))
        figures += (figures.empty() ? "" : "; ") + std::string(unsplit_m3_label) + ": " +
                   italian_number(t.unsplit_m3);
    if (!t.held_cost.empty())
        text += "\n" + std::string(held_label) + ": " + with_unit(ResultBox::OilAndMaintenance, t.held_cost);
    return figures.empty() ? text : text + "\n" + figures;
}

}  // namespace vultero::presentation
