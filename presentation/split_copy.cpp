#include "split_copy.hpp"

#include <algorithm>

#include "form_layout.hpp"
#include "messages.hpp"
#include "statement.hpp"
#include "vultero/number_text.hpp"

namespace vultero::presentation {

CalculationCopy copy_split(const SplitHeading& heading, std::span<const UserRow> users, const Split& split,
                           const Quantities& building) {
    CalculationCopy copy;
    // Every number in one form, as the window shows it: Italian in the
    // plain text, the spreadsheet's own in the html.
    const auto add = [&](const std::vector<std::string>& cells, bool header) {
        std::string line;
        copy.html += "<tr>";
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const bool text = header || i == 0 || !std::holds_alternative<double>(parse_number(cells[i]));
            line += (i ? "\t" : "") + (text ? cells[i] : italian_number(cells[i]));
            copy.html += text ? "<td>" + html_escaped(cells[i]) + "</td>" : html_local_cell(cells[i]);
        }
        copy.plain += line + "\n";
        copy.html += "</tr>\n";
    };
    copy.html = html_start(split_title);
    // The heading, as the pages start with it, then the table.
    for (const std::string& line : {heading.building, heading.address,
                                    heading.period.empty() ? std::string() : period_line(heading.period),
                                    heading.manager.empty() ? std::string() : manager_line(heading.manager)})
        if (!line.empty()) add({line}, true);
    // A row of the table's columns, each cell from `cell_of`.
    const auto across = [columns = split_columns(split.rule)](auto cell_of) {
        std::vector<std::string> cells;
        for (const SplitColumn column : columns) cells.emplace_back(cell_of(column));
        return cells;
    };
    add(across(split_header), true);
    for (std::size_t i = 0; i < users.size() && i < split.rows.size(); ++i)
        add(across([&](SplitColumn column) { return split_cell(users[i], split.rows[i], column); }), false);
    add(across([&](SplitColumn column) { return split_total(split.totals, column); }), false);
    // Then the lines under the window's table, in its words: what stays
    // unshared, or what the fixed shares took; where the users have more
    // than the building, the warning's sentence instead of that figure.
    const SplitTotals& t = split.totals;
    add({caption_name(ResultBox::OilAndMaintenance), format_fixed(building.SpesaGas, 2)}, false);
    if (!t.total.empty()) {
        const std::vector<Excess> excesses = split_excesses(t, building);
        const auto past = [&](Beyond what) {
            return std::any_of(excesses.begin(), excesses.end(),
                               [what](const Excess& e) { return e.what == what; });
        };
        if (!past(Beyond::Cost))
            add({std::string(t.shared_cost.empty() ? unsplit_cost_label : shared_cost_label),
                 t.shared_cost.empty() ? t.unsplit_cost : t.shared_cost},
                false);
        if (!past(Beyond::HeatingMwh)) add({std::string(unsplit_mwh_label), t.unsplit_mwh}, false);
        if (!past(Beyond::HotWaterM3)) add({std::string(unsplit_m3_label), t.unsplit_m3}, false);
        // The window's warning, a line each excess.
        const std::string warning = split_warning(t, building);
        for (std::size_t from = 0; from < warning.size();) {
            const std::size_t end = std::min(warning.find('\n', from), warning.size());
            add({warning.substr(from, end - from)}, true);
            from = end + 1;
        }
    }
    copy.html += html_end;
    return copy;
}

}  // namespace vultero::presentation
