#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <utility>

#include "recording_form.hpp"
#include "vultero/calculate.hpp"

namespace vultero {
namespace {

using testing::RecordingForm;
using F = InputField;
using enum Step;

constexpr int step_count = static_cast<int>(UserTotalCost) + 1;
using StepValues = std::array<double, step_count>;

// A box's number as the calculation wrote it.
double shown(const RecordingForm& form, ResultBox box) {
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
        case UserTotalCost: value = shown(form, *shown_in(step)); break;
        }
    }
    return values;
}

StepValues values_with(F field, const std::string& text) {
    RecordingForm form;
    form.set(field, text);
    Quantities q;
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
        if (divides_out.contains({step, c.field})) {
            EXPECT_TRUE(lists(step, c.field)) << "step " << s;
            EXPECT_NEAR(after[s], before[s], 1e-12 * std::abs(before[s])) << "step " << s;
        } else {
            EXPECT_EQ(lists(step, c.field), after[s] != before[s])
                << "step " << s << (lists(step, c.field) ? " lists the field" : " does not list the field")
                << ", and goes from " << before[s] << " to " << after[s];
        }
    }
}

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
        EXPECT_NE(c.text, sample::text(c.field)) << c.name;
    }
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

}  // namespace
}  // namespace vultero
