#pragma once

#include <span>

#include "calculation_copy.hpp"
#include "user_split.hpp"

namespace vultero::presentation {

// The table with its sums for the clipboard, as copying the calculation
// gives it: the job's `heading` as far as it is filled, a header row, a row
// a user, the totals, then what the window says under the table: the
// building's spending, what is left out or shared as fixed shares, and
// what the users have past the building.
CalculationCopy copy_split(const SplitHeading& heading, std::span<const UserRow> users, const Split& split,
                           const Quantities& building);

}  // namespace vultero::presentation
