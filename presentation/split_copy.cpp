/*
 * Writes a split as a table in two forms at once, tab-separated lines and html rows. Each row goes
 * through one helper that appends to both, so they hold the same cells in the same order: header,
 * users, totals, then the labelled figures. The html is opened before the first row and closed
 * after the last.
 */
#include "split_copy.hpp"

#include "form_layout.hpp"
#include "messages.hpp"
#include "statement.hpp"
#include "vultero/number_text.hpp"

namespace vultero::presentation {

CalculationCopy copy_split(std::span<const UserRow> users, const Split& split, const Quantities& building) {
    CalculationCopy copy;
    // Every number in one form, as the window shows it: Italian in the
    // plain text, the spreadsheet's own in the html.
    const auto add = [&](const std::vector<std::string>& cells, bool header) {
        std::string line;
        copy.html += "<tr>";
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // Headers and first cells stay text even when they read as numbers: a first cell "12"
            // is copied unchanged, while a later one is formatted as a number.
            const bool text = header || i == 0 || !std::holds_alternative<double>(parse_number(cells[i]));
            line += (i ? "\t" : "") + (text ? cells[i] : italian_number(cells[i]));
            copy.html += text ? "<td>" + html_escaped(cells[i]) + "</td>" : html_local_cell(cells[i]);
        }
        copy.plain += line + "\n";
        copy.html += "</tr>\n";
    };
    copy.html = html_start(split_title);
    // A row of the table's columns, each cell from `cell_of`.
    const auto across = [columns = split_columns(split.rule)](auto cell_of) {
        std::vector<std::string> cells;
        for (const SplitColumn column : columns) cells.emplace_back(cell_of(column));
        return cells;
    };
    add(across(split_header), true);
    // Users and split rows are paired by index, stopping at the shorter list.
    for (std::size_t i = 0; i < users.size() && i < split.rows.size(); ++i)
        add(across([&](SplitColumn column) { return split_cell(users[i], split.rows[i], column); }), false);
    add(across([&](SplitColumn column) { return split_total(split.totals, column); }), false);
    const SplitTotals& t = split.totals;
    // From here on a row is a label and one figure, whatever columns the sharing rule gives the
    // table above.
    add({caption_name(ResultBox::OilAndMaintenance), format_fixed(building.SpesaGas, 2)}, false);
    add({std::string(unsplit_cost_label), t.unsplit_cost}, false);
    add({std::string(unsplit_mwh_label), t.unsplit_mwh}, false);
    add({std::string(unsplit_m3_label), t.unsplit_m3}, false);
    copy.html += html_end;
    return copy;
}

}  // namespace vultero::presentation
