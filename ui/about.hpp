#pragma once

#include <QString>

class QWidget;

namespace vultero::ui {

// The user's guide, guida/index.html: next to the program in a build folder
// and in the Windows installation, in share/doc/vultero2 beside the bin
// folder where the package installed it. The first that is there, or empty.
QString guide_page(const QString& program_folder);

// "Guida": the guide in the desktop's browser, from its local file; a
// message over `parent` when it is not installed or nothing opens it.
void open_guide(QWidget* parent, const QString& program_folder);
void open_guide(QWidget* parent);

// "Informazioni su Vultero2": the version, the licence and how to report a
// problem.
void show_about(QWidget* parent);

}  // namespace vultero::ui
