#pragma once

#include <span>
#include <vector>

#include "statement.hpp"
#include "user_split.hpp"

namespace vultero::presentation {

// What the split hands out, with the job's `heading` on every page.
struct SplitJob {
    SplitHeading heading;
    std::span<const UserRow> users;
    const Split& split;
    const Quantities& building;
    CalculationTime when;
    // What the main window points out in the building's figures.
    std::span<const Hint> hints{};
};

// A page of the job: its title, the heading's lines, when it was
// calculated, and the footer for a signature.
Statement job_page(const SplitHeading& heading, const CalculationTime& when, std::string_view title);

// The summary: a row a user with the figures and every cost, the users
// without readings marked so, then the unit prices, the sums, and the
// check that the users pay what the building spent (or what stays
// unshared).
Statement split_summary(const SplitJob& job);

// The page for the user of row `at`, which has its costs: the heading and
// the tenant, what the tenant pays, then how: a line quantity × unit price
// = amount for each cost, the fixed share by the rule; smaller, how the
// building's figures gave those prices; and the footer for a signature.
Statement tenant_statement(const SplitJob& job, std::size_t at);

// The summary, then a page for each user with costs, in the table's order.
std::vector<Statement> split_statements(const SplitJob& job);

// What the rule shared, and of what: "Quota fissa ripartita per millesimi:
// 2.704,02 € (manutenzione 2.704,00 € + consumi non misurati 0,02 €)";
// without a rule, what stays unshared.
std::string rule_statement(const Split& split, const Quantities& building);

}  // namespace vultero::presentation
