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

double shown_value(const std::string& text) {
    const ParsedNumber number = parse_number(text);
    return std::holds_alternative<double>(number) ? std::get<double>(number) : 0;
}

}  // namespace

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

SplitRow split_row(const Quantities& building, const UserRow& user) {
    SplitRow row;
    if (user.empty()) return row;
    const ParsedNumber user_mwh = parse_number(user.heating_mwh), user_m3 = parse_number(user.hot_water_m3);
    // A text that is there must be a number, even in a row still being typed;
    // one that is not there is missing once the row has anything.
    const auto check = [&row](const std::string& text, const ParsedNumber& parsed, SplitColumn column) {
        if (text.empty()) row.missing.push_back(column);
        else if (!std::holds_alternative<double>(parsed)) row.bad.push_back(column);
    };
    check(user.heating_mwh, user_mwh, SplitColumn::HeatingMwh);
    check(user.hot_water_m3, user_m3, SplitColumn::HotWaterM3);
    if (!row.bad.empty() || !row.missing.empty() || !user.unread.empty()) return row;
    const auto share = user_share(building, std::get<double>(user_mwh), std::get<double>(user_m3));
    if (const auto* fault = std::get_if<ArithmeticFault>(&share)) {
        row.fault = *fault;
        return row;
    }
    const UserShare& costs = std::get<UserShare>(share);
    row.heating_cost = costs.heating;
    row.hot_water_cost = costs.hot_water;
    row.total = costs.total;
    // The sums add up the costs as the column shows them, to the cent.
    row.counted = {std::get<double>(user_mwh), std::get<double>(user_m3), shown_value(costs.heating),
                   shown_value(costs.hot_water), shown_value(costs.total)};
    return row;
}

void sum_rows(const Quantities& building, Split& split) {
    split.totals = {};
    split.too_large.reset();
    Checked mwh = 0, m3 = 0, heating = 0, hot_water = 0, total = 0;
    for (std::size_t i = 0; i < split.rows.size(); ++i) {
        const SplitRow& row = split.rows[i];
        if (row.total.empty()) continue;
        mwh = mwh + row.counted.mwh;
        m3 = m3 + row.counted.m3;
        heating = heating + row.counted.heating;
        hot_water = hot_water + row.counted.hot_water;
        total = total + row.counted.total;
        if (mwh.fault() || m3.fault() || heating.fault() || hot_water.fault() || total.fault()) {
            split.too_large = SumsTooLarge{i};
            return;
        }
    }
    const Checked unsplit_cost = Checked(building.SpesaGas) - total,
                  unsplit_mwh = Checked(building.MWhRiscEff) - mwh,
                  unsplit_m3 = Checked(building.AcquaCalda) - m3;
    // Nothing that is not a number is ever written.
    if (unsplit_cost.fault() || unsplit_mwh.fault() || unsplit_m3.fault()) {
        split.too_large = SumsTooLarge{};
        return;
    }
    split.totals = {fixed(mwh.value()),         fixed(m3.value()),        fixed(heating.value()),
                    fixed(hot_water.value()),   fixed(total.value()),     fixed(unsplit_cost.value()),
                    fixed(unsplit_mwh.value()), fixed(unsplit_m3.value())};
}

Split split_costs(const Quantities& building, std::span<const UserRow> users) {
    Split split;
    split.rows.reserve(users.size());
    for (const UserRow& user : users) split.rows.push_back(split_row(building, user));
    sum_rows(building, split);
    return split;
}

std::vector<std::size_t> incomplete_users(std::span<const UserRow> users, const Split& split) {
    std::vector<std::size_t> incomplete;
    for (std::size_t i = 0; i < users.size() && i < split.rows.size(); ++i)
        if (!users[i].empty() && split.rows[i].total.empty()) incomplete.push_back(i);
    return incomplete;
}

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

std::string split_gaps(const SplitTotals& t, const Quantities& building) {
    const std::string spending =
        building_cost_label() + ": " + with_unit(ResultBox::OilAndMaintenance, fixed(building.SpesaGas));
    if (t.total.empty()) return spending;
    // The labels of the MWh and the cubic metres name their unit already.
    return spending + "\n" + std::string(unsplit_cost_label) + ": " +
           with_unit(ResultBox::OilAndMaintenance, t.unsplit_cost) + "\n" + std::string(unsplit_mwh_label) +
           ": " + italian_number(t.unsplit_mwh) + "; " + std::string(unsplit_m3_label) + ": " +
           italian_number(t.unsplit_m3);
}

CalculationCopy copy_split(std::span<const UserRow> users, const Split& split, const Quantities& building) {
    CalculationCopy copy;
    // Every number in one form, as the window shows it: Italian in the
    // plain text, the spreadsheet's own in the html.
    const auto add = [&](const std::vector<std::string>& cells, bool header) {
        std::string line;
        copy.html += "<tr>";
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const bool text = header || i == 0 || !std::holds_alternative<double>(parse_number(cells[i]));
            line += (i ? "\t" : "") + (text ? cells[i] : italian_number(cells[i]));
            copy.html += text ? "<td>" + html_escaped(cells[i]) + "</td>" : html_local_cell(cells[i]);
        }
        copy.plain += line + "\n";
        copy.html += "</tr>\n";
    };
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
    for (std::size_t i = 0; i < users.size() && i < split.rows.size(); ++i) {
        const SplitRow& row = split.rows[i];
        add({users[i].name, users[i].heating_mwh, users[i].hot_water_m3, row.heating_cost, row.hot_water_cost,
             row.total},
            false);
    }
    add(across([&](SplitColumn column) { return split_total(split.totals, column); }), false);
    const SplitTotals& t = split.totals;
    add({building_cost_label(), fixed(building.SpesaGas)}, false);
    add({std::string(unsplit_cost_label), t.unsplit_cost}, false);
    add({std::string(unsplit_mwh_label), t.unsplit_mwh}, false);
    add({std::string(unsplit_m3_label), t.unsplit_m3}, false);
    copy.html += "</table></body></html>\n";
    return copy;
}

std::vector<Statement> split_statements(std::span<const UserRow> users, const Split& split,
                                        const ShownTexts& shown, const Quantities& building,
                                        const CalculationTime& when) {
    std::vector<Statement> pages;
    Statement summary = compose_statement({}, {}, when);
    summary.title = std::string(window_title) + " - " + std::string(split_title);
    using F = InputField;
    using B = ResultBox;
    // Who, with the user's figures in their units: "Rossi (2,72 MWh, 24,3 mc)".
    const auto with_figures = [](std::string who, const std::string& mwh, const std::string& m3) {
        return who + " (" + with_unit(F::UserHeatingEnergy, mwh) + ", " +
               with_unit(F::UserHotWaterVolume, m3) + ")";
    };
    StatementSection each{std::string(split_users_heading), {}};
    for (std::size_t i = 0; i < users.size() && i < split.rows.size(); ++i) {
        if (split.rows[i].total.empty()) continue;
        each.lines.push_back(
            {with_figures(user_name(users[i], i), users[i].heating_mwh, users[i].hot_water_m3),
             with_unit(B::UserTotalCost, split.rows[i].total)});
    }
    const SplitTotals& t = split.totals;
    StatementSection sums{std::string(split_totals_heading), {}};
    sums.lines = {{with_figures(std::string(totals_label), t.heating_mwh, t.hot_water_m3),
                   with_unit(B::UserTotalCost, t.total)},
                  {building_cost_label(), with_unit(B::OilAndMaintenance, fixed(building.SpesaGas))},
                  {std::string(unsplit_cost_label), with_unit(B::OilAndMaintenance, t.unsplit_cost)},
                  {std::string(unsplit_mwh_label), with_unit(F::HeatingEnergy, t.unsplit_mwh)},
                  {std::string(unsplit_m3_label), with_unit(F::HotWaterVolume, t.unsplit_m3)}};
    summary.sections = {std::move(each), std::move(sums)};
    pages.push_back(std::move(summary));
    for (std::size_t i = 0; i < users.size() && i < split.rows.size(); ++i) {
        const SplitRow& row = split.rows[i];
        if (row.total.empty()) continue;
        ShownTexts user = shown;
        user.fields[static_cast<std::size_t>(InputField::UserHeatingEnergy)] = users[i].heating_mwh;
        user.fields[static_cast<std::size_t>(InputField::UserHotWaterVolume)] = users[i].hot_water_m3;
        user.boxes[static_cast<std::size_t>(ResultBox::UserHeatingCost)] = row.heating_cost;
        user.boxes[static_cast<std::size_t>(ResultBox::UserHotWaterCost)] = row.hot_water_cost;
        user.boxes[static_cast<std::size_t>(ResultBox::UserTotalCost)] = row.total;
        Statement page = compose_statement(controls(), user, when);
        page.title += " - " + user_name(users[i], i);
        pages.push_back(std::move(page));
    }
    return pages;
}

}  // namespace vultero::layout
