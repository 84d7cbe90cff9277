#pragma once

#include <span>
#include <string>
#include <vector>

#include "hints.hpp"
#include "reading_order.hpp"

namespace vultero::presentation {

// The whole calculation as it goes to the clipboard: a first row "Vultero2",
// then each input field and result box in reading order (top to bottom, then
// left to right) as its caption, blanks made one, and its text as shown, with
// the headings as rows of their own where they stand. Notes are left out,
// but the calculation's hints close the copy, a row each ("Attenzione: …").
struct CalculationCopy {
    std::string plain;  // one line a row, caption and text split by a tab
    std::string html;   // the same rows as a two-column table
};

// In the html form a cell that holds a number also carries its value and a number format
// in the attributes spreadsheets read whatever their locale (LibreOffice's
// sdval and sdnum, Excel's x:num), so "1.320" arrives as 1.32 everywhere.
CalculationCopy copy_calculation(std::span<const ControlSpec> controls, const ShownTexts& shown,
                                 std::span<const Hint> hints = {});

// One cell of the split's html form: a number shown in the spreadsheet's own
// locale, grouped, with as many decimals as `text` has; its text is the
// Italian form ("14.468,23"). Any other text is as it is.
std::string html_local_cell(std::string_view text);
// `text` with the characters HTML gives a meaning escaped.
std::string html_escaped(std::string_view text);

// An html copy's start, up to its table's first row, titled `title`, and
// its end after the table's last row. Excel's namespace is declared so that
// Excel reads the cells' x:num.
std::string html_start(std::string_view title);
inline constexpr std::string_view html_end = "</table></body></html>\n";

// A cell of a copied table: a text, or a number in the calculation's form.
struct CopyCell {
    std::string text;
    bool number = false;
};
// Adds a row of `cells` to `copy`, every number in one form: Italian in the
// plain text, the spreadsheet's own in the html.
void add_copy_row(CalculationCopy& copy, const std::vector<CopyCell>& cells);

}  // namespace vultero::presentation
