#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "form_layout.hpp"

namespace vultero::presentation {

// What the window's fields and boxes show, as plain text.
struct ShownTexts {
    std::array<std::string, input_field_count> fields;
    std::array<std::string, result_box_count> boxes;

    std::string_view operator()(InputField field) const { return fields[static_cast<std::size_t>(field)]; }
    std::string_view operator()(ResultBox box) const { return boxes[static_cast<std::size_t>(box)]; }
    // A field's or box's text; empty for any other control.
    std::string_view operator()(const ControlId& control) const {
        if (const InputField* field = control.field()) return (*this)(*field);
        if (const ResultBox* box = control.box()) return (*this)(*box);
        return {};
    }
};

// Runs of blanks made one, none at either end.
std::string single_blanks(std::string_view text);
// The caption beside `control` as a name inside a sentence: single blanks,
// no closing ":" or "?"; on a page too.
std::string caption_name(const ControlId& control);

// One row of the window as it reads: a heading or a note, or a field or
// result box with its caption (blanks made one) and the text it shows.
struct ReadingRow {
    const ControlSpec* control;
    std::string caption;    // for a heading or a note, its own text
    std::string_view text;  // empty for a heading or a note
};

// The fields, result boxes, headings and notes in reading order: top to
// bottom, then left to right. The button and the captions are left out.
std::vector<ReadingRow> reading_rows(std::span<const ControlSpec> controls, const ShownTexts& shown);

}  // namespace vultero::presentation
