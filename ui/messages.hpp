#pragma once

#include <QString>

#include "vultero/calculate.hpp"

namespace vultero::ui {

// The Italian warnings shown when a calculation stops.
QString fault_message(const ArithmeticFault& fault);
QString input_message(const InvalidInput& invalid);

}  // namespace vultero::ui
