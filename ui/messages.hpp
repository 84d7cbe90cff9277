#pragma once

#include <QString>

class QWidget;

#include "vultero/calculate.hpp"

namespace vultero::ui {

// The Italian warnings shown when a calculation stops.
QString fault_message(const ArithmeticFault& fault);
QString input_message(const InvalidInput& invalid);

// Shows `text` as the window's warning over `parent`, and waits until it is
// closed.
void warn(QWidget* parent, const QString& text);

}  // namespace vultero::ui
