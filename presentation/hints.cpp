#include "hints.hpp"

#include <array>

#include "ascii.hpp"
#include "form_layout.hpp"
#include "messages.hpp"

namespace vultero::presentation {
namespace {

using F = InputField;

// The figures where thousands are usual, so that "1.800" is more likely
// eighteen hundred than 1,8. Not a price, where "1.320" is a price.
constexpr bool thousands_usual(Measure measure) {
    using enum Measure;
    return measure == Amount || measure == Volume || measure == Energy || measure == HeatingValue;
}

// Amounts, prices and quantities, none of which can be below zero. The
// temperatures may (below zero they are implausible for water, but give no
// wrong sign: the outlet's rule does), the efficiencies and the heating
// value have rules of their own.
constexpr bool never_negative(Measure measure) {
    using enum Measure;
    return measure == Price || measure == Amount || measure == Volume || measure == Energy;
}

// An efficiency from here to 100 reads as a percentage; one just above 1
// may be a condensing boiler's own rating, and is only said to be above 1.
constexpr double least_percentage = 10;

}  // namespace

bool thousands_point(std::string_view text) {
    // One to three digits, the first not 0, then a point and three digits.
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos || point < 1 || point > 3 || text.size() != point + 4) return false;
    if (text[0] == '0') return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != point && !ascii_digit(text[i])) return false;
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
    const auto value = [&](InputField field) { return q.*row_of(field).quantity; };

    for (const FieldRow& row : input_fields)
        if (thousands_usual(row.measure) && thousands_point(typed(row.field)))
            give(row.field, thousands_hint(typed(row.field)));
    for (const FieldRow& row : input_fields)
        if (never_negative(row.measure) && value(row.field) < 0)
            give(row.field, negative_hint(typed(row.field)));
    for (const FieldRow& row : input_fields) {
        const double figure = value(row.field);
        if (row.measure == Measure::Efficiency) {
            if (figure <= 0) give(row.field, efficiency_not_positive_hint(typed(row.field)));
            else if (figure >= least_percentage && figure <= 100)
                give(row.field, percentage_hint(typed(row.field), figure));
            else if (figure > 1) give(row.field, efficiency_above_one_hint(typed(row.field)));
        } else if (row.measure == Measure::HeatingValue &&
                   (figure < least_heating_value || figure > most_heating_value)) {
            const double from_kwh = figure * (kcal_per_mwh / 1000);
            const bool kwh = from_kwh >= least_heating_value && from_kwh <= most_heating_value;
            give(row.field,
                 heating_value_hint(typed(row.field), kwh ? std::optional(from_kwh) : std::nullopt));
        }
    }
    if (!(value(F::OutletTemperature) > value(F::InletTemperature)))
        give(F::OutletTemperature,
             outlet_not_above_inlet_hint(typed(F::OutletTemperature), typed(F::InletTemperature)),
             F::InletTemperature);
    // A building's negative figure has its own hint; against it any user's is more.
    for (const FieldRow& row : input_fields)
        if (const auto building = row.share_of)
            if (value(*building) >= 0 && value(row.field) > value(*building))
                give(row.field, above_building_hint(typed(row.field), *building, typed(*building)),
                     *building);

    std::vector<Hint> list;
    for (const ReadingRow& row : reading_rows(controls(), shown))
        if (const InputField* field = row.control->id.field())
            if (std::optional<Hint>& hint = found[static_cast<std::size_t>(*field)])
                list.push_back(std::move(*hint));
    return list;
}

bool concerns(const Hint& hint, InputField field) { return hint.field == field || hint.other == field; }

}  // namespace vultero::presentation
