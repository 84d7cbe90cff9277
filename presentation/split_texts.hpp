#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "statement.hpp"
#include "user_split.hpp"

namespace vultero::presentation {

// The split's texts, made from its numbers: the cells and the totals, the
// lines under the table, the warnings and the question before printing.

// The hint for a user's reading typed as `text` in `column`, as the main
// window gives it for the user's own fields: a thousands point in the MWh or
// the mc, which is read as a decimal mark. None for anything else.
std::optional<std::string> reading_hint(SplitColumn column, std::string_view text);

// A user by name, or by place (`at` counted from 0) for one without.
std::string user_name(const UserRow& user, std::size_t at);

// An amount in cents, or a figure in hundredths, in the calculation's form
// ("857.02").
std::string hundredths_text(std::int64_t hundredths);

// A line's unit price and amount in the calculation's form: "6.9768", "198.84".
std::string price_text(const PricedLine& line);
std::string amount_text(const PricedLine& line);

// A user's cell in `column`: as typed, or as computed; numbers in the
// calculation's form ("857.02").
std::string split_cell(const UserRow& user, const SplitRow& row, SplitColumn column);

// The totals row's cell in `column`: the users' sum of a figure or a cost,
// and under the name what the row is; empty when the sums are too large.
std::string split_total(const Split& split, SplitColumn column);

// What the split's message line, and the refusal to print, say of a stop.
std::string split_stop_message(const SplitStop& stop);

// The line that names the users billed without a reading still to come, and
// what is held back for them, as the window, the question before printing
// and the summary say it; empty for none.
std::string partly_billed_line(std::span<const UserRow> users, const Split& split);

// What the split leaves out of the building's spending (or shares as fixed
// shares), MWh and cubic metres, as the summary lists them; where the users
// have more than the building, the excess instead.
std::vector<StatementLine> split_left_out(const SplitTotals& totals, const Quantities& building);

// The split's warning: a line each excess, or nothing.
std::string split_warning(const std::optional<SplitTotals>& totals, const Quantities& building);

// The question to ask before the split's pages are printed (`printing`) or
// saved: the users without costs, then the excesses. Empty when the pages
// would be whole and within the building.
std::string split_print_question(std::span<const UserRow> users, const Split& split,
                                 const Quantities& building, bool printing, std::span<const Hint> hints = {});

// The main window's hints, each after its field's name, as the line above
// the split's table and the summary page give them; empty for none.
std::string hint_named(const Hint& hint);
std::string split_hints_line(std::span<const Hint> hints);

// What stands below the table, in lines: the building's spending and what
// the split leaves out of it and of the building's MWh and cubic metres
// (only the spending when the sums are too large). What the users have
// past the building is the warning's, never a negative figure here.
std::string split_gaps(const std::optional<SplitTotals>& totals, const Quantities& building);

}  // namespace vultero::presentation
