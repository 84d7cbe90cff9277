#include "hints.hpp"

#include <array>

#include "form_layout.hpp"
#include "messages.hpp"

namespace vultero::presentation {
namespace {

using F = InputField;

// The figures where thousands are usual, so that "1.800" is more likely
// eighteen hundred than 1,8. Not the oil price, where "1.320" is a price.
constexpr std::array thousands_fields{F::HotWaterVolume,    F::HeatingEnergy,     F::OilHeatingValue,
                                      F::BoilerMaintenance, F::UserHeatingEnergy, F::UserHotWaterVolume};

// Amounts, prices and quantities, none of which can be below zero. The
// temperatures may (below zero they are implausible for water, but give no
// wrong sign: the outlet's rule does), the efficiencies and the heating
// value have rules of their own.
constexpr std::array positive_fields{F::DistrictHeatingPrice, F::BoilerMaintenance, F::HotWaterVolume,
                                     F::HeatingEnergy,        F::OilPrice,          F::UserHeatingEnergy,
                                     F::UserHotWaterVolume};

constexpr std::array efficiency_fields{F::HeatingEfficiency, F::HotWaterEfficiency};

// An efficiency from here to 100 reads as a percentage; one just above 1
// may be a condensing boiler's own rating, and is only said to be above 1.
constexpr double least_percentage = 10;

double value_of(const Quantities& q, InputField field) {
    switch (field) {
    case F::DistrictHeatingPrice: return q.EurosuMWhTele;
    case F::BoilerMaintenance: return q.ManutCald;
    case F::HotWaterVolume: return q.AcquaCalda;
    case F::InletTemperature: return q.Ti;
    case F::OutletTemperature: return q.Tu;
    case F::HeatingEfficiency: return q.etaRisc;
    case F::HotWaterEfficiency: return q.etaAcqCald;
    case F::UserHeatingEnergy: return q.MWHRiscUt;
    case F::HeatingEnergy: return q.MWhRiscEff;
    case F::OilPrice: return q.costoGasAlLitro;
    case F::UserHotWaterVolume: return q.mcAcqCaldUt;
    case F::OilHeatingValue: return q.KGasolio;
    }
    return 0;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool thousands_point(std::string_view text) {
    // One to three digits, the first not 0, then a point and three digits.
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos || point < 1 || point > 3 || text.size() != point + 4) return false;
    if (text[0] == '0') return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != point && !is_digit(text[i])) return false;
    return true;
}

std::vector<Hint> hints(const Outcome& outcome, const Quantities& q, const ShownTexts& shown) {
    if (!std::holds_alternative<Completed>(outcome)) return {};
    std::array<std::optional<Hint>, input_field_count> found;
    // The first rule that finds a field's figure wrong gives its hint: the
    // rules go from the one that names a cause to those that only compare.
    const auto give = [&](InputField field, std::string text, std::optional<InputField> other = {}) {
        std::optional<Hint>& slot = found[static_cast<std::size_t>(field)];
        if (!slot) slot = Hint{field, other, std::move(text)};
    };
    const auto typed = [&](InputField field) { return trimmed(shown(field)); };
    const auto value = [&](InputField field) { return value_of(q, field); };

    for (const F field : thousands_fields)
        if (thousands_point(typed(field))) give(field, thousands_hint(typed(field)));
    for (const F field : positive_fields)
        if (value(field) < 0) give(field, negative_hint(typed(field)));
    for (const F field : efficiency_fields) {
        const double eta = value(field);
        if (eta <= 0) give(field, efficiency_not_positive_hint(typed(field)));
        else if (eta >= least_percentage && eta <= 100) give(field, percentage_hint(typed(field), eta));
        else if (eta > 1) give(field, efficiency_above_one_hint(typed(field)));
    }
    const double heating_value = value(F::OilHeatingValue);
    if (heating_value < least_heating_value || heating_value > most_heating_value) {
        const double from_kwh = heating_value * (kcal_per_mwh / 1000);
        const bool kwh = from_kwh >= least_heating_value && from_kwh <= most_heating_value;
        give(F::OilHeatingValue,
             heating_value_hint(typed(F::OilHeatingValue), kwh ? std::optional(from_kwh) : std::nullopt));
    }
    if (!(value(F::OutletTemperature) > value(F::InletTemperature)))
        give(F::OutletTemperature,
             outlet_not_above_inlet_hint(typed(F::OutletTemperature), typed(F::InletTemperature)),
             F::InletTemperature);
    // A building's negative figure has its own hint; against it any user's is more.
    for (const auto& [user, building] :
         {std::pair{F::UserHeatingEnergy, F::HeatingEnergy}, {F::UserHotWaterVolume, F::HotWaterVolume}})
        if (value(building) >= 0 && value(user) > value(building))
            give(user, above_building_hint(typed(user), building, typed(building)), building);

    std::vector<Hint> list;
    for (const ReadingRow& row : reading_rows(controls(), shown))
        if (const InputField* field = row.control->id.field())
            if (std::optional<Hint>& hint = found[static_cast<std::size_t>(*field)])
                list.push_back(std::move(*hint));
    return list;
}

bool concerns(const Hint& hint, InputField field) { return hint.field == field || hint.other == field; }

}  // namespace vultero::presentation
