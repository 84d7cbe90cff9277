#pragma once

#include <QString>
#include <vector>

#include "statement.hpp"

class QWidget;

namespace vultero::ui {

// Both refuse with a warning where no font can write the page, and show the
// progress of long work, which "Annulla" stops with nothing printed or
// written and no warning.

// Prints `statements` through Qt's print dialog over `parent`, each from a new
// page, the job named as the file they would be saved as, `file_name`; a
// printer that fails is named in a warning.
void print_statements(QWidget* parent, const std::vector<layout::Statement>& statements,
                      const QString& file_name);

// Asks where to save `statements` as one PDF, starting in the Documents folder
// on `file_name`, then writes it whole, at the name chosen with ".pdf" added
// if it lacks it; a file that cannot be written is named in a warning with
// the reason, in Italian.
void export_statements(QWidget* parent, const std::vector<layout::Statement>& statements,
                       const QString& file_name);

}  // namespace vultero::ui
