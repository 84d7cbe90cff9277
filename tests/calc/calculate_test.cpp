/*
 * Checks the calculation against a form that records each read and write, starting from sample
 * texts that a test overrides field by field. Two tables of cases drive it: runs that stop,
 * compared with a prefix of the full log, and runs that complete, compared with all of it. The
 * boxes of such runs then serve as the reference for a single user's share. The last part changes
 * one field at a time and compares what every step computed with the fields that step declares, so
 * that the declarations stay in line with the arithmetic.
 */
#include "vultero/calculate.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "recording_form.hpp"

namespace vultero {
namespace {

using testing::RecordingForm;
using B = ResultBox;
using F = InputField;
using Texts = std::vector<std::pair<F, std::string>>;

// Every read and write of a calculation that runs to its end, in order.
const std::vector<std::string> full_log{"r Text3",   "r Text7",   "r Text6",   "r Text4",   "r Text5",
                                        "r Text12",  "r Text10",  "r Text1",   "r Text9",   "r Text2",
                                        "w Label26", "w Label27", "w Label15", "w Label49", "w Label62",
                                        "w Label1",  "w Label6",  "w Label8",  "w Label31", "w Label17",
                                        "r Text8",   "r Text11",  "w Label20", "w Label21", "w Label28"};

// Fields not named in `texts` keep the sample's text, so a case lists only what it changes.
RecordingForm form_with(const Texts& texts) {
    RecordingForm form;
    for (const auto& [field, text] : texts) form.set(field, text);
    return form;
}

TEST(Calculate, SampleTextsGiveTheDocumentedBoxes) {
    RecordingForm form;
    Quantities q;
    EXPECT_EQ(calculate(q, form), Outcome{Completed{}});
    // The log fixes the order as well as the set of accesses: ten reads, ten writes, the user's
    // two reads and the last three writes.
    EXPECT_EQ(form.log(), full_log);

    for (int i = 0; i < result_box_count; ++i) {
        const auto box = static_cast<B>(i);
        EXPECT_EQ(form.box(box), sample::box(box)) << name(box);
    }
}

TEST(Calculate, SampleTextsGiveTheDocumentedQuantities) {
    RecordingForm form;
    Quantities q;
    ASSERT_EQ(calculate(q, form), Outcome{Completed{}});

    // The figures as far as they are known; each must match to its last digit.
    struct Expected {
        const char* field;
        double actual;
        double listed;
        double unit;  // one unit of the last listed digit
    };
    // The figures follow from one another: (50 - 10) * 1000 * 459 / 0.6 is 30600000 kcal, which
    // over 860000 is 35.58 MWh burnt, times 0.6 is 21.35 useful, and over 8500 is 3600 litres.
    // Heating burns 65 / 0.6 = 108.33 MWh, and the 14560.78 litres in all at 1.32, plus 2704, make
    // 21924.24.
    const std::vector<Expected> expected{{"AcquaCalda", q.AcquaCalda, 459, 0},
                                         {"etaAcqCald", q.etaAcqCald, 0.6, 0},
                                         {"etaRisc", q.etaRisc, 0.6, 0},
                                         {"Ti", q.Ti, 10, 0},
                                         {"Tu", q.Tu, 50, 0},
                                         {"KGasolio", q.KGasolio, 8500, 0},
                                         {"costoGasAlLitro", q.costoGasAlLitro, 1.32, 0},
                                         {"EurosuMWhTele", q.EurosuMWhTele, 113, 0},
                                         {"MWhRiscEff", q.MWhRiscEff, 65, 0},
                                         {"ManutCald", q.ManutCald, 2704, 0},
                                         {"MWHRiscUt", q.MWHRiscUt, 2.72, 0},
                                         {"mcAcqCaldUt", q.mcAcqCaldUt, 24.3, 0},
                                         {"KcalAcqCald", q.KcalAcqCald, 30600000, 0},
                                         {"MWhAcqCald", q.MWhAcqCald, 35.5813953, 1e-7},
                                         {"MWhAcqCaldEff", q.MWhAcqCaldEff, 21.3488372, 1e-7},
                                         {"litriGasAcqCald", q.litriGasAcqCald, 3600, 1e-9},
                                         {"MWhRisc", q.MWhRisc, 108.3333, 1e-4},
                                         {"litriGasRisc", q.litriGasRisc, 10960.7843, 1e-4},
                                         {"SpesaGas", q.SpesaGas, 21924.2352, 1e-4},
                                         {"EurosuMWh", q.EurosuMWh, 253.903075, 1e-6},
                                         {"euroRiscUt", q.euroRiscUt, 605.440000, 1e-6},
                                         {"euroAcqCaldUt", q.euroAcqCaldUt, 251.576470, 1e-6}};
    for (const Expected& e : expected) {
        // A unit of 0 asks for exact equality. Otherwise the tolerance is a whole unit of the last
        // listed digit, so a figure cut short passes as well as a rounded one: 21924.2352 stands
        // for 21924.23529.
        if (e.unit == 0) EXPECT_EQ(e.actual, e.listed) << e.field;
        else EXPECT_NEAR(e.actual, e.listed, e.unit) << e.field;
    }
}

TEST(Calculate, HotWaterEfficiencyCancelsOnlyUpToRounding) {
    // The useful hot-water heat goes through the burnt heat and back, so its
    // last digits follow that route rather than the shortened formula.
    RecordingForm form;
    Quantities q;
    ASSERT_EQ(calculate(q, form), Outcome{Completed{}});
    const double kcal = (50.0 - 10.0) * 1000.0 * 459.0 / 0.6;
    // Exact equality needs the same order of operations as the calculation; leaving out the
    // division and multiplication by 0.6 could change the last bits.
    EXPECT_EQ(q.MWhAcqCaldEff, kcal / 860000.0 * 0.6);
}

// A run that ends in a fault or a refused text. `events` places the stop in the full log: 10 is
// after the first reads with nothing written, 22 after both user figures are read but before a
// user cost is shown, 24 when only the user's total is left to write.
struct Stop {
    const char* name;
    // The overflow texts keep the earlier steps finite. A heating efficiency of 1e10 keeps the
    // burnt heat small while 1e307 MWh times 113 overflows. For the user's total, 8.07e305 MWh at
    // about 222.59 is 1.7963e308, and 3.7e304 cubic metres at about 10.35 add 3.8e305, so only the
    // sum passes the largest double, about 1.7977e308.
    Texts texts;
    // Zero over zero is an InvalidOperation, another number over zero a DivisionByZero. A
    // hot-water efficiency of 0 gives the second, but with the outlet also at 10, the inlet's
    // temperature, there is no heat to divide and it gives the first.
    Outcome outcome;
    // A hot-water volume of 0 stops at 12, since the cost per cubic metre becomes 0 / 0 after two
    // boxes are written; a heating energy of 0 stops at 19, with nine boxes written, as the
    // heating price becomes 0 / 0.
    std::size_t events;                     // how much of the full log happens
    std::map<B, std::string> written = {};  // notable texts among the boxes written
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of a
    // dump of its bytes.
    friend void PrintTo(const Stop& c, std::ostream* os) { *os << c.name; }
};

class CalculateStops : public ::testing::TestWithParam<Stop> {};

// Stops at the faulty step, keeping what it wrote before and writing nothing later.
TEST_P(CalculateStops, AtTheFault) {
    const Stop& stop = GetParam();
    RecordingForm form = form_with(stop.texts);
    // A marker in every box shows afterwards which ones the run left alone.
    for (auto& box : form.boxes) box = "before";
    Quantities q;

    // The outcome also pins the order of operations: 1e305 cubic metres would cost about 1e306,
    // which a double holds, but multiplying by 3600 litres before dividing by 459 overflows.
    EXPECT_EQ(calculate(q, form), stop.outcome);

    // A stopped run must log a prefix of the full run. A refused text still counts as read, so a
    // malformed first field leaves one event.
    const std::vector<std::string> expected_log(full_log.begin(),
                                                full_log.begin() + static_cast<long>(stop.events));
    EXPECT_EQ(form.log(), expected_log);
    for (int i = 0; i < result_box_count; ++i) {
        const auto box = static_cast<B>(i);
        const bool written = std::find(expected_log.begin(), expected_log.end(),
                                       "w " + std::string(name(box))) != expected_log.end();
        if (!written) EXPECT_EQ(form.box(box), "before") << name(box);
        else EXPECT_NE(form.box(box), "before") << name(box);
    }
    // The loop above shows only that a box was rewritten; this checks its text, such as "0.0"
    // litres when there is no hot water.
    for (const auto& [box, text] : stop.written) EXPECT_EQ(form.box(box), text) << name(box);
}

// The overflow rows push one quantity near the top of the double range.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalculateStops,
    ::testing::Values(Stop{"HotWaterEfficiencyZero",
                           {{F::HotWaterEfficiency, "0"}},
                           ArithmeticFault{Step::HotWaterHeat, FaultKind::DivisionByZero},
                           10},
                      Stop{"HotWaterEfficiencyZeroAndNoHeating",
                           {{F::HotWaterEfficiency, "0"}, {F::OutletTemperature, "10"}},
                           ArithmeticFault{Step::HotWaterHeat, FaultKind::InvalidOperation},
                           10},
                      Stop{"HeatingValueZero",
                           {{F::OilHeatingValue, "0"}},
                           ArithmeticFault{Step::HotWaterOilLitres, FaultKind::DivisionByZero},
                           10},
                      Stop{"HeatingEfficiencyZero",
                           {{F::HeatingEfficiency, "0"}},
                           ArithmeticFault{Step::HeatingOilEnergy, FaultKind::DivisionByZero},
                           10},
                      Stop{"NoUsefulEnergy",
                           {{F::OutletTemperature, "10"}, {F::HeatingEnergy, "0"}},
                           ArithmeticFault{Step::CostPerMwh, FaultKind::DivisionByZero},
                           10},
                      Stop{"HotWaterVolumeZero",
                           {{F::HotWaterVolume, "0"}},
                           ArithmeticFault{Step::HotWaterCostPerM3, FaultKind::InvalidOperation},
                           12,
                           {{B::HotWaterOil, "0.0"}}},
                      Stop{"SpaceHeatingZero",
                           {{F::HeatingEnergy, "0"}},
                           ArithmeticFault{Step::HeatingCostPerMwh, FaultKind::InvalidOperation},
                           19,
                           {{B::HeatingOil, "0.00"}}},
                      Stop{"HotWaterHeatOverflows",
                           {{F::HotWaterVolume, "1e306"}},
                           ArithmeticFault{Step::HotWaterHeat, FaultKind::Overflow},
                           10},
                      Stop{"UsefulEnergySumOverflows",
                           {{F::InletTemperature, "0"},
                            {F::OutletTemperature, "1e300"},
                            {F::HotWaterVolume, "86000"},
                            {F::HeatingEnergy, "1.7976931348623157e308"},
                            {F::HeatingEfficiency, "1e10"}},
                           ArithmeticFault{Step::CostPerMwh, FaultKind::Overflow},
                           10},
                      Stop{"DistrictHeatingCostOverflows",
                           {{F::HeatingEnergy, "1e307"}, {F::HeatingEfficiency, "1e10"}},
                           ArithmeticFault{Step::DistrictHeatingCost, FaultKind::Overflow},
                           15},
                      Stop{"UserHeatingOverflows",
                           {{F::UserHeatingEnergy, "1e308"}},
                           ArithmeticFault{Step::UserHeatingCost, FaultKind::Overflow},
                           22},
                      Stop{"UserHotWaterOverflowsBeforeDividing",
                           {{F::UserHotWaterVolume, "1e305"}},
                           ArithmeticFault{Step::UserHotWaterCost, FaultKind::Overflow},
                           22},
                      Stop{"UserTotalOverflows",
                           {{F::UserHeatingEnergy, "8.07e305"}, {F::UserHotWaterVolume, "3.7e304"}},
                           ArithmeticFault{Step::UserTotalCost, FaultKind::Overflow},
                           24},
                      Stop{"FirstFieldNotANumber",
                           {{F::HotWaterVolume, "abc"}},
                           InvalidInput{F::HotWaterVolume, InputError::Malformed},
                           1},
                      Stop{"MaintenanceEmpty",
                           {{F::BoilerMaintenance, "  "}},
                           InvalidInput{F::BoilerMaintenance, InputError::Empty},
                           10},
                      Stop{"UserHeatingNotANumber",
                           {{F::UserHeatingEnergy, "2.72 MWh"}},
                           InvalidInput{F::UserHeatingEnergy, InputError::Malformed},
                           21},
                      Stop{"UserHotWaterTooLarge",
                           {{F::UserHotWaterVolume, "1e400"}},
                           InvalidInput{F::UserHotWaterVolume, InputError::TooLarge},
                           22}),
    [](const auto& info) { return std::string(info.param.name); });

// Unusual inputs that must still run to the end. An outlet at 5 against an inlet at 10 gives
// negative figures: -5 * 1000 * 459 / 0.6 over 8500 is -450 litres, which at 1.32 over 459 cubic
// metres is -1.29 each, and -31.45 for the user's 24.3.
struct Completes {
    const char* name;
    // Decimal commas and surrounding spaces are accepted: " 0,6 " must give the same total as the
    // sample's 0.6, 605.44 + 251.58 = 857.02.
    Texts texts;
    // Only the boxes a case names are compared. With the outlet at the inlet's 10 the volume is
    // still 459, so the price is 0 / 459 and no fault arises.
    std::map<B, std::string> boxes;
    friend void PrintTo(const Completes& c, std::ostream* os) { *os << c.name; }
};

class CalculateCompletes : public ::testing::TestWithParam<Completes> {};

TEST_P(CalculateCompletes, WithoutFault) {
    RecordingForm form = form_with(GetParam().texts);
    Quantities q;
    EXPECT_EQ(calculate(q, form), Outcome{Completed{}});
    EXPECT_EQ(form.log(), full_log);
    for (const auto& [box, text] : GetParam().boxes) EXPECT_EQ(form.box(box), text) << name(box);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalculateCompletes,
    ::testing::Values(
        Completes{"OutletEqualsInlet",
                  {{F::OutletTemperature, "10"}},
                  {{B::HotWaterOil, "0.0"},
                   {B::HotWaterCostPerM3, "0.00"},
                   {B::HotWaterEnergy, "0.00"},
                   {B::UserHotWaterCost, "0.00"},
                   {B::TotalEnergy, "65.00"}}},
        Completes{"OutletColderThanInlet",
                  {{F::OutletTemperature, "5"}},
                  {{B::HotWaterOil, "-450.0"},
                   {B::HotWaterCostPerM3, "-1.29"},
                   {B::HotWaterEnergy, "-2.67"},
                   {B::UserHotWaterCost, "-31.45"}}},
        Completes{
            "UserHeatingZero",
            {{F::UserHeatingEnergy, "0"}},
            {{B::UserHeatingCost, "0.00"}, {B::UserHotWaterCost, "251.58"}, {B::UserTotalCost, "251.58"}}},
        Completes{"UserConsumptionZero",
                  {{F::UserHeatingEnergy, "0"}, {F::UserHotWaterVolume, "0"}},
                  {{B::UserHeatingCost, "0.00"}, {B::UserHotWaterCost, "0.00"}, {B::UserTotalCost, "0.00"}}},
        Completes{"CommaDecimalMarks",
                  {{F::HeatingEfficiency, "0,6"}, {F::HotWaterEfficiency, " 0,6 "}, {F::OilPrice, "1,320"}},
                  {{B::CostPerMwh, "253.90"}, {B::UserTotalCost, "857.02"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Calculate, AfterAFaultGivesTheResultsOfAFreshRun) {
    RecordingForm fresh_form;
    Quantities fresh;
    ASSERT_EQ(calculate(fresh, fresh_form), Outcome{Completed{}});

    RecordingForm form;
    Quantities q;
    // An energy of 0 stops this run after some boxes and quantities are already set. Reusing both
    // `q` and the form then shows whether anything left over reaches the next run, whose 65 is the
    // sample's own figure.
    form.set(F::HeatingEnergy, "0");
    ASSERT_NE(calculate(q, form), Outcome{Completed{}});
    form.set(F::HeatingEnergy, "65");
    ASSERT_EQ(calculate(q, form), Outcome{Completed{}});

    EXPECT_EQ(q, fresh);
    EXPECT_EQ(form.boxes, fresh_form.boxes);
}

// A user's share of the building, for any user, is what the window's last
// three boxes would show with that user's figures in the two fields.
TEST(UserShare, IsWhatTheWindowShowsForThatUser) {
    RecordingForm form;
    Quantities building;
    ASSERT_EQ(calculate(building, form), Outcome{Completed{}});
    for (const auto& [mwh, mc] : {std::pair{"2.72", "24.3"}, {"0", "0"}, {"13.5", "0.75"}, {"1e5", "3e4"}}) {
        // A full run with the figures typed into the form is the reference. `building` still holds
        // the sample user's figures, which must not affect the share.
        RecordingForm alone = form_with({{F::UserHeatingEnergy, mwh}, {F::UserHotWaterVolume, mc}});
        Quantities q;
        ASSERT_EQ(calculate(q, alone), Outcome{Completed{}});
        const auto share = user_share(building, std::stod(mwh), std::stod(mc));
        ASSERT_TRUE(std::holds_alternative<UserShare>(share)) << mwh;
        const auto& costs = std::get<UserShare>(share);
        // Costs are compared as the text the boxes show, so their rounding must agree too.
        EXPECT_EQ(costs.heating, alone.box(B::UserHeatingCost)) << mwh;
        EXPECT_EQ(costs.hot_water, alone.box(B::UserHotWaterCost)) << mc;
        EXPECT_EQ(costs.total, alone.box(B::UserTotalCost)) << mwh << " " << mc;
        EXPECT_EQ(costs.total_value, q.euroAcqCaldUt + q.euroRiscUt);
    }
}

TEST(UserShare, StopsAtTheFaultyStep) {
    RecordingForm form;
    Quantities building;
    ASSERT_EQ(calculate(building, form), Outcome{Completed{}});
    // Each call keeps the other figure at 1, so the fault can only come from the large one.
    EXPECT_EQ(user_share(building, 1e308, 1), (std::variant<UserShare, ArithmeticFault>{ArithmeticFault{
                                                  Step::UserHeatingCost, FaultKind::Overflow}}));
    EXPECT_EQ(user_share(building, 1, 1e305), (std::variant<UserShare, ArithmeticFault>{ArithmeticFault{
                                                  Step::UserHotWaterCost, FaultKind::Overflow}}));
}

// None when either price cannot be worked out, each alone.
TEST(UnitPrices, NoneWhenEitherFaults) {
    RecordingForm form;
    Quantities building;
    ASSERT_EQ(calculate(building, form), Outcome{Completed{}});
    ASSERT_TRUE(unit_prices(building));
    Quantities no_heating = building;
    // Energy and litres both go to 0, as for a building that used no heating, so the price is 0 /
    // 0.
    no_heating.MWhRiscEff = 0;
    no_heating.litriGasRisc = 0;
    EXPECT_FALSE(unit_prices(no_heating));
    Quantities no_hot_water = building;
    // The litres stay as computed, so this price divides a nonzero cost by 0.
    no_hot_water.AcquaCalda = 0;
    EXPECT_FALSE(unit_prices(no_hot_water));
}

// Which fields each step is computed from.
namespace step_fields {

using testing::RecordingForm;
using F = InputField;
using enum Step;

// Relies on UserTotalCost being the last enumerator and on the values running from 0 without gaps,
// as they index StepValues.
constexpr int step_count = static_cast<int>(UserTotalCost) + 1;
using StepValues = std::array<double, step_count>;

// A box's number as the calculation wrote it.
double shown(const RecordingForm& form, ResultBox box) {
    // An empty or unwritten box leaves `value` at -1, since from_chars changes it only when it
    // reads a number.
    const std::string text = form.box(box).value_or("");
    double value = -1;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// What each step computed: the quantity a stored step assigns, to its last
// bit, or for a step that is only shown, the number in its box.
StepValues step_values(const RecordingForm& form, const Quantities& q) {
    StepValues values{};
    for (int s = 0; s < step_count; ++s) {
        const auto step = static_cast<Step>(s);
        double& value = values[static_cast<std::size_t>(s)];
        // With no default label, a compiler that warns about unhandled enumerators points here
        // when a step is added.
        switch (step) {
        case HotWaterHeat: value = q.KcalAcqCald; break;
        case HotWaterOilEnergy: value = q.MWhAcqCald; break;
        case HotWaterUsefulEnergy: value = q.MWhAcqCaldEff; break;
        case HotWaterOilLitres: value = q.litriGasAcqCald; break;
        case HeatingOilEnergy: value = q.MWhRisc; break;
        case HeatingOilLitres: value = q.litriGasRisc; break;
        case OilAndMaintenanceCost: value = q.SpesaGas; break;
        case CostPerMwh: value = q.EurosuMWh; break;
        case UserHeatingCost: value = q.euroRiscUt; break;
        case UserHotWaterCost: value = q.euroAcqCaldUt; break;
        case HotWaterCostPerM3:
        case TotalUsefulEnergy:
        case DistrictHeatingCost:
        case TotalOilLitres:
        case HeatingCostPerMwh:
        // These six are seen only through their boxes, so a changed field has to move them enough
        // to alter the printed digits; shown_in must name a box for each.
        case UserTotalCost: value = shown(form, *shown_in(step)); break;
        }
    }
    return values;
}

StepValues values_with(F field, const std::string& text) {
    RecordingForm form;
    form.set(field, text);
    Quantities q;
    // EXPECT rather than ASSERT, because a failed ASSERT returns without a value and this function
    // has to return one.
    EXPECT_EQ(calculate(q, form), Outcome{Completed{}}) << text;
    return step_values(form, q);
}

bool lists(Step step, F field) {
    const auto fields = fields_of(step).expression;
    return std::find(fields.begin(), fields.end(), field) != fields.end();
}

// Steps whose value a field they are computed from leaves as it was, but
// for rounding: the field divides out, as a volume does from a price per
// cubic metre and the efficiency from the useful heat, which goes through
// the burnt heat and back. A fault can still lie in it, so the warnings name it.
const std::set<std::pair<Step, F>> divides_out{
    {HotWaterCostPerM3, F::HotWaterVolume},
    {UserHotWaterCost, F::HotWaterVolume},
    {UserTotalCost, F::HotWaterVolume},
    {HeatingCostPerMwh, F::HeatingEnergy},
    {UserHeatingCost, F::HeatingEnergy},
    {UserTotalCost, F::HeatingEnergy},
    {HotWaterUsefulEnergy, F::HotWaterEfficiency},
    {TotalUsefulEnergy, F::HotWaterEfficiency},
    {DistrictHeatingCost, F::HotWaterEfficiency},
};

// One field's replacement text, which must still let the calculation complete, as values_with
// expects.
struct Perturbation {
    const char* name;
    F field;
    std::string text;  // in place of the sample's
    friend void PrintTo(const Perturbation& c, std::ostream* os) { *os << c.name; }
};

class StepFieldsPerturbed : public ::testing::TestWithParam<Perturbation> {};

// Changing one field from the sample changes exactly the steps that list
// it, but for those it divides out of.
TEST_P(StepFieldsPerturbed, ChangeTheStepsThatListTheField) {
    const Perturbation& c = GetParam();
    const StepValues before = values_with(c.field, std::string(sample::text(c.field)));
    const StepValues after = values_with(c.field, c.text);
    for (std::size_t s = 0; s < before.size(); ++s) {
        const auto step = static_cast<Step>(s);
        // A hot-water volume of 500 instead of 459 raises litres and cubic metres alike, so the
        // price per cubic metre stays at about 10.35 but for rounding. Such a step must still list
        // the field, as a fault can come from it.
        if (divides_out.contains({step, c.field})) {
            EXPECT_TRUE(lists(step, c.field)) << "step " << s;
            EXPECT_NEAR(after[s], before[s], 1e-12 * std::abs(before[s])) << "step " << s;
        } else {
            // This works both ways: a listed field that leaves the step unchanged fails, and so
            // does an unlisted one that changes it. The comparison is exact, so for a stored step
            // a difference in the last bit counts.
            EXPECT_EQ(lists(step, c.field), after[s] != before[s])
                << "step " << s << (lists(step, c.field) ? " lists the field" : " does not list the field")
                << ", and goes from " << before[s] << " to " << after[s];
        }
    }
}

// One row for each input field; StepFieldsPerturbations below fails when one is missing or
// repeated.
const Perturbation perturbations[] = {
    {"DistrictHeatingPrice", F::DistrictHeatingPrice, "120"},
    {"BoilerMaintenance", F::BoilerMaintenance, "3000"},
    {"HotWaterVolume", F::HotWaterVolume, "500"},
    {"InletTemperature", F::InletTemperature, "12"},
    {"OutletTemperature", F::OutletTemperature, "55"},
    {"HeatingEfficiency", F::HeatingEfficiency, "0.8"},
    {"HotWaterEfficiency", F::HotWaterEfficiency, "0.7"},
    {"UserHeatingEnergy", F::UserHeatingEnergy, "3.5"},
    {"HeatingEnergy", F::HeatingEnergy, "70"},
    {"OilPrice", F::OilPrice, "1.4"},
    {"UserHotWaterVolume", F::UserHotWaterVolume, "30"},
    {"OilHeatingValue", F::OilHeatingValue, "8000"},
};

INSTANTIATE_TEST_SUITE_P(EveryField, StepFieldsPerturbed, ::testing::ValuesIn(perturbations),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StepFieldsPerturbations, ChangeEachFieldOnce) {
    std::set<F> fields;
    for (const Perturbation& c : perturbations) {
        EXPECT_TRUE(fields.insert(c.field).second) << c.name;
        // A text equal to the sample's would compare two identical runs, and every step would seem
        // not to depend on the field.
        EXPECT_NE(c.text, sample::text(c.field)) << c.name;
    }
    // With repeats ruled out above, a matching count means every field has a row, so a new input
    // field needs one too.
    EXPECT_EQ(fields.size(), static_cast<std::size_t>(input_field_count));
}

// A fault's warning names the divisor's fields among the expression's.
TEST(StepFields, DivisorIsPartOfTheExpression) {
    for (int s = 0; s < step_count; ++s) {
        const StepFields fields = fields_of(static_cast<Step>(s));
        for (const F field : fields.divisor)
            EXPECT_TRUE(lists(static_cast<Step>(s), field)) << "step " << s << ", field " << name(field);
    }
}

// Every step's fields are among those the calculation reads, in its order,
// and a divisor's among the expression's.
TEST(StepFields, FollowTheReadingOrder) {
    RecordingForm form;
    Quantities q;
    ASSERT_EQ(calculate(q, form), Outcome{Completed{}});
    std::vector<int> read;
    for (const auto& event : form.events)
        if (!event.write) read.push_back(event.control);
    // Ranks a field by its place in the recorded reads, where HotWaterVolume comes first, so the
    // check does not depend on the order of the enumerators.
    const auto place = [&](F field) {
        return std::find(read.begin(), read.end(), static_cast<int>(field)) - read.begin();
    };
    for (int s = 0; s <= static_cast<int>(Step::UserTotalCost); ++s) {
        const auto fields = fields_of(static_cast<Step>(s));
        // An empty list would pass the sorting checks below, so it is tested on its own.
        EXPECT_FALSE(fields.expression.empty()) << s;
        // Sorted by that rank, a step computed from the hot-water volume has to list it ahead of
        // its other fields.
        EXPECT_TRUE(std::is_sorted(fields.expression.begin(), fields.expression.end(), [&](F a, F b) {
            return place(a) < place(b);
        })) << s;
        EXPECT_TRUE(std::is_sorted(fields.divisor.begin(), fields.divisor.end(), [&](F a, F b) {
            return place(a) < place(b);
        })) << s;
        for (const F field : fields.divisor)
            EXPECT_NE(std::find(fields.expression.begin(), fields.expression.end(), field),
                      fields.expression.end())
                << s;
    }
}

}  // namespace step_fields

}  // namespace
}  // namespace vultero
