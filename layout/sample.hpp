#pragma once

#include <array>
#include <string_view>

#include "form_layout.hpp"
#include "vultero/calculate.hpp"

// The sample calculation, shared by the tests and the benchmarks: the texts
// the window's fields start with, as the control table gives them, and what
// the boxes show after "Calcola" with them, checked by hand against the
// documented figures.
namespace vultero::sample {

inline std::string_view text(InputField field) {
    for (const layout::ControlSpec& row : layout::controls())
        if (row.id.field() && *row.id.field() == field) return row.text;
    return {};
}

inline constexpr std::array<std::string_view, result_box_count> boxes{
    "253.90",    // Label26
    "3600.0",    // Label27
    "10.35",     // Label15
    "21.35",     // Label49
    "86.35",     // Label62
    "9757.42",   // Label1
    "21924.24",  // Label6
    "14560.78",  // Label8
    "10960.78",  // Label31
    "222.59",    // Label17
    "605.44",    // Label20
    "251.58",    // Label21
    "857.02",    // Label28
};

inline std::string_view box(ResultBox box) { return boxes[static_cast<std::size_t>(box)]; }

// What the window shows after "Calcola" with the sample, by control name;
// empty for a control that is neither a field nor a box.
inline std::string_view shown(std::string_view control) {
    for (std::size_t i = 0; i < input_field_count; ++i)
        if (name(static_cast<InputField>(i)) == control) return text(static_cast<InputField>(i));
    for (std::size_t i = 0; i < result_box_count; ++i)
        if (name(static_cast<ResultBox>(i)) == control) return boxes[i];
    return {};
}

}  // namespace vultero::sample
