/*
 * Builds the pages of a split: a summary of the whole building, then a statement for each user
 * whose row is costed. Both kinds start from job_page and take the sentence on the sharing rule
 * from rule_statement, so their headings and that sentence agree. Users and split rows are two
 * parallel lists joined by index, and that index is kept when rows are skipped. Values that may be
 * absent, such as the totals, the unit prices or a user's line, are tested before use, and their
 * place is left out, left blank or filled with a text.
 */
#include "split_statements.hpp"

#include <algorithm>

#include "form_layout.hpp"
#include "messages.hpp"
#include "split_texts.hpp"
#include "vultero/checked.hpp"
#include "vultero/number_text.hpp"

namespace vultero::presentation {
namespace {

using F = InputField;
using B = ResultBox;

// The unit is borrowed from the spending's box, so amounts of other boxes and of single users are
// written in the same way.
std::string euro(std::string_view amount) { return with_unit(B::OilAndMaintenance, amount); }

// The cost no meter measured: the maintenance, and the oil of the MWh and
// mc no user has, with the cents the lines' rounding leaves.
std::string maintenance(const Quantities& building) { return euro(format_fixed(building.ManutCald, 2)); }

// The maintenance as the page shows it, to the cent, so that it and the
// rest add up by hand to what the rule shared.
std::string unmetered(const Split& split, const Quantities& building) {
    // The maintenance is rounded to cents before it is subtracted, not after. With 500,00 left to
    // share and a maintenance of 300,00 the rest reads 200,00. A maintenance that cannot be turned
    // into cents gives an empty text.
    const auto maintenance = to_cents(building.ManutCald);
    if (!maintenance) return {};
    return euro(cents_text((split.totals ? split.totals->left_cost() : 0) - *maintenance));
}

// "45,5/1000" of the shared amount, or "1/40".
std::string fraction(const Split& split, const SplitRow& row) {
    // Only costed rows enter the sum and the count, so the denominator covers the users who are
    // billed and not the whole building: with 40 rows of which 38 are costed, equal parts read
    // "1/38".
    std::int64_t weights = 0, costed = 0;
    for (const SplitRow& other : split.rows)
        if (other.costed()) {
            weights += other.counted.weight;
            ++costed;
        }
    if (split.rule == SharingRule::Equal) return "1/" + std::to_string(costed);
    // Millesimi as typed, to the thousandth, ungrouped: "45,5/1000".
    const auto thousandths = [](std::int64_t weight) {
        std::string text = std::to_string(weight / 1000);
        // Adding 1000 and dropping the first digit keeps the leading zeros: a weight of 45050
        // gives "1050", then "050", then "05" once the end zeros go, so "45,05". A weight of 45000
        // loses all its decimals and the comma with them.
        std::string decimals = std::to_string(1000 + weight % 1000).substr(1);
        while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
        return decimals.empty() ? text : text + "," + decimals;
    };
    const std::string whole = thousandths(weights), part = thousandths(row.counted.weight);
    return part + "/" + whole;
}

}  // namespace

namespace {

// The lines are pointers to the heading's own fields, so comparing addresses tells which one is
// the period, the only one that gets its wording added. An empty field leaves no line.
std::vector<std::string> heading_lines(const SplitHeading& heading) {
    std::vector<std::string> lines;
    for (const std::string* line : {&heading.building, &heading.address, &heading.period})
        if (!line->empty()) lines.push_back(line == &heading.period ? period_line(*line) : *line);
    return lines;
}

}  // namespace

// The part common to the summary and the users' pages. The manager goes to a field of its own and
// not among the heading lines; recipient, amount due and sections are left for the caller to fill.
Statement job_page(const SplitHeading& heading, const CalculationTime& when, std::string_view title) {
    Statement page;
    page.title = std::string(title);
    page.heading = heading_lines(heading);
    page.when = calculation_when(when);
    page.footer = true;
    page.manager = heading.manager;
    return page;
}

std::string rule_statement(const Split& split, const Quantities& building) {
    // Without a rule the amount named is the cost left unsplit, with one it is the shared cost,
    // which may itself be absent. In that case, or without totals, the sentence gets an empty
    // amount.
    const auto cents = !split.totals                     ? std::nullopt
                       : split.rule == SharingRule::None ? std::optional(split.totals->unsplit_cost)
                                                         : split.totals->shared_cost;
    const std::string shared = cents ? euro(cents_text(*cents)) : std::string();
    return rule_line(split.rule, shared, maintenance(building), unmetered(split, building));
}

// The sections are added in the order they are read: users, unit prices if there are any, totals,
// and the hints if there are any. The notes on incomplete and partly billed users are collected
// apart from them.
Statement split_summary(const SplitJob& job) {
    const Split& split = job.split;
    Statement summary = job_page(job.heading, job.when, summary_title);
    StatementSection users{std::string(split_users_heading), {}};
    const std::vector<SplitColumn> columns = split_columns(split.rule);
    for (const SplitColumn column : columns) users.table.headings.emplace_back(split_header(column));
    for (std::size_t i = 0; i < job.users.size() && i < split.rows.size(); ++i) {
        // Taken by the same index as the split's row, which is also what user_name receives. A row
        // left empty is skipped without shifting the index of those after it.
        const UserRow& user = job.users[i];
        const SplitRow& row = split.rows[i];
        if (user.empty()) continue;
        std::vector<std::string> cells;
        for (const SplitColumn column : columns) {
            // The name is tested first because typed() is true for it too, and it would otherwise
            // be formatted as a number. A row that is not costed then says so once, under the
            // total, with its other computed cells blank. A fixed share with no text is not
            // reported as a missing reading.
            if (column == SplitColumn::Name) cells.push_back(user_name(user, i));
            else if (typed(column)) cells.push_back(italian_number(user.text(column)));
            else if (!row.costed())
                cells.push_back(column == SplitColumn::Total ? std::string(missing_reading) : "");
            // A line whose reading is still to come, on a row billed the rest.
            else if (split_cell(user, row, column).empty() && column != SplitColumn::FixedShare)
                cells.push_back(std::string(missing_reading));
            else cells.push_back(euro(split_cell(user, row, column)));
        }
        users.table.rows.push_back(std::move(cells));
    }
    // Under the users, each column's sum as the split holds it, to the cent;
    // none when the sums are too large.
    if (split.totals) {
        std::vector<std::string> cells;
        // Goes through the same columns as the headings and the user rows, so the sums stand under
        // their own figures.
        for (const SplitColumn column : columns) {
            const std::string sum = split_total(split, column);
            if (column == SplitColumn::Name) cells.push_back(sum);
            else if (typed(column)) cells.push_back(italian_number(sum));
            else cells.push_back(euro(sum));
        }
        users.table.rows.push_back(std::move(cells));
        // Set only where the row of sums was really added, since without totals the last row is an
        // ordinary user.
        users.table.totals = true;
    }
    summary.sections.push_back(std::move(users));

    // The whole section is left out when the building's figures give no unit prices.
    if (const auto prices = unit_prices(job.building)) {
        summary.sections.push_back(
            {std::string(prices_heading),
             {{caption_name(B::HeatingCostPerMwh),
               with_unit(B::HeatingCostPerMwh, format_fixed(prices->heating_per_mwh, 4))},
              {caption_name(B::HotWaterCostPerM3),
               with_unit(B::HotWaterCostPerM3, format_fixed(prices->hot_water_per_m3, 4))}}});
    }
    StatementSection sums{std::string(split_totals_heading), {}};
    const std::string spending = euro(format_fixed(job.building.SpesaGas, 2));
    if (split.totals) {
        const SplitTotals& t = *split.totals;
        sums.lines = {{std::string(totals_label) + " (" +
                           with_unit(F::UserHeatingEnergy, hundredths_text(t.heating_mwh)) + ", " +
                           with_unit(F::UserHotWaterVolume, hundredths_text(t.hot_water_m3)) + ")",
                       euro(cents_text(t.total))},
                      {caption_name(B::OilAndMaintenance), spending}};
        for (StatementLine& line : split_left_out(t, job.building)) sums.lines.push_back(std::move(line));
        if (t.rounding) {
            // The sign goes into the label and the amount is written without it: a rounding of -3
            // cents is shown as 0,03 under the wording for less.
            const bool less = *t.rounding < 0;
            sums.lines.push_back({rounding_label(split.rule != SharingRule::None, !less),
                                  euro(cents_text(less ? -*t.rounding : *t.rounding))});
        }
    } else {
        // Sums too large to write (no page goes out so): the spending alone.
        sums.lines = {{caption_name(B::OilAndMaintenance), spending}};
    }
    sums.lines.push_back({rule_statement(split, job.building), ""});
    if (split.rule != SharingRule::None) {
        // What is held for readings still to come is named with its users.
        std::string held;
        // Held cost is written between what the users paid and the equals sign, so the line still
        // leads to the spending when some readings are to come. With nothing held the text stays
        // empty and the line is simply the total against the spending.
        if (split.totals && split.totals->held_cost) {
            std::vector<std::string> names;
            for (const std::size_t i : partly_billed(split)) names.push_back(user_name(job.users[i], i));
            held = held_for(names) + euro(cents_text(*split.totals->held_cost));
        }
        const std::string paid = split.totals ? euro(cents_text(split.totals->total)) : std::string();
        sums.lines.push_back({std::string(users_paid_label), paid + held + " = " + spending});
    }
    summary.sections.push_back(std::move(sums));
    std::vector<std::pair<int, std::string>> named;
    // The indices count from 0 and the rows named in the note from 1, so index 0 is passed on as
    // row 1.
    for (const std::size_t i : incomplete_users(job.users, split))
        named.emplace_back(static_cast<int>(i) + 1, job.users[i].name);
    if (!named.empty()) summary.notes.push_back(incomplete_rows(named));
    if (const std::string partly = partly_billed_line(job.users, split); !partly.empty())
        summary.notes.push_back(partly);
    // What the main window pointed out in the figures, for whoever checks the pages.
    if (!job.hints.empty()) {
        StatementSection checked{std::string(hints_heading), {}};
        for (const Hint& hint : job.hints) checked.lines.push_back({hint_named(hint), ""});
        summary.sections.push_back(std::move(checked));
    }
    return summary;
}

// The index must be within both the users and the split's rows, and neither is checked here:
// split_statements calls it only below both sizes and for a costed row.
Statement tenant_statement(const SplitJob& job, std::size_t at) {
    const Split& split = job.split;
    const UserRow& user = job.users[at];
    const SplitRow& row = split.rows[at];
    Statement page = job_page(job.heading, job.when, tenant_title);
    page.recipient = user_name(user, at);
    // Written once and used twice, for the amount due at the top and for the last line of the
    // working, so the two cannot differ.
    const std::string total = row.total ? euro(cents_text(*row.total)) : std::string();
    page.amount_due = std::string(amount_due_label) + ": " + total;

    StatementSection how{std::string(how_heading), {}};
    // Writes one reading's line, quantity times price, and adds any note it calls for to the page.
    // It is called for the heating and then for the hot water, which sets the order of both the
    // lines and the notes.
    const auto priced = [&](std::string_view what, const ControlId& quantity, const std::string& typed,
                            const ControlId& price, const std::optional<PricedLine>& line) {
        // A reading still to come: the line says so, and adds nothing.
        if (!line) {
            how.lines.push_back(
                {std::string(what) + ": " + std::string(missing_reading), std::string(unbilled_line_text)});
            page.notes.push_back(unbilled_line_note(what));
            return;
        }
        // Price and amount both come from the same priced line and not from the building's unit
        // prices, so the product shown is the one this row was billed with.
        how.lines.push_back({std::string(what) + ": " + with_unit(quantity, typed) + " × " +
                                 with_unit(price, price_text(*line)),
                             euro(amount_text(*line))});
        // The note carries the number of decimals of the price, and appears only for a line worked
        // out from the price as shown.
        if (line->from_shown_price) page.notes.push_back(from_shown_price_note(what, line->price_decimals));
    };
    priced(heating_line, F::UserHeatingEnergy, user.heating_mwh, B::HeatingCostPerMwh, row.heating_line);
    priced(hot_water_line, F::UserHotWaterVolume, user.hot_water_m3, B::HotWaterCostPerM3,
           row.hot_water_line);
    // The fixed share is shown as the user's fraction of the shared cost, with the note on
    // rounding beside it, since the product worked out by hand can differ from the whole cents
    // assigned.
    if (split.rule != SharingRule::None) {
        const auto pool = split.totals ? split.totals->shared_cost : std::nullopt;
        const std::string shared = pool ? euro(cents_text(*pool)) : std::string();
        how.lines.push_back({std::string(fixed_line) + ": " + fraction(split, row) + " × " + shared,
                             row.fixed_share ? euro(cents_text(*row.fixed_share)) : std::string()});
        page.notes.push_back(rounding_note(shared));
    }
    how.lines.push_back({std::string(total_line), total});
    page.sections.push_back(std::move(how));

    const Quantities& q = job.building;
    StatementSection building{std::string(building_heading), {}, {}, true};
    // The oil line appears only when the litres can be worked out; the spending and the two
    // building readings below are written in any case.
    if (const auto oil = total_oil_litres(q))
        building.lines.push_back({caption_name(B::TotalOil), with_unit(B::TotalOil, format_fixed(*oil, 2))});
    building.lines.push_back({caption_name(B::OilAndMaintenance), euro(format_fixed(q.SpesaGas, 2))});
    building.lines.push_back(
        {caption_name(F::HeatingEnergy), with_unit(F::HeatingEnergy, format_fixed(q.MWhRiscEff, 2))});
    building.lines.push_back(
        {caption_name(F::HotWaterVolume), with_unit(F::HotWaterVolume, format_fixed(q.AcquaCalda, 2))});
    // Four decimals, as in the summary, so that a user's page and the summary show the same
    // building prices.
    if (const auto prices = unit_prices(q)) {
        building.lines.push_back({caption_name(B::HeatingCostPerMwh),
                                  with_unit(B::HeatingCostPerMwh, format_fixed(prices->heating_per_mwh, 4))});
        building.lines.push_back(
            {caption_name(B::HotWaterCostPerM3),
             with_unit(B::HotWaterCostPerM3, format_fixed(prices->hot_water_per_m3, 4))});
    }
    building.lines.push_back({rule_statement(split, q), ""});
    page.sections.push_back(std::move(building));
    return page;
}

// The summary comes first even when no row is costed. A user without a costed row gets no page,
// and is found only in the summary. The loop stops at the shorter of the two lists, which is what
// keeps tenant_statement within range.
std::vector<Statement> split_statements(const SplitJob& job) {
    std::vector<Statement> pages{split_summary(job)};
    for (std::size_t i = 0; i < job.users.size() && i < job.split.rows.size(); ++i)
        if (job.split.rows[i].costed()) pages.push_back(tenant_statement(job, i));
    return pages;
}

}  // namespace vultero::presentation
