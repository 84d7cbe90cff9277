/*
 * Turns the form's control specs into the text a reader meets, row by row. Captions pass through
 * single_blanks, whether they head a row or, stripped of closing marks, become a name in a
 * sentence. The rows point into the caller's controls and view the caller's shown texts, so both
 * must outlive them.
 */
#include "reading_order.hpp"

#include <algorithm>

namespace vultero::presentation {

std::string single_blanks(std::string_view text) {
    // Most captions have single blanks already: copied whole, as the window
    // reads every caption at each calculation.
    if (text.find("  ") == std::string_view::npos && !text.starts_with(' ') && !text.ends_with(' '))
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // A blank is kept only after a non-blank: "  a  b " comes out of this loop as "a b ", with
        // at most one blank left at the end to drop.
        if (c != ' ') out += c;
        else if (!out.empty() && out.back() != ' ') out += ' ';
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string caption_name(const ControlId& control) {
    std::string text = single_blanks(caption_of(control));
    while (!text.empty() && (text.back() == ':' || text.back() == '?' || text.back() == ' ')) text.pop_back();
    return text;
}

std::vector<ReadingRow> reading_rows(std::span<const ControlSpec> controls, const ShownTexts& shown) {
    std::vector<const ControlSpec*> order;
    for (const ControlSpec& row : controls)
        if (row.kind == Kind::Input || row.kind == Kind::Result || row.kind == Kind::Heading ||
            (row.kind == Kind::Caption && !row.buddy))
            order.push_back(&row);
    // Only pointers move, and controls with equal top and left keep their order in `controls`.
    std::stable_sort(order.begin(), order.end(), [](const ControlSpec* a, const ControlSpec* b) {
        return a->top != b->top ? a->top < b->top : a->left < b->left;
    });
    std::vector<ReadingRow> rows;
    for (const ControlSpec* row : order) {
        if (row->kind == Kind::Heading || row->kind == Kind::Caption)
            rows.push_back({row, single_blanks(row->text), {}});
        else rows.push_back({row, single_blanks(caption_of(row->id, controls)), shown(row->id)});
    }
    return rows;
}

}  // namespace vultero::presentation
