// Reads the input as the plain text a spreadsheet puts on the clipboard, as
// the split's paste does: cut into cells, then read into the users' rows,
// for a table with millesimi and for one without. Whatever it holds, the
// cells are its lines cut at its separators; the rows are fewer than the
// lines, none of them blank and none holding more than a cell may; and what
// the window says of the paste can be worded.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "messages.hpp"
#include "pasted_table.hpp"

namespace {

using namespace vultero::presentation;

void check(bool holds) {
    if (!holds) std::abort();
}

std::size_t count(std::string_view text, char c) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
}

void read_rows(const Cells& cells, bool with_millesimi) {
    const auto read = pasted_rows(cells, with_millesimi);
    if (const auto* refusal = std::get_if<PasteRefusal>(&read)) {
        if (const auto* long_cell = std::get_if<CellTooLong>(refusal)) {
            check(long_cell->row < cells.size() && long_cell->column >= 0);
            const auto& row = cells[long_cell->row];
            check(static_cast<std::size_t>(long_cell->column) < row.size());
            check(long_cell->chars == char_count(row[static_cast<std::size_t>(long_cell->column)]));
            check(long_cell->chars > max_cell_chars);
            check(!split_pasted_cell_too_long(static_cast<int>(long_cell->row) + 1, long_cell->column + 1,
                                              long_cell->chars, max_cell_chars)
                       .empty());
            return;
        }
        // Cells already cut are never too many nor too long a text.
        check(std::holds_alternative<NoTable>(*refusal));
        return;
    }
    const PastedRows& pasted = std::get<PastedRows>(read);
    check(pasted.rows.size() + pasted.totals.size() + (pasted.headings.empty() ? 0 : 1) <= cells.size());
    check(pasted.like_totals.size() <= pasted.rows.size());
    for (const UserRow& user : pasted.rows) {
        check(!user.empty());
        for (const std::string* text : {&user.name, &user.heating_mwh, &user.hot_water_m3, &user.millesimi})
            check(char_count(*text) <= max_cell_chars);
    }
    check(pasted.by_heading.empty() || !pasted.headings.empty());
    if (!pasted.headings.empty()) check(!pasted_headings(pasted.headings).empty());
    if (!pasted.by_heading.empty()) check(!pasted_columns(pasted.by_heading).empty());
    if (!pasted.totals.empty()) check(!pasted_totals(pasted.totals).empty());
    if (!pasted.like_totals.empty()) check(!pasted_like_totals(pasted.like_totals).empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto cut = plain_cells(text);
    if (const auto* refusal = std::get_if<PasteRefusal>(&cut)) {
        // Only a text past the limits is refused before it is cut.
        check(std::holds_alternative<TooMuchText>(*refusal) ||
              std::holds_alternative<TooManyCells>(*refusal));
        return 0;
    }
    const Cells& cells = std::get<Cells>(cut);
    // A row a line (a last one without its line break too), cut at tabs, or
    // at semicolons in a text without tabs; the separators all between cells.
    const char separator = count(text, '\t') > 0 || count(text, ';') == 0 ? '\t' : ';';
    const std::size_t lines = count(text, '\n') + (text.empty() || text.back() == '\n' ? 0 : 1);
    check(cells.size() == lines);
    std::size_t between = 0;
    for (const auto& row : cells) {
        check(!row.empty());
        between += row.size() - 1;
        for (const std::string& cell : row)
            check(cell.find('\n') == std::string::npos && cell.find(separator) == std::string::npos);
    }
    check(between == count(text, separator));
    read_rows(cells, false);
    read_rows(cells, true);
    return 0;
}
