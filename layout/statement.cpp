/*
 * Composes the statement of one calculation from the controls and the texts they show, and names
 * its file from the same time. compose_statement sorts the rows of reading_rows by kind into
 * inputs, result sections and notes, then reads two boxes back as numbers for the comparison.
 */
#include "statement.hpp"

#include <array>
#include <charconv>

#include "vultero/calculate.hpp"
#include "vultero/number_text.hpp"

namespace vultero::layout {
namespace {

// `value` with at least `digits` digits, zeros in front.
std::string padded(int value, int digits) {
    std::array<char, 16> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    std::string text(buffer.data(), end);
    // Only short numbers are filled: 7 at two digits gives "07", while 123 stays whole.
    if (text.size() < static_cast<std::size_t>(digits)) text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    return text;
}

}  // namespace

Statement compose_statement(std::span<const ControlSpec> controls, const ShownText& shown, const CalculationTime& when) {
    Statement statement;
    statement.title = std::string(window_title);
    statement.when = "Calcolo del " + padded(when.day, 2) + "/" + padded(when.month, 2) + "/" + padded(when.year, 4) +
                     " alle " + padded(when.hour, 2) + ":" + padded(when.minute, 2);

    StatementSection inputs{"Dati inseriti", {}};
    std::vector<StatementSection> results;
    for (const ReadingRow& row : reading_rows(controls, shown)) {
        switch (row.control->kind) {
        case Kind::Input: inputs.lines.push_back({row.caption, std::string(row.text)}); break;
        // Each heading opens a section, and the results after it go into the last one opened.
        case Kind::Heading: results.push_back({row.caption, {}}); break;
        case Kind::Caption: statement.notes.push_back(row.caption); break;
        case Kind::Result:
            // A box above the first heading would have none: give it one.
            if (results.empty()) results.push_back({{}, {}});
            results.back().lines.push_back({row.caption, std::string(row.text)});
            break;
        default: break;
        }
    }
    // The inputs come first wherever they stand in the reading order, and their section is there
    // even without lines.
    statement.sections.push_back(std::move(inputs));
    for (StatementSection& section : results) statement.sections.push_back(std::move(section));

    for (const ResultBox box : {ResultBox::Label6, ResultBox::Label1}) {
        const std::string_view text = shown(name(box));
        const ParsedNumber number = parse_number(text);
        const double* value = std::get_if<double>(&number);
        // The comparison has both boxes or neither: if the second is no number or below zero, the
        // entry of the first is dropped too.
        if (!value || *value < 0) {
            statement.comparison.clear();
            break;
        }
        statement.comparison.push_back({single_blanks(caption_of(name(box), controls)), std::string(text), *value});
    }
    return statement;
}

std::string statement_file_name(const CalculationTime& when) {
    // The time takes a dot, since Windows allows no colon in a file name: 9:05 becomes "09.05".
    return std::string(window_title) + " " + padded(when.year, 4) + "-" + padded(when.month, 2) + "-" +
           padded(when.day, 2) + " " + padded(when.hour, 2) + "." + padded(when.minute, 2) + ".pdf";
}

}  // namespace vultero::layout
