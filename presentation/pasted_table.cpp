#include "pasted_table.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>

#include "ascii.hpp"
#include "utf8.hpp"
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

// What a heading says its column holds.
enum class Holds { Name, Heating, HotWater, Millesimi, PropertyMillesimi, Detached, Advances, Other };

// `text` in ASCII lower case, and its accented capitals ("À", "Ì") too, so
// that "UNITÀ" is "unità" and "SÌ" is "sì": fixed pairs of bytes, not the
// locale's.
std::string lowered(std::string_view text) {
    std::string lower = ascii_lower(text);
    for (std::size_t at = 0; (at = lower.find('\xC3', at)) != std::string::npos && at + 1 < lower.size();) {
        const unsigned char next = static_cast<unsigned char>(lower[++at]);
        if (next >= 0x80 && next <= 0x9E && next != 0x97) lower[at] = static_cast<char>(next + 0x20);
    }
    return lower;
}

// A heading's words in lower case, split at blanks and brackets, without
// the ":" or "." that ends a word.
std::vector<std::string> heading_words(std::string_view heading) {
    std::string text = lowered(heading);
    std::vector<std::string> words;
    std::string word;
    for (const char c : text + ' ') {
        if (c != ' ' && c != '\t' && c != '(' && c != ')') {
            word += c;
            continue;
        }
        while (!word.empty() && (word.back() == ':' || word.back() == '.')) word.pop_back();
        if (!word.empty()) words.push_back(std::move(word));
        word.clear();
    }
    return words;
}

bool among(const std::string& word, std::initializer_list<std::string_view> words) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// The account's own columns, by their headings' words: "Millesimi di
// proprietà", "Proprietà"; "Distaccato"; "Acconti versati (€)".
bool property_heading(const std::vector<std::string>& words) {
    const auto millesimi = [](const std::string& w) { return w.starts_with("millesim") || w == "mill"; };
    return std::find(words.begin(), words.end(), "proprietà") != words.end() &&
           std::all_of(words.begin(), words.end(), [&millesimi](const std::string& w) {
               return millesimi(w) || among(w, {"di", "proprietà"});
           });
}

bool detached_heading(const std::vector<std::string>& words) {
    return words.size() == 1 && among(words[0], {"distaccato", "distaccati"});
}

bool advances_heading(const std::vector<std::string>& words) {
    return among(words[0], {"acconti", "acconto"}) &&
           std::all_of(words.begin() + 1, words.end(), [](const std::string& w) {
               return among(w, {"versati", "versato", "€", "euro"});
           });
}

// The account's columns the table `takes`, and none else: the heading of
// one it does not take is read as any other.
std::optional<Holds> account_holds(const std::vector<std::string>& words, const PasteColumns& takes) {
    if (words.empty()) return std::nullopt;
    if (takes.property_millesimi && property_heading(words)) return Holds::PropertyMillesimi;
    if (takes.detached && detached_heading(words)) return Holds::Detached;
    if (takes.advances && advances_heading(words)) return Holds::Advances;
    return std::nullopt;
}

// The hot water's words are kept apart from the heating's: "MWh acqua calda"
// and "Letture acqua calda" are neither, "mc acqua fredda" is not hot water.
Holds holds(std::string_view heading, const PasteColumns& takes) {
    const std::vector<std::string> words = heading_words(heading);
    if (words.empty()) return Holds::Other;
    if (const auto account = account_holds(words, takes)) return *account;
    if (words[0].starts_with("millesim") || words[0] == "mill") return Holds::Millesimi;
    if (words.size() == 1 &&
        among(words[0], {"condomino", "condomini", "utente", "utenti", "nome", "nomi", "nominativo",
                         "nominativi", "inquilino", "inquilini", "proprietario", "proprietari"}))
        return Holds::Name;
    const auto all = [&words](auto in) { return std::all_of(words.begin(), words.end(), in); };
    const auto any = [&words](auto in) { return std::any_of(words.begin(), words.end(), in); };
    const auto unit = [](const std::string& w) { return among(w, {"mc", "m3", "m\xC2\xB3"}); };
    const auto water = [&unit](const std::string& w) {
        return unit(w) || among(w, {"acqua", "calda", "sanitaria"});
    };
    const auto is = [](std::string_view word) { return [word](const std::string& w) { return w == word; }; };
    if (all(water) && (any(unit) || (any(is("acqua")) && any(is("calda"))))) return Holds::HotWater;
    if (any(water)) return Holds::Other;
    if (any([](const std::string& w) { return w.find("mwh") != std::string::npos; })) return Holds::Heating;
    const auto reading = [](const std::string& w) {
        return among(w, {"unità", "ripartitori", "ripartitore", "letture", "lettura"});
    };
    if (any(reading) && all([&reading](const std::string& w) {
            return reading(w) || among(w, {"risc", "riscaldamento"});
        }))
        return Holds::Heating;
    return Holds::Other;
}

// Where a first row of headings places the columns, when it names both
// figures: what each holds, the first of each kind read.
struct Layout {
    std::vector<Holds> columns;
    std::vector<std::string> headings;
    std::optional<std::size_t> name, millesimi, property_millesimi, detached, advances;
    std::size_t heating = 0, hot_water = 0;
    std::vector<bool> not_read;
};

std::optional<Layout> layout_of(const std::vector<std::string>& headings, std::size_t width,
                                const PasteColumns& takes) {
    Layout layout;
    std::optional<std::size_t> heating, hot_water;
    for (std::size_t c = 0; c < headings.size(); ++c) {
        const Holds kind = holds(headings[c], takes);
        std::optional<std::size_t>* first = kind == Holds::Heating             ? &heating
                                            : kind == Holds::HotWater          ? &hot_water
                                            : kind == Holds::Millesimi         ? &layout.millesimi
                                            : kind == Holds::PropertyMillesimi ? &layout.property_millesimi
                                            : kind == Holds::Detached          ? &layout.detached
                                            : kind == Holds::Advances          ? &layout.advances
                                            : kind == Holds::Name              ? &layout.name
                                                                               : nullptr;
        // A second name joins the first; a second column of figures cannot.
        layout.not_read.push_back(first && *first && kind != Holds::Name);
        if (first && !*first) *first = c;
        layout.columns.push_back(kind);
    }
    if (!heating || !hot_water) return std::nullopt;
    layout.heating = *heating;
    layout.hot_water = *hot_water;
    layout.headings = headings;
    // Where the table takes millesimi and no heading names them, they are
    // the column after the figures, as they are the fourth cell without
    // headings.
    if (const std::size_t after = std::max(*heating, *hot_water) + 1;
        takes.millesimi && !layout.millesimi && after < width &&
        (after >= layout.columns.size() || layout.columns[after] == Holds::Other))
        layout.millesimi = after;
    return layout;
}

bool bare_number(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), ascii_digit);
}

// A heading put before a cell: as written, without a final ":".
std::string_view before_a_cell(std::string_view heading) {
    while (!heading.empty() && heading.back() == ':')
        heading = trimmed(heading.substr(0, heading.size() - 1));
    return heading;
}

// A detached mark as sheets write it: none for a text that is neither a
// mark nor its absence.
std::optional<bool> detached_mark(std::string_view cell) {
    const std::string text = lowered(trimmed(cell));
    if (text.empty() || text == "no") return false;
    if (among(text, {"distaccato", "sì", "si", "x"})) return true;
    return std::nullopt;
}

// Sets `user`'s figure or mark of `kind` from `cell`; a mark it cannot read
// is a cell not read.
void read_into(UserRow& user, Holds kind, const std::string& cell) {
    switch (kind) {
    case Holds::Millesimi: user.millesimi = cell; break;
    case Holds::PropertyMillesimi: user.property_millesimi = cell; break;
    case Holds::Advances: user.advances = cell; break;
    case Holds::Detached:
        if (const auto mark = detached_mark(cell)) user.detached = *mark;
        else user.unread.push_back(cell);
        break;
    default: break;
    }
}

// A row's user by the headings; `brought` marks the columns that brought a
// cell.
UserRow headed_user(const Layout& layout, const std::vector<std::string>& row, std::vector<bool>& brought) {
    UserRow user;
    std::size_t name_chars = 0;
    static constexpr std::string_view joint = " – ";
    const std::pair<std::optional<std::size_t>, Holds> figures[] = {
        {layout.millesimi, Holds::Millesimi},
        {layout.property_millesimi, Holds::PropertyMillesimi},
        {layout.detached, Holds::Detached},
        {layout.advances, Holds::Advances}};
    for (std::size_t c = 0; c < row.size(); ++c) {
        const std::string& cell = row[c];
        if (cell.empty()) continue;
        if (c == layout.heating) user.heating_mwh = cell;
        else if (c == layout.hot_water) user.hot_water_m3 = cell;
        if (c == layout.heating || c == layout.hot_water) continue;
        const auto figure = std::find_if(std::begin(figures), std::end(figures),
                                         [c](const auto& read) { return read.first == c; });
        if (figure != std::end(figures)) {
            read_into(user, figure->second, cell);
            continue;
        }
        brought[c] = true;
        if (c < layout.not_read.size() && layout.not_read[c]) {
            user.unread.push_back(cell);
            continue;
        }
        const std::string_view heading =
            c < layout.headings.size() ? std::string_view(layout.headings[c]) : "";
        const bool other = c >= layout.columns.size() || layout.columns[c] == Holds::Other;
        const std::string part = other && !before_a_cell(heading).empty() && bare_number(cell)
                                     ? std::string(before_a_cell(heading)) + " " + cell
                                     : cell;
        const std::size_t chars = char_count(part) + (user.name.empty() ? 0 : char_count(joint));
        // A name past what a cell holds could be neither edited nor saved.
        if (name_chars + chars > max_cell_chars) {
            user.unread.push_back(cell);
            continue;
        }
        if (!user.name.empty()) user.name += joint;
        user.name += part;
        name_chars += chars;
    }
    return user;
}

// The table's column a kind of sheet column goes into.
SplitColumn column_of(Holds kind) {
    switch (kind) {
    case Holds::Heating: return SplitColumn::HeatingMwh;
    case Holds::HotWater: return SplitColumn::HotWaterM3;
    case Holds::PropertyMillesimi: return SplitColumn::PropertyMillesimi;
    case Holds::Detached: return SplitColumn::Detached;
    case Holds::Advances: return SplitColumn::Advances;
    case Holds::Name: return SplitColumn::Name;
    default: return SplitColumn::Millesimi;
    }
}

ColumnsByHeading columns_read(const Layout& layout, const std::vector<bool>& brought) {
    ColumnsByHeading by_heading;
    const auto column = [&layout](std::size_t at) {
        return SheetColumn{at < layout.headings.size() ? layout.headings[at] : "", at};
    };
    if (layout.name) by_heading.read.emplace_back(column(*layout.name), SplitColumn::Name);
    by_heading.read.emplace_back(column(layout.heating), SplitColumn::HeatingMwh);
    by_heading.read.emplace_back(column(layout.hot_water), SplitColumn::HotWaterM3);
    if (layout.millesimi) by_heading.read.emplace_back(column(*layout.millesimi), SplitColumn::Millesimi);
    if (layout.property_millesimi)
        by_heading.read.emplace_back(column(*layout.property_millesimi), SplitColumn::PropertyMillesimi);
    if (layout.detached) by_heading.read.emplace_back(column(*layout.detached), SplitColumn::Detached);
    if (layout.advances) by_heading.read.emplace_back(column(*layout.advances), SplitColumn::Advances);
    for (std::size_t c = 0; c < brought.size(); ++c) {
        if (!brought[c] || c == layout.name) continue;
        if (c >= layout.not_read.size() || !layout.not_read[c]) {
            by_heading.into_name.push_back(column(c));
            continue;
        }
        by_heading.not_read.emplace_back(column(c), column_of(layout.columns[c]));
    }
    return by_heading;
}

}  // namespace

std::size_t char_count(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += utf8_char_at(text, at).size) ++count;
    return count;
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

PasteColumns paste_columns(std::span<const SplitColumn> columns) {
    const auto has = [columns](SplitColumn column) {
        return std::find(columns.begin(), columns.end(), column) != columns.end();
    };
    return {has(SplitColumn::Millesimi), has(SplitColumn::PropertyMillesimi), has(SplitColumn::Detached),
            has(SplitColumn::Advances)};
}

std::variant<PastedRows, PasteRefusal> pasted_rows(const Cells& cells, bool with_millesimi) {
    return pasted_rows(cells, PasteColumns{.millesimi = with_millesimi});
}

std::variant<PastedRows, PasteRefusal> pasted_rows(const Cells& cells, const PasteColumns& takes) {
    PastedRows pasted;
    bool two_columns = false, first = true;
    double mwh_above = 0, m3_above = 0;
    // A block three cells wide or more starts each row with a name, even a
    // row whose last cells are empty; two wide, the rows are figures alone.
    std::size_t width = 0;
    for (const auto& row : cells) width = std::max(width, row.size());
    const std::size_t full_width = width;
    // Only a first row can be the headings. One that names both figures
    // places every column; otherwise the columns keep their places, but for
    // those taken out by their headings: the millesimi and the account's.
    std::size_t headings_at = cells.size();
    std::optional<Layout> headed;
    std::optional<std::size_t> millesimi_at;
    std::vector<std::pair<std::size_t, Holds>> apart;
    const auto taken_apart = [&apart](auto which) { return std::any_of(apart.begin(), apart.end(), which); };
    for (std::size_t r = 0; r < cells.size(); ++r) {
        const auto& row = cells[r];
        if (std::all_of(row.begin(), row.end(), [](const std::string& c) { return trimmed(c).empty(); }))
            continue;
        headings_at = r;
        headed = layout_of(trimmed_row(row), width, takes);
        for (std::size_t c = 0; c < row.size(); ++c) {
            // A second column of a kind stays in its place.
            if (const auto kind = account_holds(heading_words(row[c]), takes)) {
                if (!taken_apart([kind](const auto& at) { return at.second == *kind; }))
                    apart.emplace_back(c, *kind);
            } else if (ascii_lower(trimmed(row[c])).starts_with("millesim")) {
                millesimi_at = c;
            }
        }
        break;
    }
    // Where the table takes millesimi and no heading names them, they are
    // the fourth of the cells left.
    for (std::size_t c = 0, left = 0; takes.millesimi && !millesimi_at && c < width; ++c)
        if (!taken_apart([c](const auto& at) { return at.first == c; }) && left++ == 3) millesimi_at = c;
    if (millesimi_at) apart.emplace_back(*millesimi_at, Holds::Millesimi);
    std::vector<bool> brought(headed ? full_width : 0);
    if (headed) {
        apart.clear();
        two_columns = true;
    }
    // Taken out from the last, so that each column is where it was.
    std::sort(apart.begin(), apart.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    width -= std::min(width, apart.size());
    const std::size_t named = width >= 3 ? 1 : 0;
    for (std::size_t r = 0; r < cells.size(); ++r) {
        std::vector<std::string> row;
        for (std::size_t c = 0; c < cells[r].size(); ++c) {
            if (const std::size_t chars = char_count(cells[r][c]); chars > max_cell_chars)
                return CellTooLong{r, static_cast<int>(c), chars};
            row.emplace_back(trimmed(cells[r][c]));
        }
        UserRow user;
        if (headed) {
            if (r == headings_at) {
                pasted.headings = trimmed_row(cells[r]);
                continue;
            }
            user = headed_user(*headed, row, brought);
            if (user.empty()) continue;
        } else {
            for (const auto& [at, kind] : apart) {
                if (at >= row.size()) continue;
                if (!row[at].empty()) read_into(user, kind, row[at]);
                row.erase(row.begin() + static_cast<std::ptrdiff_t>(at));
            }
            while (!row.empty() && row.back().empty()) row.pop_back();
            if (row.empty() && user.empty()) continue;
            two_columns = two_columns || row.size() >= 2;
            if (row.size() == 1) {
                user.name = row[0];
            } else if (!row.empty()) {
                row.resize(std::max(row.size(), named + 2));
                if (named) user.name = row[0];
                user.heating_mwh = row[named];
                user.hot_water_m3 = row[named + 1];
                user.unread.insert(user.unread.begin(), row.begin() + static_cast<std::ptrdiff_t>(named + 2),
                                   row.end());
            }
            const bool was_first = std::exchange(first, false);
            if (was_first && is_word(user.heating_mwh) && is_word(user.hot_water_m3)) {
                pasted.headings = trimmed_row(cells[r]);
                continue;
            }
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
    if (headed) pasted.by_heading = columns_read(*headed, brought);
    return pasted;
}

}  // namespace vultero::presentation
