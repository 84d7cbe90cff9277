/*
 * Joins the result rows of reading_rows, in their order, into one string: caption, blank, text and
 * full stop, with a blank between results.
 */
#include "spoken_results.hpp"

namespace vultero::layout {

std::string spoken_results(std::span<const ControlSpec> controls, const ShownTexts& shown) {
    std::string spoken;
    for (const ReadingRow& row : reading_rows(controls, shown)) {
        if (row.control->kind != Kind::Result) continue;
        if (!spoken.empty()) spoken += ' ';
        spoken.append(row.caption).append(" ").append(row.text).append(".");
    }
    return spoken;
}

}  // namespace vultero::layout
