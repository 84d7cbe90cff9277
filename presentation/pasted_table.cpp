#include "pasted_table.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "ascii.hpp"
#include "vultero/number_text.hpp"

namespace vultero::presentation {
namespace {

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

std::optional<double> number_in(const std::string& text) {
    const ParsedNumber number = parse_number(text);
    if (const double* value = std::get_if<double>(&number)) return *value;
    return std::nullopt;
}

// A heading over a column of figures: no number, and letters in it.
bool is_word(const std::string& text) {
    return !number_in(text) && std::any_of(text.begin(), text.end(), [](char c) {
        return ascii_letter(c) || (static_cast<unsigned char>(c) & 0x80);
    });
}

// "Totale", "TOTALI:", "Tot.", "Somma", "Totale generale", "Totale complessivo":
// a total's word alone, in any case, or with "generale" or "complessivo"
// after it. "Somma Giuseppe" and "Tot Andrea" are people.
bool named_as_total(std::string_view name) {
    std::string text = ascii_lower(trimmed(name));
    while (!text.empty() && (text.back() == ':' || text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    std::vector<std::string> words;
    std::string word;
    for (const char c : text + ' ') {
        if (c != ' ' && c != '\t') {
            word += c;
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    static constexpr std::string_view total_words[] = {"totale", "totali", "tot.", "tot", "somma"};
    if (words.empty() || words.size() > 2 ||
        std::find(std::begin(total_words), std::end(total_words), words[0]) == std::end(total_words))
        return false;
    return words.size() == 1 || words[1] == "generale" || words[1] == "complessivo";
}

// A row's cells without their blanks, and without empty cells at its end.
std::vector<std::string> trimmed_row(const std::vector<std::string>& cells) {
    std::vector<std::string> row;
    for (const std::string& cell : cells) row.emplace_back(trimmed(cell));
    while (!row.empty() && row.back().empty()) row.pop_back();
    return row;
}

// A sheet's sum as it shows it: to the cent at most.
bool about(double shown, double sum) { return std::abs(shown - sum) <= 0.005 + 1e-12 * std::abs(sum); }

}  // namespace

std::size_t char_count(std::string_view text) {
    // Every byte but the continuation bytes of a multi-byte character.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::variant<Cells, PasteRefusal> plain_cells(std::string_view plain) {
    if (plain.size() > max_plain_bytes) return TooMuchText{plain.size(), max_plain_bytes};
    std::vector<std::string_view> lines;
    for (std::size_t from = 0; from < plain.size();) {
        std::size_t end = plain.find('\n', from);
        if (end == std::string_view::npos) end = plain.size();
        std::string_view line = plain.substr(from, end - from);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        from = end + 1;
    }
    const auto count = [&](char c) {
        return static_cast<std::size_t>(std::count(plain.begin(), plain.end(), c));
    };
    const std::size_t tabs = count('\t'), semicolons = count(';');
    const bool tabbed = tabs > 0 || semicolons == 0;
    // Counted before any cell is made, so that a text of blank lines or of
    // separators alone takes no memory past the limit either.
    if (lines.size() + (tabbed ? tabs : semicolons) > max_pasted_cells) return TooManyCells{max_pasted_cells};
    Cells cells;
    cells.reserve(lines.size());
    for (const std::string_view line : lines) cells.push_back(split_at(line, tabbed ? '\t' : ';'));
    return cells;
}

std::variant<PastedRows, PasteRefusal> pasted_rows(const Cells& cells, bool with_millesimi) {
    PastedRows pasted;
    bool two_columns = false, first = true;
    double mwh_above = 0, m3_above = 0;
    // A block three cells wide or more starts each row with a name, even a
    // row whose last cells are empty; two wide, the rows are figures alone.
    // The millesimi are the column so headed, or else, where the table has
    // them, the fourth.
    std::size_t width = 0;
    for (const auto& row : cells) width = std::max(width, row.size());
    std::optional<std::size_t> millesimi_at;
    if (with_millesimi && width >= 4) millesimi_at = 3;
    for (const auto& row : cells) {
        if (std::all_of(row.begin(), row.end(), [](const std::string& c) { return trimmed(c).empty(); }))
            continue;
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (ascii_lower(trimmed(row[c])).starts_with("millesim")) millesimi_at = c;
        }
        break;  // only a first row can be the headings
    }
    if (millesimi_at) width = std::max<std::size_t>(width, 1) - 1;
    const std::size_t named = width >= 3 ? 1 : 0;
    for (std::size_t r = 0; r < cells.size(); ++r) {
        std::vector<std::string> row;
        for (std::size_t c = 0; c < cells[r].size(); ++c) {
            if (const std::size_t chars = char_count(cells[r][c]); chars > max_cell_chars)
                return CellTooLong{r, static_cast<int>(c), chars};
            row.emplace_back(trimmed(cells[r][c]));
        }
        UserRow user;
        if (millesimi_at && *millesimi_at < row.size()) {
            user.millesimi = row[*millesimi_at];
            row.erase(row.begin() + static_cast<std::ptrdiff_t>(*millesimi_at));
        }
        while (!row.empty() && row.back().empty()) row.pop_back();
        if (row.empty() && user.millesimi.empty()) continue;
        two_columns = two_columns || row.size() >= 2;
        if (row.size() == 1) {
            user.name = row[0];
        } else if (!row.empty()) {
            row.resize(std::max(row.size(), named + 2));
            if (named) user.name = row[0];
            user.heating_mwh = row[named];
            user.hot_water_m3 = row[named + 1];
            user.unread.assign(row.begin() + static_cast<std::ptrdiff_t>(named + 2), row.end());
        }
        const bool was_first = std::exchange(first, false);
        if (was_first && is_word(user.heating_mwh) && is_word(user.hot_water_m3)) {
            pasted.headings = trimmed_row(cells[r]);
            continue;
        }
        const std::optional<double> mwh = number_in(user.heating_mwh), m3 = number_in(user.hot_water_m3);
        const bool sums_above = pasted.rows.size() >= 2 && mwh && m3 && (*mwh != 0 || *m3 != 0) &&
                                about(*mwh, mwh_above) && about(*m3, m3_above);
        // A row without a name whose figures are the sums above is the
        // sheet's total; one with a name is a tenant's until the manager
        // says otherwise.
        if (named_as_total(user.name) || (sums_above && user.name.empty())) {
            pasted.totals.push_back(user.name.empty() ? "Riga " + std::to_string(r + 1) : user.name);
            continue;
        }
        if (sums_above) pasted.like_totals.push_back(user.name);
        mwh_above += mwh.value_or(0);
        m3_above += m3.value_or(0);
        pasted.rows.push_back(std::move(user));
    }
    // A single column holds no user's figures: names alone, or whatever was
    // separated by a character not taken as one.
    if (!two_columns || (pasted.rows.empty() && pasted.totals.empty())) return NoTable{};
    return pasted;
}

}  // namespace vultero::presentation
