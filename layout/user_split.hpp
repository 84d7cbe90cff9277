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

// One user as typed: a name and the texts of the user's two figures.
struct UserRow {
    std::string name, heating_mwh, hot_water_m3;
    bool empty() const { return name.empty() && heating_mwh.empty() && hot_water_m3.empty(); }
};

// A row's computed cells, empty until both figures are numbers; or the
// column whose text is no number, or the step the arithmetic stopped at.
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

struct Split {
    std::vector<SplitRow> rows;
    SplitTotals totals;
};

// Every user's share of the completed calculation `building`, and the sums,
// which add up the costs as their cells show them. A row with a text that is
// no number, or that faults, adds nothing.
Split split_costs(const Quantities& building, std::span<const UserRow> users);

// The totals row's cell in `column`: the users' sum of a figure or a cost,
// and under the name what the row is.
std::string split_total(const SplitTotals& totals, SplitColumn column);

// What stands below the table, in lines: the building's spending and what
// the split leaves out of it and of the building's MWh and cubic metres.
std::string split_gaps(const SplitTotals& totals, const Quantities& building);

// The table with its sums for the clipboard, as copying the calculation
// gives it: a header row, a row a user, the totals, then what is left out.
CalculationCopy copy_split(std::span<const UserRow> users, const Split& split, const Quantities& building);

// What "Stampa…" prints of the split: a summary page of every user's total
// and the sums, then, for each user whose share was computed, the statement
// of the building's calculation with that user's figures and costs and the
// user's name in its title. `shown` is what the window showed.
std::vector<Statement> split_statements(std::span<const UserRow> users, const Split& split,
                                        const ShownTexts& shown, const Quantities& building,
                                        const CalculationTime& when);

// Rows copied from a spreadsheet: plain text, a row a line and tabs between
// cells, or an HTML table. Two cells a row are the user's figures; with three
// the first is the name. Empty rows are left out.
std::vector<UserRow> pasted_rows(std::string_view plain, std::string_view html = {});

}  // namespace vultero::layout
