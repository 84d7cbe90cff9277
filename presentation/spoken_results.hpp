#pragma once

#include <span>
#include <string>

#include "hints.hpp"
#include "reading_order.hpp"

namespace vultero::presentation {

// What a screen reader says when a calculation completes: the hints' notes,
// if any, then every result box in reading order as its caption and its
// number, "Costo acqua calda al mc 10.35."
std::string spoken_results(std::span<const ControlSpec> controls, const ShownTexts& shown,
                           std::span<const Hint> hints = {});

}  // namespace vultero::presentation
