#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "season_account.hpp"

namespace vultero::presentation {

// The season's account's texts, made from its numbers.

// A criterion as the window's list and the pages name it.
std::string_view criterion_name(Criterion criterion);

// A user's cell in `column` of the account's table: as typed ("sì" for a
// detached flat), or as worked out, in the calculation's form ("1736.19").
std::string account_cell(const UserRow& user, const std::optional<AccountRow>& row, SplitColumn column);

// The totals row's cell: the users' sums, to two decimals (the millesimi
// to three); "Totale" under the name; none for the mark.
std::string account_total(const Account& account, std::span<const UserRow> users, SplitColumn column);

// What stops the account, naming the field, the item or the user's row.
std::string account_stop_message(const AccountStop& stop, std::span<const UserRow> users,
                                 const AccountSettings& settings);

// How the heating and the hot water were shared, as every page states it:
// "Quota fissa riscaldamento 30 % di 14.468,24 € = 4.340,47 €, per millesimi
// di riscaldamento; quota a consumo 10.127,77 € in proporzione alle letture".
std::string heating_rule_line(const Account& account);
std::string hot_water_rule_line(const Account& account);

// The line under the account's table: the pools, the items and the
// season's spending, which the users pay; empty when the account stops.
std::string season_line(const Account& account);

// The warning of a fixed heating share above half; empty at most half.
std::string over_half_warning(const Account& account);
// What the window warns of and asks about before the pages go out: a
// fixed heating share above half, and heating millesimi, or property
// millesimi where an item takes them, that miss 1000.
std::vector<std::string> account_warnings(const Account& account, const AccountSettings& settings);

// A part as a fraction of its whole: "400/1000", "20/60", "1/3".
std::string thousandths_fraction(std::int64_t part, std::int64_t whole);
std::string millionths_fraction(std::int64_t part, std::int64_t whole);

// The real cost as each page states it: "Spesa effettiva del gasolio:
// 14.300,00 litri × 1,3757 €/l = 19.672,51 €".
std::string real_cost_line(const FuelSeason& season);
// The summary's lines of the season's oil: the litres burnt and how, the
// average price, the calculation's estimate against them and the
// efficiency they imply, and that the stock left is not charged.
std::vector<std::string> fuel_lines(const FuelSeason& season, double typed_efficiency);
// What stops the reconciliation, naming the figure or the delivery.
std::string fuel_stop_message(const FuelStop& stop);

// The line of the readings estimated, naming their users; empty for none.
std::string estimated_readings_line(std::span<const UserRow> users);

}  // namespace vultero::presentation
