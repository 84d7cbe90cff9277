#pragma once

#include <QString>
#include <optional>

#include "calculation_copy.hpp"
#include "pasted_table.hpp"

class QMimeData;

namespace vultero::ui {

// The cells of the outermost table of an HTML fragment, read by Qt's HTML
// reader as a browser reads them: entities, attributes, comments and
// scripts as HTML has them, and a table nested in a cell as that cell's text.
// None when the fragment has no table.
std::optional<presentation::Cells> html_table_cells(const QString& html);

// The cells the clipboard holds: its HTML table when it has one, else its
// plain text. None when it holds no text at all (a picture, say).
std::optional<presentation::Cells> clipboard_cells(const QMimeData& data);

// Puts `copy` on the system clipboard, as plain text and as html, for any
// program to take the form it reads.
void put_on_clipboard(const presentation::CalculationCopy& copy);

}  // namespace vultero::ui
