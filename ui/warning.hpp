#pragma once

#include <QString>

class QWidget;

namespace vultero::ui {

// Shows `text` as the window's warning over `parent`, and waits until it is
// closed.
void warn(QWidget* parent, const QString& text);

// Asks `text` over `parent` with the buttons "Sì" and "No", and waits for
// the answer: true for "Sì" only. "No" is the default and what Esc answers.
bool ask(QWidget* parent, const QString& text);

}  // namespace vultero::ui
