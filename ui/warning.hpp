#pragma once

#include <QMessageBox>
#include <QString>

class QObject;
class QWidget;

namespace vultero::ui {

// Shows `text` as the window's warning over `parent`, and waits until it is
// closed.
void warn(QWidget* parent, const QString& text);

// Asks `text` over `parent` with the buttons "Sì" and "No", and waits for
// the answer: true for "Sì" only. "No" is the default and what Esc answers.
// The box is titled `title`, or as the window's warnings are.
bool ask(QWidget* parent, const QString& text, const QString& title = {});

// Deletes a dialog that has closed, `closed`, some seconds later: screen
// readers go on asking about a window's parts after it closes (Orca 48
// does, hundreds of times), and while it lives Qt answers them instead of
// warning that they are gone (Qt 6.8 prints each such warning).
void keep_for_screen_readers(QObject* closed);

// Shows `box`, made with new, and waits until it is closed; it deletes
// itself later. The button that closed it.
QMessageBox::StandardButton exec_message(QMessageBox* box);

}  // namespace vultero::ui
