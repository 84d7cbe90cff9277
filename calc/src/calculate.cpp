#include "vultero/calculate.hpp"

#include <array>

namespace vultero {
namespace {

constexpr std::array<std::string_view, input_field_count> field_names{"Text1", "Text2",  "Text3",  "Text4",
                                                                      "Text5", "Text6",  "Text7",  "Text8",
                                                                      "Text9", "Text10", "Text11", "Text12"};

constexpr std::array<std::string_view, result_box_count> box_names{
    "Label26", "Label27", "Label15", "Label49", "Label62", "Label1", "Label6",
    "Label8",  "Label31", "Label17", "Label20", "Label21", "Label28"};

constexpr std::array<std::string_view, 16> step_names{
    "formula 1", "formula 2",  "formula 3", "formula 4", "formula 5", "formula 6", "formula 7", "formula 8",
    "formula 9", "formula 10", "D1",        "D2",        "D3",        "D4",        "D5",        "D6"};

constexpr double kg_per_m3 = 1000;  // at 1 kcal per kg and °C: m³ x °C -> kcal
constexpr double kcal_per_mwh = 860000;

template <typename Enum, typename Array>
constexpr auto at(const Array& array, Enum e) {
    return array[static_cast<std::size_t>(e)];
}

// One run of the calculation. Each member returns false once the run must
// stop, leaving the reason in `outcome`.
class Run {
public:
    explicit Run(FormIo& io) : io_(io) {}

    bool read(InputField field, double& target) {
        const ParsedNumber parsed = parse_number(io_.text(field));
        if (const auto* error = std::get_if<InputError>(&parsed)) {
            outcome = InvalidInput{field, *error};
            return false;
        }
        target = std::get<double>(parsed);
        return true;
    }

    bool assign(Step step, Checked value, double& target) {
        if (!check(step, value)) return false;
        target = value.value();
        return true;
    }

    // Writes the value a formula stored into the box that shows it. That
    // cannot fail; it answers true only to take its place in the chain of
    // steps below.
    bool show_stored(Step formula, double value, int decimals) {
        io_.show(*shown_in(formula), format_fixed(value, decimals));
        return true;
    }

    // A display expression: checked just before its box is written.
    bool show_expression(Step expression, Checked value, int decimals) {
        return check(expression, value) && show_stored(expression, value.value(), decimals);
    }

    Outcome outcome = Completed{};

private:
    bool check(Step step, Checked value) {
        if (const auto fault = value.fault()) {
            outcome = ArithmeticFault{step, *fault};
            return false;
        }
        return true;
    }

    FormIo& io_;
};

}  // namespace

std::string_view name(InputField field) { return at(field_names, field); }
std::string_view name(ResultBox box) { return at(box_names, box); }
std::string_view name(Step step) { return at(step_names, step); }

std::optional<ResultBox> shown_in(Step step) {
    using enum Step;
    using B = ResultBox;
    switch (step) {
    case Formula1:
    case Formula2:
    case Formula5: return std::nullopt;
    case Formula3: return B::Label49;
    case Formula4: return B::Label27;
    case Formula6: return B::Label31;
    case Formula7: return B::Label6;
    case Formula8: return B::Label26;
    case Formula9: return B::Label20;
    case Formula10: return B::Label21;
    case D1: return B::Label15;
    case D2: return B::Label62;
    case D3: return B::Label1;
    case D4: return B::Label8;
    case D5: return B::Label17;
    case D6: return B::Label28;
    }
    return std::nullopt;
}

StepFields fields_of(Step step) {
    using enum InputField;
    // The quantities each field feeds: AcquaCalda Text3, etaAcqCald Text7,
    // etaRisc Text6, Ti Text4, Tu Text5, KGasolio Text12, costoGasAlLitro
    // Text10, EurosuMWhTele Text1, MWhRiscEff Text9, ManutCald Text2,
    // MWHRiscUt Text8, mcAcqCaldUt Text11.
    static constexpr InputField hot_water[] = {Text3, Text7, Text4, Text5};  // KcalAcqCald, MWhAcqCald(Eff)
    static constexpr InputField hot_water_oil[] = {Text3, Text7, Text4, Text5, Text12};  // litriGasAcqCald
    static constexpr InputField heating[] = {Text6, Text9};                              // MWhRisc
    static constexpr InputField heating_oil[] = {Text6, Text12, Text9};                  // litriGasRisc
    static constexpr InputField useful[] = {Text3, Text7, Text4, Text5, Text9};  // MWhAcqCaldEff + MWhRiscEff
    static constexpr InputField spent[] = {Text3, Text7, Text6, Text4, Text5, Text12, Text10, Text9, Text2};
    static constexpr InputField hot_water_cost[] = {Text3, Text7, Text4, Text5, Text12, Text10};
    static constexpr InputField district[] = {Text3, Text7, Text4, Text5, Text1, Text9};
    static constexpr InputField all_oil[] = {Text3, Text7, Text6, Text4, Text5, Text12, Text9};
    static constexpr InputField heating_cost[] = {Text6, Text12, Text10, Text9};
    static constexpr InputField user_heating[] = {Text6, Text12, Text10, Text9, Text8};
    static constexpr InputField user_hot_water[] = {Text3, Text7, Text4, Text5, Text12, Text10, Text11};
    static constexpr InputField user_total[] = {Text3,  Text7,  Text6, Text4, Text5,
                                                Text12, Text10, Text9, Text8, Text11};
    static constexpr InputField hot_water_volume[] = {Text3};
    static constexpr InputField hot_water_efficiency[] = {Text7};
    static constexpr InputField heating_efficiency[] = {Text6};
    static constexpr InputField heating_value[] = {Text12};
    static constexpr InputField heating_used[] = {Text9};
    using enum Step;
    switch (step) {
    case Formula1: return {hot_water, hot_water_efficiency};
    case Formula2:
    case Formula3: return {hot_water, {}};
    case Formula4: return {hot_water_oil, heating_value};
    case Formula5: return {heating, heating_efficiency};
    case Formula6: return {heating_oil, heating_value};
    case Formula7: return {spent, {}};
    case Formula8: return {spent, useful};
    case D1: return {hot_water_cost, hot_water_volume};
    case D2: return {useful, {}};
    case D3: return {district, {}};
    case D4: return {all_oil, {}};
    case D5: return {heating_cost, heating_used};
    case Formula9: return {user_heating, heating_used};
    case Formula10: return {user_hot_water, hot_water_volume};
    case D6: return {user_total, {}};
    }
    return {};
}

Outcome calculate(Quantities& q, FormIo& io) {
    using F = InputField;
    using enum Step;
    using C = Checked;
    Run run(io);

    // Every expression is evaluated left to right exactly as written; the
    // build forbids contraction into fused multiply-adds, so the last digits
    // are reproducible. The chain stops at the first false.
    [[maybe_unused]] const bool completed =
        run.read(F::Text3, q.AcquaCalda) && run.read(F::Text7, q.etaAcqCald) &&
        run.read(F::Text6, q.etaRisc) && run.read(F::Text4, q.Ti) && run.read(F::Text5, q.Tu) &&
        run.read(F::Text12, q.KGasolio) && run.read(F::Text10, q.costoGasAlLitro) &&
        run.read(F::Text1, q.EurosuMWhTele) && run.read(F::Text9, q.MWhRiscEff) &&
        run.read(F::Text2, q.ManutCald) &&

        run.assign(Formula1, (C(q.Tu) - q.Ti) * kg_per_m3 * q.AcquaCalda / q.etaAcqCald, q.KcalAcqCald) &&
        run.assign(Formula2, C(q.KcalAcqCald) / kcal_per_mwh, q.MWhAcqCald) &&
        run.assign(Formula3, C(q.MWhAcqCald) * q.etaAcqCald, q.MWhAcqCaldEff) &&
        run.assign(Formula4, C(q.KcalAcqCald) / q.KGasolio, q.litriGasAcqCald) &&
        run.assign(Formula5, C(q.MWhRiscEff) / q.etaRisc, q.MWhRisc) &&
        run.assign(Formula6, C(q.MWhRisc) * kcal_per_mwh / q.KGasolio, q.litriGasRisc) &&
        run.assign(Formula7, (C(q.litriGasRisc) + q.litriGasAcqCald) * q.costoGasAlLitro + q.ManutCald,
                   q.SpesaGas) &&
        run.assign(Formula8, C(q.SpesaGas) / (C(q.MWhAcqCaldEff) + q.MWhRiscEff), q.EurosuMWh) &&

        run.show_stored(Formula8, q.EurosuMWh, 2) && run.show_stored(Formula4, q.litriGasAcqCald, 1) &&
        run.show_expression(D1, C(q.litriGasAcqCald) * q.costoGasAlLitro / q.AcquaCalda, 2) &&
        run.show_stored(Formula3, q.MWhAcqCaldEff, 2) &&
        run.show_expression(D2, C(q.MWhAcqCaldEff) + q.MWhRiscEff, 2) &&
        run.show_expression(D3, (C(q.MWhAcqCaldEff) + q.MWhRiscEff) * q.EurosuMWhTele, 2) &&
        run.show_stored(Formula7, q.SpesaGas, 2) &&
        run.show_expression(D4, C(q.litriGasAcqCald) + q.litriGasRisc, 2) &&
        run.show_stored(Formula6, q.litriGasRisc, 2) &&
        run.show_expression(D5, C(q.litriGasRisc) * q.costoGasAlLitro / q.MWhRiscEff, 2) &&

        run.read(F::Text8, q.MWHRiscUt) && run.read(F::Text11, q.mcAcqCaldUt) &&

        run.assign(Formula9, C(q.litriGasRisc) * q.costoGasAlLitro / q.MWhRiscEff * q.MWHRiscUt,
                   q.euroRiscUt) &&
        run.assign(Formula10, C(q.litriGasAcqCald) * q.costoGasAlLitro * q.mcAcqCaldUt / q.AcquaCalda,
                   q.euroAcqCaldUt) &&

        run.show_stored(Formula9, q.euroRiscUt, 2) && run.show_stored(Formula10, q.euroAcqCaldUt, 2) &&
        run.show_expression(D6, C(q.euroAcqCaldUt) + q.euroRiscUt, 2);

    return run.outcome;
}

}  // namespace vultero
