#pragma once

#include <map>
#include <string_view>

namespace vultero::testing {

// What the window shows after "Calcola" with the sample values, by control.
inline const std::map<std::string_view, std::string_view> sample_window{
    {"Text3", "459"}, {"Text7", "0.6"}, {"Text6", "0.6"}, {"Text4", "10"}, {"Text5", "50"},
    {"Text9", "65"}, {"Text12", "8500"}, {"Text10", "1.320"}, {"Text1", "113"}, {"Text2", "2704"},
    {"Text8", "2.72"}, {"Text11", "24.3"},
    {"Label26", "253.90"}, {"Label27", "3600.0"}, {"Label15", "10.35"}, {"Label49", "21.35"},
    {"Label62", "86.35"}, {"Label1", "9757.42"}, {"Label6", "21924.24"}, {"Label8", "14560.78"},
    {"Label31", "10960.78"}, {"Label17", "222.59"}, {"Label20", "605.44"}, {"Label21", "251.58"},
    {"Label28", "857.02"}};

}  // namespace vultero::testing
