#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "statement.hpp"

class QPagedPaintDevice;
class QPainter;

namespace vultero::ui {

// Draws a statement with `painter`, open on its first page; `next_page`
// opens it on a new page of the same size, or returns false. A4 portrait
// unless the device says otherwise, in black and grey so that it reads the
// same printed in black and white. Every text is drawn whole: the numbers'
// column is as wide as the longest, a number too long for any column has
// lines of its own below its caption, and what does not fit on the page goes
// on to the next; a calculation's figures take one page. False when a page
// could not be opened.
bool paint_statement(const layout::Statement& statement, QPainter& painter,
                     const std::function<bool()>& next_page);

// Statements one after the other on `device` (a PDF writer or a printer),
// each from a new page. False when the device cannot be painted on.
bool paint_statements(const std::vector<layout::Statement>& statements, QPagedPaintDevice& device);

// Writes statements one after the other as a PDF file at `path`, whole or
// not at all: an existing file keeps its content unless the new one is
// complete. On failure `error` holds the system's reason.
bool save_statements_pdf(const std::vector<layout::Statement>& statements, const QString& path,
                         QString* error);

}  // namespace vultero::ui
