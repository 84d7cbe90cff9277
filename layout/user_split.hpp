#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calculation_copy.hpp"
#include "statement.hpp"
#include "vultero/calculate.hpp"

namespace vultero::layout {

// The split's columns: three typed, three computed.
enum class SplitColumn { Name, HeatingMwh, HotWaterM3, HeatingCost, HotWaterCost, Total };
inline constexpr int split_column_count = 6;
// Their headers: "Utente", then the window's captions of the user's two
// fields and three boxes.
std::string_view split_header(SplitColumn column);

// One user as typed: a name and the texts of the user's two figures; and
// the cells a pasted row had past the table's columns, which were not read.
struct UserRow {
    std::string name, heating_mwh, hot_water_m3;
    std::vector<std::string> unread{};
    bool empty() const {
        return name.empty() && heating_mwh.empty() && hot_water_m3.empty() && unread.empty();
    }
};

// A user by name, or by place (`at` counted from 0) for one without.
std::string user_name(const UserRow& user, std::size_t at);

// A row's computed cells, empty until both figures are numbers and every
// pasted cell was read; or the column whose text is no number, or the step
// the arithmetic stopped at.
struct SplitRow {
    std::string heating_cost, hot_water_cost, total;
    std::optional<SplitColumn> bad;
    std::optional<ArithmeticFault> fault;
};

// The users' sums, set against the building's: what is left unsplit of
// "Spesa Gasolio + Manut. Caldaia" (maintenance included), and of its MWh
// of heating and cubic metres of hot water.
struct SplitTotals {
    std::string heating_mwh, hot_water_m3, heating_cost, hot_water_cost, total;
    std::string unsplit_cost, unsplit_mwh, unsplit_m3;
};

// Sums too large for a double: from the row (counted from 0) that took them
// past the largest, or, with no row, where the users' totals are set against
// the building's.
struct SumsTooLarge {
    std::optional<std::size_t> row;
};

struct Split {
    std::vector<SplitRow> rows;
    SplitTotals totals;  // all empty when the sums are too large
    std::optional<SumsTooLarge> too_large;
};

// Every user's share of the completed calculation `building`, and the sums,
// which add up the costs as their cells show them. A row with a text that is
// no number, with cells not read, or that faults, adds nothing.
Split split_costs(const Quantities& building, std::span<const UserRow> users);

// The users (counted from 0) that have no costs: a figure missing or no
// number, cells not read, or a share too large. Rows wholly empty are none.
std::vector<std::size_t> incomplete_users(std::span<const UserRow> users, const Split& split);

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

// The split's warning: a line each excess, or nothing.
std::string split_warning(const SplitTotals& totals, const Quantities& building);

// The question to ask before the split's pages are printed (`printing`) or
// saved: the users without costs, then the excesses. Empty when the pages
// would be whole and within the building.
std::string split_print_question(std::span<const UserRow> users, const Split& split,
                                 const Quantities& building, bool printing);

// The totals row's cell in `column`: the users' sum of a figure or a cost,
// and under the name what the row is.
std::string split_total(const SplitTotals& totals, SplitColumn column);

// What stands below the table, in lines: the building's spending and what
// the split leaves out of it and of the building's MWh and cubic metres
// (only the spending when the sums are too large). What the users have
// past the building is the warning's, never a negative figure here.
std::string split_gaps(const SplitTotals& totals, const Quantities& building);

// The table with its sums for the clipboard, as copying the calculation
// gives it: a header row, a row a user, the totals, then what is left out.
CalculationCopy copy_split(std::span<const UserRow> users, const Split& split, const Quantities& building);

// What "Stampa…" prints of the split: a summary page of every user's total
// (a user without costs marked as such) and the sums, then, for each user
// whose share was computed, the statement of the building's calculation
// with that user's figures and costs and the user's name in its title.
// `shown` is what the window showed.
std::vector<Statement> split_statements(std::span<const UserRow> users, const Split& split,
                                        const ShownTexts& shown, const Quantities& building,
                                        const CalculationTime& when);

}  // namespace vultero::layout
