#pragma once

#include <span>

#include "calculation_copy.hpp"
#include "user_split.hpp"

namespace vultero::presentation {

// The table with its sums for the clipboard, as copying the calculation
// gives it: a header row, a row a user, the totals, then what is left out.
CalculationCopy copy_split(std::span<const UserRow> users, const Split& split, const Quantities& building);

}  // namespace vultero::presentation
