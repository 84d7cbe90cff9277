#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "vultero/checked.hpp"
#include "vultero/input_fields.hpp"
#include "vultero/number_text.hpp"
#include "vultero/quantities.hpp"

namespace vultero {

// The window's result boxes, in the order the calculation writes them; name()
// gives each one's control name.
enum class ResultBox {
    CostPerMwh,           // EurosuMWh
    HotWaterOil,          // litriGasAcqCald
    HotWaterCostPerM3,    // € per m³ of hot water
    HotWaterEnergy,       // MWhAcqCaldEff
    TotalEnergy,          // useful MWh, hot water and heating
    DistrictHeatingCost,  // those MWh at the district-heating price
    OilAndMaintenance,    // SpesaGas
    TotalOil,             // litres of oil in all
    HeatingOil,           // litriGasRisc
    HeatingCostPerMwh,    // € per MWh of heating
    UserHeatingCost,      // euroRiscUt
    UserHotWaterCost,     // euroAcqCaldUt
    UserTotalCost,        // the user's two costs together
};

// The checked evaluations, by what each computes: the ten stored formulas,
// then the six expressions that are only shown.
enum class Step {
    HotWaterHeat,           // KcalAcqCald
    HotWaterOilEnergy,      // MWhAcqCald
    HotWaterUsefulEnergy,   // MWhAcqCaldEff
    HotWaterOilLitres,      // litriGasAcqCald
    HeatingOilEnergy,       // MWhRisc
    HeatingOilLitres,       // litriGasRisc
    OilAndMaintenanceCost,  // SpesaGas
    CostPerMwh,             // EurosuMWh
    UserHeatingCost,        // euroRiscUt
    UserHotWaterCost,       // euroAcqCaldUt
    HotWaterCostPerM3,
    TotalUsefulEnergy,
    DistrictHeatingCost,
    TotalOilLitres,
    HeatingCostPerMwh,
    UserTotalCost,
};

inline constexpr int result_box_count = 13;

// The heat of one MWh, by which the calculation turns kcal into MWh and back.
inline constexpr double kcal_per_mwh = 860000;

std::string_view name(InputField field);
std::string_view name(ResultBox box);

// The box that shows the value a step computes; HotWaterHeat,
// HotWaterOilEnergy and HeatingOilEnergy yield intermediate quantities that
// no box shows. The one statement of which box is whose.
std::optional<ResultBox> shown_in(Step step);

// The fields a step's value is computed from, through the steps before it,
// in the order the calculation reads them; and of those, the ones its
// divisor is computed from (none where it divides by a constant or not at
// all). A fault at the step lies in their values.
struct StepFields {
    std::span<const InputField> expression;
    std::span<const InputField> divisor;
};
StepFields fields_of(Step step);

// What the calculation needs of the window: the text of an input field, and a
// way to replace the text of a result box.
class FormIo {
public:
    virtual ~FormIo() = default;
    virtual std::string text(InputField field) = 0;
    virtual void show(ResultBox box, std::string_view text) = 0;
};

struct Completed {
    bool operator==(const Completed&) const = default;
};

struct ArithmeticFault {
    Step step;
    FaultKind kind;
    bool operator==(const ArithmeticFault&) const = default;
};

struct InvalidInput {
    InputField field;
    InputError error;
    bool operator==(const InvalidInput&) const = default;
};

using Outcome = std::variant<Completed, ArithmeticFault, InvalidInput>;

// One user's share of a completed calculation's quantities, as the window's
// last three boxes show it: the heating cost for `heating_mwh`, the hot-water
// cost for `hot_water_m3`, and their total, each to two decimals. The same
// checked steps as the calculation's own, which uses them for its user.
struct UserShare {
    std::string heating, hot_water, total;
    double heating_value, hot_water_value, total_value;
    bool operator==(const UserShare&) const = default;
};
std::variant<UserShare, ArithmeticFault> user_share(const Quantities& q, double heating_mwh,
                                                    double hot_water_m3);

// The prices a user's costs are reckoned at, unrounded, as the window's
// boxes compute them: € per MWh of heating and € per m³ of hot water. None
// when either faults.
struct UnitPrices {
    double heating_per_mwh, hot_water_per_m3;
};
std::optional<UnitPrices> unit_prices(const Quantities& q);

// The litres of oil burnt for heating and hot water together, as the
// window's "Totale Litri Gasolio" shows them; none when the sum faults.
std::optional<double> total_oil_litres(const Quantities& q);

// Reads the fields, derives every quantity in its fixed order and writes the
// thirteen boxes. At the first field that is not a number or the first faulty
// step it stops: what was assigned and written until then stays, nothing later
// is read, computed or written.
Outcome calculate(Quantities& q, FormIo& io);

}  // namespace vultero
