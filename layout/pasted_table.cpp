/*
 * Turns text copied from a table into user rows in two steps. plain_cells cuts the text into lines
 * and cells with one separator for the whole text; pasted_rows then trims the cells, drops blank
 * rows and places the rest by how many cells each row has. A refusal takes the place of the rows,
 * so a paste is never half read.
 */
#include "pasted_table.hpp"

#include <algorithm>

namespace vultero::layout {
namespace {

// Empty cells are kept: "a;;b" gives three, and an empty line gives one empty cell.
std::vector<std::string> split_at(std::string_view line, char separator) {
    std::vector<std::string> cells;
    for (std::size_t from = 0;;) {
        const std::size_t at = line.find(separator, from);
        cells.emplace_back(
            line.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return cells;
        from = at + 1;
    }
}

}  // namespace

std::size_t char_count(std::string_view text) {
    // Every byte but the continuation bytes of a multi-byte character.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

Cells plain_cells(std::string_view plain) {
    std::vector<std::string_view> lines;
    for (std::size_t from = 0; from < plain.size();) {
        std::size_t end = plain.find('\n', from);
        if (end == std::string_view::npos) end = plain.size();
        std::string_view line = plain.substr(from, end - from);
        // Lines may end in "\r\n"; a "\r" left here would count as a character of the last cell.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        from = end + 1;
    }
    const auto any_has = [&](char c) {
        return std::any_of(lines.begin(), lines.end(),
                           [c](std::string_view l) { return l.find(c) != l.npos; });
    };
    // One tab anywhere decides for every line, so a semicolon inside a name stays there.
    const char separator = any_has('\t') || !any_has(';') ? '\t' : ';';
    Cells cells;
    for (const std::string_view line : lines) cells.push_back(split_at(line, separator));
    return cells;
}

std::variant<std::vector<UserRow>, PasteRefusal> pasted_rows(const Cells& cells) {
    std::vector<UserRow> rows;
    bool two_columns = false;
    for (std::size_t r = 0; r < cells.size(); ++r) {
        std::vector<std::string> row;
        for (std::size_t c = 0; c < cells[r].size(); ++c) {
            // Measured before trimming, so blanks around a cell count too.
            if (const std::size_t chars = char_count(cells[r][c]); chars > max_cell_chars)
                return CellTooLong{r, static_cast<int>(c), chars};
            row.push_back(trimmed(cells[r][c]));
        }
        while (!row.empty() && row.back().empty()) row.pop_back();
        if (row.empty()) continue;
        two_columns = two_columns || row.size() >= 2;
        UserRow user;
        if (row.size() == 1) {
            user.name = row[0];
        } else {
            // Two cells are both figures and the name stays empty; from three on, the first is the
            // name.
            const std::size_t named = row.size() >= 3 ? 1 : 0;
            if (named) user.name = row[0];
            user.heating_mwh = row[named];
            user.hot_water_m3 = row[named + 1];
            // With two cells the min makes this range empty instead of starting past the end.
            user.unread.assign(
                row.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(3, row.size())), row.end());
        }
        rows.push_back(std::move(user));
    }
    // A single column holds no user's figures: names alone, or whatever was
    // separated by a character not taken as one.
    if (!two_columns) return NoTable{};
    return rows;
}

}  // namespace vultero::layout
