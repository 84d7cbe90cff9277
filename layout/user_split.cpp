/*
 * Shares a building's costs among its users and turns the outcome into warnings, a copy in plain
 * text and HTML, and statement pages. split_costs comes first: it gives one row for each user, in
 * the same order, and the totals that the other functions read. A row has costs only when its
 * total is not empty, which is how the later functions tell users to show from users to report.
 * Totals are kept as text with two decimals, so a minus sign in front of an unsplit figure is what
 * marks an excess.
 */
#include "user_split.hpp"

#include "form_layout.hpp"
#include "messages.hpp"
#include "vultero/checked.hpp"
#include "vultero/number_text.hpp"

namespace vultero::layout {
namespace {

// The building's spending, as the window's box for it is captioned.
std::string building_cost_label() { return single_blanks(caption_of(ResultBox::OilAndMaintenance)); }

std::string fixed(double value) { return format_fixed(value, 2); }

// An unsplit figure below zero, as written: what the users have past the building.
bool below_zero(const std::string& unsplit) { return !unsplit.empty() && unsplit.front() == '-'; }

// The pointer leads into `excesses` and lasts no longer than it does; null means the users have
// not gone past the building in that figure.
const Excess* excess_of(const std::vector<Excess>& excesses, Beyond what) {
    for (const Excess& excess : excesses)
        if (excess.what == what) return &excess;
    return nullptr;
}

std::string_view beyond_word(Beyond what) {
    switch (what) {
    case Beyond::HeatingMwh: return beyond_heating;
    case Beyond::HotWaterM3: return beyond_hot_water;
    case Beyond::Cost: return beyond_costs;
    }
    return {};
}

// The building's figure an excess is written in the unit of.
ControlId measured_as(Beyond what) {
    switch (what) {
    case Beyond::HeatingMwh: return InputField::HeatingEnergy;
    case Beyond::HotWaterM3: return InputField::HotWaterVolume;
    case Beyond::Cost: return ResultBox::OilAndMaintenance;
    }
    return ResultBox::OilAndMaintenance;
}

std::string excess_sentence(const Excess& e) {
    const ControlId unit = measured_as(e.what);
    return split_excess(beyond_word(e.what), with_unit(unit, e.users), with_unit(unit, e.building),
                        with_unit(unit, e.excess));
}

// A text that is no number counts as 0 and leaves the sum as it was.
double shown_value(const std::string& text) {
    const ParsedNumber number = parse_number(text);
    return std::holds_alternative<double>(number) ? std::get<double>(number) : 0;
}

}  // namespace

// `at` counts from 0 and the name from 1, so a nameless user at index 0 is "Utente 1".
std::string user_name(const UserRow& user, std::size_t at) {
    return user.name.empty() ? std::string(user_header) + " " + std::to_string(at + 1) : user.name;
}

std::string_view split_header(SplitColumn column) {
    switch (column) {
    case SplitColumn::Name: return user_header;
    case SplitColumn::HeatingMwh: return caption_of(InputField::UserHeatingEnergy);
    case SplitColumn::HotWaterM3: return caption_of(InputField::UserHotWaterVolume);
    case SplitColumn::HeatingCost: return caption_of(ResultBox::UserHeatingCost);
    case SplitColumn::HotWaterCost: return caption_of(ResultBox::UserHotWaterCost);
    case SplitColumn::Total: return caption_of(ResultBox::UserTotalCost);
    }
    return {};
}

Split split_costs(const Quantities& building, std::span<const UserRow> users) {
    Split split;
    Checked mwh = 0, m3 = 0, heating = 0, hot_water = 0, total = 0;
    for (const UserRow& user : users) {
        // Added before any check, so that row i belongs to user i even when the loop skips the
        // rest. The reference holds for this pass only, as the next emplace_back may move the
        // rows.
        SplitRow& row = split.rows.emplace_back();
        const ParsedNumber user_mwh = parse_number(user.heating_mwh),
                           user_m3 = parse_number(user.hot_water_m3);
        // A text that is there must be a number, even in a row still being typed.
        const auto number = [](const std::string& text, const ParsedNumber& parsed) {
            return text.empty() || std::holds_alternative<double>(parsed);
        };
        // Only the first wrong cell is recorded: with both figures wrong, the heating one is
        // named.
        if (!number(user.heating_mwh, user_mwh)) row.bad = SplitColumn::HeatingMwh;
        else if (!number(user.hot_water_m3, user_m3)) row.bad = SplitColumn::HotWaterM3;
        // The std::get calls below rely on this test: past it both texts are filled and both
        // parsed to a double. A row skipped here has no costs and adds nothing to the sums.
        if (row.bad || !user.unread.empty() || user.heating_mwh.empty() || user.hot_water_m3.empty())
            continue;
        const auto share = user_share(building, std::get<double>(user_mwh), std::get<double>(user_m3));
        if (const auto* fault = std::get_if<ArithmeticFault>(&share)) {
            // The fault stays with its own row, and the users after it are still computed.
            row.fault = *fault;
            continue;
        }
        const UserShare& costs = std::get<UserShare>(share);
        row.heating_cost = costs.heating;
        row.hot_water_cost = costs.hot_water;
        row.total = costs.total;
        // Consumption is summed unrounded, unlike the costs: 0.004 and 0.004 come to 0.01 in the
        // total, not 0.00.
        mwh = mwh + std::get<double>(user_mwh);
        m3 = m3 + std::get<double>(user_m3);
        // The sums add up the costs as the column shows them, to the cent.
        heating = heating + shown_value(costs.heating);
        // Two costs shown as 10.33 therefore total 20.66, even where 10.334 each would have come
        // to 20.67. Anyone adding up the column by hand gets the same figure.
        hot_water = hot_water + shown_value(costs.hot_water);
        total = total + shown_value(costs.total);
        // The first row at which a sum fails is kept and later ones do not replace it. The index
        // is that of the row just added, counted from 0; the loop goes on, so the rows after it
        // still get their costs.
        if (!split.too_large &&
            (mwh.fault() || m3.fault() || heating.fault() || hot_water.fault() || total.fault()))
            split.too_large = SumsTooLarge{split.rows.size() - 1};
    }
    // What the users leave of the building's figures: 100.00 spent less 90.00 shared leaves 10.00,
    // and a result below zero means that the users went past the building.
    const Checked unsplit_cost = Checked(building.SpesaGas) - total,
                  unsplit_mwh = Checked(building.MWhRiscEff) - mwh,
                  unsplit_m3 = Checked(building.AcquaCalda) - m3;
    // The users' sums were all in range and only the difference failed, so no row is named.
    if (!split.too_large && (unsplit_cost.fault() || unsplit_mwh.fault() || unsplit_m3.fault()))
        split.too_large = SumsTooLarge{};
    // Nothing that is not a number is ever written.
    if (split.too_large) return split;
    // The values fill SplitTotals by position and are all strings, so two of them swapped would
    // still compile. Without any user with costs the sums are "0.00" and the unsplit figures are
    // the building's own; the totals stay empty only when a sum was too large.
    split.totals = {fixed(mwh.value()),         fixed(m3.value()),        fixed(heating.value()),
                    fixed(hot_water.value()),   fixed(total.value()),     fixed(unsplit_cost.value()),
                    fixed(unsplit_mwh.value()), fixed(unsplit_m3.value())};
    return split;
}

// Lists the users who have something in their row but no costs, whether for a missing figure, a
// wrong or unread cell or a fault. Rows with nothing in them are passed over. The indices count
// from 0 and ascend, which split_statements needs.
std::vector<std::size_t> incomplete_users(std::span<const UserRow> users, const Split& split) {
    std::vector<std::size_t> incomplete;
    // The second bound keeps the index valid when the split was made from fewer users.
    for (std::size_t i = 0; i < users.size() && i < split.rows.size(); ++i)
        if (!users[i].empty() && split.rows[i].total.empty()) incomplete.push_back(i);
    return incomplete;
}

// Finds at most one excess for each of the three figures, in a fixed order: heating, hot water,
// cost. The excess is the unsplit text without its minus, so "-2.00" gives "2.00". Empty totals,
// left by sums too large, give no excess.
std::vector<Excess> split_excesses(const SplitTotals& t, const Quantities& building) {
    std::vector<Excess> found;
    const auto check = [&](Beyond what, const std::string& users, double own, const std::string& unsplit) {
        if (below_zero(unsplit)) found.push_back({what, users, fixed(own), unsplit.substr(1)});
    };
    check(Beyond::HeatingMwh, t.heating_mwh, building.MWhRiscEff, t.unsplit_mwh);
    check(Beyond::HotWaterM3, t.hot_water_m3, building.AcquaCalda, t.unsplit_m3);
    check(Beyond::Cost, t.total, building.SpesaGas, t.unsplit_cost);
    return found;
}

// One sentence to a line with no line break at the end; empty when the users stay within the
// building's figures.
std::string split_warning(const SplitTotals& totals, const Quantities& building) {
    std::string lines;
    for (const Excess& excess : split_excesses(totals, building))
        lines += (lines.empty() ? "" : "\n") + excess_sentence(excess);
    return lines;
}

// An empty answer means that there is nothing to ask: no user lacks costs and no figure is
// exceeded.
std::string split_print_question(std::span<const UserRow> users, const Split& split,
                                 const Quantities& building, bool printing) {
    // The first few are named: the manager finds the rest in the table.
    constexpr std::size_t named = 3;
    const std::vector<std::size_t> without_costs = incomplete_users(users, split);
    std::vector<std::string> first, excesses;
    for (std::size_t i = 0; i < without_costs.size() && i < named; ++i)
        first.push_back(split_user_named(users[without_costs[i]].name, without_costs[i] + 1));
    for (const Excess& excess : split_excesses(split.totals, building))
        excesses.push_back(excess_sentence(excess));
    if (without_costs.empty() && excesses.empty()) return {};
    // The full count goes along with the few names: with five users without costs, 5 is passed and
    // three are named.
    return split_pages_question(without_costs.size(), first, excesses, printing);
}

// When the sums were too large every column but the name's gives an empty text.
std::string split_total(const SplitTotals& t, SplitColumn column) {
    switch (column) {
    case SplitColumn::Name: return std::string(totals_label);
    case SplitColumn::HeatingMwh: return t.heating_mwh;
    case SplitColumn::HotWaterM3: return t.hot_water_m3;
    case SplitColumn::HeatingCost: return t.heating_cost;
    case SplitColumn::HotWaterCost: return t.hot_water_cost;
    case SplitColumn::Total: return t.total;
    }
    return {};
}

// Tells what the split leaves over, below the building's spending. An exceeded figure is left out
// here, as its unsplit text is negative; split_warning puts that one into words.
std::string split_gaps(const SplitTotals& t, const Quantities& building) {
    const std::string spending =
        building_cost_label() + ": " + with_unit(ResultBox::OilAndMaintenance, fixed(building.SpesaGas));
    // Without totals there is nothing to compare, but the spending is the building's own figure
    // and still stands.
    if (t.total.empty()) return spending;
    const std::vector<Excess> excesses = split_excesses(t, building);
    std::string text = spending;
    if (!excess_of(excesses, Beyond::Cost))
        text += "\n" + std::string(unsplit_cost_label) + ": " +
                with_unit(ResultBox::OilAndMaintenance, t.unsplit_cost);
    // The labels of the MWh and the cubic metres name their unit already.
    std::string figures;
    if (!excess_of(excesses, Beyond::HeatingMwh))
        figures = std::string(unsplit_mwh_label) + ": " + italian_number(t.unsplit_mwh);
    // Both quantities share one line, and the "; " appears only when the heating figure is there
    // before it.
    if (!excess_of(excesses, Beyond::HotWaterM3))
        figures += (figures.empty() ? "" : "; ") + std::string(unsplit_m3_label) + ": " +
                   italian_number(t.unsplit_m3);
    return figures.empty() ? text : text + "\n" + figures;
}

// Each row is written to the plain text and to the HTML in the same call of `add`, so the two
// always hold the same cells in the same order.
CalculationCopy copy_split(std::span<const UserRow> users, const Split& split, const Quantities& building) {
    CalculationCopy copy;
    const auto add = [&](const std::vector<std::string>& cells, bool header) {
        std::string line;
        copy.html += "<tr>";
        for (std::size_t i = 0; i < cells.size(); ++i) {
            line += (i ? "\t" : "") + cells[i];
            // Headers and the first cell of a row are written as text, even a name made of digits;
            // the other cells are left to html_cell.
            copy.html += header || i == 0 ? "<td>" + html_escaped(cells[i]) + "</td>" : html_cell(cells[i]);
        }
        copy.plain += line + "\n";
        copy.html += "</tr>\n";
    };
    // This assigns rather than appends, so it has to come before the first `add`, whose row would
    // otherwise be lost.
    copy.html =
        "<html xmlns:x=\"urn:schemas-microsoft-com:office:excel\"><head><meta charset=\"utf-8\"><title>" +
        std::string(split_title) + "</title></head><body><table>\n";
    // A row of the table's six columns, each cell from `cell_of`.
    const auto across = [](auto cell_of) {
        std::vector<std::string> cells;
        for (int column = 0; column < split_column_count; ++column)
            cells.emplace_back(cell_of(static_cast<SplitColumn>(column)));
        return cells;
    };
    add(across(split_header), true);
    // Users without costs are copied too, with the texts of their figures as they stand and empty
    // cost cells.
    for (std::size_t i = 0; i < users.size() && i < split.rows.size(); ++i) {
        const SplitRow& row = split.rows[i];
        add({users[i].name, users[i].heating_mwh, users[i].hot_water_m3, row.heating_cost, row.hot_water_cost,
             row.total},
            false);
    }
    add(across([&](SplitColumn column) { return split_total(split.totals, column); }), false);
    const SplitTotals& t = split.totals;
    // From here a row has two cells, a label and a figure. The unsplit figures keep their minus
    // sign when the users went past the building.
    add({building_cost_label(), fixed(building.SpesaGas)}, false);
    add({std::string(unsplit_cost_label), t.unsplit_cost}, false);
    add({std::string(unsplit_mwh_label), t.unsplit_mwh}, false);
    add({std::string(unsplit_m3_label), t.unsplit_m3}, false);
    copy.html += "</table></body></html>\n";
    return copy;
}

// Gives the summary first, then a page for each user with costs in the table's order: three users
// of whom one lacks a reading make three pages.
std::vector<Statement> split_statements(std::span<const UserRow> users, const Split& split,
                                        const ShownTexts& shown, const Quantities& building,
                                        const CalculationTime& when) {
    std::vector<Statement> pages;
    // Called for its line of date and time: the title and the sections are replaced below.
    Statement summary = compose_statement({}, {}, when);
    summary.title = std::string(window_title) + " - " + std::string(split_title);
    using F = InputField;
    using B = ResultBox;
    // Who, with the user's figures in their units: "Rossi (2,72 MWh, 24,3 mc)".
    const auto with_figures = [](std::string who, const std::string& mwh, const std::string& m3) {
        return who + " (" + with_unit(F::UserHeatingEnergy, mwh) + ", " +
               with_unit(F::UserHotWaterVolume, m3) + ")";
    };
    // Every user is on the summary: one without costs, with the word for it.
    const std::vector<std::size_t> without_costs = incomplete_users(users, split);
    // Walks the ascending indices in step with the loop below and moves on only at a match, so
    // each user without costs is met once.
    auto missing = without_costs.begin();
    StatementSection each{std::string(split_users_heading), {}};
    for (std::size_t i = 0; i < users.size() && i < split.rows.size(); ++i) {
        if (missing != without_costs.end() && *missing == i) {
            each.lines.push_back({user_name(users[i], i), std::string(missing_reading)});
            ++missing;
        }
        // Stops the users just listed as missing, and also the empty rows, which get no line at
        // all.
        if (split.rows[i].total.empty()) continue;
        each.lines.push_back(
            {with_figures(user_name(users[i], i), users[i].heating_mwh, users[i].hot_water_m3),
             with_unit(B::UserTotalCost, split.rows[i].total)});
    }
    const SplitTotals& t = split.totals;
    StatementSection sums{std::string(split_totals_heading), {}};
    sums.lines = {{with_figures(std::string(totals_label), t.heating_mwh, t.hot_water_m3),
                   with_unit(B::UserTotalCost, t.total)},
                  {building_cost_label(), with_unit(B::OilAndMaintenance, fixed(building.SpesaGas))}};
    // What the split leaves out, or what the users have past the building.
    const std::vector<Excess> excesses = split_excesses(t, building);
    // The label and the figure change together: "-2.00" unsplit appears as an excess of 2.00,
    // while "2.00" keeps the given label. Either way the figure yields one line.
    const auto left_out = [&](Beyond what, std::string_view label, const std::string& unsplit) {
        if (const Excess* excess = excess_of(excesses, what))
            return StatementLine{split_excess_label(beyond_word(what)),
                                 with_unit(measured_as(what), excess->excess)};
        return StatementLine{std::string(label), with_unit(measured_as(what), unsplit)};
    };
    sums.lines.push_back(left_out(Beyond::Cost, unsplit_cost_label, t.unsplit_cost));
    sums.lines.push_back(left_out(Beyond::HeatingMwh, unsplit_mwh_label, t.unsplit_mwh));
    sums.lines.push_back(left_out(Beyond::HotWaterM3, unsplit_m3_label, t.unsplit_m3));
    summary.sections = {std::move(each), std::move(sums)};
    pages.push_back(std::move(summary));
    // The same test as on the summary, so the users with a cost there are those with a page here.
    for (std::size_t i = 0; i < users.size() && i < split.rows.size(); ++i) {
        const SplitRow& row = split.rows[i];
        if (row.total.empty()) continue;
        // A new copy for each user, so nothing carries over from the page before. Only the user's
        // two fields and three boxes are replaced; all other texts are those passed in.
        ShownTexts user = shown;
        user.fields[static_cast<std::size_t>(InputField::UserHeatingEnergy)] = users[i].heating_mwh;
        user.fields[static_cast<std::size_t>(InputField::UserHotWaterVolume)] = users[i].hot_water_m3;
        user.boxes[static_cast<std::size_t>(ResultBox::UserHeatingCost)] = row.heating_cost;
        user.boxes[static_cast<std::size_t>(ResultBox::UserHotWaterCost)] = row.hot_water_cost;
        user.boxes[static_cast<std::size_t>(ResultBox::UserTotalCost)] = row.total;
        Statement page = compose_statement(controls(), user, when);
        // A nameless user is numbered by place in the table, not among the pages, so the name
        // matches the one on the summary.
        page.title += " - " + user_name(users[i], i);
        pages.push_back(std::move(page));
    }
    return pages;
}

}  // namespace vultero::layout
