#pragma once

#include <QString>
#include <variant>

#include "calculation_copy.hpp"
#include "html_table.hpp"
#include "pasted_table.hpp"

class QMimeData;

namespace vultero::ui {

// The cells of the first outermost table of an HTML fragment, as
// presentation::html_table_cells reads them, its named characters ("&eacute;")
// as Qt's HTML reader knows them.
std::variant<presentation::Cells, presentation::NoHtmlTable, presentation::PasteRefusal> html_table_cells(
    const QString& html);

// The cells the clipboard holds: its HTML table when it has one, else its
// plain text; or why they are none to take (NoTable when it holds no text at
// all, a picture, say). An HTML copy too long to read gives way to the plain
// text beside it.
std::variant<presentation::Cells, presentation::PasteRefusal> clipboard_cells(const QMimeData& data);

// Puts `copy` on the system clipboard, as plain text and as html, for any
// program to take the form it reads.
void put_on_clipboard(const presentation::CalculationCopy& copy);

}  // namespace vultero::ui
