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
#include "statement.hpp"
#include "vultero/calculate.hpp"

namespace vultero::presentation {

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
// and two cost boxes, "Millesimi", "quota fissa" and "Totale dovuto".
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

// The hint for a user's reading typed as `text` in `column`, as the main
// window gives it for the user's own fields: a thousands point in the MWh or
// the mc, which is read as a decimal mark. None for anything else.
std::optional<std::string> reading_hint(SplitColumn column, std::string_view text);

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
// of heating and cubic metres of hot water.
struct SplitTotals {
    std::string heating_mwh, hot_water_m3, millesimi, heating_cost, hot_water_cost, fixed_share, total;
    std::string unsplit_cost, unsplit_mwh, unsplit_m3;
    // With a rule: what was shared as fixed shares (all the unsplit cost).
    std::string shared_cost;
    // What the meters measured: the heating and hot-water costs together.
    std::string metered_cost;
    // With a rule, what is held back for the readings still to come, to bill
    // to those users when they come; empty for none.
    std::string held_cost{};
    // What rounding each line to the cent leaves of their exact sum, in the
    // rest shared or unsplit; empty when nothing.
    std::string rounding{};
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
    SplitTotals totals;  // all empty when the sums are too large
    std::optional<SumsTooLarge> too_large;
    // The millesimi the table's rows hold, when the rule takes them, and the
    // same in thousandths, as the shares weigh them.
    double millesimi = 0;
    std::int64_t weights = 0;
    // No negative amount is ever billed.
    std::optional<SplitStop> stopped;
};

// What the split's message line, and the refusal to print, say of a stop.
std::string split_stop_message(const SplitStop& stop);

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
// The line that names them, and what is held back for them, as the window,
// the question before printing and the summary say it; empty for none.
std::string partly_billed_line(std::span<const UserRow> users, const Split& split);

// The users (counted from 0) that have no costs: a figure missing or no
// number, cells not read, or a share too large. Rows wholly empty are none.
std::vector<std::size_t> incomplete_users(std::span<const UserRow> users, const Split& split);

// A user's cell in `column`: as typed, or as computed; numbers in the
// calculation's form ("857.02").
std::string split_cell(const UserRow& user, const SplitRow& row, SplitColumn column);

// A sum of the users' past the building's own figure: their MWh of heating
// past its "MWh riscaldamento utilizzati", their cubic metres past its
// "Acqua calda mc", or their costs past its spending. The three figures are
// as the table writes them, to two decimals.
enum class Beyond { HeatingMwh, HotWaterM3, Cost };
struct Excess {
    Beyond what;
    std::string users, building, excess;
    bool operator==(const Excess&) const = default;
};

// What the users have past the building, in that order; none when the sums
// are too large, or when nothing is past it to the cent.
std::vector<Excess> split_excesses(const SplitTotals& totals, const Quantities& building);

// What the split leaves out of the building's spending (or shares as fixed
// shares), MWh and cubic metres, as the summary lists them; where the users
// have more than the building, the excess instead.
std::vector<StatementLine> split_left_out(const SplitTotals& totals, const Quantities& building);

// The split's warning: a line each excess, or nothing.
std::string split_warning(const SplitTotals& totals, const Quantities& building);

// The question to ask before the split's pages are printed (`printing`) or
// saved: the users without costs, then the excesses. Empty when the pages
// would be whole and within the building.
std::string split_print_question(std::span<const UserRow> users, const Split& split,
                                 const Quantities& building, bool printing, std::span<const Hint> hints = {});

// The main window's hints, each after its field's name, as the line above
// the split's table and the summary page give them; empty for none.
std::string hint_named(const Hint& hint);
std::string split_hints_line(std::span<const Hint> hints);

// The totals row's cell in `column`: the users' sum of a figure or a cost,
// and under the name what the row is.
std::string split_total(const SplitTotals& totals, SplitColumn column);

// What stands below the table, in lines: the building's spending and what
// the split leaves out of it and of the building's MWh and cubic metres
// (only the spending when the sums are too large). What the users have
// past the building is the warning's, never a negative figure here.
std::string split_gaps(const SplitTotals& totals, const Quantities& building);

}  // namespace vultero::presentation
