#pragma once

#include <span>

#include "calculation_copy.hpp"
#include "season_account.hpp"

namespace vultero::presentation {

// The season's account with its sums for the clipboard, as the split's copy
// gives it: the job's `heading` as far as it is filled, the header row of
// the account's columns, a row a user (none for a row wholly empty), the
// totals; then, when the account bills, the pools, the items with their
// criteria, the season's spending and the warning of a fixed heating share
// above half, or else a line each what stops it.
CalculationCopy copy_account(const SplitHeading& heading, std::span<const UserRow> users,
                             const Account& account, const AccountSettings& settings);

}  // namespace vultero::presentation
