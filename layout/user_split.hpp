#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calculation_copy.hpp"
#include "priced_line.hpp"
#include "sharing.hpp"
#include "statement.hpp"
#include "vultero/calculate.hpp"

namespace vultero::layout {

// The split's columns: the typed ones, then the computed ones.
enum class SplitColumn {
    Name,
    HeatingMwh,
    HotWaterM3,
    Millesimi,
    HeatingCost,
    HotWaterCost,
    FixedShare,
    Total
};
// The table's columns under `rule`: the millesimi with their rule, the
// fixed share with any rule.
std::vector<SplitColumn> split_columns(SharingRule rule);
bool typed(SplitColumn column);
// Their headers: "Utente", the window's captions of the user's two fields
// and three boxes, "Millesimi" and "quota fissa".
std::string_view split_header(SplitColumn column);

// One user as typed: a name and the texts of the user's figures; and the
// cells a pasted row had past the table's columns, which were not read.
struct UserRow {
    std::string name, heating_mwh, hot_water_m3;
    std::vector<std::string> unread{};
    std::string millesimi{};
    bool empty() const {
        return name.empty() && heating_mwh.empty() && hot_water_m3.empty() && unread.empty() &&
               millesimi.empty();
    }
    std::string& text(SplitColumn column);
    const std::string& text(SplitColumn column) const;
};

// The job's heading, printed on every page: the building, its address, the
// period of the bills and who manages the building. Each may be empty.
struct SplitHeading {
    std::string building, address, period, manager;
    bool operator==(const SplitHeading&) const = default;
};

// A user by name, or by place (`at` counted from 0) for one without.
std::string user_name(const UserRow& user, std::size_t at);

// A row's computed cells, empty until both figures are numbers and every
// pasted cell was read; or the figures whose text is no number or missing,
// or the step the arithmetic stopped at. A row wholly empty has none.
struct SplitRow {
    // The costs as the pages show them: each line's amount checks by hand
    // against its shown unit price, and the total adds up the lines.
    std::string heating_cost, hot_water_cost, fixed_share, total;
    PricedLine heating_line{}, hot_water_line{};
    std::vector<SplitColumn> bad, missing;
    std::optional<ArithmeticFault> fault;
    // What the row adds to the sums: its figures, its costs as shown, and
    // its weight in the fixed share (thousandths of millesimi, or 1).
    struct {
        double mwh = 0, m3 = 0, heating = 0, hot_water = 0, fixed = 0, total = 0;
        std::int64_t weight = 0;
    } counted;
    bool costed() const { return !heating_cost.empty(); }
    bool marked(SplitColumn column) const {
        const auto in = [column](const std::vector<SplitColumn>& columns) {
            return std::find(columns.begin(), columns.end(), column) != columns.end();
        };
        return in(bad) || in(missing);
    }
};

// The users' sums, set against the building's: what is left unsplit of
// "Spesa Gasolio + Manut. Caldaia" (maintenance included), and of its MWh
// of heating and cubic metres of hot water.
struct SplitTotals {
    std::string heating_mwh, hot_water_m3, millesimi, heating_cost, hot_water_cost, fixed_share, total;
    std::string unsplit_cost, unsplit_mwh, unsplit_m3;
    // With a rule: what was shared as fixed shares (all the unsplit cost).
    std::string shared_cost;
};

// Sums too large for a double: from the row (counted from 0) that took them
// past the largest, or, with no row, where the users' totals are set against
// the building's.
struct SumsTooLarge {
    std::optional<std::size_t> row;
};

struct Split {
    SharingRule rule = SharingRule::None;
    std::vector<SplitRow> rows;
    SplitTotals totals;  // all empty when the sums are too large
    std::optional<SumsTooLarge> too_large;
    // The millesimi the table's rows hold, when the rule takes them.
    double millesimi = 0;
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

// How far the millesimi are from 1000, when that is more than rounding.
std::optional<double> millesimi_off(const Split& split);

// The users (counted from 0) that have no costs: a figure missing or no
// number, cells not read, or a share too large. Rows wholly empty are none.
std::vector<std::size_t> incomplete_users(std::span<const UserRow> users, const Split& split);

// A user's cell in `column`: as typed, or as computed; numbers in the
// calculation's form ("857.02").
std::string split_cell(const UserRow& user, const SplitRow& row, SplitColumn column);

// The totals row's cell in `column`: the users' sum of a figure or a cost,
// and under the name what the row is.
std::string split_total(const SplitTotals& totals, SplitColumn column);

// What stands below the table, in lines: the building's spending and what
// the split leaves out of it and of the building's MWh and cubic metres
// (only the spending when the sums are too large).
std::string split_gaps(const SplitTotals& totals, const Quantities& building);

// The table with its sums for the clipboard, as copying the calculation
// gives it: a header row, a row a user, the totals, then what is left out.
CalculationCopy copy_split(std::span<const UserRow> users, const Split& split, const Quantities& building);

}  // namespace vultero::layout
