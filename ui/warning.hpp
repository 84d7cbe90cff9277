#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace vultero::ui {

// Shows `text` as the window's warning over `parent`, and waits until it is
// closed.
void warn(QWidget* parent, const QString& text);

// Shows `box`, made with new, and waits until it is closed; it deletes
// itself later. The button that closed it.
QMessageBox::StandardButton exec_message(QMessageBox* box);

}  // namespace vultero::ui
