/*
 * Turns a season's account into printable pages: a summary of all the users, then a statement for
 * each user whose row was computed. `account_statements` sets the order and makes sure a row
 * exists before `account_tenant_statement` dereferences it. Users and account rows are matched by
 * index throughout, so the two lists must keep the same order. Amounts stay whole cents through
 * every sum and become text only when a line is written.
 */
#include "account_statements.hpp"

#include "account_texts.hpp"
#include "form_layout.hpp"
#include "italian_number.hpp"
#include "messages.hpp"
#include "reading_order.hpp"
#include "split_statements.hpp"
#include "split_texts.hpp"

namespace vultero::presentation {
namespace {

std::string euro(std::int64_t cents) { return italian_cents(cents) + " €"; }

std::string item_name(const SharedItem& item) {
    return item.name.empty() ? std::string(maintenance_item) : item.name;
}

std::vector<SplitColumn> columns_of(const AccountSettings& settings) {
    return account_columns(uses_property_millesimi(settings), settings.with_advances);
}

// A user's part of an item by its criterion, as a fraction that checks by hand.
std::string item_fraction(const SharedItem& item, const AccountRow& row, std::size_t users) {
    // The numerator is the user's own weight and the denominator the item's total weight, so the
    // printed fraction times the item's amount explains the user's part. Equal parts have no
    // weights: that case leaves the switch and gives one over `users`, for example "1/12" with
    // twelve.
    switch (item.criterion) {
    case Criterion::HeatingMillesimi: return thousandths_fraction(row.millesimi, item.weights);
    case Criterion::PropertyMillesimi: return thousandths_fraction(row.property_millesimi, item.weights);
    case Criterion::WithHeatingConsumption: return millionths_fraction(row.heating_reading, item.weights);
    case Criterion::EqualParts: break;
    }
    return "1/" + std::to_string(users);
}

// The label carries the sign, so the amount is printed without one: -1250 cents takes the credit
// label and is written as 1250 cents. A balance of zero counts as due.
std::string balance_line(std::int64_t balance) {
    return std::string(balance < 0 ? balance_credit_label : balance_due_label) + ": " +
           euro(balance < 0 ? -balance : balance);
}

}  // namespace

Statement account_summary(const AccountJob& job) {
    const Account& account = job.account;
    const bool units = job.settings.heating_unit == ReadingUnit::Units;
    Statement summary = job_page(job.heading, job.when, summary_title);
    StatementSection users{std::string(split_users_heading), {}};
    const std::vector<SplitColumn> columns = columns_of(job.settings);
    for (const SplitColumn column : columns) users.table.headings.emplace_back(account_header(column, units));
    // Stops at the shorter list, so that neither index runs past its end.
    for (std::size_t i = 0; i < job.users.size() && i < account.rows.size(); ++i) {
        const UserRow& user = job.users[i];
        if (user.empty()) continue;
        std::vector<std::string> cells;
        for (const SplitColumn column : columns) {
            const std::string cell = account_cell(user, account.rows[i], column);
            // The name comes from `user_name` rather than from the cell, so a user who typed none
            // is still identified by place. Typed figures are rewritten in Italian form without a
            // unit; computed ones also get the euro sign, unless they are empty, which leaves the
            // cell blank.
            if (column == SplitColumn::Name) cells.push_back(user_name(user, i));
            else if (column == SplitColumn::Detached) cells.push_back(cell);
            else if (typed(column)) cells.push_back(italian_number(cell));
            else cells.push_back(cell.empty() ? std::string() : italian_number(cell) + " €");
        }
        users.table.rows.push_back(std::move(cells));
    }
    std::vector<std::string> sums;
    for (const SplitColumn column : columns) {
        const std::string sum = account_total(account, job.users, column);
        // The advances are a typed column but hold money, so their sum needs the euro sign that
        // the sums of the other typed columns go without.
        const bool amount = !typed(column) || column == SplitColumn::Advances;
        sums.push_back(
            column == SplitColumn::Name || sum.empty() ? sum : italian_number(sum) + (amount ? " €" : ""));
    }
    users.table.rows.push_back(std::move(sums));
    users.table.totals = true;
    summary.sections.push_back(std::move(users));

    StatementSection season{std::string(season_heading), {}};
    season.lines.push_back({std::string(heating_pool_label), euro(account.heating.whole)});
    season.lines.push_back({std::string(hot_water_pool_label), euro(account.hot_water.whole)});
    for (const SharedItem& item : account.items)
        season.lines.push_back(
            {item_name(item) + " (" + std::string(criterion_name(item.criterion)) + ")", euro(item.amount)});
    season.lines.push_back({std::string(season_spending_label), euro(account.spending)});
    season.lines.push_back({heating_rule_line(account), ""});
    season.lines.push_back({hot_water_rule_line(account), ""});
    // These sums are added up again from the users' rows instead of being taken from the account,
    // so the line below sets what the users pay against the spending as two separately obtained
    // figures. Rows without a value are passed over, and a missing advance or balance counts as
    // zero.
    std::int64_t paid = 0, advances = 0, balance = 0;
    for (const auto& row : account.rows)
        if (row) {
            paid += row->total;
            advances += row->advances.value_or(0);
            balance += row->balance.value_or(0);
        }
    season.lines.push_back({std::string(users_paid_label) + " = " + std::string(season_spending_label_lower),
                            euro(paid) + " = " + euro(account.spending)});
    if (job.settings.with_advances) {
        season.lines.push_back({std::string(advances_paid_label), euro(advances)});
        // Here the sign is kept, unlike in `balance_line`: balances of 500 and -700 cents come to
        // -200, printed as a negative amount.
        season.lines.push_back({std::string(balances_label), italian_cents(balance) + " €"});
    }
    summary.sections.push_back(std::move(season));
    if (account.real) {
        StatementSection oil{std::string(real_oil_heading), {}};
        for (std::string& line : fuel_lines(*account.real, job.building.etaRisc))
            oil.lines.push_back({std::move(line), ""});
        summary.sections.push_back(std::move(oil));
    }
    for (std::string& warning : account_warnings(account, job.settings))
        summary.notes.push_back(std::move(warning));
    if (const std::string estimated = estimated_readings_line(job.users); !estimated.empty())
        summary.notes.push_back(estimated);
    return summary;
}

// `at` must be within both lists and name a row that has a value, since neither is checked here.
Statement account_tenant_statement(const AccountJob& job, std::size_t at) {
    const Account& account = job.account;
    const UserRow& user = job.users[at];
    const AccountRow& row = *account.rows[at];
    const bool units = job.settings.heating_unit == ReadingUnit::Units;
    // Counts the rows that have a value, each adding 0 or 1. This is the divisor for items shared
    // in equal parts: with three rows, one of them empty, the fraction reads "1/2".
    std::size_t users = 0;
    for (const auto& other : account.rows) users += other.has_value();
    Statement page = job_page(job.heading, job.when, tenant_title);
    page.recipient = user_name(user, at);
    // When the row has a balance, that is what the page asks for, worded as due or credit;
    // otherwise it is the row's whole total.
    page.amount_due =
        row.balance ? balance_line(*row.balance) : std::string(amount_due_label) + ": " + euro(row.total);

    // Each line pairs the working, a fraction times an amount, with the resulting part in euros,
    // so that the reader can redo the sum.
    StatementSection how{std::string(how_heading), {}};
    const auto estimated = [](bool is) { return is ? std::string(" ") + std::string(estimated_mark) : ""; };
    how.lines.push_back({std::string(heating_fixed_line) + ": " +
                             thousandths_fraction(row.millesimi, account.millesimi) + " × " +
                             euro(account.heating.fixed),
                         euro(row.heating_fixed)});
    // The fixed part above is shown to everyone, while the part by reading is left out for a
    // detached flat. The estimated mark follows the working only when that user's reading was
    // estimated.
    if (!row.detached)
        how.lines.push_back({std::string(heating_by_reading_line) + ": " +
                                 millionths_fraction(row.heating_reading, account.heating.readings) + " " +
                                 std::string(units ? heating_units_word : "MWh") + " × " +
                                 euro(account.heating.by_readings) + estimated(user.heating_estimated),
                             euro(row.heating_by_reading)});
    // With no fixed hot water share the line is dropped, rather than printing a fraction of zero.
    if (account.hot_water.fixed != 0)
        how.lines.push_back({std::string(hot_water_fixed_line) + ": " +
                                 thousandths_fraction(row.millesimi, account.millesimi) + " × " +
                                 euro(account.hot_water.fixed),
                             euro(row.hot_water_fixed)});
    if (!row.detached)
        how.lines.push_back({std::string(hot_water_by_reading_line) + ": " +
                                 millionths_fraction(row.hot_water_reading, account.hot_water.readings) +
                                 " mc × " + euro(account.hot_water.by_readings) +
                                 estimated(user.hot_water_estimated),
                             euro(row.hot_water_by_reading)});
    // `row.items` runs parallel to `account.items`, so `k` must go on counting the items that are
    // skipped; a separate counter of printed lines would pair later items with the wrong parts.
    for (std::size_t k = 0; k < account.items.size(); ++k) {
        const SharedItem& item = account.items[k];
        // A detached flat has no part of what goes with the consumption.
        if (row.detached && item.criterion == Criterion::WithHeatingConsumption) continue;
        how.lines.push_back(
            {item_name(item) + ": " + item_fraction(item, row, users) + " × " + euro(item.amount),
             euro(row.items[k])});
    }
    how.lines.push_back({std::string(season_costs_line), euro(row.total)});
    // `row.balance` is dereferenced on the strength of `row.advances` alone, so a row with
    // advances must have its balance set too.
    if (row.advances) {
        how.lines.push_back({std::string(advances_paid_label), euro(*row.advances)});
        how.lines.push_back({balance_line(*row.balance), ""});
    }
    page.sections.push_back(std::move(how));
    if (row.detached) page.notes.push_back(std::string(detached_note));

    const Quantities& q = job.building;
    StatementSection building{std::string(building_heading), {}, {}, true};
    building.lines.push_back({caption_name(ResultBox::HeatingOil),
                              with_unit(ResultBox::HeatingOil, format_fixed(q.litriGasRisc, 2))});
    building.lines.push_back({caption_name(ResultBox::HotWaterOil),
                              with_unit(ResultBox::HotWaterOil, format_fixed(q.litriGasAcqCald, 2))});
    // The price per litre is written to four decimals, where the litres above have two.
    building.lines.push_back({caption_name(InputField::OilPrice),
                              with_unit(InputField::OilPrice, format_fixed(q.costoGasAlLitro, 4))});
    if (account.real) building.lines.push_back({real_cost_line(*account.real), ""});
    building.lines.push_back({heating_rule_line(account), ""});
    building.lines.push_back({hot_water_rule_line(account), ""});
    page.sections.push_back(std::move(building));
    return page;
}

// The summary comes first, then the users' pages in table order. A user whose row has no value
// gets no page of their own: three rows with one empty give three pages in all.
std::vector<Statement> account_statements(const AccountJob& job) {
    std::vector<Statement> pages{account_summary(job)};
    for (std::size_t i = 0; i < job.users.size() && i < job.account.rows.size(); ++i)
        if (job.account.rows[i]) pages.push_back(account_tenant_statement(job, i));
    return pages;
}

}  // namespace vultero::presentation
