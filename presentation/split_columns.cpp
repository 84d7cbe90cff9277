/*
 * Answers questions about the split's columns from one static table: which ones a view shows,
 * under what header, and whether the user fills them in. The two column lists filter the table by
 * its condition of showing and keep its order, while the header and typed queries look up a single
 * row by the column's enumeration value. A new column therefore needs its enumerator and its table
 * row at the same position.
 */
#include "split_columns.hpp"

#include <algorithm>
#include <array>

#include "form_layout.hpp"
#include "job_document.hpp"
#include "messages.hpp"
#include "user_split.hpp"

namespace vultero::presentation {

// The array is static, so the span returned here and the references from entry_of stay valid after
// the call.
std::span<const SplitColumnEntry> split_column_table() {
    using enum SplitColumn;
    using K = ColumnKind;
    using S = ShownWith;
    namespace keys = document_keys;
    static const std::array<SplitColumnEntry, 13> table{{
        {Name, user_header, K::Name, &UserRow::name, 0, S::Every, {}, keys::name},
        {HeatingMwh,
         caption_of(InputField::UserHeatingEnergy),
         K::Figure,
         &UserRow::heating_mwh,
         2,
         S::Every,
         {},
         keys::heating_mwh},
        {HotWaterM3,
         caption_of(InputField::UserHotWaterVolume),
         K::Figure,
         &UserRow::hot_water_m3,
         2,
         S::Every,
         {},
         keys::hot_water_m3},
        {Millesimi, millesimi_header, K::Figure, &UserRow::millesimi, 3, S::Millesimi, {}, keys::millesimi},
        {PropertyMillesimi,
         property_millesimi_header,
         K::Figure,
         &UserRow::property_millesimi,
         3,
         S::AccountProperty,
         {},
         keys::property_millesimi,
         false},
        {Detached,
         detached_header,
         K::Check,
         nullptr,
         0,
         S::Account,
         {},
         keys::detached,
         false,
         &UserRow::detached},
        {Advances,
         advances_header,
         K::Figure,
         &UserRow::advances,
         2,
         S::AccountAdvances,
         {},
         keys::advances,
         false},
        {HeatingCost, caption_of(ResultBox::UserHeatingCost), K::Amount, nullptr, 2, S::Every,
         heating_by_reading_header},
        {HotWaterCost, caption_of(ResultBox::UserHotWaterCost), K::Amount, nullptr, 2, S::Every,
         hot_water_by_reading_header},
        {FixedShare, fixed_share_header, K::Amount, nullptr, 2, S::AnyRule},
        {OtherCosts, other_costs_header, K::Amount, nullptr, 2, S::Account},
        {Total, total_header, K::Amount, nullptr, 2, S::Every},
        {Balance, balance_header, K::Amount, nullptr, 2, S::AccountAdvances},
    }};
    return table;
}

// The index is not checked against the table's size, so the argument has to be one of the
// enumerators.
const SplitColumnEntry& entry_of(SplitColumn column) {
    // The table lists the columns in the enumeration's order: a column's
    // row is at its value, as the test of the table checks.
    return split_column_table()[static_cast<std::size_t>(column)];
}

// With no rule this gives the six columns shown everywhere; equal parts add the fixed share, and
// the millesimi add both their own column and the fixed share. The columns kept for the season's
// account match none of the conditions.
std::vector<SplitColumn> split_columns(SharingRule rule) {
    std::vector<SplitColumn> columns;
    for (const SplitColumnEntry& entry : split_column_table())
        if (entry.shown == ShownWith::Every ||
            (entry.shown == ShownWith::AnyRule && rule != SharingRule::None) ||
            (entry.shown == ShownWith::Millesimi && rule == SharingRule::Millesimi))
            columns.push_back(entry.column);
    return columns;
}

// Works by exclusion, unlike split_columns: a column is left out only when its condition is one of
// the two tested here and its flag is false. With both flags false, ten of the thirteen remain.
std::vector<SplitColumn> account_columns(bool property_millesimi, bool advances) {
    std::vector<SplitColumn> columns;
    for (const SplitColumnEntry& entry : split_column_table()) {
        switch (entry.shown) {
        case ShownWith::AccountProperty:
            // Inside the switch, continue goes on to the loop's next entry and so skips the push
            // below, while break leads to it.
            if (!property_millesimi) continue;
            break;
        case ShownWith::AccountAdvances:
            if (!advances) continue;
            break;
        // Columns tied to a sharing rule pass here too, so the account lists the millesimi and the
        // fixed share without being given a rule.
        default: break;
        }
        columns.push_back(entry.column);
    }
    return columns;
}

std::string_view account_header(SplitColumn column, bool in_units) {
    // The units replace only the heating reading's header, and this has to come before the table
    // is asked, as the table holds a single account header for each column.
    if (column == SplitColumn::HeatingMwh && in_units) return heating_units_header;
    const SplitColumnEntry& entry = entry_of(column);
    return entry.account_header.empty() ? entry.header : entry.account_header;
}

bool typed(SplitColumn column) {
    const SplitColumnEntry& entry = entry_of(column);
    // The detached mark has no text member, yet the user sets it, so its kind is tested as well.
    // The name has a text member and counts as typed: callers that treat it apart must test for it
    // first.
    return entry.typed != nullptr || entry.kind == ColumnKind::Check;
}

std::string_view split_header(SplitColumn column) { return entry_of(column).header; }

}  // namespace vultero::presentation
