/*
 * Builds the content of a calculation's page from the texts the window shows, and the names of the
 * PDF files it is saved under. compose_statement walks the controls once in reading order and
 * sorts each row into fields, building results, user results or notes. It then adds two bars that
 * compare costs. Figures reach the page through with_unit, while the bars' values are parsed from
 * the shown text before it is put in Italian form.
 */
#include "statement.hpp"

#include <algorithm>
#include <array>
#include <charconv>

#include "ascii.hpp"
#include "file_names.hpp"
#include "messages.hpp"
#include "vultero/calculate.hpp"
#include "vultero/number_text.hpp"

namespace vultero::presentation {
namespace {

// `value` with at least `digits` digits, zeros in front.
std::string padded(int value, int digits) {
    // Sixteen characters hold any 32-bit int with its sign. to_chars writes no closing zero, so
    // the text is cut at the end it returns.
    std::array<char, 16> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    std::string text(buffer.data(), end);
    // Only ever lengthens: 7 to two digits is "07", while 2026 stays whole.
    if (text.size() < static_cast<std::size_t>(digits))
        text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    return text;
}

// Whether a box shows the user's share: a value computed from the user's own fields.
bool users_share(ResultBox box) {
    // Steps are tried by number up to UserTotalCost, so one placed after it in the enum would not
    // be looked at. The search goes on after a step that does not match, as a box may show more
    // than one.
    for (int s = 0; s <= static_cast<int>(Step::UserTotalCost); ++s) {
        const Step step = static_cast<Step>(s);
        if (shown_in(step) != box) continue;
        for (const InputField field : fields_of(step).expression)
            if (field == InputField::UserHeatingEnergy || field == InputField::UserHotWaterVolume)
                return true;
    }
    return false;
}

}  // namespace

std::string with_unit(const ControlId& id, std::string_view shown) {
    std::string text = italian_number(shown);
    const std::string_view unit = unit_of(id);
    // An empty box gives an empty text, never a unit on its own.
    if (!text.empty() && !unit.empty()) text.append(" ").append(unit);
    return text;
}

Statement compose_statement(std::span<const ControlSpec> controls, const ShownTexts& shown,
                            const CalculationTime& when, std::span<const Hint> hints) {
    Statement statement;
    statement.title = std::string(window_title);
    statement.when = calculation_when(when);

    // Added before the walk below, which appends the window's own captions, so the hints stay on
    // top.
    for (const Hint& hint : hints) statement.notes.push_back(hint_note(hint));
    StatementSection inputs{std::string(inputs_heading), {}};
    std::vector<std::string> headings;
    std::vector<StatementLine> building, user;
    for (const ReadingRow& row : reading_rows(controls, shown)) {
        switch (row.control->kind) {
        case Kind::Input: inputs.lines.push_back({row.caption, with_unit(row.control->id, row.text)}); break;
        case Kind::Heading: headings.push_back(row.caption); break;
        case Kind::Caption: statement.notes.push_back(row.caption); break;
        case Kind::Result:
            (users_share(*row.control->id.box()) ? user : building)
                .push_back({row.caption, with_unit(row.control->id, row.text)});
            break;
        default: break;
        }
    }
    statement.sections.push_back(std::move(inputs));
    statement.sections.push_back({headings.empty() ? std::string() : headings.front(), std::move(building)});
    // The user's section appears only when a result belongs to it. With a single heading in the
    // window it goes without one, so that the building's heading is not repeated over it.
    if (!user.empty())
        statement.sections.push_back(
            {headings.size() < 2 ? std::string() : headings.back(), std::move(user)});

    // The comparison has both bars or none: if the second box is empty, not a number or below
    // zero, the bar already added for the first is cleared too.
    for (const ResultBox box : {ResultBox::OilAndMaintenance, ResultBox::DistrictHeatingCost}) {
        const std::string_view text = shown(box);
        const ParsedNumber number = parse_number(text);
        const double* value = std::get_if<double>(&number);
        if (!value || *value < 0) {
            statement.comparison.clear();
            break;
        }
        statement.comparison.push_back(
            {single_blanks(caption_of(box, controls)), with_unit(box, text), *value});
    }
    return statement;
}

std::string units_held(std::string_view text) {
    // Longest first: "€/MWh" is one unit, not "€" and the rest.
    static constexpr std::string_view units[] = {"€/litro", "€/MWh", "€/mc", "€", "MWh", "mc", "litri"};
    std::string held;
    // Each no-break space takes two bytes in UTF-8 where the blank took one, so the text grows by
    // a byte for each unit held.
    held.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool after_number = text[i] == ' ' && i > 0 && is_digit(text[i - 1]);
        // For a blank at the very end this starts exactly at the size, which substr allows, and
        // gives an empty rest.
        const std::string_view rest = text.substr(i + 1);
        // A letter right after the unit means it is only the start of a word: the blank in "459
        // mc)" is held, the one in "459 mcx" is not.
        const bool unit_next =
            after_number && std::any_of(std::begin(units), std::end(units), [&](auto unit) {
                return rest.starts_with(unit) &&
                       (rest.size() == unit.size() || !ascii_letter(rest[unit.size()]));
            });
        if (unit_next) held += "\xC2\xA0";
        else held += text[i];
    }
    return held;
}

std::string calculation_when(const CalculationTime& when) {
    return calculated_on(padded(when.day, 2) + "/" + padded(when.month, 2) + "/" + padded(when.year, 4),
                         padded(when.hour, 2) + ":" + padded(when.minute, 2));
}

// The hour and minute are joined by a point, since Windows allows no colon in a file name.
std::string statement_file_name(const CalculationTime& when) {
    return file_name(std::string(window_title) + " " + padded(when.year, 4) + "-" + padded(when.month, 2) +
                         "-" + padded(when.day, 2) + " " + padded(when.hour, 2) + "." +
                         padded(when.minute, 2),
                     {.extension = "pdf", .empty_name = "_"});
}

std::string pdf_file_name(std::string_view chosen) {
    constexpr std::string_view suffix = ".pdf";
    // The length is tested first, because stepping four characters back from the end of a shorter
    // name would leave the string. Only the chosen name is lowered, as the suffix already is:
    // "Conto.PDF" is kept and "23.55" becomes "23.55.pdf".
    const bool has_suffix = chosen.size() >= suffix.size() &&
                            std::equal(suffix.begin(), suffix.end(), chosen.end() - suffix.size(),
                                       [](char a, char b) { return a == ascii_lower(b); });
    return has_suffix ? std::string(chosen) : std::string(chosen) + std::string(suffix);
}

std::vector<std::string> pdf_file_names(std::span<const std::string> names) {
    return unique_file_names(names, {.extension = "pdf", .empty_name = "_"});
}

}  // namespace vultero::presentation
