#pragma once

#include <QString>
#include <string>
#include <vector>

#include "statement.hpp"

class QWidget;

namespace vultero::ui {

// Both refuse with a warning where no font can write the page, and show the
// progress of long work, which "Annulla" stops with nothing printed or
// written and no warning.

// Prints `statements` through Qt's print dialog over `parent`, each from a new
// page, the job named as the file they would be saved as, `file_name`; a
// printer that fails, or a CUPS server that refuses the job (a queue that
// rejects jobs, a printer gone meanwhile), is named in a warning with the
// reason, and a stopped printer that holds the job says so.
void print_statements(QWidget* parent, const std::vector<presentation::Statement>& statements,
                      const QString& file_name);

// Asks where to save `statements` as one PDF, starting in `folder` (the
// Documents folder when empty) on `file_name`, then writes it whole, at the
// name chosen with ".pdf" added if it lacks it; a file that cannot be
// written, or a link or anything else in the way, is named in a warning with
// the reason, in Italian. The folder chosen, empty when cancelled.
QString export_statements(QWidget* parent, const std::vector<presentation::Statement>& statements,
                          const QString& file_name, const QString& folder = {});

// A file of its own among several: its name without ".pdf", its pages.
struct StatementFile {
    std::string name;
    std::vector<presentation::Statement> pages;
};

// Asks for a folder, starting in `start` (the Documents folder when empty),
// and writes each of `files` there as a PDF of its own, whole or not at all,
// under a name a file can have; asks first before replacing plain files that
// are there. What is in the way of a file (a link, a folder, a read-only
// file) is left as it is, and a file that cannot be written leaves the
// others to be written: the closing message names each file left out, whose
// it is and why. With every file written it says how many and where, and
// offers to open the folder. The folder chosen, empty when cancelled.
QString export_statement_files(QWidget* parent, const std::vector<StatementFile>& files,
                               const QString& start = {});

}  // namespace vultero::ui
