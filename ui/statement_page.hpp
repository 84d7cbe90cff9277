#pragma once

#include <QString>

#include "statement.hpp"

class QPagedPaintDevice;

namespace vultero::ui {

// Draws the statement on one page of `device` (a PDF writer or a printer),
// A4 portrait unless the device says otherwise, in black and grey so that
// it reads the same printed in black and white. False when the device
// cannot be painted on.
bool paint_statement(const layout::Statement& statement, QPagedPaintDevice& device);

// Writes the statement as a one-page PDF file at `path`, whole or not at all:
// an existing file keeps its content unless the new one is complete. On
// failure `error` holds the system's reason.
bool save_statement_pdf(const layout::Statement& statement, const QString& path, QString* error);

}  // namespace vultero::ui
