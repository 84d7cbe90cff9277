#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "pasted_table.hpp"

namespace vultero::presentation {

// What a named character reference ("eacute" of "&eacute;") stands for, in
// UTF-8; none for a name it does not know.
using EntityNames = std::function<std::optional<std::string>(std::string_view name)>;

// The HTML holds no table with a cell.
struct NoHtmlTable {};

// The cells of the first outermost table of an HTML fragment, as a browser
// lays them out: a merged cell's text in its first place and empty places
// for the rest of it; comments, scripts and styles left out; character
// references read; a table nested in a cell, and lines and paragraphs in it,
// as blanks in that cell's text; blanks collapsed, and trimmed at a cell's
// ends. The spans are bounded by the table itself: a merged cell reaches at
// most to the widest row's count of cells, and to the table's last row, as
// no spreadsheet writes more. A table that would still lay out more than
// max_pasted_cells places is refused, and so is a fragment longer than
// max_html_bytes. Reading takes time in proportion to the fragment's length.
std::variant<Cells, NoHtmlTable, PasteRefusal> html_table_cells(std::string_view html,
                                                                const EntityNames& names);

}  // namespace vultero::presentation
