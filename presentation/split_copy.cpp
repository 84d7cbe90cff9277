#include "split_copy.hpp"

#include <algorithm>

#include "form_layout.hpp"
#include "messages.hpp"
#include "split_texts.hpp"
#include "statement.hpp"
#include "vultero/number_text.hpp"

namespace vultero::presentation {

CalculationCopy copy_split(const SplitHeading& heading, std::span<const UserRow> users, const Split& split,
                           const Quantities& building) {
    CalculationCopy copy;
    using Cell = CopyCell;
    const auto add = [&copy](const std::vector<Cell>& cells) { add_copy_row(copy, cells); };
    const auto text = [](std::string_view words) { return Cell{std::string(words)}; };
    const auto number = [](std::string figure) { return Cell{std::move(figure), true}; };
    copy.html = html_start(split_title);
    // The heading, as the pages start with it, then the table.
    for (const std::string& line : {heading.building, heading.address,
                                    heading.period.empty() ? std::string() : period_line(heading.period),
                                    heading.manager.empty() ? std::string() : manager_line(heading.manager)})
        if (!line.empty()) add({text(line)});
    const std::vector<SplitColumn> columns = split_columns(split.rule);
    std::vector<Cell> headers;
    for (const SplitColumn column : columns) headers.push_back(text(split_header(column)));
    add(headers);
    for (std::size_t i = 0; i < users.size() && i < split.rows.size(); ++i) {
        const SplitRow& row = split.rows[i];
        std::vector<Cell> cells;
        for (const SplitColumn column : columns) {
            std::string cell = split_cell(users[i], row, column);
            // A typed figure is a number where it reads as one; a cost, where
            // the row has it.
            const bool is_number = column == SplitColumn::Name ? false
                                   : typed(column)             ? split_value(row, column).has_value()
                                                               : !cell.empty();
            cells.push_back(Cell{std::move(cell), is_number});
        }
        add(cells);
    }
    std::vector<Cell> sums;
    for (const SplitColumn column : columns) {
        std::string cell = split_total(split, column);
        const bool is_number = column != SplitColumn::Name && !cell.empty();
        sums.push_back(Cell{std::move(cell), is_number});
    }
    add(sums);
    // Then the lines under the window's table, in its words: what stays
    // unshared, or what the fixed shares took; where the users have more
    // than the building, the warning's sentence instead of that figure.
    add({text(caption_name(ResultBox::OilAndMaintenance)), number(format_fixed(building.SpesaGas, 2))});
    if (split.totals) {
        const SplitTotals& t = *split.totals;
        const std::vector<Excess> excesses = split_excesses(t, building);
        const auto past = [&](Beyond what) {
            return std::any_of(excesses.begin(), excesses.end(),
                               [what](const Excess& e) { return e.what == what; });
        };
        if (!past(Beyond::Cost))
            add({text(t.shared_cost ? shared_cost_label : unsplit_cost_label),
                 number(hundredths_text(t.left_cost()))});
        if (!past(Beyond::HeatingMwh)) add({text(unsplit_mwh_label), number(hundredths_text(t.unsplit_mwh))});
        if (!past(Beyond::HotWaterM3)) add({text(unsplit_m3_label), number(hundredths_text(t.unsplit_m3))});
        // The window's warning, a line each excess.
        const std::string warning = split_warning(t, building);
        for (std::size_t from = 0; from < warning.size();) {
            const std::size_t end = std::min(warning.find('\n', from), warning.size());
            add({text(warning.substr(from, end - from))});
            from = end + 1;
        }
    }
    copy.html += html_end;
    return copy;
}

}  // namespace vultero::presentation
