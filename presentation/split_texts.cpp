/*
 * Words the numbers of a finished split and computes no costs itself. Figures arrive as whole
 * hundredths, become plain text with a decimal point, and stay so in the table's cells; sentences
 * and summary lines pass that text on through with_unit or an italian_ function. The warning, the
 * print question, the left-out lines and the gaps all take what is over the building from
 * split_excesses, so they agree on it. No state is kept between calls, and an empty string means
 * there is nothing to say.
 */
#include "split_texts.hpp"

#include "form_layout.hpp"
#include "hints.hpp"
#include "messages.hpp"
#include "vultero/number_text.hpp"

namespace vultero::presentation {
namespace {

// Null means the users stay within the building for that figure, which split_left_out and
// split_gaps branch on. The pointer leads into the caller's vector, so it must not outlive it.
const Excess* excess_of(const std::vector<Excess>& excesses, Beyond what) {
    for (const Excess& excess : excesses)
        if (excess.what == what) return &excess;
    return nullptr;
}

// The switches here and in measured_as have no default; a new Beyond value needs a case in both,
// or it gets an empty word and the unit of euros.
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

std::string euro(std::int64_t cents) { return with_unit(ResultBox::OilAndMaintenance, cents_text(cents)); }

// All three figures are in hundredths whatever the kind, cents for a cost and hundredths of a MWh
// or cubic metre otherwise, so one conversion serves them: 85702 becomes "857.02" and then takes
// its unit.
std::string excess_sentence(const Excess& e) {
    const ControlId unit = measured_as(e.what);
    return split_excess(beyond_word(e.what), with_unit(unit, hundredths_text(e.users)),
                        with_unit(unit, hundredths_text(e.building)),
                        with_unit(unit, hundredths_text(e.excess)));
}

// Thousandths in the calculation's form, to three decimals: "1000.000".
std::string thousandths_text(std::int64_t thousandths) {
    // The division drops the last digit, which is then put back by hand: 999955 gives 99995,
    // written "999.95", and the 5 makes it "999.955".
    std::string text = cents_text(thousandths / 10);
    // The third decimal, after the two of the hundredths.
    const std::int64_t last = thousandths % 10;
    // The remainder of a negative number is negative in C++, so its sign is dropped before it is
    // turned into a digit.
    text += static_cast<char>('0' + (last < 0 ? -last : last));
    // Between -9 and -1 the division gives 0 and the sign is lost: -5 would read "0.005" without
    // this.
    if (thousandths < 0 && thousandths / 10 == 0) text.insert(text.begin(), '-');
    return text;
}

}  // namespace

std::optional<std::string> reading_hint(SplitColumn column, std::string_view text) {
    if (column != SplitColumn::HeatingMwh && column != SplitColumn::HotWaterM3) return std::nullopt;
    const std::string_view figure = trimmed(text);
    // Blanks around the figure are cut first, so that they have no say in whether its point looks
    // like a thousands mark.
    if (!thousands_point(figure)) return std::nullopt;
    return thousands_hint(figure);
}

std::string user_name(const UserRow& user, std::size_t at) {
    return user.name.empty() ? std::string(user_header) + " " + std::to_string(at + 1) : user.name;
}

std::string hundredths_text(std::int64_t hundredths) { return cents_text(hundredths); }

std::string price_text(const PricedLine& line) { return format_fixed(line.unit_price, line.price_decimals); }

// A line without cents still shows its amount, to two decimals. sum_rows cannot add such a line
// and marks the sums as too large, so the cell has a figure while the totals row has none.
std::string amount_text(const PricedLine& line) {
    return line.cents ? cents_text(*line.cents) : format_fixed(line.amount, 2);
}

std::string split_cell(const UserRow& user, const SplitRow& row, SplitColumn column) {
    const auto amount = [](const std::optional<std::int64_t>& cents) {
        return cents ? cents_text(*cents) : std::string();
    };
    // The two cost lines are known as soon as the row is worked out, but the fixed share and the
    // total only once sum_rows has seen every row; until then, or after a stop, they are blank.
    switch (column) {
    case SplitColumn::HeatingCost: return row.heating_line ? amount_text(*row.heating_line) : std::string();
    case SplitColumn::HotWaterCost:
        return row.hot_water_line ? amount_text(*row.hot_water_line) : std::string();
    case SplitColumn::FixedShare: return amount(row.fixed_share);
    case SplitColumn::Total: return amount(row.total);
    default: return user.text(column);
    }
}

std::string split_total(const Split& split, SplitColumn column) {
    // Answered before the totals are looked at, so the row keeps its label even when there are no
    // sums.
    if (column == SplitColumn::Name) return std::string(totals_label);
    if (!split.totals) return {};
    const SplitTotals& t = *split.totals;
    switch (column) {
    case SplitColumn::HeatingMwh: return hundredths_text(t.heating_mwh);
    case SplitColumn::HotWaterM3: return hundredths_text(t.hot_water_m3);
    case SplitColumn::Millesimi:
        // The weights count the millesimi of rows without readings too, while the other columns
        // add up only the rows that have costs.
        return split.rule == SharingRule::Millesimi ? thousandths_text(split.weights) : std::string();
    case SplitColumn::HeatingCost: return cents_text(t.heating_cost);
    case SplitColumn::HotWaterCost: return cents_text(t.hot_water_cost);
    case SplitColumn::FixedShare: return t.fixed_share ? cents_text(*t.fixed_share) : std::string();
    case SplitColumn::Total: return cents_text(t.total);
    default: return {};
    }
}

std::string split_stop_message(const SplitStop& stop) {
    if (const auto* price = std::get_if<NegativePrice>(&stop)) {
        std::vector<std::string> causes;
        for (const InputField field : price->causes) causes.push_back(caption_name(field));
        const bool heating = price->what == Beyond::HeatingMwh;
        return negative_price_message(heating, italian_fixed(price->price, 4), causes);
    }
    // std::get throws for any alternative but NegativePool, so a further kind of stop needs its
    // own branch above.
    return negative_pool_message(italian_cents(std::get<NegativePool>(stop).cents));
}

// The positions come from the split's rows and are used to index `users`, so both must be the same
// list in the same order. Places are shown counted from 1.
std::string partly_billed_line(std::span<const UserRow> users, const Split& split) {
    std::vector<std::pair<int, std::string>> named;
    for (const std::size_t i : partly_billed(split))
        named.emplace_back(static_cast<int>(i) + 1, users[i].name);
    if (named.empty()) return {};
    // Nothing may be held back even when users are named, for instance without a sharing rule; the
    // amount is then passed as an empty text.
    const auto held = split.totals ? split.totals->held_cost : std::nullopt;
    return partly_billed_rows(named, held ? euro(*held) : std::string());
}

std::string split_warning(const std::optional<SplitTotals>& totals, const Quantities& building) {
    std::string lines;
    // Without totals there are no excesses, so the warning is empty as well.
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
    // A negative unit price leaves this list empty, since the stop itself explains why nobody has
    // costs.
    const std::vector<std::size_t> without_costs = incomplete_users(users, split);
    std::vector<std::string> first, excesses;
    // The question still gets the full count: with five users lacking costs it receives three
    // names and the number 5.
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
    // By now `excesses` also holds the notes on millesimi, hints and partly billed users, so any
    // one of them is enough to ask.
    if (without_costs.empty() && excesses.empty()) return {};
    return split_pages_question(without_costs.size(), first, excesses, printing);
}

std::vector<StatementLine> split_left_out(const SplitTotals& t, const Quantities& building) {
    const std::vector<Excess> excesses = split_excesses(t, building);
    // A negative remainder is never listed as left out: at -250 hundredths an excess of 250
    // exists, and the line takes the excess label and "2,50" with its unit.
    const auto left_out = [&](Beyond what, std::string_view label, std::int64_t unsplit) {
        if (const Excess* excess = excess_of(excesses, what))
            return StatementLine{split_excess_label(beyond_word(what)),
                                 with_unit(measured_as(what), hundredths_text(excess->excess))};
        return StatementLine{std::string(label), with_unit(measured_as(what), hundredths_text(unsplit))};
    };
    // With a shared cost the remainder went into the fixed shares, so its label says shared and
    // not unsplit.
    return {left_out(Beyond::Cost, t.shared_cost ? shared_cost_label : unsplit_cost_label, t.left_cost()),
            left_out(Beyond::HeatingMwh, unsplit_mwh_label, t.unsplit_mwh),
            left_out(Beyond::HotWaterM3, unsplit_m3_label, t.unsplit_m3)};
}

std::string split_gaps(const std::optional<SplitTotals>& totals, const Quantities& building) {
    const std::string spending = caption_name(ResultBox::OilAndMaintenance) + ": " +
                                 with_unit(ResultBox::OilAndMaintenance, format_fixed(building.SpesaGas, 2));
    // The spending comes from the building alone and can be shown even when the users' sums
    // failed.
    if (!totals) return spending;
    const SplitTotals& t = *totals;
    const std::vector<Excess> excesses = split_excesses(t, building);
    std::string text = spending;
    // The excesses are left to split_warning, so a figure past the building's is skipped here and
    // not shown below zero.
    if (!excess_of(excesses, Beyond::Cost))
        text += "\n" + std::string(t.shared_cost ? shared_cost_label : unsplit_cost_label) + ": " +
                euro(t.left_cost());
    // The labels of the MWh and the cubic metres name their unit already.
    std::string figures;
    if (!excess_of(excesses, Beyond::HeatingMwh))
        figures = std::string(unsplit_mwh_label) + ": " + italian_cents(t.unsplit_mwh);
    // The separator is added only when the MWh were written; if they were skipped as an excess,
    // the cubic metres start the line.
    if (!excess_of(excesses, Beyond::HotWaterM3))
        figures += (figures.empty() ? "" : "; ") + std::string(unsplit_m3_label) + ": " +
                   italian_cents(t.unsplit_m3);
    if (t.held_cost) text += "\n" + std::string(held_label) + ": " + euro(*t.held_cost);
    // The MWh and cubic metres share one last line, after the euro lines; no blank line is left
    // when both were skipped.
    return figures.empty() ? text : text + "\n" + figures;
}

}  // namespace vultero::presentation
