#include "calculation_copy.hpp"

#include <array>
#include <charconv>
#include <vector>

#include "messages.hpp"
#include "statement.hpp"
#include "vultero/number_text.hpp"

namespace vultero::presentation {
namespace {

std::string escaped_text(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// The spreadsheet's number format for a text as written: as many decimals as
// it shows, or the general format for an exponent. The cell names the
// format's language (1033, with "." as the mark) as well as the number's:
// without it, LibreOffice 26.8 (Debian 13) in Italian reads "0.0" as a
// currency format.
std::string number_format(std::string_view text) {
    if (text.find_first_of("eE") != std::string_view::npos) return "General";
    const auto mark = text.find_first_of(".,");
    if (mark == std::string_view::npos) return "0";
    std::string format = "0.";
    for (std::size_t i = mark + 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) format += '0';
    return format;
}

// A cell of `text`; a number carries its value and `sdnum`, the language
// codes and the format a spreadsheet shows it in, and reads `shown`.
std::string cell(std::string_view text, std::string_view sdnum, std::string_view shown) {
    const ParsedNumber number = parse_number(text);
    if (const double* value = std::get_if<double>(&number)) {
        // The shortest form that reads back as the same double, "." as the mark.
        std::array<char, 32> buffer{};
        const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), *value).ptr;
        const std::string_view c_form(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
        std::string attributes = " sdval=\"";
        attributes.append(c_form).append("\" sdnum=\"").append(sdnum);
        attributes.append("\" x:num=\"").append(c_form).append("\"");
        return "<td" + attributes + ">" + escaped_text(shown) + "</td>";
    }
    return "<td>" + escaped_text(text) + "</td>";
}

std::string cell(std::string_view text) { return cell(text, "1033;1033;" + number_format(text), text); }

}  // namespace

std::string html_local_cell(std::string_view text) {
    // Language 0 for the format: the spreadsheet writes it in its own, as
    // LibreOffice 7.4 and 26.8 both do with a format given in English.
    const std::string format = number_format(text);
    const bool plain = format == "General";
    return cell(text, "1033;0;" + (plain ? format : "#,##" + format),
                plain ? std::string(text) : italian_number(text));
}
std::string html_escaped(std::string_view text) { return escaped_text(text); }

void add_copy_row(CalculationCopy& copy, const std::vector<CopyCell>& cells) {
    std::string line;
    copy.html += "<tr>";
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const CopyCell& cell = cells[i];
        line += (i ? "\t" : "") + (cell.number ? italian_number(cell.text) : cell.text);
        copy.html += cell.number ? html_local_cell(cell.text) : "<td>" + html_escaped(cell.text) + "</td>";
    }
    copy.plain += line + "\n";
    copy.html += "</tr>\n";
}

std::string html_start(std::string_view title) {
    return "<html xmlns:x=\"urn:schemas-microsoft-com:office:excel\"><head><meta charset=\"utf-8\"><title>" +
           escaped_text(title) + "</title></head><body><table>\n";
}

CalculationCopy copy_calculation(std::span<const ControlSpec> controls, const ShownTexts& shown,
                                 std::span<const Hint> hints) {
    CalculationCopy copy;
    copy.plain = std::string(window_title) + "\n";
    copy.html =
        html_start(window_title) + "<tr><td colspan=\"2\">" + std::string(window_title) + "</td></tr>\n";
    for (const ReadingRow& row : reading_rows(controls, shown)) {
        if (row.control->kind == Kind::Caption) continue;  // notes are not part of the calculation
        if (row.control->kind == Kind::Heading) {
            copy.plain += row.caption + "\n";
            copy.html += "<tr><td colspan=\"2\">" + escaped_text(row.caption) + "</td></tr>\n";
            continue;
        }
        copy.plain += row.caption + "\t" + std::string(row.text) + "\n";
        copy.html += "<tr><td>" + escaped_text(row.caption) + "</td>" + cell(row.text) + "</tr>\n";
    }
    for (const Hint& hint : hints) {
        const std::string note = hint_note(hint);
        copy.plain += note + "\n";
        copy.html += "<tr><td colspan=\"2\">" + escaped_text(note) + "</td></tr>\n";
    }
    copy.html += html_end;
    return copy;
}

}  // namespace vultero::presentation
