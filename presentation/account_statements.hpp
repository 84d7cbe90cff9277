#pragma once

#include <span>
#include <vector>

#include "season_account.hpp"
#include "statement.hpp"

namespace vultero::presentation {

// What the season's account hands out, with the job's `heading` on every page.
struct AccountJob {
    SplitHeading heading;
    std::span<const UserRow> users;
    const Account& account;
    const AccountSettings& settings;
    const Quantities& building;
    CalculationTime when;
};

// The summary: a row a user with the figures and every part, the sums, the
// pools and the items, the check that the users pay the season's spending,
// and the readings estimated.
Statement account_summary(const AccountJob& job);

// The page for the user of row `at`, which has its parts: with advances,
// the balance first; then a line a part, each a fraction of its whole that
// checks by hand, the season's spending, the advances and the balance.
Statement account_tenant_statement(const AccountJob& job, std::size_t at);

// The summary, then a page for each user, in the table's order.
std::vector<Statement> account_statements(const AccountJob& job);

}  // namespace vultero::presentation
