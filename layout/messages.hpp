#pragma once

#include <string>
#include <string_view>

#include "reading_order.hpp"
#include "vultero/calculate.hpp"

namespace vultero::layout {

// The warning for a calculation stopped at `fault`: the step, by the caption
// of the box it fills or by what it computes, then the fields to check with
// the text each shows (`shown`, by control name): those of the divisor for a
// division, all those of the expression for an overflow.
std::string fault_message(const ArithmeticFault& fault, const ShownTexts& shown);

// The warning for a field that holds `text`, which is no number; Italian
// digit grouping ("1.000,50") gets a hint of its own.
std::string input_message(const InvalidInput& invalid, std::string_view text);

// Why a box's number is greyed, as a screen reader hears it.
inline constexpr std::string_view stale_after_edit = "Non aggiornato: i dati sono cambiati dopo il calcolo.";
inline constexpr std::string_view stale_after_stop = "Non aggiornato: l'ultimo calcolo si è fermato prima.";

// Why copying, printing and saving are greyed, in their tooltips.
inline constexpr std::string_view nothing_calculated = "Premere «Calcola» per avere i risultati.";
inline constexpr std::string_view results_edited = "I dati sono cambiati dopo il calcolo: premere «Calcola».";
inline constexpr std::string_view calculation_stopped =
    "L'ultimo calcolo si è fermato: correggere i dati e premere «Calcola».";

}  // namespace vultero::layout
