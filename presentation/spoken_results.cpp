#include "spoken_results.hpp"

#include "messages.hpp"

namespace vultero::presentation {

std::string spoken_results(std::span<const ControlSpec> controls, const ShownTexts& shown,
                           std::span<const Hint> hints) {
    std::string spoken;
    // First, as the figures they question come before what is computed from them.
    for (const Hint& hint : hints) spoken.append(hint_note(hint)).append(" ");
    for (const ReadingRow& row : reading_rows(controls, shown)) {
        if (row.control->kind != Kind::Result) continue;
        spoken.append(row.caption).append(" ").append(row.text).append(".");
        spoken += ' ';
    }
    if (!spoken.empty()) spoken.pop_back();
    return spoken;
}

}  // namespace vultero::presentation
