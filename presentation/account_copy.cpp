/*
 * Builds the clipboard copy of the season's account as a single run of rows: heading lines, column
 * headers, users, sums, then either the pools, items and spending or the reasons nothing is
 * billed. Every row goes through `add`, which extends the one `copy` being built, so the order of
 * the calls is the order of the rows. The HTML is opened by `html_start` before the first row and
 * closed by `html_end` on both ways out.
 */
#include "account_copy.hpp"

#include "account_texts.hpp"
#include "messages.hpp"
#include "vultero/number_text.hpp"

namespace vultero::presentation {

CalculationCopy copy_account(const SplitHeading& heading, std::span<const UserRow> users,
                             const Account& account, const AccountSettings& settings) {
    CalculationCopy copy;
    using Cell = CopyCell;
    const auto add = [&copy](const std::vector<Cell>& cells) { add_copy_row(copy, cells); };
    const auto text = [](std::string_view words) { return Cell{std::string(words)}; };
    const auto amount = [](std::int64_t cents) { return Cell{cents_text(cents), true}; };
    copy.html = html_start(split_title);
    for (const std::string& line : {heading.building, heading.address,
                                    heading.period.empty() ? std::string() : period_line(heading.period),
                                    heading.manager.empty() ? std::string() : manager_line(heading.manager)})
        if (!line.empty()) add({text(line)});
    // This one list drives the headers, the users' rows and the sums, which keeps their cells
    // aligned whichever optional columns the settings bring in.
    const std::vector<SplitColumn> columns =
        account_columns(uses_property_millesimi(settings), settings.with_advances);
    const bool units = settings.heating_unit == ReadingUnit::Units;
    std::vector<Cell> headers;
    for (const SplitColumn column : columns) headers.push_back(text(account_header(column, units)));
    add(headers);
    for (std::size_t i = 0; i < users.size(); ++i) {
        if (users[i].empty()) continue;
        // Users and account rows are matched by index. A user past the end of `account.rows` is
        // paired with `none`, so the row is still written, with `account_cell` given no computed
        // figures.
        const std::optional<AccountRow> none;
        const std::optional<AccountRow>& row = i < account.rows.size() ? account.rows[i] : none;
        std::vector<Cell> cells;
        for (const SplitColumn column : columns) {
            std::string cell = account_cell(users[i], row, column);
            // A typed figure is a number where it reads as one; a part, where
            // the row has it; the name and the mark are words.
            const bool is_number = column == SplitColumn::Name || column == SplitColumn::Detached ? false
                                   : typed(column) ? std::holds_alternative<double>(parse_number(cell))
                                                   : !cell.empty();
            // `is_number` has to be settled before this point, because the cell's text is moved
            // away here.
            cells.push_back(Cell{std::move(cell), is_number});
        }
        add(cells);
    }
    std::vector<Cell> sums;
    for (const SplitColumn column : columns) {
        std::string cell = account_total(account, users, column);
        const bool is_number = column != SplitColumn::Name && !cell.empty();
        sums.push_back(Cell{std::move(cell), is_number});
    }
    add(sums);
    // What the account has no figures for is not stated: only the stops.
    if (!account.billed()) {
        // An account that does not bill ends with its stops, so this path must close the HTML
        // itself before returning.
        for (const AccountStop& stop : account.stops)
            add({text(account_stop_message(stop, users, settings))});
        copy.html += html_end;
        return copy;
    }
    add({text(heating_pool_label), amount(account.heating.whole)});
    add({text(hot_water_pool_label), amount(account.hot_water.whole)});
    // An item without a name goes under the maintenance label, and its criterion follows in
    // brackets.
    for (const SharedItem& item : account.items)
        add({text((item.name.empty() ? std::string(maintenance_item) : item.name) + " (" +
                  std::string(criterion_name(item.criterion)) + ")"),
             amount(item.amount)});
    add({text(season_spending_label), amount(account.spending)});
    for (const std::string& warning : account_warnings(account, settings)) add({text(warning)});
    copy.html += html_end;
    return copy;
}

}  // namespace vultero::presentation
