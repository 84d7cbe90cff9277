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

// Plain text as cells: a row a line, cells between tabs. Lines without any
// tab are cut at semicolons when some line has one, as Italian spreadsheets
// write their CSV; a comma is a decimal mark here, never a separator.
Cells plain_cells(std::string_view plain);

// The most characters a pasted or typed cell may have: far more than any
// name or figure, far less than what would freeze the table to measure it.
inline constexpr std::size_t max_cell_chars = 2000;

// Why a paste brought nothing into the table.
struct NoTable {};  // no cells, only separators, or a single column
struct CellTooLong {
    std::size_t row;  // counted from 0 among the pasted rows, blank ones included
    int column;       // counted from 0
    std::size_t chars;
};
using PasteRefusal = std::variant<NoTable, CellTooLong>;

// What a paste brings: the users' rows, and what it left out and says so: a
// first row of headings (its cells), and rows that are a sheet's totals
// (their names, or "Riga N" of the clipboard's rows for one without).
struct PastedRows {
    std::vector<UserRow> rows;
    std::vector<std::string> headings;
    std::vector<std::string> totals;
};

// The users' rows of `cells`: with two cells a row they are the figures,
// with three the first is the name, and cells past the third are kept aside
// as not read. Blank rows are left out. A first row whose figures are words
// is the sheet's headings; a row named as a total ("Totale", "Tot.",
// "Somma", in any case) or whose figures are the sums of the rows above it
// is the sheet's totals: neither is a user. The millesimi are the column
// headed so, or, `with_millesimi`, a fourth cell after the name.
std::variant<PastedRows, PasteRefusal> pasted_rows(const Cells& cells, bool with_millesimi = false);

// The characters of a UTF-8 text, as a user counts them.
std::size_t char_count(std::string_view text);

}  // namespace vultero::presentation
