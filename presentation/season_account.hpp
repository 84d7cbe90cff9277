#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "fuel_season.hpp"
#include "user_split.hpp"
#include "vultero/quantities.hpp"

namespace vultero::presentation {

// How the season's heating is shared: each reading at the calculation's
// unit price, the rest by the "Spese non misurate" rule (the split as it
// always was); or a declared fixed share by heating millesimi and the rest
// in proportion to the readings, hot water the same way, and every other
// cost item by its own criterion.
enum class HeatingSharing { AtCalculationPrice, FixedAndConsumption };

// What the heating readings count: MWh, or units of the heat-cost
// allocators on the radiators, which have no price of their own.
enum class ReadingUnit { Mwh, Units };

// How a cost item is shared among the users.
enum class Criterion { HeatingMillesimi, PropertyMillesimi, EqualParts, WithHeatingConsumption };

// A cost item of the season besides the oil: a name, its amount as typed,
// and its criterion.
struct CostItem {
    std::string name, amount;
    Criterion criterion = Criterion::EqualParts;
    bool operator==(const CostItem&) const = default;
};

// The account's settings. The maintenance is the main window's "Manut.
// Caldaia", shared by its own criterion; `items` are the others.
struct AccountSettings {
    HeatingSharing sharing = HeatingSharing::AtCalculationPrice;
    // Percentages as typed, from 0 to 100; the heating's must be typed.
    std::string fixed_heating_percent{}, fixed_hot_water_percent{"0"};
    ReadingUnit heating_unit = ReadingUnit::Mwh;
    Criterion maintenance = Criterion::HeatingMillesimi;
    std::vector<CostItem> items{};
    // Whether the users' table has the advances paid in the season.
    bool with_advances = false;
    bool operator==(const AccountSettings&) const = default;
    bool proportional() const { return sharing == HeatingSharing::FixedAndConsumption; }
};

// Whether some item is shared by property millesimi: the users' table then
// has their column.
bool uses_property_millesimi(const AccountSettings& settings);

// A pool of the oil: its amount in cents, the part of it that is fixed (by
// heating millesimi) and the part by readings, and the readings' sum in
// millionths of their unit, which each user's share is a part of.
struct Pool {
    std::int64_t whole = 0, fixed = 0, by_readings = 0;
    std::int64_t readings = 0;
};

// An item as shared: its name, amount and criterion, and the sum of the
// weights its users' parts are fractions of (thousandths of millesimi,
// users in equal parts, or millionths of the heating readings).
struct SharedItem {
    std::string name;
    std::int64_t amount = 0;
    Criterion criterion = Criterion::EqualParts;
    std::int64_t weights = 0;
};

// One user's part of the account, in cents; the weights it was shared by.
struct AccountRow {
    std::int64_t heating_fixed = 0, heating_by_reading = 0, hot_water_fixed = 0, hot_water_by_reading = 0;
    std::vector<std::int64_t> items{};  // the maintenance first, then the others in order
    std::int64_t total = 0;
    std::optional<std::int64_t> advances, balance;  // with advances: balance = total - advances
    // Thousandths of heating and property millesimi; millionths of the two readings.
    std::int64_t millesimi = 0, property_millesimi = 0, heating_reading = 0, hot_water_reading = 0;
    bool detached = false;
    std::int64_t other_costs() const;
    std::int64_t fixed_share() const { return heating_fixed + hot_water_fixed; }
};

// Why the account bills nothing: a setting that is missing or no number
// (`setting` names it), an item's amount or name (`item` counted from 0), a
// user's figure (`row` counted from 0, `column`), or weights that give a
// part to no one (an item, or the readings, all 0).
enum class AccountField {
    FixedHeatingPercent,
    FixedHotWaterPercent,
    ItemName,
    ItemAmount,
    UserFigure,
    Pool,
    RealCost
};
enum class AccountFault {
    Missing,
    NotANumber,
    BelowZero,
    PastAHundred,
    CellsNotRead,
    ReadingOfDetached,
    NoWeights,
    TooLarge
};
struct AccountStop {
    AccountField field;
    AccountFault fault;
    std::optional<std::size_t> item{}, row{};
    std::optional<SplitColumn> column{};
    bool operator==(const AccountStop&) const = default;
};

// The season's account: the pools, the items, each user's parts (none for a
// row wholly empty), and the season's spending, which the users pay to the
// cent. Or, where something is missing or wrong, every stop found, and no
// part billed.
struct Account {
    Pool heating, hot_water;
    // With the real cost: the season's oil as burnt and bought, whose cost
    // the two pools part in the calculation's proportion of litres.
    std::optional<FuelSeason> real{};
    std::int64_t fixed_heating_millionths = 0, fixed_hot_water_millionths = 0;  // the percentages
    std::vector<SharedItem> items;                                              // the maintenance first
    std::vector<std::optional<AccountRow>> rows;
    std::int64_t spending = 0;                           // the pools and the items
    std::int64_t millesimi = 0, property_millesimi = 0;  // the users' sums, in thousandths
    std::vector<AccountStop> stops;
    bool billed() const { return stops.empty(); }
    // With a fixed heating share above half: less than half of the heating
    // is charged on readings.
    bool over_half() const { return fixed_heating_millionths > 50'000'000; }
};

// The account of `users` under `settings` from the completed calculation
// `building`: its oil for heating and hot water at its price, to the cent,
// or, with `real` reconciled, the real cost of the oil burnt parted as the
// calculation parts its litres; and its maintenance.
Account season_account(const Quantities& building, std::span<const UserRow> users,
                       const AccountSettings& settings, const FuelSeason* real = nullptr);

}  // namespace vultero::presentation
