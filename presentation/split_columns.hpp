#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sharing.hpp"

namespace vultero::presentation {

struct UserRow;

// The split's columns: the typed ones, then the computed ones.
enum class SplitColumn {
    Name,
    HeatingMwh,
    HotWaterM3,
    Millesimi,
    PropertyMillesimi,
    Detached,
    Advances,
    HeatingCost,
    HotWaterCost,
    FixedShare,
    OtherCosts,
    Total,
    Balance
};

// What a column holds: the user's name, a figure the user typed, a mark
// the user sets, or an amount the split works out, in cents.
enum class ColumnKind { Name, Figure, Check, Amount };

// Where a column shows: in both ways of sharing; at the calculation's
// price only with a rule that shares the rest, or only with the millesimi;
// in the season's account only, or only where an item goes by property
// millesimi, or only with advances.
enum class ShownWith { Every, AnyRule, Millesimi, Account, AccountProperty, AccountAdvances };

// One column of the split: its header, what it holds, the text of a typed
// one in a user's row, the decimals its sum shows, and under which rule the
// table has it. The table lists them in the window's order.
struct SplitColumnEntry {
    SplitColumn column;
    std::string_view header;
    ColumnKind kind;
    std::string UserRow::*typed;  // null for a mark or a computed column
    int sum_decimals;
    ShownWith shown;
    // The header in the season's account, where it differs.
    std::string_view account_header{};
    // A typed column's key among a user's entries in a document, and whether
    // the document holds it only when not empty (the season's account's
    // columns, which a document of version 1 has not); a mark's flag.
    std::string_view document_key{};
    bool kept_when_empty = true;
    bool UserRow::*mark = nullptr;
};

std::span<const SplitColumnEntry> split_column_table();
const SplitColumnEntry& entry_of(SplitColumn column);

// The table's columns under `rule`: the millesimi with their rule, the
// fixed share with any rule.
std::vector<SplitColumn> split_columns(SharingRule rule);
// The table's columns in the season's account: the heating millesimi and
// the detached mark always, the property millesimi where an item takes
// them, the advances and the balance where the users paid any.
std::vector<SplitColumn> account_columns(bool property_millesimi, bool advances);
// A column's header in the season's account: the heating readings in MWh
// or in the allocators' units.
std::string_view account_header(SplitColumn column, bool in_units);
bool typed(SplitColumn column);
// Their headers: "Utente", the window's captions of the user's two fields
// and two cost boxes, "Millesimi", "quota fissa" and "Totale dovuto".
std::string_view split_header(SplitColumn column);

}  // namespace vultero::presentation
