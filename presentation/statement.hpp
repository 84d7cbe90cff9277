#pragma once

#include <span>
#include <string>
#include <vector>

#include "form_layout.hpp"
#include "hints.hpp"
#include "italian_number.hpp"
#include "reading_order.hpp"

namespace vultero::presentation {

// When a calculation ran, in local time.
struct CalculationTime {
    int year, month, day, hour, minute;
};

struct StatementLine {
    std::string caption;  // blanks made one
    std::string text;     // what the field or box showed, in Italian form, with its unit
};

// Rows of cells under a row of headings: the first column text, the others
// numbers, right-aligned.
struct StatementTable {
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> rows;
    bool totals = false;  // the last row sums the others' columns: in bold
};

struct StatementSection {
    std::string heading;
    std::vector<StatementLine> lines;
    StatementTable table{};  // after the lines, where it has rows
    bool small = false;      // in smaller type: what the page only explains
};

// One bar of the comparison: a box's caption, its text as a line has it and
// the number it shows.
struct StatementBar {
    std::string caption;
    std::string text;
    double value;
};

// A statement as printed or saved as PDF: the calculation's on one page, or
// the split's summary and a tenant's.
struct Statement {
    std::string title;                       // "Vultero2"
    std::vector<std::string> heading{};      // the job's: building, address, period, on every page
    std::string when;                        // "Calcolato il 23/12/2026 alle 15:20"
    std::string recipient{};                 // the tenant a page is for
    std::string amount_due{};                // "Totale da pagare: 617,95 €", first and large
    std::vector<StatementSection> sections;  // "Dati inseriti", then the window's result headings
    std::vector<StatementBar> comparison;    // oil against district heating; empty when either is negative
    std::vector<std::string>
        notes;  // the hints' notes ("Attenzione: …"), then the window's fixed notes; or the page's own
    // With a footer on every page: "Pagina X di Y", the calculation's date and
    // a line for the manager's signature, over `manager` when named.
    bool footer = false;
    std::string manager{};
};

// The statement of what the window shows now (`shown`, by control name),
// computed at `when`: the fields first, then the building's results under
// the first heading and the user's share (the boxes computed from the
// user's own fields) under the last, each in reading order; the
// calculation's `hints` are noted before the window's notes.
Statement compose_statement(std::span<const ControlSpec> controls, const ShownTexts& shown,
                            const CalculationTime& when, std::span<const Hint> hints = {});

// A number as a field or box `id` showed it, written for the page: in
// Italian form, then "€" for an amount or the quantity's unit ("21.924,24 €",
// "459 mc"); nothing after an efficiency, and nothing at all for no text.
std::string with_unit(const ControlId& id, std::string_view shown);

// `text` with each number held to the unit after it by a no-break space
// (U+00A0), so that a page never starts a line with "€)" or "mc".
std::string units_held(std::string_view text);

// Which calculation a statement or the split shows: "Calcolato il 23/12/2026 alle 15:20".
std::string calculation_when(const CalculationTime& when);

// The file a statement is saved as by default: "Vultero2 2026-12-23 15.20.pdf",
// which sorts by the calculation's date and time.
std::string statement_file_name(const CalculationTime& when);

// The file a chosen name is saved as: the name itself when it ends in ".pdf"
// in any case, else the name and ".pdf", whatever point it has ("23.55").
std::string pdf_file_name(std::string_view chosen);

// The files of `names` (a user's name, say) in one folder, as
// unique_file_names() makes them, with ".pdf"; a name left empty is "_".
std::vector<std::string> pdf_file_names(std::span<const std::string> names);

}  // namespace vultero::presentation
