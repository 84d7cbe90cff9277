#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "user_split.hpp"

namespace vultero::presentation {

// A block of cells as a spreadsheet hands it over: rows of cell texts.
using Cells = std::vector<std::vector<std::string>>;

// The most characters a pasted or typed cell may have: far more than any
// name or figure, far less than what would freeze the table to measure it.
inline constexpr std::size_t max_cell_chars = 2000;

// The most a paste may bring: two hundred thousand users of five cells,
// read in about a second, and far less than what would exhaust the memory
// to hold, or take minutes to read. An HTML copy of a sheet is a few times
// longer than its text.
inline constexpr std::size_t max_pasted_cells = 1'000'000;
inline constexpr std::size_t max_plain_bytes = 20 * 1024 * 1024;
inline constexpr std::size_t max_html_bytes = 64 * 1024 * 1024;

// Why a paste brought nothing into the table.
struct NoTable {};  // no cells, only separators, or a single column
struct CellTooLong {
    std::size_t row;  // counted from 0 among the pasted rows, blank ones included
    int column;       // counted from 0
    std::size_t chars;
};
struct TooMuchText {
    std::size_t bytes, most;
};
struct TooManyCells {
    std::size_t most;
};
using PasteRefusal = std::variant<NoTable, CellTooLong, TooMuchText, TooManyCells>;

// Plain text as cells: a row a line, cells between tabs. Lines without any
// tab are cut at semicolons when some line has one, as Italian spreadsheets
// write their CSV; a comma is a decimal mark here, never a separator. A text
// longer than max_plain_bytes, or of more than max_pasted_cells cells, is
// refused before it is cut.
std::variant<Cells, PasteRefusal> plain_cells(std::string_view plain);

// What a paste brings: the users' rows, and what it left out and says so: a
// first row of headings (its cells), and rows that are a sheet's totals
// (their names, or "Riga N" of the clipboard's rows for one without); and
// the names of users whose figures are the sums of the rows above, kept, for
// the manager to check.
struct PastedRows {
    std::vector<UserRow> rows;
    std::vector<std::string> headings;
    std::vector<std::string> totals;
    std::vector<std::string> like_totals;
};

// The users' rows of `cells`: with two cells a row they are the figures,
// with three the first is the name, and cells past the third are kept aside
// as not read. Blank rows are left out. A first row whose figures are words
// is the sheet's headings; a row named as a total alone ("Totale", "Tot.",
// "Somma", in any case, or "Totale generale"), or without a name and whose
// figures are the sums of the rows above it, is the sheet's totals: neither
// is a user. A named row with the sums above stays a user. The millesimi are the column
// headed so, or, `with_millesimi`, a fourth cell after the name.
std::variant<PastedRows, PasteRefusal> pasted_rows(const Cells& cells, bool with_millesimi = false);

// The characters of a UTF-8 text, as a user counts them.
std::size_t char_count(std::string_view text);

}  // namespace vultero::presentation
