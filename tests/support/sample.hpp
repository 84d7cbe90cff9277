#pragma once

#include <array>
#include <string_view>

#include "vultero/calculate.hpp"

namespace vultero::testing {

// The sample calculation, checked by hand against the documented figures:
// the texts the window's fields start with, by field, and what the boxes
// show after "Calcola" with them, by box.
inline constexpr std::array<std::string_view, input_field_count> sample_texts{
    "113",    // Text1
    "2704",   // Text2
    "459",    // Text3
    "10",     // Text4
    "50",     // Text5
    "0.6",    // Text6
    "0.6",    // Text7
    "2.72",   // Text8
    "65",     // Text9
    "1.320",  // Text10
    "24.3",   // Text11
    "8500",   // Text12
};

inline constexpr std::array<std::string_view, result_box_count> sample_boxes{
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

inline std::string_view sample_text(InputField field) { return sample_texts[static_cast<std::size_t>(field)]; }
inline std::string_view sample_box(ResultBox box) { return sample_boxes[static_cast<std::size_t>(box)]; }

// What the window shows after "Calcola" with the sample, by control name;
// empty for a control that is neither a field nor a box.
inline std::string_view sample_shown(std::string_view control) {
    for (std::size_t i = 0; i < sample_texts.size(); ++i)
        if (name(static_cast<InputField>(i)) == control) return sample_texts[i];
    for (std::size_t i = 0; i < sample_boxes.size(); ++i)
        if (name(static_cast<ResultBox>(i)) == control) return sample_boxes[i];
    return {};
}

}  // namespace vultero::testing
