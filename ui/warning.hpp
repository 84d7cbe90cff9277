#pragma once

#include <QString>

class QWidget;

namespace vultero::ui {

// Shows `text` as the window's warning over `parent`, and waits until it is
// closed.
void warn(QWidget* parent, const QString& text);

}  // namespace vultero::ui
