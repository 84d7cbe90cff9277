#pragma once

#include <array>
#include <string_view>

#include "form_layout.hpp"
#include "reading_order.hpp"
#include "vultero/calculate.hpp"

// The sample calculation, shared by the tests and the benchmarks: the texts
// the window's fields start with, as the control table gives them, and what
// the boxes show after "Calcola" with them, checked by hand against the
// documented figures.
namespace vultero::sample {

inline std::string_view text(InputField field) {
    for (const presentation::ControlSpec& row : presentation::controls())
        if (row.id.field() && *row.id.field() == field) return row.text;
    return {};
}

inline constexpr std::array<std::string_view, result_box_count> boxes{
    "253.90",    // CostPerMwh
    "3600.0",    // HotWaterOil
    "10.35",     // HotWaterCostPerM3
    "21.35",     // HotWaterEnergy
    "86.35",     // TotalEnergy
    "9757.42",   // DistrictHeatingCost
    "21924.24",  // OilAndMaintenance
    "14560.78",  // TotalOil
    "10960.78",  // HeatingOil
    "222.59",    // HeatingCostPerMwh
    "605.44",    // UserHeatingCost
    "251.58",    // UserHotWaterCost
    "857.02",    // UserTotalCost
};

inline std::string_view box(ResultBox box) { return boxes[static_cast<std::size_t>(box)]; }

// What the window shows after "Calcola" with the sample.
inline presentation::ShownTexts shown() {
    presentation::ShownTexts shown;
    for (std::size_t i = 0; i < input_field_count; ++i) shown.fields[i] = text(static_cast<InputField>(i));
    for (std::size_t i = 0; i < result_box_count; ++i) shown.boxes[i] = boxes[i];
    return shown;
}

}  // namespace vultero::sample
