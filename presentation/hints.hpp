#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reading_order.hpp"
#include "vultero/calculate.hpp"
#include "vultero/quantities.hpp"

// Figures that the calculation reads as typed but that look wrong: a
// thousands point read as a decimal mark, an efficiency as a percentage, a
// heating value in another unit, a colder outlet, a negative amount, a user
// above the building. The calculation checks no range and computes what it
// is given; these only point the figures out, so that a plausible wrong
// number does not go unnoticed to the tenants.
namespace vultero::presentation {

struct Hint {
    InputField field;                 // the field it is shown on
    std::optional<InputField> other;  // the field it sets that one against, if any
    std::string text;                 // as the field's tooltip says it, without the field's caption
    bool operator==(const Hint&) const = default;
};

// The heating values, in kcal per litre, that heating oil can have. A litre
// gives about 8500 kcal (the window's note says 8000 to 8500) or, counting
// the heat of its steam, about 9200: the range leaves room for either and for
// a rounded figure, and still tells the usual mistakes, a figure in kWh per
// litre (about 10), in kcal per kilogram (about 10200) or in kJ per litre
// (about 36000).
inline constexpr double least_heating_value = 7000;
inline constexpr double most_heating_value = 10000;

// The hints for the figures of a completed calculation, `q` as it read them
// from the fields showing `shown`, in the window's reading order; a field
// has at most one. A calculation that stopped gets none: its warning names
// what to correct, and it read no field after the one it stopped at.
std::vector<Hint> hints(const Outcome& outcome, const Quantities& q, const ShownTexts& shown);

// Whether `text` groups thousands with a point, as Italians write them and
// the conversion reads as a decimal mark: "1.800", "12.345". "0.500" is no
// grouping, nor "1234.567".
bool thousands_point(std::string_view text);

// Whether `hint` is about `field`'s figure, so that editing the field ends it.
bool concerns(const Hint& hint, InputField field);

}  // namespace vultero::presentation
