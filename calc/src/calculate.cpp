/*
 * Turns the texts of a form into the boiler's oil use and costs and one user's part of them,
 * writing each result box as its figure is ready. calculate drives the work as one chain: building
 * fields read, formulas stored in Quantities, building boxes written, then the same for the user.
 * Each formula reads quantities that earlier links stored, so the order of the chain matters, and
 * the first bad field or arithmetic fault ends it and becomes the outcome. user_share, unit_prices
 * and total_oil_litres reuse the same formulas without a form, on quantities whose oil litres are
 * already worked out.
 */
#include "vultero/calculate.hpp"

#include <algorithm>
#include <array>

namespace vultero {
namespace {

// Every field once, each read into a quantity of its own, the users' last;
// a user's figure is a part of a building's of its measure.
constexpr bool sound() {
    for (std::size_t i = 0; i < input_fields.size(); ++i) {
        const FieldRow& row = input_fields[i];
        // The range test comes first, so reading_place is asked only about a field within the
        // table. Two rows for the same field would need one place to equal two indexes, so passing
        // this for all rows also proves that no field is repeated or left out.
        if (static_cast<std::size_t>(row.field) >= input_fields.size() || reading_place(row.field) != i)
            return false;
        // Looking back at earlier rows only is enough: each pair of rows meets once.
        for (std::size_t j = 0; j < i; ++j)
            if (input_fields[j].name == row.name || input_fields[j].quantity == row.quantity) return false;
        // Once a row is a share, the rows after it must be too. Reading the building's rows and
        // then the user's therefore follows the table's order.
        if (i > 0 && input_fields[i - 1].share_of && !row.share_of) return false;
        // The whole must be a building's figure itself, so shares never chain, and both must have
        // the same measure.
        if (const auto whole = row.share_of)
            if (row_of(*whole).share_of || row_of(*whole).measure != row.measure) return false;
    }
    return true;
}
// Checked while compiling: a table that breaks one of these rules stops the build.
static_assert(sound());

// `fields` in the order the calculation reads them.
template <std::size_t N>
constexpr std::array<InputField, N> as_read(std::array<InputField, N> fields) {
    std::ranges::sort(fields, {}, reading_place);
    return fields;
}

// Indexed by the value of ResultBox, so the order here must be that of its enumerators; the
// numbers in the labels follow no order of their own. A missing name at the end would compile and
// leave an empty one.
constexpr std::array<std::string_view, result_box_count> box_names{
    "Label26", "Label27", "Label15", "Label49", "Label62", "Label1", "Label6",
    "Label8",  "Label31", "Label17", "Label20", "Label21", "Label28"};

constexpr double kg_per_m3 = 1000;  // at 1 kcal per kg and °C: m³ x °C -> kcal

// The enumerators must count up from 0 in the array's order, and nothing checks the index. The
// element is returned as a copy.
template <typename Enum, typename Array>
constexpr auto at(const Array& array, Enum e) {
    return array[static_cast<std::size_t>(e)];
}

// The user's share, as the window's last three boxes compute it, and the
// unit prices it is reckoned at.
Checked user_heating_cost(const Quantities& q, double MWHRiscUt) {
    // Wrapping the first operand makes the whole chain run in Checked. 1000 litres at 1.2 euro
    // over 60 MWh give 20 euro per MWh, so 5 MWh cost 100. The user's figure is a parameter of its
    // own, which lets user_share price one that is not in `q`.
    return Checked(q.litriGasRisc) * q.costoGasAlLitro / q.MWhRiscEff * MWHRiscUt;
}
// Multiplies by the user's volume before dividing, unlike the heating formula. Rewriting it as
// hot_water_cost_per_m3 times the volume could change the last digits.
Checked user_hot_water_cost(const Quantities& q, double mcAcqCaldUt) {
    return Checked(q.litriGasAcqCald) * q.costoGasAlLitro * mcAcqCaldUt / q.AcquaCalda;
}
Checked user_total_cost(double euroAcqCaldUt, double euroRiscUt) {
    return Checked(euroAcqCaldUt) + euroRiscUt;
}
Checked hot_water_cost_per_m3(const Quantities& q) {
    return Checked(q.litriGasAcqCald) * q.costoGasAlLitro / q.AcquaCalda;
}
// The same operations, in the same order, as the start of user_heating_cost.
Checked heating_cost_per_mwh(const Quantities& q) {
    return Checked(q.litriGasRisc) * q.costoGasAlLitro / q.MWhRiscEff;
}
Checked all_oil_litres(const Quantities& q) { return Checked(q.litriGasAcqCald) + q.litriGasRisc; }

// One run of the calculation. Each member returns false once the run must
// stop, leaving the reason in `outcome`.
class Run {
public:
    explicit Run(FormIo& io) : io_(io) {}

    bool read_building(Quantities& q) { return read_rows(q, false); }
    bool read_user(Quantities& q) { return read_rows(q, true); }

    // On a fault `target` keeps its former value, and the quantities stored by earlier steps stay
    // as they are.
    bool assign(Step step, Checked value, double& target) {
        if (!check(step, value)) return false;
        target = value.value();
        return true;
    }

    // Writes the value a formula stored into the box that shows it. That
    // cannot fail; it answers true only to take its place in the chain of
    // steps below.
    bool show_stored(Step formula, double value, int decimals) {
        // `formula` must be a step that has a box, since the optional is dereferenced unchecked;
        // the three steps that shown_in maps to nothing must not come here. Rounding affects the
        // text only: the stored quantity keeps its full precision for later formulas.
        io_.show(*shown_in(formula), format_fixed(value, decimals));
        return true;
    }

    // A display expression: checked just before its box is written.
    bool show_expression(Step expression, Checked value, int decimals) {
        return check(expression, value) && show_stored(expression, value.value(), decimals);
    }

    // Starts as success and is overwritten only by a failure. As the chain stops there, it holds
    // the first one.
    Outcome outcome = Completed{};

private:
    // The building's fields or the single user's, in their order.
    bool read_rows(Quantities& q, bool users) {
        // The group is tested before the read, so the form is not asked for the other group's
        // texts. A failure leaves the fields read before it stored.
        for (const FieldRow& row : input_fields)
            if (row.share_of.has_value() == users && !read(row.field, q.*row.quantity)) return false;
        return true;
    }

    bool read(InputField field, double& target) {
        const ParsedNumber parsed = parse_number(io_.text(field));
        if (const auto* error = std::get_if<InputError>(&parsed)) {
            outcome = InvalidInput{field, *error};
            return false;
        }
        target = std::get<double>(parsed);
        return true;
    }

    bool check(Step step, Checked value) {
        if (const auto fault = value.fault()) {
            outcome = ArithmeticFault{step, *fault};
            return false;
        }
        return true;
    }

    // Borrowed: the form must outlive the run.
    FormIo& io_;
};

}  // namespace

std::string_view name(InputField field) { return row_of(field).name; }
std::string_view name(ResultBox box) { return at(box_names, box); }

std::optional<ResultBox> shown_in(Step step) {
    using enum Step;
    using B = ResultBox;
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a new Step. The return after the switch covers any value not listed.
    switch (step) {
    case HotWaterHeat:
    case HotWaterOilEnergy:
    case HeatingOilEnergy: return std::nullopt;
    case HotWaterUsefulEnergy: return B::HotWaterEnergy;
    case HotWaterOilLitres: return B::HotWaterOil;
    case HeatingOilLitres: return B::HeatingOil;
    case OilAndMaintenanceCost: return B::OilAndMaintenance;
    case CostPerMwh: return B::CostPerMwh;
    case UserHeatingCost: return B::UserHeatingCost;
    case UserHotWaterCost: return B::UserHotWaterCost;
    case HotWaterCostPerM3: return B::HotWaterCostPerM3;
    case TotalUsefulEnergy: return B::TotalEnergy;
    case DistrictHeatingCost: return B::DistrictHeatingCost;
    case TotalOilLitres: return B::TotalOil;
    case HeatingCostPerMwh: return B::HeatingCostPerMwh;
    case UserTotalCost: return B::UserTotalCost;
    }
    return std::nullopt;
}

// The first list holds the typed fields a step depends on, traced back through the steps before
// it; the second holds those behind its divisor, empty when it divides by no typed or derived
// quantity. The lists follow the formulas as written, even where a field would cancel out: the
// hot-water efficiency counts for HotWaterUsefulEnergy although it is divided by and then
// multiplied back. A change to a formula must be carried over here by hand.
StepFields fields_of(Step step) {
    using enum InputField;
    // Written in any order: as_read puts each list in the calculation's, which
    // the fields' table alone sets.
    // KcalAcqCald, MWhAcqCald, MWhAcqCaldEff:
    static constexpr auto hot_water =
        as_read(std::array{HotWaterVolume, HotWaterEfficiency, InletTemperature, OutletTemperature});
    // litriGasAcqCald:
    static constexpr auto hot_water_oil = as_read(
        std::array{HotWaterVolume, HotWaterEfficiency, InletTemperature, OutletTemperature, OilHeatingValue});
    // MWhRisc:
    static constexpr auto heating = as_read(std::array{HeatingEfficiency, HeatingEnergy});
    // litriGasRisc:
    static constexpr auto heating_oil =
        as_read(std::array{HeatingEfficiency, OilHeatingValue, HeatingEnergy});
    // MWhAcqCaldEff + MWhRiscEff:
    static constexpr auto useful = as_read(
        std::array{HotWaterVolume, HotWaterEfficiency, InletTemperature, OutletTemperature, HeatingEnergy});
    // SpesaGas takes in both oil counts, the price and the maintenance, hence all fields but the
    // district-heating price and the user's two.
    static constexpr auto spent =
        as_read(std::array{HotWaterVolume, HotWaterEfficiency, HeatingEfficiency, InletTemperature,
                           OutletTemperature, OilHeatingValue, OilPrice, HeatingEnergy, BoilerMaintenance});
    static constexpr auto hot_water_cost = as_read(std::array{
        HotWaterVolume, HotWaterEfficiency, InletTemperature, OutletTemperature, OilHeatingValue, OilPrice});
    // The useful heat and its price per MWh; nothing about the oil enters.
    static constexpr auto district =
        as_read(std::array{HotWaterVolume, HotWaterEfficiency, InletTemperature, OutletTemperature,
                           DistrictHeatingPrice, HeatingEnergy});
    static constexpr auto all_oil =
        as_read(std::array{HotWaterVolume, HotWaterEfficiency, HeatingEfficiency, InletTemperature,
                           OutletTemperature, OilHeatingValue, HeatingEnergy});
    static constexpr auto heating_cost =
        as_read(std::array{HeatingEfficiency, OilHeatingValue, OilPrice, HeatingEnergy});
    static constexpr auto user_heating =
        as_read(std::array{HeatingEfficiency, OilHeatingValue, OilPrice, HeatingEnergy, UserHeatingEnergy});
    static constexpr auto user_hot_water =
        as_read(std::array{HotWaterVolume, HotWaterEfficiency, InletTemperature, OutletTemperature,
                           OilHeatingValue, OilPrice, UserHotWaterVolume});
    // The union of the two user lists. Maintenance is absent because the user's costs are reckoned
    // from oil alone.
    static constexpr auto user_total = as_read(
        std::array{HotWaterVolume, HotWaterEfficiency, HeatingEfficiency, InletTemperature, OutletTemperature,
                   OilHeatingValue, OilPrice, HeatingEnergy, UserHeatingEnergy, UserHotWaterVolume});
    // The lists from here on are divisors made of a single field.
    static constexpr InputField hot_water_volume[] = {HotWaterVolume};
    static constexpr InputField hot_water_efficiency[] = {HotWaterEfficiency};
    static constexpr InputField heating_efficiency[] = {HeatingEfficiency};
    static constexpr InputField heating_value[] = {OilHeatingValue};
    static constexpr InputField heating_used[] = {HeatingEnergy};
    using enum Step;
    switch (step) {
    case HotWaterHeat: return {hot_water, hot_water_efficiency};
    case HotWaterOilEnergy:
    case HotWaterUsefulEnergy: return {hot_water, {}};
    case HotWaterOilLitres: return {hot_water_oil, heating_value};
    case HeatingOilEnergy: return {heating, heating_efficiency};
    case HeatingOilLitres: return {heating_oil, heating_value};
    case OilAndMaintenanceCost: return {spent, {}};
    // The one divisor that is a sum, of hot-water and heating energy, so several fields stand
    // behind it.
    case CostPerMwh: return {spent, useful};
    case HotWaterCostPerM3: return {hot_water_cost, hot_water_volume};
    case TotalUsefulEnergy: return {useful, {}};
    case DistrictHeatingCost: return {district, {}};
    case TotalOilLitres: return {all_oil, {}};
    case HeatingCostPerMwh: return {heating_cost, heating_used};
    case UserHeatingCost: return {user_heating, heating_used};
    case UserHotWaterCost: return {user_hot_water, hot_water_volume};
    case UserTotalCost: return {user_total, {}};
    }
    return {};
}

// Leaves `q` unchanged and tests the costs in the order calculate does, so the first fault found
// is the one reported.
std::variant<UserShare, ArithmeticFault> user_share(const Quantities& q, double heating_mwh,
                                                    double hot_water_m3) {
    const Checked heating = user_heating_cost(q, heating_mwh);
    if (const auto fault = heating.fault()) return ArithmeticFault{Step::UserHeatingCost, *fault};
    const Checked hot_water = user_hot_water_cost(q, hot_water_m3);
    if (const auto fault = hot_water.fault()) return ArithmeticFault{Step::UserHotWaterCost, *fault};
    // Adds the unrounded costs, so the shown total can differ from the sum of the shown parts:
    // 10.004 and 10.004 show as "10.00" each, but their total as "20.01".
    const Checked total = user_total_cost(hot_water.value(), heating.value());
    if (const auto fault = total.fault()) return ArithmeticFault{Step::UserTotalCost, *fault};
    return UserShare{format_fixed(heating.value(), 2),
                     format_fixed(hot_water.value(), 2),
                     format_fixed(total.value(), 2),
                     heating.value(),
                     hot_water.value(),
                     total.value()};
}

std::optional<double> total_oil_litres(const Quantities& q) {
    const Checked litres = all_oil_litres(q);
    if (litres.fault()) return std::nullopt;
    return litres.value();
}

// Both prices or none: a fault in either, such as one from its divisor, withholds the other too.
std::optional<UnitPrices> unit_prices(const Quantities& q) {
    const Checked heating = heating_cost_per_mwh(q), hot_water = hot_water_cost_per_m3(q);
    if (heating.fault() || hot_water.fault()) return std::nullopt;
    return UnitPrices{heating.value(), hot_water.value()};
}

// For 10 m³ heated from 15 to 45 °C at efficiency 0.5, the heat is 30 x 1000 x 10 / 0.5 = 600000
// kcal; at 10000 kcal per litre that is 60 litres, and at 1.5 euro per litre 9 euro per m³. All
// building formulas that are stored come before the first box, so a fault in one leaves every box
// unwritten. A bad user field comes later and leaves the ten building boxes filled. Boxes and
// quantities written before a stop are not undone.
Outcome calculate(Quantities& q, FormIo& io) {
    using enum Step;
    using C = Checked;
    Run run(io);

    // Every expression is evaluated left to right exactly as written; the
    // build forbids contraction into fused multiply-adds, so the last digits
    // are reproducible. The chain stops at the first false.
    [[maybe_unused]] const bool completed =
        run.read_building(q) &&

        run.assign(HotWaterHeat, (C(q.Tu) - q.Ti) * kg_per_m3 * q.AcquaCalda / q.etaAcqCald, q.KcalAcqCald) &&
        run.assign(HotWaterOilEnergy, C(q.KcalAcqCald) / kcal_per_mwh, q.MWhAcqCald) &&
        run.assign(HotWaterUsefulEnergy, C(q.MWhAcqCald) * q.etaAcqCald, q.MWhAcqCaldEff) &&
        run.assign(HotWaterOilLitres, C(q.KcalAcqCald) / q.KGasolio, q.litriGasAcqCald) &&
        run.assign(HeatingOilEnergy, C(q.MWhRiscEff) / q.etaRisc, q.MWhRisc) &&
        run.assign(HeatingOilLitres, C(q.MWhRisc) * kcal_per_mwh / q.KGasolio, q.litriGasRisc) &&
        run.assign(OilAndMaintenanceCost,
                   (C(q.litriGasRisc) + q.litriGasAcqCald) * q.costoGasAlLitro + q.ManutCald, q.SpesaGas) &&
        run.assign(CostPerMwh, C(q.SpesaGas) / (C(q.MWhAcqCaldEff) + q.MWhRiscEff), q.EurosuMWh) &&

        run.show_stored(CostPerMwh, q.EurosuMWh, 2) &&
        run.show_stored(HotWaterOilLitres, q.litriGasAcqCald, 1) &&
        run.show_expression(HotWaterCostPerM3, hot_water_cost_per_m3(q), 2) &&
        run.show_stored(HotWaterUsefulEnergy, q.MWhAcqCaldEff, 2) &&
        run.show_expression(TotalUsefulEnergy, C(q.MWhAcqCaldEff) + q.MWhRiscEff, 2) &&
        run.show_expression(DistrictHeatingCost, (C(q.MWhAcqCaldEff) + q.MWhRiscEff) * q.EurosuMWhTele, 2) &&
        run.show_stored(OilAndMaintenanceCost, q.SpesaGas, 2) &&
        run.show_expression(TotalOilLitres, all_oil_litres(q), 2) &&
        run.show_stored(HeatingOilLitres, q.litriGasRisc, 2) &&
        run.show_expression(HeatingCostPerMwh, heating_cost_per_mwh(q), 2) &&

        run.read_user(q) &&

        run.assign(UserHeatingCost, user_heating_cost(q, q.MWHRiscUt), q.euroRiscUt) &&
        run.assign(UserHotWaterCost, user_hot_water_cost(q, q.mcAcqCaldUt), q.euroAcqCaldUt) &&

        run.show_stored(UserHeatingCost, q.euroRiscUt, 2) &&
        run.show_stored(UserHotWaterCost, q.euroAcqCaldUt, 2) &&
        run.show_expression(UserTotalCost, user_total_cost(q.euroAcqCaldUt, q.euroRiscUt), 2);

    // The reason for a stop lives in the run, so the chain's own truth value is not needed.
    return run.outcome;
}

}  // namespace vultero
