#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "user_split.hpp"

namespace vultero::presentation {

// A block of cells as a spreadsheet hands it over: rows of cell texts.
using Cells = std::vector<std::vector<std::string>>;

// The most characters a pasted or typed cell may have: far more than any
// name or figure, far less than what would freeze the table to measure it.
inline constexpr std::size_t max_cell_chars = 2000;

// The most a paste may bring: a hundred thousand users of five cells, more
// than a document holds, pasted in about a second and within some 300 MB;
// far less than what would exhaust the memory, or take minutes to read. An
// HTML copy of a sheet is a few times longer than its text.
inline constexpr std::size_t max_pasted_cells = 500'000;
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

// A sheet's column by its heading: the heading as written, blanks trimmed,
// and its place among the clipboard's columns, from 0.
struct SheetColumn {
    std::string heading;
    std::size_t at = 0;
    bool operator==(const SheetColumn&) const = default;
};

// Where a first row of headings that names the MWh and the mc placed the
// sheet's columns: the table's column each read one went into, in the
// table's order; the columns whose cells were added to the users' names;
// and the second columns of a kind already read, not read, with the table's
// column they would have gone into. Only columns that brought a cell are
// added or not read. Empty when the columns were taken by their places.
struct ColumnsByHeading {
    std::vector<std::pair<SheetColumn, SplitColumn>> read;
    std::vector<SheetColumn> into_name;
    std::vector<std::pair<SheetColumn, SplitColumn>> not_read;
    bool empty() const { return read.empty(); }
};

// What a paste brings: the users' rows, and what it left out and says so: a
// first row of headings (its cells), and rows that are a sheet's totals
// (their names, or "Riga N" of the clipboard's rows for one without); and
// the names of users whose figures are the sums of the rows above, kept, for
// the manager to check; and where the headings placed the columns.
struct PastedRows {
    std::vector<UserRow> rows;
    std::vector<std::string> headings;
    std::vector<std::string> totals;
    std::vector<std::string> like_totals;
    ColumnsByHeading by_heading{};
};

// The typed columns a table takes besides the name and the two readings:
// the split's millesimi with their rule; in the season's account the
// heating millesimi and the detached mark always, the property millesimi
// and the advances where it has them. A column the table does not take is
// read as any other.
struct PasteColumns {
    bool millesimi = false, property_millesimi = false, detached = false, advances = false;
    bool operator==(const PasteColumns&) const = default;
};

// What a table of `columns` (split_columns or account_columns) takes.
PasteColumns paste_columns(std::span<const SplitColumn> columns);

// The users' rows of `cells`: with two cells a row they are the figures,
// with three the first is the name, and cells past the third are kept aside
// as not read. Blank rows are left out. A first row whose figures are words
// is the sheet's headings; a row named as a total alone ("Totale", "Tot.",
// "Somma", in any case, or "Totale generale"), or without a name and whose
// figures are the sums of the rows above it, is the sheet's totals: neither
// is a user. A named row with the sums above stays a user. The millesimi are the column
// headed so, or, where the table `takes` them, a fourth cell after the name.
//
// A first row whose headings name the heating readings ("MWh", "MWh
// risc.", "Unità", "unità risc.", "Ripartitori", "Letture", ...) and the mc
// ("mc", "m³", "Acqua calda", ...) places every column by its heading
// instead, in ASCII case, a final ":" or "." aside: the name
// ("Condomino", "Utente", "Nome", ...), the figures and the millesimi
// (starting with "millesim", or "Mill."; where the table takes them, an unknown
// column right after the figures). Any other column, and a second name column,
// joins the name in the sheet's order with " – ", after its heading where
// its cell is a bare number ("Int. 1 – Rossi"); a second column of figures
// or millesimi is not read. A name that would grow past max_cell_chars
// leaves the cells that do not fit not read.
//
// Where the table `takes` them, the columns headed "Millesimi proprietà",
// "Millesimi di proprietà" or "Proprietà" are the property millesimi (else
// the first two are the millesimi, the last joins the name); "Distaccato"
// the detached mark, set by "distaccato", "sì", "si" or "x" in any case,
// not by an empty cell or "no", any other text a cell not read; "Acconti",
// "Acconti versati" or "Acconti versati (€)" the advances. By places, those
// headings take their columns out as the millesimi's does, and the
// millesimi are the fourth of the cells left.
std::variant<PastedRows, PasteRefusal> pasted_rows(const Cells& cells, const PasteColumns& takes);
// As a table that takes the millesimi, `with_millesimi`, and nothing else.
std::variant<PastedRows, PasteRefusal> pasted_rows(const Cells& cells, bool with_millesimi = false);

// The characters of a UTF-8 text, as a user counts them.
std::size_t char_count(std::string_view text);

}  // namespace vultero::presentation
