#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "priced_line.hpp"
#include "sharing.hpp"
#include "split_columns.hpp"
#include "statement.hpp"
#include "vultero/calculate.hpp"

namespace vultero::presentation {

// One user as typed: a name and the texts of the user's figures; and the
// cells a pasted row had past the table's columns, which were not read.
struct UserRow {
    std::string name, heating_mwh, hot_water_m3;
    std::vector<std::string> unread{};
    std::string millesimi{};
    // For the season's account: the property millesimi, the advances paid,
    // whether the flat has left the central plant, and which readings are
    // estimated rather than read.
    std::string property_millesimi{}, advances{};
    bool detached = false, heating_estimated = false, hot_water_estimated = false;
    bool empty() const {
        return name.empty() && heating_mwh.empty() && hot_water_m3.empty() && unread.empty() &&
               millesimi.empty() && property_millesimi.empty() && advances.empty() && !detached;
    }
    bool operator==(const UserRow&) const = default;
    std::string& text(SplitColumn column);
    const std::string& text(SplitColumn column) const;
};

// The job's heading, printed on every page: the building, its address, the
// period of the bills and who manages the building. Each may be empty.
struct SplitHeading {
    std::string building, address, period, manager;
    bool operator==(const SplitHeading&) const = default;
};

// A row's computed cells, none until both figures are numbers and every
// pasted cell was read; or the figures whose text is no number or missing,
// or the step the arithmetic stopped at. A row wholly empty has none.
struct SplitRow {
    // The figures as read from their texts, where they are numbers.
    std::optional<double> mwh, m3, millesimi;
    // The lines the pages show, none for a reading still to come: each
    // line's amount checks by hand against its shown unit price.
    std::optional<PricedLine> heating_line, hot_water_line;
    // In cents: the fixed share (with a rule) and the total, which adds up
    // the lines and the share.
    std::optional<std::int64_t> fixed_share, total;
    // Figures whose text is no number, missing, or below zero where none can be.
    std::vector<SplitColumn> bad, missing, negative;
    std::optional<ArithmeticFault> fault;
    // What the row adds to the sums: its figures, its costs as shown (in
    // cents, none past the most a double holds), and its weight in the fixed
    // share (thousandths of millesimi, or 1).
    struct {
        double mwh = 0, m3 = 0;
        std::optional<std::int64_t> heating, hot_water;
        std::int64_t weight = 0;
    } counted;
    // Whether the row is billed: every line that can be worked out, and its
    // share; `unbilled` the readings still to come, whose lines are not.
    bool billed = false;
    std::vector<SplitColumn> unbilled{};
    bool costed() const { return billed; }
    bool marked(SplitColumn column) const {
        const auto in = [column](const std::vector<SplitColumn>& columns) {
            return std::find(columns.begin(), columns.end(), column) != columns.end();
        };
        return in(bad) || in(missing) || in(negative);
    }
};

// The users' sums, set against the building's: what is left unsplit of
// "Spesa Gasolio + Manut. Caldaia" (maintenance included), and of its MWh
// of heating and cubic metres of hot water. Amounts in cents, MWh and
// cubic metres in hundredths, as the table shows them to two decimals.
struct SplitTotals {
    std::int64_t heating_mwh = 0, hot_water_m3 = 0;
    std::int64_t heating_cost = 0, hot_water_cost = 0, total = 0;
    // With a rule: the fixed shares' sum.
    std::optional<std::int64_t> fixed_share;
    std::int64_t unsplit_cost = 0, unsplit_mwh = 0, unsplit_m3 = 0;
    // With a rule that shared: what was shared as fixed shares (all the
    // unsplit cost).
    std::optional<std::int64_t> shared_cost;
    // What the meters measured: the heating and hot-water costs together.
    std::int64_t metered_cost = 0;
    // With a rule, what is held back for the readings still to come, to bill
    // to those users when they come; none for nothing.
    std::optional<std::int64_t> held_cost;
    // What rounding each line to the cent leaves of their exact sum, in the
    // rest shared or unsplit; none when nothing.
    std::optional<std::int64_t> rounding;
    // The unsplit amount the lines below the table state: the shared one
    // with a rule that shared, else what stays unsplit.
    std::int64_t left_cost() const { return shared_cost.value_or(unsplit_cost); }
};

// Sums too large for a double: from the row (counted from 0) that took them
// past the largest, or, with no row, where the users' totals are set against
// the building's.
struct SumsTooLarge {
    std::optional<std::size_t> row;
};

// Why the split bills nothing, or no fixed shares: a unit price below zero,
// which the main window's figures give to heat or hot water (`what` is
// Beyond::HeatingMwh or Beyond::HotWaterM3; `causes` the fields that make
// it so), or, with a rule, users' metered costs past the spending, which
// would make every fixed share negative.
enum class Beyond;
struct NegativePrice {
    Beyond what;
    double price;
    std::vector<InputField> causes;
};
struct NegativePool {
    std::int64_t cents;
};
using SplitStop = std::variant<NegativePrice, NegativePool>;

struct Split {
    SharingRule rule = SharingRule::None;
    std::vector<SplitRow> rows;
    std::optional<SplitTotals> totals;  // none when the sums are too large
    std::optional<SumsTooLarge> too_large;
    // The millesimi the table's rows hold, when the rule takes them, and the
    // same in thousandths, as the shares weigh them.
    double millesimi = 0;
    std::int64_t weights = 0;
    // No negative amount is ever billed.
    std::optional<SplitStop> stopped;
};

// One user's share of the completed calculation `building`, before any
// fixed share.
SplitRow split_row(const Quantities& building, const UserRow& user, SharingRule rule);
// The sums of `split`'s rows, set against the building's, into its totals;
// with a rule, the fixed shares and the rows' totals as well.
void sum_rows(const Quantities& building, Split& split);

// Every user's share of the completed calculation `building`, and the sums,
// which add up the costs as their cells show them. A row with a text that is
// no number, with cells not read, or that faults, adds nothing.
Split split_costs(const Quantities& building, std::span<const UserRow> users,
                  SharingRule rule = SharingRule::None);

// How far the millesimi are from 1000, when they are not 1000 to the thousandth.
std::optional<double> millesimi_off(const Split& split);

// The users (counted from 0) billed without a reading still to come.
std::vector<std::size_t> partly_billed(const Split& split);
// The users (counted from 0) that have no costs: a figure missing or no
// number, cells not read, or a share too large. Rows wholly empty are none.
std::vector<std::size_t> incomplete_users(std::span<const UserRow> users, const Split& split);

// A row's value in `column`, as sorting orders it: a figure as read, an
// amount as its cell shows it; none where the cell has no number.
std::optional<double> split_value(const SplitRow& row, SplitColumn column);

// A sum of the users' past the building's own figure: their MWh of heating
// past its "MWh riscaldamento utilizzati", their cubic metres past its
// "Acqua calda mc", or their costs past its spending; in hundredths, as
// the table shows the three figures to two decimals.
enum class Beyond { HeatingMwh, HotWaterM3, Cost };
struct Excess {
    Beyond what;
    std::int64_t users, building, excess;
    bool operator==(const Excess&) const = default;
};

// What the users have past the building, in that order; none when the sums
// are too large, or when nothing is past it to the cent.
std::vector<Excess> split_excesses(const std::optional<SplitTotals>& totals, const Quantities& building);

}  // namespace vultero::presentation
