/*
 * Checks the hints given on figures that are accepted but look wrong. Each row changes some fields
 * of a sample, `calculated` runs the calculation on them, and `hints` reads its outcome, its
 * values and its shown texts to return messages in reading order. The remaining tests hold the
 * other side of the bargain: input that stops the calculation is reported by the outcome, a hint
 * alters no result, and editing a field named by a hint ends it.
 */
#include "hints.hpp"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "calculated.hpp"

using vultero::presentation::Hint;
using vultero::testing::Calculated;
using vultero::testing::calculated;
using F = vultero::InputField;

namespace {

// A row with no expected hints is as telling as one with some: it marks where a rule must stay
// silent.
struct HintCase {
    // Becomes the test's name, so it takes no blanks or signs and may not occur twice.
    const char* name;
    // Fields left out keep the sample's text, so an empty map is the sample itself.
    std::map<F, std::string> texts;  // fields changed from the sample's
    // The vectors are compared whole, so a missing hint, an extra one or another order fails the
    // case.
    std::vector<Hint> expected;      // in reading order
    // Defined as a friend so that GoogleTest finds it through the row's type and prints just the
    // name.
    friend void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }
};

class Hints : public testing::TestWithParam<HintCase> {};

TEST_P(Hints, PointOutFiguresThatLookWrong) {
    // One object keeps the outcome, the values and the shown texts of the same run together, so
    // the hints cannot be judged on mismatched parts.
    const Calculated c = calculated(GetParam().texts);
    // A hint compares by its field, its second field and its message, so any change of wording
    // must be made in the table too.
    EXPECT_EQ(vultero::presentation::hints(c.outcome, c.q, c.shown), GetParam().expected);
}

// Starts with a blank because it follows the closing quotation mark directly.
constexpr std::string_view negative =
    " è negativo, e questo dato non può esserlo: i risultati che ne dipendono sono sbagliati.";
// Has no full stop of its own: two rows end the sentence after it, and the one for a negative
// efficiency goes on with a comma.
constexpr std::string_view not_an_efficiency = "il rendimento è una frazione tra 0 e 1 (0,9 è il 90 %)";

// For the plain rule on negatives, which involves one field only. A negative efficiency or heating
// value has its own wording and does not use this.
Hint negative_hint(F field, std::string_view text) {
    // The text is quoted as typed: a minus written as U+2212 comes back as U+2212, not as a
    // hyphen.
    return {field, {}, "«" + std::string(text) + "»" + std::string(negative)};
}

// The thousands rule needs one to three digits not starting with 0, a point and exactly three
// more: "1.800" is read as 1,8 and gets a hint, while "1.80", "0.500" and "1234.567" get none.
// Efficiencies from 10 to 100 read as percentages, so "86,5" suggests 0,865; 1.05 and 150 are
// merely above 1. The heating value's range includes both 7000 and 10000. One figure gives one
// hint: "-1.800" is only negative, and "8.500" is only a thousands point. A user's figure is not
// measured against a negative building total.
INSTANTIATE_TEST_SUITE_P(
    Rules, Hints,
    testing::Values(
        HintCase{"sample", {}, {}},
        // A thousands point, in the fields where thousands are usual.
        HintCase{"price_1_320_is_a_price", {{F::OilPrice, "1.320"}}, {}},
        HintCase{"maintenance_1_800",
                 {{F::BoilerMaintenance, "1.800"}},
                 {{F::BoilerMaintenance, {}, "«1.800» è letto come 1,8: per milleottocento scrivere 1800."}}},
        HintCase{"maintenance_blanks_around",
                 {{F::BoilerMaintenance, " 2.704 "}},
                 {{F::BoilerMaintenance,
                   {},
                   "«2.704» è letto come 2,704: per duemilasettecentoquattro scrivere 2704."}}},
        HintCase{"maintenance_1_8", {{F::BoilerMaintenance, "1.8"}}, {}},
        HintCase{"maintenance_1_80", {{F::BoilerMaintenance, "1.80"}}, {}},
        HintCase{"maintenance_1_8000", {{F::BoilerMaintenance, "1.8000"}}, {}},
        HintCase{"maintenance_comma", {{F::BoilerMaintenance, "1,800"}}, {}},
        HintCase{"maintenance_leading_zero", {{F::BoilerMaintenance, "0.500"}}, {}},
        HintCase{"maintenance_four_digits_before", {{F::BoilerMaintenance, "1234.567"}}, {}},
        HintCase{"maintenance_refused_as_before", {{F::BoilerMaintenance, "1.800,5"}}, {}},
        HintCase{"maintenance_grouped_twice_refused", {{F::BoilerMaintenance, "1.800.000"}}, {}},
        HintCase{"hot_water_459_000",
                 {{F::HotWaterVolume, "459.000"}},
                 {{F::HotWaterVolume,
                   {},
                   "«459.000» è letto come 459: per quattrocentocinquantanovemila scrivere 459000."}}},
        HintCase{
            "heating_energy_65_000",
            {{F::HeatingEnergy, "65.000"}},
            {{F::HeatingEnergy, {}, "«65.000» è letto come 65: per sessantacinquemila scrivere 65000."}}},
        HintCase{
            "heating_value_8_500_says_the_point_not_the_range",
            {{F::OilHeatingValue, "8.500"}},
            {{F::OilHeatingValue, {}, "«8.500» è letto come 8,5: per ottomilacinquecento scrivere 8500."}}},
        HintCase{"user_energy_2_720_within_the_building",
                 {{F::UserHeatingEnergy, "2.720"}},
                 {{F::UserHeatingEnergy,
                   {},
                   "«2.720» è letto come 2,72: per duemilasettecentoventi scrivere 2720."}}},
        HintCase{"user_water_24_300_within_the_building",
                 {{F::UserHotWaterVolume, "24.300"}},
                 {{F::UserHotWaterVolume,
                   {},
                   "«24.300» è letto come 24,3: per ventiquattromilatrecento scrivere 24300."}}},
        // Efficiencies.
        HintCase{"efficiency_0_75", {{F::HeatingEfficiency, "0,75"}}, {}},
        HintCase{"efficiency_1", {{F::HeatingEfficiency, "1"}}, {}},
        HintCase{"efficiency_75",
                 {{F::HeatingEfficiency, "75"}},
                 {{F::HeatingEfficiency, {}, "«75» sembra una percentuale: scrivere 0,75."}}},
        // The lowest that reads as a percentage.
        HintCase{"efficiency_10",
                 {{F::HeatingEfficiency, "10"}},
                 {{F::HeatingEfficiency, {}, "«10» sembra una percentuale: scrivere 0,1."}}},
        HintCase{"hot_water_efficiency_86_5",
                 {{F::HotWaterEfficiency, "86,5"}},
                 {{F::HotWaterEfficiency, {}, "«86,5» sembra una percentuale: scrivere 0,865."}}},
        HintCase{"efficiency_100",
                 {{F::HeatingEfficiency, "100"}},
                 {{F::HeatingEfficiency, {}, "«100» sembra una percentuale: scrivere 1."}}},
        HintCase{"efficiency_percentage_with_exponent",
                 {{F::HeatingEfficiency, "6e1"}},
                 {{F::HeatingEfficiency, {}, "«6e1» sembra una percentuale: scrivere 0,6."}}},
        HintCase{"efficiency_1_05",
                 {{F::HeatingEfficiency, "1.05"}},
                 {{F::HeatingEfficiency, {}, "«1.05» è più di 1: " + std::string(not_an_efficiency) + "."}}},
        HintCase{"efficiency_150",
                 {{F::HotWaterEfficiency, "150"}},
                 {{F::HotWaterEfficiency, {}, "«150» è più di 1: " + std::string(not_an_efficiency) + "."}}},
        HintCase{"efficiency_negative",
                 {{F::HotWaterEfficiency, "-0.6"}},
                 {{F::HotWaterEfficiency,
                   {},
                   "«-0.6» non è un rendimento: " + std::string(not_an_efficiency) +
                       ", e con uno negativo il gasolio consumato risulta negativo."}}},
        HintCase{"efficiency_0_stops_the_calculation", {{F::HeatingEfficiency, "0"}}, {}},
        // The heating value.
        HintCase{"heating_value_8500", {{F::OilHeatingValue, "8500"}}, {}},
        HintCase{"heating_value_7000", {{F::OilHeatingValue, "7000"}}, {}},
        HintCase{"heating_value_10000", {{F::OilHeatingValue, "10000"}}, {}},
        HintCase{
            "heating_value_10_kwh",
            {{F::OilHeatingValue, "10"}},
            {{F::OilHeatingValue,
              {},
              "«10» non è un potere calorifico del gasolio: un litro ne dà tra 7000 e 10000 Kcal. Se è in "
              "kWh per litro, scrivere 8600 (1 kWh = 860 Kcal)."}}},
        HintCase{"heating_value_6999",
                 {{F::OilHeatingValue, "6999"}},
                 {{F::OilHeatingValue,
                   {},
                   "«6999» non è un potere calorifico del gasolio: un litro ne dà tra 7000 e 10000 Kcal."}}},
        HintCase{"heating_value_per_kilogram",
                 {{F::OilHeatingValue, "10200"}},
                 {{F::OilHeatingValue,
                   {},
                   "«10200» non è un potere calorifico del gasolio: un litro ne dà tra 7000 e 10000 Kcal."}}},
        HintCase{"heating_value_negative",
                 {{F::OilHeatingValue, "-8500"}},
                 {{F::OilHeatingValue,
                   {},
                   "«-8500» non è un potere calorifico del gasolio: un litro ne dà tra 7000 e 10000 Kcal."}}},
        // The temperatures.
        HintCase{
            "outlet_colder",
            {{F::InletTemperature, "50"}, {F::OutletTemperature, "10"}},
            {{F::OutletTemperature, F::InletTemperature,
              "«10» non è più della temperatura d'ingresso, «50»: l'acqua non si scalda, e calore e costi "
              "dell'acqua calda risultano nulli o negativi."}}},
        HintCase{
            "outlet_as_warm",
            {{F::OutletTemperature, "10"}},
            {{F::OutletTemperature, F::InletTemperature,
              "«10» non è più della temperatura d'ingresso, «10»: l'acqua non si scalda, e calore e costi "
              "dell'acqua calda risultano nulli o negativi."}}},
        HintCase{"inlet_below_zero_is_no_sign", {{F::InletTemperature, "-2"}}, {}},
        // Figures that cannot be negative.
        HintCase{"negative_district_price",
                 {{F::DistrictHeatingPrice, "-113"}},
                 {negative_hint(F::DistrictHeatingPrice, "-113")}},
        HintCase{"negative_maintenance",
                 {{F::BoilerMaintenance, "\u22122704"}},
                 {negative_hint(F::BoilerMaintenance, "\u22122704")}},
        HintCase{
            "negative_hot_water", {{F::HotWaterVolume, "-459"}}, {negative_hint(F::HotWaterVolume, "-459")}},
        HintCase{
            "negative_heating_energy", {{F::HeatingEnergy, "-65"}}, {negative_hint(F::HeatingEnergy, "-65")}},
        HintCase{"negative_price", {{F::OilPrice, "-1.320"}}, {negative_hint(F::OilPrice, "-1.320")}},
        HintCase{"negative_user_energy",
                 {{F::UserHeatingEnergy, "-2.72"}},
                 {negative_hint(F::UserHeatingEnergy, "-2.72")}},
        HintCase{"negative_user_water",
                 {{F::UserHotWaterVolume, "-24.3"}},
                 {negative_hint(F::UserHotWaterVolume, "-24.3")}},
        HintCase{"negative_thousands_is_negative",
                 {{F::BoilerMaintenance, "-1.800"}},
                 {negative_hint(F::BoilerMaintenance, "-1.800")}},
        HintCase{"zero_maintenance", {{F::BoilerMaintenance, "0"}}, {}},
        HintCase{"minus_zero_maintenance", {{F::BoilerMaintenance, "-0"}}, {}},
        // A user above the building.
        HintCase{
            "user_energy_above_the_building",
            {{F::UserHeatingEnergy, "70"}},
            {{F::UserHeatingEnergy, F::HeatingEnergy,
              "«70» è più dei «65» di tutto l'edificio («MWh riscaldamento utilizzati»): un utente non può "
              "consumare più dell'edificio."}}},
        HintCase{"user_energy_the_whole_building", {{F::UserHeatingEnergy, "65"}}, {}},
        HintCase{
            "user_water_above_the_building",
            {{F::UserHotWaterVolume, "500"}},
            {{F::UserHotWaterVolume, F::HotWaterVolume,
              "«500» è più dei «459» di tutto l'edificio («Acqua calda mc»): un utente non può consumare più "
              "dell'edificio."}}},
        HintCase{"user_water_above_a_negative_building",
                 {{F::HotWaterVolume, "-459"}},
                 {negative_hint(F::HotWaterVolume, "-459")}},
        // Several, in reading order, whatever the order of the rules.
        HintCase{"two_in_reading_order",
                 {{F::BoilerMaintenance, "1.800"}, {F::HotWaterEfficiency, "75"}},
                 {{F::HotWaterEfficiency, {}, "«75» sembra una percentuale: scrivere 0,75."},
                  {F::BoilerMaintenance, {}, "«1.800» è letto come 1,8: per milleottocento scrivere 1800."}}},
        HintCase{"a_fault_gives_none", {{F::BoilerMaintenance, "1.800"}, {F::HeatingEnergy, "0"}}, {}},
        HintCase{"an_invalid_field_gives_none",
                 {{F::BoilerMaintenance, "1.800"}, {F::UserHeatingEnergy, "2,72 MWh"}},
                 {}}),
    [](const testing::TestParamInfo<HintCase>& info) { return std::string(info.param.name); });

// The cases that stop: the calculation says why, as before.
TEST(Hints, StopsAreReportedAsBefore) {
    // A point and a comma together are refused rather than guessed at, so there is no value a hint
    // could speak of. The outcome names the field at fault.
    EXPECT_EQ(calculated({{F::BoilerMaintenance, "1.800,5"}}).outcome,
              vultero::Outcome(vultero::InvalidInput{F::BoilerMaintenance, vultero::InputError::Malformed}));
    // Zero is a readable number, so it passes the input stage and fails only where the heating
    // oil's energy is divided by it. That fault already explains the stop, and the table expects
    // no hint for it.
    EXPECT_EQ(calculated({{F::HeatingEfficiency, "0"}}).outcome,
              vultero::Outcome(vultero::ArithmeticFault{vultero::Step::HeatingOilEnergy,
                                                        vultero::FaultKind::DivisionByZero}));
}

// A figure with a hint is computed exactly as without one.
TEST(Hints, ChangeNothingOfTheCalculation) {
    // The same text that draws a hint in the table, so the results below are those of a figure
    // under suspicion.
    const Calculated c = calculated({{F::BoilerMaintenance, "1.800"}});
    // An assertion that ends the test, since the figures after it mean something only when the
    // calculation ran to its end.
    ASSERT_EQ(c.outcome, vultero::Outcome(vultero::Completed{}));
    // The point is taken as a decimal one despite the hint: 1.8 enters the calculation, not 1800.
    // Exact equality holds because both sides are the double nearest to 1.8.
    EXPECT_EQ(c.q.ManutCald, 1.8);
    // Compared as the text the box shows, with its two decimals, so rounding and format are
    // covered as well as the value.
    EXPECT_EQ(c.shown(vultero::ResultBox::OilAndMaintenance), "19222.04");
    EXPECT_EQ(c.shown(vultero::ResultBox::CostPerMwh), "222.61");
}

// A hint on two fields rests on the comparison between them, so a change to either can make it
// untrue.
TEST(Hints, EditingEitherFieldEndsOne) {
    // The message is arbitrary here, as only the two fields decide the answers expected below.
    const Hint outlet{F::OutletTemperature, F::InletTemperature, "…"};
    EXPECT_TRUE(vultero::presentation::concerns(outlet, F::OutletTemperature));
    EXPECT_TRUE(vultero::presentation::concerns(outlet, F::InletTemperature));
    // A field in neither place must leave the hint standing, or editing anything would clear it.
    EXPECT_FALSE(vultero::presentation::concerns(outlet, F::HotWaterVolume));
    // Without a second field the hint belongs to its first alone: the empty place must not match
    // any field asked about.
    EXPECT_FALSE(vultero::presentation::concerns({F::BoilerMaintenance, {}, "…"}, F::InletTemperature));
}
}  // namespace
